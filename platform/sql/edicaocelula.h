#pragma once
// The cell editor of a data grid, finished from outside the grid.

class QAbstractItemView;

namespace zv::sql {

// A save button's first step: the cell being typed into hands its text to the dataset and its
// editor closes, as leaving the cell would do. Nothing happens without an open editor.
void ConcluirEdicaoCelula(QAbstractItemView *grade);

}  // namespace zv::sql
