#pragma once
// Global variables of the settings holder that the shared routines read.
#include <QtCore/QString>

namespace zv {

extern QString ApelidoUsuario;   // logged user's nickname, first word of most messages
extern QString MoedaSingular;    // currency words of the company's country
extern QString MoedaPlural;

}  // namespace zv
