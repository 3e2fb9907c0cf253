/*
 * Serves one folder over FTP with TLS and misbehaves where the RoteiroFtp says so: no TLS offered,
 * transfers that stall or drop, renames refused. Atender runs a whole session as a blocking loop
 * that reads a command, acts on it and replies. A transfer takes two commands: EPSV opens a
 * listener, then RETR, STOR or MLSD takes the connection made to it. The commands received and any
 * lapse in encryption are kept under m_trava, for Comandos and SempreCifrado to read.
 */
#include "support/servidorftp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtNetwork/QSslSocket>

#include <cstdio>

#include <poll.h>
#include <sys/socket.h>

namespace zv::teste {

ServidorFtpTeste::ServidorFtpTeste(const RoteiroFtp &roteiro, const CertificadosTeste &certificados)
    : m_roteiro(roteiro), m_certificado(certificados.certificado), m_chave(certificados.chave) {
    Iniciar();
}

ServidorFtpTeste::~ServidorFtpTeste() { Parar(); }

QString ServidorFtpTeste::Endereco() const { return QStringLiteral("ftp://127.0.0.1:%1").arg(porta()); }

QStringList ServidorFtpTeste::Comandos() {
    QMutexLocker t(&m_trava);
    return m_comandos;
}

// Turns false once a command arrives in clear after login, or a data connection fails its TLS
// handshake.
bool ServidorFtpTeste::SempreCifrado() {
    QMutexLocker t(&m_trava);
    return !m_semTls;
}

void ServidorFtpTeste::Atender(qintptr descritor) {
    QSslSocket sock;
    sock.setSocketDescriptor(descritor);
    ConfigurarTlsServidor(sock, m_certificado, m_chave);
    EscutaDescritor dados;
    QDir atual(m_roteiro.pasta);
    const QString raiz = QDir(m_roteiro.pasta).canonicalPath();
    bool logado = false;
    QString usuario, origemRenomear;

    auto escrever = [&](const QByteArray &linha) { EscreverLinha(sock, linha); };
    auto ler = [&](QByteArray &linha) { return LerLinha(sock, linha); };
    // A path of the session, inside the served folder only.
    auto caminho = [&](const QByteArray &argumento) {
        const QString a = QString::fromUtf8(argumento);
        // An absolute path counts from the served folder, a relative one from the current folder.
        // cleanPath resolves the dots first, so "/../x" ends up outside raiz and gives an empty
        // string, which callers treat as a refusal.
        const QString c = QDir::cleanPath(a.startsWith('/') ? raiz + a : atual.absoluteFilePath(a));
        // The added slash keeps out a sibling whose name merely begins alike: with raiz "/tmp/a",
        // "/tmp/ab/f" does not match.
        return c == raiz || c.startsWith(raiz + '/') ? c : QString();
    };
    // The client's data connection, in TLS like the control connection.
    auto conexaoDados = [&](QSslSocket &d) {
        if (!dados.isListening()) return false;
        // The client may have connected already, in which case ultimo holds its descriptor and
        // there is nothing to wait for.
        if (dados.ultimo < 0) dados.waitForNewConnection(10000);
        if (dados.ultimo < 0) return false;
        d.setSocketDescriptor(dados.ultimo);
        // Descriptor and listener are used up here, so the next transfer needs a new EPSV.
        dados.ultimo = -1;
        dados.close();
        ConfigurarTlsServidor(d, m_certificado, m_chave);
        d.startServerEncryption();
        if (d.waitForEncrypted(10000)) return true;
        QMutexLocker t(&m_trava);
        m_semTls = true;
        return false;
    };

    escrever("220 servidor de teste");
    QByteArray linha;
    while (ler(linha)) {
        // Split at the first space alone, so names may hold spaces: "RETR a b.txt" gives RETR and
        // "a b.txt".
        const int espaco = linha.indexOf(' ');
        const QByteArray verbo = (espaco < 0 ? linha : linha.left(espaco)).toUpper();
        const QByteArray arg = espaco < 0 ? QByteArray() : linha.mid(espaco + 1);
        {
            QMutexLocker t(&m_trava);
            m_comandos << QString::fromUtf8(verbo == "PASS" ? QByteArray("PASS ****") : linha);
            // logado still has its value from before this command, so a login made in clear shows
            // at the command that follows it.
            if (logado && !sock.isEncrypted()) m_semTls = true;
        }
        if (verbo == "AUTH") {
            if (!m_roteiro.oferecerTls) {
                escrever("502 sem TLS");
                continue;
            }
            // This reply must go out in clear, since the client starts its handshake after reading
            // it.
            escrever("234 pronto para TLS");
            sock.startServerEncryption();
            if (!sock.waitForEncrypted(10000)) break;
        } else if (verbo == "PBSZ" || verbo == "PROT" || verbo == "TYPE") {
            // Accepted without effect: data connections use TLS whatever PROT asked for.
            escrever("200 ok");
        } else if (verbo == "USER") {
            usuario = QString::fromUtf8(arg);
            escrever("331 senha");
        } else if (verbo == "PASS") {
            logado = usuario == m_roteiro.usuario && QString::fromUtf8(arg) == m_roteiro.senha;
            escrever(logado ? "230 entrou" : "530 recusado");
        } else if (!logado && verbo != "QUIT") {
            // The branches below can therefore count on a login, QUIT excepted.
            escrever("530 entre primeiro");
        } else if (verbo == "PWD") {
            escrever("257 \"/\"");
        } else if (verbo == "CWD") {
            const QString c = caminho(arg);
            if (!c.isEmpty() && QFileInfo(c).isDir()) {
                atual.setPath(c);
                escrever("250 ok");
            } else {
                escrever("550 pasta inexistente");
            }
        } else if (verbo == "MKD") {
            const QString c = caminho(arg);
            escrever(!c.isEmpty() && QDir().mkpath(c) ? "257 criada" : "550 recusada");
        } else if (verbo == "EPSV") {
            // A new EPSV drops the earlier listener and any connection not yet used. Port 0 lets
            // the system choose, and the reply carries the number, as in (|||40001|).
            dados.close();
            dados.ultimo = -1;
            dados.listen(QHostAddress::LocalHost, 0);
            if (m_roteiro.pausarEnvioEm >= 0) {
                // Inherited by the data connection: what the server's system holds unread stays small.
                const int pequeno = 4096;
                setsockopt(int(dados.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &pequeno, sizeof pequeno);
            }
            escrever("229 passivo (|||" + QByteArray::number(dados.serverPort()) + "|)");
        } else if (verbo == "PASV") {
            escrever("502 use EPSV");
        } else if (verbo == "SIZE") {
            const QString c = caminho(arg);
            if (!c.isEmpty() && QFileInfo(c).isFile()) escrever("213 " + QByteArray::number(QFileInfo(c).size()));
            else escrever("550 inexistente");
        } else if (verbo == "RETR") {
            QFile f(caminho(arg));
            if (!f.open(QIODevice::ReadOnly)) {
                escrever("550 inexistente");
                continue;
            }
            escrever("150 enviando");
            QSslSocket d;
            if (!conexaoDados(d)) {
                escrever("425 sem conexão de dados");
                continue;
            }
            // A negative pararEm sends the whole file. With 1000 and a file of 5000 bytes, 1000 go
            // out and the line then stalls, while SIZE still answers 5000.
            d.write(m_roteiro.pararEm < 0 ? f.readAll() : f.read(m_roteiro.pararEm));
            while (d.bytesToWrite() > 0 && d.waitForBytesWritten(2000)) {
            }
            // A stalled line: nothing more until the client gives up (at most a minute).
            for (int i = 0; m_roteiro.pararEm >= 0 && i < 600 && d.state() == QAbstractSocket::ConnectedState; ++i)
                d.waitForReadyRead(100);
            d.disconnectFromHost();
            if (d.state() != QAbstractSocket::UnconnectedState) d.waitForDisconnected(2000);
            escrever("226 enviado");
        } else if (verbo == "STOR") {
            const QString c = caminho(arg);
            QFile f(c);
            // WriteOnly empties a file that already exists.
            if (c.isEmpty() || !f.open(QIODevice::WriteOnly)) {
                escrever("553 recusado");
                continue;
            }
            escrever("150 recebendo");
            QSslSocket d;
            if (!conexaoDados(d)) {
                escrever("425 sem conexão de dados");
                continue;
            }
            qint64 recebidos = 0;
            bool gravou = true;
            const auto guardar = [&] {
                const QByteArray bloco = d.readAll();
                recebidos += bloco.size();
                // gravou comes last so that an earlier failure does not skip this write, yet once
                // false it stays false. The flush puts what arrived in the file at once, which
                // matters when the line is dropped half-way.
                gravou = f.write(bloco) == bloco.size() && f.flush() && gravou;
            };
            // Negative limits are off. They are checked between blocks, so more than the limit may
            // be stored: with cairEm at 1000, a first block of 1400 is written whole.
            while (d.state() == QAbstractSocket::ConnectedState &&
                   (m_roteiro.cairEm < 0 || recebidos < m_roteiro.cairEm) &&
                   (m_roteiro.pausarEnvioEm < 0 || recebidos < m_roteiro.pausarEnvioEm)) {
                d.waitForReadyRead(100);
                guardar();
            }
            if (m_roteiro.pausarEnvioEm >= 0 && recebidos >= m_roteiro.pausarEnvioEm) {
                // A stalled server: nothing more is read until the client leaves or speaks on the
                // control connection (at most a minute).
                pollfd p[2] = {{int(d.socketDescriptor()), POLLRDHUP, 0}, {int(sock.socketDescriptor()), POLLIN, 0}};
                // poll looks at the descriptors directly, so Qt reads nothing more from the data
                // connection meanwhile. POLLRDHUP reports that the client closed its side even
                // while unread bytes remain.
                for (int i = 0; i < 600; ++i)
                    if (poll(p, 2, 100) > 0 && ((p[0].revents & (POLLRDHUP | POLLHUP | POLLERR)) || p[1].revents))
                        break;
                d.abort();
                escrever("426 interrompido");
                continue;
            }
            if (m_roteiro.cairEm >= 0 && recebidos >= m_roteiro.cairEm) {
                // The line goes down half-way: what arrived stays written, the rest never comes.
                d.abort();
                // Leaves the command loop without a reply; the control connection is then aborted
                // below.
                break;
            }
            // Picks up bytes still buffered when the client closed the connection, which is how it
            // marks the end of the file.
            guardar();
            escrever(gravou ? "226 gravado" : "451 falhou");
        } else if (verbo == "RNFR") {
            origemRenomear = caminho(arg);
            escrever(!origemRenomear.isEmpty() && QFileInfo(origemRenomear).isFile() ? "350 pronto" : "550 inexistente");
        } else if (verbo == "RNTO") {
            const QString c = caminho(arg);
            const bool aceita = m_roteiro.renomear == RoteiroFtp::Renomear::Sempre ||
                                (m_roteiro.renomear == RoteiroFtp::Renomear::SemSubstituir && !QFileInfo::exists(c));
            // The system's rename replaces an existing target, which QFile::rename refuses to do;
            // Renomear::Sempre depends on that.
            const bool ok = aceita && !c.isEmpty() && !origemRenomear.isEmpty() &&
                            ::rename(QFile::encodeName(origemRenomear).constData(), QFile::encodeName(c).constData()) == 0;
            // One RNFR serves one RNTO, whether or not it worked.
            origemRenomear.clear();
            escrever(ok ? "250 renomeado" : "550 recusado");
        } else if (verbo == "MLSD") {
            const QString c = arg.isEmpty() ? atual.absolutePath() : caminho(arg);
            QSslSocket d;
            if (c.isEmpty() || !QFileInfo(c).isDir()) {
                escrever("550 pasta inexistente");
                continue;
            }
            escrever("150 listando");
            if (!conexaoDados(d)) {
                escrever("425 sem conexão de dados");
                continue;
            }
            // Files alone, sorted by name and with a fixed time, so the listing depends on names
            // and sizes.
            for (const QFileInfo &f : QDir(c).entryInfoList(QDir::Files, QDir::Name))
                d.write("type=file;size=" + QByteArray::number(f.size()) + ";modify=20250101000000; " +
                        f.fileName().toUtf8() + "\r\n");
            while (d.bytesToWrite() > 0 && d.waitForBytesWritten(2000)) {
            }
            d.disconnectFromHost();
            if (d.state() != QAbstractSocket::UnconnectedState) d.waitForDisconnected(2000);
            escrever("226 listado");
        } else if (verbo == "DELE") {
            const QString c = caminho(arg);
            escrever(!c.isEmpty() && QFile::remove(c) ? "250 apagado" : "550 inexistente");
        } else if (verbo == "QUIT") {
            escrever("221 tchau");
            break;
        } else {
            escrever("502 desconhecido");
        }
    }
    // With cairEm set the control connection is cut abruptly however the session ended, even after
    // QUIT.
    if (m_roteiro.cairEm >= 0) sock.abort();
    else sock.disconnectFromHost();
}

}  // namespace zv::teste
