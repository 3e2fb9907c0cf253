#pragma once
// The stock-registration window as the production screen and the table editor open it: the
// product's code and company in its filters. It does nothing more; Esc or "Fechar" closes it.
#include "platform/ui/zvform.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QStatusBar;
class QTabWidget;
class QToolButton;

namespace zv {

class TEstoqueCadastro : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TEstoqueCadastro(QWidget *parent = nullptr);

    QToolButton *Incluir, *BtFechar;
    QLabel *ImEmpresaEstoque, *LbEmpresaFiltro, *LbMetodo;
    QLineEdit *RecnoFiltro, *CodigoFiltro;
    QWidget *PnFiltro;
    QTabWidget *PgCadastro;
    QWidget *PgFiscal;
    QStatusBar *StatusBar;
    QListWidget *LbEmpresas, *CkEmpresas;

    // Ticks the company in the check list (added when missing).
    void MarcarEmpresa(const QString &empresa);
    void FiltroSigaClick() {}
    void ImEmpresaEstoqueClick() {}
    void Executar() {}

protected:
    void keyPressEvent(QKeyEvent *evento) override;
};

// Opens the window on a product's code (or record number) and company, modally.
void AbrirEstoqueCadastro(const QString &codigo, const QString &recno, const QString &empresa);

}  // namespace zv
