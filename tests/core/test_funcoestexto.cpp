// Text, number and SQL literal routines.
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "support/roteiro.h"
#include "support/testdb.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

using namespace zv;

// Pins down the text and number routines with small tables of input and expected output, each
// looped over with the input streamed into the failure message so the broken row can be told. Two
// tests need more than plain calls. The notice test sets the global user name that the messages
// begin with, then clears it. The last test sends generated literals to a database server and
// compares what comes back. U reads the source literals as UTF-8, so accented text reaches the
// routines as whole characters.
static QString U(const char *s) { return QString::fromUtf8(s); }

TEST(FuncoesTexto, ConverteTextoEmNumero) {
    const struct { const char *in; double out; } reais[] = {
        {"1.234,56", 1234.56}, {"12.5", 125}, {"abc", 0}, {"", 0}, {"-3,5", -3.5},
        {" 7,25 ", 7.25}, {"1.234.567", 1234567}, {"12,", 12},
    };
    // The dot is a thousands mark and the comma is the decimal sign, so "12.5" reads as 125, not
    // 12.5. Text that is no number, and empty text, give 0 instead of an error.
    for (const auto &c : reais) EXPECT_DOUBLE_EQ(ConverterTextoReal(c.in), c.out) << c.in;

    const struct { const char *in; qint64 out; } inteiros[] = {
        {"1.234", 1234}, {"1.234.567", 0}, {"12/3", 123}, {" 42 ", 42}, {"4*2", 42},
        {"-17", -17}, {"abc", 0}, {"", 0}, {"99999999999999999999", 0},
    };
    // Slash and asterisk drop out and are not evaluated: "12/3" gives 123 and "4*2" gives 42. One
    // dot is accepted, but "1.234.567" gives 0 here although the real-number routine reads it. The
    // twenty nines do not fit in 64 bits and also give 0.
    for (const auto &c : inteiros) EXPECT_EQ(ConverterTextoInteiro(c.in), c.out) << c.in;
    // The comparison is made on the values: compared as text, "999,99" would come out above
    // "1.000,00".
    EXPECT_EQ(MaiorValor("1.000,00", "999,99"), 1000.0);
    EXPECT_EQ(MaiorValor("5", "5,00"), 5.0);
}

TEST(FuncoesTexto, EscreveNumerosParaSqlETela) {
    const struct { double in; const char *out; } sql[] = {
        {1234.5, "1234.5"}, {0, "0"}, {-0.0, "0"}, {0.1, "0.1"}, {-2.25, "-2.25"},
        {1e20, "1E20"}, {123456789012.5, "123456789012.5"}, {0.000001, "1E-6"},
        {1.0 / 3, "0.333333333333333"},
    };
    // SQL text uses a dot for decimals and no thousands mark. Negative zero loses its sign, one
    // third stops at 15 digits, and very large or small values take the exponent form.
    for (const auto &c : sql) EXPECT_EQ(ConverterRealSql(c.in), c.out) << c.in;

    EXPECT_EQ(FormatarNumero(1234.5, 2), "1.234,50");
    EXPECT_EQ(FormatarNumero(-1234567.891, 2), "-1.234.567,89");
    EXPECT_EQ(FormatarNumero(0.125, 2), "0,13");  // half away from zero
    // Rounding comes before grouping: 999.996 carries to 1000.00, which then needs a thousands
    // dot.
    EXPECT_EQ(FormatarNumero(999.996, 2), "1.000,00");
    // The sign is judged after rounding, so a value that rounds to zero shows no minus.
    EXPECT_EQ(FormatarNumero(-0.001, 2), "0,00");
}

TEST(FuncoesTexto, ArredondaETrunca) {
    EXPECT_DOUBLE_EQ(ArredondarValor(2, 2.345), 2.35);
    EXPECT_DOUBLE_EQ(ArredondarValor(3, 1.2345), 1.235);
    EXPECT_DOUBLE_EQ(ArredondarValor(4, 1.23455), 1.2346);
    // The first argument is the number of decimals. With 1 or 5 the result is 0, not the value
    // unrounded, so a caller must keep to the counts that work, such as 2, 3 and 4 above.
    EXPECT_DOUBLE_EQ(ArredondarValor(1, 2.345), 0);
    EXPECT_DOUBLE_EQ(ArredondarValor(5, 2.345), 0);
    // 1.125 is exact in binary, so this is a true half and shows that it goes away from zero;
    // rounding halves to even would give 1.12.
    EXPECT_DOUBLE_EQ(ArredondarDuasCasas(1.125), 1.13);
    EXPECT_DOUBLE_EQ(ArredondarDuasCasas(2.675), 2.67);  // 2.67499999... in binary
    EXPECT_DOUBLE_EQ(ArredondarDuasCasas(1234567.891), 1234567.89);
    EXPECT_DOUBLE_EQ(TruncarDuasCasas(2.999), 2.99);
    EXPECT_DOUBLE_EQ(TruncarDuasCasas(0.0009), 0);
    // Truncation goes toward zero: rounding down would give -7.46.
    EXPECT_DOUBLE_EQ(TruncarDuasCasas(-7.456), -7.45);
    EXPECT_DOUBLE_EQ(TruncarDuasCasas(1e20), 0);  // exponent form gives 0
    EXPECT_DOUBLE_EQ(TruncarCasas(3, 1.23456), 1.234);
    EXPECT_DOUBLE_EQ(TruncarCasas(0, 1999.99), 1999);
}

TEST(FuncoesTexto, ConverteCaixaEAcentos) {
    const struct { const char *in, *maius, *minus; } casos[] = {
        {"ação", "AÇÃO", "ação"},
        {"AÇÃO", "AÇÃO", "ação"},
        {"über û", "üBER û", "über û"},      // ü and û stay small in upper case
        {"ÜBER", "ÜBER", "Über"},            // Ü stays capital in lower case
        {"d'Oeste", "DOESTE", "doeste"},     // apostrophe dropped
        {"50% ; ok", "50  OK", "50  ok"},    // SQL-dangerous set removed after trimming
        {"  ñandú  ", "ÑANDÚ", "ñandú"},
        {"ÿø", "ÿø", "ÿø"},
    };
    for (const auto &c : casos) {
        // These rows fail if the routine is swapped for QString::toUpper, which would also turn ü
        // into Ü.
        EXPECT_EQ(ConverterMaiusculas(U(c.in)), U(c.maius)) << c.in;
        EXPECT_EQ(ConverterMinusculas(U(c.in)), U(c.minus)) << c.in;
    }
    // Backtick and tilde become a space, while the apostrophe vanishes without one. Letters
    // outside the routine's set, such as è and ñ, pass through unchanged.
    EXPECT_EQ(RemoverAcentos(U("  Ação`São~João d'Ávila èÌñ")), U("Acao Sao Joao dAvila èÌñ"));
    // Each refused character becomes one space, so " & " leaves three spaces. The one left by the
    // final ">" is trimmed away.
    EXPECT_EQ(FiltrarCaracteresPermitidos(U("José & Cia. <jose@x.com>")), U("Jose   Cia.  jose@x.com"));
    // Unlike the routine above, º and the hyphen leave no space behind.
    EXPECT_EQ(FiltrarAlfanumericos(U(" Nº 12-Á ")), U("N 12A"));
}

TEST(FuncoesTexto, PrimeiraMaiuscula) {
    const struct { const char *in, *out; } casos[] = {
        {"casa de tal bairro", "Casa de tal Bairro"},
        {"rua da paz", "Rua da Paz"},
        {"RUA SÃO JOÃO", "Rua são João"},  // three letters keep small,
        {"ab", "Ab"},
        {"", ""},
    };
    // In these rows the short words in the middle ("de", "tal", "são") stay small, while the first
    // and last words take a capital whatever their length, as "paz" does.
    for (const auto &c : casos) EXPECT_EQ(FormatarPrimeiraMaiuscula(U(c.in)), U(c.out)) << c.in;
}

TEST(FuncoesTexto, RotinasDeTexto) {
    EXPECT_EQ(Aparar(QString("\t\n ab c \r")), "ab c");
    // A single sweep would leave "aba", which holds a new "ab" formed by the removal.
    EXPECT_EQ(RemoverTexto("aabbaab", "ab"), "a");  // repeats until none is left
    EXPECT_EQ(RemoverTexto(" x-y-z ", "-"), "xyz");
    // The text comes last in the arguments. The result is trimmed, so the space after the final
    // "e" is lost.
    EXPECT_EQ(SubstituirCaractere('.', " e ", "a.b."), "a e b e");
    EXPECT_EQ(SubstituirPrimeira("ab", "X", "cabab"), "cXab");
    EXPECT_EQ(SubstituirPrimeira("zz", "X", "cabab"), "cabab");
    // Positions count from 1, which leaves 0 free to mean not found: the last slash is at index 3
    // and gives 4.
    EXPECT_EQ(ProcurarUltimaPosicao("a/b/c", '/'), 4);
    EXPECT_EQ(ProcurarUltimaPosicao("abc", '/'), 0);
    EXPECT_EQ(ProcurarUltimaPosicao("", '/'), 0);
    EXPECT_EQ(CopiarDireita("abcdef", 2), "ef");
    EXPECT_EQ(RepetirTexto("ab", 3), "ababab");
    EXPECT_EQ(RepetirTexto("ab", 0), "");
    // The width includes the minus sign. A number wider than asked is returned whole, as the next
    // line shows.
    EXPECT_EQ(FormatarZeros(5, -12), "-0012");
    EXPECT_EQ(FormatarZeros(3, 12345), "12345");
    EXPECT_EQ(FormatarZeros(4, 7), "0007");
    // A text of blanks counts as empty, but the chosen one is returned with its own blanks.
    EXPECT_EQ(EscolherPrimeiroPreenchido(" ", "", " b ", "c"), " b ");
    EXPECT_EQ(EscolherPrimeiroPreenchido(" ", "", "", ""), "");
    EXPECT_EQ(TrocarApostrofo("d'a"), "d\"a");
    EXPECT_EQ(DuplicarBarras("c:\\x"), "c:\\\\x");
    EXPECT_EQ(RemoverCaracteresSql(" a'%;\"\\`b "), " ab ");
    EXPECT_EQ(FiltrarDigitos("123.456-7", 0), "1234567");
    // Without a digit the text itself is kept. A length above 0 pads with spaces on the right:
    // "isento" has 6 letters and gets 2.
    EXPECT_EQ(FiltrarDigitos("isento", 8), "isento  ");
    EXPECT_EQ(FiltrarDigitos("12", 5), "12   ");
    EXPECT_EQ(RemoverDigitosBarras(" Sala 12/b\\3 "), "Sala b");
    EXPECT_EQ(ConverterInteiroTexto(-5), "-5");
}

TEST(FuncoesTexto, Versoes) {
    EXPECT_EQ(ConverterVersaoNumero("2.5.3-12"), 25312);
    EXPECT_EQ(NormalizarVersao("1.2.3-5"), "1.2.3-005");
    // A missing last part is filled with 000 here, whereas ConverterVersaoNumero throws when it is
    // absent.
    EXPECT_EQ(NormalizarVersao("1.2.3"), "1.2.3-000");
    EXPECT_EQ(NormalizarVersao(""), "");
    EXPECT_THROW(ConverterVersaoNumero("2.5"), std::invalid_argument);
    EXPECT_THROW(ConverterVersaoNumero("2.x.3-1"), std::invalid_argument);
    EXPECT_THROW(NormalizarVersao("1.2.3-ab"), std::invalid_argument);
}

TEST(FuncoesTexto, CpfECnpj) {
    const struct { const char *doc; bool cpf, cnpj; } casos[] = {
        {"529.982.247-25", true, false}, {"52998224725", true, false},
        {"529.982.247-24", false, false}, {"111.444.777-35", true, false},
        {"11.222.333/0001-81", false, true}, {"11222333000181", false, true},
        {"11.222.333/0001-80", false, false}, {"", false, false},
    };
    for (const auto &c : casos) {
        // Every document goes through both checks, so a valid CPF must also fail as a CNPJ. The
        // rows ending in -24 and -80 differ from valid ones in the last check digit alone.
        EXPECT_EQ(ValidarCpf(c.doc), c.cpf) << c.doc;
        EXPECT_EQ(ValidarCnpj(c.doc), c.cnpj) << c.doc;
    }
}

TEST(FuncoesTexto, ValorPorExtenso) {
    const struct { double v; const char *out; } casos[] = {
        {0, "ZERO"},
        {0.01, "UM CENTAVO"},
        {0.50, "CINQUENTA CENTAVOS"},
        {1, "UM REAL"},
        {-1, "UM REAIS"},
        {1100, "UM MIL E CEM REAIS"},
        {1e6, "UM MILHAO DE REAIS"},
        {2.5e6, "DOIS MILHOES, QUINHENTOS MIL REAIS"},
        {1234.56, "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"},
        {2000000001, "DOIS BILHOES E UM REAIS"},
        {115.10, "CENTO E QUINZE REAIS E DEZ CENTAVOS"},
    };
    // 1234.56 joins its groups with a comma, 1100 with "E". An exact million takes "DE" before
    // "REAIS"; 2.5 million, with thousands after it, does not.
    for (const auto &c : casos) EXPECT_EQ(EscreverValorExtenso(c.v), c.out) << c.v;
    EXPECT_EQ(EscreverCentenaExtenso("123"), "CENTO E VINTE E TRES");
    EXPECT_EQ(EscreverCentenaExtenso("020"), "VINTE");
    EXPECT_EQ(EscreverCentenaExtenso("001"), "UM");
    EXPECT_EQ(EscreverCentenaExtenso("000"), "");
    // An exact hundred is "CEM"; with anything after it, as in 123 above, it becomes "CENTO".
    EXPECT_EQ(EscreverCentenaExtenso("100"), "CEM");
}

TEST(FuncoesTexto, VerificacoesMostramAvisoECancelam) {
    ApelidoUsuario = "ANA";
    {
        // Each block makes its own recorder, so its list of shown messages starts empty and the
        // counts below hold.
        teste::RoteiroMensagens roteiro;
        EXPECT_TRUE(VerificarCaracteresProibidos("a#b$c", "#$"));
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        // Both # and $ occur in the text, but the message names one character, the last of the
        // forbidden list.
        EXPECT_EQ(roteiro.ultimoTexto(), U("ANA não é permitido usar [ $ ] por favor verifique !!!"));
        EXPECT_EQ(roteiro.mostradas[0].cor, Cor::Amarelo);
        EXPECT_FALSE(VerificarCaracteresProibidos("abc", "#$"));
        EXPECT_EQ(roteiro.mostradas.size(), 1);
    }
    {
        teste::RoteiroMensagens roteiro;
        EXPECT_TRUE(VerificarCaracteresEspeciais("d'a"));
        EXPECT_EQ(roteiro.ultimoTexto(),
                  U("ANA não são permitidos Caracteres Especiais (\"\\/`) , Por Favor Verifique !!!"));
        EXPECT_FALSE(VerificarCaracteresEspeciais("abc"));
    }
    {
        teste::RoteiroMensagens roteiro;
        QLineEdit edit;
        EXPECT_FALSE(teste::Cancelou([&] { ValidarValor("312875,34", "Valor", &edit); }));
        // The thousands dot is refused here, though ConverterTextoReal would read the same text as
        // 1234.56.
        EXPECT_TRUE(teste::Cancelou([&] { ValidarValor("1.234,56", "Valor", &edit); }));
        EXPECT_EQ(roteiro.ultimoTexto(),
                  U("ANA Valor está Incorreto, o Valor Padrão deve ser do tipo [312875,34] sem "
                    "pontos e virgula apenas nos centavos, por favor Verifique."));
        EXPECT_EQ(roteiro.mostradas.last().titulo, U("Atenção"));
    }
    ApelidoUsuario.clear();
}

TEST(FuncoesTexto, LiteraisSql) {
    EXPECT_EQ(ColocarAspas("abc"), "'abc'");
    EXPECT_EQ(ColocarAspas("O'Brien"), "'O\\'Brien'");
    EXPECT_EQ(ColocarAspas("c:\\x"), "'c:\\\\x'");
    // This escapes the pattern signs, not the quotes, so the result still has to go through
    // ColocarAspas. That doubles the backslashes again, and the server undoes one level when it
    // reads the literal.
    EXPECT_EQ(EscaparLike("50%_a\\"), "50\\%\\_a\\\\");
}

// The literals must come back from the server exactly as written.
TEST(FuncoesTexto, LiteraisVoltamDoServidorIntactos) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco("literais");
    QSqlQuery q(banco.conexao());
    // The samples ending in a backslash would swallow the closing quote if it were not doubled,
    // and the one with quotes would end the literal early.
    const QString textos[] = {U("O'Brien"), U("c:\\pasta\\"), U("fim\\"), U("' or '1'='1"),
                              U("Ação – 150")};
    for (const QString &t : textos) {
        ASSERT_TRUE(q.exec("select " + ColocarAspas(t))) << t.toStdString();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), t);
    }
    // With a decimal comma the server would see two columns and the first would be 1234.
    ASSERT_TRUE(q.exec("select " + ConverterRealSql(1234.5) + " * 2"));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 2469.0);
    // A LIKE pattern built from input matches the % literally.
    ASSERT_TRUE(q.exec("select '50% off' like " + ColocarAspas("%" + EscaparLike("50%") + "%") +
                       ", '500 off' like " + ColocarAspas("%" + EscaparLike("50%") + "%")));
    ASSERT_TRUE(q.next());
    // Both columns use the same pattern. If the typed % acted as a wildcard, '500 off' would match
    // too and the second value would be 1.
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 0);
}
