#pragma once
// Keeping windows on the screen the forms are laid out for (ui::TamanhoTela()).

class QWidget;

namespace zv::ui {

// A window larger than the screen is made as small as its controls allow, and one that
// leaves the screen is moved back onto it. Maximised windows are the window system's to place.
void CaberNaTela(QWidget *janela);

// Before a window is shown: when its controls need more room than the screen has, they move
// into a scroll area that fills the window, so CaberNaTela can cap it to the screen.
void RolarSeNaoCouber(QWidget *janela);

}  // namespace zv::ui
