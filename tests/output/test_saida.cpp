/*
 * Drives the preview windows, the printer choice, the file exports and the text reports through
 * their calls and on-screen buttons, then checks what comes out. Fakes stand in for the printer
 * list and the print service, so a print ends as an entry in impressoes instead of on paper. A
 * typical test builds a report over the fixture's rows, opens a preview that is reached through a
 * global pointer, clicks through its panel and reads the recorded print or the written file.
 * Printers, services and preview pointers are shared by the whole process, so they are set before
 * and undone after each test.
 */
#include "core/aplicacao.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "output/escolherimpressora.h"
#include "output/preimprime.h"
#include "output/preimprimenovo.h"
#include "output/rotinasimpressao.h"
#include "platform/printers/impressaoraw.h"
#include "platform/printers/impressoras.h"
#include "platform/report/pintura.h"
#include "platform/report/visualizador.h"
#include "platform/ui/tela.h"
#include "output/saidafalsa.h"
#include "support/documentos.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

using namespace zv;
using namespace zv::relatorio;
using namespace zv::teste;

namespace {

using teste::PastaTelas;

// Pending layout and paint events run before the picture is taken; without that it could show the
// window at its old size or half drawn.
void Tela(QWidget *w, const QString &classe) {
    w->resize(1024, 700);
    w->show();
    QApplication::processEvents();
    teste::SalvarTela(w, classe);
}

// One entry per call of the print service, in call order.
struct Impressao {
    QString impressora;
    Faixa faixa;
    // Current printer read inside the print call, because code that puts the old printer back
    // afterwards would hide the switch from a later check.
    QString atualDurante;
};

// Three printers on the system, Epson the default; prints recorded, never sent.
class Saida : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        qputenv("ZELVAR_HOME", home.path().toLocal8Bit());
        // The order matters: HP is index 0, Epson 1 and Zebra 2, and tests below compare
        // IndiceImpressora with those positions.
        plataforma::DefinirFonteImpressoras(
            [] { return plataforma::ImpressorasSistema{{"HP", "Epson", "Zebra"}, "Epson", {}}; });
        plataforma::DefinirImpressoraAtual(QString());
        // Returning true reports the print as done. The lambda holds the fixture's address, so it
        // must not stay installed after the fixture is gone.
        ServicosDeSaida().imprimirDocumento = [this](const Documento &, const QString &nome, const Faixa &f, int) {
            impressoes.push_back({nome, f, plataforma::ImpressoraAtual()});
            return true;
        };
        // Waits return at once, so tests don't spend real time on them.
        ui::DefinirEsperador([](int) {});
        // The expected message texts below start with this name.
        ApelidoUsuario = "ANA";
    }
    // The windows go first, while the rows and the fake services they may use still exist. A
    // preview that was never opened, or is already gone, is skipped.
    void TearDown() override {
        if (PreImprimeNovo) delete PreImprimeNovo.data();
        if (PreImprime) delete PreImprime.data();
        // Drops lambdas that capture the fixture or locals of a test body; a call from a later
        // test would reach dead objects.
        ServicosDeSaida() = {};
        plataforma::DefinirFonteImpressoras({});
        plataforma::DefinirImpressoraAtual(QString());
        ui::DefinirEsperador({});
        qunsetenv("ZELVAR_HOME");
    }
    // 5 mm lines on A4 with 10 mm margins: 55 a page, so `linhas` 120 gives 3 pages.
    void Montar(Relatorio &rel, int linhas) {
        // A4 leaves 297 - 20 = 277 mm, which is 55 whole lines, so 120 rows split into 55, 55 and
        // 10, while 3 or 10 rows stay on one page.
        dados = TabelaDados({"recno", "nome"});
        for (int i = 1; i <= linhas; ++i) dados.AdicionarLinha({i, QStringLiteral("Cliente %1").arg(i)});
        rel.titulo = "Relação";
        Banda &det = rel.AdicionarBanda(TipoBanda::Detalhe, "Detalhe", 5);
        det.AdicionarCampo("Db01", "nome", 0, 0, 100, 4);
        // The report gets the address of the fixture's table, not of a local, so the rows are
        // still there when this function returns. Filling dados again changes what an earlier
        // report reads.
        rel.DefinirFonte(&dados);
    }
    QTemporaryDir home;
    TabelaDados dados;
    std::vector<Impressao> impressoes;
};

TEST_F(Saida, PreviewOpensOnPageOneAndTheRangePanelTellsThePages) {
    teste::RoteiroMensagens roteiro;
    // The fake size has to be in place before the window opens, as the first zoom depends on it.
    // TearDown does not reset it, so the test does so right after the call.
    ui::DefinirTamanhoTela(QSize(1024, 768));
    Relatorio rel;
    Montar(rel, 120);
    QWidget holder;
    ImprimirRelatorioFortes(&holder, &rel, "N", true, "V", 1, "N", "");
    ui::DefinirTamanhoTela(QSize());
    ASSERT_TRUE(PreImprimeNovo);
    TPreImprimeNovo &janela = *PreImprimeNovo;
    EXPECT_TRUE(janela.isVisible());
    Mostrar(&janela);
    EXPECT_EQ(janela.LblPreviewPage->text(), "Pág. 1/3");
    EXPECT_EQ(janela.spZoom->text(), "105 %");  // 90 + 15 on a wide screen

    // Each zoom click applies what the edit showed, then shows the next step.
    ClicarBotao(&janela, "BtZoomMais");
    EXPECT_EQ(janela.rlViewer->Zoom(), 105);
    EXPECT_EQ(janela.spZoom->text(), "115 %");
    ClicarBotao(&janela, "BtZoomMenus");
    // The minus click first applies the 115 still shown in the edit, so the viewer goes up from
    // 105 to 115 here.
    EXPECT_EQ(janela.rlViewer->Zoom(), 115);

    ClicarBotao(&janela, "Imprima");
    EXPECT_TRUE(janela.EscolherImpressora->isVisible());
    EXPECT_EQ(janela.Todas->text(), "Todas as 3 páginas");
    EXPECT_EQ(janela.PaginaFim->text(), "3");
    EXPECT_TRUE(janela.PaginaInicio->isEnabled());
    EXPECT_EQ(janela.NomeImpressora->currentText(), "Epson");

    Clicar(janela.FaixaPagina);
    // Pages 3 and 2 both exist in this report, so the refusal can come only from their order.
    DigitarNoCampo(janela.PaginaInicio, "3");
    DigitarNoCampo(janela.PaginaFim, "2");
    Clicar(janela.SigaImpressao);
    EXPECT_EQ(roteiro.ultimoTexto(),
              "ANA, a página final da faixa não pode ser menor que a Inicial., por favor Verifique !!!");
    EXPECT_TRUE(impressoes.empty());
    // A refused range leaves the panel open, so the user can mend the numbers.
    EXPECT_TRUE(janela.EscolherImpressora->isVisible());
    Tela(&janela, "TPreImprimeNovo");
}

// Three rows fill one page, so both the print panel and the save panel replace the page count with
// a fixed text, and the print panel locks its range fields.
TEST_F(Saida, OnePageReportOffersNoRange) {
    Relatorio rel;
    Montar(rel, 3);
    ImprimirRelatorioFortes(nullptr, &rel, "N", true, "V", 1, "N", "");
    ASSERT_TRUE(PreImprimeNovo);
    Mostrar(PreImprimeNovo);
    ClicarBotao(PreImprimeNovo, "Imprima");
    EXPECT_EQ(PreImprimeNovo->Todas->text(), "Só tem uma Página");
    EXPECT_FALSE(PreImprimeNovo->FaixaPagina->isEnabled());
    EXPECT_FALSE(PreImprimeNovo->PaginaInicio->isEnabled());
    Clicar(PreImprimeNovo->CancelaImpressao);
    ClicarBotao(PreImprimeNovo, "Txt");
    EXPECT_EQ(PreImprimeNovo->GravarTodas->text(), "Só tem uma Página");
    // The mask follows the button that opened the save panel, here Txt.
    EXPECT_EQ(PreImprimeNovo->Mascara(), "*.txt");
}

TEST_F(Saida, PrintingOnAnotherPrinterPutsTheCurrentPrinterBack) {
    Relatorio rel;
    Montar(rel, 120);
    ImprimirRelatorioFortes(nullptr, &rel, "N", true, "V", 1, "N", "");
    TPreImprimeNovo &janela = *PreImprimeNovo;
    Mostrar(&janela);
    ClicarBotao(&janela, "Imprima");
    EscolherNoCombo(janela.NomeImpressora, "HP");
    Clicar(janela.FaixaPagina);
    // Only the start is typed. The end keeps the last page the panel filled in, so the recorded
    // range is 2 to 3.
    DigitarNoCampo(janela.PaginaInicio, "2");
    Clicar(janela.SigaImpressao);
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_EQ(impressoes[0].impressora, "HP");
    EXPECT_EQ(impressoes[0].atualDurante, "HP");
    EXPECT_EQ(impressoes[0].faixa.de, 2);
    EXPECT_EQ(impressoes[0].faixa.ate, 3);
    // HP was current only during the print call; afterwards the printer is Epson again, and the
    // system default has not moved.
    EXPECT_EQ(plataforma::ImpressoraAtual(), "Epson");
    EXPECT_EQ(plataforma::ImpressoraPadrao(), "Epson");
}

TEST_F(Saida, PrintModeRunsOncePerCopyAndAbortsWhenAsked) {
    Relatorio rel;
    Montar(rel, 10);
    // The three copies are recorded before the call ends in the abort that Cancelou detects, so
    // the abort does not cost any copy.
    EXPECT_TRUE(teste::Cancelou([&] { ImprimirRelatorioFortes(nullptr, &rel, "S", true, "P", 3, "", ""); }));
    EXPECT_EQ(impressoes.size(), 3u);
    // Zero copies still print once, taking the total from 3 to 4, and with "N" the call returns
    // normally.
    ImprimirRelatorioFortes(nullptr, &rel, "N", true, "P", 0, "", "");
    EXPECT_EQ(impressoes.size(), 4u);
}

TEST_F(Saida, SavedFilesGetTheKindsExtensionUnlessTheNameHasADot) {
    // The last two cases show that a dot anywhere is enough: "v.1" stays as it is although .1 is
    // no known kind, and "vendas.csv" keeps .csv in a text export.
    const struct { const char *nome, *extensao, *esperado; } casos[] = {
        {"vendas", ".htm", "vendas.htm"}, {"vendas", ".txt", "vendas.txt"}, {"vendas", ".xls", "vendas.xls"},
        {"vendas", ".pdf", "vendas.pdf"}, {"vendas.csv", ".txt", "vendas.csv"}, {"v.1", ".pdf", "v.1"},
    };
    for (const auto &c : casos) EXPECT_EQ(NomeComExtensao(c.nome, c.extensao), c.esperado) << c.nome;
}

TEST_F(Saida, TextExportKeepsWordsEndingInLAndDropsSymbolLines) {
    const QString origem = home.filePath("rel.txtz"), destino = home.filePath("rel.txt");
    {
        // The inner block closes the file, so its bytes are on disk before AjustaTxt reads it.
        QFile f(origem);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BRASIL Ltda  R$ 1.234,56\r\n*** === ***\r\nvai p casa w ok\r\nJosé Ação\r\n");
    }
    AjustaTxt(origem, destino);
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The dollar sign and the comma each become a space, so "R$ 1.234,56" gives "R  1.234 56"
    // while the point stays. A lone p or w also becomes a space, leaving three in a row, and
    // accented letters lose their marks. The line of symbols disappears together with its line
    // break.
    EXPECT_EQ(QString::fromLatin1(f.readAll()), "BRASIL Ltda  R  1.234 56\r\nvai   casa   ok\r\nJose Acao\r\n");
    // The raw file is consumed by a successful conversion.
    EXPECT_FALSE(QFile::exists(origem));

    // A destination that cannot be written: the export stays under its raw name.
    {
        QFile g(origem);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write("linha\r\n");
    }
    // The folder does not exist, so opening the destination for writing fails.
    const QString semPasta = home.filePath("naoexiste/rel.txt");
    EXPECT_FALSE(AjustaTxt(origem, semPasta));
    // Uses the same raw file as the call above, so the first failure must have left it in place.
    EXPECT_FALSE(AjustaHtml(origem, semPasta));
    EXPECT_TRUE(QFile::exists(origem));
    EXPECT_FALSE(QFile::exists(semPasta));
}

TEST_F(Saida, PdfFileChoiceSpeaksPortuguese) {
    ASSERT_TRUE(InstalarTraducaoQt());
    Relatorio rel;
    Montar(rel, 3);
    ImprimirRelatorioFortes(nullptr, &rel, "N", true, "V", 1, "N", "");
    ASSERT_TRUE(PreImprimeNovo);
    Mostrar(PreImprimeNovo);
    // The program's own file choice, read while it is open and then cancelled.
    QStringList textos;
    // The click on PDF does not come back until the dialog closes, so the reader is queued
    // beforehand and fires from the dialog's own event loop. It finds the dialog among the
    // top-level windows, as the test holds no pointer to it.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible()) {
                for (QPushButton *b : d->findChildren<QPushButton *>()) textos << b->text();
                for (QLabel *l : d->findChildren<QLabel *>()) textos << l->text();
                // Closing the dialog is what lets the click return; otherwise the test would hang.
                d->reject();
            }
    });
    ClicarBotao(PreImprimeNovo, "PDF");
    const QString tudo = textos.join('|');
    EXPECT_TRUE(tudo.contains("Cancelar")) << tudo.toStdString();
    // The bar after each text tells "Cancel|" from "Cancelar|". The last text has no bar after it,
    // hence the separate endsWith.
    EXPECT_FALSE(tudo.contains("Cancel|") || tudo.endsWith("Cancel") || tudo.contains("Look in"))
        << tudo.toStdString();
}

TEST_F(Saida, SaveAndEmailWriteTheirFiles) {
    teste::RoteiroMensagens roteiro;
    Relatorio rel;
    Montar(rel, 120);
    ImprimirRelatorioFortes(nullptr, &rel, "N", true, "V", 1, "N", "");
    TPreImprimeNovo &janela = *PreImprimeNovo;
    Mostrar(&janela);
    ClicarBotao(&janela, "HTML");
    // The save panel proposes a folder per kind of file, here htm.
    EXPECT_EQ(janela.GravarDiretorio->text(), CaminhoSistema("htm"));
    DigitarNoCampo(janela.FileName, "clientes");
    ClicarBotao(&janela, "&Gravar");
    EXPECT_TRUE(QFile::exists(CaminhoSistema("htm/clientes.htm")));
    // The export is first written under the .htmz name, which must be gone once the .htm exists.
    EXPECT_FALSE(QFile::exists(CaminhoSistema("htm/clientes.htmz")));
    EXPECT_FALSE(janela.PnGravar->isVisible());

    ClicarBotao(&janela, "Txt");
    // A name of spaces only counts as no name: a message is shown and the panel stays open.
    DigitarNoCampo(janela.FileName, "  ");
    ClicarBotao(&janela, "&Gravar");
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, Define o Nome do Arquivos que será Gravado !!!");
    EXPECT_TRUE(janela.PnGravar->isVisible());
    // A name longer than the file system takes writes nothing, says so without naming a file
    // that is not there, and keeps the panel with the name to mend.
    const QString longo(300, QLatin1Char('a'));
    // With its extension the name has 304 characters, past the 255 that common file systems allow
    // for one name.
    DigitarNoCampo(janela.FileName, longo);
    ClicarBotao(&janela, "&Gravar");
    EXPECT_EQ(roteiro.ultimoTexto(), "Não foi possível gravar o arquivo [" + CaminhoSistema("txt/" + longo + ".txt") + "].");
    EXPECT_TRUE(janela.PnGravar->isVisible());
    Clicar(janela.BtCancelar);

    // A stale fourth picture of a longer report goes first.
    for (int n = 1; n <= 4; ++n) {
        // Makes empty p001 to p004 pictures. The three-page report replaces the first three, and
        // p004 would be left over if it were not removed.
        QFile velho(NomeImagemPagina(CaminhoSistema(), n, "pdfrel.jpg"));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    }
    QStringList enviadas;
    // Keeps the list of pictures instead of opening a mail. It writes to a local of this test, so
    // it may be called only while the test body runs.
    ServicosDeSaida().criarEmailUnico = [&](const QString &, const QString &, const QStringList &imagens) {
        enviadas = imagens;
    };
    ClicarBotao(&janela, "E-mail");
    // Must stop the test on a wrong count, as the next line indexes the third entry.
    ASSERT_EQ(enviadas.size(), 3);
    EXPECT_TRUE(enviadas[2].endsWith("/p003pdfrel.jpg"));
    EXPECT_FALSE(QFile::exists(CaminhoSistema("p004pdfrel.jpg")));
    QFile corpo(CaminhoSistema("webmail.htm"));
    ASSERT_TRUE(corpo.open(QIODevice::ReadOnly));
    // Each picture takes two lines of the body from index 6 on, so three pictures fill 6 to 11 and
    // the closing tag falls on 12.
    const QStringList linhas = QString::fromLatin1(corpo.readAll()).split("\r\n");
    EXPECT_EQ(linhas[0], "<html>");
    EXPECT_EQ(linhas[6], "<p class=MsoNormal><img width=816 height=1056 id=\"Imagem_x0020_3\"");
    EXPECT_EQ(linhas[7], "src=\"cid:IMAGE1\" alt=p001pdfrel.jpg><o:p></o:p></p>");
    EXPECT_EQ(linhas[11], "src=\"cid:IMAGE3\" alt=p003pdfrel.jpg><o:p></o:p></p>");
    EXPECT_EQ(linhas[12], "</body>");
}

TEST_F(Saida, PrinterChoiceByNameAndExistence) {
    std::vector<QString> log;
    // The setter returns the former writer, which is put back further down, before the local log
    // that this lambda fills goes out of scope.
    auto anterior = DefinirGravadorLog([&](const QString &e, const QString &d, const QString &) { log.push_back(e + "|" + d); });
    teste::RoteiroMensagens roteiro;
    IdentificadorMaquina = "M1";
    // The name matches in spite of its case and the spaces around it, and a match writes nothing
    // to the log.
    EXPECT_TRUE(ImpressoraExiste(" zebra ", "S", "recibo"));
    EXPECT_FALSE(ImpressoraExiste("", "S", "recibo"));
    EXPECT_TRUE(log.empty());
    // "N" silences the message but not the log entry.
    EXPECT_FALSE(ImpressoraExiste("Canon", "N", "recibo"));
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "recibo|Impressora [Canon] não encontrada na relação de impressoras disponiveis para o micro [M1]");
    // "S" asks for the message, yet the caller name "Terminal" still keeps it off the screen; with
    // "recibo" below it appears.
    EXPECT_FALSE(ImpressoraExiste("Canon", "S", "Terminal"));
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    EXPECT_FALSE(ImpressoraExiste("Canon", "S", "recibo"));
    EXPECT_EQ(roteiro.ultimoTexto(),
              "ANA, a impressora [Canon] não foi encontrada na lista de impressoras disponiveis não será possível Imprimir !!!");
    DefinirGravadorLog(anterior);

    // A match by name also sets the index, the current printer, the raw printer's name and the
    // paper width, which have to agree with each other.
    EscolherImpressoraPorNome("zebra", -1);
    EXPECT_EQ(IndiceImpressora, "2");
    EXPECT_EQ(plataforma::ImpressoraAtual(), "Zebra");
    EXPECT_EQ(PrintDos().PrinterName, "Zebra");
    EXPECT_EQ(LarguraPapel, "2100");
    EXPECT_EQ(plataforma::ImpressoraPadrao(), "Epson");  // the system's default never changes
    EscolherImpressoraPorNome("", 0);
    EXPECT_EQ(plataforma::ImpressoraAtual(), "HP");
    // Neither the name nor the index -1 points to a printer, so the choice falls back to the
    // system's default.
    EscolherImpressoraPorNome("Canon", -1);
    EXPECT_EQ(plataforma::ImpressoraAtual(), "Epson");

    IndiceImpressora = "x";  // not a number: the first printer
    DefinirImpressoraPadrao();
    EXPECT_EQ(plataforma::ImpressoraAtual(), "HP");
    IndiceImpressora = "-1";
    DefinirImpressoraPadrao();
    EXPECT_EQ(plataforma::ImpressoraAtual(), "HP");
    EXPECT_EQ(NomeImpressoraAtual(), "HP");
}

TEST_F(Saida, PdfIsTheDefaultWithoutSystemPrinters) {
    // Replaces the fixture's source with an empty list, leaving PDF as the one printer, at index
    // 0.
    plataforma::DefinirFonteImpressoras([] { return plataforma::ImpressorasSistema{{}, {}, {}}; });
    EXPECT_TRUE(ImpressoraDefinida());
    EXPECT_EQ(IndiceImpressoraAnterior, "0");
    EXPECT_EQ(NomeImpressoraAtual(), "PDF");
    MedidasPapel();
    EXPECT_EQ(ComprimentoPapel, "2970");
}

TEST_F(Saida, PrinterDialogChoosesTheProgramsPrinter) {
    TFrmEscolherImpressora form;
    // One entry more than the three system printers.
    EXPECT_EQ(form.NomeImpressora->count(), 4);
    EXPECT_EQ(form.NomeImpressora->currentText(), "EPSON");
    Mostrar(&form);
    // The list shows names in capitals, but the printer chosen below gets the system's own
    // spelling, "Zebra".
    EscolherNoCombo(form.NomeImpressora, "ZEBRA");
    Tela(&form, "TFrmEscolherImpressora");
    Clicar(form.BtSiga);
    EXPECT_EQ(IndiceImpressora, "2");
    EXPECT_EQ(plataforma::ImpressoraAtual(), "Zebra");
}

TEST_F(Saida, QuickReportPreviewClosingRestoresThePrinter) {
    TImpGenerico03 listagem;
    dados = TabelaDados({"nome", "cidade", "fone"});
    // Forty rows are enough to pass one page, which the page count check below needs.
    for (int i = 1; i <= 40; ++i) dados.AdicionarLinha({QStringLiteral("Cliente %1").arg(i), "Lins", "1234"});
    listagem.QuickRep.DefinirFonte(&dados);
    listagem.TituloPrincipal->texto = "Clientes";
    const char *campos[] = {"nome", "cidade", "fone"};
    // Only the first three of the form's column slots are filled. The next one must come out
    // hidden, label and field alike.
    for (int i = 0; i < 3; ++i) {
        listagem.Lb[size_t(i)]->texto = QString::fromLatin1(campos[i]);
        listagem.Db[size_t(i)]->campo = QString::fromLatin1(campos[i]);
    }
    // The first letter decides: this word opens the preview just as the bare "V" does.
    ImprimirQuickRep(&listagem, &listagem.QuickRep, listagem.TituloPrincipal, nullptr, nullptr, "Visualizar");
    ASSERT_TRUE(PreImprime);
    TPreImprime &janela = *PreImprime;
    EXPECT_EQ(janela.windowTitle(), "Pré Impressão");
    EXPECT_EQ(listagem.TituloPrincipal->x, 40);  // (190 - 110) / 2
    const auto doc = janela.Documento();
    ASSERT_TRUE(doc);
    ASSERT_GT(doc->TotalPaginas(), 1);
    EXPECT_GT(teste::TextosDocumento(*doc, 0).count("Lins"), 0);
    EXPECT_TRUE(!listagem.Db[3]->visivel && !listagem.Lb[3]->visivel);
    EXPECT_TRUE(GravarImagemPagina(*doc, 0, PastaTelas() + "/TImpGenerico03.png", 60));

    Mostrar(&janela);
    Clicar(janela.ZoomMais);
    EXPECT_EQ(janela.MyPrevForm->Zoom(), 130);
    Clicar(janela.ImprimirPreImpressao);
    EXPECT_EQ(janela.Todas->text(), QStringLiteral("Todas as %1 páginas").arg(doc->TotalPaginas()));
    EscolherNoCombo(janela.NomeImpressora, "Zebra");
    Clicar(janela.SigaImpressao);
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_EQ(impressoes[0].impressora, "Zebra");
    // The chosen printer stays while the preview is open, and goes back when it closes.
    EXPECT_EQ(plataforma::ImpressoraAtual(), "Zebra");
    Tela(&janela, "TPreImprime");
    // Closing the window is the step that gives the printer back, so the check comes after it.
    janela.close();
    EXPECT_EQ(plataforma::ImpressoraAtual(), "Epson");

    // Any other letter prints at once.
    ImprimirQuickRep(nullptr, &listagem.QuickRep, nullptr, nullptr, nullptr, "Imprimir");
    EXPECT_EQ(impressoes.size(), 2u);
}

// Draws on nothing: keeps what the text reports asked for.
struct Desenho {
    // Lives outside the destination because the report code owns and destroys that object, while
    // the steps are read afterwards.
    QStringList passos;
};
// Uses fixed heights in place of real font metrics, so positions are the same on every machine.
// Each text is noted as x,y, the font size in force and the text in brackets.
class DestinoFalso : public DestinoTexto {
public:
    explicit DestinoFalso(Desenho *d) : m_d(d) {}
    bool Iniciar(const QString &) override { return true; }
    void NovaPagina() override { m_d->passos << "nova pagina"; }
    void DefinirFonte(const QString &, int tamanho, bool) override { m_tamanho = tamanho; }
    int AlturaTexto(const QString &) override { return 20; }
    int AlturaPagina() override { return 100; }
    void Texto(int x, int y, const QString &t) override {
        m_d->passos << QStringLiteral("%1,%2 %3 [%4]").arg(x).arg(y).arg(m_tamanho).arg(t);
    }
    void Linha(int x1, int y1, int x2, int y2) override {
        m_d->passos << QStringLiteral("linha %1,%2-%3,%4").arg(x1).arg(y1).arg(x2).arg(y2);
    }
    void Encerrar() override { m_d->passos << "fim"; }

private:
    // Not owned; it must outlive this object.
    Desenho *m_d;
    int m_tamanho = 0;
};

TEST_F(Saida, TextReportsOnCardAndThermalPrinters) {
    Desenho desenho;
    // Each report gets a new destination, but they write to the same list, hence the clear between
    // reports.
    ServicosDeSaida().criarDestinoTexto = [&] { return std::make_unique<DestinoFalso>(&desenho); };
    const QStringList memo = {"TOTAL#$14", "ABCDEFGHIJKLMNOPQRSTUVWXY#$10", "fim"};
    ImprimirRelatorioTexto("cartaocredito", 9, &memo);
    // "#$14" sets the size of its own line and is not printed; a line without it uses the 9 passed
    // in. The 25 letters are cut after 20, and the other 5 go on a line of their own, 45 lower.
    EXPECT_EQ(desenho.passos, QStringList({"10,0 14 [TOTAL]", "10,45 10 [ABCDEFGHIJKLMNOPQRST]",
                                           "10,90 10 [UVWXY]", "10,135 9 [fim]", "fim"}));

    desenho.passos.clear();
    QStringList longa(81, "x");  // 81 lines of 30: past 2400 after the 81st
    ImprimirRelatorioTexto("Elgin", 9, &longa);
    // Steps 0 to 80 are the 81 texts. At 30 each they end at 2430, while 80 of them would end at
    // exactly 2400, which is not past the limit.
    EXPECT_EQ(desenho.passos[81], "linha 2400,2430-5,2430");
    EXPECT_EQ(desenho.passos[82], "nova pagina");

    desenho.passos.clear();
    ImprimirRelatorioTexto("epson tm-t20", 9, &longa);  // thermal: one continuous page
    EXPECT_FALSE(desenho.passos.contains("nova pagina"));
    // The 81 texts plus the closing step.
    EXPECT_EQ(desenho.passos.size(), 82);
}

TEST_F(Saida, TextReportOnAnyOtherKindGoesRaw) {
    QByteArray bytes;
    teste::GuardarSaidaRaw(&bytes);
    const QStringList memo = {"abc", "de"};
    ImprimirRelatorioTexto("Matricial Epson LX", 9, &memo);
    // Detaches the local buffer before it goes out of scope.
    teste::GuardarSaidaRaw(nullptr);
    // Every line, the last included, ends in line feed and then carriage return, in that order.
    EXPECT_EQ(bytes, QByteArray("abc\n\rde\n\r"));
}

TEST_F(Saida, RawLinesDivertedToAFileEndInTxt) {
    const QString antes = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back before the first ASSERT
    // that could leave the test early.
    QDir::setCurrent(home.path());
    // The last two flags mark the first and the last call of a job. Lines gather in one file
    // between them, and the text of the last call is not written.
    ImprimirLinhaDos("F", "primeira", nullptr, false, "", true, false);
    ImprimirLinhaDos("F", "segunda", nullptr, false, "", false, false);
    ImprimirLinhaDos("F", "ignorada", nullptr, false, "", false, true);
    QDir::setCurrent(antes);
    QFile f(CaminhoSistema("txt/PrintDos.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("primeira\r\nsegunda\r\n"));
    // No copy stays in the folder that was current during the calls.
    EXPECT_FALSE(QFile::exists(home.filePath("PrintDos.txt")));
}

}  // namespace
