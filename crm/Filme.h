#pragma once
// The small media window: the open-file dialog the attachment fetch uses to show a downloaded
// folder, the photo view with zoom buttons, and the idle mascot video's choice of file. This
// edition has no video player: a chosen video only shows the (empty) window.
#include "platform/ui/zvform.h"

#include <QtCore/QList>

class QFileDialog;
class QLabel;
class QScrollArea;
class QToolButton;

namespace zv {

class TMktFilme : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TMktFilme(QWidget *parent = nullptr);

    QWidget *PnVideo;
    QScrollArea *PnFoto;
    QLabel *Foto;
    QToolButton *BtMais, *BtMenos;
    QFileDialog *VerArquivo;
    QString CriadoEm;  // the server's date and time when the window was made

    // Photo mode: the picture at its size in a sizeable window, centred.
    void DisplayFoto(const QString &titulo, const QImage &imagem);
    // Idle video: the mascot videos present; none only shows the window.
    void VideoInatividade();
    // The numbers n of the "brisol<n>.avi" files (1 to 18) present in the installation folder.
    static QList<int> VideosMascote();
};

}  // namespace zv
