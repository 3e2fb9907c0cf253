#pragma once
// When a field is entered. The form base keeps track of the focus to tell it.
class QEvent;
class QObject;
class QWidget;

namespace zv::ui {

// True when the event is the user entering the field (a look-up field opens its list then):
// the focus coming in by a click, Tab, Enter or the program, or with its window becoming active
// when the focus was moved to it while the window was not; and a click into the field that
// already has the focus. The focus handed back to the field it left for another window (a
// list, a message) or by a pop-up does not enter it again.
bool EntrouNoCampo(const QObject *objeto, const QEvent *evento);

// A message sends the user back to the field it is about: the focus goes there (also while the
// message's window still has the activation) and does not enter it, so its list does not open
// over the keys typed under the message.
void DevolverAoCampo(QWidget *campo);

// The input the focus of the form holding `janela` last left (a click on a button took it), or none.
QWidget *UltimaEntrada(const QWidget *janela);
// The input the user last typed into in the window of `janela` (a key or a commit that changed
// its text), or none.
QWidget *UltimaDigitada(const QWidget *janela);
// Where the user left the caret of an input (leaving selects its text, the program giving the
// focus back selects it again: both move it), else where it is. -1 for an input without a caret.
int CursorAoSair(const QWidget *entrada);

// True when the focus event hands the field back with its window (active again, the focus where
// the user left it): the field is as he left it, its text is not selected again, or the next key
// typed would replace it.
bool DevolvidoComAJanela(const QObject *objeto, const QEvent *evento);

}  // namespace zv::ui
