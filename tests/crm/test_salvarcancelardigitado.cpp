// Text typed over a stored row's cell, the cell editor still open: each register's save (and the
// customer account's distribution grid's) stores it and its cancel keeps the old value, by a
// click on the button and by its key.
#include "../schema/catalogo.h"

#include "core/variaveis.h"
#include "crm/ProspectCadastro.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "finance/VidaCliente.h"
#include "partners/CadCliente.h"
#include "partners/CadFornecedor.h"
#include "platform/sql/dataset.h"
#include "platform/ui/zvform.h"
#include "shell/cadvendedor.h"
#include "support/roteiro.h"
#include "support/usuario.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QTableView>

#include <functional>
#include <memory>

using namespace zv;
using namespace zv::teste;

namespace {

// The screen as the user has it: the window, its list, and the row to type over.
struct Tela {
    // Becomes null by itself when the window is destroyed, so deleting through it is harmless even
    // if the window has already gone. `grade` is a plain pointer without that protection and must
    // not be used after the window is deleted.
    QPointer<QWidget> janela;
    QTableView *grade = nullptr;
};

// Builds the tables, the rows and the global settings that the registers read, and owns what must
// outlive a single case: the scripted answers, the previous modal executor and the open window.
// The test body only opens screens and types.
class SalvarCancelar : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The list deduces to one type of member pointer, so each function named here must have
        // the same signature; one with other parameters would not compile. They run in the order
        // listed, each with a null argument.
        for (auto cria : {&TGenericoDb::CriaEmpresa, &TGenericoDb::CriaEstado, &TGenericoDb::CriaCep,
                          &TGenericoDb::CriaLogradouro, &TGenericoDb::CriaAtividad, &TGenericoDb::CriaCfBlob,
                          &TGenericoDb::CriaVendedor, &TGenericoDb::CriaVenSenBlob, &TGenericoDb::CriaVisiEmp,
                          &TGenericoDb::CriaCliente, &TGenericoDb::CriaCliPot, &TGenericoDb::CriaCliStdBy,
                          &TGenericoDb::CriaFornec, &TGenericoDb::CriaFornecContato, &TGenericoDb::CriaPais,
                          &TGenericoDb::CriaAgenda, &TGenericoDb::CriaOs, &TGenericoDb::CriaVenda,
                          &TGenericoDb::CriaEstoquePreco, &TGenericoDb::CriaDescConvenio, &TGenericoDb::CriaFormaPag, &TGenericoDb::CriaConfigSumavia,
                          &TGenericoDb::CriaTipoCli, &TGenericoDb::CriaFuncao, &TGenericoDb::CriaConvenio,
                          &TGenericoDb::CriaDentista, &TGenericoDb::CriaContat, &TGenericoDb::CriaPetAnimal,
                          &TGenericoDb::CriaFornecAvaliacao, &TGenericoDb::CriaEstoque, &TGenericoDb::CriaMoviHst,
                          &TGenericoDb::CriaHstConta, &TGenericoDb::CriaRecPag, &TGenericoDb::CriaCotacao,
                          &TGenericoDb::CriaImpressaoTipo, &TGenericoDb::CriaClienteFidelidade,
                          &TGenericoDb::CriaConfigTablet, &TGenericoDb::CriaCaixa, &TGenericoDb::CriaConta})
            (catalogo.get()->*cria)(nullptr);
        catalogo->CriaTempPagar();
        catalogo->CriaTmpRecPag();
        catalogo->CriaTmpMarca();
        // Lists the registers fill their drop-downs from.
        for (const char *t : {"bairro (bairro", "setor (descricao", "usuario (usuario", "revenda (id_revenda"})
            Preparar(QString("create table if not exists %1 varchar(30), recno int auto_increment primary key)").arg(t));
        // Goes into the second schema, named after the test database plus "tmp". There is no "if
        // not exists", so the statement relies on the table not being there yet.
        Preparar("create table `" + banco->nome() + "tmp`." + TabelaTempEmpresaV +
                 " (recno int auto_increment primary key, id_empresa int, descricao varchar(15))");
        Preparar("insert into `" + banco->nome() + "tmp`." + TabelaTempEmpresaV + " (descricao) values ('LOJA')");
        // Emptied first so that the grid's rows are known. Ordered by codigo, PR comes before SP,
        // which makes PARANA row 0, the row typed over and the one the case's query reads.
        Preparar("delete from estado");
        Preparar("insert into estado (codigo,descricao) values ('PR','PARANA'),('SP','SAO PAULO')");
        Preparar("insert into empresa (descricao,siglaestado) values ('LOJA','PR')");
        Preparar("insert into atividad (atividade) values ('COMERCIO')");
        // Any other row could take row 0 of the grid, while the query looks for id 1; the same
        // holds for cliente and fornec below.
        Preparar("delete from vendedor");
        Preparar("insert into vendedor (id_vendedor,empresa,nome,apelido,sexo,tipo) values "
                 "(1,'LOJA','Ana Souza','Ana','F','Vendedor')");
        Preparar("delete from cliente");
        Preparar("insert into cliente (id_cliente,fantasia,nome,empresa,ativo,apelido,pais,contribuinte) values "
                 "(1,'ALFA','Alfa Ltda','LOJA','S','Al','BRASIL','F')");
        Preparar("insert into clipot (id_cliente,inclusao,fantasia,nome,empresa,vendedor,apelido,cidade,uf) values "
                 "(1,'2025-01-02 10:00','ALFA','Alfa Ltda','LOJA','ANA','Al','Rio','RJ')");
        Preparar("delete from fornec");
        Preparar("insert into fornec (id_fornecedor,fantasia,nome,empresa,contato,estado,uf,atividade,contribuinte) "
                 "values (1,'ALFA','Alfa Ltda','LOJA','Al','PARANA','PR','COMERCIO','F')");
        // A receivable of ALFA's to settle in parts.
        Preparar("delete from formapag");
        // The description has to match the formapagamento of the receivable inserted next.
        Preparar("insert into formapag (descricao,administracao,dias,clienteconta,qtdediv) values ('BOLETO',0,0,'',0)");
        Preparar("insert into recpag (empresa,cliente,documento,tipo,datadocumento,datavencimento,valorprevisto,"
                 "formapagamento) values ('LOJA','ALFA','OS-1-F01',2,'2025-03-01','2025-03-14',300,'BOLETO')");
        VendaContaCliente = "CX-01";
        multaatraso = JurosMora = 0;
        CriaTabelaLogMinima();
        LeDataServidor(&db->Rede);
        variaveis = std::make_unique<TVariaveis>();
        // The same company name stands in empresa, in the rows of the registers that carry a
        // company and in EmpresaAtual, so it has to be changed in all of them together.
        variaveis->EmpresaVisivel = {"LOJA"};
        variaveis->ListaDireitos = {"vendedorincluir", "vendedoralterar", "aeialterarcliente", "clientealterarcampos",
                                    "cliveroutrovendedor", "clientepotencialalterar", "fornecedorver",
                                    "aeialterarfornec", "vidaverfinanceiro", "geralestbaixarecebimento"};
        ApelidoUsuario = "ANA";
        NomeUsuarioAtual = "ANA";
        EmpresaAtual = "LOJA";
        PaisSistema = "BRASIL";
        // Every question ("deseja realmente alterar ...") answered yes.
        roteiro = std::make_unique<RoteiroMensagens>(QStringList(40, QStringLiteral("SIM")));
        // A modal form would wait for a user who isn't there. This replacement returns Rejected at
        // once, and the executor it displaces is kept for TearDown.
        executor = ui::ZvForm::DefinirExecutorModal([](ui::ZvForm *) { return int(QDialog::Rejected); });
    }
    void TearDown() override {
        // The window goes first, while the executor, the scripted answers and the variables it may
        // still use are in place; the base TearDown comes last.
        delete tela.janela.data();
        ui::ZvForm::DefinirExecutorModal(executor);
        roteiro.reset();
        variaveis.reset();
        CatalogoZv::TearDown();
    }

    std::unique_ptr<TVariaveis> variaveis;
    // One script serves the whole test: the forty answers are shared by all the cases and both
    // passes of each, so new cases draw on the same supply.
    std::unique_ptr<RoteiroMensagens> roteiro;
    ui::ZvForm::ExecutorModal executor;
    // Kept in the fixture and not in the test body, because a failed ASSERT leaves the body early
    // and TearDown must still find the window to delete.
    Tela tela;
};

// Each register on its one stored row; the text typed over `campo` and what the table holds.
TEST_F(SalvarCancelar, TextoDigitadoComEditorAberto) {
    // One register to try. `consulta` must read the same record that the grid shows in row 0, in
    // the column `campo`. The last three members have defaults, so a case lists them only when its
    // buttons or save key differ, as the customer account does with "Gravar", "Cancelar" and
    // Alt+G.
    struct Caso {
        const char *nome;
        // A function and not a ready window, so that each screen is created only when its turn
        // comes, after the previous one has been deleted.
        std::function<Tela()> abrir;
        const char *campo;
        QString consulta;
        const char *salvar = "BtGravar", *cancelar = "BtCancelar";
        Qt::Key teclaSalvar = Qt::Key_S;
    };
    const Caso casos[] = {
        {"table editor",
         [] {
             auto *e = new TTabelasAdmin;
             // The ordering matters: it keeps PR in row 0, in step with the where clause of this
             // case's query.
             e->Dados->TabGen->SetSql(QStringLiteral("select * from estado order by codigo"));
             e->BotoesLigados("EIA");
             e->DefineTabela(e->Dados->TabGen, nullptr, QStringLiteral("Tabela"), QString(), QString(), "estado", 0);
             return Tela{e, e->Grid1};
         },
         "descricao", "select descricao from estado where codigo='PR'"},
        {"users and employees",
         [] {
             auto *f = new TCadastroVendedor;
             f->PrepararAbertura(QString(), QString());
             return Tela{f, f->DbgVendedor};
         },
         "apelido", "select apelido from vendedor where id_vendedor=1"},
        {"prospects",
         [] {
             auto *f = new TClientePotencial;
             f->PrepararEdicao(QString(), QString());
             return Tela{f, f->DbgCliPot};
         },
         "Apelido", "select apelido from clipot where id_cliente=1"},
        {"customers",
         [] {
             auto *f = new TCadastroCliente;
             f->PrepararEdicao(QString(), "LOJA", "M", QString(), nullptr);
             return Tela{f, f->DbgCliente};
         },
         "apelido", "select apelido from cliente where id_cliente=1"},
        {"suppliers",
         [] {
             auto *f = new TCadastroFornecedor;
             f->PrepararEdicao("LOJA", QString());
             return Tela{f, f->DbgFornecedor};
         },
         "contato", "select contato from fornec where id_fornecedor=1"},
        {"customer account, a settlement distributed",
         [this] {
             auto *f = new TVidaCliente;
             f->PrepararVida("ALFA", "LOJA", QString(), QString(), QString());
             // Shown here already, because the steps below are clicks and typing on the live
             // screen and the loop shows the window only after this function returns.
             Mostrar(f);
             ClicarDuasVezes(f->DbgDebitos, 0, "Documento");
             ClicarBotao(f, "Bai&Xa");
             ClicarBotao(f, "Distribuir valores");
             // The query of this case has no where clause, so it counts on this being the only row
             // in the temporary table.
             ClicarBotao(f, "Ins");
             // Part of the receivable of 300 is given to this row. The date is typed day first, so
             // 14/04/2025 is one month after the receivable's due date of 2025-03-14.
             DigitarNaCelula(f->DbgPagarTmp, 0, "valorprevisto", "100");
             DigitarNaCelula(f->DbgPagarTmp, 0, "datavencimento", "14/04/2025");
             // Stores the row, so the loop starts from a saved one like the other registers. Its
             // numerodocumento was never typed, hence the coalesce that turns a null into an empty
             // text.
             ClicarBotao(f, "&Gravar");
             return Tela{f, f->DbgPagarTmp};
         },
         "numerodocumento", "select coalesce(numerodocumento,'') from `" + banco->nome() + "tmp`." + TabelaTempPagar,
         "Gravar", "Cancelar", Qt::Key_G},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // On the first turn the pointer is null and the delete does nothing; later it removes the
        // previous case's window.
        delete tela.janela.data();
        tela = c.abrir();
        ASSERT_TRUE(tela.janela && tela.grade);
        Mostrar(tela.janela);
        // Saved and cancelled by a click on the button, then by its key with the editor focused.
        for (const bool porTecla : {false, true}) {
            SCOPED_TRACE(porTecla ? "key" : "click");
            // Hides the difference between the two passes: a click on the named button, or Alt
            // with the letter sent to the window. The steps below are then the same for both.
            const auto apertar = [&](const char *botao, Qt::Key tecla) {
                if (porTecla) Tecla(tela.janela, tecla, Qt::AltModifier);
                else ClicarBotao(tela.janela, botao);
            };
            // The passes need different texts. With the same one, a save key that did nothing
            // would go unnoticed, as the table would already hold it from the click pass.
            const QString novo = porTecla ? "TECLA" : "CLIQUE";
            // Read again in each pass, since the first one changes it: in the table editor it is
            // PARANA for the click pass and the text CLIQUE, as stored, for the key pass.
            const QString guardado = Valor(c.consulta);
            ASSERT_NE(DigitarNaCelula(tela.grade, 0, c.campo, "DESCARTADO"), nullptr);
            apertar(c.cancelar, Qt::Key_L);
            // An editor still open here would hold the discarded text, and the save below could
            // commit it.
            EXPECT_EQ(EditorAberto(tela.grade), nullptr);
            EXPECT_EQ(TextoCelula(tela.grade, 0, c.campo), guardado);
            // Saving straight after the cancel shows that the text was really dropped and not just
            // hidden: had it stayed pending, this save would write DESCARTADO to the table.
            apertar(c.salvar, c.teclaSalvar);
            // On a failure the last message shown is printed too, which helps when the register
            // refused the save with a message.
            EXPECT_EQ(Valor(c.consulta), guardado) << roteiro->ultimoTexto().toStdString();

            // Typed in the same window after the cancel, so this also checks that the register can
            // still be edited and saved afterwards.
            ASSERT_NE(DigitarNaCelula(tela.grade, 0, c.campo, novo), nullptr);
            apertar(c.salvar, c.teclaSalvar);
            // Some registers capitalise what is typed.
            EXPECT_EQ(Valor(c.consulta).toUpper(), novo) << roteiro->ultimoTexto().toStdString();
            // The grid is checked besides the table, as a correct row could still be shown with
            // its old text. `novo` is already in capitals, so only the cell's side is converted.
            EXPECT_EQ(TextoCelula(tela.grade, 0, c.campo).toUpper(), novo);
        }
    }
}

}  // namespace
