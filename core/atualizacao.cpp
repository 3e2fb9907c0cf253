#include "core/atualizacao.h"

#include "core/avisos.h"
#include "core/inicio.h"
#include "core/mensagens.h"
#include "core/transferencia.h"
#include "core/variaveis.h"
#include "platform/net/transferencia.h"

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
    static ServicosAtualizacao s{VersaoPublicadaFabricante, [](const QString &programa, const QStringList &argumentos) {
                                     return QProcess::startDetached(programa, argumentos);
                                 }};
    return s;
}

QString ProgramaAtualizador() { return CaminhoSistema(QStringLiteral("zelvardesktopatualiza2022")); }

bool AtualizaVersao(const QString &chave, const QString &versaoAtual, const QString &pacote) {
    if (!ServicosDeAtualizacao().versaoPublicada) return true;  // no catalogue in this installation
    MostrarAlerta(QStringLiteral("Verificando versão nova..."), 30);
    const auto fechar = qScopeGuard([] { MostrarAlerta(QString(), 0); });
    const QString publicada = ServicosDeAtualizacao().versaoPublicada(chave);
    const auto comparacao = CompararVersoes(versaoAtual, publicada);
    if (!comparacao) {
        // No catalogue, or a version not of the form a.b.c-d: nothing is fetched.
        RegistrarLog(QStringLiteral("Atualização não verificada"), chave + QStringLiteral(" versão publicada [") +
                                                                      publicada + QStringLiteral("]"));
        return true;
    }
    if (*comparacao >= 0) {
        MostrarAlerta(QStringLiteral("sua versão já é a mais nova !!! Não será necessário atualizar."), 5);
        return true;
    }
    // The updater comes with the program; nothing downloaded is run.
    const QString atualizador = ProgramaAtualizador();
    if (!QFileInfo(atualizador).isExecutable()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", existe uma versão nova (") + publicada +
                            QStringLiteral(") mas o atualizador não está instalado nesta máquina."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
        return true;
    }
    MostrarAlerta(QStringLiteral("Atualização em andamento aguarde terminar..."), 0);
    const QString dsk = CaminhoSistema(QStringLiteral("dsk"));
    QDir().mkpath(dsk);
    const QString nomeZip = pacote + QStringLiteral(".zip");
    const QString remoto = QStringLiteral("/public/desktop/") + nomeZip;
    QFile::remove(QDir(dsk).filePath(nomeZip));
    if (!BaixarArquivoInternet(dsk, remoto, nomeZip, QStringLiteral("S"), QStringLiteral("S"), true, nullptr,
                               nullptr, QStringLiteral("S"), nullptr))
        return false;
    QByteArray soma;
    QString erro;
    const bool somaLida = net::ReceberArquivoRemoto(
        {HostArquivosFabricante, UsuarioArquivosFabricante, SenhaArquivosFabricante}, remoto + QStringLiteral(".sha256"),
        soma, erro);
    if (!somaLida || !Sha256Confere(QDir(dsk).filePath(nomeZip), soma)) {
        QFile::remove(QDir(dsk).filePath(nomeZip));
        RegistrarLog(QStringLiteral("Atualização recusada"), nomeZip + QStringLiteral(": ") +
                                                                 (somaLida ? QStringLiteral("soma SHA-256 não confere") : erro));
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", o pacote de atualização (") + nomeZip +
                            QStringLiteral(") não confere com a soma publicada e foi recusado."),
                        QStringLiteral("Atenção"), QStringLiteral("STOP"), Cor::VermelhoEscuro);
        return true;
    }
    QFile::remove(QDir(dsk).filePath(pacote + QStringLiteral(".exe")));
    if (!DescompactarArquivo(dsk, nomeZip, dsk)) return false;
    if (ServicosDeAtualizacao().iniciarAtualizador(atualizador, {UnidadeSistema, PastaSistema, pacote})) return false;
    // The running version stays in use.
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", não consegui iniciar o atualizador."),
                    QStringLiteral("Atenção"), QStringLiteral("STOP"), Cor::VermelhoEscuro);
    return true;
}

}  // namespace zv
