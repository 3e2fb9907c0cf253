#pragma once
// A user at the editor's grid: clicks a cell, types into the cell editor it opens, presses keys
// wherever the focus is, clicks buttons and tabs.
#include "platform/base/eabort.h"
#include "platform/sql/gridmodel.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

namespace zv::teste {

// A silent cancel ends the handler, as the program's event loop does with it.
inline void ClicarEm(QWidget *alvo, QPoint ponto, bool duplo = false) {
    try {
        if (duplo) QTest::mouseDClick(alvo, Qt::LeftButton, Qt::NoModifier, ponto);
        else QTest::mouseClick(alvo, Qt::LeftButton, Qt::NoModifier, ponto);
    } catch (const EAbort &) {
    }
}

inline void Clicar(QAbstractButton *botao) { ClicarEm(botao, botao->rect().center()); }

inline void ClicarAba(QTabWidget *paginas, QWidget *pagina) {
    QTabBar *barra = paginas->tabBar();
    ClicarEm(barra, barra->tabRect(paginas->indexOf(pagina)).center());
}

// The key goes where a person's key would go: the focused widget of the window, after the
// window's shortcuts (the buttons' Alt letters) had their chance.
inline void Tecla(QWidget *janela, int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &texto = {}) {
    QWidget *alvo = QApplication::focusWidget();
    if (!alvo || alvo->window() != janela->window()) alvo = janela;
    if (!texto.isEmpty()) {
        QTest::sendKeyEvent(QTest::Press, alvo, Qt::Key(tecla), texto, mods);
        if (QWidget *depois = QApplication::focusWidget()) alvo = depois;
        QTest::sendKeyEvent(QTest::Release, alvo, Qt::Key(tecla), texto, mods);
    } else {
        QTest::keyClick(alvo, Qt::Key(tecla), mods);
        // A button's Alt letter clicks it as a person sees it, a moment later.
        if (mods & Qt::AltModifier) QTest::qWait(150);
    }
}

class GradeUsuario {
public:
    explicit GradeUsuario(QTableView *grade) : m_grade(grade) {}

    int Coluna(const char *campo) const {
        auto *m = qobject_cast<sql::DatasetModel *>(m_grade->model());
        return m ? m->columnOf(QString::fromLatin1(campo)) : -1;
    }
    bool ClicarCelula(int linha, const char *campo) {
        const int c = Coluna(campo);
        if (c < 0 || !m_grade->model() || linha >= m_grade->model()->rowCount()) return false;
        const QModelIndex i = m_grade->model()->index(linha, c);
        m_grade->scrollTo(i);
        ClicarEm(m_grade->viewport(), m_grade->visualRect(i).center());
        return m_grade->currentIndex() == i;
    }
    void ClicarTitulo(const char *campo) {
        QHeaderView *h = m_grade->horizontalHeader();
        const int c = Coluna(campo);
        ClicarEm(h->viewport(), QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
    }
    // The cell's editor opened with F2, its text replaced by the characters typed.
    void Digitar(const QString &texto) {
        if (!Editor()) Tecla(m_grade, Qt::Key_F2);
        Tecla(m_grade, Qt::Key_A, Qt::ControlModifier);
        for (const QChar ch : texto) Tecla(m_grade, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
    }
    QString Texto(int linha, const char *campo) const {
        return m_grade->model()->index(linha, Coluna(campo)).data(Qt::DisplayRole).toString();
    }
    // The open cell editor, or none.
    QWidget *Editor() const { return m_grade->indexWidget(m_grade->currentIndex()); }
    QString TextoEditor() const {
        QWidget *e = Editor();
        if (auto *l = qobject_cast<QLineEdit *>(e)) return l->text();
        if (auto *c = qobject_cast<QComboBox *>(e)) return c->currentText();
        return QString();
    }

private:
    QTableView *m_grade;
};

}  // namespace zv::teste
