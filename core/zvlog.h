#pragma once
// The audit log: one row per important operation in the shared database's table of the month,
// "lg" + MM + YYYY by the server's clock.
#include "base/segredos.h"  // OcultarSegredosLog

#include <QtCore/QString>

namespace zv {

// Writes one row (fire-and-forget). A blank detail writes nothing; the subject "ERRO" fills
// user and operation with "ERRO". Values of secret columns in the detail become "***".
void GravarLog(const QString &operacao, const QString &detalhe, const QString &usuario = QString());
// Creates or upgrades the month's table (TabelaLogMes) on Rede.
void CriaTabelaLog();
// Puts both into the query layer's hooks and the message routine's log; run at start-up.
void InstalarLog();

}  // namespace zv
