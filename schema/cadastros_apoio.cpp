// Shared steps of the register definitions: indexes, list seeds, logged clean-ups, the city
// fill-up.
#include "schema/genericodb.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/esquema.h"
#include "database/funcoessql.h"

namespace zv {

// Gives the table definitions their common follow-up steps, which run once a table exists: adding
// an index, filling an empty list with starting texts, deleting rows with a log entry, and
// collecting the customers' cities into the city table. The connection pointer is handed on to the
// database helpers, and null selects the one of NomeConexao. Statements run one by one with no
// transaction opened here, so a failure part way leaves the earlier ones in place.
void TGenericoDb::IndiceCadastro(const char *tabela, const char *nome, const char *campos,
                                 ConexaoBanco *conexao) {
    CriaIndice(NomeConexao, QString::fromUtf8(tabela), QString::fromUtf8(nome), QString::fromUtf8(campos), conexao);
}

void TGenericoDb::SemeiaLista(const char *tabela, const char *coluna, const char *chave,
                              std::initializer_list<const char *> textos, ConexaoBanco *conexao) {
    const QString t = QString::fromUtf8(tabela);
    // One existing row is enough to skip the seeds, so texts a user deleted do not return while
    // others remain. chave is only the column used for the emptiness test.
    if (!TabelaVazia(t, QString::fromUtf8(chave), {}, {}, false, conexao)) return;
    for (const char *texto : textos)
        ExecutaSql(QStringLiteral("insert into ") + t + " (" + QString::fromUtf8(coluna) + ") VALUES (" +
                       ColocarAspas(QString::fromUtf8(texto)) + ")",
                   conexao);
}

void TGenericoDb::ExcluiRegistrando(const QString &sql, ConexaoBanco *conexao, bool mostrar) {
    // After a failed statement row_count() would not give a number of deleted rows, so nothing is
    // logged.
    if (!ExecutaSql(sql, conexao, mostrar)) return;
    // Same session right after the statement: the rows it removed.
    const qint64 removidos = ConverterTextoInteiro(RetornaValorSql(QStringLiteral("select row_count()"), conexao));
    if (removidos > 0)
        GravarLog(QStringLiteral("Exclusão automática"),
                  sql + ": " + QString::number(removidos) + " registro(s) removido(s)");
}

void TGenericoDb::PreencheCidades(ConexaoBanco *conexao) {
    // A query on a missing table would end the program: the customers may not exist yet.
    ConexaoBanco *rede = conexao ? conexao : ConexaoPorTipo(NomeConexao);
    if (!rede || !ExisteArquivoMySql(*rede, QStringLiteral("select cidade from cliente limit 0"))) return;
    QSqlQuery q;
    if (!AbreSql(q, conexao,
                 QStringLiteral("select distinct cidade from cliente where cidade<>'' and cidade is not null")))
        return;
    // The names are read out first because the loop updates the table this query reads.
    QStringList cidades;
    while (q.next()) cidades.append(q.value(0).toString());
    q.finish();
    for (const QString &cidade : cidades) {
        const QString limpa = Aparar(RemoverCaracteresSql(cidade));
        // Runs before the empty test below, so a name with nothing left after cleaning is blanked
        // in cliente too.
        if (limpa != cidade)
            ExecutaSql(QStringLiteral("update cliente set cidade=") + ColocarAspas(limpa) +
                           " where cidade=" + ColocarAspas(cidade),
                       conexao);
        if (limpa.isEmpty()) continue;
        // Two spellings that clean to the same name give one city: the second finds the row
        // inserted for the first.
        if (BuscaCamposSql2(QStringLiteral("cidade"), conexao, QStringLiteral("cidade"), limpa,
                            QStringLiteral("cidade"))
                .isEmpty())
            ExecutaSql(QStringLiteral("insert into cidade (cidade) VALUES (") + ColocarAspas(limpa) + ")", conexao);
    }
    // Covers the rows just inserted, which were given only a name.
    ExecutaSql(QStringLiteral("update cidade set atualizado=") + FormatarDataHoraSql(DataHoraServidorTexto) +
                   " where atualizado is null",
               conexao);
}

}  // namespace zv
