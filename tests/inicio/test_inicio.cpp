// Start-up and exit: versions, module names, the setup form before any database call, the
// structure pass chosen by the configuration version, and the exit's question and clean-up.
#include "database/ambiente.h"

#include "core/configuracaobanco.h"
#include "database/arquivosbanco.h"
#include "core/displayzelvar.h"
#include "core/inicio.h"
#include "base/mensagens.h"
#include "core/temporizadores.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "database/zvdb.h"
#include "core/tabelasmaquina.h"
#include "platform/comum/eabort.h"
#include "platform/ui/censo.h"
#include "platform/ui/zvform.h"
#include "schema/genericodb.h"
#include "support/roteiro.h"
#include "support/usuario.h"

#include <QtCore/QFile>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>
#include <QtNetwork/QTcpServer>

#include <csignal>
#include <cstdio>
#include <unistd.h>
#include <QtSql/QSqlQuery>

using namespace zv;
using namespace zv::teste;

namespace {

const QString ModuloInicio = QStringLiteral("Zelvar Desktop Zoza Fiscal");

TEST(Versoes, NumeroETuplaDeQuatro) {
    EXPECT_EQ(VersaoNumerica("5.00.001-2"), 500001002);
    EXPECT_EQ(VersaoNumerica("5.00.001-12"), 500001012);
    EXPECT_EQ(VersaoNumerica(""), 0);
    EXPECT_EQ(LerVersao("5.00.001-2"), (VersaoTupla{5, 0, 1, 2}));
    EXPECT_EQ(LerVersao("500001002"), (VersaoTupla{5, 0, 1, 2}));  // the digit form of a stored version
    EXPECT_EQ(LerVersao(""), VersaoTupla{});
    EXPECT_EQ(LerVersao("lixo"), VersaoTupla{});
    // a*10000+b*1000+c*100+d made these two equal.
    EXPECT_LT(LerVersao("5.00.010-0"), LerVersao("5.01.000-0"));
    EXPECT_LT(LerVersao("5.00.001-9"), LerVersao("5.00.002-0"));
    EXPECT_LT(LerVersao("4.99.999-999"), LerVersao("5.00.000-0"));
}

TEST(ProcurarModulo, PrimeirasVinteEQuatro) {
    auto anterior = TabelaModulosNome;
    for (auto &n : TabelaModulosNome) n.clear();
    const char *nomes[] = {"ZOZA", "ESTOQUE", "FINANCEIRO", "CAIXA", "OFICINA", "PET", "SINDICATO", "PRODUÇÃO",
                           "CINDORA", "VIREL", "OTICA", "DENTAL", "BEAUTY", "CLEAN", "DRAVOS", "CONTROL",
                           "PADARIA", "GOURMET", "MERCADO", "PROJETO", "PARLIVO", "COBRANÇA", "NÚCLEO", "MAROKI",
                           "BRISOL", "SUMAVIA"};
    for (size_t i = 0; i < std::size(nomes); ++i) TabelaModulosNome[i] = QString::fromUtf8(nomes[i]);
    const struct { const char *nome; int indice; } casos[] = {
        {"Zoza", 0}, {"estoque", 1}, {"Produção 2/3", 7}, {"maroki", 23},
        {"Brisol", 24},   // index 24 onwards is never searched
        {"Sumavia", 24}, {"Desconhecido", 24}, {"", 24},
    };
    for (const auto &c : casos) EXPECT_EQ(ProcurarModulo(QString::fromUtf8(c.nome)), c.indice) << c.nome;
    TabelaModulosNome = anterior;
}

// ---- Without zelvar.ini the setup form comes first ----
class InicioSemBanco : public PastaZv {};

TEST_F(InicioSemBanco, SemZelvarIniAbreConfiguracaoAntesDoBanco) {
    TZvDb db;
    bool abriu = false, algumaConexao = true, servidorPreparado = true;
    // The end asked by a key stops that key's handler; the start-up ends with it.
    int encerrou = -1;
    DefinirEncerramento([&](int codigo) {
        encerrou = codigo;
        throw EAbort();
    });
    auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        abriu = qobject_cast<TConfiguracaoMySql *>(f) != nullptr;
        algumaConexao = db.Rede.Conectado() || db.Local.Conectado() || db.Tmp.Conectado();
        servidorPreparado = QFileInfo::exists(pasta + "/mysql/my.cnf") || QFileInfo::exists(pasta + "/mysqlon.ini");
        // The user leaves without saving (Esc) and confirms.
        Mostrar(f);
        Esc(f);
        if (encerrou >= 0) throw ProgramaEncerrado{encerrou};
        return int(QDialog::Rejected);
    });
    RoteiroMensagens roteiro({"SIM"});
    EXPECT_THROW(RotinaMySql(), ProgramaEncerrado);
    ui::ZvForm::DefinirExecutorModal(anterior);
    EXPECT_TRUE(abriu);
    EXPECT_FALSE(algumaConexao);
    EXPECT_FALSE(servidorPreparado);
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("O sistema não criou o arquivo (zelvar.ini)"));
}

// ---- The configuration version chooses the structure pass ----
class VersaoConfiguracao : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        NomeModulo.setText(ModuloInicio);
        ModuloRelatorio = "N";
        CodigoMaquina = "a0";
        TabelaConfigGrl = "configgrla0";
        TipoEstacao = "SERVIDOR";
        db->CriaConfigMaq(&db->Local);
        db->CriaConfigVersao(&db->Rede);
        anterior = ServicosIniciar().passeEstrutura;
        ServicosIniciar().passeEstrutura = [this](const PasseEstrutura &p) {
            QString s;
            if (p.CkRede) s += "R";
            if (p.CkLocal) s += "L";
            if (p.CkTmp) s += "T";
            if (p.CkEstrutura) s += "E";
            if (!p.desassistido) s += "?";
            passes << s;
        };
    }
    void TearDown() override {
        ServicosIniciar().passeEstrutura = anterior;
        ParametroInicial.clear();
        TipoEstacao = "UNICO";
        BancoZv::TearDown();
    }
    bool Verificar(const QString &guardada, bool marcador, const QString &parametro = {}) {
        passes.clear();
        Preparar("update configgrla0 set versaosped='" + guardada + "'");
        QFile::remove(pasta + "/nuv/desktop5.txt");
        if (marcador) {
            QDir().mkpath(pasta + "/nuv");
            Escrever("nuv/desktop5.txt", {"5.01.000-0"});
        }
        ParametroInicial = parametro;
        return VerificarVersaoConfiguracao("5.01.000-0", TabelaConfigGrl, "versaosped", "configversao",
                                           "versaosped", 550, "N");
    }
    QStringList passes;
    std::function<void(const PasseEstrutura &)> anterior;
};

TEST_F(VersaoConfiguracao, MatrizServidorEEstacao) {
    const struct {
        const char *papel, *guardada;
        bool marcador;
        const char *parametro, *passe;  // "" = no pass
    } casos[] = {
        {"SERVIDOR", "", true, "", "RLT"},
        {"SERVIDOR", "5.01.000-0", true, "", ""},
        {"SERVIDOR", "5.00.009-9", true, "", "E"},
        {"SERVIDOR", "5.00.010-0", true, "", "E"},  // equal under the old arithmetic
        {"SERVIDOR", "5.02.000-0", true, "", ""},
        {"SERVIDOR", "", false, "", "RLT"},
        {"SERVIDOR", "5.00.010-0", false, "", "RLT"},
        {"SERVIDOR", "5.01.000-0", false, "", ""},
        {"SERVIDOR", "5.01.000-0", false, "BUSCA", "RLT"},
        {"SERVIDOR", "5.01.000-0", true, "x", "RLT"},
        {"ESTACAO", "5.00.010-0", false, "", "L"},
        {"ESTACAO", "5.00.010-0", true, "", "E?"},
        {"ESTACAO", "5.01.000-0", true, "", ""},
        {"ESTACAO", "5.01.000-0", false, "1", "L"},
    };
    for (const auto &c : casos) {
        TipoEstacao = c.papel;
        EXPECT_TRUE(Verificar(c.guardada, c.marcador, c.parametro));
        const QStringList esperado = QString(c.passe).isEmpty() ? QStringList() : QStringList{c.passe};
        EXPECT_EQ(passes, esperado) << c.papel << " guardada=" << c.guardada << " marcador=" << c.marcador
                                    << " parametro=" << c.parametro;
    }
    EXPECT_EQ(ModuloRelatorio, "N");  // this edition's name is no report module
}

TEST_F(VersaoConfiguracao, EstacaoSemLinhaDeConfigVersao) {
    TipoEstacao = "ESTACAO";
    Preparar("delete from configversao");
    CriaTabelaLogMinima();
    RoteiroMensagens roteiro;
    EXPECT_FALSE(Verificar("", false));
    EXPECT_TRUE(passes.isEmpty());
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(roteiro.mostradas[0].texto,
              "Ana, o arquivo de configuração de rede pode estar corrompido tente novamente acessar o sistema mas "
              "se essa mensagem persistir será necessário recriar esse arquivo e depois restaurar backup !!! "
              "Tecle (Enter)");
    EXPECT_EQ(Valor("select count(*) from " + TabelaLogMes + " where operacao='Arquivo corrompido'"), "1");
}

// ---- Exit ----
// ---- Left-overs of work killed half-way ----
class Sobras : public BancoZv {};

// A capture killed half-way leaves its scratch database and the restore's work twin of it: the
// next start removes both; while an exchange runs on the server (its lock held) they stay.
TEST_F(Sobras, CapturaInterrompidaSaiNaProximaPartida) {
    const QString captura = NomeBancoCaptura(NomeBancoEmpresa());
    const QString existem = "select count(*) from information_schema.schemata where schema_name in ('" + captura +
                            "','" + captura + "tmp')";
    Preparar("create database `" + captura + "`");
    Preparar("create database `" + captura + "tmp`");
    Preparar("create table `" + captura + "tmp`.zvrest_00000000000000aa (x int)");
    QSqlQuery outra(banco->conexao());
    const QString trava = db->Rede.NomeBanco + "." + TravaIntercambio;
    ASSERT_TRUE(outra.exec("select get_lock('" + trava + "', 0)") && outra.next() && outra.value(0).toInt() == 1);
    LimparCapturaInterrompida(db->Rede);
    EXPECT_EQ(Valor(existem), "2");
    ASSERT_TRUE(outra.exec("do release_lock('" + trava + "')"));
    LimparCapturaInterrompida(db->Rede);
    EXPECT_EQ(Valor(existem), "0");
}

class Saida : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        NomeModulo.setText(ModuloInicio);
        Preparar("create table usuario (recno int auto_increment primary key, usuario varchar(15), "
                 "sistema varchar(60), dataatividade datetime, logoff datetime, parada char(1))");
        Preparar("insert into usuario (usuario,sistema,dataatividade,parada) values ('Ana','" + ModuloInicio +
                 "',now(),'S')");
        Escrever("zelvardesktopzozafiscal.txt", {"marca"});
        ServicosTemporizadores().backupGenerico = [this](int modo, const QString &destino) {
            backups << QString::number(modo) + ":" + destino;
            return true;
        };
    }
    void TearDown() override {
        ServicosTemporizadores().backupGenerico = nullptr;
        BackupNaSaida = false;
        ModuloRelatorio = "N";
        BancoZv::TearDown();
    }
    QStringList backups;
};

TEST_F(Saida, PerguntaBackupFechaSessaoEApagaMarca) {
    ModuloRelatorio = "N";
    BackupNaSaida = true;
    RoteiroMensagens roteiro({"SIM"});
    EncerrarModulo();
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(roteiro.mostradas[0].titulo, "Responda-me");
    EXPECT_EQ(roteiro.mostradas[0].tipo, "?");
    EXPECT_EQ(roteiro.mostradas[0].texto,
              "A Zelvar recomenda que seja feito Backup também fora do micro em Pen Drive ou Hd externo ou CD, "
              "crie uma pasta para cada dia da semana, se você usa o Sistema em rede o Backup tem que ser feito "
              "pelo Servidor de Dados !!!, Gostaria de fazer backup para fora do computador Agora ?");
    EXPECT_EQ(backups, (QStringList{"3:" + pasta, "1:" + pasta}));
    EXPECT_FALSE(QFile::exists(pasta + "/zelvardesktopzozafiscal.txt"));
    EXPECT_EQ(Valor("select count(*) from usuario where dataatividade is not null or logoff is null"), "0");
}

TEST_F(Saida, ModuloDeRelatorioNaoPergunta) {
    ModuloRelatorio = "S";
    RoteiroMensagens roteiro({"SIM"});
    EncerrarModulo();
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    EXPECT_TRUE(backups.isEmpty());
    EXPECT_FALSE(QFile::exists(pasta + "/zelvardesktopzozafiscal.txt"));
    EXPECT_EQ(Valor("select count(*) from usuario where dataatividade is not null"), "0");
}

TEST_F(Saida, Tm14FechaEmOrdemAntesDeTerminar) {
    TZvTempo tempo;
    tempo.TmRelogio->start();
    RoteiroMensagens roteiro;
    EXPECT_THROW(tempo.Tm14Timer(), ProgramaEncerrado);  // the timer's tick
    EXPECT_TRUE(roteiro.mostradas.isEmpty());  // nobody may be there to answer
    EXPECT_FALSE(tempo.TmRelogio->isActive());
    EXPECT_FALSE(QFile::exists(pasta + "/zelvardesktopzozafiscal.txt"));
    EXPECT_EQ(Valor("select count(*) from usuario where dataatividade is not null"), "0");
}

// SIGTERM (shutdown, logout) is a normal end: no question, the marker gone, so the next start
// tells of no power failure, and the session closed.
TEST_F(Saida, SigtermEncerraComoSaidaNormal) {
    ModuloRelatorio = "N";
    BackupNaSaida = true;
    ApelidoUsuario = "Ana";
    DefinirPrazoEncerramento(3600 * 1000);  // the forced end never cuts a test run short
    InstalarEncerramentoPorSinal();
    MarcarLacoPrincipal(true);
    RoteiroMensagens roteiro;
    bool esgotou = false;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [&] {
        esgotou = true;
        QCoreApplication::exit(1);
    });
    limite.start(10000);
    ::raise(SIGTERM);
    // The exit names the signal; exec also clears the loop's quit state for the next tests.
    EXPECT_EQ(QCoreApplication::exec(), 128 + SIGTERM);
    EXPECT_FALSE(esgotou);
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    EXPECT_TRUE(backups.isEmpty());
    EXPECT_FALSE(QFile::exists(pasta + "/zelvardesktopzozafiscal.txt"));
    EXPECT_EQ(Valor("select count(*) from usuario where dataatividade is not null or logoff is null"), "0");
    MarcarLacoPrincipal(false);
    std::signal(SIGTERM, SIG_DFL);
    PedirEncerramento(false);
}

// The signal, then the main loop run until the program ends it (or 10 s go by): true when it
// ended by itself, its exit code naming the signal.
bool EncerraPorSinal(const std::function<void()> &trabalho) {
    DefinirPrazoEncerramento(3600 * 1000);  // the forced end never cuts a test run short
    InstalarEncerramentoPorSinal();
    MarcarLacoPrincipal(true);
    bool esgotou = false;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [&] {
        esgotou = true;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible()) d->reject();
        QCoreApplication::exit(1);
    });
    limite.start(10000);
    QTimer::singleShot(0, trabalho);
    const int codigo = QCoreApplication::exec();
    MarcarLacoPrincipal(false);
    std::signal(SIGTERM, SIG_DFL);
    PedirEncerramento(false);
    EsquecerDesistencia();
    return codigo == 128 + SIGTERM && !esgotou;
}

// The server stops answering and its retry question is up when the system shuts down: the
// question goes, none comes after the signal, the program ends within seconds (the server now
// frozen: it takes connections and never answers), the run marker gone so the next start tells
// of no power failure; the closing row is left out.
TEST_F(Saida, SinalComOServidorParadoEncerraSemPerguntar) {
    ModuloRelatorio = "N";
    ApelidoUsuario = "Ana";
    QTcpServer congelado;  // connections wait in its queue, unanswered
    ASSERT_TRUE(congelado.listen(QHostAddress(db->Rede.HostEfetivo())));
    QStringList antes, depois;
    bool sinalDado = false;
    auto anterior = DefinirApresentadorMensagem([&](const PedidoMensagem &p) {
        (sinalDado ? depois : antes) << p.texto;
        if (!sinalDado) QTimer::singleShot(300, [&] {
            sinalDado = true;
            db->Rede.Porta = congelado.serverPort();
            ::raise(SIGTERM);
        });
        return TDisplayZelvar::Apresentar(p);  // on the screen, with its countdown, until answered
    });
    const int porta = db->Rede.Porta;
    db->Rede.Desconectar();
    db->Rede.Porta = 1;  // nothing answers there any more
    QElapsedTimer relogio;
    relogio.start();
    const bool encerrou = EncerraPorSinal([] { ExecutaSql("update usuario set parada='N'"); });
    DefinirApresentadorMensagem(anterior);
    db->Rede.Porta = porta;
    EXPECT_TRUE(encerrou);
    EXPECT_LT(relogio.elapsed(), 8000);
    ASSERT_EQ(antes.size(), 1);
    EXPECT_TRUE(antes[0].contains("Devo continuar tentando ?")) << antes[0].toStdString();
    EXPECT_TRUE(depois.isEmpty()) << depois.join("\n").toStdString();
    EXPECT_FALSE(QFile::exists(pasta + "/zelvardesktopzozafiscal.txt"));
    EXPECT_EQ(Valor("select count(*) from usuario where logoff is null"), "1");
}

// A screen with typed, unsaved text when the system ends the program: nothing is asked, on the
// screen or on the output; what was typed is named at once in the station's own file (0600) and,
// when the server answers, in the audit log's closing line. A password field's content, and what
// an input or a grid column of a secret column (a fiscal token, a CSC) holds, is never written
// anywhere.
TEST_F(Saida, SinalComTextoDigitadoNomeiaATelaNoLog) {
    ModuloRelatorio = "N";
    ApelidoUsuario = "Ana";
    CriaTabelaLogMinima();
    class Tela : public ui::ZvForm {
    public:
        Tela() {
            setWindowTitle("Cadastro de Teste");
            campo = new QLineEdit(this);
            campo->setObjectName("EdtMae");
            senha = new QLineEdit(this);
            senha->setObjectName("EdtAcesso");
            senha->setEchoMode(QLineEdit::Password);
            senha->move(0, 30);
            grade = new QTableWidget(1, 3, this);
            grade->setObjectName("GradeCartoes");
            grade->setHorizontalHeaderLabels({"Cartão", "Senha do cartão", "Token NFC-e"});
            grade->setGeometry(0, 60, 300, 80);
            csc = new QLineEdit(this);
            csc->setObjectName("EdtNfceCSC");
            csc->move(0, 150);
            ui::SaoDadosDe(this);
            resize(300, 190);
        }
        bool DadosDigitados() const override { return campo->isModified() || senha->isModified(); }
        QLineEdit *campo, *senha, *csc;
        QTableWidget *grade;
    };
    for (const bool servidorResponde : {true, false}) {
        SCOPED_TRACE(servidorResponde ? "server answers" : "server frozen");
        ExecutaSql("delete from " + TabelaLogMes);
        QFile::remove(ArquivoDigitadosEncerramento());
        auto *tela = new Tela;
        tela->setAttribute(Qt::WA_DeleteOnClose);
        Mostrar(tela);
        DigitarNoCampo(tela->campo, "Maria das Dores");
        DigitarNoCampo(tela->senha, "Xq9-segredo");
        DigitarNaCelula(tela->grade, 0, 0, "4111");
        DigitarNaCelula(tela->grade, 0, 1, "Pq7-segredo");
        DigitarNaCelula(tela->grade, 0, 2, "Tk5-segredo");
        DigitarNoCampo(tela->csc, "Cs3-segredo");
        ClicarCelula(tela->grade, 0, 0);
        RoteiroMensagens roteiro;
        QTcpServer congelado;  // connections wait in its queue, unanswered
        ASSERT_TRUE(congelado.listen(QHostAddress(db->Rede.HostEfetivo())));
        const int porta = db->Rede.Porta;
        if (!servidorResponde) {
            db->Rede.Desconectar();
            db->Rede.Porta = congelado.serverPort();
        }
        QTemporaryFile saida;
        ASSERT_TRUE(saida.open());
        std::fflush(stderr);
        const int erroPadrao = ::dup(2);
        ::dup2(saida.handle(), 2);
        const bool encerrou = EncerraPorSinal([] { ::raise(SIGTERM); });
        std::fflush(stderr);
        ::dup2(erroPadrao, 2);
        ::close(erroPadrao);
        delete tela;
        db->Rede.Porta = porta;
        EXPECT_TRUE(encerrou);
        EXPECT_TRUE(roteiro.mostradas.isEmpty());
        const QString impresso = QString::fromUtf8(saida.readAll());
        EXPECT_FALSE(impresso.contains("Deseja gravar")) << impresso.toStdString();
        EXPECT_FALSE(impresso.contains("Xq9-segredo")) << impresso.toStdString();
        QFile estacao(ArquivoDigitadosEncerramento());
        ASSERT_TRUE(estacao.open(QIODevice::ReadOnly));
        const QString registro = QString::fromUtf8(estacao.readAll());
        EXPECT_EQ(estacao.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions());
        EXPECT_TRUE(registro.contains("(sinal 15); dados digitados e não gravados nas telas [Cadastro de Teste] "
                                      "(EdtMae: Maria das Dores | GradeCartoes: Cartão = 4111)"))
            << registro.toStdString();
        for (const char *segredo : {"Xq9-segredo", "Pq7-segredo", "Tk5-segredo", "Cs3-segredo"})
            EXPECT_FALSE(registro.contains(segredo)) << registro.toStdString();
        if (!servidorResponde) {
            EXPECT_EQ(Valor("select count(*) from " + TabelaLogMes), "0");
            continue;
        }
        const QString linha = Valor("select detalhe from " + TabelaLogMes + " where operacao='Saída'");
        EXPECT_TRUE(linha.contains("encerrado pelo sistema operacional")) << linha.toStdString();
        EXPECT_TRUE(linha.contains("dados digitados e não gravados nas telas [Cadastro de Teste] (EdtMae: Maria das Dores | "
                                   "GradeCartoes: Cartão = 4111)"))
            << linha.toStdString();
        for (const char *segredo : {"Xq9-segredo", "Pq7-segredo", "Tk5-segredo", "Cs3-segredo"})
            EXPECT_FALSE(linha.contains(segredo)) << linha.toStdString();
    }
}

// A signal inside a unit of work: the unit runs to its end (here it is rolled back) and only then
// the session closes, outside it, so the closing is not undone with the unit.
TEST_F(Saida, SinalDentroDeUmaUnidadeFechaASessaoDepoisDela) {
    ModuloRelatorio = "N";
    ApelidoUsuario = "Ana";
    Preparar("alter table usuario engine=InnoDB");
    Preparar("create table rascunho (x int) engine=InnoDB");
    RoteiroMensagens roteiro;
    bool continuou = false;
    const bool encerrou = EncerraPorSinal([&] {
        ExecutaTransacao(&db->Rede, [&] {
            if (!ExecutaSql("insert into rascunho values (1)", &db->Rede)) return false;
            ::raise(SIGTERM);
            QCoreApplication::processEvents();  // the work lets window events run
            QCoreApplication::processEvents();
            continuou = true;
            return false;  // the unit fails: its writes are undone
        });
    });
    EXPECT_TRUE(encerrou);
    EXPECT_TRUE(continuou);
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    EXPECT_FALSE(QFile::exists(pasta + "/zelvardesktopzozafiscal.txt"));
    EXPECT_EQ(Valor("select count(*) from rascunho"), "0");
    EXPECT_EQ(Valor("select count(*) from usuario where logoff is not null"), "1");
}

}  // namespace
