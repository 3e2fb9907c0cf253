// The expression evaluator and its edit box.
#include "core/editexp.h"

#include <QtWidgets/QTableWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace zv;

TEST(AvaliarExpressao, ValoresEErros) {
    const double pi = std::numbers::pi;
    // Each failing formula also expects the value 0. "-2^2" is -4 because the power goes before
    // the sign, and "2^3^2" is 64 because powers run left to right: (2^3)^2 = 8^2. "SIN 2*3" takes
    // only the 2 as its argument.
    const struct {
        const char *formula;
        double valor;
        int erro;
    } casos[] = {
        {"2+3*4", 14, 0},         {"(2+3)*4", 20, 0},    {"-2^2", -4, 0},        {"2^-1", 0.5, 0},
        {"2^3^2", 64, 0},         {"2PI", 2 * pi, 0},    {"3(1+1)", 6, 0},       {"(2)(3)", 6, 0},
        {"(1+2]", 3, 0},          {"5!", 120, 0},        {"33!", 0, 7},          {"2.5!", 0, 6},
        {"3!!", 0, 2},            {"1 2+1", 13, 0},      {"1/0", 0, 9},          {"SQRT(-1)", 0, 8},
        {"0^2", 0, 8},            {"LNG(0)", 0, 7},      {"EXP(-90)", 0, 0},     {"SINX", 0, 5},
        {"2#3", 0, 1},            {"(1+2", 0, 3},        {"1+", 0, 2},           {"sin 0 + cos(0)", 1, 0},
        {"2EXP(1)", 2 * std::exp(1.0), 0}, {"1.5E2", 150, 0}, {"1E", 0, 4},     {"(-2)^3", -8, 0},
        {"(-2)^0.5", 0, 8},       {"FACT 4", 24, 0},     {"ACOS(-1)", pi, 0},    {"ASIN 2", 0, 8},
        {"1E30*1E30", 0, 7},      {".5+.5", 1, 0},       {"SIN 2*3", std::sin(2.0) * 3, 0},
        {"XYZ", 0, 5},            {"", 0, 2},
    };
    for (const auto &c : casos) {
        // Both start at -1, which no check below accepts, so a call that leaves either one unset
        // fails.
        int erro = -1, posicao = -1;
        const double v = AvaliarExpressao(QString::fromLatin1(c.formula), erro, posicao);
        EXPECT_EQ(erro, c.erro) << c.formula;
        EXPECT_NEAR(v, c.valor, 1e-9) << c.formula;
        // Position 0 means no error, so even the empty formula must report a position above 0.
        if (c.erro == 0) EXPECT_EQ(posicao, 0) << c.formula;
        else EXPECT_GT(posicao, 0) << c.formula;
    }
}

TEST(EditExp, VariaveisDaGradeEMascara) {
    QTableWidget grade(3, 3);
    // Row 1 holds the name in column 1 and its value in column 2; the other cells have no item.
    grade.setItem(1, 1, new QTableWidgetItem("taxa"));
    grade.setItem(1, 2, new QTableWidgetItem("10"));
    TEditExp caixa;
    caixa.VarGrid = &grade;
    caixa.UseVar = true;
    caixa.Mask = "#,##0.00";
    // The name matches in either case: 10*2 = 20, shown with a decimal comma.
    for (const char *texto : {"[TAXA]*2", "[taxa]*2"}) {
        caixa.setText(texto);
        EXPECT_EQ(caixa.FormatarResultado(), "20,00") << texto;
    }
    caixa.setText("1/0");
    // A failed formula still goes through the mask as zero; only Erro() tells it from a real 0.
    EXPECT_EQ(caixa.FormatarResultado(), "0,00");
    EXPECT_EQ(caixa.Erro(), 9);
    // With UseVar off the grid's 10 is not used, and without a mask zero has no decimals.
    caixa.UseVar = false;
    caixa.Mask.clear();
    caixa.setText("[TAXA]*2");
    EXPECT_EQ(caixa.FormatarResultado(), "0");
    caixa.setText("1/4");
    EXPECT_EQ(caixa.FormatarResultado(), "0,25");
}
