// Sending an e-mail through the sending routine and the e-mail window, on the test database
// and the scripted SMTP server: what reaches the server, the record in table email, and the
// window's checks, suggestions and address book.
#include "../schema/catalogo.h"
#include "servidorsmtp.h"

#include "database/arquivosbanco.h"
#include "database/travabanco.h"
#include "output/configemail.h"
#include "output/formemailenviar.h"
#include "output/internetenviaremail.h"
#include "core/avisos.h"
#include "output/rotinasimpressao.h"
#include "platform/net/smtp.h"
#include "platform/ui/controles.h"
#include "support/desistenciarele.h"
#include "support/perguntanatela.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextBrowser>

using namespace zv;
using namespace zv::teste;

namespace {

// The certificates are made at the first call and kept in a function-local static, so the whole
// test process shares one set. SetUp makes its authority the one the client trusts, and each
// scripted server gets the same set, which is why the two ends agree in the TLS handshake.
CertificadosTeste &Certificados() {
    static CertificadosTeste c;
    return c;
}

// Fixture for the sending tests: a database with the tables email and configgeral, a logged-in
// supervisor ANA and a trusted test authority. Configurar writes the client's side of the account
// and Roteiro the server's side. Both carry the same account and password, so a send with the
// stored settings is accepted unless a test changes one of them.
class Email : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the lines below would run on a catalogue and a database that may not be ready.
        if (HasFatalFailure() || IsSkipped()) return;
        // An empty authority means the certificates could not be made; the test stops here with
        // the reason, instead of failing later with a handshake error that would say less.
        ASSERT_FALSE(Certificados().ca.isEmpty()) << Certificados().erro.toStdString();
        net::DefinirArquivoCa(Certificados().ca);
        // These are globals of the process and tests change them: several set TipoUsuarioAtual to
        // NORMAL, and the direct mode of the window replaces the signature. Setting them before
        // each test keeps the order of the tests from mattering.
        ApelidoUsuario = "ANA";
        EmpresaAtual = "LOJA";
        TipoUsuarioAtual = "SUPERVISOR";
        AssinaturaEmailUsuarioAtual = "ana@loja.com.br";
        // With no address of the user's own, sends go with the company's account; the tests about
        // a personal address set this themselves before they build the window.
        EmailUsuarioAtual.clear();
        SenhaEmailUsuarioAtual.clear();
        ClienteEmail.clear();
        catalogo->CriaEmail();
        CriaTabelaLogMinima();
        Preparar("create table configgeral (recno int auto_increment primary key, conta varchar(60), "
                 "senha varchar(60), servidor varchar(60), emailporta varchar(10), emailprotocolossl varchar(30))");
        // Configurar is an update without an insert, so this one empty row has to exist; on an
        // empty table the update would change nothing and the settings would stay missing.
        Preparar("insert into configgeral (conta) values ('')");
    }
    // The authority is set for the whole process, not for the fixture object, so it is withdrawn
    // here and does not stay in force for tests of other fixtures.
    void TearDown() override {
        net::DefinirArquivoCa(QString());
        CatalogoZv::TearDown();
    }
    // Writes the password in clear, which the tests about sealing rely on as their starting state.
    // The arguments are joined into the statement as they are, so they must hold no quotes. A
    // window built earlier does not see the change: the form reads the settings when it is
    // constructed.
    void Configurar(const QString &porta, const QString &ssl) {
        Preparar("update configgeral set conta='loja@loja.com.br', senha='s3nh@', servidor='localhost', emailporta='" +
                 porta + "', emailprotocolossl='" + ssl + "'");
    }
    // Returns a copy for the test to adjust before it builds the server, for instance with
    // recusarDestino or calarAposDados. The server takes the script in its constructor.
    RoteiroSmtp Roteiro(RoteiroSmtp::Modo modo) {
        RoteiroSmtp r;
        r.modo = modo;
        r.usuario = "loja@loja.com.br";
        r.senha = "s3nh@";
        return r;
    }
    // Creates the folder when the name has one, as in "estoque/email.htm", and replaces a file of
    // the same name. The bytes go out untouched, so "\xe9" stays a single Latin-1 byte. The QFile
    // is closed when the function returns, so the content is on disk before the caller uses the
    // path.
    QString Arquivo(const QString &nome, const QByteArray &dados) {
        const QString caminho = pasta + "/" + nome;
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(dados);
        return caminho;
    }
    // The tables an activity of a rejected e-mail is written to.
    void CriaAtividades(bool comContador) {
        catalogo->CriaAtendCli();
        catalogo->CriaAndamAT();
        catalogo->CriaConcluid();
        catalogo->CriaIcAtividade();
        catalogo->CriaVendedor();
        catalogo->CriaSetor();
        // Without the counter no number can be reserved for an activity;
        // RejeicaoSemNumeroNaoAbreAtividade passes false to get that state.
        if (comContador) catalogo->CriaContador();
        Preparar("create table if not exists cfblob (recno int auto_increment primary key, nome varchar(60), "
                 "status varchar(1))");
    }
    // The window, shown and left to close itself, with a message typed to go through `servidor`.
    TFormEmailEnviar *JanelaComMensagem(const ServidorSmtpTeste &servidor) {
        // The settings have to be stored before the form is built, because its constructor loads
        // them; the port is known only once the server is listening.
        Configurar(QString::number(servidor.porta()), "Explicit (STARTTLS)");
        auto *form = new TFormEmailEnviar;
        // The form deletes itself when it closes, so callers keep a QPointer and test it before
        // each use after a click that may close the window.
        form->setAttribute(Qt::WA_DeleteOnClose);
        Mostrar(form);
        DigitarNoCampo(form->EdDestino, "cliente@x.com");
        DigitarNoCampo(form->EdAssunto, "Pedido");
        DigitarNoCampo(form->EdAssinatura, "ana@loja.com.br");
        return form;
    }
    // Stands in for the user at message boxes: mostradas keeps each message shown and respostas
    // holds the answers to give. Tests clear mostradas just before the step they examine, so that
    // index 0 is the first message of that step.
    RoteiroMensagens roteiro;
};

}  // namespace

// Sends the same three pictures and one attachment under each security setting, then checks the
// three places a send leaves a trace: the SMTP session, the MIME message and the row in table
// email.
TEST_F(Email, PaginasChegamComImagensEAnexoEmCadaModo) {
    // Each picture has its own content, so the bodies of the MIME leaves show that the pages
    // arrive whole and in page order.
    const QStringList imagens{Arquivo("p001pdfrel.jpg", "um"), Arquivo("p002pdfrel.jpg", "dois"),
                              Arquivo("p003pdfrel.jpg", "tres")};
    const QString anexo = Arquivo("pdfrel.pdf", "%PDF");
    const struct {
        RoteiroSmtp::Modo modo;
        const char *ssl;
    } casos[] = {// The first choice with an account logs in only after STARTTLS.
                 {RoteiroSmtp::StartTls, "Não usar"},
                 {RoteiroSmtp::Implicito, "Implicit (TLS Connection)"},
                 {RoteiroSmtp::StartTls, "Explicit (STARTTLS)"}};
    int linhas = 0;
    for (const auto &c : casos) {
        // A server for each case, so that session 0 is the one of this case. It comes before
        // Configurar because its port goes into the settings.
        ServidorSmtpTeste servidor(Roteiro(c.modo), Certificados());
        Configurar(QString::number(servidor.porta()), QString::fromUtf8(c.ssl));
        // The empty account, password, server, port and security make the routine take them from
        // configgeral; FalhaNaoGravaEmail passes them explicitly instead.
        ASSERT_TRUE(EnviarEmail(imagens, "Relatório", "a@x.com; b@y.com", "c@z.com", "Vendas", "", "", "", "", "", "",
                                "", {anexo}))
            << c.ssl << ": " << roteiro.ultimoTexto().toStdString();
        // Sessoes waits for the session to end before it returns. value(0) yields an empty session
        // if none came, so the checks below fail with a message instead of reading past the end of
        // the list.
        const SessaoSmtp s = servidor.Sessoes().value(0);
        EXPECT_TRUE(s.cifradaNoMail) << c.ssl;
        // The command is seen only where encryption starts in mid-session; with implicit TLS the
        // session is encrypted from the first byte and STARTTLS must not appear, though
        // cifradaNoMail is true in both.
        EXPECT_EQ(s.comandos.contains("STARTTLS"), c.modo == RoteiroSmtp::StartTls) << c.ssl;
        EXPECT_EQ(s.usuario, "loja@loja.com.br") << c.ssl;
        // The destination field is split at ";" with the blanks trimmed, and the copy follows as
        // one more recipient: two addresses and one copy give three RCPT commands in that order.
        EXPECT_EQ(s.rcptTo, QStringList({"<a@x.com>", "<b@y.com>", "<c@z.com>"})) << c.ssl;
        const ParteMime cab = CabecalhoMime(s.mensagem);
        // The message leaves in the name of the account that logged in, while replies go to the
        // user's signature address.
        EXPECT_EQ(cab.Cabecalho("reply-to"), "ana@loja.com.br");
        EXPECT_TRUE(cab.Cabecalho("from").endsWith("<loja@loja.com.br>"));
        const QList<ParteMime> folhas = FolhasMime(s.mensagem);
        // Leaves 0 and 1 are the two alternatives of the body, 2 to 4 the pictures and 5 the
        // attachment.
        ASSERT_EQ(folhas.size(), 6) << c.ssl;
        const QByteArray html = folhas[1].corpo;
        EXPECT_EQ(folhas[0].corpo, html);
        // The page refers to a picture by "cid:IMAGEn" and the picture's leaf carries the same
        // name between angle brackets; the two must match or the mail reader shows no page. For n
        // = 1 the leaf is 2, for n = 3 it is 4.
        for (int n = 1; n <= 3; ++n) {
            EXPECT_TRUE(html.contains("src=\"cid:IMAGE" + QByteArray::number(n) + "\"")) << n;
            EXPECT_EQ(folhas[1 + n].Cabecalho("content-id"), "<IMAGE" + QByteArray::number(n) + ">");
        }
        EXPECT_EQ(folhas[2].corpo, "um");
        EXPECT_EQ(folhas[4].corpo, "tres");
        EXPECT_EQ(folhas[5].corpo, "%PDF");
        EXPECT_EQ(html.count("<img width=816 height=1056"), 3);
        // The ó of the title is expected as the single byte 0xF3, so the body is Latin-1 and not
        // UTF-8.
        EXPECT_TRUE(html.contains("<title>Relat\xf3rio</title>"));
        // The table is not emptied between cases, so the expected count grows by one with each
        // send: 1, 2, 3.
        ++linhas;
        EXPECT_EQ(Valor("select count(*) from email"), QString::number(linhas));
    }
    // Todas ends each field with a bar and each row with a line break; the bar at the start is
    // numero, which is empty for a send that belongs to no numbered document.
    EXPECT_EQ(Todas("select numero,usuario,assinatura,assunto,destino,copia from email limit 1"),
              "|ANA|ana@loja.com.br|Vendas|a@x.com; b@y.com|c@z.com|\n");
    EXPECT_TRUE(Valor("select corpo from email limit 1").contains("cid:IMAGE3"));
    EXPECT_EQ(Valor("select count(*) from email where datahora='2025-03-14 08:00:00'"), "3");
}

// Four sends that fail at different points: before any connection, at the recipient, at the login,
// and before the login for want of encryption. The two counts at the end cover them all.
TEST_F(Email, FalhaNaoGravaEmail) {
    // Settings without a port: the message and nothing else.
    Configurar("", "Não usar");
    EXPECT_FALSE(EnviarEmail({}, "", "a@x.com", "", "x", "", "", "", "", "", "", ""));
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, preencha os dados de E-mail na configuração geral do sistema.");
    {
        // A recipient refused with 550 is named.
        RoteiroSmtp r = Roteiro(RoteiroSmtp::StartTls);
        // The login succeeds and the refusal comes at RCPT, so the failure is the recipient's and
        // the message has to name the address and the reply code.
        r.recusarDestino = true;
        ServidorSmtpTeste servidor(r, Certificados());
        Configurar(QString::number(servidor.porta()), "Não usar");
        roteiro.mostradas.clear();
        EXPECT_FALSE(EnviarEmail({}, "", "a@x.com", "", "x", "", "", "", "", "", "", ""));
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        EXPECT_TRUE(roteiro.mostradas[0].texto.contains("recusou o destinatário a@x.com (resposta 550)"))
            << roteiro.mostradas[0].texto.toStdString();
    }
    {
        // Credentials the server refuses, with the caller's own account.
        ServidorSmtpTeste servidor(Roteiro(RoteiroSmtp::StartTls), Certificados());
        // The row in configgeral still holds the port of the server of the block above, which is
        // gone by now. The account, server and port passed here are the ones used.
        EXPECT_FALSE(EnviarEmail({}, "", "a@x.com", "", "x", "loja@loja.com.br", "errada", "localhost",
                                 QString::number(servidor.porta()), "Não usar", "", ""));
    }
    {
        // A server that offers AUTH but no STARTTLS never gets the password of the default settings.
        ServidorSmtpTeste servidor(Roteiro(RoteiroSmtp::Simples), Certificados());
        // With an account present, "Não usar" still requires STARTTLS before the login. This
        // server offers AUTH over a plain connection, so the client has to stop after the EHLO
        // reply and not send AUTH at all.
        Configurar(QString::number(servidor.porta()), "Não usar");
        roteiro.mostradas.clear();
        EXPECT_FALSE(EnviarEmail({}, "", "a@x.com", "", "x", "", "", "", "", "", "", ""));
        const SessaoSmtp s = servidor.Sessoes().value(0);
        EXPECT_FALSE(s.comandos.contains("AUTH")) << s.comandos.join(',').toStdString();
        EXPECT_TRUE(s.senha.isEmpty());
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        EXPECT_TRUE(roteiro.mostradas[0].texto.startsWith("ANA, o e-mail não foi enviado: o servidor não oferece STARTTLS"))
            << roteiro.mostradas[0].texto.toStdString();
    }
    EXPECT_EQ(Valor("select count(*) from email"), "0");
    // Refusals like these are told to the user but not logged as 'Email Erro', unlike a missing
    // attachment, which ArquivoFaltandoAbreAtividadeDeEmailRejeitado expects in the log.
    EXPECT_EQ(Valor("select count(*) from lg032025 where operacao='Email Erro'"), "0");
}

// The database server stops answering once the mail went, and the user gives up the wait of its
// record: one message, which says the mail was sent and not to send it again; the send counts
// as made.
TEST_F(Email, RegistroAbandonadoDepoisDoEnvioNaoPedeOutroEnvio) {
    ServidorSmtpTeste servidor(Roteiro(RoteiroSmtp::StartTls), Certificados());
    Configurar(QString::number(servidor.porta()), "Explicit (STARTTLS)");
    {
        DesistenciaPeloRele parado(db->Rede);
        ASSERT_TRUE(parado.conectada);
        // The relay is armed on the text of the insert, so the statements before it get their
        // answers and the stall comes exactly when the mail is out and its record is being
        // written.
        parado.rele->Armar("insert into email", Rele::Acao::Calar);
        roteiro.mostradas.clear();
        // The result is true although nothing could be recorded: a caller that took it for a
        // failure would lead the user to send the same mail twice.
        EXPECT_TRUE(EnviarEmail({}, "", "a@x.com", "", "x", "", "", "", "", "", "", ""));
        EXPECT_EQ(parado.janelas, 1);
    }
    EXPECT_EQ(servidor.Sessoes().size(), 1);
    QStringList textos;
    for (const PedidoMensagem &m : roteiro.mostradas) textos << m.texto;
    // More than one message would mean that the abandoned wait and the send routine each reported
    // the same event.
    ASSERT_EQ(textos.size(), 1) << textos.join(" / ").toStdString();
    EXPECT_TRUE(textos[0].startsWith("ANA, o email foi enviado; a gravação do envio na tabela email foi abandonada "
                                     "(Desistir)"))
        << textos[0].toStdString();
    EXPECT_TRUE(textos[0].contains("não envie de novo")) << textos[0].toStdString();
}

// Uses TInternetEnviarEmail directly, without the routine that reads the settings and writes the
// record, to watch how it chooses and changes the login mechanism.
TEST_F(Email, MecanismoRecusadoTentaLoginUmaVez) {
    for (const bool loginAceito : {true, false}) {
        RoteiroSmtp r = Roteiro(RoteiroSmtp::StartTls);
        r.mecanismos = "CRAM-MD5 LOGIN";
        // CRAM-MD5 is refused in both rounds. In the first, LOGIN then works; in the second it is
        // refused too, and the client must stop there instead of going on trying.
        r.recusar = loginAceito ? QStringList{"CRAM-MD5"} : QStringList{"CRAM-MD5", "LOGIN"};
        ServidorSmtpTeste servidor(r, Certificados());
        TInternetEnviarEmail envio;
        envio.EnviarEmail({}, {}, {"oi"}, {}, "", "", "localhost", QString::number(servidor.porta()), "", "loja@loja.com.br",
                          "", "a@x.com", "", "x", r.usuario, r.senha, 0, 60);
        // EnvioFalhou gives the outcome. EnvioCompleto says only that the send has ended, which is
        // why it is expected true after a failure as well.
        EXPECT_EQ(envio.EnvioFalhou(), !loginAceito);
        EXPECT_TRUE(envio.EnvioCompleto());
        // The second attempt is a new connection, not another AUTH in the same session, so the
        // test waits for two sessions; waiting for one could return before the retry is over.
        const QList<SessaoSmtp> s = servidor.Sessoes(2);
        ASSERT_EQ(s.size(), 2);
        EXPECT_EQ(s[0].mecanismos, QStringList{"CRAM-MD5"});
        EXPECT_EQ(s[1].mecanismos, QStringList{"LOGIN"});
        EXPECT_EQ(s[1].comandos.contains("DATA"), loginAceito);
        EXPECT_EQ(envio.StatusMsg().startsWith("Request=AUTH Erro="), !loginAceito) << envio.StatusMsg().toStdString();
    }
    // Without a password there is no login at all, whatever the server offers.
    RoteiroSmtp r = Roteiro(RoteiroSmtp::Simples);
    // This server has no encryption, yet the message goes through: with an empty password there is
    // no login to protect, so the client neither asks for STARTTLS nor sends AUTH.
    ServidorSmtpTeste servidor(r, Certificados());
    TInternetEnviarEmail envio;
    envio.EnviarEmail({}, {}, {"oi"}, {}, "", "", "localhost", QString::number(servidor.porta()), "", "loja@loja.com.br",
                      "", "a@x.com", "", "x", r.usuario, "", 0, 60);
    EXPECT_FALSE(envio.EnvioFalhou());
    EXPECT_EQ(envio.StatusMsg(), "Envio completado !");
    EXPECT_TRUE(servidor.Sessoes().value(0).mecanismos.isEmpty());
}

TEST_F(Email, PrazoECancelamentoFalhamSemRegistro) {
    for (const bool cancelar : {false, true}) {
        RoteiroSmtp r = Roteiro(RoteiroSmtp::Simples);
        // The server takes the whole message and never confirms it, so nothing but the deadline or
        // the cancellation can end the send.
        r.calarAposDados = true;
        ServidorSmtpTeste servidor(r, Certificados());
        TInternetEnviarEmail envio;
        // The timer fires while EnviarEmail is still running, which requires the send to keep the
        // event loop turning as it waits. The captured object outlives the timer's single shot.
        if (cancelar) QTimer::singleShot(300, [&] { envio.SetCancelarEnvio(true); });
        QElapsedTimer relogio;
        relogio.start();
        // The last argument is the deadline. It is 1 when the deadline is under test and 60 when
        // the cancellation is, so that in the second round an end within 5000 ms can come only
        // from SetCancelarEnvio.
        envio.EnviarEmail({}, {}, {"oi"}, {"<p>oi</p>"}, "", "", "localhost", QString::number(servidor.porta()), "",
                          "loja@loja.com.br", "", "a@x.com", "", "x", "", "", 0, cancelar ? 60 : 1);
        EXPECT_TRUE(envio.EnvioFalhou()) << cancelar;
        EXPECT_TRUE(envio.EnvioCompleto()) << cancelar;
        EXPECT_LT(relogio.elapsed(), 5000) << cancelar;
        // Bytes had gone out before the end, so the failure happened while waiting for the
        // server's answer and not at the connection.
        EXPECT_GT(envio.BytesEnviados(), 0);
    }
    EXPECT_EQ(Valor("select count(*) from lg032025 where operacao='Email Erro'"), "0");
}

TEST_F(Email, ArquivoFaltandoAbreAtividadeDeEmailRejeitado) {
    CriaAtividades(true);
    // No server is started: the missing file has to fail the send by itself. The second round
    // repeats the same failure for the same recipient, to separate what is written each time from
    // what is written once.
    for (int vez = 0; vez < 2; ++vez) {
        TInternetEnviarEmail envio;
        // The apostrophe in the recipient checks that the address is escaped in the statements
        // that look for the activity and write it; the row read below has it intact.
        envio.EnviarEmail({pasta + "/sumiu.pdf"}, {}, {"oi"}, {}, "B", "A", "localhost", "25", "", "loja@loja.com.br", "",
                          "d'avila@x.com", "", "x", "", "", 0, 60);
        EXPECT_TRUE(envio.EnvioFalhou());
        EXPECT_TRUE(envio.StatusMsg().startsWith("EErroEmail: ")) << envio.StatusMsg().toStdString();
    }
    // The log keeps both failures while atendcli keeps one row. The two texts passed as "B" and
    // "A" come out in the opposite order in the problem, "[A] [B]".
    EXPECT_EQ(Valor("select count(*) from lg032025 where operacao='Email Erro' and detalhe like '%sumiu.pdf'"), "2");
    // One activity for the recipient, however often it fails.
    EXPECT_EQ(Todas("select resumoproblema,prioridade,cliente,contato,problema from atendcli"),
              "EMAIL REJEITADO|NORMAL|d'avila@x.com|O MESMO|Email Rejeitado [A] [B] d'avila@x.com|\n");
}

TEST_F(Email, RejeicaoSemNumeroNaoAbreAtividade) {
    CriaAtividades(false);  // no counter table: no number can be reserved
    TInternetEnviarEmail envio;
    envio.EnviarEmail({pasta + "/sumiu.pdf"}, {}, {"oi"}, {}, "B", "A", "localhost", "25", "", "loja@loja.com.br", "",
                      "d'avila@x.com", "", "x", "", "", 0, 60);
    EXPECT_TRUE(envio.EnvioFalhou());
    // Without a number neither the activity nor its progress row is written, so no half-made
    // activity is left behind; the failure still reaches the log, with the recipient at the end of
    // the line.
    EXPECT_EQ(Valor("select count(*) from atendcli"), "0");
    EXPECT_EQ(Valor("select count(*) from andamat"), "0");
    // The log drops the apostrophe, as it does from every text it keeps.
    EXPECT_EQ(Valor("select count(*) from lg032025 where operacao='Email erro' and detalhe like '%: davila@x.com'"),
              "1");
}

// Shows the order in which the body is chosen when there are no pictures: estoque/email.htm, then
// email.htm, then the page built in code. The files are added from the weakest to the strongest
// and stay on disk, so each new result proves which one wins.
TEST_F(Email, CorpoSemImagensVemDoModelo) {
    const QStringList pagina = MontarHtmlEmail("T", 0);
    EXPECT_EQ(pagina.first(), "<html>");
    EXPECT_EQ(pagina.last(), "</html>");
    EXPECT_FALSE(pagina.join("").contains("cid:"));
    // The template comes back as a list of lines without their CRLF, and the final line break adds
    // no empty line.
    Arquivo("email.htm", "<p>geral</p>\r\n<p>fim</p>\r\n");
    EXPECT_EQ(MontarHtmlEmail("T", 0), QStringList({"<p>geral</p>", "<p>fim</p>"}));
    // The file holds é as one Latin-1 byte and the result has the proper character, so the
    // template is decoded as Latin-1.
    Arquivo("estoque/email.htm", "<p>estoque \xe9</p>");
    EXPECT_EQ(MontarHtmlEmail("T", 0), QStringList{"<p>estoque é</p>"});
    // Pictures win over the template.
    EXPECT_TRUE(MontarHtmlEmail("T", 2).join("\n").contains("src=\"cid:IMAGE2\""));

    // Only the two full texts of the window's list select TLS, 1 from the first byte and 2 through
    // STARTTLS. An empty or unknown text, such as "SSL", falls back to 0.
    const struct {
        const char *texto;
        int tipo;
    } ssl[] = {{"Não usar", 0}, {"", 0}, {"Implicit (TLS Connection)", 1}, {"Explicit (STARTTLS)", 2}, {"SSL", 0}};
    for (const auto &c : ssl) EXPECT_EQ(TipoSslEmail(QString::fromUtf8(c.texto)), c.tipo) << c.texto;
}

// One row for each state of the form, with the exact messages expected in order. The checks do not
// stop at the first fault: an empty subject and an empty signature give two messages from one
// click. All the rows share one server, which shows at the end that the refused ones never
// connected.
TEST_F(Email, JanelaVerificaAntesDeEnviar) {
    ServidorSmtpTeste servidor(Roteiro(RoteiroSmtp::StartTls), Certificados());
    const QString porta = QString::number(servidor.porta());
    const QString semConfig =
        "ANA você tem que cadastrar os dados da configuração do email [servidor SMTP, conta, porta e senha de acesso "
        "ao provedor de email global ou do usuário em direitos] antes de Enviar";
    const QString semAssinatura =
        "Você tem que definir em direitos do usuário o email de retorno em caso do destinatário do email queira "
        "retornar [assinatura do email], fale com seu supervisor !!!";
    // painel tells whether the settings panel has opened. With the settings missing, a supervisor
    // gets the panel, while a normal user gets the same text with advice to speak to the
    // supervisor.
    const struct {
        const char *destino, *assunto, *assinatura, *conta, *senha, *emailUsuario;
        bool supervisor;
        QStringList mensagens;
        bool painel, enviou;
    } casos[] = {
        {" ", "x", "ana@l", "c@l", "s", "", true, {"o destino deve ser preenchido !!!"}, false, false},
        {"a@x.com", "x", "", "c@l", "s", "", true, {semAssinatura}, false, false},
        {"a@x.com", "", "", "c@l", "s", "", true, {"O Assunto deve ser Preenchido !!!", semAssinatura}, false, false},
        {"a@x.com", "x", "ana@l", "", "s", "", true, {semConfig + " !!!"}, true, false},
        {"a@x.com", "x", "ana@l", "c@l", "", "", false, {semConfig + " , fale com seu supervisor !!!"}, false, false},
        // A user's address without its own password never stands in with the company's password.
        {"a@x.com", " ", "ana@l", "", "s3nh@", "loja@loja.com.br", false,
         {"O Assunto deve ser Preenchido !!!", semConfig + " , fale com seu supervisor !!!"}, false, false},
        {"a@x.com", "x", "ana@l", "loja@loja.com.br", "s3nh@", "", true, {}, false, true},
        // A user address without its own password never logs in with the company's password.
        {"a@x.com", "x", "ana@l", "loja@loja.com.br", "s3nh@", "ana@pessoal.com", true, {}, false, true},
    };
    int enviados = 0;
    for (const auto &c : casos) {
        // The user's type and address are set before the form is built, since it takes the user's
        // rights at construction.
        TipoUsuarioAtual = c.supervisor ? "SUPERVISOR" : "NORMAL";
        EmailUsuarioAtual = c.emailUsuario;
        TFormEmailEnviar form;
        // These fields replace what the constructor read from configgeral, whose account is empty
        // here, so each case decides alone which setting is missing.
        form.Conta = c.conta;
        form.Senha = c.senha;
        form.Servidor = "localhost";
        form.Porta = porta;
        form.Ssl = "Não usar";
        Mostrar(&form);
        DigitarNoCampo(form.EdDestino, c.destino);
        DigitarNoCampo(form.EdAssunto, c.assunto);
        DigitarNoCampo(form.EdAssinatura, c.assinatura);
        // Cleared after the typing, so that what is compared comes from the click on BtSiga and
        // nothing else.
        roteiro.mostradas.clear();
        Clicar(form.BtSiga);
        QStringList textos;
        for (const auto &m : roteiro.mostradas) textos << m.texto;
        EXPECT_EQ(textos, c.mensagens) << c.destino << "/" << c.conta;
        for (const auto &m : roteiro.mostradas) {
            EXPECT_EQ(m.titulo, "Atenção");
            EXPECT_EQ(m.tipo, "ERRO");
        }
        // isVisibleTo answers for the panel relative to the form. A plain isVisible would be false
        // for any panel once a successful send has closed the window.
        EXPECT_EQ(form.PnConfig->isVisibleTo(&form), c.painel) << c.conta;
        if (c.enviou) ++enviados;
        EXPECT_EQ(Valor("select count(*) from email"), QString::number(enviados)) << c.destino << "/" << c.conta;
    }
    // Two rows end in a send, so two sessions are expected. A third would mean that a form refused
    // by the checks had still reached the server.
    const auto sessoes = servidor.Sessoes(enviados);
    EXPECT_EQ(sessoes.size(), enviados);
    for (const auto &sessao : sessoes) {
        // A session without a login is accepted. What must not appear is a login under the user's
        // own address, because the only password at hand is the company's.
        if (!sessao.usuario.isEmpty()) {
            EXPECT_EQ(sessao.usuario, "loja@loja.com.br");
        }
    }
}

// The names are spread over the tables so that each one stops at a different source: BAR DO ZE is
// found as a client, POT as a prospect and SEM NADA as a supplier.
TEST_F(Email, SugestoesDoClienteProspectoOuFornecedor) {
    catalogo->CriaCliente();
    catalogo->CriaContat();
    catalogo->CriaIndica();
    catalogo->CriaFornec();
    catalogo->CriaRevenda();
    catalogo->CriaVendedor();
    Preparar("create table if not exists clipot (recno int auto_increment primary key, fantasia varchar(60), "
             "email varchar(100), vendedor varchar(40), indicacao varchar(60))");
    Preparar("insert into cliente (fantasia,email,vendedor,indicacao) values ('BAR DO ZE','Ze@Bar.com','JOAO','IND'),"
             "('SEM NADA','',null,''), ('O''HARA','oh@x.com','','')");
    Preparar("insert into vendedor (nome,email) values ('JOAO','joao@loja.com'), ('PEDRO','pedro@loja.com')");
    Preparar("insert into revenda (fantasia,email) values ('JOAO','revenda@x.com')");
    // The second contact has no address: it gives no suggestion, but it does appear in the address
    // book, where the attempt to transfer it is refused further down.
    Preparar("insert into contat (fantasia,contato,setor,email) values ('BAR DO ZE','MARIA','COMPRAS','maria@bar.com'),"
             "('BAR DO ZE','SEM','X','')");
    Preparar("insert into indica (indicacao,email) values ('IND','ind@x.com')");
    Preparar("insert into clipot (fantasia,email,vendedor,indicacao) values ('SEM NADA','','PEDRO',''),"
             "('POT','pot@x.com','PEDRO','IND')");
    // POT already has an address in clipot, so its supplier address must not show up; SEM NADA has
    // none in cliente or clipot, so the supplier's is used.
    Preparar("insert into fornec (fantasia,email) values ('SEM NADA','forn@x.com'), ('POT','naousado@x.com')");
    // POT is a client as well, but without an address, which makes the search go on to the
    // prospects instead of stopping at the client.
    Preparar("insert into cliente (fantasia,email,vendedor) values ('POT','',null)");

    const auto sugestoes = [](TFormEmailEnviar &f) {
        QStringList l;
        for (int i = 0; i < f.ListaDestino->count(); ++i) l << f.ListaDestino->itemText(i);
        return l;
    };
    TFormEmailEnviar form;
    form.PreencherSugestoes("BAR DO ZE");
    EXPECT_EQ(sugestoes(form), QStringList({"Bar do Ze [email principal] < ze@bar.com >",
                                            "Joao [vendedor cad cliente] < joao@loja.com >",
                                            "Joao [Revenda] < revenda@x.com >",
                                            "Maria - Compras [Contato Cliente] < maria@bar.com >",
                                            "Ind [Indicador] < ind@x.com >"}));
    EXPECT_EQ(form.ListaCopia->count(), 5);
    form.PreencherSugestoes("POT");
    // The seller's label is "[vendedor]" for a prospect and "[vendedor cad cliente]" for a client,
    // so the text shows which table it came from.
    EXPECT_EQ(sugestoes(form), QStringList({"Pot [email principal] < pot@x.com >", "Pedro [vendedor] < pedro@loja.com >",
                                            "Ind [Indicador] < ind@x.com >"}));
    // The prospect SEM NADA has a seller with an address, but its own is empty, so the seller is
    // not offered and the supplier is the only suggestion. The list is replaced by each call, not
    // added to.
    form.PreencherSugestoes("SEM NADA");
    EXPECT_EQ(sugestoes(form), QStringList{"Sem Nada [email principal] < forn@x.com >"});
    form.PreencherSugestoes("NINGUEM");
    EXPECT_TRUE(sugestoes(form).isEmpty());
    // The apostrophe must be escaped for the client to be found; the empty seller and referrer of
    // this row add no lines.
    form.PreencherSugestoes("O'HARA");
    EXPECT_EQ(sugestoes(form).size(), 1);

    // A pick copies what lies between "<" and ">", blanks included.
    form.PreencherSugestoes("BAR DO ZE");
    Mostrar(&form);
    // The second pick goes after a ";" and does not replace the first, so both addresses stay in
    // the field with the blanks they had in the list.
    EscolherNoCombo(form.ListaDestino, form.ListaDestino->itemText(0));
    EXPECT_EQ(form.EdDestino->text(), " ze@bar.com ");
    EscolherNoCombo(form.ListaDestino, form.ListaDestino->itemText(1));
    EXPECT_EQ(form.EdDestino->text(), " ze@bar.com ; joao@loja.com ");
    EscolherNoCombo(form.ListaCopia, form.ListaCopia->itemText(3));
    EXPECT_EQ(form.EdCopia->text(), " maria@bar.com ");

    // The address book: a typed "%" is a character, not a pattern; transfers append after ";".
    Preparar("insert into cliente (fantasia,email) values ('100% LIMPO','limpo@x.com'), ('100 OUTRO','outro@x.com')");
    form.resize(760, 460);  // a small window: the list stays inside it all the same
    DigitarNoCampo(form.EdCopia, "  a@b.com  ");
    Clicar(form.BtLista);
    EXPECT_TRUE(form.PnLista->isVisibleTo(&form));
    EXPECT_TRUE(QRect(QPoint(0, 0), form.size()).contains(form.PnLista->geometry()))
        << form.PnLista->width() << "x" << form.PnLista->height();
    // If "%" worked as a wildcard, "100 OUTRO" would match too and there would be two rows.
    DigitarNoCampo(form.NomePesquisa, "100%");
    ASSERT_EQ(form.DBGrid1->rowCount(), 1);
    EXPECT_EQ(form.DBGrid1->item(0, 0)->text(), "100% LIMPO");
    // The search leaves its first row current, so its address is ready for the transfer without a
    // click on the grid.
    EXPECT_EQ(form.DbEmail->text(), "limpo@x.com");
    Clicar(form.TransfereCopia);
    EXPECT_EQ(form.EdCopia->text(), "a@b.com;limpo@x.com");
    DigitarNoCampo(form.NomePesquisa, "bar");
    ASSERT_EQ(form.DBGridContatos->rowCount(), 2);
    // Row 1 is the contact without an address. The transfer must say so and leave the destination
    // as it was, with no loose ";" at the end.
    ClicarCelula(form.DBGridContatos, 1, 0);
    roteiro.mostradas.clear();
    Clicar(form.TransfereContato);
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, não existe email para Transferir !!!");
    EXPECT_EQ(form.EdDestino->text(), " ze@bar.com ; joao@loja.com ");
    Clicar(form.BtFornecedor);
    EXPECT_EQ(form.LbPesquisa->text(), "Nome para pesquisa de Fornecedor");
    EXPECT_FALSE(form.DBGridContatos->isVisibleTo(&form));
    // The text "bar" typed for clients no longer filters after the switch: no supplier here
    // contains it, yet all of them are listed.
    EXPECT_EQ(form.DBGrid1->rowCount(), Valor("select count(*) from fornec").toInt());
}

TEST_F(Email, ConfiguracaoEModoDireto) {
    // An empty port is repaired as soon as the form is built: it takes 25 and writes it back to
    // the table, before any button is pressed.
    Preparar("update configgeral set emailporta='', conta='c@l', senha='x'");
    TFormEmailEnviar form;
    EXPECT_EQ(form.Porta, "25");
    EXPECT_EQ(Valor("select emailporta from configgeral"), "25");
    EXPECT_TRUE(form.BtConfig->isEnabled());
    Mostrar(&form);
    Clicar(form.BtConfig);
    EXPECT_EQ(form.EdSenha->echoMode(), QLineEdit::Password);
    DigitarNoCampo(form.EdServidor, "smtp.loja.com.br");
    // The quote and the backslash would break a statement built without escaping; they have to
    // survive the sealing, the storing and the reading back.
    DigitarNoCampo(form.EdSenha, "nova'senha\\");
    DigitarNoCampo(form.EdPorta, "587");
    EscolherNoCombo(form.CbSsl, "Explicit (STARTTLS)");
    Clicar(form.Gravar);
    EXPECT_EQ(Todas("select conta,servidor,emailporta,emailprotocolossl from configgeral"),
              "c@l|smtp.loja.com.br|587|Explicit (STARTTLS)|\n");
    // The password is kept sealed under the station's key, never as typed.
    const QString guardada = Valor("select senha from configgeral");
    EXPECT_FALSE(guardada.contains("nova")) << guardada.toStdString();
    // The mask 0x0077 covers the group and other bits of QFileDevice::Permissions, so the check
    // passes only if nobody but the owner can use the key file in any way.
    EXPECT_EQ(QFile::permissions(ArquivoChaveSenhas()) & 0x0077, QFileDevice::Permissions());
    EXPECT_EQ(form.Senha, "nova'senha\\");
    // The line above reads the open form, which merely kept what was typed. A new form has to
    // fetch the seal from the table and open it with the key.
    EXPECT_EQ(TFormEmailEnviar().Senha, "nova'senha\\");
    EXPECT_EQ(form.Servidor, "smtp.loja.com.br");
    EXPECT_FALSE(form.PnConfig->isVisibleTo(&form));
    // A failed save tells why, and the password reaches neither the message nor the log.
    Preparar("rename table configgeral to configgeral_fora");
    // With the table renamed the save has nowhere to write. The table comes back before the
    // checks, since these read configgeral to see that the earlier seal is still there.
    Clicar(form.BtConfig);
    DigitarNoCampo(form.EdSenha, "Segredo123");
    Clicar(form.Gravar);
    Preparar("rename table configgeral_fora to configgeral");
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("ANA, não consegui gravar a configuração do email")) << roteiro.ultimoTexto().toStdString();
    EXPECT_FALSE(roteiro.ultimoTexto().contains("Segredo123"));
    EXPECT_EQ(Valor("select count(*) from lg032025 where detalhe like '%Segredo123%'"), "0");
    EXPECT_EQ(Valor("select senha from configgeral"), guardada);
    TipoUsuarioAtual = "NORMAL";
    TFormEmailEnviar outro;
    EXPECT_FALSE(outro.BtConfig->isEnabled());

    // Mode "N": sent at once with the settings given, the body through email.htm.
    ServidorSmtpTeste servidor(Roteiro(RoteiroSmtp::StartTls), Certificados());
    const QString corpo = Arquivo("webmail.htm", "<html><body>Corpo \xe9</body></html>\r\n");
    auto *direto = new TFormEmailEnviar;
    direto->setAttribute(Qt::WA_DeleteOnClose);
    // Turns null when the form is destroyed, which is how the test can tell that the direct mode
    // disposes of the window by itself.
    QPointer<TFormEmailEnviar> vivo(direto);
    // Mode "N" never shows the window: the caller fills what it sends.
    direto->EdDestino->setText("a@x.com");
    direto->EdAssunto->setText("Direto");
    // The arguments after the mode are the account, password, server, port and security. The call
    // returns with the send done, which is why the session and the record can be read afterwards.
    direto->CriarEmailUnico(corpo, corpo, "N", "loja@loja.com.br", "s3nh@", "localhost",
                            QString::number(servidor.porta()), "Explicit (STARTTLS)");
    // Deletion on close goes through deleteLater, and that event is not delivered until control
    // returns to an event loop. The test has none running, so it has to be flushed by hand before
    // the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());
    // The direct mode changes a global: the signature of the session becomes the account passed
    // in. SetUp puts it back for the next test.
    EXPECT_EQ(AssinaturaEmailUsuarioAtual, "loja@loja.com.br");
    const SessaoSmtp s = servidor.Sessoes().value(0);
    EXPECT_TRUE(s.cifradaNoMail);
    EXPECT_TRUE(FolhasMime(s.mensagem).value(1).corpo.contains("Corpo \xe9"));
    EXPECT_EQ(Valor("select count(*) from email where assunto='Direto'"), "1");
}

TEST_F(Email, JanelaDosRelatorios) {
    catalogo->CriaCliente();
    catalogo->CriaContat();
    ClienteEmail = "NINGUEM";
    QHash<QString, std::function<void()>> telas;
    // Registers the window with the program's screens and provides the criarEmailUnico service
    // that the reports call; the test then goes in by that service, as a report does.
    InstalarEmail(telas);
    ASSERT_TRUE(telas.contains("TFormEmailEnviar"));
    Arquivo("webmail.htm", "<html><body><img src=\"cid:IMAGE1\"></body></html>");
    Arquivo("webxml.htm", "<html><body>pr\xe9via</body></html>");
    TFormEmailEnviar *aberta = nullptr;
    // Replaces the modal execution of forms: the window is handed to this function instead of
    // blocking in its own loop, is inspected and photographed here, and is closed with Rejected.
    // The previous executor is returned so that it can be put back.
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        aberta = qobject_cast<TFormEmailEnviar *>(f);
        if (aberta) {
            EXPECT_EQ(aberta->windowTitle(), "Enviar E-mail");
            EXPECT_EQ(aberta->EdFoco->text(), "NINGUEM");
            EXPECT_EQ(aberta->EdAssinatura->text(), "ana@loja.com.br");
            EXPECT_EQ(aberta->ImageFilesMemo, QStringList{"p001.jpg"});
            EXPECT_TRUE(aberta->MemoEmail.join("").contains("cid:IMAGE1"));
            aberta->resize(1000, 700);
            Mostrar(aberta);
            SalvarTela(aberta, "TFormEmailEnviar");
            Clicar(aberta->BtConfig);
            EXPECT_TRUE(aberta->PnConfig->isVisible());
            SalvarTela(aberta, "TFormEmailEnviar-Configuracao");
            Clicar(aberta->BtConfigSair);
            EXPECT_FALSE(aberta->PnConfig->isVisible());
            Clicar(aberta->BtLista);
            EXPECT_TRUE(aberta->PnLista->isVisible());
            SalvarTela(aberta, "TFormEmailEnviar-Lista");
        }
        return int(QDialog::Rejected);
    });
    ServicosDeSaida().criarEmailUnico(pasta + "/webmail.htm", pasta + "/webxml.htm", {"p001.jpg"});
    ui::ZvForm::DefinirExecutorModal(anterior);
    // The pointer is only compared with null. The form belongs to the service and may already be
    // destroyed at this point, so it must not be dereferenced.
    EXPECT_NE(aberta, nullptr);
    // The service is a global; it is emptied so that tests which run later do not find the e-mail
    // window installed.
    ServicosDeSaida().criarEmailUnico = nullptr;
}

TEST_F(Email, EnvioRecusadoDeixaAJanelaComOQueFoiDigitadoEDizPorque) {
    // A plain server, without TLS: each choice of security fails with its own reason.
    const struct {
        const char *ssl, *motivo;
    } casos[] = {{"Não usar", "não oferece STARTTLS"},
                 {"Explicit (STARTTLS)", "não oferece STARTTLS"},
                 {"Implicit (TLS Connection)", "TLS"}};
    // The first two settings fail because the EHLO reply lacks STARTTLS; the implicit one starts a
    // handshake with a server that speaks plain text and fails in TLS.
    for (const auto &c : casos) {
        ServidorSmtpTeste servidor(Roteiro(RoteiroSmtp::Simples), Certificados());
        Configurar(QString::number(servidor.porta()), QString::fromUtf8(c.ssl));
        TFormEmailEnviar form;
        Mostrar(&form);
        DigitarNoCampo(form.EdDestino, "cliente@x.com");
        DigitarNoCampo(form.EdAssunto, "Orçamento");
        DigitarNoCampo(form.EdAssinatura, "ana@loja.com.br");
        roteiro.mostradas.clear();
        Clicar(form.BtSiga);
        // A refused send must not cost the user the message: the window stays open with its
        // fields, and the same reason is shown in the message and in the status line.
        EXPECT_TRUE(form.isVisible()) << c.ssl;
        EXPECT_EQ(form.EdDestino->text(), "cliente@x.com");
        EXPECT_EQ(form.EdAssunto->text(), "Orçamento");
        ASSERT_FALSE(roteiro.mostradas.isEmpty()) << c.ssl;
        const QString texto = roteiro.mostradas[0].texto;
        EXPECT_TRUE(texto.startsWith("ANA, o e-mail não foi enviado: ")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.motivo))) << c.ssl << ": " << texto.toStdString();
        EXPECT_FALSE(texto.contains("s3nh@"));
        EXPECT_TRUE(form.LbStatus->text().contains(QString::fromUtf8(c.motivo))) << form.LbStatus->text().toStdString();
    }
    EXPECT_EQ(Valor("select count(*) from email"), "0");
}

// A password left in clear is sealed when a station that has the key reads it; a station
// without one makes none and leaves the column as it is.
TEST_F(Email, SenhaEmClaroSeladaSoOndeHaChaveEChaveAbertaRecusada) {
    Configurar("25", "Explicit (STARTTLS)");
    ConfigEmail c;
    QString erro;
    {
        // Merely opening the window reads the settings. On a station without a key this must
        // neither create one nor touch the column, as the checks after the next read confirm.
        TFormEmailEnviar janela;  // what a clerk opens first after an upgrade
        EXPECT_EQ(janela.Senha, "s3nh@");
    }
    ASSERT_TRUE(LerConfigEmail(c, erro)) << erro.toStdString();
    EXPECT_EQ(c.senha, "s3nh@");
    EXPECT_FALSE(QFile::exists(ArquivoChaveSenhas()));
    EXPECT_EQ(Valor("select senha from configgeral"), "s3nh@");

    // A key put in place by hand, with access for the owner only, turns this into a station that
    // has the key.
    ASSERT_TRUE(GravarArquivoAtomico(ArquivoChaveSenhas(), QByteArray(64, '7') + '\n', 0600));
    // This read has a side effect: it finds the password in clear, seals it and stores the seal,
    // while the caller still receives the clear text.
    ASSERT_TRUE(LerConfigEmail(c, erro)) << erro.toStdString();
    EXPECT_EQ(c.senha, "s3nh@");
    const QString guardada = Valor("select senha from configgeral");
    EXPECT_TRUE(SenhaSelada(guardada)) << guardada.toStdString();
    ASSERT_TRUE(LerConfigEmail(c, erro));
    EXPECT_EQ(c.senha, "s3nh@");
    // Reading an existing seal leaves the column byte for byte as it was; only a clear password is
    // rewritten.
    EXPECT_EQ(Valor("select senha from configgeral"), guardada);

    // A key others can read is not used, and the reason names the file.
    QFile::setPermissions(ArquivoChaveSenhas(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadOther);
    EXPECT_FALSE(LerConfigEmail(c, erro));
    EXPECT_TRUE(erro.contains("chavesenhas.key")) << erro.toStdString();
    // A station without the key: told how to get it, nothing sent.
    QFile::remove(ArquivoChaveSenhas());
    roteiro.mostradas.clear();
    EXPECT_FALSE(EnviarEmail({}, "", "a@x.com", "", "x", "", "", "", "", "", "", ""));
    EXPECT_TRUE(roteiro.ultimoTexto().contains("chavesenhas.key")) << roteiro.ultimoTexto().toStdString();
    // Neither the refused key nor the missing one made the program write over the seal, so the
    // password is still there for the stations that can open it.
    EXPECT_EQ(Valor("select senha from configgeral"), guardada);
}

// "Sair" while a send waits gives it up and says so in a message, which stays above whatever
// window comes back: not sent when the server never answered, perhaps sent when it had the
// whole message; nothing is recorded either way.
TEST_F(Email, SairDuranteOEnvioDesisteEFechaSemEsperar) {
    const struct {
        bool mudo;
        const char *aviso;
    } casos[] = {{true, "ANA, o e-mail não foi enviado: envio interrompido pelo usuário !!!"},
                 {false, "o e-mail pode ter sido enviado"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mudo ? "mudo" : "calado após os dados");
        // The two cases stop the send at opposite ends. A mute server gives no greeting, so
        // nothing can have been sent; one that falls silent after the data has the whole message,
        // and the outcome is unknown.
        RoteiroSmtp r = Roteiro(RoteiroSmtp::StartTls);
        r.mudo = c.mudo;
        r.calarAposDados = !c.mudo;
        ServidorSmtpTeste servidor(r, Certificados());
        roteiro.mostradas.clear();
        auto *form = JanelaComMensagem(servidor);
        QPointer<TFormEmailEnviar> vivo(form);
        // While the send waits, "Sair" is clicked as the window system delivers it.
        bool andamentoVisivel = false, saiu = false;
        // The click on BtSiga does not return while the send waits, so the way out has to come
        // from a timer served by the send's own event processing.
        QTimer sair;
        sair.setSingleShot(true);
        QObject::connect(&sair, &QTimer::timeout, [&] {
            if (!vivo) return;
            if (auto *a = vivo->findChild<QProgressDialog *>("AndamentoEnvio")) andamentoVisivel = a->isVisible();
            ClicarPelaJanela(vivo->BtSaida);
            saiu = true;
        });
        sair.start(500);
        QElapsedTimer relogio;
        relogio.start();
        Clicar(form->BtSiga);
        // If the timer had not run, the send would have ended for another reason and the checks
        // that follow would prove nothing.
        ASSERT_TRUE(saiu);
        EXPECT_TRUE(andamentoVisivel);
        // The send gave itself up at once and the form went, with nothing recorded.
        EXPECT_LT(relogio.elapsed(), 10000);
        // The form closes and is deleted through posted events, so a few rounds are processed, and
        // the loop ends early once the pointer is null.
        for (int i = 0; i < 20 && vivo; ++i) Processar();
        EXPECT_TRUE(!vivo || !vivo->isVisible());
        EXPECT_EQ(Valor("select count(*) from email"), "0");
        QStringList avisos;
        for (const auto &m : roteiro.mostradas) avisos << m.texto;
        EXPECT_TRUE(avisos.join('|').contains(QString::fromUtf8(c.aviso))) << avisos.join('|').toStdString();
        // Deletes a form that was hidden but not destroyed; on a null pointer this does nothing.
        delete vivo.data();
    }
}

// A slow server had the whole message when the send was given up ("Sair", or "Desistir" and
// "Enviar" again): every question answered with Enter sends nothing more. A second send is a
// question of its own, with the warning, whose Enter is "Não"; the typed message stays.
TEST_F(Email, EnvioDeFimIncertoNaoSeRepetePelaRespostaPadrao) {
    enum Via { Sair, DesistirEEnviar };
    for (const Via via : {Sair, DesistirEEnviar}) {
        SCOPED_TRACE(via == Sair ? "Sair" : "Desistir, Enviar");
        RoteiroSmtp r = Roteiro(RoteiroSmtp::StartTls);
        // The server confirms 3000 ms after the data and the send is abandoned 1000 ms after the
        // click, so the give-up falls in the stretch where the message was received but not yet
        // acknowledged.
        r.demoraAposDados = 3000;
        ServidorSmtpTeste servidor(r, Certificados());
        auto *form = JanelaComMensagem(servidor);
        QPointer<TFormEmailEnviar> vivo(form);
        // Presses Enter on the messages in place of the fixture's scripted answers, so the default
        // button decides; what was shown is kept in enter.mostradas, not in roteiro.
        PerguntaNaTela enter(QString(), Qt::Key_Return);
        // While the server sits on the whole message, the hand leaves the send.
        QTimer largar;
        largar.setSingleShot(true);
        QObject::connect(&largar, &QTimer::timeout, [&] {
            if (!vivo) return;
            if (via == Sair) {
                ClicarPelaJanela(vivo->BtSaida);
            } else if (auto *a = vivo->findChild<QProgressDialog *>("AndamentoEnvio")) {
                if (auto *desistir = a->findChild<QPushButton *>()) ClicarPelaJanela(desistir);
            }
        });
        largar.start(1000);
        Clicar(form->BtSiga);
        // The second click asks for the same message again. The form remembers the uncertain end
        // and puts a question first, and Enter declines it.
        if (via == DesistirEEnviar && vivo) Clicar(vivo->BtSiga);
        for (int i = 0; i < 20 && vivo; ++i) Processar();

        int mensagens = 0;
        // Counts messages received and not connections, since a session that carried no message
        // does the recipient no harm.
        for (const SessaoSmtp &s : servidor.Sessoes(1))
            if (!s.mensagem.isEmpty()) ++mensagens;
        EXPECT_EQ(mensagens, 1);
        bool avisou = false;
        // The warning has to come as a question. A plain notice with the same words would not stop
        // the second send, so TipoPergunta is checked along with the text.
        for (const PedidoMensagem &m : enter.mostradas)
            avisou = avisou || (TipoPergunta(m.tipo) && m.texto.contains(QString::fromUtf8(
                                    "pode ter sido enviado, confira com o destinatário antes de enviar de novo")));
        EXPECT_TRUE(avisou);
        ASSERT_TRUE(vivo && vivo->isVisible());
        EXPECT_EQ(vivo->EdDestino->text(), "cliente@x.com");
        EXPECT_EQ(Valor("select count(*) from email"), "0");
        delete vivo.data();
    }
}

// The settings say whose account the sends of this user go with, and the body shows the page
// that is sent when there are no pictures.
TEST_F(Email, JanelaDizComQualContaEOQueEnvia) {
    Configurar("25", "Explicit (STARTTLS)");
    // Two pages with different texts: the window must show the template, because that is what goes
    // out without pictures, and not the preview file passed in the call.
    Arquivo("email.htm", "<html><body>Modelo da loja</body></html>\r\n");
    Arquivo("webxml.htm", "<html><body>outra coisa</body></html>");
    for (const char *propria : {"", "ana@gmail.com"}) {
        SCOPED_TRACE(propria);
        EmailUsuarioAtual = propria;
        TFormEmailEnviar *aberta = nullptr;
        QString conta, corpo;
        // Takes the texts while the window is up and keeps them in local strings, so the checks
        // can wait until the previous executor is back in place.
        const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
            aberta = qobject_cast<TFormEmailEnviar *>(f);
            if (!aberta) return int(QDialog::Rejected);
            Mostrar(aberta);
            corpo = aberta->WebBrowser1->toPlainText();
            Clicar(aberta->BtConfig);
            conta = aberta->LbContaEnvio->text();
            return int(QDialog::Rejected);
        });
        TFormEmailEnviar form;
        form.CriarEmailUnico(pasta + "/webmail.htm", pasta + "/webxml.htm", QString(), QString(), QString(), QString(),
                             QString(), QString());
        ui::ZvForm::DefinirExecutorModal(anterior);
        EXPECT_EQ(corpo.trimmed(), "Modelo da loja");
        // An empty first case means the user has no address of their own, and the label must then
        // speak of the company's account.
        if (*propria) EXPECT_TRUE(conta.contains("ana@gmail.com")) << conta.toStdString();
        else EXPECT_TRUE(conta.contains("conta da empresa")) << conta.toStdString();
    }
    EmailUsuarioAtual.clear();
}

// The settings panel on a station that cannot open the stored password (no key, another key):
// a save that leaves the password untouched keeps it for every station; emptying it on
// purpose stores it empty.
TEST_F(Email, PainelQueNaoAbreASenhaNaoAApaga) {
    Configurar("25", "Explicit (STARTTLS)");
    QString erro;
    // Saving with a password on a station without a key creates the key and stores the seal; this
    // is the starting point of the whole test.
    ASSERT_TRUE(GravarConfigEmail({"loja@loja.com.br", "s3nh@", "localhost", "25", "Explicit (STARTTLS)"}, true, erro))
        << erro.toStdString();
    const QString guardada = Valor("select senha from configgeral");
    ASSERT_TRUE(SenhaSelada(guardada));
    // A copy of the key that made the seal. The cases below delete and replace the file, and the
    // last part needs it again to open the password.
    const QByteArray chave = [] {
        QFile f(ArquivoChaveSenhas());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const struct {
        const char *caso;
        QByteArray chaveNaEstacao;
    } casos[] = {{"sem chave", {}}, {"outra chave", QByteArray(64, 'e') + '\n'}};
    for (const auto &c : casos) {
        // Each case starts with no key file; the second then gets a valid key that is not the one
        // the seal was made with.
        QFile::remove(ArquivoChaveSenhas());
        if (!c.chaveNaEstacao.isEmpty()) {
            ASSERT_TRUE(GravarArquivoAtomico(ArquivoChaveSenhas(), c.chaveNaEstacao, 0600));
        }
        TFormEmailEnviar form;
        Mostrar(&form);
        // The field is empty because the seal could not be opened, not because there is no
        // password. The save must tell the two apart.
        EXPECT_TRUE(form.Senha.isEmpty()) << c.caso;
        Clicar(form.BtConfig);
        EXPECT_TRUE(form.EdSenha->text().isEmpty()) << c.caso;
        DigitarNoCampo(form.EdPorta, "587");
        Clicar(form.Gravar);
        // The port changes and the seal stays the same byte for byte, so the untouched field was
        // left out of the save.
        EXPECT_EQ(Todas("select emailporta,senha from configgeral"), "587|" + guardada + "|\n") << c.caso;
        EXPECT_EQ(QFile::exists(ArquivoChaveSenhas()), !c.chaveNaEstacao.isEmpty()) << c.caso;
        // Puts the port back so that 587 in the next case proves a new save and not the one
        // before.
        Preparar("update configgeral set emailporta='25'");
    }
    // A new password typed where the key is missing: the company's passwords are already sealed
    // under a key, so none is made here; the save is refused and says how to bring it.
    QFile::remove(ArquivoChaveSenhas());
    {
        TFormEmailEnviar form;
        Mostrar(&form);
        Clicar(form.BtConfig);
        DigitarNoCampo(form.EdSenha, "outra");
        roteiro.mostradas.clear();
        Clicar(form.Gravar);
        EXPECT_FALSE(QFile::exists(ArquivoChaveSenhas()));
        EXPECT_EQ(Valor("select senha from configgeral"), guardada);
        EXPECT_TRUE(roteiro.ultimoTexto().contains("chavesenhas.key") && roteiro.ultimoTexto().contains("0600"))
            << roteiro.ultimoTexto().toStdString();
    }
    // Back on the station that made it the password is as it was; typed and erased, it goes.
    ASSERT_TRUE(GravarArquivoAtomico(ArquivoChaveSenhas(), chave, 0600));
    TFormEmailEnviar form;
    Mostrar(&form);
    EXPECT_EQ(form.Senha, "s3nh@");
    Clicar(form.BtConfig);
    // The field is edited and ends empty, which counts as a change. An untouched empty field, as
    // in the cases above, leaves the stored password alone.
    DigitarNoCampo(form.EdSenha, "");
    Clicar(form.Gravar);
    EXPECT_EQ(Valor("select senha from configgeral"), "");
}

// The key is made without replacing one made meanwhile: the seal stored opens with the key that
// stays on the disk.
TEST_F(Email, ChaveCriadaSemSubstituirOutra) {
    Configurar("25", "Explicit (STARTTLS)");
    // Static so that the hook, a lambda without captures, can use it.
    static const QByteArray outra = QByteArray(64, 'b') + '\n';
    // The hook runs between the writing of the temporary key file and its move into place, the gap
    // in which another process could create the key. It plays that process and leaves a different
    // key there.
    const auto anterior = DefinirGanchoAntesDeRenomear([](const QString &) {
        // The hook is removed first because the write on the next line goes through the same
        // function; left in place, it would call itself without end.
        DefinirGanchoAntesDeRenomear(nullptr);
        GravarArquivoAtomico(ArquivoChaveSenhas(), outra, 0600);
    });
    QString erro;
    const bool gravou =
        GravarConfigEmail({"loja@loja.com.br", "s3nh@", "localhost", "25", "Explicit (STARTTLS)"}, true, erro);
    DefinirGanchoAntesDeRenomear(anterior);
    ASSERT_TRUE(gravou) << erro.toStdString();
    QFile f(ArquivoChaveSenhas());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), outra);
    ConfigEmail c;
    // The file holds the other key, so the password can come back only if the save gave up its own
    // key and sealed with the one found on disk.
    ASSERT_TRUE(LerConfigEmail(c, erro)) << erro.toStdString();
    EXPECT_EQ(c.senha, "s3nh@");
}

// A column that cannot be widened for the seal: the save is refused and the clear password
// stays until a seal can be stored whole.
TEST_F(Email, SeloQueNaoCabeNaColunaNaoEGravado) {
    Preparar("rename table configgeral to configgeral_base");
    Preparar("create view configgeral as select * from configgeral_base");  // alter table refuses a view
    Configurar("25", "Explicit (STARTTLS)");
    QString erro;
    // The refusal covers the whole save: the port stays 25 although 587 was given, so the row is
    // never left with half of the new settings.
    EXPECT_FALSE(GravarConfigEmail({"loja@loja.com.br", "Doze-Caracte", "localhost", "587", "Explicit (STARTTLS)"},
                                   true, erro));
    EXPECT_TRUE(erro.contains("não pôde ser alargada")) << erro.toStdString();
    EXPECT_EQ(Todas("select senha,emailporta from configgeral"), "s3nh@|25|\n");
    // Not even the seal on read of a station with the key cuts it.
    EXPECT_FALSE(GravarConfigEmail({"loja@loja.com.br", "", "localhost", "587", "Explicit (STARTTLS)"}, false, erro));
    EXPECT_EQ(Todas("select senha,emailporta from configgeral"), "s3nh@|25|\n");
    ConfigEmail c;
    ASSERT_TRUE(LerConfigEmail(c, erro)) << erro.toStdString();
    EXPECT_EQ(c.senha, "s3nh@");
    EXPECT_EQ(Valor("select senha from configgeral"), "s3nh@");
    // The view goes first, as the base table cannot take back a name that is still in use.
    Preparar("drop view configgeral");
    Preparar("rename table configgeral_base to configgeral");
}

// Two stations saving the settings for the first time at once: the save runs under one server
// lock, so the second waits for the first's seal to be stored, then finds it and makes no key
// of its own (one company, one key).
TEST_F(Email, PrimeiraGravacaoDeDuasEstacoesFazUmaSoChave) {
    Configurar("25", "Explicit (STARTTLS)");
    QFile::remove(ArquivoChaveSenhas());
    // A second connection plays the other station. A lock of get_lock belongs to the connection
    // that took it, so the save, on its own connection, really has to wait.
    QSqlQuery outra(banco->conexao());
    // Has to be the same name the save uses, or the two would not meet. It starts with the
    // database's name, so companies on one server do not block each other.
    const QString trava = db->Rede.NomeBanco + ".zelvar_chave_senhas";
    ASSERT_TRUE(outra.exec("select get_lock('" + trava + "', 0)") && outra.next());
    ASSERT_EQ(outra.value(0).toInt(), 1);
    const int espera = TravaBanco::Espera;
    // Shortened so that the refused save does not hold up the test; the former value is put back
    // at the end because the setting is shared by the whole process.
    TravaBanco::Espera = 1;
    QString erro;
    // The other station is saving: this one waits, and gives up without making a key.
    EXPECT_FALSE(GravarConfigEmail({"loja@loja.com.br", "Minha-S3nha", "localhost", "25", "Explicit (STARTTLS)"}, true,
                                   erro));
    EXPECT_TRUE(erro.contains("outra estação")) << erro.toStdString();
    EXPECT_FALSE(QFile::exists(ArquivoChaveSenhas()));
    // Its seal stored, the other station lets go: this one finds the company's seal and makes none.
    ASSERT_TRUE(outra.exec("update configgeral set senha='ZVS2:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA'"));
    ASSERT_TRUE(outra.exec("select release_lock('" + trava + "')"));
    EXPECT_FALSE(GravarConfigEmail({"loja@loja.com.br", "Minha-S3nha", "localhost", "25", "Explicit (STARTTLS)"}, true,
                                   erro));
    EXPECT_TRUE(erro.contains("chavesenhas.key")) << erro.toStdString();
    EXPECT_FALSE(QFile::exists(ArquivoChaveSenhas()));
    TravaBanco::Espera = espera;
}

// The server stops answering the lock's request and the user gives the wait up: a stopped server
// is not called another station, and the save says nothing more than the wait did.
TEST_F(Email, TravaSemRespostaNaoEOutraEstacao) {
    Configurar("25", "Explicit (STARTTLS)");
    QString erro;
    {
        DesistenciaPeloRele parado(db->Rede);
        ASSERT_TRUE(parado.conectada);
        // Stalls the request for the lock itself. Unlike the test above, no one holds it: the
        // server simply does not answer, and the reason given must not blame a station.
        parado.rele->Armar("get_lock(", Rele::Acao::Calar);
        roteiro.mostradas.clear();
        EXPECT_FALSE(GravarConfigEmail({"loja@loja.com.br", "Minha-S3nha", "localhost", "25", "Explicit (STARTTLS)"},
                                       true, erro));
        EXPECT_EQ(parado.janelas, 1);
    }
    EXPECT_FALSE(erro.contains("outra estação")) << erro.toStdString();
    // An empty reason with a false result tells the caller that the user has already been
    // informed; adding a text here would show a second message for one event.
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    ASSERT_EQ(roteiro.mostradas.size(), 1) << roteiro.ultimoTexto().toStdString();
    EXPECT_TRUE(roteiro.ultimoTexto().contains("foi abandonada (Desistir)")) << roteiro.ultimoTexto().toStdString();
}

TEST_F(Email, ServidorQueNaoRespondePodeSerDeixado) {
    RoteiroSmtp r = Roteiro(RoteiroSmtp::StartTls);
    r.calarAposDados = true;
    ServidorSmtpTeste servidor(r, Certificados());
    Configurar(QString::number(servidor.porta()), "Explicit (STARTTLS)");
    TFormEmailEnviar form;
    Mostrar(&form);
    DigitarNoCampo(form.EdDestino, "cliente@x.com");
    DigitarNoCampo(form.EdAssunto, "Pedido");
    DigitarNoCampo(form.EdAssinatura, "ana@loja.com.br");
    // The window over the form shows the work; its "Desistir" gives the send up.
    bool viuAndamento = false;
    // A repeating timer, since the progress window may not be up yet at the first tick; it goes on
    // looking until it finds the button, and is stopped once the click on BtSiga returns.
    QTimer desistir;
    QObject::connect(&desistir, &QTimer::timeout, [&] {
        // The progress window is searched for among the top-level windows of the application, and
        // its button by the text the user sees.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *andamento = qobject_cast<QProgressDialog *>(w); andamento && andamento->isVisible()) {
                viuAndamento = true;
                for (auto *b : andamento->findChildren<QPushButton *>())
                    if (b->text() == "Desistir") Clicar(b);
            }
    });
    desistir.start(300);
    QElapsedTimer relogio;
    relogio.start();
    roteiro.mostradas.clear();
    Clicar(form.BtSiga);
    desistir.stop();
    EXPECT_TRUE(viuAndamento);
    EXPECT_LT(relogio.elapsed(), 10000);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.EdDestino->text(), "cliente@x.com");
    // The reason also stays in the window after the messages are gone, so the user can see why
    // nothing was recorded.
    EXPECT_TRUE(form.LbStatus->text().contains("interrompido")) << form.LbStatus->text().toStdString();
    EXPECT_EQ(Valor("select count(*) from email"), "0");
}

namespace {

// An address typed, then each way off the window: the question first. "Sim" sends as "Enviar"
// does, "Não" closes without sending, "Cancelar" keeps the window and the address.
TEST_F(Email, SaidasComEnderecoDigitadoPerguntamAntes) {
    ServidorSmtpTeste servidor(Roteiro(RoteiroSmtp::StartTls), Certificados());
    enum Saida { TeclaEsc, BotaoSair, Fechar };
    // Only the answer "Sim" sends, so the whole table adds up to one e-mail; enviados is added to
    // the running total, as the table email and the server are shared by the cases.
    const struct {
        const char *caso;
        Saida saida;
        const char *resposta;
        int enviados;
        bool aberta;
    } casos[] = {
        {"Esc, Sim", TeclaEsc, "SIM", 1, false},     {"Esc, Não", TeclaEsc, "NAO", 0, false},
        {"Esc, Cancelar", TeclaEsc, "CANCELAR", 0, true}, {"Sair, Não", BotaoSair, "NAO", 0, false},
        {"Sair, Cancelar", BotaoSair, "CANCELAR", 0, true}, {"close, Não", Fechar, "NAO", 0, false},
        {"close, Cancelar", Fechar, "CANCELAR", 0, true},
    };
    int enviados = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TFormEmailEnviar form;
        form.Conta = "loja@loja.com.br";
        form.Senha = "s3nh@";
        form.Servidor = "localhost";
        form.Porta = QString::number(servidor.porta());
        form.Ssl = "Não usar";
        Mostrar(&form);
        DigitarNoCampo(form.EdDestino, "a@x.com");
        DigitarNoCampo(form.EdAssunto, "orçamento");
        roteiro.mostradas.clear();
        // The answer is queued before the exit, because the question opens and is answered inside
        // the call that tries to leave.
        roteiro.respostas = {c.resposta};
        switch (c.saida) {
        case TeclaEsc: Esc(&form); break;
        case BotaoSair: Clicar(form.BtSaida); break;
        case Fechar: form.close(); break;
        }
        Processar();
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        // The question is the program's usual one about unsaved data; in this window "gravar"
        // means sending.
        EXPECT_EQ(roteiro.mostradas.first().texto, "ANA, os dados digitados não foram gravados. Deseja gravar ?");
        // Esc answered "Não" ends the typing first; a second Esc leaves, asking nothing more.
        if (c.saida == TeclaEsc && QString(c.resposta) == "NAO" && form.isVisible()) {
            roteiro.mostradas.clear();
            Esc(&form);
            EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
        }
        enviados += c.enviados;
        EXPECT_EQ(Valor("select count(*) from email"), QString::number(enviados));
        EXPECT_EQ(form.isVisible(), c.aberta);
        if (c.aberta) {
            EXPECT_EQ(form.EdDestino->text(), "a@x.com");
        }
    }
    // One session for the whole table: the answers "Não" and "Cancelar" did not even connect to
    // the server.
    EXPECT_EQ(servidor.Sessoes(enviados).size(), enviados);
    // Nothing typed, no question.
    TFormEmailEnviar form;
    Mostrar(&form);
    roteiro.mostradas.clear();
    Esc(&form);
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
    EXPECT_FALSE(form.isVisible());
}

// The settings panel is a panel of the window: a typed server asks before "Sair" or Esc drop
// it, and Esc there closes the panel alone.
TEST_F(Email, PainelDeConfiguracaoPerguntaEEscFechaSoOPainel) {
    Configurar("25", "Não usar");
    const struct {
        const char *caso;
        bool porEsc;
        const char *resposta, *servidor;
        bool painel;
    } casos[] = {
        {"Sair, Sim", false, "SIM", "smtp.loja.com.br", false},
        {"Sair, Não", false, "NAO", "localhost", false},
        {"Sair, Cancelar", false, "CANCELAR", "localhost", true},
        {"Esc, Sim", true, "SIM", "smtp.loja.com.br", false},
        {"Esc, Não", true, "NAO", "localhost", false},
        {"Esc, Cancelar", true, "CANCELAR", "localhost", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The "Sim" cases store the new server, so the old value is put back for the next case to
        // start from a known state.
        Preparar("update configgeral set servidor='localhost'");
        TFormEmailEnviar form;
        Mostrar(&form);
        Clicar(form.BtConfig);
        ASSERT_TRUE(form.PnConfig->isVisible());
        DigitarNoCampo(form.EdServidor, "smtp.loja.com.br");
        roteiro.mostradas.clear();
        roteiro.respostas = {c.resposta};
        if (c.porEsc) Esc(&form);
        else Clicar(form.BtConfigSair);
        Processar();
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        EXPECT_EQ(roteiro.mostradas.first().texto, "ANA, os dados digitados não foram gravados. Deseja gravar ?");
        // The table, not the form, shows whether the answer was obeyed: the new name after "Sim",
        // the old one after "Não" and "Cancelar".
        EXPECT_EQ(Valor("select servidor from configgeral"), c.servidor);
        EXPECT_EQ(form.PnConfig->isVisible(), c.painel);
        EXPECT_TRUE(form.isVisible());
        if (c.painel) {
            // After "Cancelar" the typed text must still be in the field, or staying in the panel
            // would be of no use.
            EXPECT_EQ(form.EdServidor->text(), "smtp.loja.com.br");
        }
    }
    // Nothing typed: Esc closes the panel without a question, and the window stays.
    TFormEmailEnviar form;
    Mostrar(&form);
    Clicar(form.BtConfig);
    roteiro.mostradas.clear();
    Esc(&form);
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
    EXPECT_FALSE(form.PnConfig->isVisible());
    EXPECT_TRUE(form.isVisible());
}

// After a failed send the notice "envio de email falhou !!!" stays up a few seconds over the
// settings: a click on "Porta" lying under it reaches "Porta", and the port typed then never
// replaces the server's name.
TEST_F(Email, AvisoDeFalhaNaoTomaOCliqueDaPorta) {
    ServidorSmtpTeste servidor(Roteiro(RoteiroSmtp::Simples), Certificados());
    Configurar(QString::number(servidor.porta()), "Explicit (STARTTLS)");
    TFormEmailEnviar form;
    Mostrar(&form);
    DigitarNoCampo(form.EdDestino, "cliente@x.com");
    DigitarNoCampo(form.EdAssunto, "Orçamento");
    Clicar(form.BtSiga);
    // The failed send brings up the notice. It is a window of its own, apart from the form, and
    // has to be visible here for the rest of the test to mean anything.
    ASSERT_NE(FrmAlerta, nullptr);
    ASSERT_TRUE(FrmAlerta->isVisible());
    EXPECT_EQ(FrmAlerta->AlertaLabel->text().trimmed(), "envio de email falhou !!!");
    Clicar(form.BtConfig);
    ASSERT_TRUE(form.PnConfig->isVisible());
    // The focus is put in the server field on purpose: if the notice swallowed the click on the
    // port, the digits typed later would land here and replace the server's name.
    Clicar(form.EdServidor);
    // "Porta" right under the notice.
    const QPoint porta = form.EdPorta->mapToGlobal(form.EdPorta->rect().center());
    // Moves the form by the distance between the two centres. With the notice centred at (500,
    // 300) and the field at (420, 380), the form moves by (80, -80) and the field ends up under
    // the middle of the notice.
    form.move(form.pos() + FrmAlerta->geometry().center() - porta);
    Processar();
    // Checks again after the move, since the notice goes away by itself after a while; without the
    // overlap the click would prove nothing.
    ASSERT_TRUE(FrmAlerta->isVisible());
    ASSERT_TRUE(FrmAlerta->geometry().contains(form.EdPorta->mapToGlobal(form.EdPorta->rect().center())));
    Clicar(form.EdPorta);
    EXPECT_EQ(QApplication::focusWidget(), form.EdPorta);
    // Selects the old port so that the digits replace it instead of being added to it.
    Tecla(&form, Qt::Key_A, Qt::ControlModifier);
    Digitar(&form, "29553");
    Clicar(form.Gravar);
    EXPECT_EQ(Todas("select servidor,emailporta from configgeral"), "localhost|29553|\n");
    // The notice is a global window that outlives this form, so it is dismissed here and not left
    // over the windows of later tests.
    MostrarAlerta(QString(), 0);
}

}  // namespace


// An address taken from the book or picked among the suggestions is the user's: the way out asks.
TEST_F(Email, EnderecoEscolhidoPerguntaAoSair) {
    // Calls each table's creation through a pointer to member function; these, together with
    // clipot, are the tables the suggestions and the address book read.
    for (auto cria : {&TGenericoDb::CriaCliente, &TGenericoDb::CriaContat, &TGenericoDb::CriaIndica,
                      &TGenericoDb::CriaFornec, &TGenericoDb::CriaRevenda, &TGenericoDb::CriaVendedor})
        (catalogo.get()->*cria)(nullptr);
    Preparar("create table if not exists clipot (recno int auto_increment primary key, fantasia varchar(60), "
             "email varchar(100), vendedor varchar(40), indicacao varchar(60))");
    Preparar("insert into cliente (fantasia,email) values ('BAR DO ZE','ze@bar.com')");
    for (const bool doLivro : {true, false}) {
        SCOPED_TRACE(doLivro ? "livro" : "sugestão");
        TFormEmailEnviar form;
        form.PreencherSugestoes("BAR DO ZE");
        Mostrar(&form);
        if (doLivro) {
            Clicar(form.BtLista);
            DigitarNoCampo(form.NomePesquisa, "bar");
            ASSERT_EQ(form.DBGrid1->rowCount(), 1);
            // The address reaches the field through a button and not the keyboard, so a check that
            // watched only key presses would miss it. Saida then leaves the book, so that Esc is
            // meant for the window itself.
            Clicar(form.Transfere);
            Clicar(form.Saida);
        } else {
            EscolherNoCombo(form.ListaDestino, form.ListaDestino->itemText(0));
        }
        EXPECT_TRUE(form.EdDestino->text().contains("ze@bar.com")) << form.EdDestino->text().toStdString();
        roteiro.mostradas.clear();
        // "Cancelar" keeps the window open, so its being visible afterwards shows that the
        // question really held back the exit.
        roteiro.respostas = {"CANCELAR"};
        Esc(&form);
        Processar();
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        EXPECT_EQ(roteiro.mostradas.first().texto, "ANA, os dados digitados não foram gravados. Deseja gravar ?");
        EXPECT_TRUE(form.isVisible());
    }
}
