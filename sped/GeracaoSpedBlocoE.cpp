// Block E gathering.
#include "sped/GeracaoSpedFiscal.h"

namespace zv {

void TGeracaoSpedFiscal::GerarBlocoE() {}

}  // namespace zv
