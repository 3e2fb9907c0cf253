// Re-adding a written tax file (somas_arquivo.h).
#include "somas_arquivo.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cmath>

namespace zv::teste {

namespace {

// Reads a SPED file back and checks it by plain addition, in integer cents so that sums compare
// exactly. ConferirSomasDoArquivo walks the lines once, closing each document against its analytic
// lines and checking units on the way, while it gathers partner states, ST credits and register
// counts; the checks that need the whole file follow the loop. The walk relies on file order: 0150
// and 0190 must come before the lines that refer to them. ObrigacoesQueFaltam is a separate walk
// over block E that keeps a running balance of what each assessment still owes.
qint64 Centavos(const QString &campo) {
    if (campo.isEmpty()) return 0;
    // Rounding is needed because the product may fall just short of the cent: "0,29" becomes
    // 28.999... and would truncate to 28 instead of 29. Text that is no number counts as zero.
    return std::llround(QString(campo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() * 100);
}

// Back to the file's notation for messages; the cents are padded to two digits, so 1005 gives
// "10,05".
QString Reais(qint64 c) {
    return QStringLiteral("%1,%2").arg(c / 100).arg(std::abs(c % 100), 2, 10, QLatin1Char('0'));
}

// State of a municipality code (its first two digits).
QString UfDoMunicipio(const QString &codigo) {
    static const QHash<QString, QString> ufs = {
        {"11", "RO"}, {"12", "AC"}, {"13", "AM"}, {"14", "RR"}, {"15", "PA"}, {"16", "AP"}, {"17", "TO"},
        {"21", "MA"}, {"22", "PI"}, {"23", "CE"}, {"24", "RN"}, {"25", "PB"}, {"26", "PE"}, {"27", "AL"},
        {"28", "SE"}, {"29", "BA"}, {"31", "MG"}, {"32", "ES"}, {"33", "RJ"}, {"35", "SP"}, {"41", "PR"},
        {"42", "SC"}, {"43", "RS"}, {"50", "MS"}, {"51", "MT"}, {"52", "GO"}, {"53", "DF"}};
    // "4106902" gives "41" and so PR. An unknown or empty code gives an empty state, which the ST
    // check later uses as the sign that a partner could not be placed.
    return ufs.value(codigo.left(2));
}

// CFOPs of returned and refunded ST.
bool CfopDevolucaoSt(const QString &cfop) {
    static const QSet<QString> cfops = {"1410", "1411", "1414", "1415", "1660", "1661", "1662", "2410", "2411",
                                        "2414", "2415", "2660", "2661", "2662", "1603", "2603"};
    // The match is on the whole code, written without a dot as in the file.
    return cfops.contains(cfop);
}

}  // namespace

// Returns at the first broken rule, so later ones stay unreported until it is mended. Rules about
// a document or a unit come before those about block E and block 9.
QString ConferirSomasDoArquivo(const QByteArray &bytes) {
    QList<QByteArray> brutas = bytes.split('\n');
    // A file ending in a newline splits into one empty piece too many, which would put the line
    // count one above what 9999 declares.
    if (!brutas.isEmpty() && brutas.constLast().isEmpty()) brutas.removeLast();
    QList<QStringList> linhas;
    linhas.reserve(brutas.size());
    // Each line starts with a bar, so index 0 is empty, index 1 is the register and index n is
    // field n of the layout. Trimming drops the carriage return. Both lists keep the same indexes,
    // which falha relies on.
    for (const QByteArray &b : brutas) linhas.append(QString::fromLatin1(b).trimmed().split(QLatin1Char('|')));
    const auto falha = [&](qsizetype i, const QString &motivo) {
        return QStringLiteral("line %1 (%2): %3").arg(i + 1).arg(QString::fromLatin1(brutas[i]).trimmed(), motivo);
    };

    // Documents and their analytic lines: the register, its VL_DOC field, its lines' register.
    struct Par {
        const char *documento;
        int campoDoc;
        const char *analitico;
    };
    static const Par pares[] = {{"C100", 12, "C190"}, {"C500", 13, "C590"}, {"D100", 15, "D190"}, {"D500", 12, "D590"}};
    // Points into pares while a document is open, null otherwise; linhaDoc and partDoc mean
    // something only while it is set.
    const Par *aberto = nullptr;
    qsizetype linhaDoc = -1;
    qint64 somaLinhas = 0;
    bool temLinhas = false;
    QString partDoc;
    // A cancelled, denied or unused number carries no values to add up, nor returns to credit.
    static const QSet<QString> semValores = {"02", "03", "04", "05"};
    // Compares and then clears the sums for the next document. A C100 of "100,00" with C190 lines
    // of "60,00" and "40,00" passes as 10000 cents on both sides. A document without analytic
    // lines is not compared.
    const auto fecharDocumento = [&]() -> QString {
        if (aberto && temLinhas && !semValores.contains(linhas[linhaDoc].value(6))) {
            const qint64 vlDoc = Centavos(linhas[linhaDoc].value(aberto->campoDoc));
            if (vlDoc != somaLinhas)
                return falha(linhaDoc, QStringLiteral("VL_DOC %1, its %2 lines add up to %3")
                                           .arg(Reais(vlDoc), QLatin1String(aberto->analitico), Reais(somaLinhas)));
        }
        aberto = nullptr;
        temLinhas = false;
        somaLinhas = 0;
        return QString();
    };

    QHash<QString, QString> ufParticipante;  // COD_PART -> state
    QSet<QString> unidades;
    bool bloco0ComDados = false;  // units are declared only where block 0 is written
    bool blocoEComDados = false;  // and the states' assessments only where block E is
    // ST credits by partner state; the empty key gathers those whose partner has no known state.
    QHash<QString, qint64> devolucoesPorUf;
    QHash<QString, int> contagem;
    QHash<QString, int> declarado;
    QHash<QString, qsizetype> linhaDeclarada;
    qsizetype linha9999 = -1;
    // E210 lines with their state and credits (VL_DEVOL_ST + VL_RESSARC_ST).
    struct E210 {
        qsizetype linha;
        QString uf;
        qint64 creditos;
    };
    QList<E210> e210;
    QString ufE200;
    QHash<QString, qsizetype> e200PorUf;

    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QStringList &c = linhas[i];
        const QString reg = c.value(1);
        // Blank lines are counted too, under an empty register, which the block 9 check passes
        // over.
        ++contagem[reg];

        bool documento = false;
        for (const Par &p : pares)
            if (reg == QLatin1String(p.documento)) {
                // The previous document must be closed before linhaDoc and aberto move on, or its
                // lines would be added to the new one.
                if (QString f = fecharDocumento(); !f.isEmpty()) return f;
                aberto = &p;
                linhaDoc = i;
                partDoc = c.value(4);
                documento = true;
            }
        if (!documento && aberto && reg == QLatin1String(aberto->analitico)) {
            temLinhas = true;
            somaLinhas += Centavos(c.value(5));
            // Only goods and energy documents feed the ST credits; field 9 of their analytic lines
            // is the ST amount, credited to the state of the document's partner.
            if (CfopDevolucaoSt(c.value(3)) && (reg == u"C190" || reg == u"C590") &&
                !semValores.contains(linhas[linhaDoc].value(6)))
                devolucoesPorUf[ufParticipante.value(partDoc)] += Centavos(c.value(9));
        } else if (!documento && aberto && reg.left(2) != QLatin1String(aberto->documento).left(2)) {
            // Past the document's own registers (C1xx for a C100, C5xx for a C500...).
            if (QString f = fecharDocumento(); !f.isEmpty()) return f;
        }

        if (reg == u"0001") {
            bloco0ComDados = c.value(2) == u"0";
        } else if (reg == u"E001") {
            blocoEComDados = c.value(2) == u"0";
        } else if (reg == u"0150") {
            ufParticipante.insert(c.value(2), UfDoMunicipio(c.value(8)));
        } else if (reg == u"0190") {
            if (unidades.contains(c.value(2))) return falha(i, QStringLiteral("unit code declared twice"));
            unidades.insert(c.value(2));
        } else if (bloco0ComDados && (reg == u"0200" || reg == u"C170")) {
            // Field 6 holds the unit in both registers. An empty unit is accepted.
            const QString unid = c.value(6);
            if (!unid.isEmpty() && !unidades.contains(unid))
                return falha(i, QStringLiteral("unit %1 not declared in 0190").arg(unid));
        } else if (reg == u"E200") {
            // The state is kept because E210 does not repeat it: each E210 belongs to the last
            // E200 read.
            ufE200 = c.value(2);
            e200PorUf.insert(ufE200, i);
        } else if (reg == u"E210") {
            e210.append({i, ufE200, Centavos(c.value(4)) + Centavos(c.value(5))});
        } else if (reg == u"9900") {
            // An unreadable count becomes 0 and so can never match a register that has lines.
            declarado.insert(c.value(2), c.value(3).toInt());
            linhaDeclarada.insert(c.value(2), i);
        } else if (reg == u"9999") {
            linha9999 = i;
        }
    }
    // Closes a document still open when the file ends with its own block.
    if (QString f = fecharDocumento(); !f.isEmpty()) return f;

    // Each state's assessment carries the returns and refunds of its own documents, no more.
    // Partners of unknown municipality only allow the whole to be checked; a file without goods
    // documents (block E written on its own) has nothing to check it against, nor one whose block E
    // was not gathered.
    const bool comDocumentos = contagem.contains(QStringLiteral("C100")) || contagem.contains(QStringLiteral("C500"));
    if (!comDocumentos || !blocoEComDados) {
        // nothing to re-add
    } else if (devolucoesPorUf.value(QString()) != 0) {
        // With a credit of unknown state only the totals can be compared: 30,00 of PR plus 20,00
        // unplaced need E210 credits of 50,00 in all.
        qint64 todas = 0, creditos = 0;
        for (qint64 v : std::as_const(devolucoesPorUf)) todas += v;
        for (const E210 &e : std::as_const(e210)) creditos += e.creditos;
        if (todas != creditos)
            return QStringLiteral("E210 returns and refunds %1, the documents carry %2").arg(Reais(creditos), Reais(todas));
    } else {
        for (const E210 &e : std::as_const(e210))
            if (e.creditos != devolucoesPorUf.value(e.uf))
                return falha(e.linha, QStringLiteral("E210 returns and refunds %1, the documents of %2 carry %3")
                                          .arg(Reais(e.creditos), e.uf, Reais(devolucoesPorUf.value(e.uf))));
        // The loop above starts from the E210 lines, so it cannot see a state with credits but no
        // assessment; this one starts from the documents.
        for (auto it = devolucoesPorUf.cbegin(); it != devolucoesPorUf.cend(); ++it)
            if (it.value() != 0 && !e200PorUf.contains(it.key()))
                return QStringLiteral("ST returns of %1 in %2 with no E200 of that state")
                    .arg(Reais(it.value()), it.key());
    }

    // Block 9.
    if (!declarado.isEmpty()) {
        // The default of -1 makes an undeclared register differ from any count. Three C190 lines
        // against a 9900 that says 2 are reported on that 9900 line.
        for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
            if (!it.key().isEmpty() && declarado.value(it.key(), -1) != it.value())
                return linhaDeclarada.contains(it.key())
                           ? falha(linhaDeclarada.value(it.key()),
                                   QStringLiteral("%1 lines written").arg(it.value()))
                           : QStringLiteral("register %1 (%2 lines) has no 9900").arg(it.key()).arg(it.value());
        // The opposite direction: a 9900 for a register that never appears fails, even when it
        // declares 0.
        for (auto it = declarado.cbegin(); it != declarado.cend(); ++it)
            if (!contagem.contains(it.key()))
                return falha(linhaDeclarada.value(it.key()), QStringLiteral("no line of the register"));
    }
    // The total includes the 9999 line itself. A file without 9999 skips this check.
    if (linha9999 >= 0 && linhas[linha9999].value(2).toLongLong() != linhas.size())
        return falha(linha9999, QStringLiteral("the file has %1 lines").arg(linhas.size()));
    return QString();
}

// An E110 with "100,00" in field 13 and "10,50" in field 15, followed by one E116 of "100,00",
// leaves 1050 cents and yields "E110 10,50".
QStringList ObrigacoesQueFaltam(const QByteArray &bytes) {
    QStringList faltas;
    QString aberta;       // "E110" or "E210 <UF>": the assessment whose obligations follow
    qint64 devido = 0;    // what it says is to pay, less what its obligations paid so far
    QString uf;
    const auto fechar = [&] {
        // Paying more than is due is not reported. Clearing the name lets this run again without
        // adding the same entry twice.
        if (!aberta.isEmpty() && devido > 0) faltas << aberta + QLatin1Char(' ') + Reais(devido);
        aberta.clear();
        devido = 0;
    };
    for (const QByteArray &b : bytes.split('\n')) {
        const QStringList c = QString::fromLatin1(b).trimmed().split(QLatin1Char('|'));
        const QString reg = c.value(1);
        if (reg == u"E116" || reg == u"E250") {
            devido -= Centavos(c.value(3));
            // Checked on each obligation by itself, whether or not the amounts balance.
            if (c.value(5).trimmed().isEmpty()) faltas << reg + QStringLiteral(" sem COD_REC ") + c.value(4);
            continue;
        }
        if (!reg.startsWith(QLatin1Char('E')) || reg == u"E111" || reg == u"E112" || reg == u"E113" ||
            reg == u"E220" || reg == u"E230" || reg == u"E240")
            continue;  // the adjustments under an assessment keep it open
        // Any other E register ends the assessment before it, so the balance must be settled
        // before the state or the new amounts are read.
        fechar();
        if (reg == u"E200") uf = c.value(2);
        if (reg == u"E110") {
            aberta = reg;
            devido = Centavos(c.value(13)) + Centavos(c.value(15));
        } else if (reg == u"E210") {
            aberta = reg + QLatin1Char(' ') + uf;
            devido = Centavos(c.value(13)) + Centavos(c.value(15));
        }
    }
    // Settles an assessment still open at the end of the input.
    fechar();
    return faltas;
}

}  // namespace zv::teste
