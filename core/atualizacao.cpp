/*
 * Finds out whether a newer version of the program is published, fetches and checks its package,
 * and hands it to the updater. AtualizaVersao shows the alerts around ExecutarAtualizacao and
 * turns its result into "go on" or "end"; ExecutarAtualizacao, once the updater has succeeded,
 * also refreshes the sibling programs. Both refreshes go through BaixarPacoteConferido, where
 * checksum, signature, entry names and signed version must pass in that order before anything is
 * unpacked. The announced version only decides whether a download is tried; the version inside the
 * signed package decides whether it is installed. The steps share the dsk folder, the
 * installation's public key, the ".versaoinstalada" records and the replaceable functions held by
 * ServicosDeAtualizacao.
 */
#include "core/atualizacao.h"

#include "core/avisos.h"
#include "core/inicio.h"
#include "base/mensagens.h"
#include "core/rede.h"
#include "core/transferencia.h"
#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "platform/cripto/assinatura.h"
#include "platform/cripto/resumo.h"
#include "platform/net/transferencia.h"
#include "platform/zip/compactacao.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>

namespace zv {

// The result is an optional, and callers compare it directly with a number: an empty one equals
// neither -1, 0 nor 1. A test such as "!= -1" therefore also catches versions that could not be
// read, and those end up on the side that installs nothing. Testing the optional itself asks only
// whether both versions were readable.
std::optional<int> CompararVersoes(const QString &a, const QString &b) {
    const VersaoTupla va = LerVersao(a), vb = LerVersao(b);
    if (va == VersaoTupla{} || vb == VersaoTupla{}) return std::nullopt;  // unreadable
    if (va < vb) return -1;
    return va == vb ? 0 : 1;
}

bool Sha256Confere(const QString &arquivo, const QByteArray &publicado) {
    // Keeps the first word only, cut at a space or a tab, since sha256sum writes the file name
    // after the digest. Lower case lets a checksum published in capitals match.
    const QByteArray esperado = publicado.trimmed().split(' ').value(0).split('\t').value(0).toLower();
    // A SHA-256 is 32 bytes, so 64 hex digits. An empty text or an error page sent in place of the
    // checksum stops here, before the file is read.
    if (esperado.size() != 64) return false;
    const QByteArray resumo = cripto::ResumoSha256Arquivo(arquivo);
    return !resumo.isEmpty() && resumo == esperado;
}

QString VersaoPublicadaFabricante(const QString &chave) {
    // Without the maker's file server there is nothing to compare with.
    if (HostArquivosFabricante.trimmed().isEmpty() || chave.isEmpty()) return {};
    // A file server that did not answer is told once and not asked again this session.
    if (!ServidorArquivosDisponivel()) return {};
    QByteArray texto;
    QString erro;
    if (!net::ReceberArquivoRemoto({HostArquivosFabricante, UsuarioArquivosFabricante, SenhaArquivosFabricante},
                                   QStringLiteral("/public/desktop/") + chave + QStringLiteral(".versao"), texto, erro))
        return {};
    // simplified() turns line ends and runs of blanks into single spaces, so "2.1.0-3\r\nnotes"
    // gives "2.1.0-3". The form of the version is not checked here; CompararVersoes does that for
    // the caller.
    return QString::fromLatin1(texto).simplified().section(QLatin1Char(' '), 0, 0);
}

// One instance for the whole process, returned by a non-const reference: a function assigned to it
// replaces the default for all later calls. An empty versaoPublicada turns the check off, as both
// AtualizaVersao and ExecutarAtualizacao test it before use.
ServicosAtualizacao &ServicosDeAtualizacao() {
    // The central database's catalogue when one is configured, else the maker's file server.
    static ServicosAtualizacao s{[](const QString &chave) {
                                     // The source is chosen at each call, not when the static is
                                     // built.
                                     return LerContaCentral(QStringLiteral("central")).host.isEmpty()
                                                ? VersaoPublicadaFabricante(chave)
                                                : VersaoPublicadaCentral(chave);
                                 },
                                 [](const QString &programa, const QStringList &argumentos, QString &erro) {
                                     // It copies the package's program: a minute, and a second
                                     // more per megabyte of it for a slow disk.
                                     const qint64 tamanho =
                                         argumentos.size() == 3
                                             ? QFileInfo(QDir(argumentos[0] + argumentos[1])
                                                             .filePath(QStringLiteral("dsk/") + argumentos[2]))
                                                   .size()
                                             : 0;
                                     // The size above relies on the argument order used by
                                     // ExecutarAtualizacao: UnidadeSistema, PastaSistema, package
                                     // name. With another number of arguments, or no such file in
                                     // dsk, it is 0 and the limit is the plain minute.
                                     QProcess p;
                                     p.start(programa, argumentos);
                                     // Ten seconds to start, then a limit in milliseconds that
                                     // grows with the size: 200,000,000 bytes give 60000 + 200000,
                                     // or 260 seconds. The cap of one hour also keeps the value
                                     // within an int. The calling thread waits here all that time.
                                     const bool terminou =
                                         p.waitForStarted(10000) &&
                                         p.waitForFinished(int(qMin<qint64>(60000 + tamanho / 1000, 3600000)));
                                     erro = QString::fromUtf8(p.readAllStandardError()).trimmed();
                                     // What the updater wrote to its error output comes first; the
                                     // QProcess text only fills in when it did not start or ran
                                     // out of time without a word.
                                     if (!terminou && erro.isEmpty()) erro = p.errorString();
                                     // waitForFinished also returns true for a process that
                                     // crashed, so the exit status is tested before the exit code
                                     // means anything. A process still running after the limit is
                                     // killed when p is destroyed.
                                     return terminou && p.exitStatus() == QProcess::NormalExit &&
                                            p.exitCode() == 0;
                                 }};
    return s;
}

QString ProgramaAtualizador() { return CaminhoSistema(QStringLiteral("zelvardesktopatualiza2022")); }

QString ProgramaInstalado() { return CaminhoSistema(QStringLiteral("zelvar")); }

QString VersaoInstalada(const QString &programa) {
    QFile f(CaminhoSistema(programa + QStringLiteral(".versaoinstalada")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString versao = QString::fromLatin1(f.read(64)).simplified().section(QLatin1Char(' '), 0, 0);
    // Comparing the version with itself is a test of form: the optional holds 0 for a readable
    // version, and holding a value is what counts here, not the 0. Text that is not a version is
    // treated like a missing record.
    return CompararVersoes(versao, versao) ? versao : QString();
}

// The line end added here is dropped again by simplified() in VersaoInstalada.
bool GravarVersaoInstalada(const QString &programa, const QString &versao) {
    return GravarArquivoAtomico(CaminhoSistema(programa + QStringLiteral(".versaoinstalada")), versao.toLatin1() + '\n',
                                0644);
}

QString ArquivoChaveAtualizacao() { return PastaInicial() + QStringLiteral("/chaveatualizacao.pem"); }

QByteArray LerChaveAtualizacao() {
    // A key anyone could replace would let anyone sign.
    QByteArray pem;
    if (!LerArquivoReservado(ArquivoChaveAtualizacao(), Reserva::SoEscrita, pem, nullptr, 64 * 1024)) return {};
    // A file that holds something other than a public key gives the same empty result as no file,
    // so callers need a single test.
    return cripto::ChavePublicaValida(pem) ? pem : QByteArray();
}

bool GravarChaveAtualizacao(const QByteArray &pem) {
    const QString caminho = ArquivoChaveAtualizacao();
    // Blank text asks for removal. Removing a key that is not there counts as success, so the call
    // can be repeated.
    if (pem.trimmed().isEmpty()) return !QFileInfo::exists(caminho) || QFile::remove(caminho);
    // The key is validated before anything is written, so a bad one leaves the current key in
    // place. Mode 0600 keeps the file writable by its owner alone, which LerChaveAtualizacao
    // relies on when it reads the key back.
    return cripto::ChavePublicaValida(pem) && GravarArquivoAtomico(caminho, pem, 0600);
}

// Names are compared whole by NomeRecusadoPacote. For "zelvardesktopsped" the entries
// "zelvardesktopsped", "zelvardesktopsped.exe" and "zelvardesktopsped.versao" pass, while
// "dsk/zelvardesktopsped" does not.
QStringList NomesPermitidosPacote(const QString &pacote) {
    return {pacote, pacote + QStringLiteral(".exe"), pacote + QStringLiteral(".versao")};
}

// Checks no signature itself: the version counts as signed only because BaixarPacoteConferido
// calls this after AssinaturaConfere has accepted the whole archive. A new caller must keep that
// order.
QString VersaoAssinadaPacote(const QString &arquivoZip, const QString &pacote) {
    zip::LeitorEntrada entrada;
    QString erro;
    QByteArray texto(64, Qt::Uninitialized);
    // An entry larger than the 64-byte buffer is refused rather than cut, since a cut text could
    // still read as some other version.
    if (!entrada.Abrir(arquivoZip, pacote + QStringLiteral(".versao"), erro) || entrada.Tamanho() > texto.size())
        return {};
    const qint64 n = entrada.Ler(texto.data(), texto.size(), erro);
    // Covers both a read error and an empty entry.
    if (n <= 0) return {};
    const QString versao = QString::fromLatin1(texto.left(n)).simplified().section(QLatin1Char(' '), 0, 0);
    return CompararVersoes(versao, versao) ? versao : QString();
}

QString NomeRecusadoPacote(const QString &arquivoZip, const QStringList &permitidos) {
    QString erro;
    const QStringList nomes = zip::NomesArquivo(arquivoZip, erro);
    // An archive that lists no entries is refused too, with the read error as the reason when
    // there is one. The caller takes the returned text as "do not unpack", whether it is an entry
    // name or a reason.
    if (nomes.isEmpty()) return erro.isEmpty() ? QStringLiteral("pacote vazio") : erro;
    for (const QString &nome : nomes)
        if (!permitidos.contains(nome)) return nome;
    return {};
}

namespace {

// Recusado means a check failed, and the user has already been told; Falhou means the download
// itself did not complete. The sibling refresh depends on the difference: it goes on to the next
// program after the first and stops after the second.
enum class PacoteBaixado { Conferido, Recusado, Falhou };

// Fetches "/public/desktop/<pacote>.zip" into dsk/ and keeps it only when its SHA-256 matches the
// published one and its detached signature ("<pacote>.zip.sig") checks against the
// installation's own key: the server that serves a package cannot vouch for it alone.
PacoteBaixado BaixarPacoteConferido(const QString &pacote, QString *versaoAssinada = nullptr) {
    const QString dsk = CaminhoSistema(QStringLiteral("dsk"));
    const QString nomeZip = pacote + QStringLiteral(".zip");
    const QString arquivo = QDir(dsk).filePath(nomeZip);
    // The common way out for every failed check. It deletes the archive, so that no refused
    // package stays in dsk for a later unpacking, then writes the short reason to the log and
    // shows the longer text to the user.
    const auto recusar = [&](const QString &motivo, const QString &texto) {
        QFile::remove(arquivo);
        RegistrarLog(QStringLiteral("Atualização recusada"), nomeZip + QStringLiteral(": ") + motivo);
        MostrarMensagem(ComApelido(texto), QStringLiteral("Atenção"), QStringLiteral("STOP"), Cor::VermelhoEscuro);
        return PacoteBaixado::Recusado;
    };
    // Tested before any download: without a key no package could be accepted, so none is fetched.
    const QByteArray chave = LerChaveAtualizacao();
    if (chave.isEmpty())
        return recusar(QStringLiteral("sem chave pública"),
                       QStringLiteral("esta instalação não tem a chave pública das atualizações (") +
                           ArquivoChaveAtualizacao() +
                           QStringLiteral("), então nenhuma versão nova é instalada. O suporte a define com "
                                          "\"zelvar --chave-atualizacao <arquivo.pem>\"."));
    QDir().mkpath(dsk);
    const QString remoto = QStringLiteral("/public/desktop/") + nomeZip;
    // An archive left by an earlier run goes first, so the checks below cannot be reading an old
    // file after a download that wrote nothing.
    QFile::remove(arquivo);
    if (!BaixarArquivoInternet(dsk, remoto, nomeZip, QStringLiteral("S"), QStringLiteral("S"), true, nullptr,
                               nullptr, QStringLiteral("S"), nullptr))
        return PacoteBaixado::Falhou;
    const net::ContaTransferencia servidor{HostArquivosFabricante, UsuarioArquivosFabricante, SenhaArquivosFabricante};
    QByteArray soma;
    QString erro;
    const bool somaLida = net::ReceberArquivoRemoto(servidor, remoto + QStringLiteral(".sha256"), soma, erro);
    // A checksum that cannot be read refuses the package just like one that differs; only the
    // logged reason changes. This finds a damaged or incomplete download, while the signature
    // below tells who made the package.
    if (!somaLida || !Sha256Confere(arquivo, soma))
        return recusar(somaLida ? QStringLiteral("soma SHA-256 não confere") : erro,
                       QStringLiteral("o pacote de atualização (") + nomeZip +
                           QStringLiteral(") não confere com a soma publicada e foi recusado."));
    // conteudo stays empty when the signature cannot be fetched or the archive cannot be opened.
    // The test below then refuses without calling AssinaturaConfere, which keeps the reason
    // already in erro.
    QByteArray assinatura, conteudo;
    if (!net::ReceberArquivoRemoto(servidor, remoto + QStringLiteral(".sig"), assinatura, erro)) {
        erro = QStringLiteral("sem assinatura (") + erro + QLatin1Char(')');
    } else {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) erro = f.errorString();
        else conteudo = f.readAll();
    }
    if (conteudo.isEmpty() || !cripto::AssinaturaConfere(conteudo, assinatura, chave, erro))
        return recusar(erro, QStringLiteral("o pacote de atualização (") + nomeZip +
                                 QStringLiteral(") não tem uma assinatura válida para a chave desta instalação e foi "
                                                "recusado."));
    // Only the program the package is for: nothing beside it (settings, the updater, another
    // program) is ever unpacked from it.
    const QString recusado = NomeRecusadoPacote(arquivo, NomesPermitidosPacote(pacote));
    if (!recusado.isEmpty())
        return recusar(QStringLiteral("arquivo não permitido [") + recusado + QLatin1Char(']'),
                       QStringLiteral("o pacote de atualização (") + nomeZip +
                           QStringLiteral(") traz arquivos que não lhe pertencem (") + recusado +
                           QStringLiteral(") e foi recusado."));
    // The version it brings is inside what was signed: what announces a version cannot pass an
    // older package off as newer.
    const QString versao = VersaoAssinadaPacote(arquivo, pacote);
    // Without a version inside the signed content the callers could not tell newer from older, so
    // the package is refused even though its signature is valid.
    if (versao.isEmpty())
        return recusar(QStringLiteral("sem versão assinada"),
                       QStringLiteral("o pacote de atualização (") + nomeZip +
                           QStringLiteral(") não traz a sua versão assinada e foi recusado."));
    // Written only on success; after Recusado or Falhou the caller's string is unchanged.
    if (versaoAssinada) *versaoAssinada = versao;
    return PacoteBaixado::Conferido;
}

}  // namespace

void AtualizarProgramasIrmaos(const QString &chaveAtual) {
    // chave is the catalogue key used to ask for the published version, pacote names both the
    // archive and the installed program, and antigo is another file name that is deleted from the
    // installation folder before the refresh.
    const struct {
        const char *chave, *pacote, *antigo;
    } irmaos[] = {
        {"SpedDesktop", "zelvardesktopsped", "zelvarsped"},
        {"FinanceiroDesktop", "zelvardesktopfinanceiro", "zelvarfinanceiro"},
        {"RelatorioDesktop", "zelvardesktoprelatorio", "zelvarrelatorio"},
    };
    const QString dsk = CaminhoSistema(QStringLiteral("dsk"));
    for (const auto &i : irmaos) {
        // The running program is left out, as ExecutarAtualizacao has already dealt with its own
        // package.
        if (chaveAtual == QLatin1String(i.chave)) continue;
        const QString pacote = QString::fromLatin1(i.pacote);
        const QFileInfo programa(CaminhoSistema(pacote));
        // Only forward: with its version known, a sibling is fetched only when a newer one is
        // published (a download a start otherwise); without, as before versions were kept.
        const QString instalada = programa.exists() ? VersaoInstalada(pacote) : QString();
        if (!instalada.isEmpty()) {
            const QString publicada = ServicosDeAtualizacao().versaoPublicada
                                          ? ServicosDeAtualizacao().versaoPublicada(QString::fromLatin1(i.chave))
                                          : QString();
            // Anything but "published is newer" skips the sibling: 2.1.0-3 published over 2.1.0-3
            // installed gives 0, and an unreadable published version gives an empty optional.
            if (CompararVersoes(publicada, instalada) != 1) continue;
        } else if (programa.exists() && programa.lastModified().date().year() >= 2025) {
            // No version is recorded here, so the file date decides: one modified on 31 December
            // 2024 goes on to the download, one from 1 January 2025 is left alone. A missing
            // program also goes on.
            continue;
        }
        // These leftovers are removed whatever the download then brings. The installed program
        // under its current name is not among them, so it still works if the package is refused.
        QFile::remove(QDir(dsk).filePath(pacote + QStringLiteral(".zip")));
        QFile::remove(QDir(dsk).filePath(pacote));
        QFile::remove(CaminhoSistema(pacote + QStringLiteral(".zip")));
        QFile::remove(CaminhoSistema(QString::fromLatin1(i.antigo)));
        // The installed program is replaced by the unpacking, so a refused package leaves it in use.
        QString assinada;
        const PacoteBaixado r = BaixarPacoteConferido(pacote, &assinada);
        // A refusal concerns this package only, so the next sibling is still tried.
        if (r == PacoteBaixado::Recusado) continue;
        // The version its package signs must be newer than the one installed, whatever was announced.
        if (r == PacoteBaixado::Conferido && !instalada.isEmpty() && CompararVersoes(instalada, assinada) != -1) {
            // The archive passed every check but is not newer: 2.1.0-3 installed against 2.1.0-3
            // signed gives 0, not -1. It is deleted because it will not be unpacked.
            QFile::remove(QDir(dsk).filePath(pacote + QStringLiteral(".zip")));
            RegistrarLog(QStringLiteral("Atualização recusada"), pacote + QStringLiteral(".zip: versão assinada ") +
                                                                     assinada + QStringLiteral(" não é mais nova que ") +
                                                                     instalada);
            MostrarMensagem(ComApelido(QStringLiteral("o pacote de atualização (") + pacote +
                                       QStringLiteral(".zip) traz a versão ") + assinada +
                                       QStringLiteral(", que não é mais nova que a instalada (") + instalada +
                                       QStringLiteral("), e foi recusado.")),
                            QStringLiteral("Atenção"), QStringLiteral("STOP"), Cor::VermelhoEscuro);
            continue;
        }
        // The program ends after this in any case; a failure only stops the refresh.
        if (r == PacoteBaixado::Falhou || !DescompactarArquivo(dsk, pacote + QStringLiteral(".zip"), CaminhoSistema()))
            return;
        // The unpacking leaves the package's ".versao" beside the program. The lasting record is
        // ".versaoinstalada", written just below from the same signed value.
        QFile::remove(CaminhoSistema(pacote + QStringLiteral(".versao")));
        QFile::remove(QDir(dsk).filePath(pacote + QStringLiteral(".zip")));
        // Recorded only after the unpacking succeeded, so the record does not run ahead of the
        // program on disk. If the write fails, the next refresh judges by the earlier record or,
        // without one, by the file date.
        if (!GravarVersaoInstalada(pacote, assinada))
            RegistrarLog(QStringLiteral("Atualização"), QStringLiteral("versão instalada de ") + pacote +
                                                            QStringLiteral(" não gravada"));
    }
}

ResultadoAtualizacao ExecutarAtualizacao(const QString &chave, const QString &versaoPropria, const QString &pacote,
                                         const std::function<void(const QString &)> &andamento) {
    const auto passo = [&andamento](const QString &texto) {
        // The callback is optional; calling an empty std::function would throw.
        if (andamento) andamento(texto);
    };
    if (!ServicosDeAtualizacao().versaoPublicada) return ResultadoAtualizacao::NaoVerificada;
    const QString publicada = ServicosDeAtualizacao().versaoPublicada(chave);
    // What was installed counts as well as what the program says of itself: a package whose
    // program answers an older version than the package said is not installed again at every
    // start. The difference is logged, for whoever made the package.
    QString versaoAtual = versaoPropria;
    const QString instalada = VersaoInstalada(QStringLiteral("zelvar"));
    // Takes the higher of the two versions. If the program answers 2.1.0-3 but the record says
    // 2.1.0-4, the comparison below uses 2.1.0-4, and a published 2.1.0-4 counts as already
    // installed. Without a record the optional is empty and the program's own version stands.
    if (CompararVersoes(versaoPropria, instalada) == -1) {
        // Logged only when the running file is the installed one: a copy started from another
        // folder may well be older than the record. canonicalFilePath resolves links and is empty
        // for a file that does not exist, hence the test for empty.
        const QString instaladoAqui = QFileInfo(ProgramaInstalado()).canonicalFilePath();
        if (!instaladoAqui.isEmpty() &&
            instaladoAqui == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
            RegistrarLog(QStringLiteral("Atualização"), QStringLiteral("o programa instalado responde a versão ") +
                                                            versaoPropria + QStringLiteral(", mas o pacote que o trouxe ") +
                                                            QStringLiteral("dizia ") + instalada +
                                                            QStringLiteral(": a versão do programa publicado não foi "
                                                                           "ajustada"));
        versaoAtual = instalada;
    }
    const auto comparacao = CompararVersoes(versaoAtual, publicada);
    if (!comparacao) {
        // No catalogue, or a version not of the form a.b.c-d: nothing is fetched.
        RegistrarLog(QStringLiteral("Atualização não verificada"), chave + QStringLiteral(" versão publicada [") +
                                                                      publicada + QStringLiteral("]"));
        return ResultadoAtualizacao::NaoVerificada;
    }
    if (*comparacao >= 0) return ResultadoAtualizacao::JaMaisNova;
    // The updater comes with the program; nothing downloaded is run.
    const QString atualizador = ProgramaAtualizador();
    // Tested before the download, as a package could not be put in place without the updater.
    if (!QFileInfo(atualizador).isExecutable()) {
        MostrarMensagem(ComApelido(QStringLiteral("existe uma versão nova (") + publicada +
                                   QStringLiteral(") mas o atualizador (") + atualizador +
                                   QStringLiteral(") não está instalado nesta máquina. Execute ./run.sh na pasta do "
                                                  "código do programa, que o instala ao lado do programa, ou copie "
                                                  "zelvardesktopatualiza2022 para a pasta ") +
                                   CaminhoSistema() + QLatin1Char('.')),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
        return ResultadoAtualizacao::Prossegue;
    }
    passo(QStringLiteral("Atualização em andamento aguarde terminar..."));
    const QString dsk = CaminhoSistema(QStringLiteral("dsk"));
    const QString nomeZip = pacote + QStringLiteral(".zip");
    QString assinada;
    switch (BaixarPacoteConferido(pacote, &assinada)) {
    case PacoteBaixado::Falhou:  // told by the download; tried again at the next login
    case PacoteBaixado::Recusado:
        return ResultadoAtualizacao::Prossegue;
    case PacoteBaixado::Conferido:
        break;
    }
    // Only forward: a signed package of this or an older version is never installed, whatever
    // version was announced for it.
    if (CompararVersoes(versaoAtual, assinada) != -1) {
        QFile::remove(QDir(dsk).filePath(nomeZip));
        RegistrarLog(QStringLiteral("Atualização recusada"), nomeZip + QStringLiteral(": versão assinada ") + assinada +
                                                                 QStringLiteral(" não é mais nova que ") + versaoAtual);
        MostrarMensagem(ComApelido(QStringLiteral("o pacote de atualização (") + nomeZip + QStringLiteral(") traz a versão ") +
                                   assinada + QStringLiteral(", que não é mais nova que a instalada (") + versaoAtual +
                                   QStringLiteral("), e foi recusado.")),
                        QStringLiteral("Atenção"), QStringLiteral("STOP"), Cor::VermelhoEscuro);
        return ResultadoAtualizacao::Prossegue;
    }
    passo(QStringLiteral("Download concluído..."));
    passo(QStringLiteral("Descompactando arquivo..."));
    // An ".exe" left by an earlier package would otherwise remain beside the new files when this
    // package brings none.
    QFile::remove(QDir(dsk).filePath(pacote + QStringLiteral(".exe")));
    // Unpacked into dsk and not over the installed program: putting it in place is the updater's
    // work. The siblings, by contrast, are unpacked straight into the installation folder.
    if (!DescompactarArquivo(dsk, nomeZip, dsk)) return ResultadoAtualizacao::Prossegue;
    QString erro;
    // Waits until the updater ends or its time limit passes, so true means the program was
    // replaced. The order of the three arguments matters, as the default service builds the
    // package's path from them.
    if (!ServicosDeAtualizacao().iniciarAtualizador(atualizador, {UnidadeSistema, PastaSistema, pacote}, erro)) {
        // The running version stays in use.
        RegistrarLog(QStringLiteral("Atualização não instalada"), erro);
        MostrarMensagem(ComApelido(QStringLiteral("a versão nova (") + assinada +
                                   QStringLiteral(") não foi instalada: ") + erro +
                                   QStringLiteral(" Confira se a pasta ") + CaminhoSistema() +
                                   QStringLiteral(" pode ser gravada pelo usuário que executa o sistema; a próxima "
                                                  "entrada tenta de novo.")),
                        QStringLiteral("Atenção"), QStringLiteral("STOP"), Cor::VermelhoEscuro);
        return ResultadoAtualizacao::Prossegue;
    }
    // Runs only after the main program was replaced, and its outcome does not change the result.
    AtualizarProgramasIrmaos(chave);
    // A program started from elsewhere (the build folder) is not the one replaced.
    const QString instalado = QFileInfo(ProgramaInstalado()).canonicalFilePath();
    // Decides only the wording of the message: the session ends either way, but a user who started
    // another copy must be told which program to start next.
    const bool esteProgramaTrocado =
        !instalado.isEmpty() && instalado == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    MostrarMensagem(ComApelido(QStringLiteral("a versão nova (") + assinada +
                               QStringLiteral(") foi instalada em ") + ProgramaInstalado() +
                               (esteProgramaTrocado
                                    ? QStringLiteral(". O sistema será encerrado: inicie-o outra vez.")
                                    : QStringLiteral(". O sistema será encerrado: inicie-o por esse programa "
                                                     "(./run.sh o inicia)."))),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
    return ResultadoAtualizacao::Encerrar;
}

bool AtualizaVersao(const QString &chave, const QString &versaoAtual, const QString &pacote) {
    if (!ServicosDeAtualizacao().versaoPublicada) return true;  // no catalogue in this installation
    MostrarAlerta(QStringLiteral("Verificando versão nova..."), 30);
    const auto fechar = qScopeGuard([] { MostrarAlerta(QString(), 0); });
    // Each progress text from ExecutarAtualizacao replaces the one shown in the alert.
    const ResultadoAtualizacao r = ExecutarAtualizacao(chave, versaoAtual, pacote, [](const QString &texto) {
        MostrarAlerta(texto, 0);
    });
    if (r == ResultadoAtualizacao::JaMaisNova)
        MostrarAlerta(QStringLiteral("sua versão já é a mais nova !!! Não será necessário atualizar."), 5);
    // Only Encerrar stops the program. A check that could not be made, a refused package or a
    // failed download leaves the user working with the current version.
    return r != ResultadoAtualizacao::Encerrar;
}

}  // namespace zv
