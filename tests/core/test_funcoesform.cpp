// Form set-up, open-form lookups, lists, small files and the timers switch.
#include "core/funcoesform.h"
#include "core/variaveis.h"
#include "platform/ui/tela.h"
#include "platform/ui/zvform.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zv;

namespace {

// Scoped override of the screen size: the constructor sets it and the destructor hands back an
// empty QSize, so a size forced by one case does not reach the next. Nesting two would not bring
// the outer size back, because the previous value is not kept.
struct Tela {
    explicit Tela(QSize s) { ui::DefinirTamanhoTela(s); }
    ~Tela() { ui::DefinirTamanhoTela(QSize()); }
};

// Binary mode leaves \r\n and single-byte accents as they are on disk. A file that cannot be
// opened gives the same empty result as an empty file, so compare against non-empty content.
QByteArray ler(const QString &arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates an existing file. The ASSERT needs a void function and leaves just this helper, not
// the calling test. The data is on disk on return because the QFile closes as it goes out of
// scope.
void gravar(const QString &arquivo, const QByteArray &dados) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// A designed dialog: a hand-placed button and a 12-pixel label.
class Dialogo : public ui::ZvForm {
    Q_OBJECT
public:
    // These sizes are the unscaled base for the expected figures in AjustarResolucao, so changing
    // one means recalculating that table. Both children belong to the dialog and are freed with
    // it.
    Dialogo() {
        resize(300, 200);
        Bt = new QPushButton(this);
        Bt->setGeometry(10, 10, 100, 40);
        Lb = new QLabel(this);
        QFont f = Lb->font();
        f.setPixelSize(12);
        Lb->setFont(f);
    }
    QPushButton *Bt;
    QLabel *Lb;
};

// The installation folder of these tests, restored afterwards.
struct Instalacao {
    // Points the two installation globals at a temporary folder after saving their values and the
    // current directory. A test must build this before calling code that depends on them.
    Instalacao() : antes(QDir::currentPath()), unidade(UnidadeSistema), pasta(PastaSistema) {
        UnidadeSistema.clear();
        PastaSistema = dir.path();
    }
    // The body runs before the members are destroyed, so the process has already left the
    // temporary folder when QTemporaryDir removes it.
    ~Instalacao() {
        UnidadeSistema = unidade;
        PastaSistema = pasta;
        QDir::setCurrent(antes);
    }
    QString caminho(const QString &nome) const { return dir.filePath(nome); }
    QTemporaryDir dir;
    QString antes, unidade, pasta;
};

}  // namespace

// Positions, sizes and the font share one factor and are rounded to the nearest pixel. With
// 100/70, a width of 300 becomes 428.57, so 429, a button offset of 10 becomes 14, and 12-pixel
// text becomes 17.
TEST(AjustarResolucao, ScalingTableOnThreeScreens) {
    const struct { int w, h; QSize forma; QRect botao; int pixels; } casos[] = {
        {1920, 1080, QSize(429, 286), QRect(14, 14, 143, 57), 17},  // ratio 1.78: 100/70
        {1400, 1050, QSize(300, 200), QRect(10, 10, 100, 40), 12},  // ratio 1.33: as designed
        {1536, 864, QSize(429, 286), QRect(14, 14, 143, 57), 17},   // width 1536: 100/70
    };
    for (const auto &c : casos) {
        // The size has to be in force before AjustarResolucao runs, and a new Dialogo per case
        // keeps scaling from accumulating.
        Tela t(QSize(c.w, c.h));
        Dialogo d;
        AjustarResolucao(&d);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(d.size(), c.forma);
        EXPECT_EQ(d.Bt->geometry(), c.botao);
        EXPECT_EQ(d.Lb->font().pixelSize(), c.pixels);
    }
    // Brazilian number and date formats come with the set-up.
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
    // A QLocale built without arguments reads the application-wide default, so this still works
    // after the dialogs of the loop are gone.
    EXPECT_EQ(QLocale().toString(QDate(2025, 3, 7), QLocale::ShortFormat), QStringLiteral("07/03/2025"));
}

TEST(CalcularEscalaTela, ScaleByScreenWidth) {
    // The scale does not grow steadily with width, so the table pins both sides of the jumps: 1024
    // gives 100 but 1025 gives 130, 1439 gives 110 but 1440 gives 135, and 1600 gives 135 but 1601
    // drops to 110.
    const struct { int largura, escala; } casos[] = {
        {1536, 135}, {1280, 130}, {1366, 110}, {1920, 145}, {2560, 145}, {1024, 100},
        {800, 130},  {1025, 130}, {1440, 135}, {1600, 135}, {1601, 110}, {1439, 110},
    };
    for (const auto &c : casos) EXPECT_EQ(CalcularEscalaTela(c.largura), c.escala) << c.largura;
    Tela t(QSize(1366, 768));
    // Without an argument the width comes from the screen size set just above: 1366 gives 110.
    EXPECT_EQ(CalcularEscalaTela(), 110);
}

TEST(HabilitarEdicaoControles, EntryExitAndReadOnlyColours) {
    QLineEdit e;
    e.setText(QStringLiteral("texto"));
    // Colours are passed as 0xBBGGRR, so 0x80FFFF is red 255, green 255, blue 128. "1" applies the
    // first colour and also selects the whole text.
    HabilitarEdicaoControles(QStringLiteral("1"), &e, 0x80FFFF, 0xFFFFFF);
    EXPECT_EQ(e.palette().color(QPalette::Base), QColor(255, 255, 128));
    EXPECT_EQ(e.selectedText(), QStringLiteral("texto"));
    e.setReadOnly(true);
    // On "0" a read-only field turns grey instead of taking the white passed as the second colour.
    // The next call shows that "1" ignores the read-only state and uses the first colour as
    // before.
    HabilitarEdicaoControles(QStringLiteral("0"), &e, 0x80FFFF, 0xFFFFFF, 0, 0);
    EXPECT_EQ(e.palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    HabilitarEdicaoControles(QStringLiteral("1"), &e, 0x80FFFF, 0xFFFFFF, 0, 0);
    EXPECT_EQ(e.palette().color(QPalette::Base), QColor(255, 255, 128));

    QTableView grade;  // a grid is coloured, not selected
    // A table view has no read-only flag; having no edit triggers plays that part here. The last
    // argument then wins over the white, whereas the line edit above, given 0 there, turned grey.
    grade.setEditTriggers(QAbstractItemView::NoEditTriggers);
    HabilitarEdicaoControles(QStringLiteral("0"), &grade, 0x80FFFF, 0xFFFFFF, 0, 0x00FF00);
    EXPECT_EQ(grade.palette().color(QPalette::Base), QColor(0, 255, 0));
}

// Colours of a header section's fill (a corner pixel) and whether white letters were drawn on it.
struct Titulo {
    QColor fundo;
    bool letraBranca;
};
// Takes the fill two pixels inside the corner, clear of the border and the centred text, then
// scans the interior for pure white. Smoothed letter edges do not count. It assumes one image
// pixel per widget pixel and a fill that is not itself white.
Titulo LerTitulo(const QImage &imagem, const QHeaderView *h, int secao) {
    const int x0 = h->sectionViewportPosition(secao);
    Titulo t{imagem.pixelColor(x0 + 2, 2), false};
    for (int x = x0 + 3; x < x0 + h->sectionSize(secao) - 3; ++x)
        for (int y = 3; y < h->height() - 3; ++y)
            if (imagem.pixelColor(x, y) == QColor(Qt::white)) t.letraBranca = true;
    return t;
}

TEST(FormatarTitulosGrade, TitleColoursHighlightedColumnAndHeaderKept) {
    QStandardItemModel modelo(2, 3);
    modelo.setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Raça"), QStringLiteral("Idade")});
    QTableView grade;
    grade.setModel(&modelo);
    grade.resize(420, 120);
    // Fetched once, before any formatting. The later grabs and the click connection depend on
    // FormatarTitulosGrade keeping this same header object.
    QHeaderView *h = grade.horizontalHeader();
    h->setSectionsClickable(true);
    std::vector<int> cliques;
    QObject::connect(h, &QHeaderView::sectionClicked, [&](int s) { cliques.push_back(s); });
    grade.show();

    // 0x000080 in 0xBBGGRR order is red 128, hence grena. The green is not passed in: it is what
    // the highlighted column gets whatever the title colour is.
    const QColor grena(128, 0, 0), verde(0, 128, 0), cinza(92, 92, 92);
    const struct {
        quint32 cor, letra;
        // Zero-based column to highlight; -1 highlights none.
        int destacada;
        QColor esperadas[3];
    } casos[] = {
        {0x000080, 0xFFFFFF, 1, {grena, verde, grena}},
        {0x5C5C5C, 0xFFFFFF, -1, {cinza, cinza, cinza}},  // again on the same grid: replaced
        {0x5C5C5C, 0xFFFFFF, 0, {verde, cinza, cinza}},
    };
    for (const auto &c : casos) {
        // The same grid is formatted on each pass, so a highlight left over from the previous case
        // would show: column 1 is green in the first case and must be plain grey in the second.
        FormatarTitulosGrade(&grade, c.cor, c.letra, c.destacada);
        const QImage imagem = h->grab().toImage();
        for (int s = 0; s < 3; ++s) {
            const Titulo t = LerTitulo(imagem, h, s);
            EXPECT_EQ(t.fundo, c.esperadas[s]) << c.destacada << " section " << s;
            EXPECT_TRUE(t.letraBranca) << c.destacada << " section " << s;
        }
    }
    EXPECT_EQ(h->defaultAlignment(), Qt::AlignCenter);
    // The header is the grid's own: its clicks still reach the form.
    teste::ClicarTitulo(&grade, 2);
    // Exactly one entry: repeated formatting neither swallows the click nor reports it twice.
    EXPECT_EQ(cliques, std::vector<int>{2});
    FormatarTitulosGrade(nullptr, 0, 0, 0);  // no grid: nothing happens
    // The last case left column 0 highlighted, so the maroon titles with column 1 in green are put
    // back before the grid goes to SalvarTela.
    FormatarTitulosGrade(&grade, 0x000080, 0xFFFFFF, 1);
    teste::SalvarTela(&grade, QStringLiteral("FormatarTitulosGrade"));
}

TEST(FormulariosAbertos, FindBringAndCloseByCaptionNameAndClass) {
    auto a = std::make_unique<Dialogo>();
    a->setObjectName(QStringLiteral("FrmClientes"));
    a->setWindowTitle(QStringLiteral("Cadastro de Clientes"));
    a->show();
    auto b = std::make_unique<ui::ZvForm>();
    b->setWindowTitle(QStringLiteral("Clientes Potenciais"));
    b->show();

    EXPECT_TRUE(VerificarFormularioTitulo(QStringLiteral("Cadastro de Clientes")));
    // The caption must match in full; the beginning of one is not enough.
    EXPECT_FALSE(VerificarFormularioTitulo(QStringLiteral("Cadastro")));
    // Object names match whatever the case. The true here does not close the form, since the next
    // lookup of the same form still succeeds.
    EXPECT_TRUE(TrazerFormularioNome(QStringLiteral("frmclientes"), Qt::WindowNoState, true));
    EXPECT_FALSE(TrazerFormularioNome(QStringLiteral("FrmFornecedores"), Qt::WindowNoState, true));
    EXPECT_TRUE(TrazerFormulario(a.get(), Qt::WindowNoState, false));

    EXPECT_FALSE(LocalizarFormulario(QStringLiteral("clientes"), Qt::WindowNoState, false,
                                     QStringLiteral("N")));  // contains: case counts
    EXPECT_TRUE(LocalizarFormulario(QStringLiteral("CADASTRO DE CLIENTES"), Qt::WindowNoState,
                                    false, QStringLiteral("S")));  // exact: case does not
    // With true, LocalizarFormulario closes what it finds and does not stop at the first match:
    // both captions contain "Clientes".
    EXPECT_TRUE(LocalizarFormulario(QStringLiteral("Clientes"), Qt::WindowNoState, true,
                                    QStringLiteral("N")));  // closes both
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(VerificarFormularioTitulo(QStringLiteral("Cadastro de Clientes")));
    // The form object still exists, owned by the unique_ptr, but once closed it no longer counts
    // as open.
    EXPECT_FALSE(TrazerFormulario(a.get(), Qt::WindowNoState, true));

    a->show();
    b->show();
    // Left without an owner on purpose, as FecharFormulariosClasse<Dialogo>(true) is going to free
    // it; the QPointer turns null when that happens.
    Dialogo *solto = new Dialogo;
    QPointer<Dialogo> guarda(solto);
    solto->show();
    // Closes both Dialogo forms at once but defers their deletion. That is why a can still be read
    // on the next line, and must not be touched after the deferred deletes are processed.
    FecharFormulariosClasse<Dialogo>(true);
    EXPECT_FALSE(a->isVisible());
    // Here b is a plain ZvForm, the base of Dialogo, so matching the derived class does not reach
    // it.
    EXPECT_TRUE(b->isVisible());  // another class
    // Deferred deletes wait for an event loop, and the test runs none, so they are delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarda.isNull());
    // Without giving up ownership, the unique_ptr would delete the same form a second time at the
    // end of the test.
    a.release();  // freed by FecharFormulariosClasse
    b->close();
}

TEST(FecharConsultas, FreesEveryDatasetGiven) {
    QPointer<QObject> a = new QObject, b = new QObject, c = new QObject;
    // The QPointer is checked straight after the call, with no event delivery in between as the
    // forms needed. Null arguments are accepted, alone or among others.
    FecharConsultas(a);
    EXPECT_TRUE(a.isNull());
    FecharConsultas(b, nullptr, c);
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(c.isNull());
    FecharConsultas(nullptr);
}

TEST(Listas, SearchesAndTheMarkList) {
    const QStringList itens = {"Banco do Brasil", "Caixa Econômica", "Itaú"};
    EXPECT_EQ(ProcurarItemLista(itens, QStringLiteral("caixa")), 1);
    // Matches text anywhere in the item, ignoring case, and returns its index.
    EXPECT_EQ(ProcurarItemLista(itens, QStringLiteral("BRASIL")), 0);
    EXPECT_EQ(ProcurarItemLista(itens, QStringLiteral("Bradesco")), -1);
    // An empty search finds nothing, although every string technically contains the empty one.
    EXPECT_EQ(ProcurarItemLista(itens, QString()), -1);
    QListWidget lista;
    lista.addItems(itens);
    EXPECT_EQ(ProcurarItemLista(&lista, QStringLiteral("itaú")), 2);
    EXPECT_FALSE(VerificarMarcados(&lista));
    lista.item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(VerificarMarcados(&lista));

    TVariaveis holder;
    EXPECT_TRUE(MarcarItem(QStringLiteral("a")));
    MarcarItem(QStringLiteral("e"));
    MarcarItem(QStringLiteral("b"));
    // The marks keep their order of entry: a, e, b sit at 0, 1, 2. Removing "a" moves "b" to 1, so
    // an index must not be kept across a DesmarcarItem.
    EXPECT_EQ(ProcurarMarca(QStringLiteral("b")), 2);
    DesmarcarItem(QStringLiteral("a"));
    EXPECT_EQ(ProcurarMarca(QStringLiteral("b")), 1);
    EXPECT_EQ(ProcurarMarca(QStringLiteral("a")), -1);
    // The list still holds e and b at this point, so the empty result shows that "b" goes too.
    // Marking "e" has no such effect.
    DesmarcarItem(QStringLiteral("e"));  // "e" empties the list
    EXPECT_TRUE(holder.CbMarca.isEmpty());
}

TEST(Arquivos, SizeDateAndOneLineFiles) {
    QTemporaryDir dir;
    const QString vazio = dir.filePath("vazio.txt"), linha = dir.filePath("linha.txt");
    // A missing file reports 50, which sets it apart from an existing empty file, reported as 0.
    EXPECT_EQ(ObterTamanhoArquivo(dir.filePath("nao-existe.txt")), 50);
    gravar(vazio, QByteArray());
    EXPECT_EQ(ObterTamanhoArquivo(vazio), 0);
    EXPECT_TRUE(ObterDataArquivo(vazio).isValid());

    GravarLinhaArquivo(linha, QStringLiteral("Ação 1"));
    // Accented letters are written as one byte each (ç is E7, ã is E3) and the line ends in \r\n.
    EXPECT_EQ(ler(linha), QByteArray("A\xE7\xE3o 1\r\n"));
    GravarLinhaArquivo(linha, QStringLiteral("segunda"));  // rewrites
    EXPECT_EQ(ler(linha), QByteArray("segunda\r\n"));
    // Seven letters plus the two line-end bytes.
    EXPECT_EQ(ObterTamanhoArquivo(linha), 9);
}

TEST(Arquivos, ReadingTextFilesIntoTheScratchMemo) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("ler.txt");
    gravar(arquivo, QByteArray("primeira\r\nsegunda\r\n\xFAltima\r\n"));
    // LerArquivoTexto is not handed this object, yet its result appears in MemoApoio, so a
    // TVariaveis must exist before the call.
    TVariaveis holder;
    holder.MemoApoio = {"velho"};
    // "S" returns the first line and leaves the memo alone, which the old entry proves. "N"
    // replaces the memo with the whole file and returns the last line.
    EXPECT_EQ(LerArquivoTexto(arquivo, QStringLiteral("S")), QStringLiteral("primeira"));
    EXPECT_EQ(holder.MemoApoio, QStringList({"velho"}));
    EXPECT_EQ(LerArquivoTexto(arquivo, QStringLiteral("N")), QStringLiteral("última"));
    EXPECT_EQ(holder.MemoApoio, QStringList({"primeira", "segunda", "última"}));
    EXPECT_EQ(LerArquivoTexto(dir.filePath("falta.txt"), QStringLiteral("N")), QString());
    EXPECT_EQ(holder.MemoApoio.size(), 3);  // a missing file leaves the memo alone

    const QString saida = dir.filePath("memo.txt");
    // Writes back the same bytes the file had at the start, so reading and then writing loses
    // neither accents nor line ends.
    GravarMemoApoio(saida);
    EXPECT_EQ(ler(saida), QByteArray("primeira\r\nsegunda\r\n\xFAltima\r\n"));
}

TEST(Arquivos, CopyOverwritesAndAFailedCopyKeepsTheDestination) {
    Instalacao inst;
    teste::RoteiroMensagens roteiro;
    gravar(inst.caminho("origem.txt"), "novo");
    gravar(inst.caminho("destino.txt"), "antigo");
    EXPECT_TRUE(CopiarArquivo(inst.caminho("origem.txt"), inst.caminho("destino.txt")));
    EXPECT_EQ(ler(inst.caminho("destino.txt")), QByteArray("novo"));
    // A copy also moves the process into the installation folder. The canonical path is compared
    // because a temporary folder may be reached through a symbolic link.
    EXPECT_EQ(QDir::currentPath(), QDir(inst.dir.path()).canonicalPath());
    EXPECT_TRUE(roteiro.mostradas.isEmpty());

    EXPECT_FALSE(CopiarArquivo(inst.caminho("falta.txt"), inst.caminho("destino.txt")));
    EXPECT_EQ(ler(inst.caminho("destino.txt")), QByteArray("novo"));
    // The count covers both copies: the successful one showed nothing and the failed one a single
    // message.
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(roteiro.mostradas[0].texto,
              QStringLiteral("Não foi possível fazer a cópia do arquivo (") + inst.caminho("falta.txt") +
                  QStringLiteral(") para (") + inst.caminho("destino.txt") + QStringLiteral(")"));
    EXPECT_EQ(roteiro.mostradas[0].tipo, QStringLiteral("ERRO"));
    // Just origem.txt and destino.txt remain.
    EXPECT_EQ(QDir(inst.dir.path()).entryList(QDir::Files).size(), 2);  // no left-over copy

    // The empty file: one empty line, copied as <name>.db into the folder.
    QDir(inst.dir.path()).mkdir("db");
    CriarArquivoVazio(QStringLiteral("marca"), inst.caminho("db/"));
    EXPECT_EQ(ler(inst.caminho("db/marca.db")), QByteArray("\r\n"));
}

TEST(Arquivos, MaskDeleteAndFolders) {
    QTemporaryDir dir;
    for (const char *n : {"a.tmp", "B.TMP", "c.txt"}) gravar(dir.filePath(n), "x");
    QDir(dir.path()).mkdir("pasta.tmp");
    // The mask ignores case, so B.TMP goes with a.tmp. The folder pasta.tmp fits the mask too, but
    // is not a file.
    ApagarArquivosMascara(dir.filePath("*.tmp"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"c.txt"}));
    EXPECT_TRUE(QDir(dir.filePath("pasta.tmp")).exists());  // folders stay
    ApagarArquivo(dir.filePath("c.txt"));
    ApagarArquivo(dir.filePath("c.txt"));  // already gone: nothing happens
    EXPECT_FALSE(QFile::exists(dir.filePath("c.txt")));

    // Missing folders are created in lower case; the existing part keeps its name.
    QDir(dir.path()).mkdir("Existente");
    CriarDiretorio(dir.filePath("Existente/NOVA/Sub"));
    EXPECT_TRUE(QDir(dir.filePath("Existente/nova/sub")).exists());
    const QString antes = QDir::currentPath();
    CriarDiretorio(dir.filePath("EXISTENTE/Nova/sub"));  // already there, whatever the case
    // A second folder differing only in case would be listed here on a case-sensitive file system.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"Existente", "pasta.tmp"}));
    // Each part of the path is matched to an existing folder regardless of case.
    MudarDiretorio(dir.filePath("existente/NOVA"));
    EXPECT_EQ(QDir::currentPath(), QDir(dir.filePath("Existente/nova")).canonicalPath());
    MudarDiretorio(dir.filePath("nao-existe"));  // ignored
    EXPECT_EQ(QDir::currentPath(), QDir(dir.filePath("Existente/nova")).canonicalPath());
    // Leaves the temporary folder before dir removes it at the end of the test.
    QDir::setCurrent(antes);
}

TEST(DesligarTimers, StopsTheElevenNamedTimersOnly) {
    ASSERT_EQ(TimersDesligaveis.size(), 11);
    QList<QTimer *> timers;
    // Two names outside the list are added, and all the timers are registered, so what spares
    // those two is the name and not a missing registration.
    for (const QString &nome : TimersDesligaveis + QStringList{"Tm14", "TimerQualquer"}) {
        auto *t = new QTimer;
        t->setObjectName(nome);
        // A minute is far longer than the test, and these are repeating timers, so an inactive one
        // was stopped by DesligarTimers.
        t->start(60000);
        RegistrarTimer(t);
        timers.append(t);
    }
    DesligarTimers();
    for (QTimer *t : timers)
        EXPECT_EQ(t->isActive(), !TimersDesligaveis.contains(t->objectName())) << qPrintable(t->objectName());
    qDeleteAll(timers);
    // Registered timers may be deleted without being unregistered first; a later call must not
    // reach the freed pointers.
    DesligarTimers();  // freed timers are forgotten
}

TEST(ExigirNumeroCaixa, WithoutWorkstationNumberWarnsAndCancels) {
    // Both globals are saved here and put back at the end, since other tests in the same process
    // share them.
    const QString codigo = CodigoMaquina, apelido = ApelidoUsuario;
    ApelidoUsuario = QStringLiteral("Ana");
    teste::RoteiroMensagens roteiro;
    CodigoMaquina = QStringLiteral("a1");
    EXPECT_FALSE(teste::Cancelou([] { ExigirNumeroCaixa(); }));
    CodigoMaquina.clear();
    // An empty CodigoMaquina shows one message and then cancels; the non-empty "a1" before it
    // passed silently. The message opens with the value of ApelidoUsuario.
    EXPECT_TRUE(teste::Cancelou([] { ExigirNumeroCaixa(); }));
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_TRUE(roteiro.mostradas[0].texto.startsWith(
        QStringLiteral("Ana, é obrigatório definir o número do caixa, vá em configuração  depois")));
    EXPECT_TRUE(roteiro.mostradas[0].texto.endsWith(QStringLiteral("dos dados no servidor.")));
    CodigoMaquina = codigo;
    ApelidoUsuario = apelido;
}

#include "test_funcoesform.moc"
