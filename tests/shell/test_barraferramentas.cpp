// The bottom tool bar: twelve buttons in their places, the phone book by right, the
// messenger switched off, and a button whose form is not part of the build.
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "platform/ui/tela.h"
#include "shell/barraferramentas.h"
#include "shell/frames.h"
#include "support/roteiro.h"
#include "support/usuario.h"
#include "support/telas.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using namespace zv;
using namespace zv::teste;

namespace {

class BarraFerramentas : public ::testing::Test {
protected:
    void SetUp() override {
        ui::DefinirTamanhoTela(QSize(1024, 768));
        holder = std::make_unique<TVariaveis>();
        NomeModulo.setText("Zelvar Desktop Zoza Fiscal");
        EscalaTela = 130;
        ApelidoUsuario = "ANA";
    }
    void TearDown() override {
        holder.reset();
        NomeModulo.clear();
        ApelidoUsuario.clear();
        MensageiroAtivo = false;
        ui::DefinirTamanhoTela(QSize());
    }
    std::unique_ptr<TVariaveis> holder;
    RoteiroMensagens roteiro;
};

TEST_F(BarraFerramentas, DozeBotoesNosSeusLugares) {
    TFrameSubMenu barra;
    barra.MontaMenu();
    const int esquerdas[] = {6, 72, 138, 204, 270, 336, 402, 468, 534, 600, 664, 732};
    const char *dicas[] = {"Telefones da Zelvar", "Ponto Eletrônico", "Brisol", "Agenda de telefone",
                           "Curso áudio visual", "Parlivo", "Agenda de visita", "Direitos Autorais",
                           "Como usar o sistema", "Informações do sistema", "Calculadora", "Trocar de Usuário"};
    const auto botoes = barra.Botoes();
    ASSERT_EQ(botoes.size(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(botoes[i]->geometry(), QRect(esquerdas[i], 11, 65, 60)) << i;
        EXPECT_EQ(botoes[i]->toolTip(), QString::fromUtf8(dicas[i])) << i;
    }
    EXPECT_EQ(barra.NomeFiguraBase, "BaseAzul0");
    // 6 + 65 + 732 wide, at the bottom of the screen right of the module list.
    EXPECT_EQ(barra.geometry(), QRect(144, 768 - 82 - 60 - 10, 803, 82));
    // Without the right "agendaver" only the phone book is off.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(botoes[i]->isEnabled(), i != 3) << i;
    holder->ListaDireitos = {"agendaver"};
    barra.MontaMenu();
    EXPECT_TRUE(barra.ImMenuAgendaTelefone->isEnabled());
    SalvarTela(&barra, "TFrameSubMenu");
}

TEST_F(BarraFerramentas, FormularioAusenteEMensageiroDesligado) {
    TFrameSubMenu barra;
    barra.MontaMenu();  // the main form's routine after the login
    Mostrar(&barra);
    Clicar(barra.ImMenuPonto);
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, a tela TPontoEletronico ainda não faz parte desta versão do sistema !!!");
    Clicar(barra.ImMenuBrisol);
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, o brisol esta desativado verificar configuração local !!!");
    EXPECT_EQ(roteiro.mostradas.last().titulo, "Atenção  !!!");
    int abertos = 0;
    FormulariosModulos().insert("TBrisolUsuario", [&] { ++abertos; });
    MensageiroAtivo = true;
    Clicar(barra.ImMenuBrisol);
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(roteiro.mostradas.size(), 2);
    FormulariosModulos().remove("TBrisolUsuario");
}

}  // namespace
