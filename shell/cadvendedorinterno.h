#pragma once
// Small helpers shared by the units of the employee register (not for other forms).
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"

namespace zv::cadvendedor {

inline QString Q(const QString &texto) { return ColocarAspas(texto); }
inline QString Primeiro(const QString &sql) { return RetornaValorSql(sql, Rede()).trimmed(); }

inline bool Perguntar(const QString &texto) {
    return MostrarMensagem(texto, QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) ==
           QLatin1String("SIM");
}

// A handler connected to a control: a silent cancel ends it and nothing else.
template <class F> auto Seguro(F fn) {
    return [fn](auto &&...) {
        try {
            fn();
        } catch (const EAbort &) {
        }
    };
}

// Appends with the dataset's insert guard opened for this one call.
inline void AcrescentarComGuarda(sql::Dataset &ds, bool &liberado) {
    liberado = true;
    try {
        ds.Append();
    } catch (...) {
        liberado = false;
        throw;
    }
    liberado = false;
}

inline bool Pendente(const sql::Dataset &ds) {
    return ds.Active() && (ds.State() == sql::DatasetState::Edit || ds.State() == sql::DatasetState::Insert);
}

}  // namespace zv::cadvendedor
