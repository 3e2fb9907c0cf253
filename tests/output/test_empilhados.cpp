// Closing a report window brings back the form it covered, newest first, then the messenger.
#include "core/variaveis.h"
#include "core/sincronizacatalogo.h"
#include "platform/ui/zvform.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zv;

namespace {

std::unique_ptr<ui::ZvForm> Janela(const char *nome) {
    auto f = std::make_unique<ui::ZvForm>();
    f->setObjectName(QLatin1String(nome));
    f->show();
    f->setWindowState(Qt::WindowMinimized);
    return f;
}

TEST(FechaFormEmpilhado, UltimoEmpilhadoDepoisOMensageiro) {
    const bool mensageiroAntes = MensageiroAtivo;
    auto primeiro = Janela("Primeiro"), segundo = Janela("Segundo"), mensageiro = Janela("BrisolUsuario");
    auto liberado = Janela("Liberado");
    EmpilharFormulario(primeiro.get());
    EmpilharFormulario(segundo.get());
    EmpilharFormulario(liberado.get());
    liberado.reset();  // a form freed meanwhile is passed over

    MensageiroAtivo = true;
    FechaFormEmpilhado();
    EXPECT_TRUE(segundo->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(primeiro->windowState() & Qt::WindowMinimized);
    FechaFormEmpilhado();
    EXPECT_TRUE(primeiro->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(mensageiro->windowState() & Qt::WindowMinimized);
    // Nothing stacked any more: the messenger's window comes back, only with the messenger on.
    MensageiroAtivo = false;
    FechaFormEmpilhado();
    EXPECT_TRUE(mensageiro->windowState() & Qt::WindowMinimized);
    MensageiroAtivo = true;
    FechaFormEmpilhado();
    EXPECT_FALSE(mensageiro->windowState() & Qt::WindowMinimized);

    // Five at most: a sixth drops the oldest.
    std::unique_ptr<ui::ZvForm> seis[6];
    for (int i = 0; i < 6; ++i) {
        seis[i] = Janela("Seis");
        EmpilharFormulario(seis[i].get());
    }
    for (int i = 0; i < 5; ++i) FechaFormEmpilhado();
    EXPECT_TRUE(seis[0]->windowState() & Qt::WindowMinimized);
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(seis[i]->windowState() & Qt::WindowMaximized) << i;
    MensageiroAtivo = mensageiroAntes;
}

}  // namespace
