#pragma once
// A wait on the server that does not freeze the station: the blocking call runs on a thread of
// its own while the main thread waits; past a few seconds the wait is shown with what it waits
// for and a "Desistir", which cuts the connection under the call (and kills its session on the
// server from a connection of its own), so the call returns at once. Every statement a
// connection of ours sends from the main thread passes here, whoever sends it: the client
// library's calls that send one or read its reply (a query, a prepare, an execute, a statement's
// reset, the rows of a result) are the program's own first. A commit or rollback is a query there.
#include "platform/comum/eabort.h"

#include <QtCore/QString>
#include <QtSql/QSqlError>

#include "database/conexaobanco.h"

#include <functional>

class QSqlQuery;

namespace zv {

// How long the main thread blocks before anything else is looked at (most calls end in it), and
// when the window comes up.
inline constexpr int EsperaSemJanelaMs = 300;
inline constexpr int EsperaAteJanelaMs = 3000;
// A timer's call (the clock, the messenger, a log line's time) outside a unit shows no window: it
// may run under a message the user is answering. Past this it is given up quietly.
inline constexpr int EsperaDeFundoMs = 1000;

// What the screens get to show a wait: `aguardar(ms)` waits up to ms for the call and tells
// whether it returned; `desistir()` gives the call up (it returns soon after).
struct EsperaServidor {
    QString oQue;
    std::function<bool(int)> aguardar;
    std::function<void()> desistir;
};
// The screens' wait (the window); none: the call is waited for, blocking. Returns the one replaced.
using MostradorEspera = std::function<void(const EsperaServidor &)>;
MostradorEspera DefinirMostradorEspera(MostradorEspera mostrar);

// Runs `chamada`, a call on `conexao` that may wait on the server. On the main thread it runs on
// a thread of its own (nothing in it may show anything or touch a widget); elsewhere here.
// False when the user gave it up: the connection was cut under it and is marked given up; or
// when a timer's call was given up quietly (the connection cut, the timers' work paused).
bool AguardarServidor(ConexaoBanco &conexao, const QString &oQue, const std::function<void()> &chamada);

// What cuts, from any thread, a call blocked on a connection that another thread uses: read on
// that thread once it connected (its client handle lives there).
struct CorteConexao {
    int socket = -1;
    quint64 sessao = 0;
    QString host, usuario, senha;
    int porta = 0;
    IdentidadeSessao identidade;  // killed only while the server still lists it so
};
CorteConexao PrepararCorte(const ConexaoBanco &conexao);
// Shuts the connection's socket, so the blocked call returns at once, and ends its session on
// the server from a connection of its own.
void CortarConexao(const CorteConexao &corte);

// The main thread waits for work that other threads do on the server as it waits for its own
// calls: `pronta(ms)` waits up to ms and tells whether the work ended; past a few seconds the
// wait is shown with `oQue` and a "Desistir", which calls `desistir` (it must make the work end
// soon). False when the user gave it up. Elsewhere than on the main thread it only waits.
bool AguardarTrabalho(const QString &oQue, const std::function<bool(int)> &pronta,
                      const std::function<void()> &desistir);

// AguardarServidor; a call given up outside a unit (whose runner tells it) and outside a timer's
// work is then told to the user in plain words, by what it waited for: a read left the screen as it was, a write sent may
// have landed.
bool AguardarAvisando(ConexaoBanco &conexao, const QString &oQue, const std::function<void()> &chamada);

// q.exec(sql) on the connection, waited for as above on the main thread. A statement on a
// connection whose call is still being waited for (an event handled meanwhile) is not sent: it
// fails at once with `erro` saying so.
bool ExecutarAguardando(QSqlQuery &q, ConexaoBanco &conexao, const QString &sql, QSqlError &erro);

// The screens' datasets read and write as the statements do: on a connection opened again first
// when it was closed (a lost session, a wait given up), and waited for as above. A read cut by
// the client's read limit is ended on the server too.
void InstalarEsperaEscritas();

// A task of many steps (a tax file, a recount, an export, a send) under way on the main thread:
// while one lives, a call on the server that the user gave up ("Desistir"), or that could not
// finish (no connection to be had, the connection lost with the call), ends the task at once by
// ETarefaAbandonada instead of handing the task an empty or partial result. The statement
// layer then tells nothing of its own: the task says what became of it, once.
class TarefaServidor {
public:
    TarefaServidor();
    ~TarefaServidor();
    TarefaServidor(const TarefaServidor &) = delete;
    TarefaServidor &operator=(const TarefaServidor &) = delete;
    static bool Ativa();
};
// An EAbort: code that cleans up on a cancel cleans up on it too.
struct ETarefaAbandonada : EAbort {
    bool desistiu = false;  // the user's "Desistir" or "Não"; otherwise the server failed it
    const char *what() const noexcept override { return "ETarefaAbandonada"; }
};
// Inside a task, ends it (throws); elsewhere nothing.
void AbandonarTarefa(bool desistiu);
// Before a task delivers what it built (writes its file): ends it again when a step caught the
// end and went on.
void ConferirTarefa();
// What the task's message begins with: "<task> foi abandonada (Desistir)" or, the server
// failing it, "<task> parou: o servidor de banco de dados não respondeu ou a conexão caiu".
QString MotivoAbandono(const ETarefaAbandonada &e, const QString &tarefa);

// What the wait is for, as the window names it.
inline const QString &OQueGravacao() {
    static const QString t = QStringLiteral("a gravação");
    return t;
}
inline const QString &OQueFimSessao() {
    static const QString t = QStringLiteral("o fim da sessão anterior desta estação");
    return t;
}
inline const QString &OQueConsulta() {
    static const QString t = QStringLiteral("a consulta");
    return t;
}

}  // namespace zv
