#include "platform/ui/trabalho.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtGui/QShortcut>
#include <QtWidgets/QWidget>

namespace zv::ui {

namespace {

struct Estado {
    QPointer<QWidget> janela;
    int nivel = 0;
    bool fecharDepois = false;
    bool tinhaCursor = false;  // the window's own cursor before the work
    QCursor cursor;
};

QHash<const QWidget *, Estado> &ocupadas() {
    static QHash<const QWidget *, Estado> o;
    return o;
}

constexpr const char *livre = "zvLivreDuranteTrabalho";

bool comando(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

// The window a command or a close is meant for: the widget's own, a shortcut's owner's, or
// (an action's shortcut) the active one.
const QWidget *janelaDo(QObject *receptor, QEvent::Type t) {
    if (receptor->isWidgetType()) return static_cast<QWidget *>(receptor)->window();
    if (t != QEvent::Shortcut) return nullptr;
    if (auto *atalho = qobject_cast<QShortcut *>(receptor)) {
        if (auto *dono = qobject_cast<QWidget *>(atalho->parent())) return dono->window();
        return nullptr;
    }
    return QApplication::activeWindow();
}

class FiltroTrabalho : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *receptor, QEvent *evento) override {
        if (ocupadas().isEmpty()) return false;
        const QEvent::Type t = evento->type();
        if (t == QEvent::Close) {
            if (!receptor->isWidgetType() || !static_cast<QWidget *>(receptor)->isWindow()) return false;
            auto it = ocupadas().find(static_cast<QWidget *>(receptor));
            if (it == ocupadas().end()) return false;
            it->fecharDepois = true;
            evento->ignore();
            return true;
        }
        if (!comando(t)) return false;
        // A control that gives the work up (or leaves) still answers while it runs.
        if (receptor->isWidgetType() && receptor->property(livre).toBool()) return false;
        const QWidget *janela = janelaDo(receptor, t);
        if (!janela || !ocupadas().contains(janela)) return false;
        evento->accept();  // taken: nothing else acts on it
        return true;
    }
};

void instalarFiltro() {
    static QPointer<FiltroTrabalho> filtro;
    if (filtro || !QCoreApplication::instance()) return;
    filtro = new FiltroTrabalho(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filtro);
}

}  // namespace

TrabalhoEmCurso::TrabalhoEmCurso(QWidget *janela) : m_janela(janela ? janela->window() : nullptr) {
    if (!m_janela) return;
    instalarFiltro();
    Estado &e = ocupadas()[m_janela];
    if (e.nivel++ == 0) {
        e.janela = m_janela;
        e.fecharDepois = false;
        // The window's own cursor, not the application's: a question or a form the work opens
        // shows its normal pointer.
        e.tinhaCursor = m_janela->testAttribute(Qt::WA_SetCursor);
        e.cursor = m_janela->cursor();
        m_janela->setCursor(Qt::WaitCursor);
    }
}

TrabalhoEmCurso::~TrabalhoEmCurso() {
    if (!m_janela) return;
    auto it = ocupadas().find(m_janela);
    if (it == ocupadas().end() || --it->nivel > 0) return;
    const QPointer<QWidget> janela = it->janela;
    const bool fechar = it->fecharDepois;
    if (janela) {
        if (it->tinhaCursor) janela->setCursor(it->cursor);
        else janela->unsetCursor();
    }
    ocupadas().erase(it);
    // The close asked during the work runs after it, from the event loop, not on its stack.
    if (fechar && janela)
        QMetaObject::invokeMethod(
            janela.data(), [janela] { if (janela) janela->close(); }, Qt::QueuedConnection);
}

bool TrabalhoEmCurso::Ocupada(const QWidget *janela) {
    return janela && ocupadas().contains(janela->window());
}

bool TrabalhoEmCurso::FechamentoPedido(const QWidget *janela) {
    if (!janela) return false;
    const auto it = ocupadas().constFind(janela->window());
    return it != ocupadas().constEnd() && it->fecharDepois;
}

void LivreDuranteTrabalho(QWidget *controle) { controle->setProperty(livre, true); }

bool Trabalhar(QWidget *janela, const std::function<void()> &trabalho) {
    if (TrabalhoEmCurso::Ocupada(janela)) return false;
    TrabalhoEmCurso guarda(janela);
    trabalho();
    return true;
}

namespace {
// One field's state: whether its action ran since it got the focus, and whether it is running.
class Confirmacao : public QObject {
public:
    Confirmacao(QLineEdit *campo, std::function<void()> acao) : QObject(campo), m_acao(std::move(acao)) {
        campo->installEventFilter(this);
    }
    void Enter() { rodar(); }
    void Editado() { m_rodou = false; }  // typed again: leaving acts on the new text
    void Saida() {
        if (!m_rodou) rodar();
    }
    bool eventFilter(QObject *, QEvent *evento) override {
        if (evento->type() == QEvent::FocusIn && !m_rodando) m_rodou = false;
        return false;
    }

private:
    void rodar() {
        if (m_rodando) return;
        m_rodou = true;
        m_rodando = true;
        struct Fim {
            bool &r;
            ~Fim() { r = false; }
        } fim{m_rodando};
        m_acao();
    }
    std::function<void()> m_acao;
    bool m_rodou = false, m_rodando = false;
};
}  // namespace

void AoConfirmar(QLineEdit *campo, QObject *contexto, std::function<void()> acao) {
    auto *c = new Confirmacao(campo, std::move(acao));
    QObject::connect(campo, &QLineEdit::textEdited, c, [c] { c->Editado(); });
    QObject::connect(campo, &QLineEdit::returnPressed, contexto, [c] { c->Enter(); });
    // Enter also emits editingFinished: that one finds the action already run.
    QObject::connect(campo, &QLineEdit::editingFinished, contexto, [c] { c->Saida(); });
}

}  // namespace zv::ui
