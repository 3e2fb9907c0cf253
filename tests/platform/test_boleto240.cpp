// CNAB 240 remittances and returns bank by bank: three titles (due before and after the factor's
// restart on 22/02/2025, the bank's longest nosso número), every field checked at the position the
// bank's own layout gives it.
#include "platform/boleto/boleto.h"
#include "support/boletoteste.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace zv::boleto;

namespace {

std::string Texto240(const QString &s) { return s.toStdString(); }

Titulo Titulo240(const char *documento, const char *nossoNumero, QDate vencimento, qint64 valor, const char *especie) {
    Titulo t;
    t.NumeroDocumento = documento;
    t.NossoNumero = nossoNumero;
    t.Vencimento = vencimento;
    t.DataDocumento = QDate(2025, 1, 10);
    t.ValorDocumento = valor;
    t.EspecieDoc = especie;
    t.Carteira = "RG";
    t.Sacado = zv::teste::PagadorExemplo();
    return t;
}

// The second title: a company, a fine of 2 % and a protest after 5 days; the third a protest after 99.
ZvBoleto Banco240(int banco, const char *nossoNumeroLongo) {
    ZvBoleto b;
    b.BancoTipoCobranca = TipoPorNumero(banco);
    b.LayoutRemessa = TLayoutRemessa::c240;
    b.Cedente = zv::teste::BeneficiarioExemplo();
    b.Cedente.CodigoCedente = banco == 104 ? "123456" : "4567890";
    b.Cedente.Convenio = "1234567";
    b.Cedente.Modalidade = banco == 756 ? "01" : "019";
    b.Cedente.CodigoTransmissao = "123445678900123";
    b.Cedente.DigitoVerificadorAgenciaConta = banco == 756 ? "0" : "";
    b.Cedente.CaracTitulo = TCaracTitulo::tcSimples;
    Titulo t1 = Titulo240("0001234567", "126", QDate(2025, 2, 21), 12345600, "DM");
    Titulo t2 = Titulo240("0001234568", nossoNumeroLongo, QDate(2025, 2, 22), 500000000, "NP");
    t2.Sacado.NomeSacado = "Comércio Ávila Ltda";
    t2.Sacado.CNPJCPF = "11.222.333/0001-81";
    t2.PercentualMulta = 2;
    t2.DataMulta = t2.Vencimento.addDays(1);
    t2.DataProtesto = t2.Vencimento.addDays(5);
    Titulo t3 = Titulo240("0001234569", "9", QDate(2026, 12, 12), 9900, "RC");
    t3.DataProtesto = t3.Vencimento.addDays(99);
    t2.Parcela = 2;
    t3.Parcela = 3;
    const char *carteira = banco == 1 ? "17" : banco == 33 ? "101" : banco == 756 ? "1" : "RG";
    t1.Carteira = t2.Carteira = t3.Carteira = carteira;
    b.ListadeBoletos = {t1, t2, t3};
    return b;
}

struct Campo {
    int registro, de, ate;
    const char *valor;
};

}  // namespace

TEST(Boleto240, RemessaPorBanco) {
    // Every bank: file header, lot header, P+Q, P+Q+R, P+Q, lot and file trailers.
    const std::vector<Campo> comuns = {
        {2, 78, 100, "21022025000000000123456"}, {2, 107, 108, "02"}, {2, 221, 223, "300"},
        {4, 78, 100, "22022025000000005000000"}, {4, 107, 108, "12"}, {4, 221, 223, "105"},
        {7, 78, 100, "12122026000000000000099"}, {7, 107, 108, "17"}, {7, 221, 223, "199"},
        {3, 18, 33, "1000012345678909"},         {3, 34, 73, "JOSE DA CONCEICAO                       "},
        {5, 18, 33, "2011222333000181"},         {5, 34, 73, "COMERCIO AVILA LTDA                     "},
        {6, 66, 89, "223022025000000000000200"},  // fine of 2 % from the day after the due date
        {9, 18, 23, "000009"}, {10, 18, 29, "000001000011"}, {1, 184, 199, "0000000720022025"},
    };
    struct Caso {
        int banco;
        const char *longo, *versao;
        std::vector<Campo> campos;
    } casos[] = {
        // Caixa SIGCB CNAB 240, layout version 67: beneficiary code of 6 digits, nosso número
        // 14 (registered, issued by the beneficiary) + 15 digits at 41-57.
        {104, "123456789012345", "Caixa SIGCB 67",
         {{0, 53, 72, "01234512345600000000"}, {0, 103, 132, "CAIXA ECONOMICA FEDERAL       "},
          {0, 164, 166, "101"}, {1, 14, 16, "060"}, {1, 34, 39, "123456"}, {1, 54, 65, "012345123456"},
          {2, 18, 62, "012345123456000000000001400000000000012611220"},
          {4, 41, 57, "14123456789012345"}, {7, 41, 57, "14000000000000009"}, {2, 63, 77, "0001234567     "},
          {2, 224, 229, "200009"}, {0, 144, 163, "20022025102030000007"},
          {9, 24, 46, "00000300000000005123555"}}},
        // Santander CNAB 240, layout version 8.4: transmission code, accounts of 9 digits,
        // nosso número of 12 digits and its modulus-11 digit at 45-57.
        {33, "123456789012", "Santander 8.4",
         {{0, 17, 47, "2011222333000181123445678900123"}, {0, 164, 166, "040"}, {1, 54, 68, "123445678900123"},
          {2, 18, 62, "1234500001234560000123456  0000000001260111  "},
          {4, 45, 57, "1234567890123"}, {7, 45, 57, "0000000000094"}, {2, 101, 106, "00000 "},
          {2, 224, 229, "200000"}, {0, 144, 163, "20022025      000007"}, {9, 24, 46, "                       "}}},
        // Sicoob CNAB 240, layout of 2019: cooperative and account, nosso número with its digit
        // at 38-47, instalment, modality and the A4 form.
        {756, "9876543", "Sicoob 2019",
         {{0, 53, 72, "01234500000001234560"}, {0, 103, 132, "SICOOB                        "}, {0, 164, 166, "081"},
          {1, 14, 16, "040"}, {2, 18, 62, "01234500000001234560000000126101014     10 22"},
          {4, 38, 52, "009876543502014"}, {7, 38, 52, "000000009403014"}, {0, 144, 163, "20022025102030000007"},
          {9, 24, 46, "00000300000000005123555"}}},
        // Banco do Brasil, FEBRABAN 10.7 as the bank's 2022 guide gives it: agreement of 7 digits
        // and the 10-digit number.
        {1, "1234567890", "Banco do Brasil 2022",
         {{0, 33, 52, "001234567001417019  "}, {2, 18, 57, "0123450000000123456 12345670000000126   "},
          {4, 38, 57, "12345671234567890   "}, {1, 14, 16, "042"}, {9, 24, 46, "                       "}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.versao);
        const ZvBoleto b = Banco240(c.banco, c.longo);
        QStringList l;
        QString erro;
        ASSERT_TRUE(b.LinhasRemessa(7, QDateTime(QDate(2025, 2, 20), QTime(10, 20, 30)), l, &erro)) << Texto240(erro);
        ASSERT_EQ(l.size(), 11);
        QString tipos;
        const QString banco = QString::number(c.banco).rightJustified(3, '0');
        int detalhe = 0;
        for (const QString &r : l) {
            EXPECT_EQ(r.size(), 240);
            EXPECT_EQ(Texto240(r.left(3)), Texto240(banco));
            tipos += r[7] + (r[7] == '3' ? r.mid(13, 1) : QString());
            if (r[7] == '3') {
                EXPECT_EQ(r.mid(8, 5).toInt(), ++detalhe);
            }
        }
        EXPECT_EQ(Texto240(tipos), "013P3Q3P3Q3R3P3Q59");
        for (const auto &lista : {comuns, c.campos})
            for (const Campo &f : lista)
                EXPECT_EQ(Texto240(l[f.registro].mid(f.de - 1, f.ate - f.de + 1)), f.valor) << "record " << f.registro + 1 << " at " << f.de;
    }
}

TEST(Boleto240, DiasQueNaoCabemRecusados) {
    // Protest days have two digits in every CNAB 240; write-off days three at Caixa, two at Santander.
    struct Caso {
        int banco;
        int protesto, baixa;
        const char *trecho;
    } casos[] = {
        {104, 120, 0, "120 dias para protesto"},
        {33, 100, 0, "100 dias para protesto"},
        {756, 150, 0, "150 dias para protesto"},
        {33, 0, 100, "100 dias para baixa não cabem na remessa CNAB 240 do banco Santander (no máximo 99 dias)"},
        {104, 0, 1000, "1000 dias para baixa"},
    };
    for (const Caso &c : casos) {
        ZvBoleto b = Banco240(c.banco, "1");
        Titulo &t = b.ListadeBoletos.front();
        if (c.protesto) t.DataProtesto = t.Vencimento.addDays(c.protesto);
        if (c.baixa) t.DataLimitePagto = t.Vencimento.addDays(c.baixa);
        QStringList l;
        QString erro;
        EXPECT_FALSE(b.LinhasRemessa(1, QDateTime(QDate(2025, 2, 20), QTime(10, 0)), l, &erro));
        EXPECT_NE(erro.indexOf(QString::fromUtf8(c.trecho)), -1) << Texto240(erro);
    }
    // Write-off days that fit go with the bank's code.
    ZvBoleto b = Banco240(104, "1");
    b.ListadeBoletos.front().DataLimitePagto = b.ListadeBoletos.front().Vencimento.addDays(120);
    QStringList l;
    QString erro;
    ASSERT_TRUE(b.LinhasRemessa(1, QDateTime(QDate(2025, 2, 20), QTime(10, 0)), l, &erro)) << Texto240(erro);
    EXPECT_EQ(Texto240(l[2].mid(223, 4)), "1120");
}

TEST(Boleto240, RetornoPorBanco) {
    // Segment T: occurrence at 16-17, the bank's nosso número, the charge and motives; segment U:
    // interest 18-32, paid 78-92, occurrence and credit dates 138-153.
    struct Caso {
        int banco;
        int numeroDe;
        const char *numero, *lido;
        int tarifa, motivos;
    } casos[] = {
        {104, 40, "14000000000000126", "000000000000126", 199, 214},
        {33, 41, "0000000001260", "000000000126", 194, 209},
        {756, 38, "0000001261", "000000126", 199, 214},
    };
    const QTemporaryDir pasta;
    const auto Registro240 = [](std::initializer_list<std::pair<int, QString>> campos) {
        return zv::teste::RegistroCnab(240, campos);
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.banco);
        const QString banco = QString::number(c.banco).rightJustified(3, '0');
        QFile f(pasta.filePath("r.ret"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QStringList l = {
            Registro240({{1, banco + "00000"}}), Registro240({{1, banco + "00011T"}}),
            Registro240({{1, banco + "0001300001T 06"}, {c.numeroDe, c.numero}, {c.tarifa, "000000000000250"}, {c.motivos, "0017"}}),
            Registro240({{1, banco + "0001300002U 06"}, {18, "000000000000164"}, {78, "000000000123456"}, {138, "2002202524022025"}}),
            Registro240({{1, banco + "00015"}}), Registro240({{1, banco + "99999"}})};
        f.write((l.join("\r\n") + "\r\n").toLatin1());
        f.close();
        ZvBoleto b = Banco240(c.banco, "1");
        b.DirArqRetorno = pasta.path();
        b.NomeArqRetorno = "r.ret";
        std::vector<TituloRetorno> t;
        QString erro;
        ASSERT_TRUE(b.LerRetorno(t, &erro)) << Texto240(erro);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(Texto240(t[0].NossoNumero), c.lido);
        EXPECT_EQ(Texto240(t[0].CodigoOcorrencia), "06");
        EXPECT_EQ(Texto240(t[0].DescricaoOcorrencia), "Liquidação");
        EXPECT_EQ(t[0].ValorRecebido, 12345600);
        EXPECT_EQ(t[0].ValorMoraJuros, 16400);
        EXPECT_EQ(t[0].ValorDespesaCobranca, 25000);
        EXPECT_EQ(t[0].DescricaoMotivo, QStringList{"Motivo 17"});
        EXPECT_EQ(t[0].DataOcorrencia, QDate(2025, 2, 20));
        EXPECT_EQ(t[0].DataCredito, QDate(2025, 2, 24));
    }
}
