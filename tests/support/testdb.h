#pragma once
// Connection to the throw-away server of tools/test-db (ZV_TEST_DB_* environment).
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

namespace zv::teste {

// True when the environment names a server. Without one a test skips, except under CI,
// where a missing server is a failure.
bool ServidorTesteDisponivel();

// Opens a connection named `nome` to the server, optionally on a database.
QSqlDatabase AbrirConexaoTeste(const QString &nome, const QString &banco = QString());

// A database of the test's own: created on construction, dropped on destruction.
class BancoTeste {
public:
    explicit BancoTeste(const QString &prefixo);
    ~BancoTeste();
    BancoTeste(const BancoTeste &) = delete;
    BancoTeste &operator=(const BancoTeste &) = delete;
    const QString &nome() const { return m_nome; }
    QSqlDatabase conexao() const;

private:
    QString m_nome, m_conexao;
};

}  // namespace zv::teste

// Skips (or, under CI, fails) the current test when no server is configured.
#define ZV_REQUER_SERVIDOR()                                                        \
    do {                                                                            \
        if (!zv::teste::ServidorTesteDisponivel()) {                                \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))               \
                FAIL() << "ZV_TEST_DB_* not set: start tools/test-db";               \
            GTEST_SKIP() << "no test server (tools/test-db start)";                  \
        }                                                                           \
    } while (0)
