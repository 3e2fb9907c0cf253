// Block C gathering on a fixture period: goods documents with their items and analytic lines,
// the denied NF-e, the consumer notes, the supply bills and the scratch tables of block E.
#include "ambiente_sped.h"
#include "referencia_arquivo.h"

#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/comum/diasdata.h"
#include "sped/writer/ZvEFDBloco_0.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

using namespace zv;
using namespace zv::teste;

namespace {

const QString kChave1 = QStringLiteral("41250312345678000195550010000001011000001011");
const QString kChave2 = QStringLiteral("41250399999999000199550010000007771000007771");
const QString kChave3 = QStringLiteral("42250311111111000111550010000008881000008881");
const QString kChave4 = QStringLiteral("41240322222222000122550010000005551000005551");
const QString kChave5 = QStringLiteral("41250312345678000195550010000001041000001041");
const QString kChave6 = QStringLiteral("41250312345678000195550010000001061000001066");

class BlocoCSped : public BancoSped {
protected:
    void SetUp() override {
        BancoSped::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        CriarTabelasMovimento();
        // The run's scratch tables, as the driver creates them on the local connection.
        geracao->CriarTabelasTemporarias();
        Preparar("insert into unidade (descricao) values ('UN'),('L')");
        un = Valor("select recno from unidade where descricao='UN'");
        litro = Valor("select recno from unidade where descricao='L'");

        PeriodoMarco();
        geracao->Opcoes.PerfilB = true;
        geracao->TiposMovimento = QStringLiteral("12");
        geracao->CnpjEmpresa = QStringLiteral("12345678000195");
        geracao->UfEmpresa = QStringLiteral("PR");
        geracao->BlocoC = true;
        escritor->Bloco_0()->ObterRegistro0000()->COD_VER = sped::vl014;
    }

    void Venda(const QString &colunas, const QString &valores) {
        Preparar("insert into venda (empresa,maquina," + colunas + ") values ('LOJA','01'," + valores + ")");
    }
    void Item(const QString &colunas, const QString &valores, const QString &tabela = QStringLiteral("vendadet")) {
        Preparar("insert into " + tabela + " (empresa,maquina," + colunas + ") values ('LOJA','01'," + valores + ")");
    }

    // Runs the block C section and writes the file; the lines of block C.
    QStringList Gerar() {
        geracao->AbrirDocumentos();
        geracao->GerarBlocoC();
        return Escrever();
    }
    QStringList Escrever() {
        GravarArquivoMarco(pastaTxt.path());
        QFile f(pastaTxt.path() + QStringLiteral("/SpedFiscal.txt"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList linhas;
        for (const QString &l : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")))
            if (l.startsWith(QLatin1String("|C")) && !l.startsWith(QLatin1String("|C990|"))) linhas << l;
        return linhas;
    }
    QString Local(const QString &sql) {
        QSqlQuery q(ZvDb->Local.BancoSql());
        if (!q.exec(sql)) return "<" + sql + ">";
        QString r;
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i) r += q.value(i).toString() + "|";
            r += "\n";
        }
        return r;
    }

    QTemporaryDir pastaTxt;
    QString un, litro;
};

// A whole period: own NF-e sale, import and ST purchases, a fuel purchase from the stock
// movements, a cancelled sale, a denied NF-e, a document with a service item, a day of
// model-02 notes in two series and an electricity bill.
TEST_F(BlocoCSped, PeriodoCompletoLinhaALinha) {
    Preparar("insert into cidade (cidade,cidadecodigo) values ('Sao Paulo','3550308'),('Joinville','4209102'),"
             "('Curitiba','4106902')");
    Preparar("insert into pais (pais,codigo) values ('ESTADOS UNIDOS','2496')");
    Preparar("insert into cliente (fantasia,empresa,codigoparticipante,uf,cgc,cidade) values "
             "('CLIENTE A','LOJA','C001','SP','33.333.333/0001-33','Sao Paulo')");
    Preparar("insert into fornec (fantasia,empresa,codigoparticipante,uf,cgc,cidade,pais) values "
             "('EXPORTER','LOJA','F002','EX','','Miami','ESTADOS UNIDOS'),"
             "('DISTRIB SC','LOJA','F003','SC','11.111.111/0001-11','Joinville',''),"
             "('POSTO DISTRIB','LOJA','F004','PR','22.222.222/0001-22','Curitiba',''),"
             "('COPEL','LOJA','F005','PR','','Curitiba','')");
    Preparar("insert into estoque (empresa,codigo,descricao,unidade,tipoproduto) values "
             "('LOJA','P1','Parafuso','UN','Mercadoria'),('LOJA','GAS','Gasolina','L','Mercadoria'),"
             "('LOJA','SRV','Instalação','UN','Serviço')");
    Preparar("delete from natureza where codigo='3102'");
    Preparar("insert into natureza (codigo,descricao,contanaliticacontabil) values ('3102','Importação','1.1.3')");

    // Own model-55 sale with two items and a difference of rates.
    Venda("recno,numero,cliente,data,emissao,total,tipo,nf,serie,modelo,natureza,danfe,ValorBCIcms,ValorIcms,"
          "vfcpufdest,vicmsufdest,vicmsufremet",
          "1,'V1','CLIENTE A','2025-03-05','2025-03-05 10:00:00',300,'1','101','1','55','5102','" + kChave1 +
              "',300,54,2,10,5");
    Item("numero,tipo,codigo,unidade,qtde,total,icms,sittrib,natureza,ValorBCIcms,ValorIcms,pisvpis,cofvcofins",
         "'V1','1','P1','UN',2,200,18,'000','5102',200,36,1.30,6");
    Item("numero,tipo,codigo,unidade,qtde,total,icms,sittrib,natureza,ValorBCIcms,ValorIcms,pisvpis,cofvcofins",
         "'V1','1','P2','UN',1,100,18,'000','5102',100,18,0.65,3");
    Preparar("insert into recpag (documento,empresa,tipo) values ('V1/1','LOJA','2')");

    // Supplier's import NF-e: the ICMS grossed up by the rate.
    Venda("numero,cliente,data,emissao,total,importacao,tipo,nf,serie,modelo,natureza,danfe",
          "'V2','EXPORTER','2025-03-06','2025-03-06 09:00:00',1200,100,'2','777','1','55','3102','" + kChave2 + "'");
    Item("numero,tipo,codigo,unidade,qtde,total,vlipi,ipi,ipicst,icms,sittrib,natureza,piscst,pisvbc,pisppis,pisvpis,"
         "cofcst,cofvbc,cofpcofins,cofvcofins",
         "'V2','2','P3','UN',1,1000,100,10,'00',18,'000','3102','50',1000,1.65,16.5,'50',1000,7.6,76");

    // Supplier's NF-e with ST from the margin (CST 010) and an item whose CST has no ST (060).
    Venda("numero,cliente,data,emissao,total,acrescimototal,tipo,nf,serie,modelo,natureza,danfe,ValorBCIcmsST,"
          "ValorIcmsST",
          "'V3','DISTRIB SC','2025-03-07','2025-03-07 09:00:00',265.2,10,'2','888','1','55','1410','" + kChave3 +
              "',140,25.2");
    Item("numero,tipo,codigo,unidade,qtde,total,icms,sittrib,natureza,icmssubstituicao,mva,reducaoicmssubstituicao",
         "'V3','2','P4','UN',1,100,18,'010','1410',18,0.4,0");
    Item("numero,tipo,codigo,unidade,qtde,total,icms,sittrib,natureza,icmssubstituicao,mva",
         "'V3','2','P5','UN',1,130,0,'060','1410',18,0.4");

    // Cancelled sale.
    Venda("numero,cliente,data,emissao,total,tipo,nf,serie,modelo,natureza,danfe",
          "'V4CV','CLIENTE A','2025-03-08','2025-03-08 11:00:00',50,'1','104','1','55','5102','" + kChave5 + "'");
    Item("numero,tipo,codigo,unidade,qtde,total,icms,sittrib,natureza,ValorBCIcms,ValorIcms",
         "'V4CV','1','P1','UN',1,50,18,'000','5102',50,9");

    // A document with a service item is left out.
    Venda("numero,cliente,data,emissao,total,tipo,nf,serie,modelo,natureza",
          "'V5','CLIENTE A','2025-03-09','2025-03-09 11:00:00',80,'1','107','1','55','5102'");
    Item("numero,tipo,codigo,unidade,qtde,total", "'V5','1','SRV','UN',1,80");

    // Fuel purchase kept in the stock movements; issued a year before its entry, same month.
    Preparar("insert into moviment (recno,numero,cliente,data,emissao,total,tipo,empresa,acrescimototal,nf,cupom,serie,"
             "natureza) values (1,'CP0001','POSTO DISTRIB','2025-03-10','2024-03-28 08:00:00',5000,'2','LOJA',0,"
             "'555','','1','1652')");
    Preparar("insert into tanque (codigo,nome,empresa,capacidade) values ('GAS','TANQUE 1','OUTRA',9000),"
             "('GAS','TANQUE 1','LOJA',15000)");
    Item("numero,tipo,tanque,qtde,totallitros,total,natureza,sittrib,icms",
         "'CP0001','2','TANQUE 1',1000,5000,5000,'1652','060',0", QStringLiteral("movdet"));
    Preparar("insert into danfe (numero,empresa,danfe) values ('CP0001','LOJA','" + kChave4 + "')");
    Preparar("insert into recpag (documento,empresa,tipo) values ('CP0001/1','LOJA','4'),('CP0001/2','LOJA','4')");

    // Denied NF-e: one in the period; another company's and one after the period are not.
    Preparar("insert into danfe (numero,empresa,danfe,autorizacao,datahora,notafiscal) values "
             "('V9','LOJA','" + kChave6 + "','Denegada','2025-03-20 09:00:00','000.106'),"
             "('X1','OUTRA','" + kChave6 + "','Denegada','2025-03-20 09:00:00','9'),"
             "('V10','LOJA','" + kChave6 + "','Denegada','2025-04-01 09:00:00','10')");

    // Model-02 notes of one day in two series.
    Venda("numero,cliente,data,emissao,total,tipo,nf,serie,modelo,natureza,cupomfiscal,tiponota",
          "'N1','CONSUMIDOR','2025-03-12','2025-03-12 08:00:00',10,'1','000123','02','02','5102','',''");
    Venda("numero,cliente,data,emissao,total,tipo,nf,serie,modelo,natureza,cupomfiscal,tiponota",
          "'N2','CONSUMIDOR','2025-03-12','2025-03-12 09:00:00',20,'1','000140','02','02','5102','',''");
    Venda("numero,cliente,data,emissao,total,tipo,nf,serie,modelo,natureza,cupomfiscal,tiponota",
          "'N3','CONSUMIDOR','2025-03-12','2025-03-12 10:00:00',5,'1','000050','D1','02','5102','',''");
    Item("numero,tipo,codigo,unidade,qtde,total,icms,sittrib,natureza,ValorBCIcms,ValorIcms,pisvpis,cofvcofins",
         "'N1','1','P1','UN',1,10,18,'000','5102',10,1.8,0.07,0.3");
    Item("numero,tipo,codigo,unidade,qtde,total,icms,sittrib,natureza,ValorBCIcms,ValorIcms,pisvpis,cofvcofins",
         "'N2','1','P1','UN',2,20,18,'000','5102',20,3.6,0.14,0.6");
    Item("numero,tipo,codigo,unidade,qtde,total,icms,sittrib,natureza",
         "'N3','1','P2','UN',1,5,0,'040',''");

    // Electricity bill.
    Venda("numero,cliente,data,emissao,total,tipo,nf,serie,modelo,natureza,ValorBCIcms,ValorIcms",
          "'E1','COPEL','2025-03-15','2025-03-14 00:00:00',500,'2','9001','1','06','1253',500,85");
    Item("numero,tipo,codigo,unidade,qtde,total,icms,sittrib,natureza,ValorBCIcms,ValorIcms,pisvpis,cofvcofins",
         "'E1','2','ENERGIA','UN',1,500,17,'000','1253',500,85,3.25,15");

    geracao->AbrirDocumentos();
    EXPECT_EQ(geracao->QuantidadeDocumentos, 6);  // V1, V2, V3, V4CV, V5 and the movement
    geracao->GerarBlocoC();

    // The worked import example, on the records before they are written.
    const sped::TRegistroC001 *c001 = escritor->Bloco_C()->ObterRegistroC001();
    ASSERT_EQ(c001->RegistroC100.Count(), 6);
    const sped::TRegistroC100 *importacao = c001->RegistroC100.ObterItem(1);
    ASSERT_EQ(importacao->RegistroC170.Count(), 1);
    EXPECT_EQ(importacao->RegistroC170.ObterItem(0)->VL_BC_ICMS, Currency::fromRaw(14634146));
    EXPECT_EQ(importacao->RegistroC170.ObterItem(0)->VL_ICMS, Currency::fromRaw(2634146));
    ASSERT_EQ(importacao->RegistroC190.Count(), 1);
    EXPECT_EQ(importacao->RegistroC190.ObterItem(0)->VL_ICMS, Currency::fromRaw(2634100));
    const sped::TRegistroC170 *st = c001->RegistroC100.ObterItem(2)->RegistroC170.ObterItem(0);
    EXPECT_EQ(st->VL_BC_ICMS_ST, Currency::fromInt(140));
    EXPECT_EQ(st->VL_ICMS_ST, Currency::fromRaw(252000));

    const QStringList linhas = Escrever();
    const QStringList esperado = {
        "|C001|0|",
        // Own sale: no C170; payment on credit from the receivable of type 2.
        "|C100|1|0|C001|55|00|1|101|" + kChave1 +
            "|05032025|05032025|300,00|1|0,00|0,00|300,00|9|0,00|0,00|0,00|300,00|54,00|0,00|0,00|0,00|1,95|9,00|||",
        "|C101|2,00|10,00|5,00|",
        "|C190|000|5102|18,00|300,00|300,00|54,00|0,00|0,00|0,00|0,00||",
        // Import: base 1200 / 82 x 100; the import amount (100,00) is part of the line's value.
        "|C100|0|1|F002|55|00|1|777|" + kChave2 +
            "|06032025|06032025|1200,00|0|0,00|0,00|1200,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|100,00|16,50|76,00|||",
        "|C170|001|P3|NF000000777 -> ITEM P3|1,00000|" + un +
            "|1000,00|0,00|1|000|3102|3102|1463,41|18,00|263,41|0,00|0,00|0,00|1|00||1000,00|10,00|100,00|50|1000,00|"
            "1,6500|1,000||16,50|50|1000,00|7,6000|1,000||76,00|1.1.3||",
        "|C190|000|3102|18,00|1200,00|1463,41|263,41|0,00|0,00|0,00|100,00||",
        // ST: 100 + 100 x 0.4 = 140, at 18 % = 25.20; CST 060 has none. The surcharge of 10,00
        // shared by the goods: 100 / 230 of it is 4,35, the last line takes the 5,65 left.
        "|C100|0|1|F003|55|00|1|888|" + kChave3 +
            "|07032025|07032025|265,20|0|0,00|0,00|265,20|9|0,00|0,00|10,00|0,00|0,00|140,00|25,20|0,00|||||",
        "|C170|001|P4|NF000000888 -> ITEM P4|1,00000|" + un +
            "|100,00|0,00|1|010|1410|1410|100,00|18,00|18,00|140,00|18,00|25,20|1|||0,00|0,00|0,00||||1,000||||||1,000|||||",
        "|C170|002|P5|NF000000888 -> ITEM P5|1,00000|" + un +
            "|130,00|0,00|1|060|1410|1410|0,00|0,00|0,00|0,00|0,00|0,00|1|||0,00|0,00|0,00||||1,000||||||1,000|||||",
        "|C190|010|1410|18,00|129,55|100,00|18,00|140,00|25,20|0,00|0,00||",
        "|C190|060|1410|0,00|135,65|0,00|0,00|0,00|0,00|0,00|0,00||",
        // Cancelled: no values; its analytic line is still gathered.
        "|C100|1|0|C001|55|02|1|104|" + kChave5 + "|||||||||||||||||||||",
        "|C190|000|5102|18,00|50,00|50,00|9,00|0,00|0,00|0,00|0,00||",
        // Fuel purchase from the stock movements: model and key from the NF-e record, out of time
        // (another year, same month), no difference of rates from the sale of the same recno.
        "|C100|0|1|F004|55|01|1|555|" + kChave4 +
            "|28032024|10032025|5000,00|1|0,00|0,00|5000,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||||",
        "|C170|001|GAS|NF000000555 -> ITEM GAS|1000,00000|" + litro +
            "|5000,00|0,00|1|060|1652|1652|0,00|0,00|0,00|0,00|0,00|0,00|1|||0,00|0,00|0,00|||||||||||||||",
        "|C171|002|15000,000|",
        "|C190|060|1652|0,00|5000,00|0,00|0,00|0,00|0,00|0,00|0,00||",
        // Denied NF-e.
        "|C100|1|0||55|04|01|000106|" + kChave6 + "|||||||||||||||||||||",
        "|C300|02|02||123|140|12032025|30,00|0,21|0,90||",
        "|C320|000|5102|18,00|30,00|30,00|5,40|0,00||",
        "|C321|P1|3,000|" + un + "|30,00|0,00|30,00|5,40|0,21|0,90|",
        "|C300|02|02||50|50|12032025|5,00|0,00|0,00||",
        "|C320|040|5102|0,00|5,00|0,00|0,00|0,00||",
        "|C321|P2|1,000|" + un + "|5,00|0,00|0,00|0,00|0,00|0,00|",
        "|C500|0|1|F005|06|00|1|||000009001|14032025|15032025|500,00|0,00|500,00|0,00|0,00|0,00|500,00|85,00|0,00|0,00|"
        "|3,25|15,00|||||||||",
        "|C590|000|1253|17,00|500,00|500,00|85,00|0,00|0,00|0,00||",
    };
    EXPECT_EQ(linhas, esperado);

    EXPECT_TRUE(geracao->ExisteServicoNoMovimento(QStringLiteral("LOJA"), QStringLiteral("V5")));
    EXPECT_TRUE(geracao->ExisteServicoNoMovimento(QString(), QStringLiteral("V5")));
    EXPECT_FALSE(geracao->ExisteServicoNoMovimento(QStringLiteral("OUTRA"), QStringLiteral("V5")));
    EXPECT_FALSE(geracao->ExisteServicoNoMovimento(QStringLiteral("LOJA"), QStringLiteral("V1")));
    EXPECT_EQ(criticas, QStringList{QStringLiteral(" numero=\"V5 existe serviço incluído nesse movimento (não pode)")});
    EXPECT_DOUBLE_EQ(geracao->Totais.TotalDebitosC190, 54 + 9);
    EXPECT_DOUBLE_EQ(geracao->Totais.TotalCreditosC190, 263.41 + 18);
    EXPECT_DOUBLE_EQ(geracao->Totais.TotalDevolucaoSt, 25.2);
    EXPECT_DOUBLE_EQ(geracao->Totais.TotalDebitosC320, 5.4);
    EXPECT_DOUBLE_EQ(geracao->Totais.TotalRessarcimentoSt, 0);
    // The return's ST is credited to the partner's state once, as a return.
    EXPECT_EQ(Local("select uf,vlentrada,vlsaida,vldevolucao,vlressarcimento from icmssttemp order by recno"),
              QStringLiteral("SC|0|0|25.2|0|\n"));
    EXPECT_EQ(Local("select uf,valor,fcpvalor,fcpvalor is null from difalpiscofins order by recno"),
              QStringLiteral("SP|10|2|0|\nPR|5|0|1|\n"));
}

// Profile A: each note gets its own items and analytic lines; a note with an NF-e record is not
// a consumer note; the discount is per unit; CPF or CNPJ of the run's company's customer.
TEST_F(BlocoCSped, PerfilANotasDoConsumidor) {
    geracao->Opcoes.PerfilA = true;
    geracao->Opcoes.PerfilB = false;
    Preparar("insert into cliente (fantasia,empresa,cpf,cgc) values ('JOAO','OUTRA','999.999.999-99',''),"
             "('JOAO','LOJA','111.222.333-44',''),('MARIA','LOJA','','44.555.666/0001-77')");
    Venda("numero,cliente,data,total,tipo,nf,serie,modelo,natureza,cupomfiscal",
          "'A1','JOAO','2025-03-12',18,'1','000201','02','02','5102',''");
    Venda("numero,cliente,data,total,tipo,nf,serie,modelo,natureza,cupomfiscal",
          "'A2','MARIA','2025-03-13',10,'1','000202','02','02','5405',''");
    Venda("numero,cliente,data,total,tipo,nf,serie,modelo,natureza,cupomfiscal",
          "'A3','MARIA','2025-03-14',7,'1','000203','02','02','5102',''");
    Preparar("insert into danfe (numero,empresa,danfe) values ('A3','LOJA','" + kChave1 + "')");
    Item("numero,tipo,codigo,unidade,qtde,total,vldesconto,icms,sittrib,natureza",
         "'A1','1','P1','UN',4,20,0.5,18,'000','5102'");
    Item("numero,tipo,codigo,unidade,qtde,total,vldesconto,icms,sittrib,natureza",
         "'A2','1','P2','UN',1,10,0,0,'060',''");
    Item("numero,tipo,codigo,unidade,qtde,total,vldesconto,icms,sittrib,natureza",
         "'A3','1','P1','UN',1,7,0,18,'000','5102'");

    const QStringList esperado = {
        "|C001|0|",
        "|C350|02||000201|12032025|11122233344|20,00|18,00|2,00|0,00|0,00||",
        "|C370|001|P1|4,000|" + un + "|20,00|2,00|",
        "|C390|000|5102|18,00|20,00|20,00|3,60|0,00||",
        "|C350|02||000202|13032025|44555666000177|10,00|10,00|0,00|0,00|0,00||",
        "|C370|001|P2|1,000|" + un + "|10,00|0,00|",
        "|C390|060|5405|0,00|10,00|0,00|0,00|0,00||",
    };
    EXPECT_EQ(Gerar(), esperado);
    EXPECT_DOUBLE_EQ(geracao->Totais.TotalDebitosC390, 3.6);
}

// Bahia before 2014: the coupon items of the run's company, summed per item and rate.
TEST_F(BlocoCSped, ResumoDeItensDeCupomDaBahia) {
    geracao->UfEmpresa = QStringLiteral("BA");
    geracao->Opcoes.Inicio = QStringLiteral("01/03/2013");
    geracao->Opcoes.Fim = QStringLiteral("31/03/2013");
    geracao->CondicaoPeriodoIni = QStringLiteral("data>='2013-03-01'");
    geracao->CondicaoPeriodoFim = QStringLiteral("data<='2013-03-31'");
    escritor->Bloco_0()->ObterRegistro0000()->COD_VER = sped::vl007;
    Venda("numero,data,total,tipo,nf,cupomfiscal,modelo", "'K1','2013-03-04',20,'1','','000111','2D'");
    Venda("numero,data,total,tipo,nf,cupomfiscal,modelo", "'K2','2013-03-05',10,'1','','000112','2D'");
    Preparar("insert into venda (empresa,numero,data,total,tipo,nf,cupomfiscal,modelo) values "
             "('OUTRA','K1','2013-03-04',99,'1','','000900','2D')");
    Item("numero,tipo,codigo,unidade,qtde,total,vldesconto,vlacrescimo,icms", "'K1','1','P1','UN',2,20,1,0.5,17");
    Item("numero,tipo,codigo,unidade,qtde,total,vldesconto,vlacrescimo,icms", "'K2','1','P1','UN',1,10,0,0,17");
    Preparar("insert into vendadet (empresa,numero,tipo,codigo,unidade,qtde,total,icms) values "
             "('OUTRA','K1','1','P1','UN',9,99,17)");

    geracao->AbrirDocumentos();
    geracao->GerarBlocoC();
    const sped::TRegistroC001 *c001 = escritor->Bloco_C()->ObterRegistroC001();
    // Coupons get no C100, yet the block has data.
    EXPECT_EQ(c001->IND_MOV, sped::imComDados);
    EXPECT_EQ(c001->RegistroC100.Count(), 0);
    ASSERT_EQ(c001->RegistroC495.Count(), 1);
    const sped::TRegistroC495 *r = c001->RegistroC495.ObterItem(0);
    EXPECT_EQ(r->COD_ITEM, QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(r->QTD, 3);
    EXPECT_EQ(r->UNID, un);
    EXPECT_EQ(r->ALIQ_ICMS, Currency::fromInt(17));
    EXPECT_EQ(r->VL_ITEM, Currency::fromInt(30));
    EXPECT_EQ(r->VL_DESC, Currency::fromInt(1));
    EXPECT_EQ(r->VL_ACMO, Currency::fromRaw(5000));
}

// Who issued an entry, and what an import with a zero divisor gives.
TEST_F(BlocoCSped, EmitenteDaEntradaEImportacaoSemDivisor) {
    Preparar("insert into fornec (fantasia,empresa,codigoparticipante,cgc) values "
             "('MESMA LOJA','LOJA','F1','12.345.678/0001-95'),('TERCEIRO','LOJA','F2','55.555.555/0001-55')");
    struct Caso {
        const char *numero, *cliente, *natureza, *tiponota, *tipoemissao;
        sped::TZvIndOperacao oper;
        sped::TZvIndEmitente emitente;
    } casos[] = {
        {"E1", "MESMA LOJA", "1102", "", "", sped::ioEntrada, sped::ieEmissaoPropria},
        {"E2", "TERCEIRO", "1102", "E", "", sped::ioEntrada, sped::ieEmissaoPropria},
        {"E3", "TERCEIRO", "2102", "", "P", sped::ioEntrada, sped::ieEmissaoPropria},
        {"E4", "TERCEIRO", "1102", "", "", sped::ioEntrada, sped::ieTerceiros},
        {"E5", "TERCEIRO", "6102", "", "", sped::ioSaida, sped::ieEmissaoPropria},
    };
    for (const Caso &c : casos)
        Venda("numero,cliente,data,total,tipo,nf,serie,modelo,natureza,tiponota,tipoemissaonota",
              QStringLiteral("'%1','%2','2025-03-05',10,'2','1','1','55','%3','%4','%5'")
                  .arg(c.numero, c.cliente, c.natureza, c.tiponota, c.tipoemissao));
    // The whole document is the import amount, and the rate of the other line is 100 %.
    Venda("numero,cliente,data,total,importacao,tipo,nf,serie,modelo,natureza",
          "'I1','TERCEIRO','2025-03-05',100,100,'2','9','1','55','3102'");
    Item("numero,tipo,codigo,unidade,qtde,total,icms,sittrib,natureza", "'I1','2','P1','UN',1,100,18,'000','3102'");
    Venda("numero,cliente,data,total,importacao,tipo,nf,serie,modelo,natureza",
          "'I2','TERCEIRO','2025-03-05',300,100,'2','10','1','55','3102'");
    Item("numero,tipo,codigo,unidade,qtde,total,icms,sittrib,natureza", "'I2','2','P1','UN',1,200,100,'000','3102'");

    geracao->AbrirDocumentos();
    geracao->GerarBlocoC();
    const sped::TRegistroC001 *c001 = escritor->Bloco_C()->ObterRegistroC001();
    ASSERT_EQ(c001->RegistroC100.Count(), 7);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(casos[i].numero);
        EXPECT_EQ(c001->RegistroC100.ObterItem(i)->IND_OPER, casos[i].oper);
        EXPECT_EQ(c001->RegistroC100.ObterItem(i)->IND_EMIT, casos[i].emitente);
    }
    // No share of the import: base 100 grossed up by 18 %.
    const sped::TRegistroC100 *i1 = c001->RegistroC100.ObterItem(5);
    EXPECT_EQ(i1->RegistroC170.ObterItem(0)->VL_BC_ICMS, Currency::fromRaw(1219512));
    EXPECT_EQ(i1->RegistroC190.ObterItem(0)->VL_BC_ICMS, Currency::fromRaw(1219512));
    // A rate of 100 % gives no base.
    const sped::TRegistroC100 *i2 = c001->RegistroC100.ObterItem(6);
    EXPECT_EQ(i2->RegistroC170.ObterItem(0)->VL_BC_ICMS, Currency());
    EXPECT_EQ(i2->RegistroC190.ObterItem(0)->VL_ICMS, Currency());
    EXPECT_EQ(criticas.filter(QStringLiteral("NF 9:")).size(), 2);
    EXPECT_EQ(criticas.filter(QStringLiteral("NF 10:")).size(), 2);
}

// With the retained-ICMS option the ST of a line computed from the margin loses the line's ICMS.
TEST_F(BlocoCSped, IcmsRetidoDescontaOIcmsProprio) {
    Preparar("insert into cfblob (nome,status) values ('CalcularIcmsRetido','T')");
    Venda("numero,cliente,data,total,tipo,nf,serie,modelo,natureza",
          "'R1','TERCEIRO','2025-03-05',100,'2','5','1','55','1603'");
    Item("numero,tipo,codigo,unidade,qtde,total,icms,sittrib,natureza,icmssubstituicao,mva",
         "'R1','2','P4','UN',1,100,18,'010','1603',18,0.4");
    geracao->AbrirDocumentos();
    geracao->GerarBlocoC();
    const sped::TRegistroC100 *r = escritor->Bloco_C()->ObterRegistroC001()->RegistroC100.ObterItem(0);
    EXPECT_EQ(r->RegistroC170.ObterItem(0)->VL_ICMS_ST, Currency::fromRaw(72000));
    EXPECT_EQ(r->RegistroC190.ObterItem(0)->VL_ICMS_ST, Currency::fromRaw(72000));
    EXPECT_DOUBLE_EQ(geracao->Totais.TotalRessarcimentoSt, 7.2);
}

// A consumer NF-e (model 65): no participant, no item lines, no IPI/PIS/COFINS sums; the
// analytic rate is cut to two decimals, its ICMS rounded.
TEST_F(BlocoCSped, Modelo65EAliquotaCortada) {
    Preparar("insert into cliente (fantasia,empresa,codigoparticipante) values ('CONSUMIDOR','LOJA','C9')");
    Venda("numero,cliente,data,total,tipo,nf,serie,modelo,natureza,danfe",
          "'F1','CONSUMIDOR','2025-03-05',100,'1','31','1','65','5102','" + kChave1 + "'");
    Item("numero,tipo,codigo,unidade,qtde,total,icms,sittrib,natureza,pisvpis,vlipi",
         "'F1','1','P1','UN',1,100,17.995,'000','5102',1,2");
    geracao->AbrirDocumentos();
    geracao->GerarBlocoC();
    const sped::TRegistroC100 *r = escritor->Bloco_C()->ObterRegistroC001()->RegistroC100.ObterItem(0);
    EXPECT_EQ(r->COD_PART, QString());
    EXPECT_EQ(r->VL_PIS, Currency());
    EXPECT_EQ(r->VL_IPI, Currency());
    EXPECT_EQ(r->RegistroC170.Count(), 0);
    ASSERT_EQ(r->RegistroC190.Count(), 1);
    EXPECT_EQ(r->RegistroC190.ObterItem(0)->ALIQ_ICMS, Currency::fromRaw(179900));
    EXPECT_EQ(r->RegistroC190.ObterItem(0)->VL_ICMS, Currency::fromRaw(179900));
    EXPECT_EQ(r->RegistroC190.ObterItem(0)->VL_OPR, Currency::fromInt(102));
}

// Values that look like placeholders or SQL reach the file as they are: a document's number
// and item code on C170, a consumer note's on C370, a carrier's city on D100.
TEST_F(BlocoCSped, ValoresHostisSaemComoSao) {
    const QStringList valores = {"%1", "%2 %1", "x' order by 1 --"};
    geracao->Opcoes.PerfilA = true;
    geracao->Opcoes.PerfilB = false;
    geracao->TiposMovimento = QStringLiteral("12S");
    geracao->BlocoD = true;
    Preparar("insert into fornec (fantasia,empresa,codigoparticipante,cgc) values "
             "('TERCEIRO','LOJA','F2','55.555.555/0001-55')");
    for (int i = 0; i < valores.size(); ++i) {
        const QString v = ColocarAspas(valores[i]), nota = ColocarAspas("N" + valores[i]), n = QString::number(i + 1);
        Venda("numero,cliente,data,total,tipo,nf,serie,modelo,natureza",
              v + ",'TERCEIRO','2025-03-05',10,'2','" + n + "','3','01','1102'");
        Item("numero,tipo,codigo,unidade,qtde,total,icms,sittrib,natureza", v + ",'2'," + v + ",'UN',1,10,18,'000','1102'");
        Venda("numero,cliente,data,total,tipo,nf,serie,modelo,natureza,cupomfiscal",
              nota + ",'CONSUMIDOR','2025-03-06',4,'1','00020" + n + "','02','02','5102',''");
        Item("numero,tipo,codigo,unidade,qtde,total,icms,sittrib,natureza", nota + ",'1'," + v + ",'UN',1,4,0,'040',''");
        Preparar("insert into fornec (fantasia,codigoparticipante,uf,cidade) values ('TRANSP " + n + "','T" + n +
                 "','PR'," + v + ")");
        Preparar("insert into cidade (cidade,cidadecodigo) values (" + v + ",'410690" + n + "')");
        Venda("numero,cliente,data,total,tipo,nf,serie,modelo,natureza",
              "'F" + n + "','TRANSP " + n + "','2025-03-07',30,'S','3" + n + "','3','57','1353'");
    }
    geracao->AbrirDocumentos();
    geracao->GerarBlocoC();
    geracao->GerarBlocoD();
    const sped::TRegistroC001 *c001 = escritor->Bloco_C()->ObterRegistroC001();
    const sped::TRegistroD001 *d001 = escritor->Bloco_D()->ObterRegistroD001();
    ASSERT_EQ(c001->RegistroC100.Count(), valores.size());
    ASSERT_EQ(c001->RegistroC350.Count(), valores.size());
    ASSERT_EQ(d001->RegistroD100.Count(), valores.size());
    for (int i = 0; i < valores.size(); ++i) {
        SCOPED_TRACE(valores[i].toStdString());
        const sped::TRegistroC100 *c100 = c001->RegistroC100.ObterItem(i);
        EXPECT_EQ(c100->RegistroC170.Count(), 1);
        EXPECT_EQ(c100->RegistroC190.Count(), 1);
        EXPECT_EQ(c001->RegistroC350.ObterItem(i)->RegistroC370.Count(), 1);
        EXPECT_EQ(d001->RegistroD100.ObterItem(i)->COD_MUN_ORIG, "410690" + QString::number(i + 1));
    }
    const QString texto = Escrever().join(QLatin1Char('\n'));
    for (int i = 0; i < valores.size(); ++i) {
        // The item code as its column keeps it.
        const QString v = Valor("select codigo from vendadet where numero=" + ColocarAspas(valores[i]));
        EXPECT_TRUE(!v.isEmpty() && valores[i].startsWith(v)) << v.toStdString();
        EXPECT_TRUE(texto.contains("|C170|001|" + v + "|NF00000000" + QString::number(i + 1) + " -> ITEM " + v + "|"))
            << v.toStdString();
        EXPECT_TRUE(texto.contains("|C370|001|" + v + "|1,000|")) << v.toStdString();
    }
}

// IND_PGTO counts the receivables of the document itself: its own number, or the number
// followed by an instalment; another number that merely begins with it is another document.
TEST_F(BlocoCSped, PagamentoPeloNumeroInteiroDoDocumento) {
    const struct {
        const char *numero, *nf;
        QStringList parcelas;  // documento:tipo
        sped::TZvIndicadorPagamento pagamento;
    } casos[] = {
        {"VN1", "1", {}, sped::pgAVista},
        {"VN10", "2", {"VN10/1:2"}, sped::pgAPrazo},
        {"VN2", "3", {"VN2-F01:4", "VN2-F02:4"}, sped::pgAPrazo},
        {"VN3", "4", {"VN3:2"}, sped::pgAPrazo},
        {"VN_4", "5", {"VNX4/1:2", "VNX4/2:2"}, sped::pgAVista},
        {"VN5", "6", {"VN50:2", "VN5A/1:4", "VN5A/2:4"}, sped::pgAVista},
    };
    for (const auto &c : casos) {
        Venda("numero,cliente,data,total,tipo,nf,serie,modelo,natureza",
              QStringLiteral("'%1','TERCEIRO','2025-03-05',10,'1','%2','1','55','5102'").arg(c.numero, c.nf));
        for (const QString &p : c.parcelas)
            Preparar("insert into recpag (documento,empresa,tipo) values (" + ColocarAspas(p.section(':', 0, 0)) +
                     ",'LOJA'," + ColocarAspas(p.section(':', 1)) + ")");
    }
    geracao->AbrirDocumentos();
    geracao->GerarBlocoC();
    const sped::TRegistroC001 *c001 = escritor->Bloco_C()->ObterRegistroC001();
    ASSERT_EQ(c001->RegistroC100.Count(), int(std::size(casos)));
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const sped::TRegistroC100 *c100 = c001->RegistroC100.ObterItem(i);
        EXPECT_EQ(c100->IND_PGTO, casos[i].pagamento) << c100->NUM_DOC.toStdString();
    }
}

// The list tests of the gathering find the column's value in the list's text, as a blank or a
// one-character value is found: a blank type is in "12", a blank or one-character model is kept
// out of the C100 family and of the participants, and a model-02 note of series "1", "2", blank
// or "02" is a consumer note; a note whose item has no workstation code is still summed.
TEST_F(BlocoCSped, ListasComoTextoQueContemOValor) {
    Preparar("insert into cliente (fantasia,empresa,codigoparticipante) values ('SEM MODELO','LOJA','C7')");
    Venda("numero,cliente,data,total,tipo,nf,serie,modelo,natureza",
          "'T0','TERCEIRO','2025-03-05',10,'','11','1','55','5102'");
    Venda("numero,cliente,data,total,tipo,nf,serie,modelo,natureza",
          "'M0','SEM MODELO','2025-03-05',10,'1','12','1','','5102'");
    Venda("numero,cliente,data,total,tipo,nf,serie,modelo,natureza",
          "'M1','TERCEIRO','2025-03-05',10,'1','13','1','1','5102'");
    for (const char *serie : {"1", "2", "", "02"}) {
        const QString n = QStringLiteral("N") + QLatin1String(serie);
        Venda("numero,cliente,data,emissao,total,tipo,nf,serie,modelo,natureza,cupomfiscal,tiponota",
              "'" + n + "','CONSUMIDOR','2025-03-12','2025-03-12 08:00:00',10,'1','0001" + QString::number(n.size()) +
                  "','" + serie + "','02','5102','',''");
        Preparar("insert into vendadet (empresa,maquina,numero,tipo,codigo,unidade,qtde,total,icms,sittrib,natureza"
                 ") values ('LOJA',null,'" + n + "','1','P1','UN',1,10,18,'000','5102')");
    }
    Preparar("update venda set maquina=null where numero like 'N%'");
    geracao->ParticipantesDoPeriodo();
    EXPECT_FALSE(geracao->Participantes.contains(QStringLiteral("SEM MODELO")));
    geracao->AbrirDocumentos();
    geracao->GerarBlocoC();
    geracao->DocumentosSemRegistro();
    const sped::TRegistroC001 *c001 = escritor->Bloco_C()->ObterRegistroC001();
    QStringList c100;
    for (int i = 0; i < c001->RegistroC100.Count(); ++i) c100 << c001->RegistroC100.ObterItem(i)->NUM_DOC;
    EXPECT_EQ(c100, QStringList{QStringLiteral("11")});
    // One C300 per series, each of series 02 with its one item.
    ASSERT_EQ(c001->RegistroC300.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c001->RegistroC300.ObterItem(i)->SER, QStringLiteral("02"));
        EXPECT_EQ(c001->RegistroC300.ObterItem(i)->VL_DOC, Currency::fromInt(10));
    }
    // The two sales left out are named.
    EXPECT_EQ(criticas.filter(QStringLiteral("fora do arquivo")).size(), 2) << criticas.join('\n').toStdString();
    EXPECT_EQ(criticas.filter(QStringLiteral("Documento [M0]")).size(), 1);
    EXPECT_EQ(criticas.filter(QStringLiteral("Documento [M1]")).size(), 1);
}

// No document at all: the block stays without data.
TEST_F(BlocoCSped, PeriodoSemDocumentos) {
    EXPECT_EQ(Gerar(), QStringList{QStringLiteral("|C001|1|")});
}

}  // namespace
