#include "finance/ComumFinanceiro.h"

#include "core/funcoesdata.h"
#include "core/funcoestexto.h"
#include "core/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/buscaexata.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "platform/base/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace zv::financeiro {

ConexaoBanco *Rede() { return ConexaoPorTipo(QStringLiteral("rede")); }
ConexaoBanco *Tmp() { return ConexaoPorTipo(QStringLiteral("tmp")); }

void Aviso(const QString &texto, QWidget *foco, const QString &tipo) {
    MostrarMensagem(ApelidoUsuario + texto, QStringLiteral("Atenção"), tipo, 0, foco);
    Abortar();
}

bool Perguntar(const QString &texto) {
    return MostrarMensagem(ApelidoUsuario + texto, QStringLiteral("Responda-me"), QStringLiteral("?")) ==
           QLatin1String("SIM");
}

void Recusar(const QString &texto, QWidget *foco, const QString &titulo) {
    MostrarMensagem(ApelidoUsuario + texto, titulo, QStringLiteral("ERRO"), 0, foco);
    Abortar();
}

QString Numero(double valor) { return FormatarNumero(valor, 2); }

QString DataSql(const QDate &data) {
    return data.isValid() ? FormatarDataSql(FormatarData(data)) : QStringLiteral("null");
}

QString TextoCampo(const sql::Dataset *ds, const QString &campo) {
    const sql::Field *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(campo) : nullptr;
    return f ? f->AsString() : QString();
}

namespace {

// Tables that roll back with the transaction; a table whose engine cannot be read counts as not.
bool EngineTransacional(const QString &tabela) {
    return RetornaValorSql("select engine from information_schema.tables where table_schema=database() and "
                           "table_name=" + ColocarAspas(tabela.toLower()),
                           Rede())
               .compare(QLatin1String("InnoDB"), Qt::CaseInsensitive) == 0;
}

// Rows changed by the statement just run on the connection; -1 when it cannot be read.
qint64 LinhasAlteradas() {
    const QString n = RetornaValorSql(QStringLiteral("select row_count()"), Rede());
    bool ok = false;
    const qint64 r = n.toLongLong(&ok);
    return ok ? r : -1;
}

}  // namespace

bool GravacaoConjunta::Executar(const std::function<bool()> &trabalho) {
    m_voltas.clear();
    m_guardadas.clear();
    m_restos.clear();
    m_motivo.clear();
    m_perdeu = false;
    const bool ok = ExecutaTransacao(Rede(), trabalho);
    // Undone in the reverse order of the writes; what will not go back is reported.
    if (!ok)
        for (auto v = m_voltas.crbegin(); v != m_voltas.crend(); ++v)
            if (!ExecutaSql(v->sql, Rede())) m_restos << v->sql;
    for (const QString &copia : std::as_const(m_copias)) ExecutaSql("drop temporary table if exists " + copia, Rede());
    m_copias.clear();
    return ok;
}

bool GravacaoConjunta::Transacional(const QString &tabela) {
    const QString t = tabela.toLower();
    if (!m_motores.contains(t)) m_motores.insert(t, EngineTransacional(t));
    return m_motores.value(t);
}

bool GravacaoConjunta::Sql(const QString &sql) {
    if (ExecutaSql(sql, Rede())) return true;
    m_motivo = UltimoErroExecutaSql();
    return false;
}

bool GravacaoConjunta::Inserir(const QString &sql) {
    if (!Sql(sql)) return false;
    Desfazer(TabelaDoSql(sql), "delete from " + TabelaDoSql(sql) + " where recno=" +
                                   QString::number(UltimoIdInserido(Rede())));
    return true;
}

bool GravacaoConjunta::Tomar(const QString &sql, const QString &tabela, const QString &recno, const QString &aberto) {
    if (!Sql(sql)) return false;
    const qint64 n = LinhasAlteradas();
    // Nothing changed: either the row had nothing to change, or it is no longer open.
    // A locking read: the transaction's snapshot may be older than the other station's write.
    const bool tomou = n == 1 || (n == 0 && RetornaValorSql("select count(*) from " + tabela + " where recno=" +
                                                                ColocarAspas(recno) + " and " + aberto + " for update",
                                                            Rede()) == QLatin1String("1"));
    // The row kept by Guardar goes back only if this unit changed it: never over another station's write.
    const QString chave = tabela.toLower() + QLatin1Char('/') + recno;
    if (tomou && m_guardadas.contains(chave)) m_voltas.append({tabela, m_guardadas.take(chave)});
    m_perdeu = n == 0 && !tomou;
    return tomou;
}

void GravacaoConjunta::Desfazer(const QString &tabela, const QString &sql) {
    if (!Transacional(tabela)) m_voltas.append({tabela, sql});
}

bool GravacaoConjunta::Guardar(const QString &tabela, const QString &recno, const QString &colunas) {
    if (Transacional(tabela)) return true;
    // The copy stays on the server: a session table the undo writes back from.
    const QString copia = "zv_guarda_" + tabela + "_" + QString::number(m_copias.size());
    m_copias << copia;
    if (!Sql("drop temporary table if exists " + copia) ||
        !Sql("create temporary table " + copia + " select recno," + colunas + " from " + tabela +
             " where recno=" + ColocarAspas(recno)))
        return false;
    QString volta = "update " + tabela + " t join " + copia + " g on g.recno=t.recno set ";
    const QStringList lista = colunas.split(QLatin1Char(','));
    for (int i = 0; i < lista.size(); ++i)
        volta += (i ? QStringLiteral(",t.") : QStringLiteral("t.")) + lista[i].trimmed() + "=g." + lista[i].trimmed();
    m_guardadas.insert(tabela.toLower() + QLatin1Char('/') + recno, volta);
    return true;
}

QString TextoFalhaGravacao(const GravacaoConjunta &g, const QString &inicio) {
    const QString motivo = g.Motivo().isEmpty() ? QString() : " (" + g.Motivo() + ")";
    if (g.Restos().isEmpty()) return inicio + motivo + ", nada foi alterado. Tente novamente !!!";
    GravarLog(QStringLiteral("Gravação incompleta"), g.Restos().join(QStringLiteral("\r\n")));
    return inicio + motivo + ", e parte do que já tinha sido gravado não pôde ser desfeito (veja \"Gravação "
                             "incompleta\" no log). Confira o documento antes de tentar novamente !!!";
}

QLineEdit *Edit(QWidget *pai, const char *nome, int largura) {
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (largura > 0) e->setMinimumWidth(largura);
    return e;
}

QLabel *Rotulo(const QString &texto, QWidget *pai) { return new QLabel(texto, pai); }

}  // namespace zv::financeiro
