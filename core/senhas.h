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
// True when the stored value is in the form CodificarSenha writes.
bool SenhaEmResumo(const QString &guardada);
// The stored form of older versions, only read so that a row not yet converted still opens
// once: the decimal codes of the typed characters, each digit turned into an upper-case letter
// by its position, cut to the length (20; 10 in still older rows).
QString CodificarSenhaAntiga(const QString &senha, int tamanho);

}  // namespace zv
