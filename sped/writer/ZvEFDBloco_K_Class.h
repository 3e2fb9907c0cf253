#pragma once
// Writer of block K: K001 with K010 and every K100 with its production and stock registers,
// checked record by record before each line, and K990.
#include "sped/writer/ZvEFDBloco_K.h"

namespace zv::sped {

class TBloco_K : public TBlocoEFD {
public:
    TBloco_K();
    ~TBloco_K() override;

    TRegistroK001 *ObterRegistroK001() const { return m_registroK001.get(); }
    TRegistroK990 *RegistroK990() const { return m_registroK990.get(); }

    TRegistroK100 *CriarRegistroK100();
    TRegistroK200 *CriarRegistroK200();  // under the last K100
    TRegistroK280 *CriarRegistroK280();  // under the last K100

    // Raises the first failing check of a record and stops there.
    void WriteRegistroK001();
    void WriteRegistroK990();

    // Line counters read for the 9900 entries.
    int RegistroK100Count = 0;
    int RegistroK200Count = 0;
    int RegistroK210Count = 0;
    int RegistroK215Count = 0;
    int RegistroK220Count = 0;
    int RegistroK230Count = 0;
    int RegistroK235Count = 0;
    int RegistroK250Count = 0;
    int RegistroK255Count = 0;
    int RegistroK260Count = 0;
    int RegistroK265Count = 0;
    int RegistroK270Count = 0;
    int RegistroK275Count = 0;
    int RegistroK280Count = 0;
    int RegistroK290Count = 0;
    int RegistroK291Count = 0;
    int RegistroK292Count = 0;
    int RegistroK300Count = 0;
    int RegistroK301Count = 0;
    int RegistroK302Count = 0;

    void ContarRegistros(TZvContagem9900 &contagem) const override;
    void ReiniciarRegistros() override;
    QString Bloco() const override { return QStringLiteral("K"); }
    TOpenBlocos &RegistroAbertura() const override { return *m_registroK001; }
    int &QuantidadeLinhas() const override { return m_registroK990->QTD_LIN_K; }
    void WriteAbertura() override { WriteRegistroK001(); }
    void WriteEncerramento() override { WriteRegistroK990(); }

private:
    void CriarRegistros();
    void WriteRegistroK100(const TRegistroK100 &k100);
    void WriteProducao(const TRegistroK100 &k100);
    void WriteCorrecoesEConjunta(const TRegistroK100 &k100);
    // Quantities: 3 decimals up to layout "012", 6 from "013".
    QString Quantidade(double valor) const;
    // A correction of exactly zero is an empty field.
    QString Correcao(double valor, int decimais) const;
    bool LeiauteCompleto() const;
    void Linha(const QString &linha) {
        AdicionarLinha(linha, true);
    }

    std::unique_ptr<TRegistroK001> m_registroK001;
    std::unique_ptr<TRegistroK990> m_registroK990;
};

}  // namespace zv::sped
