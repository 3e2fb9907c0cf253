/*
 * Turns Qt dates into signed day counts and back by measuring from one base day. That day at
 * midnight counts 0, the same as no date, and so reads back as null.
 */
#include "platform/comum/diasdata.h"

#include <cmath>

namespace zv {

QDate DataBaseDias() { return QDate(1899, 12, 30); }

double DiasDeData(const QDate &data) {
    if (!data.isValid()) return 0;
    return double(DataBaseDias().daysTo(data));
}

double DiasDeDataHora(const QDateTime &dataHora) {
    if (!dataHora.isValid()) return 0;
    const double dias = DiasDeData(dataHora.date());
    const double fracao = dataHora.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the base day the fraction still counts forward from midnight.
    return dias < 0 ? dias - fracao : dias + fracao;
}

QDate DataDeDias(double dias) {
    if (dias == 0 || !std::isfinite(dias)) return QDate();
    return DataBaseDias().addDays(qint64(std::trunc(dias)));
}

QDateTime DataHoraDeDias(double dias) {
    if (dias == 0 || !std::isfinite(dias)) return QDateTime();
    const double inteiro = std::trunc(dias);
    // -1.25 splits into day -1 and 0.25 of a day, giving 29/12/1899 06:00.
    qint64 ms = qint64(std::llround(std::fabs(dias - inteiro) * 86400000.0));
    QDate d = DataBaseDias().addDays(qint64(inteiro));
    // Rounding can reach a full 24 hours, which QTime cannot hold, so it becomes midnight of the
    // next day.
    if (ms >= 86400000) { d = d.addDays(1); ms -= 86400000; }
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

}  // namespace zv
