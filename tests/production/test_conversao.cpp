// Concluding by double click, marks, converting quotes into orders, payment refusals and
// expenses of an order, on the throw-away server.
#include "producao.h"

#include "core/tabelasmaquina.h"
#include "production/EstCad.h"
#include "output/visualizar.h"
#include "production/PdMov.h"
#include "platform/ui/controles.h"
#include "support/telas.h"

#include <QtSql/QSqlError>
#include <functional>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>

using namespace zv;
using namespace zv::teste;

namespace {

// Plays a user at the production screen and checks the outcome both in the messages and in the
// tables. Every fixture test starts from the same quote OR-1, which SetUp writes by SQL; tests
// that need an order turn it into one with updates before opening the screen. Answers to questions
// are scripted before the click that asks them, and modal forms are met by an executor instead of
// a real loop. The last test needs none of this and checks a plain function.
class Conversao : public Producao {
protected:
    void SetUp() override {
        Producao::SetUp();
        // The base's SetUp may have failed or skipped, and its return ends only the base part.
        // Without this check the lines below would work on tables that do not exist.
        if (HasFatalFailure() || IsSkipped()) return;
        // A name already set is kept. MarcasSaoLimpasAoClicarNaLista looks the table up by this
        // name in the tmp database, so it is set before the tables are created.
        if (TabelaMarca.isEmpty()) TabelaMarca = QStringLiteral("marcazz");
        for (auto cria : {&TGenericoDb::CriaTmpMarca, &TGenericoDb::CriaAtendCli, &TGenericoDb::CriaFornec,
                          &TGenericoDb::CriaVenda})
            (catalogo.get()->*cria)(nullptr);
        // A round starting stock makes each movement readable. Converting the quote takes 2 from
        // MP1, leaving 8, and 1.5 from MP2, leaving 8.5. P1 stays at 10, because a finished item
        // enters stock when it is concluded and not when the order is made.
        Preparar("update estoque set saldo=10");
        // A quote of three items; the first two have raw materials, a step and grid movements.
        Preparar("insert into producao (recno,empresa,numero,tipo,data,cliente,vendedor,total,descontototal,"
                 "observacao) values (1,'LOJA','OR-1','3','2025-03-14','ANA',"
                 "'BIA',600,12.5,'nota')");
        // The totals 100, 200 and 300 add up to the head's 600. All three items carry the same
        // product, so the tests tell them apart by record number.
        Preparar("insert into produtos (recno,empresa,numero,tipo,item,codigo,descricao,qtde,precovenda,total) values "
                 "(11,'LOJA','OR-1','3','01','P1','PORTA',1,100,100),(12,'LOJA','OR-1','3','02','P1','PORTA',2,100,200),"
                 "(13,'LOJA','OR-1','3','03','P1','PORTA',3,100,300)");
        // MP1 has no empresabaixa and so leaves the stock of its own company, LOJA; MP2 names
        // FILIAL and leaves there.
        Preparar("insert into matprima (id_produto,empresa,empresabaixa,numero,codigo,tipo,qtde) values "
                 "(11,'LOJA','','OR-1','MP1','1',2),(12,'LOJA','FILIAL','OR-1','MP2','1',1.5)");
        // Items 11 and 13 have a step and a grid movement, 12 has neither. A partial conversion
        // can thus show that the dependent rows follow their own item.
        Preparar("insert into processo (id_produto,empresa,numero,id_prodativ) values (11,'LOJA','OR-1',1),"
                 "(13,'LOJA','OR-1',1)");
        Preparar("insert into grademovimento (empresa,numero,codigo,id_vendadet,id_grade,tipo,qtde) values "
                 "('LOJA','OR-1','P1','11',1,'3',1),('LOJA','OR-1','P1','13',1,'3',3)");
        // A service record that names the quote by its number. It has to follow a full conversion,
        // and its table is the one dropped to make a conversion fail.
        Preparar("insert into atendcli (objeto) values ('OR-1')");
    }
    // Returns the first column only, with null as empty text. A failing query gives one entry with
    // the error in angle brackets, so a comparison shows the reason instead of an empty list that
    // might pass for no rows.
    QStringList Linhas(const QString &sql) {
        QSqlQuery q(banco->conexao());
        QStringList r;
        if (!q.exec(sql)) return {"<" + q.lastError().text() + ">"};
        while (q.next()) r << q.value(0).toString();
        return r;
    }
    // The type has to be chosen before the click, since the quote is not in the list of orders.
    // The click makes OR-1 the current record, on which the item grids and the conversion depend.
    void AbrirOrcamento() {
        Abrir();
        Tipo("Orçamento");
        ClicarLinha(form->DbgProducao, "Producao", "Numero", "OR-1");
    }
    // The document numbers of the rows, in record order.
    QString Numeros(const char *tabela) {
        // concat gives null as soon as one part is null, hence the coalesce: a row without a type
        // still shows its number.
        return Linhas(QStringLiteral("select concat(numero,'/',coalesce(tipo,'')) from %1 order by recno")
                          .arg(QLatin1String(tabela)))
            .join(',');
    }
    // The delivery date typed over the panel's date.
    void Entrega(const QString &data) {
        // The panel must already be open. Home brings the caret to the first digit wherever the
        // click left it, so the typed date starts at the beginning.
        teste::Clicar(form->EdEntrega);
        Tecla(form, Qt::Key_Home);
        teste::Digitar(form, data);
    }
};

TEST_F(Conversao, ConverteOrcamentoInteiroComPrazoDeHoje) {
    // Option and payment settings are written before the screen is opened. Together they make the
    // conversion produce the receivable checked at the end.
    Opcao("pagamentoautomaticoproducao");
    Preparar("update configproducao set PagamentoFormaProducao='BOLETO',PagamentoPrincipalProducao='VENDAS'");
    AbrirOrcamento();
    EXPECT_TRUE(form->BtConverter->isVisibleTo(form));
    // This click only opens the delivery panel; the conversion starts with EntregaSiga and its
    // question.
    teste::Clicar(form->BtConverter);
    EXPECT_TRUE(form->PnEntrega->isVisibleTo(form));
    EXPECT_EQ(form->EdEntrega->text(), "14/03/2025");  // today is accepted
    SalvarTela(form->PnEntrega, "TMovimentoProducao_Entrega");
    roteiro->respostas = {"SIM"};
    teste::Clicar(form->EntregaSiga);
    // With no item marked the whole quote is converted in place: the head keeps its record 1 and
    // changes number and type. The new number is needed in all the checks below, hence the ASSERT
    // after it.
    const QString nn = Valor("select numero from producao where recno=1");
    ASSERT_TRUE(nn.startsWith("OP-")) << nn.toStdString();
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, Ordem de Produção Gerada [ " + nn + " ]");
    // The quote left the list, and its items (now the order's) left the grid.
    EXPECT_TRUE(Valores("Producao", "Numero").isEmpty());
    EXPECT_TRUE(Valores("Produtos", "Descricao").isEmpty());
    EXPECT_EQ(Valor("select concat(tipo,'|',orcamentoorigem,'|',prazoentrega,'|',operadoratualizado) from producao"),
              "Z|OR-1|2025-03-14|ANA");
    EXPECT_EQ(Numeros("produtos"), QStringList(3, nn + "/Z").join(','));
    // Raw materials keep their issue type, so a recount still counts them.
    EXPECT_EQ(Numeros("matprima"), nn + "/1," + nn + "/1");
    // The two steps carry the new number as well. Processo has no type to change, unlike the items
    // and the grid movements.
    EXPECT_EQ(Linhas("select numero from processo").join(','), nn + "," + nn);
    EXPECT_EQ(Numeros("grademovimento"), nn + "/Z," + nn + "/Z");
    EXPECT_EQ(Valor("select objeto from atendcli"), nn);
    // Each raw material leaves its stock company.
    EXPECT_EQ(Linhas("select concat(codigo,'@',empresa,'=',saldo+0) from estoque where codigo in ('MP1','MP2','P1') "
                     "order by codigo")
                  .join(','),
              "MP1@LOJA=8.0000,MP2@FILIAL=8.5000,P1@LOJA=10.0000");
    // A single receivable for the full 600, with the order's number plus -F0 as its document and
    // the old quote number in the text. BOLETO comes from configproducao. The due date equals both
    // today and the delivery date.
    EXPECT_EQ(Valor("select concat(documento,'|',tipo,'|',valorprevisto+0,'|',cliente,'|',historico,'|',"
                    "formapagamento,'|',datavencimento) from recpag"),
              nn + "-F0|2|600.0000|ANA|(OR-1) ANA|BOLETO|2025-03-14");
}

// Items without a price are named before the quote is converted; the order is made all the same.
TEST_F(Conversao, ItensSemPrecoSaoAvisadosAntesDeConverter) {
    Preparar("update produtos set precovenda=0,total=0 where recno in (12,13)");
    AbrirOrcamento();
    teste::Clicar(form->BtConverter);
    // One answer is enough for three messages: the warning about the prices asks nothing, the
    // question takes the SIM, and the closing message reports the order.
    roteiro->respostas = {"SIM"};
    teste::Clicar(form->EntregaSiga);
    QStringList textos;
    for (const auto &m : roteiro->mostradas) textos << m.texto;
    // Has to be an ASSERT, because the entries are read by index afterwards.
    ASSERT_EQ(textos.size(), 3) << textos.join(" / ").toStdString();
    EXPECT_EQ(textos[0], "ANA, o Orçamento [ OR-1 ] tem produto sem preço (Ítem 02, 03), a Ordem de Produção não "
                         "terá valor para ele !!!");
    EXPECT_TRUE(textos[1].contains("Deseja Realmente Converter"));
    EXPECT_TRUE(Valor("select numero from producao where recno=1").startsWith("OP-"));
}

TEST_F(Conversao, ConverteParcialUmDeTresItensMarcados) {
    AbrirOrcamento();
    ClicarLinha(form->DbgProdutos, "Produtos", "Recno", 13);
    // A double click on a cell other than the conclusion toggles the item's mark. A marked item
    // turns the conversion into a partial one.
    DuploClique(form->DbgProdutos, "Descricao");
    EXPECT_EQ(Valor("select marca from produtos where recno=13"), "*");
    teste::Clicar(form->BtConverter);
    Entrega("20/03/2025");
    roteiro->respostas = {"SIM"};
    teste::Clicar(form->EntregaSiga);
    // A partial conversion leaves head 1 to the quote and writes a second head, so the order is
    // found as the other record.
    const QString nn = Valor("select numero from producao where recno<>1");
    ASSERT_TRUE(nn.startsWith("OP-")) << nn.toStdString();
    // The total is that of the moved item alone, 300 of the 600. The discount of 12.5 and the note
    // are copied from the quote unchanged, and the operator is the current user.
    EXPECT_EQ(Valor("select concat(tipo,'|',total+0,'|',orcamentoorigem,'|',cliente,'|',vendedor,'|',operador,'|',"
                    "descontototal+0,'|',observacao) from producao where numero='" + nn + "'"),
              "Z|300.0000|OR-1|ANA|BIA|ANA|12.5000|nota");
    EXPECT_EQ(Valor("select concat(numero,'|',tipo) from producao where recno=1"), "OR-1|3");
    // Item 13 keeps its record number and changes document, and its mark is gone, so it would not
    // be picked up again. The other two are untouched.
    EXPECT_EQ(Linhas("select concat(recno,'=',numero,'/',tipo,'/',coalesce(marca,'')) from produtos order by recno")
                  .join(','),
              "11=OR-1/3/,12=OR-1/3/,13=" + nn + "/Z/");
    // The converted item's step and grid movement went with it.
    EXPECT_EQ(Linhas("select concat(id_produto,'=',numero) from processo order by id_produto").join(','),
              "11=OR-1,13=" + nn);
    EXPECT_EQ(Linhas("select concat(id_vendadet,'=',numero,'/',tipo) from grademovimento order by id_vendadet")
                  .join(','),
              "11=OR-1/3,13=" + nn + "/Z");
    EXPECT_EQ(Valor("select count(*) from recpag"), "0");  // no automatic receivable without the option
}

TEST_F(Conversao, ConversaoRecusadaNaoMudaNada) {
    // Each case spoils one condition after the panel is open; the rest stays ready for a
    // conversion. The functions take the fixture by reference and must therefore run inside this
    // test.
    const struct {
        const char *caso;
        std::function<void()> preparar;
        const char *mensagem;
    } casos[] = {
        {"prazo de ontem", [&] { Entrega("13/03/2025"); },
         "ANA, o prazo de entrega não pode ser menor que a data de hoje !!!"},
        {"resposta NAO", [&] { roteiro->respostas = {"NAO"}; },
         "ANA, Deseja Realmente Converter o Orçamento [ OR-1 ] em Ordem de Produção ?"},
        // The archive view shows its Ativo button.
        {"histórico", [&] { form->BtAtivo->show(); }, "ANA, esta operação não é possível no Histórico !!!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A new screen for each case, so a date typed or a button shown in the case before is
        // gone.
        AbrirOrcamento();
        teste::Clicar(form->BtConverter);
        c.preparar();
        teste::Clicar(form->EntregaSiga);
        // For the answer NAO the last text is the question itself, which shows that no further
        // message followed it.
        EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(c.mensagem));
        // Number and type run together: OR-1 followed by type 3.
        EXPECT_EQ(Valor("select concat(numero,tipo) from producao"), "OR-13");
        // Three products at 10 each, so no raw material has left the stock.
        EXPECT_EQ(Valor("select sum(saldo) from estoque where codigo in ('MP1','MP2','P1')"), "30");
    }
}

TEST_F(Conversao, ConversaoQueFalhaOuJaFeitaNaoSeDizFeita) {
    // Another station converted it while the panel was open.
    AbrirOrcamento();
    teste::Clicar(form->BtConverter);
    // The type changes under the open screen, and the next line gives the old number back. The
    // record is still found as OR-1, and only its type shows that it is no longer a quote.
    Preparar("update producao set tipo='Z',numero='OP-9'");
    Preparar("update producao set numero='OR-1'");
    teste::Clicar(form->EntregaSiga);
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, o Orçamento [ OR-1 ] já foi convertido !!!");
    // A write that fails: the error, never the success, and the quote still a quote.
    Preparar("update producao set tipo='3'");
    // Conversion also updates the service record, so without this table one of its writes fails.
    // The check at the end shows that number and type of the head are then still those of the
    // quote.
    Preparar("drop table atendcli");
    AbrirOrcamento();
    teste::Clicar(form->BtConverter);
    roteiro->respostas = {"SIM"};
    teste::Clicar(form->EntregaSiga);
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA não foi possível converter o Orçamento [OR-1], verifique !!!");
    // Looks at all the messages of the test, not just the last: a success message shown before the
    // error would be wrong too.
    for (const PedidoMensagem &m : roteiro->mostradas) EXPECT_FALSE(m.texto.contains("Gerada")) << m.texto.toStdString();
    EXPECT_EQ(Valor("select concat(numero,tipo) from producao"), "OR-13");
}

TEST_F(Conversao, DuploCliqueConcluiEReabreComDireitos) {
    Preparar("update producao set tipo='Z',numero='OP-1'");
    Preparar("update produtos set tipo='Z',numero='OP-1'");
    // Only the raw material of item 11 is concluded, so there is one at hand to try to reopen.
    Preparar("update matprima set numero='OP-1',dataconclusao='2025-03-14 08:00:00' where id_produto=11");
    Opcao("producaomateriaprimaempresa");  // shows the raw materials' conclusion
    Abrir();
    ClicarLinha(form->DbgProducao, "Producao", "Numero", "OP-1");
    ClicarLinha(form->DbgProdutos, "Produtos", "Recno", 11);
    // Without a row the double click would have nothing to hit, and the missing message would
    // point to the wrong cause.
    ASSERT_FALSE(Ds("MatPrima")->IsEmpty());
    // A concluded raw material stays concluded without the right to reopen.
    DuploClique(form->DbgMateriaPrima, "dataconclusao");
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, você não tem direito a desconcluir um lançamento !!!");
    EXPECT_EQ(Valor("select dataconclusao is not null from matprima where id_produto=11"), "1");
    // An item concluded adds its quantity to its company's stock once; reopened, it takes it back.
    // The double click on the conclusion cell leaves the item's mark alone.
    ClicarLinha(form->DbgProdutos, "Produtos", "Recno", 12);
    DuploClique(form->DbgProdutos, "Descricao");
    DuploClique(form->DbgProdutos, "DataConclusao");
    EXPECT_EQ(Valor("select concat(marca,'|',dataconclusao is not null) from produtos where recno=12"), "*|1");
    // Item 12 has quantity 2, so 10 becomes 12. The refused second double click must not add the 2
    // again or take them back.
    EXPECT_EQ(Valor("select saldo from estoque where codigo='P1'"), "12");
    DuploClique(form->DbgProdutos, "DataConclusao");
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, você não tem direito a desconcluir um produto !!!");
    EXPECT_EQ(Valor("select dataconclusao is not null from produtos where recno=12"), "1");
    // Replaces the whole list of rights and does not add to it. The right to reopen an item is now
    // present, that to reopen the order's head is not, so the head is still refused further down.
    Direitos({"producaover", "produtosalterar", "produtosdesconcluir", "producaoalterar"});
    ClicarLinha(form->DbgProdutos, "Produtos", "Recno", 12);
    DuploClique(form->DbgProdutos, "DataConclusao");
    EXPECT_EQ(Valor("select dataconclusao is null from produtos where recno=12"), "1");
    EXPECT_EQ(Valor("select saldo from estoque where codigo='P1'"), "10");
    // The head: concluded in the edit, reopened only with the right.
    DuploClique(form->DbgProducao, "Conclusao");
    // The double click puts the date into the record being edited, not yet into the table. That is
    // why Esc can still drop it.
    EXPECT_FALSE(F("Producao", "Conclusao")->IsNull());
    Esc(form);  // the edit is dropped
    EXPECT_TRUE(F("Producao", "Conclusao")->IsNull());
    Preparar("update producao set conclusao='2025-03-14 09:00:00'");
    Ds("Producao")->Refresh();  // another station's change, seen when the list is read again
    DuploClique(form->DbgProducao, "Conclusao");
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, você não tem direito a desconcluir OP !!!");
}

// The history view shares record numbers with the live tables: what the user does on an archived
// order changes the archive or nothing, never the live row of the same number.
TEST_F(Conversao, HistoricoNaoMexeNasLinhasVivasDeMesmoNumero) {
    // Head 1 and item 11 exist in both the live and the archive tables. A write aimed at the wrong
    // table would therefore hit a real row and show up in the comparison instead of passing
    // unnoticed.
    Preparar("insert into prodhst (recno,empresa,numero,tipo,data,cliente,total) values "
             "(1,'LOJA','OP-9','Z','2025-01-14','ANA',300)");
    Preparar("insert into prodthst (recno,empresa,numero,tipo,item,codigo,descricao,qtde,precovenda,total) values "
             "(11,'LOJA','OP-9','Z','01','P1','PORTA',3,100,300)");
    Preparar("insert into prochst (id_produto,empresa,numero,id_prodativ) values (11,'LOJA','OP-9',1)");
    Preparar("insert into matphst (recno,id_produto,empresa,numero,codigo,descricao,tipo,qtde) values "
             "(50,11,'LOJA','OP-9','MP1','CHAPA','1',3)");
    // The archived order's paid receipt has the record number of a live one of another document.
    Preparar("insert into hstconta (recno,empresa,documento,tipo,valorprevisto) values (1,'LOJA','OP-9-F01','2',300)");
    Preparar("insert into recpag (recno,empresa,documento,tipo,valorprevisto) values (1,'LOJA','VN-1-F01','2',50)");
    // Live item 11 (one step, quantity 1) and archived item 11 (one step, quantity 3) each find a rate.
    Preparar("insert into prodcomplexidade (qtprocesso,qtproduzir,acrescimopercentual) values (1,1,20),(1,3,10)");
    // A picture of the live data as one text: the items' marks, costs, conclusions and details,
    // the stock of P1, the head and the receivables. concat_ws leaves nulls out, so coalesce keeps
    // the columns in place. An action that could write to another column needs that column added
    // here.
    auto vivas = [this] {
        return Linhas("select concat_ws('|',recno,coalesce(marca,''),coalesce(complexidadecusto,0)+0,"
                      "dataconclusao is null,qtde+0,coalesce(detalhada,'')) from produtos order by recno")
                   .join(',') +
               "/" + Valor("select saldo+0 from estoque where codigo='P1' and empresa='LOJA'") + "/" +
               Valor("select concat_ws('|',numero,coalesce(rps,''),conclusao is null,coalesce(observacao,'')) "
                     "from producao where recno=1") +
               "/" + Linhas("select concat_ws('|',recno,documento,valorprevisto+0) from recpag order by recno").join(',');
    };
    // The zoom viewers: what they showed, and text typed and saved where they offer to save.
    QStringList vistos;
    // Takes the place of the fixture's executor for the rest of the test; TearDown puts back the
    // one from before the fixture. Forms other than the viewer are closed at once.
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *v = qobject_cast<TVisualizar *>(f);
        if (!v) return int(QDialog::Rejected);
        vistos << v->windowTitle() + (v->MemoView->isReadOnly() ? " só leitura" : " editável");
        Mostrar(v);
        // A viewer that offers no saving hides the button. Where the button is there, text is
        // really typed and saved, so that a wrong target would show in the tables.
        if (!v->BtSalvar->isHidden()) {
            DigitarNoCampo(v->MemoView, "escrito no zoom");
            ClicarBotao(v, "BtSalvar");
        }
        return int(QDialog::Rejected);
    });
    // Grants the payment rights, so that a refusal comes from the history view and not from a
    // missing right.
    variaveis->ListaDireitos << "producaolancarreceita" << "producaolancardespesa";
    Abrir();
    Tipo("Produção");
    teste::Clicar(form->BtHistorico);
    ClicarLinha(form->DbgProducao, "Producao", "Numero", "OP-9");
    ASSERT_EQ(F("Produtos", "Recno")->AsString(), "11");
    // Taken once the history is open and before the first action, so opening the screen itself
    // does not count as a change.
    const QString antes = vivas();
    const QString historico = "ANA, esta operação não é possível no Histórico !!!";
    // Each entry is one thing the user can do on the archived order. An empty message means that
    // no particular text is expected; the live rows must stay the same in every case.
    const struct {
        const char *acao;
        std::function<void()> fazer;
        QString mensagem;  // the refusal, when the action is refused
    } acoes[] = {
        {"aba Complexidade", [&] { TrocarAba(form->PgRodape, form->PgRodape->indexOf(form->PgComplexidade)); }, {}},
        {"conclusão da ordem", [&] { DuploClique(form->DbgProducao, "Conclusao"); }, {}},
        {"conclusão do item", [&] { DuploClique(form->DbgProdutos, "DataConclusao"); }, historico},
        {"Receita", [&] { AbrirPaginasDe(form->Receita), teste::Clicar(form->Receita); }, historico},
        {"Despesa", [&] { AbrirPaginasDe(form->Despesa), teste::Clicar(form->Despesa); }, historico},
        {"recebimento pago", [&] { AbrirPaginasDe(form->DbgReceita), ClicarDuasVezes(form->DbgReceita, 0); }, historico},
        {"Parlivo", [&] { teste::Clicar(form->BtParlivo); }, historico},
        {"zoom da ordem", [&] { teste::Clicar(form->ImZoomPedido); }, {}},
        {"zoom do item", [&] { teste::Clicar(form->ImZoomDetalhe); }, {}},
        {"Ctrl+Del no item", [&] { ClicarCelula(form->DbgProdutos, 0), Tecla(form, Qt::Key_Delete, Qt::ControlModifier); }, {}},
        {"Ctrl+Del na ordem", [&] { ClicarCelula(form->DbgProducao, 0), Tecla(form, Qt::Key_Delete, Qt::ControlModifier); }, {}},
        {"Ctrl+Del na matéria prima",
         [&] {
             TrocarAba(form->PgRodape, form->PgRodape->indexOf(form->PgMateriaPrima));
             ClicarCelula(form->DbgMateriaPrima, 0);
             // The answer SIM lies ready on purpose: if a question did come, the row would be
             // deleted and the count of matphst at the end would show it.
             roteiro->respostas = {"SIM"};
             Tecla(form, Qt::Key_Delete, Qt::ControlModifier);
             EXPECT_TRUE(roteiro->mostradas.isEmpty()) << roteiro->ultimoTexto().toStdString();  // not even asked
         },
         {}},
        // Last: a click on the list clears the marks.
        {"marca do item", [&] { DuploClique(form->DbgProdutos, "Descricao"); }, {}},
    };
    for (const auto &a : acoes) {
        SCOPED_TRACE(a.acao);
        // Emptied before each action, so that a refusal left over from an earlier one cannot
        // satisfy the check.
        roteiro->mostradas.clear();
        a.fazer();
        EXPECT_EQ(vivas(), antes);
        if (!a.mensagem.isEmpty()) {
            EXPECT_EQ(roteiro->ultimoTexto(), a.mensagem);
        }
    }
    EXPECT_FALSE(form->PnPagarDespesa->isVisibleTo(form));
    EXPECT_TRUE(outros.isEmpty()) << outros.join('|').toStdString();  // no payment screen opened
    // The read-only view's viewers only show; the archive took the mark and nothing else.
    EXPECT_EQ(vistos.join('|'), "Descrição livre [OP-9] só leitura|Descrição detalhada de [PORTA] só leitura");
    // The mark reached the archive, the item is not concluded and its description is still empty.
    EXPECT_EQ(Valor("select concat(coalesce(marca,''),'|',dataconclusao is null,'|',coalesce(detalhada,'')) "
                    "from prodthst where recno=11"),
              "*|1|");
    EXPECT_EQ(Valor("select concat(numero,'|',coalesce(observacao,'')) from prodhst"), "OP-9|");
    EXPECT_EQ(Valor("select count(*) from matphst"), "1");
}

TEST_F(Conversao, HistoricoDeOrcamentosGravaSoNoArquivo) {
    // The archived quote and its item have the record numbers of the live quote OR-1 and its first item.
    Preparar("insert into prodhst (recno,empresa,numero,tipo,data,cliente) values (1,'LOJA','OR-9','3','2025-01-14','ANA')");
    // Saving is allowed for archived quotes, unlike for the archived order above, so here the
    // question is which of the two rows numbered 11 receives the text.
    Preparar("insert into prodthst (recno,empresa,numero,tipo,item,codigo,descricao,qtde,precovenda,total) values "
             "(11,'LOJA','OR-9','3','01','P1','PORTA',3,100,300)");
    // One query for both pairs of tables, with the names filled in by arg. It joins on the number,
    // so a deleted head or item would also change the result.
    const QString sql = "select concat_ws('|',p.numero,coalesce(p.observacao,''),i.recno,coalesce(i.detalhada,''),"
                        "i.qtde+0) from %1 p join %2 i on i.numero=p.numero order by i.recno";
    const QString vivas = Linhas(sql.arg("producao", "produtos")).join(',');
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        if (auto *v = qobject_cast<TVisualizar *>(f); v && !v->BtSalvar->isHidden()) {
            Mostrar(v);
            // Different texts for head and item, so that one landing in the other's field would be
            // noticed.
            DigitarNoCampo(v->MemoView, v->windowTitle().startsWith("Descrição livre") ? "nota 9" : "porta 9");
            ClicarBotao(v, "BtSalvar");
        }
        return int(QDialog::Rejected);
    });
    // The history is entered from the orders; the quotes of the archive are then a choice of the list.
    Abrir();
    Tipo("Produção");
    teste::Clicar(form->BtHistorico);
    Tipo("Orçamento");
    // Changing the list's type must not leave the history; otherwise what follows would test the
    // live quotes.
    ASSERT_TRUE(form->Historico());
    ClicarLinha(form->DbgProducao, "Producao", "Numero", "OR-9");
    ASSERT_EQ(F("Produtos", "Recno")->AsString(), "11");
    teste::Clicar(form->ImZoomPedido);
    teste::Clicar(form->ImZoomDetalhe);
    ClicarCelula(form->DbgProdutos, 0);
    // Ctrl+Del is tried on the item and on the head. The join at the end still finds both, with
    // quantity 3.
    Tecla(form, Qt::Key_Delete, Qt::ControlModifier);
    ClicarCelula(form->DbgProducao, 0);
    Tecla(form, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Linhas(sql.arg("producao", "produtos")).join(','), vivas);
    EXPECT_EQ(Linhas(sql.arg("prodhst", "prodthst")).join(','), "OR-9|nota 9|11|porta 9|3.0000");
}

TEST_F(Conversao, MarcasSaoLimpasAoClicarNaLista) {
    AbrirOrcamento();
    // Marks are kept per record and not as a selection: the second double click adds item 12 to
    // item 11.
    for (int recno : {11, 12}) {
        ClicarLinha(form->DbgProdutos, "Produtos", "Recno", recno);
        DuploClique(form->DbgProdutos, "Descricao");
    }
    EXPECT_EQ(Valor("select count(*) from produtos where marca='*'"), "2");
    // Unmarking one by a second double click.
    DuploClique(form->DbgProdutos, "Descricao");
    EXPECT_EQ(Valor("select count(*) from produtos where marca='*'"), "1");
    // Marks last while the user works below the list.
    ClicarLinha(form->DbgProdutos, "Produtos", "Recno", 13);
    // Back on item 11, which is still marked after 12 was unmarked. Moving between items must not
    // touch the marks.
    ClicarLinha(form->DbgProdutos, "Produtos", "Recno", 11);
    EXPECT_EQ(Valor("select count(*) from produtos where marca='*'"), "1");
    // Entering the list clears them, even with the current item marked.
    const int linha = LinhaDestacada(form->DbgProducao);
    ASSERT_GE(linha, 0);
    // The click goes to the row already highlighted, so the current head does not change. The
    // marks are thus cleared by entering the list, not by moving to another record.
    ClicarCelula(form->DbgProducao, linha);
    EXPECT_EQ(Valor("select count(*) from produtos where marca='*'"), "0");
    // The marks also live in a table of the tmp database, which has to be emptied together with
    // the column in produtos.
    EXPECT_EQ(Valor("select count(*) from `" + BancoDoTipo("tmp") + "`." + TabelaMarca), "0");
}

TEST_F(Conversao, PagamentoRecusadoEDespesaLancada) {
    Preparar("update producao set tipo='Z',numero='OP-7'");
    // The doubled apostrophe stores O'BRIEN. The name comes back in the combo and again in the
    // saved expense, so both have to cope with it.
    Preparar("insert into fornec (fantasia) values ('AÇO BOM'),('O''BRIEN')");
    Direitos({"producaover", "producaoalterar", "producaolancarreceita", "producaolancardespesa"});
    Abrir();
    ClicarLinha(form->DbgProducao, "Producao", "Numero", "OP-7");
    AbrirPaginasDe(form->Receita);  // "Receita" and "Despesa" lie on the payments page
    // Three reasons to refuse a receipt: nothing to pay, a receipt already present, and a sale
    // made from the order. In the last case venda.placa holds the order's number, and the sale's
    // number appears in the message.
    const struct {
        const char *caso, *preparar, *mensagem;
    } casos[] = {
        {"total zero", "update producao set total=0", "ANA O Total a Pagar está Zerado!!!  Verifique Por Favor."},
        {"receita existente", "insert into recpag (empresa,documento,tipo) values ('LOJA','OP-7-F01','2')",
         "ANA não é possível gerar pagamento pois já existem pagamentos associados a esta Nota, para tal é necessário "
         "excluir todos os pagamentos referentes a [OP-7] no Módulo Financeiro."},
        {"venda gerada", "insert into venda (empresa,placa,numero) values ('LOJA','OP-7','VN-3')",
         "ANA, essa Ordem de Produção já foi convertida na Venda [VN-3] não é possível lançar financeiro, entre em "
         "Movimento de Estoque venda elance o pagamento !!!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts from a valid order with a total of 600 and no receipt or sale, then
        // breaks a single condition. Otherwise the reason of the case before could answer for this
        // one.
        Preparar("update producao set total=600");
        Preparar("delete from recpag");
        Preparar("delete from venda");
        Preparar(c.preparar);
        Ds("Producao")->Refresh();  // the rows changed above, read again
        ProducaoDb->FiltrarRecPag();  // the data module's routine, run on arriving at a head
        teste::Clicar(form->Receita);
        EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(c.mensagem));
    }
    Preparar("delete from recpag");
    ProducaoDb->FiltrarRecPag();  // as above

    // Esc closes the panel, not the screen.
    teste::Clicar(form->Despesa);
    ASSERT_TRUE(form->PnPagarDespesa->isVisible());
    // Puts the focus inside the panel, so that Esc is pressed where a user would press it.
    teste::Clicar(form->ValorDespesa);
    Esc(form);
    EXPECT_FALSE(form->PnPagarDespesa->isVisibleTo(form));
    EXPECT_TRUE(form->isVisible());
    // The list has not been emptied since the loop, so exactly the three refusals may be in it.
    EXPECT_EQ(roteiro->mostradas.size(), 3);  // the three refusals only: no question to leave
    teste::Clicar(form->Despesa);
    EXPECT_TRUE(form->PnPagarDespesa->isVisibleTo(form));
    EXPECT_GE(form->FornecedorDespesa->findText("O'BRIEN"), 0);
    EXPECT_EQ(form->ValorDespesa->text(), "0,00");
    SalvarTela(form->PnPagarDespesa, "TMovimentoProducao_Despesa");
    // The entry without a supplier has to come first, since a later one could not undo a choice.
    // Where several fields could be wrong the supplier is checked first; each other row has one
    // wrong value.
    const struct {
        int fornecedor;
        const char *valor, *historico, *mensagem;
    } recusas[] = {
        {-1, "10,00", "frete", "ANA, o Fornecedor não pode ficar em Branco !!!"},  // none chosen yet
        {0, "0,00", "frete", "ANA, o Valor está Incorreto !!!"},
        {0, "abc", "frete", "ANA, o Valor está Incorreto !!!"},
        {0, "10,00", " ", "ANA, o Histórico não pode ficar em Branco !!!"},
    };
    for (const auto &r : recusas) {
        SCOPED_TRACE(r.valor);
        if (r.fornecedor >= 0) Escolher(form->FornecedorDespesa, form->FornecedorDespesa->itemText(r.fornecedor));
        // A click, Ctrl+A and typing replace what the refused attempt before left in the field.
        Preencher(form->ValorDespesa, QString::fromUtf8(r.valor));
        Preencher(form->HistoricoDespesa, QString::fromUtf8(r.historico));
        teste::Clicar(form->SigaDespesa);
        EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(r.mensagem));
    }
    EXPECT_EQ(Valor("select count(*) from recpag"), "0");
    Escolher(form->FornecedorDespesa, "O'BRIEN");
    // Point for thousands and comma for decimals: the text is stored as 1234.5.
    Preencher(form->ValorDespesa, "1.234,50");
    Preencher(form->HistoricoDespesa, "frete d'água");
    teste::Clicar(form->SigaDespesa);
    EXPECT_FALSE(form->PnPagarDespesa->isVisibleTo(form));
    // Type 1 marks an expense where the receivables above have 2, and the document is the bare
    // order number without a suffix. conciliado is compared in hex, so the stored bytes count and
    // not what a character set makes of them.
    EXPECT_EQ(Valor("select concat(tipo,'|',documento,'|',valorprevisto+0,'|',cliente,'|',historico,'|',empresa,'|',"
                    "datavencimento,'|',hex(conciliado)) from recpag"),
              "1|OP-7|1234.5000|O'BRIEN|frete d'água|LOJA|2025-03-14|4EC34F");
    // The screen's own dataset shows the new expense without the test refreshing it.
    EXPECT_EQ(Ds("Despesa")->RecordCount(), 1);
}

TEST_F(Conversao, EstoqueAbreOCadastroNoProdutoDoItem) {
    Direitos({"orproducaover", "orproducaoalterar", "estverestoque"});
    QString codigo, empresas;
    // The stock form is modal, so what it shows has to be read in here, before the call returns.
    // The values go to locals and are compared after the click.
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        if (auto *c = qobject_cast<TEstoqueCadastro *>(f)) {
            codigo = c->CodigoFiltro->text();
            // A plus stands for a ticked company and a minus for an unticked one. Only LOJA, the
            // company of the quote's item, may be ticked.
            for (int i = 0; i < c->CkEmpresas->count(); ++i)
                empresas += c->CkEmpresas->item(i)->text() + (c->CkEmpresas->item(i)->checkState() ? "+" : "-");
            SalvarTela(c, "TEstoqueCadastro");
        }
        return int(QDialog::Rejected);
    });
    AbrirOrcamento();
    ASSERT_TRUE(form->BtEstoque->isEnabled());
    teste::Clicar(form->BtEstoque);
    EXPECT_EQ(codigo, "P1");
    EXPECT_EQ(empresas, "FILIAL-LOJA+");
}

// Needs neither database nor screen, since today's date is passed in. With today as the 14th, an
// entry due that day is black, one due on the 13th red and one due on the 15th dark green. A
// payment date wins over lateness and gives blue; no due date gives black.
TEST(CorRecPag, VencidaVerdePagaAzul) {
    const QDate hoje(2025, 3, 14);
    const struct {
        QVariant vencimento, pagamento;
        QColor texto;
    } casos[] = {
        {QDate(2025, 3, 14), QVariant(), Qt::black},
        {QDate(2025, 3, 13), QVariant(), Qt::red},
        {QDate(2025, 3, 15), QVariant(), Qt::darkGreen},
        {QDate(2025, 3, 13), QDate(2025, 3, 13), Qt::blue},
        {QVariant(), QVariant(), Qt::black},
    };
    for (const auto &c : casos) {
        const CoresLinha cor = CorRecPag(c.vencimento, c.pagamento, hoje);
        EXPECT_EQ(cor.texto, c.texto) << c.vencimento.toString().toStdString();
        // The background stays white in all five cases, so the state shows in the text colour
        // alone.
        EXPECT_EQ(cor.fundo, QColor(Qt::white));
    }
}

}  // namespace
