#pragma once
// A prepared report: its pages as positioned items (mm from the sheet's top left corner)
// and the rows of its detail bands for the spreadsheet export. It holds no reference to
// the report or its sources, so it outlives them.
#include "platform/report/relatorio.h"

#include <QtCore/QRectF>
#include <QtCore/QSizeF>

namespace zv::relatorio {

struct ItemPagina {
    enum class Tipo { Texto, Imagem, Linha, Forma };
    Tipo tipo = Tipo::Texto;
    QRectF caixa;  // mm; a line runs from the top left to the bottom right corner

    // Texto: lines as laid out; one line unless the element was a memo.
    QStringList linhas;
    double alturaLinha = 0;  // mm, memo lines
    // A memo of rich text: its HTML, painted in place of the lines (which the text outputs use).
    QString rico;
    bool sistema = false;    // page number fields: text made when painted
    CampoSistema campoSistema = CampoSistema::Pagina;
    Fonte fonte;
    QColor cor = Qt::black;
    QColor fundo;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    AlinhamentoVertical alinhamentoVertical = AlinhamentoVertical::Topo;
    unsigned bordas = BordaNenhuma;

    QImage imagem;
    ModoImagem modoImagem = ModoImagem::Proporcional;

    double espessura = 0.2;
    TipoForma forma = TipoForma::Retangulo;
    double raio = 0;
};

struct PaginaDocumento {
    std::vector<ItemPagina> itens;
};

// One cell of a detail line: the value read (numbers and dates stay typed) and the text shown.
struct CelulaDados {
    QVariant valor;
    QString texto;
    QString formato;
    double x = 0, largura = 0;
};

struct LinhaDados {
    std::vector<CelulaDados> celulas;
};

// Pages numbered from 1; `ate` 0 means the last page.
struct Faixa {
    int de = 1;
    int ate = 0;
};

class Documento {
public:
    QString titulo;
    QSizeF tamanho{210, 297};  // mm, orientation applied
    Orientacao orientacao = Orientacao::Retrato;
    Margens margens;
    int copias = 1;
    std::vector<PaginaDocumento> paginas;
    // Spreadsheet export: titles and widths of the columns, one line per printed detail band.
    QStringList titulosColunas;
    std::vector<double> largurasColunas;
    std::vector<LinhaDados> linhasDados;

    int TotalPaginas() const { return int(paginas.size()); }
    // The text of a text item on a page (0-based), page numbers resolved.
    QString TextoItem(const ItemPagina &item, int indicePagina) const;
    // Clamps a range to the pages there are: 0-based [primeira, ultima]; false when empty.
    bool Intervalo(const Faixa &faixa, int &primeira, int &ultima) const;
};

// Where each line of a text item sits (mm): memo lines one under the other, the block
// and a single line placed in the box by the vertical alignment. Every output uses it.
std::vector<QRectF> LinhasItem(const ItemPagina &item, int quantidade);

}  // namespace zv::relatorio
