#include "crm/InstalarCrm.h"

#include "core/funcoesform.h"
#include "core/variaveis.h"
#include "crm/OperacoesAtividade.h"
#include "crm/QaGestaoAtividade.h"
#include "shell/frames.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace zv {

void InstalarCrm() {
    InstalarOperacoesAtividade();
    // The tool bar's organizer button: an open organizer only comes to the front; a new one
    // follows the logged user's activities.
    FormulariosModulos().insert(QStringLiteral("TParlivoOrganizerGestaoAtividade"), [] {
        if (auto *aberto = TParlivoOrganizerGestaoAtividade::Instancia()) {
            TrazerFormulario(aberto, Qt::WindowMaximized, true);
            return;
        }
        auto *form = new TParlivoOrganizerGestaoAtividade(FormPrincipal);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->FtAcompanhamento->setEditText(ApelidoUsuario);
        form->MostraTela();
    });
}

void MostrarOrganizerNumero(const QString &numero, bool trocarVista) {
    auto *form = TParlivoOrganizerGestaoAtividade::Instancia();
    if (form) {
        TrazerFormulario(form, Qt::WindowMaximized, true);
    } else {
        form = new TParlivoOrganizerGestaoAtividade(FormPrincipal);
        form->setAttribute(Qt::WA_DeleteOnClose);
    }
    form->FtNumero->setText(numero);
    form->MostraTela();
    if (trocarVista) form->BtAtivoClick();
}

}  // namespace zv
