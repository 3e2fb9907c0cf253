// Transfers against a loopback FTP server that speaks AUTH TLS on the control connection and
// TLS on every data connection, with a certificate of a test authority made at run time.
#include "core/downloadsiniciais.h"
#include "core/rede.h"
#include "core/transferencia.h"
#include "core/variaveis.h"
#include "platform/net/smtp.h"
#include "platform/net/transferencia.h"
#include "servidorftp.h"
#include "support/arquivosteste.h"
#include "support/roteiro.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpServer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <gtest/gtest.h>

#include <zip.h>

using namespace zv;
using teste::Gravar;
using teste::Ler;

namespace {

const teste::CertificadosTeste &Certificados() {
    static const teste::CertificadosTeste c;
    return c;
}

QByteArray Zip(const QList<QPair<QString, QByteArray>> &entradas) {
    QTemporaryDir pasta;
    const QByteArray caminho = QFile::encodeName(pasta.filePath("z.zip"));
    int e = 0;
    zip_t *z = zip_open(caminho.constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    for (const auto &[nome, dados] : entradas) {
        auto *copia = static_cast<char *>(malloc(size_t(dados.size()) + 1));
        memcpy(copia, dados.constData(), size_t(dados.size()));
        zip_file_add(z, nome.toUtf8().constData(), zip_source_buffer(z, copia, zip_uint64_t(dados.size()), 1),
                     ZIP_FL_OVERWRITE);
    }
    zip_close(z);
    return Ler(QString::fromLocal8Bit(caminho));
}

class Ftp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(Certificados().ca.isEmpty()) << Certificados().erro.toStdString();
        net::DefinirArquivoCa(Certificados().ca);
        antes = {HostArquivosFabricante, UsuarioArquivosFabricante, SenhaArquivosFabricante, UnidadeSistema,
                 PastaSistema};
        DividirPastaSistema(instalacao.path(), UnidadeSistema, PastaSistema);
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
        HostTesteInternet = QStringLiteral("www.google.com");
        PortaTesteInternet = 80;
    }
    // The maker's file server, logged in with the program's account.
    std::unique_ptr<teste::ServidorFtpTeste> Servidor(bool tls = true) {
        auto s = std::make_unique<teste::ServidorFtpTeste>(
            teste::RoteiroFtp{servido.path(), QStringLiteral("zelvar"), QStringLiteral("s3nha"), tls}, Certificados());
        HostArquivosFabricante = s->Endereco();
        UsuarioArquivosFabricante = QStringLiteral("zelvar");
        SenhaArquivosFabricante = QStringLiteral("s3nha");
        return s;
    }
    QString Remoto(const QString &c) const { return servido.path() + c; }
    QString Local(const QString &c) const { return QDir(instalacao.path()).filePath(c); }
    static int Quantos(const QStringList &comandos, const QString &prefixo) {
        return int(std::count_if(comandos.begin(), comandos.end(), [&](const QString &c) { return c.startsWith(prefixo); }));
    }
    QTemporaryDir servido, instalacao;
    QTcpServer internet;
    QStringList antes;
};

TEST_F(Ftp, MissingTemplatesAreFetchedOnceOverTlsAndUnzippedFlat) {
    teste::RoteiroMensagens msgs;
    auto servidor = Servidor();
    Gravar(Remoto("/public/basearq/fr3.zip"), Zip({{"fr3/centroresultadoanalitica.fr3", "a"},
                                                   {"fr3/estoque/listagemdecustosstoque27.fr3", "b"}}));
    Gravar(Local("btn/control/comissaopagarrateio1.bmp"), "x");
    ASSERT_TRUE(FaltamModelosFastReport());
    BaixarDllsFaltantes({});
    EXPECT_EQ(Ler(Local("fastreport/centroresultadoanalitica.fr3")), "a");
    EXPECT_EQ(Ler(Local("fastreport/listagemdecustosstoque27.fr3")), "b");
    EXPECT_FALSE(FaltamModelosFastReport());
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << msgs.ultimoTexto().toStdString();

    const QStringList comandos = servidor->Comandos();
    ASSERT_FALSE(comandos.isEmpty());
    // TLS before the account travels, data protected, and the password never in the log.
    EXPECT_TRUE(comandos.indexOf(QRegularExpression("^AUTH (TLS|SSL)$")) >= 0);
    EXPECT_LT(comandos.indexOf(QRegularExpression("^AUTH .*")), comandos.indexOf("USER zelvar"));
    EXPECT_TRUE(comandos.contains("PROT P"));
    EXPECT_TRUE(comandos.contains("PASS ****"));
    EXPECT_TRUE(servidor->SempreCifrado());
    EXPECT_EQ(Quantos(comandos, "RETR"), 1);

    // The second login finds the templates and fetches nothing.
    BaixarDllsFaltantes({});
    EXPECT_EQ(Quantos(servidor->Comandos(), "RETR"), 1);
}

TEST_F(Ftp, CustomerAreaRoundTripCreatesFoldersAndDeletes) {
    teste::RoteiroMensagens msgs;
    auto servidor = Servidor();
    Gravar(Local("anexos/contrato.pdf"), "conteudo do contrato");
    const QString host = servidor->Endereco();
    ASSERT_TRUE(EnviarArquivoNuvem(Local("anexos"), "/clientes/loja 1", "contrato.pdf", host, "zelvar", "s3nha"))
        << msgs.ultimoTexto().toStdString();
    EXPECT_EQ(Ler(Remoto("/clientes/loja 1/contrato.pdf")), "conteudo do contrato");
    EXPECT_GE(Quantos(servidor->Comandos(), "MKD"), 1);

    ASSERT_TRUE(ReceberArquivoNuvem(Local("volta"), "/clientes/loja 1", "contrato.pdf", host, "zelvar", "s3nha"));
    EXPECT_EQ(Ler(Local("volta/contrato.pdf")), "conteudo do contrato");

    EXPECT_TRUE(RemoverArquivoNuvem("/clientes/loja 1", "contrato.pdf", host, "zelvar", "s3nha"));
    EXPECT_FALSE(QFile::exists(Remoto("/clientes/loja 1/contrato.pdf")));
    EXPECT_TRUE(servidor->Comandos().contains("DELE contrato.pdf"));
    // A second delete finds nothing and says so.
    EXPECT_FALSE(RemoverArquivoNuvem("/clientes/loja 1", "contrato.pdf", host, "zelvar", "s3nha"));
    EXPECT_TRUE(servidor->SempreCifrado());
}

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
        SenhaArquivosFabricante = QString::fromLatin1(c.senha);
        net::DefinirArquivoCa(c.caConfiavel ? Certificados().ca : QStringLiteral("/etc/ssl/certs/ca-certificates.crt"));
        EXPECT_FALSE(BaixarArquivoInternet(CaminhoSistema(), "/public/basearq/fr3.zip", "fr3.zip")) << c.caso;
        EXPECT_EQ(ResultadoTransferencia, "N") << c.caso;
        EXPECT_FALSE(QFile::exists(Local("fr3.zip"))) << c.caso;
        EXPECT_EQ(msgs.mostradas.size(), 1) << c.caso;
        const QStringList comandos = servidor->Comandos();
        EXPECT_EQ(Quantos(comandos, "RETR"), 0) << c.caso;
        if (!c.tls || !c.caConfiavel) {
            EXPECT_EQ(Quantos(comandos, "USER"), 0) << c.caso;
        }
    }
}

TEST_F(Ftp, LoginFetchesTheSchemasThroughTheFiscalCheckAndOnlyMissingPackages) {
    teste::RoteiroMensagens msgs;
    auto servidor = Servidor();
    const QStringList schemas = ArquivosSchemasNfe();
    ASSERT_EQ(schemas.size(), 72);
    EXPECT_EQ(schemas.first(), "consReciNFe_v4.00.xsd");
    EXPECT_EQ(schemas.last(), "leiauteNFe_v4.00.xsd");
    for (const QString &s : schemas) Gravar(Remoto("/public/basearq/schemasve400/" + s), "<xs:schema/>");
    // Pictures and templates in place: only the schemas are fetched.
    Gravar(Local("btn/control/comissaopagarrateio1.bmp"), "x");
    Gravar(Local("fastreport/centroresultadoanalitica.fr3"), "x");
    Gravar(Local("fastreport/listagemdecustosstoque27.fr3"), "x");
    int verificacoes = 0;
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
    const auto janela = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "Transferir" && w->isVisible()) return w;
        return static_cast<QWidget *>(nullptr);
    };
    QString tarefa;
    int maiorProgresso = 0, maximo = 0;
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

}  // namespace
