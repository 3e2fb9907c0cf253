#pragma once
// Pictures of forms for review: screens/<name>.png under the build folder. Every picture
// saved is first checked as a person would read it; a fault fails the calling test.
#include <QtCore/QStringList>

class QWidget;

namespace zv::teste {

// Faults of the window's layout as it would be drawn now, one line each ("Form: BtOk
// "Gravar": ..."): a visible label, button, check box, radio button, group title, tab or
// grid column title whose text is wider (or taller) than its room; two visible sibling
// controls that overlap (unless one was marked to lie over the others); a control that
// stands outside its parent; a panel placed by hand smaller than its controls need; a grid
// whose first two columns do not fit it; a window opened over another narrower than its
// layout's minimum while the screen has room; a window
// that leaves the screen (ui::TamanhoTela()). A maximised window is checked at the screen's size.
QStringList FaltasDeLayout(QWidget *janela, const QString &nome);

// Checks the window (each fault a test failure) and saves its picture.
void SalvarTela(QWidget *w, const QString &nome);

// Folder of the pictures, created when missing.
QString PastaTelas();

}  // namespace zv::teste

namespace zv::teste {

// Compares the window's picture with the reference <pasta>/<nome>.png pixel by pixel: a
// difference fails the calling test and leaves the picture drawn now as <nome>-atual.png
// among the pictures. With ZV_GRAVAR_REFERENCIAS=1 a missing reference is written instead.
void CompararTela(QWidget *w, const QString &pasta, const QString &nome);

}  // namespace zv::teste

namespace zv::teste {
// The folder "telas" beside a test source (its __FILE__, which the compiler may give relative
// to the build folder, the parent of the test executables' folder).
QString PastaReferencia(const char *fonte);
}  // namespace zv::teste
#define ZV_TELAS_REFERENCIA (zv::teste::PastaReferencia(__FILE__))
