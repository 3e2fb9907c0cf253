// The stock recount of 10,000 products over 1,000,000 and over 100,000 movement rows (sale
// items of every movement kind, a tenth of them in boxes of 12), side by side with the bare
// aggregate query over the same rows (the sum per product, company and unit): the median of 5
// runs of each, their ratio, the peak memory of the recount and a digest of the balances it
// left, so two builds can be compared. Since wall times on a shared machine swing with its load,
// it also gives the fastest run of each and the server's own work: the rows its handlers read and
// wrote (Handler_read_*, _write, _update, _delete, _tmp_*) and the statements it ran, which do not
// depend on the machine's pace, and the processor time both sides spent (the server's threads and
// this program's), which depends little on it. Runs against the throw-away server named by
// ZV_TEST_DB_* (tools/test-db start); without one it says so and ends.
// ZV_BENCH_MOVIMENTOS="100000" (a list of sizes) runs only those sizes.
#include "instalacao.h"
#include "medidas.h"

#include "core/estoque.h"
#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "database/zvdb.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kProdutos = 10000;
constexpr int kLote = 5000;
constexpr int kRodadas = 5;

bool Exec(QSqlDatabase &db, const QString &sql) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    std::fprintf(stderr, "bench_estoque: %s\n%s\n", qPrintable(q.lastError().text()), qPrintable(sql.left(200)));
    return false;
}

// The tables as the program creates them, with the indexes its reads use: a bench over a table
// the program never has measures a plan no installation runs.
bool Preparar(QSqlDatabase &db, int movimentos) {
    if (!Exec(db, "create table estoque (recno int auto_increment primary key, codigo varchar(11), "
                  "empresa varchar(15), empresabaixa varchar(15), tipoproduto varchar(15), saldo double(16,4), "
                  "saldotmp double(16,4), saldohistorico double(16,4), reservado double(16,4), "
                  "reservadotmp double(16,4), unidade varchar(3), index codigoemp (codigo,empresa))") ||
        !Exec(db, "create table vendadet (recno int auto_increment primary key, empresa varchar(15), data date, "
                  "numero varchar(20), tipo varchar(1), codigo varchar(11), unidade varchar(3), qtde double(16,4), "
                  "qtderelacionada double(16,4), icms double(16,4), empresabaixa varchar(15), lote varchar(20), "
                  "converte varchar(1), contagem varchar(1), index NumEmp (numero,empresa), "
                  "index NumEmpcod (numero,empresa,codigo), "
                  "index codigoemp (codigo,empresa,data,tipo,unidade,empresabaixa,qtde,qtderelacionada), "
                  "index codigogrupo (codigo,empresa,unidade,tipo,empresabaixa,qtderelacionada,lote,data,qtde), "
                  "index tiporeserva (tipo,codigo,empresa,converte,numero,qtde))") ||
        !Exec(db, "create table venda (recno int auto_increment primary key, empresa varchar(15), "
                  "numero varchar(20), data date, pedidofim datetime, nf varchar(25), cupomfiscal varchar(10), "
                  "index EmpNum (empresa,numero))"))
        return false;
    for (int i = 0; i < kProdutos; i += kLote) {
        QString sql = "insert into estoque (codigo,empresa,tipoproduto,saldo,reservado,unidade) values ";
        for (int p = i; p < std::min(i + kLote, kProdutos); ++p)
            sql += QString("%1('%2','%3','Mercadoria',0,0,'UN')")
                       .arg(p == i ? "" : ",")
                       .arg(p, 6, 10, QChar('0'))
                       .arg(p % 2 ? "LOJA" : "FILIAL");
        if (!Exec(db, sql)) return false;
    }
    static const char *const tipos = "0124578HZ3";  // exits, entries, a reservation, one without stock
    for (int i = 0; i < movimentos; i += kLote) {
        QString sql = "insert into vendadet (empresa,data,numero,tipo,codigo,unidade,qtde,qtderelacionada,converte) "
                      "values ";
        for (int m = i; m < std::min(i + kLote, movimentos); ++m) {
            const int p = int((quint64(m) * 7919) % kProdutos);
            sql += QString("%1('%2','2025-0%3-1%4','VN-%5','%6','%7','%8',%9,%10,'0')")
                       .arg(m == i ? "" : ",")
                       .arg(p % 2 ? "LOJA" : "FILIAL")
                       .arg(1 + m % 9)
                       .arg(m % 10)
                       .arg(m / 4, 8, 10, QChar('0'))
                       .arg(QChar(tipos[m % 10]))
                       .arg(p, 6, 10, QChar('0'))
                       .arg(m % 10 == 9 ? "CX" : "UN")
                       .arg(1 + m % 5)
                       .arg(m % 10 == 9 ? 12 : 0);
        }
        if (!Exec(db, sql)) return false;
    }
    return Exec(db, "insert into venda (empresa,numero,data,pedidofim) select distinct empresa,numero,data,"
                    "date_add(data, interval 3 day) from vendadet where tipo='H'");
}

double Cru(QSqlDatabase &db) {
    const auto inicio = std::chrono::steady_clock::now();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec("select codigo,empresa,unidade,sum(qtde*if(coalesce(qtderelacionada,0)=0,1,qtderelacionada)) "
           "from vendadet where data<='9999-12-30' group by codigo,empresa,unidade");
    double soma = 0;
    while (q.next()) soma += q.value(3).toDouble();
    benchmark::DoNotOptimize(soma);
    return zv::bench::Segundos(inicio);
}

// The work so far: rows the server's handlers touched and statements it ran, over every session,
// and seconds on a processor (the server's threads and this program together; this program alone).
struct Obra {
    double linhas = 0, comandos = 0;
    double cpu = 0, cpuPrograma = 0;
};
// The server's process, where it runs on this machine (its pid file is readable): its threads'
// time on a processor, in ns, from the scheduler's own counters.
QString PastaServidor(QSqlDatabase &db) {
    QSqlQuery q(db);
    if (!q.exec("select @@pid_file") || !q.next()) return {};
    QFile f(q.value(0).toString());
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString pid = QString::fromLatin1(f.readAll()).trimmed();
    return QDir("/proc/" + pid + "/task").exists() ? "/proc/" + pid + "/task" : QString();
}
double CpuServidor(const QString &pasta) {
    double ns = 0;
    for (const QString &t : QDir(pasta).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(pasta + "/" + t + "/schedstat");
        if (f.open(QIODevice::ReadOnly)) ns += f.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e9;
}
QString TarefasServidor;
Obra LerObra(QSqlDatabase &db) {
    Obra o;
    o.cpuPrograma = zv::bench::CpuSegundos();
    o.cpu = o.cpuPrograma + (TarefasServidor.isEmpty() ? 0 : CpuServidor(TarefasServidor));
    QSqlQuery q(db);
    if (!q.exec("select variable_name,variable_value from information_schema.global_status where "
                "variable_name like 'HANDLER\\_%' or variable_name='QUESTIONS'"))
        return o;
    while (q.next()) {
        const QString n = q.value(0).toString().toUpper();
        if (n == "QUESTIONS") o.comandos = q.value(1).toDouble();
        else if (n.startsWith("HANDLER_READ_") || n.startsWith("HANDLER_TMP_") || n == "HANDLER_WRITE" ||
                 n == "HANDLER_UPDATE" || n == "HANDLER_DELETE")
            o.linhas += q.value(1).toDouble();
    }
    return o;
}
// What ran between two readings, less the reading itself (measured once on the idle server).
Obra Entre(const Obra &antes, const Obra &depois, const Obra &leitura) {
    return {depois.linhas - antes.linhas - leitura.linhas, depois.comandos - antes.comandos - leitura.comandos,
            depois.cpu - antes.cpu - leitura.cpu, depois.cpuPrograma - antes.cpuPrograma - leitura.cpuPrograma};
}

double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Medida {
    int movimentos = 0;
    std::vector<double> recontagem, cru;
    Obra obraRecontagem, obraCru;  // of the last run
    std::vector<double> cpuRecontagem, cpuCru, cpuPrograma;
    long picoKb = 0;
    bool ok = true;
    QString saldos;
};

// One size: its own database, filled, counted kRodadas times beside the bare query.
Medida Medir(QSqlDatabase &adm, const QString &nome, int movimentos) {
    Medida m;
    m.movimentos = movimentos;
    Exec(adm, "create database `" + nome + "` character set latin1");
    Exec(adm, "create database `" + nome + "tmp` character set latin1");
    Exec(adm, "use `" + nome + "`");
    std::printf("bench_estoque: filling %d products and %d movement rows...\n", kProdutos, movimentos);
    std::fflush(stdout);
    const auto enchendo = std::chrono::steady_clock::now();
    m.ok = Preparar(adm, movimentos);
    std::printf("bench_estoque: filled in %.1f s\n", zv::bench::Segundos(enchendo));
    std::fflush(stdout);

    // The program's own connections, pointed at the bench database as a single machine.
    QTemporaryDir raiz;
    const QString pasta = raiz.path() + "/" + nome;
    zv::bench::PrepararInstalacao(pasta);
    zv::TZvDb db;
    zv::bench::ApontarServidor(db);

    if (m.ok) {
        const QString n = QString::number(movimentos);
        zv::bench::ZerarPico();
        const Obra l0 = LerObra(adm);
        const Obra leitura = Entre(l0, LerObra(adm), Obra{});
        // Each round runs the bare query and then the recount, timed by hand, kRodadas times: side
        // by side, so a slow spell of the machine falls on both and not on one of them. The first
        // count also writes every balance the fill left at zero; its time is shown on its own too.
        // The times are kept for the table below.
        benchmark::RegisterBenchmark(qPrintable("recontagem/" + n),
                                     [&m, &adm, leitura](benchmark::State &estado) {
                                         for (auto _ : estado) {
                                             const Obra o0 = LerObra(adm);
                                             const double cru = Cru(adm);
                                             const Obra o1 = LerObra(adm);
                                             const auto inicio = std::chrono::steady_clock::now();
                                             m.ok = zv::ContarSaldoEstoque("estoque", "9999-12-30", "", "", "",
                                                                           nullptr) &&
                                                    m.ok;
                                             const double s = zv::bench::Segundos(inicio);
                                             m.obraCru = Entre(o0, o1, leitura);
                                             m.obraRecontagem = Entre(o1, LerObra(adm), leitura);
                                             m.cpuCru.push_back(m.obraCru.cpu);
                                             m.cpuRecontagem.push_back(m.obraRecontagem.cpu);
                                             m.cpuPrograma.push_back(m.obraRecontagem.cpuPrograma);
                                             estado.SetIterationTime(s);
                                             estado.counters["agregado_ms"] = cru * 1000;
                                             m.recontagem.push_back(s);
                                             m.cru.push_back(cru);
                                         }
                                     })
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(kRodadas)
            ->Unit(benchmark::kMillisecond);
        // A reporter of its own for each size: the library's default one serves a single run.
        benchmark::ConsoleReporter relator;
        benchmark::RunSpecifiedBenchmarks(&relator);
        benchmark::ClearRegisteredBenchmarks();
        m.picoKb = zv::bench::PicoDesdeZeroKb();
        // A digest of every balance left, to compare two builds on the same rows.
        QSqlQuery q(adm);
        if (q.exec("select sum(saldo),sum(reservado),count(*),"
                   "sum(crc32(concat_ws('|',codigo,empresa,saldo,reservado,saldotmp,saldohistorico))) "
                   "from estoque") &&
            q.next())
            m.saldos = QString("total balance %1, reserved %2, %3 rows, digest %4")
                           .arg(q.value(0).toDouble(), 0, 'f', 1)
                           .arg(q.value(1).toDouble(), 0, 'f', 1)
                           .arg(q.value(2).toString(), q.value(3).toString());
    }
    Exec(adm, "drop database if exists `" + nome + "`");
    Exec(adm, "drop database if exists `" + nome + "tmp`");
    return m;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QSqlDatabase adm;
    QString nome;
    if (int codigo = 0; !zv::bench::ConectarServidorBench("bench_estoque", adm, nome, codigo)) return codigo;
    zv::TipoEstacao = "UNICO";
    zv::TiposEntradaEstoque = "247BFZ";
    zv::TiposSaidaEstoque = "01568AHLPU";
    zv::TiposSemEstoque = "39CDEGISNMRTXVYKJW";
    TarefasServidor = PastaServidor(adm);
    if (TarefasServidor.isEmpty()) std::printf("bench_estoque: the server runs elsewhere: no processor times\n");

    std::vector<int> tamanhos{1000000, 100000};
    if (const QString escolha = qEnvironmentVariable("ZV_BENCH_MOVIMENTOS"); !escolha.isEmpty()) {
        tamanhos.clear();
        for (const QString &t : escolha.split(QRegularExpression("[ ,]+"), Qt::SkipEmptyParts))
            if (t.toInt() > 0) tamanhos.push_back(t.toInt());
    }
    std::vector<Medida> medidas;
    for (int movimentos : tamanhos) medidas.push_back(Medir(adm, nome + "_" + QString::number(movimentos), movimentos));

    int codigo = 0;
    std::printf("\nbench_estoque: %d products, median of %d runs\n", kProdutos, kRodadas);
    std::printf("bench_estoque: %10s %14s %14s %8s %14s %14s %10s %12s %12s %10s %10s\n", "movements", "recount (s)",
                "aggregate (s)", "ratio", "peak memory", "first (s)", "min ratio", "server rows", "aggr. rows",
                "rows ratio", "statements");
    std::printf("bench_estoque: %10s %14s %14s %8s %14s\n", "", "recount cpu", "aggr. cpu", "cpu ratio",
                "program's cpu");
    for (const Medida &m : medidas) {
        if (!m.ok || m.recontagem.empty()) {
            std::printf("bench_estoque: %10d  the recount failed\n", m.movimentos);
            codigo = 1;
            continue;
        }
        const double r = Mediana(m.recontagem), c = Mediana(m.cru);
        const double rMin = *std::min_element(m.recontagem.begin(), m.recontagem.end());
        const double cMin = *std::min_element(m.cru.begin(), m.cru.end());
        const Obra &o = m.obraRecontagem, &oc = m.obraCru;
        std::printf("bench_estoque: %10d %14.3f %14.3f %8.2f %11ld kB %14.3f %10.2f %12.0f %12.0f %10.2f %10.0f\n",
                    m.movimentos, r, c, c > 0 ? r / c : 0.0, m.picoKb, m.recontagem.front(),
                    cMin > 0 ? rMin / cMin : 0.0, o.linhas, oc.linhas, oc.linhas > 0 ? o.linhas / oc.linhas : 0.0,
                    o.comandos);
        const double pr = Mediana(m.cpuRecontagem), pc = Mediana(m.cpuCru);
        std::printf("bench_estoque: %10s %14.3f %14.3f %8.2f %14.3f\n", "", pr, pc, pc > 0 ? pr / pc : 0.0,
                    Mediana(m.cpuPrograma));
    }
    for (const Medida &m : medidas)
        std::printf("bench_estoque: %d movements: %s\n", m.movimentos, qPrintable(m.saldos));
    benchmark::Shutdown();
    return codigo;
}
