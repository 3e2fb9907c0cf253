#pragma once
// The one Windows-1252 codec of the system: every file it writes for other programs
// (the tax file, text reports, e-mail parts) goes through here. Qt 6.4 has none.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringView>

namespace zv {

// A character outside Windows-1252 becomes "?".
QByteArray ParaCp1252(const QString &texto);
// Appends the encoded text to `destino` without a temporary (the tax file's hot path).
void AnexarCp1252(QByteArray &destino, QStringView texto);
QString DeCp1252(const QByteArray &bytes);

// Text kept as bytes (a blob column): the program writes it as UTF-8; bytes that are not valid
// UTF-8 are rows written in Windows-1252 before that, and are read as such.
QString TextoDeBytes(const QByteArray &bytes);

}  // namespace zv
