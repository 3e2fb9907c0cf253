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
