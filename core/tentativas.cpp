#include "core/tentativas.h"

#include <QtCore/QDateTime>

namespace zv {

namespace {
constexpr qint64 EsperaMaxima = 15 * 60 * 1000;

qint64 Agora() {
    const auto &relogio = TTentativas::Relogio();
    return relogio ? relogio() : QDateTime::currentMSecsSinceEpoch();
}
}  // namespace

std::function<qint64()> &TTentativas::Relogio() {
    static std::function<qint64()> relogio;
    return relogio;
}

int TTentativas::Espera(const QString &chave) const {
    const auto it = m_estados.constFind(chave);
    if (it == m_estados.constEnd()) return 0;
    const qint64 resta = it->liberaEm - Agora();
    return resta > 0 ? int((resta + 999) / 1000) : 0;
}

void TTentativas::Falhou(const QString &chave) {
    Estado &e = m_estados[chave];
    ++e.falhas;
    if (e.falhas < Livres) return;
    // 2 s after the fifth failure, doubling, up to 15 minutes.
    const int expoente = qMin(e.falhas - Livres + 1, 20);
    e.liberaEm = Agora() + qMin<qint64>(EsperaMaxima, qint64(1000) << expoente);
}

void TTentativas::Acertou(const QString &chave) { m_estados.remove(chave); }

QString MensagemEspera(int segundos) {
    return QStringLiteral("Muitas tentativas com senha incorreta. Aguarde %1 segundo(s) e tente outra vez !!!")
        .arg(segundos);
}

}  // namespace zv
