// CNAB 400 remittances and returns of Banco do Brasil, Santander and Sicredi400, field by field as each
// bank's layout places them, and Sicredi's printed slip.
#include "platform/boleto/boleto.h"
#include "platform/report/documento.h"
#include "support/boletoteste.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace zv::boleto;

namespace {

std::string Texto400(const QString &s) { return s.toStdString(); }

ZvBoleto Conta(int banco) {
    ZvBoleto b;
    b.BancoTipoCobranca = TipoPorNumero(banco);
    b.LayoutRemessa = TLayoutRemessa::c400;
    b.Cedente = zv::teste::BeneficiarioExemplo();
    b.Cedente.CodigoCedente = "4567890";
    return b;
}

// Three titles: due after the factor restarted; due before it, with the longest number the bank
// takes, a fine of 2 % and a protest after 10 days; due on 22/02/2025 itself, a promissory note.
ZvBoleto ComTitulos(ZvBoleto b, const char *carteira, const char *numeroLongo) {
    Titulo t;
    t.Vencimento = QDate(2026, 12, 12);
    t.DataDocumento = QDate(2026, 11, 12);
    t.NumeroDocumento = "0001234567";
    t.NossoNumero = "126";
    t.ValorDocumento = 12345600;
    t.ValorMoraJuros = 8200;
    t.DataMoraJuros = QDate(2026, 12, 13);
    t.Carteira = carteira;
    t.Sacado = zv::teste::PagadorExemplo();
    b.ListadeBoletos.push_back(t);
    t.Vencimento = QDate(2024, 12, 31);
    t.DataDocumento = QDate(2024, 11, 30);
    t.NumeroDocumento = "0001234568";
    t.NossoNumero = numeroLongo;
    t.ValorDocumento = 5000000;
    t.PercentualMulta = 2;
    t.DataMulta = QDate(2025, 1, 1);
    t.DataProtesto = QDate(2025, 1, 10);
    t.EspecieDoc = "DS";
    t.Sacado.NomeSacado = "Padaria Pão Quente Ltda";
    t.Sacado.CNPJCPF = "12.345.678/0001-95";
    b.ListadeBoletos.push_back(t);
    t.Vencimento = QDate(2025, 2, 22);
    t.DataDocumento = QDate(2025, 2, 1);
    t.NumeroDocumento = "0001234569";
    t.NossoNumero = "3";
    t.ValorDocumento = 100000000;
    t.PercentualMulta = 0;
    t.DataProtesto = {};
    t.EspecieDoc = "NP";
    b.ListadeBoletos.push_back(t);
    return b;
}

ZvBoleto BancoBrasil(const char *convenio, const char *numeroLongo) {
    ZvBoleto b = Conta(1);
    b.Cedente.Convenio = convenio;
    b.Cedente.Modalidade = "019";
    return ComTitulos(b, "17", numeroLongo);
}

ZvBoleto Santander() {
    ZvBoleto b = Conta(33);
    b.Cedente.CodigoTransmissao = "12344567890000123456";
    return ComTitulos(b, "101", "9999999");
}

ZvBoleto Sicredi400() {
    ZvBoleto b = Conta(748);
    b.Cedente.Agencia = "0165";
    b.Cedente.AgenciaDigito = "02";
    b.Cedente.CodigoCedente = "00623";
    return ComTitulos(b, "1", "98765");
}

// A field of the file: record (0 = header), first position (1-based) and the text expected there.
struct Campo400 {
    int registro, de;
    const char *valor;
};

void Conferir(const ZvBoleto &b, const char *tipos, std::initializer_list<Campo400> campos) {
    QStringList l;
    QString erro;
    ASSERT_TRUE(b.LinhasRemessa(7, QDateTime(QDate(2026, 12, 12), QTime(10, 20, 30)), l, &erro)) << Texto400(erro);
    QString vistos;
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), 400) << i;
        EXPECT_EQ(Texto400(l[i].right(6)), Texto400(QString::number(i + 1).rightJustified(6, '0'))) << i;
        vistos += l[i][0];
    }
    EXPECT_EQ(Texto400(vistos), tipos);
    for (const Campo400 &c : campos) {
        if (c.registro >= l.size()) continue;
        const QString valor = QString::fromUtf8(c.valor);
        EXPECT_EQ(Texto400(l[c.registro].mid(c.de - 1, valor.size())), Texto400(valor)) << "record " << c.registro << " at " << c.de;
    }
}

}  // namespace

// Banco do Brasil CNAB 400 as the bank publishes it for agreements of 7 digits (detail 7, number of 17)
// and, in its older layout, of 6 digits (detail 1 with the number's digit at 74); the fine in the
// optional record 5.
TEST(Boleto400, RemessaBancoDoBrasil) {
    Conferir(BancoBrasil("1234567", "1234567890"), "077579",
             {{0, 1, "01REMESSA01COBRANCA       12345000123456000000LOJA EXEMPLO LTDA"},
              {0, 77, "001BANCODOBRASIL  1212260000007"},
              {0, 130, "1234567 "},
              {1, 1, "70211222333000181123450001234561234567"},
              {1, 39, "0001234567               123456700000001260000   "},
              {1, 92, "0190000000     1701000123456712122600000001234560010000 01N1211260000"},
              {1, 161, "0000000000082000000000000000000"},
              {1, 219, "0100012345678909JOSE DA CONCEICAO                       RUA"},
              {1, 275, "RUA DAS FLORES, 10                      CENTRO      01310100SAO PAULO      SP"},
              {1, 392, "00 "},
              {2, 64, "12345671234567890"},
              {2, 121, "3112240000000050000"},
              {2, 148, "12N3011240600"},
              {2, 219, "0212345678000195PADARIA PAO QUENTE LTDA"},
              {2, 392, "10"},
              {3, 1, "5992010125000000000200 "},
              {4, 64, "12345670000000003"},
              {4, 121, "2202250000001000000"},
              {4, 148, "02N0102250000"},
              {5, 1, "9 "}});
    Conferir(BancoBrasil("123456", "99991"), "011519",
             {{0, 41, "123456LOJA EXEMPLO LTDA"},
              {0, 101, "0000007 "},
              {1, 1, "1021122233300018112345000123456123456"},
              {1, 38, "0001234567               123456001269"},
              {1, 86, "019"},
              {1, 107, "1701000123456712122600000001234560010000 01N121126"},
              {2, 63, "12345699991X"},
              {2, 157, "06"},
              {2, 392, "10"},
              {4, 63, "123456000033"}});
}

// Santander CNAB 400 as the bank publishes its 400-position collection file: transmission code, the
// number's last 7 digits and its digit, the fine at 78-82 and 102-107, the trailer's line count and total.
TEST(Boleto400, RemessaSantander) {
    Conferir(Santander(), "01119",
             {{0, 1, "01REMESSA01COBRANCA       12344567890000123456LOJA EXEMPLO LTDA"},
              {0, 77, "033SANTANDER      1212260000000000000000 "},
              {1, 1, "10211222333000181123445678900001234560001234567               00001260000000 00000"},
              {1, 102, "0000005010001234567121226000000012345603312345"},
              {1, 148, "01N12112600000000000000082"},
              {1, 219, "0100012345678909JOSE DA CONCEICAO"},
              {1, 275, "RUA DAS FLORES, 10                      CENTRO      01310100SAO PAULO      SP"},
              {1, 383, "I56      00 "},
              {2, 63, "99999994000000 40200"},
              {2, 102, "010125"},
              {2, 121, "3112240000000050000"},
              {2, 148, "06N3011240600"},
              {2, 219, "0212345678000195PADARIA PAO QUENTE LTDA"},
              {2, 392, "10"},
              {3, 63, "00000035"},
              {3, 148, "02N010225"},
              {4, 1, "90000050000001173456000"}});
    // The boleto keeps 12 digits of ours, the file 7: a longer one is refused, never cut.
    ZvBoleto b = Santander();
    b.ListadeBoletos[1].NossoNumero = "12345678";
    QStringList l;
    QString erro;
    EXPECT_FALSE(b.LinhasRemessa(1, QDateTime::currentDateTime(), l, &erro));
    EXPECT_NE(erro.indexOf("nosso número [12345678] não cabe na remessa CNAB 400 do Santander"), -1) << Texto400(erro);
}

// Sicredi400 CNAB 400 as the cooperative system publishes it (version 2.00 in the header): letters for the
// collection kinds and the title kind, the number with year, byte and digit at 48-56, protest
// instruction and days at 157-160.
TEST(Boleto400, RemessaSicredi) {
    Conferir(Sicredi400(), "01119",
             {{0, 1, "01REMESSA01COBRANCA       0062311222333000181 "},
              {0, 77, "748SICREDI        20261212        0000007 "},
              {0, 391, "2.00000001"},
              {1, 1, "1AAA            AAA "},
              {1, 48, "262001268      20261212 N B        00000000000000"},
              {1, 109, "0100012345671212260000000123456         AN1211260000"},
              {1, 161, "0000000000082000000"},
              {1, 219, "1000012345678909JOSE DA CONCEICAO"},
              {1, 275, "RUA DAS FLORES, 10                      00000000000 01310100 "},
              {2, 48, "242987656"},
              {2, 93, "0200"},
              {2, 121, "3112240000000050000"},
              {2, 149, "JN3011240610"},
              {2, 219, "2012345678000195PADARIA PAO QUENTE LTDA"},
              {3, 48, "252000030"},
              {3, 149, "CN0102250000"},
              {4, 1, "9174800623 "}});
}

// Banco do Brasil protests after the 3rd to 5th working day and after 30 or 45 days by their own
// codes, after 6 to 29, 35 or 40 days by code 06 and the days at 392-393; other days are refused.
TEST(Boleto400, ProtestoDoBancoDoBrasil) {
    const struct {
        int dias;
        const char *instrucao, *prazo;
    } casos[] = {{5, "05", "00"}, {6, "06", "06"}, {30, "30", "00"}, {40, "06", "40"}, {2, nullptr, nullptr}, {31, nullptr, nullptr}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dias);
        ZvBoleto b = BancoBrasil("1234567", "127");
        b.ListadeBoletos[1].DataProtesto = b.ListadeBoletos[1].Vencimento.addDays(c.dias);
        QStringList l;
        QString erro;
        const bool ok = b.LinhasRemessa(1, QDateTime::currentDateTime(), l, &erro);
        if (!c.instrucao) {
            EXPECT_FALSE(ok);
            EXPECT_NE(erro.indexOf(QString("protesto em %1 dias não é aceito pelo Banco do Brasil").arg(c.dias)), -1) << Texto400(erro);
            continue;
        }
        ASSERT_TRUE(ok) << Texto400(erro);
        EXPECT_EQ(Texto400(l[2].mid(156, 2) + "|" + l[2].mid(391, 2)), Texto400(QString(c.instrucao) + "|" + c.prazo));
    }
}

namespace {
QString Registro(std::initializer_list<std::pair<int, QString>> campos) {
    QString r(400, ' ');
    for (const auto &[de, valor] : campos) r.replace(de - 1, valor.size(), valor);
    return r;
}
}  // namespace

// Returns of the same layouts: our number back without the bank's prefix and digit, the occurrence,
// the amounts and the dates where each bank puts them; an unknown occurrence keeps its code.
TEST(Boleto400, RetornoPorBanco) {
    struct Caso {
        ZvBoleto b;
        QStringList linhas;
        const char *nossoNumero, *descricao;
        QDate credito;
    } casos[] = {
        {BancoBrasil("1234567", "127"),
         {Registro({{1, "02RETORNO01COBRANCA"}, {77, "001BANCODOBRASIL"}}),
          Registro({{1, "7"}, {64, "12345670000000126"}, {109, "06121226"}, {176, "1412260000250"},
                    {254, "0000000123456"}, {267, "0000000000164"}}),
          Registro({{1, "7"}, {64, "12345670000000127"}, {109, "99121226"}}), Registro({{1, "9"}})},
         "0000000126", "Liquidação Normal", QDate(2026, 12, 14)},
        {BancoBrasil("123456", "127"),
         {Registro({{1, "02RETORNO01COBRANCA"}, {77, "001BANCODOBRASIL"}}),
          Registro({{1, "1"}, {63, "123456001269"}, {109, "06121226"}, {176, "1412260000250"},
                    {254, "0000000123456"}, {267, "0000000000164"}}),
          Registro({{1, "1"}, {63, "12345600127"}, {109, "99121226"}}), Registro({{1, "9"}})},
         "00126", "Liquidação Normal", QDate(2026, 12, 14)},
        {Santander(),
         {Registro({{1, "02RETORNO01COBRANCA"}, {77, "033SANTANDER"}}),
          Registro({{1, "1"}, {63, "00001260"}, {109, "06121226"}, {176, "0000000000250"},
                    {254, "0000000123456"}, {267, "0000000000164"}, {296, "141226"}}),
          Registro({{1, "1"}, {63, "00001279"}, {109, "99121226"}}), Registro({{1, "9"}})},
         "0000126", "Liquidação", QDate(2026, 12, 14)},
        {Sicredi400(),
         {Registro({{1, "02RETORNO01COBRANCA"}, {77, "748SICREDI"}}),
          Registro({{1, "1"}, {48, "262001268"}, {109, "06121226"}, {176, "0000000000250"},
                    {254, "0000000123456"}, {267, "0000000000164"}, {319, "0017"}, {329, "20261214"}}),
          Registro({{1, "1"}, {48, "262001276"}, {109, "99121226"}}), Registro({{1, "9"}})},
         "00126", "Liquidação normal", QDate(2026, 12, 14)},
    };
    const QTemporaryDir pasta;
    for (Caso &c : casos) {
        SCOPED_TRACE(Texto400(NomeBanco(c.b.BancoTipoCobranca) + " " + c.b.Cedente.Convenio));
        QFile f(pasta.filePath("retorno.ret"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((c.linhas.join("\r\n") + "\r\n").toLatin1());
        f.close();
        c.b.DirArqRetorno = pasta.path();
        c.b.NomeArqRetorno = "retorno.ret";
        std::vector<TituloRetorno> t;
        QString erro;
        ASSERT_TRUE(c.b.LerRetorno(t, &erro)) << Texto400(erro);
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(Texto400(t[0].NossoNumero), c.nossoNumero);
        EXPECT_EQ(Texto400(t[0].CodigoOcorrencia), "06");
        EXPECT_EQ(Texto400(t[0].DescricaoOcorrencia), Texto400(QString::fromUtf8(c.descricao)));
        EXPECT_EQ(t[0].ValorRecebido, 12345600);
        EXPECT_EQ(t[0].ValorDespesaCobranca, 25000);
        EXPECT_EQ(t[0].ValorMoraJuros, 16400);
        EXPECT_EQ(t[0].DataOcorrencia, QDate(2026, 12, 12));
        EXPECT_EQ(t[0].DataCredito, c.credito);
        EXPECT_EQ(Texto400(t[1].DescricaoOcorrencia), "Ocorrência 99");
        EXPECT_EQ(t[1].ValorRecebido, 0);
    }
}

// Sicredi400's slip: bank digit X, cooperative.post.beneficiary, the number with year and byte.
TEST(Boleto400, BoletoSicrediImpresso) {
    const ZvBoleto b = Sicredi400();
    zv::relatorio::Documento doc;
    QString erro;
    ASSERT_TRUE(b.PrepararDocumento(doc, &erro)) << Texto400(erro);
    for (const char *texto : {"748-X", "0165.02.00623", "26/200126-8"}) {
        bool achou = false;
        for (const auto &item : doc.paginas.front().itens) achou = achou || item.linhas.contains(texto);
        EXPECT_TRUE(achou) << texto;
    }
}
