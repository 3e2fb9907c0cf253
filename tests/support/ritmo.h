#pragma once
// A person typing at her own pace while the program does what the keys ask: the messages are the
// program's own window (not a script), keys go through the window system one every `ms` ms to the
// window that has the keyboard the moment each is pressed, whatever an earlier key raised, and the
// message is answered once read. Nothing waits for the program between two keys.
//
//   MensagensNaTela tela;                                        // messages shown on the screen meanwhile
//   DigitarNoRitmo(form, "\tsenha123", 100, {Qt::Key_Return});
//   EXPECT_EQ(tela.mostradas.size(), 1);
#include "base/mensagens.h"
#include "platform/ui/zvform.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <Qt>

#include <functional>

class QWidget;

namespace zv::teste {

// While it lives, every message goes to the program's own message window; what it showed is kept.
class MensagensNaTela {
public:
    MensagensNaTela();
    ~MensagensNaTela();
    MensagensNaTela(const MensagensNaTela &) = delete;
    MensagensNaTela &operator=(const MensagensNaTela &) = delete;
    QList<PedidoMensagem> mostradas;
    QStringList respostas;

private:
    ApresentadorMensagem m_anterior;
    ui::ZvForm::ExecutorModal m_executorAnterior;
};

// How a message up after the keys is answered: a key (Return, Escape, Alt+S) or a click on its button of
// this caption ("Sim", "Ok", "Cancelar"; '&' ignored). Nothing: it is left up.
struct Resposta {
    Resposta() = default;
    Resposta(int t, Qt::KeyboardModifiers m = Qt::NoModifier) : tecla(t), modificadores(m) {}
    Resposta(const char *legenda) : botao(QString::fromUtf8(legenda)) {}
    int tecla = 0;
    QString botao;
    Qt::KeyboardModifiers modificadores = Qt::NoModifier;
};

// The two ways a refusal is answered once read: Enter, and a click on its "Ok".
struct RespostaDaRecusa {
    const char *caso;
    Resposta resposta;
};
inline const RespostaDaRecusa RespostasDaRecusa[] = {{"Enter", Qt::Key_Return}, {"click", "Ok"}};

// Types `texto` ("\t" Tab, "\n" Return) at one key every `ms` ms from now; when a message is up
// after the last key, waits until a person has read it and answers it. Returns once all is typed,
// answered and the program idle again (or after a few seconds when something stays up).
// `antes`: what the hand does first (a click that raises the message), the keys following it.
void DigitarNoRitmo(QWidget *janela, const QString &texto, int ms, const Resposta &resposta = {},
                    std::function<void()> antes = {});

}  // namespace zv::teste
