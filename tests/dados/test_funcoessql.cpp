// The query and statement layer against the throw-away server.
#include "database/ambiente.h"

#include "base/funcoestexto.h"
#include "database/buscaexata.h"
#include "database/consultadataset.h"
#include "database/errossql.h"
#include "support/falhas.h"
#include "platform/comum/cp1252.h"
#include "platform/sql/dataset.h"
#include "support/servidorsembarras.h"
#include "support/textosdigitados.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtSql/QSqlError>


using namespace zv;
using namespace zv::teste;

namespace {

// A real query that counts how often the layer tries to open it.
class ConsultaContada : public ConsultaSql {
public:
    // The wrapper opens the very query it is given: the tests go on reading rows from `q` after
    // opening through this object. `q` must therefore outlive it, and only opens made through the
    // wrapper are counted.
    explicit ConsultaContada(QSqlQuery &q) : m_q(q) {}
    void Fechar() override { m_q.Fechar(); }
    bool Abrir(const QSqlDatabase &banco, const QString &sql) override {
        // Counted before delegating, so an attempt that fails counts as much as one that succeeds.
        // The test of the nine attempts rests on this.
        ++aberturas;
        return m_q.Abrir(banco, sql);
    }
    QSqlError ErroSql() const override { return m_q.ErroSql(); }
    void Atualizar(const QString &c, const QString &v) override { m_q.Atualizar(c, v); }
    int aberturas = 0;

private:
    ConsultaQuery m_q;
};

// A dataset whose declared fields never fit.
class ConsultaTipoErrado : public ConsultaSql {
public:
    void Fechar() override {}
    bool Abrir(const QSqlDatabase &, const QString &) override {
        // Fails without touching any server, so the caller's reaction depends only on the error
        // returned by `ErroSql`.
        ++aberturas;
        return false;
    }
    QSqlError ErroSql() const override {
        // The first argument is the driver text, the second the database text (left empty), and
        // the last the native error code. The type is the general `UnknownError`, so the code is
        // what marks this failure as a field mismatch and not as a server or connection error.
        return QSqlError("campo valor: tipo esperado Float, encontrado String", {},
                         QSqlError::UnknownError, CodigoTipoIncompativel);
    }
    void Atualizar(const QString &, const QString &) override {}
    int aberturas = 0;
};

}  // namespace

// Fixture of every database test below. Tests that need a server started in another SQL mode share
// one second instance through `ServidorSemBarras::Compartilhado()`, and it has to be ended by the
// suite and not by a single test.
class Consultas : public BancoZv {
protected:
    // Runs once, after the last test of the suite. Ending the second server in a per-test teardown
    // would take it away from the later test that shares it.
    static void TearDownTestSuite() { ServidorSemBarras::Encerrar(); }
};

TEST(TabelaDoSql, AchaATabelaDoComando) {
    // The table reported is the one an error message should name. In `insert ... select` that is
    // the source after `from`, not the destination. Names come back in lower case and without
    // backticks, a line break ends a name as a blank does, and a command without a table gives an
    // empty string.
    const struct { const char *sql, *tabela; } casos[] = {
        {"insert into destino (a) select a from Origem where x=1", "origem"},
        {"insert into destino (a) values (1)", "destino"},
        {"UPDATE Cliente set nome='x'", "cliente"},
        {"select * from estoque\nwhere codigo=1", "estoque"},
        {"delete from lg032025 where recno=1", "lg032025"},
        {"select * from `vendedor` limit 1", "vendedor"},
        {"select 1", ""},
    };
    for (const auto &c : casos) EXPECT_EQ(TabelaDoSql(c.sql), c.tabela) << c.sql;
}

TEST_F(Consultas, AbreSqlComErroDeSintaxeFalhaDepoisDasNoveTentativas) {
    RoteiroMensagens roteiro;
    QSqlQuery q;
    ConsultaContada consulta(q);
    // The statement can never succeed, so the loop runs out its attempts and returns false. Unlike
    // the missing-table case further down, a syntax error neither ends the program nor leaves a
    // message or a log entry.
    EXPECT_FALSE(AbreSql(consulta, &db->Rede, "selec recno fro nada"));
    EXPECT_EQ(consulta.aberturas, 9);
    EXPECT_EQ(esperado, 0);
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    EXPECT_TRUE(log.isEmpty());

    EXPECT_TRUE(AbreSql(consulta, nullptr, "select 1+1"));  // no connection: Rede
    // Reads from `q`, not from `consulta`, because the wrapper opened this same query. It also
    // shows that the nine failures before it leave the query usable.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
}

TEST_F(Consultas, AbreSqlComTipoIncompativelNaoRelataSucesso) {
    RoteiroMensagens roteiro;
    ConsultaTipoErrado consulta;
    EXPECT_FALSE(AbreSql(consulta, &db->Rede, "select valor from produto"));
    // One attempt only: the declared fields would not fit on a second try either. Compare the nine
    // attempts spent on a syntax error.
    EXPECT_EQ(consulta.aberturas, 1);
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    // The number in the title tells the kinds of failure apart: 4 here for a mismatched structure,
    // 6 for a missing table. The name in brackets in the text is the one found after `from` in the
    // statement.
    EXPECT_EQ(roteiro.mostradas[0].titulo, "Muito importante (4) !!!");
    EXPECT_EQ(roteiro.mostradas[0].tipo, "ERRO");
    EXPECT_TRUE(roteiro.mostradas[0].texto.startsWith(
        "Ana o arquivo [produto] está com estrututa incorreta verifique a mensagem original abaixo"));
}

TEST_F(Consultas, TabelaDeLogAusenteCriaADoMesCorrente) {
    // The month's log table is named `lg` plus two digits of month and four of year, taken from
    // the server clock. With the clock fixed on 1 April 2025 the current table is `lg042025`,
    // exactly the one the query asks for, so creating it is enough for the query to succeed.
    DefinirRelogioServidorTeste(QDateTime(QDate(2025, 4, 1), QTime(9, 0)));
    RoteiroMensagens roteiro;
    QSqlQuery q;
    EXPECT_TRUE(AbreSql(q, &db->Rede, "select sistema,empresa from lg042025 limit 0,0"));
    EXPECT_EQ(TabelaLogMes, "lg042025");
    // Checked in the catalogue, through a helper outside the statement layer. The insert at the
    // end of the test names six of the seven columns, so the last one must be able to do without a
    // value.
    EXPECT_EQ(Valor("select count(*) from information_schema.columns where table_schema='" + banco->nome() +
                    "' and table_name='lg042025'"),
              "7");
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    // The table is usable as the audit log writes it.
    EXPECT_TRUE(ExecutaSql("insert into lg042025 (Sistema,Data,Usuario,Operacao,Detalhe,Empresa) values "
                           "('Zoza','2025-04-01 09:00:00','Ana','Senha','x','01')"));
}

TEST_F(Consultas, TabelaAusenteEncerraNaNonaTentativa) {
    // The clock says April 2025 while the query names January 2020, so the table created to
    // recover is `lg042025` and the retried query still fails.
    DefinirRelogioServidorTeste(QDateTime(QDate(2025, 4, 1), QTime(9, 0)));
    RoteiroMensagens roteiro;
    QSqlQuery q;
    // An earlier month's table: this month's is created, the named one stays missing.
    EXPECT_THROW(AbreSql(q, &db->Rede, "select * from lg012020"), ProgramaEncerrado);
    // Two names are searched and one must be found. A count of 2 would mean that the old month's
    // table had been created as well, 0 that no recovery was tried.
    EXPECT_EQ(Valor("select count(*) from information_schema.tables where table_schema='" + banco->nome() +
                    "' and table_name in ('lg042025','lg012020')"),
              "1");
    ASSERT_EQ(log.size(), 1);
    // The operation is the fixed text followed directly by the table name, with no blank between
    // them. The detail begins with the statement, then a line break.
    EXPECT_EQ(log[0].operacao, "Arquivo ausentelg012020");
    EXPECT_TRUE(log[0].detalhe.startsWith("select * from lg012020\r\n"));
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(roteiro.mostradas[0].titulo, "Muito importante (6) !!!");
    EXPECT_TRUE(roteiro.mostradas[0].texto.startsWith(
        "Ana o arquivo [lg012020] está ausente, tentei criar mas não tive sucesso provavelmente"));

    // An unknown column on an existing table ends the same way.
    Preparar("create table produto (recno int auto_increment primary key, nome varchar(10))");
    // Here the table exists and the column does not, so creating a table cannot help. The caller
    // gets no false to handle: `AbreSql` does not return.
    EXPECT_THROW(AbreSql(q, &db->Rede, "select preco from produto"), ProgramaEncerrado);
}

TEST_F(Consultas, ConexaoPerdidaReconectaEAConsultaRoda) {
    Preparar("create table cliente (recno int auto_increment primary key, nome varchar(20))");
    Preparar("insert into cliente (nome) values ('Ana'),('Bia')");
    // The session number is read through the layer, so it identifies the connection that the layer
    // itself uses. The kill and the polling below must run on another session, or they would cut
    // themselves off.
    const QString id = RetornaValorSql("select connection_id()");
    ASSERT_FALSE(id.isEmpty());
    Preparar("kill " + id);
    // `kill` returns before the session is gone. Polling the process list, at most 100 times with
    // 10 ms between, waits about a second for it to disappear, so the next statement meets a lost
    // session and not one still dying.
    for (int i = 0; i < 100 && Valor("select count(*) from information_schema.processlist where id=" + id) != "0"; ++i)
        QThread::msleep(10);

    RoteiroMensagens roteiro;
    QSqlQuery q;
    ASSERT_TRUE(AbreSql(q, &db->Rede, "select nome from cliente order by recno"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Ana");
    // A different number proves that the layer opened a new session. Rows alone would not, since
    // they would also come back if the kill had had no effect.
    EXPECT_NE(RetornaValorSql("select connection_id()"), id);
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    EXPECT_EQ(RetornaValorSql("select @@session.sql_mode"), "");  // the new session is set up too

    // A statement that must not run twice, right after the session was lost: whether the
    // server ran it cannot be known, so it is not sent again and the failure is reported.
    auto derrubar = [this] {
        // The number is read afresh on each call, because every reconnection gives the layer
        // another session. Reading it also brings the connection up, so there is always a live
        // session to cut.
        const QString sessao = RetornaValorSql("select connection_id()");
        Preparar("kill " + sessao);
        for (int i = 0; i < 100 && Valor("select count(*) from information_schema.processlist where id=" +
                                         sessao) != "0"; ++i)
            QThread::msleep(10);
    };
    derrubar();
    {
        RoteiroMensagens avisos;
        // The third argument asks for a message on failure. The row count below is 0 because the
        // session was already dead when the insert went out, which the layer has no way of telling
        // from a session lost after the insert ran.
        EXPECT_FALSE(ExecutaSql("insert into cliente (nome) values ('Cau')", &db->Rede, true));
        EXPECT_EQ(Valor("select count(*) from cliente where nome='Cau'"), "0");
        ASSERT_EQ(avisos.mostradas.size(), 1);
        // In plain words, without the driver's English or the statement.
        EXPECT_TRUE(avisos.mostradas[0].texto.startsWith("(ExecutaSql) A conexão com o servidor de banco de dados caiu"))
            << avisos.mostradas[0].texto.toStdString();
    }
    // A statement that may run twice is sent again after reconnecting.
    derrubar();
    // Setting a session variable twice leaves the same result as setting it once, so this
    // statement may be repeated and the caller sees plain success.
    EXPECT_TRUE(ExecutaSql("set @marca = 1", &db->Rede, true));
    // After a pause the session is probed first, so the lost session is found before the
    // statement goes out, and the statement runs once.
    derrubar();
    // The limit is a global shared with the other tests, so it is saved here and put back right
    // after the one statement that needs it changed.
    const int limite = LimiteOciosidadeConexao;
    // With a limit of zero any idle time counts as a pause, which forces the probe without making
    // the test wait.
    LimiteOciosidadeConexao = 0;
    EXPECT_TRUE(ExecutaSql("insert into cliente (nome) values ('Cau')", &db->Rede, true));
    LimiteOciosidadeConexao = limite;
    // The earlier insert of the same name was refused and left no row, so this count belongs to
    // the last insert alone: 0 would mean it was lost, 2 that it was sent twice.
    EXPECT_EQ(Valor("select count(*) from cliente where nome='Cau'"), "1");
}

// What the program prints for support never holds a secret: a statement is masked as the audit
// log masks it, also when the session was lost under it.
TEST_F(Consultas, SaidaDoProgramaNaoMostraSenhas) {
    Preparar("create table vendedor (recno int auto_increment primary key, apelido varchar(20), "
             "emailsenha varchar(100))");
    Preparar("insert into vendedor (apelido) values ('ANA')");
    // The message handler is a plain function pointer, so the lambda cannot capture anything and
    // the list must be static. Being static it outlives the test, hence the clearing before use.
    static QStringList impresso;
    impresso.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &texto) { impresso << texto; });
    // Puts the former handler back even when the test is left early, for example by an exception.
    // Otherwise later output in the whole run would keep going into this list.
    const auto restaurar = qScopeGuard([&] { qInstallMessageHandler(anterior); });
    const QString sessao = RetornaValorSql("select connection_id()");
    Preparar("kill " + sessao);
    for (int i = 0; i < 100 && Valor("select count(*) from information_schema.processlist where id=" + sessao) != "0";
         ++i)
        QThread::msleep(10);
    // The session is already dead, so this update fails as a lost connection and takes the path
    // that prints the statement. An update is not sent again, as the insert in the test above was
    // not.
    EXPECT_FALSE(ExecutaSql("update vendedor set emailsenha='S3gredo-Do-Email' where recno=1", &db->Rede, false));
    // A statement into the audit log that the server refuses is printed, not logged again.
    EXPECT_FALSE(ExecutaSql("insert into lg012001 (operacao,senha) values ('x','S3gredo-Do-Log'", &db->Rede, false));
    // Restored before the checks, so that whatever the assertions print goes to the normal output.
    // The guard then installs the same handler once more, which changes nothing.
    qInstallMessageHandler(anterior);
    ASSERT_FALSE(impresso.isEmpty());
    const QString tudo = impresso.join('\n');
    // The column name stays and only the value becomes `***`, so the printed statement still tells
    // what was tried.
    EXPECT_TRUE(tudo.contains("emailsenha='***'")) << tudo.toStdString();
    // Both test secrets begin with the same word, so one search covers the update and the refused
    // log insert.
    EXPECT_FALSE(tudo.contains("S3gredo")) << tudo.toStdString();
}

TEST_F(Consultas, ExecutaSqlRelataFalhasNoLogENaMensagemQuandoPedida) {
    Preparar("create table caixa (recno int auto_increment primary key, valor double)");
    {
        RoteiroMensagens roteiro;
        // With the default arguments a failure is silent for the user but still goes to the audit
        // log. The message is shown only when the third argument is true, as in the next block.
        EXPECT_FALSE(ExecutaSql("update caixa set valor=1 wher recno=1"));
        EXPECT_TRUE(roteiro.mostradas.isEmpty());
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log[0].operacao, "Executa Sql Rede");
        // The detail is the statement, a line break and then the server's own error text, which is
        // where the word `syntax` below comes from.
        EXPECT_TRUE(log[0].detalhe.startsWith("update caixa set valor=1 wher recno=1\r\n"));
        EXPECT_TRUE(log[0].detalhe.contains("syntax"));
    }
    log.clear();
    {
        RoteiroMensagens roteiro;
        EXPECT_FALSE(ExecutaSql("update trabalho sett a=1", &db->Tmp, true));
        ASSERT_EQ(log.size(), 1);
        // The connection decides the end of the operation name: `Rede`, `Tmp`, or `Temporary` for
        // one without a name of its own, as checked at the end.
        EXPECT_EQ(log[0].operacao, "Executa Sql Tmp");
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_EQ(roteiro.mostradas[0].titulo, "Atenção");
        EXPECT_EQ(roteiro.mostradas[0].contagem, 10);
        EXPECT_TRUE(roteiro.mostradas[0].texto.startsWith("(ExecutaSql) "));
    }
    log.clear();
    // Missing table: logged as always, but not reported as run.
    EXPECT_FALSE(ExecutaSql("update naoexiste set a=1", &db->Local, true));
    ASSERT_EQ(log.size(), 1);
    // For a missing table the operation is the fixed text `Executa update`, whatever the
    // connection. The insert below gets the same text, so it does not follow the verb of the
    // statement either.
    EXPECT_EQ(log[0].operacao, "Executa update");
    log.clear();
    EXPECT_FALSE(ExecutaSql("insert into zz (a) values (1)", &db->zCriar));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].operacao, "Executa update");
    log.clear();
    // A failed write into an audit table is not logged into the audit log again.
    EXPECT_FALSE(ExecutaSql("insert into lg011999 (x) values (1)"));
    EXPECT_TRUE(log.isEmpty());
    // Trace.
    EXPECT_TRUE(ExecutaSql("insert into caixa (valor) values (2.5)", nullptr, false, false, true));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].operacao, "Executa Sql rastro");
    // The trace insert is the only one that reached this table, and the count of 1 shows that
    // tracing does not run the statement a second time.
    EXPECT_EQ(Valor("select count(*) from caixa"), "1");
    // Other connections are named "Temporary".
    log.clear();
    EXPECT_FALSE(ExecutaSql("wrong", &db->zComparador));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].operacao, "Executa Sql Temporary");
}

TEST_F(Consultas, ExecutaSqlNaoRepeteComandoQueFalhouNoServidor) {
    Preparar("create table numero (recno int auto_increment primary key, n int, unique key (n))");
    Preparar("insert into numero (n) values (1)");
    // `COM_INSERT` counts the insert statements a session has issued, refused ones included. Being
    // a session value, it must be read through the layer, whose session sends the insert under
    // test. Reading it is a select and leaves the counter alone.
    auto insercoes = [] {
        return RetornaValorSql("select variable_value from information_schema.session_status"
                               " where variable_name='COM_INSERT'").toInt();
    };
    const int antes = insercoes();
    // The value 1 is already in the unique column, so the server itself refuses the insert. The
    // connection is intact, so sending it again could only fail the same way.
    EXPECT_FALSE(ExecutaSql("insert into numero (n) values (1)"));
    EXPECT_EQ(insercoes() - antes, 1);  // sent once: only a lost connection is tried again
    // `value(0)` gives an empty entry when the log has none, so a missing entry shows up as a
    // failed check and not as an access past the end of the list.
    EXPECT_EQ(log.value(0).operacao, "Executa Sql Rede");
    EXPECT_TRUE(log.value(0).detalhe.contains("Duplicate"));
}

TEST_F(Consultas, DropTableViraDropIfExists) {
    Preparar("create table velha (a int)");
    EXPECT_TRUE(ExecutaSql("drop table velha"));
    EXPECT_EQ(Valor("select count(*) from information_schema.tables where table_schema='" + banco->nome() +
                    "' and table_name='velha'"),
              "0");
    // The table was never created, so a plain `drop table` would be an error. Success with an
    // empty log shows that a missing table is tolerated, on the local connection too.
    EXPECT_TRUE(ExecutaSql("drop table naoexiste"));
    EXPECT_TRUE(ExecutaSqlLocal("drop table naoexiste2"));
    EXPECT_TRUE(log.isEmpty());
    // With "exists" already there the statement runs as written; so does a leading blank or capital.
    EXPECT_TRUE(ExecutaSql("drop table if exists naoexiste"));
    // `naoexiste3` was never created either, so success means that leading blanks and capital
    // letters do not stop the drop from being recognised.
    EXPECT_TRUE(ExecutaSql("  DROP TABLE naoexiste3"));
    EXPECT_TRUE(log.isEmpty());
    // The words inside another statement are data: the statement runs as written.
    Preparar("create table nota (texto varchar(60))");
    // A replacement made anywhere in the text would store `não drop table if exists`. Only a
    // statement that begins with the drop may be changed.
    EXPECT_TRUE(ExecutaSql("insert into nota (texto) values ('não drop table')"));
    EXPECT_EQ(Valor("select texto from nota"), "não drop table");
}

TEST_F(Consultas, ExecutaSqlAtualizaODatasetNaLinhaDaChave) {
    Preparar("create table setor (recno int auto_increment primary key, nome varchar(20))");
    Preparar("insert into setor (nome) values ('Caixa'),('Vendas')");
    QSqlQuery q;
    ASSERT_TRUE(AbreSql(q, &db->Rede, "select recno,nome from setor order by recno"));
    ConsultaQuery consulta(q);
    // The last three arguments are the open dataset, the key field and the key value. After the
    // update the dataset is refreshed and placed on the row with that key. The key differs in
    // letter case from the stored `Vendas Sul` and still finds it.
    ASSERT_TRUE(ExecutaSql("update setor set nome='Vendas Sul' where recno=2", &db->Rede, false, false, false,
                           &consulta, "nome", "VENDAS SUL"));
    // A query that had only been reopened would stand before its first row and not be valid. Being
    // valid with `recno` 2 shows that the search ran and stopped at the updated row.
    ASSERT_TRUE(q.isValid());
    EXPECT_EQ(q.value(0).toInt(), 2);
}

TEST_F(Consultas, ExecutaSqlLocalETmpUsamSuasConexoes) {
    EXPECT_TRUE(ExecutaSqlLocal("create table maquina (recno int auto_increment primary key, nome varchar(10))"));
    EXPECT_TRUE(ExecutaSqlTmp("create table trabalho (a int)"));
    // The local connection writes into the main test database, while the temporary one uses a
    // database of the same name with `tmp` at the end. The two catalogue queries tell the
    // connections apart by that.
    EXPECT_EQ(Valor("select count(*) from information_schema.tables where table_schema='" + banco->nome() +
                    "' and table_name='maquina'"),
              "1");
    EXPECT_EQ(Valor("select count(*) from information_schema.tables where table_schema='" + banco->nome() +
                    "tmp' and table_name='trabalho'"),
              "1");
    // One column and two values: the server refuses it. The false result is the only sign the
    // caller gets.
    EXPECT_FALSE(ExecutaSqlLocal("insert into maquina (nome) values (1,2)"));
    EXPECT_TRUE(log.isEmpty());  // the local statements are silent
}

TEST_F(Consultas, BuscaCamposSqlPreencheCamposBusca) {
    Preparar("create table cliente (recno int auto_increment primary key, codigo varchar(10), nome varchar(30),"
             " cidade varchar(20), uf char(2), limite double, desde date, c7 int, c8 int, c9 int, c10 int,"
             " c11 int, c12 int)");
    // The rows are chosen for their edges: `C1` has a quote, an accent and trailing blanks in the
    // name, `C2` a null `uf`, and `C3` an empty one in the same city as `C1`.
    Preparar("insert into cliente (codigo,nome,cidade,uf,limite,desde,c7,c8,c9,c10,c11,c12) values"
             " ('C1','Ana d''Ávila  ','Itu','SP',1234.5,'2025-03-05',7,8,9,10,11,12),"
             " ('C2','Bia','Sorocaba',null,0,null,0,0,0,0,0,0),"
             " ('C3','Caio','Itu','',0,null,0,0,0,0,0,0)");
    // Filling the array beforehand makes leftovers visible: any slot that the look-up does not
    // clear would still hold this word.
    CamposBusca.fill("sujo");
    // The result is the first field asked for, also kept in slot 1; numbering starts at 1, not 0.
    // Trailing blanks are removed, and slots beyond the fields asked for are emptied up to the
    // last one.
    EXPECT_EQ(BuscaCamposSql("CLIENTE", &db->Rede, "codigo", "C1", "nome,cidade"), "Ana d'Ávila");
    EXPECT_EQ(CamposBusca[1], "Ana d'Ávila");
    EXPECT_EQ(CamposBusca[2], "Itu");
    EXPECT_EQ(CamposBusca[3], "");
    EXPECT_EQ(CamposBusca[15], "");

    // The `%` in the key works as a pattern here, so `Ana d'%` finds `Ana d'Ávila`, with the quote
    // escaped on the way. `BuscaExata`, tested further down, takes the same character literally.
    EXPECT_EQ(BuscaCamposSql("cliente", nullptr, "nome", "Ana d'%", "codigo,limite,desde"), "C1");
    // Values arrive as display text: a decimal comma without thousands separator, and dates as
    // day/month/year.
    EXPECT_EQ(CamposBusca[2], "1234,5");
    EXPECT_EQ(CamposBusca[3], "05/03/2025");

    EXPECT_EQ(BuscaCamposSql("cliente", nullptr, "codigo", "C1",
                             "codigo,nome,cidade,uf,limite,desde,c7,c8,c9,c10,c11,c12"),
              "C1");
    // Twelve fields are asked for. Slot 11 holds `c11` and the twelfth value is dropped without an
    // error, so a caller must not count on it.
    EXPECT_EQ(CamposBusca[11], "11");
    EXPECT_EQ(CamposBusca[12], "");  // only 11 fields are kept

    // Two keys, the second empty: matches a blank or null column.
    EXPECT_EQ(BuscaCamposSql("cliente", nullptr, "cidade;uf", "Sorocaba;", "codigo"), "C2");
    EXPECT_EQ(BuscaCamposSql("cliente", nullptr, "cidade;uf", "Itu;", "codigo"), "C3");
    EXPECT_EQ(BuscaCamposSql("cliente", nullptr, "cidade;uf", "Itu;SP", "codigo"), "C1");
    EXPECT_EQ(BuscaCamposSql("cliente", nullptr, "uf;cidade", ";Sorocaba", "codigo"), "C2");
    // Both keys are empty, and no row has a blank city, so nothing is found. Two empty keys do not
    // mean "any row".
    EXPECT_EQ(BuscaCamposSql("cliente", nullptr, "cidade;uf", ";", "codigo"), "");
    // Condition and no key.
    EXPECT_EQ(BuscaCamposSql("cliente", nullptr, "", "", "codigo", "cidade='Sorocaba'"), "C2");
    // The extra condition is added to the key: two rows are from `Itu`, and the empty `uf` leaves
    // only `C3`.
    EXPECT_EQ(BuscaCamposSql("cliente", nullptr, "cidade", "Itu", "codigo", "uf=''"), "C3");
    // Not found: empty values.
    EXPECT_EQ(BuscaCamposSql("cliente", nullptr, "codigo", "x' or '1'='1", "codigo,nome"), "");
    EXPECT_EQ(CamposBusca[2], "");
    // The second array.
    EXPECT_EQ(BuscaCamposSql2("cliente", nullptr, "codigo", "C2", "nome"), "Bia");
    EXPECT_EQ(CamposBuscaB[1], "Bia");
}

TEST_F(Consultas, LookupsDeUmValor) {
    Preparar("create table venda (recno int auto_increment primary key, numero varchar(10), total double)");
    Preparar("insert into venda (numero,total) values ('V-1',10.25),('V-2',20),('V-3',30)");
    EXPECT_EQ(RetornaValorSql("select numero from venda where numero='V-2'"), "V-2");
    EXPECT_EQ(RetornaValorSql("select total from venda where recno=1"), "10,25");
    EXPECT_EQ(RetornaValorSql("select total from venda where recno=99"), "");
    // Counts the rows the query returns: 20 and 30 are above 15, so 2. `ContaSql`, below, instead
    // returns the value of the single column selected.
    EXPECT_EQ(ContaRegistrosSql("select * from venda where total>15"), "2");
    EXPECT_EQ(ContaSql("select count(*) from venda", &db->Rede), "3");
    // A sum over no rows is null in SQL and comes back as `0`, so the caller always has a number
    // to convert.
    EXPECT_EQ(ContaSql("select sum(total) from venda where recno=99", &db->Rede), "0");
    {
        RoteiroMensagens roteiro;
        // A missing table gives `0` and a message here, whereas `AbreSql` would end the program.
        // The number alone does not tell an empty table from a failed query.
        EXPECT_EQ(ContaSql("select count(*) from nada", &db->Rede), "0");
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_TRUE(roteiro.mostradas[0].texto.startsWith("(ContaSql) "));
    }
    ASSERT_TRUE(ExecutaSql("insert into venda (numero,total) values ('V-4',1)"));
    // The insert above ran on the same connection and was the fourth row, hence 4.
    EXPECT_EQ(UltimoRecnoMySql(&db->Rede), "4");
    EXPECT_EQ(LeInfoServidor(&db->Rede, "contagem", "from venda where total>=20"), "2");
    EXPECT_FALSE(LeInfoServidor(&db->Rede, "VERSAO").isEmpty());

    QSqlQuery q;
    EXPECT_EQ(UltimoValorSql(q, "venda", "recno", &db->Rede), 4);
    ASSERT_TRUE(AbreSql(q, &db->Rede, "select * from venda"));
    // With empty names no table is queried by name: the function works from the statement that `q`
    // already holds.
    EXPECT_EQ(UltimoValorSql(q, "", ""), 4);
    EXPECT_TRUE(ExisteCampoQuery(q, "TOTAL"));
    EXPECT_FALSE(ExisteCampoQuery(q, "preco"));
    // The flag decides whether `recno` is listed, and the prefix goes before every name, so the
    // list can be used with a table alias.
    EXPECT_EQ(ListaCamposQuery(q.record(), false, "v."), "v.numero,v.total");
    EXPECT_EQ(ListaCamposQuery(q.record(), true, ""), "recno,numero,total");
}

TEST_F(Consultas, LocalizaSqlMontaACondicao) {
    Preparar("create table item (recno int auto_increment primary key, empresa char(2), numero varchar(10),"
             " seq int, nome varchar(20))");
    Preparar("insert into item (empresa,numero,seq,nome) values ('01','N1',1,'a'),('01','N1',2,'b'),('02','N1',1,'c')");
    QSqlQuery q;
    // Both `;` and `|` separate keys, and the values follow the same order: `empresa` is `02`,
    // `numero` is `N1` and `seq` is `1`, which only the row `c` satisfies.
    EXPECT_TRUE(LocalizaSql(q, nullptr, "ITEM", "empresa;numero|seq", "02;N1|1", "nome"));
    // Read without calling `next`: a successful search leaves the query already on the row found.
    EXPECT_EQ(q.value(0).toString(), "c");
    // Two rows fit the key and the condition, `a` with `seq` 1 and `b` with 2. The descending
    // order puts `b` first, and the first row is the one returned.
    EXPECT_TRUE(LocalizaSql(q, nullptr, "item", "numero", "N1", "nome", "empresa='01'", "seq desc"));
    EXPECT_EQ(q.value(0).toString(), "b");
    // Without keys the condition stands alone, and a `WHERE` already written in it is accepted.
    // With no field list the columns are still there to be read by name.
    EXPECT_TRUE(LocalizaSql(q, nullptr, "item", "", "", "", "WHERE empresa='02'"));
    EXPECT_EQ(q.value("nome").toString(), "c");
    EXPECT_FALSE(LocalizaSql(q, nullptr, "item", "numero", "N9"));
}

TEST_F(Consultas, GravaAlteracoesRegistroSoOQueMudou) {
    Preparar("create table fornec (recno int auto_increment primary key, nome varchar(40), limite double,"
             " desde date, senhaftp varchar(20), obs varchar(40))");
    Preparar("insert into fornec (nome,limite,desde,senhaftp,obs) values ('Alfa',10,'2025-01-02','velha','x')");
    QSqlQuery q;
    ASSERT_TRUE(AbreSql(q, &db->Rede, "select * from fornec where recno=1"));
    ASSERT_TRUE(q.next());
    // The copy as read is kept untouched beside the one being edited. The save compares the two to
    // find what changed, so both must come from the same read.
    const QSqlRecord lido = q.record();
    QSqlRecord registro = lido;

    GravaAlteracoesRegistro(lido, registro, &db->Rede, "fornec", "1");  // nothing differs
    EXPECT_TRUE(log.isEmpty());

    // A quote, a backslash and a dash outside ASCII in one value check the escaping in the update;
    // the value is read back below over a connection of its own.
    registro.setValue("nome", QString("O'Brien \\ Cia – Ltda"));
    registro.setValue("limite", 1234.5);
    registro.setValue("desde", QDate(2025, 3, 5));
    registro.setValue("senhaftp", QString("nova"));
    GravaAlteracoesRegistro(lido, registro, &db->Rede, "FORNEC", "1");
    QSqlQuery r(banco->conexao());
    ASSERT_TRUE(r.exec("select nome,limite,desde,senhaftp,obs from fornec where recno=1") && r.next());
    EXPECT_EQ(r.value(0).toString(), "O'Brien \\ Cia – Ltda");
    EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 1234.5);
    EXPECT_EQ(r.value(2).toDate(), QDate(2025, 3, 5));
    EXPECT_EQ(r.value(3).toString(), "nova");
    EXPECT_EQ(r.value(4).toString(), "x");
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].operacao, "Alteração Arquivo");
    const QStringList linhas = log[0].detalhe.split("\r\n");
    // Four changed fields and a closing line that names the table and the record. `obs` was not
    // changed and has no line.
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas[0], "Campo [nome] (Alfa) ==>  (O'Brien \\ Cia – Ltda)");
    EXPECT_EQ(linhas[1], "Campo [limite] (10) ==>  (1234,5)");
    EXPECT_EQ(linhas[2], "Campo [desde] (02/01/2025) ==>  (05/03/2025)");
    EXPECT_EQ(linhas[3], "Campo [senhaftp] (***) ==>  (***)");  // secrets stay out of the log
    EXPECT_EQ(linhas[4], "Alteração Fornec (Registro=1)");
}

TEST_F(Consultas, GravaAlteracoesRegistroRecusadoNaoViraAuditoria) {
    Preparar("create table fornec (recno int auto_increment primary key, nome varchar(40))");
    Preparar("insert into fornec (nome) values ('Alfa')");
    QSqlQuery q;
    ASSERT_TRUE(AbreSql(q, &db->Rede, "select * from fornec where recno=1"));
    ASSERT_TRUE(q.next());
    QSqlRecord registro = q.record();
    registro.setValue("nome", QString("Beta"));
    // Makes the server refuse the update on this table while the object lives, so the save fails
    // after the difference has already been worked out.
    const FalhaEscrita recusa(banco->conexao(), "fornec", "update", 1);
    EXPECT_FALSE(GravaAlteracoesRegistro(q.record(), registro, &db->Rede, "fornec", "1"));
    // The audit entry may only follow a write that took place; otherwise the log would tell of a
    // change the row never had.
    EXPECT_FALSE(Logou("Alteração Arquivo"));
    EXPECT_EQ(RetornaValorSql("select nome from fornec where recno=1", &db->Rede), "Alfa");
}

// Another station saved the row after this screen read it: what only it changed stands, the
// same column changed by both is refused whole, and the time of the last save never goes back.
// The time stored is the server's at the save, whatever clock the screen read before.
TEST_F(Consultas, GravaAlteracoesRegistroComOutraEstacao) {
    Preparar("create table cliente (recno int auto_increment primary key, celular varchar(20), fone varchar(20),"
             " obs varchar(20), atualizado datetime)");
    // In each case a null `outra` means that the other station deleted the row, and a null field
    // value means that this screen left the field as read. `fica` is the row expected afterwards,
    // joined with `|`, and an empty `auditoria` means that nothing may be logged.
    const struct {
        const char *caso, *outra;                 // what the other station saved after the read
        const char *celular, *fone, *atualizado;  // what this screen saves
        bool grava;
        const char *fica, *conflito, *auditoria;
        const char *relogio = nullptr;  // the server's clock at the save, when not the screen's
    } casos[] = {
        {"another column", "celular='(11) 93333-3333',atualizado='2025-03-05 10:05:00'", nullptr, "(11) 4444-0000",
         "2025-03-05 10:01:00", true, "(11) 93333-3333|(11) 4444-0000|x|2025-03-05 10:05:00", "",
         "Campo [fone] (2) ==>  ((11) 4444-0000)"},
        {"same column", "celular='(11) 93333-3333'", "(11) 95555-5555", "(11) 4444-0000", "2025-03-05 10:07:00", false,
         "(11) 93333-3333|2|x|2025-03-05 10:00:00", "celular", ""},
        {"same value on both", "celular='(11) 95555-5555'", "(11) 95555-5555", nullptr, "2025-03-05 10:07:00", true,
         "(11) 95555-5555|2|x|2025-03-05 10:07:00", "", "Campo [atualizado] (05/03/2025 10:00:00) ==>  (05/03/2025 10:07:00)"},
        {"row gone", nullptr, "(11) 95555-5555", nullptr, nullptr, false, "", "", ""},
        {"clock read before an outage", "obs='x'", "(11) 95555-5555", nullptr, "2025-03-05 10:03:00", true,
         "(11) 95555-5555|2|x|2025-03-05 10:12:00", "", "Campo [celular] (1) ==>  ((11) 95555-5555)",
         "2025-03-05 10:12:00"},
    };
    // In "another column" the other station saved at 10:05 and this screen at 10:01, so 10:05
    // stays and only `fone` is logged. In "same column" `celular` differs on both sides, so `fone`
    // is not saved either and stays 2. In "clock read before an outage" the screen holds 10:03,
    // but the server's 10:12 is stored.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        log.clear();
        Preparar("delete from cliente");
        Preparar("insert into cliente (recno,celular,fone,obs,atualizado) values (1,'1','2','x','2025-03-05 10:00:00')");
        QSqlQuery q;
        ASSERT_TRUE(AbreSql(q, &db->Rede, "select * from cliente where recno=1"));
        ASSERT_TRUE(q.next());
        // Taken before the other station's change further down. The order matters: the save can
        // only notice the other change because this copy still shows the older values.
        const QSqlRecord lido = q.record();
        QSqlRecord registro = lido;
        if (c.celular) registro.setValue("celular", QString(c.celular));
        if (c.fone) registro.setValue("fone", QString(c.fone));
        if (c.atualizado) registro.setValue("atualizado", QDateTime::fromString(c.atualizado, "yyyy-MM-dd hh:mm:ss"));
        Preparar(c.outra ? QString("update cliente set ") + c.outra + " where recno=1" : QString("delete from cliente"));
        // Starts with a mark that no case expects, so the check also proves that the function sets
        // the text itself, to empty when there is no conflict.
        QString conflito = "?";
        // The case's own clock wins over the time on the screen. In "row gone" both are null and
        // the clock is left alone.
        if (const char *agora = c.relogio ? c.relogio : c.atualizado)
            DefinirRelogioServidorTeste(QDateTime::fromString(agora, "yyyy-MM-dd hh:mm:ss"));
        EXPECT_EQ(GravaAlteracoesRegistro(lido, registro, &db->Rede, "cliente", "1", &conflito), c.grava);
        // An empty date takes the fixed time away, so one case's clock does not carry over into
        // the next.
        DefinirRelogioServidorTeste(QDateTime());
        EXPECT_EQ(conflito, c.conflito);
        // Each value from the helper ends in `|` and each row in a line break, hence the added
        // text. For the deleted row the result must be entirely empty: the save may not bring the
        // row back.
        EXPECT_EQ(Todas("select concat_ws('|',celular,fone,obs,atualizado) from cliente"), *c.fica ? QString(c.fica) + "|\n" : "");
        if (*c.auditoria) {
            ASSERT_EQ(log.size(), 1);
            EXPECT_EQ(log[0].detalhe.split("\r\n").value(0), c.auditoria);
            // The last line names the record, so two lines mean one logged field. With its own
            // clock the case logs both `celular` and `atualizado`, which makes three.
            EXPECT_EQ(log[0].detalhe.split("\r\n").size(), c.relogio ? 3 : 2);
        } else {
            EXPECT_TRUE(log.isEmpty());
        }
    }
}

TEST_F(Consultas, InsereRegistroCopiaLevaAsColunasComuns) {
    Preparar("create table orcamento (recno int auto_increment primary key, numero varchar(10), total double,"
             " emissao datetime, so_aqui int)");
    Preparar("create table pedido (recno int auto_increment primary key, numero varchar(10), total double,"
             " emissao datetime)");
    // Takes number 1 in the destination, so that the copy's number differs from the source row's
    // own 1.
    Preparar("insert into pedido (numero) values ('P-0')");
    // After C++ and SQL escaping the stored text is `D'Ar\1`. The column `so_aqui` exists only in
    // the source and must be left out, or the insert would name an unknown column.
    Preparar("insert into orcamento (numero,total,emissao,so_aqui) values ('D''Ar\\\\1',99.9,'2025-03-05 08:30:00',5)");
    QSqlQuery q;
    ASSERT_TRUE(AbreSql(q, &db->Rede, "select * from orcamento"));
    ASSERT_TRUE(q.next());
    // Returns the number given by the destination table. The source's `recno` is not carried over,
    // since 1 is already taken there.
    EXPECT_EQ(InsereRegistroCopia(q.record(), "pedido", &db->Rede), "2");
    QSqlQuery r(banco->conexao());
    ASSERT_TRUE(r.exec("select numero,total,emissao from pedido where recno=2") && r.next());
    EXPECT_EQ(r.value(0).toString(), "D'Ar\\1");
    EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 99.9);
    EXPECT_EQ(r.value(2).toDateTime(), QDateTime(QDate(2025, 3, 5), QTime(8, 30)));
}

TEST_F(Consultas, MontaListaCamposParaCopias) {
    Preparar("create table pessoa (Recno int auto_increment primary key, Nome varchar(10), Cidade varchar(10))");
    // The names come from the table in lower case, and `recno` is left out.
    EXPECT_EQ(MontaListaCampos("PESSOA", "rede", false, false), " nome , cidade ");
    // A `null` stands in the place of `recno`, which keeps the list as long as the table's
    // columns. In a copying insert it lets the server hand out a new number.
    EXPECT_EQ(MontaListaCampos("pessoa", "rede", false, true), "null, nome , cidade ");
    // With a field given, only that one keeps its name and the others become `null`, again without
    // changing the number of positions. `Recno` is kept here because the third argument is true.
    EXPECT_EQ(MontaListaCampos("pessoa", "rede", true, false, "nome"), "Recno, nome , null");
}

TEST_F(Consultas, DatasetAbreNasConexoesEVoltaAposQueda) {
    Preparar("create table setor (recno int auto_increment primary key, nome varchar(20))");
    Preparar("insert into setor (nome) values ('Caixa'),('Vendas')");
    sql::Dataset ds;
    ASSERT_TRUE(AbreSql(ds, &db->Rede, "select recno,nome from setor order by recno"));
    EXPECT_EQ(ds.RecordCount(), 2);
    Preparar("kill " + RetornaValorSql("select connection_id()"));
    QThread::msleep(50);
    // The same dataset is opened again after its session was cut. The descending order puts
    // `Vendas` first, which also shows that the rows are new and not those of the first opening.
    ASSERT_TRUE(AbreSql(ds, &db->Rede, "select recno,nome from setor order by recno desc"));
    EXPECT_EQ(ds.FieldByName("NOME")->AsString(), "Vendas");
    ConsultaDataset consulta(ds);
    ASSERT_TRUE(ExecutaSql("update setor set nome='Caixa 2' where recno=1", &db->Rede, false, false, false,
                           &consulta, "nome", "CAIXA 2"));
    // In descending order the row with `recno` 1 is the second one, and `RecNo` counts positions
    // from 1, so the dataset must stand at 2 after it is refreshed.
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(ds.FieldByName("recno")->AsInteger(), 1);
}

// Text that breaks literals: quotes, backslashes, NUL, pattern characters, a character outside
// ASCII. Stored and read back byte for byte through the layer, whatever mode the server starts
// in, and found by an exact look-up as itself and nothing else.
TEST_F(Consultas, CorpusHostilGuardadoComoEstaComOuSemBarrasInvertidas) {
    // The NUL is built from a `QChar`, because inside a C literal it would end the text at once.
    // `%1` would also give away a statement assembled with `QString::arg`, which would take it for
    // a place marker.
    const QString corpus[] = {"'", "\\", "\\'", QString(QChar(0)) + "x", "%", "_", QString::fromUtf8("–"), "%1",
                              "a'; drop table t; --"};
    ServidorSemBarras &semBarras = ServidorSemBarras::Compartilhado();
    ASSERT_TRUE(semBarras.pronto) << "the second server did not start";
    ConexaoBanco outra(QStringLiteral("sembarras"));
    outra.HostLocal = QStringLiteral("127.0.0.1");
    outra.Host = QStringLiteral("127.0.0.1");
    outra.Porta = semBarras.porta;
    outra.Usuario = QStringLiteral("root");
    {
        QSqlQuery modo;
        ASSERT_TRUE(outra.Conectar());
        // Asks for the global mode, not the session's: the layer clears the mode of its own
        // sessions, so only the global value shows how the server was started.
        ASSERT_TRUE(AbreSql(modo, &outra, "select @@global.sql_mode") && modo.next());
        EXPECT_EQ(modo.value(0).toString(), "NO_BACKSLASH_ESCAPES");
    }
    for (ConexaoBanco *conexao : {&db->Rede, &outra}) {
        SCOPED_TRACE(conexao == &outra ? "NO_BACKSLASH_ESCAPES" : "sql_mode vazio");
        // The second connection has no database chosen, so its table name carries the database in
        // front.
        const QString tabela = conexao == &outra ? QStringLiteral("zvcorpus.t") : QStringLiteral("corpus");
        if (conexao == &outra) {
            ASSERT_TRUE(ExecutaSql("create database zvcorpus character set latin1", conexao));
        }
        ASSERT_TRUE(ExecutaSql("create table " + tabela + " (recno int auto_increment primary key, texto varchar(40))",
                               conexao));
        for (const QString &texto : corpus)
            ASSERT_TRUE(ExecutaSql("insert into " + tabela + " (texto) values (" + ColocarAspas(texto) + ")", conexao))
                << texto.toStdString();
        QSqlQuery q;
        ASSERT_TRUE(AbreSql(q, conexao, "select texto from " + tabela + " order by recno"));
        for (const QString &texto : corpus) {
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), texto);
        }
        for (const QString &texto : corpus) {
            std::array<QString, 16> linha;
            // The exact look-up must not treat the text as a pattern. As patterns, `%` would match
            // all nine rows and `_` the five that are a single character; here the count in slot 2
            // has to be 1 each time.
            EXPECT_EQ(BuscaExata(linha, tabela, conexao, {"texto"}, {texto}, "texto,count(*)"), ResultadoBusca::Achou)
                << texto.toStdString();
            EXPECT_EQ(linha[1], texto.trimmed());
            EXPECT_EQ(linha[2], "1") << texto.toStdString();
        }
    }
}

// Statements go as written: a date pattern and a literal keep their letter case, and a value
// compared with a case-sensitive column still matches only itself.
TEST_F(Consultas, ConsultasDeUmValorEnviamOComandoComoEscrito) {
    // `binary` makes the column compare by bytes, so `AbC`, `abc` and `ABC` are three different
    // values.
    Preparar("create table codigo (recno int auto_increment primary key, chave varchar(10) binary)");
    Preparar("insert into codigo (chave) values ('AbC'),('abc'),('x')");
    // `%H` is the hour from 00 to 23, while `%h` goes from 01 to 12. A statement turned into lower
    // case on the way would answer `03` instead of `15`.
    EXPECT_EQ(RetornaValorSql("select date_format('2026-12-14 15:00','%H')"), "15");
    EXPECT_EQ(RetornaValorSql("select 'Ação MiXta'"), "Ação MiXta");
    EXPECT_EQ(RetornaValorSql("select recno from codigo where chave='AbC'"), "1");
    // In byte order capitals come before small letters, so `AbC` lies below `B` and falls out.
    EXPECT_EQ(ContaRegistrosSql("select recno from codigo where chave>='B'"), "2");  // abc and x
    EXPECT_EQ(ContaSql("select concat('Ok ', date_format('2026-12-14 15:00','%H'))", &db->Rede), "Ok 15");
    QSqlQuery q(db->Rede.BancoSql());
    // No row holds `ABC`. Had the statement been changed to lower case before running again, it
    // would find `abc` and give 2 and not 0.
    q.prepare("select recno from codigo where chave='ABC'");
    ASSERT_TRUE(q.exec());
    q.finish();
    EXPECT_EQ(UltimoValorSql(q, "", ""), 0);
}

// Text typed into memos goes into text and blob columns and comes back identical from blobs,
// whatever the server's mode; a text column holds the tables' code page, where a character
// outside it becomes "?". Blob rows written in Windows-1252 before are read as such.
TEST_F(Consultas, TextoDigitadoVoltaIgualDosBlobsEDasColunasDeTexto) {
    ServidorSemBarras &semBarras = ServidorSemBarras::Compartilhado();
    ASSERT_TRUE(semBarras.pronto) << "the second server did not start";
    ConexaoBanco outra(QStringLiteral("sembarras2"));
    outra.Host = QStringLiteral("127.0.0.1");
    outra.Porta = semBarras.porta;
    outra.Usuario = QStringLiteral("root");
    for (ConexaoBanco *conexao : {&db->Rede, &outra}) {
        SCOPED_TRACE(conexao == &outra ? "NO_BACKSLASH_ESCAPES" : "sql_mode vazio");
        const QString tabela = QStringLiteral("memo");
        if (conexao == &outra) {
            ASSERT_TRUE(ExecutaSql("create database if not exists zvtextos character set latin1", conexao));
            // The database is chosen when connecting, so the open session is dropped before the
            // name is set, and the next statement connects again inside `zvtextos`. That is why
            // the table name needs no prefix here, unlike in the corpus test.
            outra.Desconectar();
            outra.NomeBanco = QStringLiteral("zvtextos");
        }
        ASSERT_TRUE(ExecutaSql("create table " + tabela +
                                   " (recno int auto_increment primary key, obs blob, longo longblob, texto text)",
                               conexao));
        const QStringList textos = TextosDigitados();
        for (const QString &t : textos)
            ASSERT_TRUE(ExecutaSql("insert into " + tabela + " (obs,longo,texto) values (" + ColocarAspas(t) + "," +
                                       ColocarAspas(t) + "," + ColocarAspas(t) + ")",
                                   conexao));
        QSqlQuery q;
        ASSERT_TRUE(AbreSql(q, conexao, "select obs,longo,texto from " + tabela + " order by recno"));
        for (const QString &t : textos) {
            ASSERT_TRUE(q.next());
            EXPECT_EQ(TextoValorSql(q.value(0)), t);
            EXPECT_EQ(TextoValorSql(q.value(1)), t);
            // A text that survives the trip to Windows-1252 and back fits the text column. Only
            // then may the three columns be expected to agree.
            const bool cabe = DeCp1252(ParaCp1252(t)) == t;
            // The emoji takes two `QChar`s but becomes a single `?`. Only these two characters are
            // replaced in the expected text, so a new sample with another character outside the
            // code page needs its own replacement here.
            if (cabe) EXPECT_EQ(TextoValorSql(q.value(2)), t);
            else EXPECT_EQ(TextoValorSql(q.value(2)), QString(t).replace(QStringLiteral("😀"), "?").replace("✓", "?"));
        }
        // Through the dataset: read, changed and posted, read again.
        sql::Dataset ds;
        ASSERT_TRUE(AbreSql(ds, conexao, "select recno,obs from " + tabela + " order by recno"));
        for (const QString &t : textos) {
            EXPECT_EQ(ds.FieldByName("obs")->AsString(), t);
            // Edit, change, post and advance run on one open dataset, so each post must leave it
            // on the same row for `Next` to reach the following text.
            ds.Edit();
            ds.FieldByName("obs")->SetAsString(t + " (2)");
            ds.Post();
            ds.Next();
        }
        // Read back with a separate query, so the check sees what the server stored and not what
        // the dataset keeps in memory.
        ASSERT_TRUE(AbreSql(q, conexao, "select obs from " + tabela + " order by recno"));
        for (const QString &t : textos) {
            ASSERT_TRUE(q.next());
            EXPECT_EQ(TextoValorSql(q.value(0)), t + " (2)");
        }
        // An older row, its bytes in Windows-1252.
        ASSERT_TRUE(ExecutaSql("insert into " + tabela + " (recno,obs) values (100,X'" +
                                   QString::fromLatin1(ParaCp1252("Ação nº 5 – 10€").toHex()) + "')",
                               conexao));
        // The row was written in hexadecimal, so its bytes reach the blob unconverted. Accented
        // letters are one byte each in Windows-1252 and do not form valid UTF-8 here, yet the text
        // must come back whole.
        EXPECT_EQ(RetornaValorSql("select obs from " + tabela + " where recno=100", conexao), "Ação nº 5 – 10€");
    }
}
