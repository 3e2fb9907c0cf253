// Writes that must land together: committed, rolled back on a failed statement or an
// exception, joined when nested; whole or not at all when the connection is cut, stalled or
// loses the commit's reply (through a relay), and reads never left running twice.
#include "database/ambiente.h"

#include "database/consultadataset.h"
#include "database/esperaservidor.h"
#include "database/esquema.h"
#include "database/gravacaoconjunta.h"
#include "database/transacao.h"
#include "platform/sql/dataset.h"
#include "database/zvdb.h"
#include "platform/comum/eabort.h"
#include "support/rele.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

#include <QtSql/QSqlQuery>

#include <functional>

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

TEST_P(Transacao, SessaoPerdidaNoMeioNaoContinuaEmOutra) {
    // The session goes in the middle of the first run: the statement after it is not sent on a
    // new session. Where tables roll back, the old session is gone, so the unit runs again whole;
    // where they do not (engene.ini says MyISAM), its first row stays and it is not run again.
    MotorTabelas = Real() ? QStringLiteral("innodb") : QStringLiteral("myisam");
    int rodadas = 0;
    const bool gravou = ExecutaTransacao(&db->Rede, [&] {
        if (!Inserir(1)) return false;
        if (++rodadas == 1) db->Rede.Desconectar();
        return Inserir(2);
    });
    EXPECT_EQ(gravou, Real());
    EXPECT_EQ(rodadas, Real() ? 2 : 1);
    EXPECT_EQ(Valores(), Real() ? "1|2|" : "1|");
    // The connection is usable afterwards and a new unit commits.
    EXPECT_TRUE(ExecutaTransacao(&db->Rede, [&] { return Inserir(3); }));
    MotorTabelas.clear();
}

TEST_P(Transacao, SessaoCaidaAntesDaUnidadeEhTrocadaAntesDeComecar) {
    // The server ended the idle session (a restart, its idle limit): nothing of the unit was sent
    // yet, so it starts on a new one.
    ASSERT_TRUE(Inserir(1));
    Preparar(QStringLiteral("kill %1").arg(db->Rede.IdServidor()));
    EXPECT_TRUE(ExecutaTransacao(&db->Rede, [&] { return Inserir(2); }));
    EXPECT_EQ(Valores(), "1|2|");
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

// Copies of a statement holding `marca` running on the server now, seen from a connection of
// the calling thread (the relay's, while the program's connection waits).
int CopiasRodando(const QByteArray &marca) {
    const QString nome = QStringLiteral("copias_%1").arg(quintptr(QThread::currentThreadId()));
    int n = -1;
    {
        QSqlDatabase adm = AbrirConexaoTeste(nome);
        QSqlQuery q(adm);
        if (q.exec("select count(*) from information_schema.processlist where id<>connection_id() and info like '%" +
                   QString::fromLatin1(marca) + "%'") &&
            q.next())
            n = q.value(0).toInt();
        adm.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return n;
}

// The program's connection goes through a relay that cuts, loses a reply or stalls where the
// test says.
class TransacaoRele : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Preparar("create table mov (Recno int not null auto_increment primary key, valor int) engine=InnoDB");
        rele = ReleServidorTeste();
        ASSERT_TRUE(ConectarPeloRele(db->Rede, *rele)) << db->Rede.Erro().text().toStdString();
    }
    void TearDown() override {
        if (db) db->Rede.Desconectar();
        rele.reset();
        BancoZv::TearDown();
    }
    bool Inserir(int valor) {
        return ExecutaSql(QStringLiteral("insert into mov (valor) values (%1)").arg(valor), &db->Rede);
    }
    bool Unidade() { return ExecutaTransacao(&db->Rede, [&] { return Inserir(1) && Inserir(2) && Inserir(3); }); }
    QString Valores() { return Todas(QStringLiteral("select valor from mov order by valor")).replace('\n', ""); }
    // A screen's list of the rows, its first row being edited to `valor`.
    void EditarValor(sql::Dataset &ds, int valor) {
        ds.SetSql("select Recno,valor from mov");
        ds.SetUpdateTable("mov");
        ds.SetKeyField("Recno");
        ASSERT_TRUE(ds.Open());
        ds.Edit();
        ds.FieldByName("valor")->SetAsInteger(valor);
    }
    std::unique_ptr<Rele> rele;
};

// A unit whose connection is cut mid-way keeps all of its rows or none, and its result says
// which; it runs again only while the commit was not sent, and its later statements never go
// out on another session.
TEST_F(TransacaoRele, UnidadeCortadaFicaInteiraOuNada) {
    const struct {
        const char *caso;
        const char *marca;
        Rele::Acao acao;
        bool sempre, servidorSome;
        bool gravou;
        const char *linhas;
        int execucoes;  // how many times the unit's first statement went out
        bool avisoIncerto;
        int esperaLeitura = 120;
    } casos[] = {
        // The reply to the second insert never comes: the client's read limit ends the session
        // here while the server still holds it, open in the unit; it is killed before the run again.
        {"calada depois do segundo insert", "values (2)", Rele::Acao::Calar, false, false, true, "1|2|3|", 2, false, 1},
        {"cortada antes do segundo insert", "values (2)", Rele::Acao::Cortar, false, false, true, "1|2|3|", 2, false},
        {"cortada depois do segundo insert", "values (2)", Rele::Acao::CortarDepois, false, false, true, "1|2|3|", 2,
         false},
        {"cortada a cada vez", "values (2)", Rele::Acao::Cortar, true, false, false, "", TentativasUnidade, false},
        {"servidor fora depois do corte", "values (2)", Rele::Acao::Cortar, false, true, false, "", 1, false},
        {"resposta do commit perdida", "commit", Rele::Acao::PerderResposta, false, false, false, "1|2|3|", 1, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar("delete from mov");
        RoteiroMensagens roteiro;
        db->Rede.EsperaLeitura = c.esperaLeitura;
        db->Rede.Desconectar();
        const int antes = rele->Vezes("values (1)");
        const int depoisAntes = rele->Vezes("values (3)");
        rele->Armar(c.marca, c.acao, c.sempre, [&, c] {
            if (c.servidorSome) rele->RecusarNovas(true);
        });
        EXPECT_EQ(Unidade(), c.gravou);
        rele->Armar({}, Rele::Acao::Passar);
        rele->RecusarNovas(false);
        EXPECT_EQ(Valores(), c.linhas);
        EXPECT_EQ(rele->Vezes("values (1)") - antes, c.execucoes);
        // After the cut nothing of the unit went out on another session.
        if (!c.gravou && !c.avisoIncerto) {
            EXPECT_EQ(rele->Vezes("values (3)") - depoisAntes, 0);
        }
        EXPECT_EQ(roteiro.ultimoTexto().contains("pode ter sido gravado, confira"), c.avisoIncerto)
            << roteiro.ultimoTexto().toStdString();
        // The connection serves the next unit.
        ASSERT_TRUE(ExecutaTransacao(&db->Rede, [&] { return Inserir(9); }));
        EXPECT_EQ(Valores(), QString(c.linhas) + "9|");
    }
}

// A commit whose reply was lost may have landed: what a table that cannot roll back kept of the
// unit is not undone by hand, or half of a saved unit would go.
TEST_F(TransacaoRele, CommitIncertoNaoDesfazAMao) {
    Preparar("create table movm (Recno int not null auto_increment primary key, valor int) engine=MyISAM");
    RoteiroMensagens roteiro;
    rele->Armar("commit", Rele::Acao::PerderResposta);
    GravacaoConjunta g(&db->Rede);
    EXPECT_FALSE(g.Executar([&] {
        return g.Inserir("insert into movm (valor) values (1)") && g.Sql("insert into mov (valor) values (1)");
    }));
    EXPECT_TRUE(roteiro.ultimoTexto().contains("pode ter sido gravado, confira"));
    EXPECT_EQ(Todas("select valor from movm"), "1|\n");
    EXPECT_EQ(Valores(), "1|");
}

// A read cut after it reached the server is sent again only once its first copy no longer
// runs there; a read that ran into the client's read limit is not sent again at all: its copy
// is ended on the server and the user told.
TEST_F(TransacaoRele, LeituraCortadaNaoRodaDuasVezes) {
    RoteiroMensagens roteiro;
    int copiasNoReenvio = -1;
    rele->Armar("zvmarca", Rele::Acao::CortarDepois, false, [&] {
        rele->Armar("zvmarca", Rele::Acao::Passar, false, [&] { copiasNoReenvio = CopiasRodando("zvmarca"); });
    });
    QSqlQuery q;
    EXPECT_TRUE(AbreSql(q, &db->Rede, "select sleep(2) as zvmarca"));
    EXPECT_EQ(rele->Vezes("zvmarca"), 2);
    EXPECT_EQ(copiasNoReenvio, 0);

    // A limit of one second under a read of four.
    db->Rede.EsperaLeitura = 1;
    db->Rede.Desconectar();
    rele->Armar({}, Rele::Acao::Passar);
    const int antes = rele->Vezes("zvmarcalonga");
    EXPECT_FALSE(AbreSql(q, &db->Rede, "select sleep(4) as zvmarcalonga"));
    EXPECT_EQ(rele->Vezes("zvmarcalonga") - antes, 1);
    EXPECT_EQ(CopiasRodando("zvmarcalonga"), 0);
    EXPECT_TRUE(roteiro.ultimoTexto().contains("foi cancelada no servidor")) << roteiro.ultimoTexto().toStdString();
    // The same through a look-up and a statement of the layer.
    EXPECT_EQ(RetornaValorSql("select sleep(4) as zvmarcalonga", &db->Rede), QString());
    EXPECT_FALSE(ExecutaSql("select sleep(4) as zvmarcalonga", &db->Rede));
    EXPECT_EQ(rele->Vezes("zvmarcalonga") - antes, 3);
    EXPECT_EQ(CopiasRodando("zvmarcalonga"), 0);
}

// The schema's probes cut after they reached the server are sent again only once their first
// copy no longer runs there.
TEST_F(TransacaoRele, SondaCortadaNaoRodaDuasVezes) {
    Preparar("insert into mov (valor) values (1)");
    const struct {
        const char *caso;
        std::function<bool()> sondar;
    } casos[] = {
        {"tabela", [&] { return ExisteArquivoMySql(db->Rede, "select sleep(2) as zvsonda from mov limit 0,1"); }},
        {"campo", [&] { return ExisteFieldMySql(db->Rede, "mov", "sleep(2) as zvsonda"); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        RoteiroMensagens roteiro;
        int copiasNoReenvio = -1;
        const int antes = rele->Vezes("zvsonda");
        rele->Armar("zvsonda", Rele::Acao::CortarDepois, false, [&] {
            rele->Armar("zvsonda", Rele::Acao::Passar, false, [&] { copiasNoReenvio = CopiasRodando("zvsonda"); });
        });
        EXPECT_TRUE(c.sondar());
        EXPECT_EQ(rele->Vezes("zvsonda") - antes, 2);
        EXPECT_EQ(copiasNoReenvio, 0);
        rele->Armar({}, Rele::Acao::Passar);
    }
}

// A unit held by a server that stopped answering is shown as a wait; given up, it returns at once,
// is never run again and tells what became of it; its session is gone from the server. A unit
// that ends at once shows no wait.
TEST_F(TransacaoRele, EsperaDesistidaNaoRodaDeNovo) {
    const struct {
        const char *caso;
        const char *marca;  // none: nothing stalls
        bool gravou;
        const char *linhas;
        const char *aviso;
    } casos[] = {
        {"calada no segundo insert", "values (2)", false, "", "nada foi gravado"},
        {"calada no commit", "commit", false, "1|2|3|", "pode ter sido gravado, confira"},
        {"sem espera", nullptr, true, "1|2|3|", ""},
    };
    int mostradas = 0;
    QString oQue;
    quint64 sessao = 0;
    DefinirMostradorEspera([&](const EsperaServidor &e) {
        ++mostradas;
        oQue = e.oQue;
        sessao = db->Rede.IdServidor();
        e.desistir();
        while (!e.aguardar(50)) {
        }
    });
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar("delete from mov");
        RoteiroMensagens roteiro;
        mostradas = 0;
        const int antes = rele->Vezes("values (1)");
        if (c.marca) rele->Armar(c.marca, Rele::Acao::Calar);
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_EQ(Unidade(), c.gravou);
        EXPECT_LT(relogio.elapsed(), 5000);
        rele->Armar({}, Rele::Acao::Passar);
        EXPECT_EQ(mostradas, c.marca ? 1 : 0);
        EXPECT_EQ(rele->Vezes("values (1)") - antes, 1);
        EXPECT_EQ(roteiro.ultimoTexto().contains(c.aviso), true) << roteiro.ultimoTexto().toStdString();
        if (!c.marca) continue;
        EXPECT_EQ(oQue, OQueGravacao());
        QElapsedTimer fim;
        fim.start();
        const QString viva = QStringLiteral("select count(*) from information_schema.processlist where id=%1").arg(sessao);
        while (Valor(viva) != "0" && fim.elapsed() < 8000) QThread::msleep(50);
        EXPECT_EQ(Valor(viva), "0");
        EXPECT_EQ(Valores(), c.linhas);
        // The connection serves the user's next action.
        EsquecerDesistencia();
        ASSERT_TRUE(ExecutaTransacao(&db->Rede, [&] { return Inserir(9); }));
        EXPECT_EQ(Valores(), QString(c.linhas) + "9|");
    }
    DefinirMostradorEspera({});
}

// A statement or a read given up outside a unit is told once, in plain words; the rest of that
// action fails at once, asking nothing, and a list it would read again keeps its rows.
TEST_F(TransacaoRele, EsperaDesistidaForaDaUnidadeDizOQueHouve) {
    Preparar("insert into mov (valor) values (1),(2)");
    DefinirMostradorEspera([&](const EsperaServidor &e) {
        e.desistir();
        while (!e.aguardar(50)) {
        }
    });
    const struct {
        const char *caso;
        const char *marca;
        std::function<bool()> acao;
        const char *aviso;
    } casos[] = {
        {"gravação", "values (7)", [&] { return ExecutaSql("insert into mov (valor) values (7)", &db->Rede, true); },
         "a gravação foi abandonada (Desistir)"},
        {"consulta", "zvfora", [&] {
             QSqlQuery q;
             return AbreSql(q, &db->Rede, "select valor, 'zvfora' from mov");
         },
         "a consulta ao servidor de banco de dados foi abandonada (Desistir)"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        sql::Dataset lista(db->Rede.BancoSql());
        ASSERT_TRUE(AbreSql(lista, &db->Rede, "select valor from mov where valor<3 order by valor"));
        RoteiroMensagens roteiro;
        rele->Armar(c.marca, Rele::Acao::Calar);
        EXPECT_FALSE(c.acao());
        rele->Armar({}, Rele::Acao::Passar);
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_TRUE(roteiro.ultimoTexto().contains(c.aviso)) << roteiro.ultimoTexto().toStdString();
        // The rest of the action: nothing asked, the list as it was.
        EXPECT_FALSE(AbreSql(lista, &db->Rede, "select valor from mov order by valor desc"));
        EXPECT_EQ(roteiro.mostradas.size(), 1) << roteiro.ultimoTexto().toStdString();
        ASSERT_TRUE(lista.Active());
        EXPECT_EQ(lista.RecordCount(), 2);
        EsquecerDesistencia();  // the user's next action
    }
    DefinirMostradorEspera({});
}

// A screen's own query whose server stops half-way through the rows (after the statement was
// answered) is shown as a wait while the rows are read, and "Desistir" ends it at once; the
// connection serves the next read. The same for a prepared one, and for the rows of a unit's read.
TEST_F(TransacaoRele, LeituraDasLinhasParadaMostraAEspera) {
    Preparar("insert into mov (valor) values (1)");
    int mostradas = 0;
    DefinirMostradorEspera([&](const EsperaServidor &e) {
        ++mostradas;
        e.desistir();
        while (!e.aguardar(50)) {
        }
    });
    // Rows enough (some megabytes) that the reply cannot pass whole before the relay stops.
    const QString linhas = QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<600) "
                                          "select i, repeat('x',4000), %1 from n");
    const QString longa = linhas.arg("'zvlonga'");
    const struct {
        const char *caso;
        std::function<bool()> ler;
        const char *aviso;
    } casos[] = {
        {"consulta", [&] { return QSqlQuery(db->Rede.BancoSql()).exec(longa); },
         "a consulta ao servidor de banco de dados foi abandonada (Desistir)"},
        {"preparada", [&] {
             // The mark goes with the execute, not the prepare: the rows stop after it was answered.
             QSqlQuery q(db->Rede.BancoSql());
             return q.prepare(linhas.arg("?")) && (q.addBindValue("zvlonga"), q.exec());
         },
         "a consulta ao servidor de banco de dados foi abandonada (Desistir)"},
        {"preparada de novo", [&] {
             // Before each execute the statement is reset on the server: a round trip of its own.
             QSqlQuery q(db->Rede.BancoSql());
             if (!q.prepare("select valor from mov where valor=?")) return true;
             q.addBindValue(1);
             if (!q.exec()) return true;
             rele->Armar(QByteArray("\x05\x00\x00\x00\x1a", 5), Rele::Acao::Pausar);
             return q.exec();
         },
         "a consulta ao servidor de banco de dados foi abandonada (Desistir)"},
        {"na unidade", [&] {
             return ExecutaTransacao(&db->Rede, [&] { return Inserir(5) && QSqlQuery(db->Rede.BancoSql()).exec(longa); });
         },
         "nada foi gravado"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        RoteiroMensagens roteiro;
        mostradas = 0;
        rele->Armar("zvlonga", Rele::Acao::PausarResposta);
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_FALSE(c.ler());
        EXPECT_LT(relogio.elapsed(), 5000);
        EXPECT_EQ(mostradas, 1);
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_TRUE(roteiro.ultimoTexto().contains(c.aviso)) << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(Valores(), "1|");
        EsquecerDesistencia();  // the user's next action
        QCoreApplication::processEvents();
        QSqlQuery q;
        ASSERT_TRUE(AbreSql(q, &db->Rede, longa));
        int lidas = 0;
        while (q.next()) ++lidas;
        EXPECT_EQ(lidas, 600);
    }
    DefinirMostradorEspera({});
}

// A screen's record write held by a stopped server is shown and given up like a unit's: the row
// keeps what was typed, the user is told in plain words what became of it (the server's words
// only in the log); the next write opens a new session and lands. The first save of a dataset
// reads its table's columns before the write: held there, it is the same.
TEST_F(TransacaoRele, EscritaDeTelaDesistidaFicaNaTela) {
    Preparar("insert into mov (valor) values (1)");
    InstalarEsperaEscritas();
    RoteiroMensagens roteiro;
    QStringList erros;
    const sql::ErrorReporter relator = sql::SetErrorReporter([&](const QString &t) { erros << t; });
    int mostradas = 0;
    QString oQue;
    DefinirMostradorEspera([&](const EsperaServidor &e) {
        ++mostradas;
        oQue = e.oQue;
        e.desistir();
        while (!e.aguardar(50)) {
        }
    });
    int valor = 6;
    for (const char *marca : {"update `mov`", "show columns from `mov`"}) {
        SCOPED_TRACE(marca);
        erros.clear();
        roteiro.mostradas.clear();
        mostradas = 0;
        ++valor;
        sql::Dataset ds(db->Rede.BancoSql());
        ASSERT_NO_FATAL_FAILURE(EditarValor(ds, valor));
        const QString antes = Valores();
        const int vezes = rele->Vezes(marca);
        rele->Armar(marca, Rele::Acao::Calar);
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_TRUE(Cancelou([&] { ds.Post(); }));
        EXPECT_LT(relogio.elapsed(), 5000);
        EXPECT_EQ(rele->Vezes(marca) - vezes, 1);
        EXPECT_EQ(mostradas, 1);
        EXPECT_EQ(oQue, OQueGravacao());
        EXPECT_TRUE(erros.isEmpty()) << erros.join(" / ").toStdString();
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_TRUE(roteiro.ultimoTexto().contains("a gravação foi abandonada (Desistir)")) << roteiro.ultimoTexto().toStdString();
        EXPECT_TRUE(roteiro.ultimoTexto().contains("O que foi digitado continua na tela")) << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(ds.State(), sql::DatasetState::Edit);
        EXPECT_EQ(ds.FieldByName("valor")->AsInteger(), valor);
        EXPECT_EQ(Valores(), antes);
        rele->Armar({}, Rele::Acao::Passar);
        EsquecerDesistencia();  // the user's next action
        ds.Post();
        EXPECT_EQ(Valores(), QString::number(valor) + "|");
        EXPECT_EQ(mostradas, 1);
    }
    DefinirMostradorEspera({});
    sql::SetWriteRunner({});
    sql::SetReadRunner({});
    sql::SetWriteConnectionCheck({});
    sql::SetErrorReporter(relator);
}

// A screen's record write after the user said "Não" to trying again a server that went away:
// plain words once, the row kept on the screen; not the closed session's empty error.
TEST_F(TransacaoRele, EscritaDeTelaSemServidorDizOQueHouve) {
    Preparar("insert into mov (valor) values (1)");
    InstalarEsperaEscritas();
    QStringList erros;
    const sql::ErrorReporter relator = sql::SetErrorReporter([&](const QString &t) { erros << t; });
    sql::Dataset ds(db->Rede.BancoSql());
    ASSERT_NO_FATAL_FAILURE(EditarValor(ds, 5));
    rele->RecusarNovas(true);
    db->Rede.Desconectar();
    {
        RoteiroMensagens roteiro;  // "Não" to trying again
        EXPECT_TRUE(Cancelou([&] { ds.Post(); }));
        EXPECT_TRUE(erros.isEmpty()) << erros.join(" / ").toStdString();
        EXPECT_TRUE(roteiro.ultimoTexto().contains("o registro não foi gravado: o servidor de banco de dados não responde"))
            << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(ds.State(), sql::DatasetState::Edit);
        EXPECT_EQ(ds.FieldByName("valor")->AsInteger(), 5);
    }
    rele->RecusarNovas(false);
    EsquecerDesistencia();
    EXPECT_EQ(Valores(), "1|");
    sql::SetWriteRunner({});
    sql::SetReadRunner({});
    sql::SetWriteConnectionCheck({});
    sql::SetErrorReporter(relator);
}

// A dataset's read (its opening, its refresh) held by a stopped server is shown as a wait; given
// up, the action is abandoned: the read is not sent again, its session leaves the server, the
// rows already shown stay, and the user is told in plain words; the next read, once the server
// answers, opens a new session.
TEST_F(TransacaoRele, LeituraDeTelaDesistidaMantemAsLinhas) {
    Preparar("insert into mov (valor) values (1),(2)");
    InstalarEsperaEscritas();
    QStringList erros;
    const sql::ErrorReporter relator = sql::SetErrorReporter([&](const QString &t) { erros << t; });
    int mostradas = 0;
    QString oQue;
    quint64 sessao = 0;
    DefinirMostradorEspera([&](const EsperaServidor &e) {
        ++mostradas;
        oQue = e.oQue;
        sessao = db->Rede.IdServidor();
        e.desistir();
        while (!e.aguardar(50)) {
        }
    });
    enum Leitura { Releitura, OutraConsulta, Abertura };
    const struct {
        const char *caso;
        Leitura leitura;
        const char *linhas;
    } casos[] = {{"releitura", Releitura, "1|2|"},
                 {"outra consulta sobre as linhas", OutraConsulta, "1|2|"},
                 {"abertura", Abertura, ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        RoteiroMensagens roteiro;
        erros.clear();
        mostradas = 0;
        sql::Dataset ds(db->Rede.BancoSql());
        const QString sql = QStringLiteral("select Recno,valor,'zvleitura' as marca from mov order by valor");
        ds.SetSql(sql);
        ASSERT_TRUE(ds.Open());
        const int antes = rele->Vezes("zvleitura");
        rele->Armar("zvleitura", Rele::Acao::Calar);
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_TRUE(Cancelou([&] {
            if (c.leitura == Releitura) return (void)ds.Refresh();
            if (c.leitura == OutraConsulta) return (void)ds.Reopen(db->Rede.BancoSql(), sql + " desc");
            ds.Close();
            (void)ds.Open();
        }));
        EXPECT_LT(relogio.elapsed(), 5000);
        rele->Armar({}, Rele::Acao::Passar);
        EXPECT_EQ(mostradas, 1);
        EXPECT_EQ(oQue, OQueConsulta());
        EXPECT_EQ(rele->Vezes("zvleitura") - antes, 1);
        EXPECT_TRUE(erros.isEmpty()) << erros.join(" / ").toStdString();
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_TRUE(roteiro.ultimoTexto().contains("foi abandonada (Desistir)")) << roteiro.ultimoTexto().toStdString();
        QString linhas;
        if (ds.Active())
            for (ds.First(); !ds.Eof(); ds.Next()) linhas += ds.FieldByName("valor")->AsString() + "|";
        EXPECT_EQ(linhas, c.linhas);
        QElapsedTimer fim;
        fim.start();
        const QString viva = QStringLiteral("select count(*) from information_schema.processlist where id=%1").arg(sessao);
        while (Valor(viva) != "0" && fim.elapsed() < 8000) QThread::msleep(50);
        EXPECT_EQ(Valor(viva), "0");
        EsquecerDesistencia();  // the user's next action
        ds.Close();
        ASSERT_TRUE(ds.Open());
        EXPECT_EQ(ds.RecordCount(), 2);
        EXPECT_NE(db->Rede.IdServidor(), sessao);
    }
    DefinirMostradorEspera({});
    sql::SetWriteRunner({});
    sql::SetReadRunner({});
    sql::SetWriteConnectionCheck({});
    sql::SetErrorReporter(relator);
}

}  // namespace
