/*
 * Resolves what a prepared report leaves open until output: page number texts, the pages a range
 * covers and the place of each text line. Nothing here changes the document.
 */
#include "platform/report/documento.h"

#include "platform/report/medidas.h"

#include <algorithm>

namespace zv::relatorio {

QString Documento::TextoItem(const ItemPagina &item, int indicePagina) const {
    if (!item.sistema) return item.linhas.join(QLatin1Char('\n'));
    // The first line of a page number field is its pattern: "Folha %1" at index 2 gives "Folha 3",
    // and an empty pattern gives the bare number.
    const QString formato = item.linhas.value(0);
    const QString pagina = QString::number(indicePagina + 1), total = QString::number(TotalPaginas());
    switch (item.campoSistema) {
    case CampoSistema::Pagina:
        return formato.isEmpty() ? pagina : formato.arg(pagina);
    case CampoSistema::TotalPaginas:
        return formato.isEmpty() ? total : formato.arg(total);
    case CampoSistema::PaginaDeTotal:
        return (formato.isEmpty() ? QStringLiteral("%1/%2") : formato).arg(pagina, total);
    default:
        return formato;
    }
}

bool Documento::Intervalo(const Faixa &faixa, int &primeira, int &ultima) const {
    // With 10 pages, 3 to 0 gives 2..9, while 12 to 0 gives 11..9, which is empty.
    primeira = std::max(1, faixa.de) - 1;
    ultima = (faixa.ate <= 0 ? TotalPaginas() : std::min(faixa.ate, TotalPaginas())) - 1;
    return primeira <= ultima && ultima >= 0;
}

std::vector<QRectF> LinhasItem(const ItemPagina &item, int quantidade) {
    const double altura = item.alturaLinha > 0 ? item.alturaLinha : AlturaLinha(item.fonte);
    // For a box from 10 to 30 and three lines of 4, the block is 12 and starts at 10, 14 or 18 for
    // top, centre or base.
    const double bloco = altura * quantidade;
    double topo = item.caixa.top();
    if (item.alinhamentoVertical == AlinhamentoVertical::Centro) topo = item.caixa.center().y() - bloco / 2;
    else if (item.alinhamentoVertical == AlinhamentoVertical::Base) topo = item.caixa.bottom() - bloco;
    std::vector<QRectF> r;
    r.reserve(size_t(quantidade));
    for (int i = 0; i < quantidade; ++i)
        r.emplace_back(item.caixa.left(), topo + i * altura, item.caixa.width(), altura);
    return r;
}

}  // namespace zv::relatorio
