#pragma once
// The receipts of the customer account: payment of instalments and postponement of due dates,
// plain text of at most 48 columns for the receipt printer.
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QStringList>

#include <functional>

namespace zv {

// One instalment of the settlement work table.
struct ParcelaRecibo {
    QString documento;
    QDate emissao, vencimento;
    double valor = 0;
    QString tipoLancamento;  // "DISTRIBUIDOR": the paying document of a distribution
};

// What a receipt shows besides the instalments.
struct DadosRecibo {
    QString empresa, endereco, cidade, data, hora, apelido, maquina, cliente, simbolo;
    QString debito;      // the debt figure as the account screen shows it
    double valorDebito = 0;
    QString limite;      // the credit limit as shown
    double valorLimite = 0;
    QList<ParcelaRecibo> parcelas;  // in due-date order
};

// Payment receipt for the amount paid; `totalBaixa` not 0 and different from it: partial wording.
QStringList TextoReciboTotal(const DadosRecibo &dados, double pago, double totalBaixa);
// Postponement receipt, customer copy or cashier copy; `distribuido` lists the paying document apart.
QStringList TextoReciboProrrogacao(const DadosRecibo &dados, bool viaCaixa, bool distribuido);

// Where receipt copies go: the lines, the printer kind and the font size. Tests replace it.
// False when the copy was not printed; the user was told why, and further copies are not tried.
using ImpressaoRecibo = std::function<bool(const QStringList &linhas, const QString &tipo, int tamanho)>;
ImpressaoRecibo &ImprimirRecibo();

// The instalments of this workstation's settlement work table, in due-date order.
QList<ParcelaRecibo> LerParcelasRecibo();

}  // namespace zv
