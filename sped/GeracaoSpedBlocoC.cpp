// Block C gathering.
#include "sped/GeracaoSpedFiscal.h"

namespace zv {

void TGeracaoSpedFiscal::AbrirDocumentos() {}
void TGeracaoSpedFiscal::GerarBlocoC() {}
bool TGeracaoSpedFiscal::ExisteServicoNoMovimento(const QString &, const QString &) { return false; }

}  // namespace zv
