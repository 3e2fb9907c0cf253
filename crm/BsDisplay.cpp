#include "crm/BsDisplay.h"

#include "platform/ui/tela.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {
QPointer<TBrisolDisplay> g_display;
}

TBrisolDisplay::TBrisolDisplay(QWidget *parent)
    : ui::ZvForm(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("BrisolDisplay"));
    // A notice: it shows over the window the user types in and leaves it the focus and the keys.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setWindowTitle(QStringLiteral("Brisol"));
    setStyleSheet(QStringLiteral("QWidget#BrisolDisplay { background: rgb(255,255,225); border: 1px solid gray; }"));
    auto *raiz = new QVBoxLayout(this);
    LbTexto = new QLabel;
    LbTexto->setObjectName(QStringLiteral("LbTexto"));
    LbTexto->setAlignment(Qt::AlignCenter);
    QFont negrito = LbTexto->font();
    negrito.setBold(true);
    LbTexto->setFont(negrito);
    raiz->addWidget(LbTexto, 1);
    PnClick = new QLabel(QStringLiteral("Click para ver a menssagem"));
    PnClick->setObjectName(QStringLiteral("PnClick"));
    PnClick->setAlignment(Qt::AlignCenter);
    raiz->addWidget(PnClick);
    TimerSaida = new QTimer(this);
    TimerSaida->setObjectName(QStringLiteral("TimerSaida"));
    TimerSaida->setSingleShot(true);
    TimerSaida->setInterval(4000);
    connect(TimerSaida, &QTimer::timeout, this, [this] { hide(); });
    setFixedSize(260, 90);
}

TBrisolDisplay::~TBrisolDisplay() = default;

TBrisolDisplay *TBrisolDisplay::Instancia(bool criar) {
    if (!g_display && criar) g_display = new TBrisolDisplay;
    return g_display;
}

void TBrisolDisplay::AlertaShow(const QString &primeira, const QString &segunda, const QString &terceira,
                                int indice) {
    QString texto = primeira;
    if (!segunda.isEmpty()) texto += QLatin1Char('\n') + segunda;
    if (!terceira.isEmpty()) texto += QLatin1Char('\n') + terceira;
    LbTexto->setText(texto);
    PnClick->setVisible(!segunda.isEmpty());
    Indice = indice;
    if (!isVisible()) {
        // 15 px from the left, 40 px above the bottom; the 4 s count from this show.
        const QSize tela = ui::TamanhoTela();
        move(15, tela.height() - height() - 40);
        m_ativa = QApplication::activeWindow();
        show();
        TimerSaida->start();
    }
    raise();
}

void TBrisolDisplay::mousePressEvent(QMouseEvent *evento) {
    ui::ZvForm::mousePressEvent(evento);
    if (Indice >= 0 && AoClicar) AoClicar(Indice);
}

void TBrisolDisplay::closeEvent(QCloseEvent *evento) {
    // Closing only hides: the window is kept for the next alert.
    evento->ignore();
    TimerSaida->stop();
    hide();
}

// A window system that activates whatever shows: the activation goes back to where the user was.
bool TBrisolDisplay::event(QEvent *evento) {
    if (evento->type() == QEvent::WindowActivate && m_ativa && m_ativa != this && m_ativa->isVisible())
        m_ativa->activateWindow();
    return ui::ZvForm::event(evento);
}

}  // namespace zv
