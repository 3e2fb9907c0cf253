/*
 * Gives callers direct access to the records to fill and gives the base class a common way to
 * write, count and reset the block. Fill the records first, then call WriteAbertura, then
 * WriteEncerramento; ReiniciarRegistros makes the object ready for another run. The overrides tie
 * the generic steps to this block: its opening record, its line counter and its closing register.
 */
#pragma once
// Writer of block 0: holds the block's records and writes 0000, 0001 with everything below it,
// and 0990.
#include "sped/writer/ZvEFDBloco_0.h"

namespace zv::sped {

class TBloco_0 : public TBlocoEFD {
public:
    TBloco_0();
    ~TBloco_0() override;

    // The block keeps ownership: callers fill the record through the pointer, must not delete it,
    // and lose it at ReiniciarRegistros. The pointers to 0005 and 0100 point inside the 0001
    // record and end with it.
    TRegistro0000 *ObterRegistro0000() const { return m_registro0000.get(); }
    TRegistro0001 *ObterRegistro0001() const { return m_registro0001.get(); }
    TRegistro0002 *ObterRegistro0002() const { return m_registro0002.get(); }
    TRegistro0005 *ObterRegistro0005() const { return &m_registro0001->Registro0005; }
    TRegistro0100 *ObterRegistro0100() const { return &m_registro0001->Registro0100; }
    TRegistro0990 *Registro0990() const { return m_registro0990.get(); }

    // Shortcuts for four of the lists; the others are reached through ObterRegistro0001. Children
    // such as 0175 or 0220 are filled through the returned entry.
    TRegistro0150 *CriarRegistro0150() { return m_registro0001->Registro0150.CriarItem(); }
    TRegistro0190 *CriarRegistro0190() { return m_registro0001->Registro0190.CriarItem(); }
    TRegistro0200 *CriarRegistro0200() { return m_registro0001->Registro0200.CriarItem(); }
    TRegistro0400 *CriarRegistro0400() { return m_registro0001->Registro0400.CriarItem(); }

    void WriteRegistro0000();
    void WriteRegistro0001();  // 0001, 0002 and, with IND_MOV 0, every register below 0001
    void WriteRegistro0990();

    // Line counters read for the 9900 entries.
    int Registro0005Count = 0;
    int Registro0015Count = 0;
    int Registro0150Count = 0;
    int Registro0175Count = 0;
    int Registro0190Count = 0;
    int Registro0200Count = 0;
    int Registro0205Count = 0;
    int Registro0206Count = 0;
    int Registro0210Count = 0;
    int Registro0220Count = 0;
    int Registro0221Count = 0;
    int Registro0400Count = 0;
    int Registro0300Count = 0;
    int Registro0305Count = 0;
    int Registro0450Count = 0;
    int Registro0460Count = 0;
    int Registro0500Count = 0;
    int Registro0600Count = 0;

    // Write events.
    TWriteRegistroEvent OnBeforeWriteRegistro0000, OnBeforeWriteRegistro0200, OnBeforeWriteRegistro0206,
        OnBeforeWriteRegistro0500, OnBeforeWriteRegistro0600, OnBeforeWriteRegistro0990;
    // The event between the before and after ones is passed along with each line of its register,
    // so it comes into play once per line and not once per list.
    TWriteRegistroEvent OnWriteRegistro0000, OnWriteRegistro0200, OnWriteRegistro0206, OnWriteRegistro0500,
        OnWriteRegistro0600, OnWriteRegistro0990;
    TWriteRegistroEvent OnAfterWriteRegistro0000, OnAfterWriteRegistro0200, OnAfterWriteRegistro0206,
        OnAfterWriteRegistro0500, OnAfterWriteRegistro0600, OnAfterWriteRegistro0990;

    // Register 0002 is written from 2020 for an industrial establishment.
    bool Escreve0002() const;
    // One date rule for the lines and the 9900 entries of 0300, 0305, 0500 and 0600.
    bool EscreveContasEBens() const;

    void ReiniciarRegistros() override;
    QString Bloco() const override { return QStringLiteral("0"); }
    // A const method can hand out a modifiable record because constness of the unique_ptr does not
    // extend to what it points to.
    TOpenBlocos &RegistroAbertura() const override { return *m_registro0001; }
    // The running count lives in the 0990 record itself, so the reference is valid only until the
    // next reset.
    int &QuantidadeLinhas() const override { return m_registro0990->QTD_LIN_0; }
    void WriteAbertura() override;
    void ContarRegistros(TZvContagem9900 &contagem) const override;
    void WriteEncerramento() override { WriteRegistro0990(); }

private:
    void CriarRegistros();
    void WriteRegistro0005();
    void WriteRegistro0015();
    void WriteRegistro0100();
    void WriteRegistro0150();
    void WriteRegistro0190();
    void WriteRegistro0200();
    void WriteRegistro0300();
    void WriteRegistro0400();
    void WriteRegistro0450();
    void WriteRegistro0460();
    void WriteRegistro0500();
    void WriteRegistro0600();
    void Linha(QString linha) {
        AdicionarLinha(std::move(linha), true);
    }

    // Set from construction on and null only inside ReiniciarRegistros; the accessors and writers
    // dereference them without a test.
    std::unique_ptr<TRegistro0000> m_registro0000;
    std::unique_ptr<TRegistro0001> m_registro0001;
    std::unique_ptr<TRegistro0002> m_registro0002;
    std::unique_ptr<TRegistro0990> m_registro0990;
};

}  // namespace zv::sped
