#pragma once
// The option and rights rows follow the catalogues compiled into the program.
#include <QtCore/QString>
#include <QtCore/QStringList>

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

// A catalogue key as the server compares it: case and trailing blanks do not count.
QString ChaveCatalogo(const QString &nome);
// Rows of one statement "insert into tabela (colunas) values (...),(...)" (cabeca ends in
// "values "), 200 a statement; false at the first statement refused.
bool InserirEmLotes(const std::function<bool(const QString &)> &executar, const QString &cabeca,
                    const QStringList &valores);

// Forms put aside while a report window covers them: at most five, the oldest dropped.
void EmpilharFormulario(QWidget *formulario);
// Run when a report window closes: the most recently stacked form that still exists comes
// back maximised and is forgotten; with none, the messenger's window comes back on top when
// the messenger is on and its window open.
void FechaFormEmpilhado();

// Test seam: called inside the option pass after the rows are unmarked ("marcado") and before
// the unconfirmed ones are deleted ("confirmado").
extern std::function<void(const QString &passo)> GanchoSincronizacao;

}  // namespace zv
