/*
 * Slows down password guessing by counting failures per key and working out how many seconds the
 * key must still wait. Espera belongs before a try, and Falhou or Acertou after it. The count goes
 * to a database table; m_estados holds only the failures that could not be written there, and
 * Espera answers with the longer of the two waits.
 */
#include "core/tentativas.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

#include <QtCore/QDateTime>

namespace zv {

namespace {
// In milliseconds. Falhou also writes it into its SQL, so both ways of counting stop at 900000.
constexpr qint64 EsperaMaxima = 15 * 60 * 1000;

qint64 AgoraMs() {
    const auto &relogio = TTentativas::Relogio();
    return relogio ? relogio() : QDateTime::currentMSecsSinceEpoch();
}

// The stations share one clock for the shared counts: the server's.
QString AgoraSql() {
    const auto &relogio = TTentativas::Relogio();
    return relogio ? QString::number(relogio()) : QStringLiteral("floor(unix_timestamp(now(3))*1000)");
}

// Expects falhas to be at least Livres. Failure 5 gives 1000<<1 = 2000 ms, failure 13 gives
// 512000, and failure 14 would give 1024000 but is held to 900000. The limit of 20 keeps the shift
// from overflowing before that cap applies. The SQL in Falhou repeats the formula, so the two must
// change together.
qint64 LiberaEm(int falhas, qint64 agora) {
    // 2 s after the fifth failure, doubling, up to 15 minutes.
    const int expoente = qMin(falhas - TTentativas::Livres + 1, 20);
    return agora + qMin<qint64>(EsperaMaxima, qint64(1000) << expoente);
}

// Runs before each use of the table; on false, Espera and Falhou fall back on the local count.
bool CriarTabela(ConexaoBanco *c) {
    return ExecutaSql(QStringLiteral("create table if not exists tentativasenha (chave varchar(120) not null primary key,"
                                     "falhas int not null default 0,liberaem bigint not null default 0)"),
                      c);
}
}  // namespace

TTentativas::TTentativas(QString escopo, std::function<ConexaoBanco *()> conexao)
    : m_escopo(std::move(escopo)), m_conexao(std::move(conexao)) {}

std::function<qint64()> &TTentativas::Relogio() {
    static std::function<qint64()> relogio;
    return relogio;
}

// Asked again on each call, so a connection made later is picked up. Null leaves only the local
// count.
ConexaoBanco *TTentativas::Conexao() const {
    if (m_conexao) return m_conexao();
    return ZvDb ? &ZvDb->Rede : nullptr;
}

QString TTentativas::Chave(const QString &chave) const { return ColocarAspas(m_escopo + QLatin1Char(':') + chave); }

int TTentativas::Espera(const QString &chave) const {
    qint64 resta = 0;
    if (const auto it = m_estados.constFind(chave); it != m_estados.constEnd()) resta = it->liberaEm - AgoraMs();
    if (ConexaoBanco *c = Conexao(); c && CriarTabela(c)) {
        const QString compartilhada = RetornaValorSql(
            QStringLiteral("select liberaem-") + AgoraSql() + QStringLiteral(" from tentativasenha where chave=") + Chave(chave),
            c);
        // Text that is not a number converts to 0 and so adds no wait.
        resta = qMax(resta, qint64(compartilhada.toDouble()));
    }
    // Rounds up, so 1 ms left still answers 1 second and 0 means the wait is over.
    return resta > 0 ? int((resta + 999) / 1000) : 0;
}

void TTentativas::Falhou(const QString &chave) {
    // One statement: two stations failing at once both count. The assignments run in order,
    // so the delay sees the count just raised.
    ConexaoBanco *c = Conexao();
    const QString livres = QString::number(Livres);
    if (c && CriarTabela(c) &&
        ExecutaSql(QStringLiteral("insert into tentativasenha (chave,falhas,liberaem) values (") + Chave(chave) +
                       QStringLiteral(",1,0) on duplicate key update falhas=falhas+1,liberaem=if(falhas>=") + livres +
                       QStringLiteral(",") + AgoraSql() + QStringLiteral("+least(") + QString::number(EsperaMaxima) +
                       QStringLiteral(",1000<<least(falhas-") + livres + QStringLiteral("+1,20)),liberaem)"),
                   c)) {
        // The shared row now carries this key, so the local entry is dropped.
        m_estados.remove(chave);
        return;
    }
    // The database could not count it: this program does, so the tries are never free.
    RegistrarLog(QStringLiteral("Tentativas"), QStringLiteral("não foi possível gravar a tentativa de ") + m_escopo);
    Estado &e = m_estados[chave];
    ++e.falhas;
    if (e.falhas >= Livres) e.liberaEm = LiberaEm(e.falhas, AgoraMs());
}

void TTentativas::Acertou(const QString &chave) {
    m_estados.remove(chave);
    ConexaoBanco *c = Conexao();
    if (c && !(CriarTabela(c) && ExecutaSql(QStringLiteral("delete from tentativasenha where chave=") + Chave(chave), c)))
        RegistrarLog(QStringLiteral("Tentativas"), QStringLiteral("não foi possível zerar as tentativas de ") + m_escopo);
}

QString MensagemEspera(int segundos) {
    return QStringLiteral("Muitas tentativas com senha incorreta. Aguarde %1 segundo(s) e tente outra vez !!!")
        .arg(segundos);
}

}  // namespace zv
