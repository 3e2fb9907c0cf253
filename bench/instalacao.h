#pragma once
// The installation folder of a single station pointed at the throw-away server, for the
// benchmarks that run the program's own routines.
#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "database/zvdb.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

namespace zv::bench {

// `pasta` becomes the program's home: one machine, logging in as the test server's user.
inline void PrepararInstalacao(const QString &pasta) {
    QDir().mkpath(pasta);
    qputenv("ZELVAR_HOME", QFile::encodeName(pasta));
    zv::GravarArquivoTexto(pasta + "/zelvar.ini", {"LOCAL IP"});
    zv::GravarZelsqlIni(qEnvironmentVariable("ZV_TEST_DB_PASSWORD"), qEnvironmentVariable("ZV_TEST_DB_USER"));
    zv::TipoEstacao = "UNICO";
}

// The company database `banco` and its scratch twin made on the server, and the installation
// folder named after it under `raiz` prepared: the folder is given back.
inline QString InstalarNoBanco(QSqlDatabase &adm, const QString &banco, const QString &raiz) {
    QSqlQuery(adm).exec("create database `" + banco + "` character set latin1");
    QSqlQuery(adm).exec("create database `" + banco + "tmp` character set latin1");
    const QString pasta = raiz + "/" + banco;
    PrepararInstalacao(pasta);
    return pasta;
}

// The station's settings the stock routines read: InnoDB tables, machine "z0", user BENCH in
// the company given, and the movement types of a new installation.
inline void DefinirEstacao(const QString &empresa) {
    zv::MotorTabelas = QStringLiteral("innodb");
    zv::CodigoMaquina = QStringLiteral("z0");
    zv::ApelidoUsuario = QStringLiteral("BENCH");
    zv::EmpresaAtual = empresa;
    zv::TiposEntradaEstoque = QStringLiteral("247BFZ");
    zv::TiposSaidaEstoque = QStringLiteral("01568AHLPU");
    zv::TiposSemEstoque = QStringLiteral("39CDEGISNMRTXVYKJW");
}

inline void ApontarServidor(zv::TZvDb &db) {
    db.DefinirServidor(qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1"),
                       qEnvironmentVariable("ZV_TEST_DB_PORT").toInt());
    db.CarregaSenha();
}

}  // namespace zv::bench
