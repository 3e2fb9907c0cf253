#pragma once
// Preview of a prepared report: the page viewer, the page-range panel and a plain window
// that puts them together. The report output windows build on these pieces.
#include "platform/report/documento.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zv::relatorio {

class FolhasVisualizador;

// Shows the pages at a zoom (100 = natural size on the screen), one page at a time or
// several side by side.
class Visualizador : public QScrollArea {
    Q_OBJECT
public:
    explicit Visualizador(QWidget *parent = nullptr);
    ~Visualizador() override;

    void DefinirDocumento(std::shared_ptr<const Documento> documento);
    std::shared_ptr<const Documento> DocumentoAtual() const { return m_documento; }

    int PaginaAtual() const { return m_pagina; }  // 1-based; 0 without pages
    int TotalPaginas() const;
    // "Pág. " + page + "/" + count.
    QString TextoPagina() const;

    int Zoom() const { return m_zoom; }
    // Zooms below 10 are ignored; above 800 held at 800.
    void DefinirZoom(int percentual);
    void AjustarLargura();       // page width fills the view
    void AjustarPaginaInteira();  // the whole page in view

    void Primeira();
    void Anterior();
    void Proxima();
    void Ultima();
    void IrPara(int pagina);
    void Topo();
    void Base();
    void Rolar(int dx, int dy);
    // Arrows scroll, Home/End go to top/bottom, PgUp/PgDn change page; false for other keys.
    bool TratarTeclaNavegacao(int tecla);

    void DefinirVariasPaginas(bool varias);
    bool VariasPaginas() const { return m_varias; }

    double PixelsPorMm() const;

Q_SIGNALS:
    // Page, page count or zoom changed.
    void visaoMudou();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    friend class FolhasVisualizador;
    void Reorganizar();
    std::shared_ptr<const Documento> m_documento;
    FolhasVisualizador *m_folhas = nullptr;
    int m_pagina = 0;
    int m_zoom = 100;
    bool m_varias = false;
};

// The page range of the print and save panels: all pages or a range, ready for a page count.
class PainelFaixaPaginas : public QGroupBox {
    Q_OBJECT
public:
    explicit PainelFaixaPaginas(const QString &titulo = QStringLiteral(" Faixa de Impressão "),
                                QWidget *parent = nullptr);

    QRadioButton *Todas;
    QRadioButton *FaixaPagina;
    QLineEdit *PaginaInicio;
    QLineEdit *PaginaFim;

    // "Todas" checked and both edits "1"; one page: "Só tem uma Página" and the range
    // controls disabled and silver; else "Todas as N páginas" and the last edit N.
    void Preparar(int totalPaginas);
    // Typing a page number checks the range button.
    void DefinirMarcarAoDigitar(bool marcar) { m_marcarAoDigitar = marcar; }

private:
    void Colorir(QLineEdit *edit, bool habilitado);
    bool m_marcarAoDigitar = false;
};

// A plain preview window: navigation, zoom, "Pág. n/m" and the page-range panel.
class JanelaVisualizacao : public QWidget {
    Q_OBJECT
public:
    explicit JanelaVisualizacao(QWidget *parent = nullptr);

    void DefinirDocumento(std::shared_ptr<const Documento> documento);
    // Shows the range panel prepared for the document.
    void MostrarFaixa();

    Visualizador *visualizador;
    QToolButton *BtPrimeira, *BtAnterior, *BtProxima, *BtUltima, *BtZoomMenos, *BtZoomMais, *BtImprimir;
    QLineEdit *EdZoom;
    QLabel *LblPagina;
    QWidget *PainelImpressao;
    PainelFaixaPaginas *Faixa;
    QPushButton *BtConfirmar, *BtCancelar;

Q_SIGNALS:
    // The range confirmed in the panel, the two edits as whole numbers (0 when not a number).
    void faixaEscolhida(int de, int ate);

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void AtualizarVisao();
};

}  // namespace zv::relatorio
