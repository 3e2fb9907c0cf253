// The stock recount of 10,000 products over 1,000,000 movement rows (sale items of every
// movement kind, a tenth of them in the product's own unit), side by side with the bare
// aggregate query over the same rows (the sum per product, company and unit). Runs against
// the throw-away server named by ZV_TEST_DB_* (tools/test-db start); without one it says so
// and ends.
#include "medidas.h"

#include "core/estoque.h"
#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "database/zvdb.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr int kProdutos = 10000;
constexpr int kMovimentos = 1000000;
constexpr int kLote = 5000;
constexpr int kRodadas = 3;

bool Exec(QSqlDatabase &db, const QString &sql) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    std::fprintf(stderr, "bench_estoque: %s\n%s\n", qPrintable(q.lastError().text()), qPrintable(sql.left(200)));
    return false;
}

bool Preparar(QSqlDatabase &db) {
    if (!Exec(db, "create table estoque (recno int auto_increment primary key, codigo varchar(11), "
                  "empresa varchar(15), empresabaixa varchar(15), tipoproduto varchar(15), saldo double(16,4), "
                  "saldotmp double(16,4), saldohistorico double(16,4), reservado double(16,4), "
                  "reservadotmp double(16,4), unidade varchar(3), index codigoemp (codigo,empresa))") ||
        !Exec(db, "create table vendadet (recno int auto_increment primary key, empresa varchar(15), data date, "
                  "numero varchar(20), tipo varchar(1), codigo varchar(11), unidade varchar(3), qtde double(16,4), "
                  "qtderelacionada double(16,4), icms double(16,4), empresabaixa varchar(15), lote varchar(20), "
                  "converte varchar(1), contagem varchar(1), index NumEmp (numero,empresa))") ||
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
    for (int i = 0; i < kMovimentos; i += kLote) {
        QString sql = "insert into vendadet (empresa,data,numero,tipo,codigo,unidade,qtde,qtderelacionada,converte) "
                      "values ";
        for (int m = i; m < std::min(i + kLote, kMovimentos); ++m) {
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

double Cru(QSqlDatabase &db, double &soma) {
    const auto inicio = std::chrono::steady_clock::now();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec("select codigo,empresa,unidade,sum(qtde*if(coalesce(qtderelacionada,0)=0,1,qtderelacionada)) "
           "from vendadet where data<='9999-12-30' group by codigo,empresa,unidade");
    while (q.next()) soma += q.value(3).toDouble();
    return zv::bench::Segundos(inicio);
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QSqlDatabase adm;
    QString nome;
    if (int codigo = 0; !zv::bench::ConectarServidorBench("bench_estoque", adm, nome, codigo)) return codigo;
    Exec(adm, "create database `" + nome + "` character set latin1");
    Exec(adm, "create database `" + nome + "tmp` character set latin1");
    Exec(adm, "use `" + nome + "`");
    int codigo = 0;
    {
        std::printf("bench_estoque: filling %d products and %d movement rows...\n", kProdutos, kMovimentos);
        std::fflush(stdout);
        const auto enchendo = std::chrono::steady_clock::now();
        if (!Preparar(adm)) codigo = 1;
        std::printf("bench_estoque: filled in %.1f s\n", zv::bench::Segundos(enchendo));

        // The program's own connections, pointed at the bench database as a single machine.
        QTemporaryDir raiz;
        const QString pasta = raiz.path() + "/" + nome;
        QDir().mkpath(pasta);
        qputenv("ZELVAR_HOME", QFile::encodeName(pasta));
        zv::GravarArquivoTexto(pasta + "/zelvar.ini", {"LOCAL IP"});
        zv::GravarZelsqlIni(qEnvironmentVariable("ZV_TEST_DB_PASSWORD"), qEnvironmentVariable("ZV_TEST_DB_USER"));
        zv::TipoEstacao = "UNICO";
        zv::TiposEntradaEstoque = "247BFZ";
        zv::TiposSaidaEstoque = "01568AHLPU";
        zv::TiposSemEstoque = "39CDEGISNMRTXVYKJW";
        zv::TZvDb db;
        db.DefinirServidor(qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1"),
                           qEnvironmentVariable("ZV_TEST_DB_PORT").toInt());
        db.CarregaSenha();

        double recontagem = 1e9, cru = 1e9, soma = 0;
        bool ok = codigo == 0;
        for (int r = 0; ok && r < kRodadas; ++r) {
            const auto inicio = std::chrono::steady_clock::now();
            ok = zv::ContarSaldoEstoque("estoque", "9999-12-30", "", "", "", nullptr);
            recontagem = std::min(recontagem, zv::bench::Segundos(inicio));
            cru = std::min(cru, Cru(adm, soma));
        }
        if (!ok) {
            std::fprintf(stderr, "bench_estoque: the recount failed\n");
            codigo = 1;
        } else {
            QSqlQuery q(adm);
            q.exec("select sum(saldo), sum(reservado) from estoque");
            q.next();
            std::printf("bench_estoque: recount of %d products over %d movement rows: %.3f s (best of %d)\n",
                        kProdutos, kMovimentos, recontagem, kRodadas);
            std::printf("bench_estoque: bare aggregate query over the same rows:      %.3f s  (ratio %.2f)\n", cru,
                        recontagem / cru);
            std::printf("bench_estoque: total balance %.1f, reserved %.1f; peak memory %ld kB\n",
                        q.value(0).toDouble(), q.value(1).toDouble(), zv::bench::PicoKb());
        }
    }
    Exec(adm, "drop database if exists `" + nome + "`");
    Exec(adm, "drop database if exists `" + nome + "tmp`");
    return codigo;
}
