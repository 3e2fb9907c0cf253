// Units of work that meet another station: a real deadlock and a lock wait that runs out are
// rolled back and the unit run again whole, once; a unit that keeps meeting them gives up with
// "ERRO" and leaves nothing; a statement after the conflict never lands outside the unit.
#include "database/ambiente.h"

#include "core/numeracao.h"
#include "database/gravacaoconjunta.h"
#include "database/transacao.h"
#include "platform/sql/dataset.h"
#include "support/outraestacao.h"

#include <QtCore/QElapsedTimer>

using namespace zv;
using namespace zv::teste;

namespace {

class Conflitos : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Preparar("create table mov (Recno int not null auto_increment primary key, valor int) engine=InnoDB");
        Preparar("insert into mov (valor) values (0),(0)");
        Preparar("create table marca (Recno int not null auto_increment primary key, execucao int) engine=InnoDB");
        // The other station's own bulk makes it the heavier transaction: the server picks this
        // side as the deadlock's victim.
        Preparar("create table volume (Recno int not null auto_increment primary key, x int) engine=InnoDB");
        antes = ConflitosUnidades();
    }
    bool Sql(const QString &sql) { return ExecutaSql(sql, &db->Rede); }
    // The other station takes row 2 inside a heavy transaction.
    void OutraTomaLinha2(OutraEstacao &b) {
        b.Enviar("start transaction");
        b.Enviar("insert into volume (x) select seq from seq_1_to_300");
        ASSERT_TRUE(b.Rodar("update mov set valor=valor+10 where Recno=2").isEmpty());
    }
    // Called by this side holding row 1: the other station now asks for row 1. Whichever of the
    // two waits begins second closes the cycle, and the server undoes the lighter side.
    void OutraPedeLinha1(OutraEstacao &b) {
        b.Enviar("update mov set valor=valor+10 where Recno=1");
        b.Enviar("commit");
    }
    qint64 Repeticoes() const { return ConflitosUnidades().repeticoes - antes.repeticoes; }
    qint64 Esgotadas() const { return ConflitosUnidades().esgotadas - antes.esgotadas; }

    ContagemConflitos antes;
};

// Two units lock rows 1 and 2 in opposite orders: this one loses the deadlock, is run again
// from its first statement and lands once; what it sent after the deadlock (ignoring the
// failure) did not land outside the unit.
TEST_F(Conflitos, ImpasseRealRodaAUnidadeDeNovoInteira) {
    OutraEstacao b(banco->nome());
    OutraTomaLinha2(b);
    RoteiroMensagens roteiro;
    int execucoes = 0;
    const bool ok = ExecutaTransacao(&db->Rede, [&] {
        ++execucoes;
        Sql("insert into marca (execucao) values (" + QString::number(execucoes) + ")");
        Sql("update mov set valor=valor+1 where Recno=1");
        if (execucoes == 1) OutraPedeLinha1(b);
        const bool segunda = Sql("update mov set valor=valor+1 where Recno=2");
        Sql("insert into marca (execucao) values (" + QString::number(-execucoes) + ")");
        return segunda || true;  // a careless unit: the runner still knows
    });
    EXPECT_TRUE(b.Aguardar().isEmpty());
    EXPECT_TRUE(ok);
    EXPECT_EQ(execucoes, 2);
    EXPECT_EQ(Repeticoes(), 1);
    EXPECT_EQ(Todas("select valor from mov order by Recno"), "11|\n11|\n");
    EXPECT_EQ(Todas("select execucao from marca order by Recno"), "2|\n-2|\n");
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
}

// A lock wait that runs out (a one-second wait on this session) interrupts the unit; it is run
// again until the other station lets go, and lands once. A unit of GravacaoConjunta is run again
// the same way, and what it wrote by hand in a table that cannot roll back is undone between runs.
TEST_F(Conflitos, EsperaEsgotadaRodaDeNovoAteTerminar) {
    Preparar("create table livro (Recno int not null auto_increment primary key, execucao int) engine=MyISAM");
    ASSERT_TRUE(Sql("set session innodb_lock_wait_timeout=1"));
    for (const bool conjunta : {false, true}) {
        Preparar("update mov set valor=0");
        Preparar("delete from marca");
        Preparar("delete from livro");
        antes = ConflitosUnidades();
        OutraEstacao b(banco->nome());
        b.Enviar("start transaction");
        ASSERT_TRUE(b.Rodar("update mov set valor=valor+10 where Recno=2").isEmpty());
        RoteiroMensagens roteiro;
        int execucoes = 0;
        GravacaoConjunta g(&db->Rede);
        auto trabalho = [&] {
            ++execucoes;
            if (execucoes == 3) b.Rodar("commit");
            const QString e = QString::number(execucoes);
            return Sql("update mov set valor=valor+1 where Recno=1") &&
                   (!conjunta || g.Inserir("insert into livro (execucao) values (" + e + ")")) &&
                   Sql("update mov set valor=valor+1 where Recno=2") &&
                   Sql("insert into marca (execucao) values (" + e + ")");
        };
        EXPECT_TRUE(conjunta ? g.Executar(trabalho) : ExecutaTransacao(&db->Rede, trabalho)) << conjunta;
        EXPECT_EQ(execucoes, 3) << conjunta;
        EXPECT_EQ(Repeticoes(), 2) << conjunta;
        EXPECT_EQ(Todas("select valor from mov order by Recno"), "1|\n11|\n") << conjunta;
        EXPECT_EQ(Todas("select execucao from marca"), "3|\n") << conjunta;
        EXPECT_EQ(Todas("select execucao from livro"), conjunta ? "3|\n" : "") << conjunta;
        EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
    }
}

// A row held for good: five runs, then "ERRO" in the system's words (not the server's), false,
// and nothing of any run kept.
TEST_F(Conflitos, CincoConflitosDesisteComErroENadaFica) {
    ASSERT_TRUE(Sql("set session innodb_lock_wait_timeout=1"));
    OutraEstacao b(banco->nome());
    b.Enviar("start transaction");
    ASSERT_TRUE(b.Rodar("update mov set valor=valor+10 where Recno=2").isEmpty());
    RoteiroMensagens roteiro;
    int execucoes = 0;
    EXPECT_FALSE(ExecutaTransacao(&db->Rede, [&] {
        ++execucoes;
        return Sql("insert into marca (execucao) values (1)") && Sql("update mov set valor=valor+1 where Recno=1") &&
               Sql("update mov set valor=valor+1 where Recno=2");
    }));
    b.Rodar("rollback");
    EXPECT_EQ(execucoes, TentativasUnidade);
    EXPECT_EQ(Repeticoes(), TentativasUnidade - 1);
    EXPECT_EQ(Esgotadas(), 1);
    EXPECT_EQ(Todas("select valor from mov order by Recno"), "0|\n0|\n");
    EXPECT_EQ(Valor("select count(*) from marca"), "0");
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(roteiro.mostradas[0].tipo, "ERRO");
    EXPECT_TRUE(roteiro.mostradas[0].texto.contains("registro ocupado por outra estação"))
        << roteiro.mostradas[0].texto.toStdString();
    EXPECT_FALSE(roteiro.mostradas[0].texto.contains("Lock wait")) << roteiro.mostradas[0].texto.toStdString();
    // The session is usable for the next unit.
    EXPECT_TRUE(ExecutaTransacao(&db->Rede, [&] { return Sql("update mov set valor=5 where Recno=2"); }));
    EXPECT_EQ(Valor("select valor from mov where Recno=2"), "5");
}

// A record saved from a screen while another station holds its row: the write waits, runs
// out, and is sent again after the pause; once the other station lets go it lands, with no
// message. Held for good, it gives up after five tries in the system's words, the row keeps
// what the user typed, and nothing is written.
TEST_F(Conflitos, GravacaoDeRegistroDaTelaRepeteNoConflito) {
    ASSERT_TRUE(Sql("set session innodb_lock_wait_timeout=1"));
    const sql::ConflictPolicy politica = sql::SetConflictPolicy({});
    InstalarRepeticaoConflitos();
    QStringList erros;
    const sql::ErrorReporter relator = sql::SetErrorReporter([&](const QString &t) { erros << t; });
    for (const bool solta : {true, false}) {
        SCOPED_TRACE(solta ? "solta" : "presa");
        erros.clear();
        Preparar("update mov set valor=0");
        antes = ConflitosUnidades();
        OutraEstacao b(banco->nome());
        b.Enviar("start transaction");
        ASSERT_TRUE(b.Rodar("update mov set valor=valor+10 where Recno=2").isEmpty());
        int pausas = 0;
        const FuncaoEspera espera = DefinirEspera([&](int) {
            if (++pausas == 1 && solta) b.Rodar("commit");
        });
        sql::Dataset ds(db->Rede.BancoSql());
        ds.SetSql("select Recno,valor from mov order by Recno");
        ds.SetUpdateTable("mov");
        ds.SetKeyField("Recno");
        ASSERT_TRUE(ds.Open());
        ds.Last();
        ds.Edit();
        ds.FieldByName("valor")->SetAsInteger(7);
        bool recusou = false;
        try {
            ds.Post();
        } catch (const EAbort &) {
            recusou = true;
        }
        DefinirEspera(espera);
        b.Rodar("rollback");
        if (solta) {
            EXPECT_FALSE(recusou);
            EXPECT_EQ(Repeticoes(), 1);
            EXPECT_EQ(Valor("select valor from mov where Recno=2"), "7");
            EXPECT_TRUE(erros.isEmpty()) << qPrintable(erros.join('\n'));
        } else {
            EXPECT_TRUE(recusou);
            EXPECT_EQ(pausas, TentativasUnidade - 1);
            EXPECT_EQ(Esgotadas(), 1);
            EXPECT_EQ(Valor("select valor from mov where Recno=2"), "0");
            EXPECT_EQ(ds.FieldByName("valor")->AsInteger(), 7);
            ASSERT_EQ(erros.size(), 1);
            EXPECT_TRUE(erros[0].contains("registro ocupado por outra estação")) << qPrintable(erros[0]);
            EXPECT_FALSE(erros[0].contains("Lock wait")) << qPrintable(erros[0]);
        }
    }
    sql::SetErrorReporter(relator);
    sql::SetConflictPolicy(politica);
}

// A document number drawn inside a unit while another station's unit holds the counter row and
// waits for a row of this unit: the reservation waits a moment on its own session, then goes
// into the unit, where the server sees the deadlock; the unit is run again whole, takes the next
// free number, and nothing of its first run lands.
TEST_F(Conflitos, NumeroTiradoDentroDaUnidadeVoltaComElaNoImpasse) {
    DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), QTime(8, 0)));
    CodigoMaquina = "a0";
    numeracaomultiempresa = false;
    Preparar("create table contador (recno int auto_increment primary key, anoatual varchar(2), Venda int)");
    Preparar("insert into contador (anoatual, Venda) values ('25', 0)");
    Preparar("create table venda (recno int auto_increment primary key, Empresa varchar(15), Numero varchar(20))");
    OutraEstacao b(banco->nome());
    b.Enviar("start transaction");
    b.Enviar("insert into volume (x) select seq from seq_1_to_300");
    ASSERT_TRUE(b.Rodar("update contador set Venda=Venda+100").isEmpty());
    RoteiroMensagens roteiro;
    int execucoes = 0;
    QString numero;
    const bool ok = ExecutaTransacao(&db->Rede, [&] {
        ++execucoes;
        if (!Sql("update mov set valor=valor+1 where Recno=1")) return false;
        if (execucoes == 1) OutraPedeLinha1(b);
        numero = GerarNumeroDocumento("", "VN", "venda", "");
        return !numero.isEmpty() && Sql("insert into venda (Numero) values ('" + numero + "')");
    });
    EXPECT_TRUE(b.Aguardar().isEmpty());
    EXPECT_TRUE(ok);
    EXPECT_EQ(execucoes, 2);
    EXPECT_EQ(numero, "VN-00000101/a0");
    EXPECT_EQ(Todas("select Numero from venda"), "VN-00000101/a0|\n");
    EXPECT_EQ(Valor("select Venda from contador"), "101");
    EXPECT_EQ(Todas("select valor from mov order by Recno"), "11|\n0|\n");
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
}

// A unit's number is kept at once: another station draws the next one while the unit is still
// open, instead of waiting for its commit. An undone unit gives its number back only while
// nobody has drawn since, so a number is skipped at worst, never given twice.
TEST_F(Conflitos, NumeroDaUnidadeNaoPrendeOContadorEVoltaSeNinguemTirouOutro) {
    DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), QTime(8, 0)));
    CodigoMaquina = "a0";
    numeracaomultiempresa = false;
    MotorTabelas = "innodb";
    Preparar("create table contador (recno int auto_increment primary key, anoatual varchar(2), Venda int)");
    Preparar("insert into contador (anoatual, Venda) values ('25', 0)");
    Preparar("create table venda (recno int auto_increment primary key, Empresa varchar(15), Numero varchar(20))");
    OutraEstacao b(banco->nome());
    ASSERT_TRUE(b.Rodar("set session innodb_lock_wait_timeout=1").isEmpty());
    RoteiroMensagens roteiro;
    const auto unidade = [&](bool gravar, bool outraTira) {
        QString numero;
        QStringList erros;
        ExecutaTransacao(&db->Rede, [&] {
            numero = GerarNumeroDocumento("", "VN", "venda", "");
            if (numero.isEmpty() || !Sql("insert into venda (Numero) values ('" + numero + "')")) return false;
            if (outraTira) erros = b.Rodar("update contador set Venda=Venda+1");
            return gravar;
        });
        EXPECT_TRUE(erros.isEmpty()) << erros.join(' ').toStdString();
        return numero;
    };
    EXPECT_EQ(unidade(false, true), "VN-00000001/a0");  // undone after another drew 2: 1 is skipped
    EXPECT_EQ(Valor("select Venda from contador"), "2");
    EXPECT_EQ(unidade(false, false), "VN-00000003/a0");  // undone, nobody drew since: 3 goes back
    EXPECT_EQ(Valor("select Venda from contador"), "2");
    EXPECT_EQ(unidade(true, false), "VN-00000003/a0");
    EXPECT_EQ(Valor("select Venda from contador"), "3");
    EXPECT_EQ(Todas("select Numero from venda"), "VN-00000003/a0|\n");

    // A fiscal number leaves no gap: it is drawn in the unit and goes back with it. A business
    // number drawn after it in that unit is drawn there too, without waiting for the row it holds.
    Preparar("alter table contador add NumNotaFiscal int default 0");
    QString fiscal, negocio;
    QElapsedTimer tempo;
    tempo.start();
    ExecutaTransacao(&db->Rede, [&] {
        fiscal = GerarNumeroDocumento("", "NFP", "venda", "");
        negocio = GerarNumeroDocumento("", "VN", "venda", "");
        return false;
    });
    EXPECT_LT(tempo.elapsed(), 1000);
    EXPECT_EQ(fiscal, "000001");
    EXPECT_EQ(negocio, "VN-00000004/a0");
    EXPECT_EQ(Valor("select concat(NumNotaFiscal,'/',Venda) from contador"), "0/3");
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
}

}  // namespace
