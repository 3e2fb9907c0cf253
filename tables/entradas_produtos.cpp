// Entry points of the tables that classify, price and produce products: stock groups, units,
// grid descriptions, price tables with their items, kits, restaurant tables and the production
// lookups.
#include "core/direitos.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "platform/sql/ligacaograde.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "tables/ferramentasproduto.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtGui/QFont>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <vector>

namespace zv {

namespace {

// Keeps the second argument of the check the same for all rights asked through it in this code.
bool Direito(const QString &chave) { return VerificarDireito(chave, false); }

// The "Cindora" word when the running program is the restaurant edition, else "Produção".
QString PalavraEdicao() {
    // Any module name without "Cindora" gives "Produção", so there are only two answers. The
    // comparison is case-sensitive. KitPrima's branch for another word can be reached only through
    // EditarKitPrima, where the caller chooses it.
    return NomeModulo.text().contains(QLatin1String("Cindora")) ? QStringLiteral("Cindora") : QStringLiteral("Produção");
}

void MostrarAba(QTabWidget *abas, QWidget *pagina, const QString &legenda = QString()) {
    const int i = abas->indexOf(pagina);
    // indexOf gives -1 when the page is not in this tab widget, and the call then does nothing. An
    // empty legend keeps the tab's present text.
    if (i < 0) return;
    abas->setTabVisible(i, true);
    if (!legenda.isEmpty()) abas->setTabText(i, legenda);
}

void MostrarFolhaFiltro(TTabelasAdmin &e, const char *nome, const QString &legenda = QString()) {
    // The sheet is found by its object name, so renaming it in the form breaks the link without a
    // compile error: the search gives null and the sheet just does not appear.
    if (QWidget *folha = e.PgFiltro->findChild<QWidget *>(QString::fromLatin1(nome))) MostrarAba(e.PgFiltro, folha, legenda);
}

// Starts from the grid's own font and changes only the size, so family and weight are kept. The
// header receives the same font explicitly, to stay in step with the rows.
void Fontes(QTableView *grade, int pontos) {
    QFont f = grade->font();
    f.setPointSize(pontos);
    grade->setFont(f);
    grade->horizontalHeader()->setFont(f);
}

}  // namespace

// Friend of the editor: the entry points share its record-button and opening helpers.
struct EntradasProdutos {
    using E = TTabelasAdmin;

    // One row of the plain tables: the statement, the key and title, the mode ("*" the argument),
    // the buttons by the right prefix and those always on.
    struct Simples {
        // A column that does not apply holds "" and not null, because Abrir reads the first
        // character of letras and converts the others directly.
        const char *nome, *sql, *chave, *titulo, *modo, *direito, *letras, *ligados;
    };

    // Built on the first call and kept until the program ends. The registered closures refer to
    // its elements, so the vector has to stay constant: growing it later would leave them pointing
    // at freed rows.
    static const std::vector<Simples> &Tabelas() {
        // How rows differ: "subgrupo" asks the rights under its prefix and always opens in mode
        // "M"; "margem" has no right, gets its buttons from the last column and opens with an
        // empty mode; "destino" has "*" and takes the caller's mode.
        static const std::vector<Simples> t{
            {"subgrupo", "select * from subgrupo order by descricao", "subgrupo", "Sub-Grupo de Estoque", "M", "subgrupo", "EIPA", ""},
            {"grusub", "select * from grusub order by grupo", "grusub", "Grupo x SubGrupo de Estoque", "M", "grusub", "EIA", ""},
            {"gradedesc1", "select * from gradedesc1 order by gradedesc1", "gradedesc1", "Grade descrição 1", "M", "gradedesc1", "EIA", ""},
            {"gradedesc2", "select * from gradedesc2 order by gradedesc2", "gradedesc2", "Grade descrição 2", "M", "gradedesc2", "EIA", ""},
            {"preco", "select * from preco order by cliente", "preco", "Preço e prazo por cliente", "M", "Preco", "EIPA", ""},
            {"margem", "select * from margem order by margemInicio", "margem", "Margem de Lucro para Comissão", "", "", "", "EIA"},
            {"codorigfornec", "select * from codorigfornec order by recno desc", "codorigfornec",
             "Relação de Produtos - Associação entre códigos", "*", "", "", "FEPA"},
            {"imgfastfood", "select * from imgfastfood order by imfast", "imgfastfood", "Imagens FastFood", "M", "", "", "IPA"},
            {"imggrupofastfood", "select * from imggrupofastfood order by imfast", "imggrupofastfood", "Imagens Grupo Fast Food",
             "M", "", "", "IPA"},
            {"obscoz", "select * from obscoz order by codigo", "obscoz", "Observação para a Cozinha", "M", "cozinha", "EIA", ""},
            {"mesas", "select * from mesas order by mesa", "mesas", "Mesas", "", "Mesa", "EIPA", ""},
            {"titulo01", "select * from titulo01 order by descricao", "titulo01", "Titulo 01", "M", "", "", "EIA"},
            {"titulo02", "select * from titulo02 order by descricao", "titulo02", "Titulo 02", "M", "", "", "EIA"},
            {"titulo03", "select * from titulo03 order by descricao", "titulo03", "Titulo 03", "M", "", "", "EIPA"},
            {"titulo04", "select * from titulo04 order by descricao", "titulo04", "Titulo 04", "M", "", "", "EIPA"},
            {"titulo05", "select * from titulo05 order by descricao", "titulo05", "Titulo 05", "M", "", "", "EIPA"},
            {"titulo06", "select * from titulo06 order by descricao", "titulo06", "Titulo 06", "M", "", "", "EIPA"},
            {"titulo07", "select * from titulo07 order by descricao", "titulo07", "Titulo 07", "M", "", "", "EIPA"},
            {"titulo08", "select * from titulo08 order by descricao", "titulo08", "Titulo 08", "M", "", "", "EIPA"},
            {"titulo09", "select * from titulo09 order by descricao", "titulo09", "Titulo 09", "M", "", "", "EIPA"},
            {"titulo10", "select * from titulo10 order by descricao", "titulo10", "Titulo 10", "M", "", "", "EIPA"},
            {"titulo11", "select * from titulo11 order by descricao", "titulo11", "Titulo 11", "M", "", "", "EIPA"},
            {"titulo12", "select * from titulo12 order by descricao", "titulo12", "Titulo 12", "M", "", "", "EIPA"},
            {"destino", "select * from destino order by destino", "destino", "Tabela de destino de produção", "*", "tabeladestino", "IEA", ""},
            {"operador", "select * from operador order by operador", "operador", "Tabela de operador de processos", "*",
             "tabelaoperador", "IEA", ""},
            {"prodativ", "select * from prodativ order by atividade", "prodativ", "Tabela de Atividade de Produção", "*",
             "tabelaprocesso", "EIPA", ""},
            {"prodcomplexidade", "select * from prodcomplexidade order by qtprocesso", "prodcomplexidade",
             "Tabela de complexidade", "*", "tabelacomplexidade", "EIA", ""},
            {"prodprojeto", "select * from prodprojeto order by projeto", "prodprojeto", "Tabela de Projetos", "*", "", "", "IEA"},
            {"maquina", "select * from maquina order by maquina", "maquina", "Tabela de Máquinas", "*", "tabelamaquina", "IEA", ""},
        };
        return t;
    }

    // Opens one row in a fixed order: general setup, buttons by right, buttons always on,
    // exceptions for single tables, then the opening. The exceptions come after both button
    // helpers so that they have the last word.
    static void Abrir(E &e, const Simples &s, const QString &modo) {
        e.Geral();
        // Empty letters mean the table has no rights to ask, as with "titulo01", and its buttons
        // come from the next line alone.
        if (*s.letras) e.botoesPorDireito(QString::fromLatin1(s.direito), s.letras);
        e.botoesLigados(s.ligados);
        const QString chave = QString::fromLatin1(s.chave);
        // The associations are not created from this screen, so including is switched off whatever
        // the row's letters turned on.
        if (chave == QLatin1String("codorigfornec")) e.BtIncluir->setEnabled(false);
        if (chave == QLatin1String("imgfastfood") || chave == QLatin1String("imggrupofastfood")) e.BtExcluir->setEnabled(false);
        if (chave == QLatin1String("mesas")) {
            // Besides its grid, the restaurant table shows its last order and opening in the
            // complementary page. The slots are filled before the opening, and
            // MontaPaginaComplementar runs after it, once the dataset is bound.
            CamposComplementares[0] = QStringLiteral("ultimopedido");
            CamposComplementares[1] = QStringLiteral("abertura");
        }
        // "*" stands for the caller's mode and anything else is used literally, including "" for
        // an empty mode. qstrcmp compares the text; a plain == would compare pointers.
        const QString m = qstrcmp(s.modo, "*") == 0 ? modo : QString::fromLatin1(s.modo);
        // The title is decoded as UTF-8 for its accents. Statement and key are plain ASCII, so
        // Latin-1 is enough for them; an accent added there would come out wrong.
        e.abrirTabGen(QString::fromLatin1(s.sql), QString::fromUtf8(s.titulo), m, chave);
        if (chave == QLatin1String("mesas")) e.MontaPaginaComplementar();
        if (chave == QLatin1String("codorigfornec")) e.setWindowState(Qt::WindowMaximized);
    }

    static void Grupo(E &e, const QString &modo) {
        e.Geral();
        e.botoesPorDireito(QStringLiteral("grupo"), "EIPA");
        // The tree and tablet pages are made visible for the stock groups before the pages are
        // aligned and the table opened.
        MostrarAba(e.Pg, e.PgTreeView);
        MostrarAba(e.Pg, e.PgTablet);
        e.AlinharPaginas(false, 60);
        e.abrirTabGen(QStringLiteral("select * from grupo order by descricao"), QStringLiteral("Grupo de Estoque"), modo,
                      QStringLiteral("grupo"));
    }

    static void Unidade(E &e, const QString &modo) {
        e.Geral();
        // These rights are spelled command first, as in "alterarunidade", while botoesPorDireito
        // takes a prefix. That is why each button is set by hand.
        e.BtEditar->setEnabled(Direito(QStringLiteral("alterarunidade")));
        e.BtExcluir->setEnabled(Direito(QStringLiteral("excluirunidade")));
        e.BtIncluir->setEnabled(Direito(QStringLiteral("incluirunidade")));
        e.BtImprimir->setEnabled(Direito(QStringLiteral("imprimirunidade")));
        e.abrirTabGen(QStringLiteral("select * from unidade order by descricao"), QStringLiteral("Unidade de Estoque"), modo,
                      QStringLiteral("unidade"));
    }

    // The detail grid's buttons by three rights; saving follows including or changing.
    static void BotoesDetalhe(E &e, bool incluir, bool excluir, bool alterar) {
        e.BtIncluirAux->setEnabled(incluir);
        e.BtExcluirAux->setEnabled(excluir);
        e.BtAlterarAux->setEnabled(alterar);
        // A user who may only include still needs to save the new row, and so does one who may
        // only change. With the deleting right alone, saving stays off.
        e.BtSalvarAux->setEnabled(incluir || alterar);
    }

    // Shared by the screens with a main grid and a detail grid: TabGen feeds the first and AuxGen
    // the second. The percentage goes to AlinharPaginas, for example 65 for the prices and 50 for
    // the raw-material kits.
    static void Detalhe(E &e, const QString &legenda, int percentual) {
        e.Pg->setTabText(e.Pg->indexOf(e.PgQuery), legenda);
        sql::LigarGrade(e.DbgQuery, e.Fonte(e.Dados->AuxGen));
        e.AlinharPaginas(true, percentual);
    }

    static void EstoquePreco(E &e, const QString &modo) {
        e.Geral();
        e.BtFiltro->setEnabled(true);
        e.botoesPorDireito(QStringLiteral("estoquemultiplo"), "EIPA");
        // Shared state, set before the statement that ends with it: the main list comes out
        // ordered by "tabelacodigo". Left unset, the order would be whatever field another table
        // had chosen.
        CampoOrdem = QStringLiteral("tabelacodigo");
        MostrarFolhaFiltro(e, "PgEstoqueMultiplo", QStringLiteral("Multiplos Preços de produto"));
        // The items have rights of their own, so they are asked one by one here instead of being
        // copied from the main buttons.
        BotoesDetalhe(e, Direito(QStringLiteral("estoquemultiploincluir")), Direito(QStringLiteral("estoquemultiploexcluir")),
                      Direito(QStringLiteral("estoquemultiploalterar")));
        MostrarFerramentasPreco(e);
        Detalhe(e, QStringLiteral("Itens relacionados"), 65);
        Fontes(e.Grid1, 10);
        Fontes(e.DbgQuery, 9);
        // The list is emptied first, so that it offers the two price models and nothing from an
        // earlier setup.
        e.CbTipoListagem->clear();
        e.CbTipoListagem->addItems({QStringLiteral("Tabela de Preço modelo 1"), QStringLiteral("Tabela de Preço modelo 2")});
        // Grouping gives one line per price table: forty rows sharing a tabelacodigo appear once
        // in the main grid. The rows themselves belong to the detail grid, "Itens relacionados".
        e.abrirTabGen(QStringLiteral("select * from estoquepreco group by tabelacodigo order by ") + CampoOrdem,
                      QStringLiteral("Multiplos Preços de produto"), modo, QStringLiteral("estoquepreco"));
        e.FormatarTitulosTema(e.DbgQuery, 0);
        e.setWindowState(Qt::WindowMaximized);
    }

    // The word chooses between two editions of one screen. "Cindora" brings the gourmet rights and
    // the picture pages; any other word leaves the plain kit, without the picture tabs. The
    // table's entry passes the running edition, while EditarKit lets its caller decide.
    static void Kit(E &e, const QString &palavra) {
        e.Geral();
        e.BtFiltro->setEnabled(true);
        MostrarFolhaFiltro(e, "PgKit");
        const bool cindora = palavra == QLatin1String("Cindora");
        if (cindora) {
            e.botoesPorDireito(QStringLiteral("gourmetkit"), "EIPA");
        } else {
            // The plain rights read "excluirkit", prefix after the command.
            e.BtExcluir->setEnabled(Direito(QStringLiteral("excluirkit")));
            e.BtIncluir->setEnabled(Direito(QStringLiteral("incluirkit")));
            e.BtImprimir->setEnabled(Direito(QStringLiteral("imprimirkit")));
            e.BtEditar->setEnabled(Direito(QStringLiteral("alterarkit")));
        }
        QListWidget *lista = e.findChild<QListWidget *>(QStringLiteral("ImagemFast"));
        if (cindora) {
            // One right covers the picture, so choosing and clearing it are allowed or refused
            // together.
            const bool imagem = Direito(QStringLiteral("gourmetkitimagem"));
            // The list was searched by object name and may be null, as may the clearing button,
            // hence the tests on both.
            if (lista) lista->setEnabled(imagem);
            if (auto *limpa = e.findChild<QPushButton *>(QStringLiteral("BtNewLimpa"))) limpa->setEnabled(imagem);
            MostrarAba(e.Pg, e.PgTreeView, QStringLiteral("Imagem do kit para FastFood"));
            MostrarAba(e.Pg, e.PgTablet);
            e.AlinharPaginas(false, 30);
        }
        const sql::Field *produto = e.Dados->Kit->FindField(QStringLiteral("codigoproduto"));
        // The title follows the label of the product column: only the exact text "Código do
        // Procedimento [ F3 ]" gives "Kit de Procedimentos". A different label, even by one space,
        // or a missing column gives "Kit de Produtos". Change the label and this comparison
        // together.
        const bool procedimento = produto && produto->DisplayLabel() == QStringLiteral("Código do Procedimento [ F3 ]");
        e.DefineTabela(e.Dados->Kit, e.Fonte(e.Dados->Kit),
                       procedimento ? QStringLiteral("Kit de Procedimentos") : QStringLiteral("Kit de Produtos"), QString(),
                       QString(), QString(), 0);
        e.MontaPickup();
        // The picture page is selected only after the table is bound and the pick lists are built,
        // so that the editor opens on it. The plain edition never made that page visible here and
        // skips this.
        if (cindora) {
            e.Pg->show();
            e.Pg->setCurrentWidget(e.PgTreeView);
        }
        e.setWindowState(Qt::WindowMaximized);
    }

    // The recipes and the raw-material kits are the same table, "kitprima", under two editions.
    // Rights, filter and detail grid are common to both; the word decides the title and the extra
    // commands.
    static void KitPrima(E &e, const QString &palavra) {
        e.Geral();
        CampoOrdem = QStringLiteral("codigoproduto");
        // Each button by the production right, or failing it by the recipe right.
        const auto par = [](const char *comando) {
            // The command comes after the prefix: par("excluir") asks "producaokitprimaexcluir"
            // and, only if that is refused, "receitaexcluir". Holding either is enough.
            return Direito(QStringLiteral("producaokitprima") + QLatin1String(comando)) ||
                   Direito(QStringLiteral("receita") + QLatin1String(comando));
        };
        // Kept in variables because the same three answers rule both the main buttons and the
        // detail ones, so the kit and its items cannot disagree. Printing has no detail button and
        // is asked once.
        const bool excluir = par("excluir"), incluir = par("incluir"), alterar = par("alterar");
        e.BtExcluir->setEnabled(excluir);
        e.BtIncluir->setEnabled(incluir);
        e.BtImprimir->setEnabled(par("imprimir"));
        e.BtEditar->setEnabled(alterar);
        e.BtClonar->setEnabled(true);
        PrepararClonarKit(e);
        e.BtFiltro->setEnabled(true);
        MostrarFolhaFiltro(e, "PgKitMateriaPrima", QStringLiteral("Receituário"));
        BotoesDetalhe(e, incluir, excluir, alterar);
        // The table has repeated rows for a product, which the grouping folds into one line per
        // company and product. The same product in two companies still gives two lines. CampoOrdem
        // was set at the top of the method for this statement.
        e.Dados->TabGen->SetSql(QStringLiteral("select * from kitprima group by empresa,codigoproduto order by ") + CampoOrdem);
        Detalhe(e, QStringLiteral("Itens relacionados"), 50);
        QString titulo;
        // Only the two known editions reach DefineTabela, each with its own title. The restaurant
        // one replaces the listing choices, and the production one shows the import button
        // instead.
        if (palavra == QLatin1String("Cindora")) {
            e.CbTipoListagem->clear();
            e.CbTipoListagem->addItems({QStringLiteral("Receita única"), QStringLiteral("Receita Listagem")});
            titulo = QStringLiteral("Tabela de Índice técnico de produção");
        } else if (palavra == QStringLiteral("Produção")) {
            e.BtImportar->show();
            titulo = QStringLiteral("Kit de Matéria Prima");
        } else {
            return;  // another edition has no raw-material kits
        }
        // The mode is fixed at "M", so both ways into this screen open it alike.
        e.DefineTabela(e.Dados->TabGen, e.Fonte(e.Dados->TabGen), titulo, QStringLiteral("M"), QStringLiteral("max"),
                       QStringLiteral("kitprima"), 0);
    }

    static void KitProcesso(E &e) {
        e.Geral();
        CampoOrdem = QStringLiteral("codigoproduto");
        e.botoesPorDireito(QStringLiteral("producaokitprocesso"), "EIA");
        // Its filter sheet shows, so the button that opens it works too.
        e.BtFiltro->setEnabled(true);
        MostrarFolhaFiltro(e, "PgKitProcesso", QStringLiteral("Kit de Processos"));
        // The processes follow the rights of the kit itself, read back from the main buttons. This
        // must therefore come after botoesPorDireito. Note that isEnabled is also false while a
        // parent widget is disabled.
        BotoesDetalhe(e, e.BtIncluir->isEnabled(), e.BtExcluir->isEnabled(), e.BtEditar->isEnabled());
        Detalhe(e, QStringLiteral("Relação de processos"), 53);
        // As with the raw materials, a kit's rows are folded into one line per company and
        // product, and the detail grid is there for the processes.
        e.abrirTabGen(QStringLiteral("select * from kitprocesso group by empresa,codigoproduto order by ") + CampoOrdem,
                      QStringLiteral("Kit de Processos"), QString(), QStringLiteral("kitprocesso"));
        e.FormatarTitulosTema(e.DbgQuery, 0);
        e.setWindowState(Qt::WindowMaximized);
    }

    static void TipoImp(E &e) {
        e.Geral();
        e.botoesPorDireito(QStringLiteral("tabelaimpressao"), "EIA");
        // The tooltips carry the column name "observacao", on the page as well as on the memo, and
        // are set before the table opens. The legend of the tab is what the user reads.
        e.PgMemo->setToolTip(QStringLiteral("observacao"));
        e.DbMemo->setToolTip(QStringLiteral("observacao"));
        MostrarAba(e.Pg, e.PgMemo, QStringLiteral("Observação que deve Imprimir no rodapé da Ordem de Produção"));
        e.abrirTabGen(QStringLiteral("select * from tipoimp order by tipo"), QStringLiteral("Tipo de Impressão"), QString(),
                      QStringLiteral("tipoimp"));
        e.MontaPaginaComplementar();
        e.AlinharPaginas(false, 55);
    }

    // Leaves the dataset's statement as it finds it: EditarGradeMovimento narrows it beforehand,
    // while the registered entry opens it as it stands.
    static void GradeMovimento(E &e, const QString &modo) {
        e.Geral();
        // Grid movements have no right of their own; they share the prefix "tabeladestino" with
        // the "destino" table, so a change to that right reaches both.
        e.botoesPorDireito(QStringLiteral("tabeladestino"), "IEA");
        e.DefineTabela(e.Dados->GradeMovimento, e.Fonte(e.Dados->GradeMovimento), QStringLiteral("Movimentação de Grade"),
                       modo, QString(), QString(), 0);
    }

    static void Registrar(QHash<QString, EntradaTabela> &entradas) {
        // Each closure holds a reference to its row, which is sound because Tabelas() returns a
        // static vector. The loop must keep taking the rows by reference; a copy would die at the
        // end of its turn.
        for (const Simples &s : Tabelas())
            entradas.insert(QString::fromLatin1(s.nome), [&s](E &e, const QString &modo) { Abrir(e, s, modo); });
        // Two names lead to the same screen: "receitabruta" opens the stock groups exactly as
        // "grupo" does, with the same rights.
        entradas.insert(QStringLiteral("grupo"), &Grupo);
        entradas.insert(QStringLiteral("receitabruta"), &Grupo);
        entradas.insert(QStringLiteral("unidade"), &Unidade);
        entradas.insert(QStringLiteral("estoquepreco"), &EstoquePreco);
        // The edition is worked out when the kit is opened, not when the entry is registered, so
        // the module name may still be set in between.
        entradas.insert(QStringLiteral("kit"), [](E &e, const QString &) { Kit(e, PalavraEdicao()); });
        entradas.insert(QStringLiteral("kitprima"), [](E &e, const QString &) { KitPrima(e, PalavraEdicao()); });
        entradas.insert(QStringLiteral("kitprocesso"), [](E &e, const QString &) { KitProcesso(e); });
        entradas.insert(QStringLiteral("tipoimp"), [](E &e, const QString &) { TipoImp(e); });
    }

    // Opened by other screens: the characteristic labels of the production order, the grid
    // balance's report and the editor's own picture tool.
    static void RegistrarDiretas(QHash<QString, EntradaTabela> &entradas) {
        // Takes twelve "titulo" rows and the group pictures from the same list, so a row is edited
        // in one place for both registrations. The test is by prefix: a new table whose name
        // starts with "titulo" would be included too.
        for (const Simples &s : Tabelas()) {
            const QString nome = QString::fromLatin1(s.nome);
            if (nome.startsWith(QLatin1String("titulo")) || nome == QLatin1String("imggrupofastfood"))
                entradas.insert(nome, [&s](E &e, const QString &modo) { Abrir(e, s, modo); });
        }
        entradas.insert(QStringLiteral("grademovimento"), &GradeMovimento);
    }
};

// Lets another screen choose the edition's word itself, where the registered entry uses the one of
// the running program.
void EditarKitPrima(TTabelasAdmin &editor, const QString &palavra) { EntradasProdutos::KitPrima(editor, palavra); }
void EditarKit(TTabelasAdmin &editor, const QString &palavra) { EntradasProdutos::Kit(editor, palavra); }
void EditarGradeMovimento(TTabelasAdmin &editor, const QString &empresa, const QString &codigo, const QString &modo) {
    // The movements of one product in one company, in order of recno. The statement must be set
    // before GradeMovimento binds the dataset, since that method does not set any. Both values go
    // through ColocarAspas, so the literals around them have no quotes.
    editor.Dados->GradeMovimento->SetSql("select * from grademovimento where empresa=" + ColocarAspas(empresa) +
                                         " and codigo=" + ColocarAspas(codigo) + " order by recno");
    EntradasProdutos::GradeMovimento(editor, modo);
}

// The work sits in EntradasProdutos because the editor's lower-case button and opening helpers are
// reached through its friendship. These two functions are the way in for the rest of the program.
void RegistrarEntradasProdutos(QHash<QString, EntradaTabela> &entradas) { EntradasProdutos::Registrar(entradas); }
void RegistrarDiretasProdutos(QHash<QString, EntradaTabela> &entradas) { EntradasProdutos::RegistrarDiretas(entradas); }

}  // namespace zv
