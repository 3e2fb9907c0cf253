#pragma once
// This machine's own database server: Debian's mariadbd run by the program itself on a
// private data folder (mysql/data under the system folder), with its option file
// mysql/my.cnf, its socket, pid file and log beside it. It is never registered as a system
// service and a system server is never touched; once started it keeps running for the
// other workstations after the program ends.
//
// Mapping of the Windows installation: the "installation drive" UnidadeMySql is the system
// folder (its mysql/ holds the tree); "my.ini" is mysql/my.cnf; installing the files is
// initialising the data folder (mariadb-install-db); the service start is starting
// mariadbd detached; the marker mysqlon.ini is written once the data folder is ready.
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zv {

class ConexaoBanco;
class TZvDb;

// Paths of the server's tree.
QString PastaServidorLocal();     // <system folder>/mysql
QString ArquivoOpcoesServidor();  // <system folder>/mysql/my.cnf
QString SocketServidorLocal();    // its unix socket (in /tmp when the path is too long)
// The port of my.cnf; 3306 when the file names none.
int PortaServidorLocal();

// The address the server listens on: every interface on a server of a network
// ("SERVIDOR IP" in zelvar.ini), the loopback otherwise. A test sets its own.
QString EnderecoEscutaServidor();
void DefinirEnderecoEscutaServidor(const QString &endereco);  // empty: back to the rule above

// A Debian program by name, from /usr/sbin, /usr/bin or the PATH; empty when missing.
QString ProcurarPrograma(const QString &nome);
// True when something accepts a TCP connection there within the time given.
bool PortaAtendendo(const QString &host, int porta, int milissegundos = 500);
// The process of our own server (pid file of mysql/ naming a live mariadbd), or 0.
qint64 PidServidorLocal();

// The folder whose mysql/ holds this machine's server tree (our UnidadeMySql), empty when
// there is none.
QString UnidadeExisteMysql();

// Starts a program with an argument list, never through a shell. Waits for its end when
// asked (then the result is its exit code, -1 when it could not start or crashed);
// otherwise starts it detached and returns its process id (0 when it could not start).
qint64 ExecutaEAguarda(const QString &programa, const QStringList &parametros, bool mostrar,
                       bool esperar);

// Initialises the data folder once (my.cnf, mariadb-install-db) and writes mysqlon.ini;
// `forcar` rewrites my.cnf but never touches existing data. False when the folder could
// not be initialised (the reason is in mysql/install.log).
bool InstalaArquivosMySql(bool forcar = false);
// Kept for the start-up's order: there is no service to install.
void InstalaServicoMySql();
// Starts our server when it is not running and waits until it answers; then makes sure the
// program's account of zelsql.ini (generated on the first start, mode 0600) and the
// company database with its "tmp" twin exist. False when the server did not come up.
bool IniciaServicoMySql();
// Stops our own server (by its process id) and waits for it to end.
bool ParaServidorLocal(int milissegundos = 20000);
// The longest wait for the server to answer after it was started (ms); tests shorten it.
extern int EsperaServidorLocal;

// The company database and its "tmp" twin, created when missing, on a connection that
// reaches the server without a database.
bool CriarBancosEmpresa(ConexaoBanco &servidor);

// Points every local connection of the data module at our server (loopback and its port).
void ApontarServidorLocal(TZvDb &db);

// Last step of connecting at start-up: the four main connections get their databases and
// credentials, and the local server is started when this machine's connection does not
// answer (server or single machine). A server that cannot be started shows "Atenção (A4)
// !!!" and cancels silently.
void AtivaSqlClient();

// Host name and first IPv4 address of this machine into NomeComputador and EnderecoIpLocal.
void LeIpLocal();

}  // namespace zv
