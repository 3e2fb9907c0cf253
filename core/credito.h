#pragma once
// Customer credit and payment routines of the finance side: the credit-limit check, card
// administration fees in receivables, the fidelity bonus, the fee gross-up, payment-method
// validation, a customer's defaults and the day's dollar rate.
#include <QtCore/QString>

namespace zv {

// Set by VerificarLimiteCredito and ObterPadraoCliente, read by the payment and account forms.
extern QString CreditoDisponivel, LimiteCreditoTexto, CreditoDisponivelVida;
extern QString FormaPagamentoCliente, PrecoCliente;

// Open and charged totals of the customer; resumo = "[" open "]" "(" charged ")". False (with
// the "ERRO" message, the available credit and the summary left empty) when the customer or
// the receivables could not be read: a total from half the rows is no answer.
bool VerificarLimiteCredito(const QString &cliente, QString &resumo);
// The card fee rows of a settlement; false at the first insert that did not run (the caller's
// transaction takes back the rows before it).
bool LancarTaxaCartao(const QString &documento, const QString &empresa, const QString &cliente,
                      const QString &formaPagamento, const QString &data, const QString &clienteConta,
                      const QString &valorTaxa, const QString &valorCheio, bool semComplemento);
double CalcularBonusFidelidade(const QString &cliente);
double CalcularTaxaFormaPagamento(const QString &formaPagamento, const QString &tipoConexao, const QString &recno,
                                  double valor, const QString &sqlOuTabela);
bool ValidarFormaPagamento(const QString &formaPagamento);
void ObterPadraoCliente(const QString &cliente);
double ObterCotacaoDolar(const QString &data, const QString &avisos);

// Money as plain text with the decimal comma and no thousands separator: 391, 12,5.
QString TextoValorSimples(double valor);

}  // namespace zv
