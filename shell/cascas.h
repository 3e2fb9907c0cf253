#pragma once
// Forms that other modules create and fill, whose own behaviour in this edition is empty or
// nearly so: the NFC-e form, the accounts filter form, the stock-issue form and the service-note
// report form.
#include "platform/ui/zvform.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace zv {

namespace relatorio {
class Relatorio;
}
class TPreImprimeNovo;

class TNotaFiscalEletronicaConsumidor : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TNotaFiscalEletronicaConsumidor(QWidget *pai = nullptr);
    bool StatusServicoNfce() { return true; }
    void MostrarNotaFiscal() {}
    void LerConfiguracao() {}
    void CarregarXMLnoZv() {}
    void GravarConfiguracao() {}
    void CarregarMovimento() {}
    void SalvarXMLZvNoDanfeParam() {}
    int ParcialSLIndexOf(const QString &) { return -1; }
    void ConsultarXml() {}
    void btnCriarEnviarClick() {}
};

class TCprContas : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TCprContas(QWidget *pai = nullptr);
    void CbTipoContaChange() {}

    QComboBox *CbTipoConta;
    QLineEdit *EdPrincipal, *RegistroFilter;
    QListWidget *CbEmpresa;  // check list
    QDateEdit *InicioPrevisto, *FimPrevisto, *InicioRealizado, *FimRealizado;
    QPlainTextEdit *TipoConta;
};

class TEstoqueSaida : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TEstoqueSaida(QWidget *pai = nullptr);
    void DefineNota() {}
    void FiltroSigaClick() {}

    QPushButton *FiltroSiga;
    QLineEdit *DocumentoFiltro, *RecnoFiltro, *PlacaFiltro;
    QComboBox *CbTipo;
    QCheckBox *CkDecrescente;
};

// The service note: its layout is filled by the activity organizer's printing; the two date
// labels show the server's date and time, and the preview window lives as long as the form.
class TZvNotaServico : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TZvNotaServico(QWidget *pai = nullptr);
    ~TZvNotaServico() override;

    std::unique_ptr<relatorio::Relatorio> PrNotaServico;
    TPreImprimeNovo *PreImprime = nullptr;
};

}  // namespace zv
