#pragma once
// Test seam of the message routine: scripted answers, captured messages.
#include "base/mensagens.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <functional>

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

// While it lives, the data layer's refusals (sql::ReportError) go to the message routine, as the
// program wires them at start, so a test reads them among the messages shown.
class RecusasComoMensagens {
public:
    RecusasComoMensagens();
    ~RecusasComoMensagens();
    RecusasComoMensagens(const RecusasComoMensagens &) = delete;
    RecusasComoMensagens &operator=(const RecusasComoMensagens &) = delete;

private:
    std::function<void(const QString &)> m_anterior;
};

// Runs fn and tells whether it cancelled silently.
template <class F> bool Cancelou(F &&fn) {
    try { fn(); } catch (const EAbort &) { return true; }
    return false;
}

}  // namespace zv::teste
