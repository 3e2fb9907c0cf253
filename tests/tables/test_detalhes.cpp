// Detail rows of the current main row: reloaded with it, guarded and seeded when added, and a
// kit's starting row removed once it has items, without touching other kits.
#include "ambiente_tabelas.h"

#include "database/zvdb.h"
#include "platform/sql/gridmodel.h"
#include "support/roteiro.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

class Detalhes : public EditorTabelas {
protected:
    void TearDown() override {
        UltimaEmpresaBaixa.clear();
        EditorTabelas::TearDown();
    }
    // The editor shown on the main statement with the detail grid on AuxGen and the detail
    // buttons on, as the kit and price-table entries leave it.
    TTabelasAdmin *ComDetalhe(const QString &sql) {
        TTabelasAdmin *e = Novo();
        e->Dados->TabGen->SetSql(sql);
        sql::LigarGrade(e->DbgQuery, e->Fonte(e->Dados->AuxGen));
        e->BtIncluirAux->setEnabled(true);
        e->BtAlterarAux->setEnabled(true);
        e->BtExcluirAux->setEnabled(true);
        return Exibido(e, e->Dados->TabGen, QString(), "EIA");
    }
    // A click on the main row of the company and product.
    static void ClicarKit(TTabelasAdmin *e, const char *empresa, const char *produto) {
        for (int l = 0; l < e->Grid1->model()->rowCount(); ++l)
            if (TextoCelula(e->Grid1, l, "empresa") == empresa && TextoCelula(e->Grid1, l, "codigoproduto") == produto)
                return ClicarCelula(e->Grid1, l, "codigoproduto");
        ADD_FAILURE() << "no kit " << empresa << "/" << produto;
    }
    // A click on the detail row whose column shows the text.
    static void ClicarItem(TTabelasAdmin *e, const char *coluna, const QString &texto) {
        const int linha = LinhaCom(e->DbgQuery, coluna, texto);
        ASSERT_GE(linha, 0) << coluna << "=" << texto.toStdString();
        ClicarCelula(e->DbgQuery, linha, coluna);
    }
    QString Restantes(const char *tabela, const char *coluna) {
        return Valor(QStringLiteral("select group_concat(concat(empresa,'/',codigoproduto,'/',ifnull(") + coluna +
                     ",'-')) order by empresa,codigoproduto," + coluna + ") from " + tabela);
    }
};

TEST_F(Detalhes, KitDeMateriaPrimaSeguesALinhaEGuardaOsOutrosKits) {
    catalogo->CriaKitPrima();
    // P1 of Loja was started here; P2 of Loja and P1 of Outra were started on other stations
    // and have no items yet.
    Preparar("insert into kitprima (empresa,codigoproduto,codigo,empresabaixa,qtde) values "
             "('Loja','P1','',NULL,NULL),('Loja','P1','M1','Loja',1),('Loja','P2','',NULL,NULL),"
             "('Outra','P1',NULL,NULL,NULL)");
    // The raw material written below exists in a company the user sees.
    catalogo->CriaEstoque();
    Preparar("insert into estoque (empresa,codigo,tipoproduto) values ('Deposito','M2','Matéria Prima')");
    catalogo->CriaTmpEmpresaV();
    Preparar("insert into `" + banco->nome() + "tmp`." + TabelaTempEmpresaV + " (descricao) values ('Deposito')");
    RoteiroMensagens roteiro;
    TTabelasAdmin *e = ComDetalhe("select * from kitprima group by empresa,codigoproduto order by empresa,codigoproduto");
    sql::Dataset *kits = e->Dados->TabGen, *itens = e->Dados->AuxGen;
    QTableView *detalhe = e->DbgQuery;

    // The detail follows the main row: only the rows of its product and company.
    ClicarKit(e, "Loja", "P2");
    EXPECT_EQ(detalhe->model()->rowCount(), 1);
    ClicarKit(e, "Loja", "P1");
    ASSERT_EQ(detalhe->model()->rowCount(), 2);

    // On the starting row, which has no stock-discharge company, no item may follow.
    ClicarItem(e, "codigo", QString());
    ClicarBotao(e, "BtIncluirAux");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana empresa não pode ficar em branco !!!");
    EXPECT_EQ(itens->State(), sql::DatasetState::Browse);
    EXPECT_EQ(detalhe->model()->rowCount(), 2);

    // From an item: the kit's keys, and the kit's company as the first discharge company.
    ClicarItem(e, "codigo", "M1");
    ClicarBotao(e, "BtIncluirAux");
    ASSERT_EQ(itens->State(), sql::DatasetState::Insert);
    EXPECT_EQ(Texto(itens, "empresa"), "Loja");
    EXPECT_EQ(Texto(itens, "codigoproduto"), "P1");
    EXPECT_EQ(Texto(itens, "empresabaixa"), "Loja");
    const int nova = LinhaDestacada(detalhe);
    const struct {
        const char *coluna, *texto;
    } digitados[] = {{"codigo", "M2"}, {"empresabaixa", "Deposito"}, {"qtde", "2"}};
    // Each cell typed into; the click on the next one hands the text to the new row.
    for (const auto &d : digitados) ASSERT_NE(DigitarNaCelula(detalhe, nova, d.coluna, d.texto), nullptr) << d.coluna;
    ClicarBotao(e, "BtSalvarAux");

    // Saved: this kit's starting row is gone, every other kit's stays; grid and detail stay
    // on the kit and the row written.
    EXPECT_EQ(Restantes("kitprima", "codigo"), "Loja/P1/M1,Loja/P1/M2,Loja/P2/,Outra/P1/-");
    EXPECT_EQ(Texto(kits, "codigoproduto"), "P1");
    EXPECT_EQ(Texto(kits, "empresa"), "Loja");
    EXPECT_EQ(TextoCelula(e->Grid1, LinhaDestacada(e->Grid1), "codigoproduto"), "P1");
    EXPECT_EQ(detalhe->model()->rowCount(), 2);
    EXPECT_EQ(TextoCelula(detalhe, LinhaDestacada(detalhe), "codigo"), "M2");
    // The next item takes the discharge company saved last.
    EXPECT_EQ(UltimaEmpresaBaixa, "Deposito");
    ClicarBotao(e, "BtIncluirAux");
    EXPECT_EQ(Texto(itens, "empresabaixa"), "Deposito");
    ClicarBotao(e, "BtCancelarAux");

    // Deleting an item tidies the same way.
    Preparar("insert into kitprima (empresa,codigoproduto,codigo) values ('Loja','P1','')");
    ClicarItem(e, "codigo", "M2");
    ClicarBotao(e, "BtExcluirAux");
    EXPECT_EQ(Restantes("kitprima", "codigo"), "Loja/P1/M1,Loja/P2/,Outra/P1/-");
}

TEST_F(Detalhes, KitDeProcessosComecaComUmEGuardaOsOutrosKits) {
    catalogo->CriaKitProcesso();
    Preparar("insert into kitprocesso (empresa,codigoproduto,qtde,id_prodativ) values "
             "('Loja','P1',NULL,NULL),('Loja','P1',3,5),('Loja','P2',NULL,NULL)");
    TTabelasAdmin *e = ComDetalhe("select * from kitprocesso group by empresa,codigoproduto order by empresa,codigoproduto");
    sql::Dataset *itens = e->Dados->AuxGen;
    ClicarKit(e, "Loja", "P1");
    // Only the rows with a quantity are processes.
    ASSERT_EQ(e->DbgQuery->model()->rowCount(), 1);
    ClicarCelula(e->DbgQuery, 0);
    ClicarBotao(e, "BtIncluirAux");
    EXPECT_EQ(Texto(itens, "qtde"), "1");
    EXPECT_EQ(Texto(itens, "codigoproduto"), "P1");
    ASSERT_NE(DigitarNaCelula(e->DbgQuery, LinhaDestacada(e->DbgQuery), "id_prodativ", "7"), nullptr);
    ClicarBotao(e, "BtSalvarAux");
    EXPECT_EQ(Restantes("kitprocesso", "qtde"), "Loja/P1/1.0000,Loja/P1/3.0000,Loja/P2/-");
    EXPECT_EQ(e->DbgQuery->model()->rowCount(), 2);
}

TEST_F(Detalhes, ItensDaTabelaDePrecoEPerguntasSeguemALinhaPrincipal) {
    catalogo->CriaEstoquePreco();
    Preparar("insert into estoquepreco (tabelacodigo,empresa,codigo,descricao) values "
             "(1,'Loja','',''),(1,'Loja','9','Prego'),(2,'Outra','','D''Ávila'),(2,'Outra','8','Cola')");
    TTabelasAdmin *e = ComDetalhe("select * from estoquepreco where codigo='' order by tabelacodigo");
    sql::Dataset *itens = e->Dados->AuxGen;
    const struct {
        int tabela;
        const char *empresa, *item;
    } casos[] = {{2, "Outra", "8"}, {1, "Loja", "9"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        const int linha = LinhaCom(e->Grid1, "tabelacodigo", QString::number(c.tabela));
        ASSERT_GE(linha, 0);
        ClicarCelula(e->Grid1, linha, "tabelacodigo");
        ASSERT_EQ(e->DbgQuery->model()->rowCount(), 1);
        EXPECT_EQ(TextoCelula(e->DbgQuery, 0, "codigo"), c.item);
        ClicarCelula(e->DbgQuery, 0, "codigo");
        ClicarBotao(e, "BtIncluirAux");
        EXPECT_EQ(Texto(itens, "tabelacodigo"), QString::number(c.tabela));
        EXPECT_EQ(Texto(itens, "empresa"), c.empresa);
        ClicarBotao(e, "BtCancelarAux");
        EXPECT_EQ(e->DbgQuery->model()->rowCount(), 1);
    }
    // Without the insert right (its button off) Insert in the detail grid starts no row.
    e->BtIncluirAux->setEnabled(false);
    ClicarCelula(e->DbgQuery, 0, "codigo");
    Tecla(e, Qt::Key_Insert);
    EXPECT_EQ(itens->State(), sql::DatasetState::Browse);
    EXPECT_EQ(e->DbgQuery->model()->rowCount(), 1);
}

TEST_F(Detalhes, GradeDeDetalheSoMudaComODireito) {
    catalogo->CriaEstoquePreco();
    catalogo->CriaEstoque();  // the price rows' save rules read the product
    Preparar("insert into estoque (empresa,codigo,descricao) values ('Loja','9','Prego'),('Loja','8','Cola')");
    Preparar("insert into estoquepreco (tabelacodigo,empresa,codigo,descricao,preco) values "
             "(1,'Loja','','',NULL),(1,'Loja','9','Prego',21),(1,'Loja','8','Cola',5)");
    RoteiroMensagens roteiro;
    TTabelasAdmin *e = ComDetalhe("select * from estoquepreco where codigo='' order by tabelacodigo");
    sql::Dataset *itens = e->Dados->AuxGen;
    QTableView *grade = e->DbgQuery;
    const auto precos = [&] { return Valor("select group_concat(codigo,'=',round(preco) order by codigo) from estoquepreco "
                                           "where codigo<>''"); };
    // A price cell opened by F2 or by a double-click, typed into and left with Enter.
    const auto digitar = [&](const char *codigo, bool f2, const QString &texto) {
        const int linha = LinhaCom(grade, "codigo", codigo);
        ASSERT_GE(linha, 0) << codigo;
        ClicarCelula(grade, linha, "preco");
        if (f2) Tecla(e, Qt::Key_F2);
        else ClicarDuasVezes(grade, linha, "preco");
        ASSERT_NE(EditorAberto(grade), nullptr) << codigo;
        Tecla(e, Qt::Key_A, Qt::ControlModifier);
        Digitar(e, texto);
        Tecla(e, Qt::Key_Return);
    };

    for (QPushButton *b : {e->BtIncluirAux, e->BtAlterarAux, e->BtExcluirAux}) b->setEnabled(false);
    digitar("9", true, "1");
    digitar("8", false, "2");
    ClicarBotao(e, "BtSalvarAux");
    EXPECT_EQ(precos(), "8=5,9=21");
    EXPECT_NE(itens->State(), sql::DatasetState::Edit);
    EXPECT_TRUE(roteiro.ultimoTexto().endsWith("você não tem direito a alterar este arquivo, operação abortada !!!"))
        << roteiro.ultimoTexto().toStdString();
    // Enter on a row, and Ctrl+Del, need their rights too.
    ClicarCelula(grade, LinhaCom(grade, "codigo", "9"), "preco");
    Tecla(e, Qt::Key_Return);
    Tecla(e, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grade->model()->rowCount(), 2);
    // The data module's delete guard, which every delete of a detail row passes.
    EXPECT_TRUE(Cancelou([&] { itens->Delete(); }));
    EXPECT_EQ(precos(), "8=5,9=21");

    // With the right the typed prices are saved.
    e->BtAlterarAux->setEnabled(true);
    digitar("9", true, "1");
    digitar("8", false, "2");
    ClicarBotao(e, "BtSalvarAux");
    EXPECT_EQ(precos(), "8=2,9=1");
}

}  // namespace
