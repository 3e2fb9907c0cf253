// Re-checking 50 up-to-date tables of 100 columns each through the schema engine (declare
// the columns, compare, look for the index), side by side with the bare metadata queries for
// the same tables (their columns and their indexes). Runs against the throw-away server named
// by ZV_TEST_DB_* (tools/test-db start); without one it says so and ends.
// Target: the re-check at most twice the bare queries.
#include "instalacao.h"
#include "medidas.h"
#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "database/esquema.h"
#include "database/zvdb.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kTabelas = 50;
constexpr int kColunas = 100;
constexpr int kRodadas = 7;

// Types and sizes repeat in threes: c=3 gives an int with no size, c=4 a varchar of 14 (10 + 4),
// c=5 a double of 16,4. Both main, which makes the tables, and Rever, which declares them again,
// take their columns from this pair, so the two stay equal and a re-check finds nothing to change.
QString Tipo(int c) { return c % 3 == 0 ? "int" : c % 3 == 1 ? "varchar" : "double"; }
QString Tamanho(int c) { return c % 3 == 1 ? QString::number(10 + c) : c % 3 == 2 ? "16,4" : QString(); }

// DefineCampo takes no table name, so a table's columns are declared right before the
// CriaArquivoSql that names it. recno plus c1 to c99 make the 100 columns. The result goes into
// soma, which main prints.
double Rever(quint64 &soma) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kTabelas; ++i) {
        const QString tabela = QString("bench%1").arg(i);
        zv::DefineCampo("recno", "int");
        for (int c = 1; c < kColunas; ++c) zv::DefineCampo(QString("c%1").arg(c), Tipo(c), Tamanho(c));
        soma += zv::CriaArquivoSql("rede", tabela) ? 1 : 0;
        zv::CriaIndice("rede", tabela, "ixc1", "c1");
    }
    return t.nsecsElapsed() / 1e6;
}

// Reads the rows into soma, so that fetching them is part of the time.
double Cru(QSqlDatabase &db, quint64 &soma) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kTabelas; ++i) {
        const QString tabela = QString("bench%1").arg(i);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec("select column_name,data_type,character_maximum_length,column_type from information_schema.columns "
               "where table_schema=database() and table_name='" + tabela + "' order by ordinal_position");
        while (q.next()) soma += q.value(0).toString().size() + q.value(2).toInt();
        q.exec("select distinct index_name from information_schema.statistics where table_schema=database() and "
               "table_name='" + tabela + "'");
        while (q.next()) soma += q.value(0).toString().size();
    }
    return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QSqlDatabase adm;
    QString nome;
    if (int codigo = 0; !zv::bench::ConectarServidorBench("bench_esquema", adm, nome, codigo)) return codigo;
    QSqlQuery(adm).exec("create database `" + nome + "` character set latin1");
    // Cru filters by database(), so this connection must have the new database selected.
    QSqlQuery(adm).exec("use `" + nome + "`");
    for (int i = 0; i < kTabelas; ++i) {
        QStringList colunas{"recno int not null auto_increment primary key"};
        for (int c = 1; c < kColunas; ++c)
            colunas << QString("c%1 %2%3").arg(c).arg(Tipo(c)).arg(Tamanho(c).isEmpty() ? "" : "(" + Tamanho(c) + ")");
        // The tables are made in plain SQL with ixc1 already in place, so the timed re-check has
        // neither a table nor an index to create.
        QSqlQuery(adm).exec(QString("create table bench%1 (%2, index ixc1 (c1))").arg(i).arg(colunas.join(",")));
    }

    QTemporaryDir raiz;
    const QString pasta = raiz.path() + "/" + nome;
    zv::bench::PrepararInstalacao(pasta);
    {
        // The inner scope ends the program's connections before the database is dropped.
        zv::TZvDb db;
        zv::bench::ApontarServidor(db);

        quint64 soma = 0;
        Rever(soma);  // connects the working connections
        Cru(adm, soma);
        // The best of the seven rounds is kept for each side, which leaves out rounds slowed by
        // other work on the machine; the starting value is above any real time.
        double rever = 1e18, cru = 1e18;
        for (int r = 0; r < kRodadas; ++r) {
            rever = std::min(rever, Rever(soma));
            cru = std::min(cru, Cru(adm, soma));
        }
        std::printf("re-check of %d tables x %d columns: %.1f ms\n", kTabelas, kColunas, rever);
        std::printf("bare metadata queries (columns + indexes):  %.1f ms\n", cru);
        std::printf("ratio %.2f (target <= 2.00)  [%llu]\n", rever / cru, static_cast<unsigned long long>(soma));
    }
    QSqlQuery(adm).exec("drop database `" + nome + "`");
    return 0;
}
