/*
 * Turns the tree of D records held under the D001 record into the text lines of block D.
 * WriteRegistroD001 writes the opening line and then calls one Write method per record family;
 * each of these walks its list, adds a parent's line before the lines of its children, and adds
 * the list sizes to the Registro...Count counters. The D100 and D500 families can also be written
 * early in portions to side files, which frees their records; the final write appends those files
 * ahead of the records still held. Dates, layout version and profile decide which fields and
 * records appear. ReiniciarRegistros brings the block back to its empty state.
 */
#include "sped/writer/ZvEFDBloco_D_Class.h"

#include "sped/writer/ZvEFDBloco_0_Class.h"

#include <QtCore/QDate>
#include <QtCore/QFile>

namespace zv::sped {

namespace {

// Cancelled, denied and unused documents ("02" to "05") leave their zero amounts blank.
bool SituacaoSemValores(quint8 codSit) { return codSit >= 2 && codSit <= 5; }

// Freight indicator: the layout renumbered its codes from July 2012.
QString TextoIND_FRT(quint8 ordinal, bool desde2012) {
    // Both tables are indexed by the same ordinal, so an entry added to one needs its partner in
    // the other and a higher limit in the check below.
    static const char *const kAntes[] = {"1", "2", "0", "1", "2", "9"};
    static const char *const kDepois[] = {"0", "1", "2", "0", "1", "9"};
    // An ordinal past the tables gives a null string instead of reading beyond them. Ordinal 2
    // gives "0" from the first table and "2" from the second.
    if (ordinal > 5) return QString();
    return QString::fromLatin1(desde2012 ? kDepois[ordinal] : kAntes[ordinal]);
}

// Maps ordinals 0 to 3 to the codes "0", "1", "2" and "9"; the last one is not its own ordinal, so
// the number cannot be written directly. Larger ordinals give a null string.
QString TextoIND_FRT_RED(quint8 ordinal) {
    static const char *const kCodigos[] = {"0", "1", "2", "9"};
    return ordinal <= 3 ? QString::fromLatin1(kCodigos[ordinal]) : QString();
}

// Keeps an ordinal up to maximo and folds whatever lies above it into code 9. With maximo 2,
// ordinals 0, 1 and 2 stay as they are and 3 becomes 9, so the enumeration's last value needs no
// number of its own.
int AteOuNove(quint8 ordinal, int maximo) { return ordinal <= maximo ? ordinal : 9; }

// Passes 1 to 6 through and turns anything else into 0, so an unset or out-of-range ordinal never
// reaches the line as a code.
int ValorTP_ASSINANTE(quint8 ordinal) { return ordinal >= 1 && ordinal <= 6 ? ordinal : 0; }

// Ordinals 1 to 5 are their own codes and 6 stands for code 9. Both 0 and values from 7 up end as
// 0.
int ValorIND_REC(quint8 ordinal) {
    if (ordinal >= 1 && ordinal <= 5) return ordinal;
    return ordinal == 6 ? 9 : 0;
}

}  // namespace

TBloco_D::TBloco_D() { CriarRegistros(); }

TBloco_D::~TBloco_D() = default;

// Gives the block fresh D001 and D990 records and sets the counters to zero. The constructor and
// ReiniciarRegistros both rely on it.
void TBloco_D::CriarRegistros() {
    m_registroD001 = std::make_unique<TRegistroD001>();
    m_registroD990 = std::make_unique<TRegistroD990>();
    // The Write methods add to these counters with += and never set them, so a counter left out of
    // this list would start from an undefined value or carry the previous run's total over. A new
    // record type needs its counter here.
    for (int *contador :
         {&RegistroD100Count, &RegistroD101Count, &RegistroD110Count, &RegistroD120Count, &RegistroD130Count,
          &RegistroD140Count, &RegistroD150Count, &RegistroD160Count, &RegistroD161Count, &RegistroD162Count,
          &RegistroD170Count, &RegistroD180Count, &RegistroD190Count, &RegistroD195Count, &RegistroD197Count,
          &RegistroD300Count, &RegistroD301Count, &RegistroD310Count, &RegistroD350Count, &RegistroD355Count,
          &RegistroD360Count, &RegistroD365Count, &RegistroD370Count, &RegistroD390Count, &RegistroD400Count,
          &RegistroD410Count, &RegistroD411Count, &RegistroD420Count, &RegistroD500Count, &RegistroD510Count,
          &RegistroD530Count, &RegistroD590Count, &RegistroD600Count, &RegistroD610Count, &RegistroD690Count,
          &RegistroD695Count, &RegistroD696Count, &RegistroD697Count, &RegistroD700Count, &RegistroD730Count,
          &RegistroD731Count, &RegistroD735Count, &RegistroD737Count, &RegistroD750Count, &RegistroD760Count,
          &RegistroD761Count})
        *contador = 0;
}

// Drops the held records, the lines not yet written, the counts and the portion files not yet
// appended, then builds the empty state again. Pointers to records obtained before this call are
// invalid afterwards.
void TBloco_D::ReiniciarRegistros() {
    if (m_porcaoD100 || m_porcaoD500) {
        SetNomeArquivo(QString());  // closes a portions' file before it goes
        if (m_porcaoD100) QFile::remove(m_prefixoPorcoes + QStringLiteral(".d100"));
        if (m_porcaoD500) QFile::remove(m_prefixoPorcoes + QStringLiteral(".d500"));
    }
    // The files behind these flags are gone, so a flag left set would make the next final write
    // look for a file that no longer exists.
    m_porcaoD100 = m_porcaoD500 = false;
    m_registroD001.reset();
    m_registroD990.reset();
    DescartarLinhasPendentes();
    ZerarContagem();
    CriarRegistros();
}

// Portions split one list over several calls of WriteRegistroD100, so a handler meant to run once
// before or after the whole list would run once per portion. That is why a handler on either event
// rules portions out. The D110 and D510 events run inside a single parent document and are not
// affected by the split.
bool TBloco_D::PodeEscreverPorcao() const {
    return ComDados() && !OnBeforeWriteRegistroD100 && !OnAfterWriteRegistroD100;
}

// Writes the D100 and D500 records held so far to files named from prefixo and empties both lists,
// so that a long period need not stay in memory. Does nothing when portions are not allowed.
// Children must be attached to a document before this call, since the document leaves the list
// here. Use the same prefixo until the block is written: only the latest one is remembered, for
// both appending and removing the files.
void TBloco_D::EscreverPorcao(const QString &prefixo) {
    if (!PodeEscreverPorcao()) return;
    // The writer normally points at the final file; its name is kept so that both the normal path
    // and the error path can return to it.
    const QString destino = NomeArquivo();
    m_prefixoPorcoes = prefixo;
    // Must be set before the Write methods run, because they start with AnexarPorcao, which has to
    // stay idle while a portion is being produced.
    m_escrevendoPorcao = true;
    // Handles one family: switches to its side file, runs its normal Write method, flushes the
    // lines and clears the list. The list is cleared last, so an exception during the write or the
    // flush leaves the records in place.
    const auto escrever = [&](const char *sufixo, bool &pendente, auto &lista, void (TBloco_D::*write)()) {
        // An empty list creates no file and leaves the flag alone, so a family without records is
        // not marked as having something to append.
        if (lista.isEmpty()) return;
        const QString nome = prefixo + QLatin1String(sufixo);
        // With the flag unset this is the first portion, and a file of that name can only be a
        // leftover, whose lines would end up in this block. Later portions must keep the file, as
        // it holds the earlier ones.
        if (!pendente) QFile::remove(nome);
        SetNomeArquivo(nome);
        // Set before the write, so that ReiniciarRegistros still removes the file if the write
        // fails halfway.
        pendente = true;
        (this->*write)();
        GravarLinhas();
        lista.Clear();
    };
    // Each family has its own file because D300, D350 and D400 stand between D100 and D500 in the
    // block; a shared file could not be appended at the right places.
    try {
        escrever(".d100", m_porcaoD100, m_registroD001->RegistroD100, &TBloco_D::WriteRegistroD100);
        escrever(".d500", m_porcaoD500, m_registroD001->RegistroD500, &TBloco_D::WriteRegistroD500);
    } catch (...) {
        // Without this the flag would stay set, and the final write would skip the portion files
        // already produced.
        m_escrevendoPorcao = false;
        SetNomeArquivo(destino);
        throw;
    }
    m_escrevendoPorcao = false;
    SetNomeArquivo(destino);
}

// The lines so far, then the family's portions: they come before its records still held.
void TBloco_D::AnexarPorcao(const char *sufixo, bool &pendente) {
    // During a portion the current file is the side file itself, so going on would append that
    // file to itself. With no portion pending there is nothing to append.
    if (!pendente || m_escrevendoPorcao) return;
    GravarLinhas();
    AnexarArquivo(m_prefixoPorcoes + QLatin1String(sufixo), NomeArquivo());
    // Cleared once the file has been appended, so that a second write does not insert the same
    // portions again.
    pendente = false;
}

// Creates the D190 inside the parent that UltimoPai picks from the D100 list, so the caller does
// not name the document. The D100 therefore has to be created first and still be in the list, that
// is, not yet sent out by EscreverPorcao.
TRegistroD190 *TBloco_D::CriarRegistroD190() {
    return UltimoPai(m_registroD001->RegistroD100, "D190", "D100").RegistroD190.CriarItem();
}

// Works as CriarRegistroD190 does, with the D500 list as the source of the parent.
TRegistroD590 *TBloco_D::CriarRegistroD590() {
    return UltimoPai(m_registroD001->RegistroD500, "D590", "D500").RegistroD590.CriarItem();
}

// The layout version comes from record 0000 of block 0. When no block 0 is attached, vl001 is
// assumed, so the parts that need a later layout are left out.
TZvVersaoLeiaute TBloco_D::VersaoLeiaute() const { return Bloco_0 ? Bloco_0->ObterRegistro0000()->COD_VER : vl001; }

// Common format of the money fields, with two decimals. With nulo set, a zero amount leaves its
// field blank, while other amounts are still written.
QString TBloco_D::Valor(Currency valor, bool nulo) const { return CampoDecimal(valor, 0, 2, QString(), u'0', nulo); }

void TBloco_D::Linha(QString linha) {
    AdicionarLinha(std::move(linha), true);
}

// Like Linha, but hands the line over together with the event of its record type. D100, D110 and
// D510 go through here; the other detail records use Linha.
void TBloco_D::LinhaComEvento(QString linha, const TWriteRegistroEvent &evento) {
    AdicionarRegistro(std::move(linha), evento);
}

// --- order of the block ----------------------------------------------------------------------

void TBloco_D::WriteRegistroD001() {
    // The opening line is written even for a block without data; the check below then ends the
    // block's details there.
    EscreverLinhaAbertura();
    if (!ComDados()) return;
    // The calls follow the order of the records in the file, and the portion files depend on it
    // too: D100 and D500 append theirs at the start of their own method. WriteRegistroD600 may
    // throw, at which point the lines of the families before it have already been added.
    WriteRegistroD100();
    WriteRegistroD300();
    WriteRegistroD350();
    WriteRegistroD400();
    WriteRegistroD500();
    WriteRegistroD600();
    WriteRegistroD695();
    // The NFCom exists from layout 017 on; before it its records stay unwritten and uncounted.
    if (VersaoLeiaute() >= vl017) {
        WriteRegistroD700();
        WriteRegistroD750();
    }
}

void TBloco_D::WriteRegistroD990() { TBlocoEFD::WriteEncerramento(); }

// Reports the block's records for the totals per record type. A block without data stops after the
// base class's part, in line with WriteRegistroD001, which then writes no details.
void TBloco_D::ContarRegistros(TZvContagem9900 &c) const {
    TBlocoEFD::ContarRegistros(c);
    if (!ComDados()) return;
    // The names must cover the same types as the counters reset in CriarRegistros; a type missing
    // here would be written but not reported.
    ContarLinhas(c, {"D100", "D101", "D110", "D120", "D130", "D140", "D150", "D160", "D161", "D162", "D170", "D180",
                     "D190", "D195", "D197", "D300", "D301", "D310", "D350", "D355", "D360", "D365", "D370", "D390",
                     "D400", "D410", "D411", "D420", "D500", "D510", "D530", "D590", "D600", "D610", "D690", "D695",
                     "D696", "D697", "D700", "D730", "D731", "D735", "D737", "D750", "D760", "D761"});
}

// --- transport documents ---------------------------------------------------------------------

QString TBloco_D::LinhaD100(const TRegistroD100 &r) const {
    // Only zero amounts are affected: a cancelled document (COD_SIT 2) with VL_DOC 0 gets a blank
    // field, but one that still carries a value is written with it.
    const bool v = SituacaoSemValores(r.COD_SIT);
    // The fields are positional, so the order of these appends is the layout itself. An optional
    // field without a value must still be appended as an empty one, or the fields after it would
    // shift.
    QString l = CampoTexto(QStringLiteral("D100"));
    l += CampoInteiro(r.IND_OPER);
    l += CampoInteiro(r.IND_EMIT);
    l += CampoTexto(r.COD_PART);
    l += CampoTexto(r.COD_MOD);
    l += CampoTexto(TextoDoisDigitos(r.COD_SIT));
    l += CampoTexto(r.SER);
    l += CampoTexto(r.SUB);
    l += CampoTexto(r.NUM_DOC);
    // A denied use ("05") has no key.
    l += CampoTexto(r.COD_SIT == 5 ? QString() : r.CHV_CTE);
    l += CampoData(r.DT_DOC);
    l += CampoData(r.DT_A_P);
    l += CampoTexto(r.TP_CT_e);
    l += CampoTexto(r.CHV_CTE_REF);
    l += Valor(r.VL_DOC, v);
    l += Valor(r.VL_DESC, v);
    // The start of the period, not the date of the document, selects the code table. Ordinal 0 is
    // written as "1" in a period starting on 1 June 2012 and as "0" in one starting on 1 July
    // 2012.
    l += CampoTexto(TextoIND_FRT(r.IND_FRT, DT_INI >= Dias(2012, 7, 1)));
    l += Valor(r.VL_SERV, v);
    l += Valor(r.VL_BC_ICMS, v);
    l += Valor(r.VL_ICMS, v);
    l += Valor(r.VL_NT, v);
    l += CampoTexto(r.COD_INF);
    l += CampoTexto(r.COD_CTA);
    // The two municipality fields exist only for periods starting in 2018 or later. Earlier
    // periods leave them out entirely instead of writing them blank, since the line then has two
    // fields fewer.
    if (DT_INI >= Dias(2018, 1, 1)) {
        l += CampoTexto(r.COD_MUN_ORIG);
        l += CampoTexto(r.COD_MUN_DEST);
    }
    return l;
}

void TBloco_D::WriteRegistroD100() {
    // Must come before the first line of this family and runs even when the list is empty, as the
    // portions may have taken the whole list.
    AnexarPorcao(".d100", m_porcaoD100);
    const TRegistroD100List &lista = m_registroD001->RegistroD100;
    LinhaDeEvento(OnBeforeWriteRegistroD100);
    for (const TRegistroD100 &r : lista) {
        LinhaComEvento(LinhaD100(r), OnWriteRegistroD100);
        WriteFilhosD100(r);
    }
    // Adds instead of assigning because each portion also passes here. Two portions of 500
    // documents and 20 still held at the final write end at 1020.
    RegistroD100Count += lista.Count();
    LinhaDeEvento(OnAfterWriteRegistroD100);
}

// Writes what belongs to one D100, directly after its line. The position in the file is the sole
// link between parent and child, so each child type keeps its place in the sequence and
// grandchildren follow their own parent before the next sibling.
void TBloco_D::WriteFilhosD100(const TRegistroD100 &d100) {
    for (const TRegistroD101 &r : d100.RegistroD101)
        Linha(CampoTexto(QStringLiteral("D101")) + Valor(r.VL_FCP_UF_DEST) + Valor(r.VL_ICMS_UF_DEST) +
              Valor(r.VL_ICMS_UF_REM));
    RegistroD101Count += d100.RegistroD101.Count();

    // This event and its closing counterpart are passed on once per D100, even for a document
    // without D110 records, and not once for the whole block.
    LinhaDeEvento(OnBeforeWriteRegistroD110);
    for (const TRegistroD110 &r : d100.RegistroD110) {
        LinhaComEvento(CampoTexto(QStringLiteral("D110")) + CampoInteiro(r.NUM_ITEM, 3) + CampoTexto(r.COD_ITEM) +
                           Valor(r.VL_SERV) + Valor(r.VL_OUT),
                       OnWriteRegistroD110);
        // The D120 lines go inside the loop because each group belongs to the D110 just written.
        for (const TRegistroD120 &c : r.RegistroD120)
            Linha(CampoTexto(QStringLiteral("D120")) + CampoTexto(c.COD_MUN_ORIG) + CampoTexto(c.COD_MUN_DEST) +
                  CampoTexto(c.VEIC_ID) + CampoTexto(c.UF_ID));
        RegistroD120Count += r.RegistroD120.Count();
    }
    RegistroD110Count += d100.RegistroD110.Count();
    LinhaDeEvento(OnAfterWriteRegistroD110);

    for (const TRegistroD130 &r : d100.RegistroD130) {
        QString l = CampoTexto(QStringLiteral("D130"));
        l += CampoTexto(r.COD_PART_CONSG);
        l += CampoTexto(r.COD_PART_RED);
        // An ordinal above 3 leaves this field empty but keeps its place in the line.
        l += CampoTexto(TextoIND_FRT_RED(r.IND_FRT_RED));
        l += CampoTexto(r.COD_MUN_ORIG);
        l += CampoTexto(r.COD_MUN_DEST);
        l += CampoTexto(r.VEIC_ID);
        l += Valor(r.VL_LIQ_FRT);
        l += Valor(r.VL_SEC_CAT);
        l += Valor(r.VL_DESP);
        l += Valor(r.VL_PEDG);
        l += Valor(r.VL_OUT);
        l += Valor(r.VL_FRT);
        l += CampoTexto(r.UF_ID);
        Linha(std::move(l));
    }
    RegistroD130Count += d100.RegistroD130.Count();

    for (const TRegistroD140 &r : d100.RegistroD140) {
        QString l = CampoTexto(QStringLiteral("D140"));
        l += CampoTexto(r.COD_PART_CONSG);
        l += CampoTexto(r.COD_MUN_ORIG);
        l += CampoTexto(r.COD_MUN_DEST);
        l += CampoInteiro(r.IND_VEIC);
        l += CampoTexto(r.VEIC_ID);
        l += CampoInteiro(r.IND_NAV);
        l += CampoTexto(r.VIAGEM);
        l += Valor(r.VL_FRT_LIQ);
        l += Valor(r.VL_DESP_PORT);
        l += Valor(r.VL_DESP_CAR_DESC);
        l += Valor(r.VL_OUT);
        l += Valor(r.VL_FRT_BRT);
        l += Valor(r.VL_FRT_MM);
        Linha(std::move(l));
    }
    RegistroD140Count += d100.RegistroD140.Count();

    for (const TRegistroD150 &r : d100.RegistroD150) {
        QString l = CampoTexto(QStringLiteral("D150"));
        l += CampoTexto(r.COD_MUN_ORIG);
        l += CampoTexto(r.COD_MUN_DEST);
        l += CampoTexto(r.VEIC_ID);
        l += CampoTexto(r.VIAGEM);
        // Codes 0 to 2 are written as they are and higher ordinals become 9, whereas the
        // indicators of D140 are written without any mapping.
        l += CampoInteiro(AteOuNove(r.IND_TFA, 2));
        l += Valor(r.VL_PESO_TX);
        l += Valor(r.VL_TX_TERR);
        l += Valor(r.VL_TX_RED);
        l += Valor(r.VL_OUT);
        l += Valor(r.VL_TX_ADV);
        Linha(std::move(l));
    }
    RegistroD150Count += d100.RegistroD150.Count();

    for (const TRegistroD160 &r : d100.RegistroD160) {
        Linha(CampoTexto(QStringLiteral("D160")) + CampoTexto(r.DESPACHO) + CampoTexto(r.CNPJ_CPF_REM) +
              CampoTexto(r.IE_REM) + CampoTexto(r.COD_MUN_ORI) + CampoTexto(r.CNPJ_CPF_DEST) + CampoTexto(r.IE_DEST) +
              CampoTexto(r.COD_MUN_DEST));
        // All D161 lines of a D160 come before its D162 lines. IND_CARGA keeps 0 to 5, and an
        // ordinal of 6 is written as 9.
        for (const TRegistroD161 &c : r.RegistroD161)
            Linha(CampoTexto(QStringLiteral("D161")) + CampoInteiro(AteOuNove(c.IND_CARGA, 5)) +
                  CampoTexto(c.CNPJ_CPF_COL) + CampoTexto(c.IE_COL) + CampoTexto(c.COD_MUN_COL) +
                  CampoTexto(c.CNPJ_CPF_ENTG) + CampoTexto(c.IE_ENTG) + CampoTexto(c.COD_MUN_ENTG));
        RegistroD161Count += r.RegistroD161.Count();
        for (const TRegistroD162 &c : r.RegistroD162) {
            QString l = CampoTexto(QStringLiteral("D162"));
            l += CampoTexto(c.COD_MOD);
            l += CampoTexto(c.SER);
            l += CampoTexto(c.NUM_DOC);
            l += CampoData(c.DT_DOC);
            l += Valor(c.VL_DOC);
            l += Valor(c.VL_MERC);
            // The number of volumes is written as an integer, while the weights below share the
            // two-decimal format of the amounts.
            l += CampoInteiro(c.QTD_VOL);
            l += Valor(c.PESO_BRT);
            l += Valor(c.PESO_LIQ);
            Linha(std::move(l));
        }
        RegistroD162Count += r.RegistroD162.Count();
    }
    RegistroD160Count += d100.RegistroD160.Count();

    for (const TRegistroD170 &r : d100.RegistroD170) {
        QString l = CampoTexto(QStringLiteral("D170"));
        l += CampoTexto(r.COD_PART_CONSG);
        l += CampoTexto(r.COD_PART_RED);
        l += CampoTexto(r.COD_MUN_ORIG);
        l += CampoTexto(r.COD_MUN_DEST);
        l += CampoTexto(r.OTM);
        l += CampoInteiro(r.IND_NAT_FRT);
        l += Valor(r.VL_LIQ_FRT);
        l += Valor(r.VL_GRIS);
        l += Valor(r.VL_PDG);
        l += Valor(r.VL_OUT);
        l += Valor(r.VL_FRT);
        l += CampoTexto(r.PLACA);
        l += CampoTexto(r.UF_PLACA);
        Linha(std::move(l));
    }
    RegistroD170Count += d100.RegistroD170.Count();

    for (const TRegistroD180 &r : d100.RegistroD180) {
        QString l = CampoTexto(QStringLiteral("D180"));
        l += CampoTexto(r.NUM_SEQ);
        l += CampoInteiro(r.IND_EMIT);
        l += CampoTexto(r.CNPJ_CPF_EMIT);
        l += CampoTexto(r.UF_EMIT);
        l += CampoTexto(r.IE_EMIT);
        l += CampoTexto(r.COD_MUN_ORIG);
        l += CampoTexto(r.CNPJ_CPF_TOM);
        l += CampoTexto(r.UF_TOM);
        l += CampoTexto(r.IE_TOM);
        l += CampoTexto(r.COD_MUN_DEST);
        l += CampoTexto(r.COD_MOD);
        l += CampoTexto(r.SER);
        l += CampoTexto(r.SUB);
        l += CampoTexto(r.NUM_DOC);
        l += CampoData(r.DT_DOC);
        l += Valor(r.VL_DOC);
        Linha(std::move(l));
    }
    RegistroD180Count += d100.RegistroD180.Count();

    // The rate uses the same format as the amounts here. In D197 below it goes through
    // CampoDecimal with its own size argument, so the two lines are not interchangeable.
    for (const TRegistroD190 &r : d100.RegistroD190)
        Linha(CampoTexto(QStringLiteral("D190")) + CampoTexto(r.CST_ICMS) + CampoTexto(r.CFOP) + Valor(r.ALIQ_ICMS) +
              Valor(r.VL_OPR) + Valor(r.VL_BC_ICMS) + Valor(r.VL_ICMS) + Valor(r.VL_RED_BC) + CampoTexto(r.COD_OBS));
    RegistroD190Count += d100.RegistroD190.Count();

    for (const TRegistroD195 &r : d100.RegistroD195) {
        Linha(CampoTexto(QStringLiteral("D195")) + CampoTexto(r.COD_OBS) + CampoTexto(r.TXT_COMPL));
        // Adjustments follow the D195 observation they refer to, so they are written before the
        // next D195.
        for (const TRegistroD197 &c : r.RegistroD197)
            Linha(CampoTexto(QStringLiteral("D197")) + CampoTexto(c.COD_AJ) + CampoTexto(c.DESCR_COMPL_AJ) +
                  CampoTexto(c.COD_ITEM) + Valor(c.VL_BC_ICMS) + CampoDecimal(c.ALIQ_ICMS, 6) + Valor(c.VL_ICMS) +
                  Valor(c.VL_OUTROS));
        RegistroD197Count += r.RegistroD197.Count();
    }
    RegistroD195Count += d100.RegistroD195.Count();
}

// --- passenger tickets, fiscal printers, passenger bills --------------------------------------

void TBloco_D::WriteRegistroD300() {
    const TRegistroD300List &lista = m_registroD001->RegistroD300;
    for (const TRegistroD300 &r : lista) {
        QString l = CampoTexto(QStringLiteral("D300"));
        // The order of this list is the order of the fields on the line. Pointers are used so that
        // the texts are not copied into the list.
        for (const QString *texto : {&r.COD_MOD, &r.SER, &r.SUB, &r.NUM_DOC_INI, &r.NUM_DOC_FIN, &r.CST_ICMS, &r.CFOP})
            l += CampoTexto(*texto);
        l += Valor(r.ALIQ_ICMS);
        l += CampoData(r.DT_DOC);
        for (Currency valor : {r.VL_OPR, r.VL_DESC, r.VL_SERV, r.VL_SEG, r.VL_OUT_DESP, r.VL_BC_ICMS, r.VL_ICMS,
                               r.VL_RED_BC})
            l += Valor(valor);
        l += CampoTexto(r.COD_OBS);
        l += CampoTexto(r.COD_CTA);
        Linha(std::move(l));
        // For each D300 the cancelled numbers (D301) come first, then the totals per municipality
        // (D310).
        for (const TRegistroD301 &c : r.RegistroD301)
            Linha(CampoTexto(QStringLiteral("D301")) + CampoTexto(c.NUM_DOC_CANC));
        RegistroD301Count += r.RegistroD301.Count();
        for (const TRegistroD310 &c : r.RegistroD310)
            Linha(CampoTexto(QStringLiteral("D310")) + CampoTexto(c.COD_MUN_ORIG) + Valor(c.VL_SERV) +
                  Valor(c.VL_BC_ICMS) + Valor(c.VL_ICMS));
        RegistroD310Count += r.RegistroD310.Count();
    }
    RegistroD300Count += lista.Count();
}

void TBloco_D::WriteRegistroD350() {
    // Four levels are nested here: D350 holds D355, which holds D360, D365 and D390, and D365
    // holds D370. Each counter is raised at the level of the list it counts, because a single
    // total at the end would miss the lists of the other parents.
    const TRegistroD350List &lista = m_registroD001->RegistroD350;
    // The final coupon number grew to nine digits in October 2013, as in C405.
    const int digitosCOO = DT_INI < Dias(2013, 10, 1) ? 6 : 9;
    // The width chosen above holds for the whole call, as it depends on the period's start and not
    // on the date of each D355.
    for (const TRegistroD350 &r : lista) {
        Linha(CampoTexto(QStringLiteral("D350")) + CampoTexto(r.COD_MOD) + CampoTexto(r.ECF_MOD) +
              CampoTexto(r.ECF_FAB) + CampoTexto(r.ECF_CX));
        for (const TRegistroD355 &z : r.RegistroD355) {
            Linha(CampoTexto(QStringLiteral("D355")) + CampoData(z.DT_DOC) + CampoInteiro(z.CRO, 3) +
                  CampoInteiro(z.CRZ, 6) + CampoInteiro(z.NUM_COO_FIN, digitosCOO) + Valor(z.GT_FIN) + Valor(z.VL_BRT));
            for (const TRegistroD360 &c : z.RegistroD360)
                Linha(CampoTexto(QStringLiteral("D360")) + Valor(c.VL_PIS) + Valor(c.VL_COFINS));
            RegistroD360Count += z.RegistroD360.Count();
            for (const TRegistroD365 &t : z.RegistroD365) {
                Linha(CampoTexto(QStringLiteral("D365")) + CampoTexto(t.COD_TOT_PAR) + Valor(t.VLR_ACUM_TOT) +
                      CampoTexto(t.NR_TOT) + CampoTexto(t.DESCR_NR_TOT));
                // D370 belongs to the totalizer just written, so its lines must come before the
                // next D365 and before the D390 lines.
                for (const TRegistroD370 &c : t.RegistroD370)
                    Linha(CampoTexto(QStringLiteral("D370")) + CampoTexto(c.COD_MUN_ORIG) + Valor(c.VL_SERV) +
                          CampoInteiro(c.QTD_BILH) + Valor(c.VL_BC_ICMS) + Valor(c.VL_ICMS));
                RegistroD370Count += t.RegistroD370.Count();
            }
            RegistroD365Count += z.RegistroD365.Count();
            for (const TRegistroD390 &c : z.RegistroD390) {
                QString l = CampoTexto(QStringLiteral("D390")) + CampoTexto(c.CST_ICMS) + CampoTexto(c.CFOP);
                for (Currency valor : {c.ALIQ_ICMS, c.VL_OPR, c.VL_BC_ISSQN, c.ALIQ_ISSQN, c.VL_ISSQN, c.VL_BC_ICMS,
                                       c.VL_ICMS})
                    l += Valor(valor);
                l += CampoTexto(c.COD_OBS);
                Linha(std::move(l));
            }
            RegistroD390Count += z.RegistroD390.Count();
        }
        RegistroD355Count += r.RegistroD355.Count();
    }
    RegistroD350Count += lista.Count();
}

void TBloco_D::WriteRegistroD400() {
    const TRegistroD400List &lista = m_registroD001->RegistroD400;
    for (const TRegistroD400 &r : lista) {
        QString l = CampoTexto(QStringLiteral("D400"));
        l += CampoTexto(r.COD_PART);
        l += CampoTexto(r.COD_MOD);
        l += CampoTexto(TextoDoisDigitos(r.COD_SIT));
        l += CampoTexto(r.SER);
        l += CampoTexto(r.SUB);
        l += CampoTexto(r.NUM_DOC);
        l += CampoData(r.DT_DOC);
        // Unlike D100 and D500, the amounts are written whatever the situation.
        for (Currency valor : {r.VL_DOC, r.VL_DESC, r.VL_SERV, r.VL_BC_ICMS, r.VL_ICMS, r.VL_PIS, r.VL_COFINS})
            l += Valor(valor);
        l += CampoTexto(r.COD_CTA);
        Linha(std::move(l));
        // Each D410 is followed at once by its D411 lines; the D420 lines of the same D400 come
        // after the last D410.
        for (const TRegistroD410 &c : r.RegistroD410) {
            QString lc = CampoTexto(QStringLiteral("D410"));
            for (const QString *texto : {&c.COD_MOD, &c.SER, &c.SUB, &c.NUM_DOC_INI, &c.NUM_DOC_FIN})
                lc += CampoTexto(*texto);
            lc += CampoData(c.DT_DOC);
            lc += CampoTexto(c.CST_ICMS);
            lc += CampoTexto(c.CFOP);
            for (Currency valor : {c.ALIQ_ICMS, c.VL_OPR, c.VL_DESC, c.VL_SERV, c.VL_BC_ICMS, c.VL_ICMS})
                lc += Valor(valor);
            Linha(std::move(lc));
            for (const TRegistroD411 &n : c.RegistroD411)
                Linha(CampoTexto(QStringLiteral("D411")) + CampoTexto(n.NUM_DOC_CANC));
            RegistroD411Count += c.RegistroD411.Count();
        }
        RegistroD410Count += r.RegistroD410.Count();
        for (const TRegistroD420 &c : r.RegistroD420)
            Linha(CampoTexto(QStringLiteral("D420")) + CampoTexto(c.COD_MUN_ORIG) + Valor(c.VL_SERV) +
                  Valor(c.VL_BC_ICMS) + Valor(c.VL_ICMS));
        RegistroD420Count += r.RegistroD420.Count();
    }
    RegistroD400Count += lista.Count();
}

// --- communication bills ---------------------------------------------------------------------

QString TBloco_D::LinhaD500(const TRegistroD500 &r) const {
    const bool v = SituacaoSemValores(r.COD_SIT);
    QString l = CampoTexto(QStringLiteral("D500"));
    l += CampoInteiro(r.IND_OPER);
    l += CampoInteiro(r.IND_EMIT);
    l += CampoTexto(r.COD_PART);
    l += CampoTexto(r.COD_MOD);
    l += CampoTexto(TextoDoisDigitos(r.COD_SIT));
    l += CampoTexto(r.SER);
    l += CampoTexto(r.SUB);
    l += CampoTexto(r.NUM_DOC);
    l += CampoData(r.DT_DOC);
    l += CampoData(r.DT_A_P);
    // Here v blanks zero amounts as in LinhaD100. The order of the list is the order of the
    // fields.
    for (Currency valor : {r.VL_DOC, r.VL_DESC, r.VL_SERV, r.VL_SERV_NT, r.VL_TERC, r.VL_DA, r.VL_BC_ICMS, r.VL_ICMS})
        l += Valor(valor, v);
    l += CampoTexto(r.COD_INF);
    // PIS and COFINS leave a zero blank whatever the situation of the document, so they take true
    // instead of v.
    l += Valor(r.VL_PIS, true);
    l += Valor(r.VL_COFINS, true);
    l += CampoTexto(r.COD_CTA);
    // An ordinal outside 1 to 6 arrives here as 0, and the last argument asks for the same
    // treatment of zero as nulo does in Valor.
    l += CampoInteiro(ValorTP_ASSINANTE(r.TP_ASSINANTE), 0, u'0', true);
    return l;
}

QString TBloco_D::LinhaD510(const TRegistroD510 &r) const {
    QString l = CampoTexto(QStringLiteral("D510"));
    l += CampoTexto(r.NUM_ITEM);
    l += CampoTexto(r.COD_ITEM);
    l += CampoTexto(r.COD_CLASS);
    l += CampoDecimalFixo(r.QTD, 3);  // the layout's decimals, whatever the money mask
    l += CampoTexto(r.UNID);
    l += Valor(r.VL_ITEM);
    l += Valor(r.VL_DESC);
    l += CampoTexto(r.CST_ICMS, 3);
    l += CampoTexto(r.CFOP, 4);
    for (Currency valor : {r.VL_BC_ICMS, r.ALIQ_ICMS, r.VL_ICMS, r.VL_BC_ICMS_UF, r.VL_ICMS_UF}) l += Valor(valor);
    // The mapping matters for the last value: ordinal 6 is written as 9, not as 6.
    l += CampoInteiro(ValorIND_REC(r.IND_REC));
    l += CampoTexto(r.COD_PART);
    l += Valor(r.VL_PIS);
    l += Valor(r.VL_COFINS);
    l += CampoTexto(r.COD_CTA);
    return l;
}

// Writes the documents still held, after any portions. D500 has no event of its own, so
// PodeEscreverPorcao has none to check for this family.
void TBloco_D::WriteRegistroD500() {
    AnexarPorcao(".d500", m_porcaoD500);
    const TRegistroD500List &lista = m_registroD001->RegistroD500;
    for (const TRegistroD500 &r : lista) {
        Linha(LinhaD500(r));

        // Called around the items of each single D500, and also when it has no D510.
        LinhaDeEvento(OnBeforeWriteRegistroD510);
        for (const TRegistroD510 &c : r.RegistroD510) LinhaComEvento(LinhaD510(c), OnWriteRegistroD510);
        RegistroD510Count += r.RegistroD510.Count();
        LinhaDeEvento(OnAfterWriteRegistroD510);

        // IND_SERV keeps 0 to 4, and ordinal 5 or more is written as 9.
        for (const TRegistroD530 &c : r.RegistroD530)
            Linha(CampoTexto(QStringLiteral("D530")) + CampoInteiro(AteOuNove(c.IND_SERV, 4)) +
                  CampoData(c.DT_INI_SERV) + CampoData(c.DT_FIN_SERV) + CampoTexto(c.PER_FISCAL) +
                  CampoTexto(c.COD_AREA) + CampoTexto(c.TERMINAL));
        RegistroD530Count += r.RegistroD530.Count();

        for (const TRegistroD590 &c : r.RegistroD590) {
            QString l = CampoTexto(QStringLiteral("D590")) + CampoTexto(c.CST_ICMS, 3) + CampoTexto(c.CFOP, 4) +
                        CampoDecimal(c.ALIQ_ICMS, 6);
            for (Currency valor : {c.VL_OPR, c.VL_BC_ICMS, c.VL_ICMS, c.VL_BC_ICMS_UF, c.VL_ICMS_UF, c.VL_RED_BC})
                l += Valor(valor);
            l += CampoTexto(c.COD_OBS);
            Linha(std::move(l));
        }
        RegistroD590Count += r.RegistroD590.Count();
    }
    RegistroD500Count += lista.Count();
}

// --- consolidations --------------------------------------------------------------------------

void TBloco_D::WriteRegistroD600() {
    const TRegistroD600List &lista = m_registroD001->RegistroD600;
    // Must come before the profile check: a profile A block without D600 records is valid and must
    // not raise the exception.
    if (lista.isEmpty()) return;
    // With no block 0 attached the profile counts as A, so D600 records then lead to the exception
    // below. It is thrown before any D600 line or count is added.
    const TZvIndPerfil perfil = Bloco_0 ? Bloco_0->ObterRegistro0000()->IND_PERFIL : ipPerfilA;
    if (perfil == ipPerfilA)
        throw EZvSPEDFiscalException(QStringLiteral(
            "O RegistroD600, não deve ser gerado em movimentações de entrada nem saída, no PerfilA"));
    for (const TRegistroD600 &r : lista) {
        QString l = CampoTexto(QStringLiteral("D600")) + CampoTexto(r.COD_MOD, 2) + CampoTexto(r.COD_MUN, 7) +
                    CampoTexto(r.SER.left(4)) + CampoTexto(r.SUB, 3) + CampoTexto(r.COD_CONS, 2) +
                    CampoDecimalFixo(r.QTD_CONS, 0) + CampoData(r.DT_DOC);
        for (Currency valor : {r.VL_DOC, r.VL_DESC, r.VL_SERV, r.VL_SERV_NT, r.VL_TERC, r.VL_DA, r.VL_BC_ICMS,
                               r.VL_ICMS, r.VL_PIS, r.VL_COFINS})
            l += Valor(valor);
        Linha(std::move(l));
        for (const TRegistroD610 &c : r.RegistroD610) {
            QString li = CampoTexto(QStringLiteral("D610")) + CampoTexto(c.COD_CLASS, 4) + CampoTexto(c.COD_ITEM) +
                         CampoDecimalFixo(c.QTD, 3) + CampoTexto(c.UNID) + Valor(c.VL_ITEM) + Valor(c.VL_DESC) +
                         CampoTexto(c.CST_ICMS, 3) + CampoTexto(c.CFOP, 4) + CampoDecimal(c.ALIQ_ICMS, 6);
            for (Currency valor : {c.VL_BC_ICMS, c.VL_ICMS, c.VL_BC_ICMS_UF, c.VL_ICMS_UF, c.VL_RED_BC, c.VL_PIS,
                                   c.VL_COFINS})
                li += Valor(valor);
            // The account code is the last field, after the amounts, so it is added once the loop
            // has finished.
            Linha(li + CampoTexto(c.COD_CTA));
        }
        RegistroD610Count += r.RegistroD610.Count();
        for (const TRegistroD690 &c : r.RegistroD690) {
            QString la = CampoTexto(QStringLiteral("D690")) + CampoTexto(c.CST_ICMS, 3) + CampoTexto(c.CFOP, 4) +
                         CampoDecimal(c.ALIQ_ICMS, 6);
            for (Currency valor : {c.VL_OPR, c.VL_BC_ICMS, c.VL_ICMS, c.VL_BC_ICMS_UF, c.VL_ICMS_UF, c.VL_RED_BC})
                la += Valor(valor);
            Linha(la + CampoTexto(c.COD_OBS));
        }
        RegistroD690Count += r.RegistroD690.Count();
    }
    RegistroD600Count += lista.Count();
}

void TBloco_D::WriteRegistroD695() {
    const TRegistroD695List &lista = m_registroD001->RegistroD695;
    for (const TRegistroD695 &r : lista) {
        Linha(CampoTexto(QStringLiteral("D695")) + CampoTexto(r.COD_MOD) + CampoTexto(r.SER) +
              CampoInteiro(r.NRO_ORD_INI, 9) + CampoInteiro(r.NRO_ORD_FIN, 9) + CampoData(r.DT_DOC_INI) +
              CampoData(r.DT_DOC_FIN) + CampoTexto(r.NOM_MEST) + CampoTexto(r.CHV_COD_DIG));
        for (const TRegistroD696 &c : r.RegistroD696) {
            QString l = CampoTexto(QStringLiteral("D696")) + CampoTexto(c.CST_ICMS, 3) + CampoTexto(c.CFOP, 4) +
                        CampoDecimal(c.ALIQ_ICMS, 6);
            for (Currency valor : {c.VL_OPR, c.VL_BC_ICMS, c.VL_ICMS, c.VL_BC_ICMS_UF, c.VL_ICMS_UF, c.VL_RED_BC})
                l += Valor(valor);
            l += CampoTexto(c.COD_OBS);
            Linha(std::move(l));
            // The D697 lines split the D696 just written by state (UF), so they are written before
            // the next D696.
            for (const TRegistroD697 &u : c.RegistroD697)
                Linha(CampoTexto(QStringLiteral("D697")) + CampoTexto(u.UF, 2) + Valor(u.VL_BC_ICMS) +
                      Valor(u.VL_ICMS));
            RegistroD697Count += c.RegistroD697.Count();
        }
        RegistroD696Count += r.RegistroD696.Count();
    }
    RegistroD695Count += lista.Count();
}

// --- NFCom -----------------------------------------------------------------------------------

QString TBloco_D::LinhaD700(const TRegistroD700 &r) const {
    QString l = CampoTexto(QStringLiteral("D700"));
    l += CampoTexto(TextoOrdinal(r.IND_OPER));
    l += CampoTexto(TextoOrdinalMaisUm(r.IND_EMIT));
    l += CampoTexto(r.COD_PART);
    l += CampoTexto(r.COD_MOD, 2);
    l += CampoTexto(TextoDoisDigitos(r.COD_SIT));
    l += CampoTexto(r.SER);
    l += CampoTexto(r.NUM_DOC, 9);
    l += CampoData(r.DT_DOC);
    l += CampoData(r.DT_E_S);
    for (Currency valor : {r.VL_DOC, r.VL_DESC, r.VL_SERV, r.VL_SERV_NT, r.VL_TERC, r.VL_DA, r.VL_BC_ICMS, r.VL_ICMS})
        l += Valor(valor);
    l += CampoTexto(r.COD_INF);
    // A zero in these two is left blank, while the amounts in the list above are written even when
    // zero.
    l += Valor(r.VL_PIS, true);
    l += Valor(r.VL_COFINS, true);
    l += CampoTexto(r.CHV_DOCe);
    l += CampoTexto(TextoFinEmissaoFatura(r.FIN_DOCe));
    l += CampoTexto(TextoOrdinal(r.TIP_FAT));
    for (const QString *texto : {&r.COD_MOD_DOC_REF, &r.CHV_DOCe_REF, &r.HASH_DOC_REF, &r.SER_DOC_REF, &r.NUM_DOC_REF,
                                 &r.MES_DOC_REF, &r.COD_MUN_DEST})
        l += CampoTexto(*texto);
    // The deduction is the last field and exists from layout 019 on. In 017 and 018 the line ends
    // with COD_MUN_DEST.
    if (VersaoLeiaute() >= vl019) l += Valor(r.DED);
    return l;
}

// D730 and D760 share these fields in this order and differ only in the record name, so a change
// here alters both lines.
QString TBloco_D::LinhaAnaliticaNFCom(const QString &registro, const QString &cst, const QString &cfop, Currency aliq,
                                      Currency opr, Currency bc, Currency icms, Currency redBc,
                                      const QString &obs) const {
    return CampoTexto(registro) + CampoTexto(cst, 3) + CampoTexto(cfop, 4) + CampoDecimal(aliq, 6) + Valor(opr) +
           Valor(bc) + Valor(icms) + Valor(redBc) + CampoTexto(obs);
}

// Writes the NFCom documents with their children and then empties the list, so a second call adds
// neither lines nor counts for the same documents.
void TBloco_D::WriteRegistroD700() {
    TRegistroD700List &lista = m_registroD001->RegistroD700;
    for (const TRegistroD700 &r : lista) {
        // The situation is compared as the two-digit text that goes to the line: COD_SIT 8 becomes
        // "08" and passes, 2 becomes "02" and does not.
        const QString situacao = TextoDoisDigitos(r.COD_SIT);
        // Both checks come before Linha, so each document is examined before its own line is
        // added; the documents ahead of it in the list have been added by then.
        VerificarFmt(r.COD_MOD == u"62",
                     QStringLiteral("Registro D700: O código do modelo \"%s\" não está na lista de valores válidos "
                                    "\"%s\"!"),
                     r.COD_MOD, QStringLiteral("[62]"));
        VerificarFmt(situacao == u"00" || situacao == u"08",
                     QStringLiteral("Registro D700: O código da situação do documento fiscal \"%s\" não está na lista "
                                    "de valores válidos \"%s\"!"),
                     situacao, QStringLiteral("[00, 08]"));
        Linha(LinhaD700(r));
        for (const TRegistroD730 &c : r.RegistroD730) {
            Linha(LinhaAnaliticaNFCom(QStringLiteral("D730"), c.CST_ICMS, c.CFOP, c.ALIQ_ICMS, c.VL_OPR, c.VL_BC_ICMS,
                                      c.VL_ICMS, c.VL_RED_BC, c.COD_OBS));
            for (const TRegistroD731 &f : c.RegistroD731)
                Linha(CampoTexto(QStringLiteral("D731")) + Valor(f.VL_FCP_OP));
            RegistroD731Count += c.RegistroD731.Count();
        }
        RegistroD730Count += r.RegistroD730.Count();
        for (const TRegistroD735 &c : r.RegistroD735) {
            Linha(CampoTexto(QStringLiteral("D735")) + CampoTexto(c.COD_OBS) + CampoTexto(c.TXT_COMPL));
            for (const TRegistroD737 &a : c.RegistroD737)
                Linha(CampoTexto(QStringLiteral("D737")) + CampoTexto(a.COD_AJ) + CampoTexto(a.DESCR_COMPL_AJ) +
                      CampoTexto(a.COD_ITEM) + Valor(a.VL_BC_ICMS) + CampoDecimal(a.ALIQ_ICMS, 6) + Valor(a.VL_ICMS) +
                      Valor(a.VL_OUTROS));
            RegistroD737Count += c.RegistroD737.Count();
        }
        RegistroD735Count += r.RegistroD735.Count();
    }
    // The size must be read before Clear, which would leave nothing to count.
    RegistroD700Count += lista.Count();
    lista.Clear();
}

// Writes the consolidated NFCom records and empties their list in the same way as
// WriteRegistroD700.
void TBloco_D::WriteRegistroD750() {
    TRegistroD750List &lista = m_registroD001->RegistroD750;
    // Read once because the version is the same for the whole list. It must use the same limit as
    // LinhaD700, so that both records gain the deduction field with the same layout.
    const bool deducoes = VersaoLeiaute() >= vl019;
    for (const TRegistroD750 &r : lista) {
        QString l = CampoTexto(QStringLiteral("D750"));
        l += CampoTexto(r.COD_MOD, 2);
        l += CampoTexto(r.SER);
        l += CampoData(r.DT_DOC);
        l += CampoDecimalFixo(r.QTD_CONS, 0);  // a count
        l += CampoTexto(TextoOrdinal(r.IND_PREPAGO));
        // The order differs from D700: the discount comes after VL_TERC here, not right after
        // VL_DOC, so the list cannot be copied from there.
        for (Currency valor : {r.VL_DOC, r.VL_SERV, r.VL_SERV_NT, r.VL_TERC, r.VL_DESC, r.VL_DA, r.VL_BC_ICMS,
                               r.VL_ICMS})
            l += Valor(valor);
        l += Valor(r.VL_PIS, true);
        l += Valor(r.VL_COFINS, true);
        if (deducoes) l += Valor(r.DED);
        Linha(std::move(l));
        for (const TRegistroD760 &c : r.RegistroD760) {
            Linha(LinhaAnaliticaNFCom(QStringLiteral("D760"), c.CST_ICMS, c.CFOP, c.ALIQ_ICMS, c.VL_OPR, c.VL_BC_ICMS,
                                      c.VL_ICMS, c.VL_RED_BC, c.COD_OBS));
            // The D761 lines carry the FCP amount of the D760 just written and so come before the
            // next D760.
            for (const TRegistroD761 &f : c.RegistroD761)
                Linha(CampoTexto(QStringLiteral("D761")) + Valor(f.VL_FCP_OP));
            RegistroD761Count += c.RegistroD761.Count();
        }
        RegistroD760Count += r.RegistroD760.Count();
    }
    RegistroD750Count += lista.Count();
    lista.Clear();
}

}  // namespace zv::sped
