// The preview: opens on page 1 with "Pág. 1/3", pages and zooms on request, and the
// page-range panel ready for the page count.
#include "test_relatorio_apoio.h"

#include "platform/report/visualizador.h"
#include "support/usuario.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace zv::relatorio;
using namespace zv::teste;

namespace {

// Lays out the sample listing with the given number of customers. The report and its data die on
// return, so the document has to stand without them. EXPECT_TRUE does not stop the run: if
// Preparar fails, the document is still returned and the caller's page checks are what fail next.
std::shared_ptr<const Documento> Preparado(int linhas) {
    Relatorio rel;
    TabelaDados dados;
    MontarListagem(rel, dados);
    PreencherClientes(dados, linhas);
    auto doc = std::make_shared<Documento>();
    EXPECT_TRUE(rel.Preparar(*doc));
    return doc;
}

}  // namespace

TEST(JanelaVisualizacao, AbreNaPrimeiraPaginaENavega) {
    JanelaVisualizacao janela;
    janela.resize(1000, 800);
    janela.DefinirDocumento(Preparado(Listagem::kLinhas));
    Mostrar(&janela);
    Visualizador &v = *janela.visualizador;
    EXPECT_EQ(v.PaginaAtual(), 1);
    EXPECT_EQ(janela.LblPagina->text(), QStringLiteral("Pág. 1/3"));
    EXPECT_EQ(janela.EdZoom->text(), QStringLiteral("100 %"));
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Relação de Clientes"));
    QWidget *folhas = v.widget();
    const QImage tela = folhas->grab().toImage();
    EXPECT_GT(tela.width(), int(200 * v.PixelsPorMm()));  // a whole sheet at natural size

    SalvarTela(&janela, QStringLiteral("JanelaVisualizacao"));

    int mudou = 0;
    // Connected only after the window is open, so the count leaves out whatever was emitted while
    // the document was being loaded and shown.
    QObject::connect(&v, &Visualizador::visaoMudou, [&] { ++mudou; });
    janela.BtProxima->click();
    EXPECT_EQ(janela.LblPagina->text(), QStringLiteral("Pág. 2/3"));
    janela.BtUltima->click();
    janela.BtProxima->click();  // stays on the last page
    EXPECT_EQ(janela.LblPagina->text(), QStringLiteral("Pág. 3/3"));
    janela.BtAnterior->click();
    EXPECT_EQ(v.PaginaAtual(), 2);
    janela.BtPrimeira->click();
    EXPECT_EQ(janela.LblPagina->text(), QStringLiteral("Pág. 1/3"));
    // Four real changes: 1 to 2, 2 to 3, 3 to 2 and 2 to 1. The click on the last page moved
    // nothing and must not emit.
    EXPECT_EQ(mudou, 4);
    Clicar(&v);
    Tecla(&janela, Qt::Key_PageDown);
    EXPECT_EQ(v.PaginaAtual(), 2);
}

TEST(JanelaVisualizacao, ZoomPorPassosEIgnoraAbaixoDeDez) {
    JanelaVisualizacao janela;
    janela.resize(900, 700);
    janela.DefinirDocumento(Preparado(Listagem::kLinhas));
    Mostrar(&janela);
    Visualizador &v = *janela.visualizador;
    // Taken before the zoom is touched, as the reference for the narrower sheet at 90 % below.
    const int larguraNatural = v.widget()->width();
    janela.BtZoomMais->click();
    EXPECT_EQ(janela.EdZoom->text(), QStringLiteral("110 %"));
    // The key steps by ten like the button: 110, 100, 90.
    Tecla(&janela, Qt::Key_Minus);
    Tecla(&janela, Qt::Key_Minus);
    EXPECT_EQ(v.Zoom(), 90);
    EXPECT_LT(v.widget()->width(), larguraNatural);
    // A value that is too low is ignored, not raised to the minimum, so the zoom stays at 90.
    v.DefinirZoom(5);
    EXPECT_EQ(v.Zoom(), 90);
    // setText does not emit editingFinished, so the signal is sent by hand. Text that is not a
    // number gives 100, not the previous 90.
    janela.EdZoom->setText(QStringLiteral("abc"));
    Q_EMIT janela.EdZoom->editingFinished();
    EXPECT_EQ(v.Zoom(), 100);
    janela.EdZoom->setText(QStringLiteral("50 %"));
    Q_EMIT janela.EdZoom->editingFinished();
    EXPECT_EQ(v.Zoom(), 50);
    v.AjustarLargura();
    EXPECT_NEAR(v.widget()->width(), v.viewport()->width(), 12);

    // Several pages side by side, and back.
    v.DefinirZoom(30);
    v.DefinirVariasPaginas(true);
    // Twice 200 mm is the dividing line: sheets side by side must be wider than it, and a single
    // column must stay below it.
    EXPECT_GT(v.widget()->width(), 2 * int(200 * v.PixelsPorMm()));
    v.DefinirVariasPaginas(false);
    EXPECT_LT(v.widget()->width(), 2 * int(200 * v.PixelsPorMm()));
}

TEST(PainelFaixaPaginas, UmaPaginaOuVarias) {
    JanelaVisualizacao janela;
    janela.DefinirDocumento(Preparado(10));
    janela.MostrarFaixa();
    PainelFaixaPaginas &f = *janela.Faixa;
    // The window has not been shown yet, so isVisible would be false whatever the panel did;
    // isHidden tells whether the panel itself was hidden.
    EXPECT_FALSE(janela.PainelImpressao->isHidden());
    EXPECT_EQ(f.Todas->text(), QStringLiteral("Só tem uma Página"));
    EXPECT_TRUE(f.Todas->isChecked());
    EXPECT_FALSE(f.FaixaPagina->isEnabled());
    EXPECT_FALSE(f.PaginaInicio->isEnabled());
    EXPECT_FALSE(f.PaginaFim->isEnabled());
    EXPECT_EQ(f.PaginaFim->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(f.PaginaFim->text(), QStringLiteral("1"));

    // The same window takes a second document, so the panel must undo the disabled, grey state
    // left by the single page.
    janela.DefinirDocumento(Preparado(Listagem::kLinhas));
    janela.MostrarFaixa();
    EXPECT_EQ(f.Todas->text(), QStringLiteral("Todas as 3 páginas"));
    EXPECT_TRUE(f.PaginaInicio->isEnabled());
    EXPECT_EQ(f.PaginaInicio->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(f.PaginaInicio->text(), QStringLiteral("1"));
    EXPECT_EQ(f.PaginaFim->text(), QStringLiteral("3"));

    // Typing a page checks the range only when asked to.
    Mostrar(&janela);
    Clicar(f.PaginaInicio);
    Digitar(&janela, QStringLiteral("2"));
    // By default, typing a page number leaves the choice on all pages.
    EXPECT_TRUE(f.Todas->isChecked());
    f.DefinirMarcarAoDigitar(true);
    Clicar(f.PaginaFim);
    Digitar(&janela, QStringLiteral("3"));
    EXPECT_TRUE(f.FaixaPagina->isChecked());

    QList<QPair<int, int>> escolhida;
    QObject::connect(&janela, &JanelaVisualizacao::faixaEscolhida, [&](int de, int ate) { escolhida.append({de, ate}); });
    // The range option is still checked from the typing above, so confirming sends these two
    // numbers.
    f.PaginaInicio->setText(QStringLiteral("2"));
    f.PaginaFim->setText(QStringLiteral("3"));
    janela.BtConfirmar->click();
    // Must be an ASSERT, since the next line reads the first element. It also proves that one
    // confirmation emits once.
    ASSERT_EQ(escolhida.size(), 1);
    EXPECT_EQ(escolhida[0], qMakePair(2, 3));
    EXPECT_TRUE(janela.PainelImpressao->isHidden());
}
