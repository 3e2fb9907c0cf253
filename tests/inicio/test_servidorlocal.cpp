// The program's own server: initialised in a private folder, started once, reached with the
// generated account of zelsql.ini, stopped by its own process id; and the last connect step
// of the start-up, which starts it in two ways when Local does not answer.
#include "database/ambiente.h"

#include "core/configuracaobanco.h"
#include "database/arquivosbanco.h"
#include "database/conexaobanco.h"
#include "database/funcoessql.h"
#include "database/servidorlocal.h"
#include "database/zvdb.h"
#include "platform/comum/eabort.h"
#include "support/roteiro.h"
#include "support/usuario.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpServer>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <optional>

using namespace zv;
using namespace zv::teste;

namespace {

class ServidorLocal : public PastaZv {
protected:
    void SetUp() override {
        PastaZv::SetUp();
        if (ProcurarPrograma("mariadbd").isEmpty() || ProcurarPrograma("mariadb-install-db").isEmpty())
            GTEST_SKIP() << "mariadb-server is not installed";
        UsarPasta("empresa_teste");
        DefinirEnderecoEscutaServidor("127.0.0.1");
        PortaPreferidaServidor = 0;  // other servers may run beside this test
    }
    void TearDown() override {
        ParaServidorLocal();
        PortaPreferidaServidor = 3306;
        DefinirEnderecoEscutaServidor({});
        PastaZv::TearDown();
    }
    // The form as the README sets up a server: "Sim", "Sim", the login and its password,
    // "&Salvar", "SIM" to every question. The code the program was asked to end with, if any.
    std::optional<int> SalvarComoServidor(const QString &login, const QString &senha, RoteiroMensagens &roteiro) {
        std::optional<int> encerrou;
        const auto anterior = DefinirEncerramento([&](int codigo) {
            encerrou = codigo;
            throw EAbort();
        });
        TConfiguracaoMySql f;
        f.PrepararConfigMySql();
        Mostrar(&f);
        EnderecoIpLocal = "127.0.0.1";  // the address this test's server listens on
        EscolherNoCombo(f.UsaRede, "Sim");
        EscolherNoCombo(f.EsteMicroServidor, "Sim");
        DigitarNoCampo(f.loginBd, login);
        DigitarNoCampo(f.SenhaBD, senha);
        roteiro.respostas = {"SIM", "SIM", "SIM"};
        ClicarBotao(&f, "&Salvar");
        DefinirEncerramento(anterior);
        return encerrou;
    }
};

TEST_F(ServidorLocal, IniciaUmaVezComContaGeradaEBancosDaEmpresa) {
    ASSERT_TRUE(InstalaArquivosMySql(false));
    EXPECT_TRUE(QFileInfo::exists(pasta + "/mysqlon.ini"));
    EXPECT_TRUE(QFileInfo::exists(pasta + "/mysql/data/mysql"));
    EXPECT_EQ(UnidadeExisteMysql(), pasta);
    // Its socket in a folder of its own that nobody else may enter.
    EXPECT_EQ(SocketServidorLocal(), pasta + "/mysql/run/mysqld.sock");
    for (const QString &p : {pasta + "/mysql", pasta + "/mysql/run"})
        EXPECT_EQ(QFileInfo(p).permissions() & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther),
                  QFile::Permissions()) << p.toStdString();
    ASSERT_TRUE(IniciaServicoMySql());
    const qint64 pid = PidServidorLocal();
    ASSERT_GT(pid, 0);

    // The generated account, readable by its owner only.
    const QString zelsql = pasta + "/zelsql.ini";
    EXPECT_EQ(QFileInfo(zelsql).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                 QFile::WriteOther),
              QFile::Permissions());
    TipoEstacao = "SERVIDOR";
    TZvDb db;
    db.LerSenha();
    EXPECT_FALSE(SenhaMySql.isEmpty());
    ApontarServidorLocal(db);
    db.Local.Host = "localhost";
    db.Local.NomeBanco = "empresa_teste";
    db.Local.Usuario = UsuarioMySql;
    db.Local.Senha = SenhaMySql;
    ASSERT_TRUE(db.Local.Conectar()) << db.Local.Erro().text().toStdString();
    QSqlQuery q(db.Local.BancoSql());
    ASSERT_TRUE(q.exec("select @@lower_case_table_names, @@character_set_server, @@sql_mode"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), "latin1");
    EXPECT_EQ(q.value(2).toString(), "");
    // Made without the help texts of the server's HELP command and the sys schema, which the
    // program never reads and which were most of the first start's wait for its server.
    ASSERT_TRUE(q.exec("select (select count(*) from mysql.help_topic), (select count(*) from "
                       "information_schema.schemata where schema_name='sys'), (select count(*) from mysql.db)"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_EQ(q.value(2).toInt(), 0);  // no test database's grants either
    ASSERT_TRUE(q.exec("show databases like 'empresa_teste%'"));
    QStringList bancos;
    while (q.next()) bancos << q.value(0).toString();
    EXPECT_EQ(bancos, (QStringList{"empresa_teste", "empresa_testetmp"}));
    db.Local.Desconectar();

    // A second start finds the running server.
    ASSERT_TRUE(IniciaServicoMySql());
    EXPECT_EQ(PidServidorLocal(), pid);

    EXPECT_TRUE(ParaServidorLocal());
    EXPECT_EQ(PidServidorLocal(), 0);
}

// After a restart the server hands its session ids out again from the start: the id a station
// kept of its lost session may be another station's now, whose unit is still open.
TEST_F(ServidorLocal, SessaoDeMesmoIdAposReinicioNaoEMorta) {
    ASSERT_TRUE(InstalaArquivosMySql(false));
    ASSERT_TRUE(IniciaServicoMySql());
    TipoEstacao = "SERVIDOR";
    TZvDb db;
    db.LerSenha();
    int serie = 0;
    const auto abrir = [&](const QString &nome) {
        QSqlDatabase b = QSqlDatabase::addDatabase("QMYSQL", nome + QString::number(++serie));
        b.setHostName("127.0.0.1");
        b.setPort(PortaServidorLocal());
        b.setUserName(UsuarioArquivoSql);
        b.setPassword(SenhaArquivoSql);
        b.setDatabaseName("empresa_teste");
        return b;
    };
    const auto idDe = [](QSqlDatabase &b) {
        QSqlQuery q(b);
        return q.exec("select connection_id()") && q.next() ? q.value(0).toULongLong() : 0;
    };
    // A few sessions first, so that the other station reaches the station's id after the restart.
    for (int i = 0; i < 20; ++i) {
        QSqlDatabase b = abrir("antes");
        ASSERT_TRUE(b.open());
        b.close();
    }
    ConexaoBanco estacao("estacao");
    estacao.Host = "127.0.0.1";
    estacao.Porta = PortaServidorLocal();
    estacao.NomeBanco = "empresa_teste";
    estacao.Usuario = UsuarioArquivoSql;
    estacao.Senha = SenhaArquivoSql;
    ASSERT_TRUE(ExecutaSql("create table vez (n int) engine=innodb", &estacao));
    const quint64 idEstacao = estacao.IdServidor();
    ASSERT_GT(idEstacao, 0u);

    ASSERT_TRUE(ParaServidorLocal());
    ASSERT_TRUE(IniciaServicoMySql());
    QSqlDatabase outra;
    for (int i = 0; i < 200 && !outra.isOpen(); ++i) {
        QSqlDatabase b = abrir("outra");
        ASSERT_TRUE(b.open()) << b.lastError().text().toStdString();
        const quint64 id = idDe(b);
        ASSERT_LE(id, idEstacao) << "the restarted server's ids are past the station's " << idEstacao;
        if (id == idEstacao) outra = b;
        else b.close();
    }
    ASSERT_TRUE(outra.isOpen());
    QSqlQuery q(outra);
    ASSERT_TRUE(q.exec("begin"));
    ASSERT_TRUE(q.exec("insert into vez values (7)"));

    // The station's next statement finds its session lost and connects again.
    RoteiroMensagens roteiro;
    EXPECT_TRUE(ExecutaSql("select 2", &estacao));
    EXPECT_NE(estacao.IdServidor(), idEstacao);
    // The other station's session and its unit are untouched.
    ASSERT_TRUE(q.exec("select connection_id()") && q.next()) << q.lastError().text().toStdString();
    EXPECT_EQ(q.value(0).toULongLong(), idEstacao);
    ASSERT_TRUE(q.exec("commit"));
    QSqlQuery conta(estacao.BancoSql());
    ASSERT_TRUE(conta.exec("select count(*) from vez where n=7") && conta.next());
    EXPECT_EQ(conta.value(0).toInt(), 1);
    estacao.Desconectar();
    outra.close();
}

TEST_F(ServidorLocal, ServidorRecusadoMostraSuasLinhasDeErroNoAviso) {
    ASSERT_TRUE(InstalaArquivosMySql(false));
    QFile opcoes(ArquivoOpcoesServidor());
    ASSERT_TRUE(opcoes.open(QIODevice::Append));
    opcoes.write("opcao_que_nao_existe=1\r\n");
    opcoes.close();
    EXPECT_FALSE(IniciaServicoMySql());
    TConfiguracaoMySql aviso;
    aviso.PrepararAtivacaoMySql();
    const QString texto = aviso.MnAdm->toPlainText();
    EXPECT_TRUE(texto.contains("unknown variable 'opcao_que_nao_existe=1'")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(pasta + "/mysql/error.log")) << texto.toStdString();
}

TEST_F(ServidorLocal, FormularioMontaOServidorNoPrimeiroSalvar) {
    // A fresh start-up folder, as the README sets up a server: "Sim", "Sim", a login, a password.
    TZvDb db;
    const QString login = QStringLiteral("zvprim%1").arg(QCoreApplication::applicationPid());
    RoteiroMensagens roteiro;
    EXPECT_EQ(SalvarComoServidor(login, "Primeir0-clique", roteiro), 0);
    for (const PedidoMensagem &m : roteiro.mostradas) EXPECT_NE(m.tipo, "ERRO") << m.texto.toStdString();
    EXPECT_TRUE(roteiro.ultimoTexto().contains("será desligado")) << roteiro.ultimoTexto().toStdString();
    db.LerSenha();
    EXPECT_EQ(UsuarioArquivoSql, login);
}

TEST_F(ServidorLocal, ProgramaEmUsoPassaAServidorNoPrimeiroSalvar) {
    // A single machine set up on its first start ("Não", no login): the form closes and the
    // program goes on connected to its own server.
    TZvDb db;
    ApelidoUsuario.clear();
    {
        TConfiguracaoMySql f;
        f.PrepararConfigMySql();
        Mostrar(&f);
        RoteiroMensagens roteiro;
        ClicarBotao(&f, "&Salvar");
        EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
    }
    ASSERT_TRUE(BancoConectado);
    ASSERT_TRUE(db.Local.Conectado());
    // The running program's form makes it the server of a network, with a login not granted yet.
    const QString login = QStringLiteral("zvemuso%1").arg(QCoreApplication::applicationPid());
    RoteiroMensagens roteiro;
    EXPECT_EQ(SalvarComoServidor(login, "Em-us0-servidor", roteiro), 0);
    // The question and the notice of the end; no refusal of the server before the grant.
    QStringList titulos;
    for (const PedidoMensagem &m : roteiro.mostradas) titulos << m.titulo;
    EXPECT_EQ(titulos, (QStringList{"Muita Atenção", "Atenção"})) << roteiro.ultimoTexto().toStdString();
    EXPECT_TRUE(roteiro.ultimoTexto().contains("será desligado")) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(LerPrimeiraLinha(pasta + "/zelvar.ini"), "SERVIDOR IP");
    db.LerSenha();
    EXPECT_EQ(UsuarioArquivoSql, login);
}

// ---- Where the socket goes ----
class SocketServidor : public PastaZv {
protected:
    void SetUp() override {
        PastaZv::SetUp();
        runtimeAnterior = qgetenv("XDG_RUNTIME_DIR");
        // A start-up folder too deep for a socket path under it; its data folder already there.
        UsarPasta(QString(60, 'p') + "/" + QString(30, 'q') + "/empresa");
        QDir().mkpath(pasta + "/mysql/data/mysql");
    }
    void TearDown() override {
        if (runtimeAnterior.isNull()) qunsetenv("XDG_RUNTIME_DIR");
        else qputenv("XDG_RUNTIME_DIR", runtimeAnterior);
        for (const QString &p : criadas) QDir(p).removeRecursively();
        PastaZv::TearDown();
    }
    // The socket a new my.cnf records, and its folder's check.
    QString NovoSocket() {
        EXPECT_TRUE(InstalaArquivosMySql(true));
        const QString socket = SocketServidorLocal();
        const QFileInfo pasta(QFileInfo(socket).path());
        if (pasta.path() == QDir::tempPath()) criadas << pasta.filePath();
        EXPECT_TRUE(pasta.isDir()) << socket.toStdString();
        EXPECT_EQ(pasta.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                         QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions()) << socket.toStdString();
        EXPECT_LT(QFile::encodeName(socket).size(), 108);
        return socket;
    }
    QByteArray runtimeAnterior;
    QStringList criadas;
    QTemporaryDir runtime;
};

TEST_F(SocketServidor, PastaPropriaNuncaUmNomeFixoEmPastaComum) {
    // Under $XDG_RUNTIME_DIR, in a folder of this start-up folder's own.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString noUsuario = NovoSocket();
    EXPECT_TRUE(noUsuario.startsWith(runtime.path() + "/zelvar-")) << noUsuario.toStdString();
    // Without it, a new folder of random name each time.
    qunsetenv("XDG_RUNTIME_DIR");
    Escrever("mysql/my.cnf", {"[mysqld]", "port=3310", "socket=" + QDir::tempPath() + "/zelvar-0123456789abcdef.sock"});
    const QString primeiro = NovoSocket();
    EXPECT_TRUE(primeiro.startsWith(QDir::tempPath() + "/zelvar-")) << primeiro.toStdString();
    EXPECT_NE(QFileInfo(primeiro).path(), QDir::tempPath());
    EXPECT_EQ(PortaServidorLocal(), 3310);  // the recorded port stays
    QFile::remove(pasta + "/mysql/my.cnf");
    EXPECT_NE(QFileInfo(NovoSocket()).path(), QFileInfo(primeiro).path());
}

// ---- The last connect step: Local refused, late or never there ----

// A port where nothing listens.
int PortaFechada() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

class AtivaSql : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        anteriores = PartidasServidorLocal();
        esperas = {EsperaPartidaSimples, EsperaPartidaReparo, EsperaPartidaReparoSemSenha};
        EsperaPartidaSimples = EsperaPartidaReparo = EsperaPartidaReparoSemSenha = 300;
        portaTeste = qEnvironmentVariable("ZV_TEST_DB_PORT").toInt();
        // A workstation whose own server is the throw-away one, at the port of its my.cnf.
        TipoEstacao = "ESTACAO";
        IpServidor = "127.0.0.1:" + QString::number(portaTeste);
        UsuarioMySql = qEnvironmentVariable("ZV_TEST_DB_USER");
        SenhaMySql = qEnvironmentVariable("ZV_TEST_DB_PASSWORD");
        QDir().mkpath(pasta + "/mysql");
    }
    void TearDown() override {
        PartidasServidorLocal() = anteriores;
        EsperaPartidaSimples = esperas[0];
        EsperaPartidaReparo = esperas[1];
        EsperaPartidaReparoSemSenha = esperas[2];
        BancoZv::TearDown();
    }
    void PortaDoServidorLocal(int porta) { Escrever("mysql/my.cnf", {"[mysqld]", "port=" + QString::number(porta)}); }

    PartidasServidor anteriores;
    std::array<int, 3> esperas{};
    int portaTeste = 0;
};

TEST_F(AtivaSql, CadaPassoDeFalhaComSeusAvisos) {
    enum Cenario { Recusa, NuncaParte, ParteTarde, PartePrimeira };
    const struct {
        bool senhaRede;
        Cenario cenario;
        QStringList titulos;
        bool cancela;
    } casos[] = {
        {true, Recusa, {"Atenção (A1) !!!", "Atenção (A2) !!!", "Atenção (A3) !!!", "Atenção (A4) !!!"}, true},
        {true, NuncaParte, {"Atenção (A1) !!!", "Atenção (A2) !!!", "Atenção (A3) !!!", "Atenção (A4) !!!"}, true},
        {true, ParteTarde, {"Atenção (A1) !!!", "Atenção (A2) !!!", "Atenção (A3) !!!"}, false},
        {true, PartePrimeira, {"Atenção (A1) !!!", "Atenção (A2) !!!"}, false},
        {false, Recusa, {"Atenção (A1) !!!", "Atenção (A5) !!!", "Atenção (03) !!!"}, true},
        {false, NuncaParte, {"Atenção (A1) !!!", "Atenção (A5) !!!", "Atenção (03) !!!"}, true},
        {false, ParteTarde, {"Atenção (A1) !!!", "Atenção (A5) !!!"}, false},
        {false, PartePrimeira, {"Atenção (A1) !!!"}, false},
    };
    const QString senhaCerta = SenhaMySql;
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << "senha na rede=" << c.senhaRede << " cenario=" << c.cenario);
        db->Local.Desconectar();
        SenhaArquivoSql = c.senhaRede ? "segredo" : "";
        SenhaMySql = c.cenario == Recusa ? "errada" : senhaCerta;
        PortaDoServidorLocal(c.cenario == Recusa ? portaTeste : PortaFechada());
        ApontarServidorLocal(*db);  // as the start-up has done before this step
        int simples = 0, reparo = 0;
        PartidasServidorLocal().simples = [&] {
            ++simples;
            if (c.cenario == PartePrimeira) PortaDoServidorLocal(portaTeste);
            return true;
        };
        PartidasServidorLocal().reparo = [&] {
            ++reparo;
            if (c.cenario == ParteTarde) PortaDoServidorLocal(portaTeste);
            return true;
        };
        RoteiroMensagens roteiro;
        EXPECT_EQ(Cancelou([] { AtivaSqlClient(); }), c.cancela);
        QStringList titulos;
        for (const PedidoMensagem &m : roteiro.mostradas) {
            titulos << m.titulo;
            EXPECT_EQ(m.tipo, "OK");
            EXPECT_EQ(m.cor, Cor::Vermelho);
        }
        EXPECT_EQ(titulos, c.titulos);
        EXPECT_EQ(simples, 1);
        EXPECT_EQ(reparo, c.titulos.size() > (c.senhaRede ? 2 : 1) ? 1 : 0);
        EXPECT_EQ(db->Local.Conectado(), !c.cancela);
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        EXPECT_TRUE(roteiro.mostradas[0].texto.startsWith("MySql Retornou :"));
        const QString ultimo = roteiro.ultimoTexto();
        if (c.cancela && c.senhaRede) {
            EXPECT_TRUE(ultimo.startsWith("Ana, ")) << ultimo.toStdString();
            EXPECT_FALSE(ultimo.contains("não encontrei"));
        } else if (c.cancela) {
            EXPECT_TRUE(ultimo.startsWith("Ana, não encontrei o Programa ")) << ultimo.toStdString();
            EXPECT_TRUE(ultimo.endsWith(" , para Ativar o MY-SQL é necessário que você faça a Instalação do Sistema "
                                        "nesta Máquina, para o ser Instalado o My-Sql, por favor verifique e "
                                        "Reentre !!!"));
        }
        if (c.titulos.size() > 1) {
            EXPECT_TRUE(roteiro.mostradas[1].texto.startsWith(c.senhaRede ? "MySql Retornou :" : "(AtivaSqlClient) "));
        }
    }
    // Connected, Local is this machine's database D, with its own account.
    EXPECT_EQ(db->Local.NomeBanco, NomeBancoEmpresa());
    EXPECT_EQ(db->Local.Porta, portaTeste);
    EXPECT_EQ(db->Rede.Porta, portaTeste);  // from the address of zelvar.ini
    EXPECT_EQ(db->Tmp.NomeBanco, NomeBancoTemporario());
}

TEST(EnderecoServidorRede, HostEPorta) {
    const struct { const char *endereco, *host; int porta; } casos[] = {
        {"192.168.0.10", "192.168.0.10", 3306},
        {" 192.168.0.10:3307 ", "192.168.0.10", 3307},
        {"servidor", "servidor", 3306},
        {"servidor:abc", "servidor", 3306},
        {"[fe80::1]:3310", "fe80::1", 3310},
        {"fe80::1", "fe80::1", 3306},
        {"", "", 3306},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(HostServidorRede(c.endereco), c.host) << c.endereco;
        EXPECT_EQ(PortaServidorRede(c.endereco), c.porta) << c.endereco;
    }
}

}  // namespace
