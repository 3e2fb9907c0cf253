// The F3 lookup over a real table: narrowing per key press, Backspace, Enter, the read-only
// target, and typed text that cannot change the statement.
#include "ambiente.h"

#include "core/f3ajudasql.h"
#include "core/f3combosql.h"
#include "core/funcoestexto.h"
#include "core/teclado.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "support/hostis.h"
#include "support/telas.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

void Tecla(QWidget *alvo, int tecla, const QString &texto = QString(), Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QKeyEvent ev(QEvent::KeyPress, tecla, mod, texto);
    QApplication::sendEvent(alvo, &ev);
}

void Digitar(QLineEdit *caixa, const QString &texto) {
    for (QChar c : texto) Tecla(caixa, c.toUpper().unicode(), QString(c));
}

class F3 : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Preparar("create table cliente (recno int auto_increment primary key, nome varchar(60), cidade varchar(30), "
                 "Demissao varchar(10))");
        QStringList linhas;
        for (int i = 0; i < 80; ++i) linhas << QString("('MARIA %1','SALVADOR','')").arg(i, 3, 10, QChar('0'));
        for (int i = 0; i < 30; ++i) linhas << QString("('JOSE %1','FEIRA','')").arg(i, 3, 10, QChar('0'));
        linhas << "('MA_TESTE','X','')" << "('MAX','Y','S')";
        Preparar("insert into cliente (nome,cidade,Demissao) values " + linhas.join(','));
        anterior = ui::ZvForm::DefinirExecutorModal([this](ui::ZvForm *f) {
            if (roteiro) roteiro(static_cast<TF3AjudaSql *>(f));
            return f->result();
        });
    }
    void TearDown() override {
        ui::ZvForm::DefinirExecutorModal(anterior);
        BancoZv::TearDown();
    }
    std::function<void(TF3AjudaSql *)> roteiro;
    ui::ZvForm::ExecutorModal anterior;
    RoteiroMensagens mensagens;
};

TEST_F(F3, DigitarEstreitaApagarVoltaEnterTransfere) {
    QLineEdit destino;
    QString resultado;
    roteiro = [&](TF3AjudaSql *f) {
        EXPECT_EQ(f->Query->RecordCount(), 50);
        EXPECT_EQ(f->Query->Sql(), "select nome, cidade from cliente  order by nome limit 0,50");
        Digitar(f->EditF2, "MA");
        EXPECT_EQ(f->EditF2->text(), "MA");
        EXPECT_EQ(f->Query->RecordCount(), 50);
        EXPECT_EQ(f->Query->FieldByName("nome")->AsString(), "MARIA 000");
        // A LIKE wildcard typed is a plain character.
        Tecla(f->EditF2, Qt::Key_Underscore, "_");
        EXPECT_EQ(f->Query->RecordCount(), 1);
        Tecla(f->EditF2, Qt::Key_Backspace);
        EXPECT_EQ(f->Query->RecordCount(), 1);  // not refreshed while text remains
        f->show();
        SalvarTela(f, "TF3AjudaSql");
        f->EditF2->setText("MAR");
        Tecla(f->EditF2, Qt::Key_Return);
    };
    AbrirF3Sql("cliente", "rede", "nome", "cidade", "", "Clientes", 60, 40, 0, 400, nullptr, "nome", "", &destino,
               "", true, "", "", "", 0, resultado);
    EXPECT_EQ(resultado, "MARIA 000");
    EXPECT_EQ(destino.text(), "MARIA 000");
}

// A tap on the first box brings the numeric pad only on a touch screen; what it confirms is searched.
TEST_F(F3, ToqueNaPrimeiraCaixaAbreOTecladoSoEmTelaDeToque) {
    const bool touch = UsoTouchScreen;
    QString resultado;
    int teclados = 0;
    roteiro = [&](TF3AjudaSql *f) {
        auto externo = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *t) {
            auto *teclado = qobject_cast<TGeralTeclado *>(t);
            ++teclados;
            if (!teclado) return t->result();
            EXPECT_TRUE(teclado->PnNumeros->isVisibleTo(teclado));
            for (const char *k : {"J", "O"}) teclado->Tecla(QString::fromLatin1(k));
            teclado->NumeroSiga->click();
            return t->result();
        });
        QMouseEvent toque(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        UsoTouchScreen = false;
        QApplication::sendEvent(f->EditF2, &toque);
        EXPECT_EQ(teclados, 0);
        UsoTouchScreen = true;
        QApplication::sendEvent(f->EditF2, &toque);
        ui::ZvForm::DefinirExecutorModal(externo);
        EXPECT_EQ(teclados, 1);
        EXPECT_EQ(f->EditF2->text(), "JO");
        EXPECT_EQ(f->Query->RecordCount(), 30);
        EXPECT_EQ(f->Query->FieldByName("nome")->AsString(), "JOSE 000");
        f->reject();
    };
    AbrirF3Sql("cliente", "rede", "nome", "cidade", "", "Clientes", 60, 40, 0, 400, nullptr, "nome", "", nullptr,
               "", true, "", "", "", 0, resultado);
    UsoTouchScreen = touch;
}

TEST_F(F3, ClausulaComOrdemEApagarComCaixaVazia) {
    QString resultado;
    roteiro = [&](TF3AjudaSql *f) {
        EXPECT_EQ(f->Query->Sql(), "select nome from cliente  where Demissao='' order by nome desc limit 0,50");
        EXPECT_EQ(f->Query->FieldByName("nome")->AsString(), "MA_TESTE");
        // The typed filter goes before the clause's own order.
        Digitar(f->EditF2, "J");
        EXPECT_EQ(f->Query->RecordCount(), 30);
        f->EditF2->clear();
        Tecla(f->EditF2, Qt::Key_Backspace);
        EXPECT_EQ(f->Query->RecordCount(), 50);
        EXPECT_EQ(f->Query->FieldByName("nome")->AsString(), "JOSE 000");
        f->reject();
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
        f->DbgF3DblClick();
        ++tentativas;
        EXPECT_FALSE(f->Fechada());
        f->reject();
    };
    AbrirF3Sql("cliente", "rede", "cidade", "", "", "Cidades", 100, 0, 0, 300, campo, "cidade", "", nullptr, "",
               true, "", "", "", 0, resultado);
    EXPECT_EQ(tentativas, 1);
    EXPECT_EQ(resultado, "");
    EXPECT_TRUE(mensagens.ultimoTexto().contains("está definido pra não permitir alteração"));
    EXPECT_EQ(campo->AsString(), "Y");

    alvo.Append();
    roteiro = [&](TF3AjudaSql *f) { f->DbgF3DblClick(); };
    AbrirF3Sql("cliente", "rede", "cidade", "", "", "Cidades", 100, 0, 0, 300, campo, "cidade", "", nullptr, "",
               true, "", "", "", 0, resultado);
    EXPECT_EQ(campo->AsString(), "FEIRA");
}

TEST_F(F3, TabelaVaziaAvisa) {
    Preparar("delete from cliente");
    QString resultado;
    roteiro = [&](TF3AjudaSql *f) {
        f->show();
        f->reject();
    };
    AbrirF3Sql("cliente", "rede", "nome", "", "", "Clientes", 100, 0, 0, 300, nullptr, "nome", "", nullptr, "",
               true, "", "", "", 0, resultado);
    EXPECT_TRUE(mensagens.ultimoTexto().startsWith("Não existem Itens neste arquivo"));
}

// The drop-down list. Each call opens a list and cancels the caller silently.
class Combo : public F3 {
protected:
    TF3ComboSql *Abrir(const QString &clausula, QWidget *controle, sql::Field *campo, bool somenteLista = true,
                       QWidget *retorno = nullptr) {
        EXPECT_TRUE(Cancelou([&] {
            AbrirF3Combo("cliente", "rede", "nome", clausula, 200, 10, 10, 150, controle, somenteLista, campo, 0,
                         &proximo, 0, "", retorno, false);
        }));
        auto *lista = qobject_cast<TF3ComboSql *>(ui::ProcurarFormulario("F3ComboSql"));
        if (!lista)
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *l = qobject_cast<TF3ComboSql *>(w); l && l->isVisible()) lista = l;
        return lista;
    }
    QLineEdit proximo;
};

TEST_F(Combo, AbreNoValorDigitaEnterTransfereOPrimeiro) {
    QLineEdit destino;
    destino.setText("JOSE 010");
    TF3ComboSql *lista = Abrir("", &destino, nullptr);
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->SqlInicial, "select nome from cliente  order by nome limit 0,100");
    EXPECT_TRUE(lista->IniciouComValor);
    EXPECT_EQ(lista->Query->FieldByName("nome")->AsString(), "JOSE 010");
    SalvarTela(lista, "TF3ComboSql");
    // The name it opened on, selected and typed over: the search is what the edit now holds.
    lista->EditF2->selectAll();
    Tecla(lista->EditF2, Qt::Key_M, "M");
    EXPECT_EQ(lista->EditF2->text(), "M");
    EXPECT_EQ(lista->Query->RecordCount(), 50);
    lista->EditF2->setText("M");
    Tecla(lista->EditF2, Qt::Key_A, "A");
    EXPECT_EQ(lista->Query->RecordCount(), 50);
    lista->EditF2->setText("MARIA 07");
    Tecla(lista->EditF2, Qt::Key_Return);
    EXPECT_EQ(destino.text(), "MARIA 070");
}

TEST_F(Combo, ApagarEEnterLimpaOCampoQueTinhaValor) {
    sql::Dataset alvo;
    ASSERT_TRUE(AbreSql(alvo, &db->Rede, "select recno, nome from cliente where nome='MAX'"));
    TF3ComboSql *lista = Abrir(" where Demissao=''", nullptr, alvo.FieldByName("nome"));
    ASSERT_TRUE(lista);
    lista->EditF2->clear();
    Tecla(lista->EditF2, Qt::Key_Return);
    EXPECT_EQ(alvo.State(), sql::DatasetState::Edit);
    EXPECT_EQ(alvo.FieldByName("nome")->AsString(), "");
}

TEST_F(Combo, MesmoValorNaoEditaETextoLivreQuandoNaoSoLista) {
    sql::Dataset alvo;
    ASSERT_TRUE(AbreSql(alvo, &db->Rede, "select recno, nome from cliente where nome='JOSE 000'"));
    TF3ComboSql *lista = Abrir("", nullptr, alvo.FieldByName("nome"));
    ASSERT_TRUE(lista);
    Tecla(lista->Lista, Qt::Key_Return);
    EXPECT_EQ(alvo.State(), sql::DatasetState::Browse);

    QLineEdit destino;
    lista = Abrir("", &destino, nullptr, false);
    ASSERT_TRUE(lista);
    lista->EditF2->setText("NINGUEM 100%");
    Tecla(lista->EditF2, Qt::Key_Return);
    EXPECT_EQ(destino.text(), "NINGUEM 100%");
}

TEST_F(Combo, UnionEGroupRecebemOTextoEscapado) {
    QLineEdit destino;
    TF3ComboSql *lista = Abrir("select nome from cliente where nome like '%' union select cidade from cliente "
                               "where cidade like '%'", &destino, nullptr);
    ASSERT_TRUE(lista);
    lista->Digitar("FEI");
    EXPECT_EQ(lista->Query->RecordCount(), 1);
    lista->Digitar("x' or '1'='1");
    EXPECT_EQ(lista->Query->RecordCount(), 0);
    lista->Fechar();

    lista = Abrir(" where Demissao='' group by cidade", &destino, nullptr);
    ASSERT_TRUE(lista);
    lista->Digitar("MA_");
    EXPECT_EQ(lista->Query->RecordCount(), 1);
    EXPECT_EQ(lista->Query->FieldByName("nome")->AsString(), "MA_TESTE");
    lista->Fechar();
}

// The clause's order is found outside its quoted values; the typed search stays in its quotes.
TEST_F(Combo, ClausulaComValoresHostisEOrdem) {
    QLineEdit destino;
    for (const QString &v : ValoresHostis()) {
        Preparar("insert into cliente (nome,cidade) values (" + ColocarAspas("HOSTIL " + v) + "," + ColocarAspas(v) +
                 "),('OUTRO'," + ColocarAspas(v) + ")");
        TF3ComboSql *lista = Abrir(" where cidade=" + ColocarAspas(v) + " order by nome", &destino, nullptr);
        ASSERT_TRUE(lista) << v.toStdString();
        lista->Digitar("HOSTIL");
        EXPECT_EQ(lista->Query->RecordCount(), 1) << v.toStdString();
        lista->Digitar("x' order by 1 --");
        EXPECT_EQ(lista->Query->RecordCount(), 0) << v.toStdString();
        lista->Fechar();
        Preparar("delete from cliente where cidade=" + ColocarAspas(v));
    }
}

}  // namespace
