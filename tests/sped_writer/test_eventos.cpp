// Hooks on the lines being written: where they reach the block writers, what they may add,
// change or drop, and that every count follows the lines as written.
#include "apoio.h"

#include <QtCore/QMap>

using namespace zv::sped;
using namespace zv::sped::teste;

// The four holders are QObject children of the component, so its destructor deletes them; the
// names are joined in list order and compared as one text, which pins both spelling and sequence.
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
    // Both accessors must return the address of the writer's own member: a copy would accept
    // handlers that the block never reads while writing.
    EXPECT_EQ(sped.ChecksBloco_C(), &sped.Bloco_C()->ChecksBloco_C);
}

// A handler set through the holder must land in the block's own slot and stay there: the same
// component writes the file twice with one registration.
TEST(Eventos, HandlerDoHolderChegaAoBlocoEFicaEntreGeracoes) {
    Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
    int chamadas = 0;
    g.sped.EventsBloco_0()->SetOnBeforeWriteRegistro0000([&](QString &linha) {
        ++chamadas;
        // The handler leaves out the closing delimiter; the writer adds it, so "|XXXX|1" is read
        // back as "|XXXX|1|". Being a Before hook, its line goes ahead of 0000.
        linha = QStringLiteral("|XXXX|1");
    });
    EXPECT_TRUE(bool(g.sped.Bloco_0()->OnBeforeWriteRegistro0000));
    EXPECT_TRUE(bool(g.sped.EventsBloco_0()->OnBeforeWriteRegistro0000()));
    // The second pass must give the same numbers as the first: 0990 says 4 both times (the added
    // line, 0000, 0001 and itself), so the counters have to restart with each generation.
    for (int geracao = 1; geracao <= 2; ++geracao) {
        const QStringList linhas = g.Gravar();
        EXPECT_EQ(linhas.first(), QStringLiteral("|XXXX|1|"));
        EXPECT_TRUE(linhas.at(1).startsWith(QLatin1String("|0000|")));
        EXPECT_EQ(Filtrar(linhas, QStringLiteral("0990")), QStringList{QStringLiteral("|0990|4|")});
        EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    }
    // One call for each generation: the hook belongs to the single 0000 line, and keeping the
    // handler must not register it twice.
    EXPECT_EQ(chamadas, 2);
    // Passing nullptr empties the slot in the block as well, not only what the holder reports.
    g.sped.EventsBloco_0()->SetOnBeforeWriteRegistro0000(nullptr);
    EXPECT_FALSE(bool(g.sped.Bloco_0()->OnBeforeWriteRegistro0000));
}

// Clearing the text in a Write hook drops that line, and 0990, 9900 and 9999 must then count as if
// it had never existed.
TEST(Eventos, LinhaEsvaziadaSaiDoArquivoEDasContagens) {
    Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
    TBloco_0 &b = *g.sped.Bloco_0();
    b.ObterRegistro0001()->IND_MOV = imComDados;
    b.CriarRegistro0200()->COD_ITEM = QStringLiteral("A");
    b.CriarRegistro0200()->COD_ITEM = QStringLiteral("B");
    QStringList vistas;
    // Runs once for each 0200 and sees the finished line, so it can pick a record by its content.
    // The delimiters around A keep the test to a whole field. The lambda holds `vistas` by
    // reference, so the file has to be generated while that list is alive.
    g.sped.EventsBloco_0()->SetOnWriteRegistro0200([&](QString &linha) {
        vistas << linha;
        if (linha.contains(QLatin1String("|A|"))) linha.clear();
    });
    // The After hook fires once, behind the whole list of 0200 lines and not behind each of them;
    // otherwise FIM0200 would be found more than once below.
    g.sped.EventsBloco_0()->SetOnAfterWriteRegistro0200([](QString &linha) { linha = QStringLiteral("|FIM0200"); });
    const QStringList linhas = g.Gravar();
    // The dropped line was still shown to the handler: two calls, but one line written.
    EXPECT_EQ(vistas.size(), 2);
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("0200")).size(), 1);
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("FIM0200")), QStringList{QStringLiteral("|FIM0200|")});
    // 0000, 0001, 0005, 0100, one 0200, FIM0200 and 0990.
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("0990")), QStringList{QStringLiteral("|0990|7|")});
    // The delimiters on both sides of the code keep the entry of FIM0200 out of this match. The
    // count is 1 and not 2, so it is taken after the hook has emptied the line of A.
    EXPECT_EQ(linhas.filter(QStringLiteral("|9900|0200|")), QStringList{QStringLiteral("|9900|0200|1|")});
    EXPECT_EQ(linhas.filter(QStringLiteral("|9900|FIM0200|")), QStringList{QStringLiteral("|9900|FIM0200|1|")});
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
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
    // The slots are read from the blocks themselves, which proves that each holder setter reaches
    // the slot of the same name.
    for (const auto *slot : {&g.sped.Bloco_D()->OnBeforeWriteRegistroD100, &g.sped.Bloco_D()->OnAfterWriteRegistroD100,
                             &g.sped.Bloco_E()->OnWriteRegistroE990, &g.sped.Bloco_E()->OnAfterWriteRegistroE990})
        EXPECT_TRUE(bool(*slot));
    // The hook between the two that were set stays empty, so setting Before and After does not
    // touch Write.
    EXPECT_FALSE(bool(g.sped.Bloco_D()->OnWriteRegistroD100));

    const QStringList linhas = g.Gravar();
    // An empty D100 list is still framed by its handlers, and the frame is counted.
    const qsizetype d001 = linhas.indexOf(QStringLiteral("|D001|0|"));
    // indexOf gives -1 when the line is missing; stopping here keeps that -1 from being used as a
    // position in the slice below.
    ASSERT_GE(d001, 0);
    EXPECT_EQ(linhas.mid(d001, 4), QStringList({QStringLiteral("|D001|0|"), QStringLiteral("|ANTES_D100|"),
                                                QStringLiteral("|DEPOIS_D100|"), QStringLiteral("|D990|4|")}));
    // The count is already in the text when the handler runs, but the closing delimiter is not:
    // "|E990|2" plus "|X" becomes "|E990|2|X|". The 2 stands for E001 and E990.
    const qsizetype e990 = linhas.indexOf(QStringLiteral("|E990|2|X|"));
    ASSERT_GE(e990, 0);
    // The line after the closing one is outside E990's count, but in 9900 and 9999.
    EXPECT_EQ(linhas.at(e990 + 1), QStringLiteral("|DEPOIS_E990|"));
    EXPECT_EQ(linhas.filter(QStringLiteral("|9900|DEPOIS_E990|")), QStringList{QStringLiteral("|9900|DEPOIS_E990|1|")});
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

// The check receives the record before it is written, and its `abortar` flag is one variable
// shared by the calls of the whole list, not a fresh one for each invoice.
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
    // The check is still called for the third invoice although the flag is already up, so a
    // handler can lower it again and let later invoices through.
    EXPECT_EQ(vistos.join(u' '), QStringLiteral("1 2 3"));
    // Only invoice 1 is written: its call left the flag down, 2 raised it, and 3 found it raised.
    EXPECT_EQ(Filtrar(linhas, QStringLiteral("C100")).size(), 1);
    EXPECT_EQ(linhas.filter(QStringLiteral("|9900|C100|")), QStringList{QStringLiteral("|9900|C100|1|")});
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

namespace {

// Every count of a file against its lines: each block's closing line against the lines from the
// block's first to it, each 9900 entry against the lines of its code, 9990 and 9999.
QStringList ContagensErradas(const QStringList &linhas) {
    // Gathers one message for each mismatch instead of stopping at the first; an empty list means
    // that the counts agree. The list of lines must not be empty, since last() is called on it.
    QStringList erros;
    QMap<QString, int> porCodigo, declarados;
    // Lines begin with the delimiter, so section 0 is empty and section 1 is the code: "|C100|0|"
    // gives "C100".
    for (const QString &l : linhas) ++porCodigo[l.section(u'|', 1, 1)];
    for (const QString &l : Filtrar(linhas, QStringLiteral("9900"))) {
        const QStringList c = Campos(l);
        declarados[c.value(0)] = c.value(1).toInt();
    }
    // The default of -1 can't equal a real count, which is at least 1 here, so a code with no 9900
    // entry is reported too.
    for (auto it = porCodigo.cbegin(); it != porCodigo.cend(); ++it)
        if (declarados.value(it.key(), -1) != it.value())
            erros << QStringLiteral("9900 %1: %2 linhas").arg(it.key()).arg(it.value());
    // The opposite direction: an entry whose code has no line in the file, such as one left behind
    // by a dropped record.
    for (auto it = declarados.cbegin(); it != declarados.cend(); ++it)
        if (!porCodigo.contains(it.key())) erros << QStringLiteral("9900 %1 sem linhas").arg(it.key());
    qsizetype inicio = 0;  // block 0 starts the file, whatever an event put before 0000
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString codigo = linhas[i].section(u'|', 1, 1);
        // The length of 4 keeps out longer codes made up by hooks. 0001 does not move the start,
        // because 0000 and any line put before it belong to block 0 as well.
        if (codigo.size() == 4 && codigo.endsWith(QLatin1String("001")) && codigo != u"0001") inicio = i;
        // Both ends count: with D001 at index 10 and D990 at 13 the line must say 4. 9990 is left
        // for later because its count goes past its own line.
        if (codigo.size() == 4 && codigo.endsWith(QLatin1String("990")) && codigo != u"9990" &&
            Campos(linhas[i]).value(0).toInt() != i - inicio + 1)
            erros << QStringLiteral("%1: %2 linhas").arg(linhas[i]).arg(i - inicio + 1);
    }
    // The total runs from 9001 to the last line, 9999 included: 100 lines with 9001 at index 80
    // need 20. Without a 9001 the index is -1 and the total one more than the file has, so the
    // comparison fails as it should.
    const qsizetype bloco9 = linhas.indexOf(QStringLiteral("|9001|0|"));
    if (Filtrar(linhas, QStringLiteral("9990")).value(0) != QStringLiteral("|9990|%1|").arg(linhas.size() - bloco9))
        erros << QStringLiteral("9990");
    if (linhas.last() != QStringLiteral("|9999|%1|").arg(linhas.size())) erros << linhas.last();
    return erros;
}

}  // namespace

// Each case drops, changes and adds lines in one block, then all the counts of the file are worked
// out again from the text. `presente` guards against a hook that never ran: an untouched file
// would have matching counts too.
TEST(Eventos, ContagensSeguemAsLinhasEscritasEmCadaBloco) {
    const struct {
        const char *caso;
        std::function<void(TZvSPEDFiscal &)> preparar;
        const char *presente;  // a line the hooks leave in the file
    } casos[] = {
        {"0: 0200 descartado, outro 0200 e uma linha nova",
         [](TZvSPEDFiscal &s) {
             TBloco_0 &b = *s.Bloco_0();
             b.ObterRegistro0001()->IND_MOV = imComDados;
             b.CriarRegistro0200()->COD_ITEM = QStringLiteral("A");
             b.CriarRegistro0200()->COD_ITEM = QStringLiteral("B");
             s.EventsBloco_0()->SetOnWriteRegistro0200([](QString &l) {
                 if (l.contains(QLatin1String("|A|"))) l.clear();
             });
             // The added line borrows the code of a real register, so the 9900 entry of 0200 has
             // to cover both kinds.
             s.EventsBloco_0()->SetOnBeforeWriteRegistro0200([](QString &l) { l = QStringLiteral("|0200|EXTRA"); });
             s.EventsBloco_0()->SetOnWriteRegistro0000([](QString &l) { l += QStringLiteral("|MUDADA"); });
             // This line lies between 0990 and the next block's opening line: no block counts it,
             // but 9900 and 9999 do.
             s.EventsBloco_0()->SetOnAfterWriteRegistro0990([](QString &l) { l = QStringLiteral("|APOS0990"); });
         },
         "|0200|EXTRA|"},
        {"C: C170 descartado, C170 e C120 novos",
         [](TZvSPEDFiscal &s) {
             TBloco_C &c = *s.Bloco_C();
             c.ObterRegistroC001()->IND_MOV = imComDados;
             TRegistroC100 *nota = c.CriarRegistroC100();
             nota->RegistroC170.CriarItem()->COD_ITEM = QStringLiteral("SAI");
             nota->RegistroC170.CriarItem()->COD_ITEM = QStringLiteral("FICA");
             c.EventsBloco_C.OnWriteRegistroC170 = [](QString &l) {
                 if (l.contains(QLatin1String("|SAI|"))) l.clear();
             };
             c.EventsBloco_C.OnAfterWriteRegistroC170 = [](QString &l) { l = QStringLiteral("|C170|NOVO"); };
             // No C120 is created under the invoice, so this line comes from the hook alone.
             c.EventsBloco_C.OnBeforeWriteRegistroC120 = [](QString &l) { l = QStringLiteral("|C120|NOVO"); };
         },
         "|C120|NOVO|"},
        {"D: D100 descartado entre duas linhas novas",
         [](TZvSPEDFiscal &s) {
             s.Bloco_D()->ObterRegistroD001()->IND_MOV = imComDados;
             s.Bloco_D()->CriarRegistroD100();
             // The only real D100 is emptied, which leaves the line of the Before hook as the one
             // D100 that 9900 may count.
             s.EventsBloco_D()->SetOnWriteRegistroD100([](QString &l) { l.clear(); });
             s.EventsBloco_D()->SetOnBeforeWriteRegistroD100([](QString &l) { l = QStringLiteral("|D100|ANTES"); });
             s.EventsBloco_D()->SetOnAfterWriteRegistroD100([](QString &l) { l = QStringLiteral("|D195|DEPOIS"); });
         },
         "|D195|DEPOIS|"},
        {"E: linhas antes e depois do E990",
         [](TZvSPEDFiscal &s) {
             // X goes before E990 and inside its count, which becomes 3 with E001 and E990 itself;
             // Y goes after it and outside. The 9900 entry of E116 covers both.
             s.EventsBloco_E()->SetOnBeforeWriteRegistroE990([](QString &l) { l = QStringLiteral("|E116|X"); });
             s.EventsBloco_E()->SetOnAfterWriteRegistroE990([](QString &l) { l = QStringLiteral("|E116|Y"); });
         },
         "|E116|Y|"},
    };
    for (const auto &c : casos) {
        Gerador g(Dia(2018, 1, 1), Dia(2018, 1, 31));
        c.preparar(g.sped);
        const QStringList linhas = g.Gravar();
        EXPECT_TRUE(linhas.contains(QLatin1String(c.presente))) << c.caso;
        EXPECT_EQ(ContagensErradas(linhas), QStringList()) << c.caso;
    }
}
