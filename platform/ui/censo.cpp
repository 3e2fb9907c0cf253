/*
 * Keeps track of the input widgets, the kind of value they take and whether the user has changed
 * them since their value was loaded. An application-wide event filter registers inputs as they are
 * polished and remembers which input the latest user event went to. The widgets' change signals
 * use that mark to tell a user's change, compared with the loaded value, from the program's, which
 * becomes the loaded value. The queries further down combine these records with panels, save
 * buttons and dataset bindings. The shared marks and the set of records have no lock and belong to
 * the GUI thread.
 */
#include "platform/ui/censo.h"

#include "platform/sql/entradatipada.h"

#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/controles.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

#include <optional>

namespace zv::ui {

namespace {

// The object name by which registroDe finds the record among the children of its widget.
constexpr char NomeRegistro[] = "zvCensoEntrada";
// Outranks the rest: SaoDados answers false on it even for a bound input.
constexpr char PropNaoDados[] = "zvNaoSaoDados";
constexpr char PropOculta[] = "zvOcultaPorque";
constexpr char PropDados[] = "zvSaoDados";
constexpr char PropPainel[] = "zvPainelDeclarado";
// Set on a cell editor once its signals are connected, so that a second registration does not
// connect them twice.
constexpr char PropEditor[] = "zvCensoEditor";
// Entradas leaves an input marked with this out while it is unbound.
constexpr char PropReserva[] = "zvReserva";
// BotaoDeGravar passes over a button marked with this, whatever its name or caption says.
constexpr char PropNaoGrava[] = "zvNaoGravaAJanela";

// What the census keeps of one input: a child of it, so it goes with it.
class Registro;
// Built at first use. The entries are plain pointers, which stay valid because a record removes
// itself in its destructor.
QSet<Registro *> &registros() {
    static QSet<Registro *> todos;
    return todos;
}

class Registro : public QObject {
public:
    explicit Registro(QWidget *entrada) : QObject(entrada), entrada(entrada) {
        setObjectName(QLatin1String(NomeRegistro));
        registros().insert(this);
    }
    ~Registro() override { registros().remove(this); }
    // The parent of the record, so a plain pointer is enough: the record goes when the widget
    // does.
    QWidget *entrada;
    // True while the user's value stands unsaved; for widgets with a value it means that the value
    // differs from carregado.
    bool digitada = false;
    // What valorDe gave when the program last loaded the input; the base for comparing.
    QString carregado;
    // Filled by DefinirEspecie; while empty, EspecieDe works the kind out from the binding or the
    // widget.
    std::optional<EspecieEntrada> especie;
    // The dataset whose signals are connected to this record, kept so that they are connected once
    // and dropped if the input is bound elsewhere.
    QPointer<sql::Dataset> vigiado;
};

Registro *registroDe(const QWidget *w) {
    // Direct children alone are searched, or a container would answer with the record of an input
    // inside it. The cast is a dynamic_cast because Registro has no Q_OBJECT for qobject_cast to
    // use.
    return w ? dynamic_cast<Registro *>(w->findChild<QObject *>(QLatin1String(NomeRegistro), Qt::FindDirectChildrenOnly))
             : nullptr;
}

// The input a user's event on this widget goes to (its popup, its edit, its cell editor count
// for it), while that event is being delivered.
QPointer<QWidget> &armada() {
    // Stays set until the next user event, timer or queued call changes it. The QPointer turns
    // null if the input is destroyed meanwhile.
    static QPointer<QWidget> a;
    return a;
}

// The input MudarComoDigitado is changing now: a line edit's text set then is the user's too.
QPointer<QWidget> &comoDigitado() {
    static QPointer<QWidget> c;
    return c;
}

bool janelaDeParte(const QWidget *w) {
    const Qt::WindowType t = w->windowType();
    return t == Qt::Popup || t == Qt::ToolTip;
}

// The grid whose viewport holds the widget (a cell editor, a widget in a cell), if any.
QAbstractItemView *gradeDaCelula(const QWidget *w) {
    // The viewport itself counts too, which entradaDoEvento relies on. The climb ends at a window,
    // so a popup opened from a cell is not taken for a widget in the cell.
    for (const QWidget *a = w; a && !a->isWindow(); a = a->parentWidget()) {
        auto *v = qobject_cast<QAbstractItemView *>(a->parentWidget());
        if (v && a == v->viewport()) return v;
    }
    return nullptr;
}

bool classeDeEntrada(const QWidget *w) {
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTextEdit *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractItemView *>(w);
}

bool gradeEditavel(const QAbstractItemView *g) {
    if (g->editTriggers() == QAbstractItemView::NoEditTriggers) return false;
    const QAbstractItemModel *m = g->model();
    // Without rows there are no flags to ask for: a table is then taken as editable, another kind
    // of view is not.
    if (!m || m->rowCount() == 0) return qobject_cast<const QTableView *>(g) != nullptr;
    // The first row stands for the others, and no more than 60 columns are asked, to bound the
    // cost on wide models.
    for (int c = 0; c < m->columnCount() && c < 60; ++c)
        if (m->flags(m->index(0, c)) & Qt::ItemIsEditable) return true;
    return false;
}

// A grid gives an empty string, so its changes cannot be found by comparing. For a list of choices
// the index is joined to the text, so that moving between two items with the same caption is still
// a change.
QString valorDe(const QWidget *w) {
    if (auto *e = qobject_cast<const QLineEdit *>(w)) return e->text();
    // An editable list holds its text (it finds the item of what was typed on its own); a list
    // of choices, the item chosen.
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->isEditable() ? c->currentText() : c->currentText() + QChar(0x1F) + QString::number(c->currentIndex());
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(w)) return s->text();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w)) return m->toPlainText();
    if (auto *m = qobject_cast<const QTextEdit *>(w)) return m->toPlainText();
    return {};
}

bool emEdicao(const sql::Dataset *ds) {
    if (!ds || !ds->Active()) return false;
    const sql::DatasetState e = ds->State();
    return e == sql::DatasetState::Edit || e == sql::DatasetState::Insert;
}

// Makes the present value the new base: from here on, returning to it counts as nothing typed.
void esquecer(Registro *r) {
    r->carregado = valorDe(r->entrada);
    r->digitada = false;
}

// A bound input's mark lasts while its row is in edit: stored, dropped, left or read again, the
// row is loaded once more.
void vigiarDataset(Registro *r) {
    // Reached once something has been typed, so untouched inputs hold no connections. The record
    // is the context of the connections, and they end with it.
    sql::Dataset *ds = DatasetDaEntrada(r->entrada);
    if (!ds || r->vigiado == ds) return;
    if (r->vigiado) QObject::disconnect(r->vigiado, nullptr, r, nullptr);
    r->vigiado = ds;
    // Leaving Edit or Insert means that the row was stored or cancelled; changes between those two
    // states keep the mark.
    QObject::connect(ds, &sql::Dataset::stateChanged, r, [r, ds] {
        if (!emEdicao(ds)) esquecer(r);
    });
    QObject::connect(ds, &sql::Dataset::currentChanged, r, [r] { esquecer(r); });
    QObject::connect(ds, &sql::Dataset::reset, r, [r] { esquecer(r); });
}

void usuario(Registro *r) {
    // Typing the loaded value back clears the mark: loaded "10", typed "105" and then "10" again,
    // it is false. A grid has no single value and is marked outright.
    r->digitada = qobject_cast<QAbstractItemView *>(r->entrada) || valorDe(r->entrada) != r->carregado;
    if (r->digitada) vigiarDataset(r);
}

// A value the program set: loaded, unless a bound row is being edited (the binding shows back
// what it stored, formatted).
void programa(Registro *r) {
    if (emEdicao(DatasetDaEntrada(r->entrada)) && r->digitada) return;
    esquecer(r);
}

// For signals that do not tell who made the change: the armed input decides.
void mudou(Registro *r) {
    if (armada() == r->entrada) usuario(r);
    else programa(r);
}

}  // namespace

// Runs mudar with the input armed as if the user were typing. The earlier marks are saved and put
// back, so calls may nest.
void MudarComoDigitado(QWidget *entrada, const std::function<void()> &mudar) {
    Recensear(entrada);
    const Registro *registro = registroDe(entrada);
    // Copied before mudar runs, because the change signals may treat the new value as loaded and
    // overwrite the base.
    const QString carregado = registro ? registro->carregado : QString();
    const QPointer<QWidget> antes = armada(), antesComo = comoDigitado();
    armada() = entrada;
    comoDigitado() = entrada;
    // The marks are restored on an exception too; left armed, the input would have later changes
    // by the program counted as the user's.
    try {
        mudar();
    } catch (...) {
        armada() = antes;
        comoDigitado() = antesComo;
        throw;
    }
    armada() = antes;
    comoDigitado() = antesComo;
    // A line edit tells a value set by the program by its own flag, whoever is armed: the
    // change is the user's all the same, against what was loaded before it.
    if (Registro *r = registroDe(entrada)) {
        // With "A" loaded and "B" set by mudar, the base goes back to "A" and usuario marks the
        // input. If mudar sets "A" again, the input is left unmarked.
        r->carregado = carregado;
        usuario(r);
    }
}

namespace {

// A cell editor: what the user does in it is the grid's typing.
void vigiarEditor(QWidget *editor, QAbstractItemView *grade) {
    if (editor->property(PropEditor).toBool()) return;
    editor->setProperty(PropEditor, true);
    // The typing is recorded on the grid, so the grid needs its record before the signals are
    // connected to it.
    Recensear(grade);
    Registro *r = registroDe(grade);
    if (!r) return;
    const QPointer<Registro> reg(r);
    auto marcar = [reg] {
        if (reg) usuario(reg);
    };
    // A combo or spin box does its typing in an inner line edit, which is the one to listen to. A
    // list that is not editable has none, and activated alone reports its choice.
    QLineEdit *edicao = qobject_cast<QLineEdit *>(editor);
    if (auto *c = qobject_cast<QComboBox *>(editor)) {
        QObject::connect(c, &QComboBox::activated, r, marcar);
        edicao = c->lineEdit();
    } else if (qobject_cast<QAbstractSpinBox *>(editor)) {
        edicao = editor->findChild<QLineEdit *>();
    }
    if (edicao) QObject::connect(edicao, &QLineEdit::textEdited, r, marcar);
}

// The input an event on this widget belongs to: itself, or the input whose part it is.
QWidget *entradaDoEvento(QWidget *w) {
    // Climbs from the widget hit by the event. A cell editor is no input by itself, so the climb
    // goes on to the viewport and yields the grid.
    for (QWidget *a = w; a; a = a->parentWidget()) {
        if (QAbstractItemView *g = gradeDaCelula(a); g && a == g->viewport()) return g;
        if (registroDe(a)) return a;
        if (EhEntrada(a)) {
            Recensear(a);
            return a;
        }
        // Ordinary windows end the climb, but a popup does not: the list dropped by a combo box
        // leads through its parent to the combo.
        if (a->isWindow() && !janelaDeParte(a)) break;
    }
    return nullptr;
}

class VigiaCenso : public QObject {
public:
    using QObject::QObject;
    // Sees an event before its target does, so the input is armed by the time its change signals
    // arrive. It returns false throughout: events are watched, not consumed.
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        switch (evento->type()) {
        case QEvent::Polish:
            // Polish comes before a widget is first shown, which lets inputs be registered without
            // their screen asking for it.
            if (objeto->isWidgetType()) Recensear(static_cast<QWidget *>(objeto));
            break;
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Drop:
        // A spin or date edit puts what was typed in its own form as the user leaves it.
        case QEvent::FocusOut:
            // A click on a button belongs to no input and gives null here, so the values that the
            // button's code sets directly count as the program's.
            if (objeto->isWidgetType()) armada() = entradaDoEvento(static_cast<QWidget *>(objeto));
            break;
        // Work the program starts on its own (a timer, a queued call) is not the user's.
        case QEvent::Timer:
        case QEvent::MetaCall:
            armada() = nullptr;
            break;
        default: break;
        }
        return false;
    }
};

// The part of the panel test that does not look at exit buttons. BotoesDeSaida uses it for nested
// panels without coming back to itself through EhPainel. A page of a QStackedWidget is hidden by
// switching pages, not by closing, and needs a declaration to count.
bool candidatoAPainel(const QWidget *w) {
    if (w->property(PropPainel).toBool()) return true;
    return qobject_cast<const ZvPainel *>(w) && static_cast<const ZvPainel *>(w)->FechadoAlgumaVez() &&
           !qobject_cast<const QStackedWidget *>(w->parentWidget());
}

}  // namespace

QString DescreverEspecie(const EspecieEntrada &e) {
    // Decimals are shown when limited: "valor(2)", but plain "valor" when decimais is negative.
    const auto comDecimais = [&](const char *nome) {
        return e.decimais >= 0 ? QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(e.decimais) : QString(QLatin1String(nome));
    };
    switch (e.especie) {
    case Especie::Texto: return e.tamanho > 0 ? QStringLiteral("texto(%1)").arg(e.tamanho) : QStringLiteral("texto");
    case Especie::Inteiro: return QStringLiteral("inteiro");
    case Especie::Valor: return comDecimais("valor");
    case Especie::Quantidade: return comDecimais("quantidade");
    case Especie::Taxa: return comDecimais("taxa");
    case Especie::Data: return QStringLiteral("data");
    case Especie::Hora: return QStringLiteral("hora");
    case Especie::DataHora: return QStringLiteral("data-hora");
    case Especie::CodigoLista: {
        // A long list (states, fonts) is named by its first items and its size.
        const QString itens = e.codigos.mid(0, 12).join(QLatin1Char('|'));
        return e.codigos.size() > 12 ? QStringLiteral("lista(%1|... %2)").arg(itens).arg(e.codigos.size())
                                     : QStringLiteral("lista(%1)").arg(itens);
    }
    case Especie::Consulta: return QStringLiteral("consulta(%1.%2)").arg(e.tabela, e.coluna);
    case Especie::Marca: return QStringLiteral("marca");
    case Especie::Grade: return QStringLiteral("grade(%1)").arg(e.colunas.join(QStringLiteral("; ")));
    case Especie::Desconhecida: break;
    }
    // EspecieEntrada::Conhecida looks for this very word at the end of a grid's column entries, so
    // the two must change together.
    return QStringLiteral("desconhecida");
}

// A second call does nothing. Without a QApplication nothing is installed and a later call may
// still succeed. The QPointer empties when the application destroys the filter, so a new
// application gets its own.
void InstalarCenso() {
    static QPointer<VigiaCenso> vigia;
    if (vigia || !qobject_cast<QApplication *>(QCoreApplication::instance())) return;
    vigia = new VigiaCenso(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(vigia);
}

bool EhEntrada(const QWidget *w) {
    // Parts of another input are no inputs themselves: a popup's contents, or a widget inside a
    // grid's cell.
    if (!w || !classeDeEntrada(w) || janelaDeParte(w->window()) || gradeDaCelula(w)) return false;
    const QWidget *pai = w->parentWidget();
    // A calendar's year and month controls: the calendar sets a date in a field of its own.
    for (const QWidget *a = pai; a && !a->isWindow(); a = a->parentWidget())
        if (qobject_cast<const QCalendarWidget *>(a)) return false;
    // The inner edit of a combo or spin box is its direct child; the outer widget is the input
    // that counts.
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QComboBox *>(pai) && !qobject_cast<const QAbstractSpinBox *>(pai);
    if (auto *g = qobject_cast<const QAbstractItemView *>(w)) {
        // A header is an item view by class, and so is the list inside a combo box or a calendar;
        // none of them holds values to type.
        if (qobject_cast<const QHeaderView *>(g)) return false;
        for (const QWidget *a = pai; a && !a->isWindow(); a = a->parentWidget())
            if (qobject_cast<const QComboBox *>(a) || qobject_cast<const QCalendarWidget *>(a)) return false;
        return gradeEditavel(g);
    }
    return true;
}

// True when the widget has a record, found or newly made. Calling it again is harmless. A cell
// editor gets false, though its typing is connected to the grid's record on the way.
bool Recensear(QWidget *w) {
    if (!w) return false;
    if (registroDe(w)) return true;
    if (!classeDeEntrada(w)) return false;
    if (QAbstractItemView *g = gradeDaCelula(w)) {
        // The inner edit of a combo in a cell is skipped, because vigiarEditor connects it when it
        // handles the combo.
        if (!qobject_cast<QLineEdit *>(w) || !qobject_cast<QComboBox *>(w->parentWidget())) vigiarEditor(w, g);
        return false;
    }
    // A grid is taken in whatever its edit triggers are now: they may change; Entradas asks again.
    auto *grade = qobject_cast<QAbstractItemView *>(w);
    if (grade ? qobject_cast<QHeaderView *>(w) != nullptr : !EhEntrada(w)) return false;
    if (grade && janelaDeParte(w->window())) return false;
    auto *r = new Registro(w);
    // The value present at registration is the first base, so what was set before it does not
    // count as typed.
    r->carregado = valorDe(w);
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        QObject::connect(e, &QLineEdit::textEdited, r, [r] { usuario(r); });
        // textChanged comes for typing and for setText alike. setText clears the edit's modified
        // flag and typing sets it, so an unmodified edit was changed by the program.
        QObject::connect(e, &QLineEdit::textChanged, r, [r, e] {
            if (comoDigitado() == e) usuario(r);
            else if (!e->isModified()) programa(r);
        });
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // activated is sent for a choice by the user, not for setCurrentIndex. currentTextChanged
        // comes for both, so there the modified flag or the armed input decides.
        QObject::connect(c, &QComboBox::activated, r, [r] { usuario(r); });
        QObject::connect(c, &QComboBox::currentTextChanged, r, [r, c] {
            if (c->lineEdit() && c->lineEdit()->isModified()) usuario(r);
            else mudou(r);
        });
        if (c->lineEdit()) QObject::connect(c->lineEdit(), &QLineEdit::textEdited, r, [r] { usuario(r); });
    } else if (qobject_cast<QAbstractSpinBox *>(w)) {
        // A step (an arrow, the wheel) sets the spin's own edit with its signals blocked: the
        // spin's signals tell every change.
        if (auto *d = qobject_cast<QDateTimeEdit *>(w))
            QObject::connect(d, &QDateTimeEdit::dateTimeChanged, r, [r] { mudou(r); });
        else if (auto *i = qobject_cast<QSpinBox *>(w))
            QObject::connect(i, &QSpinBox::textChanged, r, [r] { mudou(r); });
        else if (auto *f = qobject_cast<QDoubleSpinBox *>(w))
            QObject::connect(f, &QDoubleSpinBox::textChanged, r, [r] { mudou(r); });
        // Typing in the inner edit is the user's without asking who is armed.
        if (auto *e = w->findChild<QLineEdit *>()) QObject::connect(e, &QLineEdit::textEdited, r, [r] { usuario(r); });
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
        QObject::connect(m, &QPlainTextEdit::textChanged, r, [r] { mudou(r); });
    } else if (auto *m = qobject_cast<QTextEdit *>(w)) {
        QObject::connect(m, &QTextEdit::textChanged, r, [r] { mudou(r); });
    }
    return true;
}

// Registers the input as well, but the property is set first and holds even where registration is
// refused.
void NaoSaoDados(QWidget *entrada) {
    if (!entrada) return;
    entrada->setProperty(PropNaoDados, true);
    Recensear(entrada);
}

void Reserva(QWidget *entrada) {
    if (entrada) entrada->setProperty(PropReserva, true);
}

void OcultaPorque(QWidget *parte, const QString &porque) {
    if (parte) parte->setProperty(PropOculta, porque);
}

QString PorqueOculta(const QWidget *parte) { return parte ? parte->property(PropOculta).toString() : QString(); }

void SaoDadosDe(QWidget *escopo) {
    if (escopo) escopo->setProperty(PropDados, true);
}

namespace {
const QRegularExpression &NomeDeGravar() {
    // Case is ignored, so the tail after the word may begin with a small letter: the caption
    // "Gravar tudo" fits as "Grava" followed by "r tudo".
    static const QRegularExpression gravar(
        QStringLiteral("^(Bt|Sb|Sp|Btn)?(Gravar|Salvar|Grava|Salva)([A-Z0-9_].*)?$|^(Gravar|Salvar)$"),
        QRegularExpression::CaseInsensitiveOption);
    return gravar;
}
QString Legenda(const QAbstractButton *b) {
    // Removes the shortcut mark, so "&Gravar" is compared as "Gravar".
    QString legenda = b->text();
    legenda.remove(QLatin1Char('&'));
    return legenda.trimmed();
}
}  // namespace

// Climbs container by container, so a save button close to the input is found before one further
// out. The button must be enabled, not hidden, and in the same panel as the input. The window
// itself is not searched; BotaoDeGravar covers it.
QAbstractButton *BotaoDeGravarDaEntrada(const QWidget *entrada) {
    if (!entrada) return nullptr;
    for (const QWidget *p = entrada->parentWidget(); p && !p->isWindow() && !PainelDe(p); p = p->parentWidget())
        for (QAbstractButton *b : p->findChildren<QAbstractButton *>())
            if (b->isVisibleTo(entrada->window()) && b->isEnabled() && PainelDe(b) == PainelDe(entrada) &&
                (NomeDeGravar().match(b->objectName()).hasMatch() || NomeDeGravar().match(Legenda(b)).hasMatch()))
                return b;
    return nullptr;
}

QAbstractButton *BotaoDeGravar(const QWidget *escopo) {
    if (!escopo) return nullptr;
    // A scope that is not a window is treated as a panel: its button must belong to that panel
    // directly. For a window the button must lie in no panel, so that a panel's save is not taken
    // for the window's.
    const bool painel = !escopo->isWindow();
    const QRegularExpression &gravar = NomeDeGravar();
    static const QRegularExpression confirma(
        QStringLiteral("^(Bt|Sb|Btn)?(Siga|Ok|Confirma|Confirmar)([A-Z0-9_].*)?$|^(Siga|Ok|Confirma|Confirmar)$"),
        QRegularExpression::CaseInsensitiveOption);
    for (QAbstractButton *b : escopo->findChildren<QAbstractButton *>()) {
        // findChildren also reaches dialogs owned by the scope, which the window test leaves out.
        // isVisibleTo asks whether the button would show if the scope did, so a scope still hidden
        // can be asked about.
        if (b->window() != escopo->window() || !b->isVisibleTo(escopo) || !b->isEnabled()) continue;
        if (b->property(PropNaoGrava).toBool()) continue;
        const QWidget *dono = PainelDe(b);
        if (painel ? dono != escopo : dono != nullptr) continue;
        const QString legenda = Legenda(b);
        const QString nome = b->objectName();
        if (gravar.match(nome).hasMatch() || gravar.match(legenda).hasMatch()) return b;
        // An "Ok" or "Confirma" counts as saving in a panel; in a window it does not.
        if (painel && (confirma.match(nome).hasMatch() || confirma.match(legenda).hasMatch())) return b;
    }
    return nullptr;
}

void NaoGravaAJanela(QAbstractButton *botao) { botao->setProperty(PropNaoGrava, true); }

bool BuscaOuFiltro(const QWidget *entrada) {
    if (!entrada || entrada->property(PropNaoDados).toBool()) return true;
    // Tested before the names, so a bound input is not a filter even inside a container called
    // "Pesquisa".
    if (Ligada(entrada)) return false;
    // A search or filter box by its name or its container's.
    static const QRegularExpression busca(QStringLiteral("filtr|pesquis|busca|procura|localiza"),
                                          QRegularExpression::CaseInsensitiveOption);
    // The names of the containers count too, up to but not including the window.
    for (const QWidget *a = entrada; a && !a->isWindow(); a = a->parentWidget())
        if (busca.match(a->objectName()).hasMatch()) return true;
    return false;
}

bool SaoDados(const QWidget *entrada) {
    // The order of these tests matters: an explicit refusal beats the binding, and the binding
    // beats a name that looks like a search.
    if (!entrada || entrada->property(PropNaoDados).toBool()) return false;
    if (Ligada(entrada)) return true;
    if (BuscaOuFiltro(entrada)) return false;
    // Unbound, it is data where something stores it: a panel or window with a save of its own
    // (declared, or its button), or one the screen says holds data.
    const QWidget *escopo = PainelDe(entrada);
    if (!escopo) escopo = entrada->window();
    // The mark is looked for from the input up to its panel or window, that one included. A mark
    // on something outside the panel does not reach in.
    for (const QWidget *a = entrada; a; a = a->parentWidget()) {
        if (a->property(PropDados).toBool()) return true;
        if (a == escopo) break;
    }
    // BotaoDeGravar skips hidden and disabled buttons, so this answer can change while the screen
    // is in use.
    return BotaoDeGravar(escopo) != nullptr;
}

void DefinirEspecie(QWidget *entrada, const EspecieEntrada &especie) {
    // A widget that gets no record, such as a cell editor, is left without a kind.
    if (!Recensear(entrada)) return;
    registroDe(entrada)->especie = especie;
}

namespace {
// A bound input's kind is its field's: the kind its screen gave it, else its column's.
EspecieEntrada especieDoCampo(const sql::Field *f) { return f ? sql::EspecieDoTipo(f->Tipo()) : EspecieEntrada{}; }

// A Qt input mask's shape: "99/99/9999" a date, "99:99" a time, both a date-time; another
// mask a text of its places.
EspecieEntrada especieDaMascara(QString mascara) {
    // Drops the blank character given after ";" and then the case marks, so "99/99/9999;_" is
    // compared as "99/99/9999".
    mascara = mascara.section(QLatin1Char(';'), 0, 0);
    mascara.remove(QRegularExpression(QStringLiteral("[!<>]")));
    static const QRegularExpression data(QStringLiteral("^[09]{2}/[09]{2}/[09]{2,4}$"));
    static const QRegularExpression hora(QStringLiteral("^[09]{2}:[09]{2}(:[09]{2})?$"));
    static const QRegularExpression dataHora(QStringLiteral("^[09]{2}/[09]{2}/[09]{2,4} [09]{2}:[09]{2}(:[09]{2})?$"));
    // For a mask that is no date or time, tamanho counts the separators along with the places:
    // "999-9999" gives 8. Backslashes are escapes and are taken out first.
    EspecieEntrada e;
    if (data.match(mascara).hasMatch()) e.especie = Especie::Data;
    else if (hora.match(mascara).hasMatch()) e.especie = Especie::Hora;
    else if (dataHora.match(mascara).hasMatch()) e.especie = Especie::DataHora;
    else e.especie = Especie::Texto, e.tamanho = int(mascara.remove(QLatin1Char('\\')).size());
    return e;
}

// What the widget itself keeps to, for an input nobody gave a kind.
EspecieEntrada especieDoControle(const QWidget *w) {
    // Branches that find no rule leave the kind as it was built. A line edit with the default
    // maxLength of 32767 is such a case: nobody set a length, so none is reported.
    EspecieEntrada e;
    if (auto *s = qobject_cast<const QSpinBox *>(w)) {
        e.especie = Especie::Inteiro;
    } else if (auto *d = qobject_cast<const QDoubleSpinBox *>(w)) {
        e.especie = Especie::Valor;
        e.decimais = d->decimals();
    } else if (auto *dt = qobject_cast<const QDateTimeEdit *>(w)) {
        const auto secoes = dt->displayedSections();
        // The sections displayed decide: hours and minutes alone make a time, and without a time
        // part it is a date.
        const bool temData = secoes & QDateTimeEdit::DateSections_Mask, temHora = secoes & QDateTimeEdit::TimeSections_Mask;
        e.especie = temData && temHora ? Especie::DataHora : temHora ? Especie::Hora : Especie::Data;
    } else if (auto *c = qobject_cast<const QComboBox *>(w)) {
        // A list of choices takes only its items; so does a list of fonts.
        if (!c->isEditable() || qobject_cast<const QFontComboBox *>(w)) {
            e.especie = Especie::CodigoLista;
            for (int i = 0; i < c->count(); ++i) e.codigos << c->itemText(i);
        }
    } else if (qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w)) {
        e.especie = Especie::Texto;
    } else if (auto *l = qobject_cast<const QLineEdit *>(w)) {
        if (!l->inputMask().isEmpty()) e = especieDaMascara(l->inputMask());
        else if (l->maxLength() < 32767) e.especie = Especie::Texto, e.tamanho = l->maxLength();
    }
    return e;
}

// A grid: the kind of each editable column it shows.
EspecieEntrada especieDaGrade(const QAbstractItemView *g) {
    auto *m = qobject_cast<const sql::DatasetModel *>(g->model());
    // Other models have no fields to read kinds from and give an empty description.
    if (!m) return {};
    EspecieEntrada e;
    e.especie = Especie::Grade;
    const sql::Dataset *ds = m->dataset();
    auto *tabela = qobject_cast<const QTableView *>(g);
    for (int c = 0; c < m->columnCount(); ++c) {
        const sql::Field *f = m->fieldAt(c);
        if (!f || (tabela && tabela->isColumnHidden(c))) continue;
        // CanModify is asked while the dataset is open; closed, the flags declared on the field
        // have to answer.
        const bool editavel = ds && ds->Active() ? f->CanModify() : !f->ReadOnly() && !f->Calculated();
        if (!editavel) continue;
        e.colunas << f->DisplayLabel() + QStringLiteral(": ") + DescreverEspecie(EspecieDaColuna(g, c));
    }
    return e;
}
}  // namespace

bool EspecieEntrada::Conhecida() const {
    if (especie == Especie::Desconhecida) return false;
    // An entry ends with its column's kind after ": ", as especieDaGrade writes it. One unknown
    // column makes the whole grid unknown.
    for (const QString &c : colunas)
        if (c.endsWith(QLatin1String(": desconhecida"))) return false;
    return true;
}

EspecieEntrada EspecieDe(const QWidget *entrada) {
    // From the most explicit source to the least: the kind given to this input, the grid's
    // columns, the bound field, the kind shown last, and finally the widget's own limits.
    if (const Registro *r = registroDe(entrada); r && r->especie) return *r->especie;
    if (!entrada) return {};
    if (auto *g = qobject_cast<const QAbstractItemView *>(entrada)) return especieDaGrade(g);
    // The loop leaves at the first link in all cases; when that one gives no field or kind, the
    // widget itself is described.
    for (const sql::FieldLink *l : entrada->findChildren<sql::FieldLink *>(Qt::FindDirectChildrenOnly)) {
        if (const sql::Field *f = l->field()) return especieDoCampo(f);
        // Its dataset closed: the field declared on it, else the kind it showed last.
        if (const sql::Field *f = l->dataset() ? l->dataset()->FindField(l->fieldName()) : nullptr) return especieDoCampo(f);
        if (const sql::TipoEntrada *t = sql::TipoDe(entrada)) return sql::EspecieDoTipo(*t);
        break;
    }
    return especieDoControle(entrada);
}

EspecieEntrada EspecieDaColuna(const QAbstractItemView *grade, int coluna) {
    auto *m = grade ? qobject_cast<const sql::DatasetModel *>(grade->model()) : nullptr;
    const sql::Field *f = m ? m->fieldAt(coluna) : nullptr;
    // A negative answer from the model, or another kind of model, gives an empty description.
    if (!f) return {};
    // A column with a pick list takes only its items.
    if (auto *d = qobject_cast<const sql::DatasetDelegate *>(grade->itemDelegateForColumn(coluna)
                                                                 ? grade->itemDelegateForColumn(coluna)
                                                                 : grade->itemDelegate()))
        if (const QStringList lista = d->PickList(f->FieldName()); !lista.isEmpty()) {
            EspecieEntrada e;
            e.especie = Especie::CodigoLista;
            e.codigos = lista;
            return e;
        }
    return especieDoCampo(f);
}

// A grid is bound through its model, other inputs through a FieldLink among their direct children.
// Null means unbound, which is what Ligada tests.
sql::Dataset *DatasetDaEntrada(const QWidget *entrada) {
    if (!entrada) return nullptr;
    if (auto *g = qobject_cast<const QAbstractItemView *>(entrada)) {
        auto *m = qobject_cast<const sql::DatasetModel *>(g->model());
        return m ? m->dataset() : nullptr;
    }
    for (const sql::FieldLink *l : entrada->findChildren<sql::FieldLink *>(Qt::FindDirectChildrenOnly))
        if (l->dataset()) return l->dataset();
    return nullptr;
}

bool Ligada(const QWidget *entrada) { return DatasetDaEntrada(entrada) != nullptr; }

bool Digitada(const QWidget *entrada) {
    const Registro *r = registroDe(entrada);
    // SaoDados is asked at each call, so text typed in a search box is recorded but not reported.
    return r && r->digitada && SaoDados(entrada);
}

namespace {
// The input is in a panel (between it and the scope) that is hidden.
bool emPainelFechado(const QWidget *w, const QWidget *escopo) {
    // The scope itself is left out: HaDigitado tests it before going through the records.
    for (const QWidget *a = w->parentWidget(); a && a != escopo && !a->isWindow(); a = a->parentWidget())
        if (a->isHidden() && candidatoAPainel(a)) return true;
    return false;
}

QList<Registro *> registrosSob(const QWidget *escopo) {
    QList<Registro *> lista;
    if (!escopo) return lista;
    // The search below covers descendants' records and those of the scope's own direct children,
    // so the scope's record is taken here as well. The window test there leaves out inputs of
    // dialogs owned by the scope.
    if (Registro *r = registroDe(escopo)) lista << r;
    for (QObject *o : escopo->findChildren<QObject *>(QLatin1String(NomeRegistro)))
        if (auto *r = dynamic_cast<Registro *>(o); r && r->entrada->window() == escopo->window()) lista << r;
    return lista;
}
}  // namespace

bool HaDigitado(const QWidget *escopo, bool soSemLigacao) {
    // What was typed in a closed panel is not pending, whether the panel is the scope or lies
    // inside it.
    if (!escopo || (escopo->isHidden() && candidatoAPainel(escopo))) return false;
    for (const Registro *r : registrosSob(escopo)) {
        if (!r->digitada || !SaoDados(r->entrada) || emPainelFechado(r->entrada, escopo)) continue;
        if (soSemLigacao && Ligada(r->entrada)) continue;
        return true;
    }
    return false;
}

bool DigitadoNoDataset(const sql::Dataset *dataset) {
    if (!dataset) return false;
    // Goes through the records of the whole program, since inputs of several windows may share the
    // dataset. Unlike HaDigitado, it also counts inputs in a hidden panel.
    for (const Registro *r : registros())
        if (r->digitada && SaoDados(r->entrada) && DatasetDaEntrada(r->entrada) == dataset) return true;
    return false;
}

void PerguntarAoSairDaLinha(sql::Dataset *dataset, bool perguntar) {
    // Kept as a dynamic property of the dataset; PerguntaAoSairDaLinha reads it under the same
    // name, and a dataset without it answers false.
    if (dataset) dataset->setProperty("zvPerguntarAoSairDaLinha", perguntar);
}

bool PerguntaAoSairDaLinha(const sql::Dataset *dataset) {
    return dataset && dataset->property("zvPerguntarAoSairDaLinha").toBool();
}

void EsquecerDigitado(QWidget *escopo) {
    // Closed panels are included, so text left in them is not reported when they open again.
    for (Registro *r : registrosSob(escopo)) esquecer(r);
}

void DeclararPainel(QWidget *painel) {
    if (painel) painel->setProperty(PropPainel, true);
}

bool BotaoDeSaida(const QWidget *botao) {
    // Check boxes, radio buttons and checkable buttons are turned down: they hold a state instead
    // of leaving.
    auto *b = qobject_cast<const QAbstractButton *>(botao);
    if (!b || (!qobject_cast<const QPushButton *>(b) && !qobject_cast<const QToolButton *>(b)) || b->isCheckable())
        return false;
    // Case matters here: the word must end or be followed by a capital, digit or underscore.
    // "BtEscTela" fits while "BtEscolher" does not. The caption may be in any case and carry a key
    // in brackets, as "Sair (Esc)".
    static const QRegularExpression nome(QStringLiteral("^(Bt|Sb|Sp|Im|Bb|Btn)?(Saida|Sair|Esc|Fechar)([A-Z0-9_].*)?$"));
    static const QRegularExpression legenda(QStringLiteral("^(\\(\\s*)?(Sa[ií]da|Sair|Esc|Fechar)(\\s*\\))?\\s*(\\(.*\\))?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString texto = b->text();
    texto.remove(QLatin1Char('&'));
    return nome.match(b->objectName()).hasMatch() || legenda.match(texto.trimmed()).hasMatch();
}

QList<QWidget *> BotoesDeSaida(const QWidget *escopo) {
    QList<QWidget *> lista;
    if (!escopo) return lista;
    for (QAbstractButton *b : escopo->findChildren<QAbstractButton *>()) {
        if (b->window() != escopo->window() || !BotaoDeSaida(b)) continue;
        // A button inside a nested panel closes that panel, not the scope, so it is left out.
        const QWidget *dono = nullptr;
        for (const QWidget *a = b->parentWidget(); a && a != escopo && !a->isWindow(); a = a->parentWidget())
            if (candidatoAPainel(a)) {
                dono = a;
                break;
            }
        if (!dono) lista << b;
    }
    return lista;
}

// A declared panel needs no exit button; another needs one of its own. Since candidatoAPainel asks
// whether it was ever closed, a panel may start to count after its first closing.
bool EhPainel(const QWidget *w) {
    if (!w || w->isWindow() || !candidatoAPainel(w)) return false;
    return w->property(PropPainel).toBool() || !BotoesDeSaida(w).isEmpty();
}

QWidget *PainelDe(const QWidget *controle) {
    // Starts at the parent, so a panel is not its own panel, and the innermost one wins.
    for (QWidget *a = controle ? controle->parentWidget() : nullptr; a && !a->isWindow(); a = a->parentWidget())
        if (EhPainel(a)) return a;
    return nullptr;
}

QList<QWidget *> Paineis(const QWidget *janela) {
    QList<QWidget *> lista;
    if (!janela) return lista;
    for (QWidget *w : janela->findChildren<QWidget *>())
        if (w->window() == janela->window() && EhPainel(w)) lista << w;
    return lista;
}

QList<EntradaCenso> Entradas(const QWidget *escopo) {
    QList<EntradaCenso> lista;
    if (!escopo) return lista;
    // The scope itself may be an input. The const is cast away because Recensear adds a record to
    // widgets not yet registered.
    QList<QWidget *> controles{const_cast<QWidget *>(escopo)};
    controles += escopo->findChildren<QWidget *>();
    for (QWidget *w : controles) {
        // EhEntrada is asked again even for registered widgets: a grid has a record whatever its
        // edit triggers, and is listed while it can be edited.
        if (w->window() != escopo->window() || !EhEntrada(w) || !Recensear(w)) continue;
        if (w->property(PropReserva).toBool() && !Ligada(w)) continue;
        EntradaCenso e;
        e.controle = w;
        e.painel = PainelDe(w);
        e.classe = QLatin1String(w->metaObject()->className());
        e.nome = w->objectName();
        e.especie = EspecieDe(w);
        e.ligada = Ligada(w);
        e.dados = SaoDados(w);
        e.digitada = Digitada(w);
        e.aceitaDigitacao = w->isEnabled() && !SomenteLeitura(w);
        lista << e;
    }
    return lista;
}

}  // namespace zv::ui
