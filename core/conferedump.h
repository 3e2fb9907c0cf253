#pragma once
// The check a table's SQL export passes before it is restored: every statement must be one the
// dump tool writes for that one table (drop, create, lock, insert of plain values, keys on and
// off, session settings). Anything else, a client command, another table or database, a
// function call among the values, refuses the whole file.
#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace zv {

// True when the text creates and fills only `tabela`; otherwise the first refused statement in `erro`.
// With `linhas`, the number of rows its inserts carry.
bool ConferirExportacaoTabela(const QByteArray &texto, const QString &tabela, QString &erro,
                              qint64 *linhas = nullptr);

// True when the text ends as the dump tool ends a whole export (its closing session settings):
// an export cut short anywhere before its last line does not.
bool ExportacaoTerminaComoDump(const QByteArray &texto);

}  // namespace zv
