// The editor window: binding, modes, sizes, closing, and opening tables by name.
#include "ambiente_tabelas.h"

#include "core/editartabela.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/controles.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "support/usuario.h"
#include "tables/InstalarTables.h"
#include "tables/montatabela.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

// Every test starts from 12 rows in setor: the three that CriaSetor leaves plus 'Setor 1' to
// 'Setor 9' inserted here. The titles and row counts expected below rest on that total, so
// changing the seed means changing them too.
class Editor : public EditorTabelas {
protected:
    void SetUp() override {
        EditorTabelas::SetUp();
        // A fatal assertion or a skip inside the base SetUp only returns from that function, so
        // control still comes back here. Without this check the seeding would run on an
        // environment that was not fully built.
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->CriaSetor();
        // arg(i) fills both %1 markers, so i = 3 gives 'Setor 3' with '(11) 4000-0003'. Stopping
        // at 9 keeps the last group of the telephone at four digits.
        for (int i = 1; i <= 9; ++i)
            Preparar(QStringLiteral("insert into setor (descricao,telefones) values ('Setor %1','(11) 4000-000%1')").arg(i));
    }
};

// The checks on the open window run inside aoMostrarModal, while EditarSetor is still showing it.
// What follows the call sees the editor after it has closed.
TEST_F(Editor, SetorModalMostraSuasLinhasComTituloEColunas) {
    holder->ListaDireitos = {"parlivoorganizersetorincluir", "parlivoorganizersetorexcluir",
                             "parlivoorganizersetorimprimir"};
    QStringList visto;
    aoMostrarModal = [&](TTabelasAdmin *e) {
        visto << e->windowTitle();
        auto *m = qobject_cast<sql::DatasetModel *>(e->Grid1->model());
        // A failed ASSERT in a lambda leaves only the lambda. The test goes on after EditarSetor,
        // so its later checks still run.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->rowCount(), 12);
        EXPECT_EQ(m->columnCount(), 5);
        QStringList titulos;
        for (int c = 0; c < m->columnCount(); ++c) titulos << m->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titulos.join('|'), "Descrição|Telefone|Departamento [F3]|Responsável [F3]|Substituto [F3]");
        EXPECT_EQ(m->data(m->index(0, 0)).toString(), "Administração");
        // A column is never narrower than its title.
        const QFontMetrics fm(e->Grid1->horizontalHeader()->font());
        for (int c = 0; c < m->columnCount(); ++c)
            EXPECT_GE(e->Grid1->columnWidth(c), fm.horizontalAdvance(titulos[c])) << c;
        // Buttons by the user's rights; Alterar off without its right.
        EXPECT_TRUE(e->BtIncluir->isEnabled());
        EXPECT_TRUE(e->BtExcluir->isEnabled());
        EXPECT_TRUE(e->BtImprimir->isEnabled());
        EXPECT_FALSE(e->BtEditar->isEnabled());
        EXPECT_FALSE(e->BtFiltro->isEnabled());
        EXPECT_TRUE(e->BtGravar->isEnabled());
        // Sizes: 60 % of the screen high; the grid panel as wide as its columns plus 80.
        EXPECT_EQ(e->height(), 768 * 60 / 100);
        // The 80 is added once for the whole grid, not per column: five columns of 100 would give
        // 580.
        int soma = 80;
        for (int c = 0; c < m->columnCount(); ++c) soma += e->Grid1->columnWidth(c);
        EXPECT_EQ(e->LarguraGradeCalculada, soma);
        EXPECT_EQ(CampoOrdem.toLower(), "descricao");
        // The mission on its memo page at the right.
        EXPECT_FALSE(e->Pg->isHidden());
        EXPECT_EQ(e->PaginaAtiva(), "PgMemo1");
        EXPECT_EQ(e->Pg->tabText(e->Pg->indexOf(e->PgMemo1)), "Descrição das funções");
        EXPECT_EQ(e->Pg->width(), 40 * e->width() / 100);
        SalvarTela(e, "TTabelasAdmin");
    };
    TTabelasAdmin *e = Novo();
    e->EditarSetor("M");
    EXPECT_EQ(modais, 1);
    EXPECT_EQ(visto, QStringList{" Tabela de Setor - 12 Registro(s)"});
    EXPECT_EQ(TituloListagem, "Tabela de Setor");
    // Closing puts the whole table back into the statement and closes the dataset.
    ASSERT_FALSE(editores.last().isNull());
    // Reading e after the close is valid only because the assertion above showed that closing did
    // not delete the editor.
    EXPECT_EQ(e->Dados->TabGen->Sql(), "select * from setor");
    EXPECT_FALSE(e->Dados->TabGen->Active());
}

// The mode text settles two separate things, whether the dataset is opened and whether the window
// is modal. "M" gives both, "25" and the empty text open it without a modal loop, and "0" and
// "abc" show a modal window over a closed dataset.
TEST_F(Editor, ModoDecideAberturaEJanelaModal) {
    const struct {
        const char *modo;
        bool aberta, modal;
    } casos[] = {{"M", true, true}, {"25", true, false}, {"0", false, true}, {"abc", false, true}, {"", true, false}};
    for (const auto &c : casos) {
        TTabelasAdmin *e = Novo();
        bool abertaAoMostrar = false;
        QString titulo;
        // The callback captures this round's locals by reference, so it has to be set again in
        // every round; one kept from the round before would write to variables that no longer
        // exist.
        aoMostrarModal = [&](TTabelasAdmin *f) {
            abertaAoMostrar = f->Dados->TabGen->Active();
            titulo = f->windowTitle();
        };
        // The counter adds up over the whole test, so it restarts here to count this case alone.
        modais = 0;
        e->EditarSetor(c.modo);
        EXPECT_EQ(modais, c.modal ? 1 : 0) << c.modo;
        EXPECT_EQ(e->ModalMostrada, c.modal) << c.modo;
        // A modal case has to be read in the callback, because closing has already shut the
        // dataset when EditarSetor returns. A non-modal case never reaches the callback, so its
        // state is read here, before close().
        if (!c.modal) {
            abertaAoMostrar = e->Dados->TabGen->Active();
            titulo = e->windowTitle();
            EXPECT_TRUE(e->isVisible()) << c.modo;
            e->close();
        }
        EXPECT_EQ(abertaAoMostrar, c.aberta) << c.modo;
        EXPECT_EQ(titulo, c.aberta ? " Tabela de Setor - 12 Registro(s)" : " Tabela de Setor") << c.modo;
    }
}

// The two cases are the ends of the width rule. Three varchar(250) columns would pass the screen,
// so the width stops at 1366 - 30 = 1336; with every column hidden nothing is summed and only the
// fixed 80 remains.
TEST_F(Editor, LarguraSegueAsColunasAteOLimiteDaTela) {
    Preparar("create table largas (recno int auto_increment primary key, a varchar(250), b varchar(250), "
             "c varchar(250))");
    RegistrarApresentacao("largas_vazia", {.ocultas = "recno, a, b, c"});
    const struct {
        const char *chave;
        int largura;
    } casos[] = {{"", 1366 - 30}, {"largas_vazia", 80}};
    for (const auto &c : casos) {
        TTabelasAdmin *e = Novo();
        e->Dados->TabGen->SetSql("select * from largas");
        // Mode "25" returns with the window still open, so the sizes can be read right after the
        // call, and each round must close its own editor.
        e->DefineTabela(e->Dados->TabGen, nullptr, "Largas", "25", "", c.chave, 0);
        EXPECT_EQ(e->LarguraGradeCalculada, c.largura) << c.chave;
        EXPECT_EQ(e->height(), 768 * 60 / 100);
        e->close();
    }
    // The balance list takes 90 % of the screen whatever its columns.
    Preparar("create table `" + banco->nome() + "tmp`.saldo (recno int auto_increment primary key, clienteconta "
             "varchar(20))");
    TTabelasAdmin *e = Novo();
    e->DefineTabela(e->Dados->Saldo, nullptr, "Saldo", "25", "", "", 0);
    // Integer division gives 1229, far more than the single varchar(20) column would need.
    EXPECT_EQ(e->LarguraGradeCalculada, 1366 * 90 / 100);
    e->close();
}

// A second DefineTabela with an empty title binds a new statement to the window already open. The
// record count follows the new rows, while the listing title and the window size stay as
// EditarSetor left them.
TEST_F(Editor, ChamadaSemTituloSoReligaSemMostrar) {
    TTabelasAdmin *e = Novo();
    e->EditarSetor("25");
    const QSize tamanho = e->size();
    e->Dados->TabGen->SetSql("select * from setor where descricao like 'Setor%' order by descricao");
    e->DefineTabela(e->Dados->TabGen, nullptr, "", "25", "", "setor", 0);
    // The title is a space, the table title, then the count, so an empty title leaves two spaces
    // before the dash. The nine records are the seeded 'Setor %' rows.
    EXPECT_EQ(e->windowTitle(), "  - 9 Registro(s)");
    EXPECT_EQ(TituloListagem, "Tabela de Setor");
    EXPECT_EQ(e->size(), tamanho);
    // The declared columns were created once: the same set, in the same order.
    QStringList campos;
    for (const sql::Field *f : e->Dados->TabGen->FieldList()) campos << f->FieldName();
    // Columns created a second time on the rebind would push this count above ten.
    EXPECT_EQ(campos.size(), 10);
    EXPECT_EQ(campos.mid(0, 5).join('|'), "descricao|telefones|nomedepartamento|nomeresponsavel|nomesubstituto");
    e->close();
}

// The size of abertas is the measure here: it grows by one for each editor really shown, so a call
// that opens nothing leaves it where it was.
TEST_F(Editor, AbrePorNomeDaTabela) {
    InstalarTables();
    RoteiroMensagens roteiro;
    QLabel origem;
    QStringList abertas;
    aoMostrarModal = [&](TTabelasAdmin *e) { abertas << e->windowTitle(); };
    for (const char *nome : {"Setor", "SETOR", "setor"}) EditarTabela(nome, "M", "", 0, "", &origem);
    EXPECT_EQ(abertas.size(), 3);
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    // Listed but opening nothing; a part of a name; not listed at all.
    for (const char *nome : {"vendedor", "grup", "produtos"}) EditarTabela(nome, "M", "", 0, "", &origem);
    EXPECT_EQ(abertas.size(), 3);
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    // A right the user lacks: the refusal, and no editor.
    EXPECT_TRUE(Cancelou([&] { EditarTabela("setor", "M", "setorver", 0, "", &origem); }));
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, você não tem direito a ver essa tabela, fale com seu SUPERVISOR !!!");
    EXPECT_EQ(abertas.size(), 3);
    // The same call that was just refused now opens the editor, which shows that the missing right
    // was the only obstacle.
    holder->ListaDireitos = {"setorver"};
    EditarTabela("setor", "M", "setorver", 0, "", &origem);
    EXPECT_EQ(abertas.size(), 4);
    // A listed table whose entry point is not in this version says so (the professionals' register
    // is installed by its own module, not here).
    EditarTabela("dentista", "M", "", 0, "", &origem);
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, a tabela dentista ainda não pode ser editada nesta versão !!!");
    EXPECT_EQ(abertas.size(), 4);
    // The test body uses only EXPECT, so a failed check above still reaches this line and the
    // setting does not stay behind for later tests.
    DefinirEditorTabela({});
}

TEST_F(Editor, TabelaInexistenteRecusadaESituacaoComSuaColuna) {
    InstalarTables();
    RoteiroMensagens roteiro;
    QLabel origem;
    QStringList abertas;
    aoMostrarModal = [&](TTabelasAdmin *e) {
        auto *m = qobject_cast<sql::DatasetModel *>(e->Grid1->model());
        ASSERT_NE(m, nullptr);
        QStringList titulos;
        for (int c = 0; c < m->columnCount(); ++c) titulos << m->headerData(c, Qt::Horizontal).toString();
        // Each entry reads "titles:first cell". With no rows the part after the colon stays empty,
        // as there is no cell to read.
        abertas << titulos.join('|') + ":" + (m->rowCount() ? m->data(m->index(0, 0)).toString() : QString());
    };
    // Tables this installation does not have: told, and the program goes on.
    for (const char *nome : {"grupobens", "subgrupobens"}) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(Cancelou([&] { EditarTabela(nome, "M", "", 0, "", &origem); }));
        EXPECT_TRUE(roteiro.ultimoTexto().contains(QStringLiteral("a tabela [%1] não existe").arg(nome)))
            << roteiro.ultimoTexto().toStdString();
    }
    EXPECT_TRUE(abertas.isEmpty());
    // The situations: their one column under its caption.
    catalogo->CriaSituacao();
    // The table is emptied first so that 'Ativo' is certain to be the first cell.
    Preparar("delete from situacao");
    Preparar("insert into situacao (situacao) values ('Ativo')");
    EditarTabela("situacao", "M", "", 0, "", &origem);
    EXPECT_EQ(abertas, QStringList{"Descrição:Ativo"});
    DefinirEditorTabela({});
}

}  // namespace

namespace {

// TabelasAdmin and Tabela are shared by all editors and point to the newest one. Deleting it must
// hand both back to the editor before it, whose dataset must still be open and usable.
TEST_F(Editor, SegundoEditorDeixaOPrimeiroNoLugar) {
    TTabelasAdmin *primeiro = NaTela("select * from setor order by descricao", QString(), "I");
    TTabelasAdmin *segundo = Aberto("select * from setor where descricao='Diretoria'");
    EXPECT_EQ(TabelasAdmin, segundo);
    EXPECT_EQ(Tabela, segundo->Dados);
    delete segundo;
    EXPECT_EQ(TabelasAdmin, primeiro);
    EXPECT_EQ(Tabela, primeiro->Dados);
    ASSERT_TRUE(primeiro->Dados->TabGen->Active());
    // The second editor's statement picked only 'Diretoria'; a count of 12 shows that it did not
    // touch the first editor's dataset.
    EXPECT_EQ(primeiro->Dados->TabGen->RecordCount(), 12);
    ClicarBotao(primeiro, "BtIncluir");
    EXPECT_EQ(primeiro->Dados->TabGen->State(), sql::DatasetState::Insert);
    // The row being inserted already counts in the grid's model, hence 13, and cancelling takes it
    // out again.
    EXPECT_EQ(primeiro->Grid1->model()->rowCount(), 13);
    ClicarBotao(primeiro, "BtCancelar");
    EXPECT_EQ(primeiro->Grid1->model()->rowCount(), 12);
}

}  // namespace

namespace {

// The typed text holds a semicolon, quotes and a backslash, characters with a meaning in SQL, and
// must come back from the database exactly as typed.
TEST_F(Editor, MissaoDigitadaNaPaginaEGravadaNaLinha) {
    holder->ListaDireitos = {"parlivoorganizersetoralterar"};
    TTabelasAdmin *e = Novo();
    e->EditarSetor("25");
    sql::Dataset *ds = e->Dados->TabGen;
    Mostrar(e);
    const int diretoria = LinhaCom(e->Grid1, "descricao", "Diretoria");
    ASSERT_GE(diretoria, 0);
    ClicarCelula(e->Grid1, diretoria, "descricao");
    TrocarAba(e->Pg, e->Pg->indexOf(e->PgMemo1));
    Clicar(e->DBMemo1->viewport());
    // Selecting everything first makes the typed text replace the memo's content instead of
    // joining it.
    Tecla(e, Qt::Key_A, Qt::ControlModifier);
    Digitar(e, QString::fromUtf8("Decidir; 'aprovar' \\ orçamentos"));
    // Leaving the memo for the row's cell stores its text in the row.
    ClicarCelula(e->Grid1, diretoria, "descricao");
    // At this point the text is only in the row being edited; the database receives it with
    // BtGravar.
    EXPECT_EQ(ds->State(), sql::DatasetState::Edit);
    ClicarBotao(e, "BtGravar");
    EXPECT_EQ(Valor("select missao from setor where descricao='Diretoria'"), "Decidir; 'aprovar' \\ orçamentos");
    e->close();
}

}  // namespace

namespace {

// A new row with a cell typed, left for another row: the question first, never a silent save
// or a refusal. "Sim" stores it, "Não" drops it, "Cancelar" stays on it with the text.
TEST_F(Editor, LinhaNovaDigitadaDeixadaPorOutraPergunta) {
    const struct {
        const char *resposta;
        int novas;
        bool ficou;
    } casos[] = {{"SIM", 1, false}, {"NAO", 0, false}, {"CANCELAR", 0, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.resposta);
        // The "SIM" round stores a 'Nova' row. Left in place, it would make the later rounds count
        // 1 where they expect 0.
        Preparar("delete from setor where descricao='Nova'");
        TTabelasAdmin *e = NaTela("select * from setor order by descricao", "setor");
        RoteiroMensagens roteiro;
        ClicarBotao(e, "BtIncluir");
        ASSERT_EQ(e->DatasetGrade()->State(), sql::DatasetState::Insert);
        const int linha = LinhaDestacada(e->Grid1);
        ASSERT_TRUE(DigitarNaCelula(e->Grid1, linha, "descricao", "Nova"));
        // The answer is set just before the click that leaves the row, so it meets the question
        // which that click raises.
        roteiro.respostas = {c.resposta};
        // The click must land on a row other than the new one: row 0, or row 1 when the new row is
        // itself at 0.
        ClicarCelula(e->Grid1, linha == 0 ? 1 : 0, "descricao");
        Processar();
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        EXPECT_TRUE(roteiro.mostradas.first().texto.endsWith("os dados digitados não foram gravados. Deseja gravar ?", Qt::CaseInsensitive))
            << roteiro.mostradas.first().texto.toStdString();
        for (const PedidoMensagem &m : roteiro.mostradas) EXPECT_NE(m.tipo, "ERRO") << m.texto.toStdString();
        EXPECT_EQ(Valor("select count(*) from setor where descricao='Nova'"), QString::number(c.novas));
        // Only "CANCELAR" leaves the dataset in Insert; after the other two answers the new row is
        // no longer pending.
        EXPECT_EQ(e->DatasetGrade()->State() == sql::DatasetState::Insert, c.ficou);
        delete e;
    }
}

}  // namespace
