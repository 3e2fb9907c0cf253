#pragma once
// While a start runs, the schema engine remembers the tables it creates, with their columns and
// indexes, so that the structure pass which follows compares nothing it has just made. Off, the
// record is forgotten: later work may drop and remake a table.

class QString;

namespace zv {

class ConexaoBanco;

void LembrarTabelasCriadas(bool lembrar);

// While on (a whole catalogue being made), the indexes a definition adds to the table it has just
// made are held and sent in one statement when it moves on to another table, or when this is
// turned off; a primary key is never held. Failures stay silent, as for each index on its own.
void AgruparIndices(bool agrupar);

// What a definition runs to make its work table anew: "drop table if exists", except for a table
// this start has made, which is emptied instead (its definition then finds it as declared, or,
// declaring other columns, drops it after all). The table may be named "banco.tabela". False when
// the statement failed.
bool ApagaTabelaTrabalho(ConexaoBanco &conexao, const QString &tabela);

}  // namespace zv
