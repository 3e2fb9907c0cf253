/*
 * Converts, scales and rounds money held as whole ten-thousandths. Conversion, product and
 * quotient go through long double and arredondarMeio, while rounding or cutting to fewer decimals
 * stays in integer arithmetic.
 */
#include "core/currency.h"

#include <cmath>

namespace zv {

namespace {
qint64 arredondarMeio(long double v) {
    return qint64(v < 0 ? -std::floor(-v + 0.5L) : std::floor(v + 0.5L));
}
// Raw units in one step of the last decimal kept: 2 decimals give 100. Counts outside 0..4 are
// clamped.
qint64 potencia(int casas) {
    static constexpr qint64 p[] = {10000, 1000, 100, 10, 1};
    return p[qBound(0, casas, 4)];
}
}  // namespace

Currency Currency::fromDouble(double valor) {
    // The decimal text of the double decides, so 2.675 (2.67499999...) still counts as 2.675.
    long double v = static_cast<long double>(valor) * Escala;
    long double r = std::nearbyint(v * 1e6L) / 1e6L;  // strip binary noise below 1e-6 unit
    return fromRaw(arredondarMeio(r));
}

Currency Currency::operator*(double fator) const {
    return fromRaw(arredondarMeio(static_cast<long double>(m_raw) * fator));
}

Currency Currency::operator/(double divisor) const {
    return fromRaw(arredondarMeio(static_cast<long double>(m_raw) / divisor));
}

Currency Currency::arredondado(int casas) const {
    const qint64 p = potencia(casas);
    const qint64 resto = m_raw % p;
    qint64 base = m_raw - resto;
    // The remainder has the sign of m_raw: -12350 at 2 decimals leaves -50, which reaches half, so
    // -12300 becomes -12400.
    if (2 * std::llabs(resto) >= p) base += (m_raw < 0 ? -p : p);
    return fromRaw(base);
}

Currency Currency::truncado(int casas) const {
    const qint64 p = potencia(casas);
    return fromRaw(m_raw - m_raw % p);
}

}  // namespace zv
