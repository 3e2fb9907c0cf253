// Shared types: money, the Windows-1252 codec and day-count dates.
#include "platform/comum/cp1252.h"
#include "platform/comum/currency.h"
#include "platform/comum/diasdata.h"

#include <gtest/gtest.h>

using namespace zv;

// The raw value counts ten-thousandths, so 1234.56 is 12345600. Half a unit rounds away from zero
// on both sides: 0.00005 gives 1 and -0.00005 gives -1.
TEST(Currency, ArredondaEmDezMilesimos) {
    EXPECT_EQ(Currency::fromDouble(1234.56).raw(), 12345600);
    EXPECT_EQ(Currency::fromDouble(0.00005).raw(), 1);
    EXPECT_EQ(Currency::fromDouble(-0.00005).raw(), -1);
    EXPECT_EQ(Currency::fromDouble(2.675).raw(), 26750);
    // The sum is made on whole units, 1000 + 2000 = 3000, so the binary error of 0.1 + 0.2 does
    // not show.
    EXPECT_EQ((Currency::fromDouble(0.1) + Currency::fromDouble(0.2)).raw(), 3000);
    EXPECT_EQ((Currency::fromInt(10) / 3.0).raw(), 33333);
    EXPECT_EQ((Currency::fromRaw(12345) * 0.5).raw(), 6173);  // 6172.5 half away from zero
    // At 2 places the last two raw digits go: 23450 is 2.345, rounded to 2.35 and cut to 2.34.
    // Cutting goes toward zero, so -23450 gives -23400. Four places change nothing.
    const struct { qint64 raw; int casas; qint64 arred, trunc; } casos[] = {
        {23450, 2, 23500, 23400}, {-23450, 2, -23500, -23400}, {23449, 2, 23400, 23400},
        {19999, 0, 20000, 10000}, {12345, 4, 12345, 12345},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(Currency::fromRaw(c.raw).arredondado(c.casas).raw(), c.arred) << c.raw;
        EXPECT_EQ(Currency::fromRaw(c.raw).truncado(c.casas).raw(), c.trunc) << c.raw;
    }
    EXPECT_LT(Currency::fromInt(1), Currency::fromDouble(1.0001));
}

TEST(Cp1252, IdaEVolta) {
    const QString texto = QString::fromUtf8("Ação – € “x” ü");
    const QByteArray b = ParaCp1252(texto);
    EXPECT_EQ(b, QByteArray("A\xE7\xE3o \x96 \x80 \x93x\x94 \xFC"));
    EXPECT_EQ(DeCp1252(b), texto);
    // A character without a Windows-1252 code becomes one question mark. The emoji takes two
    // UTF-16 units but must still yield a single mark.
    EXPECT_EQ(ParaCp1252(QString::fromUtf8("日本 😀")), QByteArray("?? ?"));
}

// Blob bytes: UTF-8 as the program writes them; anything that is not valid UTF-8 is an older
// Windows-1252 row.
TEST(TextoDeBytes, Utf8OuJanelas1252) {
    // The choice of encoding covers the whole value: one invalid sequence makes every byte read as
    // Windows-1252. The embedded NUL needs the explicit length 8, or QByteArray would stop at it.
    const struct {
        QByteArray bytes;
        QString texto;
    } casos[] = {
        {"", ""},
        {"simples", "simples"},
        {"A\xC3\xA7\xC3\xA3o \xE2\x82\xAC \xF0\x9F\x98\x80", QString::fromUtf8("Ação € 😀")},
        {"A\xE7\xE3o \x80 n\xBA", QString::fromUtf8("Ação € nº")},
        {"\xEF\xBB\xBFmarca", QChar(0xFEFF) + QStringLiteral("marca")},  // the mark was written: it stays
        {"corte \xC3", QString::fromUtf8("corte Ã")},                          // cut UTF-8 is no UTF-8
        {QByteArray("nul\0meio", 8), QStringLiteral("nul") + QChar(0) + QStringLiteral("meio")},
    };
    for (const auto &c : casos) EXPECT_EQ(TextoDeBytes(c.bytes), c.texto) << c.bytes.toHex().constData();
}

// Day 0 is 30 December 1899, so 1 January 1900 is day 2.
TEST(DiasData, ContaDiasDesde1899) {
    EXPECT_EQ(DiasDeData(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(DiasDeData(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(DiasDeData(QDate(2025, 3, 5)), 45721);
    EXPECT_EQ(DataDeDias(45721), QDate(2025, 3, 5));
    // Zero also means "no date": an invalid QDate gives 0, and 0 gives back an invalid date.
    EXPECT_FALSE(DataDeDias(0).isValid());
    EXPECT_EQ(DiasDeData(QDate()), 0);
    const QDateTime dt(QDate(2025, 3, 5), QTime(18, 0));
    // The fraction is the part of the day gone by: 18 of 24 hours is 0.75.
    EXPECT_DOUBLE_EQ(DiasDeDataHora(dt), 45721.75);
    EXPECT_EQ(DataHoraDeDias(45721.75), dt);
    // The last second of a leap day must survive the trip through a double without slipping to a
    // neighbouring second.
    EXPECT_EQ(DataHoraDeDias(DiasDeDataHora(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)))),
              QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
}
