/*
 * Holds the arithmetic and decisions of the payment form as free functions that keep no state and
 * touch neither screen nor database. They number the lines, choose between receivable and payable,
 * read the typed terms, split a total into instalments and work out due dates, interest and
 * discounts. The three splitting functions differ in how they round, and each leaves the
 * difference on the last instalment.
 */
#include "finance/RegrasPagamento.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"

#include <cmath>

namespace zv {

// Only the last character is counted up: "A7" gives "A8". A last character that is not a digit
// counts as 0 and is replaced, so "12A" gives "121".
QString ProximoDocumentoLinha(const QString &ultimo) {
    if (ultimo.isEmpty()) return QStringLiteral("1");
    const QChar fim = ultimo.back();
    const qint64 numero = fim.isDigit() ? fim.digitValue() : 0;
    return ultimo.left(ultimo.size() - 1) + ConverterInteiroTexto(numero + 1);
}

// Moves a weekend date to Monday; a weekday or an invalid date gives 0.
int DiasAteSegunda(const QDate &data) {
    if (!data.isValid()) return 0;
    switch (data.dayOfWeek()) {
    case Qt::Sunday: return 1;
    case Qt::Saturday: return 2;
    default: return 0;
    }
}

bool DecideReceber(const QString &sqlDocumento, const QString &cliente, const QString &tipoDocumento,
                   const QString &legendaConfirmar) {
    if (sqlDocumento.contains(QLatin1String("atendcli"), Qt::CaseInsensitive) ||
        sqlDocumento.contains(QLatin1String("concluid"), Qt::CaseInsensitive))
        return true;
    // An empty type occurs nowhere: a document without a type and with a customer is received.
    const bool tipoNaLista = !tipoDocumento.isEmpty() && QStringLiteral("S29F4Z").contains(tipoDocumento);
    if (!cliente.isEmpty() && !tipoNaLista) return true;
    return legendaConfirmar.contains(QLatin1String("Receber / "));
}

// Blank, zero and negative terms are skipped, and the first text that is not a number is reported
// without stopping the rest. "30", "", "x", "60" give terms 30 and 60, positions 0 and 3, and "x"
// as invalid.
QList<int> PrazosPreenchidos(const QStringList &campos, QString *invalido, QList<int> *posicoes) {
    QList<int> prazos;
    if (invalido) invalido->clear();
    if (posicoes) posicoes->clear();
    for (int i = 0; i < campos.size(); ++i) {
        const QString t = campos[i].trimmed();
        if (t.isEmpty()) continue;
        bool ok = false;
        const int dias = t.toInt(&ok);
        if (!ok) {
            if (invalido && invalido->isEmpty()) *invalido = t;
        } else if (dias > 0) {
            prazos << dias;
            if (posicoes) *posicoes << i;
        }
    }
    return prazos;
}

// The leftover is taken before the fee and added after it: 100.00 in 3 at 10% gives 33.33 with
// 0.01 left, then 29.99, 29.99 and 30.00.
QList<double> ValoresCartao(double total, double entrada, int parcelas, double administracao) {
    QList<double> valores;
    if (parcelas <= 0) return valores;
    double v = TruncarDuasCasas((total - entrada) / parcelas);
    const double resto = ArredondarValor(3, total - entrada - parcelas * v);
    v = TruncarDuasCasas((1 - administracao / 100) * v);
    for (int i = 1; i <= parcelas; ++i) valores << (i == parcelas && resto > 0 ? v + resto : v);
    return valores;
}

// Rounding can leave a negative remainder: 200.00 in 3 gives 66.67, 66.67 and 66.66.
QList<double> ValoresContados(double resto, int parcelas) {
    QList<double> valores;
    if (parcelas <= 0) return valores;
    const double v = ArredondarDuasCasas(resto / parcelas);
    const double sobra = resto - parcelas * v;
    for (int i = 1; i <= parcelas; ++i) valores << (i == parcelas ? v + sobra : v);
    return valores;
}

// Truncating keeps the last instalment from being the smallest: 200.00 in 3 gives 66.66, 66.66 and
// 66.68.
QList<double> ValoresPrazos(double resto, int parcelas) {
    QList<double> valores;
    if (parcelas <= 0) return valores;
    if (parcelas == 1) return {resto};
    const double v = TruncarDuasCasas(resto / parcelas);
    const double ultimo = resto - TruncarDuasCasas((parcelas - 1) * v);
    for (int i = 1; i <= parcelas; ++i) valores << (i == parcelas ? ultimo : v);
    return valores;
}

QDate VencimentoMensal(const QDate &inicio, int i) {
    if (!inicio.isValid()) return {};
    const QDate mes = QDate(inicio.year(), inicio.month(), 1).addMonths(i);
    // Three steps back cover the shortest month: from 31 January, i = 1 reaches 28 February, and i
    // = 2 is 31 March again.
    for (int reduzir = 0; reduzir <= 3; ++reduzir) {
        const QDate d(mes.year(), mes.month(), inicio.day() - reduzir);
        if (d.isValid()) return d;
    }
    return {};
}

// Simple interest by day, the monthly rate being divided by the days of the due month: 100.00 at
// 3%, due in 15 days in a 30-day month, gives 101.50.
double ValorComJuros(double valor, const QDate &vencimento, const QDate &hoje, double juros) {
    if (!vencimento.isValid() || !hoje.isValid()) return valor;
    const double dias = double(hoje.daysTo(vencimento));
    return valor * (1 + dias * (juros / ContarDiasMes(vencimento)) / 100);
}

// The base counts on both sides: discount 10, base 20 and total 180 give 30 of 200, or 15%.
double PercentualDesconto(double desconto, double base, double total) {
    if (total + base == 0) return 0;
    return (desconto + base) * 100 / (total + base);
}

double ValorComDesconto(double valor, double percentual) {
    return valor - TruncarDuasCasas(valor * percentual / 100);
}

qint64 DezMilesimos(double valor) {
    // llrint rounds in the current mode, which is to the nearest with halves to even.
    return std::llrint(valor * 10000.0);
}

// The "OR" prefix is tested first, so such a document gets "0" whether or not an amount was paid.
QString TipoLancamentoLinha(bool receber, const QString &numeroDocumento, qint64 valorReal) {
    if (receber) {
        if (numeroDocumento.startsWith(QLatin1String("OR"), Qt::CaseInsensitive)) return QStringLiteral("0");
        return valorReal > 0 ? QStringLiteral("4") : QStringLiteral("2");
    }
    return valorReal > 0 ? QStringLiteral("3") : QStringLiteral("1");
}

}  // namespace zv
