#pragma once
// The document validator as the tax-file writer asks it. Install it once before a generation:
//   static const zv::TZvValidadorSped validador;
//   zv::sped::DefinirValidadorDocumentos(&validador);
#include "sped/writer/ZvTXTUtils.h"

namespace zv {

class TZvValidadorSped final : public sped::TZvValidadorDocumentos {
public:
    bool CNPJValido(const QString &cnpj) const override;
    bool CPFValido(const QString &cpf) const override;
    bool UFValida(const QString &uf) const override;
    bool IEValida(const QString &inscricao, const QString &uf) const override;
    bool CEPValido(const QString &cep, const QString &uf) const override;
};

}  // namespace zv
