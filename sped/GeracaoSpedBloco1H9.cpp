// Blocks K, 1, H and 9 gathering and the inventory work table.
#include "sped/GeracaoSpedFiscal.h"

namespace zv {

void TGeracaoSpedFiscal::GerarBlocoK() {}
void TGeracaoSpedFiscal::GerarBloco1() {}
void TGeracaoSpedFiscal::GerarBlocoH() {}
void TGeracaoSpedFiscal::GerarBloco9() {}
void TGeracaoSpedFiscal::Inventario() {}

}  // namespace zv
