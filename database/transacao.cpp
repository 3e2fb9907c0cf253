#include "database/transacao.h"

#include "base/mensagens.h"
#include "database/conexaobanco.h"
#include "database/errossql.h"
#include "database/ganchosbanco.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"

#include <QtCore/QHash>
#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <utility>
#include <vector>

namespace zv {

namespace {

struct Unidade {
    bool falhou = false;
    qulonglong sessao = 0;
    bool interrompida = false;  // a conflict: the server undid the unit's work
    QString motivo;
    std::vector<std::function<void()>> aoDesfazer;
    quint64 rodada = 0;
};

// The unit's rollback is done: what was kept outside it is undone now, the last first.
void Desfeita(Unidade &u) {
    const auto acoes = std::exchange(u.aoDesfazer, {});
    for (auto a = acoes.rbegin(); a != acoes.rend(); ++a) (*a)();
}

enum class Desfecho { Gravou, Falhou, Conflito };

QHash<const ConexaoBanco *, Unidade> &unidades() {
    static QHash<const ConexaoBanco *, Unidade> u;
    return u;
}

// The opening of the session in use: a reconnect gives a new one.
quint64 Sessao(const ConexaoBanco &c) { return c.Conectado() ? c.Abertura() : 0; }

bool Executar(ConexaoBanco &c, const QString &sql) {
    QSqlQuery q(c.BancoSql());
    return q.exec(sql);
}

// One run of the unit: committed, failed, or undone by a conflict with another session.
Desfecho ExecutarUmaVez(ConexaoBanco *conexao, const std::function<bool()> &trabalho, QString &motivo) {
    auto &tabela = unidades();
    if (!conexao->Conectar()) return Desfecho::Falhou;
    const qulonglong sessao = Sessao(*conexao);
    if (sessao == 0 || !Executar(*conexao, QStringLiteral("start transaction"))) return Desfecho::Falhou;
    static quint64 rodadas = 0;
    tabela.insert(conexao, Unidade{false, sessao, false, {}, {}, ++rodadas});
    bool ok = false;
    try {
        ok = trabalho();
    } catch (...) {
        Unidade u = tabela.take(conexao);
        Executar(*conexao, QStringLiteral("rollback"));
        if (Sessao(*conexao) == u.sessao) Desfeita(u);
        throw;
    }
    Unidade u = tabela.take(conexao);
    if (u.interrompida) {
        Executar(*conexao, QStringLiteral("rollback"));
        Desfeita(u);
        motivo = u.motivo;
        return Desfecho::Conflito;
    }
    // A statement layer that reconnected has run the rest outside the transaction, where
    // nothing is undone.
    const bool mesmaSessao = Sessao(*conexao) == u.sessao;
    ok = ok && !u.falhou && mesmaSessao;
    if (ok) {
        QSqlQuery q(conexao->BancoSql());
        if (q.exec(QStringLiteral("commit"))) return Desfecho::Gravou;
        // A commit can meet a deadlock too; then nothing of the unit is kept.
        if (ClassificarErroSql(q.lastError()) == ClasseErroSql::Conflito) {
            Executar(*conexao, QStringLiteral("rollback"));
            Desfeita(u);
            motivo = TextoConflito(q.lastError());
            return Desfecho::Conflito;
        }
        // A commit whose reply was lost may have landed: nothing kept outside is undone.
        Executar(*conexao, QStringLiteral("rollback"));
        return Desfecho::Falhou;
    }
    Executar(*conexao, QStringLiteral("rollback"));
    if (mesmaSessao) Desfeita(u);
    return Desfecho::Falhou;
}

}  // namespace

bool ExecutaTransacao(ConexaoBanco *conexao, const std::function<bool()> &trabalho) {
    return ExecutaTransacao(conexao, trabalho, {});
}

bool ExecutaTransacao(ConexaoBanco *conexao, const std::function<bool()> &trabalho,
                      const std::function<void()> &antesDeRepetir) {
    if (!conexao && ZvDb) conexao = &ZvDb->Rede;
    if (!conexao || !trabalho) return false;
    auto &tabela = unidades();
    if (tabela.contains(conexao)) {
        // Inside an open unit: it decides; a failure here fails it, a conflict is run again by it.
        bool ok = false;
        try {
            ok = trabalho();
        } catch (...) {
            tabela[conexao].falhou = true;
            throw;
        }
        if (!ok) tabela[conexao].falhou = true;
        return ok && !tabela[conexao].interrompida;
    }
    QString motivo;
    for (int tentativa = 1;; ++tentativa) {
        switch (ExecutarUmaVez(conexao, trabalho, motivo)) {
        case Desfecho::Gravou: return true;
        case Desfecho::Falhou: return false;
        case Desfecho::Conflito: break;
        }
        if (tentativa >= TentativasUnidade) break;
        ++ConflitosUnidades().repeticoes;
        if (antesDeRepetir) antesDeRepetir();
        PausaConflito(tentativa);
    }
    ++ConflitosUnidades().esgotadas;
    MostrarMensagem(QStringLiteral("Outras estações estão gravando os mesmos registros e esta gravação não pôde ser "
                                   "concluída depois de ") +
                        QString::number(TentativasUnidade) + " tentativas (" + motivo +
                        "), nada foi gravado. Tente novamente !!!",
                    QStringLiteral("ERRO"), QStringLiteral("ERRO"));
    return false;
}

void NotarErroUnidade(ConexaoBanco *conexao, const QSqlError &erro) {
    if (!conexao && ZvDb) conexao = &ZvDb->Rede;
    auto &tabela = unidades();
    const auto u = tabela.find(conexao);
    if (u == tabela.end() || u->interrompida || ClassificarErroSql(erro) != ClasseErroSql::Conflito) return;
    u->interrompida = true;
    u->motivo = TextoConflito(erro);
}

void AoDesfazerUnidade(ConexaoBanco *conexao, std::function<void()> acao) {
    if (!conexao && ZvDb) conexao = &ZvDb->Rede;
    const auto u = unidades().find(conexao);
    if (u != unidades().end() && acao) u->aoDesfazer.push_back(std::move(acao));
}

bool UnidadeInterrompida(const ConexaoBanco *conexao) {
    if (!conexao && ZvDb) conexao = &ZvDb->Rede;
    const auto &tabela = unidades();
    const auto u = tabela.constFind(conexao);
    return u != tabela.constEnd() && u->interrompida;
}

QString TextoConflito(const QSqlError &erro) {
    return CodigoErroSql(erro) == ErroMySql::Impasse ? QStringLiteral("impasse com outra estação")
                                                      : QStringLiteral("registro ocupado por outra estação");
}

// The pause doubles with each try and is drawn at random, so that stations that met once spread
// apart instead of meeting again on the same rows.
void PausaConflito(int tentativa) {
    Esperar(static_cast<int>(QRandomGenerator::global()->bounded(5, 30)) * (1 << qBound(0, tentativa - 1, 4)));
}

void InstalarRepeticaoConflitos() {
    sql::SetConflictPolicy([](const QSqlDatabase &banco, QSqlError &erro, int tentativa) {
        if (ClassificarErroSql(erro) != ClasseErroSql::Conflito) return false;
        for (auto u = unidades().cbegin(); u != unidades().cend(); ++u) {
            auto *conexao = const_cast<ConexaoBanco *>(u.key());
            if (conexao->BancoSql().connectionName() == banco.connectionName()) {
                NotarErroUnidade(conexao, erro);
                return false;
            }
        }
        if (tentativa < TentativasUnidade) {
            ++ConflitosUnidades().repeticoes;
            PausaConflito(tentativa);
            return true;
        }
        ++ConflitosUnidades().esgotadas;
        erro = QSqlError(QString(),
                         QStringLiteral("outras estações estão gravando o mesmo registro (") + TextoConflito(erro) +
                             "), nada foi gravado. Tente novamente !!!",
                         erro.type(), erro.nativeErrorCode());
        return false;
    });
}

ContagemConflitos &ConflitosUnidades() {
    static ContagemConflitos c;
    return c;
}

bool EmTransacao(const ConexaoBanco *conexao) {
    if (!conexao && ZvDb) conexao = &ZvDb->Rede;
    return conexao && unidades().contains(conexao);
}

bool UnidadeAberta() { return !unidades().isEmpty(); }

quint64 RodadaUnidade(const ConexaoBanco *conexao) {
    if (!conexao && ZvDb) conexao = &ZvDb->Rede;
    const auto u = unidades().constFind(conexao);
    return u == unidades().constEnd() ? 0 : u->rodada;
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
