/*
 * Turns field values into text and back by Brazilian conventions, and translates edit masks into
 * Qt's notation. Going out, TextoFormatado picks a formatter by field type and falls back to
 * TextoValor when there is no format, the value is null or the type has no display format. Coming
 * in, LerTexto parses typed text, and ConverterValor hands it the strings meant for typed fields,
 * so both accept the same spellings. Numbers pass through secoes, aplicarSecao and digitos in that
 * order; dates are written run by run of equal format letters. The functions keep no state between
 * calls beyond constants built on first use, and report bad input by returning false.
 */
#include "platform/sql/formatocampo.h"

#include "platform/comum/cp1252.h"

#include <QtCore/QLocale>

#include <cmath>

namespace zv::sql {

namespace {

// Built once on first use; it supplies the day and month names of FormatarDataHora whatever the
// locale of the machine.
const QLocale &localeBr() {
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

// General form of a float: shortest text up to 15 significant digits, decimal comma,
// exponent as "1E20" / "1E-5".
QString textoReal(double v) {
    // Qt writes 1e-5 as "1e-05", so the exponent is rebuilt below: the sign is remembered, sign
    // and leading zeros are dropped, and a minus alone is put back, giving "1E-5".
    QString s = QString::number(v, 'g', 15);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString exp = s.mid(e + 1);
        bool neg = exp.startsWith(QLatin1Char('-'));
        exp.remove(QLatin1Char('+')).remove(QLatin1Char('-'));
        while (exp.size() > 1 && exp.startsWith(QLatin1Char('0'))) exp.remove(0, 1);
        s = s.left(e) + QLatin1Char('E') + (neg ? QStringLiteral("-") : QString()) + exp;
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// Digits of |v| rounded half away from zero at `casas` decimals.
void digitos(double v, int casas, QString &inteira, QString &fracao) {
    const long double escala = std::pow(10.0L, casas);
    const long double x = std::fabs(static_cast<long double>(v)) * escala;
    // Below this bound the scaled value fits a qint64, so the rounding can be done on an integer.
    // With 1.005 at 2 decimals, x is about 100.49999999999999; adding 0.5 and the nudge passes
    // 101, and the result is "1" and "01".
    if (x < 9e17L) {
        // The nudge absorbs binary noise such as 1.005 -> 1.00499999.
        const qint64 n = static_cast<qint64>(std::floor(x + 0.5L + x * 1e-15L));
        QString s = QString::number(n);
        // Pads so that at least one digit is left for the integer part: 0.05 at 2 decimals gives n
        // = 5, then "005", split into "0" and "05".
        if (s.size() <= casas) s = QString(casas - s.size() + 1, QLatin1Char('0')) + s;
        inteira = s.left(s.size() - casas);
        fracao = s.right(casas);
    } else {
        // Too large for the integer route, so Qt writes the digits; without decimals there is no
        // point to find, and the whole text is the integer part.
        const QString s = QString::number(std::fabs(v), 'f', casas);
        const qsizetype p = s.indexOf(QLatin1Char('.'));
        inteira = p < 0 ? s : s.left(p);
        fracao = p < 0 ? QString() : s.mid(p + 1);
    }
}

// Splits a number format at the semicolons outside quotes, so "0;'a;b'" has two sections. The
// quotes stay in the text because aplicarSecao needs them to tell literals from placeholders. The
// result has at least one section, even for an empty format, which is why FormatarNumero can read
// s[0] unchecked.
QStringList secoes(const QString &formato) {
    QStringList r;
    QString atual;
    QChar aspas;
    for (QChar c : formato) {
        if (!aspas.isNull()) {
            if (c == aspas) aspas = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
        } else if (c == QLatin1Char(';')) {
            r << atual;
            atual.clear();
            continue;
        }
        atual += c;
    }
    r << atual;
    return r;
}

// Outside quotes these four characters are placeholders; aplicarSecao copies anything else as
// literal text.
bool ehMarcador(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') ||
           c == QLatin1Char(',');
}

// One section of a number format, applied to |v|.
QString aplicarSecao(double v, const QString &secao) {
    // Split into items: placeholders and literals (quotes removed).
    struct Item { QChar c; bool literal; };
    QList<Item> itens;
    for (qsizetype i = 0; i < secao.size(); ++i) {
        const QChar c = secao[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype fim = secao.indexOf(c, i + 1);
            // A quote that is never closed takes the rest of the section as literal. Otherwise i
            // is left on the closing quote, and the loop's increment steps over it.
            const qsizetype ate = fim < 0 ? secao.size() : fim;
            for (qsizetype j = i + 1; j < ate; ++j) itens.append({secao[j], true});
            i = ate;
        } else {
            itens.append({c, !ehMarcador(c)});
        }
    }
    // These bounds cut the section in three: literals before the first placeholder are the prefix,
    // those after the last are the suffix, and the number goes between. Only the first point
    // separates the decimals.
    qsizetype primeiro = -1, ultimo = -1, ponto = -1;
    for (qsizetype i = 0; i < itens.size(); ++i)
        if (!itens[i].literal) {
            if (primeiro < 0) primeiro = i;
            ultimo = i;
            if (ponto < 0 && itens[i].c == QLatin1Char('.')) ponto = i;
        }
    QString prefixo, sufixo;
    // A section without placeholders is plain text and the number is not shown: "0;;'zero'" writes
    // "zero" for 0.
    if (primeiro < 0) {
        for (const Item &it : itens) prefixo += it.c;
        return prefixo;
    }
    for (qsizetype i = 0; i < primeiro; ++i) prefixo += itens[i].c;
    for (qsizetype i = ultimo + 1; i < itens.size(); ++i) sufixo += itens[i].c;

    // Exclusive end of the integer part: the decimal point, or just past the last placeholder when
    // there is none.
    const qsizetype fimInteira = ponto < 0 ? ultimo + 1 : ponto;
    bool milhar = false, literalNoMeio = false;
    int minInteira = 0, marcadoresInteira = 0;
    bool achouZero = false;
    for (qsizetype i = primeiro; i < fimInteira; ++i) {
        const Item &it = itens[i];
        if (it.literal) { literalNoMeio = true; continue; }
        if (it.c == QLatin1Char(',')) { milhar = true; continue; }
        ++marcadoresInteira;
        // From the first "0" on, each digit placeholder demands a digit, even a "#": "#,##0" asks
        // for at least one digit, "0#" for two.
        if (it.c == QLatin1Char('0')) achouZero = true;
        if (achouZero) ++minInteira;
    }
    int maxCasas = 0, minCasas = 0;
    if (ponto >= 0)
        for (qsizetype i = ponto + 1; i <= ultimo; ++i) {
            if (itens[i].literal || itens[i].c == QLatin1Char(',') || itens[i].c == QLatin1Char('.'))
                continue;
            ++maxCasas;
            // The last "0" fixes how many decimals must stay; "#" after it are optional. With
            // "0.0#", the maximum is 2 and the minimum 1, so 1.25 gives "1,25", 1.5 gives "1,5"
            // and 1 gives "1,0".
            if (itens[i].c == QLatin1Char('0')) minCasas = maxCasas;
        }

    QString inteira, fracao;
    // Rounds at the maximum first; only then are trailing zeros beyond the minimum cut. Cutting
    // decimals before rounding would change the value shown.
    digitos(v, maxCasas, inteira, fracao);
    while (fracao.size() > minCasas && fracao.endsWith(QLatin1Char('0'))) fracao.chop(1);
    // Without a "0" in the integer part a lone zero is not shown: 0.5 with "#.00" gives ",50".
    if (inteira == QLatin1String("0") && minInteira == 0) inteira.clear();
    if (inteira.size() < minInteira) inteira = QString(minInteira - inteira.size(), QLatin1Char('0')) + inteira;

    QString parteInteira;
    if (literalNoMeio) {
        // A template such as "00000-000": digits fill the placeholders from the right,
        // extra digits go in front; a literal shows once a digit stands on its left.
        qsizetype k = inteira.size();
        QString saida;
        // With "###-###", 1234 becomes "1-234", while 12 stays "12" because no digit is left when
        // the dash is reached. Commas in such a template are skipped, so it gets no thousands
        // separators.
        for (qsizetype i = fimInteira - 1; i >= primeiro; --i) {
            const Item &it = itens[i];
            if (it.literal) {
                if (k > 0) saida.prepend(it.c);
            } else if (it.c != QLatin1Char(',')) {
                if (k > 0) saida.prepend(inteira[--k]);
            }
        }
        // More digits than placeholders are kept rather than lost: 12345678 with "###-###" gives
        // "12345-678".
        if (k > 0) saida.prepend(inteira.left(k));
        parteInteira = saida;
    } else if (milhar) {
        for (qsizetype i = 0; i < inteira.size(); ++i) {
            // A dot goes wherever a multiple of three digits remains: 1234567 gets one before the
            // 2 and one before the 5, giving "1.234.567".
            if (i > 0 && (inteira.size() - i) % 3 == 0) parteInteira += QLatin1Char('.');
            parteInteira += inteira[i];
        }
    } else {
        parteInteira = inteira;
    }
    QString r = prefixo + parteInteira;
    if (!fracao.isEmpty()) r += QLatin1Char(',') + fracao;
    // Literals after the decimal point but before the last placeholder are rare; kept at the end.
    if (ponto >= 0)
        for (qsizetype i = ponto + 1; i <= ultimo; ++i)
            if (itens[i].literal) r += itens[i].c;
    return r + sufixo;
}

// Length of the run of one letter starting at i, ignoring case, so "DD" reads like "dd". The
// caller guarantees that i is inside the text.
int contarIguais(const QString &f, qsizetype i) {
    const QChar c = f[i].toLower();
    int n = 1;
    while (i + n < f.size() && f[i + n].toLower() == c) ++n;
    return n;
}

// True for empty text and for what an unfilled mask leaves, such as "  /  /    " or "__/__/____";
// LerTexto turns these into null instead of an error.
bool somenteBrancos(const QString &t) {
    for (QChar c : t)
        if (!c.isSpace() && c != QLatin1Char('/') && c != QLatin1Char(':') && c != QLatin1Char('-') &&
            c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char('_'))
            return false;
    return true;
}

// Accepts yyyy-mm-dd, d/m/y with slashes, and bare digits as ddmmyy or ddmmyyyy. Use d only when
// the result is true, since an impossible day such as 31/02/2024 leaves an invalid date in it.
bool lerData(const QString &t, QDate &d) {
    const QString s = t.trimmed();
    int dia = 0, mes = 0, ano = 0;
    if (s.size() == 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-')) {
        d = QDate::fromString(s, Qt::ISODate);
        return d.isValid();
    }
    const QStringList p = s.split(QLatin1Char('/'));
    bool ok1 = false, ok2 = false, ok3 = false;
    if (p.size() == 3) {
        dia = p[0].trimmed().toInt(&ok1);
        mes = p[1].trimmed().toInt(&ok2);
        const QString a = p[2].trimmed();
        ano = a.toInt(&ok3);
        // Years of one or two digits are put in a century: 49 becomes 2049 and 50 becomes 1950. A
        // year typed with four digits is taken as it is.
        if (ok3 && a.size() <= 2) ano += ano < 50 ? 2000 : 1900;
    } else if (s.size() == 8 || s.size() == 6) {
        for (QChar c : s)
            if (!c.isDigit()) return false;
        dia = s.left(2).toInt(&ok1);
        mes = s.mid(2, 2).toInt(&ok2);
        ano = s.mid(4).toInt(&ok3);
        if (s.size() == 6) ano += ano < 50 ? 2000 : 1900;
    }
    // The flags start false, so a text of any other shape, which sets none of them, is refused
    // here.
    if (!(ok1 && ok2 && ok3)) return false;
    d = QDate(ano, mes, dia);
    return d.isValid();
}

bool lerHora(const QString &t, QTime &h) {
    const QStringList p = t.trimmed().split(QLatin1Char(':'));
    if (p.size() < 2 || p.size() > 3) return false;
    // ok3 starts true because seconds may be left out; "08:05" is read with zero seconds.
    bool ok1, ok2, ok3 = true;
    const int hh = p[0].trimmed().toInt(&ok1), mm = p[1].trimmed().toInt(&ok2);
    double ss = p.size() == 3 ? p[2].trimmed().toDouble(&ok3) : 0;
    if (!(ok1 && ok2 && ok3)) return false;
    // The fraction of the seconds becomes milliseconds, so "08:05:30.5" ends in 500 ms. QTime
    // itself rejects hours, minutes or seconds out of range.
    h = QTime(hh, mm, int(ss), int(std::lround((ss - int(ss)) * 1000)));
    return h.isValid();
}

bool lerReal(const QString &t, double &v) {
    QString s = t.trimmed();
    s.remove(QLatin1Char(' '));
    // A comma marks the decimals, so the dots must be thousands: "1.234,56" is 1234.56. Without a
    // comma, several dots are thousands too, as in "1.234.567", but a single dot is the decimal
    // point: "1.234" is 1.234.
    if (s.contains(QLatin1Char(','))) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (s.count(QLatin1Char('.')) > 1) {
        s.remove(QLatin1Char('.'));
    }
    bool ok = false;
    v = s.toDouble(&ok);
    return ok && std::isfinite(v);
}

}  // namespace

QString TextoValor(const QVariant &valor, FieldType tipo) {
    if (valor.isNull()) return QString();
    switch (tipo) {
    case FieldType::Integer:
    case FieldType::LargeInt: return QString::number(valor.toLongLong());
    case FieldType::Float: return textoReal(valor.toDouble());
    case FieldType::Date: return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Time: return valor.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldType::DateTime: {
        const QDateTime dt = valor.toDateTime();
        // Midnight is shown as the date alone. LerTexto reads a date without a time as midnight,
        // so the value survives the round trip.
        if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case FieldType::Boolean: return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob: return TextoDeBytes(valor.toByteArray());
    default: return valor.toString();
    }
}

QString TextoFormatado(const QVariant &valor, FieldType tipo, const QString &formato) {
    if (formato.isEmpty() || valor.isNull()) return TextoValor(valor, tipo);
    switch (tipo) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float: return FormatarNumero(valor.toDouble(), formato);
    case FieldType::Date: return FormatarDataHora(valor.toDate().startOfDay(), formato);
    // FormatarDataHora needs a valid date, so a bare time borrows this fixed day; a day, month or
    // year placeholder in the format would print it.
    case FieldType::Time: return FormatarDataHora(QDateTime(QDate(1899, 12, 30), valor.toTime()), formato);
    case FieldType::DateTime: return FormatarDataHora(valor.toDateTime(), formato);
    default: return TextoValor(valor, tipo);
    }
}

QString FormatarNumero(double valor, const QString &formato) {
    if (formato.isEmpty()) return textoReal(valor);
    const QStringList s = secoes(formato);
    // The negative section gets the value without its sign and must show the sign itself: -5 with
    // "0.00;(0.00)" gives "(5,00)". If that section is empty, the first one is used and the minus
    // is added below.
    if (valor < 0 && s.size() >= 2 && !s[1].isEmpty()) return aplicarSecao(-valor, s[1]);
    // Only an exact zero takes the third section; 0.001 goes through the first even when it rounds
    // to "0,00".
    if (valor == 0 && s.size() >= 3 && !s[2].isEmpty()) return aplicarSecao(0, s[2]);
    QString r = aplicarSecao(valor, s[0]);
    // A negative that rounds to zero digits shows no sign.
    bool temDigito = false;
    // aplicarSecao works on the absolute value, so the sign depends on what was written: -0.004
    // with "0.00" gives "0,00", and -0.006 gives "-0,01".
    for (QChar c : r)
        if (c.isDigit() && c != QLatin1Char('0')) temDigito = true;
    if (valor < 0 && temDigito) r.prepend(QLatin1Char('-'));
    return r;
}

QString FormatarDataHora(const QDateTime &valor, const QString &formato) {
    if (!valor.isValid()) return QString();
    const QDate d = valor.date();
    const QTime t = valor.time();
    const QLocale &l = localeBr();
    QString r;
    // Tells whether "m" means minutes. An hour sets it, separators and quoted text leave it alone,
    // and other placeholders clear it: in "dd/mm/yyyy hh:mm" the first "mm" is the month and the
    // second the minutes, as in "hh'h'mm".
    bool aposHora = false;
    for (qsizetype i = 0; i < formato.size();) {
        const QChar c = formato[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype fim = formato.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? formato.size() : fim;
            r += formato.mid(i + 1, ate - i - 1);
            // Steps past the closing quote; with an unclosed quote this goes beyond the end and
            // stops the loop.
            i = ate + 1;
            continue;
        }
        const int n = contarIguais(formato, i);
        switch (c.toLower().unicode()) {
        case 'd':
            if (n == 1) r += QString::number(d.day());
            else if (n == 2) r += QString::asprintf("%02d", d.day());
            else if (n == 3) r += l.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else if (n == 4) r += l.dayName(d.dayOfWeek(), QLocale::LongFormat);
            else r += d.toString(QStringLiteral("dd/MM/yyyy"));
            aposHora = false;
            break;
        case 'm':
            // Only "m" and "mm" can be minutes; three or more letters give the month name even
            // after an hour.
            if (aposHora && n <= 2) {
                r += n == 1 ? QString::number(t.minute()) : QString::asprintf("%02d", t.minute());
            } else if (n == 1) r += QString::number(d.month());
            else if (n == 2) r += QString::asprintf("%02d", d.month());
            else if (n == 3) r += l.monthName(d.month(), QLocale::ShortFormat);
            else r += l.monthName(d.month(), QLocale::LongFormat);
            aposHora = false;
            break;
        case 'y':
            r += n <= 2 ? QString::asprintf("%02d", d.year() % 100) : QString::asprintf("%04d", d.year());
            aposHora = false;
            break;
        case 'h':
            r += n == 1 ? QString::number(t.hour()) : QString::asprintf("%02d", t.hour());
            aposHora = true;
            break;
        case 'n':
            r += n == 1 ? QString::number(t.minute()) : QString::asprintf("%02d", t.minute());
            aposHora = false;
            break;
        case 's':
            r += n == 1 ? QString::number(t.second()) : QString::asprintf("%02d", t.second());
            aposHora = false;
            break;
        case 'z':
            r += n < 3 ? QString::number(t.msec()) : QString::asprintf("%03d", t.msec());
            aposHora = false;
            break;
        case 't':
            r += t.toString(n == 1 ? QStringLiteral("hh:mm") : QStringLiteral("hh:mm:ss"));
            aposHora = false;
            break;
        case 'c':
            r += d.toString(QStringLiteral("dd/MM/yyyy"));
            // The time is left out at midnight, as in TextoValor.
            if (t != QTime(0, 0)) r += t.toString(QStringLiteral(" hh:mm:ss"));
            aposHora = false;
            break;
        default:
            r += QString(n, c);  // separators and other literals keep the hour context
            break;
        }
        i += n;
    }
    return r;
}

// valor is written only when the text is accepted, so after a false result it still holds what the
// caller had.
bool LerTexto(const QString &texto, FieldType tipo, QVariant &valor) {
    // Text types come before the test for blanks, because there an empty string or a lone "/" is a
    // value and must not become null.
    if (tipo == FieldType::String || tipo == FieldType::Memo || tipo == FieldType::Unknown) {
        valor = texto;
        return true;
    }
    if (tipo == FieldType::Blob) {
        valor = texto.toUtf8();
        return true;
    }
    if (somenteBrancos(texto)) {
        valor = QVariant();
        return true;
    }
    switch (tipo) {
    case FieldType::Integer:
    case FieldType::LargeInt: {
        QString s = texto.trimmed();
        // Dots can only be thousands in a whole number, so "1.234" is 1234 here, while lerReal
        // reads 1.234.
        s.remove(QLatin1Char('.'));
        bool ok = false;
        const qint64 n = s.toLongLong(&ok);
        // The number is parsed in 64 bits and then checked, so "3000000000" is refused for Integer
        // instead of wrapping, and accepted for LargeInt.
        if (!ok || (tipo == FieldType::Integer && (n < INT_MIN || n > INT_MAX))) return false;
        valor = tipo == FieldType::Integer ? QVariant(int(n)) : QVariant(n);
        return true;
    }
    case FieldType::Float: {
        double v;
        if (!lerReal(texto, v)) return false;
        valor = v;
        return true;
    }
    case FieldType::Date: {
        QDate d;
        if (!lerData(texto, d)) return false;
        valor = d;
        return true;
    }
    case FieldType::Time: {
        QTime h;
        if (!lerHora(texto, h)) return false;
        valor = h;
        return true;
    }
    case FieldType::DateTime: {
        QString s = texto.trimmed();
        // Lets the ISO form "2024-12-31T08:05" be split at the space like the Brazilian one.
        s.replace(QLatin1Char('T'), QLatin1Char(' '));
        const qsizetype esp = s.indexOf(QLatin1Char(' '));
        QDate d;
        QTime h(0, 0);
        if (!lerData(esp < 0 ? s : s.left(esp), d)) return false;
        // A date alone, or one followed by the blanks of an unfilled time such as "31/12/2024
        // :", keeps the midnight set above. Any other text after the date must be a valid time.
        if (esp >= 0 && !somenteBrancos(s.mid(esp)) && !lerHora(s.mid(esp + 1), h)) return false;
        valor = QDateTime(d, h);
        return true;
    }
    // Words outside these two lists are refused, not taken as false.
    case FieldType::Boolean: {
        const QString s = texto.trimmed().toUpper();
        if (s == QLatin1String("S") || s == QLatin1String("SIM") || s == QLatin1String("TRUE") ||
            s == QLatin1String("T") || s == QLatin1String("1"))
            valor = true;
        else if (s == QLatin1String("N") || s == QStringLiteral("NÃO") || s == QLatin1String("NAO") ||
                 s == QLatin1String("FALSE") || s == QLatin1String("F") || s == QLatin1String("0"))
            valor = false;
        else
            return false;
        return true;
    }
    default: return false;
    }
}

// After a false result saida is not dependable: the date and time cases have already set it to
// null, others leave it untouched.
bool ConverterValor(const QVariant &entrada, FieldType tipo, QVariant &saida) {
    if (entrada.isNull() || !entrada.isValid()) {
        saida = QVariant();
        return true;
    }
    const int orig = entrada.metaType().id();
    // Text for a typed field follows the rules of typed input, so "31/12/2024" and "1.234,5"
    // convert here just as they do in an editor.
    if (orig == QMetaType::QString && tipo != FieldType::String && tipo != FieldType::Memo)
        return LerTexto(entrada.toString(), tipo, saida);
    bool ok = true;
    switch (tipo) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Unknown:
        // Reals and dates go through TextoValor because QVariant's own text would not be the
        // Brazilian one: 1234.5 must become "1234,5".
        switch (orig) {
        case QMetaType::Double:
        case QMetaType::Float: saida = TextoValor(entrada, FieldType::Float); break;
        case QMetaType::QDate: saida = TextoValor(entrada, FieldType::Date); break;
        case QMetaType::QDateTime: saida = TextoValor(entrada, FieldType::DateTime); break;
        default: saida = entrada.toString();
        }
        return true;
    case FieldType::Integer: {
        // A double is rounded to the nearest integer, so 2.7 becomes 3; ok stays true on that path
        // and the range check decides.
        const qint64 n = orig == QMetaType::Double ? qRound64(entrada.toDouble()) : entrada.toLongLong(&ok);
        if (!ok || n < INT_MIN || n > INT_MAX) return false;
        saida = int(n);
        return true;
    }
    case FieldType::LargeInt: {
        const qint64 n = orig == QMetaType::Double ? qRound64(entrada.toDouble()) : entrada.toLongLong(&ok);
        if (!ok) return false;
        saida = n;
        return true;
    }
    case FieldType::Float: {
        const double v = entrada.toDouble(&ok);
        if (!ok) return false;
        saida = v;
        return true;
    }
    case FieldType::Date: {
        const QDate d = orig == QMetaType::QDateTime ? entrada.toDateTime().date() : entrada.toDate();
        saida = d.isValid() ? QVariant(d) : QVariant();
        // An invalid QDate counts as an empty date and gives null with success; another type that
        // yields no date is a failed conversion. Time and DateTime below follow the same idea.
        return d.isValid() || orig == QMetaType::QDate;
    }
    case FieldType::Time: {
        const QTime t = orig == QMetaType::QDateTime ? entrada.toDateTime().time() : entrada.toTime();
        saida = t.isValid() ? QVariant(t) : QVariant();
        return t.isValid() || orig == QMetaType::QTime;
    }
    case FieldType::DateTime: {
        QDateTime dt = orig == QMetaType::QDate ? entrada.toDate().startOfDay() : entrada.toDateTime();
        saida = dt.isValid() ? QVariant(dt) : QVariant();
        return dt.isValid() || orig == QMetaType::QDateTime || orig == QMetaType::QDate;
    }
    case FieldType::Boolean:
        saida = entrada.toBool();
        return true;
    case FieldType::Blob:
        saida = entrada.toByteArray();
        return true;
    }
    return false;
}

// Builds Qt's mask and literais together, so that TextoParaGravar can later find the literals by
// position. For "!99/99/9999;1;_" the Qt mask is "00/00/0000;_", and literais holds a slash at
// positions 2 and 5 and null characters elsewhere.
MascaraEdicao MascaraEdicao::Ler(const QString &mascara) {
    MascaraEdicao m;
    if (mascara.isEmpty()) return m;
    QString corpo = mascara;
    // "mask;save;blank": the last two fields, when present, are the flags.
    const QStringList partes = mascara.split(QLatin1Char(';'));
    if (partes.size() >= 3) {
        corpo = partes.mid(0, partes.size() - 2).join(QLatin1Char(';'));
        // Only "0" turns the saving of literals off; an empty or other flag leaves it on.
        m.salvarLiterais = partes[partes.size() - 2].trimmed() != QLatin1String("0");
        if (!partes.last().isEmpty()) m.branco = partes.last()[0];
    } else if (partes.size() == 2) {
        corpo = partes[0];
        m.salvarLiterais = partes[1].trimmed() != QLatin1String("0");
    }
    // Characters with a meaning in a QLineEdit mask. A literal among them needs a backslash, or Qt
    // would treat it as an input position: "D" is plain text in the forms' notation but a digit
    // class in Qt.
    static const QString metaQt = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\");
    QString qt;
    for (qsizetype i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo[i];
        // Adds a fixed character to both strings. The backslash goes only into the Qt mask because
        // it takes no position on screen; literais must keep one entry for each character shown.
        auto literal = [&](QChar l) {
            if (metaQt.contains(l)) qt += QLatin1Char('\\');
            qt += l;
            m.literais += l;
        };
        switch (c.unicode()) {
        // Dropped, since in Qt "!" ends case conversion; that is why "<>" below is what produces
        // it. The case switches add nothing to literais, as they take no position.
        case '!': break;
        case '>': qt += QLatin1Char('>'); break;
        case '<':
            if (i + 1 < corpo.size() && corpo[i + 1] == QLatin1Char('>')) {
                qt += QLatin1Char('!');
                ++i;
            } else {
                qt += QLatin1Char('<');
            }
            break;
        case '\\':
            if (i + 1 < corpo.size()) literal(corpo[++i]);
            break;
        // In both notations a capital letter is a required character and a small one an optional
        // character; the null character marks the position as input.
        case 'L': qt += QLatin1Char('A'); m.literais += QChar(); break;
        case 'l': qt += QLatin1Char('a'); m.literais += QChar(); break;
        case 'A': qt += QLatin1Char('N'); m.literais += QChar(); break;
        case 'a': qt += QLatin1Char('n'); m.literais += QChar(); break;
        case 'C': qt += QLatin1Char('X'); m.literais += QChar(); break;
        case 'c': qt += QLatin1Char('x'); m.literais += QChar(); break;
        // The two digit codes are swapped: the required digit is "0" in the forms and "9" in Qt,
        // the optional one the other way round.
        case '0': qt += QLatin1Char('9'); m.literais += QChar(); break;
        case '9': qt += QLatin1Char('0'); m.literais += QChar(); break;
        case '#': qt += QLatin1Char('#'); m.literais += QChar(); break;
        case '_': literal(QLatin1Char(' ')); break;
        default: literal(c); break;
        }
    }
    m.mascaraQt = qt + QLatin1Char(';') + m.branco;
    return m;
}

// The text must be the displayed one, with all positions of the mask present, or the comparison
// with literais by index would drop the wrong characters. With "99999-999;0", "01234-567" is
// stored as "01234567". Characters beyond the mask are kept. Blanks at the end are trimmed, but
// those between filled positions stay.
QString MascaraEdicao::TextoParaGravar(const QString &textoExibido) const {
    if (mascaraQt.isEmpty() || salvarLiterais) return textoExibido;
    QString r;
    for (qsizetype i = 0; i < textoExibido.size(); ++i)
        if (i >= literais.size() || literais[i].isNull()) r += textoExibido[i];
    while (r.endsWith(QLatin1Char(' '))) r.chop(1);
    return r;
}

}  // namespace zv::sql
