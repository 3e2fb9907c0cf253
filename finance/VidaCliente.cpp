/*
 * Runs the customer account screen: it finds a customer, shows the open receivables, balance and
 * related pages, and hands the choice back through global strings. The `Cliente` dataset is the
 * pivot: searches reload it, and moving in it refreshes the panels and the visible page. Choosing
 * takes two passes through SigaClienteClick: the first opens the account and sets `m_contaAberta`,
 * the second applies the blocking rules and accepts the dialog. Focus is part of the logic, since
 * eventFilter closes the account when the list or a search field is entered. EAbort cancels an
 * action and is stopped at the slots and event handlers.
 */
#include "finance/VidaCliente.h"

#include "core/calendario.h"
#include "core/credito.h"
#include "core/direitos.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "base/mensagens.h"
#include "core/senhaliberacao.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "finance/ComumFinanceiro.h"
#include "partners/CadCliente.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/entradatipada.h"
#include "platform/ui/censo.h"
#include "platform/ui/controles.h"
#include "platform/ui/entradacampo.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "shell/frames.h"
#include "shell/login.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace zv {

using namespace financeiro;

// The result of the screen, read by callers after it closes, since the opening call returns
// nothing. An empty ClienteEscolhido means that no customer was chosen. CreditoDisponivelTexto is
// the text of the available-credit label, not a number.
QString ClienteEscolhido, ApelidoClienteEscolhido, FoneClienteEscolhido, CreditoDisponivelTexto;
// Opens the account of a potential customer with the name given. While it is not set, the generic
// module form is opened instead and receives no name.
std::function<void(const QString &nome)> AbrirClientePotencialConta;
// The right asked for when a customer has receivables overdue beyond the tolerated days. Any other
// value than "Supervisor" also changes the wording of the message shown before the release.
QString ChaveLiberacao = QStringLiteral("Supervisor");
// Filled from the configuration by the first screen that finds it empty, then reused by the
// following ones.
QString VidaExtratoPapel;

namespace {

// The columns of every customer search.
const QString ColunasCliente = QStringLiteral(
    "recno,tipocli,historico,nome,id_cliente,fantasia,limitecredito,formapagamento,cpf,extra1,extra2,cgc,endereco,"
    "cepcomercial,vendedor,referencia,bairro,foneresidencial,fonecomercial,planosaude,assinatura,enderecocomercial,"
    "complementocomercial,bairrocomercial,cidadecomercial,credito,foto,identidade,diasbloqueio,diasjuros,preco,"
    "vencimento,juros,multa,codigo,atividade,apelido,cidade,cep");

const QString PaginaSemConta = QStringLiteral("&1 - ( Enter sobre o Nome do Cliente para Ver Débitos )");

// `formato` may be an empty text, which leaves the field's own format, but not null, because its
// first character is read.
struct Coluna {
    const char *nome;
    QString titulo;
    const char *formato;
};

// Only these columns, in this order, with their titles and formats.
void MostrarColunas(sql::Dataset &ds, std::initializer_list<Coluna> colunas) {
    // Everything is hidden first and then shown by name. The index advances only for columns the
    // query really returned, so an absent one leaves no gap in the order.
    for (sql::Field *f : ds.FieldList()) f->SetVisible(false);
    int indice = 0;
    for (const Coluna &c : colunas) {
        sql::Field *f = ds.FindField(QLatin1String(c.nome));
        if (!f) continue;
        f->SetIndex(indice++);
        f->SetVisible(true);
        f->SetDisplayLabel(c.titulo);
        if (*c.formato) f->SetDisplayFormat(QLatin1String(c.formato));
    }
}

// The pet editions, which show the customer's animals.
bool ModuloPet() {
    return NomeModulo.text() == QLatin1String("DEDUVUDAVI") || NomeModulo.text() == QLatin1String("ZELVAR NUVENS PET");
}

// A typed prefix for LIKE: its own % and _ match themselves.
QString Prefixo(const QString &texto) { return ColocarAspas(EscaparLike(texto) + QLatin1Char('%')); }

// A read-only grid that selects whole rows. Several grids are linked a second time in MontarTela,
// with the delegate that colours them.
QTableView *Grade(QWidget *pai, const char *nome, sql::Dataset *ds) {
    auto *g = NovaGrade(pai, nome);
    sql::LigarGrade(g, ds);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

// Row colours of the account's grids; the focused cell yellow.
class DelegadoVida : public sql::DatasetDelegate {
public:
    // The row's background and text colours; invalid: the view's own.
    using Cores = std::function<QPair<QColor, QColor>(const sql::Dataset &ds, int linha)>;
    // `riscada`: rows written bold, italic and struck through.
    using Marca = std::function<bool(const sql::Dataset &ds, int linha)>;
    // `cores` must be a callable function, since paint calls it without testing it. `riscada` may
    // be left empty, and then no row is struck through.
    DelegadoVida(QObject *pai, Cores cores, Marca riscada = {})
        : sql::DatasetDelegate(pai), m_cores(std::move(cores)), m_riscada(std::move(riscada)) {}
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        const auto *modelo = qobject_cast<const sql::DatasetModel *>(indice.model());
        const auto cores = modelo ? m_cores(*modelo->dataset(), indice.row()) : QPair<QColor, QColor>();
        // The option arrives const, so the font is changed on a copy. An invalid text colour
        // becomes black here, while an invalid background is passed on as it is.
        QStyleOptionViewItem o(opcao);
        if (modelo && m_riscada && m_riscada(*modelo->dataset(), indice.row())) {
            o.font.setBold(true);
            o.font.setItalic(true);
            o.font.setStrikeOut(true);
        }
        PintarComFundo(p, o, indice, cores.first, cores.second.isValid() ? cores.second : QColor(Qt::black));
    }

private:
    Cores m_cores;
    Marca m_riscada;
};

// Reads a cell by row number, so painting a row does not depend on which record is current. A
// column the query does not have gives an invalid value, which reads as empty text or 0 in the
// callers.
QVariant Valor(const sql::Dataset &ds, int linha, const char *campo) {
    const sql::Field *f = ds.FindField(QLatin1String(campo));
    return f ? ds.ValueAt(linha, f) : QVariant();
}

// The open receivables: colours by situation; a marked row orange, and the document column
// begins with a check box that shows the mark.
class DelegadoDebitos : public sql::DatasetDelegate {
public:
    using sql::DatasetDelegate::DatasetDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        const auto *modelo = qobject_cast<const sql::DatasetModel *>(indice.model());
        if (!modelo) return sql::DatasetDelegate::paint(p, opcao, indice);
        const sql::Dataset &ds = *modelo->dataset();
        // The marks are kept by `recno`, outside the dataset, so they are looked up for the row at
        // each painting.
        const bool marcado = ProcurarMarca(Valor(ds, indice.row(), "recno").toString()) >= 0;
        QColor fundo = Qt::white, texto = Qt::black;
        const QString situacao = Valor(ds, indice.row(), "situacao").toString();
        if (situacao == QLatin1String("Vencido")) texto = Qt::red;
        else if (situacao == QLatin1String("A Vencer")) texto = Qt::darkGreen;
        else if (situacao == QLatin1String("Lista Negra")) fundo = Qt::red, texto = Qt::yellow;
        // The mark comes last on purpose of order: it replaces both colours of the situation. A
        // marked "Lista Negra" row is black on orange, not yellow on red.
        if (marcado) fundo = CorMarcado, texto = Qt::black;
        const sql::Field *campo = modelo->fieldAt(indice.column());
        if (!campo || campo->FieldName().compare(QLatin1String("documento"), Qt::CaseInsensitive) != 0)
            return PintarComFundo(p, opcao, indice, fundo, texto);
        // The check at 5,5 inside the cell, the text 34 pixels to the right.
        const bool focado = (opcao.state & QStyle::State_HasFocus) && (opcao.state & QStyle::State_Selected);
        // The whole cell is filled before the text is drawn, because the text's rectangle starts
        // 34 pixels further right and the strip under the check box would otherwise keep no
        // background. It uses the focus yellow too, so that the cell looks like one piece.
        p->fillRect(opcao.rect, focado ? QColor(Qt::yellow) : fundo);
        QStyleOptionViewItem o(opcao);
        o.rect.setLeft(opcao.rect.left() + 34);
        PintarComFundo(p, o, indice, fundo, texto);
        QStyleOptionButton caixa;
        // The box shrinks in low rows and is centred until it reaches 5 pixels from the top. In a
        // row 17 high it has side 13 and starts at 2, from (17 - 13) / 2; in a row 30 high it
        // starts at 5.
        const int lado = qMin(13, opcao.rect.height() - 2);
        caixa.rect = QRect(opcao.rect.left() + 5, opcao.rect.top() + qMin(5, (opcao.rect.height() - lado) / 2), lado,
                           lado);
        caixa.state = QStyle::State_Enabled | (marcado ? QStyle::State_On : QStyle::State_Off);
        // The option's widget may be absent, and then the application's style draws the box.
        QStyle *estilo = opcao.widget ? opcao.widget->style() : QApplication::style();
        estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, p, opcao.widget);
    }
    static inline const QColor CorMarcado = QColor(0xFF, 0xB1, 0x64);  // an orange
};

// A figure of the balance panel. The trailing blank keeps the digits off the right edge, and the
// filled background is needed for the colours set by Pintar to show.
QLabel *Figura(QWidget *pai, const char *nome) {
    auto *l = new QLabel(QStringLiteral("0,00 "), pai);
    l->setObjectName(QLatin1String(nome));
    l->setAutoFillBackground(true);
    l->setMinimumWidth(90);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

void Pintar(QLabel *l, const QColor &fundo, const QColor &texto) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, texto);
    l->setPalette(p);
}

}  // namespace

namespace {
// The marks table emptied where it exists (a station that never made one has none to clear).
void LimparMarcas() {
    // The query with `limit 0` returns no rows and only tells whether the table exists. The delete
    // has no condition, so all the marks in the table go, whichever screen made them.
    ConexaoBanco *tmp = Tmp();
    if (!tmp || TabelaMarca.isEmpty() ||
        !ExisteArquivoMySql(*tmp, QStringLiteral("select marca from ") + TabelaMarca + QStringLiteral(" limit 0")))
        return;
    ExecutaSqlTmp(QStringLiteral("delete from ") + TabelaMarca);
}
}  // namespace

// The widgets are built before the settings are read, because the settings change labels, hide
// fields and switch a page off. The datasets are children of the form and are destroyed with it.
TVidaCliente::TVidaCliente(QWidget *parent) : ZvForm(parent) {
    setObjectName(QStringLiteral("VidaCliente"));
    // The form deletes itself once it is closed, so AbrirVidaCliente creates it with new and must
    // not touch it after the opening call returns.
    setAttribute(Qt::WA_DeleteOnClose);
    Cliente = new sql::Dataset(this);
    RecPag = new sql::Dataset(this);
    Pago = new sql::Dataset(this);
    Contat = new sql::Dataset(this);
    ClienteFidelidade = new sql::Dataset(this);
    PetAnimal = new sql::Dataset(this);
    Creditos = new sql::Dataset(this);
    // The release dialog and the registration are held in replaceable functions, so another one
    // can be put in their place without changing the rules that call them. The colour falls back
    // to 0 while Variaveis does not exist.
    Liberar = [](const QString &titulo, const QString &direito, const QString &texto) {
        return LiberarComSenha(titulo, direito, texto, false, Variaveis ? Variaveis->CorSolida.cor : 0);
    };
    // Registers a name that was not found. Potential customers live in another table and have
    // their own form, so they leave before the normal registration. The caller must search again
    // afterwards, because nothing here reports whether the record was saved.
    Cadastrar = [this](const QString &nome) {
        if (TabelaClientes == QLatin1String("clipot")) {
            if (AbrirClientePotencialConta) AbrirClientePotencialConta(nome);
            else AbrirFormularioModulo(QStringLiteral("TClientePotencial"));
            return;
        }
        // In phone mode the CPF field holds the residential phone typed there.
        AbrirCadastroCliente(nome, EmpresaOrigem, QString(), CpfCliente->text(), nullptr);
    };
    MontarTela();

    // Creation: marks left by another screen or an earlier run are not this screen's.
    DesmarcarItem(QStringLiteral("e"));
    LimparMarcas();
    FocarCpf = VerificarConfigLocal(QStringLiteral("vidaclientefocarcpf"));
    // A name left by an earlier screen would read as this one's result if it were closed without a
    // choice.
    ClienteEscolhido.clear();
    ManterDataDocumento = VerificarConfigRede(QStringLiteral("vidaclientebaixamanterdatadocumento"));
    UsuarioMaquina = CodigoMaquina.isEmpty() ? ApelidoUsuario : ApelidoUsuario + "(" + CodigoMaquina + ")";
    setWindowTitle(VidaExibirTipoCliente.isEmpty()
                       ? QStringLiteral(" Vida do Cliente com a Empresa")
                       : QStringLiteral(" Vida do Cliente com a Empresa Tipo Cliente = ") + VidaExibirTipoCliente);
    // The columns searched by the CPF and CNPJ fields. PrepararVida may replace them with the
    // telephone columns; the names go straight into the SQL and into the messages, and
    // ArrumarCliente and FormResize recognise phone mode by the first of them.
    ColunaBuscaCpf = QStringLiteral("Cpf");
    ColunaBuscaCnpj = QStringLiteral("Cgc");
    if (PaisSistema == QLatin1String("ANGOLA")) {
        LbIdentidade->setText(AngolaNif);
        // ArrumarCliente hides the matching columns of the list each time it is opened, so fields
        // and grid stay in step.
        for (QWidget *w : std::initializer_list<QWidget *>{LbCpf, CpfCliente, LbCnpj, CnpjCliente}) w->hide();
    }
    PodeIncluirCliente = VerificarDireito(QStringLiteral("AeiIncluirCliente"), false);
    // The page is hidden and not removed, so the other pages keep their indexes. TeclaAlt tests
    // this visibility before opening a page.
    Page->setTabVisible(Page->indexOf(PgAnimal), ModuloPet());
    if (VidaExtratoPapel.isEmpty())
        VidaExtratoPapel = BuscaCamposSql(QStringLiteral("configtablet"), Rede(), QString(), QString(),
                                          QStringLiteral("VidaExtratoPapel"));
    AjustarResolucao(this);
}

// The marks of this screen (a settlement's row, the boleto selection) never outlive it.
TVidaCliente::~TVidaCliente() {
    DesmarcarItem(QStringLiteral("e"));
    // An exception leaving a destructor would end the program, so a failed delete is dropped here;
    // the next screen empties the table when it is created.
    try {
        LimparMarcas();
    } catch (...) {
    }
}

// Creates the widgets, then the connections, then the settlement and distribution panels, and
// installs the event filter last. That order matters: eventFilter uses the settlement panel
// without testing for null, and only widgets that already exist receive the filter.
void TVidaCliente::MontarTela() {
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);

    // Search bar
    auto *busca = new QGridLayout;
    NomePesquisaCliente = Edit(this, "NomePesquisaCliente", 200);
    RazaoSocialCliente = Edit(this, "RazaoSocialCliente", 160);
    DocumentoFinanceiro = Edit(this, "DocumentoFinanceiro", 110);
    CodigoCliente = Edit(this, "CodigoCliente", 90);
    IdentidadeCliente = Edit(this, "IdentidadeCliente", 100);
    CpfCliente = Edit(this, "CpfCliente", 110);
    CnpjCliente = Edit(this, "CnpjCliente", 130);
    LbNomeFantasia = Rotulo(QStringLiteral("Nome Fantasia"), this);
    LbRazaoSocial = Rotulo(QStringLiteral("Razão Social"), this);
    LbIdentidade = Rotulo(QStringLiteral("Identidade"), this);
    LbCpf = Rotulo(QStringLiteral("CPF"), this);
    LbCnpj = Rotulo(QStringLiteral("CNPJ"), this);
    // The position in this list is the grid column, 0 to 6. The two buttons take columns 7 and 8,
    // so a new field has to move them.
    const QList<QPair<QLabel *, QLineEdit *>> campos = {
        {LbNomeFantasia, NomePesquisaCliente}, {LbRazaoSocial, RazaoSocialCliente},
        {Rotulo(QStringLiteral("Documento"), this), DocumentoFinanceiro},
        {Rotulo(QStringLiteral("Código"), this), CodigoCliente}, {LbIdentidade, IdentidadeCliente},
        {LbCpf, CpfCliente}, {LbCnpj, CnpjCliente}};
    for (int i = 0; i < campos.size(); ++i) {
        busca->addWidget(campos[i].first, 0, i);
        busca->addWidget(campos[i].second, 1, i);
    }
    SigaCliente = new QPushButton(QStringLiteral("Siga"), this);
    SigaCliente->setObjectName(QStringLiteral("SigaCliente"));
    SaidaCliente = new QPushButton(QStringLiteral("Esc"), this);
    SaidaCliente->setObjectName(QStringLiteral("SaidaCliente"));
    // In a dialog, Enter may press an auto-default button; here Enter belongs to the search fields
    // and the lists.
    for (QPushButton *b : {SigaCliente, SaidaCliente}) b->setAutoDefault(false);
    busca->addWidget(SigaCliente, 1, 7);
    busca->addWidget(SaidaCliente, 1, 8);
    busca->setColumnStretch(0, 2);
    raiz->addLayout(busca);

    DbgCliente = Grade(this, "DbgCliente", Cliente);
    DbgCliente->setMinimumHeight(120);
    raiz->addWidget(DbgCliente, 1);

    Page = new QTabWidget(this);
    Page->setObjectName(QStringLiteral("Page"));
    PgDebitos = new QWidget(Page);
    PgPago = new QWidget(Page);
    PgContato = new QWidget(Page);
    // The first page must stay at index 0, because the account methods change its title by that
    // number.
    Page->addTab(PgDebitos, PaginaSemConta);
    Page->addTab(PgPago, QStringLiteral("&2 - 50 últimos Pagamentos"));
    Page->addTab(PgContato, QStringLiteral("&3 Contatos"));
    {
        auto *v = new QVBoxLayout(PgDebitos);
        DbgDebitos = Grade(PgDebitos, "DbgDebitos", RecPag);
        DbgDebitos->setToolTip(QStringLiteral("(Enter) sobre o débito para dar Baixa"));
        // Hidden until MostrarConta opens the account, and then shown only to users with the right
        // to see financial data.
        DbgDebitos->hide();
        v->addWidget(DbgDebitos, 1);
        v->addStretch(0);  // keeps the tool bar at the bottom while the grid is hidden
        auto *barra = new QHBoxLayout;
        Selecionar = new QPushButton(QStringLiteral("&Selecionar"), PgDebitos);
        Selecionar->setObjectName(QStringLiteral("Selecionar"));
        TotalSelecionado = Rotulo(QStringLiteral("0,00 "), PgDebitos);
        TotalSelecionado->setObjectName(QStringLiteral("TotalSelecionado"));
        ProjetarMulta = new QCheckBox(QStringLiteral("Projetar multa"), PgDebitos);
        ProjetarMulta->setObjectName(QStringLiteral("ProjetarMulta"));
        Rejeitado = new QPushButton(QStringLiteral("Rec&Usado"), PgDebitos);
        Rejeitado->setObjectName(QStringLiteral("Rejeitado"));
        AcessoCompleto = new QPushButton(QStringLiteral("&Acesso completo"), PgDebitos);
        AcessoCompleto->setObjectName(QStringLiteral("AcessoCompleto"));
        Baixa = new QPushButton(QStringLiteral("Bai&Xa"), PgDebitos);
        Baixa->setObjectName(QStringLiteral("Baixa"));
        Baixa->setEnabled(VerificarDireito(QStringLiteral("geralestbaixarecebimento"), false));
        for (QPushButton *b : {Selecionar, Rejeitado, AcessoCompleto, Baixa}) b->setAutoDefault(false);
        barra->addWidget(Baixa);
        barra->addWidget(CriarBtBoleto(PgDebitos));
        barra->addWidget(Selecionar);
        barra->addWidget(Rotulo(QStringLiteral("R$ selecionado"), PgDebitos));
        barra->addWidget(TotalSelecionado);
        barra->addWidget(ProjetarMulta);
        barra->addStretch(1);
        barra->addWidget(Rejeitado);
        barra->addWidget(AcessoCompleto);
        MontarImpressos(barra);
        v->addLayout(barra);
    }
    {
        auto *v = new QVBoxLayout(PgPago);
        DbgPago = Grade(PgPago, "DbgPago", Pago);
        v->addWidget(DbgPago);
    }
    {
        auto *v = new QVBoxLayout(PgContato);
        DbgContato = Grade(PgContato, "DbgContato", Contat);
        v->addWidget(DbgContato);
    }
    PgAssinatura = new QWidget(Page);
    Page->addTab(PgAssinatura, QStringLiteral("&4 Assinatura"));
    {
        auto *g = new QGridLayout(PgAssinatura);
        Assinatura = new QLabel(PgAssinatura);
        Assinatura->setObjectName(QStringLiteral("Assinatura"));
        Assinatura->setMinimumSize(200, 60);
        Assinatura->setFrameShape(QFrame::Box);
        EdEndereco = Edit(PgAssinatura, "EdEndereco", 260);
        EdComplemento = Edit(PgAssinatura, "EdComplemento", 200);
        EdBairro = Edit(PgAssinatura, "EdBairro", 150);
        EdCidade = Edit(PgAssinatura, "EdCidade", 150);
        EdCep = Edit(PgAssinatura, "EdCep", 90);
        EdEndereco->setMaxLength(60);
        EdComplemento->setMaxLength(50);
        EdBairro->setMaxLength(30);
        EdCidade->setMaxLength(30);
        EdCep->setMaxLength(12);
        g->addWidget(Assinatura, 0, 0, 4, 1);
        const QList<QPair<QString, QLineEdit *>> endereco = {
            {QStringLiteral("Endereço Comercial"), EdEndereco}, {QStringLiteral("Complemento"), EdComplemento},
            {QStringLiteral("Bairro"), EdBairro},               {QStringLiteral("Cidade"), EdCidade},
            {QStringLiteral("CEP"), EdCep}};
        // Three fields per line, each with its label in the row above, to the right of the
        // signature in column 0. The CEP, with i = 4, has its label at row 2, column 2 and its
        // field at row 3, column 2.
        for (int i = 0; i < endereco.size(); ++i) {
            g->addWidget(Rotulo(endereco[i].first, PgAssinatura), (i / 3) * 2, 1 + i % 3);
            g->addWidget(endereco[i].second, (i / 3) * 2 + 1, 1 + i % 3);
        }
        g->setColumnStretch(4, 1);
        g->setRowStretch(4, 1);
    }
    PgCreditos = new QWidget(Page);
    Page->addTab(PgCreditos, QStringLiteral("&5 Créditos"));
    {
        auto *v = new QVBoxLayout(PgCreditos);
        DbgCreditos = Grade(PgCreditos, "DbgCreditos", Creditos);
        v->addWidget(DbgCreditos, 1);
        auto *saldo = new QHBoxLayout;
        SaldoCreditos = Rotulo(QStringLiteral("0,00"), PgCreditos);
        SaldoCreditos->setObjectName(QStringLiteral("SaldoCreditos"));
        SaldoCreditos->setMinimumWidth(90);
        SaldoCreditos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        saldo->addStretch(1);
        saldo->addWidget(Rotulo(QStringLiteral("Saldo"), PgCreditos));
        saldo->addWidget(SaldoCreditos);
        v->addLayout(saldo);
    }
    PgFidelidade = new QWidget(Page);
    Page->addTab(PgFidelidade, QStringLiteral("&6 Fidelidade"));
    {
        auto *v = new QVBoxLayout(PgFidelidade);
        PgFidelidadeTotal = new QTabWidget(PgFidelidade);
        PgFidelidadeTotal->setObjectName(QStringLiteral("PgFidelidadeTotal"));
        PgBonus = new QWidget(PgFidelidadeTotal);
        PgBonusUtilizado = new QWidget(PgFidelidadeTotal);
        PgFidelidadeTotal->addTab(PgBonus, QStringLiteral("Bônus disponível"));
        PgFidelidadeTotal->addTab(PgBonusUtilizado, QStringLiteral("Bônus utilizado"));
        // Both grids show the same dataset, which holds the rows of one sub-page at a time.
        // Switching between them therefore has to run PgFidelidadeTotalChange to load the other
        // query.
        DbgBonus = Grade(PgBonus, "DbgBonus", ClienteFidelidade);
        DbgBonusUtilizado = Grade(PgBonusUtilizado, "DbgBonusUtilizado", ClienteFidelidade);
        (new QVBoxLayout(PgBonus))->addWidget(DbgBonus);
        (new QVBoxLayout(PgBonusUtilizado))->addWidget(DbgBonusUtilizado);
        v->addWidget(PgFidelidadeTotal);
    }
    PgAnimal = new QWidget(Page);
    Page->addTab(PgAnimal, QStringLiteral("&7 Animal"));
    {
        auto *h = new QHBoxLayout(PgAnimal);
        DbgPetAnimal = Grade(PgAnimal, "DbgPetAnimal", PetAnimal);
        FotoAnimal = new QLabel(PgAnimal);
        FotoAnimal->setObjectName(QStringLiteral("FotoAnimal"));
        FotoAnimal->setFixedSize(160, 120);
        FotoAnimal->setFrameShape(QFrame::Box);
        FotoAnimal->setScaledContents(true);
        h->addWidget(DbgPetAnimal, 1);
        h->addWidget(FotoAnimal);
    }
    raiz->addWidget(Page, 2);

    // The current customer's usual payment, due day, free fields, address and history.
    auto *dados = new QGridLayout;
    FormaPagamento = Rotulo(QString(), this);
    Vencimento = Rotulo(QString(), this);
    LbExtra1 = Rotulo(" " + ClienteExtra1 + ":", this);
    Extra1 = Rotulo(QString(), this);
    LbExtra2 = Rotulo(" " + ClienteExtra2 + ":", this);
    Extra2 = Rotulo(QString(), this);
    Endereco = Rotulo(QString(), this);
    Bairro = Rotulo(QString(), this);
    Referencia = Rotulo(QString(), this);
    DiasJuros = Rotulo(QString(), this);
    const QList<QPair<QLabel *, QLabel *>> itens = {
        {Rotulo(QStringLiteral("Forma de Pagamento:"), this), FormaPagamento},
        {Rotulo(QStringLiteral("Vencimento:"), this), Vencimento},
        {LbExtra1, Extra1},
        {LbExtra2, Extra2},
        {Rotulo(QStringLiteral("Endereço:"), this), Endereco},
        {Rotulo(QStringLiteral("Bairro:"), this), Bairro},
        {Rotulo(QStringLiteral("Referência:"), this), Referencia},
        {Rotulo(QStringLiteral("Carência Juros:"), this), DiasJuros}};
    // Two caption and value pairs per line: the sixth, with i = 5, goes to row 2, columns 2 and 3.
    // Eight pairs fill rows 0 to 3, which is why the history below is placed in row 4.
    for (int i = 0; i < itens.size(); ++i) {
        itens[i].second->setMinimumWidth(80);
        dados->addWidget(itens[i].first, i / 2, (i % 2) * 2);
        dados->addWidget(itens[i].second, i / 2, (i % 2) * 2 + 1);
    }
    HistoricoCliente = new QPlainTextEdit(this);
    HistoricoCliente->setObjectName(QStringLiteral("HistoricoCliente"));
    HistoricoCliente->setReadOnly(true);
    HistoricoCliente->setFixedHeight(60);
    dados->addWidget(HistoricoCliente, 4, 0, 1, 4);

    // Footer: the receivable's history and the balance panel.
    auto *rodape = new QHBoxLayout;
    HistoricoPagamento = new QPlainTextEdit(this);
    HistoricoPagamento->setObjectName(QStringLiteral("HistoricoPagamento"));
    HistoricoPagamento->setReadOnly(true);
    HistoricoPagamento->setFixedHeight(90);
    rodape->addLayout(dados, 1);
    auto *historico = new QVBoxLayout;
    historico->addWidget(Rotulo(QStringLiteral("Histórico do Pagamento"), this));
    historico->addWidget(HistoricoPagamento);
    rodape->addLayout(historico, 1);
    PnSaldo = new QFrame(this);
    PnSaldo->setObjectName(QStringLiteral("PnSaldo"));
    PnSaldo->setFrameShape(QFrame::Box);
    {
        auto *g = new QGridLayout(PnSaldo);
        LimiteCredito = Figura(PnSaldo, "LimiteCredito");
        SaldoDisponivel = Figura(PnSaldo, "SaldoDisponivel");
        Saldo = Figura(PnSaldo, "Saldo");
        SaldoCorrigidoLb = Figura(PnSaldo, "SaldoCorrigidoLb");
        TipoCli = Figura(PnSaldo, "TipoCli");
        Atividade = Figura(PnSaldo, "Atividade");
        // These two hold text and not amounts, so the "0,00 " that Figura starts with is removed.
        TipoCli->clear();
        Atividade->clear();
        EdMulta = Edit(PnSaldo, "EdMulta", 70);
        EdJuros = Edit(PnSaldo, "EdJuros", 70);
        EdMulta->setText(QStringLiteral("0,00"));
        EdJuros->setText(QStringLiteral("0,00"));
        // The rates the account is worked out with (released by a supervisor): kept nowhere.
        for (QLineEdit *taxa : {EdMulta, EdJuros}) {
            sql::DefinirTipo(taxa, sql::TipoEntrada::Taxa(2));
            ui::NaoSaoDados(taxa);
        }
        LbAtividade = Rotulo(QStringLiteral(" Atividade:"), PnSaldo);
        LbAtividade->setObjectName(QStringLiteral("LbAtividade"));
        const QList<QPair<QString, QWidget *>> linhas = {
            {QStringLiteral(" Limite de Crédito:"), LimiteCredito}, {QStringLiteral(" Saldo Crédito:"), SaldoDisponivel},
            {QStringLiteral(" Saldo Devedor:"), Saldo},             {QStringLiteral(" Total Corrigido:"), SaldoCorrigidoLb},
            {QStringLiteral(" % &Multa:"), EdMulta},                {QStringLiteral(" % &Juros:"), EdJuros},
            {QStringLiteral(" Tipo do Cliente:"), TipoCli},         {QString(), Atividade}};
        // Four lines per column pair: `EdMulta`, with i = 4, starts the second pair at row 0,
        // column 2. The entry without a title takes the LbAtividade label, which is kept in a
        // member because showEvent may change its caption.
        for (int i = 0; i < linhas.size(); ++i) {
            QLabel *rotulo = linhas[i].first.isEmpty() ? LbAtividade : Rotulo(linhas[i].first, PnSaldo);
            // With its field as buddy "&" marks the Alt key of the field, not a character shown.
            rotulo->setBuddy(linhas[i].second);
            g->addWidget(rotulo, i % 4, (i / 4) * 2);
            g->addWidget(linhas[i].second, i % 4, (i / 4) * 2 + 1);
        }
    }
    PnSaldo->hide();
    rodape->addWidget(PnSaldo);
    raiz->addLayout(rodape);

    auto seguro = [this](void (TVidaCliente::*metodo)()) { return Seguro(metodo); };
    // The exception is caught here for the same reason as in Seguro: a cancelled action must end
    // quietly and not cross Qt's signal code.
    connect(SigaCliente, &QPushButton::clicked, this, [this] {
        try {
            SigaClienteBotao();
        } catch (const EAbort &) {
        }
    });
    connect(SaidaCliente, &QPushButton::clicked, this, seguro(&TVidaCliente::SaidaClienteClick));
    connect(Rejeitado, &QPushButton::clicked, this, seguro(&TVidaCliente::RejeitadoClick));
    connect(Selecionar, &QPushButton::clicked, this, seguro(&TVidaCliente::SelecionarClick));
    connect(AcessoCompleto, &QPushButton::clicked, this, seguro(&TVidaCliente::AcessoCompletoClick));
    connect(Page, &QTabWidget::currentChanged, this, seguro(&TVidaCliente::PageChange));
    // Shows the history of the receivable under the cursor. The field is read as bytes and decoded
    // as UTF-8; with no row the box is emptied, so the text of the previous customer does not
    // remain.
    connect(RecPag, &sql::Dataset::currentChanged, this, [this] {
        const sql::Field *h = RecPag->Active() ? RecPag->FindField(QStringLiteral("historico")) : nullptr;
        HistoricoPagamento->setPlainText(h && !RecPag->IsEmpty() ? QString::fromUtf8(h->AsBytes()) : QString());
    });
    // The payment's punctuality: days early or late, four digits.
    Pago->AddCalcField(QStringLiteral("situacao"), sql::FieldType::String, 20)->SetDisplayLabel(QStringLiteral("Situação"));
    // Counts from the payment to the due date, so a positive number is early. Due on the 10th and
    // paid on the 7th gives "Ótimo   = 0003"; paid on the 12th gives "Atraso  = 0002". A missing
    // date counts as 0 and reads as punctual. The row colours of this grid search for these words,
    // so text and delegate must change together.
    Pago->OnCalcFields = [](sql::Dataset &ds) {
        const QDate vencimento = ds.FieldByName(QStringLiteral("datavencimento"))->AsDate();
        const QDate pagamento = ds.FieldByName(QStringLiteral("datapagamento"))->AsDate();
        const qint64 dias = vencimento.isValid() && pagamento.isValid() ? pagamento.daysTo(vencimento) : 0;
        ds.FieldByName(QStringLiteral("situacao"))
            ->SetValue(dias > 0    ? "Ótimo   = " + FormatarZeros(4, dias)
                       : dias == 0 ? "Pontual = " + FormatarZeros(4, 0)
                                   : "Atraso  = " + FormatarZeros(4, -dias));
    };
    // Any move in the list, and any new search that changes the current record, refreshes the
    // customer panels.
    connect(Cliente, &sql::Dataset::currentChanged, this, [this] { MostrarCliente(); });
    connect(PgFidelidadeTotal, &QTabWidget::currentChanged, this, seguro(&TVidaCliente::PgFidelidadeTotalChange));
    connect(DbgPago->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        try {
            DbgPagoTitleClick(coluna);
        } catch (const EAbort &) {
        }
    });
    // A double click only copies the name to the search field; the account is opened by Enter or
    // by "Siga".
    connect(DbgCliente, &QTableView::doubleClicked, this, [this] { NomePesquisaCliente->setText(Fantasia()); });
    // Links the grid again, this time with the delegate that draws colours and check boxes.
    sql::LigarGrade(DbgDebitos, RecPag, new DelegadoDebitos(DbgDebitos));
    // Customers: even records light yellow. Payments: by punctuality.
    sql::LigarGrade(DbgCliente, Cliente, new DelegadoVida(DbgCliente, [](const sql::Dataset &ds, int linha) {
        // The colour follows the record number and not the position, so a customer keeps his
        // colour when the list is searched in another order. An invalid colour leaves the choice
        // to PintarComFundo.
        return QPair<QColor, QColor>(Valor(ds, linha, "recno").toLongLong() % 2 == 0 ? QColor(255, 255, 151) : QColor(),
                                     QColor());
    }));
    sql::LigarGrade(DbgPago, Pago, new DelegadoVida(DbgPago, [](const sql::Dataset &ds, int linha) {
        const QString situacao = Valor(ds, linha, "situacao").toString();
        if (situacao.contains(QStringLiteral("Ótimo"))) return QPair<QColor, QColor>(Qt::cyan, Qt::black);
        if (situacao.contains(QStringLiteral("Pontual"))) return QPair<QColor, QColor>(Qt::green, Qt::black);
        if (situacao.contains(QStringLiteral("Atraso"))) return QPair<QColor, QColor>(Qt::white, Qt::red);
        return QPair<QColor, QColor>();
    }));
    // Credits: white, the value blue when not negative, red below.
    sql::LigarGrade(DbgCreditos, Creditos, new DelegadoVida(DbgCreditos, [](const sql::Dataset &ds, int linha) {
        const QVariant valor = Valor(ds, linha, "valor");
        return QPair<QColor, QColor>(Qt::white, valor.toDouble() < 0 ? QColor(Qt::red) : QColor(Qt::blue));
    }));
    for (QTableView *g : {DbgBonus, DbgBonusUtilizado})
        sql::LigarGrade(g, ClienteFidelidade, new DelegadoVida(g, [](const sql::Dataset &, int linha) {
            // The rows as the user counts them: every second one light blue.
            return QPair<QColor, QColor>(linha % 2 == 1 ? QColor(223, 239, 255) : QColor(Qt::white), QColor());
        }));
    // Titles, order and formats belong to the fields, so they are applied again after each
    // opening, whichever search caused it.
    Cliente->AfterOpen = [this](sql::Dataset &) { ArrumarCliente(); };
    RecPag->AfterOpen = [this](sql::Dataset &) { ArrumarRecPag(); };
    Pago->AfterOpen = [this](sql::Dataset &) { ArrumarPago(); };
    PetAnimal->AfterOpen = [this](sql::Dataset &) { ArrumarPetAnimal(); };
    connect(PetAnimal, &sql::Dataset::currentChanged, this, [this] {
        const sql::Field *foto = PetAnimal->Active() && !PetAnimal->IsEmpty() ? PetAnimal->FindField(QStringLiteral("foto"))
                                                                                : nullptr;
        // The pixmap starts empty, so an animal without a photo clears the picture of the one
        // shown before.
        QPixmap figura;
        if (foto) figura.loadFromData(foto->AsBytes());
        FotoAnimal->setPixmap(figura);
    });
    // Animals: every second row light blue, a dead one in red, bold, italic and struck through.
    const auto morto = [](const sql::Dataset &ds, int linha) {
        // Any content in the death column counts, and not only a valid date. The same test serves
        // the text colour and the strike-through.
        const QVariant morte = Valor(ds, linha, "falecimento");
        return morte.isValid() && !morte.isNull() && !morte.toString().isEmpty();
    };
    sql::LigarGrade(DbgPetAnimal, PetAnimal, new DelegadoVida(
        DbgPetAnimal,
        [morto](const sql::Dataset &ds, int linha) {
            return QPair<QColor, QColor>(linha % 2 == 1 ? QColor(223, 239, 255) : QColor(Qt::white),
                                         morto(ds, linha) ? QColor(Qt::red) : QColor());
        },
        morto));
    MontarBaixa();
    MontarDistribuir();
    // Only the widgets present at this moment are covered; a control created later has to install
    // the filter itself to take part in the keyboard and focus rules.
    for (QWidget *w : findChildren<QWidget *>()) w->installEventFilter(this);
}

// Wraps a method for use as a slot. EAbort ends a cancelled operation and is swallowed here,
// because an exception must not travel through Qt's signal code; any other exception is let
// through.
std::function<void()> TVidaCliente::Seguro(void (TVidaCliente::*metodo)()) {
    return [this, metodo] {
        try {
            (this->*metodo)();
        } catch (const EAbort &) {
        }
    };
}

// ---- Opening ----

void TVidaCliente::VidaMostrar(const QString &Nome, const QString &Empresa, const QString &NomeSemSaldoArg,
                               const QString &, const QString &Modo, const QString &Origem) {
    PrepararVida(Nome, Empresa, NomeSemSaldoArg, Modo, Origem);
    // Blocks until the screen is accepted or rejected, and the outcome is then in the global
    // strings. The form is deleted when it closes, so nothing of it may be used after this call.
    exec();
}

// Does all the preparation except the modal loop. The mode comes first, because it sets the table
// and the condition that the searches below are built from.
void TVidaCliente::PrepararVida(const QString &Nome, const QString &Empresa, const QString &NomeSemSaldoArg,
                                const QString &Modo, const QString &Origem) {
    if (Modo == QLatin1String("P")) {
        CondicaoAtivo.clear();
        setWindowTitle(QStringLiteral("Cliente Potencial"));
        TabelaClientes = QStringLiteral("clipot");
    } else {
        // Ends with " and ", so whatever is added after it must be another condition. For
        // potential customers it is empty and the same statements still hold.
        CondicaoAtivo = "ativo<>" + ColocarAspas(QStringLiteral("N")) + " and ";
        setWindowTitle(QStringLiteral("Cliente"));
        TabelaClientes = QStringLiteral("cliente");
    }
    OrigemChamada = Origem.toLower();
    NomeSemSaldo = NomeSemSaldoArg;
    NomeInicial = Nome;
    EmpresaOrigem = Empresa;
    const bool verFinanceiro = VerificarDireito(QStringLiteral("vidaverfinanceiro"), false);
    DbgPago->setVisible(verFinanceiro);

    NomePesquisaCliente->setText(Nome);
    // An exact name is tried first; only when it finds nothing does the search accept the name
    // anywhere inside `fantasia`. Without a name, the first five rows give the user something to
    // start from.
    if (!Nome.isEmpty()) {
        if (!Buscar("select " + ColunasCliente + " from " + TabelaClientes + " where " + CondicaoAtivo +
                    " Fantasia=" + ColocarAspas(Nome)))
            Buscar("select " + ColunasCliente + " from " + TabelaClientes + " where " + CondicaoAtivo +
                   " Fantasia like " + ColocarAspas("%" + EscaparLike(Nome) + "%"));
    } else if (TabelaClientes == QLatin1String("cliente")) {
        Buscar("select " + ColunasCliente + " from cliente where " + CondicaoAtivo + " fantasia<>" +
               ColocarAspas(QString()) + " limit 0,5");
    } else {
        Buscar("select " + ColunasCliente + " from clipot limit 0,5");
    }
    // The name whose balance is not to be worked out leaves the account closed. Two empty names
    // are equal as well, so a screen opened by AbrirVidaCliente without a name also takes this
    // path.
    if (ConverterMaiusculas(Nome) == ConverterMaiusculas(NomeSemSaldo)) {
        MostrarConta(false);
        Page->setTabText(0, QStringLiteral("&1 - ( Enter sobre no Nome do Cliente para Ver Débitos )"));
    }
    if (NomeModulo.text().contains(QLatin1String("Orvanta")) && Origem == QLatin1String("parlivoincluir")) {
        FocarCnpj = true;
    } else if (VerificarConfigRede(QStringLiteral("vidaclientebuscatelefone")) || Origem == QLatin1String("Delivery")) {
        // Phone mode: the CPF and CNPJ fields turn into telephone searches, with other captions
        // and columns.
        LbCpf->setText(QStringLiteral("Fone Residen"));
        LbCnpj->setText(QStringLiteral("Fone Comercial"));
        // The search above already ran ArrumarCliente while the CPF columns were still set, which
        // hid the telephones. They are shown by hand for this first list; later searches see the
        // new column and show them by themselves.
        for (const char *f : {"foneresidencial", "fonecomercial"})
            if (sql::Field *c = Cliente->FindField(QLatin1String(f))) c->SetVisible(true);
        ColunaBuscaCpf = QStringLiteral("FoneResidencial");
        ColunaBuscaCnpj = QStringLiteral("FoneComercial");
        FocarCpf = true;
    }
    setWindowState(windowState() | Qt::WindowMaximized);
    // A row that is exactly the name given, ignoring case, opens its account at once. This call
    // does not come from a wrapped slot, so EAbort is caught here. The early return keeps the
    // closing of the account below from undoing it.
    if (!Nome.isEmpty() && !Cliente->IsEmpty() && ConverterMaiusculas(Fantasia()) == ConverterMaiusculas(Nome)) {
        try {
            EnterPesquisa(nullptr);
        } catch (const EAbort &) {
        }
        return;
    }
    if (!Cliente->IsEmpty()) DbgCliente->setFocus();
    MostrarConta(false);
    if (!DbgCliente->hasFocus() && Cliente->IsEmpty()) FocarPrimeiroCampo();
}

void TVidaCliente::ArrumarCliente() {
    // Sets the order, titles and visibility of the list. FormResize assigns its widths by
    // position, so the order of this table must match its percentages: eight columns with the
    // telephones, six without.
    const bool fones = ColunaBuscaCpf == QLatin1String("FoneResidencial");
    const struct {
        const char *nome, *titulo;
    } visiveis[] = {{"fantasia", "Nome Fantasia"}, {"nome", "Razão social"},   {"foneresidencial", "Fone Residencial"},
                    {"fonecomercial", "Fone Comercial"}, {"identidade", "Identidade"}, {"cpf", "CPF"},
                    {"cgc", "CNPJ"},                 {"codigo", "Código"}};
    for (sql::Field *f : Cliente->FieldList()) f->SetVisible(false);
    int indice = 0;
    for (const auto &v : visiveis) {
        sql::Field *f = Cliente->FindField(QLatin1String(v.nome));
        if (!f) continue;
        f->SetIndex(indice++);
        f->SetDisplayLabel(QString::fromUtf8(v.titulo));
        // Columns whose names begin with "fone" appear only in phone mode; the rest of the table
        // is shown in both.
        f->SetVisible(fones || QLatin1String(v.nome).left(4) != QLatin1String("fone"));
    }
    const bool angola = PaisSistema == QLatin1String("ANGOLA");
    const auto titulo = [this](const char *nome, const QString &texto) {
        if (sql::Field *f = Cliente->FindField(QLatin1String(nome))) f->SetDisplayLabel(texto);
    };
    if (angola || TitularPaciente) titulo("fantasia", QStringLiteral("Nome Paciente"));
    if (TitularPaciente) titulo("nome", QStringLiteral("Nome Titular"));
    if (angola) {
        titulo("identidade", AngolaNif);
        for (const char *nome : {"cpf", "cgc"})
            if (sql::Field *f = Cliente->FindField(QLatin1String(nome))) f->SetVisible(false);
    }
    if (sql::Field *f = Cliente->FindField(QStringLiteral("limitecredito"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    // The widths depend on which columns are visible, so they are worked out again after each
    // opening.
    FormResize();
}

void TVidaCliente::ArrumarRecPag() {
    MostrarColunas(*RecPag, {{"documento", QStringLiteral("Documento"), ""},
                             {"datadocumento", QStringLiteral("Emissão"), "dd/mm/yy"},
                             {"formapagamento", QStringLiteral("Forma Pagamento"), ""},
                             {"datavencimento", QStringLiteral("Vencimento"), "dd/mm/yyyy"},
                             {"valorprevisto", SimboloMoeda + QStringLiteral(" Débito"), "#,##0.00"},
                             {"situacao", QStringLiteral("Situação"), ""}});
    // Widths in characters, which LargurasDebitos multiplies by the average character width of the
    // grid's font.
    for (const auto &[nome, largura] : {std::pair{"documento", 25}, {"formapagamento", 25}, {"situacao", 15}})
        if (sql::Field *f = RecPag->FindField(QLatin1String(nome))) f->SetDisplayWidth(largura);
}

// Each column as wide as its characters in the grid's font and never narrower than its heading
// (drawn bold); the document's also holds the check drawn before the text.
void TVidaCliente::LargurasDebitos() {
    const auto *modelo = qobject_cast<const sql::DatasetModel *>(DbgDebitos->model());
    if (!modelo) return;
    const QFontMetrics texto(DbgDebitos->font());
    QFont negrito = DbgDebitos->horizontalHeader()->font();
    negrito.setBold(true);
    const QFontMetrics titulo(negrito);
    for (int c = 0; c < modelo->columnCount(); ++c) {
        const sql::Field *f = modelo->fieldAt(c);
        if (!f) continue;
        // With an average character of 7 pixels, the document column gets 25 * 7 = 175, plus 34
        // for the check box, 209 in all. A heading wider than that wins, with 16 pixels of margin.
        // The 34 is the same offset used by the delegate that paints the column, so the two must
        // change together.
        int largura = qMax(texto.averageCharWidth() * f->DisplayWidth(),
                           titulo.horizontalAdvance(modelo->headerData(c, Qt::Horizontal).toString()) + 16);
        if (f->FieldName().compare(QLatin1String("documento"), Qt::CaseInsensitive) == 0) largura += 34;
        DbgDebitos->setColumnWidth(c, largura);
    }
}

void TVidaCliente::ArrumarPetAnimal() {
    MostrarColunas(*PetAnimal, {{"nome", QStringLiteral("Nome"), ""},
                                {"nascimento", QStringLiteral("Nascimento"), ""},
                                {"sexo", QStringLiteral("Sexo"), ""},
                                {"raca", QStringLiteral("Raça [F3]"), ""},
                                {"falecimento", QStringLiteral("Morte"), ""},
                                {"pelagem", QStringLiteral("Pelagem [F3]"), ""},
                                {"especie", QStringLiteral("Espécie [F3]"), ""}});
}

void TVidaCliente::CarregarAnimais() {
    // Without a current customer the query still runs, with an empty id, so the animals of the
    // customer shown before do not stay in the grid.
    const sql::Field *id = Cliente->Active() && !Cliente->IsEmpty() ? Cliente->FindField(QStringLiteral("id_cliente"))
                                                                    : nullptr;
    AbreSql(*PetAnimal, Rede(),
            "select * from petanimal where id_cliente=" + ColocarAspas(id ? id->AsString() : QString()) +
                " order by nome");
    FormatarTitulosGrade(DbgPetAnimal, 0x000080, 0xFFFFFF, -1);  // maroon
}

// Paid before, on or after the due date, in days written with four digits.
void TVidaCliente::ArrumarPago() {
    if (sql::Field *f = Pago->FindField(QStringLiteral("valorprevisto"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    if (sql::Field *f = Pago->FindField(QStringLiteral("valorreal"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

// ---- Searching ----

bool TVidaCliente::Buscar(const QString &sql) {
    // Replaces the list even when nothing is found, so after a false result Fantasia() is empty.
    // Opening the dataset also runs ArrumarCliente.
    AbreSql(*Cliente, Rede(), sql);
    return Cliente->Active() && !Cliente->IsEmpty();
}

// An exact look-up in the customer table, without the active-customer condition.
bool TVidaCliente::BuscarExato(const QString &coluna, const QString &valor) {
    // `coluna` enters the statement as it stands and must come from the code; only `valor` is
    // quoted. Leaving out the active condition means that inactive customers are found too.
    return Buscar("select " + ColunasCliente + " from " + TabelaClientes + " where " + coluna + "=" +
                  ColocarAspas(valor) + " limit 0,1");
}

QString TVidaCliente::Fantasia() const {
    // The name of the customer under the cursor, or empty when the list is closed or has no rows.
    // Callers use the empty name as "no customer".
    const sql::Field *f = Cliente->Active() ? Cliente->FindField(QStringLiteral("fantasia")) : nullptr;
    return f && !Cliente->IsEmpty() ? f->AsString() : QString();
}

QString TVidaCliente::RotuloNome() const { return LbNomeFantasia->text(); }

void TVidaCliente::FocarPrimeiroCampo() {
    // The CNPJ field wins over the CPF field when both are requested; without either, the name
    // field is used.
    if (FocarCnpj) CnpjCliente->setFocus();
    else if (FocarCpf) CpfCliente->setFocus();
    else NomePesquisaCliente->setFocus();
}

// True means stop: the current customer is not of the type this station may show, and the user has
// been told so. With no type configured or an empty list the customer passes, so a name not yet
// registered can still be handled.
bool TVidaCliente::ForaDoPerfil(QWidget *focar) {
    if (VidaExibirTipoCliente.isEmpty() || Cliente->IsEmpty() ||
        Cliente->FieldByName(QStringLiteral("tipocli"))->AsString() == VidaExibirTipoCliente)
        return false;
    MostrarMensagem(ApelidoUsuario + ", [" + RotuloNome() + "]" + " fora do perfil da configuração !!!",
                    QStringLiteral("Atenção"), QStringLiteral("OK"), 0, focar);
    return true;
}

// The Enter of each control, which is identified by `campo`; null stands for the search made at
// opening. Branches that only fill the list return after moving the focus to it. The closed
// account of the list and the fields left empty run on to the end, where SigaClienteClick decides.
void TVidaCliente::EnterPesquisa(QWidget *campo) {
    const QString L = ColunasCliente;
    const QString base = "select " + L + " from " + TabelaClientes + " where " + CondicaoAtivo;
    if (campo == DbgCliente) {
        DesmarcarItem(QStringLiteral("e"));
        TotalSelecionado->setText(QStringLiteral("0,00 "));
        NomeInicial = Fantasia();
        // With the account already open, this second Enter is the choice. With it closed, the code
        // goes on to the end and opens the account instead.
        if (m_contaAberta) {
            NomePesquisaCliente->setText(Fantasia());
            SigaClienteClick();
            return;
        }
    } else if (campo == CpfCliente) {
        const QString texto = Aparar(CpfCliente->text());
        // Only a text that begins with 1 to 9 starts a search; anything else leaves the list as it
        // is.
        if (texto.isEmpty() || texto.at(0) < QLatin1Char('1') || texto.at(0) > QLatin1Char('9')) return;
        if (!Buscar(base + " " + ColunaBuscaCpf + " like " + Prefixo(texto) + " limit 0,10"))
            Aviso(", " + ColunaBuscaCpf + " não encontrado.", CpfCliente);
        DbgCliente->setFocus();
        return;
    } else if (campo == CnpjCliente) {
        bool numero = false;
        // The first four characters must read as a number above zero; otherwise nothing is
        // searched.
        const int inicio = CnpjCliente->text().left(4).toInt(&numero);
        if (!numero || inicio <= 0) return;
        if (!BuscarExato(ColunaBuscaCnpj, CnpjCliente->text()))
            Aviso(", " + ColunaBuscaCnpj + " não encontrado.", CnpjCliente);
        NomePesquisaCliente->setText(Fantasia());
        SigaClienteClick();
        return;
    } else if (campo == nullptr) {
        // The search VidaMostrar starts: the account of the name it was given.
        if (!Buscar(base + " Fantasia like " + Prefixo(Aparar(NomePesquisaCliente->text())))) {
            SigaClienteClick();
            return;
        }
        if (ForaDoPerfil(nullptr)) return;
        // The focus has to move before the account is shown. eventFilter closes the account when
        // the list gains the focus, so the opposite order could hide it again at once.
        DbgCliente->setFocus();
        MostrarConta(true);
        AnalisaCredito(this);
        PageChange();
        return;
    } else if (campo == NomePesquisaCliente && !Aparar(NomePesquisaCliente->text()).isEmpty()) {
        if (!Buscar(base + " Fantasia like " + Prefixo(Aparar(NomePesquisaCliente->text())))) {
            SigaClienteClick();
            return;
        }
        if (ForaDoPerfil(nullptr)) return;
        // Only the list is filled here; the next Enter, now on the list, opens the account.
        DbgCliente->setFocus();
        return;
    } else if (campo == RazaoSocialCliente && !Aparar(RazaoSocialCliente->text()).isEmpty()) {
        if (!Buscar(base + "  nome like " + Prefixo(Aparar(RazaoSocialCliente->text())) + " limit 0,10"))
            Aviso(", " + RazaoSocialCliente->text() + " não encontrado.", RazaoSocialCliente);
        DbgCliente->setFocus();
        return;
    } else if (campo == IdentidadeCliente && !Aparar(IdentidadeCliente->text()).isEmpty()) {
        if (!BuscarExato(QStringLiteral("identidade"), IdentidadeCliente->text())) {
            MostrarMensagem(ApelidoUsuario + ", " + LbIdentidade->text() + " não encontrada.", QStringLiteral("Atenção"),
                            QStringLiteral("OK"));
            IdentidadeCliente->setFocus();
            return;
        }
        NomePesquisaCliente->setText(Fantasia());
        SigaClienteClick();
        return;
    } else if (campo == CodigoCliente) {
        const QString texto = CodigoCliente->text();
        // A code made only of digits and slashes is filled with zeros to ten places: "123" becomes
        // "0000000123". Any other code is compared in capitals, so "ab12" is searched as "AB12".
        bool soDigitos = true;
        for (QChar c : texto)
            if (!c.isDigit() && c != QLatin1Char('/')) soDigitos = false;
        const QString codigo = soDigitos ? FormatarZeros(10, FiltrarDigitos(texto, 0).toLongLong())
                                         : ConverterMaiusculas(texto);
        if (!BuscarExato(QStringLiteral("codigo"), codigo))
            Aviso(", Código [" + codigo + "] não encontrado.", CodigoCliente);
        DbgCliente->setFocus();
        return;
    } else if (campo == DocumentoFinanceiro && !DocumentoFinanceiro->text().isEmpty()) {
        // The join brings in a second table that shares column names such as `recno` and
        // `historico`, so each column is prefixed. `distinct` leaves one row for a customer with
        // several matching documents. The text also stays in force afterwards: AnalisaCredito uses
        // it to filter his receivables.
        QStringList colunas;
        for (const QString &c : ColunasCliente.split(QLatin1Char(','))) colunas << "cliente." + c;
        Buscar("select distinct " + colunas.join(QLatin1Char(',')) +
               " from cliente inner join recpag on cliente.fantasia=recpag.cliente where recpag.tipo=" +
               ColocarAspas(QStringLiteral("2")) + " and recpag.documento like " +
               Prefixo(DocumentoFinanceiro->text()));
        DbgCliente->setFocus();
        return;
    }
    // The customer grid, or an empty field: the row's name when the typed one begins it.
    // An empty list never empties the name typed.
    if (campo == DbgCliente && !Fantasia().isEmpty()) NomePesquisaCliente->setText(Fantasia());
    // Accents are left out of the comparison. With "Jose" typed and "José Silva" under the cursor,
    // the first four letters agree and the field receives the full name, which is what
    // SigaClienteClick then looks up.
    const QString digitado = RemoverAcentos(Aparar(NomePesquisaCliente->text()));
    if (!Cliente->IsEmpty() && digitado == RemoverAcentos(Fantasia().left(NomePesquisaCliente->text().size())))
        NomePesquisaCliente->setText(Fantasia());
    SigaClienteClick();
}

// Refreshes the list at each key. `texto` includes the letter just typed, which the field itself
// does not hold yet. The document and code fields have no branch here and are searched only on
// Enter.
void TVidaCliente::PesquisaIncremental(QLineEdit *campo, const QString &texto) {
    const QString base = "select " + ColunasCliente + " from " + TabelaClientes + " where " + CondicaoAtivo;
    const QString padrao = Prefixo(texto);
    if (campo == NomePesquisaCliente) {
        // The text with the key just typed: the highlighted row may only begin the text before it.
        if (ConverterMaiusculas(Fantasia()) == ConverterMaiusculas(texto)) return;
        Buscar(base + " fantasia like " + padrao + " Order by fantasia limit 0,20");
    } else if (campo == RazaoSocialCliente) {
        Buscar(base + " nome like " + padrao + " Order by Nome limit 0,20");
    } else if (campo == IdentidadeCliente) {
        Buscar(base + " identidade like " + padrao + " Order by identidade limit 0,10");
    } else if (campo == CpfCliente) {
        Buscar(base + " " + ColunaBuscaCpf + " like " + padrao + " Order by " + ColunaBuscaCpf + " limit 0,10");
    } else if (campo == CnpjCliente) {
        Buscar(base + " " + ColunaBuscaCnpj + " like " + padrao + " Order by " + ColunaBuscaCnpj + " limit 0,10");
    }
}

// ---- The choice ----

void TVidaCliente::LimparEscolha() {
    ClienteEscolhido.clear();
    ApelidoClienteEscolhido.clear();
    FoneClienteEscolhido.clear();
}

// The strings are set before accept(), because the caller reads them as soon as the dialog
// returns.
void TVidaCliente::Escolher(const QString &fantasia, const QString &apelido, const QString &fone) {
    ClienteEscolhido = fantasia;
    ApelidoClienteEscolhido = apelido;
    FoneClienteEscolhido = fone;
    accept();
}

// The release dialog stands alone: the screen steps aside while it is open.
bool TVidaCliente::LiberarFora(const QString &titulo, const QString &direito, const QString &texto) {
    // The window is moved out of sight and not hidden, since hiding a dialog ends the exec() it
    // runs in. Its position is put back after the answer.
    const QPoint antes = pos();
    if (isVisible()) move(antes.x(), -10000);
    const bool liberado = Liberar(titulo, direito, texto);
    if (isVisible()) move(antes);
    return liberado;
}

bool TVidaCliente::AtividadeLiberada() {
    // True lets the choice go on: no blocked activity is configured, the list is empty, or the
    // customer has another activity. Otherwise the user is told and the caller must stop.
    if (AtividadeBloqueio.isEmpty() || Cliente->IsEmpty() ||
        Cliente->FieldByName(QStringLiteral("atividade"))->AsString() != AtividadeBloqueio)
        return true;
    MostrarMensagem(ApelidoUsuario + ", este cliente está com Atividade Bloqueada na Configuração," +
                        " não será possível efetivar Transação !!!",
                    QStringLiteral("Atenção..."), QStringLiteral("ERRO"), Cor::Amarelo, DbgCliente);
    return false;
}

// Called twice for one choice. The first time it finds the customer and opens his account; with
// the account open it runs the blocking rules in order (negative limit, overdue debts, limit
// exceeded, activity) and accepts the dialog only when each is passed or released. A return
// without Escolher leaves the screen open.
void TVidaCliente::SigaClienteClick() {
    if (ForaDoPerfil(NomePesquisaCliente)) return;
    const QString nome = Aparar(NomePesquisaCliente->text());
    if (nome.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + ", o [" + RotuloNome() + "]" + " não pode ficar em Branco.",
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        return;
    }
    QSqlQuery q;
    // The look-up leaves out the active condition, so an inactive customer is found and the user
    // is not asked to register the same name again.
    const bool achou = AbreSql(q, Rede(), "select " + ColunasCliente + " from " + TabelaClientes +
                                              " where Fantasia=" + ColocarAspas(nome) + " limit 0,1") &&
                       q.next();
    if (!achou) {
        if (!PodeIncluirCliente) {
            LimparEscolha();
            MostrarMensagem(ApelidoUsuario + ", [" + RotuloNome() + "] [" + nome + "] não Encontrado !!!",
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"));
            NomePesquisaCliente->setFocus();
            return;
        }
        if (MostrarMensagem(ApelidoUsuario + ", [" + RotuloNome() + "] [" + nome + "] não Encontrado. Deseja Cadastra-lo ?",
                            QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) != QLatin1String("SIM")) {
            LimparEscolha();
            return;
        }
        // The screen is minimised while the registration is open. Whether a record was saved is
        // learnt only from the search that follows; if the name is still missing, the user goes
        // back to the name field.
        const bool visivel = isVisible();
        if (visivel) showMinimized();
        Cadastrar(nome);
        if (visivel) showMaximized();
        if (!BuscarExato(QStringLiteral("Fantasia"), nome)) {
            NomePesquisaCliente->setFocus();
            return;
        }
        // A customer registered just now is chosen at once, after the activity test alone; he does
        // not pass through the opening of the account or the debt rules below.
        if (!AtividadeLiberada()) return;
        Escolher(nome, Cliente->FieldByName(QStringLiteral("apelido"))->AsString(),
                 Cliente->FieldByName(QStringLiteral("fonecomercial"))->AsString());
        return;
    }
    // From here on the name as stored is used, not as typed, because the queries and comparisons
    // below depend on it.
    const QString fantasia = q.value(QStringLiteral("fantasia")).toString();
    // The grid stands on the customer found, whose account is analysed.
    if (Fantasia() != fantasia && !Cliente->Locate(QStringLiteral("fantasia"), fantasia))
        BuscarExato(QStringLiteral("Fantasia"), fantasia);
    if (!m_contaAberta) {
        MostrarConta(true);
        // AnalisaCredito works out the balance for NomeInicial, so the name must be set before the
        // call.
        NomeInicial = fantasia;
        AnalisaCredito(this);
        PageChange();
        return;
    }
    // A negative limit is a refusal with no release possible. Zero means that no limit is checked,
    // since the later test asks for a limit above zero.
    const double limite = q.value(QStringLiteral("limitecredito")).toDouble();
    if (limite < 0) {
        MostrarMensagem(ApelidoUsuario + ", não é possível fazer Vendas " + "para este [" + RotuloNome() + "]" +
                            " pois ele está com limite de Crédito Negativo !!!",
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        LimparEscolha();
        return;
    }
    // The customer's own number of days wins over the general one when it is above zero. With 10
    // days and the server's date on the 31st, a receivable due before the 21st blocks, and one due
    // on the 21st does not. When the result is zero or less, overdue dates are not looked at and
    // only receivables of type 8 ask for a release.
    const int proprios = q.value(QStringLiteral("diasbloqueio")).toInt();
    const int dias = proprios > 0 ? proprios : DiasAtrasoBloqueio;
    if (dias <= 0) {
        if (!RetornaValorSql("select recno from recpag where Cliente=" + ColocarAspas(fantasia) + " and Tipo=8 limit 0,1",
                             Rede())
                 .isEmpty()) {
            MostrarMensagem(ApelidoUsuario + " [" + RotuloNome() +
                                "] com pendência Financeira em Fundos Perdidos . Será necessário entrar com a Senha do "
                                "Supervisor ou desistir da Operação. Tecle (Enter) !!!",
                            QStringLiteral("Cliente em Débito !!!"), QStringLiteral("OK"), Cor::Amarelo);
            if (!LiberarFora(QStringLiteral("Liberação de Cliente"), QStringLiteral("Supervisor"),
                             "Liberada Venda / Pedido para o Cliente(a) " + fantasia + " Fundos Perdidos !!!"))
                return;
        }
    } else if (!RetornaValorSql("select recno from recpag where Cliente=" + ColocarAspas(fantasia) +
                                    " and (Tipo='2' or Tipo='8') and DataVencimento<" +
                                    FormatarDataSql(FormatarData(DataServidor.addDays(-dias))) + " limit 0,1",
                                Rede())
                    .isEmpty()) {
        const QString senha = ChaveLiberacao.toUpper() == QLatin1String("SUPERVISOR")
                                  ? QStringLiteral(". Será necessário entrar com a Senha do Supervisor ou desistir da Operação. Tecle (Enter) !!!")
                                  : QStringLiteral(". Será necessário entrar com a Senha de liberação ou desistir da Operação. Tecle (Enter) !!!");
        MostrarMensagem(ApelidoUsuario + " [" + NomePesquisaCliente->text() +
                            "] com pendência Financeira em aberto maior que a qtde de " + "dias Suportavel que é = " +
                            QString::number(dias) + senha,
                        QStringLiteral("Cliente em Débito !!!"), QStringLiteral("OK"), Cor::Amarelo);
        // Without the release the method returns with the screen still open, so the user can
        // receive a payment or pick another customer.
        if (!LiberarFora(QStringLiteral("Liberação de Cliente"), ChaveLiberacao,
                         "Liberada Venda / Pedido para o Cliente(a) " + fantasia))
            return;
    }
    const QString chaves = QStringLiteral("agenda,movimento,oficina,pet");
    // The origin is searched as a piece of the list above, and an empty text is contained in any
    // text, hence the first test. The debt is read from the Saldo label, so AnalisaCredito must
    // have run for this customer, which the first pass guarantees. A debt equal to the limit still
    // passes.
    if (!OrigemChamada.isEmpty() && chaves.contains(OrigemChamada) && limite > 0 &&
        ConverterTextoReal(Saldo->text()) > limite) {
        const QString crlf = QStringLiteral("\r\n");
        MostrarMensagem(ApelidoUsuario + " [" + RotuloNome() + "] com Limite de " +
                            "crédito estourado !!! Para resolver execute de uma das formas abaixo:" + crlf + crlf +
                            " 1 - Aumente o Limite de Crédito do cliente." + crlf +
                            " 2 - Efetive algum pagamento Pendente." + crlf +
                            " 3 - Entre com senha de Supervisor no Pagamento para Liberar." + crlf +
                            " 4 - Se a Venda for feita com forma de Pagamento Dinheiro ou uma Forma vista ou com dias "
                            "para receber = zero, conforme consta na tabela de Forma de Pagamento !!! Tecle (Enter) !!!",
                        QStringLiteral("Limite Excedido !!!"), QStringLiteral("OK"), Cor::Amarelo);
        // With this option on, the choice stops after the message and no release is offered.
        if (vidasenhacredito) return;
        if (!LiberarFora(QStringLiteral("Liberação de Limite de crédito"), QStringLiteral("caixaliberalimite"),
                         "Liberada venda com limite de crédito estourado cliente " + fantasia))
            return;
    }
    // Taken while the account is still on screen, for the caller to read after the dialog closes.
    CreditoDisponivelTexto = SaldoDisponivel->text();
    if (!AtividadeLiberada()) return;
    Escolher(fantasia, q.value(QStringLiteral("apelido")).toString(), q.value(QStringLiteral("fonecomercial")).toString());
}

void TVidaCliente::SaidaClienteClick() {
    // Leaving empties the choice and the credit text before rejecting, so the caller cannot take a
    // value from an earlier customer as the result.
    LimparEscolha();
    CreditoDisponivelTexto.clear();
    reject();
}

void TVidaCliente::RejeitadoClick() { SaidaClienteClick(); }

// ---- The account ----

void TVidaCliente::MostrarConta(bool mostrar) {
    // The flag decides whether the next Enter opens the account or chooses the customer. It is set
    // even for a user who may not see the receivables; for him only the grid stays hidden.
    m_contaAberta = mostrar;
    DbgDebitos->setVisible(mostrar && VerificarDireito(QStringLiteral("vidaverfinanceiro"), false));
    PnSaldo->setVisible(mostrar);
}

// Reads the account again after something changed it. The marks are dropped first, since the rows
// they point to may be gone, and the focus comes last because the grid can take it only once it is
// visible.
void TVidaCliente::ReverConta(QWidget *foco) {
    DesmarcarItem(QStringLiteral("e"));
    TotalSelecionado->setText(SomaMarca());
    AnalisaCredito(RecPag);
    MostrarConta(true);
    if (foco) foco->setFocus();
    else if (DbgDebitos->isVisible()) DbgDebitos->setFocus();
}

void TVidaCliente::EsconderConta() {
    Page->setTabText(0, PaginaSemConta);
    MostrarConta(false);
}

// `origem` controls how much is redone. Null keeps the receivables already loaded and only
// recalculates the figures; `EdMulta` reloads them but leaves the rates on screen untouched; any
// other origin also sets the rates again from the customer.
void TVidaCliente::AnalisaCredito(QObject *origem) {
    // A document typed in the search bar goes on filtering the receivables of the customer opened.
    const QString filtro = DocumentoFinanceiro->text().isEmpty()
                               ? QString()
                               : " and Documento like " + Prefixo(DocumentoFinanceiro->text()) + " ";
    for (QLabel *l : {SaldoDisponivel, Saldo, SaldoCorrigidoLb}) l->setText(QStringLiteral("0,00 "));
    const bool temCliente = Cliente->Active() && !Cliente->IsEmpty();
    auto valor = [this, temCliente](const char *campo) {
        return temCliente ? Cliente->FieldByName(QLatin1String(campo))->AsFloat() : 0.0;
    };
    if (origem != EdMulta) {
        // A rate above zero in the customer's row is used, and one below zero means he pays none.
        // Zero falls back to the general rate: for the fine only if the field shows zero, so a
        // fine already there is kept, while the interest is replaced in any case.
        const double multa = valor("multa"), juros = valor("juros");
        if (multa > 0) EdMulta->setText(FormatarNumero(multa, 2));
        else if (multa < 0) EdMulta->setText(QStringLiteral("0,00"));
        else if (ConverterTextoReal(EdMulta->text()) == 0) EdMulta->setText(TextoValorSimples(multaatraso));
        if (juros > 0) EdJuros->setText(FormatarNumero(juros, 2));
        else if (juros < 0) EdJuros->setText(QStringLiteral("0,00"));
        else EdJuros->setText(TextoValorSimples(JurosMora));
    }
    // For this name the list is cut to a hundred rows and the totals stay at zero, because the
    // balance is not worked out.
    const bool semSaldo = ConverterMaiusculas(NomeInicial) == ConverterMaiusculas(NomeSemSaldo);
    if (origem) {
        const QString limite = semSaldo ? QStringLiteral(" limit 0,100") : QString();
        if (TabelaClientes == QLatin1String("cliente")) {
            AbreSql(*RecPag, Rede(),
                    "select recno,empresa,anexado,cliente,clienteconta,nf,historico,documento,datadocumento,"
                    "formapagamento,datavencimento,valorprevisto,valorreal,tipo,numerodocumento,datahoraatualizado,"
                    "operador from recpag where Cliente=" +
                        ColocarAspas(Fantasia()) + " and (Tipo='8' or Tipo='2') " + filtro + " order by DataVencimento" +
                        limite);
            LargurasDebitos();
        } else {
            // Potential customers have no receivables. `limit 0,0` opens the same columns without
            // rows, so the grid and the code that reads its fields keep working.
            AbreSql(*RecPag, Rede(),
                    QStringLiteral("select recno,anexado,empresa,cliente,nf,clienteconta,historico,documento,"
                                   "datadocumento,formapagamento,datavencimento,valorprevisto,valorreal,tipo,"
                                   "numerodocumento,datahoraatualizado,operador from recpag limit 0,0"));
        }
    }
    double devido = 0, corrigido = 0;
    if (!semSaldo) {
        QString resumo;
        // The totals come back inside a text, the debt between square brackets and the corrected
        // amount between round ones: "[150,00] (162,30)" gives 150 and 162.30. A missing or
        // unclosed pair gives 0.
        VerificarLimiteCredito(NomeInicial, resumo);
        const auto entre = [&resumo](QChar abre, QChar fecha) {
            const qsizetype a = resumo.indexOf(abre), f = resumo.indexOf(fecha, a + 1);
            return a >= 0 && f > a ? ConverterTextoReal(resumo.mid(a + 1, f - a - 1)) : 0.0;
        };
        devido = entre(QLatin1Char('['), QLatin1Char(']'));
        corrigido = entre(QLatin1Char('('), QLatin1Char(')'));
        Page->setTabText(0, devido != 0 ? QStringLiteral("&1 - Pagamentos em Aberto ( Barra de Espaço Seleciona )")
                                        : QStringLiteral("&1 - Nenhuma Pendência ( Barra de Espaço Seleciona )"));
    }
    PnSaldo->show();
    const double limite = valor("limitecredito");
    LimiteCredito->setText(FormatarNumero(limite, 2) + " ");
    TipoCli->setText(temCliente ? Cliente->FieldByName(QStringLiteral("tipocli"))->AsString() : QString());
    // The dental edition shows the health plan in the activity's place.
    const QString campoAtividade =
        SistemaAtivo.text() == QLatin1String("Dental Zelvar") ? QStringLiteral("planosaude") : QStringLiteral("atividade");
    Atividade->setText(temCliente ? Cliente->FieldByName(campoAtividade)->AsString() : QString());
    SaldoCorrigidoLb->setText(FormatarNumero(corrigido, 2) + " ");
    SaldoDisponivel->setText(FormatarNumero(limite - ConverterTextoReal(SaldoCorrigidoLb->text()), 2) + " ");
    // The available credit above subtracts the corrected debt, while this test uses the debt
    // without correction. With a limit of 1000, a debt of 900 and a corrected total of 1050, the
    // label shows -50,00 and is still green. A limit of zero never counts as exceeded.
    const bool estourado = limite > 0 && limite < devido;
    for (QLabel *l : {Saldo, SaldoDisponivel})
        Pintar(l, estourado ? QColor(Qt::red) : QColor(Qt::green), estourado ? QColor(Qt::white) : QColor(Qt::black));
    // The refusal button is of use only when the limit is exceeded.
    Rejeitado->setEnabled(estourado);
    Saldo->setText(devido > 0 ? FormatarNumero(devido, 2) + " " : QStringLiteral("0,00 "));
}

void TVidaCliente::PageChange() {
    // Loads only the page in view, so moving through customers does not run the queries of all of
    // them. It is called when the page changes and again after an account is opened.
    const QString cliente = Fantasia();
    QWidget *pagina = Page->currentWidget();
    if (pagina == PgPago) {
        // Settled receivables are those of type 4 with an amount paid; the newest fifty are read.
        AbreSql(*Pago, Rede(),
                "select documento,datadocumento,formapagamento,datavencimento,valorprevisto,datapagamento,valorreal "
                "from recpag where cliente=" +
                    ColocarAspas(cliente) + " and Tipo=" + ColocarAspas(QStringLiteral("4")) +
                    " and valorreal>0 order by datapagamento desc limit 0,50");
    } else if (pagina == PgFidelidade) {
        PgFidelidadeTotalChange();
    } else if (pagina == PgAnimal) {
        CarregarAnimais();
    } else if (pagina == PgCreditos) {
        CarregarCreditos();
    } else if (pagina == PgContato) {
        AbreSql(*Contat, Rede(), "select * from contat where fantasia=" + ColocarAspas(cliente) + " order by contato");
    } else if (pagina == PgDebitos && m_contaAberta) {
        // When the customer's short name equals his full name, the contacts page is titled as his
        // dependants.
        const bool dependentes =
            !Cliente->IsEmpty() && cliente == Cliente->FieldByName(QStringLiteral("nome"))->AsString();
        Page->setTabText(Page->indexOf(PgContato), dependentes ? QStringLiteral("&3 - Dependentes")
                                                               : QStringLiteral("&3 - Contatos"));
        if (!cliente.isEmpty()) NomePesquisaCliente->setText(cliente);
    }
}

// The customer's last hundred credit movements, newest first. An installation without the
// credits table shows an empty list.
void TVidaCliente::CarregarCreditos() {
    if (!ExisteArquivoMySql(*Rede(), QStringLiteral("select * from creditos limit 0,0"))) {
        Creditos->Close();
        return;
    }
    AbreSql(*Creditos, Rede(),
            "select * from creditos where fantasia=" + ColocarAspas(Fantasia()) + " order by data desc limit 0,100");
    FormatarTitulosGrade(DbgCreditos, Cor::Marinho, Cor::Branco, -1);
}

void TVidaCliente::SelecionarClick() {
    if (!m_contaAberta)
        Aviso(", defina Primeiro o [" + RotuloNome() + "] pressionando (Enter) sobre o nome !!!", DbgCliente);
    Selecionar->setEnabled(false);
    // This has to be read before DesmarcarItem empties the marks, because it makes the button a
    // switch: with anything marked it only clears, with nothing marked it marks each receivable
    // loaded.
    const bool marcados = Variaveis && !Variaveis->CbMarca.isEmpty();
    DesmarcarItem(QStringLiteral("e"));
    if (!marcados && RecPag->Active()) {
        for (int i = 0; i < RecPag->RecordCount(); ++i)
            MarcarItem(RecPag->ValueAt(i, RecPag->FieldByName(QStringLiteral("recno"))).toString());
        // Goes back to the first row after marking; the total is then summed from the marks and
        // the grid repainted, since the check boxes are drawn from the marks and not from the
        // data.
        RecPag->First();
    }
    TotalSelecionado->setText(SomaMarca());
    Selecionar->setEnabled(true);
    DbgDebitos->viewport()->update();
    DbgDebitos->setFocus();
}

// "Siga" runs the Enter of the customer list; with text typed in a search field that the list
// does not show yet, the Enter of that field: what was typed is searched, never dropped.
void TVidaCliente::SigaClienteBotao() {
    // The button takes the focus when clicked, so the field used last is known only from what
    // eventFilter recorded. If the list was entered last there is no field. With "ana" typed in
    // the name field and a customer beginning with "Ana" under the cursor, the list's Enter runs;
    // any other search field with text is searched again.
    QLineEdit *campo = m_gradeEscolhida ? nullptr : m_ultimaPesquisa.data();
    const QString texto = campo ? Aparar(campo->text()) : QString();
    const bool listaMostra = campo == NomePesquisaCliente && Fantasia().startsWith(texto, Qt::CaseInsensitive);
    EnterPesquisa(texto.isEmpty() || listaMostra ? static_cast<QWidget *>(DbgCliente) : campo);
}

void TVidaCliente::AcessoCompletoClick() {
    QString nome = Aparar(NomePesquisaCliente->text());
    // The customer the list shows selected is meant, unless a name typed since names another one:
    // the list was entered last, nothing is typed, or he begins with the name typed.
    const QString escolhido = Fantasia();
    if (!escolhido.isEmpty() &&
        (m_gradeEscolhida || nome.isEmpty() || escolhido.startsWith(nome, Qt::CaseInsensitive)))
        nome = escolhido;
    const bool contaAberta = m_contaAberta;
    const bool visivel = isVisible();
    if (visivel) showMinimized();
    // Potential customers go to their own form. Otherwise an existing name opens its record, and
    // an unknown one is offered for registration to users with that right. Without a name, or when
    // the offer is refused, the registration opens with no name and mode "M".
    if (TabelaClientes == QLatin1String("clipot")) {
        if (AbrirClientePotencialConta) AbrirClientePotencialConta(nome);
        else AbrirFormularioModulo(QStringLiteral("TClientePotencial"));
    } else if (nome.isEmpty()) {
        AbrirCadastroCliente(QString(), EmpresaOrigem, QStringLiteral("M"), CpfCliente->text(), nullptr);
    } else if (!RetornaValorSql("select recno from cliente where fantasia=" + ColocarAspas(nome) + " limit 0,1", Rede())
                    .isEmpty()) {
        AbrirCadastroCliente(nome, EmpresaOrigem, QString(), CpfCliente->text(), nullptr);
    } else if (PodeIncluirCliente &&
               Perguntar(", [" + RotuloNome() + "]" + " [" + nome + "] não encontrado. Deseja cadastra-lo ?")) {
        AbrirCadastroCliente(nome, EmpresaOrigem, QString(), CpfCliente->text(), nullptr);
    } else {
        AbrirCadastroCliente(QString(), EmpresaOrigem, QStringLiteral("M"), CpfCliente->text(), nullptr);
    }
    if (visivel) showMaximized();
    if (nome.isEmpty()) return;
    // The record may have been changed or created in the form just closed, so the list is read
    // again from the database.
    Buscar("select " + ColunasCliente + " from " + TabelaClientes + " where " + CondicaoAtivo + " fantasia like " +
           Prefixo(nome) + " Order by Fantasia limit 0,30");
    // An account that was open comes back as it was, read again, with the list in hand: the
    // next Enter there chooses the customer. Entering a search field would hide it.
    if (contaAberta && (Fantasia() == nome || Cliente->Locate(QStringLiteral("fantasia"), nome))) {
        NomeInicial = nome;
        // Entering the list closes the account, so it gets the focus before ReverConta opens it.
        // The second request for the same focus inside ReverConta then causes no new focus event
        // and the account stays open.
        DbgCliente->setFocus();
        ReverConta(DbgCliente);
        return;
    }
    FocarPrimeiroCampo();
}

void TVidaCliente::FormResize() {
    if (!Cliente->Active()) return;
    const int largura = DbgCliente->viewport()->width();
    const bool fones = ColunaBuscaCpf == QLatin1String("FoneResidencial");
    // Percentages of the visible width, in the column order set by ArrumarCliente. They add up to
    // 94 and 97, so the columns fit without a horizontal bar: at 1000 pixels the first column gets
    // 300 without telephones. The count is limited to the columns present, since some may be
    // hidden.
    static const int comFones[] = {25, 14, 10, 10, 8, 10, 10, 7}, semFones[] = {30, 14, 13, 14, 16, 10};
    const int *partes = fones ? comFones : semFones;
    const int n = qMin(fones ? 8 : 6, DbgCliente->model()->columnCount());
    for (int i = 0; i < n; ++i) DbgCliente->setColumnWidth(i, largura * partes[i] / 100);
}

void TVidaCliente::MostrarCliente() {
    // Without a current customer all the fields are emptied, so nothing of the previous one stays
    // on screen. The pages that need a query of their own are reloaded only if they are in view.
    const bool tem = Cliente->Active() && !Cliente->IsEmpty();
    auto texto = [this, tem](const char *campo) {
        const sql::Field *f = tem ? Cliente->FindField(QLatin1String(campo)) : nullptr;
        return f ? f->AsString() : QString();
    };
    FormaPagamento->setText(texto("formapagamento"));
    Vencimento->setText(texto("vencimento"));
    Extra1->setText(texto("extra1"));
    Extra2->setText(texto("extra2"));
    Endereco->setText(texto("endereco"));
    Bairro->setText(texto("bairro"));
    Referencia->setText(texto("referencia"));
    DiasJuros->setText(texto("diasjuros"));
    {
        const sql::Field *credito = tem ? Cliente->FindField(QStringLiteral("credito")) : nullptr;
        SaldoCreditos->setText(FormatarNumero(credito ? credito->AsFloat() : 0, 2));
    }
    if (Page->currentWidget() == PgCreditos) CarregarCreditos();
    const sql::Field *historico = tem ? Cliente->FindField(QStringLiteral("historico")) : nullptr;
    HistoricoCliente->setPlainText(historico ? QString::fromUtf8(historico->AsBytes()) : QString());
    EdEndereco->setText(texto("enderecocomercial"));
    EdComplemento->setText(texto("complementocomercial"));
    EdCep->setText(texto("cepcomercial"));
    EdCidade->setText(texto("cidadecomercial"));
    EdBairro->setText(texto("bairrocomercial"));
    const sql::Field *assinatura = tem ? Cliente->FindField(QStringLiteral("assinatura")) : nullptr;
    QPixmap figura;
    // If the signature is missing or cannot be read as a picture, the pixmap stays empty and the
    // label is cleared.
    if (assinatura) figura.loadFromData(assinatura->AsBytes());
    Assinatura->setPixmap(figura);
    if (Page->currentWidget() == PgFidelidade) PgFidelidadeTotalChange();
    if (Page->currentWidget() == PgAnimal) CarregarAnimais();
}

// The business address typed on the signature page, written to the customer's row.
void TVidaCliente::GravarEnderecoComercial() {
    if (!Cliente->Active() || Cliente->IsEmpty()) return;
    // The row is addressed by its record number, converted to an integer so that only digits reach
    // the statement.
    const QString recno = Cliente->FieldByName(QStringLiteral("recno"))->AsString();
    const QString sql = "update " + TabelaClientes + " set enderecocomercial=" + ColocarAspas(EdEndereco->text()) +
                        ",complementocomercial=" + ColocarAspas(EdComplemento->text()) +
                        ",cepcomercial=" + ColocarAspas(EdCep->text()) + ",cidadecomercial=" +
                        ColocarAspas(EdCidade->text()) + ",bairrocomercial=" + ColocarAspas(EdBairro->text()) +
                        " where recno=" + QString::number(recno.toLongLong());
    if (!ExecutaSql(sql, Rede()))
        Aviso(", o endereço comercial não foi gravado !!!", EdCep, QStringLiteral("ERRO"));
    MostrarMensagem(ApelidoUsuario + ", Gravado informação em Cliente !!!", QStringLiteral("Atenção..."),
                    QStringLiteral("ERRO"));
    // The list still holds the old address. Reading it again brings the new one into the fields
    // the next time the customer is shown.
    Cliente->Refresh();
    Page->setCurrentWidget(PgDebitos);
    DbgCliente->setFocus();
}

void TVidaCliente::PgFidelidadeTotalChange() {
    const QString cliente = Fantasia();
    const QString base = "select empresa,numero,dataprocessado,valorbonus,dataconverssao,valorutilizado,numeroutilizado "
                         "from clientefidelidade where fantasia=" + ColocarAspas(cliente);
    // The sub-page in view chooses the query for the shared dataset. A bonus of 50,00 with 20,00
    // used satisfies both conditions and appears in both lists.
    const bool disponivel = PgFidelidadeTotal->currentWidget() == PgBonus;
    AbreSql(*ClienteFidelidade, Rede(),
            base + (disponivel ? " and valorutilizado<valorbonus order by dataprocessado desc"
                               : " and valorutilizado>0 order by dataconverssao desc"));
    const struct {
        const char *nome, *titulo, *formato;
    } campos[] = {{"empresa", "Empresa", ""},
                  {"numero", "Número", ""},
                  {"dataprocessado", "Processado", "dd/mm/yyyy"},
                  {"valorbonus", "R$ Bônus", "#,##0.00"},
                  {"dataconverssao", "Data Utilização", "dd/mm/yyyy"},
                  {"valorutilizado", "R$ utilizado", "#,##0.00"},
                  {"numeroutilizado", "Venda conversão", ""}};
    // These fields have no AfterOpen handler, so titles and formats are set here after each query.
    for (const auto &c : campos)
        if (sql::Field *f = ClienteFidelidade->FindField(QLatin1String(c.nome))) {
            f->SetDisplayLabel(QString::fromUtf8(c.titulo));
            if (*c.formato) f->SetDisplayFormat(QLatin1String(c.formato));
        }
    // Only the title of the sub-page in view gets its total; the other one is updated when it is
    // opened.
    if (disponivel)
        PgFidelidadeTotal->setTabText(0, "Bônus disponível = " + FormatarNumero(CalcularBonusFidelidade(cliente), 2));
    else
        PgFidelidadeTotal->setTabText(
            1, "Bônus utilizado = " +
                   FormatarNumero(SomarCampo(QStringLiteral("clientefidelidade"), QStringLiteral("valorutilizado"),
                                             "where fantasia=" + ColocarAspas(cliente) + " and valorutilizado>0",
                                             QStringLiteral("rede")),
                                  2));
}

// Sorts by asking the database again, not by reordering the rows on screen. The limit therefore
// applies to the new order: the grid shows the first fifty payments by that column, ascending,
// which need not be the fifty latest.
void TVidaCliente::DbgPagoTitleClick(int coluna) {
    const auto *modelo = qobject_cast<const sql::DatasetModel *>(DbgPago->model());
    const sql::Field *f = modelo ? modelo->fieldAt(coluna) : nullptr;
    if (!f) return;
    if (f->Calculated() || f->FieldName().toLower() == QLatin1String("situacao"))
        MostrarMensagem(ApelidoUsuario + ", essa coluna não pode ser Ordenada !!!", QStringLiteral("Atenção..."),
                        QStringLiteral("ERRO"), 0, DbgPago);
    // The column comes from the grid's own fields, never from typed text.
    AbreSql(*Pago, Rede(),
            "select documento,datadocumento,formapagamento,datavencimento,valorprevisto,datapagamento,valorreal "
            "from recpag where cliente=" +
                ColocarAspas(Fantasia()) + " and Tipo=" + ColocarAspas(QStringLiteral("4")) + " and valorreal>0 order by " +
                f->FieldName() + " limit 0,50");
}

void TVidaCliente::resizeEvent(QResizeEvent *evento) {
    ZvForm::resizeEvent(evento);
    FormResize();
}

void TVidaCliente::showEvent(QShowEvent *evento) {
    ZvForm::showEvent(evento);
    FormResize();
    // This edition shows the health plan in the activity's place, as AnalisaCredito does for later
    // customers.
    if (SistemaAtivo.text() == QLatin1String("Dental Zelvar")) {
        LbAtividade->setText(QStringLiteral(" Plano Saúde:"));
        Atividade->setText(Cliente->Active() && !Cliente->IsEmpty()
                               ? Cliente->FieldByName(QStringLiteral("planosaude"))->AsString()
                               : QString());
    }
    Page->setCurrentWidget(PgDebitos);
    // An account opened by PrepararVida must not lose the focus to a search field here, because
    // entering one closes it.
    if (!m_contaAberta) FocarPrimeiroCampo();
    if (ModuloPet() && VerificarConfigRede(QStringLiteral("petvidaanimal"))) Page->setCurrentWidget(PgAnimal);
    if (VerificarConfigLocal(QStringLiteral("paisvidatitular"))) {
        // ArrumarCliente reads this flag for its titles, and the list was opened before the window
        // was shown, so the flag is set first and the titles are applied again.
        TitularPaciente = true;
        setWindowTitle(QStringLiteral(" Situação dos Pacientes"));
        LbNomeFantasia->setText(QStringLiteral("Digite [Nome Paciente] + Enter"));
        LbRazaoSocial->setText(QStringLiteral("Digite [Nome Titular] + Enter"));
        if (Cliente->Active()) ArrumarCliente();
    }
}

// ---- Keys ----

bool TVidaCliente::TeclaPesquisa(QLineEdit *campo, QKeyEvent *tecla) {
    // Returns true when the key has been used up. The `return x, true` form runs the action and
    // then returns true.
    const int t = tecla->key();
    const bool enter = t == Qt::Key_Return || t == Qt::Key_Enter;
    // Typing in another field empties the CPF, so that the two searches do not contradict each
    // other. Enter and Esc do not count as typing, and when the CPF field is the preferred one its
    // text is kept.
    if (!enter && t != Qt::Key_Escape && campo != CpfCliente && !FocarCpf && !tecla->text().isEmpty())
        CpfCliente->clear();
    if (tecla->modifiers() & Qt::AltModifier) return TeclaAlt(t), true;
    if (enter) return EnterPesquisa(campo), true;
    if (t == Qt::Key_Escape) return SaidaClienteClick(), true;
    if (t == Qt::Key_Down) return DbgCliente->setFocus(), true;
    // The list is refreshed before the field receives the letter, so the letter is added here by
    // hand and false lets the field insert it afterwards. Backspace does not search again.
    if (t != Qt::Key_Backspace && !tecla->text().isEmpty() && tecla->text().at(0).isPrint())
        PesquisaIncremental(campo, campo->text() + tecla->text());
    return false;
}

// Alt: the fine and interest fields, and the pages with their grids. Every Alt key ends here.
void TVidaCliente::TeclaAlt(int tecla) {
    // A hidden page, such as the animals outside the pet editions, is ignored. The focus moves
    // only after the page is current, since a control on a page not shown cannot take it.
    const auto abrir = [this](QWidget *pagina, QWidget *foco) {
        if (!Page->isTabVisible(Page->indexOf(pagina))) return;
        Page->setCurrentWidget(pagina);
        foco->setFocus();
    };
    // From the receivables page, Alt+2 and Alt+3 do nothing; the other numbers work from any page.
    const bool primeira = Page->currentWidget() == PgDebitos;
    if (tecla == Qt::Key_J && EdJuros->isVisible()) EdJuros->setFocus();
    else if (tecla == Qt::Key_M && EdMulta->isVisible()) EdMulta->setFocus();
    else if (tecla == Qt::Key_1) abrir(PgDebitos, DbgDebitos);
    else if (tecla == Qt::Key_2 && !primeira) abrir(PgPago, DbgPago);
    else if (tecla == Qt::Key_3 && !primeira) abrir(PgContato, DbgContato);
    else if (tecla == Qt::Key_4) abrir(PgAssinatura, EdEndereco);
    else if (tecla == Qt::Key_5) abrir(PgCreditos, DbgCreditos);
    else if (tecla == Qt::Key_6)
        abrir(PgFidelidade, PgFidelidadeTotal->currentWidget() == PgBonusUtilizado ? DbgBonusUtilizado : DbgBonus);
    else if (tecla == Qt::Key_7) abrir(PgAnimal, DbgPetAnimal);
}

// Receives the keys that no control has used. Esc goes through SaidaClienteClick, so that the
// choice is cleared before the screen closes.
void TVidaCliente::keyPressEvent(QKeyEvent *evento) {
    try {
        if (evento->modifiers() & Qt::AltModifier) return TeclaAlt(evento->key());
        if (evento->key() == Qt::Key_Escape) {
            // From the distribution's buttons as from its grid: Esc leaves the panel, not the screen.
            if (DistribuicaoAberta()) return SaidaDistribuirClick();
            return SaidaClienteClick();
        }
    } catch (const EAbort &) {
        return;
    }
    ZvForm::keyPressEvent(evento);
}

// Returns true when the key has been used up; false leaves it to the grid, which then moves its
// cursor as usual.
bool TVidaCliente::TeclaGrade(QTableView *grade, QKeyEvent *tecla) {
    const int t = tecla->key();
    if (tecla->modifiers() & Qt::AltModifier) return TeclaAlt(t), true;
    if (t == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier)) return true;  // nothing is deleted here
    // An empty grid has no current row and gives -1, which counts as the first row, so Up can
    // leave it too.
    const bool primeira = grade->currentIndex().row() <= 0;
    if (grade == DbgCliente) {
        if (t == Qt::Key_Return || t == Qt::Key_Enter) return EnterPesquisa(DbgCliente), true;
        if (t == Qt::Key_Escape) return SaidaClienteClick(), true;
        if (t == Qt::Key_Up && primeira) return FocarPrimeiroCampo(), true;
        // Tab goes back and forth between the customers and the receivables instead of moving from
        // cell to cell.
        if (t == Qt::Key_Tab) return DbgDebitos->setFocus(), true;
        return false;
    }
    if (t == Qt::Key_Escape) return SaidaClienteClick(), true;
    // The grids of the pages share one rule: Space marks the current receivable.
    if (t == Qt::Key_Space) {
        DbgDebitosDblClick();
        if (DbgDebitos->isVisible()) DbgDebitos->setFocus();
        return true;
    }
    if (t == Qt::Key_Tab) return DbgCliente->setFocus(), true;
    if (t == Qt::Key_Up && primeira && (grade == DbgDebitos || grade == DbgPago || grade == DbgContato))
        return DbgCliente->setFocus(), true;
    return false;
}

// The screen's rules for keys, clicks and focus, applied to each child before the child sees the
// event. Returning true stops the event there. The tests run in order and many return at once, so
// a rule placed earlier can keep a later one from running.
bool TVidaCliente::eventFilter(QObject *objeto, QEvent *evento) {
    try {
        const auto tipo = evento->type();
        // Alt with a page's number is the screen's key, not the tab's mnemonic: the page opens
        // and its control takes the focus.
        if (tipo == QEvent::ShortcutOverride || tipo == QEvent::KeyPress) {
            // Both event types are key events, so the cast holds. Accepting the ShortcutOverride
            // keeps Qt from using the key as a tab mnemonic and makes it arrive as a normal
            // KeyPress; the page is opened only then, so the action runs once.
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            if ((tecla->modifiers() & Qt::AltModifier) && tecla->key() >= Qt::Key_1 && tecla->key() <= Qt::Key_7) {
                if (tipo == QEvent::KeyPress) TeclaAlt(tecla->key());
                evento->accept();
                return true;
            }
        }
        if (tipo == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(evento)->button() == Qt::RightButton &&
            (objeto == SigaCliente || objeto == SaidaCliente)) {
            if (ServicosEntrada().abrirAjuda) ServicosEntrada().abrirAjuda(objeto->objectName(), QString());
            return true;
        }
        // A click on the method's field that already has the focus opens its list too.
        if (tipo == QEvent::MouseButtonPress && objeto == EdForma && !PnBaixa->isHidden() &&
            ui::EntrouNoCampo(objeto, evento))
            AbrirListaForma();
        if (tipo == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
            // The date labels of the settlement panel open the calendar beside them.
            QLineEdit *data = nullptr;
            // The due date opens its calendar only when the field may be edited; a click on its
            // label is otherwise left to the normal handling.
            if ((objeto == LbVencimento || objeto == LbBaixaDesconto) && !EdDataVencimento->isReadOnly())
                data = EdDataVencimento;
            else if (objeto == PnBaixa->findChild<QLabel *>(QStringLiteral("LbDataPagamento")))
                data = EdDataPagamento;
            else if (objeto == LbDataPrevista)
                data = EdDataPagamentoDiferenca;
            if (data) return AbrirCalendarioSob(data, static_cast<QWidget *>(objeto)), true;
        }
        // Null when the event belongs to something other than a line edit; `pesquisa` is then
        // false, so the uses of `campo` below must stay behind one of these tests.
        auto *campo = qobject_cast<QLineEdit *>(objeto);
        // The search bar's fields, wherever the form's layout puts them when it is shown.
        const bool pesquisa = campo && (campo == NomePesquisaCliente || campo == RazaoSocialCliente ||
                                        campo == DocumentoFinanceiro || campo == CodigoCliente ||
                                        campo == IdentidadeCliente || campo == CpfCliente || campo == CnpjCliente);
        // On touch stations a search field opens the screen keyboard; confirmed, it searches.
        if (tipo == QEvent::MouseButtonRelease && pesquisa && UsoTouchScreen && ServicosEntrada().abrirTeclado) {
            const QPoint canto = campo->mapToGlobal(QPoint(-50, 0));
            if (ServicosEntrada().abrirTeclado(campo, false, canto.x(), canto.y())) EnterPesquisa(campo);
            return true;
        }
        // A letter with a dead-key accent comes as the input method's commit, with no key.
        if (tipo == QEvent::InputMethod && pesquisa) {
            const QString letras = static_cast<QInputMethodEvent *>(evento)->commitString();
            if (!letras.isEmpty()) {
                if (campo != CpfCliente && !FocarCpf) CpfCliente->clear();
                PesquisaIncremental(campo, campo->text() + letras);
            }
        }
        if (tipo == QEvent::KeyPress) {
            auto *tecla = static_cast<QKeyEvent *>(evento);
            // The answer is final for a search field: even false returns from here, so none of the
            // key rules below are tried for it.
            if (pesquisa) return TeclaPesquisa(campo, tecla);
            if (campo && campo->parent() == PgAssinatura) {
                if (tecla->key() == Qt::Key_Escape) return SaidaClienteClick(), true;
                if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                    // The CEP is the last field of the address, so Enter there saves; in the
                    // others it moves on to the next field.
                    if (campo == EdCep) GravarEnderecoComercial();
                    else focusNextChild();
                    return true;
                }
            }
            // The key tests go from the particular to the general: distribution grid, settlement
            // panel, printing, then the grids of the pages.
            if (objeto == DbgPagarTmp) return TeclaDistribuir(tecla);
            if (PnBaixa->isAncestorOf(qobject_cast<QWidget *>(objeto)) && TeclaBaixa(objeto, tecla)) return true;
            if (TeclaImpressos(objeto, tecla)) return true;
            for (QTableView *g : {DbgCliente, DbgDebitos, DbgPago, DbgContato, DbgCreditos, DbgBonus, DbgBonusUtilizado})
                if (objeto == g) return TeclaGrade(g, tecla);
        }
        // A changed fine or interest rate needs a release when the field is left.
        if ((objeto == EdMulta || objeto == EdJuros) && (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut)) {
            const auto razao = static_cast<QFocusEvent *>(evento)->reason();
            // Switching to another window or opening a pop-up also sends focus events. They are
            // left out, so that they do not count as leaving the field and ask for a release, nor
            // replace the value remembered when the user entered it.
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
                if (tipo == QEvent::FocusIn)
                    (objeto == EdMulta ? MultaAnterior : JurosAnterior) =
                        ConverterTextoReal(static_cast<QLineEdit *>(objeto)->text());
                else if (objeto == EdMulta)
                    EdMultaExit();
                else
                    EdJurosExit();
            }
        }
        if (objeto == DbgPagarTmp && tipo == QEvent::FocusIn) {  // light yellow while the grid is in use
            QPalette p = DbgPagarTmp->palette();
            p.setColor(QPalette::Base, QColor(255, 255, 128));
            DbgPagarTmp->setPalette(p);
        }
        // Reached only when TeclaBaixa and the printing keys left Esc unused: it closes the
        // settlement panel and not the whole screen.
        if (tipo == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape &&
            PnBaixa->isAncestorOf(qobject_cast<QWidget *>(objeto)))
            return SaidaBaixaClick(), true;
        // Records which search control was entered last, for SigaClienteBotao and
        // AcessoCompletoClick. By the time a button runs, the focus is already on the button and
        // can no longer tell.
        if (tipo == QEvent::FocusIn && (pesquisa || objeto == DbgCliente)) {
            if (pesquisa) m_ultimaPesquisa = campo;
            m_gradeEscolhida = objeto == DbgCliente;
        }
        if (tipo == QEvent::FocusIn) {
            const auto razao = static_cast<QFocusEvent *>(evento)->reason();
            // The focus given back with the window or by a pop-up, or announced to the focus
            // widget as the dialog shows, is not the user entering the control.
            const auto *controle = qobject_cast<QWidget *>(objeto);
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && controle &&
                controle->hasFocus()) {
                // Entering a search field starts a new search, so the account is closed and the
                // next Enter opens one instead of choosing the customer.
                if (pesquisa) EsconderConta();
                if (objeto == EdForma && !PnBaixa->isHidden()) AbrirListaForma();
                if (objeto == DbgCliente) {
                    DesmarcarItem(QStringLiteral("e"));
                    // A blank replaces the name whose balance is skipped, so the next account
                    // opened from the list has its totals worked out.
                    NomeSemSaldo = QStringLiteral(" ");
                    EsconderConta();
                }
            }
        }
    } catch (const EAbort &) {
        // A cancelled action still counts as handled, so the control does not process the same
        // event a second time.
        return true;
    }
    return ZvForm::eventFilter(objeto, evento);
}

// ---- Callers ----

void AbrirVidaCliente(const QString &nome, const QString &empresa, const QString &modo, const QString &origem) {
    // No delete is needed, because the form removes itself when it closes. The name without
    // balance is passed empty, so with an empty `nome` too the screen opens with the account
    // closed.
    auto *form = new TVidaCliente;
    form->VidaMostrar(nome, empresa, QString(), QString(), modo, origem);
}

}  // namespace zv
