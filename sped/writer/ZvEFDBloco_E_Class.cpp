/*
 * Builds block E in memory and turns it into register lines. The creators hang each child under
 * the parent created last, WriteRegistroE001 then walks the tree depth first so that every parent
 * line precedes its children, and WriteRegistroE990 closes the block. The record counters grow
 * during that walk and go back to zero only in CriarRegistros, so a second write without a restart
 * would add to them. The layout version from block 0 and the writer's own DT_INI and DT_FIN decide
 * which families and fields appear. Records therefore have to be complete, and version and period
 * set, before writing starts.
 */
#include "sped/writer/ZvEFDBloco_E_Class.h"

#include "sped/writer/ZvEFDBloco_0_Class.h"

#include <QtCore/QDate>

namespace zv::sped {

namespace {

// Process origin as a code (E112, E116, E250, E316): "Outros" is 9, "none" an empty field.
QString TextoOrigemProcesso(TZvOrigemProcessoApuracao origem) {
    // Relies on the enum order: the first four origins are their own codes, so opaSecexRfb gives
    // "3". opaOutros has the value 4 and needs its own mapping, and opaNenhum falls through to the
    // empty text.
    if (origem <= opaSecexRfb) return QString::number(int(origem));
    return origem == opaOutros ? QStringLiteral("9") : QString();
}

// Process origin as an integer (E230, E312, E530): both "Outros" and "none" are 9.
int ValorOrigemProcesso(TZvOrigemProcessoApuracao origem) { return origem <= opaSecexRfb ? int(origem) : 9; }

}  // namespace

// Creates the opening and closing records at once, so the creators can dereference them without a
// check.
TBloco_E::TBloco_E() { CriarRegistros(); }

TBloco_E::~TBloco_E() = default;

// Serves both construction and restart. Each record counter must be in this list: one left out
// would carry its count from one generation into the next, because the write methods only add.
void TBloco_E::CriarRegistros() {
    m_registroE001 = std::make_unique<TRegistroE001>();
    m_registroE990 = std::make_unique<TRegistroE990>();
    for (int *contador :
         {&RegistroE100Count, &RegistroE110Count, &RegistroE111Count, &RegistroE112Count, &RegistroE113Count,
          &RegistroE115Count, &RegistroE116Count, &RegistroE200Count, &RegistroE210Count, &RegistroE220Count,
          &RegistroE230Count, &RegistroE240Count, &RegistroE250Count, &RegistroE300Count, &RegistroE310Count,
          &RegistroE311Count, &RegistroE312Count, &RegistroE313Count, &RegistroE316Count, &RegistroE500Count,
          &RegistroE510Count, &RegistroE520Count, &RegistroE530Count, &RegistroE531Count})
        *contador = 0;
}

// Frees the whole tree, so record pointers handed out by the creators before this call must not be
// used afterwards. Pending lines and the count are dropped along with it, which lets the next
// generation start from an empty block.
void TBloco_E::ReiniciarRegistros() {
    m_registroE001.reset();
    m_registroE990.reset();
    DescartarLinhasPendentes();
    ZerarContagem();
    CriarRegistros();
}

// Read from the 0000 record on each call, so COD_VER has to be set before block E is written. With
// no block 0 attached the oldest form applies: no E116, E250 or E300 family.
TZvVersaoLeiaute TBloco_E::VersaoLeiaute() const { return Bloco_0 ? Bloco_0->ObterRegistro0000()->COD_VER : vl001; }

// --- creators --------------------------------------------------------------------------------

TRegistroE110 *TBloco_E::ObterRegistroE110() const {
    // Creates nothing: it returns the E110 living inside the latest E100, so repeated calls give
    // the same record until another E100 is added.
    return &UltimoPai(m_registroE001->RegistroE100, "E110", "E100").RegistroE110;
}

TRegistroE116 *TBloco_E::CriarRegistroE116() {
    // Looking for an E100 is enough, since its E110 always exists; the names passed only tell
    // which register was asked for and which parent it needs.
    return UltimoPai(m_registroE001->RegistroE100, "E116", "E110").RegistroE110.RegistroE116.CriarItem();
}

// The E210 joins the latest state, so all records of one E200 must be created before the next
// E200.
TRegistroE210 *TBloco_E::CriarRegistroE210() {
    return UltimoPai(m_registroE001->RegistroE200, "E210", "E200").RegistroE210.CriarItem();
}

// Only the latest E200 is searched for an E210. Right after a new E200 is created there is none,
// even if an earlier state has some, so the order of calls is E200, E210, E250.
TRegistroE250 *TBloco_E::CriarRegistroE250() {
    // Both levels answer with the E250 message.
    TRegistroE200 &e200 = UltimoPai(m_registroE001->RegistroE200, "E250", "E210");
    return UltimoPai(e200.RegistroE210, "E250", "E210").RegistroE250.CriarItem();
}

TRegistroE310 *TBloco_E::CriarRegistroE310() {
    return UltimoPai(m_registroE001->RegistroE300, "E310", "E300").RegistroE310.CriarItem();
}

// Sibling of E520 under the same E500; calls for the two may be mixed, as each has its own list.
TRegistroE510 *TBloco_E::CriarRegistroE510() {
    return UltimoPai(m_registroE001->RegistroE500, "E510", "E500").RegistroE510.CriarItem();
}

TRegistroE520 *TBloco_E::CriarRegistroE520() {
    return UltimoPai(m_registroE001->RegistroE500, "E520", "E500").RegistroE520.CriarItem();
}

// Needs an E520 in the latest E500. With a first E500 that has an E520 and a second that has none
// yet, the first one's E520 is not used.
TRegistroE530 *TBloco_E::CriarRegistroE530() {
    TRegistroE500 &e500 = UltimoPai(m_registroE001->RegistroE500, "E530", "E520");
    return UltimoPai(e500.RegistroE520, "E530", "E520").RegistroE530.CriarItem();
}

// --- lines -----------------------------------------------------------------------------------

void TBloco_E::Linha(QString linha) {
    // Register lines of the E100, E200, E300 and E500 families all enter the block through this
    // call.
    AdicionarLinha(std::move(linha), true);
}

// Takes E116, E250 and E316, which are separate types with the same field names; renaming a field
// in one of them stops the build. Without comMesRef the last field is left out altogether and not
// written empty, because older layouts have one field fewer.
template <class R>
QString TBloco_E::LinhaObrigacao(const char *registro, const R &r, bool comMesRef) const {
    QString l = CampoTexto(QLatin1String(registro));
    l += CampoTexto(r.COD_OR);
    l += Valor(r.VL_OR);
    l += CampoData(r.DT_VCTO);
    l += CampoTexto(r.COD_REC);
    l += CampoTexto(r.NUM_PROC);
    l += CampoTexto(TextoOrigemProcesso(r.IND_PROC));
    l += CampoTexto(r.PROC);
    l += CampoTexto(r.TXT_COMPL);
    if (comMesRef) l += CampoTexto(r.MES_REF);
    return l;
}

// Stops at NUM_DOC because the registers differ from there on: E313 continues with the key, the
// others with the date, and each caller appends its own remainder.
template <class R>
QString TBloco_E::InicioDocumento(const char *registro, const R &r) const {
    return CampoTexto(QLatin1String(registro)) + CampoTexto(r.COD_PART) + CampoTexto(r.COD_MOD) + CampoTexto(r.SER) +
           CampoTexto(r.SUB) + CampoTexto(r.NUM_DOC);
}

// The opening line is written even for a block without data; the families follow only when there
// is some.
void TBloco_E::WriteRegistroE001() {
    EscreverLinhaAbertura();
    if (!ComDados()) return;
    WriteRegistroE100();
    WriteRegistroE200();
    // The DIFAL/FCP assessment exists from layout 010 on.
    if (VersaoLeiaute() >= vl010) WriteRegistroE300();
    WriteRegistroE500();
}

// Writes each period as E100, its E110, the adjustments with their details, the additional
// information and the obligations. Version and period are read once, so the whole family is
// written in a single form.
void TBloco_E::WriteRegistroE100() {
    const TZvVersaoLeiaute versao = VersaoLeiaute();
    // The obligations to pay exist from layout 003; MES_REF from 004.
    const bool escreveObrigacoes = versao >= vl003;
    const bool comMesRef = versao >= vl004;
    // Compares the writer's period, not the dates of the E100 at hand, so all E113 lines of a file
    // agree on whether they end with the key.
    const bool chaveNoFim = DT_INI >= Dias(2017, 1, 1);
    const TRegistroE100List &lista = m_registroE001->RegistroE100;
    for (const TRegistroE100 &r : lista) {
        Linha(CampoTexto(QStringLiteral("E100")) + CampoData(r.DT_INI) + CampoData(r.DT_FIN));
        const TRegistroE110 &e110 = r.RegistroE110;
        QString l = CampoTexto(QStringLiteral("E110"));
        // Fields have no names in the file, only positions, so the order of this list is the
        // layout itself.
        for (Currency valor : {e110.VL_TOT_DEBITOS, e110.VL_AJ_DEBITOS, e110.VL_TOT_AJ_DEBITOS, e110.VL_ESTORNOS_CRED,
                               e110.VL_TOT_CREDITOS, e110.VL_AJ_CREDITOS, e110.VL_TOT_AJ_CREDITOS,
                               e110.VL_ESTORNOS_DEB, e110.VL_SLD_CREDOR_ANT, e110.VL_SLD_APURADO, e110.VL_TOT_DED,
                               e110.VL_ICMS_RECOLHER, e110.VL_SLD_CREDOR_TRANSPORTAR, e110.DEB_ESP})
            l += Valor(valor);
        Linha(std::move(l));
        // Counted one by one, because E110 is a member of E100 and has no list whose size could be
        // added.
        ++RegistroE110Count;

        for (const TRegistroE111 &a : e110.RegistroE111) {
            Linha(CampoTexto(QStringLiteral("E111")) + CampoTexto(a.COD_AJ_APUR) + CampoTexto(a.DESCR_COMPL_AJ) +
                  Valor(a.VL_AJ_APUR));
            for (const TRegistroE112 &p : a.RegistroE112)
                Linha(CampoTexto(QStringLiteral("E112")) + CampoTexto(p.NUM_DA) + CampoTexto(p.NUM_PROC) +
                      CampoTexto(TextoOrigemProcesso(p.IND_PROC)) + CampoTexto(p.PROC) + CampoTexto(p.TXT_COMPL));
            // Adds up over the parents: two E111 with 2 and 3 processes leave the counter at 5.
            RegistroE112Count += a.RegistroE112.Count();
            for (const TRegistroE113 &d : a.RegistroE113) {
                QString ld = InicioDocumento("E113", d) + CampoData(d.DT_DOC);
                // Layout 003 alone has the key between date and item. With layout 010, a period
                // starting on 1 December 2016 writes no key, while one starting on 1 January 2017
                // writes it as the last field.
                if (versao == vl003) {
                    ld += CampoTexto(d.CHV_DOCe) + CampoTexto(d.COD_ITEM) + Valor(d.VL_AJ_ITEM);
                } else {
                    ld += CampoTexto(d.COD_ITEM) + Valor(d.VL_AJ_ITEM);
                    if (chaveNoFim) ld += CampoTexto(d.CHV_DOCe);
                }
                Linha(std::move(ld));
            }
            RegistroE113Count += a.RegistroE113.Count();
        }
        RegistroE111Count += e110.RegistroE111.Count();

        for (const TRegistroE115 &i : e110.RegistroE115)
            Linha(CampoTexto(QStringLiteral("E115")) + CampoTexto(i.COD_INF_ADIC) + Valor(i.VL_INF_ADIC) +
                  CampoTexto(i.DESCR_COMPL_AJ));
        RegistroE115Count += e110.RegistroE115.Count();

        // Writing and counting share this condition, so obligations held for an older layout are
        // neither in the file nor in the count.
        if (escreveObrigacoes) {
            for (const TRegistroE116 &o : e110.RegistroE116) Linha(LinhaObrigacao("E116", o, comMesRef));
            RegistroE116Count += e110.RegistroE116.Count();
        }
    }
    RegistroE100Count += lista.Count();
}

// Per state, each E210 is followed by its adjustments and then its obligations. An E200 without
// E210 still gets its own line, unlike E100, which always brings an E110.
void TBloco_E::WriteRegistroE200() {
    const TZvVersaoLeiaute versao = VersaoLeiaute();
    const bool escreveObrigacoes = versao >= vl003;
    const bool comMesRef = versao >= vl004;
    // The key of E240 depends on the layout version alone, whereas in E113 the start of the period
    // also plays a part.
    const bool chaveE240 = versao >= vl005;
    const TRegistroE200List &lista = m_registroE001->RegistroE200;
    for (const TRegistroE200 &r : lista) {
        Linha(CampoTexto(QStringLiteral("E200")) + CampoTexto(r.UF) + CampoData(r.DT_INI) + CampoData(r.DT_FIN));
        for (const TRegistroE210 &s : r.RegistroE210) {
            QString l = CampoTexto(QStringLiteral("E210")) + CampoInteiro(s.IND_MOV_ST);
            for (Currency valor : {s.VL_SLD_CRED_ANT_ST, s.VL_DEVOL_ST, s.VL_RESSARC_ST, s.VL_OUT_CRED_ST,
                                   s.VL_AJ_CREDITOS_ST, s.VL_RETENCAO_ST, s.VL_OUT_DEB_ST, s.VL_AJ_DEBITOS_ST,
                                   s.VL_SLD_DEV_ANT_ST, s.VL_DEDUCOES_ST, s.VL_ICMS_RECOL_ST,
                                   s.VL_SLD_CRED_ST_TRANSPORTAR, s.DEB_ESP_ST})
                l += Valor(valor);
            Linha(std::move(l));

            for (const TRegistroE220 &a : s.RegistroE220) {
                Linha(CampoTexto(QStringLiteral("E220")) + CampoTexto(a.COD_AJ_APUR) + CampoTexto(a.DESCR_COMPL_AJ) +
                      Valor(a.VL_AJ_APUR));
                // The origin is an integer here: opaNenhum is written as 9, though the same value
                // leaves the field empty in E112.
                for (const TRegistroE230 &p : a.RegistroE230)
                    Linha(CampoTexto(QStringLiteral("E230")) + CampoTexto(p.NUM_DA) + CampoTexto(p.NUM_PROC) +
                          CampoInteiro(ValorOrigemProcesso(p.IND_PROC)) + CampoTexto(p.PROC) +
                          CampoTexto(p.TXT_COMPL));
                RegistroE230Count += a.RegistroE230.Count();
                for (const TRegistroE240 &d : a.RegistroE240) {
                    QString ld = InicioDocumento("E240", d) + CampoData(d.DT_DOC) + CampoTexto(d.COD_ITEM) +
                                 Valor(d.VL_AJ_ITEM);
                    if (chaveE240) ld += CampoTexto(d.CHV_DOCe);
                    Linha(std::move(ld));
                }
                RegistroE240Count += a.RegistroE240.Count();
            }
            RegistroE220Count += s.RegistroE220.Count();

            // Same version limits as for E116: none before layout 003, and MES_REF from 004.
            if (escreveObrigacoes) {
                for (const TRegistroE250 &o : s.RegistroE250) Linha(LinhaObrigacao("E250", o, comMesRef));
                RegistroE250Count += s.RegistroE250.Count();
            }
        }
        RegistroE210Count += r.RegistroE210.Count();
    }
    RegistroE200Count += lista.Count();
}

// One form of E310 holds for the whole call and follows the writer's DT_FIN; the dates in each
// E300 are only printed. A period ending on 31 December 2016 takes the older line, one ending on
// 31 January 2017 the later one.
void TBloco_E::WriteRegistroE300() {
    // The poverty fund got amounts of its own from 2017.
    const bool formaAntiga = DT_FIN <= Dias(2016, 12, 31);
    const TRegistroE300List &lista = m_registroE001->RegistroE300;
    for (const TRegistroE300 &r : lista) {
        Linha(CampoTexto(QStringLiteral("E300")) + CampoTexto(r.UF) + CampoData(r.DT_INI) + CampoData(r.DT_FIN));
        for (const TRegistroE310 &s : r.RegistroE310) {
            QString l = CampoTexto(QStringLiteral("E310")) + CampoInteiro(s.IND_MOV_FCP_DIFAL);
            if (formaAntiga) {
                // Twelve amounts, where VL_RECOL and VL_SLD_CRED_TRANSPORTAR are single fields not
                // split between DIFAL and FCP.
                for (Currency valor : {s.VL_SLD_CRED_ANT_DIFAL, s.VL_TOT_DEBITOS_DIFAL, s.VL_OUT_DEB_DIFAL,
                                       s.VL_TOT_DEB_FCP, s.VL_TOT_CREDITOS_DIFAL, s.VL_TOT_CRED_FCP,
                                       s.VL_OUT_CRED_DIFAL, s.VL_SLD_DEV_ANT_DIFAL, s.VL_DEDUCOES_DIFAL, s.VL_RECOL,
                                       s.VL_SLD_CRED_TRANSPORTAR, s.DEB_ESP_DIFAL})
                    l += Valor(valor);
            } else {
                // Twenty amounts in two runs of ten, DIFAL and then FCP, each in the same sequence
                // from the earlier credit balance to DEB_ESP. A change in one run usually has its
                // counterpart in the other.
                for (Currency valor :
                     {s.VL_SLD_CRED_ANT_DIFAL, s.VL_TOT_DEBITOS_DIFAL, s.VL_OUT_DEB_DIFAL, s.VL_TOT_CREDITOS_DIFAL,
                      s.VL_OUT_CRED_DIFAL, s.VL_SLD_DEV_ANT_DIFAL, s.VL_DEDUCOES_DIFAL, s.VL_RECOL_DIFAL,
                      s.VL_SLD_CRED_TRANSPORTAR_DIFAL, s.DEB_ESP_DIFAL, s.VL_SLD_CRED_ANT_FCP, s.VL_TOT_DEB_FCP,
                      s.VL_OUT_DEB_FCP, s.VL_TOT_CRED_FCP, s.VL_OUT_CRED_FCP, s.VL_SLD_DEV_ANT_FCP,
                      s.VL_DEDUCOES_FCP, s.VL_RECOL_FCP, s.VL_SLD_CRED_TRANSPORTAR_FCP, s.DEB_ESP_FCP})
                    l += Valor(valor);
            }
            Linha(std::move(l));

            for (const TRegistroE311 &a : s.RegistroE311) {
                Linha(CampoTexto(QStringLiteral("E311")) + CampoTexto(a.COD_AJ_APUR) + CampoTexto(a.DESCR_COMPL_AJ) +
                      Valor(a.VL_AJ_APUR));
                for (const TRegistroE312 &p : a.RegistroE312)
                    Linha(CampoTexto(QStringLiteral("E312")) + CampoTexto(p.NUM_DA) + CampoTexto(p.NUM_PROC) +
                          CampoInteiro(ValorOrigemProcesso(p.IND_PROC)) + CampoTexto(p.PROC) +
                          CampoTexto(p.TXT_COMPL));
                RegistroE312Count += a.RegistroE312.Count();
                // Here the key stands between the document number and the date, with no condition
                // on version or period.
                for (const TRegistroE313 &d : a.RegistroE313)
                    Linha(InicioDocumento("E313", d) + CampoTexto(d.CHV_DOCe) + CampoData(d.DT_DOC) +
                          CampoTexto(d.COD_ITEM) + Valor(d.VL_AJ_ITEM));
                RegistroE313Count += a.RegistroE313.Count();
            }
            RegistroE311Count += s.RegistroE311.Count();

            // MES_REF is fixed to true because WriteRegistroE001 comes here only from layout 010
            // on, past the 004 that introduced the field.
            for (const TRegistroE316 &o : s.RegistroE316) Linha(LinhaObrigacao("E316", o, true));
            RegistroE316Count += s.RegistroE316.Count();
        }
        RegistroE310Count += r.RegistroE310.Count();
    }
    RegistroE300Count += lista.Count();
}

// Written for every layout version, with no field that depends on version or period.
void TBloco_E::WriteRegistroE500() {
    const TRegistroE500List &lista = m_registroE001->RegistroE500;
    for (const TRegistroE500 &r : lista) {
        Linha(CampoTexto(QStringLiteral("E500")) + CampoInteiro(r.IND_APUR) + CampoData(r.DT_INI) +
              CampoData(r.DT_FIN));
        // These lines all go out before the first E520, since both are direct children of E500 and
        // the file groups them by register.
        for (const TRegistroE510 &c : r.RegistroE510)
            Linha(CampoTexto(QStringLiteral("E510")) + CampoTexto(c.CFOP, 4) + CampoTexto(c.CST_IPI) +
                  Valor(c.VL_CONT_IPI) + Valor(c.VL_BC_IPI) + Valor(c.VL_IPI));
        RegistroE510Count += r.RegistroE510.Count();
        for (const TRegistroE520 &s : r.RegistroE520) {
            QString l = CampoTexto(QStringLiteral("E520"));
            for (Currency valor :
                 {s.VL_SD_ANT_IPI, s.VL_DEB_IPI, s.VL_CRED_IPI, s.VL_OD_IPI, s.VL_OC_IPI, s.VL_SC_IPI, s.VL_SD_IPI})
                l += Valor(valor);
            Linha(std::move(l));
            for (const TRegistroE530 &a : s.RegistroE530) {
                Linha(CampoTexto(QStringLiteral("E530")) + CampoInteiro(a.IND_AJ) + Valor(a.VL_AJ) +
                      CampoTexto(a.COD_AJ) + CampoInteiro(ValorOrigemProcesso(a.IND_DOC)) + CampoTexto(a.NUM_DOC) +
                      CampoTexto(a.DESCR_AJ));
                // The key is appended last and always, so E531 needs no version test.
                for (const TRegistroE531 &d : a.RegistroE531)
                    Linha(InicioDocumento("E531", d) + CampoData(d.DT_DOC) + CampoTexto(d.COD_ITEM) +
                          Valor(d.VL_AJ_ITEM) + CampoTexto(d.CHV_NFE));
                RegistroE531Count += a.RegistroE531.Count();
            }
            RegistroE530Count += s.RegistroE530.Count();
        }
        RegistroE520Count += r.RegistroE520.Count();
    }
    RegistroE500Count += lista.Count();
}

// The line total is worked out after the "before" event has run and ahead of the "after" event, so
// the order of these three calls matters for the number in E990.
void TBloco_E::WriteRegistroE990() {
    LinhaDeEvento(OnBeforeWriteRegistroE990);
    AdicionarRegistro(CampoTexto(QStringLiteral("E990")) + CampoInteiro(LinhasDoEncerramento()), OnWriteRegistroE990);
    LinhaDeEvento(OnAfterWriteRegistroE990);
}

// The base class adds its entries first; without data nothing else is declared.
void TBloco_E::ContarRegistros(TZvContagem9900 &c) const {
    TBlocoEFD::ContarRegistros(c);
    if (!ComDados()) return;
    // The period assessment is always declared, even with no line.
    for (const QString &apuracao : {QStringLiteral("E100"), QStringLiteral("E110")})
        c.Adicionar(apuracao, LinhasDoRegistro(apuracao));
    // E100 and E110 are missing from this list because they were added just above and would
    // otherwise be entered twice. A new register needs its name here as well as a counter that
    // CriarRegistros sets to zero.
    ContarLinhas(c, {"E111", "E112", "E113", "E115", "E116", "E200", "E210", "E220", "E230", "E240", "E250", "E300",
                     "E310", "E311", "E312", "E313", "E316", "E500", "E510", "E520", "E530", "E531"});
}

}  // namespace zv::sped
