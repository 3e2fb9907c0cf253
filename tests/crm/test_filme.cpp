// The media window plays a short video made here by GStreamer's test source: to its end, and
// again and again as the idle video; a file it cannot decode is told to the user.
#include "core/variaveis.h"
#include "crm/Filme.h"
#include "support/roteiro.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtMultimedia/QMediaPlayer>
#include <QtWidgets/QApplication>

#include <functional>

using namespace zv;
using namespace zv::teste;

namespace {

// Runs the event loop until the condition holds or the time is up.
bool Esperar(const std::function<bool()> &condicao, int ms = 20000) {
    QElapsedTimer relogio;
    relogio.start();
    while (!condicao() && relogio.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return condicao();
}

const QString NaoTocou = QStringLiteral("não foi possível tocar o video");

TEST(FilmeTocado, AteOFimDeNovoNaInatividadeEErroDito) {
    const QString gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (gst.isEmpty()) GTEST_SKIP() << "gst-launch-1.0 is missing: no test video can be made";
    QTemporaryDir pasta;
    const QString video = pasta.filePath(QStringLiteral("brisol7.avi"));
    QProcess gravador;
    gravador.start(gst, {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("num-buffers=10"),
                         QStringLiteral("!"), QStringLiteral("video/x-raw,width=64,height=48,framerate=10/1"),
                         QStringLiteral("!"), QStringLiteral("jpegenc"), QStringLiteral("!"), QStringLiteral("avimux"),
                         QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + video});
    if (!gravador.waitForFinished(30000) || gravador.exitCode() != 0 || !QFile::exists(video))
        GTEST_SKIP() << "GStreamer could not make the test video: " << gravador.readAllStandardError().toStdString();

    RoteiroMensagens roteiro;
    QPointer<TMktFilme> filme = new TMktFilme;
    int terminados = 0;
    QObject::connect(filme, &TMktFilme::VideoTerminou, [&terminados] { ++terminados; });
    filme->PlayVideoWmv(video);
    Esperar([&] { return !filme || !roteiro.mostradas.isEmpty(); });
    if (roteiro.ultimoTexto().contains(NaoTocou))
        GTEST_SKIP() << "this machine cannot decode the test video: " << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(terminados, 1);
    EXPECT_FALSE(filme);  // closed once played
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();

    // The idle video with only brisol7.avi present: the same one again each time it ends.
    const QString unidade = UnidadeSistema, sistema = PastaSistema;
    UnidadeSistema.clear();
    PastaSistema = pasta.path();
    QPointer<TMktFilme> ocioso = new TMktFilme;
    ocioso->VideoInatividade();
    EXPECT_TRUE(Esperar([&] { return !ocioso || ocioso->VideosTerminados >= 2; }));
    ASSERT_TRUE(ocioso);
    EXPECT_EQ(ocioso->MediaPlayer->source().fileName(), "brisol7.avi");
    EXPECT_EQ(ocioso->MediaPlayer->playbackState(), QMediaPlayer::PlayingState);
    EXPECT_EQ(ocioso->size(), ocioso->PnVideo->size());  // the window takes the video panel's size
    ocioso->close();
    UnidadeSistema = unidade, PastaSistema = sistema;

    // Bytes that are no video: the message, and the window goes.
    const QString ruim = pasta.filePath(QStringLiteral("aula.wmv"));
    QFile f(ruim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    QPointer<TMktFilme> falho = new TMktFilme;
    falho->PlayVideoWmv(ruim);
    EXPECT_TRUE(Esperar([&] { return !falho; }));
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith(NaoTocou)) << roteiro.ultimoTexto().toStdString();
    EXPECT_TRUE(roteiro.ultimoTexto().endsWith("] !!! Tecle (Enter)."));
}

}  // namespace
