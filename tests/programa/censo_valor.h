#pragma once
// The value sweep over the census: nothing refused reaches the database. Every input gets a
// value its kind refuses (letters in a number, "ZZZ" in a list or a look-up, 31/02/2026 in a
// date, a negative where its kind has none, a text one character longer than it holds), then
// every way to store it: Enter, Tab and the save button of its panel or window. The input
// refuses the value as it is typed (it keeps what it held, it takes no more than its length),
// or else no way writes a row to the database while it holds the value; a write is a finding.
// An input whose kind refuses nothing says why in the line's `motivo`.
#include "censo.h"

namespace zv::teste {

void VarrerValor(VisitaEntrada &v);

}  // namespace zv::teste
