// The customer listing of three pages through every output: PDF (and its pages as JPEG
// through Ghostscript), spreadsheet, web page, text, page pictures and the printer path.
#include "test_relatorio_apoio.h"
#include "support/documentos.h"
#include "support/planilhas.h"

#include "platform/report/exportacao.h"
#include "platform/report/ghostscript.h"
#include "platform/report/pintura.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>
#include <zip.h>

using namespace zv::relatorio;
using namespace zv::teste;

namespace {

// Each test gets its own folder, listing and prepared document, so one that writes files or asks
// for a page range leaves nothing behind for the next. The report holds the address of the table,
// not a copy of it.
class ListagemClientes : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can read pages of doc
    // without asking whether Preparar succeeded.
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        MontarListagem(rel, dados);
        QString erro;
        ASSERT_TRUE(rel.Preparar(doc, &erro)) << erro.toStdString();
    }
    // Paths lie in the temporary folder, which is removed together with the fixture.
    QString Arquivo(const QString &nome) const { return pasta.filePath(nome); }

    QTemporaryDir pasta;
    Relatorio rel;
    TabelaDados dados;
    Documento doc;
};

// A text placed as the text writer places it: left-aligned at its column, right-aligned
// ending at the column of its right edge, 2.54 mm a column from the left margin.
QString Coluna(QString linha, double xEsquerda, const QString &texto) {
    // The name column at 22 mm gives 22 / 2.54 = 8.66, rounded to column 9: a four-digit code is
    // followed by five blanks.
    const int c = int(std::lround(xEsquerda / 2.54));
    // A line already at or past the column gets no blank and loses nothing; the text is simply
    // joined on.
    if (linha.size() < c) linha += QString(c - linha.size(), QLatin1Char(' '));
    return linha + texto;
}
QString Direita(QString linha, double xDireita, const QString &texto) {
    // The right edge of the values, 190 mm, is column 75, so "76.230,00" with its 9 characters
    // starts at column 66. Text longer than the column gives a negative start, and then no
    // padding.
    const int c = int(std::lround(xDireita / 2.54)) - int(texto.size());
    if (linha.size() < c) linha += QString(c - linha.size(), QLatin1Char(' '));
    return linha + texto;
}

}  // namespace

TEST_F(ListagemClientes, TemTresPaginasComCabecalhoLinhasTotaisERodape) {
    // Stops here when the count is off, because the loop below indexes three pages.
    ASSERT_EQ(doc.TotalPaginas(), 3);
    const int porPagina[] = {48, 48, 24};
    for (int p = 0; p < 3; ++p) {
        // Reading order puts the title first: the date has the same top but lies further right.
        const QStringList textos = TextosPagina(doc, p);
        EXPECT_EQ(textos.first(), QStringLiteral("Relação de Clientes")) << p;
        // The filter ends in a blank after "Ação", so it counts detail names and never the title,
        // which contains only "Clientes".
        EXPECT_EQ(textos.filter(QStringLiteral("Cliente Ação ")).size(), porPagina[p]) << p;
        EXPECT_EQ(textos.last(), QStringLiteral("Pág. %1/3").arg(p + 1)) << p;
        // The footer sits at the bottom margin whatever the page holds.
        const ItemPagina *rodape = BuscarTexto(doc, p, QStringLiteral("Pág. %1/3").arg(p + 1));
        ASSERT_NE(rodape, nullptr);
        // Paper height less bottom margin less footer band, plus the 2 mm the element stands
        // inside its band: 281 mm.
        EXPECT_NEAR(rodape->caixa.top(), 297 - 10 - 8 + 2, 1e-9);
    }
    const QStringList ultima = TextosPagina(doc, 2);
    // Counted from the end, the last page closes with label, sum and footer, hence the offsets 3
    // and 2.
    EXPECT_EQ(ultima[ultima.size() - 3], QStringLiteral("Total"));
    EXPECT_EQ(ultima[ultima.size() - 2], QStringLiteral("76.230,00"));  // 10,5 x (1 + ... + 120)
    EXPECT_TRUE(BuscarTexto(doc, 0, QStringLiteral("05/03/2025")));
    // Detail lines follow each other 5 mm apart under the column header.
    EXPECT_NEAR(BuscarTexto(doc, 1, Listagem::Nome(49))->caixa.top(), 10 + 20 + 6, 1e-9);
    EXPECT_NEAR(BuscarTexto(doc, 1, Listagem::Nome(50))->caixa.top(), 10 + 20 + 6 + 5, 1e-9);
}

TEST_F(ListagemClientes, PdfTemTresPaginasQueViramJpegPeloGhostscript) {
    const QString pdf = Arquivo(QStringLiteral("relatorio.pdf"));
    QString erro;
    // An empty range stands for the whole document.
    ASSERT_TRUE(GravarPdf(doc, pdf, {}, &erro)) << erro.toStdString();
    EXPECT_EQ(PaginasPdf(pdf), 3);

    // The folder's blank and "%" are taken as they are; only the name holds the page number.
    ASSERT_TRUE(ConverterPdfEmJpeg(pdf, Arquivo(QStringLiteral("jpg 100%/p%03drelatorio.jpg")), QStringLiteral("150x150"), &erro))
        << erro.toStdString();
    for (int p = 1; p <= 3; ++p) {
        // The number is padded to three digits to match the names that %03d gives:
        // p001relatorio.jpg and so on.
        const QImage img(Arquivo(QStringLiteral("jpg 100%/p%1relatorio.jpg").arg(p, 3, 10, QLatin1Char('0'))));
        ASSERT_FALSE(img.isNull()) << p;
        // 210 mm / 25.4 x 150 = 1240.2 and 297 mm / 25.4 x 150 = 1753.9; the 2 pixels allow for
        // rounding.
        EXPECT_NEAR(img.width(), 1240, 2) << p;  // A4 at 150 dpi
        EXPECT_NEAR(img.height(), 1754, 2) << p;
    }
    EXPECT_FALSE(QFile::exists(Arquivo(QStringLiteral("jpg 100%/p004relatorio.jpg"))));

    // A range writes only its pages.
    const QString parte = Arquivo(QStringLiteral("parte.pdf"));
    // Ranges count pages from 1 and include both ends, so 2 to 3 is two pages.
    ASSERT_TRUE(GravarPdf(doc, parte, Faixa{2, 3}, &erro)) << erro.toStdString();
    EXPECT_EQ(PaginasPdf(parte), 2);
    // A range whose start is past its end is refused, not swapped.
    EXPECT_FALSE(GravarPdf(doc, parte, Faixa{3, 2}, &erro));
}

// Entries the converter must turn down with a message: a PDF that does not exist, a resolution
// with a further switch behind it, an output name without a page number, and a file that is no PDF
// although its name and resolution are well formed.
TEST(ConverterPdfEmJpeg, RecusaEntradasRuins) {
    QTemporaryDir pasta;
    QFile lixo(pasta.filePath(QStringLiteral("lixo.pdf")));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("isto nao e um pdf");
    // Closing flushes the bytes to disk, so the file has its contents when it is opened by name.
    lixo.close();
    const struct { QString pdf, saida, resolucao; } casos[] = {
        {pasta.filePath(QStringLiteral("nao-existe.pdf")), pasta.filePath(QStringLiteral("p%03d.jpg")), QStringLiteral("150x150")},
        {lixo.fileName(), pasta.filePath(QStringLiteral("p%03d.jpg")), QStringLiteral("150 -dNOSAFER")},
        {lixo.fileName(), pasta.filePath(QStringLiteral("sem-numero.jpg")), QStringLiteral("150")},
        {lixo.fileName(), pasta.filePath(QStringLiteral("p%03d.jpg")), QStringLiteral("150x150")},
    };
    for (const auto &c : casos) {
        // A fresh message for each case, so that an earlier text cannot satisfy the check on this
        // one.
        QString erro;
        EXPECT_FALSE(ConverterPdfEmJpeg(c.pdf, c.saida, c.resolucao, &erro)) << c.resolucao.toStdString();
        EXPECT_FALSE(erro.isEmpty());
    }
}

// The spreadsheet comes from the rows of data and not from the pages: titles once at the top, then
// the details, with no page header, total or footer among them.
TEST_F(ListagemClientes, PlanilhaTemUmaLinhaPorDetalhe) {
    const QString xlsx = Arquivo(QStringLiteral("relatorio.xlsx"));
    QString erro;
    ASSERT_TRUE(GravarXlsx(doc, xlsx, QStringLiteral("Planilha1"), &erro)) << erro.toStdString();
    const QList<QStringList> linhas = LinhasPlanilha(xlsx);
    ASSERT_EQ(linhas.size(), 1 + Listagem::kLinhas);
    EXPECT_EQ(linhas[0], (QStringList{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Valor")}));
    // First row, first row of page 2 and last row: if a page break added or dropped a line, the
    // later two would be shifted. The expected value is the bare number, as in 514.5, without the
    // report's format.
    for (int i : {1, 49, 120})
        EXPECT_EQ(linhas[i], (QStringList{Listagem::Codigo(i), Listagem::Nome(i), QString::number(Listagem::Valor(i))}))
            << i;
    // Values stay numbers, codes stay text.
    const QString folha = QString::fromUtf8(LerDoZip(xlsx, "xl/worksheets/sheet1.xml"));
    // Row 1 holds the titles, so C2 is the value of the first client, 1 x 10.5.
    EXPECT_TRUE(folha.contains(QRegularExpression(QStringLiteral("<c r=\"C2\"[^>]*><v>10.5</v>"))));
    // t="s" marks a shared string in the sheet's XML; as a number, a code such as 0001 would lose
    // its zeros.
    EXPECT_TRUE(folha.contains(QRegularExpression(QStringLiteral("<c r=\"A2\"[^>]*t=\"s\""))));
}

// Rebuilds the whole file line by line from the listing's geometry and compares it exactly, so a
// stray blank or an extra line fails too. The drawn rules of the layout have no line in the text.
TEST_F(ListagemClientes, TextoTemAsLinhasDeCadaPagina) {
    const QString txt = Arquivo(QStringLiteral("relatorio.txt"));
    QString erro;
    ASSERT_TRUE(GravarTxt(doc, txt, {}, {}, &erro)) << erro.toStdString();

    QStringList esperado;
    // Runs on across the pages, while n starts again on each one.
    int linha = 1;
    for (int p = 1; p <= 3; ++p) {
        // The form feed is an entry of its own, so the join puts it alone on a line between two
        // pages.
        if (p > 1) esperado << QStringLiteral("\f");
        esperado << Direita(QStringLiteral("Relação de Clientes"), Listagem::kValorX + Listagem::kValorL, QStringLiteral("05/03/2025"));
        esperado << Direita(Coluna(QStringLiteral("Código"), Listagem::kNomeX, QStringLiteral("Nome")),
                            Listagem::kValorX + Listagem::kValorL, QStringLiteral("Valor"));
        for (int n = 0; n < (p < 3 ? 48 : 24); ++n, ++linha) {
            // The Brazilian locale groups with a dot and uses a decimal comma: row 120 comes out
            // as 1.260,00.
            const QString valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Listagem::Valor(linha), 'f', 2);
            esperado << Direita(Coluna(Listagem::Codigo(linha), Listagem::kNomeX, Listagem::Nome(linha)),
                                Listagem::kValorX + Listagem::kValorL, valor);
        }
        // The totals stand only on the last page; with no code in the line, "Total" follows nine
        // blanks.
        if (p == 3)
            esperado << Direita(Coluna(QString(), Listagem::kNomeX, QStringLiteral("Total")),
                                Listagem::kValorX + Listagem::kValorL, QStringLiteral("76.230,00"));
        esperado << Direita(QString(), Listagem::kValorX + Listagem::kValorL, QStringLiteral("Pág. %1/3").arg(p));
    }
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The join puts ends only between lines; the one added here closes the last line.
    EXPECT_EQ(QString::fromUtf8(bytes), esperado.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    // A caller's encoder writes the bytes (Latin-1 here), and a range only its pages.
    OpcoesTexto opcoes;
    opcoes.codificar = [](const QString &s) { return s.toLatin1(); };
    opcoes.fimLinha = QStringLiteral("\n");
    ASSERT_TRUE(GravarTxt(doc, txt, Faixa{3, 3}, opcoes, &erro)) << erro.toStdString();
    QFile g(txt);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = g.readAll().split('\n');
    // Page 3 alone has title, column titles, 24 details, total and footer, 28 lines. The closing
    // line end makes split return one more, empty piece.
    EXPECT_EQ(linhas.size(), 28 + 1);
    // Index 2 is the first detail after the two heading lines, row 48 + 48 + 1 = 97. The bytes E7
    // and E3 are ç and ã in Latin-1, one byte each where UTF-8 takes two.
    EXPECT_TRUE(linhas[2].startsWith("0097     Cliente A\xE7\xE3o 97 ")) << linhas[2].toStdString();
}

// Letters outside ASCII must come out as numeric references (231 is ç, 227 is ã, 225 is á), which
// makes the page read the same whatever charset is assumed.
TEST_F(ListagemClientes, HtmlTemAsPaginasEmAscii) {
    const QString htm = Arquivo(QStringLiteral("relatorio.htm"));
    QString erro;
    QStringList imagens;
    ASSERT_TRUE(GravarHtml(doc, htm, {}, &imagens, &erro)) << erro.toStdString();
    QFile f(htm);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The cast matters where char is signed: a byte above 127 would be negative and pass as less
    // than 128.
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 128; }));
    const QString html = QString::fromLatin1(bytes);
    EXPECT_EQ(html.count(QStringLiteral("class=\"pagina\"")), 3);
    EXPECT_EQ(html.count(QStringLiteral(">Cliente A&#231;&#227;o ")), 120);
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(html.contains(QStringLiteral(">P&#225;g. %1/3<").arg(p))) << p;
    EXPECT_TRUE(html.contains(QStringLiteral(">76.230,00<")));
    // The listing draws lines but no picture, so no image file is reported.
    EXPECT_TRUE(imagens.isEmpty());

    // The list of images may be null when the caller does not want it. The same path is written
    // again and must hold only the new page.
    ASSERT_TRUE(GravarHtml(doc, htm, Faixa{2, 2}, nullptr, &erro));
    QFile g(htm);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QString parte = QString::fromLatin1(g.readAll());
    EXPECT_EQ(parte.count(QStringLiteral("class=\"pagina\"")), 1);
    EXPECT_TRUE(parte.contains(QStringLiteral(">P&#225;g. 2/3<")));
}

TEST_F(ListagemClientes, FiguraDaPrimeiraPagina) {
    // This picture goes to the folder given by PastaTelas, not to the temporary one that
    // disappears with the fixture.
    const QString png = QDir(PastaTelas()).filePath(QStringLiteral("relatorio_pagina1.png"));
    QString erro;
    // Page pictures are asked for by index from 0, unlike the ranges, which count from 1.
    ASSERT_TRUE(GravarImagemPagina(doc, 0, png, 100, -1, &erro)) << erro.toStdString();
    const QImage img(png);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(827, 1169));  // A4 at 100 dpi
    // Ink where the title is, paper where nothing is printed.
    const auto escuro = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    // Pixels per millimetre at 100 dpi, about 3.94, so the areas below can be given in mm of the
    // page.
    const double k = 100 / 25.4;
    EXPECT_GT(escuro(int(10 * k), int(10 * k), int(100 * k), int(16 * k)), 50);
    // This strip crosses the last detail rows, between the end of the short names and the values,
    // which begin at 160 mm; it stops above the footer text at 281 mm.
    EXPECT_EQ(escuro(int(130 * k), int(240 * k), int(140 * k), int(280 * k)), 0);

    // JPEG pages of our own rendering, named by the caller.
    ASSERT_TRUE(GravarImagensPaginas(doc, {}, [&](int p) { return Arquivo(QStringLiteral("pdfrel.%1.jpg").arg(p)); }, 72,
                                     90, &erro))
        << erro.toStdString();
    for (int p = 1; p <= 3; ++p) EXPECT_FALSE(QImage(Arquivo(QStringLiteral("pdfrel.%1.jpg").arg(p))).isNull()) << p;
}

TEST_F(ListagemClientes, ImpressoraRecebeAFaixaVezesAsCopias) {
    QPrinter impressora(QPrinter::HighResolution);
    // With PDF as its output the printer needs no device, and the pages it received can be counted
    // in the file.
    impressora.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = Arquivo(QStringLiteral("impresso.pdf"));
    impressora.setOutputFileName(pdf);
    QString erro;
    ASSERT_TRUE(ImprimirDocumento(doc, impressora, Faixa{2, 3}, 2, &erro)) << erro.toStdString();
    // Two pages of the range times two copies.
    EXPECT_EQ(PaginasPdf(pdf), 4);
    EXPECT_EQ(impressora.pageLayout().pageSize().id(), QPageSize::A4);
    // The range lies wholly past the third page, so there is nothing to print and the call fails.
    EXPECT_FALSE(ImprimirDocumento(doc, impressora, Faixa{4, 9}, 1, &erro));
}
