/*
 * Sends an e-mail over SMTP and leaves a trace of the outcome in the database. The free
 * EnviarEmail completes the account settings, builds the HTML body and hands everything to a
 * TInternetEnviarEmail, which assembles the MIME message and runs the session while the caller
 * waits. That object keeps the result in its members, reset at the start of each send, so they are
 * read after the call returns. A successful send becomes a row in table email, while an exception
 * raised during the send can open a rejected-e-mail activity through Rejeitado.
 */
#include "output/internetenviaremail.h"

#include "output/configemail.h"

#include "core/atendimento.h"
#include "core/avisos.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/numeracao.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/esperaservidor.h"
#include "database/funcoessql.h"
#include "platform/comum/cp1252.h"
#include "platform/net/smtp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtSql/QSqlQuery>

namespace zv {

namespace {

// A failure of the message itself (a file that cannot be read), as opposed to a refusal of
// the server: it is logged and leaves a rejected-e-mail activity.
class EErroEmail : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace

// The function-local static is returned by reference, so a caller assigns its own provider through
// this accessor and a later send finds it. While none is assigned the std::function is empty,
// which the send tests before calling it.
std::function<QStringList()> &AnexosFormularioEmail() {
    static std::function<QStringList()> anexos;
    return anexos;
}

// The match is exact, including case and spaces. Any other text, even a slightly different
// spelling of these two, gives 0, which the send turns into a session without TLS.
int TipoSslEmail(const QString &protocolo) {
    if (protocolo == QLatin1String("Implicit (TLS Connection)")) return 1;
    if (protocolo == QLatin1String("Explicit (STARTTLS)")) return 2;
    return 0;
}

TInternetEnviarEmail::TInternetEnviarEmail(QObject *dono) : QObject(dono) {}

// Blocks until the session ends and reports through the members instead of a return value or an
// exception derived from std::exception. A refusal by the server sets m_falhou with its reason; an
// exception does the same and also goes through Rejeitado.
void TInternetEnviarEmail::EnviarEmail(const QStringList &anexos, const QStringList &imagens,
                                       const QStringList &texto, const QStringList &html, const QString &tagB,
                                       const QString &tagA, const QString &host, const QString &porta,
                                       const QString &nomeRemetente, const QString &enderecoRemetente,
                                       const QString &responderPara, const QString &para, const QString &copia,
                                       const QString &assunto, const QString &usuario, const QString &senha,
                                       int ssl, int prazoSegundos) {
    QElapsedTimer relogio;
    relogio.start();
    // The object can be used for several sends, so everything left by the previous one is cleared
    // first. A cancel requested before this point is cleared too.
    m_completo = m_falhou = m_cancelar = m_semTls = m_inteira = false;
    m_bytes = 0;
    m_motivo.clear();
    try {
        net::MensagemSmtp m;
        m.imagens = imagens;
        if (AnexosFormularioEmail()) {
            try {
                m.anexos = AnexosFormularioEmail()();
            } catch (...) {
            }
        }
        // Appended after the form's own files, so those come first in the message.
        m.anexos += anexos;
        m.texto = texto.join(QStringLiteral("\r\n"));
        m.html = html.join(QStringLiteral("\r\n"));
        m.nomeRemetente = nomeRemetente;
        m.enderecoRemetente = enderecoRemetente;
        m.responderPara = responderPara;
        m.para = net::SepararEnderecos(para);
        m.copia = net::SepararEnderecos(copia);
        m.assunto = assunto;
        QByteArray mime;
        try {
            mime = net::MontarMensagemMime(m, QDateTime::currentDateTime());
        } catch (const net::ErroArquivoMensagem &e) {
            // The file error is rethrown as this unit's own type, and the outer handler then
            // treats it as a failure of the message: no connection is attempted.
            throw EErroEmail(e.what());
        }

        bool portaValida = false;
        net::ContaSmtp conta;
        conta.servidor = host.trimmed();
        conta.porta = porta.trimmed().toInt(&portaValida);
        // A port that is not a plain integer becomes 0 here, and the session is still attempted
        // with it; the free EnviarEmail replaces a blank port before calling.
        if (!portaValida) conta.porta = 0;
        conta.usuario = usuario;
        conta.senha = senha;
        conta.seguranca = ssl == 1 ? net::SegurancaSmtp::Implicita
                          : ssl == 2 ? net::SegurancaSmtp::Explicita
                                     : net::SegurancaSmtp::Nenhuma;
        // The window stays alive while the session runs; a cancel or the time-out stop it.
        bool esgotado = false;
        // Passed to the SMTP session as its test for going on; false stops it. The division drops
        // the fraction, so with a limit of 60 seconds an elapsed 60999 ms gives 60 and continues,
        // while 61000 ms gives 61 and stops. The clock started before the message was assembled
        // and is not restarted for the second login attempt, so one limit covers everything.
        const auto continuar = [&] {
            QCoreApplication::processEvents();
            if (m_desistir && m_desistir()) m_cancelar = true;
            esgotado = relogio.elapsed() / 1000 > prazoSegundos;
            return !m_cancelar && !esgotado;
        };
        // The envelope takes both lists, since the copy addresses need delivery as much as the
        // main ones.
        net::ResultadoSmtp r = net::EnviarSmtp(conta, enderecoRemetente, m.para + m.copia, mime, continuar);
        m_bytes = r.bytesEnviados;
        // A refused login gets one more attempt with the LOGIN mechanism forced, provided there is
        // a user and a password to present. The message and the recipients are the same, and the
        // second result replaces the first entirely.
        if (!r.enviado && r.loginRecusado && !usuario.isEmpty() && !senha.isEmpty()) {
            conta.mecanismo = QStringLiteral("LOGIN");
            r = net::EnviarSmtp(conta, enderecoRemetente, m.para + m.copia, mime, continuar);
            // Added rather than assigned, so the total covers both sessions.
            m_bytes += r.bytesEnviados;
        }
        m_falhou = !r.enviado;
        m_semTls = r.semTls;
        // Marks the doubtful case: the whole message went out but no confirmation came back. It
        // stays false for a confirmed send, so the caller can warn about a possible duplicate.
        m_inteira = !r.enviado && r.mensagemInteira;
        // A stopped session gets a reason in the user's terms. When the cancel and the time-out
        // coincide, the cancel is the one reported.
        if (r.abortado)
            r.erro = m_cancelar ? QStringLiteral("envio interrompido pelo usuário")
                                : QStringLiteral("o servidor [%1:%2] não respondeu em %3 segundos")
                                      .arg(conta.servidor)
                                      .arg(conta.porta)
                                      .arg(prazoSegundos);
        m_motivo = r.erro;
        m_status = r.enviado ? QStringLiteral("Envio completado !")
                             : QStringLiteral("Request=") + r.comando + QStringLiteral(" Erro=") + r.erro;
        m_completo = true;
    } catch (const std::exception &e) {
        // Both flags are set because the exception skipped the lines that normally set them.
        m_falhou = m_completo = true;
        const QString motivo = QString::fromUtf8(e.what());
        m_status = QStringLiteral("EErroEmail: ") + motivo;
        m_motivo = motivo;
        Rejeitado(motivo, tagA, tagB, para);
    }
}

// Logs every rejection but opens at most one activity per recipient text: if atendcli already has
// a row whose cliente equals it, nothing more is done. The text is compared whole, so a list of
// several addresses counts as one value.
void TInternetEnviarEmail::Rejeitado(const QString &motivo, const QString &tagA, const QString &tagB,
                                     const QString &para) {
    GravarLog(QStringLiteral("Email erro"), motivo);
    if (!RetornaValorSql(QStringLiteral("select recno from atendcli where cliente=") + ColocarAspas(para) +
                         QStringLiteral(" limit 1"))
             .isEmpty())
        return;
    const QString numero =
        GerarNumeroDocumento(EmpresaAtual, QStringLiteral("AT"), QStringLiteral("concluid"), QString());
    if (numero.isEmpty()) {
        // An activity numbered '' would be one more each time: the rejection is only logged.
        GravarLog(QStringLiteral("Email erro"),
                  QStringLiteral("Atividade do email rejeitado não registrada, sem número: ") + para);
        return;
    }
    // Runs before DataHoraServidorTexto is used as the activity's time below.
    LeDataServidor();
    AbrirAtendimento(numero, QStringLiteral("EMAIL REJEITADO"), QStringLiteral("NORMAL"), QStringLiteral("ZELVAR"),
                     QStringLiteral("9.99.999"), para, QStringLiteral("O MESMO"),
                     QStringLiteral("Email Rejeitado [") + tagA + QStringLiteral("] [") + tagB +
                         QStringLiteral("] ") + para,
                     QString(), DataHoraServidorTexto, QString(), QString(), QString(), QString());
}

// With images, the body is one page-sized picture per image. Without them, a template file
// replaces the whole skeleton, title included; if neither template opens, the bare skeleton is
// returned.
QStringList MontarHtmlEmail(const QString &titulo, int imagens) {
    QStringList html{QStringLiteral("<html>"), QStringLiteral("<head>"),
                     QStringLiteral("<title>") + titulo + QStringLiteral("</title>"),
                     QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"),
                     QStringLiteral("</head>"), QStringLiteral("<body bgcolor=\"#FFFFFF\" text=\"#000000\">")};
    // Numbering starts at 1 and gives each image two lines: for 2 images the body refers to
    // cid:IMAGE1 and cid:IMAGE2. These ids must agree with the ones given to the image parts of
    // the message.
    for (int n = 1; n <= imagens; ++n) {
        html.append(QStringLiteral("<p class=MsoNormal><img width=816 height=1056 id=\"Imagem_x0020_3\""));
        html.append(QStringLiteral("src=\"cid:IMAGE%1\"><o:p></o:p></p>").arg(n));
    }
    html << QStringLiteral("    <td>") << QStringLiteral("    </td>") << QStringLiteral("</body>")
         << QStringLiteral("</html>");
    if (imagens == 0) {
        // The order is a priority: the template under estoque wins, and the second is tried when
        // the first cannot be opened.
        for (const QString &modelo : {CaminhoSistema(QStringLiteral("estoque/email.htm")),
                                      CaminhoSistema(QStringLiteral("email.htm"))}) {
            QFile f(modelo);
            if (f.open(QIODevice::ReadOnly)) {
                QString texto = DeCp1252(f.readAll());
                // Line ends are unified so that no carriage return stays on a line, since the
                // lines are joined with CRLF later. A file holding "a\r\nb\r\n" splits into "a",
                // "b" and an empty last item, which is removed.
                texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                html = texto.split(QLatin1Char('\n'));
                if (!html.isEmpty() && html.last().isEmpty()) html.removeLast();
                break;
            }
        }
    }
    return html;
}

namespace {
// The send's line in table email.
void RegistrarEnvio(const QString &remetente, const QString &assunto, const QString &para, const QString &copia,
                    const QStringList &html) {
    LeDataServidor();
    const QString sql =
        QStringLiteral("insert into email (numero,datahora,usuario,assinatura,assunto,destino,copia,corpo) values ('',") +
        FormatarDataHoraSql(DataHoraServidorTexto) + QLatin1Char(',') + ColocarAspas(ApelidoUsuario) +
        QLatin1Char(',') + ColocarAspas(remetente) + QLatin1Char(',') + ColocarAspas(assunto) +
        QLatin1Char(',') + ColocarAspas(para) + QLatin1Char(',') + ColocarAspas(copia) + QLatin1Char(',') +
        ColocarAspas(html.join(QStringLiteral("\r\n"))) + QLatin1Char(')');
    // The mail has already gone at this point, so a failed insert is told to the user and does not
    // turn the send into a failure.
    if (!ExecutaSql(sql, nullptr, false, true))
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", o email foi enviado mas não foi registrado na tabela email !!!"),
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
}
}  // namespace

// Returns true once the server has accepted the message, whether or not the row in table email
// could be written. An empty conta means that account, password, server, port and protocol all
// come from the stored configuration, replacing whatever was passed for them.
bool EnviarEmail(const QStringList &imagens, const QString &titulo, const QString &para, const QString &copia,
                 const QString &assunto, QString conta, QString senha, QString servidor, QString porta,
                 QString protocolo, const QString &detalheUm, const QString &detalheDois,
                 const QStringList &anexos, const std::function<bool()> &desistir, QString *motivo,
                 const QString &assinatura, bool *talvezEnviado) {
    if (talvezEnviado) *talvezEnviado = false;
    // The signature typed on the form, else the one the login set.
    const QString remetente = assinatura.trimmed().isEmpty() ? AssinaturaEmailUsuarioAtual : assinatura.trimmed();
    if (conta.isEmpty()) {
        ConfigEmail c;
        QString erro;
        // A read error is shown here when an account was nevertheless obtained. With no account,
        // control falls through to the message below that asks for the settings to be filled in.
        if (!LerConfigEmail(c, erro) && !c.conta.isEmpty()) {
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", ") + erro + QStringLiteral(" !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
            if (motivo) *motivo = erro;
            return false;
        }
        conta = c.conta;
        senha = c.senha;
        servidor = c.servidor;
        porta = c.porta;
        protocolo = c.protocolo;
    }
    if (conta.isEmpty() || senha.isEmpty() || servidor.isEmpty() || porta.isEmpty() || protocolo.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", preencha os dados de E-mail na configuração geral do sistema."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
        return false;
    }
    const QStringList html = MontarHtmlEmail(titulo, int(imagens.size()));
    // The check above already stopped an empty port, so this serves one made of spaces: "  "
    // becomes 25.
    if (porta.trimmed().isEmpty()) porta = QStringLiteral("25");

    TInternetEnviarEmail envio;
    // Set before the send, because EnviarEmail returns when the session is over and polls this
    // function while it runs.
    envio.DefinirDesistir(desistir);
    // The two details go in reversed because the parameters are tagB and then tagA; the activity
    // text then shows detalheUm before detalheDois. The account serves as both the sender's
    // address and the login user, and 60 is the limit in seconds.
    envio.EnviarEmail(anexos, imagens, html, html, detalheDois, detalheUm, servidor, porta,
                      remetente, conta, remetente, para, copia, assunto, conta,
                      senha, TipoSslEmail(protocolo), 60);
    if (envio.EnvioFalhou()) {
        if (motivo) *motivo = envio.Motivo();
        // Lets the caller tell a send that surely failed from one that may have arrived, before
        // offering to repeat it.
        if (talvezEnviado) *talvezEnviado = envio.MensagemInteira();
        // Also a send given up is told in a message, which stays above whatever window comes
        // back when the form closes; the timed notice alone goes behind it.
        MostrarMensagem(ApelidoUsuario +
                            (envio.MensagemInteira()
                                 ? QStringLiteral(", o servidor recebeu a mensagem inteira mas não confirmou o envio (") +
                                       envio.Motivo() +
                                       QStringLiteral("): o e-mail pode ter sido enviado, confira com o destinatário "
                                                      "antes de enviar de novo !!!")
                                 : QStringLiteral(", o e-mail não foi enviado: ") + envio.Motivo() + QStringLiteral(" !!!")),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        MostrarAlerta(QStringLiteral("envio de email falhou !!!"), 5);
        return false;
    }
    // Sent: what follows only records it, and a wait given up there is no reason to send again.
    try {
        // Lives just for the recording, inside the try, so giving up the wait arrives as
        // ETarefaAbandonada and the function still returns true.
        TarefaServidor registro;
        RegistrarEnvio(remetente, assunto, para, copia, html);
    } catch (const ETarefaAbandonada &e) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", o email foi enviado; ") +
                            MotivoAbandono(e, QStringLiteral("a gravação do envio na tabela email")) +
                            QStringLiteral(": confira a tabela, mas não envie de novo !!!"),
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
    }
    return true;
}

}  // namespace zv
