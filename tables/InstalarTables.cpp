#include "tables/InstalarTables.h"

#include "core/editartabela.h"
#include "shell/frames.h"
#include "tables/ferramentas_admin.h"
#include "tables/tabelasadmin.h"

namespace zv {

void InstalarTables() {
    DefinirEditorTabela([](const QString &tabela, const QString &modo, const QString &direito, int,
                           const QString &valor, QWidget *origem) {
        EditarTabelaAdmin(tabela, modo, direito, valor, origem);
    });
    // A screen that is the table editor opened by a table's name, as the menus open it.
    const auto porNome = [](const char *tabela, const char *modo = "M") {
        return [tabela, modo] {
            EditarTabela(QLatin1String(tabela), QLatin1String(modo), QString(), 0, QString(), FormPrincipal);
        };
    };
    // The sectors table, as the registers open it.
    FormulariosModulos().insert(QStringLiteral("TTabelasAdmin"), porNome("setor"));
    // The bank accounts, with their boleto settings on the complementary page.
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminConta"), porNome("conta"));
    // Administration tables and the lists of a transport document that no menu opens by name:
    // each opens a new editor on its entry point.
    const auto editor = [](const std::function<void(TTabelasAdmin &)> &entrada) {
        return [entrada] {
            auto *e = new TTabelasAdmin(FormPrincipal);
            e->setAttribute(Qt::WA_DeleteOnClose);
            entrada(*e);
        };
    };
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminUsuarios"), editor([](TTabelasAdmin &e) { EditarUsuarios(e); }));
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminSysInt"),
                                editor([](TTabelasAdmin &e) { EditarSysInt(e, QString()); }));
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminVersao"), editor([](TTabelasAdmin &e) { EditarVersao(e); }));
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminEnvelope"), editor([](TTabelasAdmin &e) { EditarEnvelope(e); }));
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminModulos"), porNome("modulos"));
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminVeiculoFiscal"),
                                editor([](TTabelasAdmin &e) { EditarVeiculoFiscal(e); }));
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminLacres"),
                                editor([](TTabelasAdmin &e) { EditarLacres(e, QStringLiteral("0"), QStringLiteral("MDFe"), QStringLiteral("T")); }));
    InstalarEntradasFiscais();
    // The finance and tax tables, as the registers and the SPED screen open them.
    for (const char *tabela : {"banco", "formapag", "ccustos", "centroresultados", "master", "tabocor", "natureza",
                               "tributo", "tribpiscofins", "ipi", "tabcest"})
        FormulariosModulos().insert(QStringLiteral("TTabelasAdmin_") + QLatin1String(tabela), porNome(tabela));
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminSped1200"), porNome("sped1200_1210", "1200"));
    // The groups of clinic, organizer and union tables, each by one of its names.
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminClinica"), porNome("espdente"));
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminOrganizador"), porNome("perfilgrupo"));
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminSindicato"), porNome("sindicatoorgao"));
    InstalarRegistrosSindicato();
    // The multiple price tables with their items and price tools.
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminEstoquePreco"), porNome("estoquepreco"));
}

}  // namespace zv
