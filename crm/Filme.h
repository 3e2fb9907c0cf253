#pragma once
// The small media window: the open-file dialog the attachment fetch uses to show a downloaded
// folder, the photo view with zoom buttons, the idle mascot video and the player of a local
// video file.
#include "platform/ui/zvform.h"

#include <QtCore/QList>

class QFileDialog;
class QLabel;
class QMediaPlayer;
class QScrollArea;
class QToolButton;
class QVideoWidget;

namespace zv {

class TMktFilme : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TMktFilme(QWidget *parent = nullptr);

    QWidget *PnVideo;
    QVideoWidget *Display;  // inside the video panel
    QMediaPlayer *MediaPlayer;
    QScrollArea *PnFoto;
    QLabel *Foto;
    QToolButton *BtMais, *BtMenos;
    QFileDialog *VerArquivo;
    QString CriadoEm;  // the server's date and time when the window was made

    // Photo mode: the picture at its size in a sizeable window, centred.
    void DisplayFoto(const QString &titulo, const QImage &imagem);
    // Idle video: one of the mascot videos present, drawn at random, played at a random place
    // and followed by another when it ends; none only shows the window. A key or a mouse move
    // closes the window.
    void VideoInatividade();
    // Plays the file at the screen's top left corner and closes the window when it ends.
    void PlayVideoWmv(const QString &arquivo);
    // The current position in a message box.
    void MediaNotifyVideo();
    // The numbers n of the "brisol<n>.avi" files (1 to 18) present in the installation folder.
    static QList<int> VideosMascote();

    qint64 Comprimento = 0;  // ms, of the video playing
    int VideosTerminados = 0;

signals:
    void VideoTerminou();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    enum class Modo { Nenhum, Inatividade, Arquivo };
    void Tocar(const QString &arquivo, Modo modo);
    void Carregado();
    void Falhou(const QString &erro);
    void Terminou();
    Modo m_modo = Modo::Nenhum;
    QPoint m_sorteio;  // the idle video's random point
    bool m_encerrando = false;
};

}  // namespace zv
