#pragma once
// The printers the program can use: the system's printers (through Qt, which asks CUPS) and
// a printer named "PDF", always present, that writes PDF files into pdf/ under the start-up
// folder. "PDF" is the default when the system has no default printer, so a machine without
// printers can still print. The program keeps its own current printer and never changes the
// system's default.
#include <QtCore/QHash>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QPrinter;

namespace zv::plataforma {

inline const QString NomeImpressoraPdf = QStringLiteral("PDF");

struct ImpressorasSistema {
    QStringList nomes;  // the system's printers, in its order
    QString padrao;     // the system's default; empty when it has none
    // Paper of each printer in mm (tests); empty: asked of the system when needed.
    QHash<QString, QSizeF> papeis;
};

// Where the system's printers come from; throws std::exception when they cannot be read.
using FonteImpressoras = std::function<ImpressorasSistema()>;
// Replaces the source (tests); an empty function restores the system's. Returns the previous one.
FonteImpressoras DefinirFonteImpressoras(FonteImpressoras fonte);

// The system's printers followed by "PDF" (a system queue of that name is shadowed by ours).
// Throws when the system's printers cannot be read.
QStringList ListarImpressorasDisponiveis();
// The system's default printer, or "PDF" when it has none. Throws like the list.
QString ImpressoraPadrao();

// The program's own current printer: the default until the program chooses another one.
QString ImpressoraAtual();
void DefinirImpressoraAtual(const QString &nome);  // empty: back to the default

// Position of a printer in the list, the name compared trimmed and without case; -1 when absent.
int IndiceImpressoraLista(const QString &nome);
// The list entry for a name given in any case; empty when absent.
QString NomeImpressoraLista(const QString &nome);
// Position of the program's current printer in the list (-1 when it left the system).
int IndiceImpressoraAtual();

// Default paper of a printer in tenths of a millimetre (the unit of printer drivers);
// A4 (2100 x 2970) for "PDF" and when the printer does not tell.
QSizeF PapelImpressora(const QString &nome);

bool EhImpressoraPdf(const QString &nome);
QString PastaPdf();  // pdf/ under the start-up folder
// A new file name under pdf/ for a document: "<documento>.pdf", or "<documento> (2).pdf"... when
// one exists. Characters a file name cannot hold become "_".
QString NovoArquivoPdf(const QString &documento);

// Points the printer at the named printer; for "PDF", at a new PDF file for the document
// (the folder is created). Returns the PDF file name, or an empty text for a real printer.
QString PrepararImpressora(QPrinter &printer, const QString &nome, const QString &documento);

}  // namespace zv::plataforma
