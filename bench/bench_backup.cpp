// Peak memory of a table's backup and restore, which must not grow with the table: a table whose
// export is some hundreds of megabytes (200 by default, --megabytes N) is backed up and restored
// against the throw-away server named by ZV_TEST_DB_* (tools/test-db start), and the process's
// peak resident size over each step is printed. Ends with 2 when a step peaks past 100 MB. Then a
// table of three 64 MB values is backed up and restored, and must come back byte for byte.
#include "core/backupdados.h"
#include "medidas.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>

#include <cstdio>

using namespace zv;

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    qint64 megabytes = 200;
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--megabytes")); i >= 0 && i + 1 < args.size())
        megabytes = args.at(i + 1).toLongLong();
    QSqlDatabase adm;
    QString banco;
    int codigo = 0;
    if (!bench::ConectarServidorBench("bench_backup", adm, banco, codigo))
        return codigo == 0 && qEnvironmentVariable("CI") == QLatin1String("true") ? 1 : codigo;
    QSqlQuery q(adm);
    const auto executar = [&](const QString &sql) {
        if (q.exec(sql)) return true;
        std::fprintf(stderr, "bench_backup: %s\n", qPrintable(q.lastError().text()));
        return false;
    };
    // About 200 bytes of export per row; the rows are made by the server itself.
    const qint64 linhas = megabytes * 5000;
    if (!executar(QStringLiteral("create database ") + banco) ||
        !executar(QStringLiteral("create table %1.vendaitem (recno int primary key, descricao varchar(60), "
                                 "valor decimal(14,4), observacao varchar(200), quando datetime) default charset=latin1")
                      .arg(banco)) ||
        !executar(QStringLiteral("insert into %1.vendaitem select seq, concat('Produto ção ', seq), seq * 1.25, "
                                 "repeat('observação d''item ', 7), '2025-01-03 10:00:00' + interval seq second "
                                 "from %1.seq_1_to_%2")
                      .arg(banco)
                      .arg(linhas)))
        return 1;
    ContaBackup conta;
    conta.host = qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1");
    conta.porta = qEnvironmentVariable("ZV_TEST_DB_PORT").toInt();
    conta.usuario = qEnvironmentVariable("ZV_TEST_DB_USER");
    conta.senha = qEnvironmentVariable("ZV_TEST_DB_PASSWORD");
    conta.banco = banco;
    QTemporaryDir pasta;
    QString erro;
    bool ok = true;
    const long limiteKb = 100 * 1024;

    bench::ZerarPico();
    auto inicio = std::chrono::steady_clock::now();
    ok = FazBackupTabela(conta, QStringLiteral("vendaitem"), pasta.filePath(QStringLiteral("tmp")),
                         pasta.filePath(QStringLiteral("destino")), erro);
    const long picoBackup = bench::PicoDesdeZeroKb();
    const double tempoBackup = bench::Segundos(inicio);
    const QString arquivo = pasta.filePath(QStringLiteral("destino/vendaitem.zip"));
    std::printf("backup: %s, %lld linhas, arquivo %lld kB, %.1f s, pico %ld kB\n", ok ? "ok" : qPrintable(erro),
                linhas, QFileInfo(arquivo).size() / 1024, tempoBackup, picoBackup);

    if (ok) {
        bench::ZerarPico();
        inicio = std::chrono::steady_clock::now();
        ok = RestauraTabela(conta, arquivo, pasta.filePath(QStringLiteral("tmp")), erro);
        const long picoRestauracao = bench::PicoDesdeZeroKb();
        std::printf("restauração: %s, %.1f s, pico %ld kB\n", ok ? "ok" : qPrintable(erro), bench::Segundos(inicio),
                    picoRestauracao);
        if (ok && q.exec(QStringLiteral("select count(*) from %1.vendaitem").arg(banco)) && q.next())
            ok = q.value(0).toLongLong() == linhas;
        if (picoRestauracao > limiteKb) codigo = 2;
    }
    if (picoBackup > limiteKb) codigo = 2;

    // A table of pictures of 64 MB each comes back byte for byte, each row sent within the
    // server's packet. Its peak is that of a few copies of one value, and is only printed.
    qint64 pacoteAntes = 0;
    if (ok && q.exec(QStringLiteral("select @@global.max_allowed_packet")) && q.next()) pacoteAntes = q.value(0).toLongLong();
    if (ok && pacoteAntes > 0 && executar(QStringLiteral("set global max_allowed_packet=%1").arg(256 << 20))) {
        adm.close();
        adm.open();
        q = QSqlQuery(adm);
        ok = executar(QStringLiteral("create table %1.foto (recno int primary key, dado longblob)").arg(banco));
        for (int n = 1; ok && n <= 3; ++n)
            ok = executar(QStringLiteral("insert into %1.foto values (%2, repeat(random_bytes(1024), 65536))")
                              .arg(banco)
                              .arg(n));
        const auto resumo = [&] {
            return q.exec(QStringLiteral("select group_concat(md5(dado), length(dado) order by recno) from %1.foto").arg(banco)) &&
                           q.next()
                       ? q.value(0).toString()
                       : QString();
        };
        const QString antes = resumo();
        if (ok) {
            bench::ZerarPico();
            inicio = std::chrono::steady_clock::now();
            ok = FazBackupTabela(conta, QStringLiteral("foto"), pasta.filePath(QStringLiteral("tmp")),
                                 pasta.filePath(QStringLiteral("destino")), erro);
            std::printf("backup de 3 valores de 64 MB: %s, %.1f s, pico %ld kB\n", ok ? "ok" : qPrintable(erro),
                        bench::Segundos(inicio), bench::PicoDesdeZeroKb());
        }
        if (ok) {
            executar(QStringLiteral("delete from %1.foto").arg(banco));
            bench::ZerarPico();
            inicio = std::chrono::steady_clock::now();
            ok = RestauraTabela(conta, pasta.filePath(QStringLiteral("destino/foto.zip")),
                                pasta.filePath(QStringLiteral("tmp")), erro);
            std::printf("restauração de 3 valores de 64 MB: %s, %.1f s, pico %ld kB\n", ok ? "ok" : qPrintable(erro),
                        bench::Segundos(inicio), bench::PicoDesdeZeroKb());
            if (ok && resumo() != antes) {
                std::printf("restauração de 3 valores de 64 MB: os valores voltaram diferentes\n");
                ok = false;
            }
        }
        executar(QStringLiteral("set global max_allowed_packet=%1").arg(pacoteAntes));
    }
    executar(QStringLiteral("drop database ") + banco);
    executar(QStringLiteral("drop database if exists ") + banco + QStringLiteral("tmp"));
    if (!ok) return 1;
    return codigo;
}
