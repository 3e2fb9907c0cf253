#pragma once
// Configuration kept per installation (configversao, shared database) and per workstation
// (configgrl<m> and cfgrlblob<m>, this machine's local database). The routines themselves are
// members of TZvDb: CriaConfigVersao, CriaConfigMaq, EfetivaCriacaoConfigLocal, CriaMaqCfGrlBlob.
#include <QtCore/QString>

#include <functional>

namespace zv {

// Per-machine table names: base name + machine code ("configgrl" + "a0"). Set by the
// workstation-number routines; empty until then.
extern QString TabelaConfigGrl;
extern QString TabelaCfGrlBlob;
extern QString TabelaVenTp;

// Declares the 199 columns of configgrl<m>.
void DefineCamposConfigGrl();

// The machine-option sync that runs after cfgrlblob<m> is first filled; installed by its unit.
void DefinirAtualizaCfGrlBlob(std::function<void()> sincronizar);

}  // namespace zv
