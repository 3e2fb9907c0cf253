#pragma once
// The time clock's day rows: one row of ponto per employee and day, with the expected times
// of the employee's weekly schedule.
#include <QtCore/QDate>
#include <QtCore/QString>

namespace zv {

// Makes sure every day from primeiro to ultimo (at least primeiro) has its row for the user.
// An employee with a weekly schedule ("S") gets the day's four expected times ("0" where the
// schedule is blank), also into an existing row that has none yet, whose punches stay; one
// without gets rows with empty expected times, and Sunday rows with user and date only.
// progresso "1" shows the wait notice while it works.
void RegistrarPontoEletronico(const QString &usuario, const QString &progresso, const QDate &primeiro,
                              const QDate &ultimo);

}  // namespace zv
