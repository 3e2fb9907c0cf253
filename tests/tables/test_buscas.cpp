// F3 look-ups of the named datasets and of the detail grid, the detail grid's keys and rights,
// and the keys of the text pages and data edits.
#include "ambiente_tabelas.h"

#include "core/f3ajudasql.h"
#include "database/consultadataset.h"
#include "database/zvdb.h"
#include "platform/sql/gridmodel.h"
#include "support/roteiro.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

using namespace zv;
using namespace zv::teste;

namespace {

class Buscas : public EditorTabelas {
protected:
    void SetUp() override {
        EditorTabelas::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        m_anterior = ui::ZvForm::DefinirExecutorModal([this](ui::ZvForm *f) {
            auto *busca = qobject_cast<TF3AjudaSql *>(f);
            if (!busca) return 0;
            ++buscas;
            consulta = busca->Query->Sql();
            titulo = busca->windowTitle();
            // The user takes the first row of the list with Enter.
            Mostrar(busca);
            ClicarCelula(busca->DbgF3, 0);
            Tecla(busca, Qt::Key_Return);
            return 0;
        });
    }
    void TearDown() override {
        ui::ZvForm::DefinirExecutorModal(m_anterior);
        EditorTabelas::TearDown();
    }
    // A click on the named column of the grid's highlighted row (the first when none).
    static void Posicionar(QTableView *grade, const char *campo) {
        ASSERT_GE(ColunaDe(grade, campo), 0) << campo;
        ClicarCelula(grade, qMax(0, LinhaDestacada(grade)), campo);
    }
    // The editor shown with the detail grid on AuxGen, opened on the statement.
    TTabelasAdmin *ComDetalhe(const QString &principal, const QString &detalhe) {
        TTabelasAdmin *e = Novo();
        e->Dados->TabGen->SetSql(principal);
        sql::Dataset *itens = e->Dados->AuxGen;
        EXPECT_TRUE(AbreSql(*itens, &ZvDb->Rede, detalhe));
        sql::LigarGrade(e->DbgQuery, e->Fonte(itens));
        return Exibido(e, e->Dados->TabGen, QString(), "EIA");
    }

    int buscas = 0;
    QString consulta, titulo;

private:
    ui::ZvForm::ExecutorModal m_anterior;
};

TEST_F(Buscas, F3DosConjuntosNomeadosEDaTabelaPrincipal) {
    catalogo->CriaVendedor();
    catalogo->CriaDepartamento();
    catalogo->CriaConvenio();
    catalogo->CriaProcede();
    catalogo->CriaRateio();
    catalogo->CriaCcustos();
    catalogo->CriaCcustop();
    catalogo->CriaPriSec();
    catalogo->CriaEstoque();
    catalogo->CriaCodOrigFornec();
    Preparar("delete from vendedor");
    Preparar("insert into vendedor (recno,apelido,setor,direitosenha) values (42,'Bia','Caixa','x')");
    Preparar("insert into departamento (empresa,descricao) values ('Loja','Vendas')");
    Preparar("delete from convenio");
    Preparar("delete from procede");
    Preparar("insert into convenio (planosaude) values ('D''Ávila')");
    Preparar("insert into procede (descricao,planosaude) values ('Consulta','D''Ávila')");
    Preparar("insert into rateio (empresa,principalratiar) values ('Loja','PESSOAL')");
    Preparar("insert into estoque (codigo,empresa,descricao,tipoproduto,ativo) values ('7','Loja','Parafuso',"
             "'Produto','S')");
    Preparar("insert into codorigfornec (empresa) values ('Loja')");

    const struct {
        sql::Dataset *TTabela::*nomeado;  // or the main dataset on `sql`
        const char *sql, *campo, *de, *filtro, *titulo, *destino, *valor;
    } casos[] = {
        {&TTabela::Departamento, "", "substituto", "from vendedor",
         "apelido<>''  and direitosenha<>''", "Relação de Funcionários", "id_substituto", "42"},
        {&TTabela::Convenio, "", "tabelaprocedimento", "from procede", "PlanoSaude='D\\'Ávila'",
         "Tabela de Procedimentos", "tabelaprocedimento", "D'Ávila"},
        // The centre has plans of its own: its plans; otherwise every plan.
        {&TTabela::Rateio, "", "secundarioratiar", "from prisec", "principal='PESSOAL'", "Plano de Contas Destino",
         "secundarioratiar", nullptr},
        {nullptr, "select * from codorigfornec", "codigo", "from estoque", "Empresa='Loja' and ativo<>'N'",
         "Relação de Produtos e Matéria prima", "codigo", "7"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        buscas = 0;
        TTabelasAdmin *e = Novo();
        sql::Dataset *ds = c.nomeado ? e->Dados->*c.nomeado : e->Dados->TabGen;
        if (!c.nomeado) {
            ds->SetSql(QString::fromLatin1(c.sql));
            ds->AddCalcField(QStringLiteral("descricaoproduto"), sql::FieldType::String, 80);
        }
        Exibido(e, ds, QString(), "A");
        ASSERT_FALSE(ds->IsEmpty());
        Posicionar(e->Grid1, c.campo);
        Tecla(e, Qt::Key_F3);
        ASSERT_EQ(buscas, 1);
        EXPECT_TRUE(consulta.contains(QString::fromUtf8(c.de), Qt::CaseInsensitive)) << consulta.toStdString();
        EXPECT_TRUE(consulta.contains(QString::fromUtf8(c.filtro))) << consulta.toStdString();
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        if (c.valor) EXPECT_EQ(Texto(ds, c.destino), QString::fromUtf8(c.valor));
        else EXPECT_FALSE(Texto(ds, c.destino).isEmpty());
    }
    // The product's description follows the chosen code.
    EXPECT_EQ(Texto(editores.last()->Dados->TabGen, "descricaoproduto"), "Parafuso");

    // A centre without plans of its own lists every plan.
    Preparar("update rateio set principalratiar='SEM PLANOS'");
    TTabelasAdmin *e = NomeadoNaTela(&TTabela::Rateio, "A");
    Posicionar(e->Grid1, "secundarioratiar");
    buscas = 0;
    Tecla(e, Qt::Key_F3);
    ASSERT_EQ(buscas, 1);
    EXPECT_TRUE(consulta.contains("from ccustos", Qt::CaseInsensitive)) << consulta.toStdString();
}

TEST_F(Buscas, GradeDeDetalheTeclasDireitosEF3) {
    catalogo->CriaEstoque();
    catalogo->CriaEstoquePreco();
    Preparar("insert into estoque (codigo,empresa,descricao) values ('9','Loja','Prego'),('8','Outra','Cola')");
    Preparar("insert into estoquepreco (tabelacodigo,empresa,codigo,preco) values (1,'Loja','1',5)");
    RoteiroMensagens roteiro;
    TTabelasAdmin *e = ComDetalhe("select * from estoquepreco", "select * from estoquepreco where tabelacodigo=1");
    sql::Dataset *itens = e->Dados->AuxGen;
    Posicionar(e->DbgQuery, "codigo");

    // Without the right to change a detail row the look-up does not open.
    Tecla(e, Qt::Key_F3);
    EXPECT_EQ(buscas, 0);
    EXPECT_EQ(roteiro.ultimoTexto(), "você não tem direito a alterar essa tabela !!!");
    EXPECT_EQ(itens->State(), sql::DatasetState::Browse);

    // With it, the products of the main row's company, the choice into the detail row.
    e->BtAlterarAux->setEnabled(true);
    Tecla(e, Qt::Key_F3);
    ASSERT_EQ(buscas, 1);
    EXPECT_TRUE(consulta.contains("where empresa='Loja'")) << consulta.toStdString();
    EXPECT_EQ(titulo, "Tabela de Produtos");
    EXPECT_EQ(Texto(itens, "codigo"), "9");

    // Enter on the last column posts the row; without the insert right no row follows.
    const int ultima = e->DbgQuery->model()->columnCount() - 1;
    ClicarCelula(e->DbgQuery, 0, ultima);
    Tecla(e, Qt::Key_Return);
    EXPECT_EQ(itens->State(), sql::DatasetState::Browse);
    EXPECT_EQ(Valor("select codigo from estoquepreco where tabelacodigo=1"), "9");
    EXPECT_EQ(e->DbgQuery->currentIndex().column(), 0);
    Tecla(e, Qt::Key_Insert);
    EXPECT_EQ(itens->State(), sql::DatasetState::Browse);

    // With it, Enter on the last column adds the next row; Up takes it back; F3 on a new row
    // needs the insert right.
    e->BtIncluirAux->setEnabled(true);
    ClicarCelula(e->DbgQuery, 0, ultima);
    Tecla(e, Qt::Key_Return);
    EXPECT_EQ(itens->State(), sql::DatasetState::Insert);
    EXPECT_EQ(e->DbgQuery->currentIndex().column(), 0);
    e->BtIncluirAux->setEnabled(false);
    Posicionar(e->DbgQuery, "codigo");
    Tecla(e, Qt::Key_F3);
    EXPECT_EQ(buscas, 1);
    EXPECT_EQ(roteiro.ultimoTexto(), "você não tem direito a incluir nessa tabela !!!");
    Tecla(e, Qt::Key_Up);
    EXPECT_EQ(itens->State(), sql::DatasetState::Browse);
    EXPECT_EQ(itens->RecordCount(), 1);
    // Ctrl+Del never deletes a detail row.
    Tecla(e, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Valor("select count(*) from estoquepreco"), "1");
}

TEST_F(Buscas, DetalheSemLinhaPrincipalEEntrarNoDetalheGravaAPrincipal) {
    catalogo->CriaCivil();
    RoteiroMensagens roteiro;
    TTabelasAdmin *e = ComDetalhe("select * from civil where 1=0", "select * from civil");
    sql::Dataset *itens = e->Dados->AuxGen;
    e->BtIncluirAux->setEnabled(true);
    e->BtExcluirAux->setEnabled(true);
    ClicarBotao(e, "BtIncluirAux");
    ASSERT_EQ(itens->State(), sql::DatasetState::Insert);
    // A detail row without a main row is refused and nothing is written.
    const QString antes = Valor("select count(*) from civil");
    ClicarBotao(e, "BtSalvarAux");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, tabela principal esta vazia !!!");
    EXPECT_EQ(itens->State(), sql::DatasetState::Browse);
    EXPECT_EQ(Valor("select count(*) from civil"), antes);
    // Deleting from an empty detail says so.
    TTabelasAdmin *vazio = ComDetalhe("select * from civil where 1=0", "select * from civil where 1=0");
    vazio->BtExcluirAux->setEnabled(true);
    ClicarBotao(vazio, "BtExcluirAux");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, arquivo vazio !!!");

    // Entering the detail grid or a text page saves the main row being edited.
    TTabelasAdmin *f = ComDetalhe("select * from civil order by descricao", "select * from civil");
    sql::Dataset *ds = f->Dados->TabGen;
    // The text pages as a table with texts shows them.
    f->Pg->setTabVisible(f->Pg->indexOf(f->PgWord1), true);
    f->PgAux->setTabVisible(f->PgAux->indexOf(f->PgAux3), true);
    f->PgAux->show();
    const struct {
        QWidget *alvo, *pagina, *clicado;
    } alvos[] = {{f->DbgQuery, f->PgQuery, f->DbgQuery->viewport()},
                 {f->DbWord1, f->PgWord1, f->DbWord1->viewport()},
                 {f->DbWordAux3, f->PgQuery, f->DbWordAux3->viewport()}};
    for (const auto &a : alvos) {
        QWidget *alvo = a.alvo;
        SCOPED_TRACE(alvo->objectName().toStdString());
        TrocarAba(f->Pg, f->Pg->indexOf(a.pagina));
        if (alvo == f->DbWordAux3) TrocarAba(f->PgAux, f->PgAux->indexOf(f->PgAux3));
        const QString novo = QStringLiteral("NOVO ") + alvo->objectName().toUpper();
        ASSERT_NE(DigitarNaCelula(f->Grid1, 0, "descricao", novo), nullptr);
        Clicar(a.clicado);
        EXPECT_TRUE(alvo->hasFocus());
        EXPECT_EQ(ds->State(), sql::DatasetState::Browse);
        EXPECT_EQ(Valor("select count(*) from civil where descricao='" + novo + "'"), "1");
    }
}

TEST_F(Buscas, EnterNaEdicaoDeDadosPassaAoProximoControle) {
    TTabelasAdmin *e = Novo();
    e->Pg->show();
    e->Pg->setTabVisible(e->Pg->indexOf(e->PgImagem), true);
    e->DbNomeImagem->show();
    Mostrar(e);
    TrocarAba(e->Pg, e->Pg->indexOf(e->PgImagem));
    Clicar(e->DbNomeImagem);
    ASSERT_TRUE(e->DbNomeImagem->hasFocus());
    Tecla(e, Qt::Key_Return);
    EXPECT_FALSE(e->DbNomeImagem->hasFocus());
    EXPECT_NE(QApplication::focusWidget(), nullptr);
    e->close();
}

}  // namespace
