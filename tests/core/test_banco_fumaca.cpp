// The throw-away server speaks to Qt's MySQL driver and keeps Windows-1252 text intact.
#include "support/testdb.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

TEST(BancoFumaca, GravaELeTextoLatin1) {
    ZV_REQUER_SERVIDOR();
    zv::teste::BancoTeste banco("fumaca");
    QSqlQuery q(banco.conexao());
    ASSERT_TRUE(q.exec("create table t (Recno int not null auto_increment primary key, "
                       "Texto varchar(40)) engine=MyISAM default charset=latin1"))
        << q.lastError().text().toStdString();
    const QString texto = QString::fromUtf8("Ação – 150");
    q.prepare("insert into t (Texto) values (?)");
    q.addBindValue(texto);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.exec("select Recno, Texto, length(Texto) from t"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), texto);
    EXPECT_EQ(q.value(2).toInt(), 10);  // one byte a character in the table
}
