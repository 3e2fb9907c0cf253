#pragma once
// The criteria of a filter of the table editor: each one a text with bound parameters
// (":f1", ":f2", ...) whose values travel beside it.
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace zv {

// starts with, contains, equals, date from/to/equal, the whole day (00:01 to 23:59),
// date-time from/to; Nenhuma: an edit that no plain criterion reads.
enum class FormaFiltro { Comeca, Contem, Igual, DataDe, DataAte, DataIgual, Dia, DataHoraDe, DataHoraAte, Nenhuma };

struct MontagemFiltro {
    QStringList criterios;
    QStringList colunas;  // the table's columns (lower case); a criterion on another is left out
    QList<QPair<QString, QVariant>> valores;

    QString Valor(const QVariant &valor);  // the parameter's name
    void Criterio(const QString &texto);
    void Criterio(const QString &coluna, FormaFiltro forma, const QString &texto);
    bool Tem(const QString &coluna) const { return colunas.isEmpty() || colunas.contains(coluna.toLower()); }
    QString Texto() const;  // the criteria joined by " and "
};

// The first value of a look-up of the shared database with bound values; empty when none.
QString RetornaValorSqlBind(const QString &sql, const QVariantList &valores);

}  // namespace zv
