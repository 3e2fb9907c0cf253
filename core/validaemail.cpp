/*
 * Checks an e-mail field for blankness, forbidden characters and a missing "@", in that order, and
 * shows one message for the first failure.
 */
#include "core/validaemail.h"

#include "core/funcoestexto.h"
#include "core/mensagens.h"
#include "core/variaveis.h"

namespace zv {

bool ValidaEmail(const QString &email, bool obrigatorio) {
    // Trimmed first, because the forbidden list includes the blank.
    const QString texto = email.trimmed();
    if (obrigatorio && texto.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" email não pode ficar em branco !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("Erro"), Cor::Vermelho);
        return false;
    }
    // The comma is in this list but ";" is not, which leaves ";" as the separator between
    // addresses.
    static const QString proibidos = QStringLiteral("ãá àâäõôóòöëéèêïíìúùü/$#!$%^&*()+=|{}[]~?<>,'");
    if (VerificarCaracteresProibidos(texto, proibidos)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" se você quer informar 2 ou mais  emails coloque [ ; ponto e "
                                                        "virgula para separar ] nenhum caracter especial ou acentuado são "
                                                        "permitidos!!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        return false;
    }
    // An optional field left empty passes; the "@" is sought in the text as a whole.
    if (!texto.isEmpty() && !texto.contains(QLatin1Char('@'))) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" formato do email incorreto !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("Erro"), Cor::Vermelho);
        return false;
    }
    return true;
}

}  // namespace zv
