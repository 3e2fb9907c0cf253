// Help at a topic, the help menu, and the SQL script runner.
#include "core/ajuda.h"
#include "core/rede.h"
#include "core/scriptsql.h"
#include "core/variaveis.h"
#include "database/conexaobanco.h"
#include "database/zvdb.h"
#include "support/arquivosteste.h"
#include "support/roteiro.h"
#include "support/testdb.h"
#include "support/usuario.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtNetwork/QTcpServer>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace zv;
using teste::Gravar;

namespace {

// The installation in a temporary folder, the maker's server a local folder, and every help
// page shown recorded instead of opened.
class Ajuda : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept by position: TearDown puts these back as index 0, 1 and 2, so the order here and
        // the order there must change together.
        antes = {UnidadeSistema, PastaSistema, HostArquivosFabricante};
        DividirPastaSistema(instalacao.path(), UnidadeSistema, PastaSistema);
        HostArquivosFabricante = QUrl::fromLocalFile(servidor.path()).toString();
        // Listening without a port makes the system pick a free one, so the port is read back only
        // after this succeeds. Nothing here reads from or answers a connection made to it.
        ASSERT_TRUE(internet.listen(QHostAddress::LocalHost));
        HostTesteInternet = QStringLiteral("127.0.0.1");
        PortaTesteInternet = internet.serverPort();
        mostradorAntes = MostradorAjuda();
        MostradorAjuda() = [this](const QString &arquivo, int contexto) {
            // Storing the path relative to the installation keeps the expected values free of the
            // temporary folder's name: estoque.html shown with context 7 is recorded as
            // "help/estoque.html@7".
            abertos << QDir(instalacao.path()).relativeFilePath(arquivo) + "@" + QString::number(contexto);
        };
    }
    void TearDown() override {
        // The recorder captures this fixture, so it must not stay installed once the fixture is
        // gone.
        MostradorAjuda() = mostradorAntes;
        UnidadeSistema = antes[0];
        PastaSistema = antes[1];
        HostArquivosFabricante = antes[2];
        HostTesteInternet = QStringLiteral("www.google.com");
        PortaTesteInternet = 80;
    }
    QString Local(const QString &c) const { return QDir(instalacao.path()).filePath(c); }
    QTemporaryDir instalacao, servidor;
    QTcpServer internet;
    QStringList antes, abertos;
    std::function<void(const QString &, int)> mostradorAntes;
};

TEST_F(Ajuda, TopicsBecomeContextNumbersAndTheManualIsTheDefault) {
    teste::RoteiroMensagens msgs;
    Gravar(Local("help/help_zelvar_operacional.html"), "<html/>");
    Gravar(Local("help/estoque.html"), "<html/>");
    // Both pages already exist locally, so no case depends on a fetch. Only a positive number
    // survives as the context: "COMOUSAR", "-3" and "0" all give 0, while " 7 " is accepted with
    // its blanks. A name ending in .chm opens the .html page of the same base name, and an empty
    // name opens the manual.
    const struct {
        const char *topico, *arquivo, *aberto;
    } casos[] = {
        {"", "", "help/help_zelvar_operacional.html@0"},
        {"12", "", "help/help_zelvar_operacional.html@12"},
        {"COMOUSAR", "", "help/help_zelvar_operacional.html@0"},
        {"-3", "", "help/help_zelvar_operacional.html@0"},
        {"0", "", "help/help_zelvar_operacional.html@0"},
        {" 7 ", "estoque.chm", "help/estoque.html@7"},
    };
    for (const auto &c : casos) {
        // The recorder appends, so without this each case would also see the pages of the cases
        // before it.
        abertos.clear();
        AbrirAjuda(QString::fromUtf8(c.topico), QString::fromUtf8(c.arquivo));
        EXPECT_EQ(abertos, QStringList{c.aberto}) << c.topico << " " << c.arquivo;
    }
    EXPECT_TRUE(msgs.mostradas.isEmpty());
}

TEST_F(Ajuda, MissingPageIsFetchedOnceAndAFailedFetchStillOpensTheHelp) {
    teste::RoteiroMensagens msgs;
    // The page is put only on the server side, so finding the same bytes under the installation's
    // help folder shows that they were copied before the page was opened.
    Gravar(servidor.path() + "/public/basearq/help/help_zelvar_operacional.html", "<html>manual</html>");
    AbrirAjuda(QString(), QString());
    QFile f(Local("help/help_zelvar_operacional.html"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "<html>manual</html>");
    EXPECT_EQ(abertos, QStringList{"help/help_zelvar_operacional.html@0"});
    EXPECT_TRUE(msgs.mostradas.isEmpty());

    // Not on the server: the failure is reported and the help is asked for all the same.
    abertos.clear();
    AbrirAjuda(QStringLiteral("3"), QStringLiteral("falta.chm"));
    EXPECT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(abertos, QStringList{"help/falta.html@3"});
}

TEST_F(Ajuda, WithoutThePageTheUserIsToldInsteadOfNothingHappening) {
    teste::RoteiroMensagens msgs;
    HostArquivosFabricante.clear();  // no maker's server: nothing fetched, nothing asked
    // The recorder accepts any path, even one with no file behind it, so the presenter that was
    // there before SetUp has to return for the missing page to be noticed.
    MostradorAjuda() = mostradorAntes;
    AbrirAjuda(QString(), QString());
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_TRUE(msgs.ultimoTexto().endsWith(", a ajuda (help_zelvar_operacional.html) não está disponível nesta "
                                            "instalação !!!"))
        << msgs.ultimoTexto().toStdString();
}

TEST_F(Ajuda, RightClickPopsTheMenuAndItsItemsOpenTheFormsHelp) {
    teste::RoteiroMensagens msgs;
    Gravar(Local("help/help_zelvar_operacional.html"), "<html/>");
    QWidget form;
    auto *botao = new QPushButton(QStringLiteral("Ponto Eletrônico"), &form);
    botao->setToolTip(QStringLiteral("Ponto Eletrônico"));
    // This number becomes the context of the focused-control item: the first click below records
    // "@42", while the complete help records "@0".
    botao->setProperty("Tag", 42);
    MenuAjuda &m = MenuDeAjuda();

    // The left click has to be tried first: the right click sets ArquivoAjuda on the form, and the
    // check that the property is absent could not hold after it.
    MostrarMenuAjuda(botao, &form, Qt::LeftButton, QStringLiteral("help_zelvar_operacional"));
    EXPECT_FALSE(m.CursoMenu->isVisible());
    EXPECT_FALSE(form.property("ArquivoAjuda").isValid());

    MostrarMenuAjuda(botao, &form, Qt::RightButton, QStringLiteral("help_zelvar_operacional"));
    EXPECT_TRUE(m.CursoMenu->isVisible());
    EXPECT_EQ(form.property("ArquivoAjuda").toString(), Local("help/help_zelvar_operacional.html"));
    EXPECT_EQ(m.HelpFoco->text(), "Ajuda específica em foco");
    EXPECT_FALSE(m.Cursoaudiovisual1->isVisible());
    EXPECT_EQ(m.HelpTotal->text(), "Ajuda completa");

    // Each item clicked in the menu the right click opened.
    for (QAction *item : {m.HelpFoco, m.HelpTotal}) {
        // Clicking an item closes the menu, so it is opened again for every item.
        MostrarMenuAjuda(botao, &form, Qt::RightButton, QStringLiteral("help_zelvar_operacional"));
        ASSERT_TRUE(m.CursoMenu->isVisible());
        teste::ClicarNoMenu(m.CursoMenu, item);
        EXPECT_FALSE(m.CursoMenu->isVisible());
    }
    EXPECT_EQ(abertos, QStringList({"help/help_zelvar_operacional.html@42", "help/help_zelvar_operacional.html@0"}));
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << msgs.ultimoTexto().toStdString();
}

// The script runner on its own database of the test server.
class Script : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUER_SERVIDOR();
        banco = std::make_unique<teste::BancoTeste>(QStringLiteral("zvscript"));
        conexao.Host = qEnvironmentVariable("ZV_TEST_DB_HOST", QStringLiteral("127.0.0.1"));
        conexao.Porta = qEnvironmentVariable("ZV_TEST_DB_PORT").toInt();
        conexao.Usuario = qEnvironmentVariable("ZV_TEST_DB_USER");
        conexao.Senha = qEnvironmentVariable("ZV_TEST_DB_PASSWORD");
        // The runner works through its own connection to the database that banco created, while
        // Valor reads through banco's connection. The checks therefore see only what is visible
        // outside the runner's session.
        conexao.NomeBanco = banco->nome();
        // The tests hand over their statements through this object's MemoX, not as an argument of
        // ExecutarScript.
        variaveis = std::make_unique<TVariaveis>();
        ApelidoUsuario = QStringLiteral("ANA");
    }
    QString Valor(const QString &sql) {
        QSqlQuery q(banco->conexao());
        // A failed query and an empty result both give "<erro>", so neither can pass for an
        // expected value.
        return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<erro>");
    }
    // Declared before the connection, hence destroyed after it: the runner's connection object is
    // gone before the database object is.
    std::unique_ptr<teste::BancoTeste> banco;
    ConexaoBanco conexao{QStringLiteral("zv_teste_script")};
    std::unique_ptr<TVariaveis> variaveis;
};

TEST(ComandosScript, SemicolonsInsideQuotesAndCommentsDoNotSplit) {
    // Pieces come out trimmed, and the empty one between the two last semicolons is dropped.
    EXPECT_EQ(ComandosScript("create table a (x int);\n\ninsert into a values (1);;\n"),
              QStringList({"create table a (x int)", "insert into a values (1)"}));
    // The backslash keeps the inner quote from ending the string, so the semicolon after it still
    // belongs to the text.
    EXPECT_EQ(ComandosScript("insert into a values ('x;y', \"z;\", 'it\\'s;');"),
              QStringList({"insert into a values ('x;y', \"z;\", 'it\\'s;')"}));
    // A comment stays attached to the statement that follows it, and the last statement needs no
    // closing semicolon.
    EXPECT_EQ(ComandosScript("-- a; b\nselect 1; /* c; d */ select 2"),
              QStringList({"-- a; b\nselect 1", "/* c; d */ select 2"}));
}

TEST_F(Script, RunsEveryStatementAndAdvancesTheGauge) {
    teste::RoteiroMensagens msgs;
    variaveis->MemoX = QStringList{"create table t (id int, nome varchar(20));",
                                   "insert into t values (1, 'a;b');", "insert into t values (2, 'c');"};
    QProgressBar medidor;
    EXPECT_TRUE(ExecutarScript(conexao, "txt/script.txt", &medidor, "t"));
    EXPECT_EQ(Valor("select group_concat(nome order by id) from t"), "a;b,c");
    // The maximum is the number of statements. Splitting at the semicolon inside 'a;b' would have
    // made it 4.
    EXPECT_EQ(medidor.maximum(), 3);
    EXPECT_EQ(medidor.value(), 3);
    EXPECT_TRUE(msgs.mostradas.isEmpty());
}

TEST_F(Script, ErrorsAskAndRetryABoundedNumberOfTimes) {
    // "already exists" is not asked about; the run is repeated, but not for ever.
    {
        teste::RoteiroMensagens msgs;
        // With the table already there, every run fails in the same way, giving one notice per run
        // up to kExecucoesScript.
        QSqlQuery(banco->conexao()).exec("create table t (id int)");
        variaveis->MemoX = QStringList{"create table t (id int);"};
        EXPECT_FALSE(ExecutarScript(conexao, QString(), nullptr, "t"));
        EXPECT_EQ(msgs.mostradas.size(), kExecucoesScript);
        for (const auto &m : msgs.mostradas) EXPECT_EQ(m.titulo, "Atenção");
        EXPECT_TRUE(msgs.ultimoTexto().startsWith(" criação de arquivo via script "));
    }
    // Another error asks; "NAO" stops after the first run.
    {
        teste::RoteiroMensagens msgs({"NAO"});
        variaveis->MemoX = QStringList{"insert into falta values (1);"};
        EXPECT_FALSE(ExecutarScript(conexao, QString(), nullptr, "falta"));
        // Stops here on a wrong count, since the checks below read index 1, the question that
        // follows the failure notice.
        ASSERT_EQ(msgs.mostradas.size(), 2);
        EXPECT_EQ(msgs.mostradas[1].titulo, "Importante !!!");
        EXPECT_TRUE(msgs.mostradas[1].texto.startsWith("ANA, (ExecutarScript) não foi possível executar o script da "
                                                       "tabela (falta) com o retorno:\r\n"));
        EXPECT_TRUE(msgs.mostradas[1].texto.endsWith("\r\nAtenção !!! Devo continuar tentando ?"));
    }
    // "SIM" runs the whole script again; a table made meanwhile lets the second run through.
    {
        int perguntas = 0;
        auto anterior = DefinirApresentadorMensagem([&](const PedidoMensagem &p) {
            // Creating the table while the first question is open makes only the second run
            // succeed, which is why one question and one row are expected. The script is still the
            // insert set in the block above.
            if (p.tipo == "?" && ++perguntas == 1) QSqlQuery(banco->conexao()).exec("create table falta (id int)");
            return QStringLiteral("SIM");
        });
        EXPECT_TRUE(ExecutarScript(conexao, QString(), nullptr, "falta"));
        // The presenter refers to the local counter, so it is replaced before that goes out of
        // scope.
        DefinirApresentadorMensagem(anterior);
        EXPECT_EQ(perguntas, 1);
        EXPECT_EQ(Valor("select count(*) from falta"), "1");
    }
}

TEST_F(Script, ConnectionThatStaysDownRunsNothing) {
    teste::RoteiroMensagens msgs({"NAO", "NAO", "NAO", "NAO"});
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    // The port was free a moment ago and is closed again at once, so nothing listens where the
    // runner tries to connect.
    conexao.Porta = fechado.serverPort();
    fechado.close();
    variaveis->MemoX = QStringList{"create table nunca (id int);"};
    const int limite = LimiteEsperaConexao;
    // A global limit, set to zero to keep the test from waiting and put back right after the call.
    LimiteEsperaConexao = 0;
    EXPECT_FALSE(ExecutarScript(conexao, QString(), nullptr, "nunca"));
    LimiteEsperaConexao = limite;
    // Valor still reaches the server, because only the runner's connection was given the closed
    // port.
    EXPECT_EQ(Valor("select count(*) from information_schema.tables where table_name = 'nunca'"), "0");
}

}  // namespace
