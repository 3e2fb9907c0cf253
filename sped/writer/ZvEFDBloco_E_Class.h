#pragma once
// Writer of block E: holds the block's records and writes E001 with the four assessment trees
// below it, and E990; its line counters give the block's 9900 entries.
#include "sped/writer/ZvEFDBloco_E.h"

namespace zv::sped {

class TBloco_E : public TBlocoEFD {
public:
    TBloco_E();
    ~TBloco_E() override;

    TRegistroE001 *ObterRegistroE001() const { return m_registroE001.get(); }
    TRegistroE001 *RegistroE001() const { return m_registroE001.get(); }
    TRegistroE990 *RegistroE990() const { return m_registroE990.get(); }

    // Creators of the generation screen; a child goes under the parent created last, and a
    // missing parent raises "O registro X deve ser filho do registro Y, ..." creating nothing.
    TRegistroE100 *CriarRegistroE100() { return m_registroE001->RegistroE100.CriarItem(); }
    TRegistroE110 *ObterRegistroE110() const;
    TRegistroE116 *CriarRegistroE116();
    TRegistroE200 *CriarRegistroE200() { return m_registroE001->RegistroE200.CriarItem(); }
    TRegistroE210 *CriarRegistroE210();
    TRegistroE250 *CriarRegistroE250();
    TRegistroE300 *CriarRegistroE300() { return m_registroE001->RegistroE300.CriarItem(); }
    TRegistroE310 *CriarRegistroE310();
    TRegistroE500 *CriarRegistroE500() { return m_registroE001->RegistroE500.CriarItem(); }
    TRegistroE510 *CriarRegistroE510();
    TRegistroE520 *CriarRegistroE520();
    TRegistroE530 *CriarRegistroE530();

    void WriteRegistroE001();  // E001 and, with IND_MOV 0, the four trees below it
    void WriteRegistroE990();

    TWriteRegistroEvent OnBeforeWriteRegistroE990, OnWriteRegistroE990, OnAfterWriteRegistroE990;

    // Line counters read for the 9900 entries, in the entries' order.
    int RegistroE100Count = 0, RegistroE110Count = 0, RegistroE111Count = 0, RegistroE112Count = 0;
    int RegistroE113Count = 0, RegistroE115Count = 0, RegistroE116Count = 0, RegistroE200Count = 0;
    int RegistroE210Count = 0, RegistroE220Count = 0, RegistroE230Count = 0, RegistroE240Count = 0;
    int RegistroE250Count = 0, RegistroE300Count = 0, RegistroE310Count = 0, RegistroE311Count = 0;
    int RegistroE312Count = 0, RegistroE313Count = 0, RegistroE316Count = 0, RegistroE500Count = 0;
    int RegistroE510Count = 0, RegistroE520Count = 0, RegistroE530Count = 0, RegistroE531Count = 0;

    void ContarRegistros(TZvContagem9900 &contagem) const override;
    void ReiniciarRegistros() override;
    QString Bloco() const override { return QStringLiteral("E"); }
    TOpenBlocos &RegistroAbertura() const override { return *m_registroE001; }
    int &QuantidadeLinhas() const override { return m_registroE990->QTD_LIN_E; }
    void WriteAbertura() override { WriteRegistroE001(); }
    void WriteEncerramento() override { WriteRegistroE990(); }

private:
    void CriarRegistros();
    TZvVersaoLeiaute VersaoLeiaute() const;

    void WriteRegistroE100();
    void WriteRegistroE200();
    void WriteRegistroE300();
    void WriteRegistroE500();

    // E116, E250 and E316 share their fields; MES_REF only when asked.
    template <class R>
    QString LinhaObrigacao(const char *registro, const R &r, bool comMesRef) const;
    // The document fields of E113, E240, E313 and E531 up to NUM_DOC.
    template <class R>
    QString InicioDocumento(const char *registro, const R &r) const;

    QString Valor(Currency valor) const { return CampoDecimal(valor); }
    void Linha(QString linha);  // a register line, counted in E990

    std::unique_ptr<TRegistroE001> m_registroE001;
    std::unique_ptr<TRegistroE990> m_registroE990;
};

}  // namespace zv::sped
