#pragma once
// The table editor's rich-text pages (PgWord1..PgWord4): their tool bars, the binding of an
// editor to a memo column stored as RTF, the zoom of the page area, and the preview window.
#include "platform/ui/zvform.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class QColor;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QTextDocument;
class QTextEdit;
class QWidget;

namespace zv {

// The next step of a zoom button by the text of its hint: the page area's new height (or width)
// and the hint and picture all zoom buttons take. `muda` false: the hint names no step.
struct PassoZoom {
    bool muda = false;
    bool largura = false;  // the width changes, not the height
    int tamanho = 0;
    QString dica, figura;  // figura: under the start-up folder
};
PassoZoom ProximoZoom(const QString &dica, int alturaJanela, int larguraJanela, int tag);

// The 16 colours of the text colour list ("0".."15").
QColor CorDaLista(int indice);

// The open-picture dialog of the text pages, from the folder last used; a test replaces it.
std::function<QString(QWidget *pai, const QString &pasta)> &EscolherFiguraTexto();
// A picture file read for a page or a row: a regular file of at most this many bytes.
inline constexpr qint64 TamanhoMaximoFigura = 8 * 1024 * 1024;
// The file's bytes, or empty when it is not a regular readable file within the limit.
QByteArray LerArquivoFigura(const QString &caminho);

// The preview of a rich-text page: pages side by side with their numbers, zoom, and print of
// pages 1 to the last on the current printer.
class TPreviewGenWord : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TPreviewGenWord(QWidget *parent = nullptr);
    ~TPreviewGenWord() override;

    void Ligar(const QTextEdit *editor);  // previews the editor's text as it is stored
    void WPToolButton1Click();  // zoom + 40
    void SpeedButton1Click();   // zoom: twice the preview's width, as a percentage
    void SpeedButton2Click();   // print
    int Zoom() const { return m_zoom; }
    int Paginas() const;
    QTextDocument *Documento() const { return m_documento; }

    QWidget *wpPnlMenu;
    QPushButton *WPToolButton1, *WPToolButton2, *WPToolButton3, *WPToolButton4, *WPToolButton5;
    QPushButton *SpeedButton1, *SpeedButton2;
    QPrintPreviewWidget *WPPreview1;

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    void desenhar(QPrinter *printer);
    void aplicarZoom(int zoom);
    QTextDocument *m_documento;
    int m_zoom = 100;
};

// The one preview currently created (cleared when it closes).
extern QPointer<TPreviewGenWord> PreviewGenWord;

// Unbinds and empties the four text pages' editors (the editor's reset).
void DesligarTextos(const QList<QTextEdit *> &editores);

}  // namespace zv
