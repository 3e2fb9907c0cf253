// The buffered dataset against the throw-away server: reading, writes, events, handlers.
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "support/testdb.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

#include <memory>

using zv::sql::Dataset;
using zv::sql::DatasetState;
using zv::sql::FieldType;

namespace {

// Builds the produto table with three rows for each test, a trigger that logs changed columns, a
// Dataset that is not yet open, and a reporter that collects error messages in erros. Tests act
// through ds and then check through exec, valor and coluna, which send their own queries on the
// same connection, so what the dataset holds in memory is compared with what the server really
// keeps.
class DatasetBanco : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before anything is created, since the rest needs the server; TearDown allows for a
        // SetUp that ended here with banco still empty.
        ZV_REQUER_SERVIDOR();
        banco = std::make_unique<zv::teste::BancoTeste>("dataset");
        // The unique Codigo gives the tests a post the server refuses, the default of Ativo gives
        // them a value that only a read back can show, and the nullable columns let them clear a
        // value to NULL.
        exec("create table produto (Recno int not null auto_increment primary key, "
             "Codigo varchar(10) not null default '', Descricao varchar(60), Preco decimal(12,2), "
             "Qtde int, Data date, Obs text, Ativo char(1) not null default 'S', unique key (Codigo)) "
             "engine=MyISAM default charset=latin1");
        // Recno is left to auto_increment, so these become 1, 2 and 3. The null Data of B2 and the
        // zero Qtde of C3 are edge cases the tests below count on; Obs starts null in all three.
        exec("insert into produto (Codigo, Descricao, Preco, Qtde, Data) values "
             "('A1','Parafuso',1.50,10,'2024-01-31'),('B2','Porca',0.25,100,null),"
             "('C3','Arruela',2.00,0,'2023-12-01')");
        // Every UPDATE leaves a line naming the columns whose value changed.
        exec("create table alteracoes (id int auto_increment primary key, campos varchar(200))");
        // The <=> operator treats two NULLs as equal, and concat_ws skips the NULL that an
        // unchanged column yields. Preco going from 1.50 to 3.75 and Qtde from 10 to 12 is logged
        // as "Preco,Qtde". Data and Ativo are not compared, so a change to them alone logs an
        // empty text.
        exec("create trigger produto_au after update on produto for each row insert into alteracoes (campos) "
             "values (concat_ws(',', if(old.Codigo <=> new.Codigo, null, 'Codigo'), "
             "if(old.Descricao <=> new.Descricao, null, 'Descricao'), if(old.Preco <=> new.Preco, null, 'Preco'), "
             "if(old.Qtde <=> new.Qtde, null, 'Qtde'), if(old.Obs <=> new.Obs, null, 'Obs')))");
        // The reporter is global and the lambda holds this fixture, so the one it replaces is kept
        // for TearDown to put back.
        anterior = zv::sql::SetErrorReporter([this](const QString &t) { erros << t; });
        ds = std::make_unique<Dataset>(banco->conexao());
        // Left closed on purpose: several tests set handlers, fields, parameters or another
        // statement before they open it.
        ds->SetSql("select * from produto order by Recno");
    }
    // The dataset goes first, while its connection and the collecting reporter still exist. With
    // no banco, SetUp never swapped the reporter and there is nothing to restore.
    void TearDown() override {
        ds.reset();
        if (banco) zv::sql::SetErrorReporter(anterior);
    }

    // ASSERT_TRUE returns from this helper only: a failed statement marks the test as failed, but
    // the test carries on with its next line.
    void exec(const QString &sql) {
        QSqlQuery q(banco->conexao());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    }
    // First column of the first row. A failed query and an empty result both give an invalid
    // QVariant, which also answers true to isNull() and 0 to toInt().
    QVariant valor(const QString &sql) {
        QSqlQuery q(banco->conexao());
        if (!q.exec(sql) || !q.next()) return QVariant();
        return q.value(0);
    }
    // First column of every row as text, in the order the server returns them; a NULL becomes an
    // empty string and no rows give an empty list.
    QStringList coluna(const QString &sql) {
        QStringList r;
        QSqlQuery q(banco->conexao());
        q.exec(sql);
        while (q.next()) r << q.value(0).toString();
        return r;
    }
    // Opens and, on failure, shows the server's message. As in exec, the assertion ends this
    // helper and not the test that called it.
    void abrir() { ASSERT_TRUE(ds->Open()) << ds->LastError().text().toStdString(); }

    // Declared before ds so that it is destroyed after it: the dataset works on this object's
    // connection.
    std::unique_ptr<zv::teste::BancoTeste> banco;
    std::unique_ptr<Dataset> ds;
    QStringList erros;
    zv::sql::ErrorReporter anterior;
};

// Tells whether fn was refused with EAbort. Any other exception passes through and fails the test,
// so an unexpected error is not taken for a refusal.
template <class F> bool Abortou(F &&fn) {
    try { fn(); } catch (const zv::EAbort &) { return true; }
    return false;
}

TEST_F(DatasetBanco, AbreComCamposTipadosENavega) {
    abrir();
    EXPECT_EQ(ds->State(), DatasetState::Browse);
    EXPECT_EQ(ds->RecordCount(), 3);
    ASSERT_EQ(ds->FieldCount(), 8);
    // Compares pointers, not values: column names ignore case and lead to the same Field object.
    EXPECT_EQ(ds->FieldByName("recno"), ds->FieldByName("RECNO"));
    // The two lookups differ on a missing name: FindField answers null, FieldByName throws.
    EXPECT_EQ(ds->FindField("naoexiste"), nullptr);
    EXPECT_THROW(ds->FieldByName("naoexiste"), std::invalid_argument);

    const struct { const char *campo; FieldType tipo; int tamanho; } tipos[] = {
        {"Recno", FieldType::Integer, 0}, {"Codigo", FieldType::String, 10}, {"Descricao", FieldType::String, 60},
        {"Preco", FieldType::Float, 0},   {"Qtde", FieldType::Integer, 0},   {"Data", FieldType::Date, 0},
        {"Obs", FieldType::Memo, 65535},  {"Ativo", FieldType::String, 1},
    };
    for (const auto &t : tipos) {
        EXPECT_EQ(ds->FieldByName(t.campo)->DataType(), t.tipo) << t.campo;
        // Only text columns have their size compared; the sizes listed for the other kinds, such
        // as the memo's 65535, are not checked.
        if (t.tipo == FieldType::String) {
            EXPECT_EQ(ds->FieldByName(t.campo)->Size(), t.tamanho) << t.campo;
        }
    }

    EXPECT_TRUE(ds->Bof());
    EXPECT_EQ(ds->RecNo(), 1);
    // The decimal(12,2) value 1.50 reads as "1,5": decimal comma and no trailing zero. A fixed
    // number of places needs a display format.
    EXPECT_EQ(ds->FieldByName("Preco")->AsString(), "1,5");
    EXPECT_EQ(ds->FieldByName("Preco")->AsFloat(), 1.5);
    EXPECT_EQ(ds->FieldByName("Data")->AsDate(), QDate(2024, 1, 31));
    EXPECT_EQ(ds->FieldByName("Data")->AsString(), "31/01/2024");

    QStringList codigos;
    // Eof turns true only when Next fails to move past C3, so the last row is still visited once.
    for (ds->First(); !ds->Eof(); ds->Next()) codigos << ds->FieldByName("codigo")->AsString();
    EXPECT_EQ(codigos, QStringList({"A1", "B2", "C3"}));
    EXPECT_EQ(ds->RecNo(), 3);  // Eof stays on the last row

    // Eof left the cursor on C3, so one step back lands on B2, the row with the null date.
    ds->Prior();
    EXPECT_EQ(ds->FieldByName("Codigo")->AsString(), "B2");
    EXPECT_TRUE(ds->FieldByName("Data")->IsNull());
    EXPECT_EQ(ds->FieldByName("Data")->AsString(), "");
    QStringList inverso;
    // The mirror of the loop above: Bof turns true only when Prior fails on the first row, so A1
    // is included.
    for (ds->Last(); !ds->Bof(); ds->Prior()) inverso << ds->FieldByName("Codigo")->AsString();
    EXPECT_EQ(inverso, QStringList({"C3", "B2", "A1"}));

    ds->Close();
    EXPECT_FALSE(ds->Active());
    EXPECT_EQ(ds->FindField("Codigo"), nullptr);  // result columns go with the closing
}

TEST_F(DatasetBanco, AberturaComErroDevolveFalsoComONumeroDoServidor) {
    ds->SetSql("select * from naoexiste");
    EXPECT_FALSE(ds->Open());
    EXPECT_FALSE(ds->Active());
    // 1146 is the MySQL error for a table that does not exist. Open reports failure by its return
    // value and LastError, without throwing.
    EXPECT_EQ(ds->LastError().nativeErrorCode(), "1146");
    EXPECT_TRUE(erros.isEmpty());  // the query layer above reports
}

TEST_F(DatasetBanco, GravarAlteracaoEscreveSoOsCamposAlterados) {
    abrir();
    // Another station changes the description after we read the row.
    exec("update produto set Descricao='Mudado fora' where Codigo='A1'");
    // The outside update above fired the trigger too; its line is removed so that the log holds
    // only what the post writes.
    exec("delete from alteracoes");

    ds->Edit();
    ds->FieldByName("Preco")->SetAsString("3,75");
    ds->FieldByName("Qtde")->SetValue(12);
    EXPECT_TRUE(ds->FieldByName("Preco")->Changed());
    EXPECT_FALSE(ds->FieldByName("Descricao")->Changed());
    // OldValue stays at what was read from the server while the edit is pending, which is what
    // Changed is measured against.
    EXPECT_EQ(ds->FieldByName("Preco")->OldValue().toDouble(), 1.5);
    ds->Post();

    EXPECT_EQ(ds->State(), DatasetState::Browse);
    // One line means one UPDATE, and the names follow the trigger's own order. Descricao is
    // missing from it because the post did not send the value it had read earlier.
    EXPECT_EQ(coluna("select campos from alteracoes"), QStringList({"Preco,Qtde"}));
    // Had the post written all columns, the old "Parafuso" would have overwritten the other
    // station's text here.
    EXPECT_EQ(valor("select Descricao from produto where Codigo='A1'").toString(), "Mudado fora");
    EXPECT_EQ(valor("select Preco from produto where Codigo='A1'").toDouble(), 3.75);
    // The row is read back after the write: memory shows what the server keeps.
    EXPECT_EQ(ds->FieldByName("Descricao")->AsString(), "Mudado fora");

    // An edit that changes nothing writes nothing.
    exec("delete from alteracoes");
    // Two ways to end with nothing changed: setting the value already there, and going from 12 to
    // 13 and back to 12. The second shows that the final value is compared with the old one, not
    // merely marked as touched.
    ds->Edit();
    ds->FieldByName("Qtde")->SetValue(12);
    ds->Post();
    ds->Edit();
    ds->FieldByName("Qtde")->SetValue(13);
    ds->FieldByName("Qtde")->SetValue(12);
    ds->Post();
    // The trigger logs a line even for an UPDATE that alters no value, so a count of zero proves
    // that no statement reached the row.
    EXPECT_EQ(valor("select count(*) from alteracoes").toInt(), 0);

    // Clearing a column writes NULL.
    ds->Edit();
    ds->FieldByName("Descricao")->Clear();
    ds->Post();
    EXPECT_TRUE(valor("select Descricao from produto where Codigo='A1'").isNull());
}

TEST_F(DatasetBanco, IncluirEscreveInsertELeORecnoNovo) {
    abrir();
    ds->Last();
    ds->Append();
    EXPECT_EQ(ds->State(), DatasetState::Insert);
    EXPECT_EQ(ds->RecordCount(), 3);  // the pending row is not counted yet
    EXPECT_EQ(ds->ViewRowCount(), 4);
    ds->FieldByName("Codigo")->SetAsString("D4");
    ds->FieldByName("Descricao")->SetAsString("Prego");
    // Typed in Brazilian form, with a dot for thousands and a comma for decimals: it must reach
    // the server as 1234.56. The date below is a leap day, given day first.
    ds->FieldByName("Preco")->SetAsString("1.234,56");
    ds->FieldByName("Data")->SetAsString("29/02/2024");
    ds->Post();

    // Finds the row by its unique Codigo, independently of the key the dataset claims to have. A
    // missing row would give 0 and stop at the assertion below.
    const int novo = valor("select Recno from produto where Codigo='D4'").toInt();
    ASSERT_GT(novo, 3);
    // Recno was never set by the test; the post has to take the key the server generated and use
    // it to read the row back.
    EXPECT_EQ(ds->FieldByName("Recno")->AsInteger(), novo);
    EXPECT_EQ(ds->FieldByName("Ativo")->AsString(), "S");  // the column's default, read back
    EXPECT_EQ(valor("select Preco from produto where Recno=" + QString::number(novo)).toDouble(), 1234.56);
    EXPECT_EQ(valor("select Data from produto where Recno=" + QString::number(novo)).toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_EQ(ds->RecNo(), 4);

    // Insert places the row before the current one; Cancel drops it without a trace.
    ds->First();
    ds->Insert();
    // The pending row takes position 1 and pushes A1 to 2; after Cancel, A1 is the current row
    // again.
    EXPECT_EQ(ds->RecNo(), 1);
    ds->FieldByName("Codigo")->SetAsString("E5");
    ds->Cancel();
    EXPECT_EQ(ds->FieldByName("Codigo")->AsString(), "A1");
    EXPECT_EQ(valor("select count(*) from produto").toInt(), 4);
}

TEST_F(DatasetBanco, ExcluirApagaDaTabelaEFicaNoSeguinte) {
    abrir();
    ASSERT_TRUE(ds->Locate("Codigo", "B2"));
    ds->Delete();
    EXPECT_EQ(valor("select count(*) from produto where Codigo='B2'").toInt(), 0);
    EXPECT_EQ(ds->RecordCount(), 2);
    // The row after the deleted one moves into its place, so the cursor shows C3 without any call
    // to Next.
    EXPECT_EQ(ds->FieldByName("Codigo")->AsString(), "C3");
    ds->Delete();
    EXPECT_EQ(ds->FieldByName("Codigo")->AsString(), "A1");  // the last one gone: the new last
    EXPECT_EQ(coluna("select Codigo from produto"), QStringList({"A1"}));
}

TEST_F(DatasetBanco, EventosDisparamNaOrdemDocumentada) {
    QStringList ev;
    // Builds a handler that notes its event's name. The name is captured by value because marca's
    // parameter is gone by the time the handler runs; ev is captured by reference so that all
    // handlers write to one list.
    auto marca = [&ev](const char *n) { return [&ev, n](Dataset &) { ev << n; }; };
    ds->BeforeOpen = marca("BeforeOpen");
    ds->AfterOpen = marca("AfterOpen");
    ds->BeforeClose = marca("BeforeClose");
    ds->AfterClose = marca("AfterClose");
    ds->BeforeInsert = marca("BeforeInsert");
    ds->AfterInsert = marca("AfterInsert");
    ds->OnNewRecord = marca("OnNewRecord");
    ds->BeforeEdit = marca("BeforeEdit");
    ds->AfterEdit = marca("AfterEdit");
    ds->BeforePost = marca("BeforePost");
    ds->AfterPost = marca("AfterPost");
    ds->BeforeCancel = marca("BeforeCancel");
    ds->AfterCancel = marca("AfterCancel");
    ds->BeforeDelete = marca("BeforeDelete");
    ds->AfterDelete = marca("AfterDelete");
    ds->BeforeScroll = marca("BeforeScroll");
    ds->AfterScroll = marca("AfterScroll");

    // The cases are steps of one session, not independent: each starts from the state the one
    // before left. Next goes to B2, Insert opens a row before it, Cancel returns to it,
    // "Edit+Next" moves on to C3, and Delete removes C3 and falls back to B2, which is why Locate
    // of A1 has to scroll. Reordering them changes the expected lists.
    const struct { const char *acao; std::function<void()> fn; QStringList esperado; } casos[] = {
        {"Open", [&] { abrir(); }, {"BeforeOpen", "AfterOpen", "AfterScroll"}},
        {"Next", [&] { ds->Next(); }, {"BeforeScroll", "AfterScroll"}},
        {"Edit", [&] { ds->Edit(); }, {"BeforeEdit", "AfterEdit"}},
        {"Post", [&] { ds->FieldByName("Qtde")->SetValue(7); ds->Post(); }, {"BeforePost", "AfterPost"}},
        {"Insert", [&] { ds->Insert(); }, {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}},
        {"Cancel", [&] { ds->Cancel(); }, {"BeforeCancel", "AfterCancel"}},
        // Moving off a changed row posts it first.
        {"Edit+Next", [&] { ds->FieldByName("Qtde")->SetValue(8); ds->Next(); },
         {"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"}},
        {"Delete", [&] { ds->Delete(); }, {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}},
        {"Locate", [&] { ds->Locate("Codigo", "A1"); }, {"BeforeScroll", "AfterScroll"}},
        {"Close", [&] { ds->Close(); }, {"BeforeClose", "AfterClose"}},
    };
    for (const auto &c : casos) {
        // Emptied before the action so that the comparison sees only this step's events.
        ev.clear();
        c.fn();
        EXPECT_EQ(ev, c.esperado) << c.acao;
    }
}

TEST_F(DatasetBanco, AbortEmBeforePostDeixaALinhaPendenteEATabelaIgual) {
    abrir();
    // EAbort is how a handler says no: Post stops before writing and the exception goes on to the
    // caller.
    ds->BeforePost = [](Dataset &) { throw zv::EAbort(); };

    ds->Edit();
    ds->FieldByName("Descricao")->SetAsString("Trocado");
    EXPECT_TRUE(Abortou([&] { ds->Post(); }));
    // A refused post keeps the state and the typed value, so the user can correct it and try
    // again; the server still has "Parafuso".
    EXPECT_EQ(ds->State(), DatasetState::Edit);
    EXPECT_EQ(ds->FieldByName("Descricao")->AsString(), "Trocado");
    EXPECT_EQ(valor("select Descricao from produto where Codigo='A1'").toString(), "Parafuso");
    // Moving posts first, so it is refused too and the cursor stays.
    EXPECT_TRUE(Abortou([&] { ds->Next(); }));
    EXPECT_EQ(ds->RecNo(), 1);
    // Ends the pending edit before Append, which would otherwise have to post it and be refused as
    // well.
    ds->Cancel();
    EXPECT_EQ(ds->FieldByName("Descricao")->AsString(), "Parafuso");

    ds->Append();
    ds->FieldByName("Codigo")->SetAsString("Z9");
    EXPECT_TRUE(Abortou([&] { ds->Post(); }));
    EXPECT_EQ(ds->State(), DatasetState::Insert);
    EXPECT_EQ(ds->FieldByName("Codigo")->AsString(), "Z9");
    EXPECT_EQ(valor("select count(*) from produto").toInt(), 3);

    // With the handler gone, the same pending row posts as it stands; nothing has to be typed
    // again.
    ds->BeforePost = nullptr;
    ds->Post();
    EXPECT_EQ(valor("select count(*) from produto where Codigo='Z9'").toInt(), 1);
    // A refusal by a handler is silent: only failures of the dataset or the server reach the
    // reporter.
    EXPECT_TRUE(erros.isEmpty());
}

// The table editor's save path: BeforePost switches the events off, writes the row itself,
// drops the pending row, re-reads, finds the saved row and ends the post silently.
TEST_F(DatasetBanco, BeforePostQueGravaSozinhoEncerraOPostSemGravarDeNovo) {
    abrir();
    int depois = 0;
    ds->AfterPost = [&](Dataset &) { ++depois; };
    ds->BeforePost = [this](Dataset &d) {
        // A copy, not a reference, since the next line empties the original. With the events off,
        // the Cancel, Refresh and Locate below run no handlers.
        const zv::sql::DatasetEvents salvos = d.Events();
        d.Events() = zv::sql::DatasetEvents();  // clears this very handler while it runs
        QSqlQuery q(banco->conexao());
        q.prepare("insert into produto (Codigo, Descricao) values (?, ?)");
        q.addBindValue(d.FieldByName("Codigo")->AsString());
        q.addBindValue(d.FieldByName("Descricao")->AsString());
        q.exec();
        // Read from the same query right after the insert; this key is the only sure way to find
        // the new row after the refresh.
        const int novo = q.lastInsertId().toInt();
        // Must come before the moves below: leaving a pending row posts it, and this one is
        // already in the table.
        d.Cancel();
        // Brings the row inserted by hand into memory; without it Locate would have nothing to
        // find.
        d.Refresh();
        d.Locate("Recno", novo);
        // Restored before the throw, since nothing after the throw runs. The throw then ends the
        // outer Post without an insert of its own and without AfterPost.
        d.Events() = salvos;
        throw zv::EAbort();
    };
    ds->Append();
    ds->FieldByName("Codigo")->SetAsString("N1");
    ds->FieldByName("Descricao")->SetAsString("Gravado pelo evento");
    EXPECT_TRUE(Abortou([&] { ds->Post(); }));
    // Browse rather than Insert, although Post was aborted: the handler itself cancelled the
    // pending row.
    EXPECT_EQ(ds->State(), DatasetState::Browse);
    EXPECT_EQ(ds->FieldByName("Descricao")->AsString(), "Gravado pelo evento");
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_EQ(valor("select count(*) from produto where Codigo='N1'").toInt(), 1);
    EXPECT_EQ(depois, 0);
    EXPECT_TRUE(ds->BeforePost != nullptr);
}

// Values a statement of the caller already wrote: the row shows them where it stands, nothing is
// written again and no event runs.
TEST_F(DatasetBanco, AssumirGravadosMudaALinhaNoLugarSemGravar) {
    // Sorted by Qtde the rows stand as C3 (0), A1 (10), B2 (100), so giving C3 a quantity of 500
    // would move it to the end if the rows were sorted again.
    ds->SetSql("select * from produto order by Qtde");
    abrir();
    int eventos = 0;
    ds->BeforeEdit = ds->BeforePost = [&](Dataset &) { ++eventos; };
    ASSERT_TRUE(ds->Locate("Codigo", "C3"));
    exec("update produto set Qtde=500, Obs='visto' where Codigo='C3'");
    // The caller's own update logged a line; clearing it leaves the final count to show whether
    // AssumirGravados sent another.
    exec("delete from alteracoes");
    ds->AssumirGravados({{"qtde", 500}, {"Obs", "visto"}});
    EXPECT_EQ(ds->State(), DatasetState::Browse);
    // Still first with 500: the values are put into the row in memory and the statement is not run
    // again.
    EXPECT_EQ(ds->RecNo(), 1);
    EXPECT_EQ(ds->FieldByName("Qtde")->AsInteger(), 500);
    EXPECT_EQ(ds->FieldByName("Obs")->AsString(), "visto");
    ds->Next();
    EXPECT_EQ(ds->FieldByName("Codigo")->AsString(), "A1");  // the others keep their places
    EXPECT_EQ(eventos, 0);
    EXPECT_EQ(valor("select count(*) from alteracoes").toInt(), 0);
}

TEST_F(DatasetBanco, FalhaDoServidorNaGravacaoAvisaEMantemALinha) {
    abrir();
    ds->Append();
    ds->FieldByName("Codigo")->SetAsString("A1");  // unique key taken
    EXPECT_TRUE(Abortou([&] { ds->Post(); }));
    EXPECT_EQ(ds->State(), DatasetState::Insert);
    // 1062 is the MySQL error for a duplicate key. The row stays in Insert with what was typed.
    EXPECT_EQ(ds->LastError().nativeErrorCode(), "1062");
    // An ASSERT, because the next line reads erros[0].
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith("Não foi possível gravar o registro")) << erros[0].toStdString();

    // The dataset's own error handler takes the place of the report.
    QString visto;
    ds->OnPostError = [&](Dataset &, const QSqlError &e) { visto = e.nativeErrorCode(); };
    // The row is still pending with the taken code, so posting again meets the same error and only
    // the way it is told changes.
    EXPECT_TRUE(Abortou([&] { ds->Post(); }));
    EXPECT_EQ(visto, "1062");
    EXPECT_EQ(erros.size(), 1);

    // A text that is not a number is refused and nothing is stored.
    ds->Cancel();
    ds->First();
    ds->Edit();
    // The refusal comes from the assignment itself, before any post. It goes to the reporter even
    // though OnPostError is set, since that handler takes only post errors; hence the second entry
    // in erros.
    EXPECT_TRUE(Abortou([&] { ds->FieldByName("Qtde")->SetAsString("dez"); }));
    EXPECT_EQ(ds->FieldByName("Qtde")->AsInteger(), 10);
    EXPECT_EQ(erros.size(), 2);
}

// Another station deleted the row being edited: the post says so and keeps the edit; a row
// another station already gave the same values counts as saved.
TEST_F(DatasetBanco, GravarLinhaExcluidaPorOutraEstacaoAvisaEMantemAEdicao) {
    abrir();
    ds->Edit();
    ds->FieldByName("Descricao")->SetAsString("Parafuso longo");
    exec("delete from produto where Codigo='A1'");
    // The UPDATE finds no row with this key. The post must not pass for a success, nor insert the
    // row again, which the count below confirms by looking for both the old and the new text.
    EXPECT_TRUE(Abortou([&] { ds->Post(); }));
    EXPECT_EQ(ds->State(), DatasetState::Edit);
    EXPECT_EQ(ds->FieldByName("Descricao")->AsString(), "Parafuso longo");
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("O registro foi alterado ou excluído por outro usuário.")) << erros[0].toStdString();
    EXPECT_EQ(valor("select count(*) from produto where Descricao like 'Parafuso%'").toInt(), 0);
    ds->Cancel();

    ds->Next();
    ds->Edit();
    ds->FieldByName("Descricao")->SetAsString("Porca sextavada");
    // By default MySQL counts only rows whose values really changed, so updating a row that
    // already holds them reports zero, just as a missing row does. The post has to tell the two
    // apart: here the row exists and the save counts as done.
    exec("update produto set Descricao='Porca sextavada' where Codigo='B2'");
    ds->Post();
    EXPECT_EQ(ds->State(), DatasetState::Browse);
    EXPECT_EQ(erros.size(), 1);
}

TEST_F(DatasetBanco, CamposCalculadosPorLinhaENaEdicao) {
    int chamadas = 0;
    // Calculated fields are added before the opening and stand beside the result's own columns.
    ds->AddCalcField("Total", FieldType::Float);
    ds->AddCalcField("Rotulo", FieldType::String, 30);
    ds->OnCalcFields = [&](Dataset &d) {
        ++chamadas;
        d.FieldByName("Total")->SetValue(d.FieldByName("Preco")->AsFloat() * d.FieldByName("Qtde")->AsInteger());
        d.FieldByName("Rotulo")->SetValue(d.FieldByName("Codigo")->AsString() + "-" + d.FieldByName("Descricao")->AsString());
        d.FieldByName("Qtde")->SetValue(999);  // ignored: stored data never changes here
    };
    abrir();
    EXPECT_TRUE(ds->FieldByName("Total")->Calculated());
    QList<double> totais;
    for (ds->First(); !ds->Eof(); ds->Next()) totais << ds->FieldByName("Total")->AsFloat();
    // Preco times Qtde a row: 1.50 x 10, 0.25 x 100 and 2.00 x 0.
    EXPECT_EQ(totais, QList<double>({15.0, 25.0, 0.0}));
    EXPECT_EQ(ds->ViewRowCount(), 3);
    // Row indexes here start at 0, so 1 is B2, while the cursor stays on C3 after the loop. That
    // is why Qtde below reads 0, the stored value, and not the 999 the handler tried to set.
    EXPECT_EQ(ds->DisplayTextAt(1, ds->FieldByName("Rotulo")), "B2-Porca");
    EXPECT_EQ(ds->FieldByName("Qtde")->AsInteger(), 0);

    // Computed once a row; recomputed when the row changes.
    const int antes = chamadas;
    ds->First();
    (void)ds->FieldByName("Total")->AsFloat();
    // Going back to a row already computed reuses its values; the handler is not called again.
    EXPECT_EQ(chamadas, antes);
    ds->Edit();
    ds->FieldByName("Qtde")->SetValue(4);
    // 1.50 x 4, seen while the edit is still pending: the change of Qtde alone brings the new
    // total.
    EXPECT_EQ(ds->FieldByName("Total")->AsFloat(), 6.0);
    ds->Post();  // the calculated columns are not written
    EXPECT_EQ(ds->FieldByName("Total")->AsFloat(), 6.0);
    EXPECT_EQ(valor("select Qtde from produto where Codigo='A1'").toInt(), 4);
}

TEST_F(DatasetBanco, LocateIgnoraMaiusculasEAceitaParcial) {
    abrir();
    // Several columns are joined by semicolons and take one value each, all of which must match.
    // Text is compared whole and with its case unless an option says otherwise, "0,25" is matched
    // as a number, and a null value finds the row whose date is null.
    const struct { const char *campos; QVariantList valores; unsigned opcoes; bool achou; const char *codigo; } casos[] = {
        {"descricao", {"PORCA"}, zv::sql::LocateCaseInsensitive, true, "B2"},
        {"descricao", {"PORCA"}, 0, false, "B2"},
        {"Descricao", {"arr"}, zv::sql::LocateCaseInsensitive | zv::sql::LocatePartialKey, true, "C3"},
        {"Descricao", {"Arr"}, 0, false, "C3"},
        {"Codigo;Qtde", {"a1", 10}, zv::sql::LocateCaseInsensitive, true, "A1"},
        {"Codigo;Qtde", {"a1", 11}, zv::sql::LocateCaseInsensitive, false, "A1"},
        {"Preco", {"0,25"}, 0, true, "B2"},
        {"Data", {QDate(2023, 12, 1)}, 0, true, "C3"},
        {"Data", {QVariant()}, 0, true, "B2"},
    };
    for (const auto &c : casos) {
        // Starts from C3 so that a failed search can be told from a successful one: it must leave
        // the cursor where it was.
        ds->Last();
        const QString antes = ds->FieldByName("Codigo")->AsString();
        EXPECT_EQ(ds->Locate(c.campos, c.valores, c.opcoes), c.achou) << c.campos;
        EXPECT_EQ(ds->FieldByName("Codigo")->AsString(), c.achou ? QString(c.codigo) : antes) << c.campos;
    }
    EXPECT_EQ(ds->Lookup("Codigo", {"B2"}, "Descricao").toString(), "Porca");
}

TEST_F(DatasetBanco, ApostrofoBarraETravessaoVaoEVoltam) {
    abrir();
    // Quotes and backslashes have a meaning inside an SQL literal, and the long dash exists in
    // MySQL's latin1, which follows Windows code page 1252, but not in strict ISO 8859-1. All must
    // be stored as plain text.
    const QString textos[] = {QString::fromUtf8("D'Ávila"), "C:\\pasta\\arq", QString::fromUtf8("Ação – 150"),
                              QString::fromUtf8("'; drop table produto; --")};
    int i = 0;
    for (const QString &t : textos) {
        ds->Append();
        ds->FieldByName("Codigo")->SetAsString(QString("T%1").arg(i++));
        ds->FieldByName("Descricao")->SetAsString(t);
        ds->FieldByName("Obs")->SetAsString(t + t);
        ds->Post();
        QSqlQuery q(banco->conexao());
        // Reads the row by the key the dataset took from the server. length() counts bytes, not
        // characters, so a text stored as UTF-8 bytes would come out longer than t.
        q.prepare("select Descricao, Obs, length(Descricao) from produto where Recno=?");
        q.addBindValue(ds->FieldByName("Recno")->AsInteger());
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_EQ(q.value(0).toString(), t);
        EXPECT_EQ(q.value(1).toString(), t + t);
        EXPECT_EQ(q.value(2).toInt(), t.size());  // one byte a character in the latin1 table
    }
    // Edit the first one and read everything again through a new opening.
    ds->Locate("Codigo", "T0");
    ds->Edit();
    ds->FieldByName("Descricao")->SetAsString(QString::fromUtf8("O'Neil \\ – fim"));
    ds->Post();
    // Closing and opening again makes the checks below read the server's rows rather than what the
    // edits left in memory.
    ds->Close();
    abrir();
    ASSERT_TRUE(ds->Locate("Codigo", "T0"));
    EXPECT_EQ(ds->FieldByName("Descricao")->AsString(), QString::fromUtf8("O'Neil \\ – fim"));
    ASSERT_TRUE(ds->Locate("Codigo", "T2"));
    EXPECT_EQ(ds->FieldByName("Descricao")->AsString(), QString::fromUtf8("Ação – 150"));
    EXPECT_EQ(ds->FieldByName("Obs")->AsString(), QString::fromUtf8("Ação – 150Ação – 150"));
    // Three rows from SetUp plus four texts: the last text was stored and not run, as the table is
    // still there.
    EXPECT_EQ(valor("select count(*) from produto").toInt(), 7);
}

TEST_F(DatasetBanco, TabelaDeAtualizacaoEConsultasSomenteLeitura) {
    exec("create table grupo (Recno int not null auto_increment primary key, Nome varchar(20))");
    // A result can be edited when it comes from one table and carries that table's key. A missing
    // key leaves the table known but not writable; joins, unions, subqueries and distinct give no
    // table at all, even when Recno is among the columns.
    const struct { const char *sql; bool alteravel; const char *tabela; } casos[] = {
        {"select * from produto", true, "produto"},
        {"select *, descricao as descricaoestoque from produto where Codigo<>'' order by Recno", true, "produto"},
        {"select p.* from produto p join grupo g on g.Recno=p.Qtde", false, ""},
        {"select * from produto, grupo", false, ""},
        {"select Codigo from produto", false, "produto"},  // no key column
        {"select count(*) as n from produto", false, "produto"},
        {"select * from produto union select * from produto", false, ""},
        {"select * from (select * from produto) x", false, ""},
        {"select distinct Ativo, Recno from produto", false, ""},
    };
    for (const auto &c : casos) {
        ds->SetSql(c.sql);
        abrir();
        EXPECT_EQ(ds->CanModify(), c.alteravel) << c.sql;
        EXPECT_EQ(ds->UpdateTable(), c.tabela) << c.sql;
        ds->Close();
    }
    // A read-only dataset refuses the edit with a message.
    ds->SetSql("select p.*, g.Nome from produto p left join grupo g on g.Recno=p.Qtde");
    abrir();
    EXPECT_TRUE(Abortou([&] { ds->Edit(); }));
    EXPECT_EQ(ds->State(), DatasetState::Browse);
    EXPECT_EQ(erros.size(), 1);
    // Named explicitly, the join writes its own table's columns only.
    EXPECT_FALSE(ds->SetUpdateTable("produto; drop table produto"));
    ASSERT_TRUE(ds->SetUpdateTable("produto"));
    ds->Edit();
    ds->FieldByName("Descricao")->SetAsString("Via juncao");
    // The change to Nome belongs to grupo. Sent along, it would make the server refuse the whole
    // UPDATE for an unknown column, so the post must leave it out.
    ds->FieldByName("Nome")->SetAsString("nao e coluna de produto");
    ds->Post();
    EXPECT_EQ(valor("select Descricao from produto where Codigo='A1'").toString(), "Via juncao");

    // An alias is not a column: it is not written.
    ds->Close();
    // An empty name drops the explicit choice, and the table is again worked out from the
    // statement.
    ds->SetUpdateTable(QString());
    ds->SetSql("select *, descricao as descricaoestoque from produto order by Recno");
    abrir();
    ds->Edit();
    ds->FieldByName("descricaoestoque")->SetAsString("so na tela");
    // A real column changes too, so the post does have an UPDATE to send; the alias must be left
    // out of it.
    ds->FieldByName("Qtde")->SetValue(1);
    ds->Post();
    EXPECT_EQ(valor("select Descricao from produto where Codigo='A1'").toString(), "Via juncao");
    EXPECT_EQ(valor("select Qtde from produto where Codigo='A1'").toInt(), 1);
}

TEST_F(DatasetBanco, FiltroDeTextoEPredicado) {
    exec("update produto set Ativo='N' where Codigo='B2'");
    abrir();
    // Column names ignore case but values do not, unless the option says so. A final * matches any
    // ending until partial comparison is switched off. "Qtde <> 0 and not Preco > 1" drops C3 for
    // its zero and A1 for its 1.50, leaving B2. A null date fails the < test, so B2 is absent
    // there.
    const struct { const char *filtro; unsigned opcoes; QStringList codigos; } casos[] = {
        {"Ativo = 'S'", 0, {"A1", "C3"}},
        {"ativo = 's'", 0, {}},
        {"ativo = 's'", zv::sql::FilterCaseInsensitive, {"A1", "C3"}},
        {"Ativo = 'S' and (Codigo = 'A1' or Codigo = 'B2')", 0, {"A1"}},
        {"Descricao = 'P*'", 0, {"A1", "B2"}},
        {"Descricao = 'P*'", zv::sql::FilterNoPartialCompare, {}},
        {"Preco >= 1.5", 0, {"A1", "C3"}},
        {"Qtde <> 0 and not Preco > 1", 0, {"B2"}},
        {"Data < '01/01/2024'", 0, {"C3"}},
        {"Data is null", 0, {"B2"}},
        {"[Descricao] <> 'Porca'", 0, {"A1", "C3"}},
    };
    ds->SetFiltered(true);
    for (const auto &c : casos) {
        ds->SetFilterOptions(c.opcoes);
        ds->SetFilter(c.filtro);
        QStringList r;
        for (ds->First(); !ds->Eof(); ds->Next()) r << ds->FieldByName("Codigo")->AsString();
        EXPECT_EQ(r, c.codigos) << c.filtro;
        // While a filter is on, RecordCount counts the rows that pass, not those read.
        EXPECT_EQ(ds->RecordCount(), c.codigos.size()) << c.filtro;
    }
    ds->SetFilterOptions(0);
    // A filter that cannot be parsed is refused and the one in force stays, as Filter() shows
    // next.
    EXPECT_TRUE(Abortou([&] { ds->SetFilter("Codigo = "); }));
    EXPECT_EQ(ds->Filter(), "[Descricao] <> 'Porca'");

    // A row edited out of the filter leaves the view; the predicate filters too.
    ds->SetFilter("Ativo = 'S'");
    ds->First();
    ds->Edit();
    ds->FieldByName("Ativo")->SetAsString("N");
    ds->Post();
    // B2 was set to 'N' at the start and A1 just now, so C3 alone still passes and the cursor
    // moves to it.
    EXPECT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName("Codigo")->AsString(), "C3");
    ds->SetFilter(QString());
    ds->OnFilterRecord = [](Dataset &d) { return d.FieldByName("Qtde")->AsInteger() > 5; };
    // Assigning the predicate does not go over the rows again; Refilter does. Qtde above 5 keeps
    // A1 (10) and B2 (100).
    ds->Refilter();
    EXPECT_EQ(ds->RecordCount(), 2);
    // The predicate reads the rows while the dataset opens, too.
    ds->Close();
    ASSERT_TRUE(ds->Open());
    EXPECT_EQ(ds->RecordCount(), 2);
    ds->SetFiltered(false);
    EXPECT_EQ(ds->RecordCount(), 3);
}

// Each column's kind comes from what the column holds, whatever form the driver reads it in.
TEST_F(DatasetBanco, CadaColunaTemOTipoDoQueGuarda) {
    exec("create table turno (Recno int not null auto_increment primary key, Entrada time, Nome varchar(20), "
         "Dia date, Valor decimal(12,2))");
    // Dia and Valor stay null, so their kinds can only come from the column's definition, not from
    // a value.
    exec("insert into turno (Entrada, Nome) values ('08:00:00', 'A')");
    Dataset turno(banco->conexao());
    turno.SetSql("select * from turno");
    ASSERT_TRUE(turno.Open()) << turno.LastError().text().toStdString();
    const struct {
        const char *campo, *tipo;
    } tipos[] = {{"Entrada", "hora"}, {"Nome", "texto de 20"}, {"Dia", "data"}, {"Valor", "número"}};
    for (const auto &t : tipos) EXPECT_EQ(zv::sql::DescreverTipo(turno.FieldByName(t.campo)->Tipo()), t.tipo) << t.campo;

    // A time of day typed is stored; a text that is no time is refused and the stored one stays.
    zv::sql::Field *entrada = turno.FieldByName("Entrada");
    const struct {
        const char *digitado;
        bool recusa;
        const char *guardado;
    } casos[] = {{"1030", false, "10:30:00"}, {"25:75", true, "08:00:00"}, {"manhã", true, "08:00:00"}};
    // The stored time is reset and read again before each text, so a case does not see what the
    // one before saved. The entrada pointer stays valid through Refresh.
    for (const auto &c : casos) {
        exec("update turno set Entrada='08:00:00'");
        turno.Refresh();
        EXPECT_EQ(Abortou([&] { entrada->SetText(c.digitado); }), c.recusa) << c.digitado;
        // An accepted text leaves the row in edit and must be posted to reach the server; where
        // the row is back in Browse there is nothing to post.
        if (turno.State() != DatasetState::Browse) turno.Post();
        EXPECT_EQ(valor("select Entrada from turno").toString(), c.guardado) << c.digitado;
    }
}

TEST_F(DatasetBanco, ManipuladoresDeCampoRecusamEGuardam) {
    abrir();
    auto *desc = ds->FieldByName("Descricao");
    // Receives the text as typed and decides what is stored. It stores through SetAsString, which
    // does not call this handler again; SetText would.
    desc->OnSetText = [](zv::sql::Field &f, const QString &t) {
        if (t.contains('\'')) {
            f.SetAsString(QString());  // refused, and the column is emptied
            throw zv::EAbort();
        }
        f.SetAsString(t.toUpper());
    };
    auto *qtde = ds->FieldByName("Qtde");
    // Runs with the new value already in the field, which is why f.AsInteger() can judge it.
    // Throwing puts the old value back.
    qtde->OnValidate = [](zv::sql::Field &f) {
        if (f.AsInteger() < 0) throw zv::EAbort();
    };
    QStringList mudancas;
    qtde->OnChange = [&](zv::sql::Field &f) { mudancas << f.AsString(); };

    desc->SetText("arruela fina");
    EXPECT_EQ(ds->State(), DatasetState::Edit);  // typing puts the row into edit
    EXPECT_EQ(desc->AsString(), "ARRUELA FINA");
    EXPECT_TRUE(Abortou([&] { desc->SetText("d'agua"); }));
    // The value set before the throw stays: unlike OnValidate, a refusal in OnSetText undoes
    // nothing.
    EXPECT_EQ(desc->AsString(), "");

    qtde->SetText("5");
    EXPECT_TRUE(Abortou([&] { qtde->SetText("-1"); }));
    EXPECT_EQ(qtde->AsInteger(), 5);  // the refused value is taken back
    // OnChange runs after validation, so the refused -1 never reached it.
    EXPECT_EQ(mudancas, QStringList({"5"}));
    ds->Post();
    EXPECT_EQ(valor("select Qtde from produto where Codigo='A1'").toInt(), 5);
    EXPECT_EQ(valor("select Descricao from produto where Codigo='A1'").toString(), "");
}

TEST_F(DatasetBanco, RefreshReleEFicaNaMesmaLinha) {
    abrir();
    ds->Locate("Codigo", "B2");
    exec("insert into produto (Codigo, Descricao) values ('00','Primeiro')");
    exec("update produto set Descricao='Porca nova' where Codigo='B2'");
    // Setting the statement closes the dataset even when the text is the same, so callers must
    // open it again.
    ds->SetSql(ds->Sql());  // same text: closes
    EXPECT_FALSE(ds->Active());
    ds->SetSql("select * from produto order by Codigo");
    abrir();
    ds->Locate("Codigo", "B2");
    exec("update produto set Descricao='Porca nova 2' where Codigo='B2'");
    // '01' sorts before B2 and pushes it from third to fourth, so Refresh has to find the row by
    // its identity and not by its position.
    exec("insert into produto (Codigo, Descricao) values ('01','Segundo')");
    EXPECT_TRUE(ds->Refresh());
    EXPECT_EQ(ds->RecordCount(), 5);
    EXPECT_EQ(ds->FieldByName("Codigo")->AsString(), "B2");
    EXPECT_EQ(ds->FieldByName("Descricao")->AsString(), "Porca nova 2");
}

// The row read back after a save and a query with parameters go through prepared statements,
// whose dates the MariaDB client 10.11.18 returns blank: a new machine with it must fail here.
TEST_F(DatasetBanco, DatasDeConsultasPreparadas) {
    abrir();
    ds->Append();
    ds->FieldByName("Codigo")->SetAsString("D4");
    ds->FieldByName("Data")->SetAsString("29/02/2024");
    ds->Post();
    // The date was typed by the test, but after the post the field shows what the read back
    // returned, so a blank from the client would appear here.
    EXPECT_EQ(ds->FieldByName("Data")->AsDate(), QDate(2024, 2, 29));
    ds->Close();

    ds->SetSql("select * from produto where Codigo = :codigo");
    const struct {
        const char *codigo;
        QDate data;
    } casos[] = {{"A1", QDate(2024, 1, 31)}, {"B2", QDate()}, {"D4", QDate(2024, 2, 29)}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        // The statement stays the same and only the parameter changes between openings, hence the
        // Close at the end of each pass.
        ds->SetParam("codigo", c.codigo);
        abrir();
        ASSERT_EQ(ds->RecordCount(), 1);
        EXPECT_EQ(ds->FieldByName("Data")->AsDate(), c.data);
        // Checked apart from the date because an invalid date alone would not tell a real NULL, as
        // in B2, from a value the client lost.
        EXPECT_EQ(ds->FieldByName("Data")->IsNull(), c.data.isNull());
        ds->Close();
    }
}

TEST_F(DatasetBanco, CamposDeclaradosEParametros) {
    // With a minimum of 10, A1 and B2 pass and C3, with 0, does not.
    ds->SetSql("select * from produto where Qtde >= :minimo order by Recno");
    ds->SetParam("minimo", 10);
    // Unknown leaves the kind to be taken from the result column when the dataset opens; below it
    // has become String.
    auto *codigo = ds->AddField("codigo", FieldType::Unknown);
    codigo->SetDisplayLabel("Código");
    ds->AddField("Recno", FieldType::Integer);
    ds->AddField("Preco", FieldType::Float)->SetDisplayFormat("#,##0.00");
    abrir();
    EXPECT_EQ(ds->FieldCount(), 3);  // only the declared columns
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(ds->FieldByName("Codigo"), codigo);
    EXPECT_EQ(codigo->DataType(), FieldType::String);
    EXPECT_EQ(codigo->DisplayLabel(), "Código");
    // The format is written with a comma for thousands and a dot for decimals, but the text comes
    // out in Brazilian form: "1,50", where AsString would give "1,5".
    EXPECT_EQ(ds->FieldByName("Preco")->DisplayText(), "1,50");
    ds->Close();
    EXPECT_EQ(ds->FieldByName("codigo"), codigo);  // declared fields outlive the closing

    ds->AddField("NaoExiste", FieldType::String);
    // A declared field needs a column of that name in the result. Without one the opening fails,
    // and the error names the field.
    EXPECT_FALSE(ds->Open());
    EXPECT_TRUE(ds->LastError().text().contains("NaoExiste"));
}

}  // namespace
