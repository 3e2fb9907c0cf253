#include "platform/sistema/sistema.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

namespace zv::plataforma {

QString PastaWindows() { return QStringLiteral("/etc"); }

QString PastaInicial() {
    QString pasta = qEnvironmentVariable("ZELVAR_HOME");
    if (pasta.isEmpty() && QCoreApplication::instance()) pasta = QCoreApplication::applicationDirPath();
    if (pasta.isEmpty()) pasta = QDir::currentPath();
    return QDir::cleanPath(QDir(pasta).absolutePath());
}

}  // namespace zv::plataforma
