#pragma once

namespace zv {

// Installs the SPED module's forms into the shell's table of module forms.
void InstalarSped();

}  // namespace zv
