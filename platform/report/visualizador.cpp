/*
 * Shows a prepared report on screen, with controls around it for changing page, zooming and
 * choosing a print range. Visualizador holds the state: the document, the 1-based page, the zoom
 * and the one-or-several mode. FolhasVisualizador, the widget it scrolls, reads that state as a
 * friend to size itself and paint. A change is stored first, then the sheets are laid out again or
 * scrolled, and visaoMudou is emitted last. JanelaVisualizacao listens to that signal to refresh
 * its page label and zoom box, so buttons, keys and direct calls all end in the same refresh.
 */
#include "platform/report/visualizador.h"

#include "platform/report/pintura.h"
#include "platform/sql/entradatipada.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>

namespace zv::relatorio {

namespace {
constexpr int kEspaco = 10;    // pixels around the pages
constexpr int kMaxCache = 8;   // pages kept drawn
}  // namespace

// The sheets inside the scroll area: lays the pages out and paints those in view.
class FolhasVisualizador : public QWidget {
public:
    // With WA_OpaquePaintEvent Qt does not erase the background first, so paintEvent has to cover
    // the whole exposed area itself.
    explicit FolhasVisualizador(Visualizador *v) : QWidget(v), m_v(v) { setAttribute(Qt::WA_OpaquePaintEvent); }

    // Page size in pixels at the current zoom. A page 210 mm wide at 96 dpi and zoom 100 gives 210
    // * 3.7795 = 793.7, rounded to 794. Without a document the result is an invalid QSize, whose
    // sides are -1, so callers guard their divisions.
    QSize TamanhoPagina() const {
        if (!m_v->m_documento) return {};
        const double k = m_v->PixelsPorMm();
        return QSize(int(std::lround(m_v->m_documento->tamanho.width() * k)),
                     int(std::lround(m_v->m_documento->tamanho.height() * k)));
    }
    // Columns that fit in the view. Each page brings the gap on its right and the first gap is
    // taken off once: a view of 1650 with pages of 794 gives (1650 - 10) / 804 = 2. A view
    // narrower than one page still gets one column.
    int Colunas() const {
        if (!m_v->m_varias) return 1;
        const int largura = TamanhoPagina().width() + kEspaco;
        return std::max(1, (m_v->viewport()->width() - kEspaco) / std::max(1, largura));
    }
    // Pages shown: all of them side by side, or the current one.
    std::vector<int> Mostradas() const {
        // Holds 0-based indices, while m_pagina counts from 1 and is 0 when there are no pages.
        std::vector<int> r;
        const int total = m_v->TotalPaginas();
        if (m_v->m_varias) {
            for (int i = 0; i < total; ++i) r.push_back(i);
        } else if (m_v->m_pagina > 0) {
            r.push_back(m_v->m_pagina - 1);
        }
        return r;
    }
    // Place of a page inside the sheets widget. In single mode whichever page is shown takes slot
    // 0. With several pages the slots fill row by row: index 5 in 2 columns is column 1, row 2, so
    // pages of 794 x 1123 put it at x = 10 + 804 = 814 and y = 10 + 2 * 1133 = 2276.
    QRect RetanguloPagina(int indice) const {
        const QSize s = TamanhoPagina();
        const int posicao = m_v->m_varias ? indice : 0;
        const int col = posicao % Colunas(), lin = posicao / Colunas();
        return QRect(kEspaco + col * (s.width() + kEspaco), kEspaco + lin * (s.height() + kEspaco), s.width(), s.height());
    }
    // Must run after a change of document, zoom or mode, and after a page change in single mode.
    // The drawn pages depend on document and zoom, so they are dropped before the new size is set.
    void Reorganizar() {
        m_cache.clear();
        const QSize s = TamanhoPagina();
        const int n = int(Mostradas().size());
        // No wider than the pages present, so that a few pages are centred by the scroll area
        // instead of sitting at the left of an empty strip.
        const int colunas = std::min(Colunas(), std::max(1, n));
        // Division rounded up: 5 pages in 2 columns give (5 + 1) / 2 = 3 rows.
        const int linhas = n == 0 ? 0 : (n + Colunas() - 1) / Colunas();
        resize(kEspaco + colunas * (s.width() + kEspaco), kEspaco + std::max(1, linhas) * (s.height() + kEspaco));
        update();
    }
    void Limpar() { m_cache.clear(); }

protected:
    void paintEvent(QPaintEvent *evento) override {
        QPainter p(this);
        p.fillRect(evento->rect(), QColor(0x6f, 0x7f, 0x99));  // grey-blue behind the sheets
        if (!m_v->m_documento) return;
        for (int indice : Mostradas()) {
            const QRect r = RetanguloPagina(indice);
            // The margin takes in the shadow, which reaches 3 pixels past the page. Testing the
            // bare page would leave stale shadow when just that edge is exposed.
            if (!r.adjusted(-2, -2, 4, 4).intersects(evento->rect())) continue;
            p.fillRect(r.translated(3, 3), QColor(0x30, 0x30, 0x30));
            p.drawImage(r.topLeft(), Folha(indice));
            p.setPen(Qt::black);
            // A one-pixel pen draws the right and bottom lines one pixel outside the given
            // rectangle, so it is shrunk by one to keep the border on the page.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }

private:
    // Returns the drawn page, drawing it on first use. The reference points into m_cache and lasts
    // until the cache is next cleared, so it should be used at once, as paintEvent does.
    const QImage &Folha(int indice) {
        auto it = m_cache.find(indice);
        if (it != m_cache.end()) return it->second;
        // The whole cache goes when full: drawing a ninth page empties it and starts again with
        // that page.
        if (int(m_cache.size()) >= kMaxCache) m_cache.clear();
        const qreal dpr = devicePixelRatioF();
        const QSize s = TamanhoPagina();
        // The image is made in device pixels and then told its ratio, so it stays sharp on dense
        // screens while painting still uses logical units. A width of 794 at ratio 1.5 becomes
        // 1191 pixels.
        QImage img(QSize(int(s.width() * dpr), int(s.height() * dpr)), QImage::Format_RGB32);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::white);
        {
            // The inner block ends the painter before the image is moved into the cache; a QImage
            // must not be moved away while a painter is active on it.
            QPainter p(&img);
            PintarPagina(p, *m_v->m_documento, indice, m_v->PixelsPorMm());
        }
        return m_cache.emplace(indice, std::move(img)).first->second;
    }

    Visualizador *m_v;
    // Drawn pages by 0-based page index, valid for the current document and zoom.
    std::map<int, QImage> m_cache;
};

// ---- viewer -------------------------------------------------------------------------------

Visualizador::Visualizador(QWidget *parent) : QScrollArea(parent) {
    m_folhas = new FolhasVisualizador(this);
    setWidget(m_folhas);
    // The sheets set their own size in Reorganizar; a resizable widget would be stretched to the
    // view instead.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    QPalette pal = palette();
    // Same colour as paintEvent uses behind the pages, so the area outside the sheets widget
    // blends with it.
    pal.setColor(QPalette::Dark, QColor(0x6f, 0x7f, 0x99));
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);
}

Visualizador::~Visualizador() = default;

// The document is stored first because TotalPaginas reads it. A null or empty document leaves the
// page at 0. The signal comes last, when listeners can already read the new page and count.
void Visualizador::DefinirDocumento(std::shared_ptr<const Documento> documento) {
    m_documento = std::move(documento);
    m_pagina = TotalPaginas() > 0 ? 1 : 0;
    Reorganizar();
    Topo();
    Q_EMIT visaoMudou();
}

int Visualizador::TotalPaginas() const { return m_documento ? m_documento->TotalPaginas() : 0; }

QString Visualizador::TextoPagina() const {
    return QStringLiteral("Pág. %1/%2").arg(m_pagina).arg(TotalPaginas());
}

// Scale used for both axes of the page. At 96 dpi, zoom 100 gives 3.78 pixels per mm and zoom 50
// gives 1.89.
double Visualizador::PixelsPorMm() const { return logicalDpiX() / 25.4 * m_zoom / 100.0; }

void Visualizador::DefinirZoom(int percentual) {
    // A step that would fall below 10 is dropped, not clamped: from 15, a step of -10 leaves 15.
    if (percentual < 10) return;
    percentual = std::min(percentual, 800);
    // Leaving here when nothing changes keeps the drawn pages and emits no signal.
    if (percentual == m_zoom) return;
    m_zoom = percentual;
    Reorganizar();
    Q_EMIT visaoMudou();
}

void Visualizador::AjustarLargura() {
    if (!m_documento) return;
    const double natural = m_documento->tamanho.width() * logicalDpiX() / 25.4;
    // The gaps on both sides are taken off first, and truncation keeps the page from overflowing:
    // a view of 1000 and a natural width of 793.7 give 98000 / 793.7 = 123.4, so zoom 123.
    // DefinirZoom then applies its limits.
    DefinirZoom(int((viewport()->width() - 2 * kEspaco) * 100 / natural));
}

void Visualizador::AjustarPaginaInteira() {
    if (!m_documento) return;
    const double largura = m_documento->tamanho.width() * logicalDpiX() / 25.4;
    const double altura = m_documento->tamanho.height() * logicalDpiY() / 25.4;
    // The tighter of the two directions decides. In a view of 1000 x 700, a page of 793.7 x 1122.5
    // allows 123 by width but 60 by height, so the zoom is 60.
    DefinirZoom(int(std::min((viewport()->width() - 2 * kEspaco) * 100 / largura,
                             (viewport()->height() - 2 * kEspaco) * 100 / altura)));
}

// Page numbers outside the document are clamped, which lets Anterior and Proxima add or subtract
// one without checking the ends. Asking for the page already shown does nothing, not even scroll.
void Visualizador::IrPara(int pagina) {
    if (TotalPaginas() == 0) return;
    pagina = std::clamp(pagina, 1, TotalPaginas());
    if (pagina == m_pagina) return;
    m_pagina = pagina;
    if (m_varias) {
        // With several pages shown the layout stays as it is and the view just scrolls.
        // ensureVisible brings the page in sideways, then the vertical bar is set so that the page
        // top sits one gap below the edge.
        const QRect r = m_folhas->RetanguloPagina(pagina - 1);
        ensureVisible(r.center().x(), r.top(), r.width() / 2, kEspaco);
        verticalScrollBar()->setValue(r.top() - kEspaco);
    } else {
        // In single mode the new page takes the same slot, so the sheets must be laid out and
        // repainted, and the view starts again at the top.
        m_folhas->Reorganizar();
        Topo();
    }
    Q_EMIT visaoMudou();
}

void Visualizador::Primeira() { IrPara(1); }
void Visualizador::Anterior() { IrPara(m_pagina - 1); }
void Visualizador::Proxima() { IrPara(m_pagina + 1); }
void Visualizador::Ultima() { IrPara(TotalPaginas()); }
void Visualizador::Topo() { verticalScrollBar()->setValue(verticalScrollBar()->minimum()); }
void Visualizador::Base() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

// Moves the view by pixels; the scroll bars clamp the result to their own range.
void Visualizador::Rolar(int dx, int dy) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

void Visualizador::DefinirVariasPaginas(bool varias) {
    if (varias == m_varias) return;
    m_varias = varias;
    Reorganizar();
    // The current page is kept across the switch. Its place can be read after Reorganizar, once
    // the new mode is in force, and the view is scrolled to it.
    if (varias && m_pagina > 0) {
        const QRect r = m_folhas->RetanguloPagina(m_pagina - 1);
        verticalScrollBar()->setValue(r.top() - kEspaco);
    }
    Q_EMIT visaoMudou();
}

void Visualizador::Reorganizar() { m_folhas->Reorganizar(); }

void Visualizador::keyPressEvent(QKeyEvent *evento) {
    switch (evento->key()) {
    case Qt::Key_PageDown: Proxima(); break;
    case Qt::Key_PageUp: Anterior(); break;
    case Qt::Key_Home: Topo(); break;
    case Qt::Key_End: Base(); break;
    // Keys not handled here go to the base class, which decides whether to accept them.
    default: QScrollArea::keyPressEvent(evento); return;
    }
    evento->accept();
}

void Visualizador::resizeEvent(QResizeEvent *evento) {
    QScrollArea::resizeEvent(evento);
    // The number of columns follows the view width. In single mode the page size does not depend
    // on the view, so the drawn page is kept.
    if (m_varias) Reorganizar();
}

// ---- page range ---------------------------------------------------------------------------

PainelFaixaPaginas::PainelFaixaPaginas(const QString &titulo, QWidget *parent) : QGroupBox(titulo, parent) {
    Todas = new QRadioButton(QStringLiteral("Todas"), this);
    FaixaPagina = new QRadioButton(QStringLiteral("Página"), this);
    PaginaInicio = new QLineEdit(QStringLiteral("1"), this);
    PaginaFim = new QLineEdit(QStringLiteral("1"), this);
    Todas->setObjectName(QStringLiteral("Todas"));
    FaixaPagina->setObjectName(QStringLiteral("FaixaPagina"));
    PaginaInicio->setObjectName(QStringLiteral("PaginaInicio"));
    PaginaFim->setObjectName(QStringLiteral("PaginaFim"));
    PaginaInicio->setMaximumWidth(60);
    PaginaFim->setMaximumWidth(60);
    for (QLineEdit *e : {PaginaInicio, PaginaFim}) sql::DefinirTipo(e, sql::TipoEntrada::Inteiro());
    // Radio buttons with the same parent exclude each other, so checking one unchecks the other.
    Todas->setChecked(true);
    auto *grade = new QGridLayout(this);
    grade->addWidget(Todas, 0, 0, 1, 3);
    grade->addWidget(FaixaPagina, 1, 0);
    grade->addWidget(PaginaInicio, 1, 1);
    grade->addWidget(PaginaFim, 1, 2);
    // textEdited fires for typing but not for setText, so Preparar can fill the edits without
    // moving the choice to the range. The flag is read at each keystroke, so it may be set after
    // construction.
    for (QLineEdit *e : {PaginaInicio, PaginaFim})
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (m_marcarAoDigitar) FaixaPagina->setChecked(true);
        });
}

void PainelFaixaPaginas::Colorir(QLineEdit *edit, bool habilitado) {
    edit->setEnabled(habilitado);
    QPalette pal = edit->palette();
    const QColor cor = habilitado ? QColor(Qt::white) : QColor(0xC0, 0xC0, 0xC0);
    // The same colour goes into all three palette groups, so the edit looks the same with or
    // without window focus and shows silver when disabled.
    pal.setColor(QPalette::Active, QPalette::Base, cor);
    pal.setColor(QPalette::Inactive, QPalette::Base, cor);
    pal.setColor(QPalette::Disabled, QPalette::Base, cor);
    edit->setPalette(pal);
}

void PainelFaixaPaginas::Preparar(int totalPaginas) {
    Todas->setChecked(true);
    PaginaInicio->setText(QStringLiteral("1"));
    PaginaFim->setText(QStringLiteral("1"));
    // Zero pages are treated like one: the range is disabled and both edits stay at 1. With 7
    // pages the edits read 1 and 7.
    const bool varias = totalPaginas >= 2;
    Todas->setText(varias ? QStringLiteral("Todas as %1 páginas").arg(totalPaginas) : QStringLiteral("Só tem uma Página"));
    FaixaPagina->setEnabled(varias);
    Colorir(PaginaInicio, varias);
    Colorir(PaginaFim, varias);
    if (varias) PaginaFim->setText(QString::number(totalPaginas));
}

// ---- plain window -------------------------------------------------------------------------

JanelaVisualizacao::JanelaVisualizacao(QWidget *parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Visualizador de Relatório"));
    visualizador = new Visualizador(this);
    auto botao = [this](QStyle::StandardPixmap icone, const QString &dica) {
        auto *b = new QToolButton(this);
        b->setIcon(style()->standardIcon(icone));
        b->setToolTip(dica);
        // Clicking these buttons leaves the keyboard focus where it was, so the page keys go on
        // working in the viewer.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    BtPrimeira = botao(QStyle::SP_MediaSkipBackward, QStringLiteral("Primeira página"));
    BtAnterior = botao(QStyle::SP_MediaSeekBackward, QStringLiteral("Página anterior"));
    BtProxima = botao(QStyle::SP_MediaSeekForward, QStringLiteral("Próxima página"));
    BtUltima = botao(QStyle::SP_MediaSkipForward, QStringLiteral("Última página"));
    BtZoomMenos = new QToolButton(this);
    BtZoomMenos->setText(QStringLiteral("-"));
    BtZoomMenos->setToolTip(QStringLiteral("Reduzir"));
    BtZoomMais = new QToolButton(this);
    BtZoomMais->setText(QStringLiteral("+"));
    BtZoomMais->setToolTip(QStringLiteral("Ampliar"));
    BtImprimir = new QToolButton(this);
    BtImprimir->setText(QStringLiteral("Imprimir"));
    EdZoom = new QLineEdit(this);
    EdZoom->setMaximumWidth(70);
    LblPagina = new QLabel(this);

    auto *barra = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{BtImprimir, BtPrimeira, BtAnterior, BtProxima, BtUltima,
                                                        BtZoomMenos, EdZoom, BtZoomMais, LblPagina})
        barra->addWidget(w);
    barra->addStretch();

    PainelImpressao = new QWidget(this);
    Faixa = new PainelFaixaPaginas(QStringLiteral(" Faixa de Impressão "), PainelImpressao);
    BtConfirmar = new QPushButton(QStringLiteral("OK"), PainelImpressao);
    BtCancelar = new QPushButton(QStringLiteral("Cancela"), PainelImpressao);
    auto *painel = new QHBoxLayout(PainelImpressao);
    painel->addWidget(Faixa);
    painel->addWidget(BtConfirmar);
    painel->addWidget(BtCancelar);
    painel->addStretch();
    PainelImpressao->hide();

    auto *tudo = new QVBoxLayout(this);
    tudo->addLayout(barra);
    tudo->addWidget(PainelImpressao);
    // The stretch of 1 gives the viewer the spare height; the bar and the panel keep their own.
    tudo->addWidget(visualizador, 1);

    connect(BtPrimeira, &QToolButton::clicked, visualizador, &Visualizador::Primeira);
    connect(BtAnterior, &QToolButton::clicked, visualizador, &Visualizador::Anterior);
    connect(BtProxima, &QToolButton::clicked, visualizador, &Visualizador::Proxima);
    connect(BtUltima, &QToolButton::clicked, visualizador, &Visualizador::Ultima);
    connect(BtZoomMais, &QToolButton::clicked, this, [this] { visualizador->DefinirZoom(visualizador->Zoom() + 10); });
    connect(BtZoomMenos, &QToolButton::clicked, this, [this] { visualizador->DefinirZoom(visualizador->Zoom() - 10); });
    connect(EdZoom, &QLineEdit::editingFinished, this, [this] {
        // The box normally reads like "125 %", so the digits are picked out and the rest ignored.
        // Text without digits, or a number too large for int, falls back to 100.
        QString digitos;
        for (const QChar c : EdZoom->text())
            if (c.isDigit()) digitos += c;
        bool ok = false;
        const int zoom = digitos.toInt(&ok);
        visualizador->DefinirZoom(ok ? zoom : 100);
        // Needed because DefinirZoom emits nothing when the zoom is refused or unchanged, and the
        // typed text would stay in the box. Typing 5 at zoom 100 brings back "100 %".
        AtualizarVisao();
    });
    connect(BtImprimir, &QToolButton::clicked, this, &JanelaVisualizacao::MostrarFaixa);
    connect(BtConfirmar, &QPushButton::clicked, this, [this] {
        PainelImpressao->hide();
        Q_EMIT faixaEscolhida(Faixa->PaginaInicio->text().trimmed().toInt(), Faixa->PaginaFim->text().trimmed().toInt());
    });
    connect(BtCancelar, &QPushButton::clicked, PainelImpressao, &QWidget::hide);
    connect(visualizador, &Visualizador::visaoMudou, this, &JanelaVisualizacao::AtualizarVisao);
    // No signal has been emitted yet, so the label and zoom box are filled once by hand.
    AtualizarVisao();
}

void JanelaVisualizacao::DefinirDocumento(std::shared_ptr<const Documento> documento) {
    // The title is read before the pointer is moved away on the next line. A document without a
    // title leaves the window title as it was.
    if (documento && !documento->titulo.isEmpty()) setWindowTitle(documento->titulo);
    visualizador->DefinirDocumento(std::move(documento));
}

void JanelaVisualizacao::MostrarFaixa() {
    // Prepared at each showing, so a range left over from an earlier cancel or another document
    // does not remain.
    Faixa->Preparar(visualizador->TotalPaginas());
    PainelImpressao->show();
}

void JanelaVisualizacao::AtualizarVisao() {
    LblPagina->setText(visualizador->TextoPagina());
    EdZoom->setText(QStringLiteral("%1 %").arg(visualizador->Zoom()));
}

void JanelaVisualizacao::keyPressEvent(QKeyEvent *evento) {
    switch (evento->key()) {
    case Qt::Key_Plus: visualizador->DefinirZoom(visualizador->Zoom() + 10); break;
    case Qt::Key_Minus: visualizador->DefinirZoom(visualizador->Zoom() - 10); break;
    case Qt::Key_PageDown: visualizador->Proxima(); break;
    case Qt::Key_PageUp: visualizador->Anterior(); break;
    case Qt::Key_Escape:
        // Escape works in two steps: it hides the range panel if open, and otherwise closes the
        // window.
        if (PainelImpressao->isVisible()) PainelImpressao->hide();
        else close();
        break;
    default: QWidget::keyPressEvent(evento); return;
    }
    evento->accept();
}

// Lets a host window pass its own keys to the viewer and learn from the result whether they were
// used. Unlike keyPressEvent it also takes the arrows, 10 pixels a press.
bool Visualizador::TratarTeclaNavegacao(int tecla) {
    switch (tecla) {
    case Qt::Key_Down: Rolar(0, 10); return true;
    case Qt::Key_Up: Rolar(0, -10); return true;
    case Qt::Key_End: Base(); return true;
    case Qt::Key_Home: Topo(); return true;
    case Qt::Key_PageDown: Proxima(); return true;
    case Qt::Key_PageUp: Anterior(); return true;
    case Qt::Key_Right: Rolar(10, 0); return true;
    case Qt::Key_Left: Rolar(-10, 0); return true;
    default: return false;
    }
}

}  // namespace zv::relatorio
