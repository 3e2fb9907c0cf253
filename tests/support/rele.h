#pragma once
// A relay on the loopback between the program's connection and a server, which passes the
// bytes both ways until a chosen moment: when the client sends bytes that hold a mark, it cuts
// the connection, loses the server's reply, or stalls. Plain sockets on threads of its own, so
// it runs while the program's connection blocks the test's thread.
#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <memory>

namespace zv {
class ConexaoBanco;
}

namespace zv::teste {

class Rele {
public:
    static constexpr int PausaMs = 8000;
    // Passes every connection made to porta() on to host:porta.
    Rele(const QString &host, quint16 porta);
    ~Rele();
    Rele(const Rele &) = delete;
    Rele &operator=(const Rele &) = delete;
    quint16 porta() const;

    enum class Acao {
        Passar,          // passed on as any other (aoVer still runs)
        Cortar,          // the bytes are not passed on; both ends are closed
        CortarDepois,    // passed on; both ends are closed at once
        PerderResposta,  // passed on; the server's reply is read and dropped, both ends closed
        Calar,           // passed on; from then on nothing passes either way on that connection
        Pausar,          // passed on; then nothing passes either way for PausaMs (a server
                         // stopped and let go again), then it goes on
        PausarResposta,  // the same, from after the reply's first bytes (stopped half-way through a result)
    };
    // The next time bytes the client sends hold `marca`, `acao` is done to that connection; with
    // `sempre` every time. `aoVer` runs first, on the relay's thread.
    void Armar(const QByteArray &marca, Acao acao, bool sempre = false, std::function<void()> aoVer = {});
    // How many times the client sent bytes holding `marca`, over every connection so far.
    int Vezes(const QByteArray &marca) const;
    // New connections are closed at once (a server that went away).
    void RecusarNovas(bool recusar);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

// A relay to the test server (ZV_TEST_DB_HOST, ZV_TEST_DB_PORT).
std::unique_ptr<Rele> ReleServidorTeste();
// Points the connection through the relay and connects it again; false when it does not connect.
bool ConectarPeloRele(ConexaoBanco &conexao, const Rele &rele);

}  // namespace zv::teste
