/*
 * Rebuilds the local settings table from nothing, so a test starts with one known row whatever was
 * there before.
 */
#pragma once
// The workstation's settings row with a new workstation's label layout.
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"

#include <gtest/gtest.h>

namespace zv::teste {

inline void CriarConfigEtiqueta() {
    // A failed ASSERT returns from this function only; the calling test goes on.
    ASSERT_TRUE(ExecutaSqlLocal("drop table if exists " + TabelaConfigGrl));
    ASSERT_TRUE(ExecutaSqlLocal("create table " + TabelaConfigGrl +
                                " (recno int auto_increment primary key, etqcoluna int, etqaltura int, "
                                "etqcomprimento int, etqdistlat int, etqdistalt int, etqtopo int, etqmargem int, "
                                "etqalturapapel double(12,4), etqlargurapapel double(12,4))"));
    // Paper height and width are not given, so both stay null in this row.
    ASSERT_TRUE(ExecutaSqlLocal("insert into " + TabelaConfigGrl +
                                " (etqcoluna,etqaltura,etqcomprimento,etqdistlat,etqdistalt,etqtopo,etqmargem) "
                                "values (3,80,250,15,10,5,60)"));
}

}  // namespace zv::teste
