#pragma once
// The program update: compare the running version with the published one, fetch the package,
// check its SHA-256 against the published checksum and unpack it for the updater.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace zv {

// -1, 0 or 1 as a is older, the same or newer than b, part by part; none when either cannot be read.
std::optional<int> CompararVersoes(const QString &a, const QString &b);

// True when the file's SHA-256 equals the published checksum (hex, as sha256sum writes it:
// the first word of the text is taken).
bool Sha256Confere(const QString &arquivo, const QByteArray &publicado);

// The public key that signs the maker's packages: "chaveatualizacao.pem" of the start-up folder,
// set by support per installation (`zelvar --chave-atualizacao <arquivo.pem>`). There is no
// built-in key: without one no package is accepted. A file others may write is not trusted.
QString ArquivoChaveAtualizacao();
QByteArray LerChaveAtualizacao();
// Keeps `pem` as the installation's key (an empty one removes it); false when it is not one
// public key or the file cannot be written.
bool GravarChaveAtualizacao(const QByteArray &pem);

// The only entry names a package may carry: the program it brings, by its name with or
// without ".exe", and "<pacote>.versao" holding the version it brings (signed with the rest
// of the package). No folders.
QStringList NomesPermitidosPacote(const QString &pacote);
// The version a package's "<pacote>.versao" names; empty when it has none that reads as one.
QString VersaoAssinadaPacote(const QString &arquivoZip, const QString &pacote);
// The first entry of the archive outside the list (or why it cannot be read); empty when all
// are allowed.
QString NomeRecusadoPacote(const QString &arquivoZip, const QStringList &permitidos);

struct ServicosAtualizacao {
    // The published version of a catalogue key; empty when it cannot be read.
    std::function<QString(const QString &chave)> versaoPublicada;
    // Runs the updater with its arguments; false with its reason in `erro` when the package's
    // program could not be put in place.
    std::function<bool(const QString &programa, const QStringList &argumentos, QString &erro)> iniciarAtualizador;
};
// By default the version is read from the central catalogue when its host is set, else it is the
// first word of "/public/desktop/<chave>.versao" on the maker's file
// server, and the updater is run and waited for (it only copies a file).
ServicosAtualizacao &ServicosDeAtualizacao();
// Empty without a file server address, or when the file cannot be read.
QString VersaoPublicadaFabricante(const QString &chave);

// The updater that comes with the program, in the installation folder (./run.sh installs both).
QString ProgramaAtualizador();
// The program the updater replaces: `zelvar` of the installation folder.
QString ProgramaInstalado();

// The version a package installed, as its signed ".versao" said, kept beside the program as
// "<programa>.versaoinstalada" (by the updater for `zelvar`, by the sibling refresh for the
// others): what was installed is known even when the program answers another version, so one
// package never installs twice. Empty when none was recorded.
QString VersaoInstalada(const QString &programa);
bool GravarVersaoInstalada(const QString &programa, const QString &versao);

enum class ResultadoAtualizacao {
    NaoVerificada,  // no published version could be read
    JaMaisNova,     // the running version is not older
    Prossegue,      // a newer version was not installed (told to the user); the program goes on
    Encerrar,       // handed to the updater: the program ends
};
// The update's steps; each progress line goes to `andamento`.
ResultadoAtualizacao ExecutarAtualizacao(const QString &chave, const QString &versaoAtual, const QString &pacote,
                                         const std::function<void(const QString &)> &andamento);
// Refreshes the sibling programs of the family (not the running one), each from its checked
// package, unpacked into the installation folder: one that is missing; one whose installed
// version is recorded, only when the version published and the one its package signs are newer;
// one installed before versions were recorded, when dated 2024 or earlier.
void AtualizarProgramasIrmaos(const QString &chaveAtual);
// The automatic update. True: the program goes on (no newer version, or nothing could be
// checked, or a download or unpacking failed: the running version stays). False: the program
// must end, because a package was handed to the updater; the caller closes the session first.
bool AtualizaVersao(const QString &chave, const QString &versaoAtual, const QString &pacote);

}  // namespace zv
