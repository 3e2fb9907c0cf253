#pragma once
// Document validator: CNPJ, CPF, state abbreviation, state registration and postal code.
// QtCore only, so the tax-file writer's checks can use it through an adapter.
#include <QtCore/QString>

#include <stdexcept>

namespace zv {

enum TZvTipoDocto { docCNPJ, docCPF, docUF, docInscEst, docCEP };

class EZvValidadorErro : public std::runtime_error {
public:
    explicit EZvValidadorErro(const QString &mensagem);
};

class TZvValidador {
public:
    bool RaiseExcept = true;    // an invalid document raises EZvValidadorErro with Msg
    bool PermiteVazio = false;  // an empty document is valid
    TZvTipoDocto TipoDocto = docCNPJ;
    QString Documento;
    QString Complemento;        // the state, for docInscEst and docCEP

    // True when Documento is valid for TipoDocto; Msg() tells why when it is not.
    bool Validar();
    QString Msg() const { return m_msg; }

private:
    QString m_msg;
};

// Each answers whether the text is valid; formatting characters (blank . - / , ( )) are ignored.
bool CNPJValido(const QString &cnpj);  // numeric or, from 2026, alphanumeric
bool CPFValido(const QString &cpf);
bool UFValida(const QString &uf);  // exactly one of the 27 abbreviations, in capitals
bool InscricaoEstadualValida(const QString &inscricao, const QString &uf);  // "ISENTO" too
bool CEPValido(const QString &cep, const QString &uf);              // empty uf: any postal code

}  // namespace zv
