/*
 * Holds program-wide strings; the currency names start as singular and plural reais.
 */
#include "core/variaveisglobais.h"

namespace zv {

QString ApelidoUsuario;
QString MoedaSingular = QStringLiteral("REAL");
QString MoedaPlural = QStringLiteral("REAIS");

}  // namespace zv
