#pragma once
// The size/colour grid balance of a product: the balance of one grid row from its movements,
// and the window "Saldo de grade" listing a product's grid rows with their balances.
#include "platform/ui/zvform.h"

#include <QtCore/QString>

class QLabel;
class QTableWidget;
class QToolButton;

namespace zv {

// The balance of the grid row (grade.recno): what came in less what went out. Quotes ("3")
// move nothing, the types of "0158AP6MU" (and an empty type) go out, a production item ("Z")
// comes in once concluded, every other type comes in.
double SaldoGrade(const QString &grade);

class TEstoqueGradeSaldo : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TEstoqueGradeSaldo(QWidget *parent = nullptr);

    QLabel *LbEmpresa, *LbDescricao, *LbSaldo;
    QTableWidget *DbgGradeNovo;
    QToolButton *BtRelatorio, *PreContaSaida;

    QString Empresa, Codigo, SaldoProduto;
    double TotalGrade = 0;

    // Fills the window with the product's grid rows and shows it modally; false (with the
    // message) when the product has no grid movements.
    bool MontaGrade(const QString &recno, const QString &empresa, const QString &codigo, const QString &descricao,
                    const QString &saldo);
    // Fills without showing; false when there is nothing to show.
    bool Preencher(const QString &recno, const QString &empresa, const QString &codigo, const QString &descricao,
                   const QString &saldo);
    void BtRelatorioClick();
    void PreContaSaidaClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
};

}  // namespace zv
