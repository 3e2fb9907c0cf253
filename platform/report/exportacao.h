#pragma once
// Writers of our own for the text, web page and spreadsheet exports of a prepared report.
#include "platform/report/documento.h"

#include <functional>

namespace zv::relatorio {

struct OpcoesTexto {
    // Bytes of each line. Text files for other programs pass the system's Windows-1252
    // encoder here; without one the file is UTF-8.
    std::function<QByteArray(const QString &)> codificar;
    QString fimLinha = QStringLiteral("\r\n");
    // A line written between pages (form feed, as a character printer takes it); empty: none.
    QString quebraPagina = QStringLiteral("\f");
    double mmPorColuna = 2.54;  // 10 characters per inch
};

// A page as lines of text: texts on the same height share a line, each in the column its
// position gives (left margin = column 0); a text that would cover another moves right.
QStringList LinhasTextoPagina(const Documento &documento, int indice, double mmPorColuna = 2.54);
bool GravarTxt(const Documento &documento, const QString &arquivo, const Faixa &faixa = {},
               const OpcoesTexto &opcoes = {}, QString *erro = nullptr);

// Pages as positioned blocks of one HTML file (plain ASCII: other characters as entities);
// pictures are written as JPEG files beside it, their names returned in `imagens`.
bool GravarHtml(const Documento &documento, const QString &arquivo, const Faixa &faixa = {},
                QStringList *imagens = nullptr, QString *erro = nullptr);

// One row per printed detail line (after a row of column titles, when the layout has them),
// numbers and dates as such. A spreadsheet holds the whole report, whatever range is shown.
bool GravarXlsx(const Documento &documento, const QString &arquivo,
                const QString &nomePlanilha = QStringLiteral("Planilha1"), QString *erro = nullptr);

}  // namespace zv::relatorio
