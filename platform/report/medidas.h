#pragma once
// Text measures and value formats shared by the layout and every output. Text is
// measured once, unhinted at a high resolution, so a page breaks its lines the same way
// on the screen, the printer and in a PDF. Main thread only: the measures are cached.
#include "platform/report/relatorio.h"

#include <QtGui/QFont>

#include <memory>

class QTextDocument;

namespace zv::relatorio {

QFont FonteQt(const Fonte &fonte);

// The failure's text into *erro, when asked for, and false: how every output gives up.
inline bool Falha(QString *erro, const QString &texto) {
    if (erro) *erro = texto;
    return false;
}

// Width of a text and line spacing of a font, in mm.
double LarguraTexto(const QString &texto, const Fonte &fonte);
double AlturaLinha(const Fonte &fonte);

// Word wrap at a width in mm; explicit line breaks kept, words wider than the line split.
QStringList QuebrarLinhas(const QString &texto, const Fonte &fonte, double largura);
// The longest start of the text that fits the width.
QString CortarTexto(const QString &texto, const Fonte &fonte, double largura);

// Rich text (HTML) laid out at a width in mm, as the layout measures it and every output
// paints it: PontosRico units to the inch, no margin, the font as the default.
constexpr double PontosRico = 600;
std::unique_ptr<QTextDocument> DocumentoRico(const QString &html, const Fonte &fonte, double largura);
double AlturaRico(const QTextDocument &documento);  // mm
// The HTML of a stored RTF value read over the font; empty when the value is not RTF.
QString HtmlDeRtf(const QString &valor, const Fonte &fonte);

// A value as a report shows it: numbers in Brazilian form ("#,##0.00" -> 1.234,50; without
// a format the shortest form), dates "dd/MM/yyyy" unless a Qt date format is given.
QString FormatarValor(const QVariant &valor, const QString &formato = {});
// True for the integer and floating-point types, which stay numbers in a spreadsheet.
bool EhValorNumerico(const QVariant &valor);
// A number from a typed value or a text in either "1234.5" or "1.234,5" form.
double ParaNumero(const QVariant &valor, bool *ok = nullptr);

}  // namespace zv::relatorio
