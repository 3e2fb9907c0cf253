// The editor's keys and commands as a person uses them: typing in a cell or a page's memo, then
// a key with the grid, an open cell editor or a memo focused, also after switching pages; Esc in
// the filter panel; the filter's Cancelar; F3's Editar.
#include "ambiente_tabelas.h"

#include "core/f3ajudasql.h"
#include "support/roteiro.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

class TeclasEditor : public EditorTabelas {};

// Where the typing happens before the key.
enum class Onde {
    Grade,           // typed in a cell, then another cell of the row clicked: the row is pending
    Celula,          // the cell editor still open with the text
    CelulaOutraAba,  // the cell editor open, then another page of the editor clicked
    Memo,            // typed in a page's memo
    MemoOutraAba,    // typed in a memo, then another page clicked
};

const char *NomeOnde(Onde o) {
    switch (o) {
    case Onde::Grade: return "grade";
    case Onde::Celula: return "celula";
    case Onde::CelulaOutraAba: return "celula+aba";
    case Onde::Memo: return "memo";
    case Onde::MemoOutraAba: return "memo+aba";
    }
    return "";
}

enum class Efeito { Salvo, Descartado, Pendente, CelulaDesfeita };

TEST_F(TeclasEditor, TeclasDoEditorNaoPerdemOQueFoiDigitado) {
    catalogo->CriaTabCest();
    const struct {
        Onde onde;
        int tecla;
        Qt::KeyboardModifiers mods;
        Efeito efeito;
    } casos[] = {
        {Onde::Grade, Qt::Key_S, Qt::AltModifier, Efeito::Salvo},
        {Onde::Grade, Qt::Key_L, Qt::AltModifier, Efeito::Descartado},
        {Onde::Grade, Qt::Key_Escape, Qt::NoModifier, Efeito::Pendente},
        {Onde::Grade, Qt::Key_Return, Qt::NoModifier, Efeito::Salvo},
        {Onde::Celula, Qt::Key_S, Qt::AltModifier, Efeito::Salvo},
        {Onde::Celula, Qt::Key_L, Qt::AltModifier, Efeito::Descartado},
        {Onde::Celula, Qt::Key_Escape, Qt::NoModifier, Efeito::CelulaDesfeita},
        {Onde::Celula, Qt::Key_Return, Qt::NoModifier, Efeito::Salvo},
        {Onde::CelulaOutraAba, Qt::Key_S, Qt::AltModifier, Efeito::Salvo},
        {Onde::CelulaOutraAba, Qt::Key_L, Qt::AltModifier, Efeito::Descartado},
        {Onde::CelulaOutraAba, Qt::Key_Escape, Qt::NoModifier, Efeito::CelulaDesfeita},
        {Onde::CelulaOutraAba, Qt::Key_Return, Qt::NoModifier, Efeito::Salvo},
        {Onde::Memo, Qt::Key_S, Qt::AltModifier, Efeito::Salvo},
        {Onde::Memo, Qt::Key_L, Qt::AltModifier, Efeito::Descartado},
        {Onde::Memo, Qt::Key_Escape, Qt::NoModifier, Efeito::Pendente},
        {Onde::MemoOutraAba, Qt::Key_S, Qt::AltModifier, Efeito::Salvo},
        {Onde::MemoOutraAba, Qt::Key_L, Qt::AltModifier, Efeito::Descartado},
        {Onde::MemoOutraAba, Qt::Key_Escape, Qt::NoModifier, Efeito::Pendente},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << NomeOnde(c.onde) << " tecla " << QKeySequence(c.tecla | c.mods).toString().toStdString());
        Preparar("delete from tabcest");
        Preparar("insert into tabcest (item,cest,descricao,ncm) values ('01.001.00','0100100','Descrição A','NCM A'),"
                 "('01.002.00','0100200','Descrição B','NCM B')");
        const bool memo = c.onde == Onde::Memo || c.onde == Onde::MemoOutraAba;
        // In the grid the text goes into the last column, where Enter saves the row.
        const QString coluna = memo ? QStringLiteral("ncm") : QStringLiteral("cest");
        const QString consulta = QStringLiteral("select concat(") + coluna + QStringLiteral(",'') from tabcest where item='01.001.00'");
        const QString antes = Valor(consulta);
        const QString digitado = memo ? QStringLiteral("NCM digitado") : QStringLiteral("7777777");
        RoteiroMensagens roteiro;
        bool aberto = false;
        sql::DatasetState estado = sql::DatasetState::Inactive;
        int colunaDepois = -1;
        Entrar("tabcest", [&](TTabelasAdmin *e) {
            sql::Dataset *ds = e->Dados->TabGen;
            ASSERT_EQ(ColunaDe(e->Grid1, "cest"), e->Grid1->model()->columnCount() - 1);
            if (memo) {
                ClicarCelula(e->Grid1, 0, "item");
                TrocarAba(e->Pg, e->Pg->indexOf(e->PgMemo1));
                Clicar(e->DBMemo1->viewport());
                ASSERT_TRUE(e->DBMemo1->hasFocus());
                Tecla(e, Qt::Key_A, Qt::ControlModifier);
                Digitar(e, digitado);
                ASSERT_EQ(e->DBMemo1->toPlainText(), digitado);
                if (c.onde == Onde::MemoOutraAba) TrocarAba(e->Pg, e->Pg->indexOf(e->PgMemo));
            } else {
                ASSERT_NE(DigitarNaCelula(e->Grid1, 0, "cest", digitado), nullptr);
                if (c.onde == Onde::Grade) {
                    // Leaving the cell hands its text to the row; back on the last column.
                    ClicarCelula(e->Grid1, 0, "item");
                    ClicarCelula(e->Grid1, 0, "cest");
                    ASSERT_EQ(EditorAberto(e->Grid1), nullptr);
                    ASSERT_NE(ds->State(), sql::DatasetState::Browse);
                }
                if (c.onde == Onde::CelulaOutraAba) TrocarAba(e->Pg, e->Pg->indexOf(e->PgMemo1));
            }
            Tecla(e, c.tecla, c.mods);
            // A button's Alt letter clicks it as a person sees it, a moment later.
            if (c.mods & Qt::AltModifier) QTest::qWait(150);
            aberto = e->isVisible();
            if (!aberto) return;
            colunaDepois = e->Grid1->currentIndex().column();
            // A move to the other row: what was cancelled must not come back with it.
            if (c.efeito == Efeito::Descartado || c.efeito == Efeito::CelulaDesfeita) ClicarCelula(e->Grid1, 1, "item");
            estado = ds->State();
            // Whatever is still pending is saved by the user at the end, so nothing typed may be left behind.
            Clicar(e->BtGravar);
        });
        EXPECT_TRUE(aberto);
        EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
        switch (c.efeito) {
        case Efeito::Salvo:
            EXPECT_EQ(Valor(consulta), digitado);
            EXPECT_EQ(estado, sql::DatasetState::Browse);
            if (c.tecla == Qt::Key_Return) {
                EXPECT_EQ(colunaDepois, 0);
            }
            break;
        case Efeito::Descartado:
        case Efeito::CelulaDesfeita:
            EXPECT_EQ(estado, sql::DatasetState::Browse);
            EXPECT_EQ(Valor(consulta), antes);
            break;
        case Efeito::Pendente:
            EXPECT_EQ(Valor(consulta), digitado);  // kept until Salvar
            break;
        }
    }
}

TEST_F(TeclasEditor, EscNoFiltroFechaSoOPainel) {
    catalogo->CriaTabCest();
    Preparar("insert into tabcest (item,cest) values ('01.001.00','0100100')");
    bool aberto = false, painel = true;
    Entrar("tabcest", [&](TTabelasAdmin *e) {
        Clicar(e->BtFiltro);
        QLineEdit *cest = e->EdicaoFiltro("FtCest");
        ASSERT_NE(cest, nullptr);
        ASSERT_TRUE(cest->hasFocus());
        Digitar(e, "0");
        Esc(e);
        aberto = e->isVisible();
        painel = e->PnFiltrar->isVisible();
    });
    EXPECT_TRUE(aberto);
    EXPECT_FALSE(painel);
}

TEST_F(TeclasEditor, CancelarDoFiltroMantemOAgrupamentoDaLista) {
    catalogo->CriaEstoquePreco();
    catalogo->CriaKitProcesso();
    catalogo->CriaEstoque();
    Preparar("insert into estoquepreco (tabelacodigo,empresa,codigo) values (1,'A','1'),(1,'A','2'),(2,'A','1'),(2,'A','3')");
    Preparar("insert into kitprocesso (empresa,codigoproduto) values ('A','P1'),('A','P1'),('A','P2'),('A','P2')");
    catalogo->CriaProdAtiv();
    catalogo->CriaMaquina();
    catalogo->CriaOperador();
    RoteiroMensagens roteiro;
    holder->ListaDireitos = {"producaokitprocessoincluir"};
    const struct {
        const char *tabela, *edicao, *valor;
    } casos[] = {{"estoquepreco", "FtEstoquePrecoCodigoTabela", "1"}, {"kitprocesso", "FtKitProcessoCodigo", "P1"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        int inicio = -1, filtrado = -1, cancelado = -1;
        const auto usar = [&](TTabelasAdmin *e) {
            inicio = e->Grid1->model()->rowCount();
            Clicar(e->BtFiltro);
            QLineEdit *ed = e->EdicaoFiltro(QString::fromLatin1(c.edicao));
            ASSERT_NE(ed, nullptr);
            Clicar(ed);
            Digitar(e, QString::fromLatin1(c.valor));
            EXPECT_EQ(ed->text(), QString::fromLatin1(c.valor));
            Clicar(e->SigaFiltrar);
            filtrado = e->Grid1->model()->rowCount();
            Clicar(e->BtFiltro);
            Clicar(e->FtCancelar);
            cancelado = e->Grid1->model()->rowCount();
        };
        if (QLatin1String(c.tabela) == QLatin1String("estoquepreco")) {
            Entrar(c.tabela, usar);
        } else {
            // The process kits' editor, as the production module opens it.
            TTabelasAdmin *e = Novo();
            EntradasTabelas().value(QString::fromLatin1(c.tabela))(*e, QString());
            Mostrar(e);
            usar(e);
        }
        EXPECT_EQ(inicio, 2);
        EXPECT_EQ(filtrado, 1);
        EXPECT_EQ(cancelado, 2);
    }
}

TEST_F(TeclasEditor, EditarDaBuscaF3VoltaABuscaAtualizada) {
    InstalarTables();
    catalogo->CriaCivil();
    Preparar("delete from civil");
    Preparar("insert into civil (descricao) values ('Casado'),('Solteiro')");
    holder->ListaDireitos = {"civilver"};
    // The look-up runs its own modal loop, as for a person; the table's editor gets the test's.
    int linhasDepois = -1;
    bool buscaAberta = false;
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        if (auto *busca = qobject_cast<TF3AjudaSql *>(f)) {
            QTimer::singleShot(0, busca, [&, busca] {
                Clicar(busca->BtEditar);
                buscaAberta = busca->isVisible();
                linhasDepois = busca->DbgF3->model()->rowCount();
                // Back in the look-up's loop: the new row is chosen there.
                QTimer::singleShot(0, busca, [busca] {
                    ClicarCelula(busca->DbgF3, 2);
                    Tecla(busca, Qt::Key_Return);
                });
            });
            return busca->QDialog::exec();
        }
        // The table's editor: a new marital status typed and saved, then the window closed.
        auto *e = static_cast<TTabelasAdmin *>(f);
        Mostrar(e);
        Clicar(e->BtIncluir);
        DigitarNaCelula(e->Grid1, e->Grid1->currentIndex().row(), "descricao", "Viuvo");
        Clicar(e->BtGravar);
        Clicar(e->BtSaida);
        return 0;
    });
    QLineEdit destino;
    QString resultado;
    AbrirF3Sql("civil", "rede", "descricao", "", "", "Estado Civil", 100, 0, 0, 300, nullptr, "descricao", "",
               &destino, "", true, "S", "civilver", "", 0, resultado);
    ui::ZvForm::DefinirExecutorModal(anterior);
    EXPECT_EQ(Valor("select count(*) from civil"), "3");
    EXPECT_TRUE(buscaAberta);
    EXPECT_EQ(linhasDepois, 3);
    EXPECT_EQ(resultado, "Viuvo");
    EXPECT_EQ(destino.text(), "Viuvo");
}

// "Saída" and the window's close over a row typed and not saved ask before it goes: "Sim"
// stores it, "Não" drops it, Esc on the question ("Cancelar") keeps the editor and the row.
// (Esc itself keeps the row pending, above.)
TEST_F(TeclasEditor, SaidaComLinhaDigitadaPerguntaAntes) {
    catalogo->CriaTabCest();
    const struct {
        const char *saida, *resposta;
        bool gravado, aberto;
    } casos[] = {
        {"Saída", "SIM", true, false},  {"Saída", "NAO", false, false}, {"Saída", "CANCELAR", false, true},
        {"fechar", "SIM", true, false}, {"fechar", "NAO", false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.saida << " " << c.resposta);
        Preparar("delete from tabcest");
        Preparar("insert into tabcest (item,cest,descricao,ncm) values ('01.001.00','0100100','Descrição A','NCM A')");
        RoteiroMensagens roteiro({QString::fromLatin1(c.resposta)});
        bool aberto = false;
        QString texto;
        Entrar("tabcest", [&](TTabelasAdmin *e) {
            const QPointer<TTabelasAdmin> editor(e);
            ASSERT_NE(DigitarNaCelula(e->Grid1, 0, "cest", "7777777"), nullptr);
            ClicarCelula(e->Grid1, 0, "item");  // the text handed to the row, still not saved
            if (QLatin1String(c.saida) == QLatin1String("Saída")) ClicarBotao(e, "BtSaida");
            else e->close();
            Processar();
            aberto = editor && editor->isVisible();
            texto = roteiro.ultimoTexto();
            if (editor) editor->close();
        });
        EXPECT_TRUE(texto.endsWith("s dados digitados não foram gravados. Deseja gravar ?")) << texto.toStdString();
        EXPECT_EQ(aberto, c.aberto);
        EXPECT_EQ(Valor("select cest from tabcest where item='01.001.00'"), c.gravado ? "7777777" : "0100100");
    }
}

}  // namespace
