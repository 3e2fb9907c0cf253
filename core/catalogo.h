#pragma once
// The catalogues compiled into the program: rights, network options, this workstation's
// options, the tables the backup copies and the print layouts. The settings holder copies
// them into its lists at creation; the option and rights syncs read them from there.
#include <QtCore/QStringList>

namespace zv {

// 2,051 lines: 1,720 rights and the blank lines between their groups.
QStringList CatalogoSenhaBase();
// 568 lines: 497 network options and blank lines.
QStringList CatalogoConfigBase();
// 117 lines: 97 options of a workstation and blank lines.
QStringList CatalogoConfigBaseLocal();
// 411 lines, sorted: "(Est - Ajuste de Estoque)   [AJUSTE]   @L".
QStringList CatalogoArqBkp();
// 227 lines "[kind] layout": "[Cancelada] Nota Simples A4".
QStringList CatalogoTotalImpressao();

// The lines of one catalogue text.
QStringList LinhasCatalogo(const char *texto);

}  // namespace zv
