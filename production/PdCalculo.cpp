/*
 * Turns costs into a sale price and a door opening into cutting measures, and carries the door's
 * measures into and out of an item's description text. The two text functions form a pair: one
 * writes each measure after a short marker and closes it with a semicolon, the other finds it
 * again by the same marker, so a marker changed in one must change in both. Nothing is kept
 * between calls.
 */
#include "production/PdCalculo.h"

#include "base/funcoestexto.h"

#include <cmath>

namespace zv {

namespace {
double Duas(double v) { return std::round(v * 100) / 100; }
}  // namespace

// On false the caller's price is left as it was. A cost of 80 with 20 percent gives a divisor of
// 0.8 and a price of 100.
bool CalcularPrecoVenda(double custo, double percentuais, double &preco) {
    const double divisor = 1 - percentuais / 100;
    if (divisor <= 0) return false;
    preco = custo / divisor;
    return true;
}

CortesPorta CalcularPorta(const MedidasPorta &m) {
    CortesPorta c;
    const double guias = m.foraDoVao ? 2 * m.hg : 0;
    // With lva 3000, hg 70 and the guides outside, guias is 140, so cp is 3120, cr 3060 and cs
    // 3040.
    c.cp = m.lva + guias - 20;
    c.cr = m.lva + guias - 80;
    c.cs = m.lva + guias - 100;
    c.cg = (m.hr - 243) * 2;
    c.qp = (m.hr / 1000 + 0.6) * 13;
    c.area = c.cp * 0.272 / 1000 * c.qp;
    c.peso = c.area / 2 * (m.transvision ? 5.5 : 6.86);
    // Metres from the lengths as shown, two decimals.
    c.cpM = Duas(Duas(c.cp) / 1000);
    c.crM = Duas(Duas(c.cr) / 1000);
    c.csM = Duas(Duas(c.cs) / 1000);
    c.cgM = Duas(Duas(c.cg) / 1000);
    c.cpXqp = c.cpM * c.qp;
    return c;
}

QString DetalhadaPorta(const QString &descricao, const MedidasPorta &m, const QString &posicao, const QString &motor,
                       const QString &portinhola, const QString &pintura, const QString &acessorios) {
    const QString crlf = QStringLiteral("\r\n");
    auto n = [](double v) { return FormatarNumero(v, 2); };
    return descricao + QStringLiteral("  ") + crlf + "Altura do Rolo Porta(mm) HR=" + n(m.hr) + "; " + crlf +
           "Altura do vão acabado(mm) HVA=" + n(m.hva) + "; " + crlf + "Largura do vão acabado(mm) LVA=" + n(m.lva) +
           "; " + crlf + "Altura do piso a lage(mm) HPL=" + n(m.hpl) + "; " + crlf + "Altura da Guia(mm) HG=" +
           n(m.hg) + "; " + crlf + "Ressalto da Guia(mm) RG=" + n(m.rg) + "; " + crlf + "Posisão do Rolo=" + posicao +
           ";" + crlf + "Motor=" + motor + ";" + crlf + "Portinhola=" + portinhola + ";" + crlf + "Pintura=" + pintura +
           ";" + crlf + "Acessórios=" + acessorios + ";";
}

QMap<QString, double> LerMedidasPorta(const QString &detalhada) {
    QMap<QString, double> medidas;
    for (const char *marca : {"HR=", "HVA=", "LVA=", "HPL=", "HG=", "RG="}) {
        const QString m = QLatin1String(marca);
        // The marker as a word of its own: "HR=" is not the end of another one.
        int i = -1;
        for (int de = 0; (i = detalhada.indexOf(m, de)) >= 0; de = i + 1)
            if (i == 0 || !detalhada.at(i - 1).isLetter()) break;
        if (i < 0) continue;
        const int inicio = i + int(m.size());
        int fim = detalhada.indexOf(QLatin1Char(';'), inicio);
        if (fim < 0) fim = int(detalhada.size());
        QString valor = detalhada.mid(inicio, std::min(fim - inicio, 10));
        // Dots go as thousands marks: "1.250,00" is read as "1250,00".
        valor.remove(QLatin1Char('.'));
        medidas.insert(m.chopped(1), ConverterTextoReal(valor));
    }
    return medidas;
}

}  // namespace zv
