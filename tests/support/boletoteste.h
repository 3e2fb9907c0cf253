#pragma once
// Boleto fixtures shared by the layer's and the screens' tests: a beneficiary, a payer and CNAB
// records laid out field by field.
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

// The beneficiary of the examples: a company, agency 1234-5, account 0012345-6.
inline boleto::TCedente BeneficiarioExemplo() {
    boleto::TCedente c;
    c.Nome = QStringLiteral("Loja Exemplo Ltda");
    c.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    c.Agencia = QStringLiteral("1234");
    c.AgenciaDigito = QStringLiteral("5");
    c.Conta = QStringLiteral("0012345");
    c.ContaDigito = QStringLiteral("6");
    return c;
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
