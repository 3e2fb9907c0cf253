#include "platform/comum/currency.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zv {

namespace {
qint64 arredondarMeio(long double v) {
    return qint64(v < 0 ? -std::floor(-v + 0.5L) : std::floor(v + 0.5L));
}
qint64 potencia(int casas) {
    static constexpr qint64 p[] = {10000, 1000, 100, 10, 1};
    return p[qBound(0, casas, 4)];
}
}  // namespace

bool EscalarDecimal(double valor, int casas, qint64 &resultado) {
    if (!std::isfinite(valor) || casas < 0 || casas > 18) return false;
    // Most values have no more decimals than asked (2.5 at five places). When n / 10^casas reads
    // back as the same double, that decimal is the value's shortest form, digit for digit: below
    // 2^50 two multiples of 10^-casas never share one double, and with both operands exact the
    // quotient is correctly rounded, as reading the text would be.
    static constexpr double kEscalas[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                          1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    const double escalado = valor * kEscalas[casas];
    if (std::fabs(escalado) < 0x1p50) {
        const qint64 n = std::llround(escalado);
        if (double(n) / kEscalas[casas] == valor) {
            resultado = n;
            return true;
        }
    }
    char buf[400];
    const auto [fim, erro] = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed);
    if (erro != std::errc()) return false;
    const char *p = buf;
    bool negativo = false;
    if (p < fim && *p == '-') { negativo = true; ++p; }
    quint64 acumulado = 0;
    auto somar = [&](int d) {
        if (acumulado > (std::numeric_limits<quint64>::max() - quint64(d)) / 10) return false;
        acumulado = acumulado * 10 + quint64(d);
        return true;
    };
    for (; p < fim && *p != '.'; ++p)
        if (!somar(*p - '0')) return false;
    if (p < fim && *p == '.') ++p;
    for (int usadas = 0; usadas < casas; ++usadas) {
        const int d = (p < fim) ? *p++ - '0' : 0;
        if (!somar(d)) return false;
    }
    if (p < fim && *p >= '5') ++acumulado;  // the rest is half or more: away from zero
    if (acumulado > quint64(std::numeric_limits<qint64>::max())) return false;
    resultado = negativo ? -qint64(acumulado) : qint64(acumulado);
    return true;
}

Currency Currency::fromDouble(double valor) {
    qint64 raw = 0;
    if (!EscalarDecimal(valor, 4, raw))
        raw = valor < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return fromRaw(raw);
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
    if (2 * std::llabs(resto) >= p) base += (m_raw < 0 ? -p : p);
    return fromRaw(base);
}

Currency Currency::truncado(int casas) const {
    const qint64 p = potencia(casas);
    return fromRaw(m_raw - m_raw % p);
}

}  // namespace zv
