#pragma once
// The report output window: preview, printing of a page range on a chosen printer, export
// to PDF, spreadsheet, web page and text, and the e-mail of the pages as pictures.
#include "platform/report/documento.h"
#include "platform/ui/zvform.h"

#include <QtCore/QPointer>

#include <memory>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zv::relatorio {
class PainelFaixaPaginas;
class Relatorio;
class Visualizador;
}  // namespace zv::relatorio

namespace zv {

class TPreImprimeNovo : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TPreImprimeNovo(QWidget *parent = nullptr);
    ~TPreImprimeNovo() override;

    relatorio::Visualizador *rlViewer;
    QFrame *PnTopx;
    QPushButton *BtImpressao, *BtEmail, *BtVarias, *BtTxt, *BtPdf, *BtExcel, *BtHtml, *BtCalcular,
        *BtPrimeira, *BtUltima, *BtCima, *BtBaixo, *BtAnterior, *BtProxima, *BtZoomMenus, *BtZoomMais, *BtSair;
    QLineEdit *spZoom;
    QLabel *LblPreviewPage;

    QGroupBox *EscolherImpressora;
    QComboBox *NomeImpressora;
    relatorio::PainelFaixaPaginas *FaixaImpressao;
    QRadioButton *Todas, *FaixaPagina;
    QLineEdit *PaginaInicio, *PaginaFim;
    QPushButton *SigaImpressao, *CancelaImpressao;

    QFrame *PnGravar;
    QLabel *LbGravar;
    QLineEdit *GravarDiretorio;
    QListWidget *GravarArquivos;
    relatorio::PainelFaixaPaginas *FaixaGravacao;
    QRadioButton *GravarTodas, *FaixaGravar;
    QLineEdit *GravarInicio, *GravarFim;
    QLineEdit *FileName;
    QPushButton *BtGravar, *BtCancelar;

    // The prepared pages shown and exported.
    void DefinirDocumento(std::shared_ptr<const relatorio::Documento> documento);
    std::shared_ptr<const relatorio::Documento> Documento() const;

    void rlViewerChangeView();
    void AplicarZoom();
    void AjustarZoomTela(int larguraTela);
    void BtZoomMaisClick();
    void BtZoomMenusClick();
    void BtVariasClick();
    void BtImpressaoClick();
    void SigaImpressaoClick();
    void CancelaImpressaoClick();
    void GravarClick(QPushButton *botao);
    void BtGravarClick();
    void BtCancelarClick();
    void GravarArquivosDblClick();
    void BtEmailClick();
    void BtCalcularClick();
    void BtSairClick();
    void FormClose();
    void FormDestroy();

    // File mask of the save panel ("*.txt", "*.xls", "*.htm;*.html").
    QString Mascara() const { return m_mascara; }

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void ListarArquivos();
    void VariasPaginas(bool varias);
    std::shared_ptr<const relatorio::Documento> m_documento;
    bool m_varias = false;
    bool m_fechou = false;
    QString m_mascara = QStringLiteral("*.htm;*.html");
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
// A tool-bar button of the report windows: named, captioned, never taking the focus.
QPushButton *BotaoBarra(QWidget *pai, const QString &nome, const QString &texto, const QString &dica = {});
// The e-mail body (webmail.htm) and its preview (webxml.htm) in the start-up folder, one
// picture per page; `paragrafoPrevia` opens each preview picture with the body's paragraph line.
bool EscreverEmailPaginas(const QStringList &imagens, bool paragrafoPrevia, QString &webmail, QString &webxml);
// The name typed in a save panel with the kind's extension when it holds no ".".
QString NomeComExtensao(const QString &nome, const QString &extensao);

}  // namespace zv
