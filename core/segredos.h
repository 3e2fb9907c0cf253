#pragma once
// Columns that hold secrets (user and account passwords, fiscal tokens, certificate passwords):
// their values are never shown in full, logged or written to the audit log. The one list of
// the program: a new kind of secret column is named here.
#include <QtCore/QString>

namespace zv {

// True when the column (any letter case, back-quotes and blanks ignored) holds a secret.
bool ColunaSecreta(const QString &coluna);

}  // namespace zv
