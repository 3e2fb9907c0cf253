#include "crm/InstalarCrm.h"

#include "core/funcoesform.h"
#include "core/variaveis.h"
#include "crm/QaGestaoAtividade.h"
#include "shell/frames.h"

#include <QtWidgets/QComboBox>

namespace zv {

void InstalarCrm() {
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

}  // namespace zv
