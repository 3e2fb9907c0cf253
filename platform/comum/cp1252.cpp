#include "platform/comum/cp1252.h"

#include <QtCore/QStringDecoder>

namespace zv {

namespace {
// Code points of 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t kAltos[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char byteCp1252(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
    for (int k = 0; k < 32; ++k)
        if (kAltos[k] != 0 && kAltos[k] == u) return char(0x80 + k);
    return '?';
}
}  // namespace

void AnexarCp1252(QByteArray &destino, QStringView texto) {
    const qsizetype inicio = destino.size();
    destino.resize(inicio + texto.size());
    char *p = destino.data() + inicio;
    qsizetype n = 0;
    const char16_t *u = texto.utf16();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (u[i] < 0x80) {  // most of every file
            p[n++] = char(u[i]);
            continue;
        }
        const QChar c = texto[i];
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            ++i;  // one character outside the code page
            p[n++] = '?';
            continue;
        }
        p[n++] = byteCp1252(c.unicode());
    }
    destino.resize(inicio + n);
}

QByteArray ParaCp1252(const QString &texto) {
    QByteArray out;
    AnexarCp1252(out, texto);
    return out;
}

QString DeCp1252(const QByteArray &bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F)
            out.append(QChar(kAltos[b - 0x80] ? kAltos[b - 0x80] : char16_t(0xFFFD)));
        else
            out.append(QChar(char16_t(b)));
    }
    return out;
}

QString TextoDeBytes(const QByteArray &bytes) {
    // A leading byte-order mark is part of what was written, not a hint to drop.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString texto = utf8(bytes);
    return utf8.hasError() ? DeCp1252(bytes) : texto;
}

}  // namespace zv
