#pragma once
// Texts of field values in Brazilian formats, display formats of the forms ("#,##0.00",
// "dd/mm/yyyy hh:nn") and their edit masks ("!99/99/9999;1;_").
#include "platform/sql/field.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace zv::sql {

// Plain text of a value: "1234,5", "31/12/2024", "31/12/2024 08:05:00"; empty for null.
QString TextoValor(const QVariant &valor, FieldType tipo);
// Text by a display format; an empty format gives TextoValor.
QString TextoFormatado(const QVariant &valor, FieldType tipo, const QString &formato);
// Number by a format of digit placeholders: "0", "#", "." (decimals), "," (thousands),
// quoted or other literals, and sections positive;negative;zero.
QString FormatarNumero(double valor, const QString &formato);
// Date and time by a format of d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn,
// s, ss, z, zzz ("m" after an hour means minutes), "/" and ":" and quoted literals.
QString FormatarDataHora(const QDateTime &valor, const QString &formato);
// Reads typed text into a value of the type: Brazilian or plain numbers, dd/mm/yyyy or
// ISO dates; empty (or blanks of a mask) gives null for every type but text.
bool LerTexto(const QString &texto, FieldType tipo, QVariant &valor);
// A value converted to the type; false when it does not convert.
bool ConverterValor(const QVariant &entrada, FieldType tipo, QVariant &saida);

// An edit mask in the forms' notation "mask;save literals;blank" turned into Qt's.
struct MascaraEdicao {
    QString mascaraQt;        // for QLineEdit::setInputMask; empty without a mask
    bool salvarLiterais = true;
    QChar branco = QLatin1Char('_');
    QString literais;         // one char per position: the literal, or '\0' for input

    static MascaraEdicao Ler(const QString &mascara);
    // From the text a control shows (blanks as spaces) to the text to store.
    QString TextoParaGravar(const QString &textoExibido) const;
};

}  // namespace zv::sql
