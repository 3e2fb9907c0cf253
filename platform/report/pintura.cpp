/*
 * Draws the items of a prepared document with QPainter and sends its pages to a picture, a PDF or
 * a printer. PintarPagina is the centre: it walks the items of one page in list order and hands
 * them to the helper for their kind, while the other public functions set up the device, its
 * resolution and the range of pages. Geometry stays in mm until it is drawn, when the factor k, in
 * pixels to the mm, converts it.
 */
#include "platform/report/pintura.h"

#include "platform/report/medidas.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImageWriter>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QTextDocument>
#include <QtPrintSupport/QPrinter>

#include <algorithm>
#include <cmath>

namespace zv::relatorio {

namespace {

// QPageSize takes the portrait form and the orientation turns it: a document of 297 x 210 mm gives
// 210 x 297 plus Landscape. The margins are zero because the item boxes already count from the
// sheet's corner.
QPageLayout LayoutPagina(const Documento &doc) {
    const double menor = std::min(doc.tamanho.width(), doc.tamanho.height());
    const double maior = std::max(doc.tamanho.width(), doc.tamanho.height());
    const QPageSize tamanho(QSizeF(menor, maior), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(tamanho,
                       doc.orientacao == Orientacao::Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

int Alinhar(Alinhamento a) {
    switch (a) {
    case Alinhamento::Centro: return Qt::AlignHCenter;
    case Alinhamento::Direita: return Qt::AlignRight;
    case Alinhamento::Esquerda: break;
    }
    return Qt::AlignLeft;
}

QRectF EmPixels(const QRectF &mm, double k) {
    return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
}

// The floor of one pixel keeps thin lines visible: 0.1 mm at 96 dpi would be 0.38 pixel and
// becomes 1, while at 600 dpi it is 2.36. The flat cap ends a line at its coordinates, not half a
// width beyond.
QPen Caneta(const QColor &cor, double espessuraMm, double k) {
    QPen p(cor);
    p.setWidthF(std::max(1.0, espessuraMm * k));
    p.setCapStyle(Qt::FlatCap);
    return p;
}

void PintarTexto(QPainter &p, const Documento &doc, const ItemPagina &it, int indice, double k) {
    const QRectF caixa = EmPixels(it.caixa, k);
    if (it.fundo.isValid()) p.fillRect(caixa, it.fundo);
    // A system item gets its text now, from the document and the page index, because the number of
    // pages is not known while the layout runs.
    const QStringList linhas = it.sistema ? QStringList{doc.TextoItem(it, indice)} : it.linhas;
    if (!it.rico.isEmpty()) {
        const auto rico = DocumentoRico(it.rico, it.fonte, it.caixa.width());
        p.save();
        p.translate(caixa.topLeft());
        // The rich document is laid out in units of 1/600 inch, so this brings it to device
        // pixels: at 600 dpi the scale is 1, at 150 dpi 0.25.
        const double escala = k * 25.4 / PontosRico;
        p.scale(escala, escala);
        rico->drawContents(&p);
        p.restore();
    } else if (!linhas.isEmpty()) {
        QFont fonte = FonteQt(it.fonte);
        // Point sizes follow the device's own resolution; scale them to the pixels asked for.
        const int dpi = p.device()->logicalDpiY();
        // With k for 150 dpi on a 96 dpi device, 10 pt becomes 15.625 pt, which that device turns
        // into the same 20.8 pixels as 10 pt at 150 dpi.
        if (dpi > 0) fonte.setPointSizeF(fonte.pointSizeF() * k * 25.4 / dpi);
        p.setFont(fonte);
        p.setPen(it.cor);
        const auto retangulos = LinhasItem(it, int(linhas.size()));
        // The lines were already broken by the layout. TextDontClip keeps the last letter whole
        // when the device's font runs slightly wider than measured, and TextSingleLine prevents a
        // second wrap.
        const int flags = Alinhar(it.alinhamento) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (!linhas[i].isEmpty()) p.drawText(EmPixels(retangulos[size_t(i)], k), flags, linhas[i]);
    }
    if (it.bordas != BordaNenhuma) {
        p.setPen(Caneta(it.cor, it.espessura, k));
        if (it.bordas & BordaEsquerda) p.drawLine(caixa.topLeft(), caixa.bottomLeft());
        if (it.bordas & BordaTopo) p.drawLine(caixa.topLeft(), caixa.topRight());
        if (it.bordas & BordaDireita) p.drawLine(caixa.topRight(), caixa.bottomRight());
        if (it.bordas & BordaBase) p.drawLine(caixa.bottomLeft(), caixa.bottomRight());
    }
}

// Natural size of a picture in mm: its own resolution, or 96 dpi when it has none.
QSizeF TamanhoNatural(const QImage &img) {
    // 96 dpi is 3779.5 dots to the metre, so a picture 300 pixels wide without a resolution
    // measures 79.4 mm.
    const double dpmX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() : 96 / 0.0254;
    return QSizeF(img.width() * 1000.0 / dpmX, img.height() * 1000.0 / dpmY);
}

void PintarImagem(QPainter &p, const ItemPagina &it, double k) {
    const QRectF caixa = EmPixels(it.caixa, k);
    // The background comes before the null check, so a box without a picture still shows its
    // colour.
    if (it.fundo.isValid()) p.fillRect(caixa, it.fundo);
    if (it.imagem.isNull()) return;
    QRectF alvo = caixa;
    switch (it.modoImagem) {
    case ModoImagem::Esticar:
        break;
    case ModoImagem::Proporcional: {
        // A square picture in a box of 400 x 200 pixels becomes 200 x 200, with 100 pixels free at
        // either side.
        QSizeF s = QSizeF(it.imagem.size()).scaled(caixa.size(), Qt::KeepAspectRatio);
        alvo = QRectF(caixa.center().x() - s.width() / 2, caixa.center().y() - s.height() / 2, s.width(), s.height());
        break;
    }
    case ModoImagem::Centro:
    case ModoImagem::Normal: {
        const QSizeF s = TamanhoNatural(it.imagem) * k;
        alvo = it.modoImagem == ModoImagem::Centro
                   ? QRectF(caixa.center().x() - s.width() / 2, caixa.center().y() - s.height() / 2, s.width(), s.height())
                   : QRectF(caixa.topLeft(), s);
        break;
    }
    }
    p.save();
    // A picture at its natural size can be larger than the box. The clip cuts it there, and the
    // restore lifts the clip before the next item.
    p.setClipRect(caixa);
    p.drawImage(alvo, it.imagem);
    p.restore();
}

void PintarForma(QPainter &p, const ItemPagina &it, double k) {
    const QRectF caixa = EmPixels(it.caixa, k);
    // Zero thickness means no outline here. The test is needed because Caneta would raise it to
    // one pixel.
    p.setPen(it.espessura > 0 ? Caneta(it.cor, it.espessura, k) : QPen(Qt::NoPen));
    p.setBrush(it.fundo.isValid() ? QBrush(it.fundo) : QBrush(Qt::NoBrush));
    switch (it.forma) {
    case TipoForma::Retangulo: p.drawRect(caixa); break;
    case TipoForma::RetanguloArredondado: p.drawRoundedRect(caixa, it.raio * k, it.raio * k); break;
    case TipoForma::Elipse: p.drawEllipse(caixa); break;
    }
    p.setBrush(Qt::NoBrush);
}

bool CriarPasta(const QString &arquivo) { return QDir().mkpath(QFileInfo(arquivo).absolutePath()); }

}  // namespace

// An index outside the document paints nothing. Items are painted in list order, so later ones
// cover earlier ones, and the painter's state is restored for the caller.
void PintarPagina(QPainter &p, const Documento &doc, int indice, double k) {
    if (indice < 0 || indice >= doc.TotalPaginas()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const ItemPagina &it : doc.paginas[size_t(indice)].itens) {
        switch (it.tipo) {
        case ItemPagina::Tipo::Texto: PintarTexto(p, doc, it, indice, k); break;
        case ItemPagina::Tipo::Imagem: PintarImagem(p, it, k); break;
        case ItemPagina::Tipo::Linha:
            // The line runs from the box's top left to its bottom right, so zero height gives a
            // horizontal line and zero width a vertical one.
            p.setPen(Caneta(it.cor, it.espessura, k));
            p.drawLine(QPointF(it.caixa.left() * k, it.caixa.top() * k),
                       QPointF(it.caixa.right() * k, it.caixa.bottom() * k));
            break;
        case ItemPagina::Tipo::Forma: PintarForma(p, it, k); break;
        }
    }
    p.restore();
}

QImage ImagemPagina(const Documento &doc, int indice, double dpi) {
    const double k = dpi / 25.4;
    // A4 at 150 dpi gives 1240 x 1754 pixels.
    QImage img(int(std::lround(doc.tamanho.width() * k)), int(std::lround(doc.tamanho.height() * k)),
               QImage::Format_RGB32);
    // Set before the painter starts, because PintarTexto reads the device's resolution to size its
    // fonts.
    const int pontosPorMetro = int(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(pontosPorMetro);
    img.setDotsPerMeterY(pontosPorMetro);
    img.fill(Qt::white);
    QPainter p(&img);
    PintarPagina(p, doc, indice, k);
    return img;
}

bool GravarImagemPagina(const Documento &doc, int indice, const QString &arquivo, double dpi, int qualidade,
                        QString *erro) {
    // Checked first, since ImagemPagina would return a blank sheet for a missing page and that
    // would be written as if it were good.
    if (indice < 0 || indice >= doc.TotalPaginas())
        return Falha(erro, QStringLiteral("Página inexistente: %1.").arg(indice + 1));
    CriarPasta(arquivo);
    QImageWriter gravador(arquivo);
    if (qualidade >= 0) gravador.setQuality(qualidade);
    if (!gravador.write(ImagemPagina(doc, indice, dpi)))
        return Falha(erro, QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, gravador.errorString()));
    return true;
}

bool GravarImagensPaginas(const Documento &doc, const Faixa &faixa,
                          const std::function<QString(int pagina)> &nomeArquivo, double dpi, int qualidade,
                          QString *erro) {
    int primeira = 0, ultima = 0;
    if (!doc.Intervalo(faixa, primeira, ultima)) return Falha(erro, QStringLiteral("Faixa de páginas vazia."));
    // Stops at the first page that fails; the files already written stay on disk.
    for (int i = primeira; i <= ultima; ++i)
        if (!GravarImagemPagina(doc, i, nomeArquivo(i + 1), dpi, qualidade, erro)) return false;
    return true;
}

bool GravarPdf(const Documento &doc, const QString &arquivo, const Faixa &faixa, QString *erro) {
    int primeira = 0, ultima = 0;
    if (!doc.Intervalo(faixa, primeira, ultima)) return Falha(erro, QStringLiteral("Faixa de páginas vazia."));
    CriarPasta(arquivo);
    QPdfWriter pdf(arquivo);
    pdf.setResolution(600);
    pdf.setPageLayout(LayoutPagina(doc));
    pdf.setTitle(doc.titulo);
    QPainter p;
    if (!p.begin(&pdf)) return Falha(erro, QStringLiteral("Não foi possível gravar %1.").arg(arquivo));
    const double k = pdf.resolution() / 25.4;
    for (int i = primeira; i <= ultima; ++i) {
        // begin() has already opened the first page, so a new one is asked for just between pages.
        if (i > primeira) pdf.newPage();
        PintarPagina(p, doc, i, k);
    }
    if (!p.end()) return Falha(erro, QStringLiteral("Não foi possível gravar %1.").arg(arquivo));
    return true;
}

bool ImprimirDocumento(const Documento &doc, QPrinter &impressora, const Faixa &faixa, int copias, QString *erro) {
    int primeira = 0, ultima = 0;
    if (!doc.Intervalo(faixa, primeira, ultima)) return Falha(erro, QStringLiteral("Faixa de páginas vazia."));
    // Full page mode counts from the paper's edge instead of the printable area, as the item boxes
    // do.
    impressora.setFullPage(true);
    impressora.setPageLayout(LayoutPagina(doc));
    if (impressora.docName().isEmpty()) impressora.setDocName(doc.titulo);
    QPainter p;
    if (!p.begin(&impressora))
        return Falha(erro, QStringLiteral("Não foi possível imprimir em %1.").arg(impressora.printerName()));
    const double k = impressora.resolution() / 25.4;
    // A positive argument wins over the document's own number, and the result is at least one
    // copy.
    const int vezes = copias > 0 ? copias : std::max(1, doc.copias);
    // Kept across copies, so the first page of the second copy also starts a new sheet. Pages come
    // out collated: 1, 2, 1, 2.
    bool primeiraPagina = true;
    for (int c = 0; c < vezes; ++c)
        for (int i = primeira; i <= ultima; ++i) {
            if (!primeiraPagina) impressora.newPage();
            primeiraPagina = false;
            PintarPagina(p, doc, i, k);
        }
    if (!p.end()) return Falha(erro, QStringLiteral("A impressão não terminou."));
    return true;
}

}  // namespace zv::relatorio
