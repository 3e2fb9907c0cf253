/*
 * Declares the writer that keeps the block 1 records in memory and turns them into lines. Callers
 * fill the tree below 1001, for four register types through the CriarRegistro methods; the opening
 * step then writes 1001 with what lies below it, and the closing step writes 1990. The overrides
 * let code that knows only TBlocoEFD drive these steps, reach the opening record and set the line
 * count.
 */
#pragma once
// Writer of block 1: the other information of the period below 1001, and 1990.
#include "sped/writer/ZvEFDBloco_1.h"

namespace zv::sped {

class TBloco_1 : public TBlocoEFD {
public:
    TBloco_1();
    ~TBloco_1() override;

    // The unique_ptr keeps ownership, so the caller must not delete the result, nor use it once
    // the block has replaced or destroyed its records.
    TRegistro1001 *ObterRegistro1001() const { return m_registro1001.get(); }
    TRegistro1990 *Registro1990() const { return m_registro1990.get(); }

    TRegistro1010 *CriarRegistro1010();
    TRegistro1200 *CriarRegistro1200();
    TRegistro1210 *CriarRegistro1210();  // under the last 1200
    TRegistro1600 *CriarRegistro1600();

    void WriteRegistro1001();  // 1001 and, with IND_MOV 0, every register below it
    void WriteRegistro1990();

    // Line counters read for the 9900 entries.
    int Registro1010Count = 0, Registro1100Count = 0, Registro1105Count = 0, Registro1110Count = 0;
    int Registro1200Count = 0, Registro1210Count = 0, Registro1250Count = 0, Registro1255Count = 0;
    int Registro1300Count = 0, Registro1310Count = 0, Registro1320Count = 0, Registro1350Count = 0;
    int Registro1360Count = 0, Registro1370Count = 0, Registro1390Count = 0, Registro1391Count = 0;
    int Registro1400Count = 0, Registro1500Count = 0, Registro1510Count = 0, Registro1600Count = 0;
    int Registro1601Count = 0, Registro1700Count = 0, Registro1710Count = 0, Registro1800Count = 0;
    int Registro1900Count = 0, Registro1910Count = 0, Registro1920Count = 0, Registro1921Count = 0;
    int Registro1922Count = 0, Registro1923Count = 0, Registro1925Count = 0, Registro1926Count = 0;
    int Registro1960Count = 0, Registro1970Count = 0, Registro1975Count = 0, Registro1980Count = 0;

    // The GIAF registers exist for Pernambuco from layout "013".
    bool EscreveGIAF() const;

    void ContarRegistros(TZvContagem9900 &contagem) const override;
    void ReiniciarRegistros() override;
    QString Bloco() const override { return QStringLiteral("1"); }
    TOpenBlocos &RegistroAbertura() const override { return *m_registro1001; }
    // Hands out the QTD_LIN_1 field itself, not a copy, so code holding only a TBlocoEFD can store
    // the count in the 1990 record. A const method can do this because a const unique_ptr still
    // points to a mutable object; the pointer must not be null here.
    int &QuantidadeLinhas() const override { return m_registro1990->QTD_LIN_1; }
    void WriteAbertura() override { WriteRegistro1001(); }
    void WriteEncerramento() override { WriteRegistro1990(); }

private:
    void CriarRegistros();
    void WriteRegistro1010();
    void WriteRegistro1100();
    void WriteRegistro1200();
    void WriteRegistro1250();
    void WriteRegistro1300();
    void WriteRegistro1350();
    void WriteRegistro1390();
    void WriteRegistro1400();
    void WriteRegistro1500();
    void WriteRegistro1600();
    void WriteRegistro1700();
    void WriteRegistro1800();
    void WriteRegistro1900();
    void WriteRegistrosGIAF();
    void Linha(const QString &linha) {
        AdicionarLinha(linha, true);
    }

    std::unique_ptr<TRegistro1001> m_registro1001;
    std::unique_ptr<TRegistro1990> m_registro1990;
};

}  // namespace zv::sped
