#include "sped/GeracaoSpedFiscal.h"

#include <gtest/gtest.h>

namespace {

TEST(GeracaoSped, TotaisComecamZerados) {
    zv::sped::TZvSPEDFiscal escritor;
    zv::TGeracaoSpedFiscal geracao(&escritor);
    EXPECT_EQ(geracao.Totais.TotalDebitosC190, 0.0);
    EXPECT_EQ(geracao.Escritor, &escritor);
}

}  // namespace
