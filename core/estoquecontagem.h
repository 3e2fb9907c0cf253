#pragma once
// The balance recount ContarSaldoEstoque runs: set-based, every step one statement over whole
// tables (copy the movements, group them into saldomais/saldomenos, update the balance table
// by join).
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
// saldomais and saldomenos have one name in the shared database, so recounts of every
// workstation take turns on a server lock.
#include "database/travabanco.h"

#include <QtCore/QString>

class QObject;

namespace zv {

bool ContagemSaldo(const QString &tabela, const QString &dataLimite, const QString &codigo,
                   const QString &condicao, const QString &modo, QObject *progresso);

}  // namespace zv
