#include "support/usuario.h"

#include "platform/sql/gridmodel.h"

#include <QtCore/QPointer>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>

namespace zv::teste {

namespace {

QString semAtalho(QString texto) { return texto.remove(QLatin1Char('&')); }

QPoint centroDaCelula(QAbstractItemView *grade, int linha, int coluna) {
    const QModelIndex i = grade->model()->index(linha, coluna);
    grade->scrollTo(i);
    return grade->visualRect(i).center();
}

int colunaOuAtual(const QAbstractItemView *grade, int coluna) {
    if (coluna >= 0) return coluna;
    if (grade->currentIndex().isValid()) return grade->currentIndex().column();
    auto *t = qobject_cast<const QTableView *>(grade);
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        if (!t || !t->isColumnHidden(c)) return c;
    return 0;
}

int colunaPedida(const QAbstractItemView *grade, const QString &nome) {
    const int c = ColunaDe(grade, nome);
    if (c < 0) ADD_FAILURE() << "column not in the grid " << grade->objectName().toStdString() << ": " << nome.toStdString();
    return c;
}

QWidget *alvoDasTeclas(QWidget *janela) {
    QWidget *foco = QApplication::focusWidget();
    if (foco && foco->window() == janela->window()) return foco;
    if (QWidget *f = janela->window()->focusWidget()) return f;
    return janela;
}

// A window that shows and hides itself (a "wait" notice) leaves no window active here, where a
// desktop's window manager hands the activation back: a user's click or key goes to his window.
// Events run while it waits, so a timer of the test may close a window that frees itself: false
// when the control is gone (QTest::qWaitForWindowActive would read the freed window).
bool ativarSeNenhuma(QWidget *controle) {
    const QPointer<QWidget> alvo(controle);
    const QPointer<QWidget> janela(controle->window());
    if (QApplication::activeWindow() || !janela->isVisible()) return true;
    janela->activateWindow();
    if (!QTest::qWaitFor([&] { return !janela || janela->isActiveWindow(); }, 1000) && janela)
        QApplication::setActiveWindow(janela);
    return !alvo.isNull();
}

}  // namespace

void Processar() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Mostrar(QWidget *janela) {
    janela->show();
    // The window system's focus window too: shortcuts and mnemonics look there.
    janela->activateWindow();
    if (!QTest::qWaitForWindowActive(janela, 2000)) QApplication::setActiveWindow(janela->window());
    Processar();
}

int ColunaDe(const QAbstractItemView *grade, const QString &campoOuTitulo) {
    const QAbstractItemModel *m = grade->model();
    for (int c = 0; m && c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal, sql::DatasetModel::FieldNameRole).toString().compare(campoOuTitulo, Qt::CaseInsensitive) == 0)
            return c;
    for (int c = 0; m && c < m->columnCount(); ++c)
        if (semAtalho(m->headerData(c, Qt::Horizontal).toString()) == semAtalho(campoOuTitulo)) return c;
    return -1;
}

void ClicarCelula(QAbstractItemView *grade, int linha, int coluna) {
    coluna = colunaOuAtual(grade, coluna);
    if (!ativarSeNenhuma(grade)) return;
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, centroDaCelula(grade, linha, coluna));
    Processar();
}

void ClicarCelula(QAbstractItemView *grade, int linha, const QString &coluna) {
    ClicarCelula(grade, linha, colunaPedida(grade, coluna));
}

void ClicarDuasVezes(QAbstractItemView *grade, int linha, int coluna) {
    coluna = colunaOuAtual(grade, coluna);
    const QPoint p = centroDaCelula(grade, linha, coluna);
    if (!ativarSeNenhuma(grade)) return;
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    Processar();
}

void ClicarDuasVezes(QAbstractItemView *grade, int linha, const QString &coluna) {
    ClicarDuasVezes(grade, linha, colunaPedida(grade, coluna));
}

void ClicarTitulo(QAbstractItemView *grade, int coluna) {
    auto *t = qobject_cast<QTableView *>(grade);
    if (!t) {
        ADD_FAILURE() << "a grid without titles";
        return;
    }
    QHeaderView *h = t->horizontalHeader();
    if (!ativarSeNenhuma(h)) return;
    const QPoint p(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    Processar();
}

QWidget *EditorAberto(const QAbstractItemView *grade) {
    if (QWidget *e = grade->indexWidget(grade->currentIndex()); e && !e->isHidden()) return e;
    for (QObject *o : grade->viewport()->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !w->isHidden() && w->focusPolicy() != Qt::NoFocus) return w;
    }
    return nullptr;
}

QWidget *DigitarNaCelula(QAbstractItemView *grade, int linha, int coluna, const QString &texto) {
    coluna = colunaOuAtual(grade, coluna);
    const QModelIndex celula = grade->model()->index(linha, coluna);
    const bool jaDestacada = grade->currentIndex() == celula && grade->selectionModel() &&
                             grade->selectionModel()->isSelected(celula);
    ClicarCelula(grade, linha, coluna);
    // A click on the cell already highlighted opens its editor once the double-click time is
    // over; until then the view takes no other way in (F2 included).
    bool aberto = EditorAberto(grade) != nullptr;
    if (!aberto && jaDestacada && (grade->editTriggers() & QAbstractItemView::SelectedClicked))
        aberto = QTest::qWaitFor([grade] { return EditorAberto(grade) != nullptr; }, QApplication::doubleClickInterval() + 200);
    if (!aberto) {
        if (grade->editTriggers() & QAbstractItemView::EditKeyPressed) Tecla(grade, Qt::Key_F2);
        else ClicarDuasVezes(grade, linha, coluna);
    }
    QWidget *editor = EditorAberto(grade);
    if (!editor) {
        ADD_FAILURE() << "no cell editor opened at " << linha << "," << coluna;
        return nullptr;
    }
    Tecla(grade, Qt::Key_A, Qt::ControlModifier);
    Digitar(grade, texto);
    return EditorAberto(grade);
}

QWidget *DigitarNaCelula(QAbstractItemView *grade, int linha, const QString &coluna, const QString &texto) {
    return DigitarNaCelula(grade, linha, colunaPedida(grade, coluna), texto);
}

void Tecla(QWidget *janela, int tecla, Qt::KeyboardModifiers modificadores) {
    // The key may close a window that frees itself: everything after it checks the window is alive.
    QPointer<QWidget> topo = janela->window();
    if (!ativarSeNenhuma(janela)) return;
    QTest::keyClick(alvoDasTeclas(janela), Qt::Key(tecla), modificadores);
    Processar();
    // A button's mnemonic (Alt+letter) presses it and clicks a moment later.
    const auto apertados = [&topo] {
        if (!topo) return false;
        for (QAbstractButton *b : topo->findChildren<QAbstractButton *>())
            if (b->isDown()) return true;
        return false;
    };
    if (apertados() && !QTest::qWaitFor([&] { return !apertados(); }, 1000))
        ADD_FAILURE() << "a button pressed by its mnemonic was never released";
    Processar();
}

void Esc(QWidget *janela) { Tecla(janela, Qt::Key_Escape); }

void Digitar(QWidget *janela, const QString &texto) {
    if (!ativarSeNenhuma(janela)) return;
    for (QChar c : texto) {
        QWidget *alvo = alvoDasTeclas(janela);
        const Qt::Key tecla = c.isLetter() ? Qt::Key(c.toUpper().unicode()) : Qt::Key(c.unicode());
        QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QSpontaneKeyEvent::setSpontaneous(&aperta);
        QSpontaneKeyEvent::setSpontaneous(&solta);
        QApplication::sendEvent(alvo, &aperta);
        QApplication::sendEvent(alvo, &solta);
    }
    Processar();
}

void Clicar(QWidget *controle) {
    if (!ativarSeNenhuma(controle)) return;
    QTest::mouseClick(controle, Qt::LeftButton);
    Processar();
}

void TrocarAba(QTabWidget *abas, int indice) {
    QTabBar *barra = abas->tabBar();
    if (!ativarSeNenhuma(barra)) return;
    QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(indice).center());
    Processar();
}

void TrocarAba(QTabWidget *abas, const QString &legenda) {
    for (int i = 0; i < abas->count(); ++i)
        if (semAtalho(abas->tabText(i)) == semAtalho(legenda)) return TrocarAba(abas, i);
    ADD_FAILURE() << "no tab " << legenda.toStdString();
}

void ClicarBotao(QWidget *janela, const QString &nomeOuLegenda) {
    const QString legenda = semAtalho(nomeOuLegenda);
    for (QAbstractButton *b : janela->window()->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || !b->isEnabled()) continue;
        if (b->objectName() != nomeOuLegenda && semAtalho(b->text()) != legenda) continue;
        if (!ativarSeNenhuma(b)) return;
        QTest::mouseClick(b, Qt::LeftButton);
        Processar();
        return;
    }
    ADD_FAILURE() << "no visible, enabled button " << nomeOuLegenda.toStdString();
}

QString TextoCelula(const QAbstractItemView *grade, int linha, int coluna) {
    return grade->model()->index(linha, coluna).data(Qt::DisplayRole).toString();
}

QString TextoCelula(const QAbstractItemView *grade, int linha, const QString &coluna) {
    return TextoCelula(grade, linha, colunaPedida(grade, coluna));
}

int LinhaDestacada(const QAbstractItemView *grade) {
    return grade->currentIndex().isValid() ? grade->currentIndex().row() : -1;
}

void ClicarNo(QTreeWidget *arvore, QTreeWidgetItem *no) {
    for (QTreeWidgetItem *pai = no->parent(); pai; pai = pai->parent()) pai->setExpanded(true);
    arvore->scrollToItem(no);
    // The shown part of the node: a wide one runs past the tree's edge.
    const QRect r = arvore->visualItemRect(no).intersected(arvore->viewport()->rect());
    if (!r.isValid()) {
        ADD_FAILURE() << "node not shown: " << no->text(0).toStdString();
        return;
    }
    if (!ativarSeNenhuma(arvore)) return;
    QTest::mouseClick(arvore->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    Processar();
}

void Escolher(QComboBox *combo, const QString &texto) {
    const int i = combo->findText(texto);
    if (i < 0) {
        ADD_FAILURE() << "no item " << texto.toStdString() << " in " << combo->objectName().toStdString();
        return;
    }
    // Opened by a click on its arrow (an editable combo's edit takes a click for itself).
    QStyleOptionComboBox opcao;
    opcao.initFrom(combo);
    opcao.editable = combo->isEditable();
    const QRect seta = combo->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxArrow, combo);
    if (!ativarSeNenhuma(combo)) return;
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, seta.isValid() ? seta.center() : combo->rect().center());
    Processar();
    QAbstractItemView *lista = combo->view();
    if (!lista->isVisible()) {
        ADD_FAILURE() << "the list of " << combo->objectName().toStdString() << " did not open";
        return;
    }
    // Keys in the open list: to its top, down to the item, Enter. A click on the item may come
    // within the double-click time of the opening one, which the list ignores.
    QTest::keyClick(lista, Qt::Key_Home);
    for (int k = 0; k < i; ++k) QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    Processar();
}

void ClicarDuasVezes(QWidget *controle) {
    if (!ativarSeNenhuma(controle)) return;
    QTest::mouseClick(controle, Qt::LeftButton);
    QTest::mouseDClick(controle, Qt::LeftButton);
    Processar();
}

void ClicarCaixa(QWidget *caixa) {
    QStyleOptionButton opcao;
    opcao.initFrom(caixa);
    const bool radio = qobject_cast<QRadioButton *>(caixa);
    const QRect r = caixa->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                                   &opcao, caixa);
    if (!ativarSeNenhuma(caixa)) return;
    QTest::mouseClick(caixa, Qt::LeftButton, Qt::NoModifier, r.center());
    Processar();
}

void EscolherNoCombo(QComboBox *combo, const QString &texto) {
    if (combo->isEditable()) return DigitarNoCampo(combo->lineEdit(), texto);
    Escolher(combo, texto);
}

void DigitarNoCampo(QWidget *edit, const QString &texto) {
    Clicar(edit);
    Tecla(edit, Qt::Key_A, Qt::ControlModifier);
    if (texto.isEmpty()) Tecla(edit, Qt::Key_Delete);
    else Digitar(edit, texto);
}

void AbrirPaginasDe(QWidget *controle) {
    QList<std::pair<QTabWidget *, int>> abas;
    for (QWidget *w = controle; w; w = w->parentWidget())
        if (auto *t = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (const int i = t->indexOf(w); i >= 0) abas.prepend({t, i});
    for (const auto &[t, i] : abas)
        if (t->currentIndex() != i) TrocarAba(t, i);
}

}  // namespace zv::teste

namespace zv::teste {

namespace {
QWindow *janelaDe(QWidget *controle) {
    QWidget *janela = controle->window();
    if (!janela->windowHandle()) janela->winId();
    return janela->windowHandle();
}
}  // namespace

// The offscreen screen is smaller than the forms: the window system's part (a modal window
// blocks the rest) is asked first, then the click lands on the control itself.
void ClicarPelaJanela(QWidget *controle) {
    if (RecebeEntrada(controle->window())) Clicar(controle);
}

void ClicarDuasVezesPelaJanela(QWidget *controle, QPoint ponto) {
    if (!RecebeEntrada(controle->window())) return;
    QTest::mouseClick(controle, Qt::LeftButton, Qt::NoModifier, ponto);
    QTest::mouseDClick(controle, Qt::LeftButton, Qt::NoModifier, ponto);
    Processar();
}

void TeclaPelaJanela(QWidget *janela, int tecla) {
    if (RecebeEntrada(janela->window())) Tecla(janela, tecla);
}

bool RecebeEntrada(QWidget *janela) {
    // A mouse move reaches the window unless a modal window blocks it.
    struct Escuta : QObject {
        bool chegou = false;
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::MouseMove) chegou = true;
            return false;
        }
    } escuta;
    QWindow *w = janelaDe(janela);
    w->installEventFilter(&escuta);
    // A move to where the pointer already is counts for nothing: each probe moves it.
    static int vez = 0;
    QTest::mouseMove(w, QPoint(2 + vez++ % 2, 2));
    Processar();
    w->removeEventFilter(&escuta);
    return escuta.chegou;
}

}  // namespace zv::teste
