/*
 * Gives the forms their screen size, colours, cursors, placement and waits. Centring, scrolling
 * and fitting all read TamanhoTela, so a size set by a test governs the three alike, and waits go
 * through one replaceable function. RolarSeNaoCouber has to come before CaberNaTela for a form too
 * big for the screen: it drops the minimum size that CaberNaTela will not go below.
 */
#include "platform/ui/ajustetela.h"
#include "platform/ui/tela.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QWidget>

namespace zv::ui {

namespace {
QSize &tamanhoTeste() {
    // A default QSize is -1 by -1, hence invalid, so the real screen counts until a size is set.
    static QSize s;
    return s;
}

void esperaReal(int ms) {
    // A negative wait cast to unsigned would become an enormous one.
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

Esperador &esperador() {
    static Esperador e = esperaReal;
    return e;
}
}  // namespace

QSize TamanhoTela() {
    if (tamanhoTeste().isValid()) return tamanhoTeste();
    if (auto *tela = QGuiApplication::primaryScreen()) return tela->size();
    // Used when there is no screen to ask.
    return QSize(1024, 768);
}

void DefinirTamanhoTela(QSize tamanho) { tamanhoTeste() = tamanho; }

QColor CorWindows(quint32 cor) {
    // Red is the low byte: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is ignored.
    return QColor(int(cor & 0xFF), int((cor >> 8) & 0xFF), int((cor >> 16) & 0xFF));
}

void PintarFundo(QWidget *controle, const QColor &cor) {
    if (!controle) return;
    QPalette p = controle->palette();
    // Window is the role plain widgets fill with, Base the one entry fields use.
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::Base, cor);
    controle->setPalette(p);
    controle->setAutoFillBackground(true);
}

void PintarTexto(QWidget *controle, const QColor &cor) {
    if (!controle) return;
    QPalette p = controle->palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::Text, cor);
    controle->setPalette(p);
}

void CursorNormal() {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return;
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

void CursorEspera() {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return;
    // Each call stacks one more cursor; CursorNormal removes them all, so calls need not be
    // paired.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void CentralizarNaTela(QWidget *janela, int topo) {
    if (!janela) return;
    const QSize tela = TamanhoTela();
    // Uses the present size, so resize the window before centring it.
    const int x = (tela.width() - janela->width()) / 2;
    const int y = topo >= 0 ? topo : (tela.height() - janela->height()) / 2;
    janela->move(x, y);
}

void RolarSeNaoCouber(QWidget *janela) {
    if (!janela || !janela->isWindow()) return;
    const QSize tela = TamanhoTela();
    QLayout *atual = janela->layout();
    // The name marks a window already converted, so a second call does nothing.
    static const QString kRolagem = QStringLiteral("zvRolagemTela");
    if (!atual || janela->inherits("QMainWindow") ||
        janela->findChild<QScrollArea *>(kRolagem, Qt::FindDirectChildrenOnly))
        return;
    const QSize precisa = janela->minimumSizeHint().expandedTo(janela->minimumSize());
    if (precisa.width() <= tela.width() && precisa.height() <= tela.height()) return;
    auto *conteudo = new QWidget;
    conteudo->setObjectName(QStringLiteral("zvConteudoTela"));
    // Keeps the form's own minimum, so the area scrolls instead of squeezing the content.
    conteudo->setMinimumSize(janela->minimumSize());
    conteudo->setLayout(atual);  // takes the layout and the controls it places
    auto *area = new QScrollArea(janela);
    area->setObjectName(kRolagem);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(conteudo);
    area->lower();  // panels laid over the form by hand stay above it
    // Possible only once the old layout has moved out, as a widget holds a single layout.
    auto *raiz = new QVBoxLayout(janela);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(area);
    janela->setMinimumSize(0, 0);
    // A form limited to 800x1200 on a 1024x768 screen is now limited to 800x768.
    if (janela->maximumSize().width() < tela.width() || janela->maximumSize().height() < tela.height())
        janela->setMaximumSize(janela->maximumSize().boundedTo(tela).expandedTo(QSize(1, 1)));
}

void CaberNaTela(QWidget *janela) {
    if (!janela || !janela->isWindow() ||
        (janela->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    const QSize tela = TamanhoTela();
    // The minimum is applied last and wins over the screen.
    const QSize cabe = janela->size().boundedTo(tela).expandedTo(janela->minimumSize());
    if (cabe != janela->size()) janela->resize(cabe);
    // By the window's own area: a frame drawn around it must not move it.
    const QRect g = janela->geometry();
    // The inner qMax keeps the range valid for a window wider than the screen, which goes to 0. On
    // a 1024-wide screen, a 300-wide window at 900 moves to 724.
    const int x = qBound(0, g.x(), qMax(0, tela.width() - g.width()));
    const int y = qBound(0, g.y(), qMax(0, tela.height() - g.height()));
    if (x != g.x() || y != g.y()) janela->setGeometry(QRect(x, y, g.width(), g.height()));
}

void ProcessarMensagens() {
    // Handlers run inside this call, so the caller's state may have changed on return.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

Esperador DefinirEsperador(Esperador novo) {
    Esperador antigo = esperador();
    // An empty function brings back the real wait, since calling an empty one would throw.
    esperador() = novo ? std::move(novo) : Esperador(esperaReal);
    return antigo;
}

void Esperar(int ms) { esperador()(ms); }

}  // namespace zv::ui
