// A busy month in small: a few hundred sales, service orders and purchases whose items, receivables,
// NF-e records, partners and taxes vary from document to document, gathered by blocks C, D and E
// and written whole. The file must stay byte for byte what the generation wrote when the reference
// was taken (see referencia_arquivo.h).
#include "ambiente_sped.h"
#include "referencia_arquivo.h"

#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "platform/comum/diasdata.h"
#include "sped/writer/ZvEFDBloco_0_Class.h"
#include "support/roteiro.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace zv;
using namespace zv::teste;

namespace {

class MesMovimentado : public BancoSped {
protected:
    void SetUp() override {
        BancoSped::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        CriarTabelasMovimento();
        for (auto cria : {&TGenericoDb::CriaRegistroE116, &TGenericoDb::CriaRegistroE250})
            (catalogo.get()->*cria)(nullptr);
        geracao->CriarTabelasTemporarias();
        Encher();

        PeriodoMarco();
        geracao->TiposMovimento = QStringLiteral("012S");
        geracao->CnpjEmpresa = QStringLiteral("12345678000195");
        geracao->UfEmpresa = QStringLiteral("PR");
        geracao->Bloco0 = true;
        geracao->BlocoC = geracao->BlocoD = geracao->BlocoE = true;
    }

    // Every column is a function of the row's number, so that neighbouring documents differ in
    // model, number, partner, taxes, items and receivables.
    // Profile B of March 2025 written into the test's folder.
    void PrepararPerfilBDeMarco() {
        geracao->Opcoes.PerfilB = true;
        escritor->Bloco_0()->ObterRegistro0000()->COD_VER = sped::vl014;
        escritor->SetPath(pasta.path());
        escritor->SetArquivo(QStringLiteral("SpedFiscal.txt"));
        escritor->SetDT_INI(DiasDeData(QDate(2025, 3, 1)));
        escritor->SetDT_FIN(DiasDeData(QDate(2025, 3, 31)));
    }
    void ConferirComAReferenciaDoPerfilB() {
        QFile escrito(pasta.path() + QStringLiteral("/SpedFiscal.txt")),
            referencia(PastaReferencias() + QStringLiteral("/MesMovimentado.PerfilBComResumosDiarios.txt"));
        ASSERT_TRUE(escrito.open(QIODevice::ReadOnly) && referencia.open(QIODevice::ReadOnly));
        EXPECT_TRUE(escrito.readAll() == referencia.readAll());
    }

    void Encher() {
        Preparar("insert into unidade (descricao) values ('UN'),('KG'),('L')");
        Preparar("insert into cidade (cidade,cidadecodigo) values ('Curitiba','4106902'),('Sao Paulo','3550308')");
        Preparar("insert into natureza (codigo,descricao,contanaliticacontabil) values ('5102','Venda','3.1.1'),"
                 "('1102','Compra','1.1.4'),('1353','Frete','3.1.01'),('6102','Venda fora',''),"
                 "('3102','Importação','1.1.3')");
        Preparar("insert into cliente (fantasia,empresa,codigoparticipante,uf,cgc,cpf,cidade) select "
                 "concat('CLIENTE ',seq),'LOJA',concat('C',seq),elt(1+seq%4,'PR','SP','SC','RJ'),"
                 "if(seq%2=0,concat('11.222.333/000',seq,'-81'),''),if(seq%2=1,'111.222.333-44',''),'Curitiba' "
                 "from seq_0_to_6");
        Preparar("insert into fornec (fantasia,empresa,codigoparticipante,uf,cgc,cidade) select "
                 "concat('FORN ',seq),'LOJA',concat('F',seq),elt(1+seq%3,'PR','SC','SP'),"
                 "if(seq=0,'12.345.678/0001-95',concat('55.555.555/000',seq,'-55')),'Curitiba' from seq_0_to_4");
        Preparar("insert into fornec (fantasia,codigoparticipante,uf,cidade) values "
                 "('TELEFONICA','77','SP','Sao Paulo'),('TRANSPORTADORA','88','PR','Curitiba'),"
                 "('COPEL','99','PR','Curitiba')");
        Preparar("insert into estoque (codigo,empresa,descricao,unidade,tipoproduto,ncm) select concat('P',seq),"
                 "'LOJA',concat('Produto ',seq),elt(1+seq%2,'UN','KG'),'Mercadoria','96081000' from seq_1_to_12");
        Preparar("insert into estoque (codigo,empresa,descricao,unidade,tipoproduto) values "
                 "('SRV','LOJA','Instalação','UN','Serviço'),('GAS','LOJA','Gasolina','L','Mercadoria')");

        // Sales (type 1) and purchases (type 2) of the company.
        Preparar("insert into venda (empresa,maquina,numero,cliente,data,emissao,total,tipo,frete,acrescimototal,"
                 "nf,cupomfiscal,serie,modelo,natureza,importacao,ValorBCIcms,ValorIcms,ValorBCIcmsST,ValorIcmsST,"
                 "danfe,tiponota,tipoemissaonota,vfcpufdest,vicmsufdest,vicmsufremet) select 'LOJA','01',"
                 "if(seq%23=0,concat('VN',lpad(seq,4,'0'),'CV'),concat('VN',lpad(seq,4,'0'))),"
                 "if(seq%17=0,'AVULSO',if(seq%6=0,concat('FORN ',seq%5),concat('CLIENTE ',seq%7))),"
                 "'2025-03-01'+interval seq%28 day,"
                 "if(seq%29=0,'2024-03-05 10:00:00',if(seq%19=0,'2025-02-20 09:00:00',"
                 "concat('2025-03-01'+interval seq%28 day,' 10:00:00'))),"
                 "10*(seq%9+1)+0.37*seq,if(seq%6=0,'2','1'),if(seq%8=0,5,0),if(seq%10=0,2.5,0),"
                 "if(seq%13=0,'',concat(seq)),if(seq%13=0 or seq%11=0,concat(100+seq),''),"
                 "if(seq%37=0,'890','1'),elt(1+seq%4,'55','01','65',''),"
                 "if(seq%41=0,'1603',if(seq%6=0,elt(1+seq%4,'1102','2102','1410','3102'),"
                 "elt(1+seq%3,'5102','6102','5405'))),if(seq%6=0 and seq%4=3,7.5,0),"
                 "if(seq%3=0,10*(seq%9+1),0),if(seq%3=0,1.8*(seq%9+1),0),"
                 "if(seq%7=0,13*(seq%9+1),0),if(seq%7=0,0.5*(seq%9+1),0),"
                 "if(seq%4=0 and seq%8<>4,concat('4125031234567800019555001',lpad(seq,19,'0')),''),"
                 "if(seq%14=0,'E',''),if(seq%15=0,'P',''),if(seq%9=0,1.1,0),if(seq%9=0,2.2,0),if(seq%9=0,0.5,0) "
                 "from seq_1_to_240");
        // Items: one to four per document, some returned ('R'), some without nature, in an order
        // that is not the order of their codes.
        Preparar("insert into vendadet (empresa,maquina,numero,tipo,codigo,unidade,qtde,total,natureza,sittrib,"
                 "icms,ipi,vlipi,ipicst,vldesconto,reducaobase,ValorBCIcms,ValorIcms,ValorBCIcmsST,ValorIcmsST,"
                 "icmssubstituicao,reducaoicmssubstituicao,mva,valorfrete,piscst,pisvbc,pisppis,pisvpis,cofcst,"
                 "cofvbc,cofpcofins,cofvcofins,pisstvpis,cofstvcofins) select v.empresa,'01',v.numero,"
                 "if(k.seq=3 and v.recno%5=0,'R',v.tipo),concat('P',1+(v.recno*7+k.seq*5)%12),"
                 "elt(1+k.seq%2,'UN','KG'),k.seq,5*k.seq+v.recno%3+0.25,if(k.seq=2,'',v.natureza),"
                 "elt(1+(v.recno+k.seq)%6,'000','010','060','040','020','090'),"
                 "elt(1+(v.recno+k.seq)%5,18,12,0,7,17.995),if(v.tipo='2',10,0),if(v.tipo='2' and k.seq=1,1.5,0),"
                 "if(v.tipo='2','50',''),0.1*k.seq,if((v.recno+k.seq)%6=4,10,0),"
                 "if(v.recno%2=0,5*k.seq,0),if(v.recno%2=0,0.9*k.seq,0),if((v.recno+k.seq)%6=1,6*k.seq,0),"
                 "if((v.recno+k.seq)%6=1,1.08*k.seq,0),if((v.recno+k.seq)%6=1,18,0),if(v.recno%4=1,5,0),"
                 "if((v.recno+k.seq)%6=1,0.4,0),if(k.seq=1,0.75,0),'01',5*k.seq,1.65,0.08*k.seq,'01',5*k.seq,7.6,"
                 "0.38*k.seq,if(v.recno%12=0,0.01,0),if(v.recno%12=0,0.02,0) "
                 "from venda v join seq_1_to_4 k on k.seq<=1+v.recno%4 where v.empresa='LOJA'");
        // A service item in a few documents; the same code twice in another.
        Preparar("insert into vendadet (empresa,maquina,numero,tipo,codigo,unidade,qtde,total,sittrib,icms) "
                 "select empresa,'01',numero,tipo,'SRV','UN',1,30,'000',0 from venda where recno%43=0");
        Preparar("insert into vendadet (empresa,maquina,numero,tipo,codigo,unidade,qtde,total,natureza,sittrib,icms,"
                 "piscst,pisvpis) select empresa,'01',numero,tipo,'P3','UN',2,7,natureza,'000',18,'02',0.5 "
                 "from venda where recno%16=5");
        // An item taxed in full carries a rate, so that every item reaches its document's analytic lines.
        Preparar("update vendadet set icms=12 where empresa='LOJA' and icms=0 and sittrib in ('000','010','020')");
        // Items stored with the number in another case and with trailing blanks.
        Preparar("update vendadet set numero=concat(lower(numero),'  ') where numero like 'VN%3' and tipo<>'R'");

        // Service orders: their own numbers, and a few sharing a sale's number.
        Preparar("insert into os (empresa,maquina,numero,cliente,data,emissao,total,tipo,nf,serie,modelo,natureza,"
                 "danfe,acrescimototal) select 'LOJA','01',if(seq%5=0,concat('VN',lpad(seq,4,'0')),"
                 "concat('OS',seq)),concat('CLIENTE ',seq%7),'2025-03-01'+interval seq%28 day,"
                 "concat('2025-03-01'+interval seq%28 day,' 15:00:00'),20+seq,'0',concat(500+seq),'1',"
                 "elt(1+seq%2,'55','01'),'5102','',if(seq%4=0,1,0) from seq_1_to_30");
        Preparar("insert into osdet (empresa,maquina,numero,tipo,codigo,unidade,qtde,total,natureza,sittrib,icms,"
                 "vldesconto,ValorBCIcms,ValorIcms,pisvpis,cofvcofins) select o.empresa,'01',o.numero,'0',"
                 "concat('P',1+(o.recno*3+k.seq)%12),'un',k.seq,4*k.seq+1,if(k.seq=1,'','5102'),"
                 "elt(1+(o.recno+k.seq)%3,'000','040','060'),if((o.recno+k.seq)%3=0,18,0),0.2,"
                 "if((o.recno+k.seq)%3=0,4*k.seq+1,0),if((o.recno+k.seq)%3=0,0.72*k.seq+0.18,0),0.03,0.14 "
                 "from os o join seq_1_to_3 k on k.seq<=1+o.recno%3");

        // Purchases kept in the stock movements, fuel among them.
        Preparar("insert into moviment (numero,cliente,data,emissao,total,tipo,empresa,acrescimototal,nf,cupom,serie,"
                 "natureza) select concat('CP',seq),concat('FORN ',seq%5),'2025-03-01'+interval seq*2 day,"
                 "'2025-03-01 08:00:00'+interval seq*2 day,100*seq,'2','LOJA',0,concat(900+seq),'','1','1652' "
                 "from seq_1_to_10");
        Preparar("insert into tanque (codigo,nome,empresa,capacidade) values ('GAS','TANQUE 1','LOJA',15000),"
                 "('GAS','TANQUE 2','LOJA',5000)");
        Preparar("insert into movdet (numero,empresa,tipo,tanque,qtde,total,natureza,sittrib,icms,ValorBCIcms,"
                 "ValorIcms) select m.numero,'LOJA','2',if(k.seq=1,elt(1+m.recno%3,'TANQUE 1','TANQUE 2',''),''),"
                 "10*k.seq,50*k.seq,if(k.seq=2,'','1652'),elt(1+k.seq%2,'000','060'),if(k.seq=2,12,0),"
                 "if(k.seq=2,100,0),if(k.seq=2,12,0) from moviment m join seq_1_to_2 k on k.seq<=1+m.recno%2");

        // Receivables: none, one of type 1 or 2, or two instalments.
        Preparar("insert into recpag (documento,empresa,tipo) select concat(numero,'/1'),empresa,"
                 "elt(1+recno%2,'1','2') from venda where recno%3=0");
        Preparar("insert into recpag (documento,empresa,tipo) select concat(numero,'/',k.seq),empresa,'4' "
                 "from venda join seq_1_to_2 k where recno%5=0");
        Preparar("insert into recpag (documento,empresa,tipo) select concat(numero,'/1'),empresa,'2' from moviment "
                 "where recno%2=0");
        // NF-e records: for documents without a key of their own, twice for some; denied ones.
        Preparar("insert into danfe (numero,empresa,danfe) select numero,empresa,"
                 "concat('4125039999999900019955001',lpad(recno,19,'0')) from venda where recno%4 in (1,3)");
        Preparar("insert into danfe (numero,empresa,danfe) select numero,empresa,"
                 "concat('4125038888888800018855001',lpad(recno,19,'0')) from venda where recno%8=1");
        Preparar("insert into danfe (numero,empresa,danfe) select numero,'LOJA',"
                 "concat('4125037777777700017755001',lpad(recno,19,'0')) from moviment where recno%3=0");
        Preparar("insert into danfe (numero,empresa,danfe,autorizacao,datahora,notafiscal) values "
                 "('D1','LOJA','41250312345678000195550010000009011000009011','Denegada','2025-03-20 09:00:00',"
                 "'000.901'),('D2','LOJA','41250312345678000195550010000009021000009021','Denegada',"
                 "'2025-03-21 09:00:00','902')");

        // Another company's documents with the same numbers: never part of this run.
        Preparar("insert into venda (empresa,numero,cliente,data,emissao,total,tipo,nf,serie,modelo,natureza) "
                 "select 'OUTRA',numero,cliente,data,emissao,total,tipo,nf,serie,modelo,natureza from venda "
                 "where recno%10=2");
        Preparar("insert into vendadet (empresa,numero,tipo,codigo,unidade,qtde,total,sittrib,icms) select "
                 "'OUTRA',numero,tipo,'P9','UN',1,99,'000',18 from venda where recno%10=2 and empresa='LOJA'");

        // Bills: electricity (C500), communication (D500) and transport (D100).
        Preparar("insert into venda (empresa,maquina,numero,cliente,data,emissao,total,tipo,nf,serie,modelo,"
                 "natureza,ValorBCIcms,ValorIcms,acrescimototal,danfe) values "
                 "('LOJA','01','E1','COPEL','2025-03-15','2025-03-14 00:00:00',500,'2','9001','1','06','1253',500,"
                 "85,0,''),('LOJA','01','T1','TELEFONICA','2025-03-10','2025-03-09 00:00:00',100,'2','1001','1',"
                 "'22','1303',100,25,10,''),('LOJA','01','T2','TELEFONICA','2025-03-11','2025-03-10 00:00:00',60,"
                 "'2','1002','1','21','1303',0,0,0,''),('LOJA','01','F1','TRANSPORTADORA','2025-03-12',"
                 "'2025-03-11 00:00:00',300,'S','3001','1','57','1353',300,36,0,"
                 "'41250312345678000195570010000030011000030010'),('LOJA','01','F2','TRANSPORTADORA',"
                 "'2025-03-13','2025-03-12 00:00:00',80,'S','08','1','08','5353',80,9.6,0,'')");
        Preparar("insert into vendadet (empresa,maquina,numero,tipo,codigo,unidade,qtde,total,natureza,sittrib,"
                 "icms,ValorBCIcms,ValorIcms,pisvpis,cofvcofins,vldesconto) values "
                 "('LOJA','01','E1','2','ENERGIA','UN',1,500,'1253','000',17,500,85,3.25,15,0),"
                 "('LOJA','01','T1','2','LINHA','UN',1,60,'1303','000',25,60,15,0.39,1.8,0),"
                 "('LOJA','01','T1','2','LINHA','UN',1,40,'','040',0,0,0,0.26,1.2,0),"
                 "('LOJA','01','T2','2','LINHA','UN',1,60,'1303','090',0,0,0,0,0,0),"
                 "('LOJA','01','F1','S','FRETE','UN',1,300,'1353','000',12,300,36,0,0,5),"
                 "('LOJA','01','F2','S','FRETE','UN',1,80,'5353','000',12,80,9.6,0,0,0)");
        // Consumer notes on model 02, two series over a few days.
        Preparar("insert into venda (empresa,maquina,numero,cliente,data,emissao,total,tipo,nf,serie,modelo,"
                 "natureza,cupomfiscal,tiponota) select 'LOJA','01',concat('N',seq),concat('CLIENTE ',seq%7),"
                 "'2025-03-01'+interval seq%3 day,concat('2025-03-01'+interval seq%3 day,' 08:00:00'),3*seq,'1',"
                 "lpad(200+seq,6,'0'),elt(1+seq%2,'02','D1'),'02','5102','','' from seq_1_to_12");
        Preparar("insert into vendadet (empresa,maquina,numero,tipo,codigo,unidade,qtde,total,natureza,sittrib,icms,"
                 "ValorBCIcms,ValorIcms,pisvpis,cofvcofins,vldesconto,reducaobase) select 'LOJA','01',"
                 "concat('N',s.seq),'1',concat('P',1+(s.seq+k.seq)%4),'UN',k.seq,3*k.seq,if(k.seq=1,'','5102'),"
                 "elt(1+(s.seq+k.seq)%2,'000','040'),if((s.seq+k.seq)%2=0,18,0),if((s.seq+k.seq)%2=0,3*k.seq,0),"
                 "if((s.seq+k.seq)%2=0,0.54*k.seq,0),0.02,0.09,0.1,if(s.seq=4,20,0) "
                 "from seq_1_to_12 s join seq_1_to_2 k");

        // Each document's total is what its items carry (goods, IPI, freight and ST) with its
        // surcharge and, for a sale or purchase, its import amount, as an NF-e adds it up; items
        // are found by number, in whichever table keeps them.
        QStringList selects;
        for (const char *tabela : {"vendadet", "osdet", "movdet"})
            selects << QStringLiteral("select numero,empresa,tipo,total+ifnull(vlipi,0)+ifnull(valorfrete,0)+"
                                      "ifnull(ValorIcmsST,0) as valor from %1").arg(QLatin1String(tabela));
        const struct {
            const char *tabela, *importacao;
        } documentos[] = {{"venda", "+ifnull(d.importacao,0)"}, {"os", ""}, {"moviment", ""}};
        for (const auto &d : documentos)
            Preparar(QStringLiteral("update %1 d set total=round(ifnull(d.acrescimototal,0)%2+(select "
                                    "ifnull(sum(i.valor),0) from (%3) i where i.numero=d.numero and "
                                    "i.empresa=d.empresa and i.tipo<>'R'),2) where d.empresa='LOJA'")
                         .arg(QLatin1String(d.tabela), QLatin1String(d.importacao),
                              selects.join(QStringLiteral(" union all "))));
    }

    void Gerar() {
        geracao->AbrirDocumentos();
        geracao->GerarBlocoC();
        geracao->GerarBlocoD();
        geracao->GerarBlocoE();
        escritor->Bloco_0()->ObterRegistro0000()->COD_VER = sped::vl014;
        GravarArquivoMarco(pasta.path());
    }

    QTemporaryDir pasta;
};

TEST_F(MesMovimentado, PerfilBComResumosDiarios) {
    geracao->Opcoes.PerfilB = true;
    Gerar();
    EXPECT_GT(geracao->QuantidadeDocumentos, 200);
}

// Block C handed to the writer in portions as it is gathered (here every 7 documents) holds only
// the last portion's records and writes the same file, byte for byte, as the month held whole.
TEST_F(MesMovimentado, PorcoesDoBlocoCDaoOMesmoArquivo) {
    PrepararPerfilBDeMarco();
    geracao->DocumentosPorPorcao = 7;
    geracao->AbrirDocumentos();
    geracao->GerarBlocoC();
    EXPECT_LT(escritor->Bloco_C()->ObterRegistroC001()->RegistroC100.Count(), 7);
    geracao->GerarBlocoD();
    geracao->GerarBlocoE();
    escritor->GravarArquivo();
    EXPECT_FALSE(QFile::exists(escritor->NomeArquivoPorcoes()));
    ConferirComAReferenciaDoPerfilB();
}

// One document per portion: block D's bills are handed over as they are gathered too, each family
// into its own place, and the file is still the month held whole.
TEST_F(MesMovimentado, PorcoesDeUmDocumentoNosBlocosCED) {
    PrepararPerfilBDeMarco();
    geracao->DocumentosPorPorcao = 1;
    geracao->AbrirDocumentos();
    geracao->GerarBlocoC();
    geracao->GerarBlocoD();
    const sped::TRegistroD001 &d001 = *escritor->Bloco_D()->ObterRegistroD001();
    EXPECT_EQ(d001.RegistroD100.Count() + d001.RegistroD500.Count(), 0);
    geracao->GerarBlocoE();
    escritor->GravarArquivo();
    EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("*.tmp"), QStringLiteral("*.d100"),
                                              QStringLiteral("*.d500")}, QDir::Files).isEmpty());
    ConferirComAReferenciaDoPerfilB();
}

TEST_F(MesMovimentado, PerfilAComNotasDoConsumidorERetido) {
    geracao->Opcoes.PerfilA = true;
    Preparar("insert into cfblob (nome,status) values ('CalcularIcmsRetido','T')");
    Gerar();
}

// Profile C keeps the item lines out; a company database without stock movements.
TEST_F(MesMovimentado, PerfilCSemMovimentosDeEstoque) {
    geracao->Opcoes.PerfilC = true;
    Preparar("drop table movdet");
    Preparar("drop table moviment");
    Preparar("drop table tanque");
    Gerar();
}

}  // namespace

// The whole run as the screen's "Siga" makes it, every block ticked, over the busy month with a
// February purchase counted into the inventory: the file stays byte for byte its reference.
TEST_F(MesMovimentado, ExecucaoComTodosOsBlocos) {
    catalogo->CriaSped1200_1210(nullptr);
    catalogo->CriaFormaPag(nullptr);
    TiposEntradaEstoque = "247BFZ";
    TiposSaidaEstoque = "01568AHLPU";
    TiposSemEstoque = "39CDEGISNMRTXVYKJW";
    CodigoMaquina = "a0";
    Preparar("update estoque set precocusto=2.5+codigo like 'P1%',saldo=3 where empresa='LOJA'");
    Preparar("insert into venda (numero,empresa,tipo,cliente,data,emissao,nf,modelo,total) values "
             "('FEV','LOJA','2','FORN 1','2025-02-10','2025-02-10 09:00:00','77','',90)");
    Preparar("insert into vendadet (numero,empresa,tipo,codigo,qtde,unidade,data,total) select 'FEV','LOJA','2',"
             "concat('P',seq),seq,'UN','2025-02-10',seq*5 from seq_1_to_9");
    Preparar("insert into sped1200_1210 (registro,empresa,data,COD_AJ_APUR,SLD_CRED,CRED_APR,CRED_RECEB,CRED_UTIL,"
             "SLD_CRED_FIM) values ('1200','LOJA','2025-03-31','PR000001',10,5,0,3,12)");
    geracao->Opcoes.Empresa = "LOJA";
    geracao->Opcoes.Inicio = "01/03/2025";
    geracao->Opcoes.Fim = "31/03/2025";
    geracao->Opcoes.DataInventario = "28/02/2025";
    geracao->Opcoes.TiposMarcados = {"Venda", "Compra", QString::fromUtf8("Ordem de Serviço"), "Frete/Remessa"};
    geracao->Opcoes.BlocosMarcados = {"Bloco 0", "Bloco C", "Bloco D", "Bloco E", "Bloco H", "Bloco K",
                                      "Bloco 1", "Bloco 9"};
    geracao->Opcoes.PerfilA = true;
    geracao->DocumentosPorPorcao = 50;
    RoteiroMensagens roteiro;
    QString caminho;
    EXPECT_FALSE(Cancelou([&] { caminho = geracao->Executar(); }));
    ASSERT_FALSE(caminho.isEmpty());
    ConferirReferencia(caminho);
    // The run wrote its own criticisms too: they are part of what it gives the screen.
    EXPECT_FALSE(criticas.isEmpty());
}
