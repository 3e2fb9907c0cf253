// The login: the first supervisor of an empty installation, the password table (digest, older
// stored forms, master password, unknown and blocked users), and the user switch back to it.
#include "../database/ambiente.h"

#include "base/mensagens.h"
#include "core/senhas.h"
#include "core/tentativas.h"
#include "database/arquivosbanco.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "core/sincronizacatalogo.h"
#include "core/tabelasmaquina.h"
#include "platform/ui/controles.h"
#include <QtWidgets/QApplication>
#include "platform/ui/tela.h"
#include "schema/genericodb.h"
#include "shell/barraferramentas.h"
#include "shell/frames.h"
#include "shell/login.h"
#include "shell/menuprincipal.h"
#include "support/perguntanatela.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>

using namespace zv;
using namespace zv::teste;

namespace {

const QString Modulo = QStringLiteral("Zelvar Desktop Zoza Fiscal");
using Senha = TFrameSenhaEntrada::Senha;

TEST(ConferirSenhaUsuario, DigestFormasAntigasEMestra) {
    const QString resumo = CodificarSenha("CERTA");
    const QString mestra = CodificarSenha("CHAVE9");
    const struct {
        const char *digitada;
        QString guardada;
        bool antigas;
        QString mestra;  // the installation's digest
        Senha esperado;
    } casos[] = {
        {"CERTA", resumo, true, mestra, Senha::Confere},
        {"ERRADA", resumo, true, mestra, Senha::Recusada},
        // The digest itself typed as the password is not a plain stored password.
        {"", resumo, true, "", Senha::Recusada},
        {"CHAVE9", resumo, true, mestra, Senha::Mestra},
        {"CHAVE9", resumo, true, "", Senha::Recusada},  // none set
        {"BOLTAFRE", resumo, true, "", Senha::Recusada},
        {"BOLTAFRE", resumo, true, mestra, Senha::Recusada},
        // The digest itself typed as the master password opens nothing.
        {mestra.toUtf8().constData(), resumo, true, mestra, Senha::Recusada},
        {"VELHA", CodificarSenhaAntiga("VELHA", 20), true, mestra, Senha::ConfereAntiga},
        {"VELHA", CodificarSenhaAntiga("VELHA", 20) + "  ", false, "", Senha::ConfereAntiga},
        {"VELHA", CodificarSenhaAntiga("VELHA", 10), true, "", Senha::ConfereAntiga},
        {"VELHA", CodificarSenhaAntiga("VELHA", 10), false, "", Senha::Recusada},  // change panel: 20 only
        {"PURA", "PURA", true, "", Senha::ConfereAntiga},
        {"PURA", "PURA", false, "", Senha::Recusada},
        {"OUTRA", "PURA", true, "", Senha::Recusada},
        {"", "", true, "", Senha::Recusada},  // a row without password opens for nobody
    };
    for (const auto &c : casos)
        EXPECT_EQ(TFrameSenhaEntrada::ConferirSenhaUsuario(c.digitada, c.guardada, c.antigas, c.mestra), c.esperado)
            << c.digitada << " / " << c.guardada.toStdString() << " / " << c.antigas;
    // The older forms: the longer one begins with the shorter, both upper-case letters.
    const QString vinte = CodificarSenhaAntiga("VELHA", 20);
    EXPECT_EQ(vinte.size(), 20);
    EXPECT_TRUE(vinte.startsWith(CodificarSenhaAntiga("VELHA", 10)));
    EXPECT_NE(vinte, CodificarSenhaAntiga("VELHO", 20));
    EXPECT_TRUE(SenhaEmResumo(resumo));
    EXPECT_FALSE(SenhaEmResumo(vinte));
}

class Login : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), QTime(8, 0)));
        esperadorAnterior = ui::DefinirEsperador([](int) {});
        ui::DefinirTamanhoTela(QSize(1280, 800));
        holder = std::make_unique<TVariaveis>();
        consultaAnterior = Servicos().AbrirConsulta;
        Servicos().AbrirConsulta = [this](const QString &conexao, const QString &sql) {
            QList<QVariantMap> linhas;
            QSqlQuery q;
            if (!AbreSql(q, conexao == QLatin1String("Local") ? &db->Local : &db->Rede, sql)) return linhas;
            while (q.next()) {
                QVariantMap m;
                for (int i = 0; i < q.record().count(); ++i) m.insert(q.record().fieldName(i), q.value(i));
                linhas << m;
            }
            return linhas;
        };
        NomeModulo.setText(Modulo);
        SistemaAtivo.setText("Zoza");
        ListaSistemasFiscais = "(Zelvar Desktop Zoza Fiscal)";
        CodigoMaquina = "a0";
        VersaoPrograma = "5.00.001-2";
        NomeComputador = "MICRO-A";
        IdentificadorMaquina = "SERIAL-A";
        ApelidoUsuario.clear();
        catalogo = std::make_unique<TGenericoDb>();
        GenericoDb = catalogo.get();
        // The tables the login reads, as the catalogue defines them.
        for (auto cria : {&TGenericoDb::CriaVendedor, &TGenericoDb::CriaVenSenBlob, &TGenericoDb::CriaUsuario,
                          &TGenericoDb::CriaConfigGeral, &TGenericoDb::CriaConfigMaroki, &TGenericoDb::CriaConfigSumavia,
                          &TGenericoDb::CriaCfBlob, &TGenericoDb::CriaEmpresa, &TGenericoDb::CriaFormaPag,
                          &TGenericoDb::CriaEstoqueUnidade, &TGenericoDb::CriaBiblia})
            (catalogo.get()->*cria)(nullptr);
        DefinirTabelasMaquina();
        db->CriaConfigMaq(&db->Local);
        db->CriaMaqCfGrlBlob(&db->Local);
        CriaTabelaLog();
        menu = new TMenuPrincipal;
        menu->VerificarEstrutura = false;
    }
    void TearDown() override {
        delete menu;
        GenericoDb = nullptr;
        catalogo.reset();
        holder.reset();
        Servicos().AbrirConsulta = consultaAnterior;
        ui::DefinirEsperador(esperadorAnterior);
        ui::DefinirTamanhoTela(QSize());
        for (QString *g : {&ApelidoUsuario, &CodigoMaquina, &NomeComputador, &IdentificadorMaquina, &TipoUsuarioAtual,
                           &IdVendedorUsuario, &NomeUsuarioAtual, &SenhaUsuarioAtual})
            g->clear();
        NomeModulo.clear();
        SistemaAtivo.clear();
        BancoZv::TearDown();
    }
    // A new login form, prepared as the main form prepares it.
    TFrameSenhaEntrada *NovoLogin() {
        // The main form is on the screen, as the program shows it; its own routine, run when
        // it is first activated, opens the login.
        if (!menu->isVisible()) Mostrar(menu);
        menu->EntradaSenha();
        Processar();
        return menu->FrameSenha;
    }
    // Types the nickname and the password into the login shown (a new one when none is) and
    // clicks Siga; true when the login went through (the main form's tool bar is there).
    bool Entrar(const QString &apelido, const QString &senha) {
        TFrameSenhaEntrada *login = menu->FrameSenha && menu->FrameSenha->isVisible() &&
                                            menu->FrameSenha->PnEntradaSenha->isVisible()
                                        ? menu->FrameSenha.data()
                                        : NovoLogin();
        EscolherNoCombo(login->ApelidoAcesso, apelido);
        DigitarNoCampo(login->SenhaAcesso, senha);
        Clicar(login->BtSenhaSiga);
        return !menu->FrameSubMenu.isNull();
    }
    // "Trocar de Usuário": the session closed and the login shown again.
    void TrocarUsuario() {
        ASSERT_NE(menu->FrameSubMenu.data(), nullptr);
        Clicar(menu->FrameSubMenu->ImMenuSaida);
        // The tick of the timer the click started.
        menu->TimerSubMenuTimer();
    }
    int Auditoria(const QString &detalhe) {
        return Valor("select count(*) from lg032025 where Detalhe like '%" + detalhe + "%'").toInt();
    }
    void Usuario(const QString &apelido, const QString &senha, const QString &tipo = "NORMAL") {
        Preparar("insert into vendedor (apelido,nome,tipousuario,direitosenha) values ('" + apelido + "','" + apelido +
                 " Silva','" + tipo + "','" + senha + "')");
        Preparar("update vendedor set id_vendedor=recno");
    }

    std::unique_ptr<TVariaveis> holder;
    std::unique_ptr<TGenericoDb> catalogo;
    TMenuPrincipal *menu = nullptr;
    ui::Esperador esperadorAnterior;
    std::function<QList<QVariantMap>(const QString &, const QString &)> consultaAnterior;
    RoteiroMensagens roteiro;
};

TEST_F(Login, PrimeiroSupervisorComTodosOsDireitosETrocaDeUsuario) {
    TFrameSenhaEntrada *login = NovoLogin();
    EXPECT_EQ(login->windowTitle(), " Primeira Senha");
    ASSERT_TRUE(Entrar("ANA", "SEGREDO1")) << roteiro.ultimoTexto().toStdString();

    EXPECT_EQ(Valor("select concat_ws('|',tipousuario,salario=1,nome,empresa,sexo,id_vendedor=recno) from vendedor "
                    "where apelido='ANA'"),
              "SUPERVISOR|1|ANA|Empresa|M|1");
    const QString guardada = Valor("select direitosenha from vendedor where apelido='ANA'");
    EXPECT_TRUE(SenhaEmResumo(guardada));
    EXPECT_TRUE(ConferirSenha("SEGREDO1", guardada));
    const int direitos = Valor("select count(*) from vensenblob v join vendedor d on d.id_vendedor=v.id_vendedor "
                               "where d.apelido='ANA'").toInt();
    EXPECT_GT(direitos, 1000);
    EXPECT_EQ(Valor("select count(*) from vensenblob where status<>'T' or status is null"), "0");
    EXPECT_EQ(Auditoria("Inclusão de Primeira Senha [Zelvar Desktop Zoza Fiscal]"), 1);
    EXPECT_EQ(Variaveis->ListaDireitos.size(), direitos);
    EXPECT_TRUE(Variaveis->ListaDireitos.contains("agendaver"));
    EXPECT_EQ(ApelidoUsuario, "ANA");
    EXPECT_EQ(TipoUsuarioAtual, "SUPERVISOR");

    // The main form after the login: the edition's list, the SPED frame, the tool bar, the caption.
    EXPECT_TRUE(menu->windowTitle().endsWith(" - Usuário ativo = ANA [ a0 ]")) << menu->windowTitle().toStdString();
    ASSERT_EQ(menu->MenuErp->count(), 2);
    EXPECT_EQ(menu->MenuErp->item(0)->text(), "Zoza");
    EXPECT_EQ(menu->MenuErp->item(1)->text(), "Vídeo aula");
    EXPECT_NE(qobject_cast<TFrameMenuSped *>(menu->FrameModulo.data()), nullptr);
    ASSERT_NE(menu->FrameSubMenu.data(), nullptr);
    EXPECT_TRUE(menu->FrameSubMenu->ImMenuAgendaTelefone->isEnabled());
    EXPECT_EQ(Valor("select concat_ws('|',sistema,maquina,dataatividade is not null) from usuario where usuario='ANA'"),
              Modulo + "|a0|1");
    // The main form's own routines when it shows and after the login.
    menu->FormShow();
    menu->MontaMenu();
    SalvarTela(menu, "TMenuPrincipal");

    // "Trocar de Usuário": the session closed and the login back, without tool bar or frame.
    Clicar(menu->FrameSubMenu->ImMenuSaida);
    EXPECT_TRUE(menu->TimerSubMenu->isActive());
    EXPECT_EQ(SistemaAtivo.text(), "Frente de Caixa");
    menu->TimerSubMenuTimer();  // its tick
    EXPECT_EQ(Valor("select dataatividade is null and logoff is not null from usuario where usuario='ANA'"), "1");
    EXPECT_EQ(menu->FrameSubMenu.data(), nullptr);
    EXPECT_EQ(menu->FrameModulo.data(), nullptr);
    ASSERT_NE(menu->FrameSenha.data(), nullptr);
    EXPECT_TRUE(menu->FrameSenha->PnEntradaSenha->isVisibleTo(menu->FrameSenha));
    EXPECT_TRUE(ApelidoUsuario.isEmpty());
    EXPECT_EQ(Auditoria("Saída do Módulo Zelvar Desktop Zoza Fiscal"), 1);
    SalvarTela(menu->FrameSenha, "TFrameSenhaEntrada");

    // A second user logs in without restarting.
    Usuario("BIA", CodificarSenha("OUTRA"));
    EXPECT_TRUE(Entrar("BIA", "OUTRA")) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Auditoria("Acesso ao Sistema [Zelvar Desktop Zoza Fiscal]"), 1);
    EXPECT_TRUE(menu->windowTitle().endsWith(" - Usuário ativo = BIA [ a0 ]"));
}

// A double click on "Siga" at the first login: the second click comes while the first login
// still works (its events pumped) and must not log in a second time inside it.
TEST_F(Login, DuploCliqueNaPrimeiraSenhaEntraUmaVez) {
    TFrameSenhaEntrada *login = NovoLogin();
    EscolherNoCombo(login->ApelidoAcesso, "ANA");
    DigitarNoCampo(login->SenhaAcesso, "SEGREDO1");
    ClicarDuasVezes(login->BtSenhaSiga);
    ASSERT_NE(menu->FrameSubMenu.data(), nullptr) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Auditoria("Inclusão de Primeira Senha"), 1)
        << Todas("select concat(evento,'|',detalhe) from lg032025").toStdString();
    EXPECT_EQ(Auditoria("Desligamento Anormal"), 0);
    for (const auto &m : roteiro.mostradas) EXPECT_FALSE(m.texto.contains("No-Break")) << m.texto.toStdString();
    EXPECT_EQ(Valor("select count(*) from vendedor where apelido='ANA'"), "1");
    EXPECT_TRUE(menu->FrameSubMenu->ImMenuAgendaTelefone->isEnabled());
}

TEST_F(Login, TabelaDeSenhas) {
    Usuario("BETO", CodificarSenha("CERTA"), "SUPERVISOR");
    Usuario("CAIO", CodificarSenhaAntiga("VELHA", 20));
    Usuario("DINO", CodificarSenhaAntiga("DEZ", 10));
    Usuario("EVA", "PURA");
    Usuario("FABI", CodificarSenha("CERTA"));
    Preparar("insert into usuario (usuario,sistema,bloqueio) values ('FABI','" + Modulo + "','S')");
    const QString resumoBeto = Valor("select direitosenha from vendedor where apelido='BETO'");
    const struct {
        const char *apelido, *senha;
        bool entra;
        const char *mensagem;  // the refusal's text (the nickname as the list of users completes it)
    } casos[] = {
        {"BETO", "CERTA", true, ""},
        {"BETO", "ERRADA", false, "Beto, sua senha não confere, fale com seu Gerente."},
        {"NINGUEM", "CERTA", false, "Nome de usuário não encontrado"},
        {"NINGUEM", "BOLTAFRE", false, "Nome de usuário não encontrado"},
        {"FABI", "CERTA", false,
         "Fabi, este usuário foi bloqueado pelo supervisor entre em contato com o ele !!!"},
        {"CAIO", "VELHA", true, ""},
        {"DINO", "DEZ", true, ""},
        {"EVA", "PURA", true, ""},
        {"EVA", "PURA ", false, "Eva, sua senha não confere, fale com seu Gerente."},
        // No master password unless the installation sets one.
        {"BETO", "BOLTAFRE", false, "Beto, sua senha não confere, fale com seu Gerente."},
        {"CAIO", "BOLTAFRE", false, "Caio, sua senha não confere, fale com seu Gerente."},
    };
    for (const auto &c : casos) {
        ApelidoUsuario.clear();
        roteiro.mostradas.clear();
        Preparar("update usuario set dataatividade=null");
        const bool entrou = Entrar(c.apelido, c.senha);
        EXPECT_EQ(entrou, c.entra) << c.apelido << "/" << c.senha << ": " << roteiro.ultimoTexto().toStdString();
        if (c.entra) {
            EXPECT_EQ(ApelidoUsuario, c.apelido);
        } else {
            EXPECT_EQ(roteiro.ultimoTexto(), QString::fromUtf8(c.mensagem)) << c.apelido;
            EXPECT_TRUE(menu->FrameSenha->PnEntradaSenha->isVisibleTo(menu->FrameSenha)) << c.apelido;
        }
    }
    // The older forms were replaced by the digest; the master password changed nothing.
    for (const char *apelido : {"CAIO", "DINO", "EVA"})
        EXPECT_TRUE(SenhaEmResumo(Valor(QString("select direitosenha from vendedor where apelido='") + apelido + "'")))
            << apelido;
    EXPECT_TRUE(ConferirSenha("VELHA", Valor("select direitosenha from vendedor where apelido='CAIO'")));
    EXPECT_EQ(Valor("select direitosenha from vendedor where apelido='BETO'"), resumoBeto);
    EXPECT_EQ(Auditoria("Senha Incorreta"), 4);
    EXPECT_EQ(Auditoria("Usuário Incorreto"), 2);
}

TEST_F(Login, SenhaMestraSoADaInstalacao) {
    Usuario("RITA", CodificarSenha("CERTA"), "SUPERVISOR");
    ASSERT_TRUE(GravarSenhaMestra("chave9"));
    const QFileInfo arquivo(ArquivoSenhaMestra());
    EXPECT_EQ(int(arquivo.permissions() & 0x7077), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(LerLinhasArquivo(arquivo.filePath()).join("").contains("CHAVE9"));

    EXPECT_FALSE(Entrar("NINGUEM", "CHAVE9"));
    EXPECT_TRUE(Entrar("RITA", "CHAVE9")) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Auditoria("Acesso com a senha mestra [Zelvar Desktop Zoza Fiscal] Usuário [RITA]"), 1);
    TrocarUsuario();

    // A digest others can replace is not trusted; removed, nothing opens with it.
    QFile::setPermissions(arquivo.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadOther | QFileDevice::WriteOther);
    EXPECT_FALSE(Entrar("RITA", "CHAVE9"));
    ASSERT_TRUE(GravarSenhaMestra(QString()));
    EXPECT_FALSE(QFileInfo::exists(arquivo.filePath()));
    EXPECT_FALSE(Entrar("RITA", "CHAVE9"));
    EXPECT_TRUE(Entrar("RITA", "CERTA"));
}

TEST_F(Login, TentativasErradasEsperamCadaVezMais) {
    qint64 agora = 1'000'000;
    TTentativas::Relogio() = [&agora] { return agora; };
    Usuario("GUGA", CodificarSenha("CERTA"));
    Usuario("HUGO", CodificarSenha("CERTA"));
    for (int i = 0; i < TTentativas::Livres; ++i) EXPECT_FALSE(Entrar("GUGA", "ERRADA"));
    // Even the right password waits now; another nickname does not.
    EXPECT_FALSE(Entrar("GUGA", "CERTA"));
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("Muitas tentativas")) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Auditoria("Senha Incorreta"), TTentativas::Livres);
    EXPECT_TRUE(Entrar("HUGO", "CERTA"));
    TrocarUsuario();
    // The wait over, one more failure doubles it.
    agora += 2'000;
    EXPECT_FALSE(Entrar("GUGA", "ERRADA"));
    agora += 2'000;
    EXPECT_FALSE(Entrar("GUGA", "CERTA"));
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("Muitas tentativas"));
    agora += 2'000;
    EXPECT_TRUE(Entrar("GUGA", "CERTA")) << roteiro.ultimoTexto().toStdString();
    TTentativas::Relogio() = nullptr;
}

TEST_F(Login, SessaoAtivaEmOutroMicroMostraOPainelAntesDaRecusa) {
    Usuario("BETO", CodificarSenha("CERTA"));
    Preparar("insert into usuario (usuario,sistema,micro,serial,dataatividade) values ('BETO','" + Modulo +
             "','MICRO-B','SERIAL-B','2025-03-14 07:59:00')");
    bool painelVisivel = false;
    TFrameSenhaEntrada *login = NovoLogin();
    const auto anterior = DefinirApresentadorMensagem([&](const PedidoMensagem &p) {
        roteiro.mostradas.append(p);
        painelVisivel = login->PnEntradaSenha->isVisibleTo(login) && login->y() >= 0;
        return QStringLiteral("NAO");
    });
    EXPECT_FALSE(Entrar("BETO", "CERTA"));
    DefinirApresentadorMensagem(anterior);
    EXPECT_TRUE(roteiro.ultimoTexto().contains("está ativado no micro [MICRO-B]"));
    EXPECT_TRUE(painelVisivel);
    EXPECT_TRUE(ApelidoUsuario.isEmpty());
    EXPECT_TRUE(Variaveis->ListaDireitos.isEmpty());
}

TEST_F(Login, MudarSenhaAceitaSoASenhaAtual) {
    Usuario("BETO", CodificarSenha("CERTA"));
    TFrameSenhaEntrada *login = NovoLogin();
    EscolherNoCombo(login->ApelidoAcesso, "BETO");  // completed as the list of users shows it
    Clicar(login->BtSenhaTrocar);
    EXPECT_EQ(login->ApelidoNovo->text(), "Beto");
    // Typed into the password panel and its Siga clicked; true when no message refused it.
    const auto trocar = [&](const char *antiga, const char *nova, const char *repita) {
        DigitarNoCampo(login->SenhaAntiga, antiga);
        DigitarNoCampo(login->SenhaNova, nova);
        DigitarNoCampo(login->RepitaSenha, repita);
        roteiro.mostradas.clear();
        Clicar(login->BtTrocarSenhaSiga);
        return roteiro.mostradas.size() == 1 && roteiro.ultimoTexto() == "sua senha foi alterada tecle (enter) !!!";
    };
    EXPECT_FALSE(trocar("BOLTAFRE", "NOVA", "NOVA"));
    EXPECT_EQ(roteiro.ultimoTexto(), "Beto sua senha não confere, verifique !!!");
    EXPECT_FALSE(trocar("CERTA", "NOVA", "NOVO"));
    EXPECT_EQ(roteiro.ultimoTexto(), "Beto a senha nova está diferente do valor repetido !!!");
    EXPECT_FALSE(trocar("CERTA", "", "NOVA"));
    EXPECT_EQ(roteiro.ultimoTexto(), "Beto senha nova não pode ficar em branco !!!");
    EXPECT_TRUE(trocar("CERTA", "NOVA", "NOVA"));
    EXPECT_EQ(roteiro.ultimoTexto(), "sua senha foi alterada tecle (enter) !!!");
    EXPECT_TRUE(ConferirSenha("NOVA", Valor("select direitosenha from vendedor where apelido='BETO'")));
    EXPECT_TRUE(login->PnEntradaSenha->isVisibleTo(login));
    EXPECT_EQ(Auditoria("Alteração de Senha"), 1);
}

// A typed nickname is text: no pattern, no second key, no blanks around it; a blocked user stays
// out; a refusal after a supervisor's session leaves none of the supervisor's rights, and every
// audit row names the person it is about.
TEST_F(Login, ApelidoDigitadoNuncaEhPadrao) {
    Usuario("JOAO", CodificarSenha("CERTA"));
    Usuario("SUPER", CodificarSenha("CHEFE"), "SUPERVISOR");
    CriaDireitosVendedor("SUPER", "T");
    CriaDireitosVendedor("JOAO", "F");
    const struct {
        const char *apelido;
        bool eJoao;          // the person means JOAO
        const char *mostrado;  // the nickname as the list of users completes what is typed
    } nomes[] = {{"JOAO%", false, ""},  {"%", false, ""},          {"_OAO", false, ""}, {"JO'AO", false, ""},
                 {"JOAO;S", false, ""}, {" JOAO ", true, "JOAO"}, {"joao", true, "Joao"}};
    for (const bool bloqueado : {false, true}) {
        Preparar("delete from usuario");
        if (bloqueado)
            Preparar("insert into usuario (usuario,sistema,bloqueio) values ('JOAO','" + Modulo + "','S')");
        for (const bool depoisDoSupervisor : {false, true}) {
            for (const auto &n : nomes) {
                SCOPED_TRACE(std::string("[") + n.apelido + "] bloqueado=" + (bloqueado ? "sim" : "não") +
                             " depois do supervisor=" + (depoisDoSupervisor ? "sim" : "não"));
                Preparar("update usuario set dataatividade=null");
                if (depoisDoSupervisor) {
                    ASSERT_TRUE(Entrar("SUPER", "CHEFE")) << roteiro.ultimoTexto().toStdString();
                    ASSERT_FALSE(Variaveis->ListaDireitos.isEmpty());
                    TrocarUsuario();
                } else {
                    ApelidoUsuario.clear();
                    TipoUsuarioAtual.clear();
                    Variaveis->ListaDireitos.clear();
                }
                Preparar("delete from lg032025");
                roteiro.mostradas.clear();
                const bool entra = n.eJoao && !bloqueado;
                EXPECT_EQ(Entrar(n.apelido, "CERTA"), entra) << roteiro.ultimoTexto().toStdString();
                if (entra) {
                    EXPECT_EQ(ApelidoUsuario, "JOAO");
                    EXPECT_EQ(TipoUsuarioAtual, "NORMAL");
                    EXPECT_TRUE(Variaveis->ListaDireitos.isEmpty());
                    EXPECT_EQ(Valor("select count(*) from lg032025 where usuario='Joao' and detalhe like "
                                    "'%Acesso ao Sistema%'"),
                              "1");
                    TrocarUsuario();
                } else {
                    EXPECT_EQ(roteiro.ultimoTexto(),
                              n.eJoao ? QString::fromUtf8("JOAO, este usuário foi bloqueado pelo supervisor entre em "
                                                          "contato com o ele !!!")
                                                .replace("JOAO", QString::fromUtf8(n.mostrado))
                                      : QString::fromUtf8("Nome de usuário não encontrado"));
                    EXPECT_TRUE(ApelidoUsuario.isEmpty());
                    EXPECT_TRUE(TipoUsuarioAtual.isEmpty());
                    EXPECT_TRUE(IdVendedorUsuario.isEmpty());
                    EXPECT_TRUE(Variaveis->ListaDireitos.isEmpty());
                }
                EXPECT_EQ(Valor("select count(*) from lg032025 where usuario='' or usuario is null or usuario='Super'"),
                          "0");
            }
        }
    }
    // The master password opens no session for a pattern.
    EXPECT_FALSE(Entrar("%", "BOLTAFRE"));
    EXPECT_EQ(roteiro.ultimoTexto(), "Nome de usuário não encontrado");
}

// An installation made with the original user table: DireitoSenha of 20 characters beside a
// "pix" column. The first login converts the old stored form; the second still opens.
TEST_F(Login, DireitoSenhaEstreitoNaoTrancaOUsuario) {
    Preparar("alter table vendedor modify DireitoSenha varchar(20)");
    ASSERT_EQ(Valor("select count(*) from information_schema.columns where table_schema=database() and "
                    "table_name='vendedor' and column_name='pix'"),
              "1");
    Usuario("VELHO", CodificarSenhaAntiga("ANTIGA", 20));
    ASSERT_TRUE(Entrar("VELHO", "ANTIGA")) << roteiro.ultimoTexto().toStdString();
    const QString guardada = Valor("select direitosenha from vendedor where apelido='VELHO'");
    EXPECT_TRUE(ConferirSenha("ANTIGA", guardada)) << guardada.toStdString();
    TrocarUsuario();
    EXPECT_TRUE(Entrar("VELHO", "ANTIGA")) << roteiro.ultimoTexto().toStdString();
    // The master password's session is in the audit log, with the user and the machine.
    TrocarUsuario();
    ASSERT_TRUE(GravarSenhaMestra("MESTRA1"));
    EXPECT_TRUE(Entrar("VELHO", "MESTRA1"));
    EXPECT_EQ(Valor("select count(*) from lg032025 where usuario='Velho' and detalhe like '%Acesso com a senha "
                    "mestra%Usuário [VELHO] Micro [SERIAL-A] Nome [MICRO-A]%'"),
              "1");
}

// A write the server refuses: the "ERRO" message with its reason, the old value kept, no
// success text and no audit row of a change.
TEST_F(Login, GravacaoRecusadaNaoDizQueAlterou) {
    Usuario("BETO", CodificarSenha("CERTA"));
    Preparar("update vendedor set emailassinatura='antigo@zelvar.com.br'");
    Preparar("create trigger recusar_vendedor before update on vendedor for each row "
             "signal sqlstate '45000' set message_text='recusado pelo teste'");
    TFrameSenhaEntrada *login = NovoLogin();
    EscolherNoCombo(login->ApelidoAcesso, "BETO");
    Clicar(login->BtSenhaTrocar);
    DigitarNoCampo(login->SenhaAntiga, "CERTA");
    DigitarNoCampo(login->SenhaNova, "NOVA");
    DigitarNoCampo(login->RepitaSenha, "NOVA");
    Clicar(login->BtTrocarSenhaSiga);
    ASSERT_FALSE(roteiro.mostradas.isEmpty());
    EXPECT_EQ(roteiro.mostradas.last().tipo, "ERRO");
    EXPECT_TRUE(roteiro.ultimoTexto().contains("recusado pelo teste")) << roteiro.ultimoTexto().toStdString();
    EXPECT_TRUE(ConferirSenha("CERTA", Valor("select direitosenha from vendedor where apelido='BETO'")));
    EXPECT_EQ(Auditoria("Alteração de Senha"), 0);

    // The e-mail panel: nickname, password and Enter (the address shown), the new one typed over.
    Clicar(login->BtTrocarSenhaSaida);
    Clicar(login->BtConfigurar);
    EscolherNoCombo(login->ApelidoConfig, "BETO");
    DigitarNoCampo(login->SenhaConfig, "CERTA");
    Tecla(login, Qt::Key_Return);
    EXPECT_EQ(login->EmailAssinatura->text(), "antigo@zelvar.com.br");
    DigitarNoCampo(login->EmailAssinatura, "novo@zelvar.com.br");
    roteiro.mostradas.clear();
    Clicar(login->BtEmailGravar);
    ASSERT_FALSE(roteiro.mostradas.isEmpty());
    EXPECT_EQ(roteiro.mostradas.last().tipo, "ERRO");
    EXPECT_TRUE(roteiro.ultimoTexto().contains("recusado pelo teste"));
    for (const PedidoMensagem &m : roteiro.mostradas) EXPECT_NE(m.texto, "Sua assinatura de e-mail foi alterada !!!");
    EXPECT_EQ(Valor("select emailassinatura from vendedor where apelido='BETO'"), "antigo@zelvar.com.br");
    EXPECT_EQ(Auditoria("Alteração de Assinatura"), 0);
}

// The e-mail panel: an address typed, then "Saída": the question first. "Sim" stores it as
// "Gravar" does, "Não" drops it, "Cancelar" keeps the panel and the address.
TEST_F(Login, SaidaDoPainelDeEmailPerguntaAntes) {
    Usuario("BETO", CodificarSenha("CERTA"));
    const struct {
        const char *caso, *resposta, *gravado;
        bool painel;
    } casos[] = {
        {"Sim", "SIM", "novo@zelvar.com.br", false},
        {"Não", "NAO", "antigo@zelvar.com.br", false},
        {"Cancelar", "CANCELAR", "antigo@zelvar.com.br", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar("update vendedor set emailassinatura='antigo@zelvar.com.br'");
        TFrameSenhaEntrada *login = NovoLogin();
        Clicar(login->BtConfigurar);
        EscolherNoCombo(login->ApelidoConfig, "BETO");
        DigitarNoCampo(login->SenhaConfig, "CERTA");
        Tecla(login, Qt::Key_Return);
        ASSERT_EQ(login->EmailAssinatura->text(), "antigo@zelvar.com.br");
        DigitarNoCampo(login->EmailAssinatura, "novo@zelvar.com.br");
        roteiro.mostradas.clear();
        roteiro.respostas = {c.resposta};
        Clicar(login->BtEmailSaida);
        Processar();
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        EXPECT_TRUE(roteiro.mostradas.first().texto.endsWith("os dados digitados não foram gravados. Deseja gravar ?", Qt::CaseInsensitive))
            << roteiro.mostradas.first().texto.toStdString();
        EXPECT_EQ(Valor("select emailassinatura from vendedor where apelido='BETO'"), c.gravado);
        EXPECT_EQ(login->PnConfig->isVisible(), c.painel);
        if (c.painel) {
            EXPECT_EQ(login->EmailAssinatura->text(), "novo@zelvar.com.br");
            // Back in the address, not on the button that was clicked.
            EXPECT_EQ(QApplication::focusWidget(), login->EmailAssinatura);
            // What is typed next goes on after the address, wiping nothing.
            Processar();
            Digitar(login, ".x");
            EXPECT_EQ(login->EmailAssinatura->text(), "novo@zelvar.com.br.x");
        }
    }
}

// A wrong password, Enter, and the password typed again under the refusal: the refusal sends the
// caret to the user name, but the keys typed in the password field go to no other input; the user
// name stays as chosen and the next "Siga" logs the user who tried, never the typed password.
TEST_F(Login, SenhaDigitadaSobARecusaNaoVaiParaOUsuario) {
    Usuario("GUGA", CodificarSenha("Certa9"));
    TFrameSenhaEntrada *login = NovoLogin();
    EscolherNoCombo(login->ApelidoAcesso, "GUGA");
    DigitarNoCampo(login->SenhaAcesso, "Errada1");
    {
        PerguntaNaTela recusa(QStringLiteral("Segredo9"), Qt::Key_Return);
        recusa.avisosNaTela = true;
        recusa.voltaEm = 20;
        Tecla(login, Qt::Key_Return);
        ASSERT_EQ(recusa.mostradas.size(), 1);
        EXPECT_EQ(recusa.mostradas[0].texto, "Guga, sua senha não confere, fale com seu Gerente.");
    }
    QTest::qWait(40);
    Processar();
    EXPECT_EQ(login->ApelidoAcesso->currentText(), "Guga");
    EXPECT_EQ(login->SenhaAcesso->text(), "ERRADA1");
    Clicar(login->BtSenhaSiga);
    EXPECT_TRUE(menu->FrameSubMenu.isNull());
    const QString auditoria = Todas("select concat_ws('|',usuario,detalhe) from lg032025");
    EXPECT_EQ(Auditoria("Senha Incorreta"), 2) << auditoria.toStdString();
    EXPECT_EQ(auditoria.count("Guga|"), 2) << auditoria.toStdString();
    EXPECT_FALSE(auditoria.contains("egredo", Qt::CaseInsensitive)) << auditoria.toStdString();
}

}  // namespace

