// The editor's listings: the preview button packs small tables into the station's work table,
// prints named datasets by their key, and the print panel's kinds reach the letterhead, the
// price tables and the cost-centre, chart-of-accounts and kit-recipe printouts.
#include "ambiente_tabelas.h"

#include "core/tabelasmaquina.h"
#include "output/preimprimefast.h"
#include "output/preimprimenovo.h"
#include "platform/printers/impressoras.h"
#include "platform/ui/janelasmodais.h"
#include "platform/report/documento.h"
#include "support/documentos.h"
#include "support/roteiro.h"
#include "tables/listagens.h"
#include "support/usuario.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

using namespace zv;
using namespace zv::teste;

namespace {

class Listagens : public EditorTabelas {
protected:
    void SetUp() override {
        EditorTabelas::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->CriaTmpImpTab();
        catalogo->CriaTmpGeral();
        NomeEmpresaCompleto = QStringLiteral("Empresa Teste Ltda");
        DescricaoFiltro.clear();
        FiltroAtual.clear();
        CampoOrdem.clear();  // an order left by another test names a column these tables lack
        TituloListagem = QStringLiteral("Tabela");
    }
    void TearDown() override {
        if (PreImprimeNovo) PreImprimeNovo->close();
        EditorTabelas::TearDown();
    }
    // The texts of the report window's pages, in order.
    static QStringList Textos() {
        if (!PreImprimeNovo || !PreImprimeNovo->Documento()) return {};
        return TextosDocumento(*PreImprimeNovo->Documento());
    }
    // A value of a row of a work table or report query, read without moving its cursor.
    static QString Em(sql::Dataset *ds, int linha, const char *campo) {
        return ds->TextAt(linha, ds->FieldByName(QString::fromUtf8(campo)));
    }
    // The work table as the listing holds it: the four slots of every row.
    static QStringList Linhas(sql::Dataset *ds) {
        QStringList r;
        for (int l = 0; l < ds->ViewRowCount(); ++l) {
            QStringList s;
            for (int i = 1; i <= 4; ++i) s << Em(ds, l, qPrintable(QStringLiteral("CustoSecundario%1").arg(i)));
            r << s.join('|');
        }
        return r;
    }
    QString Tmp(const QString &tabela) const { return "`" + banco->nome() + "tmp`." + tabela; }
    // The editor's Preview; where its panel offers kinds (already open or opened by it), the kind
    // chosen in the list and the panel's Preview clicked.
    static void Imprimir(TTabelasAdmin *e, const QString &tipo = QString()) {
        if (!e->PnImprimir->isVisible()) ClicarBotao(e, "BtImprimir");
        if (tipo.isEmpty()) return;
        ASSERT_TRUE(e->PnImprimir->isVisible());
        // The pointer comes over the list before it opens: the item under it in the open list is
        // then the one it moves to, even where an earlier choice left the pointer at that spot.
        MoverMouse(e->CbTipoListagem, e->CbTipoListagem->rect().center());
        Escolher(e->CbTipoListagem, tipo);
        EXPECT_EQ(e->CbTipoListagem->currentText(), tipo);
        ClicarBotao(e, "BtPreview");
    }
    // Text typed over a filter panel's edit.
    static void DigitarFiltro(TTabelasAdmin *e, const char *edicao, const QString &texto) {
        QLineEdit *ed = e->EdicaoFiltro(QString::fromLatin1(edicao));
        ASSERT_NE(ed, nullptr) << edicao;
        Clicar(ed);
        Tecla(e, Qt::Key_A, Qt::ControlModifier);
        Tecla(e, Qt::Key_Delete);
        Digitar(e, texto);
    }
};

TEST_F(Listagens, TabelasPequenasSaemEmpacotadasNaTabelaDeTrabalho) {
    catalogo->CriaGrupo();
    catalogo->CriaFormaPag();
    catalogo->CriaBanco();
    catalogo->CriaEstado();
    for (const char *t : {"grupo", "formapag", "banco", "estado"}) Preparar(QStringLiteral("delete from ") + t);
    Preparar("insert into grupo (descricao) values ('A1'),('B2'),('C3'),('D4'),('E5')");
    Preparar("insert into formapag (descricao,administracao,dias) values ('Cartão',2.5,30),('Cheque',1234.5,0),('Pix',0,1)");
    Preparar("insert into banco (codigo,descricao) values ('001','Brasil'),('033','Santander'),('104','Caixa'),"
             "('237','Bradesco'),('341','Itaú'),('756','Sicoob')");
    Preparar("insert into estado (codigo,descricao,icmscompra,icmsvenda) values ('SP','São Paulo',18,12.5)");
    const struct {
        const char *sql, *tabela;
        QStringList linhas;
        const char *cabecalho;
    } casos[] = {
        {"select * from grupo order by descricao", "grupo", {"A1|B2|C3|D4", "E5|||"}, "Descrição"},
        {"select * from formapag order by descricao", "formapag",
         {"Cartão|2,50%  +  30 dias|Cheque|1.234,50%  +  0 dias", "Pix|0,00%  +  1 dias||"},
         "Tx Serviço + Dias Pagamento"},
        {"select * from banco order by codigo", "banco",
         {"001 - Brasil|033 - Santander|104 - Caixa|237 - Bradesco", "341 - Itaú|756 - Sicoob||"}, "Descrição"},
        {"select * from estado", "estado", {"SP - São Paulo|Icm Cp 18,00 Icm Vn 12,50||"}, "Imposto"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        TTabelasAdmin *e = NaTela(c.sql, c.tabela, "EIAP");
        Imprimir(e);
        EXPECT_EQ(Linhas(e->Dados->ImpTab), c.linhas);
        const QStringList textos = Textos();
        EXPECT_TRUE(textos.contains(QString::fromUtf8(c.cabecalho))) << textos.join(" / ").toStdString();
        EXPECT_TRUE(textos.contains(QStringLiteral("Empresa Teste Ltda")));
        EXPECT_FALSE(e->Dados->TabGen->ControlsDisabled());
        EXPECT_EQ(e->Dados->TabGen->RecNo(), 1);
    }
    // Each run starts from an empty work table.
    EXPECT_EQ(Valor("select count(*) from " + Tmp(TabelaTempImpTab)), "1");
}

TEST_F(Listagens, TabelaSemListagemNaoImprimeEPainelAbreComTiposDeListagem) {
    catalogo->CriaGrupo();
    Preparar("insert into grupo (descricao) values ('A1')");
    TTabelasAdmin *e = NaTela("select * from grupo", "grupo", "EIAPF");
    // A table whose entry point offers kinds gets the panel, even a packed one.
    e->CbTipoListagem->addItems({"Listagem Sintética", "Papel Timbrado (1 folha)"});
    e->CbTipoListagem->setCurrentIndex(-1);  // as an entry point may leave it: no kind chosen
    Imprimir(e);
    EXPECT_TRUE(e->PnImprimir->isVisibleTo(e));
    EXPECT_EQ(e->CbTipoListagem->currentIndex(), 0);
    EXPECT_TRUE(e->Dados->TabGen->ControlsDisabled());
    EXPECT_FALSE(e->Dados->ImpTab->Active());
    // "Filtrar" over the open panel leaves it by its exit first: one panel drawn, the grid back.
    ClicarBotao(e, "BtFiltro");
    EXPECT_FALSE(e->PnImprimir->isVisibleTo(e));
    EXPECT_FALSE(e->Dados->TabGen->ControlsDisabled());
    if (e->PnFiltrar->isVisible()) ClicarBotao(e, "SaidaFiltrar");
    Imprimir(e);
    ASSERT_TRUE(e->PnImprimir->isVisibleTo(e));
    ClicarBotao(e, "BtEscImprimir");
    EXPECT_FALSE(e->PnImprimir->isVisibleTo(e));
    EXPECT_FALSE(e->Dados->TabGen->ControlsDisabled());

    // A table without a listing: nothing printed, the grid given back.
    catalogo->CriaCodOrigFornec();
    catalogo->CriaCidade();
    TTabelasAdmin *c = NaTela("select * from cidade", "cidade", "EIAP");
    const auto *antes = PreImprimeNovo ? PreImprimeNovo->Documento().get() : nullptr;
    Imprimir(c);
    EXPECT_EQ(PreImprimeNovo ? PreImprimeNovo->Documento().get() : nullptr, antes);
    EXPECT_FALSE(c->Dados->TabGen->ControlsDisabled());

    // codorigfornec goes to the print panel's routine with no kind and prints its listing.
    Preparar("insert into codorigfornec (empresa,codigo,codigobarra,descricaofornec,fornecedor) "
             "values ('01','P1','789','Parafuso','11.222.333/0001-81')");
    TTabelasAdmin *f = NaTela("select * from codorigfornec", "codorigfornec", "EIAP");
    Imprimir(f);
    const QStringList textos = Textos();
    for (const char *t : {"Códig Fornec", "Cnpj Fornecedor", "Parafuso", "11.222.333/0001-81"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
}

TEST_F(Listagens, Sint60ATotalLiquidoDaTabelaComOFiltroEmVigor) {
    catalogo->CriaSint60A();
    Preparar("insert into sint60a (emissao,imp17,impsubs,vendabruta,impdesconto,impcancelamento,empresa) values "
             "('2025-01-02',10,1,1000,100,50,'01'),('2025-01-03',20,2,2000,0,0,'01'),('2025-02-01',30,3,500,10,20,'02')");
    TTabelasAdmin *e = NomeadoNaTela(&TTabela::Sint60A, "EIAPF");
    // The period typed in the filter panel, which is closed without filtering.
    ClicarBotao(e, "BtFiltro");
    DigitarFiltro(e, "EdInicio", "01/01/2025");
    DigitarFiltro(e, "EdFim", "28/02/2025");
    ClicarBotao(e, "SaidaFiltrar");
    // No filter: the net total is the whole table's, the column totals the printed rows'.
    EXPECT_DOUBLE_EQ(SomaComFiltro("vendabruta-ImpDesconto-ImpCancelamento", "sint60a"), 3320);
    Imprimir(e);
    QStringList t = Textos();
    for (const char *s : {"Arquivo Sintegra Tipo 60 A", "Período de 01/01/2025 até 28/02/2025", "Total...:", "3.320,00", "Líquido", "850,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << " in " << t.join(" / ").toStdString();
    // The filter panel's criteria and bound values narrow the net total; the rows printed too.
    ClicarBotao(e, "BtFiltro");
    DigitarFiltro(e, "EdInicio", "");
    DigitarFiltro(e, "EdFim", "");
    DigitarFiltro(e, "EdEmpresa", "02");
    ClicarBotao(e, "SigaFiltrar");
    ASSERT_EQ(e->Dados->Sint60A->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(SomaComFiltro("vendabruta-ImpDesconto-ImpCancelamento", "sint60a"), 470);
    Imprimir(e);
    t = Textos();
    EXPECT_TRUE(t.contains("470,00"));
    EXPECT_FALSE(t.contains("3.320,00"));
    EXPECT_TRUE(t.contains("02"));
    // Typed text stays a value (the filter's bound values as the sum reads them).
    e->ValoresFiltro = {{QStringLiteral(":f1"), QStringLiteral("0' or '1'='1")}};
    EXPECT_DOUBLE_EQ(SomaComFiltro("vendabruta-ImpDesconto-ImpCancelamento", "sint60a"), 0);
    FiltroAtual.clear();
}

TEST_F(Listagens, TabelaSalarialEmPaisagemComCatorzeGrupos) {
    QString colunas = "recno int auto_increment primary key, nivel varchar(5)";
    for (int g = 1; g <= 15; ++g) colunas += QStringLiteral(", grupo%1 double").arg(g, 2, 10, QChar('0'));
    Preparar("create table tabelasalario (" + colunas + ")");
    Preparar("insert into tabelasalario (nivel,grupo01,grupo14,grupo15) values ('A',1234.5,99,77777)");
    TTabelasAdmin *e = NomeadoNaTela(&TTabela::TabelaSalario, "EIAP");
    e->Dados->TabelaSalario->FindField("grupo02")->SetDisplayLabel("Operador");
    DescricaoFiltro = QStringLiteral("um filtro");
    Imprimir(e);
    ASSERT_TRUE(PreImprimeNovo && PreImprimeNovo->Documento());
    EXPECT_EQ(PreImprimeNovo->Documento()->orientacao, relatorio::Orientacao::Paisagem);
    const QStringList t = Textos();
    EXPECT_TRUE(t.contains("Operador"));
    for (int g = 1; g <= 14; ++g)
        if (g != 2) { EXPECT_TRUE(t.contains(QStringLiteral("grupo%1").arg(g, 2, 10, QChar('0')))) << g; }
    EXPECT_FALSE(t.contains("grupo15"));
    EXPECT_FALSE(t.contains("77.777,00"));
    EXPECT_TRUE(t.contains("1.234,50"));
    // The landscape listings never print the filter.
    EXPECT_FALSE(t.contains("um filtro"));
}

TEST_F(Listagens, ReceitasDeKitUnicaOuTodas) {
    catalogo->CriaKitPrima();
    catalogo->CriaEstoque();
    Preparar("insert into estoque (empresa,codigo,descricao,precovenda) values ('01','BOLO','Bolo de fubá',50),"
             "('01','FUB','Fubá',0),('02','OVO','Ovo',0),('01','PAO','Pão',0),('01','SAL','Sal',0)");
    Preparar("insert into kitprima (empresa,codigoproduto,codigo,empresabaixa,qtde,precocusto) values "
             "('01','BOLO','FUB','01',2,3.5),('01','BOLO','OVO','02',3,1.25),('01','BOLO','',NULL,0,0),"
             "('01','PAO','SAL','01',1,0.5),('01','ZZZ','SAL','01',1,0.1)");
    TTabelasAdmin *e = NaTela("select * from kitprima group by kitprima.empresa,codigoproduto order by codigoproduto",
                              "kitprima", "EIAP");
    e->CbTipoListagem->addItems({"Receita Listagem", "Receita única"});
    sql::Dataset *kits = e->Dados->TabGen;
    ASSERT_EQ(kits->RecordCount(), 3);

    // Single kit: the current one, its rows with a code.
    ClicarCelula(e->Grid1, 0);
    Imprimir(e, "Receita única");
    EXPECT_EQ(e->Dados->ImpTab->RecordCount(), 2);
    QStringList t = Textos();
    for (const char *s : {"Empresa: 01  Produto:BOLO Bolo de fubá", "Código ítem relacionado", "Ovo",
                          "   Custo Total =4,75                Venda R$ 50,00                Lucro R$ 45,25"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << " in " << t.join(" / ").toStdString();

    // Every kit, started on the third: the grid stays there.
    ClicarBotao(e, "BtEscImprimir");
    ClicarCelula(e->Grid1, 2);
    Imprimir(e, "Receita Listagem");
    EXPECT_EQ(e->Dados->ImpTab->RecordCount(), 4);
    EXPECT_EQ(kits->RecNo(), 3);
    EXPECT_EQ(LinhaDestacada(e->Grid1), 2);
    ClicarBotao(e, "BtEscImprimir");
    EXPECT_FALSE(kits->ControlsDisabled());
    t = Textos();
    for (const char *s : {"Cod Mat Prima", "Preço Custo", "Sal", "Pão"}) EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
}

// The print panel suspends the grid while it is open; whichever way the user leaves it, the grid
// shows and stores the row he adds next, and no blank row is written.
TEST_F(Listagens, PainelDeImpressaoDevolveAGradePorQualquerSaida) {
    catalogo->CriaCcustos();
    Preparar("delete from ccustos");
    Preparar("insert into ccustos (empresa,descricao,tipox,codigo,ativo) values "
             "('01','Aluguel','D','1.01','S'),('01','Vendas','R','2.01','S')");
    const struct {
        const char *saida;
        QStringList passos;  // after the first "&Preview"
    } casos[] = {
        {"Esc key", {"Esc"}},
        {"second Preview", {"BtImprimir"}},
        {"panel's Esc after a second Preview", {"BtImprimir", "BtImprimir", "BtEscImprimir"}},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.saida);
        RoteiroMensagens roteiro;
        TTabelasAdmin *e = NaTela("select * from ccustos order by codigo", "ccustos", "EIAP");
        e->CbTipoListagem->addItems({"Listagem Plano de Contas"});
        ClicarBotao(e, "BtImprimir");
        ASSERT_TRUE(e->PnImprimir->isVisible());
        for (const QString &p : c.passos) {
            if (p == "Esc") Esc(e);
            else ClicarBotao(e, p);
        }
        EXPECT_FALSE(e->PnImprimir->isVisible());
        const QString texto = QStringLiteral("Xpto %1").arg(++n);
        ClicarBotao(e, "BtIncluir");
        ASSERT_NE(DigitarNaCelula(e->Grid1, LinhaDestacada(e->Grid1), "descricao", texto), nullptr);
        ClicarBotao(e, "BtGravar");
        EXPECT_EQ(roteiro.ultimoTexto(), "");
        EXPECT_EQ(TextoCelula(e->Grid1, LinhaDestacada(e->Grid1), "descricao"), texto);
        EXPECT_EQ(Valor("select count(*) from ccustos where descricao='" + texto + "'"), "1");
        EXPECT_EQ(Valor("select count(*) from ccustos where coalesce(descricao,'')=''"), "0");
        e->close();
    }
}

TEST_F(Listagens, PlanoDeContasAnaliticoSemDataEDescartaATabela) {
    catalogo->CriaCcustos();
    catalogo->CriaCcustop();
    catalogo->CriaPriSec();
    for (const char *t : {"ccustos", "ccustop", "prisec"}) Preparar(QStringLiteral("delete from ") + t);
    Preparar("insert into ccustos (empresa,descricao,tipox,codigo,ativo,dt_alt,id_planoconta) values "
             "('01','Aluguel D''Ávila','D','1.01','S',NULL,7),('01','Vendas','R','2.01','S','2024-05-06',8)");
    Preparar("insert into ccustop (empresa,descricao,tipox,codigo,id_centroresultado) values ('01','Loja','A','L',3)");
    const QString tabelas = "select count(*) from information_schema.tables where table_schema='" + banco->nome() +
                            "' and table_name like 'tmp%'";
    RoteiroMensagens roteiro;
    // No links between centres and accounts: the message, nothing previewed, no scratch table left.
    TTabelasAdmin *c = NomeadoNaTela(&TTabela::ccustop, "EIAP");
    c->CbTipoListagem->addItems({"Listagem Centro de Resultados", "Listagem Centro de Resultados(Analítica)"});
    Imprimir(c, "Listagem Centro de Resultados(Analítica)");
    EXPECT_EQ(roteiro.ultimoTexto(), "Não foi encontrado registro para os dados informados!!!)");
    EXPECT_EQ(Valor(tabelas), "0");

    // The chart of accounts: an empty date is stored as null; the table goes after the preview.
    QString datas;
    ui::ZvForm::ExecutorModal antes = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *) {
        EXPECT_EQ(Valor(tabelas), "1");
        EXPECT_TRUE(PreImprimeFast && PreImprimeFast->Documento() && PreImprimeFast->Documento()->TotalPaginas() == 1);
        sql::Dataset *zq = DbFrp ? DbFrp->Zq01 : nullptr;
        if (zq)
            for (int l = 0; l < zq->ViewRowCount(); ++l)
                datas += Em(zq, l, "descricao") + "=" +
                         (zq->ValueAt(l, zq->FieldByName("dt_alt")).isNull() ? QString("null") : Em(zq, l, "dt_alt")) + ";";
        return 0;
    });
    TTabelasAdmin *p = NaTela("select * from ccustos order by codigo", "ccustos", "EIAP");
    p->CbTipoListagem->addItems({"Listagem Plano de Contas", "Listagem Plano de Contas(Analítica)"});
    Imprimir(p, "Listagem Plano de Contas(Analítica)");
    ui::ZvForm::DefinirExecutorModal(antes);
    EXPECT_EQ(datas, "Aluguel D'Ávila=null;Vendas=06/05/2024;");
    EXPECT_EQ(Valor(tabelas), "0");

    // A centre linked to an account: one row per link, the centre's columns beside the account's.
    Preparar("insert into prisec (principal,id_centroresultado,id_planoconta,secundario) values ('Loja',3,8,'Vendas')");
    QString linhas;
    antes = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *) {
        if (sql::Dataset *zq = DbFrp ? DbFrp->Zq01 : nullptr)
            for (int l = 0; l < zq->ViewRowCount(); ++l)
                for (const char *campo : {"empresap", "principal", "codigop", "tipoxp", "descricao", "codigo", "dt_alt"})
                    linhas += Em(zq, l, campo) + "|";
        return 0;
    });
    Imprimir(c, "Listagem Centro de Resultados(Analítica)");
    ui::ZvForm::DefinirExecutorModal(antes);
    EXPECT_EQ(linhas, "01|Loja|L|A|Vendas|2.01|06/05/2024|");
    EXPECT_EQ(Valor(tabelas), "0");

    // The synthetic listing packs four accounts a line.
    Imprimir(p, "Listagem Plano de Contas");
    EXPECT_EQ(Linhas(p->Dados->ImpTab), QStringList{"Aluguel D'Ávila - D|Vendas - R||"});
}

TEST_F(Listagens, PapelTimbradoTabelaDePrecoEModulos) {
    catalogo->CriaSindicatoDsst();
    catalogo->CriaConfigMaroki();
    Preparar("insert into sindicatodsst (sede) values ('Centro')");
    RoteiroMensagens roteiro;
    holder->ListaDireitos = {"sindicatodsstimprimir"};
    // The letter prints the first rich-text page, whatever the table.
    // Opened by its name, as the menu opens it: the entry gives the text pages and the kinds.
    TTabelasAdmin *d = nullptr;
    Entrar("sindicatodsst", [&](TTabelasAdmin *e) { d = e; });
    ASSERT_TRUE(d && d->isVisible());
    // The letter typed on the first text page, something else on the second.
    const std::pair<QTextEdit *, const char *> paginas[] = {{d->DbWord1, "Prezados senhores, segue o ofício."},
                                                            {d->DbWord2, "Texto da segunda página"}};
    for (const auto &[editor, texto] : paginas) {
        AbrirPaginasDe(editor);
        Clicar(editor->viewport());
        Digitar(d, QString::fromUtf8(texto));
    }
    Imprimir(d, "Papel Timbrado (1 folha)");
    QStringList t = Textos();
    EXPECT_TRUE(t.join('\n').contains("Prezados senhores, segue o ofício.")) << t.join(" / ").toStdString();
    EXPECT_FALSE(t.join('\n').contains("segunda página"));
    const auto imagens = [] {
        int n = 0;
        for (const relatorio::ItemPagina &i : PreImprimeNovo->Documento()->paginas.front().itens)
            n += i.tipo == relatorio::ItemPagina::Tipo::Imagem;
        return n;
    };
    EXPECT_EQ(imagens(), 0);
    // With the two logos of the configuration the letter shows them above and below the text.
    QImage logo(40, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    logo.save(&buffer, "PNG");
    Preparar("delete from configmaroki");
    QSqlQuery q(banco->conexao());
    q.prepare("insert into configmaroki (sindicatologotop,sindicatologobot) values (?,?)");
    q.addBindValue(png);
    q.addBindValue(png);
    ASSERT_TRUE(q.exec());
    Imprimir(d, "Papel Timbrado (1 folha)");
    EXPECT_EQ(imagens(), 2);
    // "Listagem Analítico" has no printout.
    const auto *carta = PreImprimeNovo->Documento().get();
    Imprimir(d, "Listagem Analítico");
    EXPECT_EQ(PreImprimeNovo->Documento().get(), carta);

    // Price table model 1 without items: the red message, nothing previewed.
    catalogo->CriaEstoquePreco();
    catalogo->CriaEstoque();
    Preparar("insert into estoquepreco (tabelacodigo,descricao,empresa,codigo,preco) values ('T1','Atacado','01',NULL,NULL)");
    TTabelasAdmin *p = NaTela("select * from estoquepreco where descricao is not null", "estoquepreco", "EIAP");
    p->CbTipoListagem->addItems({"Tabela de Preço modelo 1", "Tabela de Preço modelo 2"});
    int previas = 0;
    ui::ZvForm::ExecutorModal antes = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *) {
        EXPECT_TRUE(PreImprimeFast && PreImprimeFast->Documento() && PreImprimeFast->Documento()->TotalPaginas() == 1);
        return ++previas, 0;
    });
    Imprimir(p, "Tabela de Preço modelo 1");
    EXPECT_EQ(roteiro.ultimoTexto(), ApelidoUsuario + " não existem dados para serem impressos !!!");
    EXPECT_EQ(previas, 0);
    // With an item the template previews.
    Preparar("insert into estoque (empresa,codigo,descricao) values ('01','P1','Parafuso')");
    Preparar("insert into estoquepreco (tabelacodigo,empresa,codigo,preco) values ('T1','01','P1',2.5)");
    Imprimir(p, "Tabela de Preço modelo 1");
    EXPECT_EQ(previas, 1);
    ui::ZvForm::DefinirExecutorModal(antes);
    // Model 2 lists the detail rows of the current table, with the table's description and the
    // product's from stock (the item rows have none of their own).
    ClicarBotao(p, "BtEscImprimir");
    ClicarCelula(p->Grid1, 0);
    Imprimir(p, "Tabela de Preço modelo 2");
    t = Textos();
    for (const char *s : {"Código da Tabela", "Descrição do produto", "P1", "2,50", "Atacado", "Parafuso"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << " in " << t.join(" / ").toStdString();

    // The module table needs a technology first.
    catalogo->CriaModulos();
    TTabelasAdmin *m = NaTela("select * from modulos", "modulos", "EIAPF");
    m->CbTipoListagem->addItems({"Download versão", "Tabela de Preços"});
    FiltroTecnologia.clear();
    Imprimir(m, "Download versão");
    EXPECT_EQ(roteiro.ultimoTexto(), ApelidoUsuario + " antes de imprimir defina no filtro qual a tecnologia !!!");
    EXPECT_FALSE(m->PnImprimir->isVisible());
    // The technology chosen in the filter panel.
    ClicarBotao(m, "BtFiltro");
    Clicar(m->RbDesktop);
    ClicarBotao(m, "SigaFiltrar");
    Imprimir(m, "Download versão");
    EXPECT_TRUE(Textos().contains("Módulos para download tecnologia (Desktop)"));
}

// The printer chosen on the price table's print panel, with the program's own modal loops: the
// editor stays shown and waited for, "Siga" makes "PDF" the printer the preview prints on (the
// file written and named), "Esc" changes nothing; either way the next click on the editor works.
TEST_F(Listagens, EscolhaDeImpressoraDaTabelaDePrecoVoltaAoEditor) {
    catalogo->CriaEstoquePreco();
    catalogo->CriaEstoque();
    Preparar("delete from estoquepreco");
    Preparar("insert into estoque (empresa,codigo,descricao) values ('01','P1','Parafuso')");
    Preparar("insert into estoquepreco (tabelacodigo,descricao,empresa,codigo,preco) values ('T1','Atacado','01','',0),"
             "('T1',NULL,'01','P1',2.5)");
    holder->ListaDireitos = {"estoquemultiploimprimir"};
    InstalarTables();
    RoteiroMensagens roteiro;
    const ui::ZvForm::ExecutorModal antes = ui::ZvForm::DefinirExecutorModal(nullptr);  // the real loops
    for (const bool siga : {true, false}) {
        SCOPED_TRACE(siga ? "Siga" : "Esc");
        plataforma::DefinirImpressoraAtual(QString());
        roteiro.mostradas.clear();
        QString pdf, anterior, escolhida, invisivel;
        bool recebiaDepois = false, clicouDepois = false, fechou = false;
        const auto verInvisivel = [&invisivel] {
            const char *motivo = "";
            if (QWidget *w = ui::JanelaInvisivelComEntrada(&motivo))
                invisivel += QLatin1String(w->metaObject()->className()) + ' ' + motivo + "; ";
        };
        // Each step is an event of its own, as the user's clicks are: the choice, then (back in
        // the editor's own wait) the preview, its print, and the editor's Esc.
        QPointer<TTabelasAdmin> e;
        QTimer escolher, depois;
        escolher.setSingleShot(true);
        depois.setSingleShot(true);
        QObject::connect(&escolher, &QTimer::timeout, [&] {
            e = qobject_cast<TTabelasAdmin *>(QApplication::activeModalWidget());
            if (!e) return ADD_FAILURE() << "the editor is not the modal window";
            Mostrar(e);
            Imprimir(e);
            MoverMouse(e->CbTipoListagem, e->CbTipoListagem->rect().center());
            Escolher(e->CbTipoListagem, "Tabela de Preço modelo 1");
            QTimer::singleShot(0, &escolher, [&] {
                QWidget *escolha = QApplication::activeModalWidget();
                if (!escolha || escolha->windowTitle() != "Escolher Impressora") return ADD_FAILURE() << "no printer choice";
                verInvisivel();
                Escolher(escolha->findChild<QComboBox *>("NomeImpressora"), "PDF");
                ClicarBotao(escolha, siga ? "Siga" : "Esc");
            });
            anterior = plataforma::ImpressoraAtual();
            ClicarBotao(e, "BtDefinirImpressora");
            depois.start(0);
        });
        QObject::connect(&depois, &QTimer::timeout, [&] {
            if (!e) return ADD_FAILURE() << "the editor is gone";
            verInvisivel();
            escolhida = plataforma::ImpressoraAtual();
            recebiaDepois = e->isVisible() && QApplication::activeModalWidget() == e && RecebeEntrada(e);
            // The preview of the list, printed on the printer now chosen.
            QTimer::singleShot(0, &depois, [&] {
                QWidget *previa = QApplication::activeModalWidget();
                if (!previa || previa == e) return ADD_FAILURE() << "no preview";
                if (siga) ClicarBotao(previa, "BtImpressao");
                ClicarBotao(previa, "BtSair");
            });
            ClicarBotao(e, "BtPreview");
            verInvisivel();
            ClicarBotao(e, "BtEscImprimir");
            ClicarCelula(e->Grid1, 0);
            clicouDepois = !e->PnImprimir->isVisible() && LinhaDestacada(e->Grid1) == 0;
            Esc(e);
            fechou = !e || !e->isVisible();
        });
        escolher.start(0);
        QLabel origem;
        EditarTabela("estoquepreco", "", "", 0, "", &origem);
        depois.stop();
        // The editor's wait ends when the editor closes, not before.
        EXPECT_TRUE(fechou);
        EXPECT_TRUE(!e || !e->isVisible());
        if (e && e->isVisible()) e->close();
        EXPECT_TRUE(recebiaDepois);
        EXPECT_TRUE(clicouDepois);
        EXPECT_EQ(invisivel, "");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        for (const PedidoMensagem &m : roteiro.mostradas) {
            static const QRegularExpression arquivo(R"(gravado em PDF no arquivo \[(.+)\])");
            if (const auto r = arquivo.match(m.texto); r.hasMatch()) pdf = r.captured(1);
        }
        if (siga) {
            EXPECT_EQ(escolhida, plataforma::NomeImpressoraPdf);
            ASSERT_FALSE(pdf.isEmpty()) << roteiro.ultimoTexto().toStdString();
            EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
            QFile::remove(pdf);
        } else {
            EXPECT_EQ(escolhida, anterior);
        }
    }
    ui::ZvForm::DefinirExecutorModal(antes);
}

TEST_F(Listagens, DosesDeVacinaEKitsComValoresProcurados) {
    catalogo->CriaPetDoseVacina();
    catalogo->CriaCliente();
    catalogo->CriaPetAnimal();
    Preparar("delete from cliente");
    Preparar("insert into cliente (id_cliente,fantasia,foneresidencial) values (1,'D''Ávila','(11) 5555-1234')");
    Preparar("insert into petanimal (id_animal,id_cliente,nome) values (1,1,'Rex')");
    Preparar("insert into petdosevacina (id_animal,id_cliente,dataprevista,dose) values (1,1,'2024-05-01','2a'),"
             "(1,2,'2024-06-01','1a')");
    TTabelasAdmin *v = NomeadoNaTela(&TTabela::PetDoseVacina, "EIAP");
    Imprimir(v);
    sql::Dataset *geral = v->Dados->Geral;
    ASSERT_EQ(geral->RecordCount(), 2);
    // The work table the listing printed.
    EXPECT_EQ(Em(geral, 0, "data"), "01/05/2024");
    EXPECT_EQ(Em(geral, 0, "vendedor"), "(11) 5555-1234");
    EXPECT_EQ(Em(geral, 0, "placa"), "2a");
    // A customer that is not there leaves the telephone empty.
    EXPECT_EQ(Em(geral, 1, "vendedor"), "");
    QStringList t = Textos();
    for (const char *s : {"telefone", "Dose", "(11) 5555-1234", "2a"}) EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;

    // Product kits: a row without its own value takes the price its type names, in its company.
    catalogo->CriaKit();
    catalogo->CriaEstoque();
    Preparar("insert into estoque (empresa,codigo,descricao,precovenda,precorevenda) values "
             "('01','P1','Parafuso',10,7.5),('02','P1','Parafuso filial',20,9)");
    Preparar("insert into kit (kitcodigo,codigoproduto,kitqtde,tipopreco,descricao,valor,empresa,sequencia) values "
             "('K1','P1',2,'3 - Revenda','Kit D''Água',0,'01','1'),('K1','P1',1,'1','Kit D''Água',4.25,'02','2')");
    TTabelasAdmin *k = NomeadoNaTela(&TTabela::Kit, "EIAP");
    Imprimir(k);
    EXPECT_EQ(Todas("select custosecundario1,custosecundario2,varstring1,vardouble1,varstring2,vardouble2 from " +
                    Tmp(TabelaTempImpTab) + " order by recno"),
              "K1|P1|Parafuso|2|Kit D'Água|7.5|\nK1|P1|Parafuso filial|1|Kit D'Água|4.25|\n");
    t = Textos();
    for (const char *s : {"Nome do Kit", "Descrição do Produto", "Parafuso filial", "Kit D'Água"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << " in " << t.join(" / ").toStdString();
    // Without a type the price found before stands.
    EXPECT_DOUBLE_EQ(PrecoItemKit("0", "", "01", "P1", 3.3), 3.3);
    EXPECT_DOUBLE_EQ(PrecoItemKit("0", "2", "01", "P1", 3.3), 0);
}

TEST_F(Listagens, EscolhaDeImpressoraEListagemDeExtrato) {
    catalogo->CriaGrupo();
    TTabelasAdmin *e = NaTela("select * from grupo", "grupo", "EIAP");
    // The printer button is on the print panel of a table that offers kinds.
    e->CbTipoListagem->addItems({"Listagem Sintética"});
    Imprimir(e);
    bool porCimaDuranteEscolha = true;
    ui::ZvForm::ExecutorModal antes = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        EXPECT_EQ(f->windowTitle(), "Escolher Impressora");
        porCimaDuranteEscolha = e->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        return 0;
    });
    ClicarBotao(e, "BtDefinirImpressora");
    ui::ZvForm::DefinirExecutorModal(antes);
    EXPECT_FALSE(porCimaDuranteEscolha);
    EXPECT_TRUE(e->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->BtDefinirImpressora->toolTip(), "Escolher Impressora");
    EXPECT_EQ(e->BtPreview->toolTip(), "Impressão em Tela");
    EXPECT_EQ(e->BtImprimir->toolTip(), "Preview de Impressão ( Alt + P )");
    // The statement listing shows its titles and returns.
    RoteiroMensagens roteiro;
    // No button of the editor reaches this listing routine: it is called as a routine.
    EXPECT_FALSE(Cancelou([&] { e->ImpressaoGenerica2("PetDoseVacina"); }));
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
    const QStringList t = Textos();
    EXPECT_TRUE(t.contains("PetDoseVacina") && t.contains("Empresa Teste Ltda")) << t.join(" / ").toStdString();
}

}  // namespace
