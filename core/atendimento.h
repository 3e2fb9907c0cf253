#pragma once
// Opening an activity (a ticket of table atendcli) routed to its kind's responsible, with
// one step in andamat for the responsible and one for each follower of the kind.
#include <QtCore/QString>

namespace zv {

// Opens the activity numbered `numero` (from GerarNumeroDocumento "AT"). Blank arguments take
// their defaults: opener the logged user, responsible the kind's own ("VARLEDO" when the kind
// has none or is new), total 0, company the current one. A dismissed or absent responsible
// gives way to "Varledo". The deadline is a "dd/mm/yyyy hh:mm:ss" text. Shows nothing but a
// failure of the responsible's steps; steps are written only when the activity was.
void AbrirAtendimento(const QString &numero, const QString &atividade, const QString &prioridade,
                      const QString &sistema, const QString &versao, const QString &cliente,
                      const QString &contato, const QString &problema, const QString &objeto,
                      const QString &prazo, const QString &atendente, const QString &responsavel,
                      const QString &total, const QString &empresa);

// The sector name of a user in vendedor (letter case as stored); empty when unknown.
QString SetorDoUsuario(const QString &apelido);

}  // namespace zv
