// How the running program reaches the supplier register: the module form list and the table
// dispatcher's "fornec".
#include "core/direitos.h"
#include "core/editartabela.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "partners/CadFornecedor.h"
#include "partners/ConsultaCnpj.h"
#include "partners/RegrasFornecedor.h"
#include "platform/sql/dataset.h"
#include "shell/frames.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace zv {

// Connects the supplier register to the program by filling three shared hooks: the module form
// list, the CNPJ look-up used by LbCnpjClick, and the table editor. The editor is chained: the new
// one takes "fornec" and keeps the former in a shared holder, filled only once DefinirEditorTabela
// returns it.
void InstalarFornecedor() {
    FormulariosModulos().insert(QStringLiteral("TCadastroFornecedor"), [] {
        AbrirCadastroFornecedor(QString(), EmpresaAtual, QStringLiteral("M"), nullptr);
    });
    ServicosCadastroFornecedor().ConsultarCnpj = [](const QString &cnpj, sql::Dataset &fornecedor) {
        TFormConsultaCnpj form;
        form.ConsultarCnpjCadastro(cnpj, &fornecedor, QStringLiteral("fornec"));
    };
    // "fornec" opens the register; every other table goes on to the editor installed before.
    auto anterior = std::make_shared<EditorTabela>();
    *anterior = DefinirEditorTabela([anterior](const QString &tabela, const QString &modo, const QString &direito,
                                               int indice, const QString &valor, QWidget *origem) {
        if (tabela.compare(QLatin1String("fornec"), Qt::CaseInsensitive) != 0) {
            // If no editor was installed before, the holder is empty and a request for another
            // table does nothing.
            if (*anterior) (*anterior)(tabela, modo, direito, indice, valor, origem);
            return;
        }
        // An empty right means that no check is asked for, and the register opens directly.
        if (!direito.isEmpty() && !VerificarDireito(direito, false)) {
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", você não tem direito a ver essa tabela, fale com seu SUPERVISOR !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), 0, origem);
            return;
        }
        AbrirCadastroFornecedor(valor, EmpresaAtual, modo, nullptr);
        if (origem) origem->setFocus();
    });
}

}  // namespace zv
