// The filter panel: criteria from the filled edits, bound values, the count in the caption,
// and the rules that differ (one criterion only, check boxes, the vaccine doses, whole days).
#include "ambiente_tabelas.h"

#include "platform/sql/gridmodel.h"
#include "support/roteiro.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

// The helpers work the panel through clicks and keys, so the handlers of the edits run as they do
// for a user. A test opens the panel, fills the edits and applies, in that order.
class Filtros : public EditorTabelas {
protected:
    // "Filtro" opens the panel on the table's sheet.
    void AbrirFiltro(TTabelasAdmin *e) {
        ClicarBotao(e, "BtFiltro");
        EXPECT_TRUE(e->PnFiltrar->isVisible());
    }
    // An edit of the panel clicked and typed over (emptied when the text is blank), then left.
    void PreencherFiltro(TTabelasAdmin *e, const char *edicao, const QString &texto) {
        QLineEdit *ed = e->EdicaoFiltro(QString::fromLatin1(edicao));
        // A failed ASSERT leaves this helper but not the calling test, which goes on with the edit
        // unfilled.
        ASSERT_NE(ed, nullptr) << edicao;
        ASSERT_TRUE(ed->isVisible()) << edicao;
        Clicar(ed);
        // Select all first, so the new text replaces what an earlier filter left in the edit.
        Tecla(e, Qt::Key_A, Qt::ControlModifier);
        // Typing an empty text would send no key and leave the selected value in place, so blank
        // needs its own Delete.
        if (texto.isEmpty()) Tecla(e, Qt::Key_Delete);
        else Digitar(e, texto);
        // Leaving the edit triggers its exit handling, such as the customer lookup that fills the
        // list of animals.
        Tecla(e, Qt::Key_Tab);
        // An edit with a mask keeps the separators in text(), so an emptied date would not equal
        // an empty string. The comparison is made for plain edits alone.
        if (ed->inputMask().isEmpty()) {
            EXPECT_EQ(ed->text(), texto) << edicao;
        }
    }
    void Filtrar(TTabelasAdmin *e) { ClicarBotao(e, "SigaFiltrar"); }
    // A check box clicked until it shows the state wanted.
    static void Marcar(QCheckBox *caixa, bool marcada) {
        // A click toggles the box, so it is made only when the state differs; clicking regardless
        // would undo a box that is already right.
        if (caixa->isChecked() != marcada) ClicarCaixa(caixa);
        EXPECT_EQ(caixa->isChecked(), marcada) << caixa->objectName().toStdString();
    }
};

TEST_F(Filtros, CidadesComValoresLigadosEAContagemNaLegenda) {
    catalogo->CriaCidade();
    // Four codes begin with 35 and three names contain Paulo. Those three names also have such a
    // code, which gives the three rows expected from both criteria together.
    Preparar("insert into cidade (cidadecodigo,cidade) values ('3550308','São Paulo'),('3548500','Santa Bárbara D''Oeste'),"
             "('3304557','Rio de Janeiro'),('3500001','Paulo 50%'),('3500002','Paulo 500')");
    TTabelasAdmin *e = NaTela("select * from cidade order by cidade", "cidade", "F");
    sql::Dataset *ds = e->Dados->TabGen;
    // Shared state giving the order column. It is set to match the "order by cidade" that the
    // filtered statement must still end with.
    CampoOrdem = QStringLiteral("cidade");
    AbrirFiltro(e);

    PreencherFiltro(e, "FtCidadeCodigo", "35");
    PreencherFiltro(e, "FtCidadeDescricao", "Paulo");
    Filtrar(e);
    // The two spaces before "where" belong to the expected text: FiltroAtual brings its own
    // leading space. The values stay out of the statement, which carries the names :f1 and :f2.
    EXPECT_EQ(ds->Sql(), "select * from cidade  where cidadecodigo like :f1 and cidade like :f2 order by cidade");
    EXPECT_EQ(FiltroAtual, " where cidadecodigo like :f1 and cidade like :f2");
    // The size is asserted before indexing, since a missing value would make the next lines read
    // past the list. The code is matched by its beginning ("35%"), the description anywhere in the
    // text ("%Paulo%").
    ASSERT_EQ(e->ValoresFiltro.size(), 2);
    EXPECT_EQ(e->ValoresFiltro[0].second.toString(), "35%");
    EXPECT_EQ(e->ValoresFiltro[1].second.toString(), "%Paulo%");
    EXPECT_EQ(e->Grid1->model()->rowCount(), 3);
    EXPECT_EQ(e->windowTitle(), "Cidades - 3 Registro(s)");
    // isVisibleTo asks about the panel relative to the window, so the answer does not depend on
    // the window itself being on screen.
    EXPECT_FALSE(e->PnFiltrar->isVisibleTo(e));
    EXPECT_EQ(e->BtFiltro->toolTip(), "Filtro ativo");

    // Typed text is text: an apostrophe matches itself, a "%" is no wildcard.
    const struct {
        // As a wildcard, "50%" would match both Paulo 50% and Paulo 500; one row shows it is taken
        // literally. The pair of blanks has to stay last, because the checks after the loop look
        // at the statement it leaves.
        const char *codigo, *descricao;
        int linhas;
    } casos[] = {{"", "D'Oeste", 1}, {"", "50%", 1}, {"3'", "", 0}, {"", "", 5}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + "|" + c.descricao);
        AbrirFiltro(e);
        PreencherFiltro(e, "FtCidadeCodigo", QString::fromUtf8(c.codigo));
        PreencherFiltro(e, "FtCidadeDescricao", QString::fromUtf8(c.descricao));
        Filtrar(e);
        EXPECT_EQ(e->Grid1->model()->rowCount(), c.linhas);
        EXPECT_EQ(e->windowTitle(), "Cidades - " + QString::number(c.linhas) + " Registro(s)");
    }
    // Empty edits: no where, every row.
    EXPECT_EQ(ds->Sql(), "select * from cidade  order by cidade");
    EXPECT_TRUE(FiltroAtual.isEmpty());

    // A title click after a filter keeps it.
    AbrirFiltro(e);
    PreencherFiltro(e, "FtCidadeDescricao", "Paulo");
    Filtrar(e);
    const int codigo = ColunaDe(e->Grid1, "cidadecodigo");
    // A negative index would mean the column is not in the grid, and the click would have no
    // target.
    ASSERT_GE(codigo, 0);
    ClicarTitulo(e->Grid1, codigo);
    EXPECT_TRUE(ds->Sql().endsWith(" order by cidadecodigo")) << ds->Sql().toStdString();
    EXPECT_EQ(e->Grid1->model()->rowCount(), 3);
    // The filter leaves 3550308, 3500001 and 3500002. Ordered by code, 3500001 comes first, so
    // both the filter and the new order are proved.
    EXPECT_EQ(TextoCelula(e->Grid1, 0, "cidadecodigo"), "3500001");
}

TEST_F(Filtros, UmCriterioSoECaixasDeConfirmacao) {
    catalogo->CriaCodOrigFornec();
    Preparar("insert into codorigfornec (empresa,codigo,descricaofornec) values ('Loja','A1','Cola'),('Loja','B2','Prego')");
    TTabelasAdmin *e = NaTela("select * from codorigfornec order by codigo", QString(), "F");
    CampoOrdem = QStringLiteral("codigo");
    AbrirFiltro(e);
    // The two edits point at different rows: A at A1 and Prego at B2. Joined by "and" they would
    // give no row, by "or" two; one row, A1, shows that the description was ignored.
    PreencherFiltro(e, "FtCodigoXml", "A");
    PreencherFiltro(e, "FtDescricaoXml", "Prego");
    Filtrar(e);
    // Both filled: the code alone decides.
    ASSERT_EQ(e->Grid1->model()->rowCount(), 1);
    EXPECT_EQ(TextoCelula(e->Grid1, 0, "codigo"), "A1");

    catalogo->CriaCorreio();
    // Only Bia has a name in quemconfirmou, so she is the confirmed row while Ana and Cida are
    // pending.
    Preparar("insert into correio (fantasia,usuario,quemconfirmou) values ('Ana','x',''),('Bia','x','Eva'),('Cida','y','')");
    TTabelasAdmin *c = NaTela("select * from correio order by fantasia", QString(), "F");
    CampoOrdem = QStringLiteral("fantasia");
    // Neither box and both boxes mean the same thing, no restriction, hence three rows twice.
    // Pending alone gives two and confirmed alone gives one.
    const struct {
        bool confirmado, pendente;
        int linhas;
    } casos[] = {{false, false, 3}, {true, true, 3}, {false, true, 2}, {true, false, 1}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.linhas);
        AbrirFiltro(c);
        Marcar(c->CkConfirmado, k.confirmado);
        Marcar(c->CkPendenteConfirmacao, k.pendente);
        Filtrar(c);
        EXPECT_EQ(c->Grid1->model()->rowCount(), k.linhas);
    }
    AbrirFiltro(c);
    // The last case of the loop left this box ticked. It is cleared so that the user alone
    // decides, and Cida is the one row with user y.
    Marcar(c->CkConfirmado, false);
    PreencherFiltro(c, "CorreioUsuario", "y");
    Filtrar(c);
    EXPECT_EQ(c->Grid1->model()->rowCount(), 1);
    // Cancelling brings every row back.
    AbrirFiltro(c);
    ClicarBotao(c, "FtCancelar");
    EXPECT_EQ(c->Grid1->model()->rowCount(), 3);
    EXPECT_TRUE(FiltroAtual.isEmpty());
    // The hint returns from "Filtro ativo" to its resting text, so the button no longer announces
    // a filter.
    EXPECT_EQ(c->BtFiltro->toolTip(), "Filtrar");
}

TEST_F(Filtros, KitsPorUmCriterioEModulosPorTecnologia) {
    catalogo->CriaKitPrima();
    catalogo->CriaEstoque();
    // Both tables are emptied so that the counts below depend on the rows inserted here and
    // nothing else.
    Preparar("delete from kitprima");
    Preparar("delete from estoque");
    // Description and group live in the stock table, so three of the four edits can filter kits
    // only by way of the product's stock row: SALGADOS leads to P2, Bolo to P1.
    Preparar("insert into estoque (codigo,empresa,descricao,grupo) values ('P1','Loja','Bolo','DOCES'),"
             "('P2','Loja','Pão','SALGADOS')");
    // Three material rows make two kits, since the statement groups by company and product. P1
    // counts once although it has two materials.
    Preparar("insert into kitprima (empresa,codigoproduto,codigo) values ('Loja','P1','M1'),('Loja','P1','M2'),"
             "('Loja','P2','M1')");
    TTabelasAdmin *e = NaTela("select * from kitprima group by empresa,codigoproduto order by codigoproduto", QString(), "F");
    CampoOrdem = QStringLiteral("codigoproduto");
    const char *edicoes[] = {"FtKitPrimaCodigo", "FtKitPrimaDescricao", "FtKitPrimaGrupo", "FtKitPrimaSubGrupo"};
    const struct {
        const char *edicao, *texto;
        int kits;
    } casos[] = {{"FtKitPrimaCodigo", "P1", 1}, {"FtKitPrimaGrupo", "SALGADOS", 1}, {"FtKitPrimaDescricao", "Bolo", 1},
                 {"FtKitPrimaDescricao", "Nada", 0}, {"FtKitPrimaCodigo", "", 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.edicao) + " " + c.texto);
        AbrirFiltro(e);
        // The panel keeps its texts between filters. Without emptying the four edits, the P1 of
        // the first case would still be there when SALGADOS is tried.
        for (const char *n : edicoes) PreencherFiltro(e, n, QString());
        PreencherFiltro(e, c.edicao, QString::fromUtf8(c.texto));
        Filtrar(e);
        EXPECT_EQ(e->Grid1->model()->rowCount(), c.kits);
        EXPECT_EQ(e->windowTitle(), QString::fromUtf8(" Kit de Matéria Prima - ") + QString::number(c.kits) + " Registro(s)");
    }

    catalogo->CriaModulos();
    Preparar("delete from modulos");
    // Each module differs in one respect: A is an active desktop one, B is of another technology,
    // C is inactive and D is not visible.
    Preparar("insert into modulos (modulo,tech,ativo,visivel) values ('A','Desktop','S','S'),('B','Viravo','S','S'),"
             "('C','Desktop','N','S'),('D','App','S','N')");
    TTabelasAdmin *m = NaTela("select * from modulos order by modulo", QString(), "F");
    // Pointers to members let one loop pick the radio button. Desktop gives A alone because C is
    // inactive; the wider choice adds B; Inativo gives C. App finds D with visibility blank, and
    // nothing once "S" is asked for, because D has 'N'.
    const struct {
        QRadioButton *TTabelasAdmin::*radio;
        const char *visivel;
        int linhas;
    } modulos[] = {{&TTabelasAdmin::RbDesktop, "S", 1}, {&TTabelasAdmin::RbNuvensDesktop, "S", 2},
                   {&TTabelasAdmin::RbInativo, "S", 1},  {&TTabelasAdmin::RbApp, "", 1},
                   {&TTabelasAdmin::RbApp, "S", 0}};
    for (const auto &c : modulos) {
        SCOPED_TRACE(testing::Message() << (m->*c.radio)->objectName().toStdString() << c.visivel);
        AbrirFiltro(m);
        ClicarCaixa(m->*c.radio);
        EXPECT_TRUE((m->*c.radio)->isChecked());
        PreencherFiltro(m, "FtModuloVisivel", QString::fromLatin1(c.visivel));
        Filtrar(m);
        EXPECT_EQ(m->Grid1->model()->rowCount(), c.linhas);
    }
}

TEST_F(Filtros, VacinasNaoVacinadasEDiasInteirosDaSecretaria) {
    catalogo->CriaPetDoseVacina();
    // Of the three doses, the one with dataefetivada filled counts as given. Two remain as not
    // vaccinated, one for each animal.
    Preparar("insert into petdosevacina (id_animal,id_cliente,dataprevista,dataefetivada) values "
             "(1,1,'2024-05-01',NULL),(1,1,'2024-05-02','2024-05-02'),(2,1,'2024-06-01',NULL)");
    TTabelasAdmin *e = NomeadoNaTela(&TTabela::PetDoseVacina, "F");
    CampoOrdem = QStringLiteral("dataprevista");
    // Counts afresh at each call, since every filter changes the rows of the grid.
    const auto linhas = [e] { return e->Grid1->model()->rowCount(); };
    AbrirFiltro(e);
    // Applied with nothing filled in, the panel still restricts the doses to those not given, and
    // the description says so.
    Filtrar(e);
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(DescricaoFiltro, "(nao vacinados) ");
    EXPECT_EQ(e->windowTitle(), " Dose de vacina por animal - 2 Registro(s)");
    AbrirFiltro(e);
    // Counts from 15 May, so of the two pending doses only the one of 1 June remains.
    PreencherFiltro(e, "FtDataInicioVacina", "15/05/2024");
    Filtrar(e);
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(DescricaoFiltro, "(data prevista >= 15/05/2024) (nao vacinados) ");
    // A customer with animals: the animal picked and the customer; clicking "Animal" drops
    // the animal; an unknown customer is refused.
    catalogo->CriaCliente();
    catalogo->CriaPetAnimal();
    Preparar("insert into cliente (id_cliente,fantasia) values (1,'D''Ávila')");
    Preparar("insert into petanimal (id_animal,id_cliente,nome) values (1,1,'Rex'),(2,1,'Bidu')");
    AbrirFiltro(e);
    // The date has to go first: kept, it would leave just the June dose of animal 2, and choosing
    // Rex would find nothing.
    PreencherFiltro(e, "FtDataInicioVacina", "");
    PreencherFiltro(e, "FtClienteVacina", QString::fromUtf8("D'Ávila"));
    // Leaving the customer edit fills the list with that customer's two animals. It is asserted
    // because the next step picks from the list.
    ASSERT_EQ(e->FtAnimalVacina->count(), 2);
    Escolher(e->FtAnimalVacina, "Rex");
    EXPECT_EQ(e->FtAnimalVacina->currentText(), "Rex");
    Filtrar(e);
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(DescricaoFiltro, QString::fromUtf8("(Animal=Rex) (Cliente=D'Ávila) (nao vacinados) "));
    AbrirFiltro(e);
    Clicar(e->LbAnimal);
    EXPECT_EQ(e->FtAnimalVacina->count(), 0);
    // A date label opens the calendar.
    const int antes = modais;
    QLabel *rotulo = e->findChild<QLabel *>("LbFtDataInicioVacina");
    ASSERT_NE(rotulo, nullptr);
    Clicar(rotulo);
    // Compared with the count taken before the click, as other modal windows may already have been
    // counted. The description checked afterwards has no date, so opening the calendar left the
    // edit blank.
    EXPECT_EQ(modais, antes + 1);
    Filtrar(e);
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(DescricaoFiltro, QString::fromUtf8("(Cliente=D'Ávila) (nao vacinados) "));
    RoteiroMensagens roteiro;
    AbrirFiltro(e);
    // Typed by hand instead of with PreencherFiltro, which expects the text to remain, whereas an
    // unknown customer is erased on leaving the edit.
    QLineEdit *cliente = e->FtClienteVacina;
    Clicar(cliente);
    Tecla(e, Qt::Key_A, Qt::ControlModifier);
    Digitar(e, QString::fromUtf8("Ninguém"));
    Tecla(e, Qt::Key_Tab);
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, cliente não encontrado !!!");
    EXPECT_TRUE(cliente->text().isEmpty());
    // Leaves a known state of one row. Without a date the filter would give two, so the later
    // check can tell untouched rows from a filter that ran anyway.
    PreencherFiltro(e, "FtDataInicioVacina", "15/05/2024");
    Filtrar(e);
    ASSERT_EQ(linhas(), 1);

    // An impossible date stops the filter with its message: the panel stays, the rows too.
    AbrirFiltro(e);
    PreencherFiltro(e, "FtDataInicioVacina", "31/02/2024");
    Filtrar(e);
    EXPECT_EQ(roteiro.ultimoTexto(), QString::fromUtf8("Ana a data Inicial está Incorreta, por favor Verifique."));
    EXPECT_TRUE(e->PnFiltrar->isVisible());
    EXPECT_EQ(linhas(), 1);

    catalogo->CriaSindicatoDocumento();
    // The times sit around the edges of 10 May. The day typed must return numbers 2, 3 and 4, from
    // 00:01 to 23:59; the row at exactly 00:00:00 and the one of 11 May stay out.
    Preparar("insert into sindicatodocumento (numero,conclusao) values ('1','2024-05-10 00:00:00'),"
             "('2','2024-05-10 00:01:00'),('3','2024-05-10 12:00:00'),('4','2024-05-10 23:59:00'),('5','2024-05-11 00:01:00')");
    TTabelasAdmin *s = NomeadoNaTela(&TTabela::SindicatoDocumento, "F");
    CampoOrdem = QStringLiteral("numero");
    AbrirFiltro(s);
    PreencherFiltro(s, "FtSecretariaConclusao", "10/05/2024");
    Filtrar(s);
    ASSERT_EQ(s->Grid1->model()->rowCount(), 3);
    EXPECT_EQ(TextoCelula(s->Grid1, 0, "numero"), "2");
    // Cancel: every row, and the dataset's name in the caption.
    AbrirFiltro(s);
    ClicarBotao(s, "FtCancelar");
    EXPECT_EQ(s->Grid1->model()->rowCount(), 5);
    EXPECT_EQ(s->windowTitle(), "Tabela de Sindicatodocumento - 5 Registro(s)");
}

}  // namespace
