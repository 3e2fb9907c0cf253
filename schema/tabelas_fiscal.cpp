/*
 * Yields an empty span, so iterating over this group does nothing.
 */
#include "schema/genericodb.h"

namespace zv {

std::span<const DefinicaoTabela> DefinicoesFiscal() {
    return {};
}

}  // namespace zv
