#pragma once
// Network helpers shared by the whole program: the typed e-mail check and the internet test.
#include "platform/sql/tipoentrada.h"

#include <QtCore/QString>

namespace zv {

class ConexaoBanco;

// The host the internet test connects to (port 80 by default) when no file server of the maker is
// configured; a setting, so a closed network can name a host of its own.
extern QString HostTesteInternet;
extern quint16 PortaTesteInternet;

bool ValidaEmail(const QString &texto, bool obrigatorio);
// The kind of a register's e-mail field: what ValidaEmail takes, refused while it is typed
// rather than at the save (addresses separated by ";", no accented or special character).
sql::TipoEntrada TipoEmails(int tamanho);
// Without force nothing is tested. With force one attempt against the maker's file server when
// one is configured (a folder must exist; FTP or HTTPS must answer), else against the test host;
// when it fails the user is asked, once per session, whether to keep trying. After that question
// every forced test still tries once, without asking, so that what needs the internet works as
// soon as it answers. A text (not a one-letter flag) is shown after a failed attempt.
bool VerificaInternet(bool forcar, const QString &textoFalha);
// The internet test's state for the session. Tests reset it.
struct SessaoInternet {
    bool perguntou = false;
    bool recusou = false;  // the user answered "Não": later skips go to the log only
    enum class Servidor { NaoTestado, Responde, NaoResponde };
    Servidor servidorArquivos = Servidor::NaoTestado;
};
SessaoInternet &EstadoInternet();
// Tells the user, and the log, that a transfer (a download, a batch of files) was not made for
// want of the internet: a notice that closes by itself.
void AvisarSemInternet(const QString &transferencia);

// The file server as a user knows it: its address without an account in it (a folder's path).
QString NomeServidorArquivos();
// The maker's file server answers now (within a few seconds); nothing is said. Why not, in
// `motivo`, when asked for.
bool ServidorArquivosResponde(QString *motivo = nullptr);
// For the downloads of the start and the update check: the file server is asked once per
// session. When it does not answer the user is told once, in a short notice, and these are
// skipped until the program starts again; with no address configured they are skipped silently.
bool ServidorArquivosDisponivel();

// An account of the maker's central database: settings of fabricante.ini ("<conta>host",
// "<conta>porta", "<conta>banco", "<conta>usuario", "<conta>senha"; conta is "central",
// "migracao" or "reruderezo"). No host: there is no central database to reach.
struct ContaCentral {
    QString host;
    int porta = 3306;
    QString banco, usuario, senha;
};
ContaCentral LerContaCentral(const QString &conta);

// Connects ZvDb->Google with the account the running module uses ("x" the editions' account,
// "y" the Reruderezo one); asks whether to keep trying. False when not connected.
bool ConectaGoogle(const QString &modo);
// The published version of a catalogue key in the central table `modulos`; empty when it
// cannot be read.
QString VersaoPublicadaCentral(const QString &chave);
// Closes Rede, Local and Tmp (only Rede in cloud mode).
void DesconectaBancos();

// Makes sure the connection is up. While it is not, asks whether to keep trying; any answer
// but "SIM" ends the program. True once connected.
bool ReconectaConexao(ConexaoBanco &conexao);

}  // namespace zv
