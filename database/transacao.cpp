#include "database/transacao.h"

#include "base/mensagens.h"
#include "base/variaveisbase.h"
#include "database/conexaobanco.h"
#include "database/errossql.h"
#include "database/esperaservidor.h"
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
    bool perdida = false;       // the connection was lost before the commit was sent
    quint64 idServidor = 0;     // the session's id on the server
};

// The unit's rollback is done: what was kept outside it is undone now, the last first.
void Desfeita(Unidade &u) {
    const auto acoes = std::exchange(u.aoDesfazer, {});
    for (auto a = acoes.rbegin(); a != acoes.rend(); ++a) (*a)();
}

// Perdida: the connection went before the commit was sent, and the old session is known to be
// gone, so nothing of the run is kept and it may run again. Abandonada: the user gave up a wait
// before the commit was sent; the session was cut, so the server rolls it back; never run again.
enum class Desfecho { Gravou, Falhou, Conflito, Perdida, Abandonada };

QHash<const ConexaoBanco *, Unidade> &unidades() {
    static QHash<const ConexaoBanco *, Unidade> u;
    return u;
}

// The opening of the session in use: a reconnect gives a new one.
quint64 Sessao(const ConexaoBanco &c) { return c.Conectado() ? c.Abertura() : 0; }

// The unit's own statements wait as its body's do: shown, and given up with "Desistir".
bool Executar(ConexaoBanco &c, const QString &sql, QSqlError *erro = nullptr) {
    QSqlQuery q(c.BancoSql());
    bool ok = false;
    AguardarServidor(c, OQueGravacao(), [&] { ok = q.exec(sql); });
    if (!ok && erro) *erro = q.lastError();
    return ok;
}

// Opens the unit. A session the server dropped while idle shows only now, before anything of the
// unit was sent: a new one is safe then.
bool Iniciar(ConexaoBanco &c) {
    if (!c.Conectar()) return false;
    QSqlError erro;
    if (Executar(c, QStringLiteral("start transaction"), &erro)) return true;
    if (c.Desistida() || ClassificarErroSql(erro) != ClasseErroSql::ConexaoPerdida) return false;
    c.Desconectar();
    return c.Conectar() && Executar(c, QStringLiteral("start transaction"));
}

// Rows on tables that cannot roll back stay when a session is lost; a run again would write
// them twice.
bool MotorDesfaz() { return MotorTabelas.trimmed().compare(QLatin1String("innodb"), Qt::CaseInsensitive) == 0; }

// Holds the unit's session for the run: a lost connection is not replaced under it.
struct RetencaoSessao {
    ConexaoBanco &c;
    explicit RetencaoSessao(ConexaoBanco &conexao) : c(conexao) { c.ReterSessao(true); }
    ~RetencaoSessao() { c.ReterSessao(false); }
};

// One run of the unit: committed, failed, undone by a conflict with another session, or lost
// with its connection before the commit.
Desfecho ExecutarUmaVez(ConexaoBanco *conexao, const std::function<bool()> &trabalho, QString &motivo,
                        bool &incerto) {
    auto &tabela = unidades();
    if (!Iniciar(*conexao)) {
        if (!conexao->Desistida()) return Desfecho::Falhou;
        conexao->Desconectar();
        return Desfecho::Abandonada;
    }
    const qulonglong sessao = Sessao(*conexao);
    if (sessao == 0) return Desfecho::Falhou;
    static quint64 rodadas = 0;
    tabela.insert(conexao, Unidade{false, sessao, false, {}, {}, ++rodadas, false, conexao->IdServidor()});
    bool ok = false;
    {
        RetencaoSessao retida(*conexao);
        try {
            ok = trabalho();
        } catch (...) {
            Unidade u = tabela.take(conexao);
            Executar(*conexao, QStringLiteral("rollback"));
            if (Sessao(*conexao) == u.sessao && !u.perdida) Desfeita(u);
            throw;
        }
    }
    Unidade u = tabela.take(conexao);
    if (conexao->Desistida()) {
        // Given up before the commit was sent: the session was cut under it (and is being
        // killed), so the server keeps nothing of the unit.
        conexao->Desconectar();
        Desfeita(u);
        return Desfecho::Abandonada;
    }
    if (u.interrompida) {
        Executar(*conexao, QStringLiteral("rollback"));
        Desfeita(u);
        motivo = u.motivo;
        return Desfecho::Conflito;
    }
    if (u.perdida || Sessao(*conexao) != u.sessao) {
        // The commit was never sent. Only a session known to be gone has certainly rolled
        // back and holds nothing: then the unit may run again from its first read.
        conexao->Desconectar();
        if (!EncerrarSessaoServidor(*conexao, u.idServidor)) return Desfecho::Falhou;
        Desfeita(u);
        return MotorDesfaz() ? Desfecho::Perdida : Desfecho::Falhou;
    }
    if (ok && !u.falhou) {
        QSqlError erro;
        if (Executar(*conexao, QStringLiteral("commit"), &erro)) {
            // Its reply came as the user gave up: saved, on a connection that was cut.
            if (conexao->Desistida()) conexao->Desconectar();
            return Desfecho::Gravou;
        }
        // A commit can meet a deadlock too; then nothing of the unit is kept.
        if (ClassificarErroSql(erro) == ClasseErroSql::Conflito) {
            Executar(*conexao, QStringLiteral("rollback"));
            Desfeita(u);
            motivo = TextoConflito(erro);
            return Desfecho::Conflito;
        }
        // The commit was sent and its reply lost (or given up): it may have landed. Nothing kept
        // outside is undone and the unit is never sent again.
        if (ClassificarErroSql(erro) == ClasseErroSql::ConexaoPerdida || conexao->Desistida()) {
            conexao->Desconectar();
            incerto = true;
            return Desfecho::Falhou;
        }
        Executar(*conexao, QStringLiteral("rollback"));
        Desfeita(u);
        return Desfecho::Falhou;
    }
    Executar(*conexao, QStringLiteral("rollback"));
    Desfeita(u);
    return Desfecho::Falhou;
}

bool ultimaIncerta = false;

}  // namespace

bool ExecutaTransacao(ConexaoBanco *conexao, const std::function<bool()> &trabalho) {
    return ExecutaTransacao(conexao, trabalho, {});
}

bool ExecutaTransacao(ConexaoBanco *conexao, const std::function<bool()> &trabalho,
                      const std::function<void()> &antesDeRepetir) {
    if (!conexao && ZvDb) conexao = &ZvDb->Rede;
    ultimaIncerta = false;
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
    conexao->MarcarDesistida(false);
    for (int tentativa = 1;; ++tentativa) {
        bool incerto = false;
        const Desfecho d = ExecutarUmaVez(conexao, trabalho, motivo, incerto);
        if (incerto) {
            ultimaIncerta = true;
            MostrarMensagem(ComApelido(QStringLiteral("a conexão com o servidor de banco de dados caiu enquanto a "
                                                      "gravação era confirmada: o que foi feito pode ter sido gravado, "
                                                      "confira antes de gravar de novo !!!")),
                            TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho);
        }
        switch (d) {
        case Desfecho::Gravou: return true;
        case Desfecho::Falhou: return false;
        case Desfecho::Abandonada:
            // What a table that cannot roll back took before the cut stays there.
            MostrarMensagem(ComApelido(MotorDesfaz()
                                           ? QStringLiteral("a gravação foi abandonada (Desistir): nada foi gravado.")
                                           : QStringLiteral("a gravação foi abandonada (Desistir): o que já tinha "
                                                            "chegado ao servidor pode ter sido gravado, confira antes "
                                                            "de gravar de novo !!!")),
                            TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho);
            return false;
        case Desfecho::Perdida:
            // Nothing of it is left anywhere: the same run again, on the new session.
            if (tentativa >= TentativasUnidade) return false;
            if (antesDeRepetir) antesDeRepetir();
            continue;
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
    if (u == tabela.end() || u->interrompida || u->perdida) return;
    switch (ClassificarErroSql(erro)) {
    case ClasseErroSql::Conflito:
        u->interrompida = true;
        u->motivo = TextoConflito(erro);
        break;
    case ClasseErroSql::ConexaoPerdida:
        // The session and its transaction are gone (or going): a statement sent now would run
        // on another session, outside the unit.
        u->perdida = true;
        break;
    default:
        break;
    }
}

bool UnidadePerdida(const ConexaoBanco *conexao) {
    if (!conexao && ZvDb) conexao = &ZvDb->Rede;
    const auto u = unidades().constFind(conexao);
    return u != unidades().constEnd() && u->perdida;
}

bool UltimaUnidadeIncerta() { return ultimaIncerta; }

void AoDesfazerUnidade(ConexaoBanco *conexao, std::function<void()> acao) {
    if (!conexao && ZvDb) conexao = &ZvDb->Rede;
    const auto u = unidades().find(conexao);
    if (u != unidades().end() && acao) u->aoDesfazer.push_back(std::move(acao));
}

bool UnidadeInterrompida(const ConexaoBanco *conexao) {
    if (!conexao && ZvDb) conexao = &ZvDb->Rede;
    const auto &tabela = unidades();
    const auto u = tabela.constFind(conexao);
    return u != tabela.constEnd() && (u->interrompida || u->perdida);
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
        const ClasseErroSql classe = ClassificarErroSql(erro);
        if (classe != ClasseErroSql::Conflito && classe != ClasseErroSql::ConexaoPerdida) return false;
        for (auto u = unidades().cbegin(); u != unidades().cend(); ++u) {
            auto *conexao = const_cast<ConexaoBanco *>(u.key());
            if (conexao->BancoSql().connectionName() == banco.connectionName()) {
                NotarErroUnidade(conexao, erro);
                return false;
            }
        }
        if (classe != ClasseErroSql::Conflito) return false;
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
