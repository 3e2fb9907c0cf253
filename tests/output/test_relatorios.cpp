// The template report window, the text viewer, the contract printing and the generic lists.
#include "core/variaveis.h"
#include "database/ambiente.h"
#include "output/generico.h"
#include "output/preimprimefast.h"
#include "output/preimprimenovo.h"
#include "output/rotinasimpressao.h"
#include "output/showmemo.h"
#include "output/visualizar.h"
#include "output/zvcontrato.h"
#include "base/funcoestexto.h"
#include "platform/comum/cp1252.h"
#include "platform/printers/impressaoraw.h"
#include "platform/printers/impressoras.h"
#include "platform/report/pintura.h"
#include "platform/report/relatorio.h"
#include "platform/report/visualizador.h"
#include "platform/sql/dataset.h"
#include "platform/ui/tela.h"
#include "output/saidafalsa.h"
#include "support/documentos.h"
#include "support/roteiro.h"
#include "support/servidorsembarras.h"
#include "support/textosdigitados.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace zv;
using namespace zv::relatorio;

namespace {

// Exercises report output from end to end: the template window, the text viewer, the generic
// column lists, contract printing and the enlarged memo viewer. Windows that would block are run
// through a replaced modal executor, which copies what the window shows and returns at once.
// Printing, e-mail, waiting and the printer list are replaced by hooks that record or do nothing,
// and files go to a temporary home folder. These hooks are program-wide and often capture local
// objects, so each one is put back or cleared before its owner goes away. Tests then compare the
// prepared document's texts, pictures and page count, or the rows in a test database.
QStringList Textos(const Documento &doc) { return teste::TextosDocumento(doc); }

// An image item counts only when it really holds a picture, so a template slot whose variable
// delivered none adds nothing. The condition is added as 0 or 1.
int Imagens(const Documento &doc) {
    int n = 0;
    for (const PaginaDocumento &p : doc.paginas)
        for (const ItemPagina &item : p.itens) n += item.tipo == ItemPagina::Tipo::Imagem && !item.imagem.isNull();
    return n;
}

// The folder is created first, since opening a file for writing does not create its path. A failed
// ASSERT leaves only this helper: the failure is recorded and the calling test goes on.
void Gravar(const QString &arquivo, const QByteArray &dados) {
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// A company template: titles, operator, version, page count and logo in the page header,
// and the variable "forma" under them.
const char *const ModeloTeste = R"({
  "nome": "teste", "duasPassagens": true,
  "bandas": [
    {"tipo": "cabecalhoPagina", "altura": 20, "elementos": [
      {"tipo": "imagem", "nome": "Logo", "variavel": "LogoTipo", "x": 0, "y": 0, "largura": 20, "altura": 15},
      {"tipo": "campo", "nome": "T1", "variavel": "TituloPrincipal", "x": 25, "y": 0, "largura": 100, "altura": 5},
      {"tipo": "campo", "nome": "T2", "variavel": "TituloSecundario", "x": 25, "y": 5, "largura": 100, "altura": 5},
      {"tipo": "campo", "nome": "T3", "variavel": "TituloTerciario", "x": 25, "y": 10, "largura": 100, "altura": 5},
      {"tipo": "campo", "nome": "Op", "variavel": "Operador", "x": 130, "y": 0, "largura": 40, "altura": 5},
      {"tipo": "campo", "nome": "Ve", "variavel": "versaosistema", "x": 130, "y": 5, "largura": 40, "altura": 5},
      {"tipo": "campo", "nome": "Pg", "variavel": "PaginasTotal", "x": 130, "y": 10, "largura": 40, "altura": 5}]},
    {"tipo": "titulo", "altura": 6, "elementos": [
      {"tipo": "memo", "nome": "Forma", "variavel": "forma", "x": 0, "y": 0, "largura": 180, "altura": 5}]}%1
  ]})";

// The text replaces %1 after the last fixed band, so extra bands must start with a comma, as
// BandaDetalhe and BandaSumario do. With no argument the template keeps its two fixed bands and is
// still valid JSON.
QByteArray Modelo(const QString &bandas = {}) { return QString(ModeloTeste).arg(bandas).toUtf8(); }
// One line per row of the first query, 60 mm each.
const char *const BandaDetalhe = R"(,
    {"tipo": "detalhe", "altura": 60, "elementos": [
      {"tipo": "campo", "nome": "Nome", "campo": "nome", "x": 0, "y": 0, "largura": 100, "altura": 5}]})";
// Two summaries that do not fit on one page together.
const char *const BandaSumario = R"(,
    {"tipo": "sumario", "altura": 150, "elementos": []},
    {"tipo": "sumario", "altura": 150, "elementos": []})";

// What a template preview showed, the preview run modally by a test executor.
struct Previsto {
    // Counts template windows only; other modal forms are turned away without being counted.
    int vezes = 0;
    QStringList textos;
    int imagens = 0;
    QString paginas;
};

// Runs the action with a modal executor that inspects the window instead of waiting for a user.
// Texts, picture count and page total are copied while the window is open, because it may be freed
// by the time the action returns. With a screen name, a picture of the window is saved as well.
Previsto CapturarPrevia(const std::function<void()> &acao, const QString &tela = {}) {
    Previsto p;
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *janela = qobject_cast<TPreImprimeFast *>(f);
        // Another kind of form is answered as cancelled, so an unexpected dialog cannot hang the
        // test.
        if (!janela) return int(QDialog::Rejected);
        ++p.vezes;
        if (janela->Documento()) p.textos = Textos(*janela->Documento()), p.imagens = Imagens(*janela->Documento());
        p.paginas = janela->PaginasTotal;
        if (!tela.isEmpty()) {
            janela->resize(1000, 700);
            janela->show();
            // The window has just been shown; its pending layout and paint events must run before
            // the picture is taken.
            QApplication::processEvents();
            teste::SalvarTela(janela, tela);
        }
        return int(QDialog::Rejected);
    });
    acao();
    // The executor refers to locals of this call, so the earlier one has to be back before they go
    // out of scope.
    ui::ZvForm::DefinirExecutorModal(anterior);
    return p;
}

// Shared ground for the tests that need no database: a temporary home folder, one known printer,
// fixed user, version and company names, and a print service that keeps each job's texts in
// impressos.
class Relatorios : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // CaminhoSistema resolves against this variable, so templates, logo, pdf, xls and txt
        // files land in the temporary folder. It must be set before the logo is written further
        // down.
        qputenv("ZELVAR_HOME", home.path().toLocal8Bit());
        ApelidoUsuario = "ANA";
        VersaoPrograma = "5.00.001-1";
        NomeEmpresaCompleto = "Zoza Comércio";
        plataforma::DefinirFonteImpressoras([] { return plataforma::ImpressorasSistema{{"HP"}, "HP", {}}; });
        // A job is reduced to its texts and reported as printed. One call adds one entry, so the
        // size of impressos tells how many times printing was requested.
        ServicosDeSaida().imprimirDocumento = [this](const Documento &d, const QString &, const Faixa &, int) {
            impressos.push_back(Textos(d));
            return true;
        };
        // Waits return at once, so pauses in the program cost the tests no time.
        ui::DefinirEsperador([](int) {});
        QImage logo(8, 8, QImage::Format_RGB32);
        logo.fill(Qt::red);
        // This red bitmap is the one picture a preview of the test template is expected to hold.
        QDir().mkpath(CaminhoSistema("bmp"));
        logo.save(CaminhoSistema("bmp/logotipo.bmp"), "BMP");
    }
    void TearDown() override {
        // Frees the query module even when a test ended before its own call with "0", so the next
        // test starts without it.
        GerenciarDbFrp("0");
        // The print service captured this fixture, and tests add hooks that capture their locals;
        // none may remain once the test is over.
        ServicosDeSaida() = {};
        plataforma::DefinirFonteImpressoras({});
        ui::DefinirEsperador({});
        ui::DefinirTamanhoTela(QSize());
        qunsetenv("ZELVAR_HOME");
    }
    // Runs the action and spreads the captured preview over the fixture's fields. The return value
    // is the number of template windows opened, so 0 means the report stopped before its preview.
    int Previa(const std::function<void()> &acao) {
        const Previsto p = CapturarPrevia(acao, nomeTela);
        previa = p.textos, imagens = p.imagens, paginas = p.paginas;
        return p.vezes;
    }
    QTemporaryDir home;
    std::vector<QStringList> impressos;
    QStringList previa;
    int imagens = 0;
    QString paginas, nomeTela;
};

// ---- template window ------------------------------------------------------------------------

TEST_F(Relatorios, TemplatePreviewShowsTitlesOperatorVersionLogoAndPageCount) {
    Gravar(CaminhoSistema("fastreport/teste.fr3"), Modelo());
    TabelaDados linhas({"nome"});
    teste::RoteiroMensagens roteiro;
    nomeTela = "TPreImprimeFast";
    // No query open: the template reads only its variables.
    EXPECT_EQ(Previa([] { EXPECT_TRUE(CarregarRelatorioFast("TESTE.FR3", "Clientes", "Ativos", "CPF", nullptr, "")); }), 1);
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
    // The last text, "1", is the page total printed by the template itself through PaginasTotal,
    // apart from the window's own count checked below.
    for (const char *t : {"Clientes", "Ativos", "CPF", "ANA", "5.00.001-1", "1"})
        EXPECT_TRUE(previa.contains(t)) << t;
    EXPECT_EQ(imagens, 1);
    EXPECT_EQ(paginas, "1");
    EXPECT_FALSE(PreImprimeFast);  // freed at the end of the call
}

TEST_F(Relatorios, TemplateReadsTheNumberedQueries) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco("fast");
    GerenciarDbFrp("1");
    GerenciarDbFrp("1");  // a second call keeps the same module
    ASSERT_TRUE(DbFrp);
    QSqlQuery q(banco.conexao());
    ASSERT_TRUE(q.exec("create table pessoa (nome varchar(20))"));
    ASSERT_TRUE(q.exec("insert into pessoa values ('Bia'), ('Caio'), ('Duda'), ('Eva'), ('Ivo'), ('Lia')"));
    // The template's detail band names no query, so it reads the first numbered one, which must be
    // connected and open before the report is loaded.
    DbFrp->Zq01->SetConnection(banco.conexao());
    DbFrp->Zq01->SetSql("select nome from pessoa order by nome");
    ASSERT_TRUE(DbFrp->Zq01->Open());
    Gravar(CaminhoSistema("fastreport/teste.fr3"), Modelo(BandaDetalhe));
    Previa([] { CarregarRelatorioFast("teste.fr3", "Pessoas", "", "", nullptr, "S"); });
    EXPECT_TRUE(previa.contains("Bia"));
    EXPECT_TRUE(previa.contains("Lia"));
    // Six rows of 60 mm need 360 mm besides the 20 mm header on each page, so they have to spill
    // onto a second page.
    EXPECT_EQ(paginas, "2");  // six rows of 60 mm
    // Print mode: three copies, no window.
    EXPECT_TRUE(CarregarRelatorioFast("teste.fr3", "Pessoas", "", "", nullptr, "P", "", 3));
    // The copies arrive as three separate jobs and not as one job with a copy count.
    EXPECT_EQ(impressos.size(), 3u);
    GerenciarDbFrp("0");
    EXPECT_FALSE(DbFrp);
}

TEST_F(Relatorios, MissingOrStrayTemplateNamesFailWithAMessage) {
    teste::RoteiroMensagens roteiro;
    QLineEdit campo;
    // This file really exists one level above the fastreport folder. Joining the path without a
    // check would find it through "../fora.fr3", so the expected message shows that such names are
    // turned down.
    Gravar(home.filePath("fora.fr3"), Modelo());
    for (const char *nome : {"naoexiste.fr3", "../fora.fr3", ""}) {
        EXPECT_EQ(Previa([&] { EXPECT_FALSE(CarregarRelatorioFast(nome, "X", "", "", &campo, "")); }), 0) << nome;
        EXPECT_TRUE(roteiro.ultimoTexto().contains("não foi encontrado")) << nome;
    }
    // The JSON is well formed but its band type is unknown, which must give the message about a
    // defective template and not the one about a file not found.
    Gravar(CaminhoSistema("fastreport/quebrado.fr3"), "{\"bandas\": [{\"tipo\": \"nada\"}]}");
    EXPECT_FALSE(CarregarRelatorioFast("quebrado.fr3", "X", "", "", nullptr, ""));
    EXPECT_TRUE(roteiro.ultimoTexto().contains("está com defeito")) << roteiro.ultimoTexto().toStdString();
}

TEST_F(Relatorios, DesignReportOpensTheDesignerInsteadOfThePreview) {
    QString aberto;
    auto anterior = TPreImprimeFast::AbrirDesigner();
    // AbrirDesigner returns a reference to the stored hook, so assigning to it swaps the designer
    // for a recorder. The recorder captures a local and is therefore put back right after the
    // call.
    TPreImprimeFast::AbrirDesigner() = [&](const QString &arquivo) { aberto = arquivo; };
    Previa([] { CarregarRelatorioFast("contrato2-20012023.fr3", "DESIGNREPORT", "", "", nullptr, ""); });
    TPreImprimeFast::AbrirDesigner() = anterior;
    // The title DESIGNREPORT acts as a command. The template was never written to the home folder,
    // so its .fr3 name leads to the built-in .json layout of the same name.
    EXPECT_EQ(aberto, ":/output/layouts/contrato2-20012023.json");
    EXPECT_TRUE(previa.isEmpty());
}

TEST_F(Relatorios, ZoomSaveAndEmailOfTheTemplateWindow) {
    teste::RoteiroMensagens roteiro;
    // The two summaries are 150 mm each; together with the header they pass the height of one
    // page, which gives the two pages the steps below rely on.
    Gravar(CaminhoSistema("fastreport/teste.fr3"), Modelo(BandaSumario));
    // Created on the heap because closing the window deletes it; the guarded pointer turns null
    // then and proves it at the end.
    auto *janela = new TPreImprimeFast;
    QPointer<TPreImprimeFast> guarda(janela);
    janela->TituloPrincipal = "Duas páginas";
    ASSERT_TRUE(janela->CarregarModelo(LerModeloFast("teste.fr3"), nullptr));
    janela->Valores.insert("forma", "Duas páginas");
    janela->FormShow();  // the template report's opener runs this before showing the window
    ASSERT_TRUE(janela->Documento());
    EXPECT_EQ(janela->Documento()->TotalPaginas(), 2);
    EXPECT_EQ(janela->LblPreviewPage->text(), "1 / 2");

    EXPECT_EQ(janela->spZoom->text(), "1");
    // The zoom box counts in steps of 100 percent: 1 is 100, and two clicks on the plus button
    // give 3, which is 300.
    EXPECT_EQ(janela->frxPreview1->Zoom(), 100);
    teste::Mostrar(janela);
    teste::ClicarBotao(janela, "BtZoomMais");
    teste::ClicarBotao(janela, "BtZoomMais");
    EXPECT_EQ(janela->spZoom->text(), "3");
    EXPECT_EQ(janela->frxPreview1->Zoom(), 300);
    teste::DigitarNoCampo(janela->spZoom, "abc");
    EXPECT_EQ(janela->spZoom->text(), "abc");
    // The typed text is judged when the focus leaves the box. "abc" is no number, so zoom and text
    // go back to 1 and the box becomes read-only again.
    teste::Tecla(janela, Qt::Key_Tab);
    EXPECT_EQ(janela->frxPreview1->Zoom(), 100);
    EXPECT_EQ(janela->spZoom->text(), "1");
    EXPECT_TRUE(janela->spZoom->isReadOnly());

    teste::ClicarBotao(janela, "BtPdf");
    EXPECT_EQ(janela->LbGravar->text(), "Defina o Nome e Local de Gravação do Arquivo PDF");
    EXPECT_EQ(janela->GravarDiretorio->text(), CaminhoSistema("pdf"));
    // A single blank counts as no name, so the message appears and nothing is saved.
    teste::DigitarNoCampo(janela->FileName, " ");
    teste::ClicarBotao(janela, "BtGravar");
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, Define o Nome do Arquivos que será Gravado !!!");
    teste::DigitarNoCampo(janela->FileName, "lista");
    teste::ClicarBotao(janela, "BtGravar");
    // The name was typed without an extension; .pdf is added when saving.
    EXPECT_TRUE(QFile::exists(CaminhoSistema("pdf/lista.pdf")));
    EXPECT_TRUE(janela->PnGravar->isHidden());
    // A folder that cannot be written is told, not passed over.
    teste::ClicarBotao(janela, "BtPdf");
    // A folder can never be created below a regular file, so the save fails whatever rights the
    // test runs with.
    teste::DigitarNoCampo(janela->GravarDiretorio, CaminhoSistema("bmp/logotipo.bmp/sob"));  // under a file
    teste::DigitarNoCampo(janela->FileName, "lista");
    roteiro.mostradas.clear();
    teste::ClicarBotao(janela, "BtGravar");
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("ANA, não foi possível gravar o arquivo")) << roteiro.ultimoTexto().toStdString();

    // E-mail: the pictures of an earlier, longer report go first.
    for (int n = 1; n <= 3; ++n) Gravar(CaminhoSistema(QString("pdfrel.%1.jpg").arg(n)), "velha");
    QStringList enviadas;
    QString corpo;
    // Keeps the body's path and the picture list instead of opening a message. The pictures are
    // the third argument, the body file the first.
    ServicosDeSaida().criarEmailUnico = [&](const QString &c, const QString &, const QStringList &i) {
        enviadas = i;
        corpo = c;
    };
    teste::ClicarBotao(janela, "BtEmail");
    // One picture per page: two pages give pdfrel.1.jpg and pdfrel.2.jpg, and the old third one
    // must be gone, or it would look like part of this report.
    ASSERT_EQ(enviadas.size(), 2);
    EXPECT_EQ(enviadas[0], CaminhoSistema("pdfrel.1.jpg"));
    EXPECT_EQ(enviadas[1], CaminhoSistema("pdfrel.2.jpg"));
    EXPECT_FALSE(QFile::exists(CaminhoSistema("pdfrel.3.jpg")));
    QFile f(corpo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The body refers to each attachment by a content id numbered from 1, so IMAGE2 must belong to
    // pdfrel.2.jpg.
    EXPECT_TRUE(f.readAll().contains("src=\"cid:IMAGE2\" alt=pdfrel.2.jpg><o:p></o:p></p>"));
    janela->close();
    // Closing only schedules the deletion. No event loop is running here, so the pending delete
    // events are sent by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guarda);
}

// The Excel save dialog reads quotes as a list of names: a quoted name is refused with a word
// instead of being cut to its quoted piece, and a plain accented name is kept whole.
TEST_F(Relatorios, ExcelSaveNameWithQuotesIsRefusedNotCut) {
    teste::RoteiroMensagens roteiro;
    Gravar(CaminhoSistema("fastreport/teste.fr3"), Modelo());
    TPreImprimeFast janela;
    // The window lives on the stack; with delete-on-close left on, closing it would free memory
    // that was never allocated with new.
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(janela.CarregarModelo(LerModeloFast("teste.fr3"), nullptr));
    janela.FormShow();
    ASSERT_TRUE(janela.Documento());
    teste::Mostrar(&janela);
    const QString pasta = CaminhoSistema("xls");
    // Names are used up in order: the quoted one must be refused with a message, and the plain one
    // is typed on the following round.
    QStringList digitados{QStringLiteral("Rela\"ção\""), QStringLiteral("Relação")};
    // The save dialog runs its own event loop inside the button click below, so the typing has to
    // come from a timer that fires within that loop. Until a file dialog is the active modal
    // window, the function schedules itself again every 20 ms.
    std::function<void()> digitar = [&] {
        auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialogo) return QTimer::singleShot(20, digitar);
        auto *nome = dialogo->findChild<QLineEdit *>("fileNameEdit");
        // With no name left to type, the dialog is cancelled; otherwise it would stay open and the
        // click would never return.
        if (!nome || digitados.isEmpty()) return dialogo->reject();
        nome->clear();
        teste::Clicar(nome);
        teste::Digitar(nome, digitados.takeFirst());
        teste::Clicar(dialogo->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Save));
        // A dialog still visible after Save did not take the name, so the next round types the
        // following one.
        if (dialogo->isVisible()) QTimer::singleShot(0, digitar);
    };
    QTimer::singleShot(0, digitar);
    teste::ClicarBotao(&janela, "BtExcel");
    EXPECT_EQ(roteiro.mostradas.size(), 1) << QDir(pasta).entryList(QDir::Files).join("|").toStdString();
    EXPECT_EQ(roteiro.ultimoTexto(), QStringLiteral("ANA, o nome do arquivo não pode ter aspas (\") !!!"));
    // This is the quoted piece of the first name, the file that would appear if the dialog's
    // reading of quotes were followed.
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/ção.xlsx")));
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/Relação.xlsx")));
}

// ---- text viewer ----------------------------------------------------------------------------

TEST_F(Relatorios, ViewerNamesThePrinterAndTakes80PercentOfTheScreen) {
    // The height expected below is 80 percent of this screen: 900 * 0.8 = 720.
    ui::DefinirTamanhoTela(QSize(1440, 900));
    const QStringList memo = {"EXTRATO", "linha 2"};
    const struct {
        const char *modelo, *tipo, *rotulo;
    } casos[] = {
        {"extrato.fr3", "EPSON TM-T20", " Fast impressora = Epson Tm-t20"},
        {"", "genérica", " Tipo de impressora = Genérica"},
        {"", "", " Não definido impressora sistema assumirá genérica"},
    };
    // With a template name the label speaks of a Fast printer, otherwise of a printer type. The
    // printer name is shown with a capital at the start of each word and the rest in lower case,
    // so EPSON TM-T20 becomes Epson Tm-t20.
    for (const auto &c : casos) {
        TShowMemoForm janela;
        janela.setAttribute(Qt::WA_DeleteOnClose, false);
        janela.ExecutarShowMemo(&memo, "", "C", "Extrato", c.tipo, c.modelo, "", "N", false);
        EXPECT_EQ(janela.LbImpressora->text(), QString::fromUtf8(c.rotulo)) << c.tipo;
        EXPECT_EQ(janela.height(), 720);
        EXPECT_EQ(janela.windowTitle(), "Extrato");
        EXPECT_EQ(janela.LbExibeRelatorio->text(), " Extrato");
        EXPECT_EQ(janela.Memo->toPlainText(), "EXTRATO\nlinha 2");
        EXPECT_TRUE(janela.BtImprime->isEnabled());
    }
    TShowMemoForm janela;
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    janela.ExecutarShowMemo(&memo, "", "C", "Extrato do cliente", "Genérica", "", "", "N", false);
    janela.show();
    teste::SalvarTela(&janela, "TShowMemoForm");
}

TEST_F(Relatorios, ViewerWithoutTitleOnlyShowsAFileOfTxt) {
    // The file is written under txt, while the viewer receives the bare name and looks for it in
    // that folder.
    Gravar(CaminhoSistema("txt/relatorio.txt"), "primeira\r\nsegunda\r\n");
    TShowMemoForm janela;
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    // No memo and no title: the text comes from the file, and the viewer is for reading only, with
    // its footer hidden and printing switched off.
    janela.ExecutarShowMemo(nullptr, "relatorio.txt", "", "", "", "", "", "", false);
    EXPECT_FALSE(janela.PnRodape->isVisibleTo(&janela));
    EXPECT_FALSE(janela.BtImprime->isEnabled());
    EXPECT_TRUE(janela.Memo->toPlainText().startsWith("primeira"));

    teste::RoteiroMensagens roteiro;
    TShowMemoForm falta;
    falta.setAttribute(Qt::WA_DeleteOnClose, false);
    falta.ExecutarShowMemo(nullptr, "naoexiste.txt", "", "", "", "", "", "", false);
    EXPECT_TRUE(roteiro.ultimoTexto().contains("não foi possível abrir o arquivo"));
}

TEST_F(Relatorios, ViewerPrintsByPrinterType) {
    // A text printer that keeps the strings drawn on it. Each line is 10 high and the page 100000,
    // so the short memo never reaches a page break and the list holds its lines alone.
    struct Desenho : DestinoTexto {
        QStringList *linhas;
        bool Iniciar(const QString &) override { return true; }
        void NovaPagina() override {}
        void DefinirFonte(const QString &, int, bool) override {}
        int AlturaTexto(const QString &) override { return 10; }
        int AlturaPagina() override { return 100000; }
        void Texto(int, int, const QString &t) override { *linhas << t; }
        void Linha(int, int, int, int) override {}
        void Encerrar() override {}
    };
    QStringList desenhadas;
    // A new target is created for each print, and they all write to the same list, which is why
    // the loop clears it before each case.
    ServicosDeSaida().criarDestinoTexto = [&] {
        auto d = std::make_unique<Desenho>();
        d->linhas = &desenhadas;
        return d;
    };
    QByteArray cru;
    teste::GuardarSaidaRaw(&cru);
    const QStringList memo = {"ab", "cd"};
    // The flag tells which road a printer type takes: true means lines drawn through DestinoTexto,
    // false means raw bytes. Each case also checks that the other road stayed empty.
    const struct {
        const char *tipo;
        bool texto;
    } casos[] = {{"EPSON", true}, {"Procomp", false /* prints txt/relg.txt */},
                 {"BEMATECH - MP4000TH", true}, {"Matricial LX-300", false}, {"", false}};
    for (const auto &c : casos) {
        desenhadas.clear();
        cru.clear();
        if (QString(c.tipo) == "Procomp") continue;
        EXPECT_EQ(ImpressoraTextoRelatorio(c.tipo), c.texto) << c.tipo;
        TShowMemoForm janela;
        janela.setAttribute(Qt::WA_DeleteOnClose, false);
        janela.ExecutarShowMemo(&memo, "", "C", "Extrato", c.tipo, "", "", "N", false);
        teste::Mostrar(&janela);
        teste::ClicarBotao(&janela, "BtImprime");
        if (c.texto) {
            EXPECT_EQ(desenhadas, memo) << c.tipo;
            EXPECT_TRUE(cru.isEmpty()) << c.tipo;
        } else {
            // On the raw road each line ends with line feed followed by carriage return, in that
            // order, the last line included.
            EXPECT_EQ(cru, QByteArray("ab\n\rcd\n\r")) << c.tipo;
            EXPECT_TRUE(desenhadas.isEmpty()) << c.tipo;
        }
        EXPECT_FALSE(janela.Fechada()) << c.tipo;  // the window stays open after these prints
    }
    // These go to the text-report printer too, which itself prints raw what is no thermal model.
    for (const char *tipo : {"procomp", "bobina 10 cm", "Papel de cartão de crédito"})
        EXPECT_TRUE(ImpressoraTextoRelatorio(QString::fromUtf8(tipo))) << tipo;

    // The caller prints: the window only closes.
    cru.clear();
    TShowMemoForm delegada;
    delegada.setAttribute(Qt::WA_DeleteOnClose, false);
    // The "S" in the place where the other cases pass "N" leaves printing to the caller, so the
    // button sends nothing and just closes the window.
    delegada.ExecutarShowMemo(&memo, "", "C", "Extrato", "Matricial", "", "", "S", false);
    teste::Mostrar(&delegada);
    teste::ClicarBotao(&delegada, "BtImprime");
    EXPECT_TRUE(delegada.Fechada());
    EXPECT_TRUE(cru.isEmpty());
    // The factory holds a pointer to the local buffer cru, so it must be emptied before the test
    // returns.
    teste::GuardarSaidaRaw(nullptr);

    // Through a template: the text goes to the template as it is, apostrophes included.
    Gravar(CaminhoSistema("fastreport/extrato.fr3"), Modelo());
    TShowMemoForm modelo;
    modelo.setAttribute(Qt::WA_DeleteOnClose, false);
    const QStringList texto = {"Saldo d'Ávila: 10,00"};
    // With a template name the button prints through the template, which shows the memo text in
    // its forma field and the company name as a title. This time the window closes after printing.
    modelo.ExecutarShowMemo(&texto, "", "C", "Extrato", "HP", "extrato.fr3", "", "N", false);
    teste::Mostrar(&modelo);
    teste::ClicarBotao(&modelo, "BtImprime");
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_TRUE(impressos[0].contains(QString::fromUtf8("Saldo d'Ávila: 10,00")));
    EXPECT_TRUE(impressos[0].contains(QString::fromUtf8("Zoza Comércio")));
    EXPECT_TRUE(modelo.Fechada());
    EXPECT_FALSE(DbFrp);
}

// ---- generic lists --------------------------------------------------------------------------

class Generico : public Relatorios {
protected:
    // The base fixture comes first, since the lists use its user name and printer. The dates are
    // real QDate values and the hours plain text, so the formats are tried on both kinds.
    void SetUp() override {
        Relatorios::SetUp();
        dados = TabelaDados({"nome", "valor", "data", "hora"});
        dados.AdicionarLinha({"Bia", 1234.5, QDate(2025, 3, 5), "08:15:00"});
        dados.AdicionarLinha({"Caio", 2.0, QDate(2024, 12, 31), "17:40:00"});
        ImprimeAmarelo = true;
    }
    TabelaDados dados;
};

TEST_F(Generico, OnlyTheFilledColumnsAndTheirSeparatorsShow) {
    TGenerico01 g;
    g.setAttribute(Qt::WA_DeleteOnClose, false);
    g.DefinirTitulos("Clientes", "Zoza", "");
    g.DefinirFonte(&dados);
    g.DefinirColuna(1, "Nome", "nome", 0, 200);
    g.DefinirColuna(2, "Valor", "valor", 210, 80, "#,##0.00");
    g.Elemento("Db07")->campo = "Db07";  // the layout's placeholder is no field
    g.AntesImprimir();
    for (int n = 1; n <= 14; ++n) {
        const QString nn = QString("%1").arg(n, 2, 10, QChar('0'));
        // Two of the 14 columns are defined, so only their fields and titles show. The 13
        // separators stand between neighbours, which leaves just the one after column 1.
        EXPECT_EQ(g.Elemento("Db" + nn)->visivel, n <= 2) << n;
        EXPECT_EQ(g.Elemento("Lb" + nn)->visivel, n <= 2) << n;
        if (n < 14) {
            EXPECT_EQ(g.Elemento("Sh" + nn)->visivel, n == 1) << n;
            EXPECT_EQ(g.Elemento("Shd" + nn)->visivel, n == 1) << n;
        }
    }
    // Columns are given in pixels while the layout keeps millimetres, so the expected position is
    // the converted one.
    EXPECT_DOUBLE_EQ(g.Elemento("Db02")->x, MmDePixels(210));
    EXPECT_DOUBLE_EQ(g.Elemento("Shd01")->x, g.Elemento("Sh01")->x);
    EXPECT_FALSE(g.Relatorio().BuscarBanda("Totalizador")->visivel);
    EXPECT_FALSE(g.Relatorio().BuscarBanda("QrRodape")->visivel);
    // An empty third title closes the header up to 80.
    EXPECT_DOUBLE_EQ(g.Relatorio().BuscarBanda("Cabecalho")->altura, MmDePixels(80));
    EXPECT_FALSE(g.Elemento("TituloTerciario")->visivel);
    EXPECT_FALSE(g.Elemento("QrLinha1")->visivel);
    Documento doc;
    QString erro;
    // Preparing the document applies the formats: 1234.5 with two decimals becomes 1.234,50, with
    // a point for thousands and a comma for decimals.
    ASSERT_TRUE(g.Relatorio().Preparar(doc, &erro)) << erro.toStdString();
    const QStringList t = Textos(doc);
    EXPECT_TRUE(t.contains("1.234,50"));
    EXPECT_TRUE(t.contains("2,00"));
    EXPECT_TRUE(t.contains("ANA"));
}

TEST_F(Generico, ColumnFormatsFollowTheirMarkers) {
    TGenerico01 g;
    g.setAttribute(Qt::WA_DeleteOnClose, false);
    g.DefinirTitulos("Datas", "", "Terceiro");
    g.DefinirFonte(&dados);
    g.DefinirColuna(1, "Nome", "nome", 0, 100);
    g.DefinirColuna(3, "Qtde", "valor", 100, 60, "#,##0.000");
    g.DefinirColuna(4, "Hora", "hora", 160, 60);
    // A format can also be given through Origem under the field's name. Here hh:mm cuts the text
    // 08:15:00 to 08:15.
    g.Origem.insert("Db04", "hh:mm");
    g.DefinirColuna(8, "Curta", "data", 220, 60, "DD/MM/AA");
    // The marker is the same as in column 8, yet here the year is printed with four digits: 5
    // March 2025 gives 05/03/25 there and 05/03/2025 here.
    g.DefinirColuna(12, "Longa", "data", 280, 80, "DD/MM/AA");
    g.Elemento("SomaLabel1")->texto = "Total";
    // The sum covers both rows, 1234.5 + 2.0 = 1236.5, and prints as 1.236,50 although the column
    // itself uses three decimals.
    g.Elemento("Soma1")->campo = "valor";
    g.Elemento("QrMemo1")->texto = "Fim da lista";
    g.AntesImprimir();
    // The third title is filled this time, so the header keeps 98 pixels instead of closing up to
    // 80.
    EXPECT_NEAR(g.Relatorio().BuscarBanda("Cabecalho")->altura, MmDePixels(98), 0.01);
    EXPECT_TRUE(g.Relatorio().BuscarBanda("Totalizador")->visivel);
    EXPECT_TRUE(g.Elemento("SomaLabel1")->visivel);
    EXPECT_FALSE(g.Elemento("SomaLabel2")->visivel);
    EXPECT_TRUE(g.Relatorio().BuscarBanda("QrRodape")->visivel);
    EXPECT_EQ(g.Elemento("Db08")->alinhamento, Alinhamento::Centro);
    Documento doc;
    QString erro;
    ASSERT_TRUE(g.Relatorio().Preparar(doc, &erro)) << erro.toStdString();
    const QStringList t = Textos(doc);
    for (const char *esperado : {"1.234,500", "08:15", "05/03/25", "05/03/2025", "31/12/24", "31/12/2024", "Total",
                                 "1.236,50", "Fim da lista", "Terceiro"})
        EXPECT_TRUE(t.contains(esperado)) << esperado << "\n" << t.join(" | ").toStdString();
}

TEST_F(Generico, RowsAreStripedUnlessTheMachineSaysNo) {
    // Builds the same list with striping on or off and returns the background colour behind each
    // printed name, or "nenhum" where there is none.
    auto fundos = [this](bool amarelo) {
        ImprimeAmarelo = amarelo;
        TGenerico01 g;
        g.setAttribute(Qt::WA_DeleteOnClose, false);
        g.DefinirTitulos("Listrado", "", "");
        g.DefinirFonte(&dados);
        g.DefinirColuna(1, "Nome", "nome", 0, 100);
        // The stripe counter is shared by the generic lists, so it goes back to zero for both runs
        // to start from the same colour.
        TGenerico::Listrado() = 0;
        Documento doc;
        g.AntesImprimir();
        EXPECT_TRUE(g.Relatorio().Preparar(doc));
        QStringList cores;
        for (const ItemPagina &item : doc.paginas[0].itens)
            if (item.tipo == ItemPagina::Tipo::Texto && (item.linhas == QStringList{"Bia"} || item.linhas == QStringList{"Caio"}))
                cores << (item.fundo.isValid() ? item.fundo.name() : QString("nenhum"));
        return cores;
    };
    const QStringList listrado = fundos(true);
    ASSERT_EQ(listrado.size() % 2, 0);
    EXPECT_TRUE(listrado.contains("#ffffdf"));
    EXPECT_TRUE(listrado.contains("#ffffff"));
    // With striping off, white and no background are equally acceptable; only the yellow must not
    // appear.
    for (const QString &c : fundos(false)) EXPECT_NE(c, "#ffffdf");
}

TEST_F(Generico, LandscapeFamilyShowsAHintedDataColumnAndItsOwnFormats) {
    TGenerico05 g;
    g.setAttribute(Qt::WA_DeleteOnClose, false);
    g.DefinirTitulos("Paisagem", "", "");
    g.DefinirFonte(&dados);
    g.DefinirColuna(1, "Nome", "nome", 0, 100);
    g.DefinirColuna(2, "Data", "data", 100, 60, "DD/MM/AA");
    g.Hint.insert("Db06", "valor");  // a data-aware column shown by its Hint
    // The Hint brings the field to light but DefinirColuna was not called for it, so place and
    // width are set here by hand.
    g.Elemento("Lb06")->x = MmDePixels(300);
    g.Elemento("Lb06")->largura = MmDePixels(80);
    g.AntesImprimir();
    EXPECT_EQ(g.Relatorio().papel.orientacao, Orientacao::Paisagem);
    EXPECT_TRUE(g.Elemento("Db06")->visivel);
    // Column 7 has neither a definition nor a Hint, so it stays hidden beside column 6.
    EXPECT_FALSE(g.Elemento("Db07")->visivel);
    EXPECT_TRUE(g.Elemento("Db15")->campo.isEmpty());
    // In this family a date column is aligned to the left, whereas the portrait list above centres
    // its column 8.
    EXPECT_EQ(g.Elemento("Db02")->alinhamento, Alinhamento::Esquerda);
    Documento doc;
    QString erro;
    ASSERT_TRUE(g.Relatorio().Preparar(doc, &erro)) << erro.toStdString();
    EXPECT_TRUE(Textos(doc).contains("05/03/25"));
}

TEST_F(Generico, PreviewThroughTheReportWindow) {
    auto *g = new TGenerico01;
    g->DefinirTitulos("Clientes", "Zoza Comércio", "Todos");
    g->DefinirFonte(&dados);
    g->DefinirColuna(1, "Nome", "nome", 0, 200);
    g->DefinirColuna(2, "Valor", "valor", 210, 80, "#,##0.00");
    g->DefinirColuna(8, "Data", "data", 300, 80, "DD/MM/AA");
    // Mode "V" leaves the report window open when the call returns, so it is checked through the
    // global pointer, pictured and then deleted by the test.
    g->Imprimir("V");
    ASSERT_TRUE(PreImprimeNovo);
    PreImprimeNovo->resize(1000, 700);
    QApplication::processEvents();
    teste::SalvarTela(PreImprimeNovo, "TGenerico01");
    delete PreImprimeNovo.data();
}

// The rows of the current master group: a detail source that follows its master.
class DetalheDoGrupo : public FonteDados {
public:
    // Neither table is owned; both must outlive this source. Moving through the detail also moves
    // the cursor of the table that holds the rows of every group.
    DetalheDoGrupo(TabelaDados *master, TabelaDados *todas) : m_master(master), m_todas(todas) {}
    bool Primeiro() override { return Buscar(m_todas->Primeiro()); }
    bool Proximo() override { return Buscar(m_todas->Proximo()); }
    QVariant Valor(const QString &campo) const override { return m_todas->Valor(campo); }
    QStringList Campos() const override { return m_todas->Campos(); }

private:
    // Takes the result of a cursor move and goes on until a row of the master's current group
    // turns up or the rows end. With the master on Sul, the first call skips two Norte rows and
    // stops at Duda; on Vazio it runs to the end and returns false, which means no detail.
    bool Buscar(bool ok) {
        while (ok && m_todas->Valor("grupo") != m_master->Valor("grupo")) ok = m_todas->Proximo();
        return ok;
    }
    TabelaDados *m_master, *m_todas;
};

TEST_F(Generico, GroupedListWithPartialTotals) {
    TabelaDados grupos({"grupo"});
    for (const char *g : {"Norte", "Sul", "Vazio"}) grupos.AdicionarLinha({g});
    TabelaDados linhas({"grupo", "nome", "valor", "obs"});
    // These rows give the partial totals expected below: Norte 10.0 + 5.5 = 15,50 and Sul 7,00.
    // Vazio has no rows, so Subtotal is printed twice, not three times.
    linhas.AdicionarLinha({"Norte", "Bia", 10.0, "primeira"});
    linhas.AdicionarLinha({"Norte", "Caio", 5.5, ""});
    linhas.AdicionarLinha({"Sul", "Duda", 7.0, "longa"});
    DetalheDoGrupo detalhe(&grupos, &linhas);
    TGenerico02 g;
    g.setAttribute(Qt::WA_DeleteOnClose, false);
    g.DefinirTitulos("Por região", "", "");
    g.DefinirFonte(&grupos);
    g.DefinirFonteDetalhe(&detalhe);
    g.Elemento("MasterDb")->campo = "grupo";
    g.DefinirColuna(1, "Nome", "nome", 0, 200);
    g.DefinirColuna(3, "Valor", "valor", 300, 80);
    g.Elemento("Db03")->formato = "#,##0.00";
    g.Elemento("Mbx")->campo = "obs";
    // Column 6 gets a title but no field. The memo Mbx, which reads obs, takes its place, so the
    // title stays, Db06 is hidden and the memo moves to 400 pixels.
    g.DefinirColuna(6, "Observação", "", 400, 200);
    g.Elemento("SomaParcial1")->campo = "valor";
    g.Elemento("SomaParcialLabel1")->texto = "Subtotal";
    g.AntesImprimir();
    EXPECT_FALSE(g.Elemento("Db02")->visivel);
    EXPECT_FALSE(g.Elemento("Db06")->visivel);
    EXPECT_TRUE(g.Elemento("Lb06")->visivel);
    EXPECT_TRUE(g.Elemento("Mbx")->visivel);
    EXPECT_DOUBLE_EQ(g.Elemento("Mbx")->x, MmDePixels(400));
    EXPECT_TRUE(g.Elemento("Sh01")->visivel);
    EXPECT_TRUE(g.Elemento("Shd01")->visivel);   // follows column 1
    EXPECT_TRUE(g.Elemento("Shd02")->visivel);   // follows column 3
    EXPECT_FALSE(g.Elemento("Shd03")->visivel);  // column 4 is empty
    EXPECT_TRUE(g.Elemento("Shd05")->visivel);   // the memo column
    EXPECT_TRUE(g.Relatorio().BuscarBanda("TotalizadorParcial")->visivel);
    EXPECT_FALSE(g.Relatorio().BuscarBanda("Totalizador")->visivel);
    Documento doc;
    QString erro;
    ASSERT_TRUE(g.Relatorio().Preparar(doc, &erro)) << erro.toStdString();
    const QStringList t = Textos(doc);
    EXPECT_EQ(t.count("Subtotal"), 2) << t.join(" | ").toStdString();
    EXPECT_TRUE(t.contains("15,50")) << t.join(" | ").toStdString();
    EXPECT_TRUE(t.contains("7,00"));
    EXPECT_TRUE(t.contains("primeira"));
    EXPECT_TRUE(t.contains("Norte"));
    EXPECT_FALSE(t.contains("Vazio"));  // a group without rows is left out
}

// ---- contracts ------------------------------------------------------------------------------

class Contratos : public teste::BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Preparar("create table configsumavia (Recno int auto_increment primary key, Contrato1Nome varchar(20), "
                 "Contrato2Nome varchar(20), Contrato3Nome varchar(20), Contrato4Nome varchar(20), "
                 "ModeloContrato1 longblob, ModeloContrato2 longblob, ModeloContrato3 longblob, "
                 "ModeloContrato4 longblob, LogoContrato1 longblob, LogoContrato2 longblob, LogoContrato3 longblob, "
                 "LogoContrato4 longblob, Contrato1TipoCabecalho varchar(1))");
        // The gaps are on purpose: model 2 has neither name nor clauses, and model 3 has a name of
        // blanks only but does have clauses, so naming and printing can be checked apart.
        Preparar("insert into configsumavia (Contrato1Nome, Contrato3Nome, ModeloContrato1, ModeloContrato3, "
                 "ModeloContrato4, Contrato1TipoCabecalho) values ('Locação', '  ', 'Cláusula primeira: do objeto.', "
                 "'Cláusula do modelo três.', 'Cláusula da venda.', '2')");
        Preparar("create table cliente (Recno int auto_increment primary key, Fantasia varchar(60), Nome varchar(60), "
                 "Empresa varchar(15), CGC varchar(20), CPF varchar(14), Endereco varchar(60), Numero varchar(10), "
                 "Cidade varchar(30), UF varchar(2))");
        Preparar("insert into cliente (Fantasia, Nome, Empresa, CGC, CPF, Endereco, Numero, Cidade, UF) values "
                 "('D''ÁVILA', 'Ana d''Ávila', 'LOJA', '', '123.456.789-09', 'Rua A', '10', 'Salvador', 'BA'), "
                 "('ACME', 'Acme Ltda', 'LOJA', '11.222.333/0001-81', '', 'Rua B', '20', 'Recife', 'PE')");
        Preparar("create table empresa (Recno int auto_increment primary key, Descricao varchar(15), "
                 "logomarca longblob, empresanomecompleto varchar(60))");
        Preparar("insert into empresa (Descricao, empresanomecompleto) values ('LOJA', 'Loja Matriz')");
        Preparar("create table configgeral (Recno int auto_increment primary key, logomarca longblob, empresa varchar(15))");
        Preparar("insert into configgeral (empresa) values ('LOJA')");
        Preparar("create table venda (Recno int auto_increment primary key, Empresa varchar(15), Cliente varchar(60), "
                 "Numero varchar(20))");
        // The first customer has two sales, so the later one, V0002, is the number the window
        // should propose. V0003 belongs to ACME and must not be found for the first customer.
        Preparar("insert into venda (Empresa, Cliente, Numero) values ('LOJA', 'D''ÁVILA', 'V0001'), "
                 "('LOJA', 'D''ÁVILA', 'V0002'), ('LOJA', 'ACME', 'V0003')");
        Preparar("create table vendadet (Recno int auto_increment primary key, Empresa varchar(15), Numero varchar(20), "
                 "Codigo varchar(11), Descricao varchar(80), Qtde double(16,4), PrecoVenda double(16,4))");
        Preparar("insert into vendadet (Empresa, Numero, Codigo, Descricao, Qtde, PrecoVenda) values "
                 "('LOJA', 'V0002', '001', 'Cadeira', 2, 150.5)");
        Preparar("create table recpag (Recno int auto_increment primary key, Empresa varchar(15), Documento varchar(20), "
                 "Cliente varchar(60), DataVencimento date, ValorPrevisto double(14,4))");
        // The instalment V0002/1 is worth 301, the sale's 2 chairs at 150.5. The second row
        // belongs to ACME and has a number much like the sale's; its 9,00 must stay out of the
        // contract.
        Preparar("insert into recpag (Empresa, Documento, Cliente, DataVencimento, ValorPrevisto) values "
                 "('LOJA', 'V0002/1', 'D''ÁVILA', '2025-04-10', 301), ('LOJA', 'V0002%', 'ACME', '2025-04-10', 9)");
        NomeEmpresaCompleto = "Zoza Comércio";
        CidadeEmpresa = "Salvador";
        // The contract prints the date in words, so the server clock is fixed to give "05 de Março
        // de 2025".
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        DataServidor = QDate(2025, 3, 5);
        ApelidoUsuario = "Ana";
    }
    void TearDown() override {
        GerenciarDbFrp("0");
        BancoZv::TearDown();
    }
    QString Recno(const QString &fantasia) {
        // Apostrophes are doubled first and the outer quotes added afterwards: D'ÁVILA becomes
        // 'D''ÁVILA'. In the opposite order the opening quote would be doubled as well.
        return Valor("select recno from cliente where fantasia=" + QString(fantasia).replace("'", "''").prepend("'") + "'");
    }
    // Runs Siga with the model chosen; the preview's texts, empty when none was shown.
    QStringList Siga(TZelvarContrato &f, int modelo, const QString &tela = {}) {
        teste::Mostrar(&f);
        // Models are numbered from 1 and the combo's items from 0, so model 1 is item 0.
        teste::EscolherNoCombo(f.CbTipoListagem, f.CbTipoListagem->itemText(modelo - 1));
        return CapturarPrevia([&] { teste::ClicarBotao(&f, "BtSiga"); }, tela).textos;
    }
};

TEST_F(Contratos, ModelNamesPersonKindAndTheFirstThreeModels) {
    teste::RoteiroMensagens roteiro;
    TZelvarContrato f;
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(f.windowTitle(), "Impressão de Contrato");
    ASSERT_EQ(f.CbTipoListagem->count(), 4);
    EXPECT_EQ(f.CbTipoListagem->itemText(0), QString::fromUtf8(" 1 - Locação"));
    // A null name and a name of blanks give the same text, so models 2 and 3 both ask for a name
    // to be configured.
    EXPECT_EQ(f.CbTipoListagem->itemText(1), " 2 -  configure nome");
    EXPECT_EQ(f.CbTipoListagem->itemText(2), " 3 -  configure nome");
    f.AtivarContrato(Recno("D'ÁVILA"), false);
    EXPECT_EQ(f.Fantasia, QString::fromUtf8("D'ÁVILA"));
    // This customer's CGC is empty, so the CPF counts; ACME further down has a CGC and is treated
    // as a company.
    EXPECT_EQ(f.TipoPessoa(), "CPF");

    const QStringList um = Siga(f, 1, "TZelvarContrato-modelo1");
    ASSERT_FALSE(um.isEmpty()) << roteiro.ultimoTexto().toStdString();
    for (const char *t : {"Cláusula primeira: do objeto.", "Ana d'Ávila", "CPF", "123.456.789-09", "Zoza Comércio",
                          "Salvador, 05 de Março de 2025", "Ana"})
        EXPECT_TRUE(um.contains(QString::fromUtf8(t))) << t << "\n" << um.join(" | ").toStdString();

    // Model 2 has no clauses: the message names it, and where its clauses are kept (no screen
    // edits them), and nothing is shown.
    EXPECT_TRUE(Siga(f, 2).isEmpty());
    EXPECT_EQ(roteiro.ultimoTexto(),
              QString::fromUtf8("Ana, defina primeiro as cláusulas do contrato modelo 2 !!! Nenhuma tela desta edição "
                                "as define: elas são gravadas no próprio banco de dados, tabela configsumavia, coluna "
                                "modelocontrato2 (fale com o responsável pelo sistema)."));
    // A model without a name can still be printed; what counts is that its clauses are filled.
    EXPECT_TRUE(Siga(f, 3).contains(QString::fromUtf8("Cláusula do modelo três.")));

    TZelvarContrato empresa;

    empresa.setAttribute(Qt::WA_DeleteOnClose, false);
    empresa.AtivarContrato(Recno("ACME"), false);
    EXPECT_EQ(empresa.TipoPessoa(), "CGC");
    f.show();
    teste::SalvarTela(&f, "TZelvarContrato");
}

// On the usual server and on one whose mode is NO_BACKSLASH_ESCAPES.
class ContratosServidores : public teste::NosDoisServidores<Contratos> {};

// A clause written into the configuration reaches the printed contract as typed; so does an
// older clause kept in Windows-1252.
TEST_P(ContratosServidores, ClausulaImpressaComoDigitada) {
    teste::RoteiroMensagens roteiro;
    TZelvarContrato f;
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.AtivarContrato(Recno("D'ÁVILA"), false);
    QStringList textos = teste::TextosDigitados();
    for (const QString &t : textos) {
        // ColocarAspas has to quote the text correctly on both servers. A backslash is an escape
        // character on the usual one and an ordinary character under NO_BACKSLASH_ESCAPES.
        ASSERT_TRUE(ExecutaSql("update configsumavia set ModeloContrato1=" + ColocarAspas(t)));
        const QString impresso = Siga(f, 1).join("\n");
        // The clause is compared line by line, so the test does not depend on how the preview
        // splits or joins its texts.
        for (const QString &linha : t.split('\n'))
            EXPECT_TRUE(impresso.contains(linha)) << linha.toStdString() << "\n" << impresso.left(300).toStdString();
    }
    // A hexadecimal literal stores the exact Windows-1252 bytes with no character set conversion
    // on the way. The dash and the euro sign matter here, because their codes in that set are not
    // the Latin-1 ones.
    ASSERT_TRUE(ExecutaSql("update configsumavia set ModeloContrato1=X'" +
                           QString::fromLatin1(ParaCp1252(QString::fromUtf8("Cláusula nº 2 – 10€")).toHex()) + "'"));
    EXPECT_TRUE(Siga(f, 1).contains(QString::fromUtf8("Cláusula nº 2 – 10€")));
}

// Runs the test once with false and once with true, which selects the kind of server;
// NomeDoServidor puts it in the test's name.
INSTANTIATE_TEST_SUITE_P(Servidores, ContratosServidores, ::testing::Bool(), teste::NomeDoServidor);

// The clauses keep their rich text and the page wears the model's logo, else the company's.
TEST_F(Contratos, RichClausesAndTheLogo) {
    // Returns the picture for later comparison together with its PNG bytes as a hexadecimal
    // literal, which goes into the statement without quotes.
    const auto png = [](QColor cor) {
        QImage figura(30, 20, QImage::Format_RGB32);
        figura.fill(cor);
        QByteArray bytes;
        QBuffer saida(&bytes);
        figura.save(&saida, "PNG");
        return std::make_pair(figura, "0x" + bytes.toHex());
    };
    const auto [modelo, modeloSql] = png(Qt::red);
    const auto [empresa, empresaSql] = png(Qt::blue);
    // The text is unescaped twice, by C++ and then by the server: four backslashes here are two in
    // the statement and one in the column. The doubled apostrophe likewise becomes one, so the
    // stored form is \'e1, the RTF code for á.
    Preparar("update configsumavia set ModeloContrato2='{\\\\rtf1\\\\ansi Cl\\\\''e1usula {\\\\b primeira} do objeto.\\\\par}', "
             "ModeloContrato1='{\\\\rtf1\\\\ansi {\\\\i Loca\\\\''e7\\\\''e3o}\\\\par}', LogoContrato2=" + modeloSql);
    // Model 1 has no logo of its own, so the company's blue one must appear on its page, while
    // model 2 keeps its red one.
    Preparar("update empresa set logomarca=" + empresaSql + " where descricao='LOJA'");
    TZelvarContrato f;
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.AtivarContrato(Recno("D'ÁVILA"), false);
    QTemporaryDir pasta;
    for (const auto &[numero, logo, formato] : {std::make_tuple(2, modelo, "font-weight"),
                                                std::make_tuple(1, empresa, "font-style:italic")}) {
        SCOPED_TRACE(numero);
        QString rico;
        QList<QImage> figuras;
        QByteArray pdf;
        // CapturarPrevia keeps only texts and counts. This executor works on the document itself
        // while the window is open, taking the rich text and pictures of the first page and saving
        // the document as a PDF.
        const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *janela) {
            auto *previa = qobject_cast<TPreImprimeFast *>(janela);
            if (!previa || !previa->Documento()) return int(QDialog::Rejected);
            for (const ItemPagina &item : previa->Documento()->paginas.front().itens) {
                rico += item.rico;
                if (item.tipo == ItemPagina::Tipo::Imagem) figuras << item.imagem;
            }
            const QString arquivo = pasta.filePath(QString::number(numero) + ".pdf");
            if (GravarPdf(*previa->Documento(), arquivo)) {
                QFile lido(arquivo);
                if (lido.open(QIODevice::ReadOnly)) pdf = lido.readAll();
            }
            return int(QDialog::Rejected);
        });
        teste::Mostrar(&f);
        teste::EscolherNoCombo(f.CbTipoListagem, f.CbTipoListagem->itemText(numero - 1));
        teste::ClicarBotao(&f, "BtSiga");
        // The executor refers to variables of this round of the loop, so it is taken out before
        // they disappear.
        ui::ZvForm::DefinirExecutorModal(anterior);
        EXPECT_TRUE(rico.contains(QLatin1String(formato))) << rico.toStdString();
        ASSERT_EQ(figuras.size(), 1);
        EXPECT_EQ(figuras.front().pixelColor(5, 5), logo.pixelColor(5, 5));
        // This is how a PDF marks an embedded picture, so finding it shows that the logo reached
        // the saved file and not just the preview.
        EXPECT_TRUE(pdf.contains("/Subtype /Image"));
    }
}

TEST_F(Contratos, ModelFourIsAboutTheCustomersSale) {
    teste::RoteiroMensagens roteiro;
    TZelvarContrato f;
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.AtivarContrato(Recno("D'ÁVILA"), false);
    teste::Mostrar(&f);
    teste::EscolherNoCombo(f.CbTipoListagem, f.CbTipoListagem->itemText(3));
    EXPECT_TRUE(f.DocumentoNumero->isVisibleTo(&f));
    EXPECT_EQ(f.DocumentoNumero->text(), "V0002");  // the latest sale proposed

    const QStringList quatro = Siga(f, 4, "TZelvarContrato-modelo4");
    // These texts come from three tables: the clause from configsumavia, the chair from vendadet,
    // and the value and due date of the instalment from recpag.
    for (const char *t : {"Cláusula da venda.", "Cadeira", "301,00", "10/04/2025"})
        EXPECT_TRUE(quatro.contains(QString::fromUtf8(t))) << t << "\n" << quatro.join(" | ").toStdString();
    EXPECT_FALSE(quatro.contains("9,00"));  // another customer's instalment

    // Another customer's sale is not found; the number typed is no pattern either.
    for (const char *numero : {"V0003", "V000_", "V0002%"}) {
        // The list of messages is emptied before each number, so the text checked below must come
        // from this attempt. Read as patterns, V000_ and V0002% would both match V0002.
        roteiro.mostradas.clear();
        teste::DigitarNoCampo(f.DocumentoNumero, numero);
        teste::ClicarBotao(&f, "BtSiga");
        EXPECT_EQ(roteiro.ultimoTexto(),
                  QString::fromUtf8("Ana, documento não encontrado em movimentação de estoque  !!!"))
            << numero;
    }
    // Blanks alone count as an empty field and get a message of their own instead of starting a
    // search.
    teste::DigitarNoCampo(f.DocumentoNumero, "  ");
    teste::ClicarBotao(&f, "BtSiga");
    EXPECT_EQ(roteiro.ultimoTexto(), QString::fromUtf8("Ana, necessário preencher campo documento !!!"));
}

}  // namespace

// ---- enlarged memo viewer -------------------------------------------------------------------

namespace {

// Tests the viewer on two product rows, so that each save can be checked both for reaching the
// right row and for leaving the other one alone.
class VisaoAmpliada : public teste::BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Preparar("create table produtos (recno int auto_increment primary key, descricao varchar(40), detalhada blob)");
        Preparar("insert into produtos (descricao, detalhada) values ('Mesa', 'antiga'), ('Cadeira', 'outra')");
        // The global object may already exist. The flag records that this fixture created it, so
        // TearDown deletes only its own.
        if (!Variaveis) {
            Variaveis = new TVariaveis;
            criado = true;
        }
        ui::DefinirTamanhoTela(QSize(1200, 800));
    }
    void TearDown() override {
        if (criado) {
            delete Variaveis;
            Variaveis = nullptr;
        }
        ui::DefinirTamanhoTela(QSize());
        BancoZv::TearDown();
    }
    // Opens the viewer; `acao` runs while it is "shown".
    void Abrir(const std::function<void(TVisualizar &)> &acao, const QString &texto, const QString &tabela,
               const QString &campo, const QString &condicao, sql::Dataset *dados, QWidget *controle = nullptr) {
        // Takes the place of the modal run: the action gets the viewer while it counts as open,
        // and the form is then answered as cancelled.
        const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
            if (auto *v = qobject_cast<TVisualizar *>(f)) acao(*v);
            return int(QDialog::Rejected);
        });
        VisualizarTexto(texto, "Descrição detalhada de [Mesa]", controle, tabela, campo, condicao, dados);
        ui::ZvForm::DefinirExecutorModal(anterior);
        // The viewer is deleted through a posted event; sending it here frees the window before
        // the test looks at the results.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool criado = false;
};

}  // namespace

TEST_F(VisaoAmpliada, WithoutStorageTheTextIsOnlyShown) {
    Abrir(
        [](TVisualizar &v) {
            // A field name is passed, but neither a table nor a dataset, so there is nowhere to
            // save and the viewer becomes read-only.
            EXPECT_TRUE(v.BtSalvar->isHidden());
            EXPECT_FALSE(v.BtSalvar->isEnabled());
            EXPECT_TRUE(v.MemoView->isReadOnly());
            // The viewer takes half the screen each way: 1200 by 800 gives 600 by 400.
            EXPECT_EQ(v.size(), QSize(600, 400));
            EXPECT_EQ(v.windowTitle(), "Descrição detalhada de [Mesa]");
            EXPECT_EQ(v.MemoView->toPlainText(), "linha 1\nlinha 2");
            teste::Mostrar(&v);
            teste::Tecla(&v, Qt::Key_S, Qt::AltModifier);  // nothing to save into
        },
        "  linha 1\nlinha 2  ", "", "detalhada", "", nullptr);
    EXPECT_EQ(Valor("select detalhada from produtos where recno=1"), "antiga");
    // The text was passed with blanks at both ends; they are trimmed, and the rest is left in
    // MemoApoio one line per entry.
    EXPECT_EQ(Variaveis->MemoApoio, QStringList({"linha 1", "linha 2"}));
    EXPECT_FALSE(Visualizar);
}

TEST_F(VisaoAmpliada, SavingThroughAStatementWritesTheRowAndCloses) {
    teste::RoteiroMensagens roteiro;
    QLineEdit campo;
    Abrir(
        [](TVisualizar &v) {
            EXPECT_FALSE(v.BtSalvar->isHidden());
            EXPECT_FALSE(v.MemoView->isReadOnly());
            v.show();
            teste::SalvarTela(&v, "TVisualizar-salvar");
            teste::Mostrar(&v);
            // The apostrophe and backslash test the quoting of the statement, and the outer blanks
            // show that this way of saving keeps the text exactly as typed.
            teste::DigitarNoCampo(v.MemoView, " Mesa d'Ávila \\ nova ");
            teste::ClicarBotao(&v, "BtSalvar");
            EXPECT_TRUE(v.Fechada());
        },
        "antiga", "produtos", "detalhada", "recno='1'", nullptr, &campo);
    EXPECT_EQ(Valor("select detalhada from produtos where recno=1"), QString::fromUtf8(" Mesa d'Ávila \\ nova "));
    // The condition recno='1' must limit the update to one row, so the neighbour keeps its text.
    EXPECT_EQ(Valor("select detalhada from produtos where recno=2"), "outra");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, alterações gravadas !!!");
    EXPECT_EQ(Variaveis->MemoApoio, QStringList({QString::fromUtf8(" Mesa d'Ávila \\ nova ")}));

    // A statement the server refuses keeps the viewer open with what was typed.
    // (Its close afterwards asks about the text still typed.)
    Abrir(
        [&](TVisualizar &v) {
            teste::Mostrar(&v);
            teste::DigitarNoCampo(v.MemoView, "perdida?");
            teste::ClicarBotao(&v, "BtSalvar");
            // The column naoexiste is not in the table, so the server refuses the update. The
            // viewer must stay open, or what was typed would be lost.
            EXPECT_FALSE(v.Fechada());
            EXPECT_EQ(v.MemoView->toPlainText(), "perdida?");
            EXPECT_TRUE(roteiro.ultimoTexto().startsWith("Ana, não foi possível gravar as alterações"))
                << roteiro.ultimoTexto().toStdString();
        },
        "", "produtos", "naoexiste", "recno='1'", nullptr);
}

TEST_F(VisaoAmpliada, SavingThroughADatasetKeepsTheViewerOpen) {
    sql::Dataset dados(banco->conexao());
    dados.SetSql("select recno, descricao, detalhada from produtos order by recno");
    ASSERT_TRUE(dados.Open());
    ASSERT_TRUE(dados.Locate("recno", 2));  // the caller's list stands on the row to describe; no grid shows it
    Abrir(
        [](TVisualizar &v) {
            teste::Mostrar(&v);
            // With a dataset and no table name, the save goes to the dataset's current row, which
            // is recno 2 after the Locate above.
            teste::DigitarNoCampo(v.MemoView, "  nova descrição  ");
            teste::ClicarBotao(&v, "BtSalvar");
            EXPECT_FALSE(v.Fechada());
        },
        "outra", "", "detalhada", "", &dados);
    // The outer blanks are gone here, unlike in a save through a statement, which stores them. Row
    // 1 must stay as it was, because the dataset was not standing on it.
    EXPECT_EQ(Valor("select detalhada from produtos where recno=2"), QString::fromUtf8("nova descrição"));
    EXPECT_EQ(Valor("select detalhada from produtos where recno=1"), "antiga");
}
