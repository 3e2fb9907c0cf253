// Delivery, workshop, cost, contract, dental, veterinary and union definitions: what they do
// beyond their columns (seeds, repairs, copies between tables, failures).
#include "catalogo.h"

#include "platform/comum/cp1252.h"
#include "support/qtprint.h"

#include <QtGui/QImage>

using namespace zv;
using namespace zv::teste;

namespace {

// Fixture for the definition tests: each test runs catalogue methods on its database, plants rows
// by SQL and compares query results as text, so a case reads as one string against another.
class Segmentos : public CatalogoZv {
protected:
    // Calls the definition method through its member pointer, with a null argument. A count of 2
    // or more shows that a repeated run leaves the same result, since the methods run again on
    // tables that already exist.
    void Rodar(CriaTabela metodo, int vezes = 1) {
        // The ->* operator needs the raw pointer, hence get().
        for (int i = 0; i < vezes; ++i) (catalogo.get()->*metodo)(nullptr);
    }
    // The bytes of a blob, as stored.
    QByteArray Bytes(const QString &sql) {
        QSqlQuery q(banco->conexao());
        // A refused query and a query without rows both give "<nada>", so the comparison in the
        // test fails with a visible value. A null blob comes back as an empty array, the same as
        // an empty one.
        if (!q.exec(sql) || !q.next()) return "<nada>";
        return q.value(0).toByteArray();
    }
    // Records the messages shown to the user. Tests of quiet runs expect mostradas to be empty;
    // tests of failures read the last text.
    RoteiroMensagens roteiro;
};

// One seed case: the method that makes the table, the query that reads its rows back as one
// string, and the string expected. Both texts are UTF-8 and go through fromUtf8, because they
// carry accents.
struct Semente {
    CriaTabela metodo;
    const char *consulta;
    const char *esperado;
};

// Each method runs twice on its table. The first run must fill it and the second must find rows
// and add none; a repeated seed would show as extra items in the joined string.
TEST_F(Segmentos, SementesDeUmaTabelaVaziaEmOrdemSemRepetir) {
    // A comparison such as id_laboratorio=recno yields 1 when the id repeats the row's own number,
    // so "Pfizer=1" means name and id are both right. Since group_concat skips nulls and concat_ws
    // drops null arguments, columns that may be null go through ifnull and appear as "nulo". The
    // brackets around pastaarquivoservidor tell an empty text, "[]", from a null, which would make
    // the whole result null.
    const Semente casos[] = {
        {&TGenericoDb::CriaTipoOculos,
         "select group_concat(tipooculos order by recno separator '|') from tipooculos",
         "Normal|Bifocal|Multifocal"},
        {&TGenericoDb::CriaMotivo, "select group_concat(descricao order by recno separator '|') from motivo",
         "ARCO LINGUAL|BANDA|CASO ESTUDADO|COLOCAR ARCOS|CONSERTO|CONSULTA|CONTENÇÃO|CONVERSAR|DOCUMENTAÇÃO|"
         "MANUTENÇÃO|MONTAGEM|PLACA|RETORNO|RETIRAR APARELHO|RETRAÇÃO|SEPARADOR|TRATAMENTO|TROCA DE ARCO|"
         "TROCA DE ELASTIQUE|TROCA DE RETRAÇÃO"},
        {&TGenericoDb::CriaEspDente, "select group_concat(descricao) from espdente", "Cirurgião Dentista"},
        {&TGenericoDb::CriaPetLaboratorio,
         "select group_concat(concat(descricao,'=',id_laboratorio=recno) order by recno separator '|') from "
         "petlaboratorio",
         "Pfizer=1|Virbac=1|Basken=1"},
        {&TGenericoDb::CriaPetHabitacao,
         "select group_concat(concat(descricao,'=',id_habitacao=recno) order by recno separator '|') from "
         "pethabitacao",
         "Apartamento=1|Casa=1|Fazenda=1"},
        {&TGenericoDb::CriaPetSituacao,
         "select group_concat(descricao order by recno separator '|') from petsituacao",
         // The column holds 20 characters.
         "Em Atendimento|Concluído|Finalizado|Pendente de Pagament|Hora Marcada|Aguardando Dono|Leva e Traz|"
         "Pendente Produto"},
        {&TGenericoDb::CriaParentesco,
         "select group_concat(concat(descricao,'=',id_parentesco=recno) order by recno separator '|') from "
         "parentesco",
         "Pai=1|Mãe=1|Filho(a)=1|Sobrinho(a)=1|Cunhado(a)=1|Genro=1|Nora=1|Neto(a)=1"},
        {&TGenericoDb::CriaConvenio,
         "select "
         "group_concat(concat_ws('|',PlanoSaude,Tipo,TabelaProcedimento,IndiceRelacionado,RegraFaturamento)) "
         "from convenio",
         "PARTICULAR|CLINICA|PARTICULAR|PARTICULAR|PAGAR REALIZADO"},
        {&TGenericoDb::CriaConvenioUs,
         "select group_concat(concat_ws('|',PlanoSaude,indice)) from convenious", "PARTICULAR|1.0000"},
        {&TGenericoDb::CriaConfigOficina,
         "select group_concat(concat_ws('|',NomeLabelPlaca,NomeLabelMarca,NomeLabelModelo,NomeLabelAno,"
         "NomeLabelCor,NomeLabelChassi,NomeLabelDescricao,tipooficina,OrcamentoTitulo,servicotitulo,"
         "ifnull(NumeroOsInicial,'nulo'),ifnull(pesquisacampofoco,'nulo'))) from configoficina",
         "Placa|Marca|Modelo|Ano|Cor|Chassi|Descrição|VEICULO|Orçamento|Nota de Serviço|nulo|nulo"},
        {&TGenericoDb::CriaConfigDravos,
         "select group_concat(concat('[',pastaarquivoservidor,']')) from configdravos", "[]"},
        {&TGenericoDb::CriaConfigSindicato,
         "select "
         "group_concat(concat_ws('|',sindicatotaxa,sindicatocontribuicao,ifnull(sindicatovalorlimite,'nulo'))"
         ") "
         "from configsindicato",
         "2.0000|2.0000|nulo"},
        {&TGenericoDb::CriaDentista,
         "select concat(count(*),'|',sum(id_dentista=recno),'|',sum(nome<>''),'|',sum(cro is null)) from "
         "dentista",
         "1|1|1|1"},
    };
    for (const Semente &c : casos) {
        // All cases share the same assertion, so the trace names the query of the one that failed.
        SCOPED_TRACE(c.consulta);
        Rodar(c.metodo, 2);
        EXPECT_EQ(Valor(QString::fromUtf8(c.consulta)), QString::fromUtf8(c.esperado));
    }
    // Checked once after the loop: a message shown by one of the seeds stays in the list and fails
    // here.
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
}

// One repair case: preparo plants the faulty rows between two runs of metodo, and consulta reads
// them after the second.
struct Reparo {
    CriaTabela metodo;
    const char *preparo;
    const char *consulta;
    const char *esperado;
};

// Rows older runs or users left behind are mended by the next run.
TEST_F(Segmentos, ReparosDeCadaChamada) {
    // Ids of 0 or null take the row's recno, shown as "r" or 1, while ids already given stay: 0,
    // null and 77 become "r,r,77". Where the table has seeds, the query leaves them out by name or
    // with recno>3, as three seeds take the first three numbers. In petanimal the rows with an
    // empty or null name are gone after the run, so only Rex, Tom and Bob remain.
    const Reparo casos[] = {
        {&TGenericoDb::CriaDentista,
         "insert into dentista (nome,id_dentista) values ('A',0),('B',null),('C',77)",
         "select group_concat(if(id_dentista=recno,'r',id_dentista) order by recno) from dentista where "
         "nome<>'Dr. Exemplo'",
         "r,r,77"},
        {&TGenericoDb::CriaTrabalhador,
         "insert into trabalhador (nome,id_trabalhador) values ('A',0),('B',null)",
         "select group_concat(id_trabalhador=recno) from trabalhador", "1,1"},
        {&TGenericoDb::CriaCargoCipa,
         "insert into cargocipa (descricao,id_cargocipa) values ('A',0),('B',null)",
         "select group_concat(id_cargocipa=recno) from cargocipa", "1,1"},
        {&TGenericoDb::CriaPetMedicamento,
         "insert into petmedicamento (NomeComercial,id_medicamento) values ('A',0),('B',null)",
         "select group_concat(id_medicamento=recno) from petmedicamento", "1,1"},
        // Only a missing laboratory id is mended; 0 stays.
        {&TGenericoDb::CriaPetLaboratorio,
         "insert into petlaboratorio (descricao,id_laboratorio) values ('Zero',0),('Nulo',null)",
         "select group_concat(concat(descricao,'=',if(id_laboratorio=recno,'r',id_laboratorio)) order by "
         "recno) "
         "from petlaboratorio where recno>3",
         "Zero=0,Nulo=r"},
        {&TGenericoDb::CriaPetAnimal,
         "insert into petanimal (nome,id_animal) values ('',5),(null,6),('Rex',0),('Tom',null),('Bob',42)",
         "select group_concat(concat(nome,'=',if(id_animal=recno,'r',id_animal)) order by recno) from "
         "petanimal",
         "Rex=r,Tom=r,Bob=42"},
        {&TGenericoDb::CriaPetVacina,
         "insert into petvacina (descricao,tipo) values ('V1',null),('V2','Filhote')",
         "select group_concat(tipo order by recno) from petvacina", "Adulto,Filhote"},
        {&TGenericoDb::CriaRadiogDT, "insert into radiogdt (numero,sequencia) values ('1',null),('2','7')",
         "select group_concat(concat('[',sequencia,']') order by recno) from radiogdt", "[],[7]"},
        {&TGenericoDb::CriaProcede,
         "insert into procede (descricao,PlanoSaude,IndiceRelacionado) values "
         "('X',null,''),('Y','UNIMED','IDX')",
         "select group_concat(concat(PlanoSaude,'/',IndiceRelacionado) order by recno) from procede where "
         "recno>3",
         "PARTICULAR/PARTICULAR,UNIMED/IDX"},
        {&TGenericoDb::CriaCliCont,
         "insert into clicont (cliente,inicio,DataPrimeiroContrato) values ('A','2020-05-01',null),"
         "('B','2021-01-01','2019-02-03')",
         "select group_concat(DataPrimeiroContrato order by recno) from clicont", "2020-05-01,2019-02-03"},
        {&TGenericoDb::CriaSindicatoObra,
         "insert into sindicatoobra (nome,status) values ('A',null),('B','Parada')",
         "select group_concat(status order by recno) from sindicatoobra", "Ativa,Parada"},
        {&TGenericoDb::CriaSindicatoMensalidade,
         "insert into sindicatomensalidade (NomeObra,qtde) values ('A',null),('B',3)",
         "select group_concat(qtde order by recno) from sindicatomensalidade", "1,3"},
    };
    for (const Reparo &c : casos) {
        SCOPED_TRACE(c.preparo);
        // The first run only makes the table, so that preparo has somewhere to insert. The repair
        // must come from the second run, on a table that already exists.
        Rodar(c.metodo);
        Preparar(QString::fromUtf8(c.preparo));
        Rodar(c.metodo);
        EXPECT_EQ(Valor(QString::fromUtf8(c.consulta)), QString::fromUtf8(c.esperado));
    }
}

// Centres and accounts are made before the pairs, because the pairs take their ids from those two
// tables by name. The whole sequence runs twice to show that nothing is added again.
TEST_F(Segmentos, PlanoInicialDeCentrosContasEPares) {
    for (int passe = 0; passe < 2; ++passe) {
        Rodar(&TGenericoDb::CriaCcustos);
        Rodar(&TGenericoDb::CriaCcustop);
        Rodar(&TGenericoDb::CriaPriSec);
    }
    // After the colon come type, active flag, company, code and the id check. "ADMINISTRATIVO:DS1"
    // is type D, active S, empty company, empty code and an id equal to recno. A null in one of
    // these columns would make concat null and drop the centre from the list.
    EXPECT_EQ(
        Valor("select group_concat(concat(descricao,':',tipox,ativo,empresa,codigo,id_CentroResultado=recno) "
              "order by recno) from ccustop"),
        "ADMINISTRATIVO:DS1,PESSOAL:DS1,DESPESAS:DS1,COMPRAS:DS1,COMERCIAL:RS1,VENDAS:RS1");
    EXPECT_EQ(Valor("select count(*) from ccustos where ativo='S' and empresa='' and codigo='' and "
                    "id_PlanoConta=recno"),
              "11");
    EXPECT_EQ(
        Valor(
            "select group_concat(concat(descricao,':',tipox) order by recno) from ccustos where tipox<>'D'"),
        "VENDA DE PRODUTOS:R,SERVICOS PRESTADOS:A");
    // Every pairing carries the ids of its centre and account.
    EXPECT_EQ(
        Valor("select group_concat(concat(p.Principal,'/',p.Secundario) order by p.recno) from prisec p "
              "join ccustop c on c.id_CentroResultado=p.id_CentroResultado and c.descricao=p.Principal "
              "join ccustos s on s.id_PlanoConta=p.id_PlanoConta and s.descricao=p.Secundario"),
        "ADMINISTRATIVO/ALUGUEL,ADMINISTRATIVO/TELEFONE,ADMINISTRATIVO/ELETRICIDADE,PESSOAL/FGTS,"
        "PESSOAL/INSS,PESSOAL/FERIAS,PESSOAL/SALARIO,VENDAS/VENDA DE PRODUTOS,"
        "COMERCIAL/SERVICOS PRESTADOS");
    // The joins above list only pairs whose ids and names both match, and they list nine. A total
    // of nine therefore means that no pair is left without its centre or account.
    EXPECT_EQ(Valor("select count(*) from prisec"), "9");
    // The pairs start with an empty ativo, unlike the centres and accounts, which start with 'S'.
    EXPECT_EQ(Valor("select count(*) from prisec where ativo=''"), "9");
}

// Both tables are first made with their starting rows, then given one row each with a missing id
// and null texts, as an older table could hold. The next run must fill the id and turn the nulls
// into empty texts.
TEST_F(Segmentos, CentrosEContasVelhosReparados) {
    Rodar(&TGenericoDb::CriaCcustop);
    Rodar(&TGenericoDb::CriaCcustos);
    Preparar(
        "insert into ccustop (descricao,id_CentroResultado,empresa,ativo,codigo) values "
        "('X',0,null,null,null)");
    Preparar(
        "insert into ccustos (descricao,id_PlanoConta,empresa,ativo,codigo) values "
        "('Y',null,null,null,null)");
    Rodar(&TGenericoDb::CriaCcustop);
    Rodar(&TGenericoDb::CriaCcustos);
    // "1[]" reads as: id equal to recno, then three empty texts between the brackets. One
    // remaining null would turn the whole concat into null and fail the comparison.
    EXPECT_EQ(Valor("select concat(id_CentroResultado=recno,'[',empresa,ativo,codigo,']') from ccustop "
                    "where descricao='X'"),
              "1[]");
    EXPECT_EQ(Valor("select concat(id_PlanoConta=recno,'[',empresa,ativo,codigo,']') from ccustos where "
                    "descricao='Y'"),
              "1[]");
    // Six starting centres plus X: the repair run neither seeds again nor removes the added row.
    EXPECT_EQ(Valor("select count(*) from ccustop"), "7");
}

// The table is made by hand in an older shape, with a 60-character name, before the method runs.
// Under a strict SQL mode the server refuses to narrow a column whose values do not fit, so the
// names have to be shortened first.
TEST_F(Segmentos, NomesLongosDeContaCortadosAntesDeEstreitar) {
    Preparar("create table ccustos (recno int auto_increment primary key, descricao varchar(60))");
    Preparar("insert into ccustos (descricao) values ('DESPESAS COM MANUTENCAO DE VEICULOS DA FROTA')");
    Rodar(&TGenericoDb::CriaCcustos);
    // The first 30 characters stay, which ends the name inside VEICULOS.
    EXPECT_EQ(Valor("select descricao from ccustos"), "DESPESAS COM MANUTENCAO DE VEI");
    // The schema name is part of the filter because information_schema covers every database on
    // the server, and another one may have a table of the same name.
    EXPECT_EQ(Valor("select character_maximum_length from information_schema.columns where table_schema='" +
                    banco->nome() + "' and table_name='ccustos' and column_name='descricao'"),
              "30");
    // The table was not empty: no starting accounts.
    EXPECT_EQ(Valor("select count(*) from ccustos"), "1");
}

TEST_F(Segmentos, ParesPorNomeGanhamIdsEFaltantesSaoPulados) {
    Rodar(&TGenericoDb::CriaCcustos);
    Rodar(&TGenericoDb::CriaCcustop);
    // The user renamed a centre and an account before the pairing table was first made.
    Preparar("update ccustop set descricao='PESSOAL RH' where descricao='PESSOAL'");
    Preparar("update ccustos set descricao='LUZ' where descricao='ELETRICIDADE'");
    // A starting pair needs both names to be found. Renaming PESSOAL loses its four pairs and
    // renaming ELETRICIDADE loses one, so four of the nine remain.
    Rodar(&TGenericoDb::CriaPriSec);
    EXPECT_EQ(Valor("select group_concat(concat(Principal,'/',Secundario) order by recno) from prisec"),
              "ADMINISTRATIVO/ALUGUEL,ADMINISTRATIVO/TELEFONE,VENDAS/VENDA DE PRODUTOS,COMERCIAL/SERVICOS "
              "PRESTADOS");

    // Two pairs that have names but no ids. VENDAS and FRETE both exist in the starting plan;
    // NINGUEM and NADA exist in neither table.
    Preparar("insert into prisec (Principal,Secundario) values ('VENDAS','FRETE'),('NINGUEM','NADA')");
    Rodar(&TGenericoDb::CriaPriSec);
    // The three tables are crossed and cut down to one row by name. "11" is two comparisons side
    // by side, centre id and account id, each true.
    EXPECT_EQ(
        Valor("select concat(p.id_CentroResultado=c.id_CentroResultado,p.id_PlanoConta=s.id_PlanoConta) "
              "from prisec p, ccustop c, ccustos s where p.Principal='VENDAS' and p.Secundario='FRETE' and "
              "c.descricao='VENDAS' and s.descricao='FRETE'"),
        "11");
    // The unmatched pair stays in the table with both ids null; here "11" means that both isnull
    // tests are true.
    EXPECT_EQ(Valor("select concat(isnull(id_CentroResultado),isnull(id_PlanoConta)) from prisec where "
                    "Principal='NINGUEM'"),
              "11");
}

TEST_F(Segmentos, AtividadeSemEmpresaTomaADoAdvogado) {
    // Only the columns the copy needs are created, so the test does not depend on the full
    // definition of vendedor.
    Preparar(
        "create table vendedor (recno int auto_increment primary key, id_vendedor int, empresa varchar(15))");
    Preparar("insert into vendedor (id_vendedor,empresa) values (7,'02')");
    Rodar(&TGenericoDb::CriaDrvAtividade);
    // Rows a and b, with an empty and a null company, take '02' from lawyer 7. Row c names lawyer
    // 9, who does not exist, and stays empty. Row d already has '01' and keeps it, though its
    // lawyer has '02'.
    Preparar(
        "insert into drvatividade (id_advogado,empresa,obs) values (7,'','a'),(7,null,'b'),(9,'','c'),"
        "(7,'01','d')");
    Rodar(&TGenericoDb::CriaDrvAtividade);
    EXPECT_EQ(Valor("select group_concat(concat(obs,'=',empresa) order by recno) from drvatividade"),
              "a=02,b=02,c=,d=01");
}

// The seeds whose failure the user sees: the table stays empty and the next run tries again.
TEST_F(Segmentos, SementeRecusadaEMostradaETentadaDeNovo) {
    // Each name serves three uses: the delete, the trigger and the count. It must be the table
    // that the method beside it seeds.
    const std::pair<CriaTabela, const char *> casos[] = {
        {&TGenericoDb::CriaConfigOficina, "configoficina"},
        {&TGenericoDb::CriaConfigDravos, "configdravos"},
        {&TGenericoDb::CriaConfigSindicato, "configsindicato"},
    };
    for (const auto &[metodo, tabela] : casos) {
        SCOPED_TRACE(tabela);
        const QString t = QString::fromUtf8(tabela);
        Rodar(metodo);
        // The first run has already seeded the table. Emptying it makes the next run try the seed
        // again, this time with the trigger in place.
        Preparar("delete from " + t);
        // The trigger raises SQLSTATE 45000, the state for user-defined errors, on each insert.
        // The table itself stays valid, so only the seed fails and the error carries a text the
        // test can recognise.
        Preparar("create trigger recusa_" + t + " before insert on " + t +
                 " for each row signal sqlstate '45000' set message_text='recusado pelo teste'");
        // Cleared so that the checks below see only the messages of the refused run, not those of
        // the case before.
        roteiro.mostradas.clear();
        Rodar(metodo);
        EXPECT_EQ(Valor("select count(*) from " + t), "0");
        // Fatal on purpose: without a recorded message, the checks on the last text below would
        // have nothing to read.
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        // The message must name the routine that failed and also pass on the server's own text,
        // which is checked next.
        EXPECT_TRUE(roteiro.ultimoTexto().contains("(ExecutaSql)")) << roteiro.ultimoTexto().toStdString();
        EXPECT_TRUE(roteiro.ultimoTexto().contains("recusado pelo teste"))
            << roteiro.ultimoTexto().toStdString();
        Preparar("drop trigger recusa_" + t);
        // With the trigger gone, the same call must find the table still empty and insert the row,
        // so a failed seed is not remembered as done.
        Rodar(metodo);
        EXPECT_EQ(Valor("select count(*) from " + t), "1");
    }
}

TEST_F(Segmentos, AchadosDoOdontogramaComOMesmoSimbolo) {
    for (CriaTabela m : {&TGenericoDb::CriaOutros, &TGenericoDb::CriaPeriapical, &TGenericoDb::CriaPeriodonto,
                         &TGenericoDb::CriaAnomalia, &TGenericoDb::CriaOrgaoDt, &TGenericoDb::CriaProcede})
        Rodar(m, 2);
    // Row counts in the order of the selects. The zero belongs to orgaodt, which is created
    // without starting rows. Each method ran twice, so a second seeding would double its number.
    EXPECT_EQ(Valor("select concat_ws('/',(select count(*) from outros),(select count(*) from periapic),"
                    "(select count(*) from periodonto),(select count(*) from anomalia),"
                    "(select count(*) from orgaodt),(select count(*) from procede))"),
              "1/5/12/20/0/3");
    // The two spaces after "Aumento" belong to the stored text and must match.
    EXPECT_EQ(Valor("select descricao from periapic order by recno limit 1"),
              QStringLiteral("Aumento  do espaço periamentário"));
    // Samples the first, the last and two middle rows instead of listing all twenty; the fixed
    // recnos also check that the seeds went in in this order.
    EXPECT_EQ(
        Valor("select group_concat(descricao order by recno separator '|') from anomalia where recno in "
              "(1,3,14,20)"),
        QStringLiteral("Anodontia|Dente não irrompido|Pérola de esmalte|Transposição"));
    EXPECT_EQ(Valor("select descricao from periodonto order by recno desc limit 1"),
              "Perda óssea Localizada (Vestibular/lingual)");
    EXPECT_EQ(
        Valor("select group_concat(concat(descricao,'=',valor,'/',PlanoSaude) order by recno) from procede"),
        "IMPLANTE STANDARD=900.0000/PARTICULAR,IMPLANTE OSSEOTITE=1900.0000/PARTICULAR,"
        "COROA CERAMICA=990.0000/PARTICULAR");
    // The symbols of five tables are gathered and reduced to their distinct hashes; one hash means
    // that the symbols found have the same bytes. The table orgaodt has no rows to add.
    EXPECT_EQ(Valor("select count(distinct md5(simbolo)) from (select simbolo from outros union all select "
                    "simbolo from periapic union all select simbolo from periodonto union all select simbolo "
                    "from anomalia union all select simbolo from procede) s"),
              "1");
    const QByteArray simbolo = Bytes("select simbolo from outros");
    EXPECT_EQ(simbolo, TGenericoDb::SimboloDental());
    // Decoding the bytes shows that the blob is a readable image, 23 pixels wide and 35 high, and
    // not merely equal to its source.
    EXPECT_EQ(QImage::fromData(simbolo).size(), QSize(23, 35));
}

TEST_F(Segmentos, IndicesComNomesPorTabela) {
    // Each entry is the table name, a colon and the name of the index that changes with the table:
    // "segunda:SegPac" is table segunda with index SegPac.
    const char *const dias[] = {"segunda:SegPac", "terca:TerPac",  "quarta:QuaPac", "quinta:QuiPac",
                                "sexta:SexPac",   "sabado:SabPac", "domingo:DomPac"};
    for (CriaTabela m :
         {&TGenericoDb::CriaSegunda, &TGenericoDb::CriaTerca, &TGenericoDb::CriaQuarta,
          &TGenericoDb::CriaQuinta, &TGenericoDb::CriaSexta, &TGenericoDb::CriaSabado,
          &TGenericoDb::CriaDomingo, &TGenericoDb::CriaPetMedicamento, &TGenericoDb::CriaSindicatoOutros})
        Rodar(m);
    // Returns the index names of a table as one sorted string. The statistics view has one row per
    // indexed column, so distinct keeps an index over several columns from being listed more than
    // once.
    auto indices = [this](const QString &tabela) {
        QStringList nomes = Valor(
                                "select group_concat(distinct index_name) from information_schema.statistics "
                                "where table_schema='" +
                                banco->nome() + "' and table_name='" + tabela + "'")
                                .split(',');
        // Sorted here and not in SQL, so the order follows Qt's case-sensitive comparison, the
        // same one used for the expected list. Capitals come first, which puts petmedicamento
        // after PRIMARY below.
        nomes.sort();
        return nomes.join(',');
    };
    for (const char *d : dias) {
        const QString tabela = QString::fromUtf8(d).section(':', 0, 0);
        SCOPED_TRACE(tabela.toStdString());
        // DentData and PRIMARY are common to the seven day tables; the third name comes from the
        // part after the colon.
        QStringList esperado{"DentData", "PRIMARY", QString::fromUtf8(d).section(':', 1)};
        esperado.sort();
        EXPECT_EQ(indices(tabela), esperado.join(','));
    }
    EXPECT_EQ(indices("petmedicamento"), "NomeComercial,NomeQuimico,PRIMARY,petmedicamento");
    EXPECT_EQ(indices("sindicatooutros"), "PRIMARY,Recno");
}

// A column whose precision was changed by hand must return to the declared one on the next run,
// even though the column already exists.
TEST_F(Segmentos, HemogramaVoltaAPrecisaoDeclarada) {
    Rodar(&TGenericoDb::CriaPetHemograma);
    Preparar("alter table pethemograma change plaquetas plaquetas double(10,2)");
    Rodar(&TGenericoDb::CriaPetHemograma);
    EXPECT_EQ(Valor("select column_type from information_schema.columns where table_schema='" +
                    banco->nome() + "' and table_name='pethemograma' and column_name='plaquetas'"),
              "double(16,4)");
}

// Adds to the fixture a reader for the single settings row and the program's own default lists, so
// expected texts can be taken from there.
class ConfigPet : public Segmentos {
protected:
    // Reads the raw bytes and decodes them from Windows-1252, since these blobs are not stored in
    // UTF-8. The column name goes into the SQL as it is, so callers pass fixed names only.
    QString Texto(const QString &coluna) {
        return DeCp1252(Bytes("select " + coluna + " from configpet order by recno limit 1"));
    }
    TVariaveis variaveis;
};

TEST_F(ConfigPet, LinhaNovaComOsPadroes) {
    Rodar(&TGenericoDb::CriaConfigPet, 2);
    // "1||1" reads as one row after two runs, an empty photo path and a yearly vaccine count of 1.
    // The path must be empty and not null, or concat would return null.
    EXPECT_EQ(
        Valor("select concat(count(*),'|',max(caminhofotoexame),'|',max(qtdevacinaanual)) from configpet"),
        "1||1");
    // The services are stored one per line with CRLF, including a line end after the last one.
    EXPECT_EQ(Texto("perfilservico"), variaveis.PetServico.join("\r\n") + "\r\n");
    // Fatal because at(3) and last() below need a filled list.
    ASSERT_EQ(variaveis.PetServico.size(), 21);
    EXPECT_EQ(variaveis.PetServico.at(3), QStringLiteral("Tosa total"));
    EXPECT_EQ(variaveis.PetServico.last(), QStringLiteral("Acessórios coleira"));
    // Blob texts are stored in Windows-1252, as their readers decode them.
    EXPECT_EQ(Bytes("select textoresponsabilidadeinternacao from configpet"),
              ParaCp1252(QStringLiteral("Declaro como proprietário do animal abaixo citado que autorizo sua "
                                        "internação nesta clínica.")));
    EXPECT_EQ(Texto("textoatestadosaude"),
              "Atesto para os devidos fins que examinei o referido animal abaixo:");
    EXPECT_EQ(
        Texto("textoresponsabilidadecirurgia"),
        QStringLiteral("Declaro como proprietário do animal abaixo citado que autorizo a cirurgia a ser "
                       "realizada no animal."));
    EXPECT_EQ(Texto("textorelatoriomedico"),
              "Atesto para os devidos fins que examinei o referido animal abaixo.");
    EXPECT_EQ(Texto("textorequisicaodeexame"),
              "Solicito exames do animal abaixo citado que autorizo a cirurgia a ser realizada no animal.");
    EXPECT_EQ(
        Texto("textoatestadocomparecimento"),
        QStringLiteral("Atesto para os devidos fins que compareceu na clínica o referido animal abaixo:"));
    EXPECT_TRUE(Texto("textoeutanasia")
                    .startsWith(QStringLiteral("Para fins ordem legal, declaro por minha livre "
                                               "iniciativa, autorizo a eutanásia")));
    // This text has no default. An empty and a null column both pass, as both read back as an
    // empty text.
    EXPECT_TRUE(Texto("textoresponsabilidadegeral").isEmpty());
    // The brackets make spaces visible, and these are part of the defaults: the dog's
    // HemoCaoRefHemacias is empty, the cat's HemoGatoRefHemacias is one space, and the sodium text
    // starts with a space.
    EXPECT_EQ(
        Valor(
            "select concat('[',HemoCaoReferitrocitos,'][',HemoCaoRefHemacias,'][',HemoGatoRefHemacias,'][',"
            "BioCaoRefsodio,'][',BioGatoRefpotassio,'][',BioGatoRefbilirrubinaindireta,']') from configpet"),
        QStringLiteral("[Ref: 5,5 a 8,5 ][][ ][ Ref: 141,1 a 152,3 mmol/L  met: Fotometria de Chama ]"
                       "[Ref: 4,0 a 4,5 mmol/L   met: Fotometria de Chama ]"
                       "[Ref: 0 a 0,23 mg/dL  met: Sims-Horn ]"));
    // Counts the reference columns of the blood and biochemistry groups by name pattern, so a
    // column lost from or added to the definition changes the total.
    EXPECT_EQ(
        Valor(
            "select count(*) from information_schema.columns where table_schema='" + banco->nome() +
            "' and table_name='configpet' and (column_name like 'hemo%ref%' or column_name like 'bio%ref%')"),
        "64");
}

TEST_F(ConfigPet, GruposReescritosSoQuandoAChaveEstaVazia) {
    Rodar(&TGenericoDb::CriaConfigPet);
    // Edits texts that are not keys, and gives the vaccine count a value other than 0. With the
    // keys still filled, the next run must leave all of this alone.
    Preparar(
        "update configpet set textoresponsabilidadecirurgia='cirurgia editada', "
        "textorelatoriomedico='relatorio editado', perfilservico='Banho', qtdevacinaanual=3, "
        "HemoGatoRefVcm='editado'");
    Rodar(&TGenericoDb::CriaConfigPet);
    EXPECT_EQ(Texto("textoresponsabilidadecirurgia"), "cirurgia editada");
    EXPECT_EQ(Texto("textorelatoriomedico"), "relatorio editado");
    EXPECT_EQ(Texto("perfilservico"), "Banho");
    EXPECT_EQ(Valor("select concat(qtdevacinaanual,'|',HemoGatoRefVcm) from configpet"), "3|editado");

    // An emptied key brings its whole group back, over the texts edited beside it.
    Preparar(
        "update configpet set textoatestadosaude=null, textorequisicaodeexame='', "
        "HemoCaoReferitrocitos=null, qtdevacinaanual=0");
    // Null, an empty text and a count of 0 all count as empty here. Clearing HemoCaoReferitrocitos
    // also brings back HemoGatoRefVcm, which was edited but never emptied, and the vaccine count
    // goes from 0 to 1.
    Rodar(&TGenericoDb::CriaConfigPet);
    EXPECT_TRUE(Texto("textoresponsabilidadecirurgia").startsWith(QStringLiteral("Declaro")));
    EXPECT_TRUE(Texto("textorelatoriomedico").startsWith(QStringLiteral("Atesto")));
    EXPECT_EQ(Valor("select concat(qtdevacinaanual,'|',HemoGatoRefVcm) from configpet"), "1|Ref: 39 a 55 ");
    // The defaults are written back into the existing row; no second row is inserted.
    EXPECT_EQ(Valor("select count(*) from configpet"), "1");
}

TEST_F(Segmentos, MensalidadeGanhaODiaPrimeiroDoMesDeReferencia) {
    struct Caso {
        const char *ano, *mes, *esperado;
    };
    // Year and month are texts. "3" and "03" both give March, and months 0, 13 and "ab" give no
    // date. The year 2013 is refused while 2014 is accepted, and an empty year leaves the date
    // null.
    const Caso casos[] = {{"2014", "3", "2014-03-01"},  {"2020", "12", "2020-12-01"},
                          {"2014", "03", "2014-03-01"}, {"2013", "3", "nulo"},
                          {"2014", "0", "nulo"},        {"2014", "13", "nulo"},
                          {"2014", "ab", "nulo"},       {"", "5", "nulo"}};
    Rodar(&TGenericoDb::CriaSindicatoMensalidade);
    for (const Caso &c : casos)
        Preparar(QStringLiteral("insert into sindicatomensalidade (ano,mesprocesso) values ('%1','%2')")
                     .arg(QString::fromUtf8(c.ano), QString::fromUtf8(c.mes)));
    // This row already has a date that disagrees with its year and month; it must keep it.
    Preparar("insert into sindicatomensalidade (ano,mesprocesso,data) values ('2014','3','2001-01-01')");
    Rodar(&TGenericoDb::CriaSindicatoMensalidade);
    // Built in the order of the inserts, with the dated row last, to match the query's order by
    // recno.
    QStringList esperado;
    for (const Caso &c : casos) esperado << QString::fromUtf8(c.esperado);
    esperado << "2001-01-01";
    // Without ifnull, group_concat would skip the null dates, and a wrong row could no longer be
    // told by its position.
    EXPECT_EQ(Valor("select group_concat(ifnull(data,'nulo') order by recno) from sindicatomensalidade"),
              esperado.join(','));
}

TEST_F(Segmentos, ObraTomaOCnpjAtualDaExecutora) {
    Rodar(&TGenericoDb::CriaSindicatoObra);  // without cliente: only logged
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    Preparar("create table cliente (recno int auto_increment primary key, id_cliente int, cgc varchar(20))");
    Preparar("insert into cliente (id_cliente,cgc) values (5,'11.111.111/0001-11')");
    // Work A points to client 5, who exists; work B points to client 8, who does not.
    Preparar(
        "insert into sindicatoobra (nome,id_cliente,cnpjexecutora) values ('A',5,'velho'),('B',8,'manter')");
    // The number changes after the work was entered, so the run must copy the client's value as it
    // is now. A loses 'velho' and takes the new number, while B has no client to copy from and
    // keeps 'manter'.
    Preparar("update cliente set cgc='22.222.222/0001-22'");
    Rodar(&TGenericoDb::CriaSindicatoObra);
    EXPECT_EQ(Valor("select group_concat(cnpjexecutora order by recno) from sindicatoobra"),
              "22.222.222/0001-22,manter");
}

TEST_F(Segmentos, HomologacaoCopiaAFuncaoSoDeUmTrabalhadorAntigo) {
    Rodar(&TGenericoDb::CriaTrabalhador);
    // Drops what making the worker table logged, so the log check below concerns the homologation
    // method alone.
    log.clear();
    Rodar(&TGenericoDb::CriaSindicatoHomologacao);
    EXPECT_EQ(Colunas("sindicatohomologacao"), 16);
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    // A worker table without funcao (every new one) has nothing to copy: no error in the log.
    ASSERT_TRUE(log.isEmpty()) << log[0].detalhe.toStdString();

    // Adding the column by hand gives the worker table its older shape, the one case in which
    // there is a function to copy.
    Preparar("alter table trabalhador add funcao varchar(20)");
    Preparar("insert into trabalhador (nome,funcao) values ('JOSE','PEDREIRO')");
    // JOSE has a worker of the same name, so his typed 'digitada' is replaced by 'PEDREIRO'. MARIA
    // has none and keeps 'outra'.
    Preparar(
        "insert into sindicatohomologacao (trabalhador,funcao) values ('JOSE','digitada'),('MARIA','outra')");
    Rodar(&TGenericoDb::CriaSindicatoHomologacao);
    EXPECT_EQ(Valor("select group_concat(funcao order by recno) from sindicatohomologacao"),
              "PEDREIRO,outra");
}

}  // namespace
