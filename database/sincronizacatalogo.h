#pragma once
// The option and rights rows follow the catalogues compiled into the program.
#include <QtCore/QString>

#include <functional>

class QProgressBar;
class QWidget;

namespace zv {

// Network options (cfblob on Rede). The force flag is passed false by every caller.
void AtualizaCfBlob(bool forcar = false);
// This workstation's options (cfgrlblob<machine> on Local).
void AtualizaCfGrlBlob();
// One user's rights rows in the rights table (callers pass "vensenblob").
void AtualizaDireitosVendedor(const QString &idVendedor, const QString &naoUsado = QString(),
                              QWidget *painel = nullptr, QProgressBar *progresso = nullptr,
                              const QString &tabela = QStringLiteral("vensenblob"));
// First access: every right of the catalogue for the user, with the status given.
void CriaDireitosVendedor(const QString &apelido, const QString &status);

// Test seam: called inside the option pass after the rows are unmarked ("marcado") and before
// the unconfirmed ones are deleted ("confirmado").
extern std::function<void(const QString &passo)> GanchoSincronizacao;

}  // namespace zv
