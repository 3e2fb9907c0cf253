// The observation complement dialog: stamped complements written in front of the old text.
#include "../database/ambiente.h"

#include "core/variaveis.h"
#include "shell/observacaocomplemento.h"
#include "platform/comum/cp1252.h"
#include "support/hostis.h"
#include "support/servidorsembarras.h"
#include "support/textosdigitados.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

using namespace zv;
using namespace zv::teste;

namespace {

class ComplementarMemo : public BancoZv {
protected:
    // A fatal failure or a skip in the base SetUp only returns from that function. Without the
    // check that follows it, the statements below would run with no database prepared.
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The column is a blob, so the server keeps plain bytes and does no character set
        // conversion. The tests on stored bytes depend on that.
        Preparar("create table vendedor (recno int auto_increment primary key, apelido varchar(20), observacao blob)");
        Preparar("insert into vendedor (recno,apelido,observacao) values (3,'ANA',null),(4,'ZE','antigo\r\n')");
        // Takes the place of the modal loop, which would wait for a user: it shows the form, types
        // the prepared text and clicks one button. It returns 0 for both buttons, so the true or
        // false of Ativar does not come from this value.
        anterior = ui::ZvForm::DefinirExecutorModal([this](ui::ZvForm *f) {
            // The cast is unchecked and holds because the tests here open no other modal form. A
            // test that opens a second kind must look at the type first.
            auto *form = static_cast<TFrmComplementarMemo *>(f);
            titulos.append(form->windowTitle());
            Mostrar(form);
            form->MemoDestino->setPlainText(digitar);  // the dialog reads the memo on its buttons
            Clicar(siga ? form->BtSiga : form->BtEsc);
            return 0;
        });
    }
    // The executor is global and its lambda captures this fixture, so the previous one has to be
    // back before the fixture is destroyed.
    void TearDown() override {
        ui::ZvForm::DefinirExecutorModal(anterior);
        BancoZv::TearDown();
    }
    // Fixes everything the stamp depends on, clock and user, before the form is opened. The form
    // comes from new and is not deleted here; the screen test at the end, which builds one on the
    // stack, switches off its delete on close.
    bool Complementar(const QString &texto, const QString &recno, const QDateTime &quando, const QString &apelido) {
        DefinirRelogioServidorTeste(quando);
        ApelidoUsuario = apelido;
        digitar = texto;
        return (new TFrmComplementarMemo)->Ativar("vendedor", "observacao", recno, "Observação");
    }
    // "<nada>" marks a missing row, which would otherwise look like an empty observation. The
    // record number is pasted into the SQL, so pass only plain digits.
    QString Observacao(const QString &recno) {
        QSqlQuery q(banco->conexao());
        q.exec("select observacao from vendedor where recno=" + recno);
        return q.next() ? TextoValorSql(q.value(0)) : QStringLiteral("<nada>");
    }

    ui::ZvForm::ExecutorModal anterior;
    QString digitar;
    // True clicks "Siga", false clicks "Esc". Each test gets a new fixture object, so a change
    // lasts only for the test that made it.
    bool siga = true;
    QStringList titulos;
    RoteiroMensagens roteiro;
};

// The first complement meets a null column and the second goes in front of it. A time given
// without seconds is stamped with them: 17:10 becomes 17:10:00. The apostrophe and the accents in
// the second text must survive the SQL.
TEST_F(ComplementarMemo, ComplementoMaisNovoPrimeiroComSeuCarimbo) {
    EXPECT_TRUE(Complementar("primeira visita", "3", QDateTime(QDate(2025, 3, 13), QTime(17, 10)), "JOSE"));
    EXPECT_TRUE(Complementar("cliente d'água ção", "3", QDateTime(QDate(2025, 3, 14), QTime(8, 0, 5)), "ANA"));
    EXPECT_EQ(Observacao("3"), "[ 14/03/2025 08:00:05 - ANA ] cliente d'água ção\r\n"
                               "[ 13/03/2025 17:10:00 - JOSE ] primeira visita\r\n");
    EXPECT_EQ(titulos, QStringList({"Observação", "Observação"}));
}

TEST_F(ComplementarMemo, ValoresHostisGravadosComoDigitados) {
    for (const QString &v : ValoresHostis()) {
        // Emptied on every turn, otherwise the earlier values would pile up below the new one and
        // the exact comparison would fail.
        Preparar("update vendedor set observacao=null where recno=3");
        EXPECT_TRUE(Complementar(v, "3", QDateTime(QDate(2025, 3, 14), QTime(8, 0)), "ANA")) << v.toStdString();
        EXPECT_EQ(Observacao("3"), "[ 14/03/2025 08:00:00 - ANA ] " + v + "\r\n");
    }
}

// The line feed typed in the memo is stored as CR LF, and the complement ends with CR LF of its
// own, so the old text begins on a new line.
TEST_F(ComplementarMemo, TextoAntigoSegueAbaixo) {
    EXPECT_TRUE(Complementar("duas\nlinhas", "4", QDateTime(QDate(2025, 1, 2), QTime(9, 30)), "ANA"));
    EXPECT_EQ(Observacao("4"), "[ 02/01/2025 09:30:00 - ANA ] duas\r\nlinhas\r\nantigo\r\n");
}

// A complement made only of blanks and line breaks counts as none, even with "Siga". The second
// attempt has real text but leaves by "Esc". One look at the row covers both, since any write
// would have changed it.
TEST_F(ComplementarMemo, NadaEscritoSemComplementoOuComEsc) {
    EXPECT_FALSE(Complementar("   \n ", "4", QDateTime(QDate(2025, 1, 2), QTime(9, 30)), "ANA"));
    siga = false;
    EXPECT_FALSE(Complementar("novo", "4", QDateTime(QDate(2025, 1, 2), QTime(9, 30)), "ANA"));
    EXPECT_EQ(Observacao("4"), "antigo\r\n");
}

// The row is deleted before the form opens, so the write finds nothing to change. That must be
// reported as not saved, and the count of 1 shows the row was not inserted again.
TEST_F(ComplementarMemo, RegistroExcluidoNaoContaComoGravado) {
    Preparar("delete from vendedor where recno=4");
    EXPECT_FALSE(Complementar("novo", "4", QDateTime(QDate(2025, 1, 2), QTime(9, 30)), "ANA"));
    EXPECT_TRUE(roteiro.ultimoTexto().contains("excluído em outra estação"));
    EXPECT_EQ(Valor("select count(*) from vendedor"), "1");
}

TEST_F(ComplementarMemo, TabelaOuCampoInvalidoNaoEscreve) {
    // Called directly because the helper fixes the table, the field and the title. The field given
    // here would, if pasted into an UPDATE, blank one column and write the text into another, so
    // both are read back.
    auto *form = new TFrmComplementarMemo;
    digitar = "x";
    EXPECT_FALSE(form->Ativar("vendedor", "observacao=null,apelido", "4", QString()));
    // The empty title falls back to the default one. An entry in this list also shows that the
    // form was opened before the name was refused.
    EXPECT_EQ(titulos.value(0), "Complementar observação livre");
    EXPECT_EQ(Observacao("4"), "antigo\r\n");
    EXPECT_EQ(Valor("select apelido from vendedor where recno=4"), "ZE");
    EXPECT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_TRUE(roteiro.ultimoTexto().contains("inválido"));
}

// On the usual server and on one whose mode is NO_BACKSLASH_ESCAPES.
class ComplementarMemoServidores : public NosDoisServidores<ComplementarMemo> {};

// Every text comes back as typed, stored as its UTF-8 bytes; an older row kept in Windows-1252
// is read as written and goes on below the complement.
TEST_P(ComplementarMemoServidores, TextosVoltamComoDigitados) {
    const QString carimbo = QStringLiteral("[ 14/03/2025 08:00:00 - ANA ] ");
    for (const QString &t : TextosDigitados()) {
        Preparar("update vendedor set observacao=null where recno=3");
        EXPECT_TRUE(Complementar(t, "3", QDateTime(QDate(2025, 3, 14), QTime(8, 0)), "ANA")) << t.left(40).toStdString();
        // The expected text comes from the form's own routine with no old text, so line breaks are
        // treated alike on both sides and the comparison is about storing and reading back.
        const QString esperado = TFrmComplementarMemo::MontarTexto(carimbo, t, QString());
        EXPECT_EQ(Observacao("3"), esperado);
        // A second read takes the raw bytes, past the decoding in Observacao. Text stored in
        // another encoding but decoded correctly would pass the check above and fail here.
        QSqlQuery q(banco->conexao());
        ASSERT_TRUE(q.exec("select observacao from vendedor where recno=3") && q.next());
        EXPECT_EQ(q.value(0).toByteArray(), esperado.toUtf8());
    }
    // A hexadecimal literal carries the Windows-1252 bytes as they are, whatever the connection's
    // character set or escape mode. The dash and the euro sign are bytes 96 and 80 there, which
    // Latin-1 does not map to those characters.
    Preparar("update vendedor set observacao=X'" + QString::fromLatin1(ParaCp1252("Conceição, nº 7 – 5€\r\n").toHex()) +
             "' where recno=4");
    EXPECT_TRUE(Complementar("ação", "4", QDateTime(QDate(2025, 3, 14), QTime(8, 0)), "ANA"));
    EXPECT_EQ(Observacao("4"), carimbo + "ação\r\nConceição, nº 7 – 5€\r\n");
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
}

// Bool() runs each parameterized test twice, once per server. The tests written on the plain
// fixture run once only.
INSTANTIATE_TEST_SUITE_P(Servidores, ComplementarMemoServidores, ::testing::Bool(), NomeDoServidor);

// One modifier alone keeps the dialog shut, so Ctrl+C and Alt+S keep their usual use, yet Shift
// and Ctrl together let it open. Insert opens it, unlike the navigation and lock keys.
TEST(TeclaAbreComplemento, TeclasDeNavegacaoEUmModificadorNaoAbrem) {
    const struct {
        int tecla;
        Qt::KeyboardModifiers mods;
        bool abre;
    } casos[] = {
        {Qt::Key_A, Qt::NoModifier, true},
        {Qt::Key_Insert, Qt::NoModifier, true},
        {Qt::Key_A, Qt::ShiftModifier, false},
        {Qt::Key_C, Qt::ControlModifier, false},
        {Qt::Key_S, Qt::AltModifier, false},
        {Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier, true},
        {Qt::Key_Down, Qt::NoModifier, false},
        {Qt::Key_PageUp, Qt::NoModifier, false},
        {Qt::Key_Home, Qt::NoModifier, false},
        {Qt::Key_CapsLock, Qt::NoModifier, false},
        {Qt::Key_NumLock, Qt::NoModifier, false},
        {Qt::Key_ScrollLock, Qt::NoModifier, false},
        {Qt::Key_Pause, Qt::NoModifier, false},
        {Qt::Key_Clear, Qt::NoModifier, false},
    };
    for (const auto &c : casos) EXPECT_EQ(TeclaAbreComplemento(c.tecla, c.mods), c.abre) << c.tecla;
}

TEST(TFrmComplementarMemo, Tela) {
    TFrmComplementarMemo form;
    // The form lives on the stack here, so Qt must not delete it when it closes.
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.MemoDestino->setPlainText(QStringLiteral("Cliente pediu retorno na sexta-feira."));
    EXPECT_EQ(form.windowTitle(), "Complementar observação livre");
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form.BtSiga->text(), "&Siga");
    EXPECT_EQ(form.BtSiga->toolTip(), "Executa função Alt + S");
    EXPECT_EQ(form.BtEsc->text(), "Esc");
    form.show();
    // Lets the pending layout and paint events run, so the saved picture shows the finished
    // window.
    QApplication::processEvents();
    teste::SalvarTela(&form, QStringLiteral("TFrmComplementarMemo"));
    form.hide();
}

}  // namespace
