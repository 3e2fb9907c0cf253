#pragma once
// Field checks the block writers run before they write a register. Each answers true when the
// value is acceptable. The document checks ask the document validator, which the writer gets
// from outside through TZvValidadorDocumentos (the writer links nothing but QtCore).
#include <QtCore/QString>

namespace zv::sped {

class TZvValidadorDocumentos {
public:
    virtual ~TZvValidadorDocumentos() = default;
    // Empty values are not accepted here: the checks decide what empty means.
    virtual bool CNPJValido(const QString &cnpj) const = 0;
    virtual bool CPFValido(const QString &cpf) const = 0;
    virtual bool UFValida(const QString &uf) const = 0;
    virtual bool IEValida(const QString &inscricao, const QString &uf) const = 0;
    virtual bool CEPValido(const QString &cep, const QString &uf) const = 0;
};

// Installs the validator the checks ask (not owned; nullptr removes it). Without one the writer
// cannot judge documents and the document checks accept every value.
void DefinirValidadorDocumentos(const TZvValidadorDocumentos *validador);
const TZvValidadorDocumentos *ValidadorDocumentos();

bool ValidarCNPJ(const QString &cnpj);                       // empty is acceptable
bool ValidarCPF(const QString &cpf);                         // empty is acceptable
bool ValidarUF(const QString &uf);
bool ValidarIE(const QString &inscricao, const QString &uf);  // empty goes to the validator
bool ValidarCEP(const QString &cep, const QString &uf);
bool ValidarCodMunicipio(int codigo);                         // IBGE municipality code or 9999999
// The code as stored: seven digits that ValidarCodMunicipio takes ("ABC" is not read as 0).
bool ValidarTextoCodMunicipio(const QString &codigo);
bool PaisBrasil(const QString &codPais);                      // COD_PAIS "1058" or "01058"
bool ValidarCodigoDoisDigitos(const QString &codigo);         // exactly "00" .. "99"
bool ValidarCodConsumo(const QString &modelo, const QString &classe);
QString CompletarZeros(const QString &texto, int tamanho);   // left-padded with "0"
// The text without blanks, "(", ")", ",", "-", "." and "/" (codes typed with punctuation).
QString LimparTexto(const QString &texto);

}  // namespace zv::sped
