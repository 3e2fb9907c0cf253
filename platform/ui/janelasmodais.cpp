#include "platform/ui/janelasmodais.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtGui/QWindowStateChangeEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace zv::ui {

namespace {

struct Abaixo {
    QPointer<QWidget> janela;  // the modal window it was shown over
    bool porRegra = false;     // made modal here, undone when it hides
};

// The window that had the input when each window was shown: the one under it, which gets the
// input back when it closes, also where no window manager hands it back (a modal run over a
// screen shown on its own).
QHash<const QWidget *, QPointer<QWidget>> &sobre() {
    static QHash<const QWidget *, QPointer<QWidget>> s;
    return s;
}

QHash<const QWidget *, Abaixo> &abertas() {
    static QHash<const QWidget *, Abaixo> a;
    return a;
}

QSet<const QWidget *> &vigiadas() {  // windows whose end is watched
    static QSet<const QWidget *> v;
    return v;
}

bool descende(const QWidget *w, const QWidget *de) {
    for (; w; w = w->parentWidget())
        if (w == de) return true;
    return false;
}

bool sujeita(const QWidget *w) {
    if (!w->isWindow()) return false;
    // A window that never takes the input (an alert shown without activation) is left as it is.
    if (w->testAttribute(Qt::WA_ShowWithoutActivating) || (w->windowFlags() & Qt::WindowDoesNotAcceptFocus))
        return false;
    const Qt::WindowType tipo = w->windowType();
    return tipo == Qt::Window || tipo == Qt::Dialog;
}

void vigiar(QWidget *w) {
    if (vigiadas().contains(w)) return;
    vigiadas().insert(w);
    QObject::connect(w, &QObject::destroyed, qApp, [w] {
        abertas().remove(w);
        sobre().remove(w);
        vigiadas().remove(w);
    });
}

void mostrando(QWidget *w) {
    if (QWidget *ativa = QApplication::activeWindow(); ativa && ativa != w && !descende(ativa, w)) {
        sobre().insert(w, ativa);
        vigiar(w);
    }
    QWidget *modal = JanelaModalAbaixo(w);
    if (!modal) return;
    Abaixo &a = abertas()[w];
    a.janela = modal;
    // Shown event comes before the native window: the modality set now holds for this showing.
    if (!w->isModal()) {
        w->setWindowModality(Qt::ApplicationModal);
        a.porRegra = true;
    }
    vigiar(w);
}

// A window closing that has the input gives it to the window under it, when that is still shown.
void devolverEntrada(QWidget *w, QWidget *anterior) {
    if (!anterior || !anterior->isVisible()) return;
    if (QWidget *ativa = QApplication::activeWindow(); ativa && ativa != w && ativa->isVisible()) return;
    // A modal window up that is not that one keeps the input; the rule above gave it already.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != w && !descende(anterior, modal)) return;
    anterior->activateWindow();
}

void escondida(QWidget *w) {
    const QPointer<QWidget> anterior = sobre().take(w);
    const auto it = abertas().find(w);
    if (it == abertas().end()) return devolverEntrada(w, anterior);
    const Abaixo a = *it;
    abertas().erase(it);
    if (a.porRegra) w->setWindowModality(Qt::NonModal);  // shown again over nothing, it is ordinary
    QWidget *volta = a.janela;
    // That window gone meanwhile (a preview outlives the screen that printed it): the modal one up now.
    if (!volta || !volta->isVisible()) volta = JanelaModalAbaixo(w);
    // A window shown modal after this one (the preview its last command opened) keeps the input;
    // where the window system activates late, the one beneath would otherwise be raised over it.
    QWidget *topo = QApplication::activeModalWidget();
    const bool deCima = topo && topo != w && topo != volta && topo->isVisible() && !descende(topo, w);
    if (deCima) volta = topo;
    QWidget *ativa = QApplication::activeWindow();
    if (!volta || !volta->isVisible()) return;
    // A modal window that minimized itself to show this one comes back: minimized, it would
    // hold the input where no one sees it.
    if (volta->isMinimized() && volta->isModal()) volta->setWindowState(volta->windowState() & ~Qt::WindowMinimized);
    if (!deCima && ativa && ativa != w && ativa->isVisible()) return;
    volta->raise();
    volta->activateWindow();
}

// The active window is in front: a panel or window shown later never covers its controls, also
// where no window manager raises what the user works in. Its own tool windows (a look-up list, a
// side panel) stay above it, as a window manager keeps them.
// A modal window shown over it (a preview its command opened) stays in front of it and is the
// one returned.
QWidget *trazerParaFrente(QWidget *w) {
    w->raise();
    for (QObject *o : w->children())
        if (auto *t = qobject_cast<QWidget *>(o); t && t->isWindow() && t->isVisible() && t->windowType() == Qt::Tool)
            t->raise();
    QWidget *modal = JanelaModalAbaixo(w);
    if (!modal || !modal->isVisible()) return w;
    modal->raise();
    return modal;
}

class RegraJanelasModais : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        const QEvent::Type t = evento->type();
        if (t != QEvent::Show && t != QEvent::Hide && t != QEvent::ActivationChange && t != QEvent::WindowStateChange)
            return false;
        if (!objeto->isWidgetType()) return false;
        auto *w = static_cast<QWidget *>(objeto);
        if (!sujeita(w)) return false;
        switch (t) {
        case QEvent::Show:
            if (!evento->spontaneous()) mostrando(w);
            break;
        case QEvent::Hide:
            if (!evento->spontaneous()) escondida(w);
            break;
        case QEvent::ActivationChange:
            if (w->isVisible() && w->isActiveWindow()) trazerParaFrente(w);
            break;
        default:
            // A modal window minimized with no window over it once the work in hand is done (a
            // screen that put itself aside for a window that did not come, or that left already)
            // would hold the input unseen: it comes back.
            if (w->isMinimized() && w->isModal())
                QTimer::singleShot(0, w, [w] {
                    if (w->isVisible() && w->isMinimized() && QApplication::activeModalWidget() == w)
                        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                });
            // Back from minimized: in front, and the one that takes the keys.
            if (w->isVisible() && !w->isMinimized() &&
                (static_cast<QWindowStateChangeEvent *>(evento)->oldState() & Qt::WindowMinimized)) {
                trazerParaFrente(w)->activateWindow();
            }
        }
        return false;
    }
};

// A click that closed its window (a dialog's "Siga", "Ok", "Saída") comes, in a double click,
// with a second one at the same place: the window beneath is there now, and the user never
// aimed at it. That second click (press, double click and its release) goes nowhere.
class CliqueDaJanelaFechada : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        const QEvent::Type t = evento->type();
        if (t == QEvent::Hide && objeto->isWidgetType() && !evento->spontaneous()) {
            // Hidden by the click being handled on it.
            auto *w = static_cast<QWidget *>(objeto);
            if (w->isWindow() && m_ultimo.janela == w) m_fechada = m_ultimo;
            return false;
        }
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::MouseButtonRelease)
            return false;
        if (!objeto->isWidgetType() || !evento->spontaneous()) return false;
        const auto *m = static_cast<QMouseEvent *>(evento);
        QWidget *janela = static_cast<QWidget *>(objeto)->window();
        if (t == QEvent::MouseButtonRelease) {
            m_ultimo = {janela, m->globalPosition().toPoint(), m->timestamp()};
            return std::exchange(m_engolindo, false);
        }
        if (m_engolindo) return true;  // the double click of the press let go
        const Clique fechada = std::exchange(m_fechada, {});
        m_ultimo = {janela, m->globalPosition().toPoint(), m->timestamp()};
        const bool cauda = fechada.quando && janela != fechada.janela.data() && m->timestamp() >= fechada.quando &&
                           m->timestamp() - fechada.quando < ulong(QApplication::doubleClickInterval()) &&
                           (m->globalPosition().toPoint() - fechada.onde).manhattanLength() <= QApplication::startDragDistance();
        if (cauda) m_engolindo = true;
        return cauda;
    }

private:
    struct Clique {
        QPointer<QWidget> janela;
        QPoint onde;
        ulong quando = 0;
    };
    Clique m_ultimo, m_fechada;
    bool m_engolindo = false;
};

}  // namespace

void InstalarRegraJanelasModais() {
    static QPointer<RegraJanelasModais> regra;
    if (regra || !qApp) return;
    regra = new RegraJanelasModais(qApp);
    qApp->installEventFilter(regra);
    qApp->installEventFilter(new CliqueDaJanelaFechada(regra));
}

QWidget *JanelaModalAbaixo(const QWidget *janela) {
    QWidget *modal = QApplication::activeModalWidget();
    // Its own child gets the input anyway; its parent shown under it stays beneath.
    if (!modal || descende(janela, modal) || descende(modal, janela)) return nullptr;
    return modal;
}

bool ModalPelaRegra(const QWidget *janela) {
    const auto it = abertas().constFind(janela);
    return it != abertas().constEnd() && it->porRegra;
}

void DefinirPorCima(QWidget *janela, bool porCima) {
    if (!janela) return;
    Qt::WindowFlags flags = janela->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, porCima);
    if (flags == janela->windowFlags()) return;
    QWindow *nativa = janela->windowHandle();
    if (!janela->isVisible() || !nativa) {
        janela->setWindowFlags(flags);
        return;
    }
    // The widget's flags and the native window's, told apart so the window stays shown.
    janela->overrideWindowFlags(flags);
    nativa->setFlags(flags);
}

QWidget *JanelaInvisivelComEntrada(const char **motivo) {
    const auto achou = [motivo](QWidget *w, const char *porque) {
        if (motivo) *motivo = porque;
        return w;
    };
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) {
        // A modal native window with no widget shown for it.
        QWindow *nativa = QGuiApplication::modalWindow();
        if (nativa && !nativa->isVisible()) return achou(QApplication::activeWindow(), "a hidden modal window");
        return nullptr;
    }
    if (!modal->isVisible()) return achou(modal, "hidden");
    if (modal->isMinimized()) return achou(modal, "minimized");
    if (modal->width() <= 0 || modal->height() <= 0) return achou(modal, "of no size");
    const QRect onde = modal->frameGeometry();
    bool naTela = QGuiApplication::screens().isEmpty();
    for (const QScreen *tela : QGuiApplication::screens()) naTela = naTela || tela->geometry().intersects(onde);
    if (!naTela) return achou(modal, "off every screen");
    return nullptr;
}

}  // namespace zv::ui
