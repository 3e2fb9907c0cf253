#include "app/InstalarPrograma.h"
#include "core/aplicacao.h"
#include "core/inicio.h"
#include "core/versao.h"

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
    zv::InstalarPrograma();
    return zv::ExecutarPrograma(app);
}
