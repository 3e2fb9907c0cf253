#pragma once
// The customer filter as a value: the criteria typed in the filter panel turn into one SQL
// condition and a readable summary, without the form.
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zv {

struct CriteriosCliente {
    // Text criteria in the panel's order (empty: not used).
    QString id, fantasia, nome, tipocli, ativo, contato, cpf, facebook, whatsapp, twitter, planosaude, zona, codigo,
        extra1, extra2, fone, cgc, bairro, email, vendedor, indicacao, midia, atividade, cidade, uf;
    QString rotuloExtra1 = QStringLiteral("Extra 1"), rotuloExtra2 = QStringLiteral("Extra 2");
    bool fisica = false, juridica = false;
    QString desdeInicio, desdeFim;              // "dd/mm/yyyy" as typed
    QString aniversarioInicio, aniversarioFim;  // "dd/mm" as typed
    QStringList empresas;                       // the companies checked
    int empresasVisiveis = 0, empresasGrupo = 0;
};

struct FiltroCliente {
    QString condicao, descricao;
    QString erro;  // a criterion that cannot be used: the text to show, nothing built
    bool fisicaJuridicaLimpas = false;  // both person kinds were checked: both are cleared
};

// The pending clone is listed whatever the criteria.
extern const QString ClausulaClone;

FiltroCliente MontarFiltroCliente(const CriteriosCliente &c);

}  // namespace zv
