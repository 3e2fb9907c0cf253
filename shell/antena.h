#pragma once
// The exchange panel: the head office sends registers and receives the branches' movement, a
// branch sends its movement and receives the head office's registers, through the FTP area of
// the workstation's settings. Three panels replace one another in one modal window.
#include "platform/ui/zvform.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedLayout;
class QTabWidget;
class QLabel;

namespace zv {

class TAntena : public ui::ZvForm {
public:
    explicit TAntena(QWidget *dono = nullptr);

    // Mode "FILIAL" or "MATRIZ": the page of that side; "LOCAL": the capture page alone.
    // True when data was received.
    bool MostraAntena(const QString &modo);
    void Preparar(const QString &modo);  // the showing part, without exec()

    // The buttons of both pages: checks the settings, then asks the period.
    void BtAntena(const QString &modo);
    void MostraPeriodo();
    void SigaPeriodoClick();
    void SaidaPeriodoClick();
    void EscolheArquivo();
    void EscolheFilial();
    void EscolhaSigaClick();
    QStringList Marcados() const;
    void CbCapturaClickCheck();
    void CapturarWinchesterClick();
    QStringList AreasMarcadas() const;

    QString ModoAntena;
    bool DadosCapturados = false;

    QWidget *PnAntena, *PnPeriodo, *PnFilial;
    QPushButton *AntenaSaida;
    QTabWidget *PgAntena;
    QWidget *PertinenteMatriz, *PertinenteFilial, *PgWinchester;
    QComboBox *CbEmpresaWinchester;
    QLineEdit *InicioWinchester, *FimWinchester;
    QListWidget *CbCaptura;
    QPushButton *SigaCapturar;
    QPushButton *BtMatrizEnviarFilial, *BtMatrizReceberFilial, *BtFilialEnviarMatriz1, *BtFilialReceberMatriz1;
    QPushButton *BtFilialEnviarMatriz, *BtFilialReceberMatriz;
    QLineEdit *Inicio, *Fim;
    QPushButton *SigaPeriodo, *SaidaPeriodo;
    QListWidget *BoxFilial;
    QPushButton *EscolhaSiga, *SaidaFilial;
    QLabel *PnImportar;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QStackedLayout *m_paineis;
    bool m_escolhaMatriz = false;  // "(Enter) Siga" of the choice panel: sending (true) or receiving
};

// Installs "TAntena" in the shell's table.
void RegistrarAntena();

}  // namespace zv
