// The about panel, the message of the day and the workstation's label layout with its test print.
#include "../schema/catalogo.h"
#include "etiquetas.h"

#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "output/preimprime.h"
#include "partners/Autoria.h"
#include "partners/ListagensParceiros.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace zv;
using namespace zv::teste;

namespace {

// Fixture on the catalog database that also records the messages shown to the user. Each test
// builds its own TAutoria, runs one of its preparing calls, whose result decides whether there is
// anything to show, and then reads the widgets and the tables behind them.
class Autoria : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be tested here before going on.
        if (HasFatalFailure() || IsSkipped()) return;
        ApelidoUsuario = "ANA";
        mensagens = std::make_unique<RoteiroMensagens>();
    }
    void TearDown() override {
        mensagens.reset();
        CatalogoZv::TearDown();
    }
    std::unique_ptr<RoteiroMensagens> mensagens;
};

TEST_F(Autoria, MessageOfTheDayDrawsEveryRow) {
    Preparar("drop table if exists biblia");
    Preparar("create table biblia (recno int auto_increment primary key, descricao text)");
    auto form = std::make_unique<TAutoria>();
    // The unique_ptr owns the form; were it also to delete itself on closing, it would be freed
    // twice.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_FALSE(form->PrepararProverbios(0));  // no row, nothing to show
    Preparar("insert into biblia (descricao) values ('Primeira'),('Segunda'),('Última')");
    QSet<QString> vistas;
    // Each call may show a row already seen, which the set ignores. The loop ends once three
    // different texts have come up, and the cap of 200 turns a row that is never drawn into a
    // failure at the comparison instead of an endless loop.
    for (int i = 0; i < 200 && vistas.size() < 3; ++i) {
        ASSERT_TRUE(form->PrepararProverbios(125));
        vistas.insert(form->L01->text());
    }
    EXPECT_EQ(vistas, (QSet<QString>{"Primeira", "Segunda", "Última"}));
    EXPECT_EQ(form->windowTitle(), " Mensagens Bíblicas");
    // The form has not been shown yet, so isVisible would be false for every child; isVisibleTo
    // tells what would appear once it is.
    EXPECT_TRUE(form->PnPapiro->isVisibleTo(form.get()));
    EXPECT_FALSE(form->PnAutor->isVisibleTo(form.get()));
    EXPECT_GE(form->PnPapiro->minimumHeight(), 175);

    // The same form is reused on purpose: the message panel left on by the calls above must go
    // away.
    form->PrepararLob();
    int mostradas = 0;
    // Each bool adds 0 or 1, so the sum is the number of pictures on; which one it is does not
    // matter.
    for (QLabel *f : form->Figuras) mostradas += f->isVisibleTo(form.get());
    EXPECT_EQ(mostradas, 1);
    EXPECT_FALSE(form->PnPapiro->isVisibleTo(form.get()));
    SalvarTela(form.get(), "TAutoria.png");
}

TEST_F(Autoria, LayoutIsStoredAndTheTestPrintShowsFourSampleRows) {
    catalogo->CriaTmpEtiqueta(nullptr);
    CriarConfigEtiqueta();
    if (HasFatalFailure()) return;
    auto form = std::make_unique<TAutoria>();
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(form->PrepararEtiqueta());  // what the menu's label configuration runs before showing it
    Mostrar(form.get());
    EXPECT_EQ(form->windowTitle(), "Configuração de Etiqueta");
    EXPECT_EQ(form->Medidas[0]->text(), "3");
    EXPECT_EQ(form->Medidas[6]->text(), "60");
    EXPECT_EQ(form->Medidas[7]->text(), "");
    SalvarTela(form.get(), "TAutoria-Etiqueta.png");

    // Two labels per row; two test prints leave four sample rows, not eight.
    for (const auto &[medida, texto] : {std::pair{0, "2"}, std::pair{8, "101,5"}}) {
        // The click gives the field the focus and Ctrl+A selects its text, so the typing replaces
        // it: "3" becomes "2", not "32".
        Clicar(form->Medidas[medida]);
        Tecla(form.get(), Qt::Key_A, Qt::ControlModifier);
        Digitar(form.get(), texto);
    }
    Clicar(form->ImprimirMalaDireta);
    Clicar(form->ImprimirMalaDireta);
    const QString tabela = BancoDoTipo("tmp") + "." + TabelaTempEtiqueta;
    EXPECT_EQ(Valor("select count(*) from " + tabela), "4");
    EXPECT_EQ(Valor("select etiqueta2 from " + tabela + " limit 1"),
              "2 - Nome Cliente\rRua do Cliente\rBairro do Cliente\rCidade + Estado do Cliente\rCEP do Cliente");
    const LayoutEtiqueta l = LerLayoutEtiqueta();
    EXPECT_EQ(l.colunas, 2);
    // Nobody typed this one: the 60 must survive a save that changed other measures.
    EXPECT_EQ(l.margem, 60);
    EXPECT_DOUBLE_EQ(l.larguraPapel, 101.5);
    ASSERT_TRUE(PreImprime);
    // The preview outlives the click that made it, so it is deleted here and not left to later
    // tests.
    delete PreImprime.data();
}

// The measures as people here type them: stored by their value, or refused in their field with
// nothing stored (a letter never becomes 0, a thousand's point never a decimal one).
TEST_F(Autoria, MeasuresAreStoredAsTypedOrRefusedInTheirField) {
    catalogo->CriaTmpEtiqueta(nullptr);
    RecusasComoMensagens recusas;
    const struct {
        int medida;
        const char *digitado, *mostrado;
        bool recusa;
        int altura;
        double largura;
    } casos[] = {
        {8, "1.234,5", "1.234,5", false, 80, 1234.5},  // the page's width in millimetres
        {8, "210", "210", false, 80, 210},
        {1, "9x0", "90", false, 90, 0},    // the letter is not taken while typed
        {1, "-5", "-5", true, 80, 0},      // no negative height: refused, the stored one kept
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.digitado));
        // The layout is made anew for each case: the third stores a height of 90, and the fourth
        // expects to find 80 again.
        CriarConfigEtiqueta();
        if (HasFatalFailure()) return;
        auto form = std::make_unique<TAutoria>();
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(form->PrepararEtiqueta());
        Mostrar(form.get());
        Clicar(form->Medidas[size_t(c.medida)]);
        Tecla(form.get(), Qt::Key_A, Qt::ControlModifier);
        Digitar(form.get(), c.digitado);
        EXPECT_EQ(form->Medidas[size_t(c.medida)]->text(), c.mostrado);
        // The message list runs on through all the cases, so a refusal shows as growth since this
        // count, not as a list that is not empty.
        const int antes = int(mensagens->mostradas.size());
        Clicar(form->ImprimirMalaDireta);
        EXPECT_EQ(int(mensagens->mostradas.size()) > antes, c.recusa);
        if (c.recusa) EXPECT_TRUE(form->Medidas[size_t(c.medida)]->hasFocus());
        // Read back after a refusal too: "-5" must leave 80 and 0, while "1.234,5" loses its point
        // and comes back as 1234.5.
        const LayoutEtiqueta l = LerLayoutEtiqueta();
        EXPECT_EQ(l.altura, c.altura);
        EXPECT_DOUBLE_EQ(l.larguraPapel, c.largura);
        // A refused case may leave no preview, hence the test before the delete.
        if (PreImprime) delete PreImprime.data();
    }
}

}  // namespace
