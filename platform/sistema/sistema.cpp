#include "platform/sistema/sistema.h"

namespace zv::plataforma {

QString PastaWindows() { return QStringLiteral("/etc"); }

}  // namespace zv::plataforma
