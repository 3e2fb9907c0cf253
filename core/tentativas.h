#pragma once
// Failed attempts at a password (login per nickname, supervisor release): after five failures
// in a row, each further try waits a delay that doubles with each failure. The counts live in
// the company database, so every station and every restart sees the same ones; a success
// clears the key.
#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>

namespace zv {

class ConexaoBanco;

class TTentativas {
public:
    static constexpr int Livres = 5;
    // `escopo` tells the kinds of password apart in the shared table; `conexao` gives the
    // database the counts are kept in (the company database when unset).
    explicit TTentativas(QString escopo, std::function<ConexaoBanco *()> conexao = {});
    // Seconds still to wait before the key may try again; 0 when it may.
    int Espera(const QString &chave) const;
    void Falhou(const QString &chave);
    void Acertou(const QString &chave);
    // Test seam: the clock in milliseconds (the database server's clock when unset).
    static std::function<qint64()> &Relogio();

private:
    ConexaoBanco *Conexao() const;
    QString Chave(const QString &chave) const;
    // This program's own count of the failures the database could not keep.
    struct Estado {
        int falhas = 0;
        qint64 liberaEm = 0;
    };
    QString m_escopo;
    std::function<ConexaoBanco *()> m_conexao;
    QHash<QString, Estado> m_estados;
};

// The text shown while a key waits.
QString MensagemEspera(int segundos);

}  // namespace zv
