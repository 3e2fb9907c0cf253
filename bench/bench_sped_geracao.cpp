// Blocks C, D and E of the tax file for a period of 20,000 sales with 5 items each (a quarter of
// them model 01, whose items become C170 lines) and one communication bill and one freight bill
// per hundred sales: the documents gathered by the sections and the file written. Prints the
// seconds of each phase, the share of the gathering spent waiting on SQL statements, and the
// floor: plain reads of the same rows in the same run, with the gathering's ratio to it.
// The number of sales is the first argument (bench_sped_geracao 100000); ZV_BENCH_SPED_ARQUIVO
// names a path to keep a copy of the file written (to compare two builds with cmp).
// Runs against the throw-away server named by ZV_TEST_DB_* (tools/test-db start); without one
// it says so and ends.
#include "medidas.h"

#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/comum/diasdata.h"
#include "sped/GeracaoSpedBlocoC_p.h"
#include "schema/genericodb.h"
#include "sped/GeracaoSpedFiscal.h"
#include "tests/sped/tabelas_movimento.h"
#include "database/tabelasmaquina.h"

#include <QtWidgets/QApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

int kVendas = 20000;
constexpr int kItens = 5;
constexpr int kLote = 2000;

bool Exec(QSqlDatabase &db, const QString &sql) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    std::fprintf(stderr, "bench_sped_geracao: %s\n%s\n", qPrintable(q.lastError().text()), qPrintable(sql.left(200)));
    return false;
}

// The catalogue's tables (created by the program's own creators) and the few the catalogue
// does not hold.
void CriarTabelas() {
    zv::TGenericoDb *c = zv::GenericoDb;
    for (auto cria : {&zv::TGenericoDb::CriaEmpresa, &zv::TGenericoDb::CriaCliente, &zv::TGenericoDb::CriaFornec,
                      &zv::TGenericoDb::CriaCidade, &zv::TGenericoDb::CriaPais, &zv::TGenericoDb::CriaEstoque,
                      &zv::TGenericoDb::CriaUnidade, &zv::TGenericoDb::CriaNatureza, &zv::TGenericoDb::CriaVenda,
                      &zv::TGenericoDb::CriaVendaDet, &zv::TGenericoDb::CriaOs, &zv::TGenericoDb::CriaOsDet,
                      &zv::TGenericoDb::CriaDanfe, &zv::TGenericoDb::CriaRecPag})
        (c->*cria)(nullptr);
}

bool Preparar(QSqlDatabase &db) {
    if (!Exec(db, "create table if not exists moviment (recno int auto_increment primary key, numero varchar(20), "
                  "cliente varchar(60), data date, emissao datetime, total double(16,2), tipo varchar(1), "
                  "empresa varchar(15), acrescimototal double(16,2), descontototal double(16,2), nf varchar(25), "
                  "cupom varchar(10), serie varchar(3), natureza varchar(10), index EmpData (empresa,data))") ||
        !Exec(db, zv::teste::SqlTabelaMovdet) || !Exec(db, zv::teste::SqlTabelaTanque) ||
        !Exec(db, zv::teste::SqlTabelaCfblob) ||
        !Exec(db, "insert into empresa (descricao,RazaoSocial,cnpj,SiglaEstado) values ('LOJA','Loja Ltda',"
                  "'12.345.678/0001-95','PR')") ||
        !Exec(db, "insert into unidade (descricao) values ('UN')") ||
        !Exec(db, "update natureza set contanaliticacontabil='3.1.1' where codigo='5102'"))
        return false;
    if (!Exec(db, "insert into cliente (fantasia,empresa,codigoparticipante,uf,cgc) select concat('CLIENTE ',seq),"
                  "'LOJA',concat('C',seq),'PR','' from seq_1_to_500") ||
        !Exec(db, "insert into estoque (codigo,empresa,descricao,unidade,tipoproduto) select concat('P',seq),'LOJA',"
                  "concat('Produto ',seq),'UN','Mercadoria' from seq_1_to_1000"))
        return false;
    for (int i = 0; i < kVendas; i += kLote) {
        QString vendas = "insert into venda (empresa,maquina,numero,cliente,data,emissao,total,tipo,frete,"
                         "acrescimototal,nf,cupomfiscal,serie,modelo,natureza,importacao,ValorBCIcms,ValorIcms,"
                         "ValorBCIcmsST,ValorIcmsST,danfe,tiponota,tipoemissaonota) values ";
        QString itens = "insert into vendadet (empresa,maquina,numero,tipo,codigo,unidade,qtde,total,natureza,"
                        "sittrib,icms,ValorBCIcms,ValorIcms,pisvpis,cofvcofins) values ";
        QString danfes = "insert into danfe (numero,empresa,danfe) values ";
        for (int v = i; v < std::min(i + kLote, kVendas); ++v) {
            const QString numero = QString("VN%1").arg(v, 7, 10, QChar('0'));
            const bool modelo01 = v % 4 == 3;
            const QString dia = QString("2025-03-%1").arg(1 + v % 28, 2, 10, QChar('0'));
            const QString chave = QString("4125031234567800019555001%1").arg(v, 19, 10, QChar('0'));
            vendas += QString("%1('LOJA','01','%2','CLIENTE %3','%4','%4 10:00:00',50,'1',0,0,'%5','','1','%6',"
                              "'5102',0,50,9,0,0,'%7','S','')")
                          .arg(v == i ? "" : ",", numero)
                          .arg(1 + v % 500)
                          .arg(dia)
                          .arg(v + 1)
                          .arg(modelo01 ? "01" : "55", modelo01 ? "" : chave);
            if (!modelo01) danfes += QString("%1('%2','LOJA','%3')").arg(danfes.endsWith("values ") ? "" : ",", numero, chave);
            for (int k = 0; k < kItens; ++k)
                itens += QString("%1('LOJA','01','%2','1','P%3','UN',1,10,'5102','000',18,10,1.8,0.07,0.3)")
                             .arg(v == i && k == 0 ? "" : ",", numero)
                             .arg(1 + (v * kItens + k) % 1000);
        }
        if (!Exec(db, vendas) || !Exec(db, itens) || (!danfes.endsWith("values ") && !Exec(db, danfes))) return false;
    }
    // Bills of block D: communication (models 21/22, type 2) and freight (model 57, type S).
    const int contas = std::max(1, kVendas / 100);
    for (int c = 0; c < contas; ++c) {
        const QString dia = QString("2025-03-%1").arg(1 + c % 28, 2, 10, QChar('0'));
        const QString com = QString("TC%1").arg(c, 7, 10, QChar('0')), frete = QString("TF%1").arg(c, 7, 10, QChar('0'));
        if (!Exec(db, QString("insert into venda (empresa,maquina,numero,cliente,data,emissao,total,tipo,nf,serie,"
                              "modelo,natureza,ValorBCIcms,ValorIcms,danfe) values ('LOJA','01','%1','TELEFONICA',"
                              "'%3','%3 10:00:00',100,'2','%4','1','%5','1303',100,25,''),('LOJA','01','%2',"
                              "'TRANSPORTADORA','%3','%3 10:00:00',300,'S','%4','1','57','1353',300,36,'')")
                          .arg(com, frete, dia)
                          .arg(70000 + c)
                          .arg(c % 2 ? "21" : "22")) ||
            !Exec(db, QString("insert into vendadet (empresa,maquina,numero,tipo,codigo,unidade,qtde,total,natureza,"
                              "sittrib,icms,ValorBCIcms,ValorIcms,pisvpis,cofvcofins) values ('LOJA','01','%1','2',"
                              "'LINHA','UN',1,60,'1303','000',25,60,15,0.39,1.8),('LOJA','01','%1','2','LINHA','UN',1,"
                              "40,'','040',0,0,0,0.26,1.2),('LOJA','01','%2','S','FRETE','UN',1,300,'1353','000',12,"
                              "300,36,0,0)")
                          .arg(com, frete)))
            return false;
    }
    return Exec(db, "insert into fornec (fantasia,codigoparticipante,uf,cidade) values "
                    "('TELEFONICA','77','SP','Sao Paulo'),('TRANSPORTADORA','88','PR','Curitiba')") &&
           Exec(db, "insert into cidade (cidade,cidadecodigo) values ('Curitiba','4106902')");
}

// The floor: the rows the gathering needs, read with a few plain statements (documents, their
// items from the three item tables, receivables, NF-e records, partners, products), each with
// the columns the gathering reads. Every value is read.
double LeituraSimples(QSqlDatabase &db, qint64 &linhas) {
    const QString periodo = " data>='2025-03-01' and data<='2025-03-31' and empresa='LOJA' ";
    const QString doPeriodo = " where v.data>='2025-03-01' and v.data<='2025-03-31' and v.empresa='LOJA'";
    const QString documento = "frete,tiponota,numero,cliente,data,total,tipo,empresa,acrescimototal,nf,importacao,"
                              "modelo,ValorBCIcms,ValorIcms,ValorBCIcmsST,ValorIcmsST,danfe,cupomfiscal,serie,natureza,"
                              "emissao,tipoemissaonota,vfcpufdest,vicmsufdest,vicmsufremet";
    const QString item = "d.numero,d.tipo,d.natureza,d.sittrib,d.icms,d.ipi,d.vldesconto,d.ReducaoBase,d.ValorBCIcms,"
                         "d.ValorIcms,d.ValorBCIcmsST,d.ValorIcms,d.icmssubstituicao,d.reducaoicmssubstituicao,d.mva,"
                         "d.vlipi,d.ipicst,d.valorfrete,d.qtde,d.total";
    const QString venda = item + ",d.codigo,d.unidade,d.piscst,d.pisvbc,d.pisppis,d.pisvaliqprod,d.pisvpis,d.cofcst,"
                                 "d.cofvbc,d.cofpcofins,d.cofvaliqprod,d.cofvcofins,d.pisstvpis,d.cofstvcofins";
    const QStringList consultas = {
        "select " + documento + " from venda where" + periodo,
        "select " + documento + " from os where" + periodo,
        "select numero,cliente,data,total,tipo,empresa,acrescimototal,nf,cupom,serie,natureza,emissao from moviment "
        "where" + periodo,
        "select " + venda + " from venda v join vendadet d on d.numero=v.numero and d.empresa=v.empresa" + doPeriodo,
        "select " + venda + " from os v join osdet d on d.numero=v.numero and d.empresa=v.empresa" + doPeriodo,
        "select " + item + ",d.tanque from moviment v join movdet d on d.numero=v.numero and d.empresa=v.empresa" +
            doPeriodo,
        "select documento,empresa,tipo from recpag where empresa='LOJA'",
        "select numero,empresa,danfe from danfe where empresa='LOJA'",
        "select fantasia,codigoparticipante,uf,cgc from cliente",
        "select fantasia,codigoparticipante,uf,cgc from fornec",
        "select codigo,empresa,tipoproduto,unidade from estoque where empresa='LOJA'",
    };
    const auto inicio = std::chrono::steady_clock::now();
    linhas = 0;
    for (const QString &sql : consultas) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            std::fprintf(stderr, "bench_sped_geracao: %s\n", qPrintable(q.lastError().text()));
            continue;
        }
        const int colunas = q.record().count();
        while (q.next()) {
            for (int i = 0; i < colunas; ++i) (void)q.value(i);
            ++linhas;
        }
    }
    return zv::bench::Segundos(inicio);
}

}  // namespace

int main(int argc, char **argv) {
    // The gathering shows notices: widgets, without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]).toInt() > 0) kVendas = QByteArray(argv[1]).toInt();
    QSqlDatabase adm;
    QString nome;
    if (int codigo = 0; !zv::bench::ConectarServidorBench("bench_sped_geracao", adm, nome, codigo)) return codigo;
    Exec(adm, "create database `" + nome + "` character set latin1");
    Exec(adm, "create database `" + nome + "tmp` character set latin1");
    Exec(adm, "use `" + nome + "`");
    int codigo = 0;
    {
        QTemporaryDir raiz;
        const QString pasta = raiz.path() + "/" + nome;
        QDir().mkpath(pasta);
        qputenv("ZELVAR_HOME", QFile::encodeName(pasta));
        zv::GravarArquivoTexto(pasta + "/zelvar.ini", {"LOCAL IP"});
        zv::GravarZelsqlIni(qEnvironmentVariable("ZV_TEST_DB_PASSWORD"), qEnvironmentVariable("ZV_TEST_DB_USER"));
        zv::TipoEstacao = "UNICO";
        zv::TZvDb db;
        db.DefinirServidor(qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1"),
                           qEnvironmentVariable("ZV_TEST_DB_PORT").toInt());
        db.CarregaSenha();
        zv::CodigoMaquina = "a0";
        zv::DefinirTabelasMaquina();
        zv::TGenericoDb catalogo;
        zv::GenericoDb = &catalogo;
        CriarTabelas();
        std::printf("bench_sped_geracao: filling %d sales with %d items each...\n", kVendas, kItens);
        std::fflush(stdout);
        const auto enchendo = std::chrono::steady_clock::now();
        if (!Preparar(adm)) codigo = 1;
        std::printf("bench_sped_geracao: filled in %.1f s\n", zv::bench::Segundos(enchendo));

        if (codigo == 0) {
            zv::sped::TZvSPEDFiscal escritor;
            zv::TGeracaoSpedFiscal geracao(&escritor);
            geracao.CriarTabelasTemporarias();
            geracao.Opcoes.Empresa = "LOJA";
            geracao.Opcoes.Inicio = "01/03/2025";
            geracao.Opcoes.Fim = "31/03/2025";
            geracao.Opcoes.PerfilB = true;
            geracao.TiposMovimento = "12S";
            geracao.CondicaoPeriodoIni = "data>='2025-03-01'";
            geracao.CondicaoPeriodoFim = "data<='2025-03-31'";
            geracao.CondicaoEmpresa = " and empresa='LOJA' ";
            geracao.CnpjEmpresa = "12345678000195";
            geracao.UfEmpresa = "PR";
            geracao.BlocoC = geracao.BlocoD = geracao.BlocoE = true;
            escritor.Bloco_0()->ObterRegistro0000()->COD_VER = zv::sped::vl014;

            zv::blococ::ZerarSegundosSql();
            const double cpu0 = zv::bench::CpuSegundos();
            const auto inicio = std::chrono::steady_clock::now();
            geracao.AbrirDocumentos();
            geracao.GerarBlocoC();
            const double coleta = zv::bench::Segundos(inicio);
            const double sql = zv::blococ::SegundosSql();
            const double cpuColeta = zv::bench::CpuSegundos() - cpu0;
            const auto inicioDE = std::chrono::steady_clock::now();
            geracao.GerarBlocoD();
            geracao.GerarBlocoE();
            const double coletaDE = zv::bench::Segundos(inicioDE);
            // Before the floor's reads, which hold their rows too.
            const long picoColeta = zv::bench::PicoKb();
            qint64 linhasPiso = 0;
            QSqlDatabase leitura = QSqlDatabase::cloneDatabase(adm, "bench_piso");
            leitura.setDatabaseName(nome);
            const double piso = leitura.open() ? LeituraSimples(leitura, linhasPiso) : -1;
            const int c100 = escritor.Bloco_C()->ObterRegistroC001()->RegistroC100.Count();

            const auto gravando = std::chrono::steady_clock::now();
            escritor.SetPath(raiz.path());
            escritor.SetArquivo("SpedFiscal.txt");
            escritor.SetDT_INI(zv::DiasDeData(QDate(2025, 3, 1)));
            escritor.SetDT_FIN(zv::DiasDeData(QDate(2025, 3, 31)));
            escritor.GravarArquivo();
            const double escrita = zv::bench::Segundos(gravando);
            QFile arquivo(raiz.path() + "/SpedFiscal.txt");
            const QByteArray bytes = arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();

            std::printf("bench_sped_geracao: %d sales x %d items -> %d C100, gathered in %.2f s "
                        "(SQL %.2f s = %.0f %%, CPU of the program %.2f s)\n",
                        kVendas, kItens, c100, coleta, sql, coleta > 0 ? 100 * sql / coleta : 0.0,
                        cpuColeta);
            std::printf("bench_sped_geracao: blocks D and E gathered in %.2f s; floor (plain reads of the same "
                        "%lld rows) %.2f s; gathering of C, D and E / floor = %.1f\n",
                        coletaDE, linhasPiso, piso, piso > 0 ? (coleta + coletaDE) / piso : 0.0);
            std::printf("bench_sped_geracao: file written in %.2f s (%d lines, %lld bytes); total %.2f s; "
                        "peak memory %ld kB after the gathering, %ld kB at the end\n",
                        escrita, zv::bench::ContarLinhas(bytes), qint64(bytes.size()), coleta + coletaDE + escrita,
                        picoColeta, zv::bench::PicoKb());
            if (const QString copia = qEnvironmentVariable("ZV_BENCH_SPED_ARQUIVO"); !copia.isEmpty()) {
                QFile saida(copia);
                if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) || saida.write(bytes) != bytes.size())
                    std::fprintf(stderr, "bench_sped_geracao: could not write %s\n", qPrintable(copia));
            }
            if (c100 != kVendas) {
                std::fprintf(stderr, "bench_sped_geracao: expected %d C100, got %d\n", kVendas, c100);
                codigo = 1;
            }
        }
    }
    Exec(adm, "drop database if exists `" + nome + "`");
    Exec(adm, "drop database if exists `" + nome + "tmp`");
    return codigo;
}
