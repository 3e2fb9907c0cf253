// The on-screen keyboard: when it opens, what it writes back, and the password entry.
#include "core/teclado.h"
#include "core/variaveis.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// Every modal show of the keyboard runs `passos`.
class Teclado : public ::testing::Test {
protected:
    void SetUp() override {
        touch = UsoTouchScreen;
        executor = ui::ZvForm::DefinirExecutorModal([this](ui::ZvForm *f) {
            auto *t = qobject_cast<TGeralTeclado *>(f);
            ++abertos;
            if (t) {
                titulo = t->windowTitle();
                if (passos) passos(t);
            }
            return f->result();
        });
    }
    void TearDown() override {
        ui::ZvForm::DefinirExecutorModal(executor);
        UsoTouchScreen = touch;
    }
    bool touch = false;
    ui::ZvForm::ExecutorModal executor;
    std::function<void(TGeralTeclado *)> passos;
    int abertos = 0;
    QString titulo;
};

TEST_F(Teclado, OpensOnlyOnTouchScreensOrWhenForcedAndNeverOnACombo) {
    QLineEdit edicao;
    QComboBox combo;
    UsoTouchScreen = false;
    EXPECT_FALSE(AbrirTeclado(&edicao, 0, 0, "N", "", ""));
    EXPECT_FALSE(AbrirTeclado(&edicao, 0, 0, "N", "s", ""));  // only "S" forces
    EXPECT_EQ(abertos, 0);
    UsoTouchScreen = true;
    EXPECT_FALSE(AbrirTeclado(&combo, 0, 0, "A", "S", ""));
    EXPECT_EQ(abertos, 0);
    EXPECT_FALSE(AbrirTeclado(&edicao, 0, 0, "A", "", ""));  // opened, closed without confirming
    EXPECT_EQ(abertos, 1);
}

TEST_F(Teclado, ConfirmedTextIsWrittenEscLeavesTheField) {
    QLineEdit senha;
    senha.setEchoMode(QLineEdit::Password);
    senha.setText("velha");
    passos = [](TGeralTeclado *t) {
        EXPECT_TRUE(t->PnLetras->isVisibleTo(t));
        EXPECT_FALSE(t->PnNumeros->isVisibleTo(t));
        EXPECT_EQ(t->MemoTexto->echoMode(), QLineEdit::Password);
        for (const char *k : {"S", "3", "G", "R"}) t->Tecla(QString::fromLatin1(k));
        t->LetraSiga->click();
    };
    EXPECT_TRUE(AbrirTeclado(&senha, 0, 0, "A", "S", "senha"));
    EXPECT_EQ(titulo, "Teclado");
    EXPECT_EQ(senha.text(), "S3GR");

    passos = [](TGeralTeclado *t) {
        t->Tecla("9");
        t->LetraSaida->click();
    };
    EXPECT_FALSE(AbrirTeclado(&senha, 0, 0, "A", "S", "senha"));
    EXPECT_EQ(senha.text(), "S3GR");

    // The numeric pad, captioned after the field's hint.
    QLineEdit quantidade;
    quantidade.setToolTip("QUANTIDADE VENDIDA");
    passos = [](TGeralTeclado *t) {
        EXPECT_TRUE(t->PnNumeros->isVisibleTo(t));
        t->Tecla("1");
        t->Tecla("2");
        t->ImagemLimparNumero->click();
        t->Tecla("7");
        t->Tecla(",");
        t->Tecla("5");
        t->NumeroSiga->click();
    };
    EXPECT_TRUE(AbrirTeclado(&quantidade, 0, 0, "N", "S", ""));
    EXPECT_EQ(titulo, "Digite Quantidade Vendida");
    EXPECT_EQ(quantidade.text(), "7,5");
}

}  // namespace
