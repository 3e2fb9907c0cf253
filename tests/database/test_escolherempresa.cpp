// Visible companies, the choose-company dialog and the company's state.
#include "ambiente.h"

#include "core/escolherempresa.h"
#include "core/tabelasmaquina.h"
#include "core/variaveis.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace zv;
using namespace zv::teste;

namespace {

// Exercises the list of companies a user may see, the dialog that picks one and the check that the
// chosen company has a state. MontarTabelaEmpresas reads empresa and visiemp and fills the lists
// in Variaveis, the filter text and a temporary table, so it runs before EscolherEmpresa in these
// tests. Dialogs do not wait for a user: SetUp replaces the modal executor with one that counts
// the form and passes it to acao, where a test fills fields and clicks buttons. TearDown puts the
// previous executor back.
class EscolherEmpresaTeste : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        variaveis = std::make_unique<TVariaveis>();
        ApelidoUsuario = "ANA";
        TipoUsuarioAtual = "NORMAL";
        // This global outlives a single test, so a state left by an earlier one has to be cleared.
        EmpresaSelecionada.clear();
        TabelaTempEmpresaV = "tempempresava0";
        // The temporary table lives in a second schema, named after the test database with "tmp"
        // added, under the name set in TabelaTempEmpresaV.
        Preparar("create table `" + banco->nome() + "tmp`.tempempresava0 (recno int auto_increment primary key, "
                 "id_empresa int, descricao varchar(15))");
        Preparar("create table empresa (recno int auto_increment primary key, id_empresa int, descricao varchar(15), "
                 "ativo varchar(1), siglaestado varchar(2))");
        Preparar("create table visiemp (recno int auto_increment primary key, descricao varchar(15), "
                 "apelido varchar(40))");
        Preparar("create table estado (recno int auto_increment primary key, codigo varchar(2), "
                 "descricao varchar(40))");
        // The last state has an empty code on purpose, for the case where it is chosen and must be
        // refused.
        Preparar("insert into estado (codigo,descricao) values ('RJ','Rio de Janeiro'), ('SP','São Paulo'), "
                 "('','Sem Código')");
        // The lambda holds a pointer to this fixture, so it must not stay installed after the test
        // ends. The previous executor is kept for that reason.
        anterior = ui::ZvForm::DefinirExecutorModal([this](ui::ZvForm *f) {
            ++abertos;
            // Without an acao the form closes at once with result 0.
            return acao ? acao(f) : 0;
        });
    }
    void TearDown() override {
        // An empty variaveis means SetUp returned early and no executor was replaced, so there is
        // nothing to restore.
        if (variaveis) ui::ZvForm::DefinirExecutorModal(anterior);
        variaveis.reset();
        BancoZv::TearDown();
    }
    void Empresas(const QString &valores) {
        // Takes ready-made rows in the order id, name, ativo, state, so null and '' can be told
        // apart in the tests.
        Preparar("insert into empresa (id_empresa,descricao,ativo,siglaestado) values " + valores);
    }

    std::unique_ptr<TVariaveis> variaveis;
    ui::ZvForm::ExecutorModal anterior;
    std::function<int(ui::ZvForm *)> acao;
    int abertos = 0;
    RoteiroMensagens roteiro;
};

TEST_F(EscolherEmpresaTeste, EmpresasVisiveisEFiltro) {
    // Only 'N' makes a company inactive: B with null and D with '' stay visible, while C drops
    // out.
    Empresas("(1,'A','S','RJ'), (2,'B',null,'RJ'), (3,'C','N','RJ'), (4,'D','','SP'), (5,'Revenda','S','RJ')");
    MontarTabelaEmpresas();
    EXPECT_EQ(Variaveis->EmpresaGrupo, (QStringList{"A", "B", "D", "Revenda"}));
    EXPECT_EQ(Variaveis->EmpresaVisivel, (QStringList{"A", "B", "D", "Revenda"}));
    EXPECT_EQ(FiltroEmpresasVisiveis, "(Empresa='A' or Empresa='B' or Empresa='D' or Empresa='Revenda')");
    EXPECT_EQ(Valor("select group_concat(id_empresa,descricao order by recno) from `" + banco->nome() +
                    "tmp`.tempempresava0"),
              "1A,2B,4D,5Revenda");

    // The user's own list; an inactive company stays out even there.
    Preparar("insert into visiemp (descricao,apelido) values ('A','ANA'), ('C','ANA'), ('B','BIA')");
    MontarTabelaEmpresas();
    // Once ANA has rows in visiemp, they replace the full list. C is listed but inactive, and B
    // belongs to BIA, which leaves A.
    EXPECT_EQ(Variaveis->EmpresaVisivel, QStringList{"A"});
    EXPECT_EQ(FiltroEmpresasVisiveis, "(Empresa='A')");
    // One row, not five, shows that the temporary table is emptied before it is filled again.
    EXPECT_EQ(Valor("select count(*) from `" + banco->nome() + "tmp`.tempempresava0"), "1");

    // A user type equal to a company's name limits the user to that company, even though visiemp
    // still lists only A for ANA.
    TipoUsuarioAtual = "Revenda";
    MontarTabelaEmpresas();
    EXPECT_EQ(Variaveis->EmpresaVisivel, QStringList{"Revenda"});
    EXPECT_EQ(Valor("select concat(id_empresa,descricao) from `" + banco->nome() + "tmp`.tempempresava0"), "5Revenda");

    Preparar("delete from visiemp");
    Preparar("update empresa set ativo='N'");
    TipoUsuarioAtual = "NORMAL";
    MontarTabelaEmpresas();
    EXPECT_TRUE(Variaveis->EmpresaVisivel.isEmpty());
    // With no company left the filter is empty text, not a pair of empty brackets that would break
    // a query.
    EXPECT_EQ(FiltroEmpresasVisiveis, "");
}

TEST_F(EscolherEmpresaTeste, MenosDeDuasEmpresasNaoAbreODialogo) {
    MontarTabelaEmpresas();
    EXPECT_EQ(EscolherEmpresa("A", "A", "", "", ""), "");
    Empresas("(1,'UNICA','S','RJ'), (2,'B','N','RJ')");
    MontarTabelaEmpresas();
    // A single active company is returned without asking, even though the preselected X does not
    // exist.
    EXPECT_EQ(EscolherEmpresa("X", "X", "", "", ""), "UNICA");
    EXPECT_EQ(abertos, 0);
}

TEST_F(EscolherEmpresaTeste, EscolheEntreDuasEVerificaOEstado) {
    Empresas("(1,'A','S','RJ'), (2,'B','S',null)");
    MontarTabelaEmpresas();
    acao = [](ui::ZvForm *f) {
        auto *form = static_cast<TFrmEscolherEmpresa *>(f);
        EXPECT_EQ(form->windowTitle(), "Escolher Empresa");
        EXPECT_EQ(form->CbNovaEmpresa->count(), 2);
        EXPECT_EQ(form->CbNovaEmpresa->currentText(), "A");  // the preselected company
        EXPECT_TRUE(form->BtSiga->isEnabled());
        SalvarTela(form, "TFrmEscolherEmpresa");
        Mostrar(form);
        ClicarBotao(form, "BtSiga");
        return 1;
    };
    EXPECT_EQ(EscolherEmpresa("A", "A", "", "", ""), "A");
    // Despite its name, this global holds the description of the company's state, found through
    // siglaestado, and not the company.
    EXPECT_EQ(EmpresaSelecionada, "Rio de Janeiro");
    EXPECT_EQ(abertos, 1);

    // B has no state: the state dialog opens; choosing one stores its code and accepts B.
    acao = [this](ui::ZvForm *f) {
        // The same callback serves both dialogs, and the cast tells which one was opened.
        if (auto *estado = qobject_cast<TFrmEscolherEstado *>(f)) {
            EXPECT_EQ(estado->EdEmpresa->text(), "B");
            EXPECT_TRUE(estado->EdEmpresa->isReadOnly());
            EXPECT_EQ(estado->CbEstado->count(), 3);
            Mostrar(estado);
            EscolherNoCombo(estado->CbEstado, "São Paulo");
            SalvarTela(estado, "TFrmEscolherEstado");
            ClicarBotao(estado, "BtSiga");
            return 1;
        }
        auto *form = static_cast<TFrmEscolherEmpresa *>(f);
        Mostrar(form);
        EscolherNoCombo(form->CbNovaEmpresa, "B");
        ClicarBotao(form, "BtSiga");
        return 1;
    };
    // The count restarts, so the 2 below stands for the company dialog plus the state dialog.
    abertos = 0;
    EXPECT_EQ(EscolherEmpresa("A", "A", "", "", ""), "B");
    EXPECT_EQ(abertos, 2);
    // The combo shows the description, but the code is what gets stored.
    EXPECT_EQ(Valor("select siglaestado from empresa where descricao='B'"), "SP");
    EXPECT_EQ(EmpresaSelecionada, "São Paulo");
    ASSERT_FALSE(roteiro.mostradas.isEmpty());
    EXPECT_TRUE(roteiro.mostradas[0].texto.startsWith("ANA a sigla do estado da empresa [B] está em branco"));
}

TEST_F(EscolherEmpresaTeste, SemEstadoAEmpresaERecusada) {
    Empresas("(1,'A','S','RJ'), (2,'B','S','')");
    MontarTabelaEmpresas();
    // Leaves a valid state in the global first, so the later empty value shows that refusing B
    // clears it.
    VerificarEstadoEmpresa("A");
    EXPECT_EQ(EmpresaSelecionada, "Rio de Janeiro");
    // Esc in the state dialog: B is refused although A's state was found before.
    acao = [](ui::ZvForm *f) {
        if (auto *estado = qobject_cast<TFrmEscolherEstado *>(f)) {
            Mostrar(estado);
            ClicarBotao(estado, "BtEsc");
            return 0;
        }
        auto *form = static_cast<TFrmEscolherEmpresa *>(f);
        Mostrar(form);
        EscolherNoCombo(form->CbNovaEmpresa, "B");
        ClicarBotao(form, "BtSiga");
        return 1;
    };
    EXPECT_EQ(EscolherEmpresa("A", "A", "", "", ""), "");
    EXPECT_EQ(EmpresaSelecionada, "");
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("ANA não será possível prosseguir com a operação pois não foi "
                                                 "definido o estado da empresa [B]"));

    // A state without a code cannot be chosen.
    roteiro.mostradas.clear();
    acao = [](ui::ZvForm *f) {
        auto *estado = qobject_cast<TFrmEscolherEstado *>(f);
        if (!estado) return 0;
        Mostrar(estado);
        EscolherNoCombo(estado->CbEstado, "Sem Código");
        ClicarBotao(estado, "BtSiga");
        return 1;
    };
    // Called directly, so only the state dialog opens. The choice without a code is refused and
    // siglaestado stays blank.
    VerificarEstadoEmpresa("B");
    EXPECT_EQ(EmpresaSelecionada, "");
    EXPECT_EQ(Valor("select siglaestado from empresa where descricao='B'"), "");
    ASSERT_EQ(roteiro.mostradas.size(), 3);
    EXPECT_TRUE(roteiro.mostradas[1].texto.startsWith("ANA o código do estado [Sem Código] está em branco"));

    // A state code without a description.
    Preparar("update empresa set siglaestado='MG' where descricao='B'");
    // MG has no row in estado, so the code is filled in but its description cannot be found.
    VerificarEstadoEmpresa("B");
    EXPECT_EQ(EmpresaSelecionada, "");
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("ANA a descrição do estado da empresa [B] está em branco"));
}

TEST_F(EscolherEmpresaTeste, EmpresaEmBrancoCancela) {
    TFrmEscolherEmpresa form;
    // The form is a local variable, and deleting it on close would free memory that was never
    // allocated with new.
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    Mostrar(&form);
    // No company list was built, so nothing is selected when the button is clicked.
    ClicarBotao(&form, "BtSiga");
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA a empresa não pode ficar em branco !!!");
    EXPECT_EQ(form.Escolhida(), "");
}

}  // namespace
