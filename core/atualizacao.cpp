#include "core/atualizacao.h"

#include "core/avisos.h"
#include "core/inicio.h"
#include "core/mensagens.h"
#include "core/rede.h"
#include "core/transferencia.h"
#include "core/variaveis.h"
#include "platform/net/transferencia.h"
#include "platform/zip/compactacao.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>

namespace zv {

std::optional<int> CompararVersoes(const QString &a, const QString &b) {
    const VersaoTupla va = LerVersao(a), vb = LerVersao(b);
    if (va == VersaoTupla{} || vb == VersaoTupla{}) return std::nullopt;  // unreadable
    if (va < vb) return -1;
    return va == vb ? 0 : 1;
}

bool Sha256Confere(const QString &arquivo, const QByteArray &publicado) {
    const QByteArray esperado = publicado.trimmed().split(' ').value(0).split('\t').value(0).toLower();
    if (esperado.size() != 64) return false;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) return false;
    return h.result().toHex() == esperado;
}

QString VersaoPublicadaFabricante(const QString &chave) {
    // Without the maker's file server there is nothing to compare with.
    if (HostArquivosFabricante.trimmed().isEmpty() || chave.isEmpty()) return {};
    QByteArray texto;
    QString erro;
    if (!net::ReceberArquivoRemoto({HostArquivosFabricante, UsuarioArquivosFabricante, SenhaArquivosFabricante},
                                   QStringLiteral("/public/desktop/") + chave + QStringLiteral(".versao"), texto, erro))
        return {};
    return QString::fromLatin1(texto).simplified().section(QLatin1Char(' '), 0, 0);
}

ServicosAtualizacao &ServicosDeAtualizacao() {
    // The central database's catalogue when one is configured, else the maker's file server.
    static ServicosAtualizacao s{[](const QString &chave) {
                                     return LerContaCentral(QStringLiteral("central")).host.isEmpty()
                                                ? VersaoPublicadaFabricante(chave)
                                                : VersaoPublicadaCentral(chave);
                                 },
                                 [](const QString &programa, const QStringList &argumentos) {
                                     return QProcess::startDetached(programa, argumentos);
                                 }};
    return s;
}

QString ProgramaAtualizador() { return CaminhoSistema(QStringLiteral("zelvardesktopatualiza2022")); }

QStringList NomesPermitidosPacote(const QString &pacote) { return {pacote, pacote + QStringLiteral(".exe")}; }

QString NomeRecusadoPacote(const QString &arquivoZip, const QStringList &permitidos) {
    QString erro;
    const QStringList nomes = zip::NomesArquivo(arquivoZip, erro);
    if (nomes.isEmpty()) return erro.isEmpty() ? QStringLiteral("pacote vazio") : erro;
    for (const QString &nome : nomes)
        if (!permitidos.contains(nome)) return nome;
    return {};
}

namespace {

enum class PacoteBaixado { Conferido, Recusado, Falhou };

// Fetches "/public/desktop/<pacote>.zip" into dsk/ and keeps it only when its SHA-256 matches the
// published one: a package holds programs, and nothing downloaded is run unchecked.
PacoteBaixado BaixarPacoteConferido(const QString &pacote) {
    const QString dsk = CaminhoSistema(QStringLiteral("dsk"));
    QDir().mkpath(dsk);
    const QString nomeZip = pacote + QStringLiteral(".zip");
    const QString remoto = QStringLiteral("/public/desktop/") + nomeZip;
    QFile::remove(QDir(dsk).filePath(nomeZip));
    if (!BaixarArquivoInternet(dsk, remoto, nomeZip, QStringLiteral("S"), QStringLiteral("S"), true, nullptr,
                               nullptr, QStringLiteral("S"), nullptr))
        return PacoteBaixado::Falhou;
    QByteArray soma;
    QString erro;
    const bool somaLida = net::ReceberArquivoRemoto(
        {HostArquivosFabricante, UsuarioArquivosFabricante, SenhaArquivosFabricante}, remoto + QStringLiteral(".sha256"),
        soma, erro);
    if (somaLida && Sha256Confere(QDir(dsk).filePath(nomeZip), soma)) {
        // Only the program the package is for: nothing beside it (settings, the updater, another
        // program) is ever unpacked from it.
        const QString recusado = NomeRecusadoPacote(QDir(dsk).filePath(nomeZip), NomesPermitidosPacote(pacote));
        if (recusado.isEmpty()) return PacoteBaixado::Conferido;
        QFile::remove(QDir(dsk).filePath(nomeZip));
        RegistrarLog(QStringLiteral("Atualização recusada"), nomeZip + QStringLiteral(": arquivo não permitido [") +
                                                                  recusado + QLatin1Char(']'));
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", o pacote de atualização (") + nomeZip +
                            QStringLiteral(") traz arquivos que não lhe pertencem (") + recusado +
                            QStringLiteral(") e foi recusado."),
                        QStringLiteral("Atenção"), QStringLiteral("STOP"), Cor::VermelhoEscuro);
        return PacoteBaixado::Recusado;
    }
    QFile::remove(QDir(dsk).filePath(nomeZip));
    RegistrarLog(QStringLiteral("Atualização recusada"),
                 nomeZip + QStringLiteral(": ") + (somaLida ? QStringLiteral("soma SHA-256 não confere") : erro));
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", o pacote de atualização (") + nomeZip +
                        QStringLiteral(") não confere com a soma publicada e foi recusado."),
                    QStringLiteral("Atenção"), QStringLiteral("STOP"), Cor::VermelhoEscuro);
    return PacoteBaixado::Recusado;
}

}  // namespace

void AtualizarProgramasIrmaos(const QString &chaveAtual) {
    const struct {
        const char *chave, *pacote, *antigo;
    } irmaos[] = {
        {"SpedDesktop", "zelvardesktopsped", "zelvarsped"},
        {"FinanceiroDesktop", "zelvardesktopfinanceiro", "zelvarfinanceiro"},
        {"RelatorioDesktop", "zelvardesktoprelatorio", "zelvarrelatorio"},
    };
    const QString dsk = CaminhoSistema(QStringLiteral("dsk"));
    for (const auto &i : irmaos) {
        if (chaveAtual == QLatin1String(i.chave)) continue;
        const QString pacote = QString::fromLatin1(i.pacote);
        const QFileInfo programa(CaminhoSistema(pacote));
        if (programa.exists() && programa.lastModified().date().year() >= 2025) continue;
        QFile::remove(QDir(dsk).filePath(pacote + QStringLiteral(".zip")));
        QFile::remove(QDir(dsk).filePath(pacote));
        QFile::remove(CaminhoSistema(pacote + QStringLiteral(".zip")));
        QFile::remove(CaminhoSistema(QString::fromLatin1(i.antigo)));
        // The installed program is replaced by the unpacking, so a refused package leaves it in use.
        const PacoteBaixado r = BaixarPacoteConferido(pacote);
        if (r == PacoteBaixado::Recusado) continue;
        // The program ends after this in any case; a failure only stops the refresh.
        if (r == PacoteBaixado::Falhou || !DescompactarArquivo(dsk, pacote + QStringLiteral(".zip"), CaminhoSistema()))
            return;
        QFile::remove(QDir(dsk).filePath(pacote + QStringLiteral(".zip")));
    }
}

ResultadoAtualizacao ExecutarAtualizacao(const QString &chave, const QString &versaoAtual, const QString &pacote,
                                         const std::function<void(const QString &)> &andamento) {
    const auto passo = [&andamento](const QString &texto) {
        if (andamento) andamento(texto);
    };
    if (!ServicosDeAtualizacao().versaoPublicada) return ResultadoAtualizacao::NaoVerificada;
    const QString publicada = ServicosDeAtualizacao().versaoPublicada(chave);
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
    if (!QFileInfo(atualizador).isExecutable()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", existe uma versão nova (") + publicada +
                            QStringLiteral(") mas o atualizador não está instalado nesta máquina."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
        return ResultadoAtualizacao::Prossegue;
    }
    passo(QStringLiteral("Atualização em andamento aguarde terminar..."));
    const QString dsk = CaminhoSistema(QStringLiteral("dsk"));
    const QString nomeZip = pacote + QStringLiteral(".zip");
    switch (BaixarPacoteConferido(pacote)) {
    case PacoteBaixado::Falhou:
        return ResultadoAtualizacao::Encerrar;
    case PacoteBaixado::Recusado:
        return ResultadoAtualizacao::Prossegue;
    case PacoteBaixado::Conferido:
        break;
    }
    passo(QStringLiteral("Download concluído..."));
    passo(QStringLiteral("Descompactando arquivo..."));
    QFile::remove(QDir(dsk).filePath(pacote + QStringLiteral(".exe")));
    if (!DescompactarArquivo(dsk, nomeZip, dsk)) return ResultadoAtualizacao::Encerrar;
    if (ServicosDeAtualizacao().iniciarAtualizador(atualizador, {UnidadeSistema, PastaSistema, pacote})) {
        AtualizarProgramasIrmaos(chave);
        return ResultadoAtualizacao::Encerrar;
    }
    // The running version stays in use.
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", não consegui iniciar o atualizador."),
                    QStringLiteral("Atenção"), QStringLiteral("STOP"), Cor::VermelhoEscuro);
    return ResultadoAtualizacao::Prossegue;
}

bool AtualizaVersao(const QString &chave, const QString &versaoAtual, const QString &pacote) {
    if (!ServicosDeAtualizacao().versaoPublicada) return true;  // no catalogue in this installation
    MostrarAlerta(QStringLiteral("Verificando versão nova..."), 30);
    const auto fechar = qScopeGuard([] { MostrarAlerta(QString(), 0); });
    const ResultadoAtualizacao r = ExecutarAtualizacao(chave, versaoAtual, pacote, [](const QString &texto) {
        MostrarAlerta(texto, 0);
    });
    if (r == ResultadoAtualizacao::JaMaisNova)
        MostrarAlerta(QStringLiteral("sua versão já é a mais nova !!! Não será necessário atualizar."), 5);
    return r != ResultadoAtualizacao::Encerrar;
}

}  // namespace zv
