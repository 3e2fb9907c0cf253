#pragma once
// Failures of the server and of its client library, told apart by their native error number.
#include <QtCore/QString>

class QSqlError;

namespace zv {

// Native error numbers the layer acts on.
namespace ErroMySql {
constexpr int Desligando = 1053;           // server shutdown in progress
constexpr int TabelaJaExiste = 1050;
constexpr int TabelaDesconhecida = 1051;   // drop of a table that is not there
constexpr int ColunaDesconhecida = 1054;
constexpr int ColunaDuplicada = 1060;
constexpr int IndiceDuplicado = 1061;
constexpr int TabelaInexistente = 1146;
constexpr int EsperaTravaEsgotada = 1205;  // lock wait timeout: the statement was undone
constexpr int Impasse = 1213;              // deadlock: the whole transaction was undone
constexpr int TabelaDanificada = 1194;
constexpr int ReparoFalhou = 1195;
constexpr int ConexaoEncerrada = 1927;     // the session was killed
constexpr int SemSocket = 2002;
constexpr int SemServidor = 2003;
constexpr int ServidorAusente = 2006;      // "server has gone away": nothing was sent
constexpr int ConexaoPerdida = 2013;       // lost while the server may be running the statement
constexpr int ConexaoPerdidaLeitura = 2055;
}  // namespace ErroMySql

// The native code a dataset gives a failure it found itself: a column whose type differs
// from the field it declared.
inline constexpr const char *CodigoTipoIncompativel = "zv-tipo";

enum class ClasseErroSql {
    Nenhum,
    ConexaoPerdida,    // reconnect and try again
    TipoIncompativel,  // the dataset's fields do not fit the table
    TabelaDanificada,  // repair the table
    TabelaAusente,     // missing table or unknown column
    Conflito,          // deadlock or lock wait with another session: run the unit again
    Outro,
};

int CodigoErroSql(const QSqlError &erro);  // 0 when the failure has no number
ClasseErroSql ClassificarErroSql(const QSqlError &erro);
// The server never received the statement, so running it again cannot run it twice.
bool ErroAntesDoServidor(const QSqlError &erro);
// The server's text, else the driver's.
QString TextoErroSql(const QSqlError &erro);

}  // namespace zv
