// The database-location setup form: the line of zelvar.ini, the refusals, the grant.
#include "database/ambiente.h"

#include "core/configuracaobanco.h"
#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "platform/comum/eabort.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <optional>

using namespace zv;
using namespace zv::teste;

namespace {

class ConfiguracaoBanco : public PastaZv {
protected:
    void SetUp() override {
        PastaZv::SetUp();
        BancoConectado = true;  // this machine's server is not the subject here
        db = std::make_unique<TZvDb>();
    }
    void TearDown() override {
        db.reset();
        BancoConectado = false;
        PastaZv::TearDown();
    }
    QString Linha() { return LerPrimeiraLinha(pasta + "/zelvar.ini"); }
    // This machine's own server is the tests' server, reached with the program's account.
    void ServidorLocalDeTeste(const QString &nomePasta) {
        UsarPasta(nomePasta);
        QDir().mkpath(pasta + "/mysql");
        Escrever("mysql/my.cnf", {"[mysqld]", "port=" + qEnvironmentVariable("ZV_TEST_DB_PORT")});
        db->Local.Usuario = qEnvironmentVariable("ZV_TEST_DB_USER");
        db->Local.Senha = qEnvironmentVariable("ZV_TEST_DB_PASSWORD");
    }
    // The form as its opener leaves it, shown.
    void Abrir(TConfiguracaoMySql &f) {
        f.PrepararConfigMySql();  // what the opener runs before showing the form
        Mostrar(&f);
    }
    // A click that ends the program: the code is kept and the click's handler stops there.
    void GuardarEncerramento() {
        DefinirEncerramento([this](int codigo) {
            encerrou = codigo;
            throw EAbort();
        });
    }
    std::unique_ptr<TZvDb> db;
    std::optional<int> encerrou;
};

TEST_F(ConfiguracaoBanco, LinhasDoZelvarIni) {
    {
        TConfiguracaoMySql f;
        Abrir(f);
        EXPECT_EQ(f.windowTitle(), "Configuração de Localização dos Dados");
        EXPECT_EQ(f.UsaRede->currentText(), "Não");
        SalvarTela(&f, "TConfiguracaoMySql");
        // The first start: nobody logged in, the form closes and the start-up goes on.
        ApelidoUsuario.clear();
        RoteiroMensagens roteiro;
        ClicarBotao(&f, "&Salvar");
        EXPECT_EQ(Linha(), "LOCAL IP");
        EXPECT_TRUE(roteiro.mostradas.isEmpty());
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
        EXPECT_FALSE(f.isVisible());
        ApelidoUsuario = "Ana";
    }
    {
        // A logged user must start the program again.
        TConfiguracaoMySql f;
        Abrir(f);
        RoteiroMensagens roteiro;
        GuardarEncerramento();
        ClicarBotao(&f, "&Salvar");
        EXPECT_EQ(encerrou, 0);
        EXPECT_EQ(roteiro.ultimoTexto(), "Ana, Será necessário reiniciar o sistema !!!");
    }
    {
        // A workstation: the server is tested first; nobody answers on this address, so the
        // settings stay as they were, and Esc leaves them so.
        TConfiguracaoMySql f;
        Abrir(f);
        EscolherNoCombo(f.UsaRede, "Sim");
        EscolherNoCombo(f.EsteMicroServidor, "Não");
        EXPECT_FALSE(f.IpServidor->isHidden());
        // The questions shown make room for themselves: "Salvar" and "Esc" stay inside the window.
        SalvarTela(&f, "TConfiguracaoMySqlEstacao");
        DigitarNoCampo(f.IpServidor, " 127.0.0.1:1 ");
        RoteiroMensagens roteiro;
        ClicarBotao(&f, "&Salvar");
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(Linha(), "LOCAL IP");
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_EQ(roteiro.mostradas[0].titulo, "Erro de Acesso a Rede (02M)!!!");
        EXPECT_TRUE(roteiro.mostradas[0].texto.startsWith(
            "Não consigo Acessar o Servidor de Endereço IP = [127.0.0.1:1], para resolver"));
        EXPECT_TRUE(roteiro.mostradas[0].texto.contains("A configuração anterior foi mantida."));
        RoteiroMensagens esc;
        Esc(&f);
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(esc.mostradas.isEmpty());
        EXPECT_EQ(Linha(), "LOCAL IP");
    }
    {
        // Reopened on a workstation: the answers come back, the address must be typed again.
        Escrever("zelvar.ini", {"REDE IPSERVIDOR=127.0.0.1  IPLOCAL=" + EnderecoIpLocal});
        TConfiguracaoMySql f;
        Abrir(f);
        EXPECT_EQ(f.UsaRede->currentText(), "Sim");
        EXPECT_EQ(f.EsteMicroServidor->currentText(), "Não");
        EXPECT_TRUE(f.IpServidor->text().isEmpty());
        RoteiroMensagens roteiro;
        ClicarBotao(&f, "&Salvar");
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_EQ(roteiro.ultimoTexto(), "É Necessário colocar o Endereço IP do Servidor !!!");
        Escrever("zelvar.ini", {"LOCAL IP"});
    }
    {
        TConfiguracaoMySql f;
        Abrir(f);
        EscolherNoCombo(f.UsaRede, "Sim");
        EscolherNoCombo(f.EsteMicroServidor, "Sim");
        QDir().mkpath(pasta + "/mysql");
        Escrever("mysql/my.cnf", {"[mysqld]", "port=1"});
        RoteiroMensagens roteiro;
        ClicarBotao(&f, "&Salvar");  // then it tests this computer's own server, which is not up here
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_TRUE(roteiro.ultimoTexto().startsWith("Não consigo Acessar o Servidor de Endereço IP = [" + EnderecoIpLocal))
            << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(Linha(), "LOCAL IP");
    }
}

TEST_F(ConfiguracaoBanco, LoginSemSenhaRecusadoAntesDeGravar) {
    TConfiguracaoMySql f;
    Abrir(f);
    DigitarNoCampo(f.loginBd, "joao");
    EXPECT_EQ(f.loginBd->echoMode(), QLineEdit::Normal);  // the login can be checked; the password not
    EXPECT_EQ(f.SenhaBD->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.loginBd->displayText(), "joao");
    RoteiroMensagens roteiro({"SIM"});
    ClicarBotao(&f, "&Salvar");
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(roteiro.mostradas[0].texto, "Ana, a senha nao pode ficar em Branco !!!");
    EXPECT_EQ(roteiro.mostradas[0].titulo, "Muita Atenção");
    EXPECT_FALSE(QFile::exists(pasta + "/zelsql.ini"));
}

// A double click on "Salvar" is one save: one refusal, or one question (also answered "Não").
TEST_F(ConfiguracaoBanco, CliqueDuploEmSalvarPerguntaUmaVez) {
    const struct {
        const char *senha, *mensagem;
    } casos[] = {{"", "Ana, a senha nao pode ficar em Branco !!!"},
                 {"segredo", "Tem certeza que quer colocar senha no seu Banco de Dados"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        TConfiguracaoMySql f;
        Abrir(f);
        DigitarNoCampo(f.loginBd, "joao");
        if (*c.senha) DigitarNoCampo(f.SenhaBD, c.senha);
        RoteiroMensagens roteiro({"NAO", "NAO"});
        ClicarDuasVezes(f.GravarRede);
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_TRUE(roteiro.mostradas[0].texto.contains(QString::fromUtf8(c.mensagem)))
            << roteiro.mostradas[0].texto.toStdString();
        EXPECT_TRUE(f.isVisible());
        // A later click is a click of its own.
        ClicarBotao(&f, "&Salvar");
        EXPECT_EQ(roteiro.mostradas.size(), 2);
    }
}

TEST_F(ConfiguracaoBanco, SenhaQueOArquivoNaoGuardaRecusadaAoDigitar) {
    const struct {
        const char *senha, *caractere;
    } casos[] = {{"Senha\u0151", "\u0151"}};
    for (const auto &c : casos) {
        TConfiguracaoMySql f;
        Abrir(f);
        DigitarNoCampo(f.loginBd, "joao");
        DigitarNoCampo(f.SenhaBD, QString::fromUtf8(c.senha));
        RoteiroMensagens roteiro({"SIM"});
        ClicarBotao(&f, "&Salvar");
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(roteiro.mostradas.size(), 1) << c.senha;
        EXPECT_TRUE(roteiro.mostradas[0].texto.contains("\"" + QString::fromUtf8(c.caractere) + "\""))
            << roteiro.mostradas[0].texto.toStdString();
        EXPECT_FALSE(QFile::exists(pasta + "/zelsql.ini"));
    }
}

TEST_F(ConfiguracaoBanco, GrantSoNoBancoDaEmpresaESeuTmp) {
    const QStringList grants = TConfiguracaoMySql::ComandosGrant("joao", "a'b\\c");
    ASSERT_EQ(grants.size(), 8);
    for (const QString &g : grants.mid(0, 6)) {
        EXPECT_TRUE(g.startsWith("grant all on `zelvar`.* to 'joao'@") ||
                    g.startsWith("grant all on `zelvartmp`.* to 'joao'@")) << g.toStdString();
        EXPECT_TRUE(g.endsWith(" identified by 'a\\'b\\\\c'")) << g.toStdString();
        EXPECT_FALSE(g.contains("*.*")) << g.toStdString();
    }
    // The one server-wide right, the clock's flush, from the server itself only.
    EXPECT_EQ(grants.mid(6), (QStringList{"grant reload on *.* to 'joao'@'localhost'",
                                          "grant reload on *.* to 'joao'@'127.0.0.1'"}));
    for (const char *login : {"jo ao", "x'@'%", "", "root;drop"})
        EXPECT_TRUE(TConfiguracaoMySql::ComandosGrant(login, "s").isEmpty()) << login;
}

// "_" in the company's folder is a plain letter in the grant: "loja_1" opens nothing of "lojax1".
TEST_F(ConfiguracaoBanco, GrantNaoTrataSublinhadoComoCuringa) {
    ZV_REQUER_SERVIDOR();
    BancoTeste banco(QStringLiteral("zvgr"));
    ServidorLocalDeTeste(banco.nome());
    ASSERT_EQ(NomeBancoEmpresa(), banco.nome());
    QString vizinho = banco.nome();
    vizinho.replace('_', 'x');
    const QString login = QStringLiteral("zvgr%1").arg(QCoreApplication::applicationPid());
    QSqlQuery adm(banco.conexao());
    ASSERT_TRUE(adm.exec("create database `" + vizinho + "`")) << adm.lastError().text().toStdString();
    const auto limpar = qScopeGuard([&] {
        QSqlQuery q(banco.conexao());
        q.exec("drop database if exists `" + vizinho + "`");
        for (const char *host : {"%", "localhost", "127.0.0.1"}) q.exec("drop user if exists '" + login + "'@'" + host + "'");
    });
    for (const QString &g : TConfiguracaoMySql::ComandosGrant(login, "Senha-1"))
        ASSERT_TRUE(adm.exec(g)) << g.toStdString() << ": " << adm.lastError().text().toStdString();
    const auto entra = [&](const QString &base) {
        bool ok = false;
        {
            QSqlDatabase c = QSqlDatabase::addDatabase("QMYSQL", "zvgrant");
            c.setHostName("127.0.0.1");
            c.setPort(qEnvironmentVariableIntValue("ZV_TEST_DB_PORT"));
            c.setUserName(login);
            c.setPassword("Senha-1");
            c.setDatabaseName(base);
            ok = c.open();
            c.close();
        }
        QSqlDatabase::removeDatabase("zvgrant");
        return ok;
    };
    EXPECT_TRUE(entra(banco.nome()));
    EXPECT_FALSE(entra(vizinho));
}

TEST_F(ConfiguracaoBanco, FecharSemZelvarIniPerguntaEFica) {
    TConfiguracaoMySql f;
    Abrir(f);
    RoteiroMensagens nao({"NAO"});
    Esc(&f);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(nao.ultimoTexto().startsWith("O sistema não criou o arquivo (zelvar.ini)"));
    // A file left empty is no settings file either; the form's "Esc" button asks the same.
    Escrever("zelvar.ini", {});
    RoteiroMensagens vazio({"NAO"});
    Clicar(f.SaidaRede);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(vazio.mostradas.size(), 1);
    // "SIM" leaves the program.
    GuardarEncerramento();
    RoteiroMensagens sim({"SIM"});
    Esc(&f);
    EXPECT_EQ(encerrou, 0);
    Escrever("zelvar.ini", {"LOCAL IP"});
    RoteiroMensagens nada;
    Esc(&f);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(nada.mostradas.isEmpty());
}

// The database password: when the grant or the file fails, "ERRO" with the reason, zelsql.ini
// as it was, no success text, no stop of the server and no end of the program.
TEST_F(ConfiguracaoBanco, SenhaDoBancoQueFalhaMantemAConfiguracao) {
    const auto conferir = [&](RoteiroMensagens &roteiro, const char *motivo, const QStringList &antes) {
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        EXPECT_EQ(roteiro.mostradas.last().tipo, "ERRO");
        EXPECT_TRUE(roteiro.ultimoTexto().contains(motivo)) << roteiro.ultimoTexto().toStdString();
        EXPECT_TRUE(roteiro.ultimoTexto().contains("A configuração anterior foi mantida"));
        for (const PedidoMensagem &m : roteiro.mostradas) EXPECT_FALSE(m.texto.contains("será desligado"));
        EXPECT_EQ(LerLinhasArquivo(pasta + "/zelsql.ini"), antes);
    };
    {
        // This machine holds the data and its server does not answer the grant.
        ASSERT_TRUE(GravarZelsqlIni("velha", "root"));
        const QStringList antes = LerLinhasArquivo(pasta + "/zelsql.ini");
        QDir().mkpath(pasta + "/mysql");
        Escrever("mysql/my.cnf", {"[mysqld]", "port=1"});
        TConfiguracaoMySql f;
        Abrir(f);
        DigitarNoCampo(f.loginBd, "joao");
        DigitarNoCampo(f.SenhaBD, "segredo");
        RoteiroMensagens roteiro({"SIM"});
        ClicarBotao(&f, "&Salvar");
        EXPECT_TRUE(f.isVisible());
        conferir(roteiro, "recusou a senha do login joao", antes);
    }
    {
        // The file that should name the account cannot be replaced: the server is not touched.
        ZV_REQUER_SERVIDOR();
        BancoTeste banco(QStringLiteral("zvcfg"));
        ServidorLocalDeTeste(banco.nome());
        QDir().mkpath(pasta + "/zelsql.ini");
        const QString login = QStringLiteral("zvcfg%1").arg(QCoreApplication::applicationPid());
        TConfiguracaoMySql f;
        Abrir(f);
        DigitarNoCampo(f.loginBd, login);
        DigitarNoCampo(f.SenhaBD, "segredo");
        RoteiroMensagens roteiro({"SIM"});
        ClicarBotao(&f, "&Salvar");
        QSqlQuery contas(banco.conexao());
        ASSERT_TRUE(contas.exec("select count(*) from mysql.user where user='" + login + "'") && contas.next());
        EXPECT_EQ(contas.value(0).toInt(), 0);
        for (const char *host : {"%", "localhost", "127.0.0.1"})
            QSqlQuery(banco.conexao()).exec("drop user if exists '" + login + "'@'" + host + "'");
        EXPECT_TRUE(f.isVisible());
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        EXPECT_EQ(roteiro.mostradas.last().tipo, "ERRO");
        EXPECT_TRUE(roteiro.ultimoTexto().contains("Não foi possível gravar o arquivo")) << roteiro.ultimoTexto().toStdString();
        for (const PedidoMensagem &m : roteiro.mostradas) EXPECT_FALSE(m.texto.contains("será desligado"));
        EXPECT_TRUE(QFileInfo(pasta + "/zelsql.ini").isDir());
    }
    {
        // The program's own account gets a new password, then zelvar.ini cannot be written: the
        // server's password and zelsql.ini go back together.
        ZV_REQUER_SERVIDOR();
        BancoTeste banco(QStringLiteral("zvcfgvolta"));
        ServidorLocalDeTeste(banco.nome());
        const QString login = QStringLiteral("zvvolta%1").arg(QCoreApplication::applicationPid());
        const auto apagar = qScopeGuard([&] {
            for (const char *host : {"%", "localhost", "127.0.0.1"})
                QSqlQuery(banco.conexao()).exec("drop user if exists '" + login + "'@'" + host + "'");
        });
        for (const QString &g : TConfiguracaoMySql::ComandosGrant(login, "velha"))
            ASSERT_TRUE(QSqlQuery(banco.conexao()).exec(g)) << g.toStdString();
        ASSERT_TRUE(GravarZelsqlIni("velha", login));
        const QStringList antes = LerLinhasArquivo(pasta + "/zelsql.ini");
        // zelvar.ini's new file cannot take its name.
        const auto gancho = DefinirGanchoAntesDeRenomear([](const QString &temporario) {
            if (temporario.contains("zelvar.ini")) QDir().mkpath(QFileInfo(temporario).path() + "/zelvar.ini");
        });
        TConfiguracaoMySql f;
        Abrir(f);
        DigitarNoCampo(f.loginBd, login);
        DigitarNoCampo(f.SenhaBD, "nova");
        RoteiroMensagens roteiro({"SIM"});
        ClicarBotao(&f, "&Salvar");
        DefinirGanchoAntesDeRenomear(gancho);
        QDir(pasta + "/zelvar.ini").removeRecursively();
        EXPECT_TRUE(f.isVisible());
        conferir(roteiro, "zelvar.ini", antes);
        const auto entra = [&](const QString &senha) {
            bool ok = false;
            {
                QSqlDatabase c = QSqlDatabase::addDatabase("QMYSQL", "zvvolta");
                c.setHostName("127.0.0.1");
                c.setPort(qEnvironmentVariableIntValue("ZV_TEST_DB_PORT"));
                c.setUserName(login);
                c.setPassword(senha);
                c.setDatabaseName(banco.nome());
                ok = c.open();
                c.close();
            }
            QSqlDatabase::removeDatabase("zvvolta");
            return ok;
        };
        EXPECT_TRUE(entra("velha"));
        EXPECT_FALSE(entra("nova"));
    }
}

// A workstation the server refuses is told the server's own reason, with the hint that the
// folder names the database; zelvar.ini stays as it was.
TEST_F(ConfiguracaoBanco, EstacaoRecusadaVeOMotivoDoServidor) {
    ZV_REQUER_SERVIDOR();
    const QString endereco = "127.0.0.1:" + qEnvironmentVariable("ZV_TEST_DB_PORT");
    const struct {
        const char *pasta, *senha, *motivo, *dica;
    } casos[] = {
        {"zvpastasembanco", nullptr, "Unknown database", "nome da pasta do sistema [zvpastasembanco]"},
        {"zvcfgrecusa", "senha errada", "Access denied", "Confira o login e a senha"},
    };
    for (const auto &c : casos) {
        UsarPasta(c.pasta);
        TConfiguracaoMySql f;
        Abrir(f);
        EscolherNoCombo(f.UsaRede, "Sim");
        EscolherNoCombo(f.EsteMicroServidor, "Não");
        DigitarNoCampo(f.IpServidor, endereco);
        DigitarNoCampo(f.loginBd, qEnvironmentVariable("ZV_TEST_DB_USER"));
        DigitarNoCampo(f.SenhaBD, c.senha ? QString::fromUtf8(c.senha) : qEnvironmentVariable("ZV_TEST_DB_PASSWORD"));
        RoteiroMensagens roteiro({"SIM"});
        ClicarBotao(&f, "&Salvar");
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(roteiro.mostradas.size(), 1) << c.pasta;
        const QString texto = roteiro.mostradas[0].texto;
        EXPECT_FALSE(texto.startsWith("Não consigo Acessar")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(c.motivo)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.dica))) << texto.toStdString();
        EXPECT_FALSE(QFile::exists(pasta + "/zelvar.ini")) << c.pasta;
    }
}

// A refused set-up never has its settings on disk: while the refusal waits for "OK" and after
// it, zelvar.ini is the old one byte for byte, with its mode.
TEST_F(ConfiguracaoBanco, RecusaDeixaOZelvarIniComoEstava) {
    ZV_REQUER_SERVIDOR();
    UsarPasta("zvcfgrecusa");
    const QByteArray antes = "LOCAL IP\r\n";
    {
        QFile f(pasta + "/zelvar.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(antes);
    }
    const QFileDevice::Permissions modo = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(pasta + "/zelvar.ini", modo));
    const auto ler = [&] {
        QFile f(pasta + "/zelvar.ini");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
    };
    TConfiguracaoMySql f;
    Abrir(f);
    EscolherNoCombo(f.UsaRede, "Sim");
    EscolherNoCombo(f.EsteMicroServidor, "Não");
    DigitarNoCampo(f.IpServidor, "127.0.0.1:" + qEnvironmentVariable("ZV_TEST_DB_PORT"));
    DigitarNoCampo(f.loginBd, qEnvironmentVariable("ZV_TEST_DB_USER"));
    DigitarNoCampo(f.SenhaBD, "senha errada");
    QList<QByteArray> duranteAsMensagens;
    const ApresentadorMensagem anterior = DefinirApresentadorMensagem([&](const PedidoMensagem &) {
        duranteAsMensagens << ler();
        return QStringLiteral("SIM");
    });
    ClicarBotao(&f, "&Salvar");
    DefinirApresentadorMensagem(anterior);
    EXPECT_TRUE(f.isVisible());
    ASSERT_FALSE(duranteAsMensagens.isEmpty());
    for (const QByteArray &b : duranteAsMensagens) EXPECT_EQ(b, antes);
    EXPECT_EQ(ler(), antes);
    EXPECT_EQ(QFile::permissions(pasta + "/zelvar.ini") & 0x7077, modo);
}

// On the server a refused login does not spoil the next "Salvar": the corrected login is
// tested and granted like a first one, and the server is left as the new settings say.
TEST_F(ConfiguracaoBanco, LoginRecusadoDepoisCorrigidoNoServidor) {
    ZV_REQUER_SERVIDOR();
    BancoTeste banco(QStringLiteral("zvcfgcorrige"));
    ServidorLocalDeTeste(banco.nome());
    const QString login = QStringLiteral("zvcor%1").arg(QCoreApplication::applicationPid());
    TConfiguracaoMySql f;
    Abrir(f);
    EscolherNoCombo(f.UsaRede, "Sim");
    EscolherNoCombo(f.EsteMicroServidor, "Sim");
    DigitarNoCampo(f.loginBd, "o'x");
    DigitarNoCampo(f.SenhaBD, "se'g%redo");
    {
        RoteiroMensagens roteiro({"SIM"});
        ClicarBotao(&f, "&Salvar");
        EXPECT_TRUE(f.isVisible());
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        EXPECT_TRUE(roteiro.ultimoTexto().contains("o login do banco de dados só pode ter letras"))
            << roteiro.ultimoTexto().toStdString();
        EXPECT_FALSE(QFile::exists(pasta + "/zelvar.ini"));
        EXPECT_FALSE(QFile::exists(pasta + "/zelsql.ini"));
    }
    f.loginBd->clear();
    DigitarNoCampo(f.loginBd, login);
    GuardarEncerramento();
    RoteiroMensagens roteiro({"SIM", "OK"});
    ClicarBotao(&f, "&Salvar");
    const auto apagar = qScopeGuard([&] {
        for (const char *host : {"%", "localhost", "127.0.0.1"})
            QSqlQuery(banco.conexao()).exec("drop user if exists '" + login + "'@'" + host + "'");
    });
    for (const PedidoMensagem &m : roteiro.mostradas) EXPECT_NE(m.tipo, "ERRO") << m.texto.toStdString();
    EXPECT_FALSE(roteiro.ultimoTexto().startsWith("Não consigo Acessar")) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(encerrou, 0);
    EXPECT_EQ(Linha(), "SERVIDOR IP");
    EXPECT_TRUE(QFile::exists(pasta + "/zelsql.ini"));
    // The corrected login reaches the company database with its password.
    {
        QSqlDatabase c = QSqlDatabase::addDatabase("QMYSQL", "zvcfgcorrigido");
        c.setHostName("127.0.0.1");
        c.setPort(qEnvironmentVariableIntValue("ZV_TEST_DB_PORT"));
        c.setDatabaseName(banco.nome());
        c.setUserName(login);
        c.setPassword("se'g%redo");
        EXPECT_TRUE(c.open()) << c.lastError().text().toStdString();
        c.close();
    }
    QSqlDatabase::removeDatabase("zvcfgcorrigido");
}

}  // namespace
