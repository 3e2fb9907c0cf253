#pragma once
// The row being typed in a dataset as a record of the shared write routines.
#include <QtSql/QSqlRecord>

namespace zv {
namespace sql {
class Dataset;
}
QSqlRecord RegistroDoDataset(const sql::Dataset &ds);
}  // namespace zv
