// The editor's complementary page, its rich-text pages and their preview, the cell painters of
// the main grid and the pictures of the rows.
#include "ambiente_tabelas.h"

#include "database/consultadataset.h"
#include "database/zvdb.h"
#include "platform/printers/impressoras.h"
#include "platform/rtf/rtf.h"
#include "shell/zvfoto.h"
#include "support/figurasteste.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/censo.h"
#include "support/perguntanatela.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "tables/figuras.h"
#include "tables/paginacomplementar.h"
#include "tables/paginastexto.h"
#include "tables/pintores.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>
#include <QtSql/QSqlQuery>

#include <sys/stat.h>

using namespace zv;
using namespace zv::teste;

namespace {

// Builds the 52 places from the few that are named. A place not mentioned keeps an empty name,
// which is how an unused place is written. The index is not checked, so it must lie between 0 and
// 51.
std::array<QString, 52> Lista(std::initializer_list<std::pair<int, const char *>> nomes) {
    std::array<QString, 52> lista;
    for (const auto &[k, nome] : nomes) lista[k] = QString::fromLatin1(nome);
    return lista;
}

// Gives the encoded bytes of a picture in the format named, so the tests can store them in a
// column or write them to a file.
QByteArray Figura(const char *formato, QSize tamanho, QColor cor = Qt::red) {
    return zv::teste::FiguraTeste(formato, tamanho, cor);
}

}  // namespace

// ------------------------------------------------------------------------ complementary page

TEST(PaginaComplementar, LugaresDasLinhas) {
    // The workers' list: places 18 and 19 are empty, so 20 follows 19's design place (246 + 30 + 10)
    // where the places before end short of it, and follows the last one shown where it ends
    // further: no edit covers another.
    auto trabalhador = Lista({{0, "a"}, {1, "b"}, {11, "c"}, {12, "d"}, {13, "e"}, {14, "f"}, {15, "g"}, {16, "h"},
                              {17, "i"}, {20, "j"}, {21, "k"}, {30, "l"}});
    // With widths of 20, places 11 to 17 stand 30 pixels apart from -1, so 17 starts at 179 and
    // ends at 199. The next free position, 209, falls short of 286, so the design place decides.
    EXPECT_EQ(LugaresComplementares(trabalhador, [](int) { return 20; })[20].esquerda, 286);
    // Widths now grow with the index: 11 is 51 wide, 12 is 52 and so on. Place 17 starts at 380
    // and ends at 437, which puts 20 at 447, beyond its design place of 286.
    const auto lugares = LugaresComplementares(trabalhador, [](int k) { return 40 + k; });
    EXPECT_EQ(EsquerdaProjetoComplementar(19), 246);
    EXPECT_EQ(lugares[20].esquerda, lugares[17].esquerda + lugares[17].largura + 10);
    EXPECT_GT(lugares[20].esquerda, 286);
    EXPECT_TRUE(lugares[20].visivel);
    EXPECT_FALSE(lugares[19].visivel);
    // Compares each pair of shown places in the same row, 1326 pairs in all before filtering. The
    // left edge of the later one may touch the right edge of the earlier one but not lie before
    // it.
    for (int k = 1; k < 52; ++k)
        for (int j = 0; j < k; ++j)
            if (lugares[k].visivel && lugares[j].visivel && LinhaComplementar(j) == LinhaComplementar(k))
                EXPECT_GE(lugares[k].esquerda, lugares[j].esquerda + lugares[j].largura) << j << " under " << k;
    // The first of a row at its design place; the next 10 pixels after the one before.
    EXPECT_EQ(lugares[0].esquerda, -1);
    // Place 0 is 40 wide under this width rule, so place 1 starts at 49.
    EXPECT_EQ(lugares[1].esquerda, -1 + 40 + 10);
    EXPECT_EQ(lugares[11].esquerda, -1);
    EXPECT_EQ(lugares[12].esquerda, -1 + 51 + 10);
    // An empty place still counts as 30 pixels wide when the next one is positioned, so the last
    // place of a row does not slide left over the gap.
    EXPECT_EQ(lugares[30].esquerda, lugares[29].esquerda + 30 + 10);  // the last of row 3, after an empty 29
    EXPECT_EQ(lugares[41].esquerda, -1);
    // The rows begin at 0, 11, 21, 31 and 41, so the first and the last have 11 places and the
    // three between have 10. The last place of each row is tested beside the first, which pins
    // both ends of the ranges.
    for (int k : {0, 10, 11, 20, 21, 30, 31, 40, 41, 51}) EXPECT_EQ(EsquerdaProjetoComplementar(k) == -1, k == 0 || k == 11 || k == 21 || k == 31 || k == 41) << k;

    // The height is 47 pixels for each row down to the last one shown, plus one more 47. The gap
    // counts: row 4 without row 3 still needs 5 x 47. With no row shown it is 30 % of the
    // available height, and 546 x 30 / 100 gives 163 in whole numbers.
    const struct {
        const char *caso;
        std::array<QString, 52> nomes;
        int altura;
    } alturas[] = {
        {"row 1 only", Lista({{0, "a"}, {5, "b"}}), 94},
        {"rows 1 to 3", Lista({{0, "a"}, {11, "b"}, {21, "c"}}), 4 * 47},
        {"row 4 without row 3", Lista({{0, "a"}, {31, "b"}}), 5 * 47},
        {"row 5", Lista({{0, "a"}, {41, "b"}}), 6 * 47},
        {"row 2 without its first place stays hidden", Lista({{0, "a"}, {12, "b"}}), 94},
        {"none", Lista({}), 546 * 30 / 100},
        {"only a later place of row 1", Lista({{3, "a"}}), 546 * 30 / 100},
    };
    for (const auto &c : alturas)
        EXPECT_EQ(AlturaPaginasComplementar(LinhasComplementares(c.nomes), 546), c.altura) << c.caso;
}

class Paginas : public EditorTabelas {};

TEST_F(Paginas, ContaMostraOsCamposDoBoletoNaPaginaComplementar) {
    catalogo->CriaConta();
    // Leaves the row inserted next as the single account, which the queries without a "where"
    // further down rely on.
    Preparar("delete from conta");
    Preparar("insert into conta (recno,clienteconta,nomecedente,carteira,localpagamento) values "
             "(1,'Caixa','Loja D''Ávila','17','Pagável em qualquer banco')");
    RoteiroMensagens roteiro;
    TTabelasAdmin *e = NaTela("select * from conta order by clienteconta", "conta", "EIA");
    // The account's entry point names the places and lays the page out.
    CamposComplementares[0] = "nomecedente";
    CamposComplementares[1] = "NomeCedente";  // the same column in another case shows it twice
    CamposComplementares[11] = "carteira";
    CamposComplementares[30] = "localpagamento";  // row 3 has no first place: hidden
    // Reads the names set above against the open dataset, so both must be ready before this call.
    e->MontaPaginaComplementar();
    EXPECT_TRUE(e->Pg->isTabVisible(e->Pg->indexOf(e->PgComplemento)));
    EXPECT_EQ(e->Pg->tabText(e->Pg->indexOf(e->PgComplemento)), "Dados Complementares");
    // Rows 1 and 2 are shown, because places 0 and 11 are named; place 30 does not open row 3
    // without place 21. Two rows plus one give 3 x 47.
    EXPECT_EQ(e->Pg->maximumHeight(), 3 * 47);
    EXPECT_EQ(e->Db[0]->text(), "Loja D'Ávila");
    EXPECT_EQ(e->Db[1]->text(), "Loja D'Ávila");
    EXPECT_EQ(e->Db[11]->text(), "17");
    // Panels go by row while labels and edits go by place, so Pn[1] holds the places from 11 to
    // 20.
    EXPECT_FALSE(e->Pn[0]->isHidden());
    EXPECT_FALSE(e->Pn[1]->isHidden());
    EXPECT_TRUE(e->Pn[2]->isHidden());
    EXPECT_FALSE(e->Lb[1]->isHidden());
    EXPECT_TRUE(e->Lb[2]->isHidden());
    // Labels: the column's title; edit k under label k, never narrower than the title.
    EXPECT_EQ(e->Db[1]->x(), e->Lb[1]->x());
    EXPECT_EQ(e->Lb[1]->x(), e->Lb[0]->x() + e->Lb[0]->width() + 10);
    // The width is measured with the label's own font, so the check holds whatever font the
    // machine running the test has.
    EXPECT_GE(e->Lb[0]->width(), e->Lb[0]->fontMetrics().horizontalAdvance(e->Lb[0]->text()));

    // Typing goes into the row (and a cancel brings the stored value back).
    Clicar(e->Db[11]);
    // Selects the old content first, so "109" replaces "17" instead of being added to it. Tab then
    // leaves the edit before the dataset is examined.
    Tecla(e, Qt::Key_A, Qt::ControlModifier);
    Digitar(e, "109");
    Tecla(e, Qt::Key_Tab);
    EXPECT_EQ(e->Dados->TabGen->State(), sql::DatasetState::Edit);
    EXPECT_EQ(Texto(e->Dados->TabGen, "carteira"), "109");
    ClicarBotao(e, "BtCancelar");
    EXPECT_EQ(e->Db[11]->text(), "17");
    // The table is read as well as the edit: the typed value had reached the dataset's row but
    // must not have reached the database.
    EXPECT_EQ(Valor("select carteira from conta"), "17");

    // The next table starts with an empty page (every entry point resets the editor first).
    e->Geral();
    EXPECT_TRUE(e->Lb[0]->isHidden());
    EXPECT_TRUE(e->Db[11]->text().isEmpty());
    EXPECT_FALSE(e->Pg->isTabVisible(e->Pg->indexOf(e->PgComplemento)));

    // A name the dataset lacks: the places before it are laid out, then the dataset's error
    // (the entry point's layout routine, called as the entry points call it).
    e = Aberto("select * from conta order by clienteconta", "conta");
    CamposComplementares[0] = "nomecedente";
    CamposComplementares[1] = "naoexiste";
    CamposComplementares[2] = "carteira";
    // The layout goes through the places in order and stops at the first unknown column. Place 0
    // is therefore already shown and place 2, though its name is valid, is not reached.
    EXPECT_TRUE(Cancelou([&] { e->MontaPaginaComplementar(); }));
    EXPECT_TRUE(roteiro.ultimoTexto().contains("naoexiste")) << roteiro.ultimoTexto().toStdString();
    EXPECT_FALSE(e->Db[0]->isHidden());
    EXPECT_TRUE(e->Db[2]->isHidden());
}

// The spare edits of the page and the detail grid are inputs of a table only where it binds
// them, each with its column's kind; the others are not the shown table's.
TEST_F(Paginas, LugaresComplementaresSoSaoEntradasQuandoLigados) {
    catalogo->CriaConta();
    TTabelasAdmin *e = NaTela("select * from conta order by clienteconta", "conta", "EIA");
    const auto nomes = [&] {
        QMap<QString, QString> vistos;  // input: its kind
        // The pattern is anchored and wants digits after "Db", so named edits such as DbNomeImagem
        // are left out and what remains is the numbered places and the detail grid.
        for (const ui::EntradaCenso &c : ui::Entradas(e))
            if (QRegularExpression(QStringLiteral("^(Db\\d+|DbgQuery)$")).match(c.nome).hasMatch())
                vistos.insert(c.nome, ui::DescreverEspecie(c.especie));
        return vistos;
    };
    // The dataset is already open here, so an open table is not enough to make the spare edits
    // inputs; they have to be bound to a column.
    EXPECT_TRUE(nomes().isEmpty()) << nomes().keys().join(' ').toStdString();
    CamposComplementares[0] = "nomecedente";
    CamposComplementares[11] = "diaslimiteretorno";
    e->MontaPaginaComplementar();
    const QMap<QString, QString> ligados = nomes();
    // A QMap returns its keys sorted as text, so the expected order does not depend on the order
    // in which the inputs were found.
    EXPECT_EQ(ligados.keys(), QStringList({"Db0", "Db11"}));
    // The description of a text goes on after its first word, so its start alone is compared. The
    // whole number's description is compared in full.
    EXPECT_TRUE(ligados.value("Db0").startsWith("texto")) << ligados.value("Db0").toStdString();
    EXPECT_EQ(ligados.value("Db11"), "inteiro");
    // The reset must also undo the binding, otherwise the edits of the account would still count
    // as inputs of the next table.
    e->Geral();
    EXPECT_TRUE(nomes().isEmpty()) << nomes().keys().join(' ').toStdString();
}

TEST_F(Paginas, ContaAbrePeloNomeComOsCamposDoBoleto) {
    catalogo->CriaConta();
    Preparar("delete from conta");
    // The second account is inactive, and the title expected below counts one record: this entry
    // point leaves it out.
    Preparar("insert into conta (recno,clienteconta,ativa,nomecedente,carteira,localpagamento,diaslimiteretorno) values "
             "(1,'Banco Um','S','Loja Um','17','Em qualquer banco',30),(2,'Velha','N','Antiga','18','',0)");
    // This right allows changes but no new records, which is why the edit button is enabled below
    // and the insert button is not.
    holder->ListaDireitos = {"cpralterarconta"};
    RoteiroMensagens roteiro;
    QLabel origem;
    EditarTabelaAdmin("conta", "M", "", "", &origem);
    TTabelasAdmin *e = TabelasAdmin;
    ASSERT_NE(e, nullptr) << roteiro.ultimoTexto().toStdString();
    editores << e;
    EXPECT_EQ(modais, 0);  // the accounts open beside the caller
    EXPECT_EQ(e->windowTitle(), " Conta Corrente - 1 Registro(s)");
    EXPECT_TRUE(e->BtEditar->isEnabled());
    EXPECT_FALSE(e->BtIncluir->isEnabled());
    EXPECT_TRUE(e->BtFiltro->isEnabled());
    EXPECT_EQ(e->Pg->currentWidget(), e->PgComplemento);
    EXPECT_EQ(e->Lb[0]->text(), e->Dados->TabGen->FindField("nomecedente")->DisplayLabel());
    EXPECT_EQ(e->Db[0]->text(), "Loja Um");
    EXPECT_EQ(e->Db[11]->text(), "17");
    EXPECT_EQ(e->Db[30]->text(), "Em qualquer banco");
    // Place 33 lies in the fourth row, so together with 0, 11 and 30 there is a filled edit in
    // each of the four rows checked next.
    EXPECT_EQ(e->Db[33]->text(), "30");
    for (int linha : {0, 1, 2, 3}) EXPECT_FALSE(e->Pn[linha]->isHidden()) << linha;
    EXPECT_TRUE(e->Pn[4]->isHidden());
    // Four rows are shown, and one more 47 is added as in the height rule tested above.
    EXPECT_EQ(e->Pg->maximumHeight(), 5 * 47);
    // Every edit shown can be clicked: none lies under another of its row.
    for (int k = 0; k < 52; ++k)
        for (int j = 0; j < k; ++j)
            if (!e->Db[k]->isHidden() && !e->Db[j]->isHidden() && e->Db[k]->parentWidget() == e->Db[j]->parentWidget())
                EXPECT_FALSE(e->Db[k]->geometry().intersects(e->Db[j]->geometry())) << "Db" << j << " under Db" << k;
    QCoreApplication::processEvents();
    SalvarTela(e, "TTabelasAdmin_conta");
    e->close();
}

// ------------------------------------------------------------------------ rich-text pages

TEST(PaginasTexto, CicloDoZoom) {
    // The button's hint is the state of the cycle: it says what the next click does, and each step
    // returns the hint and the picture for the one after. A hint outside the cycle, like the last
    // case, changes nothing.
    const struct {
        const char *dica;
        int tag;
        bool muda, largura;
        int tamanho;
        const char *proxima, *figura;
    } casos[] = {
        {"para cima", 0, true, false, 700, "reduzir para baixo", "bmp/parabaixo.bmp"},
        {"reduzir para baixo", 0, true, false, 300, "aumentar para cima", "bmp/paracima.bmp"},
        {"reduzir para baixo", 45, true, false, 450, "aumentar para cima", "bmp/paracima.bmp"},
        {"aumentar para cima", 45, true, false, 700, "reduzir para baixo", "bmp/parabaixo.bmp"},
        {"expandir", 40, true, true, 1400, "retrair", "bmp/paradireita.bmp"},
        {"retrair", 40, true, true, 800, "expandir", "bmp/paraesquerda.bmp"},
        {"retrair", 0, true, true, 600, "expandir", "bmp/paraesquerda.bmp"},
        {"Ampliar ou reduzir área de texto", 40, false, false, 0, "", ""},
    };
    for (const auto &c : casos) {
        // 1000 is the height and 2000 the width. Growing takes 70 %, so 700 or 1400. Shrinking
        // takes the tag as a percentage, 45 giving 450 and 40 giving 800, or 30 % when the tag is
        // 0, giving 300 or 600.
        const PassoZoom p = ProximoZoom(QString::fromUtf8(c.dica), 1000, 2000, c.tag);
        EXPECT_EQ(p.muda, c.muda) << c.dica;
        EXPECT_EQ(p.largura, c.largura) << c.dica;
        EXPECT_EQ(p.tamanho, c.tamanho) << c.dica;
        EXPECT_EQ(p.dica, QString::fromUtf8(c.proxima)) << c.dica;
        EXPECT_EQ(p.figura, QString::fromUtf8(c.figura)) << c.dica;
    }
    // Integer division, as the window's sizes give it.
    EXPECT_EQ(ProximoZoom("para cima", 767, 0, 0).tamanho, 536);
}

TEST_F(Paginas, TextoRicoGravaComoRtfEPreve) {
    Preparar("create table ata (recno int primary key, assunto varchar(30), texto longtext, resposta longtext)");
    // The backslashes pass through two readers, C++ and then SQL, so four in the source leave one
    // in the column. In the stored RTF \'e7 and \'e3 are the letters ç and ã.
    Preparar("insert into ata values (1,'Reunião','{\\\\rtf1\\\\ansi{\\\\fonttbl{\\\\f0 Arial;}}\\\\f0\\\\fs24 "
             "Pauta: a\\\\\\'e7\\\\\\'e3o \\\\b urgente\\\\b0\\\\par fim}','Texto antigo sem formato')");
    TTabelasAdmin *e = Novo();
    // The hint of a text page carries the name of the column it edits, so it is set before the
    // dataset is shown and the pages are bound.
    e->DbWord1->setToolTip("texto");
    e->DbWord2->setToolTip("resposta");
    // True puts the pages at the right of the grid, so zooming changes their width; 40 is the
    // percentage they shrink back to.
    e->AlinharPaginas(true, 40);
    e->Dados->TabGen->SetSql("select * from ata order by recno");
    Exibido(e, e->Dados->TabGen, "ata", "A");
    // Both pages show, the stored RTF read with its formats, the plain text kept as it is.
    EXPECT_TRUE(e->Pg->isTabVisible(e->Pg->indexOf(e->PgWord1)));
    EXPECT_TRUE(e->Pg->isTabVisible(e->Pg->indexOf(e->PgWord2)));
    EXPECT_EQ(e->DbWord1->toPlainText(), "Pauta: ação urgente\nfim");
    EXPECT_EQ(e->DbWord2->toPlainText(), "Texto antigo sem formato");
    QTextCursor c(e->DbWord1->document());
    // A cursor's format is that of the character before it. Position 15 therefore reads the "g" of
    // "urgente", well inside the bold word.
    c.setPosition(15);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    e->resize(1000, 600);
    Processar();
    SalvarTela(e, "TTabelasAdmin_textos");
    auto *zoom = e->findChild<QPushButton *>("BtWordZoom1");
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->toolTip(), "expandir");  // pages at the right

    // Edited text goes back as RTF and is saved.
    TrocarAba(e->Pg, e->Pg->indexOf(e->PgWord1));
    Clicar(e->DbWord1->viewport());
    Tecla(e, Qt::Key_End, Qt::ControlModifier);
    Digitar(e, QString::fromUtf8(" — após é"));
    // Leaving the text for the grid hands the change to the dataset, which must then be in edit
    // state before the save button is used.
    ClicarCelula(e->Grid1, 0);
    EXPECT_EQ(e->Dados->TabGen->State(), sql::DatasetState::Edit);
    ClicarBotao(e, "BtGravar");
    const QString gravado = Valor("select texto from ata where recno=1");
    EXPECT_TRUE(gravado.startsWith("{\\rtf1")) << gravado.toStdString();
    // The RTF writes é as an escaped byte, so the column holds plain ASCII for it. Reading the
    // text back below shows that nothing was lost on the way.
    EXPECT_TRUE(gravado.contains("\\'e9")) << gravado.toStdString();
    QTextDocument lido;
    ASSERT_TRUE(rtf::LerRtf(gravado, lido));
    EXPECT_EQ(lido.toPlainText(), "Pauta: ação urgente\nfim — após é");
    // Saving the row must not turn the other page's plain text into RTF when nobody has edited it.
    EXPECT_EQ(Valor("select resposta from ata where recno=1"), "Texto antigo sem formato");  // untouched
    EXPECT_EQ(rtf::TextoSimples(gravado), lido.toPlainText());

    // Zoom: at the right the first click widens to 70 %, the next narrows to the tag's 40 %.
    e->resize(1000, 600);
    Clicar(zoom);
    EXPECT_EQ(e->Pg->maximumWidth(), 700);
    // The button of another text page shows the new hint too: the pages share one width, so their
    // buttons have to stay at the same step.
    EXPECT_EQ(e->findChild<QPushButton *>("BtWordZoom3")->toolTip(), "retrair");
    Clicar(zoom);
    EXPECT_EQ(e->Pg->maximumWidth(), 400);
    EXPECT_EQ(zoom->toolTip(), "expandir");

    // Preview of the active page: a long text makes several pages; "print" writes them.
    // A long text pasted at the end.
    QString colado;
    // 150 lines, numbered 0 to 149, are more than one page can hold, and the last number shows
    // later whether the end of the text was kept.
    for (int i = 0; i < 150; ++i) colado += QStringLiteral("\nLinha %1 da ata").arg(i);
    QApplication::clipboard()->setText(colado);
    Clicar(e->DbWord1->viewport());
    Tecla(e, Qt::Key_End, Qt::ControlModifier);
    Tecla(e, Qt::Key_V, Qt::ControlModifier);
    int paginas = 0;
    QString previsto;
    // Runs while the click on the preview button is being handled. The page count and the text are
    // copied out because the window no longer exists when they are compared.
    aoMostrarModal = [&](TTabelasAdmin *) {
        ASSERT_TRUE(PreviewGenWord);
        SalvarTela(PreviewGenWord, "TPreviewGenWord");
        paginas = PreviewGenWord->Paginas();
        previsto = PreviewGenWord->Documento()->toPlainText();
        Mostrar(PreviewGenWord);
        Clicar(PreviewGenWord->WPToolButton1);
        EXPECT_EQ(PreviewGenWord->Zoom(), 140);
        // The PDF printer writes files to a folder, so printing can be checked by counting them:
        // one more file than before.
        plataforma::DefinirImpressoraAtual(plataforma::NomeImpressoraPdf);
        const int antes = QDir(plataforma::PastaPdf()).entryList(QDir::Files).size();
        Clicar(PreviewGenWord->SpeedButton2);
        EXPECT_EQ(QDir(plataforma::PastaPdf()).entryList(QDir::Files).size(), antes + 1);
        PreviewGenWord->close();
    };
    Clicar(e->findChild<QPushButton *>("BtWordPreview1"));
    // What the preview lays out is what the column now holds, at its size.
    EXPECT_GE(paginas, 2);
    // The pasted text has not been saved yet, so the comparison is with the dataset's current row
    // and not with the table.
    EXPECT_EQ(previsto, rtf::TextoSimples(e->Dados->TabGen->FieldByName("texto")->AsString()));
    EXPECT_TRUE(previsto.endsWith("Linha 149 da ata"));
    EXPECT_EQ(modais, 1);
    // The closed preview is deleted through a posted event, which is delivered here by force. The
    // guarded pointer then becomes null, and the print button can be seen to create a new window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(PreviewGenWord);
    // After a preview is closed, the print button opens a new one.
    aoMostrarModal = [&](TTabelasAdmin *) { EXPECT_TRUE(PreviewGenWord); };
    Clicar(e->findChild<QPushButton *>("BtWordImprimir1"));
    EXPECT_EQ(modais, 2);
    // The handler above did not close this preview, so it is deleted by hand before the test goes
    // on.
    delete PreviewGenWord.data();

    // A picture at the cursor is kept with the text.
    const QString arquivo = QDir::temp().filePath("zv-figura-texto.png");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Figura("PNG", {8, 6}));
    f.close();
    // Replaces the file dialog with a function that returns the prepared file, so the picture
    // button can be clicked with nobody to answer.
    EscolherFiguraTexto() = [&](QWidget *, const QString &) { return arquivo; };
    Clicar(e->findChild<QPushButton *>("BtWordFoto1"));
    ClicarBotao(e, "BtGravar");
    QTextDocument comFigura;
    ASSERT_TRUE(rtf::LerRtf(Valor("select texto from ata where recno=1"), comFigura));
    // A QTextDocument keeps an inline picture as one object replacement character. Finding it
    // after reading the saved RTF shows that the picture went through the column.
    EXPECT_TRUE(comFigura.toPlainText().contains(QChar::ObjectReplacementCharacter));
    QFile::remove(arquivo);
}

// A size or a colour taken from a text page's tools applies where the caret is, and the text
// typed next goes there: the text itself is neither coloured whole nor replaced. Keys typed
// under the closing question answered "Cancelar" go in at the caret, nothing emptied.
TEST_F(Paginas, FerramentasDoTextoNaoApagamOTexto) {
    Preparar("create table ata (recno int primary key, assunto varchar(30), texto longtext)");
    Preparar("insert into ata values (1,'Reunião','Pauta da reunião')");
    TTabelasAdmin *e = Novo();
    e->DbWord1->setToolTip("texto");
    e->AlinharPaginas(false, 60);
    e->Dados->TabGen->SetSql("select * from ata order by recno");
    Exibido(e, e->Dados->TabGen, "ata", "A");
    e->resize(1200, 700);
    TrocarAba(e->Pg, e->Pg->indexOf(e->PgWord1));
    auto *cor = e->findChild<QComboBox *>("WPCor1");
    auto *tamanho = e->findChild<QComboBox *>("WPTamanho1");
    ASSERT_TRUE(cor && tamanho);
    Clicar(e->DbWord1->viewport());
    Tecla(e, Qt::Key_End, Qt::ControlModifier);
    Digitar(e, " hoje");
    // Nothing is selected, so the colour applies to what is typed next. The letter after each
    // choice, X for the colour and Y for the size, makes that visible.
    Escolher(cor, "9");
    Digitar(e, "X");
    Escolher(tamanho, " 20");
    Digitar(e, "Y");
    EXPECT_EQ(e->DbWord1->toPlainText(), "Pauta da reunião hojeXY");
    QTextCursor c(e->DbWord1->document());
    // Position 3 reads the format of a letter typed long before the choice. "Pauta da reunião
    // hoje" has 21 characters, so position 22 below reads the X.
    c.setPosition(3);
    EXPECT_NE(c.charFormat().foreground().color(), CorDaLista(9)) << "the colour went to the whole text";
    c.setPosition(22);
    EXPECT_EQ(c.charFormat().foreground().color(), CorDaLista(9));

    // The window's close asks; keys typed under the question go in at the caret after "Cancelar".
    {
        // Types "97" while the question is on screen. The inner block ends this helper before the
        // next close, which is watched by another one.
        PerguntaNaTela pergunta("97", 0);
        pergunta.clicarEm = "Cancelar";
        e->close();
        Processar();
        // Gives the keys held back during the question time to reach the text before it is
        // examined.
        QTest::qWait(50);
        Processar();
        ASSERT_EQ(pergunta.mostradas.size(), 1);
    }
    ASSERT_TRUE(e->isVisible());
    EXPECT_EQ(e->DbWord1->toPlainText(), "Pauta da reunião hojeXY97");
    EXPECT_TRUE(e->DbWord1->hasFocus());
    // With the whole text selected, the first key typed would have replaced it; the caret must
    // come back without a selection.
    EXPECT_FALSE(e->DbWord1->textCursor().hasSelection());

    // A text its column keeps read only takes no format: nothing is pending, nothing asked.
    ClicarBotao(e, "BtGravar");
    e->DbWord1->setReadOnly(true);
    const QString gravado = Valor("select texto from ata where recno=1");
    Clicar(e->DbWord1->viewport());
    Escolher(tamanho, " 30");
    Escolher(cor, "12");
    EXPECT_FALSE(e->DbWord1->document()->isModified());
    {
        // No question is expected. If one did appear, Escape would answer it and the check below
        // would report it.
        PerguntaNaTela pergunta(QString(), Qt::Key_Escape);
        e->close();
        Processar();
        EXPECT_TRUE(pergunta.mostradas.isEmpty());
    }
    EXPECT_EQ(Valor("select texto from ata where recno=1"), gravado);
}

TEST_F(Paginas, TextoDoDetalheEPreviaSoComPaginaDeTexto) {
    Preparar("create table docs (recno int primary key, titulo varchar(20))");
    Preparar("create table docsitem (recno int primary key, texto longtext)");
    Preparar("insert into docs values (1,'Ata')");
    Preparar("insert into docsitem values (1,'Texto antigo do item')");
    TTabelasAdmin *e = Novo();
    sql::LigarGrade(e->DbgQuery, e->Fonte(e->Dados->AuxGen));
    // The detail is opened and its text page named before the main dataset is shown, because
    // showing it is what sets up the pages checked below.
    ASSERT_TRUE(AbreSql(*e->Dados->AuxGen, &ZvDb->Rede, QStringLiteral("select * from docsitem")));
    e->DbWordAux3->setToolTip("texto");
    e->Dados->TabGen->SetSql("select * from docs");
    Exibido(e, e->Dados->TabGen, QString(), "A");
    EXPECT_TRUE(e->PgAux->isTabVisible(e->PgAux->indexOf(e->PgAux3)));
    EXPECT_EQ(e->DbWordAux3->toPlainText(), "Texto antigo do item");

    // The detail's text previews like the pages above.
    TrocarAba(e->Pg, e->Pg->indexOf(e->PgQuery));
    TrocarAba(e->PgAux, e->PgAux->indexOf(e->PgAux3));
    ASSERT_EQ(e->EditorTextoAtivo(), e->DbWordAux3);
    QString previsto;
    aoMostrarModal = [&](TTabelasAdmin *) {
        if (PreviewGenWord) previsto = PreviewGenWord->Documento()->toPlainText();
    };
    Clicar(e->findChild<QPushButton *>("BtWordPreviewAux3"));
    EXPECT_EQ(previsto, "Texto antigo do item");
    // The handler only read the preview and left it open, so it is removed here; the last check of
    // the test needs to start with none.
    delete PreviewGenWord.data();

    // With no text in front nothing is previewed and no hidden window is left behind. No preview
    // button shows then; the routine must refuse all the same (the print button calls it too).
    e->PgAux->setCurrentWidget(e->PgAux1);
    const int antes = modais;
    e->BtWordPreviewClick();
    EXPECT_EQ(modais, antes);
    EXPECT_FALSE(PreviewGenWord);
}

// ------------------------------------------------------------------------ painters

TEST(Pintores, CoresPorEstadoDaLinha) {
    // The tables of cases below use these two colours for even rows and for read-only columns.
    const QColor alternada(223, 239, 255), cinza(200, 200, 200);
    // Each case is a painter, a table, a record number counted from 1 and the values of its row.
    // An invalid QColor as background means that the painter sets none and the grid's own remains.
    const struct {
        const char *caso, *pintor, *tabela;
        int registro;
        bool foco, leitura;
        const char *coluna;
        QVariantMap linha;
        QColor fundo, texto;
    } casos[] = {
        {"odd row", "DrawBasico", "setor", 1, false, false, "descricao", {}, QColor(), Qt::black},
        {"even row", "DrawBasico", "setor", 2, false, false, "descricao", {}, alternada, Qt::black},
        {"selected and focused", "DrawBasico", "setor", 2, true, false, "descricao", {}, Qt::yellow, Qt::black},
        {"read-only", "DrawBasico", "setor", 2, false, true, "recno", {}, cinza, Qt::black},
        {"inactive account", "DrawBasico", "conta", 1, false, false, "conta", {{"ativa", "N"}}, Qt::red, Qt::white},
        {"inactive account, read-only column", "DrawBasico", "conta", 1, false, true, "recno", {{"ativa", "N"}}, cinza,
         Qt::black},
        {"inactive account, focused", "DrawBasico", "conta", 1, true, false, "conta", {{"ativa", "N"}}, Qt::yellow,
         Qt::black},
        {"active account", "DrawBasico", "conta", 1, false, false, "conta", {{"ativa", "S"}}, QColor(), Qt::black},
        {"inactive row of another table", "DrawBasico", "banco", 1, false, false, "x", {{"ativa", "N"}}, QColor(),
         Qt::black},
        {"desktop module", "DrawModulo", "modulos", 1, false, false, "x", {{"tech", "Desktop"}}, QColor(157, 255, 157),
         Qt::black},
        {"cloud module", "DrawModulo", "modulos", 2, false, false, "x", {{"tech", "Viravo"}}, QColor(183, 255, 255),
         Qt::black},
        {"exclusive module", "DrawModulo", "modulos", 1, false, false, "x", {{"tech", "Zelvar"}}, QColor(255, 172, 89),
         Qt::black},
        {"other module, even", "DrawModulo", "modulos", 2, false, false, "x", {{"tech", "App"}}, alternada, Qt::black},
        {"hidden module", "DrawModulo", "modulos", 1, false, false, "x", {{"tech", "Desktop"}, {"visivel", "N"}},
         QColor(187, 187, 0), Qt::black},
        {"hidden and inactive: the later rule wins", "DrawModulo", "modulos", 1, false, false, "x",
         {{"tech", "Zelvar"}, {"visivel", "N"}, {"ativo", "N"}}, QColor(255, 100, 100), Qt::black},
        {"inactive module, focused", "DrawModulo", "modulos", 1, true, false, "x", {{"ativo", "N"}}, Qt::yellow, Qt::black},
        {"balance of exactly 0", "DrawSaldo", "", 1, false, false, "SALDO", {{"SALDO", 0.0}}, QColor(), Qt::darkGreen},
        {"balance of -0.01", "DrawSaldo", "", 1, false, false, "SALDOREALIZADO", {{"SALDOREALIZADO", -0.01}, {"SALDO", 5}},
         QColor(), Qt::red},
        {"other column by SALDO", "DrawSaldo", "", 1, false, false, "CONTA", {{"SALDO", 3}}, QColor(), Qt::darkGreen},
        {"other column, negative SALDO", "DrawSaldo", "", 1, false, false, "CONTA", {{"SALDO", -3}}, QColor(), Qt::black},
        {"solved message", "DrawSysInt", "sysint", 1, false, false, "x", {{"datahorasolucao", "2025-03-14 08:00"}},
         QColor(), Qt::darkGreen},
        {"open message", "DrawSysInt", "sysint", 1, false, false, "x", {}, QColor(), Qt::red},
        {"profile string on the desktop", "DrawPerfilBbancoStr", "", 1, false, false, "x",
         {{"datahorasolucao", "x"}, {"desktop", "S"}}, QColor(), Qt::red},
        {"profile string elsewhere", "DrawPerfilBbancoStr", "", 1, false, false, "x", {{"desktop", "N"}}, QColor(),
         Qt::black},
        {"union, read-only and focused", "DrawSindicato", "", 2, true, true, "x", {}, cinza, Qt::black},
    };
    // The cases fix which rule wins. Under DrawBasico, grey for read-only and yellow for the
    // focused cell both beat the red of an inactive account, and that red applies to the account
    // table alone. Under DrawSindicato read-only also beats focus.
    for (const auto &c : casos) {
        CelulaGrade celula;
        celula.pintor = QString::fromLatin1(c.pintor);
        celula.tabela = QString::fromLatin1(c.tabela);
        celula.registro = c.registro;
        celula.selecionadaComFoco = c.foco;
        celula.somenteLeitura = c.leitura;
        celula.coluna = QString::fromLatin1(c.coluna);
        const QVariantMap linha = c.linha;
        // The row is copied into the function, so it does not depend on the case. A column the row
        // lacks gives an invalid value, which is how the open message says that it has no solution
        // date.
        celula.valor = [linha](const QString &campo) { return linha.value(campo); };
        // The colours come from this description alone, with no grid or dataset. For balances, 0
        // counts as positive and is green; -0.01 in its own column is red even with SALDO at 5,
        // while another column with a negative SALDO stays black.
        const CoresCelula cores = CoresDaCelula(celula);
        EXPECT_EQ(cores.fundo, c.fundo) << c.caso;
        EXPECT_EQ(cores.texto, c.texto) << c.caso;
    }
}

TEST_F(Paginas, GradePintaAsContasInativas) {
    catalogo->CriaConta();
    Preparar("delete from conta");
    Preparar("insert into conta (recno,clienteconta,ativa) values (1,'Ativa','S'),(2,'Parada','N'),(3,'Outra','S'),"
             "(4,'Quarta','S')");
    TTabelasAdmin *e = Aberto("select * from conta order by recno", "conta");
    e->resize(800, 500);
    e->PnGeral->show();
    e->show();
    QCoreApplication::processEvents();
    QImage imagem(e->Grid1->viewport()->size(), QImage::Format_RGB32);
    // A focused grid would paint its selected cell yellow and hide the colours being checked.
    e->Grid1->clearFocus();
    e->Grid1->viewport()->render(&imagem);
    auto *m = qobject_cast<sql::DatasetModel *>(e->Grid1->model());
    ASSERT_NE(m, nullptr);
    // The point is taken a few pixels inside the cell's corner, to read the background rather than
    // a grid line or a letter.
    const int x = e->Grid1->columnViewportPosition(m->columnOf("clienteconta")) + 3;
    const auto cor = [&](int linha) { return imagem.pixelColor(x, e->Grid1->rowViewportPosition(linha) + 2); };
    // The fourth row must have been given a position below the top, otherwise its colour would be
    // read from the wrong point.
    ASSERT_GT(e->Grid1->rowViewportPosition(3), 0) << e->Grid1->viewport()->height();
    // Grid rows count from 0, so this is record 2, which is both even and inactive: the red must
    // cover the stripe. Record 4, in the next line, is even and active and keeps the stripe.
    EXPECT_EQ(cor(1), QColor(Qt::red));
    EXPECT_EQ(cor(3), QColor(223, 239, 255));
    EXPECT_NE(cor(0), QColor(Qt::red));
    EXPECT_NE(cor(0), QColor(223, 239, 255));
    e->hide();
}

TEST_F(Paginas, CelulasComFiguraDoOrganizadorEDoSimbolo) {
    // A union row without organizer link shows its mark cell painted as any other; a dental
    // symbol is drawn from the cell's middle.
    Preparar("create table marcas (recno int primary key, imagemparlivo varchar(10), simbolo longblob, nome varchar(10))");
    QSqlQuery q(banco->conexao());
    q.prepare("insert into marcas values (1,'P1',NULL,'um'),(2,'',?,'dois'),(3,NULL,NULL,'tres'),(4,NULL,NULL,'quatro')");
    // The picture is bound as a parameter because its bytes could not be written into the text of
    // the statement.
    q.addBindValue(Figura("PNG", {8, 8}, Qt::blue));
    ASSERT_TRUE(q.exec());
    TTabelasAdmin *e = Aberto("select * from marcas order by recno");
    e->resize(800, 500);
    e->PnGeral->show();
    e->show();
    QCoreApplication::processEvents();
    auto *m = qobject_cast<sql::DatasetModel *>(e->Grid1->model());
    ASSERT_NE(m, nullptr);
    // Paints the grid again at each call, since the painter's name changes between the checks and
    // an older image would show the previous one.
    const auto cor = [&](const char *coluna, int linha, int dx) {
        QImage imagem(e->Grid1->viewport()->size(), QImage::Format_RGB32);
        e->Grid1->clearFocus();
        e->Grid1->viewport()->render(&imagem);
        const int c = m->columnOf(coluna);
        return imagem.pixelColor(e->Grid1->columnViewportPosition(c) + dx, e->Grid1->rowViewportPosition(linha) + 3);
    };
    e->PintorGrade = "DrawSindicato";
    EXPECT_EQ(cor("imagemparlivo", 1, 3), QColor(223, 239, 255));  // empty mark, even row
    // The mark is an empty string in record 2 and NULL in record 4; both count as having no mark.
    EXPECT_EQ(cor("imagemparlivo", 3, 3), QColor(223, 239, 255));
    EXPECT_EQ(cor("nome", 3, 3), QColor(223, 239, 255));
    e->PintorGrade = "DrawDental";
    // The symbol's left edge is at the middle of the cell, so 2 pixels to the right of it falls on
    // the blue picture while 3 pixels from the cell's edge still shows the stripe.
    const int meio = e->Grid1->columnWidth(m->columnOf("simbolo")) / 2;
    EXPECT_EQ(cor("simbolo", 1, meio + 2), QColor(Qt::blue));
    EXPECT_EQ(cor("simbolo", 1, 3), QColor(223, 239, 255));
    e->hide();
}

// ------------------------------------------------------------------------ pictures

TEST(Figuras, RegrasEColunas) {
    EXPECT_EQ(RegraFiguraTabela("imggrupofastfood").largura, 50);
    EXPECT_TRUE(RegraFiguraTabela("imgfastfood").exato);
    // A table without a rule of its own gets a limit of 400 instead of an exact size.
    EXPECT_EQ(RegraFiguraTabela("grupo").largura, 400);
    EXPECT_FALSE(RegraFiguraTabela("grupo").exato);

    // A bitmap becomes a JPEG in memory; a JPEG stays as it is; nothing else is a picture here.
    const QByteArray jpeg = Figura("JPEG", {30, 20});
    // The bytes must be identical, not just the picture: encoding a JPEG again would lose quality
    // each time it is saved.
    EXPECT_EQ(FiguraParaGravar(jpeg), jpeg);
    const QByteArray convertido = FiguraParaGravar(Figura("BMP", {30, 20}));
    EXPECT_EQ(rtf::FormatoFigura(convertido), "jpeg");
    EXPECT_EQ(QImage::fromData(convertido).size(), QSize(30, 20));
    EXPECT_TRUE(FiguraParaGravar(Figura("PNG", {3, 3})).isEmpty());
    // The data begins like a bitmap but cannot be decoded. The first letters are not enough, and
    // an empty result means there is nothing to store.
    EXPECT_TRUE(FiguraParaGravar(QByteArray("BM-not-a-bitmap-at-all")).isEmpty());

    // The column to clear depends on the dataset, the table and sometimes the page in front. An
    // empty column means that nothing may be cleared there, as on the memo page of grupo or the
    // picture page of setor.
    const struct {
        const char *dataset, *tabela, *pagina, *coluna;
    } casos[] = {
        {"TabGen", "grupo", "PgImagem", "Jpeg"},      {"TabGen", "grupo", "PgTablet", "imgtablet"},
        {"TabGen", "grupo", "PgMemo", ""},            {"TabGen", "imgfastfood", "", "imreal"},
        {"TabGen", "imggrupofastfood", "", "imreal"}, {"TabGen", "subgrupo", "", "Jpeg"},
        {"TabGen", "setor", "PgImagem", ""},          {"PetRaca", "", "PgImagem", "fotoraca"},
        {"Kit", "", "PgTablet", "imgtablet"},         {"Kit", "", "PgImagem", ""},
        {"SindicatoDsst", "", "PgImagem", "imagemjpg"},
    };
    for (const auto &c : casos) EXPECT_EQ(ColunaFiguraLimpar(c.dataset, c.tabela, c.pagina), c.coluna) << c.dataset << c.tabela << c.pagina;
}

TEST_F(Paginas, FigurasDoGrupo) {
    catalogo->CriaGrupo();
    const QByteArray jpeg = Figura("JPEG", {10, 10});
    QSqlQuery q(banco->conexao());
    // The same picture goes into both columns, so after one is cleared the other shows whether the
    // right one was chosen.
    q.prepare("insert into grupo (recno,descricao,jpeg,imgtablet,imfast) values (1,'Lanches',?,?,3)");
    q.addBindValue(jpeg);
    q.addBindValue(jpeg);
    ASSERT_TRUE(q.exec());
    RoteiroMensagens roteiro({"SIM"});
    catalogo->CriaImgGrupoFastFood();
    // The picture numbers run from 0 to 5 while recno runs from 1 to 6, so in this list the
    // position of a picture equals its imfast.
    Preparar("insert into imggrupofastfood (recno,imfast) values (1,0),(2,1),(3,2),(4,3),(5,4),(6,5)");
    TTabelasAdmin *e = NaTela("select * from grupo order by descricao", "grupo", "EIA");
    EXPECT_EQ(e->ImFoto->property("DataField").toString(), "Jpeg");
    auto *lista = e->findChild<QListWidget *>("ImagemFast");
    ASSERT_NE(lista, nullptr);
    // The page has not been shown yet, and the pictures are not loaded until it is; the count of 6
    // comes after the tab changes.
    EXPECT_EQ(lista->count(), 0);
    // The fast-food and tablet pages, as the kit's entry shows them.
    e->Pg->setTabVisible(e->Pg->indexOf(e->PgTreeView), true);
    e->Pg->setTabVisible(e->Pg->indexOf(e->PgTablet), true);
    TrocarAba(e->Pg, e->Pg->indexOf(e->PgTreeView));
    EXPECT_EQ(lista->count(), 6);  // read when the list shows
    EXPECT_FALSE(e->ImFoto->pixmap().isNull());

    // "Apagar Foto" on the tablet page empties imgtablet and keeps Jpeg, and the other way round.
    TrocarAba(e->Pg, e->Pg->indexOf(e->PgTablet));
    Clicar(e->findChild<QPushButton *>("LimparImagem1"));
    // Two digits, tablet first: 1 for an empty column and 0 for a filled one. "10" means that the
    // tablet picture is gone and Jpeg is kept.
    EXPECT_EQ(Valor("select concat(imgtablet is null, jpeg is null) from grupo"), "10");
    TrocarAba(e->Pg, e->Pg->indexOf(e->PgImagem));
    Clicar(e->LimparImagem);
    EXPECT_EQ(Valor("select concat(imgtablet is null, jpeg is null) from grupo"), "11");

    // A bitmap tablet picture is stored as JPEG.
    const QString arquivo = QDir::temp().filePath("zv-tablet.bmp");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Figura("BMP", {40, 30}));
    f.close();
    EscolheFigura() = [&](QWidget *) { return arquivo; };
    TrocarAba(e->Pg, e->Pg->indexOf(e->PgTablet));
    Clicar(e->findChild<QPushButton *>("CapturarFoto1"));
    // The stored bytes are read straight from the table, so the format checked is what was saved
    // and not what the window displays.
    QSqlQuery lido(banco->conexao());
    ASSERT_TRUE(lido.exec("select imgtablet from grupo") && lido.next());
    EXPECT_EQ(rtf::FormatoFigura(lido.value(0).toByteArray()), "jpeg");
    EXPECT_EQ(QImage::fromData(lido.value(0).toByteArray()).size(), QSize(40, 30));
    QFile::remove(arquivo);

    // The fast-food picture: the one it already has asks nothing; another asks; clearing stores -1.
    TrocarAba(e->Pg, e->Pg->indexOf(e->PgTreeView));
    // The earlier clicks may have asked questions too, so the count is taken here and compared as
    // a difference.
    const int perguntas = roteiro.mostradas.size();
    // The row was inserted with picture 3, so choosing it again changes nothing and must not
    // disturb the user.
    ClicarCelula(lista, 3, 0);
    EXPECT_EQ(roteiro.mostradas.size(), perguntas);
    ClicarCelula(lista, 5, 0);
    ASSERT_EQ(roteiro.mostradas.size(), perguntas + 1);
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, deseja alterar a imagem do fast food deste produto ?");
    EXPECT_EQ(Valor("select imfast from grupo"), "5");
    EXPECT_EQ(e->Pg->currentWidget(), e->PgTreeView);
    Clicar(e->findChild<QPushButton *>("BtNewLimpa"));
    EXPECT_EQ(Valor("select imfast from grupo"), "-1");
    // The property follows the column: -1 is the value for a product without a fast-food picture,
    // since 0 is a valid picture number.
    EXPECT_EQ(e->ImagemFastAtual->property("Numero").toInt(), -1);
}

// A row change shows the fast-food picture of the new row on its own page, and leaves the user
// on any other page.
TEST_F(Paginas, FiguraFastFoodSegueALinhaSoEmSuaPagina) {
    catalogo->CriaGrupo();
    catalogo->CriaImgGrupoFastFood();
    Preparar("insert into imggrupofastfood (recno,imfast) values (1,0),(2,1),(3,2),(4,3)");
    // Sorted by description, Bebidas is grid row 0 with picture 1 and Lanches is row 1 with
    // picture 3, the numbers expected at the end.
    Preparar("insert into grupo (recno,descricao,imfast) values (1,'Bebidas',1),(2,'Lanches',3)");
    TTabelasAdmin *e = NaTela("select * from grupo order by descricao", "grupo", "EIA");
    e->Pg->setTabVisible(e->Pg->indexOf(e->PgTreeView), true);
    e->Pg->setTabVisible(e->Pg->indexOf(e->PgTablet), true);
    for (QWidget *pagina : {static_cast<QWidget *>(e->PgImagem), static_cast<QWidget *>(e->PgTablet)}) {
        TrocarAba(e->Pg, e->Pg->indexOf(pagina));
        // Goes to the second row and back, so the row really changes twice while the page under
        // test is in front.
        ClicarCelula(e->Grid1, 1);
        ClicarCelula(e->Grid1, 0);
        EXPECT_EQ(e->Pg->currentWidget(), pagina) << pagina->objectName().toStdString();
    }
    TrocarAba(e->Pg, e->Pg->indexOf(e->PgTreeView));
    ClicarCelula(e->Grid1, 1);
    EXPECT_EQ(e->ImagemFastAtual->property("Numero").toInt(), 3);
    ClicarCelula(e->Grid1, 0);
    EXPECT_EQ(e->ImagemFastAtual->property("Numero").toInt(), 1);
    EXPECT_EQ(e->Pg->currentWidget(), e->PgTreeView);
}

TEST_F(Paginas, ImportacaoDeFiguraPelaRegraDaTabela) {
    // Fast-food pictures: a bitmap exactly 50 x 50, a JPEG at most 50 x 50.
    catalogo->CriaImgGrupoFastFood();
    Preparar("insert into imggrupofastfood (recno,imfast) values (1,0)");
    RoteiroMensagens roteiro;
    TTabelasAdmin *e = NaTela("select * from imggrupofastfood order by imfast", "imggrupofastfood", "EIA");
    ASSERT_EQ(e->ImFoto->property("DataField").toString(), "imreal");
    TrocarAba(e->Pg, e->Pg->indexOf(e->PgImagem));
    const QString pasta = QDir::temp().filePath("zv-importar-figuras");
    // Removes what an interrupted run may have left, so the folder holds nothing but this test's
    // files.
    QDir(pasta).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(pasta));
    // The file chooser is shared by the whole program, so the present one is kept and put back at
    // the end.
    const auto anterior = TFrmZvFoto::EscolherArquivo();
    const struct {
        const char *arquivo, *formato;
        QSize tamanho;
        bool gravada;
    } casos[] = {{"certa.bmp", "BMP", {50, 50}, true},
                 {"estreita.bmp", "BMP", {49, 50}, false},
                 {"menor.jpg", "JPEG", {40, 40}, true},
                 {"larga.jpg", "JPEG", {60, 40}, false}};
    for (const auto &c : casos) {
        const QString arquivo = pasta + "/" + c.arquivo;
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Figura(c.formato, c.tamanho));
        f.close();
        // Empties the column before each file, so a picture stored by the case before cannot pass
        // for one stored by this case.
        Preparar("update imggrupofastfood set imreal=NULL");
        TFrmZvFoto::EscolherArquivo() = [&](QWidget *, const QString &) { return arquivo; };
        const int mensagens = roteiro.mostradas.size();
        Clicar(e->AdicionarImagem);
        // 49 x 50 fails because a bitmap must match exactly, while a JPEG of 40 x 40 is within the
        // limit and one of 60 x 40 is too wide.
        EXPECT_EQ(Valor("select imreal is not null from imggrupofastfood"), c.gravada ? "1" : "0") << c.arquivo;
        // A refused file must be explained by a message, and an accepted one must go in silently.
        EXPECT_EQ(roteiro.mostradas.size() > mensagens, !c.gravada) << c.arquivo;
    }
    TFrmZvFoto::EscolherArquivo() = anterior;
    QDir(pasta).removeRecursively();
}

TEST_F(Paginas, ArquivoDeFiguraSoArquivoComumDentroDoLimite) {
    const QString pasta = QDir::temp().filePath("zv-figuras-caminho");
    QDir(pasta).removeRecursively();
    // Creates a folder whose name ends like a picture file, so the name alone cannot decide what
    // may be read.
    ASSERT_TRUE(QDir().mkpath(pasta + "/pasta.jpg"));
    QFile boa(pasta + "/boa.jpg");
    ASSERT_TRUE(boa.open(QIODevice::WriteOnly));
    boa.write(Figura("JPEG", {5, 5}));
    boa.close();
    QFile grande(pasta + "/grande.jpg");
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    // Setting the size makes the file one byte larger than the limit without writing any picture
    // data.
    ASSERT_TRUE(grande.resize(TamanhoMaximoFigura + 1));
    grande.close();
    // A named pipe with nobody writing to it would block a plain open for reading, so the kind of
    // file has to be known before it is opened.
    ASSERT_EQ(mkfifo(QFile::encodeName(pasta + "/fila.jpg").constData(), 0600), 0);
    const struct {
        const char *arquivo;
        bool le;
    } casos[] = {{"boa.jpg", true}, {"pasta.jpg", false}, {"grande.jpg", false}, {"fila.jpg", false}, {"falta.jpg", false}};
    for (const auto &c : casos)
        EXPECT_EQ(!LerArquivoFigura(pasta + "/" + c.arquivo).isEmpty(), c.le) << c.arquivo;
    EXPECT_TRUE(LerArquivoFigura(QString()).isEmpty());
    QDir(pasta).removeRecursively();
}

// The picture's path is typed only on the safety record, where its column keeps it; the other
// picture pages have no such column and show no path to type.
TEST_F(Paginas, CaminhoDaFiguraSoOndeAColunaOGuarda) {
    catalogo->CriaSindicatoDsst();
    Preparar("insert into sindicatodsst (sede) values ('Centro')");
    holder->ListaDireitos = {"sindicatodsstalterar", "sindicatodsstincluir"};
    Entrar("sindicatodsst", [&](TTabelasAdmin *e) {
        // The edit may lie on a page that is not in front, so its pages are opened before it is
        // checked and typed into.
        AbrirPaginasDe(e->DbNomeImagem);
        ASSERT_TRUE(e->DbNomeImagem->isVisible());
        // The path has a blank and accented letters, which must come back from the column exactly
        // as typed.
        DigitarNoCampo(e->DbNomeImagem, QString::fromUtf8("/home/ana/fotos/inspeção 1.jpg"));
        ClicarBotao(e, "BtGravar");
    });
    EXPECT_EQ(Valor("select caminhoimagem from sindicatodsst"), QString::fromUtf8("/home/ana/fotos/inspeção 1.jpg"));

    catalogo->CriaGrupo();
    Preparar("insert into grupo (recno,descricao) values (1,'Lanches')");
    TTabelasAdmin *e = NaTela("select * from grupo order by descricao", "grupo", "EIA");
    // The picture page does show for this table, so the path edit missing below is not explained
    // by a hidden tab.
    EXPECT_TRUE(e->Pg->isTabVisible(e->Pg->indexOf(e->PgImagem)));
    EXPECT_FALSE(e->DbNomeImagem->isVisible());
}
