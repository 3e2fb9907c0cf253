/*
 * Paints each picture with QPainter onto a transparent pixmap of the requested size. Shapes are
 * placed from that size, mostly as fractions of it, so they scale without image files. The two
 * signs share a helper for their character; the face changes only colour and mouth with the mood.
 */
#include "platform/ui/figuras.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace zv::ui {

namespace {
QPixmap tela(QSize tamanho) {
    QPixmap p(tamanho);
    // A new QPixmap has undefined content until it is filled.
    p.fill(Qt::transparent);
    return p;
}

void sinal(QPainter &p, const QRectF &r, const QString &texto, const QColor &cor) {
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // The floor of 8 keeps the font size valid for tiny rectangles. A side of 32 gives a disc 28
    // high and a 17-pixel character.
    f.setPixelSize(std::max(8, int(r.height() * 0.62)));
    p.setFont(f);
    p.setPen(cor);
    p.drawText(r, Qt::AlignCenter, texto);
}
}  // namespace

QPixmap FiguraInterrogacao(int lado) {
    QPixmap px = tela(QSize(lado, lado));
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin of 2 leaves room for the outline, whose 2-pixel pen reaches 1 pixel outside the
    // shape.
    const QRectF r(2, 2, lado - 4, lado - 4);
    p.setPen(QPen(QColor(20, 60, 140), 2));
    p.setBrush(QColor(40, 110, 210));
    p.drawEllipse(r);
    sinal(p, r, QStringLiteral("?"), Qt::white);
    return px;
}

QPixmap FiguraExclamacao(int lado) {
    QPixmap px = tela(QSize(lado, lado));
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tri;
    tri.moveTo(lado / 2.0, 3);
    tri.lineTo(lado - 3, lado - 4);
    tri.lineTo(3, lado - 4);
    tri.closeSubpath();
    p.setPen(QPen(QColor(120, 80, 0), 2));
    p.setBrush(QColor(250, 200, 30));
    p.drawPath(tri);
    // The rectangle's centre lies at 0.58 of the side, lower than the middle, where the triangle
    // is wider.
    sinal(p, QRectF(0, lado * 0.22, lado, lado * 0.72), QStringLiteral("!"), Qt::black);
    return px;
}

QPixmap FiguraStatus(Humor humor, QSize tamanho) {
    QPixmap px = tela(tamanho);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // The default 59x80 gives a face of 53, placed at 3 and 13.5.
    const qreal lado = std::min(tamanho.width(), tamanho.height()) - 6;
    const QRectF face((tamanho.width() - lado) / 2, (tamanho.height() - lado) / 2, lado, lado);
    const QColor cor = humor == Humor::Triste  ? QColor(220, 60, 50)
                       : humor == Humor::Aviso ? QColor(250, 200, 30)
                                               : QColor(60, 170, 70);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(cor);
    p.drawEllipse(face);
    // Eyes.
    p.setBrush(Qt::black);
    const qreal olho = lado * 0.09;
    p.drawEllipse(QPointF(face.left() + lado * 0.33, face.top() + lado * 0.38), olho, olho);
    p.drawEllipse(QPointF(face.left() + lado * 0.67, face.top() + lado * 0.38), olho, olho);
    // Mouth: down for sad, flat for a warning, up for happy.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, std::max<qreal>(2, lado * 0.06), Qt::SolidLine, Qt::RoundCap));
    const QRectF boca(face.left() + lado * 0.28, face.top() + lado * 0.52, lado * 0.44, lado * 0.26);
    // Angles run counter-clockwise in sixteenths of a degree: 200 to 340 is the lower curve, a
    // smile, and 20 to 160 the upper one. The upper arc is shifted down to sit at mouth height.
    if (humor == Humor::Feliz)
        p.drawArc(boca, 200 * 16, 140 * 16);
    else if (humor == Humor::Triste)
        p.drawArc(boca.translated(0, lado * 0.16), 20 * 16, 140 * 16);
    else
        p.drawLine(QPointF(boca.left(), boca.center().y()), QPointF(boca.right(), boca.center().y()));
    return px;
}

}  // namespace zv::ui
