#pragma once
// The production screen's two calculating aids: the sale price of an item from its costs and
// percentages, and the cutting measures of a roll-up door from its opening (millimetres).
#include <QtCore/QMap>
#include <QtCore/QString>

namespace zv {

// Price = cost / (1 - percentages / 100). False when the percentages reach 100 or more:
// no price covers them.
bool CalcularPrecoVenda(double custo, double percentuais, double &preco);

struct MedidasPorta {
    double hr = 0, hva = 0, lva = 0, hpl = 0, hg = 0, rg = 0;
    bool foraDoVao = true;    // guides outside the opening
    bool transvision = true;  // profile "Transvision" (else "Fechado")
};
struct CortesPorta {
    double cp = 0, cr = 0, cs = 0, cg = 0;  // millimetres
    double qp = 0, area = 0, peso = 0;      // profiles, m², kg
    double cpM = 0, crM = 0, csM = 0, cgM = 0;  // the four lengths in metres, at two decimals
    double cpXqp = 0;                           // profile length in metres times profiles
};
CortesPorta CalcularPorta(const MedidasPorta &m);

// The item's detailed description the door page writes: the description, two blanks, then one
// line per measure and choice.
QString DetalhadaPorta(const QString &descricao, const MedidasPorta &m, const QString &posicao, const QString &motor,
                       const QString &portinhola, const QString &pintura, const QString &acessorios);
// The measures "HR=" ... "RG=" read back from such a text (marker -> value); absent ones are left out.
QMap<QString, double> LerMedidasPorta(const QString &detalhada);

}  // namespace zv
