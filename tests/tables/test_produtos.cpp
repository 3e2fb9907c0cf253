// The product, price, kit and production tables: opened by name with their buttons, their
// save rules, the price-table tools and the copy of a raw-material kit.
#include "ambiente_tabelas.h"

#include "core/editartabela.h"
#include "database/funcoessql.h"
#include "platform/sql/gridmodel.h"
#include "support/roteiro.h"
#include "tables/InstalarTables.h"
#include "tables/ferramentasproduto.h"
#include "tables/regrasgravar.h"
#include "support/telas.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <tuple>

using namespace zv;
using namespace zv::teste;

namespace {

// Runs the product, price, kit and tax-adjustment tables against a real test database, either
// through the program's own opening routines or by posting rows straight to an editor's datasets.
// SetUp creates the tables and seeds two companies and four products, and the codes P1, P2, M1, P9
// and F1 and their costs are what the expected values below are worked from. Tests that go through
// the modal window set aoMostrarModal before the opening call, and that hook does the clicking and
// reading while the editor is up. Messages are answered and collected by a RoteiroMensagens living
// in the scope under test, and the final proof is usually a query on the stored rows.
class Produtos : public EditorTabelas {
protected:
    void SetUp() override {
        EditorTabelas::SetUp();
        // A fatal failure or a skip in the base SetUp does not stop this override by itself, so
        // without this return the table creation below would run on a fixture that is not ready.
        if (HasFatalFailure() || IsSkipped()) return;
        // Each entry is a pointer to a member function of the catalogue, called in turn with a
        // null argument. A test needing a further table, such as kit or spedE520_E530, creates it
        // in its own body.
        for (auto cria : {&TGenericoDb::CriaEmpresa, &TGenericoDb::CriaEstoque, &TGenericoDb::CriaGrupo,
                          &TGenericoDb::CriaSubGrupo, &TGenericoDb::CriaUnidade, &TGenericoDb::CriaGradeDesc1,
                          &TGenericoDb::CriaEstoquePreco, &TGenericoDb::CriaKitPrima, &TGenericoDb::CriaKitProcesso,
                          &TGenericoDb::CriaDestino, &TGenericoDb::CriaTitulo01, &TGenericoDb::CriaTitulo03,
                          &TGenericoDb::CriaProdComplexidade, &TGenericoDb::CriaProcede})
            (catalogo.get()->*cria)(nullptr);
        Preparar("delete from empresa");
        Preparar("insert into empresa (descricao) values ('Loja'),('Outra')");
        Preparar("delete from estoque");
        // P1 costs 10 and P2 costs 12, the bases of the recalculated prices further down. M1 is a
        // raw material, P9 belongs to the other company, and F1 is P1's factory code; the refusal
        // cases depend on these differences.
        Preparar("insert into estoque (empresa,codigo,descricao,tipoproduto,precovenda,precominimo,precocusto,"
                 "codigofornecedor) values ('Loja','P1','Bolo','Produto',20,18,10,'F1'),"
                 "('Loja','P2','Torta','Produto',30,25,12,''),('Loja','M1','Farinha','Matéria Prima',5,4,3,''),"
                 "('Outra','P9','Pão','Produto',2,1,1,'')");
        InstalarTables();
    }
    void TearDown() override {
        // Clears the table editor before the base class tears down, so that one installed for this
        // test does not outlive the fixture it works on.
        DefinirEditorTabela({});
        EditorTabelas::TearDown();
    }

    // The counts start at -1, which no real record count can be. A detail count still at -1 means
    // the window had no active detail dataset, which is different from an empty one.
    struct Visto {
        QString titulo, botoes, sql;
        QStringList colunas, colunasDetalhe;
        int linhas = -1, linhasDetalhe = -1;
        bool salvarDetalhe = false;
    };
    // Opens the table through the program's routine and returns what the modal window showed.
    Visto Abrir(const QString &nome) {
        Visto v;
        // The hook captures the local result by reference and runs inside EditarTabela, while the
        // window exists. What is needed later is copied out as plain values, because the editor is
        // not to be touched after the call returns.
        aoMostrarModal = [&](TTabelasAdmin *e) {
            v.titulo = e->windowTitle();
            // The order of this array fixes the order of the letters in the result: a window with
            // only Incluir and Filtro enabled gives "IF", never "FI". The expected strings in the
            // tests must keep to E, I, A, P, F.
            const std::pair<char, QPushButton *> botoes[] = {{'E', e->BtExcluir}, {'I', e->BtIncluir}, {'A', e->BtEditar},
                                                             {'P', e->BtImprimir}, {'F', e->BtFiltro}};
            for (const auto &[letra, b] : botoes)
                if (b->isEnabled()) v.botoes += QLatin1Char(letra);
            v.sql = e->DatasetGrade()->Sql();
            v.linhas = e->DatasetGrade()->RecordCount();
            // The detail dataset may be null or closed for a table without items, so both are
            // checked before it is counted.
            if (sql::Dataset *d = e->DatasetDetalhe(); d && d->Active()) v.linhasDetalhe = d->RecordCount();
            v.salvarDetalhe = e->BtSalvarAux->isEnabled();
            // Collects the visible headings from left to right. Hidden columns are skipped, so the
            // lists compared in the tests are what the user sees, and a grid without a model gives
            // an empty list.
            const auto titulos = [](QTableView *grade) {
                QStringList t;
                if (QAbstractItemModel *m = grade->model())
                    for (int c = 0; c < m->columnCount(); ++c)
                        if (!grade->isColumnHidden(c)) t << m->headerData(c, Qt::Horizontal).toString();
                return t;
            };
            v.colunas = titulos(e->Grid1);
            v.colunasDetalhe = titulos(e->DbgQuery);
        };
        // Reset right before the call, so the check for 1 below counts the windows of this opening
        // alone.
        modais = 0;
        QLabel origem;
        EditarTabela(nome, "", "", 0, "", &origem);
        EXPECT_EQ(modais, 1) << nome.toStdString();
        // The hook refers to the local result, so it has to be dropped before this function
        // returns; a later opening would otherwise write into a dead object.
        aoMostrarModal = nullptr;
        return v;
    }
    // A new row on the dataset with the given columns, posted; the last message, empty when none.
    QString Gravar(sql::Dataset *ds, const QList<std::pair<const char *, QString>> &valores) {
        RoteiroMensagens roteiro;
        // Keeps whether the append, the field assignments or the post were cancelled. The text
        // alone could not tell a refusal that shows no message from a successful save.
        recusado = Cancelou([&] {
            ds->Append();
            // Values go in as text and in the order given, so the conversion and the rules of each
            // field run as they do for typed input.
            for (const auto &[c, v] : valores) ds->FindField(QString::fromLatin1(c))->SetAsString(v);
            ds->Post();
        });
        // A refused post leaves the dataset in insert state. Cancelling drops the pending row, so
        // the refused values cannot be stored later.
        if (ds->State() == sql::DatasetState::Insert) ds->Cancel();
        return roteiro.ultimoTexto();
    }
    // Result of the latest Gravar call, overwritten by the next one; read it before saving again.
    bool recusado = false;
};

// Checks that the enabled buttons follow the user's rights. Subgrupo has no right in the list and
// gets no button, while titulo01 and titulo03 get theirs with no right listed.
TEST_F(Produtos, TabelasAbremPeloNomeComTituloEBotoesDosDireitos) {
    // Five rows but only two table codes, inserted with table 2 first. The grouped list must
    // therefore show 2 rows, and table 1 must come first with its two items, P1 and P2.
    Preparar("insert into estoquepreco (tabelacodigo,empresa,codigo,descricao,preco) values "
             "(2,'Loja','','Atacado',0),(1,'Loja','','Varejo',0),(1,'Loja','P1','',21),(1,'Loja','P2','',31),"
             "(2,'Loja','P1','',19)");
    // The names do not follow one pattern: "grupoincluir" puts the action last and
    // "incluirunidade" puts it first. Each has to be written exactly as the program looks it up.
    holder->ListaDireitos = {"grupoincluir", "incluirunidade", "gradedesc1alterar", "estoquemultiploincluir",
                             "tabeladestinoexcluir"};
    // A linhas of -1 means the row count is not checked for that table; only estoquepreco has rows
    // seeded for it here.
    const struct {
        const char *nome, *titulo, *botoes;
        int linhas;
    } casos[] = {
        {"grupo", " Grupo de Estoque", "I", -1},
        {"subgrupo", " Sub-Grupo de Estoque", "", -1},
        {"unidade", " Unidade de Estoque", "I", -1},
        {"gradedesc1", " Grade descrição 1", "A", -1},
        {"estoquepreco", " Multiplos Preços de produto", "IF", 2},
        {"destino", " Tabela de destino de produção", "E", -1},
        // Opened by the production order's labels, without a right of their own.
        {"titulo01", " Titulo 01", "EIA", -1},
        {"titulo03", " Titulo 03", "EIAP", -1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const Visto v = Abrir(QString::fromLatin1(c.nome));
        // Only the start of the title is compared, since the window may add text after the name,
        // such as the count of records.
        EXPECT_TRUE(v.titulo.startsWith(QString::fromUtf8(c.titulo))) << v.titulo.toStdString();
        EXPECT_EQ(v.botoes, QString::fromLatin1(c.botoes));
        if (c.linhas >= 0) { EXPECT_EQ(v.linhas, c.linhas); }
    }
    EXPECT_EQ(Abrir("titulo03").colunas, QStringList({"Descrição"}));
    EXPECT_EQ(Abrir("destino").colunas, QStringList({"Destino"}));
    // One row per price table in code order; the items of the first follow it.
    const Visto v = Abrir("estoquepreco");
    EXPECT_EQ(v.sql, "select * from estoquepreco group by tabelacodigo order by tabelacodigo");
    EXPECT_EQ(v.linhasDetalhe, 2);
    EXPECT_TRUE(v.salvarDetalhe);
    EXPECT_EQ(v.colunas, QStringList({"Empresa [F3]", "Código tabela", "Descrição", "% ajuste"}));
    EXPECT_EQ(v.colunasDetalhe, QStringList({"Código [F3]", "Preço", "Menor preço", "Margem Lucro %", "Preço custo",
                                             "Descrição"}));
    // With the right to delete alone, the items can no longer be saved. The earlier opening had
    // the right to include, and there the button was on.
    holder->ListaDireitos = {"estoquemultiploexcluir"};
    EXPECT_FALSE(Abrir("estoquepreco").salvarDetalhe);
}

// Opens the raw-material kit under different edition words and rights. A right may come from
// either family of names, "receita..." or "producaokitprima...", and the second case takes one
// from each to get both Excluir and Editar.
TEST_F(Produtos, KitDeMateriaPrimaPorParesDeDireitosEPalavraDaEdicao) {
    // P2's kit is inserted before P1's on purpose, so finding P1 in the first row shows that the
    // list is ordered by product and not by insertion. The three rows group into two products, and
    // P1 has two items.
    Preparar("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa) values "
             "('Loja','P2','M1',1,'Loja'),('Loja','P1','M1',2,'Loja'),('Loja','P1','P2',1,'Loja')");
    // The last case has the same right as the first and differs only in the word. It must open no
    // window, which shows that the word decides whether the kit is offered and the rights decide
    // only the buttons.
    const struct {
        QStringList direitos;
        const char *palavra;
        bool mostra;
        const char *botoes;
        bool salvar;
    } casos[] = {
        {{"receitaincluir"}, "Produção", true, "IF", true},
        {{"producaokitprimaalterar", "receitaexcluir"}, "Cindora", true, "EAF", true},
        {{}, "Produção", true, "F", false},
        {{"receitaincluir"}, "Gourmet", false, "", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.palavra);
        holder->ListaDireitos = c.direitos;
        Visto v;
        aoMostrarModal = [&](TTabelasAdmin *e) {
            for (const auto &[l, b] : {std::pair{'E', e->BtExcluir}, std::pair{'I', e->BtIncluir},
                                       std::pair{'A', e->BtEditar}, std::pair{'P', e->BtImprimir},
                                       std::pair{'F', e->BtFiltro}})
                if (b->isEnabled()) v.botoes += QLatin1Char(l);
            v.linhas = e->DatasetGrade()->RecordCount();
            v.titulo = Texto(e->DatasetGrade(), "codigoproduto");
            v.linhasDetalhe = e->DatasetDetalhe()->RecordCount();
            v.salvarDetalhe = e->BtSalvarAux->isEnabled();
            auto *m = e->DbgQuery->model();
            for (int col = 0; col < m->columnCount(); ++col)
                if (!e->DbgQuery->isColumnHidden(col)) v.colunasDetalhe << m->headerData(col, Qt::Horizontal).toString();
        };
        modais = 0;
        EditarKitPrima(*Novo(), QString::fromUtf8(c.palavra));
        EXPECT_EQ(modais, c.mostra ? 1 : 0);
        // No window was shown, so the hook never filled the result and there is nothing more to
        // compare.
        if (!c.mostra) continue;
        EXPECT_EQ(v.botoes, QString::fromLatin1(c.botoes));
        EXPECT_EQ(v.linhas, 2);
        EXPECT_EQ(v.titulo, "P1");  // ordered by product
        EXPECT_EQ(v.linhasDetalhe, 2);
        EXPECT_EQ(v.salvarDetalhe, c.salvar);
        // Only the first four headings are fixed here; what follows them depends on the edition
        // and its options.
        EXPECT_EQ(v.colunasDetalhe.mid(0, 4),
                  QStringList({"Empresa Baixa [F3]", "Código Mat Prima [F3]", "Descrição", "Qtde"}));
        EXPECT_FALSE(v.colunasDetalhe.contains("Altura"));
    }
    // Heights and widths show only in the production edition with its option on.
    Preparar("create table if not exists cfblob (nome varchar(60), status char(1))");
    // The module name is shared by the whole program. It is saved here and put back at the end, so
    // that later tests do not run under another edition.
    const QString modulo = NomeModulo.text();
    // Each of the two conditions is tried without the other: the right module with the option off,
    // then another module with the option on. Only the third case, where both hold, may show the
    // columns.
    for (const auto &[nome, ligada, mostra] : {std::tuple{"Producao", false, false}, std::tuple{"Oficina", true, false},
                                               std::tuple{"Producao", true, true}}) {
        SCOPED_TRACE(std::string(nome) + (ligada ? " on" : " off"));
        NomeModulo.setText(QString::fromLatin1(nome));
        // Emptied on each pass so that an option switched on by one case does not carry over into
        // the next.
        Preparar("delete from cfblob");
        if (ligada) Preparar("insert into cfblob (nome,status) values ('producaoprodutoscomprimento','T')");
        holder->ListaDireitos = {"receitaincluir"};
        QStringList colunas;
        aoMostrarModal = [&](TTabelasAdmin *e) {
            auto *m = e->DbgQuery->model();
            for (int col = 0; col < m->columnCount(); ++col)
                if (!e->DbgQuery->isColumnHidden(col)) colunas << m->headerData(col, Qt::Horizontal).toString();
        };
        EditarKitPrima(*Novo(), QStringLiteral("Produção"));
        EXPECT_EQ(colunas.contains("Altura") && colunas.contains("Largura"), mostra) << colunas.join('|').toStdString();
    }
    NomeModulo.setText(modulo);
}

// Checks the save rules of both row kinds that share estoquepreco: a row with an empty codigo is
// the header of a price table, and a row with a product code is one of its items.
TEST_F(Produtos, CabecalhoEItensDaTabelaDePreco) {
    // The highest table code seeded is 6, and code 0 is free. The generated code expected below
    // comes from this.
    Preparar("insert into estoquepreco (tabelacodigo,empresa,codigo,descricao,preco) values (5,'Loja','','Varejo',0),"
             "(5,'Loja','P1','',20),(6,'Loja','','Atacado',0)");
    // The header: a negative code is refused, 0 stays 0 while free and becomes the next code after.
    const struct {
        // A null gravado marks a case that must be refused. The same "0" appears twice because the
        // first save takes code 0, so the second finds it used and gets 6 + 1 = 7. The cases must
        // run in this order.
        const char *codigo, *mensagem, *gravado;
    } cabecalhos[] = {
        {"-1", "Ana, código da tabela não pode ser < 0 !!!", nullptr},
        {"0", "", "0"},
        {"0", "", "7"},
    };
    for (const auto &c : cabecalhos) {
        SCOPED_TRACE(c.codigo);
        TTabelasAdmin *e = Aberto("select * from estoquepreco where codigo='' order by recno", "estoquepreco");
        EXPECT_EQ(Gravar(e->Dados->TabGen, {{"Empresa", "Loja"}, {"TabelaCodigo", c.codigo}, {"Descricao", "Nova"}}),
                  QString::fromUtf8(c.mensagem));
        EXPECT_EQ(recusado, c.gravado == nullptr);
        if (c.gravado) {
            // Both accepted headers carry the same description, so the newest record number picks
            // the one just saved.
            EXPECT_EQ(Valor("select tabelacodigo from estoquepreco where descricao='Nova' order by recno desc limit 1"),
                      c.gravado);
        }
    }
    // Items of price table 5, read from its header row.
    const struct {
        // The cases share one database and run in order. P2 is first refused at price 0 and then
        // accepted at 31, which also shows that the refused attempt left no row behind, or the
        // last case would be reported as a duplicate.
        const char *codigo, *preco, *mensagem;
    } itens[] = {
        {"P9", "3", "Ana, código de produto não encontrado, verifique !!!"},  // another company's product
        {"P2", "0", "Ana, valor do código [P2] não pode ser menor ou igual a zero !!!"},
        {"P1", "22", "Ana, código já [P1] cadastrado, verifique !!!"},
        {"P2", "31", ""},
    };
    for (const auto &c : itens) {
        SCOPED_TRACE(c.codigo);
        TTabelasAdmin *e = Aberto("select * from estoquepreco where codigo='' and tabelacodigo=5", "estoquepreco");
        // Loads the items of the header row the editor is on. The item rules are then checked
        // against price table 5, where P1 already exists.
        e->Dados->RecarregarDetalhe(*e->Dados->TabGen, true);
        e->BtIncluirAux->setEnabled(true);
        sql::LigarGrade(e->DbgQuery, e->Fonte(e->Dados->AuxGen));
        EXPECT_EQ(Gravar(e->Dados->AuxGen, {{"tabelacodigo", "5"}, {"empresa", "Loja"}, {"codigo", c.codigo},
                                             {"preco", c.preco}}),
                  QString::fromUtf8(c.mensagem));
    }
    // The same product in another price table is accepted.
    TTabelasAdmin *e = Aberto("select * from estoquepreco where codigo='' and tabelacodigo=6", "estoquepreco");
    e->Dados->RecarregarDetalhe(*e->Dados->TabGen, true);
    e->BtIncluirAux->setEnabled(true);
    EXPECT_EQ(Gravar(e->Dados->AuxGen, {{"tabelacodigo", "6"}, {"empresa", "Loja"}, {"codigo", "P1"}, {"preco", "9"}}), "");
    // One row is P1 in table 5 and the other is P1 in table 6: a product may not repeat within a
    // price table, but it may appear in several.
    EXPECT_EQ(Valor("select count(*) from estoquepreco where codigo='P1'"), "2");
}

// The editor's list shows one row per price table; a new table is added there, on an empty
// list and beside another table, and the grid shows it once saved.
TEST_F(Produtos, NovaTabelaDePrecoPelaListaAgrupada) {
    holder->ListaDireitos = {"estoquemultiplover", "estoquemultiploincluir"};
    // The first pass starts from an empty list and expects code 1. The second starts with table 4
    // and expects 4 + 1 = 5. In neither is a code typed, so the number comes from the save rule.
    for (const char *antes : {"", "(4,'Loja','','Varejo',0),(4,'Loja','P1','',20)"}) {
        SCOPED_TRACE(antes);
        Preparar("delete from estoquepreco");
        if (*antes) Preparar(QStringLiteral("insert into estoquepreco (tabelacodigo,empresa,codigo,descricao,preco) values ") +
                             QString::fromLatin1(antes));
        RoteiroMensagens roteiro;
        QString mostrado;
        aoMostrarModal = [&](TTabelasAdmin *e) {
            Mostrar(e);
            EXPECT_TRUE(IncluirDigitando(e, {{"Empresa", "Loja"}, {"Descricao", "Atacado"}}));
            // The row is looked up by its description because its position depends on the table
            // code. If it is not found the text stays empty, and the comparison after the window
            // closes fails.
            const int linha = LinhaCom(e->Grid1, "Descricao", "Atacado");
            if (linha >= 0) mostrado = TextoCelula(e->Grid1, linha, "TabelaCodigo");
        };
        EditarTabela("estoquepreco", "M", "estoquemultiplover", 0, "", nullptr);
        const QString codigo = *antes ? "5" : "1";
        EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
        // Todas ends each column with a bar and each row with a line break, so the two bars
        // together are the empty product code that marks a header row.
        EXPECT_EQ(Todas("select tabelacodigo,empresa,codigo,preco from estoquepreco where descricao='Atacado'"),
                  codigo + "|Loja||0|\n");
        EXPECT_EQ(mostrado, codigo);
    }
}

// Deleting a price table from the list takes its items with it, and the items shown are those of
// the table now highlighted.
TEST_F(Produtos, ExcluirTabelaDePrecoMostraOsItensDaQueFica) {
    Preparar("insert into estoquepreco (tabelacodigo,empresa,codigo,descricao,preco) values "
             "(4,'Loja','','Varejo',0),(4,'Loja','P1','',20),(5,'Loja','','Atacado',0),(5,'Loja','P2','',28)");
    holder->ListaDireitos = {"estoquemultiplover", "estoquemultiploexcluir"};
    // Makes the deletion ask for confirmation, which the script inside the hook answers with
    // "SIM".
    confirmaexclusao = true;
    // Puts the shared flag back when the test leaves this scope, also on an early return from a
    // failed assertion.
    struct Volta {
        ~Volta() { confirmaexclusao = false; }
    } volta;
    QString destacada, itens;
    aoMostrarModal = [&](TTabelasAdmin *e) {
        Mostrar(e);
        // Table 5, the second row, is made current before the deletion. Its item P2 is then on
        // screen, so finding P1 afterwards proves that the items were read again for table 4.
        ClicarCelula(e->Grid1, LinhaCom(e->Grid1, "Descricao", "Atacado"), "Descricao");
        RoteiroMensagens roteiro({"SIM"});
        ClicarBotao(e, "BtExcluir");
        destacada = TextoCelula(e->Grid1, LinhaDestacada(e->Grid1), "Descricao");
        for (int l = 0; l < e->DbgQuery->model()->rowCount(); ++l) itens += TextoCelula(e->DbgQuery, l, "codigo") + ";";
    };
    EditarTabela("estoquepreco", "M", "estoquemultiplover", 0, "", nullptr);
    // The header of table 5 and its item P2 are both gone, and table 4 keeps both of its rows.
    EXPECT_EQ(Todas("select tabelacodigo,codigo from estoquepreco order by recno"), "4||\n4|P1|\n");
    EXPECT_EQ(destacada, "Varejo");
    EXPECT_EQ(itens, "P1;");
}

// Checks the rules between a unit, its related unit and the quantity. The related unit must exist
// and differ from the unit itself, and the quantity goes with it: neither is accepted without the
// other.
TEST_F(Produtos, UnidadesRelacionadas) {
    Preparar("delete from unidade");
    Preparar("insert into unidade (descricao,relacao,unidade) values ('UN',0,'')");
    const struct {
        // UN is the only unit at the start, so PC does not exist when the second case names it; it
        // is created by the last case. The duplicate is typed as "un" against the stored "UN", so
        // letter case does not get round the rule.
        const char *descricao, *unidade, *relacao, *mensagem;
    } casos[] = {
        {"cx", "cx", "12", "Ana, a unidade relacionada nao pode ser a mesma da unidade padrão !!!"},
        {"CX", "PC", "12", "Ana, unidade relacionada não existe, Verifique !!!"},
        {"CX", "un", "1", "Ana, a quantidade relacionada não pode ser 0 nem 1 nem negativo !!!"},
        {"CX", "", "6", "Ana, a quantidade relacionada não pode ter valor sem uma unidade relacionada !!!"},
        {"un", "", "0", "Ana, já existe essa descrição cadastrada, impossível duplicar, Verifique !!!"},
        {"cx", "un", "12", ""},
        {"pc", "", "0", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.descricao) + "/" + c.unidade + "/" + c.relacao);
        TTabelasAdmin *e = Aberto("select * from unidade", "unidade");
        EXPECT_EQ(Gravar(e->Dados->TabGen, {{"descricao", c.descricao}, {"unidade", c.unidade}, {"relacao", c.relacao}}),
                  QString::fromUtf8(c.mensagem));
    }
    // The accepted units were typed as "cx", "un" and "pc" and are stored in capitals. No row of
    // the five refused cases appears.
    EXPECT_EQ(Todas("select descricao,unidade,relacao from unidade where descricao<>'UN' order by descricao"),
              "CX|UN|12|\nPC||0|\n");
}

// The accepted product types depend on the kit table: raw material M1 is refused as the owner of a
// kitprima row and accepted in kitprocesso.
TEST_F(Produtos, KitsAceitamSoOsTiposDeProdutoDaTabela) {
    catalogo->CriaTmpEmpresaV();
    // This table lives in a second database, named after the test database with "tmp" added, so
    // the insert has to qualify it. Loja, the company used in the cases, is put there.
    Preparar("insert into `" + banco->nome() + "tmp`." + TabelaTempEmpresaV + " (descricao) values ('Loja')");
    const struct {
        const char *tabela, *codigo, *mensagem;
    } casos[] = {
        {"kitprima", "M1", "Ana, o código escolhido só póde ser (Produto) ou (Serviço) Verifique !!!"},
        {"kitprocesso", "M1", ""},
        {"kitprima", "XX", "Ana, não existe Produto/Serviço no estoque com este código, Verifique !!!"},
        {"kitprima", "P1", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.codigo);
        TTabelasAdmin *e = Aberto(QStringLiteral("select * from %1").arg(c.tabela), c.tabela);
        EXPECT_EQ(Gravar(e->Dados->TabGen, {{"Empresa", "Loja"}, {"CodigoProduto", c.codigo}}),
                  QString::fromUtf8(c.mensagem));
    }
}

// The typed quantity is kept with its decimals and a whole one is derived from it. Exact halves go
// to the even neighbour, so 2,5 gives 2 while 3,5 gives 4; other values go to the nearest, so 2,6
// gives 3.
TEST_F(Produtos, QuantidadeInteiraDoKitArredondaMeioParaOPar) {
    catalogo->CriaKit();
    holder->EmpresaVisivel = {"Loja"};
    const struct {
        // Quantities use the decimal comma, as a user types them. The negative case shows that the
        // rule is symmetric: -1,5 lies between -1 and -2 and goes to the even -2.
        const char *quantidade, *inteira;
    } casos[] = {{"2,5", "2"}, {"3,5", "4"}, {"2,6", "3"}, {"-1,5", "-2"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.quantidade);
        // One kit row at a time, so that the query after the save can read the whole quantity
        // without a filter and the same kit code can be used again.
        Preparar("delete from kit");
        TTabelasAdmin *e = AbertoNomeado(&TTabela::Kit);
        EXPECT_EQ(Gravar(e->Dados->Kit, {{"empresa", "Loja"}, {"kitcodigo", "K1"}, {"codigoproduto", "P1"},
                                          {"kitdoubleqtde", c.quantidade}}),
                  "");
        EXPECT_EQ(Valor("select kitqtde from kit"), c.inteira);
    }
    // A kit code that is already a product's internal or factory code is refused.
    for (const char *codigo : {"P2", "F1"}) {
        TTabelasAdmin *e = AbertoNomeado(&TTabela::Kit);
        EXPECT_TRUE(Gravar(e->Dados->Kit, {{"empresa", "Loja"}, {"kitcodigo", codigo}, {"codigoproduto", "P1"},
                                            {"kitdoubleqtde", "1"}})
                        .contains("já existe um produto com esse código"))
            << codigo;
    }
}

// Calls the price tools directly, without a window. The steps build on each other, each starting
// from the prices the previous one left, so changing one number or the order changes the expected
// values after it.
TEST_F(Produtos, FerramentasDaTabelaDePreco) {
    const struct {
        // PercentualAjuste returns the number and also rewrites the text passed to it. The sign is
        // dropped and two decimals are shown: "-7,5" becomes 7.5 with the text "7,50". The
        // direction comes from SinalAjuste instead.
        const char *digitado, *reescrito;
        double valor;
    } percentuais[] = {{"10,00", "10,00", 10}, {"-7,5", "7,50", 7.5}, {"0,00", "0,00", 0}};
    for (const auto &p : percentuais) {
        QString t = QString::fromLatin1(p.digitado);
        EXPECT_DOUBLE_EQ(PercentualAjuste(t), p.valor);
        EXPECT_EQ(t, p.reescrito);
    }
    // Only "-" gives a reduction. Other text, including an empty one, counts as "+".
    for (const auto &[dado, sinal] : {std::pair{"+", "+"}, std::pair{"-", "-"}, std::pair{"x", "+"}, std::pair{"", "+"}})
        EXPECT_EQ(SinalAjuste(dado), sinal);

    // P1 has a margin of 50 and P2 has none, for the margin step. Table 2 holds P1 at 99 so that a
    // tool reaching beyond the requested table would show.
    Preparar("insert into estoquepreco (tabelacodigo,empresa,codigo,descricao,preco,margemlucro) values "
             "(1,'Loja','','Varejo',0,0),(1,'Loja','P1','',20,50),(1,'Loja','P2','',30,0),(2,'Loja','P1','',99,0)");
    const auto precos = [this] { return Todas("select preco from estoquepreco where tabelacodigo=1 and codigo<>'' order by codigo"); };
    // With false the percentage is added: 20 becomes 22 and 30 becomes 33.
    ASSERT_TRUE(AjustarPrecosPercentual("1", 10, false));
    EXPECT_EQ(precos(), "22|\n33|\n");
    // With true it is taken off the current prices, not the first ones: 22 x 0.9 = 19.8 and 33 x
    // 0.9 = 29.7. Adding and then removing 10% does not return to the start.
    ASSERT_TRUE(AjustarPrecosPercentual("1", 10, true));
    EXPECT_EQ(precos(), "19.8|\n29.7|\n");
    // By margin: P2 has none and keeps its price.
    ASSERT_TRUE(AjustarPrecosMargem("1"));
    // P1 is rebuilt from the stock cost and its margin, 10 x 1.5 = 15, whatever its price was
    // before.
    EXPECT_EQ(precos(), "15|\n29.7|\n");
    // The given 20% is put on the stock cost of each item: P1 goes to 10 x 1.2 = 12 and P2 to 12 x
    // 1.2 = 14.4. Unlike the margin step, P2 is included.
    ASSERT_TRUE(AjustarPrecosCusto("1", 20));
    EXPECT_EQ(precos(), "12|\n14.4|\n");
    EXPECT_EQ(Valor("select preco from estoquepreco where tabelacodigo=2"), "99");
    // Import adds only the company's missing products, once.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(ImportarEstoquePreco("Loja", "1"));
        // M1 arrives with its stock price 5 and minimum price 4. P1 and P2 keep their adjusted
        // prices, P9 stays out because it belongs to Outra, and the second pass must give this
        // same result.
        EXPECT_EQ(Todas("select codigo,preco,menorpreco from estoquepreco where tabelacodigo=1 and codigo<>'' order by codigo"),
                  "M1|5|4|\nP1|12|0|\nP2|14.4|0|\n");
    }
    // A failed write is reported as such.
    Preparar("drop table estoque");
    RoteiroMensagens roteiro;
    EXPECT_FALSE(AjustarPrecosMargem("1"));
}

// The copy replaces the destination's items as one unit: either the whole source kit ends up there
// or the old one remains.
TEST_F(Produtos, ClonarKitSubstituiOsItensDoDestinoOuNadaMuda) {
    // The source has two items that differ in quantity, deduction company and cost, so a column
    // lost or swapped in the copy would show. X9 is the destination's old item and must disappear.
    Preparar("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
             "('Loja','P1','M1',2.5,'Loja',3),('Loja','P1','P2',1,'Outra',12),('Loja','P2','X9',7,'Loja',1)");
    const auto kit = [this](const char *empresa, const char *produto) {
        // Ordered by record number, so the result also shows that the items were copied in the
        // order of the source.
        return Todas(QStringLiteral("select codigo,qtde,empresabaixa,precocusto from kitprima where empresa='%1' and "
                                    "codigoproduto='%2' order by recno")
                         .arg(empresa, produto));
    };
    ASSERT_TRUE(ClonarKitPrima("Loja", "P1", "Loja", "P2"));
    EXPECT_EQ(kit("Loja", "P2"), "M1|2.5|Loja|3|\nP2|1|Outra|12|\n");
    // The deduction company travels with the item and is not replaced by the destination's
    // company: both rows keep Loja and Outra although the new kit belongs to Outra.
    ASSERT_TRUE(ClonarKitPrima("Loja", "P1", "Outra", "P9"));
    EXPECT_EQ(kit("Outra", "P9"), "M1|2.5|Loja|3|\nP2|1|Outra|12|\n");
    EXPECT_EQ(kit("Loja", "P1"), "M1|2.5|Loja|3|\nP2|1|Outra|12|\n");

    // An insert that fails leaves the destination's old kit.
    Preparar("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa) values ('Loja','P3','M1',1,'Loja')");
    // The trigger rejects only the second item of the copy onto P3. By then the old kit has been
    // dealt with and M1 inserted, so the failure falls in the middle of the replacement.
    Preparar("create trigger kitprima_falha before insert on kitprima for each row begin if new.codigo='P2' and "
             "new.codigoproduto='P3' then signal sqlstate '45000' set message_text='falha'; end if; end");
    RoteiroMensagens roteiro;
    EXPECT_FALSE(ClonarKitPrima("Loja", "P1", "Loja", "P3"));
    // The quantity tells the two M1 rows apart: 1 is the old item and 2.5 would be the copied one.
    // Reading 1 proves that the work done before the failed insert was undone.
    EXPECT_EQ(kit("Loja", "P3"), "M1|1|Loja|0|\n");
    EXPECT_FALSE(roteiro.mostradas.isEmpty());
}

// Uses the adjustment and clone panels as a user does, with keys, clicks and answers, in three
// openings that share the database. The prices left by one opening are the starting point of the
// next.
TEST_F(Produtos, PaineisDeAjusteEClonagemNoEditor) {
    Preparar("insert into estoquepreco (tabelacodigo,empresa,codigo,descricao,preco) values "
             "(1,'Loja','','Varejo',0),(1,'Loja','P1','',20),(1,'Loja','P2','',30)");
    holder->ListaDireitos = {"estoquemultiploalterar"};
    QString detalhe;
    aoMostrarModal = [&](TTabelasAdmin *e) {
        auto *ajuste = e->findChild<QLineEdit *>("EdAjustePreco");
        ASSERT_TRUE(ajuste && e->findChild<QPushButton *>("BtImportarAux"));
        // "10" and Enter: the tool moves the focus to the detail grid, and that must not run it again.
        Mostrar(e);
        // A percentage its kind refuses changes no price, whatever a question is answered.
        DigitarNoCampo(ajuste, "-7");
        {
            // "SIM" is ready twice, so a question asked about the refused value would be accepted
            // and would change the prices. The unchanged 20 and 30 therefore show that no
            // adjustment ran.
            RoteiroMensagens recusa({"SIM", "SIM"});
            Tecla(e, Qt::Key_Return);
            EXPECT_EQ(Todas("select preco from estoquepreco where codigo<>'' order by codigo"), "20|\n30|\n");
        }
        DigitarNoCampo(ajuste, "10");
        RoteiroMensagens roteiro({"SIM", "SIM"});  // a second question would be answered too
        Tecla(e, Qt::Key_Return);
        // One question only. Enter runs the adjustment and the focus then leaves the field, and a
        // second run would ask again, accept the second "SIM" and raise 22 to 24.2.
        EXPECT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_EQ(roteiro.ultimoTexto(), "Ana, deseja ajustar preço de venda em todos os produtos desta tabela ?");
        // Read from the editor's own detail dataset, to show that the items on screen were loaded
        // again after the update and not only changed in the database.
        detalhe = Texto(e->DatasetDetalhe(), "preco");
    };
    EditarTabela("estoquepreco", "", "", 0, "", nullptr);
    EXPECT_EQ(Todas("select preco from estoquepreco where codigo<>'' order by codigo"), "22|\n33|\n");
    EXPECT_EQ(detalhe, "22");

    // After the recalculation from cost, a pass through the percentage that types nothing (a
    // click in and out, the print panel's Esc handing the focus on) asks nothing and writes nothing.
    Preparar("update estoquepreco set ajustepercentual=50 where codigo=''");
    // The right to print is added so that the print button used in the hook can be pressed.
    holder->ListaDireitos = {"estoquemultiploalterar", "estoquemultiploimprimir"};
    QStringList depois;
    aoMostrarModal = [&](TTabelasAdmin *e) {
        Mostrar(e);
        {
            // This script ends with its block, so the question of the recalculation is counted
            // here and does not mix with the messages collected for the steps after it.
            RoteiroMensagens roteiro({"SIM"});
            ClicarBotao(e, "BtAjusteSiga");
            EXPECT_EQ(roteiro.mostradas.size(), 1);
        }
        // A "SIM" is left ready for a question that must not come. If one did, it would be listed
        // and the prices would change as well, so both checks after the window would fail.
        RoteiroMensagens roteiro({"SIM"});
        Clicar(e->findChild<QLineEdit *>("EdAjustePreco"));
        ClicarCelula(e->DbgQuery, 0);
        ClicarBotao(e, "BtImprimir");
        Esc(e);
        for (const auto &m : roteiro.mostradas) depois << m.texto;
    };
    EditarTabela("estoquepreco", "", "", 0, "", nullptr);
    EXPECT_EQ(depois, QStringList());
    EXPECT_EQ(Todas("select preco from estoquepreco where codigo<>'' order by codigo"), "15|\n18|\n");

    // P1 is the first product of the list and so the source of the clone. P2's X9 must give way to
    // P1's M1.
    Preparar("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa) values "
             "('Loja','P1','M1',2,'Loja'),('Loja','P2','X9',1,'Loja')");
    holder->ListaDireitos = {"receitaalterar"};
    QStringList mensagens;
    aoMostrarModal = [&](TTabelasAdmin *e) {
        e->BtClonar->click();
        // isHidden reads the panel's own state. isVisible would also need the window and each
        // parent to be shown, and this hook does not call Mostrar.
        EXPECT_FALSE(e->PnClonar->isHidden());
        auto *codigo = e->PnClonar->findChild<QLineEdit *>("EdClonarCodigo");
        EXPECT_EQ(e->PnClonar->findChild<QLineEdit *>("EdClonarEmpresa")->text(), "Loja");
        // One destination for each outcome: empty, the source itself and a valid product. Only the
        // last may write, so the final query finds a single replacement.
        for (const char *destino : {"", "P1", "P2"}) {
            codigo->setText(destino);
            // A new script for each destination, so the last text read belongs to this click and
            // the "SIM" is available again.
            RoteiroMensagens roteiro({"SIM"});
            e->PnClonar->findChild<QPushButton *>("BtSigaClonar")->click();
            mensagens << roteiro.ultimoTexto();
        }
    };
    EditarKitPrima(*Novo(), "Produção");
    EXPECT_EQ(mensagens, QStringList({"Ana, defina primeiro o produto destino !!!",
                                      "Ana, não é possivel clonar um produto para ele mesmo !!!",
                                      "Ana, clonagem para o produto realizada com sucesso!!!"}));
    EXPECT_EQ(Todas("select codigo from kitprima where codigoproduto='P2'"), "M1|\n");
}

}  // namespace

namespace {

// A kit is cloned onto a product of the stock: a code typed that is none is refused, and
// nothing is cloned onto it.
TEST_F(Produtos, ClonarSoParaProdutoDoEstoque) {
    // P1 is the only kit, so the editor opens on it and a clone would take its item.
    Preparar("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa) values ('Loja','P1','M1',2,'Loja')");
    holder->ListaDireitos = {"receitaalterar"};
    // Makes the refusal of a typed value arrive as a message, so the script in the hook can
    // collect it. It must be alive while the editor is open.
    RecusasComoMensagens naTela;
    QStringList recusas;
    aoMostrarModal = [&](TTabelasAdmin *e) {
        Mostrar(e);
        ClicarBotao(e, "BtClonar");
        auto *codigo = e->PnClonar->findChild<QLineEdit *>("EdClonarCodigo");
        // A failed assertion here leaves only the hook, not the test. The size check after the
        // window then fails too, because no refusal was collected.
        ASSERT_TRUE(codigo && codigo->isVisible());
        RoteiroMensagens roteiro({"SIM"});
        DigitarNoCampo(codigo, "ZZ9");
        ClicarBotao(e, "BtSigaClonar");
        for (const auto &m : roteiro.mostradas) recusas << m.texto;
    };
    EditarKitPrima(*Novo(), "Produção");
    // Exactly one message: the code was stopped at the field, and neither the clone question nor a
    // success text followed it.
    ASSERT_EQ(recusas.size(), 1);
    EXPECT_EQ(recusas[0], "'ZZ9' não é um valor válido para Código do produto que deve clonar todos os itens do kit: "
                          "não está na lista.");
    EXPECT_EQ(Valor("select count(*) from kitprima where codigoproduto='ZZ9'"), "0");
}

// A filter that shows no price table leaves no items on screen, and "Siga" of the
// adjustment then says that no table is selected.
TEST_F(Produtos, FiltroSemTabelaDePrecoEsvaziaOsItens) {
    Preparar("insert into estoquepreco (tabelacodigo,empresa,codigo,descricao,preco) values "
             "(4,'Loja','','Varejo',0),(4,'Loja','P1','',20)");
    holder->ListaDireitos = {"estoquemultiplover", "estoquemultiploalterar"};
    // Both start at -1 so that a hook that never ran cannot pass for an empty item list.
    int itensAntes = -1, itensDepois = -1;
    QString aviso;
    aoMostrarModal = [&](TTabelasAdmin *e) {
        Mostrar(e);
        itensAntes = e->DbgQuery->model()->rowCount();
        ClicarBotao(e, "BtFiltro");
        // The filter's field is reached by its name, after the filter button has been pressed.
        QLineEdit *codigo = e->EdicaoFiltro(QStringLiteral("FtEstoquePrecoCodigoTabela"));
        ASSERT_NE(codigo, nullptr);
        Clicar(codigo);
        // No price table has code 99, since only 4 was inserted, so the filter leaves the list
        // empty.
        Digitar(e, QStringLiteral("99"));
        ClicarBotao(e, "SigaFiltrar");
        itensDepois = e->DbgQuery->model()->rowCount();
        // Created only now, so the text read after the click is the answer of the adjustment
        // button and not a message from the filter.
        RoteiroMensagens roteiro;
        ClicarBotao(e, "BtAjusteSiga");
        aviso = roteiro.ultimoTexto();
    };
    EditarTabela("estoquepreco", "M", "estoquemultiplover", 0, "", nullptr);
    EXPECT_EQ(itensAntes, 1);
    EXPECT_EQ(itensDepois, 0);
    EXPECT_EQ(aviso, ApelidoUsuario + ", nenhuma tabela de preço selecionada !!!");
}

// The IPI adjustments opened by the SPED screen: a new row takes the screen's company and the
// register, the title counts the row once saved, and "Preview" (no listing here) is off.
TEST_F(Produtos, AjusteE530DaTelaDoSpedLevaAEmpresa) {
    catalogo->CriaSpedE520_E530(nullptr);
    holder->ListaDireitos = {"spede530incluir", "spede530alterar", "spede530imprimir"};
    QString titulo;
    // Starts as true, so the check for false at the end can pass only if the hook really read the
    // button.
    bool preview = true;
    aoMostrarModal = [&](TTabelasAdmin *e) {
        Mostrar(e);
        preview = e->BtImprimir->isEnabled();
        // The date and the amount are typed in local form, and the company is not typed at all: it
        // has to come from the opening call.
        EXPECT_TRUE(IncluirDigitando(e, {{"Data", "31/03/2025"}, {"VL_AJ", "7,50"}}));
        titulo = e->windowTitle();
    };
    QLabel origem;
    EditarTabela("spedE520_E530", "E530", "", 0, "LOJA", &origem);
    // The company is stored as the caller passed it, "LOJA", and the register as "E530". The typed
    // 31/03/2025 and 7,50 become the stored date 2025-03-31 and the number 7.5.
    EXPECT_EQ(Todas("select empresa,registro,data,vl_aj from spedE520_E530"), "LOJA|E530|2025-03-31|7.5|\n");
    EXPECT_EQ(titulo, " Registro E530 - 1 Registro(s)");
    EXPECT_FALSE(preview);
}

// In both IPI editors a second "Incluir" on the untouched new row keeps that row, so leaving
// stores nothing; "Salvar" of a row without its date or an amount is refused by the field's name.
TEST_F(Produtos, AjustesE520E530SemLinhaVaziaNemSemDataOuValor) {
    using Celulas = QList<std::pair<const char *, QString>>;
    catalogo->CriaSpedE520_E530(nullptr);
    holder->ListaDireitos = {"spede520incluir", "spede520alterar", "spede530incluir", "spede530alterar"};
    // The position in this list matters: the case below removes index 4, VL_OC_IPI, with mid(0, 4)
    // and mid(5). Inserting an amount before it would leave out another field than the one named
    // in campoValor.
    const Celulas valores520{{"VL_SD_ANT_IPI", "1"}, {"VL_DEB_IPI", "2"}, {"VL_CRED_IPI", "3"}, {"VL_OD_IPI", "4"},
                             {"VL_OC_IPI", "5"},     {"VL_SC_IPI", "6"},  {"VL_SD_IPI", "9"}};
    const struct {
        // Each register gets one row that lacks only its date and one that lacks an amount. One
        // missing value per row makes clear which rule has refused it.
        const char *registro;
        Celulas semData, semValor;
        const char *campoValor;
    } casos[] = {
        {"E520", valores520, Celulas{{"Data", "31/03/2025"}} + valores520.mid(0, 4) + valores520.mid(5), "VL_OC_IPI"},
        {"E530", {{"VL_AJ", "7,50"}}, {{"Data", "31/03/2025"}, {"IND_AJ", "0"}}, "VL_AJ"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.registro);
        // Both registers live in the same table, so it is emptied before each one for the count of
        // zero to hold.
        Preparar("delete from spedE520_E530");
        RoteiroMensagens roteiro;
        QStringList recusas;
        aoMostrarModal = [&](TTabelasAdmin *e) {
            Mostrar(e);
            // The date column shows a whole date.
            const int data = ColunaDe(e->Grid1, QStringLiteral("data"));
            ASSERT_GE(data, 0);
            // The width is measured with the grid's own font, with 6 pixels to spare, so the check
            // does not depend on the font of the machine.
            EXPECT_GE(e->Grid1->columnWidth(data), e->Grid1->fontMetrics().horizontalAdvance(QStringLiteral("16/12/2026")) + 6);
            ClicarBotao(e, "BtIncluir");
            ClicarBotao(e, "BtIncluir");
            // Still in insert state after the second click and with nothing in the database: the
            // untouched row was neither posted nor exchanged for a saved one.
            EXPECT_EQ(e->DatasetGrade()->State(), sql::DatasetState::Insert);
            EXPECT_EQ(Valor("select count(*) from spedE520_E530"), "0");
            for (const Celulas &linha : {c.semData, c.semValor}) {
                EXPECT_FALSE(IncluirDigitando(e, linha));
                // Collected right after each attempt, because the script is shared by the whole
                // opening and a later message would replace the last text.
                recusas << roteiro.ultimoTexto();
            }
            // Leaves through the exit button with an untouched new row open. The count after the
            // window shows that closing did not store it.
            ClicarBotao(e, "BtIncluir");
            ClicarBotao(e, "BtSaida");
        };
        QLabel origem;
        EditarTabela("spedE520_E530", c.registro, "", 0, "LOJA", &origem);
        EXPECT_EQ(Valor("select count(*) from spedE520_E530"), "0");
        ASSERT_EQ(recusas.size(), 2);
        EXPECT_TRUE(recusas[0].contains(QStringLiteral("Data não pode ficar em branco"), Qt::CaseInsensitive))
            << recusas[0].toStdString();
        EXPECT_TRUE(recusas[1].contains(QLatin1String(c.campoValor) + QStringLiteral(" não pode ficar em branco")))
            << recusas[1].toStdString();
    }
}

// A new row the user only opened ("Incluir") holds the register's defaults, not typing: Esc
// closes the editor without the question and stores nothing.
TEST_F(Produtos, AjustesE520E530IncluirSoENadaPergunta) {
    catalogo->CriaSpedE520_E530(nullptr);
    holder->ListaDireitos = {"spede520incluir", "spede520alterar", "spede530incluir", "spede530alterar"};
    for (const char *registro : {"E520", "E530"}) {
        SCOPED_TRACE(registro);
        RoteiroMensagens roteiro;
        // Starts as true and becomes false only when the hook finds the window gone after Esc, so
        // a hook that stopped early fails the test.
        bool aberta = true;
        aoMostrarModal = [&](TTabelasAdmin *e) {
            Mostrar(e);
            ClicarBotao(e, "BtIncluir");
            ASSERT_EQ(e->DatasetGrade()->State(), sql::DatasetState::Insert);
            Esc(e);
            // Lets pending events run, so that a close requested by Esc has taken effect before
            // the window is examined.
            Processar();
            aberta = e->isVisible();
        };
        QLabel origem;
        EditarTabela("spedE520_E530", registro, "", 0, "LOJA", &origem);
        // A message of type "?" is a question. Other kinds would be tolerated here; what must not
        // appear is a request to confirm the exit.
        for (const PedidoMensagem &m : roteiro.mostradas) EXPECT_NE(m.tipo, "?") << m.texto.toStdString();
        EXPECT_FALSE(aberta);
        EXPECT_EQ(Valor("select count(*) from spedE520_E530"), "0");
    }
}

// The adjustment's columns take only what they can store: IND_AJ offers 0 and 1 and refuses 7
// by its name, a negative amount and a company no row has are refused by the column's
// name, a row without its company is refused naming it; the description takes its 60
// characters and no more; "Incluir" then Enter with nothing typed stores no row. A listed
// start is completed ("out" is "Outra").
TEST_F(Produtos, AjusteE530SoOQueAsColunasGuardam) {
    catalogo->CriaSpedE520_E530(nullptr);
    holder->ListaDireitos = {"spede530incluir", "spede530alterar"};
    using Celulas = QList<std::pair<const char *, QString>>;
    const Celulas inicio{{"Data", "31/03/2025"}, {"IND_AJ", "1"}};
    // A complete, valid row. The cases below add a company to it, so the company is the only thing
    // that can be refused; the negative amount builds on the shorter row because it brings its own
    // VL_AJ.
    const Celulas base = inicio + Celulas{{"VL_AJ", "7,50"}};
    RoteiroMensagens roteiro;
    RecusasComoMensagens recusas;
    QStringList itensInd, vistos;
    // Starts with a text the field can never hold, so an empty result at the end means that the
    // refused 7 was really left out and not that the hook stopped before reading it.
    QString indDigitado = QStringLiteral("<sem lista>");
    aoMostrarModal = [&](TTabelasAdmin *e) {
        Mostrar(e);
        sql::Dataset *ds = e->DatasetGrade();
        ClicarBotao(e, "BtIncluir");
        // Typing opens the cell's own editor, and the cast succeeds only if that is a list.
        // Otherwise no options are collected and the comparison with 0 and 1 fails.
        if (auto *ind = qobject_cast<QComboBox *>(DigitarNaCelula(e->Grid1, LinhaDestacada(e->Grid1), "IND_AJ", "7")))
            for (int i = 0; i < ind->count(); ++i) itensInd << ind->itemText(i);
        Tecla(e, Qt::Key_Return);
        vistos << roteiro.ultimoTexto();
        indDigitado = Texto(ds, "IND_AJ");
        // Drops the row with the refused value, so that the next attempts start from the list
        // without a pending insert.
        ClicarBotao(e, "BtCancelar");
        for (const Celulas &linha : {inicio + Celulas{{"VL_AJ", "-5"}}, base + Celulas{{"empresa", "Zzz"}},
                                     base + Celulas{{"empresa", ""}}}) {
            // Cleared for each row so that the count below belongs to it alone. One refusal must
            // give one message, not one from the cell and another from the save.
            roteiro.mostradas.clear();
            EXPECT_FALSE(IncluirDigitando(e, linha));
            QStringList todas;
            for (const auto &m : roteiro.mostradas) todas << m.texto;
            EXPECT_EQ(todas.size(), 1) << todas.join(" / ").toStdString();
            vistos << roteiro.ultimoTexto();
        }
        // The description takes its column's 60 characters and no more.
        ClicarBotao(e, "BtIncluir");
        auto *descricao =
            qobject_cast<QLineEdit *>(DigitarNaCelula(e->Grid1, LinhaDestacada(e->Grid1), "DESCR_AJ", QString(61, QLatin1Char('x'))));
        ASSERT_NE(descricao, nullptr);
        EXPECT_EQ(descricao->text().size(), 60);
        ClicarBotao(e, "BtCancelar");
        // "Incluir", then Enter on every column with nothing typed.
        ClicarBotao(e, "BtIncluir");
        // One Enter for each column of the model walks past the end of the row, where an edited
        // row would be posted. The untouched one must go back to browsing with nothing stored.
        for (int i = 0; i < e->Grid1->model()->columnCount(); ++i) Tecla(e, Qt::Key_Return);
        EXPECT_EQ(ds->State(), sql::DatasetState::Browse);
        EXPECT_EQ(Valor("select count(*) from spedE520_E530"), "0");
        EXPECT_TRUE(IncluirDigitando(e, base + Celulas{{"empresa", "out"}}));
    };
    QLabel origem;
    EditarTabela("spedE520_E530", "E530", "", 0, "Loja", &origem);
    EXPECT_EQ(itensInd, (QStringList{"0", "1"}));
    EXPECT_EQ(indDigitado, "");
    // One text from the refused indicator and three from the rows, in that order. The indexed
    // checks below need this size, so the test stops here if it differs.
    ASSERT_EQ(vistos.size(), 4);
    EXPECT_EQ(vistos[0], "'7' não é um valor válido para IND_AJ(0,1): não está na lista.");
    EXPECT_EQ(vistos[1], "'-5' não é um valor válido para VL_AJ: não aceita valor negativo.");
    EXPECT_EQ(vistos[2], "'Zzz' não é um valor válido para EMPRESA [F3]: não está na lista.");
    EXPECT_EQ(vistos[3], "EMPRESA [F3] não pode ficar em branco !!!");
    // Only the last row was stored. Its company was typed as "out" and completed to "Outra", which
    // also replaced the "Loja" passed by the caller.
    EXPECT_EQ(Todas("select empresa,ind_aj,vl_aj from spedE520_E530"), "Outra|1|7.5|\n");
}

// Opened over another screen (the customer register), the price tables' window is wide enough
// for its buttons and, beside the items page, for the tables' first columns.
TEST_F(Produtos, PrecosMultiplosSobreOutraTelaMostramBotoesEColunas) {
    Preparar("insert into estoquepreco (tabelacodigo,empresa,codigo,descricao,preco) values "
             "(1,'Loja','','Varejo',0),(1,'Loja','P1','',21)");
    // Rights to include and to change, so that the buttons of both are on when the window is
    // examined.
    holder->ListaDireitos = {"estoquemultiploincluir", "estoquemultiploalterar"};
    aoMostrarModal = [](TTabelasAdmin *e) {
        // Given an origin label, the editor must open as a window of its own size and not fill the
        // screen.
        EXPECT_FALSE(e->windowState() & Qt::WindowMaximized);
        SalvarTela(e, "TTabelasAdmin_estoquepreco");
    };
    modais = 0;
    QLabel cadastro;
    EditarTabela("estoquepreco", "", "", 0, "", &cadastro);
    EXPECT_EQ(modais, 1);
}

}  // namespace

namespace {

// A price typed in an item cell and handed to its row with Enter is not stored until Salvar:
// Esc then asks before the editor goes ("Sim" stores it, "Não" drops it, "Cancelar" keeps the
// editor with the price typed).
TEST_F(Produtos, EscDepoisDoEnterNoPrecoPerguntaAntes) {
    // The resposta is the answer to the question raised by Esc. The stored price starts at 20 and
    // the typed one is 33, so 33 in the database means that the row was saved and 20 that it was
    // not.
    const struct {
        const char *resposta, *gravado;
        bool aberto;
    } casos[] = {{"CANCELAR", "20", true}, {"SIM", "33", false}, {"NAO", "20", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.resposta);
        Preparar("delete from estoquepreco");
        Preparar("insert into estoquepreco (tabelacodigo,empresa,codigo,descricao,preco) values "
                 "(5,'Loja','','Varejo',0),(5,'Loja','P1','',20)");
        holder->ListaDireitos = {"estoquemultiploalterar", "estoquemultiploincluir"};
        RoteiroMensagens roteiro({QString::fromLatin1(c.resposta)});
        bool aberto = false;
        QString celula;
        Entrar("estoquepreco", [&](TTabelasAdmin *e) {
            // Esc may close and destroy the editor. The guarded pointer becomes null in that case,
            // so the lines after it can test it, where the plain pointer could not be used.
            const QPointer<TTabelasAdmin> editor(e);
            ClicarCelula(e->Grid1, 0);
            const int linha = LinhaCom(e->DbgQuery, "codigo", "P1");
            ASSERT_GE(linha, 0);
            ASSERT_NE(DigitarNaCelula(e->DbgQuery, linha, "preco", "33"), nullptr);
            // Enter hands the value from the cell to the row in memory, and only then is Esc
            // pressed. The case is about an edit that is no longer in the cell but not yet stored.
            Tecla(e, Qt::Key_Return);
            Esc(e);
            aberto = editor && editor->isVisible();
            if (aberto) celula = TextoCelula(e->DbgQuery, linha, "preco");
            // When "CANCELAR" kept the editor open, it still has to be closed, and that may ask
            // again. "NAO" drops the price, which is why 20 is expected in the database for this
            // case too.
            roteiro.respostas = {QStringLiteral("NAO")};
            if (editor) editor->close();
        });
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        // Only the first message is examined, because closing the editor that was kept open may
        // add a second one. It is recognised by its code rather than by its wording.
        EXPECT_EQ(roteiro.mostradas.first().codigoEspecial, CodigoPerguntaGravar);
        EXPECT_EQ(aberto, c.aberto);
        if (c.aberto) { EXPECT_TRUE(celula.startsWith("33")) << celula.toStdString(); }
        // Rounded so that the number comes back without decimals and can be compared as plain
        // text.
        EXPECT_EQ(Valor("select round(preco) from estoquepreco where codigo='P1'"), c.gravado);
    }
}

}  // namespace
