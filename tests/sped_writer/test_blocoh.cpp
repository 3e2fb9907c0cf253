// Block H: inventory lines by layout version and period, their gates and counts.
#include "apoio.h"

using namespace zv::sped;
using namespace zv::sped::teste;
using zv::Currency;
using zv::DiasDeData;

namespace {

// Lines of block H, from H001 to H990.
QStringList BlocoH(const QStringList &linhas) { return LinhasDoBloco(linhas, u'H'); }

}  // namespace

// IND_MOV is left alone, and the expected H001 shows that it then means no data. The H005 and its
// H010 reach neither the lines nor the 9900 counts; no register is listed there with a zero.
TEST(BlocoH, SemMovimentoIgnoraOsInventarios) {
    Gerador g(Dia(2016, 2, 1), Dia(2016, 2, 29));
    g.sped.Bloco_H()->CriarRegistroH005()->RegistroH010.CriarItem();
    const QStringList linhas = g.Gravar();
    EXPECT_EQ(BlocoH(linhas), Linhas({"|H001|1|", "|H990|2|"}));
    EXPECT_EQ(linhas.filter(QStringLiteral("|9900|H")), Linhas({"|9900|H001|1|", "|9900|H990|1|"}));
}

TEST(BlocoH, InventarioCom2ItensEm2016) {
    Gerador g(Dia(2016, 2, 1), Dia(2016, 2, 29));
    g.sped.Bloco_0()->ObterRegistro0000()->COD_VER = vl010;
    TBloco_H &h = *g.sped.Bloco_H();
    h.ObterRegistroH001()->IND_MOV = imComDados;
    TRegistroH005 *inv = h.CriarRegistroH005();
    // The inventory date lies before the February 2016 period of the file and is written as given.
    inv->DT_INV = Dia(2015, 12, 31);
    inv->VL_INV = Currency::fromDouble(1234.5);
    // The block's creator puts the item under the latest H005, so the inventory has to be created
    // first.
    TRegistroH010 *item = h.CriarRegistroH010();
    item->COD_ITEM = QStringLiteral("I1");
    item->UNID = QStringLiteral("UN");
    item->QTD = 12.5;
    item->VL_UNIT = 3;
    item->VL_ITEM = Currency::fromDouble(37.5);
    item->COD_CTA = QStringLiteral("1.1");
    item->VL_ITEM_IR = 37.5;
    // Apart from owner and participant this item is left at its defaults, which shows how empty
    // values look: 0,000 for the quantity, 0,000000 for the unit price and blank texts.
    TRegistroH010 *terceiros = h.CriarRegistroH010();
    terceiros->IND_PROP = ipTerceirosComInformante;
    terceiros->COD_PART = QStringLiteral("F1");

    const QStringList linhas = g.Gravar();
    EXPECT_EQ(BlocoH(linhas), Linhas({"|H001|0|", "|H005|31122015|1234,50|01|",
                                      "|H010|I1|UN|12,500|3,000000|37,50|0|||1.1|37,50|",
                                      "|H010|||0,000|0,000000|0,00|2|F1|||0,00|", "|H990|5|"}));
    EXPECT_EQ(linhas.filter(QStringLiteral("|9900|H")),
              Linhas({"|9900|H001|1|", "|9900|H005|1|", "|9900|H010|2|", "|9900|H990|1|"}));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

// Rows pair up around a limit. The same motive gives 05 with profile D and no field with profile A
// under vl004; the motive appears from July 2012, and the tenth H010 field from January 2015.
TEST(BlocoH, FormasDoH005EDoH010) {
    const struct {
        const char *caso;
        TZvVersaoLeiaute versao;
        TZvIndPerfil perfil;
        int ano, mes;
        TZvMotivoInventario motivo;
        const char *h005;
        // The count leaves out the register name: the full H010 has COD_ITEM to COD_CTA, nine
        // fields, and VL_ITEM_IR makes ten.
        int camposH010;
    } casos[] = {
        {"perfil D até 004: sempre 05", vl004, ipPerfilD, 2011, 1, miMudancaTributacao, "|H005||0,00|05|", 9},
        {"perfil A até 004: sem motivo", vl004, ipPerfilA, 2011, 1, miMudancaTributacao, "|H005||0,00|", 9},
        {"005 antes de julho de 2012", vl005, ipPerfilA, 2012, 6, miMudancaTributacao, "|H005||0,00|", 9},
        {"005 a partir de julho de 2012", vl006, ipPerfilA, 2012, 7, miControleST, "|H005||0,00|06|", 9},
        {"dezembro de 2014: H010 sem VL_ITEM_IR", vl008, ipPerfilA, 2014, 12, miFinalPeriodo, "|H005||0,00|01|", 9},
        {"2015: H010 com VL_ITEM_IR", vl009, ipPerfilA, 2015, 1, miBaixaCadastral, "|H005||0,00|03|", 10},
    };
    for (const auto &c : casos) {
        const QDate inicio(c.ano, c.mes, 1);
        // The period ends on the day before the next month starts, so June 2012 runs from the 1st
        // to the 30th whatever the length of the month.
        Gerador g(DiasDeData(inicio), DiasDeData(inicio.addMonths(1).addDays(-1)));
        g.sped.Bloco_0()->ObterRegistro0000()->COD_VER = c.versao;
        g.sped.Bloco_0()->ObterRegistro0000()->IND_PERFIL = c.perfil;
        TBloco_H &h = *g.sped.Bloco_H();
        h.ObterRegistroH001()->IND_MOV = imComDados;
        h.CriarRegistroH005()->MOT_INV = c.motivo;
        h.CriarRegistroH010();
        const QStringList linhas = g.Gravar();
        EXPECT_EQ(Filtrar(linhas, QStringLiteral("H005")), QStringList{QString::fromUtf8(c.h005)}) << c.caso;
        // value(0) gives an empty string when no H010 was written, so a missing line does not read
        // past the end of the list.
        EXPECT_EQ(Campos(Filtrar(linhas, QStringLiteral("H010")).value(0)).size(), c.camposH010) << c.caso;
    }
}

// Every case creates the same H011, H020 and H030, so only version and period decide which are
// written. The lines run H011, H020, H030, whereas the 9900 counts put H020 before H011; the two
// columns therefore differ in order.
TEST(BlocoH, FilhosDoH010PorVersaoEPeriodo) {
    const struct {
        const char *caso;
        TZvVersaoLeiaute versao;
        int ano, mes;
        const char *registros;
        const char *contagens;
    } casos[] = {
        {"004 em 2013: só H011", vl004, 2013, 1, "H001 H005 H010 H011 H990", "H001=1 H005=1 H010=1 H011=1 H990=1"},
        {"007 em 2013: sem H030", vl007, 2013, 1, "H001 H005 H010 H011 H020 H990",
         "H001=1 H005=1 H010=1 H020=1 H011=1 H990=1"},
        {"014 em 2020: todos", vl014, 2020, 1, "H001 H005 H010 H011 H020 H030 H990",
         "H001=1 H005=1 H010=1 H020=1 H011=1 H030=1 H990=1"},
        {"005 em junho de 2012: nenhum", vl005, 2012, 6, "H001 H005 H010 H990", "H001=1 H005=1 H010=1 H990=1"},
    };
    for (const auto &c : casos) {
        const QDate inicio(c.ano, c.mes, 1);
        Gerador g(DiasDeData(inicio), DiasDeData(inicio.addMonths(1).addDays(-1)));
        g.sped.Bloco_0()->ObterRegistro0000()->COD_VER = c.versao;
        TBloco_H &h = *g.sped.Bloco_H();
        h.ObterRegistroH001()->IND_MOV = imComDados;
        h.CriarRegistroH005();
        TRegistroH010 *item = h.CriarRegistroH010();
        item->RegistroH011.CriarItem()->TEXTO = QStringLiteral("obs");
        TRegistroH020 *h020 = item->RegistroH020.CriarItem();
        h020->CST_ICMS = QStringLiteral("060");
        h020->BC_ICMS = Currency::fromDouble(10);
        h020->VL_ICMS = Currency::fromDouble(1.8);
        TRegistroH030 *h030 = item->RegistroH030.CriarItem();
        h030->VL_ICMS_OP = 1.5;
        // The two values between VL_ICMS_OP and VL_FCP stay unset and are expected as 0,000000,
        // not as blanks.
        h030->VL_FCP = 0.25;

        const QStringList bloco = BlocoH(g.Gravar());
        QStringList registros;
        // Skips the leading bar and takes the four characters of the register name, so
        // "|H011|obs|" gives H011.
        for (const QString &l : bloco) registros << l.mid(1, 4);
        EXPECT_EQ(registros.join(u' '), QLatin1String(c.registros)) << c.caso;
        EXPECT_EQ(bloco.last(), QStringLiteral("|H990|%1|").arg(bloco.size())) << c.caso;
        // Only the case with all three children has seven lines. Positions 3 to 5 are then H011,
        // H020 and H030, after H001, H005 and H010.
        if (bloco.size() == 7) {
            EXPECT_EQ(bloco.mid(3, 3), Linhas({"|H011|obs|", "|H020|060|10,00|1,80|",
                                               "|H030|1,500000|0,000000|0,000000|0,250000|"}));
        }
        // The lines returned by Gravar went straight into BlocoH, so the file is read again to
        // reach its 9900 lines.
        const QStringList linhas = LerLinhas(g.Arquivo());
        QStringList contagens;
        for (const QString &l : linhas.filter(QStringLiteral("|9900|H"))) contagens << Campos(l).join(u'=');
        EXPECT_EQ(contagens.join(u' '), QLatin1String(c.contagens)) << c.caso;
    }
}

// Uses a block on its own, without a generator. The failed call must not create a parent by
// itself, so the H005 list is still empty afterwards. With two H005 the new H010 goes to the
// second, at index 1.
TEST(BlocoH, H010SemH005) {
    TBloco_H h;
    EXPECT_EQ(MensagemDe<std::runtime_error>([&] { h.CriarRegistroH010(); }),
              QStringLiteral("O registro H010 deve ser filho do registro H005, e não existe nenhum H005 pai!"));
    EXPECT_TRUE(h.ObterRegistroH001()->RegistroH005.isEmpty());
    h.CriarRegistroH005();
    h.CriarRegistroH005();
    h.CriarRegistroH010();
    EXPECT_EQ(h.ObterRegistroH001()->RegistroH005.ObterItem(1)->RegistroH010.Count(), 1);
}
