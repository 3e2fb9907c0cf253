#include "database/esperaservidor.h"

#include "base/mensagens.h"
#include "database/consultadataset.h"
#include "database/conexaobanco.h"
#include "database/transacao.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlQuery>

#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <sys/socket.h>

#include <mysql.h>

namespace zv {

namespace {

std::function<void(const EsperaServidor &)> &mostrador() {
    static std::function<void(const EsperaServidor &)> m;
    return m;
}

// The client library's handle of the connection, read on the thread that uses it (where its entry lives).
MYSQL *HandleCliente(const ConexaoBanco &conexao) {
    const QSqlDatabase banco = conexao.BancoSql();
    if (!banco.driver()) return nullptr;
    const QVariant h = banco.driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL*") != 0 && qstrcmp(h.typeName(), "st_mysql*") != 0))
        return nullptr;
    return *static_cast<MYSQL *const *>(h.constData());
}

// Ends the session on the server from a connection of its own, on a thread of its own: a server
// that does not answer (stopped) holds only that thread, for its limits of a few seconds. The
// server then rolls back the session's open unit at once instead of when it next reads from it.
void EncerrarSessaoAoLado(const CorteConexao &corte) {
    const quint64 id = corte.sessao;
    if (id == 0) return;
    const bool socketLocal = corte.host.startsWith(QLatin1Char('/'));
    const QByteArray host = corte.host.toUtf8(), usuario = corte.usuario.toUtf8(), senha = corte.senha.toUtf8();
    const unsigned int porta = static_cast<unsigned int>(corte.porta);
    std::thread([=] {
        MYSQL *m = mysql_init(nullptr);
        if (!m) return;
        const unsigned int conexaoSeg = 3, leituraSeg = 5;
        mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &conexaoSeg);
        mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &leituraSeg);
        mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &leituraSeg);
        if (mysql_real_connect(m, socketLocal ? nullptr : host.constData(), usuario.constData(), senha.constData(),
                               nullptr, porta, socketLocal ? host.constData() : nullptr, 0)) {
            const QByteArray kill = "kill " + QByteArray::number(id);
            mysql_real_query(m, kill.constData(), static_cast<unsigned long>(kill.size()));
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
    // Its call is still being waited for: nothing else goes on that session meanwhile.
    if (c.EmEspera()) return false;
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

bool AguardarServidor(ConexaoBanco &conexao, const QString &oQue, const std::function<void()> &chamada) {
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
        };
        if (mostrador()) mostrador()(espera);
        linha->wait();
    }
    conexao.MarcarEspera(false);
    // Its socket was cut: the next use opens a new session (a unit's runner knows it is lost).
    if (desistiu) conexao.Desconectar();
    return !desistiu;
}

namespace {
// The tasks under way (the count of ends so far when each began) and the ends so far.
std::vector<int> &tarefas() {
    static std::vector<int> t;
    return t;
}
int abandonos = 0;
bool ultimoDesistiu = false;
}  // namespace

TarefaServidor::TarefaServidor() { tarefas().push_back(abandonos); }
TarefaServidor::~TarefaServidor() { tarefas().pop_back(); }
bool TarefaServidor::Ativa() { return !tarefas().empty() && NaLinhaPrincipal(); }

void AbandonarTarefa(bool desistiu) {
    if (!TarefaServidor::Ativa()) return;
    ++abandonos;
    ultimoDesistiu = desistiu;
    // Its later calls fail at once too, should a step catch this and go on.
    Desistir();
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

bool AguardarAvisando(ConexaoBanco &conexao, const QString &oQue, const std::function<void()> &chamada) {
    if (AguardarServidor(conexao, oQue, chamada)) return true;
    // A task ends here, whatever the step: a read given up would hand it rows it never got.
    // Only a user's wait is given up so; a timer's quiet one is not the task's.
    if (!EmConsultaDeFundo()) AbandonarTarefa(true);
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
