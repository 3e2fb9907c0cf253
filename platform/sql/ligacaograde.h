#pragma once
// A grid bound to its dataset, as a data-aware grid is bound to its data source:
//   m_modelo = sql::LigarGrade(DbgClientes, Clientes);                 // DatasetDelegate
//   sql::LigarGrade(DbgItens, Itens, new DelegadoItens(this, DbgItens)); // the screen's painter
// What the binding keeps, so that no screen links them by hand:
// - the highlighted row is the dataset's current record, both ways: a click, a key, a
//   programmatic move, a refresh, a filter, an insert or a delete keep them equal. The row left
//   is written by the move itself (CheckBrowseMode), once; a move the dataset refuses puts the
//   highlight back on the dataset's row;
// - the grid is one of the dataset's controls (Dataset::LigarControle): before any record
//   command the cell being typed hands its text to the row, and Cancel drops it; a click on a
//   title hands it over too;
// - keys typed in a cell editor are the grid's keys: the grid's event filters (watched == the
//   grid) and the form's key handler see them first, and only what they leave goes to the
//   editor (text, the caret keys, copy and paste stay the editor's); Enter first stores the
//   typed value and then reaches the grid's rules; Esc and Tab keep Qt's cell behaviour
//   (Esc drops the cell's text). A screen that filters the grid's keys installs its filter
//   after binding; ControleEmFoco tells a form's handler that the grid is the focused control
//   while a cell is edited;
// - focus in the grid makes its dataset the window's active one (DatasetAtivo).
// The model's own submit does nothing on a bound grid: the row is written when the dataset
// moves or by a record command, never twice.
#include <QtCore/QList>
#include <QtCore/QString>

class QAbstractItemDelegate;
class QAbstractItemView;
class QWidget;

namespace zv::sql {

class Dataset;
class DatasetModel;

// Binds the grid to the dataset (a model of its own on the grid, reused when the grid already
// shows this dataset) and returns the model. `delegado` (owned by the grid; none: a
// DatasetDelegate) edits and paints the cells. Binding again to another dataset replaces the
// binding.
DatasetModel *LigarGrade(QAbstractItemView *grade, Dataset *dataset, QAbstractItemDelegate *delegado = nullptr);
// A required field found blank at a save puts the caret on its cell in the grid that shows it,
// so the refusal's keys land there. Installed once by the program.
void InstalarCamposEmBrancoNaGrade();
// The same over a model the screen keeps (it may show it in other grids too).
DatasetModel *LigarGrade(QAbstractItemView *grade, DatasetModel *modelo, QAbstractItemDelegate *delegado = nullptr);

// The dataset a control (or a page or panel: everything inside it) belongs to, for the active
// dataset: set by LigarGrade and BindField, by hand for controls that are not bound.
void AssociarControle(QWidget *controle, Dataset *dataset);
// The dataset of the control or of the nearest container that has one; none otherwise.
Dataset *DatasetDoControle(const QWidget *controle);
// The dataset of the control the user last entered in this window (a bound grid, a cell
// editor, a bound edit or memo, an associated container), or `padrao` before any. For
// "Incluir/Excluir/Salvar/Cancelar act on the list the user is in".
Dataset *DatasetAtivo(const QWidget *janela, Dataset *padrao = nullptr);
// Datasets bound to controls of the window, the active one first.
QList<Dataset *> DatasetsDaJanela(const QWidget *janela);

// The user is editing the dataset: its row is in Edit or Insert, or a bound control (a cell
// editor, an edit, a memo) holds typed text not stored yet. The test before "Salvar"/"Cancelar"
// posts or cancels, so that a save by a key (the editor still open) is not skipped.
bool EmEdicao(const Dataset *dataset);

// The focused control of the window, where a cell editor counts as its grid.
QWidget *ControleEmFoco(const QWidget *janela);

// A row just added: the grid's cursor goes to the dataset's row, in the first column the user
// types in (not a numbered id shown read only), and the grid takes the focus, so that what is
// typed at once lands there.
void IrParaPrimeiraColuna(QAbstractItemView *grade, Dataset *dataset);

}  // namespace zv::sql
