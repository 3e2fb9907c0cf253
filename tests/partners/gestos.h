#pragma once
// A person's gestures on the registers: a click that takes the focus as a mouse click does, a
// click on a grid's cell, a key, a text typed, a tab chosen by its title.
#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

namespace zv::teste {

inline void Clicar(QWidget *w, QPoint ponto = QPoint(-1, -1), Qt::MouseButton botao = Qt::LeftButton) {
    if (ponto.x() < 0) ponto = w->rect().center();
    // The focus a mouse click gives (the window system's clicks do it before the widget sees them).
    QWidget *foco = w;
    while (foco && !(foco->focusPolicy() & Qt::ClickFocus)) foco = foco->parentWidget();
    if (foco && foco->isEnabled()) foco->setFocus(Qt::MouseFocusReason);
    QMouseEvent aperta(QEvent::MouseButtonPress, ponto, w->mapToGlobal(ponto), botao, botao, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    QMouseEvent solta(QEvent::MouseButtonRelease, ponto, w->mapToGlobal(ponto), botao, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}

inline void ClicarCelula(QTableView *grade, int linha, int coluna = 0) {
    const QModelIndex i = grade->model()->index(linha, coluna);
    grade->scrollTo(i);
    Clicar(grade->viewport(), grade->visualRect(i).center());
}

inline void Teclar(QWidget *w, int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString &texto = {}) {
    QKeyEvent aperta(QEvent::KeyPress, tecla, mod, texto);
    QApplication::sendEvent(w, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, mod, texto);
    QApplication::sendEvent(w, &solta);
}

// Each character as its key; the text goes to the widget with the focus in w's window.
inline void Digitar(QWidget *w, const QString &texto) {
    for (const QChar c : texto) {
        QWidget *alvo = w->window()->focusWidget() ? w->window()->focusWidget() : w;
        Teclar(alvo, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
}

// The key as the window system gives it: to the widget with the focus.
inline void TeclarNoFoco(QWidget *janela, int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier,
                         const QString &texto = {}) {
    QWidget *alvo = janela->focusWidget() ? janela->focusWidget() : janela;
    Teclar(alvo, tecla, mod, texto);
}

inline void EscolherAba(QTabWidget *paginas, QWidget *pagina) {
    QTabBar *barra = paginas->tabBar();
    Clicar(barra, barra->tabRect(paginas->indexOf(pagina)).center());
}

// A click on the cell and F2: its editor open, with the focus.
inline QWidget *AbrirEditor(QTableView *grade, int linha, int coluna) {
    ClicarCelula(grade, linha, coluna);
    Teclar(grade, Qt::Key_F2);
    return grade->window()->focusWidget();
}

}  // namespace zv::teste
