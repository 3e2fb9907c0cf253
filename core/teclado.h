#pragma once
// The on-screen keyboard of touch-screen workstations: a letter keyboard or a numeric pad whose
// text goes into the field when confirmed.
#include "platform/ui/zvform.h"

class QLineEdit;
class QPushButton;

namespace zv {

class TGeralTeclado : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TGeralTeclado(QWidget *pai = nullptr);
    // Shows the letter layout (mode "A") or the numeric pad modally; true when confirmed.
    bool Executar(QWidget *controle, int topo, int esquerda, const QString &modo, const QString &nome);
    void Tecla(const QString &k);
    void Siga();
    void Limpar();
    QLineEdit *Entrada() const;

    QWidget *PnLetras, *PnNumeros;
    QLineEdit *MemoTexto, *MemoNumero;
    QPushButton *LetraSiga, *LetraLimpar, *LetraSaida;
    QPushButton *NumeroSiga, *ImagemLimparNumero, *ImagemSaidaNumero, *ImCalculo;

private:
    QWidget *m_controle = nullptr;
    QString m_nome;  // the grid column written, or "senha"
    bool m_letras = true;
};

// Opens only where the workstation uses a touch screen or the caller forces it ("S"); never
// for a combo box. True when the user confirmed.
bool AbrirTeclado(QWidget *controle, int topo, int esquerda, const QString &modo, const QString &forcar,
                  const QString &nome);

}  // namespace zv
