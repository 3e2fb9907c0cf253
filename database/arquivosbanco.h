#pragma once
// The settings files of the start-up folder that say where the databases are and how to
// reach them: zelvar.ini (station role), zelsql.ini (scrambled account), engene.ini
// (storage engine). Plain Windows-1252 text, one item a line.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace zv {

// Lines of a text file, without line ends; empty when the file cannot be read.
QStringList LerLinhasArquivo(const QString &caminho);
QString LerPrimeiraLinha(const QString &caminho);
// Writes the lines with CR LF; false when the file could not be written. A file replaced keeps
// its mode (a new one is 0644). The file is replaced
// whole: the lines go to a new file in the same folder, flushed to the disk and renamed over
// the old one, so a crash leaves either the old file or the new one, never a cut one.
bool GravarArquivoTexto(const QString &caminho, const QStringList &linhas);
// The same for a file holding credentials: readable by its owner only (0600) from the
// moment it exists.
bool GravarArquivoReservado(const QString &caminho, const QStringList &linhas);
// The first character of the text that a Windows-1252 file cannot hold exactly (it would come
// back as "?"); empty when every one fits. A secret with such a character is refused as typed.
QString CaractereForaCp1252(const QString &texto);
// A file of secrets or keys is trusted only while no one else can change it (a secret also
// while no one else can read it) and its owner can read it; never through a link: false for a
// missing file too. The check is made on the opened file.
enum class Reserva { SoEscrita, LeituraEEscrita };
bool ArquivoReservado(const QString &caminho, Reserva reserva = Reserva::LeituraEEscrita);
// Why the file is not trusted (missing, not a plain file, another user's, its mode), in
// Portuguese; empty when it is.
QString MotivoArquivoNaoReservado(const QString &caminho, Reserva reserva = Reserva::LeituraEEscrita);
// Reads a trusted file through the very descriptor that was checked (opened without following
// a link), so the file read is the file checked; false with why (as above) otherwise.
bool LerArquivoReservado(const QString &caminho, Reserva reserva, QByteArray &conteudo, QString *motivo = nullptr,
                         qint64 maximo = 1024 * 1024);
// Bytes as they are, replaced whole as above; `modo` the permission bits of the new file.
bool GravarArquivoAtomico(const QString &caminho, const QByteArray &bytes, unsigned modo = 0644);
// Creates the file whole with the bytes only when there is none: a file already there (also one
// made meanwhile by another process) is left as it is.
enum class ResultadoExclusivo { Gravado, JaExistia, Falhou };
ResultadoExclusivo GravarArquivoExclusivo(const QString &caminho, const QByteArray &bytes, unsigned modo = 0600);
// Creates the folder and any missing parent; the folders it creates are its owner's only (0700).
// True when the folder exists afterwards.
bool CriarPastaReservada(const QString &pasta);
// Test seam: run after the new file is on the disk and before the rename (a test stops the
// process there). None by default.
using GanchoAntesDeRenomear = void (*)(const QString &temporario);
GanchoAntesDeRenomear DefinirGanchoAntesDeRenomear(GanchoAntesDeRenomear gancho);

// zelvar.ini: missing, present but unreadable or without a first line, or holding one.
enum class EstadoZelvarIni { Ausente, Ilegivel, Vazio, Valido };
EstadoZelvarIni LerZelvarIni(QString *linha = nullptr);
// While a line is set, LerZelvarIni answers with it in place of the file: the set-up form tries
// new settings before it writes them. std::nullopt goes back to the file.
void DefinirZelvarIniEmTeste(const std::optional<QString> &linha);
// The notice for an unreadable or empty zelvar.ini (empty text for the other states).
QString MensagemZelvarIni(EstadoZelvarIni estado);

// The scrambler of zelsql.ini: three decimal digits a character (its Windows-1252 code).
QString CodificarSenhaSql(const QString &texto);
QString DecodificarSenhaSql(const QString &texto);

// zelsql.ini in its two-line form: "senha:" + scrambled password, "usuario:" + scrambled user.
bool GravarZelsqlIni(const QString &senha, const QString &usuario);

// The company database: the start-up folder's name, lower case, cut to 30 characters
// (only letters, digits and "_" kept, as it names a database in statements).
QString NomeBancoEmpresa();
QString NomeBancoTemporario();  // its "tmp" twin
// The scratch database where the exchange's capture and reception load archives (one per
// installation on a server), and the server lock every exchange holds while it works.
QString NomeBancoCaptura(const QString &bancoEmpresa);
inline constexpr const char *TravaIntercambio = "intercambio";

}  // namespace zv
