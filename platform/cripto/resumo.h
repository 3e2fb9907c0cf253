#pragma once
// SHA-256 of a file over OpenSSL: it uses the processor's own instructions where they exist,
// several times faster than the portable digest on archives of tens of megabytes.
#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace zv::cripto {

// The file's SHA-256 in lower-case hex; empty when the file cannot be read.
QByteArray ResumoSha256Arquivo(const QString &arquivo);

}  // namespace zv::cripto
