/*
 * Answers two folder questions and explains in Portuguese why a file could not be read, through
 * plain Qt calls and with no state kept.
 */
#include "platform/sistema/sistema.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace zv::plataforma {

QString PastaWindows() { return QStringLiteral("/etc"); }

QString PastaInicial() {
    QString pasta = qEnvironmentVariable("ZELVAR_HOME");
    // applicationDirPath needs a live application object; without one the current directory
    // answers.
    if (pasta.isEmpty() && QCoreApplication::instance()) pasta = QCoreApplication::applicationDirPath();
    if (pasta.isEmpty()) pasta = QDir::currentPath();
    return QDir::cleanPath(QDir(pasta).absolutePath());
}

QString MotivoLeituraArquivo(const QString &caminho) {
    const QFileInfo info(caminho);
    // exists() follows links, so a link whose target is gone lands here too.
    if (!info.exists()) return info.isSymLink() ? QStringLiteral("o atalho aponta para um arquivo que não existe")
                                                : QStringLiteral("o arquivo não existe");
    if (info.isDir()) return QStringLiteral("é uma pasta, não um arquivo");
    if (!info.isReadable()) return QStringLiteral("sem permissão de leitura para este usuário");
    return QStringLiteral("o arquivo não pôde ser lido");
}

}  // namespace zv::plataforma
