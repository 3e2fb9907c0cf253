/*
 * Replaces one text value by another across a list of table columns, all inside one
 * ExecutaTransacao unit. Each target is checked against information_schema, then updated; the
 * first failure ends the unit. The result collects progress as it goes, and afterwards
 * TabelasDesfazem decides whether that progress still stands, which Situacao turns into the words
 * for the user.
 */
#include "database/trocanome.h"

#include "base/mensagens.h"
#include "base/funcoestexto.h"
#include "database/buscaexata.h"
#include "database/conexaobanco.h"
#include "database/funcoessql.h"
#include "database/transacao.h"

#include <QtSql/QSqlQuery>

namespace zv {

namespace {

enum class Coluna { Existe, Ausente, Erro };

// The count is 0 for a missing table as well as a missing column, so both give Ausente; a query
// that fails gives Erro, so it is not taken for a column to skip.
Coluna ColunaNaTabela(ConexaoBanco *c, const QString &tabela, const QString &coluna) {
    QSqlQuery q(c->BancoSql());
    q.prepare(QStringLiteral("select count(*) from information_schema.columns where table_schema=database() and "
                             "table_name=? and column_name=?"));
    q.addBindValue(tabela.toLower());
    q.addBindValue(coluna);
    if (!q.exec() || !q.next()) return Coluna::Erro;
    return q.value(0).toLongLong() > 0 ? Coluna::Existe : Coluna::Ausente;
}

}  // namespace

QString ResultadoTrocaNome::Situacao() const {
    if (ok) return {};
    if (desfeita) return QStringLiteral("nada foi trocado nelas");
    return QStringLiteral("já ficaram com o novo nome: ") +
           (trocadas.isEmpty() ? QStringLiteral("nenhuma") : trocadas.join(QStringLiteral(", "))) +
           QStringLiteral("; ") + tabelaFalha +
           QStringLiteral(" pode ter ficado em parte; as demais continuam com o nome antigo");
}

ResultadoTrocaNome TrocarNomeEmTabelas(ConexaoBanco *conexao, const std::vector<PassoTrocaNome> &passos,
                                       const QString &antigo, const QString &novo) {
    ResultadoTrocaNome r;
    // An empty old name would match every row whose column is blank, so nothing is run and the
    // result stays ok.
    if (antigo.isEmpty() || antigo == novo) return r;
    if (!conexao || !conexao->Conectar()) {
        r.ok = false;
        r.falha = QStringLiteral("sem conexão com o banco de dados");
        return r;
    }
    QStringList tocadas;  // tables written, in order, up to the one that failed
    // A conflict can run this lambda again from the first step, while r and tocadas keep what
    // earlier runs put in them.
    r.ok = ExecutaTransacao(conexao, [&] {
        for (const PassoTrocaNome &p : passos) {
            if (!p.aviso.isEmpty()) MostrarAlerta(p.aviso, 0);
            for (const AlvoTrocaNome &a : p.alvos) {
                const QString tabela = a.tabela.toLower();
                if (!NomeSqlValido(tabela) || !NomeSqlValido(a.coluna)) continue;
                const Coluna existe = ColunaNaTabela(conexao, tabela, a.coluna);
                if (existe == Coluna::Ausente) continue;
                // Set before the attempt, so a failure below already has its table named.
                r.tabelaFalha = tabela;
                if (existe == Coluna::Erro) {
                    r.falha = tabela;
                    return false;
                }
                if (!ExecutaSql(QStringLiteral("update ") + tabela + QStringLiteral(" set ") + a.coluna + QLatin1Char('=') +
                                    ColocarAspas(novo) + QStringLiteral(" where ") + a.coluna + QLatin1Char('=') +
                                    ColocarAspas(antigo) + a.condicao,
                                conexao, false, true)) {
                    r.falha = tabela + QStringLiteral(": ") + UltimoErroExecutaSql();
                    // The refused table counts as touched too: without rollback, its update may
                    // have changed some rows before failing.
                    tocadas << tabela;
                    return false;
                }
                tocadas << tabela;
                if (!r.trocadas.contains(tabela)) r.trocadas << tabela;
            }
        }
        return true;
    });
    MostrarAlerta(QString(), 0);
    if (r.ok) {
        r.trocadas.clear();
        r.tabelaFalha.clear();
        return r;
    }
    r.desfeita = TabelasDesfazem(conexao, tocadas);
    // A table renamed in one target and refused in the next is only partly renamed.
    r.trocadas.removeAll(r.tabelaFalha);
    // After a real rollback no table holds the new name, so the list must be empty to agree with
    // desfeita.
    if (r.desfeita) r.trocadas.clear();
    return r;
}

}  // namespace zv
