/*
 * Gives a test its own MySQL database on the server the environment names. The constructor creates
 * it over a short-lived connection, then opens a second one on it, which stays in Qt's registry
 * for conexao() to find by name. The destructor drops the database over that second connection,
 * then unregisters it.
 */
#include "support/testdb.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUuid>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <stdexcept>

namespace zv::teste {

bool ServidorTesteDisponivel() { return !qEnvironmentVariableIsEmpty("ZV_TEST_DB_PORT"); }

QSqlDatabase AbrirConexaoTeste(const QString &nome, const QString &banco) {
    // Adding a name again would replace its connection, so a registered one is reused, fetched
    // unopened until its settings are in.
    QSqlDatabase db = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                   : QSqlDatabase::addDatabase("QMYSQL", nome);
    db.setHostName(qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1"));
    db.setPort(qEnvironmentVariable("ZV_TEST_DB_PORT").toInt());
    db.setUserName(qEnvironmentVariable("ZV_TEST_DB_USER"));
    db.setPassword(qEnvironmentVariable("ZV_TEST_DB_PASSWORD"));
    if (!banco.isEmpty()) db.setDatabaseName(banco);
    if (!db.open())
        throw std::runtime_error(("test server: " + db.lastError().text()).toStdString());
    QSqlQuery(db).exec("set sql_mode=''");
    return db;
}

BancoTeste::BancoTeste(const QString &prefixo) {
    // Id128 has no braces or dashes: prefix "Abc" gives "abc_" plus 12 hex digits.
    const QString sufixo = QUuid::createUuid().toString(QUuid::Id128).left(12);
    m_nome = (prefixo + "_" + sufixo).toLower();
    m_conexao = "zvteste_" + m_nome;
    {
        // Handle and query must die with this block, before removeDatabase, or Qt warns the
        // connection is still in use.
        QSqlDatabase adm = AbrirConexaoTeste(m_conexao + "_adm");
        QSqlQuery q(adm);
        if (!q.exec("create database `" + m_nome + "` character set latin1"))
            throw std::runtime_error(q.lastError().text().toStdString());
        adm.close();
    }
    QSqlDatabase::removeDatabase(m_conexao + "_adm");
    AbrirConexaoTeste(m_conexao, m_nome);
}

QSqlDatabase BancoTeste::conexao() const { return QSqlDatabase::database(m_conexao); }

BancoTeste::~BancoTeste() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_conexao, false);
        if (db.isOpen()) {
            QSqlQuery(db).exec("drop database if exists `" + m_nome + "`");
            // And its temporary twin, where a restore loads a table aside.
            QSqlQuery(db).exec("drop database if exists `" + m_nome + "tmp`");
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(m_conexao);
}

}  // namespace zv::teste
