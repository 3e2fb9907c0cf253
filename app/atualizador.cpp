// The updater that ships with the program: installs the program a checked update package
// brought. The program fetches the package, checks its SHA-256 and signature and unpacks it into
// dsk/ of the installation folder; then it runs
//     zelvardesktopatualiza2022 <unidade> <pasta> <pacote>
// and this puts dsk/<pacote> in place of the installation folder's program `zelvar`. Linux keeps
// a running program's file open, so the program may still run while it is replaced. Nothing
// here downloads or runs what it installs.
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each result goes to the error output (read by the program) and to atualizacao.log of the
// installation folder, for whoever looks later.
int Terminar(const QString &pasta, int codigo, const QString &texto) {
    std::fprintf(codigo == 0 ? stdout : stderr, "%s\n", texto.toUtf8().constData());
    if (!pasta.isEmpty() && QFileInfo(pasta).isDir()) {
        // Never through a link: the log is this folder's own file.
        const int fd = ::open(QFile::encodeName(QDir(pasta).filePath(QStringLiteral("atualizacao.log"))).constData(),
                              O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            const QByteArray linha =
                (QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + texto + '\n').toUtf8();
            if (::write(fd, linha.constData(), size_t(linha.size())) < 0) std::perror("atualizacao.log");
            ::close(fd);
        }
    }
    return codigo;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3)
        return Terminar({}, 2, QStringLiteral("Uso: zelvardesktopatualiza2022 <unidade> <pasta> <pacote>"));
    const QString pasta = QDir::cleanPath(args.at(0) + args.at(1));
    const QString pacote = args.at(2);
    // The package names a program of the family: a plain name, never a path.
    static const QRegularExpression nomeValido(QStringLiteral("^[a-z0-9_]{1,64}$"));
    if (!nomeValido.match(pacote).hasMatch())
        return Terminar(pasta, 2, QStringLiteral("Nome de pacote inválido: ") + pacote);
    if (!QFileInfo(pasta).isDir())
        return Terminar({}, 2, QStringLiteral("Pasta de instalação não encontrada: ") + pasta);
    const QDir instalacao(pasta);
    QString novo = instalacao.filePath(QStringLiteral("dsk/") + pacote);
    if (!QFileInfo(novo).isFile()) novo += QStringLiteral(".exe");
    const QString programa = instalacao.filePath(QStringLiteral("zelvar"));
    // Links are never followed, neither to what is installed nor to where: dsk/ and the program
    // it brings are this folder's own, and so is `zelvar` (a link there would be written through).
    if (QFileInfo(programa).isSymLink())
        return Terminar(pasta, 1, programa + QStringLiteral(" é uma ligação para outro arquivo: nada foi alterado."));
    const bool ligacao = QFileInfo(instalacao.filePath(QStringLiteral("dsk"))).isSymLink();
    const int fd = ligacao ? -1 : ::open(QFile::encodeName(novo).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) {
        if (fd >= 0) ::close(fd);
        return Terminar(pasta, 1,
                        QStringLiteral("O pacote não trouxe o programa (") + instalacao.filePath(QStringLiteral("dsk/")) +
                            pacote + QStringLiteral("): nada foi alterado."));
    }
    QFile origem;
    if (!origem.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return Terminar(pasta, 1, QStringLiteral("Não consegui ler ") + novo + QStringLiteral(": nada foi alterado."));
    // Written aside and renamed: a failure half-way leaves the program as it was.
    QSaveFile destino(programa);
    if (!destino.open(QIODevice::WriteOnly) || destino.write(origem.readAll()) != qint64(st.st_size) ||
        !destino.commit())
        return Terminar(pasta, 1,
                        QStringLiteral("Não consegui gravar ") + programa + QStringLiteral(" (") +
                            destino.errorString() +
                            QStringLiteral("): nada foi alterado. A pasta deve poder ser gravada pelo usuário que "
                                           "executa o sistema."));
    origem.close();
    if (!QFile::setPermissions(programa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                             QFileDevice::ReadOther | QFileDevice::ExeOther))
        return Terminar(pasta, 1, QStringLiteral("Não consegui tornar executável ") + programa +
                                      QStringLiteral(": execute \"chmod 755 ") + programa + QStringLiteral("\"."));
    // The version the package signed is recorded beside the program: the program compares it
    // with its own and with what is published, so the same package is never installed twice.
    QString versao;
    {
        QFile v(instalacao.filePath(QStringLiteral("dsk/") + pacote + QStringLiteral(".versao")));
        if (!QFileInfo(v.fileName()).isSymLink() && v.open(QIODevice::ReadOnly))
            versao = QString::fromLatin1(v.read(64)).simplified().section(QLatin1Char(' '), 0, 0);
    }
    static const QRegularExpression versaoValida(QStringLiteral("^[0-9]+\\.[0-9]+\\.[0-9]+-[0-9]+$"));
    if (versaoValida.match(versao).hasMatch()) {
        QSaveFile registro(instalacao.filePath(QStringLiteral("zelvar.versaoinstalada")));
        if (!registro.open(QIODevice::WriteOnly) || registro.write(versao.toLatin1() + '\n') < 0 || !registro.commit())
            Terminar(pasta, 0, QStringLiteral("Aviso: a versão instalada (") + versao + QStringLiteral(") não foi registrada."));
    }
    // What the package brought is used up: a second run finds nothing to install.
    for (const QString &resto : {pacote, pacote + QStringLiteral(".exe"), pacote + QStringLiteral(".zip"),
                                 pacote + QStringLiteral(".versao")})
        QFile::remove(instalacao.filePath(QStringLiteral("dsk/") + resto));
    return Terminar(pasta, 0, QStringLiteral("Versão nova instalada em ") + programa + QStringLiteral(" (") + pacote +
                                  (versao.isEmpty() ? QString() : QStringLiteral(" ") + versao) + QStringLiteral(")."));
}
