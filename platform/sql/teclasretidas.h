#pragma once
// Keys typed while a question or a refusal is up are the user's text, not answers: held in
// order and handed to the field they were meant for once it is over. Shared by the field
// binding and the grid binding.
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <memory>
#include <vector>

class QEvent;
class QKeyEvent;
class QWidget;

namespace zv::sql {

// A key that changes an edit's text (spin: the arrows step a date).
bool TeclaAltera(const QKeyEvent *k, bool spin);

// While it lives, the text keys (and input-method commits) meant for the window of `alvo`
// or for a message over it are kept in `retidas` and go nowhere. Enter, Esc, Tab and Alt
// shortcuts still answer a question. A window opened to be typed into takes its own keys.
class TeclasSobPergunta : public QObject {
public:
    explicit TeclasSobPergunta(QWidget *alvo);
    ~TeclasSobPergunta() override;
    std::vector<std::unique_ptr<QEvent>> retidas;
    bool eventFilter(QObject *objeto, QEvent *e) override;

private:
    QPointer<QWidget> m_janela;
};

// A value the field refused: the focus goes back to the field (a cell: its editor open again),
// with its text selected, and the keys typed under the refusal land there, in order.
void VoltarAoCampo(QWidget *campo, std::vector<std::unique_ptr<QEvent>> teclas);

// The keys land in the control that has the focus in `janela`, in order.
void EntregarAoFoco(QWidget *janela, std::vector<std::unique_ptr<QEvent>> teclas);

// Keys go on being held until the event being handled has run its course (the exit rule of
// the field left, the click that chose another row), then are handed to `entregar`: where the
// focus ends is known only then.
void EntregarAoFimDoEvento(std::unique_ptr<TeclasSobPergunta> retencao, QObject *contexto,
                           std::function<void(std::vector<std::unique_ptr<QEvent>>)> entregar);

}  // namespace zv::sql
