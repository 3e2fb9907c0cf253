/*
 * Moves files between the local disk and two remote places, the maker's file server and the
 * customer's own area, and packs or unpacks zip archives. Downloads pass through BaixarPara, which
 * holds the whole file in memory, checks it and only then writes it; uploads pass through
 * EnviarDe. Both report progress to an optional window and can be stopped from it. While a
 * LoteDownloads object lives, failed downloads from the maker's server collect in the single state
 * behind Inicio(), which suppresses repeated tries and feeds one closing notice.
 */
#include "core/transferencia.h"

#include "core/avisos.h"
#include "core/funcoesform.h"
#include "base/mensagens.h"
#include "core/rede.h"
#include "core/temporizadores.h"
#include "core/transferir.h"
#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "platform/net/transferencia.h"
#include "platform/zip/compactacao.h"
#include "platform/ui/trabalho.h"
#include "base/funcoestexto.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QTextEdit>

#include <memory>

namespace zv {

// Set by the long form of BaixarArquivoInternet alone among the routines here. Its early returns
// for an existing file, a download that already failed or a missing connection leave the former
// value, so callers should go by the return value.
QString ResultadoTransferencia;

namespace {

constexpr quint32 kCorFalha = Cor::VermelhoEscuro;  // the status card's title colour

// Built on each call, so it takes the host, user and password as they stand at that moment.
net::ContaTransferencia ContaFabricante() {
    return {HostArquivosFabricante, UsuarioArquivosFabricante, SenhaArquivosFabricante};
}

net::ContaTransferencia ContaNuvem(const QString &host, const QString &login, const QString &senha) {
    // The customer's area is an FTP server: TLS is asked for and required.
    return {host, login, senha, QStringLiteral("ftp")};
}

// An absolute name comes back unchanged, because QDir::filePath then ignores the folder.
QString Juntar(const QString &pasta, const QString &nome) { return QDir(pasta).filePath(nome); }

// Leaves exactly one slash before the name: "/a/b//" with "x.zip" gives "/a/b/x.zip", and an empty
// folder or "/" gives "/x.zip".
QString CaminhoRemoto(const QString &pastaRemota, const QString &nome) {
    QString p = pastaRemota;
    while (p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p + QLatin1Char('/') + nome;
}

// A zip is kept only when it opens and its directory is consistent.
bool BemFormado(const QString &nome, const QByteArray &dados, QString &erro) {
    // Only the name decides: whatever does not end in .zip, in upper or lower case, is accepted
    // without a look at its bytes.
    if (!nome.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) return true;
    // The zip library reads from a path, so the bytes need a file of their own. The process id
    // keeps two running copies of the program from writing over each other's.
    const QString temp = QDir::temp().filePath(QStringLiteral("zv-verifica-%1.zip").arg(QCoreApplication::applicationPid()));
    bool ok = GravarArquivoAtomico(temp, dados, 0600);
    if (ok) {
        // The list of names is thrown away; what counts is whether reading it left an error text.
        zip::NomesArquivo(temp, erro);
        ok = erro.isEmpty();
    } else {
        erro = QStringLiteral("não foi possível verificar o arquivo baixado");
    }
    QFile::remove(temp);
    return ok;
}

// Fetches one file of an account into place; the local file is replaced only by a whole,
// well-formed download.
net::AndamentoTransferencia AndamentoJanela(TTransferir *janela) {
    // Without a window the result is an empty function, as in ParadaJanela. With one, both lambdas
    // keep the bare pointer, so the window must outlive the transfer that calls them.
    if (!janela) return {};
    return [janela](qint64 feito, qint64 total) { janela->Andamento(feito, total); };
}

// "Parar" and the window's stall timer end the transfer.
net::PararTransferencia ParadaJanela(TTransferir *janela) {
    if (!janela) return {};
    return [janela] { return janela->Parado(); };
}

// The transfer window while one transfer runs: shown when asked, closed when it goes out of scope.
class JanelaTransferencia {
public:
    // When visivel is false no window is made and janela() returns null, which BaixarPara and
    // EnviarDe accept.
    JanelaTransferencia(bool visivel, const QString &titulo, const QString &texto) {
        if (!visivel) return;
        m_janela = std::make_unique<TTransferir>();
        m_janela->show();
        m_janela->Tarefa(titulo, texto);
    }
    TTransferir *janela() const { return m_janela.get(); }
    void Concluir(bool ok) {
        if (m_janela) m_janela->Concluir(ok);
    }

private:
    // Sole owner: the window is destroyed with this object, on early returns and exceptions too,
    // even when Concluir was not called.
    std::unique_ptr<TTransferir> m_janela;
};

// Any failure returns false with the reason in erro and leaves destino as it was, since nothing is
// written there before the last step.
bool BaixarPara(const net::ContaTransferencia &conta, const QString &caminhoRemoto, const QString &destino,
                QString &erro, TTransferir *janela = nullptr) {
    QByteArray dados;
    if (!net::ReceberArquivoRemoto(conta, caminhoRemoto, dados, erro, AndamentoJanela(janela), ParadaJanela(janela))) {
        // The window may be what ended the transfer, so it is given the network's text and
        // supplies the reason to report. This must happen while the window still exists.
        if (janela) erro = janela->MotivoFalha(erro);
        return false;
    }
    // destino is passed for its extension; the file itself is not read here.
    if (!BemFormado(destino, dados, erro)) return false;
    // The result is not tested, because a folder that could not be made shows up as a failed write
    // on the next step.
    QDir().mkpath(QFileInfo(destino).absolutePath());
    if (GravarArquivoAtomico(destino, dados)) return true;
    erro = QStringLiteral("não foi possível gravar ") + destino;
    return false;
}

// Opens the local file before anything is sent, so an unreadable one fails without contacting the
// server. The whole content is loaded into memory for the upload.
bool EnviarDe(const net::ContaTransferencia &conta, const QString &origem, const QString &caminhoRemoto,
              QString &erro, TTransferir *janela = nullptr) {
    QFile f(origem);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("arquivo não encontrado: ") + origem;
        return false;
    }
    if (net::EnviarArquivoRemoto(conta, caminhoRemoto, f.readAll(), erro, AndamentoJanela(janela),
                                 ParadaJanela(janela)))
        return true;
    if (janela) erro = janela->MotivoFalha(erro);
    return false;
}

void AvisarFalhaTransferencia(const QString &nome, const QString &erro) {
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", não consegui transferir o arquivo (") + nome +
                        QStringLiteral(") ") + erro,
                    QStringLiteral("Atenção"), QStringLiteral("ERRO"));
}

// Text editors turn read-only, which still lets the user select and copy; any other widget is
// disabled. Null matches none of the casts and is ignored.
void SomenteLeitura(QWidget *controle) {
    if (auto *e = qobject_cast<QLineEdit *>(controle)) e->setReadOnly(true);
    else if (auto *t = qobject_cast<QTextEdit *>(controle)) t->setReadOnly(true);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(controle)) p->setReadOnly(true);
    else if (controle) controle->setEnabled(false);
}

// One message per missing customer-area setting, in order; true when all four are set.
bool ConfiguracaoNuvemCompleta(const QString &host, const QString &pasta, const QString &login,
                               const QString &senha) {
    const QString inicio = ApelidoUsuario + QStringLiteral(", defina primeiro na configuração ");
    const struct {
        // References to the caller's strings, valid because the array does not outlive the call.
        const QString &valor;
        const char *texto;
    } itens[] = {
        {host, "de FTP na aba nuvens qual o endereço na web para armazenar os arquivos !!!"},
        {pasta, "de FTP na aba nuvens qual a pasta na web para armazenar os arquivos !!!"},
        {login, "de FTP na aba nuvens qual o login na web para armazenar os arquivos !!!"},
        {senha, "de FTP na aba nuvens qual a senha na web para armazenar os arquivos !!!"},
    };
    bool completa = true;
    // Goes on after a missing item, so two empty settings give two messages in one attempt. A
    // value made only of spaces counts as missing.
    for (const auto &item : itens) {
        if (!item.valor.trimmed().isEmpty()) continue;
        MostrarMensagem(inicio + QString::fromUtf8(item.texto), QStringLiteral("Atenção"), QStringLiteral("OK"));
        completa = false;
    }
    return completa;
}

// What is remembered about failed downloads. lotes is the nesting depth of the live batches.
// falhos answers whether a path failed, while nomes keeps the order for display; the two grow
// together. avisados counts the leading entries of nomes already announced: with 5 names and
// avisados at 3, the next notice takes the last 2.
struct DownloadsDoInicio {
    int lotes = 0;
    bool avisar = false;
    QSet<QString> falhos;  // remote paths
    QStringList nomes;     // their file names, in order
    qsizetype avisados = 0;
};
DownloadsDoInicio &Inicio() {
    static DownloadsDoInicio d;
    return d;
}

void AvisarFaltantes() {
    DownloadsDoInicio &d = Inicio();
    const QStringList novos = d.nomes.mid(d.avisados);
    // Moved forward before the message opens, so names are not announced twice if the message is
    // aborted or another batch ends while it is on screen.
    d.avisados = d.nomes.size();
    if (novos.isEmpty()) return;
    // A few names tell what it was; seventy would make a notice taller than the screen.
    QStringList mostrar = novos.mid(0, 8);
    if (novos.size() > 8) mostrar << QStringLiteral("e mais ") + QString::number(novos.size() - 8);
    // Only receives the answer the call requires; it is not used.
    QString resposta;
    MostrarMensagem(QStringLiteral("O servidor de arquivos (") + NomeServidorArquivos() +
                        QStringLiteral(") não entregou: ") + mostrar.join(QStringLiteral(", ")) +
                        QStringLiteral(". O sistema segue com o que já tem; serão pedidos de novo no próximo início."),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), 0, Cor::Amarelo, 5, 0, nullptr, false, nullptr,
                    nullptr, 0, QStringLiteral("SIM"), resposta);
}

// The internet test of a download asks the file server itself; once it answered in this
// session it is not asked again before each file.
bool ServidorArquivosAlcancavel() {
    return EstadoInternet().servidorArquivos == SessaoInternet::Servidor::Responde ||
           VerificaInternet(true, QStringLiteral("S"));
}

}  // namespace

LoteDownloads::LoteDownloads(bool avisarAoFim) : m_avisar(avisarAoFim) {
    DownloadsDoInicio &d = Inicio();
    // The outermost batch starts with the notice off, and nested ones can only turn it on. One
    // nested batch that wants a notice is therefore enough for the outermost to give it. The
    // failed paths are not cleared here, so a later batch still skips them.
    if (d.lotes++ == 0) d.avisar = false;
    d.avisar = d.avisar || avisarAoFim;
}

LoteDownloads::~LoteDownloads() {
    DownloadsDoInicio &d = Inicio();
    // An inner batch only lowers the depth, for example from 2 to 1, and leaves the notice to the
    // outermost one.
    if (--d.lotes > 0 || !d.avisar) return;
    // An exception leaving a destructor would end the program, so an abort raised by the notice
    // stops here.
    try {
        AvisarFaltantes();
    } catch (const EAbort &) {
    }
}

// Outside a batch the answer is false even for a path on record, so a download started on its own
// is tried again.
bool DownloadJaFalhou(const QString &caminhoRemoto) {
    return Inicio().lotes > 0 && Inicio().falhos.contains(caminhoRemoto);
}

bool AnotarDownloadFalho(const QString &caminhoRemoto, const QString &erro) {
    DownloadsDoInicio &d = Inicio();
    if (d.lotes == 0) return false;
    // Written for each failure, even one already on record; only the list of names avoids
    // duplicates.
    RegistrarLog(QStringLiteral("Download falhou"), caminhoRemoto + QStringLiteral(": ") + erro);
    // Without a file server address nothing was there to ask: nothing to tell either.
    if (HostArquivosFabricante.trimmed().isEmpty()) return true;
    if (!d.falhos.contains(caminhoRemoto)) {
        d.falhos.insert(caminhoRemoto);
        // Keeps the part after the last slash: "fotos/a/b.jpg" is shown as "b.jpg".
        d.nomes << caminhoRemoto.section(QLatin1Char('/'), -1);
    }
    return true;
}

// Resets the nesting depth along with the rest, so no LoteDownloads may be alive: its destructor
// would take the depth below zero.
void EsquecerDownloadsFalhos() { Inicio() = DownloadsDoInicio{}; }

// True means there is nothing more to do, not always that the file is present: with mostrarErros
// "S" and baixar other than "S", a missing file also gives true. The flags are texts, and only an
// exact "S" switches them on.
bool BaixarArquivoInternet(const QString &pastaLocal, const QString &caminhoRemoto, const QString &nomeArquivo,
                           const QString &baixar, const QString &mostrarErros, bool visivel,
                           QProgressBar *medidor, QWidget *controleExtra, const QString &apagarAntes,
                           QWidget *focar) {
    const QString local = Juntar(pastaLocal, nomeArquivo);
    // Comes before the existence test, which would otherwise return at once and keep the old copy.
    // If the download then fails, no local copy remains.
    if (apagarAntes == QLatin1String("S")) QFile::remove(local);
    if (QFileInfo::exists(local)) return true;
    if (mostrarErros == QLatin1String("S")) {
        MudarDiretorio(CaminhoSistema());
        if (baixar != QLatin1String("S")) return true;
    }
    // Without the maker's address there is nowhere to fetch from: nothing is tried or asked.
    if (HostArquivosFabricante.trimmed().isEmpty()) {
        ResultadoTransferencia = QStringLiteral("N");
        RegistrarLog(QStringLiteral("Download"), nomeArquivo + QStringLiteral(": servidor de arquivos não configurado"));
        return false;
    }
    if (DownloadJaFalhou(caminhoRemoto)) return false;
    if (!ServidorArquivosAlcancavel()) {
        AvisarSemInternet(QStringLiteral("o download de (") + nomeArquivo + QStringLiteral(")"));
        return false;
    }
    // The window that shows the gauge waits for the download: events run while it lasts.
    ui::TrabalhoEmCurso trabalho(medidor);
    if (medidor) {
        medidor->setVisible(true);
        if (controleExtra) controleExtra->setVisible(true);
        // Moves one step per file from wherever the gauge stands, so the caller sets its range.
        // The events run next so that the change is painted before the transfer begins.
        medidor->setValue(medidor->value() + 1);
        QCoreApplication::processEvents();
    }
    ResultadoTransferencia.clear();
    QString erro;
    {
        // The enclosing block destroys the window before any failure message below is opened.
        JanelaTransferencia janela(visivel, QStringLiteral("Donwload"),
                                   QStringLiteral("Donwload (") + nomeArquivo + QStringLiteral(")"));
        const bool ok = BaixarPara(ContaFabricante(), caminhoRemoto, local, erro, janela.janela());
        janela.Concluir(ok);
        ResultadoTransferencia = ok ? QStringLiteral("S") : QStringLiteral("N");
    }
    if (ResultadoTransferencia == QLatin1String("S")) return true;
    // Inside a batch the failure is now noted and logged, so neither the message nor the second
    // log entry follows.
    if (AnotarDownloadFalho(caminhoRemoto, erro)) return false;
    if (!erro.isEmpty()) RegistrarLog(QStringLiteral("Download falhou"), nomeArquivo + QStringLiteral(": ") + erro);
    GarantirDescompactador();
    // The server answered (it was asked first): its reason, and where, in plain words.
    MostrarMensagem(ComApelido(QStringLiteral("não consegui baixar o arquivo (")) + nomeArquivo +
                        QStringLiteral(") do servidor de arquivos (") + NomeServidorArquivos() + QStringLiteral("): ") +
                        (erro.isEmpty() ? QStringLiteral("falha na transferência") : erro) + QLatin1Char('.'),
                    QStringLiteral("Atenção"), QStringLiteral("STOP"), kCorFalha, focar);
    return false;
}

// An unreachable server or a server error also gives 0, so 0 alone does not prove that the file is
// absent.
int ExisteArquivoInternet(const QString &caminhoRemoto, bool mostrar) {
    if (mostrar)
        MostrarAlerta(QStringLiteral("Verificando existência ") + caminhoRemoto +
                          QStringLiteral(" na Internet, por favor aguarde !!!"),
                      0);
    QString erro;
    const net::ExistenciaRemota r = net::ExisteArquivoRemoto(ContaFabricante(), caminhoRemoto, erro);
    // An empty text takes the notice down, before an error message may need the screen.
    if (mostrar) MostrarAlerta(QString(), 0);
    if (r == net::ExistenciaRemota::SemConexao) {
        if (!erro.isEmpty()) RegistrarLog(QStringLiteral("ExisteArquivoInternet"), erro);
        MostrarMensagem(QStringLiteral("Não foi possível conectar ao Provedor de Internet"), QStringLiteral("Atenção"),
                        QStringLiteral("OK"), 255);
    } else if (r == net::ExistenciaRemota::Falha) {
        MostrarMensagem(QStringLiteral("(ExisteArquivoInternet) ") + erro, QStringLiteral("Atenção"),
                        QStringLiteral("OK"), 255);
    }
    return r == net::ExistenciaRemota::Existe ? 1 : 0;
}

bool BaixarArquivoInternet(const QString &pastaLocal, const QString &caminhoRemoto, const QString &nomeArquivo) {
    return BaixarArquivoInternet(pastaLocal, caminhoRemoto, nomeArquivo, QStringLiteral("S"), QStringLiteral("S"),
                                 true, nullptr, nullptr, QStringLiteral("N"), nullptr);
}

// The zip library is linked into the program and comes with it: there is nothing to fetch,
// so a failed download can never start another one here.
void GarantirDescompactador() {}

bool DescompactarArquivo(const QString &pasta, const QString &arquivoZip, const QString &destino,
                         QWidget *controle, const zip::FiltroNome &somente) {
    // Both timers are held while the archive is unpacked, so their handlers do not run in the
    // middle of it. ZvTempo may still be null, and then there is nothing to hold.
    QTimer *alerta = ZvTempo ? ZvTempo->TimerBrisol : nullptr;
    QTimer *relogio = ZvTempo ? ZvTempo->TmRelogio : nullptr;
    // Remembers which timers were running, so that one already stopped is not started at the end.
    const bool alertaAtivo = alerta && alerta->isActive(), relogioAtivo = relogio && relogio->isActive();
    if (alerta) alerta->stop();
    if (relogio) relogio->stop();

    MostrarAlerta(QStringLiteral("Descomprimindo ") + arquivoZip, 0);
    QString erro;
    const bool ok = zip::ExtrairPlano(Juntar(pasta, arquivoZip), destino, erro, somente);
    if (!ok) {
        GarantirDescompactador();
        MostrarMensagem(
            ComApelido(QStringLiteral("não consegui descompactar o arquivo ")) + QStringLiteral("(") +
                arquivoZip + QStringLiteral(") a mensagem original reportada pelo sistem a é ") + CRLF +
                QStringLiteral("(") + erro + QStringLiteral(")") + CRLF +
                QStringLiteral(" Isso pode ter 3 motivos prováveis.") + CRLF +
                QStringLiteral(" 1 - o arquivo pode estar corrompido na internet, se for isso ") +
                QStringLiteral("comunique a Zelvar para que irá atualizar o arquivo.") + CRLF +
                QStringLiteral(" 2 - o arquivo foi baixado porém não de forma completa devido ") +
                QStringLiteral("a algum problema durante o download, nesse caso repita a operação ") +
                QStringLiteral("e veja se resolveu se não funcionar entre em contato com a Zelvar ") +
                QStringLiteral("que verificará o que está realmente acontecendo e solucionará o problema.") + CRLF +
                QStringLiteral(" 3 - o componente de descompactação pode estar desatualizado ") +
                QStringLiteral("para isso basta repetir a operação que o sistema fará a ") +
                QStringLiteral("atualização do componente na sua próxima tentativa."),
            QStringLiteral("Atenção"), QStringLiteral("STOP"), kCorFalha);
    }
    // Reached after success and failure alike. start() begins a full interval again, so the time
    // elapsed before the pause is not counted.
    if (alerta && alertaAtivo) alerta->start();
    if (relogio && relogioAtivo) relogio->start();
    MostrarAlerta(QString(), 0);
    // After a failure the caller's control is locked against editing; success leaves it untouched.
    if (!ok && controle) SomenteLeitura(controle);
    return ok;
}

// especificacao is one path or a pattern with * or ? in its last part. A pattern takes the
// matching files of that one folder in name order, without subfolders.
bool CompactarArquivos(const QString &especificacao, const QString &arquivoZip) {
    const QFileInfo info(especificacao);
    QStringList arquivos;
    if (especificacao.contains(QLatin1Char('*')) || especificacao.contains(QLatin1Char('?'))) {
        const QDir pasta = info.absoluteDir();
        for (const QString &nome : pasta.entryList({info.fileName()}, QDir::Files, QDir::Name))
            arquivos << pasta.filePath(nome);
    } else {
        // Without a wildcard the path is passed on untested, and a missing file is left for the
        // zip step to report.
        arquivos << especificacao;
    }
    QString erro;
    if (zip::AdicionarArquivos(arquivoZip, arquivos, erro)) return true;
    RegistrarLog(QStringLiteral("Compactar falhou"), arquivoZip + QStringLiteral(": ") + erro);
    return false;
}

// Any modoExibicao other than "N" shows the window. The remote file keeps the local name.
bool EnviarArquivoFtp(const QString &pastaLocal, const QString &pastaRemota, const QString &nomeArquivo,
                      const QString &naoUsado, const QString &modoExibicao) {
    Q_UNUSED(naoUsado);
    QString erro;
    // Show mode "N": the transfer runs without its window.
    JanelaTransferencia janela(modoExibicao != QLatin1String("N"), QStringLiteral("Upload"),
                               QStringLiteral("Upload (") + nomeArquivo + QStringLiteral(")"));
    if (EnviarDe(ContaFabricante(), Juntar(pastaLocal, nomeArquivo), CaminhoRemoto(pastaRemota, nomeArquivo), erro,
                 janela.janela())) {
        janela.Concluir(true);
        return true;
    }
    AvisarFalhaTransferencia(nomeArquivo, erro);
    return false;
}

// The two lists are paired by position, and true needs every file to arrive and both lists to have
// the same length. With medidor the gauge counts files; without it the window does, over a total
// one higher than the number of files, so 3 files show steps 0, 1 and 2 of 4 and it does not look
// finished during the last one.
bool ReceberVariosArquivosFtp(const QStringList &caminhosRemotos, const QStringList &caminhosLocais,
                              QProgressBar *medidor) {
    // Nowhere to fetch from: nothing is tried. No internet: the batch is skipped, and said so.
    if (HostArquivosFabricante.trimmed().isEmpty()) return false;
    if (!ServidorArquivosAlcancavel()) {
        // A few names tell what it was; seventy would make a notice taller than the screen.
        QStringList nomes;
        for (const QString &c : caminhosLocais.mid(0, 5)) nomes << QFileInfo(c).fileName();
        if (caminhosLocais.size() > 5) nomes << QStringLiteral("e mais ") + QString::number(caminhosLocais.size() - 5);
        AvisarSemInternet(QStringLiteral("o download de ") + QString::number(caminhosRemotos.size()) +
                          QStringLiteral(" arquivo(s) (") + nomes.join(QStringLiteral(", ")) + QStringLiteral(")"));
        return false;
    }
    if (medidor) medidor->setRange(0, int(caminhosRemotos.size()));
    JanelaTransferencia janela(true, QStringLiteral("Donwload"), QString());
    bool todos = true, algum = false;
    for (qsizetype i = 0; i < caminhosRemotos.size() && i < caminhosLocais.size(); ++i) {
        // Without a gauge of the caller's the window's step gauge counts the files.
        if (!medidor) janela.janela()->Passo(int(i), int(caminhosRemotos.size()) + 1, caminhosLocais.at(i));
        else janela.janela()->Tarefa(QStringLiteral("Donwload"), caminhosLocais.at(i));
        QString erro;
        // A path already on record is not requested again, but it counts as a failure and can end
        // the loop like a fresh one.
        if (DownloadJaFalhou(caminhosRemotos.at(i))) {
            todos = false;
            if (!algum) break;
            continue;
        }
        if (!BaixarPara(ContaFabricante(), caminhosRemotos.at(i), caminhosLocais.at(i), erro, janela.janela())) {
            // Outside a batch each failure opens its own message; inside one it waits for the
            // closing notice.
            if (!AnotarDownloadFalho(caminhosRemotos.at(i), erro)) AvisarFalhaTransferencia(caminhosRemotos.at(i), erro);
            todos = false;
            // Not even the first file came: the server is not there, and the others would only
            // repeat the notice.
            if (!algum) break;
        } else {
            algum = true;
        }
        if (medidor) medidor->setValue(int(i + 1));
    }
    janela.Concluir(todos);
    return todos && caminhosRemotos.size() == caminhosLocais.size();
}

bool EnviarArquivoNuvem(const QString &pastaLocal, const QString &pastaRemota, const QString &nomeArquivo,
                        const QString &host, const QString &login, const QString &senha) {
    // Checked before the window opens, so incomplete settings give only their own messages.
    if (!ConfiguracaoNuvemCompleta(host, pastaRemota, login, senha)) return false;
    QString erro;
    JanelaTransferencia janela(true, QStringLiteral("Upload"), QStringLiteral("Upload (") + nomeArquivo + ")");
    if (EnviarDe(ContaNuvem(host, login, senha), Juntar(pastaLocal, nomeArquivo),
                 CaminhoRemoto(pastaRemota, nomeArquivo), erro, janela.janela())) {
        janela.Concluir(true);
        return true;
    }
    AvisarFalhaTransferencia(nomeArquivo, erro);
    return false;
}

// On false, an empty motivo means that the incomplete settings were already told to the user; a
// failed transfer fills it.
bool ReceberArquivoNuvem(const QString &pastaLocal, const QString &pastaRemota, const QString &nomeArquivo,
                         const QString &host, const QString &login, const QString &senha, QString *motivo) {
    if (motivo) motivo->clear();
    if (!ConfiguracaoNuvemCompleta(host, pastaRemota, login, senha)) return false;
    QString erro;
    const QString local = Juntar(pastaLocal, nomeArquivo);
    JanelaTransferencia janela(true, QStringLiteral("Donwload"), QStringLiteral("Donwload (") + nomeArquivo + ")");
    const bool ok = BaixarPara(ContaNuvem(host, login, senha), CaminhoRemoto(pastaRemota, nomeArquivo), local, erro,
                               janela.janela());
    janela.Concluir(ok);
    // The fallback text keeps motivo from being empty after a failed download, which would read as
    // incomplete settings. Without motivo the user is told here.
    if (!ok && motivo) *motivo = erro.isEmpty() ? QStringLiteral("transferência interrompida") : erro;
    else if (!ok) AvisarFalhaTransferencia(nomeArquivo, erro);
    return ok && QFileInfo::exists(local);
}

// Unlike the other two customer-area routines, this one opens no window and does not check the
// settings first; a refusal reaches the user through the failure message.
bool RemoverArquivoNuvem(const QString &pastaRemota, const QString &nomeArquivo, const QString &host,
                         const QString &login, const QString &senha) {
    QString erro;
    if (net::RemoverArquivoRemoto(ContaNuvem(host, login, senha), CaminhoRemoto(pastaRemota, nomeArquivo), erro))
        return true;
    AvisarFalhaTransferencia(nomeArquivo, erro);
    return false;
}

}  // namespace zv
