#include "core/configuracaobanco.h"

#include "core/avisos.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "database/buscaexata.h"
#include "database/errossql.h"
#include "database/funcoessql.h"
#include "database/ganchosbanco.h"
#include "database/servidorlocal.h"
#include "database/zvdb.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QCloseEvent>
#include <QtGui/QPixmap>
#include <QtSql/QSqlError>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {
const QString Sim = QStringLiteral("Sim");
const QString Nao = QStringLiteral("Não");

QString ArquivoZelvarIni() { return CaminhoSistema(QStringLiteral("zelvar.ini")); }

// The settings being tried: zelvar.ini's new line lives in memory until they work, so a
// refusal, a kill or a power loss meanwhile leaves the old file as it was.
class ZelvarIniEmTeste {
public:
    explicit ZelvarIniEmTeste(const QString &linha) : m_linha(linha) { DefinirZelvarIniEmTeste(linha); }
    ~ZelvarIniEmTeste() {
        DefinirZelvarIniEmTeste(std::nullopt);
        if (m_gravado) return;
        // Runs while a refusal unwinds: nothing here may show a message.
        try {
            if (ZvDb && LerZelvarIni() == EstadoZelvarIni::Valido) ZvDb->LerIP();
        } catch (...) {
        }
    }
    bool Gravar() {
        DefinirZelvarIniEmTeste(std::nullopt);
        m_gravado = GravarArquivoTexto(ArquivoZelvarIni(), {m_linha});
        if (!m_gravado) DefinirZelvarIniEmTeste(m_linha);
        return m_gravado;
    }

private:
    QString m_linha;
    bool m_gravado = false;
};

// zelsql.ini as it was, to be put back with the server's password when a later part of the
// same change fails.
struct ZelsqlIniAnterior {
    ZelsqlIniAnterior() : caminho(CaminhoSistema(QStringLiteral("zelsql.ini"))), existia(QFileInfo(caminho).isFile()) {
        QFile f(caminho);
        if (existia && f.open(QIODevice::ReadOnly)) bytes = f.readAll();
        for (const QString &l : LerLinhasArquivo(caminho)) {
            if (l.startsWith(QLatin1String("senha:"))) senha = DecodificarSenhaSql(l.mid(6));
            else if (l.startsWith(QLatin1String("usuario:"))) usuario = DecodificarSenhaSql(l.mid(8));
        }
    }
    // The file back; the server's password back too when the login changed was this one.
    void Restaurar(const QString &login, bool servidorAlterado) const {
        if (existia) GravarArquivoAtomico(caminho, bytes, 0600);
        else if (QFileInfo(caminho).isFile()) QFile::remove(caminho);
        if (servidorAlterado && existia && usuario.compare(login, Qt::CaseInsensitive) == 0)
            for (const QString &grant : TConfiguracaoMySql::ComandosGrant(login, senha)) ExecutaSqlLocal(grant);
    }
    QString caminho;
    bool existia;
    QByteArray bytes;
    QString senha, usuario;
};

// Questions shown after the window took its size: it grows to hold them, so the buttons below
// are not pushed onto its lower edge.
void CaberNaJanela(QWidget *janela) {
    if (QLayout *l = janela->layout()) l->activate();
    const int altura = janela->sizeHint().height();
    if (janela->height() < altura) janela->resize(janela->width(), altura);
}

QLabel *Rotulo(const QString &texto, QWidget *pai) {
    auto *l = new QLabel(texto, pai);
    l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return l;
}
}  // namespace

TConfiguracaoMySql::TConfiguracaoMySql(QWidget *pai) : ui::ZvForm(pai) {
    setObjectName(QStringLiteral("ConfiguracaoMySql"));
    setWindowTitle(QStringLiteral("Configuração do Banco MySql"));
    auto *raiz = new QVBoxLayout(this);

    // Setup face.
    PnConfigSql = new QFrame(this);
    PnConfigSql->setObjectName(QStringLiteral("PnConfigSql"));
    auto *config = new QVBoxLayout(PnConfigSql);
    auto *topo = new QHBoxLayout;
    LogoSql = new QLabel(PnConfigSql);
    LogoSql->setFixedSize(120, 60);
    topo->addWidget(LogoSql);
    auto *perguntas = new QFormLayout;
    NomeMicro = new QLabel(PnConfigSql);
    IpLocal = new QLabel(PnConfigSql);
    UsaRede = new QComboBox(PnConfigSql);
    UsaRede->addItems({Sim, Nao});
    LbEsteMicroServidor = Rotulo(QStringLiteral("  Este micro será o Servidor ?"), PnConfigSql);
    EsteMicroServidor = new QComboBox(PnConfigSql);
    EsteMicroServidor->addItems({Sim, Nao});
    LbEnderecoIp = Rotulo(QStringLiteral("  Qual o Endereço IP do Servidor ?"), PnConfigSql);
    IpServidor = new QLineEdit(PnConfigSql);
    IpServidor->setObjectName(QStringLiteral("IpServidor"));
    perguntas->addRow(Rotulo(QStringLiteral("  Nome deste Micro na Rede =====>"), PnConfigSql), NomeMicro);
    perguntas->addRow(Rotulo(QStringLiteral("  Endereço IP deste Micro =======>"), PnConfigSql), IpLocal);
    perguntas->addRow(Rotulo(QStringLiteral("  Você está Instalando o Sistema em Rede ?"), PnConfigSql), UsaRede);
    perguntas->addRow(LbEsteMicroServidor, EsteMicroServidor);
    perguntas->addRow(LbEnderecoIp, IpServidor);
    topo->addLayout(perguntas, 1);
    config->addLayout(topo);

    auto *credenciais = new QHBoxLayout;
    auto *pnLogin = new QVBoxLayout;
    pnLogin->addWidget(Rotulo(QStringLiteral("Login MySql"), PnConfigSql));
    // The login is shown: every workstation must type the same one.
    loginBd = new QLineEdit(PnConfigSql);
    loginBd->setObjectName(QStringLiteral("loginBd"));
    pnLogin->addWidget(loginBd);
    auto *pnSenha = new QVBoxLayout;
    pnSenha->addWidget(Rotulo(QStringLiteral("Senha MySql"), PnConfigSql));
    SenhaBD = new QLineEdit(PnConfigSql);
    SenhaBD->setEchoMode(QLineEdit::Password);
    pnSenha->addWidget(SenhaBD);
    SenhaBD->setObjectName(QStringLiteral("SenhaBD"));
    // The password's mask character is "#".
    SenhaBD->setStyleSheet(QStringLiteral("lineedit-password-character: 35;"));
    credenciais->addLayout(pnLogin);
    credenciais->addLayout(pnSenha);
    config->addLayout(credenciais);

    MemoAviso = new QPlainTextEdit(PnConfigSql);
    MemoAviso->setReadOnly(true);
    MemoAviso->setPlainText(QStringList{
        QString(),
        QStringLiteral("  Gostaria de sua Particular Atenção antes de Preencher a senha do MySql"),
        QString(),
        QStringLiteral("1 ) Não é imperativo colocar senha no banco de dados MySql"),
        QStringLiteral("2 ) A senha do Banco de Dados só deve ser manipulado por técnico especializado"),
        QStringLiteral("     nesta operação para não causar transtornos operacionais."),
        QStringLiteral("3 ) Só use essa senha se você sabe a razão para que ela exista."),
        QStringLiteral("4 ) Se tiver dúvidas entre em contato com o suporte da Zelvar ou com uma de"),
        QStringLiteral("     nossas Revendas."),
        QStringLiteral("5 ) A senha é criptografada."),
    }.join(QLatin1Char('\n')));
    config->addWidget(MemoAviso);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    GravarRede = new QPushButton(QStringLiteral("&Salvar"), PnConfigSql);
    SaidaRede = new QPushButton(QStringLiteral("Esc"), PnConfigSql);
    botoes->addWidget(GravarRede);
    botoes->addWidget(SaidaRede);
    config->addLayout(botoes);
    raiz->addWidget(PnConfigSql);

    // Notice face.
    PnAdm = new QFrame(this);
    PnAdm->setObjectName(QStringLiteral("PnAdm"));
    auto *adm = new QVBoxLayout(PnAdm);
    MnAdm = new QPlainTextEdit(PnAdm);
    MnAdm->setReadOnly(true);
    adm->addWidget(MnAdm);
    BtSaida = new QPushButton(QStringLiteral("&Saída"), PnAdm);
    adm->addWidget(BtSaida);
    raiz->addWidget(PnAdm);

    PnConfigSql->hide();
    PnAdm->hide();
    LbEsteMicroServidor->hide();
    EsteMicroServidor->hide();
    LbEnderecoIp->hide();
    IpServidor->hide();

    // FormCreate: button pictures of the installation folder.
    GravarRede->setIcon(QPixmap(CaminhoSistema(QStringLiteral("bmp/gravar.bmp"))));
    SaidaRede->setIcon(QPixmap(CaminhoSistema(QStringLiteral("bmp/saida.bmp"))));
    connect(UsaRede, &QComboBox::currentTextChanged, this, [this] { UsaRedeChange(); });
    connect(EsteMicroServidor, &QComboBox::currentTextChanged, this, [this] { EsteMicroServidorChange(); });
    // A double click saves once: one question, or one refusal (the form base's rule for a
    // click pair, as on a delete button).
    GravarRede->setProperty("zvUmaAcaoPorClique", true);
    connect(GravarRede, &QPushButton::clicked, this, [this] { GravarRedeClick(); });
    connect(SaidaRede, &QPushButton::clicked, this, [this] { SaidaRedeClick(); });
    connect(BtSaida, &QPushButton::clicked, this, [this] { AdmSigaClick(); });
    AjustarResolucao(this);
}

void TConfiguracaoMySql::PrepararConfigMySql() {
    // 1.
    PnConfigSql->show();
    LeIpLocal();
    NomeMicro->setText(NomeComputador);
    IpLocal->setText(EnderecoIpLocal);
    // 2.
    UsaRede->setCurrentText(Nao);
    EsteMicroServidor->setCurrentText(Sim);
    zv::IpServidor.clear();
    LogoSql->setPixmap(QPixmap(CaminhoSistema(QStringLiteral("bmp/lgreg.bmp"))));
    resize(width(), PnConfigSql->sizeHint().height() + 20);
    setWindowTitle(QStringLiteral("Configuração de Localização dos Dados"));
    // 3.
    if (!QFile::exists(ArquivoZelvarIni())) return;
    const QString linha = LerPrimeiraLinha(ArquivoZelvarIni());
    if (linha.contains(QLatin1String("SERVIDOR IP"))) {
        UsaRede->setCurrentText(Sim);
        EsteMicroServidor->setCurrentText(Sim);
        LbEsteMicroServidor->show();
        EsteMicroServidor->show();
        zv::IpServidor = EnderecoIpLocal.trimmed();
    } else if (linha.contains(QLatin1String("IPSERVIDOR"))) {
        UsaRede->setCurrentText(Sim);
        EsteMicroServidor->setCurrentText(Nao);
        LbEsteMicroServidor->show();
        EsteMicroServidor->show();
        LbEnderecoIp->show();
        IpServidor->show();
        IpServidor->clear();  // the address must be typed again
        const qsizetype fim = linha.indexOf(QLatin1String("IPLOCAL"));
        zv::IpServidor = (fim > 16 ? linha.mid(16, fim - 16) : linha.mid(16)).trimmed();
    }
    if (zv::IpServidor.trimmed() == EnderecoIpLocal.trimmed() || linha.contains(QLatin1String("LOCAL IP"))) {
        zv::IpServidor.clear();
        TipoEstacao = QStringLiteral("SERVIDOR");
    }
    CaberNaJanela(this);
}

void TConfiguracaoMySql::ConfigMySql(const QString & /*modo*/) {
    PrepararConfigMySql();
    exec();
}

int TConfiguracaoMySql::AtivacaoMySql() {
    PrepararAtivacaoMySql();
    const int resultado = exec();
    // The notice has no way on but leaving.
    AdmSigaClick();
    return resultado;
}

void TConfiguracaoMySql::PrepararAtivacaoMySql() {
    setWindowFlags(windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));
    setWindowTitle(QStringLiteral("Ativação do serviço MySql no Windows"));
    MnAdm->setPlainText(QStringList{
        QStringLiteral("  O Sistema da Zelvar detectou que o serviço do banco de dados MySql não está ativado."),
        QStringLiteral("  Essa ativação é automática e feita pelo próprio Sistema desde que execute o programa "
                       "conforme imagem abaixo."),
        QStringLiteral("  Basta clicar com o botão direito sobre o ícone do Sistema e escolher a opção ( Executar "
                       "como administrador )"),
        QStringLiteral("  O Sistema será encerrado e você deve executar outra vez de acordo com as intruções. "
                       "Tecle (Siga) !!!"),
    }.join(QLatin1Char('\n')));
    // The server's own words, so that a refused option or a full disk is seen for what it is.
    const QStringList erros = ErrosServidorLocal();
    if (!erros.isEmpty()) {
        QStringList texto{QString(), QStringLiteral("  O servidor de banco de dados informou:")};
        for (const QString &l : erros) texto << QStringLiteral("    ") + l;
        texto << QStringLiteral("  Registro do servidor: ") + ArquivoLogServidor();
        MnAdm->appendPlainText(texto.join(QLatin1Char('\n')));
    }
    PnConfigSql->hide();
    PnAdm->show();
    resize(width(), PnAdm->sizeHint().height() + 20);
}

void TConfiguracaoMySql::UsaRedeChange() {
    if (UsaRede->currentText() == Sim) {
        LbEsteMicroServidor->show();
        EsteMicroServidor->show();
        CaberNaJanela(this);
        EsteMicroServidor->setFocus();
        return;
    }
    EsteMicroServidor->setCurrentText(Nao);
    LbEsteMicroServidor->hide();
    EsteMicroServidor->hide();
    LbEnderecoIp->hide();
    IpServidor->hide();
    zv::IpServidor.clear();
}

void TConfiguracaoMySql::EsteMicroServidorChange() {
    if (EsteMicroServidor->currentText() == Nao && UsaRede->currentText() == Sim) {
        LbEnderecoIp->show();
        IpServidor->show();
        CaberNaJanela(this);
        IpServidor->setFocus();
        return;
    }
    LbEnderecoIp->hide();
    IpServidor->hide();
    zv::IpServidor.clear();
}

QStringList TConfiguracaoMySql::ComandosGrant(const QString &login, const QString &senha) {
    // The login names an account in the statement: a plain name only. The password is a text literal.
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9_]{1,32}$"));
    const QString banco = NomeBancoEmpresa();
    if (!nomeValido.match(login).hasMatch() || banco.isEmpty()) return {};
    QStringList comandos;
    for (QString b : {banco, NomeBancoTemporario()}) {
        // In a grant's database name "_" and "%" are wildcards: "loja_1" would also open "lojax1".
        b.replace(QLatin1Char('_'), QStringLiteral("\\_")).replace(QLatin1Char('%'), QStringLiteral("\\%"));
        for (const char *host : {"%", "localhost", "127.0.0.1"})
            comandos << QStringLiteral("grant all on `") + b + "`.* to " + ColocarAspas(login) + "@" +
                            ColocarAspas(QLatin1String(host)) + " identified by " + ColocarAspas(senha);
    }
    // On the server this login becomes the program's own account, whose clock flushes the host
    // cache every minute; only from the server itself, never from a workstation.
    for (const char *host : {"localhost", "127.0.0.1"})
        comandos << QStringLiteral("grant reload on *.* to ") + ColocarAspas(login) + "@" +
                        ColocarAspas(QLatin1String(host));
    return comandos;
}

void TConfiguracaoMySql::GravarRedeClick() {
    // 1.
    zv::IpServidor = IpServidor->text().trimmed();
    const bool ipVisivel = !IpServidor->isHidden();
    if (ipVisivel && zv::IpServidor.isEmpty()) {
        QString resposta;
        MostrarMensagem(QStringLiteral("É Necessário colocar o Endereço IP do Servidor !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("OK"), 0, Cor::Vermelho, 0, 0, IpServidor, false, nullptr, nullptr, 0,
                        QStringLiteral("SIM"), resposta);
        Abortar();
    }
    // A port with letters would be read as the default one and the refusal would then blame the login.
    if (ipVisivel && !EnderecoServidorValido(zv::IpServidor)) {
        MostrarMensagem(QStringLiteral("O Endereço IP do Servidor [") + zv::IpServidor +
                            QStringLiteral("] não é válido: depois de ':' a porta deve ser um número de 1 a 65535 !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, IpServidor);
        Abortar();
    }
    // 2. The new line is tried in memory for the server's start below and written only once the
    // test and the login have passed: the settings change only once they work.
    const bool usaRede = UsaRede->currentText() == Sim;
    const bool esteServidor = EsteMicroServidor->currentText() == Sim;
    QString linha;
    if (!usaRede) {
        linha = QStringLiteral("LOCAL IP");
    } else if (esteServidor) {
        linha = QStringLiteral("SERVIDOR IP") + zv::IpServidor;
        zv::IpServidor = EnderecoIpLocal;
    } else {
        linha = QStringLiteral("REDE IPSERVIDOR=") + zv::IpServidor + QStringLiteral("  IPLOCAL=") + EnderecoIpLocal;
    }
    ZelvarIniEmTeste zelvarIni(linha);
    if (ZvDb) {
        // The station role of the new line; the address to test stays the one above.
        const QString ip = zv::IpServidor;
        ZvDb->LerIP();
        zv::IpServidor = ip;
        ApontarServidorLocal(*ZvDb);
    }
    // 3. This machine's own server (every station runs one), initialised and started when needed.
    if (!BancoConectado && ZvDb) {
        ConectaBancoLocal(QStringLiteral("create"));
        if (!BancoConectado) {
            if (!QFile::exists(CaminhoSistema(QStringLiteral("mysqlon.ini")))) InstalaArquivosMySql(false);
            InstalaServicoMySql();
            // Reached again on the account the start has just written to zelsql.ini, as the
            // start-up does: the grants below run on it.
            if (IniciaServicoMySql()) {
                ApontarServidorLocal(*ZvDb);
                ConectaBancoLocal(QStringLiteral("create"));
            }
        }
    }
    // 4. The server of the network must answer.
    const QString login = loginBd->text().trimmed();
    const QString senha = SenhaBD->text();
    if (!zv::IpServidor.isEmpty() && ZvDb) {
        ConexaoBanco &rede = ZvDb->Rede;
        rede.Desconectar();
        rede.Host = HostServidorRede(zv::IpServidor);
        rede.Porta = PortaServidorRede(zv::IpServidor);
        rede.NomeBanco = NomeBancoEmpresa();
        if (usaRede && esteServidor && BancoConectado && !ZvDb->Local.Usuario.isEmpty()) {
            // This machine is the server: it is tried on its own port with the account the
            // program reaches it with; a typed login is only granted below.
            rede.Host = QStringLiteral("127.0.0.1");
            rede.Porta = PortaServidorLocal();
            rede.Usuario = ZvDb->Local.Usuario;
            rede.Senha = ZvDb->Local.Senha;
        } else if (login.isEmpty()) {
            // No login typed: the account of zelsql.ini (root when there is none).
            ZvDb->LerSenha();
            rede.Usuario = UsuarioArquivoSql.isEmpty() ? QStringLiteral("root") : UsuarioArquivoSql;
            rede.Senha = SenhaArquivoSql;
        } else {
            rede.Usuario = login;
            rede.Senha = senha;
        }
        if (!rede.Conectar()) {
            const QString ip = zv::IpServidor;
            const QSqlError erro = rede.Erro();
            const int codigo = erro.nativeErrorCode().toInt();
            const QString motivo = MotivoFalhaServidorRede(rede);
            rede.Desconectar();
            QString resposta;
            // The server answered and said no: its own reason, not "the server is down".
            if (codigo == 1044 || codigo == 1045 || codigo == 1049) {
                QString texto = QStringLiteral("O Servidor de Endereço IP = [") + ip +
                                QStringLiteral("] respondeu mas recusou o acesso do login [") + rede.Usuario +
                                QStringLiteral("] ao banco de dados [") + rede.NomeBanco + QStringLiteral("]:") + CRLF +
                                erro.databaseText() + CRLF + CRLF;
                if (codigo == 1045)
                    texto += QStringLiteral("Confira o login e a senha: devem ser os mesmos gravados no Servidor. ") +
                             QStringLiteral("Se estão certos, o que atende nesse endereço não é o banco de dados ") +
                             QStringLiteral("desta empresa (outro programa nessa porta).");
                else
                    texto += QStringLiteral("O nome do banco de dados é o nome da pasta do sistema [") +
                             rede.NomeBanco +
                             QStringLiteral("]: neste micro a pasta deve ter o mesmo nome que a pasta do sistema "
                                            "no Servidor.");
                texto += CRLF + QStringLiteral("A configuração anterior foi mantida.");
                MostrarMensagem(texto, QStringLiteral("Erro de Acesso a Rede (02M)!!!"), QStringLiteral("OK"), 0,
                                Cor::Amarelo, 0, 600, IpServidor, false, nullptr, nullptr, 0, QStringLiteral("SIM"),
                                resposta);
                Abortar();
            }
            MostrarMensagem(QStringLiteral("Não consigo Acessar o Servidor de Endereço IP = [") + ip +
                                "], para resolver este problema execute os seguintes passos:" + CRLF + CRLF +
                                " 1 - Verifique se o Servidor está ativo" + CRLF +
                                " 2 - Se estiver tente se logar outra vez na rede" + CRLF +
                                " 3 - Confirme se o IP do Servidor está Correto [" + ip + "]" + CRLF + CRLF +
                                " 4 - Você deve Instalar e executar o Sistema Primeiro no Servidor." + CRLF + CRLF +
                                "Motivo: " + motivo + CRLF +
                                "A configuração anterior foi mantida.",
                            QStringLiteral("Erro de Acesso a Rede (02M)!!!"), QStringLiteral("OK"), 0, Cor::Amarelo,
                            0, 600, IpServidor, false, nullptr, nullptr, 0, QStringLiteral("SIM"), resposta);
            Abortar();
        }
    }
    // 5. A login of the database.
    if (!login.isEmpty()) {
        if (senha.isEmpty()) {
            QString resposta;
            MostrarMensagem(ComApelido(QStringLiteral("a senha nao pode ficar em Branco !!!")),
                            QStringLiteral("Muita Atenção"), QStringLiteral("?"), 0, Cor::Amarelo, 0, 0, SenhaBD,
                            false, nullptr, nullptr, 0, QStringLiteral("SIM"), resposta);
            Abortar();
        }
        // zelsql.ini is Windows-1252: a character it cannot hold would come back as "?", and
        // the account would no longer log in.
        if (const QString c = CaractereForaCp1252(senha); !c.isEmpty()) {
            MostrarMensagem(ComApelido(QStringLiteral("a senha não pode ter o caractere \"")) + c +
                                QStringLiteral("\", que o arquivo zelsql.ini não guarda. Escolha outra senha !!!"),
                            QStringLiteral("Muita Atenção"), QStringLiteral("OK"), Cor::Amarelo, SenhaBD);
            Abortar();
        }
        const QStringList grants = ComandosGrant(login, senha);
        if (grants.isEmpty()) {
            MostrarMensagem(ComApelido(QStringLiteral("o login do banco de dados só pode ter letras, ")) +
                                "números e \"_\" (até 32) !!!",
                            QStringLiteral("Muita Atenção"), QStringLiteral("OK"), Cor::Amarelo, loginBd);
            Abortar();
        }
        const bool grantLocal = !ipVisivel && (!usaRede || esteServidor);
        // On a workstation the login is the server's own, to be used from here.
        const QString pergunta =
            grantLocal ? QStringLiteral("Tem certeza que quer colocar senha no ") +
                             "seu Banco de Dados, o Sistema desligará Automaticamente ao " + "final da Tarefa ?"
                       : QStringLiteral("Tem certeza que quer usar neste micro o login [") + login +
                             QStringLiteral("] do Banco de Dados do Servidor [") + zv::IpServidor + QStringLiteral("] ?");
        const QString resposta =
            MostrarMensagem((ApelidoUsuario.isEmpty() ? QString() : ApelidoUsuario + QStringLiteral(" - ")) + pergunta,
                            QStringLiteral("Muita Atenção"), QStringLiteral("?"), Cor::Amarelo);
        if (resposta != QLatin1String("SIM")) return;
        // The account first, then the file that names it: a failure of either leaves the
        // program on the account it had, with no success told and the server running.
        const auto falhou = [](const QString &texto) {
            MostrarAlerta(QString(), 0);
            if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
            MostrarMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
            Abortar();
        };
        // zelsql.ini, the grants and zelvar.ini are one step: when a part fails the others are
        // put back, so the server's password and the files always agree.
        const ZelsqlIniAnterior zelsqlAnterior;
        if (!GravarZelsqlIni(senha, login))
            falhou(QStringLiteral("Não foi possível gravar o arquivo ") + CaminhoSistema(QStringLiteral("zelsql.ini")) +
                   QStringLiteral(". A configuração anterior foi mantida !!!"));
        if (grantLocal) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            MostrarAlerta(QStringLiteral("Grant"), 0);
            for (const QString &grant : grants)
                if (!ExecutaSqlLocal(grant)) {
                    const QString motivo = UltimoErroExecutaSql();
                    zelsqlAnterior.Restaurar(login, true);
                    falhou(QStringLiteral("O banco de dados recusou a senha do login ") + login + QStringLiteral(": ") +
                           motivo + QStringLiteral(". A configuração anterior foi mantida !!!"));
                }
        }
        if (!zelvarIni.Gravar()) {
            zelsqlAnterior.Restaurar(login, grantLocal);
            falhou(QStringLiteral("Não foi possível gravar o arquivo ") + ArquivoZelvarIni() +
                   QStringLiteral(". A configuração anterior foi mantida !!!"));
        }
        if (grantLocal) {
            // This machine's server starts again listening on the network, with the new account:
            // the program ends so that it starts on both.
            MostrarAlerta(QStringLiteral("Stop no Banco de Dados"), 0);
            if (ZvDb) ZvDb->DataModuleDestroy();
            ParaServidorLocal();
            MostrarAlerta(QString(), 0);
            QApplication::restoreOverrideCursor();
            MostrarMensagem(QStringLiteral("O sistema será desligado em seguida, para que o banco de dados deste ") +
                                QStringLiteral("micro volte a funcionar com o login novo; pode executá-lo outra vez !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
            EncerrarPrograma(0);
        }
        // A workstation only changed where it reaches the server, and the test above reached it:
        // the start goes on with the files just written.
    } else if (!zelvarIni.Gravar()) {
        MostrarMensagem(QStringLiteral("Não foi possível gravar o arquivo ") + ArquivoZelvarIni() +
                            QStringLiteral(". A configuração anterior foi mantida !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        Abortar();
    }
    // 6.
    if (QFile::exists(ArquivoZelvarIni()) && !ApelidoUsuario.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", Será necessário reiniciar o sistema !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
        EncerrarPrograma(0);
    }
    // 7.
    accept();
}

void TConfiguracaoMySql::SaidaRedeClick() { close(); }

void TConfiguracaoMySql::AdmSigaClick() { EncerrarPrograma(0); }

bool TConfiguracaoMySql::FormClose() {
    if (LerZelvarIni() == EstadoZelvarIni::Valido) return true;
    const QString resposta = MostrarMensagem(
        QStringLiteral("O sistema não criou o arquivo (zelvar.ini), não será possível continuar sem a criação "
                       "desse arquivo. Deseja sair mesmo assim ?"),
        QStringLiteral("Atenção"), QStringLiteral("?"), Cor::Vermelho);
    if (resposta == QLatin1String("SIM")) EncerrarPrograma(0);
    UsaRede->setFocus();
    return false;
}

void TConfiguracaoMySql::closeEvent(QCloseEvent *evento) {
    bool fechar = true;
    try {
        fechar = PnAdm->isVisible() || FormClose();
    } catch (const EAbort &) {
        fechar = false;
    }
    if (!fechar) {
        evento->ignore();
        return;
    }
    ui::ZvForm::closeEvent(evento);
}

void TConfiguracaoMySql::reject() {
    if (PnAdm->isVisible() || FormClose()) ui::ZvForm::reject();
}

void AbrirConfiguracaoMySql() {
    TConfiguracaoMySql form;
    form.ConfigMySql(QStringLiteral("EDICAO"));
}

}  // namespace zv
