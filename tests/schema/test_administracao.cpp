// The service provider's own tables: the signed requests in the database "veziza", the older
// layout of usuario and the hosted-service types with their three rows.
#include "catalogo.h"

#include "base/segredos.h"

using namespace zv;
using namespace zv::teste;

namespace {

class TabelasDoPrestador : public CatalogoZv {};

TEST_F(TabelasDoPrestador, AssinaturasNoBancoVezizaUsuarioAntigoETipos) {
    // Without the database "veziza" nothing is made, here or there.
    Preparar("drop database if exists veziza");
    catalogo->CriaAssinatura(nullptr);
    EXPECT_EQ(Valor("select count(*) from information_schema.tables where table_name='assinatura'"), "0");
    Preparar("create database veziza");
    for (int vez = 0; vez < 2; ++vez) {
        catalogo->CriaAssinatura(nullptr);
        catalogo->CriaAssinaturaHst(nullptr);
    }
    for (const char *tabela : {"assinatura", "assinaturahst"}) {
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from information_schema.columns where table_schema='veziza' "
                                       "and table_name='%1'").arg(tabela)),
                  "15")
            << tabela;
        EXPECT_EQ(Colunas(tabela), 0) << tabela;  // not in the company's database
    }
    EXPECT_TRUE(ColunaSecreta("senha"));
    Preparar("drop database veziza");

    catalogo->CriaControleAcesso(nullptr);
    EXPECT_EQ(Colunas("usuario"), 23);
    EXPECT_EQ(Valor("select count(*) from information_schema.columns where table_schema=database() and "
                    "table_name='usuario' and column_name='login'"),
              "0");

    catalogo->CriaTipoVoveraro(nullptr);
    catalogo->CriaTipoVoveraro(nullptr);
    EXPECT_EQ(Todas("select descricao from tipovoveraro order by recno"),
              "Sistema na nuvem|\nProdução web|\nTeste web|\n");
}

}  // namespace
