// The production listings: one line per document of the screen's list (plain, with value, with
// invoice) or one per item (products to make), on the generic list report, always previewed.
#include "core/direitos.h"
#include "base/funcoesdata.h"
#include "database/consultadataset.h"
#include "core/tabelasmaquina.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "output/generico.h"
#include "output/preimprimenovo.h"
#include "platform/ui/tela.h"
#include "production/PdArq.h"
#include "production/PdInterno.h"
#include "production/PdLayoutA4.h"
#include "production/PdMov.h"

#include <QtSql/QSqlQuery>

namespace zv {

using namespace producao;

namespace {

// Widths are in pixels; MontandoImpressao adds them up to place the columns. Alignment defaults to
// left, so the tables below state it just for centred and right-aligned columns. The field name
// must match a key that ListagemProducao puts into its rows.
struct Coluna {
    const char *titulo;
    const char *campo;
    double largura;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

}  // namespace

// Walks the list as the screen has it open, so its filter and order decide what is printed. The
// items come from a query per head, not from the screen's item dataset. An order with items of 2
// and 3 pieces gives two lines in the product listing and a single line with 5 in the others.
void TMovimentoProducao::ListagemProducao(const QString &tipo) {
    TProducaoDb *db = ProducaoDb;
    const bool produtos = tipo == QStringLiteral("Listagem de Produtos");
    auto linhas = std::make_shared<LinhasSql>();
    linhas->colunas = {"data", "numero", "qtde", "cliente", "titulo", "situacao", "telefone", "total", "lote"};
    sql::Dataset *p = db->Producao;
    // The screen's list does not follow the walk; it comes back to the same document.
    p->DisableControls();
    db->Produtos->DisableControls();
    const auto depois = p->AfterScroll;
    // Without its scroll handler the dataset can be walked without reloading the item grids at
    // each step. The handler is kept aside because it must be put back before the method ends.
    p->AfterScroll = nullptr;
    const int atual = p->RecNo();
    for (p->First(); p->Active() && !p->Eof(); p->Next()) {
        QVariantHash r;
        r.insert(QStringLiteral("data"), FormatarData(p->FieldByName(QStringLiteral("PRAZOENTREGA"))->AsDateTime().date()));
        r.insert(QStringLiteral("numero"), Texto(p, "NUMERO"));
        r.insert(QStringLiteral("cliente"), Texto(p, "CLIENTE"));
        r.insert(QStringLiteral("situacao"), Texto(p, "OCORRENCIA"));
        QSqlQuery q;
        AbreSql(q, Rede(), "select codigo,descricao,qtde from " + TabelaProdutos + " where Empresa=" +
                               Q(Texto(p, "EMPRESA")) + " and Numero=" + Q(Texto(p, "NUMERO")) + " order by Item");
        if (produtos) {
            // The same row is reused for the items of one order: the head's fields stay and just
            // the quantity and title are overwritten. An order without items adds no line here.
            while (q.next()) {
                r.insert(QStringLiteral("qtde"), q.value(2).toDouble());
                r.insert(QStringLiteral("titulo"), q.value(0).toString() + " - " + q.value(1).toString());
                linhas->Adicionar(r);
            }
            continue;
        }
        // An order without items still gets its line in these listings, with a quantity of zero.
        double qtde = 0;
        while (q.next()) qtde += q.value(2).toDouble();
        r.insert(QStringLiteral("qtde"), qtde);
        r.insert(QStringLiteral("titulo"), Texto(p, "TITULO"));
        r.insert(QStringLiteral("total"), Numero(p, "TOTAL"));
        r.insert(QStringLiteral("lote"), Texto(p, "NF"));
        // The telephone is not on the order; it is looked up in the customer table by trade name,
        // one query per head.
        r.insert(QStringLiteral("telefone"), BuscaCamposSql(QStringLiteral("cliente"), Rede(), QStringLiteral("fantasia"),
                                                            Texto(p, "CLIENTE"), QStringLiteral("FoneComercial")));
        linhas->Adicionar(r);
    }
    p->AfterScroll = depois;
    if (atual > 0) p->SetRecNo(atual);
    // Called outright so that the item grids match the document shown also when no record number
    // was restored and nothing scrolled.
    db->AfterScrollProducao();
    p->EnableControls();
    db->Produtos->EnableControls();
    // The title is also the key by which MontandoImpressao chooses columns and totals, so a text
    // changed here must change there too. A type none of the tests knows gets the invoice listing.
    const QString titulo = tipo == QStringLiteral("Listagem")              ? QStringLiteral("Listagem de Produção")
                           : tipo == QStringLiteral("Listagem com Valor") ? QStringLiteral("Listagem de Produção com Valor")
                           : produtos ? QStringLiteral("Listagem de Produtos a Produzir")
                                      : QStringLiteral("Listagem de Produção com Nota Fiscal");
    MontandoImpressao(titulo, linhas);
}

void TMovimentoProducao::MontandoImpressao(const QString &titulo, std::shared_ptr<relatorio::FonteDados> fonte) {
    auto *g = new TGenerico(TGenerico::Familia::Generico01);
    g->setAttribute(Qt::WA_DeleteOnClose);
    // The rows live as long as the report that reads them.
    connect(g, &QObject::destroyed, [fonte] {});
    if (relatorio::Elemento *im = g->Elemento(QStringLiteral("Imagem")); im && Variaveis)
        im->imagem = Variaveis->LogoEmpresa;
    const QString filtro = DescricaoFiltro.isEmpty() ? QStringLiteral("Todo o Arquivo") : DescricaoFiltro;
    g->DefinirTitulos(titulo, QString(), filtro + " (Ordem = " + TituloOrdenacaoProducao + ")");
    g->DefinirFonte(fonte.get());
    const Qt::Alignment centro = Qt::AlignHCenter, direita = Qt::AlignRight;
    QList<Coluna> colunas;
    // Columns are chosen by the exact title. The last branch serves the listing with value and
    // would also take a title not named above.
    if (titulo == QStringLiteral("Listagem de Produção"))
        colunas = {{"Entrega", "data", 52, centro}, {"Número", "numero", 84}, {"Qtde", "qtde", 38, direita},
                   {"Cliente", "cliente", 186},      {"Titulo", "titulo", 150}, {"Situação", "situacao", 100},
                   {"Telefone", "telefone", 90}};
    else if (titulo == QStringLiteral("Listagem de Produção com Nota Fiscal"))
        colunas = {{"Entrega", "data", 50, centro}, {"Número", "numero", 84}, {"Nota Fiscal", "lote", 54},
                   {"Cliente", "cliente", 246},      {"Titulo", "titulo", 140}, {"Qtde", "qtde", 60, direita},
                   {"R$ Total", "total", 84, direita}};
    else if (titulo == QStringLiteral("Listagem de Produtos a Produzir"))
        colunas = {{"Entrega", "data", 70, centro}, {"Número", "numero", 86}, {"Cliente", "cliente", 240},
                   {"Codigo + Descricao", "titulo", 250}, {"Qtde", "qtde", 40, direita}};
    else
        colunas = {{"Entrega", "data", 70, centro}, {"Número", "numero", 80},       {"Qtde", "qtde", 40, direita},
                   {"Cliente", "cliente", 200},     {"Telefone", "telefone", 100}, {"Situação", "situacao", 100},
                   {"Total", "total", 100, direita}};
    // Each column starts where the previous one ends. In the invoice listing the quantity starts
    // at 50 + 84 + 54 + 246 + 140 = 574 and the total at 634. The places are remembered by field
    // for the totals below.
    double x = 0;
    QHash<QString, std::pair<double, double>> lugar;
    for (int i = 0; i < colunas.size(); ++i) {
        const Coluna &c = colunas[i];
        const bool dinheiro = QLatin1String(c.campo) == QLatin1String("total");
        g->DefinirColuna(i + 1, QString::fromUtf8(c.titulo), QLatin1String(c.campo), x, c.largura,
                         dinheiro ? QStringLiteral("#,##0.00") : QString());
        // The elements carry two-digit numbers, so the first column is Db01.
        if (relatorio::Elemento *d = g->Elemento(QStringLiteral("Db%1").arg(i + 1, 2, 10, QLatin1Char('0')))) {
            if (dinheiro) d->formato = QStringLiteral("#,##0.00");
            d->alinhamento = c.alinhamento == centro    ? relatorio::Alinhamento::Centro
                             : c.alinhamento == direita ? relatorio::Alinhamento::Direita
                                                        : relatorio::Alinhamento::Esquerda;
        }
        lugar.insert(QLatin1String(c.campo), {x, c.largura});
        x += c.largura;
    }
    // Totals under their column titles, the caption to their left.
    auto total = [&](int n, const QString &campo) {
        // Moves a sum element under the column of the field it adds up and returns it, so that the
        // caller can still adjust it.
        relatorio::Elemento *s = g->Elemento(QStringLiteral("Soma%1").arg(n));
        s->campo = campo;
        s->x = relatorio::MmDePixels(lugar.value(campo).first);
        s->largura = relatorio::MmDePixels(lugar.value(campo).second);
        return s;
    };
    relatorio::Elemento *rotulo = g->Elemento(QStringLiteral("SomaLabel1"));
    if (titulo == QStringLiteral("Listagem de Produção com Nota Fiscal")) {
        total(1, QStringLiteral("qtde"))->formato.clear();
        total(2, QStringLiteral("total"));
        rotulo->texto = QStringLiteral("Total:");
        // With the quantity at 574 pixels, the caption's right edge lands at 424, because its own
        // width is taken off after the conversion to millimetres.
        rotulo->x = relatorio::MmDePixels(lugar.value(QStringLiteral("qtde")).first - 150) - rotulo->largura;
    } else if (titulo == QStringLiteral("Listagem de Produção com Valor")) {
        relatorio::Elemento *s = total(1, QStringLiteral("total"));
        rotulo->texto = QStringLiteral("Total:");
        rotulo->x = s->x - rotulo->largura;
    }
    ui::CursorNormal();
    ImprimirRelatorioFortes(g, &g->Relatorio(), QStringLiteral("S"), false, QStringLiteral("V"), 1, QStringLiteral("N"),
                            QString());
}

}  // namespace zv
