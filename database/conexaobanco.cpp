#include "database/conexaobanco.h"

#include "base/funcoestexto.h"
#include "base/variaveisbase.h"
#include "database/arquivosbanco.h"
#include "database/zvdb.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlQuery>

#include <atomic>
#include <limits>
#include <utility>

namespace zv {

namespace {
QString MotorValido(const QString &motor) {
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,63}$"));
    const QString m = motor.trimmed();
    return nome.match(m).hasMatch() ? m.toLower() : QStringLiteral("myisam");
}
}  // namespace

QString LerMotorTabelas() {
    const QString caminho = CaminhoSistema(QStringLiteral("engene.ini"));
    if (!QFile::exists(caminho)) GravarArquivoTexto(caminho, {QStringLiteral("innodb")});
    return MotorValido(LerPrimeiraLinha(caminho));
}

namespace {
// Every connection by the name of its handle: a dataset knows only the handle.
QMutex trancaConexoes;
QHash<QString, ConexaoBanco *> &conexoes() {
    static QHash<QString, ConexaoBanco *> c;
    return c;
}
}  // namespace

ConexaoBanco::ConexaoBanco(const QString &nome) : m_nome(nome), m_linha(QThread::currentThread()) {
    static QAtomicInt serie;
    m_idConexao = QStringLiteral("zv_%1_%2").arg(nome).arg(serie.fetchAndAddRelaxed(1));
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_idConexao);
    QMutexLocker trava(&trancaConexoes);
    conexoes().insert(m_idConexao, this);
}

namespace {
const void *ClienteDe(const QSqlDatabase &banco) {
    if (!banco.isOpen() || !banco.driver()) return nullptr;
    const QVariant h = banco.driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL*") != 0 && qstrcmp(h.typeName(), "st_mysql*") != 0))
        return nullptr;
    return *static_cast<void *const *>(h.constData());
}
}  // namespace

const void *ConexaoBanco::Cliente() const {
    if (m_linha != QThread::currentThread()) return nullptr;
    return ClienteDe(QSqlDatabase::database(m_idConexao, false));
}

ConexaoBanco *ConexaoDoCliente(const void *cliente) {
    if (!cliente) return nullptr;
    QList<ConexaoBanco *> todas;
    {
        QMutexLocker trava(&trancaConexoes);
        todas = conexoes().values();
    }
    for (ConexaoBanco *c : todas)
        if (c->Cliente() == cliente) return c;
    return nullptr;
}

ConexaoBanco *ConexaoDeBanco(const QSqlDatabase &banco) {
    QMutexLocker trava(&trancaConexoes);
    return conexoes().value(banco.connectionName());
}

ConexaoBanco::~ConexaoBanco() {
    {
        QMutexLocker trava(&trancaConexoes);
        conexoes().remove(m_idConexao);
    }
    {
        QSqlDatabase db = QSqlDatabase::database(m_idConexao, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_idConexao);
}

namespace {
// The held work is the main thread's, as the schema engine is: a connection of a worker thread
// neither runs it nor touches it.
std::function<void()> antesDoProximoUso;
std::atomic<bool> haTrabalhoRetido{false};
}  // namespace

bool NaLinhaPrincipal() {
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void AntesDoProximoUso(std::function<void()> trabalho) {
    antesDoProximoUso = std::move(trabalho);
    haTrabalhoRetido = bool(antesDoProximoUso);
}

QSqlDatabase ConexaoBanco::BancoSql() const {
    if (haTrabalhoRetido.load(std::memory_order_relaxed) && NaLinhaPrincipal()) {
        haTrabalhoRetido = false;
        std::exchange(antesDoProximoUso, {})();
    }
    return QSqlDatabase::database(m_idConexao, false);
}

QString ConexaoBanco::HostEfetivo() const {
    const QString h = Host.trimmed();
    return (h.isEmpty() || h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) ? HostLocal
                                                                                             : h;
}

namespace {
// The driver's connect limit, in seconds: under the few seconds a wait is shown after, so a
// silent server gets its question at once, never a frozen window first.
constexpr int kEsperaConexao = 2;

QString OpcoesConexao(int escrita, int leitura) {
    // A server that does not answer must not hold the screen: the connection (and the server's
    // greeting) within a few seconds, and a write the server does not take. A read waits longer,
    // for the server's own waits (a lock of up to 30 s, a long statement); one cut short is
    // ended on the server before anything is sent again (the statement layer).
    return QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_WRITE_TIMEOUT=%2;MYSQL_OPT_READ_TIMEOUT=%3")
        .arg(kEsperaConexao)
        .arg(escrita)
        .arg(leitura);
}
}  // namespace

bool ConexaoBanco::Conectado() const { return BancoSql().isOpen(); }

qint64 ConexaoBanco::TempoOciosa() const {
    return m_uso.isValid() ? m_uso.elapsed() : std::numeric_limits<qint64>::max();
}

bool ConexaoBanco::Conectar() {
    QSqlDatabase db = BancoSql();
    if (db.isOpen()) return true;
    if (m_retida) {
        m_erro = QSqlError(QStringLiteral("a conexão com o servidor de banco de dados caiu no meio da gravação"), {},
                           QSqlError::ConnectionError, QStringLiteral("2006"));
        return false;
    }
    // The user said "Não" to trying again: the rest of that action fails at once instead of
    // waiting on the server once more for each of its reads and writes.
    if (DesistiuDeConectar()) {
        if (!m_erro.isValid())
            m_erro = QSqlError(QStringLiteral("o servidor de banco de dados não responde"), {},
                               QSqlError::ConnectionError, QStringLiteral("2003"));
        return false;
    }
    m_erro = QSqlError();
    db.setHostName(HostEfetivo());
    db.setPort(Porta);
    db.setDatabaseName(NomeBanco);
    db.setUserName(Usuario);
    db.setPassword(Senha);
    db.setConnectOptions(OpcoesConexao(EsperaEscrita, EsperaLeitura));
    if (!db.open()) {
        m_erro = db.lastError();
        if (!m_erro.isValid())
            m_erro = QSqlError(QStringLiteral("não foi possível conectar"), {},
                               QSqlError::ConnectionError);
        db.close();
        return false;
    }
    if (MotorTabelas.trimmed().isEmpty()) MotorTabelas = LerMotorTabelas();
    QSqlQuery q(db);
    // Text literals escape with backslashes, right only while NO_BACKSLASH_ESCAPES is off:
    // a session whose mode cannot be set is not used.
    if (!q.exec(QStringLiteral("set sql_mode=''"))) {
        m_erro = QSqlError(QStringLiteral("não foi possível definir o sql_mode da sessão"), q.lastError().text(),
                           QSqlError::ConnectionError);
        db.close();
        return false;
    }
    // Text on the wire, one rule for every connection:
    // - The session speaks utf8mb4. The driver sends statements as UTF-8 and reads text
    //   results as UTF-8, so the session must say so whatever the server's default is.
    // - Tables are latin1 (the server's and the databases' default), which on this server is
    //   Windows-1252: the server converts text and varchar values on the way in and out, and a
    //   character outside that code page is stored as "?".
    // - Blob columns hold bytes and are not converted: a text written into one arrives as its
    //   UTF-8 bytes and is read back with TextoDeBytes, which takes bytes that are not valid
    //   UTF-8 for Windows-1252 rows written before this rule (their accented letters never form
    //   valid UTF-8). Bytes bound as bytes (pictures, files) go and come untouched.
    // - Every text value in a statement goes through ColocarAspas, which escapes the quote and
    //   the backslash; hence the sql_mode above.
    if (!q.exec(QStringLiteral("set names utf8mb4"))) {
        m_erro = QSqlError(QStringLiteral("não foi possível definir o conjunto de caracteres da sessão"),
                           q.lastError().text(), QSqlError::ConnectionError);
        db.close();
        return false;
    }
    // Wide tables (configgrl has 199 columns) pass the worst-case row-size check of
    // InnoDB's strict mode only as a warning; MyISAM has no such check.
    q.exec(QStringLiteral("set innodb_strict_mode=0"));
    // The id another session kills this one by, should a statement of it be cut on the way, and
    // what tells this session from another that takes its id after a restart of the server.
    IdentidadeSessao quem;
    if (q.exec(SqlIdentidadeSessao()) && q.next()) {
        quem.id = q.value(0).toULongLong();
        quem.usuario = q.value(1).toString();
        quem.hostCliente = q.value(2).toString();
        quem.inicioServidor = q.value(3).toLongLong();
    } else if (q.exec(QStringLiteral("select connection_id()")) && q.next()) {
        quem.id = q.value(0).toULongLong();  // not known well enough to be killed
    }
    m_idServidor = quem.id;
    m_sessoes.prepend(quem);
    while (m_sessoes.size() > 8) m_sessoes.removeLast();
    const QString motor = MotorValido(MotorTabelas);
    if (!q.exec(QStringLiteral("set default_storage_engine=") + motor))
        qWarning("engene.ini: the server refused the engine %s", qUtf8Printable(motor));
    MarcarUso();
    static QAtomicInteger<quint64> aberturas;
    m_abertura = ++aberturas;
    if (AfterConnect) AfterConnect();
    return true;
}

void ConexaoBanco::Desconectar() { BancoSql().close(); }

const IdentidadeSessao *ConexaoBanco::IdentidadeDe(quint64 id) const {
    for (const IdentidadeSessao &s : m_sessoes)
        if (s.id == id) return &s;
    return nullptr;
}

QString SqlIdentidadeSessao() {
    return QStringLiteral("select p.id,p.user,p.host,unix_timestamp()-s.variable_value from "
                          "information_schema.processlist p join information_schema.global_status s on "
                          "s.variable_name='UPTIME' where p.id=connection_id()");
}

QString SqlSessaoPropria(const IdentidadeSessao &quem) {
    const QString id = QString::number(quem.id);
    return QStringLiteral("select (select count(*) from information_schema.processlist where id=") + id +
           QStringLiteral("),(select count(*) from information_schema.processlist where id=") + id +
           QStringLiteral(" and user=") + ColocarAspas(quem.usuario) + QStringLiteral(" and host=") +
           ColocarAspas(quem.hostCliente) +
           QStringLiteral("),(select unix_timestamp()-variable_value from information_schema.global_status where "
                          "variable_name='UPTIME')");
}

EstadoSessao LerEstadoSessao(const IdentidadeSessao &quem, qint64 linhasDoId, bool confere, qint64 inicioServidor) {
    // Both seconds come from one clock read; a second's edge may fall between them.
    if (qAbs(inicioServidor - quem.inicioServidor) > 1) return EstadoSessao::Encerrada;
    if (linhasDoId == 0) return EstadoSessao::Encerrada;
    return confere ? EstadoSessao::Propria : EstadoSessao::Alheia;
}

}  // namespace zv
