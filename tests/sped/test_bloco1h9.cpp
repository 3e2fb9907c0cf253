// Blocks 1, H and 9 of a generation over a fixture month, read back from the written file.
#include "ambiente_sped.h"
#include "referencia_arquivo.h"

#include "platform/comum/diasdata.h"
#include "core/estoquecontagem.h"
#include "core/variaveis.h"
#include "database/zvdb.h"
#include "sped/writer/ZvEFDBloco_H_Class.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace zv;
using namespace zv::teste;

namespace {

// Plants rows in the fixture database, generates blocks 1, H and 9 for company LOJA and compares
// the written lines, the messages gathered in criticas and the inventory table with exact expected
// values. A test sets the flag of its block, calls the matching Gerar method and then Gravar,
// which writes the file, checks it against its reference and hands its lines back. The rows
// include near misses, such as another company, a date just outside the period or a document
// without a number, so that a dropped filter shows up as a wrong line or sum. The stock type lists
// and the lock wait are globals shared with the generation, set by the fixture.
class Bloco1H9 : public BancoSped {
protected:
    void SetUp() override {
        BancoSped::SetUp();
        // The base's early return leaves only its own body, so the state is asked again before
        // catalogo is used.
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->CriaSped1200_1210(nullptr);
        catalogo->CriaFormaPag(nullptr);
        // Each character is one movement type. The tests use 2 as an entry and 0 and 1 as exits; a
        // type moved between these lists changes the inventory balances expected below.
        TiposEntradaEstoque = "247BFZ";
        TiposSaidaEstoque = "01568AHLPU";
        TiposSemEstoque = "39CDEGISNMRTXVYKJW";
        // The inventory test checks that no table named spedinventario plus this code is left
        // behind.
        CodigoMaquina = "a0";
        geracao->Opcoes.Empresa = "LOJA";
        geracao->Opcoes.Inicio = "01/03/2025";
        geracao->Opcoes.Fim = "31/03/2025";
        // The day before the period starts, so movements of March must not count in the inventory.
        geracao->Opcoes.DataInventario = "28/02/2025";
        geracao->CondicaoEmpresa = " and empresa='LOJA' ";
        geracao->ContaContabil = "1.1.3";
    }
    void TearDown() override {
        // The wait is a global that outlives the fixture, and the lock test lowers it to 1;
        // without this line the short wait would carry over to later tests.
        TravaBanco::Espera = 600;
        BancoSped::TearDown();
    }

    // Writes the file for March 2025 and returns its lines.
    QStringList Gravar() {
        // Set before the write, because GravarArquivoMarco compares the whole file byte for byte,
        // register 0000 included.
        escritor->Bloco_0()->ObterRegistro0000()->COD_VER = sped::vl014;
        // A second call in one test overwrites the file and is compared with a second reference,
        // the one ending in ".2.txt".
        GravarArquivoMarco(pasta.path());
        QFile f(pasta.path() + "/SpedFiscal.txt");
        if (!f.open(QIODevice::ReadOnly)) return {};
        QString texto = QString::fromLatin1(f.readAll());
        EXPECT_TRUE(texto.endsWith("\r\n"));
        // Without the last line break the split gives exactly one entry per line, so the list's
        // size can be compared with the 9999 total.
        texto.chop(2);
        return texto.split("\r\n");
    }
    // The register follows the first bar, so its first character picks the block; the lines keep
    // their file order.
    static QStringList Bloco(const QStringList &linhas, const QString &letra) {
        QStringList r;
        for (const QString &l : linhas)
            if (l.startsWith("|" + letra)) r << l;
        return r;
    }
    // The description is stored with a space at each end, while H010 is expected to show it
    // trimmed. The balance given here is the current one, which the inventory must not take over:
    // the expected quantities come from the movements.
    void Produto(const QString &codigo, const QString &empresa, double saldo, double custo, double medio = 0,
                 const QString &tipo = "Mercadoria") {
        Preparar(QString("insert into estoque (codigo,empresa,descricao,unidade,saldo,saldotmp,saldohistorico,"
                         "precocompra,precocusto,customedio,precovenda,tipoproduto,icms) values "
                         "('%1','%2',' Produto %1 ','UN',%3,0,0,1,%4,%5,2,'%6',18)")
                     .arg(codigo, empresa)
                     .arg(saldo)
                     .arg(custo)
                     .arg(medio)
                     .arg(tipo));
    }
    // Writes a document and its one item, tied by company, number and type. The fiscal number
    // stands only on the document; passing it empty makes a movement that must not count.
    void Movimento(const QString &empresa, const QString &numero, const QString &tipo, const QString &codigo,
                   double qtde, const QString &data, const QString &nf) {
        Preparar(QString("insert into venda (empresa,numero,tipo,data,nf) values ('%1','%2','%3','%4','%5')")
                     .arg(empresa, numero, tipo, data, nf));
        Preparar(QString("insert into vendadet (empresa,numero,tipo,codigo,qtde,unidade,data) values "
                         "('%1','%2','%3','%4',%5,'UN','%6')")
                     .arg(empresa, numero, tipo, codigo)
                     .arg(qtde)
                     .arg(data));
    }

    // Each test has its own fixture object and so its own folder, deleted with it.
    QTemporaryDir pasta;
};

TEST_F(Bloco1H9, Bloco1IndicadoresCreditoECartoes) {
    // Covers a set, a blank and a null indicator: the blank IND_COMB and the null IND_GIAF3 must
    // both come out as N in register 1010.
    Preparar("update empresa set spedfiscIND_EXP='S',spedfiscIND_CCRF='N',spedfiscIND_COMB=' ',"
             "spedfiscIND_USINA='N',spedfiscIND_VA='S',spedfiscIND_EE='N',spedfiscIND_CART='S',spedfiscIND_FORM='N',"
             "spedfiscIND_AER='N',spedfiscIND_GIAF1='S',spedfiscIND_GIAF3=null,spedfiscIND_GIAF4='N'");
    // Of these rows only LOJA's in March may be written: two of 1200 and three of 1210. The 1210
    // without a document number is kept, with that field empty.
    Preparar("insert into sped1200_1210 (Data,registro,Empresa,COD_AJ_APUR,SLD_CRED,CRED_APR,CRED_RECEB,CRED_UTIL,"
             "SLD_CRED_FIM,TIPO_UTIL,NR_DOC,VL_CRED_UTIL) values "
             "('2025-03-10','1200','LOJA','SP000207',100,10,0,40,70,'','',0), "
             "('2025-03-20','1200','LOJA','SP000208',5,0,0,0,5,'','',0), "
             "('2025-03-31','1200','OUTRA','SP000209',1,1,1,1,1,'','',0), "
             "('2025-04-01','1200','LOJA','SP000210',1,1,1,1,1,'','',0), "
             "('2025-03-11','1210','LOJA','',0,0,0,0,0,'SP01','NF1',25.5), "
             "('2025-03-12','1210','LOJA','',0,0,0,0,0,'SP02','NF2',10), "
             "('2025-03-13','1210','LOJA','',0,0,0,0,0,'SP03','',4.55), "
             "('2025-02-28','1210','LOJA','',0,0,0,0,0,'SP04','NF4',9), "
             "('2025-04-01','1210','LOJA','',0,0,0,0,0,'SP05','NF5',9)");
    // REDE has one credit and one debit form, which must share a single 1600 line with separate
    // totals. Its participant code here is F9, but the expected line carries FREDE, the code of
    // the supplier row.
    Preparar("insert into formapag (Descricao,TipoPagamento,NomeOperadora,CGC,Codparticipante) values "
             "('VISA CRED','CRÉDITO','REDE','11.222.333/0001-81','F9'), ('VISA DEB','DÉBITO','REDE','',''), "
             "('ELO CRED','CRÉDITO','CIELO','',''), ('DINHEIRO','DINHEIRO','','','')");
    Preparar("insert into cidade (cidade,cidadecodigo) values ('Curitiba','4106902')");
    // Only REDE gets a supplier row with a known city; CIELO has none, which gives its empty
    // participant code and the message checked at the end.
    Preparar("insert into fornec (fantasia,codigoparticipante,empresa,uf,cidade) values "
             "('REDE','FREDE','LOJA','PR','Curitiba')");
    // Only V1 qualifies: V2 has neither invoice nor receipt, V3 is an entry, V4 falls in April and
    // V5 belongs to the other company.
    Preparar("insert into venda (empresa,numero,tipo,data,nf,cupomfiscal) values "
             "('LOJA','V1','1','2025-03-05','100',''), ('LOJA','V2','1','2025-03-05','',''), "
             "('LOJA','V3','2','2025-03-05','101',''), ('LOJA','V4','1','2025-04-05','102',''), "
             "('OUTRA','V5','1','2025-03-05','103','')");
    // The receipt number alone is enough to make this service order count.
    Preparar("insert into os (empresa,numero,tipo,data,nf,cupomfiscal) values ('LOJA','O1','0','2025-03-06','','55')");
    // The part of documento before the dash names the sale or order. REDE gets 50 + 50 = 100
    // credit and 30 debit; merging the two equal instalments would show 50. The cash row, the row
    // of type 1 and the 999 rows must not be added.
    Preparar("insert into recpag (empresa,documento,formapagamento,valorprevisto,tipo) values "
             "('LOJA','V1-1','VISA CRED',50,'2'), ('LOJA','V1-2','VISA CRED',50,'2'), "  // two equal instalments
             "('LOJA','V1-3','VISA DEB',30,'4'), ('LOJA','V1-4','DINHEIRO',20,'2'), "
             "('LOJA','V1-5','VISA DEB',7,'1'), ('LOJA','V2-1','VISA CRED',999,'2'), "
             "('LOJA','V3-1','VISA CRED',999,'2'), ('LOJA','V4-1','VISA CRED',999,'2'), "
             "('OUTRA','V5-1','VISA CRED',999,'2'), ('LOJA','O1-1','ELO CRED',80,'2')");
    geracao->Bloco1 = true;
    geracao->GerarBloco1();
    const QStringList linhas = Gravar();
    QStringList bloco = Bloco(linhas, "1");
    QStringList cartoes = bloco.filter("|1600|");
    // The order of the 1600 lines is not part of the check, so they are sorted and compared apart,
    // then taken out of the block before the rest is compared in order.
    cartoes.sort();
    EXPECT_EQ(cartoes, QStringList({"|1600|FREDE|100,00|30,00|", "|1600||80,00|0,00|"}));
    for (const QString &c : cartoes) bloco.removeAll(c);
    // The closing count of 10 still includes the two 1600 lines removed above: 1001, 1010, two
    // 1200, three 1210, two 1600 and 1990 itself.
    EXPECT_EQ(bloco, QStringList({"|1001|0|", "|1010|S|N|N|N|S|N|S|N|N|S|N|N|N|",
                                  "|1200|SP000207|100,00|10,00|0,00|40,00|70,00|",
                                  "|1200|SP000208|5,00|0,00|0,00|0,00|5,00|", "|1210|SP01|NF1|25,50||",
                                  "|1210|SP02|NF2|10,00||", "|1210|SP03||4,55||", "|1990|10|"}));
    EXPECT_TRUE(linhas.contains("|9900|1210|3|"));
    EXPECT_TRUE(linhas.contains("|9900|1600|2|"));
    EXPECT_EQ(linhas.last(), QString("|9999|%1|").arg(linhas.size()));
    // The operator no supplier row describes is written without a municipality: named.
    EXPECT_EQ(criticas, QStringList({"Registro 0150, campo COD_MUN: o participante CIELO (cidade [] UF []) não tem "
                                     "código IBGE de município válido na tabela cidade"}));
}

TEST_F(Bloco1H9, Bloco1Sem1200PulaO1210ComCritica) {
    // The same kind of 1210 row as in the test above, but with no 1200 in the period: it must be
    // left out of the file and named in a message.
    Preparar("insert into sped1200_1210 (Data,registro,Empresa,TIPO_UTIL,NR_DOC,VL_CRED_UTIL) values "
             "('2025-03-11','1210','LOJA','SP01','NF1',25.5)");
    geracao->Bloco1 = true;
    geracao->GerarBloco1();
    EXPECT_EQ(criticas, QStringList({"Registro 1210 do documento [NF1] ignorado: não há registro 1200 no período."}));
    const QStringList linhas = Gravar();
    EXPECT_TRUE(linhas.filter("|1210|").isEmpty());
    EXPECT_TRUE(linhas.contains("|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|"));  // blank indicators are "N"
}

TEST_F(Bloco1H9, BlocoHDoInventarioNaData) {
    // P1 had 5 on the inventory date and was sold out in March: it is listed.
    Produto("P1", "LOJA", 0, 10);
    // Only the entry of February counts, giving 5 on the date although the current balance is 0.
    Movimento("LOJA", "C1", "2", "P1", 5, "2025-02-10", "10");
    Movimento("LOJA", "V1", "1", "P1", 5, "2025-03-05", "11");
    Produto("P2", "LOJA", 10, 0, 4);  // no cost: the average cost stands in; one service-order exit with a receipt
    Movimento("LOJA", "C2", "2", "P2", 10, "2025-02-01", "12");
    // O1 has a receipt and O2 has none, so only one unit leaves P2: 10 - 1 = 9.
    Preparar("insert into os (empresa,numero,tipo,data,cupomfiscal) values ('LOJA','O1','0','2025-02-15','9'), "
             "('LOJA','O2','0','2025-02-15','')");
    Preparar("insert into osdet (empresa,numero,tipo,codigo,qtde,unidade,data) values "
             "('LOJA','O1','0','P2',1,'UN','2025-02-15'), ('LOJA','O2','0','P2',1,'UN','2025-02-15')");
    Produto("P3", "LOJA", 5, 1);                           // negative on the date: a row, no H010
    Movimento("LOJA", "V3", "1", "P3", 2, "2025-02-01", "13");
    Produto("P4", "LOJA", 9, 1);                           // stock only from a document without a number
    Movimento("LOJA", "C4", "2", "P4", 9, "2025-02-01", "");
    // Services and fixed assets have numbered entries like the goods, so only their product type
    // can keep them out of the inventory.
    Produto("SV", "LOJA", 3, 1, 0, "Serviço");
    Movimento("LOJA", "C5", "2", "SV", 3, "2025-02-01", "14");
    Produto("PT", "LOJA", 3, 1, 0, "Patrimonio");
    Movimento("LOJA", "C6", "2", "PT", 3, "2025-02-01", "15");
    // The same product code in another company: it gets its own row in the inventory table but
    // must not reach LOJA's block H.
    Produto("P1", "OUTRA", 3, 7);
    Movimento("OUTRA", "C7", "2", "P1", 3, "2025-02-01", "16");
    Preparar("insert into unidade (descricao,Relacao,Unidade) values ('UN',0,'')");
    // H010 shows the unit by its record number, not by its description, so the number is read from
    // the database rather than assumed.
    const QString unid = Valor("select recno from unidade where descricao='UN'");

    geracao->BlocoH = true;
    geracao->Bloco9 = true;
    geracao->GerarBlocoH();
    geracao->GerarBloco9();
    EXPECT_TRUE(criticas.isEmpty()) << criticas.join("\n").toStdString();
    // The cost is quantity times unit cost: 5 x 10 = 50, 9 x 4 = 36, -2 x 1 = -2 and 3 x 7 = 21.
    // P4, SV and PT must have no row.
    EXPECT_EQ(Todas("select concat(empresa,codigo,'=',cast(saldo as decimal(10,2)),'/',cast(totalcusto as "
                    "decimal(10,2))) from spedinventario order by empresa,codigo"),
              "LOJAP1=5.00/50.00|\nLOJAP2=9.00/36.00|\nLOJAP3=-2.00/-2.00|\nOUTRAP1=3.00/21.00|\n");
    EXPECT_EQ(Valor("select count(*) from information_schema.tables where table_schema=database() and "
                    "table_name='spedinventarioa0'"),
              "0");
    const QStringList linhas = Gravar();
    // The H005 total is 50 + 36 = 86, without the negative P3 and the other company. H990 counts
    // five lines, itself included.
    EXPECT_EQ(Bloco(linhas, "H"),
              QStringList({"|H001|0|", "|H005|28022025|86,00|01|",
                           "|H010|P1|" + unid + "|5,000|10,000000|50,00|0||Produto P1|1.1.3|50,00|",
                           "|H010|P2|" + unid + "|9,000|4,000000|36,00|0||Produto P2|1.1.3|36,00|",
                           "|H990|5|"}));
    EXPECT_TRUE(linhas.contains("|9900|H010|2|"));
    EXPECT_TRUE(linhas.contains("|9001|0|"));
    EXPECT_EQ(linhas.last(), QString("|9999|%1|").arg(linhas.size()));
    // The stock itself is not touched by the inventory.
    EXPECT_EQ(Valor("select saldo from estoque where codigo='P1' and empresa='LOJA'").toDouble(), 0);
}

// A date that is no day of the calendar counts nothing and leaves the last inventory table whole.
TEST_F(Bloco1H9, BlocoHComDataImpossivelMantemOInventario) {
    Produto("P1", "LOJA", 0, 10);
    Movimento("LOJA", "C1", "2", "P1", 5, "2025-02-10", "10");
    geracao->BlocoH = true;
    geracao->GerarBlocoH();
    const QString inventario = Todas("select concat(codigo,'=',cast(saldo as decimal(10,2))) from spedinventario");
    // Stops here if the first inventory is wrong, since comparing an empty table with itself later
    // would prove nothing.
    ASSERT_EQ(inventario, "P1=5.00|\n");
    // The first run filled block H; starting the writer afresh makes the H005 count at the end
    // speak only of the refused dates.
    escritor->Reiniciar();
    // One date is well formed but not in the calendar, the other is an input mask left blank.
    for (const char *data : {"31/02/2025", "  /  /    "}) {
        // Cleared on each pass so that exactly one message per date is expected.
        criticas.clear();
        geracao->Opcoes.DataInventario = data;
        geracao->GerarBlocoH();
        EXPECT_EQ(criticas, QStringList({"Inventário não gerado: data do inventário inválida."})) << data;
        EXPECT_EQ(Todas("select concat(codigo,'=',cast(saldo as decimal(10,2))) from spedinventario"), inventario) << data;
    }
    EXPECT_EQ(escritor->Bloco_H()->ObterRegistroH001()->RegistroH005.Count(), 0);
}

TEST_F(Bloco1H9, BlocoHSemEstoqueOuComOutraEstacao) {
    // A current balance of 4 with no movement behind it must not enter the inventory.
    Produto("P1", "LOJA", 4, 10);
    geracao->BlocoH = true;
    geracao->GerarBlocoH();  // no fiscal movement: nothing in stock on the date
    EXPECT_EQ(Valor("select count(*) from spedinventario"), "0");
    // The block is still written, as an opening line marked 1 and a closing line that counts both.
    EXPECT_EQ(Bloco(Gravar(), "H"), QStringList({"|H001|1|", "|H990|2|"}));

    // Another station is building the shared inventory table: this run waits, then says so.
    Movimento("LOJA", "C1", "2", "P1", 5, "2025-02-10", "10");
    QSqlQuery q(banco->conexao());
    // The name has to equal the one the generation locks, or the run would not wait at all.
    const QString trava = ColocarAspas(ZvDb->Rede.NomeBanco + ".spedinventario");
    // A MySQL named lock belongs to the session that took it, so this connection plays the other
    // station.
    ASSERT_TRUE(q.exec("select get_lock(" + trava + ",10)"));
    // Lowered so that the refused run gives up quickly; TearDown puts the longer wait back.
    TravaBanco::Espera = 1;
    geracao->GerarBlocoH();
    // Released before the checks, since a named lock is otherwise held until its session ends.
    q.exec("do release_lock(" + trava + ")");
    EXPECT_EQ(criticas, QStringList({"Inventário não gerado: outra estação está gerando o inventário fiscal."}));
    EXPECT_EQ(Valor("select count(*) from spedinventario"), "0");  // left as the other station made it
    EXPECT_EQ(Bloco(Gravar(), "H"), QStringList({"|H001|1|", "|H990|2|"}));
}

}  // namespace
