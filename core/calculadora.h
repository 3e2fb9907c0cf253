#pragma once
// The adding-machine calculator with its paper tape: a number is typed and the operator key
// that follows says what to do with it; "=" prints the total with two decimals.
#include "platform/ui/zvform.h"

#include <QtCore/QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zv {

// The machine without its window: display, indicator, tape and the registers, which outlive
// every opening of the window.
struct MaquinaCalculadora {
    QString display = QStringLiteral("0");
    QString indicador;
    QStringList bobina;
    // Registers.
    double acumulador = 0, ultimoOperando = 0, guardado = 0;
    bool novaEntrada = false;
    QString ultimaTecla, ultimaOperacao;

    void Tecla(const QString &k);  // a button or a typed character
    void MaisMenos();
    void Retroceder();
    void Limpar();

private:
    void Operacao(const QString &k);
    void Total();
    void Percentual();
    double Valor() const;
};
MaquinaCalculadora &Calculadora();

class TCalculadora : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TCalculadora(QWidget *pai = nullptr);
    // Passes one key to the machine and shows the result.
    void Teclar(const QString &k);
    void Mostrar();

    QPlainTextEdit *Bobina;
    QLabel *HpOperacao, *HpDisplay;
    QLineEdit *Edit1;
    QPushButton *HpMaisMenos, *HpRetrocede, *HpClear, *HpOff;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

// Opens the calculator (or brings the open one back), cleared; mode "N" without blocking the
// caller, any other modally.
void AbrirCalculadora(const QString &modo);

}  // namespace zv
