/*
 * Measures, breaks and formats the texts of a report, so that the results do not depend on the
 * screen. Plain text is measured on a hidden 1200 dpi image with cached font metrics and converted
 * to millimetres; cutting and line breaking rest on that one width. Values become text by
 * Brazilian conventions, guided by their type and an optional format. Rich text is laid out by
 * QTextDocument on a second hidden image with its own resolution.
 */
#include "platform/report/medidas.h"

#include "platform/comum/cp1252.h"

#include <QtCore/QLocale>
#include <QtGui/QFontMetricsF>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>

#include "platform/rtf/rtf.h"

#include <cmath>
#include <memory>

namespace zv::relatorio {

namespace {

constexpr double kDpiMedida = 1200.0;
// 25.4 / 1200 is about 0.0212 mm, so an advance of 600 pixels is 12.7 mm.
constexpr double kMmPorPixel = 25.4 / kDpiMedida;

const QPaintDevice *DispositivoMedida() {
    static QImage imagem = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int pontosPorMetro = int(std::lround(kDpiMedida / 0.0254));
        i.setDotsPerMeterX(pontosPorMetro);
        i.setDotsPerMeterY(pontosPorMetro);
        return i;
    }();
    return &imagem;
}

// The key must hold whatever FonteQt uses, or two different fonts would share metrics. The metrics
// live behind a pointer, so a returned reference survives when the hash grows.
const QFontMetricsF &Metricas(const Fonte &fonte) {
    static QHash<QString, std::shared_ptr<QFontMetricsF>> cache;
    const QString chave = fonte.familia + QLatin1Char('|') + QString::number(fonte.tamanho) +
                          QLatin1Char(fonte.negrito ? 'b' : '-') + QLatin1Char(fonte.italico ? 'i' : '-') +
                          QLatin1Char(fonte.sublinhado ? 'u' : '-');
    auto it = cache.find(chave);
    if (it == cache.end())
        it = cache.insert(chave, std::make_shared<QFontMetricsF>(FonteQt(fonte), DispositivoMedida()));
    return **it;
}

const QLocale &LocalBrasil() {
    static const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    return local;
}

// Needs a 0 or # and none of the date letters: "#,##0.00" is a number format, "dd/MM/yyyy" is not.
bool EhFormatoNumero(const QString &formato) {
    if (!formato.contains(QLatin1Char('0')) && !formato.contains(QLatin1Char('#'))) return false;
    for (const QChar c : formato)
        if (QStringLiteral("dMyhHmsz").contains(c)) return false;
    return true;
}


// The format supplies two facts: the digits after the point, where 0 and # count alike, and
// whether a comma before it asks for thousands. With "#,##0.00", 1234.5 gives "1.234,50"; with
// "0.00" it gives "1234,50".
QString FormatarNumero(double numero, const QString &formato) {
    const qsizetype ponto = formato.indexOf(QLatin1Char('.'));
    int casas = 0;
    if (ponto >= 0)
        for (qsizetype i = ponto + 1; i < formato.size(); ++i)
            if (formato[i] == QLatin1Char('0') || formato[i] == QLatin1Char('#')) ++casas;
    const bool milhares = formato.left(ponto < 0 ? formato.size() : ponto).contains(QLatin1Char(','));
    QLocale local = LocalBrasil();
    local.setNumberOptions(milhares ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return local.toString(numero, 'f', casas);
}

}  // namespace

QFont FonteQt(const Fonte &fonte) {
    QFont f(fonte.familia);
    f.setPointSizeF(fonte.tamanho > 0 ? fonte.tamanho : 8);
    f.setBold(fonte.negrito);
    f.setItalic(fonte.italico);
    f.setUnderline(fonte.sublinhado);
    // Unhinted glyphs keep widths proportional to the resolution, so lines break alike everywhere.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

double LarguraTexto(const QString &texto, const Fonte &fonte) {
    return Metricas(fonte).horizontalAdvance(texto) * kMmPorPixel;
}

double AlturaLinha(const Fonte &fonte) { return Metricas(fonte).lineSpacing() * kMmPorPixel; }

// Binary search for the longest prefix that fits; the prefix of length `baixo` is known to fit, or
// is empty. Rounding `meio` up is needed: with 3 and 4 it tries 4, while rounding down would try 3
// forever. The result is empty when not even one character fits.
QString CortarTexto(const QString &texto, const Fonte &fonte, double largura) {
    if (LarguraTexto(texto, fonte) <= largura) return texto;
    qsizetype baixo = 0, alto = texto.size();
    while (baixo < alto) {
        const qsizetype meio = (baixo + alto + 1) / 2;
        if (LarguraTexto(texto.left(meio), fonte) <= largura) baixo = meio;
        else alto = meio - 1;
    }
    return texto.left(baixo);
}

QStringList QuebrarLinhas(const QString &texto, const Fonte &fonte, double largura) {
    QStringList saida;
    QString normalizado = texto;
    // The pair goes first, or "\r\n" would count as two breaks.
    normalizado.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragrafos = normalizado.split(QLatin1Char('\n'));
    for (const QString &paragrafo : paragrafos) {
        QString linha;
        const QStringList palavras = paragrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &palavra : palavras) {
            const QString candidata = linha.isEmpty() ? palavra : linha + QLatin1Char(' ') + palavra;
            if (LarguraTexto(candidata, fonte) <= largura) {
                linha = candidata;
                continue;
            }
            if (!linha.isEmpty()) saida.append(linha);
            linha = palavra;
            // A word wider than the line is cut into pieces, and its remainder stays in `linha`,
            // where the next word may join it. Taking at least one character keeps the loop moving
            // when nothing fits.
            while (linha.size() > 1 && LarguraTexto(linha, fonte) > largura) {
                QString parte = CortarTexto(linha, fonte, largura);
                if (parte.isEmpty()) parte = linha.left(1);
                saida.append(parte);
                linha = linha.mid(parte.size());
            }
        }
        // Also runs for a paragraph without words, so blank lines are kept and an empty text
        // yields one empty line.
        saida.append(linha);
    }
    return saida;
}

bool EhValorNumerico(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Tries the point as decimal sign first, then Brazilian notation: "1.234" is read as 1.234, while
// "1.234,50" fails the first attempt and gives 1234.5. On failure the result is 0, and `ok` tells
// it from a real zero.
double ParaNumero(const QVariant &valor, bool *ok) {
    bool certo = false;
    double numero = 0;
    if (EhValorNumerico(valor)) {
        numero = valor.toDouble(&certo);
    } else if (valor.typeId() == QMetaType::Bool) {
        numero = valor.toBool() ? 1 : 0;
        certo = true;
    } else {
        const QString texto = valor.toString().trimmed();
        numero = QLocale::c().toDouble(texto, &certo);
        if (!certo) numero = LocalBrasil().toDouble(texto, &certo);
    }
    if (ok) *ok = certo;
    return certo ? numero : 0;
}

QString FormatarValor(const QVariant &valor, const QString &formato) {
    if (!valor.isValid() || valor.isNull()) return {};
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(formato.isEmpty() ? QStringLiteral("dd/MM/yyyy") : formato);
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(formato.isEmpty() ? QStringLiteral("dd/MM/yyyy hh:mm:ss") : formato);
    case QMetaType::QTime:
        return valor.toTime().toString(formato.isEmpty() ? QStringLiteral("hh:mm:ss") : formato);
    default:
        break;
    }
    const bool formatoNumero = !formato.isEmpty() && EhFormatoNumero(formato);
    if (EhValorNumerico(valor)) {
        if (formatoNumero) return FormatarNumero(valor.toDouble(), formato);
        if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) {
            QLocale local = LocalBrasil();
            local.setNumberOptions(QLocale::OmitGroupSeparator);
            return local.toString(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
        }
        return valor.toString();
    }
    // Text that reads as a number follows the number format too: "1234.5" with "#,##0.00" gives
    // "1.234,50". Other text falls through unchanged by the format.
    if (formatoNumero) {
        bool ok = false;
        const double numero = ParaNumero(valor, &ok);
        if (ok) return FormatarNumero(numero, formato);
    }
    // A text kept in a blob column.
    if (valor.typeId() == QMetaType::QByteArray) return TextoDeBytes(valor.toByteArray());
    return valor.toString();
}

namespace {

// The device the rich text is laid out on, so that its measures do not follow the screen.
QPaintDevice *DispositivoRico() {
    static QImage dispositivo = [] {
        QImage d(1, 1, QImage::Format_RGB32);
        d.setDotsPerMeterX(qRound(PontosRico / 0.0254));
        d.setDotsPerMeterY(qRound(PontosRico / 0.0254));
        return d;
    }();
    return &dispositivo;
}

}  // namespace

// The width comes in millimetres and is converted to the device's pixels; AlturaRico does the
// reverse for the height. The margin is cleared because QTextDocument's default one would narrow
// the text and add to its height.
std::unique_ptr<QTextDocument> DocumentoRico(const QString &html, const Fonte &fonte, double largura) {
    auto documento = std::make_unique<QTextDocument>();
    documento->documentLayout()->setPaintDevice(DispositivoRico());
    documento->setDocumentMargin(0);
    documento->setDefaultFont(FonteQt(fonte));
    documento->setHtml(html);
    documento->setTextWidth(largura / 25.4 * PontosRico);
    return documento;
}

double AlturaRico(const QTextDocument &documento) { return documento.size().height() * 25.4 / PontosRico; }

// An empty result means that the value is not RTF or could not be read.
QString HtmlDeRtf(const QString &valor, const Fonte &fonte) {
    if (!rtf::PareceRtf(valor)) return {};
    QTextDocument documento;
    documento.setDefaultFont(FonteQt(fonte));
    if (!rtf::LerRtf(valor, documento)) return {};
    return documento.toHtml();
}

}  // namespace zv::relatorio
