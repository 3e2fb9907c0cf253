#pragma once
// The caret is where the user sees it: the focus never rests on an input that is hidden or lies
// on a page not shown, and a control the program sends the user to is shown first.
class QWidget;

namespace zv::ui {

// The control and everything that holds it are shown (its pages are the ones in front).
bool ControleVisivel(const QWidget *controle);

// Brings to the front, outermost first, every page (of a tab or a stack) that holds the control
// and is not the one shown. Nothing when its window is not shown.
void MostrarPaginasDe(QWidget *controle);

// Installs once the rule that moves the focus off an input its window does not show (a list that
// sent it to a field on another page, a panel hidden under it): to the next control of that window
// the user can see, once the event that put it there has run its course.
void InstalarFocoSoNoVisivel();

}  // namespace zv::ui
