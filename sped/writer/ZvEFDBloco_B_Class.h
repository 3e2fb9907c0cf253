#pragma once
// Writer of block B: the opening and closing registers.
#include "sped/writer/ZvEFDBloco_B.h"

namespace zv::sped {

class TBloco_B : public TBlocoEFD {
public:
    TBloco_B();
    ~TBloco_B() override;

    TRegistroB001 *ObterRegistroB001() const { return m_registroB001.get(); }
    TRegistroB990 *RegistroB990() const { return m_registroB990.get(); }

    void WriteRegistroB001();
    void WriteRegistroB990();

    void ReiniciarRegistros() override;
    QString Bloco() const override { return QStringLiteral("B"); }
    TOpenBlocos &RegistroAbertura() const override { return *m_registroB001; }
    int &QuantidadeLinhas() const override { return m_registroB990->QTD_LIN_B; }
    void WriteAbertura() override { WriteRegistroB001(); }
    void WriteEncerramento() override { WriteRegistroB990(); }

private:
    void CriarRegistros();

    std::unique_ptr<TRegistroB001> m_registroB001;
    std::unique_ptr<TRegistroB990> m_registroB990;
};

}  // namespace zv::sped
