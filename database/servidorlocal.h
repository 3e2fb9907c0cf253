#pragma once
// This machine's own database server: Debian's mariadbd run by the program itself on a
// private data folder (mysql/data under the system folder), with its option file
// mysql/my.cnf, its pid file and log beside it and its socket in a folder of its own (mode
// 0700). Every station runs one: a workstation keeps only its local databases there, the
// server (or a single machine) also the company database. It is never registered as a
// system service and a system server is never touched; once started it keeps running
// after the program ends.
//
// Mapping of the Windows installation: the "installation drive" UnidadeMySql is the system
// folder (its mysql/ holds the tree); "my.ini" is mysql/my.cnf; installing the files is
// initialising the data folder (mariadb-install-db); the service start is starting
// mariadbd detached; the marker mysqlon.ini is written once the data folder is ready.
// Of the two programs the last connect step starts, "winmysqladmin.exe" is a plain start of
// the data folder as my.cnf describes it and "mysqld-nt.exe" a start after repairing what a
// crash leaves behind (stale pid and socket files, a port taken meanwhile by another
// program). A network's server never leaves its port unasked: its workstations look for it
// there; the installer is told what holds it and chooses to free it (the program ends) or to
// move (the new address is named), and the audit log gets the same.
//
// Port, socket and account are this server's own: the port is chosen free when my.cnf is
// first written (the standard one for a server or single machine when nothing holds it), the
// socket lives under the start-up folder (or under $XDG_RUNTIME_DIR when that path is too
// long for a socket), both recorded in my.cnf. The account is generated on the first start
// and kept in zelsql.ini on a server or single machine; a workstation keeps its server's
// account in mysql/zelsql.ini, since its zelsql.ini holds the account of the network's
// server.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace zv {

class ConexaoBanco;
class TZvDb;

// Paths of the server's tree.
QString PastaServidorLocal();     // <system folder>/mysql
QString ArquivoOpcoesServidor();  // <system folder>/mysql/my.cnf
QString ArquivoLogServidor();     // <system folder>/mysql/error.log
// The server's own reasons for its last stop: the "[ERROR]" lines at the end of its log (its
// last lines when it wrote none); empty without a log.
QStringList ErrosServidorLocal();
// Its unix socket as my.cnf records it; before my.cnf exists, mysql/run/mysqld.sock.
QString SocketServidorLocal();
// The port of my.cnf; 3306 when the file names none.
int PortaServidorLocal();
// The file of the account the program uses on its own server (see above).
QString ArquivoContaServidorLocal();
// That account; false when the file does not hold one.
bool LerContaServidorLocal(QString &usuario, QString &senha);

// The port a new my.cnf prefers for a server or single machine when it is free; 0: any free
// port, as a workstation always takes. Tests running beside other servers set 0.
extern int PortaPreferidaServidor;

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
// What listens on a TCP port of this machine ("mariadbd, processo 1234"); empty when it
// cannot be told (nothing there, or another user's process).
QString ProgramaNaPorta(int porta);
// Notes of the server's start meant for the audit log (a port found taken and what was
// chosen), kept in mysql/ until the log can be written; handed over once and forgotten.
QStringList OcorrenciasServidorLocal();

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
// Starts our server when it is not running (repairing what a crash left, see above) and
// waits until it answers; then makes sure the program's account (generated on the first
// start, mode 0600) and the databases D and D + "tmp" exist. False when the server did not
// come up.
bool IniciaServicoMySql();
// The two ways of bringing the server up, without waiting: a plain start, and a start after
// repair. True when our server runs or its program was started.
bool PartidaSimplesServidorLocal();
bool PartidaReparoServidorLocal();
// What the last connect step calls for each way; tests put their own.
struct PartidasServidor {
    std::function<bool()> simples = PartidaSimplesServidorLocal;
    std::function<bool()> reparo = PartidaReparoServidorLocal;
};
PartidasServidor &PartidasServidorLocal();
// The last connect step's longest waits for its connect after each start (ms): after the
// plain start, after the repair (with a password on Rede), after the repair (without).
extern int EsperaPartidaSimples, EsperaPartidaReparo, EsperaPartidaReparoSemSenha;
// Stops our own server (by its process id) and waits for it to end.
bool ParaServidorLocal(int milissegundos = 20000);
// The longest wait for the server to answer after it was started (ms); tests shorten it.
extern int EsperaServidorLocal;

// The company database and its "tmp" twin, created when missing, on a connection that
// reaches the server without a database.
bool CriarBancosEmpresa(ConexaoBanco &servidor);

// Points every local connection of the data module at our server (loopback and its port);
// on a workstation the shared connections at the server and port of zelvar.ini.
void ApontarServidorLocal(TZvDb &db);

// Last step of connecting at start-up: the four main connections get their databases and
// credentials; when Local does not connect, the server is started in its two ways with
// the messages "(A1)" to "(A5)"; one that still does not answer shows "(A4)" or "(03)" and
// cancels silently.
void AtivaSqlClient();

// Host name and first IPv4 address of this machine into NomeComputador and EnderecoIpLocal.
void LeIpLocal();

}  // namespace zv
