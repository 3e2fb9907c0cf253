#pragma once
// "Inclusão de Atividade": a small dialog in which a user registers an urgent activity for a
// responsible, with the creator's closed step and the responsible's open one.
#include "platform/ui/zvform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zv {

namespace ui { class ZvPainel; }

class TZelvarMegafone : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TZelvarMegafone(QWidget *parent = nullptr);

    ui::ZvPainel *PnGeral, *PnTitulo;
    QLabel *LbTituloForm, *LbTitulo, *LbResponsavel, *LbDescricao;
    QLineEdit *TituloAtividade, *IncluirResponsavel;
    QPlainTextEdit *IncluirDescricaoProblema;
    QCheckBox *CkPrivado;
    QPushButton *SigaInclusao, *SaidaInclusao;
    QToolButton *BtFechar;  // flat, no action

    // "&Siga". Run by the button (a sender) the dialog stays open for the next activity;
    // without a sender it closes after registering. A missing field cancels silently (EAbort)
    // after its message.
    void SigaInclusaoClick(QObject *Sender = nullptr);
    void SaidaInclusaoClick();
    // Entering the responsible opens the drop-down list of users under it.
    void IncluirResponsavelEnter();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;

private:
    void ReiniciarAlertaSaida();
};

}  // namespace zv
