// The checks a row passes before it is written: refusals leave it pending, completions change
// it, accepted rows are written once.
#include "ambiente_tabelas.h"

#include "database/consultadataset.h"
#include "database/zvdb.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/controles.h"
#include "support/roteiro.h"
#include "tables/regrasgravar.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

// Types rows into the table editor as a user would, presses save, and compares the message shown,
// the state of the dataset and what the database then holds. The tests that start a new row go
// mainly through Gravar, which returns the last message and leaves recusado and mensagens in the
// fixture; a further call overwrites both, so they must be read before it. The remaining tests
// work the buttons and cells directly, because they need an existing row, a detail grid or a table
// that disappears before the save. Tables are created through catalogo and filled before the
// editor opens on them.
class RegrasGravacao : public EditorTabelas {
protected:
    // A new row of the table with the given columns typed into its cells, then Salvar; the
    // message shown, empty when none. Refused: the row is still pending.
    QString Gravar(TTabelasAdmin *e, const QList<std::pair<const char *, QString>> &valores) {
        // Local to the call, so the messages of an earlier save are not mixed in; that is also why
        // the list is copied to the fixture before returning.
        RoteiroMensagens roteiro;
        sql::Dataset *ds = e->DatasetGrade();
        ClicarBotao(e, "BtIncluir");
        for (const auto &[c, v] : valores) Preencher(e, c, v);
        ClicarBotao(e, "BtGravar");
        // Insert means the row is still pending. A false value alone does not prove a write, since
        // an insert that never started would also leave Browse; the tests therefore look at the
        // table as well.
        recusado = ds->State() != sql::DatasetState::Browse;
        mensagens = roteiro.mostradas;
        return roteiro.ultimoTexto();
    }
    int Linhas(const QString &sql) { return Valor(sql).toInt(); }

    bool recusado = false;
    QList<PedidoMensagem> mensagens;
};

TEST_F(RegrasGravacao, OcorreEmEUmaParteContiguaENuncaVazio) {
    const struct {
        const char *valor, *lista;
        bool ocorre;
    } casos[] = {
        {"R", "RDA", true}, {"DA", "RDA", true},  {"RDA", "RDA", true}, {"RA", "RDA", false},
        {"", "RDA", false}, {"SN", " SN", true},  {"X", " SN", false},  {" ", "SN ", true},
        {"s", "S N", false}, {"vale", "repique,contra vale", true}, {"dinheiro", "repique,contra vale", false},
    };
    // The match is of adjacent characters and case counts: "RA" fails in "RDA" although both
    // letters are there, and "s" fails in "S N". List items are not compared whole, so "vale" is
    // found inside "contra vale".
    for (const auto &c : casos)
        EXPECT_EQ(Checagem::OcorreEm(QString::fromUtf8(c.valor), QString::fromUtf8(c.lista)), c.ocorre)
            << c.valor << " em " << c.lista;
}

TEST_F(RegrasGravacao, FormasDePagamento) {
    catalogo->CriaEmpresa();
    catalogo->CriaConta();
    catalogo->CriaFormaPag();
    Preparar("delete from empresa");
    Preparar("insert into empresa (descricao) values ('Loja'),('Outra')");
    // The companies F3 lists to the user; one of them no longer among the companies.
    catalogo->CriaTmpEmpresaV();
    // This list lives in a second schema, named after the test database with "tmp" added. Antiga
    // is in it but not in empresa, which is what the Cheque case needs to be refused.
    Preparar("insert into `" + banco->nome() + "tmp`." + TabelaTempEmpresaV +
             " (descricao) values ('Loja'),('Outra'),('Antiga')");
    // Leaves Boleto of Loja as the only row, so the duplicate case has exactly one row to collide
    // with.
    Preparar("delete from formapag");
    Preparar("insert into formapag (descricao,empresa) values ('Boleto','Loja')");
    const struct {
        const char *descricao, *empresa, *usarVenda, *mensagem;
        bool grava;
    } casos[] = {
        {"vale", "Loja", "", "Ana, esta forma de pagamento é uma palavra reservada e não pode ser utilizada !!!", false},
        {"contra", "Loja", "", "Ana, esta forma de pagamento é uma palavra reservada e não pode ser utilizada !!!", false},
        {"Repique", "Loja", "", "Ana, esta forma de pagamento é uma palavra reservada e não pode ser utilizada !!!", false},
        {"Boleto", "Loja", "", "Ana, já existe uma forma de pagamento para a empresa definida verifique !!!", false},
        {"Cheque", "Antiga", "", "Ana, empresa não cadastrada, verifique !!!", false},
        {"D'Ávila", "Loja", "", "Ana não é permitido Apóstrofo !!!", false},
        {"Boleto", "Outra", "", "", true},
        {"Dinheiro", "Loja", "", "", true},
        // A warning: the message, and the row saved as typed.
        {"Pix", "Loja", "X", "Ana, deve ser preenchido com (S=Sim ou N=Não) !!! ", true},
    };
    // The cases share one table and run in order: it starts with one row, and the three accepted
    // cases bring it to four.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.descricao);
        TTabelasAdmin *e = NaTela("select * from formapag", "formapag");
        // Counted again for each case, because rows accepted by earlier cases stay in the table.
        const int antes = Linhas("select count(*) from formapag");
        EXPECT_EQ(Gravar(e, {{"Descricao", QString::fromUtf8(c.descricao)},
                             {"Empresa", QString::fromUtf8(c.empresa)},
                             {"UsarVenda", QString::fromUtf8(c.usarVenda)}}),
                  QString::fromUtf8(c.mensagem));
        EXPECT_EQ(recusado, !c.grava);
        EXPECT_EQ(Linhas("select count(*) from formapag"), antes + (c.grava ? 1 : 0));
        sql::Dataset *ds = e->Dados->TabGen;
        // Stricter than recusado, which is true for any state but Browse: a refused new row must
        // still be in Insert.
        EXPECT_EQ(ds->State(), c.grava ? sql::DatasetState::Browse : sql::DatasetState::Insert);
        // Boleto appears twice in the cases. With Loja it repeats the stored row and enters here;
        // with Outra it belongs to another company, is accepted and is skipped.
        if (QLatin1String(c.descricao) == QLatin1String("Boleto") && !c.grava) {
            // The duplicate's description is emptied, and refused as an error.
            EXPECT_EQ(Texto(ds, "descricao"), "");
            EXPECT_EQ(mensagens.last().tipo, "ERRO");
        }
    }
    // X is neither S nor N, so finding it in the table shows that the warning neither stopped the
    // save nor corrected the value.
    EXPECT_EQ(Valor("select usarvenda from formapag where descricao='Pix'"), "X");
}

TEST_F(RegrasGravacao, ContaSemTipoECidades) {
    catalogo->CriaConta();
    catalogo->CriaCidade();
    catalogo->CriaCfBlob();
    TTabelasAdmin *e = NaTela("select * from conta", "conta");
    EXPECT_EQ(Gravar(e, {{"Empresa", ""}, {"ClienteConta", "Caixa 2"}, {"Tipo", "X"}}),
              "Ana, use Tipo (C = conta comum , I = investimentos S = sigilosa !!!");
    EXPECT_EQ(mensagens.last().titulo, "Informátivo");
    EXPECT_TRUE(recusado);

    // The duplicate cases below must collide only with cities saved by earlier cases, so the table
    // starts empty.
    Preparar("delete from cidade");
    // The order of the cases matters. Campinas is typed with 0034 and stored as 34, so Santos with
    // 34 collides although the typed texts differ; the second Campinas then collides by name.
    // Jundiaí shows that a blank code is accepted while it is not required.
    const struct {
        const char *cidade, *codigo;
        bool obrigatorio;
        const char *mensagem;
    } casos[] = {
        {"Campinas", "0034", false, ""},
        {"Santos", "34", false, "Ana, já existe uma cidade com esse código, verifique !!!"},
        {"Campinas", "", false, "Ana, já existe uma cidade com esse nome, verifique !!!"},
        {"", "77", false, "Ana, o nome da cidade não pode ficar em branco."},
        {"Jundiaí", "", false, ""},
        {"Itu", "", true,
         "Ana, o código da cidade não pode ficar em branco, você pode definir na configuração se este campo deve ser "
         "obrigatório verifique !"},
        // Letters never reach the code: the code is left blank where it is required.
        {"Sorocaba", "abc", true,
         "Ana, o código da cidade não pode ficar em branco, você pode definir na configuração se este campo deve ser "
         "obrigatório verifique !"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cidade);
        // The requirement is a row in cfblob. It is removed for every case, so that an optional
        // case runs without it and the two required ones do not pile up copies; it is written
        // before the editor opens.
        Preparar("delete from cfblob");
        if (c.obrigatorio) Preparar("insert into cfblob (nome,status) values ('cidadeobridacodigo','T')");
        TTabelasAdmin *t = NaTela("select * from cidade", "cidade");
        EXPECT_EQ(Gravar(t, {{"cidade", QString::fromUtf8(c.cidade)}, {"cidadecodigo", QString::fromUtf8(c.codigo)}}),
                  QString::fromUtf8(c.mensagem));
        // Here an empty message stands for acceptance, unlike the payment forms, where a warning
        // can accompany a saved row.
        EXPECT_EQ(recusado, *c.mensagem != 0);
    }
    // Codes are stored as whole numbers.
    EXPECT_EQ(Valor("select cidadecodigo from cidade where cidade='Campinas'"), "34");
    // Of the seven cases only Campinas and Jundiaí are accepted.
    EXPECT_EQ(Valor("select count(*) from cidade"), "2");
}

TEST_F(RegrasGravacao, CompletacoesESelecaoDaColuna) {
    catalogo->CriaIndica();
    catalogo->CriaSetor();
    Preparar("delete from setor");
    Preparar("insert into setor (descricao) values ('Caixa')");
    TTabelasAdmin *e = NaTela("select * from indica", "indica");
    // A blank field's message names the field by its column title.
    EXPECT_EQ(Gravar(e, {{"indicacao", "   "}}), "Ana, Indicação não pode ficar em branco, Verifique !!!");
    EXPECT_TRUE(recusado);
    // The refused row is still pending in this same editor, so it is discarded before Gravar
    // starts another one.
    ClicarBotao(e, "BtCancelar");
    EXPECT_EQ(Gravar(e, {{"indicacao", "maria da silva"}}), "");
    // The pattern is in lower case and finds the row through a comparison that ignores case; the
    // capitals are proved by the returned value, where "da" stays small.
    EXPECT_EQ(Valor("select indicacao from indica where indicacao like 'maria%'"), "Maria da Silva");
    // The form a rule writes never drops what was typed: a name holding a character it would
    // drop is refused whole, and nothing of it is stored.
    catalogo->CriaMotivoCancela();
    TTabelasAdmin *mc = NaTela("select * from motivocancela", "motivocancela");
    EXPECT_EQ(Gravar(mc, {{"descricao", "Pedido 50% \"urgente\" D'Avila"}}),
              "Ana, não é permitido utilizar os caracteres ' % ; \" \\ ` em [Descrição] !!!");
    EXPECT_TRUE(recusado);
    // Searching by the first word would also find a row stored with the forbidden characters
    // stripped or the text cut short.
    EXPECT_EQ(Valor("select count(*) from motivocancela where descricao like 'Pedido%'"), "0");

    catalogo->CriaAtividad();
    TTabelasAdmin *a = NaTela("select * from atividad", "atividad");
    // The column is atividade but its title is Descrição, so this message can only have taken the
    // title.
    EXPECT_EQ(Gravar(a, {{"atividade", ""}}), "Ana, Descrição não pode ficar em branco, Verifique !!!");
    EXPECT_TRUE(recusado);

    // A sector's duplicate is told first; its column is selected after the message.
    TTabelasAdmin *s = NaTela("select * from setor", "setor");
    EXPECT_EQ(Gravar(s, {{"descricao", "Caixa"}}), "Ana, Já existe um descrição com esse texto verifique !!!");
    EXPECT_TRUE(recusado);
    auto *m = qobject_cast<sql::DatasetModel *>(s->Grid1->model());
    EXPECT_EQ(s->Grid1->currentIndex().column(), m->columnOf(QStringLiteral("descricao")));
}

TEST_F(RegrasGravacao, ConjuntosNomeadosEPlanoDoCentro) {
    catalogo->CriaCcustos();
    catalogo->CriaCcustop();
    catalogo->CriaPriSec();
    catalogo->CriaDepartamento();
    Preparar("delete from departamento");
    Preparar("insert into departamento (empresa,descricao) values ('Loja','Vendas')");
    // Opened from a dataset member of TTabela instead of from a query text, so the rules also have
    // to hold for the named datasets.
    TTabelasAdmin *d = NomeadoNaTela(&TTabela::Departamento);
    // No company is typed, yet the description stored under Loja is enough for the refusal.
    EXPECT_EQ(Gravar(d, {{"descricao", "Vendas"}}), "Ana, já existe um descrição com esse texto verifique !!!");
    EXPECT_TRUE(recusado);

    // A centre's account must be in the chart of accounts; an accepted one is saved under the centre.
    holder->ListaDireitos = {"cprincluirprisec"};
    // Declared outside the callback so that it covers everything done on the screen. An ASSERT
    // inside the callback leaves only the callback, and the count after it still runs.
    RoteiroMensagens roteiro;
    Entrar("centroresultados", [&](TTabelasAdmin *p) {
        // The centre must be selected before the detail row is added, because the saved account is
        // looked up under ADMINISTRATIVO at the end.
        ClicarCelula(p->Grid1, LinhaCom(p->Grid1, "descricao", "ADMINISTRATIVO"), "descricao");
        ClicarBotao(p, "BtIncluirAux");
        sql::Dataset *contas = p->DatasetDetalhe();
        ASSERT_EQ(contas->State(), sql::DatasetState::Insert);
        const auto digitar = [&](const char *texto) {
            DigitarNaCelula(p->DbgQuery, LinhaDestacada(p->DbgQuery), "secundario", texto);
            ClicarBotao(p, "BtSalvarAux");
        };
        // The refusal leaves the detail row in Insert, so the next call types over the same
        // pending row instead of starting another.
        digitar("INEXISTENTE");
        EXPECT_EQ(roteiro.ultimoTexto(), "Ana, plano de contas [INEXISTENTE] não encontrado !!!");
        EXPECT_EQ(contas->State(), sql::DatasetState::Insert);
        digitar("ALUGUEL");
        EXPECT_EQ(contas->State(), sql::DatasetState::Browse);
    });
    // Only one row is saved here, so the other must have been in the table beforehand; the
    // repeated pair is accepted.
    EXPECT_EQ(Valor("select count(*) from prisec where secundario='ALUGUEL' and principal='ADMINISTRATIVO'"), "2");
}

TEST_F(RegrasGravacao, AlteracaoGravaSoOQueMudouComUmRegistroDeAuditoria) {
    catalogo->CriaFormaPag();
    Preparar("delete from formapag");
    Preparar("insert into formapag (descricao,empresa,dias) values ('Boleto','',30)");
    TTabelasAdmin *e = NaTela("select * from formapag", "formapag");
    sql::Dataset *ds = e->Dados->TabGen;
    // Reads the log at the moment of the call and keeps only the alteration entries, so other
    // operations logged meanwhile do not disturb the comparison.
    const auto auditoria = [this] {
        QStringList linhas;
        for (const LinhaLog &l : log)
            if (l.operacao == "Alteração Arquivo") linhas << l.detalhe;
        return linhas;
    };
    // An edit that changes nothing writes and logs nothing.
    ClicarCelula(e->Grid1, 0, "descricao");
    ClicarBotao(e, "BtEditar");
    ASSERT_EQ(ds->State(), sql::DatasetState::Edit);
    ClicarBotao(e, "BtGravar");
    ASSERT_EQ(ds->State(), sql::DatasetState::Browse);
    EXPECT_TRUE(auditoria().isEmpty());
    // Another station changes a column this editor does not touch: it is kept.
    Preparar("update formapag set dias=45");
    ClicarBotao(e, "BtEditar");
    Preencher(e, "Descricao", "Boleto 30");
    ClicarBotao(e, "BtGravar");
    ASSERT_EQ(ds->State(), sql::DatasetState::Browse);
    // The editor opened with dias at 30. Writing back the whole row as first loaded would undo the
    // 45, while the changed description alone leaves it in place.
    EXPECT_EQ(Todas("select descricao,dias from formapag"), "Boleto 30|45|\n");
    // A list of exactly one entry: the earlier save without changes added nothing, and dias is not
    // reported as changed.
    EXPECT_EQ(auditoria(), QStringList{"Campo [descricao] (Boleto) ==>  (Boleto 30)\r\nAlteração Formapag (Registro=" +
                                       Texto(ds, "recno") + ")"});
}

TEST_F(RegrasGravacao, GravacaoQueFalhaDeixaALinhaPendenteSemGravado) {
    catalogo->CriaCivil();
    TTabelasAdmin *e = NaTela("select * from civil", "civil");
    sql::Dataset *ds = e->Dados->TabGen;
    ClicarBotao(e, "BtIncluir");
    Preencher(e, "descricao", "Separado Teste");
    // Taking the table away after the typing makes the write itself fail, rather than a rule
    // refusing the row beforehand.
    Preparar("rename table civil to civil_fora");
    RoteiroMensagens roteiro;
    ClicarBotao(e, "BtGravar");
    // Put back before the checks, since the count below reads the table under its usual name.
    Preparar("rename table civil_fora to civil");
    EXPECT_EQ(ds->State(), sql::DatasetState::Insert);
    EXPECT_NE(e->Status->Painel(0)->text(), "Gravado");
    EXPECT_EQ(Valor("select count(*) from civil where descricao='Separado Teste'"), "0");
}

}  // namespace
