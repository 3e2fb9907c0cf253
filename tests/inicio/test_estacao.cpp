// A server and a workstation on one machine, each from its own start-up folder: both start
// their own private server on their own port and socket, the workstation keeps its local
// databases on its own and reaches the company database on the server's, and a user made on
// the server logs in on the workstation.
#include "database/ambiente.h"

#include "core/configuracaobanco.h"
#include "base/funcoestexto.h"
#include "core/inicio.h"
#include "core/senhas.h"
#include "core/temporizadores.h"
#include "core/zvlog.h"
#include "database/arquivosbanco.h"
#include "database/ganchosbanco.h"
#include "database/servidorlocal.h"
#include "core/tabelasmaquina.h"
#include "core/variaveis.h"
#include "platform/comum/eabort.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"
#include "schema/genericodb.h"
#include "shell/login.h"
#include "shell/menuprincipal.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QFileInfo>
#include <QtNetwork/QTcpServer>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <csignal>
#include <optional>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zv;
using namespace zv::teste;

namespace {

const QString Modulo = QStringLiteral("Zelvar Desktop Zoza Fiscal");

// Another program on a port: it listens and hangs up at once, as a server of something else
// would, so a database client fails fast instead of waiting for a greeting.
class OutroPrograma {
public:
    explicit OutroPrograma(int porta) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(quint16(porta));
        const int sim = 1;  // the server's last connections may still linger on the port
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
        escutando = ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && ::listen(m_fd, 8) == 0;
        if (escutando)
            m_linha = std::thread([fd = m_fd] {
                for (int c; (c = ::accept(fd, nullptr, nullptr)) >= 0;) ::close(c);
            });
    }
    ~OutroPrograma() {
        ::shutdown(m_fd, SHUT_RDWR);
        if (m_linha.joinable()) m_linha.join();
        ::close(m_fd);
    }
    bool escutando = false;

private:
    int m_fd = -1;
    std::thread m_linha;
};

class DuasEstacoes : public PastaZv {
protected:
    void SetUp() override {
        PastaZv::SetUp();
        if (HasFatalFailure()) return;
        if (ProcurarPrograma("mariadbd").isEmpty() || ProcurarPrograma("mariadb-install-db").isEmpty())
            GTEST_SKIP() << "mariadb-server is not installed";
        pastaInicial = QDir::currentPath();
        DefinirEnderecoEscutaServidor("127.0.0.1");
        PortaPreferidaServidor = 0;  // other servers may run beside this test
        esperadorAnterior = ui::DefinirEsperador([](int) {});
        ui::DefinirTamanhoTela(QSize(1280, 800));
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), QTime(8, 0)));
        NomeModulo.setText(Modulo);
        VersaoPrograma = "5.00.001-2";
    }
    void TearDown() override {
        Fechar();
        // Both private servers end, each by its own process id, within a bounded wait.
        for (const QString &p : pastas) {
            qputenv("ZELVAR_HOME", QFile::encodeName(p));
            const qint64 pid = PidServidorLocal();
            if (!ParaServidorLocal(30000) && pid > 0) {
                ADD_FAILURE() << "the server of " << p.toStdString() << " did not stop";
                ::kill(static_cast<pid_t>(pid), SIGKILL);
            }
        }
        QDir::setCurrent(pastaInicial);
        ui::DefinirEsperador(esperadorAnterior);
        ui::DefinirTamanhoTela(QSize());
        DefinirRelogioServidorTeste(QDateTime());
        PortaPreferidaServidor = 3306;
        DefinirEnderecoEscutaServidor({});
        for (QString *g : {&ApelidoUsuario, &CodigoMaquina, &TabelaConfigGrl, &TipoUsuarioAtual, &IdVendedorUsuario,
                           &NomeUsuarioAtual, &SenhaUsuarioAtual, &DataHoraServidorTexto, &TabelaCfGrlBlob})
            g->clear();
        NomeModulo.clear();
        SistemaAtivo.clear();
        PastaZv::TearDown();
    }

    // One station's start-up up to its connections, from a fresh run's globals.
    // loginRede: the network login its setup form writes to zelsql.ini.
    void Iniciar(const QString &nome, const QString &zelvarIni, const QString &loginRede = {},
                 const QString &senhaRede = {}) {
        NovaExecucao(nome);
        Escrever("zelvar.ini", {zelvarIni});
        if (!loginRede.isEmpty()) {
            ASSERT_TRUE(GravarZelsqlIni(senhaRede, loginRede));
        }
        Conectar();
    }
    // A new run of the program in the start-up folder <nome>, with the globals a new process has.
    void NovaExecucao(const QString &nome) {
        Fechar();
        UsarPasta(nome);
        if (!pastas.contains(pasta)) pastas << pasta;
        BancoConectado = false;
        TipoEstacao = "UNICO";
        UsuarioMySql = "root";
        SenhaMySql.clear();
        UsuarioArquivoSql.clear();
        SenhaArquivoSql.clear();
        IpServidor.clear();
        MotorTabelas.clear();
        ApelidoUsuario.clear();
        db = std::make_unique<TZvDb>();
        ApontarServidorLocal(*db);
    }
    // The start-up up to its connections, from the settings files of the folder.
    void Conectar() {
        RoteiroMensagens roteiro;
        try {
            ASSERT_FALSE(Cancelou([] { RotinaMySql(); })) << roteiro.ultimoTexto().toStdString();
        } catch (const ProgramaEncerrado &) {
            FAIL() << "the start-up ended the program: " << roteiro.ultimoTexto().toStdString();
        }
        EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
        ASSERT_TRUE(BancoConectado);
        ASSERT_TRUE(db->Local.Conectar()) << db->Local.Erro().text().toStdString();
        catalogo = std::make_unique<TGenericoDb>();
        GenericoDb = catalogo.get();
    }
    // The first run in a fresh start-up folder: without zelvar.ini the start-up opens the setup
    // form, the user answers as `preencher` does and clicks "&Salvar", answering "SIM" to every
    // question. The code the program ended with; -1 when the form stayed open.
    int Configurar(const QString &nome, const std::function<void(TConfiguracaoMySql &)> &preencher,
                   RoteiroMensagens &roteiro) {
        NovaExecucao(nome);
        roteiro.respostas = {"SIM", "SIM", "SIM", "SIM"};
        std::optional<int> encerrou;
        const auto encerramento = DefinirEncerramento([&](int codigo) {
            encerrou = codigo;
            throw EAbort();
        });
        const auto executor = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) -> int {
            auto *form = qobject_cast<TConfiguracaoMySql *>(f);
            if (!form) throw ProgramaEncerrado{-1};
            Mostrar(form);
            preencher(*form);
            ClicarBotao(form, "&Salvar");
            throw ProgramaEncerrado{encerrou.value_or(-1)};
        });
        int codigo = -1;
        try {
            RotinaMySql();
        } catch (const ProgramaEncerrado &e) {
            codigo = e.codigo;
        } catch (const EAbort &) {
        }
        ui::ZvForm::DefinirExecutorModal(executor);
        DefinirEncerramento(encerramento);
        return codigo;
    }
    // The server: its private server holds the company database with what the login reads, the
    // user BETO (password CERTA) and the network login the setup form grants.
    void PrepararServidor() {
        Iniciar("servidor/empresa", "SERVIDOR IP");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(TipoEstacao, "SERVIDOR");
        EXPECT_EQ(Valor(db->Rede, "select concat(@@port,'|',database())"),
                  QString::number(PortaServidorLocal()) + "|empresa");
        VerificarVersao("a0");
        for (auto cria : {&TGenericoDb::CriaVendedor, &TGenericoDb::CriaVenSenBlob, &TGenericoDb::CriaUsuario,
                          &TGenericoDb::CriaConfigGeral, &TGenericoDb::CriaConfigMaroki,
                          &TGenericoDb::CriaConfigSumavia, &TGenericoDb::CriaCfBlob, &TGenericoDb::CriaEmpresa,
                          &TGenericoDb::CriaFormaPag, &TGenericoDb::CriaEstoqueUnidade, &TGenericoDb::CriaBiblia})
            (catalogo.get()->*cria)(nullptr);
        CriaTabelaLog();
        ASSERT_TRUE(ExecutaSql("insert into vendedor (apelido,nome,tipousuario,direitosenha) values ('BETO',"
                               "'Beto Silva','NORMAL'," + ColocarAspas(CodificarSenha("CERTA")) + ")"));
        ASSERT_TRUE(ExecutaSql("update vendedor set id_vendedor=recno"));
        for (const QString &grant : TConfiguracaoMySql::ComandosGrant("estacoes", "SenhaDaRede1"))
            ASSERT_TRUE(ExecutaSqlLocal(grant)) << grant.toStdString();
    }
    // BETO logs in on this station's main form; his session is on the server.
    void EntrarComoBeto() {
        db->CriaMaqCfGrlBlob(&db->Local);
        holder = std::make_unique<TVariaveis>();
        SistemaAtivo.setText("Zoza");
        ListaSistemasFiscais = "(Zelvar Desktop Zoza Fiscal)";
        NomeComputador = "MICRO-B";
        IdentificadorMaquina = "SERIAL-B";
        menu = new TMenuPrincipal;
        menu->VerificarEstrutura = false;
        menu->EntradaSenha();  // the main form's own routine, run when it is first activated
        Processar();
        TFrameSenhaEntrada *login = menu->FrameSenha;
        ASSERT_NE(login, nullptr);
        Mostrar(login);
        EscolherNoCombo(login->ApelidoAcesso, "BETO");
        DigitarNoCampo(login->SenhaAcesso, "CERTA");
        RoteiroMensagens roteiro;
        Clicar(login->BtSenhaSiga);
        ASSERT_FALSE(menu->FrameSubMenu.isNull()) << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(ApelidoUsuario, "BETO");
        EXPECT_EQ(Valor(db->Rede, "select count(*) from usuario where usuario='BETO'"), "1");
    }
    void Fechar() {
        delete menu;
        menu = nullptr;
        holder.reset();
        GenericoDb = nullptr;
        catalogo.reset();
        db.reset();
    }
    QString Valor(ConexaoBanco &c, const QString &sql) {
        if (!c.Conectar()) return "<" + c.Erro().text() + ">";
        QSqlQuery q(c.BancoSql());
        if (!q.exec(sql) || !q.next()) return "<" + q.lastError().text() + ">";
        return q.value(0).toString();
    }
    bool Existe(ConexaoBanco &c, const QString &tabela) {
        return Valor(c, "select count(*) from information_schema.tables where table_schema=database() and table_name='" +
                            tabela + "'") == "1";
    }
    // The configuration version check of the first showing of the main form.
    void VerificarVersao(const QString &maquina) {
        CodigoMaquina = maquina;
        DefinirTabelasMaquina();
        ASSERT_TRUE(VerificarVersaoConfiguracao(VersaoPrograma, TabelaConfigGrl, "versaosped", "configversao",
                                                "versaosped", 550, "N"));
    }

    std::unique_ptr<TZvDb> db;
    std::unique_ptr<TGenericoDb> catalogo;
    std::unique_ptr<TVariaveis> holder;
    TMenuPrincipal *menu = nullptr;
    QStringList pastas;
    QString pastaInicial;
    ui::Esperador esperadorAnterior;
};

TEST_F(DuasEstacoes, ServidorEEstacaoNaMesmaMaquina) {
    // ---- The server: its private server holds the company database.
    PrepararServidor();
    ASSERT_FALSE(HasFatalFailure());
    const QString pastaServidor = pasta;
    const int portaServidor = PortaServidorLocal();

    // ---- The workstation, named after the same folder: zelvar.ini with the server's address and port.
    // Its zelsql.ini holds the network login, as its setup form writes it.
    Iniciar("estacao/empresa",
            "REDE IPSERVIDOR=127.0.0.1:" + QString::number(portaServidor) + "  IPLOCAL=" + EnderecoIpLocal,
            "estacoes", "SenhaDaRede1");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(TipoEstacao, "ESTACAO");
    const int portaEstacao = PortaServidorLocal();
    EXPECT_NE(portaEstacao, portaServidor);
    EXPECT_NE(SocketServidorLocal(), QString(pastaServidor + "/mysql/run/mysqld.sock"));
    EXPECT_EQ(SocketServidorLocal(), pasta + "/mysql/run/mysqld.sock");
    // Its own server's account is its own, readable by its owner only; zelsql.ini keeps the network login.
    const QFileInfo conta(pasta + "/mysql/zelsql.ini");
    ASSERT_TRUE(conta.exists());
    EXPECT_EQ(conta.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(UsuarioArquivoSql, "estacoes");
    EXPECT_NE(UsuarioMySql, "estacoes");

    // Local and Tmp on its own server, Rede and RedeTmp on the server's.
    ASSERT_TRUE(db->Tmp.Conectar()) << db->Tmp.Erro().text().toStdString();
    ASSERT_TRUE(db->Rede.Conectar()) << db->Rede.Erro().text().toStdString();
    ASSERT_TRUE(db->RedeTmp.Conectar()) << db->RedeTmp.Erro().text().toStdString();
    EXPECT_EQ(Valor(db->Local, "select concat(@@port,'|',database())"), QString::number(portaEstacao) + "|empresa");
    EXPECT_EQ(Valor(db->Tmp, "select concat(@@port,'|',database())"), QString::number(portaEstacao) + "|empresatmp");
    EXPECT_EQ(Valor(db->Rede, "select concat(@@port,'|',database())"), QString::number(portaServidor) + "|empresa");
    EXPECT_EQ(Valor(db->RedeTmp, "select concat(@@port,'|',database())"),
              QString::number(portaServidor) + "|empresatmp");
    EXPECT_EQ(Valor(db->Rede, "select count(*) from vendedor where apelido='BETO'"), "1");
    // The company's tables never come to the workstation's own server.
    EXPECT_FALSE(Existe(db->Local, "vendedor"));

    // The per-machine tables: this workstation's in its local database, the version table on both.
    VerificarVersao("b1");
    EXPECT_TRUE(Existe(db->Local, "configgrlb1"));
    EXPECT_FALSE(Existe(db->Rede, "configgrlb1"));
    EXPECT_TRUE(Existe(db->Rede, "configgrla0"));  // the server's, on the server
    EXPECT_FALSE(Existe(db->Local, "configgrla0"));
    EXPECT_TRUE(Existe(db->Local, "configversao"));
    EXPECT_TRUE(Existe(db->Rede, "configversao"));

    // ---- The user made on the server logs in on the workstation.
    EntrarComoBeto();
}

TEST_F(DuasEstacoes, EstacaoSemServidorOfereceAConfiguracaoEEntraNoServidorNovo) {
    PrepararServidor();
    ASSERT_FALSE(HasFatalFailure());
    const QString endereco = "127.0.0.1:" + QString::number(PortaServidorLocal());
    QTcpServer antigo;  // where the server was: nothing answers there now
    ASSERT_TRUE(antigo.listen(QHostAddress::LocalHost));
    const QString enderecoAntigo = "127.0.0.1:" + QString::number(antigo.serverPort());
    antigo.close();

    // The workstation still points at the old address. Its start says so and asks; "Sim" opens
    // the set-up form, where the installer types the server's new address (and, the second
    // time, the login and password again) and saves: the same run goes on to the login.
    for (const bool comLogin : {false, true}) {
        SCOPED_TRACE(comLogin ? "com login" : "sem login");
        NovaExecucao("estacao/empresa");
        Escrever("zelvar.ini", {"REDE IPSERVIDOR=" + enderecoAntigo + "  IPLOCAL=" + EnderecoIpLocal});
        ASSERT_TRUE(GravarZelsqlIni("SenhaDaRede1", "estacoes"));
        RoteiroMensagens roteiro({"SIM", "SIM"});
        Ganchos().abrirConfiguracaoMySql = [] { AbrirConfiguracaoMySql(); };  // as the program's wiring sets it
        QStringList formularios;
        const auto executor = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) -> int {
            auto *form = qobject_cast<TConfiguracaoMySql *>(f);
            formularios << f->windowTitle();
            if (!form) return int(QDialog::Rejected);
            Mostrar(form);
            // Opened on the workstation's answers: the questions shown, the buttons inside the window.
            EXPECT_FALSE(form->IpServidor->isHidden());
            if (!comLogin) SalvarTela(form, "TConfiguracaoMySqlReaberto");
            DigitarNoCampo(form->IpServidor, endereco);
            if (comLogin) {
                DigitarNoCampo(form->loginBd, "estacoes");
                DigitarNoCampo(form->SenhaBD, "SenhaDaRede1");
            }
            ClicarBotao(form, "&Salvar");
            return form->result();
        });
        try {
            EXPECT_FALSE(Cancelou([] { RotinaMySql(); })) << roteiro.ultimoTexto().toStdString();
        } catch (const ProgramaEncerrado &) {
            ADD_FAILURE() << "the start-up ended the program: " << roteiro.ultimoTexto().toStdString();
        }
        ui::ZvForm::DefinirExecutorModal(executor);
        Ganchos().abrirConfiguracaoMySql = nullptr;
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(formularios, QStringList{"Configuração de Localização dos Dados"});
        ASSERT_EQ(roteiro.mostradas.size(), comLogin ? 3 : 2) << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(roteiro.mostradas[0].titulo, "Atenção (02H) !!!");
        EXPECT_FALSE(roteiro.mostradas[0].texto.startsWith(",")) << roteiro.mostradas[0].texto.toStdString();
        // In Portuguese, with the address: nobody answers there.
        EXPECT_TRUE(roteiro.mostradas[0].texto.contains("não responde em " + enderecoAntigo))
            << roteiro.mostradas[0].texto.toStdString();
        EXPECT_EQ(roteiro.mostradas[1].titulo, "Erro de Acesso a Rede (01) !!!");
        EXPECT_FALSE(roteiro.mostradas[1].texto.contains("Windows")) << roteiro.mostradas[1].texto.toStdString();
        if (comLogin) {
            EXPECT_EQ(roteiro.mostradas[2].tipo, "?");
            EXPECT_FALSE(roteiro.mostradas[2].texto.contains("desligar")) << roteiro.mostradas[2].texto.toStdString();
        }
        EXPECT_EQ(LerPrimeiraLinha(pasta + "/zelvar.ini"),
                  "REDE IPSERVIDOR=" + endereco + "  IPLOCAL=" + EnderecoIpLocal);
        EXPECT_EQ(TipoEstacao, "ESTACAO");
        ASSERT_TRUE(BancoConectado);
        catalogo = std::make_unique<TGenericoDb>();
        GenericoDb = catalogo.get();
        VerificarVersao("b1");
        EntrarComoBeto();
        ASSERT_FALSE(HasFatalFailure());
    }
}

TEST_F(DuasEstacoes, FormularioMontaServidorEEstacaoNoPrimeiroClique) {
    // As the README sets up a network, on fresh start-up folders of the same name.
    const QString login = "estacoes", senha = "SenhaDaRede1";
    // ---- The server: "Sim", "Sim", the login and its password.
    {
        RoteiroMensagens roteiro;
        EXPECT_EQ(Configurar("servidor/empresa", [&](TConfiguracaoMySql &f) {
                      EnderecoIpLocal = "127.0.0.1";  // the address this test's servers listen on
                      EscolherNoCombo(f.UsaRede, "Sim");
                      EscolherNoCombo(f.EsteMicroServidor, "Sim");
                      DigitarNoCampo(f.loginBd, login);
                      DigitarNoCampo(f.SenhaBD, senha);
                  }, roteiro), 0) << roteiro.ultimoTexto().toStdString();
        for (const PedidoMensagem &m : roteiro.mostradas) EXPECT_NE(m.tipo, "ERRO") << m.texto.toStdString();
    }
    // Run again, it stands as the server of the network.
    NovaExecucao("servidor/empresa");
    Conectar();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(TipoEstacao, "SERVIDOR");
    const int portaServidor = PortaServidorLocal();
    // Its program's account is now that login: the clock's minutes, which flush the server's
    // host cache, leave no failure in the audit log.
    {
        HoraBackupProgramado.clear();
        TZvTempo tempo;
        for (int minuto = 1; minuto <= 3; ++minuto) {
            DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), QTime(8, minuto)));
            tempo.TmRelogioTimer();
        }
        QStringList falhas;
        for (const LinhaLog &l : log) falhas << l.operacao + ": " + l.detalhe;
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
    }
    const QString endereco = "127.0.0.1:" + QString::number(portaServidor);

    // ---- The workstation: "Sim", "Não", the server's address with its port, the same login and password.
    {
        RoteiroMensagens roteiro;
        EXPECT_EQ(Configurar("estacao/empresa", [&](TConfiguracaoMySql &f) {
                      EscolherNoCombo(f.UsaRede, "Sim");
                      EscolherNoCombo(f.EsteMicroServidor, "Não");
                      DigitarNoCampo(f.IpServidor, endereco);
                      DigitarNoCampo(f.loginBd, login);
                      DigitarNoCampo(f.SenhaBD, senha);
                  }, roteiro), -1) << roteiro.ultimoTexto().toStdString();  // not ended
        for (const PedidoMensagem &m : roteiro.mostradas) EXPECT_NE(m.tipo, "ERRO") << m.texto.toStdString();
        // A workstation only learnt where its server is: nothing to restart for.
        for (const PedidoMensagem &m : roteiro.mostradas)
            EXPECT_FALSE(m.texto.contains("será desligado")) << m.texto.toStdString();
    }
    EXPECT_EQ(LerPrimeiraLinha(pasta + "/zelvar.ini"), "REDE IPSERVIDOR=" + endereco + "  IPLOCAL=" + EnderecoIpLocal);
    // Its own server runs on the generated account of mysql/zelsql.ini; zelsql.ini names the login.
    const int portaEstacao = PortaServidorLocal();
    EXPECT_NE(portaEstacao, portaServidor);
    EXPECT_GT(PidServidorLocal(), 0);
    QString usuarioProprio, senhaPropria;
    ASSERT_TRUE(LerContaServidorLocal(usuarioProprio, senhaPropria));
    EXPECT_NE(usuarioProprio, login);
    db->LerSenha();
    EXPECT_EQ(UsuarioArquivoSql, login);
    EXPECT_EQ(SenhaArquivoSql, senha);

    // Run again, it reaches the company database on the server and its local one on its own.
    NovaExecucao("estacao/empresa");
    Conectar();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(TipoEstacao, "ESTACAO");
    EXPECT_EQ(Valor(db->Rede, "select concat(@@port,'|',database())"), QString::number(portaServidor) + "|empresa");
    EXPECT_EQ(Valor(db->Local, "select concat(@@port,'|',database())"), QString::number(portaEstacao) + "|empresa");
}

// The server's port taken by another program while the server was down: it is never moved
// without a word. The start names the port, what holds it and both ways out; "Não" keeps the
// port and ends, "Sim" moves to the port it named, and the audit log gets both.
TEST_F(DuasEstacoes, ServidorComAPortaTomadaPerguntaENaoMudaSozinho) {
    PrepararServidor();
    ASSERT_FALSE(HasFatalFailure());
    const int porta = PortaServidorLocal();
    const auto opcoes = [] {
        QFile f(ArquivoOpcoesServidor());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray antes = opcoes();
    Fechar();
    ASSERT_TRUE(ParaServidorLocal());
    OutroPrograma outro(porta);
    ASSERT_TRUE(outro.escutando);

    QString portaNova;
    for (const char *resposta : {"NAO", "SIM"}) {
        SCOPED_TRACE(resposta);
        NovaExecucao("servidor/empresa");
        RoteiroMensagens roteiro({resposta});
        bool encerrou = false;
        try {
            EXPECT_FALSE(Cancelou([] { RotinaMySql(); })) << roteiro.ultimoTexto().toStdString();
        } catch (const ProgramaEncerrado &) {
            encerrou = true;
        }
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        const PedidoMensagem &m = roteiro.mostradas[0];
        EXPECT_EQ(m.titulo, "Porta do Banco de Dados Ocupada");
        EXPECT_EQ(m.tipo, "?");
        EXPECT_TRUE(m.texto.startsWith("A porta " + QString::number(porta) + " do banco de dados deste Servidor "
                                       "está ocupada por outro programa (test_inicio, processo " +
                                       QString::number(QCoreApplication::applicationPid()) + ")."))
            << m.texto.toStdString();
        EXPECT_TRUE(m.texto.contains("responda (Não), feche esse programa")) << m.texto.toStdString();
        portaNova = m.texto.section("passa à porta ", 1).section(' ', 0, 0);
        EXPECT_TRUE(m.texto.contains("o endereço " + EnderecoIpLocal + ":" + portaNova)) << m.texto.toStdString();
        if (QString(resposta) == "NAO") {
            EXPECT_TRUE(encerrou);
            EXPECT_EQ(roteiro.mostradas.size(), 1) << roteiro.ultimoTexto().toStdString();
            EXPECT_EQ(opcoes(), antes);
            EXPECT_EQ(PidServidorLocal(), 0);
        } else {
            EXPECT_FALSE(encerrou);
            EXPECT_EQ(roteiro.mostradas.size(), 1) << roteiro.ultimoTexto().toStdString();
            EXPECT_EQ(QString::number(PortaServidorLocal()), portaNova);
            ASSERT_TRUE(BancoConectado);
        }
    }
    // The audit log of the server, written once the server answered again: the port kept, then moved.
    const QString linhas = Valor(db->Rede, "select group_concat(detalhe separator '|') from lg032025 "
                                           "where detalhe like '%porta " + QString::number(porta) + "%'");
    EXPECT_TRUE(linhas.contains("A porta foi mantida")) << linhas.toStdString();
    EXPECT_TRUE(linhas.contains("passou à porta " + portaNova + ", e as estações devem usar o endereço " +
                                EnderecoIpLocal + ":" + portaNova)) << linhas.toStdString();
}

}  // namespace
