// File transfer and zip routines. The maker's server and the customer's area are stood in by
// local folders named with file:// URLs; the internet test talks to a loopback listener.
#include "core/atualizacao.h"
#include "core/downloadsiniciais.h"
#include "core/rede.h"
#include "core/transferencia.h"
#include "core/variaveis.h"
#include "database/conexaobanco.h"
#include "database/ganchosbanco.h"
#include "database/zvdb.h"
#include "platform/net/transferencia.h"
#include "platform/zip/compactacao.h"
#include "support/arquivosteste.h"
#include "support/roteiro.h"
#include "support/servidorparado.h"
#include "support/testdb.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

#include <zip.h>

using namespace zv;
using teste::Gravar;
using teste::Ler;

namespace {

// An archive with the given entry names and contents, written by libzip as another archiver would.
void CriarZip(const QString &caminho, const QList<QPair<QString, QByteArray>> &entradas) {
    // libzip does not create missing folders, so the target's folder has to exist before the
    // archive is opened.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    int e = 0;
    // Truncating lets a test write the same path repeatedly and get only the new entries each
    // time.
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    ASSERT_NE(z, nullptr);
    for (const auto &[nome, dados] : entradas) {
        // libzip reads a buffer source only at zip_close, long after this turn of the loop, so
        // each entry gets its own heap copy. The final 1 hands that copy to libzip, which frees
        // it; hence malloc and not new. The extra byte keeps the allocation from being zero-sized
        // for an empty entry such as "docs/".
        auto *copia = static_cast<char *>(malloc(size_t(dados.size()) + 1));
        memcpy(copia, dados.constData(), size_t(dados.size()));
        zip_source_t *s = zip_source_buffer(z, copia, zip_uint64_t(dados.size()), 1);
        ASSERT_GE(zip_file_add(z, nome.toUtf8().constData(), s, ZIP_FL_OVERWRITE), 0);
    }
    // The archive reaches the disk only here; the calls before it just queue entries.
    ASSERT_EQ(zip_close(z), 0);
}

// The maker's server as a local folder, the internet test host as a loopback listener.
class Transferencia : public ::testing::Test {
protected:
    // Points the globals used by the transfer code at a temporary folder and a local listener,
    // then clears the internet state so that a failure remembered by an earlier test cannot decide
    // this one.
    void SetUp() override {
        ASSERT_TRUE(servidor.isValid() && local.isValid());
        // No port is given, so the system picks a free one; it is read back below for
        // PortaTesteInternet.
        ASSERT_TRUE(internet.listen(QHostAddress::LocalHost));
        hostAntes = HostArquivosFabricante;
        HostArquivosFabricante = QUrl::fromLocalFile(servidor.path()).toString();
        HostTesteInternet = QStringLiteral("127.0.0.1");
        PortaTesteInternet = internet.serverPort();
        EstadoInternet() = {};
    }
    // Only the file server's address was saved; the test host and port are set back to fixed
    // values. The state is cleared again so that no failure leaks into the next test.
    void TearDown() override {
        EstadoInternet() = {};
        HostArquivosFabricante = hostAntes;
        HostTesteInternet = QStringLiteral("www.google.com");
        PortaTesteInternet = 80;
    }
    // The path is appended as it stands, so it must begin with a slash. Local takes a relative
    // name instead.
    QString Remoto(const QString &c) const { return servidor.path() + c; }
    QString Local(const QString &n) const { return QDir(local.path()).filePath(n); }
    // The three flags are "S" or "N" strings in the order fetch, show errors, delete first. The
    // defaults fetch, report errors and keep a file that is already there.
    bool Baixar(const QString &remoto, const QString &nome, const QString &baixar = QStringLiteral("S"),
                const QString &erros = QStringLiteral("S"), const QString &apagar = QStringLiteral("N")) {
        return BaixarArquivoInternet(local.path(), remoto, nome, baixar, erros, true, nullptr, nullptr, apagar,
                                     nullptr);
    }
    QTemporaryDir servidor, local;
    QTcpServer internet;
    QString hostAntes;
};

TEST_F(Transferencia, FetchesOnceKeepsPresentFileAndSkipsWhenNotAsked) {
    teste::RoteiroMensagens msgs;
    Gravar(Remoto("/public/rel/modelo.fr3"), "v1");
    EXPECT_TRUE(Baixar("/public/rel/modelo.fr3", "modelo.fr3"));
    EXPECT_EQ(Ler(Local("modelo.fr3")), "v1");
    EXPECT_EQ(ResultadoTransferencia, "S");

    // Present and not deleted first: no internet test, no transfer.
    internet.close();
    // The server now holds other contents, so reading "v1" afterwards proves that the local copy
    // was not replaced.
    Gravar(Remoto("/public/rel/modelo.fr3"), "v2");
    EXPECT_TRUE(Baixar("/public/rel/modelo.fr3", "modelo.fr3"));
    EXPECT_EQ(Ler(Local("modelo.fr3")), "v1");

    // Show errors with fetch "N": a missing file is not fetched and still counts as done.
    EXPECT_TRUE(Baixar("/public/rel/outro.fr3", "outro.fr3", QStringLiteral("N")));
    EXPECT_FALSE(QFile::exists(Local("outro.fr3")));
    EXPECT_TRUE(msgs.mostradas.isEmpty());
}

TEST_F(Transferencia, DeleteFirstFetchesAgain) {
    teste::RoteiroMensagens msgs;
    Gravar(Local("tabela.txt"), "velho");
    Gravar(Remoto("/public/tabela.txt"), "novo");
    // With the last flag at "N" the old local file would have satisfied the call, as in the test
    // before; "S" makes it give way to the server's copy.
    EXPECT_TRUE(Baixar("/public/tabela.txt", "tabela.txt", "S", "N", "S"));
    EXPECT_EQ(Ler(Local("tabela.txt")), "novo");
}

TEST_F(Transferencia, FailedDownloadSaysWhereAndWhyAndLeavesNothing) {
    teste::RoteiroMensagens msgs;
    EXPECT_FALSE(Baixar("/public/falta.zip", "falta.zip"));
    EXPECT_EQ(ResultadoTransferencia, "N");
    // A failed download must not leave an empty or partial file, because a later call would take
    // it as present and skip the fetch.
    EXPECT_FALSE(QFile::exists(Local("falta.zip")));
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.mostradas[0].tipo, "STOP");
    EXPECT_EQ(msgs.mostradas[0].cor, 187u);
    // The file server by its name and its own answer; no "internet", no maker's area.
    EXPECT_TRUE(msgs.ultimoTexto().contains("não consegui baixar o arquivo (falta.zip) do servidor de arquivos (",
                                            Qt::CaseInsensitive)) << msgs.ultimoTexto().toStdString();
    // The reason at the end names the path on the server, not the local target.
    EXPECT_TRUE(msgs.ultimoTexto().endsWith("arquivo não encontrado: /public/falta.zip."))
        << msgs.ultimoTexto().toStdString();
    EXPECT_FALSE(msgs.ultimoTexto().contains("internet")) << msgs.ultimoTexto().toStdString();
}

TEST_F(Transferencia, DamagedZipIsNotKept) {
    teste::RoteiroMensagens msgs;
    CriarZip(Remoto("/public/pacote.zip"), {{"a.txt", QByteArray(5000, 'a')}});
    QByteArray dados = Ler(Remoto("/public/pacote.zip"));
    // Half the file still transfers without error, but a zip keeps its directory at the end, so
    // the cut copy cannot be opened. The refusal therefore comes from checking the contents.
    Gravar(Remoto("/public/pacote.zip"), dados.left(dados.size() / 2));
    EXPECT_FALSE(Baixar("/public/pacote.zip", "pacote.zip"));
    EXPECT_FALSE(QFile::exists(Local("pacote.zip")));
}

TEST_F(Transferencia, NoInternetAsksWhetherToKeepTrying) {
    // The scripted "NAO" answers the question to keep trying, which ends the retry loop.
    teste::RoteiroMensagens msgs({"NAO"});
    // The folder does not exist, which makes the file server unreachable without any network.
    HostArquivosFabricante = QUrl::fromLocalFile(servidor.filePath("falta")).toString();
    EXPECT_FALSE(VerificaInternet(true, QStringLiteral("sem internet")));
    // The caller's own text comes first and the question second.
    ASSERT_EQ(msgs.mostradas.size(), 2);
    EXPECT_EQ(msgs.mostradas[0].texto, "sem internet");
    EXPECT_EQ(msgs.mostradas[1].tipo, "?");
    EXPECT_TRUE(msgs.mostradas[1].texto.endsWith("com a internet deseja que continue tentando ? "));
    // Without force nothing is tried.
    EXPECT_TRUE(VerificaInternet(false, QStringLiteral("sem internet")));
    EXPECT_EQ(msgs.mostradas.size(), 2);
}

TEST_F(Transferencia, ReachableInternetPassesSilently) {
    teste::RoteiroMensagens msgs;
    EXPECT_TRUE(VerificaInternet(true, QStringLiteral("sem internet")));
    EXPECT_TRUE(msgs.mostradas.isEmpty());
}

TEST_F(Transferencia, ReportTemplatesAreFetchedAndUnzippedFlat) {
    teste::RoteiroMensagens msgs;
    // The fixture does not restore these two globals, so the test saves them and puts them back at
    // its end.
    const QStringList antes{UnidadeSistema, PastaSistema};
    // Splits the temporary folder into the unit and folder globals from which the install routines
    // build their targets, so everything they write lands under local.
    DividirPastaSistema(local.path(), UnidadeSistema, PastaSistema);
    CriarZip(Remoto("/public/basearq/fr3.zip"), {{"fr3/centroresultadoanalitica.fr3", "a"},
                                                 {"fr3/estoque/listagemdecustosstoque27.fr3", "b"},
                                                 {"fr3/zelvar.ini", "c"}});
    // An old template is in place beforehand to show that unzipping overwrites it, unlike a plain
    // download, which keeps a present file.
    Gravar(Local("fastreport/centroresultadoanalitica.fr3"), "antigo");
    InstalarModelosFastReport();
    EXPECT_EQ(Ler(Local("fastreport/centroresultadoanalitica.fr3")), "a");
    // The entry lay in fr3/estoque inside the archive; its folders are dropped and only the base
    // name is used.
    EXPECT_EQ(Ler(Local("fastreport/listagemdecustosstoque27.fr3")), "b");
    EXPECT_FALSE(QFileInfo::exists(Local("fastreport/fr3")));
    EXPECT_FALSE(QFileInfo::exists(Local("fastreport/zelvar.ini")));  // only templates
    EXPECT_TRUE(QFile::exists(Local("fr3.zip")));  // kept
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    UnidadeSistema = antes[0];
    PastaSistema = antes[1];
}

TEST(DownloadsIniciais, PicturePackagesByModule) {
    const auto nomes = [](const QString &modulo) {
        QStringList r;
        for (const PacoteImagens &p : PacotesImagens(modulo)) r << p.pacote;
        return r;
    };
    // These packages come with each module tried here. The comparisons are on whole lists, so the
    // order counts too.
    const QStringList sempre{"caixa", "control", "boletologo", "erp", "frentedecaixa", "padaria", "relatorio", "zelvar"};
    EXPECT_EQ(nomes("Zelvar Desktop Zoza Fiscal"), sempre);
    // The module's own package goes in third place, after "control", and not at the end.
    EXPECT_EQ(nomes("VIREL"), QStringList({"caixa", "control", "virel", "boletologo", "erp", "frentedecaixa", "padaria",
                                           "relatorio", "zelvar"}));
    EXPECT_EQ(nomes("virel"), sempre);  // case-sensitive
    EXPECT_TRUE(nomes("Zelvar Desktop Cindora").contains("gourmet"));
    // For this module the extra package does come last.
    EXPECT_EQ(nomes("PRODUCAO").last(), "producao");
}

TEST_F(Transferencia, PicturePackagesUnzipIntoTheirFoldersAndLeaveNoZip) {
    teste::RoteiroMensagens msgs;
    const QStringList antes{UnidadeSistema, PastaSistema};
    DividirPastaSistema(local.path(), UnidadeSistema, PastaSistema);
    // NomeModulo is shared by the whole program and decides which packages are fetched, so its
    // text is saved and restored.
    const QString moduloAntes = NomeModulo.text();
    NomeModulo.setText("Zelvar Desktop Zoza Fiscal");
    // One archive is made for each package the routine will ask for, under a folder of the same
    // name. Each holds one picture and two entries that must be filtered out, one of them without
    // an extension.
    for (const PacoteImagens &p : PacotesImagens(NomeModulo.text()))
        CriarZip(Remoto("/public/btn/" + p.pacote + "/" + p.pacote + ".zip"),
                 {{"img/" + p.pacote + "1.bmp", "x"}, {"fabricante.ini", "y"}, {"zelvar", "z"}});
    InstalarImagensBotoes();
    // Only pictures leave a picture package.
    EXPECT_EQ(QDir(Local("btn/control")).entryList(QDir::Files), QStringList{"control1.bmp"});
    EXPECT_EQ(Ler(Local("btn/control/control1.bmp")), "x");
    EXPECT_EQ(Ler(Local("btn/zelvar/zelvar1.bmp")), "x");
    // A picture package's zip is removed after use, while the templates' fr3.zip is kept.
    EXPECT_FALSE(QFile::exists(Local("btn/control/control.zip")));
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    NomeModulo.setText(moduloAntes);
    UnidadeSistema = antes[0];
    PastaSistema = antes[1];
}

TEST_F(Transferencia, WithoutTheMakersAddressNothingIsTriedOrAsked) {
    teste::RoteiroMensagens msgs;
    const QStringList antes{UnidadeSistema, PastaSistema};
    DividirPastaSistema(local.path(), UnidadeSistema, PastaSistema);
    // An empty address means that no file server is configured, which must end each routine before
    // any internet test.
    HostArquivosFabricante.clear();
    internet.close();  // an internet test would now ask
    InstalarImagensBotoes();
    InstalarModelosFastReport();
    // Baixar asks for errors to be shown by default, yet this failure is reported only through the
    // return value and ResultadoTransferencia.
    EXPECT_FALSE(Baixar("/public/rel/modelo.fr3", "modelo.fr3"));
    EXPECT_EQ(ResultadoTransferencia, "N");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << msgs.ultimoTexto().toStdString();
    UnidadeSistema = antes[0];
    PastaSistema = antes[1];
}

// The internet test asks the configured file server, whatever its scheme, and not the outside
// test host: a closed network may reach its own file server and nothing else.
TEST_F(Transferencia, InternetTestAsksTheFileServerItself) {
    internet.close();  // the outside test host refuses
    // Listening and closing again yields a port number that was just free, so connections to it
    // are refused at once.
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const QString portaFechada = QString::number(fechado.serverPort());
    fechado.close();
    const struct {
        const char *caso;
        QString endereco;
        bool responde;
    } casos[] = {
        {"pasta", QUrl::fromLocalFile(servidor.path()).toString(), true},
        {"pasta ausente", QUrl::fromLocalFile(servidor.filePath("falta")).toString(), false},
        {"ftp recusado", "ftp://127.0.0.1:" + portaFechada, false},
        {"https recusado", "https://127.0.0.1:" + portaFechada, false},
    };
    for (const auto &c : casos) {
        // The state remembers earlier results, so without this reset one case could decide the
        // next.
        EstadoInternet() = {};
        HostArquivosFabricante = c.endereco;
        // One "NAO" is enough: a case that fails asks once and stops.
        teste::RoteiroMensagens msgs({"NAO"});
        EXPECT_EQ(VerificaInternet(true, QString()), c.responde) << c.caso;
        // Messages must be absent exactly when the server answers, so the same flag serves both
        // checks.
        EXPECT_EQ(msgs.mostradas.isEmpty(), c.responde) << c.caso << ": " << msgs.ultimoTexto().toStdString();
    }
    // With no file server configured the test host is still what is asked.
    EstadoInternet() = {};
    // The local listener was closed above, so the fallback to the test host now fails, which shows
    // that it was really asked.
    HostArquivosFabricante.clear();
    teste::RoteiroMensagens msgs({"NAO"});
    EXPECT_FALSE(VerificaInternet(true, QString()));
}

// A file server that does not answer costs the start one short notice, in Portuguese: the
// picture packages, the templates, the fiscal schemas and the update check are skipped for the
// session, and nothing waits long for it. Downloads the user asks for later still try.
TEST_F(Transferencia, FileServerThatDoesNotAnswerCostsOneNoticeForTheSession) {
    const QStringList antes{UnidadeSistema, PastaSistema};
    DividirPastaSistema(local.path(), UnidadeSistema, PastaSistema);
    // The files really exist in the working folder, while the cases point elsewhere. Whatever is
    // missing later was therefore skipped, not absent from the server.
    for (const PacoteImagens &p : PacotesImagens(NomeModulo.text()))
        CriarZip(Remoto("/public/btn/" + p.pacote + "/" + p.pacote + ".zip"), {{p.pacote + "1.bmp", "x"}});
    Gravar(Remoto("/public/rel/modelo.fr3"), "modelo");
    Gravar(Remoto("/public/desktop/SpedDesktop.versao"), "9.0.0-0");
    // A server that takes the connection and never says a word, and one that refuses it.
    QTcpServer mudo, fechado;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const QString portaFechada = QString::number(fechado.serverPort());
    fechado.close();
    const struct {
        const char *caso;
        QString endereco;
    } casos[] = {
        {"mudo", "ftp://127.0.0.1:" + QString::number(mudo.serverPort())},
        {"recusa", "ftp://127.0.0.1:" + portaFechada},
        {"pasta ausente", QUrl::fromLocalFile(servidor.filePath("falta")).toString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EstadoInternet() = {};
        HostArquivosFabricante = c.endereco;
        // No answers are scripted, because this path must show a notice and never a question.
        teste::RoteiroMensagens msgs;
        QElapsedTimer relogio;
        relogio.start();
        for (int vez = 0; vez < 2; ++vez) {  // at the start and again at the login
            InstalarImagensBotoes();
            InstalarModelosFastReport();
            BaixarSchemasNfe();
            // An empty string stands for "no published version known".
            EXPECT_EQ(VersaoPublicadaFabricante("SpedDesktop"), "");
        }
        // The limit covers both rounds and all four routines together, so a silent server may cost
        // one short wait but not one for each file.
        EXPECT_LT(relogio.elapsed(), 10000);
        // The first failure is remembered in the state, so the other routines and the whole second
        // round stay quiet.
        ASSERT_EQ(msgs.mostradas.size(), 1) << msgs.ultimoTexto().toStdString();
        const PedidoMensagem &aviso = msgs.mostradas[0];
        EXPECT_NE(aviso.tipo, "?");
        EXPECT_TRUE(aviso.texto.startsWith("O servidor de arquivos (")) << aviso.texto.toStdString();
        EXPECT_TRUE(aviso.texto.contains("não respondeu")) << aviso.texto.toStdString();
        // These are pieces of the transport's own English error texts, which must not reach the
        // user.
        for (const char *ingles : {"Failed", "Couldn't", "timed out", "connect"})
            EXPECT_FALSE(aviso.texto.contains(ingles)) << aviso.texto.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Local("btn/control/control1.bmp")));
        EXPECT_FALSE(QFileInfo::exists(Local("fr3.zip")));
    }

    // Back in the same session: the start's downloads stay skipped, a download asked for works.
    HostArquivosFabricante = QUrl::fromLocalFile(servidor.path()).toString();
    teste::RoteiroMensagens msgs;
    InstalarImagensBotoes();
    EXPECT_FALSE(QFileInfo::exists(Local("btn/control/control1.bmp")));
    // A download the user asks for does not consult the remembered failure, so it succeeds in the
    // same session in which the pictures were just skipped.
    EXPECT_TRUE(Baixar("/public/rel/modelo.fr3", "modelo.fr3"));
    EXPECT_EQ(Ler(Local("modelo.fr3")), "modelo");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << msgs.ultimoTexto().toStdString();
    // A new session asks it again, and it answers.
    EstadoInternet() = {};
    InstalarImagensBotoes();
    EXPECT_TRUE(QFileInfo::exists(Local("btn/control/control1.bmp")));
    EXPECT_EQ(VersaoPublicadaFabricante("SpedDesktop"), "9.0.0-0");
    UnidadeSistema = antes[0];
    PastaSistema = antes[1];
}

TEST_F(Transferencia, ABatchThatGetsNothingStopsAtTheFirstNotice) {
    teste::RoteiroMensagens msgs;
    const QStringList remotos{"/public/s/a.xsd", "/public/s/b.xsd", "/public/s/c.xsd"};
    const QStringList locais{Local("a.xsd"), Local("b.xsd"), Local("c.xsd")};
    // None of the three files exists, so the first failure ends the batch: one message instead of
    // three.
    EXPECT_FALSE(ReceberVariosArquivosFtp(remotos, locais));
    EXPECT_EQ(msgs.mostradas.size(), 1) << msgs.ultimoTexto().toStdString();
    // Once one came, each missing file is told.
    Gravar(Remoto("/public/s/a.xsd"), "a");
    // The recorded messages pile up, so the list is emptied before the second count.
    msgs.mostradas.clear();
    // The first file arrives, which shows that the server works, so b and c are each tried and
    // each reported: two messages. The result is still false because the batch is incomplete.
    EXPECT_FALSE(ReceberVariosArquivosFtp(remotos, locais));
    EXPECT_EQ(Ler(Local("a.xsd")), "a");
    EXPECT_EQ(msgs.mostradas.size(), 2);
}

TEST(Zip, ExtractsFlatOverwritingAndRefusesEscapingNames) {
    QTemporaryDir d;
    const QString destino = d.filePath("destino");
    Gravar(destino + "/leiame.txt", "antigo");
    // "docs/" is a bare folder entry; it must neither create a folder nor make the extraction
    // fail.
    CriarZip(d.filePath("a.zip"), {{"docs/", {}}, {"docs/sub/leiame.txt", "novo"}, {"raiz.txt", "r"}});
    QString erro;
    ASSERT_TRUE(zip::ExtrairPlano(d.filePath("a.zip"), destino, erro)) << erro.toStdString();
    EXPECT_EQ(Ler(destino + "/leiame.txt"), "novo");
    EXPECT_EQ(Ler(destino + "/raiz.txt"), "r");
    EXPECT_FALSE(QFileInfo::exists(destino + "/docs"));

    // A filter writes only what it accepts; an archive without any of it is an error.
    const auto soRaiz = [](const QString &base) { return base == "raiz.txt"; };
    ASSERT_TRUE(zip::ExtrairPlano(d.filePath("a.zip"), d.filePath("so"), erro, soRaiz)) << erro.toStdString();
    EXPECT_EQ(QDir(d.filePath("so")).entryList(QDir::Files), QStringList{"raiz.txt"});
    // Writing nothing counts as a failure, so a caller can tell an archive without the wanted file
    // from a successful extraction.
    EXPECT_FALSE(zip::ExtrairPlano(d.filePath("a.zip"), d.filePath("nada"), erro,
                                   [](const QString &base) { return base == "outro.pdf"; }));

    // Covers a leading parent step, an absolute path, a parent step hidden behind a folder and the
    // backslash form.
    for (const QString &mau : {QStringLiteral("../fora.txt"), QStringLiteral("/tmp/abs.txt"),
                               QStringLiteral("a/../../fora.txt"), QStringLiteral("..\\fora.txt")}) {
        // The good entry comes first on purpose: code that checked each name just before writing
        // it would already have written bom.txt when it met the bad one.
        CriarZip(d.filePath("m.zip"), {{"bom.txt", "b"}, {mau, "x"}});
        erro.clear();
        EXPECT_FALSE(zip::ExtrairPlano(d.filePath("m.zip"), d.filePath("m"), erro)) << mau.toStdString();
        EXPECT_FALSE(QFileInfo::exists(d.filePath("m/bom.txt"))) << "nothing is written before the check";
    }
}

TEST(Zip, CompactarAccumulatesAndDescompactarReportsDamage) {
    teste::RoteiroMensagens msgs;
    QTemporaryDir d;
    Gravar(d.filePath("f/a.xml"), "a");
    Gravar(d.filePath("f/b.xml"), "b");
    Gravar(d.filePath("f/c.txt"), "c");
    const QString arquivo = d.filePath("anexos.zip");
    EXPECT_TRUE(CompactarArquivos(d.filePath("f/*.xml"), arquivo));
    // The second call adds to the archive made by the first, so all three names must be listed.
    EXPECT_TRUE(CompactarArquivos(d.filePath("f/c.txt"), arquivo));
    QString erro;
    // The names are stored without the source folder: f/a.xml becomes a.xml.
    EXPECT_EQ(zip::NomesArquivo(arquivo, erro), QStringList({"a.xml", "b.xml", "c.txt"}));
    // A name that matches no file returns false without a message; the check for no messages
    // further down covers this call too.
    EXPECT_FALSE(CompactarArquivos(d.filePath("f/falta.txt"), arquivo));

    EXPECT_TRUE(DescompactarArquivo(d.path(), "anexos.zip", d.filePath("saida")));
    EXPECT_EQ(Ler(d.filePath("saida/c.txt")), "c");
    EXPECT_TRUE(msgs.mostradas.isEmpty());

    Gravar(d.filePath("ruim.zip"), "isto não é um zip");
    QLineEdit campo;
    // The optional widget belongs to the field the file came from; after the failure it must have
    // been made read-only.
    EXPECT_FALSE(DescompactarArquivo(d.path(), "ruim.zip", d.filePath("saida"), &campo));
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.mostradas[0].tipo, "STOP");
    EXPECT_TRUE(msgs.ultimoTexto().contains("não consegui descompactar o arquivo (ruim.zip)", Qt::CaseInsensitive));
    EXPECT_TRUE(campo.isReadOnly());
}

TEST_F(Transferencia, CustomerAreaChecksEverySettingThenRoundTrips) {
    teste::RoteiroMensagens msgs;
    CriarZip(Local("anexo.zip"), {{"atividade.txt", "conteúdo"}});
    // The original bytes are kept in memory, since the local file is deleted before it is fetched
    // back.
    const QByteArray anexo = Ler(Local("anexo.zip"));
    // Both the address and the password are empty. Each gets its own message in the same call, in
    // that order, and nothing is sent.
    EXPECT_FALSE(EnviarArquivoNuvem(local.path(), "/anexos", "anexo.zip", "", "login", ""));
    ASSERT_EQ(msgs.mostradas.size(), 2);
    EXPECT_TRUE(msgs.mostradas[0].texto.endsWith("qual o endereço na web para armazenar os arquivos !!!"));
    EXPECT_TRUE(msgs.mostradas[1].texto.endsWith("qual a senha na web para armazenar os arquivos !!!"));
    EXPECT_FALSE(QFile::exists(Remoto("/anexos/anexo.zip")));

    msgs.mostradas.clear();
    const QString host = QUrl::fromLocalFile(servidor.path()).toString();
    EXPECT_TRUE(EnviarArquivoNuvem(local.path(), "/anexos", "anexo.zip", host, "login", "senha"));
    EXPECT_EQ(Ler(Remoto("/anexos/anexo.zip")), anexo);
    // A present file could satisfy the fetch by itself, so the local copy is removed first and its
    // return proves a real transfer.
    QFile::remove(Local("anexo.zip"));
    EXPECT_TRUE(ReceberArquivoNuvem(local.path(), "/anexos", "anexo.zip", host, "login", "senha"));
    EXPECT_EQ(Ler(Local("anexo.zip")), anexo);
    EXPECT_TRUE(RemoverArquivoNuvem("/anexos", "anexo.zip", host, "login", "senha"));
    EXPECT_FALSE(QFile::exists(Remoto("/anexos/anexo.zip")));
    EXPECT_TRUE(msgs.mostradas.isEmpty());
}

TEST(Rede, ServerWithoutTlsOrHostileNamesIsRefused) {
    QString erro;
    // Each refused host must return an empty URL and also fill erro; it is cleared on each turn so
    // that an old text cannot pass the check.
    for (const QString &host : {QStringLiteral("http://arquivos.exemplo"), QStringLiteral("telnet://x"),
                                QStringLiteral("")}) {
        erro.clear();
        EXPECT_TRUE(net::UrlTransferencia({host, {}, {}}, "/public/a.zip", erro).isEmpty()) << host.toStdString();
        EXPECT_FALSE(erro.isEmpty());
    }
    // A line break in the path could end one command and begin another in a line-based protocol
    // such as FTP, so no URL is built at all.
    EXPECT_TRUE(net::UrlTransferencia({"arquivos.exemplo", {}, {}}, "/public/a\r\nDELE x", erro).isEmpty());
    EXPECT_TRUE(net::UrlTransferencia({"arquivos.exemplo", {}, {}}, "/public/../etc/passwd", erro).isEmpty());
    // A host without a scheme gets https, and the space in the name is percent-encoded.
    EXPECT_EQ(net::UrlTransferencia({"arquivos.exemplo", {}, {}}, "/public/modelo nota.fr3", erro),
              "https://arquivos.exemplo/public/modelo%20nota.fr3");
    // The fourth member supplies the scheme when the host carries none, which is how plain FTP is
    // chosen explicitly.
    EXPECT_EQ(net::UrlTransferencia({"ftp.cliente", "", "", "ftp"}, "/a/b.zip", erro), "ftp://ftp.cliente/a/b.zip");
}

TEST(Rede, ValidaEmailCases) {
    // Messages begin with this nickname, which the checks below rely on.
    ApelidoUsuario = QStringLiteral("ANA");
    // A blank text passes only when the field is optional, and spaces alone count as blank. A
    // semicolon separates addresses; a comma is refused with the same text as an accented letter.
    struct Caso {
        const char *texto;
        bool obrigatorio, aceito;
        const char *fimUltima;  // end of the last message, or "" when none
    } casos[] = {
        {"", false, true, ""},
        {"  ", true, false, " email não pode ficar em branco !!!"},
        {"a@b.com;c@d.com", true, true, ""},
        {"joão@b.com", false, false, "caracter especial ou acentuado são permitidos!!!"},
        {"a@b.com, c@d.com", false, false, "caracter especial ou acentuado são permitidos!!!"},
        {"d'avila@b.com", false, false, " não é permitido usar [ apostrofo ] por favor verifique !!!"},
        {"semarroba.com", false, false, " formato do email incorreto !!!"},
    };
    for (const Caso &c : casos) {
        // A fresh recorder for each case keeps the messages of one from counting in the next.
        teste::RoteiroMensagens msgs;
        EXPECT_EQ(ValidaEmail(QString::fromUtf8(c.texto), c.obrigatorio), c.aceito) << c.texto;
        if (!*c.fimUltima) {
            EXPECT_TRUE(msgs.mostradas.isEmpty()) << c.texto;
        } else {
            EXPECT_TRUE(msgs.ultimoTexto().startsWith("ANA")) << c.texto;
            EXPECT_TRUE(msgs.ultimoTexto().endsWith(QString::fromUtf8(c.fimUltima))) << c.texto;
        }
    }
}

// The reconnection asks the connection layer's one question, in plain words: "SIM" tries on until
// the server is back; "NAO" ends the action in hand (false), never the program, and the same
// action asks no second time.
TEST(Rede, ReconnectAsksUntilTheServerAnswersAndNaoEndsTheActionOnly) {
    ZV_REQUER_SERVIDOR();
    ConexaoBanco c(QStringLiteral("zv_teste_reconecta"));
    teste::ApontarServidorParado(c);
    // The stopped server's port is kept, because the first half of the test changes c.Porta and
    // the second half needs the dead port again.
    const int portaFechada = c.Porta;
    ASSERT_NE(portaFechada, 0);
    // The wait between attempts is replaced by nothing, so the retries cost no time.
    auto espera = DefinirEspera([](int) {});

    QStringList perguntas;
    auto anterior = DefinirApresentadorMensagem([&](const PedidoMensagem &p) {
        perguntas << p.texto;
        EXPECT_EQ(p.tipo, "?");
        // The port is switched while the second question is being answered, so the attempt that
        // follows this "SIM" connects. That gives exactly two questions.
        if (perguntas.size() == 2) c.Porta = qEnvironmentVariable("ZV_TEST_DB_PORT").toInt();  // the server is back
        return QStringLiteral("SIM");
    });
    EXPECT_TRUE(ReconectaConexao(c));
    EXPECT_TRUE(c.Conectado());
    ASSERT_EQ(perguntas.size(), 2);
    for (const QString &p : perguntas) {
        // Nobody logged in here: the text stands alone, with a capital.
        EXPECT_TRUE(p.contains("servidor de banco de dados não responde.")) << p.toStdString();
        EXPECT_TRUE(p.endsWith("Devo continuar tentando ?")) << p.toStdString();
        EXPECT_FALSE(p.contains("Can't connect")) << p.toStdString();
    }

    // A "NAO" ends the action: false, the program goes on, and nothing more is asked.
    c.Desconectar();
    // The connection now works, so it has to be closed and pointed back at the dead port before
    // the refusal can be tried.
    c.Porta = portaFechada;
    perguntas.clear();
    // The returned presenter is not kept here: it is the one from the first half, and anterior
    // already holds the original.
    DefinirApresentadorMensagem([&](const PedidoMensagem &p) {
        perguntas << p.texto;
        return QStringLiteral("NAO");
    });
    // An attempt to end the program would throw here and fail the test instead of stopping the
    // whole run.
    auto encerrar = DefinirEncerramento([](int) { throw std::runtime_error("encerrado"); });
    EXPECT_FALSE(ReconectaConexao(c));
    // The second call must return false from the remembered refusal, without asking again, so the
    // count stays at 1.
    EXPECT_FALSE(ReconectaConexao(c));
    EXPECT_EQ(perguntas.size(), 1);
    DefinirEncerramento(encerrar);
    DefinirApresentadorMensagem(anterior);
    DefinirEspera(espera);
    // Drops the remembered refusal; otherwise a later reconnection in the same process would give
    // up without a question.
    EsquecerDesistencia();
}

}  // namespace
