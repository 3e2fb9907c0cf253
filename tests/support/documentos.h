#pragma once
// What a laid-out report shows, for the tests: its texts and the pages of its PDF.
#include "platform/report/documento.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace zv::teste {

// The texts of every page in order, or of one page (0-based); page numbers resolved.
inline QStringList TextosDocumento(const relatorio::Documento &doc, int pagina = -1) {
    QStringList textos;
    for (int p = 0; p < doc.TotalPaginas(); ++p) {
        if (pagina >= 0 && p != pagina) continue;
        for (const relatorio::ItemPagina &item : doc.paginas[size_t(p)].itens)
            if (item.tipo == relatorio::ItemPagina::Tipo::Texto) textos << doc.TextoItem(item, p);
    }
    return textos;
}

// The pages of a PDF file; -1 when it cannot be read.
inline int PaginasPdf(const QString &arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(f.readAll()).count(pagina));
}

}  // namespace zv::teste
