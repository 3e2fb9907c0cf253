/*
 * Answers the tax-file writer's questions about documents by passing each one, with its document
 * type, through one helper that fills a TZvValidador and returns its verdict.
 */
#include "platform/fiscal/validadorsped.h"

#include "platform/fiscal/validador.h"

namespace zv {

namespace {

// As the writer's checks ask: no exception, an empty document is not valid.
bool Validar(TZvTipoDocto tipo, const QString &documento, const QString &complemento = QString()) {
    // A new validator for each question carries no text or message over to the next, so one const
    // TZvValidadorSped can serve a whole generation.
    TZvValidador validador;
    validador.RaiseExcept = false;
    validador.PermiteVazio = false;
    validador.TipoDocto = tipo;
    validador.Documento = documento;
    validador.Complemento = complemento;
    return validador.Validar();
}

}  // namespace

bool TZvValidadorSped::CNPJValido(const QString &cnpj) const { return Validar(docCNPJ, cnpj); }
bool TZvValidadorSped::CPFValido(const QString &cpf) const { return Validar(docCPF, cpf); }
bool TZvValidadorSped::UFValida(const QString &uf) const { return Validar(docUF, uf); }
bool TZvValidadorSped::IEValida(const QString &inscricao, const QString &uf) const {
    return Validar(docInscEst, inscricao, uf);
}
bool TZvValidadorSped::CEPValido(const QString &cep, const QString &uf) const { return Validar(docCEP, cep, uf); }

}  // namespace zv
