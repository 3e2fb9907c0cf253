// The filter panel: criteria from the filled edits, bound values, the count in the caption,
// and the rules that differ (one criterion only, check boxes, the vaccine doses, whole days).
#include "ambiente_tabelas.h"

#include "platform/sql/gridmodel.h"
#include "support/roteiro.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

class Filtros : public EditorTabelas {
protected:
    void Digitar(TTabelasAdmin *e, const char *edicao, const QString &texto) {
        QLineEdit *ed = e->EdicaoFiltro(QString::fromLatin1(edicao));
        ASSERT_NE(ed, nullptr) << edicao;
        ed->setText(texto);
    }
    void Limpar(TTabelasAdmin *e, std::initializer_list<const char *> edicoes) {
        for (const char *n : edicoes) Digitar(e, n, QString());
    }
};

TEST_F(Filtros, CidadesComValoresLigadosEAContagemNaLegenda) {
    catalogo->CriaCidade();
    Preparar("insert into cidade (cidadecodigo,cidade) values ('3550308','São Paulo'),('3548500','Santa Bárbara D''Oeste'),"
             "('3304557','Rio de Janeiro'),('3500001','Paulo 50%'),('3500002','Paulo 500')");
    TTabelasAdmin *e = Aberto("select * from cidade order by cidade", "cidade");
    sql::Dataset *ds = e->Dados->TabGen;
    CampoOrdem = QStringLiteral("cidade");
    e->FiltroClick();
    EXPECT_TRUE(e->PnFiltrar->isVisibleTo(e));

    Digitar(e, "FtCidadeCodigo", "35");
    Digitar(e, "FtCidadeDescricao", "Paulo");
    e->SigaFiltrarClick();
    EXPECT_EQ(ds->Sql(), "select * from cidade  where cidadecodigo like :f1 and cidade like :f2 order by cidade");
    EXPECT_EQ(FiltroAtual, " where cidadecodigo like :f1 and cidade like :f2");
    ASSERT_EQ(e->ValoresFiltro.size(), 2);
    EXPECT_EQ(e->ValoresFiltro[0].second.toString(), "35%");
    EXPECT_EQ(e->ValoresFiltro[1].second.toString(), "%Paulo%");
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(e->windowTitle(), "Cidades - 3 Registro(s)");
    EXPECT_FALSE(e->PnFiltrar->isVisibleTo(e));
    EXPECT_EQ(e->BtFiltro->toolTip(), "Filtro ativo");

    // Typed text is text: an apostrophe matches itself, a "%" is no wildcard.
    const struct {
        const char *codigo, *descricao;
        int linhas;
    } casos[] = {{"", "D'Oeste", 1}, {"", "50%", 1}, {"3'", "", 0}, {"", "", 5}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + "|" + c.descricao);
        Digitar(e, "FtCidadeCodigo", QString::fromUtf8(c.codigo));
        Digitar(e, "FtCidadeDescricao", QString::fromUtf8(c.descricao));
        e->SigaFiltrarClick();
        EXPECT_EQ(ds->RecordCount(), c.linhas);
        EXPECT_EQ(e->windowTitle(), "Cidades - " + QString::number(c.linhas) + " Registro(s)");
    }
    // Empty edits: no where, every row.
    EXPECT_EQ(ds->Sql(), "select * from cidade  order by cidade");
    EXPECT_TRUE(FiltroAtual.isEmpty());

    // A title click after a filter keeps it.
    Digitar(e, "FtCidadeDescricao", "Paulo");
    e->SigaFiltrarClick();
    auto *m = qobject_cast<sql::DatasetModel *>(e->Grid1->model());
    ASSERT_NE(m, nullptr);
    const int codigo = m->columnOf(QStringLiteral("cidadecodigo"));
    ASSERT_GE(codigo, 0);
    e->Grid1TitleClick(codigo);
    EXPECT_TRUE(ds->Sql().endsWith(" order by cidadecodigo")) << ds->Sql().toStdString();
    EXPECT_EQ(ds->RecordCount(), 3);
}

TEST_F(Filtros, UmCriterioSoECaixasDeConfirmacao) {
    catalogo->CriaCodOrigFornec();
    Preparar("insert into codorigfornec (empresa,codigo,descricaofornec) values ('Loja','A1','Cola'),('Loja','B2','Prego')");
    TTabelasAdmin *e = Aberto("select * from codorigfornec order by codigo");
    CampoOrdem = QStringLiteral("codigo");
    Digitar(e, "FtCodigoXml", "A");
    Digitar(e, "FtDescricaoXml", "Prego");
    e->SigaFiltrarClick();
    // Both filled: the code alone decides.
    EXPECT_EQ(e->Dados->TabGen->RecordCount(), 1);
    EXPECT_EQ(Texto(e->Dados->TabGen, "codigo"), "A1");

    catalogo->CriaCorreio();
    Preparar("insert into correio (fantasia,usuario,quemconfirmou) values ('Ana','x',''),('Bia','x','Eva'),('Cida','y','')");
    TTabelasAdmin *c = Aberto("select * from correio order by fantasia");
    CampoOrdem = QStringLiteral("fantasia");
    const struct {
        bool confirmado, pendente;
        int linhas;
    } casos[] = {{false, false, 3}, {true, true, 3}, {false, true, 2}, {true, false, 1}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.linhas);
        c->CkConfirmado->setChecked(k.confirmado);
        c->CkPendenteConfirmacao->setChecked(k.pendente);
        c->SigaFiltrarClick();
        EXPECT_EQ(c->Dados->TabGen->RecordCount(), k.linhas);
    }
    c->CkConfirmado->setChecked(false);
    Digitar(c, "CorreioUsuario", "y");
    c->SigaFiltrarClick();
    EXPECT_EQ(c->Dados->TabGen->RecordCount(), 1);
    // Cancelling brings every row back.
    c->FtCancelarClick();
    EXPECT_EQ(c->Dados->TabGen->RecordCount(), 3);
    EXPECT_TRUE(FiltroAtual.isEmpty());
    EXPECT_EQ(c->BtFiltro->toolTip(), "Filtrar");
}

TEST_F(Filtros, KitsPorUmCriterioEModulosPorTecnologia) {
    catalogo->CriaKitPrima();
    catalogo->CriaEstoque();
    Preparar("delete from kitprima");
    Preparar("delete from estoque");
    Preparar("insert into estoque (codigo,empresa,descricao,grupo) values ('P1','Loja','Bolo','DOCES'),"
             "('P2','Loja','Pão','SALGADOS')");
    Preparar("insert into kitprima (empresa,codigoproduto,codigo) values ('Loja','P1','M1'),('Loja','P1','M2'),"
             "('Loja','P2','M1')");
    TTabelasAdmin *e = Aberto("select * from kitprima group by empresa,codigoproduto order by codigoproduto");
    CampoOrdem = QStringLiteral("codigoproduto");
    const char *edicoes[] = {"FtKitPrimaCodigo", "FtKitPrimaDescricao", "FtKitPrimaGrupo", "FtKitPrimaSubGrupo"};
    const struct {
        const char *edicao, *texto;
        int kits;
    } casos[] = {{"FtKitPrimaCodigo", "P1", 1}, {"FtKitPrimaGrupo", "SALGADOS", 1}, {"FtKitPrimaDescricao", "Bolo", 1},
                 {"FtKitPrimaDescricao", "Nada", 0}, {"FtKitPrimaCodigo", "", 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.edicao) + " " + c.texto);
        for (const char *n : edicoes) Digitar(e, n, QString());
        Digitar(e, c.edicao, QString::fromUtf8(c.texto));
        e->SigaFiltrarClick();
        EXPECT_EQ(e->Dados->TabGen->RecordCount(), c.kits);
        EXPECT_EQ(e->windowTitle(), QString::fromUtf8(" Kit de Matéria Prima - ") + QString::number(c.kits) + " Registro(s)");
    }

    catalogo->CriaModulos();
    Preparar("delete from modulos");
    Preparar("insert into modulos (modulo,tech,ativo,visivel) values ('A','Desktop','S','S'),('B','Viravo','S','S'),"
             "('C','Desktop','N','S'),('D','App','S','N')");
    TTabelasAdmin *m = Aberto("select * from modulos order by modulo");
    const struct {
        QRadioButton *TTabelasAdmin::*radio;
        const char *visivel;
        int linhas;
    } modulos[] = {{&TTabelasAdmin::RbDesktop, "S", 1}, {&TTabelasAdmin::RbNuvensDesktop, "S", 2},
                   {&TTabelasAdmin::RbInativo, "S", 1},  {&TTabelasAdmin::RbApp, "", 1},
                   {&TTabelasAdmin::RbApp, "S", 0}};
    for (const auto &c : modulos) {
        (m->*c.radio)->setChecked(true);
        Digitar(m, "FtModuloVisivel", QString::fromLatin1(c.visivel));
        m->SigaFiltrarClick();
        EXPECT_EQ(m->Dados->TabGen->RecordCount(), c.linhas) << (m->*c.radio)->objectName().toStdString() << c.visivel;
    }
}

TEST_F(Filtros, VacinasNaoVacinadasEDiasInteirosDaSecretaria) {
    catalogo->CriaPetDoseVacina();
    Preparar("insert into petdosevacina (id_animal,id_cliente,dataprevista,dataefetivada) values "
             "(1,1,'2024-05-01',NULL),(1,1,'2024-05-02','2024-05-02'),(2,1,'2024-06-01',NULL)");
    TTabelasAdmin *e = AbertoNomeado(&TTabela::PetDoseVacina);
    CampoOrdem = QStringLiteral("dataprevista");
    sql::Dataset *doses = e->Dados->PetDoseVacina;
    e->SigaFiltrarClick();
    EXPECT_EQ(doses->RecordCount(), 2);
    EXPECT_EQ(DescricaoFiltro, "(nao vacinados) ");
    EXPECT_EQ(e->windowTitle(), " Dose de vacina por animal - 2 Registro(s)");
    Digitar(e, "FtDataInicioVacina", "15/05/2024");
    e->SigaFiltrarClick();
    EXPECT_EQ(doses->RecordCount(), 1);
    EXPECT_EQ(DescricaoFiltro, "(data prevista >= 15/05/2024) (nao vacinados) ");
    // A customer with animals: the animal picked and the customer; clicking "Animal" drops
    // the animal; an unknown customer is refused.
    catalogo->CriaCliente();
    catalogo->CriaPetAnimal();
    Preparar("insert into cliente (id_cliente,fantasia) values (1,'D''Ávila')");
    Preparar("insert into petanimal (id_animal,id_cliente,nome) values (1,1,'Rex'),(2,1,'Bidu')");
    Digitar(e, "FtDataInicioVacina", "");
    e->FtClienteVacina->setText(QString::fromUtf8("D'Ávila"));
    e->FtClienteVacinaExit();
    ASSERT_EQ(e->FtAnimalVacina->count(), 2);
    e->FtAnimalVacina->setCurrentIndex(e->FtAnimalVacina->findText("Rex"));
    e->SigaFiltrarClick();
    EXPECT_EQ(doses->RecordCount(), 1);
    EXPECT_EQ(DescricaoFiltro, QString::fromUtf8("(Animal=Rex) (Cliente=D'Ávila) (nao vacinados) "));
    QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(e->LbAnimal, &clique);
    EXPECT_EQ(e->FtAnimalVacina->count(), 0);
    // A date label opens the calendar.
    const int antes = modais;
    QLabel *rotulo = e->findChild<QLabel *>("LbFtDataInicioVacina");
    ASSERT_NE(rotulo, nullptr);
    QCoreApplication::sendEvent(rotulo, &clique);
    EXPECT_EQ(modais, antes + 1);
    e->SigaFiltrarClick();
    EXPECT_EQ(doses->RecordCount(), 2);
    EXPECT_EQ(DescricaoFiltro, QString::fromUtf8("(Cliente=D'Ávila) (nao vacinados) "));
    RoteiroMensagens roteiro;
    e->FtClienteVacina->setText("Ninguém");
    EXPECT_TRUE(Cancelou([&] { e->FtClienteVacinaExit(); }));
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana, cliente não encontrado !!!");
    EXPECT_TRUE(e->FtClienteVacina->text().isEmpty());
    Digitar(e, "FtDataInicioVacina", "15/05/2024");
    e->SigaFiltrarClick();
    ASSERT_EQ(doses->RecordCount(), 1);

    // An impossible date stops the filter with its message.
    Digitar(e, "FtDataInicioVacina", "31/02/2024");
    EXPECT_TRUE(Cancelou([&] { e->SigaFiltrarClick(); }));
    EXPECT_EQ(doses->RecordCount(), 1);

    catalogo->CriaSindicatoDocumento();
    Preparar("insert into sindicatodocumento (numero,conclusao) values ('1','2024-05-10 00:00:00'),"
             "('2','2024-05-10 00:01:00'),('3','2024-05-10 12:00:00'),('4','2024-05-10 23:59:00'),('5','2024-05-11 00:01:00')");
    TTabelasAdmin *s = AbertoNomeado(&TTabela::SindicatoDocumento);
    CampoOrdem = QStringLiteral("numero");
    Digitar(s, "FtSecretariaConclusao", "10/05/2024");
    s->SigaFiltrarClick();
    sql::Dataset *docs = s->Dados->SindicatoDocumento;
    ASSERT_EQ(docs->RecordCount(), 3);
    docs->First();
    EXPECT_EQ(Texto(docs, "numero"), "2");
    // Cancel: every row, and the dataset's name in the caption.
    s->FtCancelarClick();
    EXPECT_EQ(docs->RecordCount(), 5);
    EXPECT_EQ(s->windowTitle(), "Tabela de Sindicatodocumento - 5 Registro(s)");
}

}  // namespace
