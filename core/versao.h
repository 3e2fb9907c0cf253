#pragma once
#include <QtCore/QString>

namespace zv {
// Program version as the system shows it: 5.00.001-2.
QString ObterVersaoPrograma();
}
