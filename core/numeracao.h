#pragma once
// Document numbers: the next number of a document kind, drawn from the shared counters.
#include <QtCore/QString>

#include <functional>

class QSqlDatabase;
class QSqlError;

namespace zv {

// The next number of a kind ("AT", "VN", "NFE", ...) for the document table given.
// A non-empty preview returns the number the next call would give and changes nothing.
// An unknown key gives "".
QString GerarNumeroDocumento(const QString &empresa, const QString &tipo, const QString &tabela,
                             const QString &previa);

// Advances one counter column in one statement, so that two workstations never draw the same
// value: the new value (after the limit's restart at 1; limite 0 = none). filtro is the rest
// of the statement ("" or " where ..."). -1 when no row was there to advance.
qint64 AvancarContador(QSqlDatabase &banco, const QString &tabela, const QString &coluna, qint64 limite,
                       const QString &filtro = QString(), QSqlError *erro = nullptr);

// AvancarContador that never gives up on a missing counter row: the one row of contador is
// created atomically and the reservation tried again. -1 when nothing could be reserved.
// With `conflito`, a deadlock or lock wait ends the call and is given there, for the runner of
// the unit it is part of to try the unit again; without, the statement alone is tried again.
qint64 ReservarContador(QSqlDatabase &banco, const QString &tabela, const QString &coluna, qint64 limite,
                        const QString &filtro = QString(), QSqlError *conflito = nullptr);
// Test seam: runs after a reservation found no counter row, before the row is created.
extern std::function<void()> GanchoContadorAusente;

}  // namespace zv
