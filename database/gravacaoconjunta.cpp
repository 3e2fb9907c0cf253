#include "database/gravacaoconjunta.h"

#include "base/funcoestexto.h"
#include "database/buscaexata.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "database/zvdb.h"

namespace zv {

namespace {

// Copies live in the session: a name used once per program run never meets another copy.
QString NovaCopia() {
    static int contador = 0;
    return QStringLiteral("zvdesfaz") + QString::number(++contador);
}

}  // namespace

GravacaoConjunta::GravacaoConjunta(ConexaoBanco *conexao) : m_conexao(conexao) {}

GravacaoConjunta::~GravacaoConjunta() { Descartar(); }

ConexaoBanco *GravacaoConjunta::Conexao() const { return m_conexao ? m_conexao : ZvDb ? &ZvDb->Rede : nullptr; }

bool GravacaoConjunta::Transacional(const QString &tabela) {
    const QString t = tabela.toLower();
    const auto achado = m_transacional.constFind(t);
    if (achado != m_transacional.constEnd()) return *achado;
    const bool sim = TabelasDesfazem(Conexao(), {t});
    m_transacional.insert(t, sim);
    return sim;
}

bool GravacaoConjunta::Executar(const std::function<bool()> &trabalho) {
    m_restos.clear();
    const bool ok = ExecutaTransacao(
        Conexao(),
        [&] {
            m_motivo.clear();
            m_perdeu = false;
            return trabalho();
        },
        [this] {
            // Before the unit runs again, what its run wrote where nothing rolls back goes back;
            // the copies taken before it stay for the next run.
            const QList<Volta> copias = m_copias;
            Desfazer();
            m_copias = copias;
        });
    if (ok || UltimaUnidadeIncerta()) {
        // Landed, or its commit may have (the user was told to check): nothing of it is to be
        // undone any more, which could take back half of a saved unit.
        m_notas.clear();
        m_copias.clear();
        m_aTomar.clear();
    } else {
        Desfazer();
    }
    Descartar();
    return ok;
}

bool GravacaoConjunta::Copiar(const QString &tabela, const QString &colunas, const QString &condicao,
                              QString &copia) {
    copia.clear();
    if (!NomeSqlValido(tabela)) return false;
    if (Transacional(tabela)) return true;
    // A temporary table is the session's own: it survives the unit, not the connection.
    const QString nome = NovaCopia();
    if (!Sql("create temporary table " + nome + " select " + colunas + " from " + tabela + condicao)) return false;
    m_temporarias << nome;
    copia = nome;
    return true;
}

bool GravacaoConjunta::Guardar(const QString &tabela, const QString &condicao) {
    const QString t = tabela.toLower();
    QString copia;
    if (!Copiar(t, QStringLiteral("*"), condicao, copia)) return false;
    if (!copia.isEmpty())
        m_copias.append({"replace into " + t + " select * from " + copia, "linhas excluídas ou alteradas em " + t});
    return true;
}

bool GravacaoConjunta::GuardarLinha(const QString &tabela, const QString &recno, const QString &colunas) {
    QString copia;
    if (!Copiar(tabela, "recno," + colunas, " where recno=" + ColocarAspas(recno), copia)) return false;
    if (copia.isEmpty()) return true;
    QString volta = "update " + tabela + " t join " + copia + " g on g.recno=t.recno set ";
    const QStringList lista = colunas.split(QLatin1Char(','));
    for (int i = 0; i < lista.size(); ++i)
        volta += (i ? QStringLiteral(",t.") : QStringLiteral("t.")) + lista[i].trimmed() + "=g." + lista[i].trimmed();
    m_aTomar.insert(tabela.toLower() + QLatin1Char('/') + recno, volta);
    return true;
}

bool GravacaoConjunta::Sql(const QString &sql) {
    if (ExecutaSql(sql, Conexao())) return true;
    m_motivo = UltimoErroExecutaSql();
    return false;
}

bool GravacaoConjunta::Inserir(const QString &sql) {
    if (!Sql(sql)) return false;
    const QString tabela = TabelaDoSql(sql);
    if (!Transacional(tabela))
        m_notas.append({"delete from " + tabela + " where recno=" + QString::number(UltimoIdInserido(Conexao())), {}});
    return true;
}

bool GravacaoConjunta::Tomar(const QString &sql, const QString &tabela, const QString &recno, const QString &aberto) {
    if (!Sql(sql)) return false;
    bool lido = false;
    const qint64 n = RetornaValorSql(QStringLiteral("select row_count()"), Conexao()).toLongLong(&lido);
    // Nothing changed: either the row had nothing to change, or it is no longer open.
    // A locking read: the transaction's snapshot may be older than the other station's write.
    const bool tomou = lido && (n == 1 || (n == 0 && RetornaValorSql("select count(*) from " + tabela + " where recno=" +
                                                                         ColocarAspas(recno) + " and " + aberto +
                                                                         " for update",
                                                                     Conexao()) == QLatin1String("1")));
    // The row kept by GuardarLinha goes back only if this unit changed it.
    const QString chave = tabela.toLower() + QLatin1Char('/') + recno;
    if (tomou && m_aTomar.contains(chave)) m_notas.append({m_aTomar.take(chave), {}});
    m_perdeu = lido && n == 0 && !tomou;
    return tomou;
}

void GravacaoConjunta::Anotar(const QString &tabela, const QString &inverso, const QString &descricao) {
    if (!Transacional(tabela)) m_notas.append({inverso, descricao});
}

QStringList GravacaoConjunta::Desfazer() {
    for (auto n = m_notas.crbegin(); n != m_notas.crend(); ++n)
        if (!ExecutaSql(n->sql, Conexao())) m_restos << (n->descricao.isEmpty() ? n->sql : n->descricao);
    // The rows kept take back their place and their values, deleted or changed.
    for (const Volta &c : std::as_const(m_copias))
        if (!ExecutaSql(c.sql, Conexao())) m_restos << c.descricao;
    m_notas.clear();
    m_copias.clear();
    m_aTomar.clear();
    return m_restos;
}

void GravacaoConjunta::Descartar() {
    for (const QString &copia : std::as_const(m_temporarias))
        ExecutaSql("drop temporary table if exists " + copia, Conexao());
    m_temporarias.clear();
}

}  // namespace zv
