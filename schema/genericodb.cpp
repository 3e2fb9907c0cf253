#include "schema/genericodb.h"

#include <vector>

namespace zv {

TGenericoDb *GenericoDb = nullptr;

TGenericoDb::TGenericoDb() = default;

TGenericoDb::~TGenericoDb() {
    if (GenericoDb == this) GenericoDb = nullptr;
}

void TGenericoDb::DataModuleCreate() {}

void TGenericoDb::TransfereDireitoAntigo() {}

std::span<const DefinicaoTabela> TGenericoDb::Definicoes() {
    static const std::vector<DefinicaoTabela> todas = [] {
        std::vector<DefinicaoTabela> v;
        for (auto area : {DefinicoesConfiguracao(), DefinicoesComercial(), DefinicoesCadastros(),
                          DefinicoesFiscal(), DefinicoesSegmentos(), DefinicoesEstacao()})
            v.insert(v.end(), area.begin(), area.end());
        return v;
    }();
    return todas;
}

}  // namespace zv
