/*
 * Runs the program's main window from its first show to its exit. The first show sizes and fills
 * the screen in FormShow, then a queued FormActivate opens the login through EntradaSenha.
 * MontaMenu later fills the module list, and each change of selection there goes through
 * MenuErpChange, which drops the old module frame and builds the one CriarFrameModulo picks for
 * the caption. The flags m_mostrado and m_ativado keep the first show and the first login from
 * running twice, while Saindo decides whether the window may close. The frames are held in
 * QPointers, so a frame destroyed elsewhere reads as null here.
 */
#include "shell/menuprincipal.h"

#include "core/funcoesform.h"
#include "core/inicio.h"
#include "base/mensagens.h"
#include "core/sessoes.h"
#include "core/variaveis.h"
#include "core/zvfundo.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"
#include "shell/barraferramentas.h"
#include "shell/frames.h"
#include "shell/login.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

namespace zv {

// Set by the constructor and cleared by the destructor, so CriarMenuPrincipal builds a new form
// once the old one is gone.
TMenuPrincipal *MenuPrincipal = nullptr;

namespace {

// The module list's icon: a tile of the image index's colour with the caption's initial.
QIcon IconeModulo(int indice, const QString &legenda) {
    // The size matches the list's icon size of 50 by 50, so the tile is shown unscaled.
    QPixmap p(50, 50);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The step of 47 degrees keeps neighbouring indices far apart in hue: index 3 gives 141, index
    // 4 gives 188, and index 37 gives 1739 % 360 = 299. Since 47 and 360 share no factor, indices
    // below 360 never share a hue.
    g.setBrush(QColor::fromHsv((indice * 47) % 360, 150, 190));
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(2, 2, 46, 46), 9, 9);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(26);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 0, 50, 50), Qt::AlignCenter, legenda.left(1));
    return QIcon(p);
}

// A constructor has no address, so each frame class gets a plain function of one common signature
// that the table in CriarFrameModulo can store.
template <class T> QWidget *Criar(QWidget *dono) { return new T(dono); }

}  // namespace

TMenuPrincipal::TMenuPrincipal(QWidget *parent) : ui::ZvForm(parent, Qt::Window) {
    setObjectName(QStringLiteral("MenuPrincipal"));
    setWindowTitle(QStringLiteral("Menu Geral Viravo"));
    FocoAmarelo = false;
    // Both globals point here before any child widget is built, so code reached from the
    // children's construction already finds the main form.
    MenuPrincipal = this;
    FormPrincipal = this;

    ImagemFundo = new QLabel(this);
    ImagemFundo->setObjectName(QStringLiteral("ImagemFundo"));
    ImagemFundo->setScaledContents(true);
    ImagemFundo->setAlignment(Qt::AlignCenter);

    PnMenu = new ui::ZvPainel(this, Qt::white);
    PnMenu->setObjectName(QStringLiteral("PnMenu"));
    PnBaseModulo = new ui::ZvPainel(PnMenu, Qt::white);
    PnBaseModulo->setObjectName(QStringLiteral("PnBaseModulo"));
    LogoTopo = new QLabel(PnBaseModulo);
    LogoTopo->setObjectName(QStringLiteral("LogoTopo"));
    LogoTopo->setAlignment(Qt::AlignCenter);
    PnNomeModulo = new QLabel(PnBaseModulo);
    PnNomeModulo->setObjectName(QStringLiteral("PnNomeModulo"));
    PnNomeModulo->setAlignment(Qt::AlignCenter);
    PnNomeModulo->setWordWrap(true);
    QFont negrito(QStringLiteral("Arial"));
    negrito.setBold(true);
    PnNomeModulo->setFont(negrito);

    MenuErp = new QListWidget(PnMenu);
    MenuErp->setObjectName(QStringLiteral("MenuErp"));
    MenuErp->setViewMode(QListView::IconMode);
    MenuErp->setFlow(QListView::TopToBottom);
    MenuErp->setWrapping(false);
    MenuErp->setMovement(QListView::Static);
    MenuErp->setIconSize(QSize(50, 50));
    MenuErp->setGridSize(QSize(110, 86));
    MenuErp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MenuErp->setFrameShape(QFrame::NoFrame);
    MenuErp->setFont(negrito);
    // While the list has the focus it receives the keys, not the form; the filter lets eventFilter
    // hand Escape and F2 to the form's own handler.
    MenuErp->installEventFilter(this);
    // Stays hidden until MontaMenu shows it; EntradaSenha hides it again for each login.
    MenuErp->hide();

    LogomarcaZelvar = new QLabel(this);
    LogomarcaZelvar->setObjectName(QStringLiteral("LogomarcaZelvar"));
    LogoParceiro = new QLabel(this);
    LogoParceiro->setObjectName(QStringLiteral("LogoParceiro"));
    LogoCliente = new QLabel(this);
    LogoCliente->setObjectName(QStringLiteral("LogoCliente"));
    LogoCliente->hide();
    LogoFoto = new QLabel(this);
    LogoFoto->setObjectName(QStringLiteral("LogoFoto"));
    LogoFoto->hide();
    Pn1 = new ui::ZvPainel(this);
    Pn1->setObjectName(QStringLiteral("Pn1"));
    ImMenuTelefone = new QLabel(Pn1);
    ImMenuTelefone->setObjectName(QStringLiteral("ImMenuTelefone"));
    ImMenuTelefone->setGeometry(6, 11, 65, 60);
    Pn1->hide();

    TimerSubMenu = new QTimer(this);
    TimerSubMenu->setObjectName(QStringLiteral("TimerSubMenu"));
    // The timer is created stopped and repeats by nature; its handler stops it first, so each
    // start gives a single run. TimerSaidaSenha below works the same way.
    TimerSubMenu->setInterval(50);
    connect(TimerSubMenu, &QTimer::timeout, this, [this] { TimerSubMenuTimer(); });
    TimerSaidaSenha = new QTimer(this);
    TimerSaidaSenha->setObjectName(QStringLiteral("TimerSaidaSenha"));
    TimerSaidaSenha->setInterval(5);
    connect(TimerSaidaSenha, &QTimer::timeout, this, [this] { TimerSaidaSenhaTimer(); });

    AjustarResolucao(this);
}

TMenuPrincipal::~TMenuPrincipal() {
    // Deleted while this form's members still exist; a child left to the QWidget destructor would
    // go after them. With no login frame open the pointer is null and the delete does nothing.
    delete FrameSenha.data();
    if (MenuPrincipal == this) MenuPrincipal = nullptr;
    if (FormPrincipal == this) FormPrincipal = nullptr;
}

// The tests run in order and the first match wins, so their order is part of the rule. With system
// "Cindora" and business "Padaria" the result is "padaria", because the business is tested before
// "Cindora"; with system "Núcleo" the business is not looked at.
QString TMenuPrincipal::CalcularTipoModulo(const QString &sistemaAtivo, const QString &tipoNegocio,
                                           const QString &tipoAtual) {
    if (sistemaAtivo == QStringLiteral("Núcleo")) return QStringLiteral("relatorio");
    if (tipoNegocio == QLatin1String("Padaria")) return QStringLiteral("padaria");
    if (sistemaAtivo == QLatin1String("Cindora")) return QStringLiteral("gourmet");
    if (sistemaAtivo == QLatin1String("Migrador")) return QStringLiteral("relatorio");
    // These systems have no kind of their own and keep the one passed in. The names go through
    // fromUtf8 because "Cobrança" is not plain ASCII.
    for (const char *manter : {"Estoque", "Financeiro", "Cobrança", "Zoza"})
        if (sistemaAtivo == QString::fromUtf8(manter)) return tipoAtual;
    // Any other system becomes its own kind, without spaces and in lower case: "Pet Shop" would
    // give "petshop". An empty name gives an empty kind.
    QString tipo = sistemaAtivo;
    tipo.remove(QLatin1Char(' '));
    return tipo.toLower();
}

// Runs once, from the first showEvent. EscalaTela, the width of the side menu, is worked out first
// because the positions below depend on it.
void TMenuPrincipal::FormShow() {
    const QSize tela = ui::TamanhoTela();
    // 1.
    EscalaTela = CalcularEscalaTela();
    // 2.
    TipoModulo = CalcularTipoModulo(SistemaAtivo.text(), Variaveis ? Variaveis->TipoNegocio.text() : QString(),
                                    TipoModulo);
    // 3-5. The whole screen from its corner, also where no window manager maximises it.
    setGeometry(QRect(QPoint(0, 0), tela));
    ArquivoAjuda = CaminhoSistema(QStringLiteral("help/help_zelvar_operacional.chm"));
    setWindowTitle(QLatin1Char(' ') + NomeModulo.text() + QStringLiteral(" - ") + VersaoPrograma);
    PnMenu->setGeometry(0, 0, EscalaTela, tela.height());
    // The heading takes the top 150 pixels and the list starts at 152, so on a screen 1080 high
    // the list gets 928. resizeEvent corrects these heights if the window ends up with another
    // size.
    PnBaseModulo->setGeometry(0, 0, EscalaTela, 150);
    LogoTopo->setGeometry(4, 4, EscalaTela - 8, 100);
    PnNomeModulo->setGeometry(4, 106, EscalaTela - 8, 40);
    MenuErp->setGeometry(0, 152, EscalaTela, tela.height() - 152);
    // Cells are 10 pixels narrower than the menu, but never below 60: a menu 120 wide gives cells
    // of 110.
    MenuErp->setGridSize(QSize(qMax(60, EscalaTela - 10), 86));
    // 6. The module list waits for the login.
    MontaSubMenu();
    // 7.
    ImagemFundo->setGeometry(0, 0, tela.width(), tela.height());
    ImagemFundo->setPixmap(FiguraShell(QStringLiteral("Fundo"), tela));
    // Puts the background behind its sibling widgets, which it would otherwise cover, being as
    // large as the screen.
    ImagemFundo->lower();
    // 8.
    if (NomeModulo.text().contains(QLatin1String("Zoza"))) {
        // A temporary label without a parent that only carries the picture into
        // CarregarLogoModulo; it is destroyed at the end of this block.
        QLabel logoZoza;
        logoZoza.setPixmap(FiguraShell(QStringLiteral("ImSped"), QSize(qMax(40, EscalaTela - 20), 80)));
        CarregarLogoModulo(LogoTopo, &logoZoza, ImagemFundo, QStringLiteral("Zoza"), nullptr, nullptr);
        LogoTopo->setToolTip(QStringLiteral("Zelvar Desktop Zoza Fiscal"));
        PnNomeModulo->setText(QStringLiteral("Zoza Fiscal"));
    }
    // 9. The bottom logo row.
    Pn1->setFixedHeight(ImMenuTelefone->y() * 2 + ImMenuTelefone->height());
    Pn1->move(EscalaTela + 14, Pn1->y());
    const QPixmap golfinho = FiguraShell(QStringLiteral("LogoGolfinho"), QSize(150, 50));
    LogomarcaZelvar->setPixmap(golfinho);
    LogomarcaZelvar->resize(golfinho.size());
    // Measured from the bottom edge. Pn1 is 11 * 2 + 60 = 82 high, so a form 1080 high with a logo
    // 50 high gives 1080 - 50 - 82 - 43 = 905. Both logos share this top.
    const int topo = height() - golfinho.height() - Pn1->height() - 43;
    LogomarcaZelvar->move(EscalaTela + 14, topo);
    const QPixmap parceiro = FiguraShell(QStringLiteral("LogomarcaParceiro"), QSize(150, 50));
    LogoParceiro->setPixmap(parceiro);
    LogoParceiro->resize(parceiro.size());
    LogoParceiro->move(LogomarcaZelvar->x() + LogomarcaZelvar->width() + 10, topo);
    // 10. A customer's own background.
    const QString especial = CaminhoSistema(QStringLiteral("logoespecial.jpg"));
    if (QFile::exists(especial)) {
        const QPixmap p(especial);
        // A file that exists but cannot be decoded gives a null pixmap, and the standard
        // background set above stays.
        if (!p.isNull()) ImagemFundo->setPixmap(p);
    }
    // 11-12.
    if (VerificarEstrutura && ZvDb) {
        VerificarVersaoConfiguracao(VersaoPrograma, TabelaConfigGrl, QStringLiteral("versaosped"),
                                    QStringLiteral("configversao"), QStringLiteral("versaosped"), 550,
                                    QStringLiteral("N"));
        // The service is an optional hook, so it is tested before the call; when nothing is
        // installed the step is skipped.
        if (ServicosIniciar().atualizarEstrutura) ServicosIniciar().atualizarEstrutura();
    }
}

void TMenuPrincipal::FormActivate() {
    // The call can be queued more than once, by event() and by showEvent, and only the first one
    // may open the login.
    if (m_ativado) return;
    m_ativado = true;
    EntradaSenha();
}

// Returns the window to its state before login, both at the first activation and on a user switch.
// The list, module frame, earlier login frame and tool bar are removed before the new login frame
// is created, so nothing of the previous user's screen stays behind it.
void TMenuPrincipal::EntradaSenha() {
    // 1-2.
    MenuErp->hide();
    FecharBrisolUsuario();
    DesabilitaForm();
    delete FrameSenha.data();
    // This also removes the tool bar that FormShow built, so MontaSubMenu has to run again after
    // the login. Until then FrameSubMenu is null.
    delete FrameSubMenu.data();
    // 3. The splash belongs to the start-up, which closed it before the main form showed.
    // 4-6.
    FrameSenha = new TFrameSenhaEntrada(this);
    MenuErp->hide();
    // With the start parameter BUSCA the login frame gets no customer logo to work with.
    QLabel *logo = ParametroInicial == QLatin1String("BUSCA") ? nullptr : LogoCliente;
    FrameSenha->EditarSenha(VersaoPrograma, logo, 100);
}

// The name is searched for key words, case-sensitively, and the first hit decides. A name with
// both "Caixa" and "Estoque" therefore gets the Caixa list. The captions returned here are what
// CriarFrameModulo compares, so a caption changed in one place must be changed in the other.
QList<TMenuPrincipal::ItemModulo> TMenuPrincipal::ItensModulo(const QString &modulo) {
    const QList<ItemModulo> oito = {{QStringLiteral("Estoque"), 3},      {QStringLiteral("Módulos"), 7},
                                    {QStringLiteral("Fiscal"), 37},      {QStringLiteral("Tabelas"), 14},
                                    {QStringLiteral("Relatórios"), 9},   {QStringLiteral("Utilitários"), 6},
                                    {QStringLiteral("Vídeo aula"), 36},  {QStringLiteral("Atualizar"), 13}};
    // Puts the module's own entry in front of the eight common ones, giving nine: for Pet, "Pet"
    // with image 23 and then "Estoque" to "Atualizar".
    const auto com = [&](const QString &legenda, int imagem) { return QList<ItemModulo>{{legenda, imagem}} + oito; };
    const auto tem = [&](const char *palavra) { return modulo.contains(QString::fromUtf8(palavra)); };
    if (tem("Zoza")) return {{QStringLiteral("Zoza"), 38}, {QStringLiteral("Vídeo aula"), 36}};
    if (tem("Núcleo")) return {{QStringLiteral("Núcleo"), 11}, {QStringLiteral("Vídeo aula"), 36}};
    if (tem("Migrador")) return {{QStringLiteral("Migrador"), 33}, {QStringLiteral("Vídeo aula"), 36}};
    if (tem("Produção")) return com(QStringLiteral("Produção"), 4);
    if (tem("Caixa")) return com(QStringLiteral("Caixa"), 40);
    if (tem("Pet")) return com(QStringLiteral("Pet"), 23);
    if (tem("Sindicato"))
        return {{QStringLiteral("Sindicato"), 12}, {QStringLiteral("Módulos"), 7},     {QStringLiteral("Tabelas"), 14},
                {QStringLiteral("Relatórios"), 9}, {QStringLiteral("Utilitários"), 6}, {QStringLiteral("Vídeo aula"), 36},
                {QStringLiteral("Atualizar"), 13}};
    if (tem("Cindora")) return com(QStringLiteral("Cindora"), 22);
    if (tem("Oficina")) return com(QStringLiteral("Oficina"), 24);
    if (tem("Financeiro"))
        return {{QStringLiteral("Financeiro"), 15}, {QStringLiteral("Módulos"), 7},    {QStringLiteral("Fiscal"), 37},
                {QStringLiteral("Tabelas"), 14},    {QStringLiteral("Relatórios"), 9}, {QStringLiteral("Utilitários"), 6},
                {QStringLiteral("Vídeo aula"), 36}, {QStringLiteral("Atualizar"), 13}};
    if (tem("Relatório"))
        return {{QStringLiteral("Relatórios"), 9}, {QStringLiteral("Vídeo aula"), 36}, {QStringLiteral("Atualizar"), 13}};
    // Tested last, so the plain common list is used only when no more specific word was found.
    if (tem("Estoque")) return oito;
    // An unknown module name yields an empty list, and MontaMenu then opens no frame.
    return {};
}

void TMenuPrincipal::MontaMenu() {
    ui::CursorEspera();
    // The handler is taken off before the list is emptied, since clearing and refilling can change
    // the current item and would open or drop frames midway. It also keeps repeated logins from
    // stacking connections, which would run MenuErpChange several times per selection.
    disconnect(MenuErp, &QListWidget::currentItemChanged, this, nullptr);
    MenuErp->clear();
    for (const ItemModulo &item : ItensModulo(NomeModulo.text()))
        new QListWidgetItem(IconeModulo(item.imagem, item.legenda), item.legenda, MenuErp);
    connect(MenuErp, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *atual, QListWidgetItem *) { MenuErpChange(atual); });
    // Selecting the first item opens its frame through the change handler.
    if (MenuErp->count() > 0) MenuErp->setCurrentRow(0);
    ui::CursorNormal();
    MenuErp->show();
    ui::ProcessarMensagens();
    FocarCampo(MenuErp, QStringLiteral("N"));
}

void TMenuPrincipal::MontaSubMenu() {
    // The old bar goes before the new one is built, so the form never holds two.
    delete FrameSubMenu.data();
    FrameSubMenu = new TFrameSubMenu(this);
    FrameSubMenu->MontaMenu();
}

// Returns null when the caption has no frame in the current module; MenuErpChange then leaves the
// area empty. "Estoque" and "Financeiro" also depend on the module name, which is why they are
// tested ahead of the table.
QWidget *TMenuPrincipal::CriarFrameModulo(const QString &legenda) {
    const QString modulo = NomeModulo.text();
    if (legenda == QLatin1String("Estoque")) {
        for (const char *fora : {"Núcleo", "Sintegra", "RELATO"})
            if (modulo.contains(QString::fromUtf8(fora))) return nullptr;
        return new TFrameMenuEstoque(this);
    }
    if (legenda == QLatin1String("Financeiro"))
        return modulo.contains(QLatin1String("Financeiro")) ? new TFrameMenuFinanceiro(this) : nullptr;
    // Built on the first call and kept. Captions are compared whole, so the order of the rows does
    // not affect the result.
    static const QList<std::pair<QString, QWidget *(*)(QWidget *)>> tabela = {
        {QStringLiteral("Zoza"), &Criar<TFrameMenuSped>},
        {QStringLiteral("Caixa"), &Criar<TFrameMenuCaixa>},
        {QStringLiteral("Pet"), &Criar<TFrameMenuPet>},
        {QStringLiteral("Sindicato"), &Criar<TFrameMenuSindicato>},
        {QStringLiteral("Cindora"), &Criar<TFrameMenuGourmet>},
        {QStringLiteral("Oficina"), &Criar<TFrameMenuOficina>},
        {QStringLiteral("Produção"), &Criar<TFrameMenuProducao>},
        {QStringLiteral("Núcleo"), &Criar<TFrameMenuNucleo>},
        {QStringLiteral("Migrador"), &Criar<TFrameMenuMigrador>},
        {QStringLiteral("Módulos"), &Criar<TFrameMenuModulos>},
        {QStringLiteral("Fiscal"), &Criar<TFrameMenuFiscal>},
        {QStringLiteral("Tabelas"), &Criar<TFrameMenuTabelas>},
        {QStringLiteral("Relatórios"), &Criar<TFrameMenuRelato>},
        {QStringLiteral("Utilitários"), &Criar<TFrameMenuUtil>},
    };
    for (const auto &[chave, criar] : tabela)
        if (legenda == chave) return criar(this);
    // "Vídeo aula" and "Atualizar" open frames of their own modules, installed by name.
    const QString classe = legenda == QStringLiteral("Vídeo aula") ? QStringLiteral("TFrameMenuVideoAula")
                           : legenda == QLatin1String("Atualizar") ? QStringLiteral("TFrameMenuAtualiza")
                                                                   : QString();
    // The creator is looked up by class name at the moment of use; if none was registered under
    // it, the result is null.
    if (!classe.isEmpty() && FormulariosFrames().contains(classe)) return FormulariosFrames().value(classe)(this);
    return nullptr;
}

void TMenuPrincipal::MenuErpChange(QListWidgetItem *item) {
    // The previous frame is removed even when the new selection is null or opens nothing, so a
    // frame never stays beside a caption it does not belong to.
    DesabilitaForm();
    if (!item) return;
    QWidget *frame = CriarFrameModulo(item->text());
    if (!frame) return;
    // Stored before its menu is built, so that DesabilitaForm can already find and delete it.
    FrameModulo = frame;
    // MontaMenu is reached through two frame base classes, so the cast that succeeds selects the
    // call; a frame of neither kind is shown as constructed.
    if (auto *t = qobject_cast<TFrameTransparent *>(frame)) t->MontaMenu();
    else if (auto *j = qobject_cast<TFrameMenuJanela *>(frame)) j->MontaMenu();
}

void TMenuPrincipal::DesabilitaForm() {
    delete FrameModulo.data();
    FrameModulo = nullptr;
}

void TMenuPrincipal::FecharMenuDesktop() {
    // Marks the first activation as done, so a FormActivate still waiting in the queue cannot open
    // a second login over this one.
    m_ativado = true;
    FecharSessaoUsuario(NomeModulo.text().trimmed());
    EntradaSenha();
    Abortar();
}

void TMenuPrincipal::TimerSubMenuTimer() {
    TimerSubMenu->stop();
    // FecharMenuDesktop ends through Abortar, and that EAbort has to be caught here because an
    // exception must not pass into Qt's event loop.
    try {
        FecharMenuDesktop();
    } catch (const EAbort &) {
    }
}

void TMenuPrincipal::TimerSaidaSenhaTimer() {
    TimerSaidaSenha->stop();
    // Set before the exit so that closeEvent lets the window close and changeEvent no longer
    // maximises it.
    Saindo = true;
    // Each step's errors are ignored; the program ends with code 0.
    try {
        QCoreApplication::exit(0);
    } catch (...) {
    }
    try {
        // The timer whose signal is being handled is a child of this form, so a direct delete
        // would destroy it in the middle of its own call.
        deleteLater();
    } catch (...) {
    }
}

bool TMenuPrincipal::event(QEvent *evento) {
    // Activations before the first show are ignored, because FormShow has not laid out the window
    // yet. The login is queued so that it opens after this event has been handled.
    if (evento->type() == QEvent::WindowActivate && m_mostrado && !m_ativado)
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    return ui::ZvForm::event(evento);
}

// The side menu and the background follow the room the window really got, which a window
// manager or a maximised frame may make a little smaller than the screen.
void TMenuPrincipal::resizeEvent(QResizeEvent *evento) {
    ui::ZvForm::resizeEvent(evento);
    if (PnMenu->height() != height()) {
        PnMenu->resize(PnMenu->width(), height());
        // A window 1040 high leaves the list 1040 - 152 = 888; qMax keeps the height from going
        // negative in a window shorter than the list's top.
        MenuErp->resize(MenuErp->width(), qMax(0, height() - MenuErp->y()));
    }
    if (ImagemFundo->size() != size()) ImagemFundo->resize(size());
}

void TMenuPrincipal::showEvent(QShowEvent *evento) {
    ui::ZvForm::showEvent(evento);
    if (m_mostrado) return;
    // Set before FormShow, so a further show event raised during the set-up does not start it
    // again.
    m_mostrado = true;
    FormShow();
    // Some platforms never activate a window; the login must open all the same.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TMenuPrincipal::closeEvent(QCloseEvent *evento) {
    // Only the login's exit ends the program; the title bar's close and Alt+F4 do nothing.
    if (Saindo) ui::ZvForm::closeEvent(evento);
    else evento->ignore();
}

void TMenuPrincipal::keyPressEvent(QKeyEvent *evento) {
    switch (evento->key()) {
    case Qt::Key_Escape:
        // During the login the bar does not exist, so Escape does nothing then.
        if (FrameSubMenu) FrameSubMenu->ImMenuSaidaClick();
        return;
    case Qt::Key_F2:
        AbrirFormularioModulo(QStringLiteral("TAutoria"));
        return;
    case Qt::Key_Return:
    // Enter is consumed here and does not reach the base form's key handling.
    case Qt::Key_Enter:
        return;
    default:
        ui::ZvForm::keyPressEvent(evento);
    }
}

bool TMenuPrincipal::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == MenuErp && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Escape || tecla->key() == Qt::Key_F2) {
            keyPressEvent(tecla);
            // Reports the key as handled, so the list does not act on it as well; other keys go on
            // to the list for its normal navigation.
            return true;
        }
    }
    return ui::ZvForm::eventFilter(objeto, evento);
}

void TMenuPrincipal::changeEvent(QEvent *evento) {
    ui::ZvForm::changeEvent(evento);
    // Restoring maximises; minimising stays as asked.
    if (evento->type() == QEvent::WindowStateChange && !Saindo &&
        !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) && isVisible())
        QTimer::singleShot(0, this, [this] {
            // The state is tested again because the call is queued and the user may have minimised
            // the window in the meantime.
            if (!(windowState() & Qt::WindowMinimized)) showMaximized();
        });
}

// ---------------------------------------------------------------- entry points

TMenuPrincipal *CriarMenuPrincipal() {
    // The result of new is not stored because the constructor sets MenuPrincipal itself.
    if (!MenuPrincipal) new TMenuPrincipal;
    return MenuPrincipal;
}

void MostrarMenuPrincipal(bool verificarEstrutura) {
    TMenuPrincipal *menu = CriarMenuPrincipal();
    // Must be set before the window is shown, since the first show reads it in FormShow; on a form
    // already shown once it has no further effect.
    menu->VerificarEstrutura = verificarEstrutura;
    menu->showMaximized();
}

}  // namespace zv
