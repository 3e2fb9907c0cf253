/*
 * Builds a handful of small widgets that paint themselves from their own state, and free functions
 * that mark, query or colour a control of any class. The panel and the marking functions keep
 * flags as dynamic properties on the widget itself: an event filter sets the one that the panel's
 * setVisible reads. The gauge funnels each change through DefinirPosicao, so its painting can rely
 * on a position between 0 and the maximum.
 */
#include "platform/ui/controles.h"

#include "platform/ui/censo.h"
#include "platform/ui/tela.h"

#include <QtCore/QMetaMethod>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStylePainter>

namespace zv::ui {

namespace {
// A panel moved to another parent (the form's content put into a scroll area) is hidden by the
// move: that is no closing of the panel.
class MudancaDePai : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        // Setting an invalid QVariant removes the property, so the mark lasts only from one event
        // to the other. Returning false lets the panel handle both events as usual.
        if (evento->type() == QEvent::ParentAboutToChange) objeto->setProperty("zvMudandoDePai", true);
        else if (evento->type() == QEvent::ParentChange) objeto->setProperty("zvMudandoDePai", QVariant());
        return false;
    }
};
}  // namespace

ZvPainel::ZvPainel(QWidget *parent, const QColor &cor) : QFrame(parent) {
    // The filter is a child of the panel it watches, so it is destroyed with it.
    installEventFilter(new MudancaDePai(this));
    setFrameShape(QFrame::NoFrame);
    if (cor.isValid()) DefinirCor(cor);
}

void ZvPainel::DefinirCor(const QColor &cor) { PintarFundo(this, cor); }

void ZvPainel::setVisible(bool visivel) {
    // During a move neither m_fechado nor the typed text is touched.
    if (property("zvMudandoDePai").toBool()) return QFrame::setVisible(visivel);
    // Read before the base call, which changes isHidden(). Hiding a panel that is already hidden
    // sets m_fechado but forgets nothing.
    const bool fechando = !visivel && !isHidden();
    if (!visivel) m_fechado = true;
    QFrame::setVisible(visivel);
    // Whoever closed it asked first or stored it: shown again, it starts from what it loads.
    if (fechando) EsquecerDigitado(this);
}

void ZvPainel::DefinirBorda(QFrame::Shadow sombra, int largura) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(sombra);
    setLineWidth(largura);
}

void ColocarSobre(QWidget *controle) {
    // ColocadoSobre reads this same property name, so the two must change together.
    if (controle) controle->setProperty("zvSobreOutros", true);
}

bool ColocadoSobre(const QWidget *controle) {
    return controle && controle->property("zvSobreOutros").toBool();
}

ZvBotao::ZvBotao(const QString &texto, QWidget *parent) : QPushButton(texto, parent) {}

void ZvBotao::paintEvent(QPaintEvent *) {
    QStylePainter p(this);
    QStyleOptionButton opcao;
    initStyleOption(&opcao);
    const QString texto = opcao.text;
    // With the text cleared the style draws only the button itself; the caption is drawn below,
    // where it can wrap and "&" still marks the mnemonic.
    opcao.text.clear();
    p.drawControl(QStyle::CE_PushButton, opcao);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &opcao, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                             QPalette::ButtonText));
    p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, texto);
}

ZvGauge::ZvGauge(Tipo tipo, QWidget *parent) : QWidget(parent), m_tipo(tipo) {}

void ZvGauge::DefinirMaximo(int maximo) {
    // A negative maximum becomes 0, because std::clamp needs ordered bounds. Lowering the maximum
    // pulls the position along: at position 80, a maximum of 50 leaves 50.
    m_maximo = std::max(0, maximo);
    DefinirPosicao(m_posicao);
}

void ZvGauge::DefinirPosicao(int posicao) {
    const int nova = std::clamp(posicao, 0, m_maximo);
    if (nova == m_posicao) return;
    m_posicao = nova;
    update();
}

int ZvGauge::Percentual() const {
    // The product is taken in 64 bits, since a position of 30,000,000 times 100 would overflow an
    // int. The division truncates: 2 of 3 gives 66. A maximum of 0 gives 0 instead of dividing by
    // it.
    return m_maximo > 0 ? int(qint64(m_posicao) * 100 / m_maximo) : 0;
}

void ZvGauge::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, m_tipo == Tipo::Pizza);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const double fracao = m_maximo > 0 ? double(m_posicao) / m_maximo : 0.0;
    p.setPen(Qt::black);
    if (m_tipo == Tipo::Pizza) {
        const int lado = std::min(r.width(), r.height());
        const QRect c(r.x() + (r.width() - lado) / 2, r.y() + (r.height() - lado) / 2, lado, lado);
        p.setBrush(CorFundo);
        p.drawEllipse(c);
        p.setBrush(CorFrente);
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock: the
        // slice starts at the top and the minus sign turns it clockwise. A quarter is -1440.
        p.drawPie(c, 90 * 16, -int(fracao * 360 * 16));
        return;
    }
    p.fillRect(r, CorFundo);
    QRect cheio = r;
    if (m_tipo == Tipo::Horizontal)
        cheio.setWidth(int(r.width() * fracao));
    else
        cheio.setTop(r.bottom() - int(r.height() * fracao));
    p.fillRect(cheio, CorFrente);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    // The percentage stays readable over both parts of the bar.
    const QString texto = QString::number(Percentual()) + QLatin1Char('%');
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter, texto);
    // The same text again in white, clipped to the filled part, so a digit crossing the edge
    // changes colour there.
    p.setClipRect(cheio);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, texto);
}

ZvBarraStatus::ZvBarraStatus(QWidget *parent) : QStatusBar(parent) {}

QLabel *ZvBarraStatus::Painel(int indice) {
    // Creates the panels missing up to the index: Painel(2) on an empty bar adds 0, 1 and 2. The
    // index must not be negative.
    while (m_paineis.size() <= indice) {
        auto *l = new QLabel(this);
        l->setMinimumWidth(60);
        addPermanentWidget(l);
        m_paineis.append(l);
    }
    return m_paineis.at(indice);
}

bool SomenteLeitura(const QWidget *controle) {
    if (!controle) return false;
    if (auto *grade = qobject_cast<const QAbstractItemView *>(controle))
        return grade->editTriggers() == QAbstractItemView::NoEditTriggers;
    const QVariant v = controle->property("readOnly");
    return v.isValid() && v.toBool();
}

void ColorirEdicao(bool entrada, QWidget *controle, const QColor &corEntrada,
                   const QColor &corSaida, const QColor &corLeituraEntrada,
                   const QColor &corLeituraSaida, bool selecionar) {
    if (!controle) return;
    const QColor leituraEntrada = corLeituraEntrada.isValid() ? corLeituraEntrada : corEntrada;
    const QColor leituraSaida =
        corLeituraSaida.isValid() ? corLeituraSaida : QColor(0xC0, 0xC0, 0xC0);
    const bool leitura = SomenteLeitura(controle);
    const QColor cor = entrada ? (leitura ? leituraEntrada : corEntrada)
                               : (leitura ? leituraSaida : corSaida);
    QPalette p = controle->palette();
    p.setColor(QPalette::Base, cor);
    controle->setPalette(p);
    // Item views leave here because they have a selectAll() slot too, which would select their
    // cells. Other controls are asked by method name, so no class needs to be known and one
    // without the method is skipped.
    if (qobject_cast<QAbstractItemView *>(controle) || !selecionar) return;
    if (controle->metaObject()->indexOfMethod("selectAll()") >= 0)
        QMetaObject::invokeMethod(controle, "selectAll");
}

}  // namespace zv::ui
