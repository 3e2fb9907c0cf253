// The clinic, organizer, law-office and union tables opened by name or by their callers:
// title, buttons by rights, statement and the tables' own set-ups.
#include "ambiente_tabelas.h"

#include "core/editartabela.h"
#include "platform/sql/gridmodel.h"
#include "support/roteiro.h"
#include "tables/abrirregistro.h"
#include "tables/InstalarTables.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

// Ver turns an open window into plain values, and Abrir opens a table by name and returns that
// reading. The tests compare the copy because a modal window is already closed when EditarTabela
// returns.
class EntradasGrupos : public EditorTabelas {
protected:
    void SetUp() override {
        EditorTabelas::SetUp();
        // A fatal failure or skip in the base SetUp only leaves that function, so it has to be
        // asked about here. Without this the installer would run on a half-built fixture.
        if (HasFatalFailure() || IsSkipped()) return;
        InstalarTables();
    }
    void TearDown() override {
        // The editor is replaced by an empty one before the base fixture tears down, so the one in
        // use during the test does not outlive it.
        DefinirEditorTabela({});
        EditorTabelas::TearDown();
    }
    struct Visto {
        QString titulo, botoes, sql, cabecalho;
        // Minus one means the grid had no DatasetModel, which keeps that case apart from a table
        // opened with zero rows.
        int linhas = -1;
        bool limpar = false;
    };
    static Visto Ver(TTabelasAdmin *e) {
        Visto v;
        v.titulo = e->windowTitle();
        // The order of the pairs fixes the order of the letters: a window with delete and print
        // enabled reads "EP", whatever the layout on screen. Expected strings in the tests must
        // follow E, I, A, P, F.
        const std::pair<char, QPushButton *> botoes[] = {{'E', e->BtExcluir}, {'I', e->BtIncluir}, {'A', e->BtEditar},
                                                         {'P', e->BtImprimir}, {'F', e->BtFiltro}};
        for (const auto &[letra, b] : botoes)
            if (b->isEnabled()) v.botoes += QLatin1Char(letra);
        // isHidden tells whether the button itself was hidden; a parent that is not on screen does
        // not count, unlike with isVisible.
        v.limpar = !e->BtLimpar->isHidden();
        // Without a dataset the statement stays empty, so a comparison with the expected text
        // fails instead of crashing.
        if (sql::Dataset *ds = e->DatasetGrade()) v.sql = ds->Sql();
        if (auto *m = qobject_cast<sql::DatasetModel *>(e->Grid1->model())) {
            v.linhas = m->rowCount();
            if (m->columnCount() > 0) v.cabecalho = m->headerData(0, Qt::Horizontal).toString();
        }
        return v;
    }
    // Opened by the dispatcher (modal) or as another screen opens it; what the window showed.
    Visto Abrir(const QString &nome, const QString &modo = QStringLiteral("M")) {
        Visto v;
        // The hook runs while the modal window is open, the one moment its widgets can be read. It
        // holds v by reference, so it has to be cleared before this function returns.
        aoMostrarModal = [&](TTabelasAdmin *e) { v = Ver(e); };
        // Stands in for the control of the calling screen. Being a local, it lives until
        // EditarTabela has returned.
        QLabel origem;
        EditarTabela(nome, modo, "", 0, "", &origem);
        aoMostrarModal = nullptr;
        // An empty title means the hook did not run, so the table was opened without a modal loop.
        // The window is then still on screen through TabelasAdmin; it is read there and added to
        // the fixture's editores.
        if (v.titulo.isEmpty() && TabelasAdmin && TabelasAdmin->isVisible()) {
            v = Ver(TabelasAdmin);
            editores << TabelasAdmin;
        }
        return v;
    }
};

TEST_F(EntradasGrupos, CadaTabelaAbrePeloNomeComTituloEBotoes) {
    // Pointers to the creating methods, called one by one on the catalogue. The tables must exist
    // before the loop below opens them, since each statement selects from one of them. A new case
    // needs its creator in this list.
    for (auto cria : {&TGenericoDb::CriaPetEspecie, &TGenericoDb::CriaPetHabitacao, &TGenericoDb::CriaPetPelagem,
                      &TGenericoDb::CriaPetSituacao, &TGenericoDb::CriaPetExame, &TGenericoDb::CriaPetRaca,
                      &TGenericoDb::CriaMotivo, &TGenericoDb::CriaClinica, &TGenericoDb::CriaTipoOculos,
                      &TGenericoDb::CriaDrvTipo, &TGenericoDb::CriaDrvStatus, &TGenericoDb::CriaMotivoCancela,
                      &TGenericoDb::CriaProjetoTabOrigem, &TGenericoDb::CriaProjetoTabTipo,
                      &TGenericoDb::CriaPerfilGrupo, &TGenericoDb::CriaSindicatoOrgao,
                      &TGenericoDb::CriaSindicatoTipoContribuicao, &TGenericoDb::CriaEspDente,
                      &TGenericoDb::CriaPetLaboratorio, &TGenericoDb::CriaPetVacina, &TGenericoDb::CriaConvenio})
        (catalogo.get()->*cria)(nullptr);
    // A right joins a name and an action: petpelagemincluir yields "I" for petpelagem. The name
    // may carry a prefix, as in oticaclinicaalterar for clinica. The list does not explain every
    // letter below: motivo has no right here and still expects "EIA", and petraca expects "P"
    // though no right names it.
    holder->ListaDireitos = {"petpelagemincluir", "petespecieexcluir", "oticaclinicaalterar", "drvtipoincluir",
                             "reruderezoperfilgrupoexcluir", "sindicatoorgaoimprimir", "petvacinaimprimir"};
    // The name passed to EditarTabela need not be the table read: planosaude selects from
    // convenio. The buttons are written in the order used by Ver, and motivo is the one case that
    // shows the clear button.
    const struct {
        const char *nome, *titulo, *botoes, *sql;
        bool limpar;
    } casos[] = {
        {"petespecie", "Tabela de Espécies", "EP", "select * from petespecie order by descricao", false},
        {"pethabitacao", "Tabela de habitação do animal", "", "select * from pethabitacao order by descricao", false},
        {"petpelagem", "Tabela de Pelagem", "I", "select * from petpelagem order by descricao", false},
        {"petsituacao", "Tabela de situação do atendimento", "", "select * from petsituacao order by descricao", false},
        {"petvacina", "Tabela de Vacinas", "P", "select * from petvacina order by descricao", false},
        {"petexame", "Tabela de Exames", "", "select * from petexame order by descricao", false},
        {"petraca", "Tabela de Raças", "P", "select * from petraca order by descricao", false},
        {"petlaboratorio", "Tabela de Laboratório", "P", "select * from petlaboratorio order by descricao", false},
        {"planosaude", "Convênio / Plano de Saúde", "EIA", "select * from convenio order by planosaude", false},
        {"motivo", "Motivo da Consulta", "EIA", "select * from motivo order by descricao", true},
        {"espdente", "Especialidade", "EIA", "select * from espdente order by descricao", false},
        {"clinica", "Tabela de Clínica", "AP", "select * from clinica order by clinica", false},
        {"tipooculos", "Tabela de Tipo óculos", "P", "select * from tipooculos order by tipooculos", false},
        {"drvtipo", "Tipo de contrato", "I", "select * from drvtipo order by descricao", false},
        {"drvstatus", "Status de contrato", "", "select * from drvstatus order by descricao", false},
        {"motivocancela", "Motivo cancelamento", "", "select * from motivocancela order by descricao", false},
        {"projetotaborigem", "Origem da etapa do projeto", "", "select * from projetotaborigem order by descricao", false},
        {"projetotabtipo", "Tipo da etapa do projeto", "", "select * from projetotabtipo order by descricao", false},
        {"perfilgrupo", "Grupo de Perfil", "E", "select * from perfilgrupo order by descricao", false},
        {"sindicatoorgao", "Orgão contratante", "P", "select * from sindicatoorgao order by descricao", false},
        {"sindicatotipocontribuicao", "Tipo de contribuição", "", "select * from sindicatotipocontribuicao order by descricao",
         false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const Visto v = Abrir(QString::fromLatin1(c.nome));
        // The leading space and the closing " - " pin the whole name, so a longer title that
        // merely begins the same way does not pass. What follows the dash is left open.
        EXPECT_TRUE(v.titulo.startsWith(QLatin1Char(' ') + QString::fromUtf8(c.titulo) + QStringLiteral(" - "))) << v.titulo.toStdString();
        EXPECT_EQ(v.botoes, QString::fromLatin1(c.botoes));
        EXPECT_EQ(v.sql, QString::fromLatin1(c.sql));
        EXPECT_EQ(v.limpar, c.limpar);
    }
}

TEST_F(EntradasGrupos, DosesNuncaIncluemEProcedimentosNaoLimpam) {
    catalogo->CriaAnomalia();
    // Made by hand with the columns listed here. With "if not exists", a table that is already
    // there keeps its own columns and rows.
    Preparar("create table if not exists procede (recno int auto_increment primary key, descricao varchar(60), "
             "valor double, simbolo longblob)");
    Preparar("create table if not exists petdosevacina (recno int auto_increment primary key, id_vacina int, "
             "id_animal int, dose int, operador varchar(20), data date)");
    // The right to include is granted on purpose: the expected "EAPF" has no "I", so the table's
    // own rule must win over the right.
    holder->ListaDireitos = {"petdosevacinaincluir", "petdosevacinaalterar", "petdosevacinaexcluir"};
    const Visto doses = Abrir(QStringLiteral("petdosevacina"));
    EXPECT_TRUE(doses.titulo.contains(QStringLiteral("Vacinação de animais")));
    EXPECT_EQ(doses.botoes, QStringLiteral("EAPF"));
    const Visto proc = Abrir(QStringLiteral("procede"));
    // No right in the list names procede, yet delete, include and edit are expected to be enabled.
    EXPECT_EQ(proc.botoes, QStringLiteral("EIA"));
    EXPECT_FALSE(proc.limpar);
    EXPECT_EQ(proc.cabecalho, QStringLiteral("Descrição"));
    // The counterpart of procede: here the clear button shows, so the check above does not pass
    // merely because it is hidden everywhere.
    const Visto anomalia = Abrir(QStringLiteral("anomalia"));
    EXPECT_TRUE(anomalia.limpar);
    EXPECT_EQ(anomalia.cabecalho, QStringLiteral("Ocorrência Dentária"));
}

TEST_F(EntradasGrupos, PrioridadesDoSupervisorEAssuntoFiltrado) {
    catalogo->CriaPriori();
    catalogo->CriaAssunto();
    const struct {
        const char *tipo, *botoes;
    } tipos[] = {{"SUPERVISOR", "EIA"}, {"NORMAL", "I"}};
    for (const auto &t : tipos) {
        // Shared state that has to be set before the window opens. The same table must give a
        // supervisor "EIA" and a normal user just "I".
        TipoUsuarioAtual = QString::fromLatin1(t.tipo);
        const Visto v = Abrir(QStringLiteral("priori"));
        EXPECT_TRUE(v.titulo.contains(QStringLiteral("Tipo de Prioridade"))) << v.titulo.toStdString();
        EXPECT_EQ(v.botoes, QString::fromLatin1(t.botoes)) << t.tipo;
        EXPECT_EQ(v.sql, QStringLiteral("select * from priori order by prioridade"));
    }
    Preparar("delete from assunto");
    // The doubled apostrophe is SQL quoting; the stored text is D'Ávila 50%. Its apostrophe and
    // percent sign are what the second case below searches for.
    Preparar("insert into assunto (assunto) values ('ATA DE REUNIÃO'),('D''Ávila 50%'),('Outro')");
    const struct {
        const char *assunto;
        int linhas;
    } assuntos[] = {{"ATA", 1}, {"D'Ávila 50%", 1}, {"", 3}};
    for (const auto &a : assuntos) {
        SCOPED_TRACE(a.assunto);
        // For this table the second argument carries the subject to look for instead of a mode
        // letter. "ATA" finds the longer ATA DE REUNIÃO, and an empty subject gives the three
        // rows.
        const Visto v = Abrir(QStringLiteral("assunto"), QString::fromUtf8(a.assunto));
        EXPECT_TRUE(v.titulo.contains(QStringLiteral("Assunto do Parlivo"))) << v.titulo.toStdString();
        EXPECT_EQ(v.linhas, a.linhas);
        EXPECT_TRUE(v.botoes.contains(QLatin1Char('F')));
    }
    // The user type outlives the test, so it is emptied to keep NORMAL from reaching the next one.
    TipoUsuarioAtual.clear();
}

TEST_F(EntradasGrupos, RegistroDoSindicatoAbertoPeloNumeroMostraSoAquelaLinha) {
    catalogo->CriaSindicatoDocumento();
    Preparar("delete from sindicatodocumento");
    Preparar("insert into sindicatodocumento (modelo) values ('A'),('B'),('C')");
    // Deleting rows does not restart the auto_increment counter, so the number is read back
    // instead of assumed. The highest one belongs to 'C', the last row inserted.
    const QString recno = Valor("select max(recno) from sindicatodocumento");
    // Pasted between quotes into the statement, the second text would make the condition true for
    // the three rows. Zero rows shows that it is compared as one value. The third is simply a
    // number that no row has.
    const struct {
        QString registro;
        int linhas;
    } casos[] = {{recno, 1}, {QStringLiteral("0' or '1'='1"), 0}, {QStringLiteral("999999"), 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.registro.toStdString());
        Visto v;
        QStringList coluna6;
        // Abrir goes through EditarTabela, so this entry by record number needs its own hook. The
        // pick list is also read here, while the window exists.
        aoMostrarModal = [&](TTabelasAdmin *e) {
            v = Ver(e);
            coluna6 = e->ListaEscolhaColuna(6);
        };
        AbrirRegistroModulo(QStringLiteral("sindicatodocumento"), c.registro, nullptr);
        // The hook refers to v and coluna6, which end with this pass of the loop, so it is cleared
        // first.
        aoMostrarModal = nullptr;
        EXPECT_TRUE(v.titulo.contains(QStringLiteral("Secretária Geral"))) << v.titulo.toStdString();
        EXPECT_EQ(v.linhas, c.linhas);
        EXPECT_EQ(coluna6, (QStringList{"Entrada", QString::fromUtf8("Saída")}));
    }
}

}  // namespace
