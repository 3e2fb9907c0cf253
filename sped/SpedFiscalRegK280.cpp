/*
 * Keeps stock corrections in two linked grids: a list with a company and a reference date per row,
 * and the product items of the current row. The datasets serve as display and edit buffers, while
 * rows reach the database through separate SQL statements. A save therefore runs its statement,
 * cancels the buffered edit, reads the rows again and returns to the same row by recno. Moving in
 * the list reloads the items, and the report reuses the item query. A refused action leaves by an
 * exception, which Seguro stops at the edge of the button, key and timer handlers.
 */
#include "sped/SpedFiscalRegK280.h"

#include "core/escolherempresa.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/buscaexata.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "output/preimprime.h"
#include "platform/report/documento.h"
#include "platform/report/relatorio.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/controles.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

// Optional replacement for the product picker. It receives the company description and an SQL
// condition on the product type, and returns a product code, or an empty string when nothing was
// chosen. The constructor reads it once, so setting it later has no effect on a form already
// created.
std::function<QString(const QString &empresa, const QString &condicao)> ListaProdutosK280;

namespace {


const QString Titulo = QStringLiteral("Correção de apontamento - Estoque Escriturado");

// A refusal: the message, then the action ends silently.
[[noreturn]] void Recusar(const QString &texto) {
    // Callers rely on this never returning: code after a refusal assumes the refused case is gone,
    // and any cleanup, such as cancelling an edit, has to come before the call.
    MostrarMensagem(texto, TituloAtencao, QStringLiteral("Erro"), Cor::Vermelho);
    Abortar();
}

// A correction written by one statement: when the server refuses it, the reason is shown and
// the action ends with the row still as typed.
void GravarCorrecao(const QString &sql) {
    if (ExecutaSql(sql, Rede())) return;
    MostrarMensagem(QStringLiteral("A correção não foi gravada: ") + UltimoErroExecutaSql(), QStringLiteral("ERRO"),
                    QStringLiteral("OK"), Cor::Vermelho);
    // Leaving here keeps the callers from reaching their Cancel and reload, which would throw away
    // what the user typed.
    Abortar();
}

// Only the exact answer "SIM" counts as yes; any other result, including a closed dialog that
// returns something else, means no.
bool Perguntar(const QString &texto) {
    return MostrarMensagem(texto, QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) ==
           QLatin1String("SIM");
}

// Returns the first column of the first row, trimmed. A failed query and a query without rows both
// give an empty string, so callers can test for "not found" but can't tell the two apart.
QString Primeiro(const QString &sql) {
    QSqlQuery q;
    if (!AbreSql(q, Rede(), sql) || !q.next()) return QString();
    return q.value(0).toString().trimmed();
}

// True for a changed row as well as a new one; a null dataset counts as not editing.
bool Editando(const sql::Dataset *ds) {
    return ds && (ds->State() == sql::DatasetState::Edit || ds->State() == sql::DatasetState::Insert);
}

// Black text; read-only cells silver; the focused cell yellow.
class DelegadoK280 : public sql::DatasetDelegate {
public:
    using sql::DatasetDelegate::DatasetDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        const auto *modelo = qobject_cast<const sql::DatasetModel *>(indice.model());
        // Stays an invalid colour for editable cells, and also when the index belongs to another
        // kind of model, since the cast then gives null.
        QColor fundo;
        if (modelo && modelo->fieldAt(indice.column()) && modelo->fieldAt(indice.column())->ReadOnly())
            fundo = QColor(192, 192, 192);
        PintarComFundo(p, opcao, indice, fundo);
    }
};

// Titles centred, brown (RGB 128, 64, 0) with white letters, one column highlighted.
void FormatarTitulos(QTableView *grade, int destaque) {
    grade->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(128,64,0); color: white; }"));
    grade->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Fonts are set on the columns the model has at this moment, so this is called again after
    // each load rather than once at start.
    if (auto *m = grade->model())
        for (int c = 0; c < m->columnCount(); ++c) {
            QFont f = grade->horizontalHeader()->font();
            f.setBold(c == destaque);
            m->setHeaderData(c, Qt::Horizontal, f, Qt::FontRole);
        }
}

// Wraps a handler so that an aborted action ends here instead of letting the exception travel into
// Qt's event dispatch. Only EAbort is swallowed; any other exception still goes out. The callable
// is copied into the wrapper, so it can outlive the scope that built it, as the connections and
// timers need.
template <class F> auto Seguro(F fn) {
    return [fn] {
        try {
            fn();
        } catch (const EAbort &) {
        }
    };
}

}  // namespace

// Builds the form in dependency order: panel, buttons, datasets, grids bound to those datasets,
// layouts, connections, pickers, and at last FormCreate, which loads data. The form deletes itself
// on close, so no pointer to it may be used after that.
TFormK280::TFormK280(QWidget *parent) : ZvForm(parent) {
    setObjectName(QStringLiteral("FormK280"));
    setWindowTitle(QStringLiteral(" ") + Titulo);
    setAttribute(Qt::WA_DeleteOnClose);

    PnGeral = new ui::ZvPainel(this);
    PnGeral->setObjectName(QStringLiteral("PnGeral"));
    PnGeral->setFont(QFont(QStringLiteral("Comic Sans MS")));
    // The panel starts hidden and disabled; AbrirFormK280 hands it to MostrarPainel once the form
    // has its size.
    PnGeral->hide();
    PnGeral->setEnabled(false);

    auto figura = [this](const char *nome) {
        auto *l = new QLabel(PnGeral);
        l->setObjectName(QLatin1String(nome));
        // Without the shared gradient image the labels stay plain and still work as spacers and
        // dividers.
        if (Variaveis && !Variaveis->DegradeePadrao.isNull()) {
            l->setPixmap(QPixmap::fromImage(Variaveis->DegradeePadrao));
            l->setScaledContents(true);
        }
        return l;
    };
    ImFundo = figura("ImFundo");
    imgDetalheItem = figura("imgDetalheItem");
    ImgDivisorLateral = figura("ImgDivisorLateral");
    ImgDivisorLateral->setFixedWidth(4);
    imgDetalheItem->setFixedHeight(4);

    auto botao = [this](const char *nome, const QString &dica, QStyle::StandardPixmap pixmap) {
        auto *b = new QToolButton(PnGeral);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(dica);
        b->setIcon(style()->standardIcon(pixmap));
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(true);
        return b;
    };
    Incluir = botao("Incluir", QStringLiteral("Incluir"), QStyle::SP_FileDialogNewFolder);
    Excluir = botao("Excluir", QStringLiteral("Excluir"), QStyle::SP_TrashIcon);
    Cancelar = botao("Cancelar", QStringLiteral("desfazer última alteração antes de gravar"),
                     QStyle::SP_DialogCancelButton);
    Gravar = botao("Gravar", QStringLiteral("Gravar"), QStyle::SP_DialogSaveButton);
    Preview = botao("Preview", QStringLiteral("Imprimir"), QStyle::SP_FileDialogDetailedView);
    btnSaida = botao("btnSaida", QStringLiteral("Saída"), QStyle::SP_DialogCloseButton);

    K280 = new sql::Dataset(this);
    K280->setObjectName(QStringLiteral("K280"));
    K280Detalhe = new sql::Dataset(this);
    K280Detalhe->setObjectName(QStringLiteral("K280Detalhe"));
    // The queries join the company and the product: writes go by statements, not by the grid.
    K280->SetUpdateTable(QStringLiteral("k280"));
    K280Detalhe->SetUpdateTable(QStringLiteral("k280detalhe"));

    // Creates one grid and binds it to its dataset. The model is handed back through the reference
    // parameter, because the key handling and LocalizarItem later need it to turn field names into
    // column numbers.
    auto grade = [this](const char *nome, sql::Dataset *ds, sql::DatasetModel *&modelo) {
        auto *g = new QTableView(PnGeral);
        g->setObjectName(QLatin1String(nome));
        modelo = sql::LigarGrade(g, ds, new DelegadoK280(g));
        g->setSelectionBehavior(QAbstractItemView::SelectItems);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->verticalHeader()->setDefaultSectionSize(20);
        // Routes focus and key events of both grids through eventFilter, where F3 and the save on
        // leaving the list are handled.
        g->installEventFilter(this);
        return g;
    };
    DbgK280 = grade("DbgK280", K280, m_modeloLista);
    DbgK280Detalhe = grade("DbgK280Detalhe", K280Detalhe, m_modeloItens);
    DbgK280->setMinimumWidth(300);

    auto *barra = new QHBoxLayout;
    for (QToolButton *b : {Incluir, Excluir, Cancelar, Gravar, Preview}) barra->addWidget(b);
    barra->addStretch(1);
    barra->addWidget(btnSaida);
    auto *detalhe = new QVBoxLayout;
    detalhe->addWidget(imgDetalheItem);
    detalhe->addWidget(DbgK280Detalhe, 1);
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(DbgK280);
    corpo->addWidget(ImgDivisorLateral);
    corpo->addLayout(detalhe, 1);
    auto *pn = new QVBoxLayout(PnGeral);
    pn->addWidget(ImFundo);
    ImFundo->setFixedHeight(6);
    pn->addLayout(barra);
    pn->addLayout(corpo, 1);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(PnGeral);
    PnGeral->resize(860, 460);

    connect(btnSaida, &QToolButton::clicked, this, [this] { btnSaidaClick(); });
    connect(Incluir, &QToolButton::clicked, this, Seguro([this] { IncluirClick(); }));
    connect(Excluir, &QToolButton::clicked, this, Seguro([this] { ExcluirClick(); }));
    connect(Gravar, &QToolButton::clicked, this, Seguro([this] { GravarClick(); }));
    connect(Cancelar, &QToolButton::clicked, this, Seguro([this] { CancelarClick(); }));
    connect(Preview, &QToolButton::clicked, this, Seguro([this] { PreviewClick(); }));
    // Master-detail link: a change of the current correction reloads its items.
    connect(K280, &sql::Dataset::currentChanged, this, Seguro([this] { K280Scroll(); }));
    // The grids' own posts: the statement runs, then the grid shows the table again.
    K280->BeforePost = [this](sql::Dataset &) {
        // Outside Edit the handler steps aside and lets the post go on.
        if (K280->State() != sql::DatasetState::Edit) return;
        GravarLista();
        // The reload waits for the event loop because the dataset is still inside its own post
        // here. It must be queued before Abortar, which does not return. If GravarLista fails, it
        // leaves earlier, nothing is queued and the typed row stays on screen.
        QTimer::singleShot(0, this, Seguro([this] {
                               const QString recno = RecnoLista();
                               CarregarLista();
                               K280->Locate(QStringLiteral("Recno"), recno);
                           }));
        // Stops the dataset's own post, since the statement has already written the row.
        Abortar();
    };
    K280Detalhe->BeforePost = [this](sql::Dataset &) {
        // Off while ItensF3 runs a product search; a post in that time skips both the item checks
        // and the statement.
        if (!m_regraItem) return;
        GravarItem();
        // Taken now and captured by value, as the reload replaces the rows before the item is
        // looked up again.
        const QString recno = K280Detalhe->FieldByName(QStringLiteral("recno"))->AsString();
        QTimer::singleShot(0, this, Seguro([this, recno] {
                               CarregarItens();
                               LocalizarItem(recno);
                           }));
        Abortar();
    };

    // Default company picker, which opens with the proposed company. Its callers read an empty
    // result as "no choice made".
    EscolherEmpresaK280 = [](const QString &proposta) {
        return EscolherEmpresa(QString(), proposta, QString(), QString(), QString());
    };
    if (ListaProdutosK280) EscolherProduto = ListaProdutosK280;
    else EscolherProduto = [this](const QString &empresa, const QString &) {
        bool ok = false;
        const QString codigo = QInputDialog::getText(this, QStringLiteral("Produto"),
                                                     QStringLiteral("Código do produto da empresa ") + empresa,
                                                     QLineEdit::Normal, QString(), &ok);
        return ok ? codigo.trimmed() : QString();
    };

    // Must come last: loading the list touches both datasets, both grids and the item query.
    FormCreate();
}

TFormK280::~TFormK280() = default;

void TFormK280::FormCreate() {
    AjustarResolucao(this);
    CarregarLista();
}

// Tells which grid the shared buttons act on. Callers compare the result with K280Detalhe and
// treat anything else as the list.
sql::Dataset *TFormK280::Ativo() const { return DatasetAtivo(K280); }

void TFormK280::FormShow() { DbgK280->setFocus(); }

void TFormK280::btnSaidaClick() { close(); }

// Key of the current correction, or empty when the list is closed or has no rows. Other methods
// use the empty result as their test for "no correction to work on".
QString TFormK280::RecnoLista() const {
    if (!K280->Active() || K280->IsEmpty()) return QString();
    return K280->FieldByName(QStringLiteral("recno"))->AsString();
}

// Gives the company's description rather than its id, because products in estoque are matched to
// their company by that text.
QString TFormK280::EmpresaLista() const {
    if (!K280->Active() || K280->IsEmpty()) return QString();
    return K280->FieldByName(QStringLiteral("descricao"))->AsString();
}

// Turns a product code into its estoque key. The lookup always includes the company of the current
// correction, so the same code under another company is not found; no match gives an empty string.
QString TFormK280::RecnoProduto(const QString &codigo) const {
    return Primeiro(QStringLiteral("select recno from estoque where empresa=") + ColocarAspas(EmpresaLista()) +
                    " and codigo=" + ColocarAspas(codigo));
}

// Reads the list again, newest reference date first, and then the items, so both grids stay in
// step. A changed date can move a row to another position, which is why callers go back to their
// row with Locate afterwards.
void TFormK280::CarregarLista() {
    AbreSql(*K280, Rede(),
            QStringLiteral("select k280.recno,k280.id_empresa,empresa.descricao,data_ref_est from k280 inner join "
                           "empresa on k280.id_empresa=empresa.recno order by data_ref_est desc"));
    // Field settings are applied again after each opening. FindField is tested because a field may
    // be absent, for instance when the query did not open.
    if (sql::Field *f = K280->FindField(QStringLiteral("recno"))) f->SetReadOnly(true);
    if (sql::Field *f = K280->FindField(QStringLiteral("id_empresa"))) f->SetVisible(false);
    if (sql::Field *f = K280->FindField(QStringLiteral("descricao"))) {
        f->SetDisplayLabel(QStringLiteral("Empresa[F3]"));
        f->SetReadOnly(true);  // changed through F3 only
    }
    if (sql::Field *f = K280->FindField(QStringLiteral("data_ref_est"))) {
        f->SetDisplayLabel(QStringLiteral("Data Ref."));
        f->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        f->SetEditMask(QStringLiteral("99/99/9999;1;_"));
    }
    FormatarTitulos(DbgK280, 2);
    CarregarItens();
}

void TFormK280::CarregarItens() {
    // Kept in a member because PreviewClick runs the same text again and reads the columns by
    // position. Adding or moving a column here means changing the indexes there too.
    m_sqlItens = QStringLiteral("select k280detalhe.recno,estoque.codigo, estoque.descricao, qtde_cor_pos, "
                                "qtde_cor_neg, cod_part from k280detalhe inner join estoque on "
                                "estoque.recno=id_estoque where k280detalhe.id_k280=") +
                 ColocarAspas(RecnoLista()) + " order by k280detalhe.recno";
    AbreSql(*K280Detalhe, Rede(), m_sqlItens);
    // Hidden from the user but needed in the row: updates, deletes and LocalizarItem all identify
    // an item by it.
    if (sql::Field *f = K280Detalhe->FindField(QStringLiteral("recno"))) f->SetVisible(false);
    if (sql::Field *f = K280Detalhe->FindField(QStringLiteral("codigo"))) {
        f->SetDisplayLabel(QStringLiteral("Código[F3]"));
        f->SetReadOnly(true);  // chosen through the product search
    }
    if (sql::Field *f = K280Detalhe->FindField(QStringLiteral("descricao"))) f->SetReadOnly(true);
    if (sql::Field *f = K280Detalhe->FindField(QStringLiteral("cod_part"))) f->SetVisible(false);
    FormatarTitulos(DbgK280Detalhe, 0);
}

void TFormK280::K280Scroll() {
    // While the list row is being edited the items are left alone, so that signals raised by the
    // edit do not reload them.
    if (Editando(K280)) return;
    if (K280->Active()) CarregarItens();
}

// Leaving the list grid saves a pending edit, so a typed date is not left waiting for Gravar. With
// no edit open nothing happens.
void TFormK280::DbgK280Exit() {
    if (Editando(K280)) GravarDados(K280);
}

// ---- Incluir ----------------------------------------------------------------------------------

void TFormK280::IncluirClick() {
    if (Ativo() == K280Detalhe) {
        // An item needs a correction to belong to, so with an empty list nothing is added.
        if (RecnoLista().isEmpty()) return;
        // The append only puts the dataset in Insert state, which is what tells PesquisarProduto
        // to create an item instead of changing one. The blank row itself is never posted; it is
        // cancelled there.
        K280Detalhe->Append();
        PesquisarProduto();
        return;
    }
    K280AfterInsert();
}

// Creates a correction for a chosen company directly in the table. It works whether or not the
// list is in Insert state, so each Cancel is guarded by a state test.
void TFormK280::K280AfterInsert() {
    const QString empresa = EscolherEmpresaK280 ? EscolherEmpresaK280(EmpresaAtual) : QString();
    if (empresa.isEmpty()) {
        if (K280->State() == sql::DatasetState::Insert) K280->Cancel();
        return;
    }
    const QString recnoEmpresa = Primeiro(QStringLiteral("select recno from empresa where descricao=") + ColocarAspas(empresa));
    // The last day of the month before the server's month.
    const QDate hoje = DataServidor.isValid() ? DataServidor : QDate::currentDate();
    // Going to day 1 and back one day handles month lengths and the turn of the year: 15/03/2024
    // gives 01/03/2024 and then 29/02/2024, and 10/01/2024 gives 31/12/2023.
    const QDate referencia = QDate(hoje.year(), hoje.month(), 1).addDays(-1);
    ExecutaSql(QStringLiteral("insert into k280 (id_empresa,data_ref_est) value(") + ColocarAspas(recnoEmpresa) + "," +
                   FormatarDataSql(referencia.toString(QStringLiteral("dd/MM/yyyy"))) + ")",
               Rede());
    // LAST_INSERT_ID belongs to the connection, so it has to be asked on the one that did the
    // insert and before another insert there.
    const QString novo = ContaSql(QStringLiteral("select LAST_INSERT_ID()"), Rede());
    if (K280->State() == sql::DatasetState::Insert) K280->Cancel();
    CarregarLista();
    K280->Locate(QStringLiteral("Recno"), novo);
}

// ---- Product search ----------------------------------------------------------------------------

void TFormK280::PesquisarProduto() {
    // Keeps services and rentals out of the choice, as neither is held in stock.
    const QString condicao = QStringLiteral("tipoproduto<>") + ColocarAspas(QStringLiteral("Serviço")) + " and tipoproduto<>" +
                             ColocarAspas(QStringLiteral("Locação"));
    const QString codigo = EscolherProduto ? EscolherProduto(EmpresaLista(), condicao) : QString();
    if (codigo.isEmpty()) {
        // Ends the Insert or Edit that the caller opened before the search.
        K280Detalhe->Cancel();
        return;
    }
    const QString produto = RecnoProduto(codigo);
    if (K280Detalhe->State() == sql::DatasetState::Insert) {
        // A new item whose product is already in this correction is refused. The key must be
        // non-empty as well, so an unknown code is not reported as a duplicate.
        QSqlQuery q;
        if (AbreSql(q, Rede(),
                    QStringLiteral("select k280detalhe.recno,estoque.codigo from k280detalhe inner join estoque on "
                                   "estoque.recno=id_estoque where id_k280=") +
                        ColocarAspas(RecnoLista()) + " and " + "id_estoque=" + ColocarAspas(produto)) &&
            !produto.isEmpty() && q.next()) {
            // The blank row has to go first, because Recusar does not return.
            K280Detalhe->Cancel();
            Recusar(QStringLiteral("O código [") + codigo + "] já foi incluído!");
        }
        if (!produto.isEmpty())
            ExecutaSql(QStringLiteral("insert into k280detalhe (id_k280,id_estoque,qtde_cor_pos,qtde_cor_neg) value(") +
                           ColocarAspas(RecnoLista()) + "," + ColocarAspas(produto) + "," + ColocarAspas(QStringLiteral("1")) + "," + "0)",
                       Rede());
        K280Detalhe->Cancel();
        CarregarItens();
        // Items are ordered by recno, so the one just added is at the end.
        K280Detalhe->Last();
        return;
    }
    if (produto.isEmpty()) return;
    // Read before Cancel and the reload, since it is needed to find the item again.
    const QString item = K280Detalhe->FieldByName(QStringLiteral("recno"))->AsString();
    ExecutaSql(QStringLiteral("update k280detalhe set id_estoque=") + ColocarAspas(produto) + " where recno=" + ColocarAspas(item), Rede());
    K280Detalhe->Cancel();
    CarregarItens();
    // Puts the cursor on the positive quantity, the next value to fill in once the product is set.
    LocalizarItem(item, QStringLiteral("qtde_cor_pos"));
}

// Goes back to an item after a reload and, when a column is named, moves the grid's cursor to that
// cell.
void TFormK280::LocalizarItem(const QString &recno, const QString &coluna) {
    K280Detalhe->Locate(QStringLiteral("recno"), recno);
    if (coluna.isEmpty()) return;
    const int c = m_modeloItens->columnOf(coluna);
    // RecNo counts from 1 and model rows from 0, so record 3 is row 2. A RecNo of 0 or an unknown
    // column leaves the cursor where it is.
    if (c >= 0 && K280Detalhe->RecNo() > 0)
        DbgK280Detalhe->setCurrentIndex(m_modeloItens->index(K280Detalhe->RecNo() - 1, c));
}

// F3 on the code column. With no items it starts a new one, as Incluir does; otherwise it changes
// the product of the current item.
void TFormK280::ItensF3() {
    if (RecnoLista().isEmpty()) return;
    if (K280Detalhe->IsEmpty()) {
        K280Detalhe->Append();
        PesquisarProduto();
    } else {
        // Switches off the item's BeforePost rule during the search, so a post caused by the
        // picker taking over does not save or refuse a half-changed row.
        m_regraItem = false;
        try {
            K280Detalhe->Edit();
            PesquisarProduto();
        } catch (...) {
            // A refusal in the search arrives as an exception. Without restoring the flag here,
            // later posts would skip the item checks for as long as the form is open.
            m_regraItem = true;
            throw;
        }
        m_regraItem = true;
    }
    DbgK280Detalhe->setFocus();
}

// Changes the company of the current correction, allowed only while it has no items: their
// products were looked up under the present company and would not belong to the new one.
void TFormK280::TrocarEmpresa() {
    if (RecnoLista().isEmpty()) return;
    if (!K280Detalhe->IsEmpty()) {
        // Cancelled before the refusal, which does not return, so the list is not left in edit.
        if (Editando(K280)) K280->Cancel();
        Recusar(QStringLiteral("Não pode alterar a empresa, já existem itens lançados!"));
    }
    const QString empresa = EscolherEmpresaK280 ? EscolherEmpresaK280(EmpresaAtual) : QString();
    if (empresa.isEmpty()) {
        // Left without a choice: a new correction is started instead, as by Incluir.
        K280AfterInsert();
        return;
    }
    const QString recno = RecnoLista();
    const QString recnoEmpresa = Primeiro(QStringLiteral("select recno from empresa where descricao=") + ColocarAspas(empresa));
    // The date is written along with the company because the buffered edit is cancelled just
    // below; a new date already in the row would otherwise be lost.
    ExecutaSql(QStringLiteral("update k280 set id_empresa=") + ColocarAspas(recnoEmpresa) + ",data_ref_est=" +
                   FormatarDataSql(K280->FieldByName(QStringLiteral("data_ref_est"))->AsString()) +
                   " where recno=" + ColocarAspas(recno),
               Rede());
    if (Editando(K280)) K280->Cancel();
    CarregarLista();
    K280->Locate(QStringLiteral("Recno"), recno);
}

// ---- Gravar / Cancelar -------------------------------------------------------------------------

void TFormK280::K280BeforePost() { GravarLista(); }

void TFormK280::GravarLista() {
    // The statement updates an existing row by its recno, so it applies only to a row in Edit.
    if (K280->State() != sql::DatasetState::Edit) return;
    GravarCorrecao(QStringLiteral("update k280 set id_empresa=") +
                   ColocarAspas(K280->FieldByName(QStringLiteral("id_empresa"))->AsString()) + ",data_ref_est=" +
                   FormatarDataSql(K280->FieldByName(QStringLiteral("data_ref_est"))->AsString()) +
                   " where recno=" + ColocarAspas(RecnoLista()));
}

void TFormK280::K280DetalheBeforePost() { GravarItem(); }

// Checks an item and writes it by statement. The checks come first and leave by exception, so a
// refused row is neither written nor cancelled and can be corrected in place.
void TFormK280::GravarItem() {
    const double positiva = ConverterTextoReal(K280Detalhe->FieldByName(QStringLiteral("qtde_cor_pos"))->AsString());
    const double negativa = ConverterTextoReal(K280Detalhe->FieldByName(QStringLiteral("qtde_cor_neg"))->AsString());
    // A correction goes one way only: 5 and 0 passes, 5 and 2 is refused here, and 0 and 0 is
    // refused by the next test.
    if (positiva > 0 && negativa > 0) Recusar(QStringLiteral("Preencha apenas um campo de valor!"));
    if (positiva == 0 && negativa == 0) Recusar(QStringLiteral("Preencha um dos campos de saldo!"));
    const QString codigo = K280Detalhe->FieldByName(QStringLiteral("codigo"))->AsString().trimmed();
    if (codigo.isEmpty()) Recusar(QStringLiteral("Defina o código!"));
    // The key is looked up again from the code shown, since the row carries the product's code and
    // not its estoque key.
    const QString produto = RecnoProduto(codigo);
    if (produto.isEmpty()) return;
    GravarCorrecao(QStringLiteral("update k280detalhe set id_estoque=") + ColocarAspas(produto) + "," + "qtde_cor_pos=" +
                   ConverterRealSql(positiva) + "," + "qtde_cor_neg=" + ConverterRealSql(negativa) +
                   " where recno=" + ColocarAspas(K280Detalhe->FieldByName(QStringLiteral("recno"))->AsString()));
}

void TFormK280::GravarClick() { GravarDados(Ativo()); }

// Saves whichever dataset is in edit, for the Gravar button and for leaving the list. The order
// matters: a refusal or a failed statement leaves before Cancel, so the typed values survive,
// while after a success Cancel only drops a buffer whose contents are already in the table.
void TFormK280::GravarDados(sql::Dataset *ds) {
    if (!sql::EmEdicao(ds)) return;
    // The statements below read the row: the text still in a cell goes into it first.
    ds->EntregarTextoPendente();
    if (ds == K280Detalhe) {
        GravarItem();
        const QString recno = K280Detalhe->FieldByName(QStringLiteral("recno"))->AsString();
        K280Detalhe->Cancel();
        CarregarItens();
        LocalizarItem(recno);
        return;
    }
    // Kept before the reload, which may place the row elsewhere in the date order.
    const QString recno = RecnoLista();
    GravarLista();
    K280->Cancel();
    CarregarLista();
    K280->Locate(QStringLiteral("Recno"), recno);
}

// Drops only an edit not yet saved; rows already written by a statement are not changed back.
void TFormK280::CancelarClick() {
    sql::Dataset *ds = Ativo();
    if (sql::EmEdicao(ds)) ds->Cancel();
}

// ---- Excluir -----------------------------------------------------------------------------------

void TFormK280::ExcluirClick() {
    if (Ativo() == K280Detalhe) {
        if (!K280Detalhe->Active() || K280Detalhe->IsEmpty())
            Recusar(QStringLiteral("Não existe registro no detalhe a ser exluído!"));
        if (!Perguntar(ApelidoUsuario + QStringLiteral(", Deseja Excluir este Registro detalhe ?"))) return;
        ExecutaSql(QStringLiteral("delete from k280detalhe where recno=") +
                       ColocarAspas(K280Detalhe->FieldByName(QStringLiteral("recno"))->AsString()),
                   Rede());
        CarregarItens();
        return;
    }
    if (RecnoLista().isEmpty()) Recusar(QStringLiteral("Não existe registro a ser exluído!"));
    if (!Perguntar(ApelidoUsuario + QStringLiteral(", Deseja Excluir este Registro ?"))) return;
    const QString recno = RecnoLista();
    // Items go before their correction, so none is left pointing to a correction that no longer
    // exists.
    ExecutaSql(QStringLiteral("delete from k280detalhe where id_k280=") + ColocarAspas(recno), Rede());
    ExecutaSql(QStringLiteral("delete from k280 where recno=") + ColocarAspas(recno), Rede());
    CarregarLista();
}

// ---- Imprimir ----------------------------------------------------------------------------------

void TFormK280::PreviewClick() {
    using namespace relatorio;
    QSqlQuery cabecalho;
    const bool achou =
        AbreSql(cabecalho, Rede(),
                QStringLiteral("select fantasia,k280.recno,k280.id_empresa,empresa.descricao,data_ref_est,logomarca "
                               "from k280 inner join empresa on empresa.recno=k280.id_empresa where k280.recno=") +
                    ColocarAspas(RecnoLista())) &&
        cabecalho.next();
    if (!achou) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" não existem dados para serem ") + "impressos !!!", TituloAtencao,
                        QStringLiteral("OK"));
        return;
    }
    TabelaDados empresa({QStringLiteral("fantasia"), QStringLiteral("recno"), QStringLiteral("descricao"),
                         QStringLiteral("data_ref_est")});
    // Index 2, the company id, is skipped because the report does not show it; index 5, the logo,
    // is handled apart.
    empresa.AdicionarLinha({cabecalho.value(0), cabecalho.value(1), cabecalho.value(3), cabecalho.value(4)});
    QImage logo;
    // An empty or unreadable image leaves the logo null, and the header is then built without it.
    logo.loadFromData(cabecalho.value(5).toByteArray());

    TabelaDados itens({QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("qtde_cor_pos"),
                       QStringLiteral("qtde_cor_neg")});
    QSqlQuery q;
    // Index 0 is the item's recno, so the four printed columns start at 1, following the select
    // built in CarregarItens.
    if (AbreSql(q, Rede(), m_sqlItens))
        while (q.next()) itens.AdicionarLinha({q.value(1), q.value(2), q.value(3), q.value(4)});

    Relatorio rel;
    rel.nome = QStringLiteral("spedk280-13022019.fr3");
    rel.titulo = Titulo;
    rel.variaveis.insert(QStringLiteral("NomeEmpresa"), NomeEmpresaCompleto);
    rel.variaveis.insert(QStringLiteral("Titulo"), Titulo);
    // The items are the unnamed source, whose fields the detail band refers to directly; the
    // company is a second source reached by name.
    rel.DefinirFonte(&itens);
    rel.DefinirFonte(QStringLiteral("empresa"), &empresa);
    // The heading callbacks read values without giving a row, so the table is set to its first row
    // before the report is prepared.
    empresa.Primeiro();

    Banda &topo = rel.AdicionarBanda(TipoBanda::CabecalhoPagina, QStringLiteral("CabecalhoPagina"), 24);
    if (!logo.isNull()) {
        Elemento &img = topo.Adicionar(TipoElemento::Imagem, QStringLiteral("Logo"), 0, 0, 30, 20);
        img.imagem = logo;
    }
    Elemento &nome = topo.AdicionarCampo(QStringLiteral("NomeEmpresa"), QString(), 32, 0, 120, 7);
    nome.variavel = QStringLiteral("NomeEmpresa");
    nome.fonte = Fonte{QStringLiteral("Arial"), 12, true};
    Elemento &tit = topo.AdicionarCampo(QStringLiteral("Titulo"), QString(), 32, 8, 120, 6);
    tit.variavel = QStringLiteral("Titulo");
    topo.AdicionarSistema(QStringLiteral("Pagina"), CampoSistema::PaginaDeTotal, 155, 0, 35, 5,
                          QStringLiteral("Pág. %1/%2"));
    topo.AdicionarSistema(QStringLiteral("Data"), CampoSistema::DataHora, 155, 6, 35, 5,
                          QStringLiteral("dd/MM/yyyy hh:mm"));
    topo.AdicionarLinha(QStringLiteral("Linha"), 0, 22, 190, 0);

    Banda &titulo = rel.AdicionarBanda(TipoBanda::Titulo, QStringLiteral("Correcao"), 14);
    // Builds a callback that reads one company field when the report is prepared, showing dates as
    // 29/02/2024 and other values as plain text. It holds a reference to the local table, so it is
    // valid only until this method returns; the field name is kept as a bare pointer, so pass
    // string literals only.
    auto valorEmpresa = [&empresa](const char *campo) {
        return [&empresa, campo](const Contexto &) {
            const QVariant v = empresa.Valor(QLatin1String(campo));
            return v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
        };
    };
    titulo.AdicionarTexto(QStringLiteral("LbEmpresa"), QStringLiteral("Empresa:"), 0, 1, 20, 5);
    titulo.AdicionarCampo(QStringLiteral("Empresa"), QString(), 20, 1, 60, 5).aoObterTexto = valorEmpresa("descricao");
    titulo.AdicionarCampo(QStringLiteral("Fantasia"), QString(), 80, 1, 70, 5).aoObterTexto = valorEmpresa("fantasia");
    titulo.AdicionarTexto(QStringLiteral("LbData"), QStringLiteral("Data Ref.:"), 0, 7, 20, 5);
    titulo.AdicionarCampo(QStringLiteral("DataRef"), QString(), 20, 7, 40, 5).aoObterTexto =
        valorEmpresa("data_ref_est");

    // The headings fill the 190 width of the header line: 0 to 30, 30 to 130, 130 to 160 and 160
    // to 190. The detail band repeats these positions, so change both together.
    Banda &colunas = rel.AdicionarBanda(TipoBanda::CabecalhoColunas, QStringLiteral("Colunas"), 6);
    colunas.AdicionarTexto(QStringLiteral("TCodigo"), QStringLiteral("Código"), 0, 0, 30, 5);
    colunas.AdicionarTexto(QStringLiteral("TDescricao"), QStringLiteral("Descrição"), 30, 0, 100, 5);
    colunas.AdicionarTexto(QStringLiteral("TPositiva"), QStringLiteral("Correção positiva"), 130, 0, 30, 5)
        .alinhamento = Alinhamento::Direita;
    colunas.AdicionarTexto(QStringLiteral("TNegativa"), QStringLiteral("Correção negativa"), 160, 0, 30, 5)
        .alinhamento = Alinhamento::Direita;

    Banda &det = rel.AdicionarBanda(TipoBanda::Detalhe, QStringLiteral("Itens"), 5);
    det.AdicionarCampo(QStringLiteral("Codigo"), QStringLiteral("codigo"), 0, 0, 30, 5);
    det.AdicionarCampo(QStringLiteral("Descricao"), QStringLiteral("descricao"), 30, 0, 100, 5);
    // Both quantities share format and alignment; 130 and 160 place them under their headings.
    for (auto [nomeCampo, x] : {std::pair{"qtde_cor_pos", 130.0}, std::pair{"qtde_cor_neg", 160.0}}) {
        Elemento &e = det.AdicionarCampo(QLatin1String(nomeCampo), QLatin1String(nomeCampo), x, 0, 30, 5);
        e.formato = QStringLiteral("#,##0.0000");
        e.alinhamento = Alinhamento::Direita;
    }

    auto documento = std::make_shared<Documento>();
    QString erro;
    if (!rel.Preparar(*documento, &erro)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível montar o relatório: ") + erro, TituloAtencao,
                        QStringLiteral("OK"), Cor::Vermelho);
        return;
    }
    // Set only after a successful preparation, so a failed one leaves the previous document in
    // place. The shared pointer lets this member and the preview hold the same document after the
    // local one is gone.
    DocumentoImpresso = documento;
    MostrarPreImpressao(documento);
}

// ---- Keys --------------------------------------------------------------------------------------

bool TFormK280::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == DbgK280 || objeto == DbgK280Detalhe) {
        if (evento->type() == QEvent::FocusOut && objeto == DbgK280) {
            Seguro([this] { DbgK280Exit(); })();
        } else if (evento->type() == QEvent::KeyPress) {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            if (objeto == DbgK280) {
                // Escape and Ctrl+Delete are consumed on the list, so the grid itself never acts
                // on them there; cancelling and deleting go through the buttons. The items grid
                // lets both keys through.
                if (tecla->key() == Qt::Key_Escape) return true;
                if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier)) return true;
                // F3 works only with the cursor on the company column; elsewhere it passes on as
                // an ordinary key.
                if (tecla->key() == Qt::Key_F3 &&
                    DbgK280->currentIndex().column() == m_modeloLista->columnOf(QStringLiteral("descricao"))) {
                    Seguro([this] { TrocarEmpresa(); })();
                    return true;
                }
            } else if (tecla->key() == Qt::Key_F3 &&
                       DbgK280Detalhe->currentIndex().column() == m_modeloItens->columnOf(QStringLiteral("codigo"))) {
                Seguro([this] { ItensF3(); })();
                return true;
            }
        }
    }
    return ZvForm::eventFilter(objeto, evento);
}

// Opens the form in one of two ways. With a page it is embedded there and returned to the caller.
// Without one it runs as a modal dialog and the result is null, because the form has already
// deleted itself by the time exec returns.
TFormK280 *AbrirFormK280(QWidget *pagina) {
    auto *form = new TFormK280(pagina);
    form->resize(form->width(), form->height() + 25);
    MostrarPainel(form->PnGeral, form->DbgK280, form->width(), form->height(), true, QStringLiteral("N"));
    // The form is fitted to the panel after MostrarPainel, which may have changed the panel's
    // size.
    form->resize(form->PnGeral->width() + 10, form->PnGeral->height() + 20);
    if (pagina) {
        // Embedded in a page, the form offers no exit button of its own.
        form->btnSaida->hide();
        form->setWindowFlags(Qt::Widget);
        if (pagina->layout()) pagina->layout()->addWidget(form);
        form->show();
        // Called by hand in both ways of opening, to put the focus on the list.
        form->FormShow();
        return form;
    }
    form->FormShow();
    form->exec();  // frees itself when closed
    return nullptr;
}

}  // namespace zv
