#pragma once
// A screen driven as a user drives it: real mouse and key events on the widgets, offscreen.
// A test shows the window first (Mostrar), then clicks, types and presses keys; it never moves
// a dataset or calls a handler where a user would click or type.
//
//   zv::teste::Mostrar(&form);
//   ClicarCelula(form.DbgItens, 2, "Quantidade");      // row 2, column of field "Quantidade"
//   DigitarNaCelula(form.DbgItens, 2, "Preco", "12,50"); // the editor stays open
//   Tecla(&form, Qt::Key_F3);                            // to the focused control: the editor
//   ClicarBotao(&form, "BtSalvar");                      // object name or caption ("&Salvar")
//   Esc(&form);
//   EXPECT_EQ(TextoCelula(form.DbgItens, 2, "Preco"), "12,50");
//
// Columns are given by index or by field name / title (ColunaDe). Every click and key goes
// through the window system as a user's does: a click lands at the control's place on its window
// (a modal window drops it, an open popup takes it, a widget lying on top gets it, the window
// manager activates the window clicked), keys go to the window that has the keyboard, whatever
// window the test names, and there to its focused widget. A double click is press, release,
// press, release inside the double-click time; separate clicks lie further apart.
// Each action lets the event loop run its posted events, as a real click or key would.
#include <QtCore/QPoint>
#include <QtCore/QString>
#include <Qt>

#include <functional>

class QAbstractItemView;
class QAction;
class QMenu;
class QComboBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace zv::teste {

// Shows the window; the window manager makes a new window the active one.
void Mostrar(QWidget *janela);
// Lets posted events (deferred deletes, queued calls) run.
void Processar();
// The hand lets go of the button a click is holding, now, before the work its press started
// ends (a question it raised is up): the release goes to the window pressed, as the window
// system sends it, where a modal window above drops it. Nothing when no click is under way.
void SoltarMouse();

// Column of a grid by its field name (the model's field role) or its title; -1 when absent.
int ColunaDe(const QAbstractItemView *grade, const QString &campoOuTitulo);

// A click on the cell (row, column); with column -1 the grid's current column, else the first shown.
void ClicarCelula(QAbstractItemView *grade, int linha, int coluna = -1);
void ClicarCelula(QAbstractItemView *grade, int linha, const QString &coluna);
void ClicarDuasVezes(QAbstractItemView *grade, int linha, int coluna = -1);
void ClicarDuasVezes(QAbstractItemView *grade, int linha, const QString &coluna);
// A click on the column's title.
void ClicarTitulo(QAbstractItemView *grade, int coluna);
// Clicks the cell, opens its editor with F2 (or a double-click where F2 does not), replaces
// its text with `texto` typed key by key and leaves the editor open. Returns the editor.
QWidget *DigitarNaCelula(QAbstractItemView *grade, int linha, int coluna, const QString &texto);
QWidget *DigitarNaCelula(QAbstractItemView *grade, int linha, const QString &coluna, const QString &texto);
// The open cell editor of the grid, or none.
QWidget *EditorAberto(const QAbstractItemView *grade);

// A key (with modifiers) to the window that has the keyboard, its focused widget (an open cell
// editor) first. `janela` only names the window a window manager would activate when the
// active one went away.
void Tecla(QWidget *janela, int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
void Esc(QWidget *janela);
// Text typed key by key where the keyboard goes: a capital with Shift, "\n" as Return, "\t" as
// Tab, a character outside the basic plane as one key.
void Digitar(QWidget *janela, const QString &texto);
// As Digitar, but every key of the text is queued in the window system before the first is
// handled, as from a fast typist or a barcode reader: what the first key opens (a question)
// is up while the rest arrive.
void DigitarDeUmaVez(QWidget *janela, const QString &texto);
// A person's hands that do not wait for the program: `texto` one key every `ms` ms from now, each
// queued by the window system to the window that has the keyboard the moment it is pressed (a
// message an earlier key raised takes it while the program shows it). Returns at once; `depois`
// runs after the last key.
// As a window manager does, the keyboard follows a window the program shows only `AtrasoDoTeclado`
// ms later: keys pressed meanwhile go to the window that had it (one a message blocks drops them),
// unless a window holds the keyboard (grabs it): that one gets them all.
void DigitarAoFundo(QWidget *janela, const QString &texto, int ms, std::function<void()> depois = {});
inline int AtrasoDoTeclado = 30;
// A key pressed `antes` ms ago, while the program was busy, that the window system hands only
// now to the window that has the keyboard now (stamped with the moment it was pressed).
void TeclaAtrasada(QWidget *janela, int tecla, Qt::KeyboardModifiers modificadores, int antes);
// As Digitar, but a letter a Brazilian keyboard writes with a dead key (ã, é, ô, à) arrives as
// an input method's commit, with no key event, as on a station.
void DigitarComAcentos(QWidget *janela, const QString &texto);
// A click on a control: gives it the focus as a mouse click does.
void Clicar(QWidget *controle);

// A click on the page's tab, by index or by caption (with or without '&').
void TrocarAba(QTabWidget *abas, int indice);
void TrocarAba(QTabWidget *abas, const QString &legenda);

// A click on the visible, enabled button (or tool button of an action) named so or with this
// caption ('&' ignored). Fails the test when there is none.
void ClicarBotao(QWidget *janela, const QString &nomeOuLegenda);

// Text a cell shows, and the highlighted row (-1: none).
QString TextoCelula(const QAbstractItemView *grade, int linha, int coluna);
QString TextoCelula(const QAbstractItemView *grade, int linha, const QString &coluna);
int LinhaDestacada(const QAbstractItemView *grade);

// A click on a node of a tree (opened to it first, as the user scrolls and expands).
void ClicarNo(QTreeWidget *arvore, QTreeWidgetItem *no);
// Opens the combo's list with a click on its arrow and chooses the item shown with this text
// with the keys, as a user does (a screen may refuse the choice: the test checks what it kept).
void Escolher(QComboBox *combo, const QString &texto);
// A double click on a control (not a grid's cell: ClicarDuasVezes(grade, linha, coluna)).
void ClicarDuasVezes(QWidget *controle);
// A click on a check box's or radio button's box (a click on the empty rest of a wide one
// does nothing, as on a screen).
void ClicarCaixa(QWidget *caixa);

// Chooses the item shown as `texto` in a combo as a user does: Escolher, or on an editable
// combo a click in its edit and the text typed over.
void EscolherNoCombo(QComboBox *combo, const QString &texto);
// Clicks the edit, selects what it holds and types `texto` over it; the focus stays there (a
// Tab or a click elsewhere leaves it). An edit with a mask takes only the characters it asks.
void DigitarNoCampo(QWidget *edit, const QString &texto);

// A click of any button at a point of the control (its middle when none is given); a right click
// opens the control's context menu as on a station.
void ClicarEm(QWidget *controle, QPoint ponto = QPoint(-1, -1), Qt::MouseButton botao = Qt::LeftButton,
              Qt::KeyboardModifiers modificadores = Qt::NoModifier);
// A click on an item of an open menu.
void ClicarNoMenu(QMenu *menu, QAction *acao);
// The pointer moved over a point of the control (a hint, a hover).
void MoverMouse(QWidget *controle, QPoint ponto);

// Clicks, outermost first, the tab of every page that holds the control and is not shown.
void AbrirPaginasDe(QWidget *controle);

// The same as Clicar, ClicarDuasVezes and Tecla, kept for the tests named so.
void ClicarPelaJanela(QWidget *controle);
void ClicarDuasVezesPelaJanela(QWidget *controle, QPoint ponto);
void TeclaPelaJanela(QWidget *janela, int tecla);
// The window takes clicks and keys: no modal window above it blocks it.
bool RecebeEntrada(QWidget *janela);

}  // namespace zv::teste
