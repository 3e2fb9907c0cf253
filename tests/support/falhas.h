#pragma once
// Failures forced on the server, so a test can break a multi-row operation at any step.
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

namespace zv::teste {

// Makes the server refuse rows written to `tabela` of the connection's database from the
// `n`-th one on (1: the first), for `evento` "insert", "update" or "delete". Rows are counted
// whatever session writes them, so the program's own connection hits it; the statement that
// meets the refusal fails with the server's error 1644 and the text "falha forcada".
// Removed (trigger and counter) by the destructor.
class FalhaEscrita {
public:
    FalhaEscrita(QSqlDatabase db, const QString &tabela, const QString &evento, int n);
    ~FalhaEscrita();
    FalhaEscrita(const FalhaEscrita &) = delete;
    FalhaEscrita &operator=(const FalhaEscrita &) = delete;

private:
    QSqlDatabase m_db;
    QString m_nome;
};

// Drops a column, so any statement naming it fails (1054); true when it was dropped.
bool RemoverColuna(QSqlDatabase db, const QString &tabela, const QString &coluna);

// The storage engine of a table of the connection's database, as the server names it
// ("InnoDB", "MyISAM"); empty when the table is missing.
QString MotorTabela(QSqlDatabase db, const QString &tabela);

}  // namespace zv::teste
