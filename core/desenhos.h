#pragma once
// The program's own artwork: pictures drawn in place of shipped image files. Any picture of
// the right name and kind serves, so each is drawn from its name alone and comes out the same
// on every run.
#include <QtGui/QColor>
#include <QtGui/QImage>

class QString;

namespace zv {

// A colour that depends only on the name.
QColor CorDoNome(const QString &nome);
// Gradient tile of the colour with a white border (the holder's logos).
QImage GerarLogo(QColor cor, int largura, int altura);
// A button glyph: rounded tile of the name's colour with the name's initials.
QImage DesenharGlifo(const QString &nome, int lado);
// A background: diagonal gradient of the name's colour with soft bands and the name's caption.
QImage DesenharFundo(const QString &nome, QSize tamanho, const QString &legenda = QString());
// The picture of a button without picture of its own: "?" on the colour; the mouse-over
// picture is lighter.
QImage DesenharIndefinido(QColor cor, int lado, bool sobre);
// The small mark drawn over a disabled button: red no-entry sign for "semdireito...", grey
// gear for anything else.
QImage DesenharMarca(const QString &nome, int lado);
// Writes the picture; a failed write raises std::runtime_error naming the file.
void GravarFigura(const QImage &img, const QString &arquivo, const char *formato);

}  // namespace zv
