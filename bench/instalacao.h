#pragma once
// The installation folder of a single station pointed at the throw-away server, for the
// benchmarks that run the program's own routines.
#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "database/zvdb.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace zv::bench {

// `pasta` becomes the program's home: one machine, logging in as the test server's user.
inline void PrepararInstalacao(const QString &pasta) {
    QDir().mkpath(pasta);
    qputenv("ZELVAR_HOME", QFile::encodeName(pasta));
    zv::GravarArquivoTexto(pasta + "/zelvar.ini", {"LOCAL IP"});
    zv::GravarZelsqlIni(qEnvironmentVariable("ZV_TEST_DB_PASSWORD"), qEnvironmentVariable("ZV_TEST_DB_USER"));
    zv::TipoEstacao = "UNICO";
}

inline void ApontarServidor(zv::TZvDb &db) {
    db.DefinirServidor(qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1"),
                       qEnvironmentVariable("ZV_TEST_DB_PORT").toInt());
    db.CarregaSenha();
}

}  // namespace zv::bench
