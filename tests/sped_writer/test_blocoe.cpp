// Block E: the four assessment trees in the layout's order, the forms of their lines by layout
// version and period, the creators under the last parent, the counts and the E990 events.
#include "apoio.h"

#include <QtCore/QMap>
#include <QtCore/QRegularExpression>

using namespace zv::sped;
using namespace zv::sped::teste;

namespace {

zv::Currency Moeda(double valor) { return zv::Currency::fromDouble(valor); }

// "|REG|F1|...|Fn|" from its fields.
QString L(const QStringList &campos) { return u'|' + campos.join(u'|') + u'|'; }
// Yields an empty list when vezes is zero or less, since the loop body then does not run.
QStringList Rep(const char *valor, int vezes) {
    QStringList r;
    for (int i = 0; i < vezes; ++i) r << QString::fromUtf8(valor);
    return r;
}
// E110 carries fourteen amounts, so this list joined after "E110" is the whole line of an
// assessment in which nothing was filled in.
const QStringList kZeros14 = Rep("0,00", 14);

// A file of one month with block E open for data.
struct GeradorE : Gerador {
    // Refers to the block owned by the sped of the base class, so it can only be bound once
    // Gerador has been built; tests use it as a shortcut and free nothing.
    TBloco_E &e;
    // The period runs from the first to the last day of the month. The end is found by going to
    // the first day of the next month and one day back, which handles month lengths and the turn
    // of the year: 2016-12-01 becomes 2017-01-01 and then 2016-12-31. Both the version and the
    // period matter, because some lines change form by one and some by the other.
    GeradorE(int ano, int mes, TZvVersaoLeiaute versao = vl012)
        : Gerador(Dia(ano, mes, 1), zv::DiasDeData(QDate(ano, mes, 1).addMonths(1).addDays(-1))), e(*sped.Bloco_E()) {
        sped.Bloco_0()->ObterRegistro0000()->COD_VER = versao;
        // Opens the block by default, so a test that wants it without movement has to set the
        // indicator back before Gravar.
        e.RegistroE001()->IND_MOV = imComDados;
    }
};

// The prefix is tested at the start of the line, so "|9900|E100|1|" does not count as a line of
// block E although it names one of its registers.
QStringList LinhasDoBlocoE(const QStringList &linhas) {
    QStringList r;
    for (const QString &l : linhas)
        if (l.startsWith(QLatin1String("|E"))) r << l;
    return r;
}

// Turns each 9900 line about block E into "register=count", in file order. Campos leaves out the
// register name of the line itself, so "|9900|E001|1|" gives E001 and 1, joined as "E001=1".
QStringList Entradas(const QStringList &linhas) {
    QStringList r;
    for (const QString &l : linhas.filter(QStringLiteral("|9900|E"))) r << Campos(l).join(u'=');
    return r;
}

// Skips the leading bar and takes the four characters of the name: "|E116|000|" gives "E116". The
// result keeps order and repetitions, so comparing it checks both.
QStringList RegistrosE(const QStringList &linhas) {
    QStringList r;
    for (const QString &l : linhas) r << l.mid(1, 4);
    return r;
}

}  // namespace

// The indicator decides, not the content: an E100 is created on purpose and must still leave
// neither a line nor a 9900 entry. E990 counts E001 and itself, hence 2.
TEST(BlocoE, SemMovimentoSoAberturaEEncerramento) {
    GeradorE g(2018, 1);
    g.e.RegistroE001()->IND_MOV = imSemDados;
    g.e.CriarRegistroE100();
    const QStringList linhas = g.Gravar();
    EXPECT_EQ(LinhasDoBlocoE(linhas), QStringList({QStringLiteral("|E001|1|"), QStringLiteral("|E990|2|")}));
    EXPECT_EQ(Entradas(linhas), QStringList({QStringLiteral("E001=1"), QStringLiteral("E990=1")}));
}

// With the block open, E100 and E110 get a 9900 entry in both cases, even with a count of zero.
// That sets an open block with no assessment apart from a block without movement, where the two
// entries are absent.
TEST(BlocoE, ApuracaoDoIcmsSempreDeclarada) {
    GeradorE uma(2018, 1);
    uma.e.CriarRegistroE100()->DT_FIN = Dia(2018, 1, 31);  // DT_INI left at zero
    QStringList linhas = uma.Gravar();
    // The zero date comes out as an empty field, not as a formatted date. E110 appears with zeros
    // although the test never asked for it, because it goes out with its E100. The total of 4 is
    // E001, E100, E110 and E990.
    EXPECT_EQ(LinhasDoBlocoE(linhas), QStringList({QStringLiteral("|E001|0|"), QStringLiteral("|E100||31012018|"),
                                                  L(QStringList{QStringLiteral("E110")} + kZeros14),
                                                  QStringLiteral("|E990|4|")}));
    EXPECT_EQ(Entradas(linhas), QStringList({QStringLiteral("E001=1"), QStringLiteral("E100=1"),
                                             QStringLiteral("E110=1"), QStringLiteral("E990=1")}));

    GeradorE nenhuma(2018, 1);
    linhas = nenhuma.Gravar();
    EXPECT_EQ(LinhasDoBlocoE(linhas), QStringList({QStringLiteral("|E001|0|"), QStringLiteral("|E990|2|")}));
    EXPECT_EQ(Entradas(linhas), QStringList({QStringLiteral("E001=1"), QStringLiteral("E100=0"),
                                             QStringLiteral("E110=0"), QStringLiteral("E990=1")}));
}

// Fills one register of each kind in the four trees and checks the sequence, the content of the
// lines, the 9900 entries and the file total. Amounts are mostly set in one or two fields per
// line, so that a value written in the wrong position changes the expected text.
TEST(BlocoE, BlocoCompletoNaOrdemDoLeiaute) {
    GeradorE g(2023, 1, vl017);
    TBloco_E &e = g.e;

    TRegistroE100 *e100 = e.CriarRegistroE100();
    e100->DT_INI = Dia(2023, 1, 1);
    e100->DT_FIN = Dia(2023, 1, 31);
    // E110 is not created by the caller: this returns the one belonging to the last E100, so an
    // E100 must exist first. Adjustments then hang from it through its own lists, while E116 goes
    // through a creator of the block.
    TRegistroE110 *e110 = e.ObterRegistroE110();
    e110->VL_TOT_DEBITOS = Moeda(1000);
    e110->VL_TOT_CREDITOS = Moeda(400.25);
    e110->VL_SLD_APURADO = Moeda(599.75);
    e110->VL_ICMS_RECOLHER = Moeda(599.75);
    TRegistroE111 *ajuste = e110->RegistroE111.CriarItem();
    ajuste->COD_AJ_APUR = QStringLiteral("SP020000");
    ajuste->VL_AJ_APUR = Moeda(10);
    TRegistroE112 *processo = ajuste->RegistroE112.CriarItem();
    processo->NUM_PROC = QStringLiteral("P1");
    processo->IND_PROC = opaOutros;
    TRegistroE113 *documento = ajuste->RegistroE113.CriarItem();
    documento->NUM_DOC = QStringLiteral("55");
    documento->DT_DOC = Dia(2023, 1, 9);
    documento->CHV_DOCe = QStringLiteral("K113");
    documento->VL_AJ_ITEM = Moeda(10);
    e110->RegistroE115.CriarItem()->COD_INF_ADIC = QStringLiteral("SP000001");
    TRegistroE116 *obrigacao = e.CriarRegistroE116();
    obrigacao->COD_OR = QStringLiteral("000");
    obrigacao->VL_OR = Moeda(599.75);
    obrigacao->DT_VCTO = Dia(2023, 2, 20);
    obrigacao->COD_REC = QStringLiteral("046-2");
    // No origin is written as an empty field in E116, while the same value in E230 and E530 below
    // comes out as 9.
    obrigacao->IND_PROC = opaNenhum;
    obrigacao->MES_REF = QStringLiteral("012023");

    TRegistroE200 *e200 = e.CriarRegistroE200();
    e200->UF = QStringLiteral("RJ");
    e200->DT_INI = Dia(2023, 1, 1);
    e200->DT_FIN = Dia(2023, 1, 31);
    TRegistroE210 *e210 = e.CriarRegistroE210();
    e210->IND_MOV_ST = 1;
    e210->VL_RETENCAO_ST = Moeda(33.3);
    e210->VL_ICMS_RECOL_ST = Moeda(33.3);
    TRegistroE220 *ajusteSt = e210->RegistroE220.CriarItem();
    ajusteSt->RegistroE230.CriarItem()->IND_PROC = opaNenhum;
    ajusteSt->RegistroE240.CriarItem()->CHV_DOCe = QStringLiteral("K240");
    // IND_PROC is left untouched here, and the expected E250 line shows 0 in its place. An
    // obligation without a process therefore has to set opaNenhum explicitly to get an empty
    // field.
    e.CriarRegistroE250()->MES_REF = QStringLiteral("012023");

    TRegistroE300 *e300 = e.CriarRegistroE300();
    e300->UF = QStringLiteral("MG");
    TRegistroE310 *e310 = e.CriarRegistroE310();
    e310->IND_MOV_FCP_DIFAL = 1;
    e310->VL_TOT_DEBITOS_DIFAL = Moeda(7);
    e310->VL_RECOL_DIFAL = Moeda(7);
    e310->VL_TOT_DEB_FCP = Moeda(2);
    e310->VL_RECOL_FCP = Moeda(2);
    TRegistroE311 *ajusteDifal = e310->RegistroE311.CriarItem();
    ajusteDifal->RegistroE312.CriarItem()->IND_PROC = opaJusticaEstadual;
    TRegistroE313 *documentoDifal = ajusteDifal->RegistroE313.CriarItem();
    documentoDifal->CHV_DOCe = QStringLiteral("K313");
    documentoDifal->DT_DOC = Dia(2023, 1, 3);
    e310->RegistroE316.CriarItem()->IND_PROC = opaSecexRfb;

    TRegistroE500 *e500 = e.CriarRegistroE500();
    e500->IND_APUR = 0;
    e500->DT_INI = Dia(2023, 1, 1);
    e500->DT_FIN = Dia(2023, 1, 31);
    TRegistroE510 *e510 = e.CriarRegistroE510();
    e510->CFOP = QStringLiteral("5101");
    e510->CST_IPI = QStringLiteral("50");
    e510->VL_CONT_IPI = Moeda(1100);
    e510->VL_BC_IPI = Moeda(1000);
    e510->VL_IPI = Moeda(100);
    TRegistroE520 *e520 = e.CriarRegistroE520();
    e520->VL_DEB_IPI = Moeda(100);
    e520->VL_SD_IPI = Moeda(100);
    TRegistroE530 *e530 = e.CriarRegistroE530();
    e530->IND_AJ = 1;
    e530->VL_AJ = Moeda(5);
    e530->COD_AJ = QStringLiteral("101");
    e530->IND_DOC = opaNenhum;
    e530->RegistroE531.CriarItem()->CHV_NFE = QStringLiteral("K531");

    const QStringList linhas = g.Gravar();
    const QStringList bloco = LinhasDoBlocoE(linhas);
    // Follows the tree depth first: children come right after their parent, and E116 and E250
    // close the group of their E110 and E210. The list has 26 names, which is also the count
    // expected in E990, as E001 and E990 are included.
    const QStringList ordem = QStringLiteral("E001 E100 E110 E111 E112 E113 E115 E116 E200 E210 E220 E230 E240 E250 "
                                             "E300 E310 E311 E312 E313 E316 E500 E510 E520 E530 E531 E990")
                                  .split(u' ');
    EXPECT_EQ(RegistrosE(bloco), ordem);
    const QString z = QStringLiteral("0,00");
    // The E110 amounts sit at fields 1, 5, 10 and 12 after the name: debits 1000,00, credits
    // 400,25, then the balance 599,75 and the same amount to pay. In E310 the 7,00 is at fields 3
    // and 9 and the fund's 2,00 at fields 13 and 19 of the 21.
    const QStringList esperadas = {
        QStringLiteral("|E100|01012023|31012023|"),
        L(QStringList{QStringLiteral("E110"), QStringLiteral("1000,00"), z, z, z, QStringLiteral("400,25"), z, z, z,
                      z, QStringLiteral("599,75"), z, QStringLiteral("599,75"), z, z}),
        QStringLiteral("|E111|SP020000||10,00|"),
        QStringLiteral("|E112||P1|9|||"),
        QStringLiteral("|E113|||||55|09012023||10,00|K113|"),
        QStringLiteral("|E115|SP000001|0,00||"),
        QStringLiteral("|E116|000|599,75|20022023|046-2|||||012023|"),
        QStringLiteral("|E200|RJ|01012023|31012023|"),
        L(QStringList{QStringLiteral("E210"), QStringLiteral("1"), z, z, z, z, z, QStringLiteral("33,30"), z, z, z, z,
                      QStringLiteral("33,30"), z, z}),
        QStringLiteral("|E220|||0,00|"),
        QStringLiteral("|E230|||9|||"),
        QStringLiteral("|E240||||||||0,00|K240|"),
        QStringLiteral("|E250||0,00||||0|||012023|"),
        QStringLiteral("|E300|MG|||"),
        L(QStringList{QStringLiteral("E310"), QStringLiteral("1"), z, QStringLiteral("7,00"), z, z, z, z, z,
                      QStringLiteral("7,00"), z, z, z, QStringLiteral("2,00"), z, z, z, z, z,
                      QStringLiteral("2,00"), z, z}),
        QStringLiteral("|E311|||0,00|"),
        QStringLiteral("|E312|||2|||"),
        QStringLiteral("|E313||||||K313|03012023||0,00|"),
        QStringLiteral("|E316||0,00||||3||||"),
        QStringLiteral("|E500|0|01012023|31012023|"),
        QStringLiteral("|E510|5101|50|1100,00|1000,00|100,00|"),
        L(QStringList{QStringLiteral("E520"), z, QStringLiteral("100,00"), z, z, z, z, QStringLiteral("100,00")}),
        QStringLiteral("|E530|1|5,00|101|9|||"),
        QStringLiteral("|E531||||||||0,00|K531|"),
        QStringLiteral("|E990|%1|").arg(ordem.size()),
    };
    // Only presence is tested, as the sequence was already compared above; the missing line is
    // printed on failure.
    for (const QString &linha : esperadas) EXPECT_TRUE(bloco.contains(linha)) << linha.toStdString();

    QStringList entradas;
    // Derives the expected 9900 entries from the same list, one for each distinct name in order of
    // first appearance, so a register added to the list needs no second edit here.
    for (const QString &registro : ordem) {
        const QString entrada = registro + u'=' + QString::number(ordem.count(registro));
        if (!entradas.contains(entrada)) entradas << entrada;
    }
    EXPECT_EQ(Entradas(linhas), entradas);
    // The total in 9999 covers the whole file, its own line included.
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

// Each row builds a small file for one register and compares its line. Where possible,
// neighbouring rows change one thing only: E116 in versions 003 and 004 shares January 2011, so
// the version decides, while E113 in December 2016 and January 2017 shares version 010, so the
// period decides.
TEST(BlocoE, FormasPorVersaoEPeriodo) {
    const struct {
        const char *caso;
        TZvVersaoLeiaute versao;
        int ano, mes;
        const char *registro;
        const char *esperado;  // empty: no line
    } casos[] = {
        {"E116 na versão 002: nada", vl002, 2010, 1, "E116", ""},
        {"E116 na versão 003: sem MES_REF", vl003, 2011, 1, "E116", "|E116|C|1,00|||||||"},
        {"E116 na versão 004: com MES_REF", vl004, 2011, 1, "E116", "|E116|C|1,00|||||||M|"},
        {"E250 na versão 001: nada", vl001, 2009, 1, "E250", ""},
        {"E250 na versão 003: sem MES_REF", vl003, 2011, 1, "E250", "|E250|C|1,00|||||||"},
        {"E250 na versão 010: com MES_REF", vl010, 2016, 1, "E250", "|E250|C|1,00|||||||M|"},
        {"E113 na versão 003: chave depois da data", vl003, 2011, 1, "E113", "|E113||||||01012011|K|I|1,00|"},
        {"E113 antes de 2017: sem chave", vl010, 2016, 12, "E113", "|E113||||||01122016|I|1,00|"},
        {"E113 desde 2017: chave no fim", vl010, 2017, 1, "E113", "|E113||||||01012017|I|1,00|K|"},
        {"E240 na versão 004: sem chave", vl004, 2011, 1, "E240", "|E240||||||01012011|I|1,00|"},
        {"E240 na versão 005: chave no fim", vl005, 2012, 1, "E240", "|E240||||||01012012|I|1,00|K|"},
        {"E300 na versão 009: nada", vl009, 2016, 1, "E300", ""},
        {"E300 na versão 010", vl010, 2016, 1, "E300", "|E300|MG|||"},
    };
    for (const auto &c : casos) {
        // A new generator for each row keeps registers of one case from reaching the next.
        GeradorE g(c.ano, c.mes, c.versao);
        TBloco_E &e = g.e;
        const TDateTime inicio = Dia(c.ano, c.mes, 1);
        const QString registro = QLatin1String(c.registro);
        if (registro == u"E116") {
            e.CriarRegistroE100();
            TRegistroE116 *r = e.CriarRegistroE116();
            r->COD_OR = QStringLiteral("C");
            r->VL_OR = Moeda(1);
            r->IND_PROC = opaNenhum;
            // A visible letter shows whether the field is there at all. Without it the line ends
            // after six empty fields; with it "M" follows them.
            r->MES_REF = QStringLiteral("M");
        } else if (registro == u"E250") {
            e.CriarRegistroE200();
            e.CriarRegistroE210();
            TRegistroE250 *r = e.CriarRegistroE250();
            r->COD_OR = QStringLiteral("C");
            r->VL_OR = Moeda(1);
            r->IND_PROC = opaNenhum;
            r->MES_REF = QStringLiteral("M");
        } else if (registro == u"E113") {
            e.CriarRegistroE100();
            TRegistroE113 *r = e.ObterRegistroE110()->RegistroE111.CriarItem()->RegistroE113.CriarItem();
            r->DT_DOC = inicio;
            r->CHV_DOCe = QStringLiteral("K");
            r->COD_ITEM = QStringLiteral("I");
            r->VL_AJ_ITEM = Moeda(1);
        } else if (registro == u"E240") {
            e.CriarRegistroE200();
            TRegistroE240 *r = e.CriarRegistroE210()->RegistroE220.CriarItem()->RegistroE240.CriarItem();
            r->DT_DOC = inicio;
            r->CHV_DOCe = QStringLiteral("K");
            r->COD_ITEM = QStringLiteral("I");
            r->VL_AJ_ITEM = Moeda(1);
        } else {
            e.CriarRegistroE300()->UF = QStringLiteral("MG");
            // These children exist so that the check on the whole tree has something to find, or
            // to find suppressed.
            TRegistroE310 *r = e.CriarRegistroE310();
            r->RegistroE311.CriarItem()->RegistroE313.CriarItem();
            r->RegistroE316.CriarItem();
        }
        const QStringList linhas = g.Gravar();
        const QStringList achadas = Filtrar(linhas, registro);
        // Joining turns no line into an empty text, which matches the rows that expect nothing,
        // and a duplicated line into a longer text that matches no row.
        EXPECT_EQ(achadas.join(u' '), QString::fromUtf8(c.esperado)) << c.caso;
        const QStringList entradas = Entradas(linhas);
        // The 9900 entry with count 1 must exist exactly when the line was written, so a register
        // held back by its version may not be counted as present.
        EXPECT_EQ(entradas.contains(registro + QStringLiteral("=1")), !achadas.isEmpty()) << c.caso;
        if (registro == u"E300") {  // the whole DIFAL tree follows the gate
            // One of each child was created, so each must occur as often as E300: once in version
            // 010 and not at all in 009.
            for (const char *filho : {"E310", "E311", "E313", "E316"})
                EXPECT_EQ(Filtrar(linhas, QLatin1String(filho)).size(), achadas.size()) << c.caso << " " << filho;
        }
        EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size())) << c.caso;
    }
}

TEST(BlocoE, DifalComTrezeOuVinteEUmCampos) {
    // Up to 2016 the line has one amount to pay; from 2017 the fund has amounts of its own.
    for (const bool ate2016 : {true, false}) {
        // Both runs use version 011 and lie one month apart, December 2016 and January 2017, so
        // the number of fields can only come from the period.
        GeradorE g(ate2016 ? 2016 : 2017, ate2016 ? 12 : 1, vl011);
        g.e.CriarRegistroE300();
        TRegistroE310 *r = g.e.CriarRegistroE310();
        // Amounts of both forms are filled in both runs, each with a different value, so the
        // positions show which set the writer picked.
        r->VL_RECOL = Moeda(11);
        r->VL_SLD_CRED_TRANSPORTAR = Moeda(12);
        r->VL_RECOL_DIFAL = Moeda(21);
        r->DEB_ESP_FCP = Moeda(22);
        const QStringList campos = Campos(Filtrar(g.Gravar(), QStringLiteral("E310")).value(0));
        if (ate2016) {
            // ASSERT leaves the test when the size is wrong, which keeps the at() calls below
            // within range, also when no E310 was found and the list is short. Campos does not
            // count the register name, hence 13 and 21.
            ASSERT_EQ(campos.size(), 13);
            EXPECT_EQ(campos.at(10), QStringLiteral("11,00"));
            EXPECT_EQ(campos.at(11), QStringLiteral("12,00"));
        } else {
            ASSERT_EQ(campos.size(), 21);
            EXPECT_EQ(campos.at(8), QStringLiteral("21,00"));
            EXPECT_EQ(campos.at(20), QStringLiteral("22,00"));
        }
    }
}

// One origin is written in two ways. They differ for opaNenhum, which is empty in the first column
// but 9 in the second, where it can no longer be told apart from opaOutros.
TEST(BlocoE, OrigemDoProcessoNasDuasCodificacoes) {
    const struct {
        TZvOrigemProcessoApuracao origem;
        const char *codigo;  // E112, E116, E250, E316
        const char *inteiro; // E230, E312, E530
    } casos[] = {
        {opaSefaz, "0", "0"}, {opaSecexRfb, "3", "3"}, {opaOutros, "9", "9"}, {opaNenhum, "", "9"},
    };
    for (const auto &c : casos) {
        GeradorE g(2018, 1, vl012);
        TBloco_E &e = g.e;
        e.CriarRegistroE100();
        e.CriarRegistroE116()->IND_PROC = c.origem;
        e.CriarRegistroE500();
        // E530 hangs from E520, so creating the E500 alone would make the next line throw.
        e.CriarRegistroE520();
        e.CriarRegistroE530()->IND_DOC = c.origem;
        e.CriarRegistroE200();
        e.CriarRegistroE210()->RegistroE220.CriarItem()->RegistroE230.CriarItem()->IND_PROC = c.origem;
        const QStringList linhas = g.Gravar();
        // Positions count from zero after the register name: the origin is field 5 in E116, 2 in
        // E230 and 3 in E530.
        EXPECT_EQ(Campos(Filtrar(linhas, QStringLiteral("E116")).value(0)).value(5), QString::fromLatin1(c.codigo));
        EXPECT_EQ(Campos(Filtrar(linhas, QStringLiteral("E230")).value(0)).value(2), QString::fromLatin1(c.inteiro));
        EXPECT_EQ(Campos(Filtrar(linhas, QStringLiteral("E530")).value(0)).value(3), QString::fromLatin1(c.inteiro));
    }
}

// The code always takes four characters: "5102" stays, "51020" loses its last digit and "510" gets
// a zero on the left. The three E510 share one E500 and come out in the order of creation.
TEST(BlocoE, CfopDoIpiComQuatroCaracteres) {
    GeradorE g(2018, 1);
    g.e.CriarRegistroE500();
    for (const char *cfop : {"5102", "51020", "510"}) g.e.CriarRegistroE510()->CFOP = QLatin1String(cfop);
    QStringList cfops;
    for (const QString &l : Filtrar(g.Gravar(), QStringLiteral("E510"))) cfops << Campos(l).value(0);
    EXPECT_EQ(cfops, QStringList({QStringLiteral("5102"), QStringLiteral("5102"), QStringLiteral("0510")}));
}

// A creator attaches to the last parent and throws std::runtime_error when there is none. The
// block is used on its own, since this rule needs neither a period nor a file.
TEST(BlocoE, CriadoresExigemOPai) {
    TBloco_E e;
    // Takes the child and the direct parent; %2 stands twice in the text and both places receive
    // the parent.
    const auto mensagem = [](const char *filho, const char *pai) {
        return QStringLiteral("O registro %1 deve ser filho do registro %2, e não existe nenhum %2 pai!")
            .arg(QLatin1String(filho), QLatin1String(pai));
    };
    using Erro = std::runtime_error;
    EXPECT_EQ(MensagemDe<Erro>([&] { e.CriarRegistroE210(); }), mensagem("E210", "E200"));
    EXPECT_EQ(MensagemDe<Erro>([&] { e.CriarRegistroE250(); }), mensagem("E250", "E210"));
    EXPECT_EQ(MensagemDe<Erro>([&] { e.CriarRegistroE310(); }), mensagem("E310", "E300"));
    EXPECT_EQ(MensagemDe<Erro>([&] { e.CriarRegistroE510(); }), mensagem("E510", "E500"));
    EXPECT_EQ(MensagemDe<Erro>([&] { e.CriarRegistroE520(); }), mensagem("E520", "E500"));
    // The message names the nearest parent, E520, even though the E500 above it is missing too. In
    // the same way E116 asks for E110, and only asking for the E110 itself reports E100.
    EXPECT_EQ(MensagemDe<Erro>([&] { e.CriarRegistroE530(); }), mensagem("E530", "E520"));
    EXPECT_EQ(MensagemDe<Erro>([&] { e.CriarRegistroE116(); }), mensagem("E116", "E110"));
    EXPECT_EQ(MensagemDe<Erro>([&] { e.ObterRegistroE110(); }), mensagem("E110", "E100"));

    // A grandparent is not enough: with an E200 but no E210, E250 is still refused.
    TRegistroE200 *primeiro = e.CriarRegistroE200();
    EXPECT_EQ(MensagemDe<Erro>([&] { e.CriarRegistroE250(); }), mensagem("E250", "E210"));
    e.CriarRegistroE500();
    EXPECT_EQ(MensagemDe<Erro>([&] { e.CriarRegistroE530(); }), mensagem("E530", "E520"));
    // The refused E530 must not leave an E520 behind that was made just to hold it.
    EXPECT_EQ(e.RegistroE001()->RegistroE500.ObterItem(0)->RegistroE520.Count(), 0);

    // Two E210 under the first E200 and one under the second make "last" testable at both levels.
    // E250 must land in the only E210 of the second E200, and the last E210 of the first, at index
    // 1, must stay empty.
    e.CriarRegistroE210();
    e.CriarRegistroE210();
    TRegistroE200 *segundo = e.CriarRegistroE200();
    TRegistroE210 *doSegundo = e.CriarRegistroE210();
    TRegistroE250 *obrigacao = e.CriarRegistroE250();
    EXPECT_EQ(primeiro->RegistroE210.Count(), 2);
    ASSERT_EQ(segundo->RegistroE210.Count(), 1);
    EXPECT_EQ(doSegundo->RegistroE250.ObterItem(0), obrigacao);
    EXPECT_EQ(primeiro->RegistroE210.ObterItem(1)->RegistroE250.Count(), 0);
}

// Handlers see the text without its closing bar, which is added after they return: "|E990|3" plus
// "|X" becomes "|E990|3|X|". The events before and after each put a line of their own into the
// file.
TEST(BlocoE, EventosDoE990SaoContados) {
    GeradorE g(2018, 1);
    g.e.OnBeforeWriteRegistroE990 = [](QString &l) { l = QStringLiteral("|ANTES"); };
    g.e.OnWriteRegistroE990 = [](QString &l) { l += QStringLiteral("|X"); };
    g.e.OnAfterWriteRegistroE990 = [](QString &l) { l = QStringLiteral("|DEPOIS"); };
    const QStringList linhas = g.Gravar();
    // E001, the line before and E990 itself; the line after it is in 9900 and 9999 only.
    const qsizetype i = linhas.indexOf(QStringLiteral("|E990|3|X|"));
    // indexOf gives -1 when the line is absent, and stopping unless the index is above zero also
    // makes i - 1 valid.
    ASSERT_GT(i, 0);
    EXPECT_EQ(linhas.at(i - 1), QStringLiteral("|ANTES|"));
    EXPECT_EQ(linhas.at(i + 1), QStringLiteral("|DEPOIS|"));
    // The inserted text is counted under its own first field, as if DEPOIS were a register name.
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|DEPOIS|1|")));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

// Fills blocks D and E with many nested registers and then checks the counters against the lines
// really written, instead of against fixed totals. A register written without being counted, or
// counted without being written, breaks the comparison.
TEST(BlocoE, ArquivoComBlocosDeServicosEApuracaoContaCadaRegistro) {
    GeradorE g(2023, 1, vl017);
    TBloco_0 &b0 = *g.sped.Bloco_0();
    b0.ObterRegistro0000()->IND_PERFIL = ipPerfilB;
    b0.ObterRegistro0001()->IND_MOV = imComDados;
    b0.CriarRegistro0150()->COD_PART = QStringLiteral("F1");

    TBloco_D &d = *g.sped.Bloco_D();
    TRegistroD001 &d001 = *d.ObterRegistroD001();
    d001.IND_MOV = imComDados;
    // Two documents with two D190 each give the four D190 expected at the end.
    for (int i = 0; i < 2; ++i) {
        TRegistroD100 *cte = d.CriarRegistroD100();
        cte->RegistroD110.CriarItem()->RegistroD120.CriarItem();
        cte->RegistroD160.CriarItem()->RegistroD162.CriarItem();
        d.CriarRegistroD190();
        d.CriarRegistroD190();
        cte->RegistroD195.CriarItem()->RegistroD197.CriarItem();
    }
    TRegistroD500 *conta = d.CriarRegistroD500();
    conta->RegistroD510.CriarItem();
    conta->RegistroD530.CriarItem();
    d.CriarRegistroD590();
    d001.RegistroD300.CriarItem()->RegistroD301.CriarItem();
    d001.RegistroD350.CriarItem()->RegistroD355.CriarItem()->RegistroD365.CriarItem()->RegistroD370.CriarItem();
    d001.RegistroD400.CriarItem()->RegistroD410.CriarItem()->RegistroD411.CriarItem();
    d001.RegistroD600.CriarItem()->RegistroD690.CriarItem();
    d001.RegistroD695.CriarItem()->RegistroD696.CriarItem()->RegistroD697.CriarItem();
    TRegistroD700 *nfcom = d001.RegistroD700.CriarItem();
    nfcom->COD_MOD = QStringLiteral("62");
    nfcom->RegistroD730.CriarItem()->RegistroD731.CriarItem();
    d001.RegistroD750.CriarItem()->RegistroD760.CriarItem()->RegistroD761.CriarItem();

    TBloco_E &e = g.e;
    e.CriarRegistroE100();
    e.CriarRegistroE116();
    e.ObterRegistroE110()->RegistroE111.CriarItem()->RegistroE113.CriarItem();
    // The state trees are created alternately, E200 and E300 for RJ and then for MG. Each creator
    // uses the last parent of its own tree, so both states get their own E210, E250 and E310.
    for (const char *uf : {"RJ", "MG"}) {
        e.CriarRegistroE200()->UF = QLatin1String(uf);
        e.CriarRegistroE210()->RegistroE220.CriarItem()->RegistroE230.CriarItem();
        e.CriarRegistroE250();
        e.CriarRegistroE300()->UF = QLatin1String(uf);
        e.CriarRegistroE310()->RegistroE316.CriarItem();
    }
    e.CriarRegistroE500();
    e.CriarRegistroE510();
    e.CriarRegistroE510();
    e.CriarRegistroE520();
    e.CriarRegistroE530()->RegistroE531.CriarItem();

    const QStringList linhas = g.Gravar();
    QMap<QString, int> porRegistro;
    // A name seen for the first time starts at zero in the map, so the increment gives 1. The
    // 9900, 9990 and 9999 lines are counted as well.
    for (const QString &l : linhas) ++porRegistro[l.mid(1, 4)];
    QMap<QString, int> declarados;
    for (const QString &l : Filtrar(linhas, QStringLiteral("9900"))) {
        const QStringList c = Campos(l);
        declarados[c.value(0)] = c.value(1).toInt();
    }
    // E100 and E110 are declared even without lines; here they have them.
    EXPECT_EQ(declarados, porRegistro);
    // Equal maps would also result if a register were missing from both, so these names are
    // checked to have reached the file.
    for (const char *reg : {"D100", "D190", "D600", "D700", "D761", "E210", "E250", "E310", "E316", "E510", "E531"})
        EXPECT_TRUE(porRegistro.contains(QLatin1String(reg))) << reg;
    EXPECT_EQ(porRegistro.value(QStringLiteral("D190")), 4);
    EXPECT_EQ(porRegistro.value(QStringLiteral("E316")), 2);
    // The pattern is anchored at the line start, so 9900 lines naming a D register stay out, while
    // D990 counts itself.
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("D990")).value(0),
              QStringLiteral("|D990|%1|").arg(linhas.filter(QRegularExpression(QStringLiteral("^\\|D"))).size()));
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("E990")).value(0),
              QStringLiteral("|E990|%1|").arg(linhas.filter(QRegularExpression(QStringLiteral("^\\|E"))).size()));
    // The expected total takes in all lines whose name starts with 9, so 9990 counts itself and
    // also the 9999 that follows it.
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("9990")).value(0),
              QStringLiteral("|9990|%1|").arg(linhas.filter(QRegularExpression(QStringLiteral("^\\|9"))).size()));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}
