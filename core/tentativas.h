#pragma once
// Failed attempts at a password (login per nickname, supervisor release): after five failures
// in a row, each further try waits a delay that doubles with each failure. Kept per program
// run; a success clears the key.
#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>

namespace zv {

class TTentativas {
public:
    static constexpr int Livres = 5;
    // Seconds still to wait before the key may try again; 0 when it may.
    int Espera(const QString &chave) const;
    void Falhou(const QString &chave);
    void Acertou(const QString &chave);
    // Test seam: the clock in milliseconds (the system clock when unset).
    static std::function<qint64()> &Relogio();

private:
    struct Estado {
        int falhas = 0;
        qint64 liberaEm = 0;
    };
    QHash<QString, Estado> m_estados;
};

// The text shown while a key waits.
QString MensagemEspera(int segundos);

}  // namespace zv
