// The workstation-number dialog: binding a number to this computer, the refusals, the
// stamping of shared rows and the deletion rights.
#include "../schema/catalogo.h"

#include "core/avisos.h"
#include "core/numeroestacao.h"
#include "core/variaveis.h"
#include "platform/sql/dataset.h"
#include "platform/ui/tela.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

// The dialog is built in SetUp but neither filled nor shown, so a test can insert its maquinarede
// rows first and then call AbrirLista with the current code.
class NumeroEstacao : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Waits requested through this function return at once during the test. The previous
        // function is kept and put back in TearDown.
        m_espera = ui::DefinirEsperador([](int) {});
        IdentificadorMaquina = "0A1B2C3D1234";
        EmpresaAtual = "Matriz";
        TipoUsuarioAtual = "NORMAL";
        // The tests insert into maquinarede directly, so the table must exist before their bodies
        // run.
        catalogo->CriaMaquinaRede(&db->Rede);
        form = new TFrmEscolherMaquina;
    }
    void TearDown() override {
        // QPointer turns null if the form was already destroyed, and deleting null does nothing,
        // so this holds whether or not the dialog is still there.
        delete form.data();
        AtualizarProgresso(QString(), "fechar", 0, 0, 0);
        ui::DefinirEsperador(m_espera);
        CatalogoZv::TearDown();
    }
    // Splits a code into its two combos: "b3" selects b and 3. The refusal cases use this too,
    // since "f" leaves the number empty and "" leaves both empty.
    void Escolher(const QString &maquina) {
        EscolherNoCombo(form->CbLetra, maquina.left(1));
        EscolherNoCombo(form->CbNumero, maquina.mid(1));
    }
    QPointer<TFrmEscolherMaquina> form;
    // The script starts with a single SIM; the test that confirms a second deletion sets respostas
    // again.
    RoteiroMensagens roteiro{{"SIM"}};

private:
    ui::Esperador m_espera;
};

}  // namespace

TEST_F(NumeroEstacao, NumeroNovoLigadoAEsteComputador) {
    Preparar("create table transito (recno int auto_increment primary key, maquina varchar(2))");
    // The choice stamps b3 on the rows whose maquina is NULL or empty and leaves the one that
    // already belongs to a0.
    Preparar("insert into transito (maquina) values (NULL),(''),('a0')");
    form->AbrirLista("a0");
    EXPECT_EQ(form->windowTitle(), " Definir número da máquina.  [ Atualmente = a0 ]");
    EXPECT_EQ(form->LbMaquina->text(), "Máquinas ativadas = 0");
    Mostrar(form);
    Escolher("b3");
    ClicarBotao(form, "BtSiga");
    EXPECT_EQ(CodigoMaquina, "b3");
    EXPECT_EQ(Todas("select maquina,numeroserie,empresa,operador,data from maquinarede"),
              "b3|0A1B2C3D1234|Matriz|Ana|2025-03-14|\n");
    EXPECT_EQ(Todas("select ifnull(maquina,'null') from transito order by recno"), "b3|\nb3|\na0|\n");
    EXPECT_EQ(Valor("select numero from maq"), "b3");
    // The station's own tables carry its code at the end of their names, so choosing b3 must
    // create configgrlb3 and temppagarb3 and point TabelaConfigGrl at the former.
    EXPECT_EQ(Valor("select numerocaixa from configgrlb3"), "b3");
    EXPECT_EQ(Colunas("temppagarb3", "tmp") > 0, true);
    EXPECT_EQ(TabelaConfigGrl, "configgrlb3");
}

// Two stations choose b3 at once: the other station stores it between this one's checks and
// its insert; this one gets the next free number and the two never share one.
TEST_F(NumeroEstacao, DuasEstacoesNoMesmoNumeroFicamComDois) {
    // With b4 already taken, losing b3 has to lead past it to b5, which shows that the search
    // tests each next number and does not just add one.
    Preparar("insert into maquinarede (maquina,numeroserie,operador) values ('b4','TERCEIRO','Caio')");
    // The hook gets the chosen code once the checks have passed. Storing it here for the serial
    // OUTRO makes this station's own insert of b3 come too late.
    GanchoEscolhaMaquina = [this](const QString &maquina) {
        Preparar("insert into maquinarede (maquina,numeroserie,operador) values ('" + maquina + "','OUTRO','Bia')");
    };
    form->AbrirLista("a0");
    Mostrar(form);
    Escolher("b3");
    ClicarBotao(form, "BtSiga");
    // The lambda holds this fixture's pointer, so it must not outlive the test.
    GanchoEscolhaMaquina = nullptr;
    EXPECT_EQ(CodigoMaquina, "b5");
    EXPECT_EQ(Todas("select maquina,numeroserie from maquinarede order by maquina"),
              "b3|OUTRO|\nb4|TERCEIRO|\nb5|0A1B2C3D1234|\n");
    EXPECT_EQ(TabelaConfigGrl, "configgrlb5");
}

TEST_F(NumeroEstacao, Recusas) {
    // This computer's serial already holds c1 and another serial holds d2. So c1 is refused as
    // already its own, d2 as someone else's, and the free e5 because a serial keeps one machine
    // until that one is deleted.
    Preparar("insert into maquinarede (maquina,numeroserie,operador) values ('c1','0A1B2C3D1234','Ana'),"
             "('d2','OUTROSERIAL','Bia')");
    form->AbrirLista("c1");
    Mostrar(form);
    const struct {
        const char *maquina, *fim;
    } casos[] = {
        {"c1", ", [c1] já está definida para seu uso !!!"},
        {"d2", ", essa máquina [d2] já está sendo utilizada pelo serial [OUTROSERIAL] impossível reutilizar !!!"},
        {"e5", ", o serial desse micro já está utilizando a máquina [c1] se quer trocar será necessário excluir "
               "primeiro para utilizar outra máquina !!!"},
        {"", ", defina primeiro a letra da máquina !!!"},
        {"f", ", defina primeiro o número da máquina !!!"},
    };
    for (const auto &c : casos) {
        // Each case starts again from c1, so the check after the click shows that this refusal,
        // and not an earlier one, left the code alone.
        CodigoMaquina = "c1";
        Escolher(c.maquina);
        // Without clearing, a case that showed no message would be compared with the text of the
        // case before it.
        roteiro.mostradas.clear();
        ClicarBotao(form, "BtSiga");
        EXPECT_EQ(roteiro.ultimoTexto(), QString("Ana") + c.fim) << c.maquina;
        EXPECT_EQ(CodigoMaquina, "c1");
    }
    EXPECT_EQ(Valor("select count(*) from maquinarede"), "2");
}

TEST_F(NumeroEstacao, SoOSupervisorExcluiMaquinaDeOutro) {
    // Ownership goes by the operator's name without regard to case: the row of "ana" belongs to
    // the logged-in Ana, while Bia's needs a supervisor.
    Preparar("insert into maquinarede (maquina,numeroserie,operador) values ('c1','S1','Bia'),('c2','S2','ana')");
    form->AbrirLista("a0");
    Mostrar(form);
    ClicarCelula(form->DbgGeral, 0, "maquina");  // c1 of Bia
    ClicarBotao(form, "BtExcluir");
    EXPECT_TRUE(roteiro.ultimoTexto().endsWith("Apenas o Supervisor tem esse direito."));
    EXPECT_EQ(Valor("select count(*) from maquinarede"), "2");
    ClicarCelula(form->DbgGeral, 1, "maquina");  // c2, the user's own
    ClicarBotao(form, "BtExcluir");
    EXPECT_EQ(Todas("select maquina from maquinarede"), "c1|\n");
    TipoUsuarioAtual = "supervisor";
    roteiro.respostas = {"SIM"};
    // With c2 gone, Bia's c1 is the row left at index 0. The same deletion that was refused above
    // now passes for the supervisor.
    ClicarCelula(form->DbgGeral, 0, "maquina");
    ClicarBotao(form, "BtExcluir");
    EXPECT_EQ(Valor("select count(*) from maquinarede"), "0");
}

// The row the user clicks is the one "&Excluir" and a double-click act on.
TEST_F(NumeroEstacao, ExcluirEDuploCliqueAgemNaLinhaClicada) {
    Preparar("insert into maquinarede (maquina,numeroserie,operador) values ('c1','S1','Bia'),('c2','S2','ana'),"
             "('c3','S3','Bia')");
    form->AbrirLista("a0");
    Mostrar(form);
    // The middle row is clicked on purpose: acting on the first or last row instead would remove
    // c1 or c3 and fail the check.
    ClicarCelula(form->DbgGeral, 1, "maquina");
    ClicarBotao(form, "BtExcluir");
    EXPECT_EQ(Todas("select maquina from maquinarede order by maquina"), "c1|\nc3|\n");
    // After the deletion index 1 is c3, and the double-click must load its letter and number into
    // the two combos.
    ClicarDuasVezes(form->DbgGeral, 1, "maquina");
    EXPECT_EQ(form->CbLetra->currentText() + form->CbNumero->currentText(), "c3");
}

TEST_F(NumeroEstacao, Tela) {
    // Fixed serials and dates keep the saved screen the same from run to run.
    Preparar("insert into maquinarede (maquina,numeroserie,operador,empresa,data) values "
             "('a0','0A1B2C3D1234','Ana','Matriz','2025-03-10'),('b1','9F8E7D6C5555','Bia','Filial','2025-03-11')");
    form->AbrirLista("a0");
    EXPECT_EQ(form->LbMaquina->text(), "Máquinas ativadas = 2");
    EXPECT_EQ(form->LbSerial->text(), "Serial deste micro = 0A1B2C3D1234");
    form->show();
    SalvarTela(form, "TFrmEscolherMaquina");
}
