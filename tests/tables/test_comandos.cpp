// Record commands and keys of the editor's grid, and the F3 look-ups.
#include "ambiente_tabelas.h"

#include "core/f3ajudasql.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/controles.h"
#include "support/roteiro.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

class Comandos : public EditorTabelas {
protected:
    void SetUp() override {
        EditorTabelas::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->CriaCivil();
        catalogo->CriaEstado();
        catalogo->CriaCfBlob();
    }
    void TearDown() override {
        confirmaexclusao = false;
        EditorTabelas::TearDown();
    }
    int Linhas(const char *tabela) { return Valor(QStringLiteral("select count(*) from ") + tabela).toInt(); }
};

TEST_F(Comandos, ExcluirConformeAOpcaoEAGradeVazia) {
    const struct {
        bool opcao, vazia;
        const char *resposta;
        int perguntas, restantes;
    } casos[] = {
        {false, true, "", 0, 5},   // nothing to delete, nothing asked
        {false, false, "", 0, 4},  // deleted at once
        {true, true, "SIM", 1, 4}, // asked even on an empty grid
        {true, false, "NAO", 1, 4},
        {true, false, "SIM", 1, 3},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.opcao << c.vazia << c.resposta);
        confirmaexclusao = c.opcao;
        RoteiroMensagens roteiro({QString::fromLatin1(c.resposta)});
        TTabelasAdmin *e = NaTela(c.vazia ? "select * from civil where 1=0" : "select * from civil order by descricao");
        ClicarBotao(e, "BtExcluir");
        EXPECT_EQ(roteiro.mostradas.size(), c.perguntas);
        if (c.perguntas) {
            EXPECT_EQ(roteiro.ultimoTexto(), "Ana, deseja excluir este registro ?");
            EXPECT_EQ(roteiro.mostradas.last().titulo, "Responda-me");
        }
        EXPECT_EQ(Linhas("civil"), c.restantes);
    }
}

TEST_F(Comandos, ExcluirTabelaDePrecoLevaTodasAsSuasLinhas) {
    catalogo->CriaEstoquePreco();
    Preparar("insert into estoquepreco (tabelacodigo,empresa,codigo) values (1,'A','1'),(1,'A','2'),(1,'A','3'),"
             "(2,'A','1')");
    confirmaexclusao = true;
    RoteiroMensagens roteiro({"SIM"});
    TTabelasAdmin *e = NaTela("select * from estoquepreco order by tabelacodigo");
    ClicarBotao(e, "BtExcluir");
    ASSERT_EQ(roteiro.mostradas.size(), 2);
    EXPECT_EQ(roteiro.mostradas[0].texto,
              "Ana, atenção. Excluir a tabela todos os produtos associados serão excluídos tambem !!!");
    EXPECT_EQ(Linhas("estoquepreco"), 1);
    EXPECT_EQ(e->Dados->TabGen->RecordCount(), 1);
}

TEST_F(Comandos, AtalhosEnterEVirgulaDecimal) {
    TTabelasAdmin *e = NaTela("select * from estado order by codigo", "estado");
    sql::Dataset *ds = e->Dados->TabGen;
    ASSERT_FALSE(ds->IsEmpty());
    // A cell typed over and left: the row is pending with the grid focused.
    DigitarNaCelula(e->Grid1, 0, "descricao", "ALTERADO");
    ClicarCelula(e->Grid1, 0, "codigo");
    ASSERT_EQ(ds->State(), sql::DatasetState::Edit);
    // Alt+Shift+S is not Alt+S; Alt+S saves only while Salvar is enabled.
    Tecla(e, Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(ds->State(), sql::DatasetState::Edit);
    e->BtGravar->setEnabled(false);
    Tecla(e, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(ds->State(), sql::DatasetState::Edit);
    e->BtGravar->setEnabled(true);
    Tecla(e, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(ds->State(), sql::DatasetState::Browse);
    EXPECT_EQ(Valor("select descricao from estado order by codigo limit 1"), "ALTERADO");
    // Ctrl+Del never deletes.
    const int antes = ds->RecordCount();
    Tecla(e, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ds->RecordCount(), antes);
    EXPECT_EQ(Valor("select count(*) from estado").toInt(), antes);
    // Any other key brings the caps-lock panel up to date.
    e->Status->Painel(1)->clear();
    Tecla(e, Qt::Key_Right);
    EXPECT_TRUE(e->Status->Painel(1)->text() == QString::fromUtf8("MAIÚSCULAS") ||
                e->Status->Painel(1)->text() == QString::fromUtf8("minúsculas"))
        << e->Status->Painel(1)->text().toStdString();

    // Enter moves right, and on the last column posts and goes back to the first.
    const int ultima = e->Grid1->model()->columnCount() - 1;
    ClicarCelula(e->Grid1, 1, 0);
    Tecla(e, Qt::Key_Return);
    EXPECT_EQ(e->Grid1->currentIndex().column(), 1);
    DigitarNaCelula(e->Grid1, 1, "descricao", "EDITADO");
    ClicarCelula(e->Grid1, 1, ultima);
    ASSERT_EQ(ds->State(), sql::DatasetState::Edit);
    Tecla(e, Qt::Key_Return);
    EXPECT_EQ(ds->State(), sql::DatasetState::Browse);
    EXPECT_EQ(e->Grid1->currentIndex().column(), 0);
    EXPECT_EQ(e->Grid1->currentIndex().row(), 1);
    EXPECT_EQ(Valor("select count(*) from estado where descricao='EDITADO'"), "1");

    // A point typed in a number column is a comma.
    const int icms = ColunaDe(e->Grid1, "icmsvenda");
    ASSERT_GE(icms, 0);
    ClicarCelula(e->Grid1, 0, icms);
    Digitar(e, "1.5");
    QWidget *editor = EditorAberto(e->Grid1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->property("text").toString(), "1,5");
    Esc(e);
    // In a text column the point stays.
    ClicarCelula(e->Grid1, 0, "descricao");
    EXPECT_EQ(e->Grid1->currentIndex().column(), ColunaDe(e->Grid1, "descricao"));
    Digitar(e, "a.b");
    editor = EditorAberto(e->Grid1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->property("text").toString(), "a.b");
    Esc(e);
    e->close();
}

TEST_F(Comandos, SalvarGuardaOQueSeDigitaNaCelulaSemEnter) {
    // A new row: the text still in the cell editor is what gets saved, not refused as blank.
    teste::RoteiroMensagens roteiro;
    TTabelasAdmin *e = NaTela("select * from civil order by descricao");
    ClicarBotao(e, "BtIncluir");
    ASSERT_NE(DigitarNaCelula(e->Grid1, LinhaDestacada(e->Grid1), "descricao", "Viúvo Teste"), nullptr);
    ClicarBotao(e, "BtGravar");
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(e->Dados->TabGen->State(), sql::DatasetState::Browse);
    EXPECT_EQ(Valor("select count(*) from civil where descricao='Viúvo Teste'"), "1");
    e->close();
}

TEST_F(Comandos, FiltroDosProdutosDoKit) {
    const struct {
        const char *ligadas, *empresa, *filtro;
    } casos[] = {
        {"", "", ""},
        {"", "Loja", " where empresa='Loja'"},
        {"kitexibirservico", "", " where (tipoproduto='Serviço')"},
        {"kitexibirservico,kitexibirproduto,kitexibirmatprima,kitexibirlocacao", "D'Ávila",
         " where (tipoproduto='Serviço' or  tipoproduto='produto' or  tipoproduto='matéria prima' or  "
         "tipoproduto='locação') and empresa='D\\'Ávila'"},
        {"kitexibirproduto,kitexibirlocacao", "", " where ( tipoproduto='produto' or  tipoproduto='locação')"},
    };
    for (const auto &c : casos) {
        Preparar("delete from cfblob");
        for (const QString &nome : QString::fromLatin1(c.ligadas).split(',', Qt::SkipEmptyParts))
            Preparar("insert into cfblob (nome,status) values ('" + nome + "','T')");
        EXPECT_EQ(FiltroProdutosKit(QString::fromUtf8(c.empresa)), QString::fromUtf8(c.filtro)) << c.ligadas;
    }
}

TEST_F(Comandos, F3GravaAContaEscolhidaComApostrofo) {
    catalogo->CriaConta();
    catalogo->CriaFormaPag();
    Preparar("delete from conta");
    Preparar("insert into conta (ClienteConta) values ('D''Ávila 01')");
    Preparar("insert into formapag (descricao) values ('Boleto')");
    QString consulta;
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *busca = qobject_cast<TF3AjudaSql *>(f);
        if (!busca) return 0;
        consulta = busca->Query->Sql();
        // The look-up's first row chosen with Enter.
        Mostrar(busca);
        ClicarCelula(busca->DbgF3, 0);
        Tecla(busca, Qt::Key_Return);
        return 0;
    });
    TTabelasAdmin *e = NaTela("select * from formapag");
    ClicarCelula(e->Grid1, 0, "clienteconta");
    Tecla(e, Qt::Key_F3);
    ui::ZvForm::DefinirExecutorModal(anterior);
    EXPECT_TRUE(consulta.contains("from conta")) << consulta.toStdString();
    EXPECT_EQ(Texto(e->Dados->TabGen, "ClienteConta"), "D'Ávila 01");
}

TEST_F(Comandos, F3NoProdutoDoKitPedePrimeiroAEmpresa) {
    catalogo->CriaKit();
    Preparar("insert into kit (kitcodigo,sequencia,empresa,codigoproduto) values ('K1',1,'','')");
    RoteiroMensagens roteiro;
    TTabelasAdmin *e = NomeadoNaTela(&TTabela::Kit);
    ASSERT_FALSE(e->Dados->Kit->IsEmpty());
    ClicarCelula(e->Grid1, 0, "codigoproduto");
    Tecla(e, Qt::Key_F3);
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, defina primeiro qual a empresa !!!");
    EXPECT_EQ(e->Grid1->currentIndex().column(), ColunaDe(e->Grid1, "empresa"));
}

}  // namespace
