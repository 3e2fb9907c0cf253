#pragma once
// What the partner registers print and export besides their grids: the e-mail list files and
// the rows of address labels.
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zv {

// The e-mail list file for a typed name: only its base name, inside txt/ of the system
// folder, with ".txt" appended when the name holds none. Empty when no name remains.
QString ArquivoListaEmail(const QString &nome);
// One entry: the name, "<", the address and ">;".
QString EntradaListaEmail(const QString &nome, const QString &email);
// Writes the entries in Windows-1252, all on one line or one per line, replacing the file;
// a missing folder is made. False with the reason in `erro`.
bool GravarListaEmail(const QString &caminho, const QStringList &entradas, bool umPorLinha, QString &erro);

// Labels laid out in rows of `porLinha` labels (held to 1..6); the last row keeps its
// remaining places empty.
QList<QStringList> LinhasDeEtiquetas(const QStringList &etiquetas, int porLinha);

}  // namespace zv
