// The form base and the small controls: keys, focus colours, modal seam, scaling.
#include "platform/ui/controles.h"
#include "platform/ui/escala.h"
#include "platform/ui/janelasmodais.h"
#include "platform/ui/tela.h"
#include "platform/ui/trabalho.h"
#include "platform/ui/zvform.h"
#include "support/usuario.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace zv::ui;
using namespace zv::teste;

namespace {

struct TelaUi {
    explicit TelaUi(QSize s) { DefinirTamanhoTela(s); }
    ~TelaUi() { DefinirTamanhoTela(QSize()); }
};

struct FormDeCampos : ZvForm {
    FormDeCampos() {
        auto *l = new QVBoxLayout(this);
        Edt1 = new QLineEdit(this);
        Edt2 = new QLineEdit(this);
        Bt = new QPushButton(QStringLiteral("Ok"), this);
        l->addWidget(Edt1);
        l->addWidget(Edt2);
        l->addWidget(Bt);
    }
    QLineEdit *Edt1, *Edt2;
    QPushButton *Bt;
};

}  // namespace

TEST(ZvForm, EnterMovesToTheNextFieldAndPressesAFocusedButton) {
    FormDeCampos f;
    Mostrar(&f);
    Clicar(f.Edt1);
    Tecla(&f, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.Edt2);
    Tecla(&f, Qt::Key_Enter);
    EXPECT_EQ(f.focusWidget(), f.Bt);
    int cliques = 0;
    QObject::connect(f.Bt, &QPushButton::clicked, [&] { ++cliques; });
    Tecla(&f, Qt::Key_Return);
    EXPECT_EQ(cliques, 1);
    EXPECT_EQ(f.focusWidget(), f.Bt);
}

// An editable list that completes what is typed, a field after it and one further on, where
// the screen's own Enter rule may send the focus.
struct FormDeLista : ZvForm {
    FormDeLista() {
        auto *l = new QVBoxLayout(this);
        Cb = new QComboBox(this);
        Cb->setEditable(true);
        Cb->setInsertPolicy(QComboBox::NoInsert);
        Cb->addItems({QStringLiteral("Comercial"), QStringLiteral("Suporte")});
        Cb->setCurrentIndex(-1);
        Edt = new QLineEdit(this);
        Alvo = new QLineEdit(this);
        l->addWidget(Cb);
        l->addWidget(Edt);
        l->addWidget(Alvo);
    }
    void keyPressEvent(QKeyEvent *e) override {
        if (EnterParaAlvo && e->key() == Qt::Key_Return && focusWidget() == Cb) return Alvo->setFocus();
        ZvForm::keyPressEvent(e);
    }
    QComboBox *Cb;
    QLineEdit *Edt, *Alvo;
    bool EnterParaAlvo = false;
};

TEST(ZvForm, EnterTakesTheListsCompletionAndMovesOnOnce) {
    const struct {
        const char *digitado;
        bool regraPropria;
    } casos[] = {{"Sup", false}, {"sup", false}, {"Sup", true}};
    for (const auto &c : casos) {
        FormDeLista f;
        f.EnterParaAlvo = c.regraPropria;
        Mostrar(&f);
        Clicar(f.Cb);
        int escolhas = 0;
        QObject::connect(f.Cb, &QComboBox::textActivated, [&] { ++escolhas; });
        Digitar(&f, QString::fromLatin1(c.digitado));
        Tecla(&f, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), c.regraPropria ? f.Alvo : f.Edt) << c.digitado;
        EXPECT_EQ(f.Cb->currentText(), QStringLiteral("Suporte")) << c.digitado;
        EXPECT_EQ(f.Cb->currentIndex(), 1) << c.digitado;
        EXPECT_EQ(escolhas, 1) << c.digitado;
        // What is typed next goes into the next field, not after the completed name.
        Digitar(&f, QStringLiteral("x"));
        EXPECT_EQ(f.Cb->currentText(), QStringLiteral("Suporte")) << c.digitado;
    }
}

TEST(ZvForm, EscClosesAndF1AsksForHelp) {
    FormDeCampos f;
    ZvForm *pedida = nullptr;
    auto anterior = ZvForm::DefinirAjuda([&](ZvForm *form) { pedida = form; });
    Mostrar(&f);
    Clicar(f.Edt1);
    Tecla(&f, Qt::Key_F1);
    EXPECT_EQ(pedida, &f);
    EXPECT_FALSE(f.Fechada());
    Esc(&f);
    EXPECT_TRUE(f.Fechada());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    ZvForm::DefinirAjuda(anterior);
}

TEST(ZvForm, FocusedFieldIsLightYellowAndGoesBackOnExit) {
    FormDeCampos f;
    f.Edt1->setText(QStringLiteral("abc"));
    Mostrar(&f);
    ASSERT_TRUE(f.isActiveWindow());
    const QColor janela = QApplication::palette().color(QPalette::Base);
    EXPECT_EQ(f.focusWidget(), f.Edt1);  // the first field takes the focus when shown
    EXPECT_EQ(f.Edt1->palette().color(QPalette::Base), QColor(255, 255, 128));
    EXPECT_EQ(f.Edt1->selectedText(), QStringLiteral("abc"));
    Tecla(&f, Qt::Key_Tab);
    EXPECT_EQ(f.Edt1->palette().color(QPalette::Base), janela);
    EXPECT_EQ(f.Edt2->palette().color(QPalette::Base), QColor(255, 255, 128));
    Tecla(&f, Qt::Key_Tab);  // a button is not coloured
    EXPECT_EQ(f.Edt2->palette().color(QPalette::Base), janela);
    EXPECT_NE(f.Bt->palette().color(QPalette::Base), QColor(255, 255, 128));
    // A form that colours its own fields turns the base behaviour off.
    f.FocoAmarelo = false;
    f.Edt1->setFocus();
    EXPECT_EQ(f.Edt1->palette().color(QPalette::Base), janela);
}

TEST(ZvForm, ModalExecutorRunsInsteadOfWaitingAndClosesTheForm) {
    auto anterior = ZvForm::DefinirExecutorModal([](ZvForm *f) {
        EXPECT_FALSE(f->Fechada());
        return int(QDialog::Accepted);
    });
    FormDeCampos f;
    EXPECT_EQ(f.exec(), QDialog::Accepted);
    EXPECT_TRUE(f.Fechada());

    // A form that frees itself is freed once exec returns, as with the real modal loop.
    QPointer<ZvForm> solto = new FormDeCampos;
    solto->setAttribute(Qt::WA_DeleteOnClose);
    solto->exec();
    EXPECT_TRUE(solto.isNull());
    ZvForm::DefinirExecutorModal(anterior);
}

// A window that closes gives the keyboard back to the window that had it when it opened, also
// where no window manager does; a window the user went to meanwhile keeps it.
TEST(ZvForm, AWindowThatClosesGivesTheKeyboardBack) {
    const struct {
        const char *caso;
        bool modal, outraDepois;
    } casos[] = {{"a modal run over a screen shown on its own", true, false},
                 {"a window shown on its own", false, false},
                 {"another window taken meanwhile", false, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        FormDeCampos tela, outra, janela;
        Mostrar(&tela);
        Clicar(tela.Edt2);
        if (c.modal) {
            const auto anterior = ZvForm::DefinirExecutorModal([](ZvForm *f) {
                Mostrar(f);
                Clicar(static_cast<FormDeCampos *>(f)->Edt1);
                return int(QDialog::Accepted);
            });
            janela.exec();
            ZvForm::DefinirExecutorModal(anterior);
        } else {
            Mostrar(&janela);
            Clicar(janela.Edt1);
            if (c.outraDepois) Mostrar(&outra);
            janela.close();
        }
        Processar();
        EXPECT_EQ(QApplication::activeWindow(), c.outraDepois ? &outra : &tela);
        if (!c.outraDepois) { EXPECT_EQ(QApplication::focusWidget(), tela.Edt2); }
    }
}

// A modal screen that minimizes itself to show another window (a listing it opens) comes back
// when that window closes, and one minimized with nothing over it comes back once the events in
// hand have run; meanwhile the walker's check names it.
TEST(JanelasModais, AModalScreenMinimizedForAWindowComesBackWhenItCloses) {
    FormDeCampos tela, janela;
    tela.setWindowModality(Qt::ApplicationModal);
    Mostrar(&tela);
    EXPECT_EQ(JanelaInvisivelComEntrada(), nullptr);
    Mostrar(&janela);  // modal over the screen by the platform's rule
    tela.showMinimized();
    Processar();
    EXPECT_EQ(JanelaInvisivelComEntrada(), nullptr);  // the window on top takes the input
    janela.close();
    Processar();
    EXPECT_FALSE(tela.isMinimized());
    EXPECT_EQ(JanelaInvisivelComEntrada(), nullptr);
    // Minimized with nothing over it: named, with why, until the events in hand have run; then
    // it is back.
    tela.showMinimized();
    const char *motivo = "";
    EXPECT_EQ(JanelaInvisivelComEntrada(&motivo), &tela);
    EXPECT_STREQ(motivo, "minimized");
    Processar();
    EXPECT_FALSE(tela.isMinimized());
    EXPECT_EQ(JanelaInvisivelComEntrada(), nullptr);
    tela.close();
}

TEST(ZvForm, OpenFormsLeaveClosedOnesOut) {
    FormDeCampos a;
    a.setObjectName(QStringLiteral("FormA"));
    EXPECT_EQ(ProcurarFormulario(QStringLiteral("FormA")), &a);
    a.show();
    a.close();
    EXPECT_EQ(ProcurarFormulario(QStringLiteral("FormA")), nullptr);
    a.show();
    EXPECT_EQ(ProcurarFormulario(QStringLiteral("FormA")), &a);
}

// A handler that lets events run: what the user does on its window meanwhile (the button again,
// Enter, Esc, closing) is not run inside it; the close comes after it ends.
TEST(Trabalho, CommandsWaitAndTheCloseComesAfterTheWork) {
    FormDeCampos f;
    Mostrar(&f);
    int entradas = 0, profundidade = 0, maior = 0;
    bool fechadaDentro = false;
    QObject::connect(f.Bt, &QPushButton::clicked, &f, EmTrabalho(&f, [&] {
                         ++entradas;
                         maior = qMax(maior, ++profundidade);
                         EXPECT_EQ(f.cursor().shape(), Qt::WaitCursor);
                         for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
                         fechadaDentro = fechadaDentro || f.Fechada();
                         --profundidade;
                     }));
    QTimer impaciente;
    impaciente.setInterval(0);
    QObject::connect(&impaciente, &QTimer::timeout, [&] {
        impaciente.stop();
        Clicar(f.Bt);
        Tecla(&f, Qt::Key_Return);  // the button has the focus from the click
        Esc(&f);
        f.close();
    });
    impaciente.start();
    Clicar(f.Bt);
    EXPECT_EQ(entradas, 1);
    EXPECT_EQ(maior, 1);
    EXPECT_FALSE(fechadaDentro);
    EXPECT_FALSE(TrabalhoEmCurso::Ocupada(&f));
    EXPECT_NE(f.cursor().shape(), Qt::WaitCursor);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.Fechada());
    // A call while work runs (a timer, a queued call) does nothing.
    f.show();
    bool dentro = true;
    EXPECT_TRUE(Trabalhar(&f, [&] { dentro = Trabalhar(f.Edt1, [] {}); }));
    EXPECT_FALSE(dentro);
}

// A field acting on Enter and on being left runs its action once when Enter moves the focus,
// and again when it is left after new text.
TEST(Trabalho, EnterThatMovesTheFocusRunsTheActionOnce) {
    FormDeCampos f;
    Mostrar(&f);
    int vezes = 0;
    AoConfirmar(f.Edt1, &f, [&] {
        ++vezes;
        f.Edt2->setFocus();  // the action itself moves on, as the price tools do
    });
    Clicar(f.Edt1);
    Digitar(&f, QStringLiteral("10"));
    Tecla(&f, Qt::Key_Return);
    EXPECT_EQ(vezes, 1);
    // New text typed and the field left: the exit runs for it.
    Clicar(f.Edt1);
    Digitar(&f, QStringLiteral("5"));
    Clicar(f.Bt);
    EXPECT_EQ(vezes, 2);
}

TEST(Escala, ScreenRuleTable) {
    const struct { int w, h, divisor; bool pequena; } casos[] = {
        {1920, 1080, 70, false},  // 1.78: wide screen
        {1400, 1050, 100, false}, // 1.33: no scaling
        {1536, 864, 70, false},   // first row, width 1536..1549
        {1549, 1200, 70, false},
        {1600, 900, 70, false},  {1440, 900, 70, false},  {1366, 768, 90, false},
        {1360, 768, 85, false},  {1280, 800, 80, false},  {1280, 768, 85, false},
        {1280, 720, 90, false},  {1024, 768, 83, false},  {960, 600, 107, false},
        {800, 600, 112, false},  {640, 480, 100, true},   {640, 400, 100, true},
        {1650, 1000, 80, false},  // 1.65
        {1680, 1050, 100, false}, // exactly 1.6
        {1280, 1024, 100, false},
    };
    for (const auto &c : casos) {
        const RegraEscala r = RegraResolucao(QSize(c.w, c.h));
        EXPECT_EQ(r.divisor, c.divisor) << c.w << "x" << c.h;
        EXPECT_EQ(r.fontePequena, c.pequena) << c.w << "x" << c.h;
    }
}

TEST(Escala, ScalesFontsFixedSizesAndFreeGeometry) {
    ZvForm f;
    f.resize(400, 200);
    auto *livre = new QPushButton(&f);  // placed by hand
    livre->setGeometry(10, 20, 100, 40);
    auto *painel = new QWidget(&f);
    painel->setGeometry(0, 100, 400, 100);
    auto *l = new QVBoxLayout(painel);
    l->setContentsMargins(7, 7, 7, 7);
    auto *rotulo = new QLabel(painel);
    QFont fonte = rotulo->font();
    fonte.setPixelSize(12);
    rotulo->setFont(fonte);
    rotulo->setFixedHeight(30);
    l->addWidget(rotulo);

    {
        TelaUi t(QSize(1400, 1050));
        AjustarEscala(&f);
        EXPECT_EQ(f.size(), QSize(400, 200));
        EXPECT_EQ(livre->geometry(), QRect(10, 20, 100, 40));
    }
    TelaUi t(QSize(1920, 1080));  // 100/70
    AjustarEscala(&f);
    EXPECT_EQ(f.size(), QSize(571, 286));
    EXPECT_EQ(livre->geometry(), QRect(14, 29, 143, 57));
    EXPECT_EQ(rotulo->font().pixelSize(), 17);
    EXPECT_EQ(rotulo->minimumHeight(), 43);
    EXPECT_EQ(rotulo->maximumHeight(), 43);
    EXPECT_EQ(l->contentsMargins(), QMargins(10, 10, 10, 10));
}

TEST(Escala, SmallScreenGetsASmallFontInstead) {
    ZvForm f;
    f.resize(400, 200);
    TelaUi t(QSize(640, 480));
    AjustarEscala(&f);
    EXPECT_EQ(f.size(), QSize(400, 200));
    EXPECT_EQ(f.font().family(), QStringLiteral("Sans Serif"));
    EXPECT_EQ(f.font().pointSize(), 7);
}

TEST(Controles, GaugeStaysWithinItsMaximum) {
    ZvGauge g;
    g.DefinirMaximo(2);
    g.Avancar();
    EXPECT_EQ(g.Posicao(), 1);
    EXPECT_EQ(g.Percentual(), 50);
    g.Avancar();
    g.Avancar();
    EXPECT_EQ(g.Posicao(), 2);
    g.DefinirMaximo(0);
    EXPECT_EQ(g.Posicao(), 0);
    EXPECT_EQ(g.Percentual(), 0);
    g.DefinirPosicao(-5);
    EXPECT_EQ(g.Posicao(), 0);
}

TEST(Controles, EditColoursFollowTheReadOnlyState) {
    QLineEdit e;
    const QColor amarelo(255, 255, 128), branco(Qt::white), prata(0xC0, 0xC0, 0xC0);
    ColorirEdicao(true, &e, amarelo, branco);
    EXPECT_EQ(e.palette().color(QPalette::Base), amarelo);
    e.setReadOnly(true);
    ColorirEdicao(false, &e, amarelo, branco);  // read-only exit: silver by default
    EXPECT_EQ(e.palette().color(QPalette::Base), prata);
    ColorirEdicao(true, &e, amarelo, branco, QColor(Qt::cyan));
    EXPECT_EQ(e.palette().color(QPalette::Base), QColor(Qt::cyan));
}

TEST(Tela, WindowsColoursAreBlueGreenRed) {
    EXPECT_EQ(CorWindows(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(CorWindows(0x800000), QColor(0, 0, 128));
    EXPECT_EQ(CorWindows(187), QColor(187, 0, 0));
    EXPECT_EQ(CorWindows(0x80FFFF), QColor(255, 255, 128));
}

// The second click of a double click on the button that closes a window (its "Siga", its
// "Saída", a close of its own) lands where the window was: on the window beneath it, which the
// user never aimed at. It reaches nothing there; his own next click does.
TEST(JanelasModais, CliqueQueFechouAJanelaNaoChegaAQuemEstavaEmbaixo) {
    ZvForm embaixo;
    auto *filtrar = new QPushButton(QStringLiteral("Filtrar"), &embaixo);
    (new QVBoxLayout(&embaixo))->addWidget(filtrar);
    int filtros = 0;
    QObject::connect(filtrar, &QPushButton::clicked, [&] { ++filtros; });
    embaixo.resize(300, 200);
    Mostrar(&embaixo);
    const struct {
        const char *caso;
        std::function<void(ZvForm &)> fechar;
    } casos[] = {{"accepted", [](ZvForm &f) { f.accept(); }},
                 {"rejected", [](ZvForm &f) { f.reject(); }},
                 {"closed", [](ZvForm &f) { f.close(); }}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        filtros = 0;
        ZvForm escolha(&embaixo);
        auto *siga = new QPushButton(QStringLiteral("Siga"), &escolha);
        (new QVBoxLayout(&escolha))->addWidget(siga);
        QObject::connect(siga, &QPushButton::clicked, &escolha, [&] { c.fechar(escolha); });
        escolha.setModal(true);
        Mostrar(&escolha);
        // "Siga" right over "Filtrar".
        const QPoint sob = filtrar->mapToGlobal(filtrar->rect().center());
        escolha.move(escolha.pos() + sob - siga->mapToGlobal(siga->rect().center()));
        Processar();
        ClicarDuasVezes(siga);
        EXPECT_FALSE(escolha.isVisible());
        EXPECT_EQ(filtros, 0);
        Clicar(filtrar);
        EXPECT_EQ(filtros, 1);
    }
}
