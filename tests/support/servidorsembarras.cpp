/*
 * Builds a private MariaDB instance in a temporary folder: the install tool fills a data
 * directory, mariadbd is started over it on a loopback port, and a test login is retried until it
 * works. Each failure on the way leaves pronto false, so callers must check it before using porta.
 * One instance can be shared through a static pointer, and a separate guard redirects the
 * ZV_TEST_DB_* variables to a given port.
 */
#include "support/servidorsembarras.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtSql/QSqlDatabase>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zv::teste {

namespace {

// Binding with port 0 lets the kernel choose a free port, which getsockname reads back. The socket
// is closed before returning so that the server can bind the number itself; 0 means that bind or
// getsockname failed.
int PortaLivre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    int p = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr *>(&endereco), &tamanho) == 0)
        p = ntohs(endereco.sin_port);
    ::close(s);
    return p;
}

std::unique_ptr<ServidorSemBarras> &Unico() {
    static std::unique_ptr<ServidorSemBarras> servidor;
    return servidor;
}

}  // namespace

ServidorSemBarras::ServidorSemBarras() {
    const QString instalar = QStandardPaths::findExecutable("mariadb-install-db", {"/usr/bin", "/usr/sbin"});
    const QString servidor = QStandardPaths::findExecutable("mariadbd", {"/usr/sbin", "/usr/bin"});
    if (!m_pasta.isValid() || instalar.isEmpty() || servidor.isEmpty()) return;
    const QString usuario = qEnvironmentVariable("USER", "root");
    // Its own tmpdir: a starting server clears the temporary tables it finds there.
    QDir().mkpath(m_pasta.path() + "/tmp");
    // Both programs get this list, so the server opens the data directory that was just
    // initialised, with the same table-name case rule.
    const QStringList comuns{"--no-defaults", "--datadir=" + m_pasta.path() + "/data",
                             "--tmpdir=" + m_pasta.path() + "/tmp", "--lower-case-table-names=1",
                             "--character-set-server=latin1", "--collation-server=latin1_swedish_ci",
                             "--user=" + usuario};
    QProcess inicio;
    inicio.start(instalar, comuns + QStringList{"--auth-root-authentication-method=normal", "--skip-test-db"});
    if (!inicio.waitForFinished(120000) || inicio.exitCode() != 0) return;
    porta = PortaLivre();
    m_processo.start(servidor, comuns + QStringList{"--sql-mode=NO_BACKSLASH_ESCAPES", "--skip-grant-tables",
                                                    "--bind-address=127.0.0.1", "--port=" + QString::number(porta),
                                                    "--socket=" + m_pasta.path() + "/s.sock",
                                                    "--pid-file=" + m_pasta.path() + "/s.pid",
                                                    "--log-error=" + m_pasta.path() + "/erro.log",
                                                    "--skip-name-resolve", "--innodb-buffer-pool-size=16M",
                                                    "--innodb-flush-log-at-trx-commit=0"});
    if (!m_processo.waitForStarted(10000)) return;
    // Up to 300 attempts 100 ms apart give about 30 seconds plus connection time; a server process
    // that exits ends the wait early.
    for (int i = 0; i < 300 && m_processo.state() == QProcess::Running; ++i) {
        {
            // The inner block destroys this handle before removeDatabase, which needs every
            // QSqlDatabase of that connection gone.
            QSqlDatabase teste = QSqlDatabase::addDatabase("QMYSQL", "zv_sem_barras_teste");
            teste.setHostName("127.0.0.1");
            teste.setPort(porta);
            teste.setUserName("root");
            pronto = teste.open();
            teste.close();
        }
        QSqlDatabase::removeDatabase("zv_sem_barras_teste");
        if (pronto) return;
        QThread::msleep(100);
    }
}

// The body runs before the members are destroyed, so the server is stopped while its folder still
// exists; kill follows only after 30 seconds.
ServidorSemBarras::~ServidorSemBarras() {
    if (m_processo.state() == QProcess::NotRunning) return;
    m_processo.terminate();
    if (!m_processo.waitForFinished(30000)) m_processo.kill();
    m_processo.waitForFinished(5000);
}

ServidorSemBarras &ServidorSemBarras::Compartilhado() {
    if (!Unico()) Unico() = std::make_unique<ServidorSemBarras>();
    return *Unico();
}

void ServidorSemBarras::Encerrar() { Unico().reset(); }

namespace {
const char *const VariaveisServidor[] = {"ZV_TEST_DB_HOST", "ZV_TEST_DB_PORT", "ZV_TEST_DB_USER",
                                         "ZV_TEST_DB_PASSWORD"};
}  // namespace

ApontarServidorTeste::ApontarServidorTeste(int porta) {
    // Whether a variable was set is kept apart from its value, because qgetenv returns an empty
    // array for unset and empty ones alike.
    for (const char *v : VariaveisServidor)
        m_antes.append({v, qEnvironmentVariableIsSet(v), qgetenv(v)});
    qputenv("ZV_TEST_DB_HOST", "127.0.0.1");
    qputenv("ZV_TEST_DB_PORT", QByteArray::number(porta));
    qputenv("ZV_TEST_DB_USER", "root");
    qputenv("ZV_TEST_DB_PASSWORD", "");
}

ApontarServidorTeste::~ApontarServidorTeste() {
    for (const Antes &a : m_antes) {
        if (a.definida) qputenv(a.nome, a.valor);
        else qunsetenv(a.nome);
    }
}

}  // namespace zv::teste
