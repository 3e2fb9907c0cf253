// The adding-machine calculator: keys in order, the tape, the total and the percentage, and the
// keys typed into its window.
#include "core/calculadora.h"
#include "support/usuario.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace zv;

namespace {

MaquinaCalculadora Teclas(const QStringList &teclas) {
    MaquinaCalculadora m;
    // A number is typed digit by digit.
    for (const QString &k : teclas)
        for (const QChar c : k) m.Tecla(QString(c));
    return m;
}

TEST(Calculadora, KeysTapeAndTotals) {
    const struct {
        QStringList teclas;
        const char *display;
        double acumulador;
    } casos[] = {
        {{"5", "+", "3", "="}, "8,00", 8},
        {{"5", "+", "+"}, "5", 5},                        // a repeated operator adds once
        {{"5", "+", "3", "-"}, "2", 2},                   // each number goes by the key after it
        {{"10", "+", "3", "-", "2", "="}, "5,00", 5},
        {{"5", "+", "3", "=", "+", "2", "+"}, "10", 10},  // after "=" counting goes on from the total
        {{"200", "+", "10", "%"}, "220,00", 220},
        {{"200", "-", "10", "%"}, "180,00", 180},
        {{"200", "*", "10", "%"}, "20,00", 20},
        {{"1", "2", "3", "4", "+", "1", "="}, "1.235,00", 1235},
    };
    for (const auto &c : casos) {
        const MaquinaCalculadora m = Teclas(c.teclas);
        EXPECT_EQ(m.display, c.display) << c.teclas.join(' ').toStdString();
        EXPECT_DOUBLE_EQ(m.acumulador, c.acumulador) << c.teclas.join(' ').toStdString();
    }
    EXPECT_EQ(Teclas({"5", "+", "3", "="}).bobina, QStringList({"   5", " + 3", " = 8,00", "   "}));
    MaquinaCalculadora m = Teclas({"7"});
    m.Retroceder();
    EXPECT_EQ(m.display, "0");
    m = Teclas({"7", "+"});
    m.Limpar();
    EXPECT_EQ(m.display, "0");
    EXPECT_TRUE(m.bobina.isEmpty());
    EXPECT_EQ(m.acumulador, 0);
}

TEST(Calculadora, TypedKeysAndTheWindow) {
    Calculadora() = MaquinaCalculadora();
    TCalculadora janela;
    teste::Mostrar(&janela);
    teste::Clicar(janela.Edit1);
    teste::Digitar(&janela, "1,.5+2");  // a second decimal mark is ignored
    teste::Tecla(&janela, Qt::Key_Return);
    EXPECT_EQ(janela.HpDisplay->text(), "3,50");
    EXPECT_EQ(janela.HpOperacao->text(), "=");
    teste::Clicar(janela.HpClear);
    EXPECT_EQ(janela.HpDisplay->text(), "0");
    EXPECT_EQ(janela.HpOperacao->text(), "");
}

}  // namespace
