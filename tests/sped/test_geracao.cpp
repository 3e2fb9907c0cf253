#include "ambiente_sped.h"

using namespace zv;
using namespace zv::teste;

namespace {

class GeracaoSped : public BancoSped {};

TEST_F(GeracaoSped, FixtureTemEmpresa) {
    EXPECT_EQ(Valor("select RazaoSocial from empresa where descricao='LOJA'"), QStringLiteral("Loja Modelo Ltda"));
    EXPECT_EQ(geracao->Totais.TotalDebitosC190, 0.0);
}

}  // namespace
