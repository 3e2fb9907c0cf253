#pragma once
// The arithmetic of the payment form: line codes, due dates, the card and instalment splits,
// interest, discounts and the fixed-point amounts of posting. QtCore only, no database.
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zv {

// Code of a line added by hand after `ultimo`: the last character read as a number plus one
// ("-F09" -> "-F010", "C.CLIENTE" -> "C.CLIENT1"); no last code gives "1".
QString ProximoDocumentoLinha(const QString &ultimo);

// Days to move a due date to Monday: 1 on a Sunday, 2 on a Saturday, else 0.
int DiasAteSegunda(const QDate &data);

// Receivable or payable, decided at opening from the document query, the customer, the
// document's type and the confirm button's caption.
bool DecideReceber(const QString &sqlDocumento, const QString &cliente, const QString &tipoDocumento,
                   const QString &legendaConfirmar);

// The positive offsets in days of the offset fields, in order (0 counts as empty). A filled
// field that is not a whole number is returned in `invalido` (empty when all are sound);
// `posicoes` gets the field of each offset.
QList<int> PrazosPreenchidos(const QStringList &campos, QString *invalido = nullptr, QList<int> *posicoes = nullptr);

// Card instalments: (T - E) / M cut to cents, the fee taken after the split, the rest
// rounded to three decimals added to the last one when positive.
QList<double> ValoresCartao(double total, double entrada, int parcelas, double administracao);

// Counted instalments: the remainder / N rounded to cents, the rest (which may be negative)
// on the last one.
QList<double> ValoresContados(double resto, int parcelas);

// Instalments by offsets: the remainder / K cut to cents, the last one takes what is left.
QList<double> ValoresPrazos(double resto, int parcelas);

// The i-th monthly due date (i from 1) after the start date, on its day of the month, the
// day lowered by up to 3 where the month is shorter.
QDate VencimentoMensal(const QDate &inicio, int i);

// Simple interest of J % a month up to the due date, the month's length taken from the due
// date; a due date before today lowers the value. Not rounded.
double ValorComJuros(double valor, const QDate &vencimento, const QDate &hoje, double juros);

// Discount percentage of the document: (D + B) * 100 / (T + B); 0 when T + B is 0.
double PercentualDesconto(double desconto, double base, double total);

// Paid amount of a line settled with a discount of `percentual`: the discount is cut to cents.
double ValorComDesconto(double valor, double percentual);

// Posting counts money as whole numbers of 1/10000, halves to the even unit.
qint64 DezMilesimos(double valor);

// Type code of a posted line.
QString TipoLancamentoLinha(bool receber, const QString &numeroDocumento, qint64 valorReal);

}  // namespace zv
