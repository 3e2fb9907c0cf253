#pragma once
// Scaling of forms to the screen: the forms are designed for a small screen and grow on
// larger ones by 100/divisor, the divisor taken from the screen size.
#include <QtCore/QSize>

class QWidget;

namespace zv::ui {

struct RegraEscala {
    int divisor = 100;          // 100: no scaling
    bool fontePequena = false;  // 640-pixel screens: no scaling, a small font instead
};

// The rule of a screen size, first match of the table.
RegraEscala RegraResolucao(QSize tela);

// Scales the control and its children by multiplicador/divisor: fonts with a size of their
// own, fixed and minimum sizes, margins and spacings, and the geometry of children that no
// layout places. A window is resized; a child control keeps its position.
void EscalarControle(QWidget *controle, int multiplicador, int divisor);

// True when a layout of the parent places the control.
bool ColocadoPorLayout(const QWidget *controle);

// Gives the control the system's font when it has none of its own, applies the rule of the
// current screen (TamanhoTela) and grows its caption controls to their texts.
void AjustarEscala(QWidget *controle);

}  // namespace zv::ui
