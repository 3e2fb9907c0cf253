#pragma once
// The query and statement layer: every query and statement of the program runs through
// these routines on a connection of TZvDb. A query reports whether it opened, a statement
// whether it ran; connection failures are mended by reconnecting, a crashed table is
// repaired, a missing monthly audit table is created.
#include "database/conexaobanco.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <array>

namespace zv {

// What AbreSql and ExecutaSql need of the caller's dataset. QSqlQuery has the adapter
// ConsultaQuery; other datasets get an adapter of their own.
class ConsultaSql {
public:
    virtual ~ConsultaSql() = default;
    virtual void Fechar() = 0;
    // Opens the statement on the connection; false with ErroSql() telling why. A dataset whose
    // declared fields do not fit the columns fails with the native code CodigoTipoIncompativel.
    virtual bool Abrir(const QSqlDatabase &banco, const QString &sql) = 0;
    virtual QSqlError ErroSql() const = 0;
    // After a statement changed its rows: open again and stand on the row whose key field
    // holds the value (letter case ignored).
    virtual void Atualizar(const QString &campoChave, const QString &valorChave) = 0;
};

class ConsultaQuery final : public ConsultaSql {
public:
    explicit ConsultaQuery(QSqlQuery &consulta) : m_consulta(consulta) {}
    void Fechar() override;
    bool Abrir(const QSqlDatabase &banco, const QString &sql) override;
    QSqlError ErroSql() const override;
    void Atualizar(const QString &campoChave, const QString &valorChave) override;

private:
    QSqlQuery &m_consulta;
};

// Opening and executing. No connection means Rede.
bool AbreSql(ConsultaSql &dataset, ConexaoBanco *conexao, const QString &sql);
bool AbreSql(QSqlQuery &dataset, ConexaoBanco *conexao, const QString &sql);
bool ExecutaSql(const QString &sql, ConexaoBanco *conexao = nullptr, bool mostrarMensagem = false,
                bool gravarFalhas = false, bool rastro = false, ConsultaSql *dataset = nullptr,
                const QString &campoChave = QString(), const QString &valorChave = QString());
// A statement that must not run twice is preceded by a probe of the session when the
// connection has been idle this long (milliseconds): a session the server dropped is then
// reconnected before the statement is sent, instead of failing in doubt.
extern int LimiteOciosidadeConexao;
bool ExecutaSqlLocal(const QString &sql);
// A read on the connection sent as ExecutaSql sends one (waited for and shown past a few seconds,
// sent again after a lost connection only once its earlier copy is ended on the server), with
// nothing shown for its failure: `q` holds its rows, `erro` why it failed.
bool LeituraSql(QSqlQuery &q, ConexaoBanco &conexao, const QString &sql, QSqlError &erro);
bool ExecutaSqlTmp(const QString &sql, bool mostrarMensagem = false, bool gravarFalhas = false);
bool ExecutaSqlCaptura(const QString &sql);
ConexaoBanco *EscolheConexao(ConexaoBanco *primeira, ConexaoBanco *segunda);
// "rede", "redetmp", "tmp", "local", "captura"; any other word is Rede.
ConexaoBanco *ConexaoPorTipo(const QString &tipo);

// Look-ups, each on a private query.
QString RetornaValorSql(const QString &sql, ConexaoBanco *conexao = nullptr);
QString ContaRegistrosSql(const QString &sql, ConexaoBanco *conexao = nullptr);
QString ContaSql(const QString &sql, ConexaoBanco *conexao = nullptr);
QString UltimoRecnoMySql(ConexaoBanco *conexao = nullptr);
qint64 UltimoValorSql(QSqlQuery &dataset, const QString &tabela, const QString &coluna,
                      ConexaoBanco *conexao = nullptr);

// One-row look-up: entries 1 to 11 of CamposBusca (entry 0 is not used) receive the listed
// fields; the result is the first field's value.
extern std::array<QString, 16> CamposBusca;
extern std::array<QString, 16> CamposBuscaB;
QString BuscaCamposSql(const QString &tabela, ConexaoBanco *conexao, const QString &campoChave,
                       const QString &valor, const QString &campos,
                       const QString &condicao = QString());
QString BuscaCamposSql2(const QString &tabela, ConexaoBanco *conexao, const QString &campoChave,
                        const QString &valor, const QString &campos,
                        const QString &condicao = QString());
// Opens the dataset on a built statement; true when it has a row (it stands on the first).
bool LocalizaSql(QSqlQuery &dataset, ConexaoBanco *conexao, const QString &tabela,
                 const QString &camposChave, const QString &valoresChave,
                 const QString &campos = QString(), const QString &condicao = QString(),
                 const QString &ordem = QString());

// The server: "datahora", "data", "hora", "versao" or "contagem" (+ clause).
QString LeInfoServidor(ConexaoBanco *conexao, const QString &palavra,
                       const QString &clausula = QString());
// Reads the server clock into DataServidor and its companions; returns the date text, or the
// last one when the server gives nothing.
QString LeDataServidor(ConexaoBanco *conexao = nullptr);
// A test fixes the server clock (a null value gives the real one back).
void DefinirRelogioServidorTeste(const QDateTime &agora);

QString TabelaDoSql(const QString &sql);
bool ExisteCampoQuery(const QSqlRecord &registro, const QString &campo);
bool ExisteCampoQuery(const QSqlQuery &dataset, const QString &campo);

// Writing rows and building column lists. A record's fields that are not generated
// (QSqlField::isGenerated false) are calculated ones and are not copied.
// An edited row: the columns whose value differs between `lido` (the row as the screen read it)
// and `registro` (as edited) are written with one update by recno, each with its audit line
// (stored value ==> new value). A column only another station changed since the read keeps its
// value; one changed here and there too refuses the write: false, nothing written, `conflito`
// gets the column. The time of the last save ("atualizado") only moves forward. False too when
// the update was refused or the row is gone (nothing to change counts as written).
bool GravaAlteracoesRegistro(const QSqlRecord &lido, const QSqlRecord &registro, ConexaoBanco *conexao,
                             const QString &tabela, const QString &recno, QString *conflito = nullptr);
QString InsereRegistroCopia(const QSqlRecord &registro, const QString &tabela,
                            ConexaoBanco *conexao = nullptr);
QString ListaCamposQuery(const QSqlRecord &registro, bool incluirRecno, const QString &prefixo);
QString MontaListaCampos(const QString &tabela, const QString &tipo, bool incluirRecno,
                         bool recnoNulo, const QString &filtro = QString());
void ServidorSemVersao();

// A column value as the forms show it: dd/mm/yyyy dates, "," decimals, empty for null; the bytes
// of a blob as text by the connection's rule (TextoDeBytes).
QString TextoValorSql(const QVariant &valor);

// This month's audit table (by the server clock) with its seven columns, when missing.
void CriaTabelaLogMinima();

}  // namespace zv
