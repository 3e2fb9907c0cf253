/*
 * Lists, extracts, reads in pieces and adds to zip archives through libzip, handing failures back
 * as a text in `erro` next to a false, -1 or empty result. Reading routines open the archive
 * read-only with libzip's consistency check and end with zip_discard, since they have nothing to
 * write back; adding ends with zip_close, the step that writes. Entries are matched and stored by
 * base name, so folders inside an archive play no part in either. Extraction checks the names
 * first and then writes file by file, while the piecewise reader keeps its archive open between
 * calls and must be opened before it is read.
 */
#include "platform/zip/compactacao.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <zip.h>

#include <limits>

namespace zv::zip {

namespace {

// The library's error codes in the user's words: a damaged archive and a file that is no
// archive at all read the same, since neither can be used; an entry whose own check failed
// says which check.
QString TextoErro(int codigo) {
    switch (codigo) {
    case ZIP_ER_CRC:
        return QStringLiteral("o conteúdo não confere com o CRC-32 registrado no arquivo compactado (foi alterado "
                              "ou danificado)");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("os dados compactados estão danificados (o arquivo foi alterado)");
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_SEEK:
    case ZIP_ER_READ:
        return QStringLiteral("não é um arquivo zip válido ou está danificado");
    case ZIP_ER_NOENT:
        return QStringLiteral("arquivo não encontrado");
    case ZIP_ER_OPEN:
        return QStringLiteral("não foi possível abrir o arquivo");
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
    case ZIP_ER_RENAME:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_REMOVE:
        return QStringLiteral("não foi possível gravar o arquivo compactado");
    case ZIP_ER_MEMORY:
        return QStringLiteral("memória insuficiente");
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("compactação ou senha não suportada");
    case ZIP_ER_OK:
        // A read that came up short with no error of the library's own.
        return QStringLiteral("o conteúdo do arquivo compactado está incompleto ou danificado");
    default:
        return QStringLiteral("erro no arquivo compactado (código %1)").arg(codigo);
    }
}

// A null error stands for an entry whose length differs from its record while libzip itself
// reported nothing; it reads as a damaged archive.
QString TextoErro(zip_error_t *e) { return TextoErro(e ? zip_error_code_zip(e) : ZIP_ER_INCONS); }

// `erro` is written only on failure, and a null return leaves nothing to release. Otherwise the
// caller owns the handle and must end it with zip_discard or zip_close.
zip_t *Abrir(const QString &arquivoZip, int modo, QString &erro) {
    int codigo = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivoZip).constData(), modo, &codigo);
    if (!z) erro = QFileInfo(arquivoZip).fileName() + QStringLiteral(": ") + TextoErro(codigo);
    return z;
}

// Names written by archivers on either system: "/" and "\" both separate.
bool NomeSeguro(const QString &nome) {
    QString n = nome;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Refuses a leading separator and a colon as second character, so "/x", "\x" and "C:x" all
    // fail.
    if (n.startsWith(QLatin1Char('/')) || (n.size() >= 2 && n.at(1) == QLatin1Char(':'))) return false;
    // Only a whole part equal to ".." is refused: "a\..\b" fails, while "a..b" passes.
    const QStringList partes = n.split(QLatin1Char('/'));
    for (const QString &p : partes)
        if (p == QLatin1String("..")) return false;
    return true;
}

// The text after the last separator: "dir\a.txt" gives "a.txt", and a folder entry such as "dir/"
// gives an empty string, which ExtrairPlano uses to skip it.
QString NomeBase(const QString &nome) {
    QString n = nome;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n.section(QLatin1Char('/'), -1);
}

}  // namespace

LeitorEntrada::~LeitorEntrada() { Fechar(); }

void LeitorEntrada::Fechar() {
    // The entry is closed before its archive because it reads through it. Both pointers are then
    // cleared, so a second call does nothing.
    if (m_arquivo) zip_fclose(static_cast<zip_file_t *>(m_arquivo));
    if (m_zip) zip_discard(static_cast<zip_t *>(m_zip));
    m_arquivo = m_zip = nullptr;
}

bool LeitorEntrada::Abrir(const QString &arquivoZip, const QString &nomeBase, QString &erro) {
    Fechar();
    m_tamanho = m_lidos = 0;
    m_nome = nomeBase;
    // Qualified because the member of the same name hides the free function here.
    zip_t *z = zip::Abrir(arquivoZip, ZIP_RDONLY | ZIP_CHECKCONS, erro);
    if (!z) return false;
    // Kept at once, so the failure returns below need no cleanup: the archive is released by the
    // next Abrir or by the destructor. Until then m_arquivo stays null and Ler answers -1.
    m_zip = z;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || NomeBase(QString::fromUtf8(st.name)) != nomeBase) continue;
        // Ler counts in qint64, so a size that is not recorded or does not fit is refused. The
        // search stops here; a later entry of the same base name is not tried.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(std::numeric_limits<qint64>::max())) {
            erro = QStringLiteral("tamanho inválido no arquivo compactado: ") + nomeBase;
            return false;
        }
        m_arquivo = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!m_arquivo) {
            erro = nomeBase + QStringLiteral(": ") + TextoErro(zip_get_error(z));
            return false;
        }
        m_tamanho = qint64(st.size);
        return true;
    }
    erro = nomeBase + QStringLiteral(": ") + TextoErro(ZIP_ER_NOENT);
    return false;
}

qint64 LeitorEntrada::Ler(char *destino, qint64 maximo, QString &erro) {
    auto *f = static_cast<zip_file_t *>(m_arquivo);
    if (!f) {
        erro = m_nome + QStringLiteral(": ") + TextoErro(ZIP_ER_INTERNAL);
        return -1;
    }
    // One byte past what is recorded is asked for too, so an entry longer than its record shows.
    const qint64 falta = m_tamanho - m_lidos;
    // With 10 bytes recorded and 10 read, one more byte is still requested: getting it means the
    // entry is too long, getting none is the normal end. A caller has to read until 0 for this to
    // happen. A `maximo` of 0 also returns 0, wherever the reading stands.
    const qint64 pedido = qMin(maximo, falta + 1);
    if (pedido <= 0) return 0;
    const zip_int64_t lidos = zip_fread(f, destino, zip_uint64_t(pedido));
    if (lidos < 0 || lidos > falta || (lidos == 0 && falta > 0)) {
        // The text is taken before Fechar, which frees the entry that holds the error. After the
        // failure further calls return -1 until Abrir succeeds again.
        erro = m_nome + QStringLiteral(": ") + TextoErro(lidos < 0 ? zip_file_get_error(f) : nullptr);
        Fechar();
        return -1;
    }
    m_lidos += lidos;
    return lidos;
}

QStringList NomesArquivo(const QString &arquivoZip, QString &erro) {
    QStringList nomes;
    zip_t *z = Abrir(arquivoZip, ZIP_RDONLY | ZIP_CHECKCONS, erro);
    if (!z) return nomes;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    // Full names as stored, folder entries included. An archive without entries also gives an
    // empty list, but leaves `erro` as it was.
    for (zip_int64_t i = 0; i < n; ++i) nomes << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    zip_discard(z);
    return nomes;
}

bool ExtrairPlano(const QString &arquivoZip, const QString &destino, QString &erro, const FiltroNome &aceitar) {
    zip_t *z = Abrir(arquivoZip, ZIP_RDONLY | ZIP_CHECKCONS, erro);
    if (!z) return false;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    // A pass of its own over all the names, so that one refused name stops the extraction before
    // the folder is created or a file replaced.
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString nome = QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
        if (!NomeSeguro(nome)) {
            erro = QStringLiteral("nome recusado no arquivo compactado: ") + nome;
            zip_discard(z);
            return false;
        }
    }
    if (!QDir().mkpath(destino)) {
        erro = QStringLiteral("não foi possível criar a pasta ") + destino;
        zip_discard(z);
        return false;
    }
    bool ok = true;
    int escritos = 0;
    for (zip_int64_t i = 0; i < n && ok; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0) {
            erro = TextoErro(zip_get_error(z));
            ok = false;
            break;
        }
        const QString base = NomeBase(QString::fromUtf8(st.name));
        if (base.isEmpty()) continue;  // a folder entry
        // Filtered before the size check, so an unwanted entry of invalid size does not fail the
        // extraction.
        if (aceitar && !aceitar(base)) continue;
        // Up to and including 1 GiB is accepted.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(1024) * 1024 * 1024) {
            erro = QStringLiteral("tamanho inválido no arquivo compactado: ") + base;
            ok = false;
            break;
        }
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!f) {
            erro = base + QStringLiteral(": ") + TextoErro(zip_get_error(z));
            ok = false;
            break;
        }
        // Written in pieces and never past the size the archive records; the CRC is checked by
        // libzip when the last byte is read, and a short or long entry is a damaged one.
        QSaveFile saida(QDir(destino).filePath(base));
        if (!saida.open(QIODevice::WriteOnly)) {
            zip_fclose(f);
            erro = QStringLiteral("não foi possível gravar ") + saida.fileName() + QStringLiteral(": ") + saida.errorString();
            ok = false;
            break;
        }
        QByteArray bloco(1 << 20, Qt::Uninitialized);
        zip_uint64_t total = 0;
        bool inteiro = true, gravado = true;
        QString falha;  // the entry's own check, when it is what failed
        while (inteiro && gravado) {
            const zip_uint64_t falta = st.size - total;
            // The extra byte reveals an entry longer than its record. An empty entry asks for 1
            // byte, gets 0 and leaves the loop with total 0, which counts as whole.
            const zip_int64_t lidos = zip_fread(f, bloco.data(), qMin<zip_uint64_t>(falta + 1, zip_uint64_t(bloco.size())));
            if (lidos == 0) break;
            if (lidos < 0) falha = TextoErro(zip_file_get_error(f));
            if (lidos < 0 || zip_uint64_t(lidos) > falta) inteiro = false;
            else gravado = saida.write(bloco.constData(), lidos) == lidos;
            total += zip_uint64_t(qMax<zip_int64_t>(lidos, 0));
        }
        // Catches the short entry: with 10 bytes recorded and 7 delivered, the loop ends on a read
        // of 0 without an error, and only this comparison fails.
        inteiro = inteiro && total == st.size;
        if (!inteiro) erro = base + QStringLiteral(": ") + (falha.isEmpty() ? TextoErro(ZIP_ER_INCONS) : falha);
        zip_fclose(f);
        if (!inteiro) {
            ok = false;
            break;
        }
        if (!gravado || !saida.commit()) {
            erro = QStringLiteral("não foi possível gravar ") + saida.fileName() + QStringLiteral(": ") +
                   saida.errorString();
            ok = false;
        }
        ++escritos;
    }
    zip_discard(z);
    // Without a filter, an archive holding no files is a success.
    if (ok && aceitar && escritos == 0) {
        erro = QStringLiteral("o arquivo esperado não está no arquivo compactado");
        ok = false;
    }
    return ok;
}

bool AdicionarArquivos(const QString &arquivoZip, const QStringList &arquivos, QString &erro) {
    zip_t *z = Abrir(arquivoZip, ZIP_CREATE, erro);
    if (!z) return false;
    for (const QString &arquivo : arquivos) {
        const QFileInfo info(arquivo);
        if (!info.isFile()) {
            erro = QStringLiteral("arquivo não encontrado: ") + arquivo;
            zip_discard(z);
            return false;
        }
        // Offset 0 and length -1 take the whole file. libzip reads it only in zip_close, so the
        // file must stay in place until then.
        zip_source_t *fonte = zip_source_file(z, QFile::encodeName(info.absoluteFilePath()).constData(), 0, -1);
        if (!fonte || zip_file_add(z, info.fileName().toUtf8().constData(), fonte,
                                   ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            erro = arquivo + QStringLiteral(": ") + TextoErro(zip_get_error(z));
            // zip_file_add takes over the source only when it succeeds; after a failure it is
            // still ours to free.
            if (fonte) zip_source_free(fonte);
            zip_discard(z);
            return false;
        }
    }
    // The archive on disk changes only here, so the returns above leave it as it was. A failed
    // zip_close does not free the handle, hence the discard after its error text is read.
    if (zip_close(z) != 0) {
        erro = QFileInfo(arquivoZip).fileName() + QStringLiteral(": ") + TextoErro(zip_get_error(z));
        zip_discard(z);
        return false;
    }
    return true;
}

}  // namespace zv::zip
