/*
 * Runs the prospects window over table clipot: a grid with the list, tab pages of bound fields, a
 * filter panel and the visits of the current row. AbrirClientePotencial creates the form and
 * EditarCliente fills it through PrepararEdicao, which opens the list by name, by the restricted
 * seller or by MontaPrincipal. After an open, LigarCampos ties fields to controls and sets the
 * grid's columns, and MontaVisitas reads the visits. Dataset events hold the record rules;
 * AntesGravar writes the row by its own calls, cancels the pending edit and reopens the list.
 * FiltroTexto, CampoOrdem and m_sqlLista carry the list's state between these steps. A refused
 * step ends in Abortar, which unwinds to the caller, so the code after it counts on not being
 * reached.
 */
#include "crm/ProspectCadastro.h"

#include "core/calendario.h"
#include "core/direitos.h"
#include "core/editartabela.h"
#include "core/f3ajudasql.h"
#include "core/f3combosql.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "crm/ProspectRegras.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/travabanco.h"
#include "database/zvdb.h"
#include "finance/VidaCliente.h"
#include "output/fontedataset.h"
#include "output/generico.h"
#include "partners/CadastroBase.h"
#include "partners/ConsultaCnpj.h"
#include "partners/RegrasCliente.h"
#include "core/rede.h"
#include "platform/sql/dataset.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/controles.h"
#include "shell/frames.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {


using cadastro::Seguro;

// The tool buttons under the program's rule for rights: a missing right disables the button and
// says so in its hint.
class BotaoDireito : public BotaoFigura {
public:
    // Adapter that lets AtualizarEstadoBotao work on a plain QToolButton. Hint, enabled state and
    // visibility reach the button; the picture calls do nothing. The button is borrowed, not
    // owned, so it must outlive the adapter.
    explicit BotaoDireito(QToolButton *b) : m_b(b) {}
    bool TemFigura1() const override { return true; }
    QString Dica() const override { return m_b->toolTip(); }
    void DefinirDica(const QString &dica) override { m_b->setToolTip(dica); }
    void MostrarDica(bool) override {}
    void Habilitar(bool habilitado) override { m_b->setEnabled(habilitado); }
    void Exibir(bool visivel) override { m_b->setVisible(visivel); }
    void CarregarFigura3(const QString &) override {}
    void LimparFigura3() override {}

private:
    QToolButton *m_b;
};

// The adapter lives on the stack for this one call, so what AtualizarEstadoBotao changes has to be
// on the button itself by the time it returns. Nothing is kept here to renew the state if the
// rights change later.
void AplicarDireito(QToolButton *botao, const QString &chave) {
    BotaoDireito b(botao);
    AtualizarEstadoBotao(&b, chave, QStringLiteral("40"));
}

// Which control preencher builds: Edit and Leitura both give a QLineEdit, the second read-only;
// Combo gives an editable combo box and Memo a multi-line edit of fixed height.
enum class Tipo { Edit, Combo, Memo, Leitura };
// One field of a tab page. The column name is lower-cased before it becomes a map key or part of
// an object name, so its case in the tables below is free; the label is UTF-8. Rows that leave out
// the type get a plain edit.
struct DefCampo {
    const char *campo, *rotulo;
    Tipo tipo = Tipo::Edit;
};

// Drop-down look-ups: table, column shown, the next field and the height in field heights.
struct DefDropDown {
    // The next field is looked up on PgComplemento, so it has to be a field of that page. The
    // height is a factor: 9 over an edit 24 pixels high opens a list of 216 pixels.
    const char *campo, *tabela, *coluna, *proximo;
    int alturas;
};
// AbrirDropDown compares the field name with case, so the names in the first column stay in lower
// case. The seller's table is left blank because its name is known only when the list is opened.
const DefDropDown DropDowns[] = {{"tipocli", "tipocli", "tipo", "vendedor", 9},
                                 {"vendedor", "", "nome", "foneresidencial", 7},
                                 {"atividade", "atividad", "atividade", "inscricaoestadual", 9},
                                 {"planosaude", "convenio", "planosaude", "cpf", 9},
                                 {"indicacao", "indica", "Indicacao", "atividade", 9},
                                 {"ciente", "ciente", "Descricao", "indicacao", 9},
                                 {"situacao", "situacao", "situacao", "cep", 7}};

// The grid's columns: field, title, width.
const struct {
    // The order of the rows is the order of the grid's columns. Inclusao comes first, which agrees
    // with FormCreate starting with column 0 highlighted and the list sorted by Inclusao; moving
    // it means changing both.
    const char *campo, *titulo;
    int largura;
} ColunasGrade[] = {{"Inclusao", "Inclusão", 14},        {"id_cliente", "Id", 6},
                    {"Contato", "Contato", 11},          {"Empresa", "Empresa (F3)", 10},
                    {"Fantasia", "Nome Fantasia", 30},   {"Nome", "Razão Social", 30},
                    {"Apelido", "Nome Contato", 15},     {"FoneResidencial", "Fone Residêncial", 15}};

}  // namespace

// ================================================================ construction

TClientePotencial::TClientePotencial(QWidget *parent) : ZvForm(parent) {
    setObjectName(QStringLiteral("ClientePotencial"));
    setWindowTitle(QStringLiteral("Cliente Potencial"));
    // The form deletes itself when it is closed, so whoever opened it must not use the pointer
    // once EditarCliente has returned.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    FocoAmarelo = false;
    // Both datasets are children of the form and are created before the screen, because MontarTela
    // links the two grids to them.
    CliPot = new sql::Dataset(this);
    CliPot->setObjectName(QStringLiteral("CliPot"));
    CliPot->SetUpdateTable(QStringLiteral("clipot"));
    CliPot->SetKeyField(QStringLiteral("recno"));
    Agenda = new sql::Dataset(this);
    Agenda->setObjectName(QStringLiteral("Agenda"));
    // Visits are never edited through this dataset: ExcluirClick and F3VendedorVisita change the
    // agenda table by SQL and then read it again.
    Agenda->SetReadOnly(true);
    MontarTela();
    MontarPainelFiltro();
    MontarPaineis();

    // Ties the record rules to the dataset, so a post from a button, from PostarPendente or from
    // elsewhere passes the same checks. The button handlers therefore only start the operation and
    // leave the rules to these methods.
    cadastro::LigarEventos(*CliPot, this, &TClientePotencial::AborteInclusao, &TClientePotencial::Inclusao,
                           &TClientePotencial::CliPotBeforeEdit, &TClientePotencial::ClientePotAfterEdit,
                           &TClientePotencial::AntesGravar, &TClientePotencial::CliPotAfterCancel,
                           &TClientePotencial::AntesDeletar, &TClientePotencial::ClientePotAfterDelete);
    // The visits never take a row typed in the grid.
    Agenda->BeforeInsert = [](sql::Dataset &) { Abortar(); };
    // Moving to another row of the list reads the visits again, since they belong to the trade
    // name of the current row.
    connect(CliPot, &sql::Dataset::currentChanged, this, Seguro([this] { MontaVisitas(); }));
    // Comes last because it sets rights on the buttons, text on the labels and the fixed seller in
    // the filter edit, which the three build steps above have to create first.
    FormCreate();
}

TClientePotencial::~TClientePotencial() = default;

// Controls are kept per page because a column can appear on two of them, as Email does on
// PgComplemento and PgInternet. An unknown page or field gives null, which callers test or pass
// through qobject_cast.
QWidget *TClientePotencial::Controle(QWidget *pagina, const QString &campo) const {
    return m_controles.value(pagina).value(campo.toLower());
}

// Takes the first page that has the field, in the order listed: for Email that is the edit on
// PgComplemento, not the one on PgInternet. PgVisitas is left out since it holds no field of the
// prospect. Null means the field is on no page, and Recusar then looks for it among the grid's
// columns.
QWidget *TClientePotencial::ControleCampo(const QString &campo) const {
    for (QWidget *p : {PgComplemento, PgInternet, PgConcorrente, PgRedeSocial})
        if (QWidget *w = Controle(p, campo)) return w;
    return nullptr;
}

// Builds the controls, fills m_controles and connects the buttons. No field is bound here, as the
// dataset is still closed; LigarCampos does that after the first open.
void TClientePotencial::MontarTela() {
    auto botao = [this](const char *nome, const QString &texto, const QString &dica) {
        return cadastro::BotaoCadastro(this, nome, texto, dica);
    };
    BtImportar = botao("BtImportar", QStringLiteral("Importar"), QStringLiteral("Importar clientes potenciais de arquivo txt"));
    BtParlivo = botao("BtParlivo", QStringLiteral("Parlivo"), QStringLiteral("Gerar atendimento no parlivo para Prospecção de cliente"));
    BtExcluir = botao("BtExcluir", QStringLiteral("Excluir"), QStringLiteral("Alt+E"));
    BtIncluir = botao("BtIncluir", QStringLiteral("Incluir"), QStringLiteral("Insert"));
    BtGravar = botao("BtGravar", QStringLiteral("Gravar"), QStringLiteral("Alt+S"));
    BtRefresh = botao("BtRefresh", QStringLiteral("Rearrumar"), QStringLiteral("Alt+R"));
    BtCancelar = botao("BtCancelar", QStringLiteral("Cancelar"), QStringLiteral("Alt+L"));
    BtImprimir = botao("BtImprimir", QStringLiteral("Imprimir"), QStringLiteral("Alt+P"));
    BtListaEmail = botao("BtListaEmail", QStringLiteral("Lista de Email"), QStringLiteral("Gerar lista de email"));
    BtFiltro = botao("BtFiltro", QStringLiteral("Selecionar clientes"), QStringLiteral("Filtrar cliente"));
    BtFiltro2 = botao("BtFiltro2", QStringLiteral("Filtro"), QStringLiteral("Filtrar cliente"));
    BtSaida = botao("BtSaida", QStringLiteral("Saída"), QStringLiteral("Esc"));
    BtConverter = botao("BtConverter", QStringLiteral("Converter"), QStringLiteral("Alt+C"));
    BtEmail = botao("BtEmail", QStringLiteral("E-mail"), QStringLiteral("Enviar e-mail ao cliente potencial"));
    BtAgendaVisita = botao("BtAgendaVisita", QStringLiteral("Agendar visita"), QStringLiteral("Agenda de visita"));
    BtStandBy = botao("BtStandBy", QStringLiteral("Stand-by"), QStringLiteral("Alt+B"));
    auto *barra = new QHBoxLayout;
    for (QToolButton *b : {BtImportar, BtParlivo, BtExcluir, BtIncluir, BtGravar, BtRefresh, BtCancelar, BtImprimir,
                           BtListaEmail, BtFiltro, BtFiltro2, BtConverter, BtEmail, BtAgendaVisita, BtStandBy})
        barra->addWidget(b);
    barra->addStretch(1);
    barra->addWidget(BtSaida);

    DbgCliPot = NovaGrade(this, "DbgCliPot");
    DbgCliPot->setSelectionMode(QAbstractItemView::SingleSelection);
    m_modelo = sql::LigarGrade(DbgCliPot, CliPot, new cadastro::DelegadoCadastro(DbgCliPot, false));
    DbgCliPot->setMinimumHeight(150);
    DbgCliPot->installEventFilter(this);
    DbgCliPot->horizontalHeader()->setSectionsClickable(true);
    // A title click can be refused while a row is being edited, and that refusal leaves by
    // Abortar; SemCancelar keeps it from travelling into Qt's signal code.
    connect(DbgCliPot->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { SemCancelar([this, coluna] { DbgCliPotTitleClick(coluna); }); });

    PageControl = cadastro::CriarPageControl(this);
    auto pagina = [this](const char *nome, const QString &titulo) { return cadastro::NovaPagina(PageControl, nome, titulo); };
    PgComplemento = pagina("PgComplemento", QStringLiteral("Dados complementares"));
    PgVisitas = pagina("PgVisitas", QStringLiteral("Visitas"));
    PgInternet = pagina("PgInternet", QStringLiteral("Internet"));
    PgConcorrente = pagina("PgConcorrente", QStringLiteral("Dados concorrente"));
    PgRedeSocial = pagina("PgRedeSocial", QStringLiteral("Rede Social"));

    // Makes a label and a control for each field, registers the control under its page and returns
    // the page's layout so that more can be added to it. The column count is the number of label
    // and control pairs handed to PorParNaGrade.
    auto preencher = [this](QWidget *p, std::initializer_list<DefCampo> campos, int colunas) {
        auto *grade = new QGridLayout;
        for (const DefCampo &c : campos) {
            const QString campo = QString::fromLatin1(c.campo).toLower();
            auto *rot = new QLabel(QString::fromUtf8(c.rotulo), p);
            // The name joins the prefix, the page and the lower-case column: Indicacao on
            // PgComplemento gives LbPgComplementoindicacao. The loops that make labels clickable,
            // set hints and name the extra fields find them by exactly this text, so a change here
            // silently switches those off.
            rot->setObjectName(QStringLiteral("Lb") + p->objectName() + campo);
            QWidget *w = nullptr;
            if (c.tipo == Tipo::Combo) {
                auto *cb = new QComboBox(p);
                cb->setEditable(true);
                cb->setMinimumContentsLength(10);
                w = cb;
            } else if (c.tipo == Tipo::Memo) {
                auto *m = new QPlainTextEdit(p);
                m->setFixedHeight(54);
                // In a QPlainTextEdit the mouse events arrive at the viewport and the keys at the
                // edit itself, so the event filter goes on both; the edit gets its own below with
                // the other controls.
                m->viewport()->installEventFilter(this);
                w = m;
            } else {
                auto *e = new QLineEdit(p);
                e->setMinimumWidth(110);
                if (c.tipo == Tipo::Leitura) e->setReadOnly(true);
                w = e;
            }
            w->setObjectName(QStringLiteral("Db") + p->objectName() + campo);
            w->installEventFilter(this);
            // The lower-case key is what Controle searches for and what LigarCampos uses to find
            // the dataset field to bind.
            m_controles[p].insert(campo, w);
            PorParNaGrade(grade, rot, w, colunas);
        }
        return FecharPaginaCampos(p, grade, colunas);
    };
    QVBoxLayout *complemento = preencher(PgComplemento,
                                         {{"Nascimento", "Nascimento"},
                                          {"CPF", "C.P.F."},
                                          {"Identidade", "Identidade"},
                                          {"CGC", "C.N.P.J."},
                                          {"Endereco", "Endereço"},
                                          {"Numero", "Núm"},
                                          {"Bairro", "Bairro"},
                                          {"Cidade", "Cidade"},
                                          {"Estado", "Estado", Tipo::Combo},
                                          {"UF", "UF", Tipo::Combo},
                                          {"Cep", "CEP"},
                                          {"Pais", "País", Tipo::Combo},
                                          {"Codigo", "Código"},
                                          {"FoneResidencial", "Fone Residencial"},
                                          {"Celular", "Celular"},
                                          {"FoneComercial", "Telefone Comercial"},
                                          {"FoneCobranca", "Telefone Financeiro"},
                                          {"Fax", "Fax"},
                                          {"Email", "E-Mail"},
                                          {"InscricaoEstadual", "Inscrição Estadual"},
                                          {"InscricaoMunicipal", "Inscrição municipal"},
                                          {"TipoCli", "Qualificação"},
                                          {"Vendedor", "Vendedor"},
                                          {"Atividade", "Atividade"},
                                          {"PlanoSaude", "Plano de Saúde"},
                                          {"Indicacao", "Indicação"},
                                          {"Ciente", "Mídia Indicação"},
                                          {"Situacao", "Situação"},
                                          {"Extra1", "Extra 1"},
                                          {"Extra2", "Extra 2"},
                                          {"Historico", "Obs.:", Tipo::Memo}},
                                         4);
    LbPesquisarCnpj = new QLabel(QStringLiteral("Pesquisar CNPJ"), PgComplemento);
    LbPesquisarCnpj->setObjectName(QStringLiteral("LbPesquisarCnpj"));
    AoClicar(LbPesquisarCnpj, [this] { LbPesquisarCnpjClick(); });
    complemento->insertWidget(1, LbPesquisarCnpj);
    // The labels of the four look-up tables open the table editor.
    for (const char *campo : {"indicacao", "tipocli", "ciente", "situacao"})
        if (auto *r = PgComplemento->findChild<QLabel *>(QStringLiteral("LbPgComplemento") + QLatin1String(campo))) {
            // The lambda runs long after the loop has ended, so it keeps its own copy of the field
            // name.
            const QString c = QLatin1String(campo);
            AoClicar(r, [this, c] { AbrirTabelaRotulo(c); });
        }

    auto *visitas = new QVBoxLayout(PgVisitas);
    DbgAgenda = new QTableView(PgVisitas);
    DbgAgenda->setObjectName(QStringLiteral("DbgAgenda"));
    m_modeloAgenda = sql::LigarGrade(DbgAgenda, Agenda);
    DbgAgenda->verticalHeader()->hide();
    DbgAgenda->installEventFilter(this);
    MemoObsVisita = new QPlainTextEdit(PgVisitas);
    MemoObsVisita->setObjectName(QStringLiteral("MemoObsVisita"));
    MemoObsVisita->setReadOnly(true);
    MemoObsVisita->setFixedHeight(60);
    BtData = new QPushButton(QStringLiteral("&Data"), PgVisitas);
    BtData->setObjectName(QStringLiteral("BtData"));
    visitas->addWidget(DbgAgenda, 1);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(MemoObsVisita, 1);
    baixo->addWidget(BtData);
    visitas->addLayout(baixo);
    connect(BtData, &QPushButton::clicked, this, [this] { AbrirCalendarioSob(nullptr, BtData); });

    preencher(PgInternet,
              {{"Email", "E-Mail"},
               {"EmailConfirmadoquem", "Quem Confirmou", Tipo::Leitura},
               {"EmailConfirmadoquando", "Quando Confirmou", Tipo::Leitura},
               {"Email1", "E-Mail alternatvo"},
               {"Email1Confirmadoquem", "Quem Confirmou", Tipo::Leitura},
               {"Email1Confirmadoquando", "Quando Confirmou", Tipo::Leitura},
               {"Email1Pergunta1", "Pergunta 1"},
               {"Email1Resposta1", "Resposta 1"},
               {"Email1Pergunta2", "Pergunta 2"},
               {"Email1Resposta2", "Resposta 2"},
               {"Email1Pergunta3", "Pergunta 3"},
               {"Email1Resposta3", "Resposta 3"}},
              3);
    preencher(PgConcorrente,
              {{"concorrentenome", "Concorrente nome"},
               {"concorrenteservico", "Concorrente serviço"},
               {"concorrentevalor", "Concorrente valor"},
               {"concorrenteobs", "Observações", Tipo::Memo}},
              2);
    preencher(PgRedeSocial, {{"Facebook", "Facebook"}, {"WhatsApp", "WhatsApp"}, {"Twitter", "Twitter"}}, 3);

    StatusBar1 = new ui::ZvBarraStatus(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Panel 0 shows the state of the record: Inclusao and ClientePotAfterEdit write to it, and a
    // cancel or a delete clears it.
    for (int i = 0; i <= 2; ++i) StatusBar1->Painel(i);

    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(barra);
    raiz->addWidget(DbgCliPot, 1);
    raiz->addWidget(PageControl, 2);
    raiz->addWidget(StatusBar1);
    resize(1100, 740);

    // The connects that follow add the buttons particular to this window. Buttons such as
    // BtGravar, BtIncluir and BtFiltro have none here and rely on this call; a second connect for
    // them would run their handlers twice.
    cadastro::LigarBotoesComuns(this);
    // Handlers that can end in Abortar are wrapped in Seguro, because an exception must not pass
    // through Qt's event loop.
    connect(BtFiltro2, &QToolButton::clicked, this, Seguro([this] { BtFiltroClick(); }));
    connect(BtConverter, &QToolButton::clicked, this, Seguro([this] { ConverterClick(); }));
    connect(BtStandBy, &QToolButton::clicked, this, Seguro([this] { StandByClick(); }));
    connect(BtAgendaVisita, &QToolButton::clicked, this, Seguro([this] { BtAgendaVisitaClick(); }));
    connect(BtParlivo, &QToolButton::clicked, this, Seguro([this] { BtParlivoClick(); }));
    connect(BtListaEmail, &QToolButton::clicked, this, Seguro([this] { BtListaEmailClick(); }));
    connect(BtEmail, &QToolButton::clicked, this, Seguro([this] { BtEmailClick(); }));
    connect(BtImportar, &QToolButton::clicked, this, Seguro([this] { BtImportarClick(); }));
    connect(BtImprimir, &QToolButton::clicked, this, Seguro([this] { BtImprimirClick(); }));
    // Visits may have been changed in the database while another page was in front, so they are
    // read again each time this page comes up.
    connect(PageControl, &QTabWidget::currentChanged, this, Seguro([this] {
                if (PageControl->currentWidget() == PgVisitas) MontaVisitas();
            }));
}

// Builds the hidden filter panel. Its edits are reached later only through EdFiltro by their key,
// so the keys here have to match those SigaFiltroClick and FormCreate ask for.
void TClientePotencial::MontarPainelFiltro() {
    PnFiltro = new QFrame(this);
    PnFiltro->setObjectName(QStringLiteral("PnFiltro"));
    PnFiltro->setFrameShape(QFrame::Box);
    PnFiltro->setAutoFillBackground(true);
    auto *grade = new QGridLayout(PnFiltro);
    // The panel takes the size its layout asks for and cannot be stretched, as it floats over the
    // form outside the main layout.
    grade->setSizeConstraint(QLayout::SetFixedSize);
    auto *titulo = new QLabel(QStringLiteral("Filtrar cliente"), PnFiltro);
    grade->addWidget(titulo, 0, 0, 1, 4);
    const struct {
        const char *chave, *rotulo;
    } campos[] = {{"fantasia", "Nome Fantasia"},     {"tipocli", "Tipo do Cliente"},   {"nome", "Razão Social"},
                  {"midia", "Mídia indicação"},      {"contato", "Contato"},           {"indicador", "Indicador"},
                  {"observacao", "Observação"},      {"cpf", "CPF"},                   {"empresa", "Empresa"},
                  {"planosaude", "Plano de Saúde"},  {"email", "Email"},               {"cgc", "C.N.P.J."},
                  {"bairro", "Bairro"},              {"vendedor", "Vendedor"},         {"atividade", "Atividade"},
                  {"cidade", "Cidade"},              {"inclusaoinicio", "Início inclusão"},
                  {"inclusaofim", "Fim inclusão"},   {"uf", "Sigla do Estado"},        {"aniversarioinicio", "Aniversário de"},
                  {"aniversariofim", "Aniversário até"}};
    int n = 0;
    for (const auto &c : campos) {
        auto *rot = new QLabel(QString::fromUtf8(c.rotulo), PnFiltro);
        rot->setObjectName(QStringLiteral("LbFt") + QLatin1String(c.chave));
        auto *e = new QLineEdit(PnFiltro);
        e->setObjectName(QStringLiteral("Ft") + QLatin1String(c.chave));
        e->installEventFilter(this);
        rot->installEventFilter(this);
        EdFiltro.insert(QLatin1String(c.chave), e);
        // Two pairs of label and edit per row, below the title in row 0. The sixth field has n =
        // 5: row 1 + 5 / 2 = 3, label in column 2 and edit in column 3.
        grade->addWidget(rot, 1 + n / 2, (n % 2) * 2);
        grade->addWidget(e, 1 + n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    // With a mask the edit always displays its separators and an underscore for each missing
    // digit, which is why SigaFiltroClick reads these four fields in a different way from the
    // others.
    EdFiltro.value(QStringLiteral("inclusaoinicio"))->setInputMask(QStringLiteral("99/99/9999 99:99;_"));
    EdFiltro.value(QStringLiteral("inclusaofim"))->setInputMask(QStringLiteral("99/99/9999 99:99;_"));
    EdFiltro.value(QStringLiteral("aniversarioinicio"))->setInputMask(QStringLiteral("99/99;_"));
    EdFiltro.value(QStringLiteral("aniversariofim"))->setInputMask(QStringLiteral("99/99;_"));
    // First free row below the fields: with 21 fields the last one has n = 20 and sits in row 11,
    // and 2 + 21 / 2 gives 12. The person type goes there and the buttons one row below.
    const int linha = 2 + n / 2;
    auto *lbPessoa = new QLabel(QStringLiteral("Juridica ou Física"), PnFiltro);
    CbPessoa = new QComboBox(PnFiltro);
    CbPessoa->setObjectName(QStringLiteral("CbPessoa"));
    // The blank first entry stands for no choice, and ApagaFiltroClick goes back to it by index 0.
    // The text of the entry itself is handed over as the criterion, so rewording one changes what
    // MontarFiltroProspect receives.
    CbPessoa->addItems({QString(), QStringLiteral("Física"), QStringLiteral("Juridica")});
    grade->addWidget(lbPessoa, linha, 0);
    grade->addWidget(CbPessoa, linha, 1);
    BtSigaFiltro = new QPushButton(QStringLiteral("Siga"), PnFiltro);
    BtSigaFiltro->setObjectName(QStringLiteral("BtSigaFiltro"));
    BtCancelarFiltro = new QPushButton(QStringLiteral("Cancelar Filtro"), PnFiltro);
    BtCancelarFiltro->setObjectName(QStringLiteral("BtCancelarFiltro"));
    BtApagaFiltro = new QPushButton(QStringLiteral("apaga todos as selecões de filtro"), PnFiltro);
    BtApagaFiltro->setObjectName(QStringLiteral("BtApagaFiltro"));
    BtSaidaFiltro = new QPushButton(QStringLiteral("Esc"), PnFiltro);
    BtSaidaFiltro->setObjectName(QStringLiteral("BtSaidaFiltro"));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BtSigaFiltro, BtCancelarFiltro, BtApagaFiltro, BtSaidaFiltro}) botoes->addWidget(b);
    grade->addLayout(botoes, linha + 1, 0, 1, 4);
    PnFiltro->adjustSize();
    PnFiltro->hide();
    connect(BtSigaFiltro, &QPushButton::clicked, this, Seguro([this] { SigaFiltroClick(); }));
    connect(BtCancelarFiltro, &QPushButton::clicked, this, Seguro([this] { CancelarFiltroClick(); }));
    connect(BtApagaFiltro, &QPushButton::clicked, this, [this] { ApagaFiltroClick(); });
    connect(BtSaidaFiltro, &QPushButton::clicked, this, [this] {
        PnFiltro->hide();
        DbgCliPot->setFocus();
    });
}

void TClientePotencial::FormCreate() {
    // The messenger's list stays out of the way while the register is open.
    if (MensageiroAtivo) TrazerFormularioNome(QStringLiteral("BrisolUsuario"), Qt::WindowMinimized, true);
    // Rights are turned into the enabled state of the buttons once, here. AborteInclusao later
    // reads the state of BtIncluir as the right to include, so enabling that button elsewhere also
    // opens the insert.
    AplicarDireito(BtExcluir, QStringLiteral("clientepotencialexcluir"));
    AplicarDireito(BtIncluir, QStringLiteral("clientepotencialincluir"));
    AplicarDireito(BtImprimir, QStringLiteral("clientepotencialimprimir"));
    AplicarDireito(BtAgendaVisita, QStringLiteral("agendavisitaver"));
    AplicarDireito(BtConverter, QStringLiteral("clientepotencialconverter"));
    // A user without this right is held to the own prospects. The seller edit is filled with the
    // user's name and made read-only, which also keeps ApagaFiltroClick from clearing it, and
    // PrepararEdicao and CancelarFiltroClick add the same limit to their queries.
    VendedorRestrito = !VerificarDireito(QStringLiteral("cliveroutrovendedor"), false);
    if (VendedorRestrito) {
        QLineEdit *vendedor = EdFiltro.value(QStringLiteral("vendedor"));
        vendedor->setText(NomeUsuarioAtual);
        vendedor->setReadOnly(true);
        vendedor->setStyleSheet(QStringLiteral("background-color: silver"));
    }
    // Starting order of the list, which PrepararEdicao places in its SQL as it stands, so it must
    // be set before the first open.
    CampoOrdem = QStringLiteral("Inclusao");
    ColunaDestacada = 0;
    // The pairs hold pointers to the program's configured captions for the two extra fields. A
    // blank caption gives "Extra 1" or "Extra 2".
    for (const auto &[numero, rotulo] : {std::pair{"1", &ClienteExtra1}, std::pair{"2", &ClienteExtra2}})
        if (auto *l = PgComplemento->findChild<QLabel *>(QStringLiteral("LbPgComplementoextra") + QLatin1String(numero)))
            l->setText(rotulo->isEmpty() ? QStringLiteral("Extra ") + QLatin1String(numero) : *rotulo);
    const struct {
        const char *campo, *dica;
    } dicas[] = {{"indicacao", "Click aqui para editar a tabela de indicação"},
                 {"tipocli", "Click aqui para editar a tabela de qualificação de cliente"},
                 {"ciente", "Click aqui para editar a tabela de origem de indicação"}};
    for (const auto &d : dicas)
        if (auto *l = PgComplemento->findChild<QLabel *>(QStringLiteral("LbPgComplemento") + QLatin1String(d.campo)))
            l->setToolTip(QString::fromUtf8(d.dica));
    if (auto *pais = qobject_cast<QComboBox *>(Controle(PgComplemento, QStringLiteral("pais"))))
        PreencherComboDistinto(pais, Rede(), QStringLiteral("pais"), QStringLiteral("pais"), QString(), true);
    PageControl->setCurrentWidget(PgComplemento);
}

// ================================================================ opening and the list

sql::Field *TClientePotencial::F(const QString &nome) const { return CliPot->FieldByName(nome); }

// Short form for reading a field of the current prospect as text; the rules below and the accessor
// given to ChecarProspect go through it.
QString TClientePotencial::V(const QString &nome) const { return cadastro::ValorCampo(*CliPot, nome); }

bool TClientePotencial::Editando() const { return cadastro::Editando(*CliPot); }

// Empty means there is no saved row: the dataset is closed, has no rows or is inserting.
// OutroProspectCom receives this as the row to leave out, and Relocalizar takes an empty value as
// nothing to search for.
QString TClientePotencial::Recno() const {
    if (!CliPot->Active() || CliPot->State() == sql::DatasetState::Insert || CliPot->IsEmpty()) return {};
    return V(QStringLiteral("recno"));
}

// The suffix brings its own leading space: 37 and " Cliente(s) Potencial(is)" give "37 Cliente(s)
// Potencial(is)".
void TClientePotencial::AtualizarCaption(const QString &sufixo) {
    setWindowTitle(QString::number(TotalRegistros) + sufixo);
}

// Opens the list for the window about to be shown. With a trade name it looks for that prospect
// and offers to create it; without one it shows the restricted user's own prospects or the first
// 100. False comes back only when the insert was refused, and the caller then drops the form.
bool TClientePotencial::PrepararEdicao(const QString &modo, const QString &fantasia) {
    Modo = modo;
    if (auto *estado = qobject_cast<QComboBox *>(Controle(PgComplemento, QStringLiteral("estado"))))
        PreencherListaTabela(estado, Rede(), QStringLiteral("estado"), QStringLiteral("descricao"), QString(), QString(),
                             true, true);
    if (auto *uf = qobject_cast<QComboBox *>(Controle(PgComplemento, QStringLiteral("uf"))))
        PreencherListaTabela(uf, Rede(), QStringLiteral("estado"), QStringLiteral("codigo"), QString(), QString(), true,
                             true);
    bool mostrar = true;
    if (!fantasia.isEmpty()) {
        // FiltroTexto is a whole where clause with its leading space, placed between the table and
        // the order by. It stays in force after this open, so a later click on a column title
        // sorts the same selection.
        FiltroTexto = QStringLiteral(" where Fantasia=") + ColocarAspas(fantasia);
        // A user who sees only the own prospects does not reach another seller's by name.
        if (VendedorRestrito) FiltroTexto += QStringLiteral(" and Vendedor=") + ColocarAspas(NomeUsuarioAtual);
        m_sqlLista = QStringLiteral("select * from clipot ") + FiltroTexto + " order by " + CampoOrdem;
        AbreSql(*CliPot, Rede(), m_sqlLista);
        // The fields exist only once the query is open, so binding follows each open, and here it
        // must also come before Append and the values set below.
        LigarCampos();
        if (CliPot->IsEmpty()) {
            if (PerguntaProspect(ApelidoUsuario + ", Cliente Potencial [" + fantasia + "] deseja Cadastra-lo agora ?")) {
                try {
                    // Append runs AborteInclusao first, which refuses when BtIncluir is disabled,
                    // and then Inclusao, which fills the company, the date and the provisional id.
                    CliPot->Append();
                } catch (const EAbort &) {
                    return false;  // no right to include: the window is not shown
                }
                F(QStringLiteral("Fantasia"))->SetValue(fantasia);
                F(QStringLiteral("Nome"))->SetValue(fantasia);
            } else {
                // When the user declines, the search by name is dropped and the list opens without
                // it, still limited to the own prospects for a restricted user. This query has no
                // row limit, unlike the first list of MontaPrincipal.
                FiltroTexto.clear();
                if (VendedorRestrito) FiltroTexto = FiltroVendedorRestrito(NomeUsuarioAtual);
                m_sqlLista = QStringLiteral("select * from clipot ") + FiltroTexto + " order by " + CampoOrdem;
                AbreSql(*CliPot, Rede(), m_sqlLista);
                LigarCampos();
            }
        }
        TotalRegistros = CliPot->RecordCount();
        AtualizarCaption(TipoClinica.isEmpty() ? QStringLiteral(" Cliente(s) Potencial(is)")
                                               : QStringLiteral(" Pacientes(s) Potencial(is)"));
    } else if (VendedorRestrito) {
        // The seller edit already holds the user's name, so applying the filter panel as it stands
        // gives just the own prospects.
        SigaFiltroClick();
    } else {
        MontaPrincipal(QStringLiteral("i"));
    }
    const bool filtrado = !FiltroTexto.isEmpty();
    BtFiltro->setToolTip(filtrado ? QStringLiteral("Filtro ativo") : QStringLiteral("Filtrar cliente"));
    BtFiltro->setProperty("figura", filtrado ? QStringLiteral("\\PeqFiltroOn") : QStringLiteral("\\PeqFiltroOff"));
    MontaVisitas();
    return mostrar;
}

// A form that was never shown gets no close event, so WA_DeleteOnClose would not free it;
// deleteLater does. Any non-empty mode blocks until the window is closed, an empty one returns at
// once.
void TClientePotencial::EditarCliente(const QString &modo, const QString &fantasia) {
    if (!PrepararEdicao(modo, fantasia)) {
        deleteLater();
        return;
    }
    if (!modo.isEmpty()) {
        exec();
        return;
    }
    show();
}

// Open windows of this class are closed first, so two of them do not work on the register
// together. The form has no parent and frees itself on closing.
void AbrirClientePotencial(const QString &modo, const QString &fantasia, bool deContaCliente) {
    FecharFormulariosClasse<TClientePotencial>(true);
    auto *form = new TClientePotencial(nullptr);
    if (deContaCliente) {
        // Has to come after the constructor, because FormCreate sets the enabled state of
        // BtAgendaVisita from the rights and would undo it.
        form->BtAgendaVisita->setEnabled(false);
        form->BtStandBy->setEnabled(false);
    }
    form->EditarCliente(modo, fantasia);
}

// Hooks the window into the program: the module list, the customer account and the table editor.
// The previous table editor sits in a shared box because the new one must capture it before
// DefinirEditorTabela has returned it; the box is filled right after, and the lambda keeps it
// alive.
void InstalarClientePotencial() {
    // The customer account opens it modally, without the visit and stand-by buttons.
    FormulariosModulos().insert(QStringLiteral("TClientePotencial"),
                                [] { AbrirClientePotencial(QStringLiteral("Modal"), QString(), true); });
    AbrirClientePotencialConta = [](const QString &nome) { AbrirClientePotencial(QStringLiteral("Modal"), nome, true); };
    // The table editor opens it for "clipot"; every other table goes on to the editor before.
    auto anterior = std::make_shared<EditorTabela>();
    *anterior = DefinirEditorTabela([anterior](const QString &tabela, const QString &modo, const QString &direito,
                                               int indice, const QString &valor, QWidget *origem) {
        if (tabela.compare(QLatin1String("clipot"), Qt::CaseInsensitive) != 0) {
            if (*anterior) (*anterior)(tabela, modo, direito, indice, valor, origem);
            return;
        }
        // An empty right name skips the check. Without the right, the abort also stops the caller,
        // so it does not go on as if the table had been edited.
        if (!direito.isEmpty() && !VerificarDireito(direito, false)) {
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", você não tem direito a ver essa tabela, fale com seu SUPERVISOR !!!"),
                            TituloAtencao, QStringLiteral("OK"), 0, origem);
            Abortar();
        }
        // The mode is not empty, so this returns only after the window is closed, and the focus
        // can then go back to the control that asked for the table.
        AbrirClientePotencial(QStringLiteral("modal"), valor);
        if (origem) origem->setFocus();
    });
}

// Opens the list in one of two ways. "i" shows the first 100 rows and counts the whole table, so
// it is meant for an empty FiltroTexto; any other value applies the filter without a limit and
// counts just the rows it selects. The text of the query stays in m_sqlLista for Relocalizar.
void TClientePotencial::MontaPrincipal(const QString &tipo) {
    // The order goes into the SQL as a bare column name that cannot be quoted as a value, so a
    // name that does not pass the check falls back to Inclusao.
    const QString ordem = NomeSqlValido(CampoOrdem) ? CampoOrdem : QStringLiteral("Inclusao");
    const bool clinica = !TipoClinica.isEmpty();
    QSqlQuery conta;
    if (tipo == QLatin1String("i")) {
        m_sqlLista = QStringLiteral("select * from clipot ") + FiltroTexto + " order by " + ordem + " limit 0,100";
        AbreSql(conta, Rede(), QStringLiteral("select count(recno) from clipot"));
        // The count comes from its own query because the list stops at 100: with 350 prospects the
        // title says 350 while the grid holds 100. A failed or empty count gives 0.
        TotalRegistros = conta.next() ? conta.value(0).toLongLong() : 0;
        AbreSql(*CliPot, Rede(), m_sqlLista);
        AtualizarCaption(clinica ? QStringLiteral(" Paciente(s) Potencial(is) Mostrado apenas 100 - use Filtro")
                                 : QStringLiteral(" Cliente(s) Potencial(is) Mostrado apenas 100 - use Filtro"));
    } else {
        m_sqlLista = QStringLiteral("select * from clipot ") + FiltroTexto + " order by " + ordem;
        AbreSql(conta, Rede(), QStringLiteral("select count(recno) from clipot ") + FiltroTexto);
        TotalRegistros = conta.next() ? conta.value(0).toLongLong() : 0;
        AbreSql(*CliPot, Rede(), m_sqlLista);
        AtualizarCaption(clinica ? QStringLiteral(" Pacientes(s) Potencial(is)") : QStringLiteral(" Cliente(s) Potencial(is)"));
    }
    LigarCampos();
    // Follows LigarCampos, which decides the columns and their titles; the highlight goes to the
    // column the list is sorted by.
    FormatarTitulosGrade(DbgCliPot, 0x282800, 0xFFFFFF, ColunaDestacada);
    MontaVisitas();
}

// Runs the last query again, with the same filter, order and limit, and goes back to the given
// row. Callers must read the recno before the call, since reopening loses the current row. With an
// empty recno the cursor stays where the open leaves it.
void TClientePotencial::Relocalizar(const QString &recno) {
    AbreSql(*CliPot, Rede(), m_sqlLista);
    LigarCampos();
    if (!recno.isEmpty()) CliPot->Locate(QStringLiteral("recno"), recno);
    MontaVisitas();
}

// Visits are tied to the prospect by the text of its trade name, not by an id. That is why
// AntesGravar calls RenomearProspect when the name changes: without it the old visits would no
// longer be found here.
void TClientePotencial::MontaVisitas() {
    if (!CliPot->Active() || !Rede()) return;
    AbreSql(*Agenda, Rede(), QStringLiteral("select * from agenda where Fantasia=") + ColocarAspas(V(QStringLiteral("Fantasia"))) +
                                 " order by DataInicio");
    if (!Agenda->Active()) return;
    const struct {
        const char *campo, *titulo;
    } colunas[] = {{"Vendedor", "Vendedor [F3]"}, {"DataInicio", "Data Inicio"}, {"DataFim", "Data Fim"},
                   {"Contato", "Contato"},        {"VendaGerada", "Venda Gerada"}};
    // All columns are hidden first and then just the listed ones come back, so a new column in the
    // table does not turn up in the grid. The index grows only for fields that were found, which
    // leaves no gap in the order.
    for (sql::Field *f : Agenda->FieldList()) f->SetVisible(false);
    int i = 0;
    for (const auto &c : colunas)
        if (sql::Field *f = Agenda->FindField(QLatin1String(c.campo))) {
            f->SetVisible(true);
            f->SetIndex(i++);
            f->SetDisplayLabel(QString::fromUtf8(c.titulo));
        }
    sql::Field *obs = Agenda->FindField(QStringLiteral("Observacao"));
    MemoObsVisita->setPlainText(obs && !Agenda->IsEmpty() ? obs->AsString() : QString());
}

// Called after each open of the list. Columns, formats and entry types are set every time; binding
// a control happens once per control and the handlers once per form.
void TClientePotencial::LigarCampos() {
    if (!CliPot->Active()) return;
    for (auto p = m_controles.cbegin(); p != m_controles.cend(); ++p)
        for (auto c = p->cbegin(); c != p->cend(); ++c) {
            // The property marks a control already bound, so a reopen does not bind it twice. A
            // control whose column the query lacks is skipped without the mark and gets another
            // chance at the next open.
            if (c.value()->property("ligado").toBool() || !CliPot->FindField(c.key())) continue;
            if (auto *e = qobject_cast<QLineEdit *>(c.value())) sql::BindField(e, CliPot, c.key());
            else if (auto *cb = qobject_cast<QComboBox *>(c.value())) sql::BindField(cb, CliPot, c.key());
            else if (auto *m = qobject_cast<QPlainTextEdit *>(c.value())) sql::BindField(m, CliPot, c.key());
            c.value()->setProperty("ligado", true);
        }
    for (sql::Field *f : CliPot->FieldList()) f->SetVisible(false);
    int i = 0;
    for (const auto &c : ColunasGrade) {
        sql::Field *f = CliPot->FindField(QLatin1String(c.campo));
        if (!f) continue;
        f->SetVisible(true);
        f->SetIndex(i++);
        f->SetDisplayLabel(QString::fromUtf8(c.titulo));
        f->SetDisplayWidth(c.largura);
    }
    // These columns are filled by the program, not by typing. Missing ones are passed over here,
    // while the fields taken through F below are expected to exist.
    for (const char *c : {"Inclusao", "id_cliente", "Contato", "EmailConfirmadoquem", "EmailConfirmadoquando",
                          "Email1Confirmadoquem", "Email1Confirmadoquando"})
        if (sql::Field *f = CliPot->FindField(QLatin1String(c))) f->SetReadOnly(true);
    // The grid's "Empresa (F3)": one of the companies its F3 lists.
    F(QStringLiteral("Empresa"))->SetTipo(ConsultaEmpresasVisiveis());
    // The address as the save checks it, refused while typed.
    F(QStringLiteral("Email"))->SetTipo(TipoEmailValido(F(QStringLiteral("Email"))->Size()));
    // The documents as the save checks them: a wrong check digit is refused as it is typed.
    F(QStringLiteral("CPF"))->SetTipo(sql::TipoEntrada::Cpf());
    // The Brazilian company number applies only there; elsewhere CGC takes free text, and its
    // validation further down returns early on the same condition.
    if (PaisSistema == QLatin1String("BRASIL")) F(QStringLiteral("CGC"))->SetTipo(sql::TipoEntrada::Cnpj());
    F(QStringLiteral("Inclusao"))->SetDisplayFormat(QStringLiteral("dd/mm/yy hh:mm"));
    F(QStringLiteral("Contato"))->SetDisplayFormat(QStringLiteral("dd/mm hh:mm"));
    F(QStringLiteral("Nascimento"))->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    F(QStringLiteral("CPF"))->SetEditMask(QStringLiteral("999.999.999-99;1;_"));
    F(QStringLiteral("Cep"))->SetEditMask(QStringLiteral("99999-999;1;_"));
    F(QStringLiteral("concorrentevalor"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
    // What follows must run once: a second pass would connect textEdited again, and one character
    // too many would then move the focus several fields ahead.
    if (m_camposLigados) return;
    m_camposLigados = true;
    // Address, district and city: typing past the column's size goes on to the next field.
    for (const char *campo : {"endereco", "bairro", "cidade"}) {
        auto *e = qobject_cast<QLineEdit *>(Controle(PgComplemento, QLatin1String(campo)));
        const int tamanho = CliPot->FieldByName(QLatin1String(campo))->Size();
        if (!e || tamanho <= 0) continue;
        // textEdited fires for typing and not for setText, so cutting the text does not call this
        // again. With a column of 40, the 41st character is dropped and the focus moves on.
        connect(e, &QLineEdit::textEdited, this, [this, e, tamanho](const QString &texto) {
            if (texto.size() > tamanho) {
                e->setText(texto.left(tamanho));
                focusNextChild();
            }
        });
    }

    // Fields no one types into.
    auto cinza = [](sql::Field &, const QString &) {
        MostrarMensagem(ApelidoUsuario + " os Campos em Cinza não podem ser Alterados !!!", TituloAtencao, QStringLiteral("OK"));
        Abortar();
    };
    // OnSetText stands in the way of typed text. Inclusao fills this same date with SetValue,
    // which is the way for code to write the field.
    F(QStringLiteral("Inclusao"))->OnSetText = cinza;
    F(QStringLiteral("Contato"))->OnSetText = cinza;
    // In a new record the first trade name also becomes the company name. Once Nome has text, or
    // when an existing row is being altered, it is left alone.
    F(QStringLiteral("Fantasia"))->OnValidate = [this](sql::Field &f) {
        if (CliPot->State() == sql::DatasetState::Insert && V(QStringLiteral("Nome")).isEmpty())
            F(QStringLiteral("Nome"))->SetValue(f.AsString());
    };
    F(QStringLiteral("Nascimento"))->OnSetText = cadastro::DataNula;
    // An edit with nothing but punctuation and blanks has no digits, and the field is then cleared
    // instead of storing the separators.
    F(QStringLiteral("CGC"))->OnSetText = [](sql::Field &f, const QString &texto) {
        if (FiltrarDigitos(texto, 0).isEmpty()) f.Clear();
        else f.SetAsString(texto);
    };
    // The check digit comes first and a wrong one is refused outright. A number that is valid but
    // belongs to another prospect only raises a question, and the user may keep it. A blank or
    // zero number passes unchecked.
    F(QStringLiteral("CGC"))->OnValidate = [this](sql::Field &f) {
        const QString numero = f.AsString();
        if (ConverterTextoInteiro(FiltrarDigitos(numero, 0)) == 0 || PaisSistema != QLatin1String("BRASIL")) return;
        QWidget *edit = Controle(PgComplemento, QStringLiteral("cgc"));
        if (!ValidarCnpj(numero)) {
            PageControl->setCurrentWidget(PgComplemento);
            Recusar(QStringLiteral("cgc"), ApelidoUsuario + ", Dígito Verificador do CNPJ Incorreto. Verifique !!!");
        }
        // The row being edited is left out of the search, so it is not reported as a duplicate of
        // itself; during an insert Recno is empty and there is no row to leave out.
        const QString outro = OutroProspectCom(QStringLiteral("CGC"), numero, Recno());
        if (outro.isEmpty()) return;
        if (!PerguntaProspect(ApelidoUsuario + ", CNPJ de Número [ " + numero + " ]  já existe para o Cliente [" + outro +
                      " ] Gostria de criar mesmo assim ?")) {
            PageControl->setCurrentWidget(PgComplemento);
            FocarCampo(edit, QStringLiteral("N"));
            Abortar();
        }
    };
    // The code is stored before the look-up, so one that is not in the table is kept and the user
    // only gets a notice.
    F(QStringLiteral("Cep"))->OnSetText = [](sql::Field &f, const QString &texto) {
        f.SetAsString(texto);
        const QString codigo = texto.trimmed();
        QSqlQuery q;
        // Asks for any one row, to tell an empty table, which has its own message, from a code
        // that is just not in it.
        if (!AbreSql(q, Rede(), QStringLiteral("select recno from cep limit 0,1")) || !q.next()) {
            MostrarMensagem(ApelidoUsuario + ", a Tabela de CEP está vazia, você pode fazer o download dela no site da "
                                             "Zelvar e facilitar  o cadastramento de seus clientes, não existe custo para o "
                                             "download desta Tabela !!!",
                            TituloAtencao, QStringLiteral("OK"));
            return;
        }
        QSqlQuery achado;
        if (AbreSql(achado, Rede(), QStringLiteral("select Logradouro,Bairro,Uf,Cidade from cep where cep=") + ColocarAspas(codigo) +
                                        " limit 0,1") &&
            achado.next()) {
            // A code that is found replaces the address, district, state and city, including what
            // was typed there before.
            sql::Dataset *ds = f.DataSet();
            ds->FieldByName(QStringLiteral("Endereco"))->SetValue(achado.value(0).toString());
            ds->FieldByName(QStringLiteral("Bairro"))->SetValue(achado.value(1).toString());
            ds->FieldByName(QStringLiteral("UF"))->SetValue(achado.value(2).toString());
            ds->FieldByName(QStringLiteral("Cidade"))->SetValue(achado.value(3).toString());
            return;
        }
        MostrarMensagem(ApelidoUsuario + ", não encontrei o CEP [" + codigo +
                            "] na tabela de CEP assim que puder faça o cadastro desse novo CEP !!!",
                        TituloAtencao, QStringLiteral("OK"));
    };
    // Keeps the state's name and its code in step: the name finds the code and the handler of UF
    // does the reverse. Writing only when the value differs is what stops the two from calling
    // each other without end. A name not in the table leaves UF as it was.
    F(QStringLiteral("Estado"))->OnValidate = [this](sql::Field &f) {
        QSqlQuery q;
        if (AbreSql(q, Rede(), QStringLiteral("select codigo from estado where descricao=") + ColocarAspas(f.AsString())) && q.next() &&
            q.value(0).toString() != V(QStringLiteral("UF")))
            F(QStringLiteral("UF"))->SetValue(q.value(0).toString());
    };
    // The way back, from code to name. It also serves the code look-up above, which sets UF and
    // leaves Estado to this handler.
    F(QStringLiteral("UF"))->OnValidate = [this](sql::Field &f) {
        QSqlQuery q;
        if (AbreSql(q, Rede(), QStringLiteral("select descricao from estado where codigo=") + ColocarAspas(f.AsString())) &&
            q.next() && q.value(0).toString() != V(QStringLiteral("Estado")))
            F(QStringLiteral("Estado"))->SetValue(q.value(0).toString());
    };
    // Lets the decimal be typed with a point: "12.5" is handed on as "12,5".
    F(QStringLiteral("concorrentevalor"))->OnSetText = [](sql::Field &f, const QString &texto) {
        QString t = texto;
        f.SetAsString(t.replace(QLatin1Char('.'), QLatin1Char(',')));
    };
}

// Sorting reopens the query, which would lose the row being typed, so it is refused during an edit
// or an insert.
void TClientePotencial::DbgCliPotTitleClick(int coluna) {
    if (Editando()) {
        MostrarMensagem(ApelidoUsuario + " Você está em modo de Inclusão não é possível redefinir order de exibição !!!",
                        TituloAtencao, QStringLiteral("OK"));
        Abortar();
    }
    sql::Field *f = m_modelo->fieldAt(coluna);
    if (!f) return;
    ColunaDestacada = coluna;
    CampoOrdem = f->FieldName();
    // With a filter in force the sort must keep it and count its rows; without one the list goes
    // back to the first 100 in the new order.
    MontaPrincipal(FiltroTexto.isEmpty() ? QStringLiteral("i") : QStringLiteral("f"));
}

// ================================================================ filter

void TClientePotencial::BtFiltroClick() {
    // The button works both ways: it opens the panel when hidden, and when the panel is already
    // open it applies the criteria just like "Siga".
    if (PnFiltro->isVisible()) {
        SigaFiltroClick();
        return;
    }
    MostrarPainel(PnFiltro, EdFiltro.value(QStringLiteral("fantasia")), width(), height(), true, QStringLiteral("N"));
}

// Collects the panel into CriteriosProspect, lets MontarFiltroProspect turn that into the where
// clause and its description, and opens the list. PrepararEdicao also calls it with the panel
// hidden, so it must not depend on the panel being shown.
void TClientePotencial::SigaFiltroClick() {
    auto t = [this](const char *chave) { return EdFiltro.value(QLatin1String(chave))->text(); };
    // Masked edits hold their blanks: a mask left empty counts as empty.
    auto mascara = [this](const char *chave) {
        QLineEdit *e = EdFiltro.value(QLatin1String(chave));
        return e->hasAcceptableInput() || !e->displayText().trimmed().isEmpty() ? e->displayText() : QString();
    };
    CriteriosProspect c;
    c.fantasia = t("fantasia");
    c.tipocli = t("tipocli");
    c.nome = t("nome");
    c.midia = t("midia");
    c.contato = t("contato");
    c.indicador = t("indicador");
    c.observacao = t("observacao");
    c.cpf = t("cpf");
    c.empresa = t("empresa");
    c.planosaude = t("planosaude");
    c.email = t("email");
    c.cgc = t("cgc");
    c.bairro = t("bairro");
    c.vendedor = t("vendedor");
    // For a restricted user the seller is the fixed own name and not a fragment typed for
    // searching, so the criteria say that it is to be taken exactly.
    c.vendedorExato = VendedorRestrito;
    c.atividade = t("atividade");
    c.cidade = t("cidade");
    c.inclusaoInicio = mascara("inclusaoinicio");
    c.inclusaoFim = mascara("inclusaofim");
    c.uf = t("uf");
    c.pessoa = CbPessoa->currentText();
    // Underscores become blanks and the positions stay: a day without a month, "05/__", is passed
    // on as "05/" followed by two blanks.
    c.aniversarioInicio = EdFiltro.value(QStringLiteral("aniversarioinicio"))->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
    c.aniversarioFim = EdFiltro.value(QStringLiteral("aniversariofim"))->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
    const FiltroProspect f = MontarFiltroProspect(c);
    FiltroTexto = f.texto;
    FiltroDescricao = f.descricao;
    const bool filtrado = !FiltroTexto.isEmpty();
    BtFiltro->setToolTip(filtrado ? QStringLiteral("Filtro ativo") : QStringLiteral("Filtrar clientes"));
    BtFiltro->setProperty("figura", filtrado ? QStringLiteral("\\PeqFiltroOn") : QStringLiteral("\\PeqFiltroOff"));
    // Uses "f" even when no criterion was filled in: FiltroTexto is then empty and the whole table
    // is listed without the limit of 100.
    MontaPrincipal(QStringLiteral("f"));
    PnFiltro->hide();
    DbgCliPot->setFocus();
}

// Takes the filter off the list but leaves the panel's edits filled, so "Siga" can apply them
// again. For a restricted user the limit to the own name is put back at once; dropping it would
// show the prospects of other sellers.
void TClientePotencial::CancelarFiltroClick() {
    FiltroTexto.clear();
    FiltroDescricao.clear();
    if (VendedorRestrito) {
        FiltroTexto = FiltroVendedorRestrito(EdFiltro.value(QStringLiteral("vendedor"))->text());
        MontaPrincipal(QStringLiteral("f"));
    } else {
        MontaPrincipal(QStringLiteral("i"));
    }
    PnFiltro->hide();
    DbgCliPot->setFocus();
}

// Clears the criteria only; the list keeps its filter until "Siga" is pressed. Read-only edits are
// skipped, so the fixed seller stays.
void TClientePotencial::ApagaFiltroClick() {
    for (QLineEdit *e : std::as_const(EdFiltro))
        if (!e->isReadOnly()) e->clear();
    CbPessoa->setCurrentIndex(0);
}

// ================================================================ buttons

void TClientePotencial::SaidaClick() { close(); }

void TClientePotencial::RefreshClick() {
    if (DatasetAtual() == Agenda) MontaVisitas();
    else Relocalizar(Recno());
}

// A row in progress is saved first. If that save is refused, the abort leaves this method before
// the new row is started, and nothing typed is lost.
void TClientePotencial::IncluirClick() {
    if (Editando()) GravarClick();
    DbgCliPot->setFocus();
    cadastro::IncluirSemGuarda(m_guardaInclusao, *CliPot);
}

// The text still being typed is handed over by the post itself, and dropped by the cancel.
void TClientePotencial::GravarClick() {
    // Saves only when the prospects are the active dataset, not the visits. Without an edit in
    // progress, Edit starts one, which brings up the right and the question of CliPotBeforeEdit;
    // the writing itself is done by AntesGravar during Post.
    if (DatasetAtual() != CliPot || !CliPot->Active()) return;
    if (!Editando()) CliPot->Edit();
    CliPot->Post();
}

// The old trade name is forgotten along with the edit, or a later save could take it for a rename.
void TClientePotencial::CancelarClick() {
    FantasiaAnterior.clear();
    if (CliPot->Active()) CliPot->Cancel();
}

sql::Dataset *TClientePotencial::DatasetAtual() const { return DatasetAtivo(CliPot); }

// True means a pending record was posted, false that there was none. A refused record does not
// return at all, since Post then leaves by Abortar.
bool TClientePotencial::PostarPendente() {
    if (!cadastro::Pendente(*CliPot)) return false;
    CliPot->Post();
    return true;
}

// ================================================================ record rules

void TClientePotencial::AborteInclusao() {
    // With the guard off, the insert was asked for by the program and needs just the enabled
    // button. With it on, a new row is let through only when the list is empty and the button is
    // enabled, so moving past the last row of a filled grid does not start one.
    if (!m_guardaInclusao) {
        if (!BtIncluir->isEnabled()) Abortar();
        return;
    }
    if (CliPot->IsEmpty() && BtIncluir->isEnabled()) return;
    Abortar();
}

void TClientePotencial::Inclusao() {
    F(QStringLiteral("Empresa"))->SetValue(EmpresaAtual);
    // The server's time is preferred so that stations agree; the local clock serves when that time
    // is not valid.
    F(QStringLiteral("Inclusao"))->SetValue(DataHoraServidor.isValid() ? DataHoraServidor : QDateTime::currentDateTime());
    // A provisional number for display: if the last one is 120, the new row shows 121. Another
    // station may see the same 121, which is why AntesGravar reserves the number again at the
    // moment of saving.
    F(QStringLiteral("id_cliente"))->SetValue(ObterUltimoId(QStringLiteral("clipot"), QStringLiteral("rede"),
                                                            QStringLiteral("id_cliente")) +
                                              1);
    StatusBar1->Painel(0)->setText(QStringLiteral("Inclusão"));
    FantasiaAnterior.clear();
}

// The right is checked before the question, so nobody is asked to confirm what they may not do.
// Either refusal aborts before the dataset enters edit state.
void TClientePotencial::CliPotBeforeEdit() {
    if (!VerificarDireito(QStringLiteral("clientepotencialalterar"), false)) {
        MostrarMensagem(ApelidoUsuario + ", você não tem direito a alterar este arquivo !!!", TituloAtencao,
                        QStringLiteral("ERRO"), Cor::Vermelho);
        Abortar();
    }
    if (!PerguntaProspect(ApelidoUsuario + ", Deseja Realmente alterar este Arquivo ?")) Abortar();
}

void TClientePotencial::ClientePotAfterEdit() {
    StatusBar1->Painel(0)->setText(QStringLiteral("Alteração"));
    // Kept so that AntesGravar can tell whether the trade name was changed and carry the new one
    // to the records that refer to it by name.
    FantasiaAnterior = V(QStringLiteral("Fantasia"));
}

void TClientePotencial::CliPotAfterCancel() { StatusBar1->Painel(0)->clear(); }

// Leads the user to the field at fault and never returns: it ends in Abortar, so callers need no
// return after it. The field may be a control on a page or, like Fantasia, a column of the grid.
// An empty text skips the message and just moves the focus.
void TClientePotencial::Recusar(const QString &campo, const QString &texto, const QString &tipo) {
    QWidget *controle = ControleCampo(campo);
    if (controle) {
        for (QWidget *p : {PgComplemento, PgInternet, PgConcorrente, PgRedeSocial})
            if (Controle(p, campo) == controle) PageControl->setCurrentWidget(p);
    } else if (const int coluna = m_modelo->columnOf(campo); coluna >= 0) {
        // A grid column: the cell of the current row takes the focus.
        DbgCliPot->setCurrentIndex(m_modelo->index(qMax(0, DbgCliPot->currentIndex().row()), coluna));
        controle = DbgCliPot;
    }
    // The message goes first and the focus after it, so that closing the message does not take the
    // focus away again.
    if (!texto.isEmpty()) MostrarMensagem(texto, TituloAtencao, tipo);
    if (controle) FocarCampo(controle, QStringLiteral("N"));
    Abortar();
}

// Does the real saving. Everything that can refuse the record comes before the write; after it the
// rename, the closing of the edit and the reopening of the list follow, so a refusal leaves the
// user's text in place to be corrected.
void TClientePotencial::AntesGravar() {
    const bool novo = CliPot->State() == sql::DatasetState::Insert;
    const QString recno = novo ? QString() : V(QStringLiteral("recno"));
    if (novo)
        F(QStringLiteral("id_cliente"))->SetValue(ReservarProximoId(QStringLiteral("clipot"), QStringLiteral("rede"),
                                                                    QStringLiteral("id_cliente"), V(QStringLiteral("id_cliente"))));
    // The rules read the values through the accessor and receive the recno, empty for a new
    // record. Recusar does not return, so the write below is reached only by a record that passed.
    if (const auto recusa = ChecarProspect([this](const QString &c) { return V(c); }, recno))
        Recusar(recusa->campo, recusa->texto);
    // The birthday without its year is kept in a field of its own: 7 March 1980 gives "07/03".
    // Without a valid birth date the field is not touched.
    if (const QDate nascimento = F(QStringLiteral("Nascimento"))->AsDate(); nascimento.isValid())
        F(QStringLiteral("Aniversario"))->SetValue(nascimento.toString(QStringLiteral("dd/MM")));
    const QString fantasia = V(QStringLiteral("Fantasia"));
    QString gravado = recno;
    auto falhou = [&] {
        MostrarMensagem(ApelidoUsuario + ", não foi possível gravar o cliente potencial [" + fantasia + "] !!!",
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
        Abortar();
    };
    if (novo) {
        // Two stations saving the same trade name: checked again under one lock, right before the insert.
        TravaBanco trava(QStringLiteral("zvclipot"));
        // The lock covers the check and the insert together. Without it two stations could both
        // find the name free and both insert it, so neither step may move out of this block.
        if (!trava.ObtidaOuAvisa(QStringLiteral("inclusão de cliente potencial"))) Abortar();
        if (!OutroProspectCom(QStringLiteral("Fantasia"), fantasia, QString()).isEmpty())
            Recusar(QStringLiteral("Fantasia"), ApelidoUsuario + ", Existe cliente com esse nome Fantasia, impossível duplicar !!!");
        GravarLog(QStringLiteral("Inclusão de Cli Potencial"), QStringLiteral("Incluído cliente Potencial ") + fantasia);
        gravado = InsereRegistroCopia(RegistroDataset(*CliPot), QStringLiteral("clipot"), Rede());
        // The insert returns the recno of the new row, and an empty text or "0" means it failed. A
        // good value is used below to find the row again.
        if (gravado.isEmpty() || gravado == QLatin1String("0")) falhou();
        ++TotalRegistros;
        setWindowTitle(QString::number(TotalRegistros) + " Clientes Potenciais");
    } else if (!GravaAlteracoesDataset(*CliPot, Rede(), QStringLiteral("clipot"), recno)) {
        falhou();
    }
    // Comes after the row has been written. If carrying the name to the visits and quotations
    // fails, the user is told, but the prospect stays saved under its new name.
    if (!FantasiaAnterior.isEmpty() && FantasiaAnterior != fantasia && !RenomearProspect(FantasiaAnterior, fantasia))
        MostrarMensagem(ApelidoUsuario + ", não foi possível levar o novo nome às visitas e orçamentos de [" +
                            FantasiaAnterior + "] !!!",
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
    // Hands the saved name to the caller of the modal window. The comparison is with this exact
    // spelling, the one the customer account uses when it opens the form.
    if (Modo == QLatin1String("Modal")) ClienteEscolhido = fantasia;
    FantasiaAnterior.clear();
    // The row is already in the database, so the dataset's pending copy is dropped instead of
    // being written a second time. The cancel also clears the status panel, and Relocalizar then
    // shows the row as it was stored.
    CliPot->Cancel();
    Relocalizar(gravado);
    DbgCliPot->setFocus();
}

// Deletes a visit or a prospect, whichever dataset is active. A visit goes by a direct delete
// after the question; a prospect passes through AntesDeletar, and ClientePotAfterDelete is reached
// only if that did not abort.
void TClientePotencial::ExcluirClick() {
    if (DatasetAtual() == Agenda) {
        if (!Agenda->Active() || Agenda->IsEmpty()) {
            MostrarMensagem(ApelidoUsuario + ", Impossível Excluir, Arquivo de Agenda Vazio !!!", TituloAtencao,
                            QStringLiteral("OK"));
            return;
        }
        const QString recno = Agenda->FieldByName(QStringLiteral("recno"))->AsString();
        if (!PerguntaProspect(ApelidoUsuario + ", Deseja Excluir o Agendamento do dia [ " +
                      Agenda->FieldByName(QStringLiteral("DataInicio"))->AsString() + " ] ?"))
            return;
        if (!ExecutaSql(QStringLiteral("delete from agenda where recno=") + ColocarAspas(recno), Rede(), true, true)) return;
        MontaVisitas();
        return;
    }
    if (!CliPot->Active() || CliPot->IsEmpty()) {
        MostrarMensagem(ApelidoUsuario + ", Impossível Excluir, Arquivo Vazio !!!", TituloAtencao, QStringLiteral("OK"));
        return;
    }
    // Leaves the edit first, so that the name in the question and the recno to delete come from a
    // stored row and not from text being typed.
    if (Editando()) CliPot->Cancel();
    if (!PerguntaProspect(ApelidoUsuario + ", Deseja Excluir [ " + V(QStringLiteral("Nome")) + " ] ?")) return;
    AntesDeletar();
    ClientePotAfterDelete();
}

// Deletes the row in the database itself, not through the dataset. MotivoNaoExcluirProspect gives
// the reason that forbids it, empty when there is none. ExcluirProspect can still fail after that
// check, when another station has begun to use the prospect in the meantime.
void TClientePotencial::AntesDeletar() {
    const QString fantasia = V(QStringLiteral("Fantasia")), recno = Recno();
    const QString motivo = MotivoNaoExcluirProspect(fantasia);
    if (!motivo.isEmpty()) {
        MostrarMensagem(motivo, TituloAtencao, QStringLiteral("OK"));
        FocarCampo(DbgCliPot, QStringLiteral("N"));
        Abortar();
    }
    if (!ExcluirProspect(recno, fantasia)) {
        MostrarMensagem(ApelidoUsuario + ", não foi possível excluir o cliente potencial [" + fantasia +
                            "]: ele pode ter passado a ser usado em outra estação. Verifique !!!",
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
        Abortar();
    }
    StatusBar1->Painel(0)->clear();
}

void TClientePotencial::ClientePotAfterDelete() {
    TotalRegistros = qMax<qint64>(0, TotalRegistros - 1);
    // The position is read before reopening. With row 5 of 8 deleted, linha is 4 and the cursor
    // returns to 5, where the following row now stands; with row 8 deleted, the limit by
    // RecordCount puts it on 7.
    const int linha = qMax(0, CliPot->RecNo() - 1);
    Relocalizar(QString());
    if (CliPot->RecordCount() > 0) CliPot->SetRecNo(qMin(linha + 1, CliPot->RecordCount()));
    setWindowTitle(QString::number(TotalRegistros) + " Clientes Potenciais");
    FantasiaAnterior.clear();
}

// ================================================================ look-ups

void TClientePotencial::AbrirDropDown(QLineEdit *edit, const QString &campo) {
    // A field that is not in the table opens nothing.
    for (const DefDropDown &d : DropDowns) {
        if (campo != QLatin1String(d.campo)) continue;
        QString tabela = QLatin1String(d.tabela), tipo = QStringLiteral("rede");
        // Sellers come from a temporary table built at each opening, so its name and kind replace
        // those of the definition. If the name is not usable in SQL, no list is opened.
        if (campo == QLatin1String("vendedor")) {
            MontarTabelaRevendaVendedor(QString());
            tabela = TabelaVenTp;
            tipo = QStringLiteral("tmp");
            if (!NomeSqlValido(tabela)) return;
        }
        QWidget *proximo = Controle(PgComplemento, QLatin1String(d.proximo));
        // Lower left corner of the edit in the form's coordinates, so the list drops right under
        // the field wherever its page lies.
        const QPoint p = edit->mapTo(this, QPoint(0, edit->height()));
        SemCancelar([&] {
            AbrirF3Combo(tabela, tipo, QLatin1String(d.coluna), QString(), edit->width(), p.x(), p.y(),
                         edit->height() * d.alturas, edit, true, CliPot->FindField(campo), edit->font().pointSize(),
                         proximo, 0, QString(), edit, true);
        });
        return;
    }
}

// Maps the clicked label to the table, the mode and the right that EditarTabela is given. The
// field's control goes along as the origin, so the editor knows where it was called from.
void TClientePotencial::AbrirTabelaRotulo(const QString &campo) {
    const struct {
        const char *campo, *tabela, *modo, *direito;
    } tabelas[] = {{"indicacao", "Indicacao", "", "indicacaover"},
                   {"tipocli", "tipocli", "M", "tipocliver"},
                   {"ciente", "origemindicacao", "", "origemindicacaover"},
                   {"situacao", "situacao", "", "situacaosecundariaalterar"}};
    for (const auto &t : tabelas)
        if (campo == QLatin1String(t.campo))
            EditarTabela(QLatin1String(t.tabela), QLatin1String(t.modo), QLatin1String(t.direito), 0, QString(),
                         Controle(PgComplemento, campo));
}

void TClientePotencial::F3Empresa() {
    // The table name goes into SQL, so nothing opens while it is not a valid name. The choice is
    // written straight to the Empresa field passed below, and the returned text is not needed.
    if (!NomeSqlValido(TabelaTempEmpresaV)) return;
    QString resultado;
    AbrirF3Sql(TabelaTempEmpresaV, QStringLiteral("tmp"), QStringLiteral("Descricao"), QString(), QString(),
               QStringLiteral("Empresas do Grupo"), 30, 0, 0, 300, CliPot->FindField(QStringLiteral("Empresa")),
               QStringLiteral("Descricao"), QString(), DbgCliPot, QString(), false, QString(), QString(), QString(), 0,
               resultado);
}

// Changes the seller of the current visit. As the visits dataset is read-only, the look-up gets no
// field to write to; the choice comes back in resultado and is stored with an update by recno. An
// empty result means nothing was chosen and leaves the visit alone.
void TClientePotencial::F3VendedorVisita() {
    if (!Agenda->Active() || Agenda->IsEmpty()) {
        MostrarMensagem(ApelidoUsuario + ", Para alterar um é necessário Icnluir um Agendamento Primeiro !!!", TituloAtencao,
                        QStringLiteral("OK"));
        Abortar();
    }
    QString resultado;
    AbrirF3Sql(QStringLiteral("Vendedor"), QStringLiteral("rede"), QStringLiteral("Nome"), QString(), QString(),
               QStringLiteral("Relação de Vendedores"), 40, 0, 0, 300, nullptr, QStringLiteral("Nome"), QString(),
               DbgAgenda, QString(), false, QString(), QString(), QString(), 0, resultado);
    if (resultado.isEmpty()) return;
    const QString recno = Agenda->FieldByName(QStringLiteral("recno"))->AsString();
    if (ExecutaSql(QStringLiteral("update agenda set Vendedor=") + ColocarAspas(resultado) + " where recno=" + ColocarAspas(recno), Rede(),
                   true, true))
        MontaVisitas();
}

// Refuses without a connection. Otherwise the query window receives the dataset itself along with
// the number, so it works on the prospect that is current here.
void TClientePotencial::LbPesquisarCnpjClick() {
    QWidget *edit = Controle(PgComplemento, QStringLiteral("cgc"));
    if (!InternetDisponivel || !VerificaInternet(false, QString())) {
        MostrarMensagem(ApelidoUsuario + ", podemos pesquisar no site na Receita Federal os dados desse cliente potencial "
                                         "a partir do CNPJ, mas você precisa estar conectado a internet !!!",
                        TituloAtencao, QStringLiteral("OK"), 0, edit);
        Abortar();
    }
    TFormConsultaCnpj consulta(this);
    consulta.ConsultarCnpjCadastro(V(QStringLiteral("CGC")), CliPot, QStringLiteral("clipot"));
}

// ================================================================ closing

void TClientePotencial::showEvent(QShowEvent *evento) {
    ZvForm::showEvent(evento);
    FormShow();
}

void TClientePotencial::FormShow() {
    // Adds the maximized flag to the present state instead of replacing the other flags.
    setWindowState(windowState() | Qt::WindowMaximized);
    PageControl->setCurrentWidget(PgComplemento);
    DbgCliPot->setFocus();
}

// The datasets are closed once, even if a second close event arrives, and before the base class
// handles the closing.
void TClientePotencial::closeEvent(QCloseEvent *evento) {
    if (!m_fechando) {
        m_fechando = true;
        CliPot->Close();
        Agenda->Close();
    }
    ZvForm::closeEvent(evento);
}

}  // namespace zv
