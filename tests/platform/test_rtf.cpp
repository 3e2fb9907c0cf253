// Rich text stored as RTF: reading, writing and the round trip through a QTextDocument.
#include "platform/rtf/rtf.h"
#include "support/figurasteste.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFragment>
#include <gtest/gtest.h>

using namespace zv::rtf;

namespace {

QByteArray Figura(const char *formato, QSize tamanho, QColor cor = Qt::red) {
    return zv::teste::FiguraTeste(formato, tamanho, cor);
}

// A run of text that shares one character format.
struct Trecho {
    QString texto;
    QTextCharFormat formato;
};

// Qt keeps neighbouring characters of equal format in one fragment, so a list of size one means
// that the whole paragraph is formatted alike.
QList<Trecho> Trechos(const QTextBlock &bloco) {
    QList<Trecho> lista;
    for (auto it = bloco.begin(); !it.atEnd(); ++it)
        lista.append({it.fragment().text(), it.fragment().charFormat()});
    return lista;
}

// Collects the picture formats in document order. Two identical pictures side by side would share
// a fragment and be listed once, so the tests keep pictures apart.
QList<QTextImageFormat> Figuras(const QTextDocument &doc) {
    QList<QTextImageFormat> lista;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (const Trecho &t : Trechos(b))
            if (t.formato.isImageFormat()) lista.append(t.formato.toImageFormat());
    return lista;
}

}  // namespace

TEST(Rtf, IdaEVoltaGuardaTextoFormatosEFigura) {
    // A document as a user makes it: accents, formats, colour, alignment, a picture.
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    negrito.setFontPointSize(14);
    negrito.setFontFamilies({QStringLiteral("Arial")});
    // Braces and the backslash are RTF syntax and must come out escaped, or the reader would take
    // them for groups and control words.
    c.insertText(QStringLiteral("Ofício nº 12 – ação {urgente} \\ já"), negrito);
    QTextBlockFormat centro;
    centro.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centro);
    QTextCharFormat vermelho;
    vermelho.setForeground(QColor(200, 0, 0));
    vermelho.setFontItalic(true);
    vermelho.setFontUnderline(true);
    vermelho.setFontPointSize(10);
    c.insertText(QStringLiteral("Atenção: 5 €, Ω e 😀"), vermelho);
    QTextBlockFormat direita;
    direita.setAlignment(Qt::AlignRight);
    c.insertBlock(direita);
    const QByteArray png = Figura("PNG", {12, 7}, Qt::green);
    ASSERT_TRUE(InserirFigura(c, png));
    // The explicit empty format keeps this text from taking on the format at the cursor.
    c.insertText(QStringLiteral("\tfim"), QTextCharFormat());

    const QString rtf = EscreverRtf(doc);
    // 7-bit text; Windows-1252 characters as \'hh, the rest as \u.
    for (const QChar ch : rtf) ASSERT_LT(ch.unicode(), 0x80) << rtf.toStdString();
    // The codes are Windows-1252 bytes, not Unicode values: the en dash is U+2013 but is written
    // as 96.
    EXPECT_TRUE(rtf.contains(QLatin1String("Of\\'edcio n\\'ba 12 \\'96 a\\'e7\\'e3o \\{urgente\\} \\\\ j\\'e1")));
    EXPECT_TRUE(rtf.contains(QLatin1String("\\'80")));      // the euro sign is in Windows-1252
    EXPECT_TRUE(rtf.contains(QLatin1String("\\u937?")));    // omega is not

    // Read, edit, write, read.
    QTextDocument lido;
    ASSERT_TRUE(LerRtf(rtf, lido));
    QTextCursor e(&lido);
    // The end lies in the third paragraph, after the picture, so the added word is expected there.
    // The second pass shows that what the reader builds can be written again.
    e.movePosition(QTextCursor::End);
    e.insertText(QStringLiteral(" após"));
    QTextDocument final;
    ASSERT_TRUE(LerRtf(EscreverRtf(lido), final));

    // Three paragraphs went in and three must come out; an extra empty one at the end would add up
    // with every save.
    ASSERT_EQ(final.blockCount(), 3);
    QTextBlock b = final.begin();
    EXPECT_EQ(b.text(), QStringLiteral("Ofício nº 12 – ação {urgente} \\ já"));
    const QList<Trecho> primeiro = Trechos(b);
    // One run only: escapes in the middle of the text must not split it.
    ASSERT_EQ(primeiro.size(), 1);
    EXPECT_EQ(primeiro[0].formato.fontWeight(), QFont::Bold);
    EXPECT_EQ(primeiro[0].formato.fontPointSize(), 14);
    EXPECT_EQ(primeiro[0].formato.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_FALSE(primeiro[0].formato.fontItalic());

    b = b.next();
    EXPECT_EQ(b.text(), QStringLiteral("Atenção: 5 €, Ω e 😀"));
    EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignHCenter);
    const QList<Trecho> segundo = Trechos(b);
    ASSERT_EQ(segundo.size(), 1);
    EXPECT_EQ(segundo[0].formato.foreground().color(), QColor(200, 0, 0));
    EXPECT_TRUE(segundo[0].formato.fontItalic());
    EXPECT_TRUE(segundo[0].formato.fontUnderline());
    EXPECT_EQ(segundo[0].formato.fontPointSize(), 10);
    // Bold belongs to the first paragraph and must not leak into this one.
    EXPECT_NE(segundo[0].formato.fontWeight(), QFont::Bold);

    b = b.next();
    EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignRight);
    // A picture occupies one character in the text, U+FFFC, ahead of the tab.
    EXPECT_EQ(b.text(), QString(QChar::ObjectReplacementCharacter) + QStringLiteral("\tfim após"));
    const QList<QTextImageFormat> figuras = Figuras(final);
    ASSERT_EQ(figuras.size(), 1);
    EXPECT_EQ(figuras[0].width(), 12);
    EXPECT_EQ(figuras[0].height(), 7);
    // The name in the image format is the key under which the document holds the picture's bytes.
    const QVariant recurso = final.resource(QTextDocument::ImageResource, QUrl(figuras[0].name()));
    EXPECT_EQ(recurso.toByteArray(), png);  // the picture's own bytes, not a copy through the screen
}

TEST(Rtf, LeRtfDeOutrosEditores) {
    // As word processors write it: font and colour tables, \* groups, \u with its fallback,
    // a field, control symbols and a JPEG picture in a \shppict group with a \nonshppict copy.
    const QByteArray jpeg = Figura("JPEG", {20, 10}, Qt::blue);
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times New Roman;}}\r\n"
        "{\\colortbl ;\\red0\\green0\\blue255;}\r\n{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\qj\\f1\\fs20 Reuni\\'e3o da diretoria\\par\r\n"
        "\\pard\\ql\\cf1\\b Pauta:\\b0\\cf0  \\u8364\\'80 caf\\'e9 \\{x\\} \\~fim{\\*\\bkmkstart a}\\line linha\\par\r\n"
        "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt site}}\\par\r\n"
        "{\\*\\shppict{\\pict\\jpegblip\\picw20\\pich10\\picwgoal600\\pichgoal300 %1}}"
        "{\\nonshppict{\\pict\\wmetafile8 0102}}\\par\r\n}\r\n")
                              .arg(QString::fromLatin1(jpeg.toHex()));
    QTextDocument doc;
    ASSERT_TRUE(LerRtf(rtf, doc));
    // Four \par marks make five blocks: the last one opens an empty paragraph. \line does not
    // count, as it breaks the line inside its paragraph.
    ASSERT_EQ(doc.blockCount(), 5);
    QTextBlock b = doc.begin();
    EXPECT_EQ(b.text(), QStringLiteral("Reunião da diretoria"));
    EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignJustify);
    EXPECT_EQ(Trechos(b)[0].formato.fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
    // \fs counts half points, so \fs20 is 10 points.
    EXPECT_EQ(Trechos(b)[0].formato.fontPointSize(), 10);
    b = b.next();
    EXPECT_EQ(b.text(), QStringLiteral("Pauta: € café {x} ") + QChar(0x00A0) + QStringLiteral("fim") +
                            QChar(QChar::LineSeparator) + QStringLiteral("linha"));
    const QList<Trecho> pauta = Trechos(b);
    ASSERT_GE(pauta.size(), 2);
    EXPECT_EQ(pauta[0].texto, QStringLiteral("Pauta:"));
    EXPECT_EQ(pauta[0].formato.fontWeight(), QFont::Bold);
    // The colour table starts with an empty entry, number 0, so \cf1 is the blue one.
    EXPECT_EQ(pauta[0].formato.foreground().color(), QColor(0, 0, 255));
    EXPECT_NE(pauta[1].formato.fontWeight(), QFont::Bold);
    b = b.next();
    // Only the field's result is text; its HYPERLINK instruction stays out.
    EXPECT_EQ(b.text(), QStringLiteral("site"));
    const QList<QTextImageFormat> figuras = Figuras(doc);
    ASSERT_EQ(figuras.size(), 1);  // the metafile copy is not a second picture
    EXPECT_EQ(figuras[0].width(), 40);  // 600 twips at 96 dpi
    // 300 / 1440 * 96 = 20. The goal size decides, not the JPEG's own 20 by 10 pixels.
    EXPECT_EQ(figuras[0].height(), 20);
    // The first paragraph is exactly 20 characters long, so the cut ends before the paragraph
    // break.
    EXPECT_EQ(TextoSimples(rtf).left(20), QStringLiteral("Reunião da diretoria"));
}

TEST(Rtf, OQueNaoEhRtfLegivelFicaComoTexto) {
    // All but the last case must be refused as RTF and kept as plain text.
    const struct {
        const char *caso;
        QString valor;
    } casos[] = {
        {"plain text", QStringLiteral("Ata antiga, sem formato: {chaves} e \\barras\\ e ção")},
        {"empty", QString()},
        {"unbalanced", QStringLiteral("{\\rtf1\\ansi {\\b texto sem fim")},
        {"closes too early", QStringLiteral("{\\rtf1 texto}} resto")},
        {"text after the document", QStringLiteral("{\\rtf1 texto} mais texto")},
        {"cut escape", QStringLiteral("{\\rtf1 texto\\'")},
        {"not 7-bit", QStringLiteral("{\\rtf1 ação}")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QTextDocument doc;
        const bool rtf = LerRtf(c.valor, doc);
        // Wrapped so that the characters are compared; a bare == on two char pointers would
        // compare addresses.
        if (QLatin1String(c.caso) == QLatin1String("not 7-bit")) {
            // Latin-1 letters typed straight into RTF are read as they are.
            EXPECT_TRUE(rtf);
            EXPECT_EQ(doc.toPlainText(), QStringLiteral("ação"));
            continue;
        }
        EXPECT_FALSE(rtf);
        // The document must hold the whole input, markup included, and not the part read before
        // the error. For the empty case this means an empty document, still with a false result.
        EXPECT_EQ(doc.toPlainText(), c.valor);  // never lost
        EXPECT_EQ(TextoSimples(c.valor), c.valor);
    }
}

// The format comes from the leading bytes alone: the GIF here is a signature with filler and is
// still recognised. Unknown or empty data gives an empty name.
TEST(Rtf, FormatoDaFiguraPelosBytes) {
    EXPECT_EQ(FormatoFigura(Figura("PNG", {2, 2}, Qt::red)), QStringLiteral("png"));
    EXPECT_EQ(FormatoFigura(Figura("JPEG", {2, 2}, Qt::red)), QStringLiteral("jpeg"));
    EXPECT_EQ(FormatoFigura(Figura("BMP", {2, 2}, Qt::red)), QStringLiteral("bmp"));
    EXPECT_EQ(FormatoFigura(QByteArray("GIF89a....")), QStringLiteral("gif"));
    EXPECT_EQ(FormatoFigura(QByteArray("%PDF-1.4")), QString());
    EXPECT_EQ(FormatoFigura(QByteArray()), QString());
    // Only what RTF carries goes into a text.
    QTextDocument doc;
    QTextCursor c(&doc);
    EXPECT_FALSE(InserirFigura(c, Figura("BMP", {2, 2}, Qt::red)));
    // A correct PNG signature followed by junk is refused too, so the signature alone does not get
    // a picture in.
    EXPECT_FALSE(InserirFigura(c, QByteArray("\x89PNG\r\n\x1a\nlixo")));
    // A refused picture must leave nothing behind in the document.
    EXPECT_TRUE(doc.isEmpty());
}
