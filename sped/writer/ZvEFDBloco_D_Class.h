#pragma once
// Writer of block D: holds the block's records and writes D001 with every family below it, in
// the layout's order, and D990; its line counters give the block's 9900 entries.
#include "sped/writer/ZvEFDBloco_D.h"

namespace zv::sped {

class TBloco_D : public TBlocoEFD {
public:
    TBloco_D();
    ~TBloco_D() override;

    TRegistroD001 *ObterRegistroD001() const { return m_registroD001.get(); }
    TRegistroD990 *RegistroD990() const { return m_registroD990.get(); }

    // Creators of the generation screen; a child goes under the parent created last.
    TRegistroD100 *CriarRegistroD100() { return m_registroD001->RegistroD100.CriarItem(); }
    TRegistroD190 *CriarRegistroD190();
    TRegistroD500 *CriarRegistroD500() { return m_registroD001->RegistroD500.CriarItem(); }
    TRegistroD590 *CriarRegistroD590();

    void WriteRegistroD001();  // D001 and, with IND_MOV 0, every family below it
    void WriteRegistroD990();

    // Write events of the transport documents and of the communication bills' items.
    TWriteRegistroEvent OnBeforeWriteRegistroD100, OnBeforeWriteRegistroD110, OnBeforeWriteRegistroD510;
    TWriteRegistroEvent OnWriteRegistroD100, OnWriteRegistroD110, OnWriteRegistroD510;
    TWriteRegistroEvent OnAfterWriteRegistroD100, OnAfterWriteRegistroD110, OnAfterWriteRegistroD510;

    // Line counters read for the 9900 entries, in the entries' order.
    int RegistroD100Count = 0, RegistroD101Count = 0, RegistroD110Count = 0, RegistroD120Count = 0;
    int RegistroD130Count = 0, RegistroD140Count = 0, RegistroD150Count = 0, RegistroD160Count = 0;
    int RegistroD161Count = 0, RegistroD162Count = 0, RegistroD170Count = 0, RegistroD180Count = 0;
    int RegistroD190Count = 0, RegistroD195Count = 0, RegistroD197Count = 0, RegistroD300Count = 0;
    int RegistroD301Count = 0, RegistroD310Count = 0, RegistroD350Count = 0, RegistroD355Count = 0;
    int RegistroD360Count = 0, RegistroD365Count = 0, RegistroD370Count = 0, RegistroD390Count = 0;
    int RegistroD400Count = 0, RegistroD410Count = 0, RegistroD411Count = 0, RegistroD420Count = 0;
    int RegistroD500Count = 0, RegistroD510Count = 0, RegistroD530Count = 0, RegistroD590Count = 0;
    int RegistroD600Count = 0, RegistroD610Count = 0, RegistroD690Count = 0, RegistroD695Count = 0;
    int RegistroD696Count = 0, RegistroD697Count = 0, RegistroD700Count = 0, RegistroD730Count = 0;
    int RegistroD731Count = 0, RegistroD735Count = 0, RegistroD737Count = 0, RegistroD750Count = 0;
    int RegistroD760Count = 0, RegistroD761Count = 0;

    // Portions: the transport documents and the communication bills created so far are written
    // to files of their own (`prefixo` + ".d100" and ".d500") and freed; the block, when written,
    // takes those lines in their place, and its counts go on. Not while an event is assigned that
    // sees the transport documents as one list.
    bool PodeEscreverPorcao() const;
    void EscreverPorcao(const QString &prefixo);

    void ReiniciarRegistros() override;
    QString Bloco() const override { return QStringLiteral("D"); }
    TOpenBlocos &RegistroAbertura() const override { return *m_registroD001; }
    int &QuantidadeLinhas() const override { return m_registroD990->QTD_LIN_D; }
    void WriteAbertura() override { WriteRegistroD001(); }
    void ContarRegistros(TZvContagem9900 &contagem) const override;
    void WriteEncerramento() override { WriteRegistroD990(); }

private:
    void CriarRegistros();
    TZvVersaoLeiaute VersaoLeiaute() const;

    void WriteRegistroD100();
    void WriteFilhosD100(const TRegistroD100 &d100);
    void WriteRegistroD300();
    void WriteRegistroD350();
    void WriteRegistroD400();
    void WriteRegistroD500();
    void WriteRegistroD600();
    void WriteRegistroD695();
    void WriteRegistroD700();
    void WriteRegistroD750();

    QString LinhaD100(const TRegistroD100 &r) const;
    QString LinhaD500(const TRegistroD500 &r) const;
    QString LinhaD510(const TRegistroD510 &r) const;
    QString LinhaD700(const TRegistroD700 &r) const;
    // D730 and D760 share their layout.
    QString LinhaAnaliticaNFCom(const QString &registro, const QString &cst, const QString &cfop, Currency aliq,
                                Currency opr, Currency bc, Currency icms, Currency redBc, const QString &obs) const;

    QString Valor(Currency valor, bool nulo = false) const;  // money, 2 decimals with the mask
    void Linha(QString linha);                               // a register line, counted in D990
    void LinhaComEvento(QString linha, const TWriteRegistroEvent &evento);

    void AnexarPorcao(const char *sufixo, bool &pendente);

    QString m_prefixoPorcoes;
    bool m_porcaoD100 = false, m_porcaoD500 = false;  // lines waiting in the portions' files
    bool m_escrevendoPorcao = false;
    std::unique_ptr<TRegistroD001> m_registroD001;
    std::unique_ptr<TRegistroD990> m_registroD990;
};

}  // namespace zv::sped
