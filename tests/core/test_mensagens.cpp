// The message routine, its dialog and the silent-cancel convention.
#include "core/aplicacao.h"
#include "core/displayzelvar.h"
#include "base/mensagens.h"
#include "core/funcoesform.h"
#include "database/funcoessql.h"
#include "database/ganchosbanco.h"
#include "database/zvdb.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"
#include "support/roteiro.h"
#include "support/servidorparado.h"
#include "platform/ui/zvform.h"
#include "support/perguntanatela.h"
#include "support/telas.h"
#include "support/testdb.h"
#include "support/usuario.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace zv;

namespace {

struct TelaMensagens {
    explicit TelaMensagens(QSize s) { ui::DefinirTamanhoTela(s); }
    ~TelaMensagens() { ui::DefinirTamanhoTela(QSize()); }
};

struct Log {
    Log() {
        anterior = DefinirGravadorLog([this](const QString &e, const QString &d, const QString &u) {
            linhas.append({e, d, u});
        });
    }
    ~Log() { DefinirGravadorLog(anterior); }
    QList<QStringList> linhas;
    GravadorLog anterior;
};

// A form with two fields, shown, as a handler of a real form would see it.
struct Formulario {
    Formulario() {
        auto *l = new QVBoxLayout(&janela);
        Edt1 = new QLineEdit(&janela);
        Edt2 = new QLineEdit(&janela);
        l->addWidget(Edt1);
        l->addWidget(Edt2);
        janela.show();
        Edt1->setFocus();
        QApplication::processEvents();
    }
    QWidget janela;
    QLineEdit *Edt1, *Edt2;
};

QString longo(int n) {
    QString t;
    while (t.size() < n) t += QStringLiteral("Texto da mensagem ");
    return t.left(n);
}

}  // namespace

// The data layer asks through the routine only; the program's dialog, installed at start-up, is
// what the user sees: a statement whose server does not answer shows its one question in that
// dialog, once, and "Não" there ends the statement with no second window.
TEST(MostrarMensagem, FailedStatementAsksItsQuestionOnceInTheInstalledDialog) {
    ZV_REQUER_SERVIDOR();
    ConexaoBanco c(QStringLiteral("zv_teste_dialogo"));
    teste::ApontarServidorParado(c);
    ASSERT_NE(c.Porta, 0);
    const auto espera = DefinirEspera([](int) {});
    const auto apresentador = DefinirApresentadorMensagem({});
    InstalarDisplayZelvar();

    QStringList janelas;
    const auto executor = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *d = qobject_cast<TDisplayZelvar *>(f);
        janelas << (d ? d->MemoMensagem->toPlainText() : f->metaObject()->className());
        if (d && d->BtNao->isVisible()) d->BtNao->click();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ExecutaSql(QStringLiteral("update nada set x = 1"), &c, true));
    ui::ZvForm::DefinirExecutorModal(executor);
    DefinirApresentadorMensagem(apresentador);
    DefinirEspera(espera);
    EsquecerDesistencia();

    ASSERT_EQ(janelas.size(), 1) << janelas.join(" / ").toStdString();
    EXPECT_TRUE(janelas.first().contains(QString::fromUtf8("servidor de banco de dados não responde")))
        << janelas.first().toStdString();
}

// A new connection to a server that does not answer, whether nothing listens there or something
// takes the connection and stays silent, brings its question within a few seconds: the station
// never stands still for long before it.
TEST(MostrarMensagem, SilentServerAsksAtOnce) {
    ZV_REQUER_SERVIDOR();
    QTcpServer calado;  // the system takes its connections; nobody ever answers them
    ASSERT_TRUE(calado.listen(QHostAddress::LocalHost));
    const struct {
        const char *caso;
        int porta;
    } casos[] = {{"nada escuta", teste::PortaSemServidor()}, {"aceita e cala", calado.serverPort()}};
    const auto espera = DefinirEspera([](int) {});
    const auto apresentador = DefinirApresentadorMensagem({});
    InstalarDisplayZelvar();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ConexaoBanco conexao(QStringLiteral("zv_teste_calado"));
        teste::ApontarServidorParado(conexao);
        conexao.Porta = c.porta;
        QElapsedTimer relogio;
        relogio.start();
        qint64 perguntaEm = -1;
        const auto executor = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
            auto *d = qobject_cast<TDisplayZelvar *>(f);
            if (d && perguntaEm < 0) perguntaEm = relogio.elapsed();
            if (d && d->BtNao->isVisible()) d->BtNao->click();
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(ExecutaSql(QStringLiteral("update nada set x = 1"), &conexao, true));
        ui::ZvForm::DefinirExecutorModal(executor);
        EsquecerDesistencia();
        EXPECT_GE(perguntaEm, 0);
        EXPECT_LT(perguntaEm, 2600);
    }
    DefinirApresentadorMensagem(apresentador);
    DefinirEspera(espera);
}

TEST(MostrarMensagem, QuestionAnswersFromTheScriptAndNoticesCannotSayYes) {
    const struct { const char *tipo; const char *resposta; } casos[] = {
        {"?", "SIM"},    {"ERRO1", "SIM"}, {"OK", "NAO"},      {"ERRO", "NAO"},
        {"Erro", "NAO"}, {"Ok", "NAO"},    {"Atenção", "NAO"}, {"STOP", ""},
        {"AVISO", ""},   {"LIBERADO", ""},
    };
    for (const auto &c : casos) {
        teste::RoteiroMensagens roteiro({QStringLiteral("SIM")});
        const QString tipo = QString::fromUtf8(c.tipo);
        EXPECT_EQ(MostrarMensagem(QStringLiteral("Fulano, confirma ?"), QStringLiteral("Responda-me"),
                                  tipo, Cor::Amarelo),
                  QString::fromUtf8(c.resposta))
            << c.tipo;
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_EQ(roteiro.mostradas[0].tipo, tipo);
        EXPECT_EQ(roteiro.mostradas[0].titulo, QStringLiteral("Responda-me"));
    }
    teste::RoteiroMensagens nao({QStringLiteral("NAO")});
    EXPECT_EQ(MostrarMensagem(QStringLiteral("x"), QStringLiteral("t"), QStringLiteral("?")),
              QStringLiteral("NAO"));
}

TEST(MostrarMensagem, ErrorWithFocusControlFocusesItFreesTheDatasetAndCancels) {
    Formulario f;
    teste::RoteiroMensagens roteiro;
    QPointer<QObject> dataset = new QObject;
    bool depois = false;
    const bool cancelou = teste::Cancelou([&] {
        QString resposta;
        MostrarMensagem(QStringLiteral("Fulano, informe o nome !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"), 0, Cor::Vermelho, 0, 0, f.Edt2, false, nullptr,
                        dataset, 0, QStringLiteral("SIM"), resposta);
        depois = true;
    });
    EXPECT_TRUE(cancelou);
    EXPECT_FALSE(depois);
    EXPECT_EQ(f.janela.focusWidget(), f.Edt2);
    EXPECT_TRUE(dataset.isNull());
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(roteiro.mostradas[0].focar, f.Edt2);
}

TEST(MostrarMensagem, QuestionWithFocusControlIsNeverCancelled) {
    Formulario f;
    for (const char *r : {"SIM", "NAO"}) {
        teste::RoteiroMensagens roteiro({QString::fromLatin1(r)});
        QString resposta;
        const bool cancelou = teste::Cancelou([&] {
            resposta = MostrarMensagem(QStringLiteral("Confirma ?"), QStringLiteral("Responda-me"),
                                       QStringLiteral("?"), Cor::Amarelo, f.Edt2);
        });
        EXPECT_FALSE(cancelou);
        EXPECT_EQ(resposta, QString::fromLatin1(r));
        EXPECT_EQ(f.janela.focusWidget(), f.Edt2);
        f.Edt1->setFocus();
    }
    // "ERRO1" asks too, but only "?" escapes the cancel.
    teste::RoteiroMensagens roteiro({QStringLiteral("SIM")});
    EXPECT_TRUE(teste::Cancelou([&] {
        MostrarMensagem(QStringLiteral("Continua ?"), QStringLiteral("Atenção"),
                        QStringLiteral("ERRO1"), Cor::Vermelho, f.Edt2);
    }));
}

TEST(MostrarMensagem, DatasetWithoutFocusControlIsFreedEvenForAQuestion) {
    teste::RoteiroMensagens roteiro({QStringLiteral("SIM")});
    QPointer<QObject> dataset = new QObject;
    QString resposta;
    EXPECT_FALSE(teste::Cancelou([&] {
        MostrarMensagem(QStringLiteral("Apagar ?"), QStringLiteral("Responda-me"),
                        QStringLiteral("?"), 0, Cor::Amarelo, 0, 0, nullptr, false, nullptr,
                        dataset, 0, QStringLiteral("SIM"), resposta);
    }));
    EXPECT_EQ(resposta, QStringLiteral("SIM"));
    EXPECT_TRUE(dataset.isNull());
}

TEST(FocarCampo, FlagSCancelsAndAControlThatCannotTakeFocusIsSkipped) {
    Formulario f;
    EXPECT_FALSE(teste::Cancelou([&] { FocarCampo(f.Edt2, QStringLiteral("N")); }));
    EXPECT_EQ(f.janela.focusWidget(), f.Edt2);
    f.Edt1->setEnabled(false);
    EXPECT_TRUE(teste::Cancelou([&] { FocarCampo(f.Edt1, QStringLiteral("s")); }));
    EXPECT_EQ(f.janela.focusWidget(), f.Edt2);
    QLineEdit escondido;  // never shown
    EXPECT_FALSE(teste::Cancelou([&] { FocarCampo(&escondido, QStringLiteral("N")); }));
    EXPECT_TRUE(teste::Cancelou([] { FocarCampo(nullptr, QStringLiteral("S")); }));
}

TEST(MostrarMensagem, LogWritesTwoRowsAndAFailedDialogIsLogged) {
    Log log;
    teste::RoteiroMensagens roteiro;
    QString resposta;
    MostrarMensagem(QStringLiteral("Backup feito"), QStringLiteral("Informativo"),
                    QStringLiteral("OK"), 0, 0, 0, 0, nullptr, true, nullptr, nullptr, 0,
                    QStringLiteral("SIM"), resposta);
    ASSERT_EQ(log.linhas.size(), 2);
    EXPECT_EQ(log.linhas[0], QStringList({"msg:Informativo", "Backup feito", ""}));
    EXPECT_EQ(log.linhas[1], QStringList({"Informativo Recebido", "Backup feito", ""}));
    MostrarMensagem(QStringLiteral("sem log"), QStringLiteral("t"), QStringLiteral("OK"));
    EXPECT_EQ(log.linhas.size(), 2);

    auto anterior = DefinirApresentadorMensagem(
        [](const PedidoMensagem &) -> QString { throw std::runtime_error("sem janela"); });
    MostrarMensagem(QStringLiteral("Texto"), QStringLiteral("Título"), QStringLiteral("?"), 142, 0,
                    0, 0, nullptr, false, nullptr, nullptr, 0, QStringLiteral("SIM"), resposta);
    DefinirApresentadorMensagem(anterior);
    EXPECT_TRUE(resposta.isEmpty());
    ASSERT_EQ(log.linhas.size(), 3);
    EXPECT_EQ(log.linhas[2][0], QStringLiteral("DisplayZelvar"));
    EXPECT_EQ(log.linhas[2][1], QStringLiteral("-- antes de criar --Texto\r\ntexto:Texto\r\n"
                                               "titulo:Título\r\ntipo:?\r\nLinhas:142\r\n"));
}

TEST(MostrarPainel, CentresInTheGivenBoxTruncatingHalves) {
    QWidget form;
    QWidget painel(&form);
    painel.resize(101, 51);
    painel.setEnabled(false);
    painel.hide();
    MostrarPainel(&painel, nullptr, 400, 300, false, QStringLiteral("N"));
    EXPECT_EQ(painel.pos(), QPoint(149, 124));
    EXPECT_TRUE(painel.isEnabled());
    EXPECT_TRUE(painel.isHidden());
    painel.resize(500, 51);  // wider than the box: negative left, toward zero
    MostrarPainel(&painel, nullptr, 400, 300, true, QStringLiteral("N"));
    EXPECT_EQ(painel.pos(), QPoint(-50, 124));
    EXPECT_FALSE(painel.isHidden());
}

// A panel its screen built but never sized would show at Qt's default 100x30, its controls
// squeezed out of reach: it takes the size they need, centred as before.
TEST(MostrarPainel, AnUnsizedPanelTakesTheSizeOfItsControls) {
    QWidget form;
    QWidget painel(&form);
    auto *ly = new QVBoxLayout(&painel);
    ly->addWidget(new QLineEdit(&painel));
    ly->addWidget(new QPushButton(QStringLiteral("Cancelar o filtro da lista"), &painel));
    painel.hide();
    MostrarPainel(&painel, nullptr, 400, 300, true, QStringLiteral("N"));
    EXPECT_EQ(painel.size(), painel.sizeHint());
    EXPECT_EQ(painel.pos(), QPoint((400 - painel.width()) / 2, (300 - painel.height()) / 2));
}

// ---------------------------------------------------------------- the dialog

TEST(TDisplayZelvar, KindsChooseLayoutPictureAndButtons) {
    TelaMensagens t(QSize(1400, 1050));
    const struct { const char *tipo; bool cartao, interrogacao, simNao; } casos[] = {
        {"?", false, true, true},      {"ERRO1", false, false, true}, {"OK", false, false, false},
        {"ERRO", false, false, false}, {"Erro", false, false, false}, {"Ok", false, false, false},
        {"qualquer", false, false, false}, {"STOP", true, false, false},
        {"AVISO", true, false, false}, {"LIBERADO", true, false, false},
    };
    for (const auto &c : casos) {
        TDisplayZelvar d;
        d.Preparar(QStringLiteral("Fulano, mensagem !!!"), QStringLiteral("Atenção"),
                   QString::fromUtf8(c.tipo), 0, Cor::Vermelho, 0, 0, 0);
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(d.PnBase->isHidden(), !c.cartao);
        EXPECT_EQ(d.PnMensagem->isHidden(), c.cartao);
        EXPECT_EQ(d.windowFlags().testFlag(Qt::FramelessWindowHint), c.cartao);
        if (c.cartao) {
            EXPECT_FALSE(d.BtNovoOk->isHidden());
            EXPECT_EQ(d.BtNovoOk->x(), (d.width() - d.BtNovoOk->width()) / 2);
            EXPECT_EQ(d.Resposta->text(), QString());
            EXPECT_EQ(d.LbTitulo->text(), QStringLiteral("Atenção"));
            continue;
        }
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Atenção"));
        EXPECT_EQ(d.Interrogacao->isHidden(), !c.interrogacao);
        EXPECT_EQ(d.Exclamacao->isHidden(), c.interrogacao);
        EXPECT_EQ(d.BtSim->isHidden(), !c.simNao);
        EXPECT_EQ(d.BtNao->isHidden(), !c.simNao);
        EXPECT_EQ(d.BtOk->isHidden(), c.simNao);
        if (!c.simNao) {
            EXPECT_EQ(d.BtOk->x(), (d.width() - d.BtOk->width()) / 2);
        } else {
            EXPECT_EQ(d.BtSim->x(), (d.width() - d.BtSim->width() - d.BtNao->width()) / 2);
            EXPECT_EQ(d.BtNao->x(), d.BtSim->x() + d.BtSim->width() + 12);
        }
        EXPECT_EQ(d.Resposta->text(), QStringLiteral("NAO"));
    }
}

TEST(TDisplayZelvar, SizeRulesAt79And80Characters) {
    TelaMensagens t(QSize(1400, 1050));  // no scaling, wider than 800
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    const QFontMetrics medida(arial);
    struct Caso { int n, codigo, largura; const char *tipo; int w, linhas; };
    const QString t79 = longo(79);
    const Caso casos[] = {
        {79, 0, 0, "OK", medida.horizontalAdvance(t79) + 119, 2},
        {80, 0, 0, "OK", 509, 3},
        {139, 0, 0, "OK", 509, 3},
        {140, 0, 0, "OK", 509, 4},
        {79, 0, 300, "OK", 320, 2},   // caller's width + 20 below 80 characters
        {80, 0, 300, "OK", 300, 3},   // the caller's width from 80 on
        {10, 142, 0, "OK", 600, 2},   // special code: at least 600
        {10, 5000, 0, "OK", medida.horizontalAdvance(longo(10)) + 119, 2},
        {1, 0, 0, "?", 200, 2},       // a question is at least 200
        {80, 2, 0, "?", 600, 3},
    };
    for (const Caso &c : casos) {
        TDisplayZelvar d;
        d.Preparar(longo(c.n), QStringLiteral("Atenção"), QString::fromLatin1(c.tipo), c.codigo,
                   0, 0, c.largura, 0);
        SCOPED_TRACE(testing::Message() << c.n << " chars, code " << c.codigo << ", width " << c.largura);
        EXPECT_EQ(d.width(), c.w);
        EXPECT_EQ(d.height(), c.linhas * 25 + 65 + 40);
    }
    TelaMensagens estreita(QSize(640, 480));  // 800 or narrower: 19-pixel lines, no scaling at 640
    TDisplayZelvar d;
    d.Preparar(longo(80), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, 0, 0, 0, 0);
    EXPECT_EQ(d.height(), 3 * 19 + 65 + 23);
}

TEST(TDisplayZelvar, TopAndWindowKindFollowTheArguments) {
    TelaMensagens t(QSize(1400, 1050));
    TDisplayZelvar d;
    d.Preparar(QStringLiteral("abc"), QStringLiteral("t"), QStringLiteral("OK"), 0, 0, 0, 0, 120);
    EXPECT_EQ(d.y(), 120);
    EXPECT_EQ(d.x(), (1400 - d.width()) / 2);
    EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    TDisplayZelvar comum;
    comum.Preparar(QStringLiteral("abc"), QStringLiteral("t"), QStringLiteral("OK"), 1234, 0, 0, 0, 0);
    EXPECT_FALSE(comum.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(comum.y(), (1050 - comum.height()) / 2);
}

TEST(TDisplayZelvar, ColourRules) {
    const QColor face = QApplication::palette().color(QPalette::Window);
    const struct { quint32 cor; QColor fundo, letra; } casos[] = {
        {Cor::Amarelo, Qt::black, QColor(255, 255, 0)},
        {Cor::Branco, Qt::black, Qt::white},
        {Cor::Vermelho, QColor(128, 0, 0), Qt::white},
        {Cor::Marinho, QColor(0, 0, 128), Qt::white},
        {Cor::Verde, QColor(0, 128, 0), Qt::white},
        {Cor::Azul, face, QColor(0, 0, 255)},
        {0, face, Qt::black},
    };
    for (const auto &c : casos) {
        TDisplayZelvar d;
        d.Preparar(QStringLiteral("abc"), QStringLiteral("t"), QStringLiteral("?"), 0, c.cor, 0, 0, 0);
        EXPECT_EQ(d.PnMensagem->palette().color(QPalette::Window), c.fundo) << c.cor;
        EXPECT_EQ(d.MemoMensagem->palette().color(QPalette::Text), c.letra) << c.cor;
    }
}

TEST(TDisplayZelvar, QuestionCountdownAnswersSimAtZero) {
    TDisplayZelvar d;
    d.Preparar(QStringLiteral("Fecha o caixa ?"), QStringLiteral("Responda-me"), QStringLiteral("?"),
               0, Cor::Amarelo, 5, 0, 0);
    d.show();
    EXPECT_TRUE(d.TempoResposta->isActive());
    for (int s = 4; s >= 0; --s) {
        EXPECT_EQ(d.Resposta->text(), QStringLiteral("NAO"));
        d.TempoRespostaTimer();  // one second
        EXPECT_EQ(d.BtSim->text(), QStringLiteral("&Sim [%1 seg]").arg(s));
    }
    EXPECT_EQ(d.Resposta->text(), QStringLiteral("SIM"));
    EXPECT_TRUE(d.Fechada());
    EXPECT_FALSE(d.TempoResposta->isActive());
}

// The countdown runs from when the question is shown: time before that (the program busy, the
// window not yet up) is not taken from the user's seconds.
TEST(TDisplayZelvar, CountdownStartsWhenTheQuestionIsShown) {
    TDisplayZelvar d;
    d.Preparar(QStringLiteral("Devo continuar tentando ?"), QStringLiteral("Importante (P) !!!"), QStringLiteral("?"),
               0, Cor::Vermelho, 5, 0, 0);
    const QString legenda = d.BtSim->text();
    QTest::qWait(1300);
    EXPECT_FALSE(d.TempoResposta->isActive());
    EXPECT_EQ(d.Segundos, 5);
    EXPECT_EQ(d.BtSim->text(), legenda);
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(d.TempoResposta->isActive());
    EXPECT_EQ(d.Segundos, 5);
}

// The clock never answers under a hand: a press on "Não" stops the countdown, and the
// release that follows answers "NAO".
TEST(TDisplayZelvar, CountdownStopsWhenTheUserPressesAnAnswer) {
    TDisplayZelvar d;
    d.Preparar(QStringLiteral("Devo continuar tentando ?"), QStringLiteral("Importante (P) !!!"), QStringLiteral("?"),
               0, Cor::Vermelho, 5, 0, 0);
    d.show();
    QApplication::processEvents();
    d.TempoRespostaTimer();
    QTest::mousePress(d.BtNao, Qt::LeftButton);
    EXPECT_FALSE(d.TempoResposta->isActive());
    EXPECT_EQ(d.BtSim->text(), QStringLiteral("&Sim"));
    EXPECT_FALSE(d.Fechada());
    QTest::mouseRelease(d.BtNao, Qt::LeftButton);
    EXPECT_TRUE(d.Fechada());
    EXPECT_EQ(d.Resposta->text(), QStringLiteral("NAO"));
}

TEST(TDisplayZelvar, NoticeCountdownClosesWithNao) {
    TDisplayZelvar d;
    d.Preparar(QStringLiteral("Gravado"), QStringLiteral("Sucesso"), QStringLiteral("OK"), 0, 0, 2,
               0, 0);
    d.TempoRespostaTimer();
    EXPECT_EQ(d.BtOk->text(), QStringLiteral("Ok [1 seg]"));
    EXPECT_FALSE(d.Fechada());
    d.TempoRespostaTimer();
    EXPECT_TRUE(d.Fechada());
    EXPECT_EQ(d.Resposta->text(), QStringLiteral("NAO"));

    // The status card ignores a countdown.
    TDisplayZelvar cartao;
    cartao.Preparar(QStringLiteral("x"), QStringLiteral("t"), QStringLiteral("STOP"), 0, 187, 3, 0, 0);
    EXPECT_FALSE(cartao.TempoResposta->isActive());
}

TEST(TDisplayZelvar, FocusStartsOnNaoAndEscOrCloseBoxAnswerNao) {
    {
        TDisplayZelvar d;
        d.Preparar(QStringLiteral("Apaga ?"), QStringLiteral("Responda-me"), QStringLiteral("?"), 0,
                   Cor::Amarelo, 0, 0, 0);
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(d.focusWidget(), d.BtNao);
        teste::Esc(&d);
        EXPECT_EQ(d.Resposta->text(), QStringLiteral("NAO"));
    }
    {
        TDisplayZelvar d;
        d.Preparar(QStringLiteral("Apaga ?"), QStringLiteral("Responda-me"), QStringLiteral("?"), -1,
                   Cor::Amarelo, 0, 0, 0);
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(d.focusWidget(), d.BtSim);
        teste::Clicar(d.BtSim);
        EXPECT_EQ(d.Resposta->text(), QStringLiteral("SIM"));
        EXPECT_TRUE(d.Fechada());
    }
    {
        TDisplayZelvar d;
        d.Preparar(QStringLiteral("Apaga ?"), QStringLiteral("Responda-me"), QStringLiteral("?"), 0,
                   Cor::Amarelo, 0, 0, 0);
        d.show();
        QApplication::processEvents();
        d.close();  // the window system's close box
        EXPECT_EQ(d.Resposta->text(), QStringLiteral("NAO"));
        EXPECT_TRUE(d.Fechada());
    }
}

// The second click of a double click on "Sim" lands on the message the answer brought up (the
// same place on the screen): it answers nothing there; the user's own next click does.
TEST(TDisplayZelvar, TailOfADoubleClickDoesNotAnswerTheNextMessage) {
    TDisplayZelvar pergunta;
    pergunta.Preparar(QStringLiteral("Converte ?"), QStringLiteral("Responda-me"), QStringLiteral("?"), 0,
                      Cor::Amarelo, 0, 0, 0);
    teste::Mostrar(&pergunta);
    TDisplayZelvar resultado;
    resultado.Preparar(QStringLiteral("Gerada"), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, Cor::Verde, 0, 0,
                       0);
    QPushButton *ok = nullptr;
    // The answer brings the next message up with its button under the pointer.
    QObject::connect(pergunta.BtSim, &QPushButton::clicked, &resultado, [&] {
        resultado.show();
        QApplication::processEvents();
        ok = resultado.BtOk->isHidden() ? resultado.BtNovoOk : resultado.BtOk;
        const QPoint sob = pergunta.BtSim->mapToGlobal(pergunta.BtSim->rect().center());
        resultado.move(resultado.pos() + sob - ok->mapToGlobal(ok->rect().center()));
        QApplication::processEvents();
    });
    teste::ClicarDuasVezes(pergunta.BtSim);
    EXPECT_EQ(pergunta.Resposta->text(), QStringLiteral("SIM"));
    EXPECT_TRUE(pergunta.Fechada());
    ASSERT_TRUE(ok && resultado.isVisible());
    EXPECT_EQ(QApplication::widgetAt(pergunta.BtSim->mapToGlobal(pergunta.BtSim->rect().center())), ok);
    EXPECT_FALSE(resultado.Fechada());
    teste::Clicar(ok);
    EXPECT_TRUE(resultado.Fechada());
}

TEST(TDisplayZelvar, RealPresenterRunsTheDialogModally) {
    // The presenter of the running program, driven by the modal seam instead of a person.
    auto anterior = ui::ZvForm::DefinirExecutorModal([](ui::ZvForm *f) {
        auto *d = qobject_cast<TDisplayZelvar *>(f);
        EXPECT_NE(d, nullptr);
        if (d) {
            teste::Mostrar(d);
            teste::Clicar(d->BtSim);
        }
        return int(QDialog::Accepted);
    });
    PedidoMensagem p;
    p.texto = QStringLiteral("Confirma ?");
    p.titulo = QStringLiteral("Responda-me");
    p.tipo = QStringLiteral("?");
    EXPECT_EQ(TDisplayZelvar::Apresentar(p), QStringLiteral("SIM"));
    ui::ZvForm::DefinirExecutorModal(anterior);
}

TEST(TDisplayZelvar, RendersAWarningCardWithALongText) {
    TelaMensagens t(QSize(1400, 1050));
    TDisplayZelvar d;
    d.Preparar(QStringLiteral("Fulano, o certificado digital da empresa vence em 5 dias. Renove o "
                              "certificado junto à sua certificadora antes do vencimento para não "
                              "interromper a emissão de notas fiscais eletrônicas, o envio do SPED "
                              "e as consultas à SEFAZ. Depois de renovado, instale o novo "
                              "certificado nesta estação e em todas as outras que emitem notas !!!"),
               QStringLiteral("Certificado vencendo"), QStringLiteral("AVISO"), 0,
               Cor::VermelhoEscuro, 0, 0, 0);
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.size(), QSize(405, 255));
    EXPECT_EQ(d.LbTitulo->palette().color(QPalette::Window), QColor(187, 0, 0));
    EXPECT_EQ(d.LbTitulo->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(d.PnStatus->width(), 59);
    teste::SalvarTela(&d, QStringLiteral("TDisplayZelvar"));
    teste::Clicar(d.BtNovoOk);
    EXPECT_EQ(d.Resposta->text(), QString());
}

// ---------------------------------------------------------------- the application

namespace {
// A screen whose button refuses the first field or asks a question, and a second page with a
// field of its own.
struct TelaComRecusa : ui::ZvForm {
    TelaComRecusa() {
        auto *l = new QVBoxLayout(this);
        Abas = new QTabWidget(this);
        auto *primeira = new QWidget;
        auto *lp = new QVBoxLayout(primeira);
        Edt1 = new QLineEdit(primeira);
        Edt2 = new QLineEdit(primeira);
        lp->addWidget(Edt1);
        lp->addWidget(Edt2);
        auto *segunda = new QWidget;
        EdtOutra = new QLineEdit(segunda);
        (new QVBoxLayout(segunda))->addWidget(EdtOutra);
        Abas->addTab(primeira, QStringLiteral("Um"));
        Abas->addTab(segunda, QStringLiteral("Dois"));
        l->addWidget(Abas);
        BtGravar = new QPushButton(QStringLiteral("Gravar"), this);
        BtGravar->setFocusPolicy(Qt::NoFocus);
        l->addWidget(BtGravar);
        connect(BtGravar, &QPushButton::clicked, this, [this] {
            try {
                QString resposta;
                if (perguntaAntes) {
                    MostrarMensagem(QStringLiteral("Fulano, grava ?"), TituloAtencao, QStringLiteral("?"), codigo,
                                    Cor::Amarelo, 0, 0, nullptr, false, nullptr, nullptr, 0, QStringLiteral("SIM"),
                                    resposta);
                    if (resposta != QLatin1String("SIM")) return;
                }
                MostrarMensagem(QStringLiteral("Fulano, confira !!!"), TituloAtencao, tipo, 0, Cor::Vermelho, 0, 0,
                                focar, false, nullptr, nullptr, 0, QStringLiteral("SIM"), resposta);
                this->resposta = resposta;
            } catch (const EAbort &) {
            }
        });
        resize(400, 300);
    }
    QTabWidget *Abas;
    QLineEdit *Edt1, *Edt2, *EdtOutra;
    QPushButton *BtGravar;
    QString tipo = QStringLiteral("ERRO"), resposta;
    QWidget *focar = nullptr;
    bool perguntaAntes = false;  // a question first, whose "Sim" goes on to the message
    int codigo = 0;              // the question's special code
};
}  // namespace

// Keys typed while any message is up are the user's text: held by the message window and handed,
// once the answer has had its effect, where the caret then is. A refusal selects the text of the
// input it sends the caret back to, the one typed in or another: the held keys replace it once
// and what is typed after follows them (the keys typed under a question before it too). A question
// answered "Cancelar" gives the input back as it was, the caret where it was, the keys in there.
// Keys typed in a password field go to no other input, and a password field takes none typed
// elsewhere. A question raised while typing takes no key typed under it as its answer (a space,
// an Enter), only one pressed once it was read. A question whose "Sim" runs a save that is
// refused at once (no window is the active one yet): the keys typed under both are held too.
TEST(TeclasSobMensagem, ChegamAoCampoDoCursorDepoisDaResposta) {
    teste::RoteiroMensagens roteiro;
    enum Foco { Nenhum, Primeiro, Segundo };
    const struct {
        const char *caso, *tipo, *sob;
        Foco focar;
        int tecla;
        Qt::KeyboardModifiers modificador;
        const char *edt1, *edt2;
        bool perguntaAntes = false;
        int codigo = 0;
        Foco senha = Nenhum;  // the field that is a password field
        int voltas = 0;       // the caret moved left before the click
    } casos[] = {
        {"refusal of the field being typed", "ERRO", "novo", Segundo, 0, Qt::NoModifier, "velho", "novo!"},
        {"refusal of another field", "ERRO", "novo", Primeiro, 0, Qt::NoModifier, "novo!", "outro"},
        {"notice, Ok by Enter once read", "OK", "12", Nenhum, Qt::Key_Return, Qt::NoModifier, "velho", "outro12!"},
        {"notice, nothing typed under it", "OK", "", Nenhum, Qt::Key_Return, Qt::NoModifier, "velho", "outro!"},
        {"question, space and Enter under it, Sim by Alt+S", "?", " a\nb", Nenhum, Qt::Key_S, Qt::AltModifier, "velho",
         "outro ab!"},
        {"question's Sim, its save refused in another field", "ERRO", "12", Primeiro, 0, Qt::NoModifier, "1212!",
         "outro", true},
        {"question answered Cancelar, caret inside the text", "OK", "ab", Nenhum, Qt::Key_Escape, Qt::NoModifier,
         "velho", "outab!ro", true, CodigoPerguntaGravar, Nenhum, 2},
        {"password's keys, the refusal sends the caret to another field", "ERRO", "Segredo9", Primeiro, 0,
         Qt::NoModifier, "velho", "outro", false, 0, Segundo},
        {"a password field takes no key typed elsewhere", "ERRO", "Segredo9", Primeiro, 0, Qt::NoModifier, "velho",
         "outro", false, 0, Primeiro},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TelaComRecusa tela;
        tela.tipo = QString::fromLatin1(c.tipo);
        tela.focar = c.focar == Primeiro ? tela.Edt1 : c.focar == Segundo ? tela.Edt2 : nullptr;
        tela.perguntaAntes = c.perguntaAntes;
        tela.codigo = c.codigo;
        if (c.senha != Nenhum) (c.senha == Primeiro ? tela.Edt1 : tela.Edt2)->setEchoMode(QLineEdit::Password);
        teste::Mostrar(&tela);
        teste::DigitarNoCampo(tela.Edt1, QStringLiteral("velho"));
        teste::Clicar(tela.Edt2);
        teste::Tecla(&tela, Qt::Key_A, Qt::ControlModifier);
        teste::Digitar(&tela, QStringLiteral("outro"));
        for (int i = 0; i < c.voltas; ++i) teste::Tecla(&tela, Qt::Key_Left);
        {
            teste::PerguntaNaTela mensagem(QString::fromLatin1(c.sob), c.tecla, c.modificador);
            mensagem.avisosNaTela = true;
            mensagem.voltaEm = 20;
            mensagem.soNaPrimeira = !c.perguntaAntes || c.codigo;
            teste::Clicar(tela.BtGravar);
            ASSERT_EQ(mensagem.mostradas.size(), c.perguntaAntes && !c.codigo ? 2 : 1);
            EXPECT_EQ(mensagem.cliquesSobADigitacao, 0);
        }
        QTest::qWait(40);
        // A refused password's field keeps its selected text: what the user types next is his.
        if (c.senha == Nenhum) teste::Digitar(&tela, QStringLiteral("!"));
        EXPECT_EQ(tela.Edt1->text(), QString::fromLatin1(c.edt1));
        EXPECT_EQ(tela.Edt2->text(), QString::fromLatin1(c.edt2));
        if (tela.tipo == QLatin1String("?")) {
            EXPECT_EQ(tela.resposta, QStringLiteral("SIM"));
        }
    }
}

// "Cancelar" gives back the input the caret was in as it was: a text of many lines with its
// caret where it was and nothing selected (keys typed under the question go in there, a word the
// user had selected stays), and an input shown read only keeps the caret (not the one typed last).
TEST(TeclasSobMensagem, CancelarDevolveOTextoEOCampoSoLeitura) {
    teste::RoteiroMensagens roteiro;
    const struct {
        const char *caso;
        bool soLeitura;
        const char *texto;
    } casos[] = {{"a text with a word selected", false, "um 97dois tres"}, {"a read-only input", true, "um dois tres"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TelaComRecusa tela;
        tela.perguntaAntes = true;
        tela.codigo = CodigoPerguntaGravar;
        auto *texto = new QTextEdit(&tela);
        tela.layout()->addWidget(texto);
        texto->setPlainText(QStringLiteral("um dois tres"));
        texto->setReadOnly(c.soLeitura);
        teste::Mostrar(&tela);
        teste::DigitarNoCampo(tela.Edt1, QStringLiteral("velho"));
        teste::Clicar(texto->viewport());
        teste::Tecla(&tela, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 7; ++i) teste::Tecla(&tela, Qt::Key_Right);
        for (int i = 0; i < 4; ++i) teste::Tecla(&tela, Qt::Key_Left, Qt::ShiftModifier);
        {
            teste::PerguntaNaTela pergunta(QStringLiteral("97"), Qt::Key_Escape);
            pergunta.voltaEm = 20;
            teste::Clicar(tela.BtGravar);
            ASSERT_EQ(pergunta.mostradas.size(), 1);
        }
        QTest::qWait(40);
        EXPECT_EQ(QApplication::focusWidget(), texto);
        EXPECT_EQ(texto->toPlainText(), QString::fromLatin1(c.texto));
        EXPECT_FALSE(texto->textCursor().hasSelection());
        EXPECT_EQ(tela.Edt1->text(), QStringLiteral("velho"));
    }
}

// A question the program raises by itself after the user's last key: a key he pressed before it
// was shown, which the window system hands over late (the program was busy), never answers it,
// however long it waited; his own key, once he has read the question, does.
TEST(TDisplayZelvar, AKeyPressedBeforeTheQuestionShowedNeverAnswersIt) {
    TelaComRecusa tela;
    teste::Mostrar(&tela);
    teste::DigitarNoCampo(tela.Edt1, QStringLiteral("velho"));
    QTest::qWait(TDisplayZelvar::JanelaDigitacao + 100);
    for (const int antes : {10, 3000}) {
        SCOPED_TRACE(antes);
        const ApresentadorMensagem anterior = DefinirApresentadorMensagem([&](const PedidoMensagem &p) {
            TDisplayZelvar d;
            d.Preparar(p.texto, p.titulo, p.tipo, p.codigoEspecial, p.cor, 0, p.largura, p.topo);
            QElapsedTimer mostrada;
            mostrada.start();
            teste::Mostrar(&d);
            // Alt+S pressed `antes` ms before the question came up.
            teste::TeclaAtrasada(&d, Qt::Key_S, Qt::AltModifier, int(mostrada.elapsed()) + antes);
            if (d.isVisible()) {
                QTest::qWait(TDisplayZelvar::MomentoResposta + 50);
                teste::Tecla(&d, Qt::Key_Escape);
            }
            return d.Resposta->text();
        });
        QString resposta;
        MostrarMensagem(QStringLiteral("Fulano, chegou a hora do backup. Faz agora ?"), TituloAtencao, QStringLiteral("?"),
                        0, Cor::Amarelo, 0, 0, nullptr, false, nullptr, nullptr, 0, QStringLiteral("SIM"), resposta);
        DefinirApresentadorMensagem(anterior);
        EXPECT_EQ(resposta, QStringLiteral("NAO"));
        EXPECT_EQ(tela.Edt1->text(), QStringLiteral("velho"));
    }
}

// The caret never rests where the user cannot see it: a message that sends him to a field on a
// page not shown brings that page to the front; a field of a page not shown that takes the focus
// otherwise gives it up to one the user sees.
TEST(TeclasSobMensagem, CampoEscondidoMostradoOuSemFoco) {
    teste::RoteiroMensagens roteiro;
    TelaComRecusa tela;
    tela.focar = tela.EdtOutra;
    teste::Mostrar(&tela);
    teste::DigitarNoCampo(tela.Edt1, QStringLiteral("x"));
    teste::Clicar(tela.BtGravar);
    EXPECT_EQ(tela.Abas->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), tela.EdtOutra);

    teste::TrocarAba(tela.Abas, 0);
    teste::Clicar(tela.Edt1);
    tela.EdtOutra->setFocus();
    teste::Processar();
    EXPECT_EQ(tela.Abas->currentIndex(), 0);
    EXPECT_NE(QApplication::focusWidget(), tela.EdtOutra);
    EXPECT_TRUE(QApplication::focusWidget() && QApplication::focusWidget()->isVisible());
}

TEST(TZvAplicacao, AbortIsSilentOtherErrorsAreShownAndLogged) {
    teste::RoteiroMensagens roteiro;
    Log log;
    EXPECT_TRUE(TZvAplicacao::Entregar([] { return true; }));
    EXPECT_FALSE(TZvAplicacao::Entregar([]() -> bool { Abortar(); }));
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    EXPECT_TRUE(log.linhas.isEmpty());

    EXPECT_FALSE(TZvAplicacao::Entregar([]() -> bool { throw std::runtime_error("falhou a leitura"); }));
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(roteiro.mostradas[0].tipo, QStringLiteral("ERRO"));
    EXPECT_EQ(roteiro.mostradas[0].texto, QStringLiteral("falhou a leitura"));
    ASSERT_EQ(log.linhas.size(), 2);
    EXPECT_EQ(log.linhas[0][1], QStringLiteral("falhou a leitura"));

    // A message handler that cancels (the convention) stops there and nothing else happens.
    Formulario f;
    EXPECT_FALSE(TZvAplicacao::Entregar([&]() -> bool {
        MostrarMensagem(QStringLiteral("Campo obrigatório"), QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"), Cor::Vermelho, f.Edt2);
        return true;
    }));
    EXPECT_EQ(roteiro.mostradas.size(), 2);
}
