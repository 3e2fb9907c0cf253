#pragma once

class QString;

namespace zv {

// The activity module's screens: the organizer, opened from the tool bar.
void InstalarCrm();

// The organizer on one ticket, for the visit agenda and the statistics: an open organizer
// comes to the front, a closed one is created; the number goes into the filter before the
// entry, and with trocarVista the view switches once more afterwards.
// The organizer on the logged user's activities (with pendentes, the unfinished ones); an open
// organizer only comes to the front.
void AbrirOrganizerUsuario(bool pendentes);

void MostrarOrganizerNumero(const QString &numero, bool trocarVista);

}  // namespace zv
