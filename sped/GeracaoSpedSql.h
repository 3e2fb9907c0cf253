#pragma once
// Conditions the block sections build into their statements: a column's value found in a fixed
// text, and the receivables of a document.
#include "base/funcoestexto.h"

#include <QtCore/QString>

namespace zv::sql_sped {

// The column's value is found in the text, as the tax file's lists are tested: "D" and "1" are
// found in "D1,02", and so is an empty value; a null value is not.
inline QString Contido(const QString &coluna, const QString &texto) {
    return QStringLiteral("locate(") + coluna + QLatin1Char(',') + ColocarAspas(texto) + QStringLiteral(")>0");
}

// The column's value is not found in the text; a null value is neither found nor not found.
inline QString NaoContido(const QString &coluna, const QString &texto) {
    return QStringLiteral("locate(") + coluna + QLatin1Char(',') + ColocarAspas(texto) + QStringLiteral(")=0");
}

// The column holds a text (neither empty nor null). Written so that it does not look like a
// range on the company's index of that column: the server would then read a company's every
// document through that index, in place of its month by date or a plain scan.
inline QString Preenchido(const QString &coluna) {
    return QStringLiteral("ifnull(") + coluna + QStringLiteral(",'')<>''");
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
