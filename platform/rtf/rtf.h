#pragma once
// Rich text as the system stores it: RTF, read into and written from a QTextDocument.
// It knows paragraphs and their alignment, bold, italic, underline, strike-out, font, size,
// text colour, line breaks and tabs, and JPEG/PNG pictures. Other words and groups are
// skipped; text is never lost: a value that is not RTF, or RTF that cannot be read, is kept
// whole as plain text. Characters travel as Windows-1252 escapes, others as \u.
#include <QtCore/QByteArray>
#include <QtCore/QString>

class QTextDocument;
class QTextCursor;

namespace zv::rtf {

// Whether the value opens as RTF ("{\rtf", leading blanks allowed).
bool PareceRtf(const QString &valor);
// Fills the document (emptied first). False when the value was not RTF or could not be read:
// the document then holds the value as plain text.
bool LerRtf(const QString &valor, QTextDocument &documento);
QString EscreverRtf(const QTextDocument &documento);
// The text of a stored value without its formats (the value itself when it is not RTF).
QString TextoSimples(const QString &valor);

// The format of a picture by its first bytes: "png", "jpeg", "bmp", "gif" or empty.
QString FormatoFigura(const QByteArray &bytes);
// Puts a JPEG or PNG picture at the cursor, kept as its own bytes; false for anything else.
bool InserirFigura(QTextCursor &cursor, const QByteArray &bytes);

}  // namespace zv::rtf
