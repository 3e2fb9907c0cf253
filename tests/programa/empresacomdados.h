#pragma once
// What a month of work leaves in a company: customers with open, paid and distributed
// receivables and a boleto, suppliers with contacts and evaluations, products with stock, kits
// and price tables, a quote and a production order, activities open and concluded, visits, the
// phone book, a tax-file month, and a row in every small table the table editor opens. Written
// once into the prepared program, so every panel that opens on a row opens in the sweeps.
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

namespace zv::teste {

// Fills the company database `banco` (already installed, first user logged in). False, with
// `erro`, at the first statement refused.
bool PovoarEmpresa(QSqlDatabase adm, const QString &banco, QString &erro);

}  // namespace zv::teste
