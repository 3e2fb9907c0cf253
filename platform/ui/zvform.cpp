#include "platform/ui/zvform.h"
#include "platform/ui/entradacampo.h"

#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/ligacaograde.h"
#include "platform/sql/teclasretidas.h"
#include "platform/sql/textorecusado.h"
#include "platform/comum/avisos.h"
#include "platform/ui/censo.h"
#include "platform/ui/controles.h"
#include "platform/ui/focovisivel.h"
#include "platform/ui/janelasmodais.h"
#include "platform/ui/legendas.h"
#include "platform/ui/ajustetela.h"
#include "platform/ui/tela.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QPointer>
#include <QtGui/QTextCursor>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <utility>
#include <QtGui/QMouseEvent>
#include <QtGui/QResizeEvent>
#include <QtGui/QTextDocument>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>


namespace zv::ui {

namespace {
ZvForm::ExecutorModal &executorModal() {
    static ZvForm::ExecutorModal e;
    return e;
}

ZvForm::Ajuda &ajuda() {
    static ZvForm::Ajuda a;
    return a;
}

ZvForm::PerguntaSaida &perguntaSaida() {
    static ZvForm::PerguntaSaida p;
    return p;
}

bool linhaDigitada(const sql::Dataset *ds) {
    if (!ds->Active()) return false;
    if (ds->TextoPendente()) return true;
    const sql::DatasetState e = ds->State();
    // A text refused in a cell is still typed: its editor opens on it again once the notice is gone.
    if (sql::TextoRecusado(ds) && (e == sql::DatasetState::Edit || e == sql::DatasetState::Insert)) return true;
    // A new row's defaults are the program's: it counts once the user typed into it.
    if (e == sql::DatasetState::Insert) return ds->Modified() && DigitadoNoDataset(ds);
    return e == sql::DatasetState::Edit && ds->Modified();
}

// What the user typed in an unbound input of the shown panel (a value the program set is no
// typing).
bool painelDigitado(const QWidget *painel) { return painel && !painel->isHidden() && HaDigitado(painel, true); }


// True for the span of one way off the form, once it was allowed.
class Saindo {
public:
    explicit Saindo(bool &flag) : m_flag(flag), m_antes(flag) { m_flag = true; }
    ~Saindo() { m_flag = m_antes; }
    Saindo(const Saindo &) = delete;
    Saindo &operator=(const Saindo &) = delete;

private:
    bool &m_flag;
    bool m_antes;
};

// Keeps the panels laid over the form inside it when the form changes its size.
class GuardaPaineis : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() == QEvent::Resize) ManterDentro(static_cast<QWidget *>(objeto));
        return false;
    }
};

// A field's exit action (editingFinished) runs when the focus moves to another control of its
// own window, never because another window (a search on F3, a lookup, a message) took the
// focus: that focus-out does not reach the field, which still holds the focus of its window and
// gets it back with the window; the exit runs when the user moves on inside it.
// It also keeps what EntrouNoCampo needs to tell the user entering a field from the focus
// coming back to it: the field each window had in focus as it lost the activation, and the
// field a mouse press has just focused.
struct RastroFoco {
    QHash<const QWidget *, QPointer<QWidget>> aoDesativar;
    QPointer<QWidget> focadoPeloClique;
    QPointer<QWidget> devolvido;  // sent back by a message, until the user leaves it
    QPointer<QWidget> enterEm;    // the field that had the focus as the last Enter reached it
    int voltasNoEnter = 0;        // refusals that had sent a field its focus back by then
};

RastroFoco &rastroFoco() {
    static RastroFoco r;
    return r;
}

// The caret of an input as the user left it, while the program moved it since.
constexpr const char *CursorDoUsuario = "zvCursorAoSair";

// The input each window was last typed into.
QHash<const QWidget *, QPointer<QWidget>> &ultimaDigitada() {
    static QHash<const QWidget *, QPointer<QWidget>> h;
    return h;
}

QWidget *entradaDe(QWidget *w, const QWidget *ate);

// The input an edit is (a combo's edit is its combo).
QWidget *entradaDaEdicao(QLineEdit *edicao) {
    if (auto *c = qobject_cast<QComboBox *>(edicao->parentWidget()); c && c->lineEdit() == edicao) return c;
    return edicao;
}

class SaidaSoNaJanela : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        const QEvent::Type tipo = evento->type();
        // The user at work in an edit: its caret is where he sees it now.
        if ((tipo == QEvent::KeyPress || tipo == QEvent::MouseButtonPress) && qobject_cast<QLineEdit *>(objeto))
            entradaDaEdicao(static_cast<QLineEdit *>(objeto))->setProperty(CursorDoUsuario, QVariant());
        // The input the user types into, for the window it is in.
        if (objeto->isWidgetType() && objeto == QApplication::focusWidget() &&
            ((tipo == QEvent::KeyPress &&
              sql::TeclaAltera(static_cast<QKeyEvent *>(evento), qobject_cast<QAbstractSpinBox *>(objeto->parent()))) ||
             (tipo == QEvent::InputMethod && !static_cast<QInputMethodEvent *>(evento)->commitString().isEmpty())))
            if (QWidget *entrada = entradaDe(static_cast<QWidget *>(objeto), nullptr)) {
                QWidget *janela = entrada->window();
                if (!ultimaDigitada().contains(janela))
                    connect(janela, &QObject::destroyed, qApp, [janela] { ultimaDigitada().remove(janela); });
                ultimaDigitada().insert(janela, entrada);
            }
        if (tipo == QEvent::KeyPress && objeto->isWidgetType() && objeto == QApplication::focusWidget()) {
            const int k = static_cast<QKeyEvent *>(evento)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                rastroFoco().enterEm = static_cast<QWidget *>(objeto);
                rastroFoco().voltasNoEnter = sql::VoltasAoCampo();
            }
            return false;
        }
        if ((tipo != QEvent::FocusOut && tipo != QEvent::FocusIn) || !objeto->isWidgetType()) return false;
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(evento)->reason();
        auto *campo = static_cast<QWidget *>(objeto);
        if (tipo == QEvent::FocusIn) {
            if (razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason || razao == Qt::ShortcutFocusReason)
                if (auto *edicao = qobject_cast<QLineEdit *>(campo)) entradaDaEdicao(edicao)->setProperty(CursorDoUsuario, QVariant());
            if (razao == Qt::MouseFocusReason) rastroFoco().focadoPeloClique = campo;
            return false;
        }
        // Where the caret was as the user left it: leaving selects the text, a binding's exit
        // rewrites it, the program giving the focus back selects it again.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            if (auto *edicao = qobject_cast<QLineEdit *>(campo))
                entradaDaEdicao(edicao)->setProperty(CursorDoUsuario, edicao->cursorPosition());
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && rastroFoco().devolvido == campo)
            rastroFoco().devolvido = nullptr;
        if (razao == Qt::ActiveWindowFocusReason) {
            auto &desativadas = rastroFoco().aoDesativar;
            for (auto it = desativadas.begin(); it != desativadas.end();)
                it = it.value().isNull() ? desativadas.erase(it) : std::next(it);
            desativadas.insert(campo->window(), campo);
        }
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) return false;
        return qobject_cast<ZvForm *>(campo->window()) && campo->window()->isVisible();
    }
};

void instalarSaidaSoNaJanela() {
    static QPointer<SaidaSoNaJanela> filtro;
    if (filtro || !QCoreApplication::instance()) return;
    filtro = new SaidaSoNaJanela(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filtro);
}

// An editable list's edit keeps the Enter that takes its inline completion, so the form never
// saw it. The completion is taken here first, as the edit would; the Enter then goes on as on
// any field, once: to the screen's own key rule or the form's next field.
class EnterCompletaEPassa : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) ||
            (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *combo = qobject_cast<QComboBox *>(objeto);
        if (!combo && objeto->parent()) combo = qobject_cast<QComboBox *>(objeto->parent());
        if (!combo || !combo->isEditable() || !qobject_cast<ZvForm *>(combo->window())) return false;
        QLineEdit *edicao = combo->lineEdit();
        if (!edicao || (objeto != combo && objeto != edicao)) return false;
        const QCompleter *completar = edicao->completer();
        if (!completar || completar->completionMode() != QCompleter::InlineCompletion || !edicao->hasSelectedText() ||
            edicao->selectionEnd() != edicao->text().size() || completar->currentCompletion().isEmpty())
            return false;
        edicao->setText(completar->currentCompletion());
        return false;
    }
};

// A list that takes no typing changes only by the user's choice of it. Keys typed on after a
// grid was left by Enter or Tab were meant for the grid's row; one reaching such a list opens it
// on the entry it names, chosen only by Enter or a click there. A click, or typing into an input
// that takes text, ends that.
class ListaSoPorEscolha : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        const QEvent::Type tipo = evento->type();
        if (tipo != QEvent::FocusOut && tipo != QEvent::MouseButtonPress && tipo != QEvent::KeyPress) return false;
        auto *w = qobject_cast<QWidget *>(objeto);
        if (!w) return false;
        switch (tipo) {
        case QEvent::FocusOut: {
            const Qt::FocusReason razao = static_cast<QFocusEvent *>(evento)->reason();
            const bool naGrade = qobject_cast<QAbstractItemView *>(w) || qobject_cast<QAbstractItemView *>(
                                                                             w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            if (naGrade && (razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason) &&
                qobject_cast<ZvForm *>(w->window()))
                w->window()->setProperty(Prop, true);
            break;
        }
        case QEvent::MouseButtonPress: w->window()->setProperty(Prop, QVariant()); break;
        case QEvent::KeyPress: {
            const auto *k = static_cast<QKeyEvent *>(evento);
            const bool comando = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            if (comando || k->text().isEmpty() || !k->text().at(0).isPrint() || !w->window()->property(Prop).toBool())
                break;
            auto *combo = qobject_cast<QComboBox *>(w);
            if (combo && !combo->isEditable()) {
                combo->showPopup();
                if (combo->view()) combo->view()->keyboardSearch(k->text());
                return true;
            }
            if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
                qobject_cast<QTextEdit *>(w))
                w->window()->setProperty(Prop, QVariant());
            break;
        }
        default: break;
        }
        return false;
    }

private:
    static constexpr const char *Prop = "zvTeclasDaGrade";
};

// A click into a masked field puts the caret where typing can begin: an empty one at its first
// free position wherever the click lands, a partly filled one at the first free position from
// the click on; a click on what is filled, or a drag, stays where it is.
class CursorNaMascara : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() != QEvent::MouseButtonRelease ||
            static_cast<QMouseEvent *>(evento)->button() != Qt::LeftButton)
            return false;
        auto *e = qobject_cast<QLineEdit *>(objeto);
        if (!e || e->inputMask().isEmpty() || e->hasSelectedText() || e->isReadOnly()) return false;
        const QString mascara = e->inputMask();
        const qsizetype ponto = mascara.lastIndexOf(QLatin1Char(';'));
        const QChar branco = ponto >= 0 && ponto + 1 < mascara.size() ? mascara.at(ponto + 1) : QLatin1Char(' ');
        const QString mostrado = e->displayText();
        bool vazio = true;
        for (qsizetype i = 0; i < mostrado.size() && vazio; ++i)
            vazio = !mostrado.at(i).isLetterOrNumber();
        const int inicio = vazio ? 0 : e->cursorPosition();
        for (int i = inicio; i < mostrado.size(); ++i) {
            if (mostrado.at(i) != branco) continue;
            if (i != e->cursorPosition()) e->setCursorPosition(i);
            break;
        }
        return false;
    }
};

// One click pair on a delete button deletes one row: the second press of a double click (a
// press on the same button right after its click, nothing else pressed or typed between) is not
// a second click. Where the screen asks before deleting, it asks once.
class UmCliqueExclui : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        const QEvent::Type tipo = evento->type();
        if (tipo == QEvent::KeyPress) {
            m_ultimo = nullptr;
            return false;
        }
        if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonDblClick &&
            tipo != QEvent::MouseButtonRelease)
            return false;
        if (!objeto->isWidgetType()) return false;
        auto *botao = qobject_cast<QAbstractButton *>(objeto);
        if (!botao || !BotaoDeExclusao(botao) || static_cast<QMouseEvent *>(evento)->button() != Qt::LeftButton) {
            if (tipo != QEvent::MouseButtonRelease) m_ultimo = nullptr;
            return false;
        }
        if (tipo == QEvent::MouseButtonDblClick) {
            m_engolindo = botao;
            return true;
        }
        if (tipo == QEvent::MouseButtonPress) {
            // The user's own timing, as the window system stamped it: a slow handler between the
            // two presses does not make them two clicks.
            const quint64 quando = static_cast<QMouseEvent *>(evento)->timestamp();
            if (m_ultimo == botao && quando >= m_soltou && quando - m_soltou <= quint64(QApplication::doubleClickInterval())) {
                m_engolindo = botao;
                return true;
            }
            m_ultimo = m_engolindo = nullptr;
            return false;
        }
        if (m_engolindo == botao) {
            m_engolindo = nullptr;
            return true;
        }
        if (botao->isDown()) {
            m_ultimo = botao;
            m_soltou = static_cast<QMouseEvent *>(evento)->timestamp();
        }
        return false;
    }

private:
    QPointer<QAbstractButton> m_ultimo, m_engolindo;
    quint64 m_soltou = 0;
};

// The input each form's focus last left.
QHash<const QWidget *, QPointer<QWidget>> &ultimaEntrada() {
    static QHash<const QWidget *, QPointer<QWidget>> h;
    return h;
}

// The input a control belongs to (itself, or the combo or spin whose edit it is).
QWidget *entradaDe(QWidget *w, const QWidget *ate) {
    for (; w && w != ate; w = w->parentWidget())
        if (EhEntrada(w)) return w;
    return nullptr;
}

// "Cancelar" returns to the input: the one with the focus when it was typed into, else the one
// the focus last left (a click on an exit button or on another row took it), else the first
// typed input the user can reach.
// The input given back as the user left it: its text not selected (the next key would wipe
// it), the caret where it was. Screens that select on entering do so as the focus arrives, so this
// runs again once that is done.
void devolverSemSelecao(QWidget *entrada) {
    // The caret goes back where the user left it: a selection made on entering moved it.
    const int cursor = CursorAoSair(entrada);
    const auto soltar = [cursor](QWidget *w) {
        QLineEdit *e = qobject_cast<QLineEdit *>(w);
        if (auto *c = qobject_cast<QComboBox *>(w)) e = c->lineEdit();
        if (e) {
            e->deselect();
            e->setCursorPosition(cursor >= 0 ? cursor : int(e->text().size()));
        } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
            t->moveCursor(QTextCursor::End);
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
            p->moveCursor(QTextCursor::End);
        }
    };
    entrada->setFocus(Qt::OtherFocusReason);
    soltar(entrada);
    QTimer::singleShot(0, entrada, [entrada, soltar] {
        if (entrada->hasFocus()) soltar(entrada);
    });
}

void voltarAoDigitado(QWidget *escopo) {
    const auto podeVoltar = [escopo](QWidget *w) {
        return w && w->isVisible() && w->isEnabled() && (w == escopo || escopo->isAncestorOf(w));
    };
    if (QWidget *foco = entradaDe(QApplication::focusWidget(), escopo->window()); podeVoltar(foco) && Digitada(foco))
        return;
    if (QWidget *ultima = ultimaEntrada().value(escopo->window()); podeVoltar(ultima)) {
        devolverSemSelecao(ultima);
        return;
    }
    for (const EntradaCenso &e : Entradas(escopo))
        if (e.controle && e.digitada && e.aceitaDigitacao && e.controle->isVisible()) {
            devolverSemSelecao(e.controle);
            return;
        }
}

bool campoDeEdicao(const QWidget *w) {
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
        qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w))
        return true;
    auto *combo = qobject_cast<const QComboBox *>(w);
    return combo && combo->isEditable();
}
}  // namespace

// An exit button ("Saída", "Sair", "Esc", "Fechar") of a panel asks before its click runs,
// whatever the screen's handler does then (hides the panel, clears it): "Cancelar" keeps the
// click from happening; after "Sim" or "Não" nothing typed is left there, and the click goes on.
// A form's own exit buttons ask as the form closes (close, reject), after the screen's own rule.
class ZvForm::SaidaPorBotao : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        const QEvent::Type tipo = evento->type();
        if (tipo != QEvent::MouseButtonRelease && tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease) return false;
        auto *botao = qobject_cast<QAbstractButton *>(objeto);
        if (!botao || !botao->isEnabled()) return false;
        if (tipo == QEvent::MouseButtonRelease) {
            const auto *m = static_cast<QMouseEvent *>(evento);
            if (m->button() != Qt::LeftButton || !botao->isDown() || !botao->rect().contains(m->position().toPoint()))
                return false;
        } else {
            const auto *k = static_cast<QKeyEvent *>(evento);
            if (k->isAutoRepeat()) return false;
            const bool espaco = k->key() == Qt::Key_Space && tipo == QEvent::KeyRelease && botao->isDown();
            auto *pb = qobject_cast<QPushButton *>(botao);
            const bool enter = tipo == QEvent::KeyPress && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                               pb && (pb->autoDefault() || pb->isDefault()) && botao->hasFocus();
            if (!espaco && !enter) return false;
        }
        auto *form = qobject_cast<ZvForm *>(botao->window());
        if (!form || !form->isVisible() || form->m_saindo || !BotaoDeSaida(botao)) return false;
        QWidget *painel = PainelDe(botao);
        if (!painel || !painelDigitado(painel)) return false;
        const QPointer<ZvForm> guarda(form);
        const QPointer<QAbstractButton> b(botao);
        bool seguir = false;
        try {
            seguir = form->ResolverDigitados(painel);
        } catch (const EAbort &) {
        }
        if (seguir && guarda && !guarda->m_fechada && b && b->isVisible()) return false;
        if (b) b->setDown(false);
        return true;
    }
};

// The user's own click on the button that stores what is typed (the form's "Gravar"/"Salvar",
// a panel's own), gone through with no refusal shown: what was typed there is stored, as when
// the question's "Sim" runs that button, and no way off asks about it again.
class GravadoPeloUsuario : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        const QEvent::Type tipo = evento->type();
        if (tipo != QEvent::MouseButtonPress && tipo != QEvent::KeyPress && tipo != QEvent::Shortcut) return false;
        auto *botao = qobject_cast<QAbstractButton *>(objeto);
        if (!botao || !qobject_cast<ZvForm *>(botao->window())) return false;
        QWidget *painel = PainelDe(botao);
        if (BotaoDeGravar(painel ? painel : botao->window()) != botao) return false;
        botao->setProperty(AvisosAntes, AvisosMostrados());
        if (!botao->property(Vigiado).toBool()) {
            botao->setProperty(Vigiado, true);
            // After the screen's own handler, connected when the button was made.
            connect(botao, &QAbstractButton::clicked, botao, [botao] {
                const QVariant antes = botao->property(AvisosAntes);
                botao->setProperty(AvisosAntes, QVariant());
                if (!antes.isValid() || antes.toInt() != AvisosMostrados()) return;
                if (QWidget *p = PainelDe(botao)) {
                    EsquecerDigitado(p);
                    return;
                }
                for (const EntradaCenso &e : Entradas(botao->window()))
                    if (e.controle && !e.painel) EsquecerDigitado(e.controle);
            });
        }
        return false;
    }

private:
    static constexpr const char *AvisosAntes = "zvAvisosAntesDoClique";
    static constexpr const char *Vigiado = "zvGravacaoVigiada";
};

namespace {
// The way off a list's row: see PerguntarAoSairDaLinha.
class OutraLinhaDaLista : public QObject {
public:
    explicit OutraLinhaDaLista(QAbstractItemView *lista) : QObject(lista), m_lista(lista) {
        setObjectName(QStringLiteral("zvOutraLinhaDaLista"));
        lista->installEventFilter(this);
        lista->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        QAbstractItemView *lista = m_lista;
        if (!lista || !lista->model()) return false;
        const QEvent::Type tipo = evento->type();
        int alvo = -1;  // the row a click chose; -1: where the key takes the cursor
        if (objeto == lista->viewport() && (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick)) {
            const QModelIndex i = lista->indexAt(static_cast<QMouseEvent *>(evento)->position().toPoint());
            if (!i.isValid() || i.row() == lista->currentIndex().row()) return false;
            alvo = i.row();
        } else if (objeto == lista && tipo == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent *>(evento)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End: break;
            default: return false;
            }
        } else {
            return false;
        }
        auto *form = qobject_cast<ZvForm *>(lista->window());
        if (!form || !form->DadosDigitados()) return false;
        // The press gave the list the caret: the question is about the input typed in, and
        // "Cancelar" goes back there with the keys typed under it.
        if (QWidget *antes = ultimaEntrada().value(form);
            alvo >= 0 && antes && antes != lista && !lista->isAncestorOf(antes) && antes->isVisible() && antes->isEnabled())
            devolverSemSelecao(antes);
        const QPointer<QAbstractItemView> guarda(lista);
        bool seguir = false;
        try {
            seguir = form->ResolverDigitados();
        } catch (const EAbort &) {
        }
        if (!seguir || !guarda) return true;
        if (alvo < 0) return false;
        // The press went under the question: the row it chose is taken here.
        lista->setFocus(Qt::MouseFocusReason);
        lista->setCurrentIndex(lista->model()->index(alvo, qMax(0, lista->currentIndex().column())));
        return true;
    }

private:
    QPointer<QAbstractItemView> m_lista;
};
}  // namespace

void PerguntarAoSairDaLinha(QAbstractItemView *lista) {
    if (lista && !lista->findChild<QObject *>(QStringLiteral("zvOutraLinhaDaLista"), Qt::FindDirectChildrenOnly))
        new OutraLinhaDaLista(lista);
}

ZvForm::ZvForm(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setFont(FonteSistema());
    InstalarCenso();
    installEventFilter(new GuardaPaineis(this));
    instalarSaidaSoNaJanela();
    InstalarRegraJanelasModais();
    InstalarFocoSoNoVisivel();
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        connect(app, &QApplication::focusChanged, this, &ZvForm::focoMudou);
        static const bool enterInstalado = [app] {
            app->installEventFilter(new EnterCompletaEPassa(app));
            app->installEventFilter(new ListaSoPorEscolha(app));
            app->installEventFilter(new CursorNaMascara(app));
            app->installEventFilter(new UmCliqueExclui(app));
            app->installEventFilter(new SaidaPorBotao(app));
            app->installEventFilter(new GravadoPeloUsuario(app));
            return true;
        }();
        Q_UNUSED(enterInstalado);
    }
}

QColor ZvForm::CorEntrada() { return QColor(0xFF, 0xFF, 0x80); }

QColor ZvForm::CorSaida() { return QApplication::palette().color(QPalette::Base); }

ZvForm::ExecutorModal ZvForm::DefinirExecutorModal(ExecutorModal executor) {
    ExecutorModal antigo = executorModal();
    executorModal() = std::move(executor);
    return antigo;
}

ZvForm::Ajuda ZvForm::DefinirAjuda(Ajuda nova) {
    Ajuda antiga = ajuda();
    ajuda() = std::move(nova);
    return antiga;
}

ZvForm::PerguntaSaida ZvForm::DefinirPerguntaSaida(PerguntaSaida nova) {
    PerguntaSaida antiga = perguntaSaida();
    perguntaSaida() = std::move(nova);
    return antiga;
}

bool ZvForm::LinhaDigitada(const sql::Dataset *ds) { return linhaDigitada(ds); }

struct ZvForm::PainelDeclarado {
    QPointer<QWidget> painel;
    std::function<void()> gravar;
};


ZvForm::~ZvForm() {
    // The children go after this part of the form: their focus changes are not ours to see.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        disconnect(app, &QApplication::focusChanged, this, &ZvForm::focoMudou);
    delete m_paineis;
}

void ZvForm::DeclararPainel(QWidget *painel, std::function<void()> gravar) {
    if (!m_paineis) m_paineis = new QList<PainelDeclarado>;
    if (gravar) SaoDadosDe(painel);
    m_paineis->append({painel, std::move(gravar)});
    ui::DeclararPainel(painel);
}

bool ZvForm::SairDoPainel(QWidget *painel) {
    if (!painel || painel->isHidden()) return true;
    if (painelDigitado(painel) && !ResolverDigitados(painel)) return false;
    if (!painel->isHidden()) FecharPainel(painel);
    return true;
}

bool ZvForm::DadosDigitados() const {
    for (const sql::Dataset *ds : sql::DatasetsDaJanela(this))
        if (linhaDigitada(ds)) return true;
    // The unbound inputs, in the form and in its shown panels.
    return HaDigitado(this, true);
}

// A panel's save: the one it was declared with, else its own button; false when something
// typed is still there (refused, or no way to store it).
bool ZvForm::gravarPainel(QWidget *painel) {
    if (!painelDigitado(painel)) return true;
    std::function<void()> gravar;
    if (m_paineis)
        for (const PainelDeclarado &p : QList<PainelDeclarado>(*m_paineis))
            if (p.painel == painel && p.gravar) gravar = p.gravar;
    if (!gravar) {
        QAbstractButton *botao = BotaoDeGravar(painel);
        if (!botao) return false;
        gravar = [b = QPointer<QAbstractButton>(botao)] {
            if (b) b->click();
        };
    }
    const int avisos = AvisosMostrados();
    const QPointer<QWidget> guarda(painel);
    gravar();
    // Stored unless a refusal was shown; a screen's save need not say what it stored.
    if (guarda && AvisosMostrados() == avisos) EsquecerDigitado(painel);
    return !guarda || !painelDigitado(painel);
}

bool ZvForm::GravarDigitados() {
    for (QWidget *painel : Paineis(this))
        if (painelDigitado(painel) && !gravarPainel(painel)) return false;
    for (sql::Dataset *ds : sql::DatasetsDaJanela(this)) {
        if (!linhaDigitada(ds)) continue;
        ds->EntregarTextoPendente();
        const sql::DatasetState e = ds->State();
        if (e == sql::DatasetState::Edit || e == sql::DatasetState::Insert) ds->Post();
        if (linhaDigitada(ds)) return false;
    }
    if (!HaDigitado(this, true)) return true;
    // Typed inputs of the form itself that no binding stores: the form's own save.
    QAbstractButton *gravar = BotaoDeGravar(this);
    if (!gravar) return false;
    const int avisos = AvisosMostrados();
    const QPointer<ZvForm> guarda(this);
    gravar->click();
    if (guarda && AvisosMostrados() == avisos) EsquecerDigitado(this);
    return guarda && !HaDigitado(this, true);
}

void ZvForm::DescartarDigitados() {
    for (QWidget *painel : Paineis(this)) {
        if (!painelDigitado(painel)) continue;
        EsquecerDigitado(painel);
        FecharPainel(painel);
    }
    for (sql::Dataset *ds : sql::DatasetsDaJanela(this))
        if (linhaDigitada(ds)) ds->Cancel();
    EsquecerDigitado(this);
}

bool ZvForm::ResolverDigitados(QWidget *escopo) {
    QWidget *painel = escopo && escopo != this ? escopo : nullptr;
    const auto digitado = [&] { return painel ? painelDigitado(painel) : DadosDigitados(); };
    if (!digitado() || !perguntaSaida()) return true;
    const QPointer<ZvForm> guarda(this);
    const QPointer<QWidget> guardaPainel(painel);
    const RespostaSaida r = perguntaSaida()(this);
    if (!guarda || (painel && !guardaPainel)) return false;
    switch (r) {
    case RespostaSaida::Voltar:
        // Back to what was typed: a click on an exit button or another row took the focus.
        voltarAoDigitado(painel ? painel : static_cast<QWidget *>(this));
        return false;
    case RespostaSaida::Descartar:
    case RespostaSaida::Gravar: break;
    }
    // A refused save was told to the user by whoever refused it; the form stays.
    try {
        if (painel) {
            if (r == RespostaSaida::Descartar) EsquecerDigitado(painel);
            else if (!gravarPainel(painel)) return false;
        } else if (r == RespostaSaida::Descartar) {
            DescartarDigitados();
        } else if (!GravarDigitados()) {
            return false;
        }
    } catch (const EAbort &) {
        return false;
    } catch (const std::exception &e) {
        sql::ReportError(QString::fromUtf8(e.what()));
        return false;
    }
    return guarda && (!painel || guardaPainel) && !digitado();
}

bool ZvForm::PodeSair() {
    if (m_saindo || !isVisible()) return true;
    return ResolverDigitados();
}

bool ZvForm::event(QEvent *evento) {
    if (evento->type() != QEvent::Close || m_saindo) return QDialog::event(evento);
    // Before the screen's own close rule runs: it may drop what was typed.
    if (!PodeSair()) {
        evento->ignore();
        return true;
    }
    // A save that ended the form itself (posted and accepted) ends this way off too.
    if (m_fechada) {
        evento->accept();
        return true;
    }
    Saindo saindo(m_saindo);
    return QDialog::event(evento);
}

int ZvForm::exec() {
    m_fechada = false;
    // As showing does, also for a test's modal loop that never shows it.
    AjustarLegendas(this);
    RolarSeNaoCouber(this);
    CaberNaTela(this);
    if (!executorModal()) return QDialog::exec();
    // Same contract as the real modal loop: a form that frees itself on close is freed
    // only after exec returns.
    const ExecutorModal executor = executorModal();
    const bool liberar = testAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPointer<ZvForm> guarda(this);
    const int resultado = executor(this);
    if (!guarda) return QDialog::Rejected;
    if (!m_fechada) done(resultado);
    const int final = result();
    if (liberar) delete this;
    return final;
}

void ZvForm::done(int resultado) {
    if (resultado == QDialog::Rejected && !m_saindo) {
        if (!PodeSair() || m_fechada) return;
        Saindo saindo(m_saindo);
        m_fechada = true;
        QDialog::done(resultado);
        return;
    }
    m_fechada = true;
    QDialog::done(resultado);
}

void ZvForm::closeEvent(QCloseEvent *evento) {
    QDialog::closeEvent(evento);
    if (evento->isAccepted()) m_fechada = true;
}

void ZvForm::showEvent(QShowEvent *evento) {
    m_fechada = false;
    setProperty("zvFocoJaDado", false);  // the field first entered is entered, its text selected
    // Captions set after the form was built grow to their texts too.
    AjustarLegendas(this);
    RolarSeNaoCouber(this);
    // A maximised form fills the screen even where the window system does not maximise it,
    // and keeps that size when the user restores it.
    if ((windowState() & Qt::WindowMaximized) && (width() < TamanhoTela().width() || height() < TamanhoTela().height())) {
        // Still before the window is mapped: only its normal size changes, it stays maximised.
        const Qt::WindowStates estado = windowState();
        setWindowState(estado & ~Qt::WindowMaximized);
        setGeometry(QRect(QPoint(0, 0), TamanhoTela()));
        setWindowState(estado);
    }
    QDialog::showEvent(evento);
    // A window placed or sized for a larger screen is brought back onto this one.
    CaberNaTela(this);
}

void ZvForm::resizeEvent(QResizeEvent *evento) {
    QDialog::resizeEvent(evento);
    // A layout that grows the window after it was placed must not push it off the screen; a
    // window put wholly outside it on purpose (the login moves itself away) stays there.
    if (QRect(QPoint(0, 0), TamanhoTela()).intersects(geometry())) CaberNaTela(this);
}

sql::Dataset *ZvForm::DatasetAtivo(sql::Dataset *padrao) const { return sql::DatasetAtivo(this, padrao); }

QWidget *ZvForm::ControleEmFoco() const { return sql::ControleEmFoco(this); }

QWidget *ZvForm::PainelAberto() const {
    // The innermost shown panel around the focus: the one the user sees on top.
    for (QWidget *w = focusWidget(); w && w != this; w = w->parentWidget())
        if (EhPainel(w) && !w->isHidden()) return w;
    const QList<QWidget *> paineis = Paineis(this);
    for (auto it = paineis.crbegin(); it != paineis.crend(); ++it)
        if ((*it)->isVisible() && ColocadoSobre(*it)) return *it;
    return nullptr;
}

void ZvForm::FecharPainel(QWidget *painel) {
    for (QWidget *b : BotoesDeSaida(painel))
        if (b->isVisibleTo(painel) && b->isEnabled()) {
            static_cast<QAbstractButton *>(b)->click();
            if (painel->isHidden()) return;
            break;
        }
    painel->hide();
}

bool ZvForm::CancelarEdicaoPendente() {
    for (sql::Dataset *ds : sql::DatasetsDaJanela(this)) {
        if (!linhaDigitada(ds)) continue;
        ds->Cancel();
        return true;
    }
    return false;
}

void ZvForm::TeclaEsc() {
    if (QWidget *painel = PainelAberto(); painel && !painel->isHidden()) {
        SairDoPainel(painel);
        return;
    }
    // Esc first ends what is being typed (asked about), and only then the form.
    if (DadosDigitados()) {
        ResolverDigitados();
        return;
    }
    // A new row nobody typed into (its defaults only) just goes.
    for (sql::Dataset *ds : sql::DatasetsDaJanela(this))
        if (ds->Active() && ds->State() == sql::DatasetState::Insert) {
            ds->Cancel();
            return;
        }
    reject();
}

void ZvForm::keyPressEvent(QKeyEvent *evento) {
    const int tecla = evento->key();
    if (tecla == Qt::Key_Escape) {
        if (evento->matches(QKeySequence::Cancel)) {
            try {
                // A panel holding typed data asks before any screen's own Esc rule hides it;
                // then it is left by its own exit, as its button leaves it.
                if (QWidget *painel = PainelAberto(); painel && painelDigitado(painel)) SairDoPainel(painel);
                else TeclaEsc();
            } catch (const EAbort &) {
            }
        }
        return;
    }
    if (tecla == Qt::Key_F1 && evento->modifiers() == Qt::NoModifier) {
        if (ajuda()) ajuda()(this);
        return;
    }
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) &&
        (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A field passes Enter on; a button presses itself before we see the key.
        QWidget *foco = focusWidget();
        const QPointer<QWidget> recebeu = std::exchange(rastroFoco().enterEm, nullptr);
        // Its action sent the caret elsewhere (a refusal back to an input): the caret stays there.
        if (recebeu && foco != recebeu && !recebeu->isAncestorOf(foco)) return;
        // Refused and sent back to the same field: it stays there too.
        if (recebeu && sql::VoltasAoCampo() != rastroFoco().voltasNoEnter) return;
        if (foco && !qobject_cast<QAbstractButton *>(foco)) {
            focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(evento);
}

void ZvForm::focoMudou(QWidget *antigo, QWidget *novo) {
    // A change of focus made while the one before was still leaving (the left field's rule sent
    // the caret on, keys typed under its refusal landed) is told again as the outer one ends:
    // the input the caret is already in is not entered a second time.
    const bool jaEntrou = novo && novo == m_focoEntrado;
    m_focoEntrado = novo;
    if (antigo && antigo->window() == this)
        if (QWidget *e = entradaDe(antigo, this)) {
            if (!ultimaEntrada().contains(this))
                connect(this, &QObject::destroyed, qApp, [this] { ultimaEntrada().remove(this); });
            ultimaEntrada().insert(this, e);
        }
    if (!FocoAmarelo) return;
    // A field left for another window (a message, a question) is not left by the user: selected
    // now, the first key typed after the answer would wipe it.
    // A text of many lines is never selected whole: its tools (a size, a colour) would apply to
    // all of it, and the next key would wipe it.
    const auto selecionavel = [](const QWidget *w) {
        return !qobject_cast<const QTextEdit *>(w) && !qobject_cast<const QPlainTextEdit *>(w);
    };
    if (antigo && antigo->window() == this && campoDeEdicao(antigo))
        ColorirEdicao(false, antigo, CorEntrada(), CorSaida(), QColor(), QColor(),
                      novo && novo->window() == this && selecionavel(antigo));
    if (!novo || novo->window() != this) return;
    // The focus given back with the window (a message closed) finds the field as the user left
    // it, keys typed under the message included: selected again, the next key would wipe them.
    static const char *const FocoJaDado = "zvFocoJaDado";
    const bool deVolta = (!antigo || antigo->window() != this) && property(FocoJaDado).toBool();
    setProperty(FocoJaDado, true);
    if (campoDeEdicao(novo))
        ColorirEdicao(true, novo, CorEntrada(), CorSaida(), QColor(), QColor(), !deVolta && !jaEntrou && selecionavel(novo));
}

QList<QWidget *> FormulariosAbertos() {
    QList<QWidget *> lista;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QDialog *>(w) && !qobject_cast<QMainWindow *>(w)) continue;
        if (auto *f = qobject_cast<ZvForm *>(w); f && f->Fechada()) continue;
        lista.append(w);
    }
    return lista;
}

QWidget *ProcurarFormulario(const QString &nome) {
    for (QWidget *w : FormulariosAbertos())
        if (w->objectName() == nome) return w;
    return nullptr;
}

bool EntrouNoCampo(const QObject *objeto, const QEvent *evento) {
    if (!objeto || !objeto->isWidgetType()) return false;
    const auto *campo = static_cast<const QWidget *>(objeto);
    if (evento->type() == QEvent::MouseButtonPress) {
        if (static_cast<const QMouseEvent *>(evento)->button() != Qt::LeftButton) return false;
        // The press that focused the field entered it already with its focus-in.
        QPointer<QWidget> &clique = rastroFoco().focadoPeloClique;
        if (clique == campo) {
            clique = nullptr;
            return false;
        }
        return campo->hasFocus();
    }
    if (evento->type() != QEvent::FocusIn) return false;
    if (rastroFoco().devolvido == campo) return false;
    switch (static_cast<const QFocusEvent *>(evento)->reason()) {
    case Qt::PopupFocusReason:
        return false;
    case Qt::ActiveWindowFocusReason:
        // Given back with its window: entered only when the focus was moved to it meanwhile.
        return rastroFoco().aoDesativar.value(campo->window()) != campo;
    default:
        return true;
    }
}

QWidget *UltimaEntrada(const QWidget *janela) { return janela ? ultimaEntrada().value(janela->window()) : nullptr; }

QWidget *UltimaDigitada(const QWidget *janela) { return janela ? ultimaDigitada().value(janela->window()) : nullptr; }

int CursorAoSair(const QWidget *entrada) {
    const QLineEdit *edicao = qobject_cast<const QLineEdit *>(entrada);
    if (auto *c = qobject_cast<const QComboBox *>(entrada)) edicao = c->lineEdit();
    if (!edicao) return -1;
    const QVariant v = entrada->property(CursorDoUsuario);
    return v.isValid() ? std::min(v.toInt(), int(edicao->text().size())) : edicao->cursorPosition();
}

void DevolverAoCampo(QWidget *campo) {
    if (!campo) return;
    rastroFoco().devolvido = campo;
    campo->setFocus(Qt::OtherFocusReason);
}

bool DevolvidoComAJanela(const QObject *objeto, const QEvent *evento) {
    return evento->type() == QEvent::FocusIn &&
           static_cast<const QFocusEvent *>(evento)->reason() == Qt::ActiveWindowFocusReason &&
           !EntrouNoCampo(objeto, evento);
}

bool BotaoDeExclusao(const QAbstractButton *botao) {
    if (!qobject_cast<const QPushButton *>(botao) && !qobject_cast<const QToolButton *>(botao)) return false;
    if (botao->isCheckable()) return false;
    // A button whose screen marked it so (a save that asks): one action per click pair too.
    if (botao->property("zvUmaAcaoPorClique").toBool()) return true;
    static const QRegularExpression exclui(QStringLiteral("exclu|apag|delet"), QRegularExpression::CaseInsensitiveOption);
    QString texto = botao->text();
    texto.remove(QLatin1Char('&'));
    return exclui.match(botao->objectName()).hasMatch() || exclui.match(texto).hasMatch();
}

}  // namespace zv::ui
