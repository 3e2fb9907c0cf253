#pragma once
// What the three report windows share: the window itself (on top, freed when closed, its
// closing run once), the pages shown and their navigation, the common tool-bar buttons, the
// print panel with its printer list and page range, the save panel with its folder and file
// lists, the keys of the panels and the hand-off of the pages to the e-mail form. Each
// window builds the parts it has and adds its own buttons and rules.
#include "platform/report/documento.h"
#include "platform/ui/zvform.h"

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
class Visualizador;
}  // namespace zv::relatorio

namespace zv {

// A tool-bar button of the report windows: named, captioned, never taking the focus.
QPushButton *BotaoBarra(QWidget *pai, const QString &nome, const QString &texto, const QString &dica = {});

class TPreImprimeBase : public ui::ZvForm {
    Q_OBJECT
public:
    // The common tool bar of the template and report windows (CriarBarra).
    QPushButton *BtImpressao = nullptr, *BtEmail = nullptr, *BtPdf = nullptr, *BtExcel = nullptr, *BtTxt = nullptr,
                *BtHtml = nullptr, *BtCalcular = nullptr, *BtPrimeira = nullptr, *BtAnterior = nullptr,
                *BtProxima = nullptr, *BtUltima = nullptr, *BtZoomMenus = nullptr, *BtZoomMais = nullptr,
                *BtSair = nullptr;
    QLineEdit *spZoom = nullptr;
    QLabel *LblPreviewPage = nullptr;

    // Print panel (CriarPainelImpressao).
    QGroupBox *EscolherImpressora = nullptr;
    QComboBox *NomeImpressora = nullptr;
    relatorio::PainelFaixaPaginas *FaixaImpressao = nullptr;
    QRadioButton *Todas = nullptr, *FaixaPagina = nullptr;
    QLineEdit *PaginaInicio = nullptr, *PaginaFim = nullptr;
    QPushButton *SigaImpressao = nullptr, *CancelaImpressao = nullptr;

    // Save panel (CriarPainelGravar); the page range only where the window saves a range.
    QFrame *PnGravar = nullptr;
    QLabel *LbGravar = nullptr;
    QLineEdit *GravarDiretorio = nullptr;
    QListWidget *GravarArquivos = nullptr;
    relatorio::PainelFaixaPaginas *FaixaGravacao = nullptr;
    QRadioButton *GravarTodas = nullptr, *FaixaGravar = nullptr;
    QLineEdit *GravarInicio = nullptr, *GravarFim = nullptr;
    QLineEdit *FileName = nullptr;
    QPushButton *BtGravar = nullptr, *BtCancelar = nullptr;

    // The prepared pages shown, printed and exported.
    void DefinirDocumento(std::shared_ptr<const relatorio::Documento> documento);
    std::shared_ptr<const relatorio::Documento> Documento() const { return m_documento; }
    // File mask of the save panel's file list.
    QString Mascara() const { return m_mascara; }

    virtual void SigaImpressaoClick() {}
    void CancelaImpressaoClick();
    virtual void BtGravarClick() {}
    virtual void BtCancelarClick();
    void BtCalcularClick();
    void BtSairClick();
    // What closing the window does besides freeing it; runs once.
    virtual void FormClose() {}

protected:
    TPreImprimeBase(QWidget *parent, const QString &nome);

    // The common buttons, the zoom edit and the page label, on the given bar.
    void CriarBarra(QFrame *barra);
    // Lays the controls out left to right with the exit button alone at the right end.
    static void MontarBarra(QFrame *barra, std::initializer_list<QWidget *> controles, QWidget *sair);
    // The viewer whose view changes update the window, and the buttons that move its pages.
    void LigarVisualizador(relatorio::Visualizador *visualizador, QPushButton *primeira, QPushButton *anterior,
                           QPushButton *proxima, QPushButton *ultima, QPushButton *topo = nullptr);
    // The hidden print panel: its title, the printer group's title, the caption before the
    // printer list (none: the list alone) and the caption of its confirm button.
    void CriarPainelImpressao(const QString &titulo, const QString &tituloImpressora, const QString &rotuloNome,
                              const QString &textoSiga);
    void CriarPainelGravar(QSize tamanho, bool comFaixa);

    // The print action: stops silently when no printer is defined; else fills the printer
    // list, selects the program's printer, prepares the page range and shows the panel.
    void AbrirPainelImpressao();
    // Hides the panel, makes the chosen printer the program's (and the default when it
    // changed) and prints the pages from `inicio` to `fim`.
    void ImprimirFaixaEscolhida(int inicio, int fim);
    // The save panel on the folder under the start-up folder, listing the files of the mask.
    void AbrirPainelGravar(const QString &mascara, const QString &pasta, const QString &titulo);
    void ListarArquivos();
    // Hands the pages to the e-mail form, or says sending is not available here.
    static void EnviarPaginasEmail(const QString &webmail, const QString &webxml, const QStringList &imagens);

    // The view changed (page, zoom): the window's page label.
    virtual void AtualizarVisao() {}
    // "+" and "-".
    virtual void Ampliar(bool /*mais*/) {}
    // The window's own keys after the panels' Enter and Esc: by default the viewer's
    // navigation, then "+", "-" and Esc (closes). True when the key was used.
    virtual bool TratarTecla(int tecla);

    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

    relatorio::Visualizador *m_visualizador = nullptr;
    std::shared_ptr<const relatorio::Documento> m_documento;
    QString m_mascara;

private:
    bool m_fechou = false;
};

}  // namespace zv
