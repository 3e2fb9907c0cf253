#pragma once
// Throw-away tables in the shared database.
#include <QtCore/QString>

namespace zv {

// A fresh scratch table name, "tmp" + this station's machine code + the user's id_vendedor +
// "g" + 7 random digits (tmpa012g0004711; without a machine code tmp12g0004711); a leftover of
// that name is dropped first. The caller creates the table.
QString GerarTabelaTemporaria();

// The station's mark of life on the shared server: a lock named after its machine code, held by
// the shared session. The start-up clean-up keeps the scratch tables of a live station.
void MarcarEstacaoViva();
bool EstacaoViva(const QString &maquina);
// The machine code in a scratch table name; empty for a name of another form.
QString MaquinaDaTabelaTemporaria(const QString &tabela);

// Drops every per-machine table of a workstation number (70 bases) on the shared connection,
// under a progress window. The prefix, when given, is a database name followed by ".".
// A number that is not a letter and a digit, or a prefix that is not a plain name, drops nothing.
void ApagarTabelasTemporarias(const QString &prefixo, const QString &numero);

}  // namespace zv
