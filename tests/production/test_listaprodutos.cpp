// The size/colour grid balance and the product search dialog, on the throw-away server.
#include "producao.h"

#include "core/variaveis.h"
#include "platform/ui/controles.h"
#include "production/EstGradeSaldo.h"
#include "production/ProdCx.h"
#include "support/telas.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace zv;
using namespace zv::teste;

namespace {

class ListaProdutos : public Producao {
protected:
    void SetUp() override {
        Producao::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (auto cria : {&TGenericoDb::CriaGrade, &TGenericoDb::CriaGradeDesc1, &TGenericoDb::CriaGradeDesc2,
                          &TGenericoDb::CriaEstoqueReferencia, &TGenericoDb::CriaEstoqueUnidade})
            (catalogo.get()->*cria)(nullptr);
    }
    void TearDown() override {
        delete caixa.data();
        Producao::TearDown();
    }
    // Fifty-five plain products and a few named ones.
    void Produtos() {
        QStringList linhas;
        for (int i = 1; i <= 55; ++i)
            linhas << QStringLiteral("('C%1','LOJA','PRODUTO %1',null,'','',0)").arg(i, 2, 10, QLatin1Char('0'));
        linhas << "('AB1','LOJA','ABACAXI','S','','fruta doce',5)"
               << "('AB2','LOJA','ABOBORA','S','789','legume doce',1)"
               << "('AC1','LOJA','ACEROLA','S','','ab fruta',0)"
               << "('X1','LOJA','D''AGUA','S','','',0)"
               << "('I1','LOJA','ABC INATIVO','N','','',0)"
               << "('AB1','FILIAL','ABACAXI','S','','fruta doce',4)"
               << "('F1','FILIAL','ABRIL','N','55','',0)";
        Preparar("insert into estoque (codigo,empresa,descricao,ativo,codigofornecedor,detalhada,saldo) values " +
                 linhas.join(','));
    }
    void Abrir(const QString &flag = QString()) {
        delete caixa.data();
        caixa = new TListaProdutosCaixa;
        caixa->resize(1100, 640);
        caixa->Preparar(QString(), QString(), flag);
    }
    // The user replaces the field's text: a click, Ctrl+A and the new text typed.
    void Preencher(QLineEdit *e, const QString &texto) {
        Clicar(e);
        Tecla(caixa, Qt::Key_A, Qt::ControlModifier);
        teste::Digitar(caixa, texto);
    }
    // The user empties the field: a click, Ctrl+A and Backspace.
    void Apagar(QLineEdit *e) {
        Clicar(e);
        Tecla(caixa, Qt::Key_A, Qt::ControlModifier);
        Tecla(caixa, Qt::Key_Backspace);
    }
    // The codes listed, in the listing's order.
    QString Codigos() {
        QStringList c;
        sql::Dataset *ds = caixa->EstoqueCx;
        for (int i = 0; i < ds->RecordCount(); ++i) c << ds->ValueAt(i, ds->FindField("codigo")).toString();
        return c.join(',');
    }
    QPointer<TListaProdutosCaixa> caixa;
};

TEST_F(ListaProdutos, SaldoDeGradePorTipoDeMovimento) {
    Preparar("insert into produtos (recno,empresa,numero,tipo,codigo,qtde,dataconclusao) values "
             "(1,'LOJA','OP-1','Z','P1',5,'2025-03-14 08:00:00'),(2,'LOJA','OP-2','Z','P1',5,null)");
    Preparar("insert into grademovimento (empresa,codigo,id_vendadet,id_grade,tipo,qtde) values "
             "('LOJA','P1','1',1,'Z',5),('LOJA','P1','9',1,'1',2),('LOJA','P1','9',1,'3',4),"
             "('LOJA','P1','2',2,'Z',5),"
             "('LOJA','P1','9',3,'',2),('LOJA','P1','9',3,'2',5),"
             "('LOJA','P1','9',4,'2',2.5),('LOJA','P1','9',4,'U',0.5)");
    const struct {
        const char *grade;
        double saldo;
    } casos[] = {
        {"1", 3},    // a concluded order item in, a sale out, a quote ignored
        {"2", 0},    // an open order item adds nothing
        {"3", 3},    // an empty type goes out
        {"4", 2},    // decimal quantities count as they are
        {"99", 0},   // no movements
    };
    for (const auto &c : casos) EXPECT_DOUBLE_EQ(SaldoGrade(QString::fromUtf8(c.grade)), c.saldo) << c.grade;
}

TEST_F(ListaProdutos, JanelaSaldoDeGrade) {
    Preparar("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M')");
    Preparar("insert into grade (recno,id_estoque,id_gradedesc1,id_gradedesc2) values (10,1,1,null),(11,1,2,null)");
    Preparar("insert into grademovimento (empresa,codigo,id_vendadet,id_grade,tipo,qtde) values "
             "('LOJA','P1','9',10,'2',5),('LOJA','P1','9',11,'1',2)");
    TEstoqueGradeSaldo semGrade;
    EXPECT_FALSE(semGrade.Preencher("2", "loja", "MP1", "chapa de aço", "3"));
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, não movimentação de grade para (Loja - MP1)(Chapa de Aço) !!!");

    TEstoqueGradeSaldo janela;
    ASSERT_TRUE(janela.Preencher("1", "LOJA", "P1", "PORTA", "7"));
    EXPECT_EQ(janela.windowTitle(), "Saldo de grade");
    EXPECT_EQ(janela.DbgGradeNovo->rowCount(), 2);
    EXPECT_EQ(janela.DbgGradeNovo->item(0, 0)->text(), "P");
    EXPECT_EQ(janela.DbgGradeNovo->item(0, 2)->text(), "5");
    EXPECT_EQ(janela.DbgGradeNovo->item(1, 2)->text(), "-2");
    EXPECT_TRUE(janela.DbgGradeNovo->isColumnHidden(1));  // no second descriptions
    EXPECT_EQ(janela.LbSaldo->text(), "Saldo Produto = 7     Saldo grade = 3");
    SalvarTela(&janela, "TEstoqueGradeSaldo");
}

// "Executar" lists the grid movements of the product of the window, not every product's.
TEST_F(ListaProdutos, ExecutarListaOsMovimentosDoProduto) {
    Preparar("insert into grade (recno,id_estoque,id_gradedesc1,id_gradedesc2) values (10,1,null,null)");
    Preparar("insert into grademovimento (empresa,codigo,id_vendadet,id_grade,tipo,qtde) values "
             "('LOJA','P1','9',10,'2',5),('LOJA','P2','9',11,'2',1),('FILIAL','P1','9',12,'2',3),"
             "('LOJA','P1','8',10,'1',2)");
    QStringList linhas;
    QString titulo;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        if (auto *e = qobject_cast<TTabelasAdmin *>(f)) {
            titulo = e->windowTitle();
            sql::Dataset *ds = e->Dados->GradeMovimento;
            for (int i = 0; ds->Active() && i < ds->RecordCount(); ++i)
                linhas << ds->ValueAt(i, ds->FindField("empresa")).toString() + "/" +
                              ds->ValueAt(i, ds->FindField("codigo")).toString() + "/" +
                              ds->ValueAt(i, ds->FindField("qtde")).toString();
        }
        return int(QDialog::Rejected);
    });
    TEstoqueGradeSaldo janela;
    ASSERT_TRUE(janela.Preencher("1", "LOJA", "P1", "PORTA", "7"));
    Mostrar(&janela);
    Clicar(janela.BtRelatorio);
    EXPECT_EQ(linhas.join(','), "LOJA/P1/5,LOJA/P1/2");
    EXPECT_TRUE(titulo.contains("Movimentação de Grade")) << titulo.toStdString();
}

// Transferring a product found by a reference code deletes that product's rows of the code,
// not another product's that carries the same code.
TEST_F(ListaProdutos, TransfereApagaSoAReferenciaDoProduto) {
    Produtos();
    Opcao("listaprodutoexibirreferencia");
    Preparar("insert into estoquereferencia (id_estoque,codigobarra) select recno,'REF7' from estoque where "
             "codigo in ('AB1','AB2') and empresa='LOJA'");
    Preparar("insert into estoquereferencia (id_estoque,codigobarra) select recno,'OUTRA' from estoque where "
             "codigo='AB2' and empresa='LOJA'");
    Abrir();
    Mostrar(caixa);
    Clicar(caixa->EdReferencia);
    teste::Digitar(caixa, "REF7");
    Tecla(caixa, Qt::Key_Return);
    ASSERT_EQ(Codigos(), "AB1,AB2");
    // The second one, ABOBORA, is chosen and transferred.
    ClicarCelula(caixa->DbgEstoque, 1, 3);
    Tecla(caixa, Qt::Key_Return);
    ASSERT_TRUE(caixa->PnEscolha->isVisible());
    EXPECT_EQ(caixa->LbCodigoEscolha->text(), "AB2");
    Clicar(caixa->BtTransfere);
    EXPECT_EQ(ProdutoEscolhido, "AB2");
    EXPECT_EQ(Valor("select group_concat(concat(e.codigo,'/',r.codigobarra) order by r.recno) from estoquereferencia r "
                    "join estoque e on e.recno=r.id_estoque"),
              "AB1/REF7,AB2/OUTRA");
}

// Focus rules of the dialog, on the shown dialog: Tab from a search field selects the grid's
// first column; with the choice panel up a search field hands the focus to "Finalizar";
// leaving the capture list closes it.
TEST_F(ListaProdutos, FocoEntreBuscaGradeEPaineis) {
    Produtos();
    Abrir();
    Mostrar(caixa);
    auto *grade = caixa->DbgEstoque;
    for (QLineEdit *campo : {caixa->EdDescricao, caixa->EdCodigo}) {
        ClicarCelula(grade, 1, 3);
        ASSERT_EQ(grade->currentIndex().column(), 3);
        Clicar(campo);
        ASSERT_TRUE(campo->hasFocus());
        Tecla(caixa, Qt::Key_Tab);
        EXPECT_EQ(grade->currentIndex().column(), 0) << campo->objectName().toStdString();
        EXPECT_EQ(grade->currentIndex().row(), 1);
    }

    ClicarCelula(grade, 0, 3);
    Tecla(caixa, Qt::Key_Return);
    ASSERT_TRUE(caixa->PnEscolha->isVisible());
    caixa->EdCodigo->setFocus();
    EXPECT_TRUE(caixa->BtFinalizar->hasFocus());
    Clicar(caixa->BtRefazer);
    EXPECT_FALSE(caixa->PnEscolha->isVisible());

    // AB1 has a balance in FILIAL: the capture list opens, and closes when left.
    Clicar(caixa->EdLeitor);
    teste::Digitar(caixa, "AB1");
    Tecla(caixa, Qt::Key_Return);
    Clicar(caixa->BtCaptura);
    ASSERT_TRUE(caixa->PnCaptura->isVisible());
    ASSERT_TRUE(caixa->DbgCaptura->hasFocus());
    Clicar(caixa->EdDescricao);
    EXPECT_FALSE(caixa->PnCaptura->isVisible());
    EXPECT_TRUE(caixa->EdDescricao->hasFocus());
}

TEST_F(ListaProdutos, PrimeiraListagemEBuscaAoDigitar) {
    Produtos();
    Abrir();
    EXPECT_EQ(caixa->windowTitle(), "Relação de Produtos e Serviços");
    EXPECT_EQ(caixa->EstoqueCx->RecordCount(), 50);
    // Inactive products are left out; products never marked either way are listed.
    EXPECT_FALSE(Codigos().split(',').contains("I1"));
    EXPECT_TRUE(Codigos().split(',').contains("C01"));
    for (int i = 0; i < caixa->EstoqueCx->RecordCount(); ++i)
        EXPECT_EQ(caixa->EstoqueCx->ValueAt(i, caixa->EstoqueCx->FindField("empresa")).toString(), "LOJA");
    SalvarTela(caixa, "TListaProdutosCaixa");

    // Tab walks the grid's columns; Enter in the grid opens the choice.
    Mostrar(caixa);
    ClicarCelula(caixa->DbgEstoque, 0, 3);
    Tecla(caixa, Qt::Key_Tab);
    EXPECT_EQ(caixa->DbgEstoque->currentIndex().column(), 4);
    Tecla(caixa, Qt::Key_Return);
    EXPECT_TRUE(caixa->PnEscolha->isVisible());
    EXPECT_EQ(caixa->LbCodigoEscolha->text(), "AB1");
    Clicar(caixa->BtRefazer);
    EXPECT_FALSE(caixa->PnEscolha->isVisible());

    // "começando com": the description's start, then narrowed by the code.
    Preencher(caixa->EdDescricao, "ab");
    EXPECT_EQ(caixa->EdDescricao->text(), "ab");
    EXPECT_EQ(Codigos(), "AB1,AB2");
    Preencher(caixa->EdCodigo, "AB2");
    EXPECT_EQ(Codigos(), "AB2");
    // Backspace does not search.
    Tecla(caixa, Qt::Key_Backspace);
    EXPECT_EQ(caixa->EdCodigo->text(), "AB");
    EXPECT_EQ(Codigos(), "AB2");
    Apagar(caixa->EdCodigo);
    // Typed wildcards and apostrophes are text.
    Preencher(caixa->EdDescricao, "%");
    EXPECT_EQ(Codigos(), "");
    Preencher(caixa->EdDescricao, "d'");
    EXPECT_EQ(Codigos(), "X1");

    // "descrição detalhada": anywhere in the detailed text; from another field, ending with it.
    Escolher(caixa->CbMetodo, "descrição detalhada");
    Preencher(caixa->EdDescricao, "doce");
    EXPECT_EQ(Codigos(), "AB1,AB2");
    Preencher(caixa->EdDescricao, "fruta");
    Preencher(caixa->EdCodigo, "A");
    EXPECT_EQ(Codigos(), "AC1");
}

TEST_F(ListaProdutos, LeitorReferenciaETransferencia) {
    Produtos();
    Opcao("listaprodutoexibirreferencia");  // the reference field shows
    Preparar("insert into estoquereferencia (id_estoque,codigobarra) select recno,'REF9' from estoque where codigo='F1'");
    Preparar("insert into estoquereferencia (id_estoque,codigobarra) values (999,'REF8')");
    Abrir();
    Mostrar(caixa);
    // The reader matches the code or the factory code exactly.
    for (const auto &[leitura, codigos] : {std::pair{"789", "AB2"}, {"AB1", "AB1"}, {"78", ""}}) {
        Preencher(caixa->EdLeitor, leitura);
        Tecla(caixa, Qt::Key_Return);
        EXPECT_EQ(Codigos(), codigos) << leitura;
    }
    // A reference finds an inactive product of another company; transferring it drops the reference.
    Preencher(caixa->EdReferencia, "REF9");
    Tecla(caixa, Qt::Key_Tab);
    EXPECT_EQ(Codigos(), "F1");
    Clicar(caixa->BtSiga);
    EXPECT_TRUE(caixa->PnEscolha->isVisible());
    EXPECT_EQ(caixa->LbEmpresaEscolha->text(), "FILIAL");
    EXPECT_EQ(caixa->LbFabricaEscolha->text(), "55");
    SalvarTela(caixa->PnEscolha, "TListaProdutosCaixa_Escolha");
    Clicar(caixa->BtTransfere);
    EXPECT_EQ(ProdutoEscolhido, "F1");
    EXPECT_EQ(CodigoFabricaEscolhido, "55");
    EXPECT_EQ(Valor("select group_concat(codigobarra) from estoquereferencia"), "REF8");

    // Related units: how many of the product's unit each holds.
    Preparar("insert into estoqueunidade (id_estoque,empresa,unidade,qtde,descricao) select recno,'LOJA','CX',12,"
             "'CAIXA' from estoque where codigo='AB1' and empresa='LOJA'");
    Abrir();
    Mostrar(caixa);
    Preencher(caixa->EdLeitor, "AB1");
    Tecla(caixa, Qt::Key_Return);
    Clicar(caixa->BtSiga);
    ASSERT_EQ(caixa->UnidadeCx->RecordCount(), 1);
    EXPECT_EQ(caixa->UnidadeCx->FieldByName("relacao")->AsString(), "12 x ");
    EXPECT_NEAR(caixa->UnidadeCx->FieldByName("saldo")->AsFloat(), 5.0 / 12, 1e-9);
    EXPECT_FALSE(caixa->DbgUnidade->isHidden());

    // "&Finalizar Pesquisa" returns nothing.
    Abrir();
    Mostrar(caixa);
    Clicar(caixa->BtSiga);
    Clicar(caixa->BtFinalizar);
    EXPECT_EQ(ProdutoEscolhido, "");
}

TEST_F(ListaProdutos, CapturaDeOutraEmpresa) {
    Produtos();
    Abrir();
    Mostrar(caixa);
    // Nothing positive elsewhere: the message, no list.
    Preencher(caixa->EdLeitor, "AB2");
    Tecla(caixa, Qt::Key_Return);
    Clicar(caixa->BtCaptura);
    EXPECT_EQ(roteiro->ultimoTexto(),
              "ANA, O Código (ABOBORA) não existe disponível em outras Empresas !!! Tecle (Enter).");
    EXPECT_FALSE(caixa->PnCaptura->isVisible());

    Preencher(caixa->EdLeitor, "AB1");
    Tecla(caixa, Qt::Key_Return);
    Clicar(caixa->BtCaptura);
    ASSERT_TRUE(caixa->PnCaptura->isVisible());
    EXPECT_EQ(caixa->CapturaCx->RecordCount(), 1);
    Tecla(caixa, Qt::Key_Return);
    EXPECT_EQ(EmpresaCapturada, "FILIAL");
    EXPECT_EQ(caixa->LbEmpresaEscolha->text(), "FILIAL");
    EXPECT_TRUE(caixa->PnEscolha->isVisible());

    // From the table editor (flag "N") the balances show but nothing is chosen.
    Abrir("N");
    Mostrar(caixa);
    EXPECT_EQ(EmpresaCapturada, "");
    Preencher(caixa->EdLeitor, "AB1");
    Tecla(caixa, Qt::Key_Return);
    Clicar(caixa->BtCaptura);
    ASSERT_TRUE(caixa->PnCaptura->isVisible());
    Tecla(caixa, Qt::Key_Return);
    EXPECT_TRUE(roteiro->ultimoTexto().startsWith("ANA, a captura de produtos de outra empresa só funciona"));
    EXPECT_EQ(EmpresaCapturada, "");
    EXPECT_FALSE(caixa->PnEscolha->isVisible());
}

TEST(CorProdutoCx, TipoEstoqueEPromocao) {
    const struct {
        const char *tipo;
        double minimo, saldo;
        bool promocao;
        QColor fundo, texto;
    } casos[] = {
        {"Produto", 0, 5, false, Qt::white, Qt::black},
        {"Produto", 6, 5, false, Qt::white, Qt::red},
        {"Serviço", 6, 5, false, QColor(138, 138, 255), Qt::white},
        {"Matéria Prima", 0, 0, false, QColor(149, 255, 149), Qt::black},
        {"Locação", 0, 0, false, QColor(255, 168, 125), Qt::black},
        {"Consumo", 0, 0, true, QColor(0, 255, 0), Qt::black},
    };
    for (const auto &c : casos) {
        const CoresProduto cor = CorProdutoCx(QString::fromUtf8(c.tipo), c.minimo, c.saldo, c.promocao, 2.5);
        EXPECT_EQ(cor.fundo, c.fundo) << c.tipo;
        EXPECT_EQ(cor.texto, c.texto) << c.tipo;
    }
}

}  // namespace
