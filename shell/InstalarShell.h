#pragma once

namespace zv {

// The main shell in the program: the main form as the start-up's login step, the login's
// routines, the forms of the shell's own buttons, and the one missing-screen message for
// every control whose screen is not built yet. verificarEstrutura false when the start-up
// already ran the configuration-version check and the structure update.
void InstalarShell(bool verificarEstrutura = true);

}  // namespace zv
