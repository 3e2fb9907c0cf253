// The three report windows drawn on a fixed two-page report, with their print and save
// panels, compared pixel by pixel with the pictures kept beside this test.
#include "core/variaveis.h"
#include "output/preimprime.h"
#include "output/preimprimefast.h"
#include "output/preimprimenovo.h"
#include "output/rotinasimpressao.h"
#include "platform/printers/impressoras.h"
#include "platform/report/relatorio.h"
#include "platform/ui/tela.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace zv;
using namespace zv::relatorio;
using namespace zv::teste;

namespace {

// The bands add up to 12 + 150 + 150 = 312 mm, more than the 297 mm of an A4 page, so the second
// summary band falls on page two.
const char *const ModeloFixo = R"({
  "nome": "fixo",
  "bandas": [
    {"tipo": "cabecalhoPagina", "altura": 12, "elementos": [
      {"tipo": "campo", "nome": "T1", "variavel": "TituloPrincipal", "x": 10, "y": 0, "largura": 120, "altura": 6}]},
    {"tipo": "sumario", "altura": 150, "elementos": []},
    {"tipo": "sumario", "altura": 150, "elementos": []}
  ]})";

// Fixes whatever could change the pictures from run to run: folder, printers, screen size, user
// name and rows. No print service is replaced here, so these tests open the print panel but must
// not confirm it.
class TelasPreImprime : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed start-up folder: the save panel shows its path.
        QDir(home).removeRecursively();
        // The folder is made anew after the removal, so files left by an interrupted run cannot
        // get in the way.
        ASSERT_TRUE(QDir().mkpath(home));
        qputenv("ZELVAR_HOME", home.toLocal8Bit());
        plataforma::DefinirFonteImpressoras([] { return plataforma::ImpressorasSistema{{"HP", "Epson"}, "Epson", {}}; });
        plataforma::DefinirImpressoraAtual(QString());
        ui::DefinirTamanhoTela(QSize(1366, 768));
        ApelidoUsuario = "ANA";
        // Sixty lines of 5 mm: two pages.
        for (int i = 1; i <= 60; ++i) dados.AdicionarLinha({i, QStringLiteral("Cliente %1").arg(i)});
        rel.titulo = "Relação";
        rel.AdicionarBanda(TipoBanda::Detalhe, "Detalhe", 5).AdicionarCampo("Db01", "nome", 0, 0, 100, 4);
        rel.DefinirFonte(&dados);
    }
    void TearDown() override {
        // Both windows show rel, a member destroyed only after TearDown, so they are deleted while
        // it still exists. Deleting a null pointer does nothing.
        delete PreImprimeNovo.data();
        delete PreImprime.data();
        plataforma::DefinirFonteImpressoras({});
        plataforma::DefinirImpressoraAtual(QString());
        ui::DefinirTamanhoTela(QSize());
        qunsetenv("ZELVAR_HOME");
        QDir(home).removeRecursively();
    }
    // The widget must be visible already. The events are processed so that the new size is laid
    // out before the comparison.
    static void Comparar(QWidget *w, const QString &nome) {
        w->resize(1366, 768);
        QApplication::processEvents();
        teste::CompararTela(w, ZV_TELAS_REFERENCIA, nome);
    }
    // As a member it is there from before SetUp until after TearDown.
    teste::RoteiroMensagens roteiro;
    // A fixed name rather than a random temporary one, since the path is drawn in the save panel
    // and so becomes part of the pictures.
    const QString home = QDir::temp().filePath(QStringLiteral("zv-telas-preimprime"));
    TabelaDados dados{{"recno", "nome"}};
    // Declared after dados, so it is destroyed first; it keeps a pointer to that table.
    Relatorio rel;
};

TEST_F(TelasPreImprime, AsTresJanelasComoAntes) {
    ImprimirRelatorioFortes(nullptr, &rel, "N", true, "V", 1, "N", "");
    ASSERT_TRUE(PreImprimeNovo);
    TPreImprimeNovo &novo = *PreImprimeNovo;
    Mostrar(&novo);
    Comparar(&novo, "TPreImprimeNovo");
    ClicarBotao(&novo, "Imprima");
    Comparar(&novo, "TPreImprimeNovo-EscolherImpressora");
    // Each panel is closed before the next one opens, or it would show in the next picture.
    Clicar(novo.CancelaImpressao);
    EXPECT_FALSE(novo.EscolherImpressora->isVisible());
    ClicarBotao(&novo, "Txt");
    Comparar(&novo, "TPreImprimeNovo-PnGravar");
    Clicar(novo.BtCancelar);
    EXPECT_FALSE(novo.PnGravar->isVisible());

    // The same report opens in the second window while the first is still alive.
    ImprimirQuickRep(nullptr, &rel, nullptr, nullptr, nullptr, "V");
    ASSERT_TRUE(PreImprime);
    Mostrar(PreImprime);
    Comparar(PreImprime, "TPreImprime");
    Clicar(PreImprime->ImprimirPreImpressao);
    Comparar(PreImprime, "TPreImprime-EscolherImpressora");
    Clicar(PreImprime->CancelaImpressao);
    EXPECT_FALSE(PreImprime->EscolherImpressora->isVisible());

    // A local window, not one of the global pointers, so it ends with the test and TearDown has
    // nothing to do for it.
    TPreImprimeFast fast;
    // The model's header field takes its text from the variable of this name, so the title is set
    // before loading.
    fast.TituloPrincipal = "Duas páginas";
    ASSERT_TRUE(fast.CarregarModelo(ModeloFixo, nullptr));
    fast.FormShow();  // the template report's opener runs this before showing the window
    fast.show();
    Comparar(&fast, "TPreImprimeFast");
    Mostrar(&fast);
    ClicarBotao(&fast, "PDF");
    Comparar(&fast, "TPreImprimeFast-PnGravar");
    Clicar(fast.BtCancelar);
    EXPECT_FALSE(fast.PnGravar->isVisible());
}

// What a print or save panel takes (the printer, the pages, the file's name and folder) is for
// this print alone and kept nowhere: the window closes after it with no question.
TEST_F(TelasPreImprime, FaixaENomeDoArquivoNaoSaoDadosAGravar) {
    ImprimirRelatorioFortes(nullptr, &rel, "N", true, "V", 1, "N", "");
    ASSERT_TRUE(PreImprimeNovo);
    ImprimirQuickRep(nullptr, &rel, nullptr, nullptr, nullptr, "V");
    ASSERT_TRUE(PreImprime);
    // Each case names the button that opens a panel and the field to edit there. "Im&prima" also
    // tells the loop to use the PreImprime window; the other buttons belong to PreImprimeNovo.
    const struct {
        const char *botao, *entrada;
    } casos[] = {{"Imprima", "PaginaFim"}, {"Imprima", "PaginaInicio"}, {"Txt", "FileName"},
                 {"Txt", "GravarDiretorio"}, {"Txt", "GravarInicio"}, {"Im&prima", "PaginaFim"}};
    for (const auto &c : casos) {
        // Names the case in a failure, as the same checks run for all six.
        SCOPED_TRACE(std::string(c.botao) + " " + c.entrada);
        // A pass deletes the window it used, so it is opened again when a later case needs it.
        if (!PreImprimeNovo) ImprimirRelatorioFortes(nullptr, &rel, "N", true, "V", 1, "N", "");
        if (!PreImprime) ImprimirQuickRep(nullptr, &rel, nullptr, nullptr, nullptr, "V");
        QWidget *janela = QString(c.botao) == "Im&prima" ? static_cast<QWidget *>(PreImprime) : PreImprimeNovo.data();
        // Leaving may hide the window or destroy it. The guarded pointer turns null in the second
        // case, so both can be checked.
        const QPointer<QWidget> aberta(janela);
        Mostrar(janela);
        if (janela == PreImprime) Clicar(PreImprime->ImprimirPreImpressao);
        else ClicarBotao(janela, c.botao);
        auto *e = janela->findChild<QLineEdit *>(c.entrada);
        ASSERT_NE(e, nullptr);
        Clicar(e);
        // Selects the whole content, so the typed 1 replaces it and the field really changes.
        Tecla(janela, Qt::Key_A, Qt::ControlModifier);
        Digitar(janela, QStringLiteral("1"));
        // Left by the window's own exit with the panel still up.
        roteiro.mostradas.clear();
        // The exit button has a different object name in each window.
        Clicar(janela->findChild<QAbstractButton *>(janela == PreImprime ? "Sair" : "BtSair"));
        EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
        EXPECT_TRUE(!aberta || !aberta->isVisible());
        // Starts the next case from a fresh window even if the exit only hid this one.
        delete aberta.data();
    }
}

}  // namespace
