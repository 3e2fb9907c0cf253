// Block B: only a company of the Federal District writes its ISS registers, from 2019.
#include "apoio.h"

using namespace zv::sped;
using namespace zv::sped::teste;
using zv::Currency;

namespace {

QStringList BlocoB(const QStringList &linhas) { return LinhasDoBloco(linhas, u'B'); }

QString ContagensB(const QStringList &linhas) { return ContagensDoBloco(linhas, u'B'); }

// A generator for January 2019 with block B opened as having data. The state is the only thing
// that varies, since it decides whether the registers are written.
struct GeradorB : Gerador {
    explicit GeradorB(const char *uf) : Gerador(Dia(2019, 1, 1), Dia(2019, 1, 31)) {
        sped.Bloco_0()->ObterRegistro0000()->UF = QLatin1String(uf);
        b001().IND_MOV = imComDados;
    }
    TRegistroB001 &b001() { return *sped.Bloco_B()->ObterRegistroB001(); }
};

}  // namespace

// For another state the block is kept but emptied: B001 says 1 although IND_MOV was set to data,
// and the B020 is dropped.
TEST(BlocoB, ForaDoDistritoFederalFicaVazio) {
    GeradorB g("SP");
    g.b001().RegistroB020.CriarItem();
    const QStringList linhas = g.Gravar();
    EXPECT_EQ(BlocoB(linhas), Linhas({"|B001|1|", "|B990|2|"}));
    EXPECT_EQ(ContagensB(linhas), QStringLiteral("B001=1 B990=1"));
    // Block 0 takes three lines here, 0000, 0001 and 0990, so index 3 is the first line after it.
    EXPECT_EQ(linhas.at(3), QStringLiteral("|B001|1|"));  // right after block 0
}

// One of nearly each register, compared as complete lines. Enumerations are written as codes,
// ioSaida as 1, and COD_SIT 2 is filled to 02.
TEST(BlocoB, DistritoFederalDe2019) {
    GeradorB g("DF");
    TRegistroB020 *doc = g.b001().RegistroB020.CriarItem();
    doc->IND_OPER = ioSaida;
    doc->COD_PART = QStringLiteral("C1");
    doc->COD_MOD = QStringLiteral("03");
    doc->COD_SIT = 2;
    doc->NUM_DOC = QStringLiteral("10");
    doc->DT_DOC = Dia(2019, 1, 15);
    doc->COD_MUN_SERV = QStringLiteral("5300108");
    doc->VL_CONT = Currency::fromDouble(1000);
    doc->VL_BC_ISS = Currency::fromDouble(1000);
    doc->VL_ISS = Currency::fromDouble(50);
    TRegistroB025 *parte = doc->RegistroB025.CriarItem();
    parte->VL_CONT_P = Currency::fromDouble(1000);
    parte->ALIQ_ISS = Currency::fromDouble(5);
    parte->COD_SERV = QStringLiteral("0107");
    TRegistroB350 *conta = g.b001().RegistroB350.CriarItem();
    conta->COD_CTD = QStringLiteral("1");
    // Filled with zeros to eight digits, 00071100, and the service code below to four, 0017.
    conta->CTA_COSIF = QStringLiteral("71100");
    conta->COD_SERV = QStringLiteral("17");
    TRegistroB420 *tot = g.b001().RegistroB420.CriarItem();
    tot->VL_CONT = Currency::fromDouble(1000);
    tot->ALIQ_ISS = Currency::fromDouble(5);
    tot->COD_SERV = QStringLiteral("0107");
    TRegistroB440 *ret = g.b001().RegistroB440.CriarItem();
    ret->IND_OPER = ioSaida;
    TRegistroB460 *ded = g.b001().RegistroB460.CriarItem();
    // Stored 3 is written as 9, so this number is a position in a list of codes. The two
    // indicators below go out with the value they hold.
    ded->IND_DED = 3;
    ded->IND_PROC = 1;
    ded->IND_OBR = 2;
    TRegistroB470 *apur = g.b001().RegistroB470.CriarItem();
    apur->VALORES[0] = Currency::fromDouble(1000);
    // Index 13 is the last of the fourteen amounts. With index 0 also set, the line shows that the
    // array is written from end to end and in order.
    apur->VALORES[13] = Currency::fromDouble(50);
    TRegistroB500 *prof = g.b001().RegistroB500.CriarItem();
    // Held as Currency but written as a plain 2, without the decimals that the amounts beside it
    // have.
    prof->QTD_PROF = Currency::fromDouble(2);
    prof->RegistroB510.CriarItem()->NOME = QStringLiteral("ANA");

    const QStringList linhas = g.Gravar();
    EXPECT_EQ(BlocoB(linhas),
              Linhas({"|B001|0|",
                      "|B020|1|0|C1|03|02||10||15012019|5300108|1000,00|0,00|0,00|0,00|0,00|1000,00|0,00|0,00|50,00||",
                      "|B025|1000,00|0,00|5,00|0,00|0,00|0107|",
                      "|B350|1||00071100|0|0017|0,00|0,00|0,00|0,00||",
                      "|B420|1000,00|0,00|5,00|0,00|0,00|0107|",
                      "|B440|1||0,00|0,00|0,00|",
                      "|B460|9|0,00||1|||2|",
                      "|B470|1000,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|50,00|",
                      "|B500|0,00|2|0,00|", "|B510|||||ANA|", "|B990|11|"}));
    EXPECT_EQ(ContagensB(linhas), QStringLiteral("B001=1 B020=1 B025=1 B350=1 B420=1 B440=1 B460=1 B470=1 B500=1 "
                                                "B510=1 B990=1"));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

// Writing the block consumes the B030 list: it is empty afterwards, so registers that must be read
// later have to be read before the block is written.
TEST(BlocoB, CanceladosEsvaziamAListaDepoisDeEscritos) {
    GeradorB g("DF");
    TRegistroB030 *canc = g.b001().RegistroB030.CriarItem();
    canc->COD_MOD = QStringLiteral("03");
    canc->VL_ISS = Currency::fromDouble(3);
    canc->RegistroB035.CriarItem();
    canc->RegistroB035.CriarItem();
    g.sped.IniciaGeracao();
    g.sped.EscreverBlocoB();
    EXPECT_TRUE(g.b001().RegistroB030.isEmpty());
    // The lines come from the earlier EscreverBlocoB, since the list has nothing left to write.
    // Gravar keeps them and does not write the block a second time, so B001 and B030 each count
    // once.
    const QStringList linhas = g.Gravar();
    EXPECT_EQ(BlocoB(linhas), Linhas({"|B001|0|", "|B030|03|||||0|0,00|0,00|0,00|3,00||",
                                      "|B035|0,00|0,00|0,00|0,00|0,00||", "|B035|0,00|0,00|0,00|0,00|0,00||",
                                      "|B990|5|"}));
    EXPECT_EQ(ContagensB(linhas), QStringLiteral("B001=1 B030=1 B035=2 B990=1"));
}

// One month before the block came into use, even DF with data gets nothing: no opening, no closing
// and no 9900 entries. This differs from another state in 2019, which still gets an empty block.
TEST(BlocoB, AntesDe2019NaoExiste) {
    Gerador g(Dia(2018, 12, 1), Dia(2018, 12, 31));
    g.sped.Bloco_0()->ObterRegistro0000()->UF = QStringLiteral("DF");
    g.sped.Bloco_B()->ObterRegistroB001()->IND_MOV = imComDados;
    g.sped.Bloco_B()->ObterRegistroB001()->RegistroB420.CriarItem();
    const QStringList linhas = g.Gravar();
    EXPECT_TRUE(BlocoB(linhas).isEmpty());
    EXPECT_TRUE(ContagensB(linhas).isEmpty());
}
