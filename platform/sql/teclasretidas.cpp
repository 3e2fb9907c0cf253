#include "platform/sql/teclasretidas.h"

#include "platform/sql/ligacaograde.h"
#include "platform/ui/entradacampo.h"
#include "platform/ui/focovisivel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

namespace zv::sql {

bool TeclaAltera(const QKeyEvent *k, bool spin) {
    for (QKeySequence::StandardKey s : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
                                        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord,
                                        QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine})
        if (k->matches(s)) return true;
    switch (k->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return spin;
    default: break;
    }
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = k->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

namespace {
// The holds keeping the keys now, the last made last.
std::vector<TeclasSobPergunta *> &vivas() {
    static std::vector<TeclasSobPergunta *> v;
    return v;
}
long long contadas = 0;

// An input the user types text into: a button, a check box or a label takes none.
bool recebeTexto(const QWidget *w) {
    if (!w || !w->isVisible() || !w->isEnabled()) return false;
    if (auto *e = qobject_cast<const QLineEdit *>(w)) return !e->isReadOnly();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w)) return !m->isReadOnly();
    if (auto *m = qobject_cast<const QTextEdit *>(w)) return !m->isReadOnly();
    if (qobject_cast<const QAbstractSpinBox *>(w)) return true;
    if (auto *c = qobject_cast<const QComboBox *>(w)) return c->isEditable();
    // A grid opens its cell's editor on a typed key.
    if (auto *g = qobject_cast<const QAbstractItemView *>(w)) return g->editTriggers() & QAbstractItemView::AnyKeyPressed;
    return false;
}

QLineEdit *edicaoDe(QWidget *w);
void depoisDoTexto(QLineEdit *e);

// `comoDigitadas`: the input is the one they were typed in; a grid takes them as typed into it.
void entregar(QWidget *foco, std::vector<std::unique_ptr<QEvent>> &teclas, bool comoDigitadas = false) {
    if (!recebeTexto(foco)) return;
    // A grid's key would open its cell with the cell's text selected and replace it: the cell is
    // opened first and the keys go after what it holds, as into any other input.
    if (auto *g = qobject_cast<QAbstractItemView *>(foco);
        g && !comoDigitadas && !teclas.empty() && g->currentIndex().isValid() && !g->indexWidget(g->currentIndex())) {
        const QModelIndex celula = g->currentIndex();
        if (g->model() && (g->model()->flags(celula) & Qt::ItemIsEditable)) g->edit(celula);
        if (QWidget *editor = g->indexWidget(celula)) {
            auto *combo = qobject_cast<QComboBox *>(editor);
            QLineEdit *e = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(editor);
            depoisDoTexto(e);
            if (e) foco = e;
        }
    }
    const QPointer<QWidget> alvo(foco);
    for (auto &t : teclas) {
        if (!alvo) return;
        // A key may move the focus on (a grid's cell editor opens on the first): the next goes
        // where the caret is then, inside the same window.
        QWidget *agora = alvo->window()->focusWidget();
        QCoreApplication::sendEvent(agora && agora != alvo && alvo->isAncestorOf(agora) ? agora : alvo.data(), t.get());
    }
}
}  // namespace

TeclasSobPergunta::TeclasSobPergunta(QWidget *alvo) : m_janela(alvo->window()) {
    QCoreApplication::instance()->installEventFilter(this);
    vivas().push_back(this);
}

TeclasSobPergunta::~TeclasSobPergunta() {
    if (m_contada) std::erase(vivas(), this);
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool TeclasSobPergunta::Retendo() { return !vivas().empty(); }

long long TeclasSobPergunta::Contadas() { return contadas; }

namespace {
// The edit of an input (a combo's, a spin box's), or none.
QLineEdit *edicaoDe(QWidget *w) {
    if (auto *c = qobject_cast<QComboBox *>(w)) return c->lineEdit();
    if (auto *s = qobject_cast<QAbstractSpinBox *>(w)) return s->findChild<QLineEdit *>();
    return qobject_cast<QLineEdit *>(w);
}

// The input a focused control is part of (a combo's or a spin box's own edit is the input).
QWidget *entradaDoFoco(QWidget *w) {
    if (w && w->parentWidget() &&
        (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget())))
        return w->parentWidget();
    return w;
}

bool campoSenha(QWidget *w) {
    const QLineEdit *e = edicaoDe(w);
    return e && e->echoMode() != QLineEdit::Normal;
}

// Runs `fazer` once a window of the program takes the focus, for a second at most.
void depoisDaAtivacao(std::function<void()> fazer) {
    auto *espera = new QObject(QCoreApplication::instance());
    auto pendente = std::make_shared<std::function<void()>>(std::move(fazer));
    QObject::connect(qApp, &QApplication::focusChanged, espera, [espera, pendente](QWidget *, QWidget *agora) {
        if (!agora || !*pendente) return;
        auto f = std::move(*pendente);
        *pendente = nullptr;
        espera->deleteLater();
        // Once the focus has come in (the input's own handling of it done).
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(f));
    });
    QTimer::singleShot(1000, espera, [espera, pendente] {
        *pendente = nullptr;
        espera->deleteLater();
    });
}

// A focused input the user cannot type into now (a text its column keeps read only).
bool entradaSoLeitura(const QWidget *w) {
    if (!w || !w->isVisible() || !w->isEnabled()) return false;
    if (auto *e = qobject_cast<const QLineEdit *>(w)) return e->isReadOnly();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w)) return m->isReadOnly();
    if (auto *m = qobject_cast<const QTextEdit *>(w)) return m->isReadOnly();
    return false;
}

// A text's caret at `posicao`, nothing selected (a selection the focus made on its way in
// would let the next key wipe the whole text).
void caretEm(QWidget *w, int posicao) {
    const auto colocar = [posicao](auto *t) {
        QTextCursor c = t->textCursor();
        const int fim = t->document()->characterCount() - 1;
        c.setPosition(posicao >= 0 ? qMin(posicao, fim) : c.position());
        t->setTextCursor(c);
    };
    if (auto *t = qobject_cast<QTextEdit *>(w)) colocar(t);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) colocar(p);
}

// Keys for an input the user was not typing in go after what it holds, never over it.
void depoisDoTexto(QLineEdit *e) {
    if (!e) return;
    e->deselect();
    if (e->inputMask().isEmpty()) {
        e->end(false);
        return;
    }
    // A mask shows its blanks to the end: the caret goes after the last character typed.
    const QString mostrado = e->displayText();
    qsizetype fim = mostrado.size();
    while (fim > 0 && !mostrado.at(fim - 1).isLetterOrNumber()) --fim;
    e->setCursorPosition(int(fim));
}

// The input a refusal sent the caret back to last, its text selected.
QPointer<QWidget> &devolvido() {
    static QPointer<QWidget> d;
    return d;
}

// The whole text selected, from the first position (a mask's blanks too).
bool todoSelecionado(const QLineEdit *e) {
    return e && e->hasSelectedText() && e->selectionStart() == 0 &&
           e->selectionEnd() >= (e->inputMask().isEmpty() ? e->text().size() : e->displayText().size());
}
}  // namespace

TeclasSobMensagem::TeclasSobMensagem(QWidget *janelaAbaixo) : m_abaixo(janelaAbaixo) {
    if (TeclasSobPergunta::Retendo() || !janelaAbaixo || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // Keys typed into another program are not ours to hold.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) return;
    m_retencao = std::make_unique<TeclasSobPergunta>(janelaAbaixo);
    // A click on a button (the one that raised the question) took the caret from the input.
    m_entrada = entradaDoFoco(janelaAbaixo->window()->focusWidget());
    // A row being typed takes what follows as its own; a stored row the user was only on does not.
    m_gradeSemCelula = qobject_cast<QAbstractItemView *>(m_entrada.data()) && !EmEdicao(DatasetDoControle(m_entrada));
    // An input shown read only still has the caret: "Cancelar" gives it back there.
    if (!recebeTexto(m_entrada) && !entradaSoLeitura(m_entrada)) m_entrada = ui::UltimaEntrada(janelaAbaixo);
    // Enter or Tab may have moved the caret on from the input typed in, whose value is refused.
    m_digitada = ui::UltimaDigitada(janelaAbaixo);
    if (!m_digitada) m_digitada = m_entrada;
    if (edicaoDe(m_entrada)) m_cursor = ui::CursorAoSair(m_entrada);
    else if (auto *t = qobject_cast<QTextEdit *>(m_entrada.data())) m_cursor = t->textCursor().position();
    else if (auto *p = qobject_cast<QPlainTextEdit *>(m_entrada.data())) m_cursor = p->textCursor().position();
}

TeclasSobMensagem::~TeclasSobMensagem() {
    if (!m_retencao) return;
    // A refusal that sent the user back to the input he was typing in, or to the one it names,
    // selected its text just now.
    QWidget *agora = m_abaixo ? entradaDoFoco(m_abaixo->window()->focusWidget()) : nullptr;
    const QLineEdit *edicao = agora && (agora == m_digitada || agora == devolvido()) ? edicaoDe(agora) : nullptr;
    QPointer<QWidget> recusada = !m_cancelada && todoSelecionado(edicao) ? agora : nullptr;
    // A refused cell: its grid has the caret, on that cell, its editor closed.
    if (auto *g = qobject_cast<QAbstractItemView *>(agora); g && !m_cancelada && agora == devolvido() &&
                                                             !g->indexWidget(g->currentIndex()))
        recusada = agora;
    // A list that takes no typing, sent back to: the keys choose its entry.
    if (auto *c = qobject_cast<QComboBox *>(agora); c && !c->isEditable() && !m_cancelada && agora == devolvido())
        recusada = agora;
    // What a later message's refusal sends the caret back to is its own.
    devolvido() = nullptr;
    auto entrega = [abaixo = m_abaixo, entrada = m_entrada, digitada = m_digitada, cursor = m_cursor,
                           cancelada = m_cancelada, recusada, semCelula = m_gradeSemCelula](std::vector<std::unique_ptr<QEvent>> teclas) {
                              QWidget *foco = entradaDoFoco(QApplication::focusWidget());
                              if (!foco && abaixo) foco = entradaDoFoco(abaixo->window()->focusWidget());
                              // The way off may have shown another page on its way to the question.
                              if (cancelada && entrada) ui::MostrarPaginasDe(entrada);
                              if (cancelada && entrada && entrada->isVisible() && entrada->isEnabled()) {
                                  // Also with nothing typed under it: the caret is back as the user left it.
                                  if (foco != entrada) entrada->setFocus(Qt::OtherFocusReason);
                                  foco = entrada;
                                  if (QLineEdit *e = edicaoDe(entrada)) {
                                      e->deselect();
                                      if (cursor >= 0) e->setCursorPosition(cursor);
                                  } else {
                                      caretEm(entrada, cursor);
                                  }
                              }
                              if (teclas.empty()) return;
                              if (auto *c = qobject_cast<QComboBox *>(foco); c && foco == recusada && !c->isEditable()) {
                                  const QPointer<QWidget> alvo(foco);
                                  for (auto &t : teclas)
                                      if (alvo) QCoreApplication::sendEvent(alvo, t.get());
                                  return;
                              }
                              if (!recebeTexto(foco)) return;
                              // No cell was open to type in: a key would open one and be stored.
                              if (semCelula && qobject_cast<QAbstractItemView *>(foco) && foco != recusada) return;
                              // A password's keys stay in it, and it takes none typed elsewhere (the
                              // password refused as the caret left it takes them back).
                              const bool senhaDeVolta = foco == digitada && campoSenha(foco);
                              if (foco != entrada && !senhaDeVolta && (campoSenha(entrada) || campoSenha(foco))) return;
                              // The refused cell opens on the first key, which replaces its text.
                              if (recusada && foco == recusada && qobject_cast<QAbstractItemView *>(foco)) {
                                  entregar(foco, teclas, true);
                                  return;
                              }
                              QLineEdit *e = edicaoDe(foco);
                              if (e && !cancelada) {
                                  // The refusal of what the user typed there selected it: the keys
                                  // replace it; anywhere else they go after what the input holds.
                                  if (recusada && foco == recusada) e->selectAll();
                                  else depoisDoTexto(e);
                              }
                              entregar(foco, teclas);
                          };
    EntregarAoFimDoEvento(std::move(m_retencao), QCoreApplication::instance(),
                          [entrega, abaixo = m_abaixo](std::vector<std::unique_ptr<QEvent>> teclas) {
                              // The answer closed the window under the message: the keys go to the
                              // window the desktop activates next.
                              if (!teclas.empty() && !QApplication::focusWidget() && (!abaixo || !abaixo->isVisible())) {
                                  auto guardadas = std::make_shared<std::vector<std::unique_ptr<QEvent>>>(std::move(teclas));
                                  depoisDaAtivacao([entrega, guardadas] { entrega(std::move(*guardadas)); });
                                  return;
                              }
                              entrega(std::move(teclas));
                          });
}

bool TeclasSobPergunta::eventFilter(QObject *objeto, QEvent *e) {
    if (!objeto->isWidgetType()) {
        // Keys already on their way to the window when the question opened come to its native
        // window, which the question blocks: they are held with the rest, whatever their timing.
        auto *janela = qobject_cast<QWindow *>(objeto);
        if (!janela || !m_janela || janela != m_janela->windowHandle()) return false;
    } else if (auto *w = static_cast<QWidget *>(objeto);
               w->window() != m_janela && w->testAttribute(Qt::WA_InputMethodEnabled)) {
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        if (!TeclaAltera(static_cast<QKeyEvent *>(e), false)) return false;
    } else if (e->type() == QEvent::InputMethod) {
        if (static_cast<QInputMethodEvent *>(e)->commitString().isEmpty()) return false;
    } else {
        return false;
    }
    retidas.emplace_back(e->clone());
    ++contadas;
    return true;
}

namespace {
std::vector<std::unique_ptr<TeclasSobMensagem>> &adiadas() {
    static std::vector<std::unique_ptr<TeclasSobMensagem>> a;
    return a;
}
}  // namespace

void AdiarRetencao(std::unique_ptr<TeclasSobMensagem> retencao) {
    if (retencao) adiadas().push_back(std::move(retencao));
}

void LiberarRetencoesAdiadas() {
    // The first held kept its keys first: they go in the order typed.
    auto liberar = std::move(adiadas());
    adiadas().clear();
    for (auto &r : liberar) r.reset();
}

void SelecionarTexto(QWidget *campo) {
    devolvido() = entradaDoFoco(campo);
    QLineEdit *edicao = qobject_cast<QLineEdit *>(campo);
    if (auto *combo = qobject_cast<QComboBox *>(campo)) edicao = combo->lineEdit();
    if (edicao) edicao->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(campo)) spin->selectAll();
}

namespace {
int voltas = 0;
}  // namespace

int VoltasAoCampo() { return voltas; }

void VoltarAoCampo(QWidget *campo, std::vector<std::unique_ptr<QEvent>> teclas) {
    ++voltas;
    ui::MostrarPaginasDe(campo);
    if (!campo || !campo->isVisible() || !campo->isEnabled()) return;
    campo->setFocus(Qt::OtherFocusReason);
    SelecionarTexto(campo);
    if (teclas.empty()) return;
    // The keys go once the key or click that left the field has run its course: the focus
    // landing back by Tab or Enter selects the field's text again, which would wipe them.
    auto retidas = std::make_shared<std::vector<std::unique_ptr<QEvent>>>(std::move(teclas));
    QTimer::singleShot(0, campo, [alvo = QPointer<QWidget>(campo), retidas] {
        if (!alvo || !alvo->isVisible()) return;
        QWidget *foco = alvo->window()->focusWidget();
        if (foco != alvo && !alvo->isAncestorOf(foco)) {
            alvo->setFocus(Qt::OtherFocusReason);
            SelecionarTexto(alvo);
        }
        QLineEdit *edicao = qobject_cast<QLineEdit *>(alvo.data());
        if (auto *combo = qobject_cast<QComboBox *>(alvo.data())) edicao = combo->lineEdit();
        for (auto &t : *retidas)
            if (alvo) QCoreApplication::sendEvent(edicao ? static_cast<QWidget *>(edicao) : alvo.data(), t.get());
    });
}

void EntregarAoFoco(QWidget *janela, std::vector<std::unique_ptr<QEvent>> teclas) {
    if (!janela) return;
    QWidget *foco = entradaDoFoco(janela->window()->focusWidget());
    if (campoSenha(foco)) return;
    depoisDoTexto(edicaoDe(foco));
    entregar(foco, teclas);
}

void EntregarComoDigitadas(QWidget *campo, std::vector<std::unique_ptr<QEvent>> teclas) {
    if (campo && !campoSenha(entradaDoFoco(campo->window()->focusWidget()))) entregar(campo, teclas, true);
}

void EntregarAoFimDoEvento(std::unique_ptr<TeclasSobPergunta> retencao, QObject *contexto,
                           std::function<void(std::vector<std::unique_ptr<QEvent>>)> entregar) {
    std::shared_ptr<TeclasSobPergunta> viva(std::move(retencao));
    // It keeps what is typed until its keys go, but a message raised meanwhile (the answer's
    // action refused) holds its own: the keys typed under it are its.
    if (viva && viva->m_contada) {
        viva->m_contada = false;
        std::erase(vivas(), viva.get());
    }
    QTimer::singleShot(0, contexto, [viva, entrega = std::move(entregar)]() mutable {
        std::vector<std::unique_ptr<QEvent>> teclas = std::move(viva->retidas);
        viva.reset();  // what is handed over is not held again
        // That message is up now: these keys were typed before the ones under it, and go with them.
        if (!vivas().empty()) {
            auto &depois = vivas().back()->retidas;
            depois.insert(depois.begin(), std::make_move_iterator(teclas.begin()), std::make_move_iterator(teclas.end()));
            return;
        }
        entrega(std::move(teclas));
    });
}

}  // namespace zv::sql
