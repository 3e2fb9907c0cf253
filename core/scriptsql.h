#pragma once
// Runs an SQL script kept in the settings holder's MemoX, one statement after another.
#include <QtCore/QString>
#include <QtCore/QStringList>

class QProgressBar;

namespace zv {

class ConexaoBanco;

// The statements of a script separated by ";": a ";" inside quotes or a comment does not end one;
// blank statements are left out.
QStringList ComandosScript(const QString &script);

// How many times a failing script is run in all before the routine gives up.
constexpr int kExecucoesScript = 3;

// Runs Variaveis->MemoX on the connection (the path is the caller's copy and is not read).
// False when the connection cannot be opened or the script fails.
bool ExecutarScript(ConexaoBanco &conexao, const QString &arquivoScript, QProgressBar *medidor,
                    const QString &tabela, const QString &naoUsado = QString());

}  // namespace zv
