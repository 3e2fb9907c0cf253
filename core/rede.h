#pragma once
// Network helpers shared by the whole program: the typed e-mail check and the internet test.
#include <QtCore/QString>

namespace zv {

class ConexaoBanco;

// The host the internet test connects to (port 80 by default); a setting, so a closed network
// can name a host of its own.
extern QString HostTesteInternet;
extern quint16 PortaTesteInternet;

bool ValidaEmail(const QString &texto, bool obrigatorio);
// Without force nothing is tested. With force one connection attempt; when it fails with an
// error the user is asked whether to keep trying. A non-empty text is shown after a failed attempt.
bool VerificaInternet(bool forcar, const QString &textoFalha);

// Makes sure the connection is up. While it is not, asks whether to keep trying; any answer
// but "SIM" ends the program. True once connected.
bool ReconectaConexao(ConexaoBanco &conexao);

}  // namespace zv
