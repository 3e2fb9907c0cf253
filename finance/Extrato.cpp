/*
 * Builds the statement text line by line. TextoExtrato writes the centred heading, then one row
 * per receivable valued by ValorExtrato, and adds the same values into the closing balance, so the
 * rows and the total agree. Nothing is kept between calls; the result depends on the data passed
 * in.
 */
#include "finance/Extrato.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"

namespace zv {

QString CentroRecibo(const QString &texto) {
    const QString t = RemoverAcentos(texto);
    // A 20-character text gets (46 - 20) / 2 = 13 blanks plus the fixed one. Above 46 characters
    // the padding stops at zero and the text is not cut.
    return QStringLiteral(" ") + QString(qMax<qsizetype>(0, (46 - t.size()) / 2), QLatin1Char(' ')) + t;
}

double ValorExtrato(double valor, const QDate &vencimento, double multa, double juros, bool projetar,
                    const QDate &hoje) {
    const bool vencido = vencimento.isValid() && vencimento < hoje;
    // Fine and interest are both simple, on the original value: 100 with a 2% fine and 0.5% a day,
    // 10 days late, gives 100 + 2 + 5 = 107.
    if ((juros > 0 || multa > 0) && vencido)
        return valor + valor * multa / 100 + valor * juros / 100 * double(vencimento.daysTo(hoje));
    if (!vencido && projetar) return valor + valor * multa / 100;
    return valor;
}

QStringList TextoExtrato(const DadosExtrato &d) {
    const QString R2 = QStringLiteral("  ==============================================");
    const QString R1 = QStringLiteral("  ----------------------------------------------");
    const auto direita = [](const QString &texto) { return QStringLiteral("%1").arg(texto, 10); };
    QStringList l{QString(), QString(), QString()};
    // The period comes from the first and last rows, so it relies on their issue-date order;
    // without rows both ends stay blank.
    const QString inicio = d.linhas.isEmpty() ? QString() : FormatarData(d.linhas.first().emissao);
    const QString fim = d.linhas.isEmpty() ? QString() : FormatarData(d.linhas.last().emissao);
    l << CentroRecibo(d.empresa) << CentroRecibo(d.endereco) << R2
      << QStringLiteral("      Extrato de Contas Pendentes de Cliente    ") << R2
      << "  Emissao : " + d.data + "      Hora  : " + d.hora << "  Cliente : " + d.codigo + " " + d.cliente
      << "  Periodo:" + inicio + "    a    " + fim << R2
      << QStringLiteral("    Nota           Emissao    Venct.     Valor  ") << R2;
    double total = 0;
    for (const LinhaExtrato &r : d.linhas) {
        const double v = ValorExtrato(r.valor, r.vencimento, d.multa, d.juros, d.projetar, d.hoje);
        total += v;
        // The document is cut to 19 characters, which keeps the padding count below from going
        // negative.
        const QString doc = r.documento.left(19), valor = FormatarNumero(v, 2, true, 8);
        l << "  " + doc + QString(19 - doc.size(), QLatin1Char(' ')) + " " + FormatarDataAnoCurto(r.emissao) + " " +
                 FormatarDataAnoCurto(r.vencimento) + " " + QString(qMax<qsizetype>(0, 8 - valor.size()), QLatin1Char(' ')) +
                 valor;
    }
    l << R1 << "  Saldo Devedor...............: " + direita(FormatarNumero(total, 2, true, 10))
      << "  Limite de Credito...........: " + direita(FormatarNumero(d.limite, 2, true, 10))
      << QStringLiteral("                              --------------")
      << "  Limite Disponivel...........: " + direita(d.disponivel) << R1;
    for (int i = 0; i < 11; ++i) l << QString();
    return l;
}

}  // namespace zv
