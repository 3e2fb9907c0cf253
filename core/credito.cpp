/*
 * Works out customer credit, card fee entries, fidelity bonus, payment-method rules and the dollar
 * rate from the tables on the Rede() connection. Results come back as return values, except the
 * customer's credit figures and defaults, which land in globals that the next call overwrites. The
 * credit check and the card entries refresh the server date before using it, because overdue days
 * and entry dates depend on it. Failed reads end differently by routine: a message and false in
 * the credit check, a fallback figure in the fee and dollar calculations.
 */
#include "core/credito.h"

#include "core/direitos.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>

#include <algorithm>

namespace zv {

// CreditoDisponivel is empty when there is no figure to show (zero limit, customer not found,
// failed read), which differs from "0", a limit fully used.
QString CreditoDisponivel, LimiteCreditoTexto, CreditoDisponivelVida;
QString FormaPagamentoCliente, PrecoCliente;


// Formats with six decimals and strips trailing zeros. The fixed decimals protect whole numbers:
// 390 becomes "390.000000", so only ".000000" is cut; with no decimals the pattern would turn 390
// into 39.
QString TextoValorSimples(double valor) {
    return QString::number(valor, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$"))).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Adds up the customer's receivables of types 8 and 2 twice, at face value and with late charges,
// and takes the larger total from the limit. A customer without a row is no failure: the limit
// stays 0, the totals are still computed and the result is true.
bool VerificarLimiteCredito(const QString &cliente, QString &resumo) {
    CreditoDisponivel.clear();
    CreditoDisponivelVida.clear();
    resumo.clear();
    double limite = 0, multa = 0, juros = 0;
    int diasJuros = 0;
    LimiteCreditoTexto.clear();
    const auto NaoLeu = [&cliente] {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível verificar o limite de crédito de [") +
                            cliente + QStringLiteral("] !!!"),
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
        return false;
    };
    QSqlQuery c;
    if (!AbreSql(c, Rede(), "select recno,LimiteCredito,DiasJuros,multa,juros from cliente where fantasia=" +
                                ColocarAspas(cliente)))
        return NaoLeu();
    if (c.next()) {
        LimiteCreditoTexto = c.value(1).toString();
        limite = c.value(1).toDouble();
        diasJuros = int(ConverterTextoInteiro(c.value(2).toString()));
        multa = c.value(3).toDouble();
        juros = c.value(4).toDouble();
    }
    // The customer's own rates win; zero or less falls back to the general ones.
    if (juros <= 0) juros = JurosMora;
    if (multa <= 0) multa = multaatraso;

    LeDataServidor(Rede());
    double aberto = 0, cobrado = 0;
    QSqlQuery r;
    if (!AbreSql(r, Rede(), "select datavencimento,valorprevisto,FormaPagamento from recpag where Cliente=" +
                                ColocarAspas(cliente) + " and (Tipo='8' or Tipo='2')"))
        return NaoLeu();
    {
        // With a positive limit, only payment methods marked "S" count against it. Without one, no
        // row is filtered out and the summary covers all of them.
        QHash<QString, bool> debita;  // per payment method, read once
        while (r.next()) {
            if (limite > 0) {
                const QString forma = r.value(2).toString();
                if (!debita.contains(forma))
                    debita.insert(forma, RetornaValorSql("select DebitarLimiteCreditoCliente from formapag where Descricao=" +
                                                             ColocarAspas(forma) + " limit 0,1",
                                                         Rede())
                                             .trimmed()
                                             .toUpper() == QLatin1String("S"));
                if (!debita.value(forma)) continue;
            }
            const double v = r.value(1).toDouble();
            const QDate vencimento = r.value(0).toDate();
            aberto += v;
            if (vencimento.isValid() && DataServidor > vencimento) {
                const qint64 atraso = vencimento.daysTo(DataServidor);
                // The fine applies once and interest is simple, per day late, both as percentages:
                // 100 overdue by 10 days with fine 2 and interest 0.1 gives 100 + 2 + 1 = 103. A
                // delay shorter than diasJuros is charged at face value; once it is reached,
                // interest counts from the first day late.
                cobrado += diasJuros == 0 || diasJuros <= atraso ? v + v * multa / 100 + atraso * v * juros / 100 : v;
            } else {
                cobrado += v;
            }
        }
    }
    // Limit 500 with 100 open and 103 charged leaves "397". The figure goes negative when the debt
    // exceeds the limit.
    if (limite != 0) CreditoDisponivel = TextoValorSimples(limite - std::max(aberto, cobrado));
    CreditoDisponivelVida = CreditoDisponivel;
    resumo = "[" + TextoValorSimples(aberto) + "](" + TextoValorSimples(cobrado) + ")";
    return true;
}

bool LancarTaxaCartao(const QString &documento, const QString &empresa, const QString &cliente,
                      const QString &formaPagamento, const QString &data, const QString &clienteConta,
                      const QString &valorTaxa, const QString &valorCheio, bool semComplemento) {
    LeDataServidor(Rede());
    // Each row is written as already reconciled, with the same amount as expected and real value.
    auto inserir = [&](const QString &tipo, const QString &historico, const QString &dataPagamento,
                       const QString &tipoLancamento, const QString &conta, const QString &valor) {
        const QString v = ConverterRealSql(ConverterTextoReal(valor));
        return ExecutaSql("insert into recpag (Documento,Empresa,DataDocumento,Cliente,Tipo,CustoPrincipal,CustoSecundario,"
                   "Historico,FormaPagamento,Datavencimento,datapagamento,NumeroDocumento,TipoLancamento,Conciliado,"
                   "ClienteConta,Operador,DataHoraAtualizado,ValorPrevisto,valorreal)  VALUES (" +
                       ColocarAspas(documento) + "," + ColocarAspas(empresa) + "," + FormatarDataSql(DataServidorTexto) +
                       "," + ColocarAspas(cliente) + "," + ColocarAspas(tipo) + "," + ColocarAspas(cartaoprincipal) + "," +
                       ColocarAspas(cartaosecundario) + "," + ColocarAspas(historico) + "," +
                       ColocarAspas(formaPagamento) + "," + FormatarDataSql(data) + "," +
                       FormatarDataSql(dataPagamento) + ",''," + ColocarAspas(tipoLancamento) + ",'SIM'," +
                       ColocarAspas(conta) + "," + ColocarAspas(ApelidoUsuario) + "," +
                       FormatarDataHoraSql(DataHoraServidorTexto) + "," + ColocarAspas(v) + "," + ColocarAspas(v) + ")",
                   Rede());
    };
    // This must run before the fee rows: they carry the same document and company, so the search
    // would find them and skip the full-value entry. That entry is paid on the server date, while
    // the fee rows are paid on the given date.
    if (VerificarConfigRede(QStringLiteral("vidaclientebaixacartaovalorcheio"))) {
        QSqlQuery q;
        // Not knowing whether the full-value entry is there writes nothing rather than a second one.
        if (!AbreSql(q, Rede(), "select recno from recpag where documento=" + ColocarAspas(documento) +
                                    " and empresa=" + ColocarAspas(empresa) + " limit 0,1"))
            return false;
        if (!q.next() && !inserir(QStringLiteral("4"), QStringLiteral("Valor total da transação do Cartão"),
                                  DataServidorTexto, QStringLiteral("NORMAL"), QStringLiteral("XXX-XXX-XXX-XXX"),
                                  valorCheio))
            return false;
    }
    // The fee goes in as a type 3 row and, unless semComplemento is set, again as a type 4 row of
    // equal value.
    if (!inserir(QStringLiteral("3"), QStringLiteral("taxa de administração de cartao de crédito"), data,
                 QStringLiteral("DISTRIBUIDO"), clienteConta, valorTaxa))
        return false;
    return semComplemento ||
           inserir(QStringLiteral("4"),
                   QStringLiteral("taxa de administração de cartao de crédito complemento do Valor líquido"), data,
                   QStringLiteral("DISTRIBUIDO"), clienteConta, valorTaxa);
}

// Sums what is left of each bonus: 50 with 20 used adds 30, and rows used up are left out.
double CalcularBonusFidelidade(const QString &cliente) {
    return SomarCampo(QStringLiteral("clientefidelidade"), QStringLiteral("valorbonus-valorutilizado"),
                      "where fantasia=" + ColocarAspas(Aparar(cliente)) + " and valorutilizado<valorbonus",
                      QStringLiteral("rede"));
}

double CalcularTaxaFormaPagamento(const QString &formaPagamento, const QString &, const QString &recno, double valor,
                                  const QString &sqlOuTabela) {
    const double taxa = RetornaValorSql("select Administracao from formapag where Descricao=" +
                                            ColocarAspas(formaPagamento) + " limit 0,1",
                                        Rede())
                            .toDouble();
    // A fee of 100 % or more has no sound gross-up.
    if (taxa <= 0 || taxa >= 100) return valor;
    // Finds the gross amount that leaves valor after the fee: 96 at 4 % gives 100, since 4 % of
    // 100 is 4. Adding 4 % to 96 would give only 99.84.
    const double bruto = valor * 100 / (100 - taxa);
    const QString tabela = TabelaDoSql(sqlOuTabela).trimmed();
    // A table name cannot be passed as a quoted value, so it must be a valid name before it is
    // joined to the query.
    if (!NomeSqlValido(tabela)) return bruto;
    QSqlQuery q;
    if (!AbreSql(q, Rede(), "select valororiginal,valorprevisto,valorreal from " + tabela +
                                " where recno=" + ColocarAspas(recno)) ||
        !q.next() || q.value(0).toDouble() <= 0)
        return bruto;
    // An entry with no real value yet, or one equal to the expected value, returns its stored
    // original amount, avoiding a recalculation. Any other real value keeps the gross-up of valor.
    if (q.value(2).toDouble() <= 0 || q.value(2).toString() == q.value(1).toString()) return q.value(0).toDouble();
    return bruto;
}

// Stops at the first failed check, so the user sees one reason at a time; a failed query is
// reported as not found.
bool ValidarFormaPagamento(const QString &formaPagamento) {
    auto recusar = [&](const QString &texto) {
        MostrarMensagem(ApelidoUsuario + " Forma de pagamento [ " + formaPagamento + " ] " + texto,
                        QStringLiteral("Atenção !!!"), QStringLiteral("OK"), Cor::Vermelho);
        return false;
    };
    QSqlQuery q;
    if (!AbreSql(q, Rede(), "select recno,ativo,usarvenda,usarboleto from formapag where descricao=" +
                                ColocarAspas(formaPagamento)) ||
        !q.next())
        return recusar(QStringLiteral("não encontrada. Verifique !!!"));
    // Compares as text: "S" sorts after "N" and passes, while "N" and an empty field are refused.
    if (!(q.value(1).toString() > QLatin1String("N"))) return recusar(QStringLiteral("definida como inativa. Verifique !!!"));
    if (!(q.value(2).toString() > QLatin1String("N")))
        return recusar(QStringLiteral("definida como não pode ser usado pra venda. Verifique !!!"));
    return true;
}

void ObterPadraoCliente(const QString &cliente) {
    // Cleared first, so an unknown customer or failed read cannot leave the previous customer's
    // defaults in place.
    FormaPagamentoCliente.clear();
    PrecoCliente.clear();
    QSqlQuery q;
    if (AbreSql(q, Rede(), "select formapagamento,preco from cliente where fantasia=" + ColocarAspas(cliente)) &&
        q.next()) {
        FormaPagamentoCliente = q.value(0).toString();
        PrecoCliente = q.value(1).toString();
    }
}

double ObterCotacaoDolar(const QString &data, const QString &avisos) {
    // With this setting on, the rate is 1 and the table is not read.
    if (VerificarConfigRede(QStringLiteral("converterdolar"))) return 1;
    const QString dia = FormatarDataSqlSemAspas(data);
    QSqlQuery q;
    const bool achou = AbreSql(q, Rede(), "select valor from dolar where data=" + ColocarAspas(dia)) && q.next();
    if (achou && q.value(0).toDouble() > 0) return q.value(0).toDouble();
    // The warning tells a day without a value from a day not found. Either way the result is 1, so
    // a caller that passes anything but "S" gets the fallback silently.
    if (avisos == QLatin1String("S"))
        MostrarMensagem(achou ? ApelidoUsuario + " data sem valor do dolar na tabela de dolar, assumido valor 1 para o "
                                                 "dolar do dia !!!"
                              : ApelidoUsuario + " data [" + dia + "] não encontrada na tabela de dolar, assumido "
                                                                   "valor 1 para o dolar do dia !!!",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
    return 1;
}

}  // namespace zv
