#include "percurso.h"

#include <QtGui/QDesktopServices>

namespace zv::teste {

DesktopDeTeste::DesktopDeTeste() {
    for (const char *esquema : {"http", "https", "file", "mailto", "ftp"})
        QDesktopServices::setUrlHandler(QLatin1String(esquema), this, "abrir");
}

DesktopDeTeste::~DesktopDeTeste() {
    for (const char *esquema : {"http", "https", "file", "mailto", "ftp"})
        QDesktopServices::unsetUrlHandler(QLatin1String(esquema));
}

}  // namespace zv::teste
