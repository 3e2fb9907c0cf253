// Record maintenance on small tables of their own: financial repair, id repair, cloning,
// participant codes and IBGE city codes.
#include "ambiente.h"
#include "support/falhas.h"
#include "support/rele.h"

#include "core/manutencao.h"
#include "core/zvlog.h"
#include "platform/sql/dataset.h"

using namespace zv;
using namespace zv::teste;

namespace {

// Runs the maintenance routines on small tables and checks the rows they leave, the audit lines
// and the messages shown. SetUp fixes the server clock in April 2025, then creates cliente, fornec
// and the month's log table; tests add the other tables they need. The repairs are judged by
// comparing columns after the call. Cloning reads its source through a Dataset on the direct
// connection and writes through db->Rede, which one test routes through a relay to lose a reply.
class Manutencao : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The clock has to be set before CriaTabelaLog, because the log table takes its name from
        // the month: April 2025 gives lg042025, which the tests query by name. The same date is
        // expected in a cloned customer's clientedesde.
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 4, 10), QTime(9, 0)));
        ApelidoUsuario = "ANA";
        Preparar("create table cliente (recno int auto_increment primary key, id_cliente int, fantasia varchar(60), "
                 "nome varchar(60), clientedesde date, nascimento date, limitecredito double(10,2), "
                 "codigoparticipante varchar(60), historico blob, logomarca blob, idc_perfil int)");
        Preparar("create table fornec (recno int auto_increment primary key, id_fornecedor int, fantasia varchar(60), "
                 "codigoparticipante varchar(60))");
        CriaTabelaLog();
    }
    RoteiroMensagens roteiro;
};

TEST_F(Manutencao, ClienteDoRecebivelSegueAOrdem) {
    Preparar("create table os (recno int auto_increment primary key, empresa varchar(15), numero varchar(20), "
             "tipo varchar(1), cliente varchar(60), id_cliente int, id_clipot int)");
    Preparar("create table producao (recno int auto_increment primary key, empresa varchar(15), numero varchar(20), "
             "cliente varchar(60))");
    Preparar("create table recpag (recno int auto_increment primary key, empresa varchar(15), documento varchar(20), "
             "cliente varchar(60))");
    // The three orders differ in what decides a repair: the first can correct a receivable, the
    // second has type 3, which is not followed, and the third belongs to LOJA while one receivable
    // with its number belongs to OUTRA.
    Preparar("insert into os (empresa,numero,tipo,cliente) values ('LOJA','OS-00000012/a0','0','BIA'), "
             "('LOJA','OS-00000013/a0','3','CAIO'), ('LOJA','OS-00000014/a0','0','DORA')");
    Preparar("insert into producao (empresa,numero,cliente) values ('LOJA','OP-00000123/a0','EVA')");
    Preparar("insert into recpag (empresa,documento,cliente) values ('LOJA','OS-00000012/a0','ANA'), "
             "('LOJA','OS-00000012/a0','ANA'), ('LOJA','OS-00000013/a0','ANA'), ('OUTRA','OS-00000014/a0','ANA'), "
             "('LOJA','OP-00000123/a0','ANA'), ('LOJA','OS-00000014/a0','DORA')");
    RepararIntegridadeFinanceira();
    // Rows 1 and 2 take BIA from their order and row 5 takes EVA from producao. Row 3 keeps ANA
    // because its order has type 3, row 4 because its company differs, and row 6 was already
    // right.
    EXPECT_EQ(Valor("select group_concat(cliente order by recno) from recpag"), "BIA,BIA,ANA,ANA,EVA,DORA");
    // Two receivables of OS-00000012/a0 changed but share one audit line, so lines are counted by
    // document. The substring_index drops the version and machine line that precedes the detail.
    EXPECT_EQ(Valor("select group_concat(operacao,':',substring_index(detalhe,'\\n',-1) order by recno) from lg042025"),
              "Integridade Financeiro:LOJA OS-00000012/a0,Integridade Financeiro:LOJA OP-00000123/a0");
    RepararIntegridadeFinanceira();  // nothing left: no further audit rows
    EXPECT_EQ(Valor("select count(*) from lg042025"), "2");
}

TEST_F(Manutencao, IdsDuplicadosRecebemIdsNovos) {
    Preparar("create table venda (recno int auto_increment primary key, tipo varchar(1), cliente varchar(60), "
             "id_cliente int, id_fornecedor int)");
    Preparar("create table os (recno int auto_increment primary key, tipo varchar(1), cliente varchar(60), "
             "id_cliente int, id_clipot int)");
    Preparar("create table clipot (recno int auto_increment primary key, id_cliente int, fantasia varchar(60))");
    // Id 7 is shared by ANA, CAIO and DORA, while 40 is the highest id in use.
    Preparar("insert into cliente (id_cliente,fantasia) values (7,'ANA'), (40,'BIA'), (7,'CAIO'), (7,'DORA'), "
             "(12,'EVA')");
    Preparar("insert into fornec (id_fornecedor,fantasia) values (3,'ACME'), (3,'ZETA')");
    Preparar("insert into clipot (id_cliente,fantasia) values (77,'PEDRO')");
    Preparar("insert into venda (tipo,cliente) values ('1','CAIO'), ('2','ZETA'), ('8','ACME'), ('1','ZETA')");
    Preparar("insert into os (tipo,cliente) values ('0','DORA'), ('3','PEDRO')");
    RepararIdsDuplicados();
    // None of the three keeps 7: they receive 41, 42 and 43, counted on from 40, and the unique
    // ids 12 and 40 stay.
    EXPECT_EQ(Valor("select group_concat(id_cliente order by id_cliente) from cliente"), "12,40,41,42,43");
    EXPECT_EQ(Valor("select count(*) from cliente where id_cliente=7"), "0");
    EXPECT_EQ(Valor("select group_concat(id_fornecedor order by recno) from fornec"), "4,5");
    // Which of the three gets 41 is not fixed here, so the sale's id is compared with whatever
    // CAIO now holds.
    EXPECT_EQ(Valor("select concat(v.id_cliente,'=',c.id_cliente) from venda v join cliente c on c.fantasia=v.cliente "
                    "where v.recno=1"),
              Valor("select concat(id_cliente,'=',id_cliente) from cliente where fantasia='CAIO'"));
    // Type 1 looks the name up among customers, types 2 and 8 among suppliers. The last sale names
    // ZETA, who is no customer, so both ids stay null. Without coalesce a null id would make
    // concat null and group_concat would drop the row unnoticed.
    EXPECT_EQ(Valor("select group_concat(concat(tipo,':',coalesce(id_cliente,'-'),':',coalesce(id_fornecedor,'-')) "
                    "order by recno) from venda"),
              "1:" + Valor("select id_cliente from cliente where fantasia='CAIO'") + ":-,2:-:5,8:-:4,1:-:-");
    // Type 3 orders take their id from clipot, where PEDRO keeps 77; type 0 orders use cliente.
    EXPECT_EQ(Valor("select group_concat(concat(coalesce(id_cliente,'-'),':',coalesce(id_clipot,'-')) order by recno) "
                    "from os"),
              Valor("select id_cliente from cliente where fantasia='DORA'") + ":-,-:77");
    EXPECT_EQ(roteiro.mostradas.size(), 0);
}

TEST_F(Manutencao, ClonarCliente) {
    Preparar("insert into cliente (id_cliente,fantasia,nome,clientedesde,nascimento,limitecredito,historico,logomarca) "
             "values (40,'ANA LTDA','Ana d''Ávila','2020-01-01','1990-05-17',1500.5,'x','LOGO')");
    sql::Dataset origem(banco->conexao());
    origem.SetSql("select * from cliente where recno=1");
    ASSERT_TRUE(origem.Open());
    // With "update" the clone is made ready for editing: a placeholder replaces the trade name,
    // clientedesde becomes the server's date, the logo stays empty and a new id above 40 is given.
    // The other filled columns, historico among them, are copied.
    EXPECT_TRUE(ClonarRegistro(origem, &db->Rede, "cliente", "", "ANA LTDA", "", "", "update", "1"));
    EXPECT_EQ(Valor("select count(*) from cliente"), "2");
    EXPECT_EQ(Valor("select concat_ws('|',fantasia,nome,clientedesde,nascimento,limitecredito) from cliente "
                    "where recno=2"),
              "CLONE ALTERE AQUI O NOME FANTASIA|Ana d'Ávila|2025-04-10|1990-05-17|1500.50");
    EXPECT_EQ(Valor("select historico from cliente where recno=2"), "x");
    EXPECT_EQ(Valor("select count(*) from cliente where recno=2 and logomarca is null"), "1");
    EXPECT_GT(Valor("select id_cliente from cliente where recno=2").toInt(), 40);

    // Plain copy: every column but the key, then the given values.
    EXPECT_TRUE(ClonarRegistro(origem, &db->Rede, "cliente", "Fantasia", "COPIA", "id_cliente", "99", "", "1"));
    EXPECT_EQ(Valor("select concat_ws('|',id_cliente,fantasia,nome) from cliente where recno=3"), "99|COPIA|Ana d'Ávila");
    // Unlike the "update" clone, a plain copy carries the logo too.
    EXPECT_EQ(Valor("select logomarca from cliente where recno=3"), "LOGO");

    // Every source row, with its key when asked ("0").
    Preparar("create table cliente2 like cliente");
    sql::Dataset todos(banco->conexao());
    // The source now yields three rows, the original and its two clones.
    todos.SetSql("select * from cliente order by recno");
    ASSERT_TRUE(todos.Open());
    EXPECT_TRUE(ClonarRegistro(todos, &db->Rede, "cliente2", "", "", "", "", "", "0"));
    EXPECT_EQ(Valor("select group_concat(recno order by recno) from cliente2"), "1,2,3");
    // The rows copied with "0" already hold keys 1 to 3, so this second copy must get new ones; 3
    // + 3 rows make 6.
    EXPECT_TRUE(ClonarRegistro(todos, &db->Rede, "cliente2", "", "", "", "", "", "2"));
    EXPECT_EQ(Valor("select count(*) from cliente2"), "6");
}

// A clone whose filling fails at any step says so and leaves no half-filled customer.
TEST_F(Manutencao, ClonarClienteQueFalhaNaoDeixaMeiaCopia) {
    Preparar("insert into cliente (id_cliente,fantasia,nome,historico) values (40,'ANA LTDA','Ana','x')");
    sql::Dataset origem(banco->conexao());
    origem.SetSql("select * from cliente where recno=1");
    ASSERT_TRUE(origem.Open());
    // The clone inserts one row and then fills it with several updates, so the refusals hit the
    // insert, the first update and a later one.
    const struct { const char *evento; int n; } casos[] = {{"insert", 1}, {"update", 1}, {"update", 3}};
    for (const auto &c : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(c.evento).arg(c.n).toStdString());
        // The refusal lasts for one round of the loop, since the object is destroyed before the
        // next case begins.
        const FalhaEscrita recusa(banco->conexao(), "cliente", c.evento, c.n);
        // Starting from true catches a call that cancels halfway: the assignment would never
        // happen and ok would stay true, failing the check.
        bool ok = true;
        Cancelou([&] { ok = ClonarRegistro(origem, &db->Rede, "cliente", "", "ANA LTDA", "", "", "update", "1"); });
        EXPECT_FALSE(ok);
        // The single name left proves that the inserted row was taken back, even when the third
        // update is the one refused.
        EXPECT_EQ(Valor("select group_concat(fantasia) from cliente"), "ANA LTDA");
    }
}

// A clone whose commit reply was lost may have landed: the user is told so, and the clone, whole
// as it landed, is not deleted by hand.
TEST_F(Manutencao, ClonarClienteComDesfechoIncertoNaoApagaOClone) {
    // The outcome of a commit matters only on a table with transactions, so the engine is set
    // explicitly.
    Preparar("alter table cliente engine=InnoDB");
    Preparar("insert into cliente (id_cliente,fantasia,nome) values (40,'ANA LTDA','Ana')");
    sql::Dataset origem(banco->conexao());
    origem.SetSql("select * from cliente where recno=1");
    ASSERT_TRUE(origem.Open());
    auto rele = ReleServidorTeste();
    ASSERT_TRUE(ConectarPeloRele(db->Rede, *rele)) << db->Rede.Erro().text().toStdString();
    // The commit reaches the server and takes effect, but its reply never gets back to the
    // program.
    rele->Armar("commit", Rele::Acao::PerderResposta);
    bool ok = true;
    Cancelou([&] { ok = ClonarRegistro(origem, &db->Rede, "cliente", "", "ANA LTDA", "", "", "update", "1"); });
    // The relay returns to plain passing before the results are checked.
    rele->Armar({}, Rele::Acao::Passar);
    // The result is false although the row landed, because the program cannot know that it did;
    // the message has to tell the user.
    EXPECT_FALSE(ok);
    EXPECT_TRUE(roteiro.ultimoTexto().contains("pode ter sido gravado")) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select group_concat(concat(fantasia,'|',nome) order by recno) from cliente"),
              "ANA LTDA|Ana,CLONE ALTERE AQUI O NOME FANTASIA|Ana");
}

TEST_F(Manutencao, CodigoDeParticipanteUmaSequenciaSemRepetir) {
    EXPECT_EQ(GerarCodigoParticipante(), 1);
    Preparar("insert into cliente (codigoparticipante) values ('5'), ('9')");
    Preparar("insert into fornec (codigoparticipante) values ('12'), ('')");
    // One sequence serves both tables: the highest code is the supplier's 12, so 13 follows. The
    // codes are text, where '9' would sort above '12', so they must be compared as numbers; the
    // blank one does not count.
    EXPECT_EQ(GerarCodigoParticipante(), 13);
    // Handed out but not yet saved: the next call still gets a new code.
    EXPECT_EQ(GerarCodigoParticipante(), 14);
    Preparar("insert into cliente (codigoparticipante) values ('30')");
    // A stored code above the last one handed out moves the sequence on: 30 is greater than 14, so
    // 31.
    EXPECT_EQ(GerarCodigoParticipante(), 31);
}

TEST_F(Manutencao, CodigoIbgeDaCidade) {
    Preparar("create table cidade (recno int auto_increment primary key, cidade varchar(30), cidadecodigo varchar(10))");
    // NITEROI is stored twice, so the name alone cannot decide; the leading digits of the code
    // must belong to the state, 33 for RJ.
    Preparar("insert into cidade (cidade,cidadecodigo) values ('NITEROI','3303302'), ('NITEROI','9903302'), "
             "('CURITIBA','4106902'), ('EXTERIOR','9999999')");
    // A known state without a matching city empties the code, as SP with NITEROI does. A state
    // that is not recognised, which includes lowercase "rj", leaves the previous code untouched.
    // The name with quotes is searched as plain text and finds nothing.
    const struct {
        const char *uf, *cidade, *antes, *esperado;
    } casos[] = {
        {"RJ", "NITEROI", "x", "3303302"}, {"PR", "CURITIBA", "", "4106902"}, {"SP", "NITEROI", "x", ""},
        {"EX", "EXTERIOR", "", "9999999"}, {"XX", "NITEROI", "antes", "antes"}, {"rj", "NITEROI", "antes", "antes"},
        {"DF", "x' or '1'='1", "x", ""},
    };
    for (const auto &c : casos) {
        QString codigo = c.antes;
        // The answer comes back twice, as the return value and through codigo, and both must
        // agree.
        EXPECT_EQ(ObterCodigoCidade(c.uf, c.cidade, codigo), c.esperado) << c.uf << " " << c.cidade;
        EXPECT_EQ(codigo, c.esperado) << c.uf << " " << c.cidade;
    }
    EXPECT_EQ(CodigoIbgeEstado("AC"), "12");
    EXPECT_EQ(CodigoIbgeEstado("DF"), "53");
}

}  // namespace
