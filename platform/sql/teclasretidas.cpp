#include "platform/sql/teclasretidas.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

namespace zv::sql {

bool TeclaAltera(const QKeyEvent *k, bool spin) {
    for (QKeySequence::StandardKey s : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
                                        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord,
                                        QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine})
        if (k->matches(s)) return true;
    switch (k->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return spin;
    default: break;
    }
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = k->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

TeclasSobPergunta::TeclasSobPergunta(QWidget *alvo) : m_janela(alvo->window()) {
    QCoreApplication::instance()->installEventFilter(this);
}

TeclasSobPergunta::~TeclasSobPergunta() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool TeclasSobPergunta::eventFilter(QObject *objeto, QEvent *e) {
    if (!objeto->isWidgetType()) {
        // Keys already on their way to the window when the question opened come to its native
        // window, which the question blocks: they are held with the rest, whatever their timing.
        auto *janela = qobject_cast<QWindow *>(objeto);
        if (!janela || !m_janela || janela != m_janela->windowHandle()) return false;
    } else if (auto *w = static_cast<QWidget *>(objeto);
               w->window() != m_janela && w->testAttribute(Qt::WA_InputMethodEnabled)) {
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        if (!TeclaAltera(static_cast<QKeyEvent *>(e), false)) return false;
    } else if (e->type() == QEvent::InputMethod) {
        if (static_cast<QInputMethodEvent *>(e)->commitString().isEmpty()) return false;
    } else {
        return false;
    }
    retidas.emplace_back(e->clone());
    return true;
}

void VoltarAoCampo(QWidget *campo, std::vector<std::unique_ptr<QEvent>> teclas) {
    if (!campo || !campo->isVisible() || !campo->isEnabled()) return;
    QPointer<QWidget> alvo(campo);
    campo->setFocus(Qt::OtherFocusReason);
    QLineEdit *edicao = qobject_cast<QLineEdit *>(campo);
    if (auto *combo = qobject_cast<QComboBox *>(campo)) edicao = combo->lineEdit();
    if (edicao) edicao->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(campo)) spin->selectAll();
    for (auto &t : teclas)
        if (alvo) QCoreApplication::sendEvent(edicao ? static_cast<QWidget *>(edicao) : alvo.data(), t.get());
}

void EntregarAoFoco(QWidget *janela, std::vector<std::unique_ptr<QEvent>> teclas) {
    QPointer<QWidget> foco = janela ? janela->window()->focusWidget() : nullptr;
    for (auto &t : teclas)
        if (foco) QCoreApplication::sendEvent(foco, t.get());
}

void EntregarAoFimDoEvento(std::unique_ptr<TeclasSobPergunta> retencao, QObject *contexto,
                           std::function<void(std::vector<std::unique_ptr<QEvent>>)> entregar) {
    std::shared_ptr<TeclasSobPergunta> viva(std::move(retencao));
    QTimer::singleShot(0, contexto, [viva, entregar = std::move(entregar)]() mutable {
        std::vector<std::unique_ptr<QEvent>> teclas = std::move(viva->retidas);
        viva.reset();  // what is handed over is not held again
        entregar(std::move(teclas));
    });
}

}  // namespace zv::sql
