#pragma once
// The picture import dialog: the user picks a JPEG or BMP file, its size is checked against the
// caller's limits, a BMP is converted to JPEG, and the picture goes into the caller's image
// control and the blob column behind it.
#include "platform/ui/zvform.h"

#include <functional>

class QLabel;

namespace zv {

namespace sql {
class Dataset;
}

class TFrmZvFoto : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFrmZvFoto(QWidget *parent = nullptr);

    // Imports one picture into the image control, whose "DataField" property names the blob
    // column of the dataset, and posts the dataset. A limit of 0 or less is not applied; with
    // exato a BMP must measure the limits exactly. True when the picture was stored.
    bool SalvarFotoBanco(QWidget *callerForm, Qt::WindowState restoreState, sql::Dataset *dataset,
                         QLabel *imageControl, int maxWidth, int maxHeight, const QString &fileName, bool exato);

    // The open dialog of pictures; a test replaces it. Empty: cancelled.
    static std::function<QString(QWidget *pai, const QString &filtro)> &EscolherArquivo();
    static const char *const FiltroFotos;

private:
    // The picture as stored: a BMP converted to JPEG through the bmp folder; false (and the
    // message) when the size does not fit.
    bool TestarMedidas(const QImage &imagem, int maxWidth, int maxHeight, bool exato, bool bmp);
};

// A file name that holds ".BMP" (upper-cased, without ' % ; " \ `).
bool EhArquivoBmp(const QString &arquivo);
// A BMP converted to JPEG through bmp/foto.bmp; the JPEG bytes, empty when it cannot be read.
QByteArray ConverterFotoBmp(const QString &arquivo);
// Shows the stored picture (JPEG or any format Qt reads) in the control; nothing when empty.
void MostrarFoto(QLabel *controle, const QByteArray &bytes);

}  // namespace zv
