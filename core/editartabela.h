#pragma once
// The table editor's dispatcher: opens the editing window of a table. The editor installs
// itself at start-up; until it does, the call says that it is not there.
#include <QtCore/QString>

#include <functional>

class QWidget;

namespace zv {

using EditorTabela = std::function<void(const QString &tabela, const QString &modo, const QString &direito,
                                        int indice, const QString &valor, QWidget *origem)>;
EditorTabela DefinirEditorTabela(EditorTabela editor);  // returns the one it replaces

void EditarTabela(const QString &tabela, const QString &modo, const QString &direito, int indice,
                  const QString &valor, QWidget *origem);

}  // namespace zv
