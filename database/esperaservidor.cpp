#include "database/esperaservidor.h"

#include "base/mensagens.h"
#include "database/consultadataset.h"
#include "database/conexaobanco.h"
#include "database/transacao.h"
#include "database/zvdb.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlQuery>

#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <sys/socket.h>

#include <mysql.h>

namespace zv {

namespace {

std::function<void(const EsperaServidor &)> &mostrador() {
    static std::function<void(const EsperaServidor &)> m;
    return m;
}

// The client library's handle of the connection, read on the thread that uses it (where its
// entry lives), without running the schema's held work: the door below asks for it inside a call.
MYSQL *HandleCliente(const ConexaoBanco &conexao) {
    return static_cast<MYSQL *>(const_cast<void *>(conexao.Cliente()));
}

// Ends the session on the server from a connection of its own, on a thread of its own: a server
// that does not answer (stopped) holds only that thread, for its limits of a few seconds. The
// server then rolls back the session's open unit at once instead of when it next reads from it.
void EncerrarSessaoAoLado(const CorteConexao &corte) {
    const IdentidadeSessao quem = corte.identidade;
    if (quem.id == 0 || quem.id != corte.sessao || !quem.Conhecida()) return;
    const bool socketLocal = corte.host.startsWith(QLatin1Char('/'));
    const QByteArray host = corte.host.toUtf8(), usuario = corte.usuario.toUtf8(), senha = corte.senha.toUtf8();
    const unsigned int porta = static_cast<unsigned int>(corte.porta);
    const QByteArray confere = SqlSessaoPropria(quem).toUtf8();
    std::thread([=] {
        MYSQL *m = mysql_init(nullptr);
        if (!m) return;
        const unsigned int conexaoSeg = 3, leituraSeg = 5;
        mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &conexaoSeg);
        mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &leituraSeg);
        mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &leituraSeg);
        if (mysql_real_connect(m, socketLocal ? nullptr : host.constData(), usuario.constData(), senha.constData(),
                               nullptr, porta, socketLocal ? host.constData() : nullptr, 0) &&
            mysql_real_query(m, confere.constData(), static_cast<unsigned long>(confere.size())) == 0) {
            bool propria = false;
            if (MYSQL_RES *r = mysql_store_result(m)) {
                if (MYSQL_ROW l = mysql_fetch_row(r); l && l[0] && l[1] && l[2])
                    propria = LerEstadoSessao(quem, QByteArray(l[0]).toLongLong(), QByteArray(l[1]).toLongLong() > 0,
                                              QByteArray(l[2]).toLongLong()) == EstadoSessao::Propria;
                mysql_free_result(r);
            }
            if (propria) {
                const QByteArray kill = "kill " + QByteArray::number(quem.id);
                mysql_real_query(m, kill.constData(), static_cast<unsigned long>(kill.size()));
            }
        }
        mysql_close(m);
        mysql_thread_end();
    }).detach();
}

CorteConexao Corte(const ConexaoBanco &conexao, quint64 id) {
    CorteConexao c;
    c.sessao = id;
    c.host = conexao.HostEfetivo();
    c.usuario = conexao.Usuario;
    c.senha = conexao.Senha;
    c.porta = conexao.Porta;
    if (const IdentidadeSessao *quem = conexao.IdentidadeDe(id)) c.identidade = *quem;
    return c;
}
void EncerrarSessaoAoLado(const ConexaoBanco &conexao, quint64 id) { EncerrarSessaoAoLado(Corte(conexao, id)); }

// The call blocked on the connection's socket returns at once once the socket is shut both ways,
// whatever the server does; the descriptor stays the library's to close.
void CortarSocket(my_socket s) {
    if (s >= 0) ::shutdown(s, SHUT_RDWR);
}
void CortarSocket(MYSQL *m) {
    if (m) CortarSocket(mysql_get_socket(m));
}

QSqlError ErroOcupada() {
    return QSqlError(QString(), QStringLiteral("o servidor de banco de dados ainda não respondeu à operação em andamento"),
                     QSqlError::StatementError, QStringLiteral("zv-ocupada"));
}

}  // namespace

namespace {
// A dataset's call, waited for; given up, the dataset is told that the user was.
bool ChamadaDeDataset(ConexaoBanco &c, const QString &oQue, const std::function<bool()> &chamada) {
    // Its call is still being waited for: nothing else goes on that session meanwhile. A save
    // started again by an event the wait let through (the focus leaving for the wait's window)
    // is dropped quietly; the first one goes on.
    if (c.EmEspera()) {
        if (NaLinhaPrincipal()) throw EAbort();
        return false;
    }
    const quint64 sessao = c.IdServidor();
    QElapsedTimer relogio;
    relogio.start();
    bool ok = false;
    if (!AguardarAvisando(c, oQue, [&] { ok = chamada(); })) {
        sql::MarkCallGivenUp();
        return false;
    }
    // Cut by the client's read limit, the read would go on running on the server.
    if (!ok && relogio.elapsed() >= c.EsperaLeitura * 1000LL - 250) {
        c.Desconectar();
        EncerrarSessaoAoLado(c, sessao);
    }
    return ok;
}
}  // namespace

void InstalarEsperaEscritas() {
    sql::SetWriteConnectionCheck([](const QSqlDatabase &banco) {
        ConexaoBanco *c = ConexaoDeBanco(banco);
        if (c && !c->EmEspera() && !c->Conectado()) ConectarParaAcao(*c, QStringLiteral("Gravar registro"));
    });
    sql::SetWriteRunner([](const QSqlDatabase &banco, const std::function<bool()> &escrita) {
        ConexaoBanco *c = ConexaoDeBanco(banco);
        if (!c || !NaLinhaPrincipal()) return escrita();
        if (!c->EmEspera() && !c->Conectado() && DesistiuDeConectar()) {
            // The user said "Não" to trying again: plain words instead of the closed session's
            // empty error, and the row stays on the screen.
            AvisarRegistroNaoGravado();
            sql::MarkCallGivenUp();
            return false;
        }
        return ChamadaDeDataset(*c, OQueGravacao(), escrita);
    });
    sql::SetReadRunner([](const QSqlDatabase &banco, const std::function<bool()> &leitura) {
        ConexaoBanco *c = ConexaoDeBanco(banco);
        if (!c || !NaLinhaPrincipal()) return leitura();
        if (!c->EmEspera() && !c->Conectado() && !ConectarParaAcao(*c, QStringLiteral("Abrir arquivo")) &&
            DesistiuDeConectar()) {
            // The user said so already, to the question or to the wait: nothing more to tell.
            sql::MarkCallGivenUp();
            return false;
        }
        return ChamadaDeDataset(*c, EmTransacao(c) ? OQueGravacao() : OQueConsulta(), leitura);
    });
}

CorteConexao PrepararCorte(const ConexaoBanco &conexao) {
    CorteConexao c = Corte(conexao, conexao.IdServidor());
    if (MYSQL *m = HandleCliente(conexao)) c.socket = static_cast<int>(mysql_get_socket(m));
    return c;
}

void CortarConexao(const CorteConexao &corte) {
    CortarSocket(static_cast<my_socket>(corte.socket));
    EncerrarSessaoAoLado(corte);
}

bool AguardarTrabalho(const QString &oQue, const std::function<bool(int)> &pronta,
                      const std::function<void()> &desistir) {
    if (!NaLinhaPrincipal() || !mostrador()) {
        while (!pronta(1000)) {
        }
        return true;
    }
    if (pronta(EsperaSemJanelaMs)) return true;
    bool desistiu = false;
    EsperaServidor espera;
    espera.oQue = oQue;
    espera.aguardar = pronta;
    espera.desistir = [&] {
        if (desistiu) return;
        desistiu = true;
        // The rest of the action does not reconnect nor ask: it ends at the next failure.
        Desistir();
        desistir();
    };
    mostrador()(espera);
    return !desistiu;
}

MostradorEspera DefinirMostradorEspera(MostradorEspera mostrar) { return std::exchange(mostrador(), std::move(mostrar)); }

namespace {
// A connection whose call was given up inside the client library's own call (the door below):
// its handle is the driver's until that call returns, so it is closed once the event loop runs.
void FecharDepois(ConexaoBanco &conexao) {
    const void *cliente = conexao.Cliente();
    ConexaoBanco *c = &conexao;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [c, cliente] {
            if (ConexaoDoCliente(cliente) == c && !c->EmEspera()) c->Desconectar();
        },
        Qt::QueuedConnection);
}

bool Aguardar(ConexaoBanco &conexao, const QString &oQue, const std::function<void()> &chamada, bool fechar);
}  // namespace

bool AguardarServidor(ConexaoBanco &conexao, const QString &oQue, const std::function<void()> &chamada) {
    return Aguardar(conexao, oQue, chamada, true);
}

namespace {
bool Aguardar(ConexaoBanco &conexao, const QString &oQue, const std::function<void()> &chamada, bool fechar) {
    if (!NaLinhaPrincipal()) {
        chamada();
        return true;
    }
    MYSQL *cliente = HandleCliente(conexao);
    const quint64 sessao = conexao.IdServidor();
    // Inside a unit the call is the unit's, the user's action: its wait is shown.
    const bool deFundo = EmConsultaDeFundo() && !EmTransacao(&conexao);
    conexao.MarcarEspera(true);
    std::unique_ptr<QThread> linha(QThread::create(chamada));
    linha->start();
    bool desistiu = false;
    const auto cortar = [&] {
        desistiu = true;
        CortarSocket(cliente);
        EncerrarSessaoAoLado(conexao, sessao);
    };
    if (deFundo) {
        // Nobody waits for it and a message may be up: no window, no question; tried again
        // after the timers' pause.
        if (!linha->wait(EsperaDeFundoMs)) {
            cortar();
            PausarConsultasDeFundo();
            linha->wait();
        }
    } else if (!linha->wait(EsperaSemJanelaMs)) {
        EsperaServidor espera;
        espera.oQue = oQue;
        espera.aguardar = [&](int ms) { return linha->wait(static_cast<unsigned long>(ms)); };
        espera.desistir = [&] {
            if (desistiu || linha->isFinished()) return;
            conexao.MarcarDesistida(true);
            // The rest of the action does not reconnect nor ask: it ends at the next failure.
            Desistir();
            cortar();
            NotarServidorCalado(conexao.HostEfetivo(), conexao.Porta);
        };
        if (mostrador()) mostrador()(espera);
        linha->wait();
    }
    conexao.MarcarEspera(false);
    // Its socket was cut: the next use opens a new session (a unit's runner knows it is lost).
    if (desistiu) {
        if (fechar) conexao.Desconectar();
        else FecharDepois(conexao);
    }
    return !desistiu;
}

// A call given up outside a unit and outside a timer's work is told to the user in plain words.
bool AvisarDesistencia(ConexaoBanco &conexao, const QString &oQue) {
    // A timer's work is nobody's action: it ends quietly, as its failures do.
    if (EmTransacao(&conexao) || EmConsultaDeFundo()) return false;
    MostrarMensagem(ComApelido(oQue == OQueGravacao()
                                   ? QStringLiteral("a gravação foi abandonada (Desistir) antes que o servidor de banco "
                                                    "de dados respondesse: pode ter sido gravado, confira antes de "
                                                    "gravar de novo. O que foi digitado continua na tela !!!")
                                   : QStringLiteral("a consulta ao servidor de banco de dados foi abandonada "
                                                    "(Desistir): a tela continua como estava, com o que foi "
                                                    "digitado; tente de novo quando o servidor responder.")),
                    TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho);
    // The click that closed the message is no new action: the rest of this one still fails at once.
    Desistir();
    return false;
}
}  // namespace

bool AguardarAvisando(ConexaoBanco &conexao, const QString &oQue, const std::function<void()> &chamada) {
    if (AguardarServidor(conexao, oQue, chamada)) return true;
    // A task ends here, whatever the step: a read given up would hand it rows it never got.
    // Only a user's wait is given up so; a timer's quiet one is not the task's.
    if (!EmConsultaDeFundo()) AbandonarTarefa(true);
    return AvisarDesistencia(conexao, oQue);
}

namespace {
// On the wait's thread: what the process list says of `quem`, then its kill once it is known to
// be this station's own, and the wait for it to leave.
bool EncerrarSessaoPropria(QSqlQuery &q, const IdentidadeSessao &quem) {
    const QString confere = SqlSessaoPropria(quem);
    bool morta = false;
    QElapsedTimer espera;
    espera.start();
    do {
        if (!q.exec(confere) || !q.next()) return false;
        switch (LerEstadoSessao(quem, q.value(0).toLongLong(), q.value(1).toLongLong() > 0, q.value(2).toLongLong())) {
        case EstadoSessao::Encerrada:
        case EstadoSessao::Alheia:
            // A live id is one session's: another's there means ours is gone. Nothing is killed.
            return true;
        case EstadoSessao::Propria:
            break;
        }
        // 1094: no such session, it left meanwhile.
        if (!morta && !q.exec(QStringLiteral("kill ") + QString::number(quem.id)) &&
            q.lastError().nativeErrorCode() != QLatin1String("1094"))
            return false;
        morta = true;
        // A killed session leaves once its statement stops and its transaction is rolled back.
        QThread::msleep(20);
    } while (espera.elapsed() < 10000);
    return false;
}

// The tasks under way (the count of ends so far when each began) and the ends so far.
std::vector<int> &tarefas() {
    static std::vector<int> t;
    return t;
}
int abandonos = 0;
bool ultimoDesistiu = false;
}  // namespace

bool EncerrarSessaoServidor(ConexaoBanco &conexao, quint64 id) {
    if (id == 0 || conexao.EmEspera() || !conexao.Conectar() || id == conexao.IdServidor()) return false;
    const IdentidadeSessao *quem = conexao.IdentidadeDe(id);
    if (!quem || !quem->Conhecida()) return false;
    const IdentidadeSessao alvo = *quem;
    bool encerrada = false;
    // The handle is the main thread's: taken here, used on the wait's thread.
    QSqlQuery q(conexao.BancoSql());
    if (!AguardarServidor(conexao, OQueFimSessao(), [&] { encerrada = EncerrarSessaoPropria(q, alvo); }))
        return false;
    return encerrada;
}

TarefaServidor::TarefaServidor() { tarefas().push_back(abandonos); }
TarefaServidor::~TarefaServidor() { tarefas().pop_back(); }
bool TarefaServidor::Ativa() { return !tarefas().empty() && NaLinhaPrincipal(); }

namespace {
// The task under way is given up: its later calls fail at once, and its next check ends it.
bool MarcarAbandono(bool desistiu) {
    if (!TarefaServidor::Ativa()) return false;
    ++abandonos;
    ultimoDesistiu = desistiu;
    Desistir();
    return true;
}
}  // namespace

void AbandonarTarefa(bool desistiu) {
    if (!MarcarAbandono(desistiu)) return;
    ETarefaAbandonada e;
    e.desistiu = desistiu;
    throw e;
}

void ConferirTarefa() {
    if (!TarefaServidor::Ativa() || abandonos == tarefas().back()) return;
    ETarefaAbandonada e;
    e.desistiu = ultimoDesistiu;
    throw e;
}

QString MotivoAbandono(const ETarefaAbandonada &e, const QString &tarefa) {
    return e.desistiu ? tarefa + QStringLiteral(" foi abandonada (Desistir)")
                      : tarefa + QStringLiteral(" parou: o servidor de banco de dados não respondeu ou a conexão caiu");
}

bool ExecutarAguardando(QSqlQuery &q, ConexaoBanco &conexao, const QString &sql, QSqlError &erro) {
    if (conexao.EmEspera()) {
        erro = ErroOcupada();
        return false;
    }
    bool ok = false;
    if (NaLinhaPrincipal()) {
        const bool leitura = !EmTransacao(&conexao) && sql.left(12).trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive);
        AguardarAvisando(conexao, leitura ? OQueConsulta() : OQueGravacao(), [&] { ok = q.exec(sql); });
    } else {
        ok = q.exec(sql);
    }
    if (!ok) erro = q.lastError();
    return ok;
}

}  // namespace zv

// The door at the client library: a statement a connection of ours sends from the main thread,
// whoever sends it (a screen's own query, the driver's prepare of one), is waited for as
// AguardarServidor waits, with its window and "Desistir". The program exports these names, so
// the driver's calls reach them first; the library's own are found after them.
namespace zv {
namespace {

template <class F> F Original(const char *nome) { return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome)); }

bool SqlDeLeitura(const char *sql, unsigned long n) {
    unsigned long i = 0;
    while (i < n && (sql[i] == ' ' || sql[i] == '\t' || sql[i] == '\r' || sql[i] == '\n' || sql[i] == '(')) ++i;
    const QByteArray palavra = QByteArray(sql + i, int(qMin<unsigned long>(n - i, 8))).toLower();
    for (const char *l : {"select", "with", "show", "describe", "desc ", "explain"})
        if (palavra.startsWith(l)) return true;
    return false;
}

QMutex trancaPreparadas;
QHash<const void *, bool> &preparadas() {  // a prepared statement: whether it reads
    static QHash<const void *, bool> p;
    return p;
}
bool PreparadaLe(MYSQL_STMT *instrucao) {
    QMutexLocker trava(&trancaPreparadas);
    return preparadas().value(instrucao, false);
}

template <class R> R PelaPorta(MYSQL *cliente, bool leitura, R falha, const std::function<R()> &chamada) {
    if (!cliente || !NaLinhaPrincipal()) return chamada();
    ConexaoBanco *c = ConexaoDoCliente(cliente);
    if (!c) return chamada();
    // Its call is still being waited for (an event handled meanwhile): nothing else goes on it.
    if (c->EmEspera()) return falha;
    const QString &oQue = leitura && !EmTransacao(c) ? OQueConsulta() : OQueGravacao();
    R r = falha;
    // No exception crosses the driver: a task given up here ends at its next check, and says so itself.
    if (!Aguardar(*c, oQue, [&] { r = chamada(); }, false) && (EmConsultaDeFundo() || !MarcarAbandono(true)))
        AvisarDesistencia(*c, oQue);
    return r;
}

}  // namespace
}  // namespace zv

extern "C" {

int STDCALL mysql_real_query(MYSQL *cliente, const char *sql, unsigned long n) {
    static const auto original = zv::Original<int (*)(MYSQL *, const char *, unsigned long)>("mysql_real_query");
    return zv::PelaPorta<int>(cliente, zv::SqlDeLeitura(sql, n), 1, [&] { return original(cliente, sql, n); });
}

int STDCALL mysql_stmt_prepare(MYSQL_STMT *instrucao, const char *sql, unsigned long n) {
    static const auto original = zv::Original<int (*)(MYSQL_STMT *, const char *, unsigned long)>("mysql_stmt_prepare");
    const bool leitura = zv::SqlDeLeitura(sql, n);
    {
        QMutexLocker trava(&zv::trancaPreparadas);
        zv::preparadas().insert(instrucao, leitura);
    }
    return zv::PelaPorta<int>(instrucao ? instrucao->mysql : nullptr, leitura, 1,
                              [&] { return original(instrucao, sql, n); });
}

int STDCALL mysql_stmt_execute(MYSQL_STMT *instrucao) {
    static const auto original = zv::Original<int (*)(MYSQL_STMT *)>("mysql_stmt_execute");
    return zv::PelaPorta<int>(instrucao ? instrucao->mysql : nullptr, zv::PreparadaLe(instrucao), 1,
                              [&] { return original(instrucao); });
}

// The rows of a reply come after it: a server that stops between the two holds these reads.
// Nothing left to read (a write's reply, no further result) returns at once, without the wait.
MYSQL_RES *STDCALL mysql_store_result(MYSQL *cliente) {
    static const auto original = zv::Original<MYSQL_RES *(*)(MYSQL *)>("mysql_store_result");
    const unsigned int campos = cliente ? mysql_field_count(cliente) : 0;
    if (campos == 0) return original(cliente);
    bool lida = false;
    MYSQL_RES *linhas = zv::PelaPorta<MYSQL_RES *>(cliente, true, nullptr, [&] {
        lida = true;
        return original(cliente);
    });
    // A read cut half-way (given up, the connection lost) leaves the handle with no columns, which
    // the driver takes for a statement without rows: an empty result in place of a failed read.
    if (lida && !linhas && mysql_field_count(cliente) == 0) cliente->field_count = campos;
    return linhas;
}

int STDCALL mysql_next_result(MYSQL *cliente) {
    static const auto original = zv::Original<int (*)(MYSQL *)>("mysql_next_result");
    if (!cliente || !mysql_more_results(cliente)) return original(cliente);
    return zv::PelaPorta<int>(cliente, true, 1, [&] { return original(cliente); });
}

int STDCALL mysql_stmt_store_result(MYSQL_STMT *instrucao) {
    static const auto original = zv::Original<int (*)(MYSQL_STMT *)>("mysql_stmt_store_result");
    if (!instrucao || mysql_stmt_field_count(instrucao) == 0) return original(instrucao);
    return zv::PelaPorta<int>(instrucao->mysql, true, 1, [&] { return original(instrucao); });
}

// Asks the server to reset the statement and waits for its answer, before each execute.
my_bool STDCALL mysql_stmt_reset(MYSQL_STMT *instrucao) {
    static const auto original = zv::Original<my_bool (*)(MYSQL_STMT *)>("mysql_stmt_reset");
    return zv::PelaPorta<my_bool>(instrucao ? instrucao->mysql : nullptr, zv::PreparadaLe(instrucao), 1,
                                  [&] { return original(instrucao); });
}

my_bool STDCALL mysql_stmt_close(MYSQL_STMT *instrucao) {
    static const auto original = zv::Original<my_bool (*)(MYSQL_STMT *)>("mysql_stmt_close");
    {
        QMutexLocker trava(&zv::trancaPreparadas);
        zv::preparadas().remove(instrucao);
    }
    return original(instrucao);
}

}  // extern "C"
