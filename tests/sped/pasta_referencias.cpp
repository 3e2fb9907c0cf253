#include "referencia_arquivo.h"

namespace zv::teste {

// The one unit that names the checkout's folder: the others compile alike in any checkout.
QString PastaReferencias() { return QString::fromUtf8(ZV_SPED_REFERENCIAS); }

}  // namespace zv::teste
