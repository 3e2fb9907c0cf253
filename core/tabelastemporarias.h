#pragma once
// Throw-away tables in the shared database.
#include <QtCore/QString>

namespace zv {

// A fresh scratch table name, "tmp" + the user's id_vendedor + "g" + 7 random digits
// (tmp12g0004711); a leftover of that name is dropped first. The caller creates the table.
QString GerarTabelaTemporaria();

// Drops every per-machine table of a workstation number (70 bases) on the shared connection,
// under a progress window. The prefix, when given, is a database name followed by ".".
// A number that is not a letter and a digit, or a prefix that is not a plain name, drops nothing.
void ApagarTabelasTemporarias(const QString &prefixo, const QString &numero);

}  // namespace zv
