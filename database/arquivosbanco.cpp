/*
 * Reads, writes and checks the small Windows-1252 files that hold the database settings, and
 * derives database names from the start-up folder. Writers of text turn lines into CR LF bytes and
 * hand them to GravarArquivoAtomico, which prepares a temporary file beside the target and renames
 * it into place; GravarArquivoExclusivo shares that preparation but links instead, so it cannot
 * replace a file. Readers of reserved files go through AbrirReservado, which checks the opened
 * descriptor and passes that same one on. Two process-wide values alter the flow when set: the
 * hook run before the rename or link, and the line that stands in for zelvar.ini.
 */
#include "database/arquivosbanco.h"

#include "platform/comum/cp1252.h"
#include "base/variaveisbase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {

// Splits on LF and drops one CR from each line, so both line-end styles read alike. The empty
// piece after a final LF is removed once only: "a\r\n\r\n" gives "a" and one blank line, and an
// empty file gives an empty list, the same answer as a file that cannot be opened.
QStringList LerLinhasArquivo(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = DeCp1252(f.readAll()).split(QLatin1Char('\n'));
    for (QString &l : linhas)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// An empty result does not tell a missing file from a blank first line; LerZelvarIni therefore
// tests existence and opening before it calls this.
QString LerPrimeiraLinha(const QString &caminho) {
    const QStringList linhas = LerLinhasArquivo(caminho);
    return linhas.isEmpty() ? QString() : linhas.first();
}

namespace {
// The last line gets its CR LF too, which LerLinhasArquivo takes off again, so a list written
// comes back with the same number of lines.
QByteArray Conteudo(const QStringList &linhas) {
    QByteArray bytes;
    for (const QString &l : linhas) bytes += ParaCp1252(l) + "\r\n";
    return bytes;
}
}  // namespace

namespace {
// Shared by the whole process; while it is null no hook runs.
GanchoAntesDeRenomear ganchoRenomear = nullptr;

// A single write may take only part of the bytes, so the loop advances by what was accepted. A
// call interrupted by a signal is repeated; any other error, or a write of zero bytes, ends with
// false.
bool EscreverTudo(int fd, const QByteArray &bytes) {
    const char *p = bytes.constData();
    qsizetype falta = bytes.size();
    while (falta > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(falta));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        falta -= n;
    }
    return true;
}
}  // namespace

namespace {
// The mask drops the file type and keeps the permission and special bits: 0100644 becomes 0644.
// The result is 0 when stat fails.
unsigned ModoUnix(const QString &caminho) {
    struct stat st {};
    return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}
}  // namespace

// The caller keeps the returned hook so that it can put it back afterwards.
GanchoAntesDeRenomear DefinirGanchoAntesDeRenomear(GanchoAntesDeRenomear gancho) {
    const GanchoAntesDeRenomear anterior = ganchoRenomear;
    ganchoRenomear = gancho;
    return anterior;
}

namespace {
// The bytes in a new file of a unique name beside `caminho`, with its final mode from the start:
// no moment in which another user could read a secret in it. Empty when it could not be written.
QByteArray ArquivoTemporarioAoLado(const QFileInfo &destino, const QByteArray &bytes, unsigned modo) {
    QByteArray modelo = QFile::encodeName(destino.absolutePath() + QLatin1Char('/') + QLatin1Char('.') +
                                          destino.fileName() + QStringLiteral(".XXXXXX"));
    // mkstemp replaces the six X in the buffer itself, so from here on `modelo` holds the real
    // name of the file.
    const int fd = ::mkstemp(modelo.data());
    if (fd < 0) return {};
    // The mode is set before the first byte is written, and fchmod ignores the umask, so the file
    // gets exactly `modo`. The fsync must come before the caller's rename or link; otherwise a
    // crash could leave the final name on a file whose data never reached the disk.
    bool ok = ::fchmod(fd, static_cast<mode_t>(modo)) == 0 && EscreverTudo(fd, bytes) && ::fsync(fd) == 0;
    // The close stands first in the condition so that it runs even after a failed write; its own
    // error also counts as a failure.
    ok = ::close(fd) == 0 && ok;
    if (ok && ganchoRenomear) ganchoRenomear(QFile::decodeName(modelo));
    if (!ok) {
        ::unlink(modelo.constData());
        return {};
    }
    return modelo;
}

// The new name reaches the disk with its folder.
void SincronizarPasta(const QString &pasta) {
    const int pastaFd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY);
    if (pastaFd >= 0) {
        ::fsync(pastaFd);
        ::close(pastaFd);
    }
}
}  // namespace

bool GravarArquivoAtomico(const QString &caminho, const QByteArray &bytes, unsigned modo) {
    // In the same folder, so the rename stays on one file system.
    const QFileInfo destino(caminho);
    const QByteArray temporario = ArquivoTemporarioAoLado(destino, bytes, modo);
    if (temporario.isEmpty()) return false;
    // The rename swaps the name in one step, so a reader opening the path finds either the old
    // file or the complete new one. On failure the old file stays and the temporary one is
    // removed.
    if (::rename(temporario.constData(), QFile::encodeName(destino.absoluteFilePath()).constData()) != 0) {
        ::unlink(temporario.constData());
        return false;
    }
    SincronizarPasta(destino.absolutePath());
    return true;
}

ResultadoExclusivo GravarArquivoExclusivo(const QString &caminho, const QByteArray &bytes, unsigned modo) {
    // A hard link never replaces what is there: of two writers only one gets the name.
    const QFileInfo destino(caminho);
    const QByteArray temporario = ArquivoTemporarioAoLado(destino, bytes, modo);
    if (temporario.isEmpty()) return ResultadoExclusivo::Falhou;
    const int r = ::link(temporario.constData(), QFile::encodeName(destino.absoluteFilePath()).constData());
    // Saved before the unlink below, which may change errno; EEXIST is what separates JaExistia
    // from Falhou.
    const int erro = errno;
    ::unlink(temporario.constData());
    if (r != 0) return erro == EEXIST ? ResultadoExclusivo::JaExistia : ResultadoExclusivo::Falhou;
    SincronizarPasta(destino.absolutePath());
    return ResultadoExclusivo::Gravado;
}

bool CriarPastaReservada(const QString &pasta) {
    // The missing folders, deepest first, have to be listed before mkpath runs, since afterwards
    // they can't be told from those that were already there. A folder that existed keeps its mode.
    // For /a/b/c with only /a present, the list is /a/b/c and /a/b.
    QStringList novas;
    for (QString p = QDir::cleanPath(QDir(pasta).absolutePath()); !QFileInfo::exists(p);) {
        novas << p;
        const QString acima = QFileInfo(p).path();
        // The root is its own parent; without this stop the climb would never end.
        if (acima == p) break;
        p = acima;
    }
    if (!QDir().mkpath(pasta)) return false;
    bool ok = true;
    for (const QString &p : novas)
        ok = QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) && ok;
    return ok;
}

bool GravarArquivoTexto(const QString &caminho, const QStringList &linhas) {
    // A file replaced keeps the mode its owner gave it.
    return GravarArquivoAtomico(caminho, Conteudo(linhas), QFileInfo(caminho).isFile() ? ModoUnix(caminho) : 0644);
}

// The mode is 0600 even when the file replaced had a wider one, unlike GravarArquivoTexto.
bool GravarArquivoReservado(const QString &caminho, const QStringList &linhas) {
    return GravarArquivoAtomico(caminho, Conteudo(linhas), 0600);
}

QString CaractereForaCp1252(const QString &texto) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A character outside the basic plane takes two QChars and must be tested as a pair, so
        // that the caller receives the whole character and not half of it.
        const qsizetype tamanho = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QString c = texto.mid(i, tamanho);
        // A character fits when it survives the trip to Windows-1252 and back unchanged.
        if (DeCp1252(ParaCp1252(c)) != c) return c;
        i += tamanho - 1;
    }
    return {};
}

namespace {

// Opens the file without following a link and checks what was opened (not the name, which
// may be swapped between a check and an open): a plain file of this user that its owner can
// read, that no one else can change (nor read, for a secret). The descriptor, or -1 and why.
int AbrirReservado(const QString &caminho, Reserva reserva, QString &motivo) {
    // O_NOFOLLOW makes the open fail with ELOOP when the last part of the path is a link.
    // O_NONBLOCK keeps the open of a named pipe from waiting for a writer, so the plain-file test
    // below gets to refuse it. O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0) {
        // Copied at once, because building the message may change errno.
        const int e = errno;
        if (e == ENOENT) motivo = QStringLiteral("o arquivo ") + caminho + QStringLiteral(" não existe");
        else if (e == ELOOP) motivo = caminho + QStringLiteral(" é uma ligação para outro arquivo; ele deve ser um arquivo comum");
        else motivo = QStringLiteral("o arquivo ") + caminho + QStringLiteral(" não pode ser lido (") +
                      QString::fromLocal8Bit(std::strerror(e)) + QLatin1Char(')');
        return -1;
    }
    // Each refusal after a successful open goes through here, so the descriptor is closed and the
    // reason set together.
    const auto recusar = [&](const QString &texto) {
        ::close(fd);
        motivo = texto;
        return -1;
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return recusar(caminho + QStringLiteral(" não é um arquivo comum"));
    if (st.st_uid != ::geteuid()) {
        const QFileInfo info(caminho);
        return recusar(QStringLiteral("o arquivo ") + caminho + QStringLiteral(" pertence a outro usuário (") +
                       info.owner() + QStringLiteral("); ele deve ser do usuário que roda o sistema"));
    }
    const mode_t modo = st.st_mode & 07777;
    // With mode 0640, SoEscrita tests 0022 and accepts, while LeituraEEscrita tests 0066, finds
    // the group's read bit 0040 and refuses.
    mode_t alheias = S_IWGRP | S_IWOTH;
    if (reserva == Reserva::LeituraEEscrita) alheias |= S_IRGRP | S_IROTH;
    if (modo & alheias)
        return recusar(QStringLiteral("o arquivo ") + caminho +
                       (reserva == Reserva::LeituraEEscrita ? QStringLiteral(" pode ser lido ou alterado por outros usuários")
                                                            : QStringLiteral(" pode ser alterado por outros usuários")) +
                       QStringLiteral(" (modo %1); deixe-o com modo 0600 (chmod 600)").arg(modo, 4, 8, QLatin1Char('0')));
    // Its owner must read it too: a file only the administrator could read is not the one kept.
    if (!(modo & S_IRUSR))
        return recusar(QStringLiteral("o arquivo ") + caminho +
                       QStringLiteral(" não pode ser lido pelo seu dono (modo %1); deixe-o com modo 0600 (chmod 600)")
                           .arg(modo, 4, 8, QLatin1Char('0')));
    return fd;
}

}  // namespace

// AbrirReservado sets the reason only when it refuses, so an empty text means that the file
// passed.
QString MotivoArquivoNaoReservado(const QString &caminho, Reserva reserva) {
    QString motivo;
    const int fd = AbrirReservado(caminho, reserva, motivo);
    if (fd >= 0) ::close(fd);
    return motivo;
}

bool ArquivoReservado(const QString &caminho, Reserva reserva) {
    return MotivoArquivoNaoReservado(caminho, reserva).isEmpty();
}

// On success `motivo` is left untouched. After a false return `conteudo` may hold the part already
// read and must not be used.
bool LerArquivoReservado(const QString &caminho, Reserva reserva, QByteArray &conteudo, QString *motivo,
                         qint64 maximo) {
    conteudo.clear();
    QString razao;
    const int fd = AbrirReservado(caminho, reserva, razao);
    if (fd < 0) {
        if (motivo) *motivo = razao;
        return false;
    }
    char bloco[8192];
    for (ssize_t n; (n = ::read(fd, bloco, sizeof bloco)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            if (motivo) *motivo = QStringLiteral("o arquivo ") + caminho + QStringLiteral(" não pode ser lido");
            return false;
        }
        conteudo.append(bloco, n);
        // The limit is tested on the bytes really read, not on a size asked beforehand, so a file
        // that grows during the reading is stopped too. Exactly `maximo` bytes are accepted.
        if (conteudo.size() > maximo) {
            ::close(fd);
            if (motivo) *motivo = QStringLiteral("o arquivo ") + caminho + QStringLiteral(" é grande demais");
            return false;
        }
    }
    ::close(fd);
    return true;
}

namespace {
// A static inside the function is built on first use, so it does not depend on the start-up order
// of other globals.
std::optional<QString> &LinhaEmTeste() {
    static std::optional<QString> linha;
    return linha;
}
}  // namespace

void DefinirZelvarIniEmTeste(const std::optional<QString> &linha) { LinhaEmTeste() = linha; }

// The tests go from missing to unreadable to blank, each assuming that the one before passed. From
// the file, `linha` is filled only for Valido; a line under test is copied even when blank, and
// the file is then not looked at.
EstadoZelvarIni LerZelvarIni(QString *linha) {
    const QString caminho = CaminhoSistema(QStringLiteral("zelvar.ini"));
    if (linha) linha->clear();
    if (const std::optional<QString> &emTeste = LinhaEmTeste()) {
        if (linha) *linha = *emTeste;
        return emTeste->trimmed().isEmpty() ? EstadoZelvarIni::Vazio : EstadoZelvarIni::Valido;
    }
    if (!QFileInfo::exists(caminho)) return EstadoZelvarIni::Ausente;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return EstadoZelvarIni::Ilegivel;
    const QString primeira = LerPrimeiraLinha(caminho);
    if (primeira.trimmed().isEmpty()) return EstadoZelvarIni::Vazio;
    if (linha) *linha = primeira;
    return EstadoZelvarIni::Valido;
}

QString MensagemZelvarIni(EstadoZelvarIni estado) {
    const QString caminho = CaminhoSistema(QStringLiteral("zelvar.ini"));
    switch (estado) {
    case EstadoZelvarIni::Ilegivel:
        return QStringLiteral("O arquivo de configuração (") + caminho +
               QStringLiteral(") não pode ser lido; verifique as permissões do arquivo e configure a "
                              "localização do banco de dados outra vez !!!");
    case EstadoZelvarIni::Vazio:
        return QStringLiteral("O arquivo de configuração (") + caminho +
               QStringLiteral(") está vazio; configure a localização do banco de dados outra vez !!!");
    default: return {};
    }
}

// code c -> (7c + 101) mod 1000; 143 is the inverse of 7 modulo 1000.
QString CodificarSenhaSql(const QString &texto) {
    QString r;
    for (const char c : ParaCp1252(texto)) {
        // The cast keeps codes above 127 positive. "A" is 65: 65 * 7 + 101 = 556; 130 gives 1011,
        // written "011", and the zero padding keeps each group at three digits for the decoder.
        const int codigo = static_cast<unsigned char>(c);
        r += QStringLiteral("%1").arg((codigo * 7 + 101) % 1000, 3, 10, QLatin1Char('0'));
    }
    return r;
}

QString DecodificarSenhaSql(const QString &texto) {
    QByteArray bytes;
    for (qsizetype i = 0; i < texto.size(); i += 3) {
        const int grupo = texto.mid(i, 3).toInt();
        // The remainder of a negative number is negative in C++, hence the added 1000. Group "011"
        // gives -90, then 910, and 910 * 143 = 130130 leaves 130; group "556" gives 455, and 65065
        // leaves 65.
        const int codigo = (((grupo - 101) % 1000 + 1000) % 1000) * 143 % 1000;
        bytes.append(static_cast<char>(codigo & 0xFF));
    }
    return DeCp1252(bytes);
}

bool GravarZelsqlIni(const QString &senha, const QString &usuario) {
    return GravarArquivoReservado(CaminhoSistema(QStringLiteral("zelsql.ini")),
                                  {QStringLiteral("senha:") + CodificarSenhaSql(senha),
                                   QStringLiteral("usuario:") + CodificarSenhaSql(usuario)});
}

QString NomeBancoEmpresa() {
    // The first character of PastaSistema is dropped whatever it is; when PastaSistema is empty,
    // the last part of the start-up path is used instead. Characters outside the kept set vanish
    // without a substitute: "Loja-01 Sul" becomes "loja01sul".
    QString pasta = PastaSistema.mid(1);
    if (PastaSistema.isEmpty()) pasta = QFileInfo(PastaInicial()).fileName();
    QString nome;
    for (const QChar c : pasta.toLower())
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_'))
            nome += c;
    return nome.left(30);
}

// The suffix is added after the cut to 30, so this name can reach 33 characters.
QString NomeBancoTemporario() { return NomeBancoEmpresa() + QStringLiteral("tmp"); }

QString NomeBancoCaptura(const QString &bancoEmpresa) { return bancoEmpresa + QStringLiteral("_captura"); }

}  // namespace zv
