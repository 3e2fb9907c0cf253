#include "support/roteiro.h"

#include "platform/sql/dataset.h"

#include "database/zvdb.h"

namespace zv::teste {

RoteiroMensagens::RoteiroMensagens(QStringList r) : respostas(std::move(r)) {
    m_anterior = DefinirApresentadorMensagem([this](const PedidoMensagem &p) {
        mostradas.append(p);
        // Only questions take an answer from the script; notices answer "NAO" themselves.
        if (!TipoPergunta(p.tipo)) return QStringLiteral("NAO");
        return respostas.isEmpty() ? QStringLiteral("NAO") : respostas.takeFirst();
    });
}

// The end of a script ends the scenario: a "Não" to a connect question holds no longer.
RoteiroMensagens::~RoteiroMensagens() {
    DefinirApresentadorMensagem(m_anterior);
    EsquecerDesistencia();
}

RecusasComoMensagens::RecusasComoMensagens()
    : m_anterior(sql::SetErrorReporter([](const QString &texto) {
          MostrarMensagem(texto, QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
      })) {}

RecusasComoMensagens::~RecusasComoMensagens() { sql::SetErrorReporter(m_anterior); }

}  // namespace zv::teste
