// The small shared queries of the forms.
#include "ambiente.h"

#include "base/funcoestexto.h"
#include "core/listas.h"
#include "core/tabelasmaquina.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>

using namespace zv;
using namespace zv::teste;

namespace {

// Checks the shared queries that fill the forms' boxes and lists, describe columns, find or
// reserve ids and add up a column. SetUp starts the database through BancoZv and stores four rows
// in itens, with recno 1 to 4, whose spellings, companies and values the expected results below
// depend on. Tests that need other tables create them first through Preparar, then call the query
// and compare its return value, the widget's content or the rows left in the database.
class Listas : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        // A failure or skip inside the base SetUp ends just that function, so it has to be tested
        // here before the database is used.
        if (HasFatalFailure() || IsSkipped()) return;
        Preparar("create table itens (recno int not null auto_increment primary key, id_empresa int, "
                 "grupo varchar(20), valor double(16,4))");
        Preparar("insert into itens (id_empresa,grupo,valor) values (1,'BEBIDAS',10.5),(1,'bebidas',2),"
                 "(2,'LANCHES',4),(1,'BEBIDAS',1)");
    }
    QStringList Itens(const QComboBox &c) {
        QStringList l;
        for (int i = 0; i < c.count(); ++i) l << c.itemText(i);
        return l;
    }
    RoteiroMensagens roteiro;
};

}  // namespace

TEST_F(Listas, PreencherCaixas) {
    QComboBox caixa;
    caixa.addItem("lanches");
    // The condition matches the four rows. The item already in the box stays, a blank one follows,
    // and BEBIDAS, stored twice, enters once. Items are told apart by exact spelling, so "lanches"
    // and "LANCHES" both remain.
    PreencherListaTabela(&caixa, &db->Rede, "ITENS", "grupo", "id_empresa=2 OR GRUPO='BEBIDAS'", "", true, false);
    // The column compares without case: 'BEBIDAS' matches every spelling; no value twice.
    EXPECT_EQ(Itens(caixa), (QStringList{"lanches", " ", "BEBIDAS", "bebidas", "LANCHES"}));

    // This call replaces the five items left above. The spelling is folded before duplicates are
    // dropped, so BEBIDAS and bebidas end as one "Bebidas".
    PreencherComboDistinto(&caixa, &db->Rede, "itens", "grupo", "Primeira Maiuscula", true);
    EXPECT_EQ(Itens(caixa), (QStringList{"Bebidas", "Lanches"}));

    QListWidget lista;
    PreencherCheckListDistinto(&lista, &db->Rede, "itens", "id_empresa", "id_empresa>0", true);
    // Companies 1 and 2 give two items. The count is asserted because item(1) is dereferenced next
    // and would be null in a shorter list.
    ASSERT_EQ(lista.count(), 2);
    EXPECT_EQ(lista.item(1)->checkState(), Qt::Checked);
}

// A field that is not bound takes what its column holds: the kinds read from the server, and a
// look-up that lists only the table's values.
TEST_F(Listas, TiposDasColunasEConsulta) {
    Preparar("create table tipos (recno int unsigned not null auto_increment primary key, nome varchar(12), saldo "
             "decimal(10,3), quando date, hora time, obs text, grupo int)");
    const QHash<QString, sql::TipoEntrada> tipos = TiposDaTabela("TIPOS");
    const std::pair<const char *, const char *> casos[] = {{"nome", "texto de 12"},     {"saldo", "número"},
                                                           {"quando", "data"},          {"hora", "hora"},
                                                           {"obs", "texto longo"},      {"recno", "inteiro sem negativo"},
                                                           {"grupo", "inteiro"}};
    for (const auto &[coluna, esperado] : casos) EXPECT_EQ(DescreverTipo(tipos.value(coluna)), esperado) << coluna;
    EXPECT_EQ(tipos.value("saldo").casas, 3);
    EXPECT_TRUE(TiposDaTabela("nao_existe").isEmpty());
    // The text after the semicolon must not run as a statement: the look-up below still needs the
    // rows of itens.
    EXPECT_TRUE(TiposDaTabela("itens; drop table itens").isEmpty());

    const sql::TipoEntrada grupo = ConsultaTabela("itens", "grupo", "id_empresa=1");
    QString gravar, motivo;
    // The start of a value is enough, and gravar receives the whole stored value. Both BEBIDAS and
    // bebidas fit "beb", hence the comparison in capitals.
    EXPECT_TRUE(LerPeloTipo(grupo, "beb", gravar, motivo));
    EXPECT_EQ(gravar.toUpper(), "BEBIDAS");
    // LANCHES is in the table but belongs to company 2, so the look-up's condition keeps it out.
    EXPECT_FALSE(LerPeloTipo(grupo, "LANCHES", gravar, motivo));
    EXPECT_EQ(motivo, "não está na lista");
}

TEST_F(Listas, UltimoIdESoma) {
    EXPECT_EQ(ObterUltimoId("itens", "Rede"), 4);
    // Here the highest id_empresa is sought among the rows that match 'lanches' without case: row
    // 3 alone, so 2.
    EXPECT_EQ(ObterUltimoId("itens", "rede", "id_empresa", "where grupo='lanches'"), 2);
    Preparar("create table nada (recno int)");
    EXPECT_EQ(ObterUltimoId("nada", "local"), 0);

    // Company 1 holds 10.5 + 2 + 1 = 13.5. The condition may come with or without its leading
    // "where", and no matching row counts as 0.
    EXPECT_DOUBLE_EQ(SomarCampo("itens", "valor", "id_empresa=1", "rede"), 13.5);
    EXPECT_DOUBLE_EQ(SomarCampo("itens", "valor", "WHERE id_empresa=2", "rede"), 4);
    EXPECT_DOUBLE_EQ(SomarCampo("itens", "valor", "where id_empresa=9", "rede"), 0);
    // A query that fails must cancel the action, not pass for a sum of zero.
    EXPECT_TRUE(Cancelou([&] { SomarCampo("itens", "naoexiste", "id_empresa=1", "rede"); }));
}

// The sum a user expects whatever the condition looks like, and the last of ids kept as text.
TEST_F(Listas, SomaSemCondicaoOuComWhereNoValorEUltimoIdTexto) {
    // The four rows add up to 17.5, so this one raises the total to 117.5.
    Preparar("insert into itens (id_empresa,grupo,valor) values (3,'where',100)");
    Preparar("alter table itens add wherever int");
    Preparar("update itens set wherever=1 where id_empresa=1");
    const struct {
        const char *condicao;
        double soma;
    } casos[] = {
        {"", 117.5},
        {"   ", 117.5},
        {"grupo='where'", 100},
        {"grupo='somewhere' or id_empresa=2", 4},
        {"  Where id_empresa=1", 13.5},
        {"wherever=1", 13.5},  // a column named like the word opens no where-clause
    };
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(SomarCampo("itens", "valor", c.condicao, "rede"), c.soma) << c.condicao;
    EXPECT_TRUE(roteiro.mostradas.isEmpty());

    Preparar("create table codigos (recno int auto_increment primary key, codigo varchar(10), grupo int)");
    // As text '9' sorts after '10'. The expected 10 shows that the codes are compared as numbers.
    Preparar("insert into codigos (codigo,grupo) values ('9',1),('10',1),('8',2),('2',1)");
    EXPECT_EQ(ObterUltimoId("codigos", "rede", "codigo"), 10);
    EXPECT_EQ(ObterUltimoId("codigos", "rede", "codigo", "where grupo=2"), 8);
    EXPECT_EQ(ObterUltimoId("codigos", "rede", "codigo", "where grupo=7"), 0);
}

TEST_F(Listas, ReservarProximoId) {
    EXPECT_EQ(ReservarProximoId("itens", "local", "recno", "2"), 0);
    EXPECT_EQ(esperado, 0);
    EXPECT_EQ(ReservarProximoId("itens", "rede", "recno", "7"), 7);
    // Number 2 is taken, so the first one after the four rows comes back. The 7 returned above
    // stored no row, or this answer would be higher.
    EXPECT_EQ(ReservarProximoId("itens", "REDE", "recno", "2"), 5);
}

TEST_F(Listas, CamposComunsSemRecno) {
    Preparar("create table destino (recno int, grupo varchar(20), valor double, outra int)");
    // Columns are matched by name: valor is common although its declared type differs. The spaces
    // around the names belong to the result.
    EXPECT_EQ(ListarCamposComuns("destino", "itens", "rede", "rede"), " grupo , valor ");
}

TEST_F(Listas, RevendasEVendedores) {
    TabelaVenTp = "ventpa0";
    Preparar("create table `" + banco->nome() + "tmp`.ventpa0 (id varchar(10), nome varchar(40))");
    // This old row must be gone after the table is rebuilt.
    Preparar("insert into `" + banco->nome() + "tmp`.ventpa0 values ('99','antigo')");
    Preparar("create table revenda (id_revenda int, nome varchar(40), demissao date)");
    Preparar("create table vendedor (id_vendedor int, nome varchar(40), demissao date)");
    // Just the first reseller qualifies: the second has a dismissal date and the third no name.
    // Among the sellers, id 0 is left out.
    Preparar("insert into revenda values (1,'JOSE SILVA',null),(2,'saiu','2024-01-01'),(3,'',null)");
    Preparar("insert into vendedor values (5,'ana paula',null),(0,'zero',null)");
    MontarTabelaRevendaVendedor("");
    // The name is a global that outlives the test, so it is emptied before the next one runs.
    TabelaVenTp.clear();
    EXPECT_EQ(Valor("select group_concat(concat(id,':',nome) order by id) from `" + banco->nome() + "tmp`.ventpa0"),
              "1:" + FormatarPrimeiraMaiuscula("JOSE SILVA") + ",5:" +
                  FormatarPrimeiraMaiuscula("ana paula"));
}
