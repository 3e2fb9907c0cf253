#pragma once
// Test seam of the message routine: scripted answers, captured messages.
#include "base/mensagens.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace zv::teste {

class RoteiroMensagens {
public:
    // Answers are handed out in order; once they run out every question gets "NAO".
    explicit RoteiroMensagens(QStringList respostas = {});
    ~RoteiroMensagens();
    RoteiroMensagens(const RoteiroMensagens &) = delete;
    RoteiroMensagens &operator=(const RoteiroMensagens &) = delete;

    QList<PedidoMensagem> mostradas;
    QStringList respostas;
    QString ultimoTexto() const { return mostradas.isEmpty() ? QString() : mostradas.last().texto; }

private:
    ApresentadorMensagem m_anterior;
};

// Runs fn and tells whether it cancelled silently.
template <class F> bool Cancelou(F &&fn) {
    try { fn(); } catch (const EAbort &) { return true; }
    return false;
}

}  // namespace zv::teste
