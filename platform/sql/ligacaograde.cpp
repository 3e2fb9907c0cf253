#include "platform/sql/ligacaograde.h"

#include "platform/comum/avisos.h"
#include "platform/sql/edicaocelula.h"

#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/teclasretidas.h"
#include "platform/sql/textorecusado.h"
#include "platform/ui/censo.h"
#include "platform/ui/zvform.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

#include <memory>

namespace zv::sql {

namespace {

constexpr char PropDataset[] = "zvDataset";
constexpr char PropAtivo[] = "zvDatasetAtivo";
constexpr char PropEditor[] = "zvEditorCelula";
constexpr char NomeLigacao[] = "zvLigacaoGrade";

// The window remembers the dataset of the last bound control the user entered.
void seguirFoco() {
    static QPointer<QApplication> seguida;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || seguida == app) return;
    seguida = app;
    QObject::connect(app, &QApplication::focusChanged, app, [](QWidget *, QWidget *novo) {
        if (!novo) return;
        if (Dataset *ds = DatasetDoControle(novo))
            novo->window()->setProperty(PropAtivo, QVariant::fromValue(QPointer<Dataset>(ds)));
    });
}

class Sinal {
public:
    explicit Sinal(int &n) : m_n(n) { ++m_n; }
    ~Sinal() { --m_n; }
    Sinal(const Sinal &) = delete;
    Sinal &operator=(const Sinal &) = delete;

private:
    int &m_n;
};

// Keys a cell editor keeps for itself: what is typed, the caret, copy and paste.
bool teclaDoEditor(QObject *editor, const QKeyEvent *k) {
    const Qt::KeyboardModifiers mods = k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool comando = mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString texto = k->text();
    if (!comando && !texto.isEmpty() && texto.at(0).isPrint()) return true;
    switch (k->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace: return true;
    case Qt::Key_Delete: return !(mods & Qt::ControlModifier);
    case Qt::Key_F4:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // A pick list opens and walks its own items.
        const bool combo = qobject_cast<QComboBox *>(editor) || qobject_cast<QComboBox *>(editor->parent());
        return combo && (k->key() == Qt::Key_F4 || (mods & Qt::AltModifier));
    }
    default: break;
    }
    for (QKeySequence::StandardKey s : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
                                        QKeySequence::Redo, QKeySequence::SelectAll})
        if (k->matches(s)) return true;
    return false;
}

class LigacaoGrade : public QObject {
public:
    LigacaoGrade(QAbstractItemView *grade, DatasetModel *modelo) : QObject(grade), m_grade(grade), m_modelo(modelo) {
        setObjectName(QLatin1String(NomeLigacao));
        m_ds = modelo->dataset();
        Todas().push_back(this);
        // Before the view and its selection model hear of a change of the rows: what they do
        // to the current index then is not the user choosing a row.
        for (auto sinal : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved})
            connect(modelo, sinal, this, [this] { ++m_estrutura; });
        connect(modelo, &QAbstractItemModel::modelAboutToBeReset, this, [this] { ++m_estrutura; });
        connect(modelo, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { ++m_estrutura; });

        QItemSelectionModel *antigo = grade->selectionModel();
        if (grade->model() == modelo) grade->setModel(nullptr);  // the view connects again after us
        grade->setModel(modelo);
        if (antigo && antigo != grade->selectionModel() && antigo->parent() == grade) antigo->deleteLater();
        modelo->SetLigada(true);

        // ... and after them once the rows are in place.
        for (auto sinal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(modelo, sinal, this, [this] { fimEstrutura(); });
        connect(modelo, &QAbstractItemModel::modelReset, this, [this] { fimEstrutura(); });
        connect(modelo, &QAbstractItemModel::layoutChanged, this, [this] { fimEstrutura(); });
        connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &LigacaoGrade::paraDataset);
        if (m_ds) {
            connect(m_ds, &Dataset::currentChanged, this, [this] { paraGrade(); });
            m_ds->LigarControle(this, {[this] { return Pendente(); }, [this] { Entregar(); }, [this] { Descartar(); }});
        }
        grade->viewport()->installEventFilter(this);
        if (auto *t = qobject_cast<QTableView *>(grade)) {
            t->horizontalHeader()->viewport()->installEventFilter(this);
            t->verticalHeader()->viewport()->installEventFilter(this);
            // A title click is the screen's (an order, a search column): the view's own column
            // selection would move the current record to the first row.
            for (auto sinal : {&QHeaderView::sectionPressed, &QHeaderView::sectionEntered})
                QObject::disconnect(t->horizontalHeader(), sinal, t, nullptr);
        }
        AssociarControle(grade, m_ds);
        seguirFoco();
        paraGrade();
    }

    ~LigacaoGrade() override {
        std::erase(Todas(), this);
        if (m_ds) m_ds->DesligarControle(this);
        if (m_modelo) m_modelo->SetLigada(false);
    }

    static LigacaoGrade *Da(const QAbstractItemView *grade) {
        return grade ? dynamic_cast<LigacaoGrade *>(
                           grade->findChild<QObject *>(QLatin1String(NomeLigacao), Qt::FindDirectChildrenOnly))
                     : nullptr;
    }

    static std::vector<LigacaoGrade *> &Todas() {
        static std::vector<LigacaoGrade *> t;
        return t;
    }

    // The field's cell of the current row takes the caret, its editor closed: the keys typed
    // under the refusal that follows go in there as typed, replacing what it shows.
    bool MostrarCampo(const Dataset *ds, const Field *campo) {
        if (!m_grade || !m_modelo || m_ds != ds || !m_grade->isVisible() || m_grade->model() != m_modelo) return false;
        const int linha = m_ds->CurrentViewRow();
        auto *t = qobject_cast<QTableView *>(m_grade.data());
        for (int c = 0; linha >= 0 && c < m_modelo->columnCount(); ++c) {
            if (m_modelo->fieldAt(c) != campo || (t && t->isColumnHidden(c))) continue;
            m_grade->setCurrentIndex(m_modelo->index(linha, c));
            m_grade->setFocus(Qt::OtherFocusReason);
            SelecionarTexto(m_grade);
            return true;
        }
        return false;
    }

    // The cell editor open on the grid, if any.
    QWidget *Editor() const {
        if (!m_grade) return nullptr;
        const QModelIndex i = m_grade->currentIndex();
        QWidget *w = i.isValid() ? m_grade->indexWidget(i) : nullptr;
        if (w && !w->isHidden()) return w;
        for (QObject *o : m_grade->viewport()->children()) {
            auto *e = qobject_cast<QWidget *>(o);
            if (e && e->property(PropEditor).toBool() && !e->isHidden()) return e;
        }
        return nullptr;
    }

    bool Pendente() const {
        QWidget *e = Editor();
        if (!e) return false;
        if (auto *l = qobject_cast<QLineEdit *>(e)) return l->isModified();
        if (auto *c = qobject_cast<QComboBox *>(e)) return c->currentText() != m_grade->currentIndex().data(Qt::EditRole).toString();
        return true;
    }

    void Entregar() {
        const QPointer<QWidget> e(Editor());
        if (!e) return;
        // The view's own slots, as the delegate calls them when the editor loses the focus; the
        // stored value may have reloaded the grid and taken the editor with it.
        guardar(e);
        if (m_grade && e) fechar(e);
    }

    void Descartar() {
        if (QWidget *e = Editor()) fechar(e);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (!m_grade) return false;
        switch (evento->type()) {
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
            if (objeto == m_grade->viewport()) {
                QObject *filho = static_cast<QChildEvent *>(evento)->child();
                if (filho->isWidgetType()) vigiarEditor(static_cast<QWidget *>(filho));
            }
            break;
        case QEvent::KeyPress:
            if (objeto == m_grade->viewport()) {
                // A key the form left to the editor and the editor did not use goes no further.
                if (evento == m_oferecida) {
                    m_oferecida = nullptr;
                    return true;
                }
            } else if (noEditor(objeto)) {
                return teclaNoEditor(objeto, static_cast<QKeyEvent *>(evento));
            }
            break;
        case QEvent::MouseButtonPress:
            // A title click (ordering the grid, say) sees the text typed in the cell.
            if (objeto != m_grade->viewport() && !noEditor(objeto)) Entregar();
            break;
        default: break;
        }
        return false;
    }

private:
    // The cell's value stored as the view's commitData does it, but the editor may go while the
    // value is stored (a message reloads the grid): the view would then touch a freed editor.
    void guardar(const QPointer<QWidget> &editor) {
        const QModelIndex indice = m_grade->currentIndex();
        QAbstractItemDelegate *delegado = indice.isValid() ? m_grade->itemDelegateForIndex(indice) : nullptr;
        if (!editor || !delegado) return;
        editor->removeEventFilter(delegado);
        delegado->setModelData(editor, m_grade->model(), indice);
        if (editor) editor->installEventFilter(delegado);
    }

    void fechar(QWidget *editor) {
        QMetaObject::invokeMethod(m_grade, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }

    void vigiarEditor(QWidget *editor) {
        editor->setProperty(PropEditor, true);
        // Installed again when it is shown: ahead of the delegate's own filter.
        editor->installEventFilter(this);
        for (QWidget *w : editor->findChildren<QWidget *>()) w->installEventFilter(this);
    }

    bool noEditor(QObject *objeto) const {
        for (QObject *o = objeto; o; o = o->parent())
            if (o->parent() == m_grade->viewport()) return o->property(PropEditor).toBool();
        return false;
    }

    // A key in the cell editor is the grid's key first.
    bool teclaNoEditor(QObject *editor, QKeyEvent *k) {
        m_oferecida = nullptr;
        const int tecla = k->key();
        if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) return SairPorTab(tecla == Qt::Key_Tab);
        if (tecla == Qt::Key_Escape) return false;
        QKeyEvent copia(QEvent::KeyPress, tecla, k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(),
                        k->nativeModifiers(), k->text(), k->isAutoRepeat(), k->count());
        QPointer<QAbstractItemView> grade(m_grade);
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // The typed value is in the row before any rule of Enter runs; a value refused on
            // the way keeps the user in the cell, and Enter goes no further (nothing is saved
            // past a refusal).
            const int avisos = AvisosMostrados();
            Entregar();
            if (grade && AvisosMostrados() == avisos) QCoreApplication::sendEvent(grade, &copia);
            return true;
        }
        if (teclaDoEditor(editor, k)) return false;
        const bool usada = QCoreApplication::sendEvent(grade, &copia) && copia.isAccepted();
        if (usada || !grade) return true;
        m_oferecida = k;
        return false;
    }

    // Tab as the delegate does it (the cell stored, then the next one), but the stored value may
    // reload the grid under a message and take the editor with it: then there is none to close.
    bool SairPorTab(bool adiante) {
        const QPointer<QWidget> e(Editor());
        if (!e) return false;
        if (auto *l = qobject_cast<QLineEdit *>(e.data()); l && !l->hasAcceptableInput()) return true;
        guardar(e);
        if (!m_grade || !e) return true;
        QMetaObject::invokeMethod(m_grade, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, e.data()),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, adiante ? QAbstractItemDelegate::EditNextItem
                                                                                    : QAbstractItemDelegate::EditPreviousItem));
        return true;
    }

    void fimEstrutura() {
        if (m_estrutura > 0) --m_estrutura;
        paraGrade();
    }

    int primeiraColuna() const {
        auto *t = qobject_cast<QTableView *>(m_grade.data());
        for (int c = 0; c < m_modelo->columnCount(); ++c)
            if (!t || !t->isColumnHidden(c)) return c;
        return 0;
    }

    // The dataset's row becomes the highlighted one, quietly.
    void paraGrade() {
        if (!m_grade || !m_modelo || !m_ds || m_movendo || m_estrutura || m_grade->model() != m_modelo) return;
        QItemSelectionModel *sm = m_grade->selectionModel();
        if (!sm) return;
        const int linha = m_ds->Active() ? m_ds->CurrentViewRow() : -1;
        const QModelIndex atual = m_grade->currentIndex();
        Sinal s(m_sincronizando);
        if (linha < 0 || linha >= m_modelo->rowCount()) {
            if (atual.isValid()) sm->clearCurrentIndex();
            return;
        }
        if (atual.isValid() && atual.row() == linha) return;
        int coluna = atual.isValid() ? atual.column() : -1;
        auto *t = qobject_cast<QTableView *>(m_grade.data());
        if (coluna < 0 || (t && t->isColumnHidden(coluna))) coluna = primeiraColuna();
        m_grade->setCurrentIndex(m_modelo->index(linha, coluna));
    }

    // The row the user chose becomes the dataset's; the row left is written by that move.
    void paraDataset(const QModelIndex &atual) {
        if (m_sincronizando || m_estrutura || m_movendo || !m_ds || !m_ds->Active() || !atual.isValid()) return;
        if (atual.row() == m_ds->CurrentViewRow()) return;
        const QPersistentModelIndex alvo(atual);
        // A register's other record asks first about what is typed in the row left.
        if (ui::PerguntaAoSairDaLinha(m_ds) && ui::ZvForm::LinhaDigitada(m_ds))
            if (auto *form = qobject_cast<ui::ZvForm *>(m_grade->window())) {
                bool seguir = false;
                {
                    Sinal s(m_movendo);
                    try {
                        seguir = form->ResolverDigitados();
                    } catch (const EAbort &) {
                    }
                }
                if (!seguir) {
                    paraGrade();
                    QTimer::singleShot(0, this, [this] { selecionarAtual(); });
                    return;
                }
            }
        bool movido = false;
        // Keys typed while the row left is refused (or asked about) are the user's text: they
        // land after the answer, in the field the refusal put the focus on.
        auto retencao = std::make_unique<TeclasSobPergunta>(m_grade);
        {
            Sinal s(m_movendo);
            try {
                m_ds->CheckBrowseMode();  // may take a row out (a new row left empty)
                if (alvo.isValid() && alvo.row() != m_ds->CurrentViewRow()) m_ds->SetRecNo(alvo.row() + 1);
                movido = alvo.isValid() && alvo.row() == m_ds->CurrentViewRow();
            } catch (const EAbort &) {
            } catch (const std::exception &e) {
                ReportError(QString::fromUtf8(e.what()));
            }
        }
        paraGrade();
        if (!retencao->retidas.empty())
            EntregarAoFimDoEvento(std::move(retencao), this,
                                  [janela = QPointer<QWidget>(m_grade->window())](auto teclas) {
                                      EntregarAoFoco(janela, std::move(teclas));
                                  });
        retencao.reset();
        if (movido && m_modelo) Q_EMIT m_modelo->userRowChanged(m_ds->CurrentViewRow());
        // A refused move: the view selects the clicked cell after this returns, so the row kept
        // is selected again once it has, else the grid paints one row and acts on another.
        else if (!movido) QTimer::singleShot(0, this, [this] { selecionarAtual(); });
    }

    void selecionarAtual() {
        if (!m_grade || !m_grade->selectionModel() || m_grade->model() != m_modelo) return;
        const QModelIndex atual = m_grade->currentIndex();
        if (!atual.isValid() || m_grade->selectionModel()->isSelected(atual)) return;
        Sinal s(m_sincronizando);
        QItemSelectionModel::SelectionFlags como = QItemSelectionModel::ClearAndSelect;
        if (m_grade->selectionBehavior() == QAbstractItemView::SelectRows) como |= QItemSelectionModel::Rows;
        m_grade->selectionModel()->setCurrentIndex(atual, como);
    }

    QPointer<QAbstractItemView> m_grade;
    QPointer<DatasetModel> m_modelo;
    QPointer<Dataset> m_ds;
    int m_sincronizando = 0, m_movendo = 0, m_estrutura = 0;
    const QEvent *m_oferecida = nullptr;
};

}  // namespace

void InstalarCamposEmBrancoNaGrade() {
    DefinirMostrarCampoEmBranco([](Dataset *ds, Field *campo) {
        for (LigacaoGrade *l : LigacaoGrade::Todas())
            if (l->MostrarCampo(ds, campo)) return;
    });
}

DatasetModel *LigarGrade(QAbstractItemView *grade, DatasetModel *modelo, QAbstractItemDelegate *delegado) {
    if (!grade || !modelo) return modelo;
    delete LigacaoGrade::Da(grade);
    if (delegado) grade->setItemDelegate(delegado);
    else if (!qobject_cast<DatasetDelegate *>(grade->itemDelegate())) grade->setItemDelegate(new DatasetDelegate(grade));
    new LigacaoGrade(grade, modelo);
    return modelo;
}

DatasetModel *LigarGrade(QAbstractItemView *grade, Dataset *dataset, QAbstractItemDelegate *delegado) {
    if (!grade || !dataset) return nullptr;
    auto *modelo = qobject_cast<DatasetModel *>(grade->model());
    if (!modelo || modelo->dataset() != dataset) modelo = new DatasetModel(dataset, grade);
    return LigarGrade(grade, modelo, delegado);
}

void ConcluirEdicaoCelula(QAbstractItemView *grade) {
    if (!grade) return;
    if (LigacaoGrade *l = LigacaoGrade::Da(grade)) return l->Entregar();
    QWidget *editor = grade->indexWidget(grade->currentIndex());
    if (!editor) return;
    QMetaObject::invokeMethod(grade, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, editor));
    QMetaObject::invokeMethod(grade, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

void AssociarControle(QWidget *controle, Dataset *dataset) {
    if (!controle) return;
    controle->setProperty(PropDataset, QVariant::fromValue(QPointer<Dataset>(dataset)));
    seguirFoco();
}

Dataset *DatasetDoControle(const QWidget *controle) {
    for (const QWidget *w = controle; w; w = w->parentWidget()) {
        const QVariant v = w->property(PropDataset);
        if (v.isValid())
            if (Dataset *ds = v.value<QPointer<Dataset>>()) return ds;
        if (w->isWindow()) break;
    }
    return nullptr;
}

Dataset *DatasetAtivo(const QWidget *janela, Dataset *padrao) {
    if (!janela) return padrao;
    const QWidget *w = janela->window();
    if (Dataset *ds = DatasetDoControle(w->focusWidget())) return ds;
    Dataset *ds = w->property(PropAtivo).value<QPointer<Dataset>>();
    return ds ? ds : padrao;
}

QList<Dataset *> DatasetsDaJanela(const QWidget *janela) {
    QList<Dataset *> lista;
    if (!janela) return lista;
    const QWidget *w = janela->window();
    if (Dataset *ds = DatasetAtivo(w)) lista << ds;
    QList<const QWidget *> controles{w};
    // A window it owns (a look-up list) keeps its own datasets.
    for (const QWidget *c : w->findChildren<QWidget *>())
        if (c->window() == w) controles << c;
    for (const QWidget *c : controles) {
        const QVariant v = c->property(PropDataset);
        Dataset *ds = v.isValid() ? v.value<QPointer<Dataset>>().data() : nullptr;
        if (ds && !lista.contains(ds)) lista << ds;
    }
    return lista;
}

bool EmEdicao(const Dataset *dataset) {
    if (!dataset || !dataset->Active()) return false;
    const DatasetState e = dataset->State();
    return e == DatasetState::Edit || e == DatasetState::Insert || dataset->TextoPendente();
}

QWidget *ControleEmFoco(const QWidget *janela) {
    QWidget *foco = janela ? janela->window()->focusWidget() : QApplication::focusWidget();
    for (QWidget *w = foco; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget *pai = w->parentWidget();
        auto *grade = qobject_cast<QAbstractItemView *>(pai ? pai->parentWidget() : nullptr);
        if (grade && pai == grade->viewport()) return grade;
    }
    return foco;
}

void IrParaPrimeiraColuna(QAbstractItemView *grade, Dataset *dataset) {
    if (!grade) return;
    auto *tabela = qobject_cast<QTableView *>(grade);
    if (auto *m = grade->model(); m && dataset && dataset->CurrentViewRow() >= 0) {
        const int linha = dataset->CurrentViewRow();
        int coluna = 0;
        for (int c = 0; c < m->columnCount(); ++c)
            if (!(tabela && tabela->isColumnHidden(c)) && (m->flags(m->index(linha, c)) & Qt::ItemIsEditable)) {
                coluna = c;
                break;
            }
        grade->setCurrentIndex(m->index(linha, coluna));
    }
    grade->setFocus();
}

}  // namespace zv::sql
