#pragma once
// The text viewer of plain-text reports: shows a memo or a file of txt/, names the printer
// that will be used and prints the text through a template, the text-report printer or raw.
#include "platform/ui/zvform.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QFrame;

namespace zv {

class TShowMemoForm : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TShowMemoForm(QWidget *parent = nullptr);

    QFrame *PnMemo, *PnRodape;
    QLabel *LbExibeRelatorio, *LbImpressora;
    QPushButton *BtImprime, *BtSaida;
    QPlainTextEdit *Memo;

    // Fills the window; shows it modally unless `mostrar` is false (tests call the rest).
    void ExecutarShowMemo(const QStringList *memo, const QString &arquivo, const QString &alinhamento,
                          const QString &titulo, const QString &tipoImpressora, const QString &modelo,
                          const QString &origem, const QString &delegar, bool mostrar = true);
    void BtImprimeClick();
    void BtSaidaClick();

    QString TipoImpressora, NomeModelo, Delegar;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

// Printer types printed through the text-report printer; any other prints raw.
bool ImpressoraTextoRelatorio(const QString &tipo);

// The viewer as the program opens it (the mostrarMemo service).
void ExecutarMostrarMemo(const QStringList *memo, const QString &arquivo, const QString &alinhamento,
                         const QString &titulo, const QString &tipoImpressora, const QString &modelo,
                         const QString &origem, const QString &delegar);

}  // namespace zv
