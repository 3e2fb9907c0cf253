/*
 * Shows messages over the running program in four ways: a notice that gathers lines or waits for
 * an answer, a reusable alert, a progress window, and a messenger alert opened through an
 * installed callback. Callers use the free functions, which find an open notice or progress window
 * by its object name, build one when needed and fill in its widgets. Notice and progress windows
 * are freed on closing, so their pointers are looked up again on each call, while the alert stays
 * in a global pointer and is hidden between uses. The windows are Qt widgets, so these calls
 * belong on the GUI thread.
 */
#include "core/avisos.h"

#include "core/funcoesform.h"
#include "base/mensagens.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"

#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QTextCursor>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

namespace zv {

namespace {
const QColor azulClaro(166, 210, 255);
const QColor azulGauge(28, 62, 100);

// The button starts hidden, and that state carries meaning later: showEvent and TempoRespostaTimer
// read isHidden() to learn which buttons the current notice uses.
QPushButton *botao(const QString &texto, QWidget *pai, QSize tamanho) {
    auto *b = new QPushButton(texto, pai);
    b->setFixedSize(tamanho);
    b->hide();
    return b;
}

QVBoxLayout *colunaSemMargem(QWidget *pai) {
    auto *l = new QVBoxLayout(pai);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

// Without a parent the row is meant for nesting: the layout that receives it through addLayout
// takes ownership.
QHBoxLayout *linhaSemMargem(QWidget *pai = nullptr) {
    auto *l = new QHBoxLayout(pai);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

// A background picture for the notice window: one of a few gradients, picked at random.
QPixmap fundoAviso(QSize tamanho) {
    static const QColor pares[][2] = {
        {QColor(20, 50, 110), QColor(120, 170, 230)},
        {QColor(20, 90, 60), QColor(140, 210, 160)},
        {QColor(90, 30, 30), QColor(230, 150, 110)},
    };
    // The bound must equal the number of rows in pares: bounded(3) gives 0, 1 or 2, so a gradient
    // added to the table is never picked until this number grows with it.
    const auto &par = pares[QRandomGenerator::global()->bounded(3)];
    // A new QPixmap holds undefined pixels; the fillRect below covers the whole rectangle, so none
    // of them survive.
    QPixmap px(tamanho);
    QPainter p(&px);
    QLinearGradient g(0, 0, tamanho.width(), tamanho.height());
    g.setColorAt(0, par[0]);
    g.setColorAt(1, par[1]);
    p.fillRect(px.rect(), g);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // The text scales with the picture but never drops below 10 pixels: a height of 196 gives 196
    // / 6 = 32, while a height of 48 would give 8 and is raised to 10.
    f.setPixelSize(std::max(10, tamanho.height() / 6));
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(px.rect(), Qt::AlignCenter, QStringLiteral("Zelvar"));
    return px;
}
}  // namespace

// ---------------------------------------------------------------- notice window

TFrmAviso::TFrmAviso(QWidget *parent)
    : ZvForm(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FrmAviso"));
    // A notice that gathers lines has no caller waiting on it, so closing it must free it.
    // Pergunta switches this off before a modal wait.
    setAttribute(Qt::WA_DeleteOnClose);
    FocoAmarelo = false;
    resize(812, 310);
    auto *formLayout = colunaSemMargem(this);

    PnMensagem = new ui::ZvPainel(this);
    PnMensagem->DefinirBorda(QFrame::Sunken, 3);
    PnMensagem->setMinimumSize(690, 202);
    PnMensagem->resize(690, 202);
    auto *pl = linhaSemMargem(PnMensagem);
    pl->setContentsMargins(3, 3, 3, 3);
    Exclamacao = new QLabel(PnMensagem);
    Exclamacao->setFixedWidth(318);
    Exclamacao->setScaledContents(true);
    // The height is the panel's 202 less the 3-pixel margin above and below, 196, so the scaled
    // label shows the picture without stretching it.
    Exclamacao->setPixmap(fundoAviso(QSize(318, 196)));
    pl->addWidget(Exclamacao);
    auto *direita = new QVBoxLayout;
    direita->setContentsMargins(0, 0, 0, 0);
    direita->setSpacing(0);
    PnTop = new ui::ZvPainel(PnMensagem);
    PnTop->setFixedHeight(5);
    direita->addWidget(PnTop);
    auto *meio = linhaSemMargem();
    PnLeft = new ui::ZvPainel(PnMensagem);
    PnLeft->setFixedWidth(5);
    MemoMensagem = new QTextEdit(PnMensagem);
    MemoMensagem->setReadOnly(true);
    MemoMensagem->setFrameShape(QFrame::NoFrame);
    // The text never takes the keyboard, which leaves focus to the answer buttons.
    MemoMensagem->setFocusPolicy(Qt::NoFocus);
    PnRight = new ui::ZvPainel(PnMensagem);
    PnRight->setFixedWidth(5);
    meio->addWidget(PnLeft);
    meio->addWidget(MemoMensagem, 1);
    meio->addWidget(PnRight);
    direita->addLayout(meio, 1);
    PnResposta = new ui::ZvPainel(PnMensagem);
    PnResposta->setFixedHeight(47);
    PnResposta->hide();
    direita->addWidget(PnResposta);
    pl->addLayout(direita, 1);
    BtNao = botao(QStringLiteral("&Não"), PnResposta, QSize(98, 39));
    BtSim = botao(QStringLiteral("&Sim"), PnResposta, QSize(98, 39));
    BtOk = botao(QStringLiteral("Ok"), PnResposta, QSize(98, 39));
    // Centred in their strip by its layout, whatever width the strip gets: a button placed by
    // hand before the window is laid out would land across the strip's edge.
    auto *rl = linhaSemMargem(PnResposta);
    rl->setSpacing(12);
    rl->addStretch();
    // A box layout gives hidden widgets no room, so whichever buttons are shown end up centred
    // between the two stretches.
    for (QPushButton *b : {BtSim, BtNao, BtOk}) rl->addWidget(b, 0, Qt::AlignVCenter);
    rl->addStretch();
    Btx1 = new QPushButton(QStringLiteral("x"), PnMensagem);
    // Placed by hand, outside the layout, and created after the picture so that it lies on top of
    // it.
    Btx1->setGeometry(3, 3, 18, 18);
    Btx1->setFocusPolicy(Qt::NoFocus);
    PnProDisplay = new ui::ZvPainel(PnMensagem);
    // Also outside the layout: 654 + 30 = 684 and 164 + 32 = 196 leave 6 pixels to the right and
    // bottom edges of the 690 by 202 panel. A change of the panel's size must be repeated here.
    PnProDisplay->setGeometry(690 - 36, 202 - 38, 30, 32);
    auto *gl = colunaSemMargem(PnProDisplay);
    ProDisplay = new ui::ZvGauge(ui::ZvGauge::Tipo::Pizza, PnProDisplay);
    ProDisplay->CorFundo = Qt::white;
    ProDisplay->CorFrente = azulGauge;
    gl->addWidget(ProDisplay);
    PnProDisplay->hide();
    formLayout->addWidget(PnMensagem);
    PnMensagem->hide();

    // Never displayed: it only stores the answer, which the button handlers write and Pergunta
    // reads back.
    Resposta = new QLineEdit(this);
    Resposta->hide();
    TempoResposta = new QTimer(this);
    TempoResposta->setInterval(1000);

    connect(BtSim, &QPushButton::clicked, this, &TFrmAviso::BtSimClick);
    connect(BtNao, &QPushButton::clicked, this, &TFrmAviso::BtNaoClick);
    connect(BtOk, &QPushButton::clicked, this, &TFrmAviso::BtOkClick);
    // Leaves Resposta alone, so closing by the x returns the "NAO" that Pergunta stored
    // beforehand.
    connect(Btx1, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(TempoResposta, &QTimer::timeout, this, &TFrmAviso::TempoRespostaTimer);

    AjustarResolucao(this);
}

QString TFrmAviso::Pergunta(const QString &texto, const QString &tipo, quint32 corFundo,
                            quint32 corTexto, int contagem) {
    // An empty document marks the first call on this window, which sets colours, size and
    // position. If the first text is itself empty, the next call counts as first again.
    const bool primeira = MemoMensagem->document()->isEmpty();
    Segundos = contagem;
    if (contagem > 0)
        TempoResposta->start();
    else
        BtSim->setFixedWidth(BtNao->width());
    // Stored before anything is shown, so each way out that does not write an answer, such as the
    // x or Ok, yields "NAO".
    Resposta->setText(QStringLiteral("NAO"));

    if (primeira) {
        const QColor fundo = ui::CorWindows(corFundo);
        ui::PintarFundo(MemoMensagem, fundo);
        ui::PintarTexto(MemoMensagem, ui::CorWindows(corTexto));
        for (ui::ZvPainel *p : {PnLeft, PnRight, PnTop, PnResposta}) p->DefinirCor(fundo);
        // The window shrinks from its constructed size to the panel's before it is centred,
        // because centring depends on the final size.
        setFixedSize(PnMensagem->minimumSize());
        PnMensagem->show();
        ui::CentralizarNaTela(this);
    }
    QTextCursor cursor(MemoMensagem->document());
    cursor.movePosition(QTextCursor::End);
    // The line break goes before the new text rather than after it, so the notice has no blank
    // line at its start or end.
    if (!primeira) cursor.insertBlock();
    cursor.insertText(texto);

    // "OK" is accepted in any case but "ERRO" only in capitals. Other kinds leave the button strip
    // as it was.
    if (tipo.toUpper() == QLatin1String("OK") || tipo == QLatin1String("ERRO")) {
        PnResposta->show();
        BtOk->show();
        BtOk->setDefault(true);
    }

    // A gathering call returns at once with the "NAO" stored above. Later lines go into the window
    // already on screen, without raising it again.
    if (tipo == QLatin1String("+")) {
        if (primeira) {
            show();
            raise();
        }
        return Resposta->text();
    }
    // Modal: the window frees itself only after the answer was read.
    setAttribute(Qt::WA_DeleteOnClose, false);
    exec();
    const QString resposta = Resposta->text();
    // Deletion waits for the event loop, so the object is still valid while this method returns.
    // The caller must not use the pointer afterwards.
    deleteLater();
    return resposta;
}

void TFrmAviso::showEvent(QShowEvent *evento) {
    ZvForm::showEvent(evento);
    raise();
    // When "Não" is offered it receives the focus, so a key pressed without reading does not land
    // on "Sim".
    if (!BtNao->isHidden()) BtNao->setFocus();
}

// Writes the remaining seconds on the visible button and presses it at zero. The label is set
// before the count goes down: with contagem 3 the ticks show 3, 2, 1 and 0, so the button is
// pressed on the fourth tick, about four seconds after the start.
void TFrmAviso::TempoRespostaTimer() {
    const QString s = QString::number(Segundos);
    // "Sim" is tested before "Ok", so when it is visible an expired countdown answers "SIM", not
    // the stored "NAO".
    if (!BtSim->isHidden()) {
        BtSim->setText(QStringLiteral("&Sim [ ") + s + QStringLiteral(" seg ]"));
        if (Segundos == 0) {
            BtSimClick();
            // BtSimClick has already stopped the timer and closed the window through done, so the
            // count must not go on.
            return;
        }
    }
    if (!BtOk->isHidden()) {
        BtOk->setText(QStringLiteral("Ok [ ") + s + QStringLiteral(" seg ]"));
        if (Segundos == 0) {
            BtOkClick();
            return;
        }
    }
    --Segundos;
    if (Segundos < 0) TempoResposta->stop();  // no button left to end it
}

void TFrmAviso::BtSimClick() {
    Resposta->setText(QStringLiteral("SIM"));
    done(QDialog::Accepted);
}

void TFrmAviso::BtNaoClick() {
    Resposta->setText(QStringLiteral("NAO"));
    done(QDialog::Rejected);
}

// The dialog result is Accepted but Resposta is not written, so a confirmed notice still returns
// "NAO" as its text.
void TFrmAviso::BtOkClick() {
    ui::CursorNormal();
    done(QDialog::Accepted);
}

// The three answer buttons, the x and the countdown all end here. Stopping the timer first keeps a
// late tick from pressing a button on a window that is already closed.
void TFrmAviso::done(int resultado) {
    TempoResposta->stop();
    for (QPushButton *b : {BtSim, BtNao, BtOk}) b->hide();
    ZvForm::done(resultado);
}

// The name must match the one set in the TFrmAviso constructor. The cast gives null when nothing
// is found or when the form found is of another class.
TFrmAviso *AvisoAberto() {
    return qobject_cast<TFrmAviso *>(ui::ProcurarFormulario(QStringLiteral("FrmAviso")));
}

void PerguntarAviso(const QString &texto, const QString & /*titulo*/, const QString &tipo,
                    quint32 corFundo, quint32 corTexto, int /*naoUsado*/, QWidget *focar,
                    int contagem, QString &resposta) {
    ui::CursorNormal();
    const bool fechar = tipo == QLatin1String("x");
    TFrmAviso *aviso = AvisoAberto();
    // Only lowercase "ok" replaces an open notice. "OK" in capitals passes this test, so its text
    // is added to the gathered lines and that same window turns modal.
    if (aviso && (fechar || tipo == QLatin1String("ok"))) {
        aviso->close();
        aviso = nullptr;
    }
    // A plain close leaves resposta and the focus untouched.
    if (fechar) return;
    if (!aviso) {
        try {
            aviso = new TFrmAviso;
        } catch (...) {
            return;  // no window: the caller goes on
        }
    }
    // For kinds other than "+" this blocks until the user closes the notice, and aviso is then due
    // for deletion, so it must not be used below.
    resposta = aviso->Pergunta(texto, tipo, corFundo, corTexto, contagem);
    if (focar) FocarCampo(focar, QStringLiteral("N"));
}

// ---------------------------------------------------------------- alert

TFrmAlerta *FrmAlerta = nullptr;

// It only tells: clicks go through it to the window under it, where the user meant them.
TFrmAlerta::TFrmAlerta(QWidget *parent)
    : ZvForm(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput) {
    setObjectName(QStringLiteral("FrmAlerta"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    FocoAmarelo = false;
    resize(449, 104);

    PnAlerta = new ui::ZvPainel(this, azulClaro);
    PnAlerta->DefinirBorda(QFrame::Plain, 2);
    PnAlerta->setGeometry(0, 0, 415, 75);
    auto *l = linhaSemMargem(PnAlerta);
    l->setContentsMargins(2, 2, 2, 2);
    Panel3 = new ui::ZvPainel(PnAlerta, Qt::white);
    Panel3->setFixedWidth(123);
    Image5 = new QLabel(Panel3);
    Image5->setGeometry(0, 0, 123, 67);  // inside its panel (75 less the border and margins)
    BtSaida = new QPushButton(QStringLiteral("x"), Panel3);
    BtSaida->setGeometry(2, 2, 18, 18);
    BtSaida->setFocusPolicy(Qt::NoFocus);
    AlertaLabel = new QLabel(PnAlerta);
    AlertaLabel->setAlignment(Qt::AlignCenter);
    AlertaLabel->setWordWrap(true);
    Panel1 = new ui::ZvPainel(PnAlerta, azulClaro);
    Panel1->setFixedWidth(8);
    l->addWidget(Panel3);
    l->addWidget(AlertaLabel, 1);
    l->addWidget(Panel1);

    TempoExibir = new QTimer(this);
    TempoExibir->setInterval(0);
    connect(TempoExibir, &QTimer::timeout, this, &TFrmAlerta::BtSaidaClick);
    connect(BtSaida, &QPushButton::clicked, this, &TFrmAlerta::BtSaidaClick);

    AjustarResolucao(this);
}

// Stopping the timer makes each timed showing end once. Only y is moved away: x keeps the centring
// done at the first showing, and MostrarAlertaJanela works out y again each time.
void TFrmAlerta::BtSaidaClick() {
    TempoExibir->stop();
    TempoExibir->setInterval(0);
    AlertaLabel->clear();
    PnAlerta->hide();
    move(x(), -50000);
    hide();
}

void CriarFrmAlerta() {
    if (!FrmAlerta) {
        FrmAlerta = new TFrmAlerta;
        // Clears the global if the alert is ever destroyed, so the next CriarFrmAlerta builds a
        // new one instead of using a dangling pointer.
        QObject::connect(FrmAlerta, &QObject::destroyed, [] { FrmAlerta = nullptr; });
    }
}

void MostrarAlertaJanela(const QString &texto, int segundos) {
    CriarFrmAlerta();
    TFrmAlerta *a = FrmAlerta;
    // Hidden while text and size change, so the old message is not seen in the new layout.
    a->PnAlerta->hide();
    if (texto.isEmpty()) {
        a->BtSaidaClick();
    } else {
        a->AlertaLabel->setText(QLatin1Char(' ') + texto + QLatin1Char(' '));
        a->setFixedSize(a->PnAlerta->size());
        a->PnAlerta->move(0, 0);
        a->PnAlerta->show();
        // Centred the first time; later only the height is centred again.
        if (!a->JaMostrado) {
            ui::CentralizarNaTela(a);
            a->JaMostrado = true;
        }
        // Needed on every showing because BtSaidaClick left the window at y -50000. On a screen
        // 1080 high, an alert of 75 goes to (1080 - 75) / 2 = 502.
        a->move(a->x(), (ui::TamanhoTela().height() - a->height()) / 2);
        ui::ProcessarMensagens();
        a->show();
        if (segundos < 1) {
            // Below one second the alert has no time limit, and a timer left from an earlier alert
            // must not close it. It stays until a call with an empty text.
            a->TempoExibir->stop();
        } else {
            a->TempoExibir->setInterval(segundos * 1000);
            // Starting a running timer restarts it, so a new message gets its full time: 5 seconds
            // become 5000 ms from now.
            a->TempoExibir->start();
        }
    }
    ui::ProcessarMensagens();
}

// ---------------------------------------------------------------- progress window

TZelvarProgresso::TZelvarProgresso(QWidget *parent)
    : ZvForm(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("ZelvarProgresso"));
    setWindowTitle(QStringLiteral("Zelvar Progresso"));
    setAttribute(Qt::WA_DeleteOnClose);
    FocoAmarelo = false;
    resize(515, 131);
    auto *formLayout = colunaSemMargem(this);

    PnGeral = new ui::ZvPainel(this);
    PnGeral->setMinimumSize(483, 75);
    PnGeral->resize(483, 75);
    auto *gl = linhaSemMargem(PnGeral);
    Panel3 = new ui::ZvPainel(PnGeral, Qt::white);
    Panel3->setFixedWidth(123);
    Image5 = new QLabel(Panel3);
    Panel2 = new ui::ZvPainel(PnGeral, azulClaro);
    gl->addWidget(Panel3);
    gl->addWidget(Panel2, 1);
    auto *pl = colunaSemMargem(Panel2);
    LbProgresso = new QLabel(Panel2);
    LbProgresso->setFixedHeight(33);
    LbProgresso->setAlignment(Qt::AlignCenter);
    LbProgresso->setWordWrap(true);
    pl->addWidget(LbProgresso);
    auto *barras = linhaSemMargem();
    barras->setSpacing(8);
    AndamentoX = new ui::ZvGauge(ui::ZvGauge::Tipo::Horizontal, Panel2);
    AndamentoX->setFixedSize(257, 22);
    AndamentoX->CorFrente = QColor(0, 0, 128);
    AndamentoX->DefinirMaximo(10);
    PnPizza = new ui::ZvPainel(Panel2);
    PnPizza->setFixedSize(47, 28);
    auto *zl = colunaSemMargem(PnPizza);
    PrgPizza = new ui::ZvGauge(ui::ZvGauge::Tipo::Vertical, PnPizza);
    PrgPizza->CorFundo = Qt::white;
    PrgPizza->CorFrente = azulGauge;
    zl->addWidget(PrgPizza);
    PnPizza->hide();
    barras->addStretch(1);
    barras->addWidget(AndamentoX);
    barras->addWidget(PnPizza);
    barras->addStretch(1);
    pl->addLayout(barras);
    pl->addStretch(1);
    formLayout->addWidget(PnGeral);

    AjustarResolucao(this);
}

TZelvarProgresso *ProgressoAberto() {
    return qobject_cast<TZelvarProgresso *>(
        ui::ProcurarFormulario(QStringLiteral("ZelvarProgresso")));
}

namespace {
// Builds a new window without looking for an open one; that check is the caller's. With the
// panel's minimum of 483 by 75, the window is sized 483 by 105.
TZelvarProgresso *abrirProgresso(int maximo) {
    auto *p = new TZelvarProgresso;
    // The system's height counts the title bar and borders, about 30 of these 60 pixels.
    p->resize(p->PnGeral->minimumWidth(), p->PnGeral->minimumHeight() + 30);
    ui::CentralizarNaTela(p);
    p->AndamentoX->DefinirMaximo(maximo);
    p->AndamentoX->DefinirPosicao(0);
    p->show();
    p->raise();
    return p;
}

void fecharProgresso() {
    if (TZelvarProgresso *p = ProgressoAberto()) {
        p->close();
        ui::ProcessarMensagens();  // what lay under the window repaints
    }
}
}  // namespace

void AtualizarProgresso(const QString &titulo, const QString &texto, int topo, int maximo,
                        int secundario) {
    if (texto.toLower() == QLatin1String("fechar") || titulo.toLower() == QLatin1String("fechar")) {
        fecharProgresso();
        return;
    }
    TZelvarProgresso *p = ProgressoAberto();
    // maximo counts only on the call that opens the window; later calls cannot change the bar's
    // length through it.
    if (!p) p = abrirProgresso(maximo);
    if (!titulo.isEmpty()) p->setWindowTitle(titulo);
    if (!texto.isEmpty()) p->LbProgresso->setText(texto);
    if (topo > 0) p->move(p->x(), topo);
    // The first positive value becomes the small gauge's maximum and later ones are positions
    // against it, which suits a count of what remains: 40 shows it full, 30 at three quarters, and
    // 0 hides it. After hiding, the next positive value sets a new maximum.
    if (secundario > 0 && p->PnPizza->isHidden()) {
        p->PnPizza->show();
        p->PrgPizza->DefinirMaximo(secundario);
        p->PrgPizza->DefinirPosicao(0);
    }
    if (secundario == 0) p->PnPizza->hide();
    // A maximum of zero or less means there is nothing to count, so only the texts change.
    if (p->AndamentoX->Maximo() > 0) p->AndamentoX->Avancar();
    if (!p->PnPizza->isHidden()) p->PrgPizza->DefinirPosicao(secundario);
    ui::ProcessarMensagens();
}

void AtualizarProgressoSecundario(const QString &titulo, const QString &comando,
                                  const QString &texto, int numero, int /*segundoNumero*/) {
    try {
        const QString c = comando.toLower();
        if (c == QLatin1String("fechar")) {
            fecharProgresso();
            // "criar" opens a window even when one is open, so several can exist. fecharProgresso
            // closes the one ProgressoAberto finds, and this call addresses the class as a whole.
            FecharFormulariosClasse<TZelvarProgresso>(true);
            ui::Esperar(2000);
            return;
        }
        if (c == QLatin1String("remontar")) {
            // Without an open window the command does nothing; it never creates one.
            if (TZelvarProgresso *p = ProgressoAberto()) p->AndamentoX->DefinirMaximo(numero);
            return;
        }
        TZelvarProgresso *p = ProgressoAberto();
        if (c == QLatin1String("criar") || (c == QLatin1String("andamento") && !p))
            p = abrirProgresso(10);  // the bar's design maximum
        // The caption and the step text are shown; the bar moves only through "remontar".
        if (p && (c == QLatin1String("criar") || c == QLatin1String("andamento"))) {
            // An empty title or text keeps what the window already shows.
            if (!titulo.isEmpty()) p->setWindowTitle(titulo);
            if (!texto.isEmpty()) p->LbProgresso->setText(texto);
            ui::ProcessarMensagens();
        }
    } catch (...) {
    }
}

// ---------------------------------------------------------------- messenger alert

namespace {
// A static inside a function is built on first use, so a module that installs its opener during
// start-up finds it ready whatever the initialisation order.
AbridorAlertaBrisol &abridorBrisol() {
    static AbridorAlertaBrisol a;
    return a;
}
}  // namespace

// Hands back the previous opener so the caller can restore it later. Passing an empty function
// turns the alert off.
AbridorAlertaBrisol DefinirAlertaBrisol(AbridorAlertaBrisol abridor) {
    AbridorAlertaBrisol antigo = abridorBrisol();
    abridorBrisol() = std::move(abridor);
    return antigo;
}

void MostrarAlertaBrisol(const QString &texto, const QString &segundo, const QString &terceiro,
                         int tag, int a, int b) {
    try {
        // Until an opener is installed the function object is empty, and calling it would throw,
        // so the alert is simply not shown.
        if (abridorBrisol()) abridorBrisol()(texto, segundo, terceiro, tag, a, b);
    } catch (...) {
        // Creation errors of the messenger window are ignored.
    }
}

}  // namespace zv
