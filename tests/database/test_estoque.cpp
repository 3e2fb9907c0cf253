// Stock routines on small tables of their own: postings, reservations, recounts, next codes.
#include "ambiente.h"

#include "core/estoque.h"
#include "core/estoquecontagem.h"
#include "base/funcoestexto.h"
#include "core/zvlog.h"

using namespace zv;
using namespace zv::teste;

namespace {

// Fixture with its own small estoque, vendadet and venda tables, so a test inserts just the rows
// its arithmetic needs. The routines under test read their settings from globals, which SetUp
// fills after the base fixture is ready; a test that needs further tables creates them itself.
class Estoque : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        // A fatal failure or a skip inside the base SetUp returns from that function alone, so it
        // has to be checked here before any statement is sent.
        if (HasFatalFailure() || IsSkipped()) return;
        // The month matters: Log reads the table lg042025, so this clock has to stay in April 2025
        // for the log checks to find their rows.
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 4, 10), QTime(9, 0)));
        ApelidoUsuario = "ANA";
        IdVendedorUsuario = "7";
        // Each character is one movement type. Types in this list add to the balance, those in the
        // next subtract, those in the third move nothing. The expected numbers below rest on these
        // lists; "Q" is in none of them.
        TiposEntradaEstoque = "247BFZ";
        TiposSaidaEstoque = "01568AHLPU";
        TiposSemEstoque = "39CDEGISNMRTXVYKJW";
        NomeModulo.setText("Zelvar Desktop Zoza Fiscal");
        // The index on code and company is not unique, and the same code can stand under several
        // companies, so balances have to be read by both.
        Preparar("create table estoque (recno int auto_increment primary key, codigo varchar(11), "
                 "empresa varchar(15), empresabaixa varchar(15), tipoproduto varchar(15), saldo double(16,4), "
                 "saldotmp double(16,4), saldohistorico double(16,4), reservado double(16,4), "
                 "reservadotmp double(16,4), unidade varchar(3), atualizadodatahora datetime, "
                 "CodigoFornecedor varchar(22), Descricao varchar(80), detalhada blob, Ativo varchar(1), "
                 "pesavel varchar(1), index codigoemp (codigo,empresa))");
        Preparar("create table vendadet (recno int auto_increment primary key, empresa varchar(15), data date, "
                 "numero varchar(20), tipo varchar(1), codigo varchar(11), unidade varchar(3), qtde double(16,4), "
                 "qtderelacionada double(16,4), icms double(16,4), empresabaixa varchar(15), lote varchar(20), "
                 "converte varchar(1), contagem varchar(1))");
        Preparar("create table venda (recno int auto_increment primary key, empresa varchar(15), "
                 "numero varchar(20), data date, pedidofim datetime, nf varchar(25), cupomfiscal varchar(10))");
        CriaTabelaLog();
    }
    // Inserts a product with reservado at 0, not null; the columns left out, such as saldotmp and
    // saldohistorico, start null.
    void Produto(const QString &codigo, const QString &empresa, double saldo, const QString &tipo = "Mercadoria",
                 const QString &unidade = "UN") {
        Preparar(QString("insert into estoque (codigo,empresa,tipoproduto,saldo,reservado,unidade) values "
                         "('%1','%2','%3',%4,0,'%5')")
                     .arg(codigo, empresa, tipo)
                     .arg(saldo)
                     .arg(unidade));
    }
    // Adds one movement row. An empty baixa leaves the stock with the row's own company; a filled
    // one names the company whose stock moves. Each arg call fills the lowest numbered places
    // still open, so the chain must keep the order of the column list.
    void Item(const QString &empresa, const QString &numero, const QString &tipo, const QString &codigo, double qtde,
              const QString &unidade = "UN", double relacionada = 0, const QString &baixa = "",
              const QString &data = "2025-04-01", const QString &converte = "0") {
        Preparar(QString("insert into vendadet (empresa,numero,tipo,codigo,qtde,unidade,qtderelacionada,empresabaixa,"
                         "data,converte) values ('%1','%2','%3','%4',%5,'%6',%7,'%8','%9','%10')")
                     .arg(empresa, numero, tipo, codigo)
                     .arg(qtde)
                     .arg(unidade)
                     .arg(relacionada)
                     .arg(baixa, data, converte));
    }
    // Returns text, so most checks convert it to a number first. A missing row reads as "<nada>",
    // while a null column reads as empty text.
    QString Saldo(const QString &codigo, const QString &empresa = "LOJA", const QString &coluna = "saldo") {
        return Valor(QString("select %1 from estoque where codigo='%2' and empresa='%3'").arg(coluna, codigo, empresa));
    }
    // Sorting by recno downwards puts the latest entry of that operation first, so a second
    // recount in the same test is checked against its own entry.
    QString Log(const QString &operacao) {
        return Valor("select detalhe from lg042025 where operacao=" + ColocarAspas(operacao) + " order by recno desc");
    }
    RoteiroMensagens roteiro;
};

// Type and operation together give the sign. From 10 with a quantity of 2, exit "0" gives 8 and
// undoing it with "excluir", in either letter case, gives 12. A plain "+" or "-" overrides the
// type, so exit "5" with "+" gives 12. Any other operation text posts nothing: "*2" leaves 10 and
// does not fall back to the exit's 8.
TEST_F(Estoque, SinalDoMovimentoEOperacao) {
    Produto("P1", "LOJA", 10);
    const struct {
        const char *tipo, *operacao;
        double esperado;
    } casos[] = {
        {"0", "", 8},  {"0", "excluir", 12}, {"1", "EXCLUIR", 12}, {"3", "", 10},     {"3", "excluir", 10},
        {"2", "", 12}, {"2", "excluir", 8},  {"5", "+", 12},      {"2", "-", 8},      {"Q", "", 10},
        {"Q", "+", 12}, {"", "", 10},        {"0", "*2", 10},     {"0", "+0,saldo=99", 10},
    };
    for (const auto &c : casos) {
        // Back to 10 before each case, so that no expected value depends on the case before it.
        Preparar("update estoque set saldo=10");
        AtualizarSaldoEstoque("", "LOJA", "codigo", "P1", "2", c.tipo, c.operacao);
        EXPECT_EQ(Saldo("P1").toDouble(), c.esperado) << c.tipo << " / " << c.operacao;
    }
    // Brazilian quantity text; the posting stamps the product.
    Preparar("update estoque set saldo=0, atualizadodatahora=null");
    // The dot groups thousands and the comma starts the decimals, so from zero the entry gives
    // 1234.5. The empty first argument means the product is looked up by company and code.
    AtualizarSaldoEstoque("", "LOJA", "codigo", "P1", "1.234,5", "2", "");
    EXPECT_EQ(Saldo("P1"), "1234.5");
    // Two checks because two things could be wrong: "<nada>" would mean no product row, empty text
    // a stamp left null.
    EXPECT_NE(Saldo("P1", "LOJA", "atualizadodatahora"), "<nada>");
    EXPECT_FALSE(Saldo("P1", "LOJA", "atualizadodatahora").isEmpty());
    // Another company's product, or a missing one, is not touched.
    AtualizarSaldoEstoque("", "OUTRA", "codigo", "P1", "5", "2", "");
    AtualizarSaldoEstoque("", "LOJA", "codigo", "NADA", "5", "2", "");
    EXPECT_EQ(Saldo("P1"), "1234.5");
    // Still one row: posting to a code that does not exist does not create the product.
    EXPECT_EQ(Valor("select count(*) from estoque"), "1");
}

// A service found by its code keeps its balance, but the same posting with the record number as
// first argument goes through: 0 - 3 = -3.
TEST_F(Estoque, ServicoSoPostaPorNumeroDoRegistro) {
    Produto("S1", "LOJA", 0, "Serviço");
    AtualizarSaldoEstoque("", "LOJA", "codigo", "S1", "3", "0", "");
    EXPECT_EQ(Saldo("S1").toDouble(), 0);
    const QString recno = Valor("select recno from estoque where codigo='S1'");
    AtualizarSaldoEstoque(recno, "LOJA", "codigo", "S1", "3", "0", "");
    EXPECT_EQ(Saldo("S1").toDouble(), -3);
    // The key column names a column: anything else posts nothing.
    AtualizarSaldoEstoque("", "LOJA", "codigo='S1' or 1", "x", "3", "2", "");
    // Had the text reached the statement as a condition, the entry of 3 would have matched the row
    // and brought -3 back to 0.
    EXPECT_EQ(Saldo("S1").toDouble(), -3);
}

// A's reservation is 3 + 2 = 5. The converted item counts although its sale R2 has no end date;
// the item on R1 counts because the end date, 5 April, is not before the sale date, 1 April.
TEST_F(Estoque, ReservaSomaSoItensAindaReservados) {
    Produto("A", "LOJA", 50);
    Produto("B", "LOJA", 50);
    // A wrong starting value on both products: the rebuild has to overwrite A and also bring B,
    // which has no open reservation, down to 0.
    Preparar("update estoque set reservado=9");
    Preparar("insert into venda (empresa,numero,data,pedidofim) values ('LOJA','R1','2025-04-01','2025-04-05'), "
             "('LOJA','R2','2025-04-01',null), ('LOJA','R3','2025-04-03','2025-04-01')");
    Item("LOJA", "R2", "H", "A", 3, "UN", 0, "", "2025-04-01", "1");  // converted already: counts
    Item("LOJA", "R1", "H", "A", 2);                                 // reservation still open: counts
    Item("LOJA", "R2", "H", "A", 5);                                 // no end date: does not
    Item("LOJA", "R3", "H", "B", 4);                                 // ended before the sale: does not
    Item("LOJA", "R1", "1", "A", 7);                                 // not a reservation
    Item("", "R1", "H", "A", 7);                                     // no company
    RecalcularSaldoReserva();
    EXPECT_EQ(Saldo("A", "LOJA", "reservado").toDouble(), 5);
    EXPECT_EQ(Saldo("B", "LOJA", "reservado").toDouble(), 0);

    // A posting of type "H" subtracts and rebuilds the reservations.
    Preparar("update estoque set reservado=0");
    // The posting names B, yet A's reservation returns from 0 to 5, so the rebuild covers the
    // other products too. B's own balance goes from 50 to 49.
    AtualizarSaldoEstoque("", "LOJA", "codigo", "B", "1", "H", "");
    EXPECT_EQ(Saldo("B").toDouble(), 49);
    EXPECT_EQ(Saldo("A", "LOJA", "reservado").toDouble(), 5);

    // A rebuild that cannot read the items leaves the reservations as they were.
    Preparar("alter table vendadet drop column converte");
    RecalcularSaldoReserva();
    EXPECT_EQ(Saldo("A", "LOJA", "reservado").toDouble(), 5);
}

// The next code is the highest numeric code of the company plus one, padded to ten digits, or to
// the length of the ceiling when one is given. Zeros alone mean that no code is free.
TEST_F(Estoque, ProximoCodigo) {
    EXPECT_EQ(GerarProximoCodigo("estoque", "LOJA", ""), "0000000001");
    Preparar("insert into estoque (codigo,empresa) values ('99999','LOJA'), ('00007','LOJA'), ('ABC','LOJA'), "
             "('500000','OUTRA')");
    EXPECT_EQ(GerarProximoCodigo("estoque", "LOJA", "99999"), "00000");  // none free under the ceiling
    // Under the ceiling 00999 the highest code is 00007, so the answer is 8 in five digits; 99999
    // lies above the ceiling and is passed over.
    EXPECT_EQ(GerarProximoCodigo("estoque", "LOJA", "00999"), "00008");
    // 99999 + 1 in ten digits. The text code ABC does not disturb the maximum, and the 500000 of
    // OUTRA is not looked at.
    EXPECT_EQ(GerarProximoCodigo("estoque", "LOJA", ""), "0000100000");
    EXPECT_EQ(GerarProximoCodigo("estoque", "LOJA", "9 or 1=1"), "00000000");    // only a number reaches the statement
    // Read as a condition, this company text would have matched OUTRA's 500000 and given 500001.
    // As a plain value it matches no product, so numbering starts at 1.
    EXPECT_EQ(GerarProximoCodigo("estoque", "x' or '1'='1", ""), "0000000001");

    Preparar("create table cliente (recno int auto_increment primary key, codigo varchar(10))");
    Preparar("create table petanimal (recno int auto_increment primary key, codigo varchar(10))");
    EXPECT_EQ(GerarProximoCodigo("cliente", "", ""), "0000000001");
    // "pet" reads the table petanimal, and its codes are not padded.
    EXPECT_EQ(GerarProximoCodigo("pet", "", ""), "1");
    // Codes are compared as numbers, not as text: '41' sorts after '0000000120' as text, but 121
    // follows the larger number. In the same way '10' beats '9' for the animals.
    Preparar("insert into cliente (codigo) values ('41'), ('0000000120')");
    Preparar("insert into petanimal (codigo) values ('9'), ('10')");
    EXPECT_EQ(GerarProximoCodigo("cliente", "", ""), "0000000121");
    EXPECT_EQ(GerarProximoCodigo("pet", "", ""), "11");
    // A kind the routine does not number gives empty text, not a first code.
    EXPECT_EQ(GerarProximoCodigo("fornec", "", ""), "");
}

// The count for P1 in LOJA is 10 - 3 - 12 - 2 - 1 = -8. The box sale weighs 12 because
// qtderelacionada holds its quantity in the product's unit, and the sale made by OUTRA is charged
// here through empresabaixa.
TEST_F(Estoque, RecontagemDeUmProduto) {
    Produto("P1", "LOJA", 999);
    Produto("P1", "OUTRA", 0);
    Produto("P2", "LOJA", 5);
    Item("LOJA", "CP-1", "2", "P1", 10);                   // entry
    Item("LOJA", "VN-1", "1", "P1", 3);                    // exit
    Item("LOJA", "OR-1", "3", "P1", 100);                  // moves nothing
    Item("LOJA", "VN-2", "1", "P1", 1, "CX", 12);          // a box of 12 in the product's unit
    Item("OUTRA", "VN-3", "1", "P1", 2, "UN", 0, "LOJA");  // leaves LOJA's stock
    Item("LOJA", "VN-4", "1", "P1", 4, "UN", 0, "OUTRA");  // leaves OUTRA's stock, not LOJA's
    Item("LOJA", "VN-5", "1", "P1", 6, "KG");              // another unit: not this balance
    // This row leaves data, empresabaixa, qtderelacionada and converte null. Its 8 units do not
    // enter the count, which would otherwise end at -16.
    Preparar("insert into vendadet (empresa,numero,tipo,codigo,qtde,unidade) values ('LOJA','VN-6','1','P1',8,'UN')");
    Item("LOJA", "VN-7", "1", "P2", 1);                    // another product
    Preparar("insert into venda (empresa,numero,data,pedidofim) values ('LOJA','PD-1','2025-04-01','2025-04-02')");
    Item("LOJA", "PD-1", "H", "P1", 1);                    // reserved, and out of stock

    // The third argument asks the user before counting, the fourth shows the result afterwards.
    // The new balance is the return value.
    EXPECT_EQ(RecontarProduto("P1", "LOJA", false, true), -8);
    EXPECT_EQ(Saldo("P1").toDouble(), -8);
    // The recount also refreshes the reservation: the item of PD-1 is subtracted from the balance
    // and shows up here as well.
    EXPECT_EQ(Saldo("P1", "LOJA", "reservado").toDouble(), 1);
    EXPECT_EQ(Saldo("P1", "OUTRA").toDouble(), 0);  // only the product recounted is written
    EXPECT_EQ(Saldo("P2").toDouble(), 5);
    EXPECT_EQ(Log("Contagem de produto"), "[Versão:" + VersaoPrograma + "] [Micro:" + IdentificadorMaquina +
                                              "]\r\ncódigo:P1  LOJA cadastro=999 saldo depois=-8");
    ASSERT_FALSE(roteiro.mostradas.isEmpty());
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, a contagem do produto foi concluída o novo saldo do produto é -8 o saldo "
                                     "anterior era [999].");
    // No table whose name begins with tmp may be left in the database once the count is over.
    EXPECT_EQ(Valor("select count(*) from information_schema.tables where table_schema=database() and "
                    "table_name like 'tmp%'"),
              "0");

    // Nothing changed since: the count was right.
    EXPECT_EQ(RecontarProduto("P1", "LOJA", false, true), -8);
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, a contagem do produto estava correta não houve alteração no saldo.");
    EXPECT_EQ(roteiro.mostradas.last().cor, Cor::Verde);
    // An unchanged count is logged under another operation name. The beginning of the entry holds
    // the version and the machine, so just the end is compared.
    EXPECT_TRUE(Log("Contagem correta").endsWith("código:P1  LOJA cadastro=-8 saldo depois=-8"));

    // Asked first: anything but "SIM" keeps the balance.
    Preparar("update estoque set saldo=3 where codigo='P1' and empresa='LOJA'");
    roteiro.respostas = {"NAO"};
    // Refused, the recount returns the stored 3 instead of the counted -8, so a caller can use the
    // result either way.
    EXPECT_EQ(RecontarProduto("P1", "LOJA", true, false), 3);
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, deseja que reconte o código [P1] ?");
    EXPECT_EQ(Saldo("P1").toDouble(), 3);
    roteiro.respostas = {"SIM"};
    EXPECT_EQ(RecontarProduto("P1", "LOJA", true, false), -8);
}

// Every balance column of a service becomes 0 although an entry of 10 exists. The type is
// recognised in capitals too.
TEST_F(Estoque, RecontagemDeServicoZeraSemPerguntar) {
    Produto("S1", "LOJA", 7, "SERVIÇO");
    Preparar("update estoque set reservado=2, saldohistorico=1, saldotmp=4");
    Item("LOJA", "CP-1", "2", "S1", 10);
    // Both flags are set, yet just one message appears: a service is settled before the question
    // would be asked.
    EXPECT_EQ(RecontarProduto("S1", "LOJA", true, true), 0);
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(roteiro.mostradas[0].texto, "ANA, Tipo de Produto [Serviço] o saldo é sempre zero.");
    EXPECT_EQ(roteiro.mostradas[0].titulo, "Atençao");
    // Joining the four columns checks them at once; a column left null would turn the whole concat
    // null and fail the comparison.
    EXPECT_EQ(Valor("select concat(saldo,'/',reservado,'/',saldohistorico,'/',saldotmp) from estoque"), "0.0000/0.0000/0.0000/0.0000");
}

// A station's recounts share one work table it keeps: a count makes and drops no table, and
// leaves the table empty. Held by another program of the same station, the count still runs,
// on a table of its own that it drops.
TEST_F(Estoque, RecontagemNaoCriaNemApagaTabelaACadaVez) {
    // The station code is the tail of the work table's name, here recontagema0.
    CodigoMaquina = "a0";
    Produto("P1", "LOJA", 999);
    Produto("P2", "LOJA", 5);
    Item("LOJA", "CP-1", "2", "P1", 10);
    Item("LOJA", "VN-1", "1", "P1", 3);
    Item("LOJA", "VN-2", "1", "P2", 1);
    // Lists what is left after leaving out the fixture's own tables and the logs, so any extra
    // table made by a recount shows up in the comparison.
    const auto tabelas = [this] {
        return Todas("select table_name from information_schema.tables where table_schema=database() and "
                     "table_name not in ('estoque','vendadet','venda') and table_name not like 'lg%' order by 1");
    };
    EXPECT_EQ(RecontarProduto("P1", "LOJA", false, false), 7);
    EXPECT_EQ(tabelas(), "recontagema0|\n");
    // The creation time identifies the table itself: it stays the same as long as the table is
    // emptied and reused, not dropped and made again.
    const QString feita = Valor("select create_time from information_schema.tables where table_schema=database() "
                                "and table_name='recontagema0'");
    // P2 has one exit of 1, so -1. Rows left over from P1's count in the shared table must not
    // reach this one.
    EXPECT_EQ(RecontarProduto("P2", "LOJA", false, false), -1);
    EXPECT_EQ(RecontarProduto("P1", "LOJA", false, false), 7);
    EXPECT_EQ(Valor("select create_time from information_schema.tables where table_schema=database() and "
                    "table_name='recontagema0'"),
              feita);
    EXPECT_EQ(Valor("select count(*) from recontagema0"), "0");
    EXPECT_EQ(Saldo("P2").toDouble(), -1);

    // Plays the other program by taking the named lock that guards the work table. A result of 1
    // without waiting also shows that the recounts above gave the lock back.
    QSqlQuery outro(banco->conexao());
    ASSERT_TRUE(outro.exec("select get_lock(concat(database(),'.recontagem recontagema0'),0)") && outro.next());
    ASSERT_EQ(outro.value(0).toInt(), 1);
    Preparar("update estoque set saldo=0 where codigo='P1'");
    EXPECT_EQ(RecontarProduto("P1", "LOJA", false, false), 7);
    // The count made meanwhile used another table, and the list shows that it is gone again.
    EXPECT_EQ(tabelas(), "recontagema0|\n");
    Preparar("do release_lock(concat(database(),'.recontagem recontagema0'))");
    // The station code is a global, so it is cleared here to keep it from reaching the tests that
    // follow.
    CodigoMaquina.clear();
}

TEST_F(Estoque, RecontagemQueFalhaMantemOSaldo) {
    Produto("P1", "LOJA", 42);
    Item("LOJA", "CP-1", "2", "P1", 10);
    QString duranteContagem;
    // Replaces the counting step inside RecontarProduto and keeps the previous function so that it
    // can be put back; the lambda refers to local variables of this test.
    const ContagemSaldoFn anterior = DefinirContagemSaldo(
        [&](const QString &, const QString &, const QString &, const QString &, const QString &, QObject *) {
            duranteContagem = Saldo("P1");
            return false;
        });
    // A failed count returns the stored 42, not the 10 that the movements would give, and writes
    // neither a balance nor a log entry.
    EXPECT_EQ(RecontarProduto("P1", "LOJA", false, true), 42);
    DefinirContagemSaldo(anterior);
    EXPECT_EQ(duranteContagem, "42");  // estoque is never zeroed while counting
    EXPECT_EQ(Saldo("P1"), "42");
    EXPECT_EQ(Log("Contagem de produto"), "<nada>");
}

TEST_F(Estoque, RecontagemNaoPerdeVendaPostadaEnquantoConta) {
    Produto("P1", "LOJA", 10);
    Item("LOJA", "CP-1", "2", "P1", 10);
    // Another station posts a sale of 3 after the count read the movements, before it writes.
    int contagens = 0;
    const ContagemSaldoFn anterior = DefinirContagemSaldo(
        [&](const QString &t, const QString &d, const QString &c, const QString &f, const QString &m, QObject *p) {
            // The real count runs first and sees just the entry of 10. The sale added afterwards
            // then makes that result outdated, with the stored balance already at 7.
            const bool contou = ContagemSaldo(t, d, c, f, m, p);
            // Only the first count is disturbed, so the second one finds a steady balance and can
            // be written.
            if (++contagens == 1) {
                Item("LOJA", "VN-1", "1", "P1", 3);
                Preparar("update estoque set saldo=saldo-3 where codigo='P1' and empresa='LOJA'");
            }
            return contou;
        });
    EXPECT_EQ(RecontarProduto("P1", "LOJA", false, false), 7);
    EXPECT_EQ(Saldo("P1").toDouble(), 7);
    EXPECT_EQ(contagens, 2);  // the balance moved under the first count: counted again

    // A balance that keeps moving is left as the other stations made it, and the user is told.
    contagens = 0;
    // The value returned here is not kept: anterior still holds the original function, and that is
    // the one to restore.
    DefinirContagemSaldo(
        [&](const QString &t, const QString &d, const QString &c, const QString &f, const QString &m, QObject *p) {
            ++contagens;
            Preparar("update estoque set saldo=saldo+1 where codigo='P1' and empresa='LOJA'");
            return ContagemSaldo(t, d, c, f, m, p);
        });
    // Each attempt finds the balance one higher than it was before the attempt, so none can be
    // written. The result and the message keep the 7 read at the start, while the table holds 7
    // plus one for each attempt.
    EXPECT_EQ(RecontarProduto("P1", "LOJA", false, true), 7);
    DefinirContagemSaldo(anterior);
    EXPECT_EQ(Saldo("P1").toDouble(), 7 + contagens);
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, não foi possível concluir a contagem do produto [P1], o saldo continua [7].");
}

// R1 has a reservation of 2 for A. Reading the foreign table would give 99 instead, and clearing
// or dropping it would lose its row; both are checked.
TEST_F(Estoque, ReservaDeUmaEstacaoNaoMexeNaTabelaDeOutra) {
    Produto("A", "LOJA", 50);
    Preparar("insert into venda (empresa,numero,data,pedidofim) values ('LOJA','R1','2025-04-01','2025-04-05')");
    Item("LOJA", "R1", "H", "A", 2);
    // A work table of that name on the shared database belongs to someone else.
    Preparar("create table saldoreserva (codigo varchar(11), qtde double)");
    Preparar("insert into saldoreserva values ('A',99)");
    RecalcularSaldoReserva();
    EXPECT_EQ(Saldo("A", "LOJA", "reservado").toDouble(), 2);
    EXPECT_EQ(Todas("select codigo,qtde from saldoreserva"), "A|99|\n");
}

// A proposed code is held by a named server lock made of database, kind and code. The search
// starts after the highest saved code and skips the codes whose lock another session holds.
TEST_F(Estoque, CodigoPropostoFicaReservadoParaAEstacao) {
    Preparar("create table cliente (recno int auto_increment primary key, codigo varchar(10))");
    Preparar("insert into cliente (codigo) values ('0000000010')");
    Preparar("insert into estoque (codigo,empresa) values ('0000000004','LOJA')");
    // Another station holds the next codes it proposed, not yet saved.
    for (const char *codigo : {"codigo cliente 0000000011", "codigo cliente 0000000012"})
        ASSERT_EQ(Valor(QString("select get_lock(concat(database(),'.%1'),0)").arg(codigo)), "1");
    // The highest saved code is 10, and 11 and 12 are held, so 13 is proposed.
    EXPECT_EQ(GerarProximoCodigo("cliente", "", ""), "0000000013");
    // This station asking again gives up its own proposal first: the same code comes back.
    EXPECT_EQ(GerarProximoCodigo("cliente", "", ""), "0000000013");
    // Frees the locks taken above through Valor. With 11 no longer held, the search stops there
    // and does not go on from 13.
    Preparar("do release_all_locks()");
    EXPECT_EQ(GerarProximoCodigo("cliente", "", ""), "0000000011");
    // Products are reserved per company: another company's proposal does not stand in the way.
    EXPECT_EQ(GerarProximoCodigo("estoque", "LOJA", ""), "0000000005");
    EXPECT_EQ(GerarProximoCodigo("estoque", "OUTRA", ""), "0000000001");
}

// The whole count starts from the balance in saldohst and adds sales items, production orders in
// produtos and their materials in matprima, up to the limit date. Services stay at 0 whatever
// their items say.
TEST_F(Estoque, ContagemDaTabelaInteira) {
    Preparar("create table produtos (recno int auto_increment primary key, empresa varchar(15), numero varchar(20), "
             "tipo varchar(1), data date, codigo varchar(11), unidade varchar(3), qtde double, qtderelacionada double, "
             "icms double, lote varchar(20), empresabaixa varchar(15), dataconclusao datetime)");
    Preparar("create table matprima (recno int auto_increment primary key, empresa varchar(15), numero varchar(20), "
             "tipo varchar(1), data date, codigo varchar(11), unidade varchar(3), qtde double, empresabaixa varchar(15))");
    Preparar("create table saldohst (recno int auto_increment primary key, codigo varchar(11), empresa varchar(15), "
             "unidade varchar(3), saldo double)");
    Produto("A", "LOJA", 0);
    Produto("B", "LOJA", 0);
    Produto("S", "LOJA", 0, "Serviço");
    Preparar("insert into saldohst (codigo,empresa,saldo) values ('A','LOJA',100)");
    Item("LOJA", "CP-1", "2", "A", 10);
    Item("LOJA", "CP-2", "2", "A", 10, "UN", 0, "", "2025-05-01");  // after the limit
    Item("LOJA", "CP-3", "2", "B", 4);
    Item("LOJA", "CP-4", "2", "S", 4);
    // OP-1 is an entry without a completion date and adds nothing; OP-2 is complete and adds 6;
    // OP-3 is an exit and subtracts 1 without needing the date.
    Preparar("insert into produtos (empresa,numero,tipo,data,codigo,unidade,qtde,dataconclusao) values "
             "('LOJA','OP-1','4','2025-04-01','B','UN',5,null), ('LOJA','OP-2','4','2025-04-01','B','UN',6,now()), "
             "('LOJA','OP-3','5','2025-04-01','B','UN',1,null)");
    Preparar("insert into matprima (empresa,numero,tipo,data,codigo,unidade,qtde) values "
             "('LOJA','OP-1','1','2025-04-01','A','UN',2), ('LOJA','OR-1','3','2025-04-01','A','UN',50)");
    ASSERT_TRUE(ContarSaldoEstoque("estoque", "2025-04-30", "", "", "", nullptr));
    EXPECT_EQ(Saldo("A").toDouble(), 108);  // history 100 + 10 - 2
    EXPECT_EQ(Saldo("A", "LOJA", "saldohistorico").toDouble(), 100);
    EXPECT_EQ(Saldo("B").toDouble(), 9);    // 4 + 6 (concluded) - 1
    EXPECT_EQ(Saldo("S").toDouble(), 0);

    // Fiscal count: only items of documents with a fiscal number.
    Preparar("insert into venda (empresa,numero,data,nf) values ('LOJA','CP-3','2025-04-01','123')");
    ASSERT_TRUE(ContarSaldoEstoque("estoque", "2025-04-30", "", "", "FISCAL", nullptr));
    // CP-1 has no venda row with a fiscal number, so its 10 drop out and 100 - 2 remain. History
    // and production are not filtered, which is why B keeps 4 + 6 - 1.
    EXPECT_EQ(Saldo("A").toDouble(), 98);
    EXPECT_EQ(Saldo("B").toDouble(), 9);

    // The table's name becomes part of the statement itself, so a text that is more than a name is
    // refused with false.
    EXPECT_FALSE(ContarSaldoEstoque("estoque; drop table venda", "2025-04-30", "", "", "", nullptr));
}

// The module name decides: under the first edition the call creates nothing, under the second it
// adds the missing service products and one row in mesas. Running it twice does not duplicate
// either.
TEST_F(Estoque, ProdutosDeServicoDoRestaurante) {
    Preparar("create table mesas (recno int auto_increment primary key, Empresa varchar(15), mesa varchar(4), "
             "situacao varchar(12))");
    CriarProdutosServico("LOJA");
    EXPECT_EQ(Valor("select count(*) from estoque"), "0");
    NomeModulo.setText("Zelvar Desktop Cindora");
    Produto("COUVERT", "LOJA", 0);
    CriarProdutosServico("LOJA");
    CriarProdutosServico("LOJA");
    // COUVERT, inserted by the test, has recno 1. Leaving it out shows just the rows the routine
    // added, and COUVERT is not among them because it already existed.
    EXPECT_EQ(Valor("select group_concat(codigo,':',descricao,':',unidade,':',tipoproduto order by recno) from "
                    "estoque where recno>1"),
              "TXSERVICO:TAXA DE SERVIÇOS:UND:Serviço,TXENTREGA:TAXA DE ENTREGA:UND:Serviço,"
              "REPIQUE:REPIQUE:UND:Serviço");
    EXPECT_EQ(Valor("select group_concat(empresa,mesa,situacao) from mesas"), "LOJABLCL");
}

}  // namespace
