// Hooks on the lines being written: where they reach the block writers, what they may add,
// change or drop, and that their lines are counted nowhere.
#include "apoio.h"

using namespace zv::sped;
using namespace zv::sped::teste;

TEST(Eventos, SubcomponentesDoComponente) {
    TZvSPEDFiscal sped;
    const QList<QObject *> filhos = {sped.EventsBloco_0(), sped.EventsBloco_B(), sped.EventsBloco_D(),
                                     sped.EventsBloco_E()};
    QStringList nomes;
    for (QObject *f : filhos) {
        EXPECT_EQ(f->parent(), &sped);
        nomes << f->objectName();
    }
    EXPECT_EQ(nomes.join(u' '), QStringLiteral("EventsBloco_0 EventsBloco_B EventsBloco_D EventsBloco_E"));
    EXPECT_EQ(sped.EventsBloco_0()->Owner(), &sped);
    // Block C's handlers stay with its writer, which reads them at each call point.
    EXPECT_EQ(sped.EventsBloco_C(), &sped.Bloco_C()->EventsBloco_C);
    EXPECT_EQ(sped.ChecksBloco_C(), &sped.Bloco_C()->ChecksBloco_C);
}

TEST(Eventos, HandlerDoHolderChegaAoBlocoEFicaEntreGeracoes) {
    Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
    int chamadas = 0;
    g.sped.EventsBloco_0()->SetOnBeforeWriteRegistro0000([&](QString &linha) {
        ++chamadas;
        linha = QStringLiteral("|XXXX|1");
    });
    EXPECT_TRUE(bool(g.sped.Bloco_0()->OnBeforeWriteRegistro0000));
    EXPECT_TRUE(bool(g.sped.EventsBloco_0()->OnBeforeWriteRegistro0000()));
    for (int geracao = 1; geracao <= 2; ++geracao) {
        const QStringList linhas = g.Gravar();
        EXPECT_EQ(linhas.first(), QStringLiteral("|XXXX|1|"));
        EXPECT_TRUE(linhas.at(1).startsWith(QLatin1String("|0000|")));
        EXPECT_EQ(Filtrar(linhas, QStringLiteral("0990")), QStringList{QStringLiteral("|0990|3|")});
        EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size() - 1));
    }
    EXPECT_EQ(chamadas, 2);
    g.sped.EventsBloco_0()->SetOnBeforeWriteRegistro0000(nullptr);
    EXPECT_FALSE(bool(g.sped.Bloco_0()->OnBeforeWriteRegistro0000));
}

TEST(Eventos, LinhaEsvaziadaSaiDoArquivoMasContinuaContada) {
    Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
    TBloco_0 &b = *g.sped.Bloco_0();
    b.ObterRegistro0001()->IND_MOV = imComDados;
    b.CriarRegistro0200()->COD_ITEM = QStringLiteral("A");
    b.CriarRegistro0200()->COD_ITEM = QStringLiteral("B");
    QStringList vistas;
    g.sped.EventsBloco_0()->SetOnWriteRegistro0200([&](QString &linha) {
        vistas << linha;
        if (linha.contains(QLatin1String("|A|"))) linha.clear();
    });
    g.sped.EventsBloco_0()->SetOnAfterWriteRegistro0200([](QString &linha) { linha = QStringLiteral("|FIM0200"); });
    const QStringList linhas = g.Gravar();
    EXPECT_EQ(vistas.size(), 2);
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("0200")).size(), 1);
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("FIM0200")), QStringList{QStringLiteral("|FIM0200|")});
    // 0000, 0001, 0005, 0100, two 0200 and 0990: the dropped line stays in every count.
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("0990")), QStringList{QStringLiteral("|0990|7|")});
    EXPECT_EQ(linhas.filter(QStringLiteral("|9900|0200|")), QStringList{QStringLiteral("|9900|0200|2|")});
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));  // -1 dropped, +1 added
}

TEST(Eventos, BlocosDEERecebemOsHandlers) {
    Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
    g.sped.Bloco_D()->ObterRegistroD001()->IND_MOV = imComDados;
    TEventsBloco_D &d = *g.sped.EventsBloco_D();
    d.SetOnBeforeWriteRegistroD100([](QString &l) { l = QStringLiteral("|ANTES_D100"); });
    d.SetOnAfterWriteRegistroD100([](QString &l) { l = QStringLiteral("|DEPOIS_D100"); });
    TEventsBloco_E &e = *g.sped.EventsBloco_E();
    e.SetOnWriteRegistroE990([](QString &l) { l += QStringLiteral("|X"); });
    e.SetOnAfterWriteRegistroE990([](QString &l) { l = QStringLiteral("|DEPOIS_E990"); });
    for (const auto *slot : {&g.sped.Bloco_D()->OnBeforeWriteRegistroD100, &g.sped.Bloco_D()->OnAfterWriteRegistroD100,
                             &g.sped.Bloco_E()->OnWriteRegistroE990, &g.sped.Bloco_E()->OnAfterWriteRegistroE990})
        EXPECT_TRUE(bool(*slot));
    EXPECT_FALSE(bool(g.sped.Bloco_D()->OnWriteRegistroD100));

    const QStringList linhas = g.Gravar();
    // An empty D100 list is still framed by its handlers; the frame is not counted.
    const qsizetype d001 = linhas.indexOf(QStringLiteral("|D001|0|"));
    ASSERT_GE(d001, 0);
    EXPECT_EQ(linhas.mid(d001, 4), QStringList({QStringLiteral("|D001|0|"), QStringLiteral("|ANTES_D100|"),
                                                QStringLiteral("|DEPOIS_D100|"), QStringLiteral("|D990|2|")}));
    const qsizetype e990 = linhas.indexOf(QStringLiteral("|E990|2|X|"));
    ASSERT_GE(e990, 0);
    EXPECT_EQ(linhas.at(e990 + 1), QStringLiteral("|DEPOIS_E990|"));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size() - 3));
}

TEST(Eventos, ChecagemDoC100PulaAteSerDesfeita) {
    Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
    g.sped.Bloco_C()->ObterRegistroC001()->IND_MOV = imComDados;
    for (const char *numero : {"1", "2", "3"}) g.sped.Bloco_C()->CriarRegistroC100()->NUM_DOC = QLatin1String(numero);
    QStringList vistos;
    g.sped.ChecksBloco_C()->OnCheckRegistroC100 = [&](TRegistroC100 &r, bool &abortar) {
        vistos << r.NUM_DOC;
        if (r.NUM_DOC == u"2") abortar = true;  // never cleared: the third goes too
    };
    const QStringList linhas = g.Gravar();
    EXPECT_EQ(vistos.join(u' '), QStringLiteral("1 2 3"));
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("C100")).size(), 1);
    EXPECT_EQ(linhas.filter(QStringLiteral("|9900|C100|")), QStringList{QStringLiteral("|9900|C100|1|")});
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}
