/*
 * Builds the menu frames that stand beside the module list, paints their pictures in code, and
 * keeps the tables that open forms by class name. Setting up a frame picks a background from a
 * word in the module name, may change the active system, then sizes, shows and raises the frame.
 * NomeModulo and EscalaTela are read at that moment, so they must hold their values before the
 * call. The form table starts empty, and a form can be opened only after its opener has been put
 * there.
 */
#include "shell/frames.h"

#include "base/mensagens.h"
#include "core/variaveis.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace zv {

// Null until it is set elsewhere, so each use here tests it first.
QWidget *FormPrincipal = nullptr;

// The table is built on the first call, so code that registers during static initialisation finds
// it ready whatever the order of the units. Callers get the table itself and add to it through the
// reference.
QHash<QString, AbridorFormulario> &FormulariosModulos() {
    static QHash<QString, AbridorFormulario> tabela;
    return tabela;
}

// A separate table: an entry here does not make a class known to AbrirFormularioModulo.
QHash<QString, CriadorFrame> &FormulariosFrames() {
    static QHash<QString, CriadorFrame> tabela;
    return tabela;
}

// A class entered with an empty opener is treated like one that is absent, because calling it
// would fail. True means that the opener ran and returned.
bool AbrirFormularioModulo(const QString &classe) {
    const auto it = FormulariosModulos().constFind(classe);
    if (it == FormulariosModulos().cend() || !*it) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", a tela ") + classe +
                            QStringLiteral(" ainda não faz parte desta versão do sistema !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
        return false;
    }
    (*it)();
    return true;
}

// ---------------------------------------------------------------- pictures

namespace {

// cor is 0xAARRGGBB: 0xff2e7d32 is opaque, with red 2e, green 7d and blue 32. nome is compared as
// Latin-1 and sinal is read as UTF-8, so names must stay plain ASCII.
struct Desenho {
    const char *nome;
    QRgb cor;
    const char *sinal;
};

// Glyphs: a rounded tile of the button's colour with its sign.
constexpr Desenho Glifos[] = {
    {"suporte48", 0xff2e7d32, "☎"},  {"ponto48", 0xff6a1b9a, "P"},   {"brisol48", 0xff0277bd, "✉"},
    {"telefone48", 0xff00838f, "☏"}, {"VideoAula48", 0xffc62828, "▶"}, {"Parlivo48", 0xffef6c00, "✔"},
    {"agenda48", 0xff5d4037, "▦"},   {"zelvar48", 0xff1565c0, "©"},    {"ajuda48", 0xff283593, "?"},
    {"info48", 0xff00695c, "i"},     {"maquina48", 0xff455a64, "±"},   {"saida48", 0xffb71c1c, "⇆"},
    {"Sped48", 0xff1565c0, "Z"},     {"Teclado32", 0xff546e7a, "⌨"},   {"Siga48", 0xff2e7d32, "➜"},
    {"Ok48", 0xff2e7d32, "✔"},       {"Salvar48", 0xff1565c0, "✎"},    {"mala48", 0xff0277bd, "@"},
    {"Saida32", 0xffb71c1c, "✖"},    {"download48", 0xff2e7d32, "⇩"},
    {"IconeEstoque", 0xff6d4c41, "▤"}, {"Calculadora32", 0xff455a64, "±"}, {"cliente32", 0xff0277bd, "☺"},
    {"Preview32", 0xff1565c0, "◫"},  {"Produtos32", 0xff2e7d32, "▣"},  {"ArquivoAtivo32", 0xff00695c, "▶"},
    {"Historico32", 0xff5d4037, "◷"}, {"Busca32", 0xff283593, "⌕"},   {"Filtro32", 0xff616161, "▽"},
    {"FiltroAtivo32", 0xffef6c00, "▼"},
};

// Backgrounds of the frames: a vertical gradient of the colour.
constexpr Desenho Bases[] = {
    {"BaseAzul", 0xff1e4f91, ""},   {"BaseVerde", 0xff2e7d32, ""}, {"BaseAmarelo", 0xffc9a227, ""},
    {"BaseCinza", 0xff616161, ""},  {"BaseMarrom", 0xff6d4c41, ""},
};

// The letters take half the height but no less than 8 pixels: a height of 48 gives 24, a height of
// 10 gives 8. The width is not considered, so a long text in a narrow picture is cut.
QPixmap Logotipo(const QString &texto, QSize tamanho, QColor cor) {
    QPixmap p(tamanho);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(qMax(8, tamanho.height() / 2));
    g.setFont(f);
    g.setPen(cor);
    g.drawText(p.rect(), Qt::AlignCenter, texto);
    return p;
}

}  // namespace

// Tries the glyphs by exact name, then the backgrounds by prefix, then the single names. Case
// counts: "Saida32" and "saida48" are separate entries.
QPixmap FiguraShell(const QString &nome, QSize tamanho) {
    for (const Desenho &d : Glifos) {
        if (nome != QLatin1String(d.nome)) continue;
        QPixmap p(tamanho);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setBrush(QColor::fromRgba(d.cor));
        g.setPen(Qt::NoPen);
        // A 48 by 48 picture leaves a tile of 44 by 44, with corners of radius 8.8 and a sign 24
        // pixels high (44 * 0.55 = 24.2, cut to a whole number).
        const QRectF r = QRectF(p.rect()).adjusted(2, 2, -2, -2);
        g.drawRoundedRect(r, r.width() / 5, r.height() / 5);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(int(r.height() * 0.55));
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(r, Qt::AlignCenter, QString::fromUtf8(d.sinal));
        return p;
    }
    for (const Desenho &d : Bases) {
        // The prefix match lets "BaseAzul0" and "BaseAzul1" share one row; the last digit only
        // chooses the shade at the top.
        if (!nome.startsWith(QLatin1String(d.nome))) continue;
        QPixmap p(tamanho);
        QPainter g(&p);
        QLinearGradient gr(0, 0, 0, tamanho.height());
        const QColor cor = QColor::fromRgba(d.cor);
        // "0" (tool bar) is darker than "1" (module frames).
        gr.setColorAt(0, nome.endsWith(QLatin1Char('0')) ? cor.darker(115) : cor.lighter(130));
        // darker(160) divides the brightness by 1.6. Both variants end in this same shade at the
        // bottom.
        gr.setColorAt(1, cor.darker(160));
        g.fillRect(p.rect(), gr);
        return p;
    }
    if (nome == QLatin1String("ImSped")) return Logotipo(QStringLiteral("Zoza"), tamanho, QColor(0x1e, 0x4f, 0x91));
    if (nome == QLatin1String("LogoGolfinho")) return Logotipo(QStringLiteral("Zelvar"), tamanho, QColor(0x15, 0x65, 0xc0));
    if (nome == QLatin1String("LogomarcaParceiro")) return Logotipo(QStringLiteral("Parceiro"), tamanho, Qt::darkGray);
    if (nome == QLatin1String("Fundo")) {
        QPixmap p(tamanho);
        QPainter g(&p);
        QLinearGradient gr(0, 0, tamanho.width(), tamanho.height());
        gr.setColorAt(0, QColor(0xe8, 0xf0, 0xfa));
        gr.setColorAt(1, QColor(0x9f, 0xbc, 0xe0));
        g.fillRect(p.rect(), gr);
        return p;
    }
    // An unknown name gives a plain grey picture instead of a null one, so a mistyped name shows
    // up on the screen.
    QPixmap p(tamanho);
    p.fill(Qt::lightGray);
    return p;
}

// ---------------------------------------------------------------- frame base

TFrameTransparent::TFrameTransparent(QWidget *dono) : QWidget(dono) {
    // Neither the system nor Qt fills the frame's background.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    resize(320, 240);
}

// Leaves the pictures and the final position to Montar, and connects no click.
TFrameMenuUmBotao::TFrameMenuUmBotao(QWidget *dono, const QString &nome, const QString &nomeBotao,
                                     const QString &legenda, const QString &dica, int larguraBotao)
    : TFrameTransparent(dono) {
    setObjectName(nome);
    Pn1 = new QWidget(this);
    Pn1->setObjectName(QStringLiteral("Pn1"));
    // Created before the button, because a later sibling is stacked on top; in the other order the
    // background would cover the button.
    ImBase = new QLabel(Pn1);
    ImBase->setObjectName(QStringLiteral("ImBase"));
    ImBase->setScaledContents(true);
    Botao = new QToolButton(Pn1);
    Botao->setObjectName(nomeBotao);
    Botao->setText(legenda);
    Botao->setToolTip(dica);
    Botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Botao->setGeometry(20, 20, larguraBotao, 80);
    // Leaves a margin of 20 around the button: a width of 115 gives 155, and the height is 20 + 80
    // + 20.
    ImBase->setGeometry(0, 0, larguraBotao + 40, 120);
}

// The first rule whose word occurs in the module name wins, so the more specific words must come
// first in regras.
void TFrameMenuUmBotao::Montar(std::span<const Regra> regras, const QString &glifo) {
    SistemaAtivoAplicado = false;
    NomeFiguraBase.clear();
    const QString modulo = NomeModulo.text();
    for (const Regra &r : regras) {
        if (!modulo.contains(QString::fromUtf8(r.palavra))) continue;
        NomeFiguraBase = QString::fromUtf8(r.base);
        // An empty sistema leaves the active system alone. It must not be null, since its first
        // character is read here.
        if (*r.sistema) SistemaAtivo.setText(QString::fromUtf8(r.sistema));
        break;
    }
    // NomeFiguraBase stays empty when no rule matched, although the blue background is drawn. The
    // picture is made at 200 by 120 and stretched by the label's scaled contents.
    ImBase->setPixmap(FiguraShell(NomeFiguraBase.isEmpty() ? QStringLiteral("BaseAzul1") : NomeFiguraBase,
                                  QSize(200, 120)));
    Botao->setIcon(FiguraShell(glifo));
    Botao->setIconSize(QSize(48, 48));
    const int largura = Botao->x() + Botao->width() + 20;
    Pn1->setGeometry(0, 0, largura, ImBase->height());
    ImBase->setGeometry(0, 0, largura, ImBase->height());
    // The left edge lies 30 pixels past EscalaTela: at 200 the frame starts at 230.
    setGeometry(EscalaTela + 30, 80, largura, Pn1->height());
    show();
    // Lifts the frame above sibling widgets that would otherwise hide it.
    raise();
}

// Qt::Window makes this a window of its own even with an owner, which still deletes it.
TFrameMenuJanela::TFrameMenuJanela(const QString &classe, QWidget *dono)
    : QWidget(dono, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // Drops the first letter without checking it: "TFrameMenuGourmet" becomes "FrameMenuGourmet".
    setObjectName(classe.mid(1));
    setWindowTitle(classe.mid(1));
    // On Windows the translucency works only together with the frameless flag passed above.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

TFrameMenuGourmet::TFrameMenuGourmet(QWidget *dono) : TFrameTransparent(dono) {
    ImMenuAtendimento = new QToolButton(this);
    ImMenuAtendimento->setObjectName(QStringLiteral("ImMenuAtendimento"));
    ImMenuAtendimento->setAutoRaise(true);
    connect(ImMenuAtendimento, &QToolButton::clicked, this, [this] { ImMenuAtendimentoClick(); });
}

// ---------------------------------------------------------------- SPED frame

TFrameMenuSped::TFrameMenuSped(QWidget *dono) : TFrameTransparent(dono) {
    setObjectName(QStringLiteral("FrameMenuSped"));
    resize(221, 137);
    Pn1 = new QWidget(this);
    Pn1->setObjectName(QStringLiteral("Pn1"));
    // A provisional size; MontaMenu works out the final one.
    Pn1->setGeometry(18, 0, 435, 123);
    ImBase = new QLabel(Pn1);
    ImBase->setObjectName(QStringLiteral("ImBase"));
    ImBase->setGeometry(0, 0, 141, 110);
    ImBase->setScaledContents(true);
    BtSpedFiscal = new QToolButton(Pn1);
    BtSpedFiscal->setObjectName(QStringLiteral("BtSpedFiscal"));
    BtSpedFiscal->setGeometry(12, 16, 115, 80);
    BtSpedFiscal->setText(QStringLiteral("Zoza Fiscal"));
    BtSpedFiscal->setToolTip(QStringLiteral("Executar Zoza Fisca"));
    BtSpedFiscal->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    BtSpedFiscal->setAutoRaise(true);
    BtSpedFiscal->setCursor(Qt::PointingHandCursor);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    BtSpedFiscal->setFont(f);
    BtSpedFiscal->setStyleSheet(QStringLiteral("QToolButton { color: white; }"));
    connect(BtSpedFiscal, &QToolButton::clicked, this, [this] { BtSpedFiscalClick(); });
    // An explicit hide keeps the frame from appearing along with its parent, so it stays out of
    // sight until MontaMenu shows it.
    hide();
}

void TFrameMenuSped::MontaMenu() {
    // 1. A change of the active system below runs the edition set-up again.
    SistemaAtivoAplicado = false;
    // 2. Background by the first word of the module name (case-sensitive).
    const QString modulo = NomeModulo.text();
    // The order of the rows decides, not the position of the word in the name: "Estoque Pet" takes
    // the Pet row, with its green background and system. A null sistema keeps the active system.
    static const struct {
        const char *palavra, *sistema, *figura;
    } tabela[] = {
        {"Pet", "Pet", "BaseVerde1"},     {"Estoque", nullptr, "BaseMarrom1"},   {"Zoza", nullptr, "BaseAzul1"},
        {"Caixa", nullptr, "BaseAzul1"},  {"Produção", "Producao", "BaseCinza1"}, {"Financeiro", nullptr, "BaseAzul1"},
        {"Oficina", nullptr, "BaseAmarelo1"}, {"Cindora", nullptr, "BaseMarrom1"}, {"Sindicato", nullptr, "BaseMarrom1"},
        {"Dravos", nullptr, "BaseMarrom1"}, {"Relatório", nullptr, "BaseCinza1"},
    };
    // With no match the previous background and NomeFiguraBase remain, unlike in Montar, which
    // falls back to blue.
    for (const auto &linha : tabela) {
        if (!modulo.contains(QString::fromUtf8(linha.palavra))) continue;
        if (linha.sistema) SistemaAtivo.setText(QString::fromUtf8(linha.sistema));
        NomeFiguraBase = QString::fromUtf8(linha.figura);
        // Painted at the label's present size, 141 by 110 on the first call, then stretched when
        // the label is widened below.
        ImBase->setPixmap(FiguraShell(NomeFiguraBase, ImBase->size()));
        break;
    }
    // 3.
    BtSpedFiscal->setIcon(FiguraShell(QStringLiteral("Sped48")));
    BtSpedFiscal->setIconSize(QSize(48, 48));
    // 4. Layout beside the module list.
    const int largura = BtSpedFiscal->x() + BtSpedFiscal->width() + 20;
    // With the button at 12 and 115 wide the width is 12 + 115 + 20 = 147; the height stays at the
    // label's 110.
    Pn1->setGeometry(0, 0, largura, ImBase->height());
    ImBase->setGeometry(0, 0, largura, ImBase->height());
    setGeometry(EscalaTela + 30, 80, largura, Pn1->height());
    show();
    raise();
}

void TFrameMenuSped::BtSpedFiscalClick() {
    const QString classe = QStringLiteral("TFrmSpedFiscal");
    // Tested before the main window is minimised, so a class with no opener only brings up the
    // message.
    if (!FormulariosModulos().value(classe)) {
        AbrirFormularioModulo(classe);
        return;
    }
    if (FormPrincipal) FormPrincipal->showMinimized();
    // The destructor brings the main window back however the function is left, even when the
    // opener throws. It stays minimised just as long as the opener runs, and returns maximised
    // whatever its state was before.
    struct Restaurar {
        ~Restaurar() {
            if (FormPrincipal) FormPrincipal->showMaximized();
        }
    } restaurar;
    AbrirFormularioModulo(classe);
}

}  // namespace zv
