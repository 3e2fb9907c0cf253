// Blocks C, D and E of the tax file for months of 5,000, 20,000 and 100,000 sales with 5 items
// each (a quarter of them model 01, whose items become C170 lines) and one communication bill and
// one freight bill per hundred sales, each month in one run: the documents gathered by the
// sections (block C handed to the writer in portions, as the generation does) and the file
// written. Prints per month the seconds of the gathering, the floor (plain reads of the same rows
// in the same run) and their ratio, the writing, and the peak resident memory of the whole
// generation. Each month is generated three times, each time followed by its floor, and the
// medians are printed with the three ratios: one run on a shared machine may take a pause of
// the machine's into either side. Other sizes are the arguments (bench_sped_geracao 500000); ZV_BENCH_SPED_ARQUIVO
// names a path to keep a copy of each file written (path.<sales>, to compare two builds with cmp).
// Runs against the throw-away server named by ZV_TEST_DB_* (tools/test-db start); without one
// it says so and ends.
#include "instalacao.h"
#include "medidas.h"
#include "mes_sped.h"

#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "schema/genericodb.h"
#include "sped/GeracaoSpedFiscal.h"
#include "core/tabelasmaquina.h"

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

using namespace zv::bench;
constexpr int kItens = kItensSped;
bool Exec(QSqlDatabase &db, const QString &sql) { return ExecSped(db, sql); }
QString PrimeiroDia(int mes) { return PrimeiroDiaSped(mes); }
QString UltimoDia(int mes) { return UltimoDiaSped(mes); }

// The floor: the rows the gathering needs, read with a few plain statements (documents, their
// items from the three item tables, receivables, NF-e records, partners, products), each with
// the columns the gathering reads. Every value is read.
double LeituraSimples(QSqlDatabase &db, int mes, qint64 &linhas) {
    const QString de = "'" + PrimeiroDia(mes) + "'", ate = "'" + UltimoDia(mes) + "'";
    const QString periodo = " data>=" + de + " and data<=" + ate + " and empresa='LOJA' ";
    const QString doPeriodo = " where v.data>=" + de + " and v.data<=" + ate + " and v.empresa='LOJA'";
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
        "select r.documento,r.empresa,r.tipo from venda v join recpag r on r.documento=v.numero and "
        "r.empresa=v.empresa" + doPeriodo,
        "select d.numero,d.empresa,d.danfe from venda v join danfe d on d.numero=v.numero and d.empresa=v.empresa" +
            doPeriodo,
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

// Runs of each month: the median of three.
constexpr int kVezes = 3;  // the table prints each run's ratio: three columns

struct Medida {
    int vendas = 0, c100 = 0, linhas = 0;
    double coleta = 0, sql = 0, coletaDE = 0, piso = 0, escrita = 0;
    long picoKb = 0;
};

// One month's generation in the driver's order: the writer knows its period and file first,
// so that block C is handed over in portions.
bool Medir(QSqlDatabase &adm, const QString &nome, const QString &pasta, int mes, Medida &m) {
    const GeracaoCDE g = GerarBlocosCDE(pasta, mes);
    m.coleta = g.coleta;
    m.sql = g.sql;
    m.coletaDE = g.coletaDE;
    m.escrita = g.escrita;
    m.picoKb = g.picoKb;

    qint64 linhasPiso = 0;
    {
        QSqlDatabase leitura = QSqlDatabase::cloneDatabase(adm, "bench_piso");
        leitura.setDatabaseName(nome);
        m.piso = leitura.open() ? LeituraSimples(leitura, mes, linhasPiso) : -1;
    }
    QSqlDatabase::removeDatabase("bench_piso");

    QFile arquivo(pasta + "/SpedFiscal.txt");
    const QByteArray bytes = arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    m.linhas = zv::bench::ContarLinhas(bytes);
    m.c100 = int(bytes.count("\n|C100|"));
    if (const QString copia = qEnvironmentVariable("ZV_BENCH_SPED_ARQUIVO"); !copia.isEmpty()) {
        QFile saida(copia + "." + QString::number(m.vendas));
        if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) || saida.write(bytes) != bytes.size())
            std::fprintf(stderr, "bench_sped_geracao: could not write %s\n", qPrintable(saida.fileName()));
    }
    return m.c100 == m.vendas;
}

}  // namespace

int main(int argc, char **argv) {
    // The gathering shows notices: widgets, without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QList<int> tamanhos = TamanhosSped(argc, argv, {5000, 20000, 100000});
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
        zv::bench::PrepararInstalacao(pasta);
        zv::TZvDb db;
        zv::bench::ApontarServidor(db);
        zv::CodigoMaquina = "a0";
        zv::DefinirTabelasMaquina();
        zv::TGenericoDb catalogo;
        zv::GenericoDb = &catalogo;
        CriarTabelasSped();
        const auto enchendo = std::chrono::steady_clock::now();
        if (!PrepararComunsSped(adm)) codigo = 1;
        for (int i = 0; codigo == 0 && i < tamanhos.size(); ++i) {
            std::printf("bench_sped_geracao: filling month %d with %d sales of %d items...\n", i + 1, tamanhos[i],
                        kItens);
            std::fflush(stdout);
            if (!PrepararMesSped(adm, i + 1, tamanhos[i])) codigo = 1;
        }
        std::printf("bench_sped_geracao: filled in %.1f s\n", zv::bench::Segundos(enchendo));

        struct Mes {
            Medida m;  // medians; the peak the largest
            double razoes[kVezes] = {};
        };
        const auto razao = [](const Medida &m) { return m.piso > 0 ? (m.coleta + m.coletaDE) / m.piso : 0.0; };
        QList<Mes> meses;
        for (int i = 0; codigo == 0 && i < tamanhos.size(); ++i) {
            QList<Medida> vezes;
            for (int v = 0; codigo == 0 && v < kVezes; ++v) {
                Medida m;
                m.vendas = tamanhos[i];
                if (!Medir(adm, nome, raiz.path(), i + 1, m)) {
                    std::fprintf(stderr, "bench_sped_geracao: expected %d C100, got %d\n", m.vendas, m.c100);
                    codigo = 1;
                }
                vezes << m;
            }
            Mes mes;
            mes.m = vezes.first();
            const auto mediana = [&vezes](double Medida::*campo) {
                QList<double> valores;
                for (const Medida &m : vezes) valores << m.*campo;
                std::sort(valores.begin(), valores.end());
                return valores[valores.size() / 2];
            };
            for (double Medida::*campo : {&Medida::coleta, &Medida::sql, &Medida::coletaDE, &Medida::piso,
                                          &Medida::escrita})
                mes.m.*campo = mediana(campo);
            for (qsizetype v = 0; v < vezes.size(); ++v) {
                mes.razoes[v] = razao(vezes[v]);
                mes.m.picoKb = std::max(mes.m.picoKb, vezes[v].picoKb);
            }
            meses << mes;
            std::printf("bench_sped_geracao: %d sales done\n", tamanhos[i]);
            std::fflush(stdout);
        }
        std::printf("\n%9s %12s %9s %9s %8s %17s %12s %9s %9s %9s\n", "sales", "gathering s", "(SQL s)", "floor s",
                    "ratio", "ratios", "D and E s", "write s", "lines", "peak MB");
        for (const Mes &mes : meses) {
            double razoes[kVezes];
            std::copy(std::begin(mes.razoes), std::end(mes.razoes), razoes);
            std::sort(std::begin(razoes), std::end(razoes));
            const Medida &m = mes.m;
            std::printf("%9d %12.2f %9.2f %9.2f %8.2f %5.2f %5.2f %5.2f %12.2f %9.2f %9d %9.1f\n", m.vendas, m.coleta,
                        m.sql, m.piso, razoes[kVezes / 2], mes.razoes[0], mes.razoes[1], mes.razoes[2], m.coletaDE,
                        m.escrita, m.linhas, double(m.picoKb) / 1024);
        }
        std::printf("(ratio: gathering of blocks C, D and E, block C's portions written included, over the floor, the "
                    "median of the three runs' ratios, which follow; times: medians; peak: resident memory of the "
                    "whole generation, gathering and writing, the largest)\n");
    }
    Exec(adm, "drop database if exists `" + nome + "`");
    Exec(adm, "drop database if exists `" + nome + "tmp`");
    return codigo;
}
