#include "support/usuario.h"

#include "platform/sql/gridmodel.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

// The window system's own queue of input, as Qt's platform plugins feed it (the same exported
// entry as the synchronous one QTest uses, declared here as the platform headers declare it).
class Q_GUI_EXPORT QWindowSystemInterface {
public:
    struct AsynchronousDelivery {};
    template <typename Delivery>
    static bool handleKeyEvent(QWindow *window, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                               const QString &text = QString(), bool autorep = false, ushort count = 1);
    template <typename Delivery>
    static bool handleKeyEvent(QWindow *window, ulong timestamp, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                               const QString &text = QString(), bool autorep = false, ushort count = 1);
};

namespace zv::teste {

namespace {

QString semAtalho(QString texto) { return texto.remove(QLatin1Char('&')); }

QPoint centroDaCelula(QAbstractItemView *grade, int linha, int coluna) {
    const QModelIndex i = grade->model()->index(linha, coluna);
    grade->scrollTo(i);
    return grade->visualRect(i).center();
}

int colunaOuAtual(const QAbstractItemView *grade, int coluna) {
    if (coluna >= 0) return coluna;
    if (grade->currentIndex().isValid()) return grade->currentIndex().column();
    auto *t = qobject_cast<const QTableView *>(grade);
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        if (!t || !t->isColumnHidden(c)) return c;
    return 0;
}

int colunaPedida(const QAbstractItemView *grade, const QString &nome) {
    const int c = ColunaDe(grade, nome);
    if (c < 0) ADD_FAILURE() << "column not in the grid " << grade->objectName().toStdString() << ": " << nome.toStdString();
    return c;
}

// The window manager's part, which the offscreen platform lacks: it hands the keyboard back to
// the window the user had before when the active one goes away, and activates a window the user
// clicks (a click on a window a modal one blocks raises the modal one instead).
QList<QPointer<QWindow>> &historico() {
    static QList<QPointer<QWindow>> h;
    static const bool ligado = [] {
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow *w) {
            if (!w || w->type() == Qt::Popup || w->type() == Qt::ToolTip) return;
            h.removeAll(w);
            h.removeAll(nullptr);
            h.append(w);
        });
        return true;
    }();
    (void)ligado;
    return h;
}

QWindow *janelaDe(QWidget *controle) {
    QWidget *janela = controle->window();
    if (!janela->windowHandle()) janela->winId();
    return janela->windowHandle();
}

bool ativar(QWindow *w) {
    if (QGuiApplication::focusWindow() == w) {
        // Hidden and shown again, it kept the window system's focus (no window manager took it
        // away as it hid), so its showing activated nothing: the user's click activates it.
        for (QWidget *dono : QApplication::topLevelWidgets())
            if (dono->windowHandle() == w && dono->isVisible() && QApplication::activeWindow() != dono) {
                QApplication::setActiveWindow(dono);
                Processar();
            }
        return true;
    }
    const QPointer<QWindow> alvo(w);
    w->requestActivate();
    (void)QTest::qWaitFor([&] { return !alvo || QGuiApplication::focusWindow() == alvo; }, 1000);
    return alvo && QGuiApplication::focusWindow() == alvo;
}

// The modal window that keeps the user's input from this one, or none.
QWidget *modalSobre(QWidget *janela) {
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) return nullptr;
    for (QWidget *w = janela; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == modal) return nullptr;
    return modal;
}

// The window that has the keyboard; when the active one went away, the one the window manager
// gives it back to (the last active still shown, else the modal one, else the test's window).
QWindow *janelaDoTeclado(QWidget *janela) {
    historico();
    QWindow *f = QGuiApplication::focusWindow();
    if (f && f->isVisible()) return f;
    QWindow *volta = nullptr;
    const auto &h = historico();
    for (auto i = h.crbegin(); i != h.crend() && !volta; ++i)
        if (*i && (*i)->isVisible()) volta = *i;
    if (!volta)
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) volta = janelaDe(modal);
    if (!volta && janela && janela->window()->isVisible()) volta = janelaDe(janela);
    if (!volta) return QGuiApplication::focusWindow();
    // The window manager gives it the keyboard even where its activation comes late.
    const QPointer<QWindow> guarda(volta);
    ativar(volta);
    if (QWindow *f = QGuiApplication::focusWindow()) return f;
    return guarda && guarda->isVisible() ? guarda.data() : nullptr;
}

// The mouse's own clock: a user's separate clicks lie further apart than the double-click
// time, the two of a double click well inside it. QTest's clock follows it.
int &relogio() {
    static int t = 0;
    t = std::max(t, QTest::lastMouseTimestamp);
    return t;
}

void eventoMouse(QWindow *w, QPoint local, QEvent::Type tipo, Qt::MouseButtons estado, Qt::MouseButton botao, int passo,
                 Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
    int &t = relogio();
    t += passo;
    QTest::lastMouseTimestamp = t;
    qt_handleMouseEvent(w, local, w->mapToGlobal(QPointF(local)), estado, botao, tipo, modificadores, t);
}

// The window on top at a point of the screen: an open popup takes every click; else the shown
// window there that was active last (the window manager raised it), else `antes`.
QWindow *janelaNoPonto(QPointF global, QWindow *antes) {
    if (QWidget *popup = QApplication::activePopupWidget()) return janelaDe(popup);
    const auto &h = historico();
    for (auto i = h.crbegin(); i != h.crend(); ++i)
        if (*i && (*i)->isVisible() && (*i)->geometry().contains(global.toPoint())) return *i;
    return antes && antes->isVisible() ? antes : nullptr;
}

// The button of the click under way, between its press and its release.
struct Apertado {
    QPointer<QWindow> janela;
    QPoint ponto;
    Qt::MouseButton botao = Qt::NoButton;
    Qt::KeyboardModifiers modificadores;
    bool ativo = false, solto = false;
};
Apertado &apertado() {
    static Apertado a;
    return a;
}

// `vezes` clicks of the button at `ponto` of the control, delivered where the window system
// delivers them: the pointer moves there, a modal window drops them, an open popup takes them,
// whatever lies on top at that point gets them.
void clicarEm(QWidget *controle, QPoint ponto, int vezes, Qt::MouseButton botao = Qt::LeftButton,
              Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
    QWidget *topo = controle->window();
    if (!topo->isVisible()) {
        ADD_FAILURE() << "a click on a window not shown: " << topo->objectName().toStdString() << " ("
                      << controle->objectName().toStdString() << ")";
        return;
    }
    historico();
    const QPoint local = controle->mapTo(topo, ponto);
    if (QWidget *ali = topo->childAt(local); ali != controle && !controle->isAncestorOf(ali) && !QApplication::activePopupWidget())
        qWarning() << "click on" << controle << QRect(controle->mapTo(topo, QPoint()), controle->size()) << "lands on"
                   << (ali ? ali : topo) << (ali ? QRect(ali->mapTo(topo, QPoint()), ali->size()) : QRect())
                   << (ali ? ali->parentWidget() : nullptr) << topo->size();
    const QPointer<QWindow> w(janelaDe(topo));
    eventoMouse(w, local, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, 300, modificadores);
    if (!w) return;
    // The window manager activates the window clicked; with a popup open the click is the popup's.
    if (!QApplication::activePopupWidget()) {
        if (QWidget *modal = modalSobre(topo)) ativar(janelaDe(modal));
        else ativar(w);
    }
    const auto clique = [botao, modificadores](QWindow *j, QPoint p, int pausa) {
        const QPointer<QWindow> alvo(j);
        Apertado &a = apertado();
        a = Apertado{alvo, p, botao, modificadores, true, false};
        if (alvo) eventoMouse(alvo, p, QEvent::MouseButtonPress, botao, botao, pausa, modificadores);
        const bool solto = a.solto;
        a.ativo = false;
        if (alvo && !solto) eventoMouse(alvo, p, QEvent::MouseButtonRelease, Qt::NoButton, botao, 70, modificadores);
    };
    if (!w) return;
    const QPointF global = w->mapToGlobal(QPointF(local));
    // A notice kept on top of the others (it never takes the activation, so it is not in the
    // history) that lies over that point takes the click, unless it lets the clicks through.
    QWindow *alvo = w;
    const Qt::WindowFlags aviso = Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
    if (!(w->flags() & Qt::WindowStaysOnTopHint) && !QApplication::activePopupWidget())
        for (QWindow *j : QGuiApplication::topLevelWindows())
            if (j != w && j->isVisible() && (j->flags() & aviso) == aviso &&
                !(j->flags() & Qt::WindowTransparentForInput) && j->geometry().contains(global.toPoint()))
                alvo = j;
    clique(alvo, alvo->mapFromGlobal(global).toPoint(), 400);
    // The second click waits in the queue: work the first one started and that reads the queue
    // (a progress, a modal window) gets it, as from a quick hand. It lands on what is at that
    // place of the screen by then (the next message the first click brought up); the first may
    // have closed and freed the window.
    for (int i = 1; i < vezes; ++i)
        QMetaObject::invokeMethod(qApp, [clique, global, w] {
            if (QWindow *j = janelaNoPonto(global, w)) clique(j, j->mapFromGlobal(global).toPoint(), 70);
        }, Qt::QueuedConnection);
    Processar();
}

void eventoTecla(QWindow *w, QEvent::Type tipo, int tecla, Qt::KeyboardModifiers mod, const QString &texto) {
    qt_handleKeyEvent(w, tipo, tecla, mod, texto, false, 1);
}

// A key as the keyboard sends it to the window that has the keyboard: modifiers pressed first.
void teclar(QWidget *janela, int tecla, Qt::KeyboardModifiers mod, const QString &texto) {
    QPointer<QWindow> w = janelaDoTeclado(janela);
    if (!w) {
        ADD_FAILURE() << "no window has the keyboard";
        return;
    }
    static const std::pair<Qt::KeyboardModifier, Qt::Key> modificadores[] = {
        {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
    Qt::KeyboardModifiers apertados;
    for (const auto &[m, k] : modificadores)
        if (mod & m && w) {
            eventoTecla(w, QEvent::KeyPress, k, apertados, {});
            apertados |= m;
        }
    if (w) eventoTecla(w, QEvent::KeyPress, tecla, mod, texto);
    Processar();
    // The key may have closed its window: the release goes where the keyboard is now.
    if (!w || !w->isVisible()) w = QGuiApplication::focusWindow();
    if (w) eventoTecla(w, QEvent::KeyRelease, tecla, mod, texto);
    for (auto i = std::crbegin(modificadores); i != std::crend(modificadores); ++i)
        if (mod & i->first && w) {
            apertados &= ~i->first;
            eventoTecla(w, QEvent::KeyRelease, i->second, apertados, {});
        }
}

// The key and text a keyboard sends for a character.
std::tuple<int, Qt::KeyboardModifiers, QString> teclaDe(const QString &c) {
    if (c == QLatin1String("\n") || c == QLatin1String("\r")) return {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
    if (c == QLatin1String("\t")) return {Qt::Key_Tab, Qt::NoModifier, c};
    if (c == QLatin1String("\b")) return {Qt::Key_Backspace, Qt::NoModifier, c};
    const char32_t u = c.toUcs4().value(0);
    const QChar q = c.at(0);
    if (c.size() == 1 && q.isLetter())
        return {int(q.toUpper().unicode()), q.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, c};
    return {int(u), Qt::NoModifier, c};
}

// The characters of a text, a pair of surrogates as one.
QStringList caracteres(const QString &texto) {
    QStringList r;
    for (int i = 0; i < texto.size(); ++i) {
        if (texto.at(i).isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            r << texto.mid(i, 2);
            ++i;
        } else {
            r << texto.mid(i, 1);
        }
    }
    return r;
}

// A letter a Brazilian keyboard writes with a dead key first (ã, é, ô, à, ü; not ç, a key of its own).
bool deTeclaMorta(const QString &c) {
    const QString d = c.normalized(QString::NormalizationForm_D);
    return d.size() == 2 && d.at(0).isLetter() && d.at(1).unicode() >= 0x300 && d.at(1).unicode() <= 0x308;
}

}  // namespace

void SoltarMouse() {
    Apertado &a = apertado();
    if (!a.ativo || a.solto) return;
    a.solto = true;
    if (a.janela) eventoMouse(a.janela, a.ponto, QEvent::MouseButtonRelease, Qt::NoButton, a.botao, 70, a.modificadores);
}

void Processar() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Mostrar(QWidget *janela) {
    const QPointer<QWidget> j(janela);
    janela->show();
    // The window system's focus window too: shortcuts and mnemonics look there.
    janela->activateWindow();
    // One that kept the window system's focus while no window was the active one (the desktop
    // took the activation away and gives it back) gets it at once: no activation event comes.
    if (QWidget *w = janela->window(); w->windowHandle() && QGuiApplication::focusWindow() == w->windowHandle() &&
                                       QApplication::activeWindow() != w)
        QApplication::setActiveWindow(w);
    // It may close (and free itself) while the activation comes: a look-up list does when the
    // window it serves goes. A window of its own that its activation opened (the list of the
    // field that got the focus) has the keyboard then, as the window manager leaves it.
    const auto pronta = [&j] {
        if (!j || !j->isVisible() || j->isActiveWindow()) return true;
        for (QWidget *w = QApplication::activeWindow(); w; w = w->parentWidget())
            if (w->window() == j->window()) return true;
        return false;
    };
    if (!QTest::qWaitFor(pronta, 2000) && j) QApplication::setActiveWindow(j->window());
    Processar();
}

int ColunaDe(const QAbstractItemView *grade, const QString &campoOuTitulo) {
    const QAbstractItemModel *m = grade->model();
    for (int c = 0; m && c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal, sql::DatasetModel::FieldNameRole).toString().compare(campoOuTitulo, Qt::CaseInsensitive) == 0)
            return c;
    for (int c = 0; m && c < m->columnCount(); ++c)
        if (semAtalho(m->headerData(c, Qt::Horizontal).toString()) == semAtalho(campoOuTitulo)) return c;
    return -1;
}

void ClicarCelula(QAbstractItemView *grade, int linha, int coluna) {
    coluna = colunaOuAtual(grade, coluna);
    clicarEm(grade->viewport(), centroDaCelula(grade, linha, coluna), 1);
}

void ClicarCelula(QAbstractItemView *grade, int linha, const QString &coluna) {
    ClicarCelula(grade, linha, colunaPedida(grade, coluna));
}

void ClicarDuasVezes(QAbstractItemView *grade, int linha, int coluna) {
    coluna = colunaOuAtual(grade, coluna);
    clicarEm(grade->viewport(), centroDaCelula(grade, linha, coluna), 2);
}

void ClicarDuasVezes(QAbstractItemView *grade, int linha, const QString &coluna) {
    ClicarDuasVezes(grade, linha, colunaPedida(grade, coluna));
}

void ClicarTitulo(QAbstractItemView *grade, int coluna) {
    auto *t = qobject_cast<QTableView *>(grade);
    if (!t) {
        ADD_FAILURE() << "a grid without titles";
        return;
    }
    QHeaderView *h = t->horizontalHeader();
    // A title out of the grid's shown part: the user scrolls the grid sideways to it first.
    QScrollBar *lado = t->horizontalScrollBar();
    const auto aDireita = [h, coluna] { return h->sectionViewportPosition(coluna) + h->sectionSize(coluna) > h->viewport()->width(); };
    while (h->sectionViewportPosition(coluna) > 0 && aDireita() && lado->value() < lado->maximum())
        lado->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    while (h->sectionViewportPosition(coluna) < 0 && lado->value() > lado->minimum())
        lado->triggerAction(QAbstractSlider::SliderSingleStepSub);
    clicarEm(h->viewport(), QPoint(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2), 1);
}

QWidget *EditorAberto(const QAbstractItemView *grade) {
    if (QWidget *e = grade->indexWidget(grade->currentIndex()); e && !e->isHidden()) return e;
    for (QObject *o : grade->viewport()->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !w->isHidden() && w->focusPolicy() != Qt::NoFocus) return w;
    }
    return nullptr;
}

QWidget *DigitarNaCelula(QAbstractItemView *grade, int linha, int coluna, const QString &texto) {
    coluna = colunaOuAtual(grade, coluna);
    const QModelIndex celula = grade->model()->index(linha, coluna);
    const bool jaDestacada = grade->currentIndex() == celula && grade->selectionModel() &&
                             grade->selectionModel()->isSelected(celula);
    ClicarCelula(grade, linha, coluna);
    // A click on the cell already highlighted opens its editor once the double-click time is
    // over; until then the view takes no other way in (F2 included).
    bool aberto = EditorAberto(grade) != nullptr;
    if (!aberto && jaDestacada && (grade->editTriggers() & QAbstractItemView::SelectedClicked))
        aberto = QTest::qWaitFor([grade] { return EditorAberto(grade) != nullptr; }, QApplication::doubleClickInterval() + 200);
    if (!aberto) {
        if (grade->editTriggers() & QAbstractItemView::EditKeyPressed) Tecla(grade, Qt::Key_F2);
        else ClicarDuasVezes(grade, linha, coluna);
    }
    QWidget *editor = EditorAberto(grade);
    if (!editor) {
        ADD_FAILURE() << "no cell editor opened at " << linha << "," << coluna;
        return nullptr;
    }
    Tecla(grade, Qt::Key_A, Qt::ControlModifier);
    Digitar(grade, texto);
    return EditorAberto(grade);
}

QWidget *DigitarNaCelula(QAbstractItemView *grade, int linha, const QString &coluna, const QString &texto) {
    return DigitarNaCelula(grade, linha, colunaPedida(grade, coluna), texto);
}

void Tecla(QWidget *janela, int tecla, Qt::KeyboardModifiers modificadores) {
    // The key may close a window that frees itself: everything after it checks the window is alive.
    QPointer<QWidget> topo = janela->window();
    QString texto;
    if (!(modificadores & (Qt::ControlModifier | Qt::AltModifier))) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) texto = QStringLiteral("\r");
        else if (tecla == Qt::Key_Tab) texto = QStringLiteral("\t");
        else if (tecla == Qt::Key_Backspace) texto = QStringLiteral("\b");
        else if (tecla == Qt::Key_Escape) texto = QStringLiteral("\x1b");
        else if (tecla == Qt::Key_Delete) texto = QStringLiteral("\x7f");
        else if (tecla >= Qt::Key_Space && tecla <= Qt::Key_AsciiTilde) {
            const QChar c(tecla);
            texto = modificadores & Qt::ShiftModifier ? QString(c) : QString(c.toLower());
        }
    }
    teclar(janela, tecla, modificadores, texto);
    Processar();
    // A button's mnemonic (Alt+letter) presses it and clicks a moment later.
    const auto apertados = [&topo] {
        if (!topo) return false;
        for (QAbstractButton *b : topo->findChildren<QAbstractButton *>())
            if (b->isDown()) return true;
        return false;
    };
    if (apertados() && !QTest::qWaitFor([&] { return !apertados(); }, 1000))
        ADD_FAILURE() << "a button pressed by its mnemonic was never released";
    Processar();
}

void Esc(QWidget *janela) { Tecla(janela, Qt::Key_Escape); }

void Digitar(QWidget *janela, const QString &texto) {
    const QPointer<QWidget> j(janela);
    for (const QString &c : caracteres(texto)) {
        const auto [tecla, mod, t] = teclaDe(c);
        teclar(j, tecla, mod, t);
    }
    Processar();
}

namespace {
// A character's key pressed and let go, queued for the window `w`: handled when the program
// next reads its input.
void naFila(QWindow *w, const QString &c) {
    const auto fila = [w](QEvent::Type tipo, int tecla, Qt::KeyboardModifiers mod, const QString &t) {
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(w, tipo, tecla, mod, t);
    };
    const auto [tecla, mod, t] = teclaDe(c);
    if (mod & Qt::ShiftModifier) fila(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, {});
    fila(QEvent::KeyPress, tecla, mod, t);
    fila(QEvent::KeyRelease, tecla, mod, t);
    if (mod & Qt::ShiftModifier) fila(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, {});
}
}  // namespace

void DigitarDeUmaVez(QWidget *janela, const QString &texto) {
    QWindow *w = janelaDoTeclado(janela);
    if (!w) {
        ADD_FAILURE() << "no window has the keyboard";
        return;
    }
    for (const QString &c : caracteres(texto)) naFila(w, c);
    // The loop goes on running after the queue is read, as it does under a person's hands.
    Processar();
    Processar();
}

namespace {
// A window manager hands the keyboard to a window some moments after the program shows it: the
// keys pressed meanwhile still go to the window that had it.
struct TrocaDoTeclado {
    QPointer<QWindow> antes;
    QElapsedTimer desde;
};
TrocaDoTeclado &trocaDoTeclado() {
    static TrocaDoTeclado t;
    static QPointer<QWindow> atual = QGuiApplication::focusWindow();
    static const bool ligado = [] {
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow *w) {
            if (w == atual) return;
            t.antes = atual;
            atual = w;
            t.desde.start();
        });
        return true;
    }();
    (void)ligado;
    return t;
}
}  // namespace

void DigitarAoFundo(QWidget *janela, const QString &texto, int ms, std::function<void()> depois) {
    const QPointer<QWidget> j(janela);
    const QStringList teclas = caracteres(texto);
    trocaDoTeclado();
    for (qsizetype i = 0; i < teclas.size(); ++i)
        // Each key its own timer: one whose key raised a message still fires while it is up.
        QTimer::singleShot(int(i) * ms, qApp, [j, c = teclas.at(i)] {
            const TrocaDoTeclado &troca = trocaDoTeclado();
            // A window holding the keyboard gets every key at once, whatever the desktop does.
            if (QWidget *preso = QWidget::keyboardGrabber(); preso && preso->isVisible())
                naFila(janelaDe(preso), c);
            else if (troca.antes && troca.antes->isVisible() && troca.desde.isValid() && troca.desde.elapsed() < AtrasoDoTeclado)
                naFila(troca.antes, c);
            else if (QWindow *w = janelaDoTeclado(j))
                naFila(w, c);
        });
    if (depois) QTimer::singleShot(int(teclas.size()) * ms, qApp, std::move(depois));
}

void TeclaAtrasada(QWidget *janela, int tecla, Qt::KeyboardModifiers modificadores, int antes) {
    QWindow *w = janelaDoTeclado(janela);
    if (!w) {
        ADD_FAILURE() << "no window has the keyboard";
        return;
    }
    // The window system's clock now: the stamp of a Shift pressed and let go (no typing).
    struct Carimbo : QObject {
        ulong agora = 0;
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Shift)
                agora = static_cast<QKeyEvent *>(e)->timestamp();
            return false;
        }
    } carimbo;
    qApp->installEventFilter(&carimbo);
    eventoTecla(w, QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, {});
    eventoTecla(w, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, {});
    qApp->removeEventFilter(&carimbo);
    const ulong quando = carimbo.agora > ulong(antes) ? carimbo.agora - ulong(antes) : 1;
    for (QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(w, quando, tipo, tecla, modificadores);
    Processar();
}

void DigitarComAcentos(QWidget *janela, const QString &texto) {
    const QPointer<QWidget> j(janela);
    for (const QString &c : caracteres(texto)) {
        if (!deTeclaMorta(c)) {
            Digitar(j, c);
            continue;
        }
        // The dead key and the letter go to the input method, which commits the letter to the
        // focused control with no key event at all.
        janelaDoTeclado(j);
        QObject *foco = QGuiApplication::focusObject();
        QInputMethodQueryEvent pergunta(Qt::ImEnabled);
        if (foco) QCoreApplication::sendEvent(foco, &pergunta);
        if (!foco || !pergunta.value(Qt::ImEnabled).toBool()) {
            Digitar(j, c);
            continue;
        }
        QInputMethodEvent composta;
        composta.setCommitString(c);
        QCoreApplication::sendEvent(foco, &composta);
        Processar();
    }
}

void Clicar(QWidget *controle) { clicarEm(controle, controle->rect().center(), 1); }

void TrocarAba(QTabWidget *abas, int indice) {
    QTabBar *barra = abas->tabBar();
    clicarEm(barra, barra->tabRect(indice).center(), 1);
}

void TrocarAba(QTabWidget *abas, const QString &legenda) {
    for (int i = 0; i < abas->count(); ++i)
        if (semAtalho(abas->tabText(i)) == semAtalho(legenda)) return TrocarAba(abas, i);
    ADD_FAILURE() << "no tab " << legenda.toStdString();
}

void ClicarBotao(QWidget *janela, const QString &nomeOuLegenda) {
    const QString legenda = semAtalho(nomeOuLegenda);
    for (QAbstractButton *b : janela->window()->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || !b->isEnabled()) continue;
        if (b->objectName() != nomeOuLegenda && semAtalho(b->text()) != legenda) continue;
        Clicar(b);
        return;
    }
    ADD_FAILURE() << "no visible, enabled button " << nomeOuLegenda.toStdString();
}

QString TextoCelula(const QAbstractItemView *grade, int linha, int coluna) {
    return grade->model()->index(linha, coluna).data(Qt::DisplayRole).toString();
}

QString TextoCelula(const QAbstractItemView *grade, int linha, const QString &coluna) {
    return TextoCelula(grade, linha, colunaPedida(grade, coluna));
}

int LinhaDestacada(const QAbstractItemView *grade) {
    return grade->currentIndex().isValid() ? grade->currentIndex().row() : -1;
}

void ClicarNo(QTreeWidget *arvore, QTreeWidgetItem *no) {
    for (QTreeWidgetItem *pai = no->parent(); pai; pai = pai->parent()) pai->setExpanded(true);
    arvore->scrollToItem(no);
    // The shown part of the node: a wide one runs past the tree's edge.
    const QRect r = arvore->visualItemRect(no).intersected(arvore->viewport()->rect());
    if (!r.isValid()) {
        ADD_FAILURE() << "node not shown: " << no->text(0).toStdString();
        return;
    }
    clicarEm(arvore->viewport(), r.center(), 1);
}

void Escolher(QComboBox *combo, const QString &texto) {
    const int i = combo->findText(texto);
    if (i < 0) {
        ADD_FAILURE() << "no item " << texto.toStdString() << " in " << combo->objectName().toStdString();
        return;
    }
    // Opened by a click on its arrow (an editable combo's edit takes a click for itself).
    QStyleOptionComboBox opcao;
    opcao.initFrom(combo);
    opcao.editable = combo->isEditable();
    const QRect seta = combo->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxArrow, combo);
    clicarEm(combo, seta.isValid() ? seta.center() : combo->rect().center(), 1);
    QAbstractItemView *lista = combo->view();
    if (!lista->isVisible()) {
        ADD_FAILURE() << "the list of " << combo->objectName().toStdString() << " did not open";
        return;
    }
    // Keys in the open list (the popup takes them): to its top, down to the item, Enter. A click
    // on the item may come within the double-click time of the opening one, which the list ignores.
    Tecla(combo, Qt::Key_Home);
    for (int k = 0; k < i; ++k) Tecla(combo, Qt::Key_Down);
    Tecla(combo, Qt::Key_Return);
}

void ClicarDuasVezes(QWidget *controle) { clicarEm(controle, controle->rect().center(), 2); }

void ClicarCaixa(QWidget *caixa) {
    QStyleOptionButton opcao;
    opcao.initFrom(caixa);
    const bool radio = qobject_cast<QRadioButton *>(caixa);
    const QRect r = caixa->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                                   &opcao, caixa);
    clicarEm(caixa, r.center(), 1);
}

void EscolherNoCombo(QComboBox *combo, const QString &texto) {
    if (combo->isEditable()) return DigitarNoCampo(combo->lineEdit(), texto);
    Escolher(combo, texto);
}

void DigitarNoCampo(QWidget *edit, const QString &texto) {
    Clicar(edit);
    Tecla(edit, Qt::Key_A, Qt::ControlModifier);
    if (texto.isEmpty()) Tecla(edit, Qt::Key_Delete);
    else Digitar(edit, texto);
}

void AbrirPaginasDe(QWidget *controle) {
    QList<std::pair<QTabWidget *, int>> abas;
    for (QWidget *w = controle; w; w = w->parentWidget())
        if (auto *t = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (const int i = t->indexOf(w); i >= 0) abas.prepend({t, i});
    for (const auto &[t, i] : abas) {
        if (t->currentIndex() == i) continue;
        if (!t->tabBar()->isHidden()) {
            TrocarAba(t, i);
            continue;
        }
        // Tabs the screen hid for buttons of its own: the button of that page's caption.
        for (QAbstractButton *b : t->window()->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->isEnabled() && !t->isAncestorOf(b) && semAtalho(b->text()) == semAtalho(t->tabText(i))) {
                Clicar(b);
                break;
            }
    }
}

void ClicarEm(QWidget *controle, QPoint ponto, Qt::MouseButton botao, Qt::KeyboardModifiers modificadores) {
    clicarEm(controle, ponto.x() < 0 ? controle->rect().center() : ponto, 1, botao, modificadores);
}

void ClicarNoMenu(QMenu *menu, QAction *acao) {
    if (!menu->isVisible() || !menu->actions().contains(acao)) {
        ADD_FAILURE() << "the menu is not open with " << acao->text().toStdString();
        return;
    }
    clicarEm(menu, menu->actionGeometry(acao).center(), 1);
}

void MoverMouse(QWidget *controle, QPoint ponto) {
    QWidget *topo = controle->window();
    if (!topo->isVisible()) {
        ADD_FAILURE() << "the pointer over a window not shown";
        return;
    }
    eventoMouse(janelaDe(topo), controle->mapTo(topo, ponto), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, 300);
    Processar();
}

// Every helper goes through the window system; these names stay for the tests that say so.
void ClicarPelaJanela(QWidget *controle) { Clicar(controle); }

void ClicarDuasVezesPelaJanela(QWidget *controle, QPoint ponto) { clicarEm(controle, ponto, 2); }

void TeclaPelaJanela(QWidget *janela, int tecla) { Tecla(janela, tecla); }

bool RecebeEntrada(QWidget *janela) {
    // A mouse move reaches the window unless a modal window blocks it.
    struct Escuta : QObject {
        bool chegou = false;
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::MouseMove) chegou = true;
            return false;
        }
    } escuta;
    QWindow *w = janelaDe(janela);
    w->installEventFilter(&escuta);
    // A move to where the pointer already is counts for nothing: each probe moves it.
    static int vez = 0;
    eventoMouse(w, QPoint(2 + vez++ % 2, 2), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, 50);
    Processar();
    w->removeEventFilter(&escuta);
    return escuta.chegou;
}

}  // namespace zv::teste
