/*
 * Fills selection widgets and answers small questions (sums, highest ids, column types, shared
 * columns) with SQL assembled as text. Callers name a database by a short type word, which
 * ConexaoDoTipo turns into one of the ZvDb connections, or hand in a connection of their own. Most
 * statements run through AbreSql, and a false from it ends the work quietly: widgets keep their
 * content and functions return an empty or zero result. SomarCampo differs, showing the error and
 * aborting. Conditions, and most table and column names, enter the statement as given, so callers
 * must pass ready SQL.
 */
#include "core/listas.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "database/conexaobanco.h"
#include "database/errossql.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/ganchosbanco.h"
#include "core/tabelasmaquina.h"
#include "core/variaveis.h"
#include "database/zvdb.h"

#include "platform/comum/eabort.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlError>
#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>

#include <memory>
#include <optional>

namespace zv {

namespace {

QString Valor(const QSqlQuery &q) { return TextoValorSql(q.value(0)); }

// Both flags are needed: MatchFixedString alone ignores case, and "Ana" would then hide "ANA".
bool ContemItem(const QComboBox *caixa, const QString &texto) {
    return caixa->findText(texto, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0;
}

// Any word not listed, the empty one included, gives Rede. "temporary" is the caller's own
// connection, returned even while ZvDb is null; without one it falls through to Rede as well.
ConexaoBanco *ConexaoDoTipo(const QString &tipo, ConexaoBanco *dada = nullptr) {
    const QString t = tipo.trimmed().toLower();
    if (t == QLatin1String("temporary") && dada) return dada;
    if (!ZvDb) return nullptr;
    if (t == QLatin1String("tmp")) return &ZvDb->Tmp;
    if (t == QLatin1String("local")) return &ZvDb->Local;
    if (t == QLatin1String("captura")) return &ZvDb->ArqCaptura;
    return &ZvDb->Rede;
}

}  // namespace

// The select is not distinct, so repeats are dropped while adding. With limpar false the
// comparison covers the items already in the box, which makes it possible to merge several tables
// into one list. sufixoOrdem follows the order column, for instance "desc".
void PreencherListaTabela(QComboBox *caixa, ConexaoBanco *conexao, const QString &tabela,
                          const QString &coluna, const QString &condicao, const QString &sufixoOrdem,
                          bool brancoPrimeiro, bool limpar) {
    if (!caixa) return;
    const QString t = tabela.toLower();
    QString sql = QStringLiteral("select ") + coluna + " from " + t;
    if (!condicao.trimmed().isEmpty())
        sql += condicao.contains(QLatin1String("where"), Qt::CaseInsensitive) ? QStringLiteral(" ") + condicao
                                                                              : QStringLiteral(" where ") + condicao;
    sql += QStringLiteral(" order by ") + coluna + " " + sufixoOrdem;
    if (conexao && !conexao->Conectado()) conexao->Conectar();
    QSqlQuery q;
    if (!AbreSql(q, conexao, sql)) return;
    // Cleared only once the query has opened, so a failed read leaves the old choices in place.
    if (limpar) caixa->clear();
    if (brancoPrimeiro) caixa->addItem(QStringLiteral(" "));
    const bool atividade = t == QLatin1String("atividad");
    while (q.next()) {
        // Values of atividad are capitalised before the duplicate check, so two spellings that
        // capitalise alike give one item.
        const QString valor = atividade ? FormatarPrimeiraMaiuscula(Valor(q)) : Valor(q);
        if (!ContemItem(caixa, valor)) caixa->addItem(valor);
    }
}

// The condition comes without the word where, which is added here. Both names must pass
// NomeSqlValido, otherwise nothing is asked. Blank values are left out, the others returned
// untrimmed. An empty result is ambiguous by itself: lida turns true only when the query opened,
// which tells an empty table from an unread one.
QStringList ValoresTabela(ConexaoBanco *conexao, const QString &tabela, const QString &coluna,
                          const QString &condicao, bool *lida) {
    if (lida) *lida = false;
    if (!NomeSqlValido(tabela) || !NomeSqlValido(coluna)) return {};
    QString sql = QStringLiteral("select distinct ") + coluna + QStringLiteral(" from ") + tabela.toLower();
    if (!condicao.trimmed().isEmpty()) sql += QStringLiteral(" where ") + condicao;
    sql += QStringLiteral(" order by ") + coluna;
    QStringList r;
    QSqlQuery q;
    if (!AbreSql(q, conexao, sql)) return r;
    if (lida) *lida = true;
    while (q.next()) {
        const QString v = Valor(q);
        if (!v.trimmed().isEmpty()) r << v;
    }
    return r;
}

// Maps each lower-case column name to the kind of input it accepts, read from the server's own
// catalogue for the current database of Rede. The map is empty when there is no connection, the
// name is refused or the query fails.
QHash<QString, sql::TipoEntrada> TiposDaTabela(const QString &tabela) {
    QHash<QString, sql::TipoEntrada> tipos;
    ConexaoBanco *c = Rede();
    if (!c || !NomeSqlValido(tabela)) return tipos;
    QSqlQuery q;
    if (!AbreSql(q, c,
                 QStringLiteral("select lower(column_name), data_type, character_maximum_length, numeric_scale, column_type "
                                "from information_schema.columns where table_schema=database() and table_name=") +
                     ColocarAspas(tabela.toLower())))
        return tipos;
    while (q.next()) {
        const QString tipo = q.value(1).toString().toLower();
        // The sign is looked up in column_type because data_type leaves it out: "int unsigned" has
        // the data type "int" and becomes Inteiro(false).
        const bool semSinal = q.value(4).toString().contains(QLatin1String("unsigned"));
        sql::TipoEntrada t;
        if (tipo.contains(QLatin1String("char"))) t = sql::TipoEntrada::Texto(q.value(2).toInt());
        else if (tipo.endsWith(QLatin1String("text")) || tipo.endsWith(QLatin1String("blob"))) t = sql::TipoEntrada::Texto(0);
        else if (tipo.endsWith(QLatin1String("int"))) t = sql::TipoEntrada::Inteiro(!semSinal);
        else if (tipo == QLatin1String("decimal") || tipo == QLatin1String("double") || tipo == QLatin1String("float"))
            t = sql::TipoEntrada::Numero(q.value(3).isNull() ? -1 : q.value(3).toInt());
        else if (tipo == QLatin1String("date")) t = sql::TipoEntrada::Data();
        else if (tipo == QLatin1String("time")) t = sql::TipoEntrada::Hora();
        else if (tipo == QLatin1String("datetime") || tipo == QLatin1String("timestamp")) t = sql::TipoEntrada::DataHora();
        else t = sql::TipoEntrada::Texto(0);
        tipos.insert(q.value(0).toString(), t);
    }
    return tipos;
}

// The values are read each time the returned type asks for them, not when it is built. The lambda
// is copied with the type, so the last good list sits behind a shared pointer that all copies use.
// When a read fails that list is served again; if there was none yet and the user gave up
// connecting, EAbort ends the action.
sql::TipoEntrada ConsultaTabela(const QString &tabela, const QString &coluna, const QString &condicao) {
    // An unread table is no empty one: "there is none registered" would be a false refusal.
    auto ultima = std::make_shared<std::optional<QStringList>>();
    return sql::TipoEntrada::Consulta(
        [=] {
            bool lida = false;
            QStringList valores = ValoresTabela(Rede(), tabela, coluna, condicao, &lida);
            if (lida) *ultima = valores;
            else if (*ultima) valores = **ultima;
            else if (DesistiuDeConectar()) throw EAbort();
            return valores;
        },
        tabela, coluna);
}

sql::TipoEntrada ConsultaEmpresasVisiveis() {
    // Looked up at each call, so a later change of EmpresaVisivel shows without rebuilding the
    // type; without Variaveis the list is empty.
    return sql::TipoEntrada::Consulta([] { return Variaveis ? Variaveis->EmpresaVisivel : QStringList(); },
                                      TabelaTempEmpresaV, QStringLiteral("Descricao"));
}

void PreencherComboDistinto(QComboBox *caixa, ConexaoBanco *conexao, const QString &tabela,
                            const QString &coluna, const QString &condicao, bool limpar) {
    if (!caixa) return;
    const QString t = tabela.toLower();
    // The condition parameter doubles as a switch: this exact text is no SQL but asks for
    // capitalised values, and the query then runs unfiltered.
    const bool capitular = condicao == QLatin1String("Primeira Maiuscula");
    QString sql = QStringLiteral("select distinct ") + coluna + " from " + t;
    if (!capitular && !condicao.trimmed().isEmpty()) sql += QStringLiteral(" where ") + condicao;
    sql += QStringLiteral(" order by ") + coluna;
    QSqlQuery q;
    if (!AbreSql(q, conexao, sql)) return;
    if (limpar) caixa->clear();
    while (q.next()) caixa->addItem(capitular ? FormatarPrimeiraMaiuscula(Valor(q)) : Valor(q));
}

void PreencherCheckListDistinto(QListWidget *lista, ConexaoBanco *conexao, const QString &tabela,
                                const QString &coluna, const QString &condicao, bool marcado) {
    if (!lista) return;
    QString sql = QStringLiteral("select distinct ") + coluna + " from " + tabela.toLower();
    if (!condicao.trimmed().isEmpty()) sql += QStringLiteral("  where ") + condicao;
    QSqlQuery q;
    if (!AbreSql(q, conexao, sql)) return;
    for (int linha = 0; q.next(); ++linha) {
        const QString valor = Valor(q);
        if (lista->findItems(valor, Qt::MatchFixedString | Qt::MatchCaseSensitive).isEmpty())
            lista->addItem(valor);
        // A list item shows its check box only once it has a check state, so the state is set even
        // for unticked ones. item() returns null past the end of the list.
        if (QListWidgetItem *item = lista->item(linha)) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
        }
    }
}

// Sorts descending and takes the first row. Only "tmp" and "local" leave Rede; "captura" does not,
// unlike in ConexaoDoTipo. The condition must bring its own where. The result is 0 without a
// connection, on a failed query or when no row matches.
qint64 ObterUltimoId(const QString &tabela, const QString &tipo, const QString &colunaDada,
                     const QString &condicao) {
    const QString coluna = colunaDada.trimmed().isEmpty() ? QStringLiteral("recno") : colunaDada;
    const QString t = tipo.toLower();
    ConexaoBanco *c = t == QLatin1String("tmp") || t == QLatin1String("local") ? ConexaoDoTipo(t)
                                                                              : ConexaoDoTipo(QString());
    if (!c) return 0;
    const QString inicio = QStringLiteral("select ") + coluna + " from " + tabela + " " + condicao + " order by ";
    QSqlQuery q;
    if (!AbreSql(q, c, inicio + coluna + " desc limit 0,1") || !q.next()) return 0;
    // An id kept as text orders as text ("9" after "10"): ask again in the order of numbers.
    if (q.record().field(0).metaType().id() == QMetaType::QString &&
        (!AbreSql(q, c, inicio + coluna + "+0 desc limit 0,1") || !q.next()))
        return 0;
    return ConverterTextoInteiro(Valor(q));
}

double SomarCampo(const QString &tabela, const QString &coluna, const QString &condicaoDada,
                  const QString &tipo, ConexaoBanco *conexao) {
    // " where " only before a condition that does not open with its own where; a word
    // "where" further on (inside a value) is no where-clause.
    static const QRegularExpression ondeInicial(QStringLiteral("^\\s*where\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString condicao = condicaoDada;
    // "id=1" becomes " where id=1", while "  WHERE id=1" stays as it is.
    if (!condicao.trimmed().isEmpty() && !ondeInicial.match(condicao).hasMatch())
        condicao = QStringLiteral(" where ") + condicao;
    const QString t = tipo.toLower();
    ConexaoBanco *c = t == QLatin1String("temporary") || t == QLatin1String("tmp") || t == QLatin1String("local")
                          ? ConexaoDoTipo(t, conexao)
                          : ConexaoDoTipo(QString());
    if (!c) return 0;
    const QString sql = QStringLiteral("select sum(") + coluna + ") from " + tabela + " " + condicao;
    QSqlQuery q(c->Conectar() ? c->BancoSql() : QSqlDatabase());
    // Conectado is tested before exec because without a connection q was built on an empty
    // QSqlDatabase and must not run; the message then takes its text from the connection's own
    // error.
    if (!c->Conectado() || !q.exec(sql)) {
        // Not caught here: the caller's handler stops, as with any failed statement.
        MostrarMensagem(TextoErroSql(c->Conectado() ? q.lastError() : c->Erro()) + QStringLiteral("\r\n") + sql,
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        Abortar();
    }
    c->MarcarUso();
    return q.next() ? ConverterTextoReal(Valor(q)) : 0;
}

// Answers only for "rede", otherwise 0. The proposed number is returned when no row holds it; if
// taken, the highest one plus 1: with "15" in use and 20 the highest, 21. It writes nothing, so
// the number counts as used only once the caller has stored its row. The random waits make
// stations asking at the same moment less likely to query together.
qint64 ReservarProximoId(const QString &tabela, const QString &tipo, const QString &coluna,
                         const QString &proposto) {
    if (tipo.toLower() != QLatin1String("rede") || !ZvDb) return 0;
    Esperar(QRandomGenerator::global()->bounded(1000));
    QSqlQuery q;
    if (!AbreSql(q, &ZvDb->Rede,
                 QStringLiteral("select recno from ") + tabela + " where " + coluna + "=" + ColocarAspas(proposto)) ||
        !q.next())
        return ConverterTextoInteiro(proposto);
    Esperar(QRandomGenerator::global()->bounded(3000));
    QSqlQuery maior;
    if (!AbreSql(maior, &ZvDb->Rede,
                 QStringLiteral("select ") + coluna + " from " + tabela + " order by " + coluna + " desc limit 0,1") ||
        !maior.next())
        return 0;
    return ConverterTextoInteiro(Valor(maior)) + 1;
}

// Gives the column list for copying rows between two tables whose structures differ, possibly in
// different databases. recno is left out, so the copied rows do not carry over the source's own.
// Columns a and b give " a , b "; nothing in common, or a failed read, gives an empty text.
QString ListarCamposComuns(const QString &tabelaDestino, const QString &tabelaOrigem,
                           const QString &tipoDestino, const QString &tipoOrigem) {
    ConexaoBanco *origem = ConexaoDoTipo(tipoOrigem);
    ConexaoBanco *destino = ConexaoDoTipo(tipoDestino);
    if (!origem || !destino) return {};
    QSqlQuery q;
    if (!AbreSql(q, origem, QStringLiteral("select * from ") + tabelaOrigem + " limit 0,1")) return {};
    // Only the column names matter here; the record has them even when the table holds no row.
    const QSqlRecord registro = q.record();
    QString lista;
    for (int i = 0; i < registro.count(); ++i) {
        const QString nome = registro.fieldName(i).toUpper();
        if (nome == QLatin1String("RECNO") || !ExisteFieldMySql(*destino, tabelaDestino, nome)) continue;
        lista += (lista.isEmpty() ? QStringLiteral(" ") : QStringLiteral(", ")) + nome.toLower() + " ";
    }
    return lista;
}

// Rebuilds the work table in Tmp from the resellers and sellers in Rede that have no dismissal
// date. Rows are copied one by one because source and target are on different connections. Both
// sources share the id column and nothing marks the origin: reseller 3 and seller 3 both arrive as
// id 3.
void MontarTabelaRevendaVendedor(const QString &condicaoExtra) {
    if (!ZvDb) return;
    ExecutaSql(QStringLiteral("delete from ") + TabelaVenTp, &ZvDb->Tmp);
    const QString consultas[] = {
        QStringLiteral("select id_revenda,nome from revenda where (demissao is null or demissao=0) and id_revenda>0 "),
        QStringLiteral("select id_vendedor,nome from vendedor where (demissao is null or demissao=0) and id_vendedor>0 ")};
    for (const QString &consulta : consultas) {
        QSqlQuery q;
        // The extra condition lands behind a complete where in both queries, so it must open with
        // "and" and use columns both tables have. If one query fails, the other is still copied.
        if (!AbreSql(q, &ZvDb->Rede, consulta + condicaoExtra)) continue;
        while (q.next()) {
            const QString nome = TextoValorSql(q.value(1));
            if (nome.isEmpty()) continue;
            ExecutaSql(QStringLiteral("insert into ") + TabelaVenTp + " (id,nome) VALUES (" +
                           ColocarAspas(TextoValorSql(q.value(0))) + "," +
                           ColocarAspas(FormatarPrimeiraMaiuscula(nome)) + ")",
                       &ZvDb->Tmp);
        }
    }
}

}  // namespace zv
