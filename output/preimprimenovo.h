#pragma once
// The report output window: preview, printing of a page range on a chosen printer, export
// to PDF, spreadsheet, web page and text, and the e-mail of the pages as pictures.
#include "output/preimprimebase.h"

#include <QtCore/QPointer>

namespace zv::relatorio {
class Relatorio;
}  // namespace zv::relatorio

namespace zv {

class TPreImprimeNovo : public TPreImprimeBase {
    Q_OBJECT
public:
    explicit TPreImprimeNovo(QWidget *parent = nullptr);
    ~TPreImprimeNovo() override;

    relatorio::Visualizador *rlViewer;
    QFrame *PnTopx;
    QPushButton *BtVarias, *BtCima, *BtBaixo;

    void rlViewerChangeView();
    void AplicarZoom();
    void AjustarZoomTela(int larguraTela);
    void BtZoomMaisClick();
    void BtZoomMenusClick();
    void BtVariasClick();
    void BtImpressaoClick();
    void SigaImpressaoClick() override;
    void GravarClick(QPushButton *botao);
    void BtGravarClick() override;
    void GravarArquivosDblClick();
    void BtEmailClick();
    void FormClose() override;
    void FormDestroy();

protected:
    void AtualizarVisao() override { rlViewerChangeView(); }
    void Ampliar(bool mais) override { mais ? BtZoomMaisClick() : BtZoomMenusClick(); }

private:
    // Applies the zoom the edit shows, then shows it moved by `passo`.
    void PassoZoom(int passo);
    bool m_varias = false;
};

// The window in front, created by the report's holder form (one per holder).
extern QPointer<TPreImprimeNovo> PreImprimeNovo;
// Names (without ".bmp") of the pictures the web page export wrote.
extern QStringList ImagensHtml;

// Shows, prints or exports a report: mode "P" prints `copias` times, "G" writes PDF and JPEG
// pages into tablet/, "E" the same into nuvem/email/, anything else previews. `posicao` is
// the recno to return to when the window closes ("N": stay; other text: first row).
// `abortar` "S" ends the caller's handler silently afterwards.
void ImprimirRelatorioFortes(QWidget *formulario, relatorio::Relatorio *relatorio, const QString &abortar,
                             bool preparado, const QString &modo, int copias, const QString &posicao,
                             const QString &nomeExportacao);

// Text export clean-up: every line through the allowed characters, " p " and " w " blanked,
// empty lines dropped; the source is deleted once the destination is written whole. False:
// the destination could not be written, and the source and any older destination stay.
bool AjustaTxt(const QString &origem, const QString &destino);
// Web page export: ".bmp" references of the pictures in ImagensHtml become ".jpg"; the same
// replacement rule.
bool AjustaHtml(const QString &origem, const QString &destino);
// The e-mail body (webmail.htm) and its preview (webxml.htm) in the start-up folder, one
// picture per page; `paragrafoPrevia` opens each preview picture with the body's paragraph line.
bool EscreverEmailPaginas(const QStringList &imagens, bool paragrafoPrevia, QString &webmail, QString &webxml);
// The name typed in a save panel with the kind's extension when it holds no ".".
QString NomeComExtensao(const QString &nome, const QString &extensao);

}  // namespace zv
