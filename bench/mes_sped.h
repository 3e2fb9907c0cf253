#pragma once
// A company's month for the tax-file benchmarks: the tables the generation reads, made by the
// program's own creators, a month of sales of 5 items each (a quarter of them model 01, whose
// items become C170 lines) with one communication bill and one freight bill per hundred sales,
// filled on the server from its number sequences a slice at a time; and the gathering of blocks
// C, D and E with the file written, as the generation's sections do it.
#include "medidas.h"

#include "platform/comum/diasdata.h"
#include "schema/genericodb.h"
#include "sped/GeracaoSpedBlocoC_p.h"
#include "sped/GeracaoSpedFiscal.h"
#include "tests/sped/tabelas_movimento.h"

#include <QtCore/QDate>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <malloc.h>

namespace zv::bench {

constexpr int kItensSped = 5;

inline bool ExecSped(QSqlDatabase &db, const QString &sql) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    std::fprintf(stderr, "bench: %s\n%s\n", qPrintable(q.lastError().text()), qPrintable(sql.left(200)));
    return false;
}

// The catalogue's tables (created by the program's own creators).
inline void CriarTabelasSped() {
    zv::TGenericoDb *c = zv::GenericoDb;
    for (auto cria : {&zv::TGenericoDb::CriaEmpresa, &zv::TGenericoDb::CriaCliente, &zv::TGenericoDb::CriaFornec,
                      &zv::TGenericoDb::CriaCidade, &zv::TGenericoDb::CriaPais, &zv::TGenericoDb::CriaEstoque,
                      &zv::TGenericoDb::CriaUnidade, &zv::TGenericoDb::CriaNatureza, &zv::TGenericoDb::CriaVenda,
                      &zv::TGenericoDb::CriaVendaDet, &zv::TGenericoDb::CriaOs, &zv::TGenericoDb::CriaOsDet,
                      &zv::TGenericoDb::CriaDanfe, &zv::TGenericoDb::CriaRecPag})
        (c->*cria)(nullptr);
}

// The tables the catalogue does not hold, the company, `clientes` customers and `produtos`
// products.
inline bool PrepararComunsSped(QSqlDatabase &db, int clientes = 500, int produtos = 1000) {
    const QString c = QString::number(clientes), p = QString::number(produtos);
    return ExecSped(db, "create table if not exists moviment (recno int auto_increment primary key, numero varchar(20), "
                        "cliente varchar(60), data date, emissao datetime, total double(16,2), tipo varchar(1), "
                        "empresa varchar(15), acrescimototal double(16,2), descontototal double(16,2), nf varchar(25), "
                        "cupom varchar(10), serie varchar(3), natureza varchar(10), index EmpData (empresa,data))") &&
           ExecSped(db, zv::teste::SqlTabelaMovdet) && ExecSped(db, zv::teste::SqlTabelaTanque) &&
           ExecSped(db, zv::teste::SqlTabelaCfblob) &&
           ExecSped(db, "insert into empresa (descricao,RazaoSocial,cnpj,SiglaEstado) values ('LOJA','Loja Ltda',"
                        "'12.345.678/0001-95','PR')") &&
           ExecSped(db, "insert into unidade (descricao) values ('UN')") &&
           ExecSped(db, "update natureza set contanaliticacontabil='3.1.1' where codigo='5102'") &&
           ExecSped(db, "insert into cliente (fantasia,empresa,codigoparticipante,uf,cgc) select concat('CLIENTE ',seq),"
                        "'LOJA',concat('C',seq),'PR','' from seq_1_to_" + c) &&
           ExecSped(db, "insert into estoque (codigo,empresa,descricao,unidade,tipoproduto) select concat('P',seq),'LOJA',"
                        "concat('Produto ',seq),'UN','Mercadoria' from seq_1_to_" + p) &&
           ExecSped(db, "insert into fornec (fantasia,codigoparticipante,uf,cidade) values "
                        "('TELEFONICA','77','SP','Sao Paulo'),('TRANSPORTADORA','88','PR','Curitiba')") &&
           ExecSped(db, "insert into cidade (cidade,cidadecodigo) values ('Curitiba','4106902')");
}

// The month sizes named on the command line, else the bench's own; at most twelve (a month each).
inline QList<int> TamanhosSped(int argc, char **argv, const QList<int> &padrao) {
    QList<int> tamanhos;
    for (int i = 1; i < argc; ++i)
        if (const int n = QByteArray(argv[i]).toInt(); n > 0) tamanhos << n;
    if (tamanhos.isEmpty()) tamanhos = padrao;
    if (tamanhos.size() > 12) tamanhos.resize(12);
    return tamanhos;
}

inline QString MesSped(int mes) { return QString("2025-%1").arg(mes, 2, 10, QChar('0')); }
inline QString PrimeiroDiaSped(int mes) { return MesSped(mes) + "-01"; }
inline QString UltimoDiaSped(int mes) {
    return QDate(2025, mes, 1).addMonths(1).addDays(-1).toString("yyyy-MM-dd");
}

// One month of `vendas` sales, numbered apart from the other months', to the customers and
// products of PrepararComunsSped: half a million sales take seconds, not minutes.
inline bool PrepararMesSped(QSqlDatabase &db, int mes, int vendas, int clientes = 500, int produtos = 1000) {
    const QString mm = QString("%1").arg(mes, 2, 10, QChar('0'));
    const QString numero = "concat('VN','" + mm + "',lpad(s.seq,7,'0'))";
    const QString dia = "date_add('" + MesSped(mes) + "-01',interval s.seq%28 day)";
    const QString chave = "concat('4125','" + mm + "','1234567800019555001',lpad(s.seq,19,'0'))";
    constexpr int kFatia = 50000;
    for (int i = 0; i < vendas; i += kFatia) {
        const QString s = QString(" from seq_%1_to_%2 s").arg(i).arg(std::min(i + kFatia, vendas) - 1);
        if (!ExecSped(db, "insert into venda (empresa,maquina,numero,cliente,data,emissao,total,tipo,frete,acrescimototal,"
                          "nf,cupomfiscal,serie,modelo,natureza,importacao,ValorBCIcms,ValorIcms,ValorBCIcmsST,ValorIcmsST,"
                          "danfe,tiponota,tipoemissaonota) select 'LOJA','01'," + numero + ",concat('CLIENTE ',1+s.seq%" +
                              QString::number(clientes) + ")," + dia + ",concat(" + dia +
                              ",' 10:00:00'),50,'1',0,0,s.seq+1,'','1',if(s.seq%4=3,'01','55'),"
                              "'5102',0,50,9,0,0,if(s.seq%4=3,''," + chave + "),'S',''" + s + " order by s.seq") ||
            !ExecSped(db, "insert into danfe (numero,empresa,danfe) select " + numero + ",'LOJA'," + chave + s +
                              " where s.seq%4<>3 order by s.seq") ||
            !ExecSped(db, "insert into vendadet (empresa,maquina,numero,tipo,codigo,unidade,qtde,total,natureza,sittrib,"
                          "icms,ValorBCIcms,ValorIcms,pisvpis,cofvcofins) select 'LOJA','01'," + numero +
                              ",'1',concat('P',1+(s.seq*" + QString::number(kItensSped) + "+k.seq)%" +
                              QString::number(produtos) + "),'UN',1,10,'5102','000',18,10,1.8,0.07,0.3" + s +
                              QString(" join seq_0_to_%1 k order by s.seq,k.seq").arg(kItensSped - 1)))
            return false;
    }
    // Bills of block D: communication (models 21/22, type 2) and freight (model 57, type S).
    const int contas = std::max(1, vendas / 100);
    const QString c = QString(" from seq_0_to_%1 s").arg(contas - 1);
    const QString sufixo = "concat('" + mm + "',lpad(s.seq,7,'0'))";
    return ExecSped(db, "insert into venda (empresa,maquina,numero,cliente,data,emissao,total,tipo,nf,serie,modelo,natureza,"
                        "ValorBCIcms,ValorIcms,danfe) select 'LOJA','01',concat(x.p," + sufixo + "),x.cliente," + dia + ","
                        "concat(" + dia + ",' 10:00:00'),x.total,x.tipo,70000+s.seq,'1',if(x.tipo='S','57',"
                        "if(s.seq%2,'21','22')),x.natureza,x.total,x.icms,''" + c +
                        " join (select 0 as o,'TC' as p,'TELEFONICA' as cliente,100 as total,'2' as tipo,'1303' as "
                        "natureza,25 as icms union all select 1,'TF','TRANSPORTADORA',300,'S','1353',36) x "
                        "order by s.seq,x.o") &&
           ExecSped(db, "insert into vendadet (empresa,maquina,numero,tipo,codigo,unidade,qtde,total,natureza,sittrib,icms,"
                        "ValorBCIcms,ValorIcms,pisvpis,cofvcofins) select 'LOJA','01',concat(x.p," + sufixo + "),x.tipo,"
                        "x.codigo,'UN',1,x.total,x.natureza,x.sittrib,x.icms,x.bc,x.vicms,x.pis,x.cofins" + c +
                        " join (select 0 as o,'TC' as p,'2' as tipo,'LINHA' as codigo,60 as total,'1303' as natureza,"
                        "'000' as sittrib,25 as icms,60 as bc,15 as vicms,0.39 as pis,1.8 as cofins union all select 1,"
                        "'TC','2','LINHA',40,'','040',0,0,0,0.26,1.2 union all select 2,'TF','S','FRETE',300,'1353',"
                        "'000',12,300,36,0,0) x order by s.seq,x.o");
}

// Seconds of one gathering of blocks C, D and E of the month, in the driver's order (the writer
// knows its period and file first, so that block C is handed over in portions), and of writing
// the file into `pasta`.
struct GeracaoCDE {
    double coleta = 0, sql = 0, coletaDE = 0, escrita = 0;
    long picoKb = 0;
    double Total() const { return coleta + coletaDE + escrita; }
};

inline GeracaoCDE GerarBlocosCDE(const QString &pasta, int mes) {
    GeracaoCDE m;
    malloc_trim(0);
    ZerarPico();
    zv::sped::TZvSPEDFiscal escritor;
    zv::TGeracaoSpedFiscal geracao(&escritor);
    geracao.CriarTabelasTemporarias();
    geracao.Opcoes.Empresa = "LOJA";
    geracao.Opcoes.Inicio = QDate::fromString(PrimeiroDiaSped(mes), "yyyy-MM-dd").toString("dd/MM/yyyy");
    geracao.Opcoes.Fim = QDate::fromString(UltimoDiaSped(mes), "yyyy-MM-dd").toString("dd/MM/yyyy");
    geracao.Opcoes.PerfilB = true;
    geracao.TiposMovimento = "12S";
    geracao.CondicaoPeriodoIni = "data>='" + PrimeiroDiaSped(mes) + "'";
    geracao.CondicaoPeriodoFim = "data<='" + UltimoDiaSped(mes) + "'";
    geracao.CondicaoEmpresa = " and empresa='LOJA' ";
    geracao.CnpjEmpresa = "12345678000195";
    geracao.UfEmpresa = "PR";
    geracao.BlocoC = geracao.BlocoD = geracao.BlocoE = true;
    escritor.Bloco_0()->ObterRegistro0000()->COD_VER = zv::sped::vl014;
    escritor.SetPath(pasta);
    escritor.SetArquivo("SpedFiscal.txt");
    escritor.SetDT_INI(zv::DiasDeData(QDate::fromString(PrimeiroDiaSped(mes), "yyyy-MM-dd")));
    escritor.SetDT_FIN(zv::DiasDeData(QDate::fromString(UltimoDiaSped(mes), "yyyy-MM-dd")));

    zv::blococ::ZerarSegundosSql();
    const auto inicio = std::chrono::steady_clock::now();
    geracao.AbrirDocumentos();
    geracao.GerarBlocoC();
    m.coleta = Segundos(inicio);
    m.sql = zv::blococ::SegundosSql();
    const auto inicioDE = std::chrono::steady_clock::now();
    geracao.GerarBlocoD();
    geracao.GerarBlocoE();
    m.coletaDE = Segundos(inicioDE);

    const auto gravando = std::chrono::steady_clock::now();
    escritor.GravarArquivo();
    m.escrita = Segundos(gravando);
    m.picoKb = PicoDesdeZeroKb();
    return m;
}

}  // namespace zv::bench
