#include "database/servidorlocal.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "base/variaveisbase.h"
#include "database/arquivosbanco.h"
#include "database/errossql.h"
#include "database/ganchosbanco.h"
#include "database/zvdb.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtNetwork/QHostInfo>
#include <QtNetwork/QLocalSocket>
#include <QtNetwork/QNetworkInterface>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

namespace zv {

int EsperaServidorLocal = 60000;
int PortaPreferidaServidor = 3306;
int EsperaPartidaSimples = 500;
int EsperaPartidaReparo = 4000;
int EsperaPartidaReparoSemSenha = 3000;

namespace {

constexpr int PortaPadrao = 3306;
QString enderecoEscutaTeste;

QString Sistema(const QString &relativo) { return CaminhoSistema(relativo); }

QString UsuarioSistemaOperacional() {
    if (const passwd *pw = getpwuid(geteuid())) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER", QStringLiteral("root"));
}

bool ProcessoVivo(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

// The value of "chave=" in our option file.
QString OpcaoServidor(const QString &chave) {
    for (const QString &linha : LerLinhasArquivo(ArquivoOpcoesServidor())) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0 && linha.left(igual).trimmed() == chave) return linha.mid(igual + 1).trimmed();
    }
    return {};
}

bool DadosInicializados() { return QFileInfo(PastaDadosMySql() + QStringLiteral("/mysql")).isDir(); }

bool Estacao() { return TipoEstacao == QLatin1String("ESTACAO"); }

constexpr QFile::Permissions Outros = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// A folder of ours that nobody else may enter.
bool SoNossa(const QString &pasta) {
    const QFileInfo info(pasta);
    return info.isDir() && !info.isSymLink() && info.ownerId() == geteuid() && !(info.permissions() & Outros);
}

// One of the program's own folders, created 0700 or set to 0700. False for a folder of
// another user.
bool PastaPrivada(const QString &pasta) {
    if (!QDir().mkpath(pasta)) return false;
    const QFileInfo info(pasta);
    if (!info.isDir() || info.isSymLink() || info.ownerId() != geteuid()) return false;
    if (info.permissions() & Outros) QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return SoNossa(pasta);
}

// A unix socket path holds at most 107 bytes.
bool CabeNoSocket(const QString &caminho) { return QFile::encodeName(caminho).size() < 100; }

QString SocketPadrao() { return Sistema(QStringLiteral("mysql/run/mysqld.sock")); }

// Where a new my.cnf puts the socket: mysql/run under the start-up folder; when that path is
// too long, a folder of ours under $XDG_RUNTIME_DIR (the user's own), else a new folder of
// random name in the temporary folder. Never a fixed, guessable name in a shared folder.
QString EscolherSocket() {
    if (CabeNoSocket(SocketPadrao()) && PastaPrivada(QFileInfo(SocketPadrao()).path())) return SocketPadrao();
    const QString usuario = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!usuario.isEmpty()) {
        const QByteArray chave = QCryptographicHash::hash(QFile::encodeName(PastaServidorLocal()),
                                                          QCryptographicHash::Sha1).toHex().left(16);
        const QString pasta = usuario + QStringLiteral("/zelvar-") + QString::fromLatin1(chave);
        if (CabeNoSocket(pasta + QStringLiteral("/mysqld.sock")) && PastaPrivada(pasta))
            return pasta + QStringLiteral("/mysqld.sock");
    }
    QByteArray modelo = QFile::encodeName(QDir::tempPath() + QStringLiteral("/zelvar-XXXXXX"));
    if (::mkdtemp(modelo.data())) return QFile::decodeName(modelo) + QStringLiteral("/mysqld.sock");  // 0700
    return {};
}

// The recorded socket may still be used: its folder is ours alone (an older my.cnf may name
// a socket in a shared folder, which is then chosen anew).
bool SocketUtilizavel(const QString &socket) {
    return !socket.isEmpty() && CabeNoSocket(socket) && SoNossa(QFileInfo(socket).path());
}

bool PortaLivre(int porta) {
    if (porta <= 0 || PortaAtendendo(QStringLiteral("127.0.0.1"), porta, 300)) return false;
    QTcpServer teste;
    return teste.listen(QHostAddress::Any, static_cast<quint16>(porta));
}

// A port nothing uses: the preferred one for a server or single machine when free (the
// workstations look there by default), otherwise a free one below the range the system
// hands to outgoing connections, so that none takes it before the server binds it.
int EscolherPorta() {
    if (!Estacao() && PortaLivre(PortaPreferidaServidor)) return PortaPreferidaServidor;
    for (int tentativa = 0; tentativa < 200; ++tentativa) {
        const int porta = 20000 + QRandomGenerator::global()->bounded(12000);
        if (PortaLivre(porta)) return porta;
    }
    QTcpServer livre;
    return livre.listen(QHostAddress::Any, 0) ? livre.serverPort() : PortaPadrao;
}

// The server's own folder for temporary tables. A server starting up removes the temporary
// table files it finds in its folder, so two servers sharing /tmp would pull the files from
// under each other's running queries.
QString PastaTemporariaServidor() { return PastaServidorLocal() + QStringLiteral("/tmp"); }

bool GravarOpcoesServidor(int porta, const QString &socket) {
    if (socket.isEmpty() || !PastaPrivada(PastaServidorLocal()) || !PastaPrivada(PastaTemporariaServidor()))
        return false;
    const QString pasta = PastaServidorLocal();
    // The server options every server of the program runs with.
    return GravarArquivoTexto(ArquivoOpcoesServidor(), {
        QStringLiteral("[mysqld]"),
        QStringLiteral("datadir=") + PastaDadosMySql(),
        QStringLiteral("socket=") + socket,
        QStringLiteral("pid-file=") + pasta + QStringLiteral("/mysqld.pid"),
        QStringLiteral("log-error=") + pasta + QStringLiteral("/error.log"),
        QStringLiteral("tmpdir=") + PastaTemporariaServidor(),
        QStringLiteral("port=") + QString::number(porta),
        QStringLiteral("lower_case_table_names=1"),
        QStringLiteral("character-set-server=latin1"),
        QStringLiteral("collation-server=latin1_swedish_ci"),
        QStringLiteral("sql_mode="),
        QStringLiteral("skip-name-resolve"),
        QStringLiteral("max_connections=300"),
        // A row of pictures or documents goes whole in one packet: to the table, and back
        // from a backup.
        QStringLiteral("max_allowed_packet=256M"),
    });
}

QString GerarSenha() {
    static const char letras[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    QString s;
    for (int i = 0; i < 24; ++i)
        s += QLatin1Char(letras[QRandomGenerator::system()->bounded(int(sizeof(letras) - 1))]);
    return s;
}

// The program's account on its own server; generated (and its file written 0600) when absent.
bool ContaPrograma(QString &usuario, QString &senha) {
    const QString caminho = ArquivoContaServidorLocal();
    LerContaServidorLocal(usuario, senha);
    if (senha.isEmpty()) {
        usuario = QStringLiteral("zelvar");
        senha = GerarSenha();
        const bool gravou = Estacao() ? PastaPrivada(PastaServidorLocal()) &&
                                            GravarArquivoReservado(caminho, {QStringLiteral("senha:") + CodificarSenhaSql(senha),
                                                                             QStringLiteral("usuario:") + CodificarSenhaSql(usuario)})
                                      : GravarZelsqlIni(senha, usuario);
        if (!gravou) {
            qWarning("zelvar: could not write %s", qUtf8Printable(caminho));
            return false;
        }
    }
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9_]{1,32}$"));
    if (!nomeValido.match(usuario).hasMatch()) {
        qWarning("zelvar: the database login of zelsql.ini is not a plain name");
        return false;
    }
    return true;
}

// A connection of our own to the server, outside the data module.
class ConexaoAvulsa {
public:
    ConexaoAvulsa() : m_nome(QStringLiteral("zv_servidorlocal_%1").arg(++serie())) {
        QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_nome);
    }
    ~ConexaoAvulsa() {
        { QSqlDatabase::database(m_nome, false).close(); }
        QSqlDatabase::removeDatabase(m_nome);
    }
    QSqlDatabase bd() const { return QSqlDatabase::database(m_nome, false); }
    bool PorTcp(const QString &usuario, const QString &senha) {
        QSqlDatabase d = bd();
        d.setHostName(QStringLiteral("127.0.0.1"));
        d.setPort(PortaServidorLocal());
        d.setUserName(usuario);
        d.setPassword(senha);
        d.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));
        return d.open();
    }
    // As the system user that initialised the folder (the server's socket account).
    bool PorSocket() {
        QSqlDatabase d = bd();
        d.setHostName(QStringLiteral("localhost"));
        d.setUserName(UsuarioSistemaOperacional());
        d.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + SocketServidorLocal() +
                            QStringLiteral(";MYSQL_OPT_CONNECT_TIMEOUT=5"));
        return d.open();
    }

private:
    static int &serie() {
        static int s = 0;
        return s;
    }
    QString m_nome;
};

bool Executar(QSqlDatabase bd, const QString &sql) {
    QSqlQuery q(bd);
    if (q.exec(sql)) return true;
    qWarning("zelvar: local server refused a statement: %s", qUtf8Printable(q.lastError().text()));
    return false;
}

// The program's account exists with the password of zelsql.ini.
bool GarantirContaPrograma() {
    QString usuario, senha;
    if (!ContaPrograma(usuario, senha)) return false;
    {
        ConexaoAvulsa c;
        if (c.PorTcp(usuario, senha)) return true;
    }
    ConexaoAvulsa adm;
    if (!adm.PorSocket()) {
        qWarning("zelvar: cannot reach the local server as %s: %s", qUtf8Printable(UsuarioSistemaOperacional()),
                 qUtf8Printable(adm.bd().lastError().text()));
        return false;
    }
    const QString senhaSql = ColocarAspas(senha);
    bool ok = true;
    for (const char *host : {"localhost", "127.0.0.1", "::1"}) {
        const QString conta = ColocarAspas(usuario) + QLatin1Char('@') + ColocarAspas(QLatin1String(host));
        ok = Executar(adm.bd(), QStringLiteral("create user if not exists ") + conta + " identified by " + senhaSql) &&
             Executar(adm.bd(), QStringLiteral("alter user ") + conta + " identified by " + senhaSql) &&
             Executar(adm.bd(), QStringLiteral("grant all privileges on *.* to ") + conta + " with grant option") && ok;
    }
    return ok;
}

QString UltimasLinhasLog() {
    const QStringList linhas = LerLinhasArquivo(ArquivoLogServidor());
    return linhas.mid(qMax<qsizetype>(0, linhas.size() - 8)).join(QLatin1Char('\n'));
}

// The server of a network ("SERVIDOR IP" in zelvar.ini): its workstations look for it at its port.
bool ServidorDaRede() {
    QString linha;
    LerZelvarIni(&linha);
    return linha.contains(QLatin1String("SERVIDOR IP"));
}

QString ArquivoOcorrencias() { return PastaServidorLocal() + QStringLiteral("/ocorrencias.txt"); }

// A note on the server's start for the audit log: the server it would go to may be down, so it
// waits in a file for the start-up to write it, and goes to the program's output now.
void RegistrarOcorrencia(const QString &texto) {
    std::fprintf(stderr, "zelvar: %s\n", texto.toUtf8().constData());
    QFile f(ArquivoOcorrencias());
    if (f.open(QIODevice::Append | QIODevice::Text)) f.write(texto.simplified().toUtf8() + '\n');
}

}  // namespace

QString ProgramaNaPorta(int porta) {
    // The listening socket of that port (/proc/net/tcp*, state 0A), then the process holding it.
    QString inode;
    for (const char *tabela : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        for (const QString &linha : LerLinhasArquivo(QString::fromLatin1(tabela))) {
            const QStringList c = linha.simplified().split(QLatin1Char(' '));
            if (c.size() < 10 || c.at(3) != QLatin1String("0A")) continue;
            bool ok = false;
            if (c.at(1).section(QLatin1Char(':'), -1).toInt(&ok, 16) == porta && ok) {
                inode = c.at(9);
                break;
            }
        }
        if (!inode.isEmpty()) break;
    }
    if (inode.isEmpty() || inode == QLatin1String("0")) return {};
    const QString alvo = QStringLiteral("socket:[") + inode + QLatin1Char(']');
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        const QDir fds(QStringLiteral("/proc/") + pid + QStringLiteral("/fd"));
        for (const QString &fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
            char destino[64] = {0};
            const ssize_t n = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), destino, sizeof destino - 1);
            if (n > 0 && QLatin1String(destino, n) == alvo) {
                const QString nome = LerPrimeiraLinha(QStringLiteral("/proc/") + pid + QStringLiteral("/comm")).trimmed();
                return (nome.isEmpty() ? QStringLiteral("um programa") : nome) + QStringLiteral(", processo ") + pid;
            }
        }
    }
    return {};
}

QStringList OcorrenciasServidorLocal() {
    QFile f(ArquivoOcorrencias());
    QStringList linhas;
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QFile::remove(ArquivoOcorrencias());
    return linhas;
}

namespace {

// A network's server whose port another program took while it was down keeps it unless the
// installer chooses otherwise: the workstations look for it there. Asked on the screen, with
// the way out; the answer goes to the audit log. The port to start on, or 0: keep the port and
// end, so the other program can be stopped.
int DecidirPortaOcupada(int porta) {
    const int nova = EscolherPorta();
    const QString quem = ProgramaNaPorta(porta);
    const QString endereco = EnderecoIpLocal.trimmed().isEmpty() ? NomeComputador : EnderecoIpLocal.trimmed();
    const QString ocupada = QStringLiteral("A porta ") + QString::number(porta) +
                            QStringLiteral(" do banco de dados deste Servidor está ocupada por outro programa") +
                            (quem.isEmpty() ? QString() : QStringLiteral(" (") + quem + QLatin1Char(')')) +
                            QLatin1Char('.');
    const QString resposta = MostrarMensagem(
        ocupada + QStringLiteral(" As estações procuram o banco de dados da empresa nesta porta, por isso ela não ") +
            QStringLiteral("foi trocada sem o seu aviso.") + CRLF + CRLF +
            QStringLiteral("Para continuar na porta ") + QString::number(porta) +
            QStringLiteral(": responda (Não), feche esse programa e execute o sistema outra vez.") + CRLF +
            QStringLiteral("Para mudar de porta: responda (Sim); o banco de dados passa à porta ") +
            QString::number(nova) + QStringLiteral(" e em cada estação será necessário informar o endereço ") +
            endereco + QLatin1Char(':') + QString::number(nova) +
            QStringLiteral(" em \"Qual o Endereço IP do Servidor ?\" da Configuração de Localização dos Dados.") +
            CRLF + CRLF + QStringLiteral("Deseja mudar o banco de dados para a porta ") + QString::number(nova) +
            QStringLiteral(" ?"),
        QStringLiteral("Porta do Banco de Dados Ocupada"), QStringLiteral("?"), Cor::Vermelho);
    if (resposta == QLatin1String("SIM")) {
        RegistrarOcorrencia(ocupada + QStringLiteral(" O banco de dados passou à porta ") + QString::number(nova) +
                            QStringLiteral(", e as estações devem usar o endereço ") + endereco + QLatin1Char(':') +
                            QString::number(nova) + QLatin1Char('.'));
        return nova;
    }
    RegistrarOcorrencia(ocupada + QStringLiteral(" A porta foi mantida e o sistema encerrado, para que esse ") +
                        QStringLiteral("programa seja fechado."));
    return 0;
}

}  // namespace

QString PastaServidorLocal() { return Sistema(QStringLiteral("mysql")); }
QString ArquivoOpcoesServidor() { return Sistema(QStringLiteral("mysql/my.cnf")); }
QString ArquivoLogServidor() { return PastaServidorLocal() + QStringLiteral("/error.log"); }

QStringList ErrosServidorLocal() {
    const QStringList linhas = LerLinhasArquivo(ArquivoLogServidor());
    const QStringList ultimas = linhas.mid(qMax<qsizetype>(0, linhas.size() - 20));
    QStringList erros;
    for (const QString &l : ultimas)
        if (l.contains(QLatin1String("[ERROR]"))) erros << l;
    if (erros.isEmpty()) return ultimas.mid(qMax<qsizetype>(0, ultimas.size() - 5));
    return erros.mid(qMax<qsizetype>(0, erros.size() - 5));
}

QString SocketServidorLocal() {
    const QString gravado = OpcaoServidor(QStringLiteral("socket"));
    return gravado.isEmpty() ? SocketPadrao() : gravado;
}

int PortaServidorLocal() {
    const int p = OpcaoServidor(QStringLiteral("port")).toInt();
    return p > 0 && p < 65536 ? p : PortaPadrao;
}

QString ArquivoContaServidorLocal() {
    return Sistema(Estacao() ? QStringLiteral("mysql/zelsql.ini") : QStringLiteral("zelsql.ini"));
}

bool LerContaServidorLocal(QString &usuario, QString &senha) {
    usuario.clear();
    senha.clear();
    const QStringList linhas = LerLinhasArquivo(ArquivoContaServidorLocal());
    auto valor = [](const QString &linha) {
        const qsizetype p = linha.indexOf(QLatin1Char(':'));
        return p < 0 ? QString() : DecodificarSenhaSql(linha.mid(p + 1, 200).trimmed()).trimmed();
    };
    if (linhas.value(0).contains(QLatin1String("senha"))) {
        senha = valor(linhas.value(0));
        usuario = valor(linhas.value(1));
    } else if (!linhas.isEmpty()) {
        senha = DecodificarSenhaSql(linhas.value(0).trimmed()).trimmed();
    }
    if (usuario.isEmpty() && !senha.isEmpty()) usuario = QStringLiteral("root");
    return !senha.isEmpty();
}

QString EnderecoEscutaServidor() {
    if (!enderecoEscutaTeste.isEmpty()) return enderecoEscutaTeste;
    QString linha;
    LerZelvarIni(&linha);
    return linha.contains(QLatin1String("SERVIDOR IP")) ? QStringLiteral("0.0.0.0") : QStringLiteral("127.0.0.1");
}

void DefinirEnderecoEscutaServidor(const QString &endereco) { enderecoEscutaTeste = endereco; }

QString ProcurarPrograma(const QString &nome) {
    for (const char *pasta : {"/usr/sbin", "/usr/bin", "/usr/local/sbin", "/usr/local/bin"}) {
        const QString c = QLatin1String(pasta) + QLatin1Char('/') + nome;
        if (QFileInfo(c).isExecutable()) return c;
    }
    return QStandardPaths::findExecutable(nome);
}

bool PortaAtendendo(const QString &host, int porta, int milissegundos) {
    QTcpSocket s;
    s.connectToHost(host, static_cast<quint16>(porta));
    const bool ok = s.waitForConnected(milissegundos);
    s.abort();
    return ok;
}

qint64 PidServidorLocal() {
    const QString arquivo = OpcaoServidor(QStringLiteral("pid-file"));
    if (arquivo.isEmpty()) return 0;
    const qint64 pid = LerPrimeiraLinha(arquivo).trimmed().toLongLong();
    if (!ProcessoVivo(pid)) return 0;
    // A pid file left over by a crash may name some other process by now.
    QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (cmd.open(QIODevice::ReadOnly) && !cmd.readAll().contains("mariadbd") ) return 0;
    return pid;
}

QString UnidadeExisteMysql() {
    return QFileInfo::exists(ArquivoOpcoesServidor()) ? CaminhoSistema() : QString();
}

qint64 ExecutaEAguarda(const QString &programa, const QStringList &parametros, bool /*mostrar*/, bool esperar) {
    // "mostrar": there is no console window to show here; output goes nowhere.
    QProcess p;
    p.setProgram(programa);
    p.setArguments(parametros);
    p.setStandardInputFile(QProcess::nullDevice());
    if (!esperar) {
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        qint64 pid = 0;
        return p.startDetached(&pid) ? pid : 0;
    }
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    if (!p.waitForStarted(10000)) return -1;
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

namespace {

bool GravarMarcaMysql() {
    GravarArquivoTexto(Sistema(QStringLiteral("mysqlon.ini")),
                       {QStringLiteral("instalado ") +
                        (DataHoraServidorTexto.isEmpty()
                             ? QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                             : DataHoraServidorTexto)});
    return true;
}

// The server's own scripts for its system tables, where this server's package keeps them.
QString PastaScriptsServidor() {
    const QString servidor = ProcurarPrograma(QStringLiteral("mariadbd"));
    if (servidor.isEmpty()) return {};
    return QFileInfo(servidor).absoluteDir().absoluteFilePath(QStringLiteral("../share/mysql"));
}

// The system tables of a new private server, made by the server itself as mariadb-install-db
// makes them, without the help texts of the server's HELP command and the sys schema, which the
// program never reads and which are most of that tool's time. False, with the data folder left
// as it was found (empty), when this cannot be done here: then the tool does all of it.
bool InicializarDadosDireto() {
    const QString pasta = PastaScriptsServidor();
    const QStringList scripts{QStringLiteral("mysql_system_tables.sql"), QStringLiteral("mysql_performance_tables.sql"),
                              QStringLiteral("mysql_system_tables_data.sql")};
    const QDir dados(PastaDadosMySql());
    if (pasta.isEmpty() || (dados.exists() && !dados.isEmpty())) return false;
    QByteArray sql = "create database if not exists mysql;\nuse mysql;\nSET @auth_root_socket=" +
                     ColocarAspas(UsuarioSistemaOperacional()).toUtf8() + ";\n";
    for (const QString &script : scripts) {
        QFile f(pasta + QLatin1Char('/') + script);
        if (!f.open(QIODevice::ReadOnly)) return false;
        sql += f.readAll() + '\n';
    }
    QDir().mkpath(PastaDadosMySql());
    QProcess p;
    p.setProgram(ProcurarPrograma(QStringLiteral("mariadbd")));
    p.setArguments({QStringLiteral("--defaults-file=") + ArquivoOpcoesServidor(), QStringLiteral("--bootstrap"),
                    QStringLiteral("--datadir=") + PastaDadosMySql(), QStringLiteral("--log-warnings=0"),
                    QStringLiteral("--enforce-storage-engine="), QStringLiteral("--max_allowed_packet=8M"),
                    QStringLiteral("--net_buffer_length=16K"), QStringLiteral("--user=") + UsuarioSistemaOperacional()});
    p.setStandardOutputFile(PastaServidorLocal() + QStringLiteral("/install.log"));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    bool ok = p.waitForStarted(10000);
    if (ok) {
        ok = p.write(sql) == sql.size();
        p.closeWriteChannel();
        ok = p.waitForFinished(300000) && ok && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    if (!ok) {
        p.kill();
        p.waitForFinished(5000);
    }
    if (ok && DadosInicializados()) return true;
    QDir(PastaDadosMySql()).removeRecursively();
    return false;
}

}  // namespace

bool InstalaArquivosMySql(bool forcar) {
    const bool iniciado = DadosInicializados();
    if (!QFileInfo::exists(ArquivoOpcoesServidor()) || forcar) {
        const bool existe = QFileInfo::exists(ArquivoOpcoesServidor());
        const int porta = existe ? PortaServidorLocal() : EscolherPorta();
        const QString socket = existe && SocketUtilizavel(SocketServidorLocal()) ? SocketServidorLocal() : EscolherSocket();
        if (!GravarOpcoesServidor(porta, socket)) return false;
    }
    if (!iniciado) {
        const QString instalador = ProcurarPrograma(QStringLiteral("mariadb-install-db"));
        if (instalador.isEmpty()) {
            qWarning("zelvar: mariadb-install-db not found (Debian package mariadb-server)");
            return false;
        }
        MostrarAlerta(QStringLiteral("Preparando o banco de dados MySql (uma única vez)"), 0);
        if (InicializarDadosDireto()) {
            MostrarAlerta(QString(), 0);
            return GravarMarcaMysql();
        }
        QDir().mkpath(PastaDadosMySql());
        QProcess p;
        p.setProgram(instalador);
        p.setArguments({QStringLiteral("--defaults-file=") + ArquivoOpcoesServidor(),
                        QStringLiteral("--user=") + UsuarioSistemaOperacional(),
                        QStringLiteral("--skip-test-db")});
        p.setStandardInputFile(QProcess::nullDevice());
        p.setStandardOutputFile(PastaServidorLocal() + QStringLiteral("/install.log"));
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start();
        const bool ok = p.waitForStarted(10000) && p.waitForFinished(300000) &&
                        p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        MostrarAlerta(QString(), 0);
        if (!ok || !DadosInicializados()) {
            qWarning("zelvar: initialising %s failed; see mysql/install.log", qUtf8Printable(PastaDadosMySql()));
            return false;
        }
    }
    return GravarMarcaMysql();
}

void InstalaServicoMySql() {}

namespace {

// The process of our last start and the option file it runs on, until its pid file names it.
qint64 pidPartida = 0;
QString opcoesPartida;

qint64 PidPartida() {
    return opcoesPartida == ArquivoOpcoesServidor() && ProcessoVivo(pidPartida) ? pidPartida : 0;
}

bool SocketAtendendo(const QString &socket, int milissegundos = 200) {
    QLocalSocket s;
    s.connectToServer(socket);
    const bool ok = s.waitForConnected(milissegundos);
    s.abort();
    return ok;
}

// Our server runs: its pid file names a live mariadbd, or the process we started still lives.
bool ServidorEmExecucao() { return PidServidorLocal() != 0 || PidPartida() != 0; }

// Starts mariadbd on the data folder as my.cnf describes it, with the hourglass meanwhile.
bool Partir() {
    const QString servidor = ProcurarPrograma(QStringLiteral("mariadbd"));
    if (servidor.isEmpty()) {
        qWarning("zelvar: mariadbd not found (Debian package mariadb-server)");
        return false;
    }
    // Also for a my.cnf written before the server had a folder of its own for them.
    if (!PastaPrivada(PastaTemporariaServidor())) {
        qWarning("zelvar: could not prepare %s", qUtf8Printable(PastaTemporariaServidor()));
        return false;
    }
    const bool cursor = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (cursor) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    pidPartida = ExecutaEAguarda(servidor,
                                 {QStringLiteral("--defaults-file=") + ArquivoOpcoesServidor(),
                                  QStringLiteral("--user=") + UsuarioSistemaOperacional(),
                                  QStringLiteral("--bind-address=") + EnderecoEscutaServidor(),
                                  QStringLiteral("--tmpdir=") + PastaTemporariaServidor()},
                                 false, false);
    if (cursor) QGuiApplication::restoreOverrideCursor();
    if (pidPartida == 0) return false;
    opcoesPartida = ArquivoOpcoesServidor();
    std::fprintf(stderr, "zelvar: local database server started (pid %lld, port %d, %s)\n",
                 static_cast<long long>(pidPartida), PortaServidorLocal(), qUtf8Printable(PastaDadosMySql()));
    return true;
}

enum class Espera { Atendeu, Morreu, Esgotou };

// Waits until our server answers on its own socket (the port is bound before the socket
// is: a port held by another program never passes for ours).
Espera EsperarServidor(int milissegundos) {
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        if (SocketAtendendo(SocketServidorLocal())) return Espera::Atendeu;
        if (!ServidorEmExecucao()) return Espera::Morreu;
        if (relogio.elapsed() > milissegundos) return Espera::Esgotou;
        QThread::msleep(100);
        QCoreApplication::processEvents();
    }
}

}  // namespace

bool PartidaSimplesServidorLocal() {
    if (ServidorEmExecucao()) return true;
    if (!QFileInfo::exists(ArquivoOpcoesServidor()) || !DadosInicializados()) return false;
    return Partir();
}

bool PartidaReparoServidorLocal() {
    if (ServidorEmExecucao()) return true;
    if (!DadosInicializados() && !InstalaArquivosMySql(false)) return false;
    // What a crash leaves: a pid file naming no server, a socket nobody answers. A socket in
    // a folder that is not ours alone is chosen anew, and so is a port another program took
    // meanwhile, except on a network's server (see DecidirPortaOcupada).
    const QString socket = SocketServidorLocal();
    if (!SocketAtendendo(socket)) QFile::remove(socket);
    if (const QString pid = OpcaoServidor(QStringLiteral("pid-file")); !pid.isEmpty()) QFile::remove(pid);
    const bool existe = QFileInfo::exists(ArquivoOpcoesServidor());
    const bool socketBom = existe && SocketUtilizavel(socket);
    int porta = PortaServidorLocal();
    if (existe && ServidorDaRede()) {
        // Never moved without a word: the installer chooses, or the start ends here.
        if (!PortaLivre(porta)) porta = DecidirPortaOcupada(porta);
        if (porta == 0) EncerrarPrograma(1);
    } else {
        // The last start could not bind its port: some other socket holds it.
        const bool portaPresa = UltimasLinhasLog().contains(QLatin1String("Bind on TCP/IP port"));
        if (!existe || portaPresa || !PortaLivre(porta)) porta = EscolherPorta();
    }
    if ((!socketBom || porta != PortaServidorLocal() || !existe) &&
        !GravarOpcoesServidor(porta, socketBom ? socket : EscolherSocket()))
        return false;
    return Partir();
}

PartidasServidor &PartidasServidorLocal() {
    static PartidasServidor p;
    return p;
}

bool IniciaServicoMySql() {
    if (!DadosInicializados() && !InstalaArquivosMySql(false)) return false;
    // A start that dies at once (its port taken by another program in the meantime) is
    // repaired and tried again, a few times.
    Espera resultado = Espera::Morreu;
    for (int tentativa = 0; tentativa < 3 && resultado == Espera::Morreu; ++tentativa) {
        if (!PartidaReparoServidorLocal()) return false;
        resultado = EsperarServidor(EsperaServidorLocal);
    }
    if (resultado != Espera::Atendeu) {
        qWarning("zelvar: the local database server did not answer on port %d:\n%s", PortaServidorLocal(),
                 qUtf8Printable(UltimasLinhasLog()));
        return false;
    }
    if (!GarantirContaPrograma()) return false;
    QString usuario, senha;
    ContaPrograma(usuario, senha);
    ConexaoBanco servidor(QStringLiteral("zvCriarBancos"));
    servidor.Host = QStringLiteral("localhost");
    servidor.HostLocal = QStringLiteral("127.0.0.1");
    servidor.Porta = PortaServidorLocal();
    servidor.Usuario = usuario;
    servidor.Senha = senha;
    if (ZvDb) ApontarServidorLocal(*ZvDb);
    return CriarBancosEmpresa(servidor);
}

bool ParaServidorLocal(int milissegundos) {
    const qint64 pid = PidServidorLocal() ? PidServidorLocal() : PidPartida();
    if (pid == 0) return true;
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    QElapsedTimer relogio;
    relogio.start();
    while (ProcessoVivo(pid)) {
        if (relogio.elapsed() > milissegundos) return false;
        QThread::msleep(50);
    }
    return true;
}

bool CriarBancosEmpresa(ConexaoBanco &servidor) {
    const QString banco = NomeBancoEmpresa();  // letters, digits and "_" only
    if (banco.isEmpty()) return false;
    const QString nomeAnterior = servidor.NomeBanco;
    servidor.Desconectar();
    servidor.NomeBanco.clear();
    bool ok = servidor.Conectar();
    if (ok) {
        QSqlQuery q(servidor.BancoSql());
        for (const QString &b : {banco, NomeBancoTemporario()})
            ok = q.exec(QStringLiteral("create database if not exists `") + b +
                        "` character set latin1 collate latin1_swedish_ci") && ok;
    }
    servidor.Desconectar();
    servidor.NomeBanco = nomeAnterior;
    return ok;
}

void ApontarServidorLocal(TZvDb &db) {
    db.DefinirServidor(QStringLiteral("127.0.0.1"), PortaServidorLocal());
    if (TipoEstacao == QLatin1String("ESTACAO")) {
        // The shared database lives on the server of the network, at the port of zelvar.ini.
        const int porta = PortaServidorRede(IpServidor);
        for (ConexaoBanco *c : {&db.Rede, &db.RedeTmp, &db.ConexaoBrisol, &db.Enterprize, &db.Veziza})
            c->Porta = porta;
    }
}

namespace {

// Connects Local within the time given, trying again while the server comes up.
bool ConectarLocalAte(TZvDb &db, int milissegundos) {
    ApontarServidorLocal(db);
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        if (db.Local.Conectar()) return true;
        if (relogio.elapsed() >= milissegundos) return false;
        QThread::msleep(100);
        QCoreApplication::processEvents();
    }
}

}  // namespace

void AtivaSqlClient() {
    TZvDb &db = *ZvDb;
    const QString banco = NomeBancoEmpresa();
    const QString tmp = NomeBancoTemporario();
    const bool estacao = !IpServidor.isEmpty() && IpServidor.trimmed() != EnderecoIpLocal.trimmed();
    auto apontar = [](ConexaoBanco &c, const QString &nome, const QString &usuario, const QString &senha) {
        if (c.NomeBanco != nome || c.Usuario != usuario || c.Senha != senha) c.Desconectar();
        c.NomeBanco = nome;
        c.Usuario = usuario;
        c.Senha = senha;
    };
    // 1-2.
    if (estacao) {
        const QString usuarioRede = UsuarioArquivoSql.isEmpty() ? QStringLiteral("root") : UsuarioArquivoSql;
        apontar(db.Tmp, tmp, UsuarioMySql, SenhaMySql);
        apontar(db.Local, banco, UsuarioMySql, SenhaMySql);
        apontar(db.Rede, banco, usuarioRede, SenhaArquivoSql);
        apontar(db.RedeTmp, tmp, usuarioRede, SenhaArquivoSql);
    } else {
        for (ConexaoBanco *c : {&db.Tmp, &db.Local, &db.Rede, &db.RedeTmp}) {
            if (c->Host != QLatin1String("localhost")) c->Desconectar();
            c->Host = QStringLiteral("localhost");
        }
        apontar(db.Tmp, tmp, UsuarioMySql, SenhaMySql);
        apontar(db.Local, banco, UsuarioMySql, SenhaMySql);
        apontar(db.Rede, banco, UsuarioMySql, SenhaMySql);
        apontar(db.RedeTmp, tmp, UsuarioMySql, SenhaMySql);
    }
    // 3.
    if (db.Local.Conectar()) return;
    auto aviso = [](const QString &texto, const char *titulo) {
        MostrarMensagem(texto, QString::fromUtf8(titulo), QStringLiteral("OK"), Cor::Vermelho);
    };
    auto erro = [&] { return TextoErroSql(db.Local.Erro()); };
    aviso(QStringLiteral("MySql Retornou :") + erro(), "Atenção (A1) !!!");
    const bool nuvem = !ModoNuvem.isEmpty();  // the server programs are not started then
    const PartidasServidor partidas = PartidasServidorLocal();
    if (!db.Rede.Senha.isEmpty()) {
        apontar(db.Local, banco, UsuarioMySql, SenhaMySql);
        if (ConectarLocalAte(db, 0)) return;
        aviso(QStringLiteral("MySql Retornou :") + erro(), "Atenção (A2) !!!");
        // The program's own account stays: its server has no password-less root to fall back on.
        if (!nuvem && partidas.simples) partidas.simples();
        if (ConectarLocalAte(db, EsperaPartidaSimples)) return;
        aviso(QStringLiteral("MySql Retornou :") + erro(), "Atenção (A3) !!!");
        if (!nuvem && partidas.reparo) partidas.reparo();
        if (ConectarLocalAte(db, EsperaPartidaReparo)) return;
        aviso(ComApelido(erro()), "Atenção (A4) !!!");
        Abortar();
    }
    if (!nuvem && partidas.simples) partidas.simples();
    if (ConectarLocalAte(db, EsperaPartidaSimples)) return;
    aviso(QStringLiteral("(AtivaSqlClient) ") + erro(), "Atenção (A5) !!!");
    if (!nuvem && partidas.reparo) partidas.reparo();
    if (ConectarLocalAte(db, EsperaPartidaReparoSemSenha)) return;
    const QString programa = ProcurarPrograma(QStringLiteral("mariadbd"));
    aviso(ApelidoUsuario + QStringLiteral(", não encontrei o Programa ") +
              (programa.isEmpty() ? QStringLiteral("mariadbd") : programa) + QStringLiteral(" , para Ativar o ") +
              "MY-SQL é necessário que você faça a Instalação do " +
              "Sistema nesta Máquina, para o ser Instalado o My-Sql, " + "por favor verifique e Reentre !!!",
          "Atenção (03) !!!");
    Abortar();
}

void LeIpLocal() {
    NomeComputador = QHostInfo::localHostName();
    QString endereco;
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) {
            endereco = a.toString();
            break;
        }
    EnderecoIpLocal = endereco.isEmpty() ? QStringLiteral("127.0.0.1") : endereco;
}

}  // namespace zv
