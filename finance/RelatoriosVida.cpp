/*
 * Builds printable layouts in code: each constructor fills its QuickRep with bands and elements,
 * and the data is read only when the report is prepared. An element gets its text from a column
 * name, from a callback, or from the caller through one of the exposed element pointers. The two
 * booklets are measured in screen pixels and converted, while the purchase history is written
 * almost wholly in millimetres. The pre-printed form needs one more step before it is prepared:
 * ConfigNota moves the default positions, and VendaNotaPreview runs it first. Callbacks hold raw
 * dataset pointers, so the caller's datasets must outlive the reports.
 */
#include "finance/RelatoriosVida.h"

#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "finance/ComumFinanceiro.h"
#include "output/preimprime.h"
#include "platform/report/documento.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"

#include <QtCore/QLocale>
#include <QtSql/QSqlQuery>

#include <cmath>

namespace zv {

using namespace relatorio;

namespace {

// The booklet coordinates are screen pixels while paper, margins and elements are in millimetres.
// The helpers below convert through here, so they must be given pixels and never a value already
// converted.
double Px(double pixels) { return MmDePixels(pixels); }

// Places a fixed text in a box 17 pixels high and returns the element held by the band. Callers
// use the reference to keep its address, as the constructor below does for the company name.
Elemento &Texto(Banda &b, const QString &nome, const QString &texto, double x, double y, double largura,
                double tamanho = 8) {
    Elemento &e = b.AdicionarTexto(nome, texto, Px(x), Px(y), Px(largura), Px(17));
    e.fonte = Fonte{QStringLiteral("Arial"), tamanho};
    return e;
}

// Same box as Texto, but bound to a column of the band's source. With an empty `campo` the caller
// has to set `aoObterTexto`, as the address fields do, or there is nothing to print.
Elemento &CampoBanda(Banda &b, const QString &nome, const QString &campo, double x, double y, double largura,
                double tamanho = 9) {
    Elemento &e = b.AdicionarCampo(nome, campo, Px(x), Px(y), Px(largura), Px(17));
    e.fonte = Fonte{QStringLiteral("Arial"), tamanho};
    return e;
}

// A horizontal rule is a line element whose height is zero.
void Regua(Banda &b, const QString &nome, double x, double y, double largura) {
    b.AdicionarLinha(nome, Px(x), Px(y), Px(largura), 0);
}

}  // namespace

// ---- Full booklet ----

TCarneImpressao::TCarneImpressao(sql::Dataset *recpag, sql::Dataset *cliente) : m_fonte(recpag) {
    QuickRep.nome = QStringLiteral("TCarneImpressao");
    QuickRep.papel = Papel{215.9, 279.4, Orientacao::Retrato};  // Letter
    QuickRep.margens = Margens{3, 8, 3, 8};  // the slip's frame is 202 mm wide
    // Without receivables there is nothing to hand to the customer, so an empty source prints no
    // page.
    QuickRep.imprimirSeVazio = false;
    // The report is given the address of a member of this object, so the object must stay where it
    // was built for as long as the report is used.
    QuickRep.DefinirFonte(&m_fonte);
    QuickRep.AdicionarBanda(TipoBanda::RodapePagina, QStringLiteral("RodapePagina"), Px(10));
    // The band is 253 pixels high and the frame 239, which leaves 14 pixels between one slip and
    // the next.
    Banda &d = QuickRep.AdicionarBanda(TipoBanda::Detalhe, QStringLiteral("Detalhe"), Px(253));
    Elemento &quadro = d.Adicionar(TipoElemento::Forma, QStringLiteral("Quadro"), 0, 0, Px(765), Px(239));
    quadro.forma = TipoForma::Retangulo;
    // A zero width and the frame's full height make this a vertical line; at 390 it separates the
    // stub from the slip.
    d.AdicionarLinha(QStringLiteral("Divisao"), Px(390), 0, 0, Px(239));
    // Makes a callback that reads one column of the customer when the text is needed. It captures
    // the `coluna` pointer itself and not a copy of the text, so only string literals may be
    // passed. The address comes from the customer's current row and is therefore the same on each
    // slip, whatever receivable is being printed.
    const auto dadoCliente = [cliente](const char *coluna) {
        return [cliente, coluna](const Contexto &) { return financeiro::TextoCampo(cliente, QLatin1String(coluna)); };
    };
    // Both halves are drawn by the same code, shifted by x and with 1 or 2 added to the element
    // names. The rules start at x - 6 and are 375 wide: 0 to 375 on the left, 390 to 765 on the
    // right, where the last one ends exactly on the frame's edge.
    for (int lado = 0; lado < 2; ++lado) {
        const double x = lado == 0 ? 6 : 396;
        const QString n = QString::number(lado + 1);
        Texto(d, "LbEmpresa" + n, QStringLiteral("Empresa"), x, 6, 60);
        // Left empty here; whoever prints the booklet writes the company name through QrEmpresa1
        // and QrEmpresa2.
        Elemento &empresa = Texto(d, "QrEmpresa" + n, QString(), x + 62, 6, 300, 9);
        (lado == 0 ? QrEmpresa1 : QrEmpresa2) = &empresa;
        Regua(d, "R1" + n, x - 6, 26, 375);
        Texto(d, "LbCliente" + n, lado == 0 ? QStringLiteral("Cliente:") : QStringLiteral("Cliente"), x, 30, 60);
        // The name comes from the receivable's own row, unlike the address lines below, which come
        // from the customer dataset.
        CampoBanda(d, "Cliente" + n, QStringLiteral("Cliente"), x + 62, 30, 300);
        Texto(d, "LbEndereco" + n, QStringLiteral("Endereco:"), x, 48, 60);
        CampoBanda(d, "Endereco" + n, QString(), x + 62, 48, 300).aoObterTexto = dadoCliente("endereco");
        Texto(d, "LbBairro" + n, QStringLiteral("Bairro:"), x, 66, 60);
        CampoBanda(d, "Bairro" + n, QString(), x + 62, 66, 300).aoObterTexto = dadoCliente("bairro");
        Texto(d, "LbCidade" + n, QStringLiteral("Cidade:"), x, 84, 60);
        CampoBanda(d, "Cidade" + n, QString(), x + 62, 84, 170).aoObterTexto = dadoCliente("cidade");
        Texto(d, "LbCep" + n, QStringLiteral("Cep:"), x + 236, 84, 40);
        CampoBanda(d, "Cep" + n, QString(), x + 276, 84, 90).aoObterTexto = dadoCliente("cep");
        Regua(d, "R2" + n, x - 6, 104, 375);
        Texto(d, "LbDoc" + n, QStringLiteral("Doc:"), x, 108, 60);
        CampoBanda(d, "Doc" + n, QStringLiteral("Documento"), x + 62, 108, 300);
        Texto(d, "LbVencimento" + n, QStringLiteral("Vencimento:"), x, 126, 80);
        CampoBanda(d, "Vencimento" + n, QStringLiteral("DaTaVencimento"), x + 82, 126, 120).formato =
            QStringLiteral("dd/MM/yyyy");
        Texto(d, "LbValor" + n, QStringLiteral("R$:"), x, 144, 60);
        Elemento &valor = CampoBanda(d, "Valor" + n, QStringLiteral("ValorPrevisto"), x + 62, 144, 120);
        valor.formato = QStringLiteral("#,##0.00");
        Regua(d, "R3" + n, x - 6, 164, 375);
        // Captions only: no field stands beside them, so the slip is printed with blank space
        // after both.
        Texto(d, "LbAtraso" + n, QStringLiteral("Dias Atraso:"), x, 170, 90);
        Texto(d, "LbCorrigido" + n, QStringLiteral("Valor Corrigido:"), x + 180, 170, 110);
        Regua(d, "R4" + n, x - 6, 196, 375);
        Texto(d, "LbAutenticacao" + n, QStringLiteral("Autenticação Mecânica"), x, 204, 200);
    }
}

// ---- Booklet on a pre-printed form ----

namespace {

// One field of the form with its place on each of the four coupons, in screen pixels. `campo` is
// only a prefix: the coupon number is added to it to make the element's name and the column's
// name, such as "ven3".
struct PosicaoCupom {
    const char *campo;
    int coordenadas[4][3];  // left, top, width of coupons 1 to 4
};

// Row order matters: the constructor walks coupon by coupon and row by row, so a field lands in
// Campos at (coupon - 1) * 7 + row. "ven" is row 3, so "ven3" is at 2 * 7 + 3 = 17, and "val4"
// takes the last place, 27. A new row here needs four more places in Campos.
const PosicaoCupom PosicoesCarne[] = {
    {"cli", {{316, 48, 247}, {318, 72, 247}, {32, 242, 247}, {320, 240, 247}}},
    {"end", {{32, 104, 245}, {320, 102, 245}, {34, 272, 245}, {322, 270, 245}}},
    {"emi", {{34, 132, 81}, {322, 130, 81}, {36, 300, 81}, {324, 298, 81}}},
    {"ven", {{168, 132, 99}, {456, 130, 99}, {170, 300, 99}, {458, 298, 99}}},
    {"doc", {{34, 164, 125}, {322, 162, 125}, {36, 332, 125}, {324, 330, 125}}},
    {"tot", {{32, 194, 71}, {320, 192, 71}, {34, 362, 71}, {322, 360, 71}}},
    {"val", {{148, 190, 121}, {436, 188, 121}, {150, 358, 121}, {438, 356, 121}}},
};

// A form of any proportion: the engine keeps its sheets upright and turns the wide ones.
Papel PaginaCarne(double largura, double altura) {
    // The sides are passed as the form has them, without swapping: only a width greater than the
    // height gives landscape, and equal sides count as upright.
    return Papel{largura, altura, largura > altura ? Orientacao::Paisagem : Orientacao::Retrato};
}

}  // namespace

// The dataset belongs to the report but is not opened here; the caller fills it through ImpCarne
// before the preview. `m_impCarne` has to stay declared before `m_fonte`, because members are
// initialised in declaration order and the source takes the dataset's pointer.
TEstoqueMovimentoCarne::TEstoqueMovimentoCarne()
    : m_impCarne(std::make_unique<sql::Dataset>()), m_fonte(m_impCarne.get()) {
    ImpCarne = m_impCarne.get();
    QuickRep.nome = QStringLiteral("TEstoqueMovimentoCarne");
    // The coordinates of the coupons are counted from the edge of the sheet, so a margin would
    // shift them off the pre-printed boxes.
    QuickRep.margens = Margens{0, 0, 0, 0};
    QuickRep.papel = PaginaCarne(Px(794), Px(459));
    QuickRep.imprimirSeVazio = true;
    QuickRep.DefinirFonte(&m_fonte);
    // A page for each row.
    Grupo &pagina = QuickRep.AdicionarGrupo(QStringLiteral("Pagina"), QStringLiteral("recno"));
    // The group breaks on `recno`, which differs from row to row, and each break starts a new
    // sheet.
    pagina.novaPagina = true;
    // The band is as high as the page, so a position inside the band is also the position on the
    // sheet. ConfigNota has to change both heights together.
    QrCabecalho = &QuickRep.AdicionarBanda(TipoBanda::Detalhe, QStringLiteral("QrCabecalho"), Px(459));
    int i = 0;
    for (int cupom = 1; cupom <= 4; ++cupom)
        for (const PosicaoCupom &p : PosicoesCarne) {
            // The element carries the same name as its column. Campo() finds it by this name, and
            // ConfigNota adds "left", "top" and "width" to it to find the layout columns.
            const QString nome = QLatin1String(p.campo) + QString::number(cupom);
            const auto &c = p.coordenadas[cupom - 1];
            Elemento &e = QrCabecalho->AdicionarCampo(nome, nome, Px(c[0]), Px(c[1]), Px(c[2]), Px(17));
            e.fonte = Fonte{QStringLiteral("Arial"), 8};
            // A text longer than its box is not clipped to the width given in the table.
            e.cortarTexto = false;
            const QString campo = QLatin1String(p.campo);
            // Dates are centred and amounts aligned to the right with two decimals; the other
            // fields keep the default alignment and no format.
            if (campo == QLatin1String("emi") || campo == QLatin1String("ven")) {
                e.alinhamento = Alinhamento::Centro;
                e.formato = QStringLiteral("dd/MM/yyyy");
            } else if (campo == QLatin1String("tot") || campo == QLatin1String("val")) {
                e.alinhamento = Alinhamento::Direita;
                e.formato = QStringLiteral("#,##0.00");
            }
            // Four coupons of seven fields fill the 28 places exactly, which is why ConfigNota can
            // walk the array without testing for null.
            Campos[size_t(i++)] = &e;
        }
}

// Applies the first row of the station's layout table over the positions given by the constructor.
// If the table cannot be read or has no row, nothing changes and the default form is printed.
void TEstoqueMovimentoCarne::ConfigNota() {
    QSqlQuery q;
    if (!AbreSql(q, ConexaoPorTipo(QStringLiteral("local")), QStringLiteral("select * from configcarne")) || !q.next())
        return;  // no layout: the default positions stay
    // Returns a double in spite of its name, so fractions survive. A null or absent column reads
    // as 0, which the page and width tests below treat as "not set".
    const auto inteiro = [&q](const QString &coluna) { return q.value(coluna).toDouble(); };
    // The width is the form's in millimetres; the length, as the band's height, in screen pixels.
    const double largura = inteiro(QStringLiteral("papellargura")), altura = inteiro(QStringLiteral("papelalt"));
    // The other side is read back from the report, so the table may set the width alone, the
    // height alone or both, one after the other.
    if (largura > 0) QuickRep.papel = PaginaCarne(largura, QuickRep.AlturaPagina());
    // The band gets the height without its fraction and the page keeps it, so the band cannot come
    // out taller than the sheet: 459.6 pixels give a page of 459.6 and a band of 459.
    if (altura > 0) {
        QuickRep.papel = PaginaCarne(QuickRep.LarguraPagina(), Px(altura));
        QrCabecalho->altura = Px(std::trunc(altura));
    }
    for (Elemento *e : Campos) {
        const QString nome = e->nome.toLower();
        const double left = inteiro(nome + "left"), top = inteiro(nome + "top"), width = inteiro(nome + "width");
        // Left and top are taken as they come, because zero is a valid position at the edge. A
        // width of zero would leave no room for the text, so there the default stays.
        e->x = Px(left);
        e->y = Px(top);
        if (width > 0) e->largura = Px(width);
    }
}

// The rows must already be in ImpCarne, since nothing here opens it. The prepared document is
// shared with the preview and can outlive this call; if preparing fails, the reason goes to the
// log and no preview appears.
void TEstoqueMovimentoCarne::VendaNotaPreview() {
    ConfigNota();
    auto documento = std::make_shared<Documento>();
    QString erro;
    if (!QuickRep.Preparar(*documento, &erro)) {
        qWarning("TEstoqueMovimentoCarne: %s", qPrintable(erro));
        return;
    }
    MostrarPreImpressao(documento);
}

// ---- Purchase history ----

TRelVidaCliente::TRelVidaCliente(sql::Dataset *sangria, sql::Dataset *moviment, sql::Dataset *receTmp,
                                 sql::Dataset *fpagar)
    : m_sangria(sangria), m_moviment(moviment), m_receTmp(receTmp), m_fpagar(fpagar) {
    QuickRep.nome = QStringLiteral("TRelVidaCliente");
    QuickRep.duasPassagens = true;
    // The unnamed source is the master, one row per document, and drives the detail band. The
    // three named sources drive the bands whose `fonteDados` holds the same name, so the strings
    // must match exactly.
    QuickRep.DefinirFonte(&m_sangria);
    QuickRep.DefinirFonte(QStringLiteral("Moviment"), &m_moviment);
    QuickRep.DefinirFonte(QStringLiteral("ReceTmp"), &m_receTmp);
    QuickRep.DefinirFonte(QStringLiteral("FPagar"), &m_fpagar);
    QuickRep.fontePadrao = Fonte{QStringLiteral("Arial"), 7};
    // From here on positions are millimetres and are not converted, unlike in the Texto and
    // CampoBanda helpers of the booklets.
    const auto texto = [](Banda &b, const QString &nome, const QString &t, double x, double y, double l) -> Elemento & {
        return b.AdicionarTexto(nome, t, x, y, l, 4);
    };
    // A format that begins with '#' marks a number and aligns the field to the right. "#,##0.00"
    // does so, while "dd/MM/yyyy" and an empty format keep the default alignment.
    const auto campo = [](Banda &b, const QString &nome, const QString &c, double x, double y, double l,
                          const QString &formato = {}) -> Elemento & {
        Elemento &e = b.AdicionarCampo(nome, c, x, y, l, 4);
        e.formato = formato;
        if (formato.startsWith(QLatin1Char('#'))) e.alinhamento = Alinhamento::Direita;
        return e;
    };
    const QString dinheiro = QStringLiteral("#,##0.00"), data = QStringLiteral("dd/MM/yyyy");

    Banda &cab = QuickRep.AdicionarBanda(TipoBanda::CabecalhoPagina, QStringLiteral("Cabecalho"), 24);
    // Only the size of the picture is in pixels. The picture itself is supplied by the caller
    // through this pointer.
    Imagem = &cab.Adicionar(TipoElemento::Imagem, QStringLiteral("Imagem"), 0, 0, Px(110), Px(48));
    Titulo = &texto(cab, QStringLiteral("Titulo"), QStringLiteral("Histórico de Compras do Cliente"), 40, 0, 110);
    Titulo->fonte = Fonte{QStringLiteral("Arial"), 12, true};
    Titulo->alinhamento = Alinhamento::Centro;
    Empresa = &texto(cab, QStringLiteral("Empresa"), QString(), 40, 7, 110);
    Empresa->alinhamento = Alinhamento::Centro;
    SubTitulo = &texto(cab, QStringLiteral("SubTitulo"), QString(), 30, 12, 130);
    SubTitulo->alinhamento = Alinhamento::Centro;
    texto(cab, QStringLiteral("LbPagina"), QStringLiteral("Página:"), 160, 0, 12);
    cab.AdicionarSistema(QStringLiteral("QrPagina"), CampoSistema::Pagina, 173, 0, 17, 4);
    texto(cab, QStringLiteral("LbData"), QStringLiteral("Data:"), 160, 4, 12);
    cab.AdicionarSistema(QStringLiteral("QrData"), CampoSistema::Data, 173, 4, 17, 4, data);
    texto(cab, QStringLiteral("LbHora"), QStringLiteral("Hora:"), 160, 8, 12);
    cab.AdicionarSistema(QStringLiteral("QrHora"), CampoSistema::Hora, 173, 8, 17, 4, QStringLiteral("hh:mm"));
    cab.AdicionarLinha(QStringLiteral("Linha"), 0, 22, 190, 0);

    // The document's own line is at the top and the titles of its items stand at 6 mm in the same
    // band, so the titles are repeated for each document.
    Banda &d = QuickRep.AdicionarBanda(TipoBanda::Detalhe, QStringLiteral("Detalhe"), 11);
    texto(d, QStringLiteral("LbDoc"), QStringLiteral("Doc:"), 0, 0, 7);
    campo(d, QStringLiteral("Documento"), QStringLiteral("documento"), 7, 0, 30).fonte =
        Fonte{QStringLiteral("Arial"), 7, true};
    texto(d, QStringLiteral("LbDataDoc"), QStringLiteral("Data:"), 38, 0, 8);
    campo(d, QStringLiteral("Data"), QStringLiteral("data"), 46, 0, 16, data);
    texto(d, QStringLiteral("LbDesc"), QStringLiteral("Desc:"), 63, 0, 8);
    campo(d, QStringLiteral("Descontos"), QStringLiteral("descontos"), 71, 0, 16, dinheiro);
    texto(d, QStringLiteral("LbAcres"), QStringLiteral("Acrés:"), 88, 0, 9);
    campo(d, QStringLiteral("Acrescimo"), QStringLiteral("acrescimo"), 97, 0, 16, dinheiro);
    texto(d, QStringLiteral("LbTotal"), QStringLiteral("Total:"), 114, 0, 9);
    campo(d, QStringLiteral("Total"), QStringLiteral("total"), 123, 0, 18, dinheiro);
    texto(d, QStringLiteral("LbVend"), QStringLiteral("Vend/Func"), 143, 0, 14);
    campo(d, QStringLiteral("Vendedor"), QStringLiteral("vendedor"), 158, 0, 32);
    // A column: its bold title in one band and its field in the rows' band.
    struct Coluna {
        const char *titulo, *nome, *campo;
        double x, largura;
        QString formato;
    };
    // Title and field take the same x and width, which keeps a column aligned although its two
    // halves lie in different bands. The title's element is named "Tit" plus the field's name.
    const auto colunas = [&](Banda &titulos, double y, Banda &linhas, std::initializer_list<Coluna> lista) {
        for (const Coluna &c : lista) {
            const QString titulo = QString::fromUtf8(c.titulo);
            texto(titulos, QStringLiteral("Tit") + QLatin1String(c.nome), titulo, c.x, y, c.largura).fonte =
                Fonte{QStringLiteral("Arial"), 7, true};
            campo(linhas, QLatin1String(c.nome), QLatin1String(c.campo), c.x, 0, c.largura, c.formato);
        }
    };
    Banda &itens = QuickRep.AdicionarBanda(TipoBanda::SubDetalhe, QStringLiteral("Itens"), 4);
    itens.fonteDados = QStringLiteral("Moviment");
    colunas(d, 6, itens,
            {{"Código", "Codigo", "codigo", 0, 22, {}},
             {"Descrição do Produto", "Descricao", "descricao", 23, 62, {}},
             {"Qtde", "QtdeEntrada", "qtdeentrada", 86, 14, QStringLiteral("#,##0.000")},
             {"Preço Unitário", "ValorEntrada", "valorentrada", 101, 20, dinheiro},
             {"Total", "ValorSaida", "valorsaida", 122, 20, dinheiro},
             {"Descontos R$", "Desconto", "desconto", 143, 22, dinheiro},
             {"Acréscimos R$", "AcrescimoItem", "acrescimo", 166, 24, dinheiro}});
    // The footer of the items carries the titles of the payments: it comes after the last item and
    // before the first payment of the same document.
    Banda &rodItens = QuickRep.AdicionarBanda(TipoBanda::RodapeSubDetalhe, QStringLiteral("TituloPagamentos"), 5);
    rodItens.fonteDados = QStringLiteral("Moviment");
    Banda &pag = QuickRep.AdicionarBanda(TipoBanda::SubDetalhe, QStringLiteral("Pagamentos"), 4);
    pag.fonteDados = QStringLiteral("ReceTmp");
    colunas(rodItens, 1, pag,
            {{"Forma de Pagamento", "FormaPagamento", "formapagamento", 0, 40, {}},
             {"Conta Corrente", "ClienteConta", "clienteconta", 41, 30, {}},
             {"Data Vencimento", "DataVenc", "data", 72, 24, data},
             {"Valor Previsto", "ValorPrevisto", "valorprevisto", 97, 26, dinheiro},
             {"Data Pagamento", "DataPagamento", "datapagamento", 124, 24, data},
             {"Valor Pago", "ValorReal", "valorreal", 149, 26, dinheiro}});
    Banda &rodPag = QuickRep.AdicionarBanda(TipoBanda::RodapeSubDetalhe, QStringLiteral("TotalPagamentos"), 6);
    rodPag.fonteDados = QStringLiteral("ReceTmp");
    texto(rodPag, QStringLiteral("LbTotalPrevisto"), QStringLiteral("Total:"), 86, 0, 10);
    campo(rodPag, QStringLiteral("TotalPrevisto"), QStringLiteral("TotalPagamentosPrevisto"), 97, 0, 26, dinheiro);
    texto(rodPag, QStringLiteral("LbTotalRealizado"), QStringLiteral("Total:"), 138, 0, 10);
    campo(rodPag, QStringLiteral("TotalRealizado"), QStringLiteral("TotalPagamentosRealizado"), 149, 0, 26, dinheiro);
    // The totals of the master row, whichever source the band runs on.
    for (const char *nome : {"TotalPrevisto", "TotalRealizado"}) {
        Elemento *e = rodPag.BuscarElemento(QLatin1String(nome));
        // The column name has to be copied before the binding is cleared, because the callback
        // looks it up in the master dataset while the band runs on the payments. The callback does
        // its own formatting, so 1234.5 is printed as "1.234,50"; a column the master lacks prints
        // blank.
        const QString coluna = e->campo;
        e->campo.clear();
        e->aoObterTexto = [sangria, coluna](const Contexto &) {
            const sql::Field *f = sangria->FindField(coluna);
            return f ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(f->AsFloat(), 'f', 2) : QString();
        };
    }
    // The payments stand out in light yellow unless the station prints without it.
    for (Banda *b : {&rodItens, &pag}) b->fundo = ImprimeAmarelo ? QColor(255, 255, 192) : QColor(Qt::white);
    // Totals per payment method: in the layout, switched off.
    Banda &formas = QuickRep.AdicionarBanda(TipoBanda::SubDetalhe, QStringLiteral("Formas"), 4);
    formas.fonteDados = QStringLiteral("FPagar");
    formas.visivel = false;
    texto(formas, QStringLiteral("LbForma"), QStringLiteral("Forma:"), 0, 0, 10);
    campo(formas, QStringLiteral("Forma"), QStringLiteral("formapagamento"), 10, 0, 40);
    texto(formas, QStringLiteral("LbEntrada"), QStringLiteral("Previsto R$:"), 60, 0, 18);
    campo(formas, QStringLiteral("Entrada"), QStringLiteral("entrada"), 78, 0, 22, dinheiro);
    texto(formas, QStringLiteral("LbSaida"), QStringLiteral("Realizado R$:"), 110, 0, 18);
    campo(formas, QStringLiteral("Saida"), QStringLiteral("saida"), 128, 0, 22, dinheiro);

    Banda &sum = QuickRep.AdicionarBanda(TipoBanda::Sumario, QStringLiteral("Sumario"), 28);
    sum.AdicionarLinha(QStringLiteral("LinhaSumario"), 0, 1, 190, 0);
    // Each entry pairs a caption with the member pointer that receives its value element. The
    // elements start at "0,00" and the caller writes the totals through those members.
    const struct {
        const char *rotulo;
        Elemento **alvo;
        const char *nome;
    } totais[] = {{"Vendas:", &QrVendas, "QrVendas"},         {"Ordem de Serviço:", &QrOrdemServico, "QrOrdemServico"},
                  {"Pedidos:", &QrPedidos, "QrPedidos"},       {"Tratamento:", &QrTratamento, "QrTratamento"},
                  {"Orçamento:", &QrOrcamento, "QrOrcamento"}, {"Devolução:", &QrDevolucao, "QrDevolucao"}};
    // Six lines of 4 mm starting at 3 end at 27, just inside the band's 28 mm; another total needs
    // a higher band.
    double y = 3;
    for (const auto &t : totais) {
        texto(sum, QStringLiteral("Lb") + QLatin1String(t.nome), QString::fromUtf8(t.rotulo), 100, y, 40);
        *t.alvo = &texto(sum, QLatin1String(t.nome), QStringLiteral("0,00"), 140, y, 30);
        (*t.alvo)->alinhamento = Alinhamento::Direita;
        y += 4;
    }
}

}  // namespace zv
