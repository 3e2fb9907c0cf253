/*
 * Forwards TCP connections to a server and disturbs them on demand. One thread accepts clients and
 * starts a further thread for each, which runs Atender until either end closes, an action ends the
 * connection or the relay is destroyed. Armar leaves the mark and its action in the shared Dados,
 * and Acionar compares them with the chunks read from clients. The waits use short polls, so the
 * threads notice parar soon after it is set, except while a lost reply is awaited.
 */
#include "support/rele.h"

#include "database/conexaobanco.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <list>
#include <utility>

namespace zv::teste {

// trava guards the armed mark with its settings, enviado and, while connections are accepted,
// linhas. The addresses and the listening socket are set before the accept thread starts, and the
// two flags are atomic, so these are read without the lock.
struct Rele::Dados {
    QByteArray host;
    quint16 destino = 0, porta = 0;
    int escuta = -1;
    std::atomic<bool> parar{false}, recusar{false};
    mutable std::mutex trava;
    QByteArray marca;
    Acao acao = Acao::Cortar;
    bool sempre = false;
    std::function<void()> aoVer;
    QByteArray enviado;  // every byte clients sent, for Vezes
    std::thread aceitar;
    std::list<std::thread> linhas;  // one per connection, added under the lock

    int Conectar() const {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(destino);
        ::inet_pton(AF_INET, host.constData(), &a.sin_addr);
        if (::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            ::close(s);
            return -1;
        }
        return s;
    }

    // Moves one chunk; false means end of stream or an error. write may take fewer bytes than
    // asked, hence the loop.
    static bool Passar(int de, int para) {
        char buf[65536];
        const ssize_t n = ::read(de, buf, sizeof buf);
        if (n <= 0) return false;
        for (ssize_t feito = 0; feito < n;) {
            const ssize_t m = ::write(para, buf + feito, size_t(n - feito));
            if (m <= 0) return false;
            feito += m;
        }
        return true;
    }

    // What the chunk the client sent calls for; the mark is disarmed unless it stays.
    bool Acionar(const QByteArray &pedaco, Acao &qual, std::function<void()> &aviso) {
        std::lock_guard<std::mutex> g(trava);
        // Recorded before the mark is looked at, so Vezes also counts what was sent while nothing
        // was armed. The match below sees this chunk alone, so a mark split between two reads does
        // not trigger.
        enviado += pedaco;
        if (marca.isEmpty() || !pedaco.contains(marca)) return false;
        qual = acao;
        // Copied out so that it runs after the lock is released: aoVer may then call Armar or
        // Vezes without a deadlock.
        aviso = aoVer;
        if (!sempre) marca.clear();
        return true;
    }

    void Atender(int cliente) {
        const int servidor = recusar ? -1 : Conectar();
        if (servidor < 0) {
            ::close(cliente);
            return;
        }
        bool calado = false, pausarNaResposta = false;
        // The epoch value means no timed pause. Calar sets calado and leaves this at the epoch, so
        // its silence lasts until the relay stops.
        std::chrono::steady_clock::time_point pausaAte{};
        while (!parar) {
            if (pausaAte != std::chrono::steady_clock::time_point{} && std::chrono::steady_clock::now() >= pausaAte) {
                calado = false;
                pausaAte = {};
            }
            pollfd p[2] = {{cliente, short(calado ? 0 : POLLIN), 0}, {servidor, short(calado ? 0 : POLLIN), 0}};
            if (::poll(p, 2, 50) < 0) break;
            if (calado) continue;
            if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
                if (!Passar(servidor, cliente)) break;
                // The reply's first chunk has already gone to the client; the exchange clears the
                // flag, so one trigger gives one pause.
                if (std::exchange(pausarNaResposta, false)) {
                    calado = true;
                    pausaAte = std::chrono::steady_clock::now() + std::chrono::milliseconds(PausaMs);
                    continue;
                }
            }
            if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buf[65536];
                const ssize_t n = ::read(cliente, buf, sizeof buf);
                if (n <= 0) break;
                const QByteArray pedaco(buf, int(n));
                Acao qual{};
                std::function<void()> aviso;
                const bool acionou = Acionar(pedaco, qual, aviso);
                // Runs before the chunk is forwarded, so the server has not yet seen these bytes.
                if (acionou && aviso) aviso();
                if (acionou && qual == Acao::Cortar) break;
                if (::write(servidor, pedaco.constData(), size_t(n)) != n) break;
                if (!acionou || qual == Acao::Passar) continue;
                if (qual == Acao::CortarDepois) break;
                if (qual == Acao::Calar) {
                    calado = true;
                    continue;
                }
                if (qual == Acao::PausarResposta) {
                    pausarNaResposta = true;
                    continue;
                }
                if (qual == Acao::Pausar) {
                    calado = true;
                    pausaAte = std::chrono::steady_clock::now() + std::chrono::milliseconds(PausaMs);
                    continue;
                }
                // The reply is waited for and dropped: the server did the work, the client never
                // hears of it.
                pollfd r{servidor, POLLIN, 0};
                // Waits up to 30 seconds without looking at parar, so destroying the relay can
                // take that long too.
                if (::poll(&r, 1, 30000) > 0) {
                    char lixo[65536];
                    [[maybe_unused]] const ssize_t descartado = ::read(servidor, lixo, sizeof lixo);
                }
                break;
            }
        }
        ::shutdown(cliente, SHUT_RDWR);
        ::shutdown(servidor, SHUT_RDWR);
        ::close(cliente);
        ::close(servidor);
    }
};

Rele::Rele(const QString &host, quint16 porta) : d(std::make_unique<Dados>()) {
    d->host = host.toLatin1();
    d->destino = porta;
    d->escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    const int sim = 1;
    ::setsockopt(d->escuta, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    // The port stays 0, so the system picks a free one; getsockname then tells which, for porta().
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t t = sizeof a;
    ::bind(d->escuta, reinterpret_cast<sockaddr *>(&a), t);
    ::listen(d->escuta, 16);
    ::getsockname(d->escuta, reinterpret_cast<sockaddr *>(&a), &t);
    d->porta = ntohs(a.sin_port);
    d->aceitar = std::thread([dados = d.get()] {
        while (!dados->parar) {
            pollfd p{dados->escuta, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int cliente = ::accept(dados->escuta, nullptr, nullptr);
            if (cliente < 0) continue;
            std::lock_guard<std::mutex> g(dados->trava);
            dados->linhas.emplace_back([dados, cliente] { dados->Atender(cliente); });
        }
    });
}

Rele::~Rele() {
    // The order matters: the accept thread is the one that adds to linhas, so once it is joined
    // the list can be walked without the lock. Dados must outlive the threads, which hold a plain
    // pointer to it.
    d->parar = true;
    d->aceitar.join();  // no connection is accepted after this
    for (std::thread &t : d->linhas) t.join();
    ::close(d->escuta);
}

quint16 Rele::porta() const { return d->porta; }

void Rele::Armar(const QByteArray &marca, Acao acao, bool sempre, std::function<void()> aoVer) {
    // Replaces whatever was armed before; an empty mark disarms.
    std::lock_guard<std::mutex> g(d->trava);
    d->marca = marca;
    d->acao = acao;
    d->sempre = sempre;
    d->aoVer = std::move(aoVer);
}

int Rele::Vezes(const QByteArray &marca) const {
    std::lock_guard<std::mutex> g(d->trava);
    return int(d->enviado.count(marca));
}

// Looked at when a connection starts; those already running go on.
void Rele::RecusarNovas(bool recusar) { d->recusar = recusar; }

std::unique_ptr<Rele> ReleServidorTeste() {
    return std::make_unique<Rele>(qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1"),
                                  quint16(qEnvironmentVariable("ZV_TEST_DB_PORT").toInt()));
}

bool ConectarPeloRele(ConexaoBanco &conexao, const Rele &rele) {
    conexao.Host = QStringLiteral("127.0.0.1");
    conexao.Porta = rele.porta();
    // The old connection is dropped after the address changes, so Conectar opens a new one through
    // the relay.
    conexao.Desconectar();
    return conexao.Conectar();
}

}  // namespace zv::teste
