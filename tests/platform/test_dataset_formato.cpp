// Texts of field values: display formats, typed text and edit masks.
#include "platform/sql/formatocampo.h"

#include <gtest/gtest.h>

using namespace zv::sql;

// Masks are written with a point for decimals and a comma for thousands, and the text comes out
// the other way round. A # shows a digit where there is one, so 0.5 through #.00 starts at the
// comma, while 0 fills its place, so 7 through 00 gives 07. Semicolons part the positive, negative
// and zero sections; the negative one brings its own sign, so -3 becomes (3,00) with no minus.
TEST(FormatoCampo, NumerosPelaMascaraDeExibicao) {
    const struct { double valor; const char *formato; const char *texto; } casos[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {-1234.5, "#,##0.00", "-1.234,50"},
        {1234567.891, "#,##0.###", "1.234.567,891"},
        {2.5, "0.##", "2,5"},
        {1.005, "0.00", "1,01"},       // half away from zero despite binary noise
        {-0.001, "0.00", "0,00"},      // no sign on a zero
        {0.5, "#.00", ",50"},
        {7, "00", "07"},
        {12345678, "00000-000", "12345-678"},
        {1234.5, "R$ #,##0.00", "R$ 1.234,50"},
        {-3, "0.00;(0.00)", "(3,00)"},
        {0, "0.00;-0.00;'Zero'", "Zero"},
        {1234.5, "", "1234,5"},
    };
    for (const auto &c : casos) EXPECT_EQ(FormatarNumero(c.valor, c.formato), c.texto) << c.formato << " " << c.valor;
}

// The same mm is the month in dd/mm/yyyy but the minutes right after hh: the 5th of January at
// 08:07:09 gives 08:07:09 through hh:mm:ss, not 08:01:09.
TEST(FormatoCampo, DatasEHorasPelaMascaraDeExibicao) {
    const QDateTime dt(QDate(2024, 1, 5), QTime(8, 7, 9));
    const struct { const char *formato; const char *texto; } casos[] = {
        {"dd/mm/yyyy", "05/01/2024"}, {"dd/mm/yy hh:nn", "05/01/24 08:07"}, {"hh:mm:ss", "08:07:09"},
        {"d/m/yyyy", "5/1/2024"},     {"mmmm", "janeiro"},                   {"'dia' dd", "dia 05"},
    };
    for (const auto &c : casos) EXPECT_EQ(FormatarDataHora(dt, c.formato), c.texto) << c.formato;
    EXPECT_EQ(TextoValor(dt, FieldType::DateTime), "05/01/2024 08:07:09");
    // Without a mask, a time of exactly midnight is left off.
    EXPECT_EQ(TextoValor(QDateTime(QDate(2024, 1, 5), QTime(0, 0)), FieldType::DateTime), "05/01/2024");
    EXPECT_EQ(TextoValor(1e20, FieldType::Float), "1E20");
    EXPECT_EQ(TextoFormatado(QDate(2024, 1, 5), FieldType::Date, "dd/mm/yy"), "05/01/24");
}

// A point can be either separator: in 1.234,56 and in the integer 1.000 it parts thousands, in
// 12.5 it is the decimal one. Empty text, or a date mask with nothing filled in, is accepted and
// gives a null value. 3000000000 is above 2147483647, so Integer refuses it and LargeInt takes it.
TEST(FormatoCampo, TextoDigitadoViraValorDoTipo) {
    const struct { const char *texto; FieldType tipo; bool ok; QVariant valor; } casos[] = {
        {"1.234,56", FieldType::Float, true, 1234.56},
        {"12.5", FieldType::Float, true, 12.5},
        {"abc", FieldType::Float, false, {}},
        {"1.000", FieldType::Integer, true, 1000},
        {"3000000000", FieldType::Integer, false, {}},
        {"3000000000", FieldType::LargeInt, true, qint64(3000000000)},
        {"", FieldType::Integer, true, {}},
        {"  /  /    ", FieldType::Date, true, {}},
        {"29/02/2024", FieldType::Date, true, QDate(2024, 2, 29)},
        {"31/02/2024", FieldType::Date, false, {}},
        {"2024-02-29", FieldType::Date, true, QDate(2024, 2, 29)},
        {"05/01/24", FieldType::Date, true, QDate(2024, 1, 5)},
        {"05/01/2024 08:07", FieldType::DateTime, true, QDateTime(QDate(2024, 1, 5), QTime(8, 7))},
        {"05/01/2024 25:00", FieldType::DateTime, false, {}},
        {"S", FieldType::Boolean, true, true},
        {" texto ", FieldType::String, true, " texto "},
    };
    for (const auto &c : casos) {
        QVariant v;
        EXPECT_EQ(LerTexto(c.texto, c.tipo, v), c.ok) << c.texto;
        if (c.ok) {
            // Nullness is compared on its own, since a null value of some type need not equal an
            // untyped empty QVariant.
            EXPECT_EQ(v.isNull(), c.valor.isNull()) << c.texto;
            if (!c.valor.isNull()) {
                EXPECT_EQ(v, c.valor) << c.texto;
            }
        }
    }
}

// The digit codes trade places: 9 is an optional digit in the source mask and a required one in
// Qt, and 0 is the reverse. The second part says whether literals are stored: with 0, (11)2345-678
// and its trailing blank becomes 112345678. An escaped letter is a literal as well, so ABA through
// >LL\A is stored as AB.
TEST(FormatoCampo, MascaraDeEdicaoParaOQt) {
    const struct { const char *mascara; const char *qt; bool salva; const char *exibido; const char *gravado; } casos[] = {
        {"!99/99/9999;1;_", "00/00/0000;_", true, "05/01/2024", "05/01/2024"},
        {"00000-000;0;_", "99999-999;_", false, "12345-678", "12345678"},
        {"!(99)9999-9999;0; ", "(00)0000-0000; ", false, "(11)2345-678 ", "112345678"},
        {"LL-000;1;_", "AA-999;_", true, "AB-123", "AB-123"},
        {">LL\\A;0;*", ">AA\\A;*", false, "ABA", "AB"},
    };
    for (const auto &c : casos) {
        const MascaraEdicao m = MascaraEdicao::Ler(c.mascara);
        EXPECT_EQ(m.mascaraQt, c.qt) << c.mascara;
        EXPECT_EQ(m.salvarLiterais, c.salva) << c.mascara;
        EXPECT_EQ(m.TextoParaGravar(c.exibido), c.gravado) << c.mascara;
    }
    EXPECT_TRUE(MascaraEdicao::Ler("").mascaraQt.isEmpty());
}
