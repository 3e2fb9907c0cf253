// The K280 correction editor opened on fixture rows: corrections dated at the end of the
// previous month, items added, saved and deleted with their messages, and the report.
#include "ambiente_sped.h"

#include "output/preimprime.h"
#include "platform/report/documento.h"
#include "platform/sql/dataset.h"
#include "platform/ui/controles.h"
#include "sped/SpedFiscalRegK280.h"
#include "support/telas.h"
#include "support/usuario.h"
#include "core/funcoesform.h"

#include <QtCore/QPointer>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace zv;
using namespace zv::teste;

namespace {

// Fixture that opens the editor over one company and three products. The two choosers are replaced
// by lambdas, so no search window waits for a user; tests click and type as the user would, then
// read the tables back with queries, so that what is stored is checked apart from what the grids
// show.
class EditorK280 : public BancoSped {
protected:
    void SetUp() override {
        BancoSped::SetUp();
        // A fatal failure or skip in the base set-up only leaves that function; without this line
        // the code below would go on over a database that may not be there.
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->Criak280(nullptr);
        catalogo->Criak280Detalhe(nullptr);
        LeDataServidor(&db->Rede);
        EmpresaAtual = QStringLiteral("LOJA");
        Preparar("insert into estoque (empresa,codigo,descricao,tipoproduto,ativo) values "
                 "('LOJA','P1','Parafuso','produto','S'),('LOJA','P2','Porca','produto','S'),"
                 "('LOJA','P3','Arruela','produto','S')");
        form = new TFormK280;
        form->EscolherEmpresaK280 = [](const QString &) { return QStringLiteral("LOJA"); };
        // Each search takes the next queued code and keeps the condition it was given, so a test
        // can check the filter too. With the queue empty it answers a null string, like a search
        // closed without a choice.
        form->EscolherProduto = [this](const QString &, const QString &condicao) {
            condicoes << condicao;
            return produtos.isEmpty() ? QString() : produtos.takeFirst();
        };
        // Shown as the SPED screen opens it: its panel in front, the list focused.
        MostrarPainel(form->PnGeral, form->DbgK280, form->width(), form->height(), true, QStringLiteral("N"));
        form->resize(form->PnGeral->width() + 10, form->PnGeral->height() + 20);
        Mostrar(form);
    }
    // The user enters the grid, on its highlighted row (anywhere in it when it has none): the
    // commands then act on its list.
    void Entrar(QTableView *grade) {
        // qMax turns a negative row, meaning none is highlighted, into row 0. An empty grid has no
        // cell to click, so the click goes to the grid itself.
        if (grade->model()->rowCount() > 0) ClicarCelula(grade, qMax(0, LinhaDestacada(grade)));
        else Clicar(grade);
    }
    // The form and the preview are destroyed while the base fixture still stands, and only then is
    // the base torn down. If the form closed itself during the test, or was never created, its
    // pointer is null and the delete does nothing.
    void TearDown() override {
        delete form.data();
        if (PreImprime) delete PreImprime.data();
        BancoSped::TearDown();
    }

    // Incluir serves both grids: entering the corrections list first makes it add a correction,
    // while NovoItem enters the items grid to make it add an item.
    void NovaCorrecao() {
        Entrar(form->DbgK280);
        Clicar(form->Incluir);
    }
    // The queue is replaced, not extended, so a code left over from an earlier call can't answer
    // this search. An empty code stands for a search that ends without a product.
    void NovoItem(const QString &codigo) {
        produtos = {codigo};
        Entrar(form->DbgK280Detalhe);
        Clicar(form->Incluir);
    }
    // The row of the grid whose column shows that text (-1: none).
    static int LinhaCom(QTableView *grade, const QString &coluna, const QString &texto) {
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            if (TextoCelula(grade, i, coluna) == texto) return i;
        return -1;
    }
    // Reads the items of every correction, not just the one on screen, in order of recno. Fields
    // end in a bar and rows in a line break: P1 with a positive correction of 1 reads "P1|1|0|\n".
    QString Itens() {
        return Todas("select estoque.codigo,qtde_cor_pos,qtde_cor_neg from k280detalhe inner join estoque on "
                     "estoque.recno=id_estoque order by k280detalhe.recno");
    }

    QPointer<TFormK280> form;  // frees itself when closed
    QStringList produtos, condicoes;
};

TEST_F(EditorK280, CorrecaoNoFimDoMesAnterior) {
    // A plain month, a January that must step back into the previous year, and the first of March
    // in a leap year, which must give the 29th.
    const struct {
        QDate hoje;
        const char *referencia;
    } casos[] = {{QDate(2025, 3, 15), "2025-02-28"}, {QDate(2025, 1, 10), "2024-12-31"},
                 {QDate(2024, 3, 1), "2024-02-29"}};
    for (const auto &c : casos) {
        // The reference date is worked out from this global, so it has to be set before the
        // correction is inserted.
        DataServidor = c.hoje;
        NovaCorrecao();
        EXPECT_EQ(Valor("select data_ref_est from k280 order by recno desc limit 1"), QLatin1String(c.referencia));
    }
    EXPECT_EQ(Valor("select count(*) from k280 where id_empresa=(select recno from empresa where descricao='LOJA')"),
              QStringLiteral("3"));
    // Newest reference first, the company shown by its name.
    EXPECT_EQ(form->DbgK280->model()->rowCount(), 3);
    // Row 0 is the correction inserted first, since its reference is the latest of the three; the
    // list is not sorted by latest insertion.
    EXPECT_EQ(TextoCelula(form->DbgK280, 0, QStringLiteral("descricao")), QStringLiteral("LOJA"));
    EXPECT_EQ(TextoCelula(form->DbgK280, 0, QStringLiteral("data_ref_est")), QStringLiteral("28/02/2025"));

    // No company chosen: nothing is inserted.
    form->EscolherEmpresaK280 = [](const QString &) { return QString(); };
    NovaCorrecao();
    EXPECT_EQ(Valor("select count(*) from k280"), QStringLiteral("3"));
}

// Follows two corrections through their whole life. The steps build on each other: the rows left
// by one block are the starting point of the next, so moving a step changes the expected texts
// after it.
TEST_F(EditorK280, ItensIncluidosGravadosExcluidos) {
    NovaCorrecao();
    RoteiroMensagens roteiro;
    NovoItem("P1");
    EXPECT_EQ(roteiro.mostradas.size(), 0) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Itens(), QStringLiteral("P1|1|0|\n"));  // starts with a positive correction of 1
    // The product search must leave out services and rentals.
    EXPECT_TRUE(condicoes.last().contains("tipoproduto<>'Serviço' and tipoproduto<>'Locação'"));

    NovoItem("P1");
    EXPECT_EQ(roteiro.ultimoTexto(), QStringLiteral("O código [P1] já foi incluído!"));
    EXPECT_EQ(Valor("select count(*) from k280detalhe"), QStringLiteral("1"));
    // Forgets the duplicate message, so that the count of zero below speaks for the next two
    // attempts alone.
    roteiro.mostradas.clear();
    NovoItem("XX");  // unknown code: nothing changes
    NovoItem("");    // search left without a choice
    EXPECT_EQ(roteiro.mostradas.size(), 0) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Itens(), QStringLiteral("P1|1|0|\n"));
    // Back in Browse, the dataset holds no half-inserted row from the two attempts that found no
    // product.
    EXPECT_EQ(form->K280Detalhe->State(), sql::DatasetState::Browse);
    NovoItem("P2");
    EXPECT_EQ(form->DbgK280Detalhe->model()->rowCount(), 2);

    // Save rules on the item typed into (P2, the highlighted one).
    QTableView *itens = form->DbgK280Detalhe;
    // Types both quantities every time, so no value from the previous attempt takes part in the
    // rule. The row is looked up on each call because the highlight may have moved after a save or
    // cancel.
    auto gravar = [&](const char *positiva, const char *negativa) {
        const int linha = LinhaDestacada(itens);
        DigitarNaCelula(itens, linha, QStringLiteral("qtde_cor_pos"), QLatin1String(positiva));
        DigitarNaCelula(itens, linha, QStringLiteral("qtde_cor_neg"), QLatin1String(negativa));
        Clicar(form->Gravar);
    };
    // Exactly one quantity may differ from zero: 0 and 0 has none, 1 and 2 has both.
    const struct {
        const char *pos, *neg, *mensagem;
    } recusas[] = {{"0", "0", "Preencha um dos campos de saldo!"}, {"1", "2", "Preencha apenas um campo de valor!"}};
    for (const auto &r : recusas) {
        roteiro.mostradas.clear();
        gravar(r.pos, r.neg);
        EXPECT_EQ(roteiro.ultimoTexto(), QLatin1String(r.mensagem));
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        EXPECT_EQ(roteiro.mostradas.last().titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(Itens(), QStringLiteral("P1|1|0|\nP2|1|0|\n")) << r.mensagem;
        // A refused save leaves the typed values pending; cancelling drops them, so the next case
        // starts from the stored row.
        Clicar(form->Cancelar);
    }
    roteiro.mostradas.clear();
    // Typed with a decimal comma and stored as 2.5; with the positive side at 0 just one quantity
    // is filled, so the rule accepts it.
    gravar("0", "2,5");
    EXPECT_EQ(roteiro.mostradas.size(), 0) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Itens(), QStringLiteral("P1|1|0|\nP2|0|2.5|\n"));
    EXPECT_EQ(form->K280Detalhe->State(), sql::DatasetState::Browse);

    // A second correction with its own item, untouched by the deletes below.
    NovaCorrecao();
    NovoItem("P3");
    // Kept now, as the highest recno, to prove at the end that this correction is the one that
    // survives.
    const QString segunda = Valor("select max(recno) from k280");
    // Both corrections were made without changing the server date, so the reference can't tell
    // them apart; the older one is found by its recno. The items grid must then show its two
    // items, without P3.
    ClicarCelula(form->DbgK280, LinhaCom(form->DbgK280, QStringLiteral("recno"), Valor("select min(recno) from k280")));
    EXPECT_EQ(form->DbgK280Detalhe->model()->rowCount(), 2);

    // Delete one item of the first correction: asked, then gone; the rest stays.
    ClicarCelula(form->DbgK280Detalhe, 0);
    // The answers are used in turn: the first click is refused and the three items stay, the
    // second is confirmed and P1 goes.
    roteiro.respostas = {QStringLiteral("NAO"), QStringLiteral("SIM")};
    Clicar(form->Excluir);
    EXPECT_EQ(roteiro.ultimoTexto(), QStringLiteral("ANA, Deseja Excluir este Registro detalhe ?"));
    EXPECT_EQ(Valor("select count(*) from k280detalhe"), QStringLiteral("3"));
    Clicar(form->Excluir);
    EXPECT_EQ(Itens(), QStringLiteral("P2|0|2.5|\nP3|1|0|\n"));

    // Delete the first correction: its items first, the other correction stays whole.
    Entrar(form->DbgK280);
    roteiro.respostas = {QStringLiteral("SIM")};
    Clicar(form->Excluir);
    EXPECT_EQ(roteiro.ultimoTexto(), QStringLiteral("ANA, Deseja Excluir este Registro ?"));
    // One correction is left, the second, and its item P3 with it.
    EXPECT_EQ(Todas("select recno from k280"), segunda + "|\n");
    EXPECT_EQ(Itens(), QStringLiteral("P3|1|0|\n"));
}

// Typing in the items grid and clicking "Gravar" with the cell still open runs the save rule on
// what was typed; the grid then shows what the table holds.
TEST_F(EditorK280, GradeGravaPelaRegra) {
    NovaCorrecao();
    NovoItem("P1");
    ASSERT_EQ(Itens(), QStringLiteral("P1|1|0|\n"));
    QTableView *grade = form->DbgK280Detalhe;
    RoteiroMensagens roteiro;
    // The new item already has 1 on the positive side, so typing 3 on the negative side fills both
    // and the save must be refused.
    DigitarNaCelula(grade, 0, QStringLiteral("qtde_cor_neg"), QStringLiteral("3"));
    ClicarBotao(form, QStringLiteral("Gravar"));  // both quantities: refused, the edit stays
    EXPECT_EQ(roteiro.ultimoTexto(), QStringLiteral("Preencha apenas um campo de valor!"));
    EXPECT_EQ(form->K280Detalhe->State(), sql::DatasetState::Edit);
    // Only the positive side is retyped: the 3 from the refused attempt is still in the open edit,
    // which gives 0 and 3.
    DigitarNaCelula(grade, 0, QStringLiteral("qtde_cor_pos"), QStringLiteral("0"));
    ClicarBotao(form, QStringLiteral("Gravar"));
    Processar();
    EXPECT_EQ(Itens(), QStringLiteral("P1|0|3|\n"));
    EXPECT_EQ(form->K280Detalhe->State(), sql::DatasetState::Browse);
    EXPECT_EQ(TextoCelula(grade, 0, QStringLiteral("qtde_cor_neg")), QStringLiteral("3"));
}

// A save the server refuses is told as an error and leaves the row as typed, to be saved again.
TEST_F(EditorK280, GravacaoRecusadaFicaComOQueFoiDigitado) {
    NovaCorrecao();
    NovoItem("P1");
    ASSERT_EQ(Itens(), QStringLiteral("P1|1|0|\n"));
    // The trigger stops updates, not inserts, so it is created once P1 is in the table with 1 and
    // 0. Its text must reach the user inside the error message.
    Preparar("create trigger k280_recusa before update on k280detalhe for each row "
             "signal sqlstate '45000' set message_text='correcao recusada'");
    QTableView *grade = form->DbgK280Detalhe;
    RoteiroMensagens roteiro;
    DigitarNaCelula(grade, 0, QStringLiteral("qtde_cor_pos"), QStringLiteral("0"));
    DigitarNaCelula(grade, 0, QStringLiteral("qtde_cor_neg"), QStringLiteral("3"));
    ClicarBotao(form, QStringLiteral("Gravar"));
    Processar();
    ASSERT_FALSE(roteiro.mostradas.isEmpty());
    // A server error is titled "ERRO", unlike the save rules, whose messages are titled "Atenção".
    EXPECT_EQ(roteiro.mostradas.constLast().titulo, QStringLiteral("ERRO"));
    EXPECT_TRUE(roteiro.ultimoTexto().contains(QStringLiteral("correcao recusada"))) << roteiro.ultimoTexto().toStdString();
    // The table keeps the old quantities while the dataset stays in Edit and the grid still shows
    // the typed 3.
    EXPECT_EQ(Itens(), QStringLiteral("P1|1|0|\n"));
    EXPECT_EQ(form->K280Detalhe->State(), sql::DatasetState::Edit);
    EXPECT_EQ(TextoCelula(grade, 0, QStringLiteral("qtde_cor_neg")), QStringLiteral("3"));

    // With the trigger gone, the same click saves the pending edit; nothing is typed again.
    Preparar("drop trigger k280_recusa");
    ClicarBotao(form, QStringLiteral("Gravar"));
    Processar();
    EXPECT_EQ(Itens(), QStringLiteral("P1|0|3|\n"));
}

// The message depends on the grid entered: first the empty corrections list, then the empty items
// grid of a new correction. Deleting in the latter must not take the correction itself.
TEST_F(EditorK280, NadaAExcluir) {
    RoteiroMensagens roteiro;
    Entrar(form->DbgK280);
    Clicar(form->Excluir);
    EXPECT_EQ(roteiro.ultimoTexto(), QStringLiteral("Não existe registro a ser exluído!"));
    NovaCorrecao();
    Entrar(form->DbgK280Detalhe);
    Clicar(form->Excluir);
    EXPECT_EQ(roteiro.ultimoTexto(), QStringLiteral("Não existe registro no detalhe a ser exluído!"));
    EXPECT_EQ(Valor("select count(*) from k280"), QStringLiteral("1"));
}

TEST_F(EditorK280, TeclasDaLista) {
    NovaCorrecao();
    Entrar(form->DbgK280);
    Esc(form);
    // Checked before the form is used: had Esc closed it, the pointer would be null and the next
    // line would crash.
    ASSERT_TRUE(form);  // it frees itself when closed
    EXPECT_TRUE(form->isVisible());
    // Ctrl+Delete, a usual grid shortcut for deleting a row, must leave the correction in place.
    Tecla(form, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Valor("select count(*) from k280"), QStringLiteral("1"));
}

TEST_F(EditorK280, EmpresaSoMudaSemItens) {
    Preparar("insert into empresa (descricao,SiglaEstado) values ('FILIAL','SC')");
    NovaCorrecao();
    // Swapped after the insert, so the correction starts under LOJA and the F3 below has something
    // to change.
    form->EscolherEmpresaK280 = [](const QString &) { return QStringLiteral("FILIAL"); };
    // F3 on the company column of the correction.
    auto f3NaEmpresa = [this] {
        ClicarCelula(form->DbgK280, 0, QStringLiteral("descricao"));
        Tecla(form, Qt::Key_F3);
    };
    f3NaEmpresa();
    EXPECT_EQ(Valor("select empresa.descricao from k280 inner join empresa on empresa.recno=k280.id_empresa"),
              QStringLiteral("FILIAL"));
    // Changing the company leaves the reference date alone. The test sets no date of its own, so
    // it relies on the set-up leaving one in March 2025.
    EXPECT_EQ(form->K280->FieldByName("data_ref_est")->AsString(), QStringLiteral("28/02/2025"));

    // The item is registered under FILIAL, which is the correction's company by now.
    Preparar("insert into estoque (empresa,codigo,descricao,tipoproduto,ativo) values ('FILIAL','F1','X','produto','S')");
    NovoItem("F1");
    ASSERT_EQ(Itens(), QStringLiteral("F1|1|0|\n"));
    RoteiroMensagens roteiro;
    // The chooser would answer LOJA, so it is the item already entered that keeps the company at
    // FILIAL.
    form->EscolherEmpresaK280 = [](const QString &) { return QStringLiteral("LOJA"); };
    f3NaEmpresa();
    EXPECT_EQ(roteiro.ultimoTexto(), QStringLiteral("Não pode alterar a empresa, já existem itens lançados!"));
    EXPECT_EQ(Valor("select empresa.descricao from k280 inner join empresa on empresa.recno=k280.id_empresa"),
              QStringLiteral("FILIAL"));
}

TEST_F(EditorK280, RelatorioVisualizado) {
    RoteiroMensagens roteiro;
    // With no corrections the report gives a message and creates no document.
    Clicar(form->Preview);
    EXPECT_EQ(roteiro.ultimoTexto(), QStringLiteral("ANA não existem dados para serem impressos !!!"));
    EXPECT_FALSE(form->DocumentoImpresso);

    NovaCorrecao();
    NovoItem("P1");
    NovoItem("P2");
    Clicar(form->Preview);
    ASSERT_TRUE(form->DocumentoImpresso);
    EXPECT_EQ(form->DocumentoImpresso->TotalPaginas(), 1);
    EXPECT_EQ(form->DocumentoImpresso->titulo, QStringLiteral("Correção de apontamento - Estoque Escriturado"));
    // Gathers the text of each item on the single page. The search below matches whole texts, so
    // "1,0000" must be an item by itself: the starting quantity of 1 with four decimals and a
    // comma.
    QStringList textos;
    for (const auto &item : form->DocumentoImpresso->paginas.at(0).itens)
        textos << form->DocumentoImpresso->TextoItem(item, 0);
    for (const char *t : {"Parafuso", "Porca", "28/02/2025", "LOJA", "1,0000"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << " / " << textos.join('|').toStdString();
    ASSERT_TRUE(PreImprime);
    EXPECT_TRUE(PreImprime->isVisible());
}

TEST_F(EditorK280, AbertoNaPagina) {
    NovaCorrecao();
    QWidget pagina;
    new QVBoxLayout(&pagina);
    // A widget counts as visible only when its parents are too, so the page has to be shown for
    // the panel check below to hold.
    pagina.show();
    // A second form, docked in the page. It is the page's child and is destroyed with it at the
    // end of the test, before the fixture's own form.
    TFormK280 *docado = AbrirFormK280(&pagina);
    ASSERT_TRUE(docado);
    EXPECT_EQ(docado->parentWidget(), &pagina);
    EXPECT_TRUE(docado->btnSaida->isHidden());
    EXPECT_TRUE(docado->PnGeral->isVisible());
    // The correction was inserted through the other form; this one finds it by reading the table
    // on opening.
    EXPECT_EQ(docado->K280->RecordCount(), 1);
}

TEST_F(EditorK280, Tela) {
    NovaCorrecao();
    NovoItem("P1");
    form->PnGeral->setEnabled(true);
    form->PnGeral->show();
    // A fixed size keeps the saved picture from depending on the size the set-up gave the form.
    form->resize(880, 480);
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral(" Correção de apontamento - Estoque Escriturado"));
    const auto *lista = form->DbgK280->model();
    QStringList titulos;
    for (int c = 0; c < lista->columnCount(); ++c) titulos << lista->headerData(c, Qt::Horizontal).toString();
    // The titles also fix the column order, which the check of column 2 as the reference date
    // relies on.
    EXPECT_EQ(titulos, QStringList({"recno", "Empresa[F3]", "Data Ref."}));
    EXPECT_EQ(lista->index(0, 2).data().toString(), QStringLiteral("28/02/2025"));
    EXPECT_EQ(form->DbgK280Detalhe->model()->index(0, 0).data().toString(), QStringLiteral("P1"));
    SalvarTela(form, QStringLiteral("TFormK280"));
}

}  // namespace
