/*
 * Converts between text, numbers and the literal forms used in SQL statements, and checks typed
 * input. Decimal text is read by lerDecimalVirgula; callers that accept thousands points strip
 * them first. FormatarNumero and FormatarGeral build display text from decimal digits, and the
 * rounding and truncating routines work by formatting a value, cutting or rounding the text and
 * reading it back with ConverterTextoReal. The letter case and accent routines work on character
 * values and serve the filters. EscreverValorExtenso splits a formatted amount into groups of
 * three digits and has EscreverCentenaExtenso spell each group. Some checks also show a message
 * through MostrarMensagem, and ValidarValor then leaves by exception.
 */
#include "base/funcoestexto.h"

#include "base/mensagens.h"
#include "base/variaveisbase.h"
#include "platform/sistema/sistema.h"
#include "platform/sql/tipoentrada.h"

#include <QtCore/QRegularExpression>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace zv {

namespace {

// One set serves both RemoverCaracteresSql and CaracteresRemovidosSql, so the characters announced
// to input fields are the ones dropped. RecusaCaracteresSql spells the same set out in its message
// and has to be changed along with it.
const QString kPerigososSql = QStringLiteral("'%;\"\\`");

bool ehBranco(QChar c) { return c.unicode() <= 0x20; }

// Exact decimal digits of |v|: integer part and 60 decimals, no sign.
void digitosExatos(double v, std::string &inteiro, std::string &fracao) {
    char buf[512];  // the largest double has 309 integer digits
    const int n = std::snprintf(buf, sizeof buf, "%.60f", std::fabs(v));
    // The longest result is 309 integer digits, a point and 60 decimals, 370 characters, so the
    // buffer never cuts it. The lower bound turns a negative error return from snprintf into an
    // empty text instead of a huge size.
    const std::string s(buf, size_t(qBound(0, n, int(sizeof buf) - 1)));
    const auto ponto = s.find('.');
    inteiro = s.substr(0, ponto);
    fracao = ponto == std::string::npos ? std::string() : s.substr(ponto + 1);
}

// Groups the integer digits with "." every three from the right.
QString agruparMilhar(const QString &digitos) {
    QString out;
    const int n = int(digitos.size());
    for (int i = 0; i < n; ++i) {
        // A point goes in wherever the count of digits still to come is a multiple of three: with
        // 1234567 that is before index 1 and index 4, giving 1.234.567. The test i > 0 keeps 123
        // from becoming .123.
        if (i > 0 && (n - i) % 3 == 0) out.append(QLatin1Char('.'));
        out.append(digitos.at(i));
    }
    return out;
}

// The word tables are indexed directly by a digit from 0 to 9. Their empty entries are digits that
// add no word of their own.
const char *const kUnidades[] = {"", "UM", "DOIS", "TRES", "QUATRO", "CINCO",
                                 "SEIS", "SETE", "OITO", "NOVE"};
const char *const kDezenas10[] = {"DEZ", "ONZE", "DOZE", "TREZE", "QUATORZE",
                                  "QUINZE", "DEZESSEIS", "DEZESSETE", "DEZOITO", "DEZENOVE"};
// Entries 0 and 1 are empty because a tens digit of 0 is silent and 10 to 19 are single words
// taken from kDezenas10.
const char *const kDezenas[] = {"", "", "VINTE", "TRINTA", "QUARENTA", "CINQUENTA",
                                "SESSENTA", "SETENTA", "OITENTA", "NOVENTA"};
const char *const kCentenas[] = {"", "CEM", "DUZENTOS", "TREZENTOS", "QUATROCENTOS",
                                 "QUINHENTOS", "SEISCENTOS", "SETECENTOS", "OITOCENTOS",
                                 "NOVECENTOS"};

// A missing or non-digit position counts as 0, so the result is a valid index into the word tables
// even for a short group.
int digito(const QString &s, int i) {
    return i < s.size() && s.at(i).isDigit() ? s.at(i).digitValue() : 0;
}

// Raises instead of returning 0, because a version with an unreadable part must not pass as a real
// one. Surrounding blanks are accepted; an empty text or a value outside 64 bits raises too.
qint64 lerInteiroEstrito(const QString &texto) {
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok, 10);
    if (!ok) throw std::invalid_argument("'" + texto.toStdString() + "' is not an integer");
    return v;
}

// The number reading of the platform with "," as decimal separator: no thousands separators.
bool lerDecimalVirgula(const QString &texto, double &valor) {
    // At least one digit is required on one side of the comma: "5", "5," and ",5" match, while ","
    // and an empty text do not. A point is refused here, so "1.234,56" only passes once the caller
    // has removed it.
    static const QRegularExpression re(
        QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?$"));
    const QString t = texto.trimmed();
    if (!re.match(t).hasMatch()) return false;
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = c.toDouble(&ok);
    // A matching text can still exceed the range of a double, as "1e999" does; it is refused like
    // any other bad number. The content of valor counts only when the result is true.
    return ok && std::isfinite(valor);
}

}  // namespace

// ---- Text ---------------------------------------------------------------------------

QString Aparar(const QString &texto) {
    qsizetype ini = 0, fim = texto.size();
    while (ini < fim && ehBranco(texto.at(ini))) ++ini;
    while (fim > ini && ehBranco(texto.at(fim - 1))) --fim;
    return texto.mid(ini, fim - ini);
}

QString RemoverTexto(const QString &texto, const QString &parte) {
    QString r = texto;
    // Removing one occurrence can form a new one, so the search repeats until none is left: "aabb"
    // without "ab" becomes "ab" and then empty. An empty parte is contained in every text and
    // would keep the loop running forever.
    if (!parte.isEmpty())
        while (r.contains(parte)) r.remove(parte);
    return Aparar(r);
}

QString SubstituirCaractere(QChar caractere, const QString &substituto, const QString &texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (c == caractere) r.append(substituto);
        else r.append(c);
    }
    return Aparar(r);
}

QString SubstituirPrimeira(const QString &antigo, const QString &novo, const QString &texto) {
    // indexOf finds an empty text at position 0, so an empty antigo is treated as absent;
    // otherwise novo would be put in front of the text.
    const qsizetype pos = antigo.isEmpty() ? -1 : texto.indexOf(antigo);
    if (pos < 0) return texto;
    return texto.left(pos) + novo + texto.mid(pos + antigo.size(), 1000);
}

int ProcurarUltimaPosicao(const QString &texto, QChar caractere) {
    return int(texto.lastIndexOf(caractere) + 1);
}

// The test for n is needed because QString::right returns the whole text for a negative count,
// while callers here get an empty one.
QString CopiarDireita(const QString &texto, int n) { return n <= 0 ? QString() : texto.right(n); }

QString RepetirTexto(const QString &texto, int n) { return n <= 0 ? QString() : texto.repeated(n); }

QString FormatarZeros(int largura, qint64 valor) {
    if (valor < 0) {
        // The magnitude of the smallest 64-bit value does not fit a signed 64-bit.
        const quint64 mag = quint64(0) - quint64(valor);
        return QLatin1Char('-') + QString::number(mag).rightJustified(largura - 1, QLatin1Char('0'));
    }
    return QString::number(valor).rightJustified(largura, QLatin1Char('0'));
}

// Blank-only texts are skipped, but the chosen one is returned as it came, with its outer blanks.
// When all four are blank the result is empty.
QString EscolherPrimeiroPreenchido(const QString &a, const QString &b, const QString &c,
                                   const QString &d) {
    for (const QString *t : {&a, &b, &c, &d})
        if (!Aparar(*t).isEmpty()) return *t;
    return QString();
}

QString TrocarApostrofo(const QString &texto) {
    QString r = texto;
    return r.replace(QLatin1Char('\''), QLatin1Char('"'));
}

QString DuplicarBarras(const QString &texto) {
    QString r = texto;
    return r.replace(QLatin1String("\\"), QLatin1String("\\\\"));
}

QString CaracteresRemovidosSql() { return kPerigososSql; }

QString RemoverCaracteresSql(const QString &texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (!kPerigososSql.contains(c)) r.append(c);
    return r;
}

QString RecusaCaracteresSql(const QString &rotulo) {
    return QStringLiteral(", não é permitido utilizar os caracteres ' % ; \" \\ ` em [") + rotulo + QStringLiteral("] !!!");
}

// The result includes the surrounding apostrophes, so callers must not add their own. It relies on
// a server that reads the backslash as an escape character: a\b becomes 'a\\b', and a null
// character is written as a backslash and a zero.
QString ColocarAspas(const QString &texto) {
    QString r;
    r.reserve(texto.size() + 2);
    r.append(QLatin1Char('\''));
    for (QChar c : texto) {
        switch (c.unicode()) {
        case '\'': r.append(QLatin1String("\\'")); break;
        case '\\': r.append(QLatin1String("\\\\")); break;
        case 0: r.append(QLatin1String("\\0")); break;
        default: r.append(c);
        }
    }
    r.append(QLatin1Char('\''));
    return r;
}

QString EscaparLike(const QString &texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        // The backslash itself is escaped as well, or one in the input would change the meaning of
        // the character after it. 50%_a becomes 50\%\_a; ColocarAspas then doubles these
        // backslashes, and reading the literal halves them again, so LIKE receives the escaped
        // form.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r.append(QLatin1Char('\\'));
        r.append(c);
    }
    return r;
}

QString ConverterMaiusculas(const QString &texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == '\'') continue;
        // In these ranges the capital sits exactly 0x20 below the small letter, as with ç (0xE7)
        // and Ç (0xC7). 0xF7 is the division sign and must stay out of them. Characters outside
        // the three ranges pass unchanged.
        if ((u >= 0x61 && u <= 0x7A) || (u >= 0xE0 && u <= 0xF6) || (u >= 0xF9 && u <= 0xFA))
            r.append(QChar(char16_t(u - 0x20)));
        else
            r.append(c);
    }
    return RemoverCaracteresSql(Aparar(r));
}

QString ConverterMinusculas(const QString &texto) {
    // Capitals of these letters become small; other accented capitals stay as they are.
    static const QString acentuadas = QString::fromUtf8("ÁÂÃÀÉÊÈÍÌÓÔÕÒÚÛÙÇ");
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == '\'') continue;
        if ((u >= 'A' && u <= 'Z') || acentuadas.contains(c))
            r.append(QChar(char16_t(u + 0x20)));
        else
            r.append(c);
    }
    return RemoverCaracteresSql(Aparar(r));
}

// Gives the text a capital first letter and small letters after it, then raises the first letter
// of the longer words. Short words followed by a blank stay small: "MARIA DA SILVA" becomes "Maria
// da Silva".
QString FormatarPrimeiraMaiuscula(const QString &texto) {
    const QString baixa = ConverterMinusculas(texto);
    QString r = texto.isEmpty() ? QString() : ConverterMaiusculas(texto.left(1)) + baixa.mid(1);
    const qsizetype tamanho = r.size();
    // r is rebuilt inside the loop and can get shorter, since ConverterMaiusculas returns nothing
    // for a control character; hence the second test against the current size.
    for (qsizetype p = 0; p < tamanho && p < r.size(); ++p) {
        if (r.at(p) != QLatin1Char(' ') || p + 1 >= r.size()) continue;
        bool semBranco = true;
        // Looks at the four positions after a blank. For "da silva" the blank after "da" falls
        // inside them, so "da" is left alone; "silva" fills all four and is raised. Positions past
        // the end do not count as blanks, so a short last word is raised too: "ana luz" gives "Ana
        // Luz".
        for (qsizetype k = p + 1; k <= p + 4; ++k)
            if (k < r.size() && r.at(k) == QLatin1Char(' ')) { semBranco = false; break; }
        if (semBranco)
            r = r.left(p + 1) + ConverterMaiusculas(r.mid(p + 1, 1)) + r.mid(p + 2, 300);
    }
    return RemoverCaracteresSql(r);
}

// Replaces each character found in the table, drops apostrophes and turns ` and ~ into blanks; a
// character not in the table passes unchanged. Only leading blanks are trimmed, so callers that
// want both ends clean apply Aparar themselves.
QString RemoverAcentos(const QString &texto) {
    struct Linha { const char *de; char para; };
    static const Linha tabela[] = {
        {"áãâà", 'a'}, {"ÁÃÂÀ", 'A'}, {"éê", 'e'}, {"ÉÊ", 'E'}, {"íì", 'i'}, {"ÍÎ", 'I'},
        {"óõôò", 'o'}, {"ÓÕÔÒ", 'O'}, {"úùü", 'u'}, {"ÚÙÜ", 'U'}, {"ç", 'c'}, {"Ç", 'C'},
        {"`~", ' '}};
    // The table is decoded from UTF-8 once, on the first call, so that later calls compare whole
    // characters and not bytes.
    static const auto linhas = [] {
        QList<QPair<QString, QChar>> l;
        for (const Linha &x : tabela) l.append({QString::fromUtf8(x.de), QLatin1Char(x.para)});
        return l;
    }();
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (c == QLatin1Char('\'')) continue;
        QChar saida = c;
        for (const auto &l : linhas)
            if (l.first.contains(c)) { saida = l.second; break; }
        r.append(saida);
    }
    qsizetype ini = 0;
    while (ini < r.size() && ehBranco(r.at(ini))) ++ini;
    return r.mid(ini);
}

namespace {
bool letraOuDigitoAscii(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}
}  // namespace

// Each refused character becomes a blank, so words stay apart: "José & Cia" turns into "Jose" and
// "Cia" with three blanks between them. FiltrarAlfanumericos drops such characters instead and
// leaves two.
QString FiltrarCaracteresPermitidos(const QString &texto) {
    static const QString extras = QStringLiteral(" @.-_");
    QString r = RemoverAcentos(texto);
    for (QChar &c : r)
        if (!letraOuDigitoAscii(c) && !extras.contains(c)) c = QLatin1Char(' ');
    return Aparar(r);
}

QString FiltrarAlfanumericos(const QString &texto) {
    QString r;
    for (QChar c : RemoverAcentos(texto))
        if (letraOuDigitoAscii(c) || c == QLatin1Char(' ')) r.append(c);
    return Aparar(r);
}

QString FiltrarDigitos(const QString &texto, qint64 largura) {
    QString r;
    // A text with this word in any letter case is kept whole, since keeping only its digits would
    // lose it.
    if (texto.toUpper().contains(QLatin1String("ISENTO"))) {
        r = texto;
    } else {
        for (QChar c : texto)
            if (c.unicode() >= '0' && c.unicode() <= '9') r.append(c);
    }
    // Pads on the right with blanks and never cuts: "12.345-6" at width 8 gives 123456 and two
    // blanks. A width of zero or less means no padding.
    if (largura > 0 && r.size() < largura) r.append(QString(largura - r.size(), QLatin1Char(' ')));
    return r;
}

QString RemoverDigitosBarras(const QString &texto) {
    QString r;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u >= '0' && u <= '9') || u == '/' || u == '\\') continue;
        r.append(c);
    }
    return Aparar(r);
}

QString ObterPastaWindows() { return plataforma::PastaWindows().left(144); }

// Brings the part after the dash to three digits: "1.2.3-7" becomes "1.2.3-007", and "1.2.3"
// becomes "1.2.3-000". At most three characters after the dash are read. An empty version is
// returned as it is, while a dash with no number after it raises.
QString NormalizarVersao(const QString &versao) {
    if (versao.isEmpty()) return versao;
    const qsizetype traco = versao.indexOf(QLatin1Char('-'));
    if (traco < 0) return versao + QStringLiteral("-000");
    const qint64 n = lerInteiroEstrito(versao.mid(traco + 1, 3));
    return versao.left(traco + 1) + FormatarZeros(3, n);
}

qint64 ConverterVersaoNumero(const QString &versao) {
    QString v = versao;
    const qsizetype p1 = v.indexOf(QLatin1Char('.'));
    if (p1 < 0) throw std::invalid_argument("version without '.'");
    v[p1] = QLatin1Char('+');
    const qsizetype p2 = v.indexOf(QLatin1Char('.'), p1 + 1);
    const qsizetype p3 = p2 < 0 ? -1 : v.indexOf(QLatin1Char('-'), p2 + 1);
    if (p2 < 0 || p3 < 0) throw std::invalid_argument("version not of the form a.b.c-d");
    const qint64 a = lerInteiroEstrito(v.left(p1));
    const qint64 b = lerInteiroEstrito(v.mid(p1 + 1, p2 - p1 - 1));
    const qint64 c = lerInteiroEstrito(v.mid(p2 + 1, p3 - p2 - 1));
    const qint64 d = lerInteiroEstrito(v.mid(p3 + 1, 5));
    // "2.3.4-005" gives 20000 + 3000 + 400 + 5 = 23405. The numbers sort like the versions only
    // while b and c stay below 10 and d below 100, because a larger part runs into the place of
    // the one before it.
    return a * 10000 + b * 1000 + c * 100 + d;
}

// ---- Numbers ------------------------------------------------------------------------

qint64 ConverterTextoInteiro(const QString &texto) {
    QString t = texto.trimmed();
    // At most one separator is removed, with the point tried before the slash and the asterisk.
    // "1.234" gives 1234, but "1.234.567" still holds a point afterwards, fails the pattern and
    // gives 0.
    for (QChar sep : {QLatin1Char('.'), QLatin1Char('/'), QLatin1Char('*')}) {
        const qsizetype p = t.indexOf(sep);
        if (p >= 0) { t.remove(p, 1); break; }
    }
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d+$"));
    if (!re.match(t).hasMatch()) return 0;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, 10);
    // A text of digits too long for 64 bits passes the pattern but not the conversion, and gives 0
    // as well.
    return ok ? v : 0;
}

QString ConverterInteiroTexto(qint64 valor) { return QString::number(valor); }

bool ValorDigitadoValido(const QString &texto) {
    QString t = texto;
    t.remove(QLatin1Char('.'));
    double v = 0;
    return t.trimmed().isEmpty() || lerDecimalVirgula(t, v);
}

double ConverterTextoReal(const QString &texto) {
    QString t = texto;
    t.remove(QLatin1Char('.'));
    double v = 0;
    return lerDecimalVirgula(t, v) ? v : 0.0;
}

// Rounds on the exact decimal digits of the value instead of multiplying and dividing, which would
// add binary error of its own. An infinite value or one that is not a number has no digits to
// round and goes to FormatarGeral.
QString FormatarNumero(double valor, int casas, bool milhar, int precisao) {
    if (!std::isfinite(valor)) return FormatarGeral(valor);
    std::string inteiro, fracao;
    digitosExatos(valor, inteiro, fracao);
    std::string d = inteiro + fracao;  // all digits; the point sits after inteiro.size()
    const int ponto = int(inteiro.size());
    int primeiro = 0;
    while (primeiro < int(d.size()) && d[size_t(primeiro)] == '0') ++primeiro;
    int ultimo = ponto + casas - 1;  // last digit kept
    // The significant digits are counted from the first nonzero digit and can end the number
    // before its decimals do. With 2 decimals and 10 digits, 123456789.25 is cut after its tenth
    // digit and shows as 123.456.789,30.
    if (primeiro < int(d.size())) ultimo = std::min(ultimo, primeiro + precisao - 1);
    bool negativo = std::signbit(valor);
    if (ultimo + 1 < int(d.size()) && ultimo >= -1) {
        const bool sobe = d[size_t(ultimo + 1)] >= '5';
        for (size_t i = size_t(ultimo + 1); i < d.size(); ++i) d[i] = '0';
        if (sobe) {
            int i = ultimo;
            // The carry runs left over the nines. 9.9999 with 2 decimals turns them all to 0, and
            // the inserted 1 makes the digits 1000..., one longer than before.
            while (i >= 0 && d[size_t(i)] == '9') { d[size_t(i)] = '0'; --i; }
            if (i >= 0) ++d[size_t(i)];
            else { d.insert(d.begin(), '1'); }
        }
    }
    // Adds the digit a carry may have inserted, so the point moves with it: in the case of 9.9999
    // it goes from 1 to 2 and the result is 10,00.
    const int pontoFinal = ponto + int(d.size() - (inteiro.size() + fracao.size()));
    std::string parteInteira = d.substr(0, size_t(pontoFinal));
    std::string parteFracao = d.substr(size_t(pontoFinal), size_t(casas));
    while (int(parteFracao.size()) < casas) parteFracao.push_back('0');
    size_t nz = 0;
    while (nz + 1 < parteInteira.size() && parteInteira[nz] == '0') ++nz;
    parteInteira = parteInteira.substr(nz);
    if (parteInteira.empty()) parteInteira = "0";
    const bool zero = parteInteira.find_first_not_of('0') == std::string::npos &&
                      parteFracao.find_first_not_of('0') == std::string::npos;
    // A value that rounds to zero loses its sign: -0.001 with 2 decimals shows as 0,00 and not
    // -0,00.
    if (zero) negativo = false;
    QString r = QString::fromStdString(parteInteira);
    if (milhar) r = agruparMilhar(r);
    if (casas > 0) r += QLatin1Char(',') + QString::fromStdString(parteFracao);
    return negativo ? QLatin1Char('-') + r : r;
}

QString FormatarGeral(double valor) {
    if (std::isnan(valor)) return QStringLiteral("NAN");
    if (std::isinf(valor)) return valor > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Also catches negative zero, which therefore shows without a sign.
    if (valor == 0) return QStringLiteral("0");
    // 15 significant digits, then the shortest of fixed and exponent forms by the
    // platform's rule: exponent when the integer digits exceed 15 or |v| < 0.00001.
    const QString e = QString::number(valor, 'e', 14);  // d.dddddddddddddde+XX
    const qsizetype pe = e.indexOf(QLatin1Char('e'));
    QString mant = e.left(pe);
    const int expo = e.mid(pe + 1).toInt();
    const bool neg = mant.startsWith(QLatin1Char('-'));
    if (neg) mant.remove(0, 1);
    QString digs = mant;
    digs.remove(QLatin1Char('.'));
    while (digs.size() > 1 && digs.endsWith(QLatin1Char('0'))) digs.chop(1);
    QString r;
    // 1234.5 has the digits 12345 and exponent 3, so the comma goes after the fourth digit:
    // 1234,5. 0.05 has exponent -2 and gets one zero after the comma: 0,05. 1e15 reaches the limit
    // and becomes 1E15.
    if (expo >= 15 || std::fabs(valor) < 0.00001) {
        r = digs.left(1);
        if (digs.size() > 1) r += QLatin1Char(',') + digs.mid(1);
        r += QStringLiteral("E") + QString::number(expo);
    } else if (expo < 0) {
        r = QStringLiteral("0,") + QString(-expo - 1, QLatin1Char('0')) + digs;
    } else {
        const int nInt = expo + 1;
        if (digs.size() <= nInt) r = digs + QString(nInt - digs.size(), QLatin1Char('0'));
        else r = digs.left(nInt) + QLatin1Char(',') + digs.mid(nInt);
    }
    return neg ? QLatin1Char('-') + r : r;
}

// FormatarGeral writes no thousands points, so turning the comma into a point is enough to give a
// number literal.
QString ConverterRealSql(double valor) {
    if (valor == 0) return QStringLiteral("0");
    QString r = FormatarGeral(valor);
    return r.replace(QLatin1Char(','), QLatin1Char('.'));
}

double MaiorValor(const QString &primeiro, const QString &segundo) {
    const double a = ConverterTextoReal(primeiro), b = ConverterTextoReal(segundo);
    return b >= a ? b : a;
}

qint64 MaximoInteiro(qint64 primeiro, qint64 segundo) { return segundo > primeiro ? segundo : primeiro; }

// Rounds through the display text, so the default limit of 10 significant digits applies here too.
double ArredondarDuasCasas(double valor) { return ConverterTextoReal(FormatarNumero(valor, 2)); }

double ArredondarValor(int tipo, double valor) {
    if (tipo < 2 || tipo > 4) return 0;
    // kind 2 rounds to 2 decimals, 3 to 3, 4 to 4, nudging a trailing 5 upwards first.
    const double passo = std::pow(10.0, -(tipo + 1));  // 0.001, 0.0001, 0.00001
    double v = valor + passo / 10;
    const QString t = FormatarNumero(v, tipo + 1);
    // For kind 2, 1.235 is first raised to 1.2351 and shows as 1,235. The final 5 adds 0.001, and
    // 1.2361 then rounds to 1.24. 1.234 does not end in 5 and gives 1.23.
    if (t.endsWith(QLatin1Char('5'))) v += passo;
    return ConverterTextoReal(FormatarNumero(v, tipo));
}

double TruncarDuasCasas(double valor) {
    if (valor > -0.001 && valor < 0.001) return 0;
    QString t = FormatarGeral(valor);
    // Exponent forms, INF and NAN cannot be cut at the comma, so they give 0.
    if (t.contains(QLatin1Char('E')) || t.contains(QLatin1Char('N'))) return 0;
    const qsizetype v = t.indexOf(QLatin1Char(','));
    // Keeps the comma and two digits after it: 12,3456 becomes 12,34 with no rounding up.
    if (v >= 0) t = t.left(v + 3);
    return ConverterTextoReal(t);
}

double TruncarCasas(int casas, double valor) {
    // Formatting to 7 decimals and 12 significant digits first absorbs small binary errors, so a
    // value stored just under 0.3 is not cut to 0.2. 1234.5678 cut to 2 places goes from
    // 1.234,5678000 to 1.234,56.
    QString t = FormatarNumero(valor, 7, true, 12);
    const qsizetype v = t.indexOf(QLatin1Char(','));
    if (v >= 0) t = t.left(v + 1 + qMax(0, casas));
    t.remove(QLatin1Char('.'));
    return ConverterTextoReal(t);
}

// ---- Checks and words ---------------------------------------------------------------

bool ValidarCpf(const QString &texto) { return sql::DigitosConferem(texto, false); }

bool ValidarCnpj(const QString &texto) { return sql::DigitosConferem(texto, true); }

bool VerificarCaracteresProibidos(const QString &texto, const QString &conjunto) {
    QChar achado;
    bool tem = false;
    // The search runs to the end of the text, so a single message is shown and it names the last
    // forbidden character found.
    for (QChar c : texto)
        if (conjunto.contains(c)) { achado = c; tem = true; }
    if (tem)
        MostrarMensagem(ApelidoUsuario + QString::fromUtf8(" não é permitido usar [ ") + achado +
                            QStringLiteral(" ] por favor verifique !!!"),
                        QString::fromUtf8("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
    return tem;
}

bool VerificarCaracteresEspeciais(const QString &texto) {
    static const QString proibidos = QStringLiteral("'\"/\\`");
    for (QChar c : texto) {
        if (proibidos.contains(c)) {
            MostrarMensagem(ApelidoUsuario +
                                QString::fromUtf8(" não são permitidos Caracteres Especiais (") +
                                QStringLiteral("\"\\/`") + QStringLiteral(") , Por Favor Verifique !!!"),
                            QString::fromUtf8("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
            return true;
        }
    }
    return false;
}

// Reads the text as typed, without stripping points, so "312.875,34" is refused, and so is a blank
// text. On failure the function does not return.
void ValidarValor(const QString &texto, const QString &campo, QWidget *controle) {
    double v = 0;
    if (lerDecimalVirgula(texto, v)) return;
    MostrarMensagem(ApelidoUsuario + QStringLiteral(" ") + campo +
                        QString::fromUtf8(" está Incorreto, ") +
                        QString::fromUtf8("o Valor Padrão deve ser do tipo [312875,34] sem pontos e ") +
                        QStringLiteral("virgula apenas nos centavos, por favor Verifique."),
                    QString::fromUtf8("Atenção"), QStringLiteral("OK"), Cor::Vermelho, controle);
    // With a control given, MostrarMensagem has already raised EAbort after setting the focus;
    // this call covers a null controle.
    Abortar();
}

QString EscreverCentenaExtenso(const QString &grupo) {
    const int a = digito(grupo, 0), b = digito(grupo, 1), c = digito(grupo, 2);
    QString r;
    // 100 alone is CEM, anything above it starts with CENTO: "123" gives CENTO E VINTE E TRES.
    // Comparing as text works because the groups have three digits each.
    if (a > 0)
        r = QLatin1String(a == 1 && grupo > QLatin1String("100") ? "CENTO" : kCentenas[a]);
    if (b == 1) {
        if (!r.isEmpty()) r += QStringLiteral(" E ");
        r += QLatin1String(kDezenas10[c]);
    } else {
        if (!r.isEmpty() && b > 0) r += QStringLiteral(" E ");
        if (b >= 2) r += QLatin1String(kDezenas[b]);
        if (c > 0) {
            if (!r.isEmpty()) r += QStringLiteral(" E ");
            r += QLatin1String(kUnidades[c]);
        }
    }
    return r;
}

QString EscreverValorExtenso(double valor) {
    if (valor == 0) return QStringLiteral("ZERO");
    // Asks for 18 significant digits because the default of 10 would round away the cents of large
    // amounts.
    QString s = FormatarNumero(std::fabs(valor), 2, false, 18);
    if (s.size() < 15) s = s.rightJustified(15, QLatin1Char('0'));
    while (s.size() > 15) s.remove(0, 1);
    // The positions rely on a text of exactly 15 characters: four groups of three digits, the
    // comma and two cents. 1234.56 becomes 000000001234,56, with 001 thousands, 234 units and 56
    // cents.
    const QString bilhoes = s.mid(0, 3), milhoes = s.mid(3, 3), milhares = s.mid(6, 3),
                  unidades = s.mid(9, 3), centavos = s.mid(13, 2);

    QString r = EscreverCentenaExtenso(bilhoes);
    if (bilhoes.toInt() == 1) r += QStringLiteral(" BILHAO");
    else if (!r.isEmpty()) r += QStringLiteral(" BILHOES");

    QString w = EscreverCentenaExtenso(milhoes);
    if (!w.isEmpty()) {
        if (!r.isEmpty()) r += QStringLiteral(", ");
        r += w + (milhoes.toInt() == 1 ? QStringLiteral(" MILHAO") : QStringLiteral(" MILHOES"));
    }
    w = EscreverCentenaExtenso(milhares);
    if (!w.isEmpty()) {
        if (!r.isEmpty()) r += QStringLiteral(", ");
        r += w + QStringLiteral(" MIL");
    }
    const double inteiro = std::trunc(valor);
    const bool temFracao = valor != inteiro;
    w = EscreverCentenaExtenso(unidades);
    if (!w.isEmpty()) {
        if (!r.isEmpty()) r += temFracao ? QStringLiteral(", ") : QStringLiteral(" E ");
        r += w;
    }
    QString moeda = QLatin1Char(' ') + (inteiro == 1 ? MoedaSingular : MoedaPlural);
    // When thousands and units are all zero the amount ends in a word such as MILHOES, which takes
    // DE before the currency: 2000000 reads DOIS MILHOES DE and the plural.
    if (s.mid(6, 6) == QLatin1String("000000")) moeda = QStringLiteral(" DE ") + MoedaPlural;
    r += moeda;
    // The currency was added without a test, so an amount below one has to drop it here: 0.50
    // reads only CINQUENTA CENTAVOS.
    if (inteiro == 0) r.clear();

    // The leading zero turns the two cents digits into a group of three, so the same routine
    // spells them.
    w = EscreverCentenaExtenso(QLatin1Char('0') + centavos);
    if (!w.isEmpty()) {
        if (!r.isEmpty()) r += QStringLiteral(" E ");
        r += w + QLatin1Char(' ') +
             (w == QLatin1String("UM") ? QStringLiteral("CENTAVO") : QStringLiteral("CENTAVOS"));
    }
    return r;
}

bool NomeSqlValido(const QString &nome) {
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return forma.match(nome).hasMatch();
}

}  // namespace zv
