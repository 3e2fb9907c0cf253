/*
 * Plays a scripted SMTP server for tests and takes apart the messages it receives. Atender holds
 * one conversation, answering as m_roteiro dictates and noting what the client did in a session
 * record. The record joins the list shared under m_trava when the conversation ends, and Sessoes
 * waits for it there. The MIME functions then split a stored message into headers and decoded leaf
 * parts, going down through nested multiparts.
 */
#include "servidorsmtp.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslSocket>
#include <QtNetwork/QTcpServer>

#include <future>

namespace zv::teste {


ServidorSmtpTeste::ServidorSmtpTeste(const RoteiroSmtp &roteiro, const CertificadosTeste &certificados)
    : m_roteiro(roteiro), m_certificado(certificados.certificado), m_chave(certificados.chave) {
    // Started last, because a connection needs the script and the certificate in place.
    Iniciar();
}

ServidorSmtpTeste::~ServidorSmtpTeste() { Parar(); }

// Waits up to 10 seconds for that many finished conversations. On timeout it returns what there
// is, possibly fewer, so callers must check the size.
QList<SessaoSmtp> ServidorSmtpTeste::Sessoes(int quantas) {
    const QDeadlineTimer prazo(10000);
    for (;;) {
        {
            // The lock is confined to this block; held during the sleep, it would keep Atender
            // from adding its session.
            QMutexLocker t(&m_trava);
            if (m_sessoes.size() >= quantas || prazo.hasExpired()) return m_sessoes;
        }
        QThread::msleep(20);
    }
}

void ServidorSmtpTeste::Atender(qintptr descritor) {
    SessaoSmtp s;
    QSslSocket sock;
    sock.setSocketDescriptor(descritor);
    ConfigurarTlsServidor(sock, m_certificado, m_chave);

    // Used both for TLS from the start and after STARTTLS. A failed handshake is recorded in the
    // session, and the conversation ends.
    auto cifrar = [&] {
        sock.startServerEncryption();
        if (!sock.waitForEncrypted(10000)) s.falhaTls = true;
        return !s.falhaTls;
    };
    auto escrever = [&](const QByteArray &linha) { EscreverLinha(sock, linha); };
    auto ler = [&](QByteArray &linha) { return LerLinha(sock, linha); };
    // Each way out of Atender must pass here, or Sessoes would wait in vain for the record.
    auto encerrar = [&] {
        QMutexLocker t(&m_trava);
        m_sessoes.append(s);
    };

    if (m_roteiro.modo == RoteiroSmtp::Implicito && !cifrar()) return encerrar();
    // A mute server does not even greet. The short waits let it notice m_parar while the client
    // hangs on.
    if (m_roteiro.mudo) {
        while (!m_parar && sock.state() == QAbstractSocket::ConnectedState) sock.waitForReadyRead(100);
        return encerrar();
    }
    escrever("220 teste ESMTP");
    QByteArray linha;
    while (ler(linha)) {
        const QByteArray palavra = linha.split(' ').value(0).toUpper();
        if (palavra == "EHLO") {
            s.comandos << "EHLO";
            escrever("250-teste");
            // Offered only while the connection is in clear, so the EHLO repeated after the
            // handshake no longer lists it.
            if (m_roteiro.modo == RoteiroSmtp::StartTls && !sock.isEncrypted()) escrever("250-STARTTLS");
            escrever("250-AUTH " + m_roteiro.mecanismos.toLatin1());
            // The space after 250, instead of a hyphen, marks the last line of the reply.
            escrever("250 8BITMIME");
        } else if (palavra == "HELO") {
            s.comandos << "HELO";
            escrever("250 teste");
        } else if (palavra == "STARTTLS") {
            s.comandos << "STARTTLS";
            // Must go out in clear before the handshake, as the client waits for it to begin TLS.
            escrever("220 pronto");
            if (!cifrar()) break;
        } else if (palavra == "AUTH") {
            const QList<QByteArray> partes = linha.split(' ');
            const QString mecanismo = QString::fromLatin1(partes.value(1)).toUpper();
            s.comandos << "AUTH";
            s.mecanismos << mecanismo;
            // The client may send its first response along with the command; when this is empty,
            // the server asks for it with a 334.
            QByteArray resposta = partes.value(2);
            QString usuario, senha;
            if (mecanismo == "PLAIN") {
                if (resposta.isEmpty()) {
                    escrever("334 ");
                    if (!ler(resposta)) break;
                }
                // PLAIN packs three fields separated by zero bytes: identity, user and password.
                // The first is usually empty and is ignored here.
                const QList<QByteArray> campos = QByteArray::fromBase64(resposta).split('\0');
                usuario = QString::fromUtf8(campos.value(1));
                senha = QString::fromUtf8(campos.value(2));
            } else if (mecanismo == "LOGIN") {
                if (resposta.isEmpty()) {
                    escrever("334 VXNlcm5hbWU6");
                    if (!ler(resposta)) break;
                }
                usuario = QString::fromUtf8(QByteArray::fromBase64(resposta));
                escrever("334 UGFzc3dvcmQ6");
                if (!ler(resposta)) break;
                senha = QString::fromUtf8(QByteArray::fromBase64(resposta));
            } else {
                // For other mechanisms the answer is read but not checked. User and password stay
                // empty, so the login is refused unless the script's own are empty too.
                escrever("334 " + QByteArray("<1896.697170952@teste>").toBase64());
                if (!ler(resposta)) break;
            }
            s.usuario = usuario;
            s.senha = senha;
            // A refusal leaves the conversation open, so the client can try another mechanism;
            // mecanismos keeps each attempt, usuario and senha just the last.
            const bool aceito = !m_roteiro.recusar.contains(mecanismo) && usuario == m_roteiro.usuario &&
                                senha == m_roteiro.senha;
            escrever(aceito ? "235 aceito" : "535 recusado");
        } else if (palavra == "MAIL") {
            s.comandos << "MAIL";
            // Noted at this point because it tells whether the envelope and the message travel
            // encrypted.
            s.cifradaNoMail = sock.isEncrypted();
            s.mailFrom = QString::fromUtf8(linha.mid(linha.indexOf(':') + 1).trimmed());
            escrever("250 ok");
        } else if (palavra == "RCPT") {
            s.comandos << "RCPT";
            s.rcptTo << QString::fromUtf8(linha.mid(linha.indexOf(':') + 1).trimmed());
            // The recipient is recorded even when the script refuses it.
            escrever(m_roteiro.recusarDestino ? "550 sem caixa" : "250 ok");
        } else if (palavra == "DATA") {
            s.comandos << "DATA";
            escrever("354 fim com .");
            QByteArray dados;
            bool completo = false;
            while (ler(linha)) {
                if (linha == ".") {
                    completo = true;
                    break;
                }
                // Undoes the client's dot stuffing: a line sent as ..x becomes .x. The test for
                // the lone final dot has to come first.
                if (linha.startsWith('.')) linha.remove(0, 1);
                dados += linha + "\r\n";
            }
            s.mensagem = dados;
            // The connection dropped before the final dot: the partial message is kept, but not
            // acknowledged.
            if (!completo) break;
            // Leaves the client without a reply to a complete message until it gives up or the
            // server stops.
            if (m_roteiro.calarAposDados) {
                while (!m_parar && sock.state() == QAbstractSocket::ConnectedState) sock.waitForReadyRead(100);
                break;
            }
            if (m_roteiro.demoraAposDados > 0) {
                const QDeadlineTimer demora(m_roteiro.demoraAposDados);
                while (!m_parar && !demora.hasExpired() && sock.state() == QAbstractSocket::ConnectedState)
                    sock.waitForReadyRead(50);
                // The client left during the delay, so there is nobody to acknowledge.
                if (sock.state() != QAbstractSocket::ConnectedState) break;
            }
            escrever("250 aceito");
        } else if (palavra == "QUIT") {
            s.comandos << "QUIT";
            escrever("221 tchau");
            break;
        } else {
            escrever("502 desconhecido");
        }
    }
    sock.disconnectFromHost();
    encerrar();
}

// Returns the first header of that name. Stored names are already in lower case, so only the
// requested one is converted. A missing header and an empty one look the same.
QByteArray ParteMime::Cabecalho(const QByteArray &nome) const {
    for (const auto &c : cabecalhos)
        if (c.first == nome.toLower()) return c.second;
    return {};
}

namespace {

// The name must be given in lower case. The search ignores case but the value is cut from the
// original text, since a boundary is case-sensitive: boundary="aB1" gives aB1.
QByteArray Parametro(const QByteArray &valor, const QByteArray &nome) {
    const int i = valor.toLower().indexOf(nome + "=");
    if (i < 0) return {};
    QByteArray resto = valor.mid(i + nome.size() + 1);
    if (resto.startsWith('"')) return resto.mid(1, resto.indexOf('"', 1) - 1);
    const int fim = resto.indexOf(';');
    return (fim < 0 ? resto : resto.left(fim)).trimmed();
}

QByteArray DecodificarQp(const QByteArray &dados) {
    QByteArray saida;
    for (int i = 0; i < dados.size(); ++i) {
        if (dados[i] == '=' && i + 2 < dados.size() + 1) {
            // An equals sign at the end of a line is a soft break: it vanishes together with the
            // CRLF.
            if (dados.mid(i + 1, 2) == "\r\n") {
                i += 2;
                continue;
            }
            // Two hex digits make one byte, so =C3=A9 gives the two bytes of a UTF-8 é.
            saida += char(dados.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            saida += dados[i];
        }
    }
    return saida;
}

ParteMime Cabecalhos(const QByteArray &texto, QByteArray &corpo) {
    const int fimCab = texto.indexOf("\r\n\r\n");
    ParteMime p;
    const QByteArray cab = fimCab < 0 ? texto : texto.left(fimCab);
    corpo = fimCab < 0 ? QByteArray() : texto.mid(fimCab + 4);
    QByteArray desdobrado = cab;
    // Folded headers are joined before the split into lines; otherwise a boundary on a
    // continuation line would be lost.
    desdobrado.replace("\r\n ", " ");
    desdobrado.replace("\r\n\t", " ");
    for (const QByteArray &l : desdobrado.split('\n')) {
        const QByteArray linha = l.trimmed();
        const int dp = linha.indexOf(':');
        // Cuts at the first colon, so Subject: Re: x keeps Re: x as its value.
        if (dp > 0) p.cabecalhos.append({linha.left(dp).toLower(), linha.mid(dp + 1).trimmed()});
    }
    return p;
}

// Appends the leaves in message order. A multipart adds only its children, not itself.
void Folhas(const QByteArray &texto, QList<ParteMime> &saida) {
    QByteArray corpo;
    ParteMime p = Cabecalhos(texto, corpo);
    const QByteArray tipo = p.Cabecalho("content-type");
    if (tipo.toLower().startsWith("multipart/")) {
        const QByteArray f = "--" + Parametro(tipo, "boundary");
        int i = corpo.indexOf(f);
        while (i >= 0) {
            const int inicio = corpo.indexOf("\r\n", i) + 2;
            // Two hyphens right after the boundary mark the closing delimiter.
            if (corpo.mid(i + f.size(), 2) == "--") break;
            const int proximo = corpo.indexOf(f, inicio);
            if (proximo < 0) break;
            // The 2 removes the CRLF before the next delimiter, which belongs to the delimiter and
            // not to the part.
            Folhas(corpo.mid(inicio, proximo - inicio - 2), saida);
            i = proximo;
        }
        return;
    }
    const QByteArray cte = p.Cabecalho("content-transfer-encoding").toLower();
    if (cte == "base64") p.corpo = QByteArray::fromBase64(corpo);
    else if (cte == "quoted-printable") p.corpo = DecodificarQp(corpo);
    else p.corpo = corpo;
    saida.append(p);
}

}  // namespace

ParteMime CabecalhoMime(const QByteArray &mensagem) {
    QByteArray corpo;
    return Cabecalhos(mensagem, corpo);
}

// A message that is not multipart gives a list with a single part.
QList<ParteMime> FolhasMime(const QByteArray &mensagem) {
    QList<ParteMime> saida;
    Folhas(mensagem, saida);
    return saida;
}

}  // namespace zv::teste
