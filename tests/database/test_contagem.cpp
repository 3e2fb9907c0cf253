// The balance recount over small movement tables of its own: units, companies, production,
// dates, the fiscal mode, batches, and two stations counting at once.
#include "ambiente.h"

#include "core/estoque.h"
#include "core/avisos.h"
#include "core/estoquecontagem.h"
#include "base/funcoestexto.h"
#include "core/zvlog.h"
#include "core/janelaespera.h"
#include "database/esperaservidor.h"
#include "database/zvdb.h"
#include "support/outraestacao.h"
#include "support/rele.h"
#include "support/usuario.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSet>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

#include <cstdio>
#include <functional>
#include <future>
#include <thread>

using namespace zv;
using namespace zv::teste;

namespace {

// Fixture for the balance count. The tests fill small tables, run a count and read back the stored
// balance; the type letter of a movement decides its sign and the product's unit decides how its
// quantity is converted. A balance moves through three columns: saldotmp takes the movements,
// saldohistorico the carried amount, and saldo is their sum, except for a service, whose saldo is
// 0.
class Contagem : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        // A fatal failure or a skip inside the base SetUp only returns from that function. Without
        // this test the lines below would go on to send statements to a database that may not be
        // there.
        if (HasFatalFailure() || IsSkipped()) return;
        ApelidoUsuario = "ANA";
        // The three lists decide the sign: a type in the first adds, in the second subtracts, in
        // the third moves nothing. H is among the exits, so a reservation of 2 also lowers the
        // balance by 2 besides showing in reservado.
        TiposEntradaEstoque = "247BFZ";
        TiposSaidaEstoque = "01568AHLPU";
        TiposSemEstoque = "39CDEGISNMRTXVYKJW";
        Preparar("create table estoque (recno int auto_increment primary key, codigo varchar(11), "
                 "empresa varchar(15), empresabaixa varchar(15), tipoproduto varchar(15), saldo double(16,4), "
                 "saldotmp double(16,4), saldohistorico double(16,4), reservado double(16,4), "
                 "reservadotmp double(16,4), unidade varchar(3), atualizadodatahora datetime, "
                 "index codigoemp (codigo,empresa))");
        Preparar("create table vendadet (recno int auto_increment primary key, empresa varchar(15), data date, "
                 "numero varchar(20), tipo varchar(1), codigo varchar(11), unidade varchar(3), qtde double(16,4), "
                 "qtderelacionada double(16,4), icms double(16,4), empresabaixa varchar(15), lote varchar(20), "
                 "converte varchar(1), contagem varchar(1))");
        Preparar("create table venda (recno int auto_increment primary key, empresa varchar(15), "
                 "numero varchar(20), data date, pedidofim datetime, nf varchar(25), cupomfiscal varchar(10))");
        Preparar("create table produtos (recno int auto_increment primary key, empresa varchar(15), "
                 "numero varchar(20), tipo varchar(1), data date, codigo varchar(11), unidade varchar(3), "
                 "qtde double, qtderelacionada double, icms double, lote varchar(20), empresabaixa varchar(15), "
                 "dataconclusao datetime)");
        // Raw material has no relation column of its own, unlike the sale and production items. In
        // the rules below an item in a unit other than the product's adds nothing here.
        Preparar("create table matprima (recno int auto_increment primary key, empresa varchar(15), "
                 "numero varchar(20), tipo varchar(1), data date, codigo varchar(11), unidade varchar(3), "
                 "qtde double, empresabaixa varchar(15))");
        Preparar("create table osdet (recno int auto_increment primary key, empresa varchar(15), "
                 "numero varchar(20), tipo varchar(1), data date, codigo varchar(11), unidade varchar(3), "
                 "qtde double, metroquadrado double(12,4), icms double, empresabaixa varchar(15), "
                 "contagem varchar(1))");
        Preparar("create table os (recno int auto_increment primary key, empresa varchar(15), numero varchar(20), "
                 "nf varchar(25), cupomfiscal varchar(10))");
        Preparar("create table unidade (recno int auto_increment primary key, descricao varchar(3), "
                 "Relacao double(10,4), Unidade varchar(3))");
        Preparar("create table validade (recno int auto_increment primary key, Empresa varchar(15), "
                 "Codigo varchar(11), NumeroSerie varchar(22), Lote varchar(20), Validade date, Saldo double(16,4))");
        Preparar("create table saldohst (recno int auto_increment primary key, codigo varchar(11), "
                 "empresa varchar(15), unidade varchar(3), saldo double)");
        // A box is 12 UN, and FD has a relation of 0. The relation multiplies the quantity, so 3
        // FD become 0 and leave the balance alone.
        Preparar("insert into unidade (descricao,Relacao,Unidade) values ('CX',12,'UN'), ('FD',0,'UN')");
        CriaTabelaLog();
    }
    // The wait for the count's lock is a static that one test lowers to 1. It is put back here and
    // not at the end of that test, so a failed assertion that leaves the test early cannot shorten
    // the wait of the next one.
    void TearDown() override {
        TravaBanco::Espera = 600;
        BancoZv::TearDown();
    }
    // A product starts with 777, a balance that no count in these tests arrives at. A row that
    // still shows 777 afterwards was therefore not written, which is how the tests tell an
    // untouched company or product from a recounted one. reservadotmp is not filled and starts
    // null.
    void Produto(const QString &codigo, const QString &empresa = "LOJA", const QString &tipo = "Mercadoria",
                 const QString &unidade = "UN") {
        Preparar(QString("insert into estoque (codigo,empresa,tipoproduto,saldo,saldotmp,saldohistorico,reservado,"
                         "unidade) values ('%1','%2','%3',777,0,0,0,'%4')")
                     .arg(codigo, empresa, tipo, unidade));
    }
    // A document item: company, number, type, code, quantity, unit, relation, stock company, date, icms.
    void Item(const QString &empresa, const QString &numero, const QString &tipo, const QString &codigo, double qtde,
              const QString &unidade = "UN", double relacionada = 0, const QString &baixa = "",
              const QString &data = "2025-04-01", double icms = 0, const QString &lote = "") {
        // The order of the arg calls matters: each call fills the lowest markers still left, so
        // the four texts take %1 to %4, the quantity %5, and so on to the batch in %11. The date
        // marker has no quotes in the statement because an empty date must arrive as a bare null;
        // a real one brings its own quotes.
        Preparar(QString("insert into vendadet (empresa,numero,tipo,codigo,qtde,unidade,qtderelacionada,empresabaixa,"
                         "data,icms,lote) values ('%1','%2','%3','%4',%5,'%6',%7,'%8',%9,%10,'%11')")
                     .arg(empresa, numero, tipo, codigo)
                     .arg(qtde)
                     .arg(unidade)
                     .arg(relacionada)
                     .arg(baixa, data.isEmpty() ? QString("null") : "'" + data + "'")
                     .arg(icms)
                     .arg(lote));
    }
    // Reads the stored row and not what a count returned, so a test of RecontarProduto can check
    // the returned number and the written one separately.
    double Saldo(const QString &codigo, const QString &empresa = "LOJA") {
        return Valor(QString("select saldo from estoque where codigo='%1' and empresa='%2'").arg(codigo, empresa))
            .toDouble();
    }
    RoteiroMensagens roteiro;
};

// One product stands for each rule, so a wrong balance points to the rule that broke. The same
// expected table is checked after three counts: the first, one over stale columns, and one with an
// index that follows the groups.
TEST_F(Contagem, CasosDaTabelaInteira) {
    const char *codigos[] = {"REL", "CX", "CXICMS", "FD", "PROD", "DATA", "MP", "SERV", "M2", "HIST"};
    for (const char *c : codigos) Produto(c, "LOJA", QString(c) == "SERV" ? "Serviço" : "Mercadoria");
    Item("LOJA", "CP-1", "2", "REL", 2, "PCT", 12);    // 2 packs of 12 in the product's unit
    Item("LOJA", "CP-2", "2", "CX", 1, "CX");          // a box of 12 UN through the unit table
    Item("LOJA", "CP-3", "1", "CX", 1, "UN");          // and one UN sold
    Item("LOJA", "CP-4", "2", "CXICMS", 2, "CX", 0, "", "2025-04-01", 18);  // taxed item: still 12 a box
    Item("LOJA", "CP-5", "2", "FD", 3, "FD");          // a unit without a relation adds nothing
    Item("LOJA", "CP-6", "2", "DATA", 10);
    Item("LOJA", "CP-7", "2", "DATA", 7, "UN", 0, "", "2025-05-01");  // after the limit
    Item("LOJA", "CP-8", "2", "DATA", 5, "UN", 0, "", "");            // no date
    Item("LOJA", "CP-9", "3", "DATA", 100);                           // moves no stock
    Item("LOJA", "CP-0", "", "DATA", 100);                            // no type
    Item("LOJA", "CP-S", "2", "SERV", 4);
    Item("LOJA", "CP-H", "2", "HIST", 4);
    // The carried balance has no unit and is added as it is: 100 carried plus the 4 that came in
    // give 104. The two parts stay apart in saldohistorico and saldotmp.
    Preparar("insert into saldohst (codigo,empresa,saldo) values ('HIST','LOJA',100)");
    // An entry of production counts only once it has a conclusion date, while an exit counts
    // without one. OP-1 is still open and gives 0, OP-2 gives 6, OP-3 takes 1: the balance is 5.
    Preparar("insert into produtos (empresa,numero,tipo,data,codigo,unidade,qtde,dataconclusao) values "
             "('LOJA','OP-1','4','2025-04-01','PROD','UN',5,null), "
             "('LOJA','OP-2','4','2025-04-01','PROD','UN',6,'2025-04-02 10:00'), "
             "('LOJA','OP-3','5','2025-04-01','PROD','UN',1,null)");
    // Type 3 moves no stock, so the 50 are ignored and only the 2 that were consumed count: -2.
    Preparar("insert into matprima (empresa,numero,tipo,data,codigo,unidade,qtde) values "
             "('LOJA','OR-1','3','2025-04-01','MP','UN',50), ('LOJA','OP-1','1','2025-04-01','MP','UN',2)");
    // The two lines of OS-1 differ only in area. Their areas must be summed one by one, 2 + 3;
    // grouping them by quantity and keeping a single area would lose one of them. An area of 0
    // means the plain quantity is used.
    Preparar("insert into osdet (empresa,numero,tipo,data,codigo,unidade,qtde,metroquadrado) values "
             "('LOJA','OS-1','0','2025-04-01','M2','UN',1,2), ('LOJA','OS-1','0','2025-04-01','M2','UN',1,3), "
             "('LOJA','OS-2','0','2025-04-01','M2','UN',4,0), ('LOJA','OS-3','0','2025-04-01','M2','CX',1,0)");

    // The arguments are the table whose balances are written, the last date counted, a product
    // code, a condition on the movements, the mode, and where progress is shown. With the code,
    // condition and mode left empty, as here, all products and documents up to the date are
    // counted.
    ASSERT_TRUE(ContarSaldoEstoque("estoque", "2025-04-30", "", "", "", nullptr));
    const struct {
        const char *codigo;
        double saldo;
    } esperados[] = {
        {"REL", 24}, {"CX", 11}, {"CXICMS", 24}, {"FD", 0}, {"PROD", 5}, {"DATA", 10}, {"MP", -2}, {"SERV", 0},
        {"M2", -(2 + 3 + 4 + 12)},  // each item's area, 4 plain, one box of 12
        {"HIST", 104},
    };
    for (const auto &e : esperados) EXPECT_EQ(Saldo(e.codigo), e.saldo) << e.codigo;
    EXPECT_EQ(Valor("select saldohistorico from estoque where codigo='HIST'").toDouble(), 100);
    // The count works through tables of its own; none with these name patterns may remain in the
    // database when it returns.
    EXPECT_EQ(Valor("select count(*) from information_schema.tables where table_schema=database() and "
                    "(table_name like 'saldom%' or table_name like 'tmp%')"),
              "0");

    // A second count gives the same balances, and puts right any other column of a balance
    // that was already right.
    const struct {
        const char *codigo, *coluna;
    } velhos[] = {{"DATA", "saldotmp"}, {"HIST", "saldohistorico"}, {"REL", "reservadotmp"}, {"CX", "reservado"}};
    // Each product gets a wrong value of 3 in one column while its saldo stays right. A write that
    // compared only saldo would skip these rows and leave the 3 behind.
    for (const auto &v : velhos) Preparar(QString("update estoque set %1=3 where codigo='%2'").arg(v.coluna, v.codigo));
    ASSERT_TRUE(ContarSaldoEstoque("estoque", "2025-04-30", "", "", "", nullptr));
    for (const auto &e : esperados) EXPECT_EQ(Saldo(e.codigo), e.saldo) << e.codigo;
    // concat_ws drops nulls, so a column left null would shorten the text and fail the comparison.
    // This also shows that reservadotmp, which Produto leaves null, has been set to 0.
    EXPECT_EQ(Valor("select group_concat(concat_ws('|',codigo,saldotmp,saldohistorico,reservadotmp,reservado) "
                    "order by codigo) from estoque where codigo in ('DATA','HIST','REL','CX')"),
              "CX|11.0000|0.0000|0.0000|0.0000,DATA|10.0000|0.0000|0.0000|0.0000,HIST|4.0000|100.0000|0.0000|0.0000,"
              "REL|24.0000|0.0000|0.0000|0.0000");

    // With the sale items' index in the order of the groups, each half of the products is read
    // through it: the same balances.
    Preparar("alter table vendadet add index codigogrupo (codigo,empresa,unidade,tipo,empresabaixa,"
             "qtderelacionada,lote,data,qtde)");
    // Without this the balances of the count before would still be there, and a count through the
    // index that wrote nothing would pass.
    Preparar("update estoque set saldo=777");
    ASSERT_TRUE(ContarSaldoEstoque("estoque", "2025-04-30", "", "", "", nullptr));
    for (const auto &e : esperados) EXPECT_EQ(Saldo(e.codigo), e.saldo) << e.codigo;
}

// In fiscal mode a document counts if it has an invoice number or a receipt number; an empty text
// and a null both mean it has none. P gets 10 - 3 = 7, while the 50 and the 60 are left out.
TEST_F(Contagem, ModoFiscalSoDocumentosComNumeroFiscal) {
    Produto("P");
    Produto("MP", "LOJA", "Matéria Prima");
    Produto("OP");
    Preparar("insert into venda (empresa,numero,data,nf,cupomfiscal) values ('LOJA','NF-1','2025-04-01','123',''), "
             "('LOJA','CF-1','2025-04-01','','77'), ('LOJA','SN-1','2025-04-01','',null)");
    Item("LOJA", "NF-1", "2", "P", 10);   // invoice
    Item("LOJA", "CF-1", "1", "P", 3);    // fiscal receipt
    Item("LOJA", "SN-1", "2", "P", 50);   // neither
    Item("LOJA", "XX-1", "2", "P", 60);   // no document at all
    Item("LOJA", "SN-1", "2", "MP", 4);   // raw material of a document counts anyway
    Preparar("update vendadet set contagem='X'");  // a mark left from before decides nothing
    Preparar("insert into produtos (empresa,numero,tipo,data,codigo,unidade,qtde,dataconclusao) values "
             "('LOJA','OP-1','4','2025-04-01','OP','UN',6,'2025-04-02')");  // production counts in either mode
    ASSERT_TRUE(ContarSaldoEstoque("estoque", "2025-04-30", "", "", "FISCAL", nullptr));
    EXPECT_EQ(Saldo("P"), 7);
    EXPECT_EQ(Saldo("MP"), 4);
    EXPECT_EQ(Saldo("OP"), 6);
    // The same rows without the mode: 10 - 3 + 50 + 60 = 117. The item without a document in venda
    // counts here too.
    ASSERT_TRUE(ContarSaldoEstoque("estoque", "2025-04-30", "", "", "", nullptr));
    EXPECT_EQ(Saldo("P"), 117);
}

TEST_F(Contagem, RecontarProdutoUnidadesEOutraEmpresa) {
    Produto("A");
    Produto("A", "FILIAL");
    Produto("S", "LOJA", "Serviço");
    Item("LOJA", "CP-1", "2", "A", 2, "CX", 12);         // 12 x 2 = 24
    Item("LOJA", "CP-2", "2", "A", 1, "CX");             // CX -> UN: 12
    Item("LOJA", "VN-1", "1", "A", 3, "UN", 0, "FILIAL");  // leaves FILIAL's stock
    Item("LOJA", "VN-2", "1", "A", 1, "CX", 12, "FILIAL");  // a box of 12 from FILIAL
    Item("LOJA", "VN-3", "1", "A", 1, "UN", 0, "LOJA");  // its own company: LOJA's stock
    Item("LOJA", "CP-S", "2", "S", 5);

    // 24 + 12 - 1 = 35. The 3 UN and the box that leave FILIAL's stock are not taken from LOJA,
    // although LOJA issued the documents; the next count finds them as -3 - 12 = -15.
    EXPECT_EQ(RecontarProduto("A", "LOJA", false, false), 35);
    EXPECT_EQ(Saldo("A"), 35);
    EXPECT_EQ(Saldo("A", "FILIAL"), 777);  // another company's row is not written
    EXPECT_EQ(RecontarProduto("A", "FILIAL", false, false), -15);
    EXPECT_EQ(Saldo("A"), 35);
    EXPECT_EQ(Valor("select count(*) from vendadet where empresabaixa='LOJA'"), "0");  // normalised to empty

    // A service holds no stock: the 5 that came in are ignored, and the 777 is replaced by 0
    // instead of being left as it was.
    EXPECT_EQ(RecontarProduto("S", "LOJA", false, false), 0);
    EXPECT_EQ(Saldo("S"), 0);

    // With the sale items' index in the order of the groups, read through it: the same counts.
    Preparar("alter table vendadet add index codigogrupo (codigo,empresa,unidade,tipo,empresabaixa,"
             "qtderelacionada,lote,data,qtde)");
    Preparar("update estoque set saldo=777");
    EXPECT_EQ(RecontarProduto("A", "LOJA", false, false), 35);
    EXPECT_EQ(RecontarProduto("A", "FILIAL", false, false), -15);
    EXPECT_EQ(Saldo("A"), 35);
    // One product of every company, with no condition of the caller's: through the index too.
    Preparar("update estoque set saldo=777");
    // Given a code and no company, the count writes the rows of both companies in one run, where
    // RecontarProduto writes just the one it is asked for. The date 9999-12-30 stands for no
    // limit.
    EXPECT_TRUE(ContarSaldoEstoque("estoque", "9999-12-30", "A", "", "", nullptr));
    EXPECT_EQ(Saldo("A"), 35);
    EXPECT_EQ(Saldo("A", "FILIAL"), -15);
}

// The products a branch's merge moved are counted at once: each balance, reservation and log
// line as its own recount gives them; a service, a product with two rows and a code without a
// row go as alone.
TEST_F(Contagem, RecontarProdutosComoCadaUmSozinho) {
    for (const char *c : {"REL", "CX", "PROD", "MP", "M2", "HIST", "A", "D"}) Produto(c);
    Produto("A", "FILIAL");
    // D now has two rows in LOJA, one in UN and one in CX, so one code has two units to be counted
    // in.
    Produto("D", "LOJA", "Mercadoria", "CX");
    Produto("S", "LOJA", "Serviço");
    Produto("FORA");
    Item("LOJA", "CP-1", "2", "REL", 2, "PCT", 12);
    Item("LOJA", "CP-2", "2", "CX", 1, "CX");
    Item("LOJA", "CP-3", "1", "CX", 1, "UN");
    Item("LOJA", "CP-H", "2", "HIST", 4);
    Item("LOJA", "CP-A", "2", "A", 2, "CX", 12);
    Item("LOJA", "VN-A", "1", "A", 1, "CX", 12, "FILIAL");
    Item("LOJA", "VN-D", "1", "D", 2);
    Item("LOJA", "CP-S", "2", "S", 5);
    Item("LOJA", "CP-F", "2", "FORA", 5);
    Preparar("insert into saldohst (codigo,empresa,saldo) values ('HIST','LOJA',100)");
    Preparar("insert into produtos (empresa,numero,tipo,data,codigo,unidade,qtde,dataconclusao) values "
             "('LOJA','OP-2','4','2025-04-01','PROD','UN',6,'2025-04-02 10:00')");
    Preparar("insert into matprima (empresa,numero,tipo,data,codigo,unidade,qtde) values "
             "('LOJA','OP-1','1','2025-04-01','MP','UN',2)");
    Preparar("insert into osdet (empresa,numero,tipo,data,codigo,unidade,qtde,metroquadrado) values "
             "('LOJA','OS-1','0','2025-04-01','M2','UN',1,2)");
    // The log table is named by month and year, for example lg062025 for June 2025. The server's
    // clock gives the name, not this machine's.
    const QString log = "lg" + Valor("select date_format(now(),'%m%Y')");
    // The state to compare is the balance rows plus the log lines of the counts. The log is sorted
    // by its text and not by its recno, so the order in which the products were counted makes no
    // difference.
    const auto estado = [&] {
        return Todas("select codigo,empresa,unidade,saldo,reservado,saldotmp,saldohistorico from estoque order by recno") +
               Todas("select operacao,detalhe from " + log + " where operacao like 'contagem%' order by detalhe");
    };
    // NAOHA has no row in estoque. FORA has a movement but is not in the list, so its 777 must
    // survive.
    const QStringList codigos{"REL", "CX", "PROD", "MP", "M2", "HIST", "A", "D", "S", "NAOHA"};

    RecontarProdutos(codigos, "LOJA");
    const QString juntos = estado();
    EXPECT_EQ(Saldo("REL"), 24);
    EXPECT_EQ(Saldo("A"), 24);
    EXPECT_EQ(Saldo("A", "FILIAL"), 777);
    EXPECT_EQ(Saldo("FORA"), 777);
    EXPECT_EQ(Saldo("S"), 0);
    // Brings the rows back to the values Produto gave them, so the single recounts cannot lean on
    // what the joint one left. S is left out and keeps its row from the joint count; for it, the
    // comparison shows that its own recount leaves the row the same.
    Preparar("update estoque set saldo=777,reservado=0,saldotmp=0,saldohistorico=0 where codigo<>'S'");
    // The joint count has already logged its lines. Left there, they would appear twice in the
    // second state.
    Preparar("delete from " + log);
    for (const QString &c : codigos) RecontarProduto(c, "LOJA", false, false);
    EXPECT_EQ(estado(), juntos);
}

TEST_F(Contagem, LotesDeUmaRecontagemNaoSeAcumulam) {
    Produto("L");
    Preparar("insert into validade (Empresa,Codigo,Lote,Saldo) values ('LOJA','L','L1',999), ('LOJA','L','L2',5), "
             "('FILIAL','L','L1',8)");
    Item("LOJA", "CP-1", "2", "L", 10, "UN", 0, "", "2025-04-01", 0, "L1");
    Item("LOJA", "VN-1", "1", "L", 3, "UN", 0, "", "2025-04-02", 0, "L1");
    Item("LOJA", "CP-2", "2", "L", 2, "CX", 12, "", "2025-04-02", 0, "L2");
    // L1 is 10 - 3 = 7 and L2 is 2 boxes of 12, 24; together they are the 31 of the product. The
    // second round must give the same figures: adding to the stored balance would give 14 and 48.
    // The starting 999 is replaced, and FILIAL's batch of the same name is not touched.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(RecontarProduto("L", "LOJA", false, false), 31);
        EXPECT_EQ(Todas("select concat(empresa,lote,'=',saldo) from validade order by recno"),
                  "LOJAL1=7.0000|\nLOJAL2=24.0000|\nFILIALL1=8.0000|\n");
    }
    // A count to a past date leaves today's batch balances alone.
    Preparar("update validade set saldo=1");
    // The limit takes in its own day: CP-1 of April 1 counts and the two movements of April 2 do
    // not, so the balance is 10. The three batches still hold 1 each, which is the sum of 3.
    ASSERT_TRUE(ContarSaldoEstoque("estoque", "2025-04-01", "", "", "", nullptr));
    EXPECT_EQ(Saldo("L"), 10);
    EXPECT_EQ(Valor("select sum(saldo) from validade"), "3");
}

TEST_F(Contagem, ProgressoDosPassos) {
    Produto("A");
    QProgressBar barra;
    // The bar arrives already moved, so the count has to set its own range and start rather than
    // trust what it is given.
    barra.setValue(3);
    ASSERT_TRUE(ContarSaldoEstoque("estoque", "2025-04-30", "", "", "", &barra));
    EXPECT_EQ(barra.value(), barra.maximum());
    EXPECT_GE(barra.maximum(), 7);
    // The format is read back as it was set: %p is the mark that QProgressBar replaces with the
    // percentage only when it draws the text. A label has no such mark, so below it gets the name
    // of the step alone.
    EXPECT_EQ(barra.format(), "Finalizando contagem  %p%");
    QLabel rotulo;
    ASSERT_TRUE(ContarSaldoEstoque("estoque", "2025-04-30", "", "", "", &rotulo));
    EXPECT_EQ(rotulo.text(), "Finalizando contagem");

    // No target: the messenger's alert window, opening with its own first line.
    QStringList alertas;
    // The opener is shared by the whole program and the one set here writes to a local list. The
    // former one goes back right after the count, before the comparison, so nothing can call it
    // once the list is gone.
    const AbridorAlertaBrisol anterior =
        DefinirAlertaBrisol([&](const QString &t, const QString &, const QString &, int, int, int) { alertas << t; });
    ContarSaldoEstoque("estoque", "2025-04-30", "", "", "", nullptr);
    DefinirAlertaBrisol(anterior);
    // The order of these names is the order in which the steps run. The tests below that post in
    // the middle of a count rely on it, for example on the sale items being read before the
    // production items.
    EXPECT_EQ(alertas, QStringList({"Contagem de estoque automática", "Contando Estoque Matéria prima",
                                    "Contando Estoque Ordem de Serviço", "Contando Estoque [vendadet]",
                                    "Contando Estoque [produtos]", "Contando Reserva", "Finalizando contagem"}));
}

// A long read keeps the server busy, not the window: the bar moves within the step and the
// step's name shows while the statement runs.
TEST_F(Contagem, BarraAndaDuranteUmaLeituraLonga) {
    Produto("A");
    Preparar("rename table matprima to matprima0");
    Preparar("insert into matprima0 (empresa,numero,tipo,data,codigo,unidade,qtde) values "
             "('LOJA','OP-1','1','2025-04-01','A','UN',2),('LOJA','OP-1','1','2025-04-01','A','UN',3)");
    // A view takes the table's name, so the count reads it without knowing. sleep returns 0 and
    // leaves the quantity as it is, but holds the server 0.6 seconds for each row it is worked out
    // on.
    Preparar("create view matprima as select recno,empresa,numero,tipo,data,codigo,unidade,qtde+sleep(0.6) as qtde,"
             "empresabaixa from matprima0");
    QProgressBar barra;
    QList<std::pair<int, QString>> vistos;
    QTimer relogio;
    // This timer fires only if the count lets Qt handle events while it waits for the server. A
    // statement that blocked this thread would leave the list with no sample from within the step.
    QObject::connect(&relogio, &QTimer::timeout, [&] { vistos << std::pair{barra.value(), barra.format()}; });
    relogio.start(50);
    ASSERT_TRUE(ContarSaldoEstoque("estoque", "2025-04-30", "", "", "", &barra));
    relogio.stop();
    EXPECT_EQ(Saldo("A"), -5);
    EXPECT_EQ(barra.value(), barra.maximum());
    // Collects the different values shown under the first step's name. One value would mean the
    // bar stood still during the read; three show it moving while the statement was still running.
    QSet<int> dentro;
    for (const auto &[valor, texto] : vistos)
        if (texto.startsWith("Contando Estoque Matéria prima")) dentro.insert(valor);
    EXPECT_GE(dentro.size(), 3) << vistos.size();
    // A new QProgressBar reports -1 until it gets a value, so -1 is a start that the first sample
    // cannot fall below. From there the bar may stand still but not go back.
    int anterior = -1;
    for (const auto &v : vistos) {
        EXPECT_GE(v.first, anterior);
        anterior = v.first;
    }
}

// Other stations go on working while the count runs. Whatever they post between the count's
// reads and its write is neither lost nor counted twice: a balance moved meanwhile is left as
// they made it (the next count finds it), and one that moved and came back holds the count.
TEST_F(Contagem, OutrasEstacoesPostamDuranteAContagem) {
    const QString venda = "insert into vendadet (empresa,numero,tipo,codigo,qtde,unidade,data) values "
                          "('LOJA','VN-1','1','A',3,'UN','2025-04-01')";
    const QString conclusao = "insert into produtos (empresa,numero,tipo,data,codigo,unidade,qtde,dataconclusao) "
                              "values ('LOJA','OP-1','Z','2025-04-01','A','UN',3,'2025-04-02')";
    const QString menos3 = "update estoque set saldo=saldo-3 where codigo='A' and empresa='LOJA'";
    const QString mais3 = "update estoque set saldo=saldo+3 where codigo='A' and empresa='LOJA'";
    // depois is A's balance right after the disturbed count, and recontado what a quiet count
    // finds next. In the first case the sale turns 777 into 774, which the count leaves alone, and
    // the next gives 10 - 3 = 7. In the second the balance goes 777, 774, 777, so the count writes
    // its own 10, and the next gives 10 - 3 + 3 = 10.
    const struct {
        const char *quando;   // the step during which the other station posts
        QStringList sql;
        double depois, recontado;
    } casos[] = {
        // After every read: the sale moved A, which keeps the sale's balance.
        {"Finalizando contagem", {venda, menos3}, 774, 7},
        // Between the sale items and the production items: A moved and came back.
        {"Contando Estoque [produtos]", {venda, menos3, conclusao, mais3}, 10, 10},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.quando);
        Preparar("delete from estoque");
        Preparar("delete from vendadet");
        Preparar("delete from produtos");
        Produto("A");
        Produto("B");
        Item("LOJA", "CP-1", "2", "A", 10);
        Item("LOJA", "CP-2", "2", "B", 4);
        // An order still open: every movement table is read.
        Preparar("insert into produtos (empresa,numero,tipo,data,codigo,unidade,qtde) values "
                 "('LOJA','OP-0','Z','2025-04-01','B','UN',1)");
        OutraEstacao outra(banco->nome());
        QProgressBar barra;
        bool postou = false;
        // The signal is handled in the thread that runs the count, at the moment it moves the bar,
        // so the posts land inside the chosen step and are complete before the count goes on. The
        // flag keeps later movements of the bar in the same step from posting again.
        QObject::connect(&barra, &QProgressBar::valueChanged, [&] {
            if (postou || !barra.format().startsWith(QLatin1String(c.quando))) return;
            postou = true;
            for (const QString &sql : c.sql) EXPECT_TRUE(outra.Rodar(sql).isEmpty()) << qPrintable(sql);
        });
        ASSERT_TRUE(ContarSaldoEstoque("estoque", "9999-12-30", "", "", "", &barra));
        // The second case expects 10 both with and without the interruption, so the balance alone
        // would not show that the other station had posted at all.
        ASSERT_TRUE(postou);
        EXPECT_EQ(Saldo("A"), c.depois);
        EXPECT_EQ(Saldo("B"), 4);
        ASSERT_TRUE(ContarSaldoEstoque("estoque", "9999-12-30", "", "", "", nullptr));
        EXPECT_EQ(Saldo("A"), c.recontado);
    }
}

// A sale lands while the balances are being read and a production comes back to the same
// balance after the movements were read: the count's write finds the balance it read, so the
// movements must be of that same moment, or the sale is counted and the production is lost.
TEST_F(Contagem, SaldoQueSaiEVoltaDuranteALeituraFicaCerto) {
    Produto("A");
    Produto("B");
    Item("LOJA", "CP-1", "2", "A", 10);
    // Reading the balance table takes a while: the sale commits in the middle of it.
    Preparar("rename table estoque to estoque0");
    // sleep returns 0, so the condition holds for each row and the view shows the whole table,
    // only slowly. The other station writes to estoque0 directly and does not pay for the delay.
    Preparar("create view estoque as select * from estoque0 where sleep(0.3)=0");
    OutraEstacao outra(banco->nome());
    // The movement and its balance are committed together. A reader that works from one moment
    // therefore sees both or neither, which is what the count depends on.
    const auto unidade = [&](const QStringList &sql) {
        for (const QString &s : QStringList{"start transaction"} + sql + QStringList{"commit"})
            EXPECT_TRUE(outra.Rodar(s).isEmpty()) << qPrintable(s);
    };
    QProgressBar barra;
    int vistosNaLeitura = 0;
    bool voltou = false;
    QObject::connect(&barra, &QProgressBar::valueChanged, [&] {
        // The second movement of the bar within this step is the one used: the first may only
        // announce the step, while the next comes with the slow read under way.
        if (barra.format().startsWith(QStringLiteral("Contando Estoque Matéria prima")) && ++vistosNaLeitura == 2)
            unidade({"insert into vendadet (empresa,numero,tipo,codigo,qtde,unidade,data) values "
                     "('LOJA','VN-1','1','A',3,'UN','2025-04-01')",
                     "update estoque0 set saldo=saldo-3 where codigo='A'"});
        if (!voltou && barra.format().startsWith(QStringLiteral("Contando Estoque Ordem de Serviço"))) {
            voltou = true;
            unidade({"insert into produtos (empresa,numero,tipo,data,codigo,unidade,qtde,dataconclusao) values "
                     "('LOJA','OP-1','Z','2025-04-01','A','UN',3,'2025-04-02')",
                     "update estoque0 set saldo=saldo+3 where codigo='A'"});
        }
    });
    // A's balance goes 777, 774, 777, so the write finds the number it read. Movements taken after
    // the sale but before the production would be 10 - 3, and a wrong 7 would be written without
    // any sign of conflict.
    ASSERT_TRUE(ContarSaldoEstoque("estoque", "9999-12-30", "", "", "", &barra));
    ASSERT_GE(vistosNaLeitura, 2);
    ASSERT_TRUE(voltou);
    // 10 in, 3 sold, 3 made.
    EXPECT_EQ(Saldo("A"), 10);
}

// The write of the balances meets a sale holding rows in the other order: the server undoes
// the count's write, which is sent again once the sale is through, with no message.
TEST_F(Contagem, ImpasseNaGravacaoDosSaldosGravaDeNovo) {
    Produto("A");
    Produto("B");
    Item("LOJA", "CP-1", "2", "A", 10);
    Item("LOJA", "CP-2", "2", "B", 4);
    // The other station's own bulk makes it the heavier side: the server picks the count.
    Preparar("create table volume (recno int auto_increment primary key, x int) engine=InnoDB");
    OutraEstacao outra(banco->nome());
    outra.Enviar("start transaction");
    outra.Enviar("insert into volume (x) select seq from seq_1_to_300");
    // From here until its commit the other station holds B's row. The count can write A but has to
    // wait for B, which is half of the cycle.
    ASSERT_TRUE(outra.Rodar("update estoque set saldotmp=1 where codigo='B'").isEmpty());
    QProgressBar barra;
    bool pediu = false;
    QObject::connect(&barra, &QProgressBar::valueChanged, [&] {
        if (pediu || !barra.format().startsWith(QLatin1String("Finalizando contagem"))) return;
        // The statements are sent without waiting for their answers. Waiting here would stop the
        // count's own thread before it had locked A, and the two sides would not meet.
        pediu = true;
        // Once the count holds A and waits for B, the sale asks for A.
        outra.Enviar("do sleep(0.5)");
        outra.Enviar("update estoque set saldotmp=2 where codigo='A'");
        outra.Enviar("commit");
    });
    // This local one hides the fixture's member of the same name; the check below reads the
    // messages recorded here.
    RoteiroMensagens roteiro;
    EXPECT_TRUE(ContarSaldoEstoque("estoque", "9999-12-30", "", "", "", &barra));
    // No error from the other station means that it was not the side undone. The balances of 10
    // and 4 then show that the count's write went through on a later attempt.
    EXPECT_TRUE(outra.Aguardar().isEmpty());
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << qPrintable(roteiro.ultimoTexto());
    EXPECT_EQ(Saldo("A"), 10);
    EXPECT_EQ(Saldo("B"), 4);
}

// Another station holds the count for a while: this count waits and sees what it left.
// A count whose statement the server takes and then answers no more shows the program's wait
// within a few seconds, and "Desistir" ends it at once: its statements are cut, the user is
// told what became of the balances (as they were, or to be checked when the write itself was
// given up), and the next count finds the lock free.
TEST_F(Contagem, ServidorQueNaoRespondeMostraEsperaEDesistirEncerra) {
    std::unique_ptr<Rele> rele = ReleServidorTeste();
    // The count's connection goes through the relay, which can hold back the server's answer to a
    // chosen statement. The server itself goes on working, so a statement may take effect without
    // this side hearing of it.
    ASSERT_TRUE(ConectarPeloRele(db->Rede, *rele)) << db->Rede.Erro().text().toStdString();
    InstalarJanelaEspera();
    int janelas = 0;
    QString textoJanela;
    // Stands in for the user: it notes the text of the window and presses the button as soon as
    // the window appears. The counter shows that one silence opens one window.
    DefinirAoMostrarEspera([&](QWidget *janela) {
        ++janelas;
        if (auto *t = janela->findChild<QLabel *>()) textoJanela = t->text();
        ClicarBotao(janela, "Desistir");
    });
    for (const char *c : {"A", "B", "C", "D"}) {
        Produto(c);
        Item("LOJA", "CP-1", "2", c, 5);
    }
    // marca is the piece of the statement's text at which the relay falls silent. In the first
    // case the count is still reading, so nothing was written and 777 stays. In the second it is
    // the write itself: the server did it, the balance is 5, but the program cannot know and tells
    // the user to check.
    const struct {
        const char *marca, *mensagem;
        double saldo;
    } casos[] = {
        {"create temporary table saldoleitura", "os saldos continuam como estavam", 777},
        {"update estoque inner join saldonovo", "podem ter sido gravados, confira", 5},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.marca);
        Preparar("update estoque set saldo=777");
        janelas = 0;
        roteiro.mostradas.clear();
        rele->Armar(c.marca, Rele::Acao::Calar);
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_FALSE(ContarSaldoEstoque("estoque", "9999-12-30", "", "", "", nullptr));
        EXPECT_LT(relogio.elapsed(), 10000);
        EXPECT_EQ(janelas, 1);
        EXPECT_TRUE(textoJanela.contains("a contagem do estoque")) << textoJanela.toStdString();
        EXPECT_TRUE(roteiro.ultimoTexto().contains(c.mensagem)) << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_EQ(Saldo("A"), c.saldo);
        EsquecerDesistencia();
    }
    // After both interruptions a normal count must go through without showing the window. Had a
    // cut session kept the lock, this count would have to wait for it.
    janelas = 0;
    ASSERT_TRUE(ContarSaldoEstoque("estoque", "9999-12-30", "", "", "", nullptr));
    EXPECT_EQ(janelas, 0);
    for (const char *c : {"A", "B", "C", "D"}) EXPECT_EQ(Saldo(c), 5) << c;
    // The callback refers to local variables of this test, and both settings outlive it. They are
    // cleared so that a wait in a later test does not reach variables that are gone.
    DefinirAoMostrarEspera({});
    DefinirMostradorEspera({});
}

TEST_F(Contagem, DuasEstacoesContamUmaDeCadaVez) {
    Produto("A");
    Item("LOJA", "CP-1", "2", "A", 10);
    // The same name that the count locks. get_lock names hold for the whole server and not for one
    // database, so the database's name is part of it and counts of different databases do not stop
    // each other.
    const QString trava = banco->nome() + ".contagemsaldo";
    const QString nome = banco->nome();
    std::promise<void> travou;
    std::thread outra([&] {
        {
            // The connection is made inside the thread because Qt allows its use only in the
            // thread that created it. The inner block ends the connection and query objects before
            // removeDatabase, which must not find them still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", "outraestacao");
            db.setHostName(qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1"));
            db.setPort(qEnvironmentVariable("ZV_TEST_DB_PORT").toInt());
            db.setUserName(qEnvironmentVariable("ZV_TEST_DB_USER"));
            db.setPassword(qEnvironmentVariable("ZV_TEST_DB_PASSWORD"));
            db.setDatabaseName(nome);
            QSqlQuery q(db);
            if (db.open()) q.exec("select get_lock(" + ColocarAspas(trava) + ",10)");
            // Set whether or not the connection opened, so the main thread is not left waiting
            // forever on the promise.
            travou.set_value();
            // Holds the lock for a second and a half and only then posts 5 more, still under the
            // lock. A count that did not wait would return 10 instead of 15.
            QThread::msleep(1500);
            q.exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,unidade,data) values "
                   "('LOJA','CP-2','2','A',5,'UN','2025-04-01')");
            q.exec("do release_lock(" + ColocarAspas(trava) + ")");
            db.close();
        }
        QSqlDatabase::removeDatabase("outraestacao");
    });
    // Without this wait the count could take the lock first, and the test would measure nothing.
    travou.get_future().wait();
    QElapsedTimer relogio;
    relogio.start();
    const double saldo = RecontarProduto("A", "LOJA", false, false);
    const qint64 esperou = relogio.elapsed();
    // The thread is joined before the checks: a std::thread destroyed while still joinable ends
    // the whole program. The wait asked for below is 1000 and not 1500, since the clock starts a
    // little after the lock is taken.
    outra.join();
    EXPECT_EQ(saldo, 15);
    EXPECT_GE(esperou, 1000);

    // A station that cannot have the count in time keeps the balance it had.
    QSqlQuery q(banco->conexao());
    // The lock is taken on another connection than the count's. It belongs to a session, and the
    // session that has it could take it again at once without waiting.
    ASSERT_TRUE(q.exec("select get_lock(" + ColocarAspas(trava) + ",10)"));
    TravaBanco::Espera = 1;
    Preparar("update estoque set saldo=3");
    // The movements add up to 15, but without the lock nothing is counted: after the one-second
    // wait the stored 3 is returned and the row stays as it is.
    EXPECT_EQ(RecontarProduto("A", "LOJA", false, false), 3);
    EXPECT_EQ(Saldo("A"), 3);
    q.exec("do release_lock(" + ColocarAspas(trava) + ")");
}

}  // namespace

// Balances of today's count, frozen: one small set of movements that touches every rule, and
// the rows the count leaves in each of the ways it is called.
class ContagemRegras : public Contagem {
protected:
    void SetUp() override {
        Contagem::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // A relation of 12 that leads to no unit. It matches no product's unit, so an item in DZ
        // adds nothing.
        Preparar("insert into unidade (descricao,Relacao,Unidade) values ('DZ',12,null)");
    }
    // The same rows again, whatever a count before left.
    void Semear() {
        // Empties the tables instead of creating them again, so indexes and columns stay as they
        // are. unidade is not in the list because SetUp fills it once and no count here depends on
        // changing it.
        for (const char *t : {"estoque", "vendadet", "venda", "produtos", "matprima", "osdet", "os", "validade",
                              "saldohst"})
            Preparar(QStringLiteral("delete from ") + QLatin1String(t));
        // Only the form that counts into a copy creates this table. It has to be gone before that
        // form creates it again.
        Preparar("drop table if exists inventario");
        // Products: LOJA unless said; unit UN unless said.
        for (const char *c : {"ENT", "REL", "CX", "OUT", "LOT", "HIST", "PROD", "MPR", "OSM", "RES"}) Produto(c);
        Produto("PCT", "LOJA", "Mercadoria", "CX");
        Produto("SERV", "LOJA", "Serviço");
        Produto("MP", "LOJA", "Matéria Prima");
        Produto("OUT", "FILIAL");
        Produto("LOT", "FILIAL");
        // Written by hand because Produto puts quotes around the unit and could store the word
        // null but not a real null.
        Preparar("insert into estoque (codigo,empresa,tipoproduto,saldo,unidade) values ('NUL','LOJA','Mercadoria',"
                 "777,null)");
        // The exits of ENT are 0.25, 0.5, 1, 2 and so on to 64, each double the one before, so a
        // type that is lost or taken wrongly shows in the total. Entries of 25 less exits of
        // 127.75 plus the 50 of SN-1 give -52.75 up to April 30; the item of May adds 1000 when
        // there is no limit. The item without a date is left out even then.
        const char *vendas =
            // every kind: entries, exits, none, empty and missing types, dates past the limit or missing
            "('LOJA','CP-1','2','ENT',10,'UN',0,'','2025-04-01','','0'),('LOJA','CP-1','4','ENT',1,'UN',0,'',"
            "'2025-04-01','','0'),('LOJA','CP-1','7','ENT',2,'UN',null,'','2025-04-01','','0'),"
            "('LOJA','CP-1','B','ENT',3,'UN',0,'','2025-04-01','','0'),('LOJA','CP-1','F','ENT',4,'UN',0,'',"
            "'2025-04-01','','0'),('LOJA','CP-1','Z','ENT',5,'UN',0,'','2025-04-01','','0'),"
            "('LOJA','VN-1','0','ENT',0.25,'UN',0,'','2025-04-01','','0'),('LOJA','VN-1','1','ENT',0.5,'UN',0,"
            "'','2025-04-01','','0'),('LOJA','VN-1','5','ENT',1,'UN',0,'','2025-04-01','','0'),"
            "('LOJA','VN-1','6','ENT',2,'UN',0,'','2025-04-01','','0'),('LOJA','VN-1','8','ENT',4,'UN',0,'',"
            "'2025-04-01','','0'),('LOJA','VN-1','A','ENT',8,'UN',0,'','2025-04-01','','0'),"
            "('LOJA','VN-1','L','ENT',16,'UN',0,'','2025-04-01','','0'),('LOJA','VN-1','P','ENT',32,'UN',0,'',"
            "'2025-04-01','','0'),('LOJA','VN-1','U','ENT',64,'UN',0,'','2025-04-01','','0'),"
            "('LOJA','CP-1','3','ENT',100,'UN',0,'','2025-04-01','','0'),('LOJA','CP-1','9','ENT',100,'UN',0,'',"
            "'2025-04-01','','0'),('LOJA','CP-1','','ENT',100,'UN',0,'','2025-04-01','','0'),"
            "('LOJA','CP-1',null,'ENT',100,'UN',0,'','2025-04-01','','0'),('LOJA','CP-9','2','ENT',1000,'UN',0,"
            "'','2025-05-01','','0'),('LOJA','CP-9','2','ENT',2000,'UN',0,'',null,'','0'),"
            // relations to the product's unit
            "('LOJA','CP-2','2','REL',2,'PCT',12,'','2025-04-01','','0'),('LOJA','CP-2','2','REL',4,'UN',0.5,'',"
            "'2025-04-01','','0'),('LOJA','CP-2','1','REL',1,'UN',-1,'','2025-04-01','','0'),"
            "('LOJA','CP-2','2','REL',3,'KG',12,'','2025-04-01','','0'),"
            // the unit table
            "('LOJA','CP-3','2','CX',2,'CX',0,'','2025-04-01','','0'),('LOJA','CP-3','1','CX',1,'FD',0,'',"
            "'2025-04-01','','0'),('LOJA','CP-3','2','CX',5,'KG',0,'','2025-04-01','','0'),"
            "('LOJA','CP-3','1','CX',1,'UN',0,'','2025-04-01','','0'),('LOJA','CP-3','2','CX',1,'DZ',0,'',"
            "'2025-04-01','','0'),('LOJA','CP-4','2','PCT',2,'CX',0,'','2025-04-01','','0'),"
            "('LOJA','CP-4','2','PCT',12,'UN',0,'','2025-04-01','','0'),"
            // stock of another company
            "('LOJA','VN-2','1','OUT',3,'UN',0,'FILIAL','2025-04-01','','0'),('LOJA','VN-2','1','OUT',1,'UN',0,"
            "'LOJA','2025-04-01','','0'),('LOJA','VN-2','1','OUT',2,'UN',0,null,'2025-04-01','','0'),"
            "('LOJA','VN-2','1','OUT',1,'CX',12,'FILIAL','2025-04-01','','0'),('LOJA','VN-2','2','OUT',5,'UN',0,"
            "'FILIAL','2025-04-01','','0'),('LOJA','VN-5','1','OUT',1,'CX',0,'FILIAL','2025-04-01','','0'),"
            "('FILIAL','VN-3','1','OUT',4,'UN',0,'LOJA','2025-04-01','','0'),"
            // batches
            "('LOJA','CP-5','2','LOT',10,'UN',0,'','2025-04-01','L1','0'),('LOJA','VN-4','1','LOT',3,'UN',0,'',"
            "'2025-04-02','L1','0'),('LOJA','CP-5','2','LOT',2,'CX',12,'','2025-04-02','L2','0'),"
            "('LOJA','VN-4','1','LOT',1,'UN',0,'FILIAL','2025-04-02','L1','0'),"
            "('LOJA','CP-5','2','LOT',6,'UN',0,'','2025-05-02','L1','0'),"
            // history, services, raw material, no unit
            "('LOJA','CP-6','2','HIST',4,'UN',0,'','2025-04-01','','0'),('LOJA','CP-6','2','SERV',4,'UN',0,'',"
            "'2025-04-01','','0'),('LOJA','SN-1','2','MP',4,'UN',0,'','2025-04-01','','0'),"
            "('LOJA','SN-1','2','ENT',50,'UN',0,'','2025-04-01','','0'),"
            "('LOJA','CP-6','2','NUL',5,null,0,'','2025-04-01','','0'),('LOJA','CP-6','2','NUL',6,'',0,'',"
            "'2025-04-01','','0'),"
            // reservations
            "('LOJA','R1','H','RES',2,'UN',0,'','2025-04-01','','0'),('LOJA','R2','H','RES',3,'UN',0,'',"
            "'2025-04-01','','1'),('LOJA','R3','H','RES',4,'UN',0,'','2025-04-01','','0')";
        Preparar(QStringLiteral("insert into vendadet (empresa,numero,tipo,codigo,qtde,unidade,qtderelacionada,"
                                "empresabaixa,data,lote,converte) values ") +
                 vendas);
        // These rows decide what the fiscal mode sees. CP-1, CP-5, VN-2 and VN-5 have a number;
        // SN-1 has an empty one and a null. Of the reservations, R1 with an end date and R2 marked
        // as converted are held, 2 + 3 = 5, while R3 is neither and is not.
        Preparar("insert into venda (empresa,numero,data,pedidofim,nf,cupomfiscal) values "
                 "('LOJA','CP-1','2025-04-01',null,'123',''),('LOJA','VN-5','2025-04-01',null,'','77'),"
                 "('LOJA','SN-1','2025-04-01',null,'',null),('LOJA','R1','2025-04-01','2025-04-05','',''),"
                 "('LOJA','R2','2025-04-01',null,'',''),('LOJA','R3','2025-04-01',null,'',''),"
                 "('LOJA','CP-5','2025-04-01',null,'9',''),('LOJA','VN-2','2025-04-01',null,'10','')");
        // For PROD: OP-2 gives 6, OP-3 takes 1, OP-4 takes 2, and OP-6 gives one box of 12, which
        // makes 15. OP-1 is open, OP-7 has a type without stock, and OP-5 takes its 3 from FILIAL,
        // so none of them touches LOJA's balance.
        Preparar("insert into produtos (empresa,numero,tipo,data,codigo,unidade,qtde,qtderelacionada,lote,"
                 "empresabaixa,dataconclusao) values "
                 "('LOJA','OP-1','4','2025-04-01','PROD','UN',5,null,'','',null),"
                 "('LOJA','OP-2','4','2025-04-01','PROD','UN',6,0,'','','2025-04-02 10:00'),"
                 "('LOJA','OP-3','5','2025-04-01','PROD','UN',1,0,'','',null),"
                 "('LOJA','OP-4','1','2025-04-01','PROD','UN',2,0,'','LOJA',null),"
                 "('LOJA','OP-5','1','2025-04-01','PROD','UN',3,0,'','FILIAL',null),"
                 "('LOJA','OP-6','2','2025-04-01','PROD','CX',1,12,'','','2025-04-02'),"
                 "('LOJA','OP-7','3','2025-04-01','PROD','UN',9,0,'','','2025-04-02'),"
                 "('LOJA','OP-8','Z','2025-04-01','LOT','UN',4,0,'L1','','2025-04-02'),"
                 "('LOJA','OP-8','Z','2025-04-01','LOT','UN',100,0,'L2','',null),"
                 "('LOJA','OP-8','1','2025-04-01','LOT','UN',1,0,'L2','',null)");
        // The quantities are powers of two, so the result tells which lines counted: -15 is 1 + 2
        // + 4 + 8, the types 0, 1, A and the empty one. The null type, types 2 and 3, the line in
        // CX and FILIAL's line add nothing. With no date limit the 64 of May joins them: -79.
        Preparar("insert into matprima (empresa,numero,tipo,data,codigo,unidade,qtde,empresabaixa) values "
                 "('LOJA','OP-1','0','2025-04-01','MPR','UN',1,''),('LOJA','OP-1','1','2025-04-01','MPR','UN',2,''),"
                 "('LOJA','OR-1','3','2025-04-01','MPR','UN',50,''),('LOJA','OP-1','A','2025-04-01','MPR','UN',4,''),"
                 "('LOJA','OP-1','','2025-04-01','MPR','UN',8,''),('LOJA','OP-1',null,'2025-04-01','MPR','UN',16,''),"
                 "('LOJA','OP-1','2','2025-04-01','MPR','UN',32,''),('LOJA','OP-1','1','2025-05-01','MPR','UN',64,''),"
                 "('LOJA','OP-1','1','2025-04-01','MPR','CX',128,''),('FILIAL','OP-9','1','2025-04-01','MPR','UN',"
                 "256,'LOJA')");
        // For OSM up to April 30: areas 2 + 3, then 4 plain, one box without area 12, two boxes of
        // area 1.5 as 2 x 1.5 x 12 = 36, and 1 of type A, 58 in all. FD has relation 0 and types 2
        // and 3 do not count here. The 9 of May makes it 67.
        Preparar("insert into osdet (empresa,numero,tipo,data,codigo,unidade,qtde,metroquadrado,empresabaixa) values "
                 "('LOJA','OS-1','0','2025-04-01','OSM','UN',1,2,''),('LOJA','OS-1','0','2025-04-01','OSM','UN',1,3,''),"
                 "('LOJA','OS-2','0','2025-04-01','OSM','UN',4,0,'LOJA'),"
                 "('LOJA','OS-2','0','2025-04-01','OSM','CX',1,null,''),"
                 "('LOJA','OS-1','0','2025-04-01','OSM','CX',2,1.5,''),('LOJA','OS-2','A','2025-04-01','OSM','UN',1,0,''),"
                 "('LOJA','OS-2','2','2025-04-01','OSM','UN',5,0,''),('LOJA','OS-2','3','2025-04-01','OSM','UN',7,0,''),"
                 "('LOJA','OS-2','0','2025-04-01','OSM','FD',1,0,''),('LOJA','OS-2','0','2025-05-01','OSM','UN',9,0,''),"
                 "('LOJA','OS-2','0','2025-04-01','MP','UN',2,0,'')");
        Preparar("insert into os (empresa,numero,nf,cupomfiscal) values ('LOJA','OS-1','55',''),('LOJA','OS-2','','')");
        // The starting balances differ from anything counted, so an untouched batch can be told
        // from a recounted one. L3 has no movements and must end at 0 when batches are counted,
        // and the empty batch of ENT takes the items that name none.
        Preparar("insert into validade (Empresa,Codigo,Lote,Saldo) values ('LOJA','LOT','L1',999),"
                 "('LOJA','LOT','L2',5),('LOJA','LOT','L3',7),('FILIAL','LOT','L1',8),('LOJA','ENT','',50)");
        Preparar("insert into saldohst (codigo,empresa,saldo) values ('HIST','LOJA',100),('OUT','FILIAL',10)");
    }
    // One text for the whole outcome: balances, batches, and how many items still name their own
    // company as the stock company. The two closing counts must be 0, since the count turns such a
    // company into an empty one; the rows put in include one in each table.
    QString Linhas(const QString &tabela) {
        return Todas("select codigo,empresa,saldo,saldotmp,saldohistorico,reservado from " + tabela +
                     " order by codigo,empresa") +
               Todas("select empresa,codigo,lote,saldo from validade order by recno") +
               Todas("select count(*) from vendadet where empresabaixa=empresa") +
               Todas("select count(*) from osdet where empresabaixa=empresa");
    }
};

// Where these rows differ from what the count gave before, it lost movements: a product in no
// unit took either its items in no unit or those in an empty one (NUL), and the batches took
// only the production orders' movements once there were any, dropping the documents'.
TEST_F(ContagemRegras, SaldosDeCadaForma) {
    // Shared by two forms, because indexes may change how the rows are read but not the result.
    // OUT in LOJA is 5 - 1 - 2 - 4 = -2: an exit leaves the stock company named in it, but an
    // entry stays with the company of its document. Batch L1 is 10 - 3 - 1 + 6 + 4 = 16, as
    // batches go by the document's company even for FILIAL's exit.
    const char *const todasAsDatas =
        "CX|LOJA|23|23|0|0|\n"
        "ENT|LOJA|947.25|947.25|0|0|\n"
        "HIST|LOJA|104|4|100|0|\n"
        "LOT|FILIAL|-1|-1|0|0|\n"
        "LOT|LOJA|40|40|0|0|\n"
        "MP|LOJA|2|2|0|0|\n"
        "MPR|LOJA|-79|-79|0|0|\n"
        "NUL|LOJA|11|11|0|0|\n"
        "OSM|LOJA|-67|-67|0|0|\n"
        "OUT|FILIAL|-5|-15|10|0|\n"
        "OUT|LOJA|-2|-2|0|0|\n"
        "PCT|LOJA|2|2|0|0|\n"
        "PROD|LOJA|15|15|0|0|\n"
        "REL|LOJA|63|63|0|0|\n"
        "RES|LOJA|-9|-9|0|5|\n"
        "SERV|LOJA|0|4|0|0|\n"
        "LOJA|LOT|L1|16|\n"
        "LOJA|LOT|L2|23|\n"
        "LOJA|LOT|L3|0|\n"
        "FILIAL|LOT|L1|0|\n"
        "LOJA|ENT||947.25|\n"
        "0|\n"
        "0|\n";
    const struct {
        const char *forma;
        // Each form is a function without a result, which ASSERT_TRUE needs. A failure inside
        // leaves only that function, so the rows are still compared and the next form still runs.
        std::function<void()> contar;
        const char *tabela;
        const char *esperado;
    } formas[] = {
        {"até uma data", [] { ASSERT_TRUE(ContarSaldoEstoque("estoque", "2025-04-30", "", "", "", nullptr)); },
         "estoque",
             "CX|LOJA|23|23|0|0|\n"
             "ENT|LOJA|-52.75|-52.75|0|0|\n"
             "HIST|LOJA|104|4|100|0|\n"
             "LOT|FILIAL|-1|-1|0|0|\n"
             "LOT|LOJA|34|34|0|0|\n"
             "MP|LOJA|2|2|0|0|\n"
             "MPR|LOJA|-15|-15|0|0|\n"
             "NUL|LOJA|11|11|0|0|\n"
             "OSM|LOJA|-58|-58|0|0|\n"
             "OUT|FILIAL|-5|-15|10|0|\n"
             "OUT|LOJA|-2|-2|0|0|\n"
             "PCT|LOJA|2|2|0|0|\n"
             "PROD|LOJA|15|15|0|0|\n"
             "REL|LOJA|63|63|0|0|\n"
             "RES|LOJA|-9|-9|0|5|\n"
             "SERV|LOJA|0|4|0|0|\n"
             "LOJA|LOT|L1|999|\n"
             "LOJA|LOT|L2|5|\n"
             "LOJA|LOT|L3|7|\n"
             "FILIAL|LOT|L1|8|\n"
             "LOJA|ENT||50|\n"
             "0|\n"
             "0|\n"},
        {"todas as datas, com lotes",
         [] { ASSERT_TRUE(ContarSaldoEstoque("estoque", "9999-12-30", "", "", "", nullptr)); }, "estoque",
         todasAsDatas},
        // The indexes an installation has: the groups and the reservations read from them alone.
        {"todas as datas, pelos índices da instalação",
         [this] {
             // Added after the rows are in place and dropped again below, so the forms that come
             // later read without them.
             Preparar("alter table vendadet add index codigogrupo (codigo,empresa,unidade,tipo,empresabaixa,"
                      "qtderelacionada,lote,data,qtde), add index tiporeserva (tipo,codigo,empresa,converte,numero,"
                      "qtde)");
             ASSERT_TRUE(ContarSaldoEstoque("estoque", "9999-12-30", "", "", "", nullptr));
             Preparar("alter table vendadet drop index codigogrupo, drop index tiporeserva");
         },
         "estoque", todasAsDatas},
        {"fiscal numa cópia",
         [this] {
             // The copy takes the columns and rows but not the indexes. Balances go to the table
             // named in the call, and that is the one compared. OSM keeps only OS-1, 2 + 3 + 36 =
             // 41, while carried balances, production, reservations and raw material count as in
             // the other mode.
             Preparar("create table inventario select * from estoque");
             ASSERT_TRUE(ContarSaldoEstoque("inventario", "2025-04-30", "", "", "FISCAL", nullptr));
         },
         "inventario",
             "CX|LOJA|0|0|0|0|\n"
             "ENT|LOJA|25|25|0|0|\n"
             "HIST|LOJA|100|0|100|0|\n"
             "LOT|FILIAL|0|0|0|0|\n"
             "LOT|LOJA|37|37|0|0|\n"
             "MP|LOJA|2|2|0|0|\n"
             "MPR|LOJA|-15|-15|0|0|\n"
             "NUL|LOJA|0|0|0|0|\n"
             "OSM|LOJA|-41|-41|0|0|\n"
             "OUT|FILIAL|-5|-15|10|0|\n"
             "OUT|LOJA|2|2|0|0|\n"
             "PCT|LOJA|0|0|0|0|\n"
             "PROD|LOJA|15|15|0|0|\n"
             "REL|LOJA|0|0|0|0|\n"
             "RES|LOJA|0|0|0|5|\n"
             "SERV|LOJA|0|0|0|0|\n"
             "LOJA|LOT|L1|999|\n"
             "LOJA|LOT|L2|5|\n"
             "LOJA|LOT|L3|7|\n"
             "FILIAL|LOT|L1|8|\n"
             "LOJA|ENT||50|\n"
             "0|\n"
             "0|\n"},
        {"um produto",
         [] {
             // Just saldo is written for these products: OUT in FILIAL shows -15 + 10 = -5 while
             // its other columns stay at 0. Products not named here keep 777, yet RES still gets
             // its 5 in reservado. The batches are redone for LOT in LOJA, and FILIAL's keeps its
             // 8.
             for (const auto &[c, e] : {std::pair{"OUT", "FILIAL"}, {"OUT", "LOJA"}, {"LOT", "LOJA"}, {"OSM", "LOJA"},
                                        {"PROD", "LOJA"}, {"CX", "LOJA"}, {"MPR", "LOJA"}})
                 RecontarProduto(c, e, false, false);
         },
         "estoque",
             "CX|LOJA|23|0|0|0|\n"
             "ENT|LOJA|777|0|0|0|\n"
             "HIST|LOJA|777|0|0|0|\n"
             "LOT|FILIAL|777|0|0|0|\n"
             "LOT|LOJA|40|0|0|0|\n"
             "MP|LOJA|777|0|0|0|\n"
             "MPR|LOJA|-79|0|0|0|\n"
             "NUL|LOJA|777|0|0|0|\n"
             "OSM|LOJA|-67|0|0|0|\n"
             "OUT|FILIAL|-5|0|0|0|\n"
             "OUT|LOJA|-2|0|0|0|\n"
             "PCT|LOJA|777|0|0|0|\n"
             "PROD|LOJA|15|0|0|0|\n"
             "REL|LOJA|777|0|0|0|\n"
             "RES|LOJA|777|0|0|5|\n"
             "SERV|LOJA|777|0|0|0|\n"
             "LOJA|LOT|L1|16|\n"
             "LOJA|LOT|L2|23|\n"
             "LOJA|LOT|L3|0|\n"
             "FILIAL|LOT|L1|8|\n"
             "LOJA|ENT||50|\n"
             "0|\n"
             "0|\n"},
        {"uma condição",
         [] {
             // The condition chooses movements, not products: rows with nothing left to count are
             // written as 0 and not skipped. OUT in LOJA becomes 5 - 4 = 1, from the entry that
             // names FILIAL and the exit that FILIAL issued. Carried balances and reservations do
             // not go through the condition.
             ASSERT_TRUE(ContarSaldoEstoque("estoque", "9999-12-30", "",
                                            "(Empresa='FILIAL' or EmpresaBaixa='FILIAL')", "", nullptr));
         },
         "estoque",
             "CX|LOJA|0|0|0|0|\n"
             "ENT|LOJA|0|0|0|0|\n"
             "HIST|LOJA|100|0|100|0|\n"
             "LOT|FILIAL|-1|-1|0|0|\n"
             "LOT|LOJA|0|0|0|0|\n"
             "MP|LOJA|0|0|0|0|\n"
             "MPR|LOJA|0|0|0|0|\n"
             "NUL|LOJA|0|0|0|0|\n"
             "OSM|LOJA|0|0|0|0|\n"
             "OUT|FILIAL|-5|-15|10|0|\n"
             "OUT|LOJA|1|1|0|0|\n"
             "PCT|LOJA|0|0|0|0|\n"
             "PROD|LOJA|0|0|0|0|\n"
             "REL|LOJA|0|0|0|0|\n"
             "RES|LOJA|0|0|0|5|\n"
             "SERV|LOJA|0|0|0|0|\n"
             "LOJA|LOT|L1|-1|\n"
             "LOJA|LOT|L2|0|\n"
             "LOJA|LOT|L3|0|\n"
             "FILIAL|LOT|L1|0|\n"
             "LOJA|ENT||0|\n"
             "0|\n"
             "0|\n"},
    };
    for (const auto &f : formas) {
        SCOPED_TRACE(f.forma);
        // Each form starts from the same rows, since the one before has changed balances, batches
        // and stock companies.
        Semear();
        f.contar();
        const QString linhas = Linhas(f.tabela);
        // With this variable set, the rows obtained are printed in the layout of the expected
        // texts, before the comparison and whether or not it passes.
        if (qEnvironmentVariableIsSet("ZV_CAPTURAR")) std::printf("=== %s\n%s", f.forma, qPrintable(linhas));
        EXPECT_EQ(linhas, f.esperado);
    }
}
