/*
 * Hashes a file block by block, so memory use does not grow with the file; a failure at any step
 * gives an empty result.
 */
#include "platform/cripto/resumo.h"

#include <QtCore/QFile>

#include <openssl/evp.h>

#include <memory>

namespace zv::cripto {

QByteArray ResumoSha256Arquivo(const QString &arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return {};
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 lidos = f.read(bloco.data(), bloco.size());
        // A read error must not end the loop as the end of the file does, or the digest of a part
        // would pass for the whole.
        if (lidos < 0) return {};
        if (lidos == 0) break;
        if (EVP_DigestUpdate(ctx.get(), bloco.constData(), size_t(lidos)) != 1) return {};
    }
    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    if (EVP_DigestFinal_ex(ctx.get(), resumo, &tamanho) != 1) return {};
    return QByteArray(reinterpret_cast<const char *>(resumo), int(tamanho)).toHex();
}

}  // namespace zv::cripto
