// The schema driver: its group lists, the table filter, the closing steps, and the passes
// that run on a database.
#include "../schema/catalogo.h"

#include "core/avisos.h"
#include "core/formestrutura.h"
#include "core/inicio.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "core/catalogoestrutura.h"
#include "core/estrutura.h"
#include "core/estruturamanutencao.h"
#include "core/tabelasmaquina.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"
#include "support/hostis.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>

using namespace zv;
using namespace zv::teste;

namespace {

// What the driver ran: "metodo@conexao".
struct Gravador {
    QStringList rodadas;
    ObservadorEstrutura anterior;
    ui::Esperador esperaAnterior;
    int esperado = 0;
    // Both hooks capture this object by address, so a recorder must stay where it was built and
    // must not be copied.
    Gravador() {
        anterior = DefinirObservadorEstrutura([this](const QString &m, ConexaoEntrada c) {
            rodadas << m + (c == ConexaoEntrada::Rede ? "@Rede" : c == ConexaoEntrada::RedeTmp ? "@RedeTmp" : "@Tmp");
        });
        // Pauses are added up instead of waited for, so a test can check their length without
        // being slowed down.
        esperaAnterior = ui::DefinirEsperador([this](int ms) { esperado += ms; });
    }
    // Puts the earlier hooks back even when an assertion leaves the test early; otherwise they
    // would point to a recorder that no longer exists.
    ~Gravador() {
        DefinirObservadorEstrutura(anterior);
        ui::DefinirEsperador(esperaAnterior);
    }
};

// Without a database the driver only chooses: nothing reaches a server.
class DriverSemBanco : public ::testing::Test {
protected:
    // The database globals are set aside and emptied, so the driver still reports each definition
    // it picks to the observer but has no connection to run it on.
    void SetUp() override {
        m_db = ZvDb;
        m_catalogo = GenericoDb;
        ZvDb = nullptr;
        GenericoDb = nullptr;
        // The station code is the tail of the work table names used as filters below, as in
        // temppagara0.
        CodigoMaquina = "a0";
        MostrarProgressoEstrutura = "S";
        NomeModulo.setText("Zelvar Desktop Zoza Fiscal");
    }
    void TearDown() override {
        AtualizarProgresso(QString(), "fechar", 0, 0, 0);
        // The progress window is closed before the globals are restored, so it does not stay open
        // into the next test.
        ZvDb = m_db;
        GenericoDb = m_catalogo;
        NomeModulo.setText(QString());
    }
    // Uses a fresh recorder for each call, so the list returned holds one pass. The label "banco"
    // keeps this from being a closing call, which would pause and close the progress window.
    QStringList Rodar(const QString &modulo, const QString &grupo, const QString &filtro) {
        Gravador g;
        EstruturaTabelas("banco", modulo, grupo, filtro, 80);
        return g.rodadas;
    }

private:
    // Borrowed pointers, kept just to be put back in TearDown; this fixture does not own or delete
    // them.
    TZvDb *m_db = nullptr;
    TGenericoDb *m_catalogo = nullptr;
};

}  // namespace

// Every name of every list must be a definition the program has: a missing one is a fault of
// the lists (or an area of the catalogue not written yet), never something to skip.
TEST(GruposEstrutura, CadaEntradaNomeiaUmaDefinicaoDoCatalogo) {
    // Unknown names are collected and reported together, so one run shows all of them and the
    // group each comes from.
    QStringList desconhecidas;
    for (const GrupoEstrutura &g : GruposEstrutura())
        for (const EntradaEstrutura &e : g.entradas)
            if (!DefinicaoConhecida(QString::fromLatin1(e.metodo)))
                desconhecidas << QString::fromUtf8(g.moduloGrupo) + "/" + g.grupo + ":" + e.metodo;
    for (const LinhaAtualizacao &l : LinhasAtualizarEstrutura())
        if (!DefinicaoConhecida(QString::fromLatin1(l.metodo))) desconhecidas << QStringLiteral("update:") + l.metodo;
    // These two are checked by name, apart from the group lists and the update lines.
    for (const char *m : {"CriaConfigMaroki", "CriaConfigMaq"})
        if (!DefinicaoConhecida(QString::fromLatin1(m))) desconhecidas << QString::fromLatin1(m);
    EXPECT_TRUE(desconhecidas.isEmpty()) << desconhecidas.join(", ").toStdString();
}

// Fixes the order of the groups, the length of each list and how many entries run in a full pass
// alone. Adding or removing an entry means changing the numbers here and the pass sizes asserted
// further down, such as 17, 62 and 295.
TEST(GruposEstrutura, ListasComSeusTamanhos) {
    const struct {
        const char *grupo, *modulo;
        int entradas, soCompletas;
    } casos[] = {{"maq", "", 17, 0},          {"tmp", "", 62, 0},      {"rede", "Básico", 297, 160},
                 {"rede", "Sindicato", 23, 0}, {"rede", "Pet", 23, 0}, {"rede", "Cindora", 1, 1},
                 {"rede", "Clínica", 11, 0},   {"rede", "Produção", 23, 19}};
    // Fatal on purpose, because the loop below reads both lists by the same index.
    ASSERT_EQ(GruposEstrutura().size(), std::size(casos));
    for (size_t i = 0; i < std::size(casos); ++i) {
        const GrupoEstrutura &g = GruposEstrutura()[i];
        EXPECT_STREQ(g.grupo, casos[i].grupo);
        EXPECT_STREQ(g.moduloGrupo, casos[i].modulo);
        EXPECT_EQ(int(g.entradas.size()), casos[i].entradas) << casos[i].modulo;
        int f = 0;
        for (const EntradaEstrutura &e : g.entradas) f += e.soCompleta;
        EXPECT_EQ(f, casos[i].soCompletas) << casos[i].modulo;
    }
}

// With a filter, the driver runs the definitions behind one table. A work table's name can pick
// more than one: tempsangriaofa0 also begins like the table of CriaTmpSangria. Names in the
// network group must match whole, so cliente is found and clientes is not.
TEST_F(DriverSemBanco, FiltroDeTabelaEscolheAsDefinicoes) {
    const struct {
        const char *modulo, *grupo, *filtro;
        // The expected list is in order and carries the connection, because one table can be made
        // on two: tempmovimenta0 is built on RedeTmp first and then on Tmp. Group and table names
        // ignore letter case, but a module label without its accent selects nothing.
        QStringList esperado;
    } casos[] = {
        {"", "tmp", "tempsangriaofa0", {"CriaTmpSangria@Tmp", "CriaTmpSangriaOf@Tmp"}},
        {"", "tmp", "temp61ra0", {"CriaTmpSint61@Tmp", "CriaTmpSint61R@Tmp"}},
        {"", "tmp", "tempvendadeta0", {"CriaTmpVenda@Tmp", "CriaTmpVendaDet@Tmp"}},
        {"", "tmp", "tempmovimenta0", {"CriaTmpMovimentRede@RedeTmp", "CriaTmpMoviment@Tmp"}},
        {"", "tmp", "tempmovitota0", {"CriaTmpMoviTot@RedeTmp", "CriaTmpMoviTot@Tmp"}},
        {"", "TMP", "TempPagarA0", {"CriaTempPagar@Tmp"}},
        {"", "maq", "ajustepreco", {"CriaLocMaqAjuste@Rede", "CriaLocMaqAjustePreco@Rede"}},
        {"", "MAQ", "cfbalcaoa0", {"CriaCfBalcao@Rede"}},
        {"", "tmp", "petanimal", {"CriaPetAnimal@Rede"}},
        {"", "tmp", "petanimala0", {}},
        {"Básico", "rede", "cliente", {"CriaCliente@Rede"}},
        {"Básico", "rede", "clientes", {}},
        {"Básico", "rede", "pais", {}},  // full pass only
        {"Básico", "rede", "bairro", {"CriaBairro@Rede"}},
        {"basico", "rede", "", {}},
        {"Producao", "rede", "", {}},
        {"Básico", "outro", "", {}},
        {"", "rede", "", {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Rodar(QString::fromUtf8(c.modulo), c.grupo, c.filtro), c.esperado) << c.grupo << " " << c.filtro;
}

// Without a filter each list runs whole, in its own order, including the entries reserved for full
// passes.
TEST_F(DriverSemBanco, PassesCompletosNaOrdemDasListas) {
    const QStringList maq = Rodar({}, "maq", {});
    ASSERT_EQ(maq.size(), 17);
    EXPECT_EQ(maq.first(), "CriaCfBalcao@Rede");
    EXPECT_EQ(maq[12], "CriaConfigVersao@Rede");
    const QStringList tmp = Rodar({}, "tmp", {});
    ASSERT_EQ(tmp.size(), 62);
    EXPECT_EQ(tmp.mid(0, 2), QStringList({"CriaTmpMovimentRede@RedeTmp", "CriaTmpMoviTot@RedeTmp"}));
    // The tmp group is not confined to the temporary connections: this entry goes to the network
    // one.
    EXPECT_EQ(tmp[5], "CriaPetAnimal@Rede");
    EXPECT_EQ(tmp.last(), "CriaTmpTabletPizza@Tmp");
    // Entries 202 and 203 belong to one edition only.
    const QStringList basico = Rodar("Básico", "rede", {});
    // The list has 297 entries; the two tied to another edition are left out under the module name
    // set in SetUp, and return once the name is changed below.
    EXPECT_EQ(basico.size(), 295);
    EXPECT_FALSE(basico.contains("CriaHomeAtendimentoResultado@Rede"));
    EXPECT_EQ(basico.count("CriaProducao@Rede"), 2);  // listed twice, run twice
    NomeModulo.setText("Zelvar Desktop Reruderezo");
    EXPECT_EQ(Rodar("Básico", "rede", {}).size(), 297);
}

// An empty label marks the closing call: it runs no definition, pauses for 2000 ms and removes the
// progress window. A call with a label does neither.
TEST_F(DriverSemBanco, SemRotuloFechaOProgressoEPausa) {
    {
        // The inner block ends this recorder before the next one is built, so each saves and
        // restores the hooks in the right order.
        Gravador g;
        EstruturaTabelas("banco", {}, "maq", "maq", 24);
        EXPECT_EQ(g.esperado, 0);
        // Fatal, because the next line reads a label of this window.
        ASSERT_NE(ProgressoAberto(), nullptr);  // a call with a label leaves it to its caller
        EXPECT_EQ(ProgressoAberto()->LbProgresso->text(), "Estruturando tabelas em maq - (banco)");
    }
    Gravador g;
    // The pause is just added up by the recorder's waiter, so the 2000 checked below costs no
    // time.
    EstruturaTabelas({}, {}, {}, {}, 80);
    EXPECT_TRUE(g.rodadas.isEmpty());
    EXPECT_EQ(g.esperado, 2000);
    EXPECT_EQ(ProgressoAberto(), nullptr);
}

// The gauge arrives with values from some earlier step, 5 of 14, and the count has to replace both
// with its own, 0 of 3.
TEST_F(DriverSemBanco, CatalogoNovoContaCadaTabelaFeita) {
    ui::ZvGauge medidor(ui::ZvGauge::Tipo::Horizontal);
    medidor.DefinirMaximo(14);
    medidor.DefinirPosicao(5);
    QStringList vistas, legendas;
    std::vector<DefinicaoCatalogo> definicoes;
    for (const char *metodo : {"CriaVendedor", "CriaCliente", "CriaEstoque"})
        definicoes.push_back({metodo, [&, metodo](ConexaoBanco *) {
                                  // The method name is captured by value because the loop variable
                                  // changes before the definitions run; the list and the gauge are
                                  // captured by reference because they outlive the call.
                                  vistas << QString("%1 %2/%3").arg(metodo).arg(medidor.Posicao()).arg(medidor.Maximo());
                              }});
    CriarCatalogoContando(definicoes, &medidor, [&](const QString &t) { legendas << t; });
    // Each definition starts where the ones before it left the gauge; it ends full.
    EXPECT_EQ(vistas, QStringList({"CriaVendedor 0/3", "CriaCliente 1/3", "CriaEstoque 2/3"}));
    EXPECT_EQ(medidor.Posicao(), 3);
    // Captions count from 1 while the gauge positions seen above count from 0, so the last caption
    // and the full gauge agree on 3.
    EXPECT_EQ(legendas, QStringList({" Criando as tabelas (uma única vez) 1/3", " Criando as tabelas (uma única vez) 2/3",
                                     " Criando as tabelas (uma única vez) 3/3"}));
}

// While the pass window exists, progress goes to its own gauge and the separate progress window
// stays away. Creating the window switches MostrarProgressoEstrutura to "N", and closing it brings
// "S" back.
TEST_F(DriverSemBanco, ComAJanelaDePassesONumeroVaiParaEla) {
    // Guarded pointer: if closing destroys the window, it becomes null, and the delete at the end
    // then does nothing.
    QPointer<TFormIndexa> janela = new TFormIndexa;
    EXPECT_EQ(MostrarProgressoEstrutura, "N");
    Gravador g;
    EstruturaTabelas("banco", {}, "tmp", "tempgiroa0", 80);
    EXPECT_TRUE(IndexacaoNaJanela);
    // The last argument of the driver call is the gauge's maximum.
    EXPECT_EQ(janela->Ga01->Maximo(), 80);
    EXPECT_EQ(ProgressoAberto(), nullptr);
    // The window shows the steps itself: a closing call has no progress window to pause on.
    EstruturaTabelas({}, {}, "tmp", "tempgiroa0", 80);
    // Compare the closing call without this window, which pauses for 2000 ms.
    EXPECT_EQ(g.esperado, 0);
    EXPECT_EQ(ProgressoAberto(), nullptr);
    janela->close();
    EXPECT_FALSE(IndexacaoNaJanela);
    EXPECT_EQ(MostrarProgressoEstrutura, "S");
    delete janela.data();
}

// ---------------------------------------------------------------- on a database

namespace {

// Fixture for the passes that really create tables, on a catalogue database with a second schema
// beside it for the temporary ones. Messages are answered by the script and pauses are cut to
// nothing.
class Estrutura : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Replaces the waiter with one that returns at once, so closing calls do not hold up the
        // tests; the previous one is kept for TearDown.
        m_espera = ui::DefinirEsperador([](int) {});
        MostrarProgressoEstrutura = "S";
    }
    // The progress window closes first, while the instant waiter is still in place and before the
    // base fixture takes the database away.
    void TearDown() override {
        AtualizarProgresso(QString(), "fechar", 0, 0, 0);
        ui::DefinirEsperador(m_espera);
        CatalogoZv::TearDown();
    }
    // The schema is passed in because tables are spread over the main one and the one with "tmp"
    // after its name. The server lists views here as well, so a view in a table's place also gives
    // true.
    bool ExisteTabela(const QString &esquema, const QString &tabela) {
        return Valor("select count(*) from information_schema.tables where table_schema='" + esquema +
                     "' and table_name='" + tabela + "'") == "1";
    }
    // The edition's module and version names, and the table the passes record the version in.
    void EdicaoComVersao() {
        NomeModulo.setText("Zelvar Desktop Zoza Fiscal");
        ModuloRelatorio = "N";
        VersaoPrograma = "5.00.001-2";
        NomeVariavelVersaoConfig.setText("versaosped");
        NomeVariavelVersaoRede.setText("versaosped");
        db->CriaConfigVersao(&db->Rede);
    }
    RoteiroMensagens roteiro;

private:
    ui::Esperador m_espera;
};

}  // namespace

// Both schemas are cleaned, but just of names that begin with tmp. A work table beginning with
// temp stays, and so does one with tmp at the end of its name.
TEST_F(Estrutura, ApagaTabelasTempSoAsQueComecamPorTmp) {
    const QString tmp = banco->nome() + "tmp";
    Preparar("create table `" + tmp + "`.tmp123 (recno int)");
    Preparar("create table `" + tmp + "`.tempmovimenta0 (recno int)");
    Preparar("create table tmpvelha (recno int)");
    Preparar("create table cliente_tmp (recno int)");
    ApagaTabelasTemp();
    EXPECT_FALSE(ExisteTabela(tmp, "tmp123"));
    EXPECT_TRUE(ExisteTabela(tmp, "tempmovimenta0"));
    EXPECT_FALSE(ExisteTabela(banco->nome(), "tmpvelha"));
    EXPECT_TRUE(ExisteTabela(banco->nome(), "cliente_tmp"));
}

// Dropped where it lives: two runs leave one empty row, not two.
TEST_F(Estrutura, CriaCfBalcaoRecriaComUmaLinha) {
    // The first run creates the table, the second has to discard the row with Maria added in
    // between.
    CriaCfBalcao(&db->Rede);
    Preparar("insert into cfbalcaoa0 (cliente) values ('Maria')");
    CriaCfBalcao(&db->Rede);
    EXPECT_EQ(Colunas("cfbalcaoa0", "local"), 59);
    EXPECT_EQ(Valor("select count(*) from cfbalcaoa0"), "1");
    // A null in either column would make the whole concat null, so a lone bar shows that both hold
    // empty text.
    EXPECT_EQ(Valor("select concat(cliente,'|',vendedor) from cfbalcaoa0"), "|");
}

// The list joins the neighbourhoods of the company's city in cep with both address columns of
// cliente. Pituba comes from two places and is kept once, blank and null are skipped, and Boa
// Viagem belongs to another city.
TEST_F(Estrutura, CriaBairroLimpaEInsereUmaVez) {
    CidadeEmpresa = "Salvador";
    Preparar("create table cep (recno int auto_increment primary key, cidade varchar(40), bairro varchar(40))");
    Preparar("create table cliente (recno int auto_increment primary key, BairroComercial varchar(40), "
             "BairroCob varchar(40))");
    Preparar("insert into cep (cidade,bairro) values ('Salvador','  Barra '),('Salvador','Pituba'),"
             "('Recife','Boa Viagem')");
    Preparar("insert into cliente (BairroComercial,BairroCob) values ('Pituba','Ondina'),('',NULL)");
    CriaBairro(&db->Rede);
    // The second run finds the rows of the first and must add none of them again.
    CriaBairro(&db->Rede);
    EXPECT_EQ(Todas("select bairro from bairro order by bairro"), "Barra|\nOndina|\nPituba|\n");
    // The padded name was trimmed in cep itself, not just in the copy.
    EXPECT_EQ(Valor("select count(*) from cep where bairro='Barra'"), "1");
    EXPECT_EQ(Valor("select count(*) from bairro where atualizado is null"), "0");
}

// A city or a neighbourhood that looks like a placeholder or a clause is stored as it is.
TEST_F(Estrutura, CriaBairroComValoresHostis) {
    Preparar("create table cep (recno int auto_increment primary key, cidade varchar(40), bairro varchar(40))");
    for (const QString &v : ValoresHostis()) {
        CidadeEmpresa = v;
        // Each round starts with two fresh rows, so the order by recno gives the hostile city
        // first and the other one second.
        Preparar("delete from cep");
        Preparar("insert into cep (cidade,bairro) values (" + ColocarAspas(v) + ",' Centro '),('Outra',' Centro ')");
        CriaBairro(&db->Rede);
        // Just the row of the company's city loses its spaces. If the city's text acted as a
        // condition, the row of Outra could be trimmed too or the first one missed.
        EXPECT_EQ(Todas("select cidade,bairro from cep order by recno"), v + "|Centro|\nOutra| Centro |\n")
            << v.toStdString();
    }
    CidadeEmpresa.clear();
    // Every round offered the same neighbourhood, and it was stored once.
    EXPECT_EQ(Todas("select bairro from bairro"), "Centro|\n");
}

// For company E1 the code comes from tabcest by NCM. Products 1 and 4, empty and null, are filled;
// product 3 goes from 12345 to seven digits, 0012345; product 2, whose NCM is not in the table,
// ends with null. Product 5 belongs to E2 and stays empty.
TEST_F(Estrutura, CestPeloNcm) {
    CriaTabelaLog();
    Preparar("create table estoque (recno int auto_increment primary key, empresa varchar(15), codigo varchar(11), "
             "ncm varchar(10), cest varchar(10), atualizadodatahora datetime)");
    Preparar("create table tabcest (recno int auto_increment primary key, ncm varchar(10), cest varchar(10))");
    Preparar("insert into tabcest (ncm,cest) values ('22021000','0300700'),('3004','12345')");
    Preparar("insert into estoque (empresa,codigo,ncm,cest) values ('E1','1','22021000',''),"
             "('E1','2','99999999','12345678'),('E1','3','3004','12345'),('E1','4','22021000',NULL),"
             "('E2','5','22021000','')");
    PreencheCestPeloNcm("E1", QString());
    EXPECT_EQ(Todas("select codigo,ifnull(cest,'null') from estoque order by codigo"),
              "1|0300700|\n2|null|\n3|0012345|\n4|0300700|\n5||\n");
    // Three entries, the same as the number of E1 products that end with a code.
    EXPECT_EQ(Valor("select count(*) from lg032025 where operacao='Atualizado cest'"), "3");
    // The padding to seven digits is also applied to the reference table.
    EXPECT_EQ(Valor("select cest from tabcest where ncm='3004'"), "0012345");
}

// Each sale of the day marks the table named in placa: C when its note says Saida, F when the note
// is empty. The names are compared as text, so 007 and 7 are two different tables.
TEST_F(Estrutura, AtualizaMesasPelasVendasDeHoje) {
    catalogo->CriaMesas(&db->Rede);
    EmpresaAtual = "";
    Preparar("create table venda (recno int auto_increment primary key, numero varchar(20), placa varchar(10), "
             "observacao varchar(60), data date)");
    Preparar("create table vendadet (recno int auto_increment primary key, numero varchar(20))");
    Preparar("create table recpag (recno int auto_increment primary key, documento varchar(30))");
    Preparar("insert into venda (numero,placa,observacao,data) values ('VD-00000001/a0','007','Saida','2025-03-14'),"
             "('VD-00000002/a0','7','','2025-03-14'),('VD-00000003/a0','008','','2025-03-14'),"
             "('VD-00000004/a0','009','','2025-03-13')");
    Preparar("insert into vendadet (numero) values ('VD-00000001/a0'),('VD-00000002/a0'),('VD-00000003/a0'),"
             "('VD-00000004/a0')");
    // The receivable's document is the sale number with "-1" after it, so the two are related
    // without being equal.
    Preparar("insert into recpag (documento) values ('VD-00000003/a0-1')");
    AtualizaMesas();
    EXPECT_EQ(Valor("select concat(situacao,'|',numerovenda) from mesas where mesa='007'"), "C|VD-00000001/a0");
    EXPECT_EQ(Valor("select concat(situacao,'|',numerovenda,'|',fumante) from mesas where mesa='7'"),
              "F|VD-00000002/a0|N");
    EXPECT_EQ(Valor("select situacao from mesas where mesa='008'"), "L");  // already has its receivable
    EXPECT_EQ(Valor("select situacao from mesas where mesa='009'"), "L");  // not today
}

// The list of station tables is defined first, then checked. The first check creates the missing
// ones in whichever schema each belongs to.
TEST_F(Estrutura, VerificaTabelasMaquinaRecriaSoAsAusentes) {
    DefinirTabelasMaquina();
    VerificaTabelasMaquina();
    EXPECT_TRUE(ExisteTabela(banco->nome(), "ajustea0"));
    EXPECT_TRUE(ExisteTabela(banco->nome() + "tmp", "temppagara0"));
    EXPECT_TRUE(ExisteTabela(banco->nome(), "configgrla0"));
    // A table that exists without the probed column is not rebuilt by this probe.
    Preparar("drop table ajustea0");
    Preparar("create table ajustea0 (recno int)");
    VerificaTabelasMaquina();
    // Still the single column made by the test: the replacement was left as it stood.
    EXPECT_EQ(Colunas("ajustea0", "local"), 1);
}

// ---------------------------------------------------------------- date-gated update

TEST_F(Estrutura, AtualizarEstruturaSoQuandoADataDoProgramaEMaisNova) {
    catalogo->CriaConfigMaroki(&db->Rede);
    // Clears whatever the definition may have inserted, so the dates compared are just the ones
    // given here.
    Preparar("delete from configmaroki");
    Preparar("insert into configmaroki (datapontobatido) values ('2025-01-03')");
    Gravador g;
    AtualizarEstrutura();
    // The stored date equals the program's, 3 January 2025, so no definition runs and recpag is
    // not created.
    EXPECT_TRUE(g.rodadas.isEmpty());
    EXPECT_FALSE(ExisteTabela(banco->nome(), "recpag"));

    // Two rows, the first older: both get the build's date; the work tables are rebuilt.
    Preparar("delete from configmaroki");
    Preparar("insert into configmaroki (datapontobatido) values ('2025-01-02'),(NULL)");
    AtualizarEstrutura();
    // The size of the whole tmp list, as fixed in ListasComSeusTamanhos.
    EXPECT_EQ(g.rodadas.size(), 62);
    EXPECT_TRUE(ExisteTabela(banco->nome(), "recpag"));
    EXPECT_EQ(Valor("select count(*) from randomico"), "0");
    EXPECT_EQ(Todas("select datapontobatido from configmaroki"), "2025-01-03|\n2025-01-03|\n");

    // An empty date (a fresh row) runs it too.
    g.rodadas.clear();
    Preparar("update configmaroki set datapontobatido=NULL");
    AtualizarEstrutura();
    EXPECT_EQ(g.rodadas.size(), 62);
}

// A table its definition cannot change (here a view in its place): the date stays, the
// table is named to the user and in the log, and the next start runs the update again.
TEST_F(Estrutura, AtualizarEstruturaComTabelaQueFalhaNaoGuardaAData) {
    const auto ajustes = std::make_unique<TVariaveis>();  // keeps the list of tables not created
    catalogo->CriaConfigMaroki(&db->Rede);
    Preparar("delete from configmaroki");
    Preparar("insert into configmaroki (datapontobatido) values ('2025-01-02')");
    // The view takes the name recpag, so the definition can neither create nor alter a table
    // there. This gives a failure without touching the program.
    Preparar("create or replace view recpag as select 1 as documento");
    QStringList log;
    // Sends log entries to a local list as "operation|detail". The previous writer has to be put
    // back before that list goes away.
    const auto anterior = DefinirGravadorLog(
        [&](const QString &e, const QString &d, const QString &) { log << e + "|" + d; });
    // The return value names the tables that failed; an empty list means the date could be
    // recorded.
    EXPECT_EQ(AtualizarEstrutura(), QStringList{"recpag"});
    EXPECT_EQ(Valor("select datapontobatido from configmaroki"), "2025-01-02");
    ASSERT_FALSE(roteiro.mostradas.isEmpty());
    EXPECT_EQ(roteiro.mostradas.last().tipo, "ERRO");
    EXPECT_TRUE(roteiro.ultimoTexto().contains("recpag")) << roteiro.ultimoTexto().toStdString();
    EXPECT_TRUE(log.contains("Atualizar Estrutura|tabelas não atualizadas: recpag")) << log.join('\n').toStdString();

    // The next start, the table fixed: the update runs again and keeps the date.
    Preparar("drop view recpag");
    // Without this the check for no messages after the second update would still see the error of
    // the first.
    roteiro.mostradas.clear();
    EXPECT_TRUE(AtualizarEstrutura().isEmpty());
    EXPECT_EQ(Valor("select datapontobatido from configmaroki"), "2025-01-03");
    EXPECT_TRUE(ExisteTabela(banco->nome(), "recpag"));
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
    DefinirGravadorLog(anterior);
}

// ---------------------------------------------------------------- the pass window

TEST(FormIndexa, Marcacoes) {
    QPointer<TFormIndexa> j = new TFormIndexa;
    EXPECT_EQ(j->windowTitle(), "Verificação de Integridade dos arquivos");
    Mostrar(j);
    Clicar(j->CkRede);
    Clicar(j->CkLocal);
    Clicar(j->CkEstrutura);
    EXPECT_TRUE(j->CkEstrutura->isChecked());
    EXPECT_FALSE(j->CkRede->isChecked() || j->CkLocal->isChecked() || j->CkTmp->isChecked());
    Clicar(j->CkTmp);
    EXPECT_FALSE(j->CkEstrutura->isChecked());

    // "Siga" with nothing ticked: the message, focus on CkRede, nothing runs.
    Clicar(j->CkTmp);
    RoteiroMensagens roteiro;
    ClicarBotao(j, "&Siga");
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    // Cuts the text at the verb, so the check does not depend on the user's name in front of it.
    EXPECT_EQ(roteiro.mostradas[0].texto.mid(roteiro.mostradas[0].texto.indexOf(" é")),
              " é necessário marcar que tipo de indexação deseja fazer !!!");
    EXPECT_EQ(roteiro.mostradas[0].focar, j->CkRede);
    EXPECT_TRUE(j->EtapasMostradas.isEmpty());

    // Ticked, but the question not answered "SIM": silent cancel.
    Clicar(j->CkTmp);
    // The script has no answer prepared, so the question does not get "SIM"; the window stays open
    // and no step is shown.
    ClicarBotao(j, "&Siga");
    ASSERT_EQ(roteiro.mostradas.size(), 2);
    EXPECT_EQ(roteiro.mostradas.last().tipo, "?");
    EXPECT_EQ(roteiro.mostradas.last().contagem, 20);
    EXPECT_TRUE(j->EtapasMostradas.isEmpty());
    EXPECT_TRUE(j->isVisible());

    // Sample values for the saved picture of the window; no pass runs here.
    j->LbEtapa1->setText("1/6 Arquivos Rede");
    j->Ga01->DefinirMaximo(330);
    j->Ga01->DefinirPosicao(120);
    j->LbNomeArquivo->setText("cliente");
    j->show();
    SalvarTela(j, "TFormIndexa");
    j->close();
    delete j.data();
}

// After an update a workstation's window waits for "Siga": it says why it is there, and when
// the work is done its gauge is full and it closes, leaving nothing to dismiss.
TEST_F(Estrutura, AtualizacaoDaEstruturaDizOQueFazEFechaAoFim) {
    EdicaoComVersao();
    PasseEstrutura passe;
    passe.CkEstrutura = true;
    // Attended: the window opens and waits for its button instead of starting by itself.
    passe.desassistido = false;
    QString aoAbrir;
    QStringList etapas;
    // Starting values that would fail the checks below: if the window were not opened, aberta
    // would still be true and -1 would differ from 0.
    bool aberta = true;
    int posicao = -1, maximo = 0;
    roteiro.respostas = {"SIM"};
    // Stands in for the modal loop, which would otherwise wait for a user. It shows the window,
    // reads its text before the click, presses the button and collects the results.
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        QPointer<TFormIndexa> j = qobject_cast<TFormIndexa *>(f);
        // Any other form is turned away as rejected, so it cannot be mistaken for the pass window.
        if (!j) return int(QDialog::Rejected);
        Mostrar(j);
        aoAbrir = j->LbEtapa1->text();
        ClicarBotao(j, "&Siga");
        // Checked again because the click runs the whole pass and closes the window, which could
        // also destroy it.
        if (j) {
            aberta = j->isVisible();
            etapas = j->EtapasMostradas;
            posicao = j->Ga01->Posicao();
            maximo = j->Ga01->Maximo();
        }
        return int(QDialog::Accepted);
    });
    ExecutarPasseEstrutura(passe);
    ui::ZvForm::DefinirExecutorModal(anterior);
    EXPECT_TRUE(aoAbrir.startsWith("Versão nova instalada: falta atualizar a estrutura")) << aoAbrir.toStdString();
    EXPECT_EQ(etapas, QStringList({"Atualizando a estrutura dos arquivos para a versão 5.00.001-2",
                                   "Estrutura dos arquivos atualizada"}));
    EXPECT_FALSE(aberta);
    // Equal values mean a full gauge, whatever number of steps the pass had.
    EXPECT_EQ(posicao, maximo);
    EXPECT_EQ(Valor("select datapontobatido from configmaroki"), "2025-01-03");
    ASSERT_EQ(roteiro.mostradas.size(), 1) << roteiro.ultimoTexto().toStdString();  // the "Siga" question only
}

// The unattended server pass on an empty database: every step, the version written.
TEST_F(Estrutura, PasseDoServidor) {
    EdicaoComVersao();
    Gravador g;
    QPointer<TFormIndexa> j = new TFormIndexa;
    // What the unattended pass's entry routine does: its ticks, then the pass.
    j->CkRede->setChecked(true);
    j->CkLocal->setChecked(true);
    QStringList etapas;
    // Called with false, the pass starts without asking; its first ticks are enough.
    j->SigaIndexaClick(false);
    ASSERT_FALSE(j.isNull());
    etapas = j->EtapasMostradas;
    EXPECT_EQ(etapas, QStringList({"1/6 Arquivos Rede", "2/6 Config Rede", "3/6 Arquivos Maq", "4/6 Arquivos Locais",
                                   "5/6 Config Local", "6/6 Arquivos Tmp"}));
    EXPECT_TRUE(g.rodadas.contains("CriaCliente@Rede"));
    EXPECT_FALSE(g.rodadas.contains("CriaPetRaca@Rede"));  // no module group in this edition
    // The version is recorded in three places: the network table, the station's table and a text
    // file. The update date in configmaroki is brought up too.
    EXPECT_EQ(Valor("select versaosped from configversao"), "5.00.001-2");
    EXPECT_EQ(Valor("select versaosped from configgrla0"), "5.00.001-2");
    QFile marca(CaminhoSistema("nuv/desktop5.txt"));
    ASSERT_TRUE(marca.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(marca.readAll()).trimmed(), "5.00.001-2");
    EXPECT_EQ(roteiro.ultimoTexto(), "Ana todos os arquivo foram indexados !!! ");
    EXPECT_EQ(Valor("select datapontobatido from configmaroki"), "2025-01-03");
    // Every table of the edition's groups was made.
    EXPECT_TRUE(ExisteTabela(banco->nome(), "cfblob"));
    EXPECT_TRUE(ExisteTabela(banco->nome(), "danfemanifesto"));
    EXPECT_TRUE(ExisteTabela(banco->nome() + "tmp", "temppagara0"));
    delete j.data();
}

// A pass in which a table failed records no version, says which tables failed instead of the
// closing message, and so runs again at the next start.
TEST_F(Estrutura, PasseComTabelaQueFalhaNaoRegistraAVersao) {
    const auto ajustes = std::make_unique<TVariaveis>();
    EdicaoComVersao();
    // Another test may have left this file behind; removed now, its absence later shows that the
    // failed pass did not write it.
    QFile::remove(CaminhoSistema("nuv/desktop5.txt"));
    Preparar("create or replace view recpag as select 1 as documento");
    QStringList log;
    const auto anterior = DefinirGravadorLog(
        [&](const QString &e, const QString &d, const QString &) { log << e + "|" + d; });
    // Runs both ways into the same fault, the server pass by CkRede and the structure update by
    // CkEstrutura, since each records the version.
    for (const bool servidor : {true, false}) {
        SCOPED_TRACE(servidor ? "servidor" : "estrutura");
        roteiro.mostradas.clear();
        QPointer<TFormIndexa> j = new TFormIndexa;
        // What the unattended pass's entry routine does: its tick, then the pass.
        (servidor ? j->CkRede : j->CkEstrutura)->setChecked(true);
        j->SigaIndexaClick(false);
        // The window may already be gone after the pass, so its list is read just if it is still
        // there.
        if (j) {
            EXPECT_EQ(j->TabelasNaoCriadas, QStringList{"recpag"});
        }
        // The ifnull makes a null version read as empty; no row at all would give "<nada>" and
        // fail, so the row is there but unfilled.
        EXPECT_EQ(Valor("select ifnull(versaosped,'') from configversao"), "");
        EXPECT_FALSE(QFile::exists(CaminhoSistema("nuv/desktop5.txt")));
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        for (const auto &m : roteiro.mostradas) EXPECT_FALSE(m.texto.contains("foram indexados")) << m.texto.toStdString();
        EXPECT_TRUE(roteiro.ultimoTexto().contains("recpag")) << roteiro.ultimoTexto().toStdString();
        delete j.data();
    }
    // At least one entry for each of the two passes.
    EXPECT_TRUE(log.filter("tabelas não atualizadas: recpag").size() >= 2) << log.join('\n').toStdString();
    DefinirGravadorLog(anterior);
    Preparar("drop view recpag");
}
