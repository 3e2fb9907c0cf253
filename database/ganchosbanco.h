#pragma once
// Services of later units that the connection and query layer calls, and its test seams.
// Each service has a least behaviour until its unit installs the real one at start-up.
#include <QtCore/QString>

#include <functional>

namespace zv {

class ConexaoBanco;

struct GanchosBanco {
    // The audit log row (subject, detail, user). Unset: the row goes to the program's log.
    std::function<void(const QString &, const QString &, const QString &)> gravarLog;
    // Creates or upgrades this month's audit table. Unset: the least creation of it.
    std::function<void()> criaTabelaLog;
    // Switches every application timer off before the program ends.
    std::function<void()> desligarTimers;
    // Makes sure a connection is up, asking whether to keep trying.
    // Unset: one disconnect and connect; the answer is whether it connected.
    std::function<bool(ConexaoBanco &)> reconectaConexao;
    // Opens the database-location setup form for editing ("EDICAO").
    std::function<void()> abrirConfiguracaoMySql;
};
GanchosBanco &Ganchos();

void GravarLogBanco(const QString &operacao, const QString &detalhe);
void CriaTabelaLogBanco();
bool ReconectaConexaoBanco(ConexaoBanco &conexao);

// Waiting between connect attempts blocks the main thread. A test installs its own wait
// (returns the one it replaces; none restores the real one).
using FuncaoEspera = std::function<void(int milissegundos)>;
FuncaoEspera DefinirEspera(FuncaoEspera espera);
void Esperar(int milissegundos);

// Ending the program at once (no further handlers, no saving). A test installs a function
// that throws; should it return, the program ends anyway.
using FuncaoEncerrar = std::function<void(int codigo)>;
FuncaoEncerrar DefinirEncerramento(FuncaoEncerrar encerrar);
[[noreturn]] void EncerrarPrograma(int codigo = 1);

}  // namespace zv
