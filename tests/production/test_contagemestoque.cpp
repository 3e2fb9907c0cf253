// The stock-count form: the data repair and its document counters, the orphan rows, the
// serial numbers, the history balances and the full count over a small database.
#include "../schema/catalogo.h"

#include "base/funcoestexto.h"
#include "core/numeracao.h"
#include "core/variaveis.h"
#include "database/travabanco.h"
#include "platform/ui/controles.h"
#include "production/EstContagem.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <QtCore/QPointer>

using namespace zv;
using namespace zv::teste;

namespace {

// Drives the stock-count form against a real database: each test inserts its rows by SQL, runs one
// of the form's routines, directly or through a button or key, and reads the tables back. SetUp
// builds the tables, then the process-wide globals the routines use, and the form last; TearDown
// undoes this in reverse, so the form goes while the database still stands. Options are rows of
// cfblob, put in before the run they are meant to affect. Messages go to the scripted roteiro,
// where the tests read them.
class ContagemEstoque : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        // An ASSERT in the base's SetUp leaves only that function, so the result has to be asked
        // for here. Without this return the lines below would use a database that was not made.
        // TearDown still runs in that case, with form and variaveis null.
        if (HasFatalFailure() || IsSkipped()) return;
        // All the creators have the same signature, so one loop can call them through member
        // pointers. A table that a new test or a routine of the form needs has to be added to this
        // list.
        for (auto cria :
             {&TGenericoDb::CriaEstoque, &TGenericoDb::CriaUnidade, &TGenericoDb::CriaSaldoHst, &TGenericoDb::CriaVenda,
              &TGenericoDb::CriaVendaDet, &TGenericoDb::CriaMoviHst, &TGenericoDb::CriaDetHst, &TGenericoDb::CriaOs,
              &TGenericoDb::CriaOsDet, &TGenericoDb::CriaOsHst, &TGenericoDb::CriaOsDetHst, &TGenericoDb::CriaProducao,
              &TGenericoDb::CriaProdutos, &TGenericoDb::CriaMatPrima, &TGenericoDb::CriaProdHst,
              &TGenericoDb::CriaProdtHst, &TGenericoDb::CriaMatPHst, &TGenericoDb::CriaSerie, &TGenericoDb::CriaSerieCp,
              &TGenericoDb::CriaSerieVn, &TGenericoDb::CriaValidade, &TGenericoDb::CriaExtra1, &TGenericoDb::CriaExtra2,
              &TGenericoDb::CriaExtra3, &TGenericoDb::CriaFuncao, &TGenericoDb::CriaGrupo, &TGenericoDb::CriaSubGrupo,
              &TGenericoDb::CriaKitPrima, &TGenericoDb::CriaContador, &TGenericoDb::CriaEmpresa,
              &TGenericoDb::CriaRadiog, &TGenericoDb::CriaDanfe, &TGenericoDb::CriaAtendCli, &TGenericoDb::CriaAndamAT,
              &TGenericoDb::CriaVendedor, &TGenericoDb::CriaCfBlob, &TGenericoDb::CriaCliente, &TGenericoDb::CriaFornec})
            (catalogo.get()->*cria)(nullptr);
        // With cfblob empty each test starts with no option set. The registries are emptied below
        // as well, so that exact lists can be expected. The contador table is left alone because
        // the tests change it with update, which would do nothing on an empty table.
        Preparar("delete from cfblob");
        Preparar("delete from unidade");
        for (const char *t : {"empresa", "estoque", "vendedor", "funcao", "grupo", "subgrupo", "extra1", "extra2", "extra3"})
            Preparar(QStringLiteral("delete from ") + QLatin1String(t));
        Preparar("insert into empresa (descricao) values ('LOJA'),('FILIAL')");
        // One CX is twelve UN. ContagemCompleta depends on this: an archived purchase of 2 CX has
        // to count as 24.
        Preparar("insert into unidade (descricao,relacao,unidade) values ('CX',12,'UN')");
        LeDataServidor(&db->Rede);
        // The fixture owns the object and the global is a plain pointer to it. TearDown therefore
        // clears the global before the object is destroyed.
        variaveis = std::make_unique<TVariaveis>();
        Variaveis = variaveis.get();
        ApelidoUsuario = "ANA";
        EmpresaAtual = "LOJA";
        // Each character is a document type, and none stands in two of the three strings. Type 2
        // and type Z quantities are added to stock, while types 0 and 1 are taken off; the figures
        // in ContagemCompleta follow from that split.
        TiposEntradaEstoque = "247BFZ";
        TiposSaidaEstoque = "01568AHLPU";
        TiposSemEstoque = "39CDEGISNMRTXVYKJW";
        CriaTabelaLogMinima();
        roteiro = std::make_unique<RoteiroMensagens>();
        form = new TFrmContagemEstoque;
    }
    void TearDown() override {
        // The form goes first, while the globals and the database it may use still exist. A form
        // that has already deleted itself leaves the QPointer null, and deleting null does
        // nothing.
        delete form.data();
        // Espera outlives the test, and UmaContagemDeCadaVez lowers it to 1. Put back here, it is
        // restored even when that test stops halfway.
        TravaBanco::Espera = 600;
        roteiro.reset();
        Variaveis = nullptr;
        variaveis.reset();
        CatalogoZv::TearDown();
    }
    void Opcao(const char *nome) {
        Preparar(QStringLiteral("insert into cfblob (nome,status) values ('%1','T')").arg(QLatin1String(nome)));
    }
    // The balance of 999 is a marker no count here arrives at: after a count it must have been
    // replaced, and after a refused count it must still be there. The arguments are pasted into
    // the SQL, so they must not contain an apostrophe.
    void Produto(const QString &codigo, const QString &empresa = "LOJA", const QString &grupo = "") {
        Preparar(QString("insert into estoque (codigo,empresa,descricao,unidade,grupo,tipoproduto,saldo) values "
                         "('%1','%2','PRODUTO %1','UN','%3','Produto',999)")
                     .arg(codigo, empresa, grupo));
    }
    QString Contador(const QString &coluna) { return Valor("select " + coluna + " from contador"); }
    QString Empresa(const QString &empresa, const QString &coluna) {
        return Valor("select " + coluna + " from empresa where descricao='" + empresa + "'");
    }
    // The log table's name carries month and year, so these tests need the server date to lie in
    // March 2025. The details come back joined in the order they were written, which lets a test
    // search the whole text at once.
    QString Log(const QString &operacao) {
        return Todas("select detalhe from lg032025 where operacao='" + operacao + "' order by recno");
    }
    double Saldo(const QString &codigo, const QString &empresa = "LOJA") {
        return Valor("select saldo from estoque where codigo='" + codigo + "' and empresa='" + empresa + "'").toDouble();
    }

    std::unique_ptr<TVariaveis> variaveis;
    std::unique_ptr<RoteiroMensagens> roteiro;
    // A QPointer, because the form may delete itself on closing, as TelaEAltS allows for; the
    // pointer then becomes null instead of dangling.
    QPointer<TFrmContagemEstoque> form;
};

// Every counter up to the highest number in use: live documents first, the archive when
// there are none; a counter above it (documents deleted since) is never lowered.
TEST_F(ContagemEstoque, ContadoresDoMaiorNumeroEmUso) {
    // The starting values lie on both sides of the numbers in use. For example venda goes up from
    // 5 to 120, while saidainterna at 125 stays above the 122 still found and pedido at 55 has no
    // document at all.
    Preparar("update contador set venda=5,compra=5,pedido=55,producao=9,os=3,orcamento=1,dav=2,maroki=4,"
             "atendimento=6,producaoorcamento=0,saidainterna=125");
    // Sales up to 125 were issued; the last three were deleted, 122 is the highest left.
    Preparar("insert into venda (empresa,numero,tipo) values ('LOJA','SI-00000122/AA','5')");
    // The highest number is sought over all companies for contador and per company for empresa:
    // 120 overall and for LOJA, 100 for FILIAL. The part after the slash does not count. The last
    // row has the CP prefix but type 9, so its 500 goes to pedidofornecedor and not to compra.
    Preparar("insert into venda (empresa,numero,tipo) values ('LOJA','VN-00000099/AA','1'),"
             "('LOJA','VN-00000120/AB','1'),('FILIAL','VN-00000100/AA','1'),('LOJA','CP-00000500/AA','9')");
    // No live purchase exists, so the archived 77 supplies compra. Live sales do exist, so the
    // archived 900 must be ignored even though it is higher.
    Preparar("insert into movihst (empresa,numero,tipo) values ('LOJA','CP-00000077/AA','2'),"
             "('LOJA','VN-00000900/AA','1')");
    Preparar("insert into oshst (empresa,numero,tipo) values ('FILIAL','OS-00000031/AA','0')");
    // Both rows have type 3 and only the prefix tells them apart: OR gives 10 to orcamento, DAV
    // gives 123 to dav. The second number also has no hyphen and no slash part, so the digits must
    // be found without them.
    Preparar("insert into os (empresa,numero,tipo) values ('LOJA','OR-00000010/AA','3'),"
             "('LOJA','DAV0000000123','3')");
    // The OR row competes with the 10 of the service orders for the same counter and loses with 4.
    // The AT row lifts atendimento from 6 to 8.
    Preparar("insert into radiog (empresa,numero,tipo) values ('LOJA','OR-00000004/AA','1'),"
             "('LOJA','AT-00000008/AA','2')");
    Preparar("insert into producao (empresa,numero,tipo) values ('LOJA','OR-00000012/AA','3')");
    // The choice between live and archive is made separately for each scope. Overall there is a
    // live quote, so contador gets 12 and not 15; FILIAL has none of its own, so its counter takes
    // the archived 15.
    Preparar("insert into prodhst (empresa,numero,tipo) values ('FILIAL','OR-00000015/AA','3')");
    Preparar("insert into atendcli (empresa,numero) values ('LOJA','AT-00000044/AA')");
    // The company counters start apart from the global ones. LOJA's numerocompra rises from 50 to
    // 77, and FILIAL, without purchases, keeps 50.
    Preparar("update empresa set numerovenda=50,numerocompra=50,numeroproducaoorcamento=7");
    form->AjustarDados();

    const std::pair<const char *, const char *> globais[] = {
        {"venda", "120"},           // the live sales, not the archive's 900
        {"compra", "77"},           // none live: the archive
        {"pedido", "55"},           // none anywhere: kept
        {"saidainterna", "125"},    // the deleted numbers stay issued
        {"pedidofornecedor", "500"},
        {"os", "31"},
        {"producao", "9"},          // no production order: kept
        {"orcamento", "10"},        // the higher of the service-order and dental quotes
        {"dav", "123"},
        {"atendimento", "8"},
        {"maroki", "44"},
        {"producaoorcamento", "12"},
    };
    for (const auto &[coluna, esperado] : globais) EXPECT_EQ(Contador(coluna), esperado) << coluna;

    const std::tuple<const char *, const char *, const char *> empresas[] = {
        {"LOJA", "numerovenda", "120"},    {"FILIAL", "numerovenda", "100"},
        {"LOJA", "numerocompra", "77"},    {"FILIAL", "numerocompra", "50"},
        {"FILIAL", "numeroordemservico", "31"},
        {"LOJA", "numeroorcamento", "10"}, {"FILIAL", "numeroproducaoorcamento", "15"},
        {"LOJA", "numeroproducaoorcamento", "12"},
    };
    for (const auto &[empresa, coluna, esperado] : empresas)
        EXPECT_EQ(Empresa(empresa, coluna), esperado) << empresa << " " << coluna;
    // The practical result of not lowering a counter: with saidainterna kept at 125 the next
    // number is 126, although 122 is the highest row left. The first eleven characters leave the
    // slash part out.
    EXPECT_EQ(GerarNumeroDocumento("LOJA", "SI", "venda", QString()).left(11), "SI-00000126");
}

// Decides which fiscal rows move the two counters. Rows in Produção count when authorised or still
// pending, so 1000 beats 999; the cancelled 3000 and the Homologação 5000 do not. An empty or null
// danfe counts for numnotafiscaleletronica, as 1000 and 7 show. The 40 goes to the consumer
// counter: its danfe has 65 where that of the 999 has 55.
TEST_F(ContagemEstoque, NumeracaoFiscal) {
    Preparar("insert into danfe (empresa,notafiscal,autorizacao,ambiente,danfe) values "
             "('LOJA','999','Autorizado','Produção','35250100000000000000550010000009991000000000'),"
             "('LOJA','1000','Pendente Autorização','Produção',''),"
             "('LOJA','5000','Autorizado','Homologação',''),"
             "('LOJA','3000','Cancelado','Produção',''),"
             "('FILIAL','40','Autorizado','Produção','35250100000000000000650010000000401000000000'),"
             "('FILIAL','7','Autorizado','Produção',null)");
    for (bool desligado : {true, false}) {
        SCOPED_TRACE(desligado);
        // Counters are not lowered by the repair, so each pass puts them back to 3 first;
        // otherwise one pass could satisfy the next. Emptying cfblob likewise removes the option
        // of the pass before.
        Preparar("update contador set numnotafiscaleletronica=3,numnotafiscalconsumidoreletronica=3");
        Preparar("update empresa set numnotafiscaleletronica=3,numnotafiscalconsumidoreletronica=3");
        Preparar("delete from cfblob");
        if (desligado) Opcao("naocontarnumeracaonfenfce");
        form->AjustarDados();
        const QString nfe = desligado ? "3" : "1000", nfce = desligado ? "3" : "40";
        EXPECT_EQ(Contador("numnotafiscaleletronica"), nfe);
        EXPECT_EQ(Contador("numnotafiscalconsumidoreletronica"), nfce);
        EXPECT_EQ(Empresa("LOJA", "numnotafiscaleletronica"), nfe);
        EXPECT_EQ(Empresa("FILIAL", "numnotafiscaleletronica"), desligado ? "3" : "7");
        EXPECT_EQ(Empresa("FILIAL", "numnotafiscalconsumidoreletronica"), nfce);
        EXPECT_EQ(Empresa("LOJA", "numnotafiscalconsumidoreletronica"), "3");  // none found: kept
    }
}

// One repair run covers several registries at once. The rows are arranged so that each table holds
// something to mend next to something that must stay as it is.
TEST_F(ContagemEstoque, NormalizacoesCadastrosEAtividades) {
    // Three products share FERRAGEM, which must enter grupo once and not three times. TINTAS is
    // registered beforehand and must not be doubled. The products' unit UN is likewise missing
    // from unidade, where SetUp left only CX.
    Produto("A", "LOJA", "FERRAGEM");
    Produto("B", "LOJA", "FERRAGEM");
    Produto("C", "FILIAL", "FERRAGEM");
    Produto("D", "LOJA", "TINTAS");
    Preparar("update estoque set unidade='CX' where codigo='D'");
    Preparar("insert into grupo (descricao) values ('TINTAS')");
    Preparar("insert into vendedor (apelido,tipo,setor) values ('ANA','GERENTE','FILIAL'),('BIA','D''AGUA',null)");
    Preparar("insert into venda (empresa,numero,tipo,data) values ('LOJA','VN-00000001/AA','1','2025-03-10'),"
             "('LOJA','XX-00000002/AA','7','2025-03-11')");
    // An empty type takes that of the head, so it becomes 1, and the wrong 2 under XX-00000002/AA
    // becomes 7; the R is kept and only gets the date. CP-00000003/AA has no head: its type 2
    // comes from the prefix and its date stays null.
    Preparar("insert into vendadet (empresa,numero,tipo,data,codigo) values "
             "('LOJA','VN-00000001/AA','',null,'A'),('LOJA','VN-00000001/AA','R',null,'A'),"
             "('LOJA','XX-00000002/AA','2',null,'A'),('LOJA','CP-00000003/AA','',null,'A')");
    Preparar("insert into seriecp (empresa,codigo,codigobarra) values ('LOJA','A',''),('LOJA','A',null),"
             "('LOJA','A','S1')");
    // ANA's setor is FILIAL, so her record moves there, and the start date 1899-12-30 is treated
    // as missing and replaced by prazoconclusao. BIA has no setor, so her record keeps its company
    // and its real start date.
    Preparar("insert into atendcli (empresa,numero,responsavel,inicio,prazoconclusao) values "
             "('LOJA','AT-00000001/AA','ANA','1899-12-30','2025-03-01 10:00:00'),"
             "('LOJA','AT-00000002/AA','BIA','2025-01-01','2025-03-01 10:00:00')");
    Preparar("insert into andamat (numero,checado) values ('AT-00000001/AA',null),('AT-00000009/AA',null),"
             "('AT-00000009/AA','1')");
    form->AjustarDados();

    // Todas writes a bar after each value and a line break after each row, so these literals fix
    // the row count and the order as well as the contents.
    EXPECT_EQ(Todas("select descricao from grupo order by descricao"), "FERRAGEM|\nTINTAS|\n");
    EXPECT_EQ(Todas("select descricao from funcao order by descricao"), "GERENTE|\n");
    EXPECT_EQ(Todas("select descricao from unidade order by descricao"), "CX|\nUN|\n");
    EXPECT_EQ(Todas("select concat(numero,':',tipo,':',coalesce(data,'-')) from vendadet order by recno"),
              "VN-00000001/AA:1:2025-03-10|\nVN-00000001/AA:R:2025-03-10|\nXX-00000002/AA:7:2025-03-11|\n"
              "CP-00000003/AA:2:-|\n");
    EXPECT_EQ(Todas("select codigobarra from seriecp"), "S1|\n");
    EXPECT_EQ(Todas("select concat(numero,':',empresa,':',coalesce(setor,'-'),':',inicio) from atendcli order by recno"),
              "AT-00000001/AA:FILIAL:FILIAL:2025-03-01 10:00:00|\nAT-00000002/AA:LOJA:-:2025-01-01 00:00:00|\n");
    // The entry without an activity and never checked goes; the others stay.
    EXPECT_EQ(Todas("select concat(numero,':',checado) from andamat order by recno"),
              "AT-00000001/AA:1|\nAT-00000009/AA:1|\n");
}

TEST_F(ContagemEstoque, CustoDosKitsPorOpcao) {
    Produto("MP");
    Preparar("update estoque set precocusto=2.5 where codigo='MP'");
    // With the option on, the cost is the quantity times the product's cost in the company named
    // by empresabaixa: 4 x 2.5 = 10. MP does not exist in OUTRA, so that row stays at 0. With the
    // option off, neither row may change.
    Preparar("insert into kitprima (codigo,empresabaixa,qtde,precocusto) values ('MP','LOJA',4,0),('MP','OUTRA',4,0)");
    form->AjustarDados();
    EXPECT_EQ(Valor("select sum(precocusto) from kitprima"), "0");
    Opcao("producaoalteracustoestoque");
    form->AjustarDados();
    EXPECT_EQ(Todas("select precocusto from kitprima order by recno"), "10|\n0|\n");
}

// Detail rows whose document is gone are logged one by one, deleted and counted.
TEST_F(ContagemEstoque, FragmentosRegistradosEExcluidos) {
    // The second head has no number. It is deleted, which leaves a single sale, but it is not
    // among the lost rows that RegistrosPerdidos counts.
    Preparar("insert into venda (empresa,numero,tipo) values ('LOJA','VN-00000001/AA','1'),('LOJA','',1)");
    // An item belongs to a head only when both company and number agree. A does; B has an unknown
    // number, C the right number in another company and D no company, so these three are lost.
    Preparar("insert into vendadet (empresa,numero,tipo,codigo,qtde,precovenda) values "
             "('LOJA','VN-00000001/AA','1','A',1,10),('LOJA','VN-00000002/AA','1','B',2,3.5),"
             "('FILIAL','VN-00000001/AA','1','C',1,1),('','VN-00000001/AA','1','D',1,1)");
    // Type 1 items, and type 6 ones, dated today are marked: the item without a date is not.
    Preparar("insert into vendadet (empresa,numero,tipo,codigo,qtde,data) values "
             "('LOJA','VN-00000001/AA','6','E',1,curdate()),('LOJA','VN-00000001/AA','6','F',1,'2025-01-01'),"
             "('LOJA','VN-00000001/AA','1','G',1,curdate())");
    // Empty or null flags become F, and an empty or null ativo becomes S. T1, whose cobraricms is
    // T, gets 000 for its empty tributaria, while T2 with F keeps it empty. T3 shows that values
    // already filled in are kept.
    Preparar("insert into estoque (codigo,empresa,cobraricms,cobraricmssn,tributaria,ativo) values "
             "('T1','LOJA','T',null,'',''),('T2','LOJA','F','T','',null),('T3','LOJA','','','060','N')");
    Preparar("insert into produtos (empresa,numero,tipo,codigo) values ('LOJA','OP-00000001/AA','3','P')");
    // The first raw material points at the item just inserted. The second points at record 9999,
    // which does not exist, so it is lost.
    Preparar("insert into matprima (empresa,numero,tipo,codigo,id_produto,qtde) values "
             "('LOJA','OP-00000001/AA','1','M',(select max(recno) from produtos),1),"
             "('LOJA','OR-00000001/AA','1','M',9999,1)");
    form->AnalisarFragmentos();

    // Items B, C and D of the sales plus the raw material of OR-00000001/AA.
    EXPECT_EQ(form->RegistrosPerdidos, 4);
    EXPECT_EQ(Todas("select concat(codigo,'[',contagem,']') from vendadet order by recno"),
              "A[ ]|\nE[C]|\nF[ ]|\nG[C]|\n");
    EXPECT_EQ(Todas("select concat(codigo,cobraricms,cobraricmssn,tributaria,ativo) from estoque order by codigo"),
              "T1TF000S|\nT2FTS|\nT3FF060N|\n");
    EXPECT_EQ(Todas("select concat(codigo,tipo) from matprima order by recno"), "M1|\n");
    EXPECT_EQ(Todas("select tipo from produtos"), "Z|\n");
    EXPECT_EQ(Valor("select count(*) from venda"), "1");
    const QString log = Log("Fragmento");
    EXPECT_TRUE(log.contains("Cod:B  Empresa:LOJA   Numero:VN-00000002/AA  Qtde:2  Valor Unitario:3.500000")) << log.toStdString();
    EXPECT_TRUE(log.contains("Cod:D   Numero:VN-00000001/AA")) << log.toStdString();  // no company part
    EXPECT_TRUE(log.contains("Cod:M  Empresa:LOJA   Numero:OR-00000001/AA")) << log.toStdString();
}

// A serial number stays in stock while it came in more often than it went out.
TEST_F(ContagemEstoque, SeriesEmEstoque) {
    // Entries minus exits, per company and serial number. In LOJA S1 came in twice and left once,
    // so it stays with its last entry, CP-2; S2 came in and left once, so it goes. FILIAL's S2 has
    // no exit there and stays. S9, which left without ever coming in, gives no row.
    Preparar("insert into seriecp (empresa,codigo,codigobarra,numero) values ('LOJA','A','S1','CP-1'),"
             "('LOJA','A','S1','CP-2'),('LOJA','A','S2','CP-3'),('LOJA','A','S3','CP-4'),('FILIAL','A','S2','CP-5')");
    Preparar("insert into serievn (empresa,codigo,codigobarra,numero) values ('LOJA','A','S1','VN-1'),"
             "('LOJA','A','S2','VN-2'),('LOJA','A','S9','VN-3')");
    // A row of the old list without any movement behind it: it must vanish, because serie is built
    // anew and not merely added to.
    Preparar("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','A','VELHA','X')");
    form->AnalisarFragmentos();
    EXPECT_EQ(Todas("select concat(empresa,':',codigobarra,':',numero) from serie order by empresa,codigobarra"),
              "FILIAL:S2:CP-5|\nLOJA:S1:CP-2|\nLOJA:S3:CP-4|\n");
    EXPECT_EQ(Valor("select count(*) from seriecontagem"), "3");
}

// The full count on a small database: the history filled and counted though not asked, the
// lost rows, the balances, the closing message and the timer.
TEST_F(ContagemEstoque, ContagemCompleta) {
    Produto("A");
    Produto("B");
    Produto("A", "FILIAL");
    Preparar("insert into movihst (empresa,numero,tipo) values ('LOJA','CP-00000001/AA','2'),"
             "('LOJA','VN-00000001/AA','1'),('LOJA','VN-00000002/AA','1')");
    Preparar("insert into oshst (empresa,numero,tipo) values ('LOJA','OS-1','0')");
    // For A in LOJA, 2 CX x 12 = 24 come in and 3 go out, which leaves 21. The last item belongs
    // to LOJA's sale, but the update below makes FILIAL its stock company, so the -1 lands there.
    Preparar("insert into dethst (empresa,numero,tipo,codigo,unidade,qtde) values "
             "('LOJA','CP-00000001/AA','2','A','CX',2),('LOJA','VN-00000001/AA','1','A','UN',3),"
             "('LOJA','VN-00000002/AA','1','A','UN',1)");
    Preparar("update dethst set empresabaixa='FILIAL' where numero='VN-00000002/AA'");
    // Only the item with a conclusion date has reached the stock: 5 of B count, and the 7 without
    // a date do not.
    Preparar("insert into prodthst (empresa,numero,tipo,codigo,unidade,qtde,dataconclusao) values "
             "('LOJA','OP-1','Z','B','UN',5,'2025-01-01'),('LOJA','OP-2','Z','B','UN',7,null)");
    Preparar("insert into matphst (empresa,numero,tipo,codigo,unidade,qtde) values ('LOJA','OP-1','1','B','UN',2)");
    // metroquadrado is filled, so 1.5 is taken off and not the quantity 1. B's history is
    // therefore 5 - 2 - 1.5 = 1.5.
    Preparar("insert into osdethst (empresa,numero,tipo,codigo,unidade,qtde,metroquadrado) values "
             "('LOJA','OS-1','0','B','UN',1,1.5)");
    Preparar("insert into venda (empresa,numero,tipo,data) values ('LOJA','CP-00000009/AA','2','2025-03-01')");
    // The first item has its head and adds 10. The second has none: the count must delete it
    // before adding up, or A would end at 81 instead of 31.
    Preparar("insert into vendadet (empresa,numero,tipo,codigo,unidade,qtde,data) values "
             "('LOJA','CP-00000009/AA','2','A','UN',10,'2025-03-01'),('LOJA','CP-00000404/AA','2','A','UN',50,"
             "'2025-03-01')");
    // An order's item still typed as a quote: it counts as a concluded order item.
    Preparar("insert into produtos (empresa,numero,tipo,codigo,unidade,qtde,data,dataconclusao) values "
             "('LOJA','OP-00000007/AA','3','B','UN',4,'2025-03-01','2025-03-02')");
    Preparar("drop table saldohst");  // a database without it: the count makes it

    EXPECT_FALSE(form->CkContarHistorico->isChecked());
    Mostrar(form);
    ClicarBotao(form, "BtSiga");

    // History: 24 in (two boxes) - 3 out; B: 5 concluded - 2 raw material - 1.5 m2; FILIAL: -1.
    EXPECT_EQ(Todas("select concat(codigo,empresa,'=',saldo) from saldohst order by codigo,empresa"),
              "AFILIAL=-1.0000|\nALOJA=21.0000|\nBLOJA=1.5000|\n");
    EXPECT_EQ(Saldo("A"), 31);  // 21 archived + 10 live; the lost 50 is gone
    EXPECT_EQ(Saldo("B"), 5.5);  // 1.5 archived + the order's 4
    EXPECT_EQ(Saldo("A", "FILIAL"), -1);
    EXPECT_EQ(Valor("select count(*) from vendadet"), "1");
    // The full count includes the counter repair: the live CP-00000009/AA decides, not the
    // archived number 1.
    EXPECT_EQ(Contador("compra"), "9");
    ASSERT_FALSE(roteiro->mostradas.isEmpty());
    // Only the start can be compared, since the duration at the end differs from run to run.
    EXPECT_TRUE(roteiro->ultimoTexto().startsWith("ANA, foram detectados registros perdidos em seus arquivos, estes "
                                                  "registros foram colocados no arquivo de Log, Qtde=1 !!! Duração da "
                                                  "Contagem = "))
        << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(form->Etapa->Posicao(), 8);
    // The recount's steps moved the form's own gauge to its end.
    EXPECT_GT(form->Progresso->Maximo(), 1);
    EXPECT_EQ(form->Progresso->Posicao(), form->Progresso->Maximo());
    EXPECT_TRUE(form->PnProgresso->isVisibleTo(form));
    EXPECT_TRUE(form->TempoSaida->isActive());
    EXPECT_TRUE(Log("Contagem Saldo").contains("Duração da Contagem = "));

    // Once more with nothing lost: the label says so and the history, not asked, is kept.
    roteiro->mostradas.clear();
    // The marker 100 shows whether the history was counted again. If it is kept, B gets 100 + 4 =
    // 104; if it is rebuilt from the archive, 1.5 + 4 = 5.5.
    Preparar("update saldohst set saldo=100 where codigo='B'");
    ClicarBotao(form, "BtSiga");
    EXPECT_TRUE(roteiro->mostradas.isEmpty());
    EXPECT_TRUE(form->LbProgresso->text().startsWith("ANA, contagem concluída com sucesso !!! duração da contagem = "));
    EXPECT_EQ(Saldo("B"), 104);
    // Asked for, the history is counted again.
    form->CkContarHistorico->setChecked(true);
    ClicarBotao(form, "BtSiga");
    EXPECT_EQ(Saldo("B"), 5.5);
}

// Another station counting holds the lock: this one says so and changes nothing.
TEST_F(ContagemEstoque, UmaContagemDeCadaVez) {
    Produto("A");
    // MySQL grants a named lock to a connection, and the same connection could take it twice. The
    // other station is therefore played by the test database's own connection.
    QSqlQuery q(banco->conexao());
    // The name of the database is part of the lock's name, so counts in different databases do not
    // wait for each other.
    const QString trava = ColocarAspas(banco->nome() + ".contagemsaldo");
    ASSERT_TRUE(q.exec("select get_lock(" + trava + ",10)"));
    // Waits one second for the lock instead of the usual 600; TearDown puts the usual value back.
    TravaBanco::Espera = 1;
    EXPECT_FALSE(form->ContagemCompleta());
    EXPECT_TRUE(roteiro->ultimoTexto().startsWith("Outra estação está executando a contagem de estoque"));
    EXPECT_EQ(Saldo("A"), 999);
    EXPECT_EQ(Valor("select count(*) from saldohst"), "0");
    q.exec("do release_lock(" + trava + ")");
}

TEST_F(ContagemEstoque, TelaEAltS) {
    Produto("A");
    // An item without a head. AnalisarFragmentos would delete it, so the 50 in the balance further
    // down shows that Alt+S skips that step.
    Preparar("insert into vendadet (empresa,numero,tipo,codigo,unidade,qtde,data) values "
             "('LOJA','CP-00000404/AA','2','A','UN',50,'2025-03-01')");
    EXPECT_EQ(form->windowTitle(), "Contagem de Estoque");
    EXPECT_EQ(form->BtSiga->toolTip(), "Executar ( Alt + S )");
    EXPECT_EQ(form->BtSaida->toolTip(), "Saída ( esc )");
    EXPECT_FALSE(form->PnProgresso->isVisibleTo(form));
    EXPECT_EQ(form->TempoSaida->interval(), 20000);
    form->FormShow();
    EXPECT_TRUE(form->Memo1->toPlainText().startsWith("1 - só é necessário contar histórico"));
    form->resize(form->PnGeral->sizeHint() + QSize(20, 30));
    SalvarTela(form, "TFrmContagemEstoque");
    Mostrar(form);  // the keys go to the window the user has in front

    // Alt+S: only the recount (the orphan item still counts), then the form closes.
    Tecla(form, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(Saldo("A"), 50);
    EXPECT_EQ(Valor("select count(*) from vendadet"), "1");
    // Closing may delete the form or only mark it closed. The null test has to come first, or
    // Fechada would be called on a form that is gone.
    EXPECT_TRUE(form.isNull() || form->Fechada());

    // Shown with the history flag, modal for "M".
    QPointer<TFrmContagemEstoque> outra = new TFrmContagemEstoque;
    bool historico = false;
    // Stands in for the modal loop, which would otherwise block the test. The box is read here
    // because this is the moment at which the user would see the form.
    const ui::ZvForm::ExecutorModal anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        if (f == outra) historico = outra->CkContarHistorico->isChecked();
        return int(QDialog::Rejected);
    });
    outra->MostraContagem(true, "M");
    // The lambda refers to local variables, so it must be taken out again before they go out of
    // scope.
    ui::ZvForm::DefinirExecutorModal(anterior);
    EXPECT_TRUE(historico);
    delete outra.data();
}

}  // namespace
