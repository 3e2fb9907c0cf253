#pragma once
// A small FTP server for the tests: on the loopback, one session at a time, AUTH TLS on the
// control connection and TLS on every data connection (PROT P), serving a local folder.
#include "support/certificados.h"
#include "support/servidortcp.h"

#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>


namespace zv::teste {

struct RoteiroFtp {
    QString pasta;             // the folder served as "/"
    QString usuario, senha;    // the credentials accepted
    bool oferecerTls = true;   // false: AUTH is refused, as a server without TLS does
    qint64 pararEm = -1;       // RETR sends this many bytes, then stalls until the client leaves
    qint64 cairEm = -1;        // STOR: after this many bytes the server drops both connections
    // STOR: after this many bytes the server reads no more until the client leaves, and its data
    // connection takes only a few kilobytes into the system's buffer meanwhile.
    qint64 pausarEnvioEm = -1;
    // RNTO: always (as most servers), never onto a name that exists (as some servers), or never.
    enum class Renomear { Sempre, SemSubstituir, Nunca } renomear = Renomear::Sempre;
};

class ServidorFtpTeste : public ServidorTcpTeste {
public:
    ServidorFtpTeste(const RoteiroFtp &roteiro, const CertificadosTeste &certificados);
    ~ServidorFtpTeste() override;
    // "ftp://127.0.0.1:<porta>"
    QString Endereco() const;
    // Every command received so far, one per line, the password masked.
    QStringList Comandos();
    // True when every command after the login came over TLS and every data connection was TLS.
    bool SempreCifrado();

private:
    void Atender(qintptr descritor) override;
    RoteiroFtp m_roteiro;
    QString m_certificado, m_chave;
    QMutex m_trava;
    QStringList m_comandos;
    bool m_semTls = false;
};

}  // namespace zv::teste
