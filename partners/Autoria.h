#pragma once
// One form, several small windows: the about panel, the message of the day and this
// workstation's address-label layout with its test print. Each entry point shows its panel
// alone, modally.
#include "platform/ui/zvform.h"

#include <array>
#include <memory>

class QLabel;
class QListWidget;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace zv {

class TAutoria : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TAutoria(QWidget *parent = nullptr);

    int Lob();                       // the about panel
    void DefineProverbios(int margem);  // a random row of `Biblia`, centred below `margem`
    void ConfigurarEtiqueta();       // the label layout of this workstation
    // Stores the layout, writes four rows of sample labels and previews them.
    bool ImprimirMalaDiretaClick();
    // The text-file import's choice panel: the ticked tables are imported on "(Enter) Siga".
    int MostraCapturarTxt();
    bool ImportarTxtSiga();  // false when an import stopped the run

    // Steps of the entry points without the modal show (tests call them).
    void PrepararLob();
    bool PrepararProverbios(int margem);  // false when the table has no row
    bool PrepararEtiqueta();
    void PrepararCapturarTxt();

    QWidget *PnAutor, *PnPapiro, *PnConfiguracao, *PnCaptura;
    QListWidget *BoxFilial;
    QLabel *PnImportar;
    QPushButton *SigaImportar, *SaidaImportar;
    std::array<QLabel *, 3> Figuras{};
    QTextEdit *Memo1;
    QLabel *L01;
    QPushButton *SigaProverbios, *ImprimirMalaDireta, *SaidaConfiguracao;
    // etqcoluna, etqaltura, etqcomprimento, etqdistlat, etqdistalt, etqtopo, etqmargem,
    // etqalturapapel, etqlargurapapel.
    std::array<QLineEdit *, 9> Medidas{};

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void Mostrar(QWidget *painel);
    bool GravarLayout();
    std::shared_ptr<void> m_previa;
};

// The four sample rows of the test print: six labels of five lines each.
QList<QStringList> EtiquetasDeTeste();

}  // namespace zv
