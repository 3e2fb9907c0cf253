// The reader that re-adds a written tax file: a small sound file passes, and each rule broken
// once is named at its first line.
#include "somas_arquivo.h"

#include <gtest/gtest.h>

#include <QtCore/QMap>

using namespace zv::teste;

namespace {

// A sound file: two documents, a supply bill, a transport and a communication document, an ST
// return from SC credited in SC's assessment only (none from the cancelled one), and block 9.
QStringList Base() {
    return {
        "|0000|",
        "|0001|0|",
        "|0150|F1|Fornecedor|01058||||4205407|",
        "|0150|C1|Cliente|01058||||3550308|",
        "|0190|1|UN|",
        "|0190|2|KG|",
        "|0200|P1|Caneta|||1|",
        "|C100|0|1|F1|55|00|1|10||01032025|01032025|210,00|",
        "|C170|001|P1||1|1|",
        "|C190|000|1102|18,00|110,50|",
        "|C190|1410|1410|0,00|99,50|0,00|0,00|0,00|25,20|",
        "|C100|1|0|C1|55|02|1|11|||||",
        "|C190|010|1410|0,00|50,00|0,00|0,00|0,00|9,00|",  // cancelled: nothing to credit
        "|C500|0|1|F1|06|00|1|||9001|01032025|01032025|500,00|",
        "|C590|000|1253|17,00|300,00|",
        "|C590|040|1253|0,00|200,00|",
        "|D100|0|1|F1|57|00|1||601||01032025|01032025|||80,00|",
        "|D190|000|1352|12,00|80,00|",
        "|D500|0|1|F1|21|00|1||701|01032025|01032025|40,00|",
        "|D590|000|1303|25,00|40,00|",
        "|E001|0|",
        "|E200|SC|01032025|31032025|",
        "|E210|1|0,00|25,20|0,00|0,00|",
        "|E200|SP|01032025|31032025|",
        "|E210|1|0,00|0,00|0,00|10,00|",
    };
}

QByteArray Arquivo(QStringList linhas) {
    QMap<QString, int> n;
    for (const QString &l : linhas) ++n[l.section(QLatin1Char('|'), 1, 1)];
    n[QStringLiteral("9999")] = 1;
    const int registros = int(n.size()) + 1;  // with 9900 itself
    n[QStringLiteral("9900")] = registros;
    for (auto it = n.cbegin(); it != n.cend(); ++it) linhas << "|9900|" + it.key() + "|" + QString::number(it.value()) + "|";
    linhas << "|9999|" + QString::number(linhas.size() + 1) + "|";
    return linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

TEST(SomasDoArquivo, ArquivoQueConfereEACadaRegraQuebrada) {
    EXPECT_EQ(ConferirSomasDoArquivo(Arquivo(Base())), QString());
    const struct {
        const char *linha, *trocada;  // a line of the sound file and what replaces it ("" removes it)
        const char *falha;            // the start of what the reader says
    } casos[] = {
        // The surcharge counted in both lines.
        {"|C190|000|1102|18,00|110,50|", "|C190|000|1102|18,00|120,50|", "line 8 (|C100|0|1|F1|55|00|1|10"},
        {"|C590|040|1253|0,00|200,00|", "|C590|040|1253|0,00|210,00|", "line 14 (|C500|"},
        {"|D190|000|1352|12,00|80,00|", "|D190|000|1352|12,00|81,00|", "line 17 (|D100|"},
        {"|D590|000|1303|25,00|40,00|", "|D590|000|1303|25,00|45,00|", "line 19 (|D500|"},
        // Two 0190 with one code; a unit used and not declared.
        {"|0190|2|KG|", "|0190|1|un|", "line 6 (|0190|1|un|): unit code declared twice"},
        {"|C170|001|P1||1|1|", "|C170|001|P1||1|3|", "line 9 (|C170|001|P1||1|3|): unit 3 not declared"},
        // SC's return credited in SP too, or in SP alone.
        {"|E210|1|0,00|0,00|0,00|10,00|", "|E210|1|0,00|25,20|0,00|10,00|", "line 25 (|E210|1|0,00|25,20|0,00|10,00|)"},
        {"|E210|1|0,00|25,20|0,00|0,00|", "|E210|1|0,00|0,00|0,00|0,00|", "line 23 (|E210|1|0,00|0,00|0,00|0,00|)"},
    };
    for (const auto &c : casos) {
        QStringList linhas = Base();
        const qsizetype i = linhas.indexOf(QString::fromLatin1(c.linha));
        ASSERT_GE(i, 0) << c.linha;
        linhas[i] = QString::fromLatin1(c.trocada);
        EXPECT_TRUE(ConferirSomasDoArquivo(Arquivo(linhas)).startsWith(QString::fromLatin1(c.falha)))
            << c.trocada << " -> " << ConferirSomasDoArquivo(Arquivo(linhas)).toStdString();
    }
    // A file whose block E was not gathered has no assessment to hold the return.
    QStringList semBlocoE = Base().mid(0, Base().indexOf(QStringLiteral("|E001|0|")));
    semBlocoE << QStringLiteral("|E001|1|");
    EXPECT_EQ(ConferirSomasDoArquivo(Arquivo(semBlocoE)), QString());
    // Block 9: a count that is not the lines written, and a 9999 that is not the file's lines.
    QByteArray bytes = Arquivo(Base());
    EXPECT_TRUE(ConferirSomasDoArquivo(QByteArray(bytes).replace("|9900|C190|3|", "|9900|C190|4|"))
                    .contains(QStringLiteral("|9900|C190|4|): 3 lines written")));
    const QByteArray total = "|9999|" + QByteArray::number(bytes.count('\n')) + "|";
    ASSERT_TRUE(bytes.contains(total));
    EXPECT_TRUE(ConferirSomasDoArquivo(QByteArray(bytes).replace(total, "|9999|7|")).contains(QStringLiteral("lines")));
}

}  // namespace
