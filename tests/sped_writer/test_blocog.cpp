// Block G: CIAP lines by layout version, the item check of G140 and the counts.
#include "apoio.h"

using namespace zv::sped;
using namespace zv::sped::teste;
using zv::Currency;

namespace {

// Lines come back in file order and include the opening G001 and the closing G990.
QStringList BlocoG(const QStringList &linhas) { return LinhasDoBloco(linhas, u'G'); }

// Counts come as REG=n pairs joined by spaces, so one comparison covers both the numbers and which
// registers have a count at all.
QString Contagens(const QStringList &linhas) { return ContagensDoBloco(linhas, u'G'); }

// One G110 with one asset movement, two monthly parts, one document with one item.
void PreencherCiap(TZvSPEDFiscal &sped) {
    // G140 below uses this same code, so the item check finds it in register 0200. A test that
    // wants the message has to rename the item here.
    sped.Bloco_0()->CriarRegistro0200()->COD_ITEM = QStringLiteral("BEM1");
    TRegistroG001 &g001 = *sped.Bloco_G()->ObterRegistroG001();
    g001.IND_MOV = imComDados;
    TRegistroG110 *g110 = g001.RegistroG110.CriarItem();
    g110->DT_INI = Dia(2014, 1, 1);
    g110->DT_FIN = Dia(2014, 1, 31);
    g110->MODO_CIAP = QStringLiteral("C");
    g110->SALDO_IN_ICMS = Currency::fromDouble(100);
    // This balance, MODO_CIAP and VL_PARC_APROP appear only in the lines expected under vl003; the
    // vl004 lines leave all three out.
    g110->SALDO_FN_ICMS = Currency::fromDouble(90);
    g110->IND_PER_SAI = 0.5;
    TRegistroG125 *g125 = g110->RegistroG125.CriarItem();
    g125->COD_IND_BEM = QStringLiteral("BEM1");
    g125->DT_MOV = Dia(2014, 1, 10);
    g125->TIPO_MOV = 1;
    g125->NUM_PARC = 5;
    g125->VL_PARC_APROP = Currency::fromDouble(2);
    // Each part fills a different field, so the two G126 lines can be told apart: the first shows
    // 001 with a zero rate, the second 000 with 0,25000000.
    g125->RegistroG126.CriarItem()->NUM_PARC = 1;
    g125->RegistroG126.CriarItem()->IND_PER_SAI = 0.25;
    TRegistroG130 *g130 = g125->RegistroG130.CriarItem();
    g130->IND_EMIT = igTerceiros;
    g130->COD_MOD = QStringLiteral("55");
    g130->NUM_DOC = QStringLiteral("9");
    g130->DT_DOC = Dia(2014, 1, 5);
    // Only the vl014 line ends with this number; in the older layouts G130 stops at the document
    // date.
    g130->NUM_DA = QStringLiteral("DA1");
    TRegistroG140 *g140 = g130->RegistroG140.CriarItem();
    g140->NUM_ITEM = QStringLiteral("1");
    g140->COD_ITEM = QStringLiteral("BEM1");
    // Quantity, unit and tax values are filled for vl014. Before it, G140 is just the item number,
    // padded from 1 to 001, and the code.
    g140->QTDE = 2;
    g140->UNID = QStringLiteral("UN");
    g140->VL_ICMS_OP_APLICADO = 18;
}

}  // namespace

// The total in G990 includes the line itself: G001, G110, G125, two G126, G130, G140 and G990 make
// 8.
TEST(BlocoG, Leiaute004ComParcelas) {
    Gerador g(Dia(2014, 1, 1), Dia(2014, 1, 31));
    g.sped.Bloco_0()->ObterRegistro0000()->COD_VER = vl004;
    g.sped.Bloco_0()->ObterRegistro0001()->IND_MOV = imComDados;
    PreencherCiap(g.sped);
    const QStringList linhas = g.Gravar();
    EXPECT_EQ(BlocoG(linhas),
              Linhas({"|G001|0|", "|G110|01012014|31012014|100,00|0,00|0,00|0,00|0,50000000|0,00|0,00|",
                      "|G125|BEM1|10012014|IM|0,00|0,00|0,00|0,00|005|0,00|",
                      "|G126|||001|0,00|0,00|0,00|0,00000000|0,00|", "|G126|||000|0,00|0,00|0,00|0,25000000|0,00|",
                      "|G130|1||55||9||05012014|", "|G140|001|BEM1|", "|G990|8|"}));
    EXPECT_EQ(Contagens(linhas), QStringLiteral("G001=1 G110=1 G125=1 G126=2 G130=1 G140=1 G990=1"));
    EXPECT_TRUE(g.erros.filter(QStringLiteral("G140")).isEmpty());
}

// Both G126 items exist in the data but must not be written, which brings G990 down to 6. The
// records keep their 2014 dates although the file covers January 2011.
TEST(BlocoG, Leiaute003SemParcelasComOsValoresAMais) {
    Gerador g(Dia(2011, 1, 1), Dia(2011, 1, 31));
    g.sped.Bloco_0()->ObterRegistro0000()->COD_VER = vl003;
    PreencherCiap(g.sped);
    const QStringList linhas = g.Gravar();
    EXPECT_EQ(BlocoG(linhas),
              Linhas({"|G001|0|", "|G110|01012014|31012014|C|100,00|90,00|0,00|0,00|0,00|0,50000000|0,00|0,00|",
                      "|G125|BEM1|10012014|IM|0,00|0,00|0,00|0,00|005|0,00|2,00|", "|G130|1||55||9||05012014|",
                      "|G140|001|BEM1|", "|G990|6|"}));
    EXPECT_EQ(Contagens(linhas), QStringLiteral("G001=1 G110=1 G125=1 G130=1 G140=1 G990=1"));
}

TEST(BlocoG, Leiaute014ComItemCompletoEChecagem) {
    Gerador g(Dia(2020, 1, 1), Dia(2020, 1, 31));
    g.sped.Bloco_0()->ObterRegistro0000()->COD_VER = vl014;
    PreencherCiap(g.sped);
    // The rename has to come after PreencherCiap, which creates the item. The failed check only
    // adds a message: G140 is still written with BEM1.
    g.sped.Bloco_0()->ObterRegistro0001()->Registro0200.ObterItem(0)->COD_ITEM = QStringLiteral("OUTRO");
    const QStringList linhas = g.Gravar();
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("G130")), Linhas({"|G130|1||55||9||05012014|DA1|"}));
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("G140")), Linhas({"|G140|001|BEM1|2,00000|UN|18,00|0,00|0,00|0,00|"}));
    EXPECT_EQ(g.erros.filter(QStringLiteral("G140")),
              Linhas({"(G-G140) ITENS: O código do item \"BEM1\" não existe no registro 0200!"}));
}

// G130 and G140 hang below G110 and G125, so the writer must still walk through those parents
// while leaving out their lines and counts.
TEST(BlocoG, Leiautes001E002SoEscrevemOsDocumentos) {
    Gerador g(Dia(2011, 1, 1), Dia(2011, 1, 31));
    g.sped.Bloco_0()->ObterRegistro0000()->COD_VER = vl002;
    PreencherCiap(g.sped);
    const QStringList linhas = g.Gravar();
    EXPECT_EQ(BlocoG(linhas), Linhas({"|G001|0|", "|G130|1||55||9||05012014|", "|G140|001|BEM1|", "|G990|4|"}));
    EXPECT_EQ(Contagens(linhas), QStringLiteral("G001=1 G130=1 G140=1 G990=1"));
    // The closing 9999 line counts every line of the file, itself included.
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

TEST(BlocoG, SemMovimentoOuAntesDe2011) {
    Gerador vazio(Dia(2014, 1, 1), Dia(2014, 1, 31));
    PreencherCiap(vazio.sped);
    // Set after PreencherCiap, which marks the block as having data. The filled records then stay
    // in memory but only the opening and closing lines are written.
    vazio.sped.Bloco_G()->ObterRegistroG001()->IND_MOV = imSemDados;
    EXPECT_EQ(BlocoG(vazio.Gravar()), Linhas({"|G001|1|", "|G990|2|"}));

    // In December 2010 the block is missing altogether, without even G001 and G990, although the
    // data says there is movement.
    Gerador antes(Dia(2010, 12, 1), Dia(2010, 12, 31));
    PreencherCiap(antes.sped);
    const QStringList linhas = antes.Gravar();
    EXPECT_TRUE(BlocoG(linhas).isEmpty());
    EXPECT_TRUE(Contagens(linhas).isEmpty());
}
