/*
 * GoogleTest finds PrintTo through the argument's namespace, so these overloads stand in the
 * global one, beside the Qt types they print.
 */
#pragma once
// Readable Qt values in GoogleTest failure messages.
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
// An invalid date would format as empty text, so it is named instead.
inline void PrintTo(const QDate &d, std::ostream *os) {
    *os << (d.isValid() ? d.toString("dd/MM/yyyy").toStdString() : std::string("<null date>"));
}
inline void PrintTo(const QDateTime &d, std::ostream *os) {
    *os << (d.isValid() ? d.toString("dd/MM/yyyy hh:mm:ss.zzz").toStdString()
                        : std::string("<null date-time>"));
}
inline void PrintTo(const QVariant &v, std::ostream *os) { *os << v.toString().toStdString(); }
