#pragma once
// Columns that hold secrets (user and account passwords, fiscal tokens, certificate passwords):
// their values are never shown in full, logged or written to the audit log. The one list of
// the program: a new kind of secret column is named here.
#include <QtCore/QString>

namespace zv {

// True when the column (any letter case, back-quotes and blanks ignored) holds a secret.
bool ColunaSecreta(const QString &coluna);

// The text with the values of secret columns replaced by "***": assignments (senha='x'),
// insert lists and changed-field lines ("Campo [senha] (a) ==>  (b)"). Every print or log
// of a statement goes through it.
QString OcultarSegredosLog(const QString &texto);

}  // namespace zv
