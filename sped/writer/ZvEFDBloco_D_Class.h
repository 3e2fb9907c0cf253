#pragma once
// Writer of block D: the opening and closing registers.
#include "sped/writer/ZvEFDBloco_D.h"

namespace zv::sped {

class TBloco_D : public TBlocoEFD {
public:
    TBloco_D();
    ~TBloco_D() override;

    TRegistroD001 *ObterRegistroD001() const { return m_registroD001.get(); }
    TRegistroD990 *RegistroD990() const { return m_registroD990.get(); }

    void WriteRegistroD001();
    void WriteRegistroD990();

    void ReiniciarRegistros() override;
    QString Bloco() const override { return QStringLiteral("D"); }
    TOpenBlocos &RegistroAbertura() const override { return *m_registroD001; }
    int &QuantidadeLinhas() const override { return m_registroD990->QTD_LIN_D; }
    void WriteAbertura() override { WriteRegistroD001(); }
    void WriteEncerramento() override { WriteRegistroD990(); }

private:
    void CriarRegistros();

    std::unique_ptr<TRegistroD001> m_registroD001;
    std::unique_ptr<TRegistroD990> m_registroD990;
};

}  // namespace zv::sped
