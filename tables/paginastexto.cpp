// The rich-text pages of the table editor and their preview.
#include "tables/paginastexto.h"

#include "base/mensagens.h"
#include "core/variaveis.h"
#include "output/escolherimpressora.h"
#include "platform/printers/impressoras.h"
#include "platform/rtf/rtf.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/fieldbinder.h"
#include "platform/ui/censo.h"
#include "tables/tabelasadmin.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>

namespace zv {

// The preview window now open, or null. BtWordImprimirClick reads it to decide between raising
// that window and making one; the QPointer goes null by itself if the window is destroyed by its
// parent.
QPointer<TPreviewGenWord> PreviewGenWord;

namespace {

// A rich-text editor over a memo column: the stored RTF is read into the editor, and what the
// user writes goes back as RTF when the editor is left or stops being typed in.
class LigacaoRtf : public sql::FieldLink {
public:
    // The editor is handed to the base as well as kept here. The object name set below is what
    // LigacaoDe searches for among the editor's direct children, so the two must stay the same.
    LigacaoRtf(sql::Dataset *ds, const QString &campo, QTextEdit *editor)
        : sql::FieldLink(ds, campo, editor), m_editor(editor) {
        setObjectName(QStringLiteral("LigacaoRtf"));
        // Each change starts the timer over, so a run of typing ends in one write, 400
        // milliseconds after the last change, and not in one per key.
        m_pausa.setSingleShot(true);
        m_pausa.setInterval(400);
        connect(&m_pausa, &QTimer::timeout, this, [this] { Gravar(); });
        connect(editor->document(), &QTextDocument::contentsChanged, this, [this] {
            // Changes made while the column is being loaded do not start the timer; without this
            // test, merely showing a record would schedule a write.
            if (!atualizando() && !m_carregando) m_pausa.start();
        });
        editor->installEventFilter(this);
        // Comes last, when the timer, the change signal and the focus filter are in place, and
        // fills the editor with the current record's text.
        refresh();
    }
    // What was typed goes to the column now.
    void Gravar() {
        // Stopped first, so that a write caused by leaving the editor is not followed by a second
        // one from the timer. With nothing changed, or no field, the method ends after this.
        m_pausa.stop();
        if (!pendente()) return;
        const QString rtf = rtf::EscreverRtf(*m_editor->document());
        m_valor = rtf;
        // Writing the field can bring mostrar back in before gravar returns. The flag makes it
        // keep the document as it is; reading the RTF again there would throw the cursor out of
        // place.
        m_gravando = true;
        const bool gravado = gravar(rtf);
        m_gravando = false;
        // The modified mark goes only after a successful write. A refused one stays pending, so
        // leaving the editor or a record command tries it again.
        if (gravado) m_editor->document()->setModified(false);
    }

protected:
    // A record command takes what is typed; Cancelar shows the column again.
    bool pendente() const override { return m_editor->document()->isModified() && field(); }
    // Sends the text at once, without waiting for the rest of the typing pause.
    void entregar() override { Gravar(); }
    // Brings the column's value into the editor. A null field is shown as an empty document, and
    // the value loaded last is kept in m_valor to spare needless reloads.
    void mostrar(sql::Field *f) override {
        const QString valor = f ? f->AsString() : QString();
        // What we write or wrote: the cursor stays.
        if (m_gravando) {
            m_valor = valor;
            return;
        }
        // The same value in an untouched document needs no reload, which would lose the cursor and
        // the selection. If the document was modified the reload goes on even for an equal value,
        // and this is how a cancel discards what was typed.
        if (valor == m_valor && f && !m_editor->document()->isModified()) return;
        m_valor = valor;
        // Loading changes the document too. The flag keeps the timer still, and clearing the
        // modified mark keeps pendente from taking the loaded text for the user's work.
        m_carregando = true;
        rtf::LerRtf(valor, *m_editor->document());
        m_editor->document()->setModified(false);
        m_carregando = false;
    }
    // The editor's read-only state is also what the format buttons, the alignment and the picture
    // insertion test before touching the text.
    void permitir(bool editavel) override { m_editor->setReadOnly(!editavel); }
    // The filter only watches: it returns false so that the editor still handles its own loss of
    // focus.
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == m_editor && e->type() == QEvent::FocusOut) Gravar();
        return false;
    }

private:
    QTextEdit *m_editor;
    QTimer m_pausa;
    QString m_valor;
    bool m_carregando = false, m_gravando = false;
};

// Null when the editor has no column bound, so callers test the result before writing through it.
LigacaoRtf *LigacaoDe(QTextEdit *editor) {
    return editor->findChild<LigacaoRtf *>(QStringLiteral("LigacaoRtf"), Qt::FindDirectChildrenOnly);
}

// Without a focus policy the button does not take the focus when clicked. The selection it acts on
// stays active, and the click does not count as leaving the text, which would write the column.
QPushButton *BotaoFerramenta(QWidget *pai, QBoxLayout *barra, const QString &nome, const QString &texto,
                             const QString &dica) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    barra->addWidget(b);
    return b;
}

// The rulers of a text page, in centimetres from the text's edge: the horizontal one marks the
// paragraph's indents (left and first line) and its tab stops; the vertical one the lines.
class ReguaTexto : public QWidget {
public:
    // The marks depend on the paragraph under the cursor and on the scroll position, so moving
    // either one repaints the ruler. The thickness is fixed at 18 pixels across its direction.
    ReguaTexto(QTextEdit *editor, Qt::Orientation orientacao, QWidget *pai)
        : QWidget(pai), m_editor(editor), m_orientacao(orientacao) {
        if (orientacao == Qt::Horizontal) setFixedHeight(18);
        else setFixedWidth(18);
        connect(editor, &QTextEdit::cursorPositionChanged, this, qOverload<>(&QWidget::update));
        connect(editor->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
        connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(250, 250, 240));
        p.setPen(Qt::darkGray);
        QFont f = font();
        f.setPixelSize(8);
        p.setFont(f);
        const bool horizontal = m_orientacao == Qt::Horizontal;
        // Pixels in one centimetre of the screen: at 96 dots per inch, 96 / 2.54 is about 37.8.
        const double pxCm = (horizontal ? logicalDpiX() : logicalDpiY()) / 2.54;
        // Zero at the text's edge, wherever the editor stands beside the ruler.
        const QPoint origem = m_editor->viewport()->mapTo(window(), QPoint()) - mapTo(window(), QPoint());
        // The viewport and the ruler are not inside one another, so both are measured in the
        // window and subtracted. Adding the document's own margin gives the point where the text
        // begins.
        const int margem = int(m_editor->document()->documentMargin()) + (horizontal ? origem.x() : origem.y());
        const int deslocamento = horizontal ? m_editor->horizontalScrollBar()->value() : m_editor->verticalScrollBar()->value();
        const int comprimento = horizontal ? width() : height();
        // Steps of half a centimetre, with a long tick on the even ones. At 37.8 pixels a
        // centimetre, step 3 stands int(56.7) = 56 pixels from zero. The loop has no limit of its
        // own: it ends past the ruler's edge, and positions scrolled out before the start are
        // skipped.
        for (int meio = 0;; ++meio) {
            const int pos = margem - deslocamento + int(meio * pxCm / 2);
            if (pos > comprimento) break;
            if (pos < 0) continue;
            const int tamanho = meio % 2 == 0 ? 6 : 3;
            if (horizontal) p.drawLine(pos, height() - tamanho, pos, height());
            else p.drawLine(width() - tamanho, pos, width(), pos);
            if (meio % 2 == 0 && meio > 0) {
                const QString numero = QString::number(meio / 2);
                if (horizontal) p.drawText(pos + 2, 9, numero);
                else p.drawText(1, pos - 1, numero);
            }
        }
        if (!horizontal) return;
        // The current paragraph's indents and tab stops.
        const QTextBlockFormat b = m_editor->textCursor().blockFormat();
        // Indents are measured from the same zero as the ticks, scroll included, so the marks
        // follow the text sideways.
        const int esquerda = margem - deslocamento + int(b.leftMargin());
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::darkBlue);
        // The first line's indent is relative to the paragraph's left margin, hence the sum. A
        // negative one, for a hanging paragraph, puts its mark left of the other.
        const int primeira = esquerda + int(b.textIndent());
        // The first-line mark hangs from the top edge and the left-margin mark rises from the
        // bottom, so both stay visible when they share a position.
        p.drawPolygon(QPolygon({QPoint(primeira - 4, 0), QPoint(primeira + 4, 0), QPoint(primeira, 5)}));
        p.drawPolygon(QPolygon({QPoint(esquerda - 4, height()), QPoint(esquerda + 4, height()), QPoint(esquerda, height() - 5)}));
        p.setPen(Qt::black);
        // Tab stops are drawn from the text's edge and not from the paragraph's indent.
        for (const QTextOption::Tab &t : b.tabPositions()) {
            const int x = margem - deslocamento + int(t.position);
            p.drawLine(x, height() - 6, x, height());
            p.drawLine(x, height() - 1, x + 4, height() - 1);
        }
    }

private:
    QTextEdit *m_editor;
    Qt::Orientation m_orientacao;
};

// A text its column keeps read only takes no format either.
void MudarFormato(QTextEdit *editor, const std::function<void(QTextCharFormat &)> &muda) {
    if (editor->isReadOnly()) return;
    // The format starts empty and holds just what the caller sets. Merging it leaves the other
    // properties of the selection alone, so making text bold keeps its font and colour.
    QTextCharFormat f;
    muda(f);
    editor->mergeCurrentCharFormat(f);
    // Returns the keyboard to the text, so that typing goes on with the new format.
    editor->setFocus();
}

}  // namespace

// The button's hint is the state of the zoom: it says what the next click does, and the step
// returned holds the hint for the click after. "para cima" and "para baixo" alternate on the
// height, "expandir" and "retrair" on the width. The new hints must go on containing these words
// or the cycle stops.
PassoZoom ProximoZoom(const QString &dica, int alturaJanela, int larguraJanela, int tag) {
    PassoZoom p;
    p.muda = true;
    if (dica.contains(QLatin1String("para cima"))) {
        // Multiplied before dividing to keep whole percentages: a window 900 high gives 630.
        p.tamanho = alturaJanela * 70 / 100;
        p.dica = QStringLiteral("reduzir para baixo");
        p.figura = QStringLiteral("bmp/parabaixo.bmp");
    } else if (dica.contains(QLatin1String("para baixo"))) {
        // The tag is the normal size as a percentage, 30 when it is not positive. With a window
        // 900 high, tag 40 gives 360 and tag 0 gives 270.
        p.tamanho = tag > 0 ? tag * alturaJanela / 100 : alturaJanela * 30 / 100;
        p.dica = QStringLiteral("aumentar para cima");
        p.figura = QStringLiteral("bmp/paracima.bmp");
    } else if (dica.contains(QLatin1String("expandir"))) {
        p.largura = true;
        p.tamanho = larguraJanela * 70 / 100;
        p.dica = QStringLiteral("retrair");
        p.figura = QStringLiteral("bmp/paradireita.bmp");
    } else if (dica.contains(QLatin1String("retrair"))) {
        p.largura = true;
        p.tamanho = tag > 0 ? tag * larguraJanela / 100 : larguraJanela * 30 / 100;
        p.dica = QStringLiteral("expandir");
        p.figura = QStringLiteral("bmp/paraesquerda.bmp");
    } else {
        // Any other hint means no step, including the one the buttons are created with; ligarTexto
        // replaces that one when a text is bound.
        p.muda = false;
    }
    return p;
}

// The position is the number shown in the colour box, so reordering the list changes what the
// user's choice means. An index outside 0 to 15 gives black.
QColor CorDaLista(int indice) {
    static const QColor cores[16] = {Qt::black,     QColor(128, 0, 0),   QColor(0, 128, 0),   QColor(128, 128, 0),
                                     QColor(0, 0, 128), QColor(128, 0, 128), QColor(0, 128, 128), QColor(128, 128, 128),
                                     QColor(192, 192, 192), Qt::red,       Qt::green,           Qt::yellow,
                                     Qt::blue,      Qt::magenta,         Qt::cyan,            Qt::white};
    return indice >= 0 && indice < 16 ? cores[indice] : QColor(Qt::black);
}

// Returned by reference, so the chooser can be replaced by another function with the same
// signature. An empty result means no file was chosen.
std::function<QString(QWidget *, const QString &)> &EscolherFiguraTexto() {
    static std::function<QString(QWidget *, const QString &)> escolher = [](QWidget *pai, const QString &pasta) {
        return QFileDialog::getOpenFileName(pai, QStringLiteral("Adicionar imagem"), pasta,
                                            QStringLiteral("Imagens (*.jpg *.jpeg *.png)"));
    };
    return escolher;
}

// Empty bytes stand for every refusal: no path, not a plain file, too large or not openable. The
// size is tested again after reading, with one byte beyond the limit asked for, because the file
// may have grown since the first test.
QByteArray LerArquivoFigura(const QString &caminho) {
    const QFileInfo info(caminho);
    if (caminho.isEmpty() || !info.isFile() || info.size() > TamanhoMaximoFigura) return {};
    QFile arquivo(info.absoluteFilePath());
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = arquivo.read(TamanhoMaximoFigura + 1);
    if (bytes.size() > TamanhoMaximoFigura) return {};
    return bytes;
}

namespace {
// The zoom buttons of the four pages and of the detail page's text, which change together.
QList<QPushButton *> BotoesZoom(const QWidget *editor) {
    // Searched by name through all the editor's children, so the names must match those given in
    // montarPaginasTexto. A button not found is left out.
    QList<QPushButton *> botoes;
    for (const QString &nome : {QStringLiteral("BtWordZoom1"), QStringLiteral("BtWordZoom2"), QStringLiteral("BtWordZoom3"),
                                QStringLiteral("BtWordZoom4"), QStringLiteral("BtWordZoomAux3")})
        if (auto *b = editor->findChild<QPushButton *>(nome)) botoes.append(b);
    return botoes;
}
}  // namespace

void DesligarTextos(const QList<QTextEdit *> &editores) {
    // An editor without a link is harmless here, as deleting null does nothing. Deleting a link
    // does not write, so text still waiting has to be delivered before this is called.
    for (QTextEdit *e : editores) delete LigacaoDe(e);
}

// ------------------------------------------------------------------------ the editor's pages

void TTabelasAdmin::montarPaginasTexto() {
    // Expects the pages and their editors to exist already, each editor standing in its page's
    // vertical layout. Controls are named with the page's number, 1 to 4, at the end.
    const std::pair<QWidget *, QTextEdit *> paginas[] = {{PgWord1, DbWord1}, {PgWord2, DbWord2}, {PgWord3, DbWord3},
                                                          {PgWord4, DbWord4}};
    for (int k = 1; k <= 4; ++k) {
        auto [pagina, editor] = paginas[k - 1];
        const QString n = QString::number(k);
        // A narrow page scrolls its tool panel sideways rather than cutting it.
        auto *rolagem = new QScrollArea(pagina);
        rolagem->setObjectName(QStringLiteral("RolagemWPToolPanel") + n);
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setWidgetResizable(true);
        // The panel has a fixed height, so only the sideways bar is of use; a vertical one would
        // take width from the buttons.
        rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rolagem->setFixedHeight(46);
        auto *painel = new QWidget;
        painel->setObjectName(QStringLiteral("WPToolPanel") + n);
        rolagem->setWidget(painel);
        auto *barra = new QHBoxLayout(painel);
        barra->setContentsMargins(2, 1, 2, 1);
        barra->setSpacing(2);
        QPushButton *zoom = BotaoFerramenta(painel, barra, QStringLiteral("BtWordZoom") + n, QStringLiteral("Zoom"),
                                            QStringLiteral("Ampliar ou reduzir área de texto"));
        QPushButton *foto = BotaoFerramenta(painel, barra, QStringLiteral("BtWordFoto") + n, QStringLiteral("Imagem"),
                                            QStringLiteral("Adicionar imagem"));
        QPushButton *previa = BotaoFerramenta(painel, barra, QStringLiteral("BtWordPreview") + n,
                                              QStringLiteral("Prévia"), QStringLiteral("Previsualizar impressão"));
        QPushButton *impressora = BotaoFerramenta(painel, barra, QStringLiteral("BtWordImpressora") + n,
                                                  QStringLiteral("Impressora"), QStringLiteral("Escolher Impressora"));
        QPushButton *imprimir = BotaoFerramenta(painel, barra, QStringLiteral("BtWordImprimir") + n,
                                                QStringLiteral("Imprimir"), QStringLiteral("Imprimir agora"));
        // The button passes itself along, since the zoom is decided by the hint it carries.
        connect(zoom, &QPushButton::clicked, this, [this, zoom] { BtWordZoom1Click(zoom); });
        connect(foto, &QPushButton::clicked, this, [this] { BtWordFoto1Click(); });
        connect(previa, &QPushButton::clicked, this, [this] { BtWordPreviewClick(); });
        connect(imprimir, &QPushButton::clicked, this, [this] { BtWordImprimirClick(); });
        connect(impressora, &QPushButton::clicked, this, [] { MostrarEscolhaImpressora(); });
        // Formats of this page's editor: bold, italic, underline, one alignment, font, size, colour.
        QTextEdit *ed = editor;
        // Each entry joins a button's name and caption with the change it makes; the flag tells
        // whether the button is down, so releasing it takes the style off again.
        const struct {
            const char *nome, *texto;
            std::function<void(QTextCharFormat &, bool)> muda;
        } estilos[] = {{"WPI_BOLD", "N", [](QTextCharFormat &f, bool l) { f.setFontWeight(l ? QFont::Bold : QFont::Normal); }},
                       {"WPI_ITALIC", "I", [](QTextCharFormat &f, bool l) { f.setFontItalic(l); }},
                       {"WPI_UNDER", "S", [](QTextCharFormat &f, bool l) { f.setFontUnderline(l); }}};
        for (const auto &e : estilos) {
            QPushButton *b = BotaoFerramenta(painel, barra, QString::fromLatin1(e.nome) + n, QString::fromLatin1(e.texto),
                                             QString());
            b->setCheckable(true);
            // Copied because the table is local to this round of the loop, while the connection
            // lives as long as the button.
            const auto muda = e.muda;
            connect(b, &QPushButton::toggled, this, [ed, muda](bool l) { MudarFormato(ed, [&](QTextCharFormat &f) { muda(f, l); }); });
        }
        // A button group is exclusive by default, so pressing one alignment releases the one
        // before. Left starts pressed, as the usual alignment of a new paragraph.
        auto *grupo = new QButtonGroup(painel);
        const struct {
            const char *nome, *texto;
            Qt::Alignment alinhamento;
        } alinhamentos[] = {{"WPI_LEFT", "E", Qt::AlignLeft},
                            {"WPI_CENTER", "C", Qt::AlignHCenter},
                            {"WPI_RIGHT", "D", Qt::AlignRight},
                            {"WPI_JUSTIFIED", "J", Qt::AlignJustify}};
        for (const auto &a : alinhamentos) {
            QPushButton *b = BotaoFerramenta(painel, barra, QString::fromLatin1(a.nome) + n, QString::fromLatin1(a.texto),
                                             QString());
            b->setCheckable(true);
            b->setChecked(a.alinhamento == Qt::AlignLeft);
            grupo->addButton(b);
            const Qt::Alignment al = a.alinhamento;
            connect(b, &QPushButton::clicked, this, [ed, al] {
                // Alignment belongs to the paragraph and not to the characters, so it cannot go
                // through MudarFormato and repeats the read-only test here.
                if (ed->isReadOnly()) return;
                ed->setAlignment(al);
                ed->setFocus();
            });
        }
        auto *fontes = new QFontComboBox(painel);
        fontes->setObjectName(QStringLiteral("WPFontes") + n);
        fontes->setFixedWidth(120);
        fontes->setFocusPolicy(Qt::NoFocus);
        barra->addWidget(fontes);
        // Just the family is taken from the chosen font; size and style have their own controls
        // and stay as they are.
        connect(fontes, &QFontComboBox::currentFontChanged, this, [ed](const QFont &f) {
            MudarFormato(ed, [&](QTextCharFormat &c) { c.setFontFamilies(QStringList{f.family()}); });
        });
        auto *tamanhos = new QComboBox(painel);
        tamanhos->setObjectName(QStringLiteral("WPTamanho") + n);
        tamanhos->setFocusPolicy(Qt::NoFocus);
        // The entries carry a leading space, which the handler below trims before reading the
        // number.
        for (int t = 6; t <= 72; ++t) tamanhos->addItem(QStringLiteral(" ") + QString::number(t));
        // The list starts at size 6, so index 12 - 6 selects size 12.
        tamanhos->setCurrentIndex(12 - 6);
        barra->addWidget(tamanhos);
        // This signal comes from the user's choice and not from setting the index in code, so the
        // initial selection formats nothing.
        connect(tamanhos, &QComboBox::textActivated, this, [ed](const QString &t) {
            MudarFormato(ed, [&](QTextCharFormat &c) { c.setFontPointSize(t.trimmed().toInt()); });
        });
        auto *cores = new QComboBox(painel);
        cores->setObjectName(QStringLiteral("WPCor") + n);
        cores->setFocusPolicy(Qt::NoFocus);
        // The number shown equals the index handed to CorDaLista, which has these same 16 entries.
        for (int c = 0; c < 16; ++c) cores->addItem(QString::number(c));
        barra->addWidget(cores);
        connect(cores, &QComboBox::activated, this, [ed](int c) {
            MudarFormato(ed, [&](QTextCharFormat &f) { f.setForeground(CorDaLista(c)); });
        });
        // Tools, not data: what they change is in the text, which asks for itself.
        for (QWidget *ferramenta : std::initializer_list<QWidget *>{fontes, tamanhos, cores}) ui::NaoSaoDados(ferramenta);
        barra->addStretch(1);
        // The cast is unchecked: each page must have been built with a QVBoxLayout. The order from
        // the top is tool panel, horizontal ruler, then the row with the editor.
        auto *coluna = static_cast<QVBoxLayout *>(pagina->layout());
        coluna->insertWidget(0, rolagem);
        auto *regua = new ReguaTexto(editor, Qt::Horizontal, pagina);
        regua->setObjectName(QStringLiteral("WPRuler") + n);
        coluna->insertWidget(1, regua);
        // The editor beside its vertical ruler.
        auto *lado = new QWidget(pagina);
        auto *linha = new QHBoxLayout(lado);
        linha->setContentsMargins(0, 0, 0, 0);
        linha->setSpacing(0);
        // The editor leaves the page's column before it joins the row beside its ruler, so that
        // one layout alone manages it.
        coluna->removeWidget(editor);
        auto *vertical = new ReguaTexto(editor, Qt::Vertical, lado);
        vertical->setObjectName(QStringLiteral("WPVertRuler") + n);
        linha->addWidget(vertical);
        editor->setParent(lado);
        // The stretch gives the editor the width left over by the ruler; the one given to the row
        // below does the same for the height.
        linha->addWidget(editor, 1);
        coluna->addWidget(lado, 1);
        // Full-page layout: the text as it will print, with its margins.
        editor->setLineWrapMode(QTextEdit::WidgetWidth);
        editor->setAcceptRichText(true);
    }
    // The detail page's text: zoom, preview and print as on the pages above.
    auto *painelAux = new QWidget(PgAux3);
    painelAux->setObjectName(QStringLiteral("WPToolPanelAux3"));
    auto *barraAux = new QHBoxLayout(painelAux);
    barraAux->setContentsMargins(2, 1, 2, 1);
    barraAux->setSpacing(2);
    QPushButton *zoomAux = BotaoFerramenta(painelAux, barraAux, QStringLiteral("BtWordZoomAux3"), QStringLiteral("Zoom"),
                                           QStringLiteral("Ampliar ou reduzir área de texto"));
    QPushButton *previaAux = BotaoFerramenta(painelAux, barraAux, QStringLiteral("BtWordPreviewAux3"),
                                             QStringLiteral("Prévia"), QStringLiteral("Previsualizar impressão"));
    QPushButton *imprimirAux = BotaoFerramenta(painelAux, barraAux, QStringLiteral("BtWordImprimirAux3"),
                                               QStringLiteral("Imprimir"), QStringLiteral("Imprimir agora"));
    barraAux->addStretch(1);
    // Placed above the text already in the page. This panel has no picture or format buttons, just
    // zoom, preview and print.
    static_cast<QVBoxLayout *>(PgAux3->layout())->insertWidget(0, painelAux);
    // Uses the pages' own handler, so a click here also changes the four other zoom buttons.
    connect(zoomAux, &QPushButton::clicked, this, [this, zoomAux] { BtWordZoom1Click(zoomAux); });
    connect(previaAux, &QPushButton::clicked, this, [this] { BtWordPreviewClick(); });
    connect(imprimirAux, &QPushButton::clicked, this, [this] { BtWordImprimirClick(); });
}

void TTabelasAdmin::ligarTexto(QTextEdit *editor, sql::Dataset *ds) {
    // Removing the old link first keeps an editor from having two, which would both write to the
    // dataset. Without a column name or a dataset the editor is left unbound.
    DesligarTextos({editor});
    if (editor->toolTip().isEmpty() || !ds) return;
    // The editor's tooltip holds the column's name. The link is not kept in a variable: it is
    // found again through LigacaoDe and removed by DesligarTextos.
    new LigacaoRtf(ds, editor->toolTip(), editor);
    // The zoom buttons start by the side the pages stand on.
    const bool direita = m_grid1Layout->direction() == QBoxLayout::LeftToRight;
    // All the buttons are set together because they resize the same page area. With the pages
    // beside the grid the zoom works on the width; otherwise it works on the height.
    for (QPushButton *b : BotoesZoom(this)) {
        b->setToolTip(direita ? QStringLiteral("expandir") : QStringLiteral("para cima"));
        const QString figura = direita ? QStringLiteral("bmp/paraesquerda.bmp") : QStringLiteral("bmp/paracima.bmp");
        // The picture's name is kept as a property beside the icon, since an icon does not tell
        // which file it came from.
        b->setProperty("Figura", figura);
        b->setIcon(QIcon(CaminhoSistema(figura)));
    }
}

// Decides which text the picture, preview and print commands act on. It goes by the page in front
// and not by the focus, and gives null when that page has no text.
QTextEdit *TTabelasAdmin::EditorTextoAtivo() const {
    QWidget *ativa = Pg->currentWidget();
    if (ativa == PgWord1) return DbWord1;
    if (ativa == PgWord2) return DbWord2;
    if (ativa == PgWord3) return DbWord3;
    if (ativa == PgWord4) return DbWord4;
    // The detail page's text, while its sheet is in front.
    if (ativa == PgQuery && !PgAux->isHidden() && PgAux->currentWidget() == PgAux3) return DbWordAux3;
    return nullptr;
}

void TTabelasAdmin::ligarTextoDetalhe() {
    // Unbound before the tests, so a table without a detail text does not keep the link of the one
    // before.
    DesligarTextos({DbWordAux3});
    sql::Dataset *detalhe = DatasetDetalhe();
    if (DbWordAux3->toolTip().isEmpty() || !detalhe) return;
    ligarTexto(DbWordAux3, detalhe);
    // The sheet is shown and put in front only once the text is bound; EditorTextoAtivo relies on
    // both to pick the detail text.
    PgAux->show();
    PgAux->setTabVisible(PgAux->indexOf(PgAux3), true);
    PgAux->setCurrentWidget(PgAux3);
}

void TTabelasAdmin::BtWordZoom1Click(QObject *sender) {
    auto *botao = qobject_cast<QPushButton *>(sender);
    if (!botao) return;
    // An unset Tag property reads as 0, which ProximoZoom turns into the 30 percent default.
    const PassoZoom p = ProximoZoom(botao->toolTip(), height(), width(), Pg->property("Tag").toInt());
    if (!p.muda) return;
    if (p.largura) Pg->setFixedWidth(p.tamanho);
    else Pg->setFixedHeight(p.tamanho);
    // Applies the new size now instead of at the next pass of the event loop.
    m_grid1Layout->activate();
    // Every button takes the next state, so whichever page the user moves to, its button offers
    // the step that fits the current size.
    for (QPushButton *b : BotoesZoom(this)) {
        b->setToolTip(p.dica);
        b->setProperty("Figura", p.figura);
        b->setIcon(QIcon(CaminhoSistema(p.figura)));
    }
}

void TTabelasAdmin::BtWordFoto1Click() {
    QTextEdit *editor = EditorTextoAtivo();
    if (!editor) return;
    // Kept between calls while the program runs, so the chooser opens in the folder used last; the
    // first time it opens in the system's folder.
    static QString ultimaPasta;
    const QString arquivo = EscolherFiguraTexto()(this, ultimaPasta.isEmpty() ? CaminhoSistema() : ultimaPasta);
    if (arquivo.isEmpty()) return;
    ultimaPasta = QFileInfo(arquivo).absolutePath();
    if (editor->isReadOnly()) return;
    // A file that was refused arrives as empty bytes, so reading and decoding problems both lead
    // to the one message below.
    const QByteArray bytes = LerArquivoFigura(arquivo);
    QTextCursor cursor = editor->textCursor();
    if (!rtf::InserirFigura(cursor, bytes)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", esta imagem não pode ser lida (use JPEG ou PNG) !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
        return;
    }
    // The picture goes to the column at once instead of waiting for the typing pause. An editor
    // without a link just keeps it in the document.
    if (auto *l = LigacaoDe(editor)) l->Gravar();
}

void TTabelasAdmin::BtWordPreviewClick() {
    // A child window of the editor: it stands over the editor without taking it off the top.
    // Without a text page in front there is nothing to preview, and no window is left behind.
    QTextEdit *editor = EditorTextoAtivo();
    if (!editor) return;
    PreviewGenWord = new TPreviewGenWord(this);
    // Stores the pending text first, so the column holds the same text the preview is about to
    // show.
    if (auto *l = LigacaoDe(editor)) l->Gravar();
    PreviewGenWord->Ligar(editor);
    PreviewGenWord->exec();
}

void TTabelasAdmin::BtWordImprimirClick() {
    // While a preview is open the button brings it forward instead of stacking a second one on it.
    // Sending to the printer is done from the window, in SpeedButton2Click.
    if (PreviewGenWord) {
        PreviewGenWord->raise();
        PreviewGenWord->activateWindow();
        return;
    }
    PreviewGenWord = new TPreviewGenWord(this);
    if (QTextEdit *editor = EditorTextoAtivo()) PreviewGenWord->Ligar(editor);
    PreviewGenWord->exec();
}

// ------------------------------------------------------------------------ the preview window

TPreviewGenWord::TPreviewGenWord(QWidget *parent) : ui::ZvForm(parent), m_documento(new QTextDocument(this)) {
    setObjectName(QStringLiteral("PreviewGenWord"));
    setWindowTitle(QStringLiteral("Visualização"));
    // The window frees itself when closed, so the code that opens it with new does not delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(852, 480);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    wpPnlMenu = new QWidget(this);
    wpPnlMenu->setObjectName(QStringLiteral("wpPnlMenu"));
    wpPnlMenu->setFixedHeight(41);
    auto *barra = new QHBoxLayout(wpPnlMenu);
    barra->setContentsMargins(4, 2, 4, 2);
    WPToolButton1 = BotaoFerramenta(wpPnlMenu, barra, QStringLiteral("WPToolButton1"), QStringLiteral("Ampliar"), QString());
    WPToolButton2 = BotaoFerramenta(wpPnlMenu, barra, QStringLiteral("WPToolButton2"), QStringLiteral("Reduzir"), QString());
    WPToolButton3 = BotaoFerramenta(wpPnlMenu, barra, QStringLiteral("WPToolButton3"), QStringLiteral("Anterior"), QString());
    WPToolButton4 = BotaoFerramenta(wpPnlMenu, barra, QStringLiteral("WPToolButton4"), QStringLiteral("Próxima"), QString());
    WPToolButton5 = BotaoFerramenta(wpPnlMenu, barra, QStringLiteral("WPToolButton5"), QStringLiteral("Altura"), QString());
    SpeedButton1 = BotaoFerramenta(wpPnlMenu, barra, QStringLiteral("SpeedButton1"), QStringLiteral("+"), QString());
    SpeedButton2 = BotaoFerramenta(wpPnlMenu, barra, QStringLiteral("SpeedButton2"), QStringLiteral("print"), QString());
    barra->addStretch(1);
    raiz->addWidget(wpPnlMenu);
    WPPreview1 = new QPrintPreviewWidget(this);
    WPPreview1->setObjectName(QStringLiteral("WPPreview1"));
    WPPreview1->setViewMode(QPrintPreviewWidget::FacingPagesView);
    raiz->addWidget(WPPreview1, 1);
    // The preview widget draws nothing on its own: it asks for the pages through this signal. The
    // same desenhar serves the real printing.
    connect(WPPreview1, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *p) { desenhar(p); });
    connect(WPToolButton1, &QPushButton::clicked, this, [this] { WPToolButton1Click(); });
    // The pack's own buttons: zoom out, previous and next page, fit the page's height.
    connect(WPToolButton2, &QPushButton::clicked, this, [this] { aplicarZoom(qMax(10, m_zoom - 40)); });
    // Page numbers start at 1. This button stops there and the next one at pageCount, so clicking
    // at either end stays on the page.
    connect(WPToolButton3, &QPushButton::clicked, this,
            [this] { WPPreview1->setCurrentPage(qMax(1, WPPreview1->currentPage() - 1)); });
    connect(WPToolButton4, &QPushButton::clicked, this,
            [this] { WPPreview1->setCurrentPage(qMin(WPPreview1->pageCount(), WPPreview1->currentPage() + 1)); });
    connect(WPToolButton5, &QPushButton::clicked, this, [this] { WPPreview1->fitInView(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
}

TPreviewGenWord::~TPreviewGenWord() {
    // Cleared only if it still points to this window, as a newer preview may have taken its place.
    if (PreviewGenWord == this) PreviewGenWord = nullptr;
}

void TPreviewGenWord::closeEvent(QCloseEvent *evento) {
    // Done at the close because the deletion comes later. In between, a print command would
    // otherwise raise a window that is going away.
    if (PreviewGenWord == this) PreviewGenWord = nullptr;
    ui::ZvForm::closeEvent(evento);
}

void TPreviewGenWord::Ligar(const QTextEdit *editor) {
    // The text as it is stored, not a copy of the editor's document: text typed without a size
    // of its own is in the screen's pixel font there, which on the printer's page would shrink
    // to a speck, while the column keeps it in points.
    rtf::LerRtf(rtf::EscreverRtf(*editor->document()), *m_documento);
    // Makes the widget ask for its pages again; without it the preview would go on showing the
    // document as it was before.
    WPPreview1->updatePreview();
}

int TPreviewGenWord::Paginas() const {
    // The pages as they print: laid out on the printer's paper with 720-twip margins.
    QPrinter printer(QPrinter::HighResolution);
    // The PDF format lets the pages be measured without a physical printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    // 720 twips are half an inch, at 1440 to the inch, which makes 12.7 millimetres.
    printer.setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
    // The count works on a clone, because setting the paint device and page size on m_documento
    // would change the layout the preview draws from.
    QTextDocument *copia = m_documento->clone();
    copia->documentLayout()->setPaintDevice(&printer);
    // The page size is taken in pixels at the printer's resolution, to match the paint device set
    // just before; screen pixels would give a wrong count.
    copia->setPageSize(printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const int n = copia->pageCount();
    // The clone was made without a parent, so nothing else would free it.
    delete copia;
    return n;
}

void TPreviewGenWord::desenhar(QPrinter *printer) {
    // Set at each call because the printer differs: the preview brings its own and
    // SpeedButton2Click a new one. Both get the same margins.
    printer->setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
    m_documento->print(printer);
}

// The zoom is kept in percent and handed on as a factor, 140 becoming 1.4. The enlarge and reduce
// buttons step from the stored value, so a change of zoom has to pass through here.
void TPreviewGenWord::aplicarZoom(int zoom) {
    m_zoom = zoom;
    WPPreview1->setZoomMode(QPrintPreviewWidget::CustomZoom);
    WPPreview1->setZoomFactor(zoom / 100.0);
}

// Steps of 40 points: 100 becomes 140. The reduce button goes back by the same amount but stops at
// 10, so 40 gives 10 and not 0.
void TPreviewGenWord::WPToolButton1Click() { aplicarZoom(m_zoom + 40); }

void TPreviewGenWord::SpeedButton1Click() {
    const int zoom = 2 * WPPreview1->width();
    if (zoom > 0) aplicarZoom(zoom);
}

void TPreviewGenWord::SpeedButton2Click() {
    QPrinter printer(QPrinter::HighResolution);
    plataforma::PrepararImpressora(printer, plataforma::ImpressoraAtual(), windowTitle());
    // Set after the printer is prepared, so the whole text is printed whatever range the
    // preparation left.
    printer.setPrintRange(QPrinter::AllPages);
    desenhar(&printer);
}

}  // namespace zv
