#include "core/janelaespera.h"

#include "database/esperaservidor.h"
#include "platform/sql/teclasretidas.h"
#include "platform/ui/trabalho.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>
#include <vector>
#include <utility>

namespace zv {

namespace {

std::function<void(QWidget *)> aoMostrarEspera;

// Timers are held back: a timer's work could reach the connection the wait holds or open a
// window of its own. Only the wait's own window may close meanwhile.
class FiltroEspera : public QObject {
public:
    QPointer<QWidget> janela;
    bool DaJanela(QWidget *w) const { return janela && (w == janela || janela->isAncestorOf(w)); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() == QEvent::Timer) return true;
        // The window the user was working in loses neither its focus nor its activation to the
        // wait's window: a field's exit or a grid's hand-over would start the action again.
        switch (evento->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ActivationChange:
            if (objeto->isWidgetType() && !DaJanela(static_cast<QWidget *>(objeto))) return true;
            break;
        default:
            break;
        }
        if (evento->type() == QEvent::Close && objeto != janela.data()) {
            // Refused, not swallowed: a swallowed close would still hide the window unasked.
            evento->ignore();
            return true;
        }
        return false;
    }
};

// What the window system kept while the station waited: clicks on a screen that did not answer
// are dropped, so none acts later; keys are given back, in order, once the wait's action ends.
class FiltroEntradaRetida : public QObject {
public:
    std::vector<std::pair<QPointer<QObject>, QEvent *>> teclas;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (!objeto->isWindowType()) return evento->type() == QEvent::Timer;
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Timer:
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            teclas.emplace_back(objeto, evento->clone());
            return true;
        default:
            return false;
        }
    }
};

void SoltarEntradaRetida() {
    FiltroEntradaRetida filtro;
    QCoreApplication::instance()->installEventFilter(&filtro);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::instance()->removeEventFilter(&filtro);
    for (auto &[alvo, evento] : filtro.teclas) {
        if (alvo) QCoreApplication::postEvent(alvo, evento);
        else delete evento;
    }
}

QString TextoEspera(const QString &oQue, qint64 ms) {
    return QStringLiteral("Esperando o servidor de banco de dados: %1.\nHá %2 segundos sem resposta.\n\n"
                          "\"Desistir\" abandona a operação; o que foi digitado continua na tela.")
        .arg(oQue)
        .arg(ms / 1000);
}

void MostrarJanelaEspera(const EsperaServidor &espera) {
    // The window the user was working in is under way while the call is waited for: its commands
    // and a close asked of it wait for the call's end, as any work that lets events run.
    QWidget *abaixo = QApplication::activeWindow();
    ui::TrabalhoEmCurso trabalho(abaixo);
    FiltroEspera filtro;
    QCoreApplication::instance()->installEventFilter(&filtro);
    QElapsedTimer relogio;
    relogio.start();
    std::unique_ptr<QDialog> janela;
    // Keys typed under the window are the user's text, as under any message: given back to the
    // input once the wait is over, never an answer to it.
    std::unique_ptr<sql::TeclasSobMensagem> teclas;
    QLabel *texto = nullptr;
    qint64 segundos = -1;
    while (!espera.aguardar(20)) {
        const qint64 ms = relogio.elapsed() + EsperaSemJanelaMs;
        if (!janela && ms >= EsperaAteJanelaMs) {
            janela = std::make_unique<QDialog>();
            janela->setObjectName(QStringLiteral("EsperaServidor"));
            janela->setWindowTitle(QStringLiteral("Aguardando o servidor"));
            janela->setWindowModality(Qt::ApplicationModal);
            auto *caixa = new QVBoxLayout(janela.get());
            texto = new QLabel(TextoEspera(espera.oQue, ms), janela.get());
            texto->setObjectName(QStringLiteral("TextoEspera"));
            caixa->addWidget(texto);
            auto *desistir = new QPushButton(QStringLiteral("Desistir"), janela.get());
            desistir->setObjectName(QStringLiteral("BtDesistir"));
            // Only a click (or Esc) gives up: no key presses it, Enter included.
            desistir->setFocusPolicy(Qt::NoFocus);
            desistir->setAutoDefault(false);
            desistir->setDefault(false);
            caixa->addWidget(desistir, 0, Qt::AlignHCenter);
            // Esc, the window's close and a signal's end (it rejects the modal window) give up too.
            QObject::connect(janela.get(), &QDialog::rejected, janela.get(), [&espera] { espera.desistir(); });
            QObject::connect(desistir, &QPushButton::clicked, janela.get(), [&espera, desistir, &texto] {
                desistir->setEnabled(false);
                texto->setText(QStringLiteral("Desistindo..."));
                espera.desistir();
            });
            filtro.janela = janela.get();
            teclas = std::make_unique<sql::TeclasSobMensagem>(abaixo);
            janela->show();
            janela->raise();
            janela->activateWindow();
            // The window below is blocked now and the window system drops what is typed into it:
            // the keyboard comes here first, what was typed meanwhile held until it has.
            QElapsedTimer ativacao;
            ativacao.start();
            while (!janela->isActiveWindow() && ativacao.elapsed() < 250)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
            if (aoMostrarEspera) aoMostrarEspera(janela.get());
        }
        if (janela && texto && ms / 1000 != segundos && janela->findChild<QPushButton *>()->isEnabled()) {
            segundos = ms / 1000;
            texto->setText(TextoEspera(espera.oQue, ms));
        }
        // Before the window nothing typed is taken: it waits in the window system until the
        // call returns. With the window up, the modal window drops what is meant for the others.
        QCoreApplication::processEvents(janela ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents, 20);
    }
    SoltarEntradaRetida();
}

}  // namespace

void InstalarJanelaEspera() { DefinirMostradorEspera(MostrarJanelaEspera); }

AoMostrarEspera DefinirAoMostrarEspera(AoMostrarEspera aoMostrar) {
    return std::exchange(aoMostrarEspera, std::move(aoMostrar));
}

}  // namespace zv
