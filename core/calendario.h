#pragma once
// The calendar date picker: a month calendar beside a year spinner and twelve month buttons,
// opened under a date field; the chosen date goes back into the field.
#include "platform/ui/zvform.h"

#include <QtCore/QDate>

class QCalendarWidget;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zv::sql {
class Field;
}

namespace zv {

class TCalendario : public ui::ZvForm {
    Q_OBJECT
public:
    // The target is the edit or, without one, the field.
    TCalendario(QLineEdit *edicao, sql::Field *campo, QWidget *pai = nullptr);
    void MudaMes(int mes);
    void AnoCalendarioChange(int ano);
    void BtOkClick();
    QDate Data() const;

    QWidget *PnCalendario;
    QCalendarWidget *CalendarioData;
    QSpinBox *AnoCalendario;
    QPushButton *BtOk, *BtEsc;
    QPushButton *Meses[12];  // Janeiro ... Dezembro

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void done(int resultado) override;

private:
    // The date made of the day shown, the month and the year; the day steps back to the
    // month's last day; day 1 when even that is no date.
    void MoverPara(int mes, int ano);
    QLineEdit *m_edicao;
    sql::Field *m_campo;
};

// Where the window goes: under the given point when it fits, pulled back inside the screen when
// it does not; centred when no top is given (top 0).
QPoint PosicaoCalendario(const QSize &tela, const QSize &painel, int topo, int esquerda);

// Opens the picker modally for the edit or the field, at the screen position given.
void AbrirCalendario(QLineEdit *edicao, sql::Field *campo, int topo, int esquerda);
// The screen position right under a control, for AbrirCalendario.
void AbrirCalendarioSob(QLineEdit *edicao, QWidget *junto);

}  // namespace zv
