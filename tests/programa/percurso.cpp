/*
 * Walks one group of screens in a running copy of the prepared program. The database copy is made
 * first, then the program starts, and the walk itself runs as a callback from its event loop once
 * the login is shown. Help, desktop links, messages and modal forms are diverted meanwhile, and
 * the previous help, message and modal handlers are put back after the walk.
 */
#include "percurso.h"
#include "programapronto.h"

#include "app/InstalarPrograma.h"
#include "core/ajuda.h"
#include "platform/ui/zvform.h"
#include "shell/frames.h"

#include <QtCore/QTimer>
#include <QtGui/QDesktopServices>

#include <cstdio>

namespace zv::teste {

DesktopDeTeste::DesktopDeTeste() {
    for (const char *esquema : {"http", "https", "file", "mailto", "ftp"})
        QDesktopServices::setUrlHandler(QLatin1String(esquema), this, "abrir");
}

DesktopDeTeste::~DesktopDeTeste() {
    for (const char *esquema : {"http", "https", "file", "mailto", "ftp"})
        QDesktopServices::unsetUrlHandler(QLatin1String(esquema));
}

void PercursoDasTelas::Percorrer(int grupos, const QString &preparo, const Andanca &andanca) {
    QString erro;
    // A failed assertion returns here, before any global handler has been replaced.
    ASSERT_TRUE(GarantirProgramaPronto(erro) && CopiarProgramaPronto(banco->conexao(), banco->nome(), erro))
        << erro.toStdString();
    InstalarPrograma();
    const int grupo = GetParam();
    const auto ajuda = MostradorAjuda();
    MostradorAjuda() = [](const QString &, int) {};
    DesktopDeTeste desktop;
    QTimer desbloqueio;
    QObject::connect(&desbloqueio, &QTimer::timeout, [&] { andanca.desbloquear(); });
    // Started before the program, so it can already fire during start-up and login.
    desbloqueio.start(100);
    QString tela;
    // Stays false if the login is refused or an exception cuts the walk short, which fails the
    // final check.
    bool percorreu = false;
    const auto passos = [&](TMenuPrincipal *menu) {
        if (!EntrarComoPrimeiroUsuario(menu) || menu->FrameSubMenu.isNull()) {
            ADD_FAILURE() << "login refused";
            return;
        }
        // From here on every message and modal form is the walker's.
        const auto apresentador = DefinirApresentadorMensagem(andanca.mensagem);
        const auto executor = ui::ZvForm::DefinirExecutorModal(andanca.modal);
        if (!preparo.isEmpty()) Preparar(preparo);
        QStringList telas = andanca.telas ? andanca.telas() : FormulariosModulos().keys();
        // Groups are picked by position, so every process needs the same order.
        telas.sort();
        const QStringList so = qEnvironmentVariable("ZV_PERCURSO_TELAS").split(',', Qt::SkipEmptyParts);
        // With 4 groups, group 1 takes positions 1, 5, 9; the filter skips names without shifting
        // positions.
        for (int i = grupo; !HasFatalFailure() && i < telas.size(); i += grupos) {
            if (!so.isEmpty() && !so.contains(telas[i])) continue;
            tela = telas[i];
            std::fprintf(stderr, "[grupo %d] %s\n", grupo, qPrintable(tela));
            andanca.tela(tela);
        }
        ui::ZvForm::DefinirExecutorModal(executor);
        DefinirApresentadorMensagem(apresentador);
        percorreu = true;
    };
    try {
        ExecutarAteOLogin(passos);
    } catch (const ProgramaEncerrado &e) {
        ADD_FAILURE() << tela.toStdString() << ": the program ended (" << e.codigo << ")";
    }
    desbloqueio.stop();
    MostradorAjuda() = ajuda;
    EXPECT_TRUE(percorreu);
}

}  // namespace zv::teste
