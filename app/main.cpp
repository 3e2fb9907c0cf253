#include "app/InstalarPrograma.h"
#include "core/atualizacao.h"
#include "core/aplicacao.h"
#include "core/inicio.h"
#include "core/senhas.h"
#include "core/versao.h"
#include "shell/intercambio.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>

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

// Support sets (or, with "-", removes) the public key the maker's update packages are signed for.
int DefinirChaveAtualizacao(int argc, char **argv, const char *arquivo) {
    QCoreApplication app(argc, argv);
    QByteArray pem;
    if (std::strcmp(arquivo, "-") != 0) {
        QFile f(QString::fromLocal8Bit(arquivo));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "Não foi possível ler %s.\n", arquivo);
            return 1;
        }
        pem = f.read(64 * 1024);
        if (pem.trimmed().isEmpty()) {
            std::fprintf(stderr, "%s está vazio; nada foi alterado.\n", arquivo);
            return 1;
        }
    }
    if (!zv::GravarChaveAtualizacao(pem)) {
        std::fprintf(stderr, "%s não é uma chave pública (PEM) ou %s não pôde ser gravado; nada foi alterado.\n",
                     arquivo, qPrintable(zv::ArquivoChaveAtualizacao()));
        return 1;
    }
    if (pem.isEmpty()) std::fprintf(stderr, "Chave de atualização removida.\n");
    else std::fprintf(stderr, "Chave de atualização gravada em %s.\n", qPrintable(zv::ArquivoChaveAtualizacao()));
    return 0;
}

// Support sets the exchange key one branch shares with the head office: typed (64 hex digits),
// drawn anew when the answer is empty (and shown, to be set the same at the other side), or
// removed with "-".
int DefinirChaveIntercambio(int argc, char **argv, const char *filial) {
    QCoreApplication app(argc, argv);
    const QString nome = QString::fromLocal8Bit(filial);
    const std::string resposta = LerSemEco("Chave da filial em hexadecimal (vazia gera uma nova, - remove): ");
    QByteArray chave;
    if (resposta == "-") {
    } else if (resposta.empty()) {
        chave.resize(32);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(chave.data()), 8);
    } else {
        chave = QByteArray::fromHex(QByteArray::fromStdString(resposta));
        if (chave.size() != 32) {
            std::fprintf(stderr, "A chave deve ter 64 dígitos hexadecimais; nada foi alterado.\n");
            return 1;
        }
    }
    if (!zv::GravarChaveIntercambio(nome, chave)) {
        std::fprintf(stderr, "Não foi possível gravar %s.\n", qPrintable(zv::ArquivoChavesIntercambio()));
        return 1;
    }
    if (chave.isEmpty()) std::fprintf(stderr, "Chave da filial %s removida.\n", filial);
    else if (resposta.empty())
        std::printf("%s\n", chave.toHex().constData());  // to be set the same at the other side
    std::fprintf(stderr, "Chaves de intercâmbio em %s.\n", qPrintable(zv::ArquivoChavesIntercambio()));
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
        } else if (std::strcmp(argv[i], "--chave-atualizacao") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "Uso: zelvar --chave-atualizacao <arquivo.pem | ->\n");
                return 1;
            }
            return DefinirChaveAtualizacao(argc, argv, argv[i + 1]);
        } else if (std::strcmp(argv[i], "--chave-intercambio") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "Uso: zelvar --chave-intercambio <filial>\n");
                return 1;
            }
            return DefinirChaveIntercambio(argc, argv, argv[i + 1]);
        }
    zv::TZvAplicacao app(argc, argv);
    zv::InstalarPrograma();
    return zv::ExecutarPrograma(app);
}
