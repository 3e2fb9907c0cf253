#pragma once
// Boleto fixtures shared by the layer's and the screens' tests: a payer and CNAB records laid out
// field by field.
#include "platform/boleto/boleto.h"

#include <initializer_list>
#include <utility>

namespace zv::teste {

// A record of `tamanho` blanks with each value placed at its 1-based position.
inline QString RegistroCnab(int tamanho, std::initializer_list<std::pair<int, QString>> campos) {
    QString r(tamanho, ' ');
    for (const auto &[de, valor] : campos) r.replace(de - 1, valor.size(), valor);
    return r;
}

inline boleto::TSacado PagadorExemplo() {
    boleto::TSacado s;
    s.NomeSacado = QStringLiteral("José da Conceição");
    s.CNPJCPF = QStringLiteral("123.456.789-09");
    s.Logradouro = QStringLiteral("Rua das Flores");
    s.Numero = QStringLiteral("10");
    s.Bairro = QStringLiteral("Centro");
    s.Cidade = QStringLiteral("São Paulo");
    s.UF = QStringLiteral("SP");
    s.CEP = QStringLiteral("01310-100");
    return s;
}

}  // namespace zv::teste
