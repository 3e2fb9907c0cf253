// Detail rows of the current main row: reloaded with it, guarded and seeded when added, and a
// kit's starting row removed once it has items, without touching other kits.
#include "ambiente_tabelas.h"

#include "database/zvdb.h"
#include "platform/sql/gridmodel.h"
#include "support/roteiro.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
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
    // An editor on the main statement with the detail grid on AuxGen and the detail buttons on.
    TTabelasAdmin *ComDetalhe(const QString &sql) {
        TTabelasAdmin *e = Aberto(sql);
        sql::LigarGrade(e->DbgQuery, e->Fonte(e->Dados->AuxGen));
        e->BtIncluirAux->setEnabled(true);
        e->BtAlterarAux->setEnabled(true);
        e->BtExcluirAux->setEnabled(true);
        return e;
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

    // The detail follows the main row: only the rows of its product and company.
    ASSERT_TRUE(kits->Locate("empresa;codigoproduto", QVariantList{"Loja", "P2"}));
    EXPECT_EQ(itens->RecordCount(), 1);
    ASSERT_TRUE(kits->Locate("empresa;codigoproduto", QVariantList{"Loja", "P1"}));
    ASSERT_EQ(itens->RecordCount(), 2);

    // On the starting row, which has no stock-discharge company, no item may follow.
    ASSERT_TRUE(itens->Locate("codigo", QString()));
    EXPECT_TRUE(Cancelou([&] { e->BtIncluirAuxClick(); }));
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana empresa não pode ficar em branco !!!");
    EXPECT_EQ(itens->State(), sql::DatasetState::Browse);

    // From an item: the kit's keys, and the kit's company as the first discharge company.
    ASSERT_TRUE(itens->Locate("codigo", QStringLiteral("M1")));
    e->BtIncluirAuxClick();
    ASSERT_EQ(itens->State(), sql::DatasetState::Insert);
    EXPECT_EQ(Texto(itens, "empresa"), "Loja");
    EXPECT_EQ(Texto(itens, "codigoproduto"), "P1");
    EXPECT_EQ(Texto(itens, "empresabaixa"), "Loja");
    itens->FindField("codigo")->SetAsString("M2");
    itens->FindField("empresabaixa")->SetAsString("Deposito");
    itens->FindField("qtde")->SetValue(2);
    e->BtSalvarAuxClick();

    // Saved: this kit's starting row is gone, every other kit's stays; grid and detail stay
    // on the kit and the row written.
    EXPECT_EQ(Restantes("kitprima", "codigo"), "Loja/P1/M1,Loja/P1/M2,Loja/P2/,Outra/P1/-");
    EXPECT_EQ(Texto(kits, "codigoproduto"), "P1");
    EXPECT_EQ(Texto(kits, "empresa"), "Loja");
    EXPECT_EQ(itens->RecordCount(), 2);
    EXPECT_EQ(Texto(itens, "codigo"), "M2");
    // The next item takes the discharge company saved last.
    EXPECT_EQ(UltimaEmpresaBaixa, "Deposito");
    e->BtIncluirAuxClick();
    EXPECT_EQ(Texto(itens, "empresabaixa"), "Deposito");
    e->BtCancelarAuxClick();

    // Deleting an item tidies the same way.
    Preparar("insert into kitprima (empresa,codigoproduto,codigo) values ('Loja','P1','')");
    e->BtExcluirAuxClick();
    EXPECT_EQ(Restantes("kitprima", "codigo"), "Loja/P1/M1,Loja/P2/,Outra/P1/-");
}

TEST_F(Detalhes, KitDeProcessosComecaComUmEGuardaOsOutrosKits) {
    catalogo->CriaKitProcesso();
    Preparar("insert into kitprocesso (empresa,codigoproduto,qtde,id_prodativ) values "
             "('Loja','P1',NULL,NULL),('Loja','P1',3,5),('Loja','P2',NULL,NULL)");
    TTabelasAdmin *e = ComDetalhe("select * from kitprocesso group by empresa,codigoproduto order by empresa,codigoproduto");
    sql::Dataset *kits = e->Dados->TabGen, *itens = e->Dados->AuxGen;
    ASSERT_TRUE(kits->Locate("empresa;codigoproduto", QVariantList{"Loja", "P1"}));
    // Only the rows with a quantity are processes.
    ASSERT_EQ(itens->RecordCount(), 1);
    e->BtIncluirAuxClick();
    EXPECT_EQ(Texto(itens, "qtde"), "1");
    EXPECT_EQ(Texto(itens, "codigoproduto"), "P1");
    itens->FindField("id_prodativ")->SetValue(7);
    e->BtSalvarAuxClick();
    EXPECT_EQ(Restantes("kitprocesso", "qtde"), "Loja/P1/1.0000,Loja/P1/3.0000,Loja/P2/-");
    EXPECT_EQ(itens->RecordCount(), 2);
}

TEST_F(Detalhes, ItensDaTabelaDePrecoEPerguntasSeguemALinhaPrincipal) {
    catalogo->CriaEstoquePreco();
    Preparar("insert into estoquepreco (tabelacodigo,empresa,codigo,descricao) values "
             "(1,'Loja','',''),(1,'Loja','9','Prego'),(2,'Outra','','D''Ávila'),(2,'Outra','8','Cola')");
    TTabelasAdmin *e = ComDetalhe("select * from estoquepreco where codigo='' order by tabelacodigo");
    sql::Dataset *tabelas = e->Dados->TabGen, *itens = e->Dados->AuxGen;
    const struct {
        int tabela;
        const char *empresa, *item;
    } casos[] = {{2, "Outra", "8"}, {1, "Loja", "9"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        ASSERT_TRUE(tabelas->Locate("tabelacodigo", c.tabela));
        ASSERT_EQ(itens->RecordCount(), 1);
        EXPECT_EQ(Texto(itens, "codigo"), c.item);
        e->BtIncluirAuxClick();
        EXPECT_EQ(Texto(itens, "tabelacodigo"), QString::number(c.tabela));
        EXPECT_EQ(Texto(itens, "empresa"), c.empresa);
        e->BtCancelarAuxClick();
    }
    // Without the insert button no detail row starts.
    e->BtIncluirAux->setEnabled(false);
    EXPECT_TRUE(Cancelou([&] { e->BtIncluirAuxClick(); }));
    EXPECT_EQ(itens->State(), sql::DatasetState::Browse);
}

void Tecla(QWidget *alvo, int tecla) {
    QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
    QCoreApplication::sendEvent(alvo, &e);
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
    e->show();
    grade->show();
    auto *modelo = qobject_cast<sql::DatasetModel *>(grade->model());
    ASSERT_NE(modelo, nullptr);
    const int preco = modelo->columnOf("preco");
    ASSERT_GE(preco, 0);
    const auto precos = [&] { return Valor("select group_concat(codigo,'=',round(preco) order by codigo) from estoquepreco "
                                           "where codigo<>''"); };
    // A cell typed into, opened by F2 or by a click, and left with Enter.
    const auto digitar = [&](const char *codigo, bool f2, const QString &texto) {
        ASSERT_TRUE(itens->Locate("codigo", QString(codigo)));
        const QModelIndex celula = modelo->index(itens->CurrentViewRow(), preco);
        grade->setCurrentIndex(celula);
        grade->setFocus();
        if (f2) Tecla(grade, Qt::Key_F2);
        else grade->edit(celula);
        auto *editor = grade->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr) << codigo;
        editor->setText(texto);
        editor->setModified(true);
        Tecla(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        Tecla(grade, Qt::Key_Return);
    };

    for (QPushButton *b : {e->BtIncluirAux, e->BtAlterarAux, e->BtExcluirAux}) b->setEnabled(false);
    digitar("9", true, "1");
    digitar("8", false, "2");
    e->BtSalvarAuxClick();
    EXPECT_EQ(precos(), "8=5,9=21");
    EXPECT_NE(itens->State(), sql::DatasetState::Edit);
    EXPECT_TRUE(roteiro.ultimoTexto().endsWith("você não tem direito a alterar este arquivo, operação abortada !!!"))
        << roteiro.ultimoTexto().toStdString();
    // Enter on a row, and deleting, need their rights too.
    ASSERT_TRUE(itens->Locate("codigo", QString("9")));
    Tecla(grade, Qt::Key_Return);
    EXPECT_TRUE(Cancelou([&] { itens->Delete(); }));
    EXPECT_EQ(precos(), "8=5,9=21");

    // With the right the typed prices are saved.
    e->BtAlterarAux->setEnabled(true);
    digitar("9", true, "1");
    digitar("8", false, "2");
    e->BtSalvarAuxClick();
    EXPECT_EQ(precos(), "8=2,9=1");
}

}  // namespace

