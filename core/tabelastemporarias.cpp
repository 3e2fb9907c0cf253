/*
 * Hands out scratch table names and drops the tables of a workstation number, with the machine
 * code as the link between them. GerarTabelaTemporaria puts the code into the name and
 * MaquinaDaTabelaTemporaria reads it back. EstacaoViva then tells from a server lock whether that
 * station is still running, so a clean-up can tell a dead station's leftovers from tables in use.
 */
#include "core/tabelastemporarias.h"

#include "core/avisos.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>

namespace zv {

namespace {

// Bases of the per-machine tables a deleted workstation number leaves behind, in the order
// they are dropped.
const char *const BasesApagar[] = {
    "tempmoviment", "grademovimento", "impdup", "ictarefa", "configgrl", "cfgrlblob", "ventp",
    "dadosnf", "itbalcao", "itpet", "petservico", "ajuste", "ajustepreco", "cfbalcao",
    "brisolalerta", "tempempresav", "tempanalitic", "tempdre", "marca", "temptree", "tempvidro",
    "temppagar", "temptermpizza", "temppizza", "tempsysfun", "tempfimdia", "tempsangria",
    "tempgeral", "tempgrafico", "temptexto", "temprecpag", "tempcodbarra", "tempetiqueta",
    "tempboleto", "tempsaldo", "tempgrafextrat", "tempextrato", "tempparcela", "tempserial",
    "tempdiasemana", "tempdistr", "tempvelocidade", "tempresumorevenda", "tempkit", "tempimptab",
    "tempsangriaof", "tempformapagar", "tempreceber", "tempgiro", "temp61r", "temp61",
    "tempsintegra", "tempfluxo", "tempcustos", "temptotpri", "tempmovitot", "tempmaster",
    "tempagenda", "temptotmes", "tempradio", "tempicexe", "tempmkt", "temptabsal", "temptotanali",
    "tempdetalhe", "tempvenda", "tempvendadet", "temptotalmkt", "tempprod", "tempmatprima"};
// Adding or removing a base stops the build until this count is changed too.
static_assert(std::size(BasesApagar) == 70);

}  // namespace

QString GerarTabelaTemporaria() {
    // The user's id goes into a table name: only digits are taken.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
    const QString id = digitos.match(IdVendedorUsuario).hasMatch() ? IdVendedorUsuario : QString();
    // The machine code tells whose table it is, so that another station's start leaves it alone
    // while this station lives.
    const QString maquina = CodigoMaquinaValido(CodigoMaquina) ? CodigoMaquina : QString();
    // bounded excludes its limit, so the number runs from 0 to 9999998 and never outgrows the
    // seven digits that MaquinaDaTabelaTemporaria expects.
    const QString nome = QStringLiteral("tmp") + maquina + id + "g" +
                         FormatarZeros(7, QRandomGenerator::global()->bounded(9999999));
    // The mark is set before the caller can create the table, so a clean-up elsewhere does not
    // find the table without its live owner.
    if (!maquina.isEmpty()) MarcarEstacaoViva();
    ExecutaSql(QStringLiteral("drop table if exists ") + nome);
    return nome;
}

namespace {

// Named locks are server-wide, so the database name keeps equal machine codes of two databases
// apart: "loja" and "a0" give loja.estacao.a0.
QString TravaEstacao(const QString &maquina) {
    return ColocarAspas((ZvDb ? ZvDb->Rede.NomeBanco : QString()) + QStringLiteral(".estacao.") + maquina);
}

}  // namespace

void MarcarEstacaoViva() {
    if (!ZvDb || !CodigoMaquinaValido(CodigoMaquina)) return;
    // Held by the shared session until it ends: the server lets it go when the station dies.
    const QString trava = TravaEstacao(CodigoMaquina);
    // A free lock makes is_used_lock null, so the else branch takes it. When this connection
    // already holds it, the answer is 1 and it is not taken a second time. The timeout of 0
    // returns at once if another session has it.
    RetornaValorSql(QStringLiteral("select if(is_used_lock(") + trava + ")=connection_id(),1,get_lock(" + trava +
                    ",0))");
}

bool EstacaoViva(const QString &maquina) {
    if (!ZvDb || !CodigoMaquinaValido(maquina)) return false;
    QSqlQuery q;
    // In doubt (no answer) the station counts as alive: its tables stay.
    if (!AbreSql(q, &ZvDb->Rede, QStringLiteral("select is_used_lock(") + TravaEstacao(maquina) + ")") || !q.next())
        return true;
    // is_used_lock gives the holder's connection id, or null when nobody holds the lock.
    return !q.value(0).isNull();
}

// "tmpA012g0004711" gives "a0": one letter and one digit are captured, and the user's id "12" is
// skipped. A name made without a machine code, such as tmp12g0004711, does not match.
QString MaquinaDaTabelaTemporaria(const QString &tabela) {
    static const QRegularExpression forma(QStringLiteral("^tmp([a-z][0-9])[0-9]*g[0-9]{7}$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forma.match(tabela);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

void ApagarTabelasTemporarias(const QString &prefixo, const QString &numero) {
    static const QRegularExpression formaPrefixo(QStringLiteral("^([A-Za-z0-9_]+\\.)?$"));
    if (!CodigoMaquinaValido(numero) || !formaPrefixo.match(prefixo).hasMatch()) return;
    const QString titulo = QStringLiteral("Apagando tabelas temporárias..");
    AtualizarProgresso(titulo, QString(), 0, 74, 0);
    const bool temGrade =
        ZvDb && ExisteArquivoMySql(ZvDb->Rede, QStringLiteral("select recno from grademovimento limit 0"));
    for (const char *base : BasesApagar) {
        const QString tabela = QLatin1String(base) + numero;
        // Only the grid movement table depends on the base table being there; the other names go
        // straight to the drop.
        if (tabela == QLatin1String("grademovimento") + numero && !temGrade) continue;
        AtualizarProgresso(titulo, QStringLiteral("Apagando ") + tabela, 0, 74, 0);
        ExecutaSql(QStringLiteral("drop table if exists ") + prefixo + tabela);
    }
    AtualizarProgresso(QStringLiteral("fechar"), QString(), 0, 0, 0);
}

}  // namespace zv
