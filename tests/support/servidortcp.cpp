/*
 * Runs a loopback listener on its own thread and passes accepted descriptors to the derived
 * class's Atender, which holds up the next accept until it returns. The line helpers serve
 * Atender's conversation with the client.
 */
#include "support/servidortcp.h"

#include <QtCore/QThread>

#include <future>

namespace zv::teste {

ServidorTcpTeste::~ServidorTcpTeste() { Parar(); }

void ServidorTcpTeste::Iniciar() {
    std::promise<quint16> porta;
    auto futuro = porta.get_future();
    m_linha.reset(QThread::create([this, &porta] {
        EscutaDescritor escuta;
        escuta.listen(QHostAddress::LocalHost, 0);
        porta.set_value(escuta.serverPort());
        while (!m_parar) {
            escuta.ultimo = -1;
            // The 50 ms limit brings the loop back to m_parar even when no client connects.
            if (escuta.waitForNewConnection(50) && escuta.ultimo >= 0) Atender(escuta.ultimo);
        }
    }));
    m_linha->start();
    // Blocks until the thread has listened, since the system picks the port only then.
    m_porta = futuro.get();
}

void ServidorTcpTeste::Parar() {
    m_parar = true;
    if (m_linha) m_linha->wait();
}

void ServidorTcpTeste::EscreverLinha(QAbstractSocket &sock, const QByteArray &linha) {
    sock.write(linha + "\r\n");
    sock.flush();
    while (sock.bytesToWrite() > 0 && sock.waitForBytesWritten(2000)) {
    }
}

bool ServidorTcpTeste::LerLinha(QAbstractSocket &sock, QByteArray &linha) const {
    while (!sock.canReadLine()) {
        if (m_parar || sock.state() != QAbstractSocket::ConnectedState) return false;
        sock.waitForReadyRead(100);
        // Looks for a line again first, so one that arrived together with the disconnection is
        // still returned.
        if (!sock.canReadLine() && sock.state() != QAbstractSocket::ConnectedState) return false;
    }
    linha = sock.readLine();
    while (linha.endsWith('\n') || linha.endsWith('\r')) linha.chop(1);
    return true;
}

}  // namespace zv::teste
