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
    // The groups of clinic, organizer and union tables, each by one of its names.
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminClinica"), [] {
        EditarTabela(QStringLiteral("espdente"), QStringLiteral("M"), QString(), 0, QString(), FormPrincipal);
    });
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminOrganizador"), [] {
        EditarTabela(QStringLiteral("perfilgrupo"), QStringLiteral("M"), QString(), 0, QString(), FormPrincipal);
    });
    FormulariosModulos().insert(QStringLiteral("TTabelasAdminSindicato"), [] {
        EditarTabela(QStringLiteral("sindicatoorgao"), QStringLiteral("M"), QString(), 0, QString(), FormPrincipal);
    });
    InstalarRegistrosSindicato();
}

}  // namespace zv
