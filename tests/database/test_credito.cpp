// Customer credit and payment routines on small tables of their own.
#include "ambiente.h"

#include "core/credito.h"
#include "database/transacao.h"
#include "support/falhas.h"

using namespace zv;
using namespace zv::teste;

namespace {

// Runs the customer credit, card fee, loyalty bonus, payment method and dollar rate routines
// against small tables built by SetUp. SetUp fixes the server clock and the shared globals first,
// then creates the tables and seeds one customer, six payment methods and four receivables. The
// tests call the routines and read the outcome from return values, from globals such as
// CreditoDisponivel, from rows in recpag and from the messages caught by roteiro. Expected figures
// rest on the fixed date and the seeded amounts, so changing either shifts them.
class Credito : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be tested here before the database is used.
        if (HasFatalFailure() || IsSkipped()) return;
        // Overdue days are counted from this date: a receivable due on 4 March is 10 days late and
        // one due on 1 March is 13.
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), QTime(8, 0)));
        ApelidoUsuario = "ANA";
        // Defaults of a 2% fine and 0.1% interest a day, used when the customer row has a fine of
        // 0 and a negative interest.
        multaatraso = 2;
        JurosMora = 0.1;
        cartaoprincipal = "Cartões";
        cartaosecundario = "Taxas";
        Preparar("create table cliente (recno int auto_increment primary key, fantasia varchar(60), "
                 "LimiteCredito double, DiasJuros int, multa double, juros double, formapagamento varchar(30), "
                 "preco varchar(2))");
        Preparar("create table formapag (recno int auto_increment primary key, descricao varchar(30), "
                 "DebitarLimiteCreditoCliente varchar(1), Administracao double, ativo varchar(1), "
                 "usarvenda varchar(1), usarboleto varchar(1))");
        Preparar("create table recpag (recno int auto_increment primary key, Documento varchar(20), "
                 "Empresa varchar(15), DataDocumento date, Cliente varchar(60), Tipo varchar(1), "
                 "CustoPrincipal varchar(30), CustoSecundario varchar(30), Historico varchar(90), "
                 "FormaPagamento varchar(30), Datavencimento date, datapagamento date, NumeroDocumento varchar(20), "
                 "TipoLancamento varchar(15), Conciliado varchar(3), ClienteConta varchar(20), Operador varchar(20), "
                 "DataHoraAtualizado datetime, ValorPrevisto double, valorreal double, valororiginal double)");
        // Starts empty, so an option stays off until a test inserts its row with status 'T'.
        Preparar("create table cfblob (recno int auto_increment primary key, nome varchar(60), status varchar(1))");
        Preparar("create table clientefidelidade (recno int auto_increment primary key, fantasia varchar(60), "
                 "valorbonus double, valorutilizado double)");
        Preparar("create table dolar (recno int auto_increment primary key, data date, valor double)");
        // The rows cover a 5% fee, a 100% fee, a method that does not debit the limit, one with a
        // blank ativo and one barred from sales. CARTAO has ativo 'T' instead of 'S' and must
        // still pass as active.
        Preparar("insert into formapag (descricao,DebitarLimiteCreditoCliente,Administracao,ativo,usarvenda) values "
                 "('BOLETO','S',0,'S','S'), ('CHEQUE','N',0,'S','S'), ('CARTAO','S',5,'T','S'), "
                 "('VELHA','S',0,'','S'), ('SOCOMPRA','S',0,'S','N'), ('TUDO','S',100,'S','S')");
        Preparar("insert into cliente (fantasia,LimiteCredito,DiasJuros,multa,juros,formapagamento,preco) values "
                 "('JOAO',1000,0,2,0.1,'BOLETO','2')");
        // Two open receivables of 300, one 10 days overdue; one by a method that does not debit.
        Preparar("insert into recpag (Cliente,Tipo,FormaPagamento,Datavencimento,ValorPrevisto) values "
                 "('JOAO','2','BOLETO','2025-03-04',300), ('JOAO','8','BOLETO','2025-04-01',300), "
                 "('JOAO','2','CHEQUE','2025-03-01',50), ('JOAO','4','BOLETO','2025-01-01',999)");
    }
    RoteiroMensagens roteiro;
};

TEST_F(Credito, LimiteMultaJurosEDiasDeCarencia) {
    QString resumo;
    EXPECT_TRUE(VerificarLimiteCredito("JOAO", resumo));
    // The first figure is the plain sum 300 + 300. The second adds late charges on the overdue
    // one, 300 * 2% = 6 and 10 days * 300 * 0.1% = 3, giving 609. CHEQUE does not debit the limit
    // and the Tipo 4 row is not counted.
    EXPECT_EQ(resumo, "[600](609)");
    // Late charges use up the limit too: 1000 - 609 = 391.
    EXPECT_EQ(CreditoDisponivel, "391");
    EXPECT_EQ(CreditoDisponivelVida, "391");
    EXPECT_EQ(LimiteCreditoTexto, "1000");

    // Ten days late falls within 15 days of grace, so neither fine nor interest is added.
    Preparar("update cliente set DiasJuros=15");
    VerificarLimiteCredito("JOAO", resumo);
    EXPECT_EQ(resumo, "[600](600)");

    // Without a limit every receivable counts and no credit is given; defaults fill fine and interest.
    Preparar("update cliente set LimiteCredito=0, DiasJuros=0, multa=0, juros=-1");
    VerificarLimiteCredito("JOAO", resumo);
    EXPECT_EQ(resumo, "[650](660,65)");  // 609 + 50 + 50*2% + 13 days * 50 * 0.1%
    EXPECT_EQ(CreditoDisponivel, "");

    VerificarLimiteCredito("NINGUEM", resumo);
    EXPECT_EQ(resumo, "[0](0)");
    // The quotes must be matched as part of the name. Were they to alter the condition,
    // receivables would be summed and the total would not be zero.
    VerificarLimiteCredito("x' or '1'='1", resumo);
    EXPECT_EQ(resumo, "[0](0)");
}

TEST_F(Credito, TaxaDeCartaoEValorCheioUmaVez) {
    Preparar("insert into cfblob (nome,status) values ('vidaclientebaixacartaovalorcheio','T')");
    // The second pass repeats the document: the full value row of 100 is posted once, while the
    // fee pair of Tipo 3 and 4 is posted again, giving 3 + 2 = 5 rows.
    for (int i = 0; i < 2; ++i)
        LancarTaxaCartao("DOC-1", "Loja", "JOAO", "CARTAO", "20/03/2025", "123-4", "5,00", "100,00", false);
    EXPECT_EQ(Valor("select group_concat(concat(Tipo,':',TipoLancamento,':',ValorPrevisto,':',ClienteConta) "
                    "order by recno separator ' ') from recpag where Documento='DOC-1'"),
              "4:NORMAL:100:XXX-XXX-XXX-XXX 3:DISTRIBUIDO:5:123-4 4:DISTRIBUIDO:5:123-4 "
              "3:DISTRIBUIDO:5:123-4 4:DISTRIBUIDO:5:123-4");
    EXPECT_EQ(Valor("select concat(CustoPrincipal,'/',Operador,'/',datapagamento,'/',DataDocumento) from recpag "
                    "where Documento='DOC-1' and Tipo='3' limit 1"),
              "Cartões/ANA/2025-03-20/2025-03-14");
    // With the last argument true, a new document gets two rows instead of three, even with the
    // option on.
    LancarTaxaCartao("DOC-2", "Loja", "JOAO", "CARTAO", "20/03/2025", "123-4", "5,00", "100,00", true);
    EXPECT_EQ(Valor("select count(*) from recpag where Documento='DOC-2'"), "2");
}

// A refused row makes the fee routine fail, and its transaction leaves no fee row behind.
TEST_F(Credito, TaxaDeCartaoRecusadaNaoFicaPelaMetade) {
    Preparar("insert into cfblob (nome,status) values ('vidaclientebaixacartaovalorcheio','T')");
    // One call on a new document inserts three rows, so n makes the first, second and third insert
    // fail in turn.
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const FalhaEscrita recusa(banco->conexao(), "recpag", "insert", n);
        EXPECT_FALSE(ExecutaTransacao(&db->Rede, [] {
            return LancarTaxaCartao("DOC-1", "Loja", "JOAO", "CARTAO", "20/03/2025", "123-4", "5,00", "100,00", false);
        }));
        // A row left over here would also upset the next round, where the full value would count
        // as already posted and fewer inserts would run.
        EXPECT_EQ(Valor("select count(*) from recpag where Documento='DOC-1'"), "0");
    }
}

TEST_F(Credito, LimiteQueNaoPodeSerLidoNaoViraCredito) {
    // A receivables table that cannot be read (a view left without its table).
    Preparar("rename table recpag to recpag_antiga");
    Preparar("create view recpag as select * from recpag_antiga");
    Preparar("drop table recpag_antiga");
    // The old text shows that a failed check clears the output instead of leaving it.
    QString resumo = "velho";
    EXPECT_FALSE(VerificarLimiteCredito("JOAO", resumo));
    EXPECT_EQ(resumo, "");
    EXPECT_EQ(CreditoDisponivel, "");  // not the whole limit of 1000
    EXPECT_TRUE(roteiro.ultimoTexto().contains("não foi possível verificar o limite de crédito"));
}

TEST_F(Credito, TaxaDaFormaBonusPadroesEDolar) {
    // The fee is a share of the gross amount, so 95 is divided by 1 - 5% to give 100; adding 5% to
    // 95 would give only 99.75.
    EXPECT_DOUBLE_EQ(CalcularTaxaFormaPagamento("CARTAO", "rede", "0", 95, "recpag"), 100);
    EXPECT_DOUBLE_EQ(CalcularTaxaFormaPagamento("BOLETO", "rede", "0", 95, "recpag"), 95);
    // A 100% fee would mean dividing by zero, so the amount comes back unchanged.
    EXPECT_DOUBLE_EQ(CalcularTaxaFormaPagamento("TUDO", "rede", "0", 95, "recpag"), 95);
    Preparar("insert into recpag (Cliente,valororiginal,valorprevisto,valorreal) values ('X',97,95,0)");
    const QString recno = Valor("select max(recno) from recpag");
    // With the recno of a stored row, its valororiginal of 97 wins over the 100 that the rate
    // would give.
    EXPECT_DOUBLE_EQ(CalcularTaxaFormaPagamento("CARTAO", "rede", recno, 95, "select * from recpag where x=1"), 97);

    Preparar("insert into clientefidelidade (fantasia,valorbonus,valorutilizado) values "
             "('JOAO',10,4), ('JOAO',5,5), ('MARIA',3,0)");
    // JOAO has 10 - 4 = 6 and 5 - 5 = 0 left, MARIA's 3 is not added, and the spaces around the
    // name are ignored.
    EXPECT_DOUBLE_EQ(CalcularBonusFidelidade(" JOAO "), 6);

    ObterPadraoCliente("JOAO");
    EXPECT_EQ(FormaPagamentoCliente + "/" + PrecoCliente, "BOLETO/2");
    // An unknown customer must clear both globals, or BOLETO/2 from the call before would stay.
    ObterPadraoCliente("NINGUEM");
    EXPECT_EQ(FormaPagamentoCliente + "/" + PrecoCliente, "/");

    EXPECT_TRUE(ValidarFormaPagamento("CARTAO"));
    const struct { const char *forma, *fim; } recusas[] = {
        {"NADA", "não encontrada. Verifique !!!"},
        {"VELHA", "definida como inativa. Verifique !!!"},
        {"SOCOMPRA", "definida como não pode ser usado pra venda. Verifique !!!"},
    };
    for (const auto &r : recusas) {
        EXPECT_FALSE(ValidarFormaPagamento(r.forma));
        EXPECT_EQ(roteiro.ultimoTexto(), QString("ANA Forma de pagamento [ %1 ] %2").arg(r.forma, QString::fromUtf8(r.fim)));
    }

    Preparar("insert into dolar (data,valor) values ('2025-03-14',5.75), ('2025-03-13',0)");
    EXPECT_DOUBLE_EQ(ObterCotacaoDolar("14/03/2025", "S"), 5.75);
    EXPECT_DOUBLE_EQ(ObterCotacaoDolar("13/03/2025", "S"), 1);
    EXPECT_TRUE(roteiro.ultimoTexto().contains("data sem valor do dolar"));
    EXPECT_DOUBLE_EQ(ObterCotacaoDolar("12/03/2025", "S"), 1);
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA data [2025-03-12] não encontrada na tabela de dolar, assumido valor 1 para o dolar do dia !!!");
    // With this option on, the stored 5.75 is passed over and the rate is 1.
    Preparar("insert into cfblob (nome,status) values ('converterdolar','T')");
    EXPECT_DOUBLE_EQ(ObterCotacaoDolar("14/03/2025", "S"), 1);
}

}  // namespace
