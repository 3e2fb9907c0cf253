/*
 * Runs a modal product search over the estoque table and hands the chosen product back through
 * global strings that outlive the dialog. Preparar builds the company filter first; Listar then
 * joins it with the condition made by the search fields, the reader field or a click on a column
 * title, and AjustarColunas dresses the grid after the query opens. Keyboard and focus control
 * passes through eventFilter, which decides whether a key searches, moves the focus, opens a panel
 * or closes. A product is taken in two steps: SigaClick or CapturaEnter fills the choice panel,
 * and TransfereClick copies its labels into the globals and closes. The row under the cursor in
 * EstoqueCx is the state shared by the details, the panels and the recount.
 */
#include "production/ProdCx.h"

#include "platform/ui/censo.h"
#include "platform/sql/entradatipada.h"

#include "core/ajuda.h"
#include "core/teclado.h"
#include "core/avisos.h"
#include "core/direitos.h"
#include "core/estoque.h"
#include "core/f3ajudasql.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"
#include "production/EstGradeSaldo.h"
#include "production/PdInterno.h"
#include "shell/frames.h"
#include "platform/ui/trabalho.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

// These carry the result out of the dialog, which may already be destroyed when the caller reads
// them. The first two are emptied by Preparar and filled by TransfereClick. EmpresaCapturada is
// emptied when a dialog is constructed and filled by CapturaEnter, so it must be read before the
// next dialog is created.
QString ProdutoEscolhido, CodigoFabricaEscolhido, EmpresaCapturada;

using producao::MostrarNoCentro;
using producao::Seguro;

namespace {

// The listing's columns, in the order of the query.
const char *const kColunas[] = {"codigo",        "codigofornecedor", "empresa",        "unidade",
                                "descricao",     "saldo",            "reservado",      "precocusto",
                                "precovenda",    "minimo",           "precocompra",    "cobraricms",
                                "tributaria",    "detalhada",        "atualizado",     "subgrupo",
                                "grupo",         "localizacao",      "comissaoproduto", "observacao",
                                "estoqueextra1", "precopromocao",    "tipoproduto",    "precopromocaorevenda",
                                "precorevenda",  "pesavel",          "fornecedor",     "recno",
                                "cobraricmssubstituicao", "embalagem"};

// The blanks at both ends belong to the result: callers write "select" or "select distinct" right
// before it and "from" right after it. With the prefix "estoque." the list starts "
// estoque.codigo,estoque.codigofornecedor", which the join in ReferenciaExit uses to say which
// table the columns come from.
QString ListaColunas(const QString &prefixo) {
    QStringList c;
    for (const char *n : kColunas) c << prefixo + QLatin1String(n);
    return QLatin1Char(' ') + c.join(QLatin1Char(',')) + QLatin1Char(' ');
}

// Reads one column of the current row as trimmed text. A null, closed or empty dataset and an
// absent column give an empty string, so callers can't tell these cases from a blank value.
QString CampoCaixa(const sql::Dataset *ds, const char *nome) {
    const sql::Field *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(QLatin1String(nome)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

// Colours the listing cell by cell. The background depends on the whole row, so painting one cell
// also reads the type, minimum, balance and promotion price of the same row.
class DelegadoProdutos : public sql::DatasetDelegate {
public:
    using sql::DatasetDelegate::DatasetDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        // Without a dataset model behind the index there are no fields to look at, and the cell
        // gets Qt's standard painting.
        const auto *modelo = qobject_cast<const sql::DatasetModel *>(indice.model());
        sql::Dataset *ds = modelo ? modelo->dataset() : nullptr;
        const sql::Field *campo = modelo ? modelo->fieldAt(indice.column()) : nullptr;
        if (!ds || !campo) return QStyledItemDelegate::paint(p, opcao, indice);
        // Reads the row being painted, not the dataset's current row; otherwise the whole grid
        // would take the colours of the selected product. An absent column yields an invalid
        // QVariant, which turns into an empty type or the number 0 below.
        auto valor = [&](const char *nome) {
            const sql::Field *f = ds->FindField(QLatin1String(nome));
            return f ? ds->ValueAt(indice.row(), f) : QVariant();
        };
        CoresProduto c = CorProdutoCx(valor("tipoproduto").toString().trimmed(), valor("minimo").toDouble(),
                                      valor("saldo").toDouble(),
                                      campo->FieldName().compare(QLatin1String("precopromocao"), Qt::CaseInsensitive) == 0,
                                      valor("precopromocao").toDouble());
        // Selection comes after the product colours and replaces them, so a selected row looks the
        // same whatever its type.
        if (opcao.state & QStyle::State_Selected) c = {Qt::yellow, Qt::black};
        PintarComFundo(p, opcao, indice, c.fundo, c.texto);
    }
};

}  // namespace

// Later rules overwrite earlier ones: low stock first, then the product type, then the promotion
// cell. A "Consumo" product with minimum 5 and balance 2 first becomes red on white and ends black
// on cyan; its promotion cell with a price of 9.90 ends black on green.
CoresProduto CorProdutoCx(const QString &tipo, double minimo, double saldo, bool celulaPromocao, double promocao) {
    CoresProduto c{Qt::white, Qt::black};
    // The comparison is strict: minimum 5 with balance 5 stays black, and so does a product with
    // both at zero.
    if (minimo > saldo) c = {Qt::white, Qt::red};
    // The type must match exactly, accents and capitals included. An unknown or empty type keeps
    // the stock colours chosen above.
    if (tipo == QStringLiteral("Serviço")) c = {QColor(138, 138, 255), Qt::white};
    else if (tipo == QStringLiteral("Matéria Prima")) c = {QColor(149, 255, 149), Qt::black};
    else if (tipo == QStringLiteral("Patrimônio")) c = {QColor(128, 0, 128), Qt::white};
    else if (tipo == QStringLiteral("Consumo")) c = {QColor(0, 255, 255), Qt::black};
    else if (tipo == QStringLiteral("Locação")) c = {QColor(255, 168, 125), Qt::black};
    // This concerns the one cell of the promotion price, and a price of zero leaves it with the
    // colours of its row.
    if (celulaPromocao && promocao > 0) c = {QColor(0, 255, 0), Qt::black};
    return c;
}

// Builds the widgets first, then the connections, and reads the options last, because the options
// hide widgets and choose an entry in CbMetodo. Nothing is queried for the listing here: that
// waits for Preparar, which knows the company.
TListaProdutosCaixa::TListaProdutosCaixa(QWidget *parent) : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("ListaProdutosCaixa"));
    setWindowTitle(QStringLiteral("Relação de Produtos e Serviços"));
    // Cleared here and not in Preparar, so a company captured in an earlier dialog doesn't pass
    // for one captured in this one.
    EmpresaCapturada.clear();
    // The datasets are children of the dialog and go with it. They are read-only: this dialog
    // changes the database through separate statements, not through its grids.
    auto novo = [this](const char *nome) {
        auto *ds = new sql::Dataset(this);
        ds->setObjectName(QLatin1String(nome));
        ds->SetReadOnly(true);
        return ds;
    };
    EstoqueCx = novo("EstoqueCx");
    CapturaCx = novo("CapturaCx");
    UnidadeCx = novo("UnidadeCx");

    auto edit = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        // The event filter is what makes these fields search: they have no text-change connection,
        // and eventFilter acts on their key presses.
        e->installEventFilter(this);
        return e;
    };
    // The buddy does more than move the focus: the loop at the end of the constructor uses it to
    // find the field a label belongs to and to hide both together.
    auto rotulo = [this](const QString &texto, QWidget *buddy) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(buddy);
        return l;
    };
    EdDescricao = edit("EdDescricao");
    EdCodigo = edit("EdCodigo");
    EdSubGrupo = edit("EdSubGrupo");
    EdGrupo = edit("EdGrupo");
    EdExtra1 = edit("EdExtra1");
    EdCodigoFornecedor = edit("EdCodigoFornecedor");
    EdFornecedor = edit("EdFornecedor");
    EdLeitor = edit("EdLeitor");
    EdReferencia = edit("EdReferencia");
    CbMetodo = new QComboBox(this);
    CbMetodo->setObjectName(QStringLiteral("CbMetodo"));
    CbMetodo->addItems({QStringLiteral("começando com"), QStringLiteral("descrição detalhada"), QStringLiteral("diferente"),
                        QStringLiteral("em qualquer parte"), QStringLiteral("exatamente igual")});
    LbDescricao = rotulo(QStringLiteral("Descrição"), EdDescricao);
    LbFornecedor = rotulo(QStringLiteral("Fornecedor"), EdFornecedor);
    LbExtra1 = rotulo(QStringLiteral("Extra 1"), EdExtra1);
    LbSubGrupo = rotulo(QStringLiteral("Sub Grupo"), EdSubGrupo);
    LbReferencia = rotulo(QStringLiteral("Referência"), EdReferencia);
    LbFornecedor->installEventFilter(this);
    auto *busca = new QGridLayout;
    // Labels and fields are paired by position with the campos array below. A new search field
    // needs an entry at the same index in both and a higher loop limit.
    QLabel *rotulos[] = {rotulo(QStringLiteral("Código"), EdCodigo), LbDescricao, rotulo(QStringLiteral("Cód Fábrica"), EdCodigoFornecedor),
                         LbSubGrupo, rotulo(QStringLiteral("Grupo"), EdGrupo), LbExtra1, LbFornecedor,
                         rotulo(QStringLiteral("Leitor"), EdLeitor), LbReferencia,
                         rotulo(QStringLiteral("Metodologia Filtro"), CbMetodo)};
    QWidget *campos[] = {EdCodigo, EdDescricao, EdCodigoFornecedor, EdSubGrupo, EdGrupo, EdExtra1, EdFornecedor,
                         EdLeitor, EdReferencia, CbMetodo};
    for (int i = 0; i < 10; ++i) {
        busca->addWidget(rotulos[i], 0, i);
        busca->addWidget(campos[i], 1, i);
    }
    // Column 1 holds the description, the field that gets the spare width.
    busca->setColumnStretch(1, 3);

    DbgEstoque = NovaGrade(this, "DbgEstoque", nullptr);
    sql::LigarGrade(DbgEstoque, EstoqueCx, new DelegadoProdutos(DbgEstoque));
    DbgEstoque->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgEstoque->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgEstoque->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgEstoque->installEventFilter(this);
    // The clicked column arrives as a signal argument, while the callable given to Seguro takes
    // none. The column is therefore captured in an inner lambda, and the wrapped result is called
    // at once.
    connect(DbgEstoque->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { Seguro([this, c] { TitleClick(c); })(); });
    connect(DbgEstoque, &QTableView::doubleClicked, this, Seguro([this] { SigaClick(); }));

    auto leitura = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        sql::DefinirTipo(e, sql::TipoEntrada::Texto(0));
        return e;
    };
    DbExtra1 = leitura("DbExtra1");
    DbLocalizacao = leitura("DbLocalizacao");
    DbEmbalagem = leitura("DbEmbalagem");
    DbFornecedor = leitura("DbFornecedor");
    DbObservacao = new QPlainTextEdit(this);
    DbObservacao->setObjectName(QStringLiteral("DbObservacao"));
    DbDetalhada = new QPlainTextEdit(this);
    DbDetalhada->setObjectName(QStringLiteral("DbDetalhada"));
    for (QPlainTextEdit *m : {DbObservacao, DbDetalhada}) {
        m->setReadOnly(true);
        m->setMaximumHeight(60);
    }
    auto *detalhe = new QGridLayout;
    const QString nomes[] = {QStringLiteral("Extra 1"), QStringLiteral("Localização"), QStringLiteral("Embalagem"),
                             QStringLiteral("Fornecedor"), QStringLiteral("Histórico"), QStringLiteral("Detalhada")};
    QWidget *detalhes[] = {DbExtra1, DbLocalizacao, DbEmbalagem, DbFornecedor, DbObservacao, DbDetalhada};
    // The first four details fill rows 0 and 1, label above field, and the last two fill rows 2
    // and 3. Index 3 lands in column 3 of the upper pair, while index 4 wraps to column 0 with its
    // label in row 2 and its field in row 3.
    for (int i = 0; i < 6; ++i) {
        auto *rotuloDetalhe = new QLabel(nomes[i], this);
        rotuloDetalhe->setBuddy(detalhes[i]);
        detalhe->addWidget(rotuloDetalhe, i < 4 ? 0 : 2, i < 4 ? i : i - 4);
        detalhe->addWidget(detalhes[i], i < 4 ? 1 : 3, i < 4 ? i : i - 4, 1, i < 4 ? 1 : 1);
    }
    // The detail fields have no data binding of their own and are refilled by hand when the
    // current row changes. On an empty listing CampoCaixa returns empty strings, so the details of
    // the previous product don't linger.
    connect(EstoqueCx, &sql::Dataset::currentChanged, this, [this] {
        DbExtra1->setText(CampoCaixa(EstoqueCx, "estoqueextra1"));
        DbLocalizacao->setText(CampoCaixa(EstoqueCx, "localizacao"));
        DbEmbalagem->setText(CampoCaixa(EstoqueCx, "embalagem"));
        DbFornecedor->setText(CampoCaixa(EstoqueCx, "fornecedor"));
        DbObservacao->setPlainText(CampoCaixa(EstoqueCx, "observacao"));
        DbDetalhada->setPlainText(CampoCaixa(EstoqueCx, "detalhada"));
    });

    auto botao = [this](const char *nome, const QString &texto, const QString &dica = QString()) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setText(texto);
        b->setToolTip(dica);
        b->installEventFilter(this);
        return b;
    };
    BtSiga = botao("BtSiga", QStringLiteral("&Siga"));
    BtCaptura = botao("BtCaptura", QStringLiteral("Ca&ptura"));
    BtGrade = botao("BtGrade", QStringLiteral("Grade"));
    BtContar = botao("BtContar", QStringLiteral("Contar"), QStringLiteral("Reconta o código em foco"));
    BtAjuda = botao("BtAjuda", QStringLiteral("F1 Help"));
    BtSaida = botao("BtSaida", QStringLiteral("Esc"));
    auto *botoes = new QHBoxLayout;
    // The colour legend, in the grid's own colours.
    const std::pair<QString, CoresProduto> legenda[] = {
        {QStringLiteral("Serviço"), CorProdutoCx(QStringLiteral("Serviço"), 0, 0, false, 0)},
        {QStringLiteral("Matéria Prima"), CorProdutoCx(QStringLiteral("Matéria Prima"), 0, 0, false, 0)},
        {QStringLiteral("Patrimônio"), CorProdutoCx(QStringLiteral("Patrimônio"), 0, 0, false, 0)},
        {QStringLiteral("Consumo"), CorProdutoCx(QStringLiteral("Consumo"), 0, 0, false, 0)},
        {QStringLiteral("Locação"), CorProdutoCx(QStringLiteral("Locação"), 0, 0, false, 0)},
        {QStringLiteral("Abaixo do mínimo"), CorProdutoCx(QString(), 1, 0, false, 0)}};
    // The legend colours come from CorProdutoCx itself, so a colour changed there changes here
    // too. The last entry passes minimum 1 and balance 0 to obtain the low-stock pair.
    for (const auto &[texto, cores] : legenda) {
        auto *l = new QLabel(texto, this);
        // A QLabel doesn't paint its background by default; without this the Window colour set in
        // the palette would not show.
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, cores.fundo);
        p.setColor(QPalette::WindowText, cores.texto);
        l->setPalette(p);
        botoes->addWidget(l);
    }
    botoes->addStretch(1);
    for (QToolButton *b : {BtSiga, BtCaptura, BtGrade, BtContar, BtAjuda, BtSaida}) botoes->addWidget(b);

    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(busca);
    raiz->addWidget(DbgEstoque, 1);
    raiz->addLayout(detalhe);
    raiz->addLayout(botoes);

    // The choice panel.
    PnEscolha = new ui::ZvPainel(this);
    // This panel is in no layout of the dialog, so it floats over the listing and takes no space
    // while hidden. MostrarEscolha fills it and shows it.
    PnEscolha->setObjectName(QStringLiteral("PnEscolha"));
    // Filling the background keeps the grid underneath from showing through.
    PnEscolha->setAutoFillBackground(true);
    auto *escolha = new QGridLayout(PnEscolha);
    auto valor = [this](const char *nome) {
        auto *l = new QLabel(PnEscolha);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    LbCodigoEscolha = valor("LbCodigoEscolha");
    LbDescricaoEscolha = valor("LbDescricaoEscolha");
    LbFabricaTitulo = new QLabel(QStringLiteral("Cód Fábrica"), PnEscolha);
    LbFabricaEscolha = valor("LbFabricaEscolha");
    LbPrecoEscolha = valor("LbPrecoEscolha");
    LbEmpresaEscolha = valor("LbEmpresaEscolha");
    escolha->addWidget(new QLabel(QStringLiteral("Código"), PnEscolha), 0, 0);
    escolha->addWidget(LbCodigoEscolha, 0, 1);
    escolha->addWidget(new QLabel(QStringLiteral("Descrição"), PnEscolha), 1, 0);
    escolha->addWidget(LbDescricaoEscolha, 1, 1);
    escolha->addWidget(LbFabricaTitulo, 2, 0);
    escolha->addWidget(LbFabricaEscolha, 2, 1);
    escolha->addWidget(new QLabel(QStringLiteral("Preço"), PnEscolha), 3, 0);
    escolha->addWidget(LbPrecoEscolha, 3, 1);
    escolha->addWidget(new QLabel(QStringLiteral("Empresa"), PnEscolha), 4, 0);
    escolha->addWidget(LbEmpresaEscolha, 4, 1);
    DbgUnidade = NovaGrade(PnEscolha, "DbgUnidade", nullptr);
    sql::LigarGrade(DbgUnidade, UnidadeCx);
    ui::NaoSaoDados(DbgUnidade);  // the unit chosen for the product found: a choice, nothing stored
    DbgUnidade->setMinimumHeight(80);
    escolha->addWidget(DbgUnidade, 5, 0, 1, 2);
    auto *botoesEscolha = new QHBoxLayout;
    BtTransfere = new QToolButton(PnEscolha);
    BtFinalizar = new QToolButton(PnEscolha);
    BtRefazer = new QToolButton(PnEscolha);
    // The three buttons get the event filter as well, since Escape on one of them has to close the
    // dialog.
    const std::pair<QToolButton *, const char *> escolhas[] = {{BtTransfere, "&Transfere"},
                                                                {BtFinalizar, "&Finalizar Pesquisa"},
                                                                {BtRefazer, "&Refazer Pesquisa"}};
    for (const auto &[b, texto] : escolhas) {
        b->setText(QString::fromUtf8(texto));
        b->installEventFilter(this);
        botoesEscolha->addWidget(b);
    }
    BtTransfere->setObjectName(QStringLiteral("BtTransfere"));
    BtFinalizar->setObjectName(QStringLiteral("BtFinalizar"));
    BtRefazer->setObjectName(QStringLiteral("BtRefazer"));
    escolha->addLayout(botoesEscolha, 6, 0, 1, 2);
    PnEscolha->hide();

    // The capture panel.
    PnCaptura = new ui::ZvPainel(this);
    // Like the choice panel this one lies outside the layout; CapturaClick sizes and centres it
    // each time it is shown.
    PnCaptura->setObjectName(QStringLiteral("PnCaptura"));
    PnCaptura->setAutoFillBackground(true);
    auto *captura = new QVBoxLayout(PnCaptura);
    LbCaptura = new QLabel(PnCaptura);
    LbCaptura->setAlignment(Qt::AlignCenter);
    DbgCaptura = NovaGrade(PnCaptura, "DbgCaptura", nullptr);
    sql::LigarGrade(DbgCaptura, CapturaCx);
    DbgCaptura->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgCaptura->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The filter gives this grid its Enter and Escape actions and closes the panel when the focus
    // leaves it.
    DbgCaptura->installEventFilter(this);
    DbgCaptura->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { color: white; font-size: 14pt; }"));
    captura->addWidget(LbCaptura);
    captura->addWidget(DbgCaptura);
    PnCaptura->hide();

    connect(BtSiga, &QToolButton::clicked, this, Seguro([this] { SigaClick(); }));
    connect(BtCaptura, &QToolButton::clicked, this, Seguro([this] { CapturaClick(); }));
    connect(BtGrade, &QToolButton::clicked, this, Seguro([this] { GradeClick(); }));
    connect(BtContar, &QToolButton::clicked, this, Seguro([this] { ContarClick(); }));
    connect(BtAjuda, &QToolButton::clicked, this, [] { AbrirAjuda(QString(), QStringLiteral("help_zelvar_operacional")); });
    connect(BtSaida, &QToolButton::clicked, this, [this] { close(); });
    connect(BtTransfere, &QToolButton::clicked, this, Seguro([this] { TransfereClick(); }));
    connect(BtFinalizar, &QToolButton::clicked, this, Seguro([this] { FinalizarClick(); }));
    connect(BtRefazer, &QToolButton::clicked, this, Seguro([this] { RefazerClick(); }));
    // Keeps the operator and wildcards in step with the combo box. The signal comes only on a
    // change of index, which is why the constructor also calls MetodoFiltro directly at its end.
    connect(CbMetodo, &QComboBox::currentIndexChanged, this, [this] { MetodoFiltro(); });
    // Confirming the reference field is what runs its search; the key handler merely moves the
    // focus on when Enter is pressed there.
    ui::AoConfirmar(EdReferencia, this, Seguro([this] { ReferenciaExit(); }));

    // Options read at creation.
    Ordem = VerificarConfigRede(QStringLiteral("listaprodutosaldomaior")) ? QStringLiteral("saldo desc,descricao")
                                                                          : QStringLiteral("descricao");
    EdReferencia->setVisible(VerificarConfigRede(QStringLiteral("listaprodutoexibirreferencia")));
    // isVisibleTo answers whether the field would show once the dialog does. Plain isVisible is
    // false during construction, as the dialog isn't on screen yet, and would hide the label every
    // time.
    LbReferencia->setVisible(EdReferencia->isVisibleTo(this));
    EdSubGrupo->setVisible(VerificarConfigRede(QStringLiteral("listaprodutoexibirsubgrupo")));
    LbSubGrupo->setVisible(EdSubGrupo->isVisibleTo(this));
    DbEmbalagem->setVisible(VerificarConfigRede(QStringLiteral("listaprodutoexibirembalagem")));
    const bool extra1 = VerificarConfigRede(QStringLiteral("listaprodutoexibirextra1"));
    for (QWidget *w : std::initializer_list<QWidget *>{EdExtra1, LbExtra1, DbExtra1}) w->setVisible(extra1);
    const bool fornecedor = VerificarConfigRede(QStringLiteral("ExibirFornecedor"));
    for (QWidget *w : std::initializer_list<QWidget *>{EdFornecedor, LbFornecedor, DbFornecedor}) w->setVisible(fornecedor);
    // The search in the detailed text takes precedence when both options are on; with neither, the
    // search matches the start of the text.
    if (VerificarConfigRede(QStringLiteral("listaprodutodetalhada"))) {
        CbMetodo->setCurrentText(QStringLiteral("descrição detalhada"));
        CbMetodo->setToolTip(
            QStringLiteral("busca na detalhada só funciona se estiver em minusculo os dados no cadastro"));
    } else if (VerificarConfigRede(QStringLiteral("listaprodutoqualquerpartedescricao"))) {
        CbMetodo->setCurrentText(QStringLiteral("em qualquer parte"));
    } else {
        CbMetodo->setCurrentText(QStringLiteral("começando com"));
    }
    // A field hidden by the options takes its label along.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->buddy() && l->buddy()->parentWidget() == this) l->setVisible(!l->buddy()->isHidden());
    // These starting values matter for "descrição detalhada", which MetodoFiltro leaves untouched:
    // it then works with like and a closing wildcard.
    Operador = QStringLiteral(" like ");
    CuringaFim = QStringLiteral("%");
    MetodoFiltro();
    resize(1100, 640);
}

TListaProdutosCaixa::~TListaProdutosCaixa() = default;

// Turns the chosen method into an operator and two wildcards that Digitar and BuscarEnter put
// around the typed text. For "cola" the start method gives like 'cola%', the anywhere method like
// '%cola%', the exact one ='cola' and the different one <>'cola'.
void TListaProdutosCaixa::MetodoFiltro() {
    const QString m = CbMetodo->currentText();
    if (m == QStringLiteral("começando com")) Operador = QStringLiteral(" like "), CuringaInicio.clear(), CuringaFim = "%";
    else if (m == QStringLiteral("em qualquer parte")) Operador = QStringLiteral(" like "), CuringaInicio = CuringaFim = "%";
    else if (m == QStringLiteral("exatamente igual")) Operador = QStringLiteral("="), CuringaInicio.clear(), CuringaFim.clear();
    else if (m == QStringLiteral("diferente")) Operador = QStringLiteral("<>"), CuringaInicio.clear(), CuringaFim.clear();
    // "descrição detalhada" keeps what the previous method left.
}

QString TListaProdutosCaixa::Coluna(const char *campo) const { return QLatin1String(campo); }

// Has to run before the first Listar, because it builds the where clause that Listar relies on. A
// blank company means the current one, EmpresaAtual.
void TListaProdutosCaixa::Preparar(const QString &empresa, const QString &condicao, const QString &flag) {
    const QString e = empresa.trimmed().isEmpty() ? EmpresaAtual : empresa.trimmed();
    // A product never marked active or not (null) is listed too.
    CondicaoBase = "where Empresa=" + ColocarAspas(e) + " and (Ativo is null or Ativo<>" +
                   ColocarAspas(QStringLiteral("N")) + ")";
    // The caller's condition goes into the SQL as it is. It must be a complete expression without
    // a leading "and", and one that contains an "or" needs its own parentheses, or it would loosen
    // the company filter before it.
    if (!condicao.trimmed().isEmpty()) CondicaoBase += " and " + condicao;
    // Just the flag "N" turns the capture into a mere look at other balances; an empty flag allows
    // choosing the company.
    CapturaEscolhe = flag != QLatin1String("N");
    // With this local option typing no longer queries at each character, and eventFilter waits for
    // Enter.
    SoEnter = VerificarConfigLocal(QStringLiteral("buscaotimizadainternet"));
    if (SoEnter) LbDescricao->setText(QStringLiteral("Digite Descrição + Enter"));
    if (!NomeExtra1.trimmed().isEmpty()) {
        LbExtra1->setText(NomeExtra1);
        EdExtra1->setToolTip(NomeExtra1);
    }
    // Cleared before the dialog opens, so leaving it with Escape returns an empty code and not the
    // product of an earlier search.
    ProdutoEscolhido.clear();
    CodigoFabricaEscolhido.clear();
    // The opening list takes the first 50 rows in the current order, enough to show something
    // without reading the whole table. Searches and title clicks pass no limit. A listing that is
    // already open is kept.
    if (!EstoqueCx->Active()) Listar(QString(), QStringLiteral("limit 0,50"));
    EdDescricao->setFocus();
}

// Blocks in exec until the dialog closes. The second parameter has no name because nothing here
// uses it.
void TListaProdutosCaixa::Mostrar(const QString &empresa, const QString &, const QString &condicao,
                                  const QString &flag) {
    Preparar(empresa, condicao, flag);
    exec();
}

// The condition must be empty or start with "and", as it follows the where clause of Preparar.
// Typing "co" in the description with the start method produces: where Empresa=... and (Ativo is
// null or ...) and descricao like 'co%' order by descricao. The columns are set up after the
// opening, since they need the open dataset's fields.
void TListaProdutosCaixa::Listar(const QString &condicao, const QString &limite) {
    AbreSql(*EstoqueCx, ConexaoPorTipo(QStringLiteral("rede")),
            "select" + ListaColunas(QString()) + "from estoque " + CondicaoBase + " " + condicao + " order by " + Ordem +
                " " + limite);
    AjustarColunas();
}

// Sets order, titles, visibility and widths of the grid from the table below, whose order is the
// column order. It runs again after the listing and reference queries, and on Enter in a search
// field when typing already searches.
void TListaProdutosCaixa::AjustarColunas() {
    if (!EstoqueCx->Active()) return;
    // Shops can rename their prices; a blank name falls back to a title made here, with the
    // currency symbol where it applies.
    const QString venda = NomePrecoVenda.trimmed().isEmpty() ? SimboloMoeda + " Venda" : NomePrecoVenda;
    const QString promocao = NomePrecoPromocao.trimmed().isEmpty() ? QStringLiteral("Promoção") : NomePrecoPromocao;
    const QString revenda = NomePrecoRevenda.trimmed().isEmpty() ? SimboloMoeda + " Revenda" : NomePrecoRevenda;
    const QString promocaoRevenda =
        NomePrecoPromocaoRevenda.trimmed().isEmpty() ? QStringLiteral("Prom. revenda") : NomePrecoPromocaoRevenda;
    // One option governs both promotion columns, the normal and the resale one.
    const bool promocoes = VerificarConfigRede(QStringLiteral("ExibirPrecoPromocaoRevenda"));
    const struct {
        const char *campo;
        QString titulo;
        bool visivel;
    } colunas[] = {
        {"codigo", QStringLiteral("Código"), true},
        {"codigofornecedor", QStringLiteral("Cód Fábrica"), true},
        {"unidade", QStringLiteral("Und"), true},
        {"descricao", QStringLiteral("Descrição"), true},
        {"reservado", QStringLiteral("Reserva"), true},
        {"saldo", QStringLiteral("Saldo"), VerificarConfigRede(QStringLiteral("ExibirSaldo"))},
        {"precocusto", SimboloMoeda + " Custo", VerificarConfigRede(QStringLiteral("exibirprecocusto"))},
        {"precovenda", venda, true},
        {"precopromocao", promocao, promocoes},
        {"precorevenda", revenda, VerificarConfigRede(QStringLiteral("ExibirPrecoRevenda"))},
        {"precopromocaorevenda", promocaoRevenda, promocoes},
        {"fornecedor", QStringLiteral("Fornecedor"), VerificarConfigRede(QStringLiteral("ExibirFornecedor"))},
    };
    // Hides everything first, so fields missing from the table, such as minimo or tipoproduto,
    // stay out of the grid while the delegate and the detail fields can still read them.
    for (sql::Field *f : EstoqueCx->FieldList()) f->SetVisible(false);
    int indice = 0;
    for (const auto &c : colunas) {
        sql::Field *f = EstoqueCx->FindField(QLatin1String(c.campo));
        if (!f) continue;
        // The index grows for hidden fields too, but not for absent ones, so the positions have no
        // gaps.
        f->SetIndex(indice++);
        f->SetDisplayLabel(c.titulo);
        f->SetVisible(c.visivel);
    }
    // The grid's width before the dialog is laid out is the dialog's own.
    const int largura = std::max(DbgEstoque->viewport()->width(), width() - 40);
    // Percentages for the first six grid columns; later ones get 9. With a usable width of 1060
    // the fourth column gets 371 pixels and the third 53, unless its title needs more.
    const int percentuais[] = {11, 9, 5, 35, 5, 9};
    auto *m = DbgEstoque->model();
    const QFontMetrics fm(DbgEstoque->horizontalHeader()->font());
    for (int i = 0; m && i < m->columnCount(); ++i) {
        // A title never gets cut.
        const int titulo = fm.horizontalAdvance(m->headerData(i, Qt::Horizontal).toString()) + 16;
        DbgEstoque->setColumnWidth(i, std::max(titulo, largura * (i < 6 ? percentuais[i] : 9) / 100));
    }
    // ColunaDestaque is the column last clicked in TitleClick, passed on so that its title can
    // stand out after the listing is rebuilt.
    FormatarTitulosGrade(DbgEstoque, 0x800000, 0xFFFFFF, ColunaDestaque);
}

// Searches while the user types. eventFilter calls it before the key reaches the field, so the new
// character is not in the text yet and is added here: "co" in the field plus "l" searches for
// "col".
void TListaProdutosCaixa::Digitar(QLineEdit *campo, const QString &caractere) {
    const std::pair<QLineEdit *, const char *> campos[] = {
        {EdDescricao, "descricao"}, {EdCodigo, "codigo"},   {EdSubGrupo, "SubGrupo"},
        {EdGrupo, "Grupo"},         {EdExtra1, "estoqueextra1"}, {EdCodigoFornecedor, "codigofornecedor"},
        {EdFornecedor, "fornecedor"}};
    // Operator and wildcards are refreshed first, since the terms below are built from them.
    MetodoFiltro();
    const bool como = Operador.trimmed() == QLatin1String("like");
    // Builds one comparison. Wildcards and the escaping of the typed value apply to like alone;
    // the equality operators compare the value as typed.
    auto termo = [&](const QString &coluna, const QString &valor) {
        return QLatin1Char(' ') + coluna + QLatin1Char(' ') + Operador + QLatin1Char(' ') +
               ColocarAspas(como ? CuringaInicio + EscaparLike(valor) + CuringaFim : valor);
    };
    QStringList termos;
    // Keeps the description as it will read after this key, for the detailed search further down.
    QString descricao = EdDescricao->text();
    for (const auto &[e, coluna] : campos) {
        const QString valor = e == campo ? e->text() + caractere : e->text();
        if (e == EdDescricao) descricao = valor;
        // Empty fields add no term, so the filled ones narrow the list together: a group "be" and
        // a description "col" have to match at once.
        if (valor.isEmpty() && e != campo) continue;
        termos << termo(QLatin1String(coluna), valor);
    }
    QString condicao = termos.join(QStringLiteral(" and "));
    // The detailed search replaces the terms collected above: it looks in the detalhada column for
    // the text of the description field, and the other fields stop counting.
    if (CbMetodo->currentText() == QStringLiteral("descrição detalhada"))
        condicao = " detalhada like " +
                   ColocarAspas(campo == EdDescricao ? "%" + EscaparLike(descricao) + "%" : "%" + EscaparLike(descricao));
    if (!condicao.trimmed().isEmpty()) condicao = " and " + condicao;
    // Kept so that a click on a column title can repeat the same search in another order.
    CondicaoBusca = condicao;
    Listar(condicao, QString());
}

// Searches by one field, the first filled one among description, code and factory code. The field
// where Enter was pressed doesn't matter, hence the unnamed parameter: with a description filled,
// Enter in the code field still searches by description.
void TListaProdutosCaixa::BuscarEnter(QLineEdit *) {
    MetodoFiltro();
    const bool como = Operador.trimmed() == QLatin1String("like");
    auto valor = [&](const QString &v) {
        return ColocarAspas(como ? CuringaInicio + EscaparLike(v) + CuringaFim : v);
    };
    // A search by code sorts by that code for this one query. The usual order is kept here and put
    // back after Listar, which reads Ordem.
    const QString ordem = Ordem;
    if (!EdDescricao->text().isEmpty()) {
        CondicaoBusca = " and descricao " + Operador + " " + valor(EdDescricao->text());
    } else if (!EdCodigo->text().isEmpty()) {
        CondicaoBusca = " and codigo " + Operador + " " + valor(EdCodigo->text());
        Ordem = QStringLiteral("codigo");
    } else if (!EdCodigoFornecedor->text().isEmpty()) {
        CondicaoBusca = " and CodigoFornecedor " + Operador + " " + valor(EdCodigoFornecedor->text());
        Ordem = QStringLiteral("CodigoFornecedor");
    } else {
        // With these three fields empty there is nothing to look for, and the current listing
        // stays.
        return;
    }
    Listar(CondicaoBusca, QString());
    Ordem = ordem;
}

// Handles a code from the reader field. It is compared whole, without wildcards, against both the
// product code and the factory code; an empty reading moves on to the description.
void TListaProdutosCaixa::LeitorEnter() {
    const QString texto = EdLeitor->text().trimmed();
    if (texto.isEmpty()) {
        EdDescricao->setFocus();
        return;
    }
    // The parentheses hold the two comparisons together. Since "and" binds tighter than "or",
    // without them a matching factory code would bring in products of other companies and inactive
    // ones.
    CondicaoBusca = " and (codigo=" + ColocarAspas(texto) + " or codigofornecedor=" + ColocarAspas(texto) + ")";
    Listar(CondicaoBusca, QString());
}

// Goes around Listar because it needs the join with estoquereferencia and none of the base filter.
// The distinct keeps a product from appearing twice when the same code is registered for it more
// than once. A blank field changes nothing.
void TListaProdutosCaixa::ReferenciaExit() {
    const QString texto = EdReferencia->text().trimmed();
    if (texto.isEmpty()) return;
    // A reference finds the product in every company, active or not.
    AbreSql(*EstoqueCx, ConexaoPorTipo(QStringLiteral("rede")),
            "select distinct" + ListaColunas(QStringLiteral("estoque.")) +
                "from estoque inner join estoquereferencia on estoque.recno=estoquereferencia.id_estoque  where "
                "estoquereferencia.codigobarra=" +
                ColocarAspas(texto) + " order by " + Ordem);
    AjustarColunas();
    DbgEstoque->setFocus();
}

// Re-sorts by running the last search again. The new order stays in Ordem and also applies to the
// searches that follow.
void TListaProdutosCaixa::TitleClick(int coluna) {
    const auto *m = qobject_cast<const sql::DatasetModel *>(DbgEstoque->model());
    // A column without a field behind it can't be sorted by.
    const sql::Field *f = m ? m->fieldAt(coluna) : nullptr;
    if (!f) return;
    // The field names come from the listing itself, never from typed text.
    const QString campo = f->FieldName().toLower();
    // Set before Listar, because AjustarColunas reads it at the end of that call.
    ColunaDestaque = coluna;
    // With the balance option on, the highest balance stays the first key and the clicked column
    // orders the ties: a click on the code gives "saldo desc,codigo".
    Ordem = VerificarConfigRede(QStringLiteral("listaprodutosaldomaior")) ? "saldo desc," + campo : campo;
    Listar(CondicaoBusca, QString());
}

// Fills the choice panel from the current listing row. The company is a parameter because after a
// capture it is another company's, while code, description and price still come from the selected
// row.
void TListaProdutosCaixa::MostrarEscolha(const QString &empresa) {
    LbCodigoEscolha->setText(CampoCaixa(EstoqueCx, "codigo"));
    LbDescricaoEscolha->setText(CampoCaixa(EstoqueCx, "descricao"));
    const QString fabrica = CampoCaixa(EstoqueCx, "codigofornecedor");
    LbFabricaEscolha->setText(fabrica);
    // A product without a factory code shows neither the value nor its title, so no empty line is
    // left in the panel.
    LbFabricaTitulo->setVisible(!fabrica.isEmpty());
    LbFabricaEscolha->setVisible(!fabrica.isEmpty());
    const sql::Field *preco = EstoqueCx->FindField(QStringLiteral("precovenda"));
    LbPrecoEscolha->setText(SimboloMoeda + " " + FormatarNumero(preco ? preco->AsFloat() : 0, 2));
    LbEmpresaEscolha->setText(empresa);
    // Related units, when they are in use and the product has some.
    const QString recno = CampoCaixa(EstoqueCx, "recno");
    // TransfereClick needs this record number to limit its delete to the product shown, and the
    // panel has no label for it.
    RecnoEscolhido = recno;
    const sql::Field *saldoCampo = EstoqueCx->FindField(QStringLiteral("saldo"));
    const double saldo = saldoCampo ? saldoCampo->AsFloat() : 0;
    // Units count as in use when the option says so or the table has at least one row; the limit
    // keeps that test to a single row.
    const bool unidades = VerificarConfigRede(QStringLiteral("xmlignoraunidrelacionada")) ||
                          !RetornaValorSql(QStringLiteral("select 1 from estoqueunidade limit 0,1")).isEmpty();
    bool tem = false;
    // The relation text drops useless decimals: 12.0000 loses its zeros, then the point, and reads
    // "12 x UN", while 10.0000 stops at the point and keeps its 10. The balance in units is
    // computed for whole positive quantities alone: a balance of 24 gives 2 for a unit of 12 and
    // null for a unit of 0.5.
    if (unidades && AbreSql(*UnidadeCx, ConexaoPorTipo(QStringLiteral("rede")),
                            "select unidade,concat(trim(trailing '.' from trim(trailing '0' from cast(qtde as "
                            "decimal(14,4)))),' x '," +
                                ColocarAspas(CampoCaixa(EstoqueCx, "unidade")) +
                                ") as relacao,descricao,precovenda,precopromocao,precorevenda,precopromocaorevenda,"
                                "case when " +
                                ColocarAspas(QString::number(saldo)) +
                                ">0 and qtde=floor(qtde) and qtde>0 then " + ColocarAspas(QString::number(saldo)) +
                                "/qtde end as saldo,codigofornecedor,recno from estoqueunidade where id_estoque=" +
                                ColocarAspas(recno)))
        tem = !UnidadeCx->IsEmpty();
    if (tem) {
        // These columns stay in the dataset but would say nothing to the user in this small grid.
        const char *const ocultos[] = {"saldo", "codigofornecedor", "recno"};
        for (const char *c : ocultos)
            if (sql::Field *f = UnidadeCx->FindField(QLatin1String(c))) f->SetVisible(false);
        const char *const titulos[][2] = {{"unidade", "Und"},          {"relacao", "Relação"},
                                          {"descricao", "Descrição"},   {"precovenda", "R$ Venda"},
                                          {"precopromocao", "R$ Promoção"}, {"precorevenda", "R$ Revenda"},
                                          {"precopromocaorevenda", "R$ Prom. revenda"}};
        for (const auto &t : titulos)
            if (sql::Field *f = UnidadeCx->FindField(QLatin1String(t[0]))) f->SetDisplayLabel(QString::fromUtf8(t[1]));
    }
    // Without related units the grid disappears and the panel shows just the product.
    DbgUnidade->setVisible(tem);
    MostrarNoCentro(PnEscolha, BtTransfere);
}

// Opens the choice for the selected row with the row's own company. On an empty listing it does
// nothing, so Enter there is harmless.
void TListaProdutosCaixa::SigaClick() {
    if (!EstoqueCx->Active() || EstoqueCx->IsEmpty()) return;
    MostrarEscolha(CampoCaixa(EstoqueCx, "empresa"));
}

// Confirms the choice. The values come from the panel's labels, so what is returned is what the
// user saw.
void TListaProdutosCaixa::TransfereClick() {
    ProdutoEscolhido = LbCodigoEscolha->text().trimmed();
    CodigoFabricaEscolhido = LbFabricaEscolha->text().trimmed();
    // A product found by reference uses that reference up: its row in estoquereferencia is deleted
    // on transfer. If the delete fails the user is told, but the choice stands and the dialog
    // still closes.
    const QString referencia = EdReferencia->text().trimmed();
    // Only the transferred product's rows of that reference go: another product may carry the same code.
    if (!referencia.isEmpty() && !RecnoEscolhido.isEmpty() &&
        !ExecutaSql("delete from estoquereferencia where CodigoBarra=" + ColocarAspas(referencia) +
                    " and id_estoque=" + ColocarAspas(RecnoEscolhido)))
        MostrarMensagem(ApelidoUsuario + ", não foi possível excluir a referência [" + referencia + "] !!!",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
    close();
}

// Ends the search without a product. The three results are cleared, captured company included, so
// the caller receives an empty code.
void TListaProdutosCaixa::FinalizarClick() {
    EmpresaCapturada.clear();
    ProdutoEscolhido.clear();
    CodigoFabricaEscolhido.clear();
    close();
}

void TListaProdutosCaixa::RefazerClick() {
    // The panel has to be hidden before the focus moves: while it is visible, eventFilter sends
    // the focus of a search field to BtFinalizar.
    PnEscolha->hide();
    EdDescricao->setFocus();
}

// Lists the other companies that have the selected product, found by the same code, with the
// highest balance first. Enter in that list goes to CapturaEnter.
void TListaProdutosCaixa::CapturaClick() {
    if (!EstoqueCx->Active() || EstoqueCx->IsEmpty()) return;
    // The type is brought to one form of capitals before the comparison, so "SERVIÇO" is meant to
    // be recognised as well.
    const QString tipo = FormatarPrimeiraMaiuscula(CampoCaixa(EstoqueCx, "tipoproduto"));
    if (tipo == QStringLiteral("Serviço")) {
        MostrarMensagem(ApelidoUsuario + ", não tem sentido ver o saldo de (" + tipo +
                            ") para capturar de outra empresa do grupo !!!",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho, DbgEstoque);
        // Abortar ends the action at this point. On the keyboard path eventFilter catches the
        // EAbort and swallows the key.
        Abortar();
    }
    // Normally a company must have a positive balance to be offered; where negative stock is
    // allowed, zero and negative balances are listed too.
    const QString positivo = VerificarConfigRede(QStringLiteral("EstoqueNegativo")) ? QString() : QStringLiteral(" and Saldo>0 ");
    AbreSql(*CapturaCx, ConexaoPorTipo(QStringLiteral("rede")),
            "select empresa,saldo as total,cast(null as decimal(14,4)) as qtde from estoque where Codigo=" +
                ColocarAspas(CampoCaixa(EstoqueCx, "codigo")) + positivo + " and Empresa<>" +
                ColocarAspas(CampoCaixa(EstoqueCx, "empresa")) + " order by total desc,empresa");
    if (!CapturaCx->Active() || CapturaCx->IsEmpty()) {
        MostrarMensagem(ApelidoUsuario + ", O Código (" + CampoCaixa(EstoqueCx, "descricao") +
                            ") não existe disponível em outras Empresas !!! Tecle (Enter).",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho, DbgEstoque);
        Abortar();
    }
    if (sql::Field *f = CapturaCx->FindField(QStringLiteral("empresa"))) f->SetDisplayLabel(QStringLiteral("Empresa"));
    if (sql::Field *f = CapturaCx->FindField(QStringLiteral("total"))) f->SetDisplayLabel(QStringLiteral("Saldo"));
    if (sql::Field *f = CapturaCx->FindField(QStringLiteral("qtde"))) f->SetDisplayLabel(QStringLiteral("Reservado"));
    LbCaptura->setText(CampoCaixa(EstoqueCx, "descricao"));
    PnCaptura->resize(420, 260);
    // Centres the panel by hand since no layout holds it: in a dialog of 1100 by 640 its corner
    // lands at 340, 190.
    PnCaptura->move((width() - PnCaptura->width()) / 2, (height() - PnCaptura->height()) / 2);
    PnCaptura->show();
    PnCaptura->raise();
    // Focus must be in this grid for the filter to see its Enter and Escape, and for the loss of
    // focus to close the panel.
    DbgCaptura->setFocus();
    // Selects the first row, so Enter works at once on the company with the highest balance.
    if (DbgCaptura->model()->rowCount() > 0) DbgCaptura->setCurrentIndex(DbgCaptura->model()->index(0, 0));
}

// Takes the company of the selected row. When the caller opened the dialog with the flag "N" it
// explains the restriction, goes no further and leaves no captured company behind.
void TListaProdutosCaixa::CapturaEnter() {
    if (!CapturaEscolhe) {
        EmpresaCapturada.clear();
        PnCaptura->hide();
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", a captura de produtos de outra empresa só ") +
                            "funciona nos módulos de PDV em outras situações só pode ser utilizado pra " +
                            "pesquisar saldo em outra empresa !!! Tecle (Enter).",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho, EdDescricao);
        Abortar();
    }
    EmpresaCapturada = CampoCaixa(CapturaCx, "empresa");
    PnCaptura->hide();
    // The capture doesn't finish the search: the same product appears in the choice panel under
    // the captured company, and the user still has to transfer it.
    MostrarEscolha(EmpresaCapturada);
}

// Escape gives the capture up, forgetting the company and returning to the description. When the
// focus merely moves away the panel just hides, so a company taken with Enter is not lost.
void TListaProdutosCaixa::CapturaSair(bool esc) {
    PnCaptura->hide();
    if (esc) {
        EmpresaCapturada.clear();
        EdDescricao->setFocus();
    }
}

void TListaProdutosCaixa::GradeClick() {
    if (!EstoqueCx->Active() || EstoqueCx->IsEmpty()) return;
    auto *grade = new TEstoqueGradeSaldo(this);
    // The window frees itself on closing, so the pointer isn't kept anywhere.
    grade->setAttribute(Qt::WA_DeleteOnClose);
    grade->MontaGrade(CampoCaixa(EstoqueCx, "recno"), CampoCaixa(EstoqueCx, "empresa"), CampoCaixa(EstoqueCx, "codigo"),
                      CampoCaixa(EstoqueCx, "descricao"), CampoCaixa(EstoqueCx, "saldo"));
}

// Recounts the stock of the selected product and reads the listing again. The record number is
// taken first, because it is the way back to the same row after the refresh.
void TListaProdutosCaixa::ContarClick() {
    if (!EstoqueCx->Active() || EstoqueCx->IsEmpty()) return;
    const QString recno = CampoCaixa(EstoqueCx, "recno");
    // The list shows the recounted balance by the time the result is told.
    const auto reler = [this, recno] {
        // Refresh reads the rows again with the new balance, and Locate returns to the product by
        // its record number, as its position may have changed.
        EstoqueCx->Refresh();
        EstoqueCx->Locate(QStringLiteral("recno"), recno);
    };
    RecontarProduto(CampoCaixa(EstoqueCx, "codigo"), CampoCaixa(EstoqueCx, "empresa"), true, true, nullptr, reler);
    // Run once more after the recount returns, so the listing is current even if the callback was
    // not used.
    reler();
    MostrarAlerta(QString(), 0);
}

// Handles mouse, focus and keys for the widgets that installed it. Returning true swallows the
// event; returning false lets the widget handle it as well, which the typing search depends on.
// The order of the tests matters: focus and touch cases come first, and past the KeyPress test the
// rest may treat the event as a key.
bool TListaProdutosCaixa::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == LbFornecedor && evento->type() == QEvent::MouseButtonPress) {
        // The suppliers' lookup fills the supplier field.
        QString resultado;
        AbrirF3Sql(QStringLiteral("fornec"), QStringLiteral("rede"), QStringLiteral("Fantasia"), QString(), QString(),
                   QStringLiteral("Relação de Fornecedores"), 100, 0, 0, 400, nullptr, QStringLiteral("Fantasia"),
                   QString(), EdFornecedor, QString(), true, QStringLiteral("fornec"), QStringLiteral("FornecedorVer"), QString(), 0,
                   resultado);
        return true;
    }
    if (evento->type() == QEvent::MouseButtonRelease && UsoTouchScreen) {
        // On a touch screen a search field opens the keyboard; what it confirms counts as Enter.
        auto *campo = qobject_cast<QLineEdit *>(objeto);
        if (campo && !campo->isReadOnly() && campo != EdReferencia &&
            AbrirTeclado(campo, campo->mapTo(this, QPoint()).y(), campo->mapTo(this, QPoint()).x() - 50,
                         QStringLiteral("A"), QString(), QString())) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // Calls the filter directly with a made-up Return, so the text from the screen
            // keyboard takes the same path as a real Enter in that field.
            eventFilter(campo, &enter);
        }
        return false;
    }
    if (evento->type() == QEvent::FocusIn && PnEscolha->isVisible()) {
        // While a product is shown for the choice, the search waits: the way on is its panel.
        QLineEdit *busca[] = {EdDescricao, EdCodigo, EdSubGrupo, EdGrupo, EdExtra1, EdCodigoFornecedor, EdFornecedor};
        if (std::find(std::begin(busca), std::end(busca), objeto) != std::end(busca)) {
            BtFinalizar->setFocus();
            return false;
        }
    }
    if (evento->type() == QEvent::FocusOut && objeto == DbgCaptura && PnCaptura->isVisible()) {
        // Leaving the capture list closes it (a message over it is no leaving).
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(evento)->reason();
        // False means this is no Escape: the panel hides, but the captured company stays.
        if (razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason) CapturaSair(false);
        return false;
    }
    if (evento->type() == QEvent::FocusIn && objeto == DbgEstoque) {
        // Entering the grid selects its first column.
        if (auto *m = DbgEstoque->model(); m && m->rowCount() > 0)
            DbgEstoque->setCurrentIndex(m->index(std::max(0, DbgEstoque->currentIndex().row()), 0));
        return false;
    }
    // Other event types have been dealt with above; what remains goes to the base form, and the
    // cast below is valid for key presses only.
    if (evento->type() != QEvent::KeyPress) return ui::ZvForm::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    const int tecla = k->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    // Actions below may stop through Abortar. The catch at the end turns that into a handled key,
    // so the exception doesn't travel into Qt's event loop.
    try {
        QLineEdit *busca[] = {EdDescricao, EdCodigo, EdSubGrupo, EdGrupo, EdExtra1, EdCodigoFornecedor, EdFornecedor};
        auto *campo = qobject_cast<QLineEdit *>(objeto);
        const bool deBusca = campo && std::find(std::begin(busca), std::end(busca), campo) != std::end(busca);
        if (objeto == DbgCaptura) {
            // The comma runs the action first and then returns true; the same form is used in the
            // branches below.
            if (enter) return CapturaEnter(), true;
            if (tecla == Qt::Key_Escape) return CapturaSair(true), true;
            return false;
        }
        // Escape on the panel's buttons closes the whole dialog, not just the panel, and no
        // product is returned.
        if (PnEscolha->isVisible() && tecla == Qt::Key_Escape &&
            (objeto == BtTransfere || objeto == BtFinalizar || objeto == BtRefazer))
            return close(), true;
        if (tecla == Qt::Key_Escape && (deBusca || objeto == EdLeitor || objeto == DbgEstoque || objeto == EdReferencia))
            return close(), true;
        if (objeto == EdLeitor && enter) return LeitorEnter(), true;
        if (objeto == EdReferencia) {
            // Leaving the field lists by the reference.
            if (enter) return focusNextChild(), true;
            // Typing a reference empties the search fields.
            if (!k->text().isEmpty() && k->text().at(0).isPrint())
                for (QLineEdit *e : busca) e->clear();
            // The key still has to reach the reference field, or its character would be lost.
            return false;
        }
        if (objeto == DbgEstoque) {
            if (enter) return SigaClick(), true;
            // Alt together with another key captures, whichever key it is. Pressing Alt alone also
            // arrives as a key press and is left out, otherwise the panel would open before the
            // second key.
            if (k->modifiers() == Qt::AltModifier && BtCaptura->isEnabled() && tecla != Qt::Key_Alt)
                return CapturaClick(), true;
            // From the first row Up leads back to the description, mirroring Down, which leads
            // from the search fields into the grid.
            if (tecla == Qt::Key_Up && EstoqueCx->Active() && EstoqueCx->RecNo() <= 1) return EdDescricao->setFocus(), true;
            if (tecla == Qt::Key_Tab) {
                // Tab walks the columns; from the sixth back to the description.
                const QModelIndex atual = DbgEstoque->currentIndex();
                if (atual.column() >= 5 || !atual.isValid()) return EdDescricao->setFocus(), true;
                DbgEstoque->setCurrentIndex(DbgEstoque->model()->index(atual.row(), atual.column() + 1));
                return true;
            }
            return false;
        }
        if (deBusca) {
            // Focusing the grid keeps its old row through the FocusIn branch, so the first row is
            // chosen afterwards. EdExtra1 doesn't take part and keeps the usual behaviour of Down.
            if (tecla == Qt::Key_Down && campo != EdExtra1) {
                DbgEstoque->setFocus();
                if (DbgEstoque->model()->rowCount() > 0) DbgEstoque->setCurrentIndex(DbgEstoque->model()->index(0, 0));
                return true;
            }
            if (tecla == Qt::Key_Tab) {
                // Tab leaves the field as usual, with the grid's first column selected.
                if (auto *m = DbgEstoque->model(); m && m->rowCount() > 0)
                    DbgEstoque->setCurrentIndex(m->index(std::max(0, DbgEstoque->currentIndex().row()), 0));
                return false;
            }
            // In this mode characters go into the field without a query. Enter searches, except in
            // the extra and subgroup fields, which BuscarEnter doesn't read and where it moves to
            // the next field.
            if (SoEnter) {
                if (!enter) return false;
                if (campo == EdExtra1 || campo == EdSubGrupo) return focusNextChild(), true;
                BuscarEnter(campo);
                return true;
            }
            // Here the listing has followed the typing already, so Enter only sets up the columns
            // again.
            if (enter) return AjustarColunas(), true;
            // Keys that add no visible character, Backspace and arrows among them, edit or move
            // within the field without a new query.
            if (tecla == Qt::Key_Backspace || k->text().isEmpty() || !k->text().at(0).isPrint())
                return false;
            // The search runs first with the character added by hand, and the false that follows
            // lets the field insert it. Returning true would search for text that never appears in
            // the field.
            Digitar(campo, k->text());
            return false;
        }
    } catch (const EAbort &) {
        return true;
    }
    // Keys no branch claimed, such as those on the plain buttons, get the form's general handling.
    return ui::ZvForm::eventFilter(objeto, evento);
}

// Entry point for callers: opens the dialog over the main window, waits for it to close and
// returns the chosen code, or an empty string when nothing was transferred. The factory code and a
// captured company are left in their globals.
QString EscolherProdutoCaixa(const QString &empresa, const QString &modulo, const QString &condicao,
                             const QString &flag) {
    auto *caixa = new TListaProdutosCaixa(FormPrincipal);
    // The dialog is destroyed when it closes, so caixa must not be used after Mostrar returns;
    // this is why the result is read from a global and not from a member.
    caixa->setAttribute(Qt::WA_DeleteOnClose);
    caixa->Mostrar(empresa, modulo, condicao, flag);
    return ProdutoEscolhido;
}

}  // namespace zv
