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

// Writes the stored form of the password into the user's row (vendedor by recno), whole: a
// column narrower than the form is widened first, a value that would still not fit is not
// written, and what the server kept is read back. The reason when it was not written; empty
// when it was.
QString GravarSenhaVendedor(const QString &recno, const QString &senha);

// The installation's master password: only its digest, in "senhamestra.ini" of the start-up
// folder, readable by its owner only. There is none unless support sets one.
QString ArquivoSenhaMestra();
// The stored digest; empty when the file is missing, in another form, or readable by others.
QString LerSenhaMestra();
// Sets it (an empty text removes it); false when the file could not be written or removed.
bool GravarSenhaMestra(const QString &senha);

}  // namespace zv
