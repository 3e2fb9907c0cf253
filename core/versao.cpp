/*
 * Joins four version constants into one text, zero-padding the second to two digits and the third
 * to three.
 */
#include "core/versao.h"

namespace zv {

QString ObterVersaoPrograma() {
    return QStringLiteral("%1.%2.%3-%4")
        .arg(ZV_VERSAO_MAIOR)
        .arg(ZV_VERSAO_MENOR, 2, 10, QLatin1Char('0'))
        .arg(ZV_VERSAO_REVISAO, 3, 10, QLatin1Char('0'))
        .arg(ZV_VERSAO_BUILD);
}

}  // namespace zv
