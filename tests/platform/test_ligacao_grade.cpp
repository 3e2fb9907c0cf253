// A grid bound to its dataset, driven as a user drives it: the highlighted row is the current
// record, typed text reaches the row before a button or key acts, keys typed in a cell are the
// grid's, and Esc follows the form's rule.
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/entradatipada.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/censo.h"
#include "platform/ui/zvform.h"
#include "support/roteiro.h"
#include "support/testdb.h"
#include "support/usuario.h"

#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace zv::sql;
using namespace zv::teste;

namespace {

// A small register: a grid and two bound controls over one list, a second list in its own
// grid, tool buttons that keep the focus where it is (as a tool bar does).
class FormLista : public zv::ui::ZvForm {
public:
    FormLista(Dataset *itens, Dataset *outros) : m_itens(itens) {
        setObjectName("FormLista");
        auto *raiz = new QVBoxLayout(this);
        auto *barra = new QHBoxLayout;
        for (auto [nome, texto] : {std::pair{"BtSalvar", "&Salvar"}, {"BtCancelar", "Cance&lar"}, {"BtIncluir", "&Incluir"}}) {
            auto *b = new QToolButton(this);
            b->setObjectName(nome);
            b->setText(texto);
            barra->addWidget(b);
            connect(b, &QToolButton::clicked, this, [this, nome = QString(nome)] { Comando(nome); });
        }
        raiz->addLayout(barra);
        Grade = new QTableView(this);
        Grade->setObjectName("Grade");
        LigarGrade(Grade, itens);
        Grade->installEventFilter(this);
        raiz->addWidget(Grade);
        EdtNome = new QLineEdit(this);
        BindField(EdtNome, itens, "Nome");
        raiz->addWidget(EdtNome);
        MemoObs = new QPlainTextEdit(this);
        BindField(MemoObs, itens, "Obs");
        raiz->addWidget(MemoObs);
        CbSolto = new QCheckBox("Solto", this);
        raiz->addWidget(CbSolto);
        GradeOutros = new QTableView(this);
        LigarGrade(GradeOutros, outros);
        raiz->addWidget(GradeOutros);
        resize(700, 700);
    }

    void Comando(const QString &nome) {
        Dataset *ds = DatasetAtivo(m_itens);
        try {
            if (nome == "BtSalvar") ds->Post();
            else if (nome == "BtCancelar") ds->Cancel();
            else ds->Append();
        } catch (const zv::EAbort &) {
        }
    }

    QTableView *Grade, *GradeOutros;
    QLineEdit *EdtNome;
    QPlainTextEdit *MemoObs;
    QCheckBox *CbSolto;
    // Keys the grid's filter saw, with the focused control as the form tells it.
    QList<std::pair<int, QWidget *>> NaGrade;
    QList<std::pair<int, QWidget *>> NoForm;
    // The screen's rule for Enter on the grid: on the last column the row is written.
    bool EnterGrava = false;
    // A screen's own keys (true: handled).
    std::function<bool(int)> AcaoDaTecla;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (objeto == Grade && evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            // The Shift of a capital reaches the grid too; a screen's keys are the others.
            if (tecla == Qt::Key_Shift) return ZvForm::eventFilter(objeto, evento);
            NaGrade.append({tecla, ControleEmFoco()});
            if (tecla == Qt::Key_F3) return true;
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && EnterGrava &&
                Grade->currentIndex().column() == Grade->model()->columnCount() - 1) {
                try {
                    m_itens->Post();
                } catch (const zv::EAbort &) {
                }
                return true;
            }
        }
        return ZvForm::eventFilter(objeto, evento);
    }
    void keyPressEvent(QKeyEvent *evento) override {
        if (evento->key() != Qt::Key_Shift) NoForm.append({evento->key(), ControleEmFoco()});
        if (AcaoDaTecla && AcaoDaTecla(evento->key())) return;
        if (evento->key() == Qt::Key_F5) return;
        ZvForm::keyPressEvent(evento);
    }

private:
    Dataset *m_itens;
};

class LigacaoGrade : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUER_SERVIDOR();
        banco = std::make_unique<BancoTeste>("ligacao");
        QSqlQuery q(banco->conexao());
        ASSERT_TRUE(q.exec("create table item (Recno int not null auto_increment primary key, Nome varchar(30), "
                           "Qtd int, Obs text) default charset=latin1"));
        ASSERT_TRUE(q.exec("insert into item (Nome, Qtd, Obs) values ('Ana', 1, 'a'), ('Bia', 2, 'b'), "
                           "('Caio', 3, 'c'), ('Duda', 4, 'd'), ('Edu', 5, 'e')"));
        ASSERT_TRUE(q.exec("create table outro (Recno int not null auto_increment primary key, Nome varchar(30))"));
        ASSERT_TRUE(q.exec("insert into outro (Nome) values ('x'), ('y')"));
        anterior = SetErrorReporter([this](const QString &t) { erros << t; });
        itens = std::make_unique<Dataset>(banco->conexao());
        itens->SetSql("select * from item order by Recno");
        outros = std::make_unique<Dataset>(banco->conexao());
        outros->SetSql("select * from outro order by Recno");
        ASSERT_TRUE(itens->Open());
        ASSERT_TRUE(outros->Open());
        itens->FieldByName("Recno")->SetVisible(false);
        itens->FieldByName("Obs")->SetVisible(false);
        form = std::make_unique<FormLista>(itens.get(), outros.get());
        Mostrar(form.get());
    }
    void TearDown() override {
        form.reset();
        itens.reset();
        outros.reset();
        if (banco) SetErrorReporter(anterior);
    }
    QString noBanco(const QString &sql) {
        QSqlQuery q(banco->conexao());
        return q.exec(sql) && q.next() ? q.value(0).toString() : QString("<nada>");
    }
    void mesmaLinha(const char *depois) {
        EXPECT_EQ(LinhaDestacada(form->Grade), itens->CurrentViewRow()) << depois;
    }

    std::unique_ptr<BancoTeste> banco;
    std::unique_ptr<Dataset> itens, outros;
    std::unique_ptr<FormLista> form;
    QStringList erros;
    ErrorReporter anterior;
};

TEST_F(LigacaoGrade, LinhaDestacadaEORegistroAtualSempreIguais) {
    QTableView *g = form->Grade;
    mesmaLinha("abrir");
    ClicarCelula(g, 3, "Nome");
    EXPECT_EQ(itens->FieldByName("Nome")->AsString(), "Duda");
    mesmaLinha("clique");
    Tecla(form.get(), Qt::Key_Up);
    EXPECT_EQ(itens->FieldByName("Nome")->AsString(), "Caio");
    Tecla(form.get(), Qt::Key_End, Qt::ControlModifier);
    mesmaLinha("Ctrl+End");
    EXPECT_EQ(itens->RecNo(), 5);

    const struct {
        const char *nome;
        std::function<void(Dataset &)> mover;
    } casos[] = {
        {"First", [](Dataset &d) { d.First(); }},
        {"Last", [](Dataset &d) { d.Last(); }},
        {"Locate", [](Dataset &d) { d.Locate("Nome", "Bia"); }},
        {"MoveBy", [](Dataset &d) { d.MoveBy(2); }},
        {"Refresh", [](Dataset &d) { d.Refresh(); }},
        {"Insert", [](Dataset &d) { d.Insert(); }},
        {"Cancel", [](Dataset &d) { d.Cancel(); }},
        {"Append", [](Dataset &d) { d.Append(); }},
        {"Cancel no fim", [](Dataset &d) { d.Cancel(); }},
        {"Delete", [](Dataset &d) { d.Locate("Nome", "Caio"); d.Delete(); }},
        {"Filter", [](Dataset &d) { d.SetFilter("Nome > 'B'"); d.SetFiltered(true); d.Last(); }},
        {"sem filtro", [](Dataset &d) { d.SetFiltered(false); }},
        {"Close/Open", [](Dataset &d) { d.Close(); ASSERT_TRUE(d.Open()); d.Locate("Nome", "Edu"); }},
        {"DisableControls", [](Dataset &d) { d.DisableControls(); d.First(); d.Next(); d.EnableControls(); }},
    };
    for (const auto &c : casos) {
        c.mover(*itens);
        mesmaLinha(c.nome);
    }
    EXPECT_EQ(noBanco("select count(*) from item where Nome='Caio'"), "0");
}

TEST_F(LigacaoGrade, SairDaLinhaGravaUmaVezSoERecusaMantemALinha) {
    int gravacoes = 0;
    itens->AfterPost = [&](Dataset &) { ++gravacoes; };
    DigitarNaCelula(form->Grade, 1, "Nome", "Bruna");
    ClicarCelula(form->Grade, 3, "Nome");
    EXPECT_EQ(gravacoes, 1);
    EXPECT_EQ(noBanco("select Nome from item where Recno=2"), "Bruna");
    EXPECT_EQ(itens->FieldByName("Nome")->AsString(), "Duda");

    // A row the dataset refuses to write keeps the highlight, with one message.
    itens->BeforePost = [](Dataset &) {
        zv::sql::ReportError("recusada");
        throw zv::EAbort();
    };
    DigitarNaCelula(form->Grade, 3, "Nome", "Dora");
    ClicarCelula(form->Grade, 0, "Nome");
    EXPECT_EQ(erros, QStringList{"recusada"});
    EXPECT_EQ(itens->FieldByName("Nome")->AsString(), "Dora");
    mesmaLinha("recusada");
    EXPECT_EQ(LinhaDestacada(form->Grade), 3);
    // What the grid paints as chosen is that row too, not the cell clicked: a delete acts on
    // the row the user sees.
    for (const QModelIndex &i : form->Grade->selectionModel()->selectedIndexes())
        EXPECT_EQ(i.row(), 3) << "cell painted as chosen";
    EXPECT_TRUE(form->Grade->selectionModel()->isSelected(form->Grade->currentIndex()));
}

// A refusal as the message window shows it: `sob` typed while it is up, then Ok.
void RecusaComTeclas(QWidget *pai, const char *sob) {
    QDialog recusa(pai);
    auto *ok = new QPushButton("Ok", &recusa);
    (new QVBoxLayout(&recusa))->addWidget(ok);
    Mostrar(&recusa);
    Digitar(&recusa, sob);
    Clicar(ok);
}

// Keys typed while the row left is refused are the user's text: they land after Ok, in the
// field the refusal put the focus on, after the name typed in the cell (another input: nothing
// the user typed is replaced), and the row refused stays the current one.
TEST_F(LigacaoGrade, TeclasSobARecusaDaLinhaChegamAoCampoDaRecusa) {
    itens->BeforePost = [this](Dataset &) {
        RecusaComTeclas(form.get(), "7,20");
        form->EdtNome->setFocus();
        form->EdtNome->selectAll();
        throw zv::EAbort();
    };
    for (const char *como : {"click", "Up"}) {
        SCOPED_TRACE(como);
        DigitarNaCelula(form->Grade, 3, "Nome", "Dora");
        if (std::string(como) == "click") ClicarCelula(form->Grade, 0, "Nome");
        else Tecla(form.get(), Qt::Key_Up);
        Processar();
        Mostrar(form.get());
        EXPECT_EQ(QApplication::focusWidget(), form->EdtNome);
        EXPECT_EQ(form->EdtNome->text(), "Dora7,20");
        EXPECT_EQ(LinhaDestacada(form->Grade), 3);
        EXPECT_EQ(itens->RecNo(), 4);
        itens->Cancel();
    }
}

// What the user typed and did not leave yet: in a cell, in an edit, in a memo.
struct Digitacao {
    const char *nome;
    std::function<void(FormLista &)> digitar;
    const char *campo;
    const char *texto;
};

std::vector<Digitacao> digitacoes() {
    return {
        {"celula", [](FormLista &f) { DigitarNaCelula(f.Grade, 1, "Nome", "Bela"); }, "Nome", "Bela"},
        {"edit", [](FormLista &f) { ClicarCelula(f.Grade, 1); Clicar(f.EdtNome); Tecla(&f, Qt::Key_A, Qt::ControlModifier); Digitar(&f, "Bela"); }, "Nome", "Bela"},
        {"memo", [](FormLista &f) { ClicarCelula(f.Grade, 1); Clicar(f.MemoObs); Tecla(&f, Qt::Key_End, Qt::ControlModifier); Digitar(&f, "xyz"); }, "Obs", "bxyz"},
    };
}

TEST_F(LigacaoGrade, SalvarGravaOQueEstaDigitadoECancelarDescarta) {
    for (const Digitacao &d : digitacoes()) {
        for (const char *como : {"botao", "Alt+S", "Cancelar"}) {
            SCOPED_TRACE(std::string(d.nome) + " " + como);
            d.digitar(*form);
            if (std::string(como) == "Alt+S") Tecla(form.get(), Qt::Key_S, Qt::AltModifier);
            else if (std::string(como) == "botao") ClicarBotao(form.get(), "BtSalvar");
            else ClicarBotao(form.get(), "Cancelar");
            const QString gravado = noBanco(QString("select %1 from item where Recno=2").arg(d.campo));
            if (std::string(como) == "Cancelar") {
                EXPECT_EQ(gravado, d.campo == QString("Nome") ? "Bia" : "b");
                EXPECT_EQ(itens->State(), DatasetState::Browse);
                EXPECT_FALSE(itens->TextoPendente());
                // Nothing of it comes back on the next move.
                ClicarCelula(form->Grade, 2);
                EXPECT_EQ(noBanco(QString("select %1 from item where Recno=2").arg(d.campo)), gravado);
                EXPECT_EQ(TextoCelula(form->Grade, 1, "Nome"), "Bia");
            } else {
                EXPECT_EQ(gravado, d.texto);
                QSqlQuery(banco->conexao()).exec("update item set Nome='Bia', Obs='b' where Recno=2");
                itens->Refresh();
            }
        }
    }
}

TEST_F(LigacaoGrade, EnterNaUltimaColunaGravaOValorDigitado) {
    form->EnterGrava = true;
    DigitarNaCelula(form->Grade, 2, "Qtd", "42");
    Tecla(form.get(), Qt::Key_Return);
    EXPECT_EQ(noBanco("select Qtd from item where Recno=3"), "42");
    EXPECT_EQ(itens->State(), DatasetState::Browse);
}

// A value refused on its way to the row keeps the row unwritten: Enter on the last column of a
// new row, the message's Ok, and no row is stored without the value.
TEST_F(LigacaoGrade, EnterNaoGravaALinhaAlemDaRecusa) {
    itens->FieldByName("Qtd")->OnValidate = [](Field &f) {
        if (f.AsInteger() < 0) {
            ReportError("Qtd negativa");
            throw zv::EAbort();
        }
    };
    form->EnterGrava = true;
    ClicarBotao(form.get(), "BtIncluir");
    const int nova = itens->CurrentViewRow();
    ASSERT_NE(DigitarNaCelula(form->Grade, nova, "Nome", "Zeca"), nullptr);
    ASSERT_NE(DigitarNaCelula(form->Grade, nova, "Qtd", "-3"), nullptr);
    Tecla(form.get(), Qt::Key_Return);
    EXPECT_TRUE(erros.contains("Qtd negativa")) << erros.join(" / ").toStdString();
    EXPECT_EQ(noBanco("select count(*) from item where Nome='Zeca'"), "0");
    EXPECT_EQ(itens->State(), DatasetState::Insert);
}

// After a refused value the user types a good one (the row's own value too) and saves: the
// row is stored, with what else was typed in it, never silently kept back.
TEST_F(LigacaoGrade, ValorCorrigidoDepoisDaRecusaGrava) {
    itens->FieldByName("Nome")->OnValidate = [](Field &f) {
        if (f.AsString() == "zz") {
            ReportError("Nome recusado");
            throw zv::EAbort();
        }
    };
    for (const char *corrigido : {"Bia", "Bela"}) {
        SCOPED_TRACE(corrigido);
        ClicarCelula(form->Grade, 1);
        Clicar(form->MemoObs);
        Tecla(form.get(), Qt::Key_End, Qt::ControlModifier);
        Digitar(form.get(), "xyz");
        Clicar(form->EdtNome);
        Tecla(form.get(), Qt::Key_A, Qt::ControlModifier);
        Digitar(form.get(), "zz");
        Clicar(form->MemoObs);
        EXPECT_EQ(erros, QStringList{"Nome recusado"});
        EXPECT_EQ(QApplication::focusWidget(), form->EdtNome);
        Tecla(form.get(), Qt::Key_A, Qt::ControlModifier);
        Digitar(form.get(), corrigido);
        ClicarBotao(form.get(), "BtSalvar");
        EXPECT_EQ(noBanco("select concat(Nome, '/', Obs) from item where Recno=2"), QString(corrigido) + "/bxyz");
        EXPECT_EQ(itens->State(), DatasetState::Browse);
        QSqlQuery(banco->conexao()).exec("update item set Nome='Bia', Obs='b' where Recno=2");
        itens->Refresh();
        erros.clear();
    }
}

// A masked text typed only in part is refused as it is left, in an edit and in a cell, and
// nothing is stored padded; typed whole it is stored as typed.
TEST_F(LigacaoGrade, MascaraDigitadaPelaMetadeERecusadaAoSair) {
    QSqlQuery(banco->conexao()).exec("update item set Nome='01310100' where Recno=2");
    itens->Refresh();
    itens->FieldByName("Nome")->SetEditMask("00000-000;0;_");
    const struct {
        const char *onde, *digitado, *gravado;
    } casos[] = {{"edit", "123", "01310100"}, {"celula", "123", "01310100"}, {"edit", "04567890", "04567890"},
                 {"celula", "04567890", "04567890"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.onde) + " " + c.digitado);
        const bool celula = std::string(c.onde) == "celula";
        if (celula) {
            DigitarNaCelula(form->Grade, 1, "Nome", c.digitado);
        } else {
            ClicarCelula(form->Grade, 1);
            Clicar(form->EdtNome);
            Tecla(form.get(), Qt::Key_A, Qt::ControlModifier);
            Digitar(form.get(), c.digitado);
        }
        Tecla(form.get(), Qt::Key_Tab);
        Processar();
        ClicarBotao(form.get(), "BtSalvar");
        Processar();
        const bool inteiro = std::string(c.digitado).size() == 8;
        EXPECT_EQ(erros.isEmpty(), inteiro) << erros.join(" / ").toStdString();
        if (!inteiro) {
            EXPECT_TRUE(erros.first().contains("incompleto")) << erros.first().toStdString();
        }
        EXPECT_EQ(noBanco("select Nome from item where Recno=2"), c.gravado);
        itens->Cancel();
        QSqlQuery(banco->conexao()).exec("update item set Nome='01310100' where Recno=2");
        itens->Refresh();
        erros.clear();
    }
}

// Bound inputs take what their column can hold as it is typed: a text no more characters than
// its length, a number no letter; a pick-list cell takes the item its start names, else its
// text is refused by the column's name.
TEST_F(LigacaoGrade, EntradasTomamSoOQueACabe) {
    DigitarNoCampo(form->EdtNome, QString(35, QLatin1Char('x')));
    EXPECT_EQ(form->EdtNome->text(), QString(30, QLatin1Char('x')));
    auto *celula = qobject_cast<QLineEdit *>(DigitarNaCelula(form->Grade, 1, "Qtd", "a1b2"));
    ASSERT_NE(celula, nullptr);
    EXPECT_EQ(celula->text(), "12");
    Tecla(form.get(), Qt::Key_Return);
    EXPECT_EQ(itens->FieldByName("Qtd")->AsString(), "12");
    static_cast<DatasetDelegate *>(form->Grade->itemDelegate())->SetPickList("Nome", {"Comercial", "Suporte"});
    ASSERT_NE(qobject_cast<QComboBox *>(DigitarNaCelula(form->Grade, 2, "Nome", "Xsup")), nullptr);
    Tecla(form.get(), Qt::Key_Return);
    EXPECT_EQ(erros.value(erros.size() - 1), "'Xsup' não é um valor válido para Nome: não está na lista.");
    EXPECT_EQ(itens->FieldByName("Nome")->AsString(), "Caio");
    // Back in the cell with the text refused: typed again, a listed start completes.
    ASSERT_NE(qobject_cast<QComboBox *>(DigitarNaCelula(form->Grade, 2, "Nome", "sup")), nullptr);
    Tecla(form.get(), Qt::Key_Return);
    EXPECT_EQ(itens->FieldByName("Nome")->AsString(), "Suporte");
}

// The census knows a bound input by its field's kind and an unbound one by the one call of its
// screen; an input nobody gave a kind is unknown to it.
TEST_F(LigacaoGrade, CensoConheceOTipoDeCadaEntrada) {
    itens->FieldByName("Qtd")->SetTipo(TipoEntrada::Quantidade(0));
    auto *valor = new QLineEdit(form.get());
    DefinirTipo(valor, TipoEntrada::Valor(2));
    auto *solto = new QLineEdit(form.get());
    EXPECT_EQ(zv::ui::DescreverEspecie(zv::ui::EspecieDe(form->EdtNome)), "texto(30)");
    EXPECT_EQ(zv::ui::DescreverEspecie(zv::ui::EspecieDaColuna(form->Grade, 1)), "quantidade(0)");
    EXPECT_EQ(zv::ui::DescreverEspecie(zv::ui::EspecieDe(valor)), "valor(2)");
    EXPECT_EQ(zv::ui::EspecieDe(solto).especie, zv::ui::Especie::Desconhecida);
    // A grid is known by its editable columns; a pick list makes its column a list.
    static_cast<DatasetDelegate *>(form->Grade->itemDelegate())->SetPickList("Nome", {"Comercial", "Suporte"});
    EXPECT_EQ(zv::ui::DescreverEspecie(zv::ui::EspecieDe(form->Grade)), "grade(Nome: lista(Comercial|Suporte); Qtd: quantidade(0))");
    // What the widget itself keeps to is its kind when nobody gave one.
    auto *spin = new QSpinBox(form.get());
    auto *dataEdit = new QDateEdit(form.get());
    auto *escolha = new QComboBox(form.get());
    escolha->addItems({"A", "B"});
    auto *mascara = new QLineEdit(form.get());
    mascara->setInputMask("99/99/9999;_");
    auto *curta = new QLineEdit(form.get());
    curta->setMaxLength(8);
    auto *memo = new QPlainTextEdit(form.get());
    const std::pair<QWidget *, const char *> casos[] = {{spin, "inteiro"}, {dataEdit, "data"}, {escolha, "lista(A|B)"},
                                                        {mascara, "data"},  {curta, "texto(8)"}, {memo, "texto"}};
    for (const auto &[w, esperado] : casos) EXPECT_EQ(zv::ui::DescreverEspecie(zv::ui::EspecieDe(w)), esperado);
    // A bound input keeps its column's kind while its dataset is closed.
    itens->Close();
    EXPECT_EQ(zv::ui::DescreverEspecie(zv::ui::EspecieDe(form->EdtNome)), "texto(30)");
}

TEST_F(LigacaoGrade, TituloClicadoRecebeOTextoDigitadoENaoMudaDeLinha) {
    DigitarNaCelula(form->Grade, 3, "Nome", "Dudinha");
    ClicarTitulo(form->Grade, 1);
    EXPECT_EQ(itens->FieldByName("Nome")->AsString(), "Dudinha");
    EXPECT_TRUE(itens->Modified());
    EXPECT_EQ(LinhaDestacada(form->Grade), 3);
    mesmaLinha("titulo");
}

TEST_F(LigacaoGrade, TeclasNaCelulaSaoDaGrade) {
    QWidget *editor = DigitarNaCelula(form->Grade, 1, "Nome", "Bel");
    ASSERT_NE(editor, nullptr);
    form->NaGrade.clear();
    form->NoForm.clear();
    Tecla(form.get(), Qt::Key_F3);  // the grid's filter takes it
    Tecla(form.get(), Qt::Key_F5);  // the form's handler takes it
    Tecla(form.get(), Qt::Key_Home);  // the editor's own
    Digitar(form.get(), "X");
    ASSERT_EQ(form->NaGrade.size(), 2);
    EXPECT_EQ(form->NaGrade[0], std::make_pair(int(Qt::Key_F3), static_cast<QWidget *>(form->Grade)));
    EXPECT_EQ(form->NaGrade[1].first, int(Qt::Key_F5));
    ASSERT_EQ(form->NoForm.size(), 1);
    EXPECT_EQ(form->NoForm[0], std::make_pair(int(Qt::Key_F5), static_cast<QWidget *>(form->Grade)));
    // The text stays in the editor, as typed.
    ASSERT_EQ(EditorAberto(form->Grade), editor);
    ClicarBotao(form.get(), "BtSalvar");
    EXPECT_EQ(noBanco("select Nome from item where Recno=2"), "XBel");
}

TEST_F(LigacaoGrade, ColunaGravadaPelaTelaNaoApagaOQueSeDigitaEmOutra) {
    // A key of the screen writes a column of the row while a cell is being typed in: the typed
    // text stays; a value the screen writes into that very cell takes its place.
    form->AcaoDaTecla = [this](int tecla) {
        const char *campo = tecla == Qt::Key_F6 ? "Qtd" : tecla == Qt::Key_F7 ? "Nome" : nullptr;
        if (!campo) return false;
        itens->Edit();
        itens->FieldByName(campo)->SetAsString(tecla == Qt::Key_F6 ? "60" : "Escolhido");
        return true;
    };
    QWidget *editor = DigitarNaCelula(form->Grade, 1, "Nome", "Bela");
    Tecla(form.get(), Qt::Key_F6);
    ASSERT_EQ(EditorAberto(form->Grade), editor);
    ClicarBotao(form.get(), "BtSalvar");
    EXPECT_EQ(noBanco("select concat(Nome,'|',Qtd) from item where Recno=2"), "Bela|60");
    DigitarNaCelula(form->Grade, 2, "Nome", "Cela");
    Tecla(form.get(), Qt::Key_F7);
    ClicarBotao(form.get(), "BtSalvar");
    EXPECT_EQ(noBanco("select Nome from item where Recno=3"), "Escolhido");
}

TEST_F(LigacaoGrade, EscCancelaOQueEstaPendenteEFechaSoSemNada) {
    const struct {
        const char *nome;
        std::function<void(FormLista &)> preparar;
        bool fecha;
    } casos[] = {
        {"linha alterada na grade", [](FormLista &f) { DigitarNaCelula(f.Grade, 1, "Nome", "Bela"); Tecla(&f, Qt::Key_Return); }, false},
        {"texto no edit", [](FormLista &f) { ClicarCelula(f.Grade, 1); Clicar(f.EdtNome); Digitar(&f, "zz"); }, false},
        {"linha alterada, foco no check box", [](FormLista &f) { DigitarNaCelula(f.Grade, 1, "Nome", "Bela"); Clicar(f.CbSolto); }, false},
        {"nada pendente", [](FormLista &f) { ClicarCelula(f.Grade, 1); }, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Mostrar(form.get());
        c.preparar(*form);
        Esc(form.get());
        EXPECT_EQ(form->Fechada(), c.fecha);
        EXPECT_EQ(itens->State(), DatasetState::Browse);
        EXPECT_FALSE(itens->TextoPendente());
        EXPECT_EQ(itens->FieldByName("Nome")->AsString(), "Bia");
        EXPECT_EQ(form->EdtNome->text(), "Bia");
        EXPECT_EQ(noBanco("select Nome from item where Recno=2"), "Bia");
        if (!c.fecha) {
            Esc(form.get());  // nothing pending now: the form closes
            EXPECT_TRUE(form->Fechada());
        }
    }
}

// A new row holds the program's defaults, not typing: "Incluir" alone then Esc asks nothing and
// takes the row out, the form staying; typed into, the same Esc asks first.
TEST_F(LigacaoGrade, LinhaNovaSoComPadroesNaoPerguntaAoSair) {
    itens->OnNewRecord = [](Dataset &d) { d.FieldByName("Qtd")->SetValue(1); };
    const struct {
        const char *nome;
        bool digitar;
        int perguntas;
    } casos[] = {{"Incluir alone", false, 0}, {"Incluir, then a cell typed", true, 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Mostrar(form.get());
        ClicarCelula(form->Grade, 0);
        ClicarBotao(form.get(), "BtIncluir");
        ASSERT_EQ(itens->State(), DatasetState::Insert);
        if (c.digitar) {
            DigitarNaCelula(form->Grade, itens->CurrentViewRow(), "Nome", "Novo");
            Tecla(form.get(), Qt::Key_Return);
        }
        RoteiroMensagens roteiro({"NAO"});
        Esc(form.get());
        int perguntas = 0;
        for (const zv::PedidoMensagem &p : roteiro.mostradas) perguntas += p.codigoEspecial == zv::CodigoPerguntaGravar;
        EXPECT_EQ(perguntas, c.perguntas);
        EXPECT_FALSE(form->Fechada());
        EXPECT_EQ(itens->State(), DatasetState::Browse);
        EXPECT_EQ(noBanco("select count(*) from item"), "5");
    }
}

// A register asks before another record: a typed change, then a click on another row.
// "Cancelar" keeps the row and its text, "Não" drops it, "Sim" stores it; then the row moves.
TEST_F(LigacaoGrade, OutroRegistroPerguntaNoCadastro) {
    zv::ui::PerguntarAoSairDaLinha(itens.get());
    const struct {
        QString resposta;
        int linha;
        const char *noBanco;
    } casos[] = {{zv::RespostaCancelar, 1, "Bia"}, {"NAO", 3, "Bia"}, {"SIM", 3, "Bela"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.resposta.toStdString());
        Mostrar(form.get());
        ClicarCelula(form->Grade, 1);
        DigitarNoCampo(form->EdtNome, "Bela");
        RoteiroMensagens roteiro({c.resposta});
        ClicarCelula(form->Grade, 3);
        Processar();
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_EQ(roteiro.mostradas.first().codigoEspecial, zv::CodigoPerguntaGravar);
        EXPECT_EQ(itens->CurrentViewRow(), c.linha);
        EXPECT_EQ(LinhaDestacada(form->Grade), c.linha);
        EXPECT_EQ(noBanco("select Nome from item where Recno=2"), c.noBanco);
        if (c.linha == 1) {
            EXPECT_EQ(form->EdtNome->text(), "Bela");
            RoteiroMensagens descarta({"NAO"});
            Esc(form.get());
        }
    }
}

TEST_F(LigacaoGrade, ComandosAgemNaListaEmQueOUsuarioEntrou) {
    ClicarCelula(form->GradeOutros, 1);
    EXPECT_EQ(form->DatasetAtivo(), outros.get());
    ClicarBotao(form.get(), "BtIncluir");
    EXPECT_EQ(outros->State(), DatasetState::Insert);
    EXPECT_EQ(itens->State(), DatasetState::Browse);
    ClicarBotao(form.get(), "BtCancelar");
    Clicar(form->EdtNome);
    EXPECT_EQ(form->DatasetAtivo(), itens.get());
    Clicar(form->CbSolto);  // an unbound control keeps the list the user was in
    EXPECT_EQ(form->DatasetAtivo(), itens.get());
}

}  // namespace

namespace {

// The row's edit asks its question (BeforeEdit) as a dialog does: a window of its own takes the
// focus while it is up and gives it back when answered.
struct PerguntaDeEdicao {
    PerguntaDeEdicao(Dataset &ds, FormLista &form, QStringList respostas) : respostas(std::move(respostas)) {
        ds.BeforeEdit = [this, &form](Dataset &) {
            textos << form.EdtNome->text() + "|" + form.MemoObs->toPlainText();
            QWidget janela;
            janela.setFocusPolicy(Qt::StrongFocus);
            Mostrar(&janela);
            janela.setFocus();
            Processar();
            const QString resposta = this->respostas.isEmpty() ? QString("NAO") : this->respostas.takeFirst();
            janela.hide();
            Mostrar(&form);
            if (resposta != "SIM") throw zv::EAbort();
        };
    }
    QStringList respostas;
    QStringList textos;  // what the edit and the memo showed at each question
};

}  // namespace

// The first key that changes a listed row asks before it lands, once for the whole edit; typing
// on into the next control at speed and saving loses nothing, and the save's click is not eaten.
TEST_F(LigacaoGrade, PerguntaDaEdicaoVemAntesDaPrimeiraTeclaEUmaSoVez) {
    PerguntaDeEdicao pergunta(*itens, *form, {"SIM"});
    ClicarCelula(form->Grade, 1);
    Clicar(form->EdtNome);
    Tecla(form.get(), Qt::Key_A, Qt::ControlModifier);
    Digitar(form.get(), "Bela");
    Clicar(form->MemoObs);
    Tecla(form.get(), Qt::Key_End, Qt::ControlModifier);
    Digitar(form.get(), "xyz");
    ClicarBotao(form.get(), "BtSalvar");
    EXPECT_EQ(pergunta.textos, QStringList{"Bia|b"});  // asked once, before anything typed landed
    EXPECT_EQ(noBanco("select concat(Nome,'|',Obs) from item where Recno=2"), "Bela|bxyz");
    EXPECT_EQ(itens->State(), DatasetState::Browse);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

// "NAO": the key that asked is dropped and nothing else is; each control alike.
TEST_F(LigacaoGrade, PerguntaDaEdicaoRecusadaDescartaSoATecla) {
    const struct {
        const char *nome;
        bool memo;
        int tecla;
    } casos[] = {
        {"edit, a letter", false, Qt::Key_X},
        {"edit, Delete", false, Qt::Key_Delete},
        {"memo, a letter", true, Qt::Key_X},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        PerguntaDeEdicao pergunta(*itens, *form, {"NAO"});
        ClicarCelula(form->Grade, 1);
        if (c.memo) Clicar(form->MemoObs);
        else Clicar(form->EdtNome);
        Tecla(form.get(), Qt::Key_Home);
        if (c.tecla == Qt::Key_X) Digitar(form.get(), "x");
        else Tecla(form.get(), c.tecla);
        EXPECT_EQ(pergunta.textos, QStringList{"Bia|b"});
        EXPECT_EQ(form->EdtNome->text(), "Bia");
        EXPECT_EQ(form->MemoObs->toPlainText(), "b");
        EXPECT_EQ(itens->State(), DatasetState::Browse);
        EXPECT_FALSE(itens->TextoPendente());
        // Keys that change nothing ask nothing.
        Tecla(form.get(), Qt::Key_End);
        Tecla(form.get(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(pergunta.textos.size(), 1);
        itens->BeforeEdit = nullptr;
    }
}

TEST_F(LigacaoGrade, EnterNaListaDaCelulaTomaOCompletadoEPassaAdiante) {
    static_cast<DatasetDelegate *>(form->Grade->itemDelegate())->SetPickList("Nome", {"Comercial", "Suporte"});
    ASSERT_NE(qobject_cast<QComboBox *>(DigitarNaCelula(form->Grade, 1, "Nome", "Sup")), nullptr);
    Tecla(form.get(), Qt::Key_Return);
    EXPECT_EQ(itens->FieldByName("Nome")->AsString(), "Suporte");
    EXPECT_EQ(EditorAberto(form->Grade), nullptr);
    EXPECT_NE(QApplication::focusWidget(), form->Grade);
}

// Keys typed under a refusal land where the refusal leaves the caret: in the refused cell as typed
// there (opened again on a text its list does not have, in a row not yet in edit; the cell of a
// row that could not be put into edit); after what it holds in the cell a field's rule sent the
// caret to (another input: opened, not replaced).
TEST_F(LigacaoGrade, TeclasSobRecusaFicamNoCursorDaGrade) {
    SetErrorReporter([this](const QString &t) {
        erros << t;
        RecusaComTeclas(form.get(), "12");
    });
    const auto recusar = [](const char *texto) {
        ReportError(texto);
        throw zv::EAbort();
    };
    const struct {
        const char *nome;
        std::function<void(FormLista &, Dataset &)> preparar, digitar;
        const char *coluna, *fica;  // the cell the caret is in, what it holds after "3"
    } casos[] = {
        {"fora da lista",
         [](FormLista &f, Dataset &) {
             static_cast<DatasetDelegate *>(f.Grade->itemDelegate())->SetPickList("Nome", {"Comercial", "Suporte"});
         },
         [](FormLista &f, Dataset &) {
             DigitarNaCelula(f.Grade, 1, "Nome", "Zzz");
             Tecla(&f, Qt::Key_Tab);
         },
         "Nome", "123"},
        {"sem direito", [recusar](FormLista &f, Dataset &ds) { ds.BeforeEdit = [recusar](Dataset &) { recusar("sem direito"); }; },
         [](FormLista &f, Dataset &) {
             DigitarNaCelula(f.Grade, 1, "Nome", "Zoe");
             Tecla(&f, Qt::Key_Tab);
         },
         "Nome", "123"},
        {"regra do campo leva à grade",
         [recusar](FormLista &f, Dataset &ds) {
             ds.FieldByName("Nome")->OnValidate = [&f, recusar](Field &) {
                 f.Grade->setFocus();
                 f.Grade->setCurrentIndex(f.Grade->model()->index(1, ColunaDe(f.Grade, "Qtd")));
                 recusar("quantidade antes do nome");
             };
         },
         [](FormLista &f, Dataset &) {
             ClicarCelula(f.Grade, 1);
             Clicar(f.EdtNome);
             Tecla(&f, Qt::Key_A, Qt::ControlModifier);
             Digitar(&f, "Bela");
             Tecla(&f, Qt::Key_Tab);
         },
         "Qtd", "2123"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        erros.clear();
        c.preparar(*form, *itens);
        c.digitar(*form, *itens);
        Processar();
        ASSERT_EQ(erros.size(), 1) << erros.join('|').toStdString();
        Digitar(form.get(), "3");
        auto *editor = EditorAberto(form->Grade);
        auto *combo = qobject_cast<QComboBox *>(editor);
        auto *linha = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(editor);
        ASSERT_NE(linha, nullptr);
        EXPECT_EQ(linha->text(), c.fica);
        EXPECT_EQ(form->Grade->currentIndex().column(), ColunaDe(form->Grade, c.coluna));
        Tecla(form.get(), Qt::Key_Escape);
        itens->Cancel();
        itens->BeforeEdit = nullptr;
        itens->FieldByName("Nome")->OnValidate = nullptr;
        static_cast<DatasetDelegate *>(form->Grade->itemDelegate())->SetPickList("Nome", {});
    }
}
