// Writes that must land together: committed, rolled back on a failed statement or an
// exception, joined when nested, and failed when the session was lost midway.
#include "database/ambiente.h"

#include "database/gravacaoconjunta.h"
#include "database/transacao.h"
#include "platform/comum/eabort.h"

#include <QtSql/QSqlQuery>

using namespace zv;
using namespace zv::teste;

namespace {

class Transacao : public BancoZv, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Preparar(QStringLiteral("create table mov (Recno int not null auto_increment primary key, valor int) engine=") +
                 GetParam());
    }
    bool Real() const { return QString::fromLatin1(GetParam()) == QLatin1String("InnoDB"); }
    bool Inserir(int valor) {
        return ExecutaSql(QStringLiteral("insert into mov (valor) values (%1)").arg(valor), &db->Rede);
    }
    QString Valores() { return Todas(QStringLiteral("select valor from mov order by Recno")).replace('\n', ""); }
};

TEST_P(Transacao, GravaTudoOuNadaConformeOMotor) {
    // Both statements ran: kept on every engine.
    EXPECT_TRUE(ExecutaTransacao(&db->Rede, [&] { return Inserir(1) && Inserir(2); }));
    EXPECT_EQ(Valores(), "1|2|");

    // The second statement fails: InnoDB undoes the first, MyISAM keeps it; never a success.
    RoteiroMensagens roteiro;
    EXPECT_FALSE(ExecutaTransacao(&db->Rede, [&] {
        return Inserir(3) && ExecutaSql(QStringLiteral("insert into mov (naoexiste) values (4)"), &db->Rede);
    }));
    EXPECT_EQ(Valores(), Real() ? "1|2|" : "1|2|3|");

    // An exception undoes it too and goes on to the caller.
    EXPECT_THROW(ExecutaTransacao(&db->Rede,
                                  [&]() -> bool {
                                      Inserir(5);
                                      throw EAbort();
                                  }),
                 EAbort);
    EXPECT_EQ(Valores(), Real() ? "1|2|" : "1|2|3|5|");

    // A nested unit that fails fails the outer one, whatever the outer work says.
    Preparar("delete from mov");
    EXPECT_FALSE(ExecutaTransacao(&db->Rede, [&] {
        Inserir(6);
        ExecutaTransacao(&db->Rede, [&] { return Inserir(7) && false; });
        return true;
    }));
    EXPECT_EQ(Valores(), Real() ? "" : "6|7|");
}

TEST_P(Transacao, SessaoPerdidaNoMeioNaoEhSucesso) {
    // The statement layer reconnects on its own; what ran before is gone with the old session.
    EXPECT_FALSE(ExecutaTransacao(&db->Rede, [&] {
        Inserir(1);
        db->Rede.Desconectar();
        return Inserir(2);
    }));
    EXPECT_EQ(Valores(), Real() ? "2|" : "1|2|");
    // The connection is usable afterwards and a new unit commits.
    EXPECT_TRUE(ExecutaTransacao(&db->Rede, [&] { return Inserir(3); }));
}

TEST_P(Transacao, GravacaoConjuntaQueFalhaDeixaTudoComoEstava) {
    Preparar("insert into mov (valor) values (1),(2),(3),(4)");
    // Every kind of write the unit can take back, then a statement that fails.
    RoteiroMensagens roteiro;
    GravacaoConjunta g(&db->Rede);
    ASSERT_TRUE(g.Guardar(QStringLiteral("mov"), QStringLiteral(" where Recno<=2")));
    EXPECT_FALSE(g.Executar([&] {
        if (!g.Sql("delete from mov where Recno=1") || !g.Sql("update mov set valor=20 where Recno=2") ||
            !g.GuardarLinha(QStringLiteral("mov"), QStringLiteral("3"), QStringLiteral("valor")) ||
            !g.Tomar("update mov set valor=30 where Recno=3 and valor=3", QStringLiteral("mov"), QStringLiteral("3"),
                     QStringLiteral("valor=3")) ||
            !g.Inserir("insert into mov (valor) values (5)") || !g.Sql("update mov set valor=valor+1 where Recno=4"))
            return false;
        g.Anotar(QStringLiteral("mov"), "update mov set valor=valor-1 where Recno=4");
        return g.Sql("insert into mov (naoexiste) values (6)");
    }));
    EXPECT_EQ(Valores(), "1|2|3|4|");
    EXPECT_TRUE(g.Restos().isEmpty());
    EXPECT_FALSE(g.Motivo().isEmpty());
    EXPECT_FALSE(g.Perdeu());

    // Another station changes the row between the copy and the take: this unit loses it, and
    // the copy never goes back over the other station's write.
    GravacaoConjunta perdida(&db->Rede);
    EXPECT_FALSE(perdida.Executar([&] {
        if (!perdida.GuardarLinha(QStringLiteral("mov"), QStringLiteral("3"), QStringLiteral("valor"))) return false;
        Preparar("update mov set valor=7 where Recno=3");
        return perdida.Tomar("update mov set valor=30 where Recno=3 and valor=3", QStringLiteral("mov"),
                             QStringLiteral("3"), QStringLiteral("valor=3"));
    }));
    EXPECT_TRUE(perdida.Perdeu());
    EXPECT_EQ(Valores(), "1|2|7|4|");

    // What cannot be undone is named, in words where the write gave them.
    GravacaoConjunta resto(&db->Rede);
    EXPECT_FALSE(resto.Executar([&] {
        resto.Anotar(QStringLiteral("mov"), QStringLiteral("update mov set naoexiste=1"), QStringLiteral("o passo"));
        return false;
    }));
    EXPECT_EQ(resto.Desfazer(), Real() ? QStringList() : QStringList{"o passo"});
}

INSTANTIATE_TEST_SUITE_P(Motores, Transacao, ::testing::Values("InnoDB", "MyISAM"));

}  // namespace
