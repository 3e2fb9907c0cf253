#pragma once
// The one Windows-1252 codec of the system: every file it writes for other programs
// (the tax file, text reports, e-mail parts) goes through here. Qt 6.4 has none.
#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace zv {

// A character outside Windows-1252 becomes "?".
QByteArray ParaCp1252(const QString &texto);
QString DeCp1252(const QByteArray &bytes);

}  // namespace zv
