// Settings files, station role, credentials and connections.
#include "database/ambiente.h"

#include "database/arquivosbanco.h"
#include "platform/comum/cp1252.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlError>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zv;
using namespace zv::teste;

using Arquivos = PastaZv;
using Conexoes = BancoZv;

TEST_F(Arquivos, LerIPDaOPapelDaEstacao) {
    const struct {
        const char *linha;  // nullptr: no zelvar.ini
        const char *ipLocal;
        const char *papel, *servidor;
    } casos[] = {
        {"REDE IPSERVIDOR=192.168.0.10  IPLOCAL=192.168.0.20", "192.168.0.20", "ESTACAO", "192.168.0.10"},
        {"REDE IPSERVIDOR=192.168.0.10  IPLOCAL=192.168.0.20", "192.168.0.10", "SERVIDOR", ""},
        {"LOCAL IP", "192.168.0.20", "SERVIDOR", ""},
        {"LOCAL IP", "", "SERVIDOR", ""},
        {"SERVIDOR IP", "192.168.0.20", "SERVIDOR", ""},
        {"192.168.0.10", "192.168.0.20", "ESTACAO", "192.168.0.10"},
        {"192.168.0.20", "192.168.0.20", "SERVIDOR", ""},
        {"REDE IPSERVIDOR=192.168.0.10", "192.168.0.20", "SERVIDOR", ""},  // no IPLOCAL: no address
        {nullptr, "192.168.0.20", "SERVIDOR", ""},
    };
    TZvDb db;
    for (const auto &c : casos) {
        QFile::remove(pasta + "/zelvar.ini");
        if (c.linha) Escrever("zelvar.ini", {c.linha, "segunda linha ignorada"});
        EnderecoIpLocal = c.ipLocal;
        TipoEstacao = "UNICO";
        db.LerIP();
        EXPECT_EQ(TipoEstacao, c.papel) << (c.linha ? c.linha : "(sem arquivo)") << " em " << c.ipLocal;
        EXPECT_EQ(IpServidor, c.servidor) << (c.linha ? c.linha : "(sem arquivo)") << " em " << c.ipLocal;
    }
}

// A settings file is replaced whole: a process killed after the new file reached the disk and
// before the rename leaves the old file as it was; the next write goes through.
TEST_F(Arquivos, MorteAntesDeRenomearDeixaOArquivoAnterior) {
    const struct {
        const char *arquivo;
        std::function<bool()> gravar;
        QFileDevice::Permissions modo;
    } casos[] = {
        {"zelvar.ini", [] { return GravarArquivoTexto(CaminhoSistema("zelvar.ini"), {"REDE IPSERVIDOR=10.0.0.1"}); },
         QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther},
        {"zelsql.ini", [] { return GravarZelsqlIni("nova", "outro"); },
         QFileDevice::ReadOwner | QFileDevice::WriteOwner},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivo);
        Escrever(c.arquivo, {"anterior"});
        const QString caminho = pasta + "/" + c.arquivo;
        EXPECT_EXIT(
            {
                DefinirGanchoAntesDeRenomear([](const QString &) { std::raise(SIGKILL); });
                c.gravar();
                std::_Exit(0);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(LerLinhasArquivo(caminho), QStringList{"anterior"});
        ASSERT_TRUE(c.gravar());
        EXPECT_NE(LerLinhasArquivo(caminho), QStringList{"anterior"});
        EXPECT_EQ(QFile::permissions(caminho) & 0xF0FF, c.modo & 0xF0FF);
    }
    // A file that cannot take the place of the old one (a folder there): false, nothing left.
    QDir().mkpath(pasta + "/engene.ini");
    EXPECT_FALSE(GravarArquivoTexto(pasta + "/engene.ini", {"innodb"}));
    EXPECT_FALSE(GravarArquivoTexto(pasta + "/sem/pasta.ini", {"x"}));
    EXPECT_TRUE(QDir(pasta).entryList({".engene.ini.*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// An empty or unreadable zelvar.ini says nothing of the station: it is reported and the
// program does not go on as a server.
TEST_F(Arquivos, ZelvarIniVazioOuIlegivelNaoViraServidor) {
    TZvDb db;
    EXPECT_EQ(LerZelvarIni(), EstadoZelvarIni::Ausente);
    Escrever("zelvar.ini", {"LOCAL IP"});
    QString linha;
    EXPECT_EQ(LerZelvarIni(&linha), EstadoZelvarIni::Valido);
    EXPECT_EQ(linha, "LOCAL IP");
    const struct {
        const char *nome;
        std::function<void()> preparar;
        EstadoZelvarIni estado;
        const char *texto;
    } casos[] = {
        {"vazio", [&] { Escrever("zelvar.ini", {}); }, EstadoZelvarIni::Vazio, "está vazio"},
        {"em branco", [&] { Escrever("zelvar.ini", {"   "}); }, EstadoZelvarIni::Vazio, "está vazio"},
        {"ilegível",
         [&] {
             QFile::remove(pasta + "/zelvar.ini");
             QDir().mkpath(pasta + "/zelvar.ini");
         },
         EstadoZelvarIni::Ilegivel, "não pode ser lido"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        c.preparar();
        EXPECT_EQ(LerZelvarIni(), c.estado);
        RoteiroMensagens roteiro;
        TipoEstacao = "ESTACAO";
        IpServidor = "10.0.0.1";
        EXPECT_THROW(db.LerIP(), ProgramaEncerrado);
        EXPECT_TRUE(roteiro.ultimoTexto().contains(c.texto)) << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(TipoEstacao, "ESTACAO");
        EXPECT_EQ(IpServidor, "10.0.0.1");
    }
}

TEST_F(Arquivos, EmbaralhamentoVoltaExatoComTresDigitosPorCaractere) {
    QByteArray todos;
    for (int i = 1; i < 256; ++i)
        if (!QByteArray("\x81\x8D\x8F\x90\x9D").contains(char(i)))  // not characters in cp1252
            todos.append(static_cast<char>(i));
    const QString textos[] = {"", "senha", "Ação – 150 €", " com brancos ", DeCp1252(todos)};
    for (const QString &t : textos) {
        const QString codificado = CodificarSenhaSql(t);
        EXPECT_EQ(codificado.size(), 3 * t.size()) << t.toStdString();
        EXPECT_TRUE(std::all_of(codificado.begin(), codificado.end(), [](QChar c) { return c.isDigit(); }))
            << codificado.toStdString();
        EXPECT_EQ(DecodificarSenhaSql(codificado), t);
    }
    EXPECT_NE(CodificarSenhaSql("abc"), QStringLiteral("097098099"));  // not the bare codes
}

TEST_F(Arquivos, LerSenhaNasDuasFormas) {
    TZvDb db;
    // No file: the user of the local connections and no password.
    UsuarioMySql = "zelvar";
    db.LerSenha();
    EXPECT_EQ(UsuarioArquivoSql, "zelvar");
    EXPECT_EQ(SenhaArquivoSql, "");

    // Two-line form on a server: both credential pairs.
    TipoEstacao = "SERVIDOR";
    UsuarioMySql = "root";
    Escrever("zelsql.ini", {"senha:  " + CodificarSenhaSql(" s3gredo ") + " ",
                            "usuario:" + CodificarSenhaSql("gerente")});
    db.LerSenha();
    EXPECT_EQ(SenhaArquivoSql, "s3gredo");
    EXPECT_EQ(UsuarioArquivoSql, "gerente");
    EXPECT_EQ(UsuarioMySql, "gerente");
    EXPECT_EQ(SenhaMySql, "s3gredo");

    // On a workstation the local pair stays; a blank user reads as "root".
    TipoEstacao = "ESTACAO";
    UsuarioMySql = "local";
    SenhaMySql = "x";
    Escrever("zelsql.ini", {"senha:" + CodificarSenhaSql("abc"), "usuario:"});
    db.LerSenha();
    EXPECT_EQ(SenhaArquivoSql, "abc");
    EXPECT_EQ(UsuarioArquivoSql, "root");
    EXPECT_EQ(UsuarioMySql, "local");
    EXPECT_EQ(SenhaMySql, "x");

    // Old one-line form: the password alone, nothing else changes.
    TipoEstacao = "SERVIDOR";
    UsuarioMySql = "root";
    SenhaMySql.clear();
    Escrever("zelsql.ini", {CodificarSenhaSql("antiga")});
    db.LerSenha();
    EXPECT_EQ(SenhaArquivoSql, "antiga");
    EXPECT_EQ(UsuarioArquivoSql, "root");
    EXPECT_EQ(UsuarioMySql, "root");
    EXPECT_EQ(SenhaMySql, "");
}

TEST_F(Arquivos, ZelsqlIniGravadoSoParaODono) {
    const QString caminho = pasta + "/zelsql.ini";
    Escrever("zelsql.ini", {"velho"});
    QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ReadOther | QFileDevice::ReadGroup);
    ASSERT_TRUE(GravarZelsqlIni("p@ss'1", "gerente"));
    EXPECT_EQ(QFile::permissions(caminho),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser);
    EXPECT_EQ(LerLinhasArquivo(caminho),
              QStringList({"senha:" + CodificarSenhaSql("p@ss'1"), "usuario:" + CodificarSenhaSql("gerente")}));
    EXPECT_FALSE(QFile::exists(caminho + ".novo"));
    TipoEstacao = "SERVIDOR";
    TZvDb db;
    db.LerSenha();
    EXPECT_EQ(SenhaMySql, "p@ss'1");
    EXPECT_EQ(UsuarioMySql, "gerente");
}

TEST_F(Arquivos, NomeDoBancoVemDaPastaCortadoEm30) {
    UsarPasta("Empresa_Com_Um_Nome_Muito_Comprido_Demais");
    EXPECT_EQ(NomeBancoEmpresa(), "empresa_com_um_nome_muito_comp");
    EXPECT_EQ(NomeBancoEmpresa().size(), 30);
    EXPECT_EQ(NomeBancoTemporario(), "empresa_com_um_nome_muito_comptmp");
    UsarPasta("loja-centro");  // names a database in statements: only safe characters
    EXPECT_EQ(NomeBancoEmpresa(), "lojacentro");
    PastaSistema = "/zelvar";  // the holder's folder wins once it is set
    EXPECT_EQ(NomeBancoEmpresa(), "zelvar");
    PastaSistema.clear();
}

TEST_F(Arquivos, EngeneIniCriadoComInnodbEORespeitado) {
    EXPECT_EQ(LerMotorTabelas(), "innodb");
    EXPECT_EQ(LerLinhasArquivo(pasta + "/engene.ini"), QStringList{"innodb"});
    Escrever("engene.ini", {"MyISAM"});
    EXPECT_EQ(LerMotorTabelas(), "myisam");
    EXPECT_EQ(LerLinhasArquivo(pasta + "/engene.ini"), QStringList{"MyISAM"});  // an existing file stays
    Escrever("engene.ini", {"  "});
    EXPECT_EQ(LerMotorTabelas(), "myisam");
    Escrever("engene.ini", {"innodb; drop database x"});
    EXPECT_EQ(LerMotorTabelas(), "myisam");
}

TEST_F(Conexoes, ConexoesPrincipaisChegamAoBancoEAoGemeoTmp) {
    EXPECT_EQ(TipoEstacao, "SERVIDOR");
    EXPECT_EQ(UsuarioMySql, qEnvironmentVariable("ZV_TEST_DB_USER"));
    for (ConexaoBanco *c : {&db->Rede, &db->Local, &db->zCriar, &db->zComparador}) {
        ASSERT_TRUE(c->Conectar()) << c->Nome().toStdString() << ": " << c->Erro().text().toStdString();
        QSqlQuery q(c->BancoSql());
        ASSERT_TRUE(q.exec("select database(), @@session.sql_mode, @@session.default_storage_engine"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), banco->nome()) << c->Nome().toStdString();
        EXPECT_EQ(q.value(1).toString(), "");
        EXPECT_EQ(q.value(2).toString().toLower(), "innodb");
    }
    ASSERT_TRUE(db->Tmp.Conectar());
    EXPECT_EQ(RetornaValorSql("select database()", &db->Tmp), banco->nome() + "tmp");
    EXPECT_TRUE(QFile::exists(pasta + "/engene.ini"));

    // The engine of engene.ini reaches every new session.
    MotorTabelas.clear();
    Escrever("engene.ini", {"myisam"});
    db->Rede.Desconectar();
    ASSERT_TRUE(db->Rede.Conectar());
    EXPECT_EQ(RetornaValorSql("select @@session.default_storage_engine").toLower(), "myisam");
}

TEST_F(Conexoes, RedeLeORelogioDoServidorAoConectar) {
    DataServidorTexto.clear();
    db->Rede.Desconectar();
    ASSERT_TRUE(db->Rede.Conectar());
    const QDateTime agora = QDateTime::currentDateTime();
    EXPECT_LE(qAbs(DataHoraServidor.secsTo(agora)), 120);
    EXPECT_EQ(DataServidorTexto, DataServidor.toString("dd/MM/yyyy"));
    EXPECT_EQ(HoraServidorTexto, DataHoraServidor.toString("hh:mm"));

    DefinirRelogioServidorTeste(QDateTime(QDate(2025, 4, 1), QTime(8, 5, 9)));
    EXPECT_EQ(LeDataServidor(), "01/04/2025");
    EXPECT_EQ(DataHoraServidorTexto, "01/04/2025 08:05:09");
    EXPECT_EQ(HoraServidorTexto, "08:05");
    EXPECT_EQ(DataServidor, QDate(2025, 4, 1));
}

TEST_F(Conexoes, RelogioMantidoQuandoOServidorNaoResponde) {
    DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    ASSERT_EQ(LeDataServidor(), "05/03/2025");
    DefinirRelogioServidorTeste(QDateTime());
    db->Rede.Desconectar();
    db->Rede.Porta = 1;  // nothing listens there
    {
        // A timer's work: one quiet try, no pause, no question; the next tick leaves it alone.
        RoteiroMensagens roteiro;
        ConsultaDeFundo fundo;
        EXPECT_EQ(LeDataServidor(), "05/03/2025");
        EXPECT_EQ(LeDataServidor(), "05/03/2025");
        EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(esperado, 0);
    }
    // The user's own action asks; "Não" ends its attempts: one question, not one per series.
    RoteiroMensagens roteiro({"NAO", "NAO"});
    EXPECT_EQ(LeDataServidor(), "05/03/2025");
    EXPECT_EQ(DataHoraServidorTexto, "05/03/2025 10:00:00");
    EXPECT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(roteiro.mostradas.value(0).titulo, "Importante (P) !!!");
    EXPECT_EQ(ConectaMySql(db->Rede, "ExecutaSql"), "erro");  // the same action: no new question
    EXPECT_EQ(roteiro.mostradas.size(), 1);
}

TEST_F(Conexoes, ConectaMySqlTentaEPerguntaAteODesistir) {
    db->Rede.Desconectar();
    db->Rede.Porta = 1;
    RoteiroMensagens roteiro;  // "NAO"
    EXPECT_EQ(ConectaMySql(db->Rede, "ExecutaSql", "select 1"), "erro");
    EXPECT_EQ(esperado, 2 * 1000);  // nothing listens: three attempts, 1 s apart, not two series of nine
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    const PedidoMensagem &p = roteiro.mostradas[0];
    EXPECT_EQ(p.titulo, "Importante (ExecutaSql) !!!");
    EXPECT_EQ(p.tipo, "?");
    EXPECT_EQ(p.contagem, 5);
    // Plain words, the port that tells two servers apart, and no statement.
    EXPECT_TRUE(p.texto.startsWith("Ana, o servidor de banco de dados não responde.\r\n")) << p.texto.toStdString();
    EXPECT_TRUE(p.texto.contains("\r\nDatabase = " + banco->nome() + "\r\nHost Name = ")) << p.texto.toStdString();
    EXPECT_TRUE(p.texto.contains(":1\r\n")) << p.texto.toStdString();
    EXPECT_TRUE(p.texto.endsWith("\r\nAtenção !!! Devo continuar tentando ?"));
    EXPECT_FALSE(p.texto.contains("select 1"));
    EXPECT_FALSE(p.texto.contains("Can't connect"));
    EXPECT_FALSE(p.texto.contains(qEnvironmentVariable("ZV_TEST_DB_PASSWORD")));
    // The user's next key is a new action; before anybody logged in no text begins with ", ".
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &tecla);
    ApelidoUsuario.clear();
    EXPECT_EQ(ConectaMySql(db->Rede, "ExecutaSql"), "erro");
    ASSERT_EQ(roteiro.mostradas.size(), 2);
    EXPECT_TRUE(roteiro.mostradas[1].texto.startsWith("O servidor de banco de dados não responde.\r\n"))
        << roteiro.mostradas[1].texto.toStdString();
}

// A stopped server's system still takes connections and never greets them. Its question
// answers itself once; the later ones wait for the user, and each "Sim" does not queue another
// connection there while the one left waiting has no answer.
TEST_F(Conexoes, ServidorCaladoPerguntaSozinhoUmaVezENaoEnfileiraConexoes) {
    const int escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(escuta, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    ASSERT_EQ(::bind(escuta, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco), 0);
    ASSERT_EQ(::listen(escuta, 64), 0);
    ASSERT_EQ(::getsockname(escuta, reinterpret_cast<sockaddr *>(&endereco), &tamanho), 0);
    std::vector<int> recebidas;  // kept open and silent
    const auto receber = [&] {
        pollfd p{escuta, POLLIN, 0};
        while (::poll(&p, 1, 0) > 0) recebidas.push_back(::accept(escuta, nullptr, nullptr));
    };
    db->Rede.Desconectar();
    db->Rede.Host = "127.0.0.1";
    db->Rede.Porta = ntohs(endereco.sin_port);
    QList<int> contagens;
    auto anterior = DefinirApresentadorMensagem([&](const PedidoMensagem &p) {
        receber();
        contagens << p.contagem;
        return QString(contagens.size() < 5 ? "SIM" : "NAO");
    });
    EXPECT_EQ(ConectaMySql(db->Rede, "P"), "erro");
    DefinirApresentadorMensagem(anterior);
    EsquecerDesistencia();
    receber();
    EXPECT_EQ(contagens, (QList<int>{5, 0, 0, 0, 0}));
    // The try that met the silence, and the one left waiting for the greeting.
    EXPECT_LE(recebidas.size(), 2u);
    for (int s : recebidas) ::close(s);
    ::close(escuta);
}

TEST_F(Conexoes, ConectaMySqlVoltaQuandoOServidorVoltaDuranteAContagem) {
    const int porta = db->Rede.Porta;
    db->Rede.Desconectar();
    db->Rede.Porta = 1;
    auto anterior = DefinirApresentadorMensagem([&](const PedidoMensagem &) {
        db->Rede.Porta = porta;  // the server answers again
        return QString("SIM");
    });
    EXPECT_EQ(ConectaMySql(db->Rede, "P"), "");
    DefinirApresentadorMensagem(anterior);
    EXPECT_TRUE(db->Rede.Conectado());
}

TEST_F(Conexoes, EsperaDesatendidaTemLimite) {
    const int limite = LimiteEsperaConexao;
    LimiteEsperaConexao = 60 * 1000;
    db->Rede.Desconectar();
    db->Rede.Porta = 1;
    int perguntas = 0;
    auto anterior = DefinirApresentadorMensagem([&](const PedidoMensagem &) {
        ++perguntas;
        return QString("SIM");  // the countdown answering by itself
    });
    EXPECT_EQ(ConectaMySql(db->Rede, "P"), "erro");
    EXPECT_EQ(ConectaMySql(db->Rede, "P"), "erro");  // the outage goes on: no new waiting
    DefinirApresentadorMensagem(anterior);
    LimiteEsperaConexao = limite;
    EXPECT_GE(perguntas, 1);
    EXPECT_LE(esperado + perguntas * 5000, 60 * 1000 + 23 * 1000);
    // A connect that works starts a new allowance.
    db->Rede.Porta = qEnvironmentVariable("ZV_TEST_DB_PORT").toInt();
    EXPECT_EQ(ConectaMySql(db->Rede, "P"), "");
}

TEST_F(Conexoes, EstacaoConectaNoServidorOuEncerra) {
    Escrever("zelvar.ini", {"REDE IPSERVIDOR=" + qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1") +
                            "  IPLOCAL=10.9.8.7"});
    EnderecoIpLocal = "10.9.8.7";
    TZvDb estacao;
    estacao.DefinirServidor("127.0.0.1", qEnvironmentVariable("ZV_TEST_DB_PORT").toInt());
    RoteiroMensagens roteiro;
    estacao.CarregaSenha();
    EXPECT_EQ(TipoEstacao, "ESTACAO");
    EXPECT_TRUE(estacao.Rede.Conectado());
    EXPECT_EQ(estacao.Tmp.NomeBanco, banco->nome() + "tmp");
    EXPECT_EQ(estacao.Local.Usuario, UsuarioMySql);  // the configured account, not a built-in one
    EXPECT_TRUE(roteiro.mostradas.isEmpty());

    // The server does not answer: nothing said and the program goes on; the network test that
    // follows at the start says why and offers the set-up form.
    estacao.Rede.Desconectar();
    estacao.DefinirServidor("127.0.0.1", 1);
    EXPECT_NO_THROW(estacao.CarregaSenha());
    EXPECT_FALSE(estacao.Rede.Conectado());
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
}

TEST_F(Conexoes, TestaConexaoRedeAbreAConfiguracaoOuEncerra) {
    // A workstation whose server is not there.
    Escrever("zelvar.ini", {"REDE IPSERVIDOR=127.0.0.1:1  IPLOCAL=" + EnderecoIpLocal});
    IpServidor = "127.0.0.1";
    db->Rede.Porta = 1;
    db->RedeTmp.Porta = 1;
    int configuracoes = 0;
    Ganchos().abrirConfiguracaoMySql = [&] { ++configuracoes; };
    {
        // "Sim" opens the form; left as it was, the server still does not answer and is asked
        // about again, until "Não" ends the program.
        RoteiroMensagens roteiro({"SIM", "NAO"});
        EXPECT_THROW(TestaConexaoRede(), ProgramaEncerrado);
        EXPECT_EQ(configuracoes, 1);
        ASSERT_EQ(roteiro.mostradas.size(), 4);
        EXPECT_EQ(roteiro.mostradas[0].titulo, "Atenção (02H) !!!");
        EXPECT_TRUE(roteiro.mostradas[0].texto.startsWith("Ana, o servidor de banco de dados não responde em 127.0.0.1"))
            << roteiro.mostradas[0].texto.toStdString();
        EXPECT_EQ(roteiro.mostradas[1].titulo, "Erro de Acesso a Rede (01) !!!");
        EXPECT_EQ(roteiro.mostradas[1].tipo, "?");
        EXPECT_EQ(roteiro.mostradas[3].titulo, "Erro de Acesso a Rede (01) !!!");
    }
    {
        // Before anybody logged in the notice is the server's text alone, not ", ...".
        ApelidoUsuario.clear();
        RoteiroMensagens roteiro({"NAO"});
        EXPECT_THROW(TestaConexaoRede(), ProgramaEncerrado);
        EXPECT_EQ(configuracoes, 1);
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        EXPECT_TRUE(roteiro.mostradas[0].texto.startsWith("O servidor de banco de dados não responde em 127.0.0.1"))
            << roteiro.mostradas[0].texto.toStdString();
    }
    // The form points the station at a server that answers: the start goes on.
    Ganchos().abrirConfiguracaoMySql = [&] {
        ++configuracoes;
        Escrever("zelvar.ini", {"REDE IPSERVIDOR=127.0.0.1:" + qEnvironmentVariable("ZV_TEST_DB_PORT") +
                                "  IPLOCAL=" + EnderecoIpLocal});
    };
    {
        RoteiroMensagens roteiro({"SIM"});
        EXPECT_NO_THROW(TestaConexaoRede());
        EXPECT_EQ(configuracoes, 2);
        EXPECT_EQ(db->Rede.Porta, qEnvironmentVariable("ZV_TEST_DB_PORT").toInt());
        EXPECT_EQ(roteiro.mostradas.size(), 2);
    }
    Ganchos().abrirConfiguracaoMySql = nullptr;
    EXPECT_EQ(db->Rede.Host, "127.0.0.1");
    EXPECT_EQ(db->RedeTmp.Host, "127.0.0.1");

    RoteiroMensagens roteiro;
    TestaConexaoRede();  // reaches it: nothing said, left disconnected
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    EXPECT_FALSE(db->Rede.Conectado());
}

TEST_F(Conexoes, ConectaBancoLocalUmaVezPorExecucao) {
    ConectaBancoLocal("Rotina my sql");
    EXPECT_TRUE(BancoConectado);
    EXPECT_TRUE(db->Local.Conectado());
    EXPECT_EQ(db->Local.NomeBanco, banco->nome());

    BancoConectado = false;
    db->Local.Desconectar();
    db->Local.Porta = 1;
    ConectaBancoLocal();
    EXPECT_FALSE(BancoConectado);  // silent: the start-up starts the local server
    EXPECT_EQ(esperado, 0);
}
