#pragma once
// Detached signatures over OpenSSL: a public key in PEM form checks a signature made over the
// bytes of a file by its private key (Ed25519, or RSA/ECDSA over SHA-256).
#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace zv::cripto {

// True when `pem` holds one public key this layer can check with.
bool ChavePublicaValida(const QByteArray &pem);

// True when `assinatura` was made over `dados` by the private half of `chavePublicaPem`.
// False for a bad key, a bad signature or anything that cannot be read (told in `erro`).
bool AssinaturaConfere(const QByteArray &dados, const QByteArray &assinatura, const QByteArray &chavePublicaPem,
                       QString &erro);

}  // namespace zv::cripto
