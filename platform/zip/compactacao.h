#pragma once
// Zip archives over libzip.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace zv::zip {

// Extracts every file of the archive into the destination under its base name (folders inside
// the archive are dropped), overwriting files of the same name. An archive holding an absolute
// name or a ".." step is refused before anything is written. Each file is replaced only once
// its whole content has been read and checked. With `aceitar`, only the files whose base name it
// accepts are written, and an archive holding none of them is an error.
using FiltroNome = std::function<bool(const QString &nomeBase)>;
bool ExtrairPlano(const QString &arquivoZip, const QString &destino, QString &erro, const FiltroNome &aceitar = {});

// Adds the files (base names in the archive) to the archive, creating it when missing; a name
// already there is replaced.
bool AdicionarArquivos(const QString &arquivoZip, const QStringList &arquivos, QString &erro);

// Entry names of an archive, in order; empty with the reason when it cannot be read.
QStringList NomesArquivo(const QString &arquivoZip, QString &erro);

}  // namespace zv::zip
