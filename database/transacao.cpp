#include "database/transacao.h"

#include "database/conexaobanco.h"
#include "database/zvdb.h"

#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

namespace zv {

namespace {

struct Unidade {
    bool falhou = false;
    qulonglong sessao = 0;
};

QHash<const ConexaoBanco *, Unidade> &unidades() {
    static QHash<const ConexaoBanco *, Unidade> u;
    return u;
}

// The server's id of the session: a reconnect gives a new one.
qulonglong Sessao(ConexaoBanco &c) {
    QSqlQuery q(c.BancoSql());
    if (!q.exec(QStringLiteral("select connection_id()")) || !q.next()) return 0;
    return q.value(0).toULongLong();
}

bool Executar(ConexaoBanco &c, const QString &sql) {
    QSqlQuery q(c.BancoSql());
    return q.exec(sql);
}

}  // namespace

bool ExecutaTransacao(ConexaoBanco *conexao, const std::function<bool()> &trabalho) {
    if (!conexao && ZvDb) conexao = &ZvDb->Rede;
    if (!conexao || !trabalho) return false;
    auto &tabela = unidades();
    if (tabela.contains(conexao)) {
        // Inside an open unit: it decides; a failure here fails it.
        bool ok = false;
        try {
            ok = trabalho();
        } catch (...) {
            tabela[conexao].falhou = true;
            throw;
        }
        if (!ok) tabela[conexao].falhou = true;
        return ok;
    }
    if (!conexao->Conectar()) return false;
    const qulonglong sessao = Sessao(*conexao);
    if (sessao == 0 || !Executar(*conexao, QStringLiteral("start transaction"))) return false;
    tabela.insert(conexao, Unidade{false, sessao});
    bool ok = false;
    try {
        ok = trabalho();
    } catch (...) {
        tabela.remove(conexao);
        Executar(*conexao, QStringLiteral("rollback"));
        throw;
    }
    const Unidade u = tabela.take(conexao);
    // A statement layer that reconnected has run the rest outside the transaction.
    ok = ok && !u.falhou && Sessao(*conexao) == u.sessao;
    if (ok && Executar(*conexao, QStringLiteral("commit"))) return true;
    Executar(*conexao, QStringLiteral("rollback"));
    return false;
}

bool EmTransacao(const ConexaoBanco *conexao) {
    if (!conexao && ZvDb) conexao = &ZvDb->Rede;
    return conexao && unidades().contains(conexao);
}

bool TabelasDesfazem(ConexaoBanco *conexao, const QStringList &tabelas) {
    if (!conexao && ZvDb) conexao = &ZvDb->Rede;
    if (!conexao || !conexao->Conectar()) return false;
    QStringList nomes;
    for (const QString &t : tabelas)
        if (!nomes.contains(t.toLower())) nomes << t.toLower();
    if (nomes.isEmpty()) return true;
    QSqlQuery q(conexao->BancoSql());
    q.prepare(QStringLiteral("select count(*) from information_schema.tables t join information_schema.engines e on "
                             "e.engine=t.engine where t.table_schema=database() and e.transactions='YES' and "
                             "t.table_name in (") +
              QStringList(nomes.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'));
    for (const QString &n : nomes) q.addBindValue(n);
    return q.exec() && q.next() && q.value(0).toLongLong() == nomes.size();
}

}  // namespace zv
