#pragma once
// Tools of the price tables and raw-material kits in the table editor: percentage and cost
// adjustments, the import of the stock register, and the copy of a kit to another product.
#include <QtCore/QString>

#include <functional>

namespace zv {

class TTabelasAdmin;

// The typed percentage: a negative value becomes its absolute value, rewritten with two decimals.
double PercentualAjuste(QString &texto);
// The sign of the adjustment: "+" or "-", anything else "+".
QString SinalAjuste(const QString &texto);

// Each writes one price table's items as a whole; false when the write failed (reported).
bool AjustarPrecosPercentual(const QString &tabelaCodigo, double percentual, bool subtrair);
bool AjustarPrecosMargem(const QString &tabelaCodigo);
bool AjustarPrecosCusto(const QString &tabelaCodigo, double percentual);
// Adds the company's products missing from the price table, at their sale and minimum prices.
bool ImportarEstoquePreco(const QString &empresa, const QString &tabelaCodigo);

// Replaces the destination product's components by the source's, all or nothing.
bool ClonarKitPrima(const QString &empresaOrigem, const QString &produtoOrigem, const QString &empresaDestino,
                    const QString &produtoDestino);

// The kit entry points, given the edition word ("Cindora" the restaurant edition).
void EditarKitPrima(TTabelasAdmin &editor, const QString &palavra);
void EditarKit(TTabelasAdmin &editor, const QString &palavra);
// The grid movements of one product of a company ("Movimentação de Grade"), modal with mode "M".
void EditarGradeMovimento(TTabelasAdmin &editor, const QString &empresa, const QString &codigo, const QString &modo);

// The price panel beside the detail grid and the clone panel, built on first use.
void MostrarFerramentasPreco(TTabelasAdmin &editor);
void PrepararClonarKit(TTabelasAdmin &editor);
// The product search that picks the clone's destination (installed by the production module):
// the company, the module, the extra condition and the flag; the chosen code, empty for none.
extern std::function<QString(const QString &empresa, const QString &modulo, const QString &condicao,
                             const QString &flag)>
    EscolherProdutoKit;

}  // namespace zv
