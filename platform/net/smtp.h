#pragma once
// SMTP over libcurl: the MIME text of one e-mail and its delivery to one server, plain, with
// implicit TLS or upgraded by STARTTLS. Certificates are always checked (TLS 1.2 or later).
// The wait runs on the caller's thread; a callback lets it keep its window alive and abort.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <stdexcept>

class QDateTime;

namespace zv::net {

// 0 none, 1 TLS from the first byte, 2 STARTTLS after the greeting. With a login, "none"
// means STARTTLS, required: the password is never sent in clear.
enum class SegurancaSmtp { Nenhuma = 0, Implicita = 1, Explicita = 2 };

struct MensagemSmtp {
    QString nomeRemetente;
    QString enderecoRemetente;
    QString responderPara;
    QStringList para, copia;
    QString assunto;
    QString texto;        // the plain part
    QString html;         // empty: the message is plain text only
    QStringList imagens;  // inline pictures, named "IMAGE1", "IMAGE2"... by the HTML (cid:)
    QStringList anexos;   // files attached as they are
};

// A file of the message that cannot be read.
class ErroArquivoMensagem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message as it goes on the wire (CRLF lines; texts in Windows-1252, quoted-printable;
// files in base64). Header values lose their line breaks. Throws ErroArquivoMensagem.
QByteArray MontarMensagemMime(const MensagemSmtp &mensagem, const QDateTime &data);

// Addresses of a "a@x; b@y" text, trimmed, empty ones dropped.
QStringList SepararEnderecos(const QString &texto);

struct ContaSmtp {
    QString servidor;
    int porta = 25;
    QString usuario, senha;  // the session logs in only when both are set
    SegurancaSmtp seguranca = SegurancaSmtp::Nenhuma;
    QString mecanismo;       // empty: the best one the server offers; else e.g. "LOGIN"
};

struct ResultadoSmtp {
    bool enviado = false;
    bool abortado = false;         // the wait callback said stop
    bool loginRecusado = false;    // the server refused the credentials (535)
    bool semTls = false;           // a login was due and the server offered no TLS: nothing sent
    int codigoCurl = 0;
    long respostaServidor = 0;     // last reply code of the server
    QString comando;               // last command sent ("EHLO", "AUTH", "MAIL", ...)
    QString erro;                  // what failed, never with credentials
    qint64 bytesEnviados = 0;      // protocol lines and message bytes sent
    bool mensagemInteira = false;  // the whole message went out: a session cut after it may have delivered it
    QString destinatarioRecusado;  // the address whose RCPT the server refused
};

// Called about every 50 ms while the session runs; false aborts it.
using ContinuarSmtp = std::function<bool()>;

// Delivers the message to the recipients (MAIL FROM = remetente). Addresses with control
// characters or angle brackets are refused before anything is sent.
ResultadoSmtp EnviarSmtp(const ContaSmtp &conta, const QString &remetente, const QStringList &destinatarios,
                         const QByteArray &mensagem, const ContinuarSmtp &continuar = {});

// The certificate authorities the TLS sessions trust: a PEM file, or the system's store when
// empty (tests point it at their own authority).
void DefinirArquivoCa(const QString &arquivo);
QString ArquivoCa();

}  // namespace zv::net
