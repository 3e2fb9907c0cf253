#pragma once
// The balance recount ContarSaldoEstoque runs. Each movement table is read once, grouped by
// product, company, stock company, unit, relation and batch in the statement that reads it (its
// repairs are expressions there); the unit table's conversion is a join on those groups, and
// each row of the balance table is written once at the end. Its scratch tables are temporary
// tables of its own session, which runs on a thread of its own so the window keeps painting.
//
// Counted, up to the date limit: raw materials of production (matprima, types "0"/"1": out),
// service-order items (osdet, type 0: out, square-metre items by their area), document items
// (vendadet) and production items (produtos; entries once concluded) by movement type, with
// QtdeRelacionada as the factor to the product's own unit and the unit table's relations for
// items recorded in another unit, exits from another company's stock (EmpresaBaixa) taken
// from that company. Then the batch balances (validade, counts of every date only), the
// reservations, the history balance (saldohst; none counts as 0) and services at 0.
// Mode "FISCAL": only sale and service items of documents with a fiscal number (nf or
// cupomfiscal), or of raw-material products.
//
// A statement that fails stops the count before anything is written, and it returns false.
// Progress: a QLabel shows the step's name, a QProgressBar its name and a position that moves
// while a statement runs; any other widget, the label LbProgresso and the gauge Progresso of
// its window; none, the messenger's alert window.
//
// Recounts of every workstation take turns on a server lock.
#include "database/travabanco.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class QObject;

namespace zv {

bool ContagemSaldo(const QString &tabela, const QString &dataLimite, const QString &codigo,
                   const QString &condicao, const QString &modo, QObject *progresso);
// The same narrowed to the products of the codes listed (none: every product), each counted as
// the count of its code alone counts it.
bool ContagemSaldoProdutos(const QString &tabela, const QString &dataLimite, const QStringList &codigos,
                           const QString &condicao, const QString &modo, QObject *progresso);

}  // namespace zv
