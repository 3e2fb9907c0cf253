// The font and caption policy of the form base, and the layout check of the pictures.
#include "output/preimprimenovo.h"
#include "platform/ui/controles.h"
#include "platform/ui/escala.h"
#include "platform/ui/legendas.h"
#include "platform/ui/tela.h"
#include "platform/ui/zvform.h"
#include "shell/login.h"
#include "support/telas.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTableView>
#include <QtWidgets/QHeaderView>
#include <gtest/gtest.h>

using namespace zv;
using namespace zv::ui;

namespace {

struct Tela {
    explicit Tela(QSize s) { DefinirTamanhoTela(s); }
    ~Tela() { DefinirTamanhoTela(QSize()); }
};

bool temFalta(const QStringList &faltas, const QString &parte) {
    for (const QString &f : faltas)
        if (f.contains(parte)) return true;
    return false;
}

// A form laid out by hand the way the system's forms are: a caption over its edit, a row of
// buttons, a grid with titled columns.
struct FormDeTeste : ZvForm {
    FormDeTeste() {
        setObjectName(QStringLiteral("FormDeTeste"));
        resize(420, 260);
        Lb = new QLabel(QStringLiteral("Usuário"), this);
        Lb->setObjectName(QStringLiteral("Lb"));
        Lb->move(12, 12);
        Edt = new QLineEdit(this);
        Edt->setObjectName(QStringLiteral("Edt"));
        Edt->setGeometry(12, 30, 250, 26);
        Bt = new QPushButton(QStringLiteral("&Gravar alterações"), this);
        Bt->setObjectName(QStringLiteral("Bt"));
        Bt->setGeometry(12, 70, 60, 26);
        Ck = new QCheckBox(QStringLiteral("Somente os ativos da empresa"), this);
        Ck->setObjectName(QStringLiteral("Ck"));
        Ck->setGeometry(12, 104, 80, 20);
        auto *modelo = new QStandardItemModel(1, 2, this);
        modelo->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição do produto")});
        Grade = new QTableView(this);
        Grade->setObjectName(QStringLiteral("Grade"));
        Grade->setModel(modelo);
        Grade->setGeometry(12, 130, 390, 110);
        Grade->horizontalHeader()->resizeSection(1, 40);
    }
    QLabel *Lb;
    QLineEdit *Edt;
    QPushButton *Bt;
    QCheckBox *Ck;
    QTableView *Grade;
};

}  // namespace

TEST(VerificacaoLayout, ReportsCutCaptionsOverlapsAndControlsOutside) {
    QWidget janela;
    janela.setObjectName(QStringLiteral("Janela"));
    janela.resize(300, 120);
    auto *estreito = new QPushButton(QStringLiteral("Imprimir relatório"), &janela);
    estreito->setObjectName(QStringLiteral("BtEstreito"));
    estreito->setGeometry(10, 10, 40, 30);
    auto *a = new QLineEdit(&janela);
    a->setObjectName(QStringLiteral("EdtA"));
    a->setGeometry(10, 50, 100, 24);
    auto *b = new QLineEdit(&janela);
    b->setObjectName(QStringLiteral("EdtB"));
    b->setGeometry(60, 60, 100, 24);
    auto *fora = new QLineEdit(&janela);
    fora->setObjectName(QStringLiteral("EdtFora"));
    fora->setGeometry(250, 90, 100, 24);

    const QStringList faltas = teste::FaltasDeLayout(&janela, QStringLiteral("Janela"));
    EXPECT_TRUE(temFalta(faltas, QStringLiteral("Janela: BtEstreito \"Imprimir relatório\": text"))) << faltas.join('\n').toStdString();
    EXPECT_TRUE(temFalta(faltas, QStringLiteral("EdtA and EdtB overlap")));
    EXPECT_TRUE(temFalta(faltas, QStringLiteral("EdtFora stands outside Janela")));
    EXPECT_EQ(faltas.size(), 3) << faltas.join('\n').toStdString();

    // Wide enough, apart, inside, or laid over the others on purpose: nothing to report.
    estreito->setGeometry(10, 10, estreito->sizeHint().width(), 30);
    ColocarSobre(b);
    fora->setGeometry(150, 90, 100, 24);
    EXPECT_EQ(teste::FaltasDeLayout(&janela, QStringLiteral("Janela")), QStringList());
}

TEST(VerificacaoLayout, GridTitlesAndHiddenControls) {
    FormDeTeste f;
    const QStringList faltas = teste::FaltasDeLayout(&f, QStringLiteral("FormDeTeste"));
    EXPECT_TRUE(temFalta(faltas, QStringLiteral("\"Descrição do produto\"")));
    f.Bt->hide();  // hidden controls are not seen
    EXPECT_FALSE(temFalta(teste::FaltasDeLayout(&f, QStringLiteral("FormDeTeste")), QStringLiteral("Bt ")));
}

TEST(PoliticaLegendas, FormsTakeTheSystemFontAndCaptionsGrowToTheirText) {
    {
        FormDeTeste f;
        EXPECT_EQ(f.font().family(), FonteSistema().family());
        EXPECT_EQ(f.font().pixelSize(), FonteSistema().pixelSize());
    }
    // Designed for a small screen and scaled up, as at 1366 x 768: the caption keeps its
    // natural size over the edit, the narrow button and check box grow, the grid column
    // takes its title.
    for (QSize tela : {QSize(1366, 768), QSize(1024, 768), QSize(1400, 1050)}) {
        Tela t(tela);
        FormDeTeste f;
        AjustarEscala(&f);
        EXPECT_EQ(teste::FaltasDeLayout(&f, QStringLiteral("FormDeTeste")), QStringList())
            << tela.width() << "x" << tela.height();
        EXPECT_LE(f.Lb->geometry().bottom(), f.Edt->geometry().top());
        EXPECT_EQ(f.Bt->x(), int(std::lround(12 * 100.0 / RegraResolucao(tela).divisor)));
    }
}

TEST(PoliticaLegendas, ACaptionChangedLaterGrowsWhenTheFormIsShown) {
    FormDeTeste f;
    AjustarEscala(&f);
    f.Bt->setText(QStringLiteral("Gravar todas as alterações do cadastro"));
    f.Bt->setGeometry(12, 70, 60, 26);
    f.show();
    EXPECT_TRUE(MedirLegenda(f.Bt).Cabe());
    f.hide();
}

// The login panel and the report preview as a 1366 x 768 station sees them, and on the
// smaller screens of the scaling table.
TEST(PoliticaLegendas, LoginAndPreviewReadWellOnTheStationsScreens) {
    for (QSize tela : {QSize(1366, 768), QSize(1024, 768), QSize(800, 600)}) {
        Tela t(tela);
        const QString nome = QStringLiteral("%1x%2").arg(tela.width()).arg(tela.height());
        TFrameSenhaEntrada login(nullptr);
        EXPECT_EQ(teste::FaltasDeLayout(&login, QStringLiteral("TFrameSenhaEntrada ") + nome), QStringList());
        TPreImprimeNovo preview;
        preview.resize(tela);
        teste::SalvarTela(&preview, QStringLiteral("TPreImprimeNovo-") + nome);
        if (tela.width() == 1366) teste::SalvarTela(&login, QStringLiteral("TFrameSenhaEntrada-") + nome);
    }
}

// A window whose controls need more height than the screen has is capped to the screen and
// its controls scroll; the last one can still be reached.
TEST(VerificacaoLayout, WindowTallerThanTheScreenIsCappedAndScrolls) {
    Tela t(QSize(1366, 768));
    ZvForm f;
    f.setObjectName(QStringLiteral("Alto"));
    auto *l = new QVBoxLayout(&f);
    QLineEdit *ultimo = nullptr;
    for (int i = 0; i < 30; ++i) {
        ultimo = new QLineEdit;
        ultimo->setMinimumHeight(36);
        l->addWidget(ultimo);
    }
    auto *bt = new QPushButton(QStringLiteral("Esc"));
    l->addWidget(bt);
    f.move(0, 97);
    const auto anterior = ZvForm::DefinirExecutorModal([&](ZvForm *form) {
        EXPECT_EQ(teste::FaltasDeLayout(form, QStringLiteral("Alto")), QStringList());
        return int(QDialog::Rejected);
    });
    f.exec();
    EXPECT_LE(f.height(), 768);
    EXPECT_LE(f.geometry().bottom(), 767);
    auto *area = f.findChild<QScrollArea *>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isAncestorOf(bt));
    EXPECT_TRUE(area->isAncestorOf(ultimo));
    // A window that fits is left as it was built.
    ZvForm pequeno;
    new QVBoxLayout(&pequeno);
    pequeno.layout()->addWidget(new QLineEdit);
    pequeno.exec();
    ZvForm::DefinirExecutorModal(anterior);
    EXPECT_EQ(pequeno.findChild<QScrollArea *>(), nullptr);
    // A form shown maximised fills the screen, also where nothing maximises it.
    pequeno.resize(300, 100);
    pequeno.showMaximized();
    EXPECT_EQ(pequeno.size(), QSize(1366, 768));
    pequeno.hide();
}

// A maximised window is pictured and checked as the screen shows it, not at the size it had
// before the window system maximised it.
TEST(VerificacaoLayout, MaximisedWindowIsCheckedAtTheScreensSize) {
    Tela t(QSize(1366, 768));
    QWidget janela;
    janela.setObjectName(QStringLiteral("Maximizada"));
    auto *direita = new QLineEdit(&janela);
    direita->setObjectName(QStringLiteral("EdtDireita"));
    direita->setGeometry(1200, 600, 100, 24);
    janela.resize(300, 100);
    janela.showMaximized();
    teste::SalvarTela(&janela, QStringLiteral("Maximizada"));
    EXPECT_TRUE(janela.windowState() & Qt::WindowMaximized);
    janela.hide();
}
