// Block 0: the lines of each register, their order and counts, and the checks it reports.
#include "apoio.h"

using namespace zv::sped;
using namespace zv::sped::teste;

namespace {

// Collects the register codes that block 9 declares for block 0. The filter matches the text
// "|9900|0", which opens a 9900 line whose counted register starts with 0, and Campos leaves out
// the line's own code, so the first field is the declared one: "|9900|0002|1|" gives "0002".
QStringList EntradasDoBloco0(const QStringList &linhas) {
    QStringList r;
    for (const QString &l : linhas.filter(QStringLiteral("|9900|0"))) r << Campos(l).first();
    return r;
}

}  // namespace

// An industrial company in 2021 gets a 0002 line even though 0001 says the block has no data. The
// classification is left blank on purpose: the line is still written with an empty field, and the
// gap is reported through the error list instead of stopping the generation.
TEST(Bloco0, IndustrialDe2021DeclaraAClassificacao) {
    Gerador g(Dia(2021, 5, 1), Dia(2021, 5, 31));
    g.sped.Bloco_0()->ObterRegistro0000()->IND_ATIV = iaIndustrial;
    const QStringList linhas = g.Gravar();
    // The first four lines are the whole of block 0 here, so the 4 in 0990 counts the opening, the
    // 0002 and the 0990 itself.
    EXPECT_EQ(linhas.mid(0, 4), QStringList({QStringLiteral("|0000|001|0|01052021|31052021||||||0000000|||A|0|"),
                                             QStringLiteral("|0001|1|"), QStringLiteral("|0002||"),
                                             QStringLiteral("|0990|4|")}));
    EXPECT_EQ(EntradasDoBloco0(linhas), QStringList({QStringLiteral("0000"), QStringLiteral("0001"),
                                                     QStringLiteral("0002"), QStringLiteral("0990")}));
    EXPECT_TRUE(g.erros.contains(QStringLiteral("(0-0002) Contribuinte Industrial ou equiparado a industrial deve ser "
                                                "informada a classificação do estabelecimento conforme tabela 4.5.5!")));

    // Two generators that must produce no 0002 at all: one of another activity in the same month
    // of 2021, one for December 2019. An empty filter result means the line is absent, not that it
    // is written blank.
    Gerador outros(Dia(2021, 5, 1), Dia(2021, 5, 31));
    outros.sped.Bloco_0()->ObterRegistro0000()->IND_ATIV = iaOutros;
    Gerador antes(Dia(2019, 12, 1), Dia(2019, 12, 31));
    EXPECT_TRUE(Filtrar(outros.Gravar(), QStringLiteral("0002")).isEmpty());
    EXPECT_TRUE(Filtrar(antes.Gravar(), QStringLiteral("0002")).isEmpty());
}

// Fills block 0 with at least one of each register it expects, then checks the order of the lines,
// the formats of some of them and the counts. Children must come right after their own parent,
// before the next register of the parent's level.
TEST(Bloco0, BlocoPreenchidoNaOrdemDoLeiaute) {
    Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
    TBloco_0 &b = *g.sped.Bloco_0();
    // The 0221 line depends on this version: FormasDosCampos shows that at vl016 it is not
    // written. The version is set by hand and does not follow from the 2018 period.
    b.ObterRegistro0000()->COD_VER = vl017;
    TRegistro0001 &r0001 = *b.ObterRegistro0001();
    r0001.IND_MOV = imComDados;
    b.ObterRegistro0005()->FANTASIA = QStringLiteral("LOJA");
    r0001.Registro0015.CriarItem()->UF_ST = QStringLiteral("RJ");
    b.ObterRegistro0100()->NOME = QStringLiteral("CONTADOR");
    TRegistro0150 *p = b.CriarRegistro0150();
    p->COD_PART = QStringLiteral("C1");
    // Two changes under one participant make 0175 repeat, so its 9900 entry must say 2 while it
    // still has a single entry. Both dates lie inside January, the range that the 0175 check asks
    // for.
    p->Registro0175.CriarItem()->DT_ALT = Dia(2018, 1, 10);
    p->Registro0175.CriarItem()->DT_ALT = Dia(2018, 1, 11);
    b.CriarRegistro0190()->UNID = QStringLiteral("UN");
    TRegistro0200 *item = b.CriarRegistro0200();
    item->COD_ITEM = QStringLiteral("I1");
    item->Registro0205.CriarItem();
    item->Registro0206.CriarItem();
    item->Registro0210.CriarItem()->QTD_COMP = 1.5;
    item->Registro0220.CriarItem()->FAT_CONV = 12;
    item->Registro0221.CriarItem()->QTD_CONTIDA = 0.25;
    TRegistro0300 *bem = r0001.Registro0300.CriarItem();
    // The 0305 is a plain member of the 0300, not a list, so there is no CriarItem for it. Filling
    // its fields is what makes its line appear; the second 0300 leaves them untouched and the
    // expected order has no 0305 after it.
    bem->Registro0305.COD_CCUS = QStringLiteral("CC");
    bem->Registro0305.FUNC = QStringLiteral("F");
    bem->Registro0305.VIDA_UTIL = 60;
    r0001.Registro0300.CriarItem();  // without its 0305
    b.CriarRegistro0400();
    r0001.Registro0450.CriarItem();
    r0001.Registro0460.CriarItem();
    TRegistro0500 *conta = r0001.Registro0500.CriarItem();
    conta->COD_NAT_CC = QStringLiteral("01");
    conta->IND_CTA = QStringLiteral("A");
    r0001.Registro0600.CriarItem()->DT_ALT = Dia(2018, 1, 5);

    const QStringList linhas = g.Gravar();
    QStringList registros;
    for (const QString &l : linhas) {
        // Block 0 comes first in the file, so the first line of another block ends the walk. The
        // 9900 lines that speak of block 0 start with "|9" and are not mistaken for it.
        if (!l.startsWith(QLatin1String("|0"))) break;
        // Position 0 is the opening bar, so the four characters from position 1 are the register
        // code.
        registros << l.mid(1, 4);
    }
    // 24 codes, with 0175 and 0300 appearing twice. The size of this list is also the number that
    // 0990 must carry, so adding a register here moves both checks together.
    const QStringList ordem = QStringLiteral("0000 0001 0005 0015 0100 0150 0175 0175 0190 0200 0205 0206 0210 0220 "
                                             "0221 0300 0305 0300 0400 0450 0460 0500 0600 0990")
                                  .split(u' ');
    EXPECT_EQ(registros, ordem);
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("0990")), QStringList{QStringLiteral("|0990|%1|").arg(ordem.size())});
    // Quantities have a fixed number of decimals that differs by field: 1.5 becomes 1,500000,
    // while the unset value beside it becomes 0,0000.
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("0210")), QStringList{QStringLiteral("|0210||1,500000|0,0000|")});
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("0220")), QStringList{QStringLiteral("|0220||12,000000||")});
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("0221")), QStringList{QStringLiteral("|0221||0,250000|")});
    // Only the first of the two 0300 lines is compared, the one that has a 0305 under it.
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("0300")).first(), QStringLiteral("|0300||0||||0|"));
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("0305")), QStringList{QStringLiteral("|0305|CC|F|60|")});
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("0500")), QStringList{QStringLiteral("|0500||01|A||||")});
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("0600")), QStringList{QStringLiteral("|0600|05012018|||")});

    QStringList contagens;
    // Turns each entry into "code=count", so the whole summary can be compared as one text. It has
    // 22 entries for 24 lines, because the repeated 0175 and 0300 each take one entry with a count
    // of 2.
    for (const QString &l : linhas.filter(QStringLiteral("|9900|0"))) contagens << Campos(l).join(u'=');
    EXPECT_EQ(contagens.join(u' '),
              QStringLiteral("0000=1 0001=1 0005=1 0015=1 0100=1 0150=1 0175=2 0190=1 0200=1 0205=1 0206=1 0210=1 "
                             "0220=1 0221=1 0300=2 0305=1 0400=1 0450=1 0460=1 0500=1 0600=1 0990=1"));
    // The 9999 line counts itself, so its number equals the size of the full list.
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

// Each row of the table builds a fresh generator, fills one register and compares its line. The
// participant rows show that country 01058 or 1058 keeps the municipality while 00639 turns it
// into 9999999; the postal code rows show zeros added on the left up to eight digits and a cut
// after the eighth.
TEST(Bloco0, FormasDosCampos) {
    const struct {
        const char *caso;
        // Gives the January that the generator covers. It is independent of the version, so a new
        // row has to state a pair that belongs together.
        int ano;
        TZvVersaoLeiaute versao;
        std::function<void(TBloco_0 &)> preencher;
        const char *registro;
        // An empty text means that the register must not be written at all.
        const char *esperado;
    } casos[] = {
        {"participante no Brasil", 2018, vl012,
         [](TBloco_0 &b) { auto *p = b.CriarRegistro0150(); p->COD_PAIS = QStringLiteral("01058"); p->COD_MUN = 3550308; },
         "0150", "|0150|||01058||||3550308||||||"},
        {"participante com país de 4 dígitos", 2018, vl012,
         [](TBloco_0 &b) { auto *p = b.CriarRegistro0150(); p->COD_PAIS = QStringLiteral("1058"); p->COD_MUN = 3304557; },
         "0150", "|0150|||1058||||3304557||||||"},
        {"participante no exterior", 2018, vl012,
         [](TBloco_0 &b) { auto *p = b.CriarRegistro0150(); p->COD_PAIS = QStringLiteral("00639"); p->COD_MUN = 3550308; },
         "0150", "|0150|||00639||||9999999||||||"},
        {"CEP curto", 2018, vl012, [](TBloco_0 &b) { b.ObterRegistro0005()->CEP = QStringLiteral("1234567"); },
         "0005", "|0005||01234567||||||||"},
        {"CEP longo", 2018, vl012, [](TBloco_0 &b) { b.ObterRegistro0005()->CEP = QStringLiteral("123456789"); },
         "0005", "|0005||12345678||||||||"},
        {"item de 2016 sem CEST", 2016, vl010,
         [](TBloco_0 &b) {
             // The CEST is filled in although this layout has no place for it, to show that the
             // value is dropped and adds no field. COD_GEN "5" is filled to "05".
             auto *i = b.CriarRegistro0200();
             i->COD_ITEM = QStringLiteral("1");
             i->TIPO_ITEM = tiOutras;
             i->COD_GEN = QStringLiteral("5");
             i->CEST = QStringLiteral("0100100");
         },
         "0200", "|0200|1|||||99|||05|||"},  // eleven fields
        {"item de 2017 com CEST e alíquota", 2017, vl011,
         [](TBloco_0 &b) {
             // A COD_GEN already longer than two digits is neither filled nor cut, so "123" goes
             // out whole. The rate of 18 becomes 18,00, whereas the 2016 row, which sets no rate,
             // leaves that field empty instead of writing 0,00.
             auto *i = b.CriarRegistro0200();
             i->TIPO_ITEM = tiProdutoAcabado;
             i->COD_GEN = QStringLiteral("123");
             i->ALIQ_ICMS = 18;
             i->CEST = QStringLiteral("0100100");
         },
         "0200", "|0200||||||04|||123||18,00|0100100|"},  // twelve
        {"0220 sem código de barras antes da versão 016", 2018, vl015,
         [](TBloco_0 &b) { b.CriarRegistro0200()->Registro0220.CriarItem()->COD_BARRA = QStringLiteral("789"); },
         "0220", "|0220||0,000000|"},
        {"0220 com código de barras na versão 016", 2018, vl016,
         [](TBloco_0 &b) { b.CriarRegistro0200()->Registro0220.CriarItem()->COD_BARRA = QStringLiteral("789"); },
         "0220", "|0220||0,000000|789|"},
        {"0221 antes da versão 017", 2018, vl016,
         [](TBloco_0 &b) { b.CriarRegistro0200()->Registro0221.CriarItem(); }, "0221", ""},
        {"0300 antes de 2011", 2010, vl004,
         [](TBloco_0 &b) { b.ObterRegistro0001()->Registro0300.CriarItem(); }, "0300", ""},
        {"0600 antes de 2011", 2010, vl004,
         [](TBloco_0 &b) { b.ObterRegistro0001()->Registro0600.CriarItem(); }, "0600", ""},
    };
    for (const auto &c : casos) {
        Gerador g(Dia(c.ano, 1, 1), Dia(c.ano, 1, 31));
        TBloco_0 &b = *g.sped.Bloco_0();
        b.ObterRegistro0000()->COD_VER = c.versao;
        // Set before the row's own function runs. The rows that call ObterRegistro0001 again get
        // this same register, so the indicator stays in force.
        b.ObterRegistro0001()->IND_MOV = imComDados;
        c.preencher(b);
        const QStringList linhas = g.Gravar();
        const QString registro = QLatin1String(c.registro);
        const QStringList achadas = Filtrar(linhas, registro);
        // Joining the lines lets one comparison cover both outcomes: no line gives an empty text,
        // and an unexpected second line would make the text differ.
        EXPECT_EQ(achadas.join(u' '), QString::fromUtf8(c.esperado)) << c.caso;
        // Block 9 has one entry per register, not per line, so this equality holds only while a
        // row yields at most one line of its register. It also proves that an absent register gets
        // no entry with a zero count.
        EXPECT_EQ(linhas.filter(QStringLiteral("|9900|") + registro + u'|').size(), achadas.size()) << c.caso;
        EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size())) << c.caso;
    }
}

// The zero added to COD_GEN is stored back in the caller's register and not only in the text of
// the line. Code that reads the item after writing sees "05".
TEST(Bloco0, GeneroCompletadoFicaNoRegistro) {
    Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
    g.sped.Bloco_0()->ObterRegistro0001()->IND_MOV = imComDados;
    TRegistro0200 *item = g.sped.Bloco_0()->CriarRegistro0200();
    item->COD_GEN = QStringLiteral("5");
    // The two steps are called directly because only the register in memory is examined;
    // IniciaGeracao goes first, before any block is written.
    g.sped.IniciaGeracao();
    g.sped.EscreverBloco0();
    EXPECT_EQ(item->COD_GEN, QStringLiteral("05"));
}

// Fills block 0 with wrong values and compares the complete error list. The generation runs to its
// end, so one pass gathers every message.
TEST(Bloco0, ChecagensVaoParaOnError) {
    // Nothing refers to this object again, yet it has to stay in scope until Gravar has run. Being
    // declared before the generator, it is also destroyed after it.
    ComValidador validador;
    Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
    TBloco_0 &b = *g.sped.Bloco_0();
    TRegistro0000 &r = *b.ObterRegistro0000();
    // The last check digit is off by one here, as it is in the state registration and the CPF
    // below: the digits that fit are 81, 114 and 25. The municipality is 3550308 plus one. Each
    // value keeps its proper length, so only the check itself can reject it.
    r.CNPJ = QStringLiteral("11222333000182");
    r.UF = QStringLiteral("SP");
    r.IE = QStringLiteral("110042490115");
    r.COD_MUN = 3550309;
    b.ObterRegistro0001()->IND_MOV = imComDados;
    b.ObterRegistro0005()->FANTASIA = QStringLiteral("LOJA");
    // A well-formed postal code that does not belong to SP. The message depends on the UF set in
    // 0000, so changing that state changes the expected list.
    b.ObterRegistro0005()->CEP = QStringLiteral("20040002");
    TRegistro0150 *p = b.CriarRegistro0150();
    p->COD_PART = QStringLiteral("C1");
    p->CPF = QStringLiteral("52998224724");
    // One day after the end of the period, the nearest date that the range check must refuse.
    p->Registro0175.CriarItem()->DT_ALT = Dia(2018, 2, 1);
    b.CriarRegistro0200()->COD_GEN = QStringLiteral("123");
    TRegistro0500 *conta = b.ObterRegistro0001()->Registro0500.CriarItem();
    conta->COD_NAT_CC = QStringLiteral("06");
    conta->IND_CTA = QStringLiteral("X");
    g.Gravar();
    // The texts follow the order in which the registers are written, and equality is exact, so an
    // added check in block 0 shows up here. The two messages for 0100 appear although the test
    // never fills that register, and the blank name and address of the participant account for two
    // of the 0150 messages.
    const QStringList esperadas = {
        QStringLiteral("(0-0000) ENTIDADE: O CNPJ \"11222333000182\" digitado é inválido!"),
        QStringLiteral("(0-0000) ENTIDADE: A inscrição estadual \"110042490115\" digitada é inválida!"),
        QStringLiteral("(0-0000) ENTIDADE: O código do município \"3550309\" digitado é inválido!"),
        QStringLiteral("(0-0005) COMPLEMENTO DA ENTIDADE \"LOJA\": O CEP \"20040002\" digitada é inválido para a "
                       "unidade de federação \"SP\"!"),
        QStringLiteral("(0-0100) CONTADOR: , o código do município \"0\" digitado é inválido!"),
        QStringLiteral("(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!"),
        QStringLiteral("(0-0150) C1-, o CPF \"52998224724\" digitado é inválido!"),
        QStringLiteral("(0-0150) O nome do participante com CPF/CNPJ 52998224724 é obrigatório!"),
        QStringLiteral("(0-150) O Endereço do participante \"C1 -  - CPF/CNPJ 52998224724\" é obrigatório!"),
        QStringLiteral("(0-0175) ALTERAÇÃO NO CADASTRO DE CLIENTES/FORNECEDORES: A data da alteração deve estar no "
                       "intervalo de: 01/01/2018 a 31/01/2018!"),
        QStringLiteral("(0-0200) O código do gênero \"123\" digitado é inválido! Produto  "),
        QStringLiteral("(0-0500) O código da natureza da conta/grupo de contas \"06\" digitado é inválido!"),
        QStringLiteral("(0-0500) O indicador \"X\" do tipo de conta, deve ser informado  S ou A!"),
    };
    EXPECT_EQ(g.erros, esperadas);
}

// An event can put a line before a register or change the register's own line. Neither handler
// ends its text with a bar: the closing bar is added afterwards, so "|XXXX|1" is written as
// "|XXXX|1|".
TEST(Bloco0, EventosDeEscrita) {
    Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
    TBloco_0 &b = *g.sped.Bloco_0();
    b.OnBeforeWriteRegistro0000 = [](QString &linha) { linha = QStringLiteral("|XXXX|1"); };
    b.OnWriteRegistro0990 = [](QString &linha) { linha += QStringLiteral("|fim"); };
    const QStringList linhas = g.Gravar();
    // Fourteen characters are the eight of the added line, the joining space and "|0000", enough
    // to prove the order without repeating the rest of 0000.
    EXPECT_EQ(linhas.mid(0, 2).join(u' ').left(14), QStringLiteral("|XXXX|1| |0000"));
    // A line an event adds is counted like any other: XXXX, 0000, 0001 and 0990.
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("0990")), QStringList{QStringLiteral("|0990|4|fim|")});
    // The summary takes the code from the added line itself, so even a register unknown to the
    // layout receives its own entry.
    EXPECT_EQ(linhas.filter(QStringLiteral("|9900|XXXX|")), QStringList{QStringLiteral("|9900|XXXX|1|")});
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}
