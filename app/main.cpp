#include "app/InstalarPrograma.h"
#include "core/aplicacao.h"
#include "core/inicio.h"
#include "core/senhas.h"
#include "core/versao.h"

#include <QtCore/QCoreApplication>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

std::string LerSemEco(const char *pergunta) {
    std::fprintf(stderr, "%s", pergunta);
    termios antes{};
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &antes) == 0;
    if (terminal) {
        termios sem = antes;
        sem.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &sem);
    }
    std::string linha;
    std::getline(std::cin, linha);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        std::fprintf(stderr, "\n");
    }
    return linha;
}

// Support sets (or, with an empty answer, removes) the installation's master password.
int DefinirSenhaMestra(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const std::string senha = LerSemEco("Senha mestra (vazia remove): ");
    if (LerSemEco("Repita a senha mestra: ") != senha) {
        std::fprintf(stderr, "As senhas digitadas não conferem; nada foi alterado.\n");
        return 1;
    }
    if (!zv::GravarSenhaMestra(QString::fromStdString(senha))) {
        std::fprintf(stderr, "Não foi possível gravar %s.\n", qPrintable(zv::ArquivoSenhaMestra()));
        return 1;
    }
    if (senha.empty()) std::fprintf(stderr, "Senha mestra removida.\n");
    else std::fprintf(stderr, "Senha mestra gravada em %s.\n", qPrintable(zv::ArquivoSenhaMestra()));
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    // Without TZ the C library re-reads the zone file on every local date conversion.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zelvar %s\n", qPrintable(zv::ObterVersaoPrograma()));
            return 0;
        } else if (std::strcmp(argv[i], "--senha-mestra") == 0) {
            return DefinirSenhaMestra(argc, argv);
        }
    zv::TZvAplicacao app(argc, argv);
    zv::InstalarPrograma();
    return zv::ExecutarPrograma(app);
}
