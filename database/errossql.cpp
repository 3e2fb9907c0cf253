/*
 * Sorts database failures by their native number, so callers can decide whether to reconnect,
 * repair or run again, and picks the text to show for them.
 */
#include "database/errossql.h"

#include <QtSql/QSqlError>

namespace zv {

int CodigoErroSql(const QSqlError &erro) {
    bool ok = false;
    const int codigo = erro.nativeErrorCode().toInt(&ok);
    // The native code is text: an empty or non-numeric one gives 0, which matches no case in the
    // switches below.
    return ok ? codigo : 0;
}

ClasseErroSql ClassificarErroSql(const QSqlError &erro) {
    // Tested before the number, because this code is not numeric and would otherwise end up as
    // Outro.
    if (erro.nativeErrorCode() == QLatin1String(CodigoTipoIncompativel))
        return ClasseErroSql::TipoIncompativel;
    if (!erro.isValid()) return ClasseErroSql::Nenhum;
    switch (CodigoErroSql(erro)) {
    case ErroMySql::SemSocket:
    case ErroMySql::SemServidor:
    case ErroMySql::ServidorAusente:
    case ErroMySql::ConexaoPerdida:
    case ErroMySql::ConexaoPerdidaLeitura:
    case ErroMySql::ConexaoEncerrada:
    case ErroMySql::Desligando:
        return ClasseErroSql::ConexaoPerdida;
    case ErroMySql::TabelaDanificada:
    case ErroMySql::ReparoFalhou:
        return ClasseErroSql::TabelaDanificada;
    case ErroMySql::TabelaInexistente:
    case ErroMySql::ColunaDesconhecida:
        return ClasseErroSql::TabelaAusente;
    case ErroMySql::EsperaTravaEsgotada:
    case ErroMySql::Impasse:
        return ClasseErroSql::Conflito;
    default:
        return ClasseErroSql::Outro;
    }
}

// Narrower than the ConexaoPerdida class: 2006 gives true, but 2013 gives false, since the server
// may already be running that statement.
bool ErroAntesDoServidor(const QSqlError &erro) {
    switch (CodigoErroSql(erro)) {
    case ErroMySql::SemSocket:
    case ErroMySql::SemServidor:
    case ErroMySql::ServidorAusente:
        return true;
    default:
        return false;
    }
}

QString TextoErroSql(const QSqlError &erro) {
    const QString banco = erro.databaseText().trimmed();
    return banco.isEmpty() ? erro.driverText().trimmed() : banco;
}

}  // namespace zv
