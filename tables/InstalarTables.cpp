#include "tables/InstalarTables.h"

#include "core/editartabela.h"
#include "shell/frames.h"
#include "tables/tabelasadmin.h"

namespace zv {

void InstalarTables() {
    DefinirEditorTabela([](const QString &tabela, const QString &modo, const QString &direito, int,
                           const QString &valor, QWidget *origem) {
        EditarTabelaAdmin(tabela, modo, direito, valor, origem);
    });
    // The sectors table, as the registers open it.
    FormulariosModulos().insert(QStringLiteral("TTabelasAdmin"), [] {
        EditarTabela(QStringLiteral("setor"), QStringLiteral("M"), QString(), 0, QString(), FormPrincipal);
    });
    // The bank accounts, with their boleto settings on the complementary page.
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminConta"), [] {
        EditarTabela(QStringLiteral("conta"), QStringLiteral("M"), QString(), 0, QString(), FormPrincipal);
    });
    // The multiple price tables with their items and price tools.
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminEstoquePreco"), [] {
        EditarTabela(QStringLiteral("estoquepreco"), QStringLiteral("M"), QString(), 0, QString(), FormPrincipal);
    });
}

}  // namespace zv
