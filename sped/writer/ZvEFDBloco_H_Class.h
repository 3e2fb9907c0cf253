#pragma once
// Writer of block H: the inventory totals and items below H001, and H990.
#include "sped/writer/ZvEFDBloco_H.h"

namespace zv::sped {

class TBloco_H : public TBlocoEFD {
public:
    TBloco_H();
    ~TBloco_H() override;

    TRegistroH001 *ObterRegistroH001() const { return m_registroH001.get(); }
    TRegistroH990 *RegistroH990() const { return m_registroH990.get(); }

    TRegistroH005 *CriarRegistroH005();
    TRegistroH010 *CriarRegistroH010();  // under the last H005

    void WriteRegistroH001();  // H001 and, with IND_MOV 0, the whole inventory
    void WriteRegistroH990();

    // Line counters read for the 9900 entries.
    int RegistroH005Count = 0;
    int RegistroH010Count = 0;
    int RegistroH020Count = 0;
    int RegistroH011Count = 0;
    int RegistroH030Count = 0;

    void ContarRegistros(TZvContagem9900 &contagem) const override;
    void ReiniciarRegistros() override;
    QString Bloco() const override { return QStringLiteral("H"); }
    TOpenBlocos &RegistroAbertura() const override { return *m_registroH001; }
    int &QuantidadeLinhas() const override { return m_registroH990->QTD_LIN_H; }
    void WriteAbertura() override { WriteRegistroH001(); }
    void WriteEncerramento() override { WriteRegistroH990(); }

private:
    void CriarRegistros();
    QString LinhaH005(const TRegistroH005 &r) const;
    void Linha(const QString &linha) {
        AdicionarLinha(linha, true);
    }

    std::unique_ptr<TRegistroH001> m_registroH001;
    std::unique_ptr<TRegistroH990> m_registroH990;
};

}  // namespace zv::sped
