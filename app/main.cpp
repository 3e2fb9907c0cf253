/*
 * Acts on the first command-line option it recognises and ends with that option's exit code, so
 * the full application is built only when there is none. The support options get a plain
 * QCoreApplication, and their ResultadoSuporte goes through Relatar, which splits it between the
 * two output streams. Otherwise TZvAplicacao is built first, InstalarPrograma sets the program up
 * and ExecutarPrograma takes over.
 */
#include "app/InstalarPrograma.h"
#include "core/aplicacao.h"
#include "core/inicio.h"
#include "core/versao.h"
#include "shell/comandossuporte.h"

#include <QtCore/QCoreApplication>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

std::string LerSemEco(const char *pergunta) {
    // The question goes to stderr, so a redirected stdout holds only the command's result.
    std::fprintf(stderr, "%s", pergunta);
    termios antes{};
    // Piped input has no echo to switch off: the line is then read as it comes and the terminal
    // settings are left alone.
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
        // With echo off the user's Enter does not show either, so the line break is written here.
        std::fprintf(stderr, "\n");
    }
    return linha;
}

int Relatar(const zv::ResultadoSuporte &r) {
    std::fputs(r.avisos.toUtf8().constData(), stderr);
    std::fputs(r.saida.toUtf8().constData(), stdout);
    return r.codigo;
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
            QCoreApplication app(argc, argv);
            const std::string senha = LerSemEco("Senha mestra (vazia remove): ");
            const std::string repetida = LerSemEco("Repita a senha mestra: ");
            return Relatar(zv::ComandoSenhaMestra(QString::fromStdString(senha), QString::fromStdString(repetida)));
        } else if (std::strcmp(argv[i], "--chave-atualizacao") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "Uso: zelvar --chave-atualizacao <arquivo.pem | ->\n");
                return 1;
            }
            QCoreApplication app(argc, argv);
            return Relatar(zv::ComandoChaveAtualizacao(QString::fromLocal8Bit(argv[i + 1])));
        } else if (std::strcmp(argv[i], "--chave-intercambio") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "Uso: zelvar --chave-intercambio <filial>\n");
                return 1;
            }
            QCoreApplication app(argc, argv);
            // The prompt is passed as a function, so the key is asked for only if the command
            // calls it.
            return Relatar(zv::ComandoChaveIntercambio(QString::fromLocal8Bit(argv[i + 1]), [] {
                return QString::fromStdString(
                    LerSemEco("Chave da filial em hexadecimal (vazia gera uma nova, - remove): "));
            }));
        }
    zv::TZvAplicacao app(argc, argv);
    zv::InstalarPrograma();
    return zv::ExecutarPrograma(app);
}
