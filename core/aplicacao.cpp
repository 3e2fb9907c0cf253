#include "core/aplicacao.h"

#include "core/mensagens.h"

#include <cstdio>
#include <exception>

namespace zv {

namespace {
void mostrarErro(const QString &texto) {
    try {
        QString resposta;
        MostrarMensagem(texto, QStringLiteral("ERRO"), QStringLiteral("ERRO"), 0, Cor::Vermelho, 0,
                        0, nullptr, true, nullptr, nullptr, 0, QStringLiteral("SIM"), resposta);
    } catch (...) {
        // Showing the error failed too: standard error is the last place left.
        std::fprintf(stderr, "[ERRO] %s\n", qPrintable(texto));
    }
}
}  // namespace

TZvAplicacao::TZvAplicacao(int &argc, char **argv) : QApplication(argc, argv) {}

bool TZvAplicacao::notify(QObject *receptor, QEvent *evento) {
    return Entregar([&] { return QApplication::notify(receptor, evento); });
}

bool TZvAplicacao::Entregar(const std::function<bool()> &entrega) {
    try {
        return entrega();
    } catch (const EAbort &) {
        return false;
    } catch (const std::exception &e) {
        mostrarErro(QString::fromUtf8(e.what()));
    } catch (...) {
        mostrarErro(QStringLiteral("Erro desconhecido"));
    }
    return false;
}

}  // namespace zv
