/*
 * Seals a secret under a fresh nonce and opens it again with the same key and associated bytes.
 * Selar and Abrir mirror each other: key size, cipher start, associated bytes, text, tag. Both
 * write their result parameter only at the very end, so after a failure selado or claro still
 * holds what it held before.
 */
#include "platform/cripto/cofre.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace zv::cripto {

namespace {

constexpr int TamanhoNonce = 12;
constexpr int TamanhoTag = 16;

struct LiberaContexto {
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};
using Contexto = std::unique_ptr<EVP_CIPHER_CTX, LiberaContexto>;

}  // namespace

QByteArray NovaChaveCofre() {
    QByteArray chave(TamanhoChaveCofre, '\0');
    // The empty result keeps a zero-filled buffer from being taken for a key; Selar and Abrir
    // refuse it by its size.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(chave.data()), TamanhoChaveCofre) != 1) return {};
    return chave;
}

namespace {
// The associated bytes go through the cipher with no output of their own.
bool Associar(EVP_CIPHER_CTX *c, const QByteArray &associado, bool cifrar) {
    if (associado.isEmpty()) return true;
    int n = 0;
    const auto *a = reinterpret_cast<const unsigned char *>(associado.constData());
    // The null output pointer is what marks these bytes as associated data for GCM; they must go
    // in before the text.
    return (cifrar ? EVP_EncryptUpdate(c, nullptr, &n, a, int(associado.size()))
                   : EVP_DecryptUpdate(c, nullptr, &n, a, int(associado.size()))) == 1;
}
}  // namespace

bool Selar(const QByteArray &chave, const QByteArray &claro, QByteArray &selado, QString &erro,
           const QByteArray &associado) {
    if (chave.size() != TamanhoChaveCofre) {
        erro = QStringLiteral("chave de tamanho inválido");
        return false;
    }
    // Each call draws a new nonce, since GCM loses its protection when one nonce serves two texts
    // under the same key.
    QByteArray nonce(TamanhoNonce, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), TamanhoNonce) != 1) {
        erro = QStringLiteral("o sistema não forneceu números aleatórios");
        return false;
    }
    Contexto c(EVP_CIPHER_CTX_new());
    // GCM output is as long as its input; the 16 extra bytes are slack that truncate removes.
    QByteArray saida(claro.size() + 16, '\0');
    int n = 0, fim = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(chave.constData());
    const auto *iv = reinterpret_cast<const unsigned char *>(nonce.constData());
    auto *out = reinterpret_cast<unsigned char *>(saida.data());
    QByteArray tag(TamanhoTag, '\0');
    if (!c || EVP_EncryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, k, iv) != 1 ||
        !Associar(c.get(), associado, true) ||
        EVP_EncryptUpdate(c.get(), out, &n, reinterpret_cast<const unsigned char *>(claro.constData()),
                          int(claro.size())) != 1 ||
        EVP_EncryptFinal_ex(c.get(), out + n, &fim) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, TamanhoTag, tag.data()) != 1) {
        erro = QStringLiteral("falha ao cifrar");
        return false;
    }
    saida.truncate(n + fim);
    // A 5-byte text gives 12 + 5 + 16 = 33 bytes. Abrir cuts the pieces by these sizes, so another
    // order would make existing seals unreadable.
    selado = nonce + saida + tag;
    return true;
}

bool Abrir(const QByteArray &chave, const QByteArray &selado, QByteArray &claro, QString &erro,
           const QByteArray &associado) {
    if (chave.size() != TamanhoChaveCofre) {
        erro = QStringLiteral("chave de tamanho inválido");
        return false;
    }
    // Exactly 28 bytes is a sealed empty text and goes on; fewer cannot hold both nonce and tag,
    // and would make the length of corpo negative.
    if (selado.size() < TamanhoNonce + TamanhoTag) {
        erro = QStringLiteral("texto cifrado incompleto");
        return false;
    }
    const QByteArray nonce = selado.left(TamanhoNonce);
    const QByteArray corpo = selado.mid(TamanhoNonce, selado.size() - TamanhoNonce - TamanhoTag);
    QByteArray tag = selado.right(TamanhoTag);
    Contexto c(EVP_CIPHER_CTX_new());
    QByteArray saida(corpo.size() + 16, '\0');
    int n = 0, fim = 0;
    auto *out = reinterpret_cast<unsigned char *>(saida.data());
    // Decrypted bytes reach saida before they are proved. EVP_DecryptFinal_ex compares the tag,
    // which must be set before it, and only its success lets them out to claro.
    if (!c ||
        EVP_DecryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char *>(chave.constData()),
                           reinterpret_cast<const unsigned char *>(nonce.constData())) != 1 ||
        !Associar(c.get(), associado, false) ||
        EVP_DecryptUpdate(c.get(), out, &n, reinterpret_cast<const unsigned char *>(corpo.constData()),
                          int(corpo.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_TAG, TamanhoTag, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(c.get(), out + n, &fim) != 1) {
        erro = QStringLiteral("a chave não confere com a que cifrou o texto, ou o texto foi alterado");
        return false;
    }
    saida.truncate(n + fim);
    claro = saida;
    return true;
}

}  // namespace zv::cripto
