#pragma once
// Charging an activity's value: the payment form opened on its ticket, and boletos for the
// receivables the payment left. The payer text of a boleto is a plain function a test calls.
#include <QtCore/QString>

namespace zv {

class TParlivoOrganizerGestaoAtividade;

// The customer as the boleto's payer text needs him.
struct PagadorBoleto {
    QString nome, fantasia, cgc, cpf;
    QString endereco, bairro, cidade, uf, cep;
    QString enderecocob, bairrocob, cidadecob, ufcob, cepcob;
};
// "12345678/0001-95" -> "12.345.678/0001-95": only the two points are added.
QString FormatarCnpjBoleto(const QString &cgc);
// The payer line and the address line (billing address when it is filled), CR LF between them.
QString ComplementoBoleto(const PagadorBoleto &p);

void BtPagamentoClick(TParlivoOrganizerGestaoAtividade *form);
void BtBoletoClick(TParlivoOrganizerGestaoAtividade *form);

}  // namespace zv
