#include "core/aplicacao.h"
#include "core/avisos.h"
#include "core/displayzelvar.h"
#include "core/inicio.h"
#include "core/mensagens.h"
#include "core/variaveis.h"
#include "core/versao.h"
#include "core/zvlog.h"
#include "platform/sql/dataset.h"
#include "shell/menuprincipal.h"
#include "sped/InstalarSped.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
    // Without TZ the C library re-reads the zone file on every local date conversion.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zelvar %s\n", qPrintable(zv::ObterVersaoPrograma()));
            return 0;
        }
    zv::TZvAplicacao app(argc, argv);
    // Every message of the program goes through the message dialog from here on.
    zv::InstalarDisplayZelvar();
    zv::InstalarLog();
    zv::Servicos().CriarAlerta = zv::CriarFrmAlerta;
    // A write the server refused is told to the user as an error.
    zv::sql::SetErrorReporter([](const QString &texto) {
        zv::MostrarMensagem(texto, QStringLiteral("ERRO"), QStringLiteral("ERRO"), zv::Cor::Vermelho);
    });
    // The start-up has already run the version check and the structure update when the main
    // form is first shown.
    zv::InstalarShell(false);
    zv::InstalarSped();
    return zv::ExecutarPrograma(app);
}
