// The program update: version order, the published checksum, and what reaches the updater.
#include "core/atualizacao.h"
#include "core/rede.h"
#include "core/variaveis.h"
#include "database/ganchosbanco.h"
#include "platform/zip/compactacao.h"
#include "shell/atualizarversao.h"
#include "shell/frames.h"
#include "platform/comum/eabort.h"
#include "support/roteiro.h"
#include "support/usuario.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zip.h>

using namespace zv;

namespace {

// Each row gives the sign of a against b, or nullopt when a side cannot be read, so an unreadable
// version counts neither as older nor as newer. Parts compare as numbers: in 5.0.1-12 against
// 5.0.1-3 the last part decides, 12 > 3, where a text comparison would put "12" first.
TEST(Versoes, ComparedPartByPart) {
    struct Caso {
        const char *a, *b;
        std::optional<int> r;
    } casos[] = {
        {"1.2.3-4", "1.2.3-4", 0},
        {"1.9.9-9", "2.0.0-0", -1},
        {"5.00.010-0", "5.01.000-0", -1},  // the weighted sum makes these two equal
        {"5.0.1-12", "5.0.1-3", 1},
        {"", "1.0.0-0", std::nullopt},
        {"a.b.c-d", "1.0.0-0", std::nullopt},
    };
    for (const Caso &c : casos) EXPECT_EQ(CompararVersoes(c.a, c.b), c.r) << c.a << " x " << c.b;
}

// An Ed25519 key pair: signs bytes, gives its public half in PEM.
struct ParDeChaves {
    // A fresh pair is made for each object, so no private key is kept in the tests. The object
    // owns the key and frees it in its destructor; pass it by reference, because an implicit copy
    // would hold the same pointer and free it a second time.
    ParDeChaves() : chave(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}
    ~ParDeChaves() { EVP_PKEY_free(chave); }
    QByteArray Publica() const {
        BIO *bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, chave);
        char *dados = nullptr;
        const long n = BIO_get_mem_data(bio, &dados);
        // BIO_get_mem_data points into the BIO's own buffer, so the bytes are copied here, before
        // BIO_free releases them.
        const QByteArray pem(dados, n);
        BIO_free(bio);
        return pem;
    }
    QByteArray Assinar(const QByteArray &dados) const {
        EVP_MD_CTX *ctx = EVP_MD_CTX_new();
        // An Ed25519 signature is 64 bytes long. n goes into EVP_DigestSign as the room available
        // and comes out as the length written.
        size_t n = 64;
        QByteArray assinatura(int(n), '\0');
        // The digest argument must stay null: Ed25519 does its own hashing and signs the whole
        // message in one call, so there is no update step to feed it in pieces.
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, chave);
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(assinatura.data()), &n,
                       reinterpret_cast<const unsigned char *>(dados.constData()), size_t(dados.size()));
        EVP_MD_CTX_free(ctx);
        return assinatura.left(int(n));
    }
    EVP_PKEY *chave;
};

// The installation folder, the maker's server as a local folder and a reachable internet test.
class Atualizacao : public ::testing::Test {
protected:
    void SetUp() override {
        homeAntes = qgetenv("ZELVAR_HOME");
        // The variable is set first, before the key is written and before ProgramaAtualizador() is
        // asked for a path.
        qputenv("ZELVAR_HOME", QFile::encodeName(instalacao.path()));
        ASSERT_TRUE(GravarChaveAtualizacao(fabricante.Publica()));
        ASSERT_TRUE(instalacao.isValid() && servidor.isValid());
        // No port is given, so the system picks a free one, which serverPort() then reports.
        // Listening is enough for a connection test to succeed.
        ASSERT_TRUE(internet.listen(QHostAddress::LocalHost));
        HostTesteInternet = QStringLiteral("127.0.0.1");
        PortaTesteInternet = internet.serverPort();
        // TearDown restores these by index, so the order here and there must stay the same.
        antes = {UnidadeSistema, PastaSistema, HostArquivosFabricante};
        // The temporary path is split over the two globals that later reach the updater as its
        // first two arguments.
        DividirPastaSistema(instalacao.path(), UnidadeSistema, PastaSistema);
        // A file URL lets the download code run against a plain folder, with no HTTP server in the
        // test.
        HostArquivosFabricante = QUrl::fromLocalFile(servidor.path()).toString();
        servicosAntes = ServicosDeAtualizacao();
        // Answers the announced version from the fixture's fields. irmaosPublicados starts empty,
        // so a test in which a sibling's version is asked for without an entry there fails at the
        // EXPECT.
        ServicosDeAtualizacao().versaoPublicada = [this](const QString &chave) {
            if (chave == "SpedDesktop") return publicada;
            // A sibling's is asked only once its installed version is known.
            EXPECT_TRUE(irmaosPublicados.contains(chave)) << chave.toStdString();
            return irmaosPublicados.value(chave);
        };
        // Starts nothing: it records the call and reports success. In iniciado, index 0 is the
        // updater's path, 1 and 2 are the two parts of the installation folder and 3 is the
        // package name.
        ServicosDeAtualizacao().iniciarAtualizador = [this](const QString &p, const QStringList &a, QString &) {
            iniciado = QStringList{p} + a;
            return true;
        };
        // An empty executable file is enough, because the stub above never runs it. It has to
        // exist: with no updater installed, the update stops before it fetches anything.
        QFile atualizador(ProgramaAtualizador());
        ASSERT_TRUE(atualizador.open(QIODevice::WriteOnly));
        atualizador.setPermissions(atualizador.permissions() | QFileDevice::ExeOwner);
        // The sibling programs are current.
        for (const char *irmao : {"zelvardesktopfinanceiro", "zelvardesktoprelatorio"}) {
            // Written now, these files carry today's date, so they are left alone. A sibling with
            // no recorded version and a date in 2024 is fetched again, as the test of old siblings
            // shows.
            QFile f(instalacao.filePath(irmao));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("atual");
        }
    }
    void TearDown() override {
        qputenv("ZELVAR_HOME", homeAntes);
        UnidadeSistema = antes[0];
        PastaSistema = antes[1];
        HostArquivosFabricante = antes[2];
        ServicosDeAtualizacao() = servicosAntes;
        HostTesteInternet = QStringLiteral("www.google.com");
        PortaTesteInternet = 80;
    }
    // Publishes the package with a checksum of the given bytes (its own when empty), signed by
    // the maker's key.
    // `extras`: more entries of the package, as (name in the archive, content).
    void Publicar(QByteArray somaDe = {}, const QString &pacote = "zelvardesktopsped",
                  const QString &programa = "zelvardesktopsped.exe",
                  const QList<std::pair<const char *, QByteArray>> &extras = {}) {
        QDir().mkpath(servidor.filePath("public/desktop"));
        // The program is built in the installation folder under its entry name, zipped and then
        // removed. An installed program of the same name is therefore overwritten and lost, and a
        // test that needs it must write it again after calling Publicar.
        QFile exe(instalacao.filePath(programa));
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        exe.write("programa novo");
        exe.close();
        const QString zip = servidor.filePath("public/desktop/" + pacote + ".zip");
        // A second call would otherwise add to the archive left by the first, and its extra
        // entries would stay in the package.
        QFile::remove(zip);
        QString erro;
        ASSERT_TRUE(zip::AdicionarArquivos(zip, {exe.fileName()}, erro));
        exe.remove();
        // The list must outlive zip_close: zip_source_buffer is told not to free the data, keeps a
        // pointer to it, and libzip reads it when the archive is closed.
        QList<std::pair<QByteArray, QByteArray>> entradas;
        // The signed version travels as an entry named after the package: zelvardesktopsped.versao
        // holding "9.9.9-9" and a line break by default. An empty versaoPacote leaves the entry
        // out, which gives a package with no version.
        if (!versaoPacote.isEmpty()) entradas.append({pacote.toUtf8() + ".versao", versaoPacote + "\n"});
        for (const auto &[nome, dados] : extras) entradas.append({QByteArray(nome), dados});
        if (!entradas.isEmpty()) {
            // libzip writes the names as given, "../" and all.
            zip_t *z = zip_open(QFile::encodeName(zip).constData(), 0, nullptr);
            ASSERT_NE(z, nullptr);
            for (const auto &[nome, dados] : entradas) {
                zip_source_t *fonte = zip_source_buffer(z, dados.constData(), zip_uint64_t(dados.size()), 0);
                ASSERT_GE(zip_file_add(z, nome.constData(), fonte, ZIP_FL_OVERWRITE), 0) << nome.constData();
            }
            // libzip writes the added entries at this point, so the checksum and the signature
            // below must be taken after it.
            ASSERT_EQ(zip_close(z), 0);
        }
        QFile z(zip);
        ASSERT_TRUE(z.open(QIODevice::ReadOnly));
        if (somaDe.isEmpty()) somaDe = z.readAll();
        QFile soma(zip + ".sha256");
        ASSERT_TRUE(soma.open(QIODevice::WriteOnly));
        // The layout is that of sha256sum: the hex digest, two spaces, the file name.
        soma.write(QCryptographicHash::hash(somaDe, QCryptographicHash::Sha256).toHex() + "  " + pacote.toUtf8() + ".zip\n");
        // When somaDe was empty, readAll above left the position at the end, and without the
        // rewind the signature would cover zero bytes. It always covers the real package, so a
        // wrong somaDe spoils the checksum and nothing else.
        z.seek(0);
        QFile sig(zip + ".sig");
        ASSERT_TRUE(sig.open(QIODevice::WriteOnly));
        sig.write(fabricante.Assinar(z.readAll()));
    }
    // Runs the update as installed version 5.0.1-0. True means the running version goes on; false
    // means the updater took over and the program has to end.
    bool Atualizar() { return AtualizaVersao("SpedDesktop", "5.0.1-0", "zelvardesktopsped"); }
    QString Dsk(const QString &n) const { return instalacao.filePath("dsk/" + n); }

    QTemporaryDir instalacao, servidor;
    ParDeChaves fabricante;
    QByteArray homeAntes;
    QTcpServer internet;
    QStringList antes, iniciado;
    ServicosAtualizacao servicosAntes;
    // What the server announces. It is kept apart from versaoPacote, what the signed package says,
    // so that a test can make the two disagree.
    QString publicada;
    QByteArray versaoPacote = "9.9.9-9";  // what the package's signed content says it brings
    QHash<QString, QString> irmaosPublicados;
};

// The four values are the same version, an older one, none and an unreadable one. 5.0.0-9 is older
// than 5.0.1-0 because the third part decides, 0 < 1, before the 9 is looked at. None of them is
// an error, so no message is shown either.
TEST_F(Atualizacao, SameOrOlderPublishedVersionFetchesNothing) {
    teste::RoteiroMensagens msgs;
    Publicar();
    for (const char *v : {"5.0.1-0", "5.0.0-9", "", "versão"}) {
        publicada = v;
        EXPECT_TRUE(Atualizar()) << v;
        EXPECT_FALSE(QFile::exists(Dsk("zelvardesktopsped.zip"))) << v;
    }
    EXPECT_TRUE(iniciado.isEmpty());
    EXPECT_TRUE(msgs.mostradas.isEmpty());
}

// The announced 5.0.10-0 is newer than 5.0.1-0 because 10 > 1 as numbers, and the package's
// default 9.9.9-9 passes the check of the signed version. The unpacked program is still in dsk/
// afterwards because the stub updater moves nothing.
TEST_F(Atualizacao, NewerPackageIsCheckedUnpackedAndHandedToTheUpdater) {
    teste::RoteiroMensagens msgs;
    Publicar();
    publicada = "5.0.10-0";
    EXPECT_FALSE(Atualizar());  // the program ends
    EXPECT_TRUE(QFile::exists(Dsk("zelvardesktopsped.exe")));
    EXPECT_EQ(iniciado, QStringList({ProgramaAtualizador(), UnidadeSistema, PastaSistema, "zelvardesktopsped"}));
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_TRUE(msgs.ultimoTexto().contains("foi instalada")) << msgs.ultimoTexto().toStdString();
}

// The updater that ships with the program puts a signed package's program in place of the
// installed one, and the next start is the new version. Without it, or when it cannot, the
// message says what to do and the running version goes on.
TEST_F(Atualizacao, ShippedUpdaterInstallsTheNewVersion) {
    // The real starter replaces the stub, so the updater program runs as a process and the result
    // is read from disk, not from iniciado.
    ServicosDeAtualizacao().iniciarAtualizador = servicosAntes.iniciarAtualizador;
    const auto programa = [](const QString &caminho, const QByteArray &versao) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The program is a shell script that prints its version, so running the installed file
        // tells which version is really in place.
        f.write("#!/bin/sh\necho zelvar " + versao + "\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    };
    const auto versaoInstalada = [this] {
        QProcess p;
        p.start(ProgramaInstalado(), {"--version"});
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    programa(ProgramaInstalado(), "5.00.001-1");
    ASSERT_EQ(versaoInstalada(), "zelvar 5.00.001-1");
    // The new script is made outside the installation and read into memory, since Publicar takes
    // extra entries as bytes and the installed program must stay old until the updater replaces
    // it.
    QTemporaryDir novo;
    programa(novo.filePath("zelvardesktopsped"), "5.00.002-1");
    QFile script(novo.filePath("zelvardesktopsped"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QByteArray conteudo = script.readAll();
    publicada = "5.00.002-1";
    versaoPacote = "5.00.002-1";
    {
        // Not installed here: nothing is fetched, and the message names what to run.
        QFile::remove(ProgramaAtualizador());
        teste::RoteiroMensagens msgs;
        Publicar({}, "zelvardesktopsped", "zelvardesktopsped.exe", {{"zelvardesktopsped", conteudo}});
        EXPECT_TRUE(AtualizaVersao("SpedDesktop", "5.00.001-1", "zelvardesktopsped"));
        ASSERT_EQ(msgs.mostradas.size(), 1);
        EXPECT_TRUE(msgs.ultimoTexto().contains("./run.sh")) << msgs.ultimoTexto().toStdString();
        EXPECT_FALSE(msgs.ultimoTexto().startsWith(",")) << msgs.ultimoTexto().toStdString();
        // The message alone would not prove it: the installed script is run again to show that it
        // was left as it was.
        EXPECT_EQ(versaoInstalada(), "zelvar 5.00.001-1");
    }
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZV_ATUALIZADOR), ProgramaAtualizador()));
    {
        teste::RoteiroMensagens msgs;
        Publicar({}, "zelvardesktopsped", "zelvardesktopsped.exe", {{"zelvardesktopsped", conteudo}});
        EXPECT_FALSE(AtualizaVersao("SpedDesktop", "5.00.001-1", "zelvardesktopsped"));  // the program ends
        ASSERT_EQ(msgs.mostradas.size(), 1);
        EXPECT_TRUE(msgs.ultimoTexto().contains("(5.00.002-1) foi instalada em " + ProgramaInstalado()))
            << msgs.ultimoTexto().toStdString();
        EXPECT_EQ(versaoInstalada(), "zelvar 5.00.002-1");
        // After a real installation nothing remains in dsk/, neither the program nor the package.
        // The direct calls below depend on this, as they need a dsk/ without a program in it.
        EXPECT_FALSE(QFile::exists(Dsk("zelvardesktopsped")));
        EXPECT_FALSE(QFile::exists(Dsk("zelvardesktopsped.zip")));
    }
    {
        // A package whose program did not reach dsk/: the updater refuses and nothing changes.
        QString erro;
        EXPECT_FALSE(ServicosDeAtualizacao().iniciarAtualizador(ProgramaAtualizador(),
                                                                {UnidadeSistema, PastaSistema, "zelvardesktopsped"}, erro));
        EXPECT_TRUE(erro.contains("nada foi alterado")) << erro.toStdString();
        // A package name that leads out of the folder is refused as well, and the version check
        // after it shows that the installed program did not change.
        EXPECT_FALSE(ServicosDeAtualizacao().iniciarAtualizador(ProgramaAtualizador(),
                                                                {UnidadeSistema, PastaSistema, "../zelvar"}, erro));
        EXPECT_EQ(versaoInstalada(), "zelvar 5.00.002-1");
    }
}

// The version that counts is the one inside the signed package: whoever serves the files can
// announce any number, but an older (or the same, or no) signed version is never installed.
TEST_F(Atualizacao, OlderSignedPackageAnnouncedAsNewerIsRefused) {
    // The announcement stays newer in every round, so the update always gets as far as the
    // package. Each round republishes with a matching checksum and signature, which leaves the
    // version inside as the one reason to refuse.
    publicada = "5.0.10-0";
    for (const char *v : {"5.0.1-0", "5.0.0-3", "", "nova"}) {
        SCOPED_TRACE(v);
        teste::RoteiroMensagens msgs;
        // In turn: the same version, an older one, no version entry at all, and a text that is not
        // a version.
        versaoPacote = v;
        Publicar();
        EXPECT_TRUE(Atualizar());  // the running version goes on
        EXPECT_TRUE(iniciado.isEmpty());
        EXPECT_FALSE(QFile::exists(Dsk("zelvardesktopsped.exe")));
        EXPECT_FALSE(QFile::exists(Dsk("zelvardesktopsped.zip")));
        ASSERT_EQ(msgs.mostradas.size(), 1);
        EXPECT_TRUE(msgs.ultimoTexto().contains("foi recusado")) << msgs.ultimoTexto().toStdString();
    }
}

// The updater writes nothing through a link: not a `zelvar` that points elsewhere, not a
// program in dsk/ that is a link to another file.
TEST_F(Atualizacao, UpdaterRefusesLinkedTargetsAndSources) {
    ServicosDeAtualizacao().iniciarAtualizador = servicosAntes.iniciarAtualizador;
    QFile::remove(ProgramaAtualizador());
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZV_ATUALIZADOR), ProgramaAtualizador()));
    QTemporaryDir fora;
    const QString alheio = fora.filePath("alheio");
    const auto gravar = [](const QString &caminho, const QByteArray &dados) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    };
    const auto ler = [](const QString &caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // No download runs in this test, so dsk/ has to be made by hand.
    QDir().mkpath(Dsk(""));
    for (int caso = 0; caso < 2; ++caso) {
        SCOPED_TRACE(caso);
        gravar(alheio, "de outro");
        // Both names are removed before each round. QFile::link fails on a name that exists, and
        // in round 1 gravar would follow the link left by round 0 and write "instalado" into
        // alheio.
        QFile::remove(ProgramaInstalado());
        QFile::remove(Dsk("zelvardesktopsped"));
        // Round 0 makes the target a link and the source a plain file; round 1 makes the target
        // plain and the source a link.
        if (caso == 0) {
            ASSERT_TRUE(QFile::link(alheio, ProgramaInstalado()));
            gravar(Dsk("zelvardesktopsped"), "programa novo");
        } else {
            gravar(ProgramaInstalado(), "instalado");
            ASSERT_TRUE(QFile::link(alheio, Dsk("zelvardesktopsped")));
        }
        QString erro;
        EXPECT_FALSE(ServicosDeAtualizacao().iniciarAtualizador(ProgramaAtualizador(),
                                                                {UnidadeSistema, PastaSistema, "zelvardesktopsped"}, erro));
        EXPECT_TRUE(erro.contains("nada foi alterado")) << erro.toStdString();
        // The outside file must keep its bytes in both rounds. In round 0 this is the real proof,
        // since writing through the link would have put "programa novo" here.
        EXPECT_EQ(ler(alheio), "de outro");
        // In round 0 the installed name is itself the link, so reading it would only repeat the
        // check on alheio.
        if (caso == 1) {
            EXPECT_EQ(ler(ProgramaInstalado()), "instalado");
        }
    }
}

// Round 0 publishes the checksum of other bytes, round 1 no checksum file at all, and both give
// the same refusal. The signature is valid in both, so a good signature does not make up for a
// missing or wrong checksum.
TEST_F(Atualizacao, TamperedOrUnsignedPackageIsRefused) {
    publicada = "5.1.0-0";
    for (int caso = 0; caso < 2; ++caso) {
        teste::RoteiroMensagens msgs;
        Publicar("outro conteúdo");
        if (caso == 1) QFile::remove(servidor.filePath("public/desktop/zelvardesktopsped.zip.sha256"));
        EXPECT_TRUE(Atualizar()) << caso;  // the running version goes on
        EXPECT_FALSE(QFile::exists(Dsk("zelvardesktopsped.zip"))) << caso;
        EXPECT_FALSE(QFile::exists(Dsk("zelvardesktopsped.exe"))) << caso;
        EXPECT_TRUE(iniciado.isEmpty()) << caso;
        ASSERT_EQ(msgs.mostradas.size(), 1) << caso;
        EXPECT_TRUE(msgs.ultimoTexto().contains("não confere com a soma publicada")) << caso;
    }
}

TEST_F(Atualizacao, OnlyAPackageSignedForTheInstallationsKeyIsAccepted) {
    publicada = "5.1.0-0";
    const QString zip = servidor.filePath("public/desktop/zelvardesktopsped.zip");
    ParDeChaves outra;
    const struct {
        const char *caso, *mensagem;
        // Runs after a good key and a good package are in place and spoils one thing, so each
        // refusal has a single cause.
        std::function<void()> preparar;
    } casos[] = {
        // The package changed on the server with its checksum: only the signature tells.
        {"alterado", "não tem uma assinatura válida",
         [&] {
             // The signature of the first package is kept, a different package is published with
             // its own fresh checksum and signature, and then the old signature is put back. The
             // checksum now matches and the signature does not.
             QFile sig(zip + ".sig");
             ASSERT_TRUE(sig.open(QIODevice::ReadOnly));
             const QByteArray antiga = sig.readAll();
             sig.close();
             Publicar({}, "zelvardesktopsped", "zelvardesktopsped.exe", {{"zelvardesktopsped", "outro programa"}});
             ASSERT_TRUE(sig.open(QIODevice::WriteOnly));
             sig.write(antiga);
         }},
        {"sem assinatura", "não tem uma assinatura válida", [&] { QFile::remove(zip + ".sig"); }},
        {"outra chave", "não tem uma assinatura válida", [&] { ASSERT_TRUE(GravarChaveAtualizacao(outra.Publica())); }},
        {"sem chave", "zelvar --chave-atualizacao", [&] { ASSERT_TRUE(GravarChaveAtualizacao({})); }},
        {"chave alheia", "zelvar --chave-atualizacao",
         [&] {
             // A key file that other users may write to is treated like a missing key: the message
             // is the same as in the case before.
             QFile(ArquivoChaveAtualizacao()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                              QFileDevice::WriteOther);
         }},
    };
    for (const auto &c : casos) {
        teste::RoteiroMensagens msgs;
        // The cases replace, empty or loosen the key file, so each round writes the good key again
        // before publishing.
        ASSERT_TRUE(GravarChaveAtualizacao(fabricante.Publica()));
        Publicar();
        c.preparar();
        EXPECT_TRUE(Atualizar()) << c.caso;  // the running version goes on
        EXPECT_TRUE(iniciado.isEmpty()) << c.caso;
        EXPECT_FALSE(QFile::exists(Dsk("zelvardesktopsped.zip"))) << c.caso;
        EXPECT_FALSE(QFile::exists(Dsk("zelvardesktopsped.exe"))) << c.caso;
        ASSERT_EQ(msgs.mostradas.size(), 1) << c.caso;
        EXPECT_TRUE(msgs.ultimoTexto().contains(c.mensagem)) << c.caso << ": " << msgs.ultimoTexto().toStdString();
    }
    // The key file is its owner's only, and what is not a public key is not kept.
    ASSERT_TRUE(GravarChaveAtualizacao(fabricante.Publica()));
    // The mask keeps the owner, group and other digits of Qt's flags and drops 0x0700, the digit
    // for the current user. Read and write for the owner is 0x4000 + 0x2000 = 0x6000, so one bit
    // for group or others breaks the equality. It also shows that writing the key again undoes the
    // loosened permissions of the last case.
    EXPECT_EQ(int(QFileInfo(ArquivoChaveAtualizacao()).permissions() & 0x7077),
              int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The PEM frame alone is not enough: its content is no key, so the write is refused and the
    // key stored before stays, as the next line checks.
    EXPECT_FALSE(GravarChaveAtualizacao("-----BEGIN PUBLIC KEY-----\nlixo\n-----END PUBLIC KEY-----\n"));
    EXPECT_EQ(LerChaveAtualizacao(), fabricante.Publica());
}

// These packages have a right checksum, signature and version, so the extra entry alone causes the
// refusal. The names cover a settings file, a path out of dsk/, the updater itself, and the
// program's own name inside a subfolder.
TEST_F(Atualizacao, PackageWithAnyOtherFileIsRefusedWhole) {
    publicada = "5.1.0-0";
    const QByteArray ini = "[central]\nhost=outro\n";
    for (const char *extra : {"fabricante.ini", "../x", "zelvardesktopatualiza2022", "sub/zelvardesktopsped"}) {
        teste::RoteiroMensagens msgs;
        Publicar({}, "zelvardesktopsped", "zelvardesktopsped.exe", {{extra, ini}});
        EXPECT_TRUE(Atualizar()) << extra;  // the running version goes on
        EXPECT_TRUE(iniciado.isEmpty()) << extra;
        for (const char *n : {"zelvardesktopsped.zip", "zelvardesktopsped.exe", "fabricante.ini", "x"})
            EXPECT_FALSE(QFile::exists(Dsk(n))) << extra << " " << n;
        // From dsk/, "../x" would land here in the installation folder, which the loop over dsk/
        // above cannot see.
        EXPECT_FALSE(QFile::exists(instalacao.filePath("x"))) << extra;
        EXPECT_FALSE(QFile::exists(instalacao.filePath("fabricante.ini"))) << extra;
        ASSERT_EQ(msgs.mostradas.size(), 1) << extra;
        EXPECT_TRUE(msgs.ultimoTexto().contains("traz arquivos que não lhe pertencem")) << extra;
    }
}

// A newer version that cannot be fetched leaves the session on the running version, whether
// the package is missing or the file server does not answer; the internet test asks the file
// server itself, not the outside test host (which answers here).
TEST_F(Atualizacao, FailedDownloadLeavesTheSessionGoing) {
    // Publicar is not called in this test, so the announced version exists but its package does
    // not.
    publicada = "6.0.0-0";
    {
        teste::RoteiroMensagens msgs;
        EXPECT_TRUE(Atualizar());
        EXPECT_TRUE(iniciado.isEmpty());
        ASSERT_EQ(msgs.mostradas.size(), 1);
        EXPECT_TRUE(msgs.ultimoTexto().contains("não consegui baixar o arquivo (zelvardesktopsped.zip)", Qt::CaseInsensitive))
            << msgs.ultimoTexto().toStdString();
    }
    {
        // Listening and closing again yields a port where nothing answers, so the connection fails
        // without leaving the machine.
        QTcpServer fechado;
        ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
        const quint16 porta = fechado.serverPort();
        fechado.close();
        HostArquivosFabricante = QStringLiteral("https://127.0.0.1:%1").arg(porta);
        // The internet state is emptied before the call so that the test is made anew, and again
        // after it so that this failure does not reach later tests.
        EstadoInternet() = {};
        // The scripted answer is no to the question whether to keep trying; the update then gives
        // up and returns true.
        teste::RoteiroMensagens msgs({"NAO"});
        EXPECT_TRUE(Atualizar());
        EstadoInternet() = {};
        EXPECT_TRUE(iniciado.isEmpty());
        ASSERT_FALSE(msgs.mostradas.isEmpty());
        EXPECT_TRUE(msgs.mostradas[0].texto.endsWith("com a internet deseja que continue tentando ? "))
            << msgs.mostradas[0].texto.toStdString();
    }
}

TEST_F(Atualizacao, PublishedVersionComesFromTheMakersServer) {
    teste::RoteiroMensagens msgs;
    // The real query replaces the stub, so the version is read from a file in the server folder.
    // The first word of the line is the version; the name after it is ignored.
    ServicosDeAtualizacao().versaoPublicada = servicosAntes.versaoPublicada;
    Publicar();
    QFile versao(servidor.filePath("public/desktop/SpedDesktop.versao"));
    ASSERT_TRUE(versao.open(QIODevice::WriteOnly));
    versao.write("5.0.2-0  SpedDesktop\n");
    versao.close();
    EXPECT_EQ(VersaoPublicadaFabricante("SpedDesktop"), "5.0.2-0");
    EXPECT_FALSE(Atualizar());
    // Index 3 is the package name. value() gives an empty string if the updater was never started,
    // so the check fails instead of reading past the end.
    EXPECT_EQ(iniciado.value(3), "zelvardesktopsped");
    // With no server configured the answer is an empty version, which the update treats as nothing
    // to fetch.
    HostArquivosFabricante.clear();
    EXPECT_EQ(VersaoPublicadaFabricante("SpedDesktop"), "");
}

TEST_F(Atualizacao, SiblingProgramsMissingOrOldAreRefreshedFromCheckedPackages) {
    teste::RoteiroMensagens msgs;
    Publicar();
    publicada = "5.0.10-0";
    // The finance program is missing, the report program dated 2024; both are published, the
    // report package with a wrong checksum.
    Publicar({}, "zelvardesktopfinanceiro", "zelvardesktopfinanceiro");
    Publicar("outro", "zelvardesktoprelatorio", "zelvardesktoprelatorio");
    // Publicar has just removed this program, so the old one is written after the publishing. The
    // finance program is not written back, and that is what makes it missing.
    QFile relatorio(instalacao.filePath("zelvardesktoprelatorio"));
    ASSERT_TRUE(relatorio.open(QIODevice::WriteOnly));
    relatorio.write("de 2024");
    // The bytes must be on disk before the date is set: a buffered write at close would move the
    // modification time back to now.
    relatorio.flush();
    // No installed version is recorded for the siblings here, so the file's date decides, and
    // irmaosPublicados can stay empty.
    ASSERT_TRUE(relatorio.setFileTime(QDateTime(QDate(2024, 12, 31), QTime(12, 0)), QFileDevice::FileModificationTime));
    relatorio.close();
    QFile velho(instalacao.filePath("zelvarfinanceiro"));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.close();
    // The refused report package does not stop the rest: the finance program is still installed
    // and the main program still goes to the updater.
    EXPECT_FALSE(Atualizar());
    // The running edition's own row is skipped; the finance program arrives; the old name goes.
    EXPECT_TRUE(QFile::exists(instalacao.filePath("zelvardesktopfinanceiro")));
    EXPECT_FALSE(QFile::exists(instalacao.filePath("zelvarfinanceiro")));
    EXPECT_FALSE(QFile::exists(Dsk("zelvardesktopfinanceiro.zip")));
    EXPECT_FALSE(QFile::exists(Dsk("zelvardesktoprelatorio.zip")));
    // The refused sibling package, then the new version installed.
    ASSERT_EQ(msgs.mostradas.size(), 2);
    EXPECT_TRUE(msgs.mostradas[0].texto.contains("(zelvardesktoprelatorio.zip) não confere com a soma publicada"));
    EXPECT_TRUE(msgs.ultimoTexto().contains("foi instalada"));
    QFile mantido(instalacao.filePath("zelvardesktoprelatorio"));
    ASSERT_TRUE(mantido.open(QIODevice::ReadOnly));
    EXPECT_EQ(mantido.readAll(), "de 2024");  // a refused package leaves the program in use
}

// The update example of the README: the program published answers its old version while its
// package says the new one. The package is installed once; the next start finds it installed
// (the version recorded from the package) and goes on without installing it again.
TEST_F(Atualizacao, APackageIsInstalledOnceEvenWhenItsProgramAnswersAnOlderVersion) {
    ServicosDeAtualizacao().iniciarAtualizador = servicosAntes.iniciarAtualizador;
    QFile::remove(ProgramaAtualizador());
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZV_ATUALIZADOR), ProgramaAtualizador()));
    const QByteArray programa = "#!/bin/sh\necho zelvar 5.00.001-1\n";
    publicada = "5.00.002-0";
    versaoPacote = "5.00.002-0";
    // Counts the installations ever logged, so the test can tell a second installation from a
    // first one that merely left the same files. A missing log counts as zero.
    const auto instalacoes = [this] {
        QFile log(instalacao.filePath("atualizacao.log"));
        return log.open(QIODevice::ReadOnly) ? log.readAll().count("Versão nova instalada") : qsizetype(0);
    };
    {
        teste::RoteiroMensagens msgs;
        Publicar({}, "zelvardesktopsped", "zelvardesktopsped.exe", {{"zelvardesktopsped", programa}});
        EXPECT_FALSE(AtualizaVersao("SpedDesktop", "5.00.001-1", "zelvardesktopsped"));  // the program ends
        EXPECT_EQ(instalacoes(), 1);
        EXPECT_EQ(VersaoInstalada("zelvar"), "5.00.002-0");
    }
    // The program passes 5.00.001-1 at each start, older than the announced 5.00.002-0. The
    // version recorded at installation equals the announced one, so nothing is fetched; without
    // that record every start would install again.
    for (int inicio = 0; inicio < 2; ++inicio) {
        SCOPED_TRACE(inicio);
        teste::RoteiroMensagens msgs;
        Publicar({}, "zelvardesktopsped", "zelvardesktopsped.exe", {{"zelvardesktopsped", programa}});
        EXPECT_TRUE(AtualizaVersao("SpedDesktop", "5.00.001-1", "zelvardesktopsped"));  // goes on
        EXPECT_EQ(instalacoes(), 1);
        EXPECT_FALSE(QFile::exists(Dsk("zelvardesktopsped.zip")));
    }
    // A newer one still comes.
    publicada = versaoPacote = "5.00.003-0";
    teste::RoteiroMensagens msgs;
    Publicar({}, "zelvardesktopsped", "zelvardesktopsped.exe", {{"zelvardesktopsped", programa}});
    EXPECT_FALSE(AtualizaVersao("SpedDesktop", "5.00.001-1", "zelvardesktopsped"));
    EXPECT_EQ(instalacoes(), 2);
    EXPECT_EQ(VersaoInstalada("zelvar"), "5.00.003-0");
}

// A sibling program whose installed version is known takes only a package that signs a newer
// one: an older package, announced as newer, is refused and the program stays; a newer one is
// installed and recorded, and is not fetched again.
TEST_F(Atualizacao, SiblingPackageOlderThanItsInstalledProgramIsRefused) {
    publicada = "5.0.10-0";
    // Published first, while versaoPacote is still 9.9.9-9. publicarFinanceiro changes that field
    // later, and the main package must keep a version newer than 5.0.1-0.
    Publicar();
    // With a recorded version the sibling is judged by version and no longer by its file's date,
    // so its published version is asked for and needs an entry in irmaosPublicados.
    ASSERT_TRUE(GravarVersaoInstalada("zelvardesktopfinanceiro", "5.0.9-0"));
    irmaosPublicados = {{"FinanceiroDesktop", "5.0.10-0"}};
    const auto financeiro = [this] {
        QFile f(instalacao.filePath("zelvardesktopfinanceiro"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Publishing builds the package from the installation folder: the installed program is put back.
    const auto publicarFinanceiro = [&](const QByteArray &versao) {
        versaoPacote = versao;
        Publicar({}, "zelvardesktopfinanceiro", "zelvardesktopfinanceiro");
        QFile f(instalacao.filePath("zelvardesktopfinanceiro"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("atual");
    };
    {
        teste::RoteiroMensagens msgs;
        // 5.0.10-0 is announced and 5.0.9-0 installed, so the package is fetched; it signs
        // 5.0.8-0, older than 5.0.9-0, and is refused. Atualizar still returns false, because the
        // main program has its own update.
        publicarFinanceiro("5.0.8-0");
        EXPECT_FALSE(Atualizar());
        EXPECT_EQ(financeiro(), "atual");
        EXPECT_EQ(VersaoInstalada("zelvardesktopfinanceiro"), "5.0.9-0");
        EXPECT_FALSE(QFile::exists(Dsk("zelvardesktopfinanceiro.zip")));
        ASSERT_EQ(msgs.mostradas.size(), 2);
        EXPECT_TRUE(msgs.mostradas[0].texto.contains("(zelvardesktopfinanceiro.zip) traz a versão 5.0.8-0"))
            << msgs.mostradas[0].texto.toStdString();
    }
    {
        teste::RoteiroMensagens msgs;
        publicarFinanceiro("5.0.10-0");
        EXPECT_FALSE(Atualizar());
        // "programa novo" is what Publicar puts in a package, and "atual" what the test writes
        // back, so the content tells whether the package was installed.
        EXPECT_EQ(financeiro(), "programa novo");
        EXPECT_EQ(VersaoInstalada("zelvardesktopfinanceiro"), "5.0.10-0");
    }
    {
        // Installed: the same published version fetches nothing, whatever its package holds.
        teste::RoteiroMensagens msgs;
        // The recorded version is now 5.0.10-0, the same as the announced one. The package's
        // 5.0.11-0 would pass as newer but is never opened.
        publicarFinanceiro("5.0.11-0");
        EXPECT_FALSE(Atualizar());
        EXPECT_EQ(financeiro(), "atual");
        EXPECT_EQ(VersaoInstalada("zelvardesktopfinanceiro"), "5.0.10-0");
    }
}

TEST_F(Atualizacao, UpdateWindowTellsTheNewestVersionOrEndsForTheUpdater) {
    // The window takes its data from these globals, so they are saved here in the order in which
    // they are put back at the end.
    const QStringList globais{NomeModuloCentral, VersaoPrograma, NomeArquivoAtualizacao};
    NomeModuloCentral = "SpedDesktop";
    VersaoPrograma = "5.0.1-0";
    NomeArquivoAtualizacao = "zelvardesktopsped";
    Publicar();
    {
        teste::RoteiroMensagens msgs;
        publicada = "5.0.1-0";
        // The QPointer turns null if the form is deleted on closing, which the test checks before
        // it reads the notices.
        QPointer<TFrmAtualiza> form = new TFrmAtualiza;
        EXPECT_EQ(form->windowTitle(), "Atualização de versão");
        EXPECT_TRUE(form->MnAvisos->isHidden());
        form->setAttribute(Qt::WA_DeleteOnClose, false);  // kept to read its notices once closed
        teste::Mostrar(form);
        teste::Clicar(form->BtAtualizar);
        ASSERT_EQ(msgs.mostradas.size(), 1);
        EXPECT_EQ(msgs.ultimoTexto(), "Sua versão já é a mais nova !!! Não será necessário atualizar.");
        EXPECT_EQ(msgs.mostradas[0].titulo, "Atenção");
        EXPECT_FALSE(QFile::exists(Dsk("zelvardesktopsped.zip")));
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(form->Fechada());
        EXPECT_EQ(form->Avisos(), QStringList{"Verificando versão nova..."});
        delete form;
    }
    {
        teste::RoteiroMensagens msgs;
        publicada = "5.0.10-0";
        // The end stops the click's handler where the program would end.
        int codigo = -1;
        // The handler takes the place of ending the process. Throwing EAbort keeps the click from
        // running code that would never be reached in a program that has ended.
        auto encerrar = DefinirEncerramento([&codigo](int c) {
            codigo = c;
            throw EAbort();
        });
        auto *form = new TFrmAtualiza;
        teste::Mostrar(form);
        teste::Clicar(form->BtAtualizar);
        // The old handler must come back before this block ends, because the lambda refers to the
        // local codigo.
        DefinirEncerramento(encerrar);
        // codigo starts at -1, so 0 shows both that the end was asked for and that it was a normal
        // one.
        EXPECT_EQ(codigo, 0);  // the program ends for the updater
        EXPECT_EQ(iniciado, QStringList({ProgramaAtualizador(), UnidadeSistema, PastaSistema, "zelvardesktopsped"}));
        EXPECT_EQ(form->Avisos(), QStringList({"", "", "", "Atualização em andamento aguarde terminar...", "", "",
                                               "Download concluído...", "Descompactando arquivo..."}));
        ASSERT_EQ(msgs.mostradas.size(), 1);
        EXPECT_TRUE(msgs.ultimoTexto().contains("foi instalada")) << msgs.ultimoTexto().toStdString();
        delete form;
    }
    NomeModuloCentral = globais[0];
    VersaoPrograma = globais[1];
    NomeArquivoAtualizacao = globais[2];
}

TEST(MenuAtualiza, BackgroundByModuleAndTheButtonOpensTheWindow) {
    // The two labels are shared beyond this test, so their texts are kept and restored at the end.
    const QString modulo = NomeModulo.text(), sistema = SistemaAtivo.text();
    const struct {
        const char *modulo, *base, *sistema;
    } casos[] = {
        {"Zelvar Desktop Pet", "BaseVerde1", "Pet"},
        {"Zelvar Desktop Produção", "BaseCinza1", "Producao"},
        {"Zelvar Viravo Estoque", "BaseMarrom1", "-"},
        {"Zelvar Desktop Zoza Fiscal", "", "-"},
    };
    for (const auto &c : casos) {
        NomeModulo.setText(QString::fromUtf8(c.modulo));
        // Reset in each round, so that a module without a system of its own shows "-" and not the
        // value left by the round before.
        SistemaAtivo.setText("-");
        TFrameMenuAtualiza frame;
        frame.MontaMenu();
        EXPECT_EQ(frame.NomeFiguraBase, c.base) << c.modulo;
        EXPECT_EQ(SistemaAtivo.text(), QString::fromUtf8(c.sistema)) << c.modulo;
        // The frame's width follows its button: the right edge plus a margin of 20.
        EXPECT_EQ(frame.width(), frame.BtAtualiza->x() + frame.BtAtualiza->width() + 20);
    }
    QString aberta;
    // The stub notes the title and returns at once. A real modal window would wait for a user and
    // hang the test.
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&aberta](ui::ZvForm *f) {
        aberta = f->windowTitle();
        return int(QDialog::Rejected);
    });
    TFrameMenuAtualiza frame;
    EXPECT_EQ(frame.BtAtualiza->text(), "Atualizar Versão");
    teste::Mostrar(&frame);
    teste::Clicar(frame.BtAtualiza);
    // Restored before aberta goes out of scope, since the stub writes to it by reference.
    ui::ZvForm::DefinirExecutorModal(anterior);
    EXPECT_EQ(aberta, "Atualização de versão");
    NomeModulo.setText(modulo);
    SistemaAtivo.setText(sistema);
}

}  // namespace
