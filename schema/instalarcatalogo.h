#pragma once

namespace zv {

// Hands the runtime what it needs of the catalogue (core/catalogoestrutura.h) and the catalogue
// the runtime's routines its start-up checks run. Called by InstalarPrograma(); calling it again
// changes nothing.
void InstalarCatalogo();
// Only the first half: what the structure pass and the workstation number call. The test support
// installs this much, leaving the start-up checks' routines to the tests that script them.
void InstalarCatalogoNoRuntime();

}  // namespace zv
