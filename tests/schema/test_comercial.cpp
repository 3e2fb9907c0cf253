// Product, price, sales, service-order, cash and restaurant definitions: what they do beyond
// their columns (seeds, repairs of older data, precision changes, index names).
#include "catalogo.h"

#include "core/variaveis.h"
#include "database/funcoessql.h"

using namespace zv;
using namespace zv::teste;

namespace {

// Checks the commercial definitions on new tables, on tables filled with older data and on tables
// made by hand with older columns. The name of the module in NomeModulo decides which seeds are
// given, so the fixture saves that shared text before a test and puts it back after it. Column
// types and indexes are read from the information schema.
class Comercial : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        LeDataServidor(&db->Rede);
        m_modulo = NomeModulo.text();
    }
    void TearDown() override {
        // Tests that choose an edition would otherwise pass it on to the tests that run after
        // them.
        NomeModulo.setText(m_modulo);
        CatalogoZv::TearDown();
    }
    // For a column that does not exist the result is the text <nada>, which tests use to check
    // that a column is absent.
    QString TipoColuna(const QString &tabela, const QString &coluna) {
        return Valor("select column_type from information_schema.columns where table_schema='" + banco->nome() +
                     "' and table_name='" + tabela + "' and column_name='" + coluna + "'");
    }
    // "nome:colunas" of each index, in name order.
    QString Indices(const QString &tabela) {
        // Names are sorted without regard to case, as the expected lists show with empnum between
        // EmpNF and EmpNumFab. The primary key is listed too, and an unexpected extra index makes
        // the comparison fail.
        return Todas("select index_name,group_concat(column_name order by seq_in_index) from "
                     "information_schema.statistics where table_schema='" +
                     banco->nome() + "' and table_name='" + tabela + "' group by index_name order by index_name");
    }
    RoteiroMensagens roteiro;

private:
    QString m_modulo;
};

TEST_F(Comercial, BancoNovoRecebeProdutoDeTesteUnidadesEFamilias) {
    // An edition other than the restaurant one: the list of products below must hold the test
    // product and none of the service items.
    NomeModulo.setText(QStringLiteral("Zelvar Desktop Zoza Fiscal"));
    catalogo->CriaEstoque();
    catalogo->CriaUnidade();
    catalogo->CriaFamilia();
    EXPECT_EQ(Todas("select empresa,codigo,descricao,detalhada,tipoproduto,unidade,ativo,precovenda,imfast,"
                    "pesavel,imprimeprecocozinha from estoque"),
              "Empresa|00001|Teste de Produto|Teste de Produto|Produto|UND|S|10|0|N|N|\n");
    // A relacao of 0 with an empty unit means that the unit converts to no other.
    EXPECT_EQ(Todas("select descricao,relacao,unidade,descricaounidade from unidade order by recno"),
              "L|0||Litro|\nG|0||Grama|\nKG|0||Kilo|\nCX|0||Caixa|\nTON|0||Tonelada|\nUND|0||Unidade|\n");
    EXPECT_EQ(Valor("select count(distinct familia) from familia"), "3");
    EXPECT_EQ(TipoColuna("estoque", "mva"), "double(16,7)");
}

TEST_F(Comercial, EdicaoRestauranteRecebeServicosEBalcao) {
    // This module name is what brings in the four service items and the counter table BLC.
    NomeModulo.setText(QStringLiteral("Zelvar Desktop Cindora"));
    catalogo->CriaMesas();
    catalogo->CriaEstoque();
    // The general test product is left out because it is seeded in the other edition as well.
    EXPECT_EQ(Todas("select codigo,descricao,tipoproduto,ativo,pesavel from estoque where empresa='empresa' and "
                    "codigo<>'00001' order by codigo"),
              QStringLiteral("COUVERT|COUVERT|Serviço|S|N|\nREPIQUE|REPIQUE|Serviço|S|N|\n"
                             "TXENTREGA|TAXA DE ENTREGA|Serviço|S|N|\nTXSERVICO|TAXA DE SERVIÇOS|Serviço|S|N|\n"));
    EXPECT_EQ(Valor("select count(*) from mesas where mesa='BLC' and empresa='empresa' and situacao='L'"), "1");
    // The counter table is not numeric: number 0 on the next run.
    catalogo->CriaMesas();
    EXPECT_EQ(Valor("select mesanumero from mesas where mesa='BLC'"), "0");
}

TEST_F(Comercial, EstoqueReparaProdutosACadaChamada) {
    catalogo->CriaEstoque();
    // The definition matches estoque.empresa with the descricao of this table to find id_empresa;
    // the table is made by hand with the columns needed for that.
    Preparar("create table empresa (recno int auto_increment primary key, id_empresa int, descricao varchar(15))");
    Preparar("insert into empresa (id_empresa,descricao) values (7,'Loja')");
    Preparar("delete from estoque");
    // Row 1 has nearly everything empty and receives the defaults, id 7 from Loja, its description
    // as the detailed one, and midnight of atualizado as its date and time. Row 2 keeps id 5
    // although Loja is 7, and without a date its time stays null. Row 3 names a company that is
    // not in the table, so its id stays null, and the time it already has is not replaced by the
    // later date.
    Preparar("insert into estoque (recno,codigo,empresa,descricao,detalhada,ativo,imprimeprecocozinha,imfast,"
             "atualizado,atualizadodatahora,id_empresa) values "
             "(1,'1','Loja','Caneta','',null,null,null,'2024-05-06',null,null),"
             "(2,'2','Loja','Lapis',null,'','S',3,null,null,5),"
             "(3,'3','Outra','Borracha','Borracha branca','N','N',0,'2024-05-06','2024-01-01 10:00:00',null)");
    catalogo->CriaEstoque();
    EXPECT_EQ(Todas("select recno,ativo,imprimeprecocozinha,imfast,ifnull(id_empresa,'-'),detalhada,"
                    "ifnull(atualizadodatahora,'-') from estoque order by recno"),
              "1|S|N|0|7|Caneta|2024-05-06 00:00:00|\n"
              "2|S|S|3|5|Lapis|-|\n"
              "3|N|N|0|-|Borracha branca|2024-01-01 10:00:00|\n");
}

TEST_F(Comercial, UnidadePerdeConversoesSemSentido) {
    catalogo->CriaUnidade();
    Preparar("delete from unidade");
    // A conversion is kept when it is larger than 1 and leads to another unit, as 12 UND in a CX.
    // PC with 1, DZ with 0.5 and FD measured in itself lose both the factor and the unit, while
    // the row itself remains.
    Preparar("insert into unidade (descricao,relacao,unidade) values ('CX',12,'UND'),('PC',1,'UND'),"
             "('DZ',0.5,'UND'),('FD',3,'FD'),('L',0,'')");
    catalogo->CriaUnidade();
    EXPECT_EQ(Todas("select descricao,relacao,unidade from unidade order by recno"),
              "CX|12|UND|\nPC|0||\nDZ|0||\nFD|0||\nL|0||\n");
}

TEST_F(Comercial, UnidadeAlternativaEKitSeguemOProduto) {
    catalogo->CriaEstoque();
    catalogo->CriaEstoqueUnidade();
    catalogo->CriaKit();
    Preparar("insert into estoque (recno,codigo,empresa) values (50,'9','Filial')");
    // Product 50 belongs to Filial, so its alternative unit moves there from Matriz. No product
    // has recno 999, and that row must be left as it is instead of losing its company.
    Preparar("insert into estoqueunidade (id_estoque,empresa,unidade) values (50,'Matriz','CX'),"
             "(999,'Matriz','DZ')");
    // K1 has no fractional quantity and takes the whole one, 3. K2 keeps 2.5 although its whole
    // quantity says 4.
    Preparar("insert into kit (kitcodigo,kitqtde,kitdoubleqtde) values ('K1',3,null),('K2',4,2.5)");
    catalogo->CriaEstoqueUnidade();
    catalogo->CriaKit();
    EXPECT_EQ(Todas("select unidade,empresa from estoqueunidade order by recno"), "CX|Filial|\nDZ|Matriz|\n");
    EXPECT_EQ(Todas("select kitcodigo,kitdoubleqtde from kit order by recno"), "K1|3|\nK2|2.5|\n");
}

TEST_F(Comercial, PrecoSemHoraDeAlteracaoRecebeAHoraDoServidor) {
    catalogo->CriaEstoquePreco();
    // Code 2 already has a time, which must survive the stamping of code 1.
    Preparar("insert into estoquepreco (codigo,atualizado) values ('1',null),('2','2024-02-03 04:05:06')");
    // Never read before: the definition reads the server clock itself.
    DataHoraServidorTexto.clear();
    catalogo->CriaEstoquePreco();
    // The concat with an empty text makes the server write the time as text, so the comparison
    // does not depend on how the driver and Qt format a date.
    EXPECT_EQ(Todas("select codigo,concat(atualizado,'') from estoquepreco order by codigo"),
              "1|2025-03-14 08:00:00|\n2|2024-02-03 04:05:06|\n");
}

TEST_F(Comercial, IndicesComNomesProprios) {
    catalogo->CriaSerieCp();
    catalogo->CriaOs();
    // Names matter as well as columns: an index under another name would pass a check of the
    // columns alone.
    EXPECT_EQ(Indices("seriecp"), "empcodbarcp|codigobarra,codigo,empresa|\nempcodcp|codigobarra,empresa|\n"
                                  "PRIMARY|recno|\n");
    EXPECT_EQ(Indices("os"), "DataEmp|data,empresa|\nEmpNF|empresa,nf|\nempnum|empresa,numero|\n"
                             "EmpNumFab|empresa,numerofabricacao|\nNumEmpcodfor|numero,empresa,numerofabricacao|\n"
                             "PRIMARY|recno|\n");
}

// A month of sales or orders is found by its date, on a new installation and on one whose tables
// were made without that index.
TEST_F(Comercial, VendasEOrdensLidasPelaDataDoMes) {
    using Cria = void (TGenericoDb::*)(ConexaoBanco *);
    const struct {
        const char *tabela;
        Cria cria;
        const char *colunas;
    } casos[] = {{"venda", &TGenericoDb::CriaVenda, "data,empresa,tipo,modelo"},
                 {"os", &TGenericoDb::CriaOs, "data,empresa"}};
    // The %1 is left open here and filled with the table's name at each use, before and after the
    // index is dropped.
    const QString indice = "select group_concat(column_name order by seq_in_index) from information_schema.statistics "
                           "where table_schema='" + banco->nome() + "' and index_name='DataEmp' and table_name='%1'";
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        const QString t = QLatin1String(c.tabela);
        (catalogo.get()->*c.cria)(nullptr);
        // Compared as spelled, without lowering the case, so the lists above must match the column
        // names of the table letter by letter.
        EXPECT_EQ(Valor(indice.arg(t)), c.colunas);
        // From here the table is like one made before the index, and the next call must add it
        // again.
        Preparar("alter table " + t + " drop index DataEmp");
        (catalogo.get()->*c.cria)(nullptr);
        EXPECT_EQ(Valor(indice.arg(t)), c.colunas);
    }
}

TEST_F(Comercial, VendaReparaDadosDeVersoesAntigas) {
    // The cash comes first because the sales and their history take an empty issue time from it.
    catalogo->CriaCaixa();
    catalogo->CriaVenda();
    catalogo->CriaMoviHst();
    // The document begins with the sale's number and may carry more text, such as the instalment.
    // Number 124 exists here for another company, so the sale 124 of Loja must stay without an
    // issue time.
    Preparar("insert into caixa (empresa,documento,datahoraemissao) values "
             "('Loja','VN-00000123-a0 parcela 1','2025-01-02 09:10:11'),"
             "('Outra','VN-00000124-a0','2025-01-03 10:00:00')");
    // The same four rows go into both tables, since they share these repairs except the one for
    // NF. Row 3 has a restaurant table in the plate field, so its 35 and 4 are a duration and a
    // number of people and move to their own columns. Row 4 has a vehicle's plate, so the same
    // numbers are freight and stay.
    for (const char *tabela : {"venda", "movihst"})
        Preparar(QStringLiteral("insert into %1 (recno,empresa,numero,nf,status,placa,icmsfrete,frete,emissao) "
                                "values (1,'Loja','VN-00000123-a0','FAZENDO',null,'',null,null,null),"
                                "(2,'Loja','VN-00000124-a0','000123','PRONTO','',null,null,null),"
                                "(3,'Loja','VN-00000125-a0','ESPERANDO',null,'mesa 05',35,4,"
                                "'2025-01-01 12:00:00'),"
                                "(4,'Loja','VN-00000126-a0','VIAJANDO',null,'ABC1234',35,4,'2025-01-01 12:00:00')")
                     .arg(QLatin1String(tabela)));
    catalogo->CriaVenda();
    catalogo->CriaMoviHst();
    // nf|status|pedidoduracao|qtdepessoas|icmsfrete|frete|emissao
    EXPECT_EQ(Todas("select concat_ws('|',nf,ifnull(status,'-'),ifnull(pedidoduracao,'-'),ifnull(qtdepessoas,'-'),"
                    "ifnull(icmsfrete,'-'),ifnull(frete,'-'),ifnull(emissao,'-')) from venda order by recno"),
              "|FAZENDO|-|-|-|-|2025-01-02 09:10:11|\n"
              "000123|PRONTO|-|-|-|-|-|\n"
              "|ESPERANDO|35.0000|4|-|-|2025-01-01 12:00:00|\n"
              "|VIAJANDO|-|-|35.0000|4.0000|2025-01-01 12:00:00|\n");
    // The history keeps its order states in NF.
    EXPECT_EQ(Todas("select concat_ws('|',nf,ifnull(status,'-'),ifnull(pedidoduracao,'-'),ifnull(qtdepessoas,'-'),"
                    "ifnull(icmsfrete,'-'),ifnull(frete,'-'),ifnull(emissao,'-')) from movihst order by recno"),
              "FAZENDO|-|-|-|-|-|2025-01-02 09:10:11|\n"
              "000123|PRONTO|-|-|-|-|-|\n"
              "ESPERANDO|-|35.0000|4|-|-|2025-01-01 12:00:00|\n"
              "VIAJANDO|-|-|-|35.0000|4.0000|2025-01-01 12:00:00|\n");
}

TEST_F(Comercial, ColunasDeSeteCasasEmBancoAntigo) {
    using Cria = void (TGenericoDb::*)(ConexaoBanco *);
    // The flag tells which tables have the substitution column; estoque has none, so neither its
    // old form nor the check may mention it.
    const struct {
        const char *tabela;
        Cria cria;
        bool temIcmsSubstituicao;
    } casos[] = {
        {"estoque", &TGenericoDb::CriaEstoque, false}, {"vendadet", &TGenericoDb::CriaVendaDet, true},
        {"dethst", &TGenericoDb::CriaDetHst, true},    {"osdet", &TGenericoDb::CriaOsDet, true},
        {"osdethst", &TGenericoDb::CriaOsDetHst, true}, {"produtos", &TGenericoDb::CriaProdutos, true},
        {"prodthst", &TGenericoDb::CriaProdtHst, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        const QString t = QLatin1String(c.tabela);
        // The old table has four decimals and hardly any columns, so the definition must widen
        // what it finds and cannot pass by creating the table afresh.
        Preparar("create table " + t + " (recno int auto_increment primary key, mva double(16,4)" +
                 (c.temIcmsSubstituicao ? ", icmssubstituicao double(16,4)" : "") + ")");
        Preparar("insert into " + t + " (mva) values (1.2345)");
        (catalogo.get()->*c.cria)(nullptr);
        EXPECT_EQ(TipoColuna(t, "mva"), "double(16,7)");
        if (c.temIcmsSubstituicao) {
            EXPECT_EQ(TipoColuna(t, "IcmsSubstituicao"), "double(16,7)");
        }
        // Widening must keep the stored value, so the row planted before the change is read back.
        EXPECT_EQ(Valor("select mva from " + t), "1.2345");
    }
}

TEST_F(Comercial, HistoricoDeItensDeOsSemColunasDaNotaDeServico) {
    catalogo->CriaOsDet();
    catalogo->CriaOsDetHst();
    EXPECT_EQ(TipoColuna("osdethst", "IcmsSubstituicao"), "double(16,7)");
    EXPECT_EQ(TipoColuna("osdethst", "vISSQN"), "<nada>");
    EXPECT_EQ(TipoColuna("osdethst", "indIncentivo"), "<nada>");
    // The columns the two share stand in the same order.
    Preparar("set session group_concat_max_len=100000");
    const QString esquema = "information_schema.columns where table_schema='" + banco->nome() + "'";
    // Lists the columns of table %1 that table %2 has too, in the order of %1. Called with the
    // names swapped, it gives the same set in the order of the other table, so the two texts are
    // equal only when the order is the same.
    const QString comuns = "select group_concat(column_name order by ordinal_position) from " + esquema +
                           " and table_name='%1' and column_name in (select column_name from " + esquema +
                           " and table_name='%2')";
    EXPECT_EQ(Valor(comuns.arg("osdet", "osdethst")), Valor(comuns.arg("osdethst", "osdet")));
    // The cash history is narrower than the cash.
    catalogo->CriaCaixa();
    catalogo->CriaCaixaHst();
    EXPECT_EQ(TipoColuna("caixa", "FormaPagamento"), "varchar(100)");
    EXPECT_EQ(TipoColuna("caixahst", "FormaPagamento"), "varchar(40)");
    EXPECT_EQ(TipoColuna("caixahst", "Operador"), "varchar(30)");
}

TEST_F(Comercial, SementesUmaVezSo) {
    catalogo->CriaTipoSer();
    catalogo->CriaContador();
    catalogo->CriaObsCoz();
    catalogo->CriaConfigGourmet();
    catalogo->CriaMesas();
    // The first pass checks the seeds and then calls the definitions again; the second pass finds
    // the same rows if nothing was seeded twice.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_EQ(Todas("select descricao from tiposer order by recno"),
                  QStringLiteral("GARANTIA|\nCONTRATO|\nREVISÃO|\nMANUTENÇÃO|\n"));
        // The year has two digits, 25 for the test clock's 2025, and the counters start as null
        // and not as 0.
        EXPECT_EQ(Todas("select anoatual,venda is null,os is null,numctE is null from contador"), "25|1|1|1|\n");
        EXPECT_EQ(Valor("select count(*) from obscoz"), "22");
        // The codes have gaps, with no 17 and jumps after 20, so they cannot be derived from the
        // position in the list.
        EXPECT_EQ(Valor("select group_concat(codigo order by recno) from obscoz"),
                  "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,18,19,20,41,50,56");
        // The same description occurs under three codes; the description therefore does not
        // identify a row.
        EXPECT_EQ(Valor("select count(*) from obscoz where descricao='BEM PASSADO'"), "3");
        EXPECT_EQ(Todas("select gourmetqtdemaximaitens,gourmetviascozinha is null from configgourmet"),
                  "100000|1|\n");
        // The sum 5050 is 1 + 2 + ... + 100, which together with the count shows the numbering
        // without listing it. The empty field after the two L is max(empresa): the seeded tables
        // carry no company.
        EXPECT_EQ(Todas("select count(*),min(mesa),max(mesa),sum(mesanumero),min(situacao),max(situacao),"
                        "max(empresa),min(cobrarservicos),min(fumante) from mesas"),
                  "100|001|100|5050|L|L||S|N|\n");
        // Comparing a number with text makes the server convert the text, so 001 counts as 1 and
        // equals mesanumero 1.
        EXPECT_EQ(Valor("select count(*) from mesas where mesanumero<>mesa"), "0");
        catalogo->CriaTipoSer();
        catalogo->CriaContador();
        catalogo->CriaObsCoz();
        catalogo->CriaConfigGourmet();
        catalogo->CriaMesas();
    }
}

TEST_F(Comercial, MesasNumeradasPeloCodigoAntesDaSemente) {
    catalogo->CriaMesas();
    Preparar("delete from mesas");
    // The code supplies the number: 012 becomes 12, BLC does not begin with a digit and becomes 0,
    // and 007 already has its 7.
    Preparar("insert into mesas (mesa,mesanumero) values ('012',null),('BLC',null),('007',7)");
    catalogo->CriaMesas();
    // Three rows and no more: a table that is not empty gets its numbers but not the hundred
    // seeded ones.
    EXPECT_EQ(Todas("select mesa,mesanumero from mesas order by recno"), "012|12|\nBLC|0|\n007|7|\n");
}

}  // namespace
