#pragma once
// A picture of one colour encoded in a format ("PNG", "JPEG", "BMP"), as a file would hold it.
#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtGui/QColor>
#include <QtGui/QImage>

namespace zv::teste {

inline QByteArray FiguraTeste(const char *formato, QSize tamanho, QColor cor = Qt::red) {
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, formato);
    return bytes;
}

}  // namespace zv::teste
