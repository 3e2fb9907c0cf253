#pragma once
// The system's fixed-point money: a 64-bit integer of 1/10000.
#include <QtGlobal>
#include <compare>

class QString;

namespace zv {

class Currency {
public:
    static constexpr qint64 Escala = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 raw) { Currency c; c.m_raw = raw; return c; }
    // Rounded half away from zero to 1/10000 from the value's shortest decimal form;
    // saturates when it does not fit.
    static Currency fromDouble(double valor);
    static constexpr Currency fromInt(qint64 inteiro) { return fromRaw(inteiro * Escala); }

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Escala; }

    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    Currency &operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency &operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    // Product and quotient round half away from zero to 1/10000.
    Currency operator*(double fator) const;
    Currency operator/(double divisor) const;
    constexpr bool operator==(const Currency &) const = default;
    constexpr auto operator<=>(const Currency &) const = default;

    // Rounded to n decimals (0..4), half away from zero.
    Currency arredondado(int casas) const;
    // Cut to n decimals (0..4) without rounding.
    Currency truncado(int casas) const;

private:
    qint64 m_raw = 0;
};

// The value x 10^casas, rounded half away from zero from its shortest decimal form (what was
// typed, not the binary float's expansion); false when it does not fit 64 bits.
bool EscalarDecimal(double valor, int casas, qint64 &resultado);

}  // namespace zv
