#pragma once
// The older report layouts: printing or previewing through ImprimirQuickRep, the preview
// window TPreImprime, and the generic card listing TImpGenerico03.
#include "output/preimprimebase.h"
#include "platform/report/relatorio.h"

#include <QtCore/QPointer>

#include <array>

class QProgressBar;

namespace zv {

class TPreImprime : public TPreImprimeBase {
    Q_OBJECT
public:
    explicit TPreImprime(QWidget *parent = nullptr);

    QFrame *PnImpressao;
    relatorio::Visualizador *MyPrevForm;
    QFrame *Icones;
    QPushButton *Calcular, *ImprimirPreImpressao, *ZoomMais, *ZoomMenus, *Help, *Primeira, *Anterior, *Proxima, *Fim,
        *Cima, *Baixo, *Sair;
    QLabel *PaginaAtual, *TotalPagina;
    QFrame *PnProgresso;
    QProgressBar *ProgressoPreview;
    relatorio::PainelFaixaPaginas *Faixa;  // the print panel's page range

    // The report and holder the print action works on.
    void FormOrigem(QWidget *formulario, relatorio::Relatorio *relatorio);

    void AtualizarPagina();
    void ZoomMaisClick();
    void ZoomMenusClick();
    void ImprimirPreImpressaoClick();
    void SigaImpressaoClick() override;
    void FormClose() override;

protected:
    void AtualizarVisao() override { AtualizarPagina(); }
    void Ampliar(bool mais) override { mais ? ZoomMaisClick() : ZoomMenusClick(); }

private:
    QPointer<QWidget> m_formulario;
    relatorio::Relatorio *m_relatorio = nullptr;
};

extern QPointer<TPreImprime> PreImprime;

// Prints or previews a report; only the first letter of the mode counts: "V" previews.
// The given title labels are centred on the page.
void ImprimirQuickRep(QWidget *formulario, relatorio::Relatorio *relatorio, relatorio::Elemento *titulo1,
                      relatorio::Elemento *titulo2, relatorio::Elemento *titulo3, const QString &modo);
// Shows the preview window with the prepared pages.
void MostrarPreImpressao(std::shared_ptr<const relatorio::Documento> documento);

// The generic listing: one card per row with up to 22 label/value pairs. The caller sets the
// source, the titles, and for each wanted column the caption of LbNN and the field of DbNN.
class TImpGenerico03 : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TImpGenerico03(QWidget *parent = nullptr);

    relatorio::Relatorio QuickRep;
    relatorio::Elemento *TituloPrincipal, *TituloSecundario, *TituloTerciario, *QrVersao, *Imagem, *QrLinha;
    relatorio::Banda *BandaDados, *QrSumario;
    std::array<relatorio::Elemento *, 22> Lb{}, Db{};
    relatorio::Elemento *QrTotal1, *QrTotal2, *QrTotal3, *QrExpressao1, *QrExpressao2;

    // Shows a data text when its field is set and is not the layout's placeholder ("Db07");
    // each label follows its data text.
    void ImpGenerico03BeforePrint();
};

}  // namespace zv
