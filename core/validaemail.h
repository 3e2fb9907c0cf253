#pragma once
// The e-mail check shared by the registers that keep an address.
#include <QtCore/QString>

namespace zv {

// Several addresses separated by ";"; false after its message.
bool ValidaEmail(const QString &email, bool obrigatorio);

}  // namespace zv
