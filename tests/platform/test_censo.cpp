// The census of the inputs, driven as a user drives a window: it finds every input without a
// list, tells what the user typed from what the program set, and every way off a panel or a
// window asks before it drops what was typed.
#include "base/mensagens.h"
#include "platform/ui/censo.h"
#include "platform/ui/controles.h"
#include "platform/ui/zvform.h"
#include "support/roteiro.h"
#include "support/usuario.h"

#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

#include <memory>

using namespace zv;
using namespace zv::ui;
using namespace zv::teste;

namespace {

// A window with one input of each class, a search box, a list that edits nothing, and a panel
// that opens over it with its own field, "Gravar" and "Sair".
class FormCenso : public ZvForm {
public:
    FormCenso() {
        setObjectName("FormCenso");
        auto *l = new QVBoxLayout(this);
        const auto poe = [&](QWidget *w, const char *nome) {
            w->setObjectName(nome);
            l->addWidget(w);
        };
        poe(EdtNome = new QLineEdit(this), "EdtNome");
        poe(MemoObs = new QTextEdit(this), "MemoObs");
        poe(CbCidade = new QComboBox(this), "CbCidade");
        CbCidade->setEditable(true);
        CbCidade->addItems({"Recife", "Natal"});
        poe(CbTipo = new QComboBox(this), "CbTipo");
        CbTipo->addItems({"A", "B", "C"});
        poe(SpQtd = new QSpinBox(this), "SpQtd");
        poe(DtVenc = new QDateEdit(QDate(2026, 3, 10), this), "DtVenc");
        poe(Grade = new QTableWidget(2, 2, this), "Grade");
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) Grade->setItem(r, c, new QTableWidgetItem("x"));
        poe(Lista = new QTableView(this), "Lista");
        Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        poe(EdtBusca = new QLineEdit(this), "EdtBusca");
        NaoSaoDados(EdtBusca);
        poe(BtAbrir = new QPushButton("Abrir", this), "BtAbrir");
        // The window's own save: what is typed in it is data.
        poe(BtGravar = new QPushButton("Gravar", this), "BtGravar");
        connect(BtGravar, &QPushButton::clicked, this, [this] { gravados << MemoObs->toPlainText(); });
        connect(BtAbrir, &QPushButton::clicked, this, [this] {
            PnDados->show();
            EdtPainel->clear();
            EdtPainel->setFocus();
        });
        PnDados = new ZvPainel(this);
        PnDados->setObjectName("PnDados");
        auto *lp = new QVBoxLayout(PnDados);
        EdtPainel = new QLineEdit(PnDados);
        EdtPainel->setObjectName("EdtPainel");
        BtGravarPainel = new QPushButton("Gravar", PnDados);
        BtGravarPainel->setObjectName("BtGravarPainel");
        BtSairPainel = new QPushButton("Sair", PnDados);
        BtSairPainel->setObjectName("BtSairPainel");
        for (QWidget *w : {static_cast<QWidget *>(EdtPainel), static_cast<QWidget *>(BtGravarPainel),
                           static_cast<QWidget *>(BtSairPainel)})
            lp->addWidget(w);
        l->addWidget(PnDados);
        connect(BtGravarPainel, &QPushButton::clicked, this, [this] {
            gravados << EdtPainel->text();
            PnDados->hide();
        });
        connect(BtSairPainel, &QPushButton::clicked, this, [this] {
            PnDados->hide();
            BtAbrir->setFocus();
        });
        PnDados->hide();
        resize(500, 900);
    }
    QLineEdit *EdtNome, *EdtBusca, *EdtPainel;
    QTextEdit *MemoObs;
    QComboBox *CbCidade, *CbTipo;
    QSpinBox *SpQtd;
    QDateEdit *DtVenc;
    QTableWidget *Grade;
    QTableView *Lista;
    QPushButton *BtAbrir, *BtGravar, *BtGravarPainel, *BtSairPainel;
    ZvPainel *PnDados;
    QStringList gravados;  // what the window's and the panel's "Gravar" stored
};

// A screen whose own Esc rule hides its panel straight away, as many screens' rules do.
class FormEscPropria : public FormCenso {
public:
    void TeclaEsc() override {
        if (PnDados->isVisible()) PnDados->hide();
        else FormCenso::TeclaEsc();
    }
};

int perguntasDeSaida(const RoteiroMensagens &r) {
    int n = 0;
    for (const PedidoMensagem &p : r.mostradas) n += p.codigoEspecial == CodigoPerguntaGravar;
    return n;
}

}  // namespace

TEST(Censo, FindsEveryInputWithoutAList) {
    FormCenso f;
    // Built, never shown: the census takes the inputs in when asked.
    QStringList nomes;
    for (const EntradaCenso &e : Entradas(&f)) nomes << e.nome;
    EXPECT_EQ(nomes, QStringList({"EdtNome", "MemoObs", "CbCidade", "CbTipo", "SpQtd", "DtVenc", "Grade", "EdtBusca",
                                  "EdtPainel"}));
    Mostrar(&f);
    for (const EntradaCenso &e : Entradas(&f)) {
        SCOPED_TRACE(e.nome.toStdString());
        EXPECT_EQ(e.dados, e.nome != "EdtBusca");
        EXPECT_EQ(e.painel.data(), e.nome == "EdtPainel" ? static_cast<QWidget *>(f.PnDados) : nullptr);
        EXPECT_FALSE(e.ligada);
        EXPECT_FALSE(e.digitada);
        // Nobody gave a kind: what the widget keeps to (a memo, a list of choices, a spin, a
        // date edit) is its kind, a plain line edit's is unknown.
        const QHash<QString, zv::ui::Especie> doControle{
            {"MemoObs", Especie::Texto}, {"CbTipo", Especie::CodigoLista}, {"SpQtd", Especie::Inteiro}, {"DtVenc", Especie::Data}};
        EXPECT_EQ(e.especie.especie, doControle.value(e.nome, Especie::Desconhecida));
    }
    EXPECT_EQ(Paineis(&f), QList<QWidget *>({f.PnDados}));
    // A calendar's own year and month controls are the calendar's, which is no input.
    ZvForm comCalendario;
    new QCalendarWidget(&comCalendario);
    EXPECT_TRUE(Entradas(&comCalendario).isEmpty());
    // Where nothing stores what is typed (no save), and in a box named for searching, nothing
    // typed is data.
    ZvForm outra;
    auto *livre = new QLineEdit(&outra);
    auto *pnBusca = new QWidget(&outra);
    pnBusca->setObjectName("PnPesquisa");
    auto *busca = new QLineEdit(pnBusca);
    EXPECT_FALSE(SaoDados(livre));
    SaoDadosDe(&outra);  // its screen stores them a way of its own
    EXPECT_TRUE(SaoDados(livre));
    ZvForm comSalvar;
    auto *campo = new QLineEdit(&comSalvar);
    new QPushButton("&Salvar", &comSalvar);
    EXPECT_TRUE(SaoDados(campo));
    EXPECT_FALSE(SaoDados(busca));
    EXPECT_EQ(BotoesDeSaida(f.PnDados), QList<QWidget *>({f.BtSairPainel}));
    // The kind a screen gives an unbound input is the census's.
    EspecieEntrada quantidade;
    quantidade.especie = Especie::Quantidade;
    quantidade.decimais = 3;
    DefinirEspecie(f.SpQtd, quantidade);
    EXPECT_EQ(DescreverEspecie(EspecieDe(f.SpQtd)), "quantidade(3)");
}

TEST(Censo, TypingIsTheUsersChangeNotWhatTheProgramSets) {
    FormCenso f;
    Mostrar(&f);
    // Values the program sets are loaded, not typed.
    f.EdtNome->setText("Ana");
    f.MemoObs->setPlainText("obs");
    f.CbCidade->setEditText("Olinda");
    f.CbTipo->setCurrentIndex(2);
    f.SpQtd->setValue(5);
    f.DtVenc->setDate(QDate(2026, 4, 1));
    f.Grade->item(0, 0)->setText("y");
    EXPECT_FALSE(HaDigitado(&f));

    const struct {
        const char *nome;
        std::function<QWidget *(FormCenso &)> fazer;
        bool digitada;
    } casos[] = {
        {"line edit", [](FormCenso &f) { DigitarNoCampo(f.EdtNome, "Bia"); return f.EdtNome; }, true},
        {"line edit typed back to what was loaded", [](FormCenso &f) {
             const QString antes = f.EdtNome->text();
             DigitarNoCampo(f.EdtNome, "Xu");
             DigitarNoCampo(f.EdtNome, antes);
             return f.EdtNome;
         }, false},
        {"text edit", [](FormCenso &f) { Clicar(f.MemoObs); Digitar(&f, "mais"); return f.MemoObs; }, true},
        {"editable combo", [](FormCenso &f) { DigitarNoCampo(f.CbCidade->lineEdit(), "Natal"); return f.CbCidade; }, true},
        {"list of choices", [](FormCenso &f) { Escolher(f.CbTipo, "A"); return f.CbTipo; }, true},
        {"spin", [](FormCenso &f) { DigitarNoCampo(f.SpQtd, "7"); return f.SpQtd; }, true},
        {"date edit, arrow key", [](FormCenso &f) { Clicar(f.DtVenc); Tecla(&f, Qt::Key_Up); return f.DtVenc; }, true},
        {"grid cell", [](FormCenso &f) { DigitarNaCelula(f.Grade, 1, 1, "z"); Tecla(&f, Qt::Key_Return); return f.Grade; }, true},
        {"search box", [](FormCenso &f) { DigitarNoCampo(f.EdtBusca, "procura"); return f.EdtBusca; }, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QWidget *w = c.fazer(f);
        EXPECT_EQ(Digitada(w), c.digitada);
        EXPECT_EQ(HaDigitado(&f), c.digitada);
        for (const EntradaCenso &e : Entradas(&f))
            EXPECT_TRUE(e.controle == w || !e.digitada) << e.nome.toStdString();
        EsquecerDigitado(&f);
        EXPECT_FALSE(HaDigitado(&f));
    }
    // A program's value over what the user typed is the screen loading it again.
    DigitarNoCampo(f.EdtNome, "Caio");
    f.EdtNome->setText("Duda");
    EXPECT_FALSE(Digitada(f.EdtNome));
}

// A panel's ways off (its own "Sair", the Esc key) ask before they drop what was typed in it,
// and Esc leaves the panel, never the window.
TEST(Censo, PanelWaysOffAskAndEscClosesOnlyThePanel) {
    const struct {
        const char *caminho;
        QString resposta;
        bool painelAberto;
        int gravados;
    } casos[] = {
        {"Sair", RespostaCancelar, true, 0}, {"Sair", "NAO", false, 0}, {"Sair", "SIM", false, 1},
        {"Esc", RespostaCancelar, true, 0},  {"Esc", "NAO", false, 0},  {"Esc", "SIM", false, 1},
        // The screen's own Esc rule hides the panel: the question comes first all the same.
        {"Esc da tela", RespostaCancelar, true, 0},  {"Esc da tela", "NAO", false, 0},  {"Esc da tela", "SIM", false, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.caminho) + " " + c.resposta.toStdString());
        const std::unique_ptr<FormCenso> form(QString(c.caminho) == "Esc da tela" ? new FormEscPropria : new FormCenso);
        FormCenso &f = *form;
        Mostrar(&f);
        Clicar(f.BtAbrir);
        DigitarNoCampo(f.EdtPainel, "novo");
        RoteiroMensagens roteiro({c.resposta});
        if (QString(c.caminho) == "Sair") Clicar(f.BtSairPainel);
        else Esc(&f);
        EXPECT_EQ(perguntasDeSaida(roteiro), 1);
        EXPECT_EQ(f.PnDados->isVisible(), c.painelAberto);
        EXPECT_EQ(f.gravados.size(), c.gravados);
        EXPECT_FALSE(f.Fechada());
        if (c.painelAberto) {
            EXPECT_EQ(f.EdtPainel->text(), "novo");
        }
    }
    // Nothing typed: the panel closes unasked, and only the next Esc closes the window.
    FormCenso f;
    Mostrar(&f);
    Clicar(f.BtAbrir);
    RoteiroMensagens roteiro;
    Esc(&f);
    EXPECT_FALSE(f.PnDados->isVisible());
    EXPECT_FALSE(f.Fechada());
    Esc(&f);
    EXPECT_TRUE(f.Fechada());
    EXPECT_EQ(perguntasDeSaida(roteiro), 0);
}

// The window's ways off ask for typed text in an unbound input; a value the program set asks
// nothing.
TEST(Censo, WindowWaysOffAskForUnboundTypedText) {
    const struct {
        const char *caminho;
        bool digitar;
        QString resposta;
        bool fecha;
        int perguntas;
    } casos[] = {
        {"close", true, RespostaCancelar, false, 1}, {"close", true, "NAO", true, 1},
        // Esc first ends what is typed: "Não" drops it and the form stays for the next Esc.
        {"Esc", true, RespostaCancelar, false, 1},   {"Esc", true, "NAO", false, 1},
        {"close", true, "SIM", true, 1},
        {"close", false, {}, true, 0},               {"Esc", false, {}, true, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.caminho) + (c.digitar ? " typed " : " set ") + c.resposta.toStdString());
        FormCenso f;
        Mostrar(&f);
        if (c.digitar) {
            Clicar(f.MemoObs);
            Digitar(&f, "nota");
        } else {
            f.MemoObs->setPlainText("nota");
        }
        RoteiroMensagens roteiro({c.resposta});
        if (QString(c.caminho) == "close") f.close();
        else Esc(&f);
        Processar();
        EXPECT_EQ(perguntasDeSaida(roteiro), c.perguntas);
        EXPECT_EQ(f.Fechada(), c.fecha);
        EXPECT_EQ(f.MemoObs->toPlainText(), "nota");
        EXPECT_EQ(f.gravados, c.resposta == "SIM" ? QStringList{"nota"} : QStringList{});
    }
}
