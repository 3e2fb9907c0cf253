#pragma once
// Writer of block G: G001 with the CIAP tree (G110, G125, G126, G130, G140), and G990.
#include "sped/writer/ZvEFDBloco_G.h"

namespace zv::sped {

class TBloco_G : public TBlocoEFD {
public:
    TBloco_G();
    ~TBloco_G() override;

    TRegistroG001 *ObterRegistroG001() const { return m_registroG001.get(); }
    TRegistroG990 *RegistroG990() const { return m_registroG990.get(); }

    void WriteRegistroG001();  // G001 and, with IND_MOV 0, the whole tree
    void WriteRegistroG990();

    // Line counters read for the 9900 entries.
    int RegistroG110Count = 0;
    int RegistroG125Count = 0;
    int RegistroG130Count = 0;
    int RegistroG140Count = 0;
    int RegistroG126Count = 0;

    void ContarRegistros(TZvContagem9900 &contagem) const override;
    void ReiniciarRegistros() override;
    QString Bloco() const override { return QStringLiteral("G"); }
    TOpenBlocos &RegistroAbertura() const override { return *m_registroG001; }
    int &QuantidadeLinhas() const override { return m_registroG990->QTD_LIN_G; }
    void WriteAbertura() override { WriteRegistroG001(); }
    void WriteEncerramento() override { WriteRegistroG990(); }

private:
    void CriarRegistros();
    void WriteRegistroG125(const TRegistroG125 &r, TZvVersaoLeiaute versao);
    void Linha(const QString &linha) {
        AdicionarLinha(linha, true);
    }

    std::unique_ptr<TRegistroG001> m_registroG001;
    std::unique_ptr<TRegistroG990> m_registroG990;
};

}  // namespace zv::sped
