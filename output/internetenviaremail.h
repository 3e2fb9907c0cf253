#pragma once
// Sending one e-mail: the sender object that drives one SMTP session and waits for it, and
// the routine that builds the HTML of a report's pages (or the installation's template),
// sends it with the company's or the caller's account and records what was sent.
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace zv {

class TInternetEnviarEmail : public QObject {
    Q_OBJECT
public:
    explicit TInternetEnviarEmail(QObject *dono = nullptr);

    // Sends and returns when the session is over, cancelled or past its time-out (whole
    // seconds). Security 0 none, 1 implicit TLS, 2 STARTTLS. Logs in only when user and
    // password are both set; a refused automatic mechanism is tried once more with LOGIN.
    // tagA and tagB only describe a rejected e-mail.
    void EnviarEmail(const QStringList &anexos, const QStringList &imagens, const QStringList &texto,
                     const QStringList &html, const QString &tagB, const QString &tagA, const QString &host,
                     const QString &porta, const QString &nomeRemetente, const QString &enderecoRemetente,
                     const QString &responderPara, const QString &para, const QString &copia,
                     const QString &assunto, const QString &usuario, const QString &senha, int ssl,
                     int prazoSegundos);

    bool EnvioFalhou() const { return m_falhou; }
    bool EnvioCompleto() const { return m_completo; }
    bool CancelarEnvio() const { return m_cancelar; }
    void SetCancelarEnvio(bool cancelar) { m_cancelar = cancelar; }
    qint64 BytesEnviados() const { return m_bytes; }
    QString StatusMsg() const { return m_status; }
    // Refused before the login because the server offers no TLS; the reason is in StatusMsg.
    bool SemTls() const { return m_semTls; }
    // Why the send failed, in Portuguese and without credentials; empty when it went.
    QString Motivo() const { return m_motivo; }
    // The server had the whole message when the session failed or was given up: it may have
    // delivered it.
    bool MensagemInteira() const { return m_inteira; }
    // Asked while the session waits: true gives the send up.
    void DefinirDesistir(std::function<bool()> desistir) { m_desistir = std::move(desistir); }

private:
    void Rejeitado(const QString &motivo, const QString &tagA, const QString &tagB, const QString &para);
    bool m_falhou = false, m_completo = false, m_cancelar = false, m_semTls = false, m_inteira = false;
    qint64 m_bytes = 0;
    QString m_status, m_motivo;
    std::function<bool()> m_desistir;
};

// The attachments of the open e-mail form, which every send takes along; the form installs
// this while it exists.
std::function<QStringList()> &AnexosFormularioEmail();

// The settings text of the security: "Implicit (TLS Connection)" 1, "Explicit (STARTTLS)" 2,
// anything else 0.
int TipoSslEmail(const QString &protocolo);

// Sends the pictures (inline, "cid:IMAGE1"...) or, without pictures, the installation's
// template estoque/email.htm or email.htm, with the caller's account or, when the account is
// empty, the company's (configgeral). True when the server took it; the e-mail is then
// recorded in table email. A failure shows its reason (unless `desistir` gave it up) and the
// timed notice, and leaves the reason in `motivo`; `talvezEnviado` tells a failure whose end
// is unknown (the server had the whole message and never confirmed it).
bool EnviarEmail(const QStringList &imagens, const QString &titulo, const QString &para, const QString &copia,
                 const QString &assunto, QString conta, QString senha, QString servidor, QString porta,
                 QString protocolo, const QString &detalheUm, const QString &detalheDois,
                 const QStringList &anexos = {}, const std::function<bool()> &desistir = {},
                 QString *motivo = nullptr, const QString &assinatura = {}, bool *talvezEnviado = nullptr);

// The HTML of the sending routine: the page of the pictures, or the template when there are none.
QStringList MontarHtmlEmail(const QString &titulo, int imagens);

}  // namespace zv
