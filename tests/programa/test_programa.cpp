// The program as it is wired: its own start path on a fresh start-up folder against the test
// server, the first user's login, then what that user sees. A screen a module registers in
// FormulariosModulos() is opened and pictured here without further wiring.
#include "pastaprograma.h"

#include "app/InstalarPrograma.h"
#include "core/ajuda.h"
#include "core/janelaespera.h"
#include "database/esperaservidor.h"
#include "core/formestrutura.h"
#include "core/inicio.h"
#include "core/variaveis.h"
#include "core/tabelasmaquina.h"
#include "finance/VidaCliente.h"
#include "output/rotinasimpressao.h"
#include "platform/sql/dataset.h"
#include "platform/ui/zvform.h"
#include "shell/barraferramentas.h"
#include "shell/frames.h"
#include "shell/login.h"
#include "shell/menuprincipal.h"
#include "core/editartabela.h"
#include "output/preimprimenovo.h"
#include "platform/report/documento.h"
#include "tables/tabelasadmin.h"
#include "tables/abrirregistro.h"
#include "tables/ferramentasproduto.h"
#include "sped/SpedFiscalRegK280.h"
#include "support/telas.h"
#include "support/usuario.h"

#include "core/atualizacao.h"
#include "core/catalogoestrutura.h"
#include "core/avisos.h"
#include "base/mensagens.h"
#include "database/consultadataset.h"
#include "core/configuracao.h"
#include "core/maquina.h"
#include "core/numeracao.h"
#include "core/numeroestacao.h"
#include "core/temporizadores.h"
#include "crm/AnexoAtividade.h"
#include "database/esquema.h"
#include "database/ganchosbanco.h"
#include "platform/sql/textorecusado.h"
#include "database/servidorlocal.h"
#include "core/sincronizacatalogo.h"
#include "finance/Boleto.h"
#include "finance/Recibos.h"
#include "output/internetenviaremail.h"
#include "partners/RegrasCliente.h"
#include "partners/RegrasFornecedor.h"
#include "schema/genericodb.h"
#include "shell/intercambio.h"
#include "core/tentativas.h"
#include "shell/videoaula.h"
#include "sped/RotinasFiscais.h"
#include "tables/figuras.h"
#include "tables/paginastexto.h"

#include "core/zvfundo.h"
#include "core/rede.h"
#include "crm/BsUsuario.h"
#include "platform/ui/tela.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpServer>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <csignal>

using namespace zv;
using namespace zv::teste;

namespace {

class Programa : public PastaPrograma {
protected:
    QString Tmp(const QString &tabela) { return "`" + banco->nome() + "tmp`." + tabela; }

    // The message the missing-screen controls show, naming the screen.
    static QString Ausente(const QString &tela) {
        return ", a tela " + tela + " ainda não faz parte desta versão do sistema !!!";
    }
    void Entrar(TMenuPrincipal *menu);
    void TelasAusentes(TMenuPrincipal *menu);
    void Ajuda(TMenuPrincipal *menu);
    void TelasRegistradas();
    void ListagemDoEditor();

    RoteiroMensagens *roteiro = nullptr;
};

void Programa::Entrar(TMenuPrincipal *menu) {
    if (!menu->FrameSenha) menu->FormActivate();  // the main form runs this once shown and active
    TFrameSenhaEntrada *login = menu->FrameSenha;
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->windowTitle(), " Primeira Senha");
    // The login's keyboard button opens the keyboard, forced, on the password.
    QString teclado;
    const auto executor = ui::ZvForm::DefinirExecutorModal([&teclado](ui::ZvForm *f) {
        teclado = f->windowTitle();
        return int(QDialog::Rejected);
    });
    Mostrar(login);
    Clicar(login->BtSenha);
    ui::ZvForm::DefinirExecutorModal(executor);
    EXPECT_EQ(teclado, "Teclado");

    // Rows older than the catalogue and a work table gone: the login puts both right.
    Preparar("update cfblob set data=null limit 1");
    Preparar("drop table " + Tmp(TabelaTempPagar));
    // With a row in Biblia the login shows the message of the day.
    Preparar("insert into Biblia (Descricao) values ('Tudo tem o seu tempo.')");
    QStringList modais;
    const auto modalLogin = ui::ZvForm::DefinirExecutorModal([&modais](ui::ZvForm *f) {
        modais << f->windowTitle();
        return int(QDialog::Rejected);
    });
    EscolherNoCombo(login->ApelidoAcesso, "ANA");
    DigitarNoCampo(login->SenhaAcesso, "SEGREDO1");
    Clicar(login->BtSenhaSiga);
    const bool cancelou = menu->FrameSubMenu.isNull();
    ui::ZvForm::DefinirExecutorModal(modalLogin);
    ASSERT_FALSE(cancelou) << roteiro->ultimoTexto().toStdString();
    EXPECT_TRUE(modais.contains(" Mensagens Bíblicas")) << modais.join('|').toStdString();
    EXPECT_EQ(ApelidoUsuario, "ANA");
    EXPECT_EQ(Valor("select count(*) from cfblob where data is null"), "0");
    EXPECT_EQ(Valor("select count(*) > 100 from cfblob"), "1");
    EXPECT_EQ(Valor("select count(*) from " + Tmp(TabelaTempPagar)), "0");
    // The companies the user may see: the scratch table and the lists of the company choice.
    EXPECT_NE(Valor("select count(*) from " + Tmp(TabelaTempEmpresaV)), "0");
    ASSERT_NE(Variaveis, nullptr);
    EXPECT_FALSE(Variaveis->EmpresaVisivel.isEmpty());
    EXPECT_FALSE(Variaveis->EmpresaGrupo.isEmpty());

    // The main form: this edition's modules, the SPED frame and the tool bar.
    ASSERT_EQ(menu->MenuErp->count(), 2);
    EXPECT_EQ(menu->MenuErp->item(0)->text(), "Zoza");
    EXPECT_EQ(menu->MenuErp->item(1)->text(), "Vídeo aula");
    EXPECT_NE(qobject_cast<TFrameMenuSped *>(menu->FrameModulo.data()), nullptr);
    ASSERT_NE(menu->FrameSubMenu.data(), nullptr);
    // The start-up laid out the installation and wrote its pictures; the main form wears the
    // module's background.
    for (const char *f : {"mdfe/schemas", "btn/zelvar", "parlivo/anexo/recebido", "som/plvpendente"})
        EXPECT_TRUE(QFileInfo(CaminhoSistema(f)).isDir()) << f;
    for (const char *f : {"bmp/siga.bmp", "bmp/impressora.bmp", "bmp/semdireito40.bmp", "bmp/g001.jpg",
                          "btn/pet/Indefinido641.bmp", "btn/caixa/peqentrega1.bmp", "bmp/logotipo.jpg"})
        EXPECT_TRUE(QFileInfo::exists(CaminhoSistema(f))) << f;
    EXPECT_EQ(menu->ImagemFundo->pixmap().toImage(), TFrmFundo().Figura("FundoSefaz"));
    SalvarTela(menu, "Programa-TMenuPrincipal");

    // Reached only by the production module's login and by a workstation's structure pass.
    EXPECT_TRUE(ServicosEntrada().repararIntegridadeFinanceira);
    EXPECT_TRUE(ServicosFormIndexa().repararIdsDuplicados);
    // The customer account's way to the prospects register, installed by the activities module.
    EXPECT_TRUE(AbrirClientePotencialConta);
    // The product search of the K280 editor and of the kit clone, installed by the production module,
    // and the union records other modules open by number, installed by the table editor.
    EXPECT_TRUE(ListaProdutosK280);
    EXPECT_TRUE(EscolherProdutoKit);
    EXPECT_TRUE(AbridoresModulos().contains(QStringLiteral("sindicatodocumento")));
}

void Programa::Ajuda(TMenuPrincipal *menu) {
    // F1, the tool bar's help picture and a right click on its buttons reach the help.
    QStringList abertas;
    const auto mostrador = MostradorAjuda();
    MostradorAjuda() = [&](const QString &arquivo, int contexto) {
        abertas << QFileInfo(arquivo).fileName() + "@" + QString::number(contexto);
    };
    Mostrar(menu);
    Tecla(menu, Qt::Key_F1);
    Clicar(menu->FrameSubMenu->ImMenuHelp);
    QToolButton *b = menu->FrameSubMenu->ImMenuInfo;
    ClicarEm(b, QPoint(2, 2), Qt::RightButton);
    QMenu *cursos = MenuDeAjuda().CursoMenu;
    ASSERT_TRUE(cursos->isVisible());
    ClicarNoMenu(cursos, MenuDeAjuda().HelpTotal);
    EXPECT_FALSE(cursos->isVisible());
    MostradorAjuda() = mostrador;
    EXPECT_EQ(abertas, QStringList({"help_zelvar_operacional.html@0", "help_zelvar_operacional.html@0",
                                    "help_zelvar_operacional.html@0"}));
}

void Programa::TelasAusentes(TMenuPrincipal *) {
    // The advice at exit, accepted, opens the backup window; closed unused, nothing is recorded.
    QString aberta;
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&aberta](ui::ZvForm *f) {
        aberta = f->windowTitle();
        return int(QDialog::Rejected);
    });
    roteiro->respostas = QStringList{"SIM"};
    SugerirBackupExterno();
    ui::ZvForm::DefinirExecutorModal(anterior);
    EXPECT_EQ(aberta, "Backup de Arquivos");
    EXPECT_EQ(Valor("select count(*) from lg" + QDate::currentDate().toString("MMyyyy") +
                    " where operacao like 'BACKUP%'"),
              "0");
}

void Programa::TelasRegistradas() {
    // Each registered screen opens on the program's database; its picture goes to screens/.
    QString aberta;
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&aberta](ui::ZvForm *f) {
        SalvarTela(f, aberta);
        return int(QDialog::Rejected);
    });
    const QStringList telas = FormulariosModulos().keys();
    EXPECT_TRUE(telas.contains("TFrmSpedFiscal"));
    for (const QString &tela : telas) {
        aberta = tela;
        const QList<QWidget *> antes = QApplication::topLevelWidgets();
        EXPECT_TRUE(AbrirFormularioModulo(tela)) << tela.toStdString();
        // A screen shown without a modal loop is pictured and closed here.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!antes.contains(w) && w->isVisible()) {
                SalvarTela(w, tela);
                w->close();
            }
    }
    ui::ZvForm::DefinirExecutorModal(anterior);
}

void Programa::ListagemDoEditor() {
    // The table editor's preview button prints the table shown through the report window.
    QStringList textos;
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&textos](ui::ZvForm *f) {
        if (auto *editor = qobject_cast<TTabelasAdmin *>(f)) {
            Mostrar(editor);
            Clicar(editor->BtImprimir);
            if (PreImprimeNovo && PreImprimeNovo->Documento()) {
                const auto doc = PreImprimeNovo->Documento();
                for (const relatorio::ItemPagina &i : doc->paginas.front().itens) textos << doc->TextoItem(i, 0);
                PreImprimeNovo->close();
            }
        }
        return int(QDialog::Rejected);
    });
    EditarTabela(QStringLiteral("civil"), QStringLiteral("M"), QString(), 0, QString(), FormPrincipal);
    ui::ZvForm::DefinirExecutorModal(anterior);
    EXPECT_TRUE(textos.contains(QStringLiteral("Tabela de Estado Civil"))) << textos.join(" / ").toStdString();
}

TEST_F(Programa, IniciaEntraEMostraOQueOUsuarioVe) {
    InstalarPrograma();
    RoteiroMensagens mensagens;  // over the program's message dialog
    roteiro = &mensagens;
    // The checks run from the event loop, once the start-up has shown the login.
    ASSERT_TRUE(ServicosIniciar().mostrarLogin);
    bool percorreu = false;
    const auto passos = [&](TMenuPrincipal *menu) {
        Entrar(menu);
        if (!HasFailure()) {
            TelasAusentes(menu);
            Ajuda(menu);
            TelasRegistradas();
            ListagemDoEditor();
        }
        percorreu = true;
    };
    int codigo = -1;
    try {
        codigo = ExecutarAteOLogin(passos);
    } catch (const ProgramaEncerrado &e) {
        FAIL() << "the program ended (" << e.codigo << "): " << mensagens.ultimoTexto().toStdString();
    }
    EXPECT_EQ(codigo, 0) << mensagens.ultimoTexto().toStdString();
    EXPECT_TRUE(percorreu);
    // Its own schema: the company database holds the catalogue's tables.
    EXPECT_EQ(Valor("select count(*) > 300 from information_schema.tables where table_schema=database()"), "1");
    // A new installation writes engene.ini with "innodb": the business tables can roll back.
    EXPECT_EQ(LerLinhasArquivo(pasta + "/engene.ini"), QStringList{"innodb"});
    EXPECT_EQ(Todas("select table_name,engine from information_schema.tables where table_schema=database() and "
                    "table_name in ('caixa','cliente','estoque','producao','recpag','venda','vendadet','vendedor') "
                    "order by table_name"),
              "caixa|InnoDB|\ncliente|InnoDB|\nestoque|InnoDB|\nproducao|InnoDB|\nrecpag|InnoDB|\nvenda|InnoDB|\n"
              "vendadet|InnoDB|\nvendedor|InnoDB|\n");
    EXPECT_EQ(Todas("select table_name from information_schema.tables where table_schema=database() and "
                    "engine<>'InnoDB' order by table_name"),
              "");
    // No statement of the first start failed on a column its table does not have; the city it
    // seeds carries its IBGE code, so a company placed there can generate its tax files.
    QString erros;
    int registros = 0;
    for (const QString &tabela : Todas("select table_name from information_schema.tables where "
                                       "table_schema=database() and table_name like 'lg%'")
                                     .split(QStringLiteral("|\n"), Qt::SkipEmptyParts)) {
        registros += Valor("select count(*) from " + tabela).toInt();
        erros += Todas("select detalhe from " + tabela + " where detalhe like '%Unknown column%'");
    }
    EXPECT_GT(registros, 0);  // the start did write its log
    EXPECT_EQ(erros, QString());
    EXPECT_EQ(Valor("select cidadecodigo from cidade where cidade='SÃO PAULO'"), "3550308");
}

// A new user's first start on a machine without a network: every message and window the
// program puts in front of the user, in order, up to and through the first login.
class PrimeiroAcesso : public Programa {
protected:
    void SetUp() override {
        Programa::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The internet test host refuses, as on a machine without a network.
        QTcpServer fechado;
        ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
        portaFechada = fechado.serverPort();
        fechado.close();
        HostTesteInternet = QStringLiteral("127.0.0.1");
        PortaTesteInternet = portaFechada;
        EstadoInternet() = {};
    }
    void TearDown() override {
        EstadoInternet() = {};
        HostTesteInternet = QStringLiteral("www.google.com");
        PortaTesteInternet = 80;
        ui::DefinirTamanhoTela(QSize());
        Programa::TearDown();
    }
    // Starts the program, logs the first user in and runs `depois` on the main form; the
    // dialogs shown until then, as "mensagem: <text>", "janela: <title>" and "login".
    QStringList Iniciar(const std::function<void(TMenuPrincipal *)> &depois = {});
    quint16 portaFechada = 0;
    QStringList ateOLogin;  // the dialogs up to and through the first login
    QList<PedidoMensagem> pedidos;  // every message, as asked
};

QStringList PrimeiroAcesso::Iniciar(const std::function<void(TMenuPrincipal *)> &depois) {
    InstalarPrograma();
    ui::DefinirTamanhoTela(QSize(1366, 768));
    QStringList dialogos;
    const auto apresentador = DefinirApresentadorMensagem([&dialogos, this](const PedidoMensagem &p) {
        dialogos << QStringLiteral("mensagem: ") + p.texto.trimmed();
        pedidos << p;
        return QStringLiteral("NAO");
    });
    const auto executor = ui::ZvForm::DefinirExecutorModal([&dialogos](ui::ZvForm *f) {
        dialogos << QStringLiteral("janela: ") + f->windowTitle().trimmed();
        return int(QDialog::Rejected);
    });
    const auto passos = [&](TMenuPrincipal *menu) {
        if (EntrarComoPrimeiroUsuario(menu)) {
            EXPECT_FALSE(menu->FrameSubMenu.isNull()) << dialogos.join('\n').toStdString();
            EXPECT_EQ(ApelidoUsuario, "ANA");
            ateOLogin = dialogos;
            if (depois && !HasFailure()) depois(menu);
        }
    };
    try {
        EXPECT_EQ(ExecutarAteOLogin(passos, [&dialogos] { dialogos << QStringLiteral("login"); }), 0) << dialogos.join('\n').toStdString();
    } catch (const ProgramaEncerrado &e) {
        ADD_FAILURE() << "the program ended (" << e.codigo << "): " << dialogos.join('\n').toStdString();
    }
    ui::ZvForm::DefinirExecutorModal(executor);
    DefinirApresentadorMensagem(apresentador);
    return dialogos;
}

const QString kBemVindo = QStringLiteral("mensagem: Bem Vindo ao Modulo da Zelvar Voveraro Company , este é seu primeiro acesso");

TEST_F(PrimeiroAcesso, SemEnderecoDoFabricanteSoOAvisoEOLogin) {
    Iniciar([&](TMenuPrincipal *) {
        // The session has the first user's company, so a new customer takes it.
        EXPECT_EQ(EmpresaAtual, "Empresa");
        // The messenger's list lies above the main form, never above the screens opened from it.
        if (TBrisolUsuario *lista = TBrisolUsuario::Instancia()) {
            EXPECT_FALSE(lista->windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_EQ(lista->parentWidget(), FormPrincipal);
        }
        // Every registered screen, at 1366 x 768, passes the layout check (window on the screen too).
        TelasRegistradas();
    });
    ASSERT_EQ(ateOLogin.size(), 2) << ateOLogin.join('\n').toStdString();
    EXPECT_EQ(ateOLogin[0], "login");
    EXPECT_TRUE(ateOLogin[1].startsWith(kBemVindo)) << ateOLogin[1].toStdString();
    // The structure pass of the first start went through the whole catalogue.
    EXPECT_EQ(Valor("select count(*) > 400 from information_schema.tables where table_schema=database()"), "1");
    EXPECT_FALSE(QFileInfo::exists(CaminhoSistema(QStringLiteral("btn/caixa/caixa.zip"))));
}

// The first start killed at several moments of its creation (its users' table made, a part of
// the catalogue, most of it): the server's commit setting it changed is given back by the next
// start from the file written before the change, which that start removes; it finishes the
// creation and reaches the login without a word of a missing table. (Other tests' first starts
// may change the same server's setting meanwhile: what is checked is the file and the log.)
class PrimeiraCortada : public PrimeiroAcesso, public ::testing::WithParamInterface<int> {};

TEST_P(PrimeiraCortada, AProximaDevolveADescargaTerminaEChegaAoLogin) {
    const QString tabelas = "from information_schema.tables where table_schema='" + banco->nome() + "'";
    // The moment: the users' table there, or so many tables made.
    const QString momento = GetParam() == 0 ? "select count(*) " + tabelas + " and table_name='vendedor'"
                                            : "select count(*) >= " + QString::number(GetParam()) + " " + tabelas;
    const QString arquivo = pasta + "/mysql/primeiracriacao.pendente";

    QProcess primeira;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("ZELVAR_HOME", pasta);
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    primeira.setProcessEnvironment(ambiente);
    primeira.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    primeira.start(QStringLiteral(ZV_PROGRAMA), {});
    ASSERT_TRUE(primeira.waitForStarted());
    QElapsedTimer relogio;
    relogio.start();
    bool chegou = false;
    while (!chegou && relogio.elapsed() < 60000 && primeira.state() == QProcess::Running) {
        chegou = Valor(momento) == "1";
        if (!chegou) QThread::msleep(5);
    }
    ::kill(pid_t(primeira.processId()), SIGKILL);
    primeira.waitForFinished();
    ASSERT_TRUE(chegou) << "the first start ended before the moment";
    ASSERT_EQ(Valor("select count(*) " + tabelas + " and table_name='formapag'"), "0") << "cut too late";
    QFile pendente(arquivo);
    ASSERT_TRUE(pendente.open(QIODevice::ReadOnly)) << "no file of the value to give back";
    const QString valor = QString::fromLatin1(pendente.readAll()).trimmed();
    pendente.close();
    ASSERT_TRUE(valor == "0" || valor == "1" || valor == "2") << valor.toStdString();

    Iniciar();
    EXPECT_TRUE(ateOLogin.contains("login")) << ateOLogin.join('\n').toStdString();
    for (const QString &d : ateOLogin) EXPECT_FALSE(d.contains(QStringLiteral("ausente"))) << d.toStdString();
    EXPECT_EQ(Valor("select count(*) from lg" + Valor("select date_format(now(), '%m%Y')") +
                    " where operacao='Aviso' and detalhe like '%innodb_flush_log_at_trx_commit devolvido a " + valor +
                    " e a criação retomada'"),
              "1");
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    EXPECT_EQ(Valor("select count(*) " + tabelas + " and table_name='formapag'"), "1");
}

INSTANTIATE_TEST_SUITE_P(Momentos, PrimeiraCortada, ::testing::Values(0, 100, 250));

// Two first starts at once on one server: the one making the tables holds the guard, and its
// file (the value to give back should it be killed) stays while it works; the other start
// neither takes the file away nor changes the setting, and reaches the login.
TEST_F(PrimeiroAcesso, OutraPrimeiraPartidaEmCursoGuardaSeuArquivo) {
    const QString arquivo = pasta + "/mysql/primeiracriacao.pendente";
    ASSERT_TRUE(QDir().mkpath(pasta + "/mysql"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("2\n");
    }
    QSqlQuery outra(banco->conexao());
    const QString guarda = banco->nome() + ".primeiracriacao";
    ASSERT_TRUE(outra.exec("select get_lock('" + guarda + "', 0)") && outra.next() && outra.value(0).toInt() == 1);
    const QString antes = Valor("select @@global.innodb_flush_log_at_trx_commit");
    Iniciar();
    const QString depois = Valor("select @@global.innodb_flush_log_at_trx_commit");
    outra.exec("do release_lock('" + guarda + "')");
    EXPECT_TRUE(ateOLogin.contains("login")) << ateOLogin.join('\n').toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the other start's file was taken away";
    EXPECT_EQ(f.readAll(), "2\n");
    EXPECT_EQ(depois, antes);
    EXPECT_EQ(Valor("select count(*) from lg" + Valor("select date_format(now(), '%m%Y')") +
                    " where detalhe like '%innodb_flush_log_at_trx_commit devolvido%'"),
              "0");
}

// A file server that takes the connection and never says a word costs the first start one
// short notice, in Portuguese: the downloads and the update check are skipped for the session.
TEST_F(PrimeiroAcesso, FabricanteQueNaoRespondeCustaUmAvisoSo) {
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    Escrever("fabricante.ini", {"[General]", "host=ftp://127.0.0.1:" + QString::number(mudo.serverPort())});
    Iniciar();
    const QStringList dialogos = ateOLogin;
    const QStringList avisos = dialogos.filter(QStringLiteral("servidor de arquivos"));
    ASSERT_EQ(avisos.size(), 1) << dialogos.join('\n').toStdString();
    EXPECT_TRUE(avisos[0].startsWith("mensagem: O servidor de arquivos (ftp://127.0.0.1:")) << avisos[0].toStdString();
    QStringList resto = dialogos;
    resto.removeAll(avisos[0]);
    ASSERT_EQ(resto.size(), 2) << dialogos.join('\n').toStdString();
    EXPECT_EQ(resto[0], "login");
    EXPECT_TRUE(resto[1].startsWith(kBemVindo)) << resto[1].toStdString();
}

// A file server that answers but holds only an update's version: the pictures, the report
// templates and the fiscal schemas it lacks cost one notice naming them, which closes by itself,
// in words that fit a company's own folder.
TEST_F(PrimeiroAcesso, FabricanteSemOsArquivosCustaUmAvisoQueSeFecha) {
    QTemporaryDir servidor;
    ASSERT_TRUE(QDir().mkpath(servidor.path() + "/public/desktop"));
    ASSERT_TRUE(GravarArquivoTexto(servidor.path() + "/public/desktop/SpedDesktop.versao", {"1.00.000-0"}));
    Escrever("fabricante.ini", {"[General]", "host=file://" + servidor.path()});
    Iniciar();
    const QStringList avisos = ateOLogin.filter(QStringLiteral("não entregou"));
    ASSERT_EQ(avisos.size(), 1) << ateOLogin.join('\n').toStdString();
    for (const char *arquivo : {"caixa.zip", "fr3.zip", ".xsd"})
        EXPECT_TRUE(avisos[0].contains(arquivo)) << arquivo << ": " << avisos[0].toStdString();
    EXPECT_TRUE(avisos[0].startsWith("mensagem: O servidor de arquivos (" + servidor.path() + ")"))
        << avisos[0].toStdString();
    for (const PedidoMensagem &p : pedidos)
        if (p.texto.contains(QStringLiteral("não entregou"))) {
            EXPECT_GT(p.contagem, 0);
            EXPECT_LE(p.contagem, 10);
        }
    for (const QString &d : ateOLogin) {
        EXPECT_FALSE(d.contains(QStringLiteral("internet"), Qt::CaseInsensitive)) << d.toStdString();
        EXPECT_FALSE(d.contains(QStringLiteral("área de FTP"))) << d.toStdString();
    }
}

// Every hook of every hook table is filled by the program's one wiring, so that nothing the
// program runs is set only by a test. A table that gains a member fails its size check until
// the member is walked here too.
TEST(Ganchos, TodosPreenchidosPelaInstalacaoDoPrograma) {
    // The test main installs the message routine's screen side too: empty it, so that only the
    // program's wiring can fill it again.
    DefinirTelaMensagem({});
    DefinirApresentadorAlerta({});
    DefinirRotuloCampoTela({});
    ui::ZvForm::DefinirPerguntaSaida({});
    // The test main hands the runtime the catalogue too: only the program's wiring may refill it.
    CatalogoEstrutura() = {};
    InstalarPrograma();
    struct Gancho {
        const char *nome;
        bool preenchido;
    };
#define ZV_GANCHO(tabela, membro) Gancho{#tabela "." #membro, static_cast<bool>(tabela.membro)}
#define ZV_LIVRE(funcao) Gancho{#funcao, static_cast<bool>(funcao)}
    const ServicosVariaveis &variaveis = Servicos();
    const ServicosCatalogo &catalogo = ServicosGenericoDb();
    const ServicosCatalogoEstrutura &tabelas = CatalogoEstrutura();
    const ServicosLogin &login = ServicosEntrada();
    const ServicosSaida &saida = ServicosDeSaida();
    const ServicosFornecedor &fornecedor = ServicosCadastroFornecedor();
    const ServicosCliente &cliente = ServicosCadastroCliente();
    const ServicosFiscais &fiscais = ServicosRotinasFiscais();
    const ServicosIndexacao &indexacao = ServicosFormIndexa();
    const ServicosAtualizacao &atualizacao = ServicosDeAtualizacao();
    const ServicosInicio &inicio = ServicosIniciar();
    const ServicosMaquina &maquina = ServicosNumeroMaquina();
    const ServicosTempo &tempo = ServicosTemporizadores();
    const ServicosConfiguracao &configuracao = ServicosConfig();
    const GanchosBanco &banco = Ganchos();
    const PassesEstrutura &passes = Passes();
    const PartidasServidor &partidas = PartidasServidorLocal();
    // The platform's setters hand back the rule they replace: put it straight back.
    const sql::ConflictPolicy conflitos = sql::SetConflictPolicy({});
    sql::SetConflictPolicy(conflitos);
    const TelaMensagem tela = DefinirTelaMensagem({});
    DefinirTelaMensagem(tela);
    const ApresentadorAlerta alerta = DefinirApresentadorAlerta({});
    DefinirApresentadorAlerta(alerta);
    using JanelaAlerta = void (*)(const QString &, int);
    const bool alertaNaJanela = alerta.target<JanelaAlerta>() && *alerta.target<JanelaAlerta>() == &MostrarAlertaJanela;
    const RotuloCampoTela rotulo = DefinirRotuloCampoTela({});
    DefinirRotuloCampoTela(rotulo);
    const sql::ErrorReporter relator = sql::SetErrorReporter({});
    sql::SetErrorReporter(relator);
    const ui::ZvForm::PerguntaSaida perguntaSaida = ui::ZvForm::DefinirPerguntaSaida({});
    ui::ZvForm::DefinirPerguntaSaida(perguntaSaida);
    const MostradorEspera janelaEspera = DefinirMostradorEspera({});
    DefinirMostradorEspera(janelaEspera);
    const AoMostrarEspera aoMostrarEspera = DefinirAoMostrarEspera({});
    DefinirAoMostrarEspera(aoMostrarEspera);
    const sql::WriteRunner escritas = sql::SetWriteRunner({});
    sql::SetWriteRunner(escritas);
    const sql::WriteConnectionCheck conexaoEscritas = sql::SetWriteConnectionCheck({});
    sql::SetWriteConnectionCheck(conexaoEscritas);
    const sql::ReadRunner leituras = sql::SetReadRunner({});
    sql::SetReadRunner(leituras);
    const sql::MostradorCampoEmBranco campoEmBranco = sql::DefinirMostrarCampoEmBranco({});
    sql::DefinirMostrarCampoEmBranco(campoEmBranco);
    const Gancho ganchos[] = {
        ZV_GANCHO(variaveis, Passo), ZV_GANCHO(variaveis, LegendaSplash), ZV_GANCHO(variaveis, VersaoSplash),
        ZV_GANCHO(variaveis, CriarFundo), ZV_GANCHO(variaveis, CriarAlerta), ZV_GANCHO(variaveis, LeIpLocal),
        ZV_GANCHO(variaveis, CriarSubPasta), ZV_GANCHO(variaveis, CriarIcones), ZV_GANCHO(variaveis, CriarConexoes),
        ZV_GANCHO(variaveis, CriarTempo), ZV_GANCHO(variaveis, Encerrar), ZV_GANCHO(variaveis, AbrirConsulta),
        ZV_GANCHO(catalogo, instalarImagensBotoes), ZV_GANCHO(catalogo, instalarModelosFastReport),
        ZV_GANCHO(catalogo, apagaTabelasTemp),
        ZV_GANCHO(tabelas, criar), ZV_GANCHO(tabelas, liberar), ZV_GANCHO(tabelas, existe),
        ZV_GANCHO(tabelas, definicoes), ZV_GANCHO(tabelas, criaUsuario), ZV_GANCHO(tabelas, criaMaq),
        ZV_GANCHO(tabelas, criaMaquinaRede), ZV_GANCHO(tabelas, criaLocMaqAjuste), ZV_GANCHO(tabelas, criaTempPagar),
        ZV_GANCHO(tabelas, criaTmpMovimentRede), ZV_GANCHO(tabelas, criaIbptax), ZV_GANCHO(tabelas, criaCfBlob),
        ZV_GANCHO(login, atualizaVersao), ZV_GANCHO(login, verificaCfBlob), ZV_GANCHO(login, verificaTabelasMaquina),
        ZV_GANCHO(login, montarTabelaEmpresas), ZV_GANCHO(login, baixarDllsFaltantes),
        ZV_GANCHO(login, repararIntegridadeFinanceira), ZV_GANCHO(login, definirProverbios),
        ZV_GANCHO(login, abrirTeclado), ZV_GANCHO(login, validaEmail), ZV_GANCHO(login, abrirAjuda),
        ZV_GANCHO(saida, imprimirDocumento), ZV_GANCHO(saida, criarDestinoTexto), ZV_GANCHO(saida, criarEmailUnico),
        ZV_GANCHO(saida, mostrarMemo), ZV_GANCHO(saida, abrirCalculadora), ZV_GANCHO(saida, escolherArquivoPdf),
        ZV_GANCHO(fornecedor, ConsultarCnpj),
        ZV_GANCHO(cliente, AtivarContrato), ZV_GANCHO(cliente, EditarFuncionario), ZV_GANCHO(cliente, EditarDentista),
        ZV_GANCHO(cliente, ConsultarCnpj),
        ZV_GANCHO(fiscais, BaixarSchemasNfe),
        ZV_GANCHO(indexacao, repararIdsDuplicados),
        ZV_GANCHO(atualizacao, versaoPublicada), ZV_GANCHO(atualizacao, iniciarAtualizador),
        ZV_GANCHO(inicio, passeEstrutura), ZV_GANCHO(inicio, atualizarEstrutura), ZV_GANCHO(inicio, mostrarLogin),
        ZV_GANCHO(inicio, abrirMensageiro), ZV_GANCHO(inicio, fecharMensageiro), ZV_GANCHO(inicio, temporizadorAlerta),
        ZV_GANCHO(maquina, criaMaq), ZV_GANCHO(maquina, criaUsuario), ZV_GANCHO(maquina, verificaConfigMaquina),
        ZV_GANCHO(maquina, escolherMaquina),
        ZV_GANCHO(tempo, backupGenerico), ZV_GANCHO(tempo, backupAberto), ZV_GANCHO(tempo, processarTablet),
        ZV_GANCHO(tempo, processarTabletDb), ZV_GANCHO(tempo, processarPocket), ZV_GANCHO(tempo, iniciarReenvioNFCe),
        ZV_GANCHO(tempo, fecharAlertaBrisol), ZV_GANCHO(tempo, dataComputador),
        ZV_GANCHO(configuracao, CarregarIbpTax), ZV_GANCHO(configuracao, InstalarDllsFiscais),
        ZV_GANCHO(configuracao, LigarTempoMemoria), ZV_GANCHO(configuracao, CriaBairro),
        ZV_GANCHO(configuracao, CriaCfBalcao),
        ZV_GANCHO(banco, gravarLog), ZV_GANCHO(banco, criaTabelaLog), ZV_GANCHO(banco, desligarTimers),
        ZV_GANCHO(banco, reconectaConexao), ZV_GANCHO(banco, abrirConfiguracaoMySql),
        ZV_GANCHO(passes, criarTabelas), ZV_GANCHO(passes, estruturaTabelasLocais), ZV_GANCHO(passes, analisandoTabela),
        ZV_GANCHO(partidas, simples), ZV_GANCHO(partidas, reparo), ZV_LIVRE(conflitos), ZV_LIVRE(relator),
        ZV_GANCHO(tela, cursorNormal), ZV_GANCHO(tela, trazerFrente), ZV_GANCHO(tela, focar), ZV_GANCHO(tela, respondida),
        ZV_LIVRE(alertaNaJanela),
        ZV_LIVRE(rotulo), ZV_LIVRE(perguntaSaida), ZV_LIVRE(janelaEspera), ZV_LIVRE(aoMostrarEspera),
        ZV_LIVRE(escritas), ZV_LIVRE(conexaoEscritas), ZV_LIVRE(leituras), ZV_LIVRE(campoEmBranco),
        ZV_LIVRE(AbrirClientePotencialConta), ZV_LIVRE(ListaProdutosK280), ZV_LIVRE(EscolherProdutoKit),
        ZV_LIVRE(EscolheFigura()), ZV_LIVRE(EscolherFiguraTexto()), ZV_LIVRE(EscolherArquivoAnexo()),
        ZV_LIVRE(MostrarPastaAnexo()), ZV_LIVRE(RecontagemIntercambio()), ZV_LIVRE(MostradorAjuda()),
        ZV_LIVRE(AnexosFormularioEmail()), ZV_LIVRE(GanchoSincronizacao), ZV_LIVRE(GanchoLoteIbpt),
        ZV_LIVRE(GanchoEscolhaMaquina), ZV_LIVRE(GanchoContadorAusente), ZV_LIVRE(ImprimirRecibo()),
        ZV_LIVRE(ImprimirBoleto()), ZV_LIVRE(ReprodutorVideoLocal()), ZV_LIVRE(TTentativas::Relogio()),
    };
#undef ZV_GANCHO
#undef ZV_LIVRE
    // Empty by design.
    const QStringList vazios = {
        // Test seams: a test sets them to interleave a pass or watch a step.
        "GanchoSincronizacao", "GanchoLoteIbpt", "GanchoEscolhaMaquina", "GanchoContadorAusente", "aoMostrarEspera",
        // Test seams over the program's own route, which runs while they are unset.
        "variaveis.AbrirConsulta", "saida.imprimirDocumento", "saida.criarDestinoTexto", "saida.escolherArquivoPdf",
        "tempo.dataComputador", "TTentativas::Relogio()",
        // The tablet and pocket terminals of other editions: their timers never start here.
        "tempo.processarTablet", "tempo.processarTabletDb", "tempo.processarPocket",
        // Set while an e-mail form is open, to hand its attachments to every send.
        "AnexosFormularioEmail()",
    };
    for (const Gancho &g : ganchos)
        EXPECT_EQ(g.preenchido, !vazios.contains(QLatin1String(g.nome))) << g.nome;

    // Each table walked whole: a hook added later must be added above.
    constexpr size_t gancho = sizeof(std::function<void()>);
    static_assert(sizeof(ServicosVariaveis) == 12 * gancho);
    static_assert(sizeof(ServicosCatalogo) == 3 * gancho);
    static_assert(sizeof(ServicosCatalogoEstrutura) == 12 * gancho);
    static_assert(sizeof(ServicosLogin) == 10 * gancho);
    static_assert(sizeof(ServicosSaida) == 6 * gancho);
    static_assert(sizeof(ServicosFornecedor) == 1 * gancho);
    static_assert(sizeof(ServicosCliente) == 4 * gancho);
    static_assert(sizeof(ServicosFiscais) == 1 * gancho);
    static_assert(sizeof(ServicosIndexacao) == 1 * gancho);
    static_assert(sizeof(ServicosAtualizacao) == 2 * gancho);
    static_assert(sizeof(TelaMensagem) == 4 * gancho);
    static_assert(sizeof(ServicosInicio) == 6 * gancho);
    static_assert(sizeof(ServicosMaquina) == 4 * gancho);
    static_assert(sizeof(ServicosTempo) == 8 * gancho);
    static_assert(sizeof(ServicosConfiguracao) == 5 * gancho);
    static_assert(sizeof(GanchosBanco) == 5 * gancho);
    static_assert(sizeof(PassesEstrutura) == 3 * gancho);
    static_assert(sizeof(PartidasServidor) == 2 * gancho);
}

}  // namespace
