// Block D gathering.
#include "sped/GeracaoSpedFiscal.h"

namespace zv {

void TGeracaoSpedFiscal::GerarBlocoD() {}

}  // namespace zv
