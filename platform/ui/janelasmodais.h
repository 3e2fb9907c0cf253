#pragma once
// Windows over modal windows. A window shown while a modal window is up, and not one of its
// own, would get no click or key: it is modal over it for as long as it is shown, and when it
// hides the input goes back to the window beneath. One rule for every window of the program
// (forms, previews, messages, plain windows), kept by a filter on the application. Tool windows
// (side panels, notices, look-up lists, which the window that opens them owns) stay as they are.
class QWidget;

namespace zv::ui {

// Installs the rule once; the form base calls it, so every program with a form has it.
void InstalarRegraJanelasModais();

// The modal window up that `janela` would lie over without owning it or being owned by it.
QWidget *JanelaModalAbaixo(const QWidget *janela);

// True while the window is modal by this rule (shown over a modal window).
bool ModalPelaRegra(const QWidget *janela);

// Puts the window above the others, or back among them, without hiding it: a flag change
// through setWindowFlags hides a shown window, which ends the modal loop of one being run
// with exec() and leaves it shown but no longer waited for.
void DefinirPorCima(QWidget *janela, bool porCima);

// The window that holds the input where the user cannot see it (hidden, minimized, of no
// size, off every screen), with why; none when the input is where the user sees it.
QWidget *JanelaInvisivelComEntrada(const char **motivo = nullptr);

}  // namespace zv::ui
