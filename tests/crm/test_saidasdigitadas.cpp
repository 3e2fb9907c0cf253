// The organizer's description typed and left for another activity or by Esc: never dropped
// unasked. "Sim" stores, "Não" drops, "Cancelar" (Esc on the question) keeps the screen and the
// text.
#include "atividades.h"

#include "base/mensagens.h"
#include "crm/InstalarCrm.h"
#include "support/usuario.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTreeWidget>

using namespace zv;
using namespace zv::teste;

namespace {

// Compared as a whole with the first message shown, so a change of wording, accent or spacing in
// the question fails all the cases.
const char *const Pergunta = "ANA, os dados digitados não foram gravados. Deseja gravar ?";

// Two activities of the same attendant: the first is typed into, the second is the one to click on
// and also shows that no text strayed into it.
class DescricaoDigitada : public OrganizerZv {
protected:
    void SetUp() override {
        OrganizerZv::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it is
        // tested here before the database is used.
        if (HasFatalFailure() || IsSkipped()) return;
        TipoUsuarioAtual = "SUPERVISOR";
        Preparar("insert into vendedor (apelido,setor,direitosenha) values ('ANA','Suporte','x')");
        Preparar("insert into atendcli (numero,setor,responsavel,atendente,cliente,inicio,problema) values "
                 "('AT-00000001/a0','Suporte','ANA','ANA','acme','2025-03-01 08:00:00','primeira'), "
                 "('AT-00000002/a0','Suporte','ANA','ANA','beta','2025-03-02 08:00:00','segunda')");
        Preparar("insert into andamat (numero,atendente,lido) values ('AT-00000001/a0','ANA','2025-03-02 08:00:00'), "
                 "('AT-00000002/a0','ANA','2025-03-02 08:00:00')");
        InstalarCrm();
    }
    // The description page of the open activity with text added at its end.
    void AcrescentarDescricao() {
        // The keys are addressed to the form, so the click that puts the cursor in the field comes
        // first. Ctrl+End then makes " mais" follow the old text: "primeira" becomes "primeira
        // mais".
        PaginaDe(form->DbProblema);
        Clicar(form->DbProblema);
        Tecla(form.get(), Qt::Key_End, Qt::ControlModifier);
        Digitar(form.get(), " mais");
    }
    // Reads the table and not the screen, which tells stored text from text merely typed.
    QString Descricao(const char *numero) {
        return Valor(QString("select problema from atendcli where numero='%1'").arg(numero));
    }
};

// Text added to the description, then a click on another activity or Esc: the question first.
TEST_F(DescricaoDigitada, OutraAtividadeOuEscPerguntaAntes) {
    // `gravada` is what the first activity's row holds afterwards. `mostrada` is compared only
    // when `aberto` is true, so it has no effect in the two cases that close the form.
    const struct {
        const char *caso;
        bool porEsc;
        const char *resposta, *gravada, *mostrada;
        bool aberto;
    } casos[] = {
        {"another activity, Sim", false, "SIM", "primeira mais", "AT-00000002/a0", true},
        {"another activity, Não", false, "NAO", "primeira", "AT-00000002/a0", true},
        {"another activity, Cancelar", false, "CANCELAR", "primeira", "AT-00000001/a0", true},
        {"Esc, Sim", true, "SIM", "primeira mais", "AT-00000001/a0", false},
        {"Esc, Não", true, "NAO", "primeira", "AT-00000001/a0", false},
        {"Esc, Cancelar", true, "CANCELAR", "primeira", "AT-00000001/a0", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The cases share one database. Without this, the case after a "Sim" would start from
        // "primeira mais" and end with "primeira mais mais".
        Preparar("update atendcli set problema='primeira' where numero='AT-00000001/a0'");
        AbrirOrganizer("AT-00000001/a0");
        AcrescentarDescricao();
        // Emptied only after opening and typing, so that first() below is the message raised by
        // leaving the activity.
        mensagens->mostradas.clear();
        mensagens->respostas = {c.resposta};
        if (c.porEsc) {
            Esc(form.get());
        } else {
            // value(0) gives a null pointer when no node matches, which the assertion catches
            // before the click.
            QTreeWidgetItem *outra =
                form->TreeAtividade->findItems("AT-00000002/a0", Qt::MatchStartsWith | Qt::MatchRecursive).value(0);
            ASSERT_NE(outra, nullptr);
            ClicarNo(form->TreeAtividade, outra);
        }
        Processar();
        // Guards first(), which needs a non-empty list; a failure here ends the whole test, not
        // just this case.
        ASSERT_FALSE(mensagens->mostradas.isEmpty());
        EXPECT_EQ(mensagens->mostradas.first().texto, Pergunta);
        EXPECT_EQ(Descricao("AT-00000001/a0"), c.gravada);
        EXPECT_EQ(Descricao("AT-00000002/a0"), "segunda");
        EXPECT_EQ(form->isVisible(), c.aberto);
        if (c.aberto) {
            EXPECT_EQ(form->DbNumero->text(), c.mostrada);
        }
        if (c.aberto && QString(c.resposta) == "CANCELAR") {
            EXPECT_EQ(form->DbProblema->toPlainText(), "primeira mais");
        }
        // Drops the form together with the text that "Cancelar" left unsaved in it.
        form.reset();
    }
}

}  // namespace
