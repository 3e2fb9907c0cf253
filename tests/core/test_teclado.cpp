// The on-screen keyboard: when it opens, what it writes back, and the password entry.
#include "core/teclado.h"
#include "core/variaveis.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"
#include "support/testdb.h"
#include "support/usuario.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// Every modal show of the keyboard runs `passos`.
class Teclado : public ::testing::Test {
protected:
    // UsoTouchScreen and the modal executor are process-wide, so both old values are kept here for
    // TearDown to put back. The replacement executor never waits for a user: it runs the script
    // inside the call and returns at once.
    void SetUp() override {
        touch = UsoTouchScreen;
        executor = ui::ZvForm::DefinirExecutorModal([this](ui::ZvForm *f) {
            auto *t = qobject_cast<TGeralTeclado *>(f);
            ++abertos;
            // A modal form of another type still counts in abertos, but it leaves titulo alone and
            // runs no script.
            if (t) {
                titulo = t->windowTitle();
                // With no script the form is returned unshown and unconfirmed, which is how the
                // first test gets its cancelled keyboard.
                if (passos) {
                    teste::Mostrar(t);
                    passos(t);
                }
            }
            // The clicks made inside passos have already set this result, so it stands for the
            // user's confirm or cancel.
            return f->result();
        });
    }
    void TearDown() override {
        ui::ZvForm::DefinirExecutorModal(executor);
        UsoTouchScreen = touch;
    }
    // The keys of the shown pad clicked one by one.
    static void Teclar(TGeralTeclado *t, const QString &teclas) {
        // "7,5" becomes three clicks: 7, the comma and 5.
        for (QChar c : teclas) teste::ClicarBotao(t, QString(c));
    }
    bool touch = false;
    ui::ZvForm::ExecutorModal executor;
    std::function<void(TGeralTeclado *)> passos;
    int abertos = 0;
    QString titulo;
};

TEST_F(Teclado, OpensOnlyOnTouchScreensOrWhenForcedAndNeverOnACombo) {
    QLineEdit edicao;
    QComboBox combo;
    UsoTouchScreen = false;
    EXPECT_FALSE(AbrirTeclado(&edicao, 0, 0, "N", "", ""));
    EXPECT_FALSE(AbrirTeclado(&edicao, 0, 0, "N", "s", ""));  // only "S" forces
    EXPECT_EQ(abertos, 0);
    UsoTouchScreen = true;
    // Touch is on and "S" forces, yet the combo is still refused. The count staying at 0 shows
    // that no form was even created for it.
    EXPECT_FALSE(AbrirTeclado(&combo, 0, 0, "A", "S", ""));
    EXPECT_EQ(abertos, 0);
    EXPECT_FALSE(AbrirTeclado(&edicao, 0, 0, "A", "", ""));  // opened, closed without confirming
    EXPECT_EQ(abertos, 1);
}

TEST_F(Teclado, ConfirmedTextIsWrittenEscLeavesTheField) {
    QLineEdit senha;
    senha.setEchoMode(QLineEdit::Password);
    senha.setText("velha");
    passos = [](TGeralTeclado *t) {
        EXPECT_TRUE(t->PnLetras->isVisibleTo(t));
        EXPECT_FALSE(t->PnNumeros->isVisibleTo(t));
        EXPECT_EQ(t->MemoTexto->echoMode(), QLineEdit::Password);
        // The letter pad must offer digits as well, since a password can mix both.
        Teclar(t, "S3GR");
        teste::Clicar(t->LetraSiga);
    };
    EXPECT_TRUE(AbrirTeclado(&senha, 0, 0, "A", "S", "senha"));
    EXPECT_EQ(titulo, "Teclado");
    EXPECT_EQ(senha.text(), "S3GR");

    // The 9 is typed and then abandoned, so the field must still hold S3GR from the first round.
    passos = [](TGeralTeclado *t) {
        Teclar(t, "9");
        teste::Clicar(t->LetraSaida);
    };
    EXPECT_FALSE(AbrirTeclado(&senha, 0, 0, "A", "S", "senha"));
    EXPECT_EQ(senha.text(), "S3GR");

    // The numeric pad, captioned after the field's hint.
    QLineEdit quantidade;
    quantidade.setToolTip("QUANTIDADE VENDIDA");
    passos = [](TGeralTeclado *t) {
        EXPECT_TRUE(t->PnNumeros->isVisibleTo(t));
        Teclar(t, "12");
        // Clearing drops the 12, so the confirmed text is 7,5 with nothing left in front of it.
        teste::Clicar(t->ImagemLimparNumero);
        Teclar(t, "7,5");
        teste::Clicar(t->NumeroSiga);
    };
    EXPECT_TRUE(AbrirTeclado(&quantidade, 0, 0, "N", "S", ""));
    // The upper-case hint comes back with capitalised words after "Digite"; the password field,
    // which has no hint, got the plain title "Teclado".
    EXPECT_EQ(titulo, "Digite Quantidade Vendida");
    EXPECT_EQ(quantidade.text(), "7,5");
}

// Grid cells, data-aware edits and memos take the confirmed text into their row.
TEST_F(Teclado, GridAndDataAwareTargetsEditTheirRow) {
    ZV_REQUER_SERVIDOR();
    teste::BancoTeste banco("teclado");
    QSqlQuery q(banco.conexao());
    ASSERT_TRUE(q.exec("create table produto (Recno int not null auto_increment primary key, "
                       "Nome varchar(20), Qtd decimal(10,2))"));
    ASSERT_TRUE(q.exec("insert into produto (Nome, Qtd) values ('PARAFUSO', 1)"));
    sql::Dataset ds(banco.conexao());
    ds.SetSql("select * from produto");
    ASSERT_TRUE(ds.Open());
    sql::DatasetModel modelo(&ds);
    QTableView grade;
    grade.setModel(&modelo);
    // The calls below pass an empty force argument, so this flag alone lets the keyboard open.
    UsoTouchScreen = true;

    passos = [](TGeralTeclado *t) {
        Teclar(t, "2,5");
        teste::Clicar(t->NumeroSiga);
    };
    // Starting from Browse proves that the Edit state seen afterwards was entered by AbrirTeclado
    // itself.
    ASSERT_EQ(ds.State(), sql::DatasetState::Browse);
    // A grid is not tied to one column, so the last argument names the field to change.
    EXPECT_TRUE(AbrirTeclado(&grade, 0, 0, "N", "", "Qtd"));
    EXPECT_EQ(ds.State(), sql::DatasetState::Edit);
    // The typed decimal comma has to arrive as a number: "2,5" is stored as 2.5.
    EXPECT_DOUBLE_EQ(ds.FieldByName("Qtd")->AsFloat(), 2.5);
    // Posting returns the dataset to Browse, so the next target starts with no edit pending.
    ds.Post();

    QLineEdit nome;
    // The binding is what leads from the edit to its row; the call below passes no field name.
    sql::BindField(&nome, &ds, "Nome");
    passos = [](TGeralTeclado *t) {
        Teclar(t, "PREGO");
        teste::Clicar(t->LetraSiga);
    };
    EXPECT_TRUE(AbrirTeclado(&nome, 0, 0, "A", "", ""));
    EXPECT_EQ(ds.FieldByName("Nome")->AsString(), "PREGO");
    EXPECT_EQ(nome.text(), "PREGO");
    ds.Post();
    // A separate query reads the table itself, so this checks the posted row and not the dataset's
    // buffer. The decimal(10,2) column turns 2.5 into 2.50.
    ASSERT_TRUE(q.exec("select concat(Nome, '|', Qtd) from produto") && q.next());
    EXPECT_EQ(q.value(0).toString(), "PREGO|2.50");

    // Esc on a grid leaves the row alone.
    passos = [](TGeralTeclado *t) {
        Teclar(t, "9");
        teste::Clicar(t->ImagemSaidaNumero);
    };
    EXPECT_FALSE(AbrirTeclado(&grade, 0, 0, "N", "", "Qtd"));
    EXPECT_EQ(ds.State(), sql::DatasetState::Browse);

    // This memo is bound to no dataset, so the text goes straight into the widget.
    QPlainTextEdit motivo;
    passos = [](TGeralTeclado *t) {
        Teclar(t, "X");
        teste::Clicar(t->LetraSiga);
    };
    EXPECT_TRUE(AbrirTeclado(&motivo, 0, 0, "A", "", ""));
    EXPECT_EQ(motivo.toPlainText(), "X");
}

}  // namespace
