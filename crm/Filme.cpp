#include "crm/Filme.h"

#include "core/variaveis.h"
#include "database/funcoessql.h"

#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

TMktFilme::TMktFilme(QWidget *parent) : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("MktFilme"));
    setWindowTitle(QStringLiteral("Filme Exibido na Inatividade"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    LeDataServidor(nullptr);
    CriadoEm = DataHoraServidorTexto;
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    PnVideo = new QWidget;
    PnVideo->setObjectName(QStringLiteral("PnVideo"));
    PnVideo->setMinimumSize(160, 120);
    raiz->addWidget(PnVideo);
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
    setWindowFlags(windowFlags() & ~Qt::FramelessWindowHint);
    PnVideo->hide();
    Foto->setPixmap(QPixmap::fromImage(imagem));
    Foto->resize(imagem.size());
    PnFoto->show();
    BtMais->show();
    BtMenos->show();
    const QRect tela = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1024, 768);
    resize(qMin(imagem.width() + 80, tela.width() - 80), qMin(imagem.height() + 80, tela.height() - 80));
    move(tela.center() - rect().center());
    show();
}

QList<int> TMktFilme::VideosMascote() {
    QList<int> presentes;
    for (int n = 1; n <= 18; ++n)
        if (QFile::exists(CaminhoSistema(QStringLiteral("brisol%1.avi").arg(n)))) presentes << n;
    return presentes;
}

void TMktFilme::VideoInatividade() {
    // Without a player the window only shows; any video present would be played here.
    show();
}

}  // namespace zv
