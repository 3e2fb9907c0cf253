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

// Reads one entry of an archive in pieces, so an entry of any size is never held whole. It
// yields at most the size the archive records for the entry: an entry that inflates past it
// (or short of it) is an error, and libzip's CRC check runs when its last byte is read.
class LeitorEntrada {
public:
    LeitorEntrada() = default;
    ~LeitorEntrada();
    LeitorEntrada(const LeitorEntrada &) = delete;
    LeitorEntrada &operator=(const LeitorEntrada &) = delete;
    // Opens the first entry whose base name is `nomeBase`; false with the reason otherwise.
    bool Abrir(const QString &arquivoZip, const QString &nomeBase, QString &erro);
    // The size the archive records for the entry.
    qint64 Tamanho() const { return m_tamanho; }
    // Up to `maximo` bytes into `destino`: the count, 0 at the entry's end, -1 with `erro` on a
    // damaged or oversized entry.
    qint64 Ler(char *destino, qint64 maximo, QString &erro);

private:
    void Fechar();
    void *m_zip = nullptr, *m_arquivo = nullptr;
    qint64 m_tamanho = 0, m_lidos = 0;
    QString m_nome;
};

// Entry names of an archive, in order; empty with the reason when it cannot be read.
QStringList NomesArquivo(const QString &arquivoZip, QString &erro);

}  // namespace zv::zip
