/*
 * Gives the report preview windows their common parts: toolbar building, paging through a viewer,
 * a print panel, a save panel, and key and close handling. A derived window creates its viewer,
 * connects it with LigarVisualizador and builds the panels it needs, which float over the page and
 * stay hidden until they are opened. DefinirDocumento supplies the pages that both the viewer and
 * the print action use. The print confirmation, view refresh, zooming and closing work are
 * virtual, so buttons and keys wired here end in the derived window's code.
 */
#include "output/preimprimebase.h"

#include "core/funcoesform.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "output/escolherimpressora.h"
#include "output/rotinasimpressao.h"
#include "platform/printers/impressoras.h"
#include "platform/report/visualizador.h"
#include "platform/sql/entradatipada.h"
#include "platform/ui/censo.h"
#include "platform/ui/controles.h"

#include <QtCore/QDir>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

// The button belongs to its parent. Without a focus policy it never takes the keyboard focus on a
// click, so the paging keys keep reaching the window instead of the last button pressed.
QPushButton *BotaoBarra(QWidget *pai, const QString &nome, const QString &texto, const QString &dica) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    if (!dica.isEmpty()) b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

TPreImprimeBase::TPreImprimeBase(QWidget *parent, const QString &nome)
    : ZvForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(nome);
    // Closing destroys the window, so it has to be created with new, and a pointer that outlives
    // it should be a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    FocoAmarelo = false;
}

// Creates the buttons without placing them; MontarBarra does that. Only the calculator and exit
// buttons are connected here: the paging ones wait for LigarVisualizador, and the others are left
// to the derived window.
void TPreImprimeBase::CriarBarra(QFrame *barra) {
    BtImpressao = BotaoBarra(barra, QStringLiteral("BtImpressao"), QStringLiteral("Imprima"));
    BtEmail = BotaoBarra(barra, QStringLiteral("BtEmail"), QStringLiteral("E-mail"));
    BtPdf = BotaoBarra(barra, QStringLiteral("BtPdf"), QStringLiteral("PDF"));
    BtExcel = BotaoBarra(barra, QStringLiteral("BtExcel"), QStringLiteral("Excel"));
    BtTxt = BotaoBarra(barra, QStringLiteral("BtTxt"), QStringLiteral("Txt"));
    BtHtml = BotaoBarra(barra, QStringLiteral("BtHtml"), QStringLiteral("HTML"));
    BtCalcular = BotaoBarra(barra, QStringLiteral("BtCalcular"), QStringLiteral("Máquina"));
    BtPrimeira = BotaoBarra(barra, QStringLiteral("BtPrimeira"), QStringLiteral("|<"), QStringLiteral("Primeira página"));
    BtAnterior = BotaoBarra(barra, QStringLiteral("BtAnterior"), QStringLiteral("<"), QStringLiteral("Página anterior"));
    BtProxima = BotaoBarra(barra, QStringLiteral("BtProxima"), QStringLiteral(">"), QStringLiteral("Próxima página"));
    BtUltima = BotaoBarra(barra, QStringLiteral("BtUltima"), QStringLiteral(">|"), QStringLiteral("Última página"));
    BtZoomMenus = BotaoBarra(barra, QStringLiteral("BtZoomMenus"), QStringLiteral("-"), QStringLiteral("Reduzir"));
    BtZoomMais = BotaoBarra(barra, QStringLiteral("BtZoomMais"), QStringLiteral("+"), QStringLiteral("Ampliar"));
    BtSair = BotaoBarra(barra, QStringLiteral("BtSair"), QStringLiteral("Esc"));
    spZoom = new QLineEdit(barra);
    spZoom->setObjectName(QStringLiteral("spZoom"));
    spZoom->setReadOnly(true);  // typed characters are discarded
    // The zoom factor: what is not a number there is read as 1 when it is left.
    sql::DefinirTipo(spZoom, sql::TipoEntrada::Texto(0));
    LblPreviewPage = new QLabel(QStringLiteral("1/1"), barra);
    LblPreviewPage->setObjectName(QStringLiteral("LblPreviewPage"));
    connect(BtCalcular, &QPushButton::clicked, this, &TPreImprimeBase::BtCalcularClick);
    connect(BtSair, &QPushButton::clicked, this, &TPreImprimeBase::BtSairClick);
}

// The stretch pushes the exit button to the far end of the bar. Call it once per bar, because Qt
// does not replace a layout that a widget already has.
void TPreImprimeBase::MontarBarra(QFrame *barra, std::initializer_list<QWidget *> controles, QWidget *sair) {
    auto *l = new QHBoxLayout(barra);
    for (QWidget *w : controles) l->addWidget(w);
    l->addStretch();
    l->addWidget(sair);
}

// Must run before a document is set or the print panel is opened, since both use m_visualizador.
// Only topo may be null. A second call with the same widgets would double the connections, and one
// click on the next-page button would then ask for two pages.
void TPreImprimeBase::LigarVisualizador(relatorio::Visualizador *visualizador, QPushButton *primeira,
                                        QPushButton *anterior, QPushButton *proxima, QPushButton *ultima,
                                        QPushButton *topo) {
    m_visualizador = visualizador;
    connect(visualizador, &relatorio::Visualizador::visaoMudou, this, &TPreImprimeBase::AtualizarVisao);
    connect(primeira, &QPushButton::clicked, visualizador, &relatorio::Visualizador::Primeira);
    connect(anterior, &QPushButton::clicked, visualizador, &relatorio::Visualizador::Anterior);
    connect(proxima, &QPushButton::clicked, visualizador, &relatorio::Visualizador::Proxima);
    connect(ultima, &QPushButton::clicked, visualizador, &relatorio::Visualizador::Ultima);
    if (topo) connect(topo, &QPushButton::clicked, visualizador, &relatorio::Visualizador::Topo);
}

void TPreImprimeBase::DefinirDocumento(std::shared_ptr<const relatorio::Documento> documento) {
    // Copied before the move below, which leaves the parameter empty. Viewer and window share the
    // same pages, so printing uses the document that is on display.
    m_documento = documento;
    if (m_visualizador) m_visualizador->DefinirDocumento(std::move(documento));
    AtualizarVisao();
}

// ---- print panel ----------------------------------------------------------------------------

void TPreImprimeBase::CriarPainelImpressao(const QString &titulo, const QString &tituloImpressora,
                                           const QString &rotuloNome, const QString &textoSiga) {
    // The panel is a child of the window but in none of its layouts, so it can lie over the page.
    EscolherImpressora = new QGroupBox(titulo, this);
    EscolherImpressora->setObjectName(QStringLiteral("EscolherImpressora"));
    EscolherImpressora->setAutoFillBackground(true);
    ui::ColocarSobre(EscolherImpressora);  // over the page
    auto *grupo = new QGroupBox(tituloImpressora, EscolherImpressora);
    NomeImpressora = new QComboBox(grupo);
    NomeImpressora->setObjectName(QStringLiteral("NomeImpressora"));
    NomeImpressora->setMinimumWidth(300);
    if (rotuloNome.isEmpty()) {
        (new QVBoxLayout(grupo))->addWidget(NomeImpressora);
    } else {
        auto *lg = new QHBoxLayout(grupo);
        lg->addWidget(new QLabel(rotuloNome, grupo));
        lg->addWidget(NomeImpressora);
    }
    FaixaImpressao = new relatorio::PainelFaixaPaginas(QStringLiteral(" Faixa de Impressão "), EscolherImpressora);
    // Shortcuts to widgets that the range panel owns; they are valid as long as that panel exists.
    Todas = FaixaImpressao->Todas;
    FaixaPagina = FaixaImpressao->FaixaPagina;
    PaginaInicio = FaixaImpressao->PaginaInicio;
    PaginaFim = FaixaImpressao->PaginaFim;
    SigaImpressao = new QPushButton(textoSiga, EscolherImpressora);
    SigaImpressao->setObjectName(QStringLiteral("SigaImpressao"));
    CancelaImpressao = new QPushButton(QStringLiteral("Cancela ( Esc )"), EscolherImpressora);
    CancelaImpressao->setObjectName(QStringLiteral("CancelaImpressao"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(SigaImpressao);
    botoes->addWidget(CancelaImpressao);
    auto *l = new QVBoxLayout(EscolherImpressora);
    l->addWidget(grupo);
    l->addWidget(FaixaImpressao);
    l->addLayout(botoes);
    // Qt shows child widgets together with their parent unless they were hidden explicitly, so
    // without this the panel would appear with the window.
    EscolherImpressora->hide();
    // The printer and pages of this print: kept nowhere, nothing to save when the window closes.
    for (QWidget *e : std::initializer_list<QWidget *>{NomeImpressora, PaginaInicio, PaginaFim}) ui::NaoSaoDados(e);
    connect(SigaImpressao, &QPushButton::clicked, this, &TPreImprimeBase::SigaImpressaoClick);
    connect(CancelaImpressao, &QPushButton::clicked, this, &TPreImprimeBase::CancelaImpressaoClick);
}

// Needs a connected viewer, whose page count prepares the range. Without a defined printer the
// panel does not open.
void TPreImprimeBase::AbrirPainelImpressao() {
    if (!ImpressoraDefinida()) return;
    const int indice = IndiceImpressoraPrograma();
    // Both strings start equal, for example "1" and "1", so a later difference means that another
    // printer was chosen for this print. ImprimirFaixaEscolhida tests for that.
    IndiceImpressoraAnterior = QString::number(indice);
    IndiceImpressora = IndiceImpressoraAnterior;
    NomeImpressora->clear();
    NomeImpressora->addItems(plataforma::ListarImpressorasDisponiveis());
    // The list must be filled first, as an empty combo box cannot hold the index. The printer
    // index is used as a position, so the list must follow the same order.
    NomeImpressora->setCurrentIndex(indice);
    FaixaImpressao->Preparar(m_visualizador->TotalPaginas());
    EscolherImpressora->adjustSize();
    MostrarPainel(EscolherImpressora, NomeImpressora, width(), height(), true, QStringLiteral("N"));
}

// Called by the derived window once it has read the page range. The chosen printer is selected
// before ImpressoraAtual is asked for, so the pages go to the new one. Without a document the
// printer still changes, but nothing is printed.
void TPreImprimeBase::ImprimirFaixaEscolhida(int inicio, int fim) {
    EscolherImpressora->hide();
    const int escolhido = NomeImpressora->currentIndex();
    SelecionarImpressoraPrograma(escolhido);
    IndiceImpressora = QString::number(escolhido);
    // Opened at "0" with item 2 picked, "2" differs from "0" and the default is set; keeping item
    // 0 leaves it alone.
    if (IndiceImpressora != IndiceImpressoraAnterior) DefinirImpressoraPadrao();
    if (m_documento) ImprimirDocumentoImpressora(*m_documento, plataforma::ImpressoraAtual(), {inicio, fim}, 1);
}

// The list's choice is read when printing is confirmed, so cancelling leaves both index strings as
// AbrirPainelImpressao set them.
void TPreImprimeBase::CancelaImpressaoClick() {
    EscolherImpressora->hide();
    activateWindow();
}

// ---- save panel -----------------------------------------------------------------------------

void TPreImprimeBase::CriarPainelGravar(QSize tamanho, bool comFaixa) {
    // Without comFaixa no range widgets are made and their pointers stay null, which is why the
    // code below tests them; a derived window must do the same before reading a range.
    PnGravar = new QFrame(this);
    PnGravar->setObjectName(QStringLiteral("PnGravar"));
    PnGravar->setFrameShape(QFrame::Panel);
    PnGravar->setAutoFillBackground(true);
    LbGravar = new QLabel(QStringLiteral(" Gravar Arquivo"), PnGravar);
    LbGravar->setObjectName(QStringLiteral("LbGravar"));
    GravarDiretorio = new QLineEdit(PnGravar);
    GravarDiretorio->setObjectName(QStringLiteral("GravarDiretorio"));
    GravarArquivos = new QListWidget(PnGravar);
    GravarArquivos->setObjectName(QStringLiteral("GravarArquivos"));
    if (comFaixa) {
        FaixaGravacao = new relatorio::PainelFaixaPaginas(QStringLiteral(" Faixa de Gravação "), PnGravar);
        GravarTodas = FaixaGravacao->Todas;
        FaixaGravar = FaixaGravacao->FaixaPagina;
        GravarInicio = FaixaGravacao->PaginaInicio;
        GravarFim = FaixaGravacao->PaginaFim;
        // The print panel uses the same range class, so these names keep the two sets apart in a
        // lookup by object name.
        GravarTodas->setObjectName(QStringLiteral("GravarTodas"));
        FaixaGravar->setObjectName(QStringLiteral("FaixaGravar"));
        GravarInicio->setObjectName(QStringLiteral("GravarInicio"));
        GravarFim->setObjectName(QStringLiteral("GravarFim"));
    }
    FileName = new QLineEdit(PnGravar);
    FileName->setObjectName(QStringLiteral("FileName"));
    for (QLineEdit *e : {GravarDiretorio, FileName}) sql::DefinirTipo(e, sql::TipoEntrada::Texto(0));
    // The file this export writes and its pages are its own, kept in no table.
    for (QWidget *e : std::initializer_list<QWidget *>{GravarDiretorio, FileName, GravarInicio, GravarFim})
        if (e) ui::NaoSaoDados(e);
    BtGravar = new QPushButton(QStringLiteral("&Gravar"), PnGravar);
    BtGravar->setObjectName(QStringLiteral("BtGravar"));
    BtCancelar = new QPushButton(QStringLiteral("Cancela ( Esc )"), PnGravar);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    auto *nome = new QHBoxLayout;
    nome->addWidget(new QLabel(QStringLiteral(" Nome Arquivo :"), PnGravar));
    nome->addWidget(FileName);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BtGravar);
    botoes->addWidget(BtCancelar);
    auto *l = new QVBoxLayout(PnGravar);
    l->addWidget(LbGravar);
    l->addWidget(GravarDiretorio);
    l->addWidget(GravarArquivos);
    if (FaixaGravacao) l->addWidget(FaixaGravacao);
    l->addLayout(nome);
    l->addLayout(botoes);
    // AbrirPainelGravar later enlarges the window to at least this size.
    PnGravar->resize(tamanho);
    ui::ColocarSobre(PnGravar);
    PnGravar->hide();
    connect(BtGravar, &QPushButton::clicked, this, &TPreImprimeBase::BtGravarClick);
    connect(BtCancelar, &QPushButton::clicked, this, &TPreImprimeBase::BtCancelarClick);
    // Fires on Enter or when the field loses the focus, so the folder is not read again at every
    // keystroke.
    connect(GravarDiretorio, &QLineEdit::editingFinished, this, &TPreImprimeBase::ListarArquivos);
}

// The mask is a list of patterns separated by semicolons, such as "*.htm;*.html", and must be
// stored before ListarArquivos reads it. The folder is created with its missing parents. Setting
// the text does not emit editingFinished, hence the explicit listing.
void TPreImprimeBase::AbrirPainelGravar(const QString &mascara, const QString &pasta, const QString &titulo) {
    m_mascara = mascara;
    const QString caminho = CaminhoSistema(pasta);
    QDir().mkpath(caminho);
    GravarDiretorio->setText(caminho);
    ListarArquivos();
    LbGravar->setText(titulo);
    // A window made smaller than the panel grows to hold it, or its buttons fall outside the window.
    const QSize janela = size().expandedTo(PnGravar->size());
    // Each dimension grows on its own: a window of 500 by 700 with a panel of 600 by 400 becomes
    // 600 by 700.
    if (janela != size()) resize(janela);
    MostrarPainel(PnGravar, FileName, janela.width(), janela.height(), true, QStringLiteral("N"));
}

// Lists plain files sorted by name, without subfolders. A folder that does not exist gives an
// empty list.
void TPreImprimeBase::ListarArquivos() {
    GravarArquivos->clear();
    const QStringList filtros = m_mascara.split(QLatin1Char(';'));
    GravarArquivos->addItems(QDir(GravarDiretorio->text()).entryList(filtros, QDir::Files, QDir::Name));
}

void TPreImprimeBase::BtCancelarClick() {
    PnGravar->hide();
    activateWindow();
}

// ---- the rest -------------------------------------------------------------------------------

void TPreImprimeBase::EnviarPaginasEmail(const QString &webmail, const QString &webxml, const QStringList &imagens) {
    // The e-mail form is reached through a callback that may be unset; the user is then told
    // instead of the call being made.
    if (ServicosDeSaida().criarEmailUnico)
        ServicosDeSaida().criarEmailUnico(webmail, webxml, imagens);
    else
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", o envio de e-mail não está disponível nesta instalação !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
}

void TPreImprimeBase::BtCalcularClick() {
    // Without a registered calculator the click does nothing.
    if (ServicosDeSaida().abrirCalculadora) ServicosDeSaida().abrirCalculadora();
}

void TPreImprimeBase::BtSairClick() { close(); }

// The viewer gets the key first, so a key it uses for paging never reaches the cases below. False
// means the key was not used, and keyPressEvent then passes it to ZvForm.
bool TPreImprimeBase::TratarTecla(int tecla) {
    if (m_visualizador && m_visualizador->TratarTeclaNavegacao(tecla)) return true;
    switch (tecla) {
    case Qt::Key_Plus: Ampliar(true); return true;
    case Qt::Key_Minus: Ampliar(false); return true;
    case Qt::Key_Escape: close(); return true;
    default: return false;
    }
}

// An open panel takes Enter and Esc before anything else; otherwise Esc would close the whole
// window instead of the panel. The print panel comes first if both are visible. Other keys go on
// to TratarTecla even with a panel open. The pointers are tested because a window may build only
// one of the panels.
void TPreImprimeBase::keyPressEvent(QKeyEvent *evento) {
    const int tecla = evento->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (EscolherImpressora && EscolherImpressora->isVisible() && (enter || tecla == Qt::Key_Escape)) {
        enter ? SigaImpressaoClick() : CancelaImpressaoClick();
        return;
    }
    if (PnGravar && PnGravar->isVisible() && (enter || tecla == Qt::Key_Escape)) {
        enter ? BtGravarClick() : BtCancelarClick();
        return;
    }
    if (TratarTecla(tecla)) return;
    ZvForm::keyPressEvent(evento);
}

// Qt can deliver more than one close event before the window is destroyed; the flag keeps
// FormClose to a single run. It is set before the call, so a close triggered from within FormClose
// does not enter it again.
void TPreImprimeBase::closeEvent(QCloseEvent *evento) {
    if (!m_fechou) {
        m_fechou = true;
        FormClose();
    }
    ZvForm::closeEvent(evento);
}

}  // namespace zv
