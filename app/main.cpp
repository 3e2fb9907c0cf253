#include "core/aplicacao.h"
#include "core/avisos.h"
#include "core/displayzelvar.h"
#include "core/variaveis.h"
#include "core/versao.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zelvar %s\n", qPrintable(zv::ObterVersaoPrograma()));
            return 0;
        }
    zv::TZvAplicacao app(argc, argv);
    // Every message of the program goes through the message dialog from here on.
    zv::InstalarDisplayZelvar();
    zv::Servicos().CriarAlerta = zv::CriarFrmAlerta;
    std::printf("zelvar %s\n", qPrintable(zv::ObterVersaoPrograma()));
    return 0;
}
