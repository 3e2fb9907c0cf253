#pragma once
// Painting of prepared pages with QPainter: the preview, printers, PDF and page pictures.
#include "platform/report/documento.h"

#include <functional>

class QPainter;
class QPrinter;

namespace zv::relatorio {

// Paints page `indice` (0-based) with the sheet's top left corner at the painter's origin,
// `pixelsPorMm` device pixels to the millimetre.
void PintarPagina(QPainter &painter, const Documento &documento, int indice, double pixelsPorMm);

// The sheet as a white picture at a resolution in dots per inch.
QImage ImagemPagina(const Documento &documento, int indice, double dpi);

// One page as a picture file; the format follows the extension (png, jpg...).
// `qualidade` 0..100 for JPEG, -1 the default.
bool GravarImagemPagina(const Documento &documento, int indice, const QString &arquivo, double dpi = 150,
                        int qualidade = -1, QString *erro = nullptr);
// One picture per page of the range; `nomeArquivo` gives the file of each page (1-based).
bool GravarImagensPaginas(const Documento &documento, const Faixa &faixa,
                          const std::function<QString(int pagina)> &nomeArquivo, double dpi = 150,
                          int qualidade = -1, QString *erro = nullptr);

bool GravarPdf(const Documento &documento, const QString &arquivo, const Faixa &faixa = {},
               QString *erro = nullptr);

// Prints the range `copias` times in one job (0: the document's copies), the paper size and
// orientation of the document set on the printer.
bool ImprimirDocumento(const Documento &documento, QPrinter &impressora, const Faixa &faixa = {},
                       int copias = 0, QString *erro = nullptr);

}  // namespace zv::relatorio
