#pragma once
// The CNPJ look-up: the public registration data of a company, fetched over HTTPS from the
// service whose address is set for the installation, shown in a small form and copied into
// the empty fields of the record that asked.
#include "platform/ui/zvform.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QLineEdit;

namespace zv {
namespace sql {
class Dataset;
}

// The service's answer, already checked: texts without control characters, cut to the
// columns they go to; "uf" two letters, "cep" digits and separators only.
struct RespostaCnpj {
    QString status, message, tipo, nome, data_situacao, fantasia, logradouro, numero, complemento, bairro,
        municipio, uf, cep, situacao;
};
// False (with the reason) for a body that is no JSON object.
bool LerRespostaCnpj(const QByteArray &corpo, RespostaCnpj &resposta, QString &erro);

// Where the service is: the base address (scheme and host, "https://..."), and optionally the
// file of the authorities that sign its certificate. Read from ZV_CNPJ_SERVICO and
// ZV_CNPJ_CA when not set here.
QString &EnderecoServicoCnpj();
QString &CertificadosServicoCnpj();

// Copies an answer into the current record (edited when browsing): legal and trade names only
// when empty, cut to 60; the address; the CEP as 5 digits, "-", 3; the state name of the
// code; the complement for customers only.
void CopiarRespostaCnpj(const RespostaCnpj &resposta, sql::Dataset &registro, const QString &tabela);

class TFormConsultaCnpj : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFormConsultaCnpj(QWidget *parent = nullptr);

    QLineEdit *EditCNPJ, *EditRazaoSocial, *EditTipo, *EditFantasia, *EditEndereco, *EditNumero, *EditComplemento,
        *EditBairro, *EditCidade, *EditUF, *EditCEP, *EditSituacao, *EditAbertura;

    // Queries the service for the digits; true when it answered "OK" (the edits hold it).
    bool ConsultarCnpj(const QString &digitos);
    // Shows the form with the CNPJ and, when it closes, copies what it holds into the record.
    void ConsultarCnpjCadastro(const QString &cnpj, sql::Dataset *registro, const QString &tabela);
    void BtConsultaCnpjConsultarClick();

private:
    RespostaCnpj m_resposta;
    bool m_respondeu = false;
};

}  // namespace zv
