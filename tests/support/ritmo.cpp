#include "support/ritmo.h"

#include "core/displayzelvar.h"
#include "support/usuario.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace zv::teste {

MensagensNaTela::MensagensNaTela() {
    // The message window's own modal loop, up until a hand answers it; other modal forms as before.
    m_executorAnterior = ui::ZvForm::DefinirExecutorModal({});
    ui::ZvForm::DefinirExecutorModal([anterior = m_executorAnterior](ui::ZvForm *f) {
        if (qobject_cast<TDisplayZelvar *>(f) || !anterior) return f->QDialog::exec();
        return anterior(f);
    });
    m_anterior = DefinirApresentadorMensagem([this](const PedidoMensagem &p) {
        mostradas.append(p);
        const QString r = TDisplayZelvar::Apresentar(p);
        respostas.append(r);
        return r;
    });
}

MensagensNaTela::~MensagensNaTela() {
    DefinirApresentadorMensagem(m_anterior);
    ui::ZvForm::DefinirExecutorModal(m_executorAnterior);
}

namespace {
// The message the program shows now, or none.
TDisplayZelvar *mensagemNaTela() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<TDisplayZelvar *>(w); d && d->isVisible()) return d;
    return nullptr;
}
}  // namespace

namespace {
struct Mao {
    Resposta resposta;
    int voltas = 0;
    bool pronta = false;
};

// Answers the message up now as a person does once she has read it, and each message its answer
// raises; done when none is up.
void responder(const std::shared_ptr<Mao> &mao) {
    TDisplayZelvar *d = mensagemNaTela();
    if (!d || (!mao->resposta.tecla && mao->resposta.botao.isEmpty()) || ++mao->voltas > 4) {
        mao->pronta = true;
        return;
    }
    QTimer::singleShot(TDisplayZelvar::MomentoResposta + 100, qApp, [mao] { responder(mao); });
    if (mao->resposta.tecla) {
        Tecla(d, mao->resposta.tecla, mao->resposta.modificadores);
        return;
    }
    QPushButton *alvo = nullptr;
    for (QPushButton *b : d->findChildren<QPushButton *>())
        if (b->isVisible() && b->text().remove(QLatin1Char('&')).startsWith(mao->resposta.botao)) alvo = b;
    if (alvo) Clicar(alvo);
    else ADD_FAILURE() << "no button " << mao->resposta.botao.toStdString() << " on the message";
}
}  // namespace

void DigitarNoRitmo(QWidget *janela, const QString &texto, int ms, const Resposta &resposta,
                    std::function<void()> antes) {
    auto mao = std::make_shared<Mao>();
    mao->resposta = resposta;
    const QPointer<QWidget> j(janela);
    const auto digitar = [j, texto, ms, mao] {
        // A person reads the message before answering it; the keys' own handling runs meanwhile.
        DigitarAoFundo(j, texto, ms, [mao] {
            QTimer::singleShot(TDisplayZelvar::MomentoResposta + 100, qApp, [mao] { responder(mao); });
        });
    };
    if (antes) {
        // The keys start while what the hand did first is still being handled (its message up).
        QTimer::singleShot(ms, qApp, digitar);
        QTimer::singleShot(0, qApp, std::move(antes));
    } else {
        digitar();
    }
    if (!QTest::qWaitFor([&] { return mao->pronta; }, int(texto.size()) * ms + 10000))
        ADD_FAILURE() << "the typing and its answer never ended";
    // The held keys go once the answer has had its effect.
    QTest::qWait(50);
    Processar();
}

}  // namespace zv::teste
