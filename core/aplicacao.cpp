/*
 * Runs event deliveries inside a catch-all so that no exception reaches Qt's event loop, and
 * installs Qt's Portuguese texts. notify wraps the base delivery in a lambda for Entregar, which
 * turns an exception into false and, unless it is EAbort, into an error message.
 */
#include "core/aplicacao.h"

#include "base/mensagens.h"

#include <QtCore/QLibraryInfo>
#include <QtCore/QTranslator>

#include <cstdio>
#include <exception>

namespace zv {

namespace {
// Called from inside catch handlers, so it lets nothing escape: an exception thrown here would
// leave notify.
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

bool InstalarTraducaoQt() {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) return false;
    const QString nome = QStringLiteral("TraducaoQt");
    // The named child marks an earlier success, so a second call loads nothing.
    if (app->findChild<QTranslator *>(nome, Qt::FindDirectChildrenOnly)) return true;
    auto *t = new QTranslator(app);
    t->setObjectName(nome);
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        // Removing the failed translator also removes the marker, so a later call tries again.
        delete t;
        return false;
    }
    return true;
}

}  // namespace zv
