#pragma once
// Work under way on a window. A handler whose work lets window events run (progress bars,
// pauses, message pumping, nested loops) runs under this guard: while it lives, the window's
// commands (mouse clicks and double-clicks, keys, shortcuts, the wheel, context menus) are
// dropped, the window shows the wait cursor, and a close asked of the window is held back and done
// once the work has ended, never inside it. Other windows (a question the work asks, a form it
// opens) are not touched.
//
//   connect(BtSiga, &QToolButton::clicked, this, EmTrabalho(this, [this] { BtGerarClick(); }));
//
//   void TFrmX::BtProcessarClick() {
//       ui::TrabalhoEmCurso trabalho(this);   // until the end of the handler
//       ...
//   }
#include <functional>

class QLineEdit;
class QObject;
class QWidget;

namespace zv::ui {

class TrabalhoEmCurso {
public:
    explicit TrabalhoEmCurso(QWidget *janela);
    ~TrabalhoEmCurso();
    TrabalhoEmCurso(const TrabalhoEmCurso &) = delete;
    TrabalhoEmCurso &operator=(const TrabalhoEmCurso &) = delete;

    // True while work runs on the widget's window.
    static bool Ocupada(const QWidget *janela);
    // True when the window was asked to close while its work runs (the close waits for the
    // work): work that can be given up gives itself up.
    static bool FechamentoPedido(const QWidget *janela);

private:
    QWidget *m_janela;
};

// The control (a "Sair" or a give-up button) still takes clicks and keys while work runs on its
// window; its handler decides what that means for the work.
void LivreDuranteTrabalho(QWidget *controle);

// Runs the work under the guard of the widget's window; a call that arrives while work already
// runs there (a timer, a queued call) does nothing and returns false.
bool Trabalhar(QWidget *janela, const std::function<void()> &trabalho);

// A handler for connect() that runs `fn` under the guard, as Trabalhar does.
template <class F> auto EmTrabalho(QWidget *janela, F fn) {
    return [janela, fn] { Trabalhar(janela, fn); };
}

// The action of a field that acts both on Enter and on being left (the system's OnExit): it runs
// on Enter, and on leaving the field unless it already ran since the field got the focus, so an
// Enter that also moves the focus (the action's own, or the form's next field) runs it once. Its
// own focus changes while it runs do not run it again; text typed after it ran runs it on leaving.
void AoConfirmar(QLineEdit *campo, QObject *contexto, std::function<void()> acao);

}  // namespace zv::ui
