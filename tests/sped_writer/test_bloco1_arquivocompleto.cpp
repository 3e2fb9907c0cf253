// A file with every block filled: each 9900 entry equals the lines of its register, each X990
// the lines of its block, 9999 the lines of the file.
#include "apoio.h"

#include <QtCore/QMap>

using namespace zv::sped;
using namespace zv::sped::teste;
using zv::Currency;

// Compares the totals the file declares with totals counted from its own lines, so it needs no
// expected text and goes on working when a line's format changes.
TEST(ArquivoCompleto, ContagensBatemComAsLinhas) {
    Gerador g(Dia(2019, 1, 1), Dia(2019, 1, 31));
    TZvSPEDFiscal &s = g.sped;
    TRegistro0000 &r0000 = *s.Bloco_0()->ObterRegistro0000();
    r0000.COD_VER = vl013;
    // Block B writes its registers only for DF, and only from 2019, so this state and the January
    // 2019 period belong together.
    r0000.UF = QStringLiteral("DF");
    s.Bloco_0()->ObterRegistro0001()->IND_MOV = imComDados;
    s.Bloco_0()->CriarRegistro0200()->COD_ITEM = QStringLiteral("I1");

    TRegistroB001 &b = *s.Bloco_B()->ObterRegistroB001();
    b.IND_MOV = imComDados;
    b.RegistroB020.CriarItem()->RegistroB025.CriarItem();
    b.RegistroB420.CriarItem();
    b.RegistroB470.CriarItem();

    s.Bloco_C()->ObterRegistroC001()->IND_MOV = imComDados;
    s.Bloco_C()->CriarRegistroC100()->NUM_DOC = QStringLiteral("1");
    s.Bloco_D()->ObterRegistroD001()->IND_MOV = imComDados;
    s.Bloco_D()->CriarRegistroD100();
    s.Bloco_D()->CriarRegistroD500();
    s.Bloco_E()->ObterRegistroE001()->IND_MOV = imComDados;
    TRegistroE100 *e100 = s.Bloco_E()->CriarRegistroE100();
    e100->DT_INI = Dia(2019, 1, 1);
    e100->DT_FIN = Dia(2019, 1, 31);

    TRegistroG001 &g001 = *s.Bloco_G()->ObterRegistroG001();
    g001.IND_MOV = imComDados;
    TRegistroG125 *bem = g001.RegistroG110.CriarItem()->RegistroG125.CriarItem();
    bem->RegistroG126.CriarItem();
    // Refers to the item registered in 0200 above. The chain creates a 1-to-1 branch from G130
    // down to G140, beside the G126 of the same G125.
    bem->RegistroG130.CriarItem()->RegistroG140.CriarItem()->COD_ITEM = QStringLiteral("I1");

    s.Bloco_H()->ObterRegistroH001()->IND_MOV = imComDados;
    s.Bloco_H()->CriarRegistroH005();
    s.Bloco_H()->CriarRegistroH010()->RegistroH020.CriarItem();

    s.Bloco_K()->ObterRegistroK001()->IND_MOV = imComDados;
    TRegistroK100 *k100 = s.Bloco_K()->CriarRegistroK100();
    k100->DT_INI = Dia(2019, 1, 1);
    k100->DT_FIN = Dia(2019, 1, 31);
    s.Bloco_K()->CriarRegistroK200()->DT_EST = Dia(2019, 1, 31);
    // Dated the day before the period begins, unlike the K200, which takes its last day.
    s.Bloco_K()->CriarRegistroK280()->DT_EST = Dia(2018, 12, 31);

    s.Bloco_1()->ObterRegistro1001()->IND_MOV = imComDados;
    s.Bloco_1()->CriarRegistro1010();
    s.Bloco_1()->CriarRegistro1200();
    s.Bloco_1()->CriarRegistro1210();
    s.Bloco_1()->CriarRegistro1600();
    s.Bloco_1()->ObterRegistro1001()->Registro1700.CriarItem()->Registro1710.CriarItem();

    const QStringList linhas = g.Gravar();

    // The first map holds the lines found per register, the second what the 9900 lines claim, and
    // the third the lines per block, keyed by the first character of the code.
    QMap<QString, int> porRegistro, declarados, porBloco;
    for (const QString &l : linhas) {
        const QString registro = l.mid(1, 4);
        ++porRegistro[registro];
        ++porBloco[registro.left(1)];
        if (registro == u"9900") declarados[Campos(l).at(0)] = Campos(l).at(1).toInt();
    }
    // Comparing whole maps catches both a register without an entry and an entry without lines. It
    // covers block 9 too, so 9900 has to count its own lines.
    EXPECT_EQ(declarados, porRegistro);
    for (const QString &bloco : QStringList{"0", "B", "C", "D", "E", "G", "H", "K", "1"}) {
        const QString fecho = bloco + QStringLiteral("990");
        // ASSERT stops the test when the closing line is missing, since first() in the next check
        // needs a line to read.
        ASSERT_EQ(porRegistro.value(fecho), 1) << bloco.toStdString();
        EXPECT_EQ(Campos(Filtrar(linhas, fecho).first()).at(0).toInt(), porBloco.value(bloco)) << bloco.toStdString();
        EXPECT_GT(porBloco.value(bloco), 2) << bloco.toStdString();  // every block carries data
    }
    // The 9990 total takes in each line that starts with 9, including the 9999 that comes after
    // it.
    EXPECT_EQ(Campos(Filtrar(linhas, QStringLiteral("9990")).first()).at(0).toInt(), porBloco.value(QStringLiteral("9")));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}
