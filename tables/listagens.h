#pragma once
// The table editor's printouts: the portrait and landscape listings chosen by a listing key,
// the packing of small tables two or four records to a printed line, and the routines the
// print panel dispatches to. The editor's own methods (ImprimirClick, SigaImprimirClick,
// ImpressaoGenerica...) live in tables/listagem*.cpp; these are the pieces a test can reach.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace zv {

namespace sql {
class Dataset;
}

// A number as the listings write it: thousands separators, decimal comma, the decimals given.
QString NumeroListagem(double valor, int decimais);

// How a table of the generic dataset is packed: records per printed line (2 or 4) and the
// listing key; false for a table that is not packed.
bool EmpacotamentoTabela(const QString &tabela, int &porLinha, QString &chave);
// The slot texts of the dataset's current record for a packed table (one or two texts).
QStringList TextosEmpacotados(const QString &tabela, const sql::Dataset &ds);
// Packs the rows of `origem`, from the first, into `destino` (open on the work table):
// `porLinha` records per row, each filling 4 / porLinha slots with `textos` of its record.
// The rows are written in order; false when one could not be written.
bool Empacotar(sql::Dataset &origem, sql::Dataset &destino, int porLinha,
               const std::function<QStringList(const sql::Dataset &)> &textos);

// The unit price of a kit row: its own value when above zero, else the product's price of
// the kind the price type begins with ("1" sale, "2" promotion, "3" resale, "4" resale
// promotion) in the row's company; `anterior` when the type names none.
double PrecoItemKit(const QString &valor, const QString &tipoPreco, const QString &empresa,
                    const QString &codigoProduto, double anterior);

// A column sum of a table of the shared database under the editor's filter in force (its
// criteria and bound values); 0 when nothing matches or the query fails.
double SomaComFiltro(const QString &expressao, const QString &tabela);

// The statement of the analytic cost-centre / chart-of-accounts scratch table.
QString SqlTabelaAnalitica(const QString &nome, bool centros);

}  // namespace zv
