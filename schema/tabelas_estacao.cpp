/*
 * Adds no tables of its own; callers receive an empty span.
 */
#include "schema/genericodb.h"

namespace zv {

std::span<const DefinicaoTabela> DefinicoesEstacao() {
    return {};
}

}  // namespace zv
