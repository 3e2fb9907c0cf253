// Block D: the lines of each family, their order and counts, the period and version rules,
// the D600 profile check and the NFCom checks.
#include "apoio.h"

#include <QtCore/QRegularExpression>

using namespace zv::sped;
using namespace zv::sped::teste;

namespace {

// Short form for the amounts below; a value such as 1500.5 reaches the file as "1500,50".
zv::Currency R(double valor) { return zv::Currency::fromDouble(valor); }

// A file of one month with block D open for data.
struct GeradorD : Gerador {
    // Bound to the block inside sped, which belongs to the base class and therefore exists before
    // this member is set.
    TBloco_D &d;
    // The last day comes from going one month ahead and one day back, so June 2012 ends on the
    // 30th with no table of month lengths. The version stays at vl012 unless a test asks for
    // another, even when the year changes.
    GeradorD(int ano, int mes, TZvVersaoLeiaute versao = vl012)
        : Gerador(Dia(ano, mes, 1), zv::DiasDeData(QDate(ano, mes, 1).addMonths(1).addDays(-1))), d(*sped.Bloco_D()) {
        sped.Bloco_0()->ObterRegistro0000()->COD_VER = versao;
        // Without this the block would be written with no records. A test that wants the closed
        // block sets IND_MOV again afterwards.
        d.ObterRegistroD001()->IND_MOV = imComDados;
    }
};

// The lines of block D, from D001 to D990.
QStringList LinhasDoBloco(const QStringList &linhas) {
    // The 9900 entries that mention block D start with "|9900" and are not taken. Lines added by
    // event handlers under another name are not taken either.
    QStringList r;
    for (const QString &l : linhas)
        if (l.startsWith(QLatin1String("|D"))) r << l;
    return r;
}

// The 9900 entries of one block, as "REG=n".
QStringList Entradas(const QStringList &linhas, QChar bloco) {
    // Campos leaves out the register name, so "|9900|D100|2|" has the fields "D100" and "2" and
    // becomes "D100=2".
    QStringList r;
    for (const QString &l : linhas.filter(QStringLiteral("|9900|") + bloco)) r << Campos(l).join(u'=');
    return r;
}

// Anchored at the start, so a message that merely mentions D700 further on is not counted.
QStringList ErrosDoD700(const QStringList &erros) {
    return erros.filter(QRegularExpression(QStringLiteral("^Registro D700")));
}

// Takes the four characters after the first bar, "|D100|0|" giving "D100", so that the order can
// be compared without the content.
QStringList Registros(const QStringList &linhas) {
    QStringList r;
    for (const QString &l : linhas) r << l.mid(1, 4);
    return r;
}

}  // namespace

// IND_MOV decides, not the lists. The first file has a D100 created but is marked as having no
// data, so the record stays out. The second is marked as having data with nothing in it, and D001
// still says "0". Both end with a total of 2.
TEST(BlocoD, VazioOuSemMovimento) {
    GeradorD semMovimento(2018, 1);
    semMovimento.d.ObterRegistroD001()->IND_MOV = imSemDados;
    semMovimento.d.CriarRegistroD100();
    QStringList linhas = semMovimento.Gravar();
    EXPECT_EQ(LinhasDoBloco(linhas), QStringList({QStringLiteral("|D001|1|"), QStringLiteral("|D990|2|")}));
    EXPECT_EQ(Entradas(linhas, u'D'), QStringList({QStringLiteral("D001=1"), QStringLiteral("D990=1")}));

    GeradorD vazio(2018, 1);
    linhas = vazio.Gravar();
    EXPECT_EQ(LinhasDoBloco(linhas), QStringList({QStringLiteral("|D001|0|"), QStringLiteral("|D990|2|")}));
    EXPECT_EQ(Entradas(linhas, u'D'), QStringList({QStringLiteral("D001=1"), QStringLiteral("D990=1")}));
}

// Both families are filled with complete values so that each field is seen in its place, the dates
// as ddmmyyyy and the amounts with a comma.
TEST(BlocoD, ConhecimentosEContasDeComunicacao) {
    GeradorD g(2018, 3);
    TRegistroD100 *cte = g.d.CriarRegistroD100();
    cte->IND_OPER = 0;
    cte->IND_EMIT = 1;
    cte->COD_PART = QStringLiteral("F1");
    cte->COD_MOD = QStringLiteral("57");
    cte->SER = QStringLiteral("1");
    cte->NUM_DOC = QStringLiteral("123");
    cte->CHV_CTE = QStringLiteral("35180311222333000181570010000001231000001234");
    cte->DT_DOC = Dia(2018, 3, 5);
    cte->DT_A_P = Dia(2018, 3, 6);
    cte->TP_CT_e = QStringLiteral("0");
    cte->VL_DOC = R(1500.5);
    cte->IND_FRT = 1;
    cte->VL_SERV = R(1500.5);
    cte->VL_BC_ICMS = R(1500.5);
    cte->VL_ICMS = R(180.06);
    cte->COD_MUN_ORIG = QStringLiteral("3550308");
    cte->COD_MUN_DEST = QStringLiteral("3304557");
    // Goes to the last D100 created, so it must come after the document it sums up. The D590 below
    // depends on its D500 in the same way.
    TRegistroD190 *analitico = g.d.CriarRegistroD190();
    analitico->CST_ICMS = QStringLiteral("000");
    // The dot is dropped: the line has "1352".
    analitico->CFOP = QStringLiteral("1.352");
    analitico->ALIQ_ICMS = R(12);
    analitico->VL_OPR = R(1500.5);
    analitico->VL_BC_ICMS = R(1500.5);
    analitico->VL_ICMS = R(180.06);

    TRegistroD500 *conta = g.d.CriarRegistroD500();
    conta->IND_OPER = 0;
    conta->IND_EMIT = 1;
    conta->COD_PART = QStringLiteral("T1");
    conta->COD_MOD = QStringLiteral("22");
    conta->SER = QStringLiteral("U");
    conta->NUM_DOC = QStringLiteral("9876");
    conta->DT_DOC = Dia(2018, 3, 10);
    conta->DT_A_P = Dia(2018, 3, 12);
    conta->VL_DOC = R(210.9);
    conta->VL_SERV = R(210.9);
    conta->VL_BC_ICMS = R(210.9);
    conta->VL_ICMS = R(52.73);
    conta->TP_ASSINANTE = 3;
    TRegistroD590 *resumo = g.d.CriarRegistroD590();
    // Widened to "000" in the D590 line.
    resumo->CST_ICMS = QStringLiteral("0");
    resumo->CFOP = QStringLiteral("1303");
    resumo->ALIQ_ICMS = R(25);
    resumo->VL_OPR = R(210.9);
    resumo->VL_BC_ICMS = R(210.9);
    resumo->VL_ICMS = R(52.73);

    const QStringList linhas = g.Gravar();
    EXPECT_EQ(LinhasDoBloco(linhas),
              QStringList({
                  QStringLiteral("|D001|0|"),
                  QStringLiteral("|D100|0|1|F1|57|00|1||123|35180311222333000181570010000001231000001234|05032018|"
                                 "06032018|0||1500,50|0,00|1|1500,50|1500,50|180,06|0,00|||3550308|3304557|"),
                  QStringLiteral("|D190|000|1352|12,00|1500,50|1500,50|180,06|0,00||"),
                  QStringLiteral("|D500|0|1|T1|22|00|U||9876|10032018|12032018|210,90|0,00|210,90|0,00|0,00|0,00|"
                                 "210,90|52,73|||||3|"),
                  QStringLiteral("|D590|000|1303|25,00|210,90|210,90|52,73|0,00|0,00|0,00||"),
                  QStringLiteral("|D990|6|"),
              }));
    // One entry for each register written, in file order, which adds up to the 6 in D990.
    EXPECT_EQ(Entradas(linhas, u'D'),
              QStringList({QStringLiteral("D001=1"), QStringLiteral("D100=1"), QStringLiteral("D190=1"),
                           QStringLiteral("D500=1"), QStringLiteral("D590=1"), QStringLiteral("D990=1")}));
    // 9999 holds the number of lines of the whole file and counts itself, so it must equal the
    // size of the list.
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

// No row sets a layout version, so the differences between years come from the period alone.
TEST(BlocoD, FormasDoD100PorPeriodoESituacao) {
    const struct {
        const char *caso;
        int ano, mes;
        // indFrt is the value put into the record and not the text written. The same 0 gives "1"
        // in June 2012 and "0" from July 2012; 6 gives a blank in June 2012 and 5 gives "9" in
        // 2018.
        quint8 codSit, indFrt;
        // Separates a zero amount from a real one in a cancelled document: with COD_SIT 2 a zero
        // is left blank, but 150 is still written as "150,00".
        double vlDoc;
        const char *esperado;
    } casos[] = {
        {"2017: sem municípios", 2017, 12, 0, 0, 0, "|D100|0|0|||00||||CHAVE|||||0,00|0,00|0|0,00|0,00|0,00|0,00|||"},
        {"2018: com municípios", 2018, 1, 0, 0, 0,
         "|D100|0|0|||00||||CHAVE|||||0,00|0,00|0|0,00|0,00|0,00|0,00|||O|D|"},
        {"cancelado: zeros em branco", 2018, 1, 2, 0, 0, "|D100|0|0|||02||||CHAVE|||||||0|||||||O|D|"},
        {"cancelado com valor", 2018, 1, 2, 0, 150, "|D100|0|0|||02||||CHAVE|||||150,00||0|||||||O|D|"},
        {"uso denegado: sem chave", 2018, 1, 5, 0, 0, "|D100|0|0|||05|||||||||||0|||||||O|D|"},
        {"inutilizado: com chave", 2018, 1, 4, 0, 0, "|D100|0|0|||04||||CHAVE|||||||0|||||||O|D|"},
        {"frete antes de julho de 2012", 2012, 6, 0, 0, 0,
         "|D100|0|0|||00||||CHAVE|||||0,00|0,00|1|0,00|0,00|0,00|0,00|||"},
        {"frete desde julho de 2012", 2012, 7, 0, 0, 0,
         "|D100|0|0|||00||||CHAVE|||||0,00|0,00|0|0,00|0,00|0,00|0,00|||"},
        {"frete sem código", 2012, 6, 0, 6, 0, "|D100|0|0|||00||||CHAVE|||||0,00|0,00||0,00|0,00|0,00|0,00|||"},
        {"frete 5 é 9", 2018, 1, 0, 5, 0, "|D100|0|0|||00||||CHAVE|||||0,00|0,00|9|0,00|0,00|0,00|0,00|||O|D|"},
    };
    for (const auto &c : casos) {
        GeradorD g(c.ano, c.mes);
        TRegistroD100 *r = g.d.CriarRegistroD100();
        r->COD_SIT = c.codSit;
        r->IND_FRT = c.indFrt;
        r->VL_DOC = R(c.vlDoc);
        // Filled in every row, so where the key is missing, with COD_SIT 5, the writer left it
        // out. COD_SIT 4 also blanks the amounts but keeps the key.
        r->CHV_CTE = QStringLiteral("CHAVE");
        // Filled in every row too; they must reach the line from 2018 on and be left out in the
        // 2012 and 2017 rows.
        r->COD_MUN_ORIG = QStringLiteral("O");
        r->COD_MUN_DEST = QStringLiteral("D");
        // Joining the lines makes the comparison fail both when there is no D100 and when there is
        // more than one.
        EXPECT_EQ(Filtrar(g.Gravar(), QStringLiteral("D100")).join(u' '), QString::fromUtf8(c.esperado)) << c.caso;
    }
}

// The tree is written depth first: a child such as D120 comes right after its own D110, and the
// second D100 starts once the first document has been closed with its D197.
TEST(BlocoD, ArvoreDoConhecimentoNaOrdemDoLeiaute) {
    GeradorD g(2018, 1);
    TRegistroD100 *r = g.d.CriarRegistroD100();
    r->RegistroD101.CriarItem()->VL_FCP_UF_DEST = R(1);
    TRegistroD110 *item = r->RegistroD110.CriarItem();
    item->NUM_ITEM = 7;
    item->RegistroD120.CriarItem()->UF_ID = QStringLiteral("SP");
    // NUM_ITEM has three digits. 7 is filled up to "007", while 1234 is cut to its first three
    // digits, "123".
    r->RegistroD110.CriarItem()->NUM_ITEM = 1234;
    // A code outside the table is written as "9". This happens to the 3 here, to the 7 of the D150
    // and to the 6 of the D161, while the 1 of the D140 and the 2 of the D170 pass as they are.
    r->RegistroD130.CriarItem()->IND_FRT_RED = 3;
    r->RegistroD140.CriarItem()->IND_NAV = 1;
    r->RegistroD150.CriarItem()->IND_TFA = 7;
    TRegistroD160 *carga = r->RegistroD160.CriarItem();
    carga->RegistroD161.CriarItem()->IND_CARGA = 6;
    carga->RegistroD162.CriarItem()->QTD_VOL = 3;
    r->RegistroD170.CriarItem()->IND_NAT_FRT = 2;
    r->RegistroD180.CriarItem()->NUM_SEQ = QStringLiteral("1");
    // Just the digits are kept, so the D190 line has "12". Its CST_ICMS was never set and stays
    // blank, without zeros.
    r->RegistroD190.CriarItem()->CFOP = QStringLiteral("1 (2)");
    TRegistroD195 *obs = r->RegistroD195.CriarItem();
    obs->COD_OBS = QStringLiteral("OB1");
    obs->RegistroD197.CriarItem()->ALIQ_ICMS = R(18);
    g.d.CriarRegistroD100();  // a second document, without children

    const QStringList bloco = LinhasDoBloco(g.Gravar());
    EXPECT_EQ(Registros(bloco).join(u' '),
              QStringLiteral("D001 D100 D101 D110 D120 D110 D130 D140 D150 D160 D161 D162 D170 D180 D190 D195 D197 "
                             "D100 D990"));
    // The two D110 lines are compared apart because their order matters and a D120 stands between
    // them in the file.
    EXPECT_EQ(bloco.filter(QStringLiteral("|D110|")),
              QStringList({QStringLiteral("|D110|007||0,00|0,00|"), QStringLiteral("|D110|123||0,00|0,00|")}));
    const QStringList esperadas = {
        QStringLiteral("|D101|1,00|0,00|0,00|"),
        QStringLiteral("|D120||||SP|"),
        QStringLiteral("|D130|||9||||0,00|0,00|0,00|0,00|0,00|0,00||"),
        QStringLiteral("|D140||||0||1||0,00|0,00|0,00|0,00|0,00|0,00|"),
        QStringLiteral("|D150|||||9|0,00|0,00|0,00|0,00|0,00|"),
        QStringLiteral("|D160||||||||"),
        QStringLiteral("|D161|9|||||||"),
        QStringLiteral("|D162|||||0,00|0,00|3|0,00|0,00|"),
        QStringLiteral("|D170||||||2|0,00|0,00|0,00|0,00|0,00|||"),
        QStringLiteral("|D180|1|0||||||||||||||0,00|"),
        QStringLiteral("|D190||12|0,00|0,00|0,00|0,00|0,00||"),
        QStringLiteral("|D195|OB1||"),
        QStringLiteral("|D197||||0,00|18,00|0,00|0,00|"),
        QStringLiteral("|D990|19|"),
    };
    // Looks for each line wherever it is; the order was already checked with the register names
    // above.
    for (const QString &linha : esperadas) EXPECT_TRUE(bloco.contains(linha)) << linha.toStdString();
}

TEST(BlocoD, CamposDasContasDeComunicacao) {
    GeradorD g(2018, 1);
    // 3 is a known type and is written. 0 and 7 both leave the last field blank.
    const quint8 assinantes[] = {0, 3, 7};
    for (const quint8 assinante : assinantes) {
        TRegistroD500 *r = g.d.CriarRegistroD500();
        r->TP_ASSINANTE = assinante;
        // The document with COD_SIT 2 also tests the blanks: its zero amounts disappear, while in
        // the other two they are written as 0,00.
        r->COD_SIT = assinante == 3 ? 2 : 0;  // PIS and COFINS stay blank whatever the situation
    }
    // Reaches back to the first document through the list of D001, so the D510 and the D530 belong
    // to it and not to the last D500 created.
    TRegistroD510 *item = g.d.ObterRegistroD001()->RegistroD500.ObterItem(0)->RegistroD510.CriarItem();
    item->NUM_ITEM = QStringLiteral("1");
    item->QTD = R(2.5);
    // CST and CFOP are filled on the left: "90" becomes "090" and "530" becomes "0530". The codes
    // 6 in IND_REC and 5 in IND_SERV are outside their tables and become "9".
    item->CST_ICMS = QStringLiteral("90");
    item->CFOP = QStringLiteral("530");
    item->IND_REC = 6;
    g.d.ObterRegistroD001()->RegistroD500.ObterItem(0)->RegistroD530.CriarItem()->IND_SERV = 5;

    const QStringList linhas = g.Gravar();
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("D500")),
              QStringList({QStringLiteral("|D500|0|0|||00||||||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||||"),
                           QStringLiteral("|D500|0|0|||02||||||||||||||||||3|"),
                           QStringLiteral("|D500|0|0|||00||||||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||||")}));
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("D510")),
              QStringList{QStringLiteral("|D510|1|||2,500||0,00|0,00|090|0530|0,00|0,00|0,00|0,00|0,00|9||0,00|0,00||")});
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("D530")), QStringList{QStringLiteral("|D530|9||||||")});
}

// The same kind of value goes into D190 and D590, but only the second is brought to a fixed width.
// "0" stays "0" in the D190 and becomes "000" in the D590, where "53070" is also cut to "5307".
TEST(BlocoD, LarguraDoCstEDoCfopSoNosResumosDeComunicacao) {
    GeradorD g(2018, 1);
    // The comma creates the parent first and keeps the pointer to the child. The order matters,
    // since a D190 asked for with no D100 raises an exception.
    TRegistroD190 *d190 = (g.d.CriarRegistroD100(), g.d.CriarRegistroD190());
    d190->CST_ICMS = QStringLiteral("0");
    d190->CFOP = QStringLiteral("5307");
    TRegistroD590 *d590 = (g.d.CriarRegistroD500(), g.d.CriarRegistroD590());
    d590->CST_ICMS = QStringLiteral("0");
    d590->CFOP = QStringLiteral("53070");
    const QStringList linhas = g.Gravar();
    EXPECT_EQ(Campos(Filtrar(linhas, QStringLiteral("D190")).value(0)).mid(0, 2),
              QStringList({QStringLiteral("0"), QStringLiteral("5307")}));
    EXPECT_EQ(Campos(Filtrar(linhas, QStringLiteral("D590")).value(0)).mid(0, 2),
              QStringList({QStringLiteral("000"), QStringLiteral("5307")}));
}

// No file is generated here: the digits are filtered when the value is assigned, so the cleaned
// text can be read back at once.
TEST(BlocoD, CfopDoD190Limpo) {
    TRegistroD190 r;
    r.CFOP = QStringLiteral("5.102");
    EXPECT_EQ(r.CFOP.Texto(), QStringLiteral("5102"));
    r.CFOP = QStringLiteral("1 (2)");
    EXPECT_EQ(r.CFOP.Texto(), QStringLiteral("12"));
    // Digits on both sides of each kind of separator are joined in their order, giving "6108".
    r.CFOP = QStringLiteral("6-1/0,8");
    EXPECT_EQ(r.CFOP.Texto(), QStringLiteral("6108"));
}

// The block is used by itself, without a generator, because the parent is looked up when the child
// is created and not when the file is written.
TEST(BlocoD, FilhosVaoParaOUltimoPai) {
    TBloco_D d;
    // With no parent the call throws instead of returning null, and the message names both the
    // child and the parent it needs.
    EXPECT_EQ(MensagemDe<std::runtime_error>([&] { d.CriarRegistroD190(); }),
              QStringLiteral("O registro D190 deve ser filho do registro D100, e não existe nenhum D100 pai!"));
    EXPECT_EQ(MensagemDe<std::runtime_error>([&] { d.CriarRegistroD590(); }),
              QStringLiteral("O registro D590 deve ser filho do registro D500, e não existe nenhum D500 pai!"));
    TRegistroD100 *primeiro = d.CriarRegistroD100();
    TRegistroD100 *segundo = d.CriarRegistroD100();
    TRegistroD190 *analitico = d.CriarRegistroD190();
    EXPECT_EQ(primeiro->RegistroD190.Count(), 0);
    // Must hold before the item is read by index below. The returned pointer is the very record
    // kept in the list, so a caller can go on filling it after the call.
    ASSERT_EQ(segundo->RegistroD190.Count(), 1);
    EXPECT_EQ(segundo->RegistroD190.ObterItem(0), analitico);
}

// The before and after handlers frame a whole list and do not run for each record: with two D100
// there is one line before the first and one after the last.
TEST(BlocoD, EventosDoConhecimentoEDosItensDeComunicacao) {
    GeradorD g(2018, 1);
    TBloco_D &d = g.d;
    d.OnBeforeWriteRegistroD100 = [](QString &l) { l = QStringLiteral("|ANTES-D100"); };
    d.OnAfterWriteRegistroD100 = [](QString &l) { l = QStringLiteral("|DEPOIS-D100"); };
    // The handler sees the line without its closing bar, which is added later. That is why "|X"
    // appended here ends the file line as "|X|".
    d.OnWriteRegistroD100 = [](QString &l) { l += QStringLiteral("|X"); };
    d.OnBeforeWriteRegistroD110 = [](QString &l) { l = QStringLiteral("|ANTES-D110"); };
    d.OnWriteRegistroD110 = [](QString &l) { l.clear(); };  // dropped: out of the file and its counts
    d.OnAfterWriteRegistroD510 = [](QString &l) { l = QStringLiteral("|DEPOIS-D510"); };
    d.CriarRegistroD100()->RegistroD110.CriarItem();
    // This document has no D110, yet the handler that runs before the D110 list is still called
    // for it, so its line appears twice in the file.
    d.CriarRegistroD100();
    d.CriarRegistroD500()->RegistroD510.CriarItem();

    const QStringList linhas = g.Gravar();
    QStringList bloco;
    // LinhasDoBloco would miss the lines put in by the handlers, whose names do not start with D.
    for (const QString &l : linhas)
        if (l.startsWith(QLatin1String("|D")) || l.startsWith(QLatin1String("|ANTES")) ||
            l.startsWith(QLatin1String("|DEPOIS")))
            bloco << l.section(u'|', 1, 1);
    EXPECT_EQ(bloco.join(u' '), QStringLiteral("D001 ANTES-D100 D100 ANTES-D110 D100 ANTES-D110 DEPOIS-D100 D500 "
                                               "D510 DEPOIS-D510 D990"));
    EXPECT_TRUE(Filtrar(linhas, QStringLiteral("D100")).value(0).endsWith(QLatin1String("|X|")));
    // D001, two D100, D500, D510, D990 and the five lines of the before and after handlers.
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("D990")), QStringList{QStringLiteral("|D990|11|")});
    EXPECT_TRUE(Entradas(linhas, u'D').filter(QStringLiteral("D110")).isEmpty());
    // A line put in by a handler is counted in 9900 under the name it was given, once for each
    // time it was written.
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|ANTES-D110|2|")));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

// Touches most records just enough to make them appear, so the lines show how unset fields are
// written in each register: blank, 0,00 or zeros up to the size of the field.
TEST(BlocoD, OutrasFamiliasNaOrdemDoLeiaute) {
    GeradorD g(2023, 1, vl017);
    // D600 raises an exception in profile A, which would stop the generation before a file could
    // be compared.
    g.sped.Bloco_0()->ObterRegistro0000()->IND_PERFIL = ipPerfilB;
    TRegistroD001 &d001 = *g.d.ObterRegistroD001();
    TRegistroD300 *bilhetes = d001.RegistroD300.CriarItem();
    bilhetes->RegistroD301.CriarItem()->NUM_DOC_CANC = QStringLiteral("15");
    bilhetes->RegistroD310.CriarItem();
    TRegistroD355 *reducao = d001.RegistroD350.CriarItem()->RegistroD355.CriarItem();
    reducao->CRO = 1;
    reducao->CRZ = 25;
    reducao->NUM_COO_FIN = 1234;
    reducao->RegistroD360.CriarItem();
    reducao->RegistroD365.CriarItem()->RegistroD370.CriarItem()->QTD_BILH = 4;
    reducao->RegistroD390.CriarItem();
    TRegistroD400 *resumo = d001.RegistroD400.CriarItem();
    resumo->COD_SIT = 2;  // amounts written whatever the situation
    resumo->RegistroD410.CriarItem()->RegistroD411.CriarItem();
    resumo->RegistroD420.CriarItem();
    // Created between the D400 and the D600 to show that D500 takes its place in the sequence
    // among the other families.
    g.d.CriarRegistroD500();
    TRegistroD600 *consolidacao = d001.RegistroD600.CriarItem();
    consolidacao->RegistroD610.CriarItem();
    consolidacao->RegistroD690.CriarItem();
    TRegistroD695 *mestre = d001.RegistroD695.CriarItem();
    mestre->NRO_ORD_INI = 1;
    TRegistroD696 *analitico = mestre->RegistroD696.CriarItem();
    // Two characters are required: "S" is filled up to "0S" and "SPX" is cut to "SP".
    analitico->RegistroD697.CriarItem()->UF = QStringLiteral("S");
    analitico->RegistroD697.CriarItem()->UF = QStringLiteral("SPX");
    TRegistroD700 *nfcom = d001.RegistroD700.CriarItem();
    // 62 is the model accepted for D700. With another one, the check that no D700 message was
    // raised would fail at the end.
    nfcom->COD_MOD = QStringLiteral("62");
    nfcom->RegistroD730.CriarItem()->RegistroD731.CriarItem();
    nfcom->RegistroD735.CriarItem()->RegistroD737.CriarItem();
    TRegistroD750 *consolidada = d001.RegistroD750.CriarItem();
    consolidada->COD_MOD = QStringLiteral("62");
    consolidada->RegistroD760.CriarItem()->RegistroD761.CriarItem();

    const QStringList linhas = g.Gravar();
    const QStringList bloco = LinhasDoBloco(linhas);
    const QStringList ordem = QStringLiteral("D001 D300 D301 D310 D350 D355 D360 D365 D370 D390 D400 D410 D411 D420 "
                                             "D500 D600 D610 D690 D695 D696 D697 D697 D700 D730 D731 D735 D737 D750 "
                                             "D760 D761 D990")
                                  .split(u' ');
    EXPECT_EQ(Registros(bloco), ordem);
    // The names in ordem include D001 and D990, so the size of the list is the total itself, 31.
    EXPECT_EQ(bloco.last(), QStringLiteral("|D990|%1|").arg(ordem.size()));
    const QStringList esperadas = {
        QStringLiteral("|D300||||||||0,00||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||"),
        QStringLiteral("|D301|15|"),
        QStringLiteral("|D310||0,00|0,00|0,00|"),
        QStringLiteral("|D350|||||"),
        QStringLiteral("|D355||001|000025|000001234|0,00|0,00|"),  // nine digits from October 2013
        QStringLiteral("|D360|0,00|0,00|"),
        QStringLiteral("|D365||0,00|||"),
        QStringLiteral("|D370||0,00|4|0,00|0,00|"),
        QStringLiteral("|D390|||0,00|0,00|0,00|0,00|0,00|0,00|0,00||"),
        QStringLiteral("|D400|||02|||||0,00|0,00|0,00|0,00|0,00|0,00|0,00||"),
        QStringLiteral("|D410|||||||||0,00|0,00|0,00|0,00|0,00|0,00|"),
        QStringLiteral("|D411||"),
        QStringLiteral("|D420||0,00|0,00|0,00|"),
        // An empty consolidation: codes filled with zeros to their size, counts and amounts zero.
        QStringLiteral("|D600|00|0000000||000|00|0||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"),
        QStringLiteral("|D610|0000||0,000||0,00|0,00|000|0000|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||"),
        QStringLiteral("|D690|000|0000|0,00|0,00|0,00|0,00|0,00|0,00|0,00||"),
        QStringLiteral("|D695|||000000001|000000000|||||"),
        QStringLiteral("|D696|000|0000|0,00|0,00|0,00|0,00|0,00|0,00|0,00||"),
        QStringLiteral("|D697|0S|0,00|0,00|"),
        QStringLiteral("|D697|SP|0,00|0,00|"),
        QStringLiteral("|D700|0|1||62|00||000000000|||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||||0||||||||"),
        QStringLiteral("|D730|000|0000|0,00|0,00|0,00|0,00|0,00||"),
        QStringLiteral("|D731|0,00|"),
        QStringLiteral("|D735|||"),
        QStringLiteral("|D737||||0,00|0,00|0,00|0,00|"),
        QStringLiteral("|D750|62|||0|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||"),
        QStringLiteral("|D760|000|0000|0,00|0,00|0,00|0,00|0,00||"),
        QStringLiteral("|D761|0,00|"),
    };
    for (const QString &linha : esperadas) EXPECT_TRUE(bloco.contains(linha)) << linha.toStdString();

    QStringList esperadasNo9900;
    for (const QString &registro : ordem) {
        // Counts the repeated names: D697 appears twice and gives "D697=2". The test for an entry
        // already in the list keeps it once, at the place of its first appearance, which is the
        // order expected in 9900.
        const QString entrada = registro + u'=' + QString::number(ordem.count(registro));
        if (!esperadasNo9900.contains(entrada)) esperadasNo9900 << entrada;
    }
    EXPECT_EQ(Entradas(linhas, u'D'), esperadasNo9900);
    EXPECT_TRUE(ErrosDoD700(g.erros).isEmpty()) << g.erros.join(u'\n').toStdString();
}

// In profile A a D600 stops the generation with an exception. This is stricter than C600 in block
// C, which is written and merely reported.
TEST(BlocoD, ConsolidacaoD600ProibidaNoPerfilA) {
    GeradorD perfilB(2018, 1);
    perfilB.sped.Bloco_0()->ObterRegistro0000()->IND_PERFIL = ipPerfilB;
    perfilB.d.ObterRegistroD001()->RegistroD600.CriarItem()->RegistroD610.CriarItem();
    const QStringList linhas = perfilB.Gravar();
    EXPECT_EQ(Registros(LinhasDoBloco(linhas).mid(1, 2)),
              QStringList({QStringLiteral("D600"), QStringLiteral("D610")}));
    EXPECT_TRUE(Entradas(linhas, u'D').contains(QStringLiteral("D600=1")));
    EXPECT_TRUE(Entradas(linhas, u'D').contains(QStringLiteral("D610=1")));

    GeradorD perfilA(2018, 1);
    perfilA.sped.Bloco_0()->ObterRegistro0000()->IND_PERFIL = ipPerfilA;
    perfilA.d.ObterRegistroD001()->RegistroD600.CriarItem();
    EXPECT_EQ(MensagemDe<EZvSPEDFiscalException>([&] { perfilA.sped.GravarArquivo(); }),
              QStringLiteral("O RegistroD600, não deve ser gerado em movimentações de entrada nem saída, no PerfilA"));
    // The refusal must come before the line is written, so what is on disk must not contain a
    // D600.
    EXPECT_TRUE(LerBytes(perfilA.Arquivo()).indexOf("|D600|") < 0);
}

// The two steps of the generation are called one by one so that the counters can be read after
// block D is written. GravarArquivo would leave them at zero.
TEST(BlocoD, NFComSoDesdeAVersao017) {
    GeradorD antiga(2022, 1, vl014);
    TRegistroD001 &d001 = *antiga.d.ObterRegistroD001();
    d001.RegistroD700.CriarItem();
    d001.RegistroD750.CriarItem();
    antiga.sped.IniciaGeracao();
    antiga.sped.EscreverBlocoD();
    EXPECT_EQ(antiga.d.LinhasPendentes.size(), 0);  // already flushed
    EXPECT_EQ(antiga.d.RegistroD700Count, 0);
    EXPECT_EQ(antiga.d.RegistroD750Count, 0);
    // A list that the version leaves out is not emptied, unlike the list of the vl017 case below,
    // which has no items after being written.
    EXPECT_EQ(d001.RegistroD700.Count(), 1);  // left as it was
    EXPECT_EQ(d001.RegistroD750.Count(), 1);
    antiga.sped.GravarArquivo();
    EXPECT_TRUE(Filtrar(LerLinhas(antiga.Arquivo()), QStringLiteral("D700")).isEmpty());

    GeradorD nova(2023, 1, vl017);
    TRegistroD001 &d001Nova = *nova.d.ObterRegistroD001();
    d001Nova.RegistroD700.CriarItem()->COD_MOD = QStringLiteral("62");
    nova.sped.IniciaGeracao();
    nova.sped.EscreverBlocoD();
    EXPECT_EQ(nova.d.RegistroD700Count, 1);
    // The count of 1 above comes from the counter of written lines and not from the list, so a
    // total must be taken from RegistroD700Count.
    EXPECT_EQ(d001Nova.RegistroD700.Count(), 0);  // emptied once written
}

// Each row checks the start of the line, two fields by position and the exact list of D700
// messages. The first two rows expect none.
TEST(BlocoD, CamposEChecagensDaNFCom) {
    const struct {
        const char *caso;
        const char *codMod;
        quint8 codSit;
        TZvFinEmissaoFaturaEletronica fin;
        const char *inicio;     // IND_OPER .. NUM_DOC
        const char *finalidade; // FIN_DOCe
        QStringList erros;
    } casos[] = {
        {"normal", "62", 8, fefNaoInformada, "|D700|0|1||62|08||000000123|", "", {}},
        {"substituição", "62", 0, fefSubstituicao, "|D700|0|1||62|00||000000123|", "3", {}},
        {"modelo e situação fora da lista", "6", 2, fefNormal, "|D700|0|1||06|02||000000123|", "0",
         {QStringLiteral("Registro D700: O código do modelo \"6\" não está na lista de valores válidos \"[62]\"!"),
          QStringLiteral("Registro D700: O código da situação do documento fiscal \"02\" não está na lista de "
                         "valores válidos \"[00, 08]\"!")}},
    };
    for (const auto &c : casos) {
        GeradorD g(2023, 1, vl017);
        TRegistroD700 *r = g.d.ObterRegistroD001()->RegistroD700.CriarItem();
        r->COD_MOD = QString::fromLatin1(c.codMod);
        r->COD_SIT = c.codSit;
        r->FIN_DOCe = c.fin;
        r->NUM_DOC = QStringLiteral("123");
        r->TIP_FAT = 2;
        const QString linha = Filtrar(g.Gravar(), QStringLiteral("D700")).value(0);
        EXPECT_TRUE(linha.startsWith(QLatin1String(c.inicio))) << c.caso << " " << linha.toStdString();
        const QStringList campos = Campos(linha);
        // Protects the two reads by index that follow. Positions 21 and 22 are FIN_DOCe and
        // TIP_FAT among 30 fields.
        ASSERT_EQ(campos.size(), 30) << c.caso;
        EXPECT_EQ(campos.at(21), QString::fromUtf8(c.finalidade)) << c.caso;
        EXPECT_EQ(campos.at(22), QStringLiteral("2")) << c.caso;
        EXPECT_EQ(ErrosDoD700(g.erros), c.erros) << c.caso;
    }

    GeradorD invalida(2023, 1, vl017);
    // 4 is outside the known values, and such a value raises an exception. fefNaoInformada, in
    // contrast, is a known value and is written as a blank.
    invalida.d.ObterRegistroD001()->RegistroD700.CriarItem()->FIN_DOCe = TZvFinEmissaoFaturaEletronica(4);
    EXPECT_EQ(MensagemDe<EZvSPEDFiscalException>([&] { invalida.sped.GravarArquivo(); }),
              QStringLiteral("TZvFinEmissaoFaturaEletronica com valor inválido"));
}

// After a complete generation the block goes back to its empty state: no records, counters at zero
// and a D990 total of zero.
TEST(BlocoD, ReinicioDescartaRegistrosEContadores) {
    GeradorD g(2018, 1);
    g.d.CriarRegistroD100();
    g.Gravar();
    // The mark set by GeradorD is lost as well. To generate again with the same object, IND_MOV
    // has to be set to imComDados once more, or the new records would be left out of the file.
    EXPECT_EQ(g.d.ObterRegistroD001()->IND_MOV, imSemDados);
    EXPECT_EQ(g.d.ObterRegistroD001()->RegistroD100.Count(), 0);
    EXPECT_EQ(g.d.RegistroD100Count, 0);
    EXPECT_EQ(g.d.RegistroD990()->QTD_LIN_D, 0);
}
