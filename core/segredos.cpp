#include "core/segredos.h"

namespace zv {

namespace {
// Anywhere in the name.
const char *const Contidas[] = {"senha", "password", "passwd", "token", "csc", "segredo", "secret"};
// At the end of the name ("xpass", "ifood_pass", but not "valorrepasse").
const char *const Finais[] = {"pass", "pwd"};
// The whole name, or one part of it between "_" ("pin", "cartao_pin", but not "tppint").
const char *const Palavras[] = {"pin"};
}  // namespace

bool ColunaSecreta(const QString &coluna) {
    const QString nome = coluna.trimmed().remove(QLatin1Char('`')).toLower();
    if (nome.isEmpty()) return false;
    for (const char *c : Contidas)
        if (nome.contains(QLatin1String(c))) return true;
    for (const char *f : Finais)
        if (nome.endsWith(QLatin1String(f))) return true;
    const QStringList partes = nome.split(QLatin1Char('_'));
    for (const char *p : Palavras)
        if (partes.contains(QLatin1String(p))) return true;
    return false;
}

}  // namespace zv
