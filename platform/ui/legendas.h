#pragma once
// How the forms' texts fit on Linux: the system's font mapped to one Linux font, and
// caption controls that grow to their text instead of cutting it.
#include <QtCore/QSize>
#include <QtCore/QString>

class QFont;
class QHeaderView;
class QWidget;

namespace zv::ui {

// The font of the system's forms (Tahoma 8 at 96 dpi, 11 pixels) as DejaVu Sans at the
// pixel size whose text widths match it; the forms' sizes were made for those widths.
QFont FonteSistema();
// Gives a window or frame without a font of its own the system's font.
void AplicarFonteSistema(QWidget *controle);

// The caption of a label, button, check box, radio button or group box: the room its text
// needs and the room the control gives it. An empty text when it shows no caption.
struct MedidaLegenda {
    QString texto;
    QSize precisa, tem;
    bool Cabe() const { return precisa.width() <= tem.width() + 1 && precisa.height() <= tem.height() + 1; }
};
MedidaLegenda MedirLegenda(const QWidget *controle);

// Width the title of a grid column needs (its text and the header's margins).
int LarguraTitulo(const QHeaderView *cabecalho, int secao);

// Every caption control of the window whose text does not fit grows to it: one that a
// layout places gets that size as its minimum; a free one grows to the right and down, and
// one never sized takes its natural size. Grid columns grow to their titles.
void AjustarLegendas(QWidget *janela);

// A panel laid over the form (ColocarSobre) that sticks out after the form changed its size
// moves back inside it.
void ManterDentro(QWidget *janela);

}  // namespace zv::ui
