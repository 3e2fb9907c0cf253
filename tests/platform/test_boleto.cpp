// The boleto layer: bar codes and typeable lines worked by hand from the FEBRABAN rules, the
// remittance files of the banks it knows record by record, the return files read back, the
// refusals of banks and layouts it does not know, and the printed layouts as PDF.
#include "platform/boleto/boleto.h"
#include "platform/boleto/registros.h"
#include "platform/report/documento.h"
#include "support/boletoteste.h"
#include "platform/report/pintura.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

using namespace zv::boleto;

namespace {

// Comparing std::string makes a failed check print readable text, and lets plain literals stand on
// the other side.
std::string S(const QString &s) { return s.toStdString(); }

// The title shared by the fixtures. Amounts are integers in ten-thousandths of the currency unit,
// so a value in cents is multiplied by 100. Many expected strings below depend on these dates and
// amounts; changing one means working those strings out again.
Titulo TituloFixo() {
    Titulo t;
    t.Vencimento = QDate(2026, 12, 12);
    t.DataDocumento = QDate(2026, 11, 12);
    t.DataProcessamento = QDateTime(QDate(2026, 11, 12), QTime(9, 0));
    t.NumeroDocumento = "0001234567";
    t.NossoNumero = "126";
    t.ValorDocumento = 12345600;  // 1.234,56
    t.ValorMoraJuros = 8200;      // 0,82 a day
    t.DataMoraJuros = QDate(2026, 12, 13);
    t.Carteira = "09";
    t.Sacado = zv::teste::PagadorExemplo();
    return t;
}

// The other bank fixtures start, directly or through another one, from a copy of this and replace
// only what their bank needs. A change here therefore reaches the expected values of all of them.
ZvBoleto Bradesco() {
    ZvBoleto b;
    b.BancoTipoCobranca = TipoPorNumero(237);
    b.LayoutRemessa = TLayoutRemessa::c400;
    b.Cedente = zv::teste::BeneficiarioExemplo();
    b.Cedente.CodigoCedente = "4567890";
    b.ListadeBoletos.push_back(TituloFixo());
    return b;
}

// The agreement has 7 digits, which selects the form where the number takes 10 digits after it.
// Portfolio 17 and variation 019 both appear in the file header.
ZvBoleto BancoBrasil() {
    ZvBoleto b = Bradesco();
    b.BancoTipoCobranca = TipoPorNumero(1);
    b.LayoutRemessa = TLayoutRemessa::c240;
    b.Cedente.Convenio = "1234567";
    b.Cedente.Modalidade = "019";
    b.ListadeBoletos.front().Carteira = "17";
    return b;
}

// Declared early because a test above its definition uses it; the body stands next to the
// reference files it is compared with.
QStringList Remessa(ZvBoleto b);

// Caixa SIGCB, beneficiary code of 6 digits.
ZvBoleto Caixa(const char *carteira, const char *nossoNumero) {
    // Also the starting point for the four fixtures below that pass a portfolio and a number. The
    // layout stays c400 from the copy, which does not matter where only bar codes are checked.
    ZvBoleto b = Bradesco();
    b.BancoTipoCobranca = TipoPorNumero(104);
    b.Cedente.CodigoCedente = "123456";
    b.ListadeBoletos.front().Carteira = carteira;
    b.ListadeBoletos.front().NossoNumero = nossoNumero;
    return b;
}

// Set as 353 here, while the codes expected from it begin with 033. The beneficiary code goes back
// to 7 digits, since the copied one has 6.
ZvBoleto Santander(const char *carteira, const char *nossoNumero) {
    ZvBoleto b = Caixa(carteira, nossoNumero);
    b.BancoTipoCobranca = TipoPorNumero(353);
    b.Cedente.CodigoCedente = "4567890";
    return b;
}

// The cooperative in the free field is the agency, 1234, taken over from the shared beneficiary.
ZvBoleto Sicoob() {
    ZvBoleto b = Caixa("1", "126");
    b.BancoTipoCobranca = TipoPorNumero(756);
    b.Cedente.CodigoCedente = "4567890";
    b.Cedente.Modalidade = "01";
    return b;
}

// A second instalment due before the factor restarted, with the longest number.
ZvBoleto SicoobAntes() {
    // Due 31/12/2024, 52 days before the last day of the old count, which gives factor 9999 - 52 =
    // 9947.
    ZvBoleto b = Sicoob();
    b.ListadeBoletos.front().NossoNumero = "9876543";
    b.ListadeBoletos.front().Parcela = 2;
    b.ListadeBoletos.front().Vencimento = QDate(2024, 12, 31);
    return b;
}

// Only the length of the agreement decides how agreement and number share the free field, so one
// parameter is enough to reach the other forms.
ZvBoleto BancoBrasilConvenio(const char *convenio) {
    ZvBoleto b = BancoBrasil();
    b.Cedente.Convenio = convenio;
    return b;
}

// Sicredi: cooperative 0165, post 02 (kept as the agency's digit), beneficiary 00623.
ZvBoleto Sicredi(const char *nossoNumero = "126") {
    // With issue year 2026 and number 126 the printed form is 26/200126-8: year, the byte 2, a
    // five-digit sequence and the check digit.
    ZvBoleto b = Caixa("1", nossoNumero);
    b.BancoTipoCobranca = TipoPorNumero(748);
    b.Cedente.Agencia = "0165";
    b.Cedente.AgenciaDigito = "02";
    b.Cedente.CodigoCedente = "00623";
    return b;
}

// Issued in another year: the number takes the year of issue.
ZvBoleto SicrediEm(const char *nossoNumero, const QDate &emissao, const QDate &vencimento) {
    // Issue and due date are separate because they feed different parts: the year of issue goes
    // into the number, the due date into the factor.
    ZvBoleto b = Sicredi(nossoNumero);
    b.ListadeBoletos.front().DataDocumento = emissao;
    b.ListadeBoletos.front().Vencimento = vencimento;
    return b;
}

// The due date is a parameter so that one fixture covers a factor from before the restart, one
// from the day itself and one after it.
ZvBoleto Banrisul(const char *nossoNumero = "126", const QDate &vencimento = QDate(2026, 12, 12)) {
    ZvBoleto b = Caixa("1", nossoNumero);
    b.BancoTipoCobranca = TipoPorNumero(41);
    b.Cedente.Agencia = "1102";
    b.Cedente.CodigoCedente = "9000150";
    b.ListadeBoletos.front().Vencimento = vencimento;
    return b;
}

// The account has 5 digits here, the width it takes in the free field.
ZvBoleto Itau() {
    ZvBoleto b = Bradesco();
    b.BancoTipoCobranca = TipoPorNumero(341);
    b.Cedente.Conta = "12345";
    b.ListadeBoletos.front().Carteira = "109";
    return b;
}

}  // namespace

TEST(Boleto, DigitosEFatorPelasRegrasPublicas) {
    // The factor grows by one a day, from 1000 on 03/07/2000 to 9999 on 21/02/2025. From the
    // restart on 22/02/2025 to 12/12/2026 there are 658 days, hence 1658.
    EXPECT_EQ(FatorVencimento(QDate(2000, 7, 3)), 1000);
    EXPECT_EQ(FatorVencimento(QDate(2025, 2, 21)), 9999);
    EXPECT_EQ(FatorVencimento(QDate(2025, 2, 22)), 1000);  // the count restarts
    EXPECT_EQ(FatorVencimento(QDate(2026, 12, 12)), 1658);
    // Modulus 10: 2,1 weights from the right, products above 9 summed digit by digit.
    EXPECT_EQ(S(Modulo10("001900000")), "9");
    // A sum that is already a multiple of ten gives 0, not 10.
    EXPECT_EQ(S(Modulo10("0000000000")), "0");
    // The general digit: 11 - remainder, 1 in place of 0, 10 and 11.
    EXPECT_EQ(S(DigitoGeralCodigoBarras(QString(43, '0'))), "1");
}

// A rate fills its field with implied decimals; one too large for the field is its largest value,
// never its last digits; a negative one is zero.
TEST(Boleto, PercentualCabeNoCampo) {
    // The value is scaled by the decimals, rounded and filled with zeros: 2.5 with 2 decimals is
    // 250, so "0250"; 1.23456 with 4 is 12346, so "012346". 150 would need five digits and is held
    // at 9999. 1e300 is beyond any 64-bit integer, so the limit has to apply before a conversion
    // to one.
    const struct {
        double p;
        int tamanho, decimais;
        const char *campo;
    } casos[] = {
        {2.5, 4, 2, "0250"}, {99.99, 4, 2, "9999"}, {150, 4, 2, "9999"}, {100, 4, 2, "9999"},
        {-2, 4, 2, "0000"},  {1.23456, 6, 4, "012346"}, {0, 4, 2, "0000"}, {1e300, 12, 2, "999999999999"},
    };
    for (const auto &c : casos) EXPECT_EQ(S(Percentual(c.p, c.tamanho, c.decimais)), c.campo) << c.p;
    // A check digit counts ASCII digits only.
    EXPECT_EQ(S(Modulo10(QString::fromUtf16(u"\u0660\u0660\u0661\u0669\u0660\u0660\u0660\u0660\u0660"))),
              S(Modulo10("000000000")));
}

// The 44 digits are bank (3), currency 9, general digit, factor (4), amount in cents (10) and free
// field (25). For the first case: 237, 9, 5, 1658, 0000123456, then agency 1234, portfolio 09,
// number 00000000126, account 0012345 and 0.
TEST(Boleto, CodigoDeBarrasELinhaDigitavelPorBanco) {
    // Each case carries its own ZvBoleto, so the banks cannot influence each other through shared
    // settings.
    struct Caso {
        ZvBoleto b;
        // The four results are written out in full, not computed, so that an error common to the
        // calculation and the test cannot hide. The digit in nossoNumero may be missing from the
        // free field: the first case prints 126-3 but encodes only 126.
        const char *campoLivre, *codigo, *linha, *nossoNumero;
    } casos[] = {
        {Bradesco(), "1234090000000012600123450", "23795165800001234561234090000000012600123450",
         "23791.23405 90000.000019 26001.234504 5 16580000123456", "09/00000000126-3"},
        {BancoBrasil(), "0000001234567000000012617", "00195165800001234560000001234567000000012617",
         "00190.00009 01234.567004 00000.126177 5 16580000123456", "12345670000000126"},
        // Banco do Brasil, agreements of 4 and 6 digits: agreement + number + agency (4) + account (8)
        // + portfolio; the printed number carries the modulus-11 digit (weights 9..2, X for 10).
        {BancoBrasilConvenio("1234"), "1234000012612340001234517", "00196165800001234561234000012612340001234517",
         "00191.23405 00012.612347 00012.345179 6 16580000123456", "12340000126-3"},
        {BancoBrasilConvenio("123456"), "1234560012612340001234517", "00191165800001234561234560012612340001234517",
         "00191.23454 60012.612341 00012.345179 1 16580000123456", "12345600126-9"},
        // Caixa SIGCB (bar code layout of 2012): beneficiary (6) and its digit, the 17-digit number in
        // pieces 3-5, modality, 6-8, "4", 9-17, then the free field's own modulus-11 digit.
        {Caixa("RG", "126"), "1234560000100040000001265", "10499165800001234561234560000100040000001265",
         "10491.23456 60000.100044 00000.012658 9 16580000123456", "14000000000000126-6"},
        {Caixa("SR", "123456789012345"), "1234560123245647890123453", "10496165800001234561234560123245647890123453",
         "10491.23456 60123.245643 78901.234530 6 16580000123456", "24123456789012345-6"},
        // Santander (boleto layout of 2016, bank 353 issued as 033): 9, beneficiary (7), number (12) and
        // its modulus-11 digit, IOF 0, portfolio.
        {Santander("101", "126"), "9456789000000000012600101", "03398165800001234569456789000000000012600101",
         "03399.45677 89000.000003 00126.001015 8 16580000123456", "000000000126-0"},
        {Santander("102", "123456789012"), "9456789012345678901230102", "03397165800001234569456789012345678901230102",
         "03399.45677 89012.345677 89012.301027 7 16580000123456", "123456789012-3"},
        // Sicoob (boleto layout of 2015): portfolio, cooperative, modality, client, number and its
        // 3197-weighted digit, instalment.
        {Sicoob(), "1123401456789000001261001", "75691165800001234561123401456789000001261001",
         "75691.12340 01456.789005 00012.610010 1 16580000123456", "0000126-1"},
        {SicoobAntes(), "1123401456789098765435002", "75691994700001234561123401456789098765435002",
         "75691.12340 01456.789096 87654.350021 1 99470000123456", "9876543-5"},
        // Sicredi (bar code layout of the cooperative system): registered, simple, year/byte/sequence and
        // its modulus-11 digit, cooperative, post, beneficiary, value flag 1, 0, the field's digit.
        {Sicredi(), "1126200126801650200623106", "74899165800001234561126200126801650200623106",
         "74891.12628 00126.801653 02006.231068 9 16580000123456", "26/200126-8"},
        // Due before the factor restarted, with the longest sequence; due on the day it restarted.
        {SicrediEm("98765", QDate(2024, 11, 30), QDate(2024, 12, 31)), "1124298765601650200623109",
         "74898994700001234561124298765601650200623109", "74891.12420 98765.601657 02006.231092 8 99470000123456",
         "24/298765-6"},
        {SicrediEm("3", QDate(2025, 2, 1), QDate(2025, 2, 22)), "1125200003001650200623102",
         "74893100000001234561125200003001650200623102", "74891.12529 00003.001658 02006.231027 3 10000000123456",
         "25/200003-0"},
        // Banrisul: direct collection 2, 1, agency, beneficiary (7), number (8), 40 and the double
        // digit (modulus 10, then modulus 11 with weights 2..7).
        {Banrisul(), "2111029000150000001264037", "04198165800001234562111029000150000001264037",
         "04192.11107 29000.150002 00012.640371 8 16580000123456", "00000126-37"},
        {Banrisul("12345678", QDate(2024, 12, 31)), "2111029000150123456784025",
         "04191994700001234562111029000150123456784025", "04192.11107 29000.150127 34567.840250 1 99470000123456",
         "12345678-25"},
        // The number of the bank's own example, whose second digit raises the first (38).
        {Banrisul("9194", QDate(2025, 2, 22)), "2111029000150000091944023", "04192100000001234562111029000150000091944023",
         "04192.11107 29000.150002 00919.440230 2 10000000123456", "00009194-38"},
        {Itau(), "1090000012651234123451000", "34191165800001234561090000012651234123451000",
         "34191.09008 00012.651238 41234.510000 1 16580000123456", "109/00000126-5"},
    };
    for (const Caso &c : casos) {
        // The cases share the same checks, so the bank's name is added to the failure message.
        SCOPED_TRACE(S(NomeBanco(c.b.BancoTipoCobranca)));
        const Titulo &t = c.b.ListadeBoletos.front();
        QString erro;
        // Checked before the full code: if this fails, the free field itself is wrong, and the
        // code and line below fail as a result.
        EXPECT_EQ(S(c.b.CampoLivre(t, &erro)), c.campoLivre) << S(erro);
        const QString codigo = c.b.CodigoBarras(t, &erro);
        EXPECT_EQ(S(codigo), c.codigo);
        // The line reorders the code: bank and currency with free-field digits 1-5, then digits
        // 6-15, then 16-25, each followed by a modulus 10 digit, and last the general digit with
        // factor and amount. In the first case 2379 and 12340 give the digit 5, printed
        // 23791.23405.
        EXPECT_EQ(S(MontarLinhaDigitavel(codigo)), c.linha);
        EXPECT_EQ(S(c.b.NossoNumeroImpresso(t)), c.nossoNumero);
        const QImage barras = ImagemCodigoBarras(codigo);
        // Must stop the test here, because the next check reads a pixel of the image.
        ASSERT_FALSE(barras.isNull());
        EXPECT_EQ(barras.pixelColor(0, 10), Qt::black);  // the start pattern opens with a bar
    }
}

// The number is completed only when it is made of digits and fits the bank's length; otherwise an
// empty text and an error come back.
TEST(Boleto, NossoNumeroCompletadoOuRecusado) {
    ZvBoleto b = Bradesco();
    Titulo t = TituloFixo();
    QString erro;
    t.NossoNumero = " 0000125 ";
    // The outer blanks go and zeros are added up to 11 digits.
    EXPECT_EQ(S(b.NossoNumeroCompleto(t, &erro)), "00000000125");
    t.NossoNumero = "123456789012";  // 12 digits: longer than the bank's 11
    EXPECT_TRUE(b.NossoNumeroCompleto(t, &erro).isEmpty());
    // The bank appears in the error, since the limit on the length depends on it.
    EXPECT_NE(erro.indexOf("Bradesco"), -1) << S(erro);
    t.NossoNumero = "12A";
    EXPECT_TRUE(b.NossoNumeroCompleto(t, &erro).isEmpty());
    // Digits of another script are not the bank's digits.
    for (const char16_t *outros : {u"\u0661\u0662\u0665", u"\uff11\uff12\uff15", u"12\u0665"}) {
        t.NossoNumero = QString::fromUtf16(outros);
        EXPECT_TRUE(b.NossoNumeroCompleto(t, &erro).isEmpty()) << S(t.NossoNumero);
    }
    // The title still holds the last refused number from the loop. One such title is enough to
    // refuse the remittance as a whole.
    b.ListadeBoletos = {t};
    QStringList linhas;
    EXPECT_FALSE(b.LinhasRemessa(1, QDateTime::currentDateTime(), linhas, &erro));
}

// Each refusal must name the bank, or say that none is set, and must come before a file is
// created.
TEST(Boleto, BancosELayoutsNaoSuportadosRecusadosPeloNome) {
    // Only a fragment of the message is compared, so its ending may change without breaking the
    // case. The agreement matters for bank 1 alone: 4 digits are refused in the 400 layout, and 5
    // digits fit no form at all.
    struct Caso {
        int banco;
        TLayoutRemessa layout;
        const char *convenio, *trecho;
    } casos[] = {
        {41, TLayoutRemessa::c400, "", "Banrisul: o arquivo de remessa CNAB 400 não é suportado"},
        {41, TLayoutRemessa::c240, "", "Banrisul: o arquivo de remessa CNAB 240"},
        {399, TLayoutRemessa::c400, "", "HSBC (399): o banco não opera mais cobrança no Brasil"},
        {748, TLayoutRemessa::c240, "", "Sicredi: o arquivo de remessa CNAB 240"},
        {341, TLayoutRemessa::c240, "", "Itaú: o arquivo de remessa CNAB 240"},
        {999, TLayoutRemessa::c240, "", "nenhum banco definido"},
        {237, TLayoutRemessa::c240, "", "Bradesco: o arquivo de remessa CNAB 240"},
        {1, TLayoutRemessa::c400, "1234", "Banco do Brasil: o arquivo de remessa CNAB 400 é escrito para convênios de 6 ou 7"},
        {1, TLayoutRemessa::c240, "12345", "convênio de 4, 6 ou 7 dígitos"},
        // Banco do Nordeste's boletos are issued; neither of its remittance layouts is written.
        {4, TLayoutRemessa::c400, "", "Banco do Nordeste: o arquivo de remessa CNAB 400 não é suportado"},
        {4, TLayoutRemessa::c240, "", "Banco do Nordeste: o arquivo de remessa CNAB 240 não é suportado"},
    };
    // One folder serves all cases. That works because a refusal leaves no file behind that could
    // mislead the next check.
    const QTemporaryDir pasta;
    for (const Caso &c : casos) {
        ZvBoleto b = Bradesco();
        // 999 belongs to no bank known here, so the result is the type without a bank, and the
        // message says so.
        b.BancoTipoCobranca = TipoPorNumero(c.banco);
        b.LayoutRemessa = c.layout;
        b.Cedente.Convenio = c.convenio;
        b.DirArqRemessa = pasta.path();
        b.NomeArqRemessa = "Remessa1.rem";
        QString erro;
        EXPECT_FALSE(b.GerarRemessa(1, &erro));
        EXPECT_NE(erro.indexOf(QString::fromUtf8(c.trecho)), -1) << S(erro);
        EXPECT_FALSE(QFile::exists(pasta.filePath("Remessa1.rem")));
    }
}

// Writes a real file and reads it back, so the folder, the encoding and the line ends are tested
// along with the fields.
TEST(Boleto, RemessaBradescoCnab400) {
    ZvBoleto b = Bradesco();
    Titulo segundo = TituloFixo();
    segundo.NossoNumero = "127";
    segundo.ValorDocumento = 5000000;
    // A fine of 2 % and a protest date are set on the second title alone; the first one shows what
    // the same fields hold when neither is asked for.
    segundo.PercentualMulta = 2;
    segundo.DataProtesto = segundo.Vencimento.addDays(5);
    b.ListadeBoletos.push_back(segundo);
    const QTemporaryDir pasta;
    // The txt folder does not exist yet inside the temporary one; writing the remittance has to
    // create it.
    b.DirArqRemessa = pasta.filePath("txt");
    b.NomeArqRemessa = "CB7121226.rem";
    QString erro;
    // The moment is passed in so that the date in the header does not depend on the day the test
    // runs.
    ASSERT_TRUE(b.GerarRemessa(7, &erro, QDateTime(QDate(2026, 12, 12), QTime(10, 0)))) << S(erro);
    QFile f(pasta.filePath("txt/CB7121226.rem"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 uses one byte per character, so the length of a line equals the record length in the
    // file.
    const QString texto = QString::fromLatin1(f.readAll());
    ASSERT_TRUE(texto.endsWith("\r\n"));
    const QStringList l = texto.trimmed().split("\r\n");
    // Header, two titles and trailer. The records are indexed below, so a wrong count has to stop
    // the test.
    ASSERT_EQ(l.size(), 4);
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), 400) << i;
        // The last six columns number the records from 1 without a gap, header and trailer
        // included.
        EXPECT_EQ(S(l[i].right(6)), S(QString::number(i + 1).rightJustified(6, '0')));
    }
    // mid counts from 0 while bank layouts count from 1: mid(26, 20) is the field at columns
    // 27-46.
    const QString &h = l[0], &d = l[1], &d2 = l[2];
    EXPECT_EQ(S(h.left(26)), "01REMESSA01COBRANCA       ");
    EXPECT_EQ(S(h.mid(26, 20)), "00000000000004567890");
    EXPECT_EQ(S(h.mid(46, 30).trimmed()), "LOJA EXEMPLO LTDA");
    EXPECT_EQ(S(h.mid(76, 18).trimmed()), "237BRADESCO");
    EXPECT_EQ(S(h.mid(94, 6)), "121226");
    // The remittance number 7 given to GerarRemessa, filled to seven digits after the MX.
    EXPECT_EQ(S(h.mid(108, 9)), "MX0000007");
    // A zero, portfolio 009, agency 01234, account 0012345 and the account's digit 6.
    EXPECT_EQ(S(d.mid(20, 17)), "0009012340012345" "6");
    // Without a fine the field is all zeros. With one, as in the second title, it is a 2 followed
    // by the rate with two decimals: 0200 for 2 %.
    EXPECT_EQ(S(d.mid(65, 5)), "00000");
    EXPECT_EQ(S(d.mid(70, 12)), "000000001263");  // nosso número and its digit
    EXPECT_EQ(S(d.mid(108, 2)), "01");
    EXPECT_EQ(S(d.mid(120, 6)), "121226");
    // Thirteen digits of cents, so 1.234,56 appears as 123456 and the internal factor of 100 is
    // gone.
    EXPECT_EQ(S(d.mid(126, 13)), "0000000123456");
    EXPECT_EQ(S(d.mid(160, 13)), "0000000000082");
    // 01 marks a person's tax number, whose 11 digits are then filled with zeros to the 14 that a
    // company's would take.
    EXPECT_EQ(S(d.mid(218, 16)), "0100012345678909");
    EXPECT_EQ(S(d.mid(234, 40).trimmed()), "JOSE DA CONCEICAO");
    EXPECT_EQ(S(d.mid(326, 8)), "01310100");
    EXPECT_EQ(S(d2.mid(65, 5)), "20200");         // fine of 2 %
    // Instruction 06 followed by 05, the number of days between due date and protest date.
    EXPECT_EQ(S(d2.mid(156, 4)), "0605");         // protest after 5 days
    EXPECT_EQ(S(d2.mid(126, 13)), "0000000050000");
    EXPECT_EQ(l[3][0], QChar('9'));
}

// Here the fine goes into a record of its own after the title, so two titles make five records and
// the sequence numbers count the extra one.
TEST(Boleto, RemessaItauCnab400) {
    const QStringList l = Remessa(Itau());
    // Header, detail, detail with its fine record, trailer.
    ASSERT_EQ(l.size(), 5);
    QString tipos;
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), 400) << i;
        EXPECT_EQ(S(l[i].right(6)), S(QString::number(i + 1).rightJustified(6, '0')));
        tipos += l[i][0];
    }
    // First column of each record: header 0, titles 1 and 1, the fine 2, trailer 9. The fine has
    // to follow the title it belongs to.
    EXPECT_EQ(S(tipos), "01129");
    EXPECT_EQ(S(l[0].left(38)), "01REMESSA01COBRANCA       1234001234" "56");
    EXPECT_EQ(S(l[0].mid(76, 24)), "341BANCO ITAU SA  121226");
    const QString &d = l[1];
    // 02 for a company, its 14-digit tax number, agency 1234, 00, account 12345 and digit 6.
    EXPECT_EQ(S(d.mid(1, 28)), "0211222333000181123400123456");
    EXPECT_EQ(S(d.mid(62, 8)), "00000126");
    EXPECT_EQ(S(d.mid(83, 3)), "109");
    EXPECT_EQ(S(d.mid(107, 3)), "I01");
    // Three neighbouring fields in one check: due date 121226, 13 digits of cents and the bank
    // number 341.
    EXPECT_EQ(S(d.mid(120, 22)), "1212260000000123456341");
    EXPECT_EQ(S(d.mid(160, 13)), "0000000000082");
    EXPECT_EQ(S(d.mid(234, 30).trimmed()), "JOSE DA CONCEICAO");
    EXPECT_EQ(S(d.mid(326, 25)), "01310100SAO PAULO      SP");
    // The date from which interest runs, 13/12/26, then 00 days of protest because the first title
    // asks for none.
    EXPECT_EQ(S(d.mid(385, 8)), "13122600");
    EXPECT_EQ(S(l[2].mid(156, 2)), "09");  // protest after 5 days
    // The days stand far from the instruction 09 in this layout, so both places have to be
    // checked.
    EXPECT_EQ(S(l[2].mid(391, 2)), "05");
    // Record type 2, a 2 for a rate, the date of the fine 13/12/2026 and 2,00 % as 200 in 13
    // digits.
    EXPECT_EQ(S(l[3].left(23)), "2213122026" "0000000000200");
}

// In the 240 layout a title is spread over several segments, and the file is wrapped in a lot,
// each level with its own header and trailer.
TEST(Boleto, RemessaBancoDoBrasilCnab240) {
    ZvBoleto b = BancoBrasil();
    Titulo segundo = b.ListadeBoletos.front();
    segundo.NossoNumero = "127";
    segundo.ValorDocumento = 5000000;
    segundo.PercentualMulta = 2;
    // The day after the due date, which must reappear in segment R.
    segundo.DataMulta = segundo.Vencimento.addDays(1);
    b.ListadeBoletos.push_back(segundo);
    // Belongs to the beneficiary, so it applies to both titles; it changes only the portfolio code
    // in segment P.
    b.Cedente.CaracTitulo = TCaracTitulo::tcDescontada;
    QStringList l;
    QString erro;
    ASSERT_TRUE(b.LinhasRemessa(3, QDateTime(QDate(2027, 1, 5), QTime(8, 30, 15)), l, &erro)) << S(erro);
    // File header, lot header, P+Q, P+Q+R, lot trailer, file trailer.
    ASSERT_EQ(l.size(), 9);
    // Collects the type of each record and, for the details of type 3, the segment letter as well.
    QString tipos;
    for (const QString &r : l) {
        EXPECT_EQ(r.size(), 240);
        EXPECT_EQ(S(r.left(3)), "001");
        tipos += r[7] + (r[7] == '3' ? r.mid(13, 1) : QString());
    }
    // Only the second title has a fine, so only that one gets a segment R after its P and Q.
    EXPECT_EQ(S(tipos), "013P3Q3P3Q3R59");
    EXPECT_EQ(S(l[0].mid(17, 15)), "211222333000181");
    // Agreement in nine digits, 0014, portfolio 17 and variation 019, then two blanks.
    EXPECT_EQ(S(l[0].mid(32, 20)), "001234567001417019  ");
    // Date 05/01/2027, time 08:30:15 and remittance number 3 in six digits, run together as the
    // layout has them.
    EXPECT_EQ(S(l[0].mid(143, 20)), "05012027083015000003");
    EXPECT_EQ(S(l[1].mid(183, 8)), "00000003");
    const QString &p = l[2];
    // The count inside the lot starts at 1 with the first segment; the lot's header is not counted
    // in it.
    EXPECT_EQ(S(p.mid(8, 5)), "00001");
    // The 7-digit agreement and the number in 10 digits. The field is filled with blanks on the
    // right, since it holds text and is not a numeric field.
    EXPECT_EQ(S(p.mid(37, 20)), "12345670000000126   ");
    EXPECT_EQ(S(p.mid(57, 1)), "4");  // discounted titles
    // This layout writes the year in four digits and the amount in 15, both wider than in the 400
    // one.
    EXPECT_EQ(S(p.mid(77, 23)), "12122026000000000123456");
    // Code 1, the date from which interest runs and the amount for each day, 82 cents.
    EXPECT_EQ(S(p.mid(117, 24)), "113122026000000000000082");
    EXPECT_EQ(S(l[3].mid(17, 16)), "1000012345678909");
    EXPECT_EQ(S(l[3].mid(33, 40).trimmed()), "JOSE DA CONCEICAO");
    // Code 2 marks a rate; the date is the one set as DataMulta and 200 stands for 2,00 %.
    EXPECT_EQ(S(l[6].mid(65, 24)), "213122026000000000000200");
    // Lot trailer: 7 records in the lot; the bank's record keeps no titles' count or total.
    EXPECT_EQ(S(l[7].mid(17, 29)), "000007                       ");
    // One lot and nine records, counting both file records.
    EXPECT_EQ(S(l[8].mid(17, 12)), "000001000009");
}

namespace {
// Builds a record of blanks and lays the given pieces over it. Positions count from 1, as in the
// bank layouts. Each piece replaces as many characters as it has, so the record keeps its length
// as long as the piece ends inside it; where pieces overlap, the later one wins.
QString Registro(int tamanho, std::initializer_list<std::pair<int, QString>> campos) {
    QString r(tamanho, ' ');
    for (const auto &[de, valor] : campos) r.replace(de - 1, valor.size(), valor);
    return r;
}
}  // namespace

// The same payment is written in three bank formats and read back: 1.234,56 received, 1,64 of
// interest and 2,50 of charges, which become 12345600, 16400 and 25000.
TEST(Boleto, RetornoLidoPorBanco) {
    const QTemporaryDir pasta;
    {
        // The inner block ends the life of the file object, so its content is on disk before
        // LerRetorno opens it.
        QFile f(pasta.filePath("bradesco.ret"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QStringList l = {
            Registro(400, {{1, "02RETORNO01COBRANCA"}, {77, "237BRADESCO"}}),
            Registro(400, {{1, "1"}, {71, "000000001263"}, {109, "06121226"}, {176, "0000000000250"},
                           {254, "0000000123456"}, {267, "0000000000164"}, {296, "141226"}, {319, "0017"}}),
            Registro(400, {{1, "9"}})};
        f.write((l.join("\r\n") + "\r\n").toLatin1());
    }
    ZvBoleto b = Bradesco();
    b.DirArqRetorno = pasta.path();
    b.NomeArqRetorno = "bradesco.ret";
    std::vector<TituloRetorno> t;
    QString erro;
    ASSERT_TRUE(b.LerRetorno(t, &erro)) << S(erro);
    ASSERT_EQ(t.size(), 1u);
    // The file holds 12 digits, 000000001263; the last is the check digit and is not part of the
    // number returned.
    EXPECT_EQ(S(t[0].NossoNumero), "00000000126");
    EXPECT_EQ(S(t[0].CodigoOcorrencia), "06");
    EXPECT_EQ(S(t[0].DescricaoOcorrencia), "Liquidação normal");
    EXPECT_EQ(t[0].ValorRecebido, 12345600);
    EXPECT_EQ(t[0].ValorDespesaCobranca, 25000);
    EXPECT_EQ(t[0].ValorMoraJuros, 16400);
    EXPECT_EQ(t[0].DataOcorrencia, QDate(2026, 12, 12));
    EXPECT_EQ(t[0].DataCredito, QDate(2026, 12, 14));
    // The field 0017 holds two codes of two digits. 00 means no reason, so a single entry remains.
    EXPECT_EQ(t[0].DescricaoMotivo, QStringList{"Motivo 17"});
    // Taken from columns 77-79 of the header, not from the settings of the account.
    EXPECT_EQ(b.BancoNumeroRetorno, 237);

    {
        // Each title takes two records here: segment T brings the number and charges, and the U
        // that follows brings the amounts and dates.
        QFile f(pasta.filePath("bb.ret"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QStringList l = {
            Registro(240, {{1, "00100000"}}), Registro(240, {{1, "00100011T"}}),
            Registro(240, {{1, "0010001300001T 06"}, {38, "12345670000000126"}, {199, "000000000000250"}}),
            Registro(240, {{1, "0010001300002U 06"}, {18, "000000000000164"}, {78, "000000000123456"},
                           {138, "1212202614122026"}}),
            Registro(240, {{1, "0010001300003T 02"}, {38, "12345670000000127"}}),
            Registro(240, {{1, "0010001300004U 02"}, {138, "11122026"}}),
            Registro(240, {{1, "00100015"}}), Registro(240, {{1, "00199999"}})};
        // Plain LF and no line end after the last record, unlike the other two files, so the
        // reader has to accept both styles.
        f.write(l.join("\n").toLatin1());
    }
    {
        QFile f(pasta.filePath("itau.ret"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QStringList l = {
            Registro(400, {{1, "02RETORNO01COBRANCA"}, {77, "341BANCO ITAU SA"}}),
            Registro(400, {{1, "1"}, {63, "00000126"}, {109, "06121226"}, {176, "0000000000250"},
                           {254, "0000000123456"}, {267, "0000000000164"}, {296, "141226"}}),
            Registro(400, {{1, "9"}})};
        f.write((l.join("\r\n") + "\r\n").toLatin1());
    }
    // The assignment replaces the whole object, folder and file name included, so these are set
    // again.
    b = Itau();
    b.DirArqRetorno = pasta.path();
    b.NomeArqRetorno = "itau.ret";
    ASSERT_TRUE(b.LerRetorno(t, &erro)) << S(erro);
    // The vector still held the title of the first file, so a count of one shows that reading
    // starts from an empty list.
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(S(t[0].NossoNumero), "00000126");
    EXPECT_EQ(S(t[0].DescricaoOcorrencia), "Liquidação Normal");
    EXPECT_EQ(t[0].ValorRecebido, 12345600);
    EXPECT_EQ(t[0].ValorMoraJuros, 16400);
    EXPECT_EQ(t[0].DataCredito, QDate(2026, 12, 14));

    b = BancoBrasil();
    b.DirArqRetorno = pasta.path();
    b.NomeArqRetorno = "bb.ret";
    ASSERT_TRUE(b.LerRetorno(t, &erro)) << S(erro);
    // Four detail records form two titles.
    ASSERT_EQ(t.size(), 2u);
    // Columns 38-54 hold 12345670000000126; the agreement 1234567 in front is taken off and ten
    // digits are left.
    EXPECT_EQ(S(t[0].NossoNumero), "0000000126");
    EXPECT_EQ(t[0].ValorRecebido, 12345600);
    EXPECT_EQ(t[0].ValorMoraJuros, 16400);
    EXPECT_EQ(t[0].ValorDespesaCobranca, 25000);
    EXPECT_EQ(t[0].DataCredito, QDate(2026, 12, 14));
    EXPECT_EQ(S(t[1].CodigoOcorrencia), "02");
    // Occurrence 02 comes without an amount in its segment U, and the blank field reads as zero.
    EXPECT_EQ(t[1].ValorRecebido, 0);

    // The Bradesco file read for a Banco do Brasil account, and a missing file.
    b.NomeArqRetorno = "bradesco.ret";
    // LeCedenteRetorno set to true must not get round the check: the bank in the file's header has
    // to match the account in both modes.
    for (bool cedenteDoArquivo : {false, true}) {
        b.LeCedenteRetorno = cedenteDoArquivo;
        EXPECT_FALSE(b.LerRetorno(t, &erro));
        EXPECT_NE(erro.indexOf("237"), -1) << S(erro);
    }
    b.NomeArqRetorno = "nenhum.ret";
    EXPECT_FALSE(b.LerRetorno(t, &erro));
    EXPECT_NE(erro.indexOf("nenhum.ret"), -1) << S(erro);
}

// Runs from the title to the PDF for four page layouts, checking the prepared document before it
// is written.
TEST(Boleto, LayoutsImpressosEmPdf) {
    const QTemporaryDir pasta;
    for (TLayoutBoleto layout : {TLayoutBoleto::lPadrao, TLayoutBoleto::lCarne, TLayoutBoleto::lFatura,
                                TLayoutBoleto::lPadraoEntrega}) {
        ZvBoleto b = Bradesco();
        b.ListadeBoletos.push_back(TituloFixo());
        b.LayOut = layout;
        zv::relatorio::Documento doc;
        QString erro;
        ASSERT_TRUE(b.PrepararDocumento(doc, &erro)) << S(erro);
        // The carnê layout places both titles on one page; the others give each title its own.
        EXPECT_EQ(doc.TotalPaginas(), layout == TLayoutBoleto::lCarne ? 1 : 2);
        bool linha = false;
        // The first page must contain the typeable line in one of its texts. It is the line worked
        // out for this fixture in the bar code test.
        for (const auto &item : doc.paginas.front().itens)
            linha = linha || item.linhas.contains("23791.23405 90000.000019 26001.234504 5 16580000123456");
        EXPECT_TRUE(linha);
        const QString pdf = pasta.filePath(QString("boleto%1.pdf").arg(int(layout)));
        ASSERT_TRUE(zv::relatorio::GravarPdf(doc, pdf, {}, &erro)) << S(erro);
        // With the variable set, the first page is also saved as an image for looking at. No check
        // depends on it.
        if (qEnvironmentVariableIsSet("ZV_SCREENS_DIR"))
            zv::relatorio::GravarImagemPagina(doc, 0, qEnvironmentVariable("ZV_SCREENS_DIR") +
                                                          QString("/Boleto_layout%1.png").arg(int(layout)));
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A PDF file begins with these five characters, so an empty or broken file is noticed.
        EXPECT_TRUE(f.read(5) == "%PDF-");
    }
    ZvBoleto hsbc = Bradesco();
    hsbc.BancoTipoCobranca = TipoPorNumero(399);
    zv::relatorio::Documento doc;
    QString erro;
    EXPECT_FALSE(hsbc.PrepararDocumento(doc, &erro));
    // The refusal that stops the remittance of bank 399 also stops its printing, again with the
    // bank in the message.
    EXPECT_NE(erro.indexOf("HSBC (399)"), -1);
}

namespace {

// Reference remittances of the fixtures, one record a line ended by "|", as the banks' layouts place each field.
const char *const ReferenciaBradesco = R"(01REMESSA01COBRANCA       00000000000004567890LOJA EXEMPLO LTDA             237BRADESCO       121226        MX0000007                                                                                                                                                                                                                                                                                     000001|
10000000000000000000000901234001234560001234567               0000000000000000126300000000002N           2  01000123456712122600000001234560000000001N121126000000000000000820000000000000000000000000000000000000000000000100012345678909JOSE DA CONCEICAO                       RUA DAS FLORES, 10                                  01310100                                                            000002|
10000000000000000000000901234001234560001234568               0002020000000000127100000000002N           2  01000123456812122600000000500000000000001N121126060500000000000820000000000000000000000000000000000000000000000100012345678909JOSE DA CONCEICAO                       RUA DAS FLORES, 10                                  01310100                                                            000003|
9                                                                                                                                                                                                                                                                                                                                                                                                         000004|)";
// Five records of 400 columns: the fourth is the fine of the second title. The bar closing each
// line keeps the trailing blanks visible, as they are part of the record; the comparison removes
// it.
const char *const ReferenciaItau = R"(01REMESSA01COBRANCA       123400123456        LOJA EXEMPLO LTDA             341BANCO ITAU SA  121226                                                                                                                                                                                                                                                                                                      000001|
10211222333000181123400123456    00000001234567               000001260000000000000109                     I01000123456712122600000001234563410000001N121126000000000000000820000000000000000000000000000000000000000000000100012345678909JOSE DA CONCEICAO                       RUA DAS FLORES, 10                      CENTRO      01310100SAO PAULO      SP                                  13122600 000002|
10211222333000181123400123456    00000001234568               000001270000000000000109                     I01000123456812122600000000500003410000001N121126090000000000000820000000000000000000000000000000000000000000000100012345678909JOSE DA CONCEICAO                       RUA DAS FLORES, 10                      CENTRO      01310100SAO PAULO      SP                                  13122605 000003|
22131220260000000000200                                                                                                                                                                                                                                                                                                                                                                                   000004|
9                                                                                                                                                                                                                                                                                                                                                                                                         000005|)";
// Records of 240 columns. The number 7 and the moment 12/12/2026 10:20:30 passed by Remessa are in
// the header, so those arguments and this text must change together.
const char *const ReferenciaBancoBrasil = R"(00100000         211222333000181001234567001417019  0123450000000123456 LOJA EXEMPLO LTDA             BANCO DO BRASIL S.A.                    11212202610203000000708300000                                                      000000000000000|
00100011R01  042 2011222333000181001234567001417019  0123450000000123456 LOJA EXEMPLO LTDA                                                                                             000000071212202600000000                                 |
0010001300001P 010123450000000123456 12345670000000126   111220001234567     1212202600000000012345600000 02N121120261131220260000000000000820000000000000000000000000000000000000000000000000000000001234567               3000000090000000000 |
0010001300002Q 011000012345678909JOSE DA CONCEICAO                       RUA DAS FLORES, 10                      CENTRO         01310100SAO PAULO      SP0000000000000000                                        000                            |
0010001300003P 010123450000000123456 12345670000000127   111220001234568     1212202600000000005000000000 02N121120261131220260000000000000820000000000000000000000000000000000000000000000000000000001234568               1050000090000000000 |
0010001300004Q 011000012345678909JOSE DA CONCEICAO                       RUA DAS FLORES, 10                      CENTRO         01310100SAO PAULO      SP0000000000000000                                        000                            |
0010001300005R 01000000000000000000000000000000000000000000000000213122026000000000000200                                                                                                              0000000000000000 000000000000  0         |
00100015         000007                                                                                                                                                                                                                         |
00199999         000001000009000000                                                                                                                                                                                                             |)";

// The three remittances of the fixtures, two titles each: the second with a fine and a protest.
QStringList Remessa(ZvBoleto b) {
    // The boleto comes in by value, so the title added here does not reach the caller's object.
    Titulo segundo = b.ListadeBoletos.front();
    segundo.NossoNumero = "127";
    segundo.NumeroDocumento = "0001234568";
    segundo.ValorDocumento = 5000000;
    segundo.PercentualMulta = 2;
    segundo.DataMulta = segundo.Vencimento.addDays(1);
    // Five days after the due date, the number seen in the protest fields of the references.
    segundo.DataProtesto = segundo.Vencimento.addDays(5);
    b.ListadeBoletos.push_back(segundo);
    QStringList l;
    QString erro;
    // An EXPECT is used because the function returns a value, and a fatal assertion may only stand
    // in a function returning void. On failure the list goes back as it is and the size check in
    // the caller reports it.
    EXPECT_TRUE(b.LinhasRemessa(7, QDateTime(QDate(2026, 12, 12), QTime(10, 20, 30)), l, &erro)) << S(erro);
    return l;
}
}  // namespace

// Compares the records column by column, which also covers the blanks and fixed texts that the
// tests of single fields leave out.
TEST(Boleto, RemessasIguaisAsReferencias) {
    const std::pair<ZvBoleto, const char *> casos[] = {
        {Bradesco(), ReferenciaBradesco}, {Itau(), ReferenciaItau}, {BancoBrasil(), ReferenciaBancoBrasil}};
    for (const auto &[b, referencia] : casos) {
        SCOPED_TRACE(S(NomeBanco(b.BancoTipoCobranca)));
        const QStringList l = Remessa(b);
        QStringList esperado = QString::fromLatin1(referencia).split('\n');
        // Takes off the bar at the end of each line, leaving the record with its blanks.
        for (QString &e : esperado) e.chop(1);
        // Both lists are indexed together below, so they must have the same length first.
        ASSERT_EQ(l.size(), esperado.size());
        for (int i = 0; i < l.size(); ++i) EXPECT_EQ(S(l[i]), S(esperado[i])) << "record " << i + 1;
    }
}

// One document kind has a different code in each layout: NP is 02 in the two 400 layouts and 12 in
// the 240 one, so a shared table would fail here.
TEST(Boleto, EspecieEDiasDeProtestoPorLayout) {
    // Kind tables: Bradesco CNAB 400 (layout 2015), Itaú CNAB 400 (layout 2017), FEBRABAN CNAB 240
    // 10.7 as Banco do Brasil uses it. Kind at 148-149 (400) or 107-108 (240 segment P); protest
    // instruction and days at 157-160 (Bradesco), 157-158 and 392-393 (Itaú), 221-223 (BB).
    struct Caso {
        // A function and not an object, so each case starts from a fresh fixture.
        ZvBoleto (*banco)();
        const char *especie;
        int diasProtesto;
        // For bank 341 the instruction and the days lie apart in the record; the two pieces are
        // joined with a bar to fit one text.
        const char *tipo, *protesto;
    } casos[] = {
        {Bradesco, "NP", 0, "02", "0000"},   {Bradesco, "RC", 99, "05", "0699"}, {Bradesco, "DS", 5, "12", "0605"},
        {Itau, "DS", 0, "08", "00|00"},      {Itau, "NP", 99, "02", "09|99"},    {Itau, "RC", 7, "05", "09|07"},
        {BancoBrasil, "NP", 0, "12", "300"}, {BancoBrasil, "RC", 99, "17", "199"}, {BancoBrasil, "DM", 5, "02", "105"},
        {BancoBrasil, "DS", -3, "04", "300"},
    };
    // 99 is the largest number of days that two digits hold. The case with -3 puts the protest
    // before the due date and must give the same 300 as no protest.
    for (const Caso &c : casos) {
        ZvBoleto b = c.banco();
        SCOPED_TRACE(S(NomeBanco(b.BancoTipoCobranca) + " " + c.especie));
        Titulo &t = b.ListadeBoletos.front();
        t.EspecieDoc = c.especie;
        // A protest asked with 0 days (or a date before the due date) writes no protest instruction.
        t.DataProtesto = t.Vencimento.addDays(c.diasProtesto);
        QStringList l;
        QString erro;
        ASSERT_TRUE(b.LinhasRemessa(1, QDateTime(QDate(2026, 12, 12), QTime(10, 0)), l, &erro)) << S(erro);
        // The first title follows one header in the 400 layout but two, of file and lot, in the
        // 240 one.
        const QString &d = l[b.LayoutRemessa == TLayoutRemessa::c240 ? 2 : 1];
        if (b.LayoutRemessa == TLayoutRemessa::c240) {
            EXPECT_EQ(S(d.mid(106, 2)), c.tipo);
            // One digit for the instruction and two for the days: 105 asks for a protest after 5
            // days, 300 for none.
            EXPECT_EQ(S(d.mid(220, 3)), c.protesto);
        } else if (NumeroBanco(b.BancoTipoCobranca) == 341) {
            EXPECT_EQ(S(d.mid(147, 2)), c.tipo);
            EXPECT_EQ(S(d.mid(156, 2) + "|" + d.mid(391, 2)), c.protesto);
        } else {
            EXPECT_EQ(S(d.mid(147, 2)), c.tipo);
            EXPECT_EQ(S(d.mid(156, 4)), c.protesto);
        }
    }
    // 120 days do not fit the two-digit field of any of them: refused, never written as 20.
    for (ZvBoleto b : {Bradesco(), Itau(), BancoBrasil()}) {
        // The loop variable is a copy, so changing its title leaves the fixtures as they are.
        Titulo &t = b.ListadeBoletos.front();
        t.DataProtesto = t.Vencimento.addDays(120);
        const QTemporaryDir pasta;
        b.DirArqRemessa = pasta.path();
        b.NomeArqRemessa = "r.rem";
        QString erro;
        EXPECT_FALSE(b.GerarRemessa(1, &erro));
        EXPECT_NE(erro.indexOf("120 dias para protesto"), -1) << S(erro);
        // The refusal has to come before the file is opened, or an empty one would remain.
        EXPECT_FALSE(QFile::exists(pasta.filePath("r.rem")));
    }
}

namespace {
// Counts the page objects by searching the raw bytes. "/Type /Page" has 11 characters; an s right
// after it means the page tree, "/Type /Pages", which is not a page. Gives -1 if the file cannot
// be opened, so that a missing file is not taken for one with no pages.
int PaginasPdf(const QString &arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = f.readAll();
    int n = 0;
    for (qsizetype i = pdf.indexOf("/Type /Page"); i >= 0; i = pdf.indexOf("/Type /Page", i + 1))
        if (pdf.mid(i + 11, 1) != "s") ++n;
    return n;
}
}  // namespace

// Prints into PDF files instead of a device, so copies can be counted as pages.
TEST(Boleto, ImpressaoDiretaComCopiasEDialogo) {
    ZvBoleto b = Bradesco();
    b.ListadeBoletos.push_back(b.ListadeBoletos.front());
    b.ListadeBoletos.back().NossoNumero = "127";
    const QTemporaryDir pasta;
    // Each call gets a new printer, so a number of copies chosen in one run does not carry over to
    // the next. A false result is accepted only with an empty error: that is how a cancel differs
    // from a failure.
    const auto imprimir = [&](const QString &nome) {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pasta.filePath(nome));
        QString erro;
        const bool ok = b.Imprimir(impressora, &erro);
        EXPECT_TRUE(ok || erro.isEmpty()) << S(erro);
        return ok;
    };
    b.NumCopias = 3;
    ASSERT_TRUE(imprimir("tres.pdf"));
    // Two titles of one page each, three times.
    EXPECT_EQ(PaginasPdf(pasta.filePath("tres.pdf")), 6);

    // The dialog shows the configured copies; the user's choice holds, and a cancel prints nothing.
    const EscolhaImpressora anterior = DialogoImpressora();
    // Static variables can be used by the lambda without a capture.
    static int vistas = 0;
    static bool confirma = false;
    // Stands in for the user: notes the number of copies offered, changes it to 2 and answers as
    // told.
    DialogoImpressora() = [](QPrinter &p) {
        vistas = p.copyCount();
        p.setCopyCount(2);
        return confirma;
    };
    b.MostrarSetup = true;
    EXPECT_FALSE(imprimir("cancelada.pdf"));
    // The printer must not have been started before the dialog was answered, as that could already
    // create the file.
    EXPECT_FALSE(QFile::exists(pasta.filePath("cancelada.pdf")));
    confirma = true;
    EXPECT_TRUE(imprimir("duas.pdf"));
    DialogoImpressora() = anterior;
    // Read after the second dialog: it offered 3 again although the first one had set 2, so the
    // choice is not stored in NumCopias.
    EXPECT_EQ(vistas, 3);
    // Two titles with the 2 copies chosen in the dialog, not the 3 configured.
    EXPECT_EQ(PaginasPdf(pasta.filePath("duas.pdf")), 4);
}

// A round trip: the field is written to a remittance, put into a return file and read again, where
// agreement and check digit must be taken off.
TEST(Boleto, BancoDoBrasilConvenios4E6NaRemessaENoRetorno) {
    // Banco do Brasil CNAB 240 (FEBRABAN 10.7, the bank's 2022 guide): segment P 38-57 holds the
    // agreement, the number and its digit, left-aligned; the return gives the same back.
    struct Caso {
        // campo is the full 20-column field, lido the number read back. For 123456 and 99991 the
        // weighted sum is 340, which leaves remainder 10, so the digit is X. With the 7-digit
        // agreement no digit is written.
        const char *convenio, *nossoNumero, *campo, *lido;
    } casos[] = {
        {"1234", "126", "123400001263        ", "0000126"},
        {"123456", "99991", "12345699991X        ", "99991"},
        {"1234567", "126", "12345670000000126   ", "0000000126"},
    };
    const QTemporaryDir pasta;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.convenio);
        ZvBoleto b = BancoBrasilConvenio(c.convenio);
        b.ListadeBoletos.front().NossoNumero = c.nossoNumero;
        QStringList l;
        QString erro;
        ASSERT_TRUE(b.LinhasRemessa(1, QDateTime(QDate(2026, 12, 12), QTime(10, 0)), l, &erro)) << S(erro);
        EXPECT_EQ(S(l[2].mid(37, 20)), c.campo);
        QFile f(pasta.filePath("bb.ret"));
        // The same name is used for each case, so the previous content has to be cut off first.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The smallest file that still gives a title: header, one T with the field just checked,
        // one U with the amount, and the trailer.
        f.write((QStringList{Registro(240, {{1, "00100000"}}),
                             Registro(240, {{1, "0010001300001T 06"}, {38, QString::fromLatin1(c.campo)}}),
                             Registro(240, {{1, "0010001300002U 06"}, {78, "000000000123456"}}),
                             Registro(240, {{1, "00199999"}})}
                     .join("\r\n"))
                    .toLatin1());
        // The object is still alive in this scope, so the file is closed by hand before it is
        // read.
        f.close();
        b.DirArqRetorno = pasta.path();
        b.NomeArqRetorno = "bb.ret";
        std::vector<TituloRetorno> t;
        ASSERT_TRUE(b.LerRetorno(t, &erro)) << S(erro);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(S(t[0].NossoNumero), c.lido);
        EXPECT_EQ(t[0].ValorRecebido, 12345600);
    }
}

// For 126 the weighted sum is 6x2 + 2x3 + 1x4 = 22, remainder 0, so the digit is 0. For 1 it is 2,
// and 11 - 2 = 9.
TEST(Boleto, BancoDoNordesteCodigoDeBarrasLinhaENossoNumero) {
    // Banco do Nordeste's bar code for boletos the beneficiary prints, as the bank lays out its free
    // field: agency (4), account (7) and digit, number (7) and its modulus-11 digit of weights 2..8
    // (0 for a remainder of 0 or 1), portfolio (2), 000; the FEBRABAN factor restarting on 22/02/2025.
    struct Caso {
        const char *nossoNumero;
        QDate vencimento;
        // In ten-thousandths again: 500000000 is 50.000,00 and appears in the code as 0005000000
        // cents.
        qint64 valor;
        const char *campoLivre, *codigo, *linha, *impresso;
    } casos[] = {
        {"126", {2026, 12, 12}, 12345600, "1234001234560000126021000", "00497165800001234561234001234560000126021000",
         "00491.23409 01234.560009 01260.210008 7 16580000123456", "0000126-0"},
        {"9876543", {2024, 12, 31}, 500000000, "1234001234569876543421000", "00493994700050000001234001234569876543421000",
         "00491.23409 01234.569877 65434.210004 3 99470005000000", "9876543-4"},
        {"1", {2025, 2, 22}, 999999900, "1234001234560000001921000", "00491100000099999991234001234560000001921000",
         "00491.23409 01234.560009 00019.210004 1 10000009999999", "0000001-9"},
    };
    ZvBoleto b = Bradesco();
    b.BancoTipoCobranca = TipoPorNumero(4);
    // Number 3 leads to the same bank type as number 4.
    EXPECT_EQ(TipoPorNumero(3), b.BancoTipoCobranca);
    // Removes the fixture's own title, so that the document further down contains only the three
    // cases.
    b.ListadeBoletos.clear();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        Titulo t = TituloFixo();
        t.Carteira = "21";
        t.NossoNumero = c.nossoNumero;
        t.Vencimento = c.vencimento;
        t.ValorDocumento = c.valor;
        QString erro;
        EXPECT_EQ(S(b.CampoLivre(t, &erro)), c.campoLivre) << S(erro);
        // Passed on to the typeable line below, so both are checked from the same code.
        const QString codigo = b.CodigoBarras(t, &erro);
        EXPECT_EQ(S(codigo), c.codigo);
        EXPECT_EQ(S(MontarLinhaDigitavel(codigo)), c.linha);
        EXPECT_EQ(S(b.NossoNumeroImpresso(t)), c.impresso);
        // Kept for the printing check after the loop.
        b.ListadeBoletos.push_back(t);
    }
    // The slips are drawn with their lines.
    zv::relatorio::Documento doc;
    QString erro;
    ASSERT_TRUE(b.PrepararDocumento(doc, &erro)) << S(erro);
    // One page for each title in the default layout, in the order they were added; the last page
    // therefore belongs to the third case.
    EXPECT_EQ(doc.TotalPaginas(), 3);
    bool linha = false;
    for (const auto &item : doc.paginas.back().itens)
        linha = linha || item.linhas.contains("00491.23409 01234.560009 00019.210004 1 10000009999999");
    EXPECT_TRUE(linha);

    // Eight digits do not fit the bank's number: refused, never cut.
    Titulo longo = TituloFixo();
    longo.NossoNumero = "12345678";
    // An empty code and an error come back together, as with the number itself.
    EXPECT_TRUE(b.CodigoBarras(longo, &erro).isEmpty());
    EXPECT_NE(erro.indexOf("Banco do Nordeste: no máximo 7 dígitos"), -1) << S(erro);

    // A return file of the bank is refused by name and gives no title.
    const QTemporaryDir pasta;
    // The header has the form of a return file and names bank 004, so the refusal comes from the
    // bank and not from an unreadable file.
    QFile f(pasta.filePath("bnb.ret"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((QStringList{Registro(400, {{1, "02RETORNO01COBRANCA"}, {77, "004B. DO NORDESTE"}}),
                         Registro(400, {{1, "1"}, {63, "00001260"}, {109, "06"}, {254, "0000000123456"}}),
                         Registro(400, {{1, "9"}})}
                 .join("\r\n"))
                .toLatin1());
    f.close();
    b.DirArqRetorno = pasta.path();
    b.NomeArqRetorno = "bnb.ret";
    // Starts with one title on purpose: only then does an empty vector afterwards show that the
    // refused read cleared it.
    std::vector<TituloRetorno> t{TituloRetorno{}};
    EXPECT_FALSE(b.LerRetorno(t, &erro));
    EXPECT_TRUE(t.empty());
    // The return is refused with the same text as the remittance, which is why the word remessa is
    // expected here.
    EXPECT_NE(erro.indexOf("Banco do Nordeste: o arquivo de remessa CNAB 400"), -1) << S(erro);
}
