// The production screen's filter, the document, item and raw-material rules, complexity and
// the price and door calculators, on the throw-away server.
#include "producao.h"

#include "core/editartabela.h"
#include "base/funcoestexto.h"
#include "production/PdCalculo.h"
#include "platform/ui/controles.h"
#include "support/telas.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <functional>

using namespace zv;
using namespace zv::teste;

namespace {

// Drives the production screen through its own grids and boxes, so the form's click handlers run
// before a test reads a dataset. Numeros reads the list as it stands, while Localizar and Item
// move the current row of the heads and of the items; a later F("Producao", ...) or F("Produtos",
// ...) refers to the row chosen that way.
class RegrasProducao : public Producao {
protected:
    // Keeps the order of the dataset, so comparing the joined text checks the sorting as well as
    // which documents are listed.
    QStringList Numeros() { return Valores("Producao", "Numero"); }
    void Localizar(const char *numero) { ClicarLinha(form->DbgProducao, "Producao", "Numero", numero); }
    void Item(const char *item) { ClicarLinha(form->DbgProdutos, "Produtos", "Item", item); }
    // A click on the box when its state is not the wanted one.
    void Marcar(QAbstractButton *b, bool marcado) {
        // A click toggles the box, so clicking one already in the wanted state would flip it the
        // wrong way.
        if (b->isChecked() != marcado) ClicarCaixa(b);
        // A fatal assertion in a void helper returns from the helper and not from the test; the
        // test body goes on with the box in the wrong state.
        ASSERT_EQ(b->isChecked(), marcado) << b->objectName().toStdString();
    }
};

// Runs the filter panel through one table of cases, then walks a single session through the row
// limit, a bad date, a head saved under a filter and the cancelling of the filter. The second half
// depends on the state each step leaves behind, so its blocks cannot be reordered.
TEST_F(RegrasProducao, FiltroMontaCriteriosDescricaoELista) {
    // The rows are chosen so that each criterion separates them: OP-1 is open and past its
    // deadline, OP-2 is due a day later, OP-3 had an even earlier deadline but is concluded, OP-4
    // has the type listed under "Cancelada" and OR-1 the one listed under "Orçamento".
    Preparar("insert into producao (recno,empresa,numero,tipo,cliente,data,prazoentrega,conclusao) values "
             "(1,'LOJA','OP-1','Z','ANA CLARA','2025-03-10','2025-03-13',null),"
             "(2,'LOJA','OP-2','Z','JOAO','2025-03-14','2025-03-14',null),"
             "(3,'FILIAL','OP-3','Z','J_X','2025-03-12','2025-03-10','2025-03-11 10:00:00'),"
             "(4,'LOJA','OP-4','Y','ZECA','2025-03-14',null,null),(5,'LOJA','OR-1','3','ANA','2025-03-14',null,null)");
    // OP-1 holds the same material twice, both open, to expose duplicates from a join. OP-2 holds
    // it once and concluded, so the pending box must drop it.
    Preparar("insert into matprima (id_produto,empresa,numero,codigo,tipo,qtde,dataconclusao) values "
             "(1,'LOJA','OP-1','MP1','1',1,null),(1,'LOJA','OP-1','MP1','1',2,null),"
             "(2,'LOJA','OP-2','MP1','1',1,'2025-03-14 08:00:00')");
    // The one process step belongs to OP-2, which makes it the sole answer to the activity
    // criterion.
    Preparar("insert into processo (id_produto,empresa,numero,id_prodativ) values (2,'LOJA','OP-2',1)");
    Abrir();
    // With nothing filled in, the first two kinds end differently: "Produção" still counts as
    // filtered, with an empty description, while "Cancelada" reads as the whole file with the
    // filter off.
    const struct {
        const char *tipo;
        std::function<void()> preencher;
        const char *botao, *descricao, *numeros;
    } casos[] = {
        {"Produção", [] {}, "&Filtro on", "", "OP-1,OP-2,OP-3"},
        {"Cancelada", [] {}, "&Filtro off", "Todo o Arquivo", "OP-4"},
        {"Orçamento", [&] { Preencher(form->ClienteFiltro, "ANA"); }, "&Filtro on", "(Cliente=ANA)", "OR-1"},
        {"Produção", [&] { Preencher(form->ClienteFiltro, "ANA"); }, "&Filtro on", "(Cliente=ANA)", "OP-1"},
        // Typed text is text: "_" is no wildcard.
        {"Produção", [&] { Preencher(form->ClienteFiltro, "J_"); }, "&Filtro on", "(Cliente=J_)", "OP-3"},
        {"Produção", [&] { Marcar(form->CkAtraso, true); }, "&Filtro on", "(Em atraso)", "OP-1"},
        {"Produção", [&] { Marcar(form->CkNaoConcluida, true); }, "&Filtro on", "(Não Concluída)", "OP-1,OP-2"},
        {"Produção", [&] { Preencher(form->EmissaoInicioFiltro, "12/03/2025"); }, "&Filtro on", "(Data>=12/03/2025)",
         "OP-2,OP-3"},
        {"Produção", [&] { Escolher(form->EmpresaFiltro, "FILIAL"); }, "&Filtro on", "(Empresa=FILIAL)", "OP-3"},
        // Two matching raw materials list their document once.
        {"Produção", [&] { Preencher(form->CodigoFiltro, "MP1"); }, "&Filtro on", "(Cod Mat Prima=MP1)", "OP-1,OP-2"},
        {"Produção",
         [&] {
             // The two criteria must hold together: the code alone finds OP-1 and OP-2, and the
             // pending box then removes OP-2, whose material was concluded at 08:00 on the 14th.
             Preencher(form->CodigoFiltro, "MP1");
             Marcar(form->CkPendente, true);
         },
         "&Filtro on", "(Cod Mat Prima=MP1)(Pendente)", "OP-1"},
        {"Produção", [&] { Preencher(form->AtividadeFiltro, "COR"); }, "&Filtro on", "(Atividade=COR)", "OP-2"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.descricao);
        Tipo(c.tipo);
        teste::Clicar(form->BtFiltro);
        ASSERT_TRUE(form->PnFiltro->isVisible());
        // The fields and the three boxes are reset before the case fills its own, otherwise a
        // criterion of the previous case would narrow this list too. Marcar clicks just where a
        // box is still ticked.
        teste::Clicar(form->LimpaCampos);
        for (QCheckBox *k : {form->CkAtraso, form->CkNaoConcluida}) Marcar(k, false);
        Marcar(form->CkPendente, false);
        c.preencher();
        teste::Clicar(form->FiltroSiga);
        EXPECT_TRUE(form->PnFiltro->isHidden());
        EXPECT_EQ(form->BtFiltro->text(), c.botao);
        // The description and the list are checked separately: the text shows which criteria were
        // taken from the panel, the numbers show that the query really applied them.
        EXPECT_EQ(form->DescricaoFiltro, QString::fromUtf8(c.descricao));
        EXPECT_EQ(Numeros().join(','), c.numeros);
    }
    // Checked once after the loop: no case may have raised a message on the way.
    EXPECT_TRUE(roteiro->mostradas.isEmpty()) << roteiro->ultimoTexto().toStdString();

    // Fifty rows, greatest first.
    Tipo("Produção");
    teste::Clicar(form->BtFiltro);
    teste::Clicar(form->LimpaCampos);
    // The limit is larger than the three orders, so the list stays whole; what shows the option at
    // work is the window title, which gives the count 3 and the notice about 50 records.
    Marcar(form->Ck50, true);
    Marcar(form->CkDecrescente, true);
    teste::Clicar(form->FiltroSiga);
    EXPECT_EQ(form->windowTitle(), "Ordem de Produção Qtde=( 3 )(Exibido 50 registros use filtro)");
    EXPECT_EQ(Numeros().join(','), "OP-3,OP-2,OP-1");
    teste::Clicar(form->BtFiltro);
    // Puts the limit and the direction back for the blocks below. Ticking ascending does not
    // reorder the list by itself; that waits for the next accepted filter.
    Marcar(form->Ck50, false);
    Marcar(form->CkCrescente, true);

    // A bad emission date stops the filter where it was typed.
    Preencher(form->ClienteFiltro, "ANA");
    // February has no 31st, so the text has the right shape but is no date.
    Preencher(form->EmissaoFimFiltro, "31/02/2025");
    teste::Clicar(form->FiltroSiga);
    EXPECT_FALSE(roteiro->mostradas.isEmpty());
    // The old descending list proves that no query ran: an accepted filter would have shown OP-1
    // alone, the order of the customer just typed.
    EXPECT_EQ(Numeros().join(','), "OP-3,OP-2,OP-1");
    EXPECT_TRUE(form->PnFiltro->isVisible());
    // With the bad date gone, the customer typed before it is still in the panel and becomes the
    // sole criterion of the next filter.
    Apagar(form->EmissaoFimFiltro);

    // A head saved under a filter stays in the list; cancelling the filter lists everything.
    teste::Clicar(form->FiltroSiga);
    ASSERT_EQ(Numeros().join(','), "OP-1");
    // With one row listed, Down from it goes past the end of the list, and that opens a new head
    // in insert state.
    ClicarCelula(form->DbgProducao, 0);
    Tecla(form, Qt::Key_Down);
    ASSERT_EQ(Ds("Producao")->State(), sql::DatasetState::Insert);
    // The new customer deliberately does not match the active filter, so the head would vanish at
    // the next listing unless the screen made an exception for it.
    DigitarNaCelula(form->DbgProducao, LinhaDestacada(form->DbgProducao), "Cliente", "ZUZU");
    Tecla(form, Qt::Key_Return);
    ClicarCelula(form->DbgProducao, 0);  // leaving the row writes it
    EXPECT_EQ(Valor("select count(*) from producao where cliente='ZUZU'"), "1");
    // The saved head is added to the list's condition by its record number, as an alternative to
    // the filter's criteria.
    EXPECT_TRUE(form->CondicaoLista.contains(") or producao.recno='")) << form->CondicaoLista.toStdString();
    ClicarTitulo(form->DbgProducao, form->ColunaOrdenacaoProducao);  // lists again
    // Two rows: OP-1, which meets the filter, and the new head, which is there through its record
    // number alone.
    EXPECT_EQ(Numeros().size(), 2);
    teste::Clicar(form->BtFiltro);
    // While the panel is open over an active filter, cancelling is offered and the button that
    // opens the panel is locked.
    EXPECT_TRUE(form->CancelaFiltro->isEnabled());
    EXPECT_FALSE(form->BtFiltro->isEnabled());
    SalvarTela(form->PnFiltro, "TMovimentoProducao_Filtro");
    // Esc closes the panel and ends there.
    teste::Clicar(form->DocumentoFiltro);
    Esc(form);
    EXPECT_TRUE(form->PnFiltro->isHidden());
    EXPECT_TRUE(form->BtFiltro->isEnabled());
    // The same key can close the form when the panel is not open, so it has to be used up by the
    // panel.
    EXPECT_FALSE(form->Fechada());
    teste::Clicar(form->BtFiltro);
    teste::Clicar(form->CancelaFiltro);
    EXPECT_EQ(form->DescricaoFiltro, "Todo o Arquivo");
    // Three orders from the start plus the head added above; the cancelled order and the quote
    // belong to other kinds and stay out.
    EXPECT_EQ(Numeros().size(), 4);
    EXPECT_FALSE(form->CancelaFiltro->isEnabled());
    EXPECT_TRUE(form->BtFiltro->isEnabled());
}

// Sorting lists the rows again, which would lose an unsaved edit, so the screen asks first.
// Declining must leave both the order and the half-typed row as they were, neither saved nor
// thrown away.
TEST_F(RegrasProducao, OrdenarPeloTituloComLinhaEmEdicaoPergunta) {
    Preparar("insert into producao (recno,empresa,numero,tipo,cliente,data) values "
             "(1,'LOJA','OP-1','Z','ZECA','2025-03-14'),(2,'LOJA','OP-2','Z','ABEL','2025-03-14')");
    Abrir();
    // Setting the field puts the head into edit state without posting it, which is the condition
    // that makes the title click ask.
    F("Producao", "Cliente")->SetValue("XUXA");
    roteiro->respostas = {"NAO"};
    Mostrar(form);
    ClicarTitulo(form->DbgProducao, Coluna(form->DbgProducao, "Cliente"));
    EXPECT_TRUE(roteiro->ultimoTexto().startsWith("ANA, Atenção. você click no barra de títulos [cliente]"));
    EXPECT_EQ(ProducaoDb->OrdenacaoProducao, "Numero");  // declined: the order stays
    EXPECT_EQ(Ds("Producao")->State(), sql::DatasetState::Edit);
    EXPECT_EQ(F("Producao", "Cliente")->AsString(), "XUXA");
}

// Concluding an order may close its open items, raw materials and steps and add the items to
// stock. The test follows one balance through several conclusions to show that a quantity enters
// once, whatever the number of saves and even if another station gets there first.
TEST_F(RegrasProducao, ConclusaoDaOrdemSomaCadaItemAbertoUmaVez) {
    Preparar("insert into estoque (codigo,empresa,descricao,tipoproduto,saldo) values ('S1','LOJA','MONTAGEM','Serviço',0)");
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14'),"
             "(2,'LOJA','OP-2','Z','2025-03-14')");
    // Item 10 is an open product, item 11 an open service and item 12 a product concluded the day
    // before, so of the quantities 2, 5 and 7 just the 2 may reach the stock.
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,qtde,dataconclusao) values "
             "(10,'LOJA','OP-1','01','Z','P1',2,null),(11,'LOJA','OP-1','02','Z','S1',5,null),"
             "(12,'LOJA','OP-1','03','Z','P1',7,'2025-03-13 09:00:00'),(20,'LOJA','OP-2','01','Z','P1',4,null)");
    Preparar("insert into matprima (id_produto,empresa,numero,codigo,tipo,qtde) values (10,'LOJA','OP-1','MP1','1',3)");
    Preparar("insert into processo (id_produto,empresa,numero,id_prodativ) values (10,'LOJA','OP-1',1)");
    Abrir();
    const QDateTime conclusao(QDate(2025, 3, 14), QTime(10, 0));
    Localizar("OP-1");
    roteiro->respostas = {"SIM"};
    // The question comes when the head is posted with a conclusion date, so the scripted answer
    // has to be in place before this.
    F("Producao", "Conclusao")->SetValue(conclusao);
    Ds("Producao")->Post();
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, deseja que eu conclua todos os processos e produtos pendentes ?");
    EXPECT_EQ(Valor("select saldo from estoque where codigo='P1'"), "2");
    // The service item is concluded like the others but moves no stock.
    EXPECT_EQ(Valor("select saldo from estoque where codigo='S1'"), "0");
    // Open items take the head's date and time; item 12 keeps its own from the 13th, which shows
    // that it was not concluded a second time.
    EXPECT_EQ(Todas("select recno,dataconclusao from produtos where numero='OP-1' order by recno"),
              "10|2025-03-14T10:00:00.000|\n11|2025-03-14T10:00:00.000|\n12|2025-03-13T09:00:00.000|\n");
    EXPECT_EQ(Valor("select count(*) from matprima where dataconclusao is null"), "0");
    EXPECT_EQ(Valor("select count(*) from processo where fim is null"), "0");
    // Saving the head again, or concluding again, adds nothing.
    roteiro->mostradas.clear();
    // Changes a field that has nothing to do with the conclusion; the head is already concluded,
    // so this save must not ask again.
    F("Producao", "Observacao")->SetValue("entregue");
    Ds("Producao")->Post();
    EXPECT_TRUE(roteiro->mostradas.isEmpty());
    // Calls the module directly, past the question. With nothing left open it still reports
    // success and the balance stays at 2.
    EXPECT_TRUE(ProducaoDb->ConcluirPendentes("LOJA", "OP-1", conclusao));
    EXPECT_EQ(Valor("select saldo from estoque where codigo='P1'"), "2");

    // Another station concludes the order's item while this one still asks: the item moves once.
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,qtde) values (30,'LOJA','OP-2','02','Z','P1',6)");
    // Reopens the head and item 12 behind the screen's back; the refresh below is what lets the
    // dataset see the head as open again.
    Preparar("update producao set conclusao=null where numero='OP-1'");
    Preparar("update produtos set dataconclusao=null where recno=12");
    Ds("Producao")->Refresh();
    Localizar("OP-1");
    // Replaces the message presenter with one that writes to the database while the question is
    // open, standing in for a second station. It concludes item 12 and adds its 7 to the stock
    // before it answers yes. The presenter it replaces is kept for restoring.
    const ApresentadorMensagem roteirista = DefinirApresentadorMensagem([&](const PedidoMensagem &) {
        Preparar("update produtos set dataconclusao='2025-03-14 09:59:00' where recno=12");
        Preparar("update estoque set saldo=saldo+7 where codigo='P1' and empresa='LOJA'");
        return QStringLiteral("SIM");
    });
    F("Producao", "Conclusao")->SetValue(conclusao);
    Ds("Producao")->Post();
    // The scripted presenter must be back before the next block, which answers through
    // roteiro->respostas.
    DefinirApresentadorMensagem(roteirista);
    // 2 from the first conclusion plus the other station's 7. Had the screen concluded the item
    // from what it knew before asking, the 7 would have been added again, giving 16.
    EXPECT_EQ(Valor("select saldo from estoque where codigo='P1'"), "9");
    // The other station's 09:59 is kept instead of the 10:00 typed here.
    EXPECT_EQ(Valor("select dataconclusao from produtos where recno=12"), "2025-03-14T09:59:00.000");

    // "NAO": the order is concluded, its lines stay open.
    Localizar("OP-2");
    roteiro->respostas = {"NAO"};
    F("Producao", "Conclusao")->SetValue(conclusao);
    Ds("Producao")->Post();
    // Items 20 and 30 are the two open lines of this order; the refusal leaves both open, and
    // their 4 and 6 stay out of the stock checked below.
    EXPECT_EQ(Valor("select count(*) from produtos where numero='OP-2' and dataconclusao is null"), "2");
    EXPECT_EQ(Valor("select conclusao is not null from producao where numero='OP-2'"), "1");
    EXPECT_EQ(Valor("select saldo from estoque where codigo='P1'"), "9");
}

// Deleting a head must take its dependent rows along and undo the stock movements of an order,
// while a quote, which moved nothing, gives nothing back. The same set of rows is built under both
// numbers so that just the kind of document differs.
TEST_F(RegrasProducao, ExclusaoDoDocumentoDevolveEstoqueEApagaContasNaoConciliadas) {
    Preparar("insert into estoque (codigo,empresa,descricao,tipoproduto,saldo) values "
             "('S1','LOJA','MONTAGEM','Serviço',0),('P1','FILIAL','PORTA','Produto',10)");
    // For the order, starting from 10: MP1 gets its 3 back in the document's company because its
    // stock company is blank, MP2 gets 1 back in FILIAL, and P1 loses the 2 of its concluded item.
    // The open item and the service change nothing.
    const struct {
        const char *numero;
        const char *saldos;
    } casos[] = {
        // Raw materials go back to their stock company, concluded items leave their own company.
        {"OP-1", "MP1|LOJA|13|\nMP2|FILIAL|11|\nP1|FILIAL|10|\nP1|LOJA|8|\nS1|LOJA|0|\n"},
        {"OR-1", "MP1|LOJA|10|\nMP2|FILIAL|10|\nP1|FILIAL|10|\nP1|LOJA|10|\nS1|LOJA|0|\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        const QString n = c.numero;
        // The second pass uses the same record numbers, and the first leaves accounts behind on
        // purpose, so the tables are emptied before each pass.
        for (const char *t : {"producao", "produtos", "matprima", "processo", "recpag", "grademovimento"})
            Preparar(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // Services are left out so that S1 keeps its 0 and any movement of it would show.
        Preparar("update estoque set saldo=10 where tipoproduto<>'Serviço'");
        Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','" + n + "','" +
                 (n.startsWith("OP") ? "Z" : "3") + "','2025-03-14')");
        Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,qtde,dataconclusao) values "
                 "(10,'LOJA','" + n + "','01','Z','P1',2,'2025-03-14 08:00:00'),(11,'LOJA','" + n +
                 "','02','Z','P1',1,null),(12,'LOJA','" + n + "','03','Z','S1',4,'2025-03-14 08:00:00')");
        Preparar("insert into matprima (id_produto,empresa,numero,codigo,empresabaixa,tipo,qtde) values "
                 "(10,'LOJA','" + n + "','MP1','','1',3),(10,'LOJA','" + n + "','MP2','FILIAL','1',1)");
        Preparar("insert into processo (id_produto,empresa,numero,id_prodativ) values (10,'LOJA','" + n + "',1)");
        Preparar("insert into grademovimento (empresa,numero,codigo,id_vendadet) values ('LOJA','" + n + "','P1',10)");
        // Six accounts test the deletion's limits. Those not reconciled, with null, "NÃO" or
        // blank, must go, whatever their type. Three must stay: the reconciled -F02, the one whose
        // number is this document's with a 0 added, and the one with the same number in the other
        // company.
        Preparar("insert into recpag (empresa,documento,tipo,conciliado) values ('LOJA','" + n + "','2',null),"
                 "('LOJA','" + n + "-F0','2','NÃO'),('LOJA','" + n + "-F01','1',''),('LOJA','" + n + "-F02','2','SIM'),('LOJA','" + n + "0','2',null),"
                 "('FILIAL','" + n + "-F01','2',null)");
        // Opened inside the loop so that the screen reads the rows just inserted.
        Abrir();
        Tipo(n.startsWith("OP") ? "Produção" : "Orçamento");
        Localizar(c.numero);
        Ds("Producao")->Delete();  // the data module's delete rules, as the record command runs them
        EXPECT_EQ(Todas("select codigo,empresa,saldo from estoque where codigo in ('MP1','MP2','P1','S1') order by codigo,empresa"), c.saldos);
        // The three survivors, which shows that the match is on the company and on the whole
        // document number, not on its opening characters.
        EXPECT_EQ(Todas("select concat(empresa,' ',documento) from recpag order by empresa,documento"),
                  "FILIAL " + n + "-F01|\nLOJA " + n + "-F02|\nLOJA " + n + "0|\n");
        for (const char *t : {"producao", "produtos", "matprima", "processo", "grademovimento"})
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))), "0") << t;
    }
    EXPECT_TRUE(roteiro->mostradas.isEmpty()) << roteiro->ultimoTexto().toStdString();
}

// Follows changes typed in the head to the rows that copy them. The moments differ: the date and
// the invoice number reach the other tables as soon as the field is set, while the customer waits
// for the post.
TEST_F(RegrasProducao, CabecalhoLevaDataNotaEClienteAosItensEContas) {
    Direitos(variaveis->ListaDireitos);
    Preparar("insert into producao (recno,empresa,numero,tipo,data,cliente) values (1,'LOJA','OP-1','Z','2025-03-14','A')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,data) values "
             "(10,'LOJA','OP-1','01','Z','P1','2025-03-14')");
    Preparar("insert into matprima (id_produto,empresa,numero,codigo,tipo,qtde,data) values "
             "(10,'LOJA','OP-1','MP1','1',1,'2025-03-14')");
    // OP-1-F02 is of the other account type and has its own party, so it may take the invoice
    // number but not the customer. OP-10 starts with the same characters as OP-1 and must not be
    // touched at all.
    Preparar("insert into recpag (empresa,documento,tipo,cliente) values ('LOJA','OP-1-F01','2','A'),"
             "('LOJA','OP-1-F02','1','FORNECEDOR'),('LOJA','OP-10','2','B')");
    Preparar("insert into vendedor (nome,empresa,percentual) values ('BETO','LOJA',5)");
    Abrir();
    F("Producao", "Data")->SetValue(QDate(2025, 3, 15));
    // Read from the database before the head is posted: the item and the raw material already
    // carry the new date.
    EXPECT_EQ(Todas("select data from produtos union all select data from matprima"), "2025-03-15|\n2025-03-15|\n");
    F("Producao", "NF")->SetValue("123");
    EXPECT_EQ(Todas("select documento,nf from recpag order by documento"),
              "OP-1-F01|123|\nOP-1-F02|123|\nOP-10||\n");
    F("Producao", "Vendedor")->SetValue("BETO");
    // The commission is filled from the salesperson's percentage, 5, without being typed.
    EXPECT_EQ(F("Producao", "Comissao")->AsFloat(), 5.0);
    // A head with items keeps its company.
    EXPECT_TRUE(Cancelou([&] { F("Producao", "Empresa")->SetValue("FILIAL"); }));
    // The refused value is gone from the field too, so the company shown still agrees with the
    // items.
    EXPECT_EQ(F("Producao", "Empresa")->AsString(), "LOJA");
    // The typed apostrophe is dropped before the value is stored, as the accounts show after the
    // post.
    F("Producao", "Cliente")->SetText("NOVO'");
    Ds("Producao")->Post();
    EXPECT_EQ(Todas("select documento,cliente from recpag order by documento"),
              "OP-1-F01|NOVO|\nOP-1-F02|FORNECEDOR|\nOP-10|B|\n");
    // The situation needs its right; without it the head's edit goes.
    EXPECT_TRUE(Cancelou([&] { F("Producao", "Ocorrencia")->SetValue("PARADA"); }));
    EXPECT_EQ(roteiro->ultimoTexto(), "Você não tem Direito a Alterar este Campo");
    EXPECT_EQ(Ds("Producao")->State(), sql::DatasetState::Browse);
    // The refused edit took nothing else with it: the date, customer, salesperson and invoice
    // number posted before are still stored.
    EXPECT_EQ(Valor("select concat(data,cliente,vendedor,nf) from producao"), "2025-03-15NOVOBETO123");
    // A new head's customer needs the company first.
    NovaLinha(form->DbgProducao);
    F("Producao", "Empresa")->SetValue("");
    EXPECT_TRUE(Cancelou([&] { F("Producao", "Cliente")->SetText("NOVO"); }));
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA defina primeiro a Empresa !!!");
    // Drops the unfinished head so that nothing is left in insert state.
    Ds("Producao")->Cancel();
}

// Sends typed text through the field's own conversion. A valid date is stored, an impossible one
// gives a message and leaves the field empty, and the zero mask counts as clearing the field,
// without a message.
TEST_F(RegrasProducao, DatasDigitadas) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,data) values "
             "(10,'LOJA','OP-1','01','Z','P1','2025-03-14')");
    Abrir();
    // An empty message means that none may appear, and a null value means that the field must end
    // up null. The "Data" case is the telling one: the stored head has a date, so the refused text
    // clears it instead of bringing the old one back.
    const struct {
        const char *ds, *campo, *texto, *mensagem;
        QVariant valor;
    } casos[] = {
        {"Producao", "PrazoEntrega", "20/03/2025", "", QDate(2025, 3, 20)},
        {"Producao", "Data", "31/02/2025", "Data Invalida !!!", QVariant()},
        {"Produtos", "DataEntrega", "20/03/2025 10:30", "", QDateTime(QDate(2025, 3, 20), QTime(10, 30))},
        {"Produtos", "DataEntrega", "20/13/2025 10:30", "Data hora invalida !!!", QVariant()},
        {"Produtos", "DataConclusao", "00/00/0000 00:00", "", QVariant()},
        {"Produtos", "DataConclusao", "14/03/2025 25:00", "Data Invalida !!!", QVariant()},
        {"Producao", "Conclusao", "14/03/2025 08:15", "", QDateTime(QDate(2025, 3, 14), QTime(8, 15))},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        // Emptied before each case, so that an earlier message cannot be taken for this one's.
        roteiro->mostradas.clear();
        F(c.ds, c.campo)->SetText(c.texto);
        EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(F(c.ds, c.campo)->Value().isNull(), c.valor.isNull());
        if (!c.valor.isNull()) {
            // Both sides are compared as date and time, so a plain date such as 20/03/2025 stands
            // for its midnight.
            EXPECT_EQ(F(c.ds, c.campo)->AsDateTime(), c.valor.toDateTime());
        }
        // Discards the case's edit, so the next one starts from the stored row.
        Ds(c.ds)->Cancel();
    }
    // A date refused is not carried to the items.
    EXPECT_EQ(Valor("select data from produtos"), "2025-03-14");
}

// The accounts grids must follow the head's view: live heads show live accounts, archived heads
// their archived receipts. OP-10-F01 is there to catch a match on the beginning of the number.
TEST_F(RegrasProducao, ContasDoDocumentoPorVisao) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
    Preparar("insert into prodhst (recno,empresa,numero,tipo,data) values (2,'LOJA','OP-2','Z','2025-01-14')");
    // OP-2-F01 exists both here and in the archive, with different types, so the document number
    // alone cannot tell which table a row came from; the check on the type can.
    Preparar("insert into recpag (empresa,documento,tipo,historico) values ('LOJA','OP-1-F01','2','Entrada'),"
             "('LOJA','OP-1-F02','1','Frete'),('LOJA','OP-10-F01','2','Outra'),('LOJA','OP-2-F01','1','Pago')");
    Preparar("insert into hstconta (empresa,documento,tipo,historico) values ('LOJA','OP-2-F01','4','Quitada')");
    Abrir();
    TrocarAba(form->PgRodape, form->PgRodape->indexOf(form->PgPagamentos));
    // The third case repeats the first so that the way back from the archive is tested, and not
    // just the first opening.
    const struct {
        bool historico;
        const char *receitas, *despesas;
    } casos[] = {{false, "OP-1-F01", "OP-1-F02"}, {true, "OP-2-F01", "OP-2-F01"}, {false, "OP-1-F01", "OP-1-F02"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.historico);
        // The screen opens on the live view; each button leads to the other.
        if (c.historico) teste::Clicar(form->BtHistorico);
        else if (form->BtAtivo->isVisible()) teste::Clicar(form->BtAtivo);
        EXPECT_EQ(form->Historico(), c.historico);
        EXPECT_EQ(Valores("RecPag", "Documento").join(','), c.receitas);
        EXPECT_EQ(Valores("Despesa", "Documento").join(','), c.despesas);
        // Archived, the receipts are the archive's: never the open payable of the same document.
        EXPECT_EQ(Valores("RecPag", "Tipo").join(','), c.historico ? "4" : "2");
        if (c.historico) {
            // Selecting a receipt shows its history text in the panel below, with a leading space
            // that belongs to the expected text.
            ClicarCelula(form->DbgReceita, 0);
            EXPECT_EQ(static_cast<QLabel *>(form->PnHistorico)->text(), " Quitada");
        }
    }
}

// Covers what typing in an item looks up or refuses, then what deleting one does to the stock and
// to the head's total. The deletions run last because they use up the items.
TEST_F(RegrasProducao, ItensProcuramTravamEApagamComEfeitos) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data,vendagerada,acrescimototal,descontototal) values "
             "(1,'LOJA','OP-1','Z','2025-03-14','',5,15),(2,'LOJA','OP-2','Z','2025-03-14','V-9',0,0)");
    // Item 01 is open with a cost and an ipi, item 02 is concluded with 3 units, and item 03 gets
    // a raw material below. These are the three situations the deletions need.
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,descricao,qtde,total,ipi,precocusto,"
             "dataconclusao) values (10,'LOJA','OP-1','01','Z','P1','PORTA',1,100,10,50,null),"
             "(11,'LOJA','OP-1','02','Z','P1','PORTA',3,50,0,0,'2025-03-14 08:00:00'),"
             "(12,'LOJA','OP-1','03','Z','P1','PORTA',1,10,0,0,null),(20,'LOJA','OP-2','01','Z','P1','PORTA',1,0,0,0,null)");
    Preparar("insert into matprima (id_produto,empresa,numero,codigo,tipo,qtde) values (12,'LOJA','OP-1','MP1','1',1)");
    Preparar("update estoque set saldo=10");
    Abrir();
    Localizar("OP-1");
    Item("01");
    // "lido" names the field read afterwards, which need not be the one typed in: typing the
    // description CHAPA fills the code with MP1, and a surcharge of 20 on the cost of 50 gives a
    // selling price of 60.
    const struct {
        const char *campo, *texto, *mensagem, *lido, *depois;
    } casos[] = {
        {"Codigo", "XX", "Código de Produto não Existe !!!", "Codigo", ""},
        {"Descricao", "CHAPA", "", "Codigo", "MP1"},
        {"Descricao", "NADA", "[NADA] descrição de Produto não Existe !!!", "Descricao", ""},
        {"Vendedor", "FULANO", "ANA, Funcionário [LOJA FULANO] não Cadastrado !!!", "Vendedor", ""},
        {"Acrescimo", "20", "", "PrecoVenda", "60"},
        {"Total", "1", "ANA os Campos em Cinza não podem ser Alterados !!!", "Total", "100"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        roteiro->mostradas.clear();
        // The message decides both outcomes: a case with a text must be refused, one without must
        // go through.
        EXPECT_EQ(Cancelou([&] { F("Produtos", c.campo)->SetText(c.texto); }), *c.mensagem != 0);
        EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(F("Produtos", c.lido)->AsString(), QString::fromUtf8(c.depois));
        Ds("Produtos")->Cancel();
    }
    // A sold order keeps its quantities.
    Localizar("OP-2");
    EXPECT_TRUE(Cancelou([&] { F("Produtos", "Qtde")->SetText("5"); }));
    EXPECT_EQ(roteiro->ultimoTexto(),
              "ANA não é possível alterar quantidade em uma Ordem de Produção que já foi gerado venda  [V-9]");
    Ds("Produtos")->Cancel();

    // An item with raw materials stays; a concluded one leaves its stock and the total.
    Localizar("OP-1");
    Item("03");
    // The data module's delete rules, as the record command runs them.
    EXPECT_TRUE(Cancelou([&] { Ds("Produtos")->Delete(); }));
    EXPECT_EQ(roteiro->ultimoTexto(),
              "ANA, não é possível excluir pois existe matéria prima associada, exclua matéria prima primeiro !!!");
    // Its 3 units entered the stock when it was concluded, so the deletion takes them out again:
    // 10 - 3 = 7.
    Item("02");
    Ds("Produtos")->Delete();
    EXPECT_EQ(Valor("select saldo from estoque where codigo='P1'"), "7");
    // The first 110 is item 01's total of 100 with its ipi of 10; the next 10 is item 03, then
    // come the head's surcharge of 5 and its discount of 15.
    EXPECT_EQ(Valor("select total from producao where numero='OP-1'"), "110");  // 110 + 10 + 5 - 15
    // The head on the screen shows the new total as well, without the test refreshing it.
    EXPECT_EQ(F("Producao", "Total")->AsFloat(), 110.0);
    Item("01");
    Ds("Produtos")->Delete();
    // Item 01 was never concluded, so nothing of it was in stock and the balance stays at 7.
    EXPECT_EQ(Valor("select saldo from estoque where codigo='P1'"), "7");
}

// Takes one raw material from the choice of its code through the post to its deletion, checking at
// each stage what may be typed and how the stock follows.
TEST_F(RegrasProducao, MateriaPrimaTiposFuncionarioQuantidadeEExclusao) {
    Preparar("insert into estoque (codigo,empresa,descricao,tipoproduto,saldo) values "
             "('S1','LOJA','MONTAGEM','Serviço',0),('P2','LOJA','KIT','Produto',0)");
    Preparar("insert into vendedor (nome,empresa,demissao) values ('ZE','LOJA','2024-01-01'),('BETO','LOJA',null)");
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14'),"
             "(2,'LOJA','OR-1','3','2025-03-14')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,qtde) values (10,'LOJA','OP-1','01','Z','P1',2),"
             "(20,'LOJA','OR-1','01','3','P1',2)");
    Preparar("update estoque set saldo=10 where codigo='MP1'");
    Abrir();
    // A code must exist and be a raw material or a service; a finished product such as P2 is
    // refused until the option further down allows it.
    const struct {
        const char *codigo, *mensagem;
    } tipos[] = {
        {"XX", "[LOJA XX] código não encontrado !!!"},
        {"P2", "[LOJA P2] esse código não é de Matéria Prima nem serviço"},
        {"S1", ""},
        {"MP1", ""},
    };
    // One new row serves the whole loop. A refused code leaves it open for the next, and the last
    // accepted code, MP1, is the one posted later.
    NovaLinha(form->DbgMateriaPrima);
    for (const auto &t : tipos) {
        SCOPED_TRACE(t.codigo);
        roteiro->mostradas.clear();
        EXPECT_EQ(Cancelou([&] { F("MatPrima", "Codigo")->SetText(t.codigo); }), *t.mensagem != 0);
        EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(t.mensagem));
    }
    // The quantity is 1 without having been typed.
    EXPECT_EQ(F("MatPrima", "Qtde")->AsFloat(), 1.0);
    // A dismissed employee is refused, an active one is taken.
    F("MatPrima", "Qtde")->SetText("3");
    F("MatPrima", "vendedor")->SetValue("ZE");
    // The employee is checked on posting, not when the field is set, and a refused post keeps the
    // row open so that the name can be replaced.
    EXPECT_TRUE(Cancelou([&] { Ds("MatPrima")->Post(); }));
    EXPECT_EQ(roteiro->ultimoTexto(), "Funcionário não localizado !!!");
    F("MatPrima", "vendedor")->SetValue("BETO");
    Ds("MatPrima")->Post();
    EXPECT_EQ(Valor("select concat(codigo,' ',qtde,' ',vendedor) from matprima"), "MP1 3.0000 BETO");
    // The balance is rebuilt from the recorded movements instead of being lowered from the 10 set
    // above, which would have given 7.
    EXPECT_EQ(Valor("select saldo from estoque where codigo='MP1'"), "-3");  // recounted: its one exit
    // Stored, its quantity is no longer typed.
    EXPECT_TRUE(Cancelou([&] { F("MatPrima", "Qtde")->SetText("9"); }));
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA os Campos em Cinza não podem ser Alterados !!!");
    // Cancelled just when an edit is still open, so the next new row starts from a settled
    // dataset.
    if (Ds("MatPrima")->State() != sql::DatasetState::Browse) Ds("MatPrima")->Cancel();

    // Under the option a product may be a raw material.
    Opcao("opmatprimapermiteproduto");
    NovaLinha(form->DbgMateriaPrima);
    EXPECT_FALSE(Cancelou([&] { F("MatPrima", "Codigo")->SetText("P2"); }));
    Ds("MatPrima")->Cancel();

    // Deleting an order's raw material gives its quantity back; a quote's moves nothing.
    Preparar("update estoque set saldo=10 where codigo='MP1'");
    ClicarLinha(form->DbgMateriaPrima, "MatPrima", "Codigo", "MP1");
    // The data module's delete rules, as the record command runs them.
    EXPECT_TRUE(Cancelou([&] { Ds("MatPrima")->Delete(); }));  // the row is gone already
    // From the 10 set just before, plus the 3 of the deleted row.
    EXPECT_EQ(Valor("select saldo from estoque where codigo='MP1'"), "13");
    EXPECT_EQ(Valor("select count(*) from matprima"), "0");
    Preparar("insert into matprima (recno,id_produto,empresa,numero,codigo,tipo,qtde) values (50,20,'LOJA','OR-1','MP1','1',4)");
    Tipo("Orçamento");
    // Makes sure that the quote's row is the one loaded, since the deletion below acts on the
    // current row.
    ASSERT_EQ(Ds("MatPrima")->RecordCount(), 1);
    EXPECT_TRUE(Cancelou([&] { Ds("MatPrima")->Delete(); }));
    EXPECT_EQ(Valor("select saldo from estoque where codigo='MP1'"), "13");
    EXPECT_EQ(Valor("select count(*) from matprima"), "0");
}

// The kit asks for 2 of the material per product and the item has 2 products, so 4 is suggested.
// Another quantity needs a confirmation when the row is posted.
TEST_F(RegrasProducao, KitSugereAQuantidadeDaMateriaPrima) {
    Preparar("insert into kitprima (empresa,codigo,codigoproduto,qtde) values ('LOJA','MP1','P1',2)");
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,qtde) values (10,'LOJA','OP-1','01','Z','P1',2)");
    Abrir();
    NovaLinha(form->DbgMateriaPrima);
    F("MatPrima", "Codigo")->SetText("MP1");
    F("MatPrima", "Qtde")->SetText("3");
    roteiro->respostas = {"NAO"};
    // Declining stops the post and sets the quantity back to zero, so the same number cannot slip
    // through on a second try.
    EXPECT_TRUE(Cancelou([&] { Ds("MatPrima")->Post(); }));
    EXPECT_EQ(roteiro->ultimoTexto(), "Quantidade do Produto está diferente que a sugerida no Kit que é de [2 mat prima X 2 "
                                      "produtos] Total=[4] confirma quantidade informada ?");
    EXPECT_EQ(F("MatPrima", "Qtde")->AsFloat(), 0.0);
    // The suggested quantity posts without asking; a confirmed other one too.
    roteiro->mostradas.clear();
    F("MatPrima", "Qtde")->SetText("4");
    Ds("MatPrima")->Post();
    EXPECT_TRUE(roteiro->mostradas.isEmpty()) << roteiro->ultimoTexto().toStdString();
    NovaLinha(form->DbgMateriaPrima);
    F("MatPrima", "Codigo")->SetText("MP1");
    F("MatPrima", "Qtde")->SetText("5");
    roteiro->respostas = {"SIM"};
    Ds("MatPrima")->Post();
    // Both rows are stored, the suggested 4 and the confirmed 5; the same material may appear
    // twice in one item.
    EXPECT_EQ(Todas("select qtde from matprima order by qtde"), "4|\n5|\n");
}

// Under the three weight options the quantity and the unit price of a raw material are computed
// from its measures and weight, and can no longer be typed.
TEST_F(RegrasProducao, ModeloDePesoCalculaQuantidadeECusto) {
    for (const char *o : {"modeloproducao", "producaoprodutoscomprimento", "producaomatprimapeso"}) Opcao(o);
    Preparar("update estoque set peso=3 where codigo='MP1'");
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,qtde) values (10,'LOJA','OP-1','01','Z','P1',1)");
    // Destroys any data module set up before the options were switched on, so the screen opened
    // next does not go on using it. Deleting a null pointer would do nothing.
    delete ProducaoDb;
    Abrir();
    NovaLinha(form->DbgMateriaPrima);
    F("MatPrima", "Codigo")->SetText("MP1");
    F("MatPrima", "QtdeUnitaria")->SetText("4");
    F("MatPrima", "Largura")->SetText("2");
    // The height was not typed; it counts as 1, so a material given by width alone does not come
    // out as zero.
    EXPECT_EQ(F("MatPrima", "Altura")->AsFloat(), 1.0);
    // 4 pieces x width 2 x height 1 x weight 3 = 24.
    EXPECT_EQ(F("MatPrima", "Qtde")->AsFloat(), 24.0);
    // The 6 is the weight of one piece, 2 x 1 x 3. The number of pieces enters the quantity but
    // not the unit price.
    EXPECT_EQ(F("MatPrima", "PrecoUnitario")->AsFloat(), 6 * 12.5);
    EXPECT_EQ(F("MatPrima", "MetroQuadrado")->DisplayLabel(), "L x C");
    // The computed columns cannot be typed under the weight model.
    EXPECT_TRUE(Cancelou([&] { F("MatPrima", "Qtde")->SetText("5"); }));
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA os Campos em Cinza não podem ser Alterados !!!");
}

// A process step's quantity typed negative is refused: the step never carries a negative
// quantity (nor the cost computed from it).
TEST_F(RegrasProducao, QuantidadeDoProcessoNuncaNegativa) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,qtde) values "
             "(10,'LOJA','OP-1','01','Z','P1',2)");
    Abrir();
    Item("01");
    TrocarAba(form->PgRodape, form->PgRodape->indexOf(form->PgProcesso));
    NovaLinha(form->DbgProcesso);
    ASSERT_EQ(Ds("Processo")->State(), sql::DatasetState::Insert);
    roteiro->mostradas.clear();
    // A null result would mean that no editor took the text, and the checks below would then pass
    // without anything having been typed.
    ASSERT_NE(DigitarNaCelula(form->DbgProcesso, form->DbgProcesso->currentIndex().row(), "Qtde", "-2"), nullptr);
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, a quantidade não pode ser menor que zero !!!");
    // Both the open row and the table are checked: the first shows that the field did not keep the
    // -2, the second that nothing negative was stored.
    EXPECT_GE(F("Processo", "Qtde")->AsFloat(), 0);
    EXPECT_EQ(Valor("select count(*) from processo where qtde<0"), "0");
}

// The surcharge for complexity is looked up by the item's number of steps and its quantity. The
// items are alike except for having three, two and no steps, which gives a hit, a miss and missing
// data.
TEST_F(RegrasProducao, ComplexidadePelosProcessosEQuantidade) {
    Preparar("insert into prodcomplexidade (qtprocesso,qtproduzir,acrescimopercentual) values (3,10,15)");
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
    // The quantity 10.7 must meet the table's 10, so the fraction is cut off; rounding would look
    // for 11. The percentage starts at 9 so that a result of 0 has to be written to pass.
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,qtde,total,complexidadecusto) values "
             "(10,'LOJA','OP-1','01','Z','P1',10.7,200,9),(11,'LOJA','OP-1','02','Z','P1',10.7,200,9),"
             "(12,'LOJA','OP-1','03','Z','P1',10.7,200,9)");
    Preparar("insert into processo (id_produto,empresa,numero,id_prodativ) values (10,'LOJA','OP-1',1),"
             "(10,'LOJA','OP-1',1),(10,'LOJA','OP-1',1),(11,'LOJA','OP-1',1),(11,'LOJA','OP-1',1)");
    Abrir();
    // For item 01 the table gives 15, and 15% of the total of 200 is the 30,00 shown. The other
    // two show a text instead of an amount, in red, with the percentage at 0.
    const struct {
        const char *item, *custo, *percentual;
        QColor cor;
    } casos[] = {
        {"01", "30,00", "15", QColor(0, 0, 128)},
        {"02", "não encontrado", "0", Qt::red},
        {"03", "falta dados", "0", Qt::red},
    };
    TrocarAba(form->PgRodape, form->PgRodape->indexOf(form->PgComplexidade));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        // Selecting the item is what recalculates the panel and stores the percentage read back
        // below.
        Item(c.item);
        EXPECT_EQ(form->EdCustoComplexidade->text(), QString::fromUtf8(c.custo));
        EXPECT_EQ(form->EdQtdeProduzir->text(), "10");
        EXPECT_EQ(form->LbProdComplexidade->palette().color(QPalette::Window), c.cor);
        EXPECT_EQ(Valor("select complexidadecusto from produtos where item='" + QString(c.item) + "'"), c.percentual);
    }
    SalvarTela(form, "TMovimentoProducao_Complexidade");
}

TEST_F(RegrasProducao, CaracteristicasVisiveisTrazemSuasTabelas) {
    // Goes through two pointers to member functions to create the tables, since the
    // characteristics are not among the tables the other tests here fill.
    for (auto cria : {&TGenericoDb::CriaTitulo03, &TGenericoDb::CriaTitulo05}) (catalogo.get()->*cria)(nullptr);
    Preparar("insert into titulo03 (descricao) values ('LISO'),('CANELADO')");
    Preparar("insert into titulo05 (descricao) values ('LEVE')");
    Abrir();
    EXPECT_TRUE(form->PnTitulo->isHidden());  // no characteristic is shown
    // Just one of the two characteristics is switched on, and the screen is opened again to take
    // the option in.
    Opcao("VisivelTitulo03");
    Abrir();
    EXPECT_FALSE(form->PnTitulo->isHidden());
    // The combos count from zero, so index 2 belongs to titulo03 and index 4 to titulo05.
    EXPECT_FALSE(form->CbCaracteristica[2]->isHidden());
    EXPECT_TRUE(form->CbCaracteristica[4]->isHidden());
    EXPECT_EQ(form->CbCaracteristica[2]->count(), 2);
    // The hidden characteristic has a row in its table, so the empty combo shows that its table
    // was not loaded.
    EXPECT_EQ(form->CbCaracteristica[4]->count(), 0);
    // A click on the title edits its table; the combos are filled again afterwards.
    QString editada;
    // Stands in for the table editor: it notes which table was asked for and adds a row, as a user
    // would. It refers to a local variable, so the former editor must be put back before the test
    // ends.
    const EditorTabela antes = DefinirEditorTabela(
        [&](const QString &tabela, const QString &, const QString &, int, const QString &, QWidget *) {
            editada = tabela;
            Preparar("insert into titulo03 (descricao) values ('XADREZ')");
        });
    teste::Clicar(form->LbCaracteristica[2]);
    DefinirEditorTabela(antes);
    EXPECT_EQ(editada, "titulo03");
    EXPECT_EQ(form->CbCaracteristica[2]->count(), 3);
    EXPECT_EQ(form->CbCaracteristica[2]->itemText(2), "XADREZ");
}

// Needs neither server nor screen: the current day is passed in, so the result does not depend on
// the clock.
TEST(CorProducao, AtrasadasVermelhasConcluidasVerdes) {
    const QDate hoje(2025, 3, 14);
    const QDateTime concluida(QDate(2025, 3, 13), QTime(9, 0));
    // An invalid QColor stands for no background of its own. The same past deadline gives four
    // results: red when open, green once concluded, grey when cancelled and plain black for a
    // quote, so those states outrank the lateness.
    const struct {
        bool ordens;
        QVariant prazo, conclusao;
        const char *tipo;
        QColor fundo, texto;
    } casos[] = {
        {true, QDate(2025, 3, 14), QVariant(), "Z", QColor(), Qt::black},  // due today is not late
        {true, QDate(2025, 3, 13), QVariant(), "Z", Qt::white, Qt::red},
        {false, QDate(2025, 3, 13), QVariant(), "3", QColor(), Qt::black},  // quotes are never late
        {true, QDate(2025, 3, 13), concluida, "Z", Qt::white, Qt::darkGreen},
        {true, QDate(2025, 3, 13), QVariant(), "Y", QColor(192, 192, 192), Qt::black},
    };
    for (const auto &c : casos) {
        const CoresLinha cores = CorProducao(c.ordens, c.prazo, c.conclusao, c.tipo, hoje);
        EXPECT_EQ(cores.fundo, c.fundo) << c.prazo.toString().toStdString() << c.tipo;
        EXPECT_EQ(cores.texto, c.texto) << c.prazo.toString().toStdString() << c.tipo;
    }
}

TEST(CalculosProducao, PrecoEPortaDosExemplos) {
    double preco = 0;
    // The percentages are taken from the selling price and not added to the cost: 1000 / (1 -
    // 0.20) = 1250, of which 20% is 250.
    EXPECT_TRUE(CalcularPrecoVenda(1000, 20, preco));
    EXPECT_DOUBLE_EQ(preco, 1250);
    // At 100 nothing of the price is left for the cost and the divisor is zero; beyond it the
    // price would be negative. Both are refused.
    for (double soma : {100.0, 120.0}) EXPECT_FALSE(CalcularPrecoVenda(1000, soma, preco)) << soma;

    MedidasPorta m;
    m.hr = 4000, m.lva = 3000, m.hg = 100;
    // Mounting the door outside the opening or inside it shifts the three width cuts by 200, while
    // cg and qp are the same in both cases.
    const struct {
        bool fora;
        double cp, cr, cs;
    } casos[] = {{true, 3180, 3120, 3100}, {false, 2980, 2920, 2900}};
    for (const auto &c : casos) {
        m.foraDoVao = c.fora;
        const CortesPorta p = CalcularPorta(m);
        EXPECT_DOUBLE_EQ(p.cp, c.cp);
        EXPECT_DOUBLE_EQ(p.cr, c.cr);
        EXPECT_DOUBLE_EQ(p.cs, c.cs);
        EXPECT_DOUBLE_EQ(p.cg, 7514);
        EXPECT_NEAR(p.qp, 59.8, 1e-9);
    }
    m.foraDoVao = true;
    const CortesPorta p = CalcularPorta(m);
    // The formatted results use a decimal comma. cpM is cp in metres, 3180 mm giving 3,18, and
    // cpXqp is 3.18 x 59.8 = 190.164, shown as 190,16.
    EXPECT_EQ(FormatarNumero(p.area, 2), "51,72");
    EXPECT_EQ(FormatarNumero(p.peso, 2), "142,24");
    EXPECT_EQ(FormatarNumero(p.cpM, 2), "3,18");
    EXPECT_EQ(FormatarNumero(p.cpXqp, 2), "190,16");
    m.transvision = false;
    // Without transvision the weight follows another rule, half the area times 6.86. The expected
    // value comes from the area calculated before the switch, so the area itself must not depend
    // on it.
    EXPECT_EQ(FormatarNumero(CalcularPorta(m).peso, 2), FormatarNumero(p.area / 2 * 6.86, 2));

    // What the door page writes reads back.
    m.hva = 2500.5, m.hpl = 3200, m.rg = 35;
    const QString texto = DetalhadaPorta("PORTA", m, "Fora do vão", "", "", "", "");
    EXPECT_TRUE(texto.startsWith("PORTA  \r\nAltura do Rolo Porta(mm) HR=4.000,00; \r\n"));
    // Reads the measures back by their short keys from the descriptive text, undoing the thousands
    // dot and the decimal comma, so 4.000,00 becomes 4000 again. Changing the wording around the
    // keys in one function affects the other.
    const QMap<QString, double> lidas = LerMedidasPorta(texto);
    const QMap<QString, double> esperadas{{"HR", 4000},  {"HVA", 2500.5}, {"LVA", 3000},
                                          {"HPL", 3200}, {"HG", 100},     {"RG", 35}};
    EXPECT_EQ(lidas, esperadas);
}

// Takes the panel from the stored costs to the price, then to the door text, and back to a refused
// price. Each refusal is checked in the item and in the product, since the panel writes to both.
TEST_F(RegrasProducao, PainelDePrecoGravaPrecoEPortaNoItem) {
    // Four percentages of 5 make up the 20 that turns a cost of 1000 into 1250.
    Preparar("update estoque set custooperacional=5,custofrete=5,debitoicms=5,impostos=5 where codigo='P1'");
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OR-1','3','2025-03-14')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,descricao,qtde) values "
             "(10,'LOJA','OR-1','01','3','P1','PORTA',2)");
    Preparar("insert into matprima (id_produto,empresa,numero,codigo,tipo,qtde,total) values (10,'LOJA','OR-1','MP1','1',1,600)");
    Preparar("insert into processo (id_produto,empresa,numero,codigo,id_prodativ,custo) values "
             "(10,'LOJA','OR-1','P1',1,400)");
    Abrir();
    Tipo("Orçamento");
    Mostrar(form);
    // No user reaches the panel: its button stays hidden and no rule of the screen shows it. The
    // hidden button is pressed from here (its own connection, the one way in left), and the panel
    // is driven by its own buttons from there.
    EXPECT_TRUE(form->BtCalcularPrecoVenda->isHidden());
    form->BtCalcularPrecoVenda->click();
    // The costs are the sums already stored for the item, 600 of material and 400 of process.
    EXPECT_EQ(form->EdCustoMateriaPrima->text(), "600,0000");
    EXPECT_EQ(form->EdCustoProcesso->text(), "400,0000");
    TrocarAba(form->PgCalcularPreco, form->PgCalcularPreco->indexOf(form->PgPreco));
    ClicarBotao(form, "BtSigaCalcularPreco");
    EXPECT_EQ(form->EdPrecoVenda->text(), "1.250,00");
    // The total follows the price through the item's quantity: 1250 x 2 = 2500.
    EXPECT_EQ(Valor("select concat(precovenda,' ',total) from produtos"), "1250.0000 2500.0000");
    // Percentages that leave nothing for the cost are refused and nothing is written.
    Preencher(form->EdCustoOperacional, "85");
    // 85 with the other three percentages of 5 comes to exactly 100, the first sum that is
    // refused.
    ClicarBotao(form, "BtSigaCalcularPreco");
    EXPECT_TRUE(roteiro->ultimoTexto().contains("a soma dos percentuais chega a 100%")) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat(precovenda,' ',total) from produtos"), "1250.0000 2500.0000");
    EXPECT_EQ(Valor("select custooperacional from estoque where codigo='P1'"), "5");

    // The same button serves both pages and acts on the one in front, so the page has to be
    // changed before it is pressed.
    TrocarAba(form->PgCalcularPreco, form->PgCalcularPreco->indexOf(form->PgPorta));
    // Typed with the thousands dot here and without it in the next field; both must read as whole
    // thousands.
    Preencher(form->EdHr, "4.000");
    Preencher(form->EdLva, "3000");
    Preencher(form->EdHg, "100");
    Preencher(form->EdMotor, "AC 220");
    ClicarBotao(form, "BtSigaCalcularPreco");
    EXPECT_EQ(form->EdCp->text(), "3,18");
    EXPECT_EQ(form->EdxQp->text(), "190,16");
    const QString detalhada = Valor("select detalhada from produtos");
    EXPECT_TRUE(detalhada.contains("Largura do vão acabado(mm) LVA=3.000,00; ")) << detalhada.toStdString();
    EXPECT_TRUE(detalhada.contains("Motor=AC 220;"));
    SalvarTela(form->PnCalcularPreco, "TMovimentoProducao_CalcularPreco");
    ClicarBotao(form, "BtSaidaCalcularPreco");
    EXPECT_TRUE(form->PnCalcularPreco->isHidden());
    // Emptied so that the value found after reopening can come just from the text stored in the
    // item.
    Apagar(form->EdHr);
    form->BtCalcularPrecoVenda->click();
    EXPECT_EQ(form->EdHr->text(), "4.000,00");

    // The price goes through the item's rules: a document whose sale was generated keeps it, and
    // the product's percentages stay as they were.
    Preparar("update producao set vendagerada='VN-7'");
    // The generated sale was written straight to the table, so the head has to be read again
    // before its rule can apply.
    Ds("Producao")->Refresh();
    TrocarAba(form->PgCalcularPreco, form->PgCalcularPreco->indexOf(form->PgPreco));
    // 10 with the three other percentages of 5 makes 25, a valid sum, so the refusal below comes
    // from the generated sale and not from the percentages.
    Preencher(form->EdCustoOperacional, "10");
    ClicarBotao(form, "BtSigaCalcularPreco");
    EXPECT_TRUE(roteiro->ultimoTexto().contains("que já foi gerado venda  [VN-7]")) << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat(precovenda,' ',total) from produtos"), "1250.0000 2500.0000");
    // Still 5 and not the 10 just typed: a refused price must not leave the product with
    // percentages that do not match it.
    EXPECT_EQ(Valor("select custooperacional from estoque where codigo='P1'"), "5");
    // The refusal also closes the item's edit, so no half-made price is left to be posted later.
    EXPECT_EQ(Ds("Produtos")->State(), sql::DatasetState::Browse);
}

}  // namespace
