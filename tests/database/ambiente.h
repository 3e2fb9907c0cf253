#pragma once
// Fixtures of the database tests: a start-up folder of the test's own whose name is the
// test database, the settings files pointing at the throw-away server, and the seams of
// waiting, ending the program and the audit log.
#include "base/variaveisbase.h"
#include "database/funcoessql.h"
#include "database/ganchosbanco.h"
#include "database/zvdb.h"
#include "support/roteiro.h"
#include "support/testdb.h"

#include <QtCore/QDir>
#include <QtSql/QSqlRecord>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace zv::teste {

// Thrown in place of ending the program.
struct ProgramaEncerrado {
    int codigo;
};

struct LinhaLog {
    QString operacao, detalhe;
};

// Start-up folder and globals of the settings files, without a server.
class PastaZv : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_raiz.isValid());
        UsarPasta(QStringLiteral("zelvar"));
        EstacaoNova();
        m_esperaAnterior = DefinirEspera([this](int ms) { esperado += ms; });
        m_encerrarAnterior = DefinirEncerramento([](int codigo) { throw ProgramaEncerrado{codigo}; });
        m_logAnterior = Ganchos().gravarLog;
        Ganchos().gravarLog = [this](const QString &o, const QString &d, const QString &) {
            log.append({o, d});
        };
    }
    void TearDown() override {
        DefinirEspera(m_esperaAnterior);
        DefinirEncerramento(m_encerrarAnterior);
        Ganchos().gravarLog = m_logAnterior;
        qunsetenv("ZELVAR_HOME");
    }

public:
    // The globals of a single machine that has not connected yet.
    static void EstacaoNova() {
        TipoEstacao = QStringLiteral("UNICO");
        UsuarioMySql = QStringLiteral("root");
        SenhaMySql.clear();
        UsuarioArquivoSql.clear();
        SenhaArquivoSql.clear();
        IpServidor.clear();
        EnderecoIpLocal = QStringLiteral("192.168.0.20");
        BancoConectado = false;
        MotorTabelas.clear();
        PastaSistema.clear();
        UnidadeSistema.clear();
        ApelidoUsuario = QStringLiteral("Ana");
    }

protected:
    // The start-up folder becomes <temporary>/<nome>.
    void UsarPasta(const QString &nome) {
        pasta = m_raiz.path() + QLatin1Char('/') + nome;
        QDir().mkpath(pasta);
        qputenv("ZELVAR_HOME", QFile::encodeName(pasta));
    }
    void Escrever(const QString &arquivo, const QStringList &linhas) {
        ASSERT_TRUE(GravarArquivoTexto(pasta + QLatin1Char('/') + arquivo, linhas));
    }
    bool Logou(const QString &operacao) const {
        for (const LinhaLog &l : log)
            if (l.operacao == operacao) return true;
        return false;
    }

    QString pasta;
    qint64 esperado = 0;
    QList<LinhaLog> log;

private:
    QTemporaryDir m_raiz;
    FuncaoEspera m_esperaAnterior;
    FuncaoEncerrar m_encerrarAnterior;
    std::function<void(const QString &, const QString &, const QString &)> m_logAnterior;
};

// The same, with the test database as the company database on the throw-away server,
// reached through the settings files as a single machine.
class BancoZv : public PastaZv {
protected:
    void SetUp() override {
        PastaZv::SetUp();
        if (HasFatalFailure()) return;
        ZV_REQUER_SERVIDOR();
        banco = std::make_unique<BancoTeste>(QStringLiteral("zvdb"));
        QSqlQuery(banco->conexao()).exec("create database `" + banco->nome() + "tmp` character set latin1");
        UsarPasta(banco->nome());
        Escrever(QStringLiteral("zelvar.ini"), {QStringLiteral("LOCAL IP")});
        ASSERT_TRUE(GravarZelsqlIni(qEnvironmentVariable("ZV_TEST_DB_PASSWORD"),
                                    qEnvironmentVariable("ZV_TEST_DB_USER")));
        db = std::make_unique<TZvDb>();
        db->DefinirServidor(qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1"),
                            qEnvironmentVariable("ZV_TEST_DB_PORT").toInt());
        db->CarregaSenha();
    }
    void TearDown() override {
        db.reset();
        if (banco) {
            QSqlQuery(banco->conexao()).exec("drop database if exists `" + banco->nome() + "tmp`");
            banco.reset();
        }
        DefinirRelogioServidorTeste(QDateTime());
        PastaZv::TearDown();
    }
    // Runs a statement on the test's own connection, beside the layer under test.
    void Preparar(const QString &sql) {
        QSqlQuery q(banco->conexao());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " / " << sql.toStdString();
    }
    QString Valor(const QString &sql) {
        QSqlQuery q(banco->conexao());
        if (!q.exec(sql) || !q.next()) return QStringLiteral("<nada>");
        return q.value(0).toString();
    }
    // Every row of the result, fields separated by "|", rows by a line break.
    QString Todas(const QString &sql) {
        QSqlQuery q(banco->conexao());
        if (!q.exec(sql)) return "<" + q.lastError().text() + ">";
        QString r;
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i) r += q.value(i).toString() + "|";
            r += "\n";
        }
        return r;
    }

    std::unique_ptr<BancoTeste> banco;
    std::unique_ptr<TZvDb> db;
};

}  // namespace zv::teste
