/*
 * Builds the generation screen in code and drives a run from it. The constructor lays out the
 * controls, FormShow prepares columns, companies and dates, and BtGerarClick validates the choices
 * before GerarSpedFiscal copies them into a TGeracaoSpedFiscal and runs it with hooks to the
 * gauges and memos. Pages E116 and E250 are two PaginaRegistro structs served by the same methods,
 * each with its own dataset. A row typed there and not saved is settled before the page is left,
 * the screen closes or a run starts, and EAbort carries a refusal back to whoever asked.
 */
#include "sped/RelSpedFiscal.h"

#include "core/aplicacao.h"
#include "core/calendario.h"
#include "core/editartabela.h"
#include "core/funcoesform.h"
#include "base/funcoesdata.h"
#include "core/listas.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/buscaexata.h"
#include "database/consultadataset.h"
#include "database/esperaservidor.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "database/arquivosbanco.h"
#include "platform/comum/cp1252.h"
#include "platform/sql/dataset.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/censo.h"
#include "platform/ui/controles.h"
#include "platform/ui/trabalho.h"
#include "schema/genericodb.h"
#include "sped/writer/ZvTXTUtils.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtGui/QCloseEvent>
#include <QtGui/QFontDatabase>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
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

namespace zv {

namespace {

// Returns the same pointer with its own type, so that a control is created, named and assigned in
// one expression.
template <class W> W *Nomear(W *w, const char *nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// The parent must not be null: the icon is taken from its style.
QToolButton *Botao(QWidget *pai, const QString &texto, const QString &dica, QStyle::StandardPixmap figura,
                   const char *nome) {
    auto *b = Nomear(new QToolButton(pai), nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setIcon(pai->style()->standardIcon(figura));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setIconSize(QSize(32, 32));
    return b;
}

// A control's handler delivered as the application delivers every event: a silent cancel ends
// it there, so a click never leaves an exception in Qt's hands, whatever object runs the loop.
template <class F> auto Entregue(F fn) {
    // The handler is copied into the returned function because the connection outlives this call;
    // a captured reference would dangle.
    return [fn] { TZvAplicacao::Entregar([&] { fn(); return true; }); };
}

// The mask fixes the shape and not the calendar: "31/02/2024" fits it, so dates still need
// ValidarData. An untouched field does not read as an empty text either, since the two slashes of
// the mask remain.
QLineEdit *EdicaoData(QWidget *pai, const char *nome) {
    auto *e = Nomear(new QLineEdit(pai), nome);
    e->setInputMask(QStringLiteral("99/99/9999"));
    e->setMaximumWidth(100);
    return e;
}

// Read-only stops the user's typing alone; appendPlainText and setPlainText from the code still
// work.
QPlainTextEdit *Memo(QWidget *pai, const char *nome) {
    auto *m = Nomear(new QPlainTextEdit(pai), nome);
    m->setReadOnly(true);
    return m;
}

}  // namespace

// The signals are connected at the end, after the initial ticks and the first page are set, so
// that none of that setup runs a handler. Code added here that changes a box or a page belongs
// before the connections.
TFrmSpedFiscal::TFrmSpedFiscal(QWidget *parent) : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("FrmSpedFiscal"));
    // A child of the form, created once and lent to the generation object of each run. This is why
    // the destructor drops m_geracao before the child objects go.
    ZvSPEDFiscal1 = new sped::TZvSPEDFiscal(this);
    ZvSPEDFiscal1->setObjectName(QStringLiteral("ZvSPEDFiscal1"));
    ZvSPEDFiscal1->SetDelimitador(QStringLiteral("|"));
    // No text of the company's data (a product described "3/8 | inox") may add a field to its line.
    ZvSPEDFiscal1->SetReplaceDelimitador(true);
    ZvSPEDFiscal1->SetTrimString(true);
    ZvSPEDFiscal1->SetCurMascara(QStringLiteral("#0.00"));

    PnGeral = Nomear(new QWidget(this), "PnGeral");
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(PnGeral);
    auto *geral = new QVBoxLayout(PnGeral);

    // Head: gauges, buttons, period, company, date column, status, obligation boxes, logo.
    PnVersao = Nomear(new QWidget(PnGeral), "PnVersao");
    // The three gauges answer the three progress hooks of the generation: steps, records and the
    // detail within a step. The maximum of 20 is a starting value, replaced when the Etapa hook
    // brings a maximum of its own.
    Etapa = Nomear(new ui::ZvGauge(ui::ZvGauge::Tipo::Pizza, PnVersao), "Etapa");
    Etapa->setFixedSize(56, 56);
    Etapa->DefinirMaximo(20);
    Progresso = Nomear(new ui::ZvGauge(ui::ZvGauge::Tipo::Horizontal, PnVersao), "Progresso");
    DetProgresso = Nomear(new ui::ZvGauge(ui::ZvGauge::Tipo::Horizontal, PnVersao), "DetProgresso");
    for (ui::ZvGauge *g : {Progresso, DetProgresso}) g->setFixedHeight(18);
    BtSiga = Botao(PnGeral, QStringLiteral("Siga"), QStringLiteral("Executar"), QStyle::SP_MediaPlay, "BtSiga");
    BtSaida = Botao(PnGeral, QStringLiteral("Esc"), QStringLiteral("Saída"), QStyle::SP_DialogCloseButton, "BtSaida");
    ImgInicioSped = Nomear(new QLabel(QStringLiteral("Início"), PnGeral), "ImgInicioSped");
    InicioEspecialfiscal = EdicaoData(PnGeral, "InicioEspecialfiscal");
    ImgFimSped = Nomear(new QLabel(QStringLiteral("Fim"), PnGeral), "ImgFimSped");
    FimEspecialFiscal = EdicaoData(PnGeral, "FimEspecialFiscal");
    LbEmpresaTxtFiscal = Nomear(new QLabel(QStringLiteral("Empresa"), PnGeral), "LbEmpresaTxtFiscal");
    CbEmpresaTxtFiscal = Nomear(new QComboBox(PnGeral), "CbEmpresaTxtFiscal");
    CbEmpresaTxtFiscal->setMinimumWidth(180);
    Label14 = Nomear(new QLabel(QStringLiteral("Filtrar usando campo"), PnGeral), "Label14");
    RbEmissao = Nomear(new QRadioButton(QStringLiteral("Emissão"), PnGeral), "RbEmissao");
    RbEmissao->setToolTip(QStringLiteral("Campo emissão do movimento de estoque"));
    // The two buttons exclude each other because they share the parent PnGeral. The run reads
    // RbEmissao alone, so "Data" means simply that this one is not checked.
    RbEmissao->setChecked(true);
    RbData = Nomear(new QRadioButton(QStringLiteral("Data"), PnGeral), "RbData");
    RbData->setToolTip(QStringLiteral("Campo Data no movimento de estoque"));
    PnStatus = Nomear(new QLabel(PnGeral), "PnStatus");
    PnStatus->setFrameShape(QFrame::Panel);
    PnStatus->setFrameShadow(QFrame::Sunken);
    PnStatus->setMinimumHeight(22);
    CkRegistroE116 = Nomear(new QCheckBox(PnGeral), "CkRegistroE116");
    Label12 = Nomear(new QLabel(QStringLiteral("Inserir Registro E116"), PnGeral), "Label12");
    CkRegistro250 = Nomear(new QCheckBox(PnGeral), "CkRegistro250");
    Label13 = Nomear(new QLabel(QStringLiteral("Inserir Registro E250"), PnGeral), "Label13");
    LogomarcaZelvar = Nomear(new QLabel(PnGeral), "LogomarcaZelvar");
    LogomarcaZelvar->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    // A label has no click signal: eventFilter catches the mouse release on these two and opens
    // the calendar of the date beneath.
    for (QLabel *l : {ImgInicioSped, ImgFimSped}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }

    auto *cabeca = new QHBoxLayout;
    auto *gauges = new QVBoxLayout(PnVersao);
    gauges->setContentsMargins(0, 0, 0, 0);
    gauges->addWidget(Etapa, 0, Qt::AlignHCenter);
    gauges->addWidget(Progresso);
    gauges->addWidget(DetProgresso);
    PnVersao->setFixedWidth(160);
    cabeca->addWidget(PnVersao);
    cabeca->addWidget(BtSiga);
    cabeca->addWidget(BtSaida);
    auto *campos = new QGridLayout;
    campos->addWidget(ImgInicioSped, 0, 0);
    campos->addWidget(InicioEspecialfiscal, 1, 0);
    campos->addWidget(ImgFimSped, 0, 1);
    campos->addWidget(FimEspecialFiscal, 1, 1);
    campos->addWidget(LbEmpresaTxtFiscal, 0, 2);
    campos->addWidget(CbEmpresaTxtFiscal, 1, 2);
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(Label14);
    filtro->addWidget(RbEmissao);
    filtro->addWidget(RbData);
    filtro->addStretch();
    campos->addLayout(filtro, 2, 0, 1, 3);
    campos->addWidget(PnStatus, 3, 0, 1, 3);
    cabeca->addLayout(campos, 1);
    auto *caixas = new QGridLayout;
    caixas->addWidget(CkRegistroE116, 0, 0);
    caixas->addWidget(Label12, 0, 1);
    caixas->addWidget(CkRegistro250, 1, 0);
    caixas->addWidget(Label13, 1, 1);
    cabeca->addLayout(caixas);
    cabeca->addWidget(LogomarcaZelvar);
    geral->addLayout(cabeca);

    // Pages.
    TabCentral = Nomear(new QTabWidget(PnGeral), "TabCentral");
    geral->addWidget(TabCentral, 1);

    TabGeral = Nomear(new QWidget, "TabGeral");
    Label32 = Nomear(new QLabel(QStringLiteral("Dados a Processar"), TabGeral), "Label32");
    CkListSpedTipo = Nomear(new QListWidget(TabGeral), "CkListSpedTipo");
    // These texts are more than captions: the ticked ones go as they are to the generation, where
    // LetrasTipos turns them into type letters. A change of wording or accent here needs the same
    // change there. The literals are UTF-16 because of the accents.
    for (const char16_t *t : {u"Compra", u"Compra consignada", u"Consignação", u"Consumo", u"Devolução Cliente",
                              u"Devolução Fornecedor", u"Entrada Interna", u"Frete/Remessa", u"Nota Fiscal Cancelada",
                              u"Ordem de Serviço", u"Perdas", u"Pré-Pedido", u"Saída Interna", u"Venda"}) {
        auto *item = new QListWidgetItem(QString::fromUtf16(t), CkListSpedTipo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The order of the list carries no meaning for the run, which reads the ticked items by their
    // text.
    CkListSpedTipo->sortItems();
    Label79 = Nomear(new QLabel(QStringLiteral("Blocos"), TabGeral), "Label79");
    CkListSpedBlocos = Nomear(new QListWidget(TabGeral), "CkListSpedBlocos");
    // The generation compares these texts exactly in BlocoMarcado, and BtGerarClick looks for
    // "Bloco H" to demand the inventory date, so they must be changed together with those places.
    for (const char *t : {"Bloco 0", "Bloco C", "Bloco D", "Bloco E", "Bloco H", "Bloco 1", "Bloco 9"}) {
        auto *item = new QListWidgetItem(QString::fromLatin1(t), CkListSpedBlocos);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    GroupBox2 = Nomear(new QGroupBox(QStringLiteral(" Perfil de Apresentação "), TabGeral), "GroupBox2");
    RbSpedPrefilA = Nomear(new QRadioButton(QStringLiteral("Perfil A"), GroupBox2), "RbSpedPrefilA");
    RbSpedPrefilB = Nomear(new QRadioButton(QStringLiteral("Perfil B"), GroupBox2), "RbSpedPrefilB");
    RbSpedPrefilC = Nomear(new QRadioButton(QStringLiteral("Perfil C"), GroupBox2), "RbSpedPrefilC");
    // The profile buttons live in GroupBox2 and the activity buttons in GroupBox5, so each set
    // excludes only its own members and one choice of each is in force from the start.
    RbSpedPrefilA->setChecked(true);
    auto *perfil = new QVBoxLayout(GroupBox2);
    for (QRadioButton *r : {RbSpedPrefilA, RbSpedPrefilB, RbSpedPrefilC}) perfil->addWidget(r);
    GroupBox5 = Nomear(new QGroupBox(QStringLiteral(" Tipo de Atividade "), TabGeral), "GroupBox5");
    RbSpedAtividOutros = Nomear(new QRadioButton(QStringLiteral("Outros"), GroupBox5), "RbSpedAtividOutros");
    RbSpedAtividIndustrial = Nomear(new QRadioButton(QStringLiteral("Industrial ou Equiparado a industrial "),
                                                     GroupBox5), "RbSpedAtividIndustrial");
    RbSpedAtividOutros->setChecked(true);
    auto *atividade = new QVBoxLayout(GroupBox5);
    atividade->addWidget(RbSpedAtividOutros);
    atividade->addWidget(RbSpedAtividIndustrial);
    CkRemessaSubstituta = Nomear(new QCheckBox(QStringLiteral("Remessa Substituta"), TabGeral), "CkRemessaSubstituta");
    LbPis = Nomear(new QLabel(QStringLiteral("Data Inventário"), TabGeral), "LbPis");
    SpedDataInvent = EdicaoData(TabGeral, "SpedDataInvent");
    ckPrevalidacao = Nomear(new QCheckBox(QStringLiteral("Submeter Arquivo a Pré Validação"), TabGeral), "ckPrevalidacao");
    JvLabel1 = Nomear(new QLabel(QStringLiteral("Data Ref K280"), TabGeral), "JvLabel1");
    DtRefK280 = EdicaoData(TabGeral, "DtRefK280");
    // What the file is generated for (company, period, dates): chosen for each run, stored nowhere.
    for (QWidget *parametro : std::initializer_list<QWidget *>{InicioEspecialfiscal, FimEspecialFiscal, CbEmpresaTxtFiscal,
                                                                SpedDataInvent, DtRefK280})
        ui::NaoSaoDados(parametro);
    for (QLabel *l : {LbPis, JvLabel1}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    auto *pgGeral = new QGridLayout(TabGeral);
    pgGeral->addWidget(Label32, 0, 0);
    // Both lists span rows 1 to 6 while the boxes on the right take one row each; the stretch
    // given to row 6 absorbs the spare height and keeps those boxes together at the top.
    pgGeral->addWidget(CkListSpedTipo, 1, 0, 6, 1);
    pgGeral->addWidget(Label79, 0, 1);
    pgGeral->addWidget(CkListSpedBlocos, 1, 1, 6, 1);
    pgGeral->addWidget(GroupBox2, 1, 2);
    pgGeral->addWidget(GroupBox5, 2, 2);
    pgGeral->addWidget(CkRemessaSubstituta, 3, 2);
    auto *datas = new QGridLayout;
    datas->addWidget(LbPis, 0, 0);
    datas->addWidget(SpedDataInvent, 1, 0);
    datas->addWidget(JvLabel1, 0, 1);
    datas->addWidget(DtRefK280, 1, 1);
    pgGeral->addLayout(datas, 4, 2);
    pgGeral->addWidget(ckPrevalidacao, 5, 2);
    pgGeral->setRowStretch(6, 1);
    TabCentral->addTab(TabGeral, QStringLiteral("Geral"));

    MontarPaginaRegistro(E250, QStringLiteral("E250"),
                         QStringLiteral("Registro E250 - Obrigações do ICMS à Recolher Substituição Tributária"), true);
    MontarPaginaRegistro(E116, QStringLiteral("E116"),
                         QStringLiteral("Registro E116 - Obrigações do ICMS à Recolher Operações Próprias"), false);
    // These members are plain aliases of what the two structs hold. The datasets stay owned by the
    // unique_ptr in each struct, so RegistroE116 and RegistroE250 must never be deleted.
    TabE250 = E250.Pagina;
    TabE116 = E116.Pagina;
    DbgSpedE250 = E250.Grade;
    DbgSpedE116 = E116.Grade;
    RegistroE250 = E250.Consulta.get();
    RegistroE116 = E116.Consulta.get();
    BtSpedIncluirE250 = E250.BtIncluir;
    BtSpedExcluirE250 = E250.BtExcluir;
    BtSpedSalvarE250 = E250.BtSalvar;
    BtSpedCancelarE250 = E250.BtCancelar;
    BtSpedIncluirE116 = E116.BtIncluir;
    BtSpedExcluirE116 = E116.BtExcluir;
    BtSpedSalvarE116 = E116.BtSalvar;
    BtSpedCancelarE116 = E116.BtCancelar;
    // The box and the table name are set after the page is built, since the callbacks installed
    // there do not use them. AlternarRegistro needs both, so they must be in place before the
    // boxes are connected.
    E116.Caixa = CkRegistroE116;
    E250.Caixa = CkRegistro250;
    E116.Tabela = QStringLiteral("registroe116");
    E250.Tabela = QStringLiteral("registroe250");
    TabCentral->addTab(TabE250, QStringLiteral("Registro E250 - Arquivo local"));
    TabCentral->addTab(TabE116, QStringLiteral("Registro E116 - Arquivo local"));

    TabK280 = Nomear(new QWidget, "TabK280");
    TabCentral->addTab(TabK280, QStringLiteral("Registro K280"));

    TabSheet3 = Nomear(new QWidget, "TabSheet3");
    edtTXT = Memo(TabSheet3, "edtTXT");
    edtTXT->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Without wrapping and in a fixed font, each record of the file stays on one line and columns
    // can be compared between lines.
    edtTXT->setLineWrapMode(QPlainTextEdit::NoWrap);
    edtTXT->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtTXT->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(TabSheet3))->addWidget(edtTXT);
    TabCentral->addTab(TabSheet3, QStringLiteral("Arquivo"));

    Validacao = Nomear(new QWidget, "Validacao");
    Label82 = Nomear(new QLabel(QStringLiteral("Críticas"), Validacao), "Label82");
    MemoSpedValid = Memo(Validacao, "MemoSpedValid");
    auto *obs = new QVBoxLayout(Validacao);
    obs->addWidget(Label82);
    obs->addWidget(MemoSpedValid);
    TabCentral->addTab(Validacao, QStringLiteral("Obs"));

    tabprevalidacao = Nomear(new QWidget, "tabprevalidacao");
    memovalidacao = Memo(tabprevalidacao, "memovalidacao");
    (new QVBoxLayout(tabprevalidacao))->addWidget(memovalidacao);
    TabCentral->addTab(tabprevalidacao, QStringLiteral("Pré Validação"));

    PgTabela = Nomear(new QWidget, "PgTabela");
    ImSpedE520 = Botao(PgTabela, QStringLiteral("E520"), QStringLiteral("Registro E520"),
                       QStyle::SP_FileDialogContentsView, "ImSpedE520");
    ImSpedE530 = Botao(PgTabela, QStringLiteral("E530"), QStringLiteral("Registro E530"),
                       QStyle::SP_FileDialogContentsView, "ImSpedE530");
    ImSped1200 = Botao(PgTabela, QStringLiteral("1200"), QStringLiteral("Registro 1200"),
                       QStyle::SP_FileDialogContentsView, "ImSped1200");
    ImSped1210 = Botao(PgTabela, QStringLiteral("1210"), QStringLiteral("Registro 1210"),
                       QStyle::SP_FileDialogContentsView, "ImSped1210");
    auto *tabelas = new QHBoxLayout(PgTabela);
    tabelas->addWidget(ImSpedE520, 0, Qt::AlignTop);
    tabelas->addWidget(ImSpedE530, 0, Qt::AlignTop);
    tabelas->addWidget(ImSped1200, 0, Qt::AlignTop);
    tabelas->addWidget(ImSped1210, 0, Qt::AlignTop);
    tabelas->addStretch();
    TabCentral->addTab(PgTabela, QStringLiteral("Tabelas"));

    // FormCreate: no K280 page in this system; the run starts on "Geral".
    TabCentral->setTabVisible(TabCentral->indexOf(TabK280), false);
    TabCentral->setCurrentWidget(TabGeral);
    // Set by hand because currentChanged is not connected yet. TabCentralChange takes this value
    // as the page being left, so it has to be right before the first change.
    m_paginaAtual = TabGeral;

    // The generation lets window events run: meanwhile "Siga", "Sair", the keys and closing the
    // window wait for its end.
    connect(BtSiga, &QToolButton::clicked, this, Entregue(ui::EmTrabalho(this, [this] { BtGerarClick(); })));
    // "Esc" during the generation is answered when it ends: the window closes then.
    ui::LivreDuranteTrabalho(BtSaida);
    connect(BtSaida, &QToolButton::clicked, this, Entregue([this] { ImSairClick(); }));
    // The signal is toggled and not clicked, so ticking the box from code opens the page too.
    // IncluirRegistro relies on that, and AlternarRegistro blocks the signal when it puts the tick
    // back.
    connect(CkRegistroE116, &QCheckBox::toggled, this, Entregue([this] { CkRegistroE116Click(); }));
    connect(CkRegistro250, &QCheckBox::toggled, this, Entregue([this] { CkRegistro250Click(); }));
    connect(BtSpedIncluirE116, &QToolButton::clicked, this, Entregue([this] { BtSpedIncluirE116Click(); }));
    connect(BtSpedExcluirE116, &QToolButton::clicked, this, Entregue([this] { BtSpedExcluirE116Click(); }));
    connect(BtSpedSalvarE116, &QToolButton::clicked, this, Entregue([this] { BtSpedSalvarE116Click(); }));
    connect(BtSpedCancelarE116, &QToolButton::clicked, this, Entregue([this] { BtSpedCancelarE116Click(); }));
    connect(BtSpedIncluirE250, &QToolButton::clicked, this, Entregue([this] { BtSpedIncluirE250Click(); }));
    connect(BtSpedExcluirE250, &QToolButton::clicked, this, Entregue([this] { BtSpedExcluirE250Click(); }));
    connect(BtSpedSalvarE250, &QToolButton::clicked, this, Entregue([this] { BtSpedSalvarE250Click(); }));
    connect(BtSpedCancelarE250, &QToolButton::clicked, this, Entregue([this] { BtSpedCancelarE250Click(); }));
    // This also fires when the code changes the page, which is why MostrarPagina raises a flag
    // around its own changes.
    connect(TabCentral, &QTabWidget::currentChanged, this, Entregue([this] { TabCentralChange(); }));
    connect(ImSpedE520, &QToolButton::clicked, this, Entregue([this] { ImSpedE520Click(); }));
    connect(ImSpedE530, &QToolButton::clicked, this, Entregue([this] { ImSpedE530Click(); }));
    connect(ImSped1200, &QToolButton::clicked, this, Entregue([this] { ImSped1200Click(); }));
    connect(ImSped1210, &QToolButton::clicked, this, Entregue([this] { ImSped1210Click(); }));
    resize(900, 560);
    AjustarResolucao(this);
}

TFrmSpedFiscal::~TFrmSpedFiscal() {
    // The generation refers to the writer, a child of the form; the grids' models refer to the
    // register queries, which go before the child widgets.
    m_geracao.reset();
    // The members, and with them the two datasets, are destroyed after this body, so each grid
    // link is deleted while its dataset still exists.
    delete E116.Fonte;
    delete E250.Fonte;
}

// Builds one obligation page: buttons, grid, the six edits below it and the dataset with its
// callbacks. The suffix ends the object names of the controls, and comUf says whether the grid
// shows the state. Nothing is read here; AlternarRegistro opens the dataset when the page's box is
// ticked.
void TFrmSpedFiscal::MontarPaginaRegistro(PaginaRegistro &p, const QString &sufixo, const QString &titulo,
                                          bool comUf) {
    const QByteArray s = sufixo.toLatin1();
    p.Pagina = new QWidget;
    p.Pagina->setObjectName(QStringLiteral("Tab") + sufixo);
    p.Titulo = new QLabel(titulo, p.Pagina);
    QFont negrito = p.Titulo->font();
    negrito.setBold(true);
    p.Titulo->setFont(negrito);
    // The temporary QByteArray lives until the end of the whole statement, and the name is copied
    // into a QString inside the call, so the pointer does not outlast its text.
    p.BtIncluir = Botao(p.Pagina, QStringLiteral("Inserir"), QStringLiteral("Inserir"), QStyle::SP_FileIcon,
                        QByteArray("BtSpedIncluir" + s).constData());
    p.BtExcluir = Botao(p.Pagina, QStringLiteral("Excluir"), QStringLiteral("Excluir"), QStyle::SP_TrashIcon,
                        QByteArray("BtSpedExcluir" + s).constData());
    p.BtSalvar = Botao(p.Pagina, QStringLiteral("Salvar"), QStringLiteral("Salvar"), QStyle::SP_DialogSaveButton,
                       QByteArray("BtSpedSalvar" + s).constData());
    p.BtCancelar = Botao(p.Pagina, QStringLiteral("Cancelar"), QStringLiteral("Cancelar"),
                         QStyle::SP_DialogCancelButton, QByteArray("BtSpedCancelar" + s).constData());
    p.Consulta = std::make_unique<sql::Dataset>();
    p.Grade = new QTableView(p.Pagina);
    p.Grade->setObjectName(QStringLiteral("DbgSped") + sufixo);
    p.Fonte = sql::LigarGrade(p.Grade, p.Consulta.get());
    p.Grade->verticalHeader()->hide();
    p.Grade->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The form watches the grid's keys in order to swallow Insert, see DbgSpedE116KeyDown.
    p.Grade->installEventFilter(this);

    p.CbCodOr = new QComboBox(p.Pagina);
    p.CbCodOr->setObjectName(QStringLiteral("CbCodOr") + sufixo);
    // The empty first entry matches a row with no code yet, such as a new one; BeforePost refuses
    // to save it in that state.
    p.CbCodOr->addItems({QString(), QStringLiteral("000"), QStringLiteral("001"), QStringLiteral("002"),
                         QStringLiteral("003"), QStringLiteral("004"), QStringLiteral("005"), QStringLiteral("006"),
                         QStringLiteral("090")});
    p.CbIndProc = new QComboBox(p.Pagina);
    p.CbIndProc->setObjectName(QStringLiteral("CbIndProc") + sufixo);
    // OnNewRecord writes "9- Outros" as the default of this column, the exact text of the last
    // entry, so the two must be changed together.
    p.CbIndProc->addItems({QString(), QStringLiteral("0- Sefaz"), QStringLiteral("1- Justiça Federal "),
                           QStringLiteral("2- Justiça Estadual"), QStringLiteral("9- Outros")});
    const auto edicao = [&](const QString &nome) {
        auto *e = new QLineEdit(p.Pagina);
        e->setObjectName(nome + sufixo);
        return e;
    };
    p.EdtCodRec = edicao(QStringLiteral("EdtCodRec"));
    p.EdtNumProc = edicao(QStringLiteral("EdtNumProc"));
    p.EdtProc = edicao(QStringLiteral("EdtProc"));
    p.EdtTxtCompl = edicao(QStringLiteral("EdtTxtCompl"));
    // The columns bound here are the ones the grid does not show: the four grid columns and these
    // six fields together make up the row the user fills in.
    sql::BindField(p.CbCodOr, p.Consulta.get(), QStringLiteral("cod_or"));
    sql::BindField(p.EdtCodRec, p.Consulta.get(), QStringLiteral("cod_rec"));
    sql::BindField(p.EdtNumProc, p.Consulta.get(), QStringLiteral("num_proc"));
    sql::BindField(p.CbIndProc, p.Consulta.get(), QStringLiteral("ind_proc"));
    sql::BindField(p.EdtProc, p.Consulta.get(), QStringLiteral("proc"));
    sql::BindField(p.EdtTxtCompl, p.Consulta.get(), QStringLiteral("txt_compl"));
    // Runs at each opening, since the field settings are made on the dataset just opened. It hides
    // all fields first and then shows the listed ones, so a column added to the table stays out of
    // the grid until it is listed here.
    p.Consulta->AfterOpen = [comUf](sql::Dataset &ds) {
        static const struct {
            const char *campo;
            const char16_t *titulo;
        } colunas[] = {{"mes_ref", u"Mês Referência"}, {"dt_vcto", u"Vencimento"}, {"vl_or", u"Valor R$"},
                       {"uf", u"UF"}};
        for (sql::Field *f : ds.FieldList()) f->SetVisible(false);
        int posicao = 0;
        for (const auto &c : colunas) {
            sql::Field *f = ds.FindField(QString::fromLatin1(c.campo));
            // A skipped column does not advance the position, so the shown ones stay contiguous: 0
            // to 2 on E116, which leaves the state out even if the table has it, and 0 to 3 on
            // E250.
            if (!f || (!comUf && qstrcmp(c.campo, "uf") == 0)) continue;
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf16(c.titulo));
            f->SetIndex(posicao++);
        }
        if (sql::Field *f = ds.FindField(QStringLiteral("vl_or"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
        // The state is one of the states: a code no row has would never reach the file.
        if (sql::Field *f = ds.FindField(QStringLiteral("uf")))
            f->SetTipo(sql::TipoEntrada::Consulta(
                [] { return ValoresTabela(Rede(), QStringLiteral("estado"), QStringLiteral("codigo")); },
                QStringLiteral("estado"), QStringLiteral("codigo")));
        // A month that is no month would be stored and never reach the file.
        if (sql::Field *f = ds.FindField(QStringLiteral("mes_ref"))) f->SetTipo(sql::TipoEntrada::MesAno());
    };
    // The defaults of a new row are not the user's typing: the row stays untouched until he types.
    p.Consulta->OnNewRecord = [this](sql::Dataset &ds) {
        // Characters 3 to 9 of "dd/mm/yyyy" are the month and year: "01/03/2024" gives "03/2024".
        // The whole text serves as the default due date.
        const QString inicio = InicioEspecialfiscal->text();
        ds.FieldByName(QStringLiteral("empresa"))->SetAsString(CbEmpresaTxtFiscal->currentText());
        ds.FieldByName(QStringLiteral("mes_ref"))->SetAsString(inicio.mid(3, 7));
        ds.FieldByName(QStringLiteral("dt_vcto"))->SetAsString(inicio);
        ds.FieldByName(QStringLiteral("ind_proc"))->SetAsString(QStringLiteral("9- Outros"));
        // Zero is a placeholder that cannot be saved: BeforePost asks for an amount above zero, so
        // the user has to type one.
        ds.FieldByName(QStringLiteral("vl_or"))->SetAsString(QStringLiteral("0"));
    };
    // What the file's register needs: an amount, the obligation and revenue codes and a due date.
    p.Consulta->BeforePost = [grade = p.Grade, codigo = p.CbCodOr, receita = p.EdtCodRec](sql::Dataset &ds) {
        // The message sends the caret there (and ends the save), and the keys typed under it
        // replace what it holds.
        const auto recusar = [](const QString &texto, QWidget *foco) {
            MostrarMensagem(texto, QStringLiteral("ERRO"), QStringLiteral("OK"), Cor::Vermelho, foco);
        };
        // A cell refused: the caret in the refused row's cell (not in a row the user moved to),
        // where the keys typed under the refusal land.
        const auto naCelula = [grade, &ds](const QString &campo) -> QWidget * {
            // The loop runs only when the grid has a DatasetModel and the dataset a visible row.
            // Otherwise no cell is chosen and the grid as a whole still takes the focus.
            auto *modelo = qobject_cast<sql::DatasetModel *>(grade->model());
            const int linha = ds.CurrentViewRow();
            for (int c = 0; modelo && linha >= 0 && c < modelo->columnCount(); ++c)
                if (const sql::Field *f = modelo->fieldAt(c); f && f->FieldName().compare(campo, Qt::CaseInsensitive) == 0)
                    grade->setCurrentIndex(modelo->index(linha, c));
            return grade;
        };
        sql::Field *mes = ds.FieldByName(QStringLiteral("mes_ref"));
        // The tests go one at a time and the first refusal ends the save, so a row with several
        // gaps is corrected field by field. A month such as "13/2024" stops here.
        if (!MesAnoValido(mes->AsString()))
            recusar(mes->DisplayLabel() + QStringLiteral(" tem que ser mm/aaaa de um mês válido !"), naCelula(mes->FieldName()));
        sql::Field *valor = ds.FieldByName(QStringLiteral("vl_or"));
        if (valor->AsFloat() <= 0)
            recusar(valor->DisplayLabel() + QStringLiteral(" tem que ser maior que zero !"), naCelula(valor->FieldName()));
        if (ds.FieldByName(QStringLiteral("cod_or"))->AsString().trimmed().isEmpty())
            recusar(QStringLiteral("Cód obrigação a recolher tem que ser informado !"), codigo);
        if (ds.FieldByName(QStringLiteral("cod_rec"))->AsString().trimmed().isEmpty())
            recusar(QStringLiteral("Cód. receita ref. à obrigação tem que ser informado !"), receita);
        // Tested for null alone: the default is the start of the period, so this catches a date
        // the user has erased.
        sql::Field *vencimento = ds.FieldByName(QStringLiteral("dt_vcto"));
        if (vencimento->IsNull())
            recusar(vencimento->DisplayLabel() + QStringLiteral(" tem que ser informado !"), naCelula(vencimento->FieldName()));
    };

    auto *pagina = new QVBoxLayout(p.Pagina);
    pagina->addWidget(p.Titulo);
    auto *botoes = new QHBoxLayout;
    for (QToolButton *b : {p.BtIncluir, p.BtExcluir, p.BtSalvar, p.BtCancelar}) botoes->addWidget(b);
    botoes->addStretch();
    pagina->addLayout(botoes);
    pagina->addWidget(p.Grade, 1);
    auto *edicoes = new QGridLayout;
    const struct {
        const char16_t *rotulo;
        QWidget *controle;
    } linhas[] = {{u"Cód obrigação a recolher", p.CbCodOr},
                  {u"Cód. receita ref. à obrigação", p.EdtCodRec},
                  {u"Número do processo", p.EdtNumProc},
                  {u"Origem do processo ", p.CbIndProc},
                  {u"Descrição resumida do processo que embasou o lançamento", p.EdtProc},
                  {u"Descrição complementar das obrigações a recolher", p.EdtTxtCompl}};
    int linha = 0;
    // The label and its control share a row; the counter moves on only after the second use, so
    // the order of the table above is the order on the page.
    for (const auto &l : linhas) {
        edicoes->addWidget(new QLabel(QString::fromUtf16(l.rotulo), p.Pagina), linha, 0);
        edicoes->addWidget(l.controle, linha++, 1);
    }
    pagina->addLayout(edicoes);
}

// ---- Showing and closing ---------------------------------------------------------------

void TFrmSpedFiscal::showEvent(QShowEvent *evento) {
    // Spontaneous events come from the window system, as when a minimised window is restored.
    // Running FormShow on those would put back the default dates over what the user had typed.
    ui::ZvForm::showEvent(evento);
    if (!evento->spontaneous()) FormShow();
}

void TFrmSpedFiscal::FormShow() {
    // 1. Columns and tables this screen relies on.
    ConexaoBanco &rede = ZvDb->Rede;
    if (!ExisteFieldMySql(rede, QStringLiteral("sint60a"), QStringLiteral("Imp20")) && GenericoDb)
        GenericoDb->CriaSint60A();
    if (!ExisteFieldMySql(rede, QStringLiteral("estoque"), QStringLiteral("bloco0200tipoprod")))
        ExecutaSql(QStringLiteral("ALTER TABLE estoque ADD bloco0200tipoprod INT;"));
    // The third column stands for the whole group: when it is missing all three are added, and it
    // is added last.
    if (!ExisteFieldMySql(rede, QStringLiteral("empresa"), QStringLiteral("spedfiscIND_GIAF4"))) {
        ExecutaSql(QStringLiteral("ALTER TABLE empresa ADD spedfiscind_giaf1 VARCHAR(2);"));
        ExecutaSql(QStringLiteral("ALTER TABLE empresa ADD spedfiscIND_GIAF3 VARCHAR(2);"));
        ExecutaSql(QStringLiteral("ALTER TABLE empresa ADD spedfiscIND_GIAF4 VARCHAR(2);"));
    }
    // The table is probed with a select of one row and created when that fails; the detail table
    // below is handled in the same way.
    if (GenericoDb && !ExisteArquivoMySql(rede, QStringLiteral("select recno from k280 limit 0,1")))
        GenericoDb->Criak280();
    if (GenericoDb && !ExisteArquivoMySql(rede, QStringLiteral("select recno from k280detalhe limit 0,1")))
        GenericoDb->Criak280Detalhe();

    // 2, 3. Companies and caption.
    PreencherListaTabela(CbEmpresaTxtFiscal, &rede, QStringLiteral("empresa"), QStringLiteral("descricao"), QString(),
                         QStringLiteral("asc"), false, true);
    setWindowTitle(QStringLiteral(" Zelvar Zoza Fiscal - versão : ") + VersaoPrograma);

    // 5. From the first of the month to today (the server's day).
    const QDate hoje = DataServidor.isValid() ? DataServidor : QDate::currentDate();
    // On 15 March 2024 the fields get "01/03/2024" and "15/03/2024". The texts are put together
    // with two-digit parts to fit the input mask.
    InicioEspecialfiscal->setText(QStringLiteral("01/") + ExtrairMes(hoje) + QLatin1Char('/') + ExtrairAno(hoje));
    FimEspecialFiscal->setText(ExtrairDia(hoje) + QLatin1Char('/') + ExtrairMes(hoje) + QLatin1Char('/') +
                               ExtrairAno(hoje));

    // 7. The obligation pages show only while their box is ticked.
    TabCentral->setTabVisible(TabCentral->indexOf(TabE116), CkRegistroE116->isChecked());
    TabCentral->setTabVisible(TabCentral->indexOf(TabE250), CkRegistro250->isChecked());
}

void TFrmSpedFiscal::ImSairClick() {
    // The notice is appended once, however often the button is clicked. The next step text
    // replaces the line, and the Status hook of the run then adds the notice again.
    if (ui::TrabalhoEmCurso::Ocupada(this) && !PnStatus->text().endsWith(FechaAoFim()))
        PnStatus->setText(PnStatus->text() + FechaAoFim());
    close();  // held until a generation under way ends
}

// Said on the status line once "Esc" was clicked during a generation.
QString TFrmSpedFiscal::FechaAoFim() { return QStringLiteral(" - a tela será fechada ao fim da geração"); }

void TFrmSpedFiscal::closeEvent(QCloseEvent *evento) {
    // The exception must not leave an event handler, so it is turned into a refused close. It
    // comes from a save that was refused or from Esc at the question, and in both cases the row is
    // still there to go on with.
    try {
        for (PaginaRegistro *p : {&E116, &E250})
            if (RegistroPendente(*p)) ResolverRegistroPendente(*p);
    } catch (const EAbort &) {
        evento->ignore();  // the row could not be saved: the screen stays with it
        return;
    }
    ui::ZvForm::closeEvent(evento);
}

bool TFrmSpedFiscal::DadosDigitados() const {
    for (const sql::Dataset *ds : sql::DatasetsDaJanela(this))
        if (ds != E116.Consulta.get() && ds != E250.Consulta.get() && LinhaDigitada(ds)) return true;
    return false;
}

// One press does one thing. With a typed E116 row and the focus on a button, the first Esc returns
// to the grid, the second asks whether to save, and the form's own handling is reached only when
// neither dataset is being edited.
void TFrmSpedFiscal::TeclaEsc() {
    for (PaginaRegistro *p : {&E116, &E250}) {
        if (!sql::EmEdicao(p->Consulta.get())) continue;
        // Back to the row first (after a refusal the focus may have left it), then a question
        // before anything typed is dropped; an untouched new row just goes.
        if (TabCentral->currentWidget() == p->Pagina && !FocoNaLinha(*p)) {
            p->Grade->setFocus();
            return;
        }
        if (RegistroPendente(*p)) {
            ResolverRegistroPendente(*p);
            return;
        }
        // Only a row without typing gets here, such as a new one holding just its defaults, so it
        // is dropped without a question.
        p->Consulta->Cancel();
        return;
    }
    ui::ZvForm::TeclaEsc();
}

// ---- The run ---------------------------------------------------------------------------

void TFrmSpedFiscal::BtGerarClick() {
    PnStatus->clear();
    // The file takes what the register pages show: a row typed and not saved is saved first.
    for (PaginaRegistro *p : {&E116, &E250}) {
        if (!RegistroPendente(*p)) continue;
        try {
            // BeforePost may refuse the row. The page is then shown, so that the user sees what
            // was refused, and the exception goes on to stop the run before anything is generated.
            SalvarRegistro(*p);
        } catch (const EAbort &) {
            TabCentral->setCurrentWidget(p->Pagina);
            throw;
        }
    }

    // 1. Dates, all checked before anything is read or emptied.
    ValidarData(InicioEspecialfiscal->text(), QStringLiteral("a data inicial do Zoza"), InicioEspecialfiscal);
    ValidarData(FimEspecialFiscal->text(), QStringLiteral("a data fim do Zoza"), FimEspecialFiscal);
    // The texts are converted only after both passed ValidarData. Equal dates are accepted, so a
    // period may be a single day.
    if (ConverterTextoData(FimEspecialFiscal->text()) < ConverterTextoData(InicioEspecialfiscal->text()))
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" a data fim do Zoza é anterior à data inicial, por favor "
                                                        "Verifique."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, FimEspecialFiscal);
    // The inventory date is demanded only with block H ticked; otherwise the field may stay as the
    // empty mask.
    for (int i = 0; i < CkListSpedBlocos->count(); ++i)
        if (CkListSpedBlocos->item(i)->text() == QLatin1String("Bloco H") &&
            CkListSpedBlocos->item(i)->checkState() == Qt::Checked)
            ValidarData(SpedDataInvent->text(), QStringLiteral("a data do inventário"), SpedDataInvent);

    // 2-4. What the file needs of the company.
    const QString empresa = CbEmpresaTxtFiscal->currentText();
    // A company that could not be read is not a company left blank: the server's own question has
    // just been answered, and the user is told that nothing was written, not what to fill in.
    if (BuscaExata(CamposBusca, QStringLiteral("empresa"), &ZvDb->Rede, {QStringLiteral("descricao")}, {empresa},
                   QStringLiteral("RazaoSocial,cnpj,SiglaEstado,InscricaoEstadual,Cidade")) == ResultadoBusca::Erro) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", o arquivo não foi gerado: não foi possível ler os dados da "
                                                        "empresa - ") +
                            empresa,
                        QStringLiteral("ERRO"), QStringLiteral("OK"), Cor::Vermelho, InicioEspecialfiscal);
        Abortar();
    }
    // The positions follow the column list of the search, counted from 1: RazaoSocial is 1 and
    // Cidade is 5. A column added in the middle of that list shifts the ones after it.
    const QString razao = CamposBusca[1], cnpj = CamposBusca[2], uf = CamposBusca[3], ie = CamposBusca[4],
                  cidade = CamposBusca[5];
    // The gaps are gathered into one text and shown together, so the user can complete the
    // company's data in one go instead of meeting a new message at each attempt.
    QString erro;
    if (razao.isEmpty()) erro += QStringLiteral(" (Razão social não pode ficar em branco) ");
    if (cnpj.isEmpty()) erro += QStringLiteral(" (CNPJ não pode ficar em branco) ");
    if (uf.isEmpty()) erro += QStringLiteral(" (Sigla do estado não pode ficar em branco) ");
    m_siglaEstado = uf;
    if (ie.isEmpty()) erro += QStringLiteral(" (Inscrição estadual não pode ficar em branco) ");
    if (cidade.isEmpty()) {
        erro += QStringLiteral(" (Cidade não pode ficar em branco) ");
    }
    // The company's data belong to table empresa; its city's code to table cidade.
    if (!erro.isEmpty())
        erro += QStringLiteral(" ( dados devem estar na tabela de empresa para a empresa - ") + empresa +
                QStringLiteral(")");
    // Without a city there is nothing to look up. The code stays empty, and the tests below skip
    // it, as the missing city has already been named.
    const QString codigoCidade =
        cidade.isEmpty() ? QString()
                         : BuscaCamposSql(QStringLiteral("cidade"), &ZvDb->Rede, QStringLiteral("cidade"), cidade,
                                          QStringLiteral("cidadecodigo"))
                               .trimmed();
    // Separates a code left empty from one that is typed but invalid: "355030", with six digits,
    // falls in the second case and is quoted back to the user.
    if (!cidade.isEmpty() && codigoCidade.isEmpty())
        erro += QStringLiteral(" (Código da cidade [") + cidade +
                QStringLiteral("] está em branco na tabela cidade: informe o código IBGE do município) ");
    // What was typed is named: the file would carry it as the number 0.
    else if (!cidade.isEmpty() && !sped::ValidarTextoCodMunicipio(codigoCidade))
        erro += QStringLiteral(" (Código da cidade [") + cidade + QStringLiteral("] na tabela cidade, \"") +
                codigoCidade + QStringLiteral("\", não é um código IBGE de município válido (sete dígitos)) ");
    if (!erro.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QLatin1Char(' ') + erro, QStringLiteral("ERRO"), QStringLiteral("OK"),
                        Cor::Vermelho, InicioEspecialfiscal);
        Abortar();
    }

    // 5. Pre-validation on request.
    if (ckPrevalidacao->isChecked()) {
        TabCentral->setCurrentWidget(tabprevalidacao);
        memovalidacao->clear();
        // The gauge is shared with the generation, so it is put to zero before and after the
        // checks.
        Progresso->DefinirPosicao(0);
        const bool achou = PreValidarSpedFiscal(
            empresa, InicioEspecialfiscal->text(), FimEspecialFiscal->text(),
            [this](const QString &linha) { memovalidacao->appendPlainText(linha); },
            [this](int valor, int maximo) {
                // A negative maximum means keep the current one; the checks send the row count at
                // their start and then just positions.
                if (maximo >= 0) Progresso->DefinirMaximo(maximo);
                Progresso->DefinirPosicao(valor);
            });
        Progresso->DefinirPosicao(0);
        // True only for rows of check 1. Lines of the other checks stay on the page and let the
        // run go on without a question, with that page still in front.
        if (achou) {
            const QString resposta = MostrarMensagem(
                QStringLiteral("Foram encontrado registros com Inconsistência, Mesmo assim deseja continuar com o "
                               "processo de criação do arquivo ?"),
                QStringLiteral("Responda"), QStringLiteral("?"), Cor::Amarelo);
            // Any answer other than "SIM" ends the run, which covers a message closed without a
            // choice.
            if (resposta != QLatin1String("SIM")) Abortar();
            TabCentral->setCurrentWidget(TabGeral);
        }
    }

    // 6. The generation.
    GerarSpedFiscal();
}

namespace {
// The criticisms of a run are kept beside the tax file: the page "Obs" goes with the screen, and
// a screen closed during its run closes right after it.
QString ArquivoCriticas(const QString &arquivoSped) {
    // The base name keeps everything up to the last dot: "txt/SpedFiscal.txt" gives
    // "txt/SpedFiscal_criticas.txt" in the same folder.
    const QFileInfo sped(arquivoSped);
    return sped.dir().filePath(sped.completeBaseName() + QStringLiteral("_criticas.txt"));
}
}  // namespace

void TFrmSpedFiscal::GerarSpedFiscal() {
    MemoSpedValid->clear();
    // The status line says the run is going from its start, and nothing of it once it ended.
    PnStatus->setText(QStringLiteral("Gerando arquivo, aguarde..."));
    // Painted at once, because the preparation that follows does not go back to the event loop and
    // the text would otherwise appear late.
    PnStatus->repaint();
    // The destructor clears the line on every way out, whether the run ends, aborts or fails.
    struct LimparStatus {
        QLabel *status;
        ~LimparStatus() { status->clear(); }
    } limparStatus{PnStatus};
    // A new object for each run: its totals and its lists of registers already given start empty
    // and are not reset on the way, so reusing one would carry amounts and omissions over from the
    // last file. It stays in the member after the run, until the next one or the destructor.
    m_geracao = std::make_unique<TGeracaoSpedFiscal>(ZvSPEDFiscal1);
    OpcoesGeracaoSped &o = m_geracao->Opcoes;
    o.Empresa = CbEmpresaTxtFiscal->currentText();
    o.Inicio = InicioEspecialfiscal->text();
    o.Fim = FimEspecialFiscal->text();
    // Collects the texts of the ticked items in list order; nothing ticked gives an empty list.
    const auto marcados = [](QListWidget *lista) {
        QStringList r;
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->checkState() == Qt::Checked) r << lista->item(i)->text();
        return r;
    };
    o.TiposMarcados = marcados(CkListSpedTipo);
    o.BlocosMarcados = marcados(CkListSpedBlocos);
    o.PerfilA = RbSpedPrefilA->isChecked();
    o.PerfilB = RbSpedPrefilB->isChecked();
    o.PerfilC = RbSpedPrefilC->isChecked();
    o.AtividadeOutros = RbSpedAtividOutros->isChecked();
    o.AtividadeIndustrial = RbSpedAtividIndustrial->isChecked();
    o.Emissao = RbEmissao->isChecked();
    // Copied even with block H unticked, and it may then hold just the empty mask.
    o.DataInventario = SpedDataInvent->text();
    o.RemessaSubstituta = CkRemessaSubstituta->isChecked();
    o.RegistroE116 = CkRegistroE116->isChecked();
    o.RegistroE250 = CkRegistro250->isChecked();

    // Every change of the memo costs as much as all its text (the screen keeps what each input
    // holds): past the first lines, a busy month's thousands of criticisms reach the page "Obs"
    // a few times a second, not one at a time.
    struct Criticas {
        // Holds the lines not yet on the page and the time since they were last shown. The members
        // are initialised by position below, so their order matters.
        QPlainTextEdit *memo;
        QStringList linhas;
        QElapsedTimer desde;
        void Mostrar() {
            // Joins the waiting lines into a single append, so the memo changes once for the whole
            // batch. The clock restarts even with nothing waiting.
            if (!linhas.isEmpty()) memo->appendPlainText(linhas.join(QLatin1Char('\n')));
            linhas.clear();
            desde.restart();
        }
    };
    // Shared and not local, because the hooks stored in m_geracao keep a copy of the pointer and
    // that object outlives this method.
    const auto pendentes = std::make_shared<Criticas>(Criticas{MemoSpedValid, {}, {}});
    pendentes->desde.start();
    // Shows the lines still waiting on any exit, so the criticisms of a run that stopped halfway
    // are not lost with the buffer.
    struct MostrarCriticas {
        std::shared_ptr<Criticas> c;
        ~MostrarCriticas() { c->Mostrar(); }
    } mostrarCriticas{pendentes};
    m_geracao->Critica = [pendentes](const QString &linha) {
        pendentes->linhas << linha;
        // Up to 999 lines in the memo each criticism shows at once. From then on a line waits
        // until 250 ms have passed since the last batch, and since this is tested only when
        // another line arrives, the last ones depend on the Status hook or the end of the run.
        if (pendentes->memo->blockCount() < 1000 || pendentes->desde.elapsed() >= 250) pendentes->Mostrar();
    };
    m_geracao->Status = [this, pendentes](const QString &texto) {
        pendentes->Mostrar();  // a step begins: what the last one found is on the page
        // Each step text replaces the line, so the notice that the window will close is added
        // again when closing has been asked for.
        PnStatus->setText(texto + (ui::TrabalhoEmCurso::FechamentoPedido(this) ? FechaAoFim() : QString()));
        PnStatus->repaint();
    };
    m_geracao->Etapa = [this](int valor, int maximo) {
        // A negative maximum keeps the one in force. When one is given it is set before the
        // position, which is measured against it; the two hooks below do the same.
        if (maximo >= 0) Etapa->DefinirMaximo(maximo);
        Etapa->DefinirPosicao(valor);
    };
    m_geracao->Progresso = [this](int valor, int maximo) {
        if (maximo >= 0) Progresso->DefinirMaximo(maximo);
        Progresso->DefinirPosicao(valor);
    };
    m_geracao->DetalheProgresso = [this](int valor, int maximo) {
        if (maximo >= 0) DetProgresso->DefinirMaximo(maximo);
        DetProgresso->DefinirPosicao(valor);
    };
    m_geracao->MostrarPaginaValidacao = [this] { TabCentral->setCurrentWidget(Validacao); };

    const auto zerar = [this] {
        Etapa->DefinirPosicao(0);
        Progresso->DefinirPosicao(0);
        DetProgresso->DefinirPosicao(0);
    };
    QString caminho;
    // The handlers are tried from the top, so the two specific ones stand before the one for
    // std::exception. The task object lives only inside the try block and is gone before any
    // handler shows a message.
    try {
        TarefaServidor tarefa;
        caminho = m_geracao->Executar();
    } catch (const ETarefaAbandonada &e) {
        // Nothing of a run that missed rows is written or reported as made.
        zerar();
        // The waiting criticisms go first, so that the reason for giving up is the last thing on
        // the page.
        pendentes->Mostrar();
        PnStatus->clear();
        const QString destino = ZvSPEDFiscal1->Path() + ZvSPEDFiscal1->Arquivo();
        // Tells the user what is on disk now: the file is replaced only by a run that succeeds, so
        // an earlier one is still whole, and its absence means there was none.
        const QString texto =
            MotivoAbandono(e, QStringLiteral("a geração do arquivo (") + ZvSPEDFiscal1->Arquivo() + QLatin1Char(')')) +
            QStringLiteral(": nenhum arquivo foi gravado; ") +
            (QFile::exists(destino) ? QStringLiteral("o arquivo anterior (") + destino + QStringLiteral(") continua como estava.")
                                    : QStringLiteral("não havia arquivo anterior."));
        MemoSpedValid->appendPlainText(texto);
        MostrarMensagem(ComApelido(texto), TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho);
        Abortar();
    } catch (const EAbort &) {
        zerar();
        // Passed on without a message: the stop that raised it has already spoken to the user.
        throw;
    } catch (const std::exception &e) {
        // A writer or file failure: the previous file stays; the user is told what went wrong.
        zerar();
        MostrarMensagem(ApelidoUsuario + QLatin1Char(' ') + QString::fromUtf8(e.what()), QStringLiteral("ERRO"),
                        QStringLiteral("OK"), Cor::Vermelho);
        Abortar();
    }

    // Must come before the memo is read below, or the last criticisms would be missing from the
    // list and from the file.
    pendentes->Mostrar();
    QFile arquivo(caminho);
    // The file is in code page 1252, so reading it as UTF-8 would spoil the accents. If it cannot
    // be opened the page keeps its former text and the run still counts as made.
    if (arquivo.open(QIODevice::ReadOnly)) edtTXT->setPlainText(DeCp1252(arquivo.readAll()));
    QString texto = QStringLiteral("Arquivo (") + ZvSPEDFiscal1->Arquivo() + QStringLiteral(") Gerado no Diretório (") +
                    CaminhoSistema(QStringLiteral("txt")) + QStringLiteral(")");
    QStringList criticas;
    // An empty memo still splits into one empty line; dropping blank lines is what makes "no
    // criticisms" come out as an empty list.
    for (const QString &linha : MemoSpedValid->toPlainText().split(QLatin1Char('\n')))
        if (!linha.trimmed().isEmpty()) criticas << linha;
    const QString arquivoCriticas = ArquivoCriticas(caminho);
    if (!criticas.isEmpty()) {
        texto += QStringLiteral(", com críticas: verifique a página \"Obs\"");
        // Failing to write this list does not undo the run: the tax file is already in place, so
        // the message only says so.
        if (GravarArquivoTexto(arquivoCriticas, criticas))
            texto += QStringLiteral(" ou o arquivo (") + arquivoCriticas + QLatin1Char(')');
        else
            texto += QStringLiteral(" (o arquivo de críticas (") + arquivoCriticas + QStringLiteral(") não pôde ser gravado)");
    } else {
        // The criticisms of an earlier run of this file no longer hold.
        QFile::remove(arquivoCriticas);
    }
    MostrarMensagem(texto, QStringLiteral("Sucesso"), QStringLiteral("OK"), Cor::Verde);
    zerar();
}

// ---- Obligation pages ------------------------------------------------------------------

void TFrmSpedFiscal::AlternarRegistro(PaginaRegistro &p) {
    const int indice = TabCentral->indexOf(p.Pagina);
    if (p.Caixa->isChecked()) {
        // A dataset already open is kept as it is. The query has no company condition, so the page
        // lists the rows of all companies, newest first by recno.
        if (!p.Consulta->Active()) {
            p.Consulta->SetUpdateTable(p.Tabela);
            AbreSql(*p.Consulta, &ZvDb->Rede,
                    p.Tabela == QLatin1String("registroe116") ? QStringLiteral("select *from registroe116 order by recno desc")
                                                              : QStringLiteral("select * from registroe250 order by recno desc"));
        }
        // The tab has to be visible before it can become the current one.
        TabCentral->setTabVisible(indice, true);
        TabCentral->setCurrentWidget(p.Pagina);
    } else {
        // Unticking closes the dataset, which would drop a typed row, so the row is settled first.
        // A refusal leaves the page open and the box ticked.
        if (RegistroPendente(p)) {
            try {
                ResolverRegistroPendente(p);
            } catch (const EAbort &) {
                // Not saved: the box stays ticked with the row on its page.
                const QSignalBlocker bloqueio(p.Caixa);
                // With the signal free this would call AlternarRegistro again through toggled, in
                // the middle of the refusal.
                p.Caixa->setChecked(true);
                throw;
            }
        }
        // Closing makes the next tick read the table again.
        p.Consulta->Close();
        TabCentral->setTabVisible(indice, false);
    }
}

void TFrmSpedFiscal::IncluirRegistro(PaginaRegistro &p) {
    // Ticking a clear box emits toggled, which opens the page and its dataset. If the box was
    // already ticked there is no signal, so the next line opens a dataset that is still closed.
    p.Caixa->setChecked(true);
    if (!p.Consulta->Active()) AlternarRegistro(p);
    const QString empresa = CbEmpresaTxtFiscal->currentText();
    // A new row takes its company from this combo in OnNewRecord, so none is started without one.
    if (empresa.isEmpty()) {
        MostrarMensagem(QStringLiteral("Selecione uma empresa para continuar !"), QStringLiteral("ERRO"),
                        QStringLiteral("OK"), Cor::Vermelho);
        if (p.Consulta->Active()) p.Consulta->Cancel();
        Abortar();
    }
    // Still closed here means that the query could not be opened, and there is nowhere to add the
    // row.
    if (!p.Consulta->Active()) return;
    // A second click while the new row is untouched keeps that row: nothing is posted.
    const bool novaIntocada = p.Consulta->State() == sql::DatasetState::Insert && !p.Consulta->Modified() &&
                              !p.Consulta->TextoPendente();
    if (!novaIntocada) p.Consulta->Append();  // defaults in OnNewRecord
    sql::IrParaPrimeiraColuna(p.Grade, p.Consulta.get());
}

void TFrmSpedFiscal::ExcluirRegistro(PaginaRegistro &p) {
    // A click with the page closed or the table empty does nothing.
    if (p.Consulta->Active() && p.Consulta->RecordCount() > 0) p.Consulta->Delete();
}

// A stored row with its cell editor still open is in Browse yet holds typed text: it counts.
void TFrmSpedFiscal::SalvarRegistro(PaginaRegistro &p) {
    // Post goes through BeforePost, so a refused row leaves by an exception and callers must not
    // take a return for granted. With nothing being edited the click does nothing.
    if (sql::EmEdicao(p.Consulta.get())) p.Consulta->Post();
}

void TFrmSpedFiscal::CancelarRegistro(PaginaRegistro &p) {
    // Drops the typing without asking, as the button says what it does; it is TeclaEsc that puts
    // the question first.
    if (sql::EmEdicao(p.Consulta.get())) p.Consulta->Cancel();
}

bool TFrmSpedFiscal::RegistroPendente(const PaginaRegistro &p) const {
    const sql::Dataset *ds = p.Consulta.get();
    if (!ds->Active()) return false;
    const sql::DatasetState e = ds->State();
    // A row counts as pending when a cell editor holds text or when it was changed while being
    // edited or inserted. A new row with just its defaults is not modified, so it can be left
    // without a question.
    return ds->TextoPendente() || ((e == sql::DatasetState::Edit || e == sql::DatasetState::Insert) && ds->Modified());
}

bool TFrmSpedFiscal::FocoNaLinha(const PaginaRegistro &p) const {
    QWidget *foco = ControleEmFoco();
    // The page's buttons are not in the list: with the focus on one of them, Esc goes back to the
    // grid before it touches the row.
    return foco && (foco == p.Grade || foco == p.CbCodOr || foco == p.CbIndProc || foco == p.EdtCodRec ||
                    foco == p.EdtNumProc || foco == p.EdtProc || foco == p.EdtTxtCompl);
}

void TFrmSpedFiscal::ResolverRegistroPendente(PaginaRegistro &p) {
    // Goes through MostrarPagina and not straight to the tab widget, so that showing the row does
    // not set off a second question about it.
    MostrarPagina(p.Pagina);  // the row is shown while it is asked about
    const QString registro = p.Tabela == QLatin1String("registroe116") ? QStringLiteral("E116") : QStringLiteral("E250");
    const QString mes = p.Consulta->FieldByName(QStringLiteral("mes_ref"))->AsString();
    // Enter and the focus keep the row ("Sim"); Esc goes back to it, nothing dropped.
    QString resposta;
    MostrarMensagem(QStringLiteral("O registro ") + registro + QStringLiteral(" do mês ") + mes +
                        QStringLiteral(" foi digitado e não foi salvo. Deseja salvar ?"),
                    QStringLiteral("Responda"), QStringLiteral("?"), CodigoPerguntaGravar, Cor::Amarelo, 0, 0,
                    nullptr, false, nullptr, nullptr, 0, QStringLiteral("SIM"), resposta);
    // There are three ways out: "SIM" saves and may throw if the row is refused, "NAO" drops the
    // typing, and anything else keeps the row and aborts. Callers therefore go on only when the
    // row is no longer pending.
    if (resposta == QLatin1String("SIM")) {
        SalvarRegistro(p);
    } else if (resposta == QLatin1String("NAO")) {
        p.Consulta->Cancel();
    } else {
        p.Grade->setFocus();
        // This stops whatever led to the question: closing, changing page or unticking the box.
        Abortar();
    }
    p.Grade->setFocus();
}

// From here on the handlers just name the page; the work is in the shared methods, so a change
// there reaches both registers.
void TFrmSpedFiscal::CkRegistroE116Click() { AlternarRegistro(E116); }
void TFrmSpedFiscal::CkRegistro250Click() { AlternarRegistro(E250); }
void TFrmSpedFiscal::BtSpedIncluirE116Click() { IncluirRegistro(E116); }
void TFrmSpedFiscal::BtSpedExcluirE116Click() { ExcluirRegistro(E116); }
void TFrmSpedFiscal::BtSpedSalvarE116Click() { SalvarRegistro(E116); }
void TFrmSpedFiscal::BtSpedCancelarE116Click() { CancelarRegistro(E116); }
void TFrmSpedFiscal::BtSpedIncluirE250Click() { IncluirRegistro(E250); }
void TFrmSpedFiscal::BtSpedExcluirE250Click() { ExcluirRegistro(E250); }
void TFrmSpedFiscal::BtSpedSalvarE250Click() { SalvarRegistro(E250); }
void TFrmSpedFiscal::BtSpedCancelarE250Click() { CancelarRegistro(E250); }

// Serves both grids. True swallows the Insert key before the grid sees it, so a new row starts
// from the button, which checks the company first.
bool TFrmSpedFiscal::DbgSpedE116KeyDown(int tecla) { return tecla == Qt::Key_Insert; }

bool TFrmSpedFiscal::eventFilter(QObject *objeto, QEvent *evento) {
    // Keys on the two grids end here with that answer and do not reach the base filter; other keys
    // give false and go on to the grid.
    if (evento->type() == QEvent::KeyPress && (objeto == DbgSpedE116 || objeto == DbgSpedE250))
        return DbgSpedE116KeyDown(static_cast<QKeyEvent *>(evento)->key());
    // The release opens the calendar but is not consumed: it still goes on to the base filter
    // below.
    if (evento->type() == QEvent::MouseButtonRelease) {
        if (objeto == ImgInicioSped) ImgInicioSpedClick();
        else if (objeto == ImgFimSped) ImgFimSpedClick();
        else if (objeto == LbPis) ImgSpedInventarioClick();
        else if (objeto == JvLabel1) JvLabel1Click();
    }
    return ui::ZvForm::eventFilter(objeto, evento);
}

// ---- Calendars, pages and the adjustments editor ---------------------------------------

void TFrmSpedFiscal::AbrirCalendario(QLineEdit *edicao, QWidget *rotulo) { AbrirCalendarioSob(edicao, rotulo); }

void TFrmSpedFiscal::ImgInicioSpedClick() { AbrirCalendario(InicioEspecialfiscal, ImgInicioSped); }
void TFrmSpedFiscal::ImgFimSpedClick() { AbrirCalendario(FimEspecialFiscal, ImgFimSped); }
void TFrmSpedFiscal::ImgSpedInventarioClick() { AbrirCalendario(SpedDataInvent, LbPis); }
// Like the three above, it hands over the date field to fill and the label that was clicked, under
// which the calendar opens.
void TFrmSpedFiscal::JvLabel1Click() { AbrirCalendario(DtRefK280, JvLabel1); }

void TFrmSpedFiscal::TabCentralChange() {
    // The K280 page is never shown in this system, so there is no editor window to open here.
    // Leaving a register page with a row typed and not saved asks about it first.
    QWidget *anterior = m_paginaAtual;
    // Updated before the guard below, so it follows the page changes made by the code as well as
    // the user's.
    m_paginaAtual = TabCentral->currentWidget();
    if (m_voltandoPagina) return;
    for (PaginaRegistro *p : {&E116, &E250}) {
        if (anterior != p->Pagina || !RegistroPendente(*p)) continue;
        // The chosen page has to be remembered: asking about the row brings its own page back.
        // Going from E116 to "Geral" with a typed row shows E116 again, asks, and after a yes or a
        // no returns to "Geral".
        QWidget *destino = m_paginaAtual;
        ResolverRegistroPendente(*p);  // a refused save ends here, on the row's page
        // The destination is shown only if its tab is still visible after the question.
        if (TabCentral->isTabVisible(TabCentral->indexOf(destino))) MostrarPagina(destino);
    }
}

void TFrmSpedFiscal::MostrarPagina(QWidget *pagina) {
    if (TabCentral->currentWidget() == pagina) return;
    // While this is raised TabCentralChange records the page and returns. Without it, going back
    // to a pending row's page or on to the destination would ask about the row again.
    m_voltandoPagina = true;
    TabCentral->setCurrentWidget(pagina);
    m_paginaAtual = pagina;
    m_voltandoPagina = false;
}

void TFrmSpedFiscal::EditarAjustes(const QString &registro) {
    // Override cursors stack up, so each one set must be restored once. The local struct does it
    // on any exit, including an exception from the editor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restaurar {
        ~Restaurar() { QApplication::restoreOverrideCursor(); }
    } restaurar;
    // E520/E530 adjustments and the 1200/1210 credits each share one table, told apart by the register.
    const QString tabela = registro.startsWith(QLatin1Char('E')) ? QStringLiteral("spedE520_E530")
                                                                  : QStringLiteral("sped1200_1210");
    // The screen's company goes with it: new adjustment rows belong to it.
    EditarTabela(tabela, registro, QString(), 0,
                 registro.startsWith(QLatin1Char('E')) ? CbEmpresaTxtFiscal->currentText() : registro, this);
}

// The register name passed here picks the table by its first letter, so a new button must follow
// the same pattern or extend the choice in EditarAjustes.
void TFrmSpedFiscal::ImSpedE520Click() { EditarAjustes(QStringLiteral("E520")); }
void TFrmSpedFiscal::ImSpedE530Click() { EditarAjustes(QStringLiteral("E530")); }

void TFrmSpedFiscal::ImSped1200Click() { EditarAjustes(QStringLiteral("1200")); }
void TFrmSpedFiscal::ImSped1210Click() { EditarAjustes(QStringLiteral("1210")); }

}  // namespace zv
