#pragma once
// The workstation number: kept in this machine's local database (table maq and the
// NumeroCaixa of configgrl<m>) and the suffix of every per-machine table.
#include <functional>

namespace zv {

// Services of later units that the workstation number uses; each has a least behaviour
// until its unit installs the real one.
struct ServicosMaquina {
    // Creates the local table maq. Unset: its two columns, Recno and numero.
    std::function<void()> criaMaq;
    // Creates or upgrades the shared table usuario. Unset: nothing.
    std::function<void()> criaUsuario;
    // The structure upkeep of this machine's tables. Unset: DefinirTabelasMaquina.
    std::function<void()> verificaConfigMaquina;
    // The workstation-number dialog, run with the current number. Unset: nothing.
    std::function<void()> escolherMaquina;
};
ServicosMaquina &ServicosNumeroMaquina();

// Establishes CodigoMaquina once at start-up from the local database (maq, then the
// settings table), rewrites that binding and sets the per-machine table names. A stored
// number that is blank or not a letter and a digit gives "a0". Should the number stay
// empty and the user decline to define it, the program ends with code 0.
void DefinirNumeroMaquina();

}  // namespace zv
