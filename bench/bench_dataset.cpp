// Opening a 100,000-row, 10-column query into a Dataset and reading every field, side by side
// with reading the same rows through a bare forward-only QSqlQuery; and the memory the
// dataset's rows take against the raw size of the data. Runs against the throw-away server
// named by ZV_TEST_DB_* (tools/test-db start); without one it says so and ends.
// Targets: time at most twice the bare read; memory within three times the raw size.
#include "platform/sql/dataset.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QUuid>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <malloc.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kLinhas = 100000;
constexpr int kRodadas = 5;

size_t heapEmUso() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

bool exec(QSqlDatabase &db, const QString &sql) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    std::fprintf(stderr, "bench_dataset: %s\n%s\n", qPrintable(q.lastError().text()), qPrintable(sql));
    return false;
}

// What a reader does with a value, so that nothing is optimised away.
inline void consumir(const QVariant &v, quint64 &soma) {
    soma += quint64(v.metaType().id()) + (v.isNull() ? 1 : 0);
}

double lerCru(QSqlDatabase &db, const QString &sql, quint64 &soma) {
    QElapsedTimer t;
    t.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(sql);
    const int n = q.record().count();
    while (q.next())
        for (int i = 0; i < n; ++i) consumir(q.value(i), soma);
    return double(t.nsecsElapsed()) / 1e6;
}

double lerDataset(QSqlDatabase &db, const QString &sql, quint64 &soma, size_t *memoria, double *abertura) {
    QElapsedTimer t;
    t.start();
    const size_t antes = heapEmUso();
    zv::sql::Dataset ds(db);
    ds.SetSql(sql);
    if (!ds.Open()) {
        std::fprintf(stderr, "bench_dataset: %s\n", qPrintable(ds.LastError().text()));
        return -1;
    }
    if (memoria) *memoria = heapEmUso() - antes;
    *abertura = double(t.nsecsElapsed()) / 1e6;
    const QList<zv::sql::Field *> campos = ds.FieldList();
    for (ds.First(); !ds.Eof(); ds.Next())
        for (zv::sql::Field *f : campos) consumir(f->Value(), soma);
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char **argv) {
    // Without TZ glibc looks the zone file up again at every local date-time conversion,
    // which would dominate both figures; naming it lets the library keep it.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("ZV_TEST_DB_PORT")) {
        std::printf("bench_dataset: no test server (tools/test-db start); skipped\n");
        return 0;
    }
    const QString banco = "zvbench_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
    QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", "bench");
    db.setHostName(qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1"));
    db.setPort(qEnvironmentVariable("ZV_TEST_DB_PORT").toInt());
    db.setUserName(qEnvironmentVariable("ZV_TEST_DB_USER"));
    db.setPassword(qEnvironmentVariable("ZV_TEST_DB_PASSWORD"));
    if (!db.open()) {
        std::fprintf(stderr, "bench_dataset: %s\n", qPrintable(db.lastError().text()));
        return 1;
    }
    int status = 0;
    if (!exec(db, "set sql_mode=''") || !exec(db, "create database " + banco + " character set latin1") ||
        !exec(db, "use " + banco))
        return 1;
    const bool ok =
        exec(db, "create table item (Recno int not null auto_increment primary key, Codigo varchar(10), "
                 "Descricao varchar(40), Data date, Valor decimal(12,2), Qtde int, Ativo char(1), "
                 "Obs varchar(60), DataHora datetime, Preco double) engine=MyISAM default charset=latin1") &&
        exec(db, QString("insert into item (Codigo, Descricao, Data, Valor, Qtde, Ativo, Obs, DataHora, Preco) "
                         "select concat('C', seq), concat('Produto número ', seq), "
                         "'2024-01-01' + interval (seq % 365) day, seq / 100, seq % 1000, "
                         "if(seq % 2, 'S', 'N'), repeat('x', seq % 40), "
                         "'2024-01-01 08:00:00' + interval seq minute, seq * 1.5 "
                         "from seq_1_to_%1").arg(kLinhas));
    if (ok) {
        // Raw size: the values in their natural binary form, text one byte a character.
        QSqlQuery q(db);
        q.exec("select sum(length(Codigo) + length(Descricao) + length(Ativo) + length(Obs)), count(*) from item");
        q.next();
        const double bruto = q.value(0).toDouble() + q.value(1).toDouble() * (4 + 4 + 8 + 4 + 8 + 8);

        const QString sql = "select * from item";
        quint64 soma = 0;
        double cru = 1e300, dataset = 1e300, abertura = 0;
        size_t memoria = 0;
        lerCru(db, sql, soma);  // warms the server's cache
        for (int i = 0; i < kRodadas; ++i) {
            cru = std::min(cru, lerCru(db, sql, soma));
            double a = 0;
            const double t = lerDataset(db, sql, soma, i == 0 ? &memoria : nullptr, &a);
            if (t < dataset) { dataset = t; abertura = a; }
        }
        const double razaoTempo = dataset / cru, razaoMemoria = double(memoria) / bruto;
        std::printf("rows %d, columns 10 (best of %d runs; checksum %llu)\n", kLinhas, kRodadas,
                    static_cast<unsigned long long>(soma));
        std::printf("bare forward-only QSqlQuery read : %8.1f ms\n", cru);
        std::printf("Dataset open + read every field  : %8.1f ms  (%.2fx; target <= 2x; open %.1f ms)\n", dataset,
                    razaoTempo, abertura);
        std::printf("raw size of the data             : %8.1f MB\n", bruto / 1e6);
        std::printf("Dataset rows in memory           : %8.1f MB  (%.2fx; target <= 3x)\n", double(memoria) / 1e6,
                    razaoMemoria);
        if (razaoTempo > 2.0 || razaoMemoria > 3.0) status = 1;
    } else {
        status = 1;
    }
    exec(db, "drop database " + banco);
    return status;
}
