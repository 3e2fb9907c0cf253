#pragma once
// Writer of block H: the opening and closing registers.
#include "sped/writer/ZvEFDBloco_H.h"

namespace zv::sped {

class TBloco_H : public TBlocoEFD {
public:
    TBloco_H();
    ~TBloco_H() override;

    TRegistroH001 *ObterRegistroH001() const { return m_registroH001.get(); }
    TRegistroH990 *RegistroH990() const { return m_registroH990.get(); }

    void WriteRegistroH001();
    void WriteRegistroH990();

    void ReiniciarRegistros() override;
    QString Bloco() const override { return QStringLiteral("H"); }
    TOpenBlocos &RegistroAbertura() const override { return *m_registroH001; }
    int &QuantidadeLinhas() const override { return m_registroH990->QTD_LIN_H; }
    void WriteAbertura() override { WriteRegistroH001(); }
    void WriteEncerramento() override { WriteRegistroH990(); }

private:
    void CriarRegistros();

    std::unique_ptr<TRegistroH001> m_registroH001;
    std::unique_ptr<TRegistroH990> m_registroH990;
};

}  // namespace zv::sped
