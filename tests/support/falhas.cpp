/*
 * Forces write failures through a trigger that counts rows in a side table, and offers two schema
 * helpers. FalhaEscrita creates the counter, its starting row and the trigger, in that order, and
 * drops them on destruction.
 */
#include "support/falhas.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <stdexcept>

namespace zv::teste {

namespace {
void Executar(QSqlDatabase db, const QString &sql) {
    QSqlQuery q(db);
    if (!q.exec(sql)) throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
}
}  // namespace

FalhaEscrita::FalhaEscrita(QSqlDatabase db, const QString &tabela, const QString &evento, int n) : m_db(db) {
    const QString t = tabela.toLower(), e = evento.toLower();
    // Checked before anything is created, since the event becomes part of the SQL text.
    if (e != "insert" && e != "update" && e != "delete") throw std::invalid_argument("evento");
    // One name per table and event, so a second live object for the same pair fails on the create
    // table.
    m_nome = "zv_falha_" + t + "_" + e;
    // The counter keeps its count when the refused statement is undone: MyISAM.
    Executar(db, "create table " + m_nome + " (n int not null) engine=MyISAM");
    Executar(db, "insert into " + m_nome + " values (0)");
    // With n=3, rows one and two raise the counter to 1 and 2 and pass; the third makes it 3 and
    // is refused, as are later ones.
    Executar(db, "create trigger " + m_nome + " before " + e + " on " + t + " for each row begin update " + m_nome +
                     " set n=n+1; if (select n from " + m_nome + ") >= " + QString::number(n) +
                     " then signal sqlstate '45000' set message_text='falha forcada'; end if; end");
}

FalhaEscrita::~FalhaEscrita() {
    QSqlQuery q(m_db);
    // The trigger goes first: left without its counter table, it would break writes to the table.
    q.exec("drop trigger if exists " + m_nome);
    q.exec("drop table if exists " + m_nome);
}

bool RemoverColuna(QSqlDatabase db, const QString &tabela, const QString &coluna) {
    return QSqlQuery(db).exec("alter table " + tabela + " drop column " + coluna);
}

QString MotorTabela(QSqlDatabase db, const QString &tabela) {
    QSqlQuery q(db);
    q.prepare("select engine from information_schema.tables where table_schema=database() and table_name=?");
    q.addBindValue(tabela.toLower());
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

}  // namespace zv::teste
