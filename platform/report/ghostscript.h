#pragma once
// PDF pages to JPEG pictures through Ghostscript's C interface (libgs, loaded on the first call).
#include <QtCore/QString>

namespace zv::relatorio {

// Writes one JPEG per page of `pdf`. `padraoSaida` is the picture file with the page
// number as a printf conversion, e.g. "/pasta/p%03dpdfrel.jpg" (page 1 -> p001pdfrel.jpg);
// the caller chooses the naming. `resolucao` as "150x150" or "150". Runs with -dSAFER, so
// the PDF cannot reach files beyond its output. False with Ghostscript's message on failure.
bool ConverterPdfEmJpeg(const QString &pdf, const QString &padraoSaida, const QString &resolucao,
                        QString *erro = nullptr);

}  // namespace zv::relatorio
