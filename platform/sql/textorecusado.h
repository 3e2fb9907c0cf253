#pragma once
// A value typed for a row and refused on its way to it (its notice shown) stops the next Post of
// that row once, whichever way the save comes (Enter, a button that handed the text over first,
// another row): nothing is stored past a refusal. A value of the row taken afterwards, a
// Cancel or a Post clears the mark.
namespace zv::sql {

class Dataset;

void MarcarTextoRecusado(Dataset *dataset, bool recusado = true);
bool TextoRecusado(const Dataset *dataset);

}  // namespace zv::sql
