#pragma once
// Keys typed while a message, a question or a refusal is up are the user's text, not answers:
// held in order and handed, once it is over and the answer has had its effect, to the input the
// user then sees the caret in. One hold at a time: the message window holds them where no binding
// (a field's or a grid's, which knows better where they belong) holds them already.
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
    // Some hold is keeping the keys now.
    static bool Retendo();
    // Keys held so far, by every hold: more since a moment means the user typed meanwhile.
    static long long Contadas();

private:
    friend void EntregarAoFimDoEvento(std::unique_ptr<TeclasSobPergunta>, QObject *,
                                      std::function<void(std::vector<std::unique_ptr<QEvent>>)>);
    QPointer<QWidget> m_janela;
    bool m_contada = true;  // counts as the hold now keeping the keys
};

// The message window's hold, for as long as it lives: where no other hold keeps the keys, they
// are kept and, when it ends, handed over once the event that raised the message has run its
// course (the refusal put the focus back, the answer was acted on). Where they go:
// - answered "Cancelar" (Cancelada): the window is given back as it was, the input the caret was
//   in with its text, its caret where it was and nothing selected; the keys go in there;
// - a refusal of the input the user was typing in, or of the one it sends the caret back to (it
//   selected its text from the first position; a grid's cell: its editor closed): they replace it;
// - otherwise (another answer): they are added after the last character of the input that then
//   has the caret (a mask's blanks left after them), never replacing what it holds;
// - the user was typing in a password field, or the caret is now in one he was not typing in:
//   they go nowhere.
// - the caret was on a grid with no cell open and no row of it being typed (a key there opens a
//   cell, which then stores it): they go into no cell of a grid (a refused cell takes them back).
// A message raised while the program is not the active one holds nothing.
class TeclasSobMensagem {
public:
    explicit TeclasSobMensagem(QWidget *janelaAbaixo);
    ~TeclasSobMensagem();
    TeclasSobMensagem(const TeclasSobMensagem &) = delete;
    TeclasSobMensagem &operator=(const TeclasSobMensagem &) = delete;
    // The question was answered "Cancelar" (or Esc): everything stays as it was.
    void Cancelada() { m_cancelada = true; }

private:
    std::unique_ptr<TeclasSobPergunta> m_retencao;
    QPointer<QWidget> m_abaixo;
    QPointer<QWidget> m_entrada;   // the input the caret was in (a click on a button took it: the one it left)
    QPointer<QWidget> m_digitada;  // the input the user was typing in
    int m_cursor = -1;  // the caret as the user left it
    bool m_gradeSemCelula = false;  // the caret was on a grid, no cell of it open, no row typed
    bool m_cancelada = false;
};

// Selects the whole text of an edit (a combo's, a spin box's): the next key replaces it, and the
// keys held under the message that sent the caret there replace it too.
void SelecionarTexto(QWidget *campo);

// The message closed while the routine that showed it still runs (it focuses the control it
// names, its caller acts on the answer): the hold is kept until LiberarRetencoesAdiadas, called
// when that routine is done; the keys go from there, once the caller's handler ends.
void AdiarRetencao(std::unique_ptr<TeclasSobMensagem> retencao);
void LiberarRetencoesAdiadas();

// A value the field refused: the focus goes back to the field (its page shown; a cell: its
// editor open again), with its text selected, and the keys typed under the refusal land there,
// in order: the first replaces the selection, the rest follow it.
void VoltarAoCampo(QWidget *campo, std::vector<std::unique_ptr<QEvent>> teclas);
// How many times a refusal sent the focus back so far: a key that ends the typing (Enter)
// does not move on past a refusal it caused.
int VoltasAoCampo();

// The keys land in the control that has the focus in `janela`, in order, after what it holds
// (it is not the input they were typed in); only an input that takes text gets them (a space
// would press a button), and never a password field.
void EntregarAoFoco(QWidget *janela, std::vector<std::unique_ptr<QEvent>> teclas);

// The keys go into `campo`, the input they were typed in, as typed there (a grid opens its cell
// on the first, replacing what the cell shows).
void EntregarComoDigitadas(QWidget *campo, std::vector<std::unique_ptr<QEvent>> teclas);

// Keys go on being held until the event being handled has run its course (the exit rule of
// the field left, the click that chose another row), then are handed to `entregar`: where the
// focus ends is known only then.
void EntregarAoFimDoEvento(std::unique_ptr<TeclasSobPergunta> retencao, QObject *contexto,
                           std::function<void(std::vector<std::unique_ptr<QEvent>>)> entregar);

}  // namespace zv::sql
