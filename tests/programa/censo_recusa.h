#pragma once
// Sweep 3 of the census: keys typed under a refusal land where the user sees the caret.
#include "censo.h"

namespace zv::teste {

// Types into the input a value its kind refuses (a date that does not exist, letters in a
// number, a code off its list, a name no row has), makes the refusal happen as a user does
// (Tab out or Enter by turns, `vez` counting the inputs of the same window or panel, then the
// save of its panel or window), and types keys while the refusal is on the screen; then Ok and
// more keys. The caret must be back in the refused input (or the one the message names), with
// the keys typed under it replacing the refused text and the later ones following them; no
// other input, shown or hidden, takes any of them. An input whose kind refuses nothing, or
// refuses as it is typed (nothing to type under), says why in `motivo`.
void VarrerRecusa(VisitaEntrada &v, int vez);

}  // namespace zv::teste
