#pragma once
// Routines of the settlement of receivables that the account screen's panels share: the amount
// due of an overdue instalment, the cash entry, the receipt rows and the payment method's data.
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zv {

class GravacaoConjunta;

// Value plus fine and simple daily interest, both in % of the value, once the instalment is
// overdue by more than the grace days (none: from the first day); otherwise the value.
double ValorAtualReceber(double valor, const QDate &vencimento, const QDate &hoje, double multa, double juros,
                         int diasJuros);

// The cash entry "( + ) history" of a receipt in the current company, the receivable's document
// in NumeroDocumento and a station stamp in Documento; inside `unidade` when given. False when
// it was not written.
bool LancarRecebimento(const QString &documento, const QString &historico, const QString &valor,
                       const QString &formaPagamento, GravacaoConjunta *unidade = nullptr);

// One row of this workstation's receipt work table.
bool MontaRecPagTp(const QString &documento, const QDate &emissao, const QDate &vencimento, const QString &valor,
                   const QString &tipoLancamento);

// A payment method of `formapag`, read by its description.
struct DadosFormaPagamento {
    bool achou = false;
    QString clienteConta;
    int dias = 0;
    double administracao = 0;  // card fee %
    int qtdeDiv = 0;           // instalments the method splits into
    int prazos[6] = {};        // day offset of each instalment
};
DadosFormaPagamento LerFormaPagamento(const QString &descricao);

// The documents of the `quantos` rows a distribution writes in place of (or besides) a
// receivable: its document followed by "D" and a sequence of two digits, skipping those in
// `usados` (compared without case, as the server does). A document that leaves no room for the
// two digits in the column's 20 characters keeps its first 18 characters (the number and the
// instalment) and takes one sign, 1 to 9 and then A to Z. Fewer than asked when the signs run out.
QStringList EscolherDocumentosDistribuidos(const QString &documento, const QStringList &usados, int quantos);
// The same against every document of `recpag` that begins as the new ones do, and against the
// documents those rows' histories name as replaced with a boleto issued: the bank still holds
// that boleto under the name, for its own amount. Empty when they could not be read.
QStringList DocumentosDistribuidos(const QString &documento, int quantos);

// The line a distribution adds to the history of the rows that replace a receivable whose boleto
// was issued, and the documents such lines of a history name.
QString NotaBoletoSubstituido(const QString &documento, const QString &nossoNumero, const QString &conta);
QStringList DocumentosComBoletoSubstituido(const QString &historico);

}  // namespace zv
