/*
 * Routes logging, audit-table creation, reconnection, waiting and program exit through replaceable
 * functions held in function-local statics, created on first use. An empty slot falls back to a
 * built-in action, so callers work before anything is installed.
 */
#include "database/ganchosbanco.h"

#include "base/segredos.h"
#include "database/conexaobanco.h"
#include "database/funcoessql.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QThread>

#include <cstdio>
#include <cstdlib>

namespace zv {

Q_LOGGING_CATEGORY(zvAuditoria, "zv.auditoria")

GanchosBanco &Ganchos() {
    static GanchosBanco g;
    return g;
}

void GravarLogBanco(const QString &operacao, const QString &detalhe) {
    if (Ganchos().gravarLog) {
        Ganchos().gravarLog(operacao, detalhe, QString());
        return;
    }
    qCWarning(zvAuditoria, "%s: %s", qUtf8Printable(operacao), qUtf8Printable(OcultarSegredosLog(detalhe)));
}

void CriaTabelaLogBanco() {
    if (Ganchos().criaTabelaLog)
        Ganchos().criaTabelaLog();
    else
        CriaTabelaLogMinima();
}

bool ReconectaConexaoBanco(ConexaoBanco &conexao) {
    if (Ganchos().reconectaConexao) return Ganchos().reconectaConexao(conexao);
    conexao.Desconectar();
    return conexao.Conectar();
}

namespace {
FuncaoEspera &espera() {
    static FuncaoEspera e;
    return e;
}
FuncaoEncerrar &encerramento() {
    static FuncaoEncerrar e;
    return e;
}
}  // namespace

FuncaoEspera DefinirEspera(FuncaoEspera nova) {
    FuncaoEspera antiga = espera();
    espera() = std::move(nova);
    return antiga;
}

void Esperar(int milissegundos) {
    // Zero or negative waits return before the installed wait is consulted; cast to unsigned, -1
    // would become an enormous sleep.
    if (milissegundos <= 0) return;
    if (espera())
        espera()(milissegundos);
    else
        QThread::msleep(static_cast<unsigned long>(milissegundos));
}

FuncaoEncerrar DefinirEncerramento(FuncaoEncerrar novo) {
    FuncaoEncerrar antigo = encerramento();
    encerramento() = std::move(novo);
    return antigo;
}

void EncerrarPrograma(int codigo) {
    // A function that throws leaves here, so the flush and exit are skipped; one that returns
    // falls through, which keeps the noreturn promise.
    if (encerramento()) encerramento()(codigo);
    // _Exit runs no atexit handlers or static destructors and need not flush stdio buffers, so
    // pending output is written first.
    std::fflush(nullptr);
    std::_Exit(codigo);
}

}  // namespace zv
