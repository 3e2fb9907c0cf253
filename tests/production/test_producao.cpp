// The production order screen and its data module on the throw-away server: creating orders
// and quotes with items, raw materials and steps, the four views, rights, options and keys.
#include "finance/VidaCliente.h"
#include "producao.h"

#include "core/ajuda.h"
#include "base/funcoestexto.h"
#include "core/temporizadores.h"
#include "core/variaveis.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "production/InstalarProducao.h"
#include "production/PdArq.h"
#include "production/PdMov.h"
#include "shell/frames.h"
#include "support/ritmo.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "tables/abrirregistro.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace zv;
using namespace zv::teste;

namespace {

// Counting goes on from the highest item, not the last one listed: {"003", "02"} gives "004". The
// result keeps the width of that highest item, so "01" leads to "02" but "7" to "8", and the width
// grows when the digits run out, "99" to "100". With a dotted item the part after the dot moves,
// "1.5" to "1.6". Texts without a number count for nothing, so a list holding just those starts at
// "01" as an empty one does.
TEST(ProximoItem, NumeroSeguinteDoMaiorValor) {
    const struct {
        QStringList itens;
        const char *proximo;
    } casos[] = {
        {{}, "01"},          {{"01"}, "02"},       {{"01", "09"}, "10"}, {{"99"}, "100"},
        {{"99", "100"}, "101"}, {{"1.5"}, "1.6"}, {{"7"}, "8"},         {{"abc", ""}, "01"},
        {{"003", "02"}, "004"},
    };
    for (const auto &c : casos) EXPECT_EQ(ProximoItem(c.itens), c.proximo) << c.itens.join(',').toStdString();
}

// A date may be empty without being null: a stored value from 1859 or from year 1 has to read as
// "not filled in" too, or the screen would take it for a very old production date. The 2025 case
// keeps the rule from swallowing ordinary dates.
TEST(DataProducaoVazia, NulaOuAntesDoMarco) {
    EXPECT_TRUE(DataProducaoVazia(QVariant()));
    EXPECT_TRUE(DataProducaoVazia(QDateTime(QDate(1859, 4, 12), QTime(16, 59))));
    EXPECT_TRUE(DataProducaoVazia(QDateTime(QDate(1, 1, 1), QTime(0, 0))));
    EXPECT_FALSE(DataProducaoVazia(QDateTime(QDate(2025, 3, 14), QTime(8, 0))));
}

TEST_F(Producao, CriaOrdemEOrcamentoComItensMateriasEProcessos) {
    // The defaults are written before the screen opens. They come back in the checks on the new
    // headers below: the service type as ocorrencia, and one note for orders, the other for
    // quotes.
    Preparar("update configproducao set TipoServicoPadraoProducao='ABERTA',ObservacaoProducao='Nota da OP',"
             "ObservacaoOrcamentoProducao='Nota do orçamento'");
    Abrir();
    EXPECT_EQ(form->windowTitle(), "Ordem de Produção Qtde=( 0 )");
    const QString op = NovoDocumento("JOAO");
    // Just the prefix and the running number are fixed here; what follows the slash is left open,
    // and the full number is kept in op for the queries below.
    EXPECT_TRUE(op.startsWith("OP-00000001/")) << op.toStdString();
    EXPECT_EQ(Todas("select tipo,cliente,ocorrencia,observacao,operador,data from producao"),
              "Z|JOAO|ABERTA|Nota da OP|ANA|2025-03-14|\n");
    // A comparison inside the select comes back as 1 when it holds. That ties the item to its
    // order without writing the generated number into the expected text.
    EXPECT_EQ(Todas("select item,tipo,empresa,numero=" + ColocarAspas(op) + ",total,dataentrega from produtos"),
              "01|Z|LOJA|1|300|2025-03-20T00:00:00.000|\n");
    const QString item = Valor("select recno from produtos");
    // The raw material must hang on the item's recno as well as on the order number. Its total is
    // 3 x 12.5 = 37.5, 12.5 being the sale price MP1 brings from its product record.
    EXPECT_EQ(Todas("select tipo,id_produto=" + item + ",codigo,descricao,unidade,qtde,total,operador from matprima"),
              "1|1|MP1|CHAPA|M2|3|37.5|ANA|\n");
    EXPECT_EQ(Todas("select id_produto=" + item + ",numero=" + ColocarAspas(op) + ",codigo,custo from processo"),
              "1|1|P1|8|\n");
    EXPECT_EQ(Ds("Processo")->FieldByName("Atividade")->AsString(), "CORTE");
    SalvarTela(form, "TMovimentoProducao");

    Tipo("Orçamento");
    // Quotes count on their own: this one also gets 00000001, although an order has just taken
    // that number.
    const QString orc = NovoDocumento("MARIA");
    EXPECT_TRUE(orc.startsWith("OR-00000001/")) << orc.toStdString();
    EXPECT_EQ(Valor("select concat(tipo,observacao) from producao where numero=" + ColocarAspas(orc)),
              "3Nota do orçamento");
    // "013" is item "01" followed by type "3": the items carry the type of their header, and
    // numbering starts over with each document.
    EXPECT_EQ(Valor("select concat(item,tipo) from produtos where numero=" + ColocarAspas(orc)), "013");
    EXPECT_EQ(Valor("select count(*) from matprima where numero=" + ColocarAspas(orc)), "1");
    // A second item of the quote continues the numbering.
    NovaLinha(form->DbgProdutos);
    EXPECT_EQ(F("Produtos", "Item")->AsString(), "02");
    EXPECT_TRUE(roteiro->mostradas.isEmpty()) << roteiro->ultimoTexto().toStdString();
}

TEST_F(Producao, AsQuatroVisoesListamSeusDocumentos) {
    Preparar("insert into producao (recno,empresa,numero,tipo,cliente,data) values "
             "(1,'LOJA','OP-1','Z','A','2025-03-14'),(2,'LOJA','OR-1','3','B','2025-03-14'),"
             "(3,'LOJA','OP-2','Y','C','2025-03-14'),(4,'LOJA','OP-3','Z','D','2025-03-14')");
    // The archive is a separate table. Client H exists only there, so a view reading the wrong
    // table shows at once in the client list and in the count of the title.
    Preparar("insert into prodhst (recno,empresa,numero,tipo,cliente,data) values (9,'LOJA','OP-0','Z','H','2025-01-02')");
    // A user's own print model must come after the built-in entries of the print list, which is
    // why the loop looks for it at the last index in each view.
    Preparar("insert into impressaotipo (modulo,ativo,tituloformulario) values ('producao','S','Meu Modelo')");
    // The option stays on for the four cases, so the view alone decides whether the "OP por
    // Empresa Baixa" entry is there: it is expected for Produção, current or archived, and in
    // neither of the others.
    Opcao("producaomateriaprimaempresa");
    Abrir();
    const struct {
        const char *tipo;
        bool historico;
        const char *titulo, *clientes, *rotuloCliente, *primeiraImpressao;
        bool rodape, pagamentos, orcamentoOrigem, btHistorico, preview, editavel;
        const char *quadro;
    } casos[] = {
        {"Produção", false, "Ordem de Produção Qtde=( 2 )", "A,D", "Cliente [F3]", "Ordem de Produção", true, true, true,
         true, true, true, "Produção"},
        {"Produção", true, "Ordem de Produção Histórico Qtde=( 1 )", "H", "Cliente [F3]", "Ordem de Produção", true,
         true, true, true, true, false, "Histórico"},
        {"Orçamento", false, "Orçamento Qtde=( 1 )", "B", "[F3] Cliente [F4] Cliente Potencial", "Orçamento", true,
         false, false, false, true, true, "Orçamento"},
        {"Cancelada", false, "Orçamento Qtde=( 1 )", "C", "Cliente", "Ordem de Produção", false, true, true, false,
         false, false, "Cancelada"},
    };
    // One open form goes through the cases in turn, so each also shows that the view before it
    // left nothing behind: titles, columns and edit rights have to be set again, not just switched
    // one way.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.quadro);
        Tipo(c.tipo);
        // The type is chosen first, then the archive or the current list is clicked if the form is
        // not already there. Going from the archive to the quotes therefore works whether or not
        // the change of type leaves the archive by itself.
        if (c.historico != form->Historico()) teste::Clicar(c.historico ? form->BtHistorico : form->BtAtivo);
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(Valores("Producao", "Cliente").join(','), c.clientes);
        EXPECT_EQ(F("Producao", "Cliente")->DisplayLabel(), QString::fromUtf8(c.rotuloCliente));
        EXPECT_EQ(form->CbTipoListagem->itemText(0), QString::fromUtf8(c.primeiraImpressao));
        EXPECT_EQ(form->CbTipoListagem->itemText(form->CbTipoListagem->count() - 1), "Meu Modelo");
        EXPECT_EQ(form->CbTipoListagem->findText("OP por Empresa Baixa") >= 0, QString(c.tipo) == "Produção");
        // isHidden() tells whether the widget itself was hidden. isVisible() would also be false
        // when a parent is not shown, and would mix up the two.
        EXPECT_EQ(!form->PgRodape->isHidden(), c.rodape);
        EXPECT_EQ(form->PgRodape->isTabVisible(form->PgRodape->indexOf(form->PgPagamentos)), c.pagamentos);
        EXPECT_EQ(Visivel("Producao", "orcamentoorigem"), c.orcamentoOrigem);
        EXPECT_EQ(form->BtHistorico->isEnabled(), c.btHistorico);
        EXPECT_EQ(form->BtPreview->isEnabled(), c.preview);
        EXPECT_EQ(form->DbgProducao->editTriggers() != QAbstractItemView::NoEditTriggers, c.editavel);
        EXPECT_EQ(form->MemoProducao->isReadOnly(), !c.editavel);
        // The name of the item table has to change together with the list, since archived orders
        // keep their items in another table than current ones.
        EXPECT_EQ(form->TabelaProdutos, c.historico ? "prodthst" : "produtos");
        // The sale-price panel's button is never offered.
        EXPECT_TRUE(form->BtCalcularPrecoVenda->isHidden());
        SalvarTela(form, QStringLiteral("TMovimentoProducao_") + QString::fromUtf8(c.quadro));
    }
    // Without the history right the order view cannot reach the archive.
    Direitos({"producaover"});
    Abrir();
    EXPECT_FALSE(form->BtHistorico->isEnabled());
}

TEST_F(Producao, TotalDaCabecaSegueCadaItemGravado) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data,total,acrescimototal,descontototal) values "
             "(1,'LOJA','OR-1','3','2025-03-14',0,10,5)");
    // The stored total is 150 for one piece at 150, and the header starts at 0. Neither figure is
    // the expected one, so both have to be worked out again when the item is saved.
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,descricao,qtde,precovenda,total,ipi) values "
             "(10,'LOJA','OR-1','01','3','P1','PORTA',1,150,150,0)");
    Abrir();
    Tipo("Orçamento");
    ClicarLinha(form->DbgProducao, "Producao", "Numero", "OR-1");
    // The quantity typed over the stored item, then the raw materials entered: the item is saved.
    DigitarNaCelula(form->DbgProdutos, 0, Coluna(form->DbgProdutos, "Qtde"), "2");
    // Going into the raw materials is what stores the item still being edited. From there the
    // totals run upwards: 2 x 150 = 300 on the item, then 300 + 10 - 5 = 305 on the header.
    Entrar(form->DbgMateriaPrima);
    for (const auto &m : roteiro->mostradas) ADD_FAILURE() << m.texto.toStdString();
    EXPECT_EQ(Valor("select cast(total as signed) from produtos where recno=10"), "300");
    // Items 300, surcharge 10, discount 5: what the receipt and the printed quote read.
    EXPECT_EQ(Valor("select cast(total as signed) from producao where recno=1"), "305");
    // The open dataset must show the new total too, without a manual refresh, and must still stand
    // on the same quote.
    EXPECT_EQ(F("Producao", "Total")->AsFloat(), 305.0);
    EXPECT_EQ(F("Producao", "Numero")->AsString(), "OR-1");
}

TEST_F(Producao, DireitosMontamOTipoENadaListamSemEles) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14'),"
             "(2,'LOJA','OR-1','3','2025-03-14')");
    // The rights are listed in another order than the expected types: the combo box keeps its own
    // order. Its first type is the view that opens, so with the three rights one order is listed,
    // with the quote right one quote, and with the cancelled right nothing, as no row has type Y.
    const struct {
        QStringList direitos;
        const char *tipos;
        int linhas;
        bool inclui;
    } casos[] = {
        {{"producaocanceladaver", "orproducaover", "producaover"}, "Produção,Orçamento,Cancelada", 1, true},
        {{"orproducaover"}, "Orçamento", 1, true},
        {{"producaocanceladaver"}, "Cancelada", 0, false},
        {{}, "", 0, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipos);
        Direitos(c.direitos);
        Abrir();
        QStringList tipos;
        for (int i = 0; i < form->CbTipo->count(); ++i) tipos << form->CbTipo->itemText(i);
        EXPECT_EQ(tipos.join(','), c.tipos);
        EXPECT_EQ(Ds("Producao")->RecordCount(), c.linhas);
        // Nothing is added to cancelled orders, nor without a view.
        NovaLinha(form->DbgProducao);
        // Where adding is refused the dataset must not even enter Insert. Where it is allowed, Esc
        // takes the row back, so the count in the end equals the starting one in each case.
        EXPECT_EQ(Ds("Producao")->State() == sql::DatasetState::Insert, c.inclui);
        if (Ds("Producao")->State() == sql::DatasetState::Insert) Esc(form);
        EXPECT_EQ(Ds("Producao")->RecordCount(), c.linhas);
    }
    EXPECT_TRUE(roteiro->mostradas.isEmpty()) << roteiro->ultimoTexto().toStdString();
}

TEST_F(Producao, AbreUmRegistroPeloAbridorDoModulo) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (123,'LOJA','OP-1','Z','2025-03-14'),"
             "(124,'LOJA','OR-1','3','2025-03-14')");
    // This registers the opener and the form under their names in lists shared by the program;
    // AbrirRegistroModulo below finds the production screen through them.
    InstalarProducao();
    const struct {
        const char *registro, *modal, *mensagem;
    } casos[] = {
        {"123", "Ordem de Produção Qtde=( 1 )", ""},
        // A quote's number opens the quote view on it.
        {"124", "Orçamento Qtde=( 1 )", ""},
        {"12 or 1=1", "", "ANA, Registro não encontrado !!!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.registro);
        // Both lists pile up from case to case. Without clearing them, the titles would be joined
        // to earlier ones, and a case expecting no message could read the last text of another.
        modais.clear();
        roteiro->mostradas.clear();
        // The record comes in as text. "12 or 1=1" has to be handled as one value that matches no
        // recno: if it became part of the condition, it would match the rows above and open a
        // screen instead of giving the message.
        AbrirRegistroModulo(QStringLiteral("Produção"), QLatin1String(c.registro), nullptr);
        EXPECT_EQ(modais.join('/'), QString::fromUtf8(c.modal));
        EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_TRUE(FormulariosModulos().contains("TMovimentoProducao"));
    // The registries outlive this test, so its entries are taken out again. The checks above are
    // EXPECTs, which do not leave the function when they fail, so these lines are still reached.
    AbridoresModulos().remove(QStringLiteral("Produção"));
    FormulariosModulos().remove(QStringLiteral("TMovimentoProducao"));
}

TEST_F(Producao, ColunasPorOpcoesEDireitos) {
    // Each row names either an option or a right, the other being nullptr. The column has to be
    // hidden without it and visible with it.
    const struct {
        const char *opcao, *direito, *dataset, *campo;
    } casos[] = {
        {"modeloproducao", nullptr, "MatPrima", "Largura"},
        {"modeloproducao", nullptr, "MatPrima", "MetroQuadrado"},
        {"producaoprojeto", nullptr, "Producao", "Projeto"},
        {"producaodestinoproduto", nullptr, "Produtos", "Destino"},
        {"producaoexibiroperador", nullptr, "Producao", "OperadorAtualizado"},
        {"producaovisivelobjeto", nullptr, "Producao", "Placa"},
        {"producaomateriaprimaempresa", nullptr, "MatPrima", "EmpresaBaixa"},
        {nullptr, "producaovercomissao", "Producao", "Comissao"},
        {nullptr, "produtosvervalores", "Produtos", "PrecoVenda"},
        {nullptr, "materiaprimaproducaovervalores", "MatPrima", "Total"},
    };
    QStringList base = variaveis->ListaDireitos;
    // The right to see product values is itself one of the cases. Left in the base list, it would
    // show PrecoVenda in the pass that expects the column hidden.
    base.removeAll("produtosvervalores");
    for (const auto &c : casos) {
        for (bool ligado : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.dataset << "." << c.campo << " " << ligado);
            // Options set in an earlier pass would still be stored and could show a column in the
            // pass meant to run without them.
            Preparar("delete from cfblob");
            if (ligado && c.opcao) Opcao(c.opcao);
            Direitos(ligado && c.direito ? base + QStringList{c.direito} : base);
            // Both the form and its data module are built anew, so the columns are set up from the
            // options and rights of this pass. The form goes first, while the module whose
            // datasets it shows still exists.
            delete form.data();
            delete ProducaoDb;
            Abrir();
            EXPECT_EQ(Visivel(c.dataset, c.campo), ligado);
        }
    }
}

TEST_F(Producao, EmpresasVisiveisFiltramDocumentosEMateriasPrimas) {
    variaveis->EmpresaVisivel = {"LOJA"};
    // Two companies use the same number OP-1, so the number alone does not identify an order. The
    // filter has to go by company, and the one row left must be LOJA's.
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14'),"
             "(2,'FILIAL','OP-1','Z','2025-03-14')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo) values (10,'LOJA','OP-1','01','Z')");
    // The three rows cover the cases of empresabaixa. A blank one belongs to no particular company
    // and stays listed, LOJA is visible, and FILIAL is left out although its row belongs to a LOJA
    // order.
    Preparar("insert into matprima (id_produto,empresa,numero,codigo,empresabaixa,tipo) values "
             "(10,'LOJA','OP-1','MP1','','1'),(10,'LOJA','OP-1','MP2','FILIAL','1'),(10,'LOJA','OP-1','MP3','LOJA','1')");
    Abrir();
    for (const auto &m : roteiro->mostradas) ADD_FAILURE() << m.texto.toStdString();
    EXPECT_EQ(Ds("Producao")->RecordCount(), 1);
    EXPECT_EQ(F("Producao", "Empresa")->AsString(), "LOJA");
    EXPECT_EQ(Valores("MatPrima", "Codigo").join(','), "MP1,MP3");
}

TEST_F(Producao, TeclasDoPontoDoEscEDasLinhas) {
    // Largura is hidden unless this option is on, and a hidden column has no cell to type into.
    Opcao("modeloproducao");
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo) values (10,'LOJA','OP-1','01','Z','P1')");
    Preparar("insert into matprima (id_produto,empresa,numero,codigo,tipo,qtde) values (10,'LOJA','OP-1','MP1','1',1)");
    Abrir();
    // "." becomes "," in the number columns of items and raw materials only.
    const struct {
        QTableView *grade;
        const char *campo;
        char depois;
    } pontos[] = {
        {form->DbgMateriaPrima, "Largura", ','}, {form->DbgMateriaPrima, "Qtde", ','},
        {form->DbgProdutos, "PrecoVenda", ','},  {form->DbgProdutos, "Descricao", '.'},
    };
    for (const auto &p : pontos) {
        // The text is read from the open editor, before anything is stored, because the point is
        // swapped as the key is typed. In Descricao the same "1.5" must stay as it is.
        auto *editor = qobject_cast<QLineEdit *>(DigitarNaCelula(p.grade, 0, Coluna(p.grade, p.campo), "1.5"));
        ASSERT_TRUE(editor) << p.campo;
        EXPECT_EQ(editor->text(), QStringLiteral("1") + QLatin1Char(p.depois) + "5") << p.campo;
        Esc(form);  // the typed text is dropped
    }
    // Ctrl+Del and Insert are dropped; Up cancels a row being inserted.
    ClicarCelula(form->DbgProducao, 0);
    Tecla(form, Qt::Key_Delete, Qt::ControlModifier);
    Tecla(form, Qt::Key_Insert);
    EXPECT_EQ(Ds("Producao")->RecordCount(), 1);
    // On the last row Down starts a new record. Up then gives it up rather than saving it, so the
    // count is one again.
    Tecla(form, Qt::Key_Down);
    EXPECT_EQ(Ds("Producao")->State(), sql::DatasetState::Insert);
    Tecla(form, Qt::Key_Up);
    EXPECT_EQ(Ds("Producao")->State(), sql::DatasetState::Browse);
    EXPECT_EQ(Ds("Producao")->RecordCount(), 1);
    // Esc while a row is being typed drops it, neither asks nor closes.
    Tecla(form, Qt::Key_Down);
    ASSERT_EQ(Ds("Producao")->State(), sql::DatasetState::Insert);
    Esc(form);
    EXPECT_EQ(Ds("Producao")->State(), sql::DatasetState::Browse);
    EXPECT_EQ(Ds("Producao")->RecordCount(), 1);
    EXPECT_TRUE(roteiro->mostradas.isEmpty());
    EXPECT_FALSE(form->Fechada());
    // Browsing, Esc asks; "NAO" stays, "SIM" closes.
    roteiro->respostas = {"NAO", "SIM"};
    Esc(form);
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, Deseja realmente sair ?");
    // The form may be destroyed when it closes. This stops the test before the next line would use
    // a form that is gone; after the "SIM", a destroyed form and a closed one both count as
    // success.
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->Fechada());
    Esc(form);
    EXPECT_TRUE(!form || form->Fechada());
}

// Down starts a new order; going on to its items stores it, so what is typed there is the new
// order's, never an item of the order shown before.
TEST_F(Producao, ItensDeUmaOrdemNovaSaoDela) {
    Opcao("modeloproducao");
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo) values (10,'LOJA','OP-1','01','Z','P1')");
    Abrir();
    ClicarCelula(form->DbgProducao, 0);
    Tecla(form, Qt::Key_Down);
    ASSERT_EQ(Ds("Producao")->State(), sql::DatasetState::Insert);
    // The click moves the focus from the header to the items, and that stores the pending order.
    // The new order then has its own number and no items, so OP-1's item must have left the grid.
    Clicar(form->DbgProdutos->viewport());
    EXPECT_EQ(Ds("Producao")->State(), sql::DatasetState::Browse);
    EXPECT_EQ(Ds("Producao")->RecordCount(), 2);
    EXPECT_NE(F("Producao", "Numero")->AsString(), "OP-1");
    EXPECT_EQ(Ds("Produtos")->RecordCount(), 0);
    EXPECT_EQ(Todas("select count(*) from producao"), "2|\n");
}

TEST_F(Producao, EnterAndaPelasColunasEGravaOItem) {
    (catalogo.get()->*&TGenericoDb::CriaTitulo12)(nullptr);
    Opcao("VisivelTitulo12");  // the last characteristic shows
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,descricao) values "
             "(10,'LOJA','OP-1','01','Z','P1','PORTA')");
    Abrir();
    QChar nada;
    auto *lista = form->DbgProducao;
    ClicarCelula(lista, 0, 2);
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(lista->currentIndex().column(), 3);
    // On the last column, with nothing changed, Enter goes on to the items.
    ClicarCelula(form->DbgProdutos, 0, 4);
    ClicarCelula(lista, 0, lista->model()->columnCount() - 1);
    Tecla(form, Qt::Key_Return);
    // The items grid was first left on column 4. Column 0 here therefore comes from the Enter and
    // not from where the grid happened to stand.
    EXPECT_EQ(form->DbgProdutos->currentIndex().column(), 0);
    EXPECT_TRUE(form->DbgProdutos->hasFocus());
    EXPECT_EQ(Ds("Producao")->State(), sql::DatasetState::Browse);
    // Enter on the last characteristic saves the item being typed.
    teste::Clicar(form->CbCaracteristica[11]);
    teste::Digitar(form, "azul");
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(Ds("Produtos")->State(), sql::DatasetState::Browse);
    // Index 11 of the combo boxes is caracteristica12, as the array starts at zero and the columns
    // at one. The text was typed in lower case and is stored in capitals.
    EXPECT_EQ(Valor("select caracteristica12 from produtos where recno=10"), "AZUL");
}

TEST_F(Producao, LupasMostramAsNotasAmpliadas) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data,observacao) values "
             "(1,'LOJA','OP-1','Z','2025-03-14','Entregar na obra')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,descricao) values "
             "(10,'LOJA','OP-1','01','Z','P1','PORTA')");
    Abrir();
    // Each magnifier opens its own window: the first names the order by its number, the second the
    // item by its description. The joined titles prove both the number of windows and their order.
    teste::Clicar(form->ImZoomPedido);
    teste::Clicar(form->ImZoomDetalhe);
    EXPECT_EQ(outros.join('/'), "Descrição livre [OP-1]/Descrição detalhada de [PORTA]");
    // Closing the windows must leave the order on its record and the note unchanged in the small
    // field.
    EXPECT_EQ(F("Producao", "Recno")->AsInteger(), 1);
    EXPECT_EQ(form->MemoProducao->toPlainText(), "Entregar na obra");
}

TEST_F(Producao, ClientesAbreAContaDoClienteNoClienteDaOrdem) {
    // The client screen opened below works on these tables, so they are created first through a
    // list of pointers to the data module's creating methods.
    for (auto cria : {&TGenericoDb::CriaCliente, &TGenericoDb::CriaCliPot, &TGenericoDb::CriaRecPag,
                      &TGenericoDb::CriaContat, &TGenericoDb::CriaFormaPag, &TGenericoDb::CriaClienteFidelidade,
                      &TGenericoDb::CriaConfigTablet, &TGenericoDb::CriaPetAnimal})
        (catalogo.get()->*cria)(nullptr);
    Preparar("insert into cliente (fantasia,apelido,ativo) values ('Obra Nova','Zé','S')");
    // The order holds "Obra" while the registered client is "Obra Nova". Finding "Obra" in the
    // search box shows that the text comes from the order and not from the client table.
    Preparar("insert into producao (recno,empresa,numero,tipo,data,cliente) values "
             "(1,'LOJA','OP-1','Z','2025-03-14','Obra')");
    QString busca;
    // The executor stands in for running the dialog. It reads the search text the client screen
    // was opened with and answers Rejected, as a user leaving without a choice, so the order must
    // keep its client.
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *vida = qobject_cast<TVidaCliente *>(f);
        if (!vida) return int(QDialog::Rejected);
        busca = vida->NomePesquisaCliente->text();
        return int(QDialog::Rejected);
    });
    Abrir();
    teste::Clicar(form->BtCliente);
    EXPECT_EQ(busca, "Obra");
    EXPECT_EQ(F("Producao", "Cliente")->AsString(), "Obra");  // left without a choice
}

TEST_F(Producao, MateriaPrimaLancadaNaoTrocaDeCodigo) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo) values (10,'LOJA','OP-1','01','Z','P1')");
    Preparar("insert into matprima (id_produto,empresa,numero,codigo,tipo,qtde) values (10,'LOJA','OP-1','MP1','1',1)");
    Abrir();
    // The stored raw material being changed: a value typed into its unit cell.
    auto *g = form->DbgMateriaPrima;
    DigitarNaCelula(g, 0, "unidade", "KG");
    Tecla(form, Qt::Key_Tab);
    // Tab leaves the cell but not the row, so the change is still pending. The refusal of F3
    // concerns a stored row under change; in Browse the key would be tried in another situation.
    ASSERT_EQ(Ds("MatPrima")->State(), sql::DatasetState::Edit);
    ClicarCelula(g, 0, "Codigo");
    Tecla(form, Qt::Key_F3);
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA não é permitido alterar uma Matéria Prima já lançada !!! Exclua o registro "
                                      "(Ctrl+Del) e inclua outro.");
    // A new one takes the searched code and fills itself from the product.
    Esc(form);
    ASSERT_EQ(Ds("MatPrima")->State(), sql::DatasetState::Browse);
    // This replaces the product search. It checks what the screen asks for, the order's company
    // and just materials and services, then returns a code as if the user had picked it.
    form->EscolherProduto = [](const QString &empresa, const QString &, const QString &condicao) {
        EXPECT_EQ(empresa, "LOJA");
        EXPECT_EQ(condicao, "(TipoProduto='Matéria Prima' or TipoProduto='Serviço')");
        return QStringLiteral("MP1");
    };
    NovaLinha(g);
    ASSERT_EQ(Ds("MatPrima")->State(), sql::DatasetState::Insert);
    ClicarCelula(g, LinhaDestacada(g), "Codigo");
    Tecla(form, Qt::Key_F3);
    // Only the code was given. Description and price must have been fetched from the product
    // record while the row is still being inserted.
    EXPECT_EQ(F("MatPrima", "Descricao")->AsString(), "CHAPA");
    EXPECT_EQ(F("MatPrima", "PrecoVenda")->AsFloat(), 12.5);
}

// A stored raw material refuses another code and sends the user to delete it: Ctrl+Del on its
// grid does, once confirmed and allowed, and an order's raw material gives its stock back.
TEST_F(Producao, MateriaPrimaExcluidaComoARecusaManda) {
    // MP3 is a registered material, so the refusal below comes from the change of code and not
    // from an unknown product.
    Preparar("insert into estoque (codigo,empresa,descricao,tipoproduto) values ('MP3','LOJA','LIXA','Matéria Prima')");
    Preparar("update estoque set saldo=10 where codigo='MP1'");
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo) values (10,'LOJA','OP-1','01','Z','P1')");
    Preparar("insert into matprima (recno,id_produto,empresa,numero,codigo,descricao,tipo,qtde) values "
             "(50,10,'LOJA','OP-1','MP1','CHAPA','1',3)");
    Abrir();
    auto *g = form->DbgMateriaPrima;
    ASSERT_EQ(g->model()->rowCount(), 1);
    DigitarNaCelula(g, 0, "Codigo", "MP3");
    Tecla(form, Qt::Key_Down);  // leaving the row saves it
    EXPECT_EQ(roteiro->ultimoTexto(),
              "Não é Permitido alterar um Código Digitado !!! Exclua o Registro (Ctrl+Del) e inclua Outro.");
    EXPECT_EQ(Valor("select codigo from matprima"), "MP1");
    // Ctrl+Del goes to whichever grid has the focus. Stopping here keeps a lost focus from looking
    // like a refused deletion in the cases below.
    ASSERT_EQ(QApplication::focusWidget(), g);
    const struct {
        const char *caso, *resposta, *semDireito, *mensagem;
        int linhas;
        const char *saldo;
    } casos[] = {
        {"Não", "NAO", nullptr, "ANA, deseja Excluir a matéria prima [MP1 CHAPA] ?", 1, "10"},
        {"sem direito", "SIM", "materiaprimaalterar", "Você não tem Direito a Alterar este Arquivo", 1, "10"},
        {"Sim", "SIM", nullptr, "ANA, deseja Excluir a matéria prima [MP1 CHAPA] ?", 0, "13"},
    };
    const QStringList direitos = variaveis->ListaDireitos;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The full rights are put back before each case, or the right taken away in the second
        // would still be missing in the third.
        variaveis->ListaDireitos = direitos;
        if (c.semDireito) variaveis->ListaDireitos.removeAll(QLatin1String(c.semDireito));
        roteiro->respostas = {c.resposta};
        ClicarCelula(g, 0, "Codigo");
        Tecla(form, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(Valor("select count(*) from matprima"), QString::number(c.linhas));
        EXPECT_EQ(g->model()->rowCount(), c.linhas);
        EXPECT_EQ(Valor("select saldo from estoque where codigo='MP1'"), c.saldo);
    }
    EXPECT_EQ(Ds("Produtos")->FieldByName("Recno")->AsString(), "10");  // still on its item
    // The other grids delete nothing from the keyboard.
    ClicarCelula(form->DbgProdutos, 0, "Codigo");
    roteiro->respostas = {"SIM"};
    Tecla(form, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Valor("select count(*) from produtos"), "1");
}

// Keys typed at a person's pace under the delete question are no cell's text: the row kept (Não,
// Esc) or the one the caret lands on after the deletion (Sim) stores none of them.
TEST_F(Producao, TeclasSobAPerguntaDeExcluirNaoEntramNaCelula) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo) values (10,'LOJA','OP-1','01','Z','P1')");
    Preparar("insert into matprima (recno,id_produto,empresa,numero,sequencia,codigo,descricao,tipo,qtde) values "
             "(50,10,'LOJA','OP-1','1','MP1','CHAPA','1',3),(51,10,'LOJA','OP-1','2','MP2','TINTA','1',1)");
    Abrir();
    auto *g = form->DbgMateriaPrima;
    // An answer is either a button's text or a key. The cases that keep both rows run before
    // "Sim", which deletes the first and leaves the caret on the second.
    const struct {
        const char *caso;
        Resposta resposta;
        const char *ficam;
    } casos[] = {{"Não", "Não", "1|\n2|\n"}, {"Esc", Qt::Key_Escape, "1|\n2|\n"}, {"Sim", "Sim", "2|\n"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ClicarCelula(g, 0, "Sequencia");
        {
            MensagensNaTela tela;
            DigitarNoRitmo(form, "sn", 100, c.resposta, [&] { Tecla(form, Qt::Key_Delete, Qt::ControlModifier); });
            ASSERT_EQ(tela.mostradas.size(), 1);
            EXPECT_TRUE(tela.mostradas[0].texto.contains("deseja Excluir a matéria prima"));
        }
        // "s" and "n" are ordinary text to the Sequencia cell. If they got past the question to
        // the grid they would open an editor, and the next Down would store them in place of "1"
        // or "2".
        EXPECT_FALSE(EditorAberto(g)) << "the keys opened a cell";
        Tecla(form, Qt::Key_Down);  // leaving the row would store what a cell took
        EXPECT_EQ(Todas("select sequencia from matprima order by recno"), c.ficam);
    }
}

TEST_F(Producao, CabecalhoCanceladoOuAnteriorNaoSeAltera) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Y','2025-03-14'),"
             "(2,'LOJA','OP-2','Z','2025-03-13'),(3,'LOJA','OP-3','Z','2025-03-14'),(4,'LOJA','OR-1','3','2025-03-01')");
    Abrir();
    // Two separate rules are told apart. OP-1 has today's date and is refused for being cancelled;
    // OP-2 is refused for being one day old. OR-1 is older still and accepted, so the date rule
    // applies to orders and not to quotes.
    const struct {
        const char *tipo, *numero, *mensagem;
    } casos[] = {
        {"Cancelada", "OP-1", "ANA não é possível alterar uma Ordem de Produção Cancelada."},
        {"Produção", "OP-2", "ANA você não tem Direito a Alterar dados em OP com data Anterior."},
        {"Produção", "OP-3", ""},
        {"Orçamento", "OR-1", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        roteiro->mostradas.clear();
        Tipo(c.tipo);
        ClicarLinha(form->DbgProducao, "Producao", "Numero", c.numero);
        // The data module's rule before an edit, as the grid's first typed key runs it.
        EXPECT_EQ(Cancelou([&] { Ds("Producao")->Edit(); }), *c.mensagem != 0);
        EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(c.mensagem));
        // An edit that was let through is dropped, so the next change of view or row does not find
        // it pending. A refused one never left Browse, and there is nothing to cancel.
        if (Ds("Producao")->State() == sql::DatasetState::Edit) Ds("Producao")->Cancel();
    }
}

TEST_F(Producao, OrdemDaListaFicaParaASegundaAbertura) {
    Preparar("insert into producao (recno,empresa,numero,tipo,cliente,data) values "
             "(1,'LOJA','OP-1','Z','ZECA','2025-03-14'),(2,'LOJA','OP-2','Z','ABEL','2025-03-14')");
    Abrir();
    EXPECT_EQ(F("Producao", "Cliente")->AsString(), "ZECA");
    // Clicking the title sorts and also moves to the first row, so the current client changes from
    // ZECA to ABEL. After closing and reopening, the same client on top shows that the order was
    // kept.
    ClicarTitulo(form->DbgProducao, Coluna(form->DbgProducao, "Cliente"));
    EXPECT_EQ(F("Producao", "Cliente")->AsString(), "ABEL");
    form->close();
    // The events the closing detached are there again.
    Abrir();
    EXPECT_EQ(ProducaoDb->OrdenacaoProducao.toLower(), "cliente");
    EXPECT_EQ(F("Producao", "Cliente")->AsString(), "ABEL");
    EXPECT_TRUE(bool(Ds("MatPrima")->AfterCancel));
    EXPECT_EQ(form->ColunaOrdenacaoProducao, 1);
}

TEST_F(Producao, TextoDigitadoNoFiltroNaoMudaAConsulta) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14'),"
             "(2,'LOJA','OP_2%','Z','2025-03-14')");
    Abrir();
    // Typed characters stand for themselves. As wildcards "_" and "%" would match both orders;
    // taken literally they are found just in OP_2%, hence one row. The quote marks and the single
    // backslash occur in neither number and must give an empty list, not an error.
    const struct {
        const char *documento, *registro;
        int linhas;
    } casos[] = {
        {"OP-1", "", 1}, {"_", "", 1}, {"%", "", 1}, {"' or '1'='1", "", 0}, {"", "2", 1},
        {"\\", "", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.documento << " / " << c.registro);
        teste::Clicar(form->BtFiltro);
        // The filter may still hold the previous case. The record field is cleared last, which
        // leaves the focus there for the typing that follows.
        for (QLineEdit *e : {form->DocumentoFiltro, form->RecnoFiltro}) Apagar(e);
        teste::Digitar(form, QString::fromUtf8(c.registro));  // the focus is on the record field
        Preencher(form->DocumentoFiltro, QString::fromUtf8(c.documento));
        teste::Clicar(form->FiltroSiga);
        EXPECT_EQ(Ds("Producao")->RecordCount(), c.linhas);
    }
    EXPECT_TRUE(roteiro->mostradas.isEmpty()) << roteiro->ultimoTexto().toStdString();
}

TEST_F(Producao, ParlivoEMouseSobreOsControles) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data,cliente) values "
             "(7,'LOJA','OP-7','Z','2025-03-14','Obra')");
    // The idle timer belongs to this object, so it is created before the screen and has to live as
    // long as the mouse moves below.
    TZvTempo tempo;
    Abrir();
    // The text holds the order number followed by its recno in brackets.
    EXPECT_EQ(form->TextoParlivo(), "Prd=OP-7[7]");
    teste::Clicar(form->BtParlivo);
    EXPECT_TRUE(roteiro->mostradas.isEmpty());

    // Moving over any control, grid cells included, restarts the idle timer.
    for (QWidget *controle : {static_cast<QWidget *>(form->DbgProdutos->viewport()),
                              static_cast<QWidget *>(form->MemoProducao->viewport()),
                              static_cast<QWidget *>(form->BtSaida), static_cast<QWidget *>(form.data())}) {
        // The timer is stopped before each move, so finding it active afterwards can only be the
        // work of that move and not of an earlier control.
        tempo.tempofilme->stop();
        MoverMouse(controle, QPoint(3, 3));
        EXPECT_TRUE(tempo.tempofilme->isActive()) << controle->objectName().toStdString();
    }

    // The right button pops the operating manual's help up at the control's topic.
    form->CbTipo->setProperty("Tag", 12);
    // The right click is for help alone. The index is remembered to show that the type, and with
    // it the whole view, did not change.
    const int antes = form->CbTipo->currentIndex();
    ClicarEm(form->CbTipo, QPoint(3, 3), Qt::RightButton);
    MenuAjuda &ajuda = MenuDeAjuda();
    EXPECT_TRUE(ajuda.CursoMenu->isVisible());
    // The topic is the control's own Tag, set to 12 above, while the help file is one for the
    // whole form.
    EXPECT_EQ(ajuda.TagFoco, 12);
    EXPECT_EQ(ajuda.HelpTotal->toolTip(), "help_zelvar_operacional");
    EXPECT_EQ(form->property("ArquivoAjuda").toString(), ArquivoAjudaLocal("help_zelvar_operacional"));
    EXPECT_EQ(form->CbTipo->currentIndex(), antes);
    // The menu is shared and not owned by the form, so it is hidden here rather than left open
    // over what runs next.
    ajuda.CursoMenu->hide();
}

}  // namespace
