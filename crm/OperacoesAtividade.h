#pragma once
// The organizer's operations on one activity: a new activity, saving and deleting.
// Installed into the organizer's operations by the module.
#include <QtCore/QString>

namespace zv {

class TParlivoOrganizerGestaoAtividade;

void InstalarOperacoesAtividade();

void IncluirAtividade(TParlivoOrganizerGestaoAtividade *form);
void SalvarAtividade(TParlivoOrganizerGestaoAtividade *form);
void ExcluirAtividade(TParlivoOrganizerGestaoAtividade *form);
// The follow-up entry panel; with encaminhar a forward when the user may hand the activity over.
void NovoAndamento(TParlivoOrganizerGestaoAtividade *form, bool encaminhar);

// Who may set an activity's return date: its creator, its responsible (nicknames compared
// whole, in upper case) or a SUPERVISOR.
bool PodeRetornarAtividade(const QString &criador, const QString &responsavel, const QString &usuario,
                           const QString &tipoUsuario);

}  // namespace zv
