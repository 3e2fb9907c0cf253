#pragma once
// A scripted SMTP server for the tests: on the loopback, one session at a time, plain, TLS
// from the first byte or STARTTLS, with a certificate of a test authority made at run time.
#include "support/certificados.h"
#include "support/servidortcp.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <atomic>
#include <memory>

class QThread;

namespace zv::teste {

struct RoteiroSmtp {
    enum Modo { Simples, Implicito, StartTls };
    Modo modo = Simples;
    QString mecanismos = QStringLiteral("PLAIN LOGIN");  // offered in the EHLO reply
    QStringList recusar;       // mechanisms answered with 535 whatever the credentials
    QString usuario, senha;    // the credentials accepted
    bool calarAposDados = false;  // takes the message and never answers
    int demoraAposDados = 0;      // ms it takes, after the message, before it says it took it
    bool mudo = false;            // takes the connection and never says a word
    bool recusarDestino = false;  // 550 to every RCPT
};

struct SessaoSmtp {
    QStringList comandos;      // command words in order ("EHLO", "STARTTLS", "AUTH", ...)
    QStringList mecanismos;    // of each AUTH
    bool cifradaNoMail = false;  // TLS was on when MAIL FROM came
    QString mailFrom;
    QStringList rcptTo;
    QByteArray mensagem;       // the DATA, dots unstuffed, CRLF lines
    QString usuario, senha;    // what the client logged in with
    bool falhaTls = false;     // the handshake did not complete
};

class ServidorSmtpTeste : public ServidorTcpTeste {
public:
    ServidorSmtpTeste(const RoteiroSmtp &roteiro, const CertificadosTeste &certificados);
    ~ServidorSmtpTeste() override;
    // The sessions so far, after waiting (up to 10 s) until at least `quantas` are over.
    QList<SessaoSmtp> Sessoes(int quantas = 1);

private:
    void Atender(qintptr descritor) override;
    RoteiroSmtp m_roteiro;
    QString m_certificado, m_chave;
    QMutex m_trava;
    QList<SessaoSmtp> m_sessoes;
};

// The parts of a MIME message: headers (names lower-cased) and the decoded body of each leaf.
struct ParteMime {
    QList<QPair<QByteArray, QByteArray>> cabecalhos;
    QByteArray Cabecalho(const QByteArray &nome) const;
    QByteArray corpo;  // decoded (base64 / quoted-printable)
};
QList<ParteMime> FolhasMime(const QByteArray &mensagem);
// The message's own headers.
ParteMime CabecalhoMime(const QByteArray &mensagem);

}  // namespace zv::teste
