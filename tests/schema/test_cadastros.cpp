// Customer, supplier, reseller and address look-up definitions: what they do beyond their
// columns (seeds, repairs, the scratch table of the activities, the state rates).
#include "catalogo.h"

#include "database/funcoessql.h"

using namespace zv;
using namespace zv::teste;

namespace {

// Runs definitions against a test database, plants rows by SQL and runs the same definition again,
// because seeds and repairs happen on a call to the definition. The first call makes the table and
// the second has to cope with the data it finds. Expected stamps of 2025-03-14 08:00:00 are the
// server time the tests work with, so a change of that clock changes the expected texts.
class Cadastros : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        // A fatal failure or a skip in the base SetUp ends that function alone and control comes
        // back here. Without this return the next line would use a connection that may not be
        // ready.
        if (HasFatalFailure() || IsSkipped()) return;
        LeDataServidor(&db->Rede);
    }
    QString Banco() const { return banco->nome(); }
    // As a fixture member it is built before SetUp and destroyed after TearDown, so it exists
    // during the definitions' calls.
    RoteiroMensagens roteiro;
};

TEST_F(Cadastros, ClienteNovoRecebeUmExemploComIdERecno) {
    catalogo->CriaCliente();
    EXPECT_EQ(Valor("select count(*) from cliente"), "1");
    // In SQL concat gives null if one argument is null, so this comparison also fails when a
    // seeded field was left empty. The 1 in the middle is the result of id_cliente=recno.
    EXPECT_EQ(Valor("select concat(ativo,'|',tipocli,'|',pais,'|',id_cliente=recno,'|',atualizado) from cliente"),
              "S|BOM|BRASIL|1|2025-03-14 08:00:00");
    catalogo->CriaCliente();
    EXPECT_EQ(Valor("select count(*) from cliente"), "1");
}

TEST_F(Cadastros, ClienteReparosACadaChamada) {
    catalogo->CriaCliente();
    // The example customer goes away so that the three planted rows, with their fixed recno, are
    // the whole table.
    Preparar("delete from cliente");
    // recno, id_cliente, ativo, codigoparticipante, celular, celularcob, atualizado
    Preparar("insert into cliente (recno,id_cliente,fantasia,ativo,codigoparticipante,celular,celularcob,atualizado) "
             "values (10,0,'A','N','0','(11) 9876-5432','11.2345/678\\\\9',null),"
             "(11,null,'B','','15','11987654321','',null),"
             "(12,77,'C',null,'-3','( ) - /.',null,'2020-01-02 03:04:05')");
    catalogo->CriaCliente();
    // Row 10 shows id 0 replaced by recno, ativo N kept, participant code 0 turned to null and the
    // phones cut down to digits: 11.2345/678\9 becomes 1123456789. Row 11 has a null id and an
    // empty ativo, which become 11 and S, while code 15 stays. Row 12 keeps id 77 and its old
    // stamp, loses code -3, and its phone of bare punctuation ends empty.
    const struct {
        int recno;
        const char *esperado;  // id_cliente|ativo|codigoparticipante|celular|celularcob|atualizado
    } casos[] = {
        {10, "10|N|-|1198765432|1123456789|2025-03-14 08:00:00"},
        {11, "11|S|15|11987654321||2025-03-14 08:00:00"},
        {12, "77|S|-|||2020-01-02 03:04:05"},
    };
    // concat_ws drops null arguments without a trace, which would shift the fields; ifnull holds
    // the place of the two columns that may be null.
    for (const auto &c : casos)
        EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|',id_cliente,ativo,ifnull(codigoparticipante,'-'),celular,"
                                       "ifnull(celularcob,''),atualizado) from cliente where recno=%1")
                            .arg(c.recno)),
                  c.esperado)
            << c.recno;
}

TEST_F(Cadastros, ClienteSemHoraDoServidorTerminaSemCarimbar) {
    catalogo->CriaCliente();
    Preparar("update cliente set atualizado=null");
    // Both sources of the time are emptied: the text already read and the clock it would be read
    // from again. The null stamp set above then gives the repair a row it cannot finish.
    DataHoraServidorTexto.clear();
    DefinirRelogioServidorTeste(QDateTime());
    catalogo->CriaCliente();  // returns: no repetition while the rows stay unstamped
    EXPECT_EQ(Valor("select count(*) from cliente where atualizado is null"), "1");
}

TEST_F(Cadastros, AtividadesVemDosClientesPorTabelaDeApoio) {
    catalogo->CriaCliente();
    // PADARIA appears twice to show that duplicates collapse, and the empty and null activities
    // show that neither becomes a row.
    Preparar("insert into cliente (fantasia,atividade) values ('X','PADARIA'),('Y','PADARIA'),('Z',''),('W',null)");
    catalogo->CriaAtividad();
    // Todas ends each column with a bar and each row with a line feed, so this text is one row of
    // one column.
    EXPECT_EQ(Todas("select atividade from atividad"), "PADARIA|\n");
    // The scratch table must be gone when the definition returns.
    EXPECT_EQ(Valor("select count(*) from information_schema.tables where table_schema='" + Banco() +
                    "' and table_name like 'tmp%'"),
              "0");
    // Not empty any more: a new activity of the customers is not copied.
    Preparar("insert into cliente (fantasia,atividade) values ('V','OFICINA')");
    catalogo->CriaAtividad();
    EXPECT_EQ(Valor("select count(*) from atividad"), "1");
}

TEST_F(Cadastros, ListasSemeadasSoQuandoVazias) {
    catalogo->CriaTipoCli();
    catalogo->CriaReligiao();
    // One row of the user's own is enough to stop the seed: the defaults deleted here must not
    // come back beside VIP.
    Preparar("delete from tipocli");
    Preparar("insert into tipocli (tipo) values ('VIP')");
    Preparar("delete from religiao");
    Preparar("insert into religiao (descricao) values ('Minha')");
    catalogo->CriaTipoCli();
    catalogo->CriaReligiao();
    catalogo->CriaMotivoCancela();
    catalogo->CriaCliapoio();
    catalogo->CriaPais();
    EXPECT_EQ(Todas("select tipo from tipocli"), "VIP|\n");
    EXPECT_EQ(Todas("select descricao from religiao"), "Minha|\n");
    EXPECT_EQ(Todas("select descricao from motivocancela order by recno"),
              "Custos|\nSuporte nao atende|\nDemora resolver bugs|\n");
    EXPECT_EQ(Todas("select fantasia from cliapoio order by recno"),
              "Transferência entre contas|\nSaida Matéria Prima|\n");
    EXPECT_EQ(Todas("select concat(id_pais,' ',pais) from pais order by recno"), "1 BRASIL|\n2 JAPÃO|\n3 ANGOLA|\n");
}

TEST_F(Cadastros, IdsCopiadosDoRecno) {
    catalogo->CriaPais();
    catalogo->CriaCiente();
    catalogo->CriaIndica();
    // The recno values lie well above those of the seeded countries, so the planted rows can be
    // picked out by recno>=40. Ids 0 and null take the recno, and 5 shows that an id already given
    // is kept.
    Preparar("insert into pais (recno,id_pais,pais) values (40,0,'PERU'),(41,null,'CHILE'),(42,5,'CUBA')");
    Preparar("insert into ciente (recno,id_midiaindicacao,descricao) values (30,0,'TV')");
    Preparar("insert into indica (recno,id_indica,indicacao,ativo) values (20,null,'JOAO',null),(21,0,'ANA','N')");
    catalogo->CriaPais();
    catalogo->CriaCiente();
    catalogo->CriaIndica();
    EXPECT_EQ(Todas("select id_pais from pais where recno>=40 order by recno"), "40|\n41|\n5|\n");
    EXPECT_EQ(Valor("select id_midiaindicacao from ciente where recno=30"), "30");
    EXPECT_EQ(Valor("select count(*) from ciente where id_midiaindicacao<>recno"), "0");
    // indica: only a null id is copied; ativo only when null.
    EXPECT_EQ(Todas("select concat(id_indica,ativo) from indica order by recno"), "20S|\n0N|\n");
}

TEST_F(Cadastros, FornecedorExemploEReparos) {
    catalogo->CriaFornec();
    EXPECT_EQ(Valor("select concat(empresa,'|',tipocli,'|',id_fornecedor=recno) from fornec"), "Empresa|BOM|1");
    // Codes 0, -1 and A12 are to be cleared and 7 kept: a participant code survives here when it
    // is a positive number. Ids follow the rule of the customers, so 0 and null become the recno
    // and 3 stays.
    Preparar("insert into fornec (recno,fantasia,id_fornecedor,codigoparticipante) values "
             "(10,'A',0,'0'),(11,'B',null,'-1'),(12,'C',3,'A12'),(13,'D',null,'7')");
    catalogo->CriaFornec();
    EXPECT_EQ(Todas("select concat(id_fornecedor,'|',ifnull(codigoparticipante,'-')) from fornec where recno>=10 "
                    "order by recno"),
              "10|-|\n11|-|\n3|-|\n13|7|\n");
    // Four planted rows and the example: the second call added no other example.
    EXPECT_EQ(Valor("select count(*) from fornec"), "5");
}

TEST_F(Cadastros, RevendaIdsECriaPermissoes) {
    // This one call also has to make revsenblob, which the next query looks for.
    catalogo->CriaRevenda();
    EXPECT_EQ(Valor("select count(*) from information_schema.tables where table_schema='" + Banco() +
                    "' and table_name='revsenblob'"),
              "1");
    Preparar("insert into revenda (recno,id_revenda,fantasia) values (5,0,'A'),(6,50,'B'),(7,null,'C')");
    catalogo->CriaRevenda();
    EXPECT_EQ(Todas("select id_revenda from revenda order by recno"), "5|\n50|\n7|\n");
}

TEST_F(Cadastros, EstadoNovoComAliquotasInterestaduais) {
    catalogo->CriaEstado();
    EXPECT_EQ(Valor("select count(*) from estado"), "29");
    // Six states at 7 and, below, 23 at 12 account for the 29 rows, so no state is left with
    // another rate. Ordering by recno also fixes the order of the seed.
    EXPECT_EQ(Valor("select group_concat(codigo order by recno) from estado where picmsinter=7"),
              "RJ,SP,MG,PR,SC,RS");
    EXPECT_EQ(Valor("select count(*) from estado where picmsinter=12"), "23");
    EXPECT_EQ(Valor("select count(*) from estado where pfcpufdest=2"), "29");
    EXPECT_EQ(Valor("select concat(descricao,'|',icmsvenda,'|',icmscompra) from estado where codigo='RO'"),
              "RONDÔNIA|17.50|0.00");
    EXPECT_EQ(Valor("select concat(descricao,'|',icmscompra) from estado where codigo='GO'"), "GOIÁS|7.00");
    EXPECT_EQ(Todas("select column_type from information_schema.columns where table_schema='" + Banco() +
                    "' and table_name='estado' and column_name in ('mva','icmssubstituicao')"),
              "double(16,7)|\ndouble(16,7)|\n");
}

TEST_F(Cadastros, EstadoAntigoRecebeAliquotasUmaVez) {
    // The table is made by hand with few columns, as an older installation would have it, so the
    // definition finds it existing and filled.
    Preparar("create table estado (recno int auto_increment primary key, codigo varchar(2), descricao varchar(40), "
             "picmsinter double(10,4), pfcpufdest double(10,4))");
    Preparar("insert into estado (codigo,descricao,picmsinter,pfcpufdest) values ('SP','SÃO PAULO',4,0),"
             "('BA','BAHIA',4,0)");
    catalogo->CriaEstado();
    // Both rows start from 4 and 0. SP belongs to the group at 7 and BA to the rest at 12.
    EXPECT_EQ(Todas("select concat(codigo,picmsinter,'/',pfcpufdest) from estado order by recno"), "SP7.0000/2.0000|\nBA12.0000/2.0000|\n");
    EXPECT_EQ(Valor("select count(*) from estado"), "2");  // not empty: no seed
    // Puts back the very value the first call replaced. If the repair went by the value 4 it would
    // run again and overwrite a rate chosen by the user.
    Preparar("update estado set picmsinter=4 where codigo='BA'");
    catalogo->CriaEstado();
    // Read directly, the number arrives as 4; inside concat the server writes the column's
    // decimals, as in 7.0000 above.
    EXPECT_EQ(Valor("select picmsinter from estado where codigo='BA'"), "4");
}

TEST_F(Cadastros, CidadesDosClientesLimpasEAcrescentadas) {
    catalogo->CriaCliente();
    catalogo->CriaCidade();
    Preparar("insert into cidade (cidade,atualizado) values ('SANTOS','2020-01-01 00:00:00')");
    // The doubled quote is one quote inside SQL, so the first city is two blanks, Campinas, a
    // quote and a semicolon. The third consists of nothing but characters to be removed.
    Preparar("insert into cliente (fantasia,cidade) values ('A','  Campinas'';'),('B','SANTOS'),('C','%;')");
    catalogo->CriaCidade();
    // Campinas is added clean and stamped with the server time, SANTOS is neither doubled nor
    // stamped again, and the city that was cleaned down to nothing adds no row.
    EXPECT_EQ(Todas("select concat(cidade,'|',atualizado) from cidade order by cidade"),
              QStringLiteral("Campinas|2025-03-14 08:00:00|\nSANTOS|2020-01-01 00:00:00|\nSÃO PAULO|2025-03-14 08:00:00|\n"));
    EXPECT_EQ(Valor("select cidade from cliente where fantasia='A'"), "Campinas");
    EXPECT_EQ(Valor("select cidade from cliente where fantasia='C'"), "");
    // The example customer's city, and the example supplier's, carry their IBGE code; a code
    // typed by the user is kept.
    EXPECT_EQ(Valor("select cidadecodigo from cidade where cidade='Campinas'"), "3509502");
    Preparar("update cidade set cidadecodigo='9999999' where cidade='Campinas'");
    catalogo->CriaCidade();
    EXPECT_EQ(Todas("select concat(cidade,'|',ifnull(cidadecodigo,'')) from cidade order by cidade"),
              QStringLiteral("Campinas|9999999|\nSANTOS||\nSÃO PAULO|3550308|\n"));
}

}  // namespace
