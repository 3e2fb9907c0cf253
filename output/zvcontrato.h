#pragma once
// Printing of a customer's contract from one of four contract templates.
#include "platform/ui/zvform.h"

class QComboBox;
class QImage;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {

class TZelvarContrato : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TZelvarContrato(QWidget *parent = nullptr);

    QFrame *PnContrato;
    QLabel *LbTitulo, *LbTituloDoc;
    QComboBox *CbTipoListagem;
    QLineEdit *DocumentoNumero;
    QPushButton *BtDefineImpressora, *BtSiga, *BtSaida;

    // Reads the customer and shows the form modally (`mostrar` false: only reads).
    void AtivarContrato(const QString &recno, bool mostrar = true);
    void CbTipoListagemClick();
    void BtSigaClick();
    void BtDefineImpressoraClick();
    void BtSaidaClick();

    // The customer's columns kept for the print.
    QString Cgc, Empresa, Fantasia;
    // "CGC" when the customer's cgc holds a digit, else "CPF".
    QString TipoPessoa() const;

    // Template of each model, 1 to 4.
    static QString ModeloContrato(int modelo);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    bool Mostrar(int modelo);
    // The picture the print shows as its logo; null when there is none.
    QImage Logotipo(int modelo) const;
};

// Creates the form and runs AtivarContrato (the customer register and account screen call it).
void AtivarContrato(const QString &recno);

}  // namespace zv
