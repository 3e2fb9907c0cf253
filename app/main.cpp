#include "core/versao.h"

#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zelvar %s\n", qPrintable(zv::VersaoPrograma()));
            return 0;
        }
    QApplication app(argc, argv);
    std::printf("zelvar %s\n", qPrintable(zv::VersaoPrograma()));
    return 0;
}
