#pragma once
// The supplier register's rules that do not need the form: the filter, the rename of a
// supplier in the tables that refer to it by trade name, the delete guard and the look-up of
// another supplier holding a value.
#include "database/trocanome.h"

#include <QtCore/QString>

#include <functional>

namespace zv {
namespace sql {
class Dataset;
}

// The edits of the filter panel, as typed ("dd/mm" for the foundation day and month).
struct FiltroFornecedor {
    QString nome, qualidade, empresa, cnpj, bairro, atividade, cidade, uf, inicio, fim;
};
// Builds the WHERE clause (with its "where ", empty without criteria) and the readable
// summary. Texts are prefix matches whose own "%" and "_" match themselves.
void MontarFiltroFornecedor(const FiltroFornecedor &filtro, QString &condicao, QString &descricao);

// Renames the supplier in products, purchase movements and their history, payables and
// quotations, all in one unit; a failure tells what the tables hold.
ResultadoTrocaNome RenomearFornecedor(const QString &anterior, const QString &novo);

// Why a supplier cannot be deleted (its payables, products or purchase movements); empty when
// it can.
QString MotivoExclusaoFornecedor(const QString &fantasia);

// Deletes the supplier of that row with its contacts and evaluations, in one unit. The delete
// guard is repeated in the statement: a payable, product or purchase movement that another
// station gave it meanwhile keeps it. False when nothing was deleted.
bool ExcluirFornecedor(const QString &recno, const QString &fantasia, const QString &idFornecedor);

// The trade name of another supplier (recno other than `recno`) whose column holds the value
// as typed; empty when none. The column comes from the code.
QString OutroFornecedorCom(const QString &coluna, const QString &valor, const QString &recno);

// The CNPJ look-up fills the supplier being typed; its module installs it.
struct ServicosFornecedor {
    std::function<void(const QString &cnpj, sql::Dataset &fornecedor)> ConsultarCnpj;
};
ServicosFornecedor &ServicosCadastroFornecedor();

}  // namespace zv
