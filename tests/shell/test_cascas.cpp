// The form shells other modules create: their controls and the service note's layout.
#include "core/variaveis.h"
#include "platform/report/relatorio.h"
#include "shell/cascas.h"
#include "support/telas.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

using namespace zv;

TEST(Cascas, ControlesENotaDeServico) {
    TNotaFiscalEletronicaConsumidor nfce;
    EXPECT_TRUE(nfce.StatusServicoNfce());

    TCprContas contas;
    // The fatal assertion ends the test on a wrong count, so the read of index 5 below, the sixth
    // of seven entries, stays in range.
    ASSERT_EQ(contas.CbTipoConta->count(), 7);
    EXPECT_EQ(contas.CbTipoConta->itemText(5), QStringLiteral("Comissão Pagar"));
    teste::SalvarTela(&contas, "TCprContas");

    TEstoqueSaida saida;
    EXPECT_EQ(saida.windowTitle(), "Estoque Saida");
    // findChild matches on objectName and type and returns null otherwise, so renaming the control
    // breaks this check.
    EXPECT_TRUE(saida.findChild<QLineEdit *>("PlacaFiltro"));

    // Set before the note is built, because the same text is expected in RLData1 below.
    DataHoraServidorTexto = "14/03/2025 08:00:00";
    TZvNotaServico nota;
    ASSERT_TRUE(nota.PreImprime);
    const relatorio::Elemento *data = nota.PrNotaServico->BuscarElemento("RLData1");
    // Must be fatal, since the next check dereferences the pointer.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->texto, "14/03/2025 08:00:00");
    EXPECT_TRUE(nota.PrNotaServico->BuscarElemento("RLLabel7"));
}
