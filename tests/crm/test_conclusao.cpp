// Ending an activity on the organizer: a participant's own part, the responsible's conclusion
// and reactivation panel, the conclusion by double click, the return and the capture.
#include "atividades.h"

#include "core/variaveis.h"
#include "crm/AcompanhamentoAtividade.h"
#include "crm/AnexoAtividade.h"
#include "crm/Filme.h"
#include "crm/ImpressaoAtividade.h"
#include "crm/InclusaoAtividade.h"
#include "crm/InstalarCrm.h"
#include "crm/NavegadorDocumento.h"
#include "crm/PagamentoAtividade.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "finance/Boleto.h"
#include "finance/CprBoleto.h"
#include "finance/VidaCliente.h"
#include "finance/Pagar.h"
#include "output/generico.h"
#include "shell/cascas.h"
#include "platform/net/smtp.h"
#include "output/preimprimefast.h"
#include "platform/report/documento.h"
#include "platform/report/relatorio.h"
#include "tables/abrirregistro.h"
#include "crm/QaGestaoAtividade.h"
#include "support/documentos.h"
#include "support/servidorftp.h"
#include "platform/sql/dataset.h"
#include "platform/ui/controles.h"
#include "platform/zip/compactacao.h"
#include "support/desistenciarele.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QFocusEvent>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>

#include <functional>

using namespace zv;
using namespace zv::teste;

namespace {

// This number keys the activity's rows in atendcli and andamat, and receivables reach it by a
// suffix, as in "-1" or "-F01". Because it holds a hyphen and a slash, attachment names built from
// it have to change it: AT-00000002/b0 becomes the prefix AT000000020_.
const QString Numero = "AT-00000002/b0";

// Gives the tests one open activity and its three participant rows, written to the database before
// a form is opened. A test arranges its case with SQL, opens the organizer, acts through real
// clicks, and then checks the message list, the form's values and the tables. Expected dates rest
// on a current moment of 14/03/2025 08:00.
class Conclusao : public OrganizerZv {
protected:
    // The base set-up comes first because it provides the database and catalogue used here.
    // Nothing opens the form at this point, so a test can still alter rows or the current user
    // before calling Abrir.
    void SetUp() override {
        OrganizerZv::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the outcome has
        // to be tested here before going on to use the catalogue and the connection.
        if (HasFatalFailure() || IsSkipped()) return;
        InstalarCrm();
        catalogo->CriaHstConta();
        Preparar("insert into cfblob (nome,status) values ('parlivosolucaodataretorno','T')");
        Preparar("insert into vendedor (apelido,setor,direitosenha) values ('ANA','Suporte','x'), "
                 "('PEDRO','Comercial','x'), ('RITA','Comercial','x')");
        // This is the one row of atendcli that the fixture makes. Many tests update or select from
        // the table without a where clause and count on that, so a second activity here would
        // change what they prove. PEDRO is the creator (atendente), ANA the responsible.
        Preparar("insert into atendcli (numero,empresa,setor,atendente,responsavel,cliente,inicio,prazoconclusao,"
                 "problema,total) values ('" + Numero + "','Loja','Comercial','PEDRO','ANA','acme',"
                 "'2025-03-01 08:00:00','2025-03-20 10:00:00','desc',0)");
        // PEDRO's creation row, RITA seen but not acknowledged, ANA (the responsible) acknowledged.
        Preparar("insert into andamat (numero,atendente,inicio,lido,ciente,fim,andamento) values "
                 "('" + Numero + "','PEDRO','2025-03-01 08:00:00','2025-03-01 08:00:00','2025-03-01 08:00:00',"
                 "'2025-03-01 08:00:00','<- Criador -> '), "
                 "('" + Numero + "','RITA','2025-03-01 08:00:00','2025-03-02 08:00:00',null,null,'r'), "
                 "('" + Numero + "','ANA','2025-03-01 08:00:00','2025-03-02 08:00:00','2025-03-02 09:00:00',null,'a')");
    }
    void Abrir() { AbrirOrganizer(Numero); }
    // Condenses a participant row into the days of lido, ciente and fim, with "-" for null: RITA's
    // starting row reads "02|-|-". The table name is pasted into the query as given, and if a
    // participant has several rows the one with the lowest recno answers.
    QString Marcas(const QString &tabela, const QString &atendente) {
        return Valor("select concat(coalesce(date_format(lido,'%d'),'-'),'|',coalesce(date_format(ciente,'%d'),'-'),"
                     "'|',coalesce(date_format(fim,'%d'),'-')) from " + tabela + " where atendente='" + atendente +
                     "' order by recno limit 1");
    }
};

// The end of a participant's part depends on the acknowledgement. The same double click is made
// twice on RITA's row, first with ciente null, then with it filled, and the stored marks tell the
// refusal from the success.
TEST_F(Conclusao, ParticipanteSoConcluiDepoisDoCiente) {
    ApelidoUsuario = "RITA";
    Abrir();
    DuploCliqueNaLinha("RITA", "fim");
    EXPECT_EQ(mensagens->ultimoTexto(), "RITA só pode dar conclusão depois de dar Ciente !!!");
    EXPECT_EQ(Marcas("andamat", "RITA"), "02|-|-");

    Preparar("update andamat set ciente='2025-03-03 08:00:00' where atendente='RITA'");
    // The acknowledgement was written straight to the database, behind the open form, so the
    // screen is loaded again before the second double click.
    Reabrir();
    DuploCliqueNaLinha("RITA", "fim");
    // Day 02 is the original reading, 03 the acknowledgement set above and 14 the day of the
    // click, so the double click wrote fim and left the two earlier marks alone.
    EXPECT_EQ(Marcas("andamat", "RITA"), "02|03|14");
    EXPECT_EQ(form->Andamento->FieldByName("atendente")->AsString(), "RITA");
    // Not the responsible: the activity itself stays open.
    EXPECT_EQ(Valor("select coalesce(fim,'-') from atendcli"), "-");
}

// The server stops answering while "Refresh" reads the activities and the user gives up the
// wait: the list the user saw stays, and one message says so.
TEST_F(Conclusao, RefreshAbandonadoMantemALista) {
    Abrir();
    qsizetype antes = 0;
    {
        // The relay is armed after the organizer has opened, so the first load goes through and
        // there is a list on screen to preserve. The inner block ends the relay's life before the
        // tree is checked.
        DesistenciaPeloRele parado(db->Rede);
        ASSERT_TRUE(parado.conectada);
        parado.rele->Armar("create temporary Table", Rele::Acao::Calar);
        // Counted just before the click, so that messages shown while opening the form or the
        // relay do not enter the difference, which must be exactly 1.
        antes = mensagens->mostradas.size();
        ClicarBotao(form.get(), "Refresh");
        EXPECT_EQ(parado.janelas, 1);
    }
    EXPECT_NE(form->TreeAtividade->findItems(Numero, Qt::MatchStartsWith | Qt::MatchRecursive).value(0), nullptr);
    ASSERT_EQ(mensagens->mostradas.size() - antes, 1) << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, a leitura das atividades foi abandonada (Desistir): a lista continua como estava.");
}

// Follows the responsible's panel through two double clicks on the same cell. The first concludes
// the activity while RITA is still working on it, so it stays in the live tables; the second, with
// the three participant rows ended, moves it to the archive.
TEST_F(Conclusao, PainelDoResponsavelConcluiEArquiva) {
    Abrir();
    QString titulo;
    QString texto;
    // The executor runs in place of the modal loop and its return value becomes the dialog's
    // result. It captures texto by reference, so the value assigned further down is the one typed
    // when the panel opens. A modal form of another type is rejected and cannot hang the test.
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *p = qobject_cast<TFrmConclusaoAtividade *>(f);
        if (!p) return int(QDialog::Rejected);
        titulo = p->LbConclusaoAtividade->text();
        // The empty text is tried only on a conclusion. A reactivation accepts it, so the same
        // attempt there would go through and EXPECT_FALSE would fail.
        if (titulo.startsWith("Conclusão")) {
            EXPECT_EQ(p->DBEdit4->text(), "14/03/2025 08:00");
            EXPECT_EQ(p->DbRetorno->text(), "14/03/2025 08:00");  // the conclusion also dates the return
            Mostrar(p);
            DigitarNoCampo(p->DadosConclusao, "");
            EXPECT_FALSE(Seguir(p, p->SigaConclusao));
            EXPECT_EQ(mensagens->ultimoTexto(), "ANA necessário preencher solução da atividade !!!");
        }
        Mostrar(p);
        DigitarNoCampo(p->DadosConclusao, texto);
        return Seguir(p, p->SigaConclusao) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    // RITA's row is still open: the activity is concluded and returned but stays live.
    texto = "trocado o cabo";
    DuploCliqueNaLinha("ANA", "fim");
    EXPECT_EQ(titulo, "Conclusão da Atividade " + Numero);
    // One query checks the three columns together: the typed solution, the conclusion on day 14
    // and the customer return on day 14, which the panel had filled with the same moment.
    EXPECT_EQ(Valor("select concat(solucao,'|',date_format(fim,'%d'),'|',date_format(retornocliente,'%d')) "
                    "from atendcli"),
              "trocado o cabo|14|14");
    EXPECT_EQ(Marcas("andamat", "ANA"), "02|02|14");
    // RITA's fim is still null at this point, and that open row keeps the activity out of concluid
    // although its own fim is already set.
    EXPECT_EQ(Valor("select count(*) from concluid"), "0");

    // RITA finishes: the next "Siga" archives the activity and its rows.
    Preparar("update andamat set ciente=now(),fim=now() where atendente='RITA'");
    Reabrir();
    DuploCliqueNaLinha("ANA", "fim");  // her row is done: a reactivation, no text needed
    EXPECT_EQ(titulo, "Reativação da Atividade " + Numero);
    EXPECT_EQ(Valor("select count(*) from atendcli"), "0");
    EXPECT_EQ(Valor("select count(*) from andamat"), "0");
    EXPECT_EQ(Valor("select solucao from concluid where numero='" + Numero + "'"), "trocado o cabo");
    // The rows of PEDRO, RITA and ANA moved together: three in andamhs and none left in andamat.
    // Checking both sides catches a copy without a delete as well as a delete without a copy.
    EXPECT_EQ(Valor("select count(*) from andamhs"), "3");
}

// Shows that a reactivation differs from a conclusion in two ways: the panel starts with the
// stored solution, trimmed of its outer blanks, and clearing that text is allowed.
TEST_F(Conclusao, ReativacaoMostraASolucaoEAceitaTextoVazio) {
    Preparar("update atendcli set solucao='  antiga  ', fim='2025-03-10 08:00:00'");
    // ANA's own fim is what makes the double click on her row a reactivation. RITA's row stays
    // open, so the activity remains in atendcli, where the final query looks for it.
    Preparar("update andamat set fim='2025-03-10 08:00:00' where atendente='ANA'");
    Abrir();
    QString mostrado;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *p = qobject_cast<TFrmConclusaoAtividade *>(f);
        if (!p) return int(QDialog::Rejected);
        mostrado = p->DadosConclusao->toPlainText();
        Mostrar(p);
        DigitarNoCampo(p->DadosConclusao, "");
        return Seguir(p, p->SigaConclusao) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    DuploCliqueNaLinha("ANA", "fim");
    EXPECT_EQ(mostrado, "antiga");
    // The brackets make an emptied solution visible and coalesce gives null and empty text the
    // same result. Day 10, not 14, shows that going through the panel again kept the original
    // conclusion date.
    EXPECT_EQ(Valor("select concat('[',coalesce(solucao,''),']',date_format(fim,'%d')) from atendcli"), "[]10");
}

// Checks the rule first as a plain function over a table of cases, then through the double click
// on the conclusion field, where the payment has to be found in recpag.
TEST_F(Conclusao, DuploCliqueNoConcluidoPedeSolucaoEPagamento) {
    struct {
        const char *solucao;
        double total;
        bool pagamento;
        // An empty text means that the conclusion is accepted. The payment refusal starts with a
        // blank because the screen puts the user's name before it, which gives "ANA é
        // necessário..." further down.
        const char *recusa;
    } casos[] = {{"", 0, false, "Não é possível concluir uma Atividade sem a descrição da Solução  !!!"},
                 {"  ", 10, true, "Não é possível concluir uma Atividade sem a descrição da Solução  !!!"},
                 {"ok", 10, false, " é necessário lançar o Pagamento antes de concluir a Atividade  !!!"},
                 {"ok", 10, true, ""},
                 {"ok", 0, false, ""}};
    // The solution is judged before the payment: two blanks with total 10 and a payment are still
    // refused for the missing description. A total of 0 needs no payment, so "ok" with 0 and false
    // passes.
    for (const auto &c : casos)
        EXPECT_EQ(RecusaConclusao(c.solucao, c.total, c.pagamento), QString::fromUtf8(c.recusa)) << c.solucao << c.total;

    Preparar("update atendcli set solucao='feito', total=25");
    // A document that only looks like the number with a pattern does not count.
    Preparar("insert into recpag (cliente,empresa,documento,valorprevisto) values ('acme','Loja','AT-00000002Xb0',25)");
    Abrir();
    // The field lies on a tab page, which has to be brought to the front before a real double
    // click can reach it.
    PaginaDe(form->DbFim);
    ClicarDuasVezes(form->DbFim);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA é necessário lançar o Pagamento antes de concluir a Atividade  !!!");
    EXPECT_TRUE(form->DbFim->text().isEmpty());
    // Besides leaving the field empty, the refusal must not mark it as edited, or a later save
    // would treat fim as changed by the user.
    EXPECT_FALSE(form->CampoFoiEditado("fim"));

    // The document is the activity's number followed by "-1", the form an instalment takes. The
    // organizer is not reopened before the next double click, so the receivables have to be looked
    // up at the moment of the click.
    Preparar("insert into recpag (cliente,empresa,documento,valorprevisto) values ('acme','Loja','" + Numero +
             "-1',25)");
    ClicarDuasVezes(form->DbFim);
    // At this point the conclusion is in the form's edit state. The check on the database comes
    // after BtSalvar, since the double click leaves the storing to the save.
    EXPECT_EQ(form->ValorAtividade("fim"), "14/03/2025 08:00");
    ClicarBotao(form.get(), "BtSalvar");
    EXPECT_EQ(Valor("select date_format(fim,'%d/%m %H:%i') from atendcli"), "14/03 08:00");
}

// Goes through the two refusals of the customer return and then the accepted case. The screen
// stays open while the user changes, so the role has to be judged at each double click.
TEST_F(Conclusao, RetornoAoClientePorDuploClique) {
    Abrir();
    // Without a conclusion there is no return.
    PaginaDe(form->DbRetorno);
    ClicarDuasVezes(form->DbRetorno);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, Não é possível dar Retorno ao Cliente sem Concluir Primeiro !!!");
    // RITA is neither creator, responsible nor supervisor.
    ApelidoUsuario = "RITA";
    // The activity is still not concluded here, yet RITA hears about her role and not about the
    // missing conclusion, which shows that the role is checked first.
    ClicarDuasVezes(form->DbRetorno);
    EXPECT_EQ(mensagens->ultimoTexto(),
              "RITA, só é possível dar Retorno ao Cliente o Responsável, Criador ou Supervisor !!!");
    ApelidoUsuario = "ANA";
    Preparar("update atendcli set fim='2025-03-10 08:00:00', solucao='feito'");
    Reabrir();
    PaginaDe(form->DbRetorno);
    ClicarDuasVezes(form->DbRetorno);
    EXPECT_EQ(form->ValorAtividade("retornocliente"), "14/03/2025 08:00");
    // Together with the date, the return adds a note with the user's name to the description, on a
    // new line ended in the CR LF style. Both values are read from the form, before a save.
    EXPECT_EQ(form->ValorAtividade("problema"), "desc\r\n[ Retorno Cliente = ANA]");
}

// The conclusion the double click filled is the program's, not typed by hand: the double click
// on "Retorno Cliente" that follows keeps it, and the save stores both.
TEST_F(Conclusao, ConcluidoPorDuploCliqueSobreviveAoRetorno) {
    Preparar("update atendcli set solucao='feito', total=0");
    Abrir();
    PaginaDe(form->DbFim);
    ClicarDuasVezes(form->DbFim);
    // Fatal on purpose: without the filled conclusion the return would be refused for another
    // reason, and the checks below would say nothing about keeping it.
    ASSERT_EQ(form->ValorAtividade("fim"), "14/03/2025 08:00");
    // Clears what the first double click may have shown, so that the loop below judges only the
    // messages of the return.
    mensagens->mostradas.clear();
    PaginaDe(form->DbRetorno);
    ClicarDuasVezes(form->DbRetorno);
    for (const auto &m : mensagens->mostradas) EXPECT_FALSE(m.texto.contains("Campos em Cinza")) << m.texto.toStdString();
    EXPECT_EQ(form->ValorAtividade("fim"), "14/03/2025 08:00");
    EXPECT_EQ(form->ValorAtividade("retornocliente"), "14/03/2025 08:00");
    ClicarBotao(form.get(), "BtSalvar");
    EXPECT_EQ(Valor("select concat(date_format(fim,'%d/%m %H:%i'),'|',date_format(retornocliente,'%d/%m %H:%i')) "
                    "from atendcli"),
              "14/03 08:00|14/03 08:00");
}

// Follows the responsibility from JOAO to RITA to ANA and then into the archive. Each capture
// touches two progress rows: the one of whoever loses the activity, marked unseen, and the one of
// whoever takes it.
TEST_F(Conclusao, CapturaDaResponsabilidade) {
    // The responsible JOAO never had a row: the capture gives him one, unseen.
    Preparar("update atendcli set responsavel='JOAO'");
    ApelidoUsuario = "RITA";
    Abrir();
    // Queued before the button is pressed because the question is answered from this list while
    // the click is still being handled.
    mensagens->respostas = {"SIM"};
    Apertar(form->BtCapturar);
    EXPECT_EQ(mensagens->ultimoTexto(), "RITA, Deseja Ficar Responsável por esta atividade [" + Numero + "] ?");
    EXPECT_EQ(Valor("select responsavel from atendcli"), "RITA");
    // A null lido shows as "-", so JOAO's new row is unread and holds the notice of who took the
    // activity from him.
    EXPECT_EQ(Valor("select concat(coalesce(lido,'-'),'|',andamento) from andamat where atendente='JOAO'"),
              "-|<- Capturado por RITA ->");
    EXPECT_EQ(Valor("select andamento from andamat where atendente='RITA'"), "r\r\n<- Criador Capturado ->");
    // RITA's lido moves from day 02 to 14: taking the activity counts as having seen it, while
    // acknowledgement and end stay empty.
    EXPECT_EQ(Marcas("andamat", "RITA"), "14|-|-");

    // ANA takes it back: both rows exist, so both get the notice appended.
    ApelidoUsuario = "ANA";
    mensagens->respostas = {"SIM"};
    Apertar(form->BtCapturar);
    EXPECT_EQ(Valor("select andamento from andamat where atendente='RITA'"),
              "r\r\n<- Criador Capturado ->\r\n<- Capturado por ANA ->");
    // Losing the responsibility clears lido again, so the notice added to RITA's row reaches her
    // as something unread. Her three marks are now empty.
    EXPECT_EQ(Marcas("andamat", "RITA"), "-|-|-");
    EXPECT_EQ(Valor("select andamento from andamat where atendente='ANA'"), "a\r\n<- Criador Capturado ->");
    // Already hers, and a concluded activity cannot be captured.
    Apertar(form->BtCapturar);
    // No answer was queued for this press. The refusal has to come before the confirmation
    // question, and the same holds for the concluded activity below.
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA você já é Responsavel por essa atividade !!!");
    Preparar("update atendcli set fim=now()");
    Reabrir();
    Apertar(form->BtCapturar);
    EXPECT_EQ(mensagens->ultimoTexto(),
              "ANA não é possível Capturar a Responsabilidade de uma Atividade Concluída !!!");

    // In the archive only the archived responsible changes.
    Preparar("insert into concluid (numero,responsavel) values ('AT-00000009/z0','PEDRO')");
    // Called directly, with the number, the current responsible, the new one and the archive flag.
    // The count below confirms that this path gives nobody a row in andamat, unlike the capture of
    // JOAO's activity above.
    EXPECT_TRUE(CapturarResponsabilidade("AT-00000009/z0", "PEDRO", "ANA", true));
    EXPECT_EQ(Valor("select responsavel from concluid"), "ANA");
    EXPECT_EQ(Valor("select count(*) from andamat where numero='AT-00000009/z0'"), "0");
}

// Works on plain values, with no database or form. It fixes the payer's text to the character,
// including line breaks and the gaps before CNPJ and CPF, which are not the same width in the
// three cases.
TEST(ComplementoBoleto, LinhaDoPagadorEEndereco) {
    EXPECT_EQ(FormatarCnpjBoleto("12345678/0001-95"), "12.345.678/0001-95");
    PagadorBoleto p;
    // The trade name is longer than the space kept for it: "acme d'oeste centro" is cut to its
    // first ten characters, "acme d'oes", inside the parenthesis.
    p.nome = "Acme Comércio Ltda", p.fantasia = "acme d'oeste centro", p.cgc = "12345678/0001-95";
    p.endereco = "Rua A, 1", p.bairro = "Centro", p.cidade = "Campinas", p.uf = "SP", p.cep = "13000-000";
    EXPECT_EQ(ComplementoBoleto(p), "Acme Comércio Ltda (acme d'oes)   CNPJ:12.345.678/0001-95\r\n"
                                    "Rua A, 1 Centro\r\nCampinas - SP - Cep:13000-000");
    // The same name as the trade name gives no parenthesis; the billing address wins.
    p.fantasia = p.nome;
    p.enderecocob = "Av. B, 2", p.bairrocob = "Vila", p.cidadecob = "Sorocaba", p.ufcob = "SP", p.cepcob = "18000-000";
    EXPECT_EQ(ComplementoBoleto(p), "Acme Comércio Ltda  CNPJ:12.345.678/0001-95\r\n"
                                    "Av. B, 2 Vila\r\nSorocaba - SP - Cep:18000-000");
    // With no CNPJ the CPF takes its place and is printed as it was given, without the regrouping
    // that the CNPJ goes through.
    p.cgc.clear(), p.cpf = "123.456.789-09";
    EXPECT_TRUE(ComplementoBoleto(p).startsWith("Acme Comércio Ltda   CPF:123.456.789-09\r\nAv. B, 2"));
}

// Adds what a payment needs to the activity of the base fixture: the finance tables, a receiving
// account and the customer's record. The tests start from the organizer's payment or boleto button
// and drive the finance forms through the modal executor.
class PagamentoAtividade : public Conclusao {
protected:
    void SetUp() override {
        Conclusao::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        CriaContaCliente();
        // The four creators share one signature, so they are called through pointers to members on
        // the shared catalogue object, each with a null argument.
        for (auto cria : {&TGenericoDb::CriaConta, &TGenericoDb::CriaCaixa, &TGenericoDb::CriaBanco,
                          &TGenericoDb::CriaEmpresa})
            (catalogo.get()->*cria)(nullptr);
        catalogo->CriaTempPagar();
        catalogo->CriaTmpBoleto();
        // The payment's tables as a new installation makes them.
        Preparar("alter table recpag engine=InnoDB");
        // InnoDB can roll a transaction back, which MyISAM cannot. Both recpag and caixa need it
        // for a payment that writes to the two tables to be undone as one.
        Preparar("alter table caixa engine=InnoDB");
        // This is a global that the payment form takes its account from, and the conta row below
        // must carry the same name. TearDown empties it so that the value does not leak into tests
        // of other fixtures.
        VendaContaCliente = "CX-01";
        Preparar("insert into conta (clienteconta,tipo,ativa,ativavendas) values ('CX-01','C','S','S')");
        Preparar("insert into cliente (fantasia,nome,cgc,endereco,bairro,cidade,uf,cep) values "
                 "('acme','Acme Ltda','12345678/0001-95','Rua A','Centro','Campinas','SP','13000-000')");
    }
    void TearDown() override {
        VendaContaCliente.clear();
        Conclusao::TearDown();
    }
    // The instalments page: `quantas` boletos 30 days apart; the form shown.
    static void PreencherParcelas(TPagamentoVenda *p, const QString &quantas) {
        p->CbPrincipal->setText("SERVICOS");
        p->CbSecundario->setText("ATENDIMENTO");
        p->CbFormaParcela->setText("BOLETO");
        p->EdQtdeParcelas->setText(quantas);
        p->EdFrequencia->setText("30");
        Mostrar(p);
    }
};

// Covers the button's three answers: refused with total zero, the form opened restricted to
// instalments, and refused again once a receivable of the activity exists.
TEST_F(PagamentoAtividade, SoAPrazoUmaVezEComValor) {
    Abrir();
    Apertar(form->BtPagamento);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA não é possível gerar pagamento com Valor zerado !!!");

    Preparar("update atendcli set total=1234.5");
    Reabrir();
    bool aberto = false;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *p = qobject_cast<TPagamentoVenda *>(f);
        if (!p) return int(QDialog::Rejected);
        aberto = true;
        QStringList paginas;
        // Hidden tabs stay in the widget and still count, so the visible ones are picked out. What
        // matters is that the single page left to the user is the instalments page.
        for (int i = 0; i < p->TSForma->count(); ++i)
            if (p->TSForma->isTabVisible(i)) paginas << p->TSForma->tabText(i);
        EXPECT_EQ(paginas, QStringList{"F3 - A Prazo"});
        EXPECT_EQ(p->CbConta->text(), "CX-01");
        EXPECT_FALSE(p->CbConta->isEnabled());
        {
            // The fixed account is read on its grey field: its letters are dark, not grey on grey.
            Mostrar(p);
            // Renders the disabled field and counts its dark pixels, those with a grey level below
            // 90. Three pixels are skipped on each side to leave out the frame, and more than 20
            // must remain, which pale text on grey would not give.
            const QImage campo = p->CbConta->grab().toImage();
            int escuros = 0;
            for (int y = 3; y < campo.height() - 3; ++y)
                for (int x = 3; x < campo.width() - 3; ++x) escuros += qGray(campo.pixel(x, y)) < 90;
            EXPECT_GT(escuros, 20);
        }
        EXPECT_FALSE(p->Entrada->isEnabled());
        EXPECT_EQ(p->SqlOs, "select * from atendcli where Numero='" + Numero + "'");
        // What the finance form writes when the user distributes the value.
        Preparar("insert into recpag (cliente,empresa,documento,valorprevisto) values ('acme','Loja','" + Numero +
                 "-1',1234.5)");
        return int(QDialog::Accepted);
    });
    Apertar(form->BtPagamento);
    EXPECT_TRUE(aberto);
    // After the form is accepted, the receivable found for the activity is noted in its
    // description with document, value and user: 1234.5 becomes "R$ 1.234,50".
    EXPECT_EQ(Valor("select problema from atendcli"), "desc\r\nPagamento " + Numero + "-1 R$ 1.234,50  Usuário:ANA");

    // Reset so that the second press proves the order: the existing receivable is found before the
    // form is made, and the executor never runs.
    aberto = false;
    Apertar(form->BtPagamento);
    EXPECT_FALSE(aberto);
    EXPECT_EQ(mensagens->ultimoTexto(),
              "ANA não é possível gerar pagamento pois já existem pagamentos associados a este Atendimento, para tal "
              "é necessário excluir todos os pagamentos referentes a [" + Numero + "] no Módulo Financeiro.");
}

// The receiving account set in the database after the start is the one the payment form shows
// the next time it opens; without one the field is left for the user to fill.
TEST_F(PagamentoAtividade, ContaDefinidaDepoisDoInicioEUsada) {
    VendaContaCliente.clear();
    catalogo->CriaConfigSumavia(nullptr);
    Preparar("update configsumavia set VendaContaCliente=''");
    Preparar("update atendcli set total=100");
    Abrir();
    // The "?" cannot come from the form. If the payment form never opened, the comparison with an
    // empty text would fail instead of passing by chance.
    QString conta = "?";
    bool habilitada = false;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        if (auto *p = qobject_cast<TPagamentoVenda *>(f)) {
            conta = p->CbConta->text();
            habilitada = p->CbConta->isEnabled();
        }
        // Rejecting leaves recpag empty, so the second press is not stopped by an existing payment
        // and can open the form again.
        return int(QDialog::Rejected);
    });
    Apertar(form->BtPagamento);
    EXPECT_EQ(conta, "");
    EXPECT_TRUE(habilitada);
    Preparar("update configsumavia set VendaContaCliente='CX-01'");
    // The organizer is the same one as before, neither reopened nor reloaded, so the account has
    // to be read again at each opening of the payment form.
    Apertar(form->BtPagamento);
    EXPECT_EQ(conta, "CX-01");
    EXPECT_FALSE(habilitada);
}

// Two stations pay the same activity: the one that posts second finds, at the moment it
// writes, the receivables of the first, and writes none of its own.
TEST_F(PagamentoAtividade, DuasEstacoesPagamUmaVez) {
    Preparar("update atendcli set total=100");
    Preparar("insert into formapag (descricao) values ('BOLETO')");
    Abrir();
    // Starts as true so that the test fails if the payment form never opens, since only the
    // executor can turn it to false.
    bool postou = true;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *p = qobject_cast<TPagamentoVenda *>(f);
        if (!p) return int(QDialog::Rejected);
        PreencherParcelas(p, "2");
        const auto avisos = mensagens->mostradas.size();
        Clicar(p->SigaPagamento);
        // The distribution in two instalments must pass without a message. The row of the other
        // station comes after it, so neither the check made by the button nor the one made by Siga
        // can explain the later refusal.
        EXPECT_EQ(mensagens->mostradas.size(), avisos) << mensagens->ultimoTexto().toStdString();
        // Meanwhile the other station, on a connection of its own, pays the activity.
        Preparar("insert into recpag (cliente,empresa,documento,tipo,valorprevisto) values ('acme','Loja','" + Numero +
                 "-F01',2,100)");
        Clicar(p->EnviarParaContas);
        postou = p->result() == QDialog::Accepted;
        return p->result();
    });
    Apertar(form->BtPagamento);
    EXPECT_FALSE(postou);
    EXPECT_EQ(mensagens->ultimoTexto(),
              "ANA não é possível gerar pagamento pois já existem pagamentos associados a este Atendimento, para tal "
              "é necessário excluir todos os pagamentos referentes a [" + Numero + "] no Módulo Financeiro.");
    // One row remains, the other station's 100. Two more of 50 would mean that this station wrote
    // its instalments before, or in spite of, the check. The cash table is looked at as well,
    // because part of a payment could end there.
    EXPECT_EQ(Todas("select documento,valorprevisto from recpag"), Numero + "-F01|100|\n");
    EXPECT_EQ(Valor("select count(*) from caixa"), "0");
}

// Reads the temporary boleto list at the moment the boleto screen opens, first with the customer
// registered and then with the record deleted.
TEST_F(PagamentoAtividade, BoletoLevaPagadorEPulaClienteDesconhecido) {
    Preparar("insert into recpag (cliente,empresa,documento,tipo,datavencimento,valorprevisto,clienteconta) values "
             "('acme','Loja','" + Numero + "-1',2,'2025-04-01',100,'BRAD-1'), "
             "('acme','Loja','" + Numero + "-2',2,'2025-05-01',200,'BRAD-1')");
    Abrir();
    TrocarAba(form->PgInferior, "Pagamento");
    QString relacao;
    bool semLote = false;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *b = qobject_cast<TBoletoBancario *>(f);
        if (!b) return int(QDialog::Rejected);
        // isHidden tells whether the widget itself was hidden. isVisible would be false here in
        // either case, because the executor does not show the form.
        semLote = b->CkLote->isHidden();
        // The query runs inside the executor because that is when the list is ready for the
        // screen. Each row carries the payer's text that will be printed on the boleto.
        relacao = Todas("select documento,complemento from `" + BancoDoTipo("tmp") + "`." +
                        TabelaTempBoleto + " order by documento");
        return int(QDialog::Rejected);
    });
    Apertar(form->BtBoleto);
    EXPECT_TRUE(semLote);
    const QString pagador = "Acme Ltda (acme)   CNPJ:12.345.678/0001-95\r\nRua A Centro\r\nCampinas - SP - Cep:13000-000";
    EXPECT_EQ(relacao, Numero + "-1|" + pagador + "|\n" + Numero + "-2|" + pagador + "|\n");

    // A customer missing from the register gets no boleto.
    Preparar("delete from cliente");
    Apertar(form->BtBoleto);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, Cliente [acme] não encontrado no arquivo de clientes !!!");
    // The text is assigned nowhere but in the executor and was not empty after the first press.
    // Finding it empty now means that the screen did open again and that its list had no rows.
    EXPECT_TRUE(relacao.isEmpty());
}

// The paid instalment appears on the payments page but must not lead to a boleto. Looking it up in
// recpag by its record number, 7, would pick VN-777, which belongs to another document.
TEST_F(PagamentoAtividade, HistoricoPagoNaoTemBoleto) {
    // The paid history's row and another customer's open receivable share a record number.
    Preparar("insert into hstconta (recno,cliente,empresa,documento,datavencimento,valorprevisto,datapagamento,"
             "valorreal) values (7,'acme','Loja','" + Numero + "-1','2025-04-01',100,'2025-04-01',100)");
    Preparar("insert into recpag (recno,cliente,empresa,documento,datavencimento,valorprevisto,clienteconta) values "
             "(7,'acme','Outra','VN-777','2025-04-01',999,'BRAD-1')");
    Abrir();
    TrocarAba(form->PgInferior, "Pagamento");
    ASSERT_EQ(form->RecPag->RecordCount(), 1);
    bool abriu = false;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        // Keeps a true value once set, so one opening of the boleto screen during the test is
        // enough to fail the check.
        abriu = abriu || qobject_cast<TBoletoBancario *>(f);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(form->BtBoleto->isEnabled());
    // Pressed although the button is disabled, to cover the action and not just its appearance: no
    // screen opens and the temporary list stays empty.
    Apertar(form->BtBoleto);
    EXPECT_FALSE(abriu);
    EXPECT_EQ(Valor("select count(*) from `" + BancoDoTipo("tmp") + "`." + TabelaTempBoleto), "0");

    // Open receivables of the activity take boletos again.
    Preparar("insert into recpag (cliente,empresa,documento,datavencimento,valorprevisto,clienteconta) values "
             "('acme','Loja','" + Numero + "-2','2025-05-01',50,'BRAD-1')");
    TrocarAba(form->PgInferior, "Acompanhamento");
    // Leaving the page and coming back makes it read the receivables again. The button is enabled
    // now because an open one, \"-2\", stands beside the paid one.
    TrocarAba(form->PgInferior, "Pagamento");
    EXPECT_TRUE(form->BtBoleto->isEnabled());
}

// Boletos of the activity's instalments on a Banco do Brasil account, issued from the boleto
// screen's Siga; the preview only counts its pages.
class BoletoAtividade : public PagamentoAtividade {
protected:
    // Builds on the payment fixture and replaces its account with BB-1, whose number counter
    // starts at 0. The print hook is changed last, after the steps that can fail.
    void SetUp() override {
        PagamentoAtividade::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->CriaTmpMarca();
        catalogo->CriaTmpRecPag();
        catalogo->CriaCaixa();
        // The counter nossonumero lives in conta and the numbers drawn from it go to recpag. Both
        // tables have to be transactional for a refused batch to give back its numbers along with
        // its rows.
        Preparar("alter table conta engine=InnoDB");
        Preparar("insert into banco (codigo,descricao) values ('001','BANCO DO BRASIL')");
        Preparar("insert into empresa (descricao,endereco) values ('Loja','Rua B')");
        Preparar("insert into conta (clienteconta,tipo,ativa,ativavendas,nomebanco,agencia,numeroconta,nomecedente,"
                 "cpfcnpj,carteira,empresa,layoutcnab,nossonumero,numeroLote,convenio) values ('BB-1','C','S','S',"
                 "'BANCO DO BRASIL','1234-5','0012345-6','LOJA LTDA','11.222.333/0001-81','17','Loja','CNAB240','0',0,"
                 "'1234567')");
        Preparar("insert into formapag (descricao,usarboleto,ativo) values ('BOLETO','S','S')");
        Preparar("update cliente set ativo='S',limitecredito=0,diasbloqueio=0,multa=0,juros=0,diasjuros=0");
        VendaContaCliente = "BB-1";
        // The hook is kept for TearDown and replaced by one that adds up pages and reports
        // success, so no preview window opens. The replacement captures this fixture and must not
        // outlive it.
        anterior = ImprimirBoleto();
        ImprimirBoleto() = [this](const boleto::ZvBoleto &, const relatorio::Documento &d, const QString &) {
            paginas += d.TotalPaginas();
            return true;
        };
    }
    void TearDown() override {
        // TearDown also runs when SetUp returned early. In that case the hook was not saved, and
        // assigning the empty value would wipe the one in place.
        if (anterior) ImprimirBoleto() = anterior;
        PagamentoAtividade::TearDown();
    }
    // Open instalments of the activity on BB-1, one a month from April.
    void Parcelas(int quantas) {
        // For i = 1 this gives document "-F01" due on 2025-04-10, and for i = 3 "-F03" due on
        // 2025-06-10. The month is written after a fixed "0", so the helper serves up to six
        // instalments, the last one in month 09.
        for (int i = 1; i <= quantas; ++i)
            Preparar("insert into recpag (cliente,empresa,documento,tipo,datadocumento,datavencimento,valorprevisto,"
                     "clienteconta,formapagamento) values ('acme','Loja','" + Numero + QString("-F0%1',2,'2025-03-14',"
                     "'2025-0%2-10',100,'BB-1','BOLETO')").arg(i).arg(i + 3));
    }
    // "Boleto" on the payments page; on the boleto screen `antes` runs, then "Gerar Boleto" and Siga.
    void EmitirBoletos(const std::function<void()> &antes = {}) {
        // The executor holds `antes` by reference and stays installed after this method returns,
        // while the argument may be gone by then. A test that opens another modal form afterwards
        // has to install its own executor first.
        ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
            auto *b = qobject_cast<TBoletoBancario *>(f);
            if (!b) return int(QDialog::Rejected);
            Mostrar(b);
            if (antes) antes();
            // A click toggles the box, so it is made only when the box is off; an unconditional
            // one could switch boleto generation off.
            if (!b->CkBoletoLazer->isChecked()) Clicar(b->CkBoletoLazer);
            ClicarBotao(b, "&Siga");
            return int(QDialog::Accepted);
        });
        TrocarAba(form->PgInferior, "Pagamento");
        Apertar(form->BtBoleto);
    }
    QString Numeros() { return Todas("select documento,numerodocumento from recpag order by documento"); }
    QString Contador() { return Valor("select nossonumero from conta where clienteconta='BB-1'"); }

    ImpressaoBoleto anterior;
    int paginas = 0;
};

// The value paid in three instalments by boleto: their boletos from the activity put each number
// on its receivable, and the customer's account then issues them under the same numbers.
TEST_F(BoletoAtividade, NumeroDeCadaParcelaFicaNoTituloEAContaNaoDaOutro) {
    Preparar("update atendcli set total=300");
    Abrir();
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *p = qobject_cast<TPagamentoVenda *>(f);
        if (!p) return int(QDialog::Rejected);
        PreencherParcelas(p, "3");
        Clicar(p->SigaPagamento);
        Clicar(p->EnviarParaContas);
        return p->result();
    });
    Apertar(form->BtPagamento);
    const QString f = Numero + "-F0";
    // Establishes the starting point: three receivables on BB-1 with no number yet. It is fatal
    // because the numbers checked below would mean nothing without these rows.
    ASSERT_EQ(Todas("select documento,clienteconta,numerodocumento from recpag order by documento"),
              f + "1|BB-1||\n" + f + "2|BB-1||\n" + f + "3|BB-1||\n") << mensagens->ultimoTexto().toStdString();

    EmitirBoletos();
    EXPECT_EQ(paginas, 3) << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(Numeros(), f + "1|1|\n" + f + "2|2|\n" + f + "3|3|\n");
    // The counter went from 0 to 3, one step for each boleto, and so matches the highest number
    // stored on the receivables.
    EXPECT_EQ(Contador(), "3");

    // The account screen lists the same three under their numbers and draws none.
    TVariaveis direitos;
    // Both entries are added before the customer's account screen is made and its boleto button is
    // used.
    direitos.ListaDireitos << "vidaverfinanceiro" << "vidagerarboleto";
    QString relacao;
    // Replaces the executor left by EmitirBoletos. It copies the list and rejects the screen, so
    // whatever numbers appear were there before Siga.
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *t) {
        if (qobject_cast<TBoletoBancario *>(t))
            relacao = Todas("select documento,numerodocumento from `" + BancoDoTipo("tmp") + "`." + TabelaTempBoleto +
                            " order by documento");
        return int(QDialog::Rejected);
    });
    TVidaCliente conta;
    conta.PrepararVida("acme", "Loja", QString(), QString(), QString());
    ASSERT_TRUE(conta.ContaAberta());
    Mostrar(&conta);
    ClicarBotao(&conta, "&Boleto");
    // The list already brings 1, 2 and 3. Had the account screen ignored the stored numbers it
    // would have shown 4 to 6 or blanks, and the two checks below would catch a counter or a
    // receivable that changed.
    EXPECT_EQ(relacao, f + "1|1|\n" + f + "2|2|\n" + f + "3|3|\n") << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(Contador(), "3");
    EXPECT_EQ(Numeros(), f + "1|1|\n" + f + "2|2|\n" + f + "3|3|\n");
}

// What the batch meets between the instalments and the bank: an instalment settled before is
// named and left out; a batch refused by the bank's rules, one whose instalment is settled while
// the screen is open, and one closed without Siga draw no number.
TEST_F(BoletoAtividade, LoteRecusadoNaoGastaNumero) {
    const QString f = Numero + "-F0";
    // Each case carries its own preparation and its own expected state. The receivables, the
    // counter and the pages are compared together because a refused batch must leave no trace in
    // any of them.
    const struct {
        const char *caso;
        // Either function may be left empty in a case, and calling an empty std::function throws,
        // so the loop tests them before the call.
        std::function<void()> preparar;  // before "Boleto"
        std::function<void()> naTela;    // on the boleto screen, before Siga
        bool fechar;                                      // Esc in place of Siga
        const char *mensagem;                             // the last one shown (contained)
        QString numeros, contador;
        int paginas;
    } casos[] = {
        {"quitada antes fica fora",
         [this] { Preparar("update recpag set tipo=4,numerodocumento='REC-1' where documento like '%-F02'"); },
         {}, false, "parcelas já quitadas ficam fora dos boletos: [" "AT-00000002/b0-F02] !!!",
         f + "1|1|\n" + f + "2|REC-1|\n" + f + "3|2|\n", "2", 2},
        {"recusada pelo banco",
         [this] { Preparar("update recpag set numerodocumento='CH-77' where documento like '%-F02'"); },
         {}, false, "Nosso número [CH-77] inválido para o banco",
         f + "1||\n" + f + "2|CH-77|\n" + f + "3||\n", "0", 0},
        {"quitada com a tela aberta", {},
         [this] { Preparar("update recpag set tipo=4 where documento like '%-F03'"); }, false,
         "os boletos não foram emitidos e nenhum número foi usado: O título [" "AT-00000002/b0-F03]",
         f + "1||\n" + f + "2||\n" + f + "3||\n", "0", 0},
        {"fechada sem Siga", {}, {}, true, "", f + "1||\n" + f + "2||\n" + f + "3||\n", "0", 0},
        // Where the tables cannot roll back, what the unit wrote before the settled one is undone.
        {"quitada com a tela aberta, sem transações",
         [this] {
             // This case stands last because the change of engine is not undone between cases. The
             // ones before it need InnoDB to show a real rollback.
             Preparar("alter table recpag engine=MyISAM");
             Preparar("alter table conta engine=MyISAM");
         },
         [this] { Preparar("update recpag set tipo=4 where documento like '%-F03'"); }, false,
         "os boletos não foram emitidos e nenhum número foi usado: O título [" "AT-00000002/b0-F03]",
         f + "1||\n" + f + "2||\n" + f + "3||\n", "0", 0},
    };
    Parcelas(3);
    Abrir();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Returns the three instalments and the counter to the same start before each case. In the
        // first one, -F02 is then settled under REC-1, so -F01 takes 1, -F03 takes 2, and counter
        // and pages both end at 2.
        Preparar("update recpag set tipo=2,numerodocumento=''");
        Preparar("update conta set nossonumero='0' where clienteconta='BB-1'");
        if (c.preparar) c.preparar();
        paginas = 0;
        mensagens->mostradas.clear();
        if (c.fechar) {
            ui::ZvForm::DefinirExecutorModal([](ui::ZvForm *t) {
                if (auto *b = qobject_cast<TBoletoBancario *>(t)) {
                    Mostrar(b);
                    // Esc closes the screen after it has been shown with its list ready, so this
                    // case would expose numbers drawn on opening instead of on Siga.
                    Tecla(b, Qt::Key_Escape);
                }
                return int(QDialog::Rejected);
            });
            TrocarAba(form->PgInferior, "Pagamento");
            Apertar(form->BtBoleto);
        } else {
            EmitirBoletos([&] {
                if (c.naTela) c.naTela();
            });
        }
        EXPECT_NE(mensagens->ultimoTexto().indexOf(QString::fromUtf8(c.mensagem)), -1) << mensagens->ultimoTexto().toStdString();
        EXPECT_EQ(Numeros(), c.numeros);
        EXPECT_EQ(Contador(), c.contador);
        EXPECT_EQ(paginas, c.paginas);
    }
}

// The archive view: every action on an archived activity changes the archive only, never an
// open activity's rows that happen to carry the same record numbers.
TEST_F(Conclusao, VistaDoArquivoSoMudaOArquivo) {
    const QString arquivada = "AT-00000001/b0";
    Preparar("insert into concluid (numero,empresa,setor,atendente,responsavel,cliente,inicio,prazoconclusao,problema,"
             "retornocliente) values ('" + arquivada + "','Loja','Comercial','PEDRO','ANA','acme',"
             "'2025-02-01 08:00:00','2025-02-20 10:00:00','velha','2025-02-21 08:00:00')");
    // The rows go in with the same participants and in the same order as the live ones in andamat.
    // With matching record numbers, a write sent to the wrong table would hit a real row and show
    // up in the snapshot.
    Preparar("insert into andamhs (numero,atendente,inicio,lido,ciente,fim,andamento) values "
             "('" + arquivada + "','PEDRO','2025-02-01 08:00:00','2025-02-01 08:00:00','2025-02-01 08:00:00',"
             "'2025-02-01 08:00:00','<- Criador -> '), "
             "('" + arquivada + "','RITA','2025-02-01 08:00:00','2025-02-02 08:00:00','2025-02-02 08:00:00',"
             "'2025-02-03 08:00:00','r'), "
             "('" + arquivada + "','ANA','2025-02-01 08:00:00','2025-02-02 08:00:00','2025-02-02 09:00:00',"
             "'2025-02-03 08:00:00','a')");
    Abrir();
    Clicar(form->BtAtivo);
    m_numero = arquivada;
    ClicarNaArvore();
    // Fatal, because if the screen were still on the open activity, the actions below would
    // rightly change the live tables and the comparison would be misleading.
    ASSERT_TRUE(form->Arquivo);
    ASSERT_EQ(form->AtendCli->FieldByName("numero")->AsString(), arquivada);

    // Serves two different panels, the comment on a row and the new progress entry. Both type the
    // same text and go on with their own Siga button; other forms are rejected.
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        if (auto *p = qobject_cast<TFrmComentarioAndamento *>(f)) {
            Mostrar(p);
            DigitarNoCampo(p->DadosAndamento, "no arquivo");
            return Seguir(p, p->SigaAndamento) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        }
        if (auto *p = qobject_cast<TFrmNovoAndamento *>(f)) {
            Mostrar(p);
            QListWidget *nomes = p->CbAcompanhamentoNome;
            ClicarCelula(nomes, nomes->row(nomes->findItems("RITA", Qt::MatchExactly).first()));
            // The click selects RITA's name and the space key ticks it, as a user would do in a
            // list with check boxes.
            Tecla(nomes, Qt::Key_Space);
            DigitarNoCampo(p->MemoAndamento, "no arquivo");
            return Seguir(p, p->SigaNovoAndamento) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        }
        return int(QDialog::Rejected);
    });
    // Takes the whole content of both live tables, not just the columns an action is meant to
    // write, so any stray change is noticed.
    const auto vivas = [&] { return Todas("select * from atendcli") + Todas("select * from andamat order by recno"); };
    const QString antes = vivas();
    const struct {
        const char *acao;
        std::function<void()> fazer;
        const char *conferir, *esperado;
    } casos[] = {
        {"comentário na linha", [&] { DuploCliqueNaLinha("RITA", "atendente"); },
         "select andamento from andamhs where atendente='RITA'", "Comentário -> ANA"},
        {"novo acompanhamento", [&] { Apertar(form->BtNovoAcompanhamento); },
         "select andamento from andamhs where atendente='RITA'", "Novo Andamento"},
        {"complemento da descrição",
         [&] {
             Preparar("update concluid set fim=null");
             Reabrir();
             // The double click goes to the viewport because a scrolling text editor receives its
             // mouse events there and not on the outer widget.
             ClicarDuasVezes(form->DbProblema->viewport());
         },
         "select problema from concluid", "Complemento -> ANA"},
        {"exclusão da linha",
         [&] {
             // The deletion is the last case because the comment and the new entry are checked on
             // RITA's archived row, which is gone after this.
             Ir("RITA");
             mensagens->respostas = {"SIM"};
             Apertar(form->BtExcluir);
         },
         "select count(*) from andamhs where atendente='RITA'", "0"},
    };
    for (const auto &c : casos) {
        c.fazer();
        EXPECT_EQ(vivas(), antes) << c.acao;
        // Compared by contents, since the comment and the complement are added to longer texts.
        // For the deletion the value read is the count, "0".
        EXPECT_TRUE(Valor(c.conferir).contains(QString::fromUtf8(c.esperado)))
            << c.acao << ": " << Valor(c.conferir).toStdString() << " / " << mensagens->ultimoTexto().toStdString();
        Reabrir();
    }
}

// The suffix is the moment in base 36 with six digits: 35 gives 00000Z. In the second case that
// name is taken and so is the next, 000010, though stored in small letters, so the name moves on
// to 000011.
TEST(AnexoAtividade, NomesPastasEQuemRemove) {
    EXPECT_EQ(NomeAnexo("AT-00000002/b0", {}, 35), "AT000000020_00000Z");
    EXPECT_EQ(NomeAnexo("AT-00000002/b0", {"AT000000020_00000Z", "at000000020_000010"}, 35), "AT000000020_000011");
    // The largest moment fits the stored name's 20 characters.
    EXPECT_EQ(NomeAnexo("AT-00000002/b0", {}, 0x7fffffffffffLL).size(), 18);
    // The folder joins customer, number and sender in small letters without accents. A separator
    // in the customer's or sender's name becomes "_" and leading dots are dropped, so "../../etc"
    // gives "_.._etc" and cannot climb out of the receiving folder. In the number the slash just
    // disappears.
    const struct {
        const char *cliente, *numero, *remetente, *pasta;
    } casos[] = {{"Padaria São João", "AT-00000002/b0", "ANA", "padaria sao joao_at-00000002b0_ana"},
                 {"../../etc", "AT-1/a", "ANA", "_.._etc_at-1a_ana"},
                 {"..", "AT-1/a", "C:\\x", "_at-1a_c__x"}};
    for (const auto &c : casos)
        EXPECT_EQ(PastaRecebimentoAnexo(QString::fromUtf8(c.cliente), c.numero, c.remetente), c.pasta) << c.cliente;
    EXPECT_TRUE(PodeRemoverAnexo("ana", "ANA", "PEDRO"));
    EXPECT_TRUE(PodeRemoverAnexo("pedro", "ANA", "PEDRO"));  // the activity's creator
    EXPECT_FALSE(PodeRemoverAnexo("RITA", "ANA", "PEDRO"));
    // An attachment without a sender matches nobody: an empty user equals the empty sender but is
    // still refused.
    EXPECT_FALSE(PodeRemoverAnexo("", "", "PEDRO"));
}

// Surrounds the attachment buttons with a temporary installation folder, a local FTP server and
// two hooks that replace the file dialog and the opening of the folder. The uploaded files can
// then be inspected directly on the server's disk.
class AnexoNuvem : public Conclusao {
protected:
    void SetUp() override {
        Conclusao::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(instalacao.isValid() && servidor.isValid());
        // These globals decide where received files are written. They are saved here, pointed at
        // the temporary folder and put back in TearDown.
        unidade = UnidadeSistema, pasta = PastaSistema;
        UnidadeSistema.clear();
        PastaSistema = instalacao.path();
        // The storage is a loopback FTP server speaking TLS, as the real one must.
        ASSERT_FALSE(certificados.ca.isEmpty()) << certificados.erro.toStdString();
        // The authority file is registered before any transfer, so that the client can verify the
        // certificate which the local server presents.
        net::DefinirArquivoCa(certificados.ca);
        ftp = std::make_unique<teste::ServidorFtpTeste>(
            teste::RoteiroFtp{servidor.path(), QStringLiteral("zelvar"), QStringLiteral("s3nha")}, certificados);
        FtpEndereco = ftp->Endereco();
        FtpPasta = "/anexos", FtpUsuario = "zelvar", FTPSenha = "s3nha";
        QDir(servidor.path()).mkpath("anexos");
        // The blank, the apostrophe and the accent in the name are deliberate test data: they pass
        // through the SQL, the zip and the file system.
        arquivo = instalacao.filePath("nota d'água.txt");
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteúdo");
        f.close();
        escolher = EscolherArquivoAnexo();
        mostrar = MostrarPastaAnexo();
        EscolherArquivoAnexo() = [this](const QString &) { return arquivo; };
        // Records the title, the last part of the folder and the zip name as one text, and keeps
        // the full path apart, because its beginning changes from run to run.
        MostrarPastaAnexo() = [this](const QString &titulo, const QString &p, const QString &zip) {
            mostrada = titulo + "|" + QDir(p).dirName() + "|" + zip;
            pastaMostrada = p;
        };
        Abrir();
    }
    void TearDown() override {
        EscolherArquivoAnexo() = escolher;
        MostrarPastaAnexo() = mostrar;
        UnidadeSistema = unidade, PastaSistema = pasta;
        FtpEndereco.clear(), FtpPasta.clear(), FtpUsuario.clear(), FTPSenha.clear();
        // The certificate file and the FTP settings are process-wide, so they are emptied here,
        // before the server goes away and the base fixture closes.
        net::DefinirArquivoCa(QString());
        ftp.reset();
        Conclusao::TearDown();
    }
    QStringList Remotos() { return QDir(servidor.path() + "/anexos").entryList(QDir::Files, QDir::Name); }
    QTemporaryDir instalacao, servidor;
    teste::CertificadosTeste certificados;
    std::unique_ptr<teste::ServidorFtpTeste> ftp;
    QString unidade, pasta, arquivo, mostrada, pastaMostrada;
    std::function<QString(const QString &)> escolher;
    std::function<void(const QString &, const QString &, const QString &)> mostrar;
};

// Takes two attachments through sending, fetching and removal, and compares the table, the
// server's folder and the local folder at each stage.
TEST_F(AnexoNuvem, EnviaTrazERemove) {
    Apertar(form->BtAtendAnexoEnviar);
    Apertar(form->BtAtendAnexoEnviar);
    // Todas ends a column with "|" and a row with a line break. The names therefore still carry a
    // trailing "|", which is removed before ".zip" is added.
    const QStringList nomes = Todas("select arquivotipo from atendclianexo order by recno").split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(nomes.size(), 2);
    // The same file was sent twice in a row, possibly within one moment, and still needs two
    // names; with equal ones the second upload would replace the first.
    EXPECT_NE(nomes[0], nomes[1]);
    EXPECT_TRUE(nomes[0].startsWith("AT000000020_"));
    EXPECT_EQ(Remotos().size(), 2);
    EXPECT_TRUE(Remotos().contains(QString(nomes[0]).remove('|') + ".zip"));
    EXPECT_EQ(Valor("select concat(atendente,'|',id_atendimento=(select recno from atendcli)) from atendclianexo limit 1"),
              "ANA|1");

    // Fetched into the folder of the customer, ticket and sender, and unpacked there.
    ClicarCelula(form->DbgAnexo, 0);
    const QString primeiro = form->AtendAnexo->FieldByName("arquivotipo")->AsString();
    // Only the file that was sent comes out, whatever else the stored zip holds.
    QFile intruso(instalacao.filePath("intruso.sh"));
    ASSERT_TRUE(intruso.open(QIODevice::WriteOnly));
    intruso.close();
    QString erro;
    // Changes the stored zip directly on the server's disk, after the upload, so that the fetch
    // meets an entry it did not send.
    ASSERT_TRUE(zip::AdicionarArquivos(servidor.path() + "/anexos/" + primeiro + ".zip", {intruso.fileName()}, erro));
    Apertar(form->BtAtendAnexoTrazer);
    EXPECT_EQ(mostrada, "Acessar arquivo baixado|acme_at-00000002b0_ana|" + primeiro + ".zip");
    // The unpacked file takes the stored attachment name and keeps the extension of the original,
    // so "nota d'água.txt" arrives under the new name with .txt.
    EXPECT_TRUE(QFile::exists(QDir(pastaMostrada).filePath(primeiro + ".txt")));
    EXPECT_FALSE(QFile::exists(QDir(pastaMostrada).filePath("intruso.sh")));
    EXPECT_TRUE(pastaMostrada.startsWith(instalacao.path() + "/parlivo/anexo/recebido/"));

    // RITA neither sent it nor created the activity; PEDRO created it and may remove it.
    ApelidoUsuario = "RITA";
    Apertar(form->BtAtendAnexoExcluir);
    EXPECT_EQ(mensagens->ultimoTexto(),
              "RITA só quem pode remover esse arquivo é [ANA] ou [PEDRO] que é o responsável pelo atendimento !!!");
    ApelidoUsuario = "PEDRO";
    Apertar(form->BtAtendAnexoExcluir);
    // One press removes the row and its zip together. The other attachment, sent from the same
    // source file, has to survive in both places.
    EXPECT_EQ(Valor("select count(*) from atendclianexo"), "1");
    EXPECT_FALSE(Remotos().contains(primeiro + ".zip"));
    EXPECT_EQ(Remotos().size(), 1);
    const QString comandos = ftp->Comandos().join('\n');
    for (const char *c : {"STOR ", "RETR ", "DELE "}) EXPECT_TRUE(comandos.contains(QLatin1String(c))) << c;
    // Looks back over the whole session, so a single transfer or command that went out unencrypted
    // would fail the test.
    EXPECT_TRUE(ftp->SempreCifrado());

    // Without the storage settings nothing is sent.
    FTPSenha.clear();
    Apertar(form->BtAtendAnexoEnviar);
    // The check on the settings comes before a file is stored or a row inserted, which is why the
    // count is still 1.
    EXPECT_TRUE(mensagens->ultimoTexto().startsWith("PEDRO, defina primeiro na configuração de FTP do maroki"));
    EXPECT_EQ(Valor("select count(*) from atendclianexo"), "1");
}

TEST(AnexoAtividade, CoresDaGrade) {
    // Focus wins over both other states: row 1 is yellow even when read-only. Without focus,
    // read-only gives grey, and otherwise odd rows are white and even rows light blue.
    const struct {
        int linha;
        bool somenteLeitura, focada;
        QColor cor;
    } casos[] = {{1, false, false, Qt::white},         {2, false, false, QColor(223, 238, 255)},
                 {3, false, false, Qt::white},         {2, true, false, QColor(192, 192, 192)},
                 {1, true, true, Qt::yellow},          {2, false, true, Qt::yellow}};
    for (const auto &c : casos)
        EXPECT_EQ(CorCelulaAnexo(c.linha, c.somenteLeitura, c.focada), c.cor) << c.linha << c.somenteLeitura << c.focada;
}

// The note has no save button of its own, so the test covers the two moments that write it, a
// change of row and the loss of focus, and then a write that fails.
TEST_F(Conclusao, ObservacaoDoAnexoSegueALinhaEEGravada) {
    Preparar("insert into atendclianexo (id_atendimento,atendente,arquivotipo,obs) select recno,'ANA','AT1_A','primeira' "
             "from atendcli");
    // A null note, to see that the memo shows it as empty and does not keep the text of the
    // previous attachment.
    Preparar("insert into atendclianexo (id_atendimento,atendente,arquivotipo,obs) select recno,'PEDRO','AT1_B',null "
             "from atendcli");
    Abrir();
    TrocarAba(form->PgDireita, form->PgDireita->indexOf(form->PgAnexo));
    QPlainTextEdit *memo = form->MemoObsAnexo;
    EXPECT_EQ(memo->toPlainText(), "primeira");
    QStringList titulos;
    for (int c = 0; c < form->DbgAnexo->model()->columnCount(); ++c)
        titulos << form->DbgAnexo->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos.join('|'), "Usuário|Nome|Atualizado");
    SalvarTela(form.get(), "TParlivoOrganizerGestaoAtividade-anexos");

    // An edit is written when the user moves to another attachment, which shows its own note.
    DigitarNoCampo(memo, QStringLiteral("caixa d'água"));
    ClicarCelula(form->DbgAnexo, 1);
    EXPECT_EQ(memo->toPlainText(), "");
    EXPECT_EQ(Valor("select obs from atendclianexo where arquivotipo='AT1_A'"), "caixa d'água");

    // And when the memo loses the focus (a click back on the grid's same row).
    DigitarNoCampo(memo, "segunda");
    ClicarCelula(form->DbgAnexo, 1);
    EXPECT_EQ(Valor("select obs from atendclianexo where arquivotipo='AT1_B'"), "segunda");

    // A failed write says so and keeps the text where it was typed.
    Clicar(memo);
    // Puts the cursor after the last character, so the next typing is appended and the result is
    // "segunda e mais".
    Tecla(memo, Qt::Key_End, Qt::ControlModifier);
    Digitar(memo, " e mais");
    // Renaming the table makes the update fail at the server while the screen stays as it is. The
    // name is put back right after the click, before the checks, so that the retry can work.
    Preparar("rename table atendclianexo to atendclianexo_fora");
    ClicarCelula(form->DbgAnexo, 1);
    Preparar("rename table atendclianexo_fora to atendclianexo");
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, não foi possível gravar a observação do anexo !!!");
    EXPECT_EQ(memo->toPlainText(), "segunda e mais");
    Clicar(memo);
    // Nothing is typed again: focusing the memo and leaving it is enough to store the text, so the
    // failed write must have left it pending.
    ClicarCelula(form->DbgAnexo, 1);
    EXPECT_EQ(Valor("select obs from atendclianexo where arquivotipo='AT1_B'"), "segunda e mais");
}

// Adds small versions of the tables that a linked document can point to. The record numbers follow
// the document numbers, as in OP-00000007/A at recno 7, so a key read from the text can be
// compared with one found by lookup.
class Navegador : public Conclusao {
protected:
    void SetUp() override {
        Conclusao::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Created only when absent, with just the two columns these tests fill. A table that the
        // catalogue has already made is left as it is.
        for (const char *t : {"producao", "os", "venda", "projeto", "sindicatojuridico"})
            Preparar(QString("create table if not exists ") + t +
                     " (recno int auto_increment primary key, numero varchar(20))");
        Preparar("insert into producao (recno,numero) values (7,'OP-00000007/A'), (8,'OR-00000008/A')");
        Preparar("insert into os (recno,numero) values (3,'OS-00000003/A')");
        Preparar("insert into projeto (recno) values (15)");
        Preparar("insert into sindicatojuridico (recno) values (3)");
    }
    static QString Itens(const QList<ItemModulo> &itens) {
        QStringList r;
        for (const ItemModulo &i : itens) r << i.titulo + ":" + i.dica + ":" + i.registro;
        return r.join(", ");
    }
};

// Checks the key taken from the text and the list of modules offered for it. A key alone offers
// nothing: PRJ=[16] yields 16, but with no such project the list is empty.
TEST_F(Navegador, ChaveEGruposDeModulos) {
    const struct {
        const char *objeto, *chave, *itens;
    } casos[] = {
        {"PRJ=[15]", "15", "Projeto:Projeto:15"},
        {"prj=[16]", "16", ""},
        {"OP-00000007/A", "7", "Produção:Produção:7"},
        {"OP-00000007/A-F12 parcela", "7", "Produção:Produção:7"},
        // Found in producao but not in os: the production record number is kept for os.
        {"OR-00000008/A", "8", ""},
        {"OS-00000003/A", "3", "Ordem de Serviço:Ordem de Serviço:3, Oficina:Oficina:3"},
        // A first-group and a second-group tag: two groups.
        {"PRJ=JUR=[3]", "3", "Sindicato:sindicatojuridico:3"},
        {"PRJ=JUR=[15]", "15", "Projeto:Projeto:15"},
        {"nada", "", ""},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ChaveDocumento(QString::fromUtf8(c.objeto)), c.chave) << c.objeto;
        EXPECT_EQ(Itens(ItensModulos(QString::fromUtf8(c.objeto))), QString::fromUtf8(c.itens)) << c.objeto;
    }
    // The key was already 8 in the table above. With record 8 now in os, the same text offers two
    // modules, so the list depends on the record and not on the number's form.
    Preparar("insert into os (recno,numero) values (8,'x')");
    EXPECT_EQ(Itens(ItensModulos("OR-00000008/A")), "Orçamento:Orçamento:8, Oficina:Oficina:8");
    // With both records present, the two tags give one item from each group, the project first.
    // Before this insert, key 3 existed only in sindicatojuridico.
    Preparar("insert into projeto (recno) values (3)");
    EXPECT_EQ(Itens(ItensModulos("PRJ=JUR=[3]")), "Projeto:Projeto:3, Sindicato:sindicatojuridico:3");
}

TEST_F(Navegador, ItemAbreOModuloDoRegistro) {
    QString aberto;
    // The registry of openers is shared by the process and the replacement captures a local
    // variable, so the previous entry is put back before the test ends.
    const auto anterior = AbridoresModulos().value("Produção");
    AbridoresModulos().insert("Produção", [&](const PedidoRegistro &p) { aberto = p.modulo + ":" + p.registro; });
    EntrarModulo({"Produção", "Produção", "7"}, nullptr);
    EXPECT_EQ(aberto, "Produção:7");
    AbridoresModulos().insert("Produção", anterior);
    // No opener is set for this module, and entering it ends in a message with its title instead
    // of a call.
    EntrarModulo({"Projeto", "Projeto", "15"}, nullptr);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, o módulo Projeto ainda não faz parte desta versão do sistema !!!");

    // The organizer without a linked document says so.
    Abrir();
    LancaModulo(form.get(), QPoint());
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA não existem documentos associados a esta atividade !!!");
}

QStringList TextosListagem(ListagemAtividade &l) {
    relatorio::Documento doc;
    QString erro;
    // EXPECT is used because the fatal ASSERT form needs a function that returns void. If the
    // preparation fails, the failure is recorded and whatever texts the document has are returned.
    EXPECT_TRUE(l.relatorio->Relatorio().Preparar(doc, &erro)) << erro.toStdString();
    return TextosDocumento(doc);
}

// Follows one filter through the listings: what ANA may see, what a supervisor may see, how the
// columns change with the type, and the limit on the archive.
TEST_F(Conclusao, ListagensSeguemOFiltroEAPrivacidade) {
    // PEDRO's private activity is not ANA's to print.
    Preparar("insert into atendcli (numero,empresa,setor,atendente,responsavel,cliente,inicio,privado) values "
             "('AT-00000003/c0','Loja','Comercial','PEDRO','PEDRO','beta','2025-03-02 08:00:00','T')");
    Abrir();
    Mostrar(form.get());
    // The filter as the user runs it: the panel opened by its button, then "Filtrar".
    const auto filtrar = [&] {
        // Two buttons share the job of opening the panel, so the visible one is clicked. The panel
        // must be showing before \"Filtrar\" is pressed.
        Clicar(form->FiltroOn->isVisible() ? form->FiltroOn : form->FiltroOff);
        ASSERT_TRUE(form->PnFiltro->isVisible());
        ClicarBotao(form.get(), "BtFiltroSiga");
    };
    filtrar();
    ListagemAtividade l;
    ASSERT_TRUE(MontarListagemAtividade(form.get(), 0, l));
    EXPECT_EQ(l.dados->RecordCount(), 1);
    EXPECT_EQ(l.dados->FieldByName("numero")->AsString(), Numero);
    EXPECT_EQ(l.relatorio->Elemento("TituloPrincipal")->texto, "Registro de Atividades Sintético");
    EXPECT_EQ(l.relatorio->Elemento("Lb01")->texto, "Número");
    ASSERT_TRUE(MontarListagemAtividade(form.get(), 1, l));
    EXPECT_EQ(l.relatorio->Elemento("Lb01")->texto, "Assunto");
    TipoUsuarioAtual = "SUPERVISOR";
    // The user's type is set on its own and changes nothing on screen; the filter has to run again
    // before the private activity joins the list and the count goes from 1 to 2.
    filtrar();
    ASSERT_TRUE(MontarListagemAtividade(form.get(), 2, l));
    EXPECT_EQ(l.dados->RecordCount(), 2);
    // The summary listing prints each description under its row, the short listing does not.
    QStringList textos = TextosListagem(l);
    EXPECT_TRUE(textos.contains("desc")) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains("01/03/25")) << textos.join('|').toStdString();
    ASSERT_TRUE(MontarListagemAtividade(form.get(), 0, l));
    textos = TextosListagem(l);
    EXPECT_FALSE(textos.contains("desc"));
    EXPECT_TRUE(textos.contains("beta"));

    // The archive with "Exibir 50": the newest 50.
    for (int i = 0; i < 60; ++i)
        Preparar(QString("insert into concluid (numero,atendente,responsavel,inicio,fim) values "
                         "('AT-%1/z0','ANA','ANA','2025-01-01 08:00:00','2025-01-02 08:00:00')").arg(100 + i, 8, 10, QChar('0')));
    ClicarBotao(form.get(), "BtAtivo");
    form->CkFiltrar50->setChecked(true);
    filtrar();
    ASSERT_TRUE(MontarListagemAtividade(form.get(), 0, l));
    EXPECT_EQ(l.dados->RecordCount(), 50);
    EXPECT_TRUE(SqlListagemAtividade(form->TabelaAtividade, "", false).endsWith(" from concluid"));
}

// Checks the data gathered for the service note and its layout separately, first with the customer
// known only as a prospect and then with a registered record.
TEST_F(Conclusao, NotaDeServicoEmDuasVias) {
    CriaContaCliente();
    Preparar("update atendcli set total=1234.5, solucao='feito'");
    // Not in the register: the prospect's contact and address.
    Preparar("insert into clipot (fantasia,endereco,bairro,referencia,fonecomercial,foneresidencial,apelido) values "
             "('acme','Rua A','Centro','perto','1133','1144','Zé')");
    SimboloMoeda = "R$";
    Abrir();
    DadosNotaServico d;
    ASSERT_TRUE(LerNotaServico(form.get(), d));
    TZvNotaServico nota;
    MontarNotaServico(nota, d);
    // The two copies hold the same elements with the suffix 1 or 2, so one set of expectations
    // covers both and a field filled in only one of them fails.
    for (const QString via : {"1", "2"}) {
        const auto texto = [&](const QString &nome) {
            relatorio::Elemento *e = nota.PrNotaServico->BuscarElemento(nome + via);
            // A missing element turns into a text with its name, so the failure says which one is
            // absent and no null pointer is followed.
            return e ? e->texto : QString("<sem " + nome + ">");
        };
        EXPECT_EQ(texto("Numero"), Numero);
        EXPECT_EQ(texto("Responsavel"), "PEDRO");  // the creator
        EXPECT_EQ(texto("Solucionador"), "ANA");
        // The visit date is taken from the activity's deadline, prazoconclusao, which the fixture
        // sets to 2025-03-20 10:00.
        EXPECT_EQ(texto("DataVisita"), "20/03/2025 10:00");
        EXPECT_EQ(texto("Nome"), "acme");
        EXPECT_EQ(texto("Contato"), "Zé");
        EXPECT_EQ(texto("Endereco"), "Rua A Centro, perto");
        EXPECT_EQ(texto("Fone"), "1133 1144");
        EXPECT_EQ(texto("Descricao"), "desc");
        EXPECT_EQ(texto("Solucao"), "feito");
        EXPECT_EQ(texto("Total"), "R$ 1.234,50");
    }
    // The register wins over the prospects.
    Preparar("insert into cliente (fantasia,endereco,bairro,referencia,fonecomercial,foneresidencial,apelido) values "
             "('acme','Rua B','Vila','','1','2','Joca')");
    // Filled into the same structure as before, so the contact must be overwritten: \"Joca\" from
    // the register replaces \"Zé\" from the prospects.
    ASSERT_TRUE(LerNotaServico(form.get(), d));
    EXPECT_EQ(d.contato, "Joca");
    EXPECT_EQ(TiposImpressaoAtividade(false).value(3), "Nota de Serviço");
}

// A company's external order template: the header values, the activity and its progress rows.
const char *const ModeloOrdemExterna = R"({
  "nome": "brevan",
  "bandas": [
    {"tipo": "titulo", "altura": 30, "elementos": [
      {"tipo": "campo", "nome": "T1", "variavel": "TituloPrincipal", "x": 0, "y": 0, "largura": 100, "altura": 5},
      {"tipo": "campo", "nome": "T2", "variavel": "TituloSecundario", "x": 0, "y": 5, "largura": 100, "altura": 5},
      {"tipo": "campo", "nome": "Num", "campo": "numero", "fonteDados": "frxDBDatendcli", "x": 0, "y": 10, "largura": 60, "altura": 5},
      {"tipo": "campo", "nome": "Cli", "campo": "cliente", "fonteDados": "frxDBDatendcli", "x": 0, "y": 15, "largura": 60, "altura": 5},
      {"tipo": "campo", "nome": "Fone", "campo": "fonecomercial", "fonteDados": "frxDBCliente", "x": 0, "y": 20, "largura": 60, "altura": 5}]},
    {"tipo": "detalhe", "altura": 6, "fonteDados": "frxDBDandamat", "elementos": [
      {"tipo": "campo", "nome": "Quem", "campo": "atendente", "x": 0, "y": 0, "largura": 60, "altura": 5}]}
  ]})";

// The external order is an optional fifth print type that depends on a template in the
// installation folder. The test opens the organizer without the file and with it, then prints
// through the panel and reads the texts of the preview.
TEST_F(Conclusao, OrdemDeServicoExternaSoComOModeloDaInstalacao) {
    QTemporaryDir instalacao;
    const QString unidade = UnidadeSistema, pasta = PastaSistema;
    UnidadeSistema.clear();
    PastaSistema = instalacao.path();
    Abrir();
    EXPECT_FALSE(form->OrdemServicoExterna);
    EXPECT_EQ(TiposImpressaoAtividade(false).size(), 4);

    // The file is looked for when the screen is made.
    QDir(instalacao.path()).mkpath("fastreport");
    QFile modelo(instalacao.filePath("fastreport/brevan.fr3"));
    ASSERT_TRUE(modelo.open(QIODevice::WriteOnly));
    modelo.write(ModeloOrdemExterna);
    modelo.close();
    // The file exists now, but this form was made before it. The flag is fixed when the form is
    // created, so the organizer has to be opened again.
    EXPECT_FALSE(form->OrdemServicoExterna);
    Abrir();
    EXPECT_TRUE(form->OrdemServicoExterna);
    EXPECT_EQ(TiposImpressaoAtividade(true).value(4), "Ordem de serviço externa");

    CriaContaCliente();
    Preparar("insert into cliente (fantasia,fonecomercial) values ('acme','3322-1100')");
    NomeEmpresaCompleto = "Loja Teste Ltda", EnderecoEmpresa1 = "Rua das Flores, 10";
    mensagens->mostradas.clear();
    QStringList textos;
    int previas = 0;
    // Chosen on the print panel, as the user does.
    QStringList itens;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        // The executor is entered for two forms in turn: the print panel, where the type is
        // chosen, and the preview, which is told apart by its class and holds the finished
        // document.
        if (auto *janela = qobject_cast<TPreImprimeFast *>(f); janela && janela->Documento()) {
            ++previas;
            textos = TextosDocumento(*janela->Documento());
            return int(QDialog::Rejected);
        }
        auto *lista = f->findChild<QComboBox *>("CbTipoListagem");
        if (!lista) return int(QDialog::Rejected);
        for (int i = 0; i < lista->count(); ++i) itens << lista->itemText(i);
        Mostrar(f);
        // Picked by position 4, after the four built-in types. The text at that position is
        // compared once the panel has closed.
        Escolher(lista, lista->itemText(4));
        return int(QDialog::Accepted);
    });
    ClicarBotao(form.get(), "BtPreview");
    EXPECT_EQ(itens.value(4), "Ordem de serviço externa");
    EXPECT_EQ(previas, 1);
    // The expected texts cover the parts of the template: the two header variables, the activity's
    // number and customer, the phone from the customer's record, and the three names of the
    // repeated detail band.
    for (const QString &t : QStringList{"Loja Teste Ltda", "Rua das Flores, 10", Numero, "acme", "3322-1100",
                                          "PEDRO", "RITA", "ANA"})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString() << " in " << textos.join('|').toStdString();
    EXPECT_FALSE(DbFrp);  // the three datasets are closed with it
    EXPECT_TRUE(mensagens->mostradas.isEmpty()) << mensagens->ultimoTexto().toStdString();

    // Without an activity loaded nothing is printed.
    form->AtendCli->Close();
    ImprimirOrdemServicoExterna(form.get(), nullptr);
    // Still 1 after the direct call, so the refusal comes before a preview is made.
    EXPECT_EQ(previas, 1);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA você precisa entrar no Atendimento que quer imprimir !!!");
    UnidadeSistema = unidade, PastaSistema = pasta;
    EnderecoEmpresa1.clear();
}

// The first half looks for the videos in a temporary installation folder, the second shows a
// picture; neither needs a database.
TEST(Filme, VideosPresentesEFoto) {
    QTemporaryDir instalacao;
    const QString unidade = UnidadeSistema, pasta = PastaSistema;
    UnidadeSistema.clear();
    PastaSistema = instalacao.path();
    EXPECT_TRUE(TMktFilme::VideosMascote().isEmpty());
    for (const char *nome : {"brisol7.avi", "brisol19.avi"}) {
        QFile f(instalacao.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Both files exist, yet only number 7 is listed, so the presence of a file is not enough and
    // 19 falls outside the numbers looked for. Empty files suffice, as the search does not read
    // them.
    EXPECT_EQ(TMktFilme::VideosMascote(), QList<int>{7});
    UnidadeSistema = unidade, PastaSistema = pasta;

    auto *filme = new TMktFilme;
    QImage imagem(200, 100, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    filme->DisplayFoto("Foto", imagem);
    EXPECT_TRUE(filme->PnFoto->isVisible());
    EXPECT_TRUE(filme->BtMais->isVisible());
    // The image is 200 pixels wide and the window 280: it is fitted to the picture with 80 pixels
    // to spare.
    EXPECT_EQ(filme->width(), 280);
    EXPECT_EQ(filme->windowTitle(), "Foto");
    filme->close();
}

// Each of the two lookup pictures opens its own list. The executor notes the window titles in
// order and rejects, which stands for a user who closes the list without choosing.
TEST_F(Conclusao, FigurasDeConsultaAbremASuaLista) {
    Abrir();
    QStringList titulos;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        titulos << f->windowTitle();
        return int(QDialog::Rejected);
    });
    Apertar(form->CapturarAssunto);
    Apertar(form->CapturarAtividade);
    EXPECT_EQ(titulos.size(), 2);
    EXPECT_TRUE(titulos.value(0).contains("Relação de Assunto")) << titulos.value(0).toStdString();
    EXPECT_TRUE(titulos.value(1).contains("Relação de Atividades")) << titulos.value(1).toStdString();
    // A list closed without a choice must leave the field unmarked, or the next save would include
    // a change that the user never made.
    EXPECT_FALSE(form->CampoFoiEditado("assunto"));
}

}  // namespace
