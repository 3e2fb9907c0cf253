/*
 * Runs the production screen: a list of orders, quotes or cancelled documents, the items of the
 * one shown, and footer pages with raw materials, processes, complexity, payments and costs. The
 * constructor builds the controls on the datasets of the shared ProducaoDb; FormCreate then reads
 * rights and settings, and EditarProducao picks the tables and conditions of the view before the
 * list is loaded. Keys and focus come in through eventFilter, which hands them to AtalhoDawn,
 * AtalhoPress and EntrarControle. DatasetAtivo holds the dataset being worked on. Moving to a
 * lower level stores the rows above it first, because items need a stored head and raw materials a
 * stored item. Refusals leave through Abortar as an EAbort, so the steps after a check count on it
 * having passed.
 */
#include "production/PdMov.h"
#include "finance/VidaCliente.h"

#include "core/ajuda.h"
#include "core/direitos.h"
#include "core/editartabela.h"
#include "core/f3ajudasql.h"
#include "base/funcoestexto.h"
#include "core/funcoesform.h"
#include "base/mensagens.h"
#include "core/temporizadores.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "platform/sql/entradatipada.h"
#include "platform/ui/censo.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"
#include "finance/Pagar.h"
#include "output/visualizar.h"
#include "production/PdArq.h"
#include "production/PdInterno.h"
#include "tables/abrirregistro.h"
#include "shell/cascas.h"
#include "shell/frames.h"

#include <QtCore/QTimer>

#include <utility>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace zv {

using namespace producao;

namespace {


// Text typed in an open cell editor counts: the row is saved with it. A new row nobody typed
// into is dropped, never saved empty nor refused in the user's way.
void Postar(sql::Dataset *ds) {
    // A dataset with nothing in edit is left alone, so callers pass datasets without testing them
    // first; Nota hands over four in a row.
    if (!sql::EmEdicao(ds)) return;
    if (ds->State() == sql::DatasetState::Insert) ds->CheckBrowseMode();
    else ds->Post();
}

// Going on to an order's items stores its head, also one nobody typed into: the items typed next
// are that order's, never the items of the order shown before it.
void PostarCabeca(sql::Dataset *producao) {
    // Post is called directly, unlike in Postar: CheckBrowseMode would drop an untouched new head,
    // and the items typed next would have no order to belong to.
    if (sql::EmEdicao(producao)) producao->Post();
}

// One silver for what cannot be typed into: cancelled documents, read-only cells, archived lists
// and locked filters.
const QColor kPrata(192, 192, 192);

// Heads: late orders red, concluded green, cancelled and read-only cells silver; the
// focused cell yellow.
class DelegadoProducao : public sql::DatasetDelegate {
public:
    // The grid is the parent and owns the delegate; the screen is a plain pointer, used to learn
    // the view shown and to watch the cell editors.
    DelegadoProducao(TMovimentoProducao *tela, QObject *pai) : sql::DatasetDelegate(pai), m_tela(tela) {}
    // Colours are laid in layers, and a later one wins: first the rule of the dataset, then
    // read-only, then the focused cell. A background left invalid means the style paints the cell
    // as usual, its selection included.
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        const auto *modelo = qobject_cast<const sql::DatasetModel *>(indice.model());
        const sql::Field *campo = modelo ? modelo->fieldAt(indice.column()) : nullptr;
        sql::Dataset *ds = modelo ? modelo->dataset() : nullptr;
        QColor fundo, texto(Qt::black);
        // A value of the painted row.
        auto valor = [&](const char *nome) {
            // Reads by row index, since the row painted is mostly not the dataset's current
            // record. A field the dataset lacks gives an empty value, which the colour rules take
            // as no date or no type.
            const sql::Field *f = ds ? ds->FindField(QLatin1String(nome)) : nullptr;
            return f ? ds->ValueAt(indice.row(), f) : QVariant();
        };
        // The server's date comes first so that workstations with different clocks show the same
        // orders as late; the local date is the fallback.
        const QDate hoje = DataServidor.isValid() ? DataServidor : QDate::currentDate();
        if (ds && ds == ProducaoDb->Producao) {
            const CoresLinha cores = CorProducao(m_tela->MostraProducao(), valor("PrazoEntrega"), valor("Conclusao"),
                                                 valor("Tipo").toString(), hoje);
            fundo = cores.fundo;
            texto = cores.texto;
        } else if (ds && ds == ProducaoDb->Produtos) {
            // The cancelled test comes second on purpose: a marked item of type Y stays silver and
            // does not turn cyan.
            if (valor("marca").toString().trimmed() == QLatin1String("*")) fundo = QColor(0, 255, 255);
            if (valor("Tipo").toString().trimmed() == QLatin1String("Y")) fundo = kPrata;
        } else if (ds && ds == ProducaoDb->RecPag) {
            const CoresLinha cores = CorRecPag(valor("DataVencimento"), valor("DataPagamento"), hoje);
            fundo = cores.fundo;
            texto = cores.texto;
        } else if (ds && ds == ProducaoDb->Despesa) {
            fundo = Qt::white;
        } else if (ds && ds == ProducaoDb->MatPrima && campo) {
            const sql::Field *largura = ds->FindField(QStringLiteral("Largura"));
            // The quantity gets the look of a calculated field while the width column is shown and
            // PesoMatPrima is off.
            if (!ProducaoDb->PesoMatPrima && largura && largura->Visible() &&
                campo->FieldName().compare(QLatin1String("Qtde"), Qt::CaseInsensitive) == 0)
                fundo = kPrata;
            if (campo->Calculated()) fundo = kPrata;
        }
        // The comma joins both assignments under the same condition. A read-only cell loses the
        // row's colours here, so it is black on silver even in a late order.
        if (campo && campo->ReadOnly()) fundo = kPrata, texto = Qt::black;
        // Last, so that the cell the keyboard acts on stays visible whatever the row's state is.
        if ((opcao.state & QStyle::State_HasFocus) && (opcao.state & QStyle::State_Selected))
            fundo = Qt::yellow, texto = Qt::black;
        if (fundo.isValid()) p->fillRect(opcao.rect, fundo);
        QStyleOptionViewItem o(opcao);
        // The text colour is set for selected cells as well; otherwise the selection would replace
        // the red or green that carries the row's state.
        o.palette.setColor(QPalette::Text, texto);
        o.palette.setColor(QPalette::HighlightedText, texto);
        // With the selected flag still set, the style would draw its highlight over the background
        // just filled.
        if (fundo.isValid()) o.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(p, o, indice);
    }

    // The screen sees the characters typed into a cell too ("." in a number column).
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        QWidget *editor = sql::DatasetDelegate::createEditor(pai, opcao, indice);
        // With this filter the screen's eventFilter receives the keys typed in the editor and
        // finds the grid they belong to by climbing the editor's parents.
        if (editor) editor->installEventFilter(m_tela);
        return editor;
    }

private:
    TMovimentoProducao *m_tela;
};

}  // namespace

// The tests run from weakest to strongest. A deadline on the 10th seen on the 12th gives red text
// on white, a conclusion date turns it green, and type Y overrides both with silver. A deadline of
// today is not late. When ordens is false, nothing is shown as late.
CoresLinha CorProducao(bool ordens, const QVariant &prazo, const QVariant &conclusao, const QString &tipo,
                       const QDate &hoje) {
    CoresLinha c{QColor(), Qt::black};
    if (ordens && prazo.toDate().isValid() && DataProducaoVazia(conclusao) && prazo.toDate() < hoje)
        c = {Qt::white, Qt::red};
    if (!DataProducaoVazia(conclusao)) c = {Qt::white, Qt::darkGreen};
    if (tipo.trimmed() == QLatin1String("Y")) c = {kPrata, Qt::black};
    return c;
}

// Payment outranks the due date: a row due yesterday is red while unpaid and blue once it has a
// payment date, even if it was paid late. A row due today stays black.
CoresLinha CorRecPag(const QVariant &vencimento, const QVariant &pagamento, const QDate &hoje) {
    CoresLinha c{Qt::white, Qt::black};
    const QDate vence = vencimento.toDate();
    if (vence.isValid() && vence < hoje) c.texto = Qt::red;
    if (vence.isValid() && vence > hoje) c.texto = Qt::darkGreen;
    if (pagamento.toDate().isValid()) c.texto = Qt::blue;
    return c;
}

namespace {

// Colours the titles of a grid and sets the sort column in bold. The colours go through a style
// sheet for the whole header, while the bold goes through the model, as it differs from column to
// column. An index outside the columns leaves no title bold.
void Titulos(QTableView *grade, const QColor &fundo, const QColor &letra, int destaque) {
    grade->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; color: %2; }")
                                                 .arg(fundo.name(), letra.name()));
    if (auto *m = grade->model())
        for (int c = 0; c < m->columnCount(); ++c) {
            QFont f = grade->horizontalHeader()->font();
            f.setBold(c == destaque);
            m->setHeaderData(c, Qt::Horizontal, f, Qt::FontRole);
        }
}

// Gives null for a grid whose model is not a dataset model. Callers that use the result untested
// rely on the grid having been bound by Grade.
sql::DatasetModel *Modelo(const QTableView *grade) { return qobject_cast<sql::DatasetModel *>(grade->model()); }

// The sort field of a grid: one of its dataset's fields, never typed text.
QString CampoOrdem(const sql::Dataset *ds, const QString &campo, const QString &padrao) {
    // The name ends up as plain text in an ORDER BY, so it must be a real column. Unknown names
    // and calculated fields, which have no column in the table, fall back to the default.
    const sql::Field *f = ds->FindField(campo);
    return f && !f->Calculated() ? f->FieldName() : padrao;
}

// The mouse over any control of the screen: moving restarts the idle timer, the right button
// pops the operating manual's help up for the control.
class MouseProducao : public QObject {
public:
    explicit MouseProducao(QWidget *form) : QObject(form), m_form(form) {}

protected:
    // Mouse moves are only observed and go on to the control. The right press is consumed, so the
    // control under the mouse does not get it.
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() == QEvent::MouseMove) {
            if (ZvTempo && ZvTempo->tempofilme) {
                ZvTempo->tempofilme->stop();
                ZvTempo->tempofilme->start();
            }
        } else if (evento->type() == QEvent::MouseButtonPress &&
                   static_cast<QMouseEvent *>(evento)->button() == Qt::RightButton && objeto->isWidgetType()) {
            MostrarMenuAjuda(static_cast<QWidget *>(objeto), m_form, Qt::RightButton,
                             QStringLiteral("help_zelvar_operacional"));
            return true;
        }
        return false;
    }

private:
    QWidget *m_form;
};

// The activity hook numbers its text; the customer has no place in it yet.
void EnviarProducaoParlivo(const QString &texto, const QString &cliente, int recno) {
    Q_UNUSED(cliente);
    EnviarParaParlivo(texto, recno);
}

}  // namespace

// The order matters: the datasets must exist before the grids and edits are bound to them, the
// signals are connected once the controls are there, and FormCreate comes after both because it
// loads the list. The screen deletes itself on closing, so it has to be created with new.
TMovimentoProducao::TMovimentoProducao(QWidget *parent) : ZvForm(parent) {
    setObjectName(QStringLiteral("MovimentoProducao"));
    setWindowTitle(QStringLiteral("Ordem de Produção"));
    setAttribute(Qt::WA_DeleteOnClose);
    CriarProducaoDb();

    auto botao = [this](const char *nome, const QString &rotulo, const QString &dica, QStyle::StandardPixmap figura) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setText(rotulo);
        b->setToolTip(dica);
        b->setIcon(style()->standardIcon(figura));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        return b;
    };
    BtSaida = botao("BtSaida", QStringLiteral("Esc"), QStringLiteral("Saída ( esc )"), QStyle::SP_DialogCloseButton);
    BtParlivo = botao("BtParlivo", QStringLiteral("Parlivo"), QStringLiteral("Acesso a Ocorrências do Parlivo"),
                      QStyle::SP_MessageBoxInformation);
    BtEstoque = botao("BtEstoque", QStringLiteral("Estoque"), QStringLiteral("Estoque de Produtos"),
                      QStyle::SP_DriveHDIcon);
    BtCalcular = botao("BtCalcular", QStringLiteral("&Total"), QStringLiteral("Calculadora"),
                       QStyle::SP_ComputerIcon);
    BtCliente = botao("BtCliente", QStringLiteral("Clientes"), QStringLiteral("Ver cliente"), QStyle::SP_DirHomeIcon);
    BtPreview = botao("BtPreview", QStringLiteral("Previe&w"), QStringLiteral("Preview de Nota Simples"),
                      QStyle::SP_FileDialogContentsView);
    BtVerProduto = botao("BtVerProduto", QStringLiteral("Produtos"), QStringLiteral("Pesquisar Produtos"),
                         QStyle::SP_FileDialogListView);
    BtAtivo = botao("BtAtivo", QStringLiteral("Ativo"), QStringLiteral("OP's ativas"), QStyle::SP_ArrowBack);
    BtHistorico = botao("BtHistorico", QStringLiteral("Histórico"), QStringLiteral("OP's arquivadas no histórico"),
                        QStyle::SP_DirClosedIcon);
    BtVerVenda = botao("BtVerVenda", QStringLiteral("Ver venda"), QStringLiteral("Ver venda gerada"),
                       QStyle::SP_FileLinkIcon);
    BtFiltro = botao("BtFiltro", QStringLiteral("&Filtro off"), QStringLiteral("Filtrar ( Alt + F )"),
                     QStyle::SP_FileDialogInfoView);
    // The shared glyphs where the program draws them; the others keep the style's own.
    BtSaida->setIcon(FiguraShell(QStringLiteral("Saida32"), QSize(32, 32)));
    BtParlivo->setIcon(FiguraShell(QStringLiteral("Parlivo48"), QSize(32, 32)));
    for (const auto &[botao, figura] : {std::pair{BtEstoque, "IconeEstoque"}, {BtCalcular, "Calculadora32"},
                                        {BtCliente, "cliente32"}, {BtPreview, "Preview32"},
                                        {BtVerProduto, "Produtos32"}, {BtAtivo, "ArquivoAtivo32"},
                                        {BtHistorico, "Historico32"}, {BtVerVenda, "Busca32"},
                                        {BtFiltro, "Filtro32"}})
        botao->setIcon(FiguraShell(QLatin1String(figura), QSize(32, 32)));
    // More than looks: Historico() reads whether this button is hidden, so hiding it here starts
    // the screen on the live tables.
    BtAtivo->hide();
    LbTipo = new QLabel(QStringLiteral("Tipo"), this);
    CbTipo = new QComboBox(this);
    CbTipo->setObjectName(QStringLiteral("CbTipo"));
    ui::NaoSaoDados(CbTipo);  // the view shown, not data
    CbTipo->setMinimumWidth(120);
    auto *PnIcones = new QHBoxLayout;
    for (QToolButton *b : {BtSaida, BtParlivo, BtEstoque, BtCalcular, BtCliente, BtPreview, BtVerProduto, BtAtivo,
                           BtHistorico, BtVerVenda, BtFiltro})
        PnIcones->addWidget(b);
    PnIcones->addStretch(1);
    PnIcones->addWidget(LbTipo);
    PnIcones->addWidget(CbTipo);

    // Left panel: the logo and the user's nickname, one letter a line.
    PnEsquerdo = new QWidget(this);
    PnEsquerdo->setObjectName(QStringLiteral("PnEsquerdo"));
    auto *ImZelvar = new QLabel(PnEsquerdo);
    ImZelvar->setObjectName(QStringLiteral("ImZelvar"));
    if (Variaveis && !Variaveis->Eu32.isNull()) ImZelvar->setPixmap(QPixmap::fromImage(Variaveis->Eu32));
    PnNomeOutro = new QPlainTextEdit(PnEsquerdo);
    PnNomeOutro->setObjectName(QStringLiteral("PnNomeOutro"));
    PnNomeOutro->setReadOnly(true);
    PnNomeOutro->setFixedWidth(34);
    PnNomeOutro->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *esquerdo = new QVBoxLayout(PnEsquerdo);
    esquerdo->setContentsMargins(0, 0, 0, 0);
    esquerdo->addWidget(ImZelvar);
    esquerdo->addWidget(PnNomeOutro, 1);

    // Notes and edits built by these two helpers get the screen's event filter. Without it,
    // entering them would not store the rows of other levels and Enter would not move on.
    auto memo = [this](const char *nome, QWidget *pai) {
        auto *m = new QPlainTextEdit(pai);
        m->setObjectName(QLatin1String(nome));
        m->installEventFilter(this);
        return m;
    };
    auto edit = [this](const char *nome, QWidget *pai, const QString &texto = QString()) {
        auto *e = new QLineEdit(texto, pai);
        e->setObjectName(QLatin1String(nome));
        e->installEventFilter(this);
        return e;
    };

    // The list of heads and its note.
    PnBase = new QWidget(this);
    PnLinhaProducao = new QWidget(PnBase);
    PnLinhaProducao->setObjectName(QStringLiteral("PnLinhaProducao"));
    DbgProducao = Grade("DbgProducao", ProducaoDb->Producao, PnLinhaProducao);
    MemoProducao = memo("MemoProducao", PnLinhaProducao);
    MemoProducao->setFixedWidth(220);
    auto zoom = [this](const char *nome, QWidget *pai) {
        auto *b = new QToolButton(pai);
        b->setObjectName(QLatin1String(nome));
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        b->setAutoRaise(true);
        return b;
    };
    ImZoomPedido = zoom("ImZoomPedido", PnLinhaProducao);
    auto *notaPedido = new QVBoxLayout;
    notaPedido->addWidget(ImZoomPedido, 0, Qt::AlignRight);
    notaPedido->addWidget(MemoProducao, 1);
    auto *linha = new QHBoxLayout(PnLinhaProducao);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(DbgProducao, 1);
    linha->addLayout(notaPedido);

    // Upper pages: the items, the stored photo, the photo from a file.
    PgSuperior = new QTabWidget(PnBase);
    PgSuperior->setObjectName(QStringLiteral("PgSuperior"));
    PgProdutos = new QWidget;
    PgProdutos->setObjectName(QStringLiteral("PgProdutos"));
    DbgProdutos = Grade("DbgProdutos", ProducaoDb->Produtos, PgProdutos);
    MemoDetalhe = memo("MemoDetalhe", PgProdutos);
    MemoDetalhe->setFixedWidth(220);
    PnTitulo = new QWidget(PgProdutos);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    auto *caracteristicas = new QGridLayout(PnTitulo);
    caracteristicas->setContentsMargins(0, 0, 0, 0);
    // The captions a company that names none of its characteristics sees (and prints).
    static const char *const kCaracteristicasPadrao[12] = {"Largura", "Espessura", "Quantidade", "Sanfona",
                                                           "Peso",    "Altura",    "Metragem",   "Raio",
                                                           "Côr",     "Uso Gilete", "Slit-Sealer", "Metragem"};
    // Twelve pairs in two bands of six, each caption above its box. The eighth (i = 7) has its
    // caption in row 2, column 1 and its box in row 3, column 1.
    for (int i = 0; i < 12; ++i) {
        LbCaracteristica[i] = new QLabel(QString::fromUtf8(kCaracteristicasPadrao[i]), PnTitulo);
        LbCaracteristica[i]->setObjectName(QStringLiteral("LbCaracteristica%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        CbCaracteristica[i] = new QComboBox(PnTitulo);
        CbCaracteristica[i]->setObjectName(QStringLiteral("Caracteristica%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        CbCaracteristica[i]->setEditable(true);
        CbCaracteristica[i]->installEventFilter(this);
        caracteristicas->addWidget(LbCaracteristica[i], (i / 6) * 2, i % 6);
        caracteristicas->addWidget(CbCaracteristica[i], (i / 6) * 2 + 1, i % 6);
        sql::BindField(CbCaracteristica[i], ProducaoDb->Produtos,
                       QStringLiteral("Caracteristica%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        // What the user types goes in capitals.
        QLineEdit *digitado = CbCaracteristica[i]->lineEdit();
        // textEdited comes from typing and not from setText, so the change made here does not call
        // the handler again. setText moves the cursor to the end; it is put back so that typing in
        // the middle of a word works.
        connect(digitado, &QLineEdit::textEdited, digitado, [digitado](const QString &t) {
            const QString maiusculas = t.toUpper();
            if (maiusculas == t) return;
            const int cursor = digitado->cursorPosition();
            digitado->setText(maiusculas);
            digitado->setModified(true);  // still typed text, not yet the item's
            digitado->setCursorPosition(cursor);
        });
        LbCaracteristica[i]->setToolTip(QStringLiteral("Click aqui pra Editar a Tabela"));
    }
    ImZoomDetalhe = zoom("ImZoomDetalhe", PgProdutos);
    auto *itens = new QGridLayout(PgProdutos);
    itens->setContentsMargins(2, 2, 2, 2);
    itens->addWidget(DbgProdutos, 0, 0, 2, 1);
    itens->addWidget(ImZoomDetalhe, 0, 1, Qt::AlignRight);
    itens->addWidget(MemoDetalhe, 1, 1, 2, 1);
    itens->addWidget(PnTitulo, 2, 0);
    itens->setRowStretch(1, 1);
    PgSuperior->addTab(PgProdutos, QStringLiteral("Produtos a Produzir"));
    PgFotos = new QWidget;
    PgFotos->setObjectName(QStringLiteral("PgFotos"));
    ImLogo = new QLabel(PgFotos);
    ImLogo->setObjectName(QStringLiteral("ImLogo"));
    auto *CkZoom = new QCheckBox(QStringLiteral("Stretch"), PgFotos);
    CkZoom->setObjectName(QStringLiteral("CkZoom"));
    auto *fotos = new QVBoxLayout(PgFotos);
    fotos->addWidget(CkZoom);
    fotos->addWidget(ImLogo, 1);
    PgSuperior->addTab(PgFotos, QStringLiteral("Foto do Produto Gravada no Banco"));
    PgFotoHd = new QWidget;
    PgFotoHd->setObjectName(QStringLiteral("PgFotoHd"));
    ImagemHd = new QLabel(PgFotoHd);
    ImagemHd->setObjectName(QStringLiteral("ImagemHd"));
    auto *DBEdit1 = edit("DBEdit1", PgFotoHd);
    sql::BindField(DBEdit1, ProducaoDb->Produtos, QStringLiteral("caminhofoto"));
    LbEnderecoImagem = new QLabel(QStringLiteral(" Endereço da Imagem ->"), PgFotoHd);
    LbEnderecoImagem->setObjectName(QStringLiteral("LbEnderecoImagem"));
    LbEnderecoImagem->installEventFilter(this);
    auto *endereco = new QHBoxLayout;
    endereco->addWidget(LbEnderecoImagem);
    endereco->addWidget(DBEdit1, 1);
    auto *fotoHd = new QVBoxLayout(PgFotoHd);
    fotoHd->addLayout(endereco);
    fotoHd->addWidget(ImagemHd, 1);
    PgSuperior->addTab(PgFotoHd, QStringLiteral("Foto do Produto com Endereço Gravado no HD"));

    // Footer pages of the current item.
    PgRodape = new QTabWidget(PnBase);
    PgRodape->setObjectName(QStringLiteral("PgRodape"));
    // A page of one grid with its note beside it.
    auto paginaGrade = [&](const char *pagina, const char *grade, sql::Dataset *ds, const char *nomeMemo,
                           const QString &titulo, QTableView *&g, QPlainTextEdit *&m) {
        auto *w = new QWidget;
        w->setObjectName(QLatin1String(pagina));
        g = Grade(grade, ds, w);
        m = memo(nomeMemo, w);
        m->setFixedWidth(220);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(g, 1);
        l->addWidget(m);
        PgRodape->addTab(w, titulo);
        return w;
    };
    PgMateriaPrima = paginaGrade("PgMateriaPrima", "DbgMateriaPrima", ProducaoDb->MatPrima, "MemoMateriaPrima",
                                 QStringLiteral("Matéria Prima"), DbgMateriaPrima, MemoMateriaPrima);
    PgProcesso = paginaGrade("PgProcesso", "DbgProcesso", ProducaoDb->Processo, "MemoProcesso", QStringLiteral("Processos"),
                             DbgProcesso, MemoProcesso);
    PgComplexidade = new QWidget;
    PgComplexidade->setObjectName(QStringLiteral("PgComplexidade"));
    EdQtdeProduzir = edit("EdQtdeProduzir", PgComplexidade);
    EdQtdeProcesso = edit("EdQtdeProcesso", PgComplexidade);
    EdCustoComplexidade = edit("EdCustoComplexidade", PgComplexidade);
    DbProdutoComplexidade = edit("DbProdutoComplexidade", PgComplexidade);
    sql::BindField(DbProdutoComplexidade, ProducaoDb->Produtos, QStringLiteral("complexidadecusto"));
    auto *cx = new QGridLayout(PgComplexidade);
    LbProdComplexidade = new QLabel(QStringLiteral("% Custo complexidade"), PgComplexidade);
    LbProdComplexidade->setObjectName(QStringLiteral("LbProdComplexidade"));
    LbProdComplexidade->setAutoFillBackground(true);
    // Captions and edits are paired by position in the two arrays; inserting into one means
    // inserting at the same place in the other.
    QLabel *rotulosComplexidade[] = {new QLabel(QStringLiteral("Qtde produzir"), PgComplexidade),
                                     new QLabel(QStringLiteral("Qtde processos"), PgComplexidade), LbProdComplexidade,
                                     new QLabel(QStringLiteral("Custo no Produto"), PgComplexidade)};
    QLineEdit *editsComplexidade[] = {EdQtdeProduzir, EdQtdeProcesso, EdCustoComplexidade, DbProdutoComplexidade};
    for (int i = 0; i < 4; ++i) {
        cx->addWidget(rotulosComplexidade[i], 0, i);
        cx->addWidget(editsComplexidade[i], 1, i);
    }
    // These three are results that MontaComplexidade writes. Of the four edits on the page, just
    // the last is bound to the item.
    for (QLineEdit *e : {EdQtdeProduzir, EdQtdeProcesso, EdCustoComplexidade}) e->setReadOnly(true);
    sql::DefinirTipo(EdQtdeProduzir, sql::TipoEntrada::Quantidade());
    sql::DefinirTipo(EdQtdeProcesso, sql::TipoEntrada::Inteiro());
    sql::DefinirTipo(EdCustoComplexidade, sql::TipoEntrada::Valor());
    cx->setRowStretch(2, 1);
    PgRodape->addTab(PgComplexidade, QStringLiteral("Complexidade"));
    PgPagamentos = new QWidget;
    PgPagamentos->setObjectName(QStringLiteral("PgPagamentos"));
    DbgReceita = Grade("DbgReceita", ProducaoDb->RecPag, PgPagamentos);
    DbgDespesa = Grade("DbgDespesa", ProducaoDb->Despesa, PgPagamentos);
    Receita = botao("Receita", QStringLiteral("Receita"), QStringLiteral("Converter Movimento"), QStyle::SP_ArrowDown);
    Despesa = botao("Despesa", QStringLiteral("Despesa"), QStringLiteral("Converter Movimento"), QStyle::SP_ArrowUp);
    DbgReceita->setToolTip(QStringLiteral("Duplo Click Edita Financeiro"));
    // Views of the accounts (their datasets are read-only): a row is edited in the finance register.
    for (QTableView *g : {DbgReceita, DbgDespesa}) g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The helper created both buttons as children of the screen; they are moved to the page whose
    // layout receives them.
    Receita->setParent(PgPagamentos);
    Despesa->setParent(PgPagamentos);
    PnHistorico = new QLabel(PgPagamentos);
    PnHistorico->setObjectName(QStringLiteral("PnHistorico"));
    auto *pg = new QGridLayout(PgPagamentos);
    pg->addWidget(Receita, 0, 0);
    pg->addWidget(Despesa, 0, 1);
    pg->addWidget(DbgReceita, 1, 0);
    pg->addWidget(DbgDespesa, 1, 1);
    pg->addWidget(PnHistorico, 2, 0, 1, 2);
    PgRodape->addTab(PgPagamentos, QStringLiteral("Pagamentos / Recebimentos"));
    PgCustos = new QWidget;
    PgCustos->setObjectName(QStringLiteral("PgCustos"));
    auto *cs = new QGridLayout(PgCustos);
    // The first text serves both as the control's name and as the field of the head it is bound
    // to. The loop's 7 and the size of EdCustos must follow the length of this table.
    const char *custos[][2] = {{"customatprima", "Matéria Prima"}, {"customaoobra", "Mão de Obra"},
                               {"custocomplexidade", "Complexidade"}, {"custooperacional", "Operacional"},
                               {"custoterceiros", "Terceiros"},      {"lucrodesejado", "Lucro Desejado"},
                               {"impostos", "Impostos"}};
    for (int i = 0; i < 7; ++i) {
        EdCustos[i] = edit(custos[i][0], PgCustos);
        sql::BindField(EdCustos[i], ProducaoDb->Producao, QLatin1String(custos[i][0]));
        cs->addWidget(new QLabel(QString::fromUtf8(custos[i][1]), PgCustos), 0, i);
        cs->addWidget(EdCustos[i], 1, i);
    }
    cs->setRowStretch(2, 1);
    PgRodape->addTab(PgCustos, QStringLiteral("Custos OP"));

    // Totals of the document.
    PnLucro = new QWidget(PnBase);
    PnLucro->setObjectName(QStringLiteral("PnLucro"));
    DescontoTotal = edit("DescontoTotal", PnLucro);
    AcrescimoTotal = edit("AcrescimoTotal", PnLucro);
    TotalGeral = edit("TotalGeral", PnLucro);
    TotalGeral->setReadOnly(true);
    // The material cost and the two profit edits are bound to no field, unlike the ones above;
    // they start at zero and hold what the screen puts into them.
    EdCustoMatPrima = edit("EdCustoMatPrima", PnLucro, QStringLiteral("0,00"));
    LucroReal = edit("LucroReal", PnLucro, QStringLiteral("0,00"));
    EdLucroPercentual = edit("EdLucroPercentual", PnLucro, QStringLiteral("0,00"));
    sql::BindField(DescontoTotal, ProducaoDb->Producao, QStringLiteral("DescontoTotal"));
    sql::BindField(AcrescimoTotal, ProducaoDb->Producao, QStringLiteral("AcrescimoTotal"));
    sql::BindField(TotalGeral, ProducaoDb->Producao, QStringLiteral("Total"));
    auto *lucro = new QGridLayout(PnLucro);
    const char *rotulosLucro[] = {"Acréscimo", "Desconto", "Total Geral", "Custo M.Prima", "Lucro R$", "Lucro %"};
    // Same order as the captions above, where the surcharge comes before the discount.
    QLineEdit *editsLucro[] = {AcrescimoTotal, DescontoTotal, TotalGeral, EdCustoMatPrima, LucroReal, EdLucroPercentual};
    for (int i = 0; i < 6; ++i) {
        lucro->addWidget(new QLabel(QString::fromUtf8(rotulosLucro[i]), PnLucro), i, 0);
        lucro->addWidget(editsLucro[i], i, 1);
    }
    lucro->setRowStretch(6, 1);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(PgRodape, 1);
    rodape->addWidget(PnLucro);
    auto *base = new QVBoxLayout(PnBase);
    base->setContentsMargins(0, 0, 0, 0);
    // The list row takes 30 % of the height.
    base->addWidget(PnLinhaProducao, 30);
    base->addWidget(PgSuperior, 35);
    base->addLayout(rodape, 35);

    auto *corpo = new QHBoxLayout;
    corpo->addWidget(PnEsquerdo);
    corpo->addWidget(PnBase, 1);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->addLayout(PnIcones);
    raiz->addLayout(corpo, 1);

    // Print types and destinations (the print panel's lists).
    CbTipoListagem = new QComboBox(this);
    CbTipoListagem->setObjectName(QStringLiteral("CbTipoListagem"));
    ui::NaoSaoDados(CbTipoListagem);  // the listing to print, not data
    CbTipoListagem->hide();
    CriarPainelImpressao();

    CriarFiltro();
    CriarCalculadoraPreco();
    CriarEntregaEDespesa();
    // BtConverter comes from one of the Criar calls above, so this has to follow them. Its place
    // is looked up from the filter button and not counted, which holds when buttons are added
    // before it.
    PnIcones->insertWidget(PnIcones->indexOf(BtFiltro) + 1, BtConverter);

    // Handlers are connected through Seguro, and new ones should be too: a refusal travels as an
    // exception, and Qt does not support one leaving a slot.
    connect(BtSaida, &QToolButton::clicked, this, Seguro([this] { SairClick(); }));
    connect(BtHistorico, &QToolButton::clicked, this, Seguro([this] { HistoricoClick(); }));
    connect(BtAtivo, &QToolButton::clicked, this, Seguro([this] { AtivoClick(); }));
    connect(BtPreview, &QToolButton::clicked, this, Seguro([this] { Nota(); }));
    connect(BtVerProduto, &QToolButton::clicked, this, Seguro([this] { VerProdutosClick(); }));
    connect(BtFiltro, &QToolButton::clicked, this, Seguro([this] { FiltroOffClick(); }));
    connect(LimpaCampos, &QToolButton::clicked, this, Seguro([this] { LimpaCamposClick(); }));
    connect(CancelaFiltro, &QToolButton::clicked, this, Seguro([this] { CancelaFiltroClick(); }));
    connect(SaidaObjetos, &QToolButton::clicked, this, Seguro([this] { SaidaObjetosClick(SaidaObjetos); }));
    connect(BtCalcular, &QToolButton::clicked, this, Seguro([this] { CalcularClick(); }));
    connect(BtCalcularPrecoVenda, &QToolButton::clicked, this, Seguro([this] { BtCalcularPrecoVendaClick(); }));
    connect(BtSigaCalcularPreco, &QToolButton::clicked, this, Seguro([this] { BtSigaCalcularPrecoClick(); }));
    connect(BtSaidaCalcularPreco, &QToolButton::clicked, this, Seguro([this] { BtSaidaCalcularPrecoClick(); }));
    // The header reports the column clicked, so the index is captured first and the wrapped
    // handler is then called at once.
    connect(DbgProdutos->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { Seguro([this, coluna] { DbgProdutosTitleClick(coluna); })(); });
    connect(DbgMateriaPrima->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { Seguro([this, coluna] { DbgMateriaPrimaTitleClick(coluna); })(); });
    // A label has no click signal; eventFilter recognises the press on it and opens the table of
    // that characteristic.
    for (int i = 0; i < 12; ++i) LbCaracteristica[i]->installEventFilter(this);
    connect(FiltroSiga, &QToolButton::clicked, this, Seguro([this] { FiltroSigaClick(FiltroSiga); }));
    connect(DbgProducao->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { Seguro([this, coluna] { DbgProducaoTitleClick(coluna); })(); });
    connect(BtCliente, &QToolButton::clicked, this, Seguro([this] { VerClienteClick(); }));
    connect(ImZoomPedido, &QToolButton::clicked, this, Seguro([this] { ImZoomPedidoClick(); }));
    connect(ImZoomDetalhe, &QToolButton::clicked, this, Seguro([this] { ImZoomDetalheClick(); }));
    connect(BtVerVenda, &QToolButton::clicked, this, Seguro([this] { BtVerVendaClick(); }));
    connect(Receita, &QToolButton::clicked, this, Seguro([this] { ReceitaClick(); }));
    for (QTableView *g : {DbgReceita, DbgDespesa})
        connect(g, &QTableView::doubleClicked, this, [this, g] { Seguro([this, g] { DbgReceitaDblClick(g); })(); });
    connect(DbgProcesso, &QTableView::doubleClicked, this, Seguro([this] { DbgProcessoDblClick(); }));
    // The tab signals are connected after the pages were added, since adding the first page
    // already changes the current one and would have run the handlers on a half-built screen.
    connect(PgSuperior, &QTabWidget::currentChanged, this,
            [this](int pagina) { Seguro([this, pagina] { PgChange(pagina); })(); });
    connect(CbTipo, &QComboBox::currentIndexChanged, this, Seguro([this] { CbTipoChange(); }));
    connect(PgRodape, &QTabWidget::currentChanged, this, Seguro([this] { PgRodapeChange(); }));
    // A page left with the focus in it hands the focus to its tabs first: Qt would pass it on
    // to the next control of the chain, a head's edit, whose entering drops a raw material
    // still being typed.
    for (int i = 0; i < PgRodape->count(); ++i) PgRodape->widget(i)->installEventFilter(this);

    LigarMemo(MemoProducao, ProducaoDb->Producao, QStringLiteral("Observacao"));
    LigarMemo(MemoDetalhe, ProducaoDb->Produtos, QStringLiteral("Detalhada"));
    LigarMemo(MemoMateriaPrima, ProducaoDb->MatPrima, QStringLiteral("Observacao"));
    LigarMemo(MemoProcesso, ProducaoDb->Processo, QStringLiteral("Observacao"));

    connect(BtParlivo, &QToolButton::clicked, this, Seguro([this] { BtParlivoClick(); }));

    resize(1280, 800);
    // Needs the controls, bindings and filter panel in place: it fills the view box, reads the
    // settings and loads the first list.
    FormCreate();

    // Installed last for two reasons. The search for children finds just those that exist by now,
    // and in Qt the filter installed last is asked first, so a right press opens the help before
    // the screen's own filter sees it. Cell editors are created later and are not covered.
    auto *mouse = new MouseProducao(this);
    setMouseTracking(true);
    installEventFilter(mouse);
    for (QWidget *w : findChildren<QWidget *>()) {
        w->setMouseTracking(true);
        w->installEventFilter(mouse);
    }
}

// Order 120 with record number 45 gives "Prd=120[45]". A closed or empty list gives an empty text,
// which BtParlivoClick takes as nothing to send.
QString TMovimentoProducao::TextoParlivo() const {
    const sql::Dataset *ds = ProducaoDb->Producao;
    if (!ds->Active() || ds->IsEmpty()) return QString();
    return QStringLiteral("Prd=") + Texto(ds, "NUMERO") + QLatin1Char('[') + Texto(ds, "RECNO") + QLatin1Char(']');
}

void TMovimentoProducao::BtParlivoClick() {
    const QString texto = TextoParlivo();
    if (texto.isEmpty()) return;
    // The activity opens its order by record number in the live table: an archived one is not there.
    if (Historico())
        Recusar(QStringLiteral(", esta operação não é possível no Histórico !!!"), Cor::Vermelho, QStringLiteral("OK"),
                DbgProducao);
    EnviarProducaoParlivo(texto, Texto(ProducaoDb->Producao, "CLIENTE"), ProducaoDb->Producao->FieldByName(QStringLiteral("RECNO"))->AsInteger());
}

// Covers a screen destroyed without having been closed. After a normal close m_fechou is already
// set and the datasets are not closed a second time.
TMovimentoProducao::~TMovimentoProducao() {
    if (!m_fechou) FormClose();
}

// Builds a grid bound to a dataset, with the colour delegate. A single cell is selectable at a
// time because the key rules ask which field the cursor is on, and the yellow cell marks that
// place.
QTableView *TMovimentoProducao::Grade(const char *nome, sql::Dataset *ds, QWidget *pai) {
    auto *g = NovaGrade(pai, nome);
    sql::LigarGrade(g, ds, new DelegadoProducao(this, g));
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // Titles always fit their columns.
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // After the binding: the screen's key rules see the keys typed in a cell as the grid's.
    g->installEventFilter(this);
    return g;
}

// Ties a note to a text field in both directions. The dataset's signals load the text of the
// current row, and typing writes it back. The shared flag outlives this call because the handlers
// hold copies of it.
void TMovimentoProducao::LigarMemo(QPlainTextEdit *memo, sql::Dataset *ds, const QString &campo) {
    // While the memo writes into the row, the row's own signals must not load the memo back:
    // the text being typed (and the cursor in it) stays as the user has it.
    auto escrevendo = std::make_shared<bool>(false);
    auto carregar = [memo, ds, campo, escrevendo] {
        if (*escrevendo) return;
        // A closed or empty dataset, or a missing field, shows a blank note and not the text of
        // the row seen before.
        const sql::Field *f = ds->Active() ? ds->FindField(campo) : nullptr;
        const QString texto = f && !ds->IsEmpty() ? f->AsString() : QString();
        // Equal text is left alone, as setting it again would throw the cursor to the start. The
        // blocker below keeps a loaded text from being taken for typed text and putting the row
        // into edit.
        if (memo->toPlainText() == texto) return;
        const QSignalBlocker b(memo);
        memo->setPlainText(texto);
    };
    for (auto sinal : {&sql::Dataset::reset, &sql::Dataset::stateChanged})
        connect(ds, sinal, memo, carregar);
    connect(ds, &sql::Dataset::currentChanged, memo, carregar);
    connect(ds, &sql::Dataset::rowChanged, memo, carregar);
    // What the user types goes into the row, putting it into edit first.
    connect(memo, &QPlainTextEdit::textChanged, memo, [memo, ds, campo, carregar, escrevendo] {
        if (memo->isReadOnly() || !ds->Active() || ds->IsEmpty()) return;
        sql::Field *f = ds->FindField(campo);
        const QString texto = memo->toPlainText();
        // Covers changes that do not alter the stored text, so the row is not put into edit for
        // nothing.
        if (!f || f->AsString() == texto) return;
        *escrevendo = true;
        try {
            // Going into edit can be refused, for instance for lack of rights. The refusal is
            // caught here, within the signal handler, and the note returns to the stored text.
            if (!Editando(ds)) ds->Edit();
            f->SetValue(texto);
        } catch (const EAbort &) {
            *escrevendo = false;
            // Works because the flag was cleared just before; with it still set, the loader would
            // return at once and the refused text would stay on show.
            carregar();
            return;
        }
        *escrevendo = false;
    });
}

// The view is recognised by the caption chosen in the box. The same texts are used in
// DefineDireitos, EditarProducao and AbrirProducaoRegistro and must change together.
bool TMovimentoProducao::MostraProducao() const { return CbTipo->currentText() == QStringLiteral("Produção"); }
bool TMovimentoProducao::MostraOrcamento() const { return CbTipo->currentText() == QStringLiteral("Orçamento"); }
// isHidden and not isVisible: before the screen is shown no child counts as visible, while the
// hidden flag already tells which of the two buttons was put away.
bool TMovimentoProducao::Historico() const { return !BtAtivo->isHidden(); }

// Puts the shared datasets at this screen's service and sets the starting state. The rights come
// before EditarProducao because they fill the view box it reads; the sort defaults come before it
// because the first load uses them.
void TMovimentoProducao::FormCreate() {
    ui::CursorEspera();
    TProducaoDb *db = ProducaoDb;
    db->Tela = this;
    // Events a previous closing detached.
    db->LigarEventosCancelamento(true);
    PgSuperior->setCurrentWidget(PgProdutos);
    DescricaoFiltro = QStringLiteral("Todo o Arquivo");
    CondicaoProcesso.clear();
    CondicaoMatPrima.clear();
    PgRodape->setCurrentWidget(PgMateriaPrima);
    db->ColunasPorOpcoes();
    if (sql::Field *f = db->Producao->FindField(QStringLiteral("placa")))
        f->SetVisible(VerificarConfigRede(QStringLiteral("producaovisivelobjeto")));
    DefineDireitos();
    CbDestinoListagem->clear();
    if (AbreSql(*db->TipoImp, Rede(), QStringLiteral("Select * from tipoimp")))
        for (db->TipoImp->First(); !db->TipoImp->Eof(); db->TipoImp->Next())
            CbDestinoListagem->addItem(Texto(db->TipoImp, "TIPO"));
    // Characteristic panels by option, with the titles of the settings.
    bool algum = false;
    // A characteristic appears when its option is on, for example VisivelTitulo01 for the first.
    // The panel disappears when none of the twelve is wanted.
    for (int i = 0; i < 12; ++i) {
        // The options screen offers the eleventh under the key its catalogue spells "visivettitulo11".
        const bool visivel =
            VerificarConfigRede(QStringLiteral("VisivelTitulo%1").arg(i + 1, 2, 10, QLatin1Char('0'))) ||
            (i == 10 && VerificarConfigRede(QStringLiteral("visivettitulo11")));
        LbCaracteristica[i]->setVisible(visivel);
        CbCaracteristica[i]->setVisible(visivel);
        algum = algum || visivel;
    }
    PnTitulo->setVisible(algum);
    QSqlQuery q;
    // Reads one settings row. When the query fails or finds no row, the built-in captions and the
    // default texts stay as they are.
    if (AbreSql(q, Rede(),
                QStringLiteral("Select TipoServicoPadraoProducao,Titulo01,Titulo02,Titulo03,Titulo04,Titulo05,Titulo06,"
                               "Titulo07,Titulo08,Titulo09,Titulo10,Titulo11,Titulo12,ObservacaoProducao,"
                               "ObservacaoOrcamentoProducao,PagamentoClienteProducao,PagamentoPrincipalProducao,"
                               "PagamentoSecundarioProducao,PagamentoFormaProducao from configproducao limit 0,1")) &&
        q.next()) {
        TipoServicoPadraoProducao = q.value(0).toString();
        for (int i = 0; i < 12; ++i) {
            // The placeholder the settings row is created with names nothing: the built-in caption stays.
            const QString titulo = q.value(i + 1).toString().trimmed();
            // The number carries a leading blank, so the placeholder compared is "Titulo 03" or
            // "Título 03", in capitals or not. The third characteristic then keeps its caption
            // "Quantidade"; any other non-empty title replaces it.
            const QString numero = QStringLiteral(" %1").arg(i + 1, 2, 10, QLatin1Char('0'));
            if (!titulo.isEmpty() && titulo.compare(QStringLiteral("Titulo") + numero, Qt::CaseInsensitive) != 0 &&
                titulo.compare(QStringLiteral("Título") + numero, Qt::CaseInsensitive) != 0)
                LbCaracteristica[i]->setText(q.value(i + 1).toString());
        }
        ObservacaoProducao = q.value(13).toString();
        ObservacaoOrcamentoProducao = q.value(14).toString();
        PagamentoClienteProducao = q.value(15).toString();
        PagamentoPrincipalProducao = q.value(16).toString();
        PagamentoSecundarioProducao = q.value(17).toString();
        PagamentoFormaProducao = q.value(18).toString();
    }
    // The column numbers only say which title is bold; the field names do the sorting. Both are
    // set here so that the first load finds them in step.
    ColunaOrdenacaoProducao = 1;
    OrdenacaoProdutos = QStringLiteral("Item");
    ColunaOrdenacaoProdutos = 0;
    OrdenacaoMatPrima = QStringLiteral("Codigo");
    ColunaOrdenacaoMatPrima = 0;
    OrdenacaoProcesso = QStringLiteral("Codigo");
    PnNomeOutro->clear();
    PnNomeOutro->setToolTip(ApelidoUsuario);
    QString letras;
    // Puts a line break after each letter, so the nickname reads downwards in the narrow panel.
    for (QChar c : ApelidoUsuario) letras += c + QStringLiteral("\n");
    PnNomeOutro->setPlainText(letras);
    EditarProducao();
    // Read after the load because EditarProducao changes captions with the view. The listings
    // print this text as the order of the list.
    if (auto *m = Modelo(DbgProducao))
        TituloOrdenacaoProducao = m->headerData(ColunaOrdenacaoProducao, Qt::Horizontal).toString();
    ui::CursorNormal();
}

void TMovimentoProducao::FormShow() {
    if (sql::Field *f = ProducaoDb->Producao->FindField(QStringLiteral("Data"))) f->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    if (sql::Field *f = ProducaoDb->Producao->FindField(QStringLiteral("PrazoEntrega")))
        f->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    // Without this right the price and total columns of the items are hidden; the quantities stay.
    const bool valores = VerificarDireito(QStringLiteral("produtosvervalores"), false);
    for (const char *c : {"TOTAL", "PRECOCUSTO", "PRECOVENDA", "ACRESCIMO", "DESCONTO"})
        if (sql::Field *f = ProducaoDb->Produtos->FindField(QLatin1String(c))) f->SetVisible(valores);
    if (CbTipoListagem->count() > 0) CbTipoListagem->setCurrentIndex(0);
    PreencherCombosFiltro();
    MontaComboCaracteristica();
}

// Reads the user's rights into buttons and flags, and offers just the views the user may see.
// Someone without any of the three is left with an empty box and index -1, for which SqlLista
// returns a condition that finds nothing.
void TMovimentoProducao::DefineDireitos() {
    auto direito = [](const char *chave) { return VerificarDireito(QLatin1String(chave), false); };
    BtEstoque->setEnabled(direito("EstVerEstoque"));
    Despesa->setEnabled(direito("ProducaoLancarDespesa"));
    Receita->setEnabled(direito("ProducaoLancarReceita"));
    BtVerVenda->setEnabled(direito("producaovervenda"));
    DireitoOrAlterar = direito("OrProducaoAlterar");
    DireitoAlterar = direito("ProducaoAlterar");
    DireitoAlterarAnterior = direito("ProducaoAlterarAnterior");
    DireitoIncluiOcorrencia = direito("ProducaoIncluiOcorrencia");
    DireitoAlteraOcorrencia = direito("ProducaoAlteraOcorrencia");
    DireitoProdutosAlterar = direito("ProdutosAlterar");
    DireitoProcessosAlterar = direito("ProcessosAlterar");
    DireitoProcessosAlterarDataComeco = direito("ProcessosAlterarDataComeco");
    // Emptying and filling the box would otherwise fire CbTipoChange several times, each loading a
    // list. The index shown is noted below by hand for the same reason.
    const QSignalBlocker b(CbTipo);
    CbTipo->clear();
    if (direito("ProducaoVer")) CbTipo->addItem(QStringLiteral("Produção"));
    if (direito("OrProducaoVer")) CbTipo->addItem(QStringLiteral("Orçamento"));
    if (direito("producaocanceladaver")) CbTipo->addItem(QStringLiteral("Cancelada"));
    CbTipo->setCurrentIndex(CbTipo->count() > 0 ? 0 : -1);
    m_tipoMostrado = CbTipo->currentIndex();
}

void TMovimentoProducao::CbTipoChange() {
    // Another view reloads the lists: what is typed in the view shown is asked about first, and
    // kept with its view when the user goes back to it.
    if (!ResolverDigitados()) {
        // Putting the old choice back counts as a change too; without the blocker the question
        // just answered would come up again.
        const QSignalBlocker b(CbTipo);
        CbTipo->setCurrentIndex(m_tipoMostrado);
        return;
    }
    // Remembered so that a later refusal can return to this view.
    m_tipoMostrado = CbTipo->currentIndex();
    // The record the screen was opened on belongs to one view; another view lists its own kind.
    RecnoFiltro->clear();
    EditarProducao();
}

void TMovimentoProducao::HistoricoClick() {
    if (!ResolverDigitados()) return;
    RecnoFiltro->clear();
    // The buttons are swapped before the reload, because EditarProducao asks Historico() which
    // tables to use and that reads the buttons. The record filter is emptied because its record
    // lies in the live tables.
    BtHistorico->hide();
    BtAtivo->show();
    EditarProducao();
}

void TMovimentoProducao::AtivoClick() {
    if (!ResolverDigitados()) return;
    RecnoFiltro->clear();
    // The counterpart of HistoricoClick, with the same order: what is typed is settled first, then
    // the buttons change, then the lists are read again.
    BtAtivo->hide();
    BtHistorico->show();
    EditarProducao();
    ui::CursorNormal();
}

// Sets the screen up for the view chosen: tables, visible columns, what may be edited, print types
// and base condition. It ends by running the filter, which loads the list, so whatever the filter
// or the grids read has to be set before that.
void TMovimentoProducao::EditarProducao() {
    ui::CursorEspera();
    TProducaoDb *db = ProducaoDb;
    CbTipoListagem->clear();
    const bool exibirOperador = VerificarConfigRede(QStringLiteral("producaoexibiroperador"));
    for (const char *c : {"operadoratualizado", "datahoraatualizado"})
        if (sql::Field *f = db->Producao->FindField(QLatin1String(c))) f->SetVisible(exibirOperador);
    const bool historico = Historico();
    // The four names switch together, as the loading methods build their queries from them. A live
    // head with archived items would show nothing.
    TabelaProducao = historico ? QStringLiteral("prodhst") : QStringLiteral("producao");
    TabelaProdutos = historico ? QStringLiteral("prodthst") : QStringLiteral("produtos");
    TabelaMatPrima = historico ? QStringLiteral("matphst") : QStringLiteral("matprima");
    TabelaProcesso = historico ? QStringLiteral("prochst") : QStringLiteral("processo");
    const bool empresaBaixa = VerificarConfigRede(QStringLiteral("producaomateriaprimaempresa"));
    for (const char *c : {"empresabaixa", "dataconclusao", "vendedor"})
        if (sql::Field *f = db->MatPrima->FindField(QLatin1String(c))) f->SetVisible(empresaBaixa);
    const bool operadorMp = VerificarConfigRede(QStringLiteral("producaomatprimaexibiroperador"));
    for (const char *c : {"operador", "datahoraalteracao"})
        if (sql::Field *f = db->MatPrima->FindField(QLatin1String(c))) f->SetVisible(operadorMp);

    auto campo = [db](sql::Dataset *ds, const char *nome) { return ds->FindField(QLatin1String(nome)); };
    auto visivel = [&](sql::Dataset *ds, const char *nome, bool v) {
        if (sql::Field *f = campo(ds, nome)) f->SetVisible(v);
    };
    auto direito = [](const char *chave) { return VerificarDireito(QLatin1String(chave), false); };
    const QString tipo = CbTipo->currentText();
    const bool cancelada = tipo == QStringLiteral("Cancelada"), producao = tipo == QStringLiteral("Produção"),
               orcamento = tipo == QStringLiteral("Orçamento");
    if (cancelada || producao || orcamento) {
        // Quotes can be changed, orders while they are live, cancelled documents not at all.
        // ListaEditavel keeps the answer for adding and deleting rows, the note viewer and the
        // complexity cost.
        const bool editavel = orcamento || (producao && !historico);
        ListaEditavel = editavel;
        for (QTableView *g : {DbgProducao, DbgProdutos})
            // A double click is a command here (conclusion, look-up, mark), not an edit.
            g->setEditTriggers(editavel ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                        : QAbstractItemView::NoEditTriggers);
        for (QPlainTextEdit *m : {MemoProducao, MemoDetalhe}) {
            m->setReadOnly(!editavel);
            QPalette p = m->palette();
            // Notes of cancelled documents are silver like their rows; in the other views the
            // screen's own colour comes back, as the same controls serve them all.
            p.setColor(QPalette::Base, cancelada ? kPrata : palette().color(QPalette::Base));
            m->setPalette(p);
        }
        PgRodape->setVisible(!cancelada);
        // The caption tells which keys work on the column. F4 is named for quotes because
        // AtalhoDawn accepts it in that view alone.
        if (sql::Field *f = campo(db->Producao, "Cliente"))
            f->SetDisplayLabel(cancelada ? QStringLiteral("Cliente")
                                         : producao ? QStringLiteral("Cliente [F3]")
                                                    : QStringLiteral("[F3] Cliente [F4] Cliente Potencial"));
        visivel(db->Producao, "orcamentoorigem", !orcamento);
        if (!cancelada)
            for (const char *c : {"CONCLUSAO", "rps", "NF"}) visivel(db->Producao, c, producao);
        BtHistorico->setEnabled(producao && direito("ProducaoVerHistorico"));
        BtPreview->setEnabled(!cancelada);
        // Quotes and orders have separate rights for seeing values, so the totals panel can be
        // there in one view and gone in the next.
        const bool valores = orcamento ? direito("orproducaovervalores") : direito("producaovervalores");
        for (QWidget *w : {static_cast<QWidget *>(PnLucro)}) w->setVisible(valores);
        const bool valoresMp = orcamento ? direito("materiaprimaorcamentovervalores")
                                         : direito("materiaprimaproducaovervalores");
        for (const char *c : {"PRECOVENDA", "PRECOUNITARIO", "TOTAL"}) visivel(db->MatPrima, c, valoresMp);
        PgRodape->setTabVisible(PgRodape->indexOf(PgPagamentos), !orcamento);
        PnHistorico->setVisible(!orcamento);
        PgRodape->setTabVisible(PgRodape->indexOf(PgProcesso), true);
        // A user who may not see other people's documents gets the own nickname in the user
        // filter, and the field is locked so that it cannot be emptied. It is set before the
        // filter runs at the end of the method.
        const bool outros = orcamento ? direito("producaoverorcamentooutros") : direito("producaoveropoutros");
        UsuarioFt->setReadOnly(!outros);
        UsuarioFt->setText(outros ? QString() : ApelidoUsuario);
        QPalette p = UsuarioFt->palette();
        p.setColor(QPalette::Base, outros ? palette().color(QPalette::Base) : kPrata);
        UsuarioFt->setPalette(p);
        // The types are matched by their text further on: ListagemProducao, for one, tests for
        // "Listagem de Produtos". Renaming an entry means following it to where it is compared.
        QStringList tipos;
        if (cancelada) {
            tipos = {"Ordem de Produção", "OP com Foto do Produto", "OP com Foto Especial", "Listagem",
                     "Listagem com Valor", "Listagem de Produtos"};
        } else if (producao) {
            tipos << "Ordem de Produção";
            if (empresaBaixa) tipos << "OP por Empresa Baixa";
            tipos << "OP com Lucratividade" << "OP com Foto do Produto" << "OP com Foto Especial" << "Orçamento"
                  << "RPS - Nota de Serviço" << "Listagem" << "Listagem com Valor" << "Listagem de Produtos"
                  << "Listagem com Nota Fiscal" << "Listagem Produção Grade" << "Ordem Produção Grade"
                  << "Ordem Produção Grade com Foto";
        } else {
            tipos = {"Orçamento", "Listagem", "Listagem de Produtos", "Orçamento com Foto", "Orçamento Grade",
                     "Listagem Orçamento Grade", "Orçamento Grade com Foto"};
        }
        CbTipoListagem->addItems(tipos);
        // The kind is a letter on the document: 3 for quotes, Z for orders, Y for cancelled ones.
        // The table name goes in front, since SqlLista may join other tables that could have a
        // Tipo of their own.
        const QString letra = orcamento ? QStringLiteral("3") : producao ? QStringLiteral("Z") : QStringLiteral("Y");
        CondicaoBase = "(" + TabelaProducao + ".Tipo=" + Q(letra) + ")";
    }
    CondicaoLista = CondicaoBase;
    QSqlQuery q;
    // Print templates registered for this module follow the built-in types, with the file name as
    // the entry's data.
    if (AbreSql(q, Rede(), "select * from impressaotipo where modulo=" + Q(QStringLiteral("producao")) +
                               " and ativo=" + Q(QStringLiteral("S"))))
        // The entry keeps its file: a template is known by what it is, whatever its title says.
        while (q.next())
            CbTipoListagem->addItem(q.value(QStringLiteral("tituloformulario")).toString(),
                                    q.value(QStringLiteral("nomeformulario")).toString());
    if (CbTipoListagem->count() > 0) CbTipoListagem->setCurrentIndex(0);
    ui::CursorNormal();
    FiltroSigaClick(nullptr);
}

// Builds the statement of the list and leaves the limit and direction used in LimiteLista and
// SentidoLista. Live orders, descending and limited to 50, give: select distinct producao.* from
// producao where (producao.Tipo='Z') order by producao.Numero desc limit 0,50.
QString TMovimentoProducao::SqlLista(const QString &ordenacao) {
    const QString f = CampoOrdem(ProducaoDb->Producao, ordenacao, QStringLiteral("Numero"));
    LimiteLista = Ck50->isChecked() ? QStringLiteral(" limit 0,50 ") : QString();
    SentidoLista = CkDecrescente->isChecked() ? QStringLiteral(" desc ") : QString();
    const QString t = TabelaProducao;
    // A user without any view lists nothing.
    const QString lista = CbTipo->count() == 0 ? QStringLiteral("1=0") : CondicaoLista;
    // Distinct because the join below returns a head once per raw material that matches; an order
    // with three of them must still be listed once.
    QString sql = "select distinct " + t + ".* from " + t;
    if (!CondicaoMatPrima.isEmpty())
        sql += " inner join matprima on " + t + ".numero=matprima.numero where " +
               (lista.isEmpty() ? QString() : lista + " and ") + CondicaoMatPrima;
    else
        sql += " where " + (lista.isEmpty() ? QStringLiteral("1=1") : lista);
    // A process filter is tested with exists, so it cannot multiply the heads. The left joins let
    // the condition name the activity, machine or operator, while processes lacking one of them
    // still take part.
    if (!CondicaoProcesso.isEmpty())
        sql += " and exists (select 1 from " + TabelaProcesso +
               " p left join prodativ a on a.id_prodativ=p.id_prodativ left join maquina m on m.id_maquina=p.id_maquina"
               " left join operador o on o.id_operador=p.id_operador where p.numero=" + t + ".numero and p.empresa=" + t +
               ".empresa and " + CondicaoProcesso + ")";
    return sql + " order by " + t + "." + f + SentidoLista + LimiteLista;
}

// Loads the list in the given order, writes the count into the title and colours the grids for
// live or archived data. Loading the first row scrolls the dataset, and that brings in its items.
void TMovimentoProducao::MontaProducao(const QString &ordenacao) {
    TProducaoDb *db = ProducaoDb;
    const QString sql = SqlLista(ordenacao);
    // The list is written back to the view's own table by record number.
    db->Producao->SetUpdateTable(TabelaProducao);
    const bool aberto = AbreSql(*db->Producao, Rede(), sql);
    // A query that failed counts as zero rows, so the title does not show the number of an earlier
    // list.
    const int n = aberto ? db->Producao->RecordCount() : 0;
    QString titulo = !MostraProducao() ? QStringLiteral("Orçamento Qtde=( ")
                     : Historico()     ? QStringLiteral("Ordem de Produção Histórico Qtde=( ")
                                       : QStringLiteral("Ordem de Produção Qtde=( ");
    titulo += QString::number(n) + QStringLiteral(" )");
    if (Ck50->isChecked()) titulo += QStringLiteral("(Exibido 50 registros use filtro)");
    setWindowTitle(titulo);
    Titulos(DbgProducao, QColor(0, 0, 128), Qt::white, ColunaOrdenacaoProducao);
    for (QTableView *g : {DbgProducao, DbgProdutos, DbgMateriaPrima, DbgProcesso}) {
        QPalette p = g->palette();
        p.setColor(QPalette::Base, Historico() ? kPrata : QColor(Qt::white));
        g->setPalette(p);
    }
    DbgProducao->setFocus();
    // Set here as well, because no focus event comes when the grid already had the focus.
    DatasetAtivo = db->Producao;
    // An empty list scrolls nowhere: the item-level grids are emptied here.
    if (!aberto || db->Producao->IsEmpty()) db->AfterScrollProducao();
}

namespace {
// Sorting reloads a grid: rows being typed would be lost, so the user is asked first.
void ConfirmarOrdenacao(QTableView *grade, const QString &campo, std::initializer_list<sql::Dataset *> datasets) {
    // Returns when nothing is being typed or the user agrees. Any other answer ends in Abortar, so
    // the caller's lines after this call run just when sorting may go ahead.
    bool editando = false;
    for (sql::Dataset *ds : datasets) editando = editando || Editando(ds);
    if (!editando) return;
    if (MostrarMensagem(ApelidoUsuario + ", Atenção. você click no barra de títulos [" + campo +
                            "] para ordenar por este campo porém " +
                            " você está no modo de inclusão/alteração de itens, se o sistema ordenar pelo título "
                            "que clickou os dados alterados serão perdidos,  " +
                            " confirma operação ?",
                        QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) != QLatin1String("SIM")) {
        grade->setFocus();
        Abortar();
    }
}
}  // namespace

void TMovimentoProducao::DbgProducaoTitleClick(int coluna) {
    TProducaoDb *db = ProducaoDb;
    const sql::Field *f = Modelo(DbgProducao)->fieldAt(coluna);
    if (!f) return;
    ConfirmarOrdenacao(DbgProducao, f->FieldName(), {db->Producao, db->Produtos, db->MatPrima});
    ui::CursorEspera();
    // Three things are kept for one click: the column for the bold title, the field for the query
    // and the caption for the printed listings.
    ColunaOrdenacaoProducao = coluna;
    db->OrdenacaoProducao = f->FieldName();
    TituloOrdenacaoProducao = f->DisplayLabel();
    MontaProducao(db->OrdenacaoProducao);
    ui::CursorNormal();
}

void TMovimentoProducao::DbgProdutosTitleClick(int coluna) {
    TProducaoDb *db = ProducaoDb;
    const sql::Field *f = Modelo(DbgProdutos)->fieldAt(coluna);
    // A calculated field exists only on the screen and the database cannot sort by it; a click on
    // its title does nothing.
    if (!f || f->Calculated()) return;
    ConfirmarOrdenacao(DbgProdutos, f->FieldName(), {db->Produtos, db->MatPrima});
    // The user has just accepted losing what was typed. It is cancelled explicitly, because
    // reopening the dataset must not find a row still in edit.
    for (sql::Dataset *ds : {db->Produtos, db->MatPrima})
        if (sql::EmEdicao(ds)) ds->Cancel();
    ColunaOrdenacaoProdutos = coluna;
    MontaProdutos(f->FieldName());
}

void TMovimentoProducao::DbgMateriaPrimaTitleClick(int coluna) {
    TProducaoDb *db = ProducaoDb;
    const sql::Field *f = Modelo(DbgMateriaPrima)->fieldAt(coluna);
    if (!f || f->Calculated()) return;
    ConfirmarOrdenacao(DbgMateriaPrima, f->FieldName(), {db->MatPrima});
    if (sql::EmEdicao(db->MatPrima)) db->MatPrima->Cancel();
    ColunaOrdenacaoMatPrima = coluna;
    MontaMateriaPrima(f->FieldName());
}

// Moves the cursor of a grid to a field in the current row. A field that is not among the model's
// columns leaves the cursor where it is.
void TMovimentoProducao::SelecionarColuna(QTableView *grade, const QString &campo) {
    if (const sql::DatasetModel *m = Modelo(grade)) {
        const int c = m->columnOf(campo);
        if (c >= 0) ColunaAtual(grade, c);
    }
}

void TMovimentoProducao::PgRodapeChange() {
    // The page left may hold a row being typed: it is saved before the pages reload.
    for (sql::Dataset *ds : {ProducaoDb->MatPrima, ProducaoDb->Processo})
        if (sql::EmEdicao(ds)) ds->CheckBrowseMode();
    // A page is loaded when it comes to the front, because the loading methods for raw materials
    // and processes do nothing while their page is behind. After scrolling through items, this
    // brings the page up to date.
    QWidget *w = PgRodape->currentWidget();
    if (w == PgPagamentos) ProducaoDb->FiltrarRecPag();
    else if (w == PgMateriaPrima) MontaMateriaPrima(OrdenacaoMatPrima);
    else if (w == PgComplexidade) MontaComplexidade();
    else if (w == PgProcesso) MontaProcesso(OrdenacaoProcesso);
}

// Looks up the surcharge for the item's number of processes and its quantity. With 3 processes,
// 1000 pieces, a table entry of 5 and an item total of 200, it stores 5 on the item and shows
// 10.00.
void TMovimentoProducao::MontaComplexidade() {
    const QString r = Q(Texto(ProducaoDb->Produtos, "Recno"));
    const qint64 processos =
        PrimeiroValor("select count(recno) from " + TabelaProcesso + " where id_produto=" + r).toLongLong();
    // The cast cuts decimals off, so a quantity of 10.7 is looked up as 10. The table is searched
    // for exact pairs, not for ranges.
    const qint64 produzir =
        qint64(PrimeiroValor("select sum(qtde) from " + TabelaProdutos + " where recno=" + r).toDouble());
    // The cost is kept on the item shown, and only where the view lets it be changed.
    auto gravar = [this, &r](const QString &custo) {
        if (ListaEditavel)
            ExecutaSql("update " + TabelaProdutos + " set complexidadecusto=" + custo + " where recno=" + r, Rede());
    };
    EdQtdeProcesso->setText(QString::number(processos));
    EdQtdeProduzir->setText(QString::number(produzir));
    auto cor = [this](const QColor &c) {
        QPalette p = LbProdComplexidade->palette();
        p.setColor(QPalette::Window, c);
        p.setColor(QPalette::WindowText, Qt::white);
        LbProdComplexidade->setPalette(p);
    };
    QString percentual;
    // Without processes or quantity no search is made. The red caption then goes with "falta
    // dados", while a pair absent from the table shows "não encontrado"; both store a cost of
    // zero.
    if (processos != 0 && produzir != 0)
        percentual = PrimeiroValor("select acrescimopercentual from prodcomplexidade where qtprocesso=" +
                                   Q(QString::number(processos)) + " and qtproduzir=" + Q(QString::number(produzir)) +
                                   " limit 0,1");
    if (percentual.isEmpty()) {
        cor(Qt::red);
        EdCustoComplexidade->setText(processos == 0 || produzir == 0 ? QStringLiteral("falta dados")
                                                                     : QStringLiteral("não encontrado"));
        gravar(QStringLiteral("0"));
        return;
    }
    cor(QColor(0, 0, 128));
    const double p = percentual.toDouble();
    gravar(ConverterRealSql(p));
    EdCustoComplexidade->setText(FormatarNumero(Numero(ProducaoDb->Produtos, "Total") * p / 100, 2));
}

// Refills the choices of the characteristics shown. Clearing an editable box also clears its text,
// so the item's value is kept and put back, even when it is not in the list. With signals blocked,
// this does not look like a change by the user.
void TMovimentoProducao::MontaComboCaracteristica() {
    for (int i = 0; i < 12; ++i) {
        if (LbCaracteristica[i]->isHidden()) continue;
        QComboBox *c = CbCaracteristica[i];
        const QString atual = c->currentText();
        const QSignalBlocker b(c);
        c->clear();
        QSqlQuery q;
        if (AbreSql(q, Rede(), QStringLiteral("select distinct descricao from titulo%1 order by descricao")
                                   .arg(i + 1, 2, 10, QLatin1Char('0'))))
            while (q.next()) c->addItem(q.value(0).toString());
        c->setCurrentText(atual);
    }
}

// Opens the table behind a characteristic, titulo01 to titulo12, and then refills the boxes so
// that new entries can be chosen at once. Numbers outside that range are ignored.
void TMovimentoProducao::LbCaracteristicaClick(int numero) {
    if (numero < 1 || numero > 12) return;
    ui::CursorEspera();
    const QString tabela = QStringLiteral("titulo%1").arg(numero, 2, 10, QLatin1Char('0'));
    EditarTabela(tabela, QStringLiteral("M"), QString(), 0, QString(), this);
    MontaComboCaracteristica();
    ui::CursorNormal();
}

// Loads the items of the current head. The raw materials and processes normally follow from the
// scroll to the first item.
void TMovimentoProducao::MontaProdutos(const QString &ordenacao) {
    TProducaoDb *db = ProducaoDb;
    TabelaProdutos = Historico() ? QStringLiteral("prodthst") : QStringLiteral("produtos");
    if (sql::Field *f = db->Produtos->FindField(QStringLiteral("DataConclusao"))) {
        if (MostraOrcamento()) f->SetVisible(false);
        else if (MostraProducao()) f->SetVisible(true);
    }
    const QString numero = Texto(db->Producao, "Numero");
    // A head not stored yet has no number. The query then uses one that stands for no order, and
    // the flag tells EntrarControle and IncluirLinha to load again once the number exists.
    ItensSemNumero = numero.isEmpty();
    OrdenacaoProdutos = CampoOrdem(db->Produtos, ordenacao, QStringLiteral("Item"));
    AbreSql(*db->Produtos, Rede(),
            "select * from " + TabelaProdutos + " where Empresa=" + Q(Texto(db->Producao, "Empresa")) +
                " and Numero=" + Q(ItensSemNumero ? QStringLiteral("abc") : numero) + " order by " + OrdenacaoProdutos);
    Titulos(DbgProdutos, QColor(128, 64, 64), Qt::white, ColunaOrdenacaoProdutos);
    // With no item there is no scroll, and the footer grids would go on showing the rows of the
    // previous order.
    if (db->Produtos->IsEmpty()) {
        MontaMateriaPrima(OrdenacaoMatPrima);
        MontaProcesso(OrdenacaoProcesso);
    }
}

void TMovimentoProducao::MontaMateriaPrima(const QString &ordenacao) {
    // Skipped while the page is behind; PgRodapeChange loads it when the user turns to it. This
    // spares a query for each item passed.
    if (PgRodape->currentWidget() != PgMateriaPrima) return;
    TProducaoDb *db = ProducaoDb;
    const QString item = Texto(db->Produtos, "Recno");
    OrdenacaoMatPrima = CampoOrdem(db->MatPrima, ordenacao, QStringLiteral("Codigo"));
    // Without an item the query still runs, with -1 as the item. The dataset is then open and
    // empty instead of closed, and the grid keeps its columns.
    AbreSql(*db->MatPrima, Rede(),
            "select * from " + TabelaMatPrima + " where id_produto=" + Q(item.isEmpty() ? QStringLiteral("-1") : item) +
                " order by " + OrdenacaoMatPrima);
    Titulos(DbgMateriaPrima, Qt::white, QColor(128, 0, 128), ColunaOrdenacaoMatPrima);
}

// Follows the same rules as MontaMateriaPrima: it loads just while its page is in front, and uses
// -1 when there is no item. These titles cannot be clicked for sorting, so the first one is always
// the bold one.
void TMovimentoProducao::MontaProcesso(const QString &ordenacao) {
    if (PgRodape->currentWidget() != PgProcesso) return;
    TProducaoDb *db = ProducaoDb;
    const QString item = Texto(db->Produtos, "Recno");
    db->EsquecerNomes();
    OrdenacaoProcesso = CampoOrdem(db->Processo, ordenacao, QStringLiteral("Codigo"));
    AbreSql(*db->Processo, Rede(),
            "select * from " + TabelaProcesso + " where id_produto=" + Q(item.isEmpty() ? QStringLiteral("-1") : item) +
                " order by " + OrdenacaoProcesso);
    Titulos(DbgProcesso, Qt::white, QColor(255, 128, 0), 0);
}

void TMovimentoProducao::SairClick() {
    // Typed data takes the question every screen asks (before the click of "Esc" reaches here, or
    // here), where "Não" leaves without saving; with nothing typed the screen asks its own.
    const bool respondido = std::exchange(m_respondido, false);
    // There are three ways out. Typed data goes through the common question; an exit already
    // answered passes without a second one; otherwise the user must say yes. The exchange above
    // uses the answer up, so it serves a single attempt.
    if (DadosDigitados()) {
        if (!ResolverDigitados()) Abortar();
    } else if (!respondido &&
               MostrarMensagem(ApelidoUsuario + QStringLiteral(", Deseja realmente sair ?"), QStringLiteral("Responda-me"),
                               QStringLiteral("?")) != QLatin1String("SIM")) {
        Abortar();
    }
    // Stored before closing, so that a refused row stops here with the screen still open.
    GravarPendentes();
    close();
}

// Saves what is typed on request of the common question. The answer is marked even when saving
// fails; the mark lapses by itself right after.
bool TMovimentoProducao::GravarDigitados() {
    Respondido();
    if (!ZvForm::GravarDigitados()) return false;
    // A stored item puts its new totals into the head: the head is stored with it.
    GravarPendentes();
    return true;
}

// The user has chosen to leave without saving: the base class drops the typed rows and the mark
// keeps SairClick from asking again.
void TMovimentoProducao::DescartarDigitados() {
    ZvForm::DescartarDigitados();
    Respondido();
}

void TMovimentoProducao::Respondido() {
    m_respondido = true;
    // The zero timer fires once the current event is finished. The answer therefore covers the
    // click being handled and not an exit tried later.
    QTimer::singleShot(0, this, [this] { m_respondido = false; });
}

void TMovimentoProducao::GravarPendentes() {
    // Rows still being typed are saved before the screen goes, the head before its items;
    // a refused row keeps the screen open.
    TProducaoDb *db = ProducaoDb;
    if (!db) return;
    // The order of this list is the order of dependence: items need the number of a stored head,
    // raw materials and processes the record number of a stored item. CheckBrowseMode stores a
    // changed row and drops an untouched new one.
    for (sql::Dataset *ds : {db->Producao, db->Produtos, db->MatPrima, db->Processo})
        if (sql::EmEdicao(ds)) ds->CheckBrowseMode();
}

// Prepares printing: it refuses cancelled documents, stores what is being typed so that the print
// reads it from the database, and opens the print panel.
void TMovimentoProducao::Nota() {
    TProducaoDb *db = ProducaoDb;
    if (Texto(db->Produtos, "TIPO") == QLatin1String("Y")) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" não é possivel imprimir uma Ordem de Produção Cancelada."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, DbgProducao);
        Abortar();
    }
    // The items go before the head because storing an item writes new totals into the head, which
    // the next step then stores.
    for (sql::Dataset *ds : {db->Produtos, db->Producao, db->MatPrima, db->Processo}) Postar(ds);
    Att->clear();
    CbTipoListagemClick();
    MostrarNoCentro(PnImprimir, CbTipoListagem);
}

// Opens the product search for the level being worked on, so DatasetAtivo must be right before the
// call; AjudaF3 sets it for that reason. The code chosen is taken only by a row being inserted; on
// a stored row the search just shows products.
void TMovimentoProducao::VerProdutosClick() {
    TProducaoDb *db = ProducaoDb;
    const QString empresaHead = Texto(db->Producao, "Empresa");
    if (DatasetAtivo == db->Produtos) {
        // Raw materials are left out of the search for items unless the option allows producing
        // them.
        const QString condicao = VerificarConfigRede(QStringLiteral("produzirmateriaprima"))
                                     ? QString()
                                     : QStringLiteral("TipoProduto<>") + Q(QStringLiteral("Matéria Prima"));
        const QString codigo = EscolherProduto ? EscolherProduto(empresaHead, NomeModulo.text(), condicao) : QString();
        // The chosen product fills the new item as its code typed does.
        if (!codigo.isEmpty() && db->Produtos->State() == sql::DatasetState::Insert)
            db->Produtos->FieldByName(QStringLiteral("Codigo"))->SetText(codigo);
        return;
    }
    // For raw materials the search offers raw materials and services, and products too when the
    // option allows it. The brackets keep the alternatives together when the search adds its own
    // conditions.
    QString condicao = "(TipoProduto=" + Q(QStringLiteral("Matéria Prima"));
    if (VerificarConfigRede(QStringLiteral("opmatprimapermiteproduto")))
        condicao += " or TipoProduto=" + Q(QStringLiteral("Produto"));
    condicao += " or TipoProduto=" + Q(QStringLiteral("Serviço")) + ")";
    // A raw material may be taken from another company's stock; its products are then the ones
    // searched, otherwise those of the order's company.
    const QString baixa = Texto(db->MatPrima, "empresabaixa");
    const QString codigo =
        EscolherProduto ? EscolherProduto(baixa.isEmpty() ? empresaHead : baixa, NomeModulo.text(), condicao) : QString();
    if (!codigo.isEmpty() && db->MatPrima->State() == sql::DatasetState::Insert)
        db->MatPrima->FieldByName(QStringLiteral("Codigo"))->SetText(codigo);
}

void TMovimentoProducao::VerClienteClick() {
    // The account is only shown: a customer chosen there reaches the order through F3 or F4.
    TProducaoDb *db = ProducaoDb;
    AbrirVidaCliente(Texto(db->Producao, "Cliente"), Texto(db->Producao, "EMPRESA"), QStringLiteral("NAO"),
                     QStringLiteral("producao"));
}

// Chooses the customer of the head through the account screen, with F4 for potential customers and
// F3 for the others. The choice comes back in ClienteEscolhido; when it is empty, the customer on
// the order stays.
void TMovimentoProducao::EscolherClienteCabecalho(int tecla) {
    TProducaoDb *db = ProducaoDb;
    sql::Dataset *ds = db->Producao;
    if (!ds->Active()) return;
    // A name still being typed in the cell is the one the account searches.
    ds->EntregarTextoPendente();
    const sql::Field *empresa = ds->FindField(QStringLiteral("EMPRESA"));
    // The company is asked for only where its column is shown; a user who cannot see the column
    // could not fill it in.
    if (empresa && empresa->Visible() && empresa->AsString().trimmed().isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" defina primeiro a Empresa !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"), Cor::Amarelo);
        ColunaAtual(DbgProducao, 0);
        DbgProducao->setFocus();
        Abortar();
    }
    // Edit is called before the account opens, so that a user who may not change the order is
    // refused before searching and not after.
    if (!Editando(ds)) ds->Edit();
    if (tecla == Qt::Key_F4) {
        AbrirVidaCliente(Texto(ds, "Cliente"), QString(), QStringLiteral("SIM"), QString());
    } else {
        VerClienteClick();
    }
    if (!ClienteEscolhido.isEmpty()) ds->FieldByName(QStringLiteral("Cliente"))->SetValue(ClienteEscolhido);
    // The cursor goes on to the next field to fill, as it would after typing the name.
    SelecionarColuna(DbgProducao, QStringLiteral("VENDEDOR"));
    DbgProducao->setFocus();
}

// Raises the receivables of an order. The checks come first and each of them leaves the method:
// the order must be live, have a total above zero, have no accounts yet and not have become a
// sale.
void TMovimentoProducao::ReceitaClick() {
    TProducaoDb *db = ProducaoDb;
    // An archived order's accounts are archived: nothing is raised for it.
    if (Historico())
        Recusar(QStringLiteral(", esta operação não é possível no Histórico !!!"), Cor::Vermelho, QStringLiteral("OK"),
                DbgProducao);
    // The row being typed is stored first, since it can change the total tested below.
    if (DatasetAtivo) Postar(DatasetAtivo);
    const QString empresa = Texto(db->Producao, "EMPRESA"), numero = Texto(db->Producao, "NUMERO");
    auto recusar = [this](const QString &texto, const char *tipo) {
        MostrarMensagem(ApelidoUsuario + texto, QStringLiteral("Atenção"), QLatin1String(tipo), Cor::Vermelho,
                        DbgProducao);
        Abortar();
    };
    if (!db->Producao->Active() || db->Producao->IsEmpty() || db->Producao->FieldByName(QStringLiteral("TOTAL"))->AsFloat() <= 0)
        recusar(QStringLiteral(" O Total a Pagar está Zerado!!!  Verifique Por Favor."), "OK");
    // Accounts already there block a second run, which would charge the order twice.
    if (db->RecPag->Active() && !db->RecPag->IsEmpty())
        recusar(QStringLiteral(" não é possível gerar pagamento pois já existem pagamentos associados a esta Nota, ") +
                    "para tal é necessário excluir todos os pagamentos referentes a [" + numero + "] no Módulo Financeiro.",
                "ERRO");
    QSqlQuery venda(Rede() ? Rede()->BancoSql() : QSqlDatabase());
    // A sale made from an order carries the order's number in placa, the same link BtVerVendaClick
    // uses to find it.
    if (venda.exec("select empresa,placa,numero from venda where empresa=" + Q(empresa) + " and placa=" + Q(numero) +
                   " limit 0,1") &&
        venda.next())
        recusar(", essa Ordem de Produção já foi convertida na Venda [" + venda.value(2).toString() +
                    "] não é possível " + "lançar financeiro, entre em Movimento de Estoque venda elance o pagamento !!!",
                "OK");
    ui::CursorEspera();
    // Closed while the new accounts are written and opened again by FiltrarRecPag, so that the
    // grid shows them.
    db->RecPag->Close();
    LancarRecebimentosProducao(numero, empresa, Texto(db->Producao, "CLIENTE"), Texto(db->Producao, "VENDEDOR"));
    ui::CursorNormal();
    db->FiltrarRecPag();
    DbgProducao->setFocus();
}

// Shows the sale made from the order. A sales screen already open is reused, found by its object
// name; that is why a new one gets the same name.
void TMovimentoProducao::BtVerVendaClick() {
    ui::CursorEspera();
    auto *saida = qobject_cast<TEstoqueSaida *>(ui::ProcurarFormulario(QStringLiteral("EstoqueSaida")));
    if (!saida) {
        saida = new TEstoqueSaida(FormPrincipal);
        saida->setObjectName(QStringLiteral("EstoqueSaida"));
        saida->setAttribute(Qt::WA_DeleteOnClose);
        saida->show();
    }
    showMinimized();
    saida->CbTipo->clear();
    saida->CbTipo->addItem(QStringLiteral("Venda"));
    // The sales screen is tied to this order: the number goes into its filter and the field is
    // locked and silver, so another sale cannot be looked up by mistake.
    saida->PlacaFiltro->setText(Texto(ProducaoDb->Producao, "NUMERO"));
    saida->PlacaFiltro->setReadOnly(true);
    QPalette p = saida->PlacaFiltro->palette();
    p.setColor(QPalette::Base, kPrata);
    saida->PlacaFiltro->setPalette(p);
    saida->FiltroSigaClick();
    saida->CbTipo->setCurrentIndex(0);
    saida->DefineNota();
    ui::CursorNormal();
}

void TMovimentoProducao::ImZoomPedidoClick() { Ampliar(true); }
void TMovimentoProducao::ImZoomDetalheClick() { Ampliar(false); }

// Opens the note of the head or the detailed text of the item in the large viewer and then shows
// the result in the grid again.
void TMovimentoProducao::Ampliar(bool cabecalho) {
    TProducaoDb *db = ProducaoDb;
    sql::Dataset *ds = cabecalho ? db->Producao : db->Produtos;
    if (!ds->Active() || ds->IsEmpty()) return;
    if (ListaEditavel) {
        // The row is stored first even when nothing changed, because the viewer saves straight to
        // the table by record number and needs the row to be there. In a locked view nothing is
        // written.
        if (!Editando(ds)) ds->Edit();
        ds->Post();
    }
    showMinimized();
    const QString recno = Texto(ds, "Recno");
    const QString titulo = cabecalho ? "Descrição livre [" + Texto(ds, "NUMERO") + "]"
                                     : "Descrição detalhada de [" + Texto(ds, "DESCRICAO") + "]";
    const QString campo = cabecalho ? QStringLiteral("observacao") : QStringLiteral("detalhada");
    // Only a user who may change items saves from the viewer, in a view that may be changed, and
    // into the row shown.
    const bool salvar = ListaEditavel && VerificarDireito(QStringLiteral("ProdutosAlterar"), false);
    QPlainTextEdit *memo = cabecalho ? MemoProducao : MemoDetalhe;
    // Table, field and condition go along just when saving is allowed; otherwise the viewer gets
    // them empty. The condition names the record, so the text returns to the row it came from.
    VisualizarTexto(ds->FieldByName(campo)->AsString(), titulo, memo,
                    salvar ? (cabecalho ? TabelaProducao : TabelaProdutos) : QString(),
                    salvar ? campo : QString(), salvar ? "recno=" + Q(recno) : QString(), nullptr);
    // Reads again what the viewer may have saved. The record number was noted earlier because the
    // cursor need not be on the same row after the refresh.
    ds->Refresh();
    showMaximized();
    ds->Locate(QStringLiteral("Recno"), recno);
    memo->setFocus();
}

void TMovimentoProducao::DbgReceitaDblClick(QTableView *grade) {
    sql::Dataset *ds = Modelo(grade)->dataset();
    // The finance screen opens open accounts by record number: a paid (archived) row is not one of them.
    const QString tabela = ds == ProducaoDb->RecPag ? ProducaoDb->TabelaRecPag : ProducaoDb->TabelaDespesa;
    // The same handler serves both grids, so the table is chosen by dataset. Anything but recpag
    // is refused, since the record number would not belong to an open account.
    if (ds->Active() && !ds->IsEmpty() && tabela != QLatin1String("recpag"))
        Recusar(QStringLiteral(", esta operação não é possível no Histórico !!!"), Cor::Vermelho, QStringLiteral("OK"),
                grade);
    if (ds->Active() && !ds->IsEmpty()) AbrirRegistroModulo(QStringLiteral("Financeiro"), Texto(ds, "RECNO"), this);
}

// A double click on the start or end of a process stamps the current time. A time already there is
// kept, so a stray double click cannot overwrite it. The row stays in edit and is stored when the
// user leaves it.
void TMovimentoProducao::DbgProcessoDblClick() {
    TProducaoDb *db = ProducaoDb;
    const QString campo = CampoSelecionado(DbgProcesso);
    // Compared in lower case because CampoSelecionado returns names that way.
    if (campo != QLatin1String("inicio") && campo != QLatin1String("fim")) return;
    if (!db->Processo->Active() || db->Processo->IsEmpty()) return;
    sql::Field *f = db->Processo->FieldByName(campo);
    if (!DataProducaoVazia(f->Value())) return;
    if (!Editando(db->Processo)) db->Processo->Edit();
    f->SetValue(QDateTime::currentDateTime());
}

void TMovimentoProducao::PgChange(int pagina) {
    TProducaoDb *db = ProducaoDb;
    if (Editando(db->Produtos) && !Texto(db->Produtos, "Codigo").isEmpty()) {
        // The item is saved first; the page stays on the items.
        db->Produtos->Post();
        // Going back to the items page is itself a page change; without the blocker this method
        // would be entered again.
        const QSignalBlocker b(PgSuperior);
        PgSuperior->setCurrentWidget(PgProdutos);
        return;
    }
    QWidget *w = PgSuperior->widget(pagina);
    if (w == PgFotos) {
        AbreSql(*db->ProdutoImagem, Rede(),
                "select recno,fotoproduto from " + TabelaProdutos + " where recno=" + Q(Texto(db->Produtos, "RECNO")));
        QPixmap foto;
        // An item without a picture leaves the pixmap empty, and setting that clears the picture
        // of the previous item.
        if (db->ProdutoImagem->Active() && !db->ProdutoImagem->IsEmpty())
            foto.loadFromData(db->ProdutoImagem->FieldByName(QStringLiteral("fotoproduto"))->AsBytes());
        ImLogo->setPixmap(foto);
    } else if (w == PgFotoHd) {
        const QString caminho = Texto(db->Produtos, "caminhofoto");
        QPixmap foto;
        // An item without an address gets no message, just the default picture. The message is for
        // an address that is given but cannot be loaded.
        if (!caminho.isEmpty() && !foto.load(caminho))
            MostrarMensagem(ApelidoUsuario + ", não foi possivel carregar a imagem [" + caminho + "] Verifique !!!",
                            QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
        if (foto.isNull()) foto.load(PastaInicial() + QStringLiteral("/bmp/naofumante.bmp"));
        ImagemHd->setPixmap(foto);
    }
}

void TMovimentoProducao::ColunaAtual(QTableView *grade, int coluna) {
    auto *m = grade->model();
    if (!m || m->columnCount() == 0) return;
    // Callers may ask for the column after the last: in a grid of 8, Enter on column 7 asks for 8
    // and stays on 7. That is why they add one without checking.
    coluna = std::clamp(coluna, 0, m->columnCount() - 1);
    // With no current cell the row is -1 and becomes 0. In an empty grid no cell is set, because
    // row 0 does not exist there.
    const int linha = std::max(0, grade->currentIndex().row());
    if (linha < m->rowCount()) grade->setCurrentIndex(m->index(linha, coluna));
}

// The field under the cursor, in lower case, or an empty text without a current cell. Comparisons
// with it have to be written in lower case.
QString TMovimentoProducao::CampoSelecionado(QTableView *grade) const {
    const sql::DatasetModel *m = Modelo(grade);
    const sql::Field *f = m && grade->currentIndex().isValid() ? m->fieldAt(grade->currentIndex().column()) : nullptr;
    return f ? f->FieldName().toLower() : QString();
}

QTableView *TMovimentoProducao::GradeDoControle(QObject *objeto) const {
    // Climbs from the object to its parents. A cell editor sits inside the grid's viewport, so it
    // leads to its grid; a control outside the grids gives null.
    for (QObject *o = objeto; o; o = o->parent())
        for (QTableView *g : {DbgProducao, DbgProdutos, DbgMateriaPrima, DbgProcesso, DbgReceita, DbgDespesa})
            if (o == g) return g;
    return nullptr;
}

// Entering a control decides which level is active and what is stored on the way. Heads, items,
// raw materials and processes each store or drop the rows of the other levels that could still be
// open, so that nothing typed is left behind in a grid the user has left.
void TMovimentoProducao::EntrarControle(QWidget *controle) {
    TProducaoDb *db = ProducaoDb;
    if (controle == DocumentoFiltro) FiltroSiga->setText(QStringLiteral("&Filtrar"));
    const QList<QWidget *> lista{DbgProducao, MemoProducao, DbProdutoComplexidade, DescontoTotal, AcrescimoTotal,
                                 EdCustos[0], EdCustos[1], EdCustos[2], EdCustos[3], EdCustos[4], EdCustos[5],
                                 EdCustos[6]};
    if (lista.contains(controle)) {
        LimparMarcas();
        DatasetAtivo = db->Producao;
        // A raw material typed below is kept (saved), an untouched new one dropped.
        for (sql::Dataset *ds : {db->MatPrima, db->Processo, db->Produtos})
            if (sql::EmEdicao(ds)) ds->CheckBrowseMode();
    } else if (controle == DbgProdutos || controle == MemoDetalhe) {
        for (sql::Dataset *ds : {db->MatPrima, db->Processo})
            if (sql::EmEdicao(ds)) ds->CheckBrowseMode();
        // The head is stored even if untouched, as it must have a number before an item can be
        // added to it.
        PostarCabeca(db->Producao);
        // The items were loaded while the head had no number; now that it is stored they are read
        // for the real one. A new item already open is left alone, because loading would throw it
        // away.
        if (ItensSemNumero && db->Produtos->State() != sql::DatasetState::Insert) MontaProdutos(OrdenacaoProdutos);
        if (controle == MemoDetalhe) Postar(db->Produtos);
        DatasetAtivo = db->Produtos;
    } else if (controle == DbgMateriaPrima || controle == MemoMateriaPrima) {
        // Head first, then item: the raw material refers to the item's record number, which has to
        // exist by then.
        PostarCabeca(db->Producao);
        Postar(db->Produtos);
        DatasetAtivo = db->MatPrima;
    } else if (controle == DbgProcesso || controle == MemoProcesso) {
        // Processes hang on the item as raw materials do, so the levels above are stored in the
        // same order, and a raw material still open is stored as well.
        DatasetAtivo = db->Processo;
        PostarCabeca(db->Producao);
        Postar(db->Produtos);
        Postar(db->MatPrima);
    } else if (controle == DbgReceita || controle == DbgDespesa) {
        sql::Dataset *ds = controle == DbgReceita ? db->RecPag : db->Despesa;
        // The line below the two grids shows the history text of the account row in the grid just
        // entered.
        static_cast<QLabel *>(PnHistorico)->setText(QStringLiteral(" ") + Texto(ds, "historico"));
    }
}

// Ends the entry of the totals: stores the head and returns to the second column of the list. It
// runs queued from eventFilter, once the edit has passed its text on.
void TMovimentoProducao::AcrescimoTotalExit() {
    Postar(ProducaoDb->Producao);
    ColunaAtual(DbgProducao, 1);
    DbgProducao->setFocus();
}

// Adds a row to a grid when the view allows it and no row is open there. The levels above are
// stored first and must exist afterwards, or the call ends without a message.
void TMovimentoProducao::IncluirLinha(QTableView *grade) {
    TProducaoDb *db = ProducaoDb;
    if (grade == DbgProducao) {
        if (!ListaEditavel || CbTipo->count() == 0 || Editando(db->Producao)) return;
        db->Producao->Append();
        ColunaAtual(DbgProducao, 0);
    } else if (grade == DbgProdutos) {
        if (!ListaEditavel || Editando(db->Produtos)) return;
        Postar(db->Producao);
        if (!db->Producao->Active() || db->Producao->IsEmpty() || Texto(db->Producao, "Numero").isEmpty()) return;
        // Same case as in EntrarControle: the items were loaded for a head without a number and
        // are read again before the first one is added.
        if (ItensSemNumero) MontaProdutos(OrdenacaoProdutos);
        db->Produtos->Append();
        ColunaAtual(DbgProdutos, 0);
    } else if (grade == DbgMateriaPrima || grade == DbgProcesso) {
        sql::Dataset *ds = grade == DbgMateriaPrima ? db->MatPrima : db->Processo;
        // Raw materials and processes are locked in archived and cancelled documents.
        if (Historico() || CbTipo->currentText() == QStringLiteral("Cancelada") || Editando(ds)) return;
        Postar(db->Producao);
        Postar(db->Produtos);
        if (!db->Produtos->Active() || db->Produtos->IsEmpty() || Texto(db->Produtos, "Recno").isEmpty()) return;
        // The dataset can still be closed when its page was never loaded; a row can be appended
        // just to an open one.
        if (!ds->Active()) grade == DbgMateriaPrima ? MontaMateriaPrima(OrdenacaoMatPrima) : MontaProcesso(OrdenacaoProcesso);
        ds->Append();
        ColunaAtual(grade, 0);
    }
}

namespace {
// F3 look-ups of the grids: table, listed columns, condition, returned column and caption.
struct BuscaF3 {
    // The grid is given by object name and the column in lower case, as CampoSelecionado returns
    // it. The value of retorno in the row chosen goes into the field destino. The entries are
    // filled by position, so a new member belongs at the end or in each entry.
    const char *grade, *coluna, *tabela, *campo1, *campo2, *clausula, *retorno, *destino, *titulo, *editar,
        *direito;
    int avancar;  // columns to move on afterwards
};
// The column shown and the field filled can differ: F3 on "atividade" lists activity names but
// stores id_prodativ. A column absent from here, and not handled in AjudaF3 itself, has no
// look-up.
const BuscaF3 kBuscas[] = {
    {"DbgProcesso", "atividade", "ProdAtiv", "Atividade", "id_prodativ", "", "id_prodativ", "id_prodativ",
     "Relação de Atividades", "", "", 0},
    {"DbgProcesso", "operador", "Operador", "Operador", "id_Operador", "", "id_operador", "id_operador",
     "Relação de Operadores", "", "", 0},
    {"DbgProcesso", "maquina", "Maquina", "Maquina", "id_maquina", "", "id_maquina", "id_maquina",
     "Relação de Maquinas", "", "", 0},
    {"DbgProducao", "vendedor", "Vendedor", "Nome", "", " where Demissao='' or Demissao is null", "Nome", "VENDEDOR",
     "Relação de Funcionários", "", "", 0},
    {"DbgProducao", "natureza", "Natureza", "Codigo", "Descricao", "", "Codigo", "natureza", "Natureza da Operação",
     "", "", 1},
    {"DbgProducao", "ocorrencia", "TabOcor", "Ocorrencia", "", "", "Ocorrencia", "OCORRENCIA",
     "Situação / Ocorrência da [OP]", "tabocor", "tabelaocorrenciaver", 1},
    {"DbgProducao", "responsavel", "Operador", "Operador", "", "", "Operador", "RESPONSAVEL",
     "Responsável pela Execução da [OP]", "", "", 1},
    {"DbgProducao", "destino", "Destino", "destino", "", "", "destino", "DESTINO", "Destino Final da [OP]", "destino",
     "tabeladestinover", 1},
    {"DbgProdutos", "destino", "Destino", "destino", "", "", "destino", "destino", "Destino Final da [OP]", "destino",
     "tabeladestinover", 1},
    {"DbgProdutos", "vendedor", "Vendedor", "Nome", "", " where Demissao='' or Demissao is null", "nome", "VENDEDOR",
     "Vendedor", "", "", 1},
};
}  // namespace

// Opens the look-up for the field under the cursor and then moves the cursor on. Companies,
// customers, products and the seller of a raw material have their own branches; the rest comes
// from kBuscas.
void TMovimentoProducao::AjudaF3(QTableView *grade) {
    TProducaoDb *db = ProducaoDb;
    const QString coluna = CampoSelecionado(grade);
    sql::Dataset *ds = Modelo(grade) ? Modelo(grade)->dataset() : nullptr;
    if (!ds || !ds->Active()) return;
    // Noted before the look-up opens, as the cursor is afterwards placed relative to the column
    // where F3 was pressed.
    const int atual = grade->currentIndex().column();
    QString resultado;
    // The companies come from a temporary table of the workstation, unlike the other look-ups,
    // which read the network database.
    auto empresas = [&](const char *destino, int avancar) {
        if (!Editando(ds)) ds->Edit();
        AbrirF3Sql(TabelaTempEmpresaV, QStringLiteral("tmp"), QStringLiteral("Descricao"), QString(), QString(),
                   QStringLiteral("Empresas do Grupo"), 100, 0, 0, 400, ds->FieldByName(QLatin1String(destino)),
                   QStringLiteral("Descricao"), QString(), nullptr, QString(), true, QString(), QString(), QString(), 0,
                   resultado);
        ColunaAtual(grade, atual + avancar);
    };
    if (grade == DbgProducao && coluna == QLatin1String("empresa")) return empresas("EMPRESA", 2);
    if (grade == DbgMateriaPrima && coluna == QLatin1String("empresabaixa")) return empresas("empresabaixa", 1);
    if (grade == DbgProducao && coluna == QLatin1String("cliente")) return EscolherClienteCabecalho(Qt::Key_F3);
    if ((grade == DbgProdutos) && (coluna == QLatin1String("descricao") || coluna == QLatin1String("codigo"))) {
        if (!Editando(ds)) ds->Edit();
        // VerProdutosClick searches for items or raw materials according to this, so it is set
        // before the call.
        DatasetAtivo = db->Produtos;
        return VerProdutosClick();
    }
    if (grade == DbgMateriaPrima && (coluna == QLatin1String("descricao") || coluna == QLatin1String("codigo"))) {
        // Just a row in edit is refused. A new one takes the product chosen, and on a row not
        // being changed the search can be used to look.
        if (ds->State() == sql::DatasetState::Edit) {
            MostrarMensagem(ApelidoUsuario + QStringLiteral(" não é permitido alterar uma Matéria Prima já lançada !!! "
                                                            "Exclua o registro (Ctrl+Del) e inclua outro."),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, DbgMateriaPrima);
            Abortar();
        }
        DatasetAtivo = db->MatPrima;
        VerProdutosClick();
        ColunaAtual(grade, atual + 1);
        return;
    }
    if (grade == DbgMateriaPrima && coluna == QLatin1String("vendedor")) {
        if (!Editando(ds)) ds->Edit();
        // Offers employees of the order's company or of the company the material is taken from,
        // leaving out those with a dismissal date.
        const QString clausula = " where (empresa=" + Q(Texto(ds, "EMPRESA")) + " or empresa=" +
                                 Q(Texto(ds, "empresabaixa")) + ") and (demissao is null or demissao='')";
        AbrirF3Sql(QStringLiteral("vendedor"), QStringLiteral("rede"), QStringLiteral("Nome"), QString(), QString(),
                   QStringLiteral("Funcionários"), 100, 0, 0, 400, ds->FieldByName(QStringLiteral("vendedor")),
                   QStringLiteral("nome"), clausula, nullptr, QString(), true, QString(), QString(), QString(), 0,
                   resultado);
        ColunaAtual(grade, atual + 1);
        return;
    }
    // The first entry for this grid and column is used and ends the method. When none fits, F3
    // does nothing and the row is not put into edit.
    for (const BuscaF3 &b : kBuscas) {
        if (grade->objectName() != QLatin1String(b.grade) || coluna != QLatin1String(b.coluna)) continue;
        if (!Editando(ds)) ds->Edit();
        AbrirF3Sql(QLatin1String(b.tabela), QStringLiteral("rede"), QLatin1String(b.campo1), QLatin1String(b.campo2),
                   QString(), QString::fromUtf8(b.titulo), 100, 0, 0, 400, ds->FieldByName(QLatin1String(b.destino)),
                   QLatin1String(b.retorno), QLatin1String(b.clausula), nullptr, QString(), true,
                   QLatin1String(b.editar), QLatin1String(b.direito), QString(), 0, resultado);
        ColunaAtual(grade, atual + b.avancar);
        grade->setFocus();
        return;
    }
}

// Tells whether a new row still lacks the field that makes it worth keeping. The text of an open
// cell is handed over first, so a value being typed counts. The heads have no such field; there a
// row is empty as long as nothing was changed.
bool TMovimentoProducao::LinhaNovaVazia(QTableView *grade) const {
    // The column without which the screen drops a new row (as Enter does on it).
    sql::Dataset *ds = Modelo(grade)->dataset();
    ds->EntregarTextoPendente();
    const char *campo = grade == DbgProdutos     ? "Descricao"
                        : grade == DbgMateriaPrima ? "Codigo"
                        : grade == DbgProcesso     ? "id_prodativ"
                                                   : nullptr;
    if (!campo) return !ds->Modified();
    // An item with a code but no description yet is not empty, or it would be dropped while being
    // filled in.
    if (grade == DbgProdutos && !Texto(ds, "Codigo").isEmpty()) return false;
    // The activity is a number, so a process without one can read as 0 and not as an empty text.
    return Texto(ds, campo).isEmpty() || (grade == DbgProcesso && Texto(ds, campo) == QLatin1String("0"));
}

void TMovimentoProducao::ExcluirMateriaPrima() {
    sql::Dataset *ds = ProducaoDb->MatPrima;
    // A row not stored yet is dropped by Esc; there is nothing to delete. A view where no row
    // is added (cancelled or archived orders) deletes none either.
    if (!ListaEditavel || !ds->Active() || ds->IsEmpty() || ds->State() == sql::DatasetState::Insert) return;
    // Whoever may not change the row may not delete it either (the same refusals as an edit).
    ProducaoDb->MatPrimaBeforeEdit();
    if (!Perguntar(", deseja Excluir a matéria prima [" + Texto(ds, "Codigo") + " " + Texto(ds, "Descricao") + "] ?")) {
        DbgMateriaPrima->setFocus();
        Abortar();
    }
    // The change refused stays behind (a cell's text not handed over too): the stored row is what goes.
    if (sql::EmEdicao(ds)) ds->Cancel();
    ds->Delete();
}

// Handles the command keys before the grid sees them. True means the key is used up, false lets it
// go on to AtalhoPress and the control.
bool TMovimentoProducao::AtalhoDawn(QWidget *controle, int tecla, Qt::KeyboardModifiers estado) {
    TProducaoDb *db = ProducaoDb;
    QTableView *grade = qobject_cast<QTableView *>(controle);
    const bool gradeDados = grade && (grade == DbgProducao || grade == DbgProdutos || grade == DbgMateriaPrima ||
                                      grade == DbgProcesso);
    if (tecla == Qt::Key_Delete && estado == Qt::ControlModifier) {
        // A stored raw material cannot change its code or description: its refusals send the
        // user here to delete it and type it again. No other row is deleted by keyboard.
        if (grade == DbgMateriaPrima) ExcluirMateriaPrima();
        return true;
    }
    // Swallowed, so that the grid does not add a row by itself; new rows go through IncluirLinha
    // with its checks.
    if (tecla == Qt::Key_Insert) return true;
    // Up on a new row gives the row up, as the way back from having gone below the last one.
    if (tecla == Qt::Key_Up && gradeDados && DatasetAtivo && DatasetAtivo->State() == sql::DatasetState::Insert) {
        DatasetAtivo->Cancel();
        return true;
    }
    // Rows are added by moving below the last one.
    if (tecla == Qt::Key_Down && gradeDados && estado == Qt::NoModifier) {
        sql::Dataset *ds = Modelo(grade)->dataset();
        // A row being added counts as the last (it is not in the count yet).
        const bool ultima = !ds->Active() || ds->IsEmpty() || ds->RecNo() >= ds->RecordCount();
        if (ultima && sql::EmEdicao(ds)) {
            // A row typed on the last line is saved, then a new one opens as from a saved row;
            // a new row left untouched stays as it is.
            if (ds->State() == sql::DatasetState::Insert && LinhaNovaVazia(grade)) return true;
            // Post comes before IncluirLinha, which does nothing while a row of that grid is open.
            // A refused Post leaves by exception and no new row is opened.
            ds->Post();
            IncluirLinha(grade);
            return true;
        }
        if (!Editando(ds) && ultima) {
            // The key is used up even when IncluirLinha declines, as in a locked view; the cursor
            // then stays on the last row.
            IncluirLinha(grade);
            return true;
        }
    }
    if (tecla == Qt::Key_F4 && grade == DbgProducao && CampoSelecionado(grade) == QLatin1String("cliente") &&
        MostraOrcamento()) {
        EscolherClienteCabecalho(Qt::Key_F4);
        return true;
    }
    // F3 is used up in any grid, also where the column has no look-up.
    if (tecla == Qt::Key_F3 && grade) {
        AjudaF3(grade);
        return true;
    }
    Q_UNUSED(db);
    return false;
}

// Handles the keys that depend on what is typed: Esc, the decimal point and Enter. A changed
// caractere together with false tells eventFilter to send the new character in place of the old;
// true means the key is finished.
bool TMovimentoProducao::AtalhoPress(QWidget *controle, QChar &caractere, int tecla) {
    TProducaoDb *db = ProducaoDb;
    QTableView *grade = GradeDoControle(controle);
    if (tecla == Qt::Key_Escape && (!PnEntrega->isHidden() || !PnPagarDespesa->isHidden())) {
        // Esc on the delivery or expense panel closes the panel, not the screen.
        PnEntrega->isHidden() ? SaidaDespesaClick() : EntregaSaidaClick();
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        // Esc on the filter panel closes it and ends there.
        if (!PnFiltro->isHidden()) SaidaObjetosClick(nullptr);
        // The row meant by Esc is that of the grid holding the focus. Outside the grids it is the
        // level last worked on.
        sql::Dataset *ds = grade && Modelo(grade) ? Modelo(grade)->dataset() : DatasetAtivo;
        // Esc while a row is being typed ends that row, as in any grid, and the screen stays;
        // what was typed in it is asked about first.
        if (DadosDigitados()) ResolverDigitados();
        else if (sql::EmEdicao(ds)) ds->Cancel();
        else if (sql::EmEdicao(DatasetAtivo)) DatasetAtivo->Cancel();
        else SairClick();
        return true;
    }
    // The point of the numeric keypad becomes the decimal comma in number columns. In text
    // columns, such as a description, it stays a point.
    if (caractere == QLatin1Char('.') && grade) {
        const QString c = CampoSelecionado(grade);
        static const QStringList itens{"qtde", "precovenda"};
        static const QStringList materias{"qtde", "qtdeunitaria", "largura", "altura", "metroquadrado"};
        if ((grade == DbgProdutos && itens.contains(c)) || (grade == DbgMateriaPrima && materias.contains(c)))
            caractere = QLatin1Char(',');
        return false;
    }
    // From here on it is about Enter, which moves on through the fields.
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
    // In these notes Enter stays a line break.
    if (controle == MemoProducao || controle == MemoMateriaPrima || controle == MemoProcesso) return false;
    const int coluna = grade ? grade->currentIndex().column() : -1;
    if (grade == DbgProducao) {
        // The last column of a head stores it and goes on to its items, so that an order can be
        // typed without the mouse.
        if (coluna >= Modelo(grade)->columnCount() - 1) {
            Postar(db->Producao);
            ColunaAtual(DbgProdutos, 0);
            DbgProdutos->setFocus();
        } else {
            ColunaAtual(grade, coluna + 1);
        }
        return true;
    }
    if (grade == DbgProdutos) {
        const QString c = CampoSelecionado(grade);
        // An item with a code is never taken for an empty one.
        const bool semDescricao =
            Texto(db->Produtos, "Descricao").isEmpty() && Texto(db->Produtos, "Codigo").isEmpty();
        // Enter on an empty description says that there are no more items. The new row is dropped,
        // and the focus goes to the characteristics when they are shown.
        if (c == QLatin1String("descricao") && semDescricao) {
            // An item without description is dropped; the characteristics come next.
            if (Editando(db->Produtos)) db->Produtos->Cancel();
            ColunaAtual(DbgMateriaPrima, 0);
            if (!PnTitulo->isHidden() && !CbCaracteristica[0]->isHidden()) CbCaracteristica[0]->setFocus();
        }
        // The total ends the row. An item without code and description is dropped and the entry
        // goes on to the raw materials; any other is stored and the cursor stays.
        if (c == QLatin1String("total")) {
            if (semDescricao) {
                if (db->Produtos->State() == sql::DatasetState::Insert) db->Produtos->Cancel();
                ColunaAtual(DbgMateriaPrima, 0);
                DbgMateriaPrima->setFocus();
            } else {
                // The end of the row: the item typed is saved there, with its total.
                Postar(db->Produtos);
            }
            return true;
        }
        // The move to the next column may run past the last one; ColunaAtual keeps it inside the
        // grid.
        ColunaAtual(grade, coluna + 1);
        return true;
    }
    if (grade == DbgMateriaPrima || grade == DbgProcesso) {
        sql::Dataset *ds = grade == DbgMateriaPrima ? db->MatPrima : db->Processo;
        // Only on the column that must be filled: Enter on the columns before it moves on to it.
        const bool materia = grade == DbgMateriaPrima;
        // For raw materials the deciding column is the description, with neither it nor the code
        // filled; for processes it is the activity. Such a row is cancelled when Enter is pressed
        // there.
        const bool vazio = materia ? CampoSelecionado(grade) == QLatin1String("descricao") &&
                                         Texto(ds, "Descricao").isEmpty() && Texto(ds, "Codigo").isEmpty()
                                   : CampoSelecionado(grade) == QLatin1String("atividade") && LinhaNovaVazia(grade);
        if (vazio && Editando(ds)) ds->Cancel();
        // The end of the row saves the row typed, as the items grid does.
        if (coluna >= Modelo(grade)->columnCount() - 1 &&
            !(ds->State() == sql::DatasetState::Insert && LinhaNovaVazia(grade)))
            Postar(ds);
        // After the last column this leaves the cursor where it is; the next row is opened with
        // Down.
        ColunaAtual(grade, coluna + 1);
        return true;
    }
    // The account grids are there to look at, so Enter is used up without effect.
    if (grade) return true;
    // Eleven and not twelve, as i + 1 must still be a valid index. Enter on the twelfth falls to
    // the branch below, which stores the item and goes on to the raw materials.
    for (int i = 0; i < 11; ++i)
        if (controle == CbCaracteristica[i]) {
            CbCaracteristica[i + 1]->setFocus();
            return true;
        }
    // A characteristic just typed is still in its control: it counts as the item being typed.
    if (sql::EmEdicao(db->Produtos)) {
        db->Produtos->Post();
        DbgMateriaPrima->setFocus();
    } else if (controle == OcorrenciaFiltro) {
        DocumentoFiltro->setFocus();
    } else if (controle) {
        focusNextChild();
    }
    return true;
}

// The single entry for mouse, focus and keys of the controls watched. True stops an event here;
// what is not handled goes to the base class. A refusal raised on the way is caught at the end,
// because an exception must not pass through Qt's event loop.
bool TMovimentoProducao::eventFilter(QObject *objeto, QEvent *evento) {
    auto *controle = qobject_cast<QWidget *>(objeto);
    try {
        if (evento->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton)
            for (int i = 0; i < 12; ++i)
                if (objeto == LbCaracteristica[i] || (i == 1 && objeto == LbEnderecoImagem)) {
                    LbCaracteristicaClick(i + 1);
                    return true;
                }
        // Del clears a filter choice.
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete)
            for (QComboBox *c : {EmpresaFiltro, FuncionarioFiltro, DestinoFiltro, OcorrenciaFiltro, ResponsavelFiltro})
                if (objeto == c) {
                    // Index -1 is no choice at all, which a list without an empty entry cannot
                    // offer by keyboard otherwise.
                    c->setCurrentIndex(-1);
                    return true;
                }
        // The page being hidden still holds the focus, so the tabs take it before Qt passes it on.
        // False lets the hiding go ahead.
        if (evento->type() == QEvent::Hide && controle && PgRodape->indexOf(controle) >= 0 &&
            controle->isAncestorOf(QApplication::focusWidget())) {
            PgRodape->setFocus();
            return false;
        }
        // Focus events of cell editors are left out: opening an editor is not entering another
        // control, and storing rows then would end the edit just begun. For a grid itself the test
        // starts at its parent, so the grid does count.
        if (evento->type() == QEvent::FocusIn && controle && !GradeDoControle(controle->parentWidget())) {
            EntrarControle(controle);
        } else if (evento->type() == QEvent::FocusOut && objeto == AcrescimoTotal) {
            // After the edit has handed its text to the head (its own focus-out comes next).
            const Qt::FocusReason razao = static_cast<QFocusEvent *>(evento)->reason();
            // A context menu or a change to another program also takes the focus away, but the
            // user has not finished with the field. The head is stored just when the focus really
            // moves on.
            if (razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason)
                QMetaObject::invokeMethod(this, Seguro([this] { AcrescimoTotalExit(); }), Qt::QueuedConnection);
        } else if (evento->type() == QEvent::KeyPress && controle) {
            auto *k = static_cast<QKeyEvent *>(evento);
            QTableView *grade = GradeDoControle(objeto);
            // The binding hands every command key of a cell editor to its grid; what reaches the
            // editor itself is typed text, where only "." of a number column is the screen's.
            const bool editor = grade && objeto != grade;
            // The other keys of an editor belong to the text; Enter, Esc and the arrows reach the
            // grid by way of the binding.
            if (editor && k->text() != QLatin1String(".")) return false;
            if (!editor && AtalhoDawn(controle, k->key(), k->modifiers())) return true;
            // Keys without text or with more than one character give a null character, which no
            // rule on typed characters matches.
            QChar c = k->text().size() == 1 ? k->text().at(0) : QChar();
            const QChar antes = c;
            // For an editor the grid is passed as the control, so that the rules on the current
            // column apply to the cell being typed.
            if (AtalhoPress(editor ? grade : controle, c, k->key())) return true;
            if (c != antes) {
                // The replacement goes to the same object and passes through this filter again.
                // Now it is a comma, which AtalhoPress leaves alone, so it reaches the editor and
                // does not loop. The original point is then used up.
                QKeyEvent trocada(QEvent::KeyPress, k->key() == Qt::Key_Period ? Qt::Key_Comma : k->key(),
                                  k->modifiers(), QString(c));
                QApplication::sendEvent(objeto, &trocada);
                return true;
            }
        }
    } catch (const EAbort &) {
        // The refused key or click counts as handled, so the control does not carry out what the
        // screen has just refused.
        return true;
    }
    return ZvForm::eventFilter(objeto, evento);
}

void TMovimentoProducao::TeclaEsc() {
    // The screen's own rule: the print panel, the filter panel, or the exit question when
    // nothing is being typed; a cell being typed counts as its grid.
    if (PnImprimir->isVisible()) return SaidaImprimirClick();
    // Esc has no character to exchange, so an empty one is passed. Saying no to the exit question
    // raises an EAbort, which here just means that the screen stays.
    QChar nada;
    try {
        AtalhoPress(ControleEmFoco(), nada, Qt::Key_Escape);
    } catch (const EAbort &) {
    }
}

// Covers closings that do not come through SairClick, such as the window's own button. A row that
// cannot be stored cancels the closing; coming from SairClick there is nothing left to store.
void TMovimentoProducao::closeEvent(QCloseEvent *evento) {
    if (!m_fechou) {
        try {
            GravarPendentes();
        } catch (const EAbort &) {
            evento->ignore();
            return;
        }
    }
    FormClose();
    ZvForm::closeEvent(evento);
}

// Releases the shared datasets, once per screen. The events are detached before the datasets
// close, so that closing them does not call into a screen on its way out; FormCreate attaches them
// again for the next one.
void TMovimentoProducao::FormClose() {
    if (m_fechou) return;
    m_fechou = true;
    TProducaoDb *db = ProducaoDb;
    if (!db) return;
    CondicaoProcesso.clear();
    CondicaoMatPrima.clear();
    db->LigarEventosCancelamento(false);
    for (sql::Dataset *ds : {db->Estado, db->TipoImp, db->Produtos, db->ProdutoImagem, db->MatPrima, db->Producao,
                             db->RecPag, db->Processo, db->Despesa})
        ds->Close();
    // Cleared just when it still points here; another screen may have taken its place in the
    // meantime.
    if (db->Tela == this) db->Tela = nullptr;
}

// Opens the screen on one record, given by its number as text. Anything that is not a whole number
// above zero gets the message and no screen is created.
void AbrirProducaoRegistro(const QString &registro) {
    bool inteiro = false;
    const qlonglong recno = registro.trimmed().toLongLong(&inteiro);
    if (!inteiro || recno <= 0) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", Registro não encontrado !!!"), QStringLiteral("Atenção  !!!"),
                        QStringLiteral("OK"), Cor::Vermelho);
        return;
    }
    auto *form = new TMovimentoProducao(FormPrincipal);
    // The screen opens on the view of the record's kind, where the user may see it.
    const QString tipo = PrimeiroValor("select tipo from producao where recno=" + Q(QString::number(recno)));
    // A record not in the live table has no type and leads to the production view. When the user
    // may not see the view needed, the search below gives -1 and the screen stays on the first
    // view allowed.
    const QString visao = tipo == QLatin1String("3")   ? QStringLiteral("Orçamento")
                          : tipo == QLatin1String("Y") ? QStringLiteral("Cancelada")
                                                       : QStringLiteral("Produção");
    if (const int i = form->CbTipo->findText(visao); i >= 0 && i != form->CbTipo->currentIndex())
        form->CbTipo->setCurrentIndex(i);
    // Has to come after the view is chosen: changing the view runs CbTipoChange, which empties
    // this filter.
    form->RecnoFiltro->setText(QString::number(recno));
    form->FiltroSigaClick(form->RecnoFiltro);
    form->FormShow();
    // The screen takes the whole desktop, as over the organizer that opens it.
    form->setWindowState(form->windowState() | Qt::WindowMaximized);
    // The form must not be touched after this line, since it deletes itself when it is closed.
    form->exec();
}

}  // namespace zv
