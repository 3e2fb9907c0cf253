/*
 * Shows either a video or a still picture in one window. In Inatividade mode it plays randomly
 * chosen mascot videos one after another until a key press or mouse move closes it, while Arquivo
 * mode plays one given file and then closes. Tocar only hands the file to the player, whose status
 * signals then lead to Carregado, Terminou or Falhou. Those handlers share m_modo, which selects
 * the behaviour, and m_encerrando, which makes late player signals harmless once closing has
 * begun. DisplayFoto bypasses the player and swaps the video panel for a scrollable, zoomable
 * label.
 */
#include "crm/Filme.h"

#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QMediaMetaData>
#include <QtMultimedia/QMediaPlayer>
#include <QtMultimediaWidgets/QVideoWidget>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

QRect AreaTela() {
    return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
}

// The video panel's size as designed.
const QSize TamanhoPainelVideo(160, 120);

}  // namespace

TMktFilme::TMktFilme(QWidget *parent) : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("MktFilme"));
    setWindowTitle(QStringLiteral("Filme Exibido na Inatividade"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // close() also destroys the object, so it must be created with new, and no pointer to it may
    // be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    LeDataServidor(nullptr);
    CriadoEm = DataHoraServidorTexto;
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    PnVideo = new QWidget;
    PnVideo->setObjectName(QStringLiteral("PnVideo"));
    PnVideo->setMinimumSize(TamanhoPainelVideo);
    auto *video = new QVBoxLayout(PnVideo);
    video->setContentsMargins(0, 0, 0, 0);
    Display = new QVideoWidget(PnVideo);
    Display->setObjectName(QStringLiteral("Display"));
    video->addWidget(Display);
    raiz->addWidget(PnVideo);
    MediaPlayer = new QMediaPlayer(this);
    MediaPlayer->setObjectName(QStringLiteral("MediaPlayer"));
    MediaPlayer->setVideoOutput(Display);
    // Without a sound device the picture still plays.
    if (!QMediaDevices::defaultAudioOutput().isNull()) MediaPlayer->setAudioOutput(new QAudioOutput(this));
    // LoadedMedia counts as a fresh load only while the player is stopped; otherwise a running
    // video would be placed and started again.
    connect(MediaPlayer, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus estado) {
        if (estado == QMediaPlayer::LoadedMedia && MediaPlayer->playbackState() == QMediaPlayer::StoppedState)
            Carregado();
        else if (estado == QMediaPlayer::EndOfMedia)
            Terminou();
        else if (estado == QMediaPlayer::InvalidMedia)
            Falhou(MediaPlayer->errorString());
    });
    // One bad file can be reported both here and as InvalidMedia; Falhou lets only the first
    // report through.
    connect(MediaPlayer, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &erro) { Falhou(erro); });
    setMouseTracking(true);
    // Mouse events go to the child under the pointer, so the children need the filter as well as
    // the window. Tracking makes moves arrive with no button held.
    for (QWidget *w : {static_cast<QWidget *>(this), PnVideo, static_cast<QWidget *>(Display)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    PnFoto = new QScrollArea;
    PnFoto->setObjectName(QStringLiteral("PnFoto"));
    Foto = new QLabel;
    Foto->setObjectName(QStringLiteral("Foto"));
    PnFoto->setWidget(Foto);
    PnFoto->hide();
    raiz->addWidget(PnFoto, 1);
    auto *zoom = new QHBoxLayout;
    BtMais = new QToolButton;
    BtMais->setObjectName(QStringLiteral("BtMais"));
    BtMais->setText(QStringLiteral("+"));
    BtMenos = new QToolButton;
    BtMenos->setObjectName(QStringLiteral("BtMenos"));
    BtMenos->setText(QStringLiteral("-"));
    zoom->addWidget(BtMais);
    zoom->addWidget(BtMenos);
    zoom->addStretch();
    raiz->addLayout(zoom);
    BtMais->hide();
    BtMenos->hide();
    // The two factors cancel out: a width of 400 grows to 500 and shrinks back to 400. Only the
    // label is resized and the pixmap stays intact, so repeated zooming does not degrade the
    // picture.
    const auto escala = [this](double fator) {
        if (Foto->pixmap().isNull()) return;
        Foto->resize(Foto->size() * fator);
        Foto->setScaledContents(true);
    };
    connect(BtMais, &QToolButton::clicked, this, [escala] { escala(1.25); });
    connect(BtMenos, &QToolButton::clicked, this, [escala] { escala(0.8); });
    VerArquivo = new QFileDialog(this);
    VerArquivo->setObjectName(QStringLiteral("VerArquivo"));
    VerArquivo->setFileMode(QFileDialog::ExistingFile);
}

void TMktFilme::DisplayFoto(const QString &titulo, const QImage &imagem) {
    setWindowTitle(titulo);
    // Changing the window flags hides a visible window, which is why show() must come last.
    setWindowFlags(windowFlags() & ~Qt::FramelessWindowHint);
    PnVideo->hide();
    Foto->setPixmap(QPixmap::fromImage(imagem));
    Foto->resize(imagem.size());
    PnFoto->show();
    BtMais->show();
    BtMenos->show();
    const QRect tela = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1024, 768);
    // The margin of 80 applies both ways: a 640x480 picture asks for 720x560, while one larger
    // than the screen is capped at 80 below the available size and scrolls.
    resize(qMin(imagem.width() + 80, tela.width() - 80), qMin(imagem.height() + 80, tela.height() - 80));
    move(tela.center() - rect().center());
    show();
}

// Returns the numbers of the files that exist, from 1 to 18, so gaps in the numbering do no harm.
QList<int> TMktFilme::VideosMascote() {
    QList<int> presentes;
    for (int n = 1; n <= 18; ++n)
        if (QFile::exists(CaminhoSistema(QStringLiteral("brisol%1.avi").arg(n)))) presentes << n;
    return presentes;
}

void TMktFilme::VideoInatividade() {
    m_modo = Modo::Inatividade;
    const QRect tela = AreaTela();
    auto *sorteio = QRandomGenerator::global();
    // bounded() excludes its upper limit and needs a positive one, hence qMax. A 1920x1080 screen
    // gives x from 0 to 1759 and y from 0 to 919.
    m_sorteio = QPoint(sorteio->bounded(qMax(1, tela.width() - TamanhoPainelVideo.width())),
                       sorteio->bounded(qMax(1, tela.height() - TamanhoPainelVideo.height() - 40)));
    const QList<int> videos = VideosMascote();
    // With no video the window still appears, and since m_modo is already set, a key or mouse move
    // closes it.
    if (videos.isEmpty()) {
        show();
        return;
    }
    const int n = videos.at(sorteio->bounded(int(videos.size())));
    Tocar(CaminhoSistema(QStringLiteral("brisol%1.avi").arg(n)), Modo::Inatividade);
}

void TMktFilme::PlayVideoWmv(const QString &arquivo) { Tocar(arquivo, Modo::Arquivo); }

void TMktFilme::Tocar(const QString &arquivo, Modo modo) {
    m_modo = modo;
    const QUrl url = QUrl::fromLocalFile(arquivo);
    if (MediaPlayer->source() == url) {
        // The same video again: the player keeps it loaded.
        MediaPlayer->setPosition(0);
        // No load is started on this path, so no status signal can be relied on to continue.
        Carregado();
        return;
    }
    MediaPlayer->setSource(url);
}

void TMktFilme::Carregado() {
    if (m_encerrando || m_modo == Modo::Nenhum) return;
    Comprimento = MediaPlayer->duration();
    QSize video = MediaPlayer->metaData().value(QMediaMetaData::Resolution).toSize();
    // Files without a resolution in their metadata use the designed 160x120, which gives a 165x125
    // window.
    if (!video.isValid() || video.isEmpty()) video = TamanhoPainelVideo;
    PnVideo->setFixedSize(video + QSize(5, 5));
    PnFoto->hide();
    setFixedSize(PnVideo->size());
    PnVideo->move(0, 0);
    const QRect tela = AreaTela();
    // The draw moves the window right from the centre by half its x. On a 1920 wide screen, a 165
    // wide window with x = 1000 lands at 877 + 500 = 1377.
    if (m_modo == Modo::Inatividade)
        move((tela.width() - width()) / 2 + m_sorteio.x() / 2, m_sorteio.y());
    else
        move(tela.topLeft());
    PnVideo->show();
    MediaPlayer->play();
    show();
}

void TMktFilme::Falhou(const QString &erro) {
    if (m_encerrando) return;
    // Set before stop() and the message, so a signal raised by either cannot open a second message
    // or restart playback.
    m_encerrando = true;
    MediaPlayer->stop();
    MostrarMensagem(QStringLiteral("não foi possível tocar o video por motivo de não instalação do Driver de som e "
                                   "video corretamente, fale com seu Técnico de T.I. e informe a mensagem [") +
                        erro + QStringLiteral("] !!! Tecle (Enter)."),
                    QStringLiteral("Atenção"), QStringLiteral("OK"));
    close();
}

void TMktFilme::Terminou() {
    // Counting and notifying come before the closing check, so a listener may close the window in
    // its slot and no further video starts.
    ++VideosTerminados;
    emit VideoTerminou();
    if (m_encerrando) return;
    if (m_modo == Modo::Inatividade) {
        VideoInatividade();
    } else if (m_modo == Modo::Arquivo) {
        MediaPlayer->stop();
        close();
    }
}

void TMktFilme::MediaNotifyVideo() {
    MostrarMensagem(QString::number(MediaPlayer->position()), QString(), QStringLiteral("OK"));
}

void TMktFilme::keyPressEvent(QKeyEvent *evento) {
    if (m_modo == Modo::Inatividade) {
        close();
        return;
    }
    ui::ZvForm::keyPressEvent(evento);
}

bool TMktFilme::eventFilter(QObject *objeto, QEvent *evento) {
    // Returning true consumes the event, so the key or move that ends the show has no other
    // effect.
    if (m_modo == Modo::Inatividade && (evento->type() == QEvent::MouseMove || evento->type() == QEvent::KeyPress)) {
        close();
        return true;
    }
    return ui::ZvForm::eventFilter(objeto, evento);
}

void TMktFilme::closeEvent(QCloseEvent *evento) {
    // Must precede stop(), whose status change could otherwise reach Carregado and show the window
    // again. No method here resets the flag, so a closed window cannot play again.
    m_encerrando = true;
    MediaPlayer->stop();
    if (m_modo == Modo::Inatividade) LeDataServidor(nullptr);
    ui::ZvForm::closeEvent(evento);
}

}  // namespace zv
