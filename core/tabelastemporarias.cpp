#include "core/tabelastemporarias.h"

#include "core/avisos.h"
#include "core/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/tabelasmaquina.h"
#include "database/zvdb.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>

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
static_assert(std::size(BasesApagar) == 70);

}  // namespace

QString GerarTabelaTemporaria() {
    // The user's id goes into a table name: only digits are taken.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
    const QString id = digitos.match(IdVendedorUsuario).hasMatch() ? IdVendedorUsuario : QString();
    const QString nome = QStringLiteral("tmp") + id + "g" +
                         FormatarZeros(7, QRandomGenerator::global()->bounded(9999999));
    ExecutaSql(QStringLiteral("drop table if exists ") + nome);
    return nome;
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
        if (tabela == QLatin1String("grademovimento") + numero && !temGrade) continue;
        AtualizarProgresso(titulo, QStringLiteral("Apagando ") + tabela, 0, 74, 0);
        ExecutaSql(QStringLiteral("drop table if exists ") + prefixo + tabela);
    }
    AtualizarProgresso(QStringLiteral("fechar"), QString(), 0, 0, 0);
}

}  // namespace zv
