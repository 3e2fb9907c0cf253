// CNAB records: Bradesco's and Itaú's CNAB 400 and Banco do Brasil's CNAB 240 (FEBRABAN segments P, Q, R;
// T and U on return).
#include "platform/boleto/registros.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace zv::boleto {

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
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128) d += c;
    if (tamanho <= 0) return d;
    return d.right(tamanho).rightJustified(tamanho, '0');
}

QString Valor(qint64 valor, int tamanho) {
    const qint64 centavos = valor >= 0 ? (valor + 50) / 100 : 0;
    return Num(QString::number(centavos), tamanho);
}

void Colocar(QString &registro, int de, int ate, const QString &valor) {
    const int n = ate - de + 1;
    registro.replace(de - 1, n, valor.left(n).leftJustified(n, ' '));
}

QString Pegar(const QString &registro, int de, int ate) { return registro.mid(de - 1, ate - de + 1); }

qint64 PegarValor(const QString &registro, int de, int ate) { return Pegar(registro, de, ate).toLongLong() * 100; }

int DiasProtesto(const Titulo &t) {
    return t.DataProtesto.isValid() && t.Vencimento.isValid() ? int(std::max<qint64>(0, t.Vencimento.daysTo(t.DataProtesto))) : 0;
}

QDate PegarData(const QString &registro, int de, int ate) {
    const QString s = Pegar(registro, de, ate);
    if (s.toLongLong() == 0) return {};
    if (s.size() == 6) return QDate(2000 + s.mid(4, 2).toInt(), s.mid(2, 2).toInt(), s.left(2).toInt());
    return QDate(s.mid(4, 4).toInt(), s.mid(2, 2).toInt(), s.left(2).toInt());
}

QString Seq(int n, int tamanho) { return QString::number(n).rightJustified(tamanho, '0'); }
QString Ddmmaa(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"); }
QString Ddmmaaaa(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000"); }
QString Percentual(double p, int tamanho) { return Num(QString::number(qRound64(p * 100)), tamanho); }
QString TipoInscricao(const QString &doc) { return Num(doc, 0).size() == 11 ? QStringLiteral("1") : QStringLiteral("2"); }

namespace {
QString CaracteristicaFebraban(TCaracTitulo c) {
    switch (c) {
    case TCaracTitulo::tcSimples: return QStringLiteral("1");
    case TCaracTitulo::tcVinculada: return QStringLiteral("2");
    case TCaracTitulo::tcCaucionada: return QStringLiteral("3");
    case TCaracTitulo::tcDescontada: return QStringLiteral("4");
    case TCaracTitulo::tcVendor: return QStringLiteral("5");
    }
    return QStringLiteral("1");
}
// Title-kind codes, each layout by its own table; an unknown kind goes as a trade bill.
enum class TabelaEspecie { Bradesco400, Itau400, Febraban240 };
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
    const auto &t = banco == 237 ? bradesco : banco == 341 ? itau : febraban;
    return t.value(codigo, QStringLiteral("Ocorrência ") + codigo);
}

}  // namespace

// Motive codes, two digits each; blanks and zeros carry none.
QStringList Motivos(const QString &campo) {
    QStringList r;
    for (int i = 0; i + 1 < campo.size(); i += 2) {
        const QString m = campo.mid(i, 2);
        if (!m.trimmed().isEmpty() && m != QLatin1String("00")) r << QStringLiteral("Motivo ") + m;
    }
    return r;
}

QStringList RemessaBradesco400(const ZvBoleto &b, int numero, const QDateTime &agora) {
    QStringList linhas;
    const TCedente &c = b.Cedente;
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
        const QString nn = b.NossoNumeroCompleto(t, nullptr);
        const QString impresso = b.NossoNumeroImpresso(t);
        Colocar(d, 1, 1, "1");
        Colocar(d, 2, 20, QString(19, '0'));
        Colocar(d, 21, 37, "0" + Num(t.Carteira, 3) + Num(c.Agencia, 5) + Num(c.Conta, 7) + Num(c.ContaDigito, 1));
        Colocar(d, 38, 62, Alfa(t.NumeroDocumento, 25));
        Colocar(d, 63, 65, "000");
        Colocar(d, 66, 66, t.PercentualMulta > 0 ? "2" : "0");
        Colocar(d, 67, 70, Percentual(t.PercentualMulta, 4));
        Colocar(d, 71, 81, nn);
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
        Colocar(d, 275, 314, Alfa(t.Sacado.Logradouro + (t.Sacado.Numero.isEmpty() ? "" : ", " + t.Sacado.Numero), 40));
        Colocar(d, 327, 334, Num(t.Sacado.CEP, 8));
        Colocar(d, 395, 400, Seq(int(linhas.size()) + 1, 6));
        linhas << d;
    }
    Fechar400(linhas);
    return linhas;
}

namespace {
// Bank, agency and account fields shared by the CNAB 240 records of Banco do Brasil.
void ContaBB(QString &r, const TCedente &c, int agencia) {
    Colocar(r, agencia, agencia + 4, Num(c.Agencia, 5));
    Colocar(r, agencia + 5, agencia + 5, Alfa(c.AgenciaDigito, 1));
    Colocar(r, agencia + 6, agencia + 17, Num(c.Conta, 12));
    Colocar(r, agencia + 18, agencia + 18, Alfa(c.ContaDigito, 1));
}
QString ConvenioBB(const TCedente &c, const QString &carteira) {
    return Num(c.Convenio, 9) + "0014" + Num(carteira, 2) + Num(c.Modalidade, 3) + "  ";
}
}  // namespace

QStringList RemessaBancoBrasil240(const ZvBoleto &b, int numero, const QDateTime &agora) {
    QStringList linhas;
    const TCedente &c = b.Cedente;
    const QString carteira = b.ListadeBoletos.empty() ? QString() : b.ListadeBoletos.front().Carteira;
    QString h(240, ' ');
    Colocar(h, 1, 3, "001");
    Colocar(h, 4, 7, "0000");
    Colocar(h, 8, 8, "0");
    Colocar(h, 18, 18, TipoInscricao(c.CNPJCPF));
    Colocar(h, 19, 32, Num(c.CNPJCPF, 14));
    Colocar(h, 33, 52, ConvenioBB(c, carteira));
    ContaBB(h, c, 53);
    Colocar(h, 73, 102, Alfa(c.Nome, 30));
    Colocar(h, 103, 132, Alfa("BANCO DO BRASIL S.A.", 30));
    Colocar(h, 143, 143, "1");
    Colocar(h, 144, 151, Ddmmaaaa(agora.date()));
    Colocar(h, 152, 157, agora.time().toString(QStringLiteral("HHmmss")));
    Colocar(h, 158, 163, Seq(numero, 6));
    Colocar(h, 164, 166, "083");
    Colocar(h, 167, 171, "00000");
    linhas << h;

    QString l(240, ' ');
    Colocar(l, 1, 3, "001");
    Colocar(l, 4, 7, "0001");
    Colocar(l, 8, 8, "1");
    Colocar(l, 9, 9, "R");
    Colocar(l, 10, 11, "01");
    Colocar(l, 14, 16, "042");
    Colocar(l, 18, 18, TipoInscricao(c.CNPJCPF));
    Colocar(l, 19, 33, Num(c.CNPJCPF, 15));
    Colocar(l, 34, 53, ConvenioBB(c, carteira));
    ContaBB(l, c, 54);
    Colocar(l, 74, 103, Alfa(c.Nome, 30));
    Colocar(l, 184, 191, Seq(numero, 8));
    Colocar(l, 192, 199, Ddmmaaaa(agora.date()));
    Colocar(l, 200, 207, "00000000");
    linhas << l;

    int registro = 0;
    qint64 total = 0;
    auto detalhe = [&](const QString &segmento) {
        QString r(240, ' ');
        Colocar(r, 1, 3, "001");
        Colocar(r, 4, 7, "0001");
        Colocar(r, 8, 8, "3");
        Colocar(r, 9, 13, Seq(++registro, 5));
        Colocar(r, 14, 14, segmento);
        Colocar(r, 16, 17, "01");
        return r;
    };
    for (const Titulo &t : b.ListadeBoletos) {
        total += t.ValorDocumento;
        QString p = detalhe("P");
        ContaBB(p, c, 18);
        Colocar(p, 38, 57, b.NossoNumeroImpresso(t).remove('-'));
        Colocar(p, 58, 58, CaracteristicaFebraban(c.CaracTitulo));
        Colocar(p, 59, 59, "1");
        Colocar(p, 60, 60, "1");
        Colocar(p, 61, 61, "2");
        Colocar(p, 62, 62, "2");
        Colocar(p, 63, 77, Alfa(t.NumeroDocumento, 15));
        Colocar(p, 78, 85, Ddmmaaaa(t.Vencimento));
        Colocar(p, 86, 100, Valor(t.ValorDocumento, 15));
        Colocar(p, 101, 105, "00000");
        Colocar(p, 107, 108, Especie(t.EspecieDoc, TabelaEspecie::Febraban240));
        Colocar(p, 109, 109, t.Aceite ? "A" : "N");
        Colocar(p, 110, 117, Ddmmaaaa(t.DataDocumento));
        Colocar(p, 118, 118, t.ValorMoraJuros > 0 ? "1" : "3");
        Colocar(p, 119, 126, t.ValorMoraJuros > 0 ? Ddmmaaaa(t.DataMoraJuros) : QStringLiteral("00000000"));
        Colocar(p, 127, 141, Valor(t.ValorMoraJuros, 15));
        Colocar(p, 142, 142, "0");
        Colocar(p, 143, 150, "00000000");
        Colocar(p, 151, 195, QString(45, '0'));
        Colocar(p, 196, 220, Alfa(t.NumeroDocumento, 25));
        const int dias = DiasProtesto(t);
        Colocar(p, 221, 221, dias > 0 ? "1" : "3");
        Colocar(p, 222, 223, Seq(dias, 2));
        Colocar(p, 224, 224, "0");
        Colocar(p, 225, 227, "000");
        Colocar(p, 228, 229, "09");
        Colocar(p, 230, 239, QString(10, '0'));
        linhas << p;

        QString q = detalhe("Q");
        Colocar(q, 18, 18, TipoInscricao(t.Sacado.CNPJCPF));
        Colocar(q, 19, 33, Num(t.Sacado.CNPJCPF, 15));
        Colocar(q, 34, 73, Alfa(t.Sacado.NomeSacado, 40));
        Colocar(q, 74, 113, Alfa(t.Sacado.Logradouro + (t.Sacado.Numero.isEmpty() ? "" : ", " + t.Sacado.Numero), 40));
        Colocar(q, 114, 128, Alfa(t.Sacado.Bairro, 15));
        Colocar(q, 129, 136, Num(t.Sacado.CEP, 8));
        Colocar(q, 137, 151, Alfa(t.Sacado.Cidade, 15));
        Colocar(q, 152, 153, Alfa(t.Sacado.UF, 2));
        Colocar(q, 154, 154, "0");
        Colocar(q, 155, 169, QString(15, '0'));
        Colocar(q, 210, 212, "000");
        linhas << q;

        if (t.PercentualMulta > 0) {
            QString r = detalhe("R");
            Colocar(r, 18, 18, "0");
            Colocar(r, 19, 41, QString(23, '0'));
            Colocar(r, 42, 42, "0");
            Colocar(r, 43, 65, QString(23, '0'));
            Colocar(r, 66, 66, "2");
            Colocar(r, 67, 74, Ddmmaaaa(t.DataMulta));
            Colocar(r, 75, 89, Percentual(t.PercentualMulta, 15));
            Colocar(r, 200, 207, QString(8, '0'));
            Colocar(r, 208, 215, QString(8, '0'));
            Colocar(r, 217, 228, QString(12, '0'));
            Colocar(r, 231, 231, "0");
            linhas << r;
        }
    }
    QString tl(240, ' ');
    Colocar(tl, 1, 3, "001");
    Colocar(tl, 4, 7, "0001");
    Colocar(tl, 8, 8, "5");
    Colocar(tl, 18, 23, Seq(registro + 2, 6));
    Colocar(tl, 24, 29, Seq(int(b.ListadeBoletos.size()), 6));
    Colocar(tl, 30, 46, Valor(total, 17));
    Colocar(tl, 47, 115, QString(69, '0'));
    linhas << tl;

    QString ta(240, ' ');
    Colocar(ta, 1, 3, "001");
    Colocar(ta, 4, 7, "9999");
    Colocar(ta, 8, 8, "9");
    Colocar(ta, 18, 23, Seq(1, 6));
    Colocar(ta, 24, 29, Seq(int(linhas.size()) + 1, 6));
    Colocar(ta, 30, 35, "000000");
    linhas << ta;
    return linhas;
}

// Itaú's header carries no batch number.
QStringList RemessaItau400(const ZvBoleto &b, int, const QDateTime &agora) {
    QStringList linhas;
    const TCedente &c = b.Cedente;
    QString h(400, ' ');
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
        Colocar(d, 2, 3, TipoInscricao(c.CNPJCPF) == QLatin1String("1") ? "01" : "02");
        Colocar(d, 4, 17, Num(c.CNPJCPF, 14));
        Colocar(d, 18, 21, Num(c.Agencia, 4));
        Colocar(d, 22, 23, "00");
        Colocar(d, 24, 28, Num(c.Conta, 5));
        Colocar(d, 29, 29, Num(c.ContaDigito, 1));
        Colocar(d, 34, 37, "0000");
        Colocar(d, 38, 62, Alfa(t.NumeroDocumento, 25));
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
        Colocar(d, 386, 391, t.ValorMoraJuros > 0 ? Ddmmaa(t.DataMoraJuros) : QStringLiteral("000000"));
        Colocar(d, 392, 393, Seq(dias, 2));
        Colocar(d, 395, 400, Seq(int(linhas.size()) + 1, 6));
        linhas << d;
        if (t.PercentualMulta > 0) {
            QString m(400, ' ');
            Colocar(m, 1, 2, "22");
            Colocar(m, 3, 10, Ddmmaaaa(t.DataMulta));
            Colocar(m, 11, 23, Percentual(t.PercentualMulta, 13));
            Colocar(m, 395, 400, Seq(int(linhas.size()) + 1, 6));
            linhas << m;
        }
    }
    Fechar400(linhas);
    return linhas;
}

std::vector<TituloRetorno> Retorno400(const QStringList &linhas, int banco) {
    // The two banks share the amounts and dates; the number and the motives sit apart.
    const bool itau = banco == 341;
    std::vector<TituloRetorno> r;
    for (const QString &l : linhas) {
        if (!l.startsWith('1')) continue;
        TituloRetorno t;
        t.NossoNumero = itau ? Pegar(l, 63, 70) : Pegar(l, 71, 81);
        t.CodigoOcorrencia = Pegar(l, 109, 110);
        t.DescricaoOcorrencia = DescricaoOcorrencia(banco, t.CodigoOcorrencia);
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

std::vector<TituloRetorno> RetornoBancoBrasil240(const QStringList &linhas, const QString &convenio, int tamanhoNumero) {
    std::vector<TituloRetorno> r;
    const QString prefixo = Num(convenio, 0);
    for (const QString &l : linhas) {
        if (Pegar(l, 8, 8) != QLatin1String("3")) continue;
        const QString segmento = Pegar(l, 14, 14);
        if (segmento == QLatin1String("T")) {
            TituloRetorno t;
            QString nn = Pegar(l, 38, 57).trimmed();
            // The agreement prefix and the check digit are the bank's; the system's number lies between.
            if (!prefixo.isEmpty() && nn.startsWith(prefixo) && nn.size() > prefixo.size())
                nn = nn.mid(prefixo.size(), tamanhoNumero);
            t.NossoNumero = nn;
            t.CodigoOcorrencia = Pegar(l, 16, 17);
            t.DescricaoOcorrencia = DescricaoOcorrencia(1, t.CodigoOcorrencia);
            t.ValorDespesaCobranca = PegarValor(l, 199, 213);
            t.DescricaoMotivo = Motivos(Pegar(l, 214, 223));
            r.push_back(t);
        } else if (segmento == QLatin1String("U") && !r.empty()) {
            TituloRetorno &t = r.back();
            t.ValorMoraJuros = PegarValor(l, 18, 32);
            t.ValorRecebido = PegarValor(l, 78, 92);
            t.DataOcorrencia = PegarData(l, 138, 145);
            t.DataCredito = PegarData(l, 146, 153);
        }
    }
    return r;
}

}  // namespace zv::boleto
