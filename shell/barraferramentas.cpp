/*
 * Builds the bottom tool bar from one table of twelve buttons and routes their clicks. The
 * constructor creates the buttons and their menu and leaves the bar hidden; MontaMenu then gives
 * it pictures, rights, size and place, and shows it. Most clicks pass a form's class name to
 * AbrirFormularioModulo, and some first check a flag or step the main form aside. The background
 * follows the text of NomeModulo, so it is worked out again both when the bar is laid out and when
 * the user is switched.
 */
#include "shell/barraferramentas.h"

#include "core/ajuda.h"
#include "core/calculadora.h"
#include "core/direitos.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "platform/ui/tela.h"
#include "shell/menuprincipal.h"

#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace zv {

namespace {

struct DadosBotao {
    const char *nome, *dica, *figura;
    int esquerda;
};
// The rows run in the order of the pointer list in the constructor and of Botoes(): the three are
// matched by index alone, so a button added or moved in one must be moved in all. The last number
// is the left edge in pixels, and with buttons 65 wide the steps of 64 to 68 place them almost
// edge to edge.
constexpr DadosBotao DadosBotoes[] = {
    {"ImMenuTelefone", "Telefones da Zelvar", "suporte48", 6},
    {"ImMenuPonto", "Ponto Eletrônico", "ponto48", 72},
    {"ImMenuBrisol", "Brisol", "brisol48", 138},
    {"ImMenuAgendaTelefone", "Agenda de telefone", "telefone48", 204},
    {"ImMenuVideoAula", "Curso áudio visual", "VideoAula48", 270},
    {"ImMenuParlivo", "Parlivo", "Parlivo48", 336},
    {"ImMenuAgendaVisita", "Agenda de visita", "agenda48", 402},
    {"ImMenuDireitoAutoral", "Direitos Autorais", "zelvar48", 468},
    {"ImMenuHelp", "Como usar o sistema", "ajuda48", 534},
    {"ImMenuInfo", "Informações do sistema", "info48", 600},
    {"ImMenuCalculadora", "Calculadora", "maquina48", 664},
    {"ImMenuSaida", "Trocar de Usuário", "saida48", 732},
};
constexpr int AlturaBase = 82;

// The tool bar's background by the first word of the module name.
QString FiguraBase(const QString &modulo) {
    static const struct {
        const char *palavra, *figura;
    } tabela[] = {
        {"Pet", "BaseVerde0"},       {"Estoque", "BaseMarrom0"},   {"Zoza", "BaseAzul0"},
        {"Caixa", "BaseAzul0"},      {"Financeiro", "BaseAzul0"},  {"Núcleo", "BaseAzul0"},
        {"Relatório", "BaseCinza0"}, {"Oficina", "BaseAmarelo0"},  {"Cindora", "BaseMarrom1"},
        {"Sindicato", "BaseMarrom1"}, {"Dravos", "BaseMarrom1"},   {"Produção", "BaseCinza0"},
    };
    // The first word found wins, so the order of the table decides for a name holding two of them:
    // "Caixa Estoque" gives BaseMarrom0, because "Estoque" stands before "Caixa". The match
    // respects case and accents.
    for (const auto &linha : tabela)
        if (modulo.contains(QString::fromUtf8(linha.palavra))) return QString::fromUtf8(linha.figura);
    return QString();
}

}  // namespace

std::function<void(QWidget *, QWidget *, const QString &)> &TFrameSubMenu::AjudaVisual() {
    // A static inside the function exists from the first call on, whichever code asks first, so
    // the help routine can be installed before a bar has been created.
    static std::function<void(QWidget *, QWidget *, const QString &)> ajuda;
    return ajuda;
}

TFrameSubMenu::TFrameSubMenu(QWidget *dono) : TFrameTransparent(dono) {
    setObjectName(QStringLiteral("FrameSubMenu"));
    Pn1 = new QWidget(this);
    Pn1->setObjectName(QStringLiteral("Pn1"));
    ImBase = new QLabel(Pn1);
    ImBase->setObjectName(QStringLiteral("ImBase"));
    ImBase->setScaledContents(true);
    ImBase->setGeometry(0, 0, 803, AlturaBase);
    // Addresses of the member pointers, so that the loop can create each button and store it in
    // its own member.
    QToolButton **botoes[] = {&ImMenuTelefone, &ImMenuPonto, &ImMenuBrisol, &ImMenuAgendaTelefone,
                              &ImMenuVideoAula, &ImMenuParlivo, &ImMenuAgendaVisita, &ImMenuDireitoAutoral,
                              &ImMenuHelp, &ImMenuInfo, &ImMenuCalculadora, &ImMenuSaida};
    for (int i = 0; i < 12; ++i) {
        auto *b = new QToolButton(Pn1);
        b->setObjectName(QLatin1String(DadosBotoes[i].nome));
        b->setToolTip(QString::fromUtf8(DadosBotoes[i].dica));
        b->setGeometry(DadosBotoes[i].esquerda, 11, 65, 60);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // Right clicks are caught in eventFilter; the left click goes on to the clicked signal
        // connected below.
        b->installEventFilter(this);
        *botoes[i] = b;
    }
    connect(ImMenuTelefone, &QToolButton::clicked, this, [this] { ImMenuTelefoneClick(); });
    connect(ImMenuPonto, &QToolButton::clicked, this, [this] { ImMenuPontoClick(); });
    connect(ImMenuBrisol, &QToolButton::clicked, this, [this] { ImMenuBrisolClick(); });
    connect(ImMenuAgendaTelefone, &QToolButton::clicked, this, [this] { ImMenuAgendaTelefoneClick(); });
    connect(ImMenuVideoAula, &QToolButton::clicked, this, [this] { ImMenuVideoAulaClick(); });
    connect(ImMenuParlivo, &QToolButton::clicked, this, [this] { ImMenuParlivoClick(); });
    connect(ImMenuAgendaVisita, &QToolButton::clicked, this, [this] { ImMenuAgendaVisitaClick(); });
    connect(ImMenuDireitoAutoral, &QToolButton::clicked, this, [this] { ImMenuDireitoAutoralClick(); });
    connect(ImMenuHelp, &QToolButton::clicked, this, [this] { ImMenuHelpClick(); });
    connect(ImMenuInfo, &QToolButton::clicked, this, [this] { ImMenuInfoClick(); });
    connect(ImMenuCalculadora, &QToolButton::clicked, this, [this] { ImMenuCalculadoraClick(); });
    connect(ImMenuSaida, &QToolButton::clicked, this, [this] { ImMenuSaidaClick(); });

    // The organizer's menu, used only under one module name that this edition never has.
    PmParlivo = new QMenu(this);
    PmParlivo->setObjectName(QStringLiteral("PmParlivo"));
    const auto emDesenvolvimento = [] {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", essa função está em desenvolvimento !!!"),
                        QStringLiteral("Atenção  !!!"), QStringLiteral("OK"), Cor::Azul);
    };
    PmParlivo->addAction(QStringLiteral("Gráficos"), this,
                         [] { AbrirFormularioModulo(QStringLiteral("TParlivoOrganizerGraficoSelecao")); });
    PmParlivo->addAction(QStringLiteral("Acessar Parlivo Organizer"), this,
                         [] { AbrirFormularioModulo(QStringLiteral("TParlivoOrganizerGestaoAtividade")); });
    PmParlivo->addAction(QStringLiteral("Resumo das Atividades"), this,
                         [] { AbrirFormularioModulo(QStringLiteral("TParlivoOrganizerGestaoResumoPessoal")); });
    PmParlivo->addAction(QStringLiteral("Incluir tarefa"), this, emDesenvolvimento);
    PmParlivo->addAction(QStringLiteral("Incluir atendimento"), this,
                         [] { AbrirFormularioModulo(QStringLiteral("TZelvarMegafone")); });
    PmParlivo->addAction(QStringLiteral("Minhas responsabilidades na Empresa"), this,
                         [] { AbrirFormularioModulo(QStringLiteral("TFrmZvAtividade")); });
    PmParlivo->addAction(QStringLiteral("E-mail"), this, emDesenvolvimento);
    // A bar without pictures and with a provisional size must not be seen: MontaMenu shows it when
    // it is ready.
    hide();
}

QList<QToolButton *> TFrameSubMenu::Botoes() const {
    return {ImMenuTelefone, ImMenuPonto, ImMenuBrisol, ImMenuAgendaTelefone, ImMenuVideoAula, ImMenuParlivo,
            ImMenuAgendaVisita, ImMenuDireitoAutoral, ImMenuHelp, ImMenuInfo, ImMenuCalculadora, ImMenuSaida};
}

void TFrameSubMenu::DefinirFundo() {
    NomeFiguraBase = FiguraBase(NomeModulo.text());
    // Without a word the bar keeps its own picture.
    ImBase->setPixmap(FiguraShell(NomeFiguraBase.isEmpty() ? QStringLiteral("BaseAzul0") : NomeFiguraBase,
                                  QSize(803, AlturaBase)));
}

void TFrameSubMenu::MontaMenu() {
    // 1-2.
    DefinirFundo();
    const QList<QToolButton *> botoes = Botoes();
    for (int i = 0; i < botoes.size(); ++i) {
        botoes[i]->setIcon(FiguraShell(QLatin1String(DadosBotoes[i].figura)));
        botoes[i]->setIconSize(QSize(48, 48));
    }
    // 3.
    ImMenuAgendaTelefone->setEnabled(VerificarDireito(QStringLiteral("agendaver"), false));
    // 4.
    const int largura = ImMenuTelefone->x() + ImMenuInfo->width() + ImMenuSaida->x();
    // The width comes from the buttons themselves: left margin 6, plus one button of 65, plus the
    // left edge 732 of the last one, gives 803, the width the background was created with.
    Pn1->setGeometry(0, 0, largura, AlturaBase);
    ImBase->setGeometry(0, 0, largura, AlturaBase);
    // The bar stands above the bottom edge by one button height and 10 pixels more: on a screen
    // 1080 high, 1080 - 82 - 60 - 10 puts its top at 928.
    const int topo = ui::TamanhoTela().height() - Pn1->height() - ImMenuTelefone->height() - 10;
    setGeometry(EscalaTela + 14, topo, largura, Pn1->height());
    show();
    raise();
}

// A class absent from the register goes straight to the opener, without touching the main form.
// For a registered one the main form is minimised first and maximised again when the opener
// returns.
void TFrameSubMenu::AbrirMinimizando(const QString &classe) {
    if (!FormulariosModulos().value(classe)) {
        AbrirFormularioModulo(classe);
        return;
    }
    if (FormPrincipal) FormPrincipal->showMinimized();
    // The restoring sits in a destructor so that the main form comes back even when the opening
    // ends in an exception.
    struct Restaurar {
        ~Restaurar() {
            if (FormPrincipal) FormPrincipal->showMaximized();
        }
    } restaurar;
    AbrirFormularioModulo(classe);
}

void TFrameSubMenu::ImMenuTelefoneClick() {
    // The opener fetches the telephones' picture (when on line) and shows them.
    AbrirFormularioModulo(QStringLiteral("TFrmTelefonesZelvar"));
}

void TFrameSubMenu::ImMenuPontoClick() { AbrirMinimizando(QStringLiteral("TPontoEletronico")); }

void TFrameSubMenu::ImMenuBrisolClick() {
    // With the messenger switched off the user is told where to look, and the form is not opened.
    if (!MensageiroAtivo) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", o brisol esta desativado verificar configuração local !!!"),
                        QStringLiteral("Atenção  !!!"), QStringLiteral("OK"), Cor::Vermelho);
        return;
    }
    AbrirFormularioModulo(QStringLiteral("TBrisolUsuario"));
}

void TFrameSubMenu::ImMenuAgendaTelefoneClick() { AbrirFormularioModulo(QStringLiteral("TAgenda")); }

void TFrameSubMenu::ImMenuVideoAulaClick() { AbrirMinimizando(QStringLiteral("TFrmMestre")); }

void TFrameSubMenu::ImMenuParlivoClick() {
    // The whole module name must be equal here, unlike the partial matches used for the
    // background.
    if (NomeModulo.text() == QLatin1String("Zelvar Viravo Reruderezo")) {
        PmParlivo->popup(QCursor::pos());
        return;
    }
    AbrirFormularioModulo(QStringLiteral("TParlivoOrganizerGestaoAtividade"));
}

void TFrameSubMenu::ImMenuAgendaVisitaClick() { AbrirFormularioModulo(QStringLiteral("TAgendaVisita")); }

void TFrameSubMenu::ImMenuDireitoAutoralClick() { AbrirFormularioModulo(QStringLiteral("TAutoria")); }

void TFrameSubMenu::ImMenuHelpClick() { AbrirAjuda(QStringLiteral("COMOUSAR"), QString()); }

void TFrameSubMenu::ImMenuInfoClick() { AbrirFormularioModulo(QStringLiteral("TGeralInfoSistema")); }

void TFrameSubMenu::ImMenuCalculadoraClick() { AbrirCalculadora(QStringLiteral("M")); }

void TFrameSubMenu::ImMenuSaidaClick() {
    // Cleared before the timer starts. The bar only asks for the change of user: the work is left
    // to the main form's TimerSubMenu.
    SistemaAtivoAplicado = false;
    DefinirFundo();
    const QString modulo = NomeModulo.text();
    if (modulo.contains(QLatin1String("Zoza")) || modulo.contains(QLatin1String("Caixa")))
        SistemaAtivo.setText(QStringLiteral("Frente de Caixa"));
    // The main form's timer frees this bar after the click returned.
    if (MenuPrincipal) MenuPrincipal->TimerSubMenu->start();
}

// The right press is consumed even when no help routine is installed, so the button does not see
// it; everything else follows the base class.
bool TFrameSubMenu::eventFilter(QObject *objeto, QEvent *evento) {
    if (evento->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::RightButton) {
        if (AjudaVisual()) AjudaVisual()(qobject_cast<QWidget *>(objeto), FormPrincipal,
                                         QStringLiteral("help_zelvar_operacional"));
        return true;
    }
    return TFrameTransparent::eventFilter(objeto, evento);
}

}  // namespace zv
