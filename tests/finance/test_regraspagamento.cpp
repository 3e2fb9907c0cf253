// The payment form's arithmetic: line codes, weekend moves, the receivable decision, the
// card and instalment splits, interest, discounts and the fixed-point amounts of posting.
#include "finance/RegrasPagamento.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

// Pins down the calculations behind the payment form with fixed inputs and expected results,
// mostly as small tables. The functions are called directly with plain values, and the tests share
// no state. Split amounts pass through this helper, which prints them with four decimals, so a
// list compares as one string and a leftover fraction of a cent would show up.
QString Lista(const QList<double> &valores) {
    QStringList t;
    for (double v : valores) t << QString::number(v, 'f', 4);
    return t.join(QLatin1Char(' '));
}

// Just the last character is counted up: the 9 of F09 becomes 10, which lengthens the code to
// F010. A final letter is replaced by 1, and an empty code starts at 1.
TEST(RegrasPagamento, CodigoDaLinhaIncluida) {
    const struct {
        const char *ultimo, *proximo;
    } casos[] = {{"OS-00000001/A-F09", "OS-00000001/A-F010"}, {"C.CLIENTE", "C.CLIENT1"}, {"", "1"},
                 {"OS-00000001/A-F01", "OS-00000001/A-F02"}};
    for (const auto &c : casos) EXPECT_EQ(ProximoDocumentoLinha(QString::fromUtf8(c.ultimo)), c.proximo) << c.ultimo;
}

// Saturday moves two days and Sunday one, here across the end of the month; a Friday stays put.
TEST(RegrasPagamento, FimDeSemanaVaiParaSegunda) {
    const QDate sabado(2025, 5, 31), domingo(2025, 6, 1), sexta(2025, 5, 30);
    EXPECT_EQ(sabado.addDays(DiasAteSegunda(sabado)), QDate(2025, 6, 2));
    EXPECT_EQ(domingo.addDays(DiasAteSegunda(domingo)), QDate(2025, 6, 2));
    EXPECT_EQ(DiasAteSegunda(sexta), 0);
}

// The first two rows are receivable because of their query, even without a customer. For the plain
// query the customer, type and caption decide: V needs a customer, and type 2 is refused even with
// one.
TEST(RegrasPagamento, ReceberOuPagar) {
    const char *f8 = "F8 - Distribua os Valores acima para Contas a Receber / Recebidas";
    const char *generico = "F8 - Distribua os Valores acima para Contas Pagar / Receber...";
    const struct {
        const char *sql, *cliente, *tipo, *legenda;
        bool receber;
    } casos[] = {
        {"select * from atendcli where Numero='1'", "", "S", generico, true},
        {"select * from producao where concluido='S'", "", "2", generico, true},
        {"select * from producao", "JOAO", "V", generico, true},
        {"select * from producao", "JOAO", "", generico, true},
        {"select * from producao", "JOAO", "2", generico, false},
        {"select * from producao", "JOAO", "Z", f8, true},
        {"select * from producao", "", "V", generico, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DecideReceber(c.sql, c.cliente, c.tipo, QString::fromUtf8(c.legenda)), c.receber)
            << c.sql << " " << c.cliente << " " << c.tipo;
}

// Empty and zero offsets are skipped. Unreadable text is handed back through the pointer, while
// the valid offsets are still returned.
TEST(RegrasPagamento, PrazosNaOrdemEmQueForamPreenchidos) {
    QString invalido;
    EXPECT_EQ(PrazosPreenchidos({"", "30", "", "60"}, &invalido), (QList<int>{30, 60}));
    EXPECT_TRUE(invalido.isEmpty());
    EXPECT_EQ(PrazosPreenchidos({"0", "30", "x"}, &invalido), (QList<int>{30}));
    EXPECT_EQ(invalido, "x");
}

TEST(RegrasPagamento, Divisoes) {
    // Card: cut to cents, fee after the split, the rest on the last one.
    EXPECT_EQ(Lista(ValoresCartao(100, 0, 3, 3)), "32.3300 32.3300 32.3400");
    EXPECT_EQ(Lista(ValoresCartao(100, 10, 3, 0)), "30.0000 30.0000 30.0000");
    // Counted: rounded to cents, the rest (also negative) on the last one.
    EXPECT_EQ(Lista(ValoresContados(100, 3)), "33.3300 33.3300 33.3400");
    // 200 / 3 rounds up to 66.67, so two parts make 133.34 and the last drops to 66.66 to keep the
    // sum.
    EXPECT_EQ(Lista(ValoresContados(200, 3)), "66.6700 66.6700 66.6600");
    // Offsets: cut to cents, the last one what is left.
    EXPECT_EQ(Lista(ValoresPrazos(100, 3)), "33.3300 33.3300 33.3400");
    EXPECT_EQ(Lista(ValoresPrazos(90, 3)), "30.0000 30.0000 30.0000");
    EXPECT_EQ(Lista(ValoresPrazos(55.55, 1)), "55.5500");
}

// Each date is counted from the start, not from the previous due date; otherwise the 28th of
// February would carry over and March would lose its 31st.
TEST(RegrasPagamento, VencimentoMensalNoDiaDoInicio) {
    const QDate inicio(2025, 1, 31);
    EXPECT_EQ(VencimentoMensal(inicio, 1), QDate(2025, 2, 28));
    EXPECT_EQ(VencimentoMensal(inicio, 2), QDate(2025, 3, 31));
    EXPECT_EQ(VencimentoMensal(inicio, 3), QDate(2025, 4, 30));
    EXPECT_EQ(VencimentoMensal(QDate(2024, 11, 15), 2), QDate(2025, 1, 15));
}

TEST(RegrasPagamento, JurosEDescontos) {
    const QDate hoje(2025, 3, 14);
    // 30 days at 3 % a month give the full 3. The next check shows that a date before today lowers
    // the value instead of leaving it at 100.
    EXPECT_DOUBLE_EQ(ValorComJuros(100, QDate(2025, 4, 13), hoje, 3), 103);
    EXPECT_LT(ValorComJuros(100, QDate(2025, 3, 4), hoje, 3), 100);
    // The discount of 9.999 counts as 9.99, leaving 90.00; rounding 89.991 to the nearest cent
    // would give 89.99.
    EXPECT_DOUBLE_EQ(ValorComDesconto(99.99, 10), 90.00);
    EXPECT_DOUBLE_EQ(PercentualDesconto(15, 0, 100), 15);
    // A zero base yields 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(PercentualDesconto(10, 0, 0), 0);
}

// 0.03125 and 0.09375 are exact in binary, so these are true ties and really exercise rounding to
// the even neighbour.
TEST(RegrasPagamento, DezMilesimosMetadeParaOPar) {
    EXPECT_EQ(DezMilesimos(100.01), 1000100);
    EXPECT_EQ(DezMilesimos(99.99), 999900);
    EXPECT_EQ(DezMilesimos(0.03125), 312);  // 312,5 -> 312
    EXPECT_EQ(DezMilesimos(0.09375), 938);  // 937,5 -> 938
    EXPECT_EQ(DezMilesimos(-0.03125), -312);
}

// On the receivable side the OR prefix gives 0 despite the amount. Otherwise a nonzero amount,
// even 1, selects the higher code of each pair: 4 over 2, 3 over 1.
TEST(RegrasPagamento, TipoDaLinha) {
    EXPECT_EQ(TipoLancamentoLinha(true, "OR-00000001/A", 1000000), "0");
    EXPECT_EQ(TipoLancamentoLinha(true, "OS-00000001/A", 1000000), "4");
    EXPECT_EQ(TipoLancamentoLinha(true, "OS-00000001/A", 0), "2");
    EXPECT_EQ(TipoLancamentoLinha(false, "CP-00000001/A", 1), "3");
    EXPECT_EQ(TipoLancamentoLinha(false, "CP-00000001/A", 0), "1");
}

}  // namespace
