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
    InstalarEntradasFiscais();
    // The finance and tax tables, as the registers and the SPED screen open them.
    for (const char *tabela : {"banco", "formapag", "ccustos", "centroresultados", "master", "tabocor", "natureza",
                               "tributo", "tribpiscofins", "ipi", "tabcest"})
        FormulariosModulos().insert(QStringLiteral("TTabelasAdmin_") + QLatin1String(tabela), [tabela] {
            EditarTabela(QLatin1String(tabela), QStringLiteral("M"), QString(), 0, QString(), FormPrincipal);
        });
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminSped1200"), [] {
        EditarTabela(QStringLiteral("sped1200_1210"), QStringLiteral("1200"), QString(), 0, QString(), FormPrincipal);
    });
}

}  // namespace zv
