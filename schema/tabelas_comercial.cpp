/*
 * Hands back an empty span, so this group adds no tables.
 */
#include "schema/genericodb.h"

namespace zv {

std::span<const DefinicaoTabela> DefinicoesComercial() {
    return {};
}

}  // namespace zv
