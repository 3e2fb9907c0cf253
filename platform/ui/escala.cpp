/*
 * Chooses a scaling rule from the screen size and applies it to a control and the widgets inside
 * it. AjustarEscala drives it: font first, then either a fixed small font or EscalarControle with
 * 100/divisor, then the captions. Sizes are multiplied from their current values and nothing
 * records that it was done, so a second call scales again.
 */
#include "platform/ui/escala.h"

#include "platform/ui/legendas.h"
#include "platform/ui/tela.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

#include <cmath>

namespace zv::ui {

RegraEscala RegraResolucao(QSize tela) {
    const int w = tela.width(), h = tela.height();
    struct Linha { int w, h, divisor; };
    static constexpr Linha exatas[] = {
        {1600, 900, 70}, {1440, 900, 70}, {1366, 768, 90}, {1360, 768, 85},
        {1280, 800, 80}, {1280, 768, 85}, {1280, 720, 90}, {1024, 768, 83},
        {960, 600, 107}, {800, 600, 112},
    };
    // The order decides: this width range wins at any height, then the exact sizes, then the
    // proportion. 1366x768 has a proportion of about 1.78 and would get 70 below, but the table
    // gives it 90. 1920x1080 is not listed and gets 70, a growth of about 1.43. Divisors above 100
    // shrink.
    if (w >= 1536 && w <= 1549) return {70, false};
    for (const Linha &l : exatas)
        if (w == l.w && h == l.h) return {l.divisor, false};
    if (w == 640) return {100, true};
    // Guards the division below; such a size gets the default rule, no scaling.
    if (h <= 0) return {};
    const double proporcao = double(w) / double(h);
    if (proporcao > 1.7) return {70, false};
    if (proporcao > 1.6) return {80, false};
    return {};
}

namespace {
int escalar(int valor, int m, int d) {
    // Rounds to the nearest whole: 25 by 100/70 is 35.7 and gives 36, where integer division would
    // give 35.
    return int(std::lround(double(valor) * m / d));
}

bool noLayout(const QLayout *layout, const QWidget *w) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w) return true;
        // Nested layouts are searched too, but not the layouts of child widgets, which place their
        // own children.
        if (item->layout() && noLayout(item->layout(), w)) return true;
    }
    return false;
}


}  // namespace

bool ColocadoPorLayout(const QWidget *w) {
    const QWidget *pai = w ? w->parentWidget() : nullptr;
    return pai && pai->layout() && noLayout(pai->layout(), w);
}

namespace {
void escalarFonte(QWidget *w, int m, int d, bool sempre) {
    // A child whose font size comes from its parent grows with the parent's font.
    if (!sempre && !(w->testAttribute(Qt::WA_SetFont) &&
                     (w->font().resolveMask() & QFont::SizeResolved)))
        return;
    QFont f = w->font();
    // A QFont holds its size in pixels or in points, and pixelSize() is -1 in the second case, so
    // the unit in use is kept.
    if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, escalar(f.pixelSize(), m, d)));
    else if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * m / d);
    w->setFont(f);
}

void escalarLimites(QWidget *w, int m, int d) {
    QSize mn = w->minimumSize(), mx = w->maximumSize();
    // A minimum of 0 and a maximum of QWIDGETSIZE_MAX mean no limit and stay so; scaled, the
    // maximum would become a real limit or exceed what Qt accepts.
    QSize novoMn(mn.width() > 0 ? escalar(mn.width(), m, d) : 0,
                 mn.height() > 0 ? escalar(mn.height(), m, d) : 0);
    QSize novoMx(mx.width() < QWIDGETSIZE_MAX ? escalar(mx.width(), m, d) : QWIDGETSIZE_MAX,
                 mx.height() < QWIDGETSIZE_MAX ? escalar(mx.height(), m, d) : QWIDGETSIZE_MAX);
    if (novoMn == mn && novoMx == mx) return;
    // Growing: raise the maximum first; shrinking: lower the minimum first.
    if (m > d) {
        w->setMaximumSize(novoMx);
        w->setMinimumSize(novoMn);
    } else {
        w->setMinimumSize(novoMn);
        w->setMaximumSize(novoMx);
    }
}
}  // namespace

void EscalarControle(QWidget *controle, int m, int d) {
    if (!controle || d <= 0 || m <= 0 || m == d) return;
    const QWidget *janela = controle->window();
    const QList<QWidget *> filhos = controle->findChildren<QWidget *>();
    // Taken before fonts and limits change, since new limits can resize the control; the final
    // resize starts from this size. 400x300 by 100/80 ends as 500x375.
    const QSize tamanho = controle->size();

    escalarFonte(controle, m, d, true);
    escalarLimites(controle, m, d);
    for (QWidget *c : filhos) {
        if (c->window() != janela) continue;  // a window of its own scales itself
        escalarFonte(c, m, d, false);
        escalarLimites(c, m, d);
        if (!ColocadoPorLayout(c)) {
            const QRect g = c->geometry();
            // A control nobody sized yet takes its natural size from the scaled font later.
            if (!c->testAttribute(Qt::WA_Resized))
                c->move(escalar(g.x(), m, d), escalar(g.y(), m, d));
            else
                c->setGeometry(escalar(g.x(), m, d), escalar(g.y(), m, d),
                               escalar(g.width(), m, d), escalar(g.height(), m, d));
        }
    }
    QList<QLayout *> layouts = controle->findChildren<QLayout *>();
    // The contains check keeps the control's own layout from being scaled twice.
    if (controle->layout() && !layouts.contains(controle->layout()))
        layouts.append(controle->layout());
    for (QLayout *l : layouts) {
        if (l->parentWidget() && l->parentWidget()->window() != janela) continue;
        const QMargins mg = l->contentsMargins();
        l->setContentsMargins(escalar(mg.left(), m, d), escalar(mg.top(), m, d),
                              escalar(mg.right(), m, d), escalar(mg.bottom(), m, d));
        if (l->spacing() > 0) l->setSpacing(escalar(l->spacing(), m, d));
    }
    controle->resize(escalar(tamanho.width(), m, d), escalar(tamanho.height(), m, d));
}

void AjustarEscala(QWidget *controle) {
    if (!controle) return;
    // The font must be in place before the scaling, which multiplies it, and the captions come
    // last because they are fitted to the final font.
    AplicarFonteSistema(controle);
    const RegraEscala regra = RegraResolucao(TamanhoTela());
    if (regra.fontePequena)
        controle->setFont(QFont(QStringLiteral("Sans Serif"), 7));
    else if (regra.divisor != 100)
        EscalarControle(controle, 100, regra.divisor);
    AjustarLegendas(controle);
}

}  // namespace zv::ui
