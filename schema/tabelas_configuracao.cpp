#include "schema/genericodb.h"

namespace zv {

std::span<const DefinicaoTabela> DefinicoesConfiguracao() {
    return {};
}

}  // namespace zv
