#pragma once
// Pictures drawn by the program itself: the signs of the message dialog and the three
// status faces of the status card.
#include <QtGui/QPixmap>

namespace zv::ui {

QPixmap FiguraInterrogacao(int lado);  // blue disc with "?"
QPixmap FiguraExclamacao(int lado);    // yellow triangle with "!"

enum class Humor { Triste, Aviso, Feliz };
QPixmap FiguraStatus(Humor humor, QSize tamanho = QSize(59, 80));

}  // namespace zv::ui
