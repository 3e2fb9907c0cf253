// Block C, goods documents: the record tree and its creators, the C100 family's lines, their
// period and version rules, the void rule, the checks and events, and the block's counts.
#include "test_blococ_apoio.h"

#include <QtCore/QRegularExpression>

using namespace zv::sped;
using namespace zv::sped::teste;

namespace {

// Checks the tree that TBloco_C holds and the text the writer makes of it. The first test works on
// the tree alone; most others give GerarC a period, a layout version and a callback that fills the
// block, then compare the lines, register entries and messages that come back. The creators on
// TBloco_C hang a child under the last parent made, so the order of calls matters, while CriarItem
// on a list names the parent directly. Expected lines are literal, so a changed default, decimal
// count or field position shows up here. The last test drives the writer itself, part by part.
const QDate kJan2018(2018, 1, 1);
const QDate kJan2021(2021, 1, 1);  // C180 and C185 exist from 2020, C181 and C186 from 2021

// A sale of two items with two analytic lines, all amounts set.
void PreencherVenda(TBloco_C &c) {
    // CriarRegistroC101 further down takes no parent argument and goes under the last C100, so
    // this document has to be created first. The items and analytic lines hang on the returned
    // pointer and do not depend on that.
    TRegistroC100 *n = c.CriarRegistroC100();
    n->IND_OPER = ioSaida;
    n->COD_PART = QStringLiteral("C1");
    n->COD_MOD = QStringLiteral("55");
    n->SER = QStringLiteral("1");
    n->NUM_DOC = QStringLiteral("123");
    n->CHV_NFE = QStringLiteral("CHAVE");
    n->DT_DOC = n->DT_E_S = Dia(2018, 1, 10);
    n->VL_DOC = n->VL_MERC = n->VL_BC_ICMS = Rs(150);
    n->IND_PGTO = pgAPrazo;
    n->IND_FRT = frSemFrete;
    // The document's taxes are worked on the full 150: 18% gives 27, 0.65% gives 0.975 and so
    // 0.98, 3% gives 4.50. They are set by hand, not summed from the items, and the expected C100
    // repeats them as given.
    n->VL_ICMS = Rs(27);
    n->VL_PIS = Rs(0.98);
    n->VL_COFINS = Rs(4.5);
    TRegistroC101 *difal = c.CriarRegistroC101();
    difal->VL_FCP_UF_DEST = Rs(1.5);
    difal->VL_ICMS_UF_DEST = Rs(10);

    TRegistroC170 *i1 = n->RegistroC170.CriarItem();
    i1->NUM_ITEM = QStringLiteral("1");
    i1->COD_ITEM = QStringLiteral("P1");
    i1->QTD = 2.5;
    i1->UNID = QStringLiteral("UN");
    i1->VL_ITEM = i1->VL_BC_ICMS = Rs(100);
    // Two digits on purpose of the format check: the line must show 000, just as the second item's
    // 40 becomes 040.
    i1->CST_ICMS = QStringLiteral("00");
    i1->CFOP = QStringLiteral("5102");
    // The base is 100, so each rate equals its amount and one value serves both fields. They still
    // print differently: the PIS rate comes out as 0,6500 and the PIS amount as 0,65.
    i1->ALIQ_ICMS = i1->VL_ICMS = Rs(18);
    i1->CST_PIS = i1->CST_COFINS = QStringLiteral("01");
    i1->VL_BC_PIS = i1->VL_BC_COFINS = Rs(100);
    i1->ALIQ_PIS = i1->VL_PIS = Rs(0.65);
    i1->ALIQ_COFINS = i1->VL_COFINS = Rs(3);
    TRegistroC170 *i2 = n->RegistroC170.CriarItem();
    i2->NUM_ITEM = QStringLiteral("2");
    i2->COD_ITEM = QStringLiteral("P2");
    i2->DESCR_COMPL = QStringLiteral("GRANEL");
    i2->QTD = 1.23456;
    i2->UNID = QStringLiteral("KG");
    i2->VL_ITEM = Rs(50);
    i2->IND_MOV = mfNao;
    i2->CST_ICMS = QStringLiteral("40");
    i2->CFOP = QStringLiteral("102");
    i2->IND_APUR = apNaoInformado;
    i2->CST_IPI = QStringLiteral("53");
    i2->COD_ENQ = QStringLiteral("999");
    // This item is taxed for PIS by quantity, with no CST_PIS, base or percentage. Those fields
    // must stay empty in the line while the quantity prints with three decimals, 1,500, and its
    // rate with four, 0,1234.
    i2->QUANT_BC_PIS = 1.5;
    i2->ALIQ_PIS_QUANT = 0.1234;
    i2->COD_CTA = QStringLiteral("3.1");
    i2->VL_ABAT_NT = Rs(2);

    TRegistroC190 *a1 = n->RegistroC190.CriarItem();
    a1->CST_ICMS = QStringLiteral("000");
    a1->CFOP = QStringLiteral("5102");
    a1->ALIQ_ICMS = Rs(18);
    a1->VL_OPR = a1->VL_BC_ICMS = Rs(100);
    a1->VL_ICMS = Rs(18);
    // Only the first analytic line gets a C191, so the expected output can show that the child
    // follows its own C190 and comes before the next one.
    a1->RegistroC191.CriarItem()->VL_FCP_OP = Rs(0.5);
    TRegistroC190 *a2 = n->RegistroC190.CriarItem();
    a2->CST_ICMS = QStringLiteral("040");
    a2->CFOP = QStringLiteral("5102");
    a2->VL_OPR = Rs(50);
}

}  // namespace

// Two kinds of failure are told apart here. A missing direct parent gives std::out_of_range for
// most creators, while C320 and C321 give std::runtime_error with a fixed text. Neither standard
// class derives from the other, so swapping them in the creators would fail these checks.
TEST(BlocoCModelo, RegistrosNovosECriadores) {
    TBloco_C c;
    TRegistroC001 *c001 = c.ObterRegistroC001();
    // A new block says it has no data, and creating records is not shown to change that.
    // BlocoEmPartes therefore sets IND_MOV itself before it writes.
    EXPECT_EQ(c001->IND_MOV, imSemDados);
    EXPECT_TRUE(c001->RegistroC100.isEmpty() && c001->RegistroC300.isEmpty() && c001->RegistroC350.isEmpty() &&
                c001->RegistroC400.isEmpty() && c001->RegistroC495.isEmpty() && c001->RegistroC500.isEmpty() &&
                c001->RegistroC600.isEmpty() && c001->RegistroC700.isEmpty() && c001->RegistroC800.isEmpty() &&
                c001->RegistroC860.isEmpty());
    EXPECT_EQ(c.RegistroC990()->QTD_LIN_C, 0);

    // Index errors, nothing created: no C100 for C101, no C500 for C590, no C350 for C370/C390.
    EXPECT_THROW(c.CriarRegistroC101(), std::out_of_range);
    EXPECT_THROW(c.CriarRegistroC590(), std::out_of_range);
    EXPECT_THROW(c.CriarRegistroC370(), std::out_of_range);
    EXPECT_THROW(c.CriarRegistroC390(), std::out_of_range);
    // Counts cannot be negative, so a sum of zero means that each of the three lists is empty: a
    // failed creator must not leave a parent behind.
    EXPECT_EQ(c001->RegistroC100.Count() + c001->RegistroC500.Count() + c001->RegistroC350.Count(), 0);

    // The first C100 gets an item and the second none, which lets the C171 check below tell "the
    // last C100" from "any C100 with an item".
    c.CriarRegistroC100()->RegistroC170.CriarItem();
    TRegistroC100 *segundo = c.CriarRegistroC100();
    c.CriarRegistroC101();
    EXPECT_EQ(segundo->RegistroC101.Count(), 1);
    EXPECT_EQ(c001->RegistroC100.ObterItem(0)->RegistroC101.Count(), 0);
    // The last C100 has no item, even though the first has one.
    EXPECT_THROW(c.CriarRegistroC171(), std::out_of_range);
    // With an item in the last C100 the same call now succeeds: the creator goes to the last C100,
    // then to the last C170 in it.
    segundo->RegistroC170.CriarItem();
    c.CriarRegistroC171();
    EXPECT_EQ(segundo->RegistroC170.ObterItem(0)->RegistroC171.Count(), 1);

    EXPECT_EQ(MensagemDe<std::runtime_error>([&] { c.CriarRegistroC320(); }),
              QStringLiteral("O registro C320 deve ser filho do registro C300, e não existe nenhum C300 pai!"));
    // The C321 text depends on which ancestor is missing. With no C300 it names the whole chain;
    // once a C300 exists but has no C320, the second text below applies.
    EXPECT_EQ(MensagemDe<std::runtime_error>([&] { c.CriarRegistroC321(); }),
              QStringLiteral("O registro C321 deve ser filho de um registro C320 filho de um registro C300, e não "
                             "existe nenhum C300 pai!"));
    TRegistroC300 *c300 = c.CriarRegistroC300();
    EXPECT_EQ(MensagemDe<std::runtime_error>([&] { c.CriarRegistroC321(); }),
              QStringLiteral("O registro C321 deve ser filho do registro C320, e não existe nenhum C320 pai!"));
    // The failed C321 must not have created the C320 it lacked.
    EXPECT_TRUE(c300->RegistroC320.isEmpty());
    c.CriarRegistroC320();
    c.CriarRegistroC321();
    EXPECT_EQ(c300->RegistroC320.ObterItem(0)->RegistroC321.Count(), 1);
    // Not the writer's own exception class.
    c.ReiniciarRegistros();
    // The C300 made above would let C320 succeed, hence the reset before this block. The handler
    // for the writer's own class stands first because handlers are tried in order: if that class
    // derived from std::runtime_error, the general handler would catch it unnoticed. ADD_FAILURE
    // covers the case where nothing is thrown.
    try {
        c.CriarRegistroC320();
        ADD_FAILURE();
    } catch (const EZvSPEDException &) {
        ADD_FAILURE() << "EZvSPEDException";
    } catch (const std::runtime_error &) {
    }

    // The same creators that failed at the start now succeed, because each parent comes first:
    // C350 before C370 and C390, C500 before C590. C495 sits directly under C001 and needs no
    // parent of its own.
    c.CriarRegistroC350();
    c.CriarRegistroC370();
    c.CriarRegistroC390();
    c.CriarRegistroC500();
    c.CriarRegistroC590();
    c.CriarRegistroC495();
    EXPECT_EQ(c.ObterRegistroC001()->RegistroC350.ObterItem(0)->RegistroC390.Count(), 1);

    c.ReiniciarRegistros();
    // C001 is fetched again after the reset instead of using the pointer taken at the top. Code
    // that resets the block should do the same with any record pointer it holds.
    EXPECT_NE(c.ObterRegistroC001(), nullptr);
    EXPECT_TRUE(c.ObterRegistroC001()->RegistroC350.isEmpty());
    EXPECT_EQ(c.ObterRegistroC001()->IND_MOV, imSemDados);
}

// Pins whole lines for one complete sale, including the order of the tree: C101 straight after its
// C100, then the items, then each C190 followed by its C191. The closing count includes itself: 1
// C001, 1 C100, 1 C101, 2 C170, 2 C190, 1 C191 and 1 C990 make 9.
TEST(BlocoCNotas, VendaComItensEAnaliticos) {
    const ArquivoC a = GerarC(kJan2018, vl013, [](TZvSPEDFiscal &, TBloco_C &c) { PreencherVenda(c); });
    const QStringList esperado = {
        QStringLiteral("|C001|0|"),
        QStringLiteral("|C100|1|0|C1|55|00|1|123|CHAVE|10012018|10012018|150,00|1|0,00|0,00|150,00|9|0,00|0,00|0,00|"
                       "150,00|27,00|0,00|0,00|0,00|0,98|4,50|||"),
        QStringLiteral("|C101|1,50|10,00|0,00|"),
        QStringLiteral("|C170|1|P1||2,50000|UN|100,00|0,00|0|000|5102||100,00|18,00|18,00|0,00|0,00|0,00|0||"
                       "|0,00|0,00|0,00|01|100,00|0,6500|||0,65|01|100,00|3,0000|||3,00|||"),
        // Five decimals in QTD; a blank IND_APUR trimmed away; the CFOP filled to four digits.
        QStringLiteral("|C170|2|P2|GRANEL|1,23456|KG|50,00|0,00|1|040|0102||0,00|0,00|0,00|0,00|0,00|0,00||53|999|"
                       "0,00|0,00|0,00||||1,500|0,1234||||||||3.1|2,00|"),
        QStringLiteral("|C190|000|5102|18,00|100,00|100,00|18,00|0,00|0,00|0,00|0,00||"),
        QStringLiteral("|C191|0,50|0,00|0,00|"),
        QStringLiteral("|C190|040|5102|0,00|50,00|0,00|0,00|0,00|0,00|0,00|0,00||"),
        QStringLiteral("|C990|9|"),
    };
    EXPECT_EQ(a.BlocoC(), esperado);
    EXPECT_EQ(a.Entradas(), QStringList({QStringLiteral("C001=1"), QStringLiteral("C100=1"), QStringLiteral("C101=1"),
                                         QStringLiteral("C170=2"), QStringLiteral("C190=2"), QStringLiteral("C191=1"),
                                         QStringLiteral("C990=1")}));
    // The 9999 line counts every line of the file, itself included, so its number must equal the
    // size of the list that it ends.
    EXPECT_EQ(a.linhas.last(), QStringLiteral("|9999|%1|").arg(a.linhas.size()));
    // The two sizes match only if every message starts with "(0-". A single message with another
    // prefix, such as (C-C100), fails the test, and the joined list is then printed.
    EXPECT_EQ(a.erros.filter(QRegularExpression(QStringLiteral("^\\(0-"))).size(), a.erros.size())
        << a.erros.join(u'\n').toStdString();
}

// For a cancelled document the writer blanks the dates, payment and freight although they are
// filled in, and leaves zero amounts empty instead of printing 0,00. Number, key, model and the
// non-zero VL_DOC stay. The separators stay too, so the field positions do not move.
TEST(BlocoCNotas, DocumentoCanceladoGuardaSoOQueARegraDeixa) {
    const ArquivoC a = GerarC(kJan2018, vl013, [](TZvSPEDFiscal &, TBloco_C &c) {
        TRegistroC100 *n = c.CriarRegistroC100();
        n->COD_MOD = QStringLiteral("55");
        n->COD_SIT = sdCancelado;
        n->NUM_DOC = QStringLiteral("9");
        n->CHV_NFE = QStringLiteral("CHAVE");
        n->DT_DOC = n->DT_E_S = Dia(2018, 1, 5);
        n->IND_PGTO = pgAPrazo;
        n->IND_FRT = frDestinatarioFOB;
        n->VL_DOC = Rs(10);  // a non-zero amount is still written
    });
    // Index 1 is the line after C001. QStringList::value gives an empty string when the index is
    // missing, so a lost line shows up as a failed comparison and not as an invalid access.
    EXPECT_EQ(a.BlocoC().value(1), QStringLiteral("|C100|0|0||55|02||9|CHAVE|||10,00||||||||||||||||||"));
}

// One C100 per row, written in the row's own period. The same freight value changes code with the
// date: frDestinatarioFOB gives 2 in 2011 and 1 in 2015 and 2019, frProprioRemetente gives 1, 0
// and 3. For payment, pgOutros and pgSemPagamento both give 9 in June 2012 and 2 from July.
TEST(BlocoCNotas, RegrasDoC100PorPeriodoModeloESituacao) {
    struct Caso {
        const char *nome;
        // Serves both as the start of the period and as the document's date, so the two fall under
        // the same rule.
        QDate inicio;
        const char *modelo;
        TZvCodSituacaoDocumento situacao;
        TZvIndicadorFrete frete;
        TZvIndicadorPagamento pagamento;
        // Seventeen fields joined by bars. The voided row therefore holds 16 bars, one fewer than
        // its empty fields. In regular rows the last four amounts are empty at zero, unlike the
        // 0,00 of those before them.
        const char *linha;  // fields from IND_PGTO (12th) on
    } casos[] = {
        {"frete 1 em 2011", QDate(2011, 6, 1), "01", sdRegular, frDestinatarioFOB, pgAVista,
         "0|0,00|0,00|0,00|2|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||"},
        {"frete 1 em 2015", QDate(2015, 6, 1), "01", sdRegular, frDestinatarioFOB, pgAVista,
         "0|0,00|0,00|0,00|1|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||"},
        {"frete 1 em 2019", QDate(2019, 6, 1), "01", sdRegular, frDestinatarioFOB, pgAVista,
         "0|0,00|0,00|0,00|1|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||"},
        {"frete 3 em 2011", QDate(2011, 6, 1), "01", sdRegular, frProprioRemetente, pgAVista,
         "0|0,00|0,00|0,00|1|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||"},
        {"frete 3 em 2015", QDate(2015, 6, 1), "01", sdRegular, frProprioRemetente, pgAVista,
         "0|0,00|0,00|0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||"},
        {"frete 3 em 2019", QDate(2019, 6, 1), "01", sdRegular, frProprioRemetente, pgAVista,
         "0|0,00|0,00|0,00|3|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||"},
        {"frete 2 em 2011", QDate(2011, 6, 1), "01", sdRegular, frTerceiros, pgAVista,
         "0|0,00|0,00|0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||"},
        {"pagamento 3 em junho de 2012", QDate(2012, 6, 1), "01", sdRegular, frSemFrete, pgSemPagamento,
         "9|0,00|0,00|0,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||"},
        {"pagamento 2 em julho de 2012", QDate(2012, 7, 1), "01", sdRegular, frSemFrete, pgOutros,
         "2|0,00|0,00|0,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||"},
        {"pagamento 2 antes de julho de 2012", QDate(2012, 6, 1), "01", sdRegular, frSemFrete, pgOutros,
         "9|0,00|0,00|0,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||"},
        {"pagamento 3 depois de julho de 2012", QDate(2012, 7, 1), "01", sdRegular, frSemFrete, pgSemPagamento,
         "2|0,00|0,00|0,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||"},
        {"nao informados", QDate(2018, 1, 1), "01", sdRegular, frNaoInformado, pgNaoInformado,
         "|0,00|0,00|0,00||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||"},
        // Model 65: ST and IPI empty when zero, the other amounts kept.
        {"modelo 65", QDate(2018, 1, 1), "65", sdRegular, frSemFrete, pgAVista,
         "0|0,00|0,00|0,00|9|0,00|0,00|0,00|0,00|0,00|||||||"},
        {"inutilizada", QDate(2018, 1, 1), "55", sdInutilizado, frSemFrete, pgAVista, "||||||||||||||||"},
        {"complementar", QDate(2018, 1, 1), "55", sdComplementar, frSemFrete, pgAVista,
         "0|0,00|0,00|0,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||"},
    };
    for (const Caso &c : casos) {
        const ArquivoC a = GerarC(c.inicio, vl013, [&](TZvSPEDFiscal &, TBloco_C &b) {
            TRegistroC100 *n = b.CriarRegistroC100();
            n->COD_MOD = QLatin1String(c.modelo);
            n->COD_SIT = c.situacao;
            // A filled key keeps the rows of model 55 out of the missing-key message that the next
            // test covers.
            n->CHV_NFE = QStringLiteral("K");
            n->IND_FRT = c.frete;
            n->IND_PGTO = c.pagamento;
            n->DT_DOC = zv::sped::DiasDeData(c.inicio);
        });
        // Campos leaves out the register code, so index 0 is IND_OPER, 6 is NUM_DOC, 8 is DT_DOC,
        // 10 is VL_DOC and 11 is IND_PGTO.
        const QStringList campos = Campos(a.BlocoC().value(1));
        // Eleven fields up to VL_DOC plus the seventeen in the row make 28. This has to be an
        // ASSERT because fixed indexes are read below; a failure ends the test, so the remaining
        // rows do not run.
        ASSERT_EQ(campos.size(), 28) << c.nome;
        EXPECT_EQ(campos.mid(11).join(u'|'), QLatin1String(c.linha)) << c.nome;
        // Of the rows here only the voided one loses its date and total. The complementary
        // document keeps its 0,00 amounts like a regular one.
        const bool vazio = c.situacao == sdInutilizado;
        EXPECT_EQ(campos[8].isEmpty(), vazio) << c.nome;  // DT_DOC
        EXPECT_EQ(campos[10], vazio ? QString() : QStringLiteral("0,00")) << c.nome;  // VL_DOC
    }
}

TEST(BlocoCNotas, ChaveAusenteDoModelo55EAvisadaENaoImpede) {
    const ArquivoC a = GerarC(kJan2018, vl013, [](TZvSPEDFiscal &, TBloco_C &c) {
        TRegistroC100 *n = c.CriarRegistroC100();
        n->COD_MOD = QStringLiteral("55");
        n->NUM_DOC = QStringLiteral("77");
        n->SER = QStringLiteral("2");
        n->DT_DOC = Dia(2018, 1, 3);
        // A key made of blanks counts as missing, yet the message prints it as it is: the expected
        // text has the space after the colon and then these three.
        n->CHV_NFE = QStringLiteral("   ");
        TRegistroC100 *inutilizada = c.CriarRegistroC100();  // a voided number needs no key
        inutilizada->COD_MOD = QStringLiteral("55");
        inutilizada->COD_SIT = sdInutilizado;
        c.CriarRegistroC100()->COD_MOD = QStringLiteral("01");
    });
    // One message for three documents: neither the voided model 55 nor the model 01 raises it. The
    // comparison is exact, including the CRLF breaks and the indentation.
    EXPECT_EQ(a.Mensagens(QStringLiteral("(C-C100)")),
              QStringList{QStringLiteral("(C-C100) Nota: 77\r\n         Série: 2\r\n         Emitida no dia: 03/01/2018\r\n"
                                         "         Modelo: 55\r\n         ChaveNF:    \r\n")});
    // The message does not hold back the line, so all three documents are written.
    EXPECT_EQ(Filtrar(a.linhas, QStringLiteral("C100")).size(), 3);
}

// Neighbouring rows change one thing at a time. From the first to the second only the date moves,
// and the PIS rate goes from two decimals to four. From the second to the third only the version
// moves, and the line grows from 36 to 37 fields.
TEST(BlocoCNotas, ItensPorPeriodoEVersao) {
    struct Caso {
        const char *nome;
        QDate inicio;
        TZvVersaoLeiaute versao;
        int campos;
        const char *aliqPis;
    } casos[] = {
        {"2011, versao 012", QDate(2011, 12, 1), vl012, 36, "1,65"},
        {"2012, versao 012", QDate(2012, 1, 1), vl012, 36, "1,6500"},
        {"2012, versao 013", QDate(2012, 1, 1), vl013, 37, "1,6500"},
    };
    for (const Caso &c : casos) {
        const ArquivoC a = GerarC(c.inicio, c.versao, [](TZvSPEDFiscal &, TBloco_C &b) {
            TRegistroC170 *i = b.CriarRegistroC100()->RegistroC170.CriarItem();
            i->ALIQ_PIS = Rs(1.65);
            // The second item leaves its PIS rate at zero, which must come out empty in each
            // period and not as 0,00 or 0,0000.
            b.ObterRegistroC001()->RegistroC100.ObterItem(0)->RegistroC170.CriarItem();  // ALIQ_PIS 0
        });
        const QStringList itens = Filtrar(a.linhas, QStringLiteral("C170"));
        ASSERT_EQ(itens.size(), 2) << c.nome;
        EXPECT_EQ(Campos(itens[0]).size(), c.campos) << c.nome;
        // Without the register code, ALIQ_PIS is field 25 counted from zero. The ASSERT above
        // guards both item indexes.
        EXPECT_EQ(Campos(itens[0])[25], QLatin1String(c.aliqPis)) << c.nome;
        EXPECT_EQ(Campos(itens[1])[25], QString()) << c.nome;
    }
}

TEST(BlocoCNotas, FilhosComPortoesDeVersaoDataEUF) {
    // Shared by all the cases below, so it fills every field that some layout uses, and each case
    // shows which of them are written. C177 gets both the seal fields and COD_INF_ITEM because its
    // two layouts have no field in common.
    const auto preencher = [](TZvSPEDFiscal &, TBloco_C &c) {
        TRegistroC100 *n = c.CriarRegistroC100();
        TRegistroC110 *inf = n->RegistroC110.CriarItem();
        TRegistroC113 *ref = inf->RegistroC113.CriarItem();
        ref->NUM_DOC = QStringLiteral("5");
        ref->DT_DOC = Dia(2010, 5, 2);
        ref->CHV_DOCe = QStringLiteral("KEY");
        TRegistroC170 *i = n->RegistroC170.CriarItem();
        TRegistroC176 *r = i->RegistroC176.CriarItem();
        r->QUANT_ULT_E = 2;
        // Prints as 1,23: this unit value is written with two decimals, while the quantity and
        // VL_UNIT_RES_FCP_ST in the same record get three, as in 2,000 and 0,500.
        r->VL_UNIT_BC_ICMS_ULT_E = Rs(1.2345);
        r->COD_MOT_RES = 9;
        r->VL_UNIT_RES_FCP_ST = Rs(0.5);
        TRegistroC177 *s = i->RegistroC177.CriarItem();
        s->COD_SELO_IPI = QStringLiteral("S1");
        s->QT_SELO_IPI = Rs(3);
        s->COD_INF_ITEM = QStringLiteral("INF");
        n->RegistroC190.CriarItem()->RegistroC191.CriarItem();
    };
    const struct {
        const char *nome;
        QDate inicio;
        TZvVersaoLeiaute versao;
        const char *uf;
        // Field counts without the register code. C113 gains the key as its ninth field. C176 has
        // 8 fields at first, 25 with the reimbursement fields, and 26 once VL_UNIT_RES_FCP_ST
        // closes the line.
        int camposC113, camposC176;
        // The whole C177 lines expected; an empty list means that none may be written. Both PE
        // rows have one, with different contents, and the SP row has none.
        QStringList c177;
        int c191;
    } casos[] = {
        {"010 em 2016, PE", QDate(2016, 12, 1), vl010, "PE", 8, 8, {QStringLiteral("|C177|S1|3,00|")}, 0},
        {"011 em 2017, SP", QDate(2017, 1, 1), vl011, "SP", 9, 25, {}, 0},
        {"013 em 2017, PE", QDate(2017, 1, 1), vl013, "PE", 9, 26, {QStringLiteral("|C177|INF|")}, 1},
    };
    for (const auto &c : casos) {
        const ArquivoC a = GerarC(c.inicio, c.versao, preencher, QLatin1String(c.uf));
        EXPECT_EQ(Campos(Filtrar(a.linhas, QStringLiteral("C113")).value(0)).size(), c.camposC113) << c.nome;
        const QStringList c176 = Filtrar(a.linhas, QStringLiteral("C176"));
        EXPECT_EQ(Campos(c176.value(0)).size(), c.camposC176) << c.nome;
        EXPECT_EQ(Filtrar(a.linhas, QStringLiteral("C177")), c.c177) << c.nome;
        EXPECT_EQ(Filtrar(a.linhas, QStringLiteral("C191")).size(), c.c191) << c.nome;
        // Entries only for what was written.
        EXPECT_EQ(a.Entradas().contains(QStringLiteral("C177=1")), !c.c177.isEmpty()) << c.nome;
        // A record that is in the tree but held back by its layout must not be counted either, or
        // the entries would disagree with the lines.
        EXPECT_EQ(a.Entradas().contains(QStringLiteral("C191=1")), c.c191 == 1) << c.nome;
    }
    // The field counts above do not show where each value lands, so these two lines are compared
    // in full.
    const ArquivoC novo = GerarC(QDate(2019, 1, 1), vl013, preencher);
    EXPECT_EQ(Filtrar(novo.linhas, QStringLiteral("C176")).value(0),
              QStringLiteral("|C176||||||2,000|0,000|0,000|||1,23|||||||9||||||||0,500|"));
    EXPECT_EQ(Filtrar(novo.linhas, QStringLiteral("C113")).value(0), QStringLiteral("|C113|0|0|||||5|02052010|KEY|"));
}

// Creates nearly every child of C100 once and fills only a field or two in each, so the lines
// mostly pin down how unset fields print. That differs by record: zeros in C180 print as 0,000000,
// while in C181 they stay empty. The period is 2021 because C181 and C186 need it.
TEST(BlocoCNotas, ComplementosEmOrdemComSeusFormatos) {
    const ArquivoC a = GerarC(kJan2021, vl013, [](TZvSPEDFiscal &, TBloco_C &c) {
        TRegistroC100 *n = c.CriarRegistroC100();
        n->RegistroC105.CriarItem()->OPER = opRecusaRecebimento;
        TRegistroC110 *inf = n->RegistroC110.CriarItem();
        inf->COD_INF = QStringLiteral("I1");
        // The cast passes a number straight into the enumeration, and the line must show 9 for it.
        // The vehicle indicator of C175, cast from 6, ends in 9 as well.
        inf->RegistroC111.CriarItem()->IND_PROC = TZvIndicadorProcesso(7);
        inf->RegistroC112.CriarItem()->COD_DA = daGNRE;
        inf->RegistroC114.CriarItem();
        inf->RegistroC115.CriarItem()->IND_CARGA = cgAereo;
        inf->RegistroC116.CriarItem();
        n->RegistroC120.CriarItem()->PIS_IMP = Rs(1);
        n->RegistroC130.CriarItem();
        TRegistroC140 *fat = n->RegistroC140.CriarItem();
        fat->IND_TIT = itOutros;
        // Written with two digits, so 3 becomes 03.
        fat->QTD_PARC = 3;
        fat->RegistroC141.CriarItem()->NUM_PARC = QStringLiteral("1");
        n->RegistroC160.CriarItem()->QTD_VOL = 4;
        n->RegistroC165.CriarItem();
        TRegistroC170 *i = n->RegistroC170.CriarItem();
        // The tank field is left unset and must print as 000; the quantity takes three decimals,
        // 10,500.
        i->RegistroC171.CriarItem()->QTDE = 10.5;
        i->RegistroC172.CriarItem();
        i->RegistroC173.CriarItem()->TP_PROD = 2;
        i->RegistroC174.CriarItem()->IND_ARM = arUsoRestrito;
        i->RegistroC175.CriarItem()->IND_VEIC_OPER = TZvIndicadorVeiculo(6);
        i->RegistroC178.CriarItem()->QUANT_PAD = 1;
        i->RegistroC179.CriarItem();
        i->RegistroC180.CriarItem()->QUANT_CONV = 1.5;
        TRegistroC181 *c181 = i->RegistroC181.CriarItem();
        c181->QUANT_CONV = 2;
        c181->VL_UNIT_ICMS_ST_CONV_REST = 0.25;
        TRegistroC185 *c185 = n->RegistroC185.CriarItem();
        c185->VL_UNIT_CONV = 3;
        c185->VL_UNIT_FCP_ST_CONV_COMPL = 1;
        n->RegistroC186.CriarItem();
        n->RegistroC195.CriarItem()->COD_OBS = QStringLiteral("OB");
        n->RegistroC195.ObterItem(0)->RegistroC197.CriarItem()->ALIQ_ICMS = Rs(12);
    });
    const QStringList esperado = {
        QStringLiteral("|C105|2||"),
        QStringLiteral("|C110|I1||"),
        QStringLiteral("|C111||9|"),
        QStringLiteral("|C112|1||||0,00|||"),
        QStringLiteral("|C114||||||"),
        QStringLiteral("|C115|5|||||||||"),
        QStringLiteral("|C116||||||"),
        QStringLiteral("|C120|0||1,00|0,00||"),
        QStringLiteral("|C130|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"),
        QStringLiteral("|C140|0|99|||03|0,00|"),
        QStringLiteral("|C141|1||0,00|"),
        QStringLiteral("|C160|||4|0,00|0,00||"),
        QStringLiteral("|C165|||||||0|0,00|0,00||||"),
        QStringLiteral("|C171|000|10,500|"),
        QStringLiteral("|C172|0,00|0,00|0,00|"),
        QStringLiteral("|C173||0,000|||0|2|0,00|"),
        QStringLiteral("|C174|1|||"),
        QStringLiteral("|C175|9||||"),
        QStringLiteral("|C178||0,00|1,000|"),
        QStringLiteral("|C179|0,00|0,00|0,00|0,00|0,00|"),
        QStringLiteral("|C180||1,500000||0,000000|0,000000|0,000000|0,000000|0,000000|||"),
        QStringLiteral("|C181||2,000000|||||||||||||||0,250000||||"),
        QStringLiteral("|C185||||||0,000000||3,000000|||||||||1,000000|"),
        QStringLiteral("|C186||||||0,000000||||||||0,000000|0,000000|0,000000|0,000000|0,000000|"),
        QStringLiteral("|C195|OB||"),
        QStringLiteral("|C197||||0,00|12,00|0,00|0,00|"),
    };
    QStringList filhos = a.BlocoC().mid(2);  // after C001 and C100
    // The single C170 is taken out by its own text, since other tests pin its contents. What
    // remains is the list of children in file order.
    filhos.removeAll(filhos.filter(QStringLiteral("|C170|")).value(0));
    filhos.removeLast();  // C990
    EXPECT_EQ(filhos, esperado);
    // The 26 expected lines plus C001, C100, C170 and C990 give 30.
    EXPECT_EQ(a.BlocoC().last(), QStringLiteral("|C990|%1|").arg(esperado.size() + 4));
    // Every register written has its entry, in the layout's order.
    QStringList registros;
    // An entry reads like C100=1, so its first four characters are the register code.
    for (const QString &e : a.Entradas()) registros << e.left(4);
    EXPECT_EQ(registros.join(u' '), QStringLiteral("C001 C100 C105 C110 C111 C112 C114 C115 C116 C120 C130 C140 "
                                                   "C141 C160 C165 C170 C171 C172 C173 C174 C175 C178 C179 C180 "
                                                   "C181 C185 C186 C195 C197 C990"));
}

// Profile warnings depend on the direction of the document, and each record is still written. The
// entry is warned for C130, C160 and C165 but not for C120. The exit is warned for C120, C180 and
// C181 but not for C130.
TEST(BlocoCNotas, AvisosDePerfilNaoImpedemAsLinhas) {
    const ArquivoC a = GerarC(
        kJan2021, vl013,
        [](TZvSPEDFiscal &, TBloco_C &c) {
            TRegistroC100 *entrada = c.CriarRegistroC100();
            entrada->RegistroC120.CriarItem();  // only exits are warned
            entrada->RegistroC130.CriarItem();
            entrada->RegistroC160.CriarItem();
            entrada->RegistroC165.CriarItem();
            // This state code does not matter to the messages compared here, which are filtered by
            // "O Registro". It only has to leave the C105 line in the file, as the loop below
            // checks.
            entrada->RegistroC105.CriarItem()->UF = QStringLiteral("XX");
            TRegistroC100 *saida = c.CriarRegistroC100();
            saida->IND_OPER = ioSaida;
            saida->RegistroC120.CriarItem();
            saida->RegistroC130.CriarItem();
            TRegistroC170 *i = saida->RegistroC170.CriarItem();
            i->RegistroC180.CriarItem();
            i->RegistroC181.CriarItem();
        },
        QStringLiteral("SP"), ipPerfilB);
    const QString sufixo = QStringLiteral(", conforme ATO COTEPE 09/08");
    // The list is compared as a whole, so the order counts too: the entry's three warnings come
    // first, then the exit's, as the documents were created.
    EXPECT_EQ(a.Mensagens(QStringLiteral("O Registro")),
              QStringList({QStringLiteral("O RegistroC130, não deve ser gerado em movimentações de entrada, no PerfilA "
                                          "e no PerfilB") + sufixo,
                           QStringLiteral("O RegistroC160, não deve ser gerado em movimentações de entrada, no PerfilA "
                                          "e no PerfilB") + sufixo,
                           QStringLiteral("O RegistroC165, não deve ser gerado em movimentações de entrada, no PerfilA "
                                          "e no PerfilB") + sufixo,
                           QStringLiteral("O RegistroC120, não deve ser gerado em movimentações de saída, no PerfilA e "
                                          "no PerfilB") + sufixo,
                           QStringLiteral("O RegistroC180, não deve ser gerado em movimentações de saída ou PerfilC") +
                               sufixo,
                           QStringLiteral("O RegistroC181, não deve ser gerado em movimentações de saída ou PerfilC") +
                               sufixo}));
    for (const char *r : {"C120", "C130", "C160", "C165", "C180", "C181", "C105"})
        EXPECT_FALSE(Filtrar(a.linhas, QLatin1String(r)).isEmpty()) << r;

    // Profile C warns about C180 and C181 on entries too.
    const ArquivoC perfilC = GerarC(
        kJan2021, vl013,
        [](TZvSPEDFiscal &, TBloco_C &c) { c.CriarRegistroC100()->RegistroC170.CriarItem()->RegistroC180.CriarItem(); },
        QStringLiteral("SP"), ipPerfilC);
    // The document is an entry, so the profile alone is enough to raise the warning; under profile
    // B the C180 above was warned because its document was an exit.
    EXPECT_EQ(perfilC.Mensagens(QStringLiteral("O RegistroC180")).size(), 1);
}

TEST(BlocoCNotas, UFInvalidaDoC105EAvisadaComValidador) {
    // Needs a name: a named local lives until the test ends, whereas an unnamed temporary would be
    // destroyed before GerarC runs.
    ComValidador validador;
    const ArquivoC a = GerarC(kJan2018, vl013, [](TZvSPEDFiscal &, TBloco_C &c) {
        TRegistroC100 *n = c.CriarRegistroC100();
        n->RegistroC105.CriarItem()->UF = QStringLiteral("XX");
        n->RegistroC105.CriarItem()->UF = QStringLiteral("RJ");
    });
    // RJ passes without a message, and the size check below shows that the rejected XX is written
    // as well.
    EXPECT_EQ(a.Mensagens(QStringLiteral("(C-C105)")),
              QStringList{QStringLiteral("(C-C105) UF DESTINO: A UF \"XX\" informada é inválida!")});
    EXPECT_EQ(Filtrar(a.linhas, QStringLiteral("C105")).size(), 2);
}

// Covers the hooks and the check together with their effect on the counts. The before and after
// hooks run once per written C100, even where the document has no such child: document 4 has no
// items and no C120, yet both extra lines follow it.
TEST(BlocoCNotas, EventosEChecagemDoC100) {
    int chamadas = 0;
    const ArquivoC a = GerarC(kJan2018, vl013, [&](TZvSPEDFiscal &, TBloco_C &c) {
        c.EventsBloco_C.OnBeforeWriteRegistroC170 = [](QString &l) { l = QStringLiteral("|XC170|"); };
        // Emptied lines leave the file and its counts; added lines enter both.
        c.EventsBloco_C.OnWriteRegistroC170 = [](QString &l) {
            if (l.contains(QLatin1String("|DESCARTE|"))) l.clear();
        };
        c.EventsBloco_C.OnAfterWriteRegistroC120 = [](QString &l) { l = QStringLiteral("|XC120|"); };
        // The second document is rejected, and the flag stays until the fourth clears it.
        c.ChecksBloco_C.OnCheckRegistroC100 = [&](TRegistroC100 &r, bool &abortar) {
            ++chamadas;
            if (r.NUM_DOC == u"2") abortar = true;
            if (r.NUM_DOC == u"4") abortar = false;
        };
        for (const char *num : {"1", "2", "3", "4"}) c.CriarRegistroC100()->NUM_DOC = QLatin1String(num);
        TRegistroC100 &primeiro = *c.ObterRegistroC001()->RegistroC100.ObterItem(0);
        primeiro.RegistroC170.CriarItem()->COD_ITEM = QStringLiteral("DESCARTE");
        primeiro.RegistroC170.CriarItem()->COD_ITEM = QStringLiteral("FICA");
    });
    // Four calls for two written documents: the check runs for the skipped ones too.
    EXPECT_EQ(chamadas, 4);
    // Cuts the block out of the complete file from C001 to C990 inclusive, which keeps the extra
    // lines whose codes start with X.
    const qsizetype inicio = a.linhas.indexOf(QStringLiteral("|C001|0|"));
    QStringList codigos;
    // Reduces each line to its code and adds the number to C100, so C100:1 and C100:4 show which
    // documents survived.
    for (const QString &l : a.linhas.mid(inicio, a.linhas.indexOf(QStringLiteral("|C990|9|")) - inicio + 1)) codigos << l.section(u'|', 1, 1) + (l.startsWith(QLatin1String("|C100"))
                                                                                 ? u':' + Campos(l)[6]
                                                                                 : QString());
    EXPECT_EQ(codigos.join(u' '), QStringLiteral("C001 C100:1 XC120 XC170 C170 C100:4 XC120 XC170 C990"));
    // C001, two C100, two XC120, two XC170, one C170 and C990 make 9. The discarded item is not
    // among them, and the two skipped documents are not either.
    EXPECT_EQ(a.BlocoC().last(), QStringLiteral("|C990|9|"));
    EXPECT_TRUE(a.Entradas().contains(QStringLiteral("C100=2")));
    EXPECT_TRUE(a.Entradas().contains(QStringLiteral("C170=1")));
    // Codes added by a hook get their own 9900 entry, taken from the text of the line.
    EXPECT_TRUE(a.linhas.contains(QStringLiteral("|9900|XC120|2|")));
    EXPECT_TRUE(a.linhas.contains(QStringLiteral("|9900|XC170|2|")));
    EXPECT_EQ(a.linhas.last(), QStringLiteral("|9999|%1|").arg(a.linhas.size()));
}

TEST(BlocoCNotas, BlocoSemMovimentoOuVazio) {
    // IND_MOV 1: only C001 and C990, whatever the lists hold.
    const ArquivoC sem = GerarC(kJan2018, vl013, [](TZvSPEDFiscal &, TBloco_C &c) {
        // The callback switches the flag back to no data; the empty case below gets |C001|0|
        // without touching it, so the flag is already set to "with data" when a callback runs.
        c.ObterRegistroC001()->IND_MOV = imSemDados;
        c.CriarRegistroC100();
    });
    EXPECT_EQ(sem.BlocoC(), QStringList({QStringLiteral("|C001|1|"), QStringLiteral("|C990|2|")}));
    EXPECT_EQ(sem.Entradas(), QStringList({QStringLiteral("C001=1"), QStringLiteral("C990=1")}));

    const ArquivoC vazio = GerarC(kJan2018, vl013, [](TZvSPEDFiscal &, TBloco_C &) {});
    // The indicator is written as set and is not derived from the lists: an empty block flagged as
    // having data still says 0. C990 counts C001 and itself.
    EXPECT_EQ(vazio.BlocoC(), QStringList({QStringLiteral("|C001|0|"), QStringLiteral("|C990|2|")}));

    const ArquivoC um = GerarC(kJan2018, vl013, [](TZvSPEDFiscal &, TBloco_C &c) { c.CriarRegistroC100(); });
    EXPECT_EQ(um.BlocoC().last(), QStringLiteral("|C990|3|"));
    EXPECT_EQ(um.Entradas(), QStringList({QStringLiteral("C001=1"), QStringLiteral("C100=1"), QStringLiteral("C990=1")}));
}

// Writes the block in three calls. The order is fixed: set IND_MOV, start the generation, write
// parts with false, close with true, then write block 9 and save before reading the file.
TEST(BlocoCNotas, BlocoEmPartes) {
    Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
    TZvSPEDFiscal &sped = g.sped;
    TBloco_C &c = *sped.Bloco_C();
    // C001 goes out once, ahead of the first part, and a new block defaults to no data, so the
    // flag must be set before any writing.
    c.ObterRegistroC001()->IND_MOV = imComDados;
    sped.IniciaGeracao();
    c.CriarRegistroC100()->NUM_DOC = QStringLiteral("1");
    // With false the pending records are written and dropped from the tree, but the block stays
    // open: no C990 yet.
    sped.EscreverBlocoC(false);
    // The written parent is gone: its children have no parent to go under.
    EXPECT_THROW(c.CriarRegistroC101(), std::out_of_range);
    c.CriarRegistroC100()->NUM_DOC = QStringLiteral("2");
    sped.EscreverBlocoC(false);
    EXPECT_FALSE(c.BlocoGravado);
    // No new record is pending here; this call closes the block with C990 and sets BlocoGravado.
    sped.EscreverBlocoC(true);
    EXPECT_TRUE(c.BlocoGravado);
    // The counter adds up over the parts although the records themselves are gone, and the 9900
    // entry checked at the end relies on the same total of 2.
    EXPECT_EQ(c.RegistroC100Count, 2);
    sped.EscreverBloco9();
    sped.GravarArquivo();
    const QStringList linhas = LerLinhas(g.Arquivo());
    QStringList blocoC;
    for (const QString &l : linhas)
        if (l.startsWith(QLatin1String("|C"))) blocoC << l;
    // C001, the two documents and C990. The ASSERT protects the fixed indexes below, and the size
    // also shows that C001 was not repeated in the second part.
    ASSERT_EQ(blocoC.size(), 4);
    EXPECT_EQ(blocoC.first(), QStringLiteral("|C001|0|"));
    EXPECT_EQ(Campos(blocoC[1])[6], QStringLiteral("1"));
    EXPECT_EQ(Campos(blocoC[2])[6], QStringLiteral("2"));
    EXPECT_EQ(blocoC.last(), QStringLiteral("|C990|4|"));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|C100|2|")));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}
