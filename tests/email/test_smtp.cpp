// The SMTP client against the scripted server: the conversations of each security mode, the
// certificate check, and the MIME text of a message with pictures and attachments.
#include "servidorsmtp.h"

#include "platform/comum/cp1252.h"
#include "platform/net/smtp.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace zv;
using namespace zv::net;
using namespace zv::teste;

namespace {

// The certificate set is built on the first call and then shared by the fixture and by each
// scripted server, so the authority the client trusts is the one that signed what the servers
// present.
CertificadosTeste &CertificadosSmtp() {
    static CertificadosTeste c;
    return c;
}

// Makes the test authority the trusted one around each test. That setting outlives a single call,
// so a test that changes it midway must put it back before it goes on to cases that need TLS.
class Smtp : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so a failed certificate setup
        // is reported once with its own error and not as a string of failed conversations.
        ASSERT_FALSE(CertificadosSmtp().ca.isEmpty()) << CertificadosSmtp().erro.toStdString();
        DefinirArquivoCa(CertificadosSmtp().ca);
    }
    void TearDown() override { DefinirArquivoCa(QString()); }
};

// The date is taken at the moment of the call, so two calls can give different bytes. A test must
// keep one result and both send it and compare against it.
QByteArray MensagemSimples() {
    MensagemSmtp m;
    m.enderecoRemetente = "conta@empresa.com.br";
    m.para = {"cliente@exemplo.com"};
    m.assunto = "Teste";
    m.texto = "Olá";
    return MontarMensagemMime(m, QDateTime::currentDateTime());
}

}  // namespace

TEST_F(Smtp, ConversaDeCadaModo) {
    using M = RoteiroSmtp;
    // Each row pairs what the server speaks with what the client asks for, then gives the exact
    // order of commands and whether MAIL must arrive encrypted. EHLO appears twice around STARTTLS
    // because SMTP discards what was learned before the upgrade, so the client has to ask again.
    const struct {
        const char *nome;
        M::Modo servidor;
        SegurancaSmtp cliente;
        bool login;
        QStringList comandos;
        bool cifrada;
    } casos[] = {
        {"simples sem login", M::Simples, SegurancaSmtp::Nenhuma, false, {"EHLO", "MAIL", "RCPT", "DATA", "QUIT"}, false},
        // The default security with a login: upgraded, although AUTH is offered before STARTTLS.
        {"padrão com login", M::StartTls, SegurancaSmtp::Nenhuma, true,
         {"EHLO", "STARTTLS", "EHLO", "AUTH", "MAIL", "RCPT", "DATA", "QUIT"}, true},
        {"TLS implícito", M::Implicito, SegurancaSmtp::Implicita, true,
         {"EHLO", "AUTH", "MAIL", "RCPT", "DATA", "QUIT"}, true},
        {"STARTTLS", M::StartTls, SegurancaSmtp::Explicita, true,
         {"EHLO", "STARTTLS", "EHLO", "AUTH", "MAIL", "RCPT", "DATA", "QUIT"}, true},
        // Without a login the session is still upgraded: the message never goes in the clear.
        {"STARTTLS sem login", M::StartTls, SegurancaSmtp::Explicita, false,
         {"EHLO", "STARTTLS", "EHLO", "MAIL", "RCPT", "DATA", "QUIT"}, true},
    };
    const QByteArray mensagem = MensagemSimples();
    for (const auto &c : casos) {
        // A new server for each row keeps the recorded sessions apart, which is what lets the
        // count below be exactly one.
        RoteiroSmtp r;
        r.modo = c.servidor;
        r.usuario = "conta@empresa.com.br";
        r.senha = "s3nh@";
        ServidorSmtpTeste servidor(r, CertificadosSmtp());
        // Without a login both user and password go in empty, and the expected commands of those
        // rows hold no AUTH.
        ContaSmtp conta{"localhost", servidor.porta(), c.login ? r.usuario : QString(), c.login ? r.senha : QString(),
                        c.cliente, {}};
        const ResultadoSmtp res = EnviarSmtp(conta, "conta@empresa.com.br", {"cliente@exemplo.com"}, mensagem);
        EXPECT_TRUE(res.enviado) << c.nome << ": " << res.erro.toStdString();
        // Strictly greater: the count takes in traffic beyond the message itself, such as the
        // commands.
        EXPECT_GT(res.bytesEnviados, mensagem.size()) << c.nome;
        const QList<SessaoSmtp> s = servidor.Sessoes();
        // Fatal on purpose, since s[0] is read right after and an empty list has no such element.
        // It also ends the remaining rows.
        ASSERT_EQ(s.size(), 1) << c.nome;
        EXPECT_EQ(s[0].comandos, c.comandos) << c.nome << ": " << s[0].comandos.join(',').toStdString();
        EXPECT_EQ(s[0].cifradaNoMail, c.cifrada) << c.nome;
        // The caller passes bare addresses; the angle brackets are added on the way to the server.
        EXPECT_EQ(s[0].mailFrom, "<conta@empresa.com.br>") << c.nome;
        EXPECT_EQ(s[0].rcptTo, QStringList{"<cliente@exemplo.com>"}) << c.nome;
        EXPECT_EQ(s[0].mensagem, mensagem) << c.nome;
        // The script holds credentials in every row, so comparing them makes sense only where the
        // client was told to log in.
        if (c.login) {
            EXPECT_EQ(s[0].usuario, r.usuario) << c.nome;
            EXPECT_EQ(s[0].senha, r.senha) << c.nome;
        }
    }
}

TEST_F(Smtp, FalhasDoServidorEDaSessao) {
    const QByteArray mensagem = MensagemSimples();
    {
        // A certificate of an authority the client does not trust: nothing is sent.
        DefinirArquivoCa(QString());
        RoteiroSmtp r;
        r.modo = RoteiroSmtp::Implicito;
        ServidorSmtpTeste servidor(r, CertificadosSmtp());
        const ResultadoSmtp res = EnviarSmtp({"localhost", servidor.porta(), {}, {}, SegurancaSmtp::Implicita, {}},
                                             "a@b.com", {"c@d.com"}, mensagem);
        EXPECT_FALSE(res.enviado);
        // value(0) gives an empty session when none was recorded, so this holds whether the
        // handshake left no session or one without commands.
        EXPECT_TRUE(servidor.Sessoes().value(0).comandos.isEmpty());
        // Trust must be back before the wrong credentials case below, which has to complete a TLS
        // upgrade to reach AUTH.
        DefinirArquivoCa(CertificadosSmtp().ca);
    }
    {
        // STARTTLS asked of a server that does not offer it.
        RoteiroSmtp r;
        ServidorSmtpTeste servidor(r, CertificadosSmtp());
        const ResultadoSmtp res = EnviarSmtp({"localhost", servidor.porta(), {}, {}, SegurancaSmtp::Explicita, {}},
                                             "a@b.com", {"c@d.com"}, mensagem);
        EXPECT_FALSE(res.enviado);
        // Only MAIL is ruled out: the client still needs EHLO to learn that STARTTLS is not on
        // offer.
        EXPECT_FALSE(servidor.Sessoes().value(0).comandos.contains("MAIL"));
    }
    {
        // A refused recipient: the caller gets the server's reply code and the command that drew
        // it, not just a failure.
        RoteiroSmtp r;
        r.recusarDestino = true;
        ServidorSmtpTeste servidor(r, CertificadosSmtp());
        const ResultadoSmtp res = EnviarSmtp({"localhost", servidor.porta(), {}, {}, SegurancaSmtp::Nenhuma, {}},
                                             "a@b.com", {"c@d.com"}, mensagem);
        EXPECT_FALSE(res.enviado);
        EXPECT_EQ(res.respostaServidor, 550);
        EXPECT_EQ(res.comando, "RCPT");
    }
    {
        // A login with the default security on a server without STARTTLS: no password is sent,
        // and the reason is told.
        RoteiroSmtp r;
        r.usuario = "u";
        r.senha = "certa";
        ServidorSmtpTeste servidor(r, CertificadosSmtp());
        const ResultadoSmtp res = EnviarSmtp({"localhost", servidor.porta(), "u", "certa", SegurancaSmtp::Nenhuma, {}},
                                             "a@b.com", {"c@d.com"}, mensagem);
        EXPECT_FALSE(res.enviado);
        const SessaoSmtp sessao = servidor.Sessoes().value(0);
        EXPECT_FALSE(sessao.comandos.contains("AUTH")) << sessao.comandos.join(',').toStdString();
        EXPECT_TRUE(sessao.senha.isEmpty());
        EXPECT_TRUE(res.erro.contains("não oferece STARTTLS")) << res.erro.toStdString();
    }
    {
        // Wrong credentials: refused, and the refusal is told apart.
        RoteiroSmtp r;
        r.modo = RoteiroSmtp::StartTls;
        r.usuario = "u";
        r.senha = "certa";
        ServidorSmtpTeste servidor(r, CertificadosSmtp());
        const ResultadoSmtp res = EnviarSmtp({"localhost", servidor.porta(), "u", "errada", SegurancaSmtp::Nenhuma, {}},
                                             "a@b.com", {"c@d.com"}, mensagem);
        EXPECT_FALSE(res.enviado);
        EXPECT_TRUE(res.loginRecusado);
        // The error text must not repeat the password that was tried. Since that password is the
        // word "errada", a message using this word for any other reason would fail here too.
        EXPECT_FALSE(res.erro.contains("errada"));
    }
    {
        // The waiting caller stops a session the server leaves hanging.
        RoteiroSmtp r;
        r.calarAposDados = true;
        ServidorSmtpTeste servidor(r, CertificadosSmtp());
        QElapsedTimer relogio;
        relogio.start();
        // The callback is asked whether to go on waiting. It answers true until 300 ms have
        // passed, then false, and the call must come back marked as aborted. The 3000 ms limit
        // below leaves room for the connection and for the interval between questions.
        const ResultadoSmtp res = EnviarSmtp({"localhost", servidor.porta(), {}, {}, SegurancaSmtp::Nenhuma, {}},
                                             "a@b.com", {"c@d.com"}, mensagem, [&] { return relogio.elapsed() < 300; });
        EXPECT_LT(relogio.elapsed(), 3000);
        EXPECT_FALSE(res.enviado);
        EXPECT_TRUE(res.abortado);
    }
    // Addresses that would smuggle commands into the session are refused before connecting.
    const struct {
        const char *remetente, *destino, *servidor;
    } recusados[] = {
        {"a@b.com\r\nRCPT TO:<x@y>", "c@d.com", "localhost"},
        {"a@b.com", "c@d.com>\r\nDATA", "localhost"},
        {"a@b.com", "c@d.com", "host/caminho"},
        {"a@b.com", "", "localhost"},
    };
    for (const auto &c : recusados) {
        // An empty destination becomes an empty list, not a list holding an empty string, so the
        // last row tests a message with no recipients.
        const QStringList destinos = QString(c.destino).isEmpty() ? QStringList() : QStringList{c.destino};
        const ResultadoSmtp res = EnviarSmtp({c.servidor, 2525, {}, {}, SegurancaSmtp::Nenhuma, {}}, c.remetente,
                                             destinos, mensagem);
        EXPECT_FALSE(res.enviado) << c.remetente << " " << c.destino;
        EXPECT_FALSE(res.erro.isEmpty());
        EXPECT_EQ(res.bytesEnviados, 0);
    }
}

TEST(MensagemMime, PartesComImagensEAnexos) {
    QTemporaryDir pasta;
    // Returns the full path. The file is closed when f goes out of scope, so its contents are
    // flushed before the message builder reads them.
    const auto gravar = [&](const QString &nome, const QByteArray &dados) {
        QFile f(pasta.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(dados);
        return f.fileName();
    };
    MensagemSmtp m;
    // The display name carries an address of its own. The From check below requires the account's
    // address to stay last, in the real address position.
    m.nomeRemetente = "João <assinatura@empresa.com>";
    m.enderecoRemetente = "conta@empresa.com";
    m.responderPara = "assinatura@empresa.com";
    m.para = {"a@x.com", "b@y.com"};
    m.copia = {"c@z.com"};
    m.assunto = "Relatório\r\nBcc: intruso@mal.com";
    // The run of 200 letters has no place to break, so the line length check passes only if the
    // body is encoded into shorter lines.
    m.html = "<html><body>Ação <img src=\"cid:IMAGE1\"><img src=\"cid:IMAGE2\">" + QString(200, 'x') + "</body></html>";
    m.texto = m.html;
    // The explicit length counts 0xff, 0xd8 and the five characters of "jpeg1". The two high bytes
    // show whether binary content survives the round trip.
    m.imagens = {gravar("p001.jpg", QByteArray("\xff\xd8jpeg1", 7)), gravar("p002.jpg", "jpeg2")};
    m.anexos = {gravar("rel.pdf", "%PDF-1.4 ...")};
    // A fixed UTC time makes the Date header predictable, including the zero padding of day 5 and
    // of 8:05:09.
    const QByteArray texto = MontarMensagemMime(m, QDateTime(QDate(2025, 3, 5), QTime(8, 5, 9), Qt::UTC));

    // Splitting at the line feed leaves any carriage return on the line, where it counts toward
    // the 78.
    for (const QByteArray &linha : texto.split('\n')) EXPECT_LE(linha.size(), 78) << linha.constData();
    const ParteMime cab = CabecalhoMime(texto);
    EXPECT_EQ(cab.Cabecalho("date"), "Wed, 05 Mar 2025 08:05:09 +0000");
    EXPECT_EQ(cab.Cabecalho("to"), "a@x.com, b@y.com");
    EXPECT_EQ(cab.Cabecalho("cc"), "c@z.com");
    EXPECT_EQ(cab.Cabecalho("reply-to"), "assinatura@empresa.com");
    EXPECT_TRUE(cab.Cabecalho("bcc").isEmpty()) << "a line break in the subject made a header";
    EXPECT_TRUE(cab.Cabecalho("from").endsWith(" <conta@empresa.com>")) << cab.Cabecalho("from").constData();
    EXPECT_TRUE(cab.Cabecalho("subject").startsWith("=?windows-1252?B?"));
    EXPECT_TRUE(cab.Cabecalho("content-type").startsWith("multipart/mixed"));

    const QList<ParteMime> folhas = FolhasMime(texto);
    // Two text forms, two pictures and one attachment, in that order. Fatal because the checks
    // below index up to 4.
    ASSERT_EQ(folhas.size(), 5);
    EXPECT_TRUE(folhas[0].Cabecalho("content-type").startsWith("text/plain; charset=windows-1252"));
    EXPECT_TRUE(folhas[1].Cabecalho("content-type").startsWith("text/html; charset=windows-1252"));
    // The body is compared after decoding, in Windows-1252, where "ç" and "ã" take one byte each.
    EXPECT_EQ(folhas[1].corpo, ParaCp1252(m.html));
    EXPECT_EQ(folhas[0].corpo, folhas[1].corpo);
    // The identifier follows the picture's position in the list, not its file name: p001.jpg comes
    // first and answers to cid:IMAGE1 in the HTML.
    EXPECT_EQ(folhas[2].Cabecalho("content-id"), "<IMAGE1>");
    EXPECT_EQ(folhas[2].corpo, QByteArray("\xff\xd8jpeg1", 7));
    EXPECT_TRUE(folhas[2].Cabecalho("content-type").startsWith("image/jpeg"));
    EXPECT_EQ(folhas[3].Cabecalho("content-id"), "<IMAGE2>");
    // Only the base name is announced, without the path of the temporary folder.
    EXPECT_TRUE(folhas[4].Cabecalho("content-disposition").startsWith("attachment; filename=\"rel.pdf\""));
    EXPECT_EQ(folhas[4].corpo, "%PDF-1.4 ...");

    // No HTML: one plain part; a missing file is an error, not a message without it.
    MensagemSmtp simples;
    simples.enderecoRemetente = "a@b.com";
    simples.texto = "linha 1\nlinha 2";
    const QList<ParteMime> uma = FolhasMime(MontarMensagemMime(simples, QDateTime::currentDateTime()));
    ASSERT_EQ(uma.size(), 1);
    EXPECT_TRUE(uma[0].Cabecalho("content-type").startsWith("text/plain"));
    // Line feeds become CRLF and the last line gains an ending, so the 15 characters given come
    // back as 18.
    EXPECT_EQ(uma[0].corpo, "linha 1\r\nlinha 2\r\n");
    simples.anexos = {pasta.filePath("nao-existe.pdf")};
    EXPECT_THROW(MontarMensagemMime(simples, QDateTime::currentDateTime()), ErroArquivoMensagem);
}
