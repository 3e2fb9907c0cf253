// Layout rules of the report engine: groups, sub-details, memos, code that hides and
// resizes, system fields, paper, and the layouts read from JSON.
#include "test_relatorio_apoio.h"

#include "platform/report/exportacao.h"
#include "platform/report/layoutjson.h"
#include "platform/report/medidas.h"
#include "platform/report/pintura.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

using namespace zv::relatorio;
using namespace zv::teste;

namespace {

// A page of 100 x 100 mm with 90 mm of body, room for 18 bands of 5 mm, which keeps the expected
// results short enough to write out. Changes the given report and returns the same one.
Relatorio &Pequeno(Relatorio &rel) {
    rel.papel = Papel{100, 100};
    rel.margens = Margens{5, 5, 5, 5};
    return rel;
}

// Items of a sub-detail: the rows of the order the main source stands on.
class ItensDoPedido : public FonteDados {
public:
    // The orders are held by reference and must outlive this source; the items are taken over as
    // its own.
    ItensDoPedido(FonteDados &pedidos, QList<QPair<int, QString>> itens) : m_pedidos(pedidos), m_itens(std::move(itens)) {}
    // Picks the items again from the row the orders stand on at that moment, so it has to be
    // called after each move of the main source. False tells the engine that this order has none.
    bool Primeiro() override {
        m_filtrados.clear();
        for (const auto &i : m_itens)
            if (i.first == m_pedidos.Valor(QStringLiteral("pedido")).toInt()) m_filtrados.append(i.second);
        m_atual = 0;
        return !m_filtrados.isEmpty();
    }
    bool Proximo() override {
        // At the last item it reports the end without moving, so Valor goes on giving that item.
        if (m_atual + 1 >= m_filtrados.size()) return false;
        ++m_atual;
        return true;
    }
    QVariant Valor(const QString &campo) const override {
        // The field name is matched without regard to case. Another name gives an invalid value,
        // and a position outside the list an empty text.
        return campo.compare(QStringLiteral("item"), Qt::CaseInsensitive) == 0 ? QVariant(m_filtrados.value(m_atual)) : QVariant();
    }
    QStringList Campos() const override { return {QStringLiteral("item")}; }

private:
    FonteDados &m_pedidos;
    QList<QPair<int, QString>> m_itens;
    QStringList m_filtrados;
    // Index into m_filtrados, set back to 0 by each Primeiro.
    qsizetype m_atual = 0;
};

}  // namespace

// Expects each city's header, rows and footer in turn, with aggregates that restart with the group
// in its footer and cover all rows in the summary.
TEST(RelatorioBandas, GruposComCabecalhoRodapeESomasPorGrupo) {
    Relatorio rel;
    Pequeno(rel);
    TabelaDados dados({QStringLiteral("cidade"), QStringLiteral("nome"), QStringLiteral("valor")});
    // Rows of one city stand together, as a group closes when its field changes from one row to
    // the next.
    dados.AdicionarLinha({QStringLiteral("Avaré"), QStringLiteral("Ana"), 10});
    dados.AdicionarLinha({QStringLiteral("Avaré"), QStringLiteral("Beto"), 5.5});
    dados.AdicionarLinha({QStringLiteral("Bauru"), QStringLiteral("Caio"), 1});
    dados.AdicionarLinha({QStringLiteral("Bauru"), QStringLiteral("Dani"), 2});
    dados.AdicionarLinha({QStringLiteral("Bauru"), QStringLiteral("Eva"), 3});
    rel.DefinirFonte(&dados);
    Grupo &g = rel.AdicionarGrupo(QStringLiteral("PorCidade"), QStringLiteral("cidade"));
    g.cabecalho.altura = 5;
    g.cabecalho.AdicionarCampo(QStringLiteral("Cidade"), QStringLiteral("cidade"), 0, 0, 40, 4);
    g.rodape.altura = 5;
    // The footer prints after the source moved to the next city: it must still read its own.
    g.rodape.AdicionarCampo(QStringLiteral("CidadeRodape"), QStringLiteral("cidade"), 0, 0, 30, 4);
    Elemento &soma = g.rodape.AdicionarCampo(QStringLiteral("SomaCidade"), QStringLiteral("valor"), 40, 0, 20, 4);
    // Restarts with each city: 10 + 5.5 = 15,50 for the first and 1 + 2 + 3 = 6,00 for the second.
    soma.agregacao = Agregacao::Soma;
    soma.formato = QStringLiteral("#,##0.00");
    // Counting rows needs no field, so the name is left empty.
    g.rodape.AdicionarCampo(QStringLiteral("Quantos"), QString(), 70, 0, 10, 4).agregacao = Agregacao::Contagem;
    Banda &det = rel.AdicionarBanda(TipoBanda::Detalhe, QStringLiteral("Det"), 5);
    det.AdicionarCampo(QStringLiteral("Nome"), QStringLiteral("nome"), 5, 0, 30, 4);
    Banda &sumario = rel.AdicionarBanda(TipoBanda::Sumario, QStringLiteral("Sum"), 5);
    Elemento &media = sumario.AdicionarCampo(QStringLiteral("Media"), QStringLiteral("valor"), 0, 0, 20, 4);
    // Over all five rows: 21.5 / 5 = 4,30.
    media.agregacao = Agregacao::Media;
    media.formato = QStringLiteral("0.00");
    // Without a format the number prints in its shortest form, "10".
    sumario.AdicionarCampo(QStringLiteral("Maior"), QStringLiteral("valor"), 30, 0, 20, 4).agregacao = Agregacao::Maximo;

    Documento doc;
    QString erro;
    ASSERT_TRUE(rel.Preparar(doc, &erro)) << erro.toStdString();
    ASSERT_EQ(doc.TotalPaginas(), 1);
    // Reading order: city header, names, then the footer's city, sum and count, and after both
    // groups the average and the maximum.
    EXPECT_EQ(TextosPagina(doc, 0),
              (QStringList{"Avaré", "Ana", "Beto", "Avaré", "15,50", "2", "Bauru", "Caio", "Dani", "Eva", "Bauru", "6,00",
                           "3", "4,30", "10"}));

    // A group that starts a page of its own.
    g.novaPagina = true;
    ASSERT_TRUE(rel.Preparar(doc, &erro));
    ASSERT_EQ(doc.TotalPaginas(), 2);
    EXPECT_EQ(TextosPagina(doc, 1).first(), QStringLiteral("Bauru"));
}

// For each order the engine prints its detail, then the rows of the named source, then their
// partial totals.
TEST(RelatorioBandas, SubDetalheParaCadaLinhaPrincipal) {
    Relatorio rel;
    Pequeno(rel);
    TabelaDados pedidos({QStringLiteral("pedido")});
    for (int p : {1, 2, 3}) pedidos.AdicionarLinha({p});
    // Two items for order 1, one for order 2 and none for order 3, which covers the empty case.
    ItensDoPedido itens(pedidos, {{1, "parafuso"}, {1, "porca"}, {2, "arruela"}});
    // The source set without a name drives the detail band; the named one is found through the
    // fonteDados of the sub-detail band.
    rel.DefinirFonte(&pedidos);
    rel.DefinirFonte(QStringLiteral("Itens"), &itens);
    rel.AdicionarBanda(TipoBanda::Detalhe, QStringLiteral("Det"), 5)
        .AdicionarCampo(QStringLiteral("Pedido"), QStringLiteral("pedido"), 0, 0, 20, 4);
    Banda &sub = rel.AdicionarBanda(TipoBanda::SubDetalhe, QStringLiteral("Sub"), 5);
    sub.fonteDados = QStringLiteral("Itens");
    sub.AdicionarCampo(QStringLiteral("Item"), QStringLiteral("item"), 10, 0, 30, 4);
    Banda &parcial = rel.AdicionarBanda(TipoBanda::RodapeSubDetalhe, QStringLiteral("TotalizadorParcial"), 5);
    parcial.AdicionarTexto(QStringLiteral("Rotulo"), QStringLiteral("itens:"), 10, 0, 15, 4);
    // Counts the items of one order and restarts at the next: 2, then 1.
    parcial.AdicionarCampo(QStringLiteral("Conta"), QString(), 30, 0, 10, 4).agregacao = Agregacao::Contagem;

    Documento doc;
    QString erro;
    ASSERT_TRUE(rel.Preparar(doc, &erro)) << erro.toStdString();
    // Order 3 has no items: no partial totals under it.
    EXPECT_EQ(TextosPagina(doc, 0),
              (QStringList{"1", "parafuso", "porca", "itens:", "2", "2", "arruela", "itens:", "1", "3"}));
    // Each printed detail and sub-detail band is a row of the spreadsheet.
    ASSERT_EQ(doc.linhasDados.size(), 6u);
    // Rows keep the printing order, so the first item comes right after its order at index 0.
    EXPECT_EQ(doc.linhasDados[1].celulas[0].texto, QStringLiteral("parafuso"));
}

// A memo wraps within its width, takes the height its lines need and pushes the following rows
// down.
TEST(RelatorioBandas, MemoQuebraLinhasEAumentaABanda) {
    Relatorio rel;
    Pequeno(rel);
    TabelaDados dados({QStringLiteral("obs")});
    const QString longo = QStringLiteral("um texto bem comprido que não cabe numa linha de trinta milímetros de largura");
    dados.AdicionarLinha({longo});
    dados.AdicionarLinha({QStringLiteral("curto")});
    rel.DefinirFonte(&dados);
    Banda &det = rel.AdicionarBanda(TipoBanda::Detalhe, QStringLiteral("Det"), 5);
    det.AdicionarMemo(QStringLiteral("Obs"), QStringLiteral("obs"), 0, 0, 30, 4);

    Documento doc;
    ASSERT_TRUE(rel.Preparar(doc));
    const ItemPagina *memo = nullptr;
    // Only the long text takes more than one line, which tells it from "curto" without relying on
    // the order of the items.
    for (const ItemPagina &it : doc.paginas[0].itens)
        if (it.linhas.size() > 1) memo = &it;
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->linhas.join(QLatin1Char(' ')), longo);  // nothing lost to the wrap
    // The element sets no font of its own, so the report's default font is the one to measure
    // with.
    for (const QString &l : memo->linhas) EXPECT_LE(LarguraTexto(l, rel.fontePadrao), 30.0) << l.toStdString();
    // The lines decide the height; the 4 mm given to the element do not hold it back.
    EXPECT_NEAR(memo->caixa.height(), memo->linhas.size() * AlturaLinha(rel.fontePadrao), 1e-9);
    // The next row starts under the grown band.
    const ItemPagina *curto = BuscarTexto(doc, 0, QStringLiteral("curto"));
    ASSERT_NE(curto, nullptr);
    // The band grows exactly to the bottom of the memo, with no gap kept from its design height of
    // 5 mm.
    EXPECT_NEAR(curto->caixa.top(), memo->caixa.bottom(), 1e-9);
}

TEST(RelatorioBandas, CodigoEscondeRedimensionaEPulaBandas) {
    Relatorio rel;
    TabelaDados dados;
    MontarListagem(rel, dados);
    // Runs inside Preparar before the layout is made, so elements and bands can still be changed
    // for this printing.
    rel.antesPreparar = [](Relatorio &r) {
        r.BuscarElemento(QStringLiteral("Db01"))->visivel = false;
        r.BuscarElemento(QStringLiteral("Lb01"))->visivel = false;
        r.BuscarElemento(QStringLiteral("Db02"))->largura = 15;  // names cut at 15 mm
        // Without the 20 mm header page 1 has 263 mm for details, 52 rows, and the other 8 go to
        // page 2.
        r.BuscarBanda(QStringLiteral("Cabecalho"))->naPrimeiraPagina = false;
    };
    // Only even rows print, so 60 of them: 2 pages, the header only on the second.
    rel.BuscarBanda(QStringLiteral("BandaDados"))->antesImprimir = [](Banda &, const Contexto &c) {
        return c.registro % 2 == 0;
    };
    Documento doc;
    ASSERT_TRUE(rel.Preparar(doc));
    ASSERT_EQ(doc.TotalPaginas(), 2);
    const QStringList p1 = TextosPagina(doc, 0), p2 = TextosPagina(doc, 1);
    EXPECT_FALSE(p1.contains(QStringLiteral("Relação de Clientes")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Relação de Clientes")));
    EXPECT_FALSE(p1.contains(QStringLiteral("Código")));
    EXPECT_FALSE(p1.contains(Listagem::Codigo(2)));
    const QString cortado = CortarTexto(Listagem::Nome(2), rel.fontePadrao, 15);
    EXPECT_LT(cortado.size(), Listagem::Nome(2).size());
    // With title and date gone from page 1 and "Código" hidden, the two column titles come first
    // and the first printed name is at index 2.
    EXPECT_EQ(p1[2], cortado);  // after the column titles "Nome" and "Valor"
    // Anchored at the start, so the title "Relação de Clientes" on page 2 is not counted, while
    // names cut short still are.
    const QRegularExpression nome(QStringLiteral("^Cliente"));
    EXPECT_EQ(p1.filter(nome).size() + p2.filter(nome).size(), 60);
    // The data rows follow the callback as well: the 60 rows it skipped leave no empty ones
    // behind.
    EXPECT_EQ(doc.linhasDados.size(), 60u);
    EXPECT_EQ(doc.linhasDados[0].celulas.size(), 2u);  // the hidden code is no column either
    EXPECT_EQ(doc.titulosColunas, (QStringList{QStringLiteral("Nome"), QStringLiteral("Valor")}));
    // Rows a callback leaves out are out of the totals too: 10,5 x (2 + 4 + ... + 120).
    EXPECT_TRUE(p2.contains(QStringLiteral("38.430,00")));
}

// Shows the two ways a page count reaches the page: system fields are filled in from the finished
// document, while a callback sees only what is known during the layout.
TEST(RelatorioBandas, CamposDeSistemaEDuasPassagens) {
    Relatorio rel;
    TabelaDados dados;
    MontarListagem(rel, dados);
    Banda &rodape = *rel.BuscarBanda(QStringLiteral("Rodape"));
    // For a page number the text is a template whose %1 takes the number; for the time below, the
    // text is the time format.
    rodape.AdicionarSistema(QStringLiteral("Pag"), CampoSistema::Pagina, 0, 0, 20, 4, QStringLiteral("Página: %1"));
    rodape.AdicionarSistema(QStringLiteral("Tot"), CampoSistema::TotalPaginas, 30, 0, 20, 4);
    rodape.AdicionarSistema(QStringLiteral("Hora"), CampoSistema::Hora, 60, 0, 20, 4, QStringLiteral("hh:mm"));
    Elemento &porCodigo = rodape.Adicionar(TipoElemento::Campo, QStringLiteral("PorCodigo"), 90, 0, 40, 4);
    // Runs while the page is being laid out and its result is stored as plain text, so a count
    // that is still 0 at that point stays 0 on the page.
    porCodigo.aoObterTexto = [](const Contexto &c) { return QStringLiteral("%1 de %2").arg(c.pagina).arg(c.totalPaginas); };

    Documento doc;
    ASSERT_TRUE(rel.Preparar(doc));
    EXPECT_TRUE(TextosPagina(doc, 1).contains(QStringLiteral("2 de 0")));  // one pass: the count is not known yet
    // The first pass finds the number of pages and the second lays them out again with the count
    // known to the callbacks.
    rel.duasPassagens = true;
    ASSERT_TRUE(rel.Preparar(doc));
    const QStringList p2 = TextosPagina(doc, 1);
    // The list is searched for whole texts, so "3" has to be the page count field itself and not a
    // digit within another text.
    for (const char *t : {"Página: 2", "3", "14:30", "2 de 3"}) EXPECT_TRUE(p2.contains(QString::fromUtf8(t))) << t;
}

TEST(RelatorioBandas, SemLinhasEProgresso) {
    Relatorio rel;
    TabelaDados dados;
    MontarListagem(rel, dados);
    QList<int> paginas;
    // Called once for each page, with numbers from 1.
    rel.aoGerarPagina = [&](int p) { paginas.append(p); };
    Documento doc;
    ASSERT_TRUE(rel.Preparar(doc));
    EXPECT_EQ(paginas, (QList<int>{1, 2, 3}));

    // Refills the table the report already points at, so the source need not be set again.
    PreencherClientes(dados, 0);
    ASSERT_TRUE(rel.Preparar(doc));
    ASSERT_EQ(doc.TotalPaginas(), 1);  // headers and a zero total
    // The sum of no rows prints as zero, not as an empty text.
    EXPECT_TRUE(TextosPagina(doc, 0).contains(QStringLiteral("0,00")));
    EXPECT_TRUE(doc.linhasDados.empty());
    // With this off, an empty source still counts as success, but the document has no pages;
    // callers must look at the page count.
    rel.imprimirSeVazio = false;
    ASSERT_TRUE(rel.Preparar(doc));
    EXPECT_EQ(doc.TotalPaginas(), 0);
    EXPECT_EQ(doc.titulosColunas.size(), 3);  // the spreadsheet still gets its titles
}

// Turns the paper, drops the last footer and then sets a narrow roll, checking that page size and
// row count follow.
TEST(RelatorioBandas, PapelOrientacaoEUltimaPagina) {
    Relatorio rel;
    TabelaDados dados;
    MontarListagem(rel, dados);
    // Width and height stay as for portrait; the orientation alone swaps them.
    rel.papel.orientacao = Orientacao::Paisagem;
    rel.BuscarBanda(QStringLiteral("Rodape"))->naUltimaPagina = false;
    Documento doc;
    ASSERT_TRUE(rel.Preparar(doc));
    EXPECT_EQ(doc.tamanho, QSizeF(297, 210));
    // 210 - 20 - 20 - 6 - 8 = 156 mm: 31 lines a page, 4 pages for 120.
    ASSERT_EQ(doc.TotalPaginas(), 4);
    // The page without a footer still counts in the total printed on the others.
    EXPECT_TRUE(TextosPagina(doc, 2).contains(QStringLiteral("Pág. 3/4")));
    EXPECT_FALSE(TextosPagina(doc, 3).contains(QStringLiteral("Pág. 4/4")));
    // At 25.4 dpi one pixel is one millimetre, so the picture has the size of the paper in mm.
    EXPECT_EQ(ImagemPagina(doc, 0, 25.4).size(), QSize(297, 210));

    // A paper of our own size, in mm.
    rel.papel = Papel{80, 300, Orientacao::Retrato};
    rel.margens = Margens{2, 2, 2, 2};
    ASSERT_TRUE(rel.Preparar(doc));
    EXPECT_EQ(doc.tamanho, QSizeF(80, 300));
}

TEST(RelatorioBandas, ErrosDoLayoutSaoDitos) {
    // Each case spoils one thing in a sound listing and gives the full message expected. A wrong
    // name is reported with its element. The header of 300 mm exceeds the 277 mm of body, and
    // margins of 150 + 70 mm exceed the 210 mm of paper width.
    const struct { const char *caso; std::function<void(Relatorio &)> estraga; const char *mensagem; } casos[] = {
        {"campo", [](Relatorio &r) { r.BuscarElemento(QStringLiteral("Db03"))->campo = QStringLiteral("valr"); },
         "Campo inexistente: valr (elemento Db03)."},
        {"fonte", [](Relatorio &r) { r.BuscarElemento(QStringLiteral("Db03"))->fonteDados = QStringLiteral("Frx09"); },
         "Fonte de dados inexistente: Frx09 (elemento Db03)."},
        {"sem dados", [](Relatorio &r) { r.DefinirFonte(nullptr); },
         "O relatório não tem fonte de dados para o campo codigo (elemento Db01)."},
        {"cabecalho", [](Relatorio &r) { r.BuscarBanda(QStringLiteral("Cabecalho"))->altura = 300; },
         "Os cabeçalhos e rodapés do relatório não cabem na página."},
        {"margens", [](Relatorio &r) { r.margens.esquerda = 150; r.margens.direita = 70; },
         "Papel ou margens inválidos para o relatório."},
    };
    for (const auto &c : casos) {
        // Built anew for each case, so that one spoiled setting cannot cause the next message.
        Relatorio rel;
        TabelaDados dados;
        MontarListagem(rel, dados);
        c.estraga(rel);
        Documento doc;
        QString erro;
        EXPECT_FALSE(rel.Preparar(doc, &erro)) << c.caso;
        EXPECT_EQ(erro, QString::fromUtf8(c.mensagem)) << c.caso;
    }
}

// A memo of rich text keeps its bold words on the page and gives the text outputs its plain
// words; a picture can come from a variable.
TEST(RelatorioBandas, MemoRicoEFiguraDeVariavel) {
    Relatorio rel;
    Pequeno(rel);
    TabelaDados dados({QStringLiteral("clausulas")});
    // In RTF \fs20 is 20 half-points, so 10 points; the braces limit \b to the second "mesma",
    // \'e1 is the letter á, \par ends a paragraph and \qc centres the next.
    dados.AdicionarLinha({QStringLiteral("{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 mesma {\\b mesma} "
                                         "cl\\'e1usula\\par\\qc centro\\par}")});
    rel.DefinirFonte(&dados);
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    rel.variaveis.insert(QStringLiteral("Logo"), logo);
    Banda &det = rel.AdicionarBanda(TipoBanda::Detalhe, QStringLiteral("Det"), 5);
    det.AdicionarMemo(QStringLiteral("Clausulas"), QStringLiteral("clausulas"), 0, 0, 60, 4);
    // The picture is looked up by the variavel set here; the element merely has the same name.
    det.Adicionar(TipoElemento::Imagem, QStringLiteral("Logo"), 70, 0, 20, 10).variavel = QStringLiteral("Logo");

    Documento doc;
    ASSERT_TRUE(rel.Preparar(doc));
    const ItemPagina *memo = nullptr;
    const ItemPagina *figura = nullptr;
    for (const ItemPagina &it : doc.paginas[0].itens) {
        // The rich form is kept beside the plain lines and is empty on ordinary items, so it
        // identifies the memo.
        if (!it.rico.isEmpty()) memo = &it;
        if (it.tipo == ItemPagina::Tipo::Imagem) figura = &it;
    }
    ASSERT_NE(memo, nullptr);
    // The lines hold the words without any control code, one entry for each paragraph.
    EXPECT_EQ(memo->linhas.join(QLatin1Char('|')), QStringLiteral("mesma mesma cláusula|centro"));
    EXPECT_GT(memo->caixa.height(), 4.0);  // two lines of 10 points
    ASSERT_NE(figura, nullptr);
    EXPECT_EQ(figura->imagem, logo);

    // The bold word is painted heavier than the plain ones of the same line.
    const QImage pagina = ImagemPagina(doc, 0, 254);
    // Dark pixels per millimetre of width between two positions. Rows start at pixel 50, the top
    // margin, and cover half the memo's height (5 of the 10 pixels a mm), which is the first of
    // its two lines.
    const auto tinta = [&](double de, double ate) {
        int escuros = 0;
        for (int x = int(de * 10); x < int(ate * 10); ++x)
            for (int y = 50; y < 50 + int(memo->caixa.height() * 5); ++y)
                if (qGray(pagina.pixel(x, y)) < 128) ++escuros;
        return escuros / (ate - de);
    };
    // The bold word begins at the left margin plus the width of the plain "mesma " before it.
    const double inicio = 5, negrito = inicio + LarguraTexto(QStringLiteral("mesma "), Fonte{QStringLiteral("Arial"), 10});
    // Both stretches have the same width, negrito - inicio; the bold one must hold at least a
    // fifth more ink.
    EXPECT_GT(tinta(negrito, 2 * negrito - inicio), 1.2 * tinta(inicio, negrito));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("rico.pdf"));
    ASSERT_TRUE(GravarPdf(doc, pdf));
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // Looks for the name of the bold face in the raw bytes of the PDF, which shows that the weight
    // reached this output too.
    EXPECT_TRUE(arquivo.readAll().contains("Bold"));
}

TEST(RelatorioBandas, FigurasLinhasEFormas) {
    Relatorio rel;
    Pequeno(rel);
    // Twice as wide as high, while its element is square, so stretching has to give up the
    // proportions.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    Banda &cab = rel.AdicionarBanda(TipoBanda::CabecalhoPagina, QStringLiteral("Cab"), 20);
    Elemento &img = cab.Adicionar(TipoElemento::Imagem, QStringLiteral("Imagem"), 0, 0, 20, 20);
    img.imagem = logo;
    img.modoImagem = ModoImagem::Esticar;
    // On the page the box runs from 35 to 55 mm across and from 5 to 15 mm down, which puts its
    // centre at 45 and 10 mm.
    Elemento &caixa = cab.Adicionar(TipoElemento::Forma, QStringLiteral("Caixa"), 30, 0, 20, 10);
    caixa.fundo = QColor(0xDF, 0xFF, 0xFF);
    caixa.forma = TipoForma::Elipse;
    cab.AdicionarLinha(QStringLiteral("Linha"), 0, 19, 90, 0).espessura = 1;
    TabelaDados dados({QStringLiteral("n")});
    // The body of 90 mm less the header leaves 70 mm: 14 + 14 + 2 rows.
    for (int i = 0; i < 30; ++i) dados.AdicionarLinha({i});
    rel.DefinirFonte(&dados);
    rel.AdicionarBanda(TipoBanda::Detalhe, QStringLiteral("Det"), 5).AdicionarCampo(QStringLiteral("N"), QStringLiteral("n"), 0, 0, 5, 4);

    Documento doc;
    ASSERT_TRUE(rel.Preparar(doc));
    ASSERT_EQ(doc.TotalPaginas(), 3);  // 14 lines of 5 mm under the 20 mm header
    const QImage pagina = ImagemPagina(doc, 0, 254);  // 10 pixels a mm
    EXPECT_EQ(pagina.pixelColor(100, 100), QColor(Qt::red));           // picture stretched over 20 x 20 mm
    EXPECT_EQ(pagina.pixelColor(450, 100), QColor(0xDF, 0xFF, 0xFF));  // middle of the ellipse
    // The point at 31 and 5.5 mm is inside the box but outside the ellipse, so the fill must
    // follow the shape.
    EXPECT_EQ(pagina.pixelColor(310, 55), QColor(Qt::white));          // corner outside it
    EXPECT_LT(qGray(pagina.pixel(500, 240)), 64);                      // the 1 mm line at y = 5 + 19

    // The web page writes the picture once however many pages show it.
    QTemporaryDir pasta;
    QStringList imagens;
    QString erro;
    ASSERT_TRUE(GravarHtml(doc, pasta.filePath(QStringLiteral("fig.htm")), {}, &imagens, &erro)) << erro.toStdString();
    // The file is named after the page with a number added. The list gives the bare name, and the
    // file lies in the same folder as the page.
    EXPECT_EQ(imagens, QStringList{QStringLiteral("fig_1.jpg")});
    EXPECT_FALSE(QImage(pasta.filePath(QStringLiteral("fig_1.jpg"))).isNull());
}

// Numbers use a decimal comma, and a dot for thousands only where the format asks for it. Text
// that reads as a number, in either notation, is formatted like one; other text passes unchanged.
// An empty format still gives a Brazilian form, such as 1234,5 or 05/03/2025, and a null value
// prints nothing even with a format.
TEST(FormatarValor, NumerosEDatasBrasileiros) {
    const struct { QVariant valor; const char *formato, *saida; } casos[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {1234.5, "0.000", "1234,500"},
        {-0.5, "#,##0.00", "-0,50"},
        {QStringLiteral("1.234,5"), "#,##0.00", "1.234,50"},
        {QStringLiteral("1234.5"), "#,##0.00", "1.234,50"},
        {QStringLiteral("abc"), "#,##0.00", "abc"},
        {1234.5, "", "1234,5"},
        {42, "", "42"},
        {QDate(2025, 3, 5), "", "05/03/2025"},
        {QDate(2025, 3, 5), "dd/MM/yy", "05/03/25"},
        {QDateTime(QDate(2025, 3, 5), QTime(8, 7)), "dd/MM/yyyy hh:mm", "05/03/2025 08:07"},
        {QVariant(), "#,##0.00", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormatarValor(c.valor, QString::fromUtf8(c.formato)), QString::fromUtf8(c.saida)) << c.saida;
}

// ---- JSON layouts -------------------------------------------------------------------------

namespace {

// The same listing as MontarListagem builds. The footer is listed first on purpose of the
// comparison: a band's place on the page comes from its type, not from its position in the list.
// Positions left out count as 0. The title comes from a variable here. This is a raw string, so
// anything written between the quotes becomes part of the JSON.
const char *kLayoutListagem = R"({
  "nome": "clientes", "titulo": "Relação de Clientes",
  "papel": {"largura": 210, "altura": 297, "orientacao": "retrato"},
  "margens": {"esquerda": 10, "topo": 10, "direita": 10, "base": 10},
  "fonte": {"familia": "Arial", "tamanho": 8},
  "variaveis": {"TituloPrincipal": "Relação de Clientes"},
  "bandas": [
    {"tipo": "rodapePagina", "nome": "Rodape", "altura": 8, "elementos": [
      {"tipo": "sistema", "sistema": "paginaDeTotal", "texto": "Pág. %1/%2", "x": 150, "y": 2, "largura": 40, "altura": 5, "alinhamento": "direita"}]},
    {"tipo": "cabecalhoPagina", "nome": "Cabecalho", "altura": 20, "elementos": [
      {"tipo": "campo", "nome": "TituloPrincipal", "variavel": "TituloPrincipal", "x": 0, "y": 0, "largura": 120, "altura": 8,
       "fonte": {"tamanho": 12, "negrito": true}},
      {"tipo": "sistema", "nome": "QrData", "sistema": "data", "x": 150, "y": 0, "largura": 40, "altura": 5, "alinhamento": "direita"},
      {"tipo": "linha", "x": 0, "y": 18, "largura": 190, "altura": 0, "espessura": 0.3, "cor": "#000080"}]},
    {"tipo": "cabecalhoColunas", "altura": 6, "elementos": [
      {"tipo": "texto", "nome": "Lb01", "texto": "Código", "x": 0, "largura": 20, "altura": 5},
      {"tipo": "texto", "nome": "Lb02", "texto": "Nome", "x": 22, "largura": 100, "altura": 5},
      {"tipo": "texto", "nome": "Lb03", "texto": "Valor", "x": 150, "largura": 40, "altura": 5, "alinhamento": "direita"}]},
    {"tipo": "detalhe", "nome": "BandaDados", "altura": 5, "elementos": [
      {"tipo": "campo", "nome": "Db01", "campo": "codigo", "x": 0, "largura": 20, "altura": 4},
      {"tipo": "campo", "nome": "Db02", "campo": "nome", "x": 22, "largura": 100, "altura": 4},
      {"tipo": "campo", "nome": "Db03", "campo": "valor", "formato": "#,##0.00", "x": 150, "largura": 40, "altura": 4, "alinhamento": "direita"}]},
    {"tipo": "sumario", "nome": "Totalizador", "altura": 8, "elementos": [
      {"tipo": "linha", "x": 0, "y": 0.5, "largura": 190},
      {"tipo": "texto", "nome": "SomaLabel1", "texto": "Total", "x": 22, "y": 2, "largura": 30, "altura": 5},
      {"tipo": "campo", "nome": "Soma1", "campo": "valor", "agregacao": "soma", "formato": "#,##0.00", "x": 150, "y": 2, "largura": 40, "altura": 5, "alinhamento": "direita"}]}
  ]
})";

}  // namespace

// Loads the layout from a file and builds its twin in code, then compares their texts page by
// page.
TEST(LayoutJson, ListagemDoArquivoSaiIgualADoCodigo) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("clientes.json"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kLayoutListagem);
    // Closed before loading, so the bytes are on disk when CarregarLayout opens the path.
    f.close();

    Relatorio doArquivo;
    QString erro;
    ASSERT_TRUE(CarregarLayout(doArquivo, arquivo, &erro)) << erro.toStdString();
    // The folder of the file is kept as the base for pictures named by a relative path.
    EXPECT_EQ(doArquivo.pastaBase, pasta.path());
    TabelaDados dados;
    PreencherClientes(dados);
    // A layout carries no data and no date; the caller supplies both before Preparar. The date
    // repeats the one set by MontarListagem, or the headers would differ.
    doArquivo.DefinirFonte(&dados);
    doArquivo.dataHora = QDateTime(QDate(2025, 3, 5), QTime(14, 30));
    Documento docArquivo;
    ASSERT_TRUE(doArquivo.Preparar(docArquivo, &erro)) << erro.toStdString();

    Relatorio doCodigo;
    TabelaDados outros;
    MontarListagem(doCodigo, outros);
    Documento docCodigo;
    ASSERT_TRUE(doCodigo.Preparar(docCodigo));

    ASSERT_EQ(docArquivo.TotalPaginas(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(LinhasTextoPagina(docArquivo, p), LinhasTextoPagina(docCodigo, p)) << p;
    EXPECT_EQ(docArquivo.titulosColunas, docCodigo.titulosColunas);
    EXPECT_EQ(doArquivo.BuscarElemento(QStringLiteral("TituloPrincipal"))->fonte->tamanho, 12);
    // The title's font gives only size and weight in the JSON; the family comes from the font of
    // the whole layout.
    EXPECT_EQ(doArquivo.BuscarElemento(QStringLiteral("TituloPrincipal"))->fonte->familia, QStringLiteral("Arial"));
}

// Loading is all or nothing: a faulty layout reports the path to the fault, with indexes from 0,
// and leaves the report as it was.
TEST(LayoutJson, ErrosDizemOndeEMantemOLayout) {
    // Unknown keys and values are refused rather than ignored, and a number written as text, as in
    // "210", is not converted.
    const struct { const char *json, *trecho; } casos[] = {
        {R"({"bandas": [)", "Layout inválido: "},
        {R"({"bandas": [{"tipo": "detalhe", "larguar": 5}]})", "bandas[0]: chave desconhecida \"larguar\""},
        {R"({"bandas": [{"tipo": "rodape"}]})", "bandas[0].tipo: valor desconhecido \"rodape\""},
        {R"({"bandas": [{"tipo": "detalhe", "elementos": [{"campo": "x"}]}]})", "bandas[0].elementos[0]: falta o tipo"},
        {R"({"bandas": [{"tipo": "detalhe", "elementos": [{"tipo": "texto", "cor": "azulado"}]}]})",
         "bandas[0].elementos[0].cor: cor inválida \"azulado\""},
        {R"({"papel": {"largura": "210"}})", "papel.largura: esperado um número"},
        {R"({"grupos": [{"nome": "g"}]})", "grupos[0]: falta o campo do grupo"},
        {R"({"bandas": [{"tipo": "detalhe", "elementos": [{"tipo": "texto", "bordas": ["cima"]}]}]})",
         "bandas[0].elementos[0].bordas: lado desconhecido"},
    };
    for (const auto &c : casos) {
        Relatorio rel;
        TabelaDados dados;
        // Starts from a filled report, so that a load that failed halfway would show in the bands
        // or the title.
        MontarListagem(rel, dados);
        QString erro;
        EXPECT_FALSE(CarregarLayoutJson(rel, QByteArray(c.json), &erro)) << c.json;
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << erro.toStdString();
        // The five bands of the listing: page header, column titles, detail, summary and footer.
        EXPECT_EQ(rel.bandas.size(), 5u) << c.json;
        EXPECT_EQ(rel.titulo, QStringLiteral("Relação de Clientes"));
    }
}

// Covers what the listing has not: groups, a picture read from disk and borders, all from a layout
// file.
TEST(LayoutJson, GruposFigurasDeArquivoEBordas) {
    QTemporaryDir pasta;
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // Saved beside the layout, because the JSON names the picture without a folder.
    ASSERT_TRUE(logo.save(pasta.filePath(QStringLiteral("logo.png"))));
    const QByteArray json = R"({
      "papel": {"largura": 100, "altura": 100}, "margens": {"esquerda": 5, "topo": 5, "direita": 5, "base": 5},
      "bandas": [
        {"tipo": "titulo", "altura": 12, "elementos": [
          {"tipo": "imagem", "arquivo": "logo.png", "x": 0, "y": 0, "largura": 10, "altura": 10, "modoImagem": "esticar"}]},
        {"tipo": "detalhe", "altura": 5, "elementos": [
          {"tipo": "campo", "campo": "nome", "x": 0, "largura": 30, "altura": 4, "bordas": "todas"}]}],
      "grupos": [{"nome": "G", "campo": "cidade",
                  "cabecalho": {"altura": 5, "elementos": [{"tipo": "campo", "campo": "cidade", "largura": 30, "altura": 4}]},
                  "rodape": {"altura": 5, "elementos": [{"tipo": "campo", "agregacao": "contagem", "largura": 30, "altura": 4}]}}]
    })";
    QFile f(pasta.filePath(QStringLiteral("g.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(json);
    f.close();
    Relatorio rel;
    QString erro;
    // Loaded by path and not from the bytes, as only the path tells where logo.png is to be found.
    ASSERT_TRUE(CarregarLayout(rel, f.fileName(), &erro)) << erro.toStdString();
    TabelaDados dados({QStringLiteral("cidade"), QStringLiteral("nome")});
    dados.AdicionarLinha({QStringLiteral("A"), QStringLiteral("x")});
    dados.AdicionarLinha({QStringLiteral("B"), QStringLiteral("y")});
    dados.AdicionarLinha({QStringLiteral("B"), QStringLiteral("z")});
    rel.DefinirFonte(&dados);
    Documento doc;
    ASSERT_TRUE(rel.Preparar(doc, &erro)) << erro.toStdString();
    // The title band holds only the picture and adds no text. Each city then gives header, names
    // and row count: 1 for A and 2 for B.
    EXPECT_EQ(TextosPagina(doc, 0), (QStringList{"A", "x", "1", "B", "y", "z", "2"}));
    // Borders are bits of one number; "todas" in the JSON sets the four sides at once.
    EXPECT_EQ(BuscarTexto(doc, 0, QStringLiteral("y"))->bordas, unsigned(BordaTodas));
    // The pixel lies at 10 mm both ways, the middle of the picture that starts at the 5 mm
    // margins.
    EXPECT_EQ(ImagemPagina(doc, 0, 254).pixelColor(100, 100), QColor(Qt::blue));
}
