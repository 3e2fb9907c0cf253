// The employee's four photos (each of one exact size, read row by row) and the signature
// picture of the Parlivo tab.
#include "core/variaveis.h"
#include "shell/cadvendedor.h"
#include "shell/cadvendedorinterno.h"
#include "shell/zvfoto.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <QtCore/QBuffer>

namespace zv {

using namespace cadvendedor;

// Builds one column per photo, picture above caption, together with the Fotos dataset that
// LerFotos fills. Each picture label carries its column name and side length as the properties
// "DataField" and "Tamanho". LerFotos and FotoClick read those back, so a photo's column and size
// are set in the table below and nowhere else in these methods.
QWidget *TCadastroVendedor::MontarFotos(QWidget *pai) {
    Fotos = new sql::Dataset(this);
    Fotos->setObjectName(QStringLiteral("Fotos"));
    Fotos->SetUpdateTable(QStringLiteral("vendedor"));
    auto *painel = new QWidget(pai);
    painel->setObjectName(QStringLiteral("PnFotos"));
    auto *ly = new QHBoxLayout(painel);
    ly->setContentsMargins(0, 0, 0, 0);
    // Each entry holds the address of the member that receives the label, so the loop can both
    // create the widget and fill Im100, Im48, Im32 or Im22.
    const struct {
        QLabel **foto;
        const char *nome, *campo, *legenda;
        int tamanho;
    } fotos[] = {{&Im100, "Im100", "foto", "Jpg 100 x 100", 100},
                 {&Im48, "Im48", "foto48x48", "Jpg 48 x 48", 48},
                 {&Im32, "Im32", "foto32x32", "Jpg 32 x 32", 32},
                 {&Im22, "Im22", "foto22x22", "Jpg 22 x 22", 22}};
    for (const auto &f : fotos) {
        auto *coluna = new QVBoxLayout;
        auto *im = new QLabel(painel);
        im->setObjectName(QLatin1String(f.nome));
        im->setFixedSize(f.tamanho, f.tamanho);
        im->setFrameShape(QFrame::Box);
        im->setProperty("DataField", QLatin1String(f.campo));
        im->setProperty("Tamanho", f.tamanho);
        im->setCursor(Qt::PointingHandCursor);
        auto *legenda = new QLabel(QString::fromUtf8(f.legenda), painel);
        legenda->setObjectName(QLatin1String(f.nome) + QStringLiteral("Legenda"));
        coluna->addWidget(im, 0, Qt::AlignHCenter | Qt::AlignBottom);
        coluna->addWidget(legenda, 0, Qt::AlignHCenter);
        ly->addLayout(coluna);
        *f.foto = im;
        // Picture and caption both map to the picture label, so a lookup by either widget ends at
        // the label that carries the properties.
        m_fotos.insert(im, im);
        m_fotos.insert(legenda, im);
    }
    ly->addStretch(1);
    return painel;
}

// Adds the signature row below whatever the grid already holds. PgParlivo must exist by now, as it
// is the parent of all these widgets, and the rows meant to stand above must already be in ly.
void TCadastroVendedor::MontarAssinatura(QGridLayout *ly) {
    ImAssinatura = new QLabel(PgParlivo);
    ImAssinatura->setObjectName(QStringLiteral("ImAssinatura"));
    ImAssinatura->setFixedSize(240, 90);
    ImAssinatura->setFrameShape(QFrame::Box);
    const auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, PgParlivo);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(texto);
        // A push button inside a dialog is auto-default unless told otherwise, and Enter could
        // then press it.
        b->setAutoDefault(false);
        return b;
    };
    BtCapturarFoto = botao("BtCapturarFoto", QStringLiteral("Capturar Foto de Câmera"));
    BtApagarFoto = botao("BtApagarFoto", QStringLiteral("Apagar Foto"));
    BtPegarFoto = botao("BtPegarFoto", QStringLiteral("Pegar Foto de Arquivo"));
    auto *bts = new QVBoxLayout;
    for (QPushButton *b : {BtCapturarFoto, BtApagarFoto, BtPegarFoto}) bts->addWidget(b);
    bts->addStretch(1);
    // Taken before anything is added: with 5 rows in use (0 to 4) the signature goes to row 5, and
    // row 6 gets the stretch that pushes the content up.
    const int linha = ly->rowCount();
    ly->addWidget(new QLabel(QStringLiteral("Assinatura"), PgParlivo), linha, 0);
    ly->addWidget(ImAssinatura, linha, 1);
    ly->addLayout(bts, linha, 2, 1, 2);
    ly->setRowStretch(linha + 1, 1);
    connect(BtPegarFoto, &QPushButton::clicked, this, Seguro([this] { BtPegarFotoClick(); }));
    connect(BtApagarFoto, &QPushButton::clicked, this, Seguro([this] { BtApagarFotoClick(); }));
    connect(BtCapturarFoto, &QPushButton::clicked, this, Seguro([this] { BtCapturarFotoClick(); }));
}

// Shows the pictures of the current register row. The photos come from a separate query on that
// row's recno, while the signature is a field of Vendedor itself. Without a current row Fotos is
// closed and the labels are given empty bytes, so no picture of an earlier employee stays on
// screen.
void TCadastroVendedor::LerFotos() {
    const bool comLinha = Vendedor->Active() && !Vendedor->IsEmpty();
    // A pending change in Fotos is dropped, not saved, before the dataset is reopened or closed.
    if (Pendente(*Fotos)) Fotos->Cancel();
    if (comLinha)
        (void)AbreSql(*Fotos, Rede(),
                      QStringLiteral("select recno,foto,foto48x48,foto32x32,foto22x22 from vendedor where recno=") +
                          Q(Vendedor->FieldByName(QStringLiteral("recno"))->AsString()));
    else
        Fotos->Close();
    // Fotos is tested again here because the result of AbreSql is ignored above: a failed query,
    // an empty result or an unknown column all end as empty bytes for the label.
    for (QLabel *im : {Im100, Im48, Im32, Im22}) {
        sql::Field *f = Fotos->Active() && !Fotos->IsEmpty()
                            ? Fotos->FindField(im->property("DataField").toString())
                            : nullptr;
        MostrarFoto(im, f ? f->AsBytes() : QByteArray());
    }
    sql::Field *a = comLinha ? Vendedor->FindField(QStringLiteral("assinatura")) : nullptr;
    MostrarFoto(ImAssinatura, a ? a->AsBytes() : QByteArray());
}

// Opens the photo dialog for the clicked label on the Fotos dataset. A null label is ignored.
// Abortar has to leave the method, since the code below goes straight on to open the dialog.
void TCadastroVendedor::FotoClick(QLabel *foto) {
    if (!foto) return;
    if (!Vendedor->Active() || Vendedor->IsEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", arquivo vazio. Verifique !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("OK"), Cor::Vermelho, DbgVendedor);
        Abortar();
    }
    // Open edits of the register are saved first, so the dialog starts with no half-finished
    // record behind it.
    if (Editando()) BtGravarClick();
    m_fotoClicada = foto;
    if (!Fotos->Active()) LerFotos();
    // The side length serves as both width and height: a click on Im48 asks for 48 x 48.
    const int tamanho = foto->property("Tamanho").toInt();
    auto *dialogo = new TFrmZvFoto(this);
    dialogo->SalvarFotoBanco(this, Qt::WindowMaximized, Fotos, foto, tamanho, tamanho, QString(), true);
}

// Loads a picture file as the signature and saves the record at once, along with any other edits
// open in it. An empty register starts a new record, and a row not yet being edited is put into
// edit mode.
void TCadastroVendedor::BtPegarFotoClick() {
    if (!Vendedor->Active()) return;
    if (Vendedor->IsEmpty()) BtIncluirClick();
    else if (!Editando()) BtEditarClick();
    // Stops when the insert or edit requested above did not begin, as the field could not be
    // written then.
    if (!Editando()) return;
    setWindowState(Qt::WindowMinimized);
    const QString arquivo = TFrmZvFoto::EscolherArquivo()(this, QString::fromLatin1(TFrmZvFoto::FiltroFotos));
    setWindowState(Qt::WindowMaximized);
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) return;
    QByteArray bytes;
    // A bitmap is converted first; any other file is kept byte for byte as read.
    if (EhArquivoBmp(arquivo)) {
        bytes = ConverterFotoBmp(arquivo);
    } else {
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    }
    // Empty bytes cover a failed conversion, open or read, and the decoding test catches files
    // that are not pictures. Both run before the field is touched, so a rejected file leaves the
    // stored signature as it was.
    if (bytes.isEmpty() || QImage::fromData(bytes).isNull()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" formato da imagem não compatível use (Bmp ou Jpg ou JPEG). "
                                                        "Verifique !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
        return;
    }
    Vendedor->FieldByName(QStringLiteral("assinatura"))->SetValue(bytes);
    MostrarFoto(ImAssinatura, bytes);
    BtGravarClick();
}

void TCadastroVendedor::BtApagarFotoClick() {
    if (!Vendedor->Active() || Vendedor->IsEmpty()) return;
    if (!Editando()) BtEditarClick();
    // The field is set to a null value, not to an empty picture, and the record is then saved
    // without asking.
    Vendedor->FieldByName(QStringLiteral("assinatura"))->SetValue(QVariant());
    ImAssinatura->clear();
    BtGravarClick();
}

// The picture of the clipboard (a capture) becomes the signature.
void TCadastroVendedor::BtCapturarFotoClick() {
    const QImage imagem = QApplication::clipboard()->image();
    if (imagem.isNull() || !Vendedor->Active() || Vendedor->IsEmpty()) return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoding comes before BtEditarClick, so a failure here leaves the record out of edit mode.
    // The buffer writes straight into bytes, which therefore holds the whole JPEG once save
    // returns; 100 is the top of Qt's quality scale.
    if (!imagem.save(&buffer, "JPG", 100)) return;
    if (!Editando()) BtEditarClick();
    Vendedor->FieldByName(QStringLiteral("assinatura"))->SetValue(bytes);
    MostrarFoto(ImAssinatura, bytes);
    BtGravarClick();
}

}  // namespace zv
