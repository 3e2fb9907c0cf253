// Notice window, wait alert, progress windows and the messenger alert's opener.
#include "core/avisos.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <gtest/gtest.h>

using namespace zv;

namespace {

using teste::SalvarTela;

// Modal windows run through this instead of waiting; each one is recorded.
struct Modal {
    // DefinirExecutorModal hands back the executor it replaces, kept in anterior for the
    // destructor. The lambda holds this, so the object must stay where it is and outlive each
    // modal window run through it. Rejected is returned whatever acao did.
    Modal() {
        anterior = ui::ZvForm::DefinirExecutorModal([this](ui::ZvForm *f) {
            if (acao) acao(f);
            ++vezes;
            return int(QDialog::Rejected);
        });
    }
    // Runs also when an ASSERT leaves the test early, so the next test finds the executor that was
    // there before.
    ~Modal() { ui::ZvForm::DefinirExecutorModal(anterior); }
    // Optional: with no action set, a modal window ends at once and is just counted. It runs while
    // the form still exists, so it is the place to look at the window or click in it.
    std::function<void(ui::ZvForm *)> acao;
    int vezes = 0;
    ui::ZvForm::ExecutorModal anterior;
};

// Takes the place of real waiting: each wait asked for is noted in milliseconds and returns at
// once.
struct SemEspera {
    SemEspera() { anterior = ui::DefinirEsperador([this](int ms) { esperas.append(ms); }); }
    ~SemEspera() { ui::DefinirEsperador(anterior); }
    QList<int> esperas;
    ui::Esperador anterior;
};

// Text without a line break gives a list of one, and so does an empty memo: one empty string, not
// an empty list.
QStringList linhas(const TFrmAviso *a) {
    return a->MemoMensagem->toPlainText().split(QLatin1Char('\n'));
}

// Colours are read blue-green-red: 0x00FFFF has red FF, green FF and blue 00, hence the
// QColor(255, 255, 0) expected below. No control is passed to receive the focus.
void aviso(const QString &texto, const QString &tipo, QString *resposta = nullptr) {
    QString r;
    PerguntarAviso(texto, QStringLiteral("Atenção"), tipo, 0x000000, 0x00FFFF, 12, nullptr, 0, r);
    if (resposta) *resposta = r;
}

}  // namespace

TEST(PerguntarAviso, PlusLinesGatherInOneWindowAndXClosesIt) {
    Modal modal;
    aviso(QStringLiteral("x"), QStringLiteral("x"));  // nothing open: nothing shown
    EXPECT_EQ(AvisoAberto(), nullptr);

    QString resposta;
    aviso(QStringLiteral("Verificando Direitos novos"), QStringLiteral("+"), &resposta);
    TFrmAviso *a = AvisoAberto();
    ASSERT_NE(a, nullptr);
    // A "+" line asks nothing, yet the answer still comes back as "NAO".
    EXPECT_EQ(resposta, QStringLiteral("NAO"));
    EXPECT_TRUE(a->isVisible());
    // Kept to show that a second line goes into the same window without resizing it.
    const QSize tamanho = a->size();
    EXPECT_EQ(a->MemoMensagem->palette().color(QPalette::Text), QColor(255, 255, 0));
    aviso(QStringLiteral("Assimilando Direitos do Usuário"), QStringLiteral("+"));
    EXPECT_EQ(AvisoAberto(), a);
    EXPECT_EQ(a->size(), tamanho);
    EXPECT_EQ(linhas(a), QStringList({"Verificando Direitos novos", "Assimilando Direitos do Usuário"}));
    EXPECT_TRUE(a->PnResposta->isHidden());
    EXPECT_EQ(modal.vezes, 0);  // "+" never waits
    SalvarTela(a, QStringLiteral("TFrmAviso"));

    aviso(QString(), QStringLiteral("x"));
    EXPECT_EQ(AvisoAberto(), nullptr);
}

TEST(PerguntarAviso, OkReplacesAnOpenWindowByAModalNotice) {
    Modal modal;
    TFrmAviso *visto = nullptr;
    QStringList textoVisto;
    bool okVisivel = false, faixaVisivel = false;
    // Runs inside the modal executor. What it sees is copied to locals, because after the call the
    // window may be gone; visto is then compared as a pointer and never followed.
    modal.acao = [&](ui::ZvForm *f) {
        visto = qobject_cast<TFrmAviso *>(f);
        if (!visto) return;
        textoVisto = linhas(visto);
        okVisivel = !visto->BtOk->isHidden();
        faixaVisivel = !visto->PnResposta->isHidden();
        // Shown, the button sits in the middle of its strip, within it.
        teste::Mostrar(visto);
        const QRect ok = visto->BtOk->geometry();
        EXPECT_TRUE(QRect(QPoint(0, 0), visto->PnResposta->size()).contains(ok)) << ok.x() << " " << ok.width();
        // One pixel of tolerance for integer halves: a 75-pixel button in a 300-pixel strip starts
        // at 112 and ends at 186, so its centre is 149 while half the strip is 150.
        EXPECT_LE(qAbs(ok.center().x() - visto->PnResposta->width() / 2), 1) << ok.x();
        const QStringList faltas = teste::FaltasDeLayout(visto, "TFrmAviso");
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
    };
    // Opens the window that the "ok" notice below has to replace.
    aviso(QStringLiteral("Fazendo carga de configuração"), QStringLiteral("+"));
    TFrmAviso *aberto = AvisoAberto();
    ASSERT_NE(aberto, nullptr);

    QString resposta;
    aviso(QStringLiteral("O sistema não foi fechado corretamente"), QStringLiteral("ok"), &resposta);
    EXPECT_EQ(modal.vezes, 1);
    EXPECT_NE(visto, aberto);
    EXPECT_EQ(textoVisto, QStringList({"O sistema não foi fechado corretamente"}));
    EXPECT_TRUE(okVisivel);
    EXPECT_TRUE(faixaVisivel);
    EXPECT_EQ(resposta, QStringLiteral("NAO"));
    EXPECT_EQ(AvisoAberto(), nullptr);  // both gone
}

// A question kind shows no answer strip: the user closes it with its small button, which
// answers "NAO", and the control given takes the focus.
TEST(PerguntarAviso, ModalAnswerAndFocusControl) {
    Modal modal;
    // Starts true so that the check fails if the action never runs; r starts as "SIM" for the same
    // reason.
    bool simVisivel = true;
    modal.acao = [&](ui::ZvForm *f) {
        auto *aviso = qobject_cast<TFrmAviso *>(f);
        teste::Mostrar(f);
        simVisivel = aviso->BtSim->isVisible();
        teste::Clicar(aviso->Btx1);
    };
    QWidget janela;
    auto *campo = new QLineEdit(&janela);
    teste::Mostrar(&janela);
    QString r = QStringLiteral("SIM");
    PerguntarAviso(QStringLiteral("Continua ?"), QString(), QStringLiteral("?"), 0, 0xFFFFFF, 16,
                   campo, 0, r);
    EXPECT_FALSE(simVisivel);
    EXPECT_EQ(modal.vezes, 1);
    EXPECT_EQ(r, QStringLiteral("NAO"));
    // focusWidget gives the child last given the focus within its window, so this holds even if
    // the window is not the active one.
    EXPECT_EQ(janela.focusWidget(), campo);
}

TEST(MostrarAlerta, StaysUntilClearedOrHidesAfterItsSeconds) {
    // A set screen size makes the centred position predictable: y is half of what 1050 leaves
    // over. It is shared state, given back as an empty size at the end.
    ui::DefinirTamanhoTela(QSize(1400, 1050));
    MostrarAlerta(QStringLiteral("Consultando, aguarde..."), 0);
    ASSERT_NE(FrmAlerta, nullptr);
    TFrmAlerta *a = FrmAlerta;
    EXPECT_TRUE(a->isVisible());
    // The label adds one blank on each side of the text.
    EXPECT_EQ(a->AlertaLabel->text(), QStringLiteral(" Consultando, aguarde... "));
    EXPECT_FALSE(a->TempoExibir->isActive());
    EXPECT_EQ(a->size(), a->PnAlerta->size());
    EXPECT_EQ(a->y(), (1050 - a->height()) / 2);
    SalvarTela(a, QStringLiteral("TFrmAlerta"));

    MostrarAlerta(QString(), 0);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(a->AlertaLabel->text().isEmpty());
    // Clearing the alert also moves it far off the screen, so showing it again has to place it
    // anew.
    EXPECT_EQ(a->y(), -50000);

    MostrarAlerta(QStringLiteral("envio de email falhou !!!"), 5);
    EXPECT_EQ(FrmAlerta, a);  // one alert for the whole run
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->y(), (1050 - a->height()) / 2);
    EXPECT_TRUE(a->TempoExibir->isActive());
    // Seconds become milliseconds: 5 gives 5000. With 0, as in the first call, the timer stays
    // stopped.
    EXPECT_EQ(a->TempoExibir->interval(), 5000);
    a->BtSaidaClick();  // what the timer's tick runs
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(a->TempoExibir->isActive());
    EXPECT_EQ(a->TempoExibir->interval(), 0);
    ui::DefinirTamanhoTela(QSize());
}

TEST(AtualizarProgresso, OpeningCallIsTheFirstStep) {
    // The closing word works as title or as second text and in any case: "fechar", "FECHAR" and
    // "Fechar" are all used in this test.
    AtualizarProgresso(QStringLiteral("fechar"), QString(), 0, 0, 0);  // none open: nothing
    EXPECT_EQ(ProgressoAberto(), nullptr);

    AtualizarProgresso(QStringLiteral("Gerando Boletos"), QStringLiteral("Verificando forma de pagamento"),
                       0, 2, 0);
    TZelvarProgresso *p = ProgressoAberto();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Gerando Boletos"));
    EXPECT_EQ(p->LbProgresso->text(), QStringLiteral("Verificando forma de pagamento"));
    EXPECT_EQ(p->AndamentoX->Maximo(), 2);
    // With a maximum of 2 the opening call already stands at 1, the next goes to 2 and the third
    // stays at 2.
    EXPECT_EQ(p->AndamentoX->Posicao(), 1);
    SalvarTela(p, QStringLiteral("TZelvarProgresso"));
    AtualizarProgresso(QString(), QString(), 0, 0, 0);
    EXPECT_EQ(ProgressoAberto(), p);
    EXPECT_EQ(p->AndamentoX->Posicao(), 2);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Gerando Boletos"));  // empty texts keep the old
    AtualizarProgresso(QString(), QString(), 0, 0, 0);
    EXPECT_EQ(p->AndamentoX->Posicao(), 2);

    AtualizarProgresso(QString(), QStringLiteral("FECHAR"), 0, 0, 0);
    EXPECT_EQ(ProgressoAberto(), nullptr);

    AtualizarProgresso(QStringLiteral("Sem passos"), QString(), 0, 0, 0);
    p = ProgressoAberto();
    ASSERT_NE(p, nullptr);
    AtualizarProgresso(QString(), QString(), 0, 0, 0);
    EXPECT_EQ(p->AndamentoX->Posicao(), 0);  // maximum 0 never moves
    AtualizarProgresso(QStringLiteral("Fechar"), QString(), 0, 0, 0);
    EXPECT_EQ(ProgressoAberto(), nullptr);
}

TEST(AtualizarProgresso, SecondaryGaugeShowsEachValueAgainstTheFirst) {
    // The third argument places the window from the top. The last one drives PrgPizza: 10 sets
    // both its maximum and its position, 4 then moves the position alone, and 0 hides the panel.
    AtualizarProgresso(QStringLiteral("Contagem"), QString(), 40, 5, 10);
    TZelvarProgresso *p = ProgressoAberto();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->y(), 40);
    EXPECT_FALSE(p->PnPizza->isHidden());
    EXPECT_EQ(p->PrgPizza->Maximo(), 10);
    EXPECT_EQ(p->PrgPizza->Posicao(), 10);
    AtualizarProgresso(QString(), QString(), 0, 0, 4);
    EXPECT_EQ(p->PrgPizza->Maximo(), 10);
    EXPECT_EQ(p->PrgPizza->Posicao(), 4);
    AtualizarProgresso(QString(), QString(), 0, 0, 0);
    EXPECT_TRUE(p->PnPizza->isHidden());
    // The open window is shared by the whole program, so it is closed here for the tests that
    // follow.
    AtualizarProgresso(QStringLiteral("fechar"), QString(), 0, 0, 0);
}

TEST(AtualizarProgressoSecundario, CreateRebuildAndCloseAll) {
    // Closing asks for a wait of 2000 ms; with this in place the test records it without losing
    // the time.
    SemEspera espera;
    AtualizarProgressoSecundario(QStringLiteral("Contagem"), QStringLiteral("criar"),
                                 QStringLiteral("iniciando..."), 55, 0);
    TZelvarProgresso *primeiro = ProgressoAberto();
    ASSERT_NE(primeiro, nullptr);
    // A window made by "criar" stands at 0, unlike one opened by AtualizarProgresso, which counts
    // its opening as a step.
    EXPECT_EQ(primeiro->AndamentoX->Posicao(), 0);
    AtualizarProgressoSecundario(QString(), QStringLiteral("REMONTAR"), QString(), 7, 0);
    EXPECT_EQ(primeiro->AndamentoX->Maximo(), 7);
    AtualizarProgressoSecundario(QString(), QStringLiteral("andamento"), QStringLiteral("passo"), 1, 0);
    EXPECT_EQ(ProgressoAberto(), primeiro);
    AtualizarProgressoSecundario(QString(), QStringLiteral("criar"), QString(), 0, 0);  // a second one

    AtualizarProgressoSecundario(QString(), QStringLiteral("fechar"), QString(), 0, 0);
    EXPECT_EQ(ProgressoAberto(), nullptr);
    // One wait in all, though two windows had been created.
    EXPECT_EQ(espera.esperas, QList<int>({2000}));

    AtualizarProgressoSecundario(QString(), QStringLiteral("andamento"), QString(), 1, 0);
    ASSERT_NE(ProgressoAberto(), nullptr);  // "andamento" opens one when none is open
    AtualizarProgressoSecundario(QString(), QStringLiteral("fechar"), QString(), 0, 0);
}

TEST(MostrarAlertaBrisol, HandsEveryArgumentToTheMessengerWindow) {
    // With no receiver the call must simply return.
    MostrarAlertaBrisol(QStringLiteral("sem janela"), QString(), QString(), 0, 0, 0);  // nothing installed
    QStringList visto;
    // The lambda refers to visto, so the earlier receiver goes back before the test ends. 0xFFFFFF
    // arrives as 16777215 and 0xFF8000 as 16744448.
    auto anterior = DefinirAlertaBrisol([&](const QString &a, const QString &b, const QString &c,
                                            int tag, int x, int y) {
        visto = {a, b, c, QString::number(tag), QString::number(x), QString::number(y)};
    });
    MostrarAlertaBrisol(QStringLiteral("Mensagem"), QStringLiteral("de"), QStringLiteral("Ana"), 3,
                        0xFFFFFF, 0xFF8000);
    EXPECT_EQ(visto, QStringList({"Mensagem", "de", "Ana", "3", "16777215", "16744448"}));
    DefinirAlertaBrisol(anterior);
}
