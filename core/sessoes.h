#pragma once
// User sessions in the shared table usuario: one row per user and module, active while
// dataatividade is set and logoff empty, so that a user is not active in one module on two
// machines at once and the rows of users who left abnormally are released.
#include <QtCore/QString>

namespace zv {

// Opens the user's session row of the module after three clean-ups. False: the user is
// active in the module on another machine; the STOP message was shown and ApelidoUsuario
// cleared (the login then cancels itself).
bool AbrirSessaoUsuario(const QString &modulo);
// Deletes the module's run marker and closes the user's row of that module.
void FecharSessaoUsuario(const QString &modulo);
// Releases rows active for longer than 0.0021 day (about 3 minutes).
void LiberarSessoesInativas();
// Deletes the user's inactive rows that name no module.
void RemoverSessoesSemSistema();
// Deletes the rows of modules that are not known: the editions' lists and the running
// module (NomeModulo, or the one given).
void RemoverSessoesDesconhecidas(const QString &moduloAtual = QString());

// True when the module name, in "Primeira Maiuscula" form, is one of the editions' titles or
// the running module.
bool ModuloConhecido(const QString &sistema, const QString &moduloAtual);

}  // namespace zv
