#pragma once
// The settings files of the start-up folder that say where the databases are and how to
// reach them: zelvar.ini (station role), zelsql.ini (scrambled account), engene.ini
// (storage engine). Plain Windows-1252 text, one item a line.
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zv {

// Lines of a text file, without line ends; empty when the file cannot be read.
QStringList LerLinhasArquivo(const QString &caminho);
QString LerPrimeiraLinha(const QString &caminho);
// Writes the lines with CR LF; false when the file could not be written.
bool GravarArquivoTexto(const QString &caminho, const QStringList &linhas);
// The same for a file holding credentials: readable by its owner only (0600) from the
// moment it exists, replaced whole.
bool GravarArquivoReservado(const QString &caminho, const QStringList &linhas);

// The scrambler of zelsql.ini: three decimal digits a character (its Windows-1252 code).
QString CodificarSenhaSql(const QString &texto);
QString DecodificarSenhaSql(const QString &texto);

// zelsql.ini in its two-line form: "senha:" + scrambled password, "usuario:" + scrambled user.
bool GravarZelsqlIni(const QString &senha, const QString &usuario);

// The company database: the start-up folder's name, lower case, cut to 30 characters
// (only letters, digits and "_" kept, as it names a database in statements).
QString NomeBancoEmpresa();
QString NomeBancoTemporario();  // its "tmp" twin

}  // namespace zv
