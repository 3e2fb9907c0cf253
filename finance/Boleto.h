#pragma once
// Boletos of receivables: the nosso número, the work table of one emission, the emission itself
// (printed slips or the remittance file of the batch) and the account's boleto set-up.
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class QWidget;

namespace zv {

namespace boleto {
class ZvBoleto;
enum class TCaracTitulo;
}
namespace relatorio {
class Documento;
}

// Remittance file name: the bank's prefix, the batch number (none when negative) and the date
// as ddmmyy for the six banks that have a prefix; "Remessa" + batch + ".rem" for the others.
QString NomeArquivoRemessa(const QString &codigoBanco, int lote, const QDate &data);
// The account's agency or account number split at the first "-": the number before it and the
// trimmed digit after it (at most 20 characters); without "-" the whole text is the digit.
void DividirNumeroDigito(const QString &texto, QString &numero, QString &digito);
// The title characteristic by `modalidadecobrancaoutros`: "1".."5", anything else discounted.
boleto::TCaracTitulo CaracteristicaTitulo(const QString &modalidade);
// Daily late interest: value × rate / 100 / 30, rounded to 2 decimals.
double JurosDiarioBoleto(double valor, double jurosMora);

// One receivable that is to take a nosso número: by its key, or, where only the work table
// knows it, by its document and customer among the account's open receivables (`recno` empty).
struct TituloNumerar {
    QString recno, documento, cliente;
    QString numero;  // set by NumerarBoletos
};
// Gives each title the account's next nosso número, skipping numbers already used by
// receivables (of the account, or of any account), and writes the numbers to their receivables
// in one unit with the account's counter: all of them or none. `conferir` sees the numbers
// before anything is written and may refuse them (with `erro`); refused, given up or failed,
// the counter and the receivables stay as they were. A receivable not found still open and
// without a number (settled, or numbered by another station meanwhile) fails the unit, named
// in `erro`. Two stations never draw the same number. No message is shown here.
bool NumerarBoletos(const QString &conta, QList<TituloNumerar> &titulos, bool qualquerConta,
                    const std::function<bool(QString *erro)> &conferir, QString *erro);
// The same for the one receivable `recno` (none: only the counter is raised). A title another
// station numbered meanwhile keeps its number, which is returned. Empty when nothing could be
// written.
QString AlocarNossoNumero(const QString &conta, const QString &recno, bool qualquerConta = false);

// Sets the boleto layer up for the account: bank, beneficiary, layouts, remittance folder.
// False with `erro` when the account or its bank is not found.
struct DadosContaBoleto {
    QString codigoBanco, carteira, especie, aceite, localPagamento, codInstrucao1, codInstrucao2,
        modalidadeOutros;
    double multa = 0, jurosMora = 0;
    int diasLimiteRetorno = 0, diasProtesto = 0, numeroLote = 0;
};
bool ConfigurarBoleto(const QString &conta, boleto::ZvBoleto &b, DadosContaBoleto &dados, QString *erro);

// The print route of the emission: the slips go to the preview window or, with a file name, into a
// PDF. Tests replace it.
using ImpressaoBoleto =
    std::function<bool(const boleto::ZvBoleto &, const relatorio::Documento &, const QString &pdf)>;
ImpressaoBoleto &ImprimirBoleto();
// Prints the slips on the program's current printer through the boleto layer: the print dialog
// when the emission asks for it, its copies. False after a message, or silently when cancelled.
bool ImprimirBoletoDireto(const boleto::ZvBoleto &b);

// Emits the rows of this workstation's boleto work table (see the screen's preparation).
void GerarBoletoZv(bool preview, bool remessa, bool pdf, const QString &arquivoPdf, const QString &instrucao);

// Checks the receivables of the selection (or the marked ones), gives them nosso números, fills
// the work table and opens the boleto screen. `telaConta` is minimised meanwhile.
void PrepararBoletoBancario(const QString &selecao, QWidget *telaConta);

}  // namespace zv
