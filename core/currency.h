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
    // Rounds half away from zero to the fourth decimal, as the conversion to money does.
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
    constexpr auto operator<=>(const Currency &) const = default;

    // Rounded to n decimals (0..4), half away from zero.
    Currency arredondado(int casas) const;
    // Cut to n decimals (0..4) without rounding.
    Currency truncado(int casas) const;

private:
    qint64 m_raw = 0;
};

}  // namespace zv
