#pragma once
// Named server locks (GET_LOCK) for work that several stations must not run over each other on
// the shared tables: a read-modify-write or a mark/confirm/delete pass.
#include <QtCore/QString>

#include <memory>

namespace zv {

class ConexaoBanco;

// A lock of the shared database, held on a connection of its own until the object goes (the
// release is certain: the destructor, or the server when the connection ends). The wait is
// bounded. Nested locks of the same name in one station share the first one.
class TravaBanco {
public:
    explicit TravaBanco(const QString &nome, int espera = Espera);
    ~TravaBanco();
    TravaBanco(const TravaBanco &) = delete;
    TravaBanco &operator=(const TravaBanco &) = delete;
    bool Obtida() const { return m_obtida; }
    // The server answered the request: not obtained then means another station holds it.
    bool Respondeu() const { return m_respondeu; }
    // Not obtained: shows the "ERRO" message that another station is running the task (or that
    // the server did not answer) and returns false.
    bool ObtidaOuAvisa(const QString &tarefa) const;

    // Longest wait for a lock, in seconds.
    static int Espera;

private:
    QString m_nome, m_chave;
    bool m_obtida = false;
    bool m_respondeu = false;  // the server answered the request (taken or timed out)
    bool m_dona = false;
    std::unique_ptr<ConexaoBanco> m_conexao;
};

}  // namespace zv
