#pragma once
// Start-up and shut-down: the main block that builds the program in its fixed order, the
// identity of this edition and the connection of it to its databases (the settings
// holder's handlers SistemaAtivoChange, RotinaMySql, AtivaBancoSql), the configuration
// version check that chooses the structure pass, the module's settings at login, the
// first-access notice and the tasks of leaving.
#include <QtCore/QString>
#include <QtCore/QStringList>

class QApplication;

namespace zv {
class ConexaoBanco;
}

#include <array>
#include <functional>

namespace zv {


// ---- Versions ----
// The four numbers of "5.00.001-2" (or of its digit form 500001002), compared as a tuple;
// all zero for an empty or unreadable text.
using VersaoTupla = std::array<int, 4>;
VersaoTupla LerVersao(const QString &versao);
// The version as the number the system shows: 5.00.001-2 -> 500001002; 0 on error.
qint64 VersaoNumerica(const QString &versao);

// Index 0..23 of the module name among the first 24 module names, 24 when none is equal.
int ProcurarModulo(const QString &nome);

// ---- Services of later units that the start-up and the exit call ----
// One structure pass of the pass window (TFormIndexa): the ticked groups, and whether it
// runs unattended (buttons hidden, then closed) or waits for the user.
struct PasseEstrutura {
    bool CkRede = false, CkLocal = false, CkTmp = false, CkEstrutura = false;
    bool desassistido = true;
};
struct ServicosInicio {
    std::function<void(const PasseEstrutura &)> passeEstrutura;  // the pass window
    std::function<void()> atualizarEstrutura;                    // the date-gated update
    std::function<void()> mostrarLogin;       // main form and login; unset: a notice window
    std::function<void()> abrirMensageiro;    // TBrisolUsuario created and shown
    std::function<void()> fecharMensageiro;
    std::function<void()> temporizadorAlerta; // TempoAlertaTimer run once
};
ServicosInicio &ServicosIniciar();

// The first command-line parameter ("" when none): any value makes the version check run
// the full structure pass.
extern QString ParametroInicial;

// ---- Settings holder handlers (TVariaveis) ----
void DefinirIdentidade();   // the edition's identity; connects the program on the way
void SistemaAtivoChange();  // once per clearing of SistemaAtivoAplicado
void NomeModuloChange();    // no lasting effect
void RotinaMySql();
void AtivaBancoSql();

// ---- Start-up checks and login ----
bool VerificarVersaoConfiguracao(const QString &versao, const QString &tabelaMaquina,
                                 const QString &colunaMaquina, const QString &tabelaRede,
                                 const QString &colunaRede, int naoUsado, const QString &completo);
void GravarTiposImpressao();
void CarregarConfiguracaoModulo();
void MostrarAvisoInicial(const QString &modulo, const QString &tipo);
void IniciarBrisolUsuario();
void FecharBrisolUsuario();
void ApagarArquivosAtualizacao();  // the four left-over update files
// A capture or a reception of the exchange killed half-way leaves its scratch database and the
// restore's work twin of it: each start removes them while no exchange runs on this server.
void LimparCapturaInterrompida(ConexaoBanco &rede);

// ---- Exit ----
QString ArquivoMarcaExecucao();  // <system folder>/<lower-case module name without blanks>.txt
// <system folder>/digitados.log: what the screens held typed and unsaved when a signal ended
// the program, one line per end (a password field's content never), mode 0600.
QString ArquivoDigitadosEncerramento();
void EncerrarModulo();
void SugerirBackupExterno();
// Exit button of the login: EncerrarModulo, every timer off, the timer module freed, the
// event loop ended.
void SairDoPrograma();
// SIGTERM and SIGHUP end the program without questions, its exit code naming the signal (128 +
// its number, as a shell reports it): the run marker removed at once; the screens holding
// typed, unsaved data named with what was typed in them, at once in the station's own file
// (ArquivoDigitadosEncerramento) and in the audit log's closing line when the server answers
// (nobody is there to ask, so it is not saved); a question up is answered "Não" and
// none is printed; once the work in hand has ended (a unit of work, a nested loop) the session
// is closed, if the server answers within a short time, and the event loop ended. Work that does
// not end within the deadline (3 s), or a main thread held by a call meanwhile, is cut short by
// an exit (the server rolls an open unit back).
// Before the main event loop is marked running, such a signal ends the program at once.
void InstalarEncerramentoPorSinal();
void EncerrarPorSinal();
// Test seam: the deadline of the forced end, in milliseconds.
void DefinirPrazoEncerramento(int milissegundos);
void MarcarLacoPrincipal(bool ativo);

// ---- The main block ----
// The start's own routines (splash, folders, connections, timers, end); InstalarPrograma and
// ExecutarPrograma both run it.
void InstalarServicosInicio();
// Builds the program in order and runs the event loop; returns the exit code. The program's
// routines are installed before (InstalarPrograma).
int ExecutarPrograma(QApplication &app);

}  // namespace zv
