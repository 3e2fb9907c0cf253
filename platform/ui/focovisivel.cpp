#include "platform/ui/focovisivel.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QWidget>

namespace zv::ui {

bool ControleVisivel(const QWidget *controle) { return controle && controle->isVisible(); }

void MostrarPaginasDe(QWidget *controle) {
    if (!controle || !controle->window()->isVisible()) return;
    QList<QWidget *> paginas;
    for (QWidget *w = controle; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<QStackedWidget *>(w->parentWidget())) paginas.prepend(w);
        // Hidden by its screen, not by a page: showing its pages would only hide what the user has.
        else if (w->isHidden()) return;
    }
    for (QWidget *pagina : paginas) {
        auto *pilha = static_cast<QStackedWidget *>(pagina->parentWidget());
        if (pilha->currentWidget() == pagina || !pagina->isEnabled()) continue;
        // A tab's page is chosen through its tab, so the tab bar shows the same page.
        if (auto *abas = qobject_cast<QTabWidget *>(pilha->parentWidget()); abas && abas->indexOf(pagina) >= 0)
            abas->setCurrentWidget(pagina);
        else
            pilha->setCurrentWidget(pagina);
    }
}

namespace {
// The next control of the window, in its tab order, that the user sees and may enter.
QWidget *proximoVisivel(QWidget *de) {
    QWidget *janela = de->window();
    for (QWidget *w = de->nextInFocusChain(); w && w != de; w = w->nextInFocusChain()) {
        if (w == janela || w->window() != janela) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && ControleVisivel(w) && !w->focusProxy()) return w;
    }
    return nullptr;
}

void conferir(const QPointer<QWidget> &foco) {
    if (!foco || QApplication::focusWidget() != foco || foco->isWindow()) return;
    if (!foco->window()->isVisible() || ControleVisivel(foco)) return;
    // Given, not entered: a field that opens its list when the user enters it stays closed.
    if (QWidget *outro = proximoVisivel(foco)) outro->setFocus(Qt::PopupFocusReason);
    else foco->clearFocus();
}
}  // namespace

void InstalarFocoSoNoVisivel() {
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    static QPointer<QObject> instalado;
    if (!app || instalado) return;
    instalado = new QObject(app);
    // Looked at once the event that moved it has run its course: a screen may focus a field of a
    // panel just before it shows the panel.
    QObject::connect(app, &QApplication::focusChanged, instalado, [](QWidget *, QWidget *novo) {
        if (!novo || ControleVisivel(novo)) return;
        QTimer::singleShot(0, novo, [foco = QPointer<QWidget>(novo)] { conferir(foco); });
    });
}

}  // namespace zv::ui
