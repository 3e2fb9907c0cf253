// CNAB records: the field helpers and the CNAB 400 layouts of Bradesco and Itaú.
#include "platform/boleto/registros.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>

namespace zv::boleto {

// Decomposition (form D) splits an accented letter into its base letter and a combining mark; the
// loop drops the mark and keeps the letter, so "Ação" becomes "ACAO". A character that doesn't
// decompose to ASCII turns into a blank instead of vanishing. The cut comes before the padding, so
// the result is exactly `tamanho` characters, blanks for an empty text.
QString Alfa(const QString &texto, int tamanho) {
    const QString sem = texto.normalized(QString::NormalizationForm_D);
    QString r;
    for (QChar c : sem) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        const char16_t u = c.unicode();
        r += (u >= 32 && u < 127) ? c.toUpper() : QChar(' ');
    }
    return r.left(tamanho).leftJustified(tamanho, ' ');
}

QString Num(const QString &texto, int tamanho) {
    QString d;
    // isDigit accepts the decimal digits of other scripts too, so the code point test keeps only 0
    // to 9.
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128) d += c;
    // A size of 0 returns the bare digits, neither padded nor cut. TipoInscricao and the payer
    // fields rely on this to count the digits of a document.
    if (tamanho <= 0) return d;
    // The low-order digits survive a cut: "12345" in four gives "2345", and "7" gives "0007". An
    // empty text gives all zeros.
    return d.right(tamanho).rightJustified(tamanho, '0');
}

QString Valor(qint64 valor, int tamanho) {
    // Rounds half a cent up from the 1/10000 unit: 123450 (12.345) gives 1235 cents. A negative
    // amount becomes zero here because Num would drop the minus sign and write it as a positive
    // one.
    const qint64 centavos = valor >= 0 ? (valor + 50) / 100 : 0;
    return Num(QString::number(centavos), tamanho);
}

// `de` and `ate` count from 1 and are both included, as record layouts state them. The value is
// cut or padded to exactly the width of the field, so the record keeps its length and the later
// columns don't move. Padding is blanks on the right, so a numeric value must arrive already
// zero-padded, from Num, Seq or Valor.
void Colocar(QString &registro, int de, int ate, const QString &valor) {
    const int n = ate - de + 1;
    registro.replace(de - 1, n, valor.left(n).leftJustified(n, ' '));
}

// Uses the same 1-based, inclusive positions as Colocar. A line shorter than the field yields a
// shorter or empty text, not an error.
QString Pegar(const QString &registro, int de, int ate) { return registro.mid(de - 1, ate - de + 1); }

// Turns cents back into the 1/10000 unit: "0000000012345" (123.45) gives 1234500. A blank or
// non-numeric field reads as 0.
qint64 PegarValor(const QString &registro, int de, int ate) { return Pegar(registro, de, ate).toLongLong() * 100; }

// Due on the 10th and protested on the 15th gives 5. Zero stands for no protest: a missing date,
// or a protest date on or before the due date.
int DiasProtesto(const Titulo &t) {
    return t.DataProtesto.isValid() && t.Vencimento.isValid() ? int(std::max<qint64>(0, t.Vencimento.daysTo(t.DataProtesto))) : 0;
}

QDate PegarData(const QString &registro, int de, int ate) {
    const QString s = Pegar(registro, de, ate);
    // Zeros, blanks and text that isn't a number all mean no date, so callers get a null QDate.
    if (s.toLongLong() == 0) return {};
    // The field's width picks the format: six digits are ddmmyy, with the year always placed in
    // the 2000s ("150324" is 15/03/2024); the line below reads ddmmyyyy.
    if (s.size() == 6) return QDate(2000 + s.mid(4, 2).toInt(), s.mid(2, 2).toInt(), s.left(2).toInt());
    return QDate(s.mid(4, 4).toInt(), s.mid(2, 2).toInt(), s.left(2).toInt());
}

// Pads but never cuts, unlike Num, so `n` must fit in `tamanho`.
QString Seq(int n, int tamanho) { return QString::number(n).rightJustified(tamanho, '0'); }
// An invalid date is written as zeros, which PegarData reads back as no date.
QString Ddmmaa(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"); }
QString Ddmmaaaa(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000"); }
QString Percentual(double p, int tamanho, int decimais) {
    // Kept within the field: a rate too large for it is its largest value, never its last
    // digits (150% in four digits would read 50%), and a negative one is zero.
    const double maximo = std::pow(10.0, tamanho) - 1;
    // With two decimals, 2.5 scales to 250 and fills four digits as "0250".
    const double escalado = std::round(p * std::pow(10.0, decimais));
    // The limits are tested while the value is still a double, because casting one out of range to
    // qint64 is undefined. Writing the test as !(x > 0) also sends NaN to zero, which x <= 0 would
    // let through.
    const qint64 v = !(escalado > 0) ? 0 : escalado >= maximo ? qint64(maximo) : qint64(escalado);
    return Num(QString::number(v), tamanho);
}
// Eleven digits is a CPF, giving "1"; any other count, an empty document included, gives "2".
QString TipoInscricao(const QString &doc) { return Num(doc, 0).size() == 11 ? QStringLiteral("1") : QStringLiteral("2"); }

QString CaracteristicaFebraban(TCaracTitulo c) {
    switch (c) {
    case TCaracTitulo::tcSimples: return QStringLiteral("1");
    case TCaracTitulo::tcVinculada: return QStringLiteral("2");
    case TCaracTitulo::tcCaucionada: return QStringLiteral("3");
    case TCaracTitulo::tcDescontada: return QStringLiteral("4");
    case TCaracTitulo::tcVendor: return QStringLiteral("5");
    }
    // Reached only by a value outside the enumerators, which is then treated as simple collection.
    return QStringLiteral("1");
}
// The same abbreviation has a different code in each table: "DS" is 12 for Bradesco, 08 for Itaú
// and 04 for FEBRABAN.
QString Especie(const QString &especie, TabelaEspecie tabela) {
    static const QHash<QString, QString> bradesco = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},
                                                     {"RC", "05"}, {"LC", "10"}, {"ND", "11"}, {"DS", "12"}};
    static const QHash<QString, QString> itau = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"},
                                                 {"RC", "05"}, {"CT", "06"}, {"CS", "07"}, {"DS", "08"},
                                                 {"LC", "09"}, {"ND", "13"}, {"DD", "15"}, {"EC", "16"}, {"PS", "17"}};
    static const QHash<QString, QString> febraban = {
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"}, {"DSI", "05"}, {"DR", "06"}, {"LC", "07"},
        {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"}, {"NPR", "13"}, {"TM", "14"},
        {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"}, {"AP", "20"}, {"ME", "21"},
        {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"CPR", "25"}};
    const auto &t = tabela == TabelaEspecie::Bradesco400 ? bradesco : tabela == TabelaEspecie::Itau400 ? itau : febraban;
    // An unknown or empty kind falls back to the code of DM in the chosen table, so each table
    // must keep its DM entry or the field would go out blank.
    return t.value(especie.trimmed().toUpper(), t.value(QStringLiteral("DM")));
}

// Descriptions of the occurrences of a return file; the code itself when not listed.
QString DescricaoOcorrencia(int banco, const QString &codigo) {
    static const QHash<QString, QString> bradesco = {
        {"02", "Entrada Confirmada"}, {"03", "Entrada Rejeitada"}, {"06", "Liquidação normal"},
        {"09", "Baixado Automaticamente via Arquivo"}, {"10", "Baixado conforme instruções da Agência"},
        {"11", "Em Ser - Arquivo de Títulos pendentes"}, {"12", "Abatimento Concedido"},
        {"13", "Abatimento Cancelado"}, {"14", "Vencimento Alterado"}, {"15", "Liquidação em Cartório"},
        {"16", "Título Pago em Cheque - Vinculado"}, {"17", "Liquidação após baixa ou Título não registrado"},
        {"18", "Acerto de Depositária"}, {"19", "Confirmação Receb. Inst. de Protesto"},
        {"20", "Confirmação Recebimento Instrução Sustação de Protesto"}, {"21", "Acerto do Controle do Participante"},
        {"23", "Entrada do Título em Cartório"}, {"24", "Entrada rejeitada por CEP Irregular"},
        {"27", "Baixa Rejeitada"}, {"28", "Débito de tarifas/custas"}, {"30", "Alteração de Outros Dados Rejeitados"},
        {"32", "Instrução Rejeitada"}, {"33", "Confirmação Pedido Alteração Outros Dados"},
        {"34", "Retirado de Cartório e Manutenção Carteira"}, {"35", "Desagendamento do débito automático"}};
    static const QHash<QString, QString> febraban = {
        {"02", "Entrada Confirmada"}, {"03", "Entrada Rejeitada"}, {"04", "Transferência de Carteira/Entrada"},
        {"05", "Transferência de Carteira/Baixa"}, {"06", "Liquidação"}, {"09", "Baixa"},
        {"11", "Títulos em Carteira (em ser)"}, {"12", "Confirmação Recebimento Instrução de Abatimento"},
        {"13", "Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {"14", "Confirmação Recebimento Instrução Alteração de Vencimento"}, {"17", "Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {"19", "Confirmação Recebimento Instrução de Protesto"}, {"20", "Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {"23", "Remessa a Cartório"}, {"24", "Retirada de Cartório e Manutenção em Carteira"},
        {"25", "Protestado e Baixado"}, {"26", "Instrução Rejeitada"}, {"27", "Confirmação do Pedido de Alteração de Outros Dados"},
        {"28", "Débito de Tarifas/Custas"}, {"29", "Ocorrências do Pagador"}, {"30", "Alteração de Dados Rejeitada"},
        {"44", "Título pago com cheque devolvido"}, {"50", "Título pago com cheque pendente de compensação"}};
    static const QHash<QString, QString> itau = {
        {"02", "Entrada Confirmada"}, {"03", "Entrada Rejeitada"}, {"04", "Alteração de Dados - Nova Entrada"},
        {"05", "Alteração de Dados - Baixa"}, {"06", "Liquidação Normal"}, {"08", "Liquidação em Cartório"},
        {"09", "Baixa Simples"}, {"10", "Baixa por ter sido Liquidado"}, {"11", "Em Ser"},
        {"12", "Abatimento Concedido"}, {"13", "Abatimento Cancelado"}, {"14", "Vencimento Alterado"},
        {"15", "Baixas Rejeitadas"}, {"16", "Instruções Rejeitadas"}, {"17", "Alteração de Dados Rejeitados"},
        {"19", "Confirma Recebimento de Instrução de Protesto"}, {"20", "Confirma Recebimento de Instrução de Sustação de Protesto"},
        {"23", "Tarifa de Envio para Cartório"}, {"28", "Débito de Tarifas/Custas"}, {"32", "Baixa por ter sido Protestado"}};
    // The table has to follow the bank because codes clash: "15" is a settlement at the notary for
    // 237 but a rejected write-off for 341. Every other bank number uses the FEBRABAN table. Keys
    // are two characters, so the code must keep its leading zero.
    const auto &t = banco == 237 ? bradesco : banco == 341 ? itau : febraban;
    return t.value(codigo, QStringLiteral("Ocorrência ") + codigo);
}

// Motive codes, two digits each; blanks and zeros carry none.
QStringList Motivos(const QString &campo) {
    QStringList r;
    // Steps over whole pairs and ignores an odd last character: "0300120000" gives Motivo 03 and
    // Motivo 12.
    for (int i = 0; i + 1 < campo.size(); i += 2) {
        const QString m = campo.mid(i, 2);
        if (!m.trimmed().isEmpty() && m != QLatin1String("00")) r << QStringLiteral("Motivo ") + m;
    }
    return r;
}

QStringList RemessaBradesco400(const ZvBoleto &b, int numero, const QDateTime &agora) {
    QStringList linhas;
    const TCedente &c = b.Cedente;
    // Each record starts as 400 blanks, so positions that no Colocar call touches go out blank.
    QString h(400, ' ');
    Colocar(h, 1, 1, "0");
    Colocar(h, 2, 2, "1");
    Colocar(h, 3, 9, "REMESSA");
    Colocar(h, 10, 11, "01");
    Colocar(h, 12, 26, Alfa("COBRANCA", 15));
    Colocar(h, 27, 46, Num(c.CodigoCedente, 20));
    Colocar(h, 47, 76, Alfa(c.Nome, 30));
    Colocar(h, 77, 79, "237");
    Colocar(h, 80, 94, Alfa("BRADESCO", 15));
    Colocar(h, 95, 100, Ddmmaa(agora.date()));
    Colocar(h, 109, 110, "MX");
    Colocar(h, 111, 117, Seq(numero, 7));
    Colocar(h, 395, 400, Seq(1, 6));
    linhas << h;
    for (const Titulo &t : b.ListadeBoletos) {
        QString d(400, ' ');
        // No error text is taken here. A number longer than the bank's length comes back empty and
        // would leave this field blank, so titles must have been checked before this runs.
        const QString nn = b.NossoNumeroCompleto(t, nullptr);
        const QString impresso = b.NossoNumeroImpresso(t);
        Colocar(d, 1, 1, "1");
        Colocar(d, 2, 20, QString(19, '0'));
        // The widths 1 + 3 + 5 + 7 + 1 fill the 17 positions exactly. Portfolio 9, agency 1234 and
        // account 56789-0 give "00090123400567890".
        Colocar(d, 21, 37, "0" + Num(t.Carteira, 3) + Num(c.Agencia, 5) + Num(c.Conta, 7) + Num(c.ContaDigito, 1));
        Colocar(d, 38, 62, Alfa(t.NumeroDocumento, 25));
        Colocar(d, 63, 65, "000");
        // The flag and the rate go together: without a positive rate the flag is "0" and the next
        // field is all zeros.
        Colocar(d, 66, 66, t.PercentualMulta > 0 ? "2" : "0");
        Colocar(d, 67, 70, Percentual(t.PercentualMulta, 4));
        Colocar(d, 71, 81, nn);
        // The check digit is the last character of the printed number, copied as text because Num
        // would discard a letter.
        Colocar(d, 82, 82, impresso.right(1));
        Colocar(d, 83, 92, QString(10, '0'));
        Colocar(d, 93, 93, "2");
        Colocar(d, 94, 94, "N");
        Colocar(d, 106, 106, "2");
        Colocar(d, 109, 110, "01");
        Colocar(d, 111, 120, Alfa(t.NumeroDocumento, 10));
        Colocar(d, 121, 126, Ddmmaa(t.Vencimento));
        Colocar(d, 127, 139, Valor(t.ValorDocumento, 13));
        Colocar(d, 140, 147, QString(8, '0'));
        Colocar(d, 148, 149, Especie(t.EspecieDoc, TabelaEspecie::Bradesco400));
        Colocar(d, 150, 150, "N");
        Colocar(d, 151, 156, Ddmmaa(t.DataDocumento));
        QString i1 = Num(t.Instrucao1, 2), i2 = Num(t.Instrucao2, 2);
        // A first instruction typed by the user wins over the protest date. When it is blank, the
        // derived pair replaces the second instruction as well: five days to protest give "06" and
        // "05". With neither, Num turns the blanks into "00".
        if (t.Instrucao1.trimmed().isEmpty() && DiasProtesto(t) > 0) {
            i1 = "06";  // protest after the days given in the second instruction
            i2 = Seq(DiasProtesto(t), 2);
        }
        Colocar(d, 157, 158, i1);
        Colocar(d, 159, 160, i2);
        Colocar(d, 161, 173, Valor(t.ValorMoraJuros, 13));
        Colocar(d, 174, 179, "000000");
        Colocar(d, 180, 218, QString(39, '0'));
        Colocar(d, 219, 220, Num(t.Sacado.CNPJCPF, 0).size() == 11 ? "01" : "02");
        Colocar(d, 221, 234, Num(t.Sacado.CNPJCPF, 14));
        Colocar(d, 235, 274, Alfa(t.Sacado.NomeSacado, 40));
        // The comma appears only when there is a house number. Street and number share the 40
        // positions, so a long street can push the number out.
        Colocar(d, 275, 314, Alfa(t.Sacado.Logradouro + (t.Sacado.Numero.isEmpty() ? "" : ", " + t.Sacado.Numero), 40));
        Colocar(d, 327, 334, Num(t.Sacado.CEP, 8));
        // The title isn't in the list yet, so its number is the current size plus one; the header
        // being 1, the first title gets 2.
        Colocar(d, 395, 400, Seq(int(linhas.size()) + 1, 6));
        linhas << d;
    }
    Fechar400(linhas);
    return linhas;
}

// Itaú's header carries no batch number.
QStringList RemessaItau400(const ZvBoleto &b, int, const QDateTime &agora) {
    QStringList linhas;
    const TCedente &c = b.Cedente;
    QString h(400, ' ');
    // Fills in one call the three fields that the Bradesco header writes separately.
    Colocar(h, 1, 9, "01REMESSA");
    Colocar(h, 10, 11, "01");
    Colocar(h, 12, 26, Alfa("COBRANCA", 15));
    Colocar(h, 27, 30, Num(c.Agencia, 4));
    Colocar(h, 31, 32, "00");
    Colocar(h, 33, 37, Num(c.Conta, 5));
    Colocar(h, 38, 38, Num(c.ContaDigito, 1));
    Colocar(h, 47, 76, Alfa(c.Nome, 30));
    Colocar(h, 77, 79, "341");
    Colocar(h, 80, 94, Alfa("BANCO ITAU SA", 15));
    Colocar(h, 95, 100, Ddmmaa(agora.date()));
    Colocar(h, 395, 400, Seq(1, 6));
    linhas << h;
    for (const Titulo &t : b.ListadeBoletos) {
        QString d(400, ' ');
        Colocar(d, 1, 1, "1");
        // The type comes from the count of digits in the document, not from the beneficiary's
        // TipoInscricao field.
        Colocar(d, 2, 3, TipoInscricao(c.CNPJCPF) == QLatin1String("1") ? "01" : "02");
        Colocar(d, 4, 17, Num(c.CNPJCPF, 14));
        Colocar(d, 18, 21, Num(c.Agencia, 4));
        Colocar(d, 22, 23, "00");
        Colocar(d, 24, 28, Num(c.Conta, 5));
        Colocar(d, 29, 29, Num(c.ContaDigito, 1));
        Colocar(d, 34, 37, "0000");
        Colocar(d, 38, 62, Alfa(t.NumeroDocumento, 25));
        // Eight digits without the check digit; Retorno400 reads Itaú's number back from these
        // same positions.
        Colocar(d, 63, 70, b.NossoNumeroCompleto(t, nullptr));
        Colocar(d, 71, 83, QString(13, '0'));
        Colocar(d, 84, 86, Num(t.Carteira, 3));
        Colocar(d, 108, 108, "I");
        Colocar(d, 109, 110, "01");
        Colocar(d, 111, 120, Alfa(t.NumeroDocumento, 10));
        Colocar(d, 121, 126, Ddmmaa(t.Vencimento));
        Colocar(d, 127, 139, Valor(t.ValorDocumento, 13));
        Colocar(d, 140, 142, "341");
        Colocar(d, 143, 147, "00000");
        Colocar(d, 148, 149, Especie(t.EspecieDoc, TabelaEspecie::Itau400));
        Colocar(d, 150, 150, t.Aceite ? "A" : "N");
        Colocar(d, 151, 156, Ddmmaa(t.DataDocumento));
        const int dias = DiasProtesto(t);
        const bool protesto = dias > 0;
        // The protest instruction is derived only when the first one is blank, as for Bradesco,
        // but here the days go to positions 392 to 393 and the second instruction stays as given.
        Colocar(d, 157, 158, !t.Instrucao1.trimmed().isEmpty() ? Num(t.Instrucao1, 2) : protesto ? "09" : "00");
        Colocar(d, 159, 160, Num(t.Instrucao2, 2));
        Colocar(d, 161, 173, Valor(t.ValorMoraJuros, 13));
        Colocar(d, 174, 179, "000000");
        Colocar(d, 180, 218, QString(39, '0'));
        Colocar(d, 219, 220, Num(t.Sacado.CNPJCPF, 0).size() == 11 ? "01" : "02");
        Colocar(d, 221, 234, Num(t.Sacado.CNPJCPF, 14));
        Colocar(d, 235, 264, Alfa(t.Sacado.NomeSacado, 30));
        Colocar(d, 275, 314, Alfa(t.Sacado.Logradouro + (t.Sacado.Numero.isEmpty() ? "" : ", " + t.Sacado.Numero), 40));
        Colocar(d, 315, 326, Alfa(t.Sacado.Bairro, 12));
        Colocar(d, 327, 334, Num(t.Sacado.CEP, 8));
        Colocar(d, 335, 349, Alfa(t.Sacado.Cidade, 15));
        Colocar(d, 350, 351, Alfa(t.Sacado.UF, 2));
        // The date is written only along with an interest amount; otherwise the field is zeros
        // even if the title has one.
        Colocar(d, 386, 391, t.ValorMoraJuros > 0 ? Ddmmaa(t.DataMoraJuros) : QStringLiteral("000000"));
        Colocar(d, 392, 393, Seq(dias, 2));
        Colocar(d, 395, 400, Seq(int(linhas.size()) + 1, 6));
        linhas << d;
        // A penalty takes a second record right after its title, with its own sequence number. If
        // the first title has one, the title is 2, the penalty 3 and the next title 4, which is
        // why numbering follows the size of the list and not the title's index.
        if (t.PercentualMulta > 0) {
            QString m(400, ' ');
            Colocar(m, 1, 2, "22");
            Colocar(m, 3, 10, Ddmmaaaa(t.DataMulta));
            Colocar(m, 11, 23, Percentual(t.PercentualMulta, 13));
            Colocar(m, 395, 400, Seq(int(linhas.size()) + 1, 6));
            linhas << m;
        }
    }
    // Called after the last title, when the list holds every numbered record.
    Fechar400(linhas);
    return linhas;
}

std::vector<TituloRetorno> Retorno400(const QStringList &linhas, int banco) {
    // The two banks share the amounts and dates; the number and the motives sit apart.
    const bool itau = banco == 341;
    std::vector<TituloRetorno> r;
    for (const QString &l : linhas) {
        // Only records of type 1 carry a title, so the header and any other record type are
        // skipped; a file without them gives an empty result.
        if (!l.startsWith('1')) continue;
        TituloRetorno t;
        // These are the columns where each remittance wrote the number, so it can be matched with
        // the title sent. The check digit is left out, and any bank other than 341 is read with
        // the Bradesco columns.
        t.NossoNumero = itau ? Pegar(l, 63, 70) : Pegar(l, 71, 81);
        t.CodigoOcorrencia = Pegar(l, 109, 110);
        t.DescricaoOcorrencia = DescricaoOcorrencia(banco, t.CodigoOcorrencia);
        // Itaú's eight positions hold up to four motives, Bradesco's ten up to five.
        t.DescricaoMotivo = Motivos(itau ? Pegar(l, 378, 385) : Pegar(l, 319, 328));
        t.ValorDespesaCobranca = PegarValor(l, 176, 188);
        t.ValorRecebido = PegarValor(l, 254, 266);
        t.ValorMoraJuros = PegarValor(l, 267, 279);
        t.DataOcorrencia = PegarData(l, 111, 116);
        t.DataCredito = PegarData(l, 296, 301);
        r.push_back(t);
    }
    return r;
}

}  // namespace zv::boleto
