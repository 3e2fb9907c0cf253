/*
 * Checks how the printer list, the default and the program's current printer are worked out, and
 * how a QPrinter is prepared for a real queue or for a PDF file. The fixture swaps the source of
 * system printers for a fixed list and points ZELVAR_HOME at a temporary folder, under which the
 * PDF files are written. Source, current printer and environment variable outlast a single test,
 * so they are set before and put back after each one.
 */
#include "platform/printers/impressoras.h"

#include <QtCore/QByteArray>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace zv::plataforma;

namespace {

// A fixed set of system printers and a private start-up folder for each test.
class Impressoras : public ::testing::Test {
protected:
    void Sistema(QStringList nomes, QString padrao) {
        // The lists are captured by value because the source is called after this method has
        // returned. The empty last part means that no paper sizes are known.
        DefinirFonteImpressoras([nomes, padrao] { return ImpressorasSistema{nomes, padrao, {}}; });
    }
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        anterior = qgetenv("ZELVAR_HOME");
        qputenv("ZELVAR_HOME", home.path().toLocal8Bit());
        // An empty name clears the program's choice, so the current printer follows the default
        // again.
        DefinirImpressoraAtual(QString());
    }
    void TearDown() override {
        DefinirFonteImpressoras({});
        DefinirImpressoraAtual(QString());
        // qgetenv gives an empty array for a variable that was not set, so an empty one is removed
        // rather than set to nothing.
        if (anterior.isEmpty()) qunsetenv("ZELVAR_HOME");
        else qputenv("ZELVAR_HOME", anterior);
    }
    QTemporaryDir home;
    QByteArray anterior;
};

// A system printer does not become the default merely by being there: HP alone, with no system
// default, still gives PDF.
TEST_F(Impressoras, PdfIsAlwaysThereAndIsTheDefaultWithoutASystemDefault) {
    const struct { QStringList nomes; QString padrao; QStringList lista; QString esperado; } casos[] = {
        {{}, {}, {"PDF"}, "PDF"},
        {{"HP"}, {}, {"HP", "PDF"}, "PDF"},
        {{"HP", "Epson"}, "Epson", {"HP", "Epson", "PDF"}, "Epson"},
        // cups-pdf calls its queue "PDF": ours shadows it, listed once.
        {{"PDF", "HP"}, "PDF", {"HP", "PDF"}, "PDF"},
    };
    for (const auto &c : casos) {
        Sistema(c.nomes, c.padrao);
        EXPECT_EQ(ListarImpressorasDisponiveis(), c.lista) << c.nomes.join(',').toStdString();
        EXPECT_EQ(ImpressoraPadrao(), c.esperado);
        EXPECT_EQ(ImpressoraAtual(), c.esperado);
    }
}

TEST_F(Impressoras, TheProgramsCurrentPrinterLeavesTheSystemDefaultAlone) {
    Sistema({"HP", "Epson"}, "Epson");
    DefinirImpressoraAtual("HP");
    EXPECT_EQ(ImpressoraAtual(), "HP");
    EXPECT_EQ(ImpressoraPadrao(), "Epson");
    DefinirImpressoraAtual(QString());
    EXPECT_EQ(ImpressoraAtual(), "Epson");
}

TEST_F(Impressoras, AFailureToReadTheSystemsPrintersIsReported) {
    // The return type is spelled out because a body that only throws would be deduced as returning
    // void.
    DefinirFonteImpressoras([]() -> ImpressorasSistema { throw std::runtime_error("cups down"); });
    EXPECT_THROW(ListarImpressorasDisponiveis(), std::runtime_error);
    EXPECT_THROW(ImpressoraPadrao(), std::runtime_error);
}

TEST_F(Impressoras, TheRealSystemListEndsWithPdf) {
    DefinirFonteImpressoras({});
    // The machine's own printers are unknown, so just the rules that hold for any list are
    // checked.
    const QStringList nomes = ListarImpressorasDisponiveis();
    ASSERT_FALSE(nomes.isEmpty());
    EXPECT_EQ(nomes.last(), "PDF");
    EXPECT_EQ(nomes.count("PDF"), 1);
    EXPECT_FALSE(ImpressoraPadrao().isEmpty());
}

TEST_F(Impressoras, PdfPrinterWritesNewFilesUnderPdfFolder) {
    Sistema({}, {});
    QString arquivos[2];
    for (QString &arquivo : arquivos) {
        QPrinter printer;
        // Both rounds use the same title. Its slash would part folders in a path and becomes an
        // underscore; the second round finds the name taken and adds (2).
        arquivo = PrepararImpressora(printer, "PDF", "Relatório 1/2");
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        QPainter p;
        ASSERT_TRUE(p.begin(&printer));
        p.drawText(100, 100, "Zelvar");
        // The painter has to end before the size is read, as that is what finishes the file.
        p.end();
        EXPECT_TRUE(QFileInfo(arquivo).size() > 0) << arquivo.toStdString();
    }
    EXPECT_EQ(arquivos[0], home.path() + "/pdf/Relatório 1_2.pdf");
    EXPECT_EQ(arquivos[1], home.path() + "/pdf/Relatório 1_2 (2).pdf");
    EXPECT_EQ(NovoArquivoPdf("  "), home.path() + "/pdf/documento.pdf");
}

TEST_F(Impressoras, ARealPrinterIsSelectedByName) {
    Sistema({"HP"}, "HP");
    QPrinter printer;
    // An empty result means that no file is written, and the pdf folder is not even created.
    EXPECT_EQ(PrepararImpressora(printer, "HP", "x"), QString());
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/pdf"));
}

}  // namespace
