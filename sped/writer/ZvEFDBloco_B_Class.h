#pragma once
// Writer of block B: B001 with the ISS registers of a company of the Federal District, and B990.
#include "sped/writer/ZvEFDBloco_B.h"

namespace zv::sped {

class TBloco_B : public TBlocoEFD {
public:
    TBloco_B();
    ~TBloco_B() override;

    TRegistroB001 *ObterRegistroB001() const { return m_registroB001.get(); }
    TRegistroB990 *RegistroB990() const { return m_registroB990.get(); }

    // B001 once per generation; the registers only for UF "DF" with IND_MOV 0. The B020 and
    // B030 lists are emptied once written.
    void WriteRegistroB001();
    void WriteRegistroB990();

    // Line counters read for the 9900 entries.
    int RegistroB020Count = 0, RegistroB025Count = 0, RegistroB030Count = 0, RegistroB035Count = 0;
    int RegistroB350Count = 0, RegistroB420Count = 0, RegistroB440Count = 0, RegistroB460Count = 0;
    int RegistroB470Count = 0, RegistroB500Count = 0, RegistroB510Count = 0;

    void ContarRegistros(TZvContagem9900 &contagem) const override;
    void ReiniciarRegistros() override;
    QString Bloco() const override { return QStringLiteral("B"); }
    TOpenBlocos &RegistroAbertura() const override { return *m_registroB001; }
    int &QuantidadeLinhas() const override { return m_registroB990->QTD_LIN_B; }
    void WriteAbertura() override { WriteRegistroB001(); }
    void WriteEncerramento() override { WriteRegistroB990(); }

private:
    void CriarRegistros();
    void WriteRegistros();
    QString ValoresB025(const TRegistroB025 &r) const;
    void Linha(const QString &linha) {
        AdicionarLinha(linha, true);
    }

    std::unique_ptr<TRegistroB001> m_registroB001;
    std::unique_ptr<TRegistroB990> m_registroB990;
};

}  // namespace zv::sped
