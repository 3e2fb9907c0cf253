// Block D gathering on a fixture period (March 2025): communication bills bought and transport
// documents, checked on the written file.
#include "test_blocod_apoio.h"

#include "database/zvdb.h"
#include "sped/writer/ZvEFDBloco_D_Class.h"

#include <QtSql/QSqlQuery>

using namespace zv;
using namespace zv::teste;

namespace {

class BlocoDSped : public BlocosDE {};

TEST_F(BlocoDSped, ContasDeComunicacaoDaoD500ComLinhasAnaliticas) {
    // Two items of one situation, nature and rate make one line; the document's surcharge is
    // shared by its lines; a line without nature takes the document's. The bill is its items and
    // its surcharge.
    Documento("T1", "2", "22", "1001", "1303", 130, ",acrescimototal,ValorBCIcms,ValorIcms", ",10,100,25");
    Item("vendadet", "T1", "000", "1.303", 25, 50, 50, 12.5, ",pisvpis,cofvcofins", ",0.65,3");
    Item("vendadet", "T1", "000", "1.303", 25, 50, 50, 12.5, ",pisvpis,cofvcofins", ",0.65,3");
    Item("osdet", "T1", "040", "", 0, 20);
    // Known only by its coupon: marks the block, no D500.
    Documento("T2", "2", "21", "", "1303", 50, ",cupomfiscal", ",'55'");
    // Not a communication bill: no model, another company, a goods purchase.
    Documento("T3", "2", "", "1003", "1303", 70);
    Documento("T4", "2", "2", "1004", "1303", 70);
    Preparar("insert into venda (numero,empresa,tipo,modelo,nf,data,total) "
             "values ('T5','OUTRA','2','22','1005','2025-03-10',80)");
    geracao->TiposMovimento = QStringLiteral("12");
    geracao->GerarBlocoD();

    EXPECT_EQ(Bloco(Gravar(), "|D"),
              QStringList({"|D001|0|",
                           "|D500|0|1|77|22|00|1||1001|09032025|10032025|130,00|0,00|0,00|0,00|0,00|0,00|100,00|25,00||"
                           "1,30|6,00|||",
                           // The surcharge of 10,00 shared by the goods: 100 / 120 of it, 8,33; the rest 1,67.
                           "|D590|000|1303|25,00|108,33|100,00|25,00|0,00|0,00|0,00||",
                           "|D590|040|1303|0,00|21,67|0,00|0,00|0,00|0,00|0,00||", "|D990|5|"}));
    EXPECT_EQ(geracao->Totais.TotalCreditosD190, 0.0);
}

// Statements the run's shared connection has sent so far.
qint64 ConsultasEnviadas() {
    QSqlQuery q;
    return AbreSql(q, &ZvDb->Rede, QStringLiteral("show session status like 'Questions'")) && q.next()
               ? q.value(1).toLongLong()
               : -1;
}

TEST_F(BlocoDSped, MuitasContasCadaUmaComOsSeusValoresSemConsultasPorConta) {
    // Thirty bills of each kind, each with sums of its own.
    for (int i = 1; i <= 30; ++i) {
        const QString n = QString::number(i);
        Documento("C" + n, "2", "22", QString::number(1000 + i), "1303", 100);
        Item("vendadet", "C" + n, "000", "1303", 25, 100, 100, 25, ",pisvpis,cofvcofins", "," + n + ",0.5");
        Documento("F" + n, "S", "57", QString::number(3000 + i), "1353", 300);
        Item("vendadet", "F" + n, "000", "1353", 12, 300, 300, 36, ",vldesconto", "," + n);
    }
    // Two numbers that differ only in case are one number to the server: each bill gets the
    // items of both.
    Documento("CX", "2", "22", "1100", "1303", 100);
    Item("vendadet", "CX", "000", "1303", 25, 100, 100, 25, ",pisvpis", ",100");
    Documento("cx", "2", "22", "1101", "1303", 100);
    Item("vendadet", "cx", "000", "1303", 25, 100, 100, 25, ",pisvpis", ",200");
    // A number holding the word "where" is a number like any other.
    Documento("Fwhere", "S", "57", "3031", "1353", 300);
    Item("vendadet", "Fwhere", "000", "1353", 12, 300, 300, 36, ",vldesconto", ",31");
    geracao->TiposMovimento = QStringLiteral("2S");
    const qint64 antes = ConsultasEnviadas();
    geracao->GerarBlocoD();
    const qint64 consultas = ConsultasEnviadas() - antes;

    const sped::TRegistroD001 &d = *escritor->Bloco_D()->ObterRegistroD001();
    ASSERT_EQ(d.RegistroD500.Count(), 32);
    ASSERT_EQ(d.RegistroD100.Count(), 31);
    for (int i = 0; i < d.RegistroD500.Count(); ++i) {
        const sped::TRegistroD500 &r = *d.RegistroD500.ObterItem(i);
        const int n = r.NUM_DOC.toInt() - 1000;
        EXPECT_EQ(r.VL_PIS, Currency::fromDouble(n < 100 ? n : 300)) << qPrintable(r.NUM_DOC);
        EXPECT_EQ(r.VL_COFINS, Currency::fromDouble(n < 100 ? 0.5 : 0)) << qPrintable(r.NUM_DOC);
        ASSERT_EQ(r.RegistroD590.Count(), 1) << qPrintable(r.NUM_DOC);
        EXPECT_EQ(r.RegistroD590.ObterItem(0)->VL_OPR, Currency::fromDouble(n < 100 ? 100 : 200)) << qPrintable(r.NUM_DOC);
    }
    for (int i = 0; i < d.RegistroD100.Count(); ++i) {
        const sped::TRegistroD100 &r = *d.RegistroD100.ObterItem(i);
        EXPECT_EQ(r.VL_DESC, Currency::fromDouble(r.NUM_DOC.toInt() - 3000)) << qPrintable(r.NUM_DOC);
        ASSERT_EQ(r.RegistroD190.Count(), 1) << qPrintable(r.NUM_DOC);
        EXPECT_EQ(r.RegistroD190.ObterItem(0)->VL_ICMS, Currency::fromDouble(36)) << qPrintable(r.NUM_DOC);
    }
    // The bills' facts come a batch at a time: fewer statements than bills.
    EXPECT_GT(consultas, 0);
    EXPECT_LT(consultas, d.RegistroD500.Count() + d.RegistroD100.Count());
}

// Freight bills of many suppliers: the suppliers of a batch are read together, each name
// matched whole ("TRANSP%" is a name, not a pattern that takes TRANSPORTADORA's code).
TEST_F(BlocoDSped, FornecedoresDoLoteLidosJuntosComONomeInteiro) {
    Preparar("insert into fornec (fantasia,codigoparticipante,uf,cidade) select concat('FRETE ',seq),"
             "concat('F',seq),'PR','Curitiba' from seq_1_to_30");
    Preparar("insert into fornec (fantasia,codigoparticipante,uf,cidade) values ('TRANSP%','99','PR','Curitiba')");
    for (int i = 1; i <= 31; ++i) {
        const QString n = QString::number(i);
        Documento("F" + n, "S", "57", QString::number(3000 + i), "1353", 300);
        Item("vendadet", "F" + n, "000", "1353", 12, 300, 300, 36);
    }
    Preparar("update venda set cliente=if(nf='3031','TRANSP%',concat('FRETE ',nf-3000)) where tipo='S'");
    geracao->TiposMovimento = QStringLiteral("S");
    const qint64 antes = ConsultasEnviadas();
    geracao->GerarBlocoD();
    const qint64 consultas = ConsultasEnviadas() - antes;

    const sped::TRegistroD001 &d = *escritor->Bloco_D()->ObterRegistroD001();
    ASSERT_EQ(d.RegistroD100.Count(), 31);
    for (int i = 0; i < d.RegistroD100.Count(); ++i) {
        const sped::TRegistroD100 &r = *d.RegistroD100.ObterItem(i);
        const int n = r.NUM_DOC.toInt() - 3000;
        EXPECT_EQ(r.COD_PART, n == 31 ? QStringLiteral("99") : "F" + QString::number(n)) << qPrintable(r.NUM_DOC);
        EXPECT_EQ(r.COD_MUN_ORIG, QStringLiteral("4106902")) << qPrintable(r.NUM_DOC);
    }
    EXPECT_EQ(geracao->Participantes.size(), 31);
    EXPECT_LT(consultas, 31);
}

TEST_F(BlocoDSped, ImportacaoSomaAParteDoDocumentoEOImpostoNaBase) {
    // The line's share of the import (200,00) is in its value and, with the ICMS grossed up, in
    // its base.
    Documento("I1", "2", "21", "2001", "1303", 1000, ",importacao,ValorBCIcms,ValorIcms", ",200,0,5");
    Item("vendadet", "I1", "000", "1303", 18, 800);
    // A total equal to the import amount (nothing else in it): the import stays out of the base,
    // and the user is told.
    Documento("I2", "2", "21", "2002", "1303", 200, ",importacao", ",200");
    Item("vendadet", "I2", "000", "1303", 18, 0);
    // A line with a rate cut to two decimals, base and tax from the item.
    Documento("I3", "2", "22", "2003", "1303", 100);
    Item("vendadet", "I3", "000", "1303", 17.999, 100, 100, 17.999);
    geracao->TiposMovimento = QStringLiteral("2");
    geracao->GerarBlocoD();

    const QStringList linhas = Gravar();
    EXPECT_EQ(Bloco(linhas, "|D500|"),
              QStringList({"|D500|0|1|77|21|00|1||2001|09032025|10032025|1000,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||||",
                           "|D500|0|1|77|21|00|1||2002|09032025|10032025|200,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||||",
                           "|D500|0|1|77|22|00|1||2003|09032025|10032025|100,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||||"}));
    EXPECT_EQ(Bloco(linhas, "|D590|"),
              QStringList({"|D590|000|1303|18,00|1000,00|1219,51|219,51|0,00|0,00|0,00||",
                           "|D590|000|1303|18,00|200,00|0,00|0,00|0,00|0,00|0,00||",
                           "|D590|000|1303|17,99|100,00|100,00|18,00|0,00|0,00|0,00||"}));
    EXPECT_EQ(criticas, QStringList({"Documento I2: total igual ao valor de importação; a importação não entra na "
                                     "base do ICMS."}));
}

TEST_F(BlocoDSped, FretesDaoD100ED190ComCreditoNaApuracao) {
    const QString chave = QStringLiteral("41250312345678000195570010000030011000030010");
    // Its two lines: 310,00 in all.
    Documento("F1", "S", "57", "3001", "1353", 310, ",ValorBCIcms,ValorIcms,danfe", ",300,36,'" + chave + "'");
    Item("vendadet", "F1", "000", "1.353", 12, 300, 300, 36, ",vldesconto", ",5");
    Item("movdet", "F1", "090", "", 0, 10);
    // Leaving: IND_OPER 1; its own ICMS without lines credits nothing.
    Documento("F2", "S", "08", "3002", "5353", 80, ",ValorIcms", ",50");
    // The rate goes on uncut (the file shows it rounded); no ICMS, no credit.
    Item("vendadet", "F2", "000", "5353", 17.999, 80, 80, 0);
    // Without a fiscal number, or not a transport model: left out.
    Documento("F3", "S", "57", "", "1353", 80);
    Documento("F4", "S", "7", "3004", "1353", 80);
    escritor->Bloco_0()->ObterRegistro0000()->COD_MUN = 4106902;
    geracao->TiposMovimento = QStringLiteral("S");
    geracao->GerarBlocoD();
    geracao->BlocoE = true;
    geracao->GerarBlocoE();
    EXPECT_EQ(escritor->Bloco_D()->ObterRegistroD001()->RegistroD100.ObterItem(1)->RegistroD190.ObterItem(0)->ALIQ_ICMS,
              Currency::fromRaw(179990));

    const QStringList linhas = Gravar();
    EXPECT_EQ(Bloco(linhas, "|D"),
              QStringList({"|D001|0|",
                           "|D100|0|1|88|57|00|1||3001|" + chave +
                               "|09032025|10032025|||310,00|5,00|9|0,00|300,00|36,00|0,00||3.1.01|4106902|4106902|",
                           "|D190|000|1353|12,00|300,00|300,00|36,00|0,00||",
                           "|D190|090|1353|0,00|10,00|0,00|0,00|0,00||",
                           "|D100|1|1|88|08|00|1||3002||09032025|10032025|||80,00|0,00|9|0,00|0,00|50,00|0,00|||"
                           "4106902|4106902|",
                           "|D190|000|5353|18,00|80,00|80,00|0,00|0,00||", "|D990|7|"}));
    EXPECT_EQ(geracao->Totais.TotalCreditosD190, 36.0);
    EXPECT_EQ(Bloco(linhas, "|E110|"),
              QStringList({"|E110|0,00|0,00|0,00|0,00|36,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|36,00|0,00|"}));
}

TEST_F(BlocoDSped, TiposNaoMarcadosNaoGeramRegistros) {
    Documento("T1", "2", "22", "1001", "1303", 100);
    Documento("F1", "S", "57", "3001", "1353", 300);
    const struct { const char *tipos; int d500, d100; } casos[] = {{"1", 0, 0}, {"2", 1, 0}, {"S", 0, 1}, {"2S", 1, 1}};
    for (const auto &c : casos) {
        escritor->Bloco_D()->ReiniciarRegistros();
        geracao->TiposMovimento = QString::fromLatin1(c.tipos);
        geracao->GerarBlocoD();
        const sped::TRegistroD001 *d001 = escritor->Bloco_D()->ObterRegistroD001();
        EXPECT_EQ(d001->RegistroD500.Count(), c.d500) << c.tipos;
        EXPECT_EQ(d001->RegistroD100.Count(), c.d100) << c.tipos;
        EXPECT_EQ(d001->IND_MOV, c.d500 + c.d100 > 0 ? sped::imComDados : sped::imSemDados) << c.tipos;
    }
}

}  // namespace
