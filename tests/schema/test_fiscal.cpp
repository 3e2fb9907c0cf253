// Fiscal, tax, SPED and bank definitions: what they do beyond their columns (code-list seeds
// with their exact texts, repairs of older rows, the CFOP dot removal, the rebuilt IBPT table).
#include "catalogo.h"

#include "database/funcoessql.h"

#include <QtCore/QFile>

using namespace zv;
using namespace zv::teste;

namespace {

// Most tests follow one pattern: run a definition to create its table, add rows as an older
// installation might hold them, run it again and read back what was repaired and what was left
// alone.
class Fiscal : public CatalogoZv {
protected:
    void Rodar(CriaTabela cria) { (catalogo.get()->*cria)(nullptr); }
    // Sales, stock and settings tables with their CFOP columns (os left missing).
    void CriarTabelasComCfop() {
        // The columns are limited to what the dot removal touches. The null natureza in venda
        // checks that a missing code stays null and does not turn into text.
        Preparar("create table venda (recno int, natureza varchar(5))");
        Preparar("create table vendadet (recno int, natureza varchar(5))");
        Preparar("create table osdet (recno int, natureza varchar(5))");
        Preparar("create table estoque (recno int, natureza varchar(5), naturezaentrada varchar(5))");
        Preparar("create table configgeral (recno int, caixacfopnfcecab varchar(6))");
        Preparar("insert into venda values (1,'5.102'),(2,'6.102'),(3,null)");
        Preparar("insert into vendadet values (1,'5.102')");
        Preparar("insert into osdet values (1,'5.933')");
        Preparar("insert into estoque values (1,'5.405','1.102')");
        Preparar("insert into configgeral values (1,'5.102')");
    }
    RoteiroMensagens roteiro;
};

TEST_F(Fiscal, ListasSemeadasUmaVezComSeusTextos) {
    const struct {
        CriaTabela cria;
        const char *tabela;
        int linhas;
    } casos[] = {
        {&TGenericoDb::CriaTributo, "tributo", 26},       {&TGenericoDb::CriaTribipi, "tribipi", 14},
        {&TGenericoDb::CriaIpi, "ipi", 10},               {&TGenericoDb::CriaTribpiscofins, "tribpiscofins", 32},
        {&TGenericoDb::CriaGeneroItem, "generoitem", 19}, {&TGenericoDb::CriaPisServico, "pisservico", 10},
        {&TGenericoDb::CriaPisAnp, "pisanp", 2},          {&TGenericoDb::CriaPisRetencao, "pisretencao", 6},
        {&TGenericoDb::CriaPisCredito, "piscredito", 18}, {&TGenericoDb::CriaBanco, "banco", 21},
        {&TGenericoDb::CriaConta, "conta", 1},            {&TGenericoDb::CriaFormaPag, "formapag", 10},
        {&TGenericoDb::CriaConfigSped, "configsped", 1},
    };
    // The count after two calls must equal the seed count, which shows both that the list is
    // complete and that the second call added nothing.
    for (const auto &c : casos) {
        Rodar(c.cria);
        Rodar(c.cria);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1").arg(c.tabela)), QString::number(c.linhas))
            << c.tabela;
    }

    // Texts as stored, accents and the en dash included; first and last rows of each list.
    const struct {
        const char *sql, *esperado;
    } textos[] = {
        {"select concat(codigo,'|',descricao) from tributo order by recno limit 1",
         "000|Nacional - Tributada Integralmente"},
        {"select concat(codigo,'|',descricao) from tributo order by recno desc limit 1",
         "270|Imp. Adq. Interno - Redução de Base cálculo e Icms por Substituição"},
        {"select descricao from tribipi where codigo='03'", "Entrada não-Tributada"},
        {"select descricaoipi from ipi where codigoipi='03'", "Entrada não tributada"},
        {"select descricao from tribpiscofins where codigo='01'",
         "Operação Tributável - Base de Cálculo = valor da Operação Aliquota Normal (Culmutativo/Não Cumutativo)"},
        {"select descricao from tribpiscofins where codigo='98'", "Outras operacões de entrada"},
        {"select count(*) from tribpiscofins where empresa is not null", "0"},
        {"select descricao from generoitem where codigo='95'",
         "Brinquedos, jogos, artigos para divertimento ou para esporte; suas partes e acessórios"},
        {"select group_concat(codigo order by recno) from pisservico", "1,1.01,1.02,1.03,1.04,3.03,4.04,4.12,4.19,40"},
        {"select descricao from pisanp where codigo='740101002'", "Aditivos para Óleo diesel"},
        {"select descricao from pisretencao where codigo='01'", "Retenção por Órgãos, Autarquias e Fundações Federais"},
        {"select descricao from piscredito where codigo='16'",
         "Atividade Imobiliária – Custo Orçado de unidade não concluída"},
    };
    // The texts are kept as they are, near twins included: code 03 reads "Entrada não-Tributada"
    // in tribipi but "Entrada não tributada" in ipi. The literals are UTF-8 bytes, so they need
    // fromUtf8 before the comparison.
    for (const auto &t : textos) EXPECT_EQ(Valor(t.sql), QString::fromUtf8(t.esperado)) << t.sql;

    // The en dash is Windows-1252 character 150 in the latin1 column, not a "?".
    EXPECT_EQ(Valor("select count(*) from piscredito where hex(descricao) like '%2096%'"), "3");
    // A question mark is what the server stores for a character it cannot convert, so finding none
    // shows that the accents and dashes of the list arrived.
    EXPECT_EQ(Valor("select count(*) from piscredito where descricao like '%?%'"), "0");
    // In latin1 the ç is the single byte E7, giving seven bytes for seven letters. Had UTF-8 bytes
    // been stored as they were, the hex would show C3A7 there.
    EXPECT_EQ(Valor("select hex(descricao) from generoitem where codigo='00'"), "5365727669E76F");  // Serviço
}

TEST_F(Fiscal, ListaEsvaziadaVoltaInteiraMasLinhaDoUsuarioBasta) {
    Rodar(&TGenericoDb::CriaPisCredito);
    Rodar(&TGenericoDb::CriaTribipi);
    Preparar("delete from piscredito");
    Preparar("delete from tribipi");
    // Both lists are emptied, but this one gets a row of the user's own. The seeding asks whether
    // the table is empty, not which codes are missing, so piscredito returns with 18 rows and
    // tribipi stays at one.
    Preparar("insert into tribipi (codigo,descricao) values ('77','Minha')");
    Rodar(&TGenericoDb::CriaPisCredito);
    Rodar(&TGenericoDb::CriaTribipi);
    EXPECT_EQ(Valor("select count(*) from piscredito"), "18");
    EXPECT_EQ(Todas("select codigo,descricao from tribipi"), "77|Minha|\n");
}

TEST_F(Fiscal, BancosComPosicoesDeChequeEDoisCodigos033) {
    Rodar(&TGenericoDb::CriaBanco);
    // The code is not unique in this list: 033 belongs to two rows, the 12th and the 21st, so a
    // lookup by code alone can return either.
    EXPECT_EQ(Todas("select descricao from banco where codigo='033' order by recno"), "BANESPA|\nSANTANDER|\n");
    EXPECT_EQ(Valor("select group_concat(codigo order by recno) from banco"),
              "001,356,104,641,422,347,215,399,008,230,351,033,028,029,341,282,291,409,237,453,033");
    EXPECT_EQ(Valor("select descricao from banco where codigo='341'"), QStringLiteral("ITAÚ"));
    // Every bank the same: F, empty text, sixteen positions, no width.
    EXPECT_EQ(Todas("select distinct concat_ws('|',EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,"
                    "ChequeExtensoTop,ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,"
                    "ChequeCidadeLeft,ChequeDiaTop,ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,"
                    "ChequeAnoLeft,ChequeExtenso2Top,ChequeExtenso2Left,ifnull(ChequeExtensoWidth,'nulo')) "
                    "from banco"),
              "F||14|516|48|74|122|27|188|257|126|133|189|508|188|622|70|74|nulo|\n");
}

TEST_F(Fiscal, ContaCaixaSemOutrosPadroesEContasAntigasReparadas) {
    Rodar(&TGenericoDb::CriaConta);
    // On the first run the seeded row has null in ativavendas and tipoinscricao; ifnull makes that
    // visible, since concat_ws would leave the fields out. The last field is 1 when the account
    // number equals recno.
    EXPECT_EQ(Valor("select concat_ws('|',ativa,clienteconta,tipo,limite,ifnull(ativavendas,'nulo'),"
                    "ifnull(tipoinscricao,'nulo'),id_contacorrente=recno) from conta"),
              "S|CAIXA|C|0.00|nulo|nulo|1");

    // Row 20 has a null or empty value in each repaired column and 0 as its account number; row 21
    // has a value of its own everywhere.
    Preparar("insert into conta (recno,clienteconta,ativa,ativavendas,tipoinscricao,tipo,id_contacorrente) values "
             "(20,'BANCO A',null,'',null,'',0),"
             "(21,'BANCO B','N','N','J','I',7)");
    Rodar(&TGenericoDb::CriaConta);
    const struct {
        int recno;
        const char *esperado;  // ativa|ativavendas|tipoinscricao|tipo|id_contacorrente
    } casos[] = {
        {20, "S|S|F|C|20"},
        {21, "N|N|J|I|7"},
    };
    // Row 20 receives the defaults and its own recno as account number. Row 21 must come back
    // unchanged, down to the 7 that differs from its recno.
    for (const auto &c : casos)
        EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|',ativa,ativavendas,tipoinscricao,tipo,id_contacorrente) "
                                       "from conta where recno=%1")
                            .arg(c.recno)),
                  c.esperado)
            << c.recno;
    // The seeded account plus the two added here; the cash account is not seeded a second time.
    EXPECT_EQ(Valor("select count(*) from conta"), "3");
}

TEST_F(Fiscal, FormasDePagamentoSemeadasEFlagsReparadas) {
    Rodar(&TGenericoDb::CriaFormaPag);
    EXPECT_EQ(Valor("select concat_ws('|',ativo,usarvenda,usarboleto,administracao,tarifa,dias) from formapag "
                    "where descricao='VISA'"),
              "S|S|S|3.50|0.00|30");
    EXPECT_EQ(Valor("select group_concat(descricao order by recno) from formapag"),
              "DINHEIRO,VISA,REDESHOP,CREDICARD,AMERICAN,MASTER DINNER,BOLETO,TROCA,CHEQUE,TICKET ELETRONICO");
    EXPECT_EQ(Valor("select count(*) from formapag where id_formapag<>recno"), "0");

    // Row 30 mixes nulls with an empty text, and both count as unset. Row 31 says N on purpose and
    // carries a foreign id.
    Preparar("insert into formapag (recno,descricao,ativo,usarvenda,usarboleto,id_formapag) values "
             "(30,'ANTIGA',null,'',null,null),(31,'RECUSADA','N','N','N',99)");
    Rodar(&TGenericoDb::CriaFormaPag);
    // The unset flags become S and the missing id becomes 30, while a deliberate N and the id 99
    // survive. A repair that overwrote N would switch a refused payment form back on.
    EXPECT_EQ(Todas("select recno,ativo,usarvenda,usarboleto,id_formapag from formapag where recno>=30 order by 1"),
              "30|S|S|S|30|\n31|N|N|N|99|\n");
}

TEST_F(Fiscal, ConfigSpedUmaLinhaESoLegendasNulasRecebemPadrao) {
    Rodar(&TGenericoDb::CriaConfigSped);
    // Five empty texts joined give four separators. A null would be skipped by concat_ws and
    // shorten the result, so this also proves that the fields are not null.
    EXPECT_EQ(Valor("select concat_ws('|',SpedContadorNome,SpedContadorCnpj,SpedContadorCpf,SpedContadorCrc,"
                    "SpedContadorCidade) from configsped"),
              "||||");
    EXPECT_EQ(Valor("select concat_ws('|',Lb_Suframa,Lb_cssl,Lb_uea,Lb_fmpes,Lb_creditoestimulo,Lb_fti,Lb_siscomex,"
                    "Lb_seguro,Lb_li,Lb_armazenagem,Lb_tfc,Lb_gru,Lb_juroscartacredito,Lb_diferfreteinternacional,"
                    "Lb_fininp,Lb_transportelocal,Lb_desembaracoaduaneiro,Lb_ext01,Lb_ext02,Lb_ext03,Lb_ext04,"
                    "Lb_ext05,Lb_ext06,Lb_ext07,Lb_ext08) from configsped"),
              QStringLiteral("Suframa|CSSL|UEA|FMPES|Créd estímulo|FTI|Siscomex|Seguro|Li|Armazenagem|TFC|GRU|"
                             "Jur carta créd|Dif frete inter|Fininp|Transporte Local|Desembaraço|Extra 1|Extra 2|"
                             "Extra 3|Extra 4|Extra 5|Extra 6|Extra 7|Extra 8"));

    // The three captions stand for the three cases: blanked by the user, never set, and renamed.
    Preparar("update configsped set Lb_cssl='', Lb_uea=null, Lb_ext08='Minha'");
    Rodar(&TGenericoDb::CriaConfigSped);
    // Here an empty text counts as a choice and stays, unlike the flags of formapag, where it is
    // filled. Only the null caption gets its default UEA back.
    EXPECT_EQ(Valor("select concat_ws('|',Lb_cssl,Lb_uea,Lb_ext08) from configsped"), "|UEA|Minha");
    EXPECT_EQ(Valor("select count(*) from configsped"), "1");
}

TEST_F(Fiscal, ReducaoZSemDataDeMovimentoTomaAEmissao) {
    Rodar(&TGenericoDb::CriaSint60A);
    // The rows cover a null date, a zero date, a date that differs from the issue date, and no
    // date at all. The zero date needs a session whose SQL mode accepts it.
    Preparar("insert into sint60a (recno,emissao,datamovimento) values "
             "(1,'2024-05-02',null),(2,'2024-05-03','0000-00-00'),(3,'2024-05-04','2024-05-01'),(4,null,null)");
    Rodar(&TGenericoDb::CriaSint60A);
    // Null and zero both take the issue date, and a date already set is kept even when it is
    // earlier. With no issue date to copy, row 4 stays null.
    EXPECT_EQ(Todas("select recno,ifnull(datamovimento,'nulo') from sint60a order by 1"),
              "1|2024-05-02|\n2|2024-05-03|\n3|2024-05-01|\n4|nulo|\n");
}

TEST_F(Fiscal, DanfeSemAmbienteEhProducao) {
    Rodar(&TGenericoDb::CriaDanfe);
    Rodar(&TGenericoDb::CriaDanfehst);
    Preparar("insert into danfe (recno,ambiente) values (1,null),(2,''),(3,'Homologacao')");
    Preparar("insert into danfehst (recno,ambiente) values (1,null)");
    Rodar(&TGenericoDb::CriaDanfe);
    Rodar(&TGenericoDb::CriaDanfehst);
    // A null environment becomes Producao, but the empty text of row 2 is left empty.
    EXPECT_EQ(Todas("select recno,ambiente from danfe order by 1"), "1|Producao|\n2||\n3|Homologacao|\n");
    // The repair belongs to danfe alone; the history table keeps its null after the same two
    // calls.
    EXPECT_EQ(Valor("select ifnull(ambiente,'nulo') from danfehst"), "nulo");
}

// The denied notes of a month are found by their state and time, on a new installation and on
// one whose tables were made without that index.
TEST_F(Fiscal, DanfeAchaAsDenegadasDoMesPeloIndice) {
    // The columns are joined in index order because the order matters: autorizacao must come first
    // for a search by state and then by time. With no such index, group_concat returns null and
    // the comparison fails.
    const QString indice = "select group_concat(column_name order by seq_in_index) from information_schema.statistics "
                           "where table_schema='" + banco->nome() + "' and index_name='AutorizacaoData' and "
                           "table_name='%1'";
    for (const char *tabela : {"danfe", "danfehst"}) {
        SCOPED_TRACE(tabela);
        Rodar(&TGenericoDb::CriaDanfe);
        Rodar(&TGenericoDb::CriaDanfehst);
        EXPECT_EQ(Valor(indice.arg(QLatin1String(tabela))), "autorizacao,datahora");
        // Dropping the index turns the fresh table into one made before the index existed. The
        // next run has to notice its absence on a table that is already there.
        Preparar(QStringLiteral("alter table %1 drop index AutorizacaoData").arg(QLatin1String(tabela)));
        Rodar(&TGenericoDb::CriaDanfe);
        Rodar(&TGenericoDb::CriaDanfehst);
        EXPECT_EQ(Valor(indice.arg(QLatin1String(tabela))), "autorizacao,datahora");
    }
}

TEST_F(Fiscal, IndiceDosVeiculosNovos) {
    Rodar(&TGenericoDb::CriaDetEspecificoVeicNovos);
    // A second column in this index would appear in the joined list, so the check also fixes that
    // it covers id_vendadet alone.
    EXPECT_EQ(Valor("select group_concat(column_name) from information_schema.statistics where table_schema='" +
                    banco->nome() + "' and table_name='detespecificoveicnovos' and index_name='idpesquisa'"),
              "id_vendadet");
}

TEST_F(Fiscal, NaturezaTiraOPontoDosCfopsSoQuandoTemLinhas) {
    CriarTabelasComCfop();
    // One string captures all the affected columns, so the states before and after compare in a
    // single line. The inner ifnull is needed because group_concat drops nulls, and the third sale
    // would vanish from the list.
    const QString retrato =
        "select concat_ws('|',(select group_concat(ifnull(natureza,'nulo') order by recno) from venda),"
        "(select natureza from vendadet),(select natureza from osdet),"
        "(select concat(natureza,'/',naturezaentrada) from estoque),(select caixacfopnfcecab from configgeral))";

    // No nature registered yet (none ship): nothing is touched.
    Rodar(&TGenericoDb::CriaNatureza);
    EXPECT_EQ(Valor("select count(*) from natureza"), "0");
    EXPECT_EQ(Valor(retrato), "5.102,6.102,nulo|5.102|5.933|5.405/1.102|5.102");

    // With a row, every run removes the dots; the missing table os only leaves a log line.
    Preparar("insert into natureza (codigo,descricao) values ('5.102','Venda')");
    Rodar(&TGenericoDb::CriaNatureza);
    // Each code loses its dot, as 5.102 becomes 5102, in both columns of estoque too, and the null
    // stays null.
    EXPECT_EQ(Valor(retrato), "5102,6102,nulo|5102|5933|5405/1102|5102");
    // The registered nature is converted along with the tables that refer to it, so the codes
    // still match each other.
    EXPECT_EQ(Valor("select codigo from natureza"), "5102");
    EXPECT_TRUE(Logou("Executa update"));
    // The failed update on the missing table is logged but shown to no one, and it does not stop
    // the updates of the other tables.
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
}

TEST_F(Fiscal, ScriptsBaixadosNuncaRodamComoSql) {
    // Copies of the maker's scripts left in the start-up folder are not run.
    Rodar(&TGenericoDb::CriaBanco);
    for (const char *arquivo : {"tabelaxml.txt", "natureza.txt"})
        Escrever(arquivo, {QStringLiteral("insert into tabelarelacaoxmlentrada (crt) values (1);"),
                           QStringLiteral("insert into natureza (codigo) values ('9999');"),
                           QStringLiteral("drop table banco;")});
    Rodar(&TGenericoDb::CriaTabelaRelacaoXmlentrada);
    Rodar(&TGenericoDb::CriaNatureza);
    EXPECT_EQ(Valor("select count(*) from tabelarelacaoxmlentrada"), "0");
    EXPECT_EQ(Valor("select count(*) from natureza"), "0");
    // The 21 seeded banks are the proof that the last line of the scripts was not executed; the
    // two empty tables above prove the same for the inserts.
    EXPECT_EQ(Valor("select count(*) from banco"), "21");
}

TEST_F(Fiscal, IbptaxSempreReconstruidaVaziaComOuSemSufixo) {
    // Builds the table once before the loop, since the first step of each case deletes from it.
    catalogo->CriaIbptax();
    const struct {
        const char *sufixo;
        const char *linhasIbptax;  // rows left in ibptax
        const char *copia;         // rows of ibptax<suffix>, when one is built
    } casos[] = {
        {"sp", "1", "0"},
        {"x;drop table ibptax", "1", nullptr},  // refused: nothing runs
        {"", "0", nullptr},
    };
    for (const auto &c : casos) {
        // Each case starts from exactly one row in ibptax, so its count afterwards tells whether
        // that table was rebuilt (0) or left alone (1).
        Preparar("delete from ibptax");
        Preparar("insert into ibptax (codigo,descricao) values ('01012100','CAVALOS')");
        // With the suffix "sp" a separate ibptaxsp is built empty and ibptax keeps its row; with
        // an empty suffix ibptax itself is rebuilt.
        catalogo->CriaIbptax(nullptr, QString::fromUtf8(c.sufixo));
        EXPECT_EQ(Valor("select count(*) from ibptax"), c.linhasIbptax) << c.sufixo;
        // A null here means that the case makes no copy, so there is no second table to query.
        if (c.copia) {
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from ibptax%1").arg(c.sufixo)), c.copia);
            EXPECT_EQ(Colunas(QStringLiteral("ibptax%1").arg(c.sufixo), QStringLiteral("local")), 8);
        }
    }
    // Two tables at the end show that the refused suffix created nothing and that its embedded
    // drop did not run.
    EXPECT_EQ(Todas("select table_name from information_schema.tables where table_schema='" + banco->nome() +
                    "' and table_name like 'ibptax%' order by 1"),
              "ibptax|\nibptaxsp|\n");
}

TEST_F(Fiscal, TefTempUmComandoNoBancoLocal) {
    catalogo->CriaTefTemp();
    // Joining by ordinal position fixes the order of the columns as well as their names.
    EXPECT_EQ(Valor("select group_concat(column_name order by ordinal_position) from information_schema.columns "
                    "where table_schema='" + banco->nome() + "' and table_name='teftemp'"),
              "recno,valor,formapagamento,numerodocumento,rede,datahora");
    Preparar("insert into teftemp (valor) values (10)");
    catalogo->CriaTefTemp();
    // Unlike ibptax, this table is kept when it already exists, so the row with value 10 survives
    // the second call.
    EXPECT_EQ(Valor("select count(*) from teftemp"), "1");
}

}  // namespace
