// The supplier register: construction, opening, browsing, search, filter, ordering and keys.
#include "partners/CadFornecedor.h"
#include "core/rede.h"
#include "platform/ui/censo.h"
#include "partners/CadastroBase.h"

#include "core/direitos.h"
#include "core/editartabela.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "partners/RegrasCliente.h"
#include "partners/RegrasFornecedor.h"
#include "platform/sql/dataset.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/controles.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

using cadastro::Seguro;
using RotuloTabela = cadastro::RotuloClicavel;  // a label that opens its table when clicked

// One row of the form's field tables: the column name in fornec, the caption shown, and the object
// name of the label. An empty nomeRotulo makes the label take "Lb" plus the column name.
struct DefCampo {
    const char *campo, *rotulo, *nomeRotulo;
};

// Labels that open the table editor: label, table, right key, the field focused afterwards
// (none: the supplier grid).
const struct {
    const char *rotulo, *tabela, *direito, *foco;
} RotulosTabela[] = {{"LbCidade", "cidade", "cidadever", "cidade"},
                     {"LbLogradouro", "logradouro", "logradourover", "logradouro"},
                     {"LbBairro", "bairro", "bairrover", "bairro"},
                     {"LbCep", "cep", "cepver", "cep"},
                     {"LbPais", "pais", "paisver", "pais"},
                     {"LbAtividade", "atividad", "clienteveratividadetipocli", "atividade"},
                     {"LbEstado", "estado", "estadover", ""}};
}  // namespace

// ================================================================ construction

TCadastroFornecedor::TCadastroFornecedor(QWidget *parent) : ZvForm(parent) {
    setObjectName(QStringLiteral("CadastroFornecedor"));
    setWindowTitle(QStringLiteral("Fornecedores"));
    // Closing destroys the form, so whoever keeps a pointer to it must be ready for it to vanish;
    // AbrirCadastroFornecedor holds a QPointer for that reason.
    setAttribute(Qt::WA_DeleteOnClose);
    // The three datasets are children of the form and die with it. Rows are written back by recno,
    // while contacts and evaluations are tied to their supplier by another number: their registro
    // holds the supplier's id_fornecedor.
    Fornec = new sql::Dataset(this);
    Fornec->setObjectName(QStringLiteral("Fornec"));
    Fornec->SetUpdateTable(QStringLiteral("fornec"));
    Fornec->SetKeyField(QStringLiteral("recno"));
    Contato = new sql::Dataset(this);
    Contato->SetUpdateTable(QStringLiteral("forneccontato"));
    Contato->SetKeyField(QStringLiteral("recno"));
    Avaliacao = new sql::Dataset(this);
    Avaliacao->SetUpdateTable(QStringLiteral("fornecavaliacao"));
    Avaliacao->SetKeyField(QStringLiteral("recno"));
    // Must come after the three datasets exist, because the grids are attached to them while the
    // screen is built, and before Scroll is connected, because Scroll uses the status bar and the
    // pages built here.
    MontarTela();

    cadastro::LigarEventos(*Fornec, this, &TCadastroFornecedor::AborteInclusao, &TCadastroFornecedor::Inclusao,
                           &TCadastroFornecedor::AntesEditar, &TCadastroFornecedor::Alteracao,
                           &TCadastroFornecedor::AntesGravar);
    // The name before the edit belongs to that edit only.
    Fornec->AfterCancel = [this](sql::Dataset &) {
        FantasiaAnterior.clear();
        StatusBar1->Painel(0)->clear();
    };
    // A new contact receives the current supplier's id_fornecedor in registro. AbrirDetalhes
    // selects by that same column, so a row without it would not come back in the supplier's list.
    Contato->AfterInsert = [this](sql::Dataset &ds) {
        ds.FieldByName(QStringLiteral("registro"))->SetValue(V(QStringLiteral("id_fornecedor")));
        StatusBar1->Painel(0)->setText(QStringLiteral("Inclusão"));
    };
    Contato->BeforePost = [this](sql::Dataset &) { AntesGravarContato(); };
    // The window title doubles as a state: PrepararEdicao sets "Inclusão de Fornecedor" when it is
    // called with a name, and a saved contact then ends the visit. The two texts must stay equal.
    // The close is queued so that the post finishes before the form and its datasets are torn
    // down.
    Contato->AfterPost = [this](sql::Dataset &) {
        StatusBar1->Painel(0)->setText(QStringLiteral("Gravado"));
        if (windowTitle() == QStringLiteral("Inclusão de Fornecedor")) QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
    };
    // An evaluation is stamped on insert with its supplier, the time and the user. The server's
    // clock is preferred so that stations agree on the time; the local clock serves when no valid
    // server time is held. AbrirDetalhes makes both stamp columns read-only in the grid.
    Avaliacao->AfterInsert = [this](sql::Dataset &ds) {
        ds.FieldByName(QStringLiteral("registro"))->SetValue(V(QStringLiteral("id_fornecedor")));
        ds.FieldByName(QStringLiteral("registradoquando"))
            ->SetValue(DataHoraServidor.isValid() ? DataHoraServidor : QDateTime::currentDateTime());
        ds.FieldByName(QStringLiteral("registroquem"))->SetValue(ApelidoUsuario);
        StatusBar1->Painel(0)->setText(QStringLiteral("Inclusão"));
    };
    Avaliacao->BeforePost = [this](sql::Dataset &) { AntesGravarAvaliacao(); };
    // Moving to another supplier refreshes the status panel and the detail page in front through
    // Scroll.
    connect(Fornec, &sql::Dataset::currentChanged, this, Seguro([this] { Scroll(); }));
}

TCadastroFornecedor::~TCadastroFornecedor() = default;

// Finds the control of a column on one page through the map that MontarTela fills. The name is
// lowered first because the keys are stored in lower case; an unknown page or column gives a null
// pointer.
QWidget *TCadastroFornecedor::Controle(QWidget *pagina, const QString &campo) const {
    return m_controles.value(pagina).value(campo.toLower());
}

// Builds the widgets and leaves them unbound: the fields do not exist until a query has been
// opened, so LigarCampos ties controls to columns later, going by m_controles. A control left out
// of that map is never bound.
void TCadastroFornecedor::MontarTela() {
    auto botao = [this](const char *nome, const QString &texto, const QString &dica = QString()) {
        return cadastro::BotaoCadastro(this, nome, texto, dica, false);
    };
    BtEditar = botao("BtEditar", QStringLiteral("Editar"));
    BtPesquisar = botao("BtPesquisar", QStringLiteral("Busca"), QStringLiteral("Alt+B"));
    BtFiltro = botao("BtFiltro", QStringLiteral("Filtro"), QStringLiteral("Alt+F"));
    BtExcluir = botao("BtExcluir", QStringLiteral("Excluir"), QStringLiteral("Alt+E"));
    BtCancelar = botao("BtCancelar", QStringLiteral("CanceLar"), QStringLiteral("Alt+L"));
    BtIncluir = botao("BtIncluir", QStringLiteral("Incluir"), QStringLiteral("Insert"));
    BtGravar = botao("BtGravar", QStringLiteral("Salvar"), QStringLiteral("Alt+S"));
    BtImprimir = botao("BtImprimir", QStringLiteral("Preview"), QStringLiteral("Alt+P"));
    BtMala = botao("BtMala", QStringLiteral("Mala"));
    BtListaEmail = botao("BtListaEmail", QStringLiteral("Lista email"));
    BtSaida = botao("BtSaida", QStringLiteral("Saída"), QStringLiteral("Esc"));
    auto *barra = new QHBoxLayout;
    for (QToolButton *b : {BtEditar, BtPesquisar, BtFiltro, BtExcluir, BtCancelar, BtIncluir, BtGravar, BtImprimir,
                           BtMala, BtListaEmail})
        barra->addWidget(b);
    barra->addStretch(1);
    barra->addWidget(BtSaida);

    // Makes a grid, attaches it to its dataset and hands the model back through the reference
    // parameter. TituloClick needs the supplier grid's model to turn a clicked column into a
    // field. The event filter brings the grid's events to the form as well.
    auto grade = [this](QWidget *pai, const char *nome, sql::Dataset *ds, sql::DatasetModel *&modelo,
                        bool marcaInativo) {
        auto *g = NovaGrade(pai, nome);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        modelo = sql::LigarGrade(g, ds, DelegadoGrade(g, marcaInativo));
        g->installEventFilter(this);
        return g;
    };
    DbgFornecedor = grade(this, "DbgFornecedor", Fornec, m_modelo, true);
    DbgFornecedor->setMinimumHeight(150);
    // A click on a column title reorders the supplier list. The handler runs inside SemCancelar,
    // like the toolbar and filter buttons below.
    connect(DbgFornecedor->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { SemCancelar([&] { TituloClick(coluna); }); });

    PageControl = cadastro::CriarPageControl(this);
    auto pagina = [this](const char *nome, const QString &titulo) { return cadastro::NovaPagina(PageControl, nome, titulo); };
    Complemento = pagina("Complemento", QStringLiteral("Complemento"));
    PgCondicaoComercial = pagina("PgCondicaoComercial", QStringLiteral("Condições Comerciais"));
    PgContato = pagina("PgContato", QStringLiteral("Contato"));
    PgFiscal = pagina("PgFiscal", QStringLiteral("Fiscal"));
    PgAvaliacao = pagina("PgAvaliacao", QStringLiteral("Avaliação"));
    PgExtra = pagina("PgExtra", QStringLiteral("Extra"));

    // Lays out label and control pairs, left to right and then down, and registers every control
    // under its column name. With four pairs to a row, the sixth field (n = 5) lands on row 5 / 4
    // = 1, its label in column (5 % 4) * 2 = 2 and its control in column 3.
    auto preencher = [this](QWidget *p, std::initializer_list<DefCampo> campos, int colunas = 4) {
        auto *g = new QGridLayout(p);
        int n = 0;
        for (const DefCampo &c : campos) {
            const QString campo = QLatin1String(c.campo);
            auto *rot = new RotuloTabela(QString::fromUtf8(c.rotulo), p);
            // The name decides whether the label is clickable, since it is compared with
            // RotulosTabela letter by letter, case included. The column "cidade" would give
            // "Lbcidade" by default and miss the entry "LbCidade", which is why such labels are
            // named explicitly in the lists below.
            rot->setObjectName(*c.nomeRotulo ? QString::fromUtf8(c.nomeRotulo) : QStringLiteral("Lb") + campo);
            QWidget *w;
            // Quality is picked from a fixed list, in alphabetical order. Inclusao starts a new
            // supplier with "BOM", so that text has to remain among the items.
            if (campo == QLatin1String("tipocli")) {
                auto *cb = new QComboBox(p);
                cb->addItems({QStringLiteral("ATRASA"), QStringLiteral("BOM"), QStringLiteral("OTIMO"),
                              QStringLiteral("REGULAR"), QStringLiteral("RUIM")});
                w = cb;
            } else {
                auto *e = new QLineEdit(p);
                e->setMinimumWidth(110);
                if (campo == QLatin1String("email")) {
                    // Lowers the address while it is typed. setText sends the cursor to the end,
                    // so its position is saved and put back, or typing in the middle of the text
                    // would jump. textEdited fires for the user's typing and not for setText, so
                    // the handler does not call itself.
                    connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
                        const int pos = e->cursorPosition();
                        if (t != t.toLower()) e->setText(t.toLower());
                        e->setCursorPosition(pos);
                    });
                }
                w = e;
            }
            w->setObjectName(QStringLiteral("Db") + campo);
            w->installEventFilter(this);
            // This entry is what LigarCampos and Controle work from; the key must be the exact
            // column name in lower case.
            m_controles[p].insert(campo, w);
            const int linha = n / colunas, col = (n % colunas) * 2;
            rot->setBuddy(w);  // the field's name in messages is its label
            g->addWidget(rot, linha, col);
            g->addWidget(w, linha, col + 1);
            ++n;
            for (const auto &r : RotulosTabela)
                if (rot->objectName() == QLatin1String(r.rotulo)) {
                    // The label's name is copied into the handler, which outlives this loop;
                    // AbrirTabelaRotulo looks up the table, the right and the return focus from it
                    // at click time.
                    const QString nome = rot->objectName();
                    rot->AoClicar = [this, nome] { AbrirTabelaRotulo(nome); };
                    rot->setCursor(Qt::PointingHandCursor);
                }
        }
        return g;
    };
    QGridLayout *comp = preencher(Complemento, {{"tipocli", "Qualidade", ""},
                                                {"foneresidencial", "Telefone", ""},
                                                {"fonecomercial", "Fone Comercial", ""},
                                                {"fax", "Fax", ""},
                                                {"cgc", "CNPJ", ""},
                                                {"inscricaoestadual", "Insc. Estadual", ""},
                                                {"cpf", "CPF", ""},
                                                {"fundacao", "Fundação", ""},
                                                {"email", "E-mail", ""},
                                                {"endereco", "Endereço", ""},
                                                {"logradouro", "Logradouro", "LbLogradouro"},
                                                {"numero", "Número", ""},
                                                {"bairro", "Bairro", "LbBairro"},
                                                {"cep", "CEP", "LbCep"},
                                                {"cidade", "Cidade", "LbCidade"},
                                                {"estado", "UF - Estado", "LbEstado"},
                                                {"pais", "País", "LbPais"},
                                                {"atividade", "Atividade", "LbAtividade"},
                                                {"inatividade", "Desativado", ""},
                                                {"historico", "Obs.:", ""}});
    LbCnpj = new RotuloTabela(QStringLiteral("Pesquisar CNPJ"), Complemento);
    LbCnpj->setObjectName(QStringLiteral("LbCnpj"));
    LbCnpj->setCursor(Qt::PointingHandCursor);
    static_cast<RotuloTabela *>(LbCnpj)->AoClicar = [this] { LbCnpjClick(); };
    // Placed on the first free row. The twenty fields above fill rows 0 to 4, so rowCount() is 5
    // and the link goes on row 5, wherever later fields push it.
    comp->addWidget(LbCnpj, comp->rowCount(), 0, 1, 2);
    QGridLayout *cond = preencher(PgCondicaoComercial, {{"identificaestrangeiro", "Identificação estrangeiro", ""},
                                                        {"dadosbancarios", "Dados Bancários", ""},
                                                        {"pix", "Pix", ""},
                                                        {"clientedesde", "Fornecedor Desde", ""},
                                                        {"diaspagar1", "P1", ""},
                                                        {"diaspagar2", "P2", ""},
                                                        {"diaspagar3", "P3", ""},
                                                        {"diaspagar4", "P4", ""},
                                                        {"diaspagar5", "P5", ""},
                                                        {"diaspagar6", "P6", ""},
                                                        {"diaspagar7", "P7", ""}});
    auto *ckContribuinte = new QCheckBox(QStringLiteral("Contibuinte que paga ICMS"), PgCondicaoComercial);
    ckContribuinte->setObjectName(QStringLiteral("CkContribuinte"));
    cond->addWidget(ckContribuinte, cond->rowCount(), 0, 1, 4);
    ckContribuinte->installEventFilter(this);
    // Check boxes are not made by preencher, so they are registered by hand; without this entry
    // LigarCampos would pass over the box and it would neither show nor change the column.
    m_controles[PgCondicaoComercial].insert(QStringLiteral("contribuinte"), ckContribuinte);
    QGridLayout *fiscal = preencher(PgFiscal, {{"suframa", "SUFRAMA", ""},
                                               {"codigoparticipante", "Identificação do Participante", ""}});
    auto *ckIss = new QCheckBox(QStringLiteral("Fornecedor de serviço com retenção de ISS"), PgFiscal);
    ckIss->setObjectName(QStringLiteral("CkRetemIss"));
    fiscal->addWidget(ckIss, fiscal->rowCount(), 0, 1, 4);
    ckIss->installEventFilter(this);
    // Registered by hand like contribuinte. This column keeps other letters for checked and
    // unchecked, which LigarCampos picks by this very key.
    m_controles[PgFiscal].insert(QStringLiteral("reteriss"), ckIss);
    QGridLayout *extra = preencher(PgExtra, {{"extra1", "Extra 1", ""}, {"extra2", "Extra 2", ""}});
    // The empty row after the last one takes all the spare height, which keeps the fields together
    // at the top of the page instead of spreading them out.
    for (QGridLayout *g : {comp, cond, fiscal, extra}) g->setRowStretch(g->rowCount(), 1);
    // The detail grids get their dataset here but stay empty until AbrirDetalhes opens the query
    // for the current supplier. They pass false for marcaInativo, which the supplier grid passes
    // as true.
    DbgContato = grade(PgContato, "DbgContato", Contato, m_modeloContato, false);
    (new QVBoxLayout(PgContato))->addWidget(DbgContato);
    DbgAvaliacao = grade(PgAvaliacao, "DbgAvaliacao", Avaliacao, m_modeloAvaliacao, false);
    (new QVBoxLayout(PgAvaliacao))->addWidget(DbgAvaliacao);

    // One pixel under the form's margin: the user never sees it, but it can take the focus.
    PnEstadoApoio = new QFrame(this);
    PnEstadoApoio->setObjectName(QStringLiteral("PnEstadoApoio"));
    PnEstadoApoio->setStyleSheet(QStringLiteral("background: red"));
    DbEstadoApoio = new QLineEdit(QStringLiteral("Aopio de edição nao pague"), PnEstadoApoio);
    DbEstadoApoio->setObjectName(QStringLiteral("DbEstadoApoio"));
    DbEstadoApoio->setReadOnly(true);
    ui::NaoSaoDados(DbEstadoApoio);  // only where the focus rests
    // Tab skips this control, so the user does not stop on it while moving through the fields, yet
    // the program can still give it the focus.
    DbEstadoApoio->setFocusPolicy(Qt::ClickFocus);
    DbEstadoApoio->installEventFilter(this);
    DbEstadoApoio->setGeometry(0, 0, 1, 1);
    PnEstadoApoio->setGeometry(0, 0, 1, 1);
    PnEstadoApoio->lower();
    ui::ColocarSobre(PnEstadoApoio);

    // The search panel and the filter panel lie over the form while open.
    PnPesquisa = new QFrame(this);
    PnPesquisa->setObjectName(QStringLiteral("PnPesquisa"));
    PnPesquisa->setFrameShape(QFrame::Box);
    PnPesquisa->setAutoFillBackground(true);
    auto *lp = new QHBoxLayout(PnPesquisa);
    lp->addWidget(new QLabel(QStringLiteral("Nome Fantasia"), PnPesquisa));
    EdPesquisa = new QLineEdit(PnPesquisa);
    EdPesquisa->setObjectName(QStringLiteral("EdPesquisa"));
    EdPesquisa->installEventFilter(this);
    lp->addWidget(EdPesquisa);
    auto *siga = new QPushButton(QStringLiteral("Siga"), PnPesquisa);
    lp->addWidget(siga);
    connect(siga, &QPushButton::clicked, this, Seguro([this] { SigaPesquisarClick(); }));
    PnPesquisa->hide();
    ui::ColocarSobre(PnPesquisa);

    PnFiltro = new QFrame(this);
    PnFiltro->setObjectName(QStringLiteral("PnFiltro"));
    PnFiltro->setFrameShape(QFrame::Box);
    PnFiltro->setAutoFillBackground(true);
    auto *lf = new QGridLayout(PnFiltro);
    lf->addWidget(new QLabel(QStringLiteral("Filtrar fornecedor"), PnFiltro), 0, 0, 1, 2);
    // The order is a contract with SigaFiltroClick, which reads the boxes by index: 0 is the name,
    // 7 the state and 8 and 9 the two ends of the day and month range. Moving a caption without
    // moving its reader would filter the wrong column.
    const char *rotulos[10] = {"Nome do Fornecedor", "Empresa", "CNPJ", "Qualidade", "Cidade", "Atividade", "Bairro",
                               "Sigla do Estado ", "Dia / mês Início fundação", "Dia / mês fim fundação"};
    for (int i = 0; i < 10; ++i) {
        lf->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), PnFiltro), i + 1, 0);
        EdFiltro[i] = new QLineEdit(PnFiltro);
        EdFiltro[i]->setObjectName(QStringLiteral("EdFiltro%1").arg(i));
        EdFiltro[i]->installEventFilter(this);
        // Boxes 8 and 9 take day and month through a mask. With a mask the slash is part of the
        // text, so an unfilled box reads "/" rather than an empty string. The other eight boxes
        // turn what is typed into capitals.
        if (i >= 8) EdFiltro[i]->setInputMask(QStringLiteral("99/99"));
        else
            connect(EdFiltro[i], &QLineEdit::textEdited, EdFiltro[i], [e = EdFiltro[i]](const QString &t) {
                // Same care as for the e-mail: setText would throw the cursor to the end, so the
                // position is restored after the text is raised to capitals.
                const int pos = e->cursorPosition();
                if (t != t.toUpper()) e->setText(t.toUpper());
                e->setCursorPosition(pos);
            });
        lf->addWidget(EdFiltro[i], i + 1, 1);
    }
    auto *botoesFiltro = new QHBoxLayout;
    // Caption and action of the three filter buttons. The caption is also part of the object name,
    // so "Siga" gives "BtSigaFiltro"; changing a caption changes that name too.
    const struct {
        const char *texto;
        void (TCadastroFornecedor::*acao)();
    } acoes[] = {{"Siga", &TCadastroFornecedor::SigaFiltroClick},
                 {"Cancelar", &TCadastroFornecedor::CancelaFiltroClick},
                 {"Limpar", &TCadastroFornecedor::LimparFiltroClick}};
    for (const auto &a : acoes) {
        auto *b = new QPushButton(QString::fromUtf8(a.texto), PnFiltro);
        b->setObjectName(QStringLiteral("Bt") + QString::fromUtf8(a.texto) + QStringLiteral("Filtro"));
        // The member pointer is copied into the lambda because acoes is a local array that is gone
        // when MontarTela returns; a captured reference would dangle by the time of the click.
        connect(b, &QPushButton::clicked, this, [this, acao = a.acao] { SemCancelar([&] { (this->*acao)(); }); });
        botoesFiltro->addWidget(b);
    }
    // Row 0 holds the heading and rows 1 to 10 the ten boxes, which leaves row 11 for the buttons.
    // Another filter box means moving this row as well.
    lf->addLayout(botoesFiltro, 11, 0, 1, 2);
    PnFiltro->hide();
    ui::ColocarSobre(PnFiltro);

    StatusBar1 = new ui::ZvBarraStatus(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Panel 0 reports the state of the record: "Inclusão", "Alteração" or "Gravado", and blank
    // once an edit is cancelled or the user browses on.
    for (int i = 0; i <= 2; ++i) StatusBar1->Painel(i)->setMinimumWidth(120);

    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(barra);
    raiz->addWidget(DbgFornecedor, 1);
    raiz->addWidget(PageControl, 2);
    raiz->addWidget(StatusBar1);
    resize(1100, 720);

    connect(BtSaida, &QToolButton::clicked, this, [this] { close(); });
    // Pairs toolbar buttons with their actions so that they all run through the same SemCancelar
    // wrapper. As with the filter buttons, the action is captured by value because the table is
    // local.
    const struct {
        QToolButton *botao;
        void (TCadastroFornecedor::*acao)();
    } cliques[] = {{BtGravar, &TCadastroFornecedor::GravarClick},      {BtCancelar, &TCadastroFornecedor::CancelarClick},
                   {BtIncluir, &TCadastroFornecedor::IncluirClick},    {BtExcluir, &TCadastroFornecedor::ExcluirClick},
                   {BtEditar, &TCadastroFornecedor::AlterarClick},     {BtPesquisar, &TCadastroFornecedor::PesquisarClick},
                   {BtFiltro, &TCadastroFornecedor::FiltroOffClick}};
    for (const auto &c : cliques)
        connect(c.botao, &QToolButton::clicked, this, [this, acao = c.acao] { SemCancelar([&] { (this->*acao)(); }); });
    MontarPaineisListagem();
    // Connected after the pages and grids are complete. A tab widget announces a current page as
    // soon as its first page is added, and PaginaChange would then reach for grids not yet
    // created.
    connect(PageControl, &QTabWidget::currentChanged, this, Seguro([this] { PaginaChange(); }));
}

// ================================================================ fields

sql::Field *TCadastroFornecedor::F(const QString &nome) const { return Fornec->FieldByName(nome); }

// The tolerant way to read a column: with the dataset closed or the column absent it returns an
// empty string, where F goes straight to FieldByName. Values come back trimmed, so a column of
// blanks counts as empty in the callers' tests.
QString TCadastroFornecedor::V(const QString &nome) const {
    sql::Field *f = Fornec->Active() ? Fornec->FindField(nome) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

// Gives the current row's key, or an empty string when there is no row. The Insert state is tested
// separately because a dataset can still count as empty while its first record is being typed.
QString TCadastroFornecedor::Recno() const {
    if (!Fornec->Active() || (Fornec->IsEmpty() && Fornec->State() != sql::DatasetState::Insert)) return {};
    return V(QStringLiteral("recno"));
}

// Tells whether a dataset is being edited; a null pointer means the supplier dataset.
bool TCadastroFornecedor::Editando(sql::Dataset *ds) const {
    return cadastro::Editando(ds ? *ds : *Fornec);
}

namespace {
// One grid column: the field, its title and its display width.
struct Coluna {
    const char *campo, *titulo;
    int largura;
};
// Shows only the given columns, in their order and with their titles.
void MostrarColunas(sql::Dataset &ds, std::initializer_list<Coluna> colunas) {
    // Hiding everything first is what makes the list exclusive: a column not named afterwards
    // stays hidden, including those of a "select *".
    for (sql::Field *f : ds.FieldList()) f->SetVisible(false);
    int i = 0;
    for (const Coluna &c : colunas) {
        sql::Field *f = ds.FindField(QLatin1String(c.campo));
        // An absent column is skipped without using up a position, since i advances just for
        // fields found; the shown columns therefore stay numbered 0, 1, 2 without gaps.
        if (!f) continue;
        f->SetVisible(true);
        f->SetIndex(i++);
        f->SetDisplayLabel(QString::fromUtf8(c.titulo));
        f->SetDisplayWidth(c.largura);
    }
}
}  // namespace

// Binds the controls and gives the fields their rules; after every opening, since an opening
// makes the fields anew.
void TCadastroFornecedor::LigarCampos() {
    for (auto p = m_controles.cbegin(); p != m_controles.cend(); ++p)
        for (auto c = p->cbegin(); c != p->cend(); ++c) {
            // Controls outlive the openings while fields do not, so each control is bound once and
            // marked, and the rules further down are given again on each call. A control without a
            // column in the result stays unmarked and gets another chance at the next opening.
            if (c.value()->property("ligado").toBool() || !Fornec->FindField(c.key())) continue;
            // The binding follows the kind of control. For check boxes it also needs the stored
            // letters: reteriss keeps S and N, while contribuinte keeps T and F, in line with the
            // "F" that Inclusao writes.
            if (auto *e = qobject_cast<QLineEdit *>(c.value())) sql::BindField(e, Fornec, c.key());
            else if (auto *cb = qobject_cast<QComboBox *>(c.value())) sql::BindField(cb, Fornec, c.key());
            else if (auto *ck = qobject_cast<QCheckBox *>(c.value()))
                sql::BindField(ck, Fornec, c.key(),
                               c.key() == QLatin1String("reteriss") ? QStringLiteral("S") : QStringLiteral("T"),
                               c.key() == QLatin1String("reteriss") ? QStringLiteral("N") : QStringLiteral("F"));
            c.value()->setProperty("ligado", true);
        }
    MostrarColunas(*Fornec, {{"id_fornecedor", "Registro", 6},
                             {"empresa", "Empresa (F3)", 10},
                             {"fantasia", "Nome Fantasia", 30},
                             {"nome", "Razão Social", 30},
                             {"contato", "Nome do Contato", 15},
                             {"atividade", "Atividade [ F3 ]", 15},
                             {"desconto", "Desconto", 8}});
    // Contacts and evaluations point to the supplier by this number, so changing it by hand in the
    // grid would separate them from their supplier.
    if (sql::Field *f = Fornec->FindField(QStringLiteral("id_fornecedor"))) f->SetReadOnly(true);
    // The address, the participant code, the CEP and the documents as their save checks them, refused while typed.
    F(QStringLiteral("email"))->SetTipo(TipoEmailValido(F(QStringLiteral("email"))->Size()));
    F(QStringLiteral("codigoparticipante"))->SetTipo(sql::TipoEntrada::Inteiro());
    F(QStringLiteral("cep"))->SetTipo(sql::TipoEntrada::Cep());
    F(QStringLiteral("cgc"))->SetTipo(sql::TipoEntrada::Cnpj());
    // The Brazilian CPF form is imposed just where the system's country is Brazil; the validation
    // below makes the same test, and the two should change together.
    if (PaisSistema == QLatin1String("BRASIL")) F(QStringLiteral("cpf"))->SetTipo(sql::TipoEntrada::Cpf());
    // A discount the supplier gives is never below zero.
    F(QStringLiteral("desconto"))->SetTipo(sql::TipoEntrada::Valor(2));
    // The grid's F3 columns take only what their look-ups list.
    F(QStringLiteral("empresa"))->SetTipo(ConsultaEmpresasVisiveis());
    F(QStringLiteral("atividade"))->SetTipo(ConsultaTabela(QStringLiteral("atividad"), QStringLiteral("Atividade")));

    // Names keep none of the characters that would break the statements that compare by name: a
    // name holding one is refused as its cell is left, never stored without them.
    for (const char *c : {"empresa", "fantasia", "nome"})
        F(QLatin1String(c))->OnSetText = [](sql::Field &f, const QString &texto) {
            // The typed text is compared with its stripped form; any difference means a forbidden
            // character was present. Abortar ends the entry before SetAsString, so the field keeps
            // its former value.
            if (RemoverCaracteresSql(texto) != texto) {
                MostrarMensagem(ApelidoUsuario + RecusaCaracteresSql(f.DisplayLabel()), QStringLiteral("Atenção"),
                                QStringLiteral("OK"), Cor::Vermelho);
                Abortar();
            }
            f.SetAsString(Aparar(texto));
        };
    // The company name starts as a copy of the trade name, but just while it is blank, so a name
    // already typed is not overwritten when the trade name changes later.
    F(QStringLiteral("fantasia"))->OnValidate = [this](sql::Field &f) {
        if (V(QStringLiteral("nome")).isEmpty()) F(QStringLiteral("nome"))->SetValue(f.AsString());
    };
    // A date whose first two characters do not give a number other than zero is taken as no date
    // and empties the field: "00/05/2020" gives 0 and clears it, while "15/05/2020" gives 15 and
    // goes on to GravarData.
    for (const char *c : {"fundacao", "clientedesde", "inatividade"})
        F(QLatin1String(c))->OnSetText = [](sql::Field &f, const QString &texto) {
            if (ConverterTextoInteiro(texto.left(2)) == 0) {
                f.Clear();
                return;
            }
            cadastro::GravarData(f, texto);
        };
    // Runs when the CPF is set. It first decides whether there is a number to check at all: the
    // first eight characters of the filtered digits must make a positive number, so a blank CPF
    // passes. Then come the check digits and the search for another supplier with the same CPF.
    F(QStringLiteral("cpf"))->OnValidate = [this](sql::Field &f) {
        const QString cpf = FiltrarDigitos(f.AsString(), 14);
        if (ConverterTextoInteiro(cpf.left(8).trimmed()) <= 0 || PaisSistema != QLatin1String("BRASIL")) return;
        QWidget *edit = Controle(Complemento, QStringLiteral("cpf"));
        // The check digits of the CPF as typed: its digits padded with blanks would end on blanks.
        if (!ValidarCpf(f.AsString().trimmed()))
            Recusar(Complemento, edit, QStringLiteral(", Dígito Verificador do CPF Incorreto. Verifique !!!"));
        // A row counts as a duplicate when both its trade name and its company name differ from
        // the current ones. That keeps the supplier's own saved row from being reported against
        // itself. The comparison uses the CPF as typed, so it finds rows stored in the same
        // format.
        QSqlQuery q;
        if (AbreSql(q, RedeCliente(),
                    QStringLiteral("select cpf,fantasia from fornec where cpf=") + ColocarAspas(f.AsString().trimmed()) +
                        " and Fantasia<>" + ColocarAspas(V(QStringLiteral("fantasia"))) + " and Nome<>" + ColocarAspas(V(QStringLiteral("nome"))) +
                        " limit 0,1") &&
            q.next())
            Recusar(Complemento, edit,
                    QStringLiteral(", CPF de Número [ ") + TextoValorSql(q.value(0)) + " ] já existe para o Cliente [ " +
                        TextoValorSql(q.value(1)) + " ] impossível duplicar !!!",
                    QStringLiteral("ERRO"));
    };
    F(QStringLiteral("cgc"))->OnValidate = [this](sql::Field &f) {
        const QString cnpj = f.AsString().trimmed();
        // A blank value, or one beginning with a slash, is treated as not filled in and passes
        // without a check, as does any value when the country is not Brazil.
        if (cnpj.isEmpty() || cnpj.startsWith(QLatin1Char('/')) || PaisSistema != QLatin1String("BRASIL")) return;
        if (!ValidarCnpj(cnpj))
            Recusar(Complemento, Controle(Complemento, QStringLiteral("cgc")),
                    QStringLiteral(", dígito verificador do CNPJ incorreto. Verifique !!!"));
    };
    F(QStringLiteral("codigoparticipante"))->OnValidate = [this](sql::Field &f) {
        if (!cadastro::AceitarCodigoParticipante(f))
            Recusar(PgFiscal, Controle(PgFiscal, QStringLiteral("codigoparticipante")),
                    QStringLiteral(", o código do participante só pode ser numerico inteiro !!!"));
    };
    // Replaces plain storing: PreencherCep must itself put the text in the field, and it also
    // fills the address.
    F(QStringLiteral("cep"))->OnSetText = [this](sql::Field &f, const QString &texto) { PreencherCep(f, texto); };
}

// Stores the CEP and offers the address that belongs to it. The CEP is kept in every outcome: when
// it is not found the user is told and the address stays as it was, and when the user declines the
// replacement the address stays too.
void TCadastroFornecedor::PreencherCep(sql::Field &campo, const QString &texto) {
    const EnderecoCep achado = ProcurarCep(texto);
    campo.SetAsString(texto);
    if (!achado.achou) {
        MostrarMensagem(TextoUsuario(QStringLiteral(", não encontrei o CEP [") + texto +
                                     "] na tabela de CEP assim que puder faça o cadastro desse novo CEP !!!"),
                        TituloAtencao, QStringLiteral("OK"));
        return;
    }
    // The question is asked just when something would be lost: a blank address, or one equal to
    // the street found, is filled without asking.
    const QString endereco = V(QStringLiteral("endereco"));
    if (!endereco.isEmpty() && endereco != achado.logradouro &&
        !cadastro::Pergunta(QStringLiteral(", já existe um endereço cadastrado [") + endereco + "] deseja substitur por [" +
                            achado.logradouro + "] ?"))
        return;
    cadastro::PreencherEnderecoCep(*Fornec, achado);
}

// ================================================================ opening

bool TCadastroFornecedor::PrepararEdicao(const QString &Empresa, const QString &Fantasia) {
    if (!VerificarDireito(QStringLiteral("FornecedorVer"), false)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" Você não tem Direito a Ver o Arquivo de Fornecedores, operação "
                                                        "Abortada !!!"),
                        TituloAtencao, QStringLiteral("OK"));
        close();
        return false;
    }
    // The enabled state carries the user's rights beyond the look of the button: AntesEditar tests
    // BtEditar and AborteInclusao passes BtIncluir on, so enabling one elsewhere also changes what
    // is allowed.
    BtIncluir->setEnabled(VerificarDireito(QStringLiteral("AeiIncluirFornec"), false));
    BtEditar->setEnabled(VerificarDireito(QStringLiteral("AeiAlterarFornec"), false));
    BtExcluir->setEnabled(VerificarDireito(QStringLiteral("AeiExcluirFornec"), false));
    BtImprimir->setEnabled(VerificarDireito(QStringLiteral("AeiImprimirFornec"), false));
    // Column 2 of the grid is fantasia, counting from 0 in the order LigarCampos shows them
    // (id_fornecedor, empresa, fantasia). It must agree with CampoOrdem, or ColorirTitulos would
    // mark a title other than the one the list is sorted by.
    ColunaOrdem = 2;
    CampoOrdem = QStringLiteral("Fantasia");
    CarregarTiposImpressao();
    const QString nome = Fantasia.trimmed();
    if (nome.isEmpty()) {
        AbrirLista(QStringLiteral("select * from fornec order by fantasia"));
        setWindowTitle(QString::number(Fornec->RecordCount()) + QStringLiteral(" Fornecedore(s)"));
    } else {
        // This title is compared word for word in Contato's AfterPost, which closes the form once
        // a contact is saved.
        setWindowTitle(QStringLiteral("Inclusão de Fornecedor"));
        AbrirLista(QStringLiteral("select * from fornec where Fantasia=") + ColocarAspas(nome));
        if (Fornec->IsEmpty()) {
            // The guard is lowered for this one Append, which the program makes itself because no
            // supplier has the requested name, and raised again so that other insertions are still
            // checked.
            m_guardaInclusao = false;
            Fornec->Append();
            m_guardaInclusao = true;
            // Set after Append because Inclusao runs during it and fills in the current company;
            // the company asked for by the caller has to replace that default.
            F(QStringLiteral("empresa"))->SetValue(Empresa);
            F(QStringLiteral("fantasia"))->SetValue(nome);
            F(QStringLiteral("nome"))->SetValue(nome);
            BtEditar->setEnabled(true);
        }
    }
    ColorirTitulos();
    return true;
}

// Chooses how the form is shown. A name with a Foco control shows it and returns at once with the
// focus there; no name and a Modo other than "M" shows the list and returns. The rest goes through
// exec(), so a name without Foco gets there whatever Modo says.
void TCadastroFornecedor::EditarFornecedor(const QString &Empresa, const QString &Fantasia, QWidget *Foco,
                                           const QString &Modo) {
    if (!PrepararEdicao(Empresa, Fantasia)) return;
    if (!Fantasia.trimmed().isEmpty() && Foco) {
        showMaximized();
        Foco->setFocus();
        return;
    }
    if (Fantasia.trimmed().isEmpty() && Modo != QLatin1String("M")) {
        showMaximized();
        DbgFornecedor->setFocus();
        return;
    }
    setWindowState(windowState() | Qt::WindowMaximized);
    DbgFornecedor->setFocus();
    exec();
}

TCadastroFornecedor *AbrirCadastroFornecedor(const QString &fantasia, const QString &empresa, const QString &modo,
                                             QWidget *controle) {
    FecharFormulariosClasse<TCadastroFornecedor>(true);
    auto *form = new TCadastroFornecedor(nullptr);
    // The form may be destroyed inside EditarFornecedor, since it deletes itself on closing. The
    // QPointer turns null in that case, so callers get either a live form or null and have to test
    // the result.
    QPointer<TCadastroFornecedor> guarda(form);
    form->EditarFornecedor(empresa, fantasia, controle, modo);
    return guarda.data();
}

// The way the supplier list is opened everywhere in this form. The statement is remembered so that
// Relocalizar can repeat it with the same filter and order. LigarCampos has to follow the query,
// as the new fields start without rules, and Scroll then brings the details up to date.
void TCadastroFornecedor::AbrirLista(const QString &sql) {
    m_sqlLista = sql;
    AbreSql(*Fornec, RedeCliente(), m_sqlLista);
    LigarCampos();
    Scroll();
}

// Runs the last list again and returns to the given row. With an empty recno, or one no longer in
// the list, there is no row to return to; the details are reloaded in either case so they match
// the row now current.
void TCadastroFornecedor::Relocalizar(const QString &recno) {
    AbrirLista(m_sqlLista);
    if (!recno.isEmpty()) Fornec->Locate(QStringLiteral("recno"), recno);
    AbrirDetalhes();
}

void TCadastroFornecedor::ColorirTitulos() {
    DbgFornecedor->horizontalHeader()->setStyleSheet(QString());
    DbgFornecedor->selectColumn(-1);
    // Marks the title of the order column in yellow. The others receive an empty value, which
    // removes the yellow left from the previous order. Call it after ColunaOrdem has changed and
    // the list has been opened.
    if (QAbstractItemModel *m = DbgFornecedor->model())
        for (int c = 0; c < m->columnCount(); ++c)
            m->setHeaderData(c, Qt::Horizontal, c == ColunaOrdem ? QColor(Qt::yellow) : QVariant(), Qt::BackgroundRole);
}

// ================================================================ browsing

void TCadastroFornecedor::AbrirDetalhes() {
    const QString registro = ColocarAspas(V(QStringLiteral("id_fornecedor")));
    if (PageControl->currentWidget() == PgContato) {
        // A contact still being typed is saved before the query is replaced, or it would be lost.
        // It stays with the supplier it was typed under, because registro was filled when the row
        // was inserted, even if the current supplier has changed since.
        if (cadastro::Pendente(*Contato)) Contato->Post();
        AbreSql(*Contato, RedeCliente(), QStringLiteral("select * from forneccontato where registro=") + registro +
                                              " order by contato");
        MostrarColunas(*Contato, {{"cargo", "Cargo", 15},
                                  {"contato", "Nome contato", 25},
                                  {"aniversario", "Aniversário", 8},
                                  {"telefone", "Telefone", 14},
                                  {"email", "Email", 25},
                                  {"endereco", "Endereço", 25},
                                  {"bairro", "Bairro", 15},
                                  {"cep", "Cep", 10}});
        // A contact's address, CEP and birthday are stored only in their forms.
        const std::pair<const char *, sql::TipoEntrada> tipos[] = {
            {"email", sql::TipoEntrada::Email(100)}, {"cep", sql::TipoEntrada::Cep()}, {"aniversario", sql::TipoEntrada::DiaMes()}};
        for (const auto &[coluna, tipo] : tipos)
            if (sql::Field *f = Contato->FindField(QLatin1String(coluna))) f->SetTipo(tipo);
    } else if (PageControl->currentWidget() == PgAvaliacao) {
        AbreSql(*Avaliacao, RedeCliente(), QStringLiteral("select * from fornecavaliacao where registro=") + registro +
                                                " order by recno");
        MostrarColunas(*Avaliacao, {{"ocorrenciaquando", "Quando", 14},
                                    {"ocorrenciaquem", "Responsável [ F3 ]", 18},
                                    {"descricao", "Descrição", 40},
                                    {"pontuacao", "Nota", 6},
                                    {"registradoquando", "Registrado", 14},
                                    {"registroquem", "Quem digitou", 14}});
        // Both are stamped by the AfterInsert handler, so the user sees who recorded the
        // evaluation and when, but cannot alter it in the grid.
        for (const char *c : {"registradoquando", "registroquem"})
            if (sql::Field *f = Avaliacao->FindField(QLatin1String(c))) f->SetReadOnly(true);
        // The responsible is one of the company's people, typed or chosen by F3.
        if (sql::Field *f = Avaliacao->FindField(QStringLiteral("ocorrenciaquem")))
            f->SetTipo(ConsultaTabela(QStringLiteral("vendedor"), QStringLiteral("apelido"), QLatin1String(FiltroResponsaveis)));
    }
}

// Runs at each change of row and after each opening. The status text is left alone during an edit,
// so "Inclusão" or "Alteração" remains visible; otherwise the message of the previous record is
// wiped.
void TCadastroFornecedor::Scroll() {
    if (!Fornec->Active()) return;
    if (!Editando()) StatusBar1->Painel(0)->clear();
    AbrirDetalhes();
}

// The contacts and evaluations take the focus with their page, so the buttons act on them; any
// other page shows the supplier's own fields, and the supplier list is the one they act on.
void TCadastroFornecedor::PaginaChange() {
    QWidget *p = PageControl->currentWidget();
    // On the remaining pages the focus is moved just when it lies outside the page, so a field the
    // user is already in keeps it, and not while the form is still hidden.
    if (p == PgContato) DbgContato->setFocus();
    else if (p == PgAvaliacao) DbgAvaliacao->setFocus();
    else if (!p->isAncestorOf(focusWidget()) && isVisible()) DbgFornecedor->setFocus();
    // The page that has come to the front may hold rows of an earlier supplier, or none yet, so
    // its query is run now.
    if (Fornec->Active()) AbrirDetalhes();
}

// Asked again at each click on save, cancel or include instead of being remembered, so those
// buttons follow the user from the supplier to the contacts or evaluations and back.
sql::Dataset *TCadastroFornecedor::DatasetAtual() const { return DatasetAtivo(Fornec); }

// Lets an insertion be vetted before it starts. m_guardaInclusao is normally true and is lowered
// by PrepararEdicao for its own Append; IncluirClick passes it to IncluirSemGuarda.
void TCadastroFornecedor::AborteInclusao() { cadastro::VerificarInclusao(m_guardaInclusao, *Fornec, BtIncluir); }

// Gives a new supplier its starting values. Both remembered names are cleared first, so that
// nothing from the previously edited supplier is taken for this one's old name.
void TCadastroFornecedor::Inclusao() {
    FantasiaAnterior.clear();
    FantasiaGravada.clear();
    StatusBar1->Painel(0)->setText(QStringLiteral("Inclusão"));
    F(QStringLiteral("tipocli"))->SetValue(QStringLiteral("BOM"));
    F(QStringLiteral("contribuinte"))->SetValue(QStringLiteral("F"));
    const QString estado = EstadoDaEmpresa();
    F(QStringLiteral("estado"))->SetValue(estado);
    // The state is held twice, as its description in estado and as its code in uf; the code is
    // looked up from the description so that both start out in agreement.
    F(QStringLiteral("uf"))->SetValue(PrimeiroValor(QStringLiteral("select codigo from estado where descricao=") + ColocarAspas(estado)));
    F(QStringLiteral("empresa"))->SetValue(EmpresaAtual);
    F(QStringLiteral("inclusao"))->SetValue(DataHoraServidor.isValid() ? DataHoraServidor : QDateTime::currentDateTime());
    // The number follows the highest one in use: if the last is 41, the new supplier becomes 42.
    // Contacts and evaluations will refer to it.
    F(QStringLiteral("id_fornecedor"))
        ->SetValue(ObterUltimoId(QStringLiteral("fornec"), QStringLiteral("rede"), QStringLiteral("id_fornecedor")) + 1);
}

// Decides whether an edit may begin. The right is tested first, then the user confirms, unless the
// edit came from the button, where the click is already a clear wish. Any answer but "SIM" aborts.
void TCadastroFornecedor::AntesEditar() {
    if (!BtEditar->isEnabled()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" você não tem direito a alterar este arquivo, operação Abortada !!!"),
                        TituloAtencao, QStringLiteral("OK"), 0, DbgFornecedor);
        Abortar();
    }
    if (!m_peloBotao && MostrarMensagem(ApelidoUsuario + QStringLiteral(", deseja realmente alterar este Arquivo ?"),
                                        QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) !=
                            QLatin1String("SIM"))
        Abortar();
    // Taken last, so a refused edit records nothing. It keeps the trade name as it stood before
    // the change and is cleared again on cancel and on a new inclusion.
    FantasiaAnterior = V(QStringLiteral("fantasia"));
}

void TCadastroFornecedor::Alteracao() { StatusBar1->Painel(0)->setText(QStringLiteral("Alteração")); }

// ================================================================ buttons

void TCadastroFornecedor::GravarClick() {
    // The text still being typed is handed over by the post itself.
    if (sql::Dataset *ds = DatasetAtual(); ds->Active()) ds->Post();
}

// Cancels whichever dataset is in use. The remembered trade name is dropped just for the supplier,
// so cancelling a contact leaves an edit of the supplier, and its former name, untouched.
void TCadastroFornecedor::CancelarClick() {
    sql::Dataset *ds = DatasetAtual();
    if (ds->Active()) ds->Cancel();
    if (ds == Fornec) FantasiaAnterior.clear();
}

void TCadastroFornecedor::IncluirClick() {
    // Read before the focus moves, since the focus has a part in which dataset is current.
    sql::Dataset *ds = DatasetAtual();
    QTableView *grade = ds == Contato ? DbgContato : ds == Avaliacao ? DbgAvaliacao : DbgFornecedor;
    grade->setFocus();
    if (ds != Fornec) {
        // Contacts and evaluations belong to a saved supplier.
        if (!Fornec->Active() || Fornec->IsEmpty() || Fornec->State() == sql::DatasetState::Insert) return;
        // Append fires the dataset's AfterInsert, which writes the supplier's number into the row.
        // The test above therefore needs a supplier that exists and is no longer being inserted.
        ds->Append();
        return;
    }
    // An open edit is saved before the new record begins, so that what was typed is not left
    // hanging.
    if (Editando()) GravarClick();
    cadastro::IncluirSemGuarda(m_guardaInclusao, *Fornec);
}

// Starts an edit from the button and does nothing when there is no row or one is already being
// edited. The flag tells AntesEditar, which runs inside Edit(), to leave out its question.
void TCadastroFornecedor::AlterarClick() {
    if (!Fornec->Active() || Fornec->IsEmpty() || Editando()) return;
    m_peloBotao = true;
    try {
        Fornec->Edit();
    } catch (...) {
        m_peloBotao = false;
        throw;
    }
    m_peloBotao = false;
}

// ---- search ----

void TCadastroFornecedor::PesquisarClick() {
    // Sized before it is moved, because centring needs the final size: a panel 300 wide on a form
    // 1100 wide goes to x = (1100 - 300) / 2 = 400.
    PnPesquisa->adjustSize();
    PnPesquisa->move((width() - PnPesquisa->width()) / 2, (height() - PnPesquisa->height()) / 2);
    PnPesquisa->show();
    PnPesquisa->raise();
    EdPesquisa->setFocus();
}

// Looks through the list already loaded, from the top, for the first trade name beginning with the
// text, ignoring case: "sil" finds "Silva Ltda" but not "Casa Silva". Suppliers left out by the
// current filter are not found. An empty text ends in the same message as a failed search.
void TCadastroFornecedor::SigaPesquisarClick() {
    const QString texto = EdPesquisa->text().trimmed();
    bool achou = false;
    if (!texto.isEmpty() && Fornec->Active())
        for (int i = 0; i < Fornec->RecordCount() && !achou; ++i)
            if (Fornec->TextAt(i, F(QStringLiteral("fantasia"))).startsWith(texto, Qt::CaseInsensitive)) {
                // Rows are counted from 0 in this loop, while SetRecNo counts from 1.
                Fornec->SetRecNo(i + 1);
                achou = true;
            }
    FecharPaineis();
    if (!achou)
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi localizado nada parecido com o que você solicitou na "
                                                        "Busca !!!"),
                        TituloAtencao, QStringLiteral("OK"));
}

// ---- filter ----

void TCadastroFornecedor::FiltroOffClick() {
    PnFiltro->adjustSize();
    // The filter panel is tall, so its top is held at 0: on a form 300 high, a panel of 400 would
    // otherwise start at -50 and hide its heading.
    PnFiltro->move((width() - PnFiltro->width()) / 2, qMax(0, (height() - PnFiltro->height()) / 2));
    PnFiltro->show();
    PnFiltro->raise();
    EdFiltro[0]->setFocus();
}

// Turns the boxes into a condition and reopens the list with it in the current order.
// CondicaoFiltro stays set afterwards, so a click on a column title keeps the filter. When nothing
// was filled in the condition is empty and the list is left as it stands.
void TCadastroFornecedor::SigaFiltroClick() {
    FiltroFornecedor f;
    f.nome = EdFiltro[0]->text().trimmed();
    f.empresa = EdFiltro[1]->text().trimmed();
    f.cnpj = EdFiltro[2]->text().trimmed();
    f.qualidade = EdFiltro[3]->text().trimmed();
    f.cidade = EdFiltro[4]->text().trimmed();
    f.atividade = EdFiltro[5]->text().trimmed();
    f.bairro = EdFiltro[6]->text().trimmed();
    f.uf = EdFiltro[7]->text().trimmed();
    // The two dates are passed as the mask gives them, so MontarFiltroFornecedor receives "/" for
    // an unfilled box and not an empty text.
    f.inicio = EdFiltro[8]->text();
    f.fim = EdFiltro[9]->text();
    MontarFiltroFornecedor(f, CondicaoFiltro, DescricaoFiltro);
    if (!CondicaoFiltro.isEmpty()) AbrirLista(QStringLiteral("select * from fornec ") + CondicaoFiltro + " order by " + CampoOrdem);
    setWindowTitle(QString::number(Fornec->RecordCount()) + QStringLiteral(" Fornecedore(s)"));
    ColorirTitulos();
    FecharPaineis();
}

// Returns to the complete list, keeping the chosen order. The texts stay in the boxes, ready to be
// corrected and applied again; LimparFiltroClick is what empties them.
void TCadastroFornecedor::CancelaFiltroClick() {
    CondicaoFiltro.clear();
    DescricaoFiltro.clear();
    AbrirLista(QStringLiteral("select * from fornec order by ") + CampoOrdem);
    setWindowTitle(QString::number(Fornec->RecordCount()) + QStringLiteral(" Fornecedores"));
    FecharPaineis();
}

// Empties the boxes and nothing more: the list and CondicaoFiltro remain as they are until the
// filter is applied or cancelled.
void TCadastroFornecedor::LimparFiltroClick() {
    for (QLineEdit *e : EdFiltro) e->clear();
}

void TCadastroFornecedor::FecharPaineis() {
    // Hides every floating panel without asking which is open, so it can be called from any of
    // them; all five must have been created by then.
    for (QFrame *p : {PnFiltro, PnPesquisa, PnImprimir, PnListaEmail, PnMalaDireta}) p->hide();
}

// The order column comes from the grid, never from input.
void TCadastroFornecedor::TituloClick(int coluna) {
    // The model maps the clicked position to its field, which may be null. The name goes into the
    // statement unquoted, so it must also pass NomeSqlValido.
    sql::Field *f = m_modelo->fieldAt(coluna);
    if (!f || !NomeSqlValido(f->FieldName())) return;
    ColunaOrdem = coluna;
    // Kept for later openings too: applying or cancelling a filter sorts by this same column.
    CampoOrdem = f->FieldName();
    AbrirLista(QStringLiteral("select * from fornec ") + CondicaoFiltro + " order by " + CampoOrdem + " limit 0,500");
    ColorirTitulos();
}

// ---- labels ----

void TCadastroFornecedor::AbrirTabelaRotulo(const QString &rotulo) {
    for (const auto &r : RotulosTabela)
        if (rotulo == QLatin1String(r.rotulo)) {
            // An empty foco stands for the supplier grid, as with LbEstado. The cast to QLineEdit
            // further down then yields null, so no list is dropped open.
            QWidget *foco = *r.foco ? Controle(Complemento, QLatin1String(r.foco)) : DbgFornecedor;
            EditarTabela(QLatin1String(r.tabela), QStringLiteral("M"), QLatin1String(r.direito), 0, QString(), foco);
            // Back on a field being typed, which already has the focus: its list offers what was
            // just made there (entering the field is what opens it otherwise).
            if (auto *edit = qobject_cast<QLineEdit *>(foco); edit && Editando())
                AbrirDropDown(edit, QLatin1String(r.foco));
            return;
        }
}

void TCadastroFornecedor::closeEvent(QCloseEvent *evento) {
    // The datasets are closed on the first close event and skipped on a repeated one. Fornec goes
    // first: once it is inactive, Scroll returns at once and cannot reopen the details while they
    // are being closed.
    if (!m_fechando) {
        m_fechando = true;
        Fornec->Close();
        Contato->Close();
        Avaliacao->Close();
    }
    ZvForm::closeEvent(evento);
}

}  // namespace zv
