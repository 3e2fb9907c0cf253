/*
 * Works out what an overdue receivable is worth, writes its cash entry and its row in the work
 * table, reads a payment method, and finds free document names for the rows of a distribution. The
 * naming is a chain: DocumentosDistribuidos gathers the names already taken, and
 * EscolherDocumentosDistribuidos tries its candidates against them. The sentence built by
 * NotaBoletoSubstituido is read back from histories by a pattern in
 * DocumentosComBoletoSubstituido, so the two texts must change together.
 */
#include "finance/BaixaReceber.h"
#include "finance/ComumFinanceiro.h"
#include "database/gravacaoconjunta.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"

#include <QtCore/QDateTime>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtSql/QSqlQuery>

namespace zv {

double ValorAtualReceber(double valor, const QDate &vencimento, const QDate &hoje, double multa, double juros,
                         int diasJuros) {
    // An invalid due date counts as zero days and a future one as negative days; both leave the
    // value unchanged.
    const qint64 dias = vencimento.isValid() ? vencimento.daysTo(hoje) : 0;
    // The grace days decide whether charges apply, but once they are passed interest runs over all
    // the days since the due date. Value 100, fine 2, interest 0.1 and 10 days late give 10 * 0.1
    // + 100 + 2 = 103; with 10 grace days it stays 100.
    if ((juros > 0 || multa > 0) && dias > 0 && (diasJuros == 0 || dias > diasJuros))
        return dias * (juros * valor / 100) + valor + multa * valor / 100;
    return valor;
}

bool LancarRecebimento(const QString &documento, const QString &historico, const QString &valor,
                       const QString &formaPagamento, GravacaoConjunta *unidade) {
    // Compact, so that the random number still fits the 20 characters of the column.
    const QString carimbo = QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss")) +
                            QString::number(QRandomGenerator::global()->bounded(99999));
    // The history, with its six-character prefix, goes to the formapagamento column cut to 80
    // characters, and the payment method goes to vendedor. The stamp has 14 digits of date and
    // time and at most 5 random ones.
    const QString sql = "insert into caixa (dataemissao,datahoraemissao,empresa,formapagamento,cliente,operador,"
                      "numerocaixa,numerodocumento,documento,vendedor,valor) VALUES (" +
                          FormatarDataSql(DataServidorTexto) + "," + FormatarDataHoraSql(DataHoraServidorTexto) + "," +
                          ColocarAspas(EmpresaAtual) + "," + ColocarAspas(("( + ) " + historico).left(80)) + "," +
                          ColocarAspas(QStringLiteral("Sumavia")) + "," + ColocarAspas(ApelidoUsuario) + "," +
                          ColocarAspas(CodigoMaquina) + "," + ColocarAspas(documento) + "," + ColocarAspas(carimbo) +
                          "," + ColocarAspas(formaPagamento) + "," + ConverterRealSql(ConverterTextoReal(valor)) + ")";
    return unidade ? unidade->Inserir(sql) : ExecutaSql(sql, ConexaoPorTipo(QStringLiteral("rede")));
}

bool MontaRecPagTp(const QString &documento, const QDate &emissao, const QDate &vencimento, const QString &valor,
                   const QString &tipoLancamento) {
    return ExecutaSqlTmp("insert into " + TabelaTempRecPag +
                         " (documento,datadocumento,datavencimento,valorprevisto,TipoLancamento) VALUES (" +
                         ColocarAspas(documento.left(20)) + "," + FormatarDataSql(FormatarData(emissao)) + "," +
                         FormatarDataSql(FormatarData(vencimento)) + "," +
                         ColocarAspas(ConverterRealSql(ConverterTextoReal(valor))) + "," + ColocarAspas(tipoLancamento) +
                         ")");
}

DadosFormaPagamento LerFormaPagamento(const QString &descricao) {
    DadosFormaPagamento r;
    QSqlQuery q;
    // A blank description, a failed query and an unknown method all return the defaults, so
    // callers test achou before they use the numbers.
    if (descricao.trimmed().isEmpty() ||
        !AbreSql(q, ConexaoPorTipo(QStringLiteral("rede")),
                 "select clienteconta,dias,administracao,qtdediv,p1,p2,p3,p4,p5,p6 from formapag where descricao=" +
                     ColocarAspas(descricao) + " limit 0,1") ||
        !q.next())
        return r;
    r.achou = true;
    r.clienteConta = q.value(0).toString();
    r.dias = q.value(1).toInt();
    r.administracao = q.value(2).toDouble();
    r.qtdeDiv = q.value(3).toInt();
    // p1 to p6 are columns 4 to 9 of the select, so its column order must stay as it is.
    for (int i = 0; i < 6; ++i) r.prazos[i] = q.value(4 + i).toInt();
    return r;
}

namespace {
constexpr int LarguraDocumento = 20;  // recpag.Documento
}

QStringList EscolherDocumentosDistribuidos(const QString &documento, const QStringList &usados, int quantos) {
    QStringList livres;
    QSet<QString> tomados;
    for (const QString &u : usados) tomados.insert(u.trimmed().toUpper());
    const auto tentar = [&](const QString &candidato) {
        if (livres.size() < quantos && !tomados.contains(candidato.toUpper())) livres << candidato;
    };
    // "D01" takes three characters, so documents of up to 17 come here: "AT-1-F03" gives
    // "AT-1-F03D01".
    if (documento.size() + 3 <= LarguraDocumento) {
        for (int n = 1; n <= 99; ++n) tentar(documento + "D" + FormatarZeros(2, n));
    } else {
        // 18 characters, "D" and one sign fill the 20 exactly. There are 35 signs, shared by all
        // documents with the same first 18 characters.
        const QString inicio = documento.left(LarguraDocumento - 2) + "D";
        for (const QChar sinal : QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) tentar(inicio + sinal);
    }
    return livres;
}

QString NotaBoletoSubstituido(const QString &documento, const QString &nossoNumero, const QString &conta) {
    return "Substitui " + documento + " com boleto nosso número " + nossoNumero + " da conta " + conta;
}

QStringList DocumentosComBoletoSubstituido(const QString &historico) {
    // The lazy group ends at the nearest "com boleto", so two notes in one history give two
    // documents.
    static const QRegularExpression nota(QStringLiteral("Substitui (.+?) com boleto nosso número "));
    QStringList r;
    for (auto it = nota.globalMatch(historico); it.hasNext();) r << it.next().captured(1);
    return r;
}

QStringList DocumentosDistribuidos(const QString &documento, int quantos) {
    // The same length test as in EscolherDocumentosDistribuidos, so the search covers the names it
    // will propose.
    const QString inicio = documento.size() + 3 <= LarguraDocumento ? documento : documento.left(LarguraDocumento - 2);
    QSqlQuery q;
    if (!AbreSql(q, ConexaoPorTipo(QStringLiteral("rede")),
                 "select documento,historico from recpag where documento like " +
                     ColocarAspas(EscaparLike(inicio + "D") + "%")))
        return {};
    QStringList usados;
    while (q.next()) usados << q.value(0).toString() << DocumentosComBoletoSubstituido(TextoValorSql(q.value(1)));
    return EscolherDocumentosDistribuidos(documento, usados, quantos);
}

}  // namespace zv
