/*
 * Composes customer account receipts as lists of plain text lines and sends such lists to a
 * printer. LerParcelasRecibo reads the instalments from the work table, in the form DadosRecibo
 * carries them. The two Texto functions touch neither database nor printer: they append header,
 * wording, signature and instalment sections to one list in print order, through the small helpers
 * that share that list. ImprimirRecibo holds the replaceable function that picks the printer,
 * prints the list and reports a failure to the user.
 */
#include "finance/Recibos.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "finance/Extrato.h"
#include "output/escolherimpressora.h"
#include "output/rotinasimpressao.h"

#include <QtSql/QSqlQuery>

namespace zv {

namespace {

const QString R2 = QStringLiteral("  ==============================================");
const QString R1 = QStringLiteral("  ----------------------------------------------");
const QString R0 = QStringLiteral("==============================================");
const QString Cabecalho = QStringLiteral("  Fatura             Emissao  Vencto.    Valor  ");

QString Dinheiro(double valor) { return FormatarNumero(valor, 2); }

// The document is padded on the right to 15 characters and the amount on the left to 8, so that
// the columns line up. Neither is cut: a longer document pushes the dates and amount to the right.
QString Linha(const ParcelaRecibo &p) {
    const QString v = FormatarNumero(p.valor, 2, true, 8);
    return QStringLiteral(" ") + p.documento + QString(qMax<qsizetype>(0, 15 - p.documento.size()), QLatin1Char(' ')) +
           QStringLiteral(" ") + FormatarDataAnoCurto(p.emissao) + QStringLiteral(" ") +
           FormatarDataAnoCurto(p.vencimento) + QStringLiteral(" ") +
           QString(qMax<qsizetype>(0, 8 - v.size()), QLatin1Char(' ')) + v;
}

// Splits the instalments into the two sections of a receipt; the case of the stored type does not
// matter.
bool Pagadora(const ParcelaRecibo &p) { return p.tipoLancamento.compare(QLatin1String("DISTRIBUIDOR"), Qt::CaseInsensitive) == 0; }

// A section of instalments under its title; `quais`: 1 settled ones, 2 the paying document, 0 all.
void Secao(QStringList &l, const QString &titulo, const QList<ParcelaRecibo> &parcelas, int quais) {
    // The title block is written even when no instalment matches, so a caller that wants no empty
    // section asks Tem first.
    l << R1 << titulo << R1 << Cabecalho << R1;
    for (const ParcelaRecibo &p : parcelas)
        if (quais == 0 || (quais == 2) == Pagadora(p)) l << Linha(p);
}

// True when the list holds at least one instalment of the wanted kind; an empty list gives false
// for both kinds.
bool Tem(const QList<ParcelaRecibo> &parcelas, bool pagadora) {
    for (const ParcelaRecibo &p : parcelas)
        if (Pagadora(p) == pagadora) return true;
    return false;
}

// The three empty strings are the room for the handwritten signature, above the rule and the
// signer's name.
void Assinatura(QStringList &l, const DadosRecibo &d, const QString &quem) {
    l << "   " + d.cidade + "  " + d.data << QString() << QString() << QString()
      << QStringLiteral("     ---------------------------------------  ") << "    " + quem;
}

void Topo(QStringList &l, const DadosRecibo &d, const QString &titulo, const QString &cliente) {
    l << CentroRecibo(d.empresa) << CentroRecibo(d.endereco) << R2 << titulo << R1
      << "  Caixa...:" + d.apelido + " (" + d.maquina + ")"
      << "  Emissao : " + d.data + "      Hora  : " + d.hora << "  Cliente : " + cliente;
}

// The number decides whether the limit appears, while the text formatted beforehand is what gets
// printed.
void Limite(QStringList &l, const DadosRecibo &d) {
    if (d.valorLimite > 0) l << R1 << "  Limite de Credito...........: " + d.limite;
}

}  // namespace

QStringList TextoReciboTotal(const DadosRecibo &d, double pago, double totalBaixa) {
    QStringList l{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
    Topo(l, d, QStringLiteral(" ") + QString(8, QLatin1Char(' ')) + QStringLiteral("Recibo de Pagamento de Faturas"),
         d.cliente);
    l << R2;
    const QString p = Dinheiro(pago);
    l << "  Valor Pago : " + p << QStringLiteral(" ") << QStringLiteral("    Recebemos do cliente acima citado a Impor-");
    // Paying 50.00 against a totalBaixa of 120.00 gives the partial wording; 120.00 against
    // 120.00, or a totalBaixa of 0, gives the full quittance.
    if (totalBaixa != 0 && pago != totalBaixa) {
        l << "  tancia de " + d.simbolo + " " + p + ", referente ao Pagamento "
          << QStringLiteral("  Parcial das Faturas listadas abaixo.")
          << QStringLiteral("    Ficando ainda pendente um saldo devedor de") << "  " + d.simbolo + " " + d.debito
          << QString() << QString();
        Assinatura(l, d, d.apelido);
        // The partial receipt states the debt again below the signature, without testing
        // valorDebito; the full one mentions a debt only when it is above zero.
        l << QString() << QString() << R1 << "  Saldo Devedor...............: " + d.debito;
    } else {
        l << "  tancia de " + d.simbolo + " " + p + ", referente ao Pagamento de"
          << QStringLiteral("  faturas descriminadas abaixo.")
          << QStringLiteral("    Pelo que dou plena e total quitacao do refe-") << QStringLiteral("  rido pagamento.")
          << QString();
        if (d.valorDebito > 0)
            l << QStringLiteral("    Ficando ainda pendente um saldo devedor de") << "  " + d.simbolo + " " + d.debito;
        l << QString();
        Assinatura(l, d, d.apelido);
        l << QString();
    }
    Limite(l, d);
    // Both sections are always printed here, so their titles appear even with nothing to list
    // under them.
    Secao(l, QStringLiteral("                Parcelas Baixadas               "), d.parcelas, 1);
    Secao(l, QStringLiteral("              Documento do Pagamento            "), d.parcelas, 2);
    l << R1;
    for (int i = 0; i < 6; ++i) l << QStringLiteral(" ");
    return l;
}

QStringList TextoReciboProrrogacao(const DadosRecibo &d, bool viaCaixa, bool distribuido) {
    QStringList l{QStringLiteral(" "), QStringLiteral(" ")};
    // With the 12 characters of the "  Cliente : " label, 35 characters make 47, which stays
    // within the 48 columns.
    const QString cliente = d.cliente.left(35);
    Topo(l, d, QStringLiteral(" ") + QString(6, QLatin1Char(' ')) + QStringLiteral("Recibo de Prorrogacao de Pagamento"),
         cliente);
    l << R0
      << (viaCaixa ? QStringLiteral("                Via do Caixa  ") : QStringLiteral("               Via do Cliente "))
      << R0 << QStringLiteral("  Fora(m) Prorrogado(s) o(s) valor(es) abaixo ") << QStringLiteral("  Descriminados.")
      << QString();
    if (d.valorDebito > 0) l << "    Totalizando saldo devedor de " + d.simbolo + " " + d.debito;
    l << QString();
    // Each copy is signed by the other side: the customer signs the one the cashier keeps, and the
    // user signs the customer's.
    Assinatura(l, d, viaCaixa ? cliente : d.apelido);
    l << QString();
    Limite(l, d);
    const QString prorrogadas = QStringLiteral("               Parcelas Prorrogadas             ");
    // Without a distribution every instalment goes under the single title, whatever its type. With
    // one, the paying document is listed apart, and a section without instalments is left out
    // together with its title.
    if (!distribuido) {
        Secao(l, prorrogadas, d.parcelas, 0);
    } else {
        if (Tem(d.parcelas, false)) Secao(l, prorrogadas, d.parcelas, 1);
        if (Tem(d.parcelas, true))
            Secao(l, QStringLiteral("              Documento do Pagamento            "), d.parcelas, 2);
    }
    l << R1;
    // Blank paper after the last rule, 18 lines against the 6 of the payment receipt.
    for (int i = 0; i < 18; ++i) l << QStringLiteral(" ");
    return l;
}

// The function object is created on the first call and returned by reference, so assigning to the
// result replaces the printing for every later caller.
ImpressaoRecibo &ImprimirRecibo() {
    static ImpressaoRecibo imprimir = [](const QStringList &linhas, const QString &tipo, int tamanho) {
        // The workstation's receipt printer when it names one that exists; else the current one.
        QString nome;
        // Without a configuration table the name stays empty, which leads to the current printer
        // and, on failure, to the first of the messages below.
        if (!TabelaConfigGrl.isEmpty())
            nome = BuscaCamposSql(TabelaConfigGrl, ConexaoPorTipo(QStringLiteral("local")), QString(), QString(),
                                  QStringLiteral("VidaImpressoraComprovante"))
                       .trimmed();
        const bool existe = !nome.isEmpty() && ImpressoraExiste(nome, QStringLiteral("N"), QStringLiteral("Impressora"));
        if (existe) EscolherImpressoraPorNome(nome, -1);
        // Printing is tried even when the configured printer was not found. The user therefore
        // hears of a missing printer only if the current one fails as well.
        if (ImprimirRelatorioTexto(tipo, tamanho, &linhas)) return true;
        // Never a silent "Sim": the user learns why no receipt came out.
        QString motivo;
        // The order matters: an empty name also leaves existe false, so it has to be tested before
        // the printer that was not found. What remains is a printer that exists and refused the
        // job.
        if (nome.isEmpty())
            motivo = QStringLiteral(", não existe impressora de comprovante definida para este micro e a impressora atual [") +
                     NomeImpressoraAtual() +
                     QStringLiteral("] não imprime recibos, defina a impressora de comprovante na configuração deste "
                                    "micro. O recibo não foi impresso !!!");
        else if (!existe)
            motivo = QStringLiteral(", a impressora de comprovante [") + nome +
                     QStringLiteral("] definida para este micro não foi encontrada. O recibo não foi impresso !!!");
        else
            motivo = QStringLiteral(", a impressora de comprovante [") + nome +
                     QStringLiteral("] recusou o recibo. O recibo não foi impresso !!!");
        // The texts start with a comma because the user's name is put in front of them.
        MostrarMensagem(ApelidoUsuario + motivo, QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        return false;
    };
    return imprimir;
}

QList<ParcelaRecibo> LerParcelasRecibo() {
    QList<ParcelaRecibo> r;
    QSqlQuery q;
    // The column order must match both the q.value indexes and the field order of ParcelaRecibo,
    // which is filled by position. A failed query returns an empty list, which the caller cannot
    // tell from an empty table.
    if (!AbreSql(q, ConexaoPorTipo(QStringLiteral("tmp")),
                 "select documento,datadocumento,datavencimento,valorprevisto,tipolancamento from " + TabelaTempRecPag +
                     " order by datavencimento"))
        return r;
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toDate(), q.value(2).toDate(), q.value(3).toDouble(),
                  q.value(4).toString()});
    return r;
}

}  // namespace zv
