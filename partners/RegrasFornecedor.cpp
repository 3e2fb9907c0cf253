/*
 * Builds the supplier list's filter, carries a new trade name through the tables that refer to it,
 * and guards and performs the deletion. Products, movements and payables point to a supplier by
 * trade name, while contacts and evaluations use its id, so the delete needs both.
 * MotivoExclusaoFornecedor gives the reason to show; ExcluirFornecedor then tests the same tables
 * again within its own statement. Statements run on the connection from RedeCliente.
 */
#include "partners/RegrasFornecedor.h"

#include "core/avisos.h"
#include "base/funcoestexto.h"
#include "database/buscaexata.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "partners/RegrasCliente.h"

#include <QtCore/QStringList>

namespace zv {

namespace {
// Digits of a "dd/mm" part (1-based start, two characters); 0 when not a number.
qint64 ParteData(const QString &texto, int inicio) {
    // With "25/12", start 1 gives 25 and start 4 gives 12; a start past the end yields an empty
    // text and so 0.
    return ConverterTextoInteiro(FiltrarDigitos(texto.mid(inicio - 1, 2), 0));
}
}  // namespace

void MontarFiltroFornecedor(const FiltroFornecedor &f, QString &condicao, QString &descricao) {
    condicao.clear();
    descricao.clear();
    QStringList criterios;
    // The rows hold references to the strings of f, so this table must not outlive the call.
    const struct {
        const QString &texto;
        const char *coluna, *resumo;
    } textos[] = {{f.nome, "Fantasia", "Nome"},     {f.qualidade, "TipoCli", "Tipo Cliente"},
                  {f.empresa, "Empresa", "Empresa"}, {f.cnpj, "CGC", "CGC"},
                  {f.bairro, "Bairro", "Bairro"},    {f.atividade, "Atividade", "Atividade"},
                  {f.cidade, "Cidade", "Cidade"},    {f.uf, "UF", "UF"}};
    for (const auto &t : textos) {
        if (t.texto.isEmpty()) continue;
        // The typed text is escaped before the closing "%" is added, so only that last one is a
        // wildcard: "Al" gives Fantasia like 'Al%'.
        criterios << QLatin1String(t.coluna) + QStringLiteral(" like ") + ColocarAspas(EscaparLike(t.texto) + "%");
        descricao += QStringLiteral("(") + QLatin1String(t.resumo) + "=" + t.texto + ")";
    }
    const struct {
        const QString &texto;
        const char *operador;
    } datas[] = {{f.inicio, ">="}, {f.fim, "<="}};
    for (const auto &d : datas) {
        const qint64 dia = ParteData(d.texto, 1);
        // The day decides whether a bound counts: an edit left empty gives 0 and adds neither
        // criterion nor summary.
        if (dia == 0) continue;
        const QString op = QLatin1String(d.operador);
        criterios << QStringLiteral("month(fundacao)") + op + QString::number(ParteData(d.texto, 4)) +
                         " and day(fundacao)" + op + QString::number(dia);
        descricao += QStringLiteral("(fundação") + op + d.texto.left(5) + ")";
    }
    if (!criterios.isEmpty()) condicao = QStringLiteral("where ") + criterios.join(QStringLiteral(" and "));
}

ResultadoTrocaNome RenomearFornecedor(const QString &anterior, const QString &novo) {
    // The Cliente column of these tables also serves rows of other types; the conditions keep the
    // rename off those, even where the name is equal.
    const QString compras = QStringLiteral(" and (Tipo=2 or Tipo=9 or Tipo=4 or Tipo=8)");
    const QString pagar = QStringLiteral(" and (Tipo=1 or Tipo=3)");
    const auto P = [](const char *aviso, const char *tabela, const char *coluna, const QString &condicao = QString()) {
        return PassoTrocaNome{QString::fromUtf8(aviso), {{QLatin1String(tabela), QLatin1String(coluna), condicao}}};
    };
    // A rename that stops halfway would split the supplier's history between two names.
    return TrocarNomeEmTabelas(
        RedeCliente(),
        {P("Alterando Fornecedor em Estoque. Aguarde um Instante !!!", "estoque", "Fornecedor"),
         P("Alterando Fornecedor em Movimento de Estoque. Aguarde um Instante !!!", "venda", "Cliente", compras),
         P("Alterando Fornecedor em Histórico de Movimento de Estoque. Aguarde um Instante !!!", "movihst", "Cliente",
           compras),
         P("Alterando Fornecedor no Financeiro. Aguarde um Instante !!!", "hstconta", "Cliente", pagar),
         P("Alterando Fornecedor no Financeiro. Aguarde um Instante !!!", "recpag", "Cliente", pagar),
         P("Alterando Tabela de Cotação. Aguarde um Instante !!!", "cotacao", "Fornecedor")},
        anterior, novo);
}

QString MotivoExclusaoFornecedor(const QString &fantasia) {
    const QString nome = ColocarAspas(fantasia);
    // The first use found decides the message, in the order payables, products, movements.
    if (!PrimeiroValor("select recno from recpag where cliente=" + nome + " and (Tipo=1 or Tipo=3) limit 0,1").isEmpty())
        return QStringLiteral("Este Registro está sendo Utilizado em Contas Pagar / Pagas ?");
    if (!PrimeiroValor("select recno from estoque where Fornecedor=" + nome + " limit 0,1").isEmpty())
        return QStringLiteral("Este Registro está sendo utilizado no cadastro de Estoque, não é possivel excluir !!!");
    // locate gives the position of tipo in the list: 5 for "4", and 0 for a type that is not in
    // it.
    if (!PrimeiroValor("select recno from venda where Cliente=" + nome + " and locate(tipo," +
                       ColocarAspas(QStringLiteral("2FU84S9")) + ")>0 limit 0,1")
             .isEmpty())
        return QStringLiteral("Este Registro está sendo Utilizado em Movimento de Estoque ?");
    return {};
}

bool ExcluirFornecedor(const QString &recno, const QString &fantasia, const QString &idFornecedor) {
    // Uses are tested by trade name, contacts and evaluations are found by id, so all three
    // arguments must come from the same supplier row.
    const QString nome = ColocarAspas(fantasia), registro = ColocarAspas(idFornecedor);
    return ExecutaTransacao(RedeCliente(), [&] {
        // A supplier in use or already gone affects no row. The count belongs to this delete, so
        // it is read before the next statement runs; anything but 1 ends the unit with contacts
        // and evaluations untouched.
        if (!ExecutaSql(QStringLiteral("delete from fornec where recno=") + ColocarAspas(recno) +
                            " and not exists (select 1 from recpag where recpag.cliente=" + nome +
                            " and (recpag.Tipo=1 or recpag.Tipo=3)) and not exists (select 1 from estoque where "
                            "estoque.Fornecedor=" + nome + ") and not exists (select 1 from venda where venda.Cliente=" +
                            nome + " and locate(venda.tipo," + ColocarAspas(QStringLiteral("2FU84S9")) + ")>0)",
                        RedeCliente()) ||
            LinhasAfetadasExecutaSql() != 1)
            return false;
        // Its contacts and evaluations go with it: none is left without its supplier.
        return ExecutaSql(QStringLiteral("delete from forneccontato where registro=") + registro, RedeCliente()) &&
               ExecutaSql(QStringLiteral("delete from fornecavaliacao where registro=") + registro, RedeCliente());
    });
}

QString OutroFornecedorCom(const QString &coluna, const QString &valor, const QString &recno) {
    if (!NomeSqlValido(coluna)) return {};
    QString sql = QStringLiteral("select fantasia from fornec where ") + coluna + "=" + ColocarAspas(valor);
    // A blank recno leaves no row out of the search, as suits a supplier not saved yet.
    if (!recno.trimmed().isEmpty()) sql += QStringLiteral(" and recno<>") + ColocarAspas(recno.trimmed());
    return PrimeiroValor(sql + QStringLiteral(" limit 0,1"));
}

ServicosFornecedor &ServicosCadastroFornecedor() {
    // The same instance at every call, so a ConsultarCnpj installed once is seen by later callers.
    static ServicosFornecedor servicos;
    return servicos;
}

}  // namespace zv
