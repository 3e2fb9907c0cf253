/*
 * Validates typed e-mail text, tests whether the outside world can be reached, and opens or closes
 * the program's database connections. The reachability functions share one session state, returned
 * by EstadoInternet: ServidorArquivosDisponivel keeps its answer there, VerificaInternet notes
 * there that the user was asked and what he said, and AvisarSemInternet reads it to choose between
 * a notice and a log line. A configured file server takes the place of the public test host
 * throughout. For the central database, ConectaGoogle picks an account by the running module, has
 * LerContaCentral read it and then connects; VersaoPublicadaCentral does one lookup on top of that
 * and closes the connection again.
 */
#include "core/rede.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/conexaobanco.h"
#include "database/funcoessql.h"
#include "database/ganchosbanco.h"
#include "database/zvdb.h"
#include "platform/net/transferencia.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QUrl>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <QtNetwork/QTcpSocket>

namespace zv {

// Used by VerificaInternet when HostArquivosFabricante is blank; with a file server configured
// this pair is not contacted.
QString HostTesteInternet = QStringLiteral("www.google.com");
quint16 PortaTesteInternet = 80;

namespace {
// Accents, blanks and the signs an address may not hold.
const QString &CaracteresRecusadosEmail() {
    // The accented letters stand here in small form only, so whoever tests a text against the list
    // must lower it first or add the capitals, as the two users below do. The blank among the
    // first letters is part of the list.
    static const QString proibidos = QStringLiteral("ãá àâäõôóòöëéèêïíìúùü/$#!$%^&*()+=|{}[]~?<>,'");
    return proibidos;
}
}  // namespace

// Widens the single-address type to a list. With X as the form of one address the result is
// X(;X)*;? so "X", "X;X" and "X;X;" fit, while an empty place between two ";" does not.
sql::TipoEntrada TipoEmailValido(int tamanho) {
    sql::TipoEntrada t = sql::TipoEntrada::Email(tamanho);
    const QString um = t.forma;
    t.forma = QStringLiteral("%1(;%1)*;?").arg(um);
    // The check reads the text in small letters: the capitals of those letters are refused too.
    for (QChar c : CaracteresRecusadosEmail() + CaracteresRecusadosEmail().toUpper())
        if (!t.proibidos.contains(c)) t.proibidos += c;
    return t;
}

// Shows a notice for the first rule that fails and returns false. An empty optional field passes.
// "a@b;c@d" passes too, but "a@b; c@d" is refused because of the blank after the ";". Blanks
// around the whole text are tolerated, since the trimmed copy is what gets compared with the list.
bool ValidaEmail(const QString &texto, bool obrigatorio) {
    const QString titulo = QStringLiteral("Atenção");
    const QString aparado = texto.trimmed();
    if (obrigatorio && aparado.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" email não pode ficar em branco !!!"), titulo,
                        QStringLiteral("Erro"), Cor::Vermelho);
        return false;
    }
    // Lowered first because the list holds small letters: "É" is found as "é".
    if (!aparado.isEmpty() && VerificarCaracteresProibidos(ConverterMinusculas(aparado), CaracteresRecusadosEmail())) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" se você quer informar 2 ou mais ") +
                            QStringLiteral(" emails coloque [ ; ponto e virgula para separar ] nenhum ") +
                            QStringLiteral("caracter especial ou acentuado são permitidos!!!"),
                        titulo, QStringLiteral("OK"), Cor::Vermelho);
        return false;
    }
    if (texto.contains(QLatin1Char('\''))) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" não é permitido usar [ apostrofo ] por ") +
                            QStringLiteral("favor verifique !!!"),
                        titulo, QStringLiteral("OK"), Cor::Vermelho);
        return false;
    }
    // The last test asks for an "@" somewhere in the text, not one in each address.
    if (aparado.isEmpty() || aparado.contains(QLatin1Char('@'))) return true;
    MostrarMensagem(ApelidoUsuario + QStringLiteral(" formato do email incorreto !!!"), titulo,
                    QStringLiteral("Erro"), Cor::Vermelho);
    return false;
}

// One object for the whole run, handed out by reference: what one function writes is what the next
// one reads.
SessaoInternet &EstadoInternet() {
    static SessaoInternet estado;
    return estado;
}

namespace {

// Built anew at each call, so a change to the three settings counts from the next transfer or
// test.
net::ContaTransferencia ContaArquivosFabricante() {
    return {HostArquivosFabricante, UsuarioArquivosFabricante, SenhaArquivosFabricante};
}

constexpr int kEsperaServidorArquivos = 3;  // seconds: a start must not stand still for it

}  // namespace

// Gives a clean path for a folder and otherwise the address without user name and password,
// because the result goes into notices and the log. The error text is dropped on purpose: when no
// valid address comes out, the configured host is shown as it was typed.
QString NomeServidorArquivos() {
    QString erro;
    const QUrl url(net::UrlTransferencia(ContaArquivosFabricante(), QStringLiteral("/"), erro));
    if (url.isLocalFile()) return QDir::cleanPath(url.toLocalFile());
    return url.isValid() ? url.toDisplayString(QUrl::RemoveUserInfo | QUrl::StripTrailingSlash)
                         : HostArquivosFabricante.trimmed();
}

// Does a real test at each call and leaves the session state alone; remembering the answer is up
// to the caller. The reason is copied out on success as well, so read it only after a false.
bool ServidorArquivosResponde(QString *motivo) {
    QString erro;
    const bool ok = net::ServidorResponde(ContaArquivosFabricante(), kEsperaServidorArquivos, erro);
    if (motivo) *motivo = erro;
    return ok;
}

bool ServidorArquivosDisponivel() {
    // With no address nothing is stored either, so an address configured later in the session
    // still gets its first test.
    if (HostArquivosFabricante.trimmed().isEmpty()) return false;
    SessaoInternet &sessao = EstadoInternet();
    // From the second call on the stored answer is returned without touching the network. After a
    // failed first test this gives false at once, with no wait and no second notice.
    if (sessao.servidorArquivos != SessaoInternet::Servidor::NaoTestado)
        return sessao.servidorArquivos == SessaoInternet::Servidor::Responde;
    QString motivo;
    if (ServidorArquivosResponde(&motivo)) {
        sessao.servidorArquivos = SessaoInternet::Servidor::Responde;
        return true;
    }
    // Stored before the notice opens, so a call made while it is on screen already finds the
    // answer.
    sessao.servidorArquivos = SessaoInternet::Servidor::NaoResponde;
    // The library's own words go to the log; the user gets one short notice.
    RegistrarLog(QStringLiteral("Servidor de arquivos"), NomeServidorArquivos() + QStringLiteral(": ") + motivo);
    // Filled by the notice but not read: there is nothing to choose here.
    QString resposta;
    MostrarMensagem(QStringLiteral("O servidor de arquivos (") + NomeServidorArquivos() +
                        QStringLiteral(") não respondeu: os downloads e a verificação de versão nova ficam para a "
                                       "próxima vez que o sistema for iniciado."),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), 0, Cor::Amarelo, 4, 0, nullptr, true, nullptr,
                    nullptr, 0, QStringLiteral("SIM"), resposta);
    return false;
}

bool VerificaInternet(bool forcar, const QString &textoFalha) {
    // True here means "not tested", not "reachable".
    if (!forcar) return true;
    SessaoInternet &sessao = EstadoInternet();
    // Callers pass their "show errors" flag here; a flag is not a text to show.
    const bool mostrarTexto = !textoFalha.isEmpty() && textoFalha != QLatin1String("S") &&
                              textoFalha != QLatin1String("N");
    // The file server is what the program fetches from: a closed network may reach its own and
    // no outside host.
    const bool servidorArquivos = !HostArquivosFabricante.trimmed().isEmpty();
    bool resultado = false;
    for (;;) {
        // Starts as true so that a file server which fails leads on to the question. Only the
        // plain socket test can lower it: after a time-out the loop ends with false and nobody is
        // asked.
        bool erro = true;
        if (servidorArquivos) {
            resultado = ServidorArquivosResponde();
        } else {
            QTcpSocket cliente;
            cliente.connectToHost(HostTesteInternet, PortaTesteInternet);
            resultado = cliente.waitForConnected(5000);
            // A time-out simply ends not connected; a refusal or an unknown host is an error.
            erro = !resultado && cliente.error() != QAbstractSocket::SocketTimeoutError;
            // Drops the socket at once; the connection was the whole test and no data is waiting
            // to be sent.
            cliente.abort();
        }
        if (!resultado && mostrarTexto)
            MostrarMensagem(textoFalha, QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
        if (resultado || !erro) break;
        // One question per session: a batch of downloads must not ask once per file. Once it
        // was asked, a failed attempt simply fails; the next forced test tries again.
        if (sessao.perguntou) break;
        // Set before asking, and it limits the loop as well: after "SIM" one more attempt is made,
        // and if that fails too the break above ends the loop without a second question.
        sessao.perguntou = true;
        QString resposta;
        MostrarMensagem(ComApelido(QStringLiteral("não estou conseguindo conectar ") +
                                   QStringLiteral("com a internet deseja que continue tentando ? ")),
                        QStringLiteral("Atenção"), QStringLiteral("?"), 0, Cor::Amarelo, 5, 0, nullptr, false,
                        nullptr, nullptr, 10, QStringLiteral("SIM"), resposta);
        if (resposta != QLatin1String("SIM")) {
            // Nothing in this function clears it again, so AvisarSemInternet stays quiet even if a
            // later test succeeds and another one then fails.
            sessao.recusou = true;
            break;
        }
    }
    // A success also lifts an earlier NaoResponde, and ServidorArquivosDisponivel then lets
    // downloads through again. A failure is not stored, so that function still makes its own first
    // test and gives its own notice.
    if (servidorArquivos && resultado) sessao.servidorArquivos = SessaoInternet::Servidor::Responde;
    return resultado;
}

void AvisarSemInternet(const QString &transferencia) {
    // The file server may be a folder or a server of the company's own: it is named, not "the internet".
    const QString texto =
        HostArquivosFabricante.trimmed().isEmpty()
            ? ComApelido(QStringLiteral("sem conexão com a internet: ") + transferencia +
                         QStringLiteral(" não foi feito, será tentado de novo quando a internet responder."))
            : ComApelido(QStringLiteral("o servidor de arquivos (") + NomeServidorArquivos() +
                         QStringLiteral(") não respondeu: ") + transferencia +
                         QStringLiteral(" não foi feito, será tentado de novo quando ele responder."));
    // Whoever said "Não" to the question knows already: no notice per skipped batch.
    if (EstadoInternet().recusou) {
        GravarLog(QStringLiteral("Internet"), texto);
        return;
    }
    QString resposta;
    MostrarMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, Cor::Amarelo, 5, 0, nullptr, true, nullptr,
                    nullptr, 0, QStringLiteral("SIM"), resposta);
}

bool ReconectaConexao(ConexaoBanco &conexao) {
    if (conexao.Conectado()) return true;
    // The one question of the connection layer, in plain words; its "Não" ends the action in
    // hand (what the screen holds stays there), never the program.
    return ConectarParaAcao(conexao, QStringLiteral("Reconecta"));
}

// The account name is put directly in front of the key: "central" reads "centralhost". When the
// file or a key is missing, the port is 3306, the database "zelvar" and the rest empty; an empty
// host tells ConectaGoogle that nothing is configured.
ContaCentral LerContaCentral(const QString &conta) {
    QSettings ini(PastaInicial() + QStringLiteral("/fabricante.ini"), QSettings::IniFormat);
    ContaCentral c;
    c.host = ini.value(conta + QStringLiteral("host")).toString().trimmed();
    c.porta = ini.value(conta + QStringLiteral("porta"), 3306).toInt();
    c.banco = ini.value(conta + QStringLiteral("banco"), QStringLiteral("zelvar")).toString();
    c.usuario = ini.value(conta + QStringLiteral("usuario")).toString();
    c.senha = ini.value(conta + QStringLiteral("senha")).toString();
    return c;
}

bool ConectaGoogle(const QString &modo) {
    if (!ZvDb) return false;
    ConexaoBanco &google = ZvDb->Google;
    // 1. The account by the running module.
    const QString modulo = NomeModulo.text();
    // The first match wins, so the running module goes before the mode: in the Reruderezo module
    // "x" still takes the "reruderezo" account. If nothing matches, the name stays empty and the
    // connection keeps the settings it already has.
    QString conta;
    if (modulo.contains(QLatin1String("Migrador")) && modulo.contains(QStringLiteral("Núcleo")))
        conta = QStringLiteral("migracao");
    else if (modulo.contains(QLatin1String("Reruderezo")) || modo == QLatin1String("y"))
        conta = QStringLiteral("reruderezo");
    else if (!NomeArquivoAtualizacao.isEmpty() || !ModoNuvem.isEmpty() || modo == QLatin1String("x"))
        conta = QStringLiteral("central");
    if (!conta.isEmpty()) {
        const ContaCentral c = LerContaCentral(conta);
        google.Host = c.host;
        google.Porta = c.porta;
        google.NomeBanco = c.banco;
        google.Usuario = c.usuario;
        google.Senha = c.senha;
    }
    // Nothing configured: no connection attempts and no questions.
    if (google.Host.trimmed().isEmpty()) return false;
    // 2.
    if (ConectaMySql(google, QStringLiteral("Conectar Google")).isEmpty()) {
        LeDataServidor(&google);
        return true;
    }
    // 3.
    for (;;) {
        // A round is five tries with a second's wait before each, so the question comes after five
        // seconds at the earliest and shows the error of the last try. "SIM" starts another round;
        // any other answer gives up.
        QString erro;
        for (int tentativa = 1; tentativa <= 5; ++tentativa) {
            Esperar(1000);
            // Closed first so that each try starts from a fresh connection rather than a half-open
            // one.
            google.Desconectar();
            if (google.Conectar()) {
                LeDataServidor(&google);
                return true;
            }
            erro = google.Erro().text();
        }
        QString resposta;
        MostrarMensagem(QStringLiteral("Não estou conseguindo contactar a Google com a informação [") + erro +
                            QStringLiteral("] ") + QStringLiteral("devo continuar tentando ? se optar por (Não) não poderei ") +
                            QStringLiteral("dar prosseguimento ao Sistema da Zelvar !!! Deseja que eu ") +
                            QStringLiteral("continue tentando ?"),
                        QStringLiteral("Atenção"), QStringLiteral("?"), 0, Cor::Amarelo, 0, 0, nullptr, false, nullptr,
                        nullptr, 0, QString(), resposta);
        if (resposta != QLatin1String("SIM")) return false;
    }
}

// Empty stands for several cases alike: no connection, a failed query, an unknown key or a blank
// version. After a lookup ZvDb->Google is left closed, even if it was open before the call, so a
// caller that still needs it must connect again.
QString VersaoPublicadaCentral(const QString &chave) {
    if (!ConectaGoogle(QString())) return {};
    QSqlQuery q(ZvDb->Google.BancoSql());
    q.prepare(QStringLiteral("select versao from modulos where nomedownload = ?"));
    q.addBindValue(chave);
    const QString versao = q.exec() && q.next() ? q.value(0).toString().trimmed() : QString();
    // The result set is released while its connection is still open; the disconnect comes after
    // it.
    q.finish();
    ZvDb->Google.Desconectar();
    return versao;
}

// ZvDb->Google is not touched here; whoever opened it closes it.
void DesconectaBancos() {
    if (!ZvDb) return;
    ZvDb->Rede.Desconectar();
    if (!ModoNuvem.isEmpty()) return;
    ZvDb->Local.Desconectar();
    ZvDb->Tmp.Desconectar();
}

}  // namespace zv
