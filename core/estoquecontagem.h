#pragma once
// The balance recount ContarSaldoEstoque runs until the stock-count form of the production
// module registers its own: set-based, one grouping statement per movement table, each
// balance row updated by join.
//
// Counted, up to the date limit: raw materials of production (matprima, types "0"/"1": out),
// service-order items (osdet, type 0: out, square-metre items by their area), document items
// (vendadet) and production items (produtos; entries once concluded) by movement type, with
// QtdeRelacionada as the factor to the product's own unit, exits from another company's stock
// (EmpresaBaixa) taken from that company. Then the reservations, the history balance
// (saldohst; none counts as 0) and services at 0. Mode "FISCAL": only sale and service items
// of documents with a fiscal number (nf or cupomfiscal), or of raw-material products.
// Not here: batch balances (validade) and the unit conversion table (unidade).
#include <QtCore/QString>

class QObject;

namespace zv {

bool ContagemSaldoBasica(const QString &tabela, const QString &dataLimite, const QString &codigo,
                         const QString &condicao, const QString &modo, QObject *progresso);

}  // namespace zv
