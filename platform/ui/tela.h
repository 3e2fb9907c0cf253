#pragma once
// Screen facts, colours and small window services the forms share. The screen size and the
// waits have seams so that a test decides them and nothing waits for real.
#include <QtCore/QSize>
#include <QtGui/QColor>

#include <functional>

class QWidget;

namespace zv::ui {

// Size of the screen the forms are laid out for: the size a test set, else the primary screen's.
QSize TamanhoTela();
// Tests: pretend the screen has this size; an invalid size gives the real screen back.
void DefinirTamanhoTela(QSize tamanho);

// Windows colour value 0x00BBGGRR, as the system's callers pass colours.
QColor CorWindows(quint32 cor);

// Paints the widget's own background (not inherited by a parent's change) or its text.
void PintarFundo(QWidget *controle, const QColor &cor);
void PintarTexto(QWidget *controle, const QColor &cor);

// Back to the normal arrow: drops every override cursor (the hourglass of a long task).
void CursorNormal();
void CursorEspera();

// Centres the window on the screen; with topo >= 0 only horizontally, at that top edge.
void CentralizarNaTela(QWidget *janela, int topo = -1);

// Lets pending window messages run (repaints during long loops).
void ProcessarMensagens();

// Blocks for the given milliseconds, as the system's pauses do. Tests install their own.
using Esperador = std::function<void(int ms)>;
Esperador DefinirEsperador(Esperador esperador);  // returns the one it replaces
void Esperar(int ms);

}  // namespace zv::ui
