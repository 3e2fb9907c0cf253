#pragma once
// Certificates for the tests' TLS servers, made at run time.
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

class QSslSocket;

namespace zv::teste {

// A test authority and a server certificate for "localhost" and 127.0.0.1, made with the
// openssl command in a temporary folder. Empty names when the command failed.
struct CertificadosTeste {
    CertificadosTeste();
    QTemporaryDir pasta;
    QString ca, certificado, chave;
    QString erro;
};

// Gives a server socket the certificate and key, asking nothing of the peer.
void ConfigurarTlsServidor(QSslSocket &sock, const QString &certificado, const QString &chave);

}  // namespace zv::teste
