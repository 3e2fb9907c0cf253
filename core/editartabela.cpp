/*
 * Routes requests to edit a table to a replaceable handler, and shows the user a yellow notice
 * while none is set.
 */
#include "core/editartabela.h"

#include "base/mensagens.h"
#include "core/variaveis.h"

namespace zv {

namespace {
EditorTabela &Editor() {
    static EditorTabela editor;
    return editor;
}
}  // namespace

// Hands back the editor that was in place, so a caller can restore it afterwards.
EditorTabela DefinirEditorTabela(EditorTabela editor) { return std::exchange(Editor(), std::move(editor)); }

void EditarTabela(const QString &tabela, const QString &modo, const QString &direito, int indice,
                  const QString &valor, QWidget *origem) {
    if (Editor()) {
        Editor()(tabela, modo, direito, indice, valor, origem);
        return;
    }
    MostrarMensagem(ApelidoUsuario + ", o editor de tabelas ainda não está disponível nesta versão !!!",
                    QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
}

}  // namespace zv
