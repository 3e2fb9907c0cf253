/*
 * Contributes no table definitions: the span it returns is empty.
 */
#include "schema/genericodb.h"

namespace zv {

std::span<const DefinicaoTabela> DefinicoesCadastros() {
    return {};
}

}  // namespace zv
