#include "core/displayzelvar.h"
#include "platform/ui/entradacampo.h"

#include "core/avisos.h"
#include "core/funcoesform.h"
#include "database/consultadataset.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/teclasretidas.h"
#include "platform/ui/controles.h"
#include "platform/ui/figuras.h"
#include "platform/ui/focovisivel.h"
#include "platform/ui/tela.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <optional>
#include <stdexcept>

namespace zv {

namespace {
constexpr int LarguraFigura = 59;

QFont arial(int pixels, bool negrito = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

QPushButton *botao(const QString &texto, QWidget *pai) {
    auto *b = new ui::ZvBotao(texto, pai);  // "&Sim [5 seg]" wraps
    b->setFixedSize(100, 40);
    b->hide();
    return b;
}

QPlainTextEdit *memoSomenteLeitura(QWidget *pai) {
    auto *m = new QPlainTextEdit(pai);
    m->setReadOnly(true);
    m->setFrameShape(QFrame::NoFrame);
    m->setFocusPolicy(Qt::NoFocus);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return m;
}

QElapsedTimer &relogio() {
    static QElapsedTimer r;
    if (!r.isValid()) r.start();
    return r;
}

// When the user last pressed a key (a modifier alone is no typing).
qint64 g_ultimaTecla = -1;

// The window system stamps each key with its own clock: the smallest gap seen between a stamp
// and our clock as the key is handled tells when a key was pressed, on our clock, however long
// it waited in the queue (the program busy). Taken again now and then, so the two clocks never
// drift apart.
struct RelogioDoSistema {
    qint64 diferenca = 0;
    qint64 tomadaEm = -1;
    void Anotar(quint64 carimbo) {
        if (carimbo == 0) return;
        const qint64 agora = relogio().elapsed();
        const qint64 d = agora - qint64(carimbo);
        if (tomadaEm < 0 || d < diferenca || agora - tomadaEm > 30000) {
            diferenca = d;
            tomadaEm = agora;
        }
    }
    // When an input of that stamp was made, on our clock.
    std::optional<qint64> Quando(quint64 carimbo) const {
        if (carimbo == 0 || tomadaEm < 0) return std::nullopt;
        return qint64(carimbo) + diferenca;
    }
};
RelogioDoSistema g_relogioSistema;
// The stamp of the key a shortcut is being tried for (its event carries none of its own).
quint64 g_carimboTecla = 0;

// The last window the user worked in that is not a message: a message raised right after
// another closed (a question's "Sim" that saves, the save refused) finds no active window.
QPointer<QWidget> g_ultimaJanela;

class RegistroDigitacao : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *e) override {
        if (e->type() == QEvent::WindowActivate && objeto->isWidgetType()) {
            auto *w = static_cast<QWidget *>(objeto);
            if (w->isWindow() && !qobject_cast<TDisplayZelvar *>(w)) g_ultimaJanela = w;
        }
        if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            const quint64 carimbo = static_cast<QKeyEvent *>(e)->timestamp();
            if (e->spontaneous()) g_relogioSistema.Anotar(carimbo);
            // A shortcut is checked with the focus first, its key's stamp on it.
            if (e->type() == QEvent::ShortcutOverride) g_carimboTecla = carimbo;
        }
        if (e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(e);
            switch (k->key()) {
            case Qt::Key_Shift:
            case Qt::Key_Control:
            case Qt::Key_Alt:
            case Qt::Key_Meta:
            case Qt::Key_AltGr: break;
            default: g_ultimaTecla = relogio().elapsed();
            }
        } else if (e->type() == QEvent::InputMethod &&
                   !static_cast<QInputMethodEvent *>(e)->commitString().isEmpty()) {
            g_ultimaTecla = relogio().elapsed();
        }
        return false;
    }
};

// Callers write line breaks the Windows way; the memo wants one kind.
QString linhasDoTexto(const QString &texto) {
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
}  // namespace

void TDisplayZelvar::VigiarDigitacao() {
    static QPointer<RegistroDigitacao> registro;
    if (registro || !qobject_cast<QApplication *>(QCoreApplication::instance())) return;
    registro = new RegistroDigitacao(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(registro);
}

TDisplayZelvar::~TDisplayZelvar() {
    if (m_teclas && MensagemEmCurso()) sql::AdiarRetencao(std::move(m_teclas));
}

TDisplayZelvar::TDisplayZelvar(QWidget *parent) : ZvForm(parent) {
    VigiarDigitacao();
    setObjectName(QStringLiteral("DisplayZelvar"));
    setWindowTitle(QStringLiteral("Display"));
    FocoAmarelo = false;
    resize(405, 255);

    auto *formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);

    // Message layout.
    PnMensagem = new ui::ZvPainel(this);
    PnMensagem->setObjectName(QStringLiteral("PnMensagem"));
    auto *vl = new QVBoxLayout(PnMensagem);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->setSpacing(0);
    auto *hl = new QHBoxLayout;
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(0);
    Interrogacao = new QLabel(PnMensagem);
    Exclamacao = new QLabel(PnMensagem);
    for (QLabel *f : {Interrogacao, Exclamacao}) {
        f->setFixedWidth(LarguraFigura);
        f->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        f->setContentsMargins(0, 10, 0, 0);
        f->hide();
    }
    MemoMensagem = memoSomenteLeitura(PnMensagem);
    MemoMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoMensagem->setFont(arial(12));
    Borda = new QWidget(PnMensagem);
    Borda->setFixedWidth(14);
    hl->addWidget(Interrogacao);
    hl->addWidget(Exclamacao);
    hl->addWidget(MemoMensagem, 1);
    hl->addWidget(Borda);
    vl->addLayout(hl, 1);
    PnResposta = new ui::ZvPainel(PnMensagem);
    PnResposta->setFixedHeight(65);
    vl->addWidget(PnResposta);
    BtNao = botao(QStringLiteral("&Não"), PnResposta);
    BtSim = botao(QStringLiteral("&Sim"), PnResposta);
    QFont negrito = BtSim->font();
    negrito.setBold(true);
    BtSim->setFont(negrito);
    BtOk = botao(QStringLiteral("Ok"), PnResposta);
    BtCancelar = botao(QStringLiteral("Cancelar"), PnResposta);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    formLayout->addWidget(PnMensagem);
    PnMensagem->hide();

    Lb = new QLabel(this);
    Lb->setFont(arial(12));
    Lb->hide();
    Resposta = new QLineEdit(this);
    Resposta->hide();

    // Status card.
    PnBase = new ui::ZvPainel(this);
    PnBase->setObjectName(QStringLiteral("PnBase"));
    PnBase->setFixedSize(405, 255);
    auto *cl = new QVBoxLayout(PnBase);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);
    const QColor amareloClaro(255, 255, 198);
    PnTopo = new ui::ZvPainel(PnBase, amareloClaro);
    PnTopo->setFixedHeight(58);
    auto *tl = new QHBoxLayout(PnTopo);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    PnStatus = new ui::ZvPainel(PnTopo);
    PnStatus->DefinirBorda(QFrame::Raised);
    PnStatus->setFixedWidth(72);
    auto *sl = new QVBoxLayout(PnStatus);
    sl->setContentsMargins(0, 0, 0, 0);
    ImStatus = new QLabel(PnStatus);
    ImStatus->setScaledContents(true);
    sl->addWidget(ImStatus);
    LbTitulo = new QLabel(QStringLiteral("Acesso liberado"), PnTopo);
    LbTitulo->setAlignment(Qt::AlignCenter);
    LbTitulo->setWordWrap(true);
    LbTitulo->setFont(arial(16, true));
    LbTitulo->setAutoFillBackground(true);
    ui::PintarTexto(LbTitulo, Qt::white);
    tl->addWidget(PnStatus);
    tl->addWidget(LbTitulo, 1);
    cl->addWidget(PnTopo);
    MemoInfo = memoSomenteLeitura(PnBase);
    MemoInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoInfo->setFont(arial(12, true));
    ui::PintarFundo(MemoInfo, QColor(255, 177, 100));
    ui::PintarTexto(MemoInfo, Qt::black);
    cl->addWidget(MemoInfo, 1);
    Panel1 = new ui::ZvPainel(PnBase, amareloClaro);
    Panel1->setFixedHeight(47);
    cl->addWidget(Panel1);
    BtNovoNao = botao(QStringLiteral("&Não"), Panel1);
    BtNovoSim = botao(QStringLiteral("&Sim"), Panel1);
    BtNovoOk = botao(QStringLiteral("Ok"), Panel1);
    formLayout->addWidget(PnBase);
    PnBase->hide();

    TempoResposta = new QTimer(this);
    TempoResposta->setInterval(1000);

    connect(BtSim, &QPushButton::clicked, this, &TDisplayZelvar::BtSimClick);
    connect(BtNao, &QPushButton::clicked, this, &TDisplayZelvar::BtNaoClick);
    connect(BtOk, &QPushButton::clicked, this, &TDisplayZelvar::BtOkClick);
    connect(BtCancelar, &QPushButton::clicked, this, [this] {
        Resposta->setText(RespostaCancelar);
        done(QDialog::Rejected);
    });
    connect(BtNovoSim, &QPushButton::clicked, this, &TDisplayZelvar::BtSimClick);
    connect(BtNovoNao, &QPushButton::clicked, this, &TDisplayZelvar::BtNaoClick);
    connect(BtNovoOk, &QPushButton::clicked, this, &TDisplayZelvar::BtOkClick);
    connect(TempoResposta, &QTimer::timeout, this, &TDisplayZelvar::TempoRespostaTimer);
    for (QPushButton *b : {BtSim, BtNao, BtOk, BtCancelar, BtNovoSim, BtNovoNao, BtNovoOk}) b->installEventFilter(this);

    AjustarResolucao(this);
}

void TDisplayZelvar::Pergunta(const QString &texto, const QString &titulo, const QString &tipo,
                              int codigoEspecial, quint32 cor, int contagem, int largura,
                              int topo) {
    Preparar(texto, titulo, tipo, codigoEspecial, cor, contagem, largura, topo);
    exec();
}

void TDisplayZelvar::Preparar(const QString &texto, const QString &titulo, const QString &tipo,
                              int codigoEspecial, quint32 cor, int contagem, int largura,
                              int topo) {
    if (TipoCartao(tipo))
        PrepararCartao(texto, titulo, tipo, cor, contagem);
    else
        PrepararMensagem(texto, titulo, tipo, codigoEspecial, cor, contagem, largura, topo);
}

void TDisplayZelvar::PrepararMensagem(const QString &texto, const QString &titulo,
                                      const QString &tipo, int codigoEspecial, quint32 cor,
                                      int contagem, int largura, int topo) {
    Segundos = contagem;
    if (contagem == 0) BtSim->setFixedWidth(BtNao->width());

    // Colours: the text takes the colour; some colours also darken the panel.
    QColor fundo = QApplication::palette().color(QPalette::Window);
    QColor letra = ui::CorWindows(cor);
    switch (cor) {
    case Cor::Amarelo:
    case Cor::Branco: fundo = Qt::black; break;
    case Cor::Vermelho: fundo = ui::CorWindows(Cor::Marrom); letra = Qt::white; break;
    case Cor::Marinho: fundo = ui::CorWindows(Cor::Marinho); letra = Qt::white; break;
    case Cor::Verde: fundo = ui::CorWindows(Cor::Verde); letra = Qt::white; break;
    default: break;
    }
    PnMensagem->DefinirCor(fundo);
    ui::PintarFundo(MemoMensagem, fundo);
    ui::PintarTexto(MemoMensagem, letra);

    Resposta->setText(QStringLiteral("NAO"));
    const QString linhas = linhasDoTexto(texto);
    MemoMensagem->setPlainText(QLatin1Char('\n') + linhas + QLatin1Char('\n'));
    Lb->setText(linhas);
    Lb->adjustSize();

    // Size from the length of the text.
    const qsizetype n = texto.size();
    const int figura = Exclamacao->width();
    int w = 0, nLinhas = 0;
    if (n < 80) {
        w = largura > 0 ? largura + 20 : Lb->width() + figura + 60;
        nLinhas = 2;
    } else {
        w = largura > 0 ? largura : figura + 450;
        nLinhas = int(n / 70) + 2;
    }
    PnBase->hide();
    PnMensagem->show();
    m_comCancelar = tipo == QLatin1String("?") && codigoEspecial == CodigoPerguntaGravar;
    if (tipo == QLatin1String("?")) w = std::max(w, m_comCancelar ? 360 : 200);
    if (codigoEspecial > 0 && codigoEspecial != 5000) w = std::max(w, 600);
    const int h = ui::TamanhoTela().width() > 800 ? nLinhas * 25 + PnResposta->height() + 40
                                                  : nLinhas * 19 + PnResposta->height() + 23;

    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint;
    if (codigoEspecial != 1234) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setWindowTitle(titulo);
    setFixedSize(w, h);
    layout()->activate();

    const int topoBotao = (PnResposta->height() - BtSim->height()) / 2;
    const int larguraCancelar = m_comCancelar ? BtCancelar->width() + 12 : 0;
    BtSim->move((w - BtSim->width() - BtNao->width() - larguraCancelar) / 2, topoBotao);
    BtNao->move(BtSim->x() + BtSim->width() + 12, topoBotao);
    BtCancelar->move(BtNao->x() + BtNao->width() + 12, topoBotao);

    const int ladoFigura = std::min(figura - 6, 48 * figura / LarguraFigura);
    if (tipo == QLatin1String("?") || tipo == QLatin1String("ERRO1")) {
        QLabel *figuraVisivel = tipo == QLatin1String("?") ? Interrogacao : Exclamacao;
        figuraVisivel->setPixmap(tipo == QLatin1String("?") ? ui::FiguraInterrogacao(ladoFigura)
                                                            : ui::FiguraExclamacao(ladoFigura));
        figuraVisivel->show();
        BtSim->show();
        BtNao->show();
        BtSim->setDefault(true);
        if (m_comCancelar) {
            // The answers that keep the data take the focus and Esc.
            BtCancelar->show();
            setTabOrder(BtSim, BtNao);
            setTabOrder(BtNao, BtCancelar);
        }
    } else {
        // "OK", "ERRO" and every other word.
        Exclamacao->setPixmap(ui::FiguraExclamacao(ladoFigura));
        Exclamacao->show();
        BtOk->move((w - BtOk->width()) / 2, topoBotao);
        BtOk->show();
        BtOk->setDefault(true);
    }

    ui::CentralizarNaTela(this, topo > 0 ? topo : -1);
    if (codigoEspecial == 5000) setTabOrder(BtSim, BtNao);
    if (codigoEspecial == -1 || m_comCancelar) m_focarSim = true;
    // The countdown runs from when the user can see the question, never before.
    m_contar = contagem > 0;
    if (m_contar && isVisible()) {
        m_contar = false;
        TempoResposta->start();
    }
}

void TDisplayZelvar::PrepararCartao(const QString &texto, const QString &titulo,
                                    const QString &tipo, quint32 cor, int contagem) {
    Segundos = contagem;  // no timer on the card
    m_contar = false;
    if (contagem == 0) BtSim->setFixedWidth(BtNao->width());

    Qt::WindowFlags flags = Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    PnMensagem->hide();
    PnBase->show();
    setFixedSize(PnBase->size());

    MemoInfo->clear();
    MemoInfo->setPlainText(QLatin1Char('\n') + linhasDoTexto(texto) + QLatin1Char('\n'));
    LbTitulo->setText(titulo);

    const ui::Humor humor = tipo == QLatin1String("STOP")    ? ui::Humor::Triste
                            : tipo == QLatin1String("AVISO") ? ui::Humor::Aviso
                                                             : ui::Humor::Feliz;
    const QPixmap figura = ui::FiguraStatus(humor);
    ImStatus->setPixmap(figura);
    BtNovoOk->move((width() - BtNovoOk->width()) / 2, (Panel1->height() - BtNovoOk->height()) / 2);
    BtNovoOk->show();
    BtNovoOk->setDefault(true);
    QPalette p = LbTitulo->palette();
    p.setColor(QPalette::Window, ui::CorWindows(cor));
    p.setColor(QPalette::WindowText, humor == ui::Humor::Aviso ? Qt::black : Qt::white);
    LbTitulo->setPalette(p);

    PnStatus->setFixedWidth(figura.width());
    layout()->activate();
    ui::CentralizarNaTela(this);
}

void TDisplayZelvar::showEvent(QShowEvent *evento) {
    // Before it takes the activation: the window the user was typing in is the active one.
    if (!m_teclas) {
        QWidget *abaixo = QApplication::activeWindow();
        if ((!abaixo || !abaixo->isVisible() || abaixo == this) && g_ultimaJanela && g_ultimaJanela->isVisible())
            abaixo = g_ultimaJanela;
        m_teclas = std::make_unique<sql::TeclasSobMensagem>(abaixo && abaixo != this ? abaixo : nullptr);
    }
    m_mostradaEm = relogio().elapsed();
    m_sobDigitacao = g_ultimaTecla >= 0 && m_mostradaEm - g_ultimaTecla < JanelaDigitacao;
    m_retidasAoMostrar = sql::TeclasSobPergunta::Contadas();
    ZvForm::showEvent(evento);
    // The keyboard is the message's from the moment it is on the screen, not once the desktop
    // gets round to activating it: a window it blocks would drop the keys typed meanwhile. The
    // window system grants the grab once the window is mapped, so it is asked again then.
    if (!m_teclado) m_teclado = QWidget::keyboardGrabber();
    grabKeyboard();
    if (QWindow *janela = windowHandle()) janela->installEventFilter(this);
    if (m_contar) {
        m_contar = false;
        TempoResposta->start();
    }
    FormShow();
}

void TDisplayZelvar::hideEvent(QHideEvent *evento) {
    if (QWidget::keyboardGrabber() == this) releaseKeyboard();
    // A message over another gives the keyboard back to it.
    if (m_teclado && m_teclado->isVisible()) m_teclado->grabKeyboard();
    m_teclado = nullptr;
    ZvForm::hideEvent(evento);
}

bool TDisplayZelvar::event(QEvent *evento) {
    // Holding the keyboard, the message gets the keys itself: they go on to its focused button,
    // as they would without the grab (what the button leaves comes back up here).
    const QEvent::Type t = evento->type();
    if ((t == QEvent::KeyPress || t == QEvent::KeyRelease) && !m_encaminhando && QWidget::keyboardGrabber() == this)
        if (QWidget *foco = focusWidget(); foco && foco != this) {
            m_encaminhando = true;
            const bool feito = QCoreApplication::sendEvent(foco, evento);
            m_encaminhando = false;
            return feito;
        }
    return ZvForm::event(evento);
}

bool TDisplayZelvar::RespostaPorTeclaVale(quint64 carimbo) const {
    // A key typed before the message was shown (waiting while the program was busy) never
    // answers it, however late it is handled.
    if (const auto feita = g_relogioSistema.Quando(carimbo); feita && *feita < m_mostradaEm) return false;
    const bool digitando = m_sobDigitacao || sql::TeclasSobPergunta::Contadas() != m_retidasAoMostrar;
    return !digitando || relogio().elapsed() - m_mostradaEm >= MomentoResposta;
}

namespace {
// When the last press on a message's button happened (the window system's clock).
std::optional<quint64> g_ultimoCliqueResposta;
}  // namespace

bool TDisplayZelvar::eventFilter(QObject *objeto, QEvent *evento) {
    const QEvent::Type t = evento->type();
    if (objeto == windowHandle()) {
        if (t == QEvent::Expose && isVisible() && windowHandle()->isExposed()) grabKeyboard();
        return false;
    }
    // A key typed before the user could see the message is no answer to it.
    if ((t == QEvent::KeyPress || t == QEvent::Shortcut) &&
        !RespostaPorTeclaVale(t == QEvent::Shortcut     ? g_carimboTecla
                              : evento->spontaneous() ? static_cast<QKeyEvent *>(evento)->timestamp()
                                                      : 0))
        return true;
    // A hand on an answer stops the countdown: the click decides, never the clock under it.
    if ((t == QEvent::MouseButtonPress || t == QEvent::Enter) && TempoResposta->isActive() &&
        (objeto == BtSim || objeto == BtNao || objeto == BtOk))
        PararContagem();
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::MouseButtonRelease) {
        const quint64 quando = static_cast<QMouseEvent *>(evento)->timestamp();
        if (t == QEvent::MouseButtonRelease) {
            if (!m_ignorandoClique) return ZvForm::eventFilter(objeto, evento);
            m_ignorandoClique = false;
            return true;
        }
        // A press so soon after the one that answered the previous message is that double
        // click's tail: this message stays up until the user clicks it himself.
        if (g_ultimoCliqueResposta && quando >= *g_ultimoCliqueResposta &&
            quando - *g_ultimoCliqueResposta < quint64(QApplication::doubleClickInterval())) {
            m_ignorandoClique = true;
            return true;
        }
        g_ultimoCliqueResposta = quando;
    }
    return ZvForm::eventFilter(objeto, evento);
}

void TDisplayZelvar::FormShow() {
    raise();
    activateWindow();
    if (PnMensagem->isHidden()) {
        if (!BtNovoOk->isHidden()) BtNovoOk->setFocus();
        return;
    }
    if (m_focarSim) {
        m_focarSim = false;
        BtSim->setFocus();
    } else if (!BtNao->isHidden()) {
        BtNao->setFocus();
    }
}

void TDisplayZelvar::PararContagem() {
    TempoResposta->stop();
    BtSim->setText(QStringLiteral("&Sim"));
    BtOk->setText(QStringLiteral("Ok"));
}

void TDisplayZelvar::TempoRespostaTimer() {
    // A button held down is an answer on its way.
    if (Segundos <= 1 && QGuiApplication::mouseButtons() != Qt::NoButton) {
        PararContagem();
        return;
    }
    --Segundos;
    const QString s = QString::number(Segundos);
    if (!BtSim->isHidden()) {
        BtSim->setText(QStringLiteral("&Sim [") + s + QStringLiteral(" seg]"));
        BtSim->setFocus();
        if (Segundos == 0) {
            Resposta->setText(QStringLiteral("SIM"));
            done(QDialog::Accepted);
            return;
        }
    }
    if (!BtOk->isHidden()) {
        BtOk->setText(QStringLiteral("Ok [") + s + QStringLiteral(" seg]"));
        if (Segundos == 0) {
            BtOk->setFocus();
            ui::CursorNormal();
            done(QDialog::Accepted);
            return;
        }
    }
    // A countdown that somehow missed 0 must still end.
    if (Segundos < 0) done(QDialog::Rejected);
}

void TDisplayZelvar::BtSimClick() {
    Resposta->setText(QStringLiteral("SIM"));
    done(QDialog::Accepted);
}

void TDisplayZelvar::BtNaoClick() {
    Resposta->setText(QStringLiteral("NAO"));
    done(QDialog::Rejected);
}

void TDisplayZelvar::BtOkClick() {
    ui::CursorNormal();
    done(QDialog::Accepted);
}

void TDisplayZelvar::reject() {
    // Esc and the close box: "&Não" when it is there, else close with the preset answer; on
    // the question before typed data goes, back to the field.
    if (m_comCancelar) {
        Resposta->setText(RespostaCancelar);
        done(QDialog::Rejected);
    } else if (!BtNao->isHidden())
        BtNaoClick();
    else
        done(QDialog::Rejected);
}

void TDisplayZelvar::done(int resultado) {
    FormClose();
    ZvForm::done(resultado);
}

void TDisplayZelvar::FormClose() {
    TempoResposta->stop();
    // The keys held while it was up go, once the answer has had its effect, where the caret is:
    // shown by the message routine, once the routine and the handler that called it are done.
    if (m_teclas && Resposta->text() == RespostaCancelar) m_teclas->Cancelada();
    if (MensagemEmCurso()) sql::AdiarRetencao(std::move(m_teclas));
    else m_teclas.reset();
    for (QWidget *w : {static_cast<QWidget *>(Interrogacao), static_cast<QWidget *>(Exclamacao),
                       static_cast<QWidget *>(BtSim), static_cast<QWidget *>(BtNao),
                       static_cast<QWidget *>(BtOk), static_cast<QWidget *>(BtCancelar)})
        w->hide();
}

QString TDisplayZelvar::Apresentar(const PedidoMensagem &p) {
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        throw std::runtime_error("no widget application");
    TDisplayZelvar dialogo;
    dialogo.Pergunta(p.texto, p.titulo, p.tipo, p.codigoEspecial, p.cor, p.contagem, p.largura,
                     p.topo);
    return dialogo.Resposta->text();
}

void InstalarTelaMensagem() {
    TelaMensagem tela;
    tela.cursorNormal = [] { ui::CursorNormal(); };
    tela.trazerFrente = [](QWidget *frente) { frente->raise(); };
    // The control a message sends the user to is shown (its page in front), takes the caret with
    // its text selected, and the keys typed under the message replace that text.
    tela.respondida = [] { sql::LiberarRetencoesAdiadas(); };
    tela.focar = [](QWidget *controle) {
        ui::MostrarPaginasDe(controle);
        // Sent back, not entered: a look-up field does not open its list over the held keys.
        if (controle->isVisible() && controle->isEnabled() && controle->focusPolicy() != Qt::NoFocus)
            ui::DevolverAoCampo(controle);
        if (controle->hasFocus() || controle->window()->focusWidget() == controle) sql::SelecionarTexto(controle);
    };
    TDisplayZelvar::VigiarDigitacao();
    DefinirTelaMensagem(std::move(tela));
    DefinirApresentadorAlerta(&MostrarAlertaJanela);
    // A refused save names the field by the label the user sees beside it.
    DefinirRotuloCampoTela(&sql::RotuloDoCampo);
    // No screen lets typed data go without this question.
    ui::ZvForm::DefinirPerguntaSaida([](ui::ZvForm *) {
        const QString r = PerguntarGravarDigitados();
        using R = ui::ZvForm::RespostaSaida;
        return r == QLatin1String("SIM") ? R::Gravar : r == QLatin1String("NAO") ? R::Descartar : R::Voltar;
    });
}

void InstalarDisplayZelvar() {
    DefinirApresentadorMensagem(&TDisplayZelvar::Apresentar);
    InstalarTelaMensagem();
}

}  // namespace zv
