#pragma once
// A loopback server on a thread of its own, serving one connection at a time, for the tests of
// the network clients.
#include <QtCore/QThread>
#include <QtNetwork/QAbstractSocket>
#include <QtNetwork/QTcpServer>

#include <atomic>
#include <memory>

namespace zv::teste {

// A listener that hands over the descriptor of the connection it accepted, so the serving
// thread can wrap it in the socket it needs.
class EscutaDescritor : public QTcpServer {
public:
    qintptr ultimo = -1;

protected:
    void incomingConnection(qintptr descritor) override { ultimo = descritor; }
};

class ServidorTcpTeste {
public:
    virtual ~ServidorTcpTeste();
    quint16 porta() const { return m_porta; }

protected:
    // The derived server calls Iniciar at the end of its constructor and Parar at the start of
    // its destructor, so the thread never sees it half built.
    void Iniciar();
    void Parar();
    virtual void Atender(qintptr descritor) = 0;
    // One protocol line out (CRLF added, written whole) and one in (line end removed); reading
    // gives up when the server stops or the peer goes.
    static void EscreverLinha(QAbstractSocket &sock, const QByteArray &linha);
    bool LerLinha(QAbstractSocket &sock, QByteArray &linha) const;
    std::atomic<bool> m_parar{false};

private:
    quint16 m_porta = 0;
    std::unique_ptr<QThread> m_linha;
};

}  // namespace zv::teste
