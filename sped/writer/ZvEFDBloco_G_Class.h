#pragma once
// Writer of block G: the opening and closing registers.
#include "sped/writer/ZvEFDBloco_G.h"

namespace zv::sped {

class TBloco_G : public TBlocoEFD {
public:
    TBloco_G();
    ~TBloco_G() override;

    TRegistroG001 *ObterRegistroG001() const { return m_registroG001.get(); }
    TRegistroG990 *RegistroG990() const { return m_registroG990.get(); }

    void WriteRegistroG001();
    void WriteRegistroG990();

    void ReiniciarRegistros() override;
    QString Bloco() const override { return QStringLiteral("G"); }
    TOpenBlocos &RegistroAbertura() const override { return *m_registroG001; }
    int &QuantidadeLinhas() const override { return m_registroG990->QTD_LIN_G; }
    void WriteAbertura() override { WriteRegistroG001(); }
    void WriteEncerramento() override { WriteRegistroG990(); }

private:
    void CriarRegistros();

    std::unique_ptr<TRegistroG001> m_registroG001;
    std::unique_ptr<TRegistroG990> m_registroG990;
};

}  // namespace zv::sped
