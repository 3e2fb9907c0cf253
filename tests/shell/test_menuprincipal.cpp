// The main form without a database: the module list of each edition, the module kind, the
// frames a list item opens and frees, the SPED frame, and the close that does nothing.
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvfundo.h"
#include "platform/ui/tela.h"
#include "shell/barraferramentas.h"
#include "shell/frames.h"
#include "shell/menuprincipal.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using namespace zv;
using namespace zv::teste;

namespace {

// Flattens each item to caption plus image index, so one list comparison checks text, icon and
// order together. A name that matches no module gives an empty list.
QStringList Legendas(const QString &modulo) {
    QStringList l;
    for (const auto &i : TMenuPrincipal::ItensModulo(modulo)) l << i.legenda + "(" + QString::number(i.imagem) + ")";
    return l;
}

// The edition is found from a word inside the module name, so the rest of the name doesn't matter.
// A name holding two known words pins down which is tested first.
TEST(MenuPrincipal, ListaDeModulosPelaPalavraDoNome) {
    // The stock edition's list. The cashier edition must be these same eight with its own item in
    // front, which is why it is written once and reused.
    const QStringList oito = {"Estoque(3)", "Módulos(7)", "Fiscal(37)", "Tabelas(14)", "Relatórios(9)",
                              "Utilitários(6)", "Vídeo aula(36)", "Atualizar(13)"};
    EXPECT_EQ(Legendas("Zelvar Desktop Zoza Fiscal"), QStringList({"Zoza(38)", "Vídeo aula(36)"}));
    EXPECT_EQ(Legendas("Zelvar Desktop Estoque"), oito);
    EXPECT_EQ(Legendas("Zelvar Desktop Caixa"), QStringList({"Caixa(40)"}) + oito);
    // "Zoza" is tested first, "Estoque" last.
    EXPECT_EQ(Legendas("Zoza Estoque"), QStringList({"Zoza(38)", "Vídeo aula(36)"}));
    EXPECT_EQ(Legendas("Zelvar Desktop Sindicato").size(), 7);
    // value() gives an empty string past the end of the list, so a list that is too short fails
    // the comparison instead of reading out of range.
    EXPECT_EQ(Legendas("Zelvar Desktop Financeiro").value(2), "Fiscal(37)");
    EXPECT_EQ(Legendas("Zelvar Relatório"), QStringList({"Relatórios(9)", "Vídeo aula(36)", "Atualizar(13)"}));
    EXPECT_TRUE(Legendas("Outro").isEmpty());
}

// Each row gives the active system, the line of business and the kind in force before the call.
// "Frente de Caixa" comes back lower-cased without spaces and a filled business is lower-cased
// too, while "Cobrança" keeps the kind already in force.
TEST(MenuPrincipal, TipoDoModulo) {
    const struct {
        const char *sistema, *negocio, *atual, *esperado;
    } casos[] = {
        {"Núcleo", "", "x", "relatorio"},  {"Zoza", "Padaria", "x", "padaria"}, {"Cindora", "", "x", "gourmet"},
        {"Migrador", "", "x", "relatorio"}, {"Zoza", "", "relatorio", "relatorio"},
        {"Cobrança", "", "cobra", "cobra"}, {"Frente de Caixa", "", "x", "frentedecaixa"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TMenuPrincipal::CalcularTipoModulo(QString::fromUtf8(c.sistema), c.negocio, c.atual), c.esperado)
            << c.sistema;
}

class MenuSemBanco : public ::testing::Test {
protected:
    // The screen size, module name and scale are globals, set before the form is constructed so
    // that nothing in it starts from another test's values.
    void SetUp() override {
        ui::DefinirTamanhoTela(QSize(1024, 768));
        NomeModulo.setText("Zelvar Desktop Zoza Fiscal");
        EscalaTela = 130;
        menu = new TMenuPrincipal;
        menu->VerificarEstrutura = false;
    }
    // The form goes first, while the globals it was built with still stand. The registry entry
    // must go as well: it outlives the test, and the opener put there captures a local variable of
    // the test by reference.
    void TearDown() override {
        delete menu;
        FormulariosModulos().remove("TFrmSpedFiscal");
        NomeModulo.clear();
        SistemaAtivo.clear();
        ui::DefinirTamanhoTela(QSize());
    }
    TMenuPrincipal *menu = nullptr;
    RoteiroMensagens roteiro;
};

TEST_F(MenuSemBanco, ItemAbreSeuFrameEItemSemFrameLiberaOAtual) {
    Mostrar(menu);
    menu->MontaMenu();  // what the login's success runs
    // The cast gives null both for no frame and for a frame of another class, and the assertion
    // stops before it is used. With a scale of 130 the expected left edge is 130 + 30 = 160.
    auto *sped = qobject_cast<TFrameMenuSped *>(menu->FrameModulo.data());
    ASSERT_NE(sped, nullptr);
    // Beside the side menu, whose width the screen gives.
    EXPECT_EQ(sped->geometry(), QRect(EscalaTela + 30, 80, 147, 110));
    EXPECT_EQ(sped->NomeFiguraBase, "BaseAzul1");
    // A guarded pointer turns null when the widget is destroyed, so the check after the click can
    // tell a freed frame from one merely hidden. A raw pointer would dangle.
    QPointer<QWidget> anterior = sped;
    // An item built with the list as parent is appended and owned by it. The module's own two
    // items hold rows 0 and 1, so this one is row 2.
    new QListWidgetItem("Sem frame", menu->MenuErp);
    ClicarCelula(menu->MenuErp, 2);
    EXPECT_TRUE(anterior.isNull());
    EXPECT_EQ(menu->FrameModulo.data(), nullptr);
    // "Vídeo aula" opens the frame its module installs.
    ClicarCelula(menu->MenuErp, 1);
    EXPECT_NE(menu->FrameModulo.data(), nullptr);
}

TEST_F(MenuSemBanco, FecharPelaBarraDeTituloNaoFazNada) {
    Mostrar(menu);
    // close() returns false when the form refuses the close event, so both the answer and the
    // visibility are checked.
    EXPECT_FALSE(menu->close());  // as the title bar's close asks it
    EXPECT_TRUE(menu->isVisible());
    // Esc without a tool bar (the login showing) does nothing either.
    delete menu->FrameSubMenu.data();
    Esc(menu);
    EXPECT_FALSE(menu->TimerSubMenu->isActive());
    EXPECT_TRUE(menu->isVisible());
    menu->Saindo = true;
}

// The first row holds two known words and the stock background wins. The active system is
// rewritten without accents ("Produção" gives "Producao"), and an unknown name leaves it alone and
// loads no picture.
TEST(FrameMenuSped, FundoPelaPrimeiraPalavraDoNome) {
    const struct {
        const char *modulo, *figura, *sistema;
    } casos[] = {
        {"Zelvar Estoque Zoza", "BaseMarrom1", "Zoza"},
        {"Zelvar Desktop Zoza Fiscal", "BaseAzul1", "Zoza"},
        {"Zelvar Desktop Produção", "BaseCinza1", "Producao"},
        {"Zelvar Pet", "BaseVerde1", "Pet"},
        {"Nada disso", "", "Zoza"},
    };
    for (const auto &c : casos) {
        NomeModulo.setText(QString::fromUtf8(c.modulo));
        // Set again on each turn because a case may change it: after the "Pet" row it would still
        // read "Pet", and the unknown name in the next row could not show that the old value is
        // kept.
        SistemaAtivo.setText("Zoza");
        TFrameMenuSped frame;
        frame.MontaMenu();
        EXPECT_EQ(frame.NomeFiguraBase, c.figura) << c.modulo;
        EXPECT_EQ(frame.ImBase->pixmap().isNull(), QString(c.figura).isEmpty()) << c.modulo;
        EXPECT_EQ(SistemaAtivo.text(), QString::fromUtf8(c.sistema)) << c.modulo;
        EXPECT_TRUE(frame.isVisibleTo(nullptr) || frame.isVisible());
    }
    // This test has no fixture to restore the globals, so it clears them itself.
    NomeModulo.clear();
    SistemaAtivo.clear();
}

TEST_F(MenuSemBanco, BotaoZozaFiscalAbreATelaOuDizQueElaNaoExiste) {
    // A stack object that is also a child of the form. It is destroyed when the test body ends,
    // before TearDown deletes the form, so it is not deleted twice.
    TFrameMenuSped frame(menu);
    frame.MontaMenu();  // the main form's routine when the module is chosen
    Mostrar(menu);
    ApelidoUsuario = "ANA";
    // No opener is registered under this form name yet, so the click has to end in the message
    // naming it.
    Clicar(frame.BtSpedFiscal);
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, a tela TFrmSpedFiscal ainda não faz parte desta versão do sistema !!!");
    Qt::WindowStates durante;
    // The registered opener stands in for the real screen and records the main window's state in
    // the middle of the click: minimized while the other screen is open, maximized once the opener
    // returns.
    FormulariosModulos().insert("TFrmSpedFiscal", [&] { durante = menu->windowState(); });
    Clicar(frame.BtSpedFiscal);
    EXPECT_TRUE(durante & Qt::WindowMinimized);
    EXPECT_TRUE(menu->windowState() & Qt::WindowMaximized);
    SalvarTela(&frame, "TFrameMenuSped");
    ApelidoUsuario.clear();
    menu->Saindo = true;
}

TEST_F(MenuSemBanco, FormaPrincipalVesteAsFigurasDoModulo) {
    menu->FormShow();  // the main form's own routine on its first show
    // Compared as images, pixel by pixel, with the same figure taken from a temporary picture
    // holder, so a scaled or different background fails.
    EXPECT_EQ(menu->ImagemFundo->pixmap().toImage(), TFrmFundo().Figura("FundoSefaz"));
    EXPECT_FALSE(menu->LogoTopo->pixmap().isNull());
    // The label does not stretch its picture, so the pixmap itself must already be small enough
    // for the label, or its right side would be cut off.
    EXPECT_FALSE(menu->LogoTopo->hasScaledContents());
    EXPECT_LE(menu->LogoTopo->pixmap().width(), menu->LogoTopo->width());
    EXPECT_EQ(menu->PnNomeModulo->text(), "Zoza Fiscal");
    SalvarTela(menu, "TMenuPrincipal-Figuras");
    menu->Saindo = true;
}

}  // namespace
