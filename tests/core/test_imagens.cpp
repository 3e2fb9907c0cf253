// The picture button, the module pictures, the installation folders and the stock pictures,
// each in a private start-up folder.
#include "core/direitos.h"
#include "core/funcoesform.h"
#include "core/icones.h"
#include "core/imagegen.h"
#include "core/transferencia.h"
#include "core/rede.h"
#include "core/avisos.h"
#include "core/variaveis.h"
#include "core/zvfundo.h"
#include "support/arquivosteste.h"
#include "support/figurasteste.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>
#include <QtGui/QEnterEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <gtest/gtest.h>

using namespace zv;
using zv::teste::RoteiroMensagens;

namespace {

// Checks which picture ends up on a button, label or list by making solid-colour images, running
// the loading routine and comparing single pixels. The fixture's tests share process-wide state:
// the ZELVAR_HOME variable, the path globals and the file server's host. SetUp points these at a
// fresh folder and TearDown puts them back. TVariaveis and TFrmIcones write the button and stock
// pictures into that folder, so a test that relies on such files has to call them before it loads
// anything. The file server is a local folder given as a file URL.
QImage Cheia(QColor cor, int lado, QImage::Format formato = QImage::Format_RGB32) {
    QImage img(lado, lado, formato);
    img.fill(cor);
    return img;
}

QColor Cor(const QImage &img, int x, int y) { return img.pixelColor(x, y); }

// The pointer over a control, and off it onto its window's free corner.
void Entrar(QWidget *w) { teste::MoverMouse(w, QPoint(1, 1)); }
void Sair(QWidget *w) { teste::MoverMouse(w->window(), QPoint(1, 1)); }

// A new object is built for each test, so raiz, and the installation folder inside it, is deleted
// after every one. TearDown runs before that, while the folder still exists.
class Imagens : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test writes its
        // pictures without a private folder.
        ASSERT_TRUE(raiz.isValid());
        home = raiz.path() + "/Zelvar";
        ASSERT_TRUE(QDir().mkpath(home));
        // The old value has to be read before the next line replaces it, or TearDown would have
        // nothing to restore.
        anterior = qgetenv("ZELVAR_HOME");
        qputenv("ZELVAR_HOME", home.toLocal8Bit());
        // FreshFolderGetsTheWholeTree sets these two globals; clearing them keeps a path chosen by
        // one test from steering the next.
        UnidadeSistema.clear();
        PastaSistema.clear();
        hostAnterior = HostArquivosFabricante;
        // With an empty host, ExisteArquivoInternet gives 0 and shows a notice. The tests that
        // want a server set their own after this.
        HostArquivosFabricante.clear();
    }
    void TearDown() override {
        HostArquivosFabricante = hostAnterior;
        UnidadeSistema.clear();
        PastaSistema.clear();
        // An unset variable and an empty one both read as empty, so either way it ends up unset.
        if (anterior.isEmpty()) qunsetenv("ZELVAR_HOME");
        else qputenv("ZELVAR_HOME", anterior);
    }
    int ArquivosSob(const QString &pasta) {
        int n = 0;
        // The iterator moves on in the loop's step, after each count. Folders are walked through
        // but not counted, so the totals asserted below are numbers of files.
        for (QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next()) ++n;
        return n;
    }
    QTemporaryDir raiz;
    QString home, hostAnterior;
    QByteArray anterior;
};

TEST(ImageGen, DisabledDrawsTheMarkInItsCorner) {
    const struct {
        TPicture3Pos pos;
        QPoint canto;
    } casos[] = {{TPicture3Pos::TopLeft, {0, 0}},
                 {TPicture3Pos::TopRight, {48, 0}},
                 {TPicture3Pos::BottomLeft, {0, 48}},
                 {TPicture3Pos::BottomRight, {48, 48}}};
    for (const auto &c : casos) {
        TImageGen b;
        b.setPicture1(Cheia(Qt::blue, 64));
        // The alpha format matters. A mark without it loses the colour of its bottom-left pixel,
        // and a solid red one would then vanish altogether.
        b.setPicture3(Cheia(Qt::red, 16, QImage::Format_ARGB32));
        b.Picture3Pos = c.pos;
        EXPECT_EQ(Cor(b.Mostrada(), c.canto.x(), c.canto.y()), QColor(Qt::blue)) << "enabled shows no mark";
        b.setEnabled(false);
        const QImage m = b.Mostrada();
        EXPECT_EQ(Cor(m, c.canto.x(), c.canto.y()), QColor(Qt::red)) << c.canto.x() << "," << c.canto.y();
        // The mark is 16 pixels wide in a picture of 64, so on the right it starts at 64 - 16 = 48
        // and its last pixel is 48 + 15 = 63.
        EXPECT_EQ(Cor(m, c.canto.x() + 15, c.canto.y() + 15), QColor(Qt::red));
        // Just outside the mark the picture shows.
        const QPoint fora(c.canto.x() == 0 ? 16 : 47, c.canto.y() == 0 ? 16 : 47);
        EXPECT_EQ(Cor(m, fora.x(), fora.y()), QColor(Qt::blue));
        b.setEnabled(true);
        EXPECT_EQ(b.Mostrada(), b.Picture1());
    }
}

TEST(ImageGen, MouseStatesAndDisabledWithoutMark) {
    QWidget janela;
    janela.resize(200, 200);
    // The window owns the button and deletes it, hence the reference to an object that is not
    // deleted here.
    auto &b = *new TImageGen(&janela);
    // Sair puts the pointer at (1, 1) of the window, which must lie outside the button for the
    // leave to happen.
    b.move(20, 20);
    b.setPicture1(Cheia(Qt::blue, 32));
    b.setPicture2(Cheia(Qt::green, 32));
    teste::Mostrar(&janela);
    Entrar(&b);
    EXPECT_EQ(b.Mostrada(), b.Picture2());
    Sair(&b);
    EXPECT_EQ(b.Mostrada(), b.Picture1());
    b.setEnabled(false);
    EXPECT_EQ(b.Mostrada(), b.Picture1()) << "no mark: the normal picture only";
    Entrar(&b);
    EXPECT_EQ(b.Mostrada(), b.Picture1()) << "the mouse changes nothing on a disabled button";
    // This default width is the one the button-file table below uses for its larger buttons.
    EXPECT_EQ(TImageGen().size(), QSize(105, 105));
}

// A mark without transparency of its own loses its bottom-left pixel's colour.
TEST(ImageGen, OpaqueMarkLosesItsBackground) {
    TImageGen b;
    b.setPicture1(Cheia(Qt::blue, 40));
    QImage marca = Cheia(Qt::white, 10);
    // The painter is a temporary that ends with this statement, so the image is no longer being
    // painted when it is handed to the button. The red square covers 3 to 6 and leaves the
    // bottom-left pixel white.
    QPainter(&marca).fillRect(3, 3, 4, 4, Qt::red);
    b.setPicture3(marca);
    b.setEnabled(false);
    EXPECT_EQ(Cor(b.Mostrada(), 0, 0), QColor(Qt::blue));
    EXPECT_EQ(Cor(b.Mostrada(), 4, 4), QColor(Qt::red));
}

TEST_F(Imagens, RightsGreyTheButtonWithTheStockMark) {
    // The stock pictures must be on disk first, since the mark checked below is one of them.
    TFrmIcones().CriarIcones();
    TImageGen b;
    b.setPicture1(Cheia(Qt::blue, 40));
    b.setToolTip("Excluir");
    AtualizarEstadoBotao(&b, "false", "40");
    EXPECT_FALSE(b.isEnabled());
    EXPECT_EQ(b.toolTip(), "Excluir [você não tem direito]");
    EXPECT_EQ(b.Picture3().size(), QSize(16, 16));
    EXPECT_EQ(Cor(b.Mostrada(), 0, 0), QColor(Qt::blue)) << "the mark's white corner is transparent";
    EXPECT_EQ(Cor(b.Mostrada(), 8, 3), QColor(200, 0, 0));
    AtualizarEstadoBotao(&b, "true", "40");
    EXPECT_TRUE(b.isEnabled());
    // Giving the right back removes the mark itself, not just its display, so disabling the button
    // later by other means would not show it.
    EXPECT_TRUE(b.Picture3().isNull());
    EXPECT_EQ(b.Mostrada(), b.Picture1());
}

TEST_F(Imagens, ButtonPicturesFromFiles) {
    TVariaveis holder;
    holder.CriarBotoesFaltantes();
    const QString pasta = home + "/btn/pet/";
    // In these names the size comes first and the state last: "Indefinido641" is the 64-pixel
    // picture for state 1.
    const QImage pet64_1(pasta + "Indefinido641.bmp"), pet64_2(pasta + "Indefinido642.bmp");
    const QImage pet32_1(pasta + "Indefinido321.bmp"), pet32_2(pasta + "Indefinido322.bmp");
    ASSERT_FALSE(pet64_1.isNull());
    ASSERT_FALSE(pet32_2.isNull());
    const QImage verde = Cheia(Qt::green, 20), azul = Cheia(Qt::blue, 20);
    // The files are saved in lower case while the table asks for "PeqSair", so the loader has to
    // find them on a file system that tells case apart. The second picture is a JPEG, so each
    // state's extension is looked up on its own.
    ASSERT_TRUE(verde.save(pasta + "peqsair1.bmp"));
    ASSERT_TRUE(azul.save(pasta + "peqsair2.jpg"));
    ASSERT_TRUE(verde.save(pasta + "sopng1.png"));

    const struct {
        const char *nome;
        int largura;
        bool baixar;
        const char *tamanho;
        bool visivel;
        QImage figura1, figura2;
    } casos[] = {
        {"PeqSair", 105, false, "", true, verde, azul},
        {"SoPng", 105, false, "", false, verde, QImage()},  // shown, then hidden: no mouse-over picture
        {"Nada", 105, false, "", false, QImage(), QImage()},
        {"Nada", 105, true, "", true, pet64_1, pet64_2},
        {"Nada", 32, true, "", true, pet32_1, pet32_2},
        {"Nada", 32, true, "64", true, pet64_1, pet32_2},  // the size text counts for the first only
    };
    for (const auto &c : casos) {
        QWidget janela;
        auto *b = new TImageGen(&janela);
        // The width picks the size of the fallback picture: 105 takes the 64-pixel pair, 32 the
        // 32-pixel pair.
        b->resize(c.largura, c.largura);
        auto *legenda = new QLabel("Sair", &janela);
        b->show();
        legenda->show();
        // Backslashes are used on purpose in the path, so the loader must accept them wherever the
        // test runs.
        CarregarImagemBotao(b, home + "\\btn\\pet\\" + c.nome, legenda, c.baixar, c.tamanho);
        const std::string caso = std::string(c.nome) + " " + std::to_string(c.largura) + (c.baixar ? " baixar" : "");
        // The window is never shown, so isVisible would be false in every case; isVisibleTo tells
        // whether the button itself was hidden.
        EXPECT_EQ(b->isVisibleTo(&janela), c.visivel) << caso;
        if (!c.figura1.isNull()) {
            // Both sides are brought to one pixel format, since images with equal colours but
            // different formats do not compare equal.
            EXPECT_EQ(b->Picture1().convertToFormat(QImage::Format_RGB32),
                      c.figura1.convertToFormat(QImage::Format_RGB32)) << caso;
        }
        if (!c.figura2.isNull()) {
            // A JPEG is near the colour, not exact.
            const QImage f2 = b->Picture2();
            ASSERT_FALSE(f2.isNull()) << caso;
            const QColor esperado = c.figura2.pixelColor(c.figura2.width() / 2, c.figura2.height() / 2);
            const QColor lido = f2.pixelColor(f2.width() / 2, f2.height() / 2);
            // The red and blue differences together may reach 30. The centre pixel is read because
            // it lies away from the edges.
            EXPECT_LE(std::abs(esperado.red() - lido.red()) + std::abs(esperado.blue() - lido.blue()), 30) << caso;
        }
        if (QString(c.nome) == "Nada" && !c.baixar) {
            // With no picture and no fallback, the caption goes away together with the button.
            EXPECT_FALSE(legenda->isVisibleTo(&janela)) << caso;
        }
    }
}

TEST_F(Imagens, PngIntoTheStateNamedByTheFile) {
    ASSERT_TRUE(Cheia(Qt::red, 8).save(home + "/x1.png"));
    ASSERT_TRUE(Cheia(Qt::green, 8).save(home + "/x2.png"));
    QWidget janela;
    auto *b = new TImageGen(&janela);
    // Hidden first, so the last check proves that loading a picture shows the button.
    b->hide();
    b->MostrarDica(false);
    // The digit at the end of the file name picks the state: x1 fills Picture1 and x2 fills
    // Picture2.
    CarregarPngBotao(b, home + "/x1.png");
    CarregarPngBotao(b, home + "/x2.png");
    EXPECT_EQ(Cor(b->Picture1(), 1, 1), QColor(Qt::red));
    EXPECT_EQ(Cor(b->Picture2(), 1, 1), QColor(Qt::green));
    EXPECT_TRUE(b->isVisibleTo(&janela));
}

TEST_F(Imagens, FreshFolderGetsTheWholeTree) {
    // The two globals joined give the same folder as home, so the checks below can look there.
    PastaSistema = "/Zelvar";
    UnidadeSistema = raiz.path();
    TFrmIcones icones;
    EXPECT_EQ(icones.windowTitle(), "Imagens, logomarca, icones");
    EXPECT_EQ(TFrmIcones::Pastas().size() + 2, 123u);
    icones.CriarSubPasta();
    // The folders are made in lower case whatever the case in the list, hence the conversion
    // before looking.
    for (const char *p : TFrmIcones::Pastas())
        EXPECT_TRUE(QFileInfo(home + "/" + QString(p).toLower()).isDir()) << p;
    for (const char *p : {"btn/zelvar", "som/plvpendente", "parlivo/anexo/recebido", "btn/boletologo",
                          "perfil/regra/htm", "schemas/ve400"})
        EXPECT_TRUE(QFileInfo(home + "/" + p).isDir()) << p;
    // Folders in the server's data folder would be stray databases ("#mysql50#Zelvar").
    EXPECT_TRUE(QDir(home + "/mysql/data").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // A second run finds everything in place.
    icones.CriarSubPasta();
}

TEST_F(Imagens, StockPicturesAndWhatIsKept) {
    TFrmIcones icones;
    icones.CriarIcones();
    // The count is exact, so adding or dropping a stock picture means changing this number.
    EXPECT_EQ(ArquivosSob(home + "/bmp"), 276);
    for (const char *f : {"impressora.bmp", "siga.bmp", "semdireito80.bmp", "config40.bmp", "Parlivo.bmp",
                          "g001.jpg", "g040.jpg"})
        EXPECT_FALSE(QImage(home + "/bmp/" + f).isNull()) << f;
    EXPECT_EQ(QImage(home + "/bmp/Parlivo.bmp"), QImage(home + "/bmp/parlivoorganizer32.bmp"));

    // The user's siga.bmp is replaced; oficina.bmp stays; g005.jpg is not written over a g005.bmp.
    const QImage meu = Cheia(Qt::magenta, 5);
    // The 5x5 size serves as the signature of the user's own file: the checks below compare sizes
    // to tell whether it was replaced.
    for (const char *f : {"siga.bmp", "oficina.bmp", "g005.bmp"}) ASSERT_TRUE(meu.save(home + "/bmp/" + f));
    // The first run wrote this JPEG. It has to go, or its presence after the second run would
    // prove nothing about the g005.bmp that blocks it.
    QFile::remove(home + "/bmp/g005.jpg");
    icones.CriarIcones();
    EXPECT_NE(QImage(home + "/bmp/siga.bmp").size(), meu.size());
    EXPECT_EQ(QImage(home + "/bmp/oficina.bmp").size(), meu.size());
    EXPECT_FALSE(QFileInfo::exists(home + "/bmp/g005.jpg"));
    EXPECT_TRUE(QFileInfo::exists(home + "/bmp/g006.jpg"));
}

TEST_F(Imagens, MissingButtonsAreWrittenAtEveryCall) {
    TVariaveis holder;
    holder.CriarBotoesFaltantes();
    EXPECT_EQ(ArquivosSob(home + "/btn"), 75);
    for (const char *f : {"caixa/peqentrega1.bmp", "caixa/peqentrega2.bmp", "zelvar/golfinho.jpg",
                          "virel/Indefinido322.bmp", "erp/Indefinido641.bmp", "relatorio/Indefinido321.bmp"})
        EXPECT_FALSE(QImage(home + "/btn/" + f).isNull()) << f;
    // Colours by folder: the two "Azul" folders alike, "Amarelo" different.
    EXPECT_EQ(QImage(home + "/btn/zelvar/Indefinido641.bmp"), QImage(home + "/btn/erp/Indefinido641.bmp"));
    EXPECT_NE(QImage(home + "/btn/zelvar/Indefinido641.bmp"), QImage(home + "/btn/oficina/Indefinido641.bmp"));
    const QString trocado = home + "/btn/oficina/Indefinido641.bmp";
    ASSERT_TRUE(Cheia(Qt::magenta, 5).save(trocado));
    holder.CriarBotoesFaltantes();
    // Unlike oficina.bmp among the stock pictures, a changed button file is not kept: the 5x5
    // picture is back to 64x64 after the second call.
    EXPECT_EQ(QImage(trocado).size(), QSize(64, 64));
}

TEST(ZvFundo, ModulePicturesByModuleName) {
    TFrmFundo store;
    EXPECT_EQ(store.windowTitle(), "Imagens");
    const struct {
        const char *modulo, *fundo;
    } casos[] = {{"Zoza", "FundoSefaz"}, {"Pet", "FundoPet"},       {"Sindicato", "Fundosindicato"},
                 {"Produção", "FundoProducao"}, {"Núcleo", "FundoNucleo"}, {"LogoMedia", "LogoMedia"},
                 {"Financeiro", "FundoFinanceiro"}, {"Outro", ""}};
    for (const auto &c : casos) {
        QLabel fundo;
        // A 10x10 placeholder shows whether the label was touched. A new QPixmap has undefined
        // content, so the unknown module "Outro" is checked by size alone.
        const QPixmap antes(10, 10);
        fundo.setPixmap(antes);
        // The labels a screen does not have are passed as null; here the background is the only
        // one given.
        CarregarLogoModulo(nullptr, nullptr, &fundo, c.modulo, nullptr, nullptr);
        if (*c.fundo) {
            EXPECT_EQ(fundo.pixmap().toImage(), store.Figura(c.fundo)) << c.modulo;
        } else {
            EXPECT_EQ(fundo.pixmap().size(), QSize(10, 10)) << c.modulo;
        }
    }
    // Every background is a picture of its own.
    QSet<QByteArray> vistos;
    for (const QString &n : TFrmFundo::Nomes()) {
        const QImage f = store.Figura(n);
        ASSERT_FALSE(f.isNull()) << n.toStdString();
        // The bytes are copied, so the set does not depend on the image, which ends with each
        // turn. Two equal backgrounds would fall together and leave the set smaller than the list
        // of names.
        vistos.insert(QByteArray(reinterpret_cast<const char *>(f.constBits()), int(f.sizeInBytes())));
    }
    EXPECT_EQ(vistos.size(), TFrmFundo::Nomes().size());
}

TEST(ZvFundo, LogosAndTheExtraPicture) {
    TFrmFundo store;
    QLabel logo, logo2, extra, origem;
    logo.resize(400, 100);
    origem.setPixmap(QPixmap::fromImage(Cheia(Qt::red, 6)));
    // For this module logo2 arrives empty and is filled with "LogoMedia", which the logo then
    // shows too. The extra label receives the picture of the last argument.
    CarregarLogoModulo(&logo, &logo2, nullptr, "Expedição", &extra, &origem);
    EXPECT_EQ(logo2.pixmap().toImage(), store.Figura("LogoMedia"));
    EXPECT_EQ(logo.pixmap().toImage(), store.Figura("LogoMedia"));
    // With scaling off, the picture is not stretched to the label's 400x100.
    EXPECT_FALSE(logo.hasScaledContents());
    EXPECT_EQ(extra.pixmap().toImage(), origem.pixmap().toImage());
    // Another module leaves logo2 as given and shows it in the logo.
    QLabel outro2;
    outro2.setPixmap(QPixmap::fromImage(Cheia(Qt::green, 6)));
    CarregarLogoModulo(&logo, &outro2, nullptr, "Zoza", nullptr, nullptr);
    EXPECT_EQ(logo.pixmap().toImage(), outro2.pixmap().toImage());
}

TEST(Imagem, RandomPictureFileNames) {
    // Numbers 0 and 1 both lead to the first picture, as there is no g000.jpg. The number is
    // padded to three digits: 39 gives g039.
    EXPECT_TRUE(ArquivoImagemAleatoria(0).endsWith("/bmp/g001.jpg"));
    EXPECT_TRUE(ArquivoImagemAleatoria(1).endsWith("/bmp/g001.jpg"));
    EXPECT_TRUE(ArquivoImagemAleatoria(39).endsWith("/bmp/g039.jpg"));
}

TEST_F(Imagens, FileOnTheMakersServer) {
    QTemporaryDir servidor;
    teste::Gravar(servidor.path() + "/public/curso/aula1.zip", "zip");
    RoteiroMensagens roteiro;
    // A file URL takes the place of the server's address, so the path asked for is looked up
    // inside this folder with no network.
    HostArquivosFabricante = QUrl::fromLocalFile(servidor.path()).toString();
    EXPECT_EQ(ExisteArquivoInternet("/public/curso/aula1.zip", true), 1);
    EXPECT_EQ(ExisteArquivoInternet("/public/curso/aula2.zip", true), 0);
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << "a missing file is no error";
    // The notice window may never have been created, so the pointer is tested before its
    // visibility.
    EXPECT_FALSE(FrmAlerta && FrmAlerta->isVisible()) << "the notice is closed";
    HostArquivosFabricante.clear();
    // The same file was found a moment ago, so the 0 comes from the empty host. This time a notice
    // is shown, unlike for a file that is merely missing.
    EXPECT_EQ(ExisteArquivoInternet("/public/curso/aula1.zip", false), 0);
    EXPECT_EQ(roteiro.ultimoTexto(), "Não foi possível conectar ao Provedor de Internet");
}

TEST_F(Imagens, ButtonPicturesFetchedFromTheServer) {
    QTemporaryDir servidor;
    ASSERT_TRUE(QDir().mkpath(servidor.path() + "/public/btn/pet"));
    ASSERT_TRUE(Cheia(Qt::green, 32).save(servidor.path() + "/public/btn/pet/peqbusca1.bmp"));
    ASSERT_TRUE(Cheia(Qt::blue, 32).save(servidor.path() + "/public/btn/pet/peqbusca2.bmp"));
    ASSERT_TRUE(QDir().mkpath(home + "/btn/pet"));
    HostArquivosFabricante = QUrl::fromLocalFile(servidor.path()).toString();
    // The internet test talks to a loopback listener.
    QTcpServer internet;
    // No port is given, so the system picks a free one; that is why it can be read from the
    // listener only after this call.
    ASSERT_TRUE(internet.listen(QHostAddress::LocalHost));
    const QString hostTeste = HostTesteInternet;
    const quint16 portaTeste = PortaTesteInternet;
    HostTesteInternet = "127.0.0.1";
    PortaTesteInternet = internet.serverPort();
    RoteiroMensagens roteiro;
    EstadoInternet() = {};  // a new session: the file server is asked
    TImageGen b;
    // The local folder exists but holds no such picture, so the loader has to fetch both states,
    // in lower-case names, before it can show them.
    CarregarImagemBotao(&b, home + "/btn/pet/PeqBusca", nullptr, true);
    // The connection state outlives the test. It is cleared again, and the host and port are put
    // back, before the checks, so what was learned from the loopback listener does not reach later
    // tests.
    EstadoInternet() = {};
    HostTesteInternet = hostTeste;
    PortaTesteInternet = portaTeste;
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
    EXPECT_TRUE(QFileInfo::exists(home + "/btn/pet/peqbusca1.bmp"));
    EXPECT_TRUE(QFileInfo::exists(home + "/btn/pet/peqbusca2.bmp"));
    EXPECT_EQ(Cor(b.Picture1(), 3, 3), QColor(Qt::green));
    EXPECT_EQ(Cor(b.Picture2(), 3, 3), QColor(Qt::blue));
}

TEST_F(Imagens, PickerPictureLists) {
    TVariaveis holder;
    // A copy is kept because the query function is replaced in the shared object. It must be put
    // back before the test ends, as the replacement holds references to local variables.
    const ServicosVariaveis antes = Servicos();
    QStringList consultas;
    QList<QVariantMap> fotos;
    auto png = [](QColor cor) { return teste::FiguraTeste("PNG", QSize(8, 8), cor); };
    Servicos().AbrirConsulta = [&](const QString &conexao, const QString &sql) {
        consultas << conexao + ":" + sql;
        // Queries on the group table get two fixed groups. Any other query gets whatever fotos
        // holds at that moment, so the test changes the answer just by assigning to it.
        if (sql.contains("from grupo "))
            return QList<QVariantMap>{{{"descricao", "BEBIDAS GELADAS"}, {"imfast", 1}},
                                      {{"descricao", "LANCHES"}, {"imfast", -3}}};
        return fotos;
    };
    QList<QImage> lista;
    QListWidget vista;
    holder.MontaImagemGrupoFast(lista, &vista, 0, 0);
    // With 0 as the last argument the built-in group pictures are listed, each labelled with its
    // index from 0.
    EXPECT_EQ(lista, holder.GrupoBase);
    ASSERT_EQ(vista.count(), holder.GrupoBase.size());
    for (int i = 0; i < vista.count(); ++i) EXPECT_EQ(vista.item(i)->text(), QString::number(i));

    fotos = {{{"imfast", 1}, {"imreal", png(Qt::red)}}, {{"imfast", 2}, {"imreal", png(Qt::green)}}};
    holder.MontaImagemFast(lista);
    // The built-in food pictures come first and the two from the database follow in query order,
    // which is why the last one is green.
    ASSERT_EQ(lista.size(), holder.AlimentosBase.size() + 2);
    EXPECT_EQ(Cor(lista.last(), 0, 0), QColor(Qt::green));
    EXPECT_EQ(consultas.last(), "Rede:select imfast,imreal from imgfastfood where imreal<>'' order by imfast");

    // With 1 as the last argument the groups come from the database, and their capital-letter
    // names are shown with just the initials in capitals.
    holder.MontaImagemGrupoFast(lista, &vista, 0, 1);
    ASSERT_EQ(vista.count(), 2);
    EXPECT_EQ(vista.item(0)->text(), "Bebidas Geladas");
    EXPECT_EQ(vista.item(1)->text(), "Lanches");
    EXPECT_FALSE(vista.item(1)->icon().isNull()) << "a negative picture number shows the first picture";
    Servicos() = antes;
}

// The three states side by side: normal, under the mouse, disabled with the no-right mark.
TEST_F(Imagens, ThreeStatesPictured) {
    TVariaveis holder;
    holder.CriarBotoesFaltantes();
    TFrmIcones().CriarIcones();
    QWidget janela;
    janela.setObjectName("TImageGen");
    janela.resize(232, 84);
    QList<TImageGen *> botoes;
    for (int i = 0; i < 3; ++i) {
        auto *b = new TImageGen(&janela);
        b->setObjectName(QString("Botao%1").arg(i + 1));
        // Each button starts 74 pixels after the one before: 10, 84 and 158. The last ends at 222,
        // and a margin of 10 gives the window's width of 232.
        b->setGeometry(10 + 74 * i, 10, 64, 64);
        CarregarImagemBotao(b, home + "/btn/zelvar/PeqNovo", nullptr, true);
        botoes << b;
    }
    teste::Mostrar(&janela);
    Entrar(botoes[1]);
    botoes[2]->Picture3Pos = TPicture3Pos::BottomRight;
    AtualizarEstadoBotao(botoes[2], "false", "40");
    EXPECT_EQ(botoes[1]->Mostrada(), botoes[1]->Picture2());
    // The mark starts at 64 - 16 = 48 on both axes, so (56, 51) is its pixel (8, 3), the same red
    // point checked in RightsGreyTheButtonWithTheStockMark.
    EXPECT_EQ(Cor(botoes[2]->Mostrada(), 56, 51), QColor(200, 0, 0));
    teste::SalvarTela(&janela, "TImageGen");
}

}  // namespace
