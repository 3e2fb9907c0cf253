#pragma once
// The update window and the module frame that opens it.
#include "platform/ui/zvform.h"
#include "shell/frames.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zv {

class TFrmAtualiza : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFrmAtualiza(QWidget *dono = nullptr);
    void BtAtualizarClick();
    // Progress lines, one per line.
    QStringList Avisos() const;

    QWidget *PnGeral;
    QLabel *ImAtualiza;
    QPushButton *BtAtualizar, *BtSaida;
    QPlainTextEdit *MnAvisos;

private:
    void Linha(const QString &texto);
    QStringList m_linhas;
};

class TFrameMenuAtualiza : public TFrameMenuUmBotao {
    Q_OBJECT
public:
    explicit TFrameMenuAtualiza(QWidget *dono = nullptr);
    void MontaMenu() override;
    void BtAtualizaClick();

    QToolButton *BtAtualiza;
};

// Installs "TFrmAtualiza" and "TFrameMenuAtualiza" in the shell's tables.
void RegistrarAtualizacao();

}  // namespace zv
