/*
 * Returns an empty span; this group defines no tables.
 */
#include "schema/genericodb.h"

namespace zv {

std::span<const DefinicaoTabela> DefinicoesSegmentos() {
    return {};
}

}  // namespace zv
