/*
 * Imports one picture into a blob column and shows it in a label. SalvarFotoBanco leads the work:
 * it takes a given file name or asks for one, checks the measures, turns a BMP into JPEG through
 * files in the bmp folder, stores the bytes and then draws them. A JPEG is stored byte for byte as
 * it is on disk. However the import ends, the dialog closes itself and the caller's window gets
 * its state back.
 */
#include "shell/zvfoto.h"

#include "base/mensagens.h"
#include "core/variaveis.h"
#include "output/rotinasimpressao.h"
#include "platform/sql/dataset.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>

namespace zv {

namespace {

// The user's nickname goes in front, which is why the texts passed in start with a space.
void Avisar(const QString &texto) {
    MostrarMensagem(ApelidoUsuario + texto, QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
}

// The caller takes its window state again however the import ends.
struct Restaurar {
    QWidget *form;
    Qt::WindowState estado;
    ~Restaurar() {
        if (form) form->setWindowState(estado);
    }
};

}  // namespace

const char *const TFrmZvFoto::FiltroFotos =
    "JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmap (*.Bmp *.bmp)";

std::function<QString(QWidget *, const QString &)> &TFrmZvFoto::EscolherArquivo() {
    // The chooser sits in a replaceable function, so an import can run without opening a window.
    static std::function<QString(QWidget *, const QString &)> escolher = [](QWidget *pai, const QString &filtro) {
        return QFileDialog::getOpenFileName(pai, QStringLiteral("Adicionar foto em arquivo"), QString(), filtro);
    };
    return escolher;
}

TFrmZvFoto::TFrmZvFoto(QWidget *parent) : ZvForm(parent) {
    setObjectName(QStringLiteral("FrmZvFoto"));
    setWindowTitle(QStringLiteral("Adicionar foto em arquivo"));
    setAttribute(Qt::WA_DeleteOnClose);
}

bool EhArquivoBmp(const QString &arquivo) {
    // The test reads the whole path as text and does not open the file: "c:\fotos\ana.bmp" becomes
    // "C:FOTOSANA.BMP" and counts as a BMP.
    QString nome = arquivo.toUpper();
    for (QChar c : {QChar('\''), QChar('%'), QChar(';'), QChar('"'), QChar('\\'), QChar('`')}) nome.remove(c);
    return nome.contains(QLatin1String(".BMP"));
}

// Works through fixed file names, so each conversion overwrites the previous one. The picture is
// saved again as a BMP, converted, and read back from foto.JPG in the same folder; a failure at
// any step gives empty bytes.
QByteArray ConverterFotoBmp(const QString &arquivo) {
    const QImage bmp(arquivo);
    if (bmp.isNull()) return {};
    const QString pasta = CaminhoSistema(QStringLiteral("bmp"));
    QDir().mkpath(pasta);
    const QString copia = pasta + QStringLiteral("/foto.bmp");
    if (!bmp.save(copia, "BMP") || !ConverterBmpJpg(copia, 100)) return {};
    QFile jpg(pasta + QStringLiteral("/foto.JPG"));
    if (!jpg.open(QIODevice::ReadOnly)) return {};
    return jpg.readAll();
}

void MostrarFoto(QLabel *controle, const QByteArray &bytes) {
    if (!controle) return;
    QPixmap px;
    if (bytes.isEmpty() || !px.loadFromData(bytes)) {
        // Clearing matters when the bytes are missing or unreadable, or the picture of the record
        // shown before would stay on screen.
        controle->clear();
        return;
    }
    controle->setPixmap(px.scaled(controle->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Exact measures bind a BMP only; other pictures are held to the upper limits even with exato.
// With limits of 200 by 150, a BMP of 200 by 140 is refused under exato, while a JPEG of that size
// passes. In the exact branch a limit of 0 is compared as it stands and not ignored.
bool TFrmZvFoto::TestarMedidas(const QImage &imagem, int maxWidth, int maxHeight, bool exato, bool bmp) {
    if (exato && bmp) {
        if (imagem.width() != maxWidth || imagem.height() != maxHeight) {
            Avisar(QStringLiteral(" largura tem que ser =  ") + QString::number(maxWidth) +
                   QStringLiteral(" e altura tem que ser = ") + QString::number(maxHeight) +
                   QStringLiteral(" pixels. Verifique !!!"));
            return false;
        }
        return true;
    }
    if (maxWidth > 0 && imagem.width() > maxWidth) {
        Avisar(QStringLiteral(" largura limite da imagem tem que ser ") + QString::number(maxWidth) +
               QStringLiteral(" pixels. Verifique !!!"));
        return false;
    }
    if (maxHeight > 0 && imagem.height() > maxHeight) {
        Avisar(QStringLiteral(" altura limite da imagem tem que ser ") + QString::number(maxHeight) +
               QStringLiteral(" pixels. Verifique !!!"));
        return false;
    }
    return true;
}

bool TFrmZvFoto::SalvarFotoBanco(QWidget *callerForm, Qt::WindowState restoreState, sql::Dataset *dataset,
                                 QLabel *imageControl, int maxWidth, int maxHeight, const QString &fileName,
                                 bool exato) {
    // Local objects are destroyed in reverse order: the dialog closes first, then the caller's
    // window is restored. Both happen on each return below. The dialog frees itself on close, so
    // the caller must not keep using it.
    const Restaurar restaurar{callerForm, restoreState};
    struct Fechar {
        TFrmZvFoto *dialogo;
        ~Fechar() { dialogo->close(); }
    } fechar{this};
    if (callerForm) callerForm->setWindowState(Qt::WindowMinimized);
    // The column is named by the control's property. Without it, or without an open dataset that
    // has this column, nothing is asked and nothing is stored.
    const QString campo = imageControl ? imageControl->property("DataField").toString() : QString();
    if (!dataset || !dataset->Active() || campo.isEmpty() || !dataset->FindField(campo)) return false;
    const QString arquivo =
        fileName.isEmpty() ? EscolherArquivo()(this, QString::fromLatin1(FiltroFotos)) : fileName;
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) return false;

    QByteArray bytes;
    if (EhArquivoBmp(arquivo)) {
        bytes = ConverterFotoBmp(arquivo);
        QFile::remove(CaminhoSistema(QStringLiteral("tmp/img/foto.bmp")));
        QFile::remove(CaminhoSistema(QStringLiteral("tmp/img/foto.jpg")));
        const QImage jpg = QImage::fromData(bytes);
        // The measures are taken from the converted JPEG, so an unreadable BMP, which gives empty
        // bytes, ends here as well.
        if (jpg.isNull() || !TestarMedidas(jpg, maxWidth, maxHeight, exato, true)) return false;
    } else {
        const QImage imagem(arquivo);
        // The size is checked only when the picture could be read; a file Qt cannot read goes on
        // to the message about the format.
        if (!imagem.isNull() && !TestarMedidas(imagem, maxWidth, maxHeight, exato, false)) return false;
        const QString extensao = QFileInfo(arquivo).suffix().toLower();
        if (imagem.isNull() || (extensao != QLatin1String("jpg") && extensao != QLatin1String("jpeg") &&
                                extensao != QLatin1String("bmp"))) {
            Avisar(QStringLiteral(" formato da imagem não compatível use (Bmp ou Jpg ou JPEG). Verifique !!!"));
            return false;
        }
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) return false;
        bytes = f.readAll();
    }
    if (bytes.isEmpty()) return false;
    // A record already being edited or inserted is not put into edit again, so the caller's
    // pending changes stay and are posted together with the picture.
    const bool editando =
        dataset->State() == sql::DatasetState::Edit || dataset->State() == sql::DatasetState::Insert;
    if (!editando) dataset->Edit();
    dataset->FieldByName(campo)->SetValue(bytes);
    dataset->Post();
    MostrarFoto(imageControl, bytes);
    return true;
}

}  // namespace zv
