/*
 * Measures whether captions fit their controls and enlarges the ones that do not. AjustarLegendas
 * walks the widgets under a window, gets from MedirLegenda the room each text needs and the room
 * it has, and adds the difference to the control; horizontal grid headers go through LarguraTitulo
 * instead. Measuring uses the fonts the widgets have at that moment, so fonts must be set before
 * captions are adjusted. ManterDentro moves back panels that stick out of the form. The font
 * substitutions are registered with Qt for the whole process, on the first request for the system
 * font.
 */
#include "platform/ui/legendas.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QToolButton>

#include "platform/ui/controles.h"
#include "platform/ui/escala.h"

namespace zv::ui {

namespace {

// Turns a caption into the text as drawn: "&Salvar && Sair" becomes "Salvar & Sair". The doubled
// ampersand is parked as \x01 first, or removing the shortcut marks would take the literal one
// too.
QString semAtalho(QString texto) {
    texto.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texto;
}

// Width of the widest line and the height of all the lines of a text.
QSize tamanhoTexto(const QFontMetrics &fm, const QString &texto) {
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    int largura = 0;
    for (const QString &l : linhas) largura = std::max(largura, fm.horizontalAdvance(l));
    // An empty text splits into one empty line, so it still counts one line of height; two lines
    // in a 12-pixel font need 24.
    return {largura, int(linhas.size()) * fm.height()};
}

// Lets in every kind of button; one that MedirLegenda does not know comes back with an empty text
// and is not grown.
bool controleDeLegenda(const QWidget *w) {
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w) ||
           qobject_cast<const QGroupBox *>(w);
}

}  // namespace

namespace {
// The Windows families the forms name, each mapped once to a Linux font that is always there:
// left to the font matcher, some come out as a script face.
void substituirFamilias() {
    // The static's initializer runs on the first call only; its value carries no information.
    static const bool feito = [] {
        const QString sans = QStringLiteral("DejaVu Sans"), mono = QStringLiteral("DejaVu Sans Mono");
        for (const char *f : {"Tahoma", "MS Sans Serif", "Microsoft Sans Serif", "Verdana", "Segoe UI",
                              "Comic Sans MS", "Calibri"})
            QFont::insertSubstitution(QString::fromLatin1(f), sans);
        for (const char *f : {"Courier New", "Lucida Console", "Fixedsys", "Consolas"})
            QFont::insertSubstitution(QString::fromLatin1(f), mono);
        return true;
    }();
    (void)feito;
}
}  // namespace

QFont FonteSistema() {
    substituirFamilias();
    QFont f(QStringLiteral("DejaVu Sans"));
    // In pixels, not points, so the logical dpi of the screen does not change the size.
    f.setPixelSize(10);
    return f;
}

void AplicarFonteSistema(QWidget *controle) {
    // A font set on the widget itself wins. Setting the font here raises the same attribute, so a
    // second call changes nothing.
    if (controle && !controle->testAttribute(Qt::WA_SetFont)) controle->setFont(FonteSistema());
}

// An early return leaves the text empty, which AjustarLegendas reads as nothing to adjust.
MedidaLegenda MedirLegenda(const QWidget *w) {
    MedidaLegenda m;
    if (!w) return m;
    QStyle *estilo = w->style();
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->text().isEmpty()) return m;
        m.texto = l->text();
        m.tem = l->size();
        // A wrapped label can only be short of height, at its present width; the needed width of 0
        // always fits.
        m.precisa = l->wordWrap() ? QSize(0, l->heightForWidth(l->width())) : l->sizeHint();
        return m;
    }
    if (auto *b = qobject_cast<const QPushButton *>(w)) {
        if (b->text().isEmpty()) return m;
        QStyleOptionButton op;
        op.initFrom(b);
        op.text = b->text();
        op.icon = b->icon();
        op.iconSize = b->iconSize();
        // The text is compared with what the style leaves inside the border, not with the whole
        // button.
        const QRect area = estilo->subElementRect(QStyle::SE_PushButtonContents, &op, b);
        m.texto = b->text();
        m.tem = area.size();
        m.precisa = tamanhoTexto(b->fontMetrics(), semAtalho(b->text()));
        // The icon and a 4-pixel gap add to the width: a 16-pixel icon takes 20.
        if (!b->icon().isNull()) m.precisa.rwidth() += b->iconSize().width() + 4;
        if (qobject_cast<const ZvBotao *>(b)) {
            // Wraps its caption: the lines' height has to fit.
            const QRect r = b->fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap,
                                                          semAtalho(b->text()));
            // The width is capped at the room there is, so such a button is only ever short of
            // height.
            m.precisa = {std::min(m.precisa.width(), area.width()), r.height()};
        }
        return m;
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        auto *b = static_cast<const QAbstractButton *>(w);
        if (b->text().isEmpty()) return m;
        QStyleOptionButton op;
        op.initFrom(b);
        op.text = b->text();
        const bool marca = qobject_cast<const QCheckBox *>(w);
        m.texto = b->text();
        // The contents rectangle leaves out the indicator, so only the caption's width is
        // measured.
        m.tem = estilo->subElementRect(marca ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &op, b)
                    .size();
        m.precisa = tamanhoTexto(b->fontMetrics(), semAtalho(b->text()));
        return m;
    }
    if (auto *b = qobject_cast<const QToolButton *>(w)) {
        // With the follow-style mode an icon is taken to hide the text, so there is no caption to
        // fit.
        const auto modo = b->toolButtonStyle();
        if (b->text().isEmpty() || modo == Qt::ToolButtonIconOnly ||
            (modo == Qt::ToolButtonFollowStyle && !b->icon().isNull()))
            return m;
        m.texto = b->text();
        m.tem = b->contentsRect().size() - QSize(4, 0);
        m.precisa = tamanhoTexto(b->fontMetrics(), semAtalho(b->text()));
        // Under the icon the heights add up and the wider part counts: a 40x12 text with a 16x16
        // icon needs 40x28. Beside it the widths add up, 40 + 16 + 4 = 60.
        if (!b->icon().isNull() && modo == Qt::ToolButtonTextUnderIcon)
            m.precisa = {std::max(m.precisa.width(), b->iconSize().width()), m.precisa.height() + b->iconSize().height()};
        else if (!b->icon().isNull() && modo == Qt::ToolButtonTextBesideIcon)
            m.precisa.rwidth() += b->iconSize().width() + 4;
        return m;
    }
    if (auto *g = qobject_cast<const QGroupBox *>(w)) {
        if (g->title().isEmpty()) return m;
        m.texto = g->title();
        m.tem = g->size();
        m.precisa = tamanhoTexto(g->fontMetrics(), semAtalho(g->title())) + QSize(12, 0);
        // A checkable box also shows its indicator on the title line.
        if (g->isCheckable()) m.precisa.rwidth() += estilo->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
        m.precisa.setHeight(0);  // the title sits on the frame
        return m;
    }
    return m;
}

// Returns 0 without a model or a title, so such a column is never widened. A font the model gives
// for the section replaces the header's own. A 50-pixel title with a margin of 4 needs 58.
int LarguraTitulo(const QHeaderView *h, int secao) {
    if (!h || !h->model()) return 0;
    const QString titulo = h->model()->headerData(secao, h->orientation()).toString();
    if (titulo.isEmpty()) return 0;
    const QVariant fonte = h->model()->headerData(secao, h->orientation(), Qt::FontRole);
    const QFontMetrics fm(fonte.isValid() ? fonte.value<QFont>() : h->font());
    return tamanhoTexto(fm, titulo).width() + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
}

void AjustarLegendas(QWidget *janela) {
    if (!janela) return;
    const QWidget *dona = janela->window();
    const QList<QWidget *> filhos = janela->findChildren<QWidget *>();
    for (QWidget *w : filhos) {
        // The search goes down through all levels and also finds dialogs and popups parented here;
        // those are windows of their own and are left alone.
        if (w->window() != dona) continue;
        if (auto *h = qobject_cast<QHeaderView *>(w)) {
            // Columns only widen, never narrow; hidden and zero-width ones keep their state.
            if (h->orientation() != Qt::Horizontal) continue;
            for (int i = 0; i < h->count(); ++i)
                if (!h->isSectionHidden(i) && h->sectionSize(i) > 0 && h->sectionSize(i) < LarguraTitulo(h, i))
                    h->resizeSection(i, LarguraTitulo(h, i));
            continue;
        }
        // Names starting with "qt_" belong to parts Qt creates inside its own widgets.
        if (!controleDeLegenda(w) || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        // A free control keeps the geometry given to it, so it can be resized directly; one in a
        // layout would be resized back and can only be given limits.
        const bool livre = !ColocadoPorLayout(w);
        // A caption that nobody sized takes its natural size, as a shown one would.
        if (livre && !w->testAttribute(Qt::WA_Resized) && !qobject_cast<QGroupBox *>(w)) w->adjustSize();
        // Measured after any adjustSize above, so the room is that of the final natural size.
        const MedidaLegenda m = MedirLegenda(w);
        if (m.texto.isEmpty()) continue;
        // The style's smallest button (wider than most captions) gives way to the caption, so
        // that a row of buttons fits where the system's did.
        if (!livre && qobject_cast<QPushButton *>(w) && w->minimumWidth() == 0 && !qobject_cast<ZvBotao *>(w))
            w->setMinimumWidth(w->width() - m.tem.width() + m.precisa.width());
        if (m.Cabe()) continue;
        // The control's own border and margins stay what they are; only the text's room grows.
        const QSize falta(std::max(0, m.precisa.width() - m.tem.width()), std::max(0, m.precisa.height() - m.tem.height()));
        // A 75x25 button with 60x14 of room for an 80x12 text lacks 20x0 and becomes 95x25.
        const QSize novo = w->size() + falta;
        // In a layout, wrapped labels are passed over, since their height follows from the width
        // the layout gives them.
        if (livre) {
            // The maximum goes up first, because resize is clamped to it.
            w->setMaximumSize(std::max(w->maximumWidth(), novo.width()), std::max(w->maximumHeight(), novo.height()));
            w->resize(novo);
        } else if (auto *l = qobject_cast<QLabel *>(w); !l || !l->wordWrap()) {
            // A layout that has not placed it yet gives it its size later: only the short side
            // gets a minimum.
            if (falta.width() > 0) {
                w->setMinimumWidth(std::max(w->minimumWidth(), novo.width()));
                // A maximum below the new minimum would contradict it.
                if (w->maximumWidth() < novo.width()) w->setMaximumWidth(novo.width());
            }
            if (falta.height() > 0) {
                w->setMinimumHeight(std::max(w->minimumHeight(), novo.height()));
                if (w->maximumHeight() < novo.height()) w->setMaximumHeight(novo.height());
            }
        }
    }
}

// Looks at direct children only and changes position, never size. A panel hidden at the time is
// skipped, so it stays where it was until a later call finds it shown.
void ManterDentro(QWidget *janela) {
    if (!janela) return;
    for (QObject *o : janela->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || w->isHidden() || !ColocadoSobre(w) || ColocadoPorLayout(w)) continue;
        // The 0 is applied last, so a panel wider than the form keeps its left edge in view. In a
        // form 380 wide, a 120-wide panel at 300 moves to 260; a 500-wide one goes to 0.
        const int x = std::max(0, std::min(w->x(), janela->width() - w->width()));
        const int y = std::max(0, std::min(w->y(), janela->height() - w->height()));
        if (x != w->x() || y != w->y()) w->move(x, y);
    }
}

}  // namespace zv::ui
