#pragma once
// One connection of the data module over Qt's MySQL driver. Its settings take effect at
// the next connect; every connect sets the session's character set, sql_mode and storage engine.
#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>

#include <atomic>
#include <functional>

namespace zv {

// Who a server session is, as the server lists it: only a session that still answers to all of
// this is the station's own. Its id alone is not: ids start again when the server restarts.
struct IdentidadeSessao {
    quint64 id = 0;
    QString usuario, hostCliente;  // the process list's user and host ("address:port" over TCP)
    qint64 inicioServidor = 0;     // the server's start, unix seconds (now less its uptime)
    bool Conhecida() const { return id != 0 && !hostCliente.isEmpty(); }
};

class ConexaoBanco {
public:
    explicit ConexaoBanco(const QString &nome);
    ~ConexaoBanco();
    ConexaoBanco(const ConexaoBanco &) = delete;
    ConexaoBanco &operator=(const ConexaoBanco &) = delete;

    const QString &Nome() const { return m_nome; }

    // An empty host, or "localhost", is this machine's server, reached at HostLocal.
    QString Host;
    QString NomeBanco;
    QString Usuario;
    QString Senha;
    QString Protocolo = QStringLiteral("mysql-4.1");
    int Porta = 3306;
    QString HostLocal = QStringLiteral("localhost");
    bool SomenteLeitura = false;  // kept for the callers; the layer does not write through it
    std::function<void()> AfterConnect;
    // The client's limits, in seconds, from the next connect: a write the server does not take
    // and a read it does not answer end the session (error 2006/2013).
    int EsperaEscrita = 5;
    int EsperaLeitura = 120;

    // True when connected; at once when it already is. A failure keeps its error.
    bool Conectar();
    void Desconectar();
    bool Conectado() const;
    const QSqlError &Erro() const { return m_erro; }
    // Which opening of the connection is in use: another value after every reconnect, 0 before
    // the first. Tells a session lost and opened again without asking the server.
    quint64 Abertura() const { return m_abertura; }
    // The server's id of the session in use, kept after it is lost until the next connect: a
    // statement cut on the way may still run there under that id. 0 when never known.
    quint64 IdServidor() const { return m_idServidor; }
    // Who that session and the few before it were; none for an id this connection never had.
    const IdentidadeSessao *IdentidadeDe(quint64 id) const;
    // While held (a unit of work is open on it), a lost session is not replaced: Conectar fails
    // at once instead of opening a new session where the unit's later statements would
    // autocommit.
    void ReterSessao(bool reter) { m_retida = reter; }
    bool SessaoRetida() const { return m_retida; }
    // While a call of it runs on a thread of its own and the main thread waits for it, nothing
    // else may use the connection.
    bool EmEspera() const { return m_emEspera; }
    void MarcarEspera(bool emEspera) { m_emEspera = emEspera; }
    // The user gave up a wait on it ("Desistir"): its session was cut under the call. The unit
    // open on it is abandoned and not run again; cleared when the next unit starts.
    bool Desistida() const { return m_desistida; }
    void MarcarDesistida(bool desistida) { m_desistida = desistida; }

    // The handle queries and datasets are opened on.
    QSqlDatabase BancoSql() const;
    // The client library's handle of the open session; none when closed. Main thread only.
    const void *Cliente() const;
    // The host actually reached.
    QString HostEfetivo() const;

    // When the layer last saw the connection work: after a long pause the server may have
    // dropped it without the client knowing.
    void MarcarUso() { m_uso.start(); }
    qint64 TempoOciosa() const;  // milliseconds; very large when never used

private:
    QString m_nome, m_idConexao;
    QSqlError m_erro;
    QElapsedTimer m_uso;
    quint64 m_abertura = 0;
    quint64 m_idServidor = 0;
    QList<IdentidadeSessao> m_sessoes;  // the latest first
    const void *m_linha = nullptr;      // the thread its handle belongs to
    bool m_retida = false;
    std::atomic<bool> m_emEspera{false}, m_desistida{false};
};

// Ends the server session `id` (a statement of it cut on the way, or a unit whose connection
// was lost) over `conexao`, a session of its own, and waits until the server's process list no
// longer has it; waited for as any call (the wait shown, "Desistir"). Only a session of this
// connection's own is killed (see IdentidadeSessao): a server restarted since has ended it
// already, and the id may now be another station's. True only when it is known to be gone:
// then nothing of it still runs, and an open transaction of it was rolled back.
bool EncerrarSessaoServidor(ConexaoBanco &conexao, quint64 id);

// The statement that tells, in one row, whether the session `quem` still runs (column 0: rows of
// its id), whether that row is it (column 1) and when the server started (column 2).
// Who this session is, as the server lists it: id, user, client host, the server's start.
QString SqlIdentidadeSessao();
QString SqlSessaoPropria(const IdentidadeSessao &quem);
enum class EstadoSessao { Encerrada, Propria, Alheia };
// What that row says: a server started since `quem` connected has ended it.
EstadoSessao LerEstadoSessao(const IdentidadeSessao &quem, qint64 linhasDoId, bool confere, qint64 inicioServidor);

// The connection whose handle this is; none for a handle not of a ConexaoBanco.
ConexaoBanco *ConexaoDeBanco(const QSqlDatabase &banco);
// The connection whose open session has this client library handle; none for another's
// (a raw connection of its own, one closed since). Main thread only.
ConexaoBanco *ConexaoDoCliente(const void *cliente);

// True on the thread of the application's event loop.
bool NaLinhaPrincipal();

// Work the schema engine holds back (a table it makes together with its indexes) is done before
// anything else reaches a server: the next BancoSql() of any connection runs it, once.
void AntesDoProximoUso(std::function<void()> trabalho);

// The storage engine of engene.ini, written with "innodb" (tables that roll back) when missing;
// an existing file is kept; "myisam" when its first line is blank or not an engine name.
QString LerMotorTabelas();

}  // namespace zv
