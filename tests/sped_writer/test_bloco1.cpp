// Block 1: lines of the other information by layout version, the Pernambuco registers, the
// document number checks and the counts.
#include "apoio.h"

using namespace zv::sped;
using namespace zv::sped::teste;
using zv::Currency;

namespace {

QStringList Bloco1(const QStringList &linhas) { return LinhasDoBloco(linhas, u'1'); }

// The result is one text such as "1001=1 1990=1", in the order of the block 9 entries, so a
// missing, extra or misplaced entry fails the comparison.
QString Contagens(const QStringList &linhas) { return ContagensDoBloco(linhas, u'1'); }

// A generator for March 2022 with block 1 already opened as having data, so that a test only adds
// the registers it is about.
struct Gerador1 : Gerador {
    // The state matters beyond 0000: registers 1960 to 1980 are written for PE only, so the SP
    // default keeps them out of tests that do not ask for them.
    explicit Gerador1(TZvVersaoLeiaute versao, const QString &uf = QStringLiteral("SP"))
        : Gerador(Dia(2022, 3, 1), Dia(2022, 3, 31)) {  // 1601 came with the layout of 2022
        sped.Bloco_0()->ObterRegistro0000()->COD_VER = versao;
        sped.Bloco_0()->ObterRegistro0000()->UF = uf;
        b().ObterRegistro1001()->IND_MOV = imComDados;
    }
    TBloco_1 &b() { return *sped.Bloco_1(); }
    // Returns the same 1001 at each call, which is why a test can change the IND_MOV that the
    // constructor has set.
    TRegistro1001 &r() { return *b().ObterRegistro1001(); }
};

}  // namespace

// The indicator decides, not the content: the 1010 that was created is left out of both the lines
// and the counts, and 1990 counts just the opening and itself.
TEST(Bloco1, SemMovimentoSoAberturaEEncerramento) {
    Gerador1 g(vl014);
    g.r().IND_MOV = imSemDados;
    g.b().CriarRegistro1010();
    const QStringList linhas = g.Gravar();
    EXPECT_EQ(Bloco1(linhas), Linhas({"|1001|1|", "|1990|2|"}));
    EXPECT_EQ(Contagens(linhas), QStringLiteral("1001=1 1990=1"));
}

// Follows one credit and its uses through the block. The closing balance of 60.5 is typed in by
// the test as 100 less the 39.5 used.
TEST(Bloco1, CreditoECartoesComContagens) {
    Gerador1 g(vl013);
    TRegistro1200 *cred = g.b().CriarRegistro1200();
    cred->COD_AJ_APUR = QStringLiteral("SP020001");
    cred->SLD_CRED = Currency::fromDouble(100);
    cred->SLD_CRED_FIM = Currency::fromDouble(60.5);
    // Goes under the 1200 created last, so the order of the two calls matters;
    // CriadorDo1210PedeO1200 shows what happens without a parent.
    TRegistro1210 *uso = g.b().CriarRegistro1210();
    uso->TIPO_UTIL = QStringLiteral("SP01");
    uso->VL_CRED_UTIL = Currency::fromDouble(39.5);
    g.b().CriarRegistro1210()->NR_DOC = QStringLiteral("7");
    TRegistro1600 *cartao = g.b().CriarRegistro1600();
    cartao->COD_PART = QStringLiteral("ADM");
    cartao->TOT_CREDITO = Currency::fromDouble(1500);
    const QStringList linhas = g.Gravar();
    // Amounts that were not set are written as 0,00 while unset texts stay empty, as the second
    // 1210 shows. The two 1210 lines both count towards the 6 in 1990.
    EXPECT_EQ(Bloco1(linhas), Linhas({"|1001|0|", "|1200|SP020001|100,00|0,00|0,00|0,00|60,50|",
                                      "|1210|SP01||39,50||", "|1210||7|0,00||", "|1600|ADM|1500,00|0,00|",
                                      "|1990|6|"}));
    EXPECT_EQ(Contagens(linhas), QStringLiteral("1001=1 1200=1 1210=2 1600=1 1990=1"));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

// The number of fields grows with the layout version. Both registers receive the same values in
// each row, and a version that has no place for a value must leave it out instead of shifting the
// others.
TEST(Bloco1, FormasPorVersao) {
    const struct {
        TZvVersaoLeiaute versao;
        // Fields expected after the register code, which Campos leaves out: nine at vl012, twelve
        // at vl013, thirteen from vl014.
        int indicadores1010;
        // The 1391 grows at other versions than the 1010: it is unchanged at vl013, gains three
        // fields at vl014 and three more at vl018.
        int campos1391;
    } casos[] = {{vl012, 9, 16}, {vl013, 12, 16}, {vl014, 13, 19}, {vl017, 13, 19}, {vl018, 13, 22}};
    for (const auto &c : casos) {
        Gerador1 g(c.versao);
        TRegistro1010 *ind = g.b().CriarRegistro1010();
        ind->IND_EXP = QStringLiteral("N");
        ind->IND_REST_RESSARC_COMPL_ICMS = QStringLiteral("S");
        // Filled for the older versions too, where the line stops at 16 fields and the value must
        // not appear.
        g.r().Registro1390.CriarItem()->Registro1391.CriarItem()->QTD_RESIDUO = 2.5;
        const QStringList linhas = g.Gravar();
        const QStringList campos1010 = Campos(Filtrar(linhas, QStringLiteral("1010")).value(0));
        EXPECT_EQ(campos1010.size(), c.indicadores1010) << int(c.versao);
        EXPECT_EQ(campos1010.first(), QStringLiteral("N"));
        // The last indicator exists from vl014 on. Before that the line ends in a different
        // indicator, which the test never filled, so its last field is empty.
        EXPECT_EQ(campos1010.last(), c.versao >= vl014 ? QStringLiteral("S") : QString()) << int(c.versao);
        const QStringList campos1391 = Campos(Filtrar(linhas, QStringLiteral("1391")).value(0));
        EXPECT_EQ(campos1391.size(), c.campos1391) << int(c.versao);
        // The value is the nineteenth field, index 18. Reading that index from a 16-field list
        // would go out of range, so the older versions skip the check. At vl018 the added fields
        // come after it and the index holds.
        if (c.campos1391 > 16) {
            EXPECT_EQ(campos1391.at(18), QStringLiteral("2,50")) << int(c.versao);
        }
    }
}

// Both conditions must be met, state PE and version vl013 or later. The "pe" row shows that the
// state is compared with its case, so a lower-case value silently leaves the registers out.
TEST(Bloco1, RegistrosDePernambuco) {
    const struct {
        const char *uf;
        TZvVersaoLeiaute versao;
        bool escreve;
    } casos[] = {{"PE", vl013, true}, {"pe", vl013, false}, {"PE", vl012, false}, {"SP", vl014, false}};
    for (const auto &c : casos) {
        Gerador1 g(c.versao, QLatin1String(c.uf));
        TRegistro1960 *g1 = g.r().Registro1960.CriarItem();
        g1->IND_AP = QStringLiteral("01");
        // Index 10 is the last of the eleven amounts, so the 1,00 at the end of the line proves
        // that the whole array is written, and in order.
        g1->G1[10] = Currency::fromDouble(1);
        TRegistro1970 *g3 = g.r().Registro1970.CriarItem();
        g3->Registro1975.CriarItem()->G3[0] = Currency::fromDouble(12);
        // A second child with nothing set must still give a line of zeros and raise the count of
        // 1975 to 2.
        g3->Registro1975.CriarItem();
        g.r().Registro1980.CriarItem();
        const QStringList linhas = g.Gravar();
        if (c.escreve) {
            // Skips the opening line and takes the five between it and 1990.
            EXPECT_EQ(Bloco1(linhas).mid(1, 5),
                      Linhas({"|1960|01|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|1,00|",
                              "|1970||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
                              "|1975|12,00|0,00|0,00|0,00|", "|1975|0,00|0,00|0,00|0,00|",
                              "|1980||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"}));
            EXPECT_EQ(Contagens(linhas), QStringLiteral("1001=1 1960=1 1970=1 1975=2 1980=1 1990=1"));
        } else {
            // Leaving the registers out does not change the opening: 1001 still says 0 because it
            // follows IND_MOV, even though the block ends up with no data lines.
            EXPECT_EQ(Bloco1(linhas), Linhas({"|1001|0|", "|1990|2|"})) << c.uf << int(c.versao);
            EXPECT_EQ(Contagens(linhas), QStringLiteral("1001=1 1990=1"));
        }
    }
}

// One row per formatting rule, each compared with the complete line, so a field that moves is
// noticed as well as a value that changes. All rows run at vl014 for SP.
TEST(Bloco1, FormasDosCampos) {
    const struct {
        const char *caso;
        std::function<void(TRegistro1001 &)> preencher;
        const char *registro;
        const char *esperado;
    } casos[] = {
        {"1400 sem código IPM usa o do item",
         [](TRegistro1001 &r) {
             // Three blanks count as no IPM code, because the value is trimmed before it is
             // tested, and the item code takes its place. The other texts are trimmed too: " 123 "
             // becomes "123".
             TRegistro1400 *m = r.Registro1400.CriarItem();
             m->COD_ITEM_IPM = QStringLiteral("   ");
             m->COD_ITEM = QStringLiteral(" 123 ");
             m->MUN = QStringLiteral(" 2611606 ");
             m->VALOR = Currency::fromDouble(10);
         },
         "1400", "|1400|123|2611606|10,00|"},
        {"1400 com código IPM",
         [](TRegistro1001 &r) {
             // When both codes are present the IPM code wins and the item code appears nowhere in
             // the line.
             TRegistro1400 *m = r.Registro1400.CriarItem();
             m->COD_ITEM_IPM = QStringLiteral("IPM1");
             m->COD_ITEM = QStringLiteral("123");
         },
         "1400", "|1400|IPM1||0,00|"},
        {"1700 preenchido com zeros",
         [](TRegistro1001 &r) {
             // Each field is filled with zeros on the left to its own width: 3 becomes 03, series
             // "1" becomes 0001, and document 45 becomes twelve digits. A field left blank is
             // filled as well, hence the 000 after the series.
             TRegistro1700 *d = r.Registro1700.CriarItem();
             d->COD_DISP = 3;
             d->COD_MOD = QStringLiteral("2");
             d->SER = QStringLiteral("1");
             d->NUM_DOC_INI = QStringLiteral("45");
             d->NUM_DOC_FIN = QStringLiteral("99");
             d->NUM_AUT = QStringLiteral("1");
         },
         "1700",
         "|1700|03|02|0001|000|000000000045|000000000099|000000000000000000000000000000000000000000000000000000000001|"},
        {"1710 preenchido com zeros",
         [](TRegistro1001 &r) {
             // The width is exact in both directions: "5" is filled to twelve digits and the
             // fifteen-digit number keeps just its first twelve.
             TRegistro1710 *c = r.Registro1700.CriarItem()->Registro1710.CriarItem();
             c->NUM_DOC_INI = QStringLiteral("5");
             c->NUM_DOC_FIN = QStringLiteral("123456789012345");
         },
         "1710", "|1710|000000000005|123456789012|"},
        {"1800 com zeros vazios",
         [](TRegistro1001 &r) {
             // Here an amount of zero is written as an empty field, not as 0,00 as in the other
             // registers of this table; only the 5 and the 7.25 show.
             TRegistro1800 *t = r.Registro1800.CriarItem();
             t->VL_CARGA = Currency::fromDouble(5);
             t->VL_FAT = Currency::fromDouble(7.25);
         },
         "1800", "|1800|5,00||7,25|||||||"},
        {"1500 sem grupo de tensão e ligação desconhecida",
         [](TRegistro1001 &r) {
             // Numbers stand for codes of the table. COD_CONS 0 is written 01, the unknown
             // connection 0 falls back to 1, and a voltage group that was not set leaves the last
             // field empty.
             TRegistro1500 *e = r.Registro1500.CriarItem();
             e->COD_SIT = 2;
             e->COD_CONS = 0;
             e->TP_LIGACAO = 0;
         },
         "1500", "|1500|||||02|||01||||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||0,00|0,00|1||"},
        {"1500 com grupo de tensão 3 e ligação trifásica",
         [](TRegistro1001 &r) {
             // The code of COD_CONS is again one above the stored number, 7 giving 08, while
             // connection 3 stays 3 and voltage group 3 is filled to 03.
             TRegistro1500 *e = r.Registro1500.CriarItem();
             e->COD_CONS = 7;
             e->TP_LIGACAO = 3;
             e->COD_GRUPO_TENSAO = 3;
         },
         "1500", "|1500|||||00|||08||||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||0,00|0,00|3|03|"},
        {"1510 com CFOP e CST de largura fixa",
         [](TRegistro1001 &r) {
             // The CST is filled to three digits, so 60 becomes 060, and the quantity has three
             // decimals while the amounts around it have two.
             TRegistro1510 *i = r.Registro1500.CriarItem()->Registro1510.CriarItem();
             i->CFOP = QStringLiteral("5102");
             i->CST_ICMS = QStringLiteral("60");
             i->QTD = 1.5;
             i->IND_REC = irTerceiros;
         },
         "1510", "|1510||||1,500||0,00|0,00|060|5102|0,00|0,00|0,00|0,00|0,00|0,00|1||0,00|0,00||"},
        {"1100 sem o código 05 na tabela",
         [](TRegistro1001 &r) {
             // TP_CHC is a position in a list of codes, not the code itself. Counting starts at 0
             // with code 01, and 05 and 15 are not in the list, so position 4 gives 06 here and
             // position 13 gives 16 in the next row. Adding one to the position would be wrong
             // from position 4 on.
             TRegistro1100 *x = r.Registro1100.CriarItem();
             x->IND_DOC = idDeclaracaoSimplificada;
             x->NAT_EXP = neExportacaoIndireta;
             x->DT_DE = Dia(2020, 3, 2);
             x->TP_CHC = 4;
         },
         "1100", "|1100|1||02032020|1||||||06||"},
        {"1100 depois do 14 vem o 16",
         [](TRegistro1001 &r) { r.Registro1100.CriarItem()->TP_CHC = 13; }, "1100", "|1100|0|||0||||||16||"},
        {"1300 com volumes de três casas",
         [](TRegistro1001 &r) {
             // Volumes have three decimals, also when unset: 1000.5 becomes 1000,500 and an empty
             // one 0,000.
             TRegistro1300 *c = r.Registro1300.CriarItem();
             c->COD_ITEM = QStringLiteral("GAS");
             c->DT_FECH = Dia(2020, 3, 31);
             c->ESTQ_ABERT = 1000.5;
             c->FECH_FISICO = 999.25;
         },
         "1300", "|1300|GAS|31032020|1000,500|0,000|0,000|0,000|0,000|0,000|0,000|999,250|"},
        {"1910 escreve o início antes do fim",
         [](TRegistro1001 &r) {
             TRegistro1910 *p = r.Registro1900.CriarItem()->Registro1910.CriarItem();
             p->DT_INI = Dia(2020, 3, 1);
             p->DT_FIN = Dia(2020, 3, 15);
         },
         "1910", "|1910|01032020|15032020|"},
    };
    for (const auto &c : casos) {
        Gerador1 g(vl014);
        c.preencher(g.r());
        const QStringList linhas = g.Gravar();
        EXPECT_EQ(Filtrar(linhas, QLatin1String(c.registro)).join(u' '), QString::fromUtf8(c.esperado)) << c.caso;
        EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size())) << c.caso;
    }
}

// A bad document number is reported but never blocks the line. A value that is not made of digits,
// a blank one and a signed one are each refused, while " 15 " passes because the blanks around it
// are removed first.
TEST(Bloco1, NumeracaoIncorretaSoAvisa) {
    Gerador1 g(vl014);
    TRegistro1700 *d = g.r().Registro1700.CriarItem();
    d->NUM_DOC_INI = QStringLiteral("12A");
    d->NUM_DOC_FIN = QStringLiteral(" 15 ");
    d->NUM_AUT = QString();
    TRegistro1710 *c = d->Registro1710.CriarItem();
    c->NUM_DOC_INI = QStringLiteral("-1");
    c->NUM_DOC_FIN = QStringLiteral("2");
    const QStringList linhas = g.Gravar();
    // Only messages starting with "(1-" are compared, so what other blocks may report about their
    // empty registers does not matter here.
    EXPECT_EQ(g.erros.filter(QStringLiteral("(1-")), Linhas({"(1-1700) Documento Fiscal: Numeração incorreta \"12A\" para Documento Inicial",
                               "(1-1700) Documento Fiscal: Numeração incorreta \"\" para Número Autorização",
                               "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"-1\" para Documento "
                               "Inicial"}));
    // Written in any case, the value trimmed and filled to its width.
    EXPECT_EQ(Campos(Filtrar(linhas, QStringLiteral("1700")).value(0)).mid(4, 2),
              Linhas({"00000000012A", "000000000015"}));
    // The zeros go in front of the sign as plain text: the two characters of "-1" are preceded by
    // ten zeros.
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("1710")), Linhas({"|1710|0000000000-1|000000000002|"}));
}

// Builds one branch of each register of the block and checks that the output walks the tree depth
// first. PE is needed for 1960 to 1980.
TEST(Bloco1, TodosOsRegistrosNaOrdem) {
    Gerador1 g(vl014, QStringLiteral("PE"));
    TRegistro1001 &r = g.r();
    g.b().CriarRegistro1010();
    // CriarItem returns the new item, so a child can be created in the same expression when
    // nothing has to be set on its parent. A parent with several children needs its pointer kept,
    // as here.
    TRegistro1105 *d1105 = r.Registro1100.CriarItem()->Registro1105.CriarItem();
    d1105->Registro1110.CriarItem();
    d1105->Registro1110.CriarItem();
    g.b().CriarRegistro1200();
    g.b().CriarRegistro1210();
    r.Registro1250.CriarItem()->Registro1255.CriarItem();
    TRegistro1310 *tanque = r.Registro1300.CriarItem()->Registro1310.CriarItem();
    tanque->Registro1320.CriarItem();
    TRegistro1350 *bomba = r.Registro1350.CriarItem();
    bomba->Registro1360.CriarItem();
    bomba->Registro1370.CriarItem();
    r.Registro1390.CriarItem()->Registro1391.CriarItem();
    r.Registro1400.CriarItem();
    r.Registro1500.CriarItem()->Registro1510.CriarItem();
    g.b().CriarRegistro1600();
    r.Registro1601.CriarItem();
    r.Registro1700.CriarItem()->Registro1710.CriarItem();
    r.Registro1800.CriarItem();
    // The deepest branch of the block: 1922 and 1923 belong to the 1921 and must be written before
    // 1925 and 1926, which belong to the 1920 itself.
    TRegistro1920 *oa = r.Registro1900.CriarItem()->Registro1910.CriarItem()->Registro1920.CriarItem();
    TRegistro1921 *aj = oa->Registro1921.CriarItem();
    aj->Registro1922.CriarItem();
    aj->Registro1923.CriarItem();
    oa->Registro1925.CriarItem();
    oa->Registro1926.CriarItem();
    r.Registro1960.CriarItem();
    r.Registro1970.CriarItem()->Registro1975.CriarItem();
    r.Registro1980.CriarItem();

    const QStringList linhas = g.Gravar();
    QStringList registros;
    for (const QString &l : Bloco1(linhas)) registros << l.mid(1, 4);
    const QString ordem = QStringLiteral("1001 1010 1100 1105 1110 1110 1200 1210 1250 1255 1300 1310 1320 1350 "
                                         "1360 1370 1390 1391 1400 1500 1510 1600 1601 1700 1710 1800 1900 1910 "
                                         "1920 1921 1922 1923 1925 1926 1960 1970 1975 1980 1990");
    EXPECT_EQ(registros.join(u' '), ordem);
    // The list holds 39 codes with 1990 included. The summary below has 38 entries, since the two
    // 1110 lines share one.
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("1990")), QStringList{QStringLiteral("|1990|%1|").arg(registros.size())});
    EXPECT_EQ(Contagens(linhas),
              QStringLiteral("1001=1 1010=1 1100=1 1105=1 1110=2 1200=1 1210=1 1250=1 1255=1 1300=1 1310=1 1320=1 "
                             "1350=1 1360=1 1370=1 1390=1 1391=1 1400=1 1500=1 1510=1 1600=1 1601=1 1700=1 1710=1 "
                             "1800=1 1900=1 1910=1 1920=1 1921=1 1922=1 1923=1 1925=1 1926=1 1960=1 1970=1 1975=1 "
                             "1980=1 1990=1"));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

// Uses the block alone, without a generator, because the rule is applied when the register is
// created and not when it is written.
TEST(Bloco1, CriadorDo1210PedeO1200) {
    TBloco_1 b;
    // Without a 1200 to hold it the call throws, and the message names both registers. Callers
    // therefore have to create the 1200 first.
    EXPECT_EQ(MensagemDe<std::runtime_error>([&] { b.CriarRegistro1210(); }),
              QStringLiteral("O registro 1210 deve ser filho do registro 1200, e não existe nenhum 1200 pai!"));
    b.CriarRegistro1200();
    // The first 1200 is created only to show that the new 1210 goes to the latest one and not to
    // the first.
    TRegistro1200 *ultimo = b.CriarRegistro1200();
    b.CriarRegistro1210();
    EXPECT_EQ(ultimo->Registro1210.Count(), 1);
}
