/*
 * Builds a throwaway certificate chain by running the openssl command in a temporary folder, then
 * loads its server half into a socket. The constructor writes two configuration files, makes the
 * authority, a server request and the signed certificate, and publishes the paths that
 * ConfigurarTlsServidor reads back. The files live only as long as the CertificadosTeste object,
 * whose QTemporaryDir removes them.
 */
#include "support/certificados.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslSocket>

namespace zv::teste {

namespace {

bool Openssl(const QStringList &argumentos, const QString &pasta, QString &erro) {
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.start(QStringLiteral("openssl"), argumentos);
    // A command that cannot start or runs past 30 seconds fails like one with a nonzero exit code.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        erro = QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    return true;
}

void Gravar(const QString &arquivo, const QByteArray &texto) {
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly)) f.write(texto);
}

}  // namespace

CertificadosTeste::CertificadosTeste() {
    const QString p = pasta.path();
    Gravar(p + "/ca.cnf", "[req]\ndistinguished_name=dn\nx509_extensions=ext\nprompt=no\n[dn]\nCN=Autoridade de Teste\n"
                          "[ext]\nbasicConstraints=critical,CA:TRUE\nkeyUsage=critical,keyCertSign,cRLSign\n"
                          "subjectKeyIdentifier=hash\n");
    Gravar(p + "/srv.ext", "basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\n"
                           "extendedKeyUsage=serverAuth\nsubjectAltName=DNS:localhost,IP:127.0.0.1\n");
    // No passphrase on the keys, so openssl does not prompt and QSslKey can read them without one.
    const QStringList ec{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    // Order matters: signing needs ca.pem, ca.key and srv.csr from the first two commands. The
    // chain stops at the first failure, leaving that command's stderr in erro.
    if (Openssl(QStringList{"req", "-x509", "-config", "ca.cnf", "-days", "2", "-keyout", "ca.key", "-out", "ca.pem"} + ec,
                p, erro) &&
        Openssl(QStringList{"req", "-config", "ca.cnf", "-subj", "/CN=localhost", "-keyout", "srv.key", "-out", "srv.csr"} + ec,
                p, erro) &&
        Openssl({"x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-days", "2",
                 "-extfile", "srv.ext", "-out", "srv.pem"},
                p, erro)) {
        ca = p + "/ca.pem";
        certificado = p + "/srv.pem";
        chave = p + "/srv.key";
    }
}

void ConfigurarTlsServidor(QSslSocket &sock, const QString &certificado, const QString &chave) {
    QSslConfiguration conf = sock.sslConfiguration();
    QFile c(certificado), k(chave);
    if (c.open(QIODevice::ReadOnly)) conf.setLocalCertificate(QSslCertificate(c.readAll()));
    // The algorithm must match the elliptic-curve key generated above; QSslKey does not detect it.
    if (k.open(QIODevice::ReadOnly)) conf.setPrivateKey(QSslKey(k.readAll(), QSsl::Ec));
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    sock.setSslConfiguration(conf);
}

}  // namespace zv::teste
