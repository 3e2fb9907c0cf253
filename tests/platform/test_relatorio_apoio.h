/*
 * Builds one fixed report and its data, and reads prepared pages back as plain lists of text. The
 * millimetre constants feed both the layout and the positions the tests expect, so changing one
 * moves both sides together. A test fills a report and a table, runs Preparar on the report and
 * hands the resulting document to the reading helpers. The report keeps only the address of the
 * table, so the table has to be alive whenever Preparar runs. The functions are inline because
 * more than one test source includes them.
 */
#pragma once
// Fixtures of the report engine tests: the customer listing of three pages and helpers.
#include "platform/report/documento.h"
#include "platform/report/relatorio.h"
#include "support/telas.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <algorithm>

namespace zv::teste {

using namespace zv::relatorio;

// Geometry of the listing, in mm, so the tests can work out columns and pages from it.
struct Listagem {
    // Page counts in the tests rest on this height: 243 mm of free body hold 48 rows, and 3 mm
    // stay empty.
    static constexpr double kLinha = 5;      // detail band
    static constexpr double kNomeX = 22;     // name column
    static constexpr double kValorX = 150;   // value column, right-aligned
    // 150 + 40 = 190 mm, the full width between the margins of an A4 page, so the values end at
    // the right margin.
    static constexpr double kValorL = 40;
    static constexpr int kLinhas = 120;
    // Padded to four digits, 7 becomes 0007; the leading zeros show whether an output kept the
    // code as text.
    static QString Codigo(int i) { return QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')); }
    // The accented letters make each output prove its encoding.
    static QString Nome(int i) { return QStringLiteral("Cliente Ação %1").arg(i); }
    // Multiples of 10.5 are exact in a double, so the sums can be compared as text with no
    // rounding doubt.
    static double Valor(int i) { return i * 10.5; }
};

// Replaces whatever the table held. With 0 rows it keeps its three columns, so the fields of the
// layout are still found.
inline void PreencherClientes(TabelaDados &dados, int linhas = Listagem::kLinhas) {
    // Assigning into the caller's object keeps its address, so a report already pointing at it
    // sees the new rows.
    dados = TabelaDados({QStringLiteral("codigo"), QStringLiteral("nome"), QStringLiteral("valor")});
    for (int i = 1; i <= linhas; ++i)
        dados.AdicionarLinha({Listagem::Codigo(i), Listagem::Nome(i), Listagem::Valor(i)});
}

// A4 portrait, margins 10: 277 mm of body; header 20 + column header 6 + footer 8 leave
// 243 mm, 48 detail lines of 5 mm a page: 120 lines fill 48 + 48 + 24, with the totals on page 3.
inline void MontarListagem(Relatorio &rel, TabelaDados &dados) {
    // Each band or element reference below is last used before the next one of its kind is added;
    // keep that order when extending the layout.
    rel.titulo = QStringLiteral("Relação de Clientes");
    // A fixed moment instead of the clock, so the printed date and time can be compared.
    rel.dataHora = QDateTime(QDate(2025, 3, 5), QTime(14, 30));
    Banda &cab = rel.AdicionarBanda(TipoBanda::CabecalhoPagina, QStringLiteral("Cabecalho"), 20);
    Elemento &titulo = cab.AdicionarTexto(QStringLiteral("TituloPrincipal"), QStringLiteral("Relação de Clientes"), 0, 0, 120, 8);
    titulo.fonte = Fonte{QStringLiteral("Arial"), 12, true};
    Elemento &data = cab.AdicionarSistema(QStringLiteral("QrData"), CampoSistema::Data, Listagem::kValorX, 0,
                                          Listagem::kValorL, 5);
    data.alinhamento = Alinhamento::Direita;
    cab.AdicionarLinha(QStringLiteral("QrLinha1"), 0, 18, 190, 0);

    Banda &colunas = rel.AdicionarBanda(TipoBanda::CabecalhoColunas, QStringLiteral("Colunas"), 6);
    colunas.AdicionarTexto(QStringLiteral("Lb01"), QStringLiteral("Código"), 0, 0, 20, 5);
    colunas.AdicionarTexto(QStringLiteral("Lb02"), QStringLiteral("Nome"), Listagem::kNomeX, 0, 100, 5);
    colunas.AdicionarTexto(QStringLiteral("Lb03"), QStringLiteral("Valor"), Listagem::kValorX, 0, Listagem::kValorL, 5)
        .alinhamento = Alinhamento::Direita;

    // Field names must match the table's columns, since Preparar fails on a name the source does
    // not have.
    Banda &det = rel.AdicionarBanda(TipoBanda::Detalhe, QStringLiteral("BandaDados"), Listagem::kLinha);
    det.AdicionarCampo(QStringLiteral("Db01"), QStringLiteral("codigo"), 0, 0, 20, 4);
    det.AdicionarCampo(QStringLiteral("Db02"), QStringLiteral("nome"), Listagem::kNomeX, 0, 100, 4);
    Elemento &valor = det.AdicionarCampo(QStringLiteral("Db03"), QStringLiteral("valor"), Listagem::kValorX, 0, Listagem::kValorL, 4);
    valor.alinhamento = Alinhamento::Direita;
    // Only the printed text is formatted; the cell in the table stays a number.
    valor.formato = QStringLiteral("#,##0.00");

    Banda &soma = rel.AdicionarBanda(TipoBanda::Sumario, QStringLiteral("Totalizador"), 8);
    soma.AdicionarLinha(QStringLiteral("LinhaTotal"), 0, 0.5, 190, 0);
    soma.AdicionarTexto(QStringLiteral("SomaLabel1"), QStringLiteral("Total"), Listagem::kNomeX, 2, 30, 5);
    Elemento &total = soma.AdicionarCampo(QStringLiteral("Soma1"), QStringLiteral("valor"), Listagem::kValorX, 2, Listagem::kValorL, 5);
    // Adds up the field over the rows printed, instead of showing the value of one row.
    total.agregacao = Agregacao::Soma;
    total.formato = QStringLiteral("#,##0.00");
    total.alinhamento = Alinhamento::Direita;

    Banda &rodape = rel.AdicionarBanda(TipoBanda::RodapePagina, QStringLiteral("Rodape"), 8);
    // %1 is the page and %2 the page count. The count is filled in when the text is read from the
    // finished document, so one pass is enough.
    Elemento &pagina = rodape.AdicionarSistema(QStringLiteral("QrPagina"), CampoSistema::PaginaDeTotal, Listagem::kValorX,
                                               2, Listagem::kValorL, 5, QStringLiteral("Pág. %1/%2"));
    pagina.alinhamento = Alinhamento::Direita;

    PreencherClientes(dados);
    rel.DefinirFonte(&dados);
}

// Texts of a page in reading order (top to bottom, then left to right), page numbers resolved.
inline QStringList TextosPagina(const Documento &doc, int indice) {
    // Pointers into doc, valid while its pages stay unchanged.
    std::vector<const ItemPagina *> itens;
    for (const ItemPagina &it : doc.paginas[size_t(indice)].itens)
        if (it.tipo == ItemPagina::Tipo::Texto) itens.push_back(&it);
    // Tops within 0.01 mm count as one row, so rounding in the layout does not put a right-hand
    // text before a left-hand one.
    std::stable_sort(itens.begin(), itens.end(), [](const ItemPagina *a, const ItemPagina *b) {
        return a->caixa.top() < b->caixa.top() - 0.01 ||
               (std::abs(a->caixa.top() - b->caixa.top()) <= 0.01 && a->caixa.left() < b->caixa.left());
    });
    QStringList r;
    for (const ItemPagina *it : itens) r.append(doc.TextoItem(*it, indice));
    return r;
}

// Compares the whole text with page numbers filled in, and returns the first match in the page's
// own order. The pointer belongs to doc; null means the page has no such text.
inline const ItemPagina *BuscarTexto(const Documento &doc, int indice, const QString &texto) {
    for (const ItemPagina &it : doc.paginas[size_t(indice)].itens)
        if (it.tipo == ItemPagina::Tipo::Texto && doc.TextoItem(it, indice) == texto) return &it;
    return nullptr;
}


}  // namespace zv::teste
