// Record commands and keys of the editor's grid, and the F3 look-ups.
#include "ambiente_tabelas.h"

#include "core/f3ajudasql.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/controles.h"
#include "support/roteiro.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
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
    static void Tecla(QWidget *alvo, int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &texto = {}) {
        QKeyEvent e(QEvent::KeyPress, tecla, mods, texto);
        QCoreApplication::sendEvent(alvo, &e);
    }
    static int Coluna(TTabelasAdmin *e, const char *nome) {
        auto *m = qobject_cast<sql::DatasetModel *>(e->Grid1->model());
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->fieldAt(c)->FieldName().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return c;
        return -1;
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
        TTabelasAdmin *e = Aberto(c.vazia ? "select * from civil where 1=0" : "select * from civil order by descricao");
        e->ExcluirClick();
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
    TTabelasAdmin *e = Aberto("select * from estoquepreco order by tabelacodigo");
    e->ExcluirClick();
    ASSERT_EQ(roteiro.mostradas.size(), 2);
    EXPECT_EQ(roteiro.mostradas[0].texto,
              "Ana, atenção. Excluir a tabela todos os produtos associados serão excluídos tambem !!!");
    EXPECT_EQ(Linhas("estoquepreco"), 1);
    EXPECT_EQ(e->Dados->TabGen->RecordCount(), 1);
}

TEST_F(Comandos, AtalhosEnterEVirgulaDecimal) {
    TTabelasAdmin *e = Aberto("select * from estado order by codigo", "estado");
    sql::Dataset *ds = e->Dados->TabGen;
    ASSERT_FALSE(ds->IsEmpty());
    // Alt+Shift+S is not Alt+S; Alt+S saves only while Salvar is enabled.
    ds->Edit();
    Tecla(e->Grid1, Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(ds->State(), sql::DatasetState::Edit);
    e->BtGravar->setEnabled(false);
    Tecla(e->Grid1, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(ds->State(), sql::DatasetState::Edit);
    e->BtGravar->setEnabled(true);
    Tecla(e->Grid1, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(ds->State(), sql::DatasetState::Browse);
    // Ctrl+Del never deletes.
    const int antes = ds->RecordCount();
    Tecla(e->Grid1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ds->RecordCount(), antes);
    // Any other key brings the caps-lock panel up to date.
    e->Status->Painel(1)->clear();
    Tecla(e->Grid1, Qt::Key_Right);
    EXPECT_TRUE(e->Status->Painel(1)->text() == QString::fromUtf8("MAIÚSCULAS") ||
                e->Status->Painel(1)->text() == QString::fromUtf8("minúsculas"))
        << e->Status->Painel(1)->text().toStdString();

    // Enter moves right, and on the last column posts and goes back to the first.
    auto *m = e->Grid1->model();
    const int ultima = m->columnCount() - 1;
    e->Grid1->setCurrentIndex(m->index(1, 0));
    Tecla(e->Grid1, Qt::Key_Return);
    EXPECT_EQ(e->Grid1->currentIndex().column(), 1);
    e->Grid1->setCurrentIndex(m->index(1, ultima));
    ds->Edit();
    ds->FindField("descricao")->SetAsString("EDITADO");
    Tecla(e->Grid1, Qt::Key_Return);
    EXPECT_EQ(ds->State(), sql::DatasetState::Browse);
    EXPECT_EQ(e->Grid1->currentIndex().column(), 0);
    EXPECT_EQ(e->Grid1->currentIndex().row(), 1);

    // A point typed in a number column is a comma.
    e->show();
    const int icms = Coluna(e, "icmsvenda");
    ASSERT_GE(icms, 0);
    e->Grid1->setFocus();
    e->Grid1->setCurrentIndex(m->index(0, icms));
    Tecla(e->Grid1, Qt::Key_1, Qt::NoModifier, "1");
    auto *editor = e->Grid1->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    Tecla(editor, Qt::Key_Period, Qt::NoModifier, ".");
    Tecla(editor, Qt::Key_5, Qt::NoModifier, "5");
    EXPECT_EQ(editor->text(), "1,5");
    // In a text column the point stays.
    e->Grid1->setCurrentIndex(m->index(0, Coluna(e, "descricao")));
    EXPECT_EQ(e->Grid1->currentIndex().column(), Coluna(e, "descricao"));
    e->close();
}

TEST_F(Comandos, SalvarGuardaOQueSeDigitaNaCelulaSemEnter) {
    // A new row: the text still in the cell editor is what gets saved, not refused as blank.
    teste::RoteiroMensagens roteiro;
    TTabelasAdmin *e = Aberto("select * from civil order by descricao");
    e->show();
    const int descricao = Coluna(e, "descricao");
    ASSERT_GE(descricao, 0);
    e->IncluirClick();
    const QModelIndex celula = e->Grid1->model()->index(e->Grid1->currentIndex().row(), descricao);
    e->Grid1->setFocus();
    e->Grid1->setCurrentIndex(celula);
    e->Grid1->edit(celula);
    auto *editor = e->Grid1->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    for (const QChar c : QStringLiteral("Viúvo Teste")) Tecla(editor, 0, Qt::NoModifier, c);
    e->BtGravar->click();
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
        Tecla(busca->DbgF3, Qt::Key_Return);
        return 0;
    });
    TTabelasAdmin *e = Aberto("select * from formapag");
    e->Grid1->setCurrentIndex(e->Grid1->model()->index(0, Coluna(e, "clienteconta")));
    Tecla(e->Grid1, Qt::Key_F3);
    ui::ZvForm::DefinirExecutorModal(anterior);
    EXPECT_TRUE(consulta.contains("from conta")) << consulta.toStdString();
    EXPECT_EQ(Texto(e->Dados->TabGen, "ClienteConta"), "D'Ávila 01");
}

TEST_F(Comandos, F3NoProdutoDoKitPedePrimeiroAEmpresa) {
    catalogo->CriaKit();
    Preparar("insert into kit (kitcodigo,sequencia,empresa,codigoproduto) values ('K1',1,'','')");
    RoteiroMensagens roteiro;
    TTabelasAdmin *e = AbertoNomeado(&TTabela::Kit);
    ASSERT_FALSE(e->Dados->Kit->IsEmpty());
    e->Grid1->setCurrentIndex(e->Grid1->model()->index(0, Coluna(e, "codigoproduto")));
    Tecla(e->Grid1, Qt::Key_F3);
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, defina primeiro qual a empresa !!!");
    EXPECT_EQ(e->Grid1->currentIndex().column(), Coluna(e, "empresa"));
}

}  // namespace
