/*
 * Checks a detached signature: the PEM text becomes an OpenSSL key, the key type picks the digest,
 * and one call tests the signature against the data. Each failure puts its own message in erro and
 * returns false; on success erro is left as it was.
 */
#include "platform/cripto/assinatura.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace zv::cripto {

namespace {

struct LiberaChave {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
using Chave = std::unique_ptr<EVP_PKEY, LiberaChave>;

Chave LerChave(const QByteArray &pem) {
    if (pem.isEmpty()) return {};
    // The BIO reads the caller's bytes in place, so pem must stay alive until BIO_free; the key
    // read from it does not depend on either.
    BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    if (!bio) return {};
    Chave chave(PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr));
    BIO_free(bio);
    return chave;
}

// Ed25519 and Ed448 sign the message itself; the others a SHA-256 of it.
bool SemResumo(EVP_PKEY *k) {
    const int tipo = EVP_PKEY_get_base_id(k);
    return tipo == EVP_PKEY_ED25519 || tipo == EVP_PKEY_ED448;
}

}  // namespace

bool ChavePublicaValida(const QByteArray &pem) { return bool(LerChave(pem)); }

bool AssinaturaConfere(const QByteArray &dados, const QByteArray &assinatura, const QByteArray &chavePublicaPem,
                       QString &erro) {
    const Chave chave = LerChave(chavePublicaPem);
    if (!chave) {
        erro = QStringLiteral("chave pública ilegível");
        return false;
    }
    if (assinatura.isEmpty()) {
        erro = QStringLiteral("assinatura vazia");
        return false;
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // OpenSSL wants a null digest for Ed25519 and Ed448, and the one-shot EVP_DigestVerify used
    // below.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, SemResumo(chave.get()) ? nullptr : EVP_sha256(), nullptr,
                                     chave.get()) != 1) {
        erro = QStringLiteral("chave pública não serve para conferir assinaturas");
        return false;
    }
    const int r = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(assinatura.constData()),
                                   size_t(assinatura.size()), reinterpret_cast<const unsigned char *>(dados.constData()),
                                   size_t(dados.size()));
    // A mismatch gives 0 and other errors may give a negative number, so only exactly 1 is a
    // match.
    if (r != 1) erro = QStringLiteral("assinatura não confere");
    return r == 1;
}

}  // namespace zv::cripto
