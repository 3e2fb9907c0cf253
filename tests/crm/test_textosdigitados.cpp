// Long texts typed on the activity and messenger screens come back as typed, on the usual
// server and on one whose mode is NO_BACKSLASH_ESCAPES.
#include "atividades.h"

#include "crm/BsDialogo.h"
#include "crm/InstalarCrm.h"
#include "crm/QaGestaoAtividade.h"
#include "database/funcoessql.h"
#include "support/servidorsembarras.h"
#include "support/textosdigitados.h"

#include <QtWidgets/QPlainTextEdit>

using namespace zv;
using namespace zv::teste;

namespace {

// Each test runs twice, once for each value of the Bool parameter, on a database seeded with two
// users and one activity. Texts go in through the form or the messenger and are compared with what
// is stored or read back.
class TextosDigitadosCrm : public NosDoisServidores<OrganizerZv> {
protected:
    void SetUp() override {
        NosDoisServidores<OrganizerZv>::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the outcome has
        // to be checked here before tables are created.
        if (HasFatalFailure() || IsSkipped()) return;
        InstalarCrm();
        catalogo->CriaConversa();
        catalogo->CriaConversaHst();
        Preparar("insert into vendedor (apelido,setor,direitosenha) values ('ANA','Suporte','x'),('PEDRO','Comercial','x')");
        Preparar("insert into atendcli (numero,empresa,setor,atendente,responsavel,cliente,inicio,prazoconclusao,"
                 "problema) values ('AT-00000001/a0','Loja','Comercial','PEDRO','ANA','acme',"
                 "'2025-03-01 08:00:00','2025-03-20 10:00:00','desc')");
    }
    // The stored bytes of a column of the activity.
    QByteArray Bytes(const QString &coluna) {
        // No where clause: this relies on the single row inserted in SetUp.
        QSqlQuery q(banco->conexao());
        if (!q.exec("select " + coluna + " from atendcli") || !q.next()) return "<nada>";
        return q.value(0).toByteArray();
    }
    // Inserting over the selection replaces the old text as an edit would, while setPlainText
    // would reset the document and its undo history.
    static void Digitar(QPlainTextEdit *memo, const QString &texto) {
        memo->selectAll();
        memo->insertPlainText(texto);
    }
};

}  // namespace

TEST_P(TextosDigitadosCrm, ProblemaESolucaoDaAtividade) {
    for (const QString &t : TextosDigitados()) {
        AbrirOrganizer("AT-00000001/a0");
        if (HasFatalFailure()) return;
        Digitar(form->DbProblema, t);
        // The suffix keeps the two columns different, so swapped fields would show, and adds a
        // line break and accented letters.
        Digitar(form->DbSolucao, t + "\nsolução");
        OperacoesOrganizer().value("BtSalvarClick")(form.get());
        EXPECT_EQ(Bytes("problema"), t.toUtf8()) << t.left(40).toStdString();
        EXPECT_EQ(Bytes("solucao"), (t + "\nsolução").toUtf8()) << t.left(40).toStdString();
        // Opened again, the screen shows what was typed.
        AbrirOrganizer("AT-00000001/a0");
        if (HasFatalFailure()) return;
        EXPECT_EQ(form->DbProblema->toPlainText(), t);
        EXPECT_EQ(form->ValorAtividade("solucao"), t + "\nsolução");
    }
    EXPECT_TRUE(mensagens->mostradas.isEmpty());
}

TEST_P(TextosDigitadosCrm, MensagemDoMensageiro) {
    const QStringList textos = TextosDigitados();
    for (const QString &t : textos) ASSERT_TRUE(EnviarMensagemBrisol(&db->Rede, "ANA", "JOAO", t));
    bool ok = false;
    const QList<MensagemBrisol> lidas = LerMensagensBrisol(&db->Rede, "JOAO", "ANA", &ok);
    ASSERT_TRUE(ok);
    // Fatal, because the loop below indexes lidas by the positions of textos.
    ASSERT_EQ(lidas.size(), textos.size());
    for (int i = 0; i < textos.size(); ++i) EXPECT_EQ(lidas[i].assunto, textos[i]);
}

INSTANTIATE_TEST_SUITE_P(Servidores, TextosDigitadosCrm, ::testing::Bool(), NomeDoServidor);
