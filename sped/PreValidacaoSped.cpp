// Pre-validation of the period's data.
#include "sped/GeracaoSpedFiscal.h"

namespace zv {

bool PreValidarSpedFiscal(const QString &, const QString &, const QString &,
                          const std::function<void(const QString &)> &,
                          const std::function<void(int, int)> &) {
    return false;
}

}  // namespace zv
