#include "platform/rtf/rtf.h"

#include "platform/comum/cp1252.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QBuffer>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFragment>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace zv::rtf {

namespace {

// Twips per screen pixel at 96 dpi.
constexpr int TwipsPorPixel = 15;

// Pictures are stored in a document under their name, so a repeated name would replace an earlier
// picture. The counter is shared by the whole process and atomic, so names differ between
// documents and threads too: zvrtf:figura1, zvrtf:figura2 and so on.
QUrl NovoNomeFigura() {
    static QAtomicInt contador;
    return QUrl(QStringLiteral("zvrtf:figura%1").arg(contador.fetchAndAddRelaxed(1) + 1));
}

// Where the characters of a group go; texto chooses by it. Inner groups start with the destination
// of the group around them.
enum class Destino { Texto, Ignorar, Fontes, Cores, Figura };

// What a brace group can change. Opening a group copies it and closing drops the copy, which
// restores the outer values.
struct Estado {
    Destino destino = Destino::Texto;
    bool negrito = false, italico = false, sublinhado = false, riscado = false;
    // -1 means no font chosen; formato then tries font 0.
    int fonte = -1;
    int tamanho = 24;  // half-points
    // Index into the colour table; 0 leaves the colour to the document.
    int cor = 0;
    int uc = 1;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

struct Figura {
    QByteArray hex;
    // Wanted sizes are in twips, with 0 meaning the picture's own size; the scales are
    // percentages.
    int larguraMeta = 0, alturaMeta = 0, escalaX = 100, escalaY = 100;
};

// One-pass reader, meant for a single call of ler. It keeps references to the bytes and the
// document, so both must outlive it.
class Leitor {
public:
    Leitor(const QByteArray &rtf, QTextDocument &doc) : m_rtf(rtf), m_doc(doc), m_cursor(&doc) {}

    // Returns false for unbalanced braces, a broken escape, input with no group at all, or
    // anything but blanks and NULs after the document's group. The document may be partly filled
    // by then, so the caller has to clear it.
    bool ler() {
        // A base state below the document's group. A stack size of 1 thus means no group is open,
        // and atual has a state to return.
        m_pilha.append(Estado{});
        int i = 0;
        const int n = m_rtf.size();
        bool iniciado = false;
        while (i < n) {
            const char c = m_rtf.at(i);
            if (c == '{') {
                m_pilha.append(m_pilha.last());
                ++i;
                iniciado = true;
            } else if (c == '}') {
                // A closing brace with no open group; going on would remove the base state.
                if (m_pilha.size() <= 1) return false;
                if (m_pilha.size() == 2) {
                    // The last paragraph ends with the document's group, in its own format.
                    descarregar();
                    // Must come before fecharGrupo, which drops the state holding this paragraph's
                    // alignment.
                    aplicarParagrafo();
                }
                fecharGrupo();
                ++i;
                if (m_pilha.size() == 1) {
                    // The document's group closed: anything after it is not part of it.
                    for (; i < n; ++i)
                        if (!QChar(m_rtf.at(i)).isSpace() && m_rtf.at(i) != '\0') return false;
                    break;
                }
            } else if (c == '\\') {
                i = controle(i + 1);
                if (i < 0) return false;
            } else if (c == '\r' || c == '\n') {
                // Raw line breaks in RTF just wrap the source and are not text.
                ++i;
            } else {
                texto(QChar::fromLatin1(c));
                ++i;
            }
        }
        return iniciado && m_pilha.size() == 1;
    }

private:
    Estado &atual() { return m_pilha.last(); }

    // Reads what follows a backslash, with i on the first character after it. Returns the index of
    // the next unread byte, or -1 when the input is cut short or a hex escape is bad.
    int controle(int i) {
        const int n = m_rtf.size();
        if (i >= n) return -1;
        const char c = m_rtf.at(i);
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            // Control symbols.
            switch (c) {
            case '\'': {
                // Both hex digits must be there. For \'e9 the byte is 0xE9, which becomes é, and
                // reading resumes three characters on.
                if (i + 2 >= n) return -1;
                bool ok = false;
                const int byte = m_rtf.mid(i + 1, 2).toInt(&ok, 16);
                if (!ok) return -1;
                if (m_pularUnicode > 0) {
                    --m_pularUnicode;
                } else {
                    texto(DeCp1252(QByteArray(1, static_cast<char>(byte))).at(0));
                }
                return i + 3;
            }
            case '*':
                // Remembered until the next control word, where palavraControle uses and clears
                // it.
                m_asterisco = true;
                return i + 1;
            // No-break space here and no-break hyphen below; the optional hyphen that follows is
            // dropped.
            case '~': texto(QChar(0x00A0)); return i + 1;
            case '_': texto(QChar(0x2011)); return i + 1;
            case '-': return i + 1;
            case '\r':
            // A backslash before a line break means a new paragraph. In a CR LF pair the CR does
            // it and ler skips the LF.
            case '\n': quebraParagrafo(); return i + 1;
            default: texto(QChar::fromLatin1(c)); return i + 1;  // \\ \{ \}
            }
        }
        int fim = i;
        while (fim < n && std::isalpha(static_cast<unsigned char>(m_rtf.at(fim)))) ++fim;
        const QByteArray palavra = m_rtf.mid(i, fim - i);
        bool temParametro = false;
        int parametro = 0;
        int p = fim;
        // The optional number joined to the word. In "\fs24 Oi" the word is fs and the number 24.
        // A lone minus is consumed but leaves temParametro false.
        if (p < n && (m_rtf.at(p) == '-' || std::isdigit(static_cast<unsigned char>(m_rtf.at(p))))) {
            int q = p + 1;
            while (q < n && std::isdigit(static_cast<unsigned char>(m_rtf.at(q)))) ++q;
            parametro = m_rtf.mid(p, q - p).toInt(&temParametro);
            p = q;
        }
        // One space ends the control word and belongs to it; further spaces are text.
        if (p < n && m_rtf.at(p) == ' ') ++p;
        if (palavra == "bin") {
            // Raw bytes: skipped whole.
            return p + qMax(0, parametro);
        }
        palavraControle(palavra, temParametro, parametro);
        return p;
    }

    // The order of the tests matters: destinations first, then skipped groups, then the words with
    // a meaning of their own inside the font table, colour table or picture, and last the text
    // formats.
    void palavraControle(const QByteArray &w, bool temParametro, int par) {
        Estado &e = atual();
        const bool asterisco = m_asterisco;
        // Cleared at once so that the mark affects just this word.
        m_asterisco = false;
        // Destinations.
        if (w == "fonttbl") { e.destino = Destino::Fontes; return; }
        if (w == "colortbl") { e.destino = Destino::Cores; m_cores.clear(); return; }
        if (w == "pict") {
            e.destino = Destino::Figura;
            // Starts from an empty picture so that the digits and sizes of an earlier one do not
            // mix in.
            m_figura = Figura{};
            return;
        }
        // Tested before the \* rule, since this group usually comes marked with it, and skipping
        // it would lose the picture inside.
        if (w == "shppict") return;
        static const QList<QByteArray> ignorados = {
            "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
            "footerf", "nonshppict", "listtable", "listoverridetable", "pntext", "pntxta", "pntxtb",
            "footnote", "annotation", "xe", "tc", "fldinst", "themedata", "colorschememapping",
            "latentstyles", "datastore", "xmlnstbl", "rsidtbl", "generator", "object"};
        if (w == "field" || w == "fldrslt") {
            // A field shows its result; the instruction is skipped below.
            return;
        }
        // An unknown destination marked with \* is skipped whole.
        if (ignorados.contains(w) || asterisco) {
            e.destino = Destino::Ignorar;
            return;
        }
        if (e.destino == Destino::Ignorar) return;
        if (e.destino == Destino::Fontes) {
            // Inside the table \f says which number the coming name belongs to; in text the same
            // word selects a font.
            if (w == "f") m_fonteNaTabela = par;
            return;
        }
        if (e.destino == Destino::Cores) {
            if (w == "red") m_corPendente.setRed(par);
            else if (w == "green") m_corPendente.setGreen(par);
            else if (w == "blue") m_corPendente.setBlue(par);
            // Tells a real entry, black included, from an empty one, which texto stores as an
            // invalid colour.
            m_corTemComponente = true;
            return;
        }
        if (e.destino == Destino::Figura) {
            // The picture's own bytes tell its format; only the wanted size is read here.
            if (w == "picwgoal") m_figura.larguraMeta = par;
            else if (w == "pichgoal") m_figura.alturaMeta = par;
            else if (w == "picscalex") m_figura.escalaX = par;
            else if (w == "picscaley") m_figura.escalaY = par;
            return;
        }
        // Text and its formats.
        if (w == "par") { quebraParagrafo(); return; }
        if (w == "line") { texto(QChar(QChar::LineSeparator)); return; }
        if (w == "tab") { texto(QLatin1Char('\t')); return; }
        if (w == "u" && temParametro) {
            // The number is a signed 16-bit value, so -4064 stands for -4064 + 65536 = 61472, or
            // U+F020.
            texto(QChar(static_cast<char16_t>(par < 0 ? par + 65536 : par)));
            // Set after the character has been added; set before, texto would count that character
            // as fallback and drop it.
            m_pularUnicode = e.uc;
            return;
        }
        if (w == "uc") { e.uc = qMax(0, par); return; }
        if (w == "lquote") { texto(QChar(0x2018)); return; }
        if (w == "rquote") { texto(QChar(0x2019)); return; }
        if (w == "ldblquote") { texto(QChar(0x201C)); return; }
        if (w == "rdblquote") { texto(QChar(0x201D)); return; }
        if (w == "bullet") { texto(QChar(0x2022)); return; }
        if (w == "endash") { texto(QChar(0x2013)); return; }
        if (w == "emdash") { texto(QChar(0x2014)); return; }
        // \b and \b1 switch on, \b0 switches off.
        const bool liga = !temParametro || par != 0;
        // Pending text was read under the old value, so it is inserted before the value changes.
        // An equal value changes nothing and keeps the run in one piece.
        auto muda = [&](auto &membro, auto valor) {
            if (membro == valor) return;
            descarregar();
            membro = valor;
        };
        if (w == "pard") { muda(e.alinhamento, Qt::Alignment(Qt::AlignLeft)); return; }
        if (w == "ql") { muda(e.alinhamento, Qt::Alignment(Qt::AlignLeft)); return; }
        if (w == "qc") { muda(e.alinhamento, Qt::Alignment(Qt::AlignHCenter)); return; }
        if (w == "qr") { muda(e.alinhamento, Qt::Alignment(Qt::AlignRight)); return; }
        if (w == "qj") { muda(e.alinhamento, Qt::Alignment(Qt::AlignJustify)); return; }
        if (w == "plain") {
            descarregar();
            e.negrito = e.italico = e.sublinhado = e.riscado = false;
            e.fonte = -1;
            e.tamanho = 24;
            e.cor = 0;
            return;
        }
        if (w == "b") { muda(e.negrito, liga); return; }
        if (w == "i") { muda(e.italico, liga); return; }
        if (w == "ul") { muda(e.sublinhado, liga); return; }
        if (w == "ulnone") { muda(e.sublinhado, false); return; }
        if (w == "strike") { muda(e.riscado, liga); return; }
        if (w == "f" && temParametro) { muda(e.fonte, par); return; }
        if (w == "fs" && temParametro) { muda(e.tamanho, par > 0 ? par : 24); return; }
        if (w == "cf" && temParametro) { muda(e.cor, par); return; }
    }

    void texto(QChar c) {
        Estado &e = atual();
        if (m_pularUnicode > 0 && e.destino != Destino::Figura) {
            --m_pularUnicode;
            return;
        }
        switch (e.destino) {
        case Destino::Texto: m_pendente.append(c); break;
        case Destino::Fontes:
            // A semicolon ends a font name, which is stored under the number given by the last \f.
            if (c == QLatin1Char(';')) {
                m_fontes.insert(m_fonteNaTabela, m_nomeFonte.trimmed());
                m_nomeFonte.clear();
            } else {
                m_nomeFonte.append(c);
            }
            break;
        case Destino::Cores:
            if (c == QLatin1Char(';')) {
                // A leading semicolon with no components before it gives an invalid colour at
                // index 0. In "{\colortbl ;\red255;}" index 1 is therefore red.
                m_cores.append(m_corTemComponente ? m_corPendente : QColor());
                m_corPendente = QColor(0, 0, 0);
                m_corTemComponente = false;
            }
            break;
        case Destino::Figura:
            // Gathers the hex digits; blanks between them are left out.
            if (c.isLetterOrNumber()) m_figura.hex.append(static_cast<char>(c.unicode()));
            break;
        case Destino::Ignorar: break;
        }
    }

    // Drops the closed group's state and settles what it leaves behind. ler has checked that at
    // least one state remains below it.
    void fecharGrupo() {
        const Estado fechado = m_pilha.takeLast();
        // Inserted when the outermost picture group closes; a group nested within the picture does
        // not trigger it early.
        if (fechado.destino == Destino::Figura && atual().destino != Destino::Figura) inserirFigura();
        if (fechado.destino == Destino::Texto && atual().destino == Destino::Texto) {
            const Estado &e = atual();
            // The pending text was read under the closed group, so it goes in with that format if
            // the outer one differs. When they are equal it stays pending and joins the text that
            // follows.
            if (fechado.negrito != e.negrito || fechado.italico != e.italico || fechado.sublinhado != e.sublinhado ||
                fechado.riscado != e.riscado || fechado.fonte != e.fonte || fechado.tamanho != e.tamanho ||
                fechado.cor != e.cor || fechado.alinhamento != e.alinhamento)
                descarregarCom(fechado);
        }
    }

    QTextCharFormat formato(const Estado &e) const {
        QTextCharFormat f;
        f.setFontWeight(e.negrito ? QFont::Bold : QFont::Normal);
        f.setFontItalic(e.italico);
        f.setFontUnderline(e.sublinhado);
        f.setFontStrikeOut(e.riscado);
        // An unknown font number falls back to font 0; without that entry the family is left
        // unset.
        if (m_fontes.contains(e.fonte)) f.setFontFamilies(QStringList{m_fontes.value(e.fonte)});
        else if (m_fontes.contains(0)) f.setFontFamilies(QStringList{m_fontes.value(0)});
        // Half-points to points: 24 becomes 12 and 21 becomes 10.5.
        f.setFontPointSize(e.tamanho / 2.0);
        // Index 0, an index outside the table and an empty entry leave the text without a colour
        // of its own.
        if (e.cor > 0 && e.cor < m_cores.size() && m_cores.at(e.cor).isValid()) f.setForeground(m_cores.at(e.cor));
        return f;
    }

    void descarregar() { descarregarCom(atual()); }

    // Takes the format as an argument because fecharGrupo has already dropped the state under
    // which the text was read.
    void descarregarCom(const Estado &e) {
        if (m_pendente.isEmpty()) return;
        m_cursor.insertText(m_pendente, formato(e));
        m_pendente.clear();
    }

    // Applied when the paragraph ends, so the alignment in force at that point holds for the whole
    // paragraph.
    void aplicarParagrafo() {
        QTextBlockFormat b = m_cursor.blockFormat();
        b.setAlignment(atual().alinhamento);
        m_cursor.setBlockFormat(b);
    }

    // The text and alignment must be in place before insertBlock, which moves the cursor on to the
    // new paragraph.
    void quebraParagrafo() {
        descarregar();
        aplicarParagrafo();
        m_cursor.insertBlock();
    }

    void inserirFigura() {
        const QByteArray bytes = QByteArray::fromHex(m_figura.hex);
        // The format is judged by the first bytes, whatever the control words in the group say.
        const QString formatoReal = FormatoFigura(bytes);
        if (formatoReal != QLatin1String("png") && formatoReal != QLatin1String("jpeg")) return;  // not shown
        QImage imagem;
        if (!imagem.loadFromData(bytes)) return;
        // Text read before the picture has to go in first to keep its place.
        descarregar();
        const QUrl nome = NovoNomeFigura();
        // The original bytes are stored, not the decoded image, so EscreverRtf can write them back
        // without encoding again.
        m_doc.addResource(QTextDocument::ImageResource, nome, bytes);
        QTextImageFormat f;
        f.setName(nome.toString());
        double largura = imagem.width(), altura = imagem.height();
        // A wanted width of 1500 twips is 1500 / 15 = 100 pixels, and a scale of 50 makes it 50.
        // Without a wanted size the scale applies to the picture's own pixels.
        if (m_figura.larguraMeta > 0) largura = m_figura.larguraMeta / double(TwipsPorPixel);
        if (m_figura.alturaMeta > 0) altura = m_figura.alturaMeta / double(TwipsPorPixel);
        f.setWidth(std::round(largura * m_figura.escalaX / 100.0));
        f.setHeight(std::round(altura * m_figura.escalaY / 100.0));
        m_cursor.insertImage(f);
    }

    const QByteArray &m_rtf;
    QTextDocument &m_doc;
    QTextCursor m_cursor;
    QList<Estado> m_pilha;
    // Text read but not yet inserted; it shares one format, which is why a change of format
    // flushes it.
    QString m_pendente;
    bool m_asterisco = false;
    int m_pularUnicode = 0;
    QHash<int, QString> m_fontes;
    int m_fonteNaTabela = 0;
    QString m_nomeFonte;
    QList<QColor> m_cores;
    QColor m_corPendente{0, 0, 0};
    bool m_corTemComponente = false;
    Figura m_figura;
};

// Text in RTF: the Windows-1252 characters as \'hh, the rest as \uN?.
void Escapar(QByteArray &saida, const QString &texto) {
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            saida.append('\\').append(static_cast<char>(u));
        } else if (u == '\t') {
            // The space ends the control word, so a letter that follows is not read as part of it.
            saida.append("\\tab ");
        } else if (u == QChar::LineSeparator || u == '\n') {
            saida.append("\\line ");
        } else if (u == QChar::Nbsp) {
            saida.append("\\~");
        } else if (u >= 0x20 && u < 0x7F) {
            saida.append(static_cast<char>(u));
        } else if (u < 0x20) {
            continue;
        } else {
            const QByteArray b = ParaCp1252(QString(c));
            // A '?' here means no Windows-1252 form was found, since a real question mark has
            // already gone out through the ASCII branch. é gives \'e9.
            if (b.size() == 1 && b.at(0) != '?') {
                saida.append(QStringLiteral("\\'%1").arg(static_cast<unsigned char>(b.at(0)), 2, 16, QLatin1Char('0')).toLatin1());
            } else {
                saida.append("\\u").append(QByteArray::number(static_cast<qint16>(u))).append('?');
            }
        }
    }
}

}  // namespace

// Leading blanks are allowed, but the case of the mark counts. Empty or blank text is not RTF.
bool PareceRtf(const QString &valor) {
    for (int i = 0; i < valor.size(); ++i) {
        if (valor.at(i).isSpace()) continue;
        return QStringView(valor).mid(i).startsWith(QLatin1String("{\\rtf"));
    }
    return false;
}

// Replaces the document's content in each case. True means it was read as RTF; false means the
// value, broken RTF included, was loaded as plain text.
bool LerRtf(const QString &valor, QTextDocument &documento) {
    documento.clear();
    // toLatin1 would lose characters from U+0100 up, so a value holding one is not read as RTF.
    const bool latin1 = std::all_of(valor.cbegin(), valor.cend(), [](QChar c) { return c.unicode() < 0x100; });
    if (latin1 && PareceRtf(valor)) {
        // RTF is 7-bit text; anything above travels as escapes (Latin-1 letters typed in are read as they are).
        const QByteArray bytes = valor.toLatin1();
        Leitor leitor(bytes, documento);
        if (leitor.ler()) return true;
        documento.clear();
    }
    documento.setPlainText(valor);
    return false;
}

// Text that is not RTF comes back untouched, without the changes a trip through QTextDocument
// could make. RTF that cannot be read comes back as its source text.
QString TextoSimples(const QString &valor) {
    if (!PareceRtf(valor)) return valor;
    QTextDocument doc;
    LerRtf(valor, doc);
    return doc.toPlainText();
}

// Recognises a picture by its opening bytes; empty or unknown data gives an empty string.
QString FormatoFigura(const QByteArray &bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return QStringLiteral("png");
    if (bytes.startsWith("\xFF\xD8\xFF")) return QStringLiteral("jpeg");
    // Two letters could begin ordinary text, so more than the 14 bytes of a BMP file header are
    // asked for as well.
    if (bytes.startsWith("BM") && bytes.size() > 14) return QStringLiteral("bmp");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return QStringLiteral("gif");
    return QString();
}

// Accepts the same two formats as the reader, so a picture inserted here can be read back after
// writing. On false the document has not been changed.
bool InserirFigura(QTextCursor &cursor, const QByteArray &bytes) {
    const QString formato = FormatoFigura(bytes);
    if (formato != QLatin1String("png") && formato != QLatin1String("jpeg")) return false;
    QImage imagem;
    if (!imagem.loadFromData(bytes) || !cursor.document()) return false;
    const QUrl nome = NovoNomeFigura();
    cursor.document()->addResource(QTextDocument::ImageResource, nome, bytes);
    QTextImageFormat f;
    f.setName(nome.toString());
    f.setWidth(imagem.width());
    f.setHeight(imagem.height());
    cursor.insertImage(f);
    return true;
}

QString EscreverRtf(const QTextDocument &documento) {
    // Font 0 is the document's default, matching \deff0 in the header.
    QStringList fontes{documento.defaultFont().family()};
    QList<QColor> cores;
    QByteArray corpo;
    // Finds the font's number, adding the family on first use. Just the first family of a list is
    // written.
    auto indiceFonte = [&](const QTextCharFormat &f) {
        const QStringList familias = f.fontFamilies().toStringList();
        const QString familia = familias.isEmpty() ? fontes.first() : familias.first();
        qsizetype i = fontes.indexOf(familia);
        if (i < 0) {
            fontes.append(familia);
            i = fontes.size() - 1;
        }
        return i;
    };
    auto indiceCor = [&](const QTextCharFormat &f) -> qsizetype {
        if (f.foreground().style() == Qt::NoBrush) return 0;
        const QColor c = f.foreground().color();
        qsizetype i = cores.indexOf(c);
        if (i < 0) {
            cores.append(c);
            i = cores.size() - 1;
        }
        // Shifted by one because the colour table opens with an empty entry; 0 means no colour of
        // its own.
        return i + 1;
    };
    // A font sized in pixels reports -1 points, hence the fallback to 12.
    const double tamanhoPadrao = documento.defaultFont().pointSizeF() > 0 ? documento.defaultFont().pointSizeF() : 12;
    for (QTextBlock bloco = documento.begin(); bloco.isValid(); bloco = bloco.next()) {
        // \par goes between paragraphs, not after the last: the closing brace of the document ends
        // that one, and one more \par would add an empty paragraph on reading.
        if (bloco != documento.begin()) corpo.append("\\par\n");
        corpo.append("\\pard");
        const Qt::Alignment a = bloco.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter) corpo.append("\\qc");
        else if (a & Qt::AlignRight) corpo.append("\\qr");
        else if (a & Qt::AlignJustify) corpo.append("\\qj");
        else corpo.append("\\ql");
        corpo.append(' ');
        for (auto it = bloco.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid()) continue;
            const QTextCharFormat f = frag.charFormat();
            if (f.isImageFormat()) {
                const QTextImageFormat img = f.toImageFormat();
                const QVariant recurso = documento.resource(QTextDocument::ImageResource, QUrl(img.name()));
                QByteArray bytes;
                if (recurso.userType() == QMetaType::QByteArray) bytes = recurso.toByteArray();
                QString formato = FormatoFigura(bytes);
                QImage imagem;
                // Pictures in another format, or held as QImage or QPixmap, are turned into PNG,
                // since the reader shows just PNG and JPEG. PNG and JPEG bytes go out as they are.
                if (formato != QLatin1String("png") && formato != QLatin1String("jpeg")) {
                    if (recurso.userType() == QMetaType::QImage) imagem = recurso.value<QImage>();
                    else if (recurso.userType() == QMetaType::QPixmap) imagem = recurso.value<QPixmap>().toImage();
                    else imagem.loadFromData(bytes);
                    // A picture that cannot be decoded is left out of the text.
                    if (imagem.isNull()) continue;
                    bytes.clear();
                    QBuffer buffer(&bytes);
                    buffer.open(QIODevice::WriteOnly);
                    imagem.save(&buffer, "PNG");
                    formato = QStringLiteral("png");
                } else {
                    imagem.loadFromData(bytes);
                }
                // One picture per fragment character.
                for (int k = 0; k < frag.length(); ++k) {
                    // The size set in the document wins over the picture's own. 100 pixels are
                    // written as 1500 twips, which the reader divides back to 100.
                    const int largura = img.width() > 0 ? qRound(img.width()) : imagem.width();
                    const int altura = img.height() > 0 ? qRound(img.height()) : imagem.height();
                    corpo.append("{\\pict").append(formato == QLatin1String("png") ? "\\pngblip" : "\\jpegblip");
                    corpo.append("\\picw").append(QByteArray::number(imagem.width()));
                    corpo.append("\\pich").append(QByteArray::number(imagem.height()));
                    corpo.append("\\picwgoal").append(QByteArray::number(largura * TwipsPorPixel));
                    // The line break keeps the first hex digits from being read as part of this
                    // number.
                    corpo.append("\\pichgoal").append(QByteArray::number(altura * TwipsPorPixel)).append('\n');
                    const QByteArray hex = bytes.toHex();
                    // Lines of 128 digits, or 64 bytes: a picture of 100 bytes takes one line of
                    // 128 and one of 72.
                    for (qsizetype p = 0; p < hex.size(); p += 128) corpo.append(hex.mid(p, 128)).append('\n');
                    corpo.append('}');
                }
                continue;
            }
            // Each run gets its own group, so its formats end at the closing brace and need no
            // switching off.
            corpo.append("{\\f").append(QByteArray::number(indiceFonte(f)));
            const double pt = f.fontPointSize() > 0 ? f.fontPointSize() : tamanhoPadrao;
            // Half-points, rounded: 10.5 pt becomes 21.
            corpo.append("\\fs").append(QByteArray::number(qRound(pt * 2)));
            if (f.fontWeight() >= QFont::Bold) corpo.append("\\b");
            if (f.fontItalic()) corpo.append("\\i");
            if (f.fontUnderline()) corpo.append("\\ul");
            if (f.fontStrikeOut()) corpo.append("\\strike");
            if (const qsizetype c = indiceCor(f); c > 0) corpo.append("\\cf").append(QByteArray::number(c));
            // The reader takes exactly one space as the end of the control word, so a run that
            // begins with a space keeps its own.
            corpo.append(' ');
            Escapar(corpo, frag.text());
            corpo.append('}');
        }
    }
    // Written after the body, because the font and colour lists are complete only then.
    QByteArray saida("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
    for (qsizetype i = 0; i < fontes.size(); ++i) {
        saida.append("{\\f").append(QByteArray::number(i)).append("\\fnil ");
        Escapar(saida, fontes.at(i));
        saida.append(";}");
    }
    // The lone semicolon is the empty entry 0 that indiceCor counts on.
    saida.append("}\n{\\colortbl ;");
    for (const QColor &c : cores)
        saida.append("\\red").append(QByteArray::number(c.red())).append("\\green").append(QByteArray::number(c.green()))
            .append("\\blue").append(QByteArray::number(c.blue())).append(';');
    saida.append("}\n").append(corpo).append("}\n");
    // Escapar leaves plain ASCII, so this conversion loses nothing.
    return QString::fromLatin1(saida);
}

}  // namespace zv::rtf
