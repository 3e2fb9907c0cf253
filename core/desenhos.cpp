/*
 * Paints small pictures in memory with QPainter and writes them to disk. Glyphs and the "?" tile
 * share Ladrilho, which does the rounded shape and the centred text; glyphs and backgrounds take
 * their tint from the name hash in CorDoNome. The drawing functions return a finished QImage and
 * touch no file; GravarFigura is the separate step that saves one.
 */
#include "core/desenhos.h"

#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <stdexcept>

namespace zv {

namespace {

// Initials of a picture name: its first letter and the first capital or digit after it.
QString Iniciais(const QString &nome) {
    // Trailing digits are dropped first, so a size suffix does not change the initials:
    // "abrirCaixa40" gives "AC". A name with no later capital takes its second letter instead, so
    // "sair" gives "Sa".
    QString base = nome;
    while (!base.isEmpty() && base.back().isDigit()) base.chop(1);
    // A name made only of digits has nothing left here, so its first two characters are used as
    // they stand.
    if (base.isEmpty()) return nome.left(2);
    QString r = base.left(1).toUpper();
    for (int i = 1; i < base.size(); ++i)
        if (base[i].isUpper()) {
            r += base[i];
            break;
        }
    if (r.size() == 1 && base.size() > 1) r += base[1].toLower();
    return r;
}

// A square white picture to draw on.
QImage TelaBranca(int lado) {
    QImage img(lado, lado, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// A rounded tile filled with the brush, with the text in white at its centre.
QImage Ladrilho(int lado, const QBrush &fundo, const QPen &borda, qreal divisorCanto, const QString &texto,
                qreal escalaFonte) {
    QImage img = TelaBranca(lado);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Pulled in by one pixel on each side so the border is not cut off at the edge of the picture.
    const QRectF r = QRectF(img.rect()).adjusted(1, 1, -1, -1);
    p.setBrush(fundo);
    p.setPen(borda);
    p.drawRoundedRect(r, lado / divisorCanto, lado / divisorCanto);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // The font follows the side: 40 at a scale of 0.42 gives 16 pixels. The floor of 6 keeps tiny
    // tiles from asking for a zero size, which Qt rejects.
    f.setPixelSize(qMax(6, int(lado * escalaFonte)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, texto);
    return img;
}

}  // namespace

QColor CorDoNome(const QString &nome) {
    // Hash over the lower-cased name, so letter case does not change the colour. The 32-bit
    // unsigned product is meant to wrap; another type or constant would recolour the pictures.
    quint32 h = 2166136261u;
    for (QChar c : nome.toLower()) h = (h ^ c.unicode()) * 16777619u;
    // Hue, saturation and value read the hash from different bit positions. The ranges, 0..359,
    // 120..219 and 140..219, keep the colour away from grey and from black.
    return QColor::fromHsv(int(h % 360), 120 + int((h >> 9) % 100), 140 + int((h >> 17) % 80));
}

QImage GerarLogo(QColor cor, int largura, int altura) {
    QImage img(largura, altura, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, largura, altura);
    g.setColorAt(0, cor.lighter(160));
    g.setColorAt(1, cor);
    // A new QImage holds undefined pixels, so the gradient has to cover the whole rectangle before
    // anything else is drawn.
    p.fillRect(img.rect(), g);
    p.setPen(QPen(Qt::white, 2));
    p.drawRoundedRect(img.rect().adjusted(2, 2, -3, -3), 6, 6);
    return img;
}

QImage DesenharGlifo(const QString &nome, int lado) {
    const QColor cor = CorDoNome(nome);
    QLinearGradient g(0, 0, 0, lado);
    g.setColorAt(0, cor.lighter(135));
    g.setColorAt(1, cor.darker(120));
    return Ladrilho(lado, g, QPen(cor.darker(160), 1), 5.0, Iniciais(nome), 0.42);
}

QImage DesenharFundo(const QString &nome, QSize tamanho, const QString &legenda) {
    QImage img(tamanho, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cor = CorDoNome(nome);
    QLinearGradient g(0, 0, tamanho.width(), tamanho.height());
    g.setColorAt(0, cor.lighter(170));
    g.setColorAt(1, cor.darker(130));
    p.fillRect(img.rect(), g);
    // Soft bands across the picture.
    const qreal w = tamanho.width(), h = tamanho.height();
    for (int i = 0; i < 3; ++i) {
        QPainterPath onda;
        // The three bands start at 45, 60 and 75 percent of the height, and each is filled down to
        // the bottom edge. They therefore overlap, and the lower part of the picture gets lighter
        // step by step.
        const qreal y = h * (0.45 + 0.15 * i);
        onda.moveTo(0, y);
        onda.cubicTo(w * 0.3, y - h * 0.18, w * 0.6, y + h * 0.18, w, y - h * 0.05);
        onda.lineTo(w, h);
        onda.lineTo(0, h);
        onda.closeSubpath();
        QColor c = Qt::white;
        c.setAlpha(28 + 12 * i);
        p.fillPath(onda, c);
    }
    if (!legenda.isEmpty()) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        // One sixteenth of the height, so a picture 480 high gets a 30-pixel caption, never below
        // 8.
        f.setPixelSize(qMax(8, tamanho.height() / 16));
        p.setFont(f);
        p.setPen(QColor(255, 255, 255, 200));
        // In the corner that menus and tool bars leave free.
        p.drawText(img.rect().adjusted(12, 8, -12, -8), Qt::AlignRight | Qt::AlignBottom, legenda);
    }
    return img;
}

QImage DesenharIndefinido(QColor cor, int lado, bool sobre) {
    return Ladrilho(lado, sobre ? cor.lighter(135) : cor, QPen(cor.darker(150), sobre ? 2 : 1), 6.0,
                    QStringLiteral("?"), 0.6);
}

QImage DesenharMarca(const QString &nome, int lado) {
    // The mark's own background is white: it becomes transparent when drawn over a button.
    QImage img = TelaBranca(lado);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(img.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    if (nome.startsWith(QLatin1String("semdireito"), Qt::CaseInsensitive)) {
        p.setBrush(QColor(200, 0, 0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(r);
        // One step off pure white, so the bar differs from the background white that turns
        // transparent. The centre of the grey mark uses the same value.
        p.setBrush(QColor(254, 254, 254));
        p.drawRect(QRectF(r.left() + r.width() * 0.2, r.center().y() - r.height() * 0.1, r.width() * 0.6,
                          r.height() * 0.2));
    } else {
        p.setBrush(QColor(90, 90, 90));
        p.setPen(Qt::NoPen);
        p.drawEllipse(r);
        p.setBrush(QColor(254, 254, 254));
        // The hole takes 36 percent of the disc's width: a side of 40 leaves a disc of 37 and a
        // hole of about 13 pixels.
        const qreal d = r.width() * 0.36;
        p.drawEllipse(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
    }
    return img;
}

// QImage::save reports failure only through its return value; the exception keeps a caller from
// going on without the file. With a null formato Qt picks the format from the file suffix.
void GravarFigura(const QImage &img, const QString &arquivo, const char *formato) {
    if (!img.save(arquivo, formato))
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo).toStdString());
}

}  // namespace zv
