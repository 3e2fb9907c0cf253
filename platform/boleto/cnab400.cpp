// CNAB 400 files of Banco do Brasil (agreements of 7 and of 6 digits), Santander and Sicredi, and the
// dispatch of every bank's 400 layout. Bradesco's and Itaú's records stay beside the 240 ones.
#include "platform/boleto/registros.h"

#include <QtCore/QHash>

namespace zv::boleto {

namespace {

int Banco(const ZvBoleto &b) { return NumeroBanco(b.BancoTipoCobranca); }
// The length decides between the two Banco do Brasil layouts, so it is counted on what Num keeps
// of the typed agreement and not on the text itself.
int TamanhoConvenio(const ZvBoleto &b) { return int(Num(b.Cedente.Convenio, 0).size()); }

// Banco do Brasil's protest: the 3rd to 5th working day by their own codes, 6 to 29, 35 and 40
// calendar days by code 06 with the days, 30 and 45 by their own codes. Empty when the days do not fit.
QString InstrucaoProtestoBB(int dias) {
    // 4 days give 04, 10 days give 06 and 45 days give 45. 31 days give an empty string, which
    // RecusaTitulo400 turns into a refusal. The 06 says nothing of the number of days, so the
    // caller has to write them at 392-393.
    if (dias >= 3 && dias <= 5) return Seq(dias, 2);
    if ((dias >= 6 && dias <= 29) || dias == 35 || dias == 40) return QStringLiteral("06");
    if (dias == 30 || dias == 45) return Seq(dias, 2);
    return {};
}

QString EspecieTabela(const QString &especie, const QHash<QString, QString> &tabela) {
    // Spaces and lower case do not matter, so " ds " finds DS. A kind missing from the table takes
    // the code of DM; each table therefore has to keep a DM entry, or the field would get an empty
    // text.
    return tabela.value(especie.trimmed().toUpper(), tabela.value(QStringLiteral("DM")));
}
QString EspecieBB(const QString &e) {
    // The tables are static, built at the first call and then reused. The codes are each bank's
    // own and cannot be shared: DS is 12 here, 06 for Santander and J for Sicredi.
    static const QHash<QString, QString> t = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                              {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};
    return EspecieTabela(e, t);
}
QString EspecieSantander(const QString &e) {
    static const QHash<QString, QString> t = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                              {"RC", "05"}, {"DS", "06"}, {"LC", "07"}};
    return EspecieTabela(e, t);
}
QString EspecieSicredi(const QString &e) {
    // One letter per kind, because this file has a single position for it, 149, where the others
    // have two at 148-149.
    static const QHash<QString, QString> t = {{"DM", "A"}, {"DR", "B"}, {"NP", "C"}, {"NPR", "D"}, {"NS", "E"},
                                              {"RC", "G"}, {"LC", "H"}, {"ND", "I"}, {"DS", "J"}};
    return EspecieTabela(e, t);
}

// Sicoob's own kind codes; Caixa's SIGCB file takes the FEBRABAN ones of its 240 layout.
QString EspecieSicoob(const QString &e) {
    static const QHash<QString, QString> t = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DR", "06"},
                                              {"LC", "08"}, {"CH", "10"}, {"DS", "12"}, {"ND", "13"}, {"TM", "14"},
                                              {"TS", "15"}, {"FAT", "18"}, {"AP", "20"}, {"ME", "21"}};
    return EspecieTabela(e, t);
}

// The comma is written only when there is a number, so an address typed whole in Logradouro does
// not end in a stray comma.
QString Endereco(const TSacado &s) { return s.Logradouro + (s.Numero.isEmpty() ? "" : ", " + s.Numero); }

// The fields from the document number to the payer's CPF/CNPJ, where these banks agree.
void TituloComum(QString &d, const Titulo &t, const QString &banco, const QString &especie) {
    // Serves Banco do Brasil and Santander. It leaves 143-147 and the instructions at 157-160 to
    // the caller, and a caller that wants another value in a field written here has to set it
    // after this call, as Santander does with the document number.
    Colocar(d, 109, 110, "01");
    Colocar(d, 111, 120, Alfa(t.NumeroDocumento, 10));
    Colocar(d, 121, 126, Ddmmaa(t.Vencimento));
    Colocar(d, 127, 139, Valor(t.ValorDocumento, 13));
    Colocar(d, 140, 142, banco);
    Colocar(d, 148, 149, especie);
    Colocar(d, 150, 150, t.Aceite ? "A" : "N");
    Colocar(d, 151, 156, Ddmmaa(t.DataDocumento));
    Colocar(d, 161, 173, Valor(t.ValorMoraJuros, 13));
    Colocar(d, 174, 179, "000000");
    Colocar(d, 180, 218, QString(39, '0'));
    Colocar(d, 219, 220, "0" + TipoInscricao(t.Sacado.CNPJCPF));
    Colocar(d, 221, 234, Num(t.Sacado.CNPJCPF, 14));
}

// The payer's name, address and place; the district fills what the address leaves up to 326.
void Sacado(QString &d, const TSacado &s, int tamanhoNome, int tamanhoEndereco = 40) {
    // With 37 characters the name ends at 271 and 272-274 stay as they were; with 40 it runs up to
    // the address.
    Colocar(d, 235, 234 + tamanhoNome, Alfa(s.NomeSacado, tamanhoNome));
    Colocar(d, 275, 274 + tamanhoEndereco, Alfa(Endereco(s), tamanhoEndereco));
    // Name, address and district share 235-326. An address of 40 ends at 314 and leaves 12
    // positions for the district, 315-326; one of 37 ends at 311 and leaves 15. The two widths
    // always add up to 52, so the postal code at 327 is never touched.
    Colocar(d, 275 + tamanhoEndereco, 326, Alfa(s.Bairro, 326 - 274 - tamanhoEndereco));
    Colocar(d, 327, 334, Num(s.CEP, 8));
    Colocar(d, 335, 349, Alfa(s.Cidade, 15));
    Colocar(d, 350, 351, Alfa(s.UF, 2));
}

// A detail line begun with its record type and the beneficiary's inscription.
QString Detalhe(const TCedente &c, const char *tipo = "1") {
    // The blanks are the default for all that the bank's writer does not set. Only Banco do Brasil
    // passes another tipo, 7 for its agreements of 7 digits.
    QString d(400, ' ');
    Colocar(d, 1, 1, tipo);
    Colocar(d, 2, 3, "0" + TipoInscricao(c.CNPJCPF));
    Colocar(d, 4, 17, Num(c.CNPJCPF, 14));
    return d;
}

QString Cabecalho(const QString &servico) {
    QString h(400, ' ');
    // The fixed text has 11 characters and COBRANCA 8, which fills 1-19 exactly; a service name of
    // another length would not match the range.
    Colocar(h, 1, 19, "01REMESSA01" + servico);
    Colocar(h, 395, 400, Seq(1, 6));
    return h;
}

// Agreements of 7 digits (detail 7, number of 17 digits) and of 6 (detail 1, number of 11 and its digit).
QStringList RemessaBancoBrasil400(const ZvBoleto &b, int numero, const QDateTime &agora) {
    const TCedente &c = b.Cedente;
    // Any length other than 7 takes the 6-digit layout, so Recusa400 has to be asked first: it
    // turns down the agreements that are neither 6 nor 7 digits long.
    const bool sete = TamanhoConvenio(b) == 7;
    QStringList linhas;
    QString h = Cabecalho(QStringLiteral("COBRANCA"));
    Colocar(h, 27, 30, Num(c.Agencia, 4));
    Colocar(h, 31, 31, Alfa(c.AgenciaDigito, 1));
    Colocar(h, 32, 39, Num(c.Conta, 8));
    Colocar(h, 40, 40, Alfa(c.ContaDigito, 1));
    Colocar(h, 41, 46, sete ? QStringLiteral("000000") : Num(c.Convenio, 6));
    Colocar(h, 47, 76, Alfa(c.Nome, 30));
    Colocar(h, 77, 94, "001BANCODOBRASIL");
    Colocar(h, 95, 100, Ddmmaa(agora.date()));
    Colocar(h, 101, 107, Seq(numero, 7));
    // The long agreement has its own field here, and the short one's field at 41-46 gets zeros;
    // just one of the two carries the agreement.
    if (sete) Colocar(h, 130, 136, Num(c.Convenio, 7));
    linhas << h;
    for (const Titulo &t : b.ListadeBoletos) {
        QString d = Detalhe(c, sete ? "7" : "1");
        Colocar(d, 18, 21, Num(c.Agencia, 4));
        Colocar(d, 22, 22, Alfa(c.AgenciaDigito, 1));
        Colocar(d, 23, 30, Num(c.Conta, 8));
        Colocar(d, 31, 31, Alfa(c.ContaDigito, 1));
        const QString impresso = b.NossoNumeroImpresso(t);
        if (sete) {
            // From here to 101 the two layouts part: detail 7 starts most of its fields one
            // position later, as its agreement is one digit longer, and its number of 17 digits
            // has no check digit field.
            Colocar(d, 32, 38, Num(c.Convenio, 7));
            Colocar(d, 39, 63, Alfa(t.NumeroDocumento, 25));
            Colocar(d, 64, 80, impresso);
            Colocar(d, 81, 84, "0000");
            Colocar(d, 92, 94, Num(c.Modalidade, 3));
            Colocar(d, 95, 101, "0000000");
        } else {
            Colocar(d, 32, 37, Num(c.Convenio, 6));
            Colocar(d, 38, 62, Alfa(t.NumeroDocumento, 25));
            // The printed form 12345600042-9 gives 12345600042 here and 9 in the next field.
            // Taking the two ends of the text steps over the hyphen without having to remove it.
            Colocar(d, 63, 73, impresso.left(11));
            Colocar(d, 74, 74, impresso.right(1));
            Colocar(d, 75, 78, "0000");
            Colocar(d, 86, 88, Num(c.Modalidade, 3));
            Colocar(d, 89, 94, "000000");
            Colocar(d, 96, 101, "000000");
        }
        Colocar(d, 107, 108, Num(t.Carteira, 2));
        TituloComum(d, t, QStringLiteral("001"), EspecieBB(t.EspecieDoc));
        Colocar(d, 143, 146, "0000");
        const int dias = DiasProtesto(t);
        QString i1 = Num(t.Instrucao1, 2), i2 = Num(t.Instrucao2, 2);
        // A typed instruction wins over the protest days of the title; the days are turned into a
        // code only when the first instruction is blank.
        if (t.Instrucao1.trimmed().isEmpty()) i1 = dias > 0 ? InstrucaoProtestoBB(dias) : QStringLiteral("00");
        if (t.Instrucao2.trimmed().isEmpty()) i2 = QStringLiteral("00");
        Colocar(d, 157, 158, i1);
        Colocar(d, 159, 160, i2);
        Sacado(d, t.Sacado, 37);
        // The days go in only beside code 06. 10 days write 06 and 10; 4 days write 04, which
        // already says the number, and 00 here.
        Colocar(d, 392, 393, i1 == QLatin1String("06") ? Seq(dias, 2) : QStringLiteral("00"));
        // The list already holds the lines before this one, so the first title gets 2. If it has a
        // fine, the fine record gets 3 and the next title 4; the number has to be taken before the
        // line is appended.
        Colocar(d, 395, 400, Seq(int(linhas.size()) + 1, 6));
        linhas << d;
        if (t.PercentualMulta > 0) {
            // The optional fine record: percentage from its date.
            QString m(400, ' ');
            Colocar(m, 1, 4, "5992");
            Colocar(m, 5, 10, Ddmmaa(t.DataMulta));
            Colocar(m, 11, 22, Percentual(t.PercentualMulta, 12));
            Colocar(m, 395, 400, Seq(int(linhas.size()) + 1, 6));
            linhas << m;
        }
    }
    Fechar400(linhas);
    return linhas;
}

// Santander's portfolio code of the file: 101 quick with registration (5), 201 pledged quick (6).
QString CarteiraSantander(const QString &carteira) {
    // 101 gives 5, 201 gives 6, and a code of one digit is taken as already being the file's own.
    // Other values fall to 5.
    const QString n = Num(carteira, 0);
    if (n == QLatin1String("201")) return QStringLiteral("6");
    if (n.size() == 1) return n;
    return QStringLiteral("5");
}

// The file number is left unnamed because this layout writes none; the parameter keeps the
// signature in line with the other writers.
QStringList RemessaSantander400(const ZvBoleto &b, int, const QDateTime &agora) {
    const TCedente &c = b.Cedente;
    QStringList linhas;
    QString h = Cabecalho(QStringLiteral("COBRANCA"));
    Colocar(h, 27, 46, Num(c.CodigoTransmissao, 20));
    Colocar(h, 47, 76, Alfa(c.Nome, 30));
    Colocar(h, 77, 94, "033SANTANDER");
    Colocar(h, 95, 100, Ddmmaa(agora.date()));
    Colocar(h, 101, 116, QString(16, '0'));
    Colocar(h, 392, 394, "000");  // no remittance version: numeric, so zeros
    linhas << h;
    qint64 total = 0;
    for (const Titulo &t : b.ListadeBoletos) {
        total += t.ValorDocumento;
        QString d = Detalhe(c);
        Colocar(d, 18, 37, Num(c.CodigoTransmissao, 20));
        Colocar(d, 38, 62, Alfa(t.NumeroDocumento, 25));
        const QString impresso = b.NossoNumeroImpresso(t).remove('-');
        // Seven digits of the number and the check digit: 000001234567-8 gives 12345678. What
        // stands further left is dropped, which is why RecusaTitulo400 turns down numbers above
        // 9999999.
        Colocar(d, 63, 70, impresso.right(8));
        Colocar(d, 71, 76, "000000");
        // The flag, the percentage and the date further down depend on the same test, so a title
        // without a fine has zeros in its flag and date.
        Colocar(d, 78, 78, t.PercentualMulta > 0 ? "4" : "0");
        Colocar(d, 79, 82, Percentual(t.PercentualMulta, 4));
        Colocar(d, 83, 97, QString(15, '0'));
        Colocar(d, 102, 107, t.PercentualMulta > 0 ? Ddmmaa(t.DataMulta) : QStringLiteral("000000"));
        const QString carteira = CarteiraSantander(t.Carteira);
        Colocar(d, 108, 108, carteira);
        TituloComum(d, t, QStringLiteral("033"), EspecieSantander(t.EspecieDoc));
        // Must come after TituloComum, which has just written the same positions as text.
        Colocar(d, 111, 120, Num(t.NumeroDocumento, 10));  // Santander's "seu número" is numeric
        // The agency is given only for portfolio 5, as 4 digits and the check digit; the other
        // portfolios get five zeros.
        Colocar(d, 143, 147, carteira == QLatin1String("5") ? Num(c.Agencia, 4) + Num(c.AgenciaDigito, 1) : QStringLiteral("00000"));
        const int dias = DiasProtesto(t);
        // A typed first instruction goes before the protest. Here 06 covers any number of days,
        // and the count itself is written at 392-393.
        Colocar(d, 157, 158, !t.Instrucao1.trimmed().isEmpty() ? Num(t.Instrucao1, 2) : dias > 0 ? "06" : "00");
        Colocar(d, 159, 160, Num(t.Instrucao2, 2));
        Sacado(d, t.Sacado, 40);
        Colocar(d, 383, 385, "I" + Num(c.Conta, 1) + Alfa(c.ContaDigito, 1));
        Colocar(d, 392, 393, Seq(dias, 2));
        Colocar(d, 395, 400, Seq(int(linhas.size()) + 1, 6));
        linhas << d;
    }
    // Built here and not by Fechar400, because this trailer is filled with zeros instead of blanks
    // and carries the line count and the total. With a header and 3 titles both the count and the
    // sequence are 5.
    QString f(400, '0');
    Colocar(f, 1, 1, "9");
    Colocar(f, 2, 7, Seq(int(linhas.size()) + 1, 6));
    Colocar(f, 8, 20, Valor(total, 13));
    Colocar(f, 395, 400, Seq(int(linhas.size()) + 1, 6));
    linhas << f;
    return linhas;
}

QStringList RemessaSicredi400(const ZvBoleto &b, int numero, const QDateTime &agora) {
    const TCedente &c = b.Cedente;
    QStringList linhas;
    QString h = Cabecalho(QStringLiteral("COBRANCA"));
    Colocar(h, 27, 31, Num(c.CodigoCedente, 5));
    Colocar(h, 32, 45, Num(c.CNPJCPF, 14));
    Colocar(h, 77, 94, "748SICREDI");
    // The file date has eight digits, year first, while the due and issue dates of the details
    // have six and start with the day.
    Colocar(h, 95, 102, agora.date().toString(QStringLiteral("yyyyMMdd")));
    Colocar(h, 111, 117, Seq(numero, 7));
    Colocar(h, 391, 394, "2.00");
    linhas << h;
    for (const Titulo &t : b.ListadeBoletos) {
        // The detail is built by hand from blanks: Detalhe and TituloComum place the inscription
        // type, the kind and the acceptance in ways this layout does not share.
        QString d(400, ' ');
        // Registered, simple portfolio, normal print, real, discount and interest as values.
        Colocar(d, 1, 4, "1AAA");
        Colocar(d, 17, 19, "AAA");
        // Nine positions: the year at 48-49, the byte at 50, five digits at 51-55 and the check
        // digit at 56. RetornoBanco400 reads back just 51-55.
        Colocar(d, 48, 56, NossoNumeroBanco(b, t));
        Colocar(d, 63, 70, agora.date().toString(QStringLiteral("yyyyMMdd")));
        Colocar(d, 72, 72, "N");
        Colocar(d, 74, 74, "B");  // printed by the beneficiary
        Colocar(d, 83, 92, QString(10, '0'));
        Colocar(d, 93, 96, Percentual(t.PercentualMulta, 4));
        Colocar(d, 109, 110, "01");
        Colocar(d, 111, 120, Alfa(t.NumeroDocumento, 10));
        Colocar(d, 121, 126, Ddmmaa(t.Vencimento));
        Colocar(d, 127, 139, Valor(t.ValorDocumento, 13));
        Colocar(d, 149, 149, EspecieSicredi(t.EspecieDoc));
        Colocar(d, 150, 150, t.Aceite ? "S" : "N");
        Colocar(d, 151, 156, Ddmmaa(t.DataDocumento));
        const int dias = DiasProtesto(t);
        // Both protest fields come from the same count: 5 days write 06 and 05, no protest writes
        // 00 and 00.
        Colocar(d, 157, 158, dias > 0 ? "06" : "00");
        Colocar(d, 159, 160, Seq(dias, 2));
        Colocar(d, 161, 173, Valor(t.ValorMoraJuros, 13));
        Colocar(d, 174, 179, "000000");
        Colocar(d, 180, 218, QString(39, '0'));
        // The type comes first and the zero after it, the reverse of what the other writers here
        // put in these two positions.
        Colocar(d, 219, 220, TipoInscricao(t.Sacado.CNPJCPF) + "0");
        Colocar(d, 221, 234, Num(t.Sacado.CNPJCPF, 14));
        Colocar(d, 235, 274, Alfa(t.Sacado.NomeSacado, 40));
        Colocar(d, 275, 314, Alfa(Endereco(t.Sacado), 40));
        Colocar(d, 315, 325, QString(11, '0'));
        Colocar(d, 327, 334, Num(t.Sacado.CEP, 8));
        Colocar(d, 395, 400, Seq(int(linhas.size()) + 1, 6));
        linhas << d;
    }
    // This trailer repeats the bank number and the beneficiary code after the record type, so
    // Fechar400 does not serve.
    QString f(400, ' ');
    Colocar(f, 1, 5, "91748");
    Colocar(f, 6, 10, Num(c.CodigoCedente, 5));
    Colocar(f, 395, 400, Seq(int(linhas.size()) + 1, 6));
    linhas << f;
    return linhas;
}

// Sicoob CNAB 400: cooperative and client code in the header, the number of 11 digits and its
// digit, interest and fine as rates a month, the protest days at 392-393.
QStringList RemessaSicoob400(const ZvBoleto &b, int numero, const QDateTime &agora) {
    const TCedente &c = b.Cedente;
    // The client code is kept with its check digit last, as the bar code takes it.
    const QString cliente = Num(c.CodigoCedente, 0);
    QStringList linhas;
    QString h = Cabecalho(QStringLiteral("COBRANCA"));
    Colocar(h, 27, 30, Num(c.Agencia, 4));
    Colocar(h, 31, 31, Num(c.AgenciaDigito, 1));
    // The code 123456 is split into 12345 here and 6 in the next field. chopped may not be asked
    // for more characters than the text has, so qMin lowers the count to 0 when the code is empty.
    Colocar(h, 32, 39, Num(cliente.chopped(qMin<qsizetype>(1, cliente.size())), 8));
    Colocar(h, 40, 40, Num(cliente.right(1), 1));
    Colocar(h, 47, 76, Alfa(c.Nome, 30));
    Colocar(h, 77, 94, "756BANCOOBCED");
    Colocar(h, 95, 100, Ddmmaa(agora.date()));
    Colocar(h, 101, 107, Seq(numero, 7));
    linhas << h;
    for (const Titulo &t : b.ListadeBoletos) {
        QString d = Detalhe(c);
        Colocar(d, 18, 21, Num(c.Agencia, 4));
        Colocar(d, 22, 22, Num(c.AgenciaDigito, 1));
        Colocar(d, 23, 30, Num(c.Conta, 8));
        Colocar(d, 31, 31, Alfa(c.ContaDigito, 1));
        Colocar(d, 32, 37, "000000");
        const QString impresso = b.NossoNumeroImpresso(t);  // number-digit
        // The parts on either side of the hyphen go to separate fields; if there were no hyphen,
        // the digit's part would come out empty.
        Colocar(d, 63, 73, Num(impresso.section('-', 0, 0), 11));
        Colocar(d, 74, 74, impresso.section('-', 1));
        Colocar(d, 75, 76, Num(QString::number(t.Parcela), 2));
        Colocar(d, 77, 78, "00");
        Colocar(d, 86, 101, QString(16, '0'));
        Colocar(d, 106, 106, "2");  // printed by the beneficiary
        // A title with no portfolio goes out as 01.
        Colocar(d, 107, 108, t.Carteira.trimmed().isEmpty() ? QStringLiteral("01") : Num(t.Carteira, 2));
        Colocar(d, 109, 110, "01");
        Colocar(d, 111, 120, Num(t.NumeroDocumento, 10));
        Colocar(d, 121, 126, Ddmmaa(t.Vencimento));
        Colocar(d, 127, 139, Valor(t.ValorDocumento, 13));
        Colocar(d, 140, 142, "756");
        Colocar(d, 143, 147, Num(c.Agencia, 4) + Num(c.AgenciaDigito, 1));
        Colocar(d, 148, 149, EspecieSicoob(t.EspecieDoc));
        Colocar(d, 150, 150, t.Aceite ? "1" : "0");
        Colocar(d, 151, 156, Ddmmaa(t.DataDocumento));
        // Without a protest the cooperative's own protest days would apply: say "do not protest".
        const int dias = DiasProtesto(t);
        Colocar(d, 157, 158, !t.Instrucao1.trimmed().isEmpty() ? Num(t.Instrucao1, 2) : dias > 0 ? "00" : "07");
        Colocar(d, 159, 160, !t.Instrucao2.trimmed().isEmpty() ? Num(t.Instrucao2, 2) : QStringLiteral("00"));
        // The rate is sent only if the title has an interest amount; otherwise a monthly rate left
        // in the title would charge interest nobody asked for.
        Colocar(d, 161, 166, Percentual(t.ValorMoraJuros > 0 ? t.PercentualJurosMes : 0, 6, 4));
        Colocar(d, 167, 172, Percentual(t.PercentualMulta, 6, 4));
        Colocar(d, 173, 173, "2");
        Colocar(d, 174, 192, QString(19, '0'));
        Colocar(d, 193, 193, "9");
        Colocar(d, 194, 218, QString(25, '0'));
        Colocar(d, 219, 220, "0" + TipoInscricao(t.Sacado.CNPJCPF));
        Colocar(d, 221, 234, Num(t.Sacado.CNPJCPF, 14));
        // The address is cut to 37 so that the district gets 15 positions, from 312 to 326.
        Sacado(d, t.Sacado, 40, 37);
        Colocar(d, 392, 393, Seq(dias, 2));
        Colocar(d, 395, 400, Seq(int(linhas.size()) + 1, 6));
        linhas << d;
    }
    Fechar400(linhas);
    return linhas;
}

// Caixa's SIGCB CNAB 400: the beneficiary code of 6 digits, the 17-digit number (modality and 15
// digits), the first message line, the fine as a value from its date; the file's sequence at 390-394.
QStringList RemessaCaixa400(const ZvBoleto &b, int numero, const QDateTime &agora) {
    const TCedente &c = b.Cedente;
    QStringList linhas;
    QString h = Cabecalho(QStringLiteral("COBRANCA"));
    Colocar(h, 27, 30, Num(c.Agencia, 4));
    Colocar(h, 31, 36, Num(c.CodigoCedente, 6));
    Colocar(h, 47, 76, Alfa(c.Nome, 30));
    Colocar(h, 77, 94, "104C ECON FEDERAL");
    Colocar(h, 95, 100, Ddmmaa(agora.date()));
    // The file number goes right before the line number that Cabecalho has put at 395-400.
    Colocar(h, 390, 394, Seq(numero, 5));
    linhas << h;
    for (const Titulo &t : b.ListadeBoletos) {
        QString d = Detalhe(c);
        Colocar(d, 18, 21, Num(c.Agencia, 4));
        Colocar(d, 22, 27, Num(c.CodigoCedente, 6));
        Colocar(d, 28, 31, "2000");  // issued and delivered by the beneficiary, no permanence rate
        Colocar(d, 32, 56, Alfa(t.NumeroDocumento, 25));
        Colocar(d, 57, 73, b.NossoNumeroImpresso(t).left(17));
        QString mensagem;
        // Takes the first message that is not blank: once mensagem holds text the later ones are
        // passed over, and the field stays blank if there is none.
        for (const QString &m : t.Mensagem)
            if (mensagem.isEmpty()) mensagem = m.trimmed();
        Colocar(d, 77, 106, Alfa(mensagem, 30));
        Colocar(d, 107, 108, "02");
        Colocar(d, 109, 110, "01");
        Colocar(d, 111, 120, Alfa(t.NumeroDocumento, 10));
        Colocar(d, 121, 126, Ddmmaa(t.Vencimento));
        Colocar(d, 127, 139, Valor(t.ValorDocumento, 13));
        // Bank number 104 at 140-142 and, in the same write, zeros for the five positions of the
        // collecting agency.
        Colocar(d, 140, 147, "10400000");
        // The same table as segment P of the 240 file, so a kind has one code in both of Caixa's
        // files.
        Colocar(d, 148, 149, Especie(t.EspecieDoc, TabelaEspecie::Febraban240));
        Colocar(d, 150, 150, t.Aceite ? "A" : "N");
        Colocar(d, 151, 156, Ddmmaa(t.DataDocumento));
        const int dias = DiasProtesto(t);
        // The protest code is 01 in this layout, where Banco do Brasil and Santander use 06; the
        // days follow at 392-393.
        Colocar(d, 157, 158, !t.Instrucao1.trimmed().isEmpty() ? Num(t.Instrucao1, 2) : dias > 0 ? "01" : "00");
        Colocar(d, 159, 160, !t.Instrucao2.trimmed().isEmpty() ? Num(t.Instrucao2, 2) : QStringLiteral("00"));
        Colocar(d, 161, 173, Valor(t.ValorMoraJuros, 13));
        Colocar(d, 174, 179, "000000");
        Colocar(d, 180, 218, QString(39, '0'));
        Colocar(d, 219, 220, "0" + TipoInscricao(t.Sacado.CNPJCPF));
        Colocar(d, 221, 234, Num(t.Sacado.CNPJCPF, 14));
        Sacado(d, t.Sacado, 40);
        // Date and value are written together or both as zeros. The percentage is turned into
        // whole cents: 15075 cents at 2 percent are 301.5 and go out as 302.
        const bool multa = t.PercentualMulta > 0;
        Colocar(d, 352, 357, multa ? Ddmmaa(t.DataMulta) : QStringLiteral("000000"));
        // The fine on the face value, in the file's cents.
        Colocar(d, 358, 367, Valor(multa ? qRound64(double(t.ValorDocumento) * t.PercentualMulta / 100.0) : 0, 10));
        Colocar(d, 390, 391, "00");
        Colocar(d, 392, 393, Seq(dias, 2));
        Colocar(d, 394, 394, "1");
        Colocar(d, 395, 400, Seq(int(linhas.size()) + 1, 6));
        linhas << d;
    }
    Fechar400(linhas);
    return linhas;
}

QString DescricaoOcorrencia400(int banco, const QString &codigo) {
    static const QHash<QString, QString> bb = {
        {"02", "Confirmação de Entrada de Título"}, {"03", "Comando recusado"}, {"05", "Liquidado sem registro"},
        {"06", "Liquidação Normal"}, {"07", "Liquidação por Conta"}, {"08", "Liquidação por Saldo"},
        {"09", "Baixa de Título"}, {"10", "Baixa Solicitada"}, {"11", "Títulos em Ser"},
        {"12", "Abatimento Concedido"}, {"13", "Abatimento Cancelado"}, {"14", "Alteração de Vencimento do título"},
        {"15", "Liquidação em Cartório"}, {"19", "Confirmação de recebimento de instruções para protesto"},
        {"20", "Débito em Conta"}, {"23", "Indicação de encaminhamento a cartório"}, {"24", "Sustar Protesto"},
        {"96", "Despesas de Protesto"}, {"97", "Despesas de Sustação de Protesto"}, {"98", "Débito de Custas Antecipadas"}};
    // The tables are kept apart because the same code differs by bank: 24 is a protest being
    // stopped for Banco do Brasil, a registry cost here and a rejected entry for Sicredi.
    static const QHash<QString, QString> santander = {
        {"01", "Título não existe"}, {"02", "Entrada título confirmada"}, {"03", "Entrada título rejeitada"},
        {"06", "Liquidação"}, {"07", "Liquidação por conta"}, {"08", "Liquidação por saldo"},
        {"09", "Baixa automática"}, {"10", "Título baixado conforme instrução"}, {"11", "Em ser"},
        {"12", "Abatimento concedido"}, {"13", "Abatimento cancelado"}, {"14", "Prorrogação de vencimento"},
        {"15", "Enviado para Cartório"}, {"16", "Título já baixado/liquidado"}, {"17", "Liquidado em cartório"},
        {"21", "Entrada em Cartório"}, {"22", "Retirado de cartório"}, {"24", "Custas de Cartório"},
        {"25", "Protestar Título"}, {"26", "Sustar Protesto"}};
    static const QHash<QString, QString> sicredi = {
        {"02", "Entrada confirmada"}, {"03", "Entrada rejeitada"}, {"06", "Liquidação normal"},
        {"09", "Baixado automaticamente via arquivo"}, {"10", "Baixado conforme instruções da cooperativa"},
        {"12", "Abatimento concedido"}, {"13", "Abatimento cancelado"}, {"14", "Vencimento alterado"},
        {"15", "Liquidação em cartório"}, {"17", "Liquidação após baixa"},
        {"19", "Confirmação de recebimento de instrução de protesto"},
        {"20", "Confirmação de recebimento de instrução de sustação de protesto"},
        {"23", "Entrada de título em cartório"}, {"24", "Entrada rejeitada por CEP irregular"},
        {"27", "Baixa rejeitada"}, {"28", "Tarifa"}, {"30", "Alteração rejeitada"}, {"32", "Instrução rejeitada"}};
    static const QHash<QString, QString> sicoob = {
        {"02", "Confirmação Entrada Título"}, {"05", "Liquidação Sem Registro"}, {"06", "Liquidação Normal"},
        {"09", "Baixa de Título"}, {"10", "Baixa Solicitada"}, {"11", "Títulos em Ser"},
        {"14", "Alteração de Vencimento"}, {"15", "Liquidação em Cartório"}, {"23", "Encaminhado a Protesto"},
        {"27", "Confirmação Alteração Dados"}, {"48", "Confirmação de instrução de transferência de carteira/modalidade de cobrança"}};
    // A reference to one of the static tables, so nothing is copied. Santander is the last branch
    // and would also take any other number; LerRetorno400 lets only 1, 33, 748 and 756 come this
    // far.
    const auto &t = banco == 1 ? bb : banco == 748 ? sicredi : banco == 756 ? sicoob : santander;
    // An unlisted code is still shown: 99 gives "Ocorrência 99".
    return t.value(codigo, QStringLiteral("Ocorrência ") + codigo);
}

// A return detail of these banks: our number without the bank's prefix and digit, the occurrence,
// its date and the amounts; the charge and the credit date where each bank puts them.
std::vector<TituloRetorno> RetornoBanco400(const QStringList &linhas, int banco) {
    std::vector<TituloRetorno> r;
    for (const QString &l : linhas) {
        // Banco do Brasil's detail 7 carries the agreement and 10 digits of ours, its detail 1 the
        // agreement, 5 and a digit; Sicredi's the year, the byte, 5 digits and the check digit.
        const bool sete = l.startsWith('7');
        // Keeps the detail lines and skips the rest, header and trailer included. A line starting
        // with 7 counts as a detail only for Banco do Brasil.
        if (!l.startsWith('1') && !(sete && banco == 1)) continue;
        TituloRetorno t;
        // The positions mirror the remittance. Detail 7 has the agreement at 64-70 and ten digits
        // at 71-80; detail 1 has it at 63-68, five digits at 69-73 and the check digit at 74.
        // Santander's seven digits end at 69, before their own check digit.
        t.NossoNumero = banco == 1     ? (sete ? Pegar(l, 71, 80) : Pegar(l, 69, 73))
                        : banco == 748 ? Pegar(l, 51, 55)
                        : banco == 756 ? Pegar(l, 63, 73)
                                       : Pegar(l, 63, 69);
        t.CodigoOcorrencia = Pegar(l, 109, 110);
        t.DescricaoOcorrencia = DescricaoOcorrencia400(banco, t.CodigoOcorrencia);
        t.DataOcorrencia = PegarData(l, 111, 116);
        t.ValorRecebido = PegarValor(l, 254, 266);
        t.ValorMoraJuros = PegarValor(l, 267, 279);
        // Banco do Brasil and Sicoob: the credit date at 176-181 and the fee beside it.
        const bool creditoAntes = banco == 1 || banco == 756;
        // Where the credit date occupies 176-181 the fee has only the seven positions after it;
        // the other two banks have no date there and use all 13 from 176.
        t.ValorDespesaCobranca = creditoAntes ? PegarValor(l, 182, 188) : PegarValor(l, 176, 188);
        if (banco == 756) t.DescricaoMotivo = Motivos(Pegar(l, 81, 82));
        if (creditoAntes) t.DataCredito = PegarData(l, 176, 181);
        else if (banco != 748) t.DataCredito = PegarData(l, 296, 301);
        else {
            t.DescricaoMotivo = Motivos(Pegar(l, 319, 328));
            const QString credito = Pegar(l, 329, 336);  // yyyymmdd
            // Blanks and zeros both convert to 0, so a title not yet credited keeps its credit
            // date unset instead of getting an invalid one.
            if (credito.toLongLong() != 0)
                t.DataCredito = QDate(credito.left(4).toInt(), credito.mid(4, 2).toInt(), credito.right(2).toInt());
        }
        r.push_back(t);
    }
    return r;
}

}  // namespace

// Has to be the last step of a writer: the trailer's number is the count of lines so far plus one,
// so 3 lines give 4, and a line added later would repeat it.
void Fechar400(QStringList &linhas) {
    QString f(400, ' ');
    Colocar(f, 1, 1, "9");
    Colocar(f, 395, 400, Seq(int(linhas.size()) + 1, 6));
    linhas << f;
}

// An empty text means the file can be written. The banks listed have to match the cases of
// Remessa400, which returns an empty list without a message for a bank it does not know.
QString Recusa400(const ZvBoleto &b) {
    switch (Banco(b)) {
    case 237: case 341: case 33: case 748: case 756: case 104: return {};
    case 1:
        if (TamanhoConvenio(b) == 7 || TamanhoConvenio(b) == 6) return {};
        return QStringLiteral("Banco do Brasil: o arquivo de remessa CNAB 400 é escrito para convênios de 6 ou 7 dígitos "
                              "(convênio [%1]).")
            .arg(b.Cedente.Convenio);
    default: break;
    }
    return QStringLiteral("Banco %1: o arquivo de remessa CNAB 400 não é suportado.").arg(NomeBanco(b.BancoTipoCobranca));
}

// Apart from Caixa the answer is that of the remittance, so Banco do Brasil's agreement length is
// checked for return files too.
QString RecusaRetorno400(const ZvBoleto &b) {
    // Caixa's 400 return at hand is the older SICOB one, not the SIGCB file its remittance gets back.
    if (Banco(b) == 104)
        return QStringLiteral("Banco %1: o arquivo de retorno CNAB 400 (SIGCB) não é suportado; use CNAB 240.")
            .arg(NomeBanco(b.BancoTipoCobranca));
    return Recusa400(b);
}

QString RecusaTitulo400(const ZvBoleto &b, const Titulo &t) {
    const int dias = DiasProtesto(t);
    // Asks InstrucaoProtestoBB, the function the writer uses, so the two cannot disagree about the
    // days: 31 is refused, 30 passes. With a typed first instruction the days do not choose the
    // code, and the title is let through.
    if (Banco(b) == 1 && dias > 0 && t.Instrucao1.trimmed().isEmpty() && InstrucaoProtestoBB(dias).isEmpty())
        return QStringLiteral("Título [%1]: protesto em %2 dias não é aceito pelo Banco do Brasil na remessa CNAB 400 "
                              "(3 a 29, 30, 35, 40 ou 45 dias).")
            .arg(t.NumeroDocumento)
            .arg(dias);
    // The file keeps seven digits of ours where the boleto keeps twelve.
    if (Banco(b) == 33 && Num(t.NossoNumero, 0).toLongLong() > 9999999)
        return QStringLiteral("Título [%1]: nosso número [%2] não cabe na remessa CNAB 400 do Santander (no máximo 7 dígitos).")
            .arg(t.NumeroDocumento, t.NossoNumero.trimmed());
    return {};
}

// Picks the writer by the bank of the collection. Reasons for a refusal are not given here;
// Recusa400 and RecusaTitulo400 give them and have to be asked beforehand.
QStringList Remessa400(const ZvBoleto &b, int numero, const QDateTime &agora) {
    switch (Banco(b)) {
    case 237: return RemessaBradesco400(b, numero, agora);
    case 341: return RemessaItau400(b, numero, agora);
    case 1: return RemessaBancoBrasil400(b, numero, agora);
    case 33: return RemessaSantander400(b, numero, agora);
    case 748: return RemessaSicredi400(b, numero, agora);
    case 756: return RemessaSicoob400(b, numero, agora);
    case 104: return RemessaCaixa400(b, numero, agora);
    default: return {};
    }
}

// The bank comes as an argument and the ZvBoleto is not used. The four banks listed share one
// reader because their fields differ in few places; any other number goes to Retorno400.
std::vector<TituloRetorno> LerRetorno400(const ZvBoleto &, const QStringList &linhas, int banco) {
    switch (banco) {
    case 1: case 33: case 748: case 756: return RetornoBanco400(linhas, banco);
    default: return Retorno400(linhas, banco);
    }
}

}  // namespace zv::boleto
