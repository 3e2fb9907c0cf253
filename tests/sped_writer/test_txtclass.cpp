// The line engine: field formats, lines, buffered appends to the file and its encoding.
#include "apoio.h"

using namespace zv::sped;
using namespace zv::sped::teste;

namespace {

// Sets the delimiter and mask that the field formats depend on. Fields begin with the delimiter,
// which is why the expected texts below start with a bar and a finished line needs one more at its
// end.
struct Motor : TZvTXTClass {
    Motor() {
        Delimitador = QStringLiteral("|");
        CurMascara = QStringLiteral("#0.00");
    }
};

}  // namespace

TEST(TZvTXTClass, FormatadoresDeCampo) {
    Motor m;
    // Separate engines, so that trimming and the empty mask do not affect the cases run on m.
    Motor aparando;
    aparando.TrimString = true;
    Motor semMascara;
    semMascara.CurMascara.clear();
    // With a mask, the value is first brought to four decimals, and the mask then decides how many
    // are printed: 1234.5 with size 9 and 3 decimals is still 1234,50. Without one, the digits are
    // written without a comma: 12.5 with 2 decimals becomes 1250, filled to 001250. The last flag
    // blanks a null field, but 0.001 is not null under a mask and prints 0,00. Date 0 is 30
    // December 1899, unless the flag turns it into an empty field.
    const struct {
        QString obtido;
        const char *esperado;
    } casos[] = {
        {m.CampoTexto(QStringLiteral("ABC"), 5, u'0'), "|00ABC"},            // filled on the left, text too
        {m.CampoTexto(QStringLiteral("ABCDEF"), 3), "|ABC"},
        {m.CampoTexto(QString(), 0, u'0', true), "|"},
        {aparando.CampoTexto(QStringLiteral("   "), 2, u'0', true), "|00"},  // null test comes before trimming
        {aparando.CampoTexto(QStringLiteral(" x\t"), 0), "|x"},
        {m.CampoInteiro(5, 3), "|005"},
        {m.CampoInteiro(0), "|0"},
        {m.CampoInteiro(0, 7), "|0000000"},
        {m.CampoInteiro(0, 7, u'0', true), "|"},
        {m.CampoInteiro(-42), "|-42"},
        {m.CampoDecimalFixo(2.5, 3), "|2,500"},
        {m.CampoDecimalFixo(0.125, 2), "|0,13"},  // halves away from zero
        {m.CampoDecimalFixo(1.005, 2), "|1,01"},  // as written, not as the binary float holds it
        {m.CampoDecimalFixo(-2.5, 0), "|-3"},
        {m.CampoDecimalFixo(0, 2, true), "|"},
        {m.CampoData(Dia(2024, 1, 31), QStringLiteral("ddmmyyyy"), true), "|31012024"},
        {m.CampoData(0, QStringLiteral("ddmmyyyy"), true), "|"},
        {m.CampoData(0, QStringLiteral("ddmmyyyy"), false), "|30121899"},
        {m.CampoData(Dia(2024, 3, 5) + 0.5, QStringLiteral("dd/mm/yyyy hh:nn")), "|05/03/2024 12:00"},
        // "#" or no mask: implied decimals, size and fill apply.
        {m.CampoDecimal(12.5, 6, 2, QStringLiteral("#"), u'0'), "|001250"},
        {m.CampoDecimal(0.001, 0, 2, QStringLiteral("#"), u'0', true), "|"},  // "000" is zero
        {m.CampoDecimal(0.05, 0, 2, QStringLiteral("#")), "|005"},
        {m.CampoDecimal(-12.5, 0, 2, QStringLiteral("#")), "|-1250"},
        {m.CampoDecimal(7.0, 0, 0, QStringLiteral("#")), "|7"},
        {semMascara.CampoDecimal(1.255, 0, 2), "|126"},
        // A mask: value x 10000 rounded, then the mask; size and decimals play no part.
        {m.CampoDecimal(0.001, 0, 2, QString(), u'0', true), "|0,00"},
        {m.CampoDecimal(0, 0, 2, QString(), u'0', true), "|"},
        {m.CampoDecimal(1234.5, 9, 3), "|1234,50"},
        {m.CampoDecimal(1.0005, 0, 2, QStringLiteral("#0.000")), "|1,001"},
        {m.CampoDecimal(1.0005, 0, 2, QStringLiteral("#0.00000")), "|1,00050"},
        {m.CampoDecimal(1234567.891, 0, 2, QStringLiteral("#,##0.00")), "|1.234.567,89"},
        {m.CampoDecimal(-0.004, 0, 2), "|0,00"},
        // Money from its integer value.
        {m.CampoDecimal(Currency::fromRaw(12345678)), "|1234,57"},
        {m.CampoDecimal(Currency::fromRaw(-50)), "|-0,01"},
        {m.CampoDecimal(Currency::fromRaw(125000), 6, 2, QStringLiteral("#")), "|001250"},
        {m.CampoDecimal(Currency::fromRaw(12345), 0, 6, QStringLiteral("#")), "|1234500"},
        {m.CampoDecimal(Currency(), 0, 2, QString(), u'0', true), "|"},
        {m.CampoDecimal(Currency::fromRaw(922337203685477580), 0, 2, QStringLiteral("#,##0.00")),
         "|92.233.720.368.547,76"},
        // Variants: null or empty is an empty field.
        {m.CampoVariante(QVariant(), 2), "|"},
        {m.CampoVariante(QVariant(18), 2), "|18,00"},
        {m.CampoVarianteDecimal(QVariant(), 0, 2), "|"},
        {m.CampoVarianteDecimal(QVariant(18.0), 0, 2), "|18,00"},
    };
    for (const auto &c : casos) EXPECT_EQ(c.obtido, QString::fromUtf8(c.esperado));

    // raw() is the value times 10000. The second case is -0.5 at that scale and goes to -1, since
    // halves round away from zero.
    EXPECT_EQ(Currency::fromDouble(2.675).raw(), 26750);
    EXPECT_EQ(Currency::fromDouble(-0.00005).raw(), -1);
}

TEST(TZvTXTClass, ReplaceDelimitadorTiraODelimitadorDoTexto) {
    Motor m;
    EXPECT_EQ(m.CampoTexto(QStringLiteral("A|B")), QStringLiteral("|A|B"));
    // With the option on, the delimiter is removed and nothing takes its place. With it off, A|B
    // goes out as it is and would be read as two fields.
    m.SetReplaceDelimitador(true);
    EXPECT_EQ(m.CampoTexto(QStringLiteral("A|B")), QStringLiteral("|AB"));
}

TEST(TZvTXTClass, VarianteNaoNumericaLevanta) {
    Motor m;
    // The type of the variant is what counts, not its content: the text 18 is refused although it
    // looks like a number.
    EXPECT_EQ(MensagemDe<EZvTXTClassErro>([&] { m.CampoVarianteDecimal(QVariant(QStringLiteral("18")), 0, 2); }),
              QStringLiteral("Parâmetro \"Value\" não possui um valor numérico."));
}

TEST(TZvTXTClass, AdicionarLinhaAparaEDescartaVazias) {
    Motor m;
    m.TrimString = true;
    // The result is the index of the line among the pending ones, or -1 when trimming leaves
    // nothing and no line is stored.
    EXPECT_EQ(m.AdicionarLinha(QStringLiteral(" \t\r\n"), true), -1);
    EXPECT_TRUE(m.LinhasPendentes.isEmpty());
    EXPECT_EQ(m.AdicionarLinha(QStringLiteral("  |A"), true), 0);
    // The flag tells whether to close the line with a delimiter, so this one stays |B while the
    // one before became |A|.
    EXPECT_EQ(m.AdicionarLinha(QStringLiteral("|B"), false), 1);
    EXPECT_EQ(m.LinhasPendentes, QStringList({QStringLiteral("|A|"), QStringLiteral("|B")}));
}

TEST(TZvTXTClass, BufferGravaSozinhoAoEncher) {
    QTemporaryDir pasta;
    Motor m;
    m.SetLinhasBuffer(3);
    m.SetNomeArquivo(pasta.path() + QStringLiteral("/a.txt"));
    m.AdicionarLinha(QStringLiteral("|1"), true);
    m.AdicionarLinha(QStringLiteral("|2"), true);
    // The file is created by the first flush, not when it is named.
    EXPECT_FALSE(QFile::exists(m.NomeArquivo()));
    // The flush happens on reaching the limit: the third line goes out together with the other
    // two.
    m.AdicionarLinha(QStringLiteral("|3"), true);
    EXPECT_TRUE(m.LinhasPendentes.isEmpty());
    EXPECT_EQ(LerBytes(m.NomeArquivo()), QByteArray("|1|\r\n|2|\r\n|3|\r\n"));

    // A later flush appends; nothing is overwritten.
    m.AdicionarLinha(QStringLiteral("|4"), true);
    // One line is below the limit of 3, so it has to be flushed by hand.
    m.GravarLinhas();
    EXPECT_EQ(LerBytes(m.NomeArquivo()), QByteArray("|1|\r\n|2|\r\n|3|\r\n|4|\r\n"));

    // A negative size becomes 0, which means no automatic flush.
    m.SetLinhasBuffer(-5);
    EXPECT_EQ(m.LinhasBuffer(), 0);
}

TEST(TZvTXTClass, SemBufferAsLinhasFicamPendentes) {
    QTemporaryDir pasta;
    Motor m;
    m.SetNomeArquivo(pasta.path() + QStringLiteral("/a.txt"));
    m.AdicionarLinha(QStringLiteral("|1"), true);
    // Without a buffer, writing does not empty the pending list, so the second call appends the
    // same line again.
    m.GravarLinhas();
    m.GravarLinhas();  // whoever calls it must clear them
    EXPECT_EQ(LerBytes(m.NomeArquivo()), QByteArray("|1|\r\n|1|\r\n"));
    EXPECT_EQ(m.LinhasPendentes.size(), 1);

    // Starting over drops the pending lines and also deletes the file.
    m.ReiniciarArquivo();
    EXPECT_TRUE(m.LinhasPendentes.isEmpty());
    EXPECT_FALSE(QFile::exists(m.NomeArquivo()));
}

TEST(TZvTXTClass, ErrosDeArquivoMantemAsLinhas) {
    Motor m;
    // No buffer is set, so adding the line does not try to write it and the two failures come from
    // the explicit calls.
    m.AdicionarLinha(QStringLiteral("|1"), true);
    EXPECT_EQ(MensagemDe<EZvTXTClassErro>([&] { m.GravarLinhas(); }),
              QStringLiteral("\"NomeArquivo\" não especificado"));
    m.SetNomeArquivo(QStringLiteral("/nao/existe/pasta/a.txt"));
    EXPECT_THROW(m.GravarLinhas(), EZvArquivoErro);
    // The line is still pending after both errors, so the caller can correct the name and write
    // again.
    EXPECT_EQ(m.LinhasPendentes.size(), 1);
}

TEST(TZvTXTClass, ArquivoEmWindows1252ComCRLF) {
    QTemporaryDir pasta;
    Motor m;
    m.SetNomeArquivo(pasta.path() + QStringLiteral("/a.txt"));
    // The accented letters, the euro sign and the curly quotes have one byte each in Windows-1252;
    // the check mark has none and becomes a question mark.
    m.AdicionarLinha(QString::fromUtf8("|AÇÃO €“x” ✓"), true);
    m.GravarLinhas();
    // In C++ a hex escape runs on through following hex digits. The characters after these are not
    // hex digits; a letter from A to F there would be taken into the escape.
    EXPECT_EQ(LerBytes(m.NomeArquivo()), QByteArray("|A\xC7\xC3O \x80\x93x\x94 ?|\r\n"));
}

TEST(TZvTXTClass, VerificarSoAvisaQuandoHaReceptor) {
    Motor m;
    m.Verificar(false, QStringLiteral("perdida"));  // no receiver: nothing happens
    QStringList recebidas;
    m.OnError = [&](const QString &msg) { recebidas << msg; };
    // A condition that holds sends nothing, so this text must not show up in the list.
    m.Verificar(true, QStringLiteral("nunca"));
    m.Verificar(false, QStringLiteral("um"));
    // The two %s are filled in order, and %% comes out as a single percent sign.
    m.VerificarFmt(false, QStringLiteral("O CNPJ \"%s\" de %s, 100%%"), QStringLiteral("123"), QStringLiteral("X"));
    EXPECT_EQ(recebidas, QStringList({QStringLiteral("um"), QStringLiteral("O CNPJ \"123\" de X, 100%")}));
}

// A line built as bytes must come out as the same line built as text: same fields, same order
// among the text lines around it, same trimming, counting and flushing.
TEST(TZvTXTClass, LinhaEmBytesIgualALinhaDeTexto) {
    QTemporaryDir pasta;
    // Trimming changes both the text fields and the line as a whole, so the comparison is run with
    // it off and on.
    for (const bool aparar : {false, true}) {
        Motor bytes, texto;
        for (Motor *m : {&bytes, &texto}) {
            m->TrimString = aparar;
            m->SetReplaceDelimitador(true);
            m->SetLinhasBuffer(3);
        }
        // The flag gives the names b0 and b1, t0 and t1. Flushes append, so a shared name would
        // mix the two rounds.
        bytes.SetNomeArquivo(pasta.path() + QStringLiteral("/b%1.txt").arg(aparar));
        texto.SetNomeArquivo(pasta.path() + QStringLiteral("/t%1.txt").arg(aparar));
        // Outer blanks, a tab, a delimiter to be removed and characters outside ASCII. Width 12
        // fills the field and 3 cuts it, so length has to be counted in the same way on both
        // sides.
        const QString valor = QStringLiteral(" Açaí|€ \t");
        // -1234.565 is exactly half a cent, so it prints as -1234,57 with two decimals and as
        // -1.234,5650 with the four-decimal mask.
        const Currency dinheiro = Currency::fromDouble(-1234.565);
        ASSERT_TRUE(bytes.LinhaEmBytesDisponivel());
        // Each round adds two lines and the buffer holds 3. In the first round the byte line has
        // index 1; in the second, the text line is the third and flushes, so the byte line starts
        // again at 0.
        for (int i = 0; i < 2; ++i) {
            bytes.AdicionarLinha(QStringLiteral("|X|antes"), true);
            texto.AdicionarLinha(QStringLiteral("|X|antes"), true);
            bytes.IniciarLinhaBytes(QStringLiteral("C170"));
            bytes.BytesTexto(valor, 12, u'*');
            bytes.BytesTexto(valor, 3);
            bytes.BytesTexto(QString(), 0, u'0', true);
            bytes.BytesInteiro(-42, 6);
            bytes.BytesInteiro(0, 0, true);
            bytes.BytesDecimal(dinheiro);
            bytes.BytesDecimal(dinheiro, 0, 4, QStringLiteral("#,##0.0000"));
            bytes.BytesDecimal(dinheiro, 8, 2, QStringLiteral("#"));
            bytes.BytesDecimalFixo(2.5, 5);
            bytes.BytesData(DiasDeData(QDate(2018, 1, 31)));
            bytes.BytesTexto(QStringLiteral("  "));
            EXPECT_EQ(bytes.FecharLinhaBytes(true), i == 0 ? 1 : 0);  // index among the pending (3 flush)

            // Must repeat the byte calls above field by field; a field added on one side has to be
            // added on the other. AnexarInteiro takes a fill character before the null flag, and
            // BytesInteiro does not.
            QString l = texto.NovaLinha(QStringLiteral("C170"));
            texto.AnexarTexto(l, valor, 12, u'*');
            texto.AnexarTexto(l, valor, 3);
            texto.AnexarTexto(l, QString(), 0, u'0', true);
            texto.AnexarInteiro(l, -42, 6);
            texto.AnexarInteiro(l, 0, 0, u'0', true);
            texto.AnexarDecimal(l, dinheiro);
            texto.AnexarDecimal(l, dinheiro, 0, 4, QStringLiteral("#,##0.0000"));
            texto.AnexarDecimal(l, dinheiro, 8, 2, QStringLiteral("#"));
            texto.AnexarDecimalFixo(l, 2.5, 5);
            texto.AnexarData(l, DiasDeData(QDate(2018, 1, 31)));
            texto.AnexarTexto(l, QStringLiteral("  "));
            texto.AdicionarLinha(l, true);
        }
        // A field that fails leaves no part of its line behind.
        bytes.IniciarLinhaBytes(QStringLiteral("C190"));
        bytes.DescartarLinhaBytes();
        // Four lines were added and three went out at the limit, so one is still pending in both
        // engines.
        bytes.GravarLinhas();
        texto.GravarLinhas();
        EXPECT_EQ(LerBytes(bytes.NomeArquivo()), LerBytes(texto.NomeArquivo())) << aparar;
        // The counts cover flushed lines as well as pending ones, and lines added as text as well
        // as bytes.
        EXPECT_EQ(bytes.LinhasDoRegistro(u"C170"), 2);
        EXPECT_EQ(bytes.LinhasDoRegistro(u"X"), 2);
        EXPECT_EQ(bytes.QuantidadePendentes(), 0);
    }
    Motor outro;
    // A delimiter of two characters rules out the byte form.
    outro.Delimitador = QStringLiteral(";;");
    EXPECT_FALSE(outro.LinhaEmBytesDisponivel());  // such lines are built as text
}
