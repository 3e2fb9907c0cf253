// The test support's hands: each helper delivers input where real input goes, one case per way
// the window system decides it (a modal window, an open popup, a covering widget, the active
// window, a double click, Return and Tab, an input method's commit).
#include "support/usuario.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace zv::teste;

namespace {

// A form of the usual controls; counts its button's clicks and the key presses its fields get.
struct Bancada : QWidget {
    // The fields are created in the order Tab visits them, Campo and then Outro; the case that
    // types a tab relies on this. Every control has the form as parent and is freed with it.
    Bancada() {
        auto *l = new QVBoxLayout(this);
        Campo = new QLineEdit(this);
        Campo->setObjectName(QStringLiteral("Campo"));
        Outro = new QLineEdit(this);
        Outro->setObjectName(QStringLiteral("Outro"));
        Memo = new QPlainTextEdit(this);
        Lista = new QComboBox(this);
        Lista->addItems({QStringLiteral("Bairro"), QStringLiteral("Centro")});
        Bt = new QPushButton(QStringLiteral("Gravar"), this);
        // The cases call ClicarBotao both with this object name and with the caption "Gravar", so
        // changing either one affects them.
        Bt->setObjectName(QStringLiteral("BtGravar"));
        for (QWidget *w : {static_cast<QWidget *>(Campo), static_cast<QWidget *>(Outro), static_cast<QWidget *>(Memo),
                           static_cast<QWidget *>(Lista), static_cast<QWidget *>(Bt)})
            l->addWidget(w);
        connect(Bt, &QPushButton::clicked, this, [this] { ++cliques; });
        // Only Campo is watched, so keys that reach the other controls are not counted.
        Campo->installEventFilter(this);
        resize(300, 300);
    }
    // Returning false lets the event carry on to the field; returning true would swallow it and
    // nothing would be typed.
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::KeyPress) ++teclasNoCampo;
        return false;
    }
    QLineEdit *Campo, *Outro;
    QPlainTextEdit *Memo;
    QComboBox *Lista;
    QPushButton *Bt;
    int cliques = 0;
    // Tells typed keys from committed text: "ã" must leave it at 0, and "ço" then brings it to 2,
    // one press for each letter.
    int teclasNoCampo = 0;
};

// The steps get a form that is already shown, with its counters at zero.
struct Caso {
    const char *nome;
    std::function<void(Bancada &)> passos;
};

}  // namespace

TEST(MaosDoUsuario, CadaEntradaVaiOndeAEntradaRealVai) {
    const Caso casos[] = {
        {"a click under a modal dialog is dropped; the keys go to the dialog",
         [](Bancada &f) {
             QDialog d(&f);
             auto *campo = new QLineEdit(&d);
             new QVBoxLayout(&d);
             d.layout()->addWidget(campo);
             // Must be set before the dialog is shown, since changing modality on a visible window
             // has no effect until it is shown again.
             d.setModal(true);
             Mostrar(&d);
             ClicarBotao(&f, QStringLiteral("BtGravar"));
             EXPECT_EQ(f.cliques, 0);
             // Names the form on purpose: the text has to land in the dialog's field, as the
             // dialog holds the keyboard.
             Digitar(&f, QStringLiteral("xyz"));
             EXPECT_EQ(campo->text(), QStringLiteral("xyz"));
             EXPECT_EQ(f.Campo->text(), QString());
         }},
        {"a click with a list open only closes the list",
         [](Bancada &f) {
             Clicar(f.Lista);
             // ASSERT returns from this lambda only, so a list that fails to open ends this case
             // and the remaining ones still run.
             ASSERT_TRUE(f.Lista->view()->isVisible());
             Clicar(f.Bt);
             EXPECT_EQ(f.cliques, 0);
             EXPECT_FALSE(f.Lista->view()->isVisible());
             // The same click now counts, which proves the first was spent on closing the list and
             // the button itself works.
             Clicar(f.Bt);
             EXPECT_EQ(f.cliques, 1);
         }},
        {"Esc with a menu open closes the menu, not the form's control",
         [](Bancada &f) {
             QMenu menu(&f);
             menu.addAction(QStringLiteral("Excluir"));
             menu.popup(f.mapToGlobal(QPoint(10, 10)));
             // popup returns at once, unlike exec, so pending events are run before the menu is
             // checked.
             Processar();
             ASSERT_TRUE(menu.isVisible());
             Clicar(f.Campo);
             EXPECT_FALSE(menu.isVisible());
             menu.popup(f.mapToGlobal(QPoint(10, 10)));
             Processar();
             Esc(&f);
             EXPECT_FALSE(menu.isVisible());
             EXPECT_TRUE(f.isVisible());
         }},
        {"a covered button is not pressed",
         [](Bancada &f) {
             auto *capa = new QFrame(&f);
             // The frame is in no layout, so it keeps this geometry; both are children of the form
             // and share its coordinates.
             capa->setGeometry(f.Bt->geometry());
             capa->show();
             capa->raise();
             ClicarBotao(&f, QStringLiteral("Gravar"));
             EXPECT_EQ(f.cliques, 0);
         }},
        {"keys go to the active window, not to the one the test names",
         [](Bancada &f) {
             Clicar(f.Campo);
             // Has no parent, so it is a window of its own and takes activation from the form when
             // shown.
             QLineEdit outra;
             Mostrar(&outra);
             Digitar(&f, QStringLiteral("km"));
             EXPECT_EQ(outra.text(), QStringLiteral("km"));
             EXPECT_EQ(f.Campo->text(), QString());
             Clicar(f.Campo);
             Digitar(&f, QStringLiteral("km"));
             EXPECT_EQ(f.Campo->text(), QStringLiteral("km"));
         }},
        {"a double click is two clicks and leaves the button up",
         [](Bancada &f) {
             ClicarDuasVezes(f.Bt);
             EXPECT_EQ(f.cliques, 2);
             // A press without its matching release would leave the button down; the typing that
             // follows checks that input still reaches another field.
             EXPECT_FALSE(f.Bt->isDown());
             Clicar(f.Campo);
             Digitar(&f, QStringLiteral("a"));
             EXPECT_EQ(f.Campo->text(), QStringLiteral("a"));
         }},
        {"a newline in a memo is a line break; a tab in a field moves the focus",
         [](Bancada &f) {
             Clicar(f.Memo);
             Digitar(&f, QStringLiteral("um\ndois"));
             EXPECT_EQ(f.Memo->toPlainText(), QStringLiteral("um\ndois"));
             Clicar(f.Campo);
             Digitar(&f, QStringLiteral("a\tb"));
             EXPECT_EQ(f.Campo->text(), QStringLiteral("a"));
             EXPECT_EQ(f.Outro->text(), QStringLiteral("b"));
             EXPECT_EQ(QApplication::focusWidget(), f.Outro);
         }},
        {"a character outside the basic plane is typed whole",
         [](Bancada &f) {
             Clicar(f.Campo);
             // This character takes two UTF-16 units in a QString, so sending one unit per key
             // press would split it.
             Digitar(&f, QStringLiteral("a\U0001F600b"));
             EXPECT_EQ(f.Campo->text(), QStringLiteral("a\U0001F600b"));
         }},
        {"a dead-key accent lands as the input method's commit, with no key press",
         [](Bancada &f) {
             Clicar(f.Campo);
             DigitarComAcentos(&f, QStringLiteral("ã"));
             EXPECT_EQ(f.Campo->text(), QStringLiteral("ã"));
             EXPECT_EQ(f.teclasNoCampo, 0);
             DigitarComAcentos(&f, QStringLiteral("ço"));
             EXPECT_EQ(f.Campo->text(), QStringLiteral("ãço"));
             EXPECT_EQ(f.teclasNoCampo, 2);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new form per case keeps clicks, text and focus from carrying over; it is destroyed
        // before the next one is built.
        auto f = std::make_unique<Bancada>();
        Mostrar(f.get());
        c.passos(*f);
    }
}
