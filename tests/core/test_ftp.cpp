// Transfers against a loopback FTP server that speaks AUTH TLS on the control connection and
// TLS on every data connection, with a certificate of a test authority made at run time.
#include "core/downloadsiniciais.h"
#include "core/rede.h"
#include "core/transferencia.h"
#include "core/transferir.h"
#include "core/variaveis.h"
#include "platform/net/smtp.h"
#include "platform/net/transferencia.h"
#include "support/servidorftp.h"
#include "support/arquivosteste.h"
#include "support/roteiro.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpServer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QProgressBar>
#include <gtest/gtest.h>

#include <zip.h>

using namespace zv;
using teste::Gravar;
using teste::Ler;

namespace {

// The static is built on the first call and reused by the later ones, so the tests of a run share
// one authority and its certificate. Making it can fail; SetUp finds that out by an empty ca and
// reports the text in erro.
const teste::CertificadosTeste &Certificados() {
    static const teste::CertificadosTeste c;
    return c;
}

// Builds an archive in memory by way of a real file: libzip writes it into a temporary folder, and
// the bytes are read back while the folder still exists, since it is removed when the function
// returns.
QByteArray Zip(const QList<QPair<QString, QByteArray>> &entradas) {
    QTemporaryDir pasta;
    const QByteArray caminho = QFile::encodeName(pasta.filePath("z.zip"));
    int e = 0;
    zip_t *z = zip_open(caminho.constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    for (const auto &[nome, dados] : entradas) {
        // libzip reads the buffer no earlier than zip_close and, given 1 as last argument, frees
        // it with free(). The bytes therefore need a malloc block of their own, not a pointer into
        // dados. The extra byte keeps the request above zero for an empty entry.
        auto *copia = static_cast<char *>(malloc(size_t(dados.size()) + 1));
        memcpy(copia, dados.constData(), size_t(dados.size()));
        zip_file_add(z, nome.toUtf8().constData(), zip_source_buffer(z, copia, zip_uint64_t(dados.size()), 1),
                     ZIP_FL_OVERWRITE);
    }
    // The archive reaches the disk here, so the read has to come after the close.
    zip_close(z);
    return Ler(QString::fromLocal8Bit(caminho));
}

// Gives each test two empty folders, one served by the FTP server and one standing as the
// installed system, and points the program's globals at them. Tests write files on one side, run a
// transfer and read the other side, then read the server's command log to see how it was done. The
// globals outlive a test, so SetUp saves them and TearDown puts them back.
class Ftp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(Certificados().ca.isEmpty()) << Certificados().erro.toStdString();
        net::DefinirArquivoCa(Certificados().ca);
        // The order of this list is the order in which TearDown reads it back by index, so a new
        // entry has to be added in both places. It is taken before the next call replaces the unit
        // and the folder.
        antes = {HostArquivosFabricante, UsuarioArquivosFabricante, SenhaArquivosFabricante, UnidadeSistema,
                 PastaSistema};
        // Splits the temporary path over the two globals that hold the system's folder, so what
        // the program saves in its own folder lands where Local() looks.
        DividirPastaSistema(instalacao.path(), UnidadeSistema, PastaSistema);
        // Listening without a port lets the system pick a free one, which is then published in the
        // two test globals. The program's check for an internet connection thus finds a listener
        // on this machine and needs no outside network.
        ASSERT_TRUE(internet.listen(QHostAddress::LocalHost));
        HostTesteInternet = QStringLiteral("127.0.0.1");
        PortaTesteInternet = internet.serverPort();
    }
    void TearDown() override {
        net::DefinirArquivoCa(QString());
        HostArquivosFabricante = antes[0];
        UsuarioArquivosFabricante = antes[1];
        SenhaArquivosFabricante = antes[2];
        UnidadeSistema = antes[3];
        PastaSistema = antes[4];
        // These two go back to fixed values, not to saved ones: they have to stay equal to the
        // program's defaults.
        HostTesteInternet = QStringLiteral("www.google.com");
        PortaTesteInternet = 80;
    }
    // The maker's file server, logged in with the program's account.
    std::unique_ptr<teste::ServidorFtpTeste> Servidor(bool tls = true, qint64 pararEm = -1) {
        // Starts a server over the served folder and makes the maker's globals match its address
        // and account. The password global is set here too, so a test that wants a wrong one must
        // change it after this call. The caller has to hold the returned pointer while transfers
        // run. With pararEm at -1 the server does not stop half-way.
        auto s = std::make_unique<teste::ServidorFtpTeste>(
            teste::RoteiroFtp{servido.path(), QStringLiteral("zelvar"), QStringLiteral("s3nha"), tls, pararEm},
            Certificados());
        HostArquivosFabricante = s->Endereco();
        UsuarioArquivosFabricante = QStringLiteral("zelvar");
        SenhaArquivosFabricante = QStringLiteral("s3nha");
        return s;
    }
    // Plain joining: the argument has to begin with a slash, as a path on the server does.
    QString Remoto(const QString &c) const { return servido.path() + c; }
    // Takes a path relative to the installation. QDir::filePath returns an absolute path
    // unchanged, so a leading slash here would point outside the temporary folder.
    QString Local(const QString &c) const { return QDir(instalacao.path()).filePath(c); }
    // Counts log entries by how they begin, so "RETR" counts the fetches of all files while "RNTO
    // matriz.zip" counts the renames onto one name.
    static int Quantos(const QStringList &comandos, const QString &prefixo) {
        return int(std::count_if(comandos.begin(), comandos.end(), [&](const QString &c) { return c.startsWith(prefixo); }));
    }
    // The test framework builds a new fixture object for each test, so both folders start empty
    // and are removed with it. What a test leaves on the server cannot reach the next one.
    QTemporaryDir servido, instalacao;
    QTcpServer internet;
    QStringList antes;
};

TEST_F(Ftp, MissingTemplatesAreFetchedOnceOverTlsAndUnzippedFlat) {
    teste::RoteiroMensagens msgs;
    auto servidor = Servidor();
    // The two entries sit at different depths, fr3/ and fr3/estoque/, yet both must end directly
    // in fastreport: the folders inside the archive are dropped.
    Gravar(Remoto("/public/basearq/fr3.zip"), Zip({{"fr3/centroresultadoanalitica.fr3", "a"},
                                                   {"fr3/estoque/listagemdecustosstoque27.fr3", "b"}}));
    // This one picture is enough for the pictures to count as present. Without it their package
    // would be asked for as well, and the count of a single RETR below would not hold.
    Gravar(Local("btn/control/comissaopagarrateio1.bmp"), "x");
    ASSERT_TRUE(FaltamModelosFastReport());
    // An empty callable stands in for the fiscal check, so no schemas are asked for here.
    BaixarDllsFaltantes({});
    EXPECT_EQ(Ler(Local("fastreport/centroresultadoanalitica.fr3")), "a");
    EXPECT_EQ(Ler(Local("fastreport/listagemdecustosstoque27.fr3")), "b");
    EXPECT_FALSE(FaltamModelosFastReport());
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << msgs.ultimoTexto().toStdString();

    const QStringList comandos = servidor->Comandos();
    ASSERT_FALSE(comandos.isEmpty());
    // TLS before the account travels, data protected, and the password never in the log.
    EXPECT_TRUE(comandos.indexOf(QRegularExpression("^AUTH (TLS|SSL)$")) >= 0);
    // indexOf gives -1 for a missing entry. The check above is what stops an absent AUTH from
    // passing here as -1, and an absent USER fails by itself, as no index is below -1.
    EXPECT_LT(comandos.indexOf(QRegularExpression("^AUTH .*")), comandos.indexOf("USER zelvar"));
    EXPECT_TRUE(comandos.contains("PROT P"));
    EXPECT_TRUE(comandos.contains("PASS ****"));
    EXPECT_TRUE(servidor->SempreCifrado());
    EXPECT_EQ(Quantos(comandos, "RETR"), 1);

    // The second login finds the templates and fetches nothing.
    BaixarDllsFaltantes({});
    EXPECT_EQ(Quantos(servidor->Comandos(), "RETR"), 1);
}

// Sends, fetches and deletes one file by host and account passed as arguments. The remote folder
// does not exist beforehand and has a space in its name, so the send has to create it and carry
// the space through unchanged.
TEST_F(Ftp, CustomerAreaRoundTripCreatesFoldersAndDeletes) {
    teste::RoteiroMensagens msgs;
    auto servidor = Servidor();
    Gravar(Local("anexos/contrato.pdf"), "conteudo do contrato");
    const QString host = servidor->Endereco();
    ASSERT_TRUE(EnviarArquivoNuvem(Local("anexos"), "/clientes/loja 1", "contrato.pdf", host, "zelvar", "s3nha"))
        << msgs.ultimoTexto().toStdString();
    EXPECT_EQ(Ler(Remoto("/clientes/loja 1/contrato.pdf")), "conteudo do contrato");
    EXPECT_GE(Quantos(servidor->Comandos(), "MKD"), 1);

    // The local folder "volta" does not exist yet either; the fetch has to make it.
    ASSERT_TRUE(ReceberArquivoNuvem(Local("volta"), "/clientes/loja 1", "contrato.pdf", host, "zelvar", "s3nha"));
    EXPECT_EQ(Ler(Local("volta/contrato.pdf")), "conteudo do contrato");

    EXPECT_TRUE(RemoverArquivoNuvem("/clientes/loja 1", "contrato.pdf", host, "zelvar", "s3nha"));
    EXPECT_FALSE(QFile::exists(Remoto("/clientes/loja 1/contrato.pdf")));
    // The name goes without its folder, so the session must already stand in /clientes/loja 1 when
    // DELE is sent; from the root the same command would miss the file.
    EXPECT_TRUE(servidor->Comandos().contains("DELE contrato.pdf"));
    // A second delete finds nothing and says so.
    EXPECT_FALSE(RemoverArquivoNuvem("/clientes/loja 1", "contrato.pdf", host, "zelvar", "s3nha"));
    EXPECT_TRUE(servidor->SempreCifrado());
}

// Runs one download against three refusals that come at different points: no TLS offered, a
// certificate that cannot be verified, and a login turned down. All three must end alike, with
// result "N", one message, no RETR and no local file.
TEST_F(Ftp, RefusalsLeaveNoFileAndNeverSendTheAccountInTheClear) {
    Gravar(Remoto("/public/basearq/fr3.zip"), Zip({{"a.fr3", "a"}}));
    const struct {
        const char *caso;
        bool tls;
        const char *senha;
        bool caConfiavel;
    } casos[] = {
        {"server without TLS", false, "s3nha", true},
        {"wrong password", true, "errada", true},
        {"certificate of an unknown authority", true, "s3nha", false},
    };
    for (const auto &c : casos) {
        teste::RoteiroMensagens msgs;
        auto servidor = Servidor(c.tls);
        // Has to follow Servidor(), which has just put the right password in this global.
        SenhaArquivosFabricante = QString::fromLatin1(c.senha);
        // The system's bundle does not hold the authority made for this run, so pointing at it
        // makes the server's certificate unverifiable while TLS itself still works.
        net::DefinirArquivoCa(c.caConfiavel ? Certificados().ca : QStringLiteral("/etc/ssl/certs/ca-certificates.crt"));
        EXPECT_FALSE(BaixarArquivoInternet(CaminhoSistema(), "/public/basearq/fr3.zip", "fr3.zip")) << c.caso;
        EXPECT_EQ(ResultadoTransferencia, "N") << c.caso;
        EXPECT_FALSE(QFile::exists(Local("fr3.zip"))) << c.caso;
        EXPECT_EQ(msgs.mostradas.size(), 1) << c.caso;
        const QStringList comandos = servidor->Comandos();
        EXPECT_EQ(Quantos(comandos, "RETR"), 0) << c.caso;
        // With a wrong password the name has to be sent, since it is the server that refuses the
        // login. The other two cases must end before USER.
        if (!c.tls || !c.caConfiavel) {
            EXPECT_EQ(Quantos(comandos, "USER"), 0) << c.caso;
        }
    }
}

TEST_F(Ftp, LoginFetchesTheSchemasThroughTheFiscalCheckAndOnlyMissingPackages) {
    teste::RoteiroMensagens msgs;
    auto servidor = Servidor();
    const QStringList schemas = ArquivosSchemasNfe();
    // Fixes the length and both ends of the list, as the checks below lean on them: 72 files
    // served, 72 RETR expected, and the first name of the list also the first one fetched.
    ASSERT_EQ(schemas.size(), 72);
    EXPECT_EQ(schemas.first(), "consReciNFe_v4.00.xsd");
    EXPECT_EQ(schemas.last(), "leiauteNFe_v4.00.xsd");
    for (const QString &s : schemas) Gravar(Remoto("/public/basearq/schemasve400/" + s), "<xs:schema/>");
    // Pictures and templates in place: only the schemas are fetched.
    Gravar(Local("btn/control/comissaopagarrateio1.bmp"), "x");
    Gravar(Local("fastreport/centroresultadoanalitica.fr3"), "x");
    Gravar(Local("fastreport/listagemdecustosstoque27.fr3"), "x");
    int verificacoes = 0;
    // The caller supplies the fiscal check, and the schemas are fetched from inside it. The
    // counter shows that the login runs it once, even with no package missing.
    BaixarDllsFaltantes([&] {
        ++verificacoes;
        BaixarSchemasNfe();
    });
    EXPECT_EQ(verificacoes, 1);
    for (const QString &s : schemas) EXPECT_EQ(Ler(Local("schemas/ve400/" + s)), "<xs:schema/>") << s.toStdString();
    const QStringList comandos = servidor->Comandos();
    EXPECT_EQ(Quantos(comandos, "RETR"), 72);
    EXPECT_EQ(comandos.filter("RETR").first(), "RETR consReciNFe_v4.00.xsd");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << msgs.ultimoTexto().toStdString();
}

TEST_F(Ftp, VisibleTransferShowsItsWindowWithTheFileAndProgress) {
    teste::RoteiroMensagens msgs;
    auto servidor = Servidor();
    Gravar(Remoto("/public/util/telefonezelvar.bmp"), QByteArray(512 * 1024, 'x'));
    // Finds the transfer window from outside by its object name, as the call under test creates it
    // itself. The cast on the last return gives both returns the same type, which a lambda without
    // a declared return type needs.
    const auto janela = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "Transferir" && w->isVisible()) return w;
        return static_cast<QWidget *>(nullptr);
    };
    QString tarefa;
    int maiorProgresso = 0, maximo = 0;
    // The download blocks this test, so the window can be looked at only from a timer that fires
    // while the transfer runs its event loop. Interval 0 fires on each pass of that loop. The
    // highest gauge value is kept, and the label's last text.
    QTimer olhar;
    QObject::connect(&olhar, &QTimer::timeout, [&] {
        if (QWidget *w = janela()) {
            tarefa = w->findChild<QLabel *>("PnTarefa")->text();
            const auto *p = w->findChild<QProgressBar *>("Progresso");
            maiorProgresso = qMax(maiorProgresso, p->value());
            maximo = p->maximum();
        }
    });
    olhar.start(0);
    EXPECT_TRUE(BaixarArquivoInternet(CaminhoSistema(), "/public/util/telefonezelvar.bmp", "telefonezelvar.bmp", "S",
                                      "S", true, nullptr, nullptr, "N", nullptr));
    olhar.stop();
    // The last look may fall before or after the closing text is written, so either text is
    // accepted.
    EXPECT_TRUE(tarefa == "Donwload (telefonezelvar.bmp)" || tarefa == " Transferência completa.")
        << tarefa.toStdString();
    EXPECT_GT(maiorProgresso, 0);
    EXPECT_LE(maiorProgresso, maximo);
    EXPECT_EQ(janela(), nullptr);  // closed when the transfer ended
    EXPECT_EQ(Ler(Local("telefonezelvar.bmp")).size(), 512 * 1024);

    // Hidden: no window at all.
    tarefa.clear();
    olhar.start(0);
    EXPECT_TRUE(BaixarArquivoInternet(CaminhoSistema(), "/public/util/telefonezelvar.bmp", "telefonezelvar.bmp", "S",
                                      "S", false, nullptr, nullptr, "S", nullptr));
    olhar.stop();
    EXPECT_TRUE(tarefa.isEmpty());
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << msgs.ultimoTexto().toStdString();
}

// Two failures are told apart: -1 when no line names the file, 0 when a line does but its size
// cannot be read. The limits fit a window of 20 characters counted from "size=": 5 for the key, 14
// digits and the semicolon make 20 and are read, while 15 digits push the semicolon out and give
// 0.
TEST(TamanhoListagem, SizeComesFromTheLastLineNamingTheFile) {
    const struct {
        const char *listagem;
        const char *nome;
        qint64 tamanho;
    } casos[] = {
        {"type=file;size=1048576;modify=20250101000000; base.zip\r\n", "base.zip", 1048576},
        {"type=file;size=12345678901234; a.zip", "a.zip", 12345678901234},  // ends within the 20 characters
        {"type=file;size=123456789012345; a.zip", "a.zip", 0},              // one digit too many
        {"type=file;size=abc; a.zip", "a.zip", 0},
        {"type=file;size=10; a.zip\ntype=file;size=20; ba.zip", "a.zip", 20},  // the name inside another
        {"type=file;size=10; a.zip\ntype=file;size=20; ba.zip", "ba.zip", 20},
        {"type=file;size=10; outro.zip", "a.zip", -1},
        {"", "a.zip", -1},
    };
    for (const auto &c : casos) EXPECT_EQ(TamanhoListagem(c.listagem, c.nome), c.tamanho) << c.listagem;
}

// Walks one server through the transfer window's methods in turn: send, fetch, fetch of a missing
// name, delete, repeated delete, the maker's account, a batch and hidden mode. The steps depend on
// each other, since what one uploads the next one fetches or removes, and the message script and
// command log run through all of them.
TEST_F(Ftp, TransferWindowSendsListsFetchesAndDeletesOnTheCustomersServer) {
    teste::RoteiroMensagens msgs;
    auto servidor = Servidor();
    const QString host = servidor->Endereco();
    const QByteArray conteudo(300 * 1024, 'z');
    Gravar(Local("internet/enviar/matriz.zip"), conteudo);

    auto *envio = new TTransferir;
    envio->show();
    ASSERT_TRUE(envio->InternetEnviarGeral(Local("internet/enviar"), "/", "matriz.zip", host, "zelvar", "s3nha"))
        << msgs.ultimoTexto().toStdString();
    EXPECT_FALSE(envio->isVisible());
    EXPECT_EQ(Ler(Remoto("/matriz.zip")), conteudo);
    // The log list must hold the closing line exactly once; a second copy would mean the transfer
    // was ended twice.
    EXPECT_TRUE(envio->DebugListBox->findItems(" Transferência completa.", Qt::MatchExactly).size() == 1);
    delete envio;

    TTransferir recepcao;
    recepcao.show();
    int maior = 0;
    QTimer olhar;
    QObject::connect(&olhar, &QTimer::timeout, [&] { maior = qMax(maior, recepcao.Progresso->value()); });
    olhar.start(0);
    ASSERT_TRUE(recepcao.InternetReceberGeral(Local("internet/recebido"), "/", "matriz.zip", host, "zelvar", "s3nha"))
        << msgs.ultimoTexto().toStdString();
    olhar.stop();
    EXPECT_EQ(Ler(Local("internet/recebido/matriz.zip")), conteudo);
    // The gauge's range came from the listing's size before the first byte.
    EXPECT_EQ(recepcao.Progresso->maximum(), 300 + 1);
    EXPECT_GT(maior, 0);
    EXPECT_TRUE(recepcao.VelocidadeMedia->text().endsWith(" kb/s"));
    EXPECT_FALSE(recepcao.isVisible());
    // A stall timer left running would act on a window whose transfer has already ended.
    EXPECT_FALSE(recepcao.TimerFechar->isActive());

    // A name the listing does not hold: nothing is fetched and nothing is said.
    const int retr = Quantos(servidor->Comandos(), "RETR");
    TTransferir falta;
    falta.show();
    EXPECT_FALSE(falta.InternetReceberGeral(Local("internet/recebido"), "/", "filial.zip", host, "zelvar", "s3nha"));
    // The count is compared with the one taken just before, because the successful fetch is in the
    // same log. At least two MLSD, one for each fetch, show that the missing name was looked up
    // and not merely skipped.
    EXPECT_EQ(Quantos(servidor->Comandos(), "RETR"), retr);
    EXPECT_GE(Quantos(servidor->Comandos(), "MLSD"), 2);
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << msgs.ultimoTexto().toStdString();

    TTransferir remocao;
    remocao.show();
    EXPECT_TRUE(remocao.InternetRemoverGeral("/", "matriz.zip", host, "zelvar", "s3nha"));
    EXPECT_FALSE(QFile::exists(Remoto("/matriz.zip")));
    TTransferir denovo;
    denovo.show();
    EXPECT_FALSE(denovo.InternetRemoverGeral("/", "matriz.zip", host, "zelvar", "s3nha"));
    // This is the first message of the whole test, so one entry also proves that the steps before
    // it were silent. Its text begins with the name of the method that failed.
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_TRUE(msgs.ultimoTexto().startsWith("(InternetRemoverGeral) ")) << msgs.ultimoTexto().toStdString();

    // The maker's account: one upload, then a list of downloads counted on the step gauge.
    Gravar(Local("internet/enviar/b.txt"), "bb");
    TTransferir maker;
    maker.show();
    // Takes no host or account: these come from the maker's globals that Servidor() filled in.
    EXPECT_TRUE(maker.InternetEnviar(Local("internet/enviar"), "/public/lote", "b.txt"));
    Gravar(Remoto("/public/lote/a.txt"), "aa");
    TTransferir lote;
    lote.show();
    // The two lists are paired by position, the first remote path with the first local one. b.txt
    // is the file uploaded just above, so it makes the whole round trip.
    EXPECT_TRUE(lote.InternetReceberVarios({"/public/lote/a.txt", "/public/lote/b.txt"},
                                           {Local("lote/a.txt"), Local("lote/b.txt")}));
    EXPECT_EQ(Ler(Local("lote/a.txt")), "aa");
    EXPECT_EQ(Ler(Local("lote/b.txt")), "bb");
    // Two files give a step range of 2 + 1 = 3, and the gauge stops at 2, one for each file
    // fetched.
    EXPECT_EQ(lote.Etapa->maximum(), 3);
    EXPECT_EQ(lote.Etapa->value(), 2);
    EXPECT_FALSE(lote.isVisible());

    // Hidden mode: the transfer runs off screen, without texts or stall timer.
    TTransferir oculto;
    oculto.show();
    // Called after show() on purpose: it moves a window that is already up to above the screen's
    // top edge, hence the negative y.
    oculto.ShowPrint();
    EXPECT_LT(oculto.y(), 0);
    EXPECT_TRUE(oculto.InternetEnviarGeral(Local("internet/enviar"), "/", "matriz.zip", host, "zelvar", "s3nha"));
    EXPECT_TRUE(oculto.VelocidadeMedia->text().isEmpty());
    // 300 KiB are sent and the gauge still reads 0, so hidden mode skips the progress updates and
    // not just the drawing.
    EXPECT_EQ(oculto.Progresso->value(), 0);
    EXPECT_TRUE(servidor->SempreCifrado());
}

TEST_F(Ftp, StopAndStalledLineEndTheDownloadAndCloseTheWindow) {
    // The same stuck download is ended in two ways: Parar clicks the cancel button, Parada lets
    // the window's own stall timer run out. Both must leave the same state behind.
    enum Modo { Parar, Parada };
    for (const Modo modo : {Parar, Parada}) {
        teste::RoteiroMensagens msgs;
        auto servidor = Servidor(true, 64 * 1024);  // sends 64 KiB of the file, then nothing
        Gravar(Remoto("/grande.zip"), QByteArray(4 * 1024 * 1024, 'g'));
        Gravar(Local("grande.zip"), "anterior");
        TTransferir janela;
        janela.show();
        // Shortens the stall limit to 300 ms so that the test need not wait for the normal one. In
        // the other mode the button is the context of the single shot, so the click is dropped
        // should the button be gone by then.
        if (modo == Parada) janela.TimerFechar->setInterval(300);
        else QTimer::singleShot(300, janela.CancelBtn, &QPushButton::click);
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_FALSE(janela.InternetReceberGeral(instalacao.path(), "/", "grande.zip", servidor->Endereco(), "zelvar",
                                                 "s3nha"))
            << modo;
        EXPECT_LT(relogio.elapsed(), 8000) << modo;
        EXPECT_FALSE(janela.isVisible()) << modo;
        EXPECT_FALSE(janela.TimerFechar->isActive()) << modo;
        // The local file is replaced only by a whole download.
        EXPECT_EQ(Ler(Local("grande.zip")), "anterior") << modo;
        // One message in both modes: a stop asked for by the user is reported just like a stalled
        // line.
        ASSERT_EQ(msgs.mostradas.size(), 1) << modo;
        EXPECT_TRUE(msgs.ultimoTexto().startsWith("(InternetReceberGeral) ")) << msgs.ultimoTexto().toStdString();
    }
}

// An exchange archive goes up under a temporary name and is renamed when whole: a line that
// drops half-way leaves the archive already on the server as it was.
TEST_F(Ftp, SendCutHalfWayLeavesTheEarlierArchiveWhole) {
    // The earlier archive is a real zip while the new content is 256 KiB of one letter, so a mix
    // of the two, or a cut copy, cannot equal either.
    const QByteArray anterior = Zip({{"matriz.txt", "ontem"}});
    const QByteArray novo(256 * 1024, 'n');
    Gravar(Local("internet/enviar/matriz.zip"), novo);
    {
        teste::RoteiroMensagens msgs;
        teste::RoteiroFtp roteiro{servido.path(), "zelvar", "s3nha"};
        // The line drops after 64 KiB, a quarter of the 256 KiB to be sent.
        roteiro.cairEm = 64 * 1024;
        teste::ServidorFtpTeste servidor(roteiro, Certificados());
        Gravar(Remoto("/matriz.zip"), anterior);
        EXPECT_FALSE(
            EnviarArquivoNuvem(Local("internet/enviar"), "/", "matriz.zip", servidor.Endereco(), "zelvar", "s3nha"));
        EXPECT_EQ(Ler(Remoto("/matriz.zip")), anterior);
        // Equal content is not enough: a STOR straight onto the final name would have put the
        // earlier archive at risk. The log shows that it was not tried.
        EXPECT_TRUE(servidor.Comandos().filter(QRegularExpression("^STOR matriz\\.zip$")).isEmpty());
        ASSERT_EQ(msgs.mostradas.size(), 1);
        EXPECT_TRUE(msgs.ultimoTexto().contains("a conexão com o servidor caiu")) << msgs.ultimoTexto().toStdString();
    }
    {
        // The transfer window of a cut send: no full gauge, and it says the send did not end.
        teste::RoteiroMensagens msgs;
        teste::RoteiroFtp roteiro{servido.path(), "zelvar", "s3nha"};
        roteiro.cairEm = 64 * 1024;
        teste::ServidorFtpTeste servidor(roteiro, Certificados());
        TTransferir janela;
        EXPECT_FALSE(janela.InternetEnviarGeral(Local("internet/enviar"), "/", "matriz.zip", servidor.Endereco(),
                                                "zelvar", "s3nha"));
        EXPECT_LT(janela.Progresso->value(), janela.Progresso->maximum());
        EXPECT_EQ(janela.PnTarefa->text(), " Transferência não concluída.");
    }
    // Pieces a dropped line left where the server could not be told to remove them: the next
    // send of that name removes its own, and only its own.
    Gravar(Remoto("/matriz.zip.0badf00d.parcial"), "pedaço");
    Gravar(Remoto("/filial.zip.0badf00d.parcial"), "de outro");
    teste::RoteiroMensagens msgs;
    // A new server over the same folder: the files planted above are still there, but its command
    // log starts empty, so the rename count covers just this send.
    auto servidor = Servidor();
    ASSERT_TRUE(EnviarArquivoNuvem(Local("internet/enviar"), "/", "matriz.zip", servidor->Endereco(), "zelvar", "s3nha"))
        << msgs.ultimoTexto().toStdString();
    EXPECT_EQ(Ler(Remoto("/matriz.zip")), novo);
    EXPECT_EQ(Quantos(servidor->Comandos(), "RNTO matriz.zip"), 1);
    // Nothing but the archive is left on the server of its own name, the dropped sends' pieces included.
    EXPECT_EQ(QDir(servido.path()).entryList(QDir::Files), (QStringList{"filial.zip.0badf00d.parcial", "matriz.zip"}));
}

// The send's gauge counts what reached the server: with the server taking no more after the first
// 128 KiB of 1 MiB, the gauge stays there, not near full with the rest in the station's buffers.
TEST_F(Ftp, SendGaugeCountsWhatReachedTheServer) {
    Gravar(Local("internet/enviar/matriz.zip"), QByteArray(1024 * 1024, 'n'));
    teste::RoteiroMensagens msgs;
    teste::RoteiroFtp roteiro{servido.path(), "zelvar", "s3nha"};
    // The server stops reading at an eighth of the file but keeps the connection open, so the send
    // neither ends nor fails by itself.
    roteiro.pausarEnvioEm = 128 * 1024;
    teste::ServidorFtpTeste servidor(roteiro, Certificados());
    TTransferir janela;
    janela.show();
    // Once the gauge has stood still for a second, what it shows and what the server holds are
    // read, and the user gives up.
    int ultimo = -1;
    QElapsedTimer parado;
    qint64 mostrado = -1, noServidor = -1;
    QTimer olhar;
    QObject::connect(&olhar, &QTimer::timeout, [&] {
        const int valor = janela.Progresso->value();
        // Restarts the wait while the gauge is at zero or still moving. ultimo starts at -1, so
        // the first tick comes through here too, and the timer is started before elapsed() is
        // asked.
        if (valor <= 0 || valor != ultimo) parado.start();
        ultimo = valor;
        if (parado.elapsed() < 1000) return;
        olhar.stop();
        // The gauge counts KiB, so the value is turned back into bytes to be compared with a file
        // size.
        mostrado = qint64(valor) * 1024;
        // The archive is still under its temporary name at this point, so the piece is found by
        // its pattern, not as matriz.zip.
        const QStringList partes = QDir(servido.path()).entryList({"matriz.zip.*.parcial"}, QDir::Files);
        if (!partes.isEmpty()) noServidor = QFileInfo(Remoto("/" + partes.first())).size();
        // Nothing else would end this send soon: the click makes the blocked call below return
        // false. The readings are taken before it, as cancelling may change both the gauge and the
        // file.
        janela.CancelBtn->click();
    });
    olhar.start(100);
    EXPECT_FALSE(janela.InternetEnviarGeral(Local("internet/enviar"), "/", "matriz.zip", servidor.Endereco(), "zelvar",
                                            "s3nha"));
    olhar.stop();
    ASSERT_GE(noServidor, 128 * 1024) << "the gauge never stood still";
    // What the server's system took unread and the last piece on its way may show; no more.
    EXPECT_LE(mostrado, noServidor + 48 * 1024);
    EXPECT_LT(janela.Progresso->value(), janela.Progresso->maximum());
}

// A server that refuses RNTO onto an existing name still ends with the new archive under its
// name; one that refuses every rename keeps the earlier archive and the send says why.
TEST_F(Ftp, ServerThatWillNotRenameOntoAnExistingNameStillTakesTheNewArchive) {
    using R = teste::RoteiroFtp::Renomear;
    const QByteArray anterior = Zip({{"matriz.txt", "ontem"}});
    const QByteArray novo = Zip({{"matriz.txt", "hoje"}});
    Gravar(Local("internet/enviar/matriz.zip"), novo);
    // haAnterior tells whether an archive is already on the server, envia whether the send should
    // succeed. The middle case has nothing to replace, so it shows that the way round the refusal
    // does not depend on an earlier file.
    const struct {
        const char *caso;
        R renomear;
        bool haAnterior, envia;
    } casos[] = {
        {"refuses onto an existing name", R::SemSubstituir, true, true},
        {"refuses onto an existing name, first send", R::SemSubstituir, false, true},
        {"refuses every rename", R::Nunca, true, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Deletes the served folder itself along with its content, so it has to be made again.
        // Without this the archive of one case would be found by the next and spoil the case of a
        // first send.
        QDir(servido.path()).removeRecursively();
        QDir().mkpath(servido.path());
        if (c.haAnterior) Gravar(Remoto("/matriz.zip"), anterior);
        teste::RoteiroMensagens msgs;
        teste::RoteiroFtp roteiro{servido.path(), "zelvar", "s3nha"};
        roteiro.renomear = c.renomear;
        teste::ServidorFtpTeste servidor(roteiro, Certificados());
        EXPECT_EQ(EnviarArquivoNuvem(Local("internet/enviar"), "/", "matriz.zip", servidor.Endereco(), "zelvar", "s3nha"),
                  c.envia)
            << msgs.ultimoTexto().toStdString();
        EXPECT_EQ(Ler(Remoto("/matriz.zip")), c.envia ? novo : anterior);
        // Holds for the refused send too: the piece uploaded under its temporary name must be
        // removed even when it cannot be renamed.
        EXPECT_EQ(QDir(servido.path()).entryList(QDir::Files), QStringList{"matriz.zip"});
        if (!c.envia) {
            ASSERT_EQ(msgs.mostradas.size(), 1);
            EXPECT_TRUE(msgs.ultimoTexto().contains("o servidor recusou dar ao arquivo enviado o nome matriz.zip"))
                << msgs.ultimoTexto().toStdString();
        }
    }
}

// Each way a send can fail reaches the user in Portuguese, by its cause, never with the password.
TEST_F(Ftp, SendFailuresSayTheirCauseInPortuguese) {
    Gravar(Local("internet/enviar/matriz.zip"), "conteudo");
    // Listening and closing again yields a port that was free a moment ago and has nobody on it
    // now, so a connection to it is refused at once.
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const QString semServidor = QStringLiteral("ftp://127.0.0.1:%1").arg(fechado.serverPort());
    fechado.close();
    const struct {
        const char *caso;
        bool existe, tls;
        // The password is an unusual text, so finding it in a message could not be chance. It is
        // wrong in all the cases, yet the server without TLS must be blamed for the missing TLS:
        // that refusal comes before any login.
        const char *senha, *texto;
    } casos[] = {
        {"wrong password", true, true, "S3gr3d0-errado", "o servidor recusou o usuário ou a senha"},
        {"server without TLS", true, false, "S3gr3d0-errado", "o servidor não aceita conexão segura (TLS)"},
        {"nobody listening", false, true, "S3gr3d0-errado", "o servidor não responde"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        teste::RoteiroMensagens msgs;
        // A server is started in the last case too, but the address used there is the dead port,
        // so it is not contacted.
        auto servidor = Servidor(c.tls);
        const QString host = c.existe ? servidor->Endereco() : semServidor;
        EXPECT_FALSE(EnviarArquivoNuvem(Local("internet/enviar"), "/", "matriz.zip", host, "zelvar", c.senha));
        ASSERT_EQ(msgs.mostradas.size(), 1);
        EXPECT_TRUE(msgs.ultimoTexto().contains(QString::fromUtf8(c.texto))) << msgs.ultimoTexto().toStdString();
        EXPECT_FALSE(msgs.ultimoTexto().contains(c.senha));
        EXPECT_FALSE(QFile::exists(Remoto("/matriz.zip")));
    }
}

// A file server that takes the connection and never says a word: the send gives it up as soon as
// the fetch does, says the server does not answer, and its window stays until the user is told.
TEST_F(Ftp, SilentServerIsGivenUpAsSoonBySendAsByFetchWithTheWindowUp) {
    Gravar(Local("internet/enviar/matriz.zip"), "conteudo");
    QTcpServer mudo;  // connections wait in its queue, unanswered
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    const QString host = QStringLiteral("ftp://127.0.0.1:%1").arg(mudo.serverPort());
    // The first two go through the functions that put up a transfer window themselves, the third
    // uses a window made here. The same time limit, message and window count apply to all three.
    const struct {
        const char *caso;
        std::function<bool()> transferir;
    } casos[] = {
        {"exchange send",
         [&] { return EnviarArquivoNuvem(Local("internet/enviar"), "/", "matriz.zip", host, "zelvar", "s3nha"); }},
        {"exchange fetch",
         [&] { return ReceberArquivoNuvem(Local("internet/recebido"), "/", "matriz.zip", host, "zelvar", "s3nha"); }},
        {"transfer window send",
         [&] {
             TTransferir janela;
             janela.show();
             return janela.InternetEnviarGeral(Local("internet/enviar"), "/", "matriz.zip", host, "zelvar", "s3nha");
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QStringList textos;
        int comJanela = 0;
        // The presenter runs while the message is up, which is the moment to count the visible
        // transfer windows. It holds references to variables of this pass of the loop, so the
        // previous presenter is put back as soon as the transfer returns.
        auto anterior = DefinirApresentadorMensagem([&](const PedidoMensagem &p) {
            textos << p.texto;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (dynamic_cast<TTransferir *>(w) && w->isVisible()) ++comJanela;
            return QStringLiteral("NAO");
        });
        // Meanwhile the window says what it waits for, and for how long.
        QString tarefa;
        QTimer olhar;
        olhar.setSingleShot(true);
        QObject::connect(&olhar, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *t = dynamic_cast<TTransferir *>(w); t && t->isVisible()) tarefa = t->PnTarefa->text();
        });
        // One look at 5.5 s, while the transfer is still waiting. The pattern accepts 3 to 9
        // seconds because the count may begin later than this timer and be refreshed in steps.
        olhar.start(5500);
        QElapsedTimer relogio;
        relogio.start();
        const bool ok = c.transferir();
        const qint64 ms = relogio.elapsed();
        DefinirApresentadorMensagem(anterior);
        EXPECT_TRUE(tarefa.contains(QRegularExpression(" - aguardando o servidor de arquivos há [3-9] s$")))
            << tarefa.toStdString();
        EXPECT_FALSE(ok);
        EXPECT_LT(ms, 15000);
        ASSERT_EQ(textos.size(), 1) << textos.join("\n").toStdString();
        EXPECT_TRUE(textos[0].contains("o servidor não responde")) << textos[0].toStdString();
        EXPECT_EQ(comJanela, 1);
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(dynamic_cast<TTransferir *>(w) && w->isVisible());
    }
}

}  // namespace
