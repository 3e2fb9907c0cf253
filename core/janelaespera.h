#pragma once
// The window of a wait on the server: what it waits for, for how long, and "Desistir". While it
// waits the station paints and takes only that window's input; timers are held back (each fires
// again at its next interval), so nothing of the program's own uses the busy connection.
#include <functional>

class QWidget;

namespace zv {

// Installs it as the data layer's way of showing a wait.
void InstalarJanelaEspera();

// Test seam: runs once the window is up, with it. Returns the one replaced.
using AoMostrarEspera = std::function<void(QWidget *)>;
AoMostrarEspera DefinirAoMostrarEspera(AoMostrarEspera aoMostrar);

}  // namespace zv
