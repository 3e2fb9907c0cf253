// The receipts' text, line by line, from the rules of each wording.
#include "finance/BaixaReceber.h"
#include "finance/Recibos.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

// Checks the printed text of the receipts as whole lists of lines, and the overdue value of a
// receivable as numbers. The receipt tests start from the same sample data, change a few fields
// and compare the returned lines by index, so every blank line and leading space counts.
// Separators, signature block and trailing blanks are built by small helpers, since the settlement
// and postponement receipts share them. The last test stands apart and runs a table of cases
// through the fine and interest calculation.
const QString Recibo2 = "  " + QString(46, '=');
const QString Recibo1 = "  " + QString(46, '-');
const QString R0 = QString(46, '=');
const QString H = "  Fatura             Emissao  Vencto.    Valor  ";

// Returns a fresh copy per call, so a test can alter its data without touching another. Amounts
// come both as printed text and as a number, and a test that changes one has to keep the other in
// step where both matter. The NORMAL row is a settled or postponed instalment, the DISTRIBUIDOR
// row the document that pays for it.
DadosRecibo Dados() {
    DadosRecibo d;
    d.empresa = "ZELVAR LTDA";
    d.endereco = "RUA A, 1";
    d.cidade = "SAO PAULO";
    d.data = "14/03/2025";
    d.hora = "08:00:00";
    d.apelido = "ANA";
    d.maquina = "a0";
    d.cliente = "MARIA";
    d.simbolo = "R$";
    d.debito = "40,00";
    d.valorDebito = 40;
    d.limite = "500,00";
    d.valorLimite = 500;
    d.parcelas = {{"OS-1-F01", QDate(2025, 3, 1), QDate(2025, 3, 10), 1234.5, "NORMAL"},
                  {"OS-1-F01D01", QDate(2025, 3, 14), QDate(2025, 3, 14), 60, "DISTRIBUIDOR"}};
    return d;
}

// Six lines, with the signer's name on the last; the index checks further down rely on that count.
QStringList Assinatura(const QString &quem) {
    return {"   SAO PAULO  14/03/2025", "", "", "", "     ---------------------------------------  ", "    " + quem};
}

// These lines hold one space, not an empty string, and the comparisons tell the two apart.
QStringList Brancos(int n) { return QStringList(n, " "); }

// The 17 and 19 blanks before company and address centre them in 46 columns, rounding down: (46 -
// 11) / 2 = 17 and (46 - 8) / 2 = 19, after one fixed leading space.
TEST(Recibos, PagamentoTotalComSaldoELimite) {
    QStringList esperado = QStringList{" ", " ", " ", " " + QString(17, ' ') + "ZELVAR LTDA",
                                       " " + QString(19, ' ') + "RUA A, 1", Recibo2, "         Recibo de Pagamento de Faturas",
                                       Recibo1, "  Caixa...:ANA (a0)", "  Emissao : 14/03/2025      Hora  : 08:00:00",
                                       "  Cliente : MARIA", Recibo2, "  Valor Pago : 1.234,50", " ",
                                       "    Recebemos do cliente acima citado a Impor-",
                                       "  tancia de R$ 1.234,50, referente ao Pagamento de",
                                       "  faturas descriminadas abaixo.",
                                       "    Pelo que dou plena e total quitacao do refe-", "  rido pagamento.", "",
                                       "    Ficando ainda pendente um saldo devedor de", "  R$ 40,00", ""} +
                           Assinatura("ANA") +
                           QStringList{"", Recibo1, "  Limite de Credito...........: 500,00", Recibo1,
                                       "                Parcelas Baixadas               ", Recibo1, H, Recibo1,
                                       " OS-1-F01        01/03/25 10/03/25 1.234,50", Recibo1,
                                       "              Documento do Pagamento            ", Recibo1, H, Recibo1,
                                       " OS-1-F01D01     14/03/25 14/03/25    60,00", Recibo1} +
                           Brancos(6);
    // A third argument of 0 means there is no larger total to compare with, so the 1.234,50 counts
    // as full payment.
    const QStringList texto = TextoReciboTotal(Dados(), 1234.5, 0);
    // Stops the test on a length mismatch, because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(texto.size(), esperado.size()) << texto.join('\n').toStdString();
    for (int i = 0; i < texto.size(); ++i) EXPECT_EQ(texto[i], esperado[i]) << "linha " << i;
    // The total of a multiple settlement paid in full keeps the full wording.
    EXPECT_EQ(TextoReciboTotal(Dados(), 1234.5, 1234.5), texto);
}

TEST(Recibos, PagamentoParcialSemDebitoESemLimite) {
    DadosRecibo d = Dados();
    // The text in limite stays at 500,00; the zero in the number alone must make the limit block
    // disappear.
    d.valorLimite = 0;
    // Paying 60 against a total of 100 selects the partial wording, which drops the quittance
    // sentence.
    const QStringList parcial = TextoReciboTotal(d, 60, 100);
    const QStringList meio = parcial.mid(12, 9);
    EXPECT_EQ(meio, (QStringList{"  Valor Pago : 60,00", " ", "    Recebemos do cliente acima citado a Impor-",
                                 "  tancia de R$ 60,00, referente ao Pagamento ", "  Parcial das Faturas listadas abaixo.",
                                 "    Ficando ainda pendente um saldo devedor de", "  R$ 40,00", "", ""}));
    EXPECT_EQ(parcial.mid(21, 6), Assinatura("ANA"));
    // Without a limit, the framed line shows the outstanding balance instead.
    EXPECT_EQ(parcial.mid(27, 5), (QStringList{"", "", Recibo1, "  Saldo Devedor...............: 40,00", Recibo1}));
    // Joining first turns this into a substring search; contains on the list itself would match
    // entire lines only.
    EXPECT_FALSE(parcial.join('\n').contains("Limite de Credito"));
    // Paid in full with nothing left: no pending debt lines; a long company name gets one blank only.
    d.debito = "0,00";
    d.valorDebito = 0;
    // With 50 characters the name is wider than the 46 columns, so no centring blanks are left to
    // add.
    d.empresa = QString(50, 'E');
    const QStringList total = TextoReciboTotal(d, 60, 0);
    EXPECT_FALSE(total.join('\n').contains("Ficando ainda pendente"));
    EXPECT_EQ(total[3], " " + QString(50, 'E'));
}

TEST(Recibos, ProrrogacaoUnicaEDistribuida) {
    DadosRecibo d = Dados();
    d.cliente = QString("ABCDEFGHIJ").repeated(4);
    // The 40-character name must be cut to 35, both in the heading and where the customer signs.
    const QString cortado = d.cliente.left(35);
    // The second argument picks the cashier copy, the third the distributed layout. With both
    // false, the two rows are listed together under one title, whatever their type.
    const QStringList cliente = TextoReciboProrrogacao(d, false, false);
    QStringList esperado = QStringList{" ", " ", " " + QString(17, ' ') + "ZELVAR LTDA",
                                       " " + QString(19, ' ') + "RUA A, 1", Recibo2,
                                       "       Recibo de Prorrogacao de Pagamento", Recibo1, "  Caixa...:ANA (a0)",
                                       "  Emissao : 14/03/2025      Hora  : 08:00:00", "  Cliente : " + cortado, R0,
                                       "               Via do Cliente ", R0,
                                       "  Fora(m) Prorrogado(s) o(s) valor(es) abaixo ", "  Descriminados.", "",
                                       "    Totalizando saldo devedor de R$ 40,00", ""} +
                           Assinatura("ANA") +
                           QStringList{"", Recibo1, "  Limite de Credito...........: 500,00", Recibo1,
                                       "               Parcelas Prorrogadas             ", Recibo1, H, Recibo1,
                                       " OS-1-F01        01/03/25 10/03/25 1.234,50",
                                       " OS-1-F01D01     14/03/25 14/03/25    60,00", Recibo1} +
                           Brancos(18);
    ASSERT_EQ(cliente.size(), esperado.size()) << cliente.join('\n').toStdString();
    for (int i = 0; i < cliente.size(); ++i) EXPECT_EQ(cliente[i], esperado[i]) << "linha " << i;
    // The cashier copy is signed by the customer.
    const QStringList caixa = TextoReciboProrrogacao(d, true, false);
    EXPECT_EQ(caixa[11], "                Via do Caixa  ");
    EXPECT_EQ(caixa[23], "    " + cortado);
    // Distributed: the postponed rows and the paying document apart; an empty part is left out.
    const QStringList distribuido = TextoReciboProrrogacao(d, false, true);
    // indexOf compares complete lines, so the padding of the title must match too. It gives -1
    // when the title is absent, which the assertions below catch before the result is used as an
    // index.
    const int prorrogadas = distribuido.indexOf("               Parcelas Prorrogadas             ");
    const int documento = distribuido.indexOf("              Documento do Pagamento            ");
    ASSERT_GT(prorrogadas, 0);
    ASSERT_GT(documento, prorrogadas);
    // Title, rule, column header and rule come first, which puts the first row four lines after
    // the title.
    EXPECT_EQ(distribuido[prorrogadas + 4], " OS-1-F01        01/03/25 10/03/25 1.234,50");
    // A rule straight after the first row proves that the paying document was not listed here as
    // well.
    EXPECT_EQ(distribuido[prorrogadas + 5], Recibo1);
    EXPECT_EQ(distribuido[documento + 4], " OS-1-F01D01     14/03/25 14/03/25    60,00");
    // Leaves just the DISTRIBUIDOR row, so the postponed part has nothing to show and its title
    // must go.
    d.parcelas.removeFirst();
    EXPECT_FALSE(TextoReciboProrrogacao(d, false, true).contains("               Parcelas Prorrogadas             "));
}

// The fine is charged once and the interest is simple, per day: 10 days give 100 + 2 + 10 x 0.33 =
// 105.30. Grace only decides whether anything is charged. At 6 days with 5 of grace all 6 count,
// giving 108 and not 103.
TEST(ValorAtualReceber, MultaEJurosDepoisDaCarencia) {
    const QDate hoje(2025, 3, 14);
    const struct {
        const char *caso;
        int diasAtraso, carencia;
        double multa, juros, valor;
    } casos[] = {
        {"10 dias, 2 % e 0,33 % ao dia", 10, 0, 2, 0.33, 105.30},
        {"vence hoje", 0, 0, 2, 0.33, 100},
        {"a vencer", -5, 0, 2, 0.33, 100},
        {"dentro da carência", 5, 5, 2, 1, 100},
        {"um dia além da carência conta todos os dias", 6, 5, 2, 1, 108},
        {"taxas zeradas", 30, 0, 0, 0, 100},
        {"só juros", 3, 0, 0, 1, 103},
    };
    // The due date is counted back from a fixed today, so a negative delay lies in the future and
    // the result does not depend on the clock.
    for (const auto &c : casos)
        EXPECT_NEAR(ValorAtualReceber(100, hoje.addDays(-c.diasAtraso), hoje, c.multa, c.juros, c.carencia), c.valor,
                    1e-9)
            << c.caso;
}

}  // namespace
