// Block C, other documents: consumer notes, fiscal printers, supply bills, consolidated bills and
// electronic coupons; their lines, period and version rules, checks and counts.
#include "test_blococ_apoio.h"

using namespace zv::sped;
using namespace zv::sped::teste;

namespace {

// The tests that start here pair it with vl013, a period and layout in which C330 and C380 are
// left out. GerarC takes this first day and closes the period on the last day of the same month,
// here the 31st.
const QDate kJaneiro2018(2018, 1, 1);
const QDate kJan2023(2023, 1, 1);  // C810, C815, C870 and C880 exist from 2020

// "|REG|f1|f2|...|" from its fields.
QString L(const char *registro, const QStringList &campos) {
    // The last bar is added after the join, so n fields give n+1 bars behind the register name.
    // The fields "a" and "" under C001 would give "|C001|a||", which is why trailing blank fields
    // must be in the list and cannot be left off.
    return u'|' + QLatin1String(registro) + u'|' + campos.join(u'|') + u'|';
}

// Null strings join as nothing, so each one adds just its bar: Vazios(2) behind the field "9" ends
// the line as "9|||".
QStringList Vazios(int n) { return QStringList(n, QString()); }

// For runs of money fields that were not filled, which the writer prints as zero with two decimals
// and not as blank.
QStringList Zeros(int n) { return QStringList(n, QStringLiteral("0,00")); }

}  // namespace

// Profile A is the default of GerarC, so the first run both writes the lines and collects the
// profile messages. The messages do not stop the generation: the same registers appear in the file
// and in the error list.
TEST(BlocoCOutros, NotasDeConsumidorResumidasNoPerfilA) {
    const auto preencher = [](TZvSPEDFiscal &, TBloco_C &c) {
        // C320 and C321 are asked from the block, while C310 and C330 are added to the list of
        // their parent record. Both ways end up under this C300, in the order C300, C310, C320,
        // C321.
        TRegistroC300 *r = c.CriarRegistroC300();
        r->COD_MOD = QStringLiteral("2");
        r->SER = QStringLiteral("D");
        r->NUM_DOC_INI = QStringLiteral("1");
        r->NUM_DOC_FIN = QStringLiteral("9");
        r->DT_DOC = Dia(2018, 1, 5);
        r->VL_DOC = Rs(100);
        r->VL_PIS = Rs(0.65);
        r->VL_COFINS = Rs(3);
        r->RegistroC310.CriarItem()->NUM_DOC_CANC = QStringLiteral("5");
        TRegistroC320 *a = c.CriarRegistroC320();
        // Two digits go in and three come out: "00" is written as "000". COD_MOD above grows the
        // same way, from "2" to "02".
        a->CST_ICMS = QStringLiteral("00");
        a->CFOP = QStringLiteral("5102");
        a->ALIQ_ICMS = Rs(18);
        a->VL_OPR = a->VL_BC_ICMS = Rs(100);
        a->VL_ICMS = Rs(18);
        TRegistroC321 *i = c.CriarRegistroC321();
        i->COD_ITEM = QStringLiteral("P1");
        i->QTD = 2;
        i->UNID = QStringLiteral("UN");
        i->VL_ITEM = i->VL_BC_ICMS = Rs(100);
        i->VL_ICMS = Rs(18);
        i->VL_PIS = Rs(0.65);
        i->VL_COFINS = Rs(3);
        // Filled in on purpose although it must not appear. If the version or period rule broke, a
        // C330 line would show up in the block, raise the C990 total from 6 to 7 and add an entry
        // to 9900.
        TRegistroC330 *rest = i->RegistroC330.CriarItem();
        rest->QUANT_CONV = Rs(2);
        rest->UNID = QStringLiteral("UN");
        rest->VL_UNIT_CONV = Rs(1.5);
        rest->VL_UNIT_ICMS_ST_CONV_REST = 0.3;
    };
    const ArquivoC a = GerarC(kJaneiro2018, vl013, preencher);
    // The whole block is compared, so a missing line, an extra line or a changed order fails here.
    // The 6 in C990 counts C001, C300, C310, C320, C321 and C990 itself.
    EXPECT_EQ(a.BlocoC(),
              QStringList({QStringLiteral("|C001|0|"), QStringLiteral("|C300|02|D||1|9|05012018|100,00|0,65|3,00||"),
                           QStringLiteral("|C310|5|"), QStringLiteral("|C320|000|5102|18,00|100,00|100,00|18,00|0,00||"),
                           QStringLiteral("|C321|P1|2,000|UN|100,00|0,00|100,00|18,00|0,65|3,00|"),
                           QStringLiteral("|C990|6|")}));  // C330 came with the layout of 2020
    // The 9900 entries must agree with the lines above: one for each register type written, in
    // file order, and none for the C330 that was left out.
    EXPECT_EQ(a.Entradas(), QStringList({QStringLiteral("C001=1"), QStringLiteral("C300=1"), QStringLiteral("C310=1"),
                                         QStringLiteral("C320=1"), QStringLiteral("C321=1"),
                                         QStringLiteral("C990=1")}));
    QStringList avisos;
    // One message per register type is expected, in the order in which the registers are written.
    // The list is compared whole, so a C330 message would fail the test too.
    for (const char *r : {"C300", "C310", "C320", "C321"})
        avisos << QStringLiteral("O Registro%1, não deve ser gerado em movimentações de saída, no PerfilA, conforme "
                                 "ATO COTEPE 09/08")
                      .arg(QLatin1String(r));
    EXPECT_EQ(a.Mensagens(QStringLiteral("O Registro")), avisos);
    // The same data under profile B must raise none of these messages, which ties them to the
    // profile and not to the content of the records.
    EXPECT_TRUE(GerarC(kJaneiro2018, vl013, preencher, QStringLiteral("SP"), ipPerfilB)
                    .Mensagens(QStringLiteral("O Registro"))
                    .isEmpty());
}

// The mirror of the previous test: C350, C370 and C390 are the registers reported under profile B.
// C350 carries the document, C370 its item and C390 the totals by CST, CFOP and rate.
TEST(BlocoCOutros, NotasDeConsumidorUmaAUmaNoPerfilB) {
    const auto preencher = [](TZvSPEDFiscal &, TBloco_C &c) {
        TRegistroC350 *n = c.CriarRegistroC350();
        n->SER = QStringLiteral("1");
        n->NUM_DOC = QStringLiteral("10");
        n->DT_DOC = Dia(2018, 1, 6);
        n->CNPJ_CPF = QStringLiteral("123");
        n->VL_MERC = n->VL_DOC = Rs(12.5);
        TRegistroC370 *i = c.CriarRegistroC370();
        // Padded with zeros to three digits: "1" becomes "001" in the C370 line. CNPJ_CPF of the
        // C350, in contrast, leaves as the "123" that was put in.
        i->NUM_ITEM = QStringLiteral("1");
        i->COD_ITEM = QStringLiteral("P1");
        i->QTD = 1;
        i->UNID = QStringLiteral("UN");
        i->VL_ITEM = Rs(12.5);  // three decimals asked, the money mask gives two
        // Like the C330 of the previous test, this C380 is there to be left out. It must be absent
        // from the lines, from the C990 total of 5 and from the profile messages.
        TRegistroC380 *r = i->RegistroC380.CriarItem();
        r->CST_ICMS = QStringLiteral("060");
        r->CFOP = QStringLiteral("5405");
        TRegistroC390 *a = c.CriarRegistroC390();
        a->CST_ICMS = QStringLiteral("060");
        a->CFOP = QStringLiteral("5405");
        a->VL_OPR = Rs(12.5);
    };
    const ArquivoC a = GerarC(kJaneiro2018, vl013, preencher, QStringLiteral("SP"), ipPerfilB);
    EXPECT_EQ(a.BlocoC(), QStringList({QStringLiteral("|C001|0|"),
                                       QStringLiteral("|C350|1||10|06012018|123|12,50|12,50|0,00|0,00|0,00||"),
                                       QStringLiteral("|C370|001|P1|1,000|UN|12,50|0,00|"),
                                       QStringLiteral("|C390|060|5405|0,00|12,50|0,00|0,00|0,00||"),
                                       QStringLiteral("|C990|5|")}));  // no C380 before 2020
    // Just three registers are listed, because the C380 that was not written must not be reported
    // either.
    QStringList avisos;
    for (const char *r : {"C350", "C370", "C390"})
        avisos << QStringLiteral("O Registro%1, não deve ser gerado em movimentações de saída, no PerfilB, conforme "
                                 "ATO COTEPE 09/08")
                      .arg(QLatin1String(r));
    EXPECT_EQ(a.Mensagens(QStringLiteral("O Registro")), avisos);
}

// One tree of C400 records runs through three generations: October 2013 in profile A, September
// 2013 in profile A and October 2013 in profile B. The lambda rebuilds the records each time,
// since every GerarC call starts from a new Gerador.
TEST(BlocoCOutros, EmissorDeCupomComDatasDeTamanho) {
    const auto preencher = [](TZvSPEDFiscal &sped, TBloco_C &c) {
        // Registers P1 and leaves P9 out, so that the item check further down has one code that
        // exists and one that does not.
        sped.Bloco_0()->CriarRegistro0200()->COD_ITEM = QStringLiteral("P1");
        TRegistroC400 *ecf = c.ObterRegistroC001()->RegistroC400.CriarItem();
        ecf->COD_MOD = QStringLiteral("2D");
        ecf->ECF_MOD = QStringLiteral("MOD");
        ecf->ECF_FAB = QStringLiteral("FAB1");
        ecf->ECF_CX = QStringLiteral("1");
        TRegistroC405 *z = ecf->RegistroC405.CriarItem();
        z->DT_DOC = Dia(2013, 10, 1);
        // Each counter has its own width: 5 is written as "005", 7 as "000007" and, from October
        // 2013, 1234 as "000001234".
        z->CRO = 5;
        z->CRZ = 7;
        z->NUM_COO_FIN = 1234;
        z->GT_FIN = Rs(1000);
        z->VL_BRT = Rs(100);
        // A C410 without values still gives a line, with both amounts at 0,00.
        z->RegistroC410.CriarItem();
        TRegistroC420 *f1 = z->RegistroC420.CriarItem();
        f1->COD_TOT_PAR = QStringLiteral("F1");
        f1->VLR_ACUM_TOT = Rs(50);
        // Two items under the same totalizer show how often each message comes: the profile
        // message appears once for the two C425 lines, while the missing code is reported for P9
        // alone. The order P9, P1 is kept in the file.
        for (const char *item : {"P9", "P1"}) {
            TRegistroC425 *i = f1->RegistroC425.CriarItem();
            i->COD_ITEM = QLatin1String(item);
            i->QTD = 1;
        }
        // Hangs a C430 on the P9 item, as the C480 below hangs on the coupon item. Neither is
        // written for this period and layout, so the C990 total stays at 13.
        f1->RegistroC425.ObterItem(0)->RegistroC430.CriarItem();
        TRegistroC420 *t = z->RegistroC420.CriarItem();
        t->COD_TOT_PAR = QStringLiteral("T18,00");
        // Written with two digits, "03". The F1 totalizer above never sets NR_TOT and its field
        // comes out blank, not as "00".
        t->NR_TOT = 3;
        // COD_SIT is not set and is written as "00". The four fields after VL_DOC are blank here
        // and not 0,00.
        TRegistroC460 *cupom = z->RegistroC460.CriarItem();
        cupom->COD_MOD = QStringLiteral("2D");
        cupom->NUM_DOC = QStringLiteral("123");
        cupom->DT_DOC = Dia(2013, 10, 2);
        cupom->VL_DOC = Rs(10);
        TRegistroC470 *item = cupom->RegistroC470.CriarItem();  // created before C465, written after it
        item->COD_ITEM = QStringLiteral("P9");
        item->QTD = 1;
        item->VL_ITEM = Rs(10);
        // Two digits again widened to three, "000", the value that the C490 record below receives
        // already complete.
        item->CST_ICMS = QStringLiteral("00");
        item->CFOP = QStringLiteral("5102");
        item->ALIQ_ICMS = Rs(18);
        item->RegistroC480.CriarItem();
        TRegistroC465 *sat = cupom->RegistroC465.CriarItem();
        sat->CHV_CFE = QStringLiteral("CFE");
        sat->NUM_CCF = QStringLiteral("55");
        TRegistroC490 *an = z->RegistroC490.CriarItem();
        an->CST_ICMS = QStringLiteral("000");
        an->CFOP = QStringLiteral("5102");
        an->ALIQ_ICMS = Rs(18);
        an->VL_OPR = an->VL_BC_ICMS = Rs(10);
        an->VL_ICMS = Rs(1.8);
    };
    const ArquivoC a = GerarC(QDate(2013, 10, 1), vl007, preencher);
    // The order follows the layout and not the order of creation. Each C420 is followed by its own
    // C425 lines before the next C420 starts, and C490 closes the reduction after the coupons.
    EXPECT_EQ(a.BlocoC(),
              QStringList({QStringLiteral("|C001|0|"), QStringLiteral("|C400|2D|MOD|FAB1|1|"),
                           QStringLiteral("|C405|01102013|005|000007|000001234|1000,00|100,00|"),
                           QStringLiteral("|C410|0,00|0,00|"), QStringLiteral("|C420|F1|50,00|||"),
                           QStringLiteral("|C425|P9|1,000||0,00|0,00|0,00|"),
                           QStringLiteral("|C425|P1|1,000||0,00|0,00|0,00|"), QStringLiteral("|C420|T18,00|0,00|03||"),
                           QStringLiteral("|C460|2D|00|000000123|02102013|10,00|||||"), QStringLiteral("|C465|CFE|55|"),
                           QStringLiteral("|C470|P9|1,000|0,000||10,00|000|5102|18,00|0,00|0,00|"),
                           QStringLiteral("|C490|000|5102|18,00|10,00|10,00|1,80||"), QStringLiteral("|C990|13|")}));
    // The filter keeps just the messages that mention C425, so P9 being used again in the C470
    // item has no bearing on this list.
    EXPECT_EQ(a.Mensagens(QStringLiteral("C425")),
              QStringList({QStringLiteral("O RegistroC425, não é obrigatório no PerfilA."),
                           QStringLiteral("(C-C425) ITENS: O código do item \"P9\" não existe no registro 0200!")}));

    // Before October 2013 the coupon numbers have six digits.
    const ArquivoC antes = GerarC(QDate(2013, 9, 1), vl007, preencher);
    // The records still carry dates of October 2013; only the period of the file moved to
    // September. The width is therefore chosen by the file period and not by DT_DOC. Campos leaves
    // out the register name, so index 3 is the fourth field, NUM_COO_FIN.
    EXPECT_EQ(Campos(Filtrar(antes.linhas, QStringLiteral("C405")).value(0))[3], QStringLiteral("001234"));
    EXPECT_EQ(Campos(Filtrar(antes.linhas, QStringLiteral("C460")).value(0))[2], QStringLiteral("000123"));

    const ArquivoC perfilB = GerarC(QDate(2013, 10, 1), vl007, preencher, QStringLiteral("SP"), ipPerfilB);
    EXPECT_EQ(perfilB.Mensagens(QStringLiteral("PerfilB")).size(), 3);  // C460, C465, C470
    // The C425 message that profile A raised must be gone in profile B, where the coupon registers
    // are the ones reported.
    EXPECT_TRUE(perfilB.Mensagens(QStringLiteral("não é obrigatório")).isEmpty());
}

// The notice needs two conditions at once, the state and the period. The three runs change one
// condition at a time: Bahia in January 2014, Bahia in December 2013 and another state in January
// 2014.
TEST(BlocoCOutros, ResumoDaBahiaAvisadoDe2014EmDiante) {
    const auto preencher = [](TZvSPEDFiscal &, TBloco_C &c) {
        TRegistroC495 *r = c.CriarRegistroC495();
        r->ALIQ_ICMS = Rs(17);
        r->COD_ITEM = QStringLiteral("P1");
        r->QTD = 2;
    };
    const QString aviso = QStringLiteral("A partir de 01/01/2014, os contribuintes situados na Bahia obrigados a este "
                                         "registro devem apresentar o registro C425.");
    const ArquivoC ba2014 = GerarC(QDate(2014, 1, 1), vl008, preencher, QStringLiteral("BA"));
    // Exactly one notice. The C495 line is written all the same, as the next check shows: the
    // rate, the item, two quantities with three decimals, a blank unit and nine zero amounts.
    EXPECT_EQ(ba2014.erros.filter(aviso).size(), 1);
    EXPECT_EQ(Filtrar(ba2014.linhas, QStringLiteral("C495")),
              QStringList{L("C495", QStringList{QStringLiteral("17,00"), QStringLiteral("P1"), QStringLiteral("2,000"),
                                                QStringLiteral("0,000"), QString()} +
                                        Zeros(9))});
    // December 2013 is the last month before the limit, so this run guards the boundary from
    // below.
    EXPECT_TRUE(GerarC(QDate(2013, 12, 1), vl007, preencher, QStringLiteral("BA")).erros.filter(aviso).isEmpty());
    EXPECT_TRUE(GerarC(QDate(2014, 1, 1), vl008, preencher, QStringLiteral("SE")).erros.filter(aviso).isEmpty());
}

// The period stays at January 2020 in the three runs and just COD_VER changes, so a difference in
// the C500 line comes from the layout version. Profile B is used to raise the C510 message checked
// at the end.
TEST(BlocoCOutros, ContaDeEnergiaPorVersao) {
    const auto preencher = [](TZvSPEDFiscal &, TBloco_C &c) {
        TRegistroC500 *e = c.CriarRegistroC500();
        e->IND_OPER = ioSaida;
        e->COD_MOD = QStringLiteral("66");
        e->COD_SIT = sdRegular;
        e->COD_CONS = QStringLiteral("01");
        e->NUM_DOC = QStringLiteral("77");
        e->DT_DOC = e->DT_E_S = Dia(2020, 1, 3);
        e->VL_DOC = Rs(200);
        // VL_PIS is filled and VL_COFINS is not: the line gives "1,30" for the first and a blank
        // for the second, unlike the other amounts of the C500, which print 0,00 when not set.
        e->VL_PIS = Rs(1.3);
        e->TP_LIGACAO = tlBifasico;
        e->COD_GRUPO_TENSAO = 3;
        e->CHV_DOCe = QStringLiteral("K66");
        e->FIN_DOCe = fedNormal;
        e->IND_DEST = idaNaoContribuinte;
        e->COD_MUN_DEST = QStringLiteral("3550308");
        // Set before ENER_INJET but written after it: vl016 ends with "7,00" and then "2,50". The
        // two different numbers would reveal a swap.
        e->OUTRAS_DED = 2.5;
        e->ENER_INJET = 7;
        TRegistroC510 *i = e->RegistroC510.CriarItem();
        i->NUM_ITEM = QStringLiteral("1");
        i->COD_CLASS = QStringLiteral("101");
        i->QTD = 150;
        // C590 is asked from the block and C595 from the document itself. In the file the C590 and
        // its C591 come before the C595 and its C597.
        TRegistroC590 *a = c.CriarRegistroC590();
        a->CST_ICMS = QStringLiteral("000");
        a->CFOP = QStringLiteral("5258");
        a->ALIQ_ICMS = Rs(25);
        a->VL_OPR = Rs(200);
        a->RegistroC591.CriarItem()->VL_FCP_OP = Rs(2);
        TRegistroC595 *obs = e->RegistroC595.CriarItem();
        obs->COD_OBS = QStringLiteral("O1");
        obs->RegistroC597.CriarItem()->COD_AJ = QStringLiteral("AJ");
    };
    // The 26 fields common to the three versions: 12 up to VL_DOC, nine zero amounts and five more
    // up to COD_GRUPO_TENSAO.
    const QStringList base = QStringList{QStringLiteral("1"), QStringLiteral("0"), QString(), QStringLiteral("66"),
                                         QStringLiteral("00"), QString(), QString(), QStringLiteral("01"),
                                         QStringLiteral("000000077"), QStringLiteral("03012020"),
                                         QStringLiteral("03012020"), QStringLiteral("200,00")} +
                             Zeros(9) + QStringList{QString(), QStringLiteral("1,30"), QString(), QStringLiteral("2"),
                                                    QStringLiteral("03")};
    // Six fields more than vl013, 32 in total. FIN_DOCe gives "1" and IND_DEST gives "9".
    const QStringList v014 = base + QStringList{QStringLiteral("K66"), QStringLiteral("1"), QString(),
                                                QStringLiteral("9"), QStringLiteral("3550308"), QString()};
    // Seven fields more than vl014, 39 in total: five that this test leaves blank, then the energy
    // values with two decimals.
    const QStringList v016 = v014 + Vazios(5) + QStringList{QStringLiteral("7,00"), QStringLiteral("2,50")};
    const struct {
        TZvVersaoLeiaute versao;
        QStringList campos;
    } casos[] = {{vl013, base}, {vl014, v014}, {vl016, v016}};
    for (const auto &c : casos) {
        const ArquivoC a = GerarC(QDate(2020, 1, 1), c.versao, preencher, QStringLiteral("SP"), ipPerfilB);
        EXPECT_EQ(Filtrar(a.linhas, QStringLiteral("C500")), QStringList{L("C500", c.campos)}) << c.versao;
        // Skips C001 and the C500, whose length depends on the version and was checked above. What
        // is left must be the same in the three versions, and the 8 in C990 counts the two skipped
        // lines as well.
        EXPECT_EQ(a.BlocoC().mid(2),
                  QStringList({L("C510", QStringList{QStringLiteral("001"), QString(), QStringLiteral("0101"),
                                                     QStringLiteral("150,000"), QString()} +
                                             Zeros(2) + QStringList{QStringLiteral("000"), QStringLiteral("0000")} +
                                             Zeros(6) + QStringList{QStringLiteral("0"), QString()} + Zeros(2) +
                                             Vazios(1)),
                               QStringLiteral("|C590|000|5258|25,00|200,00|0,00|0,00|0,00|0,00|0,00||"),
                               QStringLiteral("|C591|2,00|0,00|"), QStringLiteral("|C595|O1||"),
                               QStringLiteral("|C597|AJ|||0,00|0,00|0,00|0,00|"), QStringLiteral("|C990|8|")}))
            << c.versao;
        EXPECT_EQ(a.Mensagens(QStringLiteral("C510")),
                  QStringList{QStringLiteral("O RegistroC510, não deve ser gerado em movimentações de entrada nem "
                                             "saída, no PerfilB , conforme ATO COTEPE 09/08")});
    }
}

// Each row changes model, class, operation, recipient and connection type, then states how three
// fields of the C500 must be written and how many messages of each check must appear.
TEST(BlocoCOutros, ContaDeEnergiaCodigosEChecagens) {
    struct Caso {
        const char *nome;
        const char *modelo, *classe;
        TZvIndOperacao operacao;
        TZvIndicadorDestinatarioAcessante destino;
        TZvTipoLigacaoEnergia ligacao;
        const char *finalidade, *destinatario, *tipoLigacao;
        // The class "08" is accepted for model 06 and reported for model 29, while model 21 is
        // reported for the model itself. The two checks are counted apart so that one cannot hide
        // the other.
        int avisosModelo, avisosClasse;
    } casos[] = {
        {"06 com finalidade", "06", "08", ioSaida, idaNaoContribuinte, tlNaoInformado, "", "9", "", 0, 0},
        {"66 com finalidade", "66", "01", ioEntrada, idaNaoContribuinte, tlTrifasico, "1", "", "3", 0, 0},
        {"29 com classe 08", "29", "08", ioEntrada, idaContribuinteICMS, TZvTipoLigacaoEnergia(7), "", "", "", 0, 1},
        {"modelo 21", "21", "01", ioSaida, idaContribuinteIsento, tlMonofasico, "", "2", "1", 1, 0},
    };
    for (const Caso &c : casos) {
        // Capturing the loop variable by reference holds because GerarC runs the lambda before it
        // returns.
        const ArquivoC a = GerarC(QDate(2018, 1, 1), vl014, [&](TZvSPEDFiscal &, TBloco_C &b) {
            TRegistroC500 *e = b.CriarRegistroC500();
            e->COD_MOD = QLatin1String(c.modelo);
            e->COD_CONS = QLatin1String(c.classe);
            e->IND_OPER = c.operacao;
            e->IND_DEST = c.destino;
            e->TP_LIGACAO = c.ligacao;
            // Set in every row, yet just the model 66 row expects it in the line. The other models
            // must leave the field blank.
            e->FIN_DOCe = fedNormal;
        });
        const QStringList campos = Campos(Filtrar(a.linhas, QStringLiteral("C500")).value(0));
        // Stops the test when the line is missing or has another length, because the indexes below
        // would run past the end of the list. 32 is the field count of the C500 in vl014.
        ASSERT_EQ(campos.size(), 32) << c.nome;
        // The value 7 in the model 29 row lies outside the known connection types and must come
        // out blank, without stopping the generation.
        EXPECT_EQ(campos[24], QLatin1String(c.tipoLigacao)) << c.nome;
        EXPECT_EQ(campos[27], QLatin1String(c.finalidade)) << c.nome;
        // The recipient is written for the two outgoing operations, as "9" and "2", and stays
        // blank for the two incoming ones even though IND_DEST is set.
        EXPECT_EQ(campos[29], QLatin1String(c.destinatario)) << c.nome;
        EXPECT_EQ(a.Mensagens(QStringLiteral("não está na lista")).size(), c.avisosModelo) << c.nome;
        EXPECT_EQ(a.Mensagens(QStringLiteral("Tabela 4.4.2")).size(), c.avisosClasse) << c.nome;
    }
    // Checks the full text of both messages and their order. The first document has no class at
    // all, and the list shows that it raises the model message and nothing more under this filter.
    const ArquivoC modelo21 = GerarC(QDate(2018, 1, 1), vl014, [](TZvSPEDFiscal &, TBloco_C &b) {
        b.CriarRegistroC500()->COD_MOD = QStringLiteral("21");
        TRegistroC500 *agua = b.CriarRegistroC500();
        agua->COD_MOD = QStringLiteral("29");
        agua->COD_CONS = QStringLiteral("08");
    });
    EXPECT_EQ(modelo21.Mensagens(QStringLiteral("Registro C500")),
              QStringList({QStringLiteral("Registro C500 : O código do modelo \"21\" não está na lista de valores "
                                          "válidos \"[06, 28, 29, 66]\" !"),
                           QStringLiteral("Registro C500 : Se o modelo for 06 (energia elétrica) ou 28 (gás "
                                          "canalizado), os valores válidos são \"[01, 02, 03, 04, 05, 06, 07, 08]\". "
                                          "Se o modelo for 29 (água canalizada), o valor deve constar da Tabela 4.4.2 "
                                          "do Ato COTEPE/ICMS nº 09, de 18 de abril de 2008. !")}));
}

// Both cases call GravarArquivo on a Gerador directly, since the generation must end in an
// exception and GerarC would have no file to return.
TEST(BlocoCOutros, ValoresForaDasTabelasInterrompemAGeracao) {
    Gerador finalidade(Dia(2018, 1, 1), Dia(2018, 1, 31));
    finalidade.sped.Bloco_C()->ObterRegistroC001()->IND_MOV = imComDados;
    TRegistroC500 *e = finalidade.sped.Bloco_C()->CriarRegistroC500();
    // Model 66 is needed to reach the conversion of FIN_DOCe. An unknown value here raises an
    // exception, whereas an unknown connection type was written as a blank.
    e->COD_MOD = QStringLiteral("66");
    e->FIN_DOCe = TZvFinalidadeEmissaoDocumentoEletronico(9);
    EXPECT_EQ(MensagemDe<EZvSPEDFiscalException>([&] { finalidade.sped.GravarArquivo(); }),
              QStringLiteral("TZvFinalidadeEmissaoDocumentoEletronico com valor inválido."));

    Gerador energia(Dia(2018, 1, 1), Dia(2018, 1, 31));
    // ENER_INJET is part of the line in vl016 but not in vl014, so the version has to be raised
    // for the text "abc" to be converted and refused.
    energia.sped.Bloco_0()->ObterRegistro0000()->COD_VER = vl016;
    energia.sped.Bloco_C()->ObterRegistroC001()->IND_MOV = imComDados;
    energia.sped.Bloco_C()->CriarRegistroC500()->ENER_INJET = QStringLiteral("abc");
    EXPECT_EQ(MensagemDe<EZvTXTClassErro>([&] { energia.sped.GravarArquivo(); }),
              QStringLiteral("Parâmetro \"Value\" não possui um valor numérico."));
}

// C600 and C700 hang straight from C001. Both families are written in profile A, but the messages
// expected at the end name just C600 and its children.
TEST(BlocoCOutros, ContasConsolidadas) {
    const ArquivoC a = GerarC(
        kJaneiro2018, vl013,
        [](TZvSPEDFiscal &, TBloco_C &c) {
            TRegistroC600 *r = c.ObterRegistroC001()->RegistroC600.CriarItem();
            r->COD_MOD = QStringLiteral("6");
            // Short codes are filled on the left up to their size: "355030" becomes "0355030", SER
            // "1" becomes "0001" and COD_CONS "1" becomes "01".
            r->COD_MUN = QStringLiteral("355030");
            r->SER = QStringLiteral("1");
            r->COD_CONS = QStringLiteral("1");
            r->DT_DOC = Dia(2018, 1, 31);
            r->RegistroC601.CriarItem()->NUM_DOC_CANC = QStringLiteral("8");
            TRegistroC610 *i = r->RegistroC610.CriarItem();
            i->COD_CLASS = QStringLiteral("101");
            i->QTD = 12.5;
            i->ALIQ_ICMS = Rs(25);
            TRegistroC690 *an = r->RegistroC690.CriarItem();
            an->CST_ICMS = QStringLiteral("000");
            an->CFOP = QStringLiteral("5258");
            an->ALIQ_ICMS = Rs(25);
            an->VL_OPR = Rs(100);
            // Set before VL_BC_ICMS but written after VL_ICMS. The four amounts 100, 99, 24.75 and
            // 1 all differ, so a wrong field order would show in the C690 line.
            an->VL_RED_BC = Rs(1);
            an->VL_BC_ICMS = Rs(99);
            an->VL_ICMS = Rs(24.75);
            an->COD_OBS = QStringLiteral("OB");
            TRegistroC700 *m = c.ObterRegistroC001()->RegistroC700.CriarItem();
            m->COD_MOD = QStringLiteral("6");
            m->SER = QStringLiteral("1");
            m->NRO_ORD_INI = 1;
            // The order numbers take nine digits: 1 and 250 become "000000001" and "000000250".
            m->NRO_ORD_FIN = 250;
            m->DT_DOC_INI = Dia(2018, 1, 1);
            m->DT_DOC_FIN = Dia(2018, 1, 31);
            TRegistroC790 *t = m->RegistroC790.CriarItem();
            t->CST_ICMS = QStringLiteral("000");
            t->CFOP = QStringLiteral("5258");
            TRegistroC791 *uf = t->RegistroC791.CriarItem();
            uf->UF = QStringLiteral("RJ");
            uf->VL_ICMS_ST = Rs(3);
        },
        QStringLiteral("SP"), ipPerfilA);
    EXPECT_EQ(a.BlocoC(),
              QStringList({QStringLiteral("|C001|0|"),
                           L("C600", QStringList{QStringLiteral("06"), QStringLiteral("0355030"), QStringLiteral("0001"),
                                                 QStringLiteral("000"), QStringLiteral("01"), QStringLiteral("0"),
                                                 QStringLiteral("0"), QStringLiteral("31012018")} +
                                         Zeros(2) + QStringList{QStringLiteral("0")} + Zeros(10)),
                           QStringLiteral("|C601|8|"),
                           L("C610", QStringList{QStringLiteral("0101"), QString(), QStringLiteral("12,500"), QString()} +
                                         Zeros(2) + QStringList{QStringLiteral("000"), QStringLiteral("0000"),
                                                                QStringLiteral("25,00")} +
                                         Zeros(6) + Vazios(1)),
                           QStringLiteral("|C690|000|5258|25,00|100,00|99,00|24,75|1,00|0,00|0,00|OB|"),
                           QStringLiteral("|C700|06|0001|000000001|000000250|01012018|31012018|||"),
                           QStringLiteral("|C790|000|5258|0,00|0,00|0,00|0,00|0,00|0,00|0,00||"),
                           QStringLiteral("|C791|RJ|0,00|3,00|"), QStringLiteral("|C990|9|")}));
    QStringList avisos;
    for (const char *r : {"C600", "C601", "C610", "C690"})
        avisos << QStringLiteral("O Registro%1, não deve ser gerado em movimentações de entrada nem saída, no PerfilA "
                                 ", conforme ATO COTEPE 09/08")
                      .arg(QLatin1String(r));
    EXPECT_EQ(a.Mensagens(QStringLiteral("O Registro")), avisos);
}

// The same data runs in vl017 and in vl016 for January 2023, so the lines that disappear in the
// second run depend on the version and not on the period.
TEST(BlocoCOutros, CuponsEletronicos) {
    const auto preencher = [](TZvSPEDFiscal &, TBloco_C &c) {
        TRegistroC800 *cancelado = c.ObterRegistroC001()->RegistroC800.CriarItem();
        cancelado->COD_MOD = QStringLiteral("59");
        cancelado->COD_SIT = sdCancelado;
        cancelado->NUM_CFE = QStringLiteral("12");
        // This amount must not reach the file. In a cancelled coupon the value fields are blank
        // even when filled, while the number and the nine digits of NR_SAT are still written.
        cancelado->VL_PIS = 1.5;
        TRegistroC800 *cupom = c.ObterRegistroC001()->RegistroC800.CriarItem();
        // DT_DOC is left unset and comes out as "30121899" in this regular coupon; in the
        // cancelled one the same field is blank.
        cupom->COD_MOD = QStringLiteral("59");
        cupom->NUM_CFE = QStringLiteral("13");
        cupom->VL_CFE = Rs(20);
        cupom->VL_PIS = 0.13;
        // Padded to nine digits in the C800, "000001234", but written as "1234" in the C860
        // further down.
        cupom->NR_SAT = QStringLiteral("1234");
        TRegistroC810 *item = cupom->RegistroC810.CriarItem();
        item->NUM_ITEM = QStringLiteral("1");
        item->COD_ITEM = QStringLiteral("P1");
        item->QTD = 2;
        item->VL_ITEM = Rs(20);
        // RegistroC815 is a member of the item and not a list, so nothing has to be created. Its
        // values take six decimals: 2 is written as "2,000000" and 1.25 as "1,250000".
        item->RegistroC815.QUANT_CONV = 2;
        item->RegistroC815.VL_UNIT_ICMS_OP_CONV = 1.25;
        item->RegistroC815.VL_UNIT_FCP_ST_CONV_COMPL = 0.5;
        TRegistroC850 *an = cupom->RegistroC850.CriarItem();
        an->CST_ICMS = QStringLiteral("000");
        an->CFOP = QStringLiteral("5102");
        an->ALIQ_ICMS = Rs(18);
        TRegistroC855 *obs = cupom->RegistroC855.CriarItem();
        obs->COD_OBS = QStringLiteral("O1");
        TRegistroC857 *aj = obs->RegistroC857.CriarItem();
        aj->COD_AJ = QStringLiteral("AJ");
        aj->COD_ITEM = QStringLiteral("P1");
        aj->ALIQ_ICMS = Rs(18);

        TRegistroC860 *resumo = c.ObterRegistroC001()->RegistroC860.CriarItem();
        resumo->COD_MOD = QStringLiteral("59");
        resumo->NR_SAT = QStringLiteral("1234");
        resumo->DT_DOC = Dia(2018, 1, 9);
        resumo->DOC_INI = QStringLiteral("1");
        resumo->DOC_FIM = QStringLiteral("9");
        // The C880 of this record is never touched, yet its line is expected right after the C870
        // with the default values of c880.
        TRegistroC870 *ri = resumo->RegistroC870.CriarItem();
        ri->COD_ITEM = QStringLiteral("P1");
        ri->QTD = 3;
        resumo->RegistroC890.CriarItem()->CFOP = QStringLiteral("5102");
        resumo->RegistroC895.CriarItem()->RegistroC897.CriarItem();
    };
    const QStringList c815 = QStringList{QString(), QStringLiteral("2,000000"), QString(), QStringLiteral("0,000000"),
                                         QString(), QStringLiteral("1,250000")} +
                             Vazios(6) + QStringList{QStringLiteral("0,500000")};
    const QStringList c880 =
        QStringList{QString(), QStringLiteral("0,000000"), QString(), QStringLiteral("0,000")} + Vazios(9);
    const ArquivoC a = GerarC(kJan2023, vl017, preencher);
    // The 15 in C990 includes the C815 and C880 lines, which follow their C810 and C870.
    EXPECT_EQ(a.BlocoC(),
              QStringList({QStringLiteral("|C001|0|"),
                           L("C800", QStringList{QStringLiteral("59"), QStringLiteral("02"), QStringLiteral("000012")} + Vazios(5) +
                                         QStringList{QStringLiteral("000000000")} + Vazios(7)),
                           L("C800", QStringList{QStringLiteral("59"), QStringLiteral("00"), QStringLiteral("000013"),
                                                 QStringLiteral("30121899"), QStringLiteral("20,00"), QStringLiteral("0,13"),
                                                 QString(), QString(), QStringLiteral("000001234"), QString()} +
                                         Zeros(4) + Vazios(2)),
                           QStringLiteral("|C810|1|P1|2,00000||20,00|||"), L("C815", c815),
                           QStringLiteral("|C850|000|5102|18,00|0,00|0,00|0,00||"), QStringLiteral("|C855|O1||"),
                           QStringLiteral("|C857|AJ||P1|0,00|18,00|0,00|0,00|"),
                           QStringLiteral("|C860|59|1234|09012018|1|9|"), QStringLiteral("|C870|P1|3,00000||||"),
                           L("C880", c880), QStringLiteral("|C890|000|5102|0,00|0,00|0,00|0,00||"),
                           QStringLiteral("|C895|||"), QStringLiteral("|C897||||0,00|0,00|0,00|0,00|"),
                           QStringLiteral("|C990|15|")}));
    EXPECT_EQ(a.Entradas(), QStringList({QStringLiteral("C001=1"), QStringLiteral("C800=2"), QStringLiteral("C810=1"),
                                         QStringLiteral("C815=1"), QStringLiteral("C850=1"), QStringLiteral("C855=1"),
                                         QStringLiteral("C857=1"), QStringLiteral("C860=1"), QStringLiteral("C870=1"),
                                         QStringLiteral("C880=1"), QStringLiteral("C890=1"), QStringLiteral("C895=1"),
                                         QStringLiteral("C897=1"), QStringLiteral("C990=1")}));

    // Before version 017 the C855 and C895 lists are neither written nor counted.
    const ArquivoC antigo = GerarC(kJan2023, vl016, preencher);
    // Children are checked along with their parents, since a C857 or C897 left behind would stand
    // in the file without a record above it.
    for (const char *r : {"C855", "C857", "C895", "C897"}) {
        EXPECT_TRUE(Filtrar(antigo.linhas, QLatin1String(r)).isEmpty()) << r;
        EXPECT_TRUE(antigo.Entradas().filter(QLatin1String(r)).isEmpty()) << r;
    }
    // Four lines fewer than in vl017: 15 less C855, C857, C895 and C897 gives 11.
    EXPECT_EQ(antigo.BlocoC().last(), QStringLiteral("|C990|11|"));
}
