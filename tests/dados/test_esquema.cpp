// The schema engine against the throw-away server: creating, upgrading, indexes and probes.
#include "database/ambiente.h"

#include "database/esquema.h"
#include "database/tabelascriadas.h"

#include <QtSql/QSqlError>

using namespace zv;
using namespace zv::teste;

namespace {

// Column definitions pile up in a list shared by the whole program, and CriaArquivoSql consumes
// that list to create or upgrade a table. The helpers read information_schema directly, so results
// are not judged by the engine's own probes. The message recorder lets a test require that nothing
// was shown to the user.
class Esquema : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        // A definition left over from elsewhere would become an extra column of the first table
        // made by the test.
        LimpaDefinicaoCampos();
    }
    void TearDown() override {
        LimpaDefinicaoCampos();
        BancoZv::TearDown();
    }
    // column -> full type, in column order
    QStringList Colunas(const QString &tabela) {
        QSqlQuery q(banco->conexao());
        q.exec("select column_name,column_type,extra,column_key from information_schema.columns where "
               "table_schema='" + banco->nome() + "' and table_name='" + tabela + "' order by ordinal_position");
        QStringList c;
        // The four parts are joined by single spaces and trimmed at the ends only. A column with a
        // key but no extra therefore keeps two spaces in the middle, as in "nome varchar(20)
        // MUL", and the expected lists must be written that way.
        while (q.next())
            c << (q.value(0).toString().toLower() + " " + q.value(1).toString() + " " + q.value(2).toString() +
                  " " + q.value(3).toString()).trimmed();
        return c;
    }
    QString Tipo(const QString &tabela, const QString &coluna) {
        return Valor("select column_type from information_schema.columns where table_schema='" + banco->nome() +
                     "' and table_name='" + tabela + "' and column_name='" + coluna + "'");
    }
    // Gives one entry for each column of an index, in index order, so an index on two columns
    // appears twice. The expected lists place PRIMARY by its letters, regardless of case.
    QStringList Indices(const QString &tabela) {
        QSqlQuery q(banco->conexao());
        q.exec("select index_name,column_name from information_schema.statistics where table_schema='" +
               banco->nome() + "' and table_name='" + tabela + "' order by index_name,seq_in_index");
        QStringList i;
        while (q.next()) i << q.value(0).toString() + ":" + q.value(1).toString();
        return i;
    }
    RoteiroMensagens roteiro;
};

}  // namespace

// The recno column is declared only as an int, yet it comes out as auto_increment and primary key.
TEST_F(Esquema, CriaTabelaComRecnoEDepoisNadaMuda) {
    DefineCampo("Recno", "int", "", "S");
    DefineCampo("empresa", "varchar", "15");
    DefineCampo("Obs", "blob");
    DefineCampo("Valor", "double", "16,4");
    DefineCampo("Emissao", "date");
    ASSERT_TRUE(CriaArquivoSql("rede", "Cliente"));
    // The call consumes the list, so the next table starts with no columns.
    EXPECT_TRUE(ListaDefinicaoCampos().isEmpty());
    const QStringList esperado{"recno int(11) auto_increment PRI", "empresa varchar(15)", "obs blob",
                               "valor double(16,4)", "emissao date"};
    EXPECT_EQ(Colunas("cliente"), esperado);

    // The same columns again, this time without the fourth argument on recno and with the table
    // name in lower case. Neither difference may change the table or bring up a message.
    DefineCampos({{"Recno", "int"}, {"empresa", "varchar", "15"}, {"Obs", "blob"}, {"Valor", "double", "16,4"},
                  {"Emissao", "date"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "cliente"));
    EXPECT_EQ(Colunas("cliente"), esperado);
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
}

// When the first column is not recno the table is made without any key, and its engine comes from
// MotorTabelas.
TEST_F(Esquema, PrimeiraColunaSemRecnoLevaOMotorDasTabelas) {
    MotorTabelas = "myisam";
    DefineCampos({{"codigo", "varchar", "10"}, {"nome", "varchar", "40"}, {"data", "date"}});
    ASSERT_TRUE(CriaArquivoSql("local", "semrecno"));
    EXPECT_EQ(Valor("select engine from information_schema.tables where table_schema='" + banco->nome() +
                    "' and table_name='semrecno'"),
              "MyISAM");
    EXPECT_EQ(Colunas("semrecno"), (QStringList{"codigo varchar(10)", "nome varchar(40)", "data date"}));

    // A first column without a size has no parentheses.
    DefineCampos({{"data", "date"}, {"nome", "varchar", "40"}});
    EXPECT_TRUE(CriaArquivoSql("local", "semtamanho"));
    EXPECT_EQ(Colunas("semtamanho"), (QStringList{"data date", "nome varchar(40)"}));
}

TEST_F(Esquema, AtualizaSemPerderDados) {
    Preparar("create table prod (recno int not null auto_increment primary key, nome varchar(40), "
             "preco double(16,4), antigo varchar(10), obs text, curto varchar(60), largo varchar(60))");
    // The row has 3 characters in curto and 50 in largo, both declared as varchar(60). Narrowing
    // to 20 would keep the first value whole and cut the second.
    Preparar("insert into prod (nome,preco,antigo,obs,curto,largo) values ('caneta',1.5,'guardado','nota','abc','" +
             QString(50, 'x') + "')");
    DefineCampos({{"recno", "int"},
                  {"nome", "varchar", "60"},     // grows
                  {"preco", "double", "16,4"},   // "16,4" reads 0 on both sides: untouched
                  {"obs", "blob"},               // memo pass
                  {"curto", "varchar", "20"},    // narrows: the data fits
                  {"largo", "varchar", "20"},    // would cut 50 characters: kept
                  {"novo", "int"}});             // added; "antigo" is no longer declared
    // The call still succeeds although one narrowing is not carried out: keeping the data counts
    // as a normal result, not as a failure.
    EXPECT_TRUE(CriaArquivoSql("rede", "prod"));

    EXPECT_EQ(Tipo("prod", "nome"), "varchar(60)");
    EXPECT_EQ(Tipo("prod", "preco"), "double(16,4)");
    EXPECT_EQ(Tipo("prod", "obs"), "blob");
    EXPECT_EQ(Tipo("prod", "curto"), "varchar(20)");
    EXPECT_EQ(Tipo("prod", "largo"), "varchar(60)");
    EXPECT_EQ(Tipo("prod", "novo"), "int(11)");
    EXPECT_EQ(Tipo("prod", "antigo"), "varchar(10)");
    // One string covers the whole row: the undeclared column keeps its value, the memo survives
    // the change from text to blob, and length 50 shows that largo was not cut.
    EXPECT_EQ(Valor("select concat(nome,'|',antigo,'|',obs,'|',curto,'|',length(largo)) from prod"),
              "caneta|guardado|nota|abc|50");
    EXPECT_TRUE(Logou("Alteração Arquivo"));
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
}

// A table with rows and no key gains recno at the end, although the definition lists it first.
// Column order is therefore not brought into line with the definition.
TEST_F(Esquema, AcrescentaRecnoAUmaTabelaSemChave) {
    Preparar("create table semchave (nome varchar(10))");
    Preparar("insert into semchave values ('a'),('b')");
    DefineCampos({{"recno", "int"}, {"nome", "varchar", "10"}});
    EXPECT_TRUE(CriaArquivoSql("rede", "semchave", nullptr, "nome"));
    EXPECT_EQ(Colunas("semchave"), (QStringList{"nome varchar(10)", "recno int(11) auto_increment PRI"}));
    // The rows that were there before also receive a number, so both can be addressed by recno
    // afterwards.
    EXPECT_EQ(Valor("select count(*) from semchave where recno>0"), "2");
}

TEST_F(Esquema, FalhaDeColunaAvisaEDevolveFalso) {
    Preparar("create table ruim (recno int not null auto_increment primary key)");
    // The server does not know the type of x, so that column fails, while y after it is valid.
    DefineCampos({{"recno", "int"}, {"x", "tipoinexistente", "3"}, {"y", "varchar", "5"}});
    EXPECT_FALSE(CriaArquivoSql("rede", "ruim"));
    // Fatal, because first() must not be called on an empty list.
    ASSERT_FALSE(roteiro.mostradas.isEmpty());
    EXPECT_TRUE(roteiro.mostradas.first().texto.startsWith("2 - Não foi Possível Alterar a Estrutura do arquivo ruim"));
    EXPECT_EQ(roteiro.mostradas.first().titulo, "Atenção");
    EXPECT_EQ(Tipo("ruim", "y"), "varchar(5)");  // the pass goes on
}

// A definition beyond the limit is refused as a whole, so no table appears with part of its
// columns.
TEST_F(Esquema, RecusaDefinicoesImpossiveis) {
    // The loop includes the limit itself, so it declares one column more than allowed. The list
    // stops at the maximum, yet the creation below must still fail, which means the overflow
    // cannot be judged from the list size alone.
    for (int i = 0; i <= MaximoCamposDefinicao; ++i) DefineCampo(QString("c%1").arg(i), "int");
    EXPECT_EQ(ListaDefinicaoCampos().size(), MaximoCamposDefinicao);
    EXPECT_FALSE(CriaArquivoSql("rede", "enorme"));
    EXPECT_EQ(Valor("select count(*) from information_schema.tables where table_schema='" + banco->nome() +
                    "' and table_name='enorme'"), "0");
    EXPECT_TRUE(roteiro.ultimoTexto().contains("600"));

    DefineCampos({{"recno", "int"}});
    // A table name that carries more than a name is refused. The definition is dropped even so,
    // otherwise its columns would join the next table.
    EXPECT_FALSE(CriaArquivoSql("rede", "x; drop table y"));
    EXPECT_TRUE(ListaDefinicaoCampos().isEmpty());
}

TEST_F(Esquema, CriaNovoSqlSemServidorNaoEhSucesso) {
    db->Rede.Porta = 1;  // nothing listens there
    DefineCampos({{"recno", "int"}});
    // Without a connection the result must be false, and the pending definition must be cleared
    // here as well.
    EXPECT_FALSE(CriaNovoSql("inalcancavel", "", "rede"));
    EXPECT_TRUE(ListaDefinicaoCampos().isEmpty());
}

TEST_F(Esquema, IndicesSoUmaVezEChavePrimaria) {
    Preparar("create table idx (codigo int, nome varchar(20), cidade varchar(20))");
    // With "primary" as the last argument, the third one is the column of the key. In the other
    // calls the third argument is the index name and the last one lists the columns.
    CriaIndice("rede", "idx", "codigo", "primary");
    CriaIndice("rede", "idx", "nomecid", "nome,cidade");
    // MySQL compares index names without regard to case, so NomeCid is the same index as nomecid
    // and a second creation would be an error.
    CriaIndice("rede", "IDX", "NomeCid", "nome,cidade");  // already there: nothing
    EXPECT_EQ(Indices("idx"), (QStringList{"nomecid:nome", "nomecid:cidade", "PRIMARY:codigo"}));
    CriaIndice("rede", "idx", "ruim", "naoexiste");  // silent
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    // Three entries for two indexes: two columns of nomecid and one of the primary key.
    EXPECT_EQ(Indices("idx").size(), 3);
}

// Each probe is tried on a table that exists and on one that does not, because callers must be
// able to rely on the answer without an error message appearing.
TEST_F(Esquema, Sondas) {
    Preparar("create table cheia (recno int not null auto_increment primary key, nome varchar(5))");
    Preparar("insert into cheia (nome) values ('a')");
    Preparar("create table vazia (recno int not null auto_increment primary key)");
    Preparar("create table `" + banco->nome() + "tmp`.tvazia (recno int)");
    ConexaoBanco &rede = db->Rede;

    EXPECT_TRUE(ExisteArquivoMySql(rede, "select recno from cheia limit 0,1"));
    EXPECT_FALSE(ExisteArquivoMySql(rede, "select recno from nenhuma limit 0,1"));
    // A true answer is therefore no proof that the table exists: nenhuma is missing here too, but
    // the misspelled statement fails for another reason.
    EXPECT_TRUE(ExisteArquivoMySql(rede, "select recno frm nenhuma"));  // a syntax error counts as there
    EXPECT_EQ(esperado, 0);  // no pause before the first attempt

    EXPECT_TRUE(ExisteFieldMySql(rede, "cheia", "nome"));
    EXPECT_FALSE(ExisteFieldMySql(rede, "cheia", "outro"));
    EXPECT_FALSE(ExisteFieldMySql(rede, "nenhuma", "nome"));

    // The answer has three levels: 0 when the table is missing, 1 when the table exists without
    // the column, and 2 when both exist.
    EXPECT_EQ(VerificaCampoTabela(rede, "cheia", "nome"), 2);
    EXPECT_EQ(VerificaCampoTabela(rede, "nenhuma", "nome"), 0);
    EXPECT_EQ(VerificaCampoTabela(rede, "cheia", "outro"), 1);

    EXPECT_TRUE(TabelaVazia("Vazia"));
    EXPECT_FALSE(TabelaVazia("cheia"));
    // A missing table does not count as empty, so false means either that there are rows or that
    // there is no table.
    EXPECT_FALSE(TabelaVazia("nenhuma"));
    // The last argument selects the companion database, whose name is the main one followed by
    // tmp.
    EXPECT_TRUE(TabelaVazia("tvazia", "", "", "tmp"));
    EXPECT_TRUE(TabelaVaziaTipo("VAZIA", "local"));
    EXPECT_FALSE(TabelaVaziaTipo("cheia", "rede", "nome"));
    EXPECT_TRUE(roteiro.mostradas.isEmpty());

    // Null in an auto_increment column takes the next number, which is 1 in a table that has had
    // no rows.
    ExecutaSql("insert into vazia values (null)");
    EXPECT_EQ(UltimoIdInserido(), 1);
}

// A table that exists is emptied in place. For one that is missing, the function calls the
// creation hooks in Passes, which this test replaces with recorders.
TEST_F(Esquema, LimpaTabelaTempEsvaziaOuPedeACriacao) {
    Preparar("create table `" + banco->nome() + "tmp`.trabalho (recno int)");
    Preparar("insert into `" + banco->nome() + "tmp`.trabalho values (1),(2)");
    Preparar("create table trablocal (recno int)");
    Preparar("insert into trablocal values (1)");
    LimpaTabelaTemp("Trabalho", "tmp");
    LimpaTabelaTemp("trablocal", "local");
    EXPECT_EQ(Valor("select count(*) from `" + banco->nome() + "tmp`.trabalho"), "0");
    EXPECT_EQ(Valor("select count(*) from trablocal"), "0");

    QStringList pedidos;
    int locais = 0;
    Passes().criarTabelas = [&](const QString &, const QString &grupo, const QString &tabela, int medidor,
                                const QString &) { pedidos << grupo + ":" + tabela + ":" + QString::number(medidor); };
    Passes().estruturaTabelasLocais = [&] { ++locais; };
    // The recorders create nothing, so both tables stay missing. What is checked is only which
    // requests are made.
    LimpaTabelaTemp("faltando", "tmp");
    LimpaTabelaTemp("faltando", "local");
    // The hooks are global and hold references to local variables of this test, so they must be
    // cleared before it returns.
    Passes() = {};
    // The tmp request names its group and table with meter 1. The local one comes with both empty
    // and meter 80, and also calls the local structure hook once.
    EXPECT_EQ(pedidos, (QStringList{"tmp:faltando:1", "::80"}));
    EXPECT_EQ(locais, 1);
}

// While a start runs, a table it made is not compared again when its definition runs once more
// (the structure pass after a first start); one dropped meanwhile is made again, and once the
// start is over every definition compares as before.
TEST_F(Esquema, UmInicioNaoComparaDeNovoOQueCriou) {
    // Stands for one definition as a start runs it, table first and index after. Running it
    // repeatedly is the point of the test.
    const auto definir = [] {
        DefineCampos({{"recno", "int"}, {"nome", "varchar", "20"}, {"valor", "double", "16,4"}});
        const bool ok = CriaArquivoSql("rede", "feita");
        CriaIndice("rede", "feita", "ixnome", "nome");
        return ok;
    };
    // A fatal assertion returns from the test at once, and the destructor then still switches the
    // global setting off for the tests that follow.
    struct Inicio {
        Inicio() { LembrarTabelasCriadas(true); }
        ~Inicio() { LembrarTabelasCriadas(false); }
    } inicio;
    ASSERT_TRUE(definir());
    // The column is removed without the engine knowing. If the next run compared the table it
    // would add valor again, so the two columns expected below prove that it did not.
    Preparar("alter table feita drop column valor");
    ASSERT_TRUE(definir());
    EXPECT_EQ(Colunas("feita"), (QStringList{"recno int(11) auto_increment PRI", "nome varchar(20)  MUL"}));

    // Dropped by a definition that makes its work table anew: made again, index and all.
    Preparar("drop table feita");
    // Remembering that a table was made is not enough to skip it: it must also still exist. The
    // index has to return too, although it was already made once during this start.
    ASSERT_TRUE(definir());
    EXPECT_EQ(Colunas("feita").size(), 3);
    EXPECT_EQ(Indices("feita"), (QStringList{"ixnome:nome", "PRIMARY:recno"}));

    // The same removal is repeated with the memory switched off, and this time the comparison
    // restores the third column.
    LembrarTabelasCriadas(false);
    Preparar("alter table feita drop column valor");
    ASSERT_TRUE(definir());
    EXPECT_EQ(Colunas("feita").size(), 3);
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
}

// While the catalogue is made, a table waits for its definition's indexes and is made with them
// in one statement; anything else that reaches the server (a seed row) finds it made. An index
// that cannot be made keeps none of the others out.
TEST_F(Esquema, CatalogoFazATabelaComOsIndicesNumaInstrucao) {
    struct Inicio {
        Inicio() { LembrarTabelasCriadas(true); }
        ~Inicio() { LembrarTabelasCriadas(false); }
    } inicio;
    // Status counters belong to one session, so they are read on zCriar, the connection whose
    // statements are being counted. A failed query gives -1, which cannot be mistaken for a count
    // of 0.
    const auto sessao = [this](const char *contador) {
        QSqlQuery q(db->zCriar.BancoSql());
        return q.exec(QString("show session status like '%1'").arg(contador)) && q.next() ? q.value(1).toInt() : -1;
    };
    // Ends the grouping at the close of each block, even when an assertion leaves early. Inicio is
    // declared outside, so it outlasts the grouping.
    struct Agrupar {
        Agrupar() { AgruparIndices(true); }
        ~Agrupar() { AgruparIndices(false); }
    };
    {
        Agrupar agrupar;
        DefineCampos({{"recno", "int"}, {"nome", "varchar", "20"}, {"valor", "double", "16,4"}});
        ASSERT_TRUE(CriaArquivoSql("rede", "junta"));
        CriaIndice("rede", "junta", "ixnome", "nome");
        CriaIndice("rede", "junta", "ixvalor", "valor,nome");
        // Sent through Rede while the table is still waiting for further indexes. It can only
        // succeed if the waiting table is made first.
        EXPECT_TRUE(ExecutaSql("insert into junta (nome,valor) values ('a',1)", &db->Rede));
        EXPECT_EQ(Indices("junta"), (QStringList{"ixnome:nome", "ixvalor:valor", "ixvalor:nome", "PRIMARY:recno"}));
        // One create and no alter for a table with two indexes: the indexes were part of the
        // create statement.
        EXPECT_EQ(sessao("Com_create_table"), 1);
        EXPECT_EQ(sessao("Com_alter_table"), 0);
    }
    {
        Agrupar agrupar;
        DefineCampos({{"recno", "int"}, {"nome", "varchar", "20"}});
        ASSERT_TRUE(CriaArquivoSql("rede", "meia"));
        // In a single statement this missing column would make the whole creation fail, so the
        // table and ixnome must still be made without ixruim.
        CriaIndice("rede", "meia", "ixruim", "naoexiste");
        CriaIndice("rede", "meia", "ixnome", "nome");
    }
    // No other statement followed the definition inside the block, so it is the end of the
    // grouping that must have made the waiting table.
    EXPECT_EQ(Indices("meia"), (QStringList{"ixnome:nome", "PRIMARY:recno"}));
    EXPECT_EQ(Colunas("meia"), (QStringList{"recno int(11) auto_increment PRI", "nome varchar(20)  MUL"}));
    EXPECT_EQ(Valor("select nome from junta"), "a");
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
}

// A work table its definition drops to make anew: one this start made is emptied and kept (the
// same table, not made again), unless the definition now declares other columns; outside a
// start, and for a table the start did not make, it is dropped as before.
TEST_F(Esquema, TabelaDeTrabalhoFeitaNoInicioEhEsvaziadaNaoRefeita) {
    // Drops the work table and defines it again. With outra the extra column is placed in the
    // middle.
    const auto definir = [this](bool outra) {
        ApagaTabelaTrabalho(db->Rede, "trabalho");
        if (outra) DefineCampos({{"recno", "int"}, {"extra", "int"}, {"nome", "varchar", "20"}});
        else DefineCampos({{"recno", "int"}, {"nome", "varchar", "20"}});
        const bool ok = CriaArquivoSql("rede", "trabalho");
        CriaIndice("rede", "trabalho", "ixnome", "nome");
        return ok;
    };
    // InnoDB lists tables as database/table and gives a new id to a table that is dropped and
    // created, so equal ids mean the table was kept.
    const auto id = [this] {
        return Valor("select table_id from information_schema.innodb_sys_tables where name=lower('" +
                     banco->nome() + "/trabalho')");
    };
    // The column velha belongs to no definition below, and the table exists before the start
    // begins, so it does not count as made by it.
    Preparar("create table trabalho (recno int not null auto_increment primary key, velha int)");
    {
        struct Inicio {
            Inicio() { LembrarTabelasCriadas(true); }
            ~Inicio() { LembrarTabelasCriadas(false); }
        } inicio;
        const QString antes = id();
        ASSERT_TRUE(definir(false));  // not made by this start: dropped and made
        const QString feita = id();
        EXPECT_NE(feita, antes);
        // This row makes the emptying visible: the same id with a count of 0 means the table was
        // kept and its rows removed.
        Preparar("insert into trabalho (nome) values ('x')");
        ASSERT_TRUE(definir(false));
        EXPECT_EQ(id(), feita);
        EXPECT_EQ(Valor("select count(*) from trabalho"), "0");
        EXPECT_EQ(Indices("trabalho"), (QStringList{"ixnome:nome", "PRIMARY:recno"}));

        // Emptying is not enough when the columns differ. The new column appears in second place,
        // as declared.
        ASSERT_TRUE(definir(true));
        EXPECT_EQ(Colunas("trabalho"), (QStringList{"recno int(11) auto_increment PRI", "extra int(11)",
                                                     "nome varchar(20)  MUL"}));
    }
    // The block has ended and with it the start. The definition is the same as the last one, yet
    // the table must get a new id, and the row must be gone.
    Preparar("insert into trabalho (nome) values ('x')");
    const QString depois = id();
    ASSERT_TRUE(definir(true));
    EXPECT_NE(id(), depois);
    EXPECT_EQ(Valor("select count(*) from trabalho"), "0");
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
}

// A column changed to the type it has, under the name as written, costs the server no change of
// structure; a type or a letter case of the name that differs is changed as before.
TEST_F(Esquema, AlterarTipoColunaSoQuandoDifere) {
    Preparar("create table tipos (recno int not null auto_increment primary key, mva double(16,4), icms double(16,7))");
    // Counts the structure changes of the Rede session, the same connection passed to
    // AlterarTipoColuna below. A failed query gives -1.
    const auto alteracoes = [this] {
        QSqlQuery q(db->Rede.BancoSql());
        return q.exec("show session status like 'Com_alter_table'") && q.next() ? q.value(1).toInt() : -1;
    };
    ASSERT_TRUE(AlterarTipoColuna("tipos", "mva", "DOUBLE(16,7)", &db->Rede));
    EXPECT_EQ(Tipo("tipos", "mva"), "double(16,7)");
    const int antes = alteracoes();
    // The first change must have been counted. Otherwise a counter that never moves would satisfy
    // the equality check below without proving anything.
    ASSERT_GE(antes, 1);
    EXPECT_TRUE(AlterarTipoColuna("tipos", "mva", "DOUBLE(16,7)", &db->Rede));
    // The type matches what the server holds apart from the space before the parenthesis, which
    // must not count as a difference.
    EXPECT_TRUE(AlterarTipoColuna("tipos", "icms", "double (16,7)", &db->Rede));
    EXPECT_EQ(alteracoes(), antes);
    // The type is the same and only the first letter of the name differs, which costs exactly one
    // change.
    EXPECT_TRUE(AlterarTipoColuna("tipos", "Icms", "DOUBLE(16,7)", &db->Rede));
    EXPECT_EQ(alteracoes(), antes + 1);
    // Looked up by position, because a search by column name ignores case and would not show which
    // spelling is stored.
    EXPECT_EQ(Valor("select column_name from information_schema.columns where table_schema='" + banco->nome() +
                    "' and table_name='tipos' and ordinal_position=3"),
              "Icms");
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
}
