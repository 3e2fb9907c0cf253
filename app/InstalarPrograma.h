#pragma once

namespace zv {

// Everything the program runs with: the message presenter, the log, the structure pass, the
// shell and each module's own InstalarX (its screen openers in FormulariosModulos() and its
// routines). The program calls it before it starts, and so does the start-up test.
void InstalarPrograma();

}  // namespace zv
