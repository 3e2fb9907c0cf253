#pragma once

namespace zv {

// The report windows of the output layer: the text viewer as the program's viewer of text
// reports, and the contract printing screen among the module screens.
void InstalarRelatorios();

}  // namespace zv
