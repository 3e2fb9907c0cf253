// The F3 lookup over a real table: narrowing per key press, Backspace, Enter, the read-only
// target, and typed text that cannot change the statement.
#include "ambiente.h"

#include "core/f3ajudasql.h"
#include "core/f3combosql.h"
#include "base/funcoestexto.h"
#include "core/teclado.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "support/hostis.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

// Fixture that fills cliente with 112 rows and swaps the modal executor for one that runs the
// test's script. AbrirF3Sql hands its form to roteiro, which types, clicks and checks while the
// lookup is open. The call returns only after the script ends, so checks on the result and the
// target come after it. A test therefore has to set roteiro before it opens the lookup.
class F3 : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        // A return or skip inside the base SetUp ends only that function, so this one must test
        // for it before it touches the database.
        if (HasFatalFailure() || IsSkipped()) return;
        Preparar("create table cliente (recno int auto_increment primary key, nome varchar(60), cidade varchar(30), "
                 "Demissao varchar(10))");
        QStringList linhas;
        // MARIA 000 to MARIA 079: more than the lookup's 50-row limit, so a capped search shows as
        // exactly 50. Zero padding makes text order match number order.
        for (int i = 0; i < 80; ++i) linhas << QString("('MARIA %1','SALVADOR','')").arg(i, 3, 10, QChar('0'));
        // The 30 JOSE rows fit under the limit, so a search for them gives the true count.
        for (int i = 0; i < 30; ++i) linhas << QString("('JOSE %1','FEIRA','')").arg(i, 3, 10, QChar('0'));
        // MA_TESTE holds a real underscore, to tell it from the LIKE wildcard. MAX is the only row
        // with Demissao filled, so a clause on Demissao='' drops it alone.
        linhas << "('MA_TESTE','X','')" << "('MAX','Y','S')";
        Preparar("insert into cliente (nome,cidade,Demissao) values " + linhas.join(','));
        // The cast is unchecked, so while a roteiro is set, any other kind of form run modally
        // needs its own executor first, as the keyboard test does.
        anterior = ui::ZvForm::DefinirExecutorModal([this](ui::ZvForm *f) {
            if (roteiro) roteiro(static_cast<TF3AjudaSql *>(f));
            return f->result();
        });
    }
    void TearDown() override {
        // The executor is static and the lambda holds this fixture's pointer, so it must be put
        // back before the fixture is destroyed.
        ui::ZvForm::DefinirExecutorModal(anterior);
        BancoZv::TearDown();
    }
    // Left empty, the executor just returns the form's current result. Scripts capture test locals
    // by reference, so they are valid only inside that test.
    std::function<void(TF3AjudaSql *)> roteiro;
    ui::ZvForm::ExecutorModal anterior;
    RoteiroMensagens mensagens;
};

TEST_F(F3, DigitarEstreitaApagarVoltaEnterTransfere) {
    QLineEdit destino;
    QString resultado;
    roteiro = [&](TF3AjudaSql *f) {
        EXPECT_EQ(f->Query->RecordCount(), 50);
        // The two spaces before "order by" mark where the caller's clause goes, empty here.
        EXPECT_EQ(f->Query->Sql(), "select nome, cidade from cliente  order by nome limit 0,50");
        Mostrar(f);
        Clicar(f->EditF2);
        Digitar(f, "MA");
        EXPECT_EQ(f->EditF2->text(), "MA");
        // "MA" matches 82 rows (80 MARIA, MA_TESTE and MAX), cut to 50.
        EXPECT_EQ(f->Query->RecordCount(), 50);
        EXPECT_EQ(f->Query->FieldByName("nome")->AsString(), "MARIA 000");
        // A LIKE wildcard typed is a plain character.
        Digitar(f, "_");
        // Only MA_TESTE starts with the literal "MA_". As a wildcard the underscore would match
        // all 82 rows and give 50.
        EXPECT_EQ(f->Query->RecordCount(), 1);
        Tecla(f, Qt::Key_Backspace);
        EXPECT_EQ(f->Query->RecordCount(), 1);  // not refreshed while text remains
        SalvarTela(f, "TF3AjudaSql");
        Digitar(f, "R");
        // The R is added to the "MA" left by Backspace and searches again, so Enter finds MARIA
        // 000 on top rather than the stale MA_TESTE.
        EXPECT_EQ(f->EditF2->text(), "MAR");
        Tecla(f, Qt::Key_Return);
    };
    AbrirF3Sql("cliente", "rede", "nome", "cidade", "", "Clientes", 60, 40, 0, 400, nullptr, "nome", "", &destino,
               "", true, "", "", "", 0, resultado);
    EXPECT_EQ(resultado, "MARIA 000");
    EXPECT_EQ(destino.text(), "MARIA 000");
}

// "Aceite" with a row highlighted (clicked, or moved to with the arrows) chooses that row: the
// field gets it and the window closes.
TEST_F(F3, AceiteComLinhaDestacadaEscolheALinha) {
    const struct {
        const char *caso;
        bool porClique;
        // Row index 3 is MARIA 003. Three Downs end on MARIA 002 because the first one only enters
        // the grid at MARIA 000.
        const char *escolhida;
    } casos[] = {{"row clicked, Aceite clicked", true, "MARIA 003"}, {"arrows, Alt+A", false, "MARIA 002"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QLineEdit destino;
        QString resultado;
        bool fechou = false;
        roteiro = [&](TF3AjudaSql *f) {
            Mostrar(f);
            Clicar(f->EditF2);
            Digitar(f, "MAR");
            if (c.porClique) {
                ClicarCelula(f->DbgF3, 3);
                Clicar(f->BtAceitar);
            } else {
                Tecla(f, Qt::Key_Down);
                Tecla(f, Qt::Key_Down);
                Tecla(f, Qt::Key_Down);
                Tecla(f, Qt::Key_A, Qt::AltModifier);
            }
            // Read inside the script while the form is at hand. As fechou starts false, the later
            // check also fails if the script never ran.
            fechou = !f->isVisible();
        };
        AbrirF3Sql("cliente", "rede", "nome", "cidade", "", "Clientes", 60, 40, 0, 400, nullptr, "nome", "", &destino,
                   "", true, "", "", "", 0, resultado);
        EXPECT_TRUE(fechou);
        EXPECT_EQ(resultado, c.escolhida);
        EXPECT_EQ(destino.text(), c.escolhida);
    }
}

// A tap on the first box brings the numeric pad only on a touch screen; what it confirms is searched.
TEST_F(F3, ToqueNaPrimeiraCaixaAbreOTecladoSoEmTelaDeToque) {
    // UsoTouchScreen is global, so its value is kept here and put back at the end for the tests
    // that follow.
    const bool touch = UsoTouchScreen;
    QString resultado;
    int teclados = 0;
    roteiro = [&](TF3AjudaSql *f) {
        // Replaces the fixture's executor while the keyboard may open, since that one would treat
        // the keyboard as a TF3AjudaSql.
        auto externo = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *t) {
            auto *teclado = qobject_cast<TGeralTeclado *>(t);
            // Counted before the type check, so an unexpected modal form also shows up in the
            // totals below.
            ++teclados;
            if (!teclado) return t->result();
            // The keyboard is not on screen yet, so this asks whether the panel would show once
            // its parent does.
            EXPECT_TRUE(teclado->PnNumeros->isVisibleTo(teclado));
            Mostrar(teclado);
            Digitar(teclado, "JO");
            Clicar(teclado->NumeroSiga);
            return t->result();
        });
        Mostrar(f);
        UsoTouchScreen = false;
        Clicar(f->EditF2);
        EXPECT_EQ(teclados, 0);
        UsoTouchScreen = true;
        Clicar(f->EditF2);
        ui::ZvForm::DefinirExecutorModal(externo);
        EXPECT_EQ(teclados, 1);
        EXPECT_EQ(f->EditF2->text(), "JO");
        EXPECT_EQ(f->Query->RecordCount(), 30);
        EXPECT_EQ(f->Query->FieldByName("nome")->AsString(), "JOSE 000");
        Esc(f);
        EXPECT_TRUE(f->Fechada());
    };
    AbrirF3Sql("cliente", "rede", "nome", "cidade", "", "Clientes", 60, 40, 0, 400, nullptr, "nome", "", nullptr,
               "", true, "", "", "", 0, resultado);
    UsoTouchScreen = touch;
}

TEST_F(F3, ClausulaComOrdemEApagarComCaixaVazia) {
    QString resultado;
    roteiro = [&](TF3AjudaSql *f) {
        // The clause's own order takes the place of the default "order by nome".
        EXPECT_EQ(f->Query->Sql(), "select nome from cliente  where Demissao='' order by nome desc limit 0,50");
        // Descending order puts MA_TESTE on top, ahead of every MARIA; MAX is left out by its
        // Demissao.
        EXPECT_EQ(f->Query->FieldByName("nome")->AsString(), "MA_TESTE");
        // The typed filter goes before the clause's own order.
        Mostrar(f);
        Clicar(f->EditF2);
        Digitar(f, "J");
        EXPECT_EQ(f->Query->RecordCount(), 30);
        // Typed over the selected text: the search is what the box then holds.
        Tecla(f, Qt::Key_Home, Qt::ShiftModifier);
        Digitar(f, "M");
        EXPECT_EQ(f->EditF2->text(), "M");
        EXPECT_EQ(f->Query->RecordCount(), 50);
        // MA_TESTE also matches "M" and led the opening query, so MARIA 000 on top shows that the
        // typed search lists in ascending order.
        EXPECT_EQ(f->Query->FieldByName("nome")->AsString(), "MARIA 000");
        Tecla(f, Qt::Key_Backspace);
        Tecla(f, Qt::Key_Backspace);  // on the empty box
        EXPECT_EQ(f->Query->RecordCount(), 50);
        // With the box empty the JOSE rows are back, still ascending rather than in the clause's
        // descending order.
        EXPECT_EQ(f->Query->FieldByName("nome")->AsString(), "JOSE 000");
        Esc(f);
    };
    AbrirF3Sql("cliente", "rede", "nome", "", "", "Clientes", 100, 0, 0, 300, nullptr, "nome",
               " where Demissao='' order by nome desc", nullptr, "", true, "", "", "", 0, resultado);
    EXPECT_EQ(resultado, "");
}

TEST_F(F3, CampoSomenteLeituraRecusaForaDeInclusao) {
    sql::Dataset alvo;
    ASSERT_TRUE(AbreSql(alvo, &db->Rede, "select recno, cidade from cliente where nome='MAX'"));
    sql::Field *campo = alvo.FieldByName("cidade");
    campo->SetReadOnly(true);
    QString resultado;
    int tentativas = 0;
    roteiro = [&](TF3AjudaSql *f) {
        Mostrar(f);
        ClicarDuasVezes(f->DbgF3, 0);
        // Counts the run, because expectations inside a script that never ran would pass
        // unnoticed.
        ++tentativas;
        EXPECT_FALSE(f->Fechada());
        Esc(f);
    };
    AbrirF3Sql("cliente", "rede", "cidade", "", "", "Cidades", 100, 0, 0, 300, campo, "cidade", "", nullptr, "",
               true, "", "", "", 0, resultado);
    EXPECT_EQ(tentativas, 1);
    EXPECT_EQ(resultado, "");
    EXPECT_TRUE(mensagens.ultimoTexto().contains("está definido pra não permitir alteração"));
    EXPECT_EQ(campo->AsString(), "Y");

    // Append puts the dataset in insertion, where the same read-only field accepts the choice.
    alvo.Append();
    roteiro = [&](TF3AjudaSql *f) {
        Mostrar(f);
        ClicarDuasVezes(f->DbgF3, 0);
    };
    AbrirF3Sql("cliente", "rede", "cidade", "", "", "Cidades", 100, 0, 0, 300, campo, "cidade", "", nullptr, "",
               true, "", "", "", 0, resultado);
    // FEIRA sorts before SALVADOR, X and Y, so it is the row at index 0.
    EXPECT_EQ(campo->AsString(), "FEIRA");
}

TEST_F(F3, TabelaVaziaAvisa) {
    Preparar("delete from cliente");
    QString resultado;
    roteiro = [&](TF3AjudaSql *f) {
        Mostrar(f);
        Esc(f);
    };
    AbrirF3Sql("cliente", "rede", "nome", "", "", "Clientes", 100, 0, 0, 300, nullptr, "nome", "", nullptr, "",
               true, "", "", "", 0, resultado);
    EXPECT_TRUE(mensagens.ultimoTexto().startsWith("Não existem Itens neste arquivo"));
}

// The drop-down list. Each call opens a list and cancels the caller silently.
class Combo : public F3 {
protected:
    // Opens the list and returns it shown, or null if none is found, so callers assert on it. The
    // list outlives the call that opened it, so tests drive it directly instead of through
    // roteiro.
    TF3ComboSql *Abrir(const QString &clausula, QWidget *controle, sql::Field *campo, bool somenteLista = true,
                       QWidget *retorno = nullptr) {
        EXPECT_TRUE(Cancelou([&] {
            AbrirF3Combo("cliente", "rede", "nome", clausula, 200, 10, 10, 150, controle, somenteLista, campo, 0,
                         &proximo, 0, "", retorno, false);
        }));
        auto *lista = qobject_cast<TF3ComboSql *>(ui::ProcurarFormulario("F3ComboSql"));
        // When the lookup by name fails, falls back to a visible top-level TF3ComboSql; if several
        // are visible, the last one wins.
        if (!lista)
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *l = qobject_cast<TF3ComboSql *>(w); l && l->isVisible()) lista = l;
        if (lista) Mostrar(lista);
        return lista;
    }
    // A member rather than a local of Abrir, because the list is given its address and is still
    // open after Abrir returns.
    QLineEdit proximo;
};

TEST_F(Combo, AbreNoValorDigitaEnterTransfereOPrimeiro) {
    QLineEdit destino;
    destino.setText("JOSE 010");
    TF3ComboSql *lista = Abrir("", &destino, nullptr);
    ASSERT_TRUE(lista);
    // The opening list takes up to 100 rows, while typed searches stop at 50.
    EXPECT_EQ(lista->SqlInicial, "select nome from cliente  order by nome limit 0,100");
    EXPECT_TRUE(lista->IniciouComValor);
    EXPECT_EQ(lista->Query->FieldByName("nome")->AsString(), "JOSE 010");
    SalvarTela(lista, "TF3ComboSql");
    // The name it opened on, selected and typed over: the search is what the edit now holds.
    DigitarNoCampo(lista->EditF2, "M");
    EXPECT_EQ(lista->EditF2->text(), "M");
    EXPECT_EQ(lista->Query->RecordCount(), 50);
    Digitar(lista, "A");
    EXPECT_EQ(lista->Query->RecordCount(), 50);
    // Matches MARIA 070 to MARIA 079, and Enter takes the first.
    DigitarNoCampo(lista->EditF2, "MARIA 07");
    Tecla(lista, Qt::Key_Return);
    EXPECT_EQ(destino.text(), "MARIA 070");
}

TEST_F(Combo, ApagarEEnterLimpaOCampoQueTinhaValor) {
    sql::Dataset alvo;
    ASSERT_TRUE(AbreSql(alvo, &db->Rede, "select recno, nome from cliente where nome='MAX'"));
    // The clause excludes MAX, so the field's current value is not among the rows listed.
    TF3ComboSql *lista = Abrir(" where Demissao=''", nullptr, alvo.FieldByName("nome"));
    ASSERT_TRUE(lista);
    DigitarNoCampo(lista->EditF2, "");
    Tecla(lista, Qt::Key_Return);
    // Enter leaves the dataset in Edit with the field cleared; the change is not yet posted.
    EXPECT_EQ(alvo.State(), sql::DatasetState::Edit);
    EXPECT_EQ(alvo.FieldByName("nome")->AsString(), "");
}

TEST_F(Combo, MesmoValorNaoEditaETextoLivreQuandoNaoSoLista) {
    sql::Dataset alvo;
    ASSERT_TRUE(AbreSql(alvo, &db->Rede, "select recno, nome from cliente where nome='JOSE 000'"));
    TF3ComboSql *lista = Abrir("", nullptr, alvo.FieldByName("nome"));
    ASSERT_TRUE(lista);
    Tecla(lista, Qt::Key_Down);  // from the edit into the list
    Tecla(lista, Qt::Key_Return);
    // Choosing the value the field already holds must not start an edit, so the dataset stays in
    // Browse.
    EXPECT_EQ(alvo.State(), sql::DatasetState::Browse);

    QLineEdit destino;
    // With somenteLista false, text that matches no row is accepted as typed, percent sign
    // included.
    lista = Abrir("", &destino, nullptr, false);
    ASSERT_TRUE(lista);
    DigitarNoCampo(lista->EditF2, "NINGUEM 100%");
    Tecla(lista, Qt::Key_Return);
    EXPECT_EQ(destino.text(), "NINGUEM 100%");
}

TEST_F(Combo, SoListaRecusaOTextoQueNenhumaLinhaComeca) {
    QLineEdit destino;
    destino.setText("MAX");
    TF3ComboSql *lista = Abrir("", &destino, nullptr);
    ASSERT_TRUE(lista);
    DigitarNoCampo(lista->EditF2, "NINGUEM");
    Tecla(lista, Qt::Key_Return);
    EXPECT_TRUE(mensagens.ultimoTexto().endsWith(", [NINGUEM] não foi encontrado, escolha um item da lista !!!"))
        << mensagens.ultimoTexto().toStdString();
    EXPECT_EQ(destino.text(), "MAX");
    // A refusal keeps both the old value and the open list, hence the Esc that closes it.
    EXPECT_TRUE(lista->isVisible());
    Esc(lista);
}

// A search that found nothing, once erased, lists every row again however it was erased; Enter
// with nothing typed takes the highlighted row.
TEST_F(Combo, BuscaApagadaListaTudoEEnterSemTextoTomaODestacado) {
    const struct {
        const char *caso;
        int tecla;
        Qt::KeyboardModifiers modificadores;
    } apagar[] = {
        {"Backspace over the refused text", Qt::Key_Backspace, Qt::NoModifier},
        {"Delete over the refused text", Qt::Key_Delete, Qt::NoModifier},
        {"cut", Qt::Key_X, Qt::ControlModifier},
    };
    for (const auto &c : apagar) {
        QLineEdit destino;
        // QPointer turns null if the list is destroyed on closing, so the last check can accept
        // either a deleted or a hidden list.
        QPointer<TF3ComboSql> lista = Abrir("", &destino, nullptr);
        ASSERT_TRUE(lista) << c.caso;
        DigitarNoCampo(lista->EditF2, "GERENTE");
        Tecla(lista, Qt::Key_Return);  // refused; the text stays selected for another try
        ASSERT_TRUE(lista->isVisible()) << c.caso;
        EXPECT_TRUE(lista->Query->IsEmpty()) << c.caso;
        Tecla(lista, c.tecla, c.modificadores);
        EXPECT_EQ(lista->EditF2->text(), "") << c.caso;
        EXPECT_EQ(lista->Query->RecordCount(), 50) << c.caso;
        EXPECT_EQ(lista->Query->FieldByName("nome")->AsString(), "JOSE 000") << c.caso;
        Tecla(lista, Qt::Key_Return);
        // The target started empty, so Enter on an empty box takes the first row. In
        // ApagarEEnterLimpaOCampoQueTinhaValor the field held a value and the same key clears it.
        EXPECT_EQ(destino.text(), "JOSE 000") << c.caso;
        EXPECT_TRUE(!lista || !lista->isVisible()) << c.caso;
    }
}

TEST_F(Combo, UnionEGroupRecebemOTextoEscapado) {
    QLineEdit destino;
    // A clause that is a whole select is used as the statement, and the typed text has to reach
    // the like of both halves.
    TF3ComboSql *lista = Abrir("select nome from cliente where nome like '%' union select cidade from cliente "
                               "where cidade like '%'", &destino, nullptr);
    ASSERT_TRUE(lista);
    DigitarNoCampo(lista->EditF2, "FEI");
    // No name starts with FEI, and the union folds the 30 FEIRA cities into one row.
    EXPECT_EQ(lista->Query->RecordCount(), 1);
    DigitarNoCampo(lista->EditF2, "x' or '1'='1");
    // Taken as plain text this matches nothing; if its quote closed the literal, '1'='1' would
    // bring rows back.
    EXPECT_EQ(lista->Query->RecordCount(), 0);
    Esc(lista);

    lista = Abrir(" where Demissao='' group by cidade", &destino, nullptr);
    ASSERT_TRUE(lista);
    DigitarNoCampo(lista->EditF2, "MA_");
    // The filter has to come before "group by". With the underscore as a wildcard, the MARIA group
    // would be listed too, giving 2 rows.
    EXPECT_EQ(lista->Query->RecordCount(), 1);
    EXPECT_EQ(lista->Query->FieldByName("nome")->AsString(), "MA_TESTE");
    Esc(lista);
}

// The clause's order is found outside its quoted values; the typed search stays in its quotes.
TEST_F(Combo, ClausulaComValoresHostisEOrdem) {
    QLineEdit destino;
    for (const QString &v : ValoresHostis()) {
        // Two rows share the hostile city and only one name starts with HOSTIL, so a count of 1
        // proves that both the clause and the typed filter applied.
        Preparar("insert into cliente (nome,cidade) values (" + ColocarAspas("HOSTIL " + v) + "," + ColocarAspas(v) +
                 "),('OUTRO'," + ColocarAspas(v) + ")");
        TF3ComboSql *lista = Abrir(" where cidade=" + ColocarAspas(v) + " order by nome", &destino, nullptr);
        ASSERT_TRUE(lista) << v.toStdString();
        DigitarNoCampo(lista->EditF2, "HOSTIL");
        EXPECT_EQ(lista->Query->RecordCount(), 1) << v.toStdString();
        DigitarNoCampo(lista->EditF2, "x' order by 1 --");
        // If the typed quote ended the literal, the rest would run as SQL; zero rows shows it was
        // searched as text.
        EXPECT_EQ(lista->Query->RecordCount(), 0) << v.toStdString();
        Esc(lista);
        // Removes this value's rows so that they cannot add to the count for the next one.
        Preparar("delete from cliente where cidade=" + ColocarAspas(v));
    }
}

}  // namespace
