#pragma once
// Conditions the block sections build into their statements: membership of a column's whole
// value in a fixed list, and the receivables of a document.
#include "core/funcoestexto.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zv::sql_sped {

// The characters of a text, each one value ("F12" gives "F", "1", "2").
inline QStringList Letras(const QString &letras) {
    QStringList r;
    for (const QChar c : letras) r << QString(c);
    return r;
}

inline QString ListaSql(const QStringList &valores) {
    QStringList l;
    for (const QString &v : valores) l << ColocarAspas(v);
    return QLatin1Char('(') + l.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The column's whole value is one of the values: an empty or null value, or a part of a
// value, is none of them.
inline QString EmLista(const QString &coluna, const QStringList &valores) {
    return valores.isEmpty() ? QStringLiteral("1=0") : coluna + QStringLiteral(" in ") + ListaSql(valores);
}

// The column's value is none of the values; an empty or null value is none of them either.
inline QString ForaDaLista(const QString &coluna, const QStringList &valores) {
    return valores.isEmpty() ? QStringLiteral("1=1")
                             : QStringLiteral("ifnull(") + coluna + QStringLiteral(",'') not in ") + ListaSql(valores);
}

// A receivable of the document whose number the expression `numero` gives: its code is the
// number itself, or the number followed by an instalment separator ("-", as in "-F01", or "/").
// A number that merely begins another ("VN1" and "VN10/1") is not the same document.
inline QString ParcelaDoDocumento(const QString &documento, const QString &numero) {
    const QString padrao = QStringLiteral("replace(replace(replace(") + numero +
                           QStringLiteral(",'\\\\','\\\\\\\\'),'%','\\\\%'),'_','\\\\_')");
    return QLatin1Char('(') + documento + QLatin1Char('=') + numero + QStringLiteral(" or ") + documento +
           QStringLiteral(" like concat(") + padrao + QStringLiteral(",'-%') or ") + documento +
           QStringLiteral(" like concat(") + padrao + QStringLiteral(",'/%'))");
}

}  // namespace zv::sql_sped
