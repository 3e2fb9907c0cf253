/*
 * Builds the table editor's window and carries out its commands. A caller names a table to
 * EditarTabelaAdmin, which finds the entry point for it; that entry point resets the window with
 * Geral, sets rights, statement and memo columns, and hands over to DefineTabela, which binds grid
 * and pages, opens the dataset and shows the window. From then on buttons, keys and the event
 * filter act on the datasets the two grids show at that moment, looked up from the grids' models.
 * Geral has to come before the other settings, since it wipes button rights, page visibility and
 * the memos' column names. A command is given up part-way by throwing EAbort, which the grid
 * signals and the event filter catch.
 */
#include "tables/tabelasadmin.h"
#include "tables/ferramentas_admin.h"

#include "core/avisos.h"
#include "core/calendario.h"
#include "core/direitos.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/sql/entradatipada.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/fieldbinder.h"
#include "platform/ui/censo.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"
#include "tables/montatabela.h"
#include "tables/pintores.h"
#include "tables/tabdb.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

namespace zv {

// The editor created last among those still alive, or null. The constructor sets it and the
// destructor hands it back to the editor before, so with two windows open it need not be the one
// the user is working in.
TTabelasAdmin *TabelasAdmin = nullptr;
// These belong to the program and not to one window, so a second editor overwrites what the first
// one set. The constructor clears FiltroAtual, Geral clears FiltroTecnologia, and DefineTabela
// sets TituloListagem and CampoOrdem when it gets a title; CampoOrdem then starts as the name of
// the dataset's first column, or empty when there are no columns.
QString TituloListagem, FiltroAtual, DescricaoFiltro, FiltroTecnologia, CampoOrdem;
int ColunaOrdem = 0;
// Geral empties these, so an entry point has to fill them after that call and not before.
std::array<QString, 52> CamposComplementares;

// Runs a command and absorbs EAbort, by which a command is given up. Qt does not support
// exceptions that leave a signal handler, so the grid's signals go through here. Other exceptions
// are let through unchanged.
void SemAborto(const std::function<void()> &comando) {
    try {
        comando();
    } catch (const EAbort &) {
    }
}

// Titles of the main grid: centred, in the theme colours, one column highlighted green.
class CabecalhoGrade : public QHeaderView {
public:
    explicit CabecalhoGrade(QWidget *pai) : QHeaderView(Qt::Horizontal, pai) {
        setDefaultAlignment(Qt::AlignCenter);
        setSectionsClickable(true);
        setHighlightSections(false);
    }
    // Starting colours, used until FormatarTitulosTema puts the theme's in their place.
    QColor Fundo = QColor(0, 0, 128), Letra = Qt::white;
    // Section indexes begin at 0, so -1 matches none and no title is highlighted.
    int Destacada = -1;

protected:
    // Draws the whole section itself without calling the base class, so the style's own
    // decoration, such as a sort arrow, does not appear. The painter goes on to the next section
    // afterwards, which is why its state is saved here and restored at the end. The frame is drawn
    // one pixel short on the right and bottom because an outline otherwise falls just outside the
    // rectangle.
    void paintSection(QPainter *p, const QRect &r, int secao) const override {
        const bool destaque = secao == Destacada;
        p->save();
        p->fillRect(r, destaque ? QColor(Qt::darkGreen) : Fundo);
        p->setPen(QColor(Qt::gray));
        p->drawRect(r.adjusted(0, 0, -1, -1));
        p->setPen(destaque ? QColor(Qt::white) : Letra);
        p->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignCenter,
                    model() ? model()->headerData(secao, Qt::Horizontal).toString() : QString());
        p->restore();
    }
};

namespace {

// A list of one table grouped by a column ("select * from t group by ...") shows one stored row
// of that table per group, so its rows are added, changed and deleted in that table.
QString TabelaAgrupada(const QString &sql) {
    // The pattern wants "group by" straight after the table name. "select * from estoquepreco
    // group by tabelacodigo" gives "estoquepreco"; "select * from setor order by descricao", or a
    // statement with a where in between, gives an empty string. It is static so that the
    // expression is compiled once.
    static const QRegularExpression agrupada(
        QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+([A-Za-z0-9_]+)\\s+group\\s+by\\s"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = agrupada.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The selected column of the grid holds a floating-point number.
bool ColunaReal(QTableView *grade) {
    // The column is that of the current cell. A grid without a model, with another kind of model
    // or without a field in that column counts as not real.
    auto *m = qobject_cast<sql::DatasetModel *>(grade->model());
    const sql::Field *f = m ? m->fieldAt(grade->currentIndex().column()) : nullptr;
    return f && f->DataType() == sql::FieldType::Float;
}

// A point typed into a number column of the grid reaches the target as a comma.
bool VirgulaDecimal(QObject *alvo, const QKeyEvent *tecla, QTableView *grade) {
    // The test is on the typed text and not on the key code, so the point of the keypad counts
    // like that of the main keys. True tells the caller to swallow the point; the comma has
    // already been delivered by then.
    if (tecla->text() != QLatin1String(".") || !ColunaReal(grade)) return false;
    QKeyEvent virgula(QEvent::KeyPress, Qt::Key_Comma, tecla->modifiers(), QStringLiteral(","));
    // sendEvent delivers at once and passes through the event filter again. The comma no longer
    // equals ".", so the second pass returns false and the call does not repeat itself.
    QCoreApplication::sendEvent(alvo, &virgula);
    return true;
}

// A memo page's editor is a bound control of the dataset: what is typed goes to the row as a
// record command runs, and Cancelar drops it.
void Desligar(QWidget *controle) {
    // The links sit as direct children of the control they serve. Searching just that level leaves
    // the links of controls nested deeper alone.
    for (sql::FieldLink *l : controle->findChildren<sql::FieldLink *>(Qt::FindDirectChildrenOnly)) delete l;
}

// The old link goes before the new one is made, because the same memo serves one table after
// another and would otherwise end up tied to two datasets. With a null dataset the memo is simply
// left unbound.
void LigarMemoCampo(QPlainTextEdit *memo, sql::Dataset *ds, const QString &campo) {
    Desligar(memo);
    if (ds) sql::BindField(memo, ds, campo);
}

void Colorir(QWidget *controle, bool somenteLeitura) {
    // Read-only controls grey, editable ones white.
    ui::PintarFundo(controle, somenteLeitura ? QColor(200, 200, 200) : QColor(Qt::white));
}

// The editors not yet freed, oldest first.
QList<TTabelasAdmin *> &EditoresAbertos() {
    // A static inside the function is built at first use, so the list does not depend on the order
    // in which the program's globals start. The destructor takes its editor out, so no entry
    // outlives its window.
    static QList<TTabelasAdmin *> lista;
    return lista;
}

QPushButton *Botao(QWidget *pai, QBoxLayout *barra, const char *nome, const QString &texto) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromUtf8(nome));
    b->setMinimumHeight(40);
    // A button takes no focus, so a click leaves the focus in the cell or memo being typed in. No
    // focus change delivers that text, which is why GravarClick and BtSalvarAuxClick call
    // EntregarTextoPendente themselves.
    b->setFocusPolicy(Qt::NoFocus);
    barra->addWidget(b);
    return b;
}

// Adds a page to a tab widget and returns it. The content may have been created without a parent,
// as the memos of montarTela are; it is handed to the page here, which then owns and frees it.
// Without content the page is left with an empty layout for the caller to fill.
QWidget *Pagina(QTabWidget *pg, const char *nome, const QString &titulo, QWidget *conteudo = nullptr) {
    auto *w = new QWidget(pg);
    w->setObjectName(QString::fromUtf8(nome));
    // The kind of layout matters: montarTela adds further controls through it and casts that of
    // the picture page to QVBoxLayout.
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    if (conteudo) {
        conteudo->setParent(w);
        l->addWidget(conteudo);
    }
    pg->addTab(w, titulo);
    return w;
}

template <class T> T *Nomeado(T *w, const char *nome) {
    w->setObjectName(QString::fromUtf8(nome));
    return w;
}

// Makes a hidden panel that lies over the form and is no part of its layout, so it has to be given
// a size when it is shown (see MostrarFlutuante). A caller that needs the title label later, to
// drag the panel by it or to change its text, receives it through titulo; PnImportarCsv passes
// null for both the label and its name.
QFrame *PainelFlutuante(QWidget *pai, const char *nome, QLabel **titulo, const char *nomeTitulo, const QString &texto) {
    auto *p = Nomeado(new QFrame(pai), nome);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setAutoFillBackground(true);
    auto *l = new QVBoxLayout(p);
    auto *lb = Nomeado(new QLabel(texto, p), nomeTitulo ? nomeTitulo : "");
    lb->setAlignment(Qt::AlignCenter);
    lb->setAutoFillBackground(true);
    l->addWidget(lb);
    if (titulo) *titulo = lb;
    ui::ColocarSobre(p);
    p->hide();
    return p;
}

}  // namespace

// ------------------------------------------------------------------------ creation

TTabelasAdmin::TTabelasAdmin(QWidget *parent) : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("TabelasAdmin"));
    setWindowTitle(QStringLiteral("Acesso a tabelas"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setAttribute(Qt::WA_DeleteOnClose);
    // A second editor leaves the first one's window and data module in place.
    EditoresAbertos().append(this);
    TabelasAdmin = this;
    montarTela();
    resize(1019, 546);
    // FormCreate
    if (MensageiroAtivo) TrazerFormularioNome(QStringLiteral("BrisolUsuario"), Qt::WindowMinimized, true);
    // The Tag of Pg is the share of the window, in percent, that the pages take. At 0 FormResize
    // returns at once and the layout decides the size.
    Pg->setProperty("Tag", 0);
    BtFiltro->setToolTip(QStringLiteral("Filtrar"));
    for (int i = 0; i < PgFiltro->count(); ++i) PgFiltro->setTabVisible(i, false);
    FiltroAtual.clear();
    // Created after montarTela, because the data module works with this window's controls, and
    // before Geral, which uses its TabGen.
    Dados = new TTabela(this);
    Tabela = Dados;
    MostrarEstadoTeclado(Status);
    Geral();
    AjustarResolucao(this);
}

TTabelasAdmin::~TTabelasAdmin() {
    // FormDestroy: the data module goes with the window; the editor opened before is current again.
    EditoresAbertos().removeAll(this);
    // This editor has left the list by now, so last() is the newest of the remaining ones. Both
    // globals move together: TabelasAdmin and Tabela refer to the same editor, or are both null
    // when none is left.
    TabelasAdmin = EditoresAbertos().isEmpty() ? nullptr : EditoresAbertos().last();
    Tabela = TabelasAdmin ? TabelasAdmin->Dados : nullptr;
}

// Builds the controls of the whole window once. What differs between tables is set later by Geral,
// the entry point and DefineTabela: which pages and buttons show, which columns they are bound to
// and how the pages are placed. Each control gets an object name, which other code goes by:
// PaginaAtiva returns it, and the event filter treats line edits whose name begins with "Db" as
// data edits.
void TTabelasAdmin::montarTela() {
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    PnIcones = Nomeado(new QWidget(this), "PnIcones");
    auto *barra = new QHBoxLayout(PnIcones);
    barra->setContentsMargins(4, 2, 4, 2);
    barra->setSpacing(2);
    BtExcluir = Botao(PnIcones, barra, "BtExcluir", QStringLiteral("&Excluir"));
    BtCancelar = Botao(PnIcones, barra, "BtCancelar", QStringLiteral("Cance&La"));
    BtIncluir = Botao(PnIcones, barra, "BtIncluir", QStringLiteral("Incluir"));
    BtGravar = Botao(PnIcones, barra, "BtGravar", QStringLiteral("&Salvar"));
    BtImprimir = Botao(PnIcones, barra, "BtImprimir", QStringLiteral("&Preview"));
    BtEditar = Botao(PnIcones, barra, "BtEditar", QStringLiteral("Alterar"));
    BtFiltro = Botao(PnIcones, barra, "BtFiltro", QStringLiteral("&Filtro"));
    BtRefresh = Botao(PnIcones, barra, "BtRefresh", QStringLiteral("&Refresh"));
    BtClonar = Botao(PnIcones, barra, "BtClonar", QStringLiteral("Clonar"));
    BtLimpar = Botao(PnIcones, barra, "BtLimpar", QStringLiteral("Limpar"));
    BtImportar = Botao(PnIcones, barra, "BtImportar", QStringLiteral("Importar"));
    BtParlivoOrganizer = Botao(PnIcones, barra, "BtParlivoOrganizer", QStringLiteral("&parlivo"));
    BtDesbloqueio = Botao(PnIcones, barra, "BtDesbloqueio", QStringLiteral("Desbloqueio"));
    BtBloqueio = Botao(PnIcones, barra, "BtBloqueio", QStringLiteral("Bloqueio"));
    BtGeraNumero = Botao(PnIcones, barra, "BtGeraNumero", QStringLiteral("Gerar Números"));
    BtValidar = Botao(PnIcones, barra, "BtValidar", QStringLiteral("Validar"));
    barra->addStretch(1);
    BtSaida = Botao(PnIcones, barra, "BtSaida", QStringLiteral("Saída"));
    raiz->addWidget(PnIcones);

    PnGeral = Nomeado(new QWidget(this), "PnGeral");
    auto *geral = new QVBoxLayout(PnGeral);
    geral->setContentsMargins(0, 0, 0, 0);
    geral->setSpacing(0);
    Imagem = Nomeado(new QLabel(PnGeral), "Imagem");
    Imagem->hide();
    PnGrid1 = Nomeado(new QWidget(PnGeral), "PnGrid1");
    // A plain QBoxLayout and not a QVBoxLayout, since AlinharPaginas turns its direction at run
    // time to place the pages below the grid or at its right.
    m_grid1Layout = new QBoxLayout(QBoxLayout::TopToBottom, PnGrid1);
    m_grid1Layout->setContentsMargins(0, 0, 0, 0);
    Grid1 = Nomeado(new QTableView(PnGrid1), "Grid1");
    m_cabecalho = new CabecalhoGrade(Grid1);
    Grid1->setHorizontalHeader(m_cabecalho);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(11);
    Grid1->setFont(fonte);
    Grid1->verticalHeader()->setDefaultSectionSize(20);
    Grid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    Grid1Editor = CriarPintorGrade(this, Grid1);
    Grid1->setItemDelegate(Grid1Editor);
    connect(m_cabecalho, &QHeaderView::sectionClicked, this, [this](int c) { SemAborto([&] { Grid1TitleClick(c); }); });
    connect(Grid1, &QTableView::doubleClicked, this, [this](const QModelIndex &) { SemAborto([&] { Grid1DblClick(); }); });
    connect(Grid1, &QTableView::clicked, this,
            [this](const QModelIndex &i) { SemAborto([&] { Grid1CellClick(i.column()); }); });
    // Both objects need the filter. Keys and focus changes arrive at the grid itself, while cell
    // editors are created as children of its viewport and show up there as ChildAdded.
    Grid1->installEventFilter(this);
    Grid1->viewport()->installEventFilter(this);
    m_grid1Layout->addWidget(Grid1, 1);

    Pg = Nomeado(new QTabWidget(PnGrid1), "Pg");
    PgComplemento = Pagina(Pg, "PgComplemento", QStringLiteral("Dados Complementares"));
    // Created without a parent; Pagina gives them one when it places them on their page.
    auto rico = [](const char *nome) { return Nomeado(new QTextEdit, nome); };
    auto memo = [](const char *nome) { return Nomeado(new QPlainTextEdit, nome); };
    DbWord1 = rico("DbWord1");
    DbWord2 = rico("DbWord2");
    DbWord3 = rico("DbWord3");
    DbWord4 = rico("DbWord4");
    PgWord1 = Pagina(Pg, "PgWord1", QStringLiteral("Texto 1"), DbWord1);
    PgWord2 = Pagina(Pg, "PgWord2", QStringLiteral("Texto 2"), DbWord2);
    PgWord3 = Pagina(Pg, "PgWord3", QStringLiteral("Texto 3"), DbWord3);
    PgWord4 = Pagina(Pg, "PgWord4", QStringLiteral("Texto 4"), DbWord4);
    DbMemo = memo("DbMemo");
    DBMemo1 = memo("DBMemo1");
    DBMemo2 = memo("DBMemo2");
    DBMemo3 = memo("DBMemo3");
    DBMemo4 = memo("DBMemo4");
    DBMemo5 = memo("DBMemo5");
    PgMemo = Pagina(Pg, "PgMemo", QStringLiteral("Observação"), DbMemo);
    PgMemo1 = Pagina(Pg, "PgMemo1", QStringLiteral("Memo 1"), DBMemo1);
    PgMemo2 = Pagina(Pg, "PgMemo2", QStringLiteral("Memo 2"), DBMemo2);
    PgMemo3 = Pagina(Pg, "PgMemo3", QStringLiteral("Memo 3"), DBMemo3);
    PgMemo4 = Pagina(Pg, "PgMemo4", QStringLiteral("Memo 4"), DBMemo4);
    PgMemo5 = Pagina(Pg, "PgMemo5", QStringLiteral("Memo 5"), DBMemo5);

    PgQuery = Pagina(Pg, "PgQuery", QStringLiteral("Detalhe"));
    DbgQuery = Nomeado(new QTableView(PgQuery), "DbgQuery");
    ui::Reserva(DbgQuery);  // the detail of the tables that have one
    PgAux = Nomeado(new QTabWidget(PgQuery), "PgAux");
    connect(DbgQuery->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { SemAborto([&] { DbgQueryTitleClick(c); }); });
    connect(DbgQuery, &QTableView::doubleClicked, this, [this](const QModelIndex &) { SemAborto([&] { DbgQueryDblClick(); }); });
    MemoAux1 = memo("MemoAux1");
    RichAux2 = rico("RichAux2");
    DbWordAux3 = rico("DbWordAux3");
    PgAux1 = Pagina(PgAux, "PgAux1", QStringLiteral("Texto"), MemoAux1);
    PgAux2 = Pagina(PgAux, "PgAux2", QStringLiteral("Texto formatado"), RichAux2);
    PgAux3 = Pagina(PgAux, "PgAux3", QStringLiteral("Documento"), DbWordAux3);
    Panel1 = Nomeado(new QWidget(PgQuery), "Panel1");
    auto *barraAux = new QHBoxLayout(Panel1);
    barraAux->setContentsMargins(0, 0, 0, 0);
    barraAux->setSpacing(2);
    BtIncluirAux = Botao(Panel1, barraAux, "BtIncluirAux", QStringLiteral("Incluir"));
    BtIncluirAux->setToolTip(QStringLiteral("Incluir Item"));
    BtSalvarAux = Botao(Panel1, barraAux, "BtSalvarAux", QStringLiteral("Salvar"));
    BtSalvarAux->setToolTip(QStringLiteral("Salvar Registro"));
    BtAlterarAux = Botao(Panel1, barraAux, "BtAlterarAux", QStringLiteral("Alterar"));
    BtExcluirAux = Botao(Panel1, barraAux, "BtExcluirAux", QStringLiteral("Excluir"));
    BtExcluirAux->setToolTip(QStringLiteral("Excluir Item"));
    BtCancelarAux = Botao(Panel1, barraAux, "BtCancelarAux", QStringLiteral("Cancelar"));
    barraAux->addStretch(1);
    PgQuery->layout()->addWidget(Panel1);
    PgQuery->layout()->addWidget(DbgQuery);
    PgQuery->layout()->addWidget(PgAux);
    DbgQuery->setItemDelegate(CriarPintorDetalhe(DbgQuery));
    DbgQuery->installEventFilter(this);
    DbgQuery->viewport()->installEventFilter(this);
    // Entering a rich-text editor saves the pending row first; Enter in a data edit moves on.
    for (QTextEdit *w : {DbWord1, DbWord2, DbWord3, DbWord4, DbWordAux3}) w->installEventFilter(this);

    PgImagem = Pagina(Pg, "PgImagem", QStringLiteral("Imagem"));
    ImFoto = Nomeado(new QLabel(PgImagem), "ImFoto");
    ImFotoProduto = Nomeado(new QLabel(PgImagem), "ImFotoProduto");
    auto *botoesImagem = new QHBoxLayout;
    AdicionarImagem = Nomeado(new QPushButton(QStringLiteral("Adicionar"), PgImagem), "AdicionarImagem");
    LimparImagem = Nomeado(new QPushButton(QStringLiteral("Limpar"), PgImagem), "LimparImagem");
    DbNomeImagem = Nomeado(new QLineEdit(PgImagem), "DbNomeImagem");
    // The path of a picture file, as long as the path column keeps.
    sql::DefinirTipo(DbNomeImagem, sql::TipoEntrada::Texto(200));
    botoesImagem->addWidget(AdicionarImagem);
    botoesImagem->addWidget(LimparImagem);
    botoesImagem->addWidget(DbNomeImagem, 1);
    PgImagem->layout()->addWidget(ImFoto);
    PgImagem->layout()->addWidget(ImFotoProduto);
    static_cast<QVBoxLayout *>(PgImagem->layout())->addLayout(botoesImagem);
    PgSite = Pagina(Pg, "PgSite", QStringLiteral("Site"));
    PgSite1 = Pagina(Pg, "PgSite1", QStringLiteral("Site 1"));
    PgTreeView = Pagina(Pg, "PgTreeView", QStringLiteral("Imagem Grupo Fast Food"));
    PgTablet = Pagina(Pg, "PgTablet", QStringLiteral("Imagem Tablet"));
    montarComplemento();
    montarPaginasTexto();
    montarPaginasFigura();
    m_grid1Layout->addWidget(Pg);
    geral->addWidget(PnGrid1, 1);

    Status = Nomeado(new ui::ZvBarraStatus(PnGeral), "Status");
    const int larguras[] = {70, 100, 45, 30};
    for (int i = 0; i < 4; ++i) {
        QLabel *p = Status->Painel(i);
        p->setMinimumWidth(larguras[i]);
        if (i < 3) p->setAlignment(Qt::AlignCenter);
    }
    geral->addWidget(Status);
    raiz->addWidget(PnGeral, 1);

    // Floating panels, dragged by their bodies and titles.
    PnFiltrar = PainelFlutuante(this, "PnFiltrar", &LbFiltro, "LbFiltro", QStringLiteral("Filtro"));
    PgFiltro = Nomeado(new QTabWidget(PnFiltrar), "PgFiltro");
    PnFiltrar->layout()->addWidget(PgFiltro);
    // The tables' filter sheets; their tabs show only for the table that has one.
    PgCidade = Nomeado(new QWidget(PgFiltro), "PgCidade");
    PgFiltro->addTab(PgCidade, QStringLiteral("Cidade"));
    PgCep = Nomeado(new QWidget(PgFiltro), "PgCep");
    PgFiltro->addTab(PgCep, QStringLiteral("CEP"));
    PgExtra1 = Nomeado(new QWidget(PgFiltro), "PgExtra1");
    PgFiltro->addTab(PgExtra1, QString());
    LbExtra1 = Nomeado(new QLabel(PgExtra1), "LbExtra1");
    MontarFolhasFiltro();
    PnImprimir = PainelFlutuante(this, "PnImprimir", &LbImprimir, "LbImprimir", QStringLiteral("Listagem"));
    CbTipoListagem = Nomeado(new QComboBox(PnImprimir), "CbTipoListagem");
    ui::NaoSaoDados(CbTipoListagem);  // the kind of listing printed, kept nowhere
    PnImprimir->layout()->addWidget(CbTipoListagem);
    MontarPainelImprimir();
    PnClonar = PainelFlutuante(this, "PnClonar", &LbClonar, "LbClonar", QStringLiteral("Clonar"));
    PnImportarCsv = PainelFlutuante(this, "PnImportarCsv", nullptr, nullptr, QStringLiteral("Importar CSV"));
    for (QWidget *w : {static_cast<QWidget *>(PnFiltrar), static_cast<QWidget *>(LbFiltro),
                       static_cast<QWidget *>(PnImprimir), static_cast<QWidget *>(LbImprimir),
                       static_cast<QWidget *>(PnClonar), static_cast<QWidget *>(LbClonar),
                       static_cast<QWidget *>(PnImportarCsv)})
        w->installEventFilter(this);

    connect(BtIncluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    connect(BtEditar, &QPushButton::clicked, this, [this] { AlterarClick(); });
    connect(BtGravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    connect(BtExcluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    connect(BtRefresh, &QPushButton::clicked, this, [this] { RefreshClick(); });
    connect(BtSaida, &QPushButton::clicked, this, [this] { Saida(); });
    connect(BtIncluirAux, &QPushButton::clicked, this, [this] { BtIncluirAuxClick(); });
    connect(BtSalvarAux, &QPushButton::clicked, this, [this] { BtSalvarAuxClick(); });
    connect(BtAlterarAux, &QPushButton::clicked, this, [this] { BtAlterarAuxClick(); });
    connect(BtExcluirAux, &QPushButton::clicked, this, [this] { BtExcluirAuxClick(); });
    connect(BtCancelarAux, &QPushButton::clicked, this, [this] { BtCancelarAuxClick(); });
    connect(BtParlivoOrganizer, &QPushButton::clicked, this, [this] { BtParlivoClick(*this); });
    connect(BtImportar, &QPushButton::clicked, this, [this] { BtImportarClick(*this); });
    // Nothing is shown until a table has been bound: DefineTabela brings both back once it gets a
    // title.
    PnIcones->hide();
    PnGeral->hide();
}

// ------------------------------------------------------------------------ reset and binding

void TTabelasAdmin::Geral() {
    // Brings the window back to a state that belongs to no table. Entry points call it first and
    // then enable buttons by right, name memo columns and choose the layout; called after those
    // steps it would undo them. It works on Dados, so the data module has to exist already.
    FiltroTecnologia.clear();
    Dados->TabGen->ClearParams();
    PintorGrade = QStringLiteral("DrawBasico");
    Grid1->show();
    Grid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    CbTipoListagem->clear();
    DbNomeImagem->hide();
    // Unbound before it is cleared, so that emptying the control cannot reach a row of the table
    // shown before. The memos below follow the same order.
    Desligar(DbNomeImagem);
    DbNomeImagem->clear();
    ImFoto->show();
    AdicionarImagem->show();
    LimparImagem->show();
    ImFotoProduto->hide();
    ImFoto->clear();
    for (QString &c : CamposComplementares) c.clear();
    limparPaginasExtras();
    AlinharPaginas(false, 0);
    Pg->hide();
    for (QPlainTextEdit *m : {DbMemo, DBMemo1, DBMemo2, DBMemo3, DBMemo4, DBMemo5, MemoAux1}) {
        Desligar(m);
        m->clear();
        m->setReadOnly(false);
    }
    for (QTextEdit *w : {DbWord1, DbWord2, DbWord3, DbWord4, DbWordAux3, RichAux2}) {
        w->clear();
        w->setReadOnly(false);
    }
    for (int i = 0; i < Pg->count(); ++i) Pg->setTabVisible(i, false);
    for (int i = 0; i < PgAux->count(); ++i) PgAux->setTabVisible(i, false);
    // Without a model DatasetDetalhe returns null and DefineTabela leaves the detail page hidden.
    // An entry point whose table has detail rows sets the model between this call and
    // DefineTabela.
    DbgQuery->setModel(nullptr);
    DbgQuery->hide();
    PgAux->hide();
    for (QWidget *w : {static_cast<QWidget *>(DbMemo), static_cast<QWidget *>(DBMemo1),
                       static_cast<QWidget *>(DBMemo2), static_cast<QWidget *>(DBMemo3),
                       static_cast<QWidget *>(DBMemo4), static_cast<QWidget *>(DBMemo5),
                       static_cast<QWidget *>(DbWord1), static_cast<QWidget *>(DbWord2)})
        w->setToolTip(QString());
    for (QPushButton *b : {BtEditar, BtIncluir, BtExcluir, BtFiltro, BtClonar, BtImprimir}) b->setEnabled(false);
    // The detail buttons wait for an entry point to give them by rights.
    for (QPushButton *b : {BtIncluirAux, BtAlterarAux, BtExcluirAux}) b->setEnabled(false);
    // Enabled whatever the table's rights: with no row being inserted or edited GravarClick has
    // nothing to post.
    BtGravar->setEnabled(true);
    for (QPushButton *b : {BtValidar, BtLimpar, BtParlivoOrganizer, BtImportar, BtGeraNumero, BtDesbloqueio, BtBloqueio})
        b->hide();
}

void TTabelasAdmin::AlinharPaginas(bool direita, int percentual) {
    // Places the pages below the grid or at its right and gives them a share of the window in
    // percent. EditarSetor uses (true, 40): at the right, 40 % of the width. With 0 the pages keep
    // the size the layout gives them.
    m_grid1Layout->setDirection(direita ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    Pg->setProperty("Tag", percentual);
    // FormResize fixes a width or a height, which sets the minimum and the maximum together. Both
    // limits are lifted here, or a width fixed for pages at the right would still hold after they
    // move below the grid.
    Pg->setMinimumSize(0, 0);
    Pg->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    FormResize();
}

// Gives each dataset one model, made when first asked for and found again by its name: "Ds" plus
// the dataset's object name, so Kit gives DsKit. The model is a child of the dataset and is freed
// with it. Two datasets may not swap models, which is why the search looks at direct children of
// this dataset alone.
sql::DatasetModel *TTabelasAdmin::Fonte(sql::Dataset *ds) {
    if (!ds) return nullptr;
    const QString nome = QStringLiteral("Ds") + ds->objectName();
    if (auto *m = ds->findChild<sql::DatasetModel *>(nome, Qt::FindDirectChildrenOnly)) return m;
    auto *m = new sql::DatasetModel(ds, ds);
    m->setObjectName(nome);
    return m;
}

// The commands ask the grid for its dataset each time instead of remembering it, so they follow
// the grid when it is bound to another one. Null means that nothing is bound yet or that the model
// is of another kind, and callers have to check for it.
sql::Dataset *TTabelasAdmin::DatasetGrade() const {
    auto *m = qobject_cast<sql::DatasetModel *>(Grid1->model());
    return m ? m->dataset() : nullptr;
}

sql::Dataset *TTabelasAdmin::DatasetDetalhe() const {
    auto *m = qobject_cast<sql::DatasetModel *>(DbgQuery->model());
    return m ? m->dataset() : nullptr;
}

void TTabelasAdmin::LigarMemo(QPlainTextEdit *memo, sql::Dataset *ds, const QString &campo) {
    LigarMemoCampo(memo, ds, campo);
}

// The memo's tool tip carries the name of its column, such as "missao" for DBMemo1 in EditarSetor.
// An empty tool tip means the table does not use this memo, and its page stays hidden. The dataset
// must be open by now, or the field is not found; a column that is not found is shown grey like a
// read-only one. With ativar the page also comes to the front.
void TTabelasAdmin::ligarMemo(QPlainTextEdit *memo, QWidget *pagina, bool ativar) {
    sql::Dataset *ds = DatasetGrade();
    const QString campo = memo->toolTip();
    if (campo.isEmpty() || !ds) return;
    LigarMemoCampo(memo, ds, campo);
    Pg->setTabVisible(Pg->indexOf(pagina), true);
    Pg->show();
    const sql::Field *f = ds->FindField(campo);
    Colorir(memo, !f || f->ReadOnly());
    if (ativar) Pg->setCurrentWidget(pagina);
}

// Puts a dataset on the main grid, opens it and shows the window. The caller has already run
// Geral, given the dataset its statement, written the memo columns into the tool tips and set the
// detail model if there is one. An empty titulo only binds: sizing and showing are left out.
// tabela is the key for picture pages and column presentation and may differ from the table in the
// statement. alturaPaginas is a percentage of the screen's height, 0 for none.
void TTabelasAdmin::DefineTabela(sql::Dataset *ds, sql::DatasetModel *fonte, const QString &titulo,
                                 const QString &modo, const QString &estadoJanela, const QString &tabela,
                                 int alturaPaginas) {
    if (!ds) return;
    // 1. Filter, window hint, listing title.
    Dados->TabGen->SetFilter(QString());
    Dados->TabGen->OnFilterRecord = nullptr;
    Dados->TabGen->SetFiltered(false);
    // Set on each binding because TabGen serves one table after another. For an ordinary statement
    // TabelaAgrupada returns an empty string, which takes away the update table left by a grouped
    // list.
    if (ds == Dados->TabGen) ds->SetUpdateTable(TabelaAgrupada(ds->Sql()));
    EstadoJanela = estadoJanela.toLower();
    if (!titulo.isEmpty()) TituloListagem = titulo;
    // 2. The grid shows the dataset.
    if (!fonte) fonte = Fonte(ds);
    sql::LigarGrade(Grid1, fonte);
    // A row typed here (a new one too) asks before another row takes its place.
    ui::PerguntarAoSairDaLinha(ds);
    ImFoto->clear();
    // 3. Picture pages of the main dataset by table key.
    const auto paginaImagem = [this](const QString &legenda, bool ativar) {
        Pg->show();
        Pg->setTabVisible(Pg->indexOf(PgImagem), true);
        Pg->setTabText(Pg->indexOf(PgImagem), legenda);
        if (ativar) Pg->setCurrentWidget(PgImagem);
    };
    if (ds == Dados->TabGen) {
        static const QStringList dentais = {QStringLiteral("periapic"), QStringLiteral("anomalia"), QStringLiteral("outros"),
                                            QStringLiteral("motivo"), QStringLiteral("orgaodt"), QStringLiteral("procede"),
                                            QStringLiteral("periodonto")};
        if (tabela == QLatin1String("grupo")) {
            paginaImagem(QStringLiteral("Imagem do Grupo"), true);
        } else if (tabela == QLatin1String("imgfastfood") || tabela == QLatin1String("imggrupofastfood")) {
            paginaImagem(QStringLiteral("Imagem Fast Food"), false);
        } else if (tabela == QLatin1String("subgrupo")) {
            paginaImagem(QStringLiteral("Imagem do Sub Grupo"), false);
        } else if (dentais.contains(tabela)) {
            // Chosen before MontaTabela runs, so a presentation that names a painter of its own
            // still replaces this one.
            PintorGrade = QStringLiteral("DrawDental");
            paginaImagem(QStringLiteral("Imagem"), false);
        }
    } else {
        // The grid shows a named dataset, so the general one must not go on carrying the statement
        // of the table edited before.
        Dados->TabGen->SetSql(QString());
    }
    // 4. The detail grid.
    if (DbgQuery->model()) {
        DbgQuery->show();
        Pg->setTabVisible(Pg->indexOf(PgQuery), true);
        Pg->show();
        Pg->setCurrentWidget(PgQuery);
    }
    ligarTextoDetalhe();
    // 6. Picture of the breeds.
    if (ds == Dados->PetRaca) paginaImagem(QStringLiteral("Imagem do Animal"), true);
    // 7. Opening and caption.
    const qint64 numero = ConverterTextoInteiro(modo);
    // Empty, "M" and a positive number open the data; another text binds the grid and leaves the
    // dataset closed. The same value decides the window at the end: empty or a positive number
    // shows it beside the others and returns at once, the rest runs it modally until it closes.
    const bool abrir = modo.isEmpty() || modo == QLatin1String("M") || numero > 0;
    if (abrir) {
        if (ZvDb) {
            ConexaoBanco *c = ConexaoDoEditor(*Dados, ds);
            // A table this installation does not have is told and not opened: the query layer
            // ends the program on a table it cannot find.
            static const QRegularExpression nomeTabela(QStringLiteral("^[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)?$"));
            const QString nome = TabelaDoSql(ds->Sql());
            // The probe is made for a plain name, with or without a schema ("setor" or
            // "base.setor"). If the statement yields something else, it is opened without one,
            // since such text could not be put into this query. "limit 0" fetches no rows, so the
            // check costs little even on a large table.
            if (c && nomeTabela.match(nome).hasMatch() &&
                !ExisteArquivoMySql(*c, QStringLiteral("select 1 from ") + nome + QStringLiteral(" limit 0"))) {
                ui::CursorNormal();
                MostrarMensagem(ApelidoUsuario + QStringLiteral(", a tabela [") + nome +
                                    QStringLiteral("] não existe neste banco de dados, não é possível abrir ") +
                                    (titulo.isEmpty() ? nome : titulo) + QStringLiteral(" !!!"),
                                QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
                // Leaves the method by exception, so nothing below is bound or shown. AbrirEntrada
                // then finds the window invisible and frees it.
                Abortar();
            }
            AbreSql(*ds, c, ds->Sql());
        } else if (ds->Connection().isValid()) {
            (void)ds->Open();
        }
        // Title and dataset are kept so that ContarRegistros can write the caption again later,
        // when the number of rows has changed.
        m_tituloContado = titulo;
        m_datasetContado = ds;
        ContarRegistros();
    } else {
        // With no dataset to count, ContarRegistros returns at once and this plain caption stays.
        m_datasetContado = nullptr;
        setWindowTitle(QStringLiteral(" ") + titulo);
    }
    // 5. Memo pages, bound now that the dataset has its fields.
    ligarMemo(DbMemo, PgMemo, true);
    ligarMemo(DBMemo1, PgMemo1, false);
    ligarMemo(DBMemo2, PgMemo2, false);
    ligarMemo(DBMemo3, PgMemo3, false);
    ligarMemo(DBMemo4, PgMemo4, false);
    ligarMemo(DBMemo5, PgMemo5, false);
    const std::pair<QTextEdit *, QWidget *> textos[] = {{DbWord1, PgWord1}, {DbWord2, PgWord2}, {DbWord3, PgWord3},
                                                         {DbWord4, PgWord4}};
    // A rich text takes part when its tool tip names a column, as with the memos. Its tab shows
    // the field's label, or the bare column name when the dataset has no such field. Each bound
    // page is brought to the front in turn, so the last one is what the user sees first. DbWord1
    // is left out for PetRaca.
    for (const auto &[w, pagina] : textos) {
        if (w->toolTip().isEmpty() || (w == DbWord1 && ds == Dados->PetRaca)) continue;
        const sql::Field *f = ds->FindField(w->toolTip());
        ligarTexto(w, ds);
        Pg->show();
        Pg->setTabVisible(Pg->indexOf(pagina), true);
        Pg->setTabText(Pg->indexOf(pagina), f ? f->DisplayLabel() : w->toolTip());
        Pg->setCurrentWidget(pagina);
    }
    ligarFiguras(ds, tabela);
    // 8. Columns of the table key, grid titles.
    if (!tabela.isEmpty()) MontaTabela(tabela);
    // Comes after the table's presentation, because the widths are worked out from the display
    // widths and labels the fields have at this point.
    ajustarColunas();
    MontaPickup();
    // The theme's colours once the settings have them; navy with white letters before.
    FormatarTitulosTema(Grid1, ColunaOrdenada);
    // 9. Size of a titled binding.
    const QSize tela = ui::TamanhoTela();
    if (!titulo.isEmpty()) {
        const int altura = tela.height() * 60 / 100;
        // Starts at 80 pixels and grows by the width of each visible column, so hidden columns
        // take no room. The three datasets below ignore this sum and take 90 % of the screen
        // instead.
        int soma = 80;
        for (int c = 0; c < fonte->columnCount(); ++c)
            if (const sql::Field *f = fonte->fieldAt(c); f && f->Visible()) soma += Grid1->columnWidth(c);
        if (ds == Dados->Saldo || ds == Dados->SindicatoLicitacao || ds == Dados->SindicatoHomologacao)
            soma = tela.width() * 90 / 100;
        // Kept apart from the window's own width, because pages at the right and the button bar
        // may widen the window beyond the grid. 30 pixels of the screen stay free.
        LarguraGradeCalculada = qMin(tela.width() - 30, soma);
        int largura = LarguraGradeCalculada;
        // Pages at the grid's right take their share of the window: the grid keeps its columns' room.
        const int parte = Pg->property("Tag").toInt();
        // The window is widened so that the grid keeps its width once the pages have taken their
        // share. With a grid of 600 pixels and pages at 40 % it becomes 600 * 100 / 60 = 1000; the
        // pages get 400 of that and 600 remain. The limits on parte keep the divisor above zero.
        if (!Pg->isHidden() && m_grid1Layout->direction() == QBoxLayout::LeftToRight && parte > 0 && parte < 100)
            largura = largura * 100 / (100 - parte);
        if (tabela == QLatin1String("envelope")) largura = BtGeraNumero->x() + BtGeraNumero->width() + 5;
        // A window over another screen shows its buttons whole, whatever few columns it has.
        largura = qMin(tela.width() - 30, qMax(largura, larguraBotoes()));
        PnGrid1->resize(LarguraGradeCalculada, tela.height() * 40 / 100);
        resize(largura, altura);
        FormResize();
        PnGeral->show();
        Grid1->setProperty("Tag", ds->property("Tag"));
        Status->show();
        Grid1->show();
        PnIcones->show();
    }
    // 10. Pages' height.
    ui::CursorNormal();
    // Measured against the screen, while the Tag of Pg is a share of the window. Where a Tag is
    // set for pages below the grid, the next FormResize puts its height in place of this one.
    if (alturaPaginas != 0) Pg->setFixedHeight(tela.height() * alturaPaginas / 100);
    // 11. Show.
    if (titulo.isEmpty()) return;
    CampoOrdem = ds->FieldCount() > 0 ? ds->Fields(0)->FieldName() : QString();
    if (!modo.isEmpty() && numero <= 0) {
        // Tells AbrirEntrada that the window has been on screen. When exec returns it is hidden
        // again, and without this mark it would look like an entry point that showed nothing.
        ModalMostrada = true;
        // The closed window is freed once the entry point has finished with it.
        const bool liberar = testAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_DeleteOnClose, false);
        // exec runs an event loop of its own in which the window could be destroyed, so it is
        // touched afterwards only if the guarded pointer still holds it. deleteLater is used
        // because the entry point has not returned yet: EditarSetor still calls setWindowState on
        // this object after DefineTabela.
        QPointer<TTabelasAdmin> guarda(this);
        exec();
        if (guarda && liberar) deleteLater();
    } else {
        ModalMostrada = false;
        show();
        Grid1->setFocus();
    }
}

int TTabelasAdmin::larguraBotoes() const {
    // The buttons' sizes as they are drawn: polished, the bar's cached sizes dropped.
    for (QPushButton *b : PnIcones->findChildren<QPushButton *>()) b->ensurePolished();
    PnIcones->layout()->invalidate();
    // The layout's size hint is used because the bar may not have been laid out yet, so its
    // present width says nothing. Buttons hidden by Geral and not shown again take no room in the
    // hint, so the result follows the buttons of the current table.
    return PnIcones->layout()->sizeHint().width();
}

void TTabelasAdmin::FormatarTitulosTema(QTableView *grade, int destacada) {
    // The theme's colours once the settings have them; navy with white letters before.
    PainelCor cores = Variaveis ? Variaveis->CorSolida : PainelCor{};
    // Equal colours, as in a PainelCor that nobody has filled, would make the titles unreadable,
    // so the fixed pair takes over. The numbers are in Windows order with blue in the high byte:
    // 0x800000 is blue 128, the same navy the header starts with.
    if (cores.cor == cores.corFonte) cores = PainelCor{0x800000, 0xFFFFFF};
    // Grid1 is the one with the CabecalhoGrade header that reads these members; other grids are
    // coloured through the general function.
    if (grade != Grid1) return FormatarTitulosGrade(grade, cores.cor, cores.corFonte, destacada);
    m_cabecalho->Fundo = ui::CorWindows(cores.cor);
    m_cabecalho->Letra = ui::CorWindows(cores.corFonte);
    m_cabecalho->Destacada = destacada;
    m_cabecalho->viewport()->update();
}

void TTabelasAdmin::MontaTabela(const QString &tabela) {
    TabelaAtual = tabela;
    const Apresentacao *a = ProcurarApresentacao(tabela);
    if (!a && DatasetGrade() == Dados->TabGen) {
        if (Dados->TabGen->Sql().contains(QLatin1String("|E520|"))) a = ProcurarApresentacao(QStringLiteral("|E520|"));
        else if (Dados->TabGen->Sql().contains(QLatin1String("|E530|"))) a = ProcurarApresentacao(QStringLiteral("|E530|"));
    }
    if (!a) return TiposDasBuscasF3();
    QStringList faltas;
    // The declared columns are created just while CamposCriados is still empty. A later call for
    // the same table applies the presentation's steps again without declaring its columns a second
    // time. They have to exist before AplicarPassos, which refers to the columns by name.
    if ((!a->declaradas.empty() || !a->declaradasDetalhe.empty()) && CamposCriados.isEmpty()) {
        CamposCriados = QStringLiteral("S");
        if (!a->declaradasDetalhe.empty()) DeclararColunas(a->declaradasDetalhe, *Dados->AuxGen, faltas);
        if (!a->declaradas.empty()) DeclararColunas(a->declaradas, *Dados->TabGen, faltas);
    }
    AplicarPassos(a->ocultas, a->colunas, *Dados->TabGen);
    if (!a->colunasDetalhe.empty() || *a->ocultasDetalhe) AplicarPassos(a->ocultasDetalhe, a->colunasDetalhe, *Dados->AuxGen);
    // pintor and ocultasDetalhe are tested by their first character, so a presentation without
    // them must hold an empty string and not null. A painter given here replaces the DrawBasico of
    // Geral or the DrawDental of DefineTabela.
    if (*a->pintor) PintorGrade = QString::fromUtf8(a->pintor);
    // The table's own step runs last on the columns, so it sees them after the general steps and
    // can still change the result. TiposDasBuscasF3 follows so that it works with the final
    // fields.
    if (a->depois) a->depois(*this, *Dados->TabGen);
    TiposDasBuscasF3();
}

void TTabelasAdmin::ajustarColunas() {
    auto *m = qobject_cast<sql::DatasetModel *>(Grid1->model());
    if (!m) return;
    const QFontMetrics fm(Grid1->font());
    const QFontMetrics fmTitulo(m_cabecalho->font());
    for (int c = 0; c < m->columnCount(); ++c) {
        const sql::Field *f = m->fieldAt(c);
        if (!f) continue;
        // A date is read whole: digits are wider than the font's average letter.
        const int data = f->DataType() == sql::FieldType::Date ? fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 12 : 0;
        // The column gets the larger of two widths: the room a full date needs, which is 0 for
        // other types, and what LarguraColunaPixels makes of the display width in characters and
        // the title's length in pixels. The 12 pixels added to both texts are margin.
        Grid1->setColumnWidth(c, qMax(data, LarguraColunaPixels(f->DisplayWidth(), fm.averageCharWidth(),
                                                                fmTitulo.horizontalAdvance(f->DisplayLabel()) + 12)));
    }
}

// ------------------------------------------------------------------------ entry points

void TTabelasAdmin::EditarSetor(const QString &modo) {
    Geral();
    const QString direito = QStringLiteral("parlivoorganizersetor");
    // Names of rights are put together from the screen and the command, here
    // "parlivoorganizersetorexcluir". Geral has just disabled these buttons, so a right that is
    // not granted leaves its command off.
    BtExcluir->setEnabled(VerificarDireito(direito + QStringLiteral("excluir"), false));
    BtIncluir->setEnabled(VerificarDireito(direito + QStringLiteral("incluir"), false));
    BtImprimir->setEnabled(VerificarDireito(direito + QStringLiteral("imprimir"), false));
    BtEditar->setEnabled(VerificarDireito(direito + QStringLiteral("alterar"), false));
    // The sector's mission on a memo page at the right, 40 % of the window wide.
    Pg->setTabText(Pg->indexOf(PgMemo1), QStringLiteral("Descrição das funções"));
    // The tool tip is how the column name travels to DefineTabela, which binds the memo to it. It
    // has to be set after Geral, which clears it, and before DefineTabela, which reads it.
    DBMemo1->setToolTip(QStringLiteral("missao"));
    AlinharPaginas(true, 40);
    Dados->TabGen->SetSql(QStringLiteral("select * from setor order by descricao"));
    DefineTabela(Dados->TabGen, Fonte(Dados->TabGen), QStringLiteral("Tabela de Setor"), modo, QString(),
                 QStringLiteral("setor"), 0);
    setWindowState(Qt::WindowMaximized);
}

void TTabelasAdmin::ContarRegistros() {
    // Writes a caption such as " Tabela de Setor - 12 Registro(s)". A dataset that is closed
    // counts as 0 rows. Without a counted dataset the caption is left as it is.
    sql::Dataset *ds = m_datasetContado;
    if (!ds) return;
    setWindowTitle(QStringLiteral(" ") + m_tituloContado + QStringLiteral(" - ") +
                   QString::number(ds->Active() ? ds->RecordCount() : 0) + QStringLiteral(" Registro(s)"));
}

void TTabelasAdmin::EditarSpedE520_E530(const QString &registro) {
    Geral();
    // The registers this screen knows, each with the columns it lists. The comparison is exact, so
    // "E520" opens its list; a value that matches neither opens nothing, and AbrirEntrada frees
    // the window because it was not shown.
    const struct {
        const char *registro, *colunas;
    } listas[] = {{"E520", "VL_SD_ANT_IPI,VL_DEB_IPI,VL_CRED_IPI,VL_OD_IPI,VL_OC_IPI,VL_SC_IPI,VL_SD_IPI"},
                  {"E530", "IND_AJ,VL_AJ,COD_AJ,IND_DOC,NUM_DOC,DESCR_AJ"}};
    for (const auto &l : listas) {
        if (registro != QLatin1String(l.registro)) continue;
        const QString direito = QStringLiteral("sped") + registro;
        BtIncluir->setEnabled(VerificarDireito(direito + QStringLiteral("incluir"), false));
        BtImprimir->setEnabled(false);  // these adjustments have no listing
        BtEditar->setEnabled(VerificarDireito(direito + QStringLiteral("alterar"), false));
        BtExcluir->setEnabled(VerificarDireito(direito + QStringLiteral("excluir"), false));
        // The registers share one table. For E520 the condition reads locate(registro,'|E520|')>0,
        // which holds for rows whose registro occurs in that text. The same '|E520|' is what
        // MontaTabela looks for in the statement to choose the presentation.
        Dados->TabGen->SetSql(QStringLiteral("select recno,empresa,registro,data, ") + QLatin1String(l.colunas) +
                              QStringLiteral(" from spedE520_E530 where locate(registro,'|") + registro +
                              QStringLiteral("|')>0"));
        // The table's name is no key: the query's marker picks the list's titles and formats, from
        // the first opening on.
        DefineTabela(Dados->TabGen, Fonte(Dados->TabGen), QStringLiteral("Registro ") + registro, QStringLiteral("M"),
                     QString(), QStringLiteral("spedE520_E530"), 0);
    }
}

// ------------------------------------------------------------------------ commands

bool TTabelasAdmin::IncluirDisponivel() const { return !BtIncluir->isHidden() && BtIncluir->isEnabled(); }
// isHidden is asked and not isVisible: it tells whether this button itself was hidden, so the
// answer is also right while the window around it is not on screen yet.
bool TTabelasAdmin::AlterarDisponivel() const { return !BtEditar->isHidden() && BtEditar->isEnabled(); }
QWidget *TTabelasAdmin::GradePrincipal() const { return Grid1; }
// Returns the page's object name, such as "PgMemo1", and not its caption, because entry points
// change the captions from table to table. Empty when there is no current page.
QString TTabelasAdmin::PaginaAtiva() const {
    return Pg->currentWidget() ? Pg->currentWidget()->objectName() : QString();
}

QStringList TTabelasAdmin::ListaEscolhaColuna(int coluna) const {
    auto *m = qobject_cast<sql::DatasetModel *>(Grid1->model());
    const sql::Field *f = m ? m->fieldAt(coluna) : nullptr;
    // The lists are kept by field name and not by position, so a column that moves keeps its list.
    // A column without a field gives an empty one.
    return f ? Grid1Editor->PickList(f->FieldName()) : QStringList();
}

// Rows are added only through the insert commands: the dataset refuses an insert of its own
// and lets this one through with the given preparation.
void TTabelasAdmin::IncluirPeloComando(sql::Dataset *ds, const std::function<void(sql::Dataset &)> &antes,
                                       QTableView *grade) {
    if (!ds || !ds->Active()) return;
    // A second click while the new row is untouched keeps that row: nothing empty is saved.
    if (novaLinhaIntocada(ds)) return sql::IrParaPrimeiraColuna(grade, ds);
    // The preparation stands in for the guard during this one Append. The guard is put back on
    // both ways out, and the exception is passed on afterwards; otherwise the next insert the
    // dataset makes on its own would run with this command's preparation instead of
    // AborteInclusao.
    ds->BeforeInsert = antes;
    try {
        ds->Append();
    } catch (...) {
        ds->BeforeInsert = [this](sql::Dataset &d) { Dados->AborteInclusao(d); };
        throw;
    }
    ds->BeforeInsert = [this](sql::Dataset &d) { Dados->AborteInclusao(d); };
    // Taken right after Append, while the row holds nothing but its defaults. Remembered any
    // later, typed values would be taken for defaults and the row would count as untouched.
    lembrarNovaLinha(ds);
    sql::IrParaPrimeiraColuna(grade, ds);
}

namespace {
// The values of the current row in field order. Calculated fields are left out: they change when
// they are worked out again, without the user having typed anything.
QVariantList ValoresLinha(const sql::Dataset *ds) {
    QVariantList valores;
    for (const sql::Field *f : ds->FieldList())
        if (!f->Calculated()) valores << f->Value();
    return valores;
}
}  // namespace

// Remembers a new row with its starting values so that it can later be told whether something was
// typed. When the dataset is not inserting, the earlier memory is dropped. There is one such
// memory for both grids, so a new detail row replaces that of the main grid.
void TTabelasAdmin::lembrarNovaLinha(sql::Dataset *ds) {
    m_novaLinha = ds->State() == sql::DatasetState::Insert ? ds : nullptr;
    m_padroesNovaLinha = m_novaLinha ? ValoresLinha(ds) : QVariantList();
}

// True while the remembered row is still being inserted, no typed text is waiting in a control and
// the values equal the defaults. The comparison is by value: a field changed and then set back to
// its default counts as untouched.
bool TTabelasAdmin::novaLinhaIntocada(sql::Dataset *ds) const {
    return ds == m_novaLinha && ds->State() == sql::DatasetState::Insert && !ds->TextoPendente() &&
           ValoresLinha(ds) == m_padroesNovaLinha;
}

void TTabelasAdmin::IncluirClick() {
    IncluirPeloComando(DatasetGrade(), [this](sql::Dataset &d) { Dados->AntesIncluir(d); }, Grid1);
}

void TTabelasAdmin::AlterarClick() {
    sql::Dataset *ds = DatasetGrade();
    if (!ds || !ds->Active() || ds->IsEmpty()) return;
    ds->Edit();
    Grid1->setFocus();
}

void TTabelasAdmin::GravarClick() {
    const auto pendente = [](sql::Dataset *d) { return sql::EmEdicao(d); };
    // What is still being typed in a cell, a page edit or a memo is part of the row saved.
    if (sql::Dataset *ds = DatasetGrade(); ds && ds->Active()) ds->EntregarTextoPendente();
    if (Pg->currentWidget() == PgQuery)
        if (sql::Dataset *detalhe = DatasetDetalhe(); detalhe && detalhe->Active()) detalhe->EntregarTextoPendente();
    // The main row goes first, because detail rows belong to it. If its Post fails, the exception
    // ends the command here and the detail is not posted without its main row.
    if (sql::Dataset *ds = DatasetGrade(); pendente(ds)) {
        ds->Post();
        MostrarAlerta(QString(), 0);
    }
    // The detail rows are saved with the main ones while their page is in front.
    if (Pg->currentWidget() == PgQuery) {
        auto *m = qobject_cast<sql::DatasetModel *>(DbgQuery->model());
        if (sql::Dataset *detalhe = m ? m->dataset() : nullptr; pendente(detalhe)) detalhe->Post();
    }
}

void TTabelasAdmin::CancelarClick() {
    sql::Dataset *ds = DatasetGrade();
    if (ds && ds->Active()) ds->Cancel();
}

void TTabelasAdmin::ExcluirClick() {
    // Without confirmaexclusao the current row goes at once. With it, two tables first get a
    // message of their own and then the common question, and anything but "SIM" keeps the row. The
    // table name is looked up just for TabGen; a named dataset gets an empty one and goes straight
    // to the question.
    sql::Dataset *ds = DatasetGrade();
    if (!ds || !ds->Active()) return;
    if (!confirmaexclusao) {
        if (!ds->IsEmpty()) ds->Delete();
        return;
    }
    const QString tabela = ds == Dados->TabGen ? TabelaDoSql(ds->Sql()).toLower() : QString();
    if (tabela == QLatin1String("usuario"))
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", atenção. Excluir um usuário não bloqueia o mesmo para uso do "
                                                        "sistema. Se você vai atualizar versão use a função de "
                                                        "[BLOQUEIO] e não esqueça de desbloqueiar depois !!!"),
                        QStringLiteral("Informativo"), QStringLiteral("OK"), Cor::Vermelho);
    else if (tabela == QLatin1String("estoquepreco"))
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", atenção. Excluir a tabela todos os produtos associados serão "
                                                        "excluídos tambem !!!"),
                        QStringLiteral("Informativo"), QStringLiteral("OK"), Cor::Amarelo);
    if (MostrarMensagem(ApelidoUsuario + QStringLiteral(", deseja excluir este registro ?"), QStringLiteral("Responda-me"),
                        QStringLiteral("?"), Cor::Amarelo) != QLatin1String("SIM"))
        return;
    if (ds->IsEmpty()) return;
    if (tabela == QLatin1String("estoquepreco")) {
        // The grid shows one row per price table: the whole price table goes.
        const sql::Field *codigo = ds->FindField(QStringLiteral("tabelacodigo"));
        if (!codigo) return;
        // The grid's row stands for a whole group, and Delete would remove one stored row of it:
        // of a price table with 300 items, 299 would stay. The statement removes them together by
        // their code. If it fails, the grid is left as it was.
        if (!ExecutaSql(QStringLiteral("delete from estoquepreco where tabelacodigo=") + ColocarAspas(codigo->AsString()),
                        nullptr, true))
            return;
        // Refresh is needed because the rows were removed by a separate statement, not through the
        // dataset. The detail is then reloaded with true, which forces it even when its statement
        // has not changed.
        ds->Refresh();
        // The items shown are those of the table highlighted now, not the gone one's.
        Dados->RecarregarDetalhe(*ds, true);
        return;
    }
    ds->Delete();
}

// ------------------------------------------------------------------------ detail grid

void TTabelasAdmin::BtIncluirAuxClick() {
    IncluirPeloComando(DatasetDetalhe(), [this](sql::Dataset &d) { Dados->AuxAntesIncluir(d); }, DbgQuery);
}

void TTabelasAdmin::BtAlterarAuxClick() {
    sql::Dataset *ds = DatasetDetalhe();
    if (!ds || !ds->Active() || ds->IsEmpty()) return;
    ds->Edit();
    DbgQuery->setFocus();
}

void TTabelasAdmin::BtCancelarAuxClick() {
    if (sql::Dataset *ds = DatasetDetalhe(); ds && ds->Active()) ds->Cancel();
}

void TTabelasAdmin::BtSalvarAuxClick() {
    sql::Dataset *ds = DatasetDetalhe();
    if (!ds || !ds->Active()) return;
    ds->EntregarTextoPendente();
    // A detail row belongs to a main row.
    if (sql::Dataset *principal = DatasetGrade(); principal && principal->Active() && principal->IsEmpty()) {
        // Cancelled before the message and not after it, because the message ends the command by
        // exception and nothing below it would run. The test on principal chooses the wording and
        // has no other effect.
        ds->Cancel();
        const bool generico = principal == Dados->TabGen && !principal->Sql().isEmpty();
        MostrarMensagem(ApelidoUsuario + (generico ? QStringLiteral(", tabela principal esta vazia !!!")
                                                   : QStringLiteral(", preencha primeiro a tabela principal !!!")),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho, Grid1);
        return;  // not reached: the message cancels the command
    }
    if (sql::EmEdicao(ds)) ds->Post();
}

void TTabelasAdmin::BtExcluirAuxClick() {
    sql::Dataset *ds = DatasetDetalhe();
    if (!ds || !ds->Active()) return;
    if (ds->IsEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", arquivo vazio !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"), Cor::Vermelho);
    } else if (!confirmaexclusao) {
        // As in the main grid: without the option a row goes without asking.
        ds->Delete();
    } else if (MostrarMensagem(ApelidoUsuario + QStringLiteral(", deseja excluir este registro ?"),
                               QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) == QLatin1String("SIM")) {
        ds->Delete();
    }
    // Gives the keyboard back to the detail grid after a delete, and also when the user chose to
    // keep the row.
    DbgQuery->setFocus();
}

// Called when the detail grid gets the focus. A main row still being typed is stored first, so
// that the detail rows have a stored row to belong to. If the Post is given up, the event filter
// absorbs the exception.
void TTabelasAdmin::DbgQueryEnter() {
    sql::Dataset *ds = DatasetGrade();
    if (sql::EmEdicao(ds)) ds->Post();
}

void TTabelasAdmin::RefreshClick() {
    if (sql::Dataset *ds = DatasetGrade(); ds && ds->Active()) ds->Refresh();
}

void TTabelasAdmin::Saida() { close(); }

// Puts the insert guard on the dataset whenever the main grid gets the focus, which also covers a
// dataset just bound. From then on inserts go through AborteInclusao, apart from those made by
// IncluirPeloComando, which replaces the guard for a single Append.
void TTabelasAdmin::Grid1Enter() {
    ui::CursorNormal();
    if (sql::Dataset *ds = DatasetGrade())
        ds->BeforeInsert = [this](sql::Dataset &d) { Dados->AborteInclusao(d); };
}

// ------------------------------------------------------------------------ form events

void TTabelasAdmin::FormShow() {
    // Enter in every data edit of the pages goes on to the next control (installed once each).
    for (QLineEdit *edicao : findChildren<QLineEdit *>())
        if (edicao->objectName().startsWith(QLatin1String("Db"))) edicao->installEventFilter(this);
    PnGeral->show();
    FormResize();
    if (EstadoJanela == QLatin1String("max")) {
        // Setting a window state that is already set does nothing in Qt. Going through the normal
        // state first makes the second call a real change. EstadoJanela was lower-cased by
        // DefineTabela, so "MAX" from an entry point matches as well.
        setWindowState(Qt::WindowNoState);
        setWindowState(Qt::WindowMaximized);
    }
}

void TTabelasAdmin::FormResize() {
    // The Tag is a percentage: 40 in a window 1000 pixels wide gives pages of 400. With pages at
    // the right it counts for the width, with pages below for the height, and the other direction
    // is left to the layout. At 0 nothing is fixed.
    const int tag = Pg->property("Tag").toInt();
    if (tag <= 0) return;
    if (m_grid1Layout->direction() == QBoxLayout::LeftToRight) Pg->setFixedWidth(tag * width() / 100);
    else Pg->setFixedHeight(tag * height() / 100);
}

void TTabelasAdmin::FormPaint() {
    const int minimo = BtSaida->x() + BtSaida->width() + 20;
    if (width() < minimo) resize(minimo, height());
    FormResize();
}

void TTabelasAdmin::FormClose() {
    // An open panel is left by its exit first: the grid's data module outlives this window.
    if (!PnImprimir->isHidden() || !PnFiltrar->isHidden() || !PnClonar->isHidden()) SaidaFiltrarClick();
    if (sql::Dataset *ds = DatasetGrade()) {
        const QString tabela = TabelaDoSql(ds->Sql());
        // Cuts the statement back to the plain table, without the conditions, grouping and order
        // of this session, before the dataset is closed.
        if (!tabela.isEmpty()) ds->SetSql(QStringLiteral("select * from ") + tabela);
        ds->Close();
    }
    ui::CursorNormal();
    PnGeral->hide();
}

void TTabelasAdmin::done(int resultado) {
    // Leaving by Esc or by the close button ends in Rejected, and PodeSair may refuse it; the
    // window then stays open with its dataset intact. FormClose has to come after the answer,
    // since a pending row could not be saved once the dataset is closed.
    if (resultado == QDialog::Rejected && !PodeSair()) return;  // asked before the grid closes
    FormClose();
    ui::ZvForm::done(resultado);
}

void TTabelasAdmin::closeEvent(QCloseEvent *evento) {
    FormClose();
    ui::ZvForm::closeEvent(evento);
}

void TTabelasAdmin::showEvent(QShowEvent *evento) {
    ui::ZvForm::showEvent(evento);
    FormShow();
}

void TTabelasAdmin::resizeEvent(QResizeEvent *evento) {
    ui::ZvForm::resizeEvent(evento);
    FormResize();
}

// Handles a key pressed in either grid. True means the key is used up, false lets the grid treat
// it in its usual way. The order of the tests counts: the Alt shortcuts come before the plain
// keys, and a typed point is turned into a comma after Enter and Esc have been dealt with. Without
// an open dataset no key is taken.
bool TTabelasAdmin::teclaGrade(QTableView *grade, QKeyEvent *tecla) {
    const bool detalhe = grade == DbgQuery;
    sql::Dataset *ds = detalhe ? DatasetDetalhe() : DatasetGrade();
    if (!ds || !ds->Active()) return false;
    const int t = tecla->key();
    // Used up without doing anything, so the grid gets no chance to react to it and rows are
    // deleted through the delete command.
    if (t == Qt::Key_Delete && tecla->modifiers() == Qt::ControlModifier) return true;
    MostrarEstadoTeclado(Status);
    if (tecla->modifiers() == Qt::AltModifier) {
        // A shortcut works just while its button is enabled, so the rights given to the buttons
        // also hold for the keyboard. With the filter panel already open Alt+F has no button here
        // and is skipped. The commands act on the main dataset even when the key came from the
        // detail grid, though GravarClick also stores the detail row while its page is in front.
        const struct {
            int tecla;
            QPushButton *botao;
            void (TTabelasAdmin::*acao)();
        } atalhos[] = {{Qt::Key_R, BtRefresh, &TTabelasAdmin::RefreshClick},
                       {Qt::Key_F, PnFiltrar->isVisible() ? nullptr : BtFiltro, &TTabelasAdmin::FiltroClick},
                       {Qt::Key_S, BtGravar, &TTabelasAdmin::GravarClick},
                       {Qt::Key_L, BtCancelar, &TTabelasAdmin::CancelarClick},
                       {Qt::Key_E, BtExcluir, &TTabelasAdmin::ExcluirClick}};
        for (const auto &a : atalhos)
            if (t == a.tecla && a.botao && a.botao->isEnabled()) return (this->*a.acao)(), true;
    }
    if (t == Qt::Key_F3) return BuscaF3(grade), true;
    // Qt marks the Enter of the keypad with KeypadModifier, so that one is ignored; with Shift,
    // Ctrl or Alt held the key does not count as plain.
    const bool simples = !(tecla->modifiers() & ~Qt::KeypadModifier);
    const bool pendente = ds->State() != sql::DatasetState::Browse;
    if (simples && (t == Qt::Key_Return || t == Qt::Key_Enter)) {
        const QModelIndex atual = grade->currentIndex();
        auto *m = grade->model();
        if (!atual.isValid()) return true;
        // Enter walks through the row cell by cell. Storing starts on the last column.
        if (atual.column() < m->columnCount() - 1) {
            grade->setCurrentIndex(m->index(atual.row(), atual.column() + 1));
            return true;
        }
        // A detail row is changed or added only with its right.
        const bool alterar = detalhe ? BtAlterarAux->isEnabled() : true;
        // On the last column a row at rest is put into edit and then posted below, which runs the
        // same edit and save handlers as a typed change. A row already pending is just posted. In
        // the detail grid without the right to change, a row at rest stays as it is.
        if (!pendente && !ds->IsEmpty() && alterar) ds->Edit();
        // A new row nothing was typed into is dropped, not stored empty.
        if (novaLinhaIntocada(ds)) ds->Cancel();
        else if (ds->State() != sql::DatasetState::Browse) ds->Post();
        // With the right to insert, Enter at the end of a detail row opens the next one, so items
        // can be typed one after another. The row just typed has been posted or dropped before
        // this.
        if (detalhe && BtIncluirAux->isEnabled()) return BtIncluirAuxClick(), true;
        // Back to the first column of the current row. Dropping a new row can leave the grid with
        // no current cell, whose row is -1, so qMax falls back to row 0.
        grade->setCurrentIndex(m->index(qMax(0, grade->currentIndex().row()), 0));
        grade->setFocus();
        return true;
    }
    if (simples && t == Qt::Key_Escape) return TeclaEsc(), true;
    if (VirgulaDecimal(grade, tecla, grade)) return true;
    // Moving up out of a new row cancels it, along with what was typed into it.
    if (t == Qt::Key_Up && ds->State() == sql::DatasetState::Insert) return ds->Cancel(), true;
    if (t == Qt::Key_Insert) {
        if (detalhe && BtIncluirAux->isEnabled()) BtIncluirAuxClick();
        else if (!detalhe && BtIncluir->isEnabled()) IncluirClick();
        return true;
    }
    // The main grid's own insert: a row past the last one, which the insert guard watches.
    const QModelIndex atual = grade->currentIndex();
    if (!detalhe && t == Qt::Key_Down &&
        (ds->IsEmpty() || (atual.isValid() && atual.row() == grade->model()->rowCount() - 1 && !pendente))) {
        // Goes through the guard standing on the dataset and not through IncluirPeloComando. When
        // the guard gives the insert up by exception, lembrarNovaLinha is not reached and no new
        // row is remembered. The condition above wants an empty grid, or the last row with nothing
        // pending.
        ds->Append();
        lembrarNovaLinha(ds);
        return true;
    }
    return false;
}

void TTabelasAdmin::TeclaEsc() {
    // A pending row, or text typed in a page and not stored yet, keeps the editor open and its
    // change: only Salvar or Cancelar end it.
    sql::Dataset *principal = DatasetGrade();
    // A new row holding only its defaults ("Incluir" alone) is no change: it goes with the editor.
    if (principal && principal->Active() && principal->State() == sql::DatasetState::Insert &&
        !LinhaDigitada(principal))
        principal->Cancel();
    if (principal && principal->Active() &&
        (principal->State() != sql::DatasetState::Browse || principal->TextoPendente()))
        return;
    // The panels' own exit: it also resumes the grid the print panel suspended.
    if (PnImprimir->isVisible() || PnFiltrar->isVisible() || PnClonar->isVisible()) {
        // An open panel uses up this Esc; it takes another one to close the editor.
        SaidaFiltrarClick();
    } else {
        Saida();
    }
}

void TTabelasAdmin::MostrarFlutuante(QFrame *painel, QWidget *foco) {
    // A panel over the form is no part of its layout: it takes the size its sheet needs, or its
    // buttons would have no room to be clicked.
    painel->adjustSize();
    MostrarPainel(painel, foco, width(), height(), true, QString());
}

// Moves a panel when the button is released, and not while the mouse moves: pressed at (100, 100)
// and released at (150, 130), it ends 50 pixels further right and 30 lower. Screen coordinates are
// used so that it makes no difference whether the title or the body was caught. m_arrastado ties
// the release to the press on the same panel. The event has to be a mouse event, since it is cast
// without a test; the caller passes presses and releases only.
void TTabelasAdmin::arrastar(QFrame *painel, QEvent *e) {
    auto *m = static_cast<QMouseEvent *>(e);
    if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
        m_arrastado = painel;
        m_inicioArrasto = m->globalPosition().toPoint();
    } else if (e->type() == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton && m_arrastado == painel) {
        painel->move(painel->pos() + m->globalPosition().toPoint() - m_inicioArrasto);
        m_arrastado = nullptr;
    }
}

bool TTabelasAdmin::eventFilter(QObject *objeto, QEvent *evento) {
    // Handlers called from here may give up with EAbort, and exceptions must not travel through
    // Qt's event delivery. When that happens the event counts as used up. The focus handlers just
    // look on: the event goes further and the grid still receives its focus.
    try {
        const QEvent::Type tipo = evento->type();
        if (objeto == Grid1 && tipo == QEvent::FocusIn) Grid1Enter();
        if (objeto == DbgQuery && tipo == QEvent::FocusIn) DbgQueryEnter();
        if (objeto == LbAnimal && tipo == QEvent::MouseButtonRelease) FtAnimalVacina->clear();
        // Controls listed in CalendariosFiltro open the calendar of the date edit they are mapped
        // to, placed under the control that was clicked.
        if (tipo == QEvent::MouseButtonRelease && CalendariosFiltro.contains(objeto)) {
            AbrirCalendarioSob(CalendariosFiltro.value(objeto), static_cast<QWidget *>(objeto));
            return true;
        }
        if (objeto == FtClienteVacina && tipo == QEvent::KeyPress) {
            MostrarEstadoTeclado(Status);
            if (static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F3) return BuscaClienteVacina(), true;
        }
        if (tipo == QEvent::FocusIn && qobject_cast<QTextEdit *>(objeto) && objeto != RichAux2) GravarClick();
        for (QTableView *grade : {Grid1, DbgQuery}) {
            // The cell editors take the decimal comma too.
            if (objeto == grade->viewport() && tipo == QEvent::ChildAdded)
                if (auto *filho = qobject_cast<QWidget *>(static_cast<QChildEvent *>(evento)->child()))
                    filho->installEventFilter(this);
            // A cell editor is a child of the viewport and got this filter from the ChildAdded
            // branch above when it was created. Its parent tells which grid it belongs to, and so
            // which column decides about the comma. The grid itself is excluded because teclaGrade
            // handles it.
            if (tipo == QEvent::KeyPress && objeto != grade && objeto->parent() == grade->viewport())
                if (VirgulaDecimal(objeto, static_cast<QKeyEvent *>(evento), grade)) return true;
            if (objeto == grade && tipo == QEvent::KeyPress && teclaGrade(grade, static_cast<QKeyEvent *>(evento)))
                return true;
        }
        if (tipo == QEvent::KeyPress && qobject_cast<QLineEdit *>(objeto) &&
            objeto->objectName().startsWith(QLatin1String("Db"))) {
            // Enter in a data edit goes on to the next control.
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            MostrarEstadoTeclado(Status);
            // The key is used up after the focus has moved on, so the dialog does not also take
            // Enter as a press of its default button.
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        }
    } catch (const EAbort &) {
        return true;
    }
    if (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonRelease) {
        // A title label stands for its panel, so dragging either moves the whole panel. The event
        // is not used up here and goes on to the base class.
        QFrame *painel = nullptr;
        if (objeto == PnFiltrar || objeto == LbFiltro) painel = PnFiltrar;
        else if (objeto == PnImprimir || objeto == LbImprimir) painel = PnImprimir;
        else if (objeto == PnClonar || objeto == LbClonar) painel = PnClonar;
        else if (objeto == PnImportarCsv) painel = PnImportarCsv;
        if (painel) arrastar(painel, evento);
    }
    return ui::ZvForm::eventFilter(objeto, evento);
}

// ------------------------------------------------------------------------ opening by name

namespace {

// Tables the program's callers may open by name, in the order the callers know them; a name
// is accepted when it occurs in the list text.
const QString &ListaTabelasEditaveis() {
    static const QString lista = QStringLiteral(
        "master,descconvenio,vendedor,tabocor,formapag,fornec,perfilgrupo,profissao,cliente,clipot,funcao,"
        "emailpergunta,subgrupobens,grupobens,petespecie,natureza,dentista,ibptax,pethabitacao,modulos,"
        "petpelagem,petraca,cidade,pais,planosaude,drvtipo,drvstatus,estado,bairro,cep,indicacao,logradouro,"
        "origemindicacao,tiposer,ipi,destino,vendedorgruposalario,petvacina,petexame,petsituacao,espdente,"
        "motivo,atividad,civil,tipocli,naturezaoperacao,conta,ccustos,centroresultados,tribpiscofins,"
        "generoitem,pisservico,piscredito,pisretencao,motivocancela,estoquepreco,extra1,extra2,extra3,grupo,"
        "treinamento,subgrupo,tributo,unidade,situacao,setor,dsknuvstatus,departamento,banco,gradedesc1,"
        "pisanp,gradedesc2,petlaboratorio,sindicatoorgao,orgaoexpedidor,documentoidentificacao,tabcest,"
        "projetoetapascript,projetotaborigem,perfilbase,sindicatotipocontribuicao,projetotabtipo,"
        "webhospedagem,tipovoveraro,clinica,tipooculos");
    return lista;
}

}  // namespace

// Table name to the function that opens it in the editor. The map is filled at the first call: the
// second static runs the registrars once, after the map exists. They receive the map as an
// argument and must not call this function themselves, because entering a static again while it is
// being initialised is undefined. Keys are lower-case, as EditarTabelaAdmin looks them up that
// way.
QHash<QString, EntradaTabela> &EntradasTabelas() {
    static QHash<QString, EntradaTabela> entradas{
        {QStringLiteral("setor"), [](TTabelasAdmin &e, const QString &modo) { e.EditarSetor(modo); }},
    };
    static const bool registradas = [] {
        for (auto registrar : {RegistrarEntradasCadastros, RegistrarEntradasConta, RegistrarEntradasAdministracao,
                               RegistrarEntradasFinanceiro, RegistrarEntradasFiscais, RegistrarEntradasClinicas,
                               RegistrarEntradasOrganizador, RegistrarEntradasSindicato, RegistrarEntradasProdutos})
            registrar(entradas);
        return true;
    }();
    (void)registradas;
    return entradas;
}

// Tables opened by a function of their own instead of the editor. The map starts empty, and
// EditarTabelaAdmin asks it before EntradasTabelas, so a name present in both goes to this one.
QHash<QString, AbridorRegistro> &AbridoresRegistros() {
    static QHash<QString, AbridorRegistro> abridores;
    return abridores;
}

namespace {

// Creates an editor, runs the entry point on it and frees the window if it was not shown.
// ValorAbertura is set before the call so that the entry point can read it. An editor shown
// modeless is left alone and frees itself when closed; one shown modally has already arranged that
// in DefineTabela, which ModalMostrada tells. The guarded pointer covers an editor that is gone by
// the time the entry point returns.
void AbrirEntrada(const EntradaTabela &entrada, const QString &modo, QWidget *origem,
                  const QString &valor = QString()) {
    auto *editor = new TTabelasAdmin(origem ? origem->window() : nullptr);
    editor->ValorAbertura = valor;
    QPointer<TTabelasAdmin> guarda(editor);
    try {
        entrada(*editor, modo);
    } catch (...) {
        // An entry point that fails before showing its window would leave it behind unseen, so it
        // is freed here. If the window is already on screen it stays for the user to close. The
        // error itself is passed on to the caller.
        if (guarda && !guarda->isVisible()) guarda->deleteLater();
        ui::CursorNormal();
        throw;
    }
    // An entry point that showed nothing leaves a window nobody will close.
    if (guarda && !guarda->isVisible() && !guarda->ModalMostrada) guarda->deleteLater();
}

}  // namespace

QHash<QString, EntradaTabela> &EntradasDiretas() {
    // Filled in the same way as EntradasTabelas, but the text handed to these functions is the
    // caller's own argument, "E520" for example, and not an opening mode.
    static QHash<QString, EntradaTabela> entradas{
        {QStringLiteral("spede520_e530"), [](TTabelasAdmin &e, const QString &registro) { e.EditarSpedE520_E530(registro); }},
    };
    static const bool registradas = [] {
        for (auto registrar : {RegistrarEntradasDiretasClinicas, RegistrarEntradasDiretasOrganizador,
                               RegistrarEntradasDiretasSindicato, RegistrarDiretasProdutos})
            registrar(entradas);
        return true;
    }();
    (void)registradas;
    return entradas;
}

// Opens a table by name for other screens. The name is lower-cased and looked up in a fixed order:
// direct entries, the list of editable names, the right, register openers and then the editor's
// entry points. An empty direito means that the caller asks for no check here. For a direct entry
// modo carries its argument, and it returns before the list and direito are looked at.
void EditarTabelaAdmin(const QString &tabelaDada, const QString &modo, const QString &direito, const QString &valor,
                       QWidget *origem) {
    const QString tabela = tabelaDada.toLower();
    // Screens that open their own register of the editor hand over its argument as the mode.
    if (const auto d = EntradasDiretas().constFind(tabela); d != EntradasDiretas().cend()) {
        AbrirEntrada(*d, modo, origem, valor);
        return;
    }
    // Looks for the name anywhere in the list's text, so part of a name passes as well: "cent"
    // occurs in "centroresultados". The lookups below compare whole names, so such a part opens
    // nothing unless it is registered under exactly that name.
    if (!ListaTabelasEditaveis().contains(tabela)) {
        FocarCampo(origem, QStringLiteral("N"));
        return;
    }
    if (!direito.isEmpty() && !VerificarDireito(direito, false)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", você não tem direito a ver essa tabela, fale com seu SUPERVISOR !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, origem);
        return;
    }
    ui::CursorEspera();
    // The first match wins. A name that is a whole entry of the list but has no opener gets a
    // message, apart from the three names excluded below, which end without one. A name that
    // passed the list just as part of another entry ends silently too.
    if (const auto r = AbridoresRegistros().constFind(tabela); r != AbridoresRegistros().cend()) {
        (*r)(valor, modo);
    } else if (const auto e = EntradasTabelas().constFind(tabela); e != EntradasTabelas().cend()) {
        // Opened by name the editor is always modal: the caller waits for it to close.
        AbrirEntrada(*e, QStringLiteral("M"), origem);
    } else if (ListaTabelasEditaveis().split(QLatin1Char(',')).contains(tabela) &&
               tabela != QLatin1String("vendedor") && tabela != QLatin1String("projetoetapascript") &&
               tabela != QLatin1String("perfilbase")) {
        // A table whose entry point this version does not have yet.
        ui::CursorNormal();
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", a tabela ") + tabela +
                            QStringLiteral(" ainda não pode ser editada nesta versão !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
    }
    // After a modal editor this runs once it has closed. The normal cursor is set here as well
    // because the branches that open nothing leave the waiting cursor set above.
    FocarCampo(origem, QStringLiteral("N"));
    ui::CursorNormal();
}

}  // namespace zv
