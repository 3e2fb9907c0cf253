#pragma once
// Text, number and SQL literal routines of the shared library.
// Texts follow Windows-1252 rules by character value; conversions never raise
// (a text that is not a number gives 0), except the two version routines.
#include <QtCore/QString>

class QWidget;

namespace zv {

// The line break of the program's messages and files.
inline const QString CRLF = QStringLiteral("\r\n");

// Text
QString Aparar(const QString &texto);  // drops blanks and control characters at both ends
QString RemoverTexto(const QString &texto, const QString &parte);
QString SubstituirCaractere(QChar caractere, const QString &substituto, const QString &texto);
QString SubstituirPrimeira(const QString &antigo, const QString &novo, const QString &texto);
int ProcurarUltimaPosicao(const QString &texto, QChar caractere);  // 1-based; 0 when absent
QString CopiarDireita(const QString &texto, int n);
QString RepetirTexto(const QString &texto, int n);
QString FormatarZeros(int largura, qint64 valor);  // -12 at width 5 -> "-0012"; never cuts
QString EscolherPrimeiroPreenchido(const QString &a, const QString &b, const QString &c,
                                   const QString &d);
QString TrocarApostrofo(const QString &texto);
QString DuplicarBarras(const QString &texto);  // not before ColocarAspas: it escapes already
QString RemoverCaracteresSql(const QString &texto);
// The words that refuse a text holding one of ' % ; " \ ` where a rule would drop them (after the
// nickname): the text is refused whole, never stored without them.
QString RecusaCaracteresSql(const QString &rotulo);
// The characters RemoverCaracteresSql drops: an input whose save drops them refuses them instead.
QString CaracteresRemovidosSql();
// The SQL text literal: 'O\'Brien'. Apostrophe and backslash are escaped here and only here.
QString ColocarAspas(const QString &texto);
// A LIKE pattern fragment from input: \, % and _ lose their pattern meaning.
// Quote the finished pattern with ColocarAspas: ColocarAspas("%" + EscaparLike(x) + "%").
QString EscaparLike(const QString &texto);
// A plain SQL name (table or column): a letter or "_", then letters, digits or "_", at most 64.
// Names that come from data reach a statement only when they pass.
bool NomeSqlValido(const QString &nome);
QString ConverterMaiusculas(const QString &texto);
QString ConverterMinusculas(const QString &texto);
QString FormatarPrimeiraMaiuscula(const QString &texto);
QString RemoverAcentos(const QString &texto);
QString FiltrarCaracteresPermitidos(const QString &texto);
QString FiltrarAlfanumericos(const QString &texto);
QString FiltrarDigitos(const QString &texto, qint64 largura);
QString RemoverDigitosBarras(const QString &texto);
QString ObterPastaWindows();
QString NormalizarVersao(const QString &versao);    // throws std::invalid_argument on bad text
qint64 ConverterVersaoNumero(const QString &versao); // throws std::invalid_argument on bad text

// Numbers
qint64 ConverterTextoInteiro(const QString &texto);
QString ConverterInteiroTexto(qint64 valor);
// A number as the user types it into a field: "1.234,56", "-50", ",5"; blank counts as valid
// (the field's own rule decides whether it may stay blank). Letters make it no number: a field
// refuses such a text, never stores 0 for it.
bool ValorDigitadoValido(const QString &texto);
double ConverterTextoReal(const QString &texto);  // "1.234,56" -> 1234.56; invalid -> 0
QString ConverterRealSql(double valor);           // 1234.5 -> "1234.5"; 0 -> "0"
double MaiorValor(const QString &primeiro, const QString &segundo);
qint64 MaximoInteiro(qint64 primeiro, qint64 segundo);
double ArredondarDuasCasas(double valor);
double ArredondarValor(int tipo, double valor);
double TruncarDuasCasas(double valor);
double TruncarCasas(int casas, double valor);

// Number display in the forced Brazilian format: fixed decimals, "." thousands, "," decimals,
// rounded half away from zero at `casas` decimals and `precisao` significant digits.
QString FormatarNumero(double valor, int casas, bool milhar = true, int precisao = 10);
// General form with "," (shortest, up to 15 significant digits, exponent when very large or small).
QString FormatarGeral(double valor);

// Checks and words
bool ValidarCpf(const QString &texto);
bool ValidarCnpj(const QString &texto);
bool VerificarCaracteresProibidos(const QString &texto, const QString &conjunto);
bool VerificarCaracteresEspeciais(const QString &texto);
void ValidarValor(const QString &texto, const QString &campo, QWidget *controle);
QString EscreverValorExtenso(double valor);
QString EscreverCentenaExtenso(const QString &grupo);

}  // namespace zv
