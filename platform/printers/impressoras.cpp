/*
 * Picks printers by name for the program and points a QPrinter at the one chosen. The list and the
 * default come through LerSistema, which asks an installed source or else Qt afresh on each call,
 * so neither is cached here. Two function-local statics hold the shared state: the replaceable
 * source and the current printer's name. PDF output sits in the list like one more printer, and
 * PrepararImpressora is where the two kinds part.
 */
#include "platform/printers/impressoras.h"

#include "platform/sistema/sistema.h"

#include <QtCore/QDir>
#include <QtGui/QPageSize>
#include <QtCore/QFileInfo>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <cmath>

namespace zv::plataforma {

namespace {

ImpressorasSistema LerImpressorasQt() {
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName(), {}};
}

FonteImpressoras &Fonte() {
    static FonteImpressoras fonte;
    return fonte;
}

ImpressorasSistema LerSistema() { return Fonte() ? Fonte()() : LerImpressorasQt(); }

QString &Atual() {
    static QString atual;
    return atual;
}

}  // namespace

// The old source is moved out before the new one is stored, so the caller can pass it back later
// to undo the replacement.
FonteImpressoras DefinirFonteImpressoras(FonteImpressoras fonte) {
    FonteImpressoras anterior = std::move(Fonte());
    Fonte() = std::move(fonte);
    return anterior;
}

QStringList ListarImpressorasDisponiveis() {
    QStringList nomes = LerSistema().nomes;
    nomes.removeAll(QString());
    // A system queue called "PDF" (cups-pdf) is shadowed by ours: the name always means pdf/.
    nomes.removeAll(NomeImpressoraPdf);
    // Appending after the removal leaves the name in the list exactly once and last: PDF, Caixa
    // becomes Caixa, PDF.
    nomes.append(NomeImpressoraPdf);
    return nomes;
}

QString ImpressoraPadrao() {
    const ImpressorasSistema s = LerSistema();
    return s.padrao.isEmpty() ? NomeImpressoraPdf : s.padrao;
}

QString ImpressoraAtual() {
    if (!Atual().isEmpty()) return Atual();
    return ImpressoraPadrao();
}

// Stored as given, without a look at the list; a name that matches no entry shows up later as -1
// from IndiceImpressoraAtual.
void DefinirImpressoraAtual(const QString &nome) { Atual() = nome; }

int IndiceImpressoraLista(const QString &nome) {
    const QString procurado = nome.trimmed();
    if (procurado.isEmpty()) return -1;
    const QStringList nomes = ListarImpressorasDisponiveis();
    for (int i = 0; i < nomes.size(); ++i)
        if (nomes[i].trimmed().compare(procurado, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString NomeImpressoraLista(const QString &nome) {
    const int i = IndiceImpressoraLista(nome);
    return i < 0 ? QString() : ListarImpressorasDisponiveis().at(i);
}

int IndiceImpressoraAtual() { return IndiceImpressoraLista(ImpressoraAtual()); }

QSizeF PapelImpressora(const QString &nome) {
    const QSizeF a4(2100, 2970);
    if (EhImpressoraPdf(nome)) return a4;
    QSizeF mm;
    if (Fonte()) {
        mm = Fonte()().papeis.value(nome);
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(nome);
        if (!info.isNull()) mm = info.defaultPageSize().size(QPageSize::Millimeter);
    }
    if (mm.width() <= 0 || mm.height() <= 0) return a4;
    // Millimetres become whole tenths: 215.9 x 279.4 gives 2159 x 2794.
    return QSizeF(std::round(mm.width() * 10), std::round(mm.height() * 10));
}

bool EhImpressoraPdf(const QString &nome) { return nome == NomeImpressoraPdf; }

QString PastaPdf() { return PastaInicial() + QStringLiteral("/pdf"); }

QString NovoArquivoPdf(const QString &documento) {
    QString base = documento.trimmed();
    static const QString proibidos = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : base)
        if (proibidos.contains(c) || c.unicode() < 32) c = QLatin1Char('_');
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        base = QStringLiteral("documento");
    const QString pasta = PastaPdf();
    QString nome = pasta + QLatin1Char('/') + base + QStringLiteral(".pdf");
    // Only a name is chosen and no file is created, so a second call before the first file exists
    // returns the same name. "Nota 1/2" gives "Nota 1_2.pdf", then "Nota 1_2 (2).pdf".
    for (int n = 2; QFileInfo::exists(nome); ++n)
        nome = pasta + QLatin1Char('/') + base + QStringLiteral(" (%1).pdf").arg(n);
    return nome;
}

QString PrepararImpressora(QPrinter &printer, const QString &nome, const QString &documento) {
    if (!EhImpressoraPdf(nome)) {
        // Set on each call, because an earlier job may have left the same QPrinter in PDF format.
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(nome);
        return QString();
    }
    QDir().mkpath(PastaPdf());
    const QString arquivo = NovoArquivoPdf(documento);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(arquivo);
    return arquivo;
}

}  // namespace zv::plataforma
