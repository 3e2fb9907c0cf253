#pragma once
// While a start runs, the schema engine remembers the tables it creates, with their columns and
// indexes, so that the structure pass which follows compares nothing it has just made. Off, the
// record is forgotten: later work may drop and remake a table.

namespace zv {

void LembrarTabelasCriadas(bool lembrar);

}  // namespace zv
