// Numbers the tax file's statements hand over as text are read to the very double the driver's
// own conversion gives, bit for bit; text that is not a number reads as the driver's null.
#include "sped/GeracaoSpedBlocoC_p.h"

#include <gtest/gtest.h>

#include <QtCore/QRandomGenerator>

#include <bit>
#include <cmath>
#include <cstdint>

using zv::blococ::Num;

namespace {

// What the driver hands over for the same text: its parse, or null (0 here) when it fails.
double DoDriver(const QString &texto) {
    bool ok = false;
    const double v = texto.toDouble(&ok);
    return ok ? v : 0.0;
}

void Conferir(const QString &texto) {
    SCOPED_TRACE(texto.toStdString());
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Num(QVariant(texto))), std::bit_cast<std::uint64_t>(DoDriver(texto)));
}

}  // namespace

TEST(NumeroComoTexto, LidoComoODriverLeria) {
    for (const char *t : {"0", "0.0000", "-0.0000", "10.0000", "17.9950", "-5.2500", "0.1", ".5", "3.", "+1", " 1",
                          "0.00000001", "123456789012.3456", "999999999999999", "9999999999999999",
                          "0.30000000000000004", "1.2345678901234567", "1.23456789e-05", "1e308",
                          "-1.7976931348623157e308",
                          "12.34567890123456789012", "0.0000000000000000000001", "0.00000000000000000000001", "", "-",
                          ".", "abc", "1.2.3", "12,50", "inf", "nan"})
        Conferir(QString::fromLatin1(t));
}

// Amounts of four and eight places, as the columns and their sums come, over a wide range.
TEST(NumeroComoTexto, CasasFixasDeQualquerTamanho) {
    QRandomGenerator gerador(20261217);
    for (int i = 0; i < 200000; ++i) {
        const int casas = i % 2 ? 4 : 8;
        const double valor = double(qint64(gerador.generate64() % 2000000000000ULL) - 1000000000000LL) /
                             std::pow(10.0, 1 + i % 12);
        Conferir(QString::number(valor, 'f', casas));
    }
}

TEST(NumeroComoTexto, OutrosValoresComoEram) {
    EXPECT_EQ(Num(QVariant()), 0.0);
    EXPECT_EQ(Num(QVariant(QMetaType::fromType<QString>())), 0.0);
    EXPECT_EQ(Num(QVariant(2.5)), 2.5);
    EXPECT_EQ(Num(QVariant(7)), 7.0);
}
