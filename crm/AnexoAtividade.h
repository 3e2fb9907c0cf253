#pragma once
// Files attached to an activity: zipped on the workstation, kept on the company's FTP storage
// and recorded in the attachment table; fetched and unpacked into a folder per activity and
// sender; removed by the sender or the activity's creator.
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtCore/QtGlobal>
#include <QtCore/QStringList>

#include <functional>

namespace zv {

class TParlivoOrganizerGestaoAtividade;

// "AT" + the ticket's digits + "_" + a suffix drawn from `semente` that no attachment of the
// activity has yet.
QString NomeAnexo(const QString &numero, const QStringList &existentes, qint64 semente);
// The receiving folder's last part: customer without accents, ticket without "/", sender, lower
// case; path separators and leading dots cannot leave the attachment folder.
QString PastaRecebimentoAnexo(const QString &cliente, const QString &numero, const QString &remetente);
// The sender or the activity's creator may remove an attachment (case-insensitive).
bool PodeRemoverAnexo(const QString &usuario, const QString &remetente, const QString &criador);

// The background of an attachment grid cell: odd rows (from 1) white, even light blue, read-only
// columns silver, the focused cell yellow.
QColor CorCelulaAnexo(int linha, bool somenteLeitura, bool focada);

// Titles, hidden columns, colours of the attachment grid; the note follows the grid's row and
// is saved when the user leaves it.
void PrepararGradeAnexo(TParlivoOrganizerGestaoAtividade *form);
void PrepararColunasAnexo(TParlivoOrganizerGestaoAtividade *form);
// MemoObsAnexo's edit written into the attachment it belongs to; true when nothing was pending
// or it was saved. A failed write keeps the text in the memo.
bool GravarObsAnexo(TParlivoOrganizerGestaoAtividade *form);
// The note of the current attachment, read from the table, after saving a pending edit.
void MostrarObsAnexo(TParlivoOrganizerGestaoAtividade *form);

// Seams of the dialogs: choosing the file to send, and showing a fetched folder.
std::function<QString(const QString &titulo)> &EscolherArquivoAnexo();
std::function<void(const QString &titulo, const QString &pasta, const QString &arquivo)> &MostrarPastaAnexo();

void BtAtendAnexoEnviarClick(TParlivoOrganizerGestaoAtividade *form);
void BtAtendAnexoTrazerClick(TParlivoOrganizerGestaoAtividade *form);
void BtAtendAnexoExcluirClick(TParlivoOrganizerGestaoAtividade *form);

}  // namespace zv
