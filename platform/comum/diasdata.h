#pragma once
// Day-count dates as the stored data and the old files know them:
// whole part = days since 30/12/1899, fraction = time of day; 0 means no date.
#include <QtCore/QDate>
#include <QtCore/QDateTime>

namespace zv {

QDate DataBaseDias();                           // 30/12/1899
double DiasDeData(const QDate &data);           // null date -> 0
double DiasDeDataHora(const QDateTime &dataHora);
QDate DataDeDias(double dias);                  // 0 -> null date
QDateTime DataHoraDeDias(double dias);          // 0 -> null date-time; rounded to the millisecond

}  // namespace zv
