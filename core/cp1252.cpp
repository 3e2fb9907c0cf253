/*
 * Converts between Qt strings and Windows-1252 bytes. Both directions share one table for 0x80 to
 * 0x9F and copy every other value unchanged, since there byte and code point are equal.
 */
#include "core/cp1252.h"

namespace zv {

namespace {
// Code points of 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t kAltos[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

QByteArray ParaCp1252(const QString &texto) {
    QByteArray out;
    out.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        const char16_t u = c.unicode();
        // Consumes both halves of the pair, so an emoji gives one "?" and not two.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            ++i;  // one character outside the code page
            out.append('?');
            continue;
        }
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        // The table index gives the byte: the euro sign, 0x20AC, sits at index 0 and becomes 0x80.
        char byte = '?';
        for (int k = 0; k < 32; ++k)
            if (kAltos[k] != 0 && kAltos[k] == u) { byte = char(0x80 + k); break; }
        out.append(byte);
    }
    return out;
}

QString DeCp1252(const QByteArray &bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        // Where char is signed, 0xE9 would be negative and miss its code point.
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F)
            out.append(QChar(kAltos[b - 0x80] ? kAltos[b - 0x80] : char16_t(0xFFFD)));
        else
            out.append(QChar(char16_t(b)));
    }
    return out;
}

}  // namespace zv
