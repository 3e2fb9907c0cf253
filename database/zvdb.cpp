#include "database/zvdb.h"

#include "base/segredos.h"
#include "base/mensagens.h"
#include "base/variaveisbase.h"
#include "database/errossql.h"
#include "database/funcoessql.h"
#include "database/ganchosbanco.h"
#include "database/servidorlocal.h"
#include "base/funcoestexto.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QHash>

#include <array>
#include <utility>

#include <errno.h>
#include <netdb.h>
#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zv {

TZvDb *ZvDb = nullptr;
int LimiteEsperaConexao = 10 * 60 * 1000;

namespace {

// Waiting spent in the current outage; cleared by a connect that works.
qint64 esperaInterrupcao = 0;
bool EsgotouEspera() { return esperaInterrupcao >= LimiteEsperaConexao; }
// The outage's question already answered itself once.
bool contagemUsada = false;

// One connection per silent server, waiting for its greeting, by "host:porta".
QHash<QString, int> &sondas() {
    static QHash<QString, int> s;
    return s;
}
QString ChaveSonda(const QString &host, int porta) { return host + QLatin1Char(':') + QString::number(porta); }

int AbrirSonda(const QString &host, int porta) {
    if (host.startsWith(QLatin1Char('/'))) {
        sockaddr_un endereco{};
        const QByteArray caminho = QFile::encodeName(host);
        if (caminho.size() >= qsizetype(sizeof(endereco.sun_path))) return -1;
        endereco.sun_family = AF_UNIX;
        memcpy(endereco.sun_path, caminho.constData(), size_t(caminho.size()));
        const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (s < 0) return -1;
        if (::connect(s, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0 && errno != EINPROGRESS &&
            errno != EAGAIN) {
            ::close(s);
            return -1;
        }
        return s;
    }
    addrinfo dica{};
    dica.ai_socktype = SOCK_STREAM;
    dica.ai_flags = AI_NUMERICSERV;
    addrinfo *lista = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), QByteArray::number(porta).constData(), &dica, &lista) != 0 || !lista)
        return -1;
    int s = ::socket(lista->ai_family, lista->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, lista->ai_protocol);
    if (s >= 0 && ::connect(s, lista->ai_addr, lista->ai_addrlen) != 0 && errno != EINPROGRESS) {
        ::close(s);
        s = -1;
    }
    freeaddrinfo(lista);
    return s;
}

// Still silent: the waiting connection has neither the server's greeting nor a refusal after
// up to `ms`. Once it has either, it is closed and connects may go on.
bool ServidorAindaCalado(const QString &host, int porta, int ms) {
    const QString chave = ChaveSonda(host, porta);
    const auto it = sondas().constFind(chave);
    if (it == sondas().constEnd()) return false;
    pollfd p{*it, POLLIN, 0};
    if (::poll(&p, 1, ms) == 0) return true;
    ::close(*it);
    sondas().remove(chave);
    return false;
}

bool ServidorEmOutraMaquina() {
    return !IpServidor.isEmpty() && IpServidor.trimmed() != EnderecoIpLocal.trimmed();
}

void Apontar(ConexaoBanco &c, const QString &host, const QString &banco, const QString &usuario,
             const QString &senha) {
    c.Host = host;
    c.NomeBanco = banco;
    c.Usuario = usuario;
    c.Senha = senha;
}

std::pair<QString, QString> SepararEndereco(const QString &endereco);

// Host of the server of zelvar.ini into a shared connection, and its port when it names one
// (otherwise the connection keeps the port it was given, 3306 unless a test moved it).
void ApontarServidorRede(ConexaoBanco &c, const QString &endereco) {
    c.Host = HostServidorRede(endereco);
    if (!SepararEndereco(endereco).second.isEmpty()) c.Porta = PortaServidorRede(endereco);
}

// The address split into host and port text (empty when none is named).
std::pair<QString, QString> SepararEndereco(const QString &endereco) {
    const QString e = endereco.trimmed();
    if (e.startsWith(QLatin1Char('['))) {
        const qsizetype fim = e.indexOf(QLatin1Char(']'));
        if (fim > 0) {
            const QString resto = e.mid(fim + 1);
            return {e.mid(1, fim - 1), resto.startsWith(QLatin1Char(':')) ? resto.mid(1) : QString()};
        }
    }
    if (e.count(QLatin1Char(':')) == 1) {
        const qsizetype p = e.indexOf(QLatin1Char(':'));
        return {e.left(p), e.mid(p + 1)};
    }
    return {e, {}};
}
}  // namespace

QString HostServidorRede(const QString &endereco) { return SepararEndereco(endereco).first; }

int PortaServidorRede(const QString &endereco) {
    bool ok = false;
    const int porta = SepararEndereco(endereco).second.toInt(&ok);
    return ok && porta > 0 && porta < 65536 ? porta : 3306;
}

bool EnderecoServidorValido(const QString &endereco) {
    const auto [host, porta] = SepararEndereco(endereco);
    if (host.trimmed().isEmpty() || host.contains(QLatin1Char(' '))) return false;
    if (porta.isEmpty() && !endereco.trimmed().endsWith(QLatin1Char(':'))) return true;
    return PortaValida(porta);
}

bool PortaValida(const QString &texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > 5) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return t.toInt() > 0 && t.toInt() < 65536;
}

TZvDb::TZvDb() {
    Rede.AfterConnect = [this] { RedeAfterConnect(); };
    Net.AfterConnect = [this] { RedeAfterConnect(); };
    for (ConexaoBanco *c : {&Local, &Tmp, &ArqCaptura, &SoLocal}) {
        c->Host = QStringLiteral("localhost");
        c->Usuario = UsuarioMySql;
    }
    ArqCaptura.NomeBanco = QStringLiteral("captura");
    ArqCaptura.SomenteLeitura = true;
    SoLocal.NomeBanco = QStringLiteral("bill05");
    Veziza.NomeBanco = QStringLiteral("veziza");
    ZvDb = this;
}

TZvDb::~TZvDb() {
    DataModuleDestroy();
    if (ZvDb == this) ZvDb = nullptr;
}

void TZvDb::DefinirServidor(const QString &hostLocal, int porta) {
    for (ConexaoBanco *c : {&Rede, &RedeTmp, &Local, &Tmp, &zCriar, &zComparador, &ArqCaptura,
                            &Google, &Net, &ConexaoBrisol, &Enterprize, &Veziza, &Viravo, &SoNuvem,
                            &SoLocal, &zReplicacao, &Cliente, &Desktop}) {
        c->HostLocal = hostLocal;
        c->Porta = porta;
    }
}

void TZvDb::DataModuleDestroy() {
    for (ConexaoBanco *c : {&Viravo, &Enterprize, &ConexaoBrisol, &Tmp, &Google, &SoNuvem, &zCriar,
                            &zComparador, &SoLocal, &Local, &Rede, &RedeTmp, &Veziza, &Cliente, &Net})
        c->Desconectar();
}

void TZvDb::LerIP() {
    QString linha;
    const EstadoZelvarIni estado = LerZelvarIni(&linha);
    if (estado == EstadoZelvarIni::Ilegivel || estado == EstadoZelvarIni::Vazio) {
        // A cut or unreadable file says nothing about the role: taking it as "server" would
        // start an empty database of this machine in place of the company's.
        MostrarMensagem(MensagemZelvarIni(estado), QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        FecharModulo();
    }
    if (linha.contains(QLatin1String("SERVIDOR IP"))) {
        IpServidor = EnderecoIpLocal;
    } else if (linha.contains(QLatin1String("IPSERVIDOR"))) {
        // "REDE IPSERVIDOR=" + address + "  IPLOCAL=" + address: the server from column 17.
        const qsizetype fim = linha.indexOf(QLatin1String("IPLOCAL"));
        IpServidor = fim > 16 ? linha.mid(16, fim - 16).trimmed() : QString();
    } else {
        IpServidor = linha;
    }
    if (IpServidor.trimmed() != EnderecoIpLocal.trimmed() && !IpServidor.trimmed().isEmpty() &&
        !linha.contains(QLatin1String("LOCAL IP"))) {
        TipoEstacao = QStringLiteral("ESTACAO");
    } else {
        IpServidor.clear();
        TipoEstacao = QStringLiteral("SERVIDOR");
    }
}

void TZvDb::LerSenha() {
    SenhaArquivoSql.clear();
    UsuarioArquivoSql = UsuarioMySql;
    if (TipoEstacao == QLatin1String("ESTACAO")) {
        // zelsql.ini holds the server's account; this machine's own server has its own.
        UsuarioArquivoSql = QStringLiteral("root");
        QString usuario, senha;
        if (LerContaServidorLocal(usuario, senha)) {
            UsuarioMySql = usuario;
            SenhaMySql = senha;
        }
    }
    const QString caminho = CaminhoSistema(QStringLiteral("zelsql.ini"));
    if (!QFile::exists(caminho)) return;
    const QStringList linhas = LerLinhasArquivo(caminho);
    const QString linha1 = linhas.value(0);
    if (!linha1.contains(QLatin1String("senha"))) {
        // Older form: the scrambled password alone.
        SenhaArquivoSql = DecodificarSenhaSql(linha1.trimmed()).trimmed();
        return;
    }
    auto valor = [](const QString &linha) {
        const qsizetype p = linha.indexOf(QLatin1Char(':'));
        const QString v = p < 0 ? QString() : linha.mid(p + 1, 200);
        return DecodificarSenhaSql(v.trimmed()).trimmed();
    };
    SenhaArquivoSql = valor(linha1);
    const QString usuario = valor(linhas.value(1));
    UsuarioArquivoSql = usuario.isEmpty() ? QStringLiteral("root") : usuario;
    if (TipoEstacao == QLatin1String("UNICO") || TipoEstacao == QLatin1String("SERVIDOR")) {
        UsuarioMySql = usuario;
        SenhaMySql = SenhaArquivoSql;
    }
}

void TZvDb::CarregaSenha() {
    LerIP();
    LerSenha();
    const QString banco = NomeBancoEmpresa();
    if (ServidorEmOutraMaquina()) {
        Rede.Desconectar();
        Apontar(Rede, IpServidor.trimmed(), banco, UsuarioArquivoSql, SenhaArquivoSql);
        ApontarServidorRede(Rede, IpServidor);
        // This machine's own server: its configured account, never a built-in one.
        Apontar(Local, QStringLiteral("localhost"), banco, UsuarioMySql, SenhaMySql);
        Apontar(zCriar, QStringLiteral("localhost"), banco, UsuarioMySql, SenhaMySql);
        Apontar(Tmp, QStringLiteral("localhost"), NomeBancoTemporario(), UsuarioMySql, SenhaMySql);
        // Not reached: the network test that follows at every start says why and offers the
        // set-up form, so a server that moved can be pointed at again.
        if (!Rede.Conectar()) Rede.Desconectar();
        return;
    }
    for (ConexaoBanco *c : {&ArqCaptura, &Rede, &Local, &Tmp, &zComparador, &zCriar}) {
        c->Usuario = UsuarioMySql;
        c->Senha = SenhaArquivoSql;
    }
    for (ConexaoBanco *c : {&Rede, &Local, &zComparador, &zCriar}) c->NomeBanco = banco;
    Tmp.NomeBanco = NomeBancoTemporario();
}

void TZvDb::RedeAfterConnect() { LeDataServidor(&Rede); }

void TZvDb::FecharModulo() {
    if (Ganchos().desligarTimers) Ganchos().desligarTimers();
    QString marcador = NomeModulo.text().toLower();
    marcador.remove(QLatin1Char(' '));
    if (!marcador.isEmpty()) QFile::remove(CaminhoSistema(marcador + QStringLiteral(".txt")));
    EncerrarPrograma();
}

void TZvDb::CargaHostVostin() {
    for (ConexaoBanco *c : {&Enterprize, &Rede, &RedeTmp, &Veziza}) c->Host = HostServidorRede(IpServidor);
}

namespace {
bool ServidorNaoRespondeu(const QSqlError &erro);  // below
}  // namespace

void TestaConexaoRede() {
    TZvDb &db = *ZvDb;
    for (;;) {
        if (IpServidor.isEmpty()) return;
        const QString ip = IpServidor.trimmed();
        ApontarServidorRede(db.Rede, ip);
        ApontarServidorRede(db.RedeTmp, ip);
        db.Rede.NomeBanco = NomeBancoEmpresa();
        // A password-less account keeps its configured user: no fallback to a built-in one.
        if (db.Rede.Conectar()) {
            db.Rede.Desconectar();
            return;
        }
        const QString erro = MotivoFalhaServidorRede(db.Rede);
        if (TextoSplash.contains(QLatin1String("FTP"))) {  // the companion transfer program
            MostrarMensagem(ComApelido(erro), QStringLiteral("Atenção (02U) !!!"), QStringLiteral("OK"),
                            Cor::Vermelho);
            EncerrarPrograma();
        }
        MostrarMensagem(ComApelido(erro), QStringLiteral("Atenção (02H) !!!"), QStringLiteral("OK"), Cor::Vermelho);
        const QString resposta = MostrarMensagem(
            QStringLiteral("Não consigo Acessar o Servidor de Endereço IP = [") + ip +
                "], para resolver este problema execute os seguintes passos:" + CRLF + CRLF +
                " 1 - Verifique se o Servidor ativo" + CRLF +
                " 2 - Se estiver tente se logar outra vez na rede" + CRLF +
                " 3 - Verifique se o Programa já foi ativado no Servidor" + CRLF +
                " 4 - Verifique se FireWall bloqueando o acesso ao IP do servidor de dados " + CRLF +
                " 5 - Confirme se o IP do Servidor está Correto [" + ip + "]" + CRLF + CRLF +
                " Este é um problema da sua rede local, se você quiser voltar a usar o sistema Local " +
                " será necessário excluir redefinir os parâmetros de Configuração. Vou abrir a Tela de "
                "Configuração se " +
                " você não sabe executar tal operação click em (não) caso você seja administrador do "
                "Sistema click em (Sim)",
            QStringLiteral("Erro de Acesso a Rede (01) !!!"), QStringLiteral("?"), Cor::Amarelo);
        if (resposta != QLatin1String("SIM")) EncerrarPrograma();
        if (!Ganchos().abrirConfiguracaoMySql) Abortar();
        Ganchos().abrirConfiguracaoMySql();
        // The form may have pointed this station at another server (or made it a server or a
        // single machine): its settings are read again and the start goes on once they work.
        db.CarregaSenha();
        ApontarServidorLocal(db);
    }
}

void ConectaBancoLocal(const QString & /*rotulo*/) {
    // The settings file, or the settings the set-up form is trying before it writes them.
    if (BancoConectado || LerZelvarIni() == EstadoZelvarIni::Ausente) return;
    TZvDb &db = *ZvDb;
    db.LerIP();
    db.LerSenha();
    BancoConectado = true;
    const bool servidor =
        TipoEstacao == QLatin1String("UNICO") || TipoEstacao == QLatin1String("SERVIDOR");
    if (servidor && !SenhaArquivoSql.isEmpty())
        Apontar(db.Local, QStringLiteral("localhost"), NomeBancoEmpresa(), UsuarioArquivoSql,
                SenhaArquivoSql);
    else
        Apontar(db.Local, QStringLiteral("localhost"), NomeBancoEmpresa(), UsuarioMySql, SenhaMySql);
    if (!db.Local.Conectar()) BancoConectado = false;
}

namespace {
int consultasDeFundo = 0;
bool desistiu = false;
// A background check that found the server down leaves it alone for a while: each try may
// wait the connect timeout, and the screen must not freeze for it.
QElapsedTimer falhaDeFundo;
constexpr qint64 kPausaDeFundo = 30 * 1000;

// The server did not answer (or went away), as opposed to answering with a refusal.
bool ServidorNaoRespondeu(const QSqlError &erro) {
    switch (erro.nativeErrorCode().toInt()) {
    case 2002: case 2003: case 2005: case 2006: case 2013: case 2055:
        return true;
    default:
        return erro.nativeErrorCode().isEmpty();
    }
}

QString Endereco(const ConexaoBanco &conexao) {
    return conexao.HostEfetivo() + QLatin1Char(':') + QString::number(conexao.Porta);
}
}  // namespace

QString MotivoFalhaServidorRede(const ConexaoBanco &conexao) {
    const QSqlError erro = conexao.Erro();
    const QString onde = Endereco(conexao);
    const QString servidor = QStringLiteral(" (o servidor disse: ") + TextoErroSql(erro) + QLatin1Char(')');
    if (ServidorNaoRespondeu(erro)) {
        // Something takes the connection there but does not speak as a database server.
        if (PortaAtendendo(conexao.HostEfetivo(), conexao.Porta))
            return QStringLiteral("o programa que atende em ") + onde +
                   QStringLiteral(" aceita a conexão mas não responde como servidor de banco de dados ") +
                   QStringLiteral("(servidor travado, ou outro programa nessa porta).");
        return QStringLiteral("o servidor de banco de dados não responde em ") + onde + QLatin1Char('.');
    }
    switch (erro.nativeErrorCode().toInt()) {
    case 1045:
        // The same refusal comes from another company's server on that port: both are named.
        return QStringLiteral("o servidor em ") + onde + QStringLiteral(" recusou o login [") + conexao.Usuario +
               QStringLiteral("]: a senha não é a gravada no Servidor, ou o que atende nesse endereço não é o ") +
               QStringLiteral("banco de dados desta empresa (outro programa nessa porta).") + servidor;
    case 1044:
    case 1049:
        return QStringLiteral("o servidor em ") + onde + QStringLiteral(" não tem o banco de dados [") +
               conexao.NomeBanco + QStringLiteral("] desta empresa: ou não é o Servidor desta empresa, ou nele a ") +
               QStringLiteral("pasta do sistema tem outro nome.") + servidor;
    default:
        return QStringLiteral("o servidor em ") + onde + QStringLiteral(" recusou a conexão.") + servidor;
    }
}

QString ConectaComTentativas(ConexaoBanco &conexao) {
    QString erro;
    for (int tentativa = 1; tentativa <= 9; ++tentativa) {
        erro.clear();
        // Its earlier connection still waits there unanswered: another would only queue beside it.
        if (!conexao.Conectado() && ServidorAindaCalado(conexao.HostEfetivo(), conexao.Porta, 1000)) {
            esperaInterrupcao += 1000;
            return QStringLiteral("o servidor de banco de dados não responde");
        }
        QElapsedTimer tempo;
        tempo.start();
        if (conexao.Conectar()) {
            esperaInterrupcao = 0;
            contagemUsada = false;
            return {};
        }
        erro = TextoErroSql(conexao.Erro());
        if (erro.isEmpty()) erro = QStringLiteral("não foi possível conectar");
        if (EsgotouEspera()) break;  // nobody is answering: no more pauses
        // Something took the connection and stayed silent for the driver's whole wait (a few
        // seconds): that wait was the patience; the user is asked now.
        if (ServidorNaoRespondeu(conexao.Erro()) && tempo.elapsed() >= 1500) {
            NotarServidorCalado(conexao.HostEfetivo(), conexao.Porta);
            break;
        }
        // Nothing listens there: three tries tell it, nine would only hold the screen.
        if (tentativa >= 3 && ServidorNaoRespondeu(conexao.Erro())) break;
        Esperar(1000);
        esperaInterrupcao += 1000;
    }
    return erro;
}


// The user's "Não" holds for the action under way: its later reads and writes fail at once
// instead of asking again. The next key or click of the user begins a new action.
class FimDaDesistencia : public QObject {
public:
    bool eventFilter(QObject *, QEvent *evento) override {
        const QEvent::Type t = evento->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::KeyPress) {
            EsquecerDesistencia();
            if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
        }
        return false;
    }
};

void Desistir() {
    desistiu = true;
    static FimDaDesistencia fim;
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(&fim);
}

ConsultaDeFundo::ConsultaDeFundo() { ++consultasDeFundo; }
ConsultaDeFundo::~ConsultaDeFundo() { --consultasDeFundo; }
bool EmConsultaDeFundo() { return consultasDeFundo > 0; }
void PausarConsultasDeFundo() { falhaDeFundo.start(); }
bool DesistiuDeConectar() { return desistiu; }
int ContagemReconexao() { return std::exchange(contagemUsada, true) ? 0 : 5; }
void NotarServidorCalado(const QString &host, int porta) {
    const QString chave = ChaveSonda(host, porta);
    if (sondas().contains(chave)) return;
    const int s = AbrirSonda(host, porta);
    if (s >= 0) sondas().insert(chave, s);
}
void EsquecerDesistencia() {
    desistiu = false;
    contagemUsada = false;
    falhaDeFundo.invalidate();
}

QString ConectaMySql(ConexaoBanco &conexao, const QString &rotulo, const QString &sql) {
    if (desistiu && !conexao.Conectado()) return QStringLiteral("erro");
    // A unit lost its session: nothing to try or ask, the unit fails whole.
    if (conexao.SessaoRetida() && !conexao.Conectado()) return QStringLiteral("erro");
    // The program is ending: one try, no pauses and nobody to ask.
    if (EncerramentoPedido()) return conexao.Conectado() || conexao.Conectar() ? QString() : QStringLiteral("erro");
    if (EmConsultaDeFundo()) {
        // One quiet try; nobody is waiting for a timer's work, so nothing is asked.
        if (conexao.Conectado()) return {};
        if (falhaDeFundo.isValid() && falhaDeFundo.elapsed() < kPausaDeFundo) return QStringLiteral("erro");
        if (conexao.Conectar()) {
            falhaDeFundo.invalidate();
            return {};
        }
        falhaDeFundo.start();
        return QStringLiteral("erro");
    }
    for (;;) {
        QString erro = ConectaComTentativas(conexao);
        if (!erro.isEmpty() && !ServidorNaoRespondeu(conexao.Erro())) erro = ConectaComTentativas(conexao);
        if (erro.isEmpty()) {
            falhaDeFundo.invalidate();
            return {};
        }
        if (EsgotouEspera()) return QStringLiteral("erro");
        // Plain words for the person at the screen: what failed and where; the statement only
        // in the program's output, for support.
        if (!sql.isEmpty()) qWarning("zelvar: sem conexão com %s para: %s", qUtf8Printable(Endereco(conexao)),
                                     qUtf8Printable(OcultarSegredosLog(sql).left(300)));
        const QString motivo =
            ServidorNaoRespondeu(conexao.Erro())
                ? QStringLiteral("o servidor de banco de dados não responde.")
                : QStringLiteral("o servidor de banco de dados recusou a conexão:") + CRLF + erro;
        QString texto = ComApelido(motivo) + CRLF + "Database = " + conexao.NomeBanco + CRLF + "Host Name = " + Endereco(conexao) + CRLF;
        texto += QStringLiteral("Atenção !!! Devo continuar tentando ?");
        QString resposta;
        MostrarMensagem(texto, QStringLiteral("Importante (") + rotulo + ") !!!", QStringLiteral("?"),
                        0, Cor::Vermelho, ContagemReconexao(), 0, nullptr, false, nullptr, nullptr, 0,
                        QStringLiteral("SIM"), resposta);
        esperaInterrupcao += 5000;  // the countdown, whoever answered
        if (resposta != QLatin1String("SIM")) {
            Desistir();
            return QStringLiteral("erro");
        }
    }
}

bool ConectarParaAcao(ConexaoBanco &conexao, const QString &rotulo, const QString &sql) {
    if (ConectaMySql(conexao, rotulo, sql).isEmpty()) return true;
    if (DesistiuDeConectar() || EmConsultaDeFundo()) return false;
    return ConectaMySql(conexao, rotulo, sql).isEmpty();
}

void CopiaConexaoRede(ConexaoBanco &conexao) {
    const ConexaoBanco &rede = ZvDb->Rede;
    conexao.Host = rede.Host;
    conexao.NomeBanco = rede.NomeBanco;
    conexao.Usuario = rede.Usuario;
    conexao.Senha = rede.Senha;
    conexao.Protocolo = rede.Protocolo;
    conexao.Porta = rede.Porta;
    conexao.HostLocal = rede.HostLocal;
}

}  // namespace zv
