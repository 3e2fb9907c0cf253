#pragma once
// A value typed for a row and refused on its way to it (its notice shown) stops the next Post of
// that row once, whichever way the save comes (Enter, a button that handed the text over first,
// another row): nothing is stored past a refusal. A value of the row taken afterwards, a
// Cancel or a Post clears the mark.
#include <functional>

namespace zv::sql {

class Dataset;
class Field;

void MarcarTextoRecusado(Dataset *dataset, bool recusado = true);
bool TextoRecusado(const Dataset *dataset);

// A row saved with a required field blank: the control showing that field (a grid's cell) takes
// the caret before the refusal is shown, so what is typed under it goes there.
void MostrarCampoEmBranco(Dataset *dataset, Field *campo);
using MostradorCampoEmBranco = std::function<void(Dataset *, Field *)>;
// Returns the one it replaces.
MostradorCampoEmBranco DefinirMostrarCampoEmBranco(MostradorCampoEmBranco mostrar);

}  // namespace zv::sql
