#pragma once
// Secrets kept under a local key: AES-256-GCM over OpenSSL. The sealed bytes are the 12-byte
// nonce, the ciphertext and the 16-byte tag, so a changed byte or another key is told apart
// from a right one.
#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace zv::cripto {

constexpr int TamanhoChaveCofre = 32;

// A new random key (TamanhoChaveCofre bytes), or empty when the system has no randomness.
QByteArray NovaChaveCofre();

// `associado` is bound into the seal without being in it (where the secret belongs): the seal
// opens only with the same bytes.
bool Selar(const QByteArray &chave, const QByteArray &claro, QByteArray &selado, QString &erro,
           const QByteArray &associado = {});
// False for a wrong key, a changed text, other associated bytes or anything that cannot be read
// (told in `erro`).
bool Abrir(const QByteArray &chave, const QByteArray &selado, QByteArray &claro, QString &erro,
           const QByteArray &associado = {});

}  // namespace zv::cripto
