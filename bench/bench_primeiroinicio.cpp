// The first start of a station, as a person meets it: a new start-up folder, the program's own
// database server made and started in it, the company's tables created and checked, up to the
// first notice (the welcome of the first access, over the login). Each start is a process of
// its own on a folder of its own; the seconds to the login and to the notice are printed, then
// the median of the notices. Target: the first notice within 10 s on an idle 8-core machine.
//
//   bench_primeiroinicio [--vezes 3] [--manter]      (ZV_RASTRO=1: what the start shows, as it goes)
#include "app/InstalarPrograma.h"
#include "base/mensagens.h"
#include "core/inicio.h"
#include "database/servidorlocal.h"
#include "shell/login.h"
#include "shell/menuprincipal.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

#include <sys/types.h>

using namespace zv;

namespace {

// One first start in `pasta`: prints "login <s> aviso <s>" on standard output.
int UmInicio(QApplication &app, const QString &pasta) {
    QElapsedTimer relogio;
    relogio.start();
    QDir().mkpath(pasta);
    qputenv("ZELVAR_HOME", QFile::encodeName(pasta));
    QFile ini(pasta + "/zelvar.ini");
    if (!ini.open(QIODevice::WriteOnly) || ini.write("LOCAL IP\n") < 0) return 2;
    ini.close();
    InstalarPrograma();
    double login = -1, aviso = -1;
    DefinirApresentadorMensagem([&](const PedidoMensagem &m) {
        if (aviso < 0 && m.texto.contains(QStringLiteral("primeiro acesso"))) {
            aviso = relogio.elapsed() / 1000.0;
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        } else {
            std::fprintf(stderr, "bench_primeiroinicio: [%s] %s\n", qUtf8Printable(m.titulo), qUtf8Printable(m.texto));
        }
        return QStringLiteral("SIM");
    });
    const auto mostrar = ServicosIniciar().mostrarLogin;
    ServicosIniciar().mostrarLogin = [&] {
        login = relogio.elapsed() / 1000.0;
        mostrar();
        // Without a window system the login is not activated by one.
        QTimer::singleShot(0, [] {
            if (MenuPrincipal && !MenuPrincipal->FrameSenha) MenuPrincipal->FormActivate();
        });
    };
    // --rastro: what the start shows, every half second, to see where the time goes.
    QTimer rastro;
    QString visto;
    QObject::connect(&rastro, &QTimer::timeout, [&] {
        QStringList textos;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                for (QLabel *l : w->findChildren<QLabel *>())
                    if (!l->text().isEmpty()) textos << l->text().simplified();
        const QString agora = textos.join(QStringLiteral(" | "));
        if (agora != visto) std::fprintf(stderr, "%6.1f %s\n", relogio.elapsed() / 1000.0, qUtf8Printable(agora));
        visto = agora;
    });
    if (qEnvironmentVariableIsSet("ZV_RASTRO")) rastro.start(500);
    QTimer::singleShot(180000, [] { QCoreApplication::exit(3); });
    const int codigo = ExecutarPrograma(app);
    // The server the start made ends with the run.
    if (const qint64 pid = PidServidorLocal(); pid > 0) {
        ::kill(pid_t(pid), SIGTERM);
        for (int i = 0; i < 300 && ::kill(pid_t(pid), 0) == 0; ++i) QThread::msleep(100);
    }
    std::printf("login %.2f aviso %.2f\n", login, aviso);
    return aviso < 0 ? 1 : codigo;
}

// The machine's load as the kernel counts it (1, 5 and 15 minutes), and its cores: a time means
// little without what else the machine was doing.
QString Carga() {
    QFile f(QStringLiteral("/proc/loadavg"));
    const QString carga = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readLine()).section(' ', 0, 2) : "?";
    return QStringLiteral("load %1 on %2 cores").arg(carga).arg(QThread::idealThreadCount());
}

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{"vezes", "first starts to time", "n", "3"},
                  {"manter", "keep the start-up folders"},
                  {"pasta", "internal: one first start in this folder", "dir"}});
    p.process(app);
    if (p.isSet("pasta")) return UmInicio(app, p.value("pasta"));

    QTemporaryDir raiz(QDir::tempPath() + "/zv-primeiroinicio-XXXXXX");
    raiz.setAutoRemove(!p.isSet("manter"));
    std::vector<double> avisos;
    for (int i = 1; i <= std::max(1, p.value("vezes").toInt()); ++i) {
        QProcess filho;
        filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The folder names the company database: a name of its own per start.
        filho.start(QCoreApplication::applicationFilePath(), {"--pasta", raiz.path() + QString("/inicio%1").arg(i)});
        if (!filho.waitForFinished(300000) || filho.exitCode() != 0) {
            std::fprintf(stderr, "bench_primeiroinicio: start %d failed (%d)\n", i, filho.exitCode());
            return 1;
        }
        const QString linha = QString::fromUtf8(filho.readAllStandardOutput()).trimmed();
        std::printf("start %d: %s (%s)\n", i, qPrintable(linha), qPrintable(Carga()));
        avisos.push_back(linha.section(' ', 3, 3).toDouble());
    }
    std::sort(avisos.begin(), avisos.end());
    const double mediana = avisos[avisos.size() / 2];
    std::printf("first notice: median %.2f s (target 10 s)\n", mediana);
    return 0;
}
