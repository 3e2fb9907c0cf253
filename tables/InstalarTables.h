#pragma once

namespace zv {

// Installs the table editor: the opening of tables by name for the whole program, and the
// editor among the module forms.
void InstalarTables();

}  // namespace zv
