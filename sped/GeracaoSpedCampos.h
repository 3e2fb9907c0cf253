#pragma once
// Reading a column of the run's queries the way the block sections read them: as text, a
// Brazilian number from that text, or a day count for the writer.
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "database/funcoessql.h"
#include "platform/comum/diasdata.h"
#include "sped/writer/ZvTXTClass.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace zv::campos_sped {

inline QString Texto(const QSqlQuery &q, const char *campo) { return TextoValorSql(q.value(QLatin1String(campo))); }

inline double Real(const QSqlQuery &q, const char *campo) { return ConverterTextoReal(Texto(q, campo)); }

// The same for a row kept after its query moved on.
inline QString Texto(const QSqlRecord &r, const char *campo) { return TextoValorSql(r.value(QLatin1String(campo))); }

inline double Real(const QSqlRecord &r, const char *campo) { return ConverterTextoReal(Texto(r, campo)); }

inline sped::TDateTime Dia(const QSqlQuery &q, const char *campo) {
    const QVariant v = q.value(QLatin1String(campo));
    if (v.isNull()) return 0;
    if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
        return DiasDeData(v.toDate());
    return DiasDeData(ConverterTextoData(ExtrairDataTexto(Texto(q, campo))));
}

}  // namespace zv::campos_sped
