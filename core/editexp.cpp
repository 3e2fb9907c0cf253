/*
 * Computes arithmetic formulas by recursive descent with the current character as lookahead.
 * Expressao handles sums, Termo products, Potencia powers and Fator numbers, brackets and
 * functions; each relies on the tighter-binding one below it, and Fator returns to Expressao
 * inside brackets. Each level starts with c on its first character and leaves c on the first one
 * it did not use. Errors sit in shared fields, and once one is set the levels unwind with 0 until
 * Avaliar turns it into a code and a position. TEditExp feeds in its own text after replacing the
 * grid's variables.
 */
#include "core/editexp.h"

#include "platform/sql/formatocampo.h"

#include <QtWidgets/QTableWidget>

#include <cmath>
#include <numbers>

namespace zv {

namespace {

constexpr double Limite = 1e37;
constexpr QChar Fim = QLatin1Char('\r');

// Fator takes the first name that matches, so a name must stand before its own prefix: with SIN
// ahead of SINH, SINH(1) would be read as SIN followed by an unknown H.
const char *const Funcoes[] = {"PI",   "ABS",  "SQRT", "SQR",  "LNG",  "LOG", "EXP", "FACT",
                               "SINH", "COSH", "TANH", "SECH", "CSCH", "COTH", "SIN", "COS",
                               "TAN",  "SEC",  "CSC",  "COT",  "ASIN", "ACOS", "ATAN"};

// Expects upper case. The comma is not in the set, so 1,5 stops with error 1 at position 2.
bool Permitido(QChar c) {
    return c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           QStringLiteral("([{)]}*+-/^ .!").contains(c);
}
bool Abre(QChar c) { return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{'); }
bool Fecha(QChar c) { return c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}'); }
bool Letra(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

class Avaliador {
public:
    explicit Avaliador(const QString &texto) : s(texto.toUpper()) {}

    double Avaliar(int &erro, int &posicao) {
        Ler();
        double v = Expressao();
        if (erro_ == 0 && c != Fim) Errar(2);
        // The flags come last because they outrank the syntax error that stopping early can cause:
        // 1/0+2 halts at the '+', which records 2, and divisao turns it into 9.
        if (fatorial) erro_ = 6;
        if (estouro) erro_ = 7;
        if (dominio) erro_ = 8;
        if (divisao) erro_ = 9;
        // Counts from 1. For codes 4 and 6 to 9 the reader has already moved past the cause, hence
        // the step back: 1/0 ends with i at 3, so pos goes from 4 to 3, the zero.
        int pos = i + 1;
        if (erro_ == 4 || (erro_ >= 6 && erro_ <= 9)) --pos;
        erro = erro_;
        posicao = erro_ ? pos : 0;
        return erro_ ? 0 : v;
    }

private:
    bool Falhou() const { return erro_ || fatorial || estouro || dominio || divisao; }
    void Errar(int codigo) {
        if (!erro_) erro_ = codigo;
    }
    // Next character, spaces skipped; past the end, the end mark.
    void Ler() {
        // Spaces are skipped even inside a number, so 1 2 reads as 12. Names are compared with the
        // raw text, so S IN is not SIN.
        do {
            ++i;
            c = i < s.size() ? s.at(i) : Fim;
            if (c != Fim && !Permitido(c)) Errar(1);
        } while (c == QLatin1Char(' '));
    }

    // Overflow checks of a binary operation.
    bool EstouraMul(double x, double y) { return std::fabs(x) > 1 && std::fabs(y) > Limite / std::fabs(x); }
    bool EstouraDiv(double x, double y) { return y == 0 || EstouraMul(x, 1 / y); }
    // Moving y to the other side avoids forming the sum: 9e36 + 2e36 overflows because 1e37 - 2e36
    // = 8e36 is below 9e36.
    bool EstouraSoma(double x, double y) { return y > 0 ? Limite - y < x : -Limite - y > x; }
    bool EstouraSub(double x, double y) { return EstouraSoma(x, -y); }

    double Expressao() {
        bool negativo = false;
        if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
            negativo = c == QLatin1Char('-');
            Ler();
        }
        double v = Termo();
        // The leading sign covers the whole first term, so -2^2 is -4. In 2*-3^2 FatorComSinal
        // ties the minus to the 3 instead, and the result is 18.
        if (negativo) v = -v;
        while (!Falhou() && (c == QLatin1Char('+') || c == QLatin1Char('-'))) {
            const bool soma = c == QLatin1Char('+');
            Ler();
            const double t = Termo();
            if (Falhou()) return 0;
            if (soma ? EstouraSoma(v, t) : EstouraSub(v, t)) {
                estouro = true;
                v = 0;
            } else {
                v = soma ? v + t : v - t;
            }
        }
        return Falhou() ? 0 : v;
    }

    // Products run left to right, and an implied one ranks like a written one: 6/2(3) is 3 times
    // 3, or 9.
    double Termo() {
        double v = Potencia();
        for (;;) {
            if (Falhou()) return 0;
            QChar op;
            if (c == QLatin1Char('*') || c == QLatin1Char('/')) {
                op = c;
                Ler();
            } else if (c.isDigit() || c == QLatin1Char('.') || Letra(c) || Abre(c)) {
                op = QLatin1Char('*');  // 2PI, 3(4+5), (2)(3)
            } else {
                return v;
            }
            const double p = Potencia();
            if (Falhou()) return 0;
            if (op == QLatin1Char('/')) {
                if (p == 0) {
                    divisao = true;
                    return 0;
                }
                if (EstouraDiv(v, p)) {
                    estouro = true;
                    return 0;
                }
                v /= p;
            } else {
                if (EstouraMul(v, p)) {
                    estouro = true;
                    return 0;
                }
                v *= p;
            }
        }
    }

    // Powers group from the left: 2^3^2 is 8^2 = 64, not 2^9.
    double Potencia() {
        double v = FatorComSinal();
        while (!Falhou() && c == QLatin1Char('^')) {
            Ler();
            const double y = FatorComSinal();
            if (Falhou()) return 0;
            v = Elevar(v, y);
        }
        return Falhou() ? 0 : v;
    }

    double Elevar(double x, double y) {
        const bool inteiro = y == std::floor(y);
        // The power is computed through a logarithm, which has no value for a zero base; a
        // negative base needs a whole exponent to have a real result.
        if (x == 0 || (x < 0 && !inteiro)) {
            dominio = true;
            return 0;
        }
        const double ln = std::log(std::fabs(x));
        // exp(85) is about 8.2e36, just under Limite.
        if (EstouraMul(y, ln) || y * ln > 85) {
            estouro = true;
            return 0;
        }
        const double r = std::exp(y * ln);
        // The logarithm lost the sign of x, and an odd exponent brings it back: (-2)^3 gives 8
        // from exp, then -8.
        return x < 0 && std::fmod(std::fabs(y), 2) == 1 ? -r : r;
    }

    double FatorComSinal() {
        if (c == QLatin1Char('-')) {
            Ler();
            return -Fator();
        }
        return Fator();
    }

    double Fatorial(double x) {
        if (x < 0 || x != std::floor(x)) {
            fatorial = true;
            return 0;
        }
        // The cap also keeps int(x) in range; 32! is about 2.6e35. For 0 and 1 the loop does not
        // run and the result is 1.
        if (x > 32) {
            estouro = true;
            return 0;
        }
        double r = 1;
        for (int k = 2; k <= int(x); ++k) r *= k;
        return r;
    }

    // Takes a single mark: in 3!! the second one is left over and Avaliar reports error 2.
    double PosFatorial(double v) {
        if (!Falhou() && c == QLatin1Char('!')) {
            v = Fatorial(v);
            Ler();
        }
        return v;
    }

    double Numero() {
        QString t;
        auto digitos = [&] {
            while (c.isDigit()) {
                t += c;
                Ler();
            }
        };
        digitos();
        if (c == QLatin1Char('.')) {
            t += c;
            Ler();
            digitos();
        }
        // An E followed by X is left for Termo, so 2EXP(1) means 2 times EXP(1), while 2E3 is
        // 2000. EXP is the only name in Funcoes that starts with E.
        if (c == QLatin1Char('E') && !(i + 1 < s.size() && s.at(i + 1) == QLatin1Char('X'))) {
            t += c;
            Ler();
            if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
                t += c;
                Ler();
            } else if (!c.isDigit()) {
                Errar(4);
                return 0;
            }
            digitos();
        }
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok) {
            Errar(4);
            return 0;
        }
        return v;
    }

    double Fator() {
        if (Falhou()) return 0;
        if (c.isDigit() || c == QLatin1Char('.')) return PosFatorial(Numero());
        if (Abre(c)) {
            Ler();
            const double v = Expressao();
            if (Falhou()) return 0;
            // The kinds of bracket need not match: (2+3] gives 5.
            if (!Fecha(c)) {
                Errar(3);
                return 0;
            }
            Ler();
            return PosFatorial(v);
        }
        for (const char *nome : Funcoes) {
            const QLatin1String n(nome);
            if (!QStringView(s).mid(i).startsWith(n)) continue;
            i += int(n.size()) - 1;
            Ler();
            if (n == QLatin1String("PI")) return PosFatorial(std::numbers::pi);
            // The argument is one unsigned factor: SIN 2^2 is (SIN 2)^2, ABS-3 is error 2, and in
            // SQRT(4)! the mark belongs to the argument, giving the root of 24.
            const double x = Fator();
            if (Falhou()) return 0;
            return PosFatorial(Funcao(n, x));
        }
        Errar(Letra(c) ? 5 : 2);
        return 0;
    }

    double Funcao(QLatin1String n, double x) {
        auto divide = [&](double a, double b) {
            // Tested before EstouraDiv, which also counts a zero divisor as overflow; COT(0) thus
            // reports 9, not 7.
            if (b == 0) {
                divisao = true;
                return 0.0;
            }
            if (EstouraDiv(a, b)) {
                estouro = true;
                return 0.0;
            }
            return a / b;
        };
        auto hiperbolico = [&](double &sh, double &ch) {
            if (std::fabs(x) > 85) {
                estouro = true;
                return false;
            }
            sh = (std::exp(x) - std::exp(-x)) / 2;
            ch = (std::exp(x) + std::exp(-x)) / 2;
            return true;
        };
        double sh = 0, ch = 0;
        if (n == QLatin1String("ABS")) return std::fabs(x);
        if (n == QLatin1String("SQRT")) {
            if (x < 0) return dominio = true, 0;
            return std::sqrt(x);
        }
        if (n == QLatin1String("SQR")) {
            if (x >= 1e19) return estouro = true, 0;
            return x * x;
        }
        if (n == QLatin1String("LNG") || n == QLatin1String("LOG")) {
            if (x < 0) return dominio = true, 0;
            if (x == 0) return estouro = true, 0;
            return n == QLatin1String("LNG") ? std::log(x) : std::log10(x);
        }
        if (n == QLatin1String("EXP")) {
            if (x >= 85) return estouro = true, 0;
            return x <= -85 ? 0 : std::exp(x);
        }
        if (n == QLatin1String("FACT")) return Fatorial(x);
        if (n == QLatin1String("SINH")) return hiperbolico(sh, ch) ? sh : 0;
        if (n == QLatin1String("COSH")) return hiperbolico(sh, ch) ? ch : 0;
        if (n == QLatin1String("TANH")) return hiperbolico(sh, ch) ? divide(sh, ch) : 0;
        if (n == QLatin1String("SECH")) return hiperbolico(sh, ch) ? divide(1, ch) : 0;
        if (n == QLatin1String("CSCH")) return hiperbolico(sh, ch) ? divide(1, sh) : 0;
        if (n == QLatin1String("COTH")) return hiperbolico(sh, ch) ? divide(ch, sh) : 0;
        // Angles are in radians.
        if (n == QLatin1String("SIN")) return std::sin(x);
        if (n == QLatin1String("COS")) return std::cos(x);
        if (n == QLatin1String("TAN")) return divide(std::sin(x), std::cos(x));
        if (n == QLatin1String("SEC")) return divide(1, std::cos(x));
        if (n == QLatin1String("CSC")) return divide(1, std::sin(x));
        if (n == QLatin1String("COT")) return divide(std::cos(x), std::sin(x));
        if (n == QLatin1String("ASIN")) {
            if (std::fabs(x) < 1) return std::atan(x / std::sqrt(1 - x * x));
            if (std::fabs(x) == 1) return x * std::numbers::pi / 2;
            return dominio = true, 0;
        }
        if (n == QLatin1String("ACOS")) {
            if (x == 0) return std::numbers::pi / 2;
            // For negative x the arctangent is negative, and adding PI moves it into the arc
            // cosine's range: -0.5 gives -1.047 + 3.142 = 2.094.
            if (std::fabs(x) < 1) return std::atan(std::sqrt(1 - x * x) / x) + (x < 0 ? std::numbers::pi : 0);
            if (x == 1) return 0;
            if (x == -1) return std::numbers::pi;
            return dominio = true, 0;
        }
        // Whatever name got this far is computed as an arctangent, so a name added to Funcoes
        // needs its own branch above.
        return std::atan(x);  // ATAN
    }

    const QString s;
    // One before the text, so that the first Ler reads character 0.
    int i = -1;
    QChar c;
    int erro_ = 0;
    bool fatorial = false, estouro = false, dominio = false, divisao = false;
};

}  // namespace

// The reading state is never reset, so each call builds a new Avaliador.
double AvaliarExpressao(const QString &formula, int &erro, int &posicao) {
    return Avaliador(formula).Avaliar(erro, posicao);
}

TEditExp::TEditExp(QWidget *pai) : QLineEdit(pai) {}

void TEditExp::SubstituirVariaveis() {
    if (!VarGrid || VarGrid->columnCount() <= 2 || VarGrid->rowCount() <= 1) return;
    auto celula = [this](int linha, int coluna) {
        const QTableWidgetItem *item = VarGrid->item(linha, coluna);
        return item ? item->text() : QString();
    };
    // Stops at the first row without a name. The value goes in as text without the brackets: with
    // A as 2+3, [A]*2 becomes 2+3*2, which is 8. A name not in the grid keeps its brackets and,
    // unless it reads as a formula, ends as error 5.
    for (int linha = 1; linha < VarGrid->rowCount() && !celula(linha, 1).isEmpty(); ++linha)
        m_expressao.replace(QLatin1Char('[') + celula(linha, 1).toUpper() + QLatin1Char(']'), celula(linha, 2));
}

void TEditExp::Calcular() {
    m_expressao = text().toUpper();
    if (UseVar && VarGrid) SubstituirVariaveis();
    int posicao = 0;
    m_valor = AvaliarExpressao(m_expressao, m_erro, posicao);
    if (m_erro) m_valor = 0;
}

// Recalculates on each call. After an error it formats 0, so Erro() must be read to tell that from
// a true zero.
QString TEditExp::FormatarResultado() {
    Calcular();
    // Without a mask, the shortest form with the Brazilian decimal comma.
    return Mask.isEmpty() ? QString::number(m_valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')) : sql::FormatarNumero(m_valor, Mask);
}

}  // namespace zv
