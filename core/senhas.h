#pragma once
// User passwords: kept as salted PBKDF2-SHA256 digests, never as the typed text.
#include <QtCore/QString>

namespace zv {

// The stored form of a typed password: "pbkdf2-sha256$<rounds>$<salt>$<digest>" (base64),
// a new salt each time. The length argument of the callers is not used: the stored form has
// its own size (the password columns are wide enough for it).
QString CodificarSenha(const QString &senha, int tamanho = 20);
// True when the typed password matches the stored form. An empty or unknown stored form
// matches nothing.
bool ConferirSenha(const QString &senha, const QString &guardada);

}  // namespace zv
