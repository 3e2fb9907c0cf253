// The regional banks of the collection table whose boleto rules this layer knows: Banco do
// Nordeste. Banestes, BRB, Banco Mercantil and Banco Safra are not among them and stay refused
// by name, as is every remittance and return layout of these banks.
#include "platform/boleto/registros.h"

namespace zv::boleto {

namespace {
constexpr int Nordeste = 4;

// Banco do Nordeste's check digit of the nosso número: weights 2 to 8 from the right, 0 for a
// remainder of 0 or 1.
QString DvNordeste(const QString &numero) {
    const int r = RestoModulo11(numero, 8);
    return QString::number(r <= 1 ? 0 : 11 - r);
}
}  // namespace

int TamanhoNossoNumeroRegional(int banco) { return banco == Nordeste ? 7 : 0; }

QString NossoNumeroImpressoRegional(const ZvBoleto &, const QString &nn) { return nn + "-" + DvNordeste(nn); }

QString CampoLivreRegional(const ZvBoleto &b, const Titulo &t, const QString &nn) {
    // Agency (4), account (7) and its digit, number (7) and its digit, portfolio (2), 000.
    return Num(b.Cedente.Agencia, 4) + Num(b.Cedente.Conta, 7) + Num(b.Cedente.ContaDigito, 1) + nn + DvNordeste(nn) +
           Num(t.Carteira, 2) + "000";
}

}  // namespace zv::boleto
