// The editor's data module: insert and edit guards, new-row defaults, the apportionment seed,
// the status panel, and writes that reach the table exactly.
#include "ambiente_tabelas.h"

#include "platform/sql/gridmodel.h"
#include "platform/ui/controles.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

// Opens the table editor on small tables and checks what its data module proposes for a new row,
// when it refuses an insert or an edit, and what finally reaches the table. Tests start a row by
// button or key, read the proposed fields while the row is still pending, and query the database
// after the save. The class adds nothing to its base and exists to group the tests. Some proposals
// come from values that outlive an editor, such as the last apportionment or kit, so those tests
// clear them before opening one.
class DadosEditor : public EditorTabelas {};

bool Inserindo(sql::Dataset *ds) { return ds->State() == sql::DatasetState::Insert; }

TEST_F(DadosEditor, InclusaoPeloComandoEPelaGrade) {
    Preparar("create table guarda (recno int auto_increment primary key, descricao varchar(30))");
    // Visible x enabled x empty: the command needs the button usable; the grid's own insert
    // also needs an empty table.
    for (const bool visivel : {true, false})
        for (const bool habilitado : {true, false})
            for (const bool vazia : {true, false}) {
                // The table is shared by the eight combinations, so it is refilled before each
                // editor opens on it.
                Preparar("delete from guarda");
                if (!vazia) Preparar("insert into guarda (descricao) values ('um'),('dois')");
                const QString caso = QStringLiteral("visivel=%1 habilitado=%2 vazia=%3").arg(visivel).arg(habilitado).arg(vazia);
                TTabelasAdmin *e = NaTela("select * from guarda");
                sql::Dataset *ds = e->Dados->TabGen;
                e->BtIncluir->setVisible(visivel);
                e->BtIncluir->setEnabled(habilitado);

                // The Insert key in the grid; the button too where the user can click it.
                Clicar(e->Grid1->viewport());
                Tecla(e, Qt::Key_Insert);
                // Being empty plays no part for the Insert key: two of the eight combinations
                // insert, those with the button both visible and enabled.
                EXPECT_EQ(Inserindo(ds), visivel && habilitado) << caso.toStdString();
                // Cancelled in every combination, even when nothing started, so the next key
                // begins without a pending row.
                ClicarBotao(e, "BtCancelar");
                if (visivel && habilitado) {
                    ClicarBotao(e, "BtIncluir");
                    EXPECT_TRUE(Inserindo(ds)) << caso.toStdString();
                    ClicarBotao(e, "BtCancelar");
                }

                // Down past the last row, or in the empty grid.
                if (vazia) Clicar(e->Grid1->viewport());
                else ClicarCelula(e->Grid1, 1);
                // Rows count from 0, so in the filled table the click above landed on the last of
                // two rows and Down tries to go past it.
                Tecla(e, Qt::Key_Down);
                // Only one of the eight combinations inserts here: visible, enabled and empty.
                EXPECT_EQ(Inserindo(ds), visivel && habilitado && vazia) << caso.toStdString();
                ClicarBotao(e, "BtCancelar");
                EXPECT_FALSE(Inserindo(ds)) << caso.toStdString();
            }
}

TEST_F(DadosEditor, ContaNovaTemPadroesEIdSeguinteGravadosNaTabela) {
    catalogo->CriaConta();
    Preparar("delete from conta");
    // The one stored id is 4, so the new account must be offered 4 + 1 = 5.
    Preparar("insert into conta (ClienteConta,id_ContaCorrente) values ('BANCO A',4)");
    TTabelasAdmin *e = NaTela("select * from conta order by clienteconta");
    sql::Dataset *ds = e->Dados->TabGen;
    ClicarBotao(e, "BtIncluir");
    ASSERT_TRUE(Inserindo(ds));
    EXPECT_EQ(Texto(ds, "Tipo"), "C");
    EXPECT_EQ(Texto(ds, "Ativa"), "S");
    EXPECT_EQ(Texto(ds, "AtivaVendas"), "S");
    EXPECT_EQ(Texto(ds, "tipoinscricao"), "J");
    EXPECT_EQ(Texto(ds, "id_ContaCorrente"), "5");
    // An account's name may not hold an apostrophe; a backslash is kept as typed.
    Preencher(e, "ClienteConta", "Ávila \\ Cia");
    ClicarBotao(e, "BtGravar");
    EXPECT_EQ(e->Status->Painel(0)->text(), "Gravado");
    // Reads the row back by its new id, which shows that the proposed values were written and not
    // merely displayed in the pending row.
    EXPECT_EQ(Todas("select ClienteConta,Tipo,Ativa,AtivaVendas,tipoinscricao,id_ContaCorrente from conta "
                    "where id_ContaCorrente=5"),
              "Ávila \\ Cia|C|S|S|J|5|\n");
}

TEST_F(DadosEditor, IdPropostoTomadoPorOutraEstacaoViraOSeguinte) {
    catalogo->CriaConta();
    Preparar("delete from conta");
    Preparar("insert into conta (ClienteConta,id_ContaCorrente) values ('BANCO A',1)");
    TTabelasAdmin *e = NaTela("select * from conta");
    sql::Dataset *ds = e->Dados->TabGen;
    ClicarBotao(e, "BtIncluir");
    // Proposed from the highest id at the moment of the insert, 1 + 1; nothing is reserved in the
    // table, so another station can still take it.
    ASSERT_EQ(Texto(ds, "id_ContaCorrente"), "2");
    // Another station saves id 2 while this row is being typed.
    Preparar("insert into conta (ClienteConta,id_ContaCorrente) values ('OUTRA',2)");
    Preencher(e, "ClienteConta", "NOVA");
    // With 2 taken meanwhile, the save must move this row on to 3 instead of storing the id twice.
    ClicarBotao(e, "BtGravar");
    EXPECT_EQ(Valor("select id_ContaCorrente from conta where ClienteConta='NOVA'"), "3");
    // The other station's row keeps its id and remains the only one with 2.
    EXPECT_EQ(Valor("select count(*) from conta where id_ContaCorrente=2"), "1");
}

TEST_F(DadosEditor, PadroesDasLinhasNovasPorTabela) {
    // Each expected text is a list of name=value pairs split at spaces, so a value cannot contain
    // a space. An empty value, as in "empresa=", means that the field must stay blank.
    const struct {
        const char *tabela, *colunas, *esperado;
    } casos[] = {
        {"modulos", "ativo char(1)", "ativo=S"},
        {"tribpiscofins", "Isento char(1)", "Isento=N"},
        {"envelope", "Usado char(1)", "Usado=N"},
        {"mesas", "Situacao char(1), Fumante char(1), PrecoPromocao char(1)", "Situacao=L Fumante=N PrecoPromocao=N"},
        {"ccustos", "empresa varchar(15), tipox char(1), ativo char(1)", "empresa= tipox=A ativo=S"},
        {"pais", "pais varchar(30), id_pais int", "id_pais=8"},
        {"funcao", "descricao varchar(30), id_funcao int", "id_funcao=8"},
        {"imgfastfood", "imfast int", "imfast=8"},
        {"setorx", "descricao varchar(30)", "descricao="},
    };
    for (const auto &c : casos) {
        const QString t = QString::fromUtf8(c.tabela);
        Preparar("create table " + t + " (recno int auto_increment primary key, " + c.colunas + ")");
        // The name before the first equals sign. It is used only for tables with an int column,
        // whose expected text starts with that column: "id_pais=8" gives id_pais, which is filled
        // with 7 so that the next number is 8.
        const QString coluna = QString::fromUtf8(c.esperado).section('=', 0, 0);
        // A row with 7 in the numbered column, where there is one.
        if (QString::fromUtf8(c.colunas).contains(" int")) Preparar("insert into " + t + " (" + coluna + ") values (7)");
        TTabelasAdmin *e = NaTela("select * from " + t);
        ClicarBotao(e, "BtIncluir");
        QStringList obtido;
        // The expected text also supplies the names of the fields to read, so both sides of the
        // comparison are built in the same order.
        for (const QString &par : QString::fromUtf8(c.esperado).split(' '))
            obtido << par.section('=', 0, 0) + "=" + Texto(e->Dados->TabGen, par.section('=', 0, 0).toUtf8().constData());
        EXPECT_EQ(obtido.join(' '), c.esperado) << c.tabela;
    }
    // An empty picture table is numbered after the built-in pictures.
    Preparar("delete from imgfastfood");
    TTabelasAdmin *e = NaTela("select * from imgfastfood");
    // Set before the insert, because the number is worked out when the row starts.
    e->Dados->QuantidadeAlimentosBase = 23;
    ClicarBotao(e, "BtIncluir");
    // With no rows the count is used as it stands, 23 and not 24, whereas the same table holding a
    // 7 gave 8 in the loop above.
    EXPECT_EQ(Texto(e->Dados->TabGen, "imfast"), "23");
}

TEST_F(DadosEditor, PadroesDosConjuntosNomeados) {
    Preparar("create table convenio (recno int auto_increment primary key, planosaude varchar(30), tipo varchar(20), "
             "tabelaprocedimento varchar(30), indicerelacionado varchar(30), regrafaturamento varchar(30))");
    Preparar("create table petvacina (recno int auto_increment primary key, descricao varchar(30), dose int, "
             "tipo varchar(20))");
    const struct {
        // A pointer to the dataset member lets one loop both open the editor on the dataset and
        // read its fields afterwards.
        sql::Dataset *TTabela::*consulta;
        const char *campos, *esperado;
    } casos[] = {
        {&TTabela::Convenio, "tipo,regrafaturamento,tabelaprocedimento,indicerelacionado",
         "CLINICA|PAGAR REALIZADO|PARTICULAR|PARTICULAR"},
        {&TTabela::PetVacina, "dose,tipo", "1|Adulto"},
    };
    for (const auto &c : casos) {
        TTabelasAdmin *e = NomeadoNaTela(c.consulta);
        sql::Dataset *ds = e->Dados->*c.consulta;
        ClicarBotao(e, "BtIncluir");
        QStringList obtido;
        for (const QString &campo : QString::fromUtf8(c.campos).split(','))
            obtido << Texto(ds, campo.toUtf8().constData());
        EXPECT_EQ(obtido.join('|'), c.esperado) << c.campos;
        // The read-only columns of the named datasets.
        EXPECT_TRUE(ds->FieldByName("recno")->ReadOnly());
    }
}

TEST_F(DadosEditor, RateioPropoeORestoDaContaEDepoisCem) {
    Preparar("create table rateio (recno int auto_increment primary key, empresarateio varchar(15), "
             "secundario varchar(30), percentual double(16,2), empresa varchar(15), principalratiar varchar(30), "
             "secundarioratiar varchar(30))");
    // The centre and the plans a saved row names.
    catalogo->CriaCcustos();
    catalogo->CriaCcustop();
    // The last account and company are kept outside the editor; left over from earlier work, they
    // would make the first proposal something other than blank with 100.
    UltimaContaRateio.clear();
    UltimaEmpresaRateio.clear();
    TTabelasAdmin *e = NomeadoNaTela(&TTabela::Rateio);
    sql::Dataset *ds = e->Dados->Rateio;
    ds->FieldByName("empresa")->SetVisible(false);
    // Reads the three proposed fields before typing anything, then fills the two target columns,
    // which every row here needs before it can be saved. The returned text is therefore the
    // proposal alone.
    const auto linhaNova = [&] {
        ClicarBotao(e, "BtIncluir");
        const QString linha = Texto(ds, "secundario") + "|" + Texto(ds, "empresarateio") + "|" + Texto(ds, "percentual");
        Preencher(e, "principalratiar", "VENDAS");
        Preencher(e, "secundarioratiar", "FRETE");
        return linha;
    };
    EXPECT_EQ(linhaNova(), "||100");
    Preencher(e, "secundario", "ALUGUEL");
    Preencher(e, "empresarateio", "MATRIZ");
    Preencher(e, "percentual", "60");
    ClicarBotao(e, "BtGravar");
    // 60 of 100 has been saved for ALUGUEL and MATRIZ, so the new row repeats both and offers the
    // remaining 40.
    EXPECT_EQ(linhaNova(), "ALUGUEL|MATRIZ|40");
    ClicarBotao(e, "BtGravar");
    // 60 + 40 completes the 100, so the account is finished and the next row starts blank with a
    // full 100.
    EXPECT_EQ(linhaNova(), "||100");
    ClicarBotao(e, "BtCancelar");
    // The last row was cancelled, so only the 60 and the 40 are added up.
    EXPECT_EQ(Valor("select sum(percentual) from rateio where secundario='ALUGUEL'"), "100");
}

TEST_F(DadosEditor, AlteracaoSemDireitoOuSemEmpresaERecusada) {
    RoteiroMensagens roteiro;
    catalogo->CriaKitProcesso();
    // Sorted by product, the row without a company is row 0 and the one of MATRIZ is row 1; the
    // clicks below depend on that order.
    Preparar("insert into kitprocesso (empresa,codigoproduto) values ('','P1'),('MATRIZ','P2')");
    TTabelasAdmin *e = NaTela("select * from kitprocesso order by codigoproduto");
    sql::Dataset *ds = e->Dados->TabGen;
    // Without the alter right, disabled or hidden, typing over a cell is refused: the row as it was.
    for (const bool oculto : {false, true}) {
        // The first round has the button visible but disabled, the second enabled but hidden, so
        // each condition has to block the edit by itself.
        e->BtEditar->setEnabled(oculto);
        e->BtEditar->setHidden(oculto);
        // Without this the second round could pass on the message left by the first.
        roteiro.mostradas.clear();
        ClicarCelula(e->Grid1, 1, "codigoproduto");
        Preencher(e, "codigoproduto", "P9");
        // Leaving the cell is what would commit the typed text, so the state and the cell are
        // checked only after it.
        Tecla(e, Qt::Key_Tab);
        EXPECT_EQ(ds->State(), sql::DatasetState::Browse);
        EXPECT_EQ(TextoCelula(e->Grid1, 1, "codigoproduto"), "P2");
        EXPECT_EQ(roteiro.ultimoTexto(), "Ana você não tem direito a alterar este arquivo, operação abortada !!!");
    }
    EXPECT_EQ(Valor("select count(*) from kitprocesso where codigoproduto='P9'"), "0");
    e->BtEditar->setHidden(false);
    e->BtEditar->setEnabled(true);
    // The row without a company cannot be put into edit; the other one can.
    ClicarCelula(e->Grid1, 0);
    // The button is usable again here, so it is the missing company alone that keeps row 0 out of
    // edit.
    ClicarBotao(e, "BtEditar");
    EXPECT_EQ(ds->State(), sql::DatasetState::Browse);
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana defina primeiro a empresa !!!");
    ClicarCelula(e->Grid1, 1);
    ClicarBotao(e, "BtEditar");
    EXPECT_EQ(ds->State(), sql::DatasetState::Edit);
    // The status panel while altering, and after the cancel.
    EXPECT_EQ(e->Status->Painel(0)->text(), "Alteração");
    ClicarBotao(e, "BtCancelar");
    EXPECT_EQ(e->Status->Painel(0)->text(), "");
}

}  // namespace

namespace {

TEST_F(DadosEditor, ValorAntigoSoNaAlteracao) {
    Preparar("create table guarda (recno int auto_increment primary key, descricao varchar(30))");
    Preparar("insert into guarda (descricao) values ('Antigo')");
    // Names the column whose earlier value is to be kept for this table; the entry is made before
    // the edit begins.
    ColunasCascata().insert("guarda", "descricao");
    TTabelasAdmin *e = NaTela("select * from guarda");
    ClicarCelula(e->Grid1, 0);
    ClicarBotao(e, "BtEditar");
    Preencher(e, "descricao", "Novo");
    // Still available after the cell has been typed over, and filed under the table's name.
    EXPECT_EQ(e->Dados->DescricaoAnterior.value("guarda"), "Antigo");
    ClicarBotao(e, "BtGravar");
    // The old value lasts only as long as the edit; kept longer, it could be taken for the old
    // value of another row.
    EXPECT_FALSE(e->Dados->DescricaoAnterior.contains("guarda"));
    EXPECT_EQ(Valor("select descricao from guarda"), "Novo");
    ClicarBotao(e, "BtIncluir");
    EXPECT_FALSE(e->Dados->DescricaoAnterior.contains("guarda"));
    // The registration is not part of the editor and would otherwise remain for later tests that
    // use a table with this name.
    ColunasCascata().remove("guarda");
}

}  // namespace

namespace {

TEST_F(DadosEditor, KitNovoRepeteOUltimoGravadoEOSegundoTipoDePreco) {
    Preparar("create table kit (recno int auto_increment primary key, kitcodigo varchar(20), sequencia int, "
             "empresa varchar(15), codigoproduto varchar(20), kitdoubleqtde double, tipopreco varchar(20), "
             "descricao varchar(60), valor double, imfast int, imgtablet int, codimgtablet int, kitqtde int)");
    // A kit the save rules accept: a visible company and a product of it.
    catalogo->CriaEstoque();
    Preparar("insert into estoque (empresa,codigo,tipoproduto) values ('MATRIZ','P1','Produto')");
    holder->EmpresaVisivel = {"MATRIZ"};
    // The last kit is remembered outside the editor, so the three values are cleared for the first
    // new row not to repeat a kit from elsewhere.
    UltimoKitCodigo.clear();
    UltimoKitDescricao.clear();
    UltimoKitEmpresa.clear();
    TTabelasAdmin *e = NomeadoNaTela(&TTabela::Kit);
    sql::Dataset *ds = e->Dados->Kit;
    // The price kinds offered in the main grid's column 6.
    ASSERT_EQ(ds->Fields(6)->FieldName(), "tipopreco");
    // The list must be in place before the insert, because the default is its second entry: of
    // Venda, Promoção and Revenda, that is Promoção.
    e->Grid1Editor->SetPickList("tipopreco", {"Venda", "Promoção", "Revenda"});
    ClicarBotao(e, "BtIncluir");
    EXPECT_EQ(Texto(ds, "tipopreco"), "Promoção");
    Preencher(e, "kitcodigo", "K1");
    Preencher(e, "descricao", "Kit de festa");
    Preencher(e, "empresa", "MATRIZ");
    Preencher(e, "codigoproduto", "P1");
    Preencher(e, "kitdoubleqtde", "1");
    ClicarBotao(e, "BtGravar");
    EXPECT_EQ(ds->State(), sql::DatasetState::Browse);
    ClicarBotao(e, "BtIncluir");
    // Code, description and company come from the kit just saved, the description in its stored
    // capitals; the price kind is again the second entry of the list.
    EXPECT_EQ(Texto(ds, "kitcodigo") + "|" + Texto(ds, "descricao") + "|" + Texto(ds, "empresa") + "|" +
                  Texto(ds, "tipopreco"),
              "K1|KIT DE FESTA|MATRIZ|Promoção");  // the column takes capitals as typed
    ClicarBotao(e, "BtCancelar");
}

}  // namespace
