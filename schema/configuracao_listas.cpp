// Per-machine pick lists of the workstation's temporary database: people a record can be
// given to, the companies the user may see, and the marked grid rows. Every call leaves the
// list empty; its filler rebuilds it.
#include "schema/genericodb.h"

#include "database/esquema.h"
#include "database/tabelascriadas.h"
#include "database/zvdb.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"

namespace zv {

void TGenericoDb::CriaMaqVenTp(ConexaoBanco *) {
    if (TabelaVenTp.isEmpty()) return;  // no valid machine code yet
    if (ZvDb) ApagaTabelaTrabalho(ZvDb->Tmp, TabelaVenTp);
    DefineCampos({{"recno", "int"}, {"id", "int"}, {"nome", "varchar", "60"}});
    CriaArquivoSql(QStringLiteral("tmp"), TabelaVenTp);
}

void TGenericoDb::CriaTmpEmpresaV(ConexaoBanco *) {
    if (TabelaTempEmpresaV.isEmpty()) return;
    if (ZvDb) ApagaTabelaTrabalho(ZvDb->Tmp, TabelaTempEmpresaV);
    DefineCampos({{"Recno", "int"}, {"Descricao", "varchar", "15"}, {"id_empresa", "int"}});
    CriaArquivoSql(QStringLiteral("tmp"), TabelaTempEmpresaV);
    CriaIndice(QStringLiteral("tmp"), TabelaTempEmpresaV, QStringLiteral("Descricao"), QStringLiteral("Descricao"));
}

void TGenericoDb::CriaTmpMarca(ConexaoBanco *) {
    if (TabelaMarca.isEmpty()) return;
    if (ZvDb) ApagaTabelaTrabalho(ZvDb->Tmp, TabelaMarca);
    DefineCampos({{"recno", "int"}, {"marca", "varchar", "200"}});
    CriaArquivoSql(QStringLiteral("tmp"), TabelaMarca, nullptr, QStringLiteral("marca"));
    CriaIndice(QStringLiteral("tmp"), TabelaMarca, QStringLiteral("marca"), QStringLiteral("marca"));
}

}  // namespace zv
