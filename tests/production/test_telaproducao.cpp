// The production order screen driven as a user drives it: clicks on rows and buttons, keys on
// the focused grid or control, on the throw-away server.
#include "core/catalogo.h"
#include "finance/VidaCliente.h"
#include "production/ProdCx.h"
#include "producao.h"

#include "database/zvdb.h"
#include "platform/ui/controles.h"
#include "support/perguntanatela.h"
#include "support/esperapelorele.h"
#include "support/outraestacao.h"
#include "support/roteiro.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace zv;
using namespace zv::teste;

namespace {

class TelaProducao : public Producao {
protected:
    void SetUp() override {
        Producao::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (auto cria : {&TGenericoDb::CriaCliente, &TGenericoDb::CriaCliPot, &TGenericoDb::CriaContat,
                          &TGenericoDb::CriaFormaPag, &TGenericoDb::CriaClienteFidelidade,
                          &TGenericoDb::CriaConfigTablet, &TGenericoDb::CriaPetAnimal})
            (catalogo.get()->*cria)(nullptr);
        Preparar("insert into cliente (fantasia,apelido,ativo) values ('Obra Nova','Zé','S')");
    }
    // The screen shown and active, as the user has it.
    void AbrirNaTela() {
        Abrir();
        Mostrar(form);
    }
    // A click on the cell of the row and the column of that field.
    void ClicarCelula(QTableView *g, int linha, const char *campo) { teste::ClicarCelula(g, linha, QString(campo)); }
    QString CampoAtual(QTableView *g) const {
        const auto *m = static_cast<sql::DatasetModel *>(g->model());
        const sql::Field *f = m->fieldAt(g->currentIndex().column());
        return f ? f->FieldName().toLower() : QString();
    }
};

// "Clientes" only shows the account: the customer chosen there does not reach the order, and
// saving the order afterwards leaves its receivables with their customer.
TEST_F(TelaProducao, ClientesSoMostraAContaESalvarNaoMoveRecebimentos) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data,cliente) values "
             "(1,'LOJA','OP-1','Z','2025-03-14','Obra')");
    Preparar("insert into recpag (empresa,documento,cliente,tipo,datavencimento,valorprevisto) values "
             "('LOJA','OP-1-01','Obra','2','2025-03-20',100)");
    QString escolhido;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *vida = qobject_cast<TVidaCliente *>(f);
        if (!vida) return int(QDialog::Rejected);
        Mostrar(vida);  // shown as its modal run shows it, before the user clicks in it
        // The user picks the customer listed: "Siga" opens the account, "Siga" again chooses it.
        Clicar(vida->SigaCliente);
        Clicar(vida->SigaCliente);
        escolhido = ClienteEscolhido;
        return int(QDialog::Accepted);
    });
    AbrirNaTela();
    Clicar(form->BtCliente);
    EXPECT_EQ(escolhido, "Obra Nova");
    EXPECT_EQ(F("Producao", "Cliente")->AsString(), "Obra");
    EXPECT_EQ(Ds("Producao")->State(), sql::DatasetState::Browse);

    // A note typed and the head saved by Enter on the list's last column.
    Clicar(form->MemoProducao->viewport());
    Digitar(form, "xy");
    EXPECT_EQ(form->MemoProducao->toPlainText(), "xy");
    ClicarCelula(form->DbgProducao, 0, "Numero");
    teste::ClicarCelula(form->DbgProducao, 0, form->DbgProducao->model()->columnCount() - 1);
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(Todas("select cliente,observacao from producao"), "Obra|xy|\n");
    EXPECT_EQ(Valor("select cliente from recpag"), "Obra");
}

// F3 on the customer column (and F4 in a quote, in its own mode) writes the chosen customer;
// saving the order then takes its receivables to that customer.
TEST_F(TelaProducao, F3EF4NoClienteEscolhemOCliente) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data,cliente) values "
             "(1,'LOJA','OP-1','Z','2025-03-14','Obra'),(2,'LOJA','OR-1','3','2025-03-14','Obra')");
    Preparar("insert into recpag (empresa,documento,cliente,tipo,datavencimento,valorprevisto) values "
             "('LOJA','OP-1-01','Obra','2','2025-03-20',100)");
    const struct {
        const char *visao;
        int tecla;
        const char *empresa, *origem, *recebimento;
    } casos[] = {
        {"Produção", Qt::Key_F3, "LOJA", "producao", "Obra Nova"},
        {"Orçamento", Qt::Key_F3, "LOJA", "producao", ""},
        {"Orçamento", Qt::Key_F4, "", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.visao << " F" << (c.tecla - Qt::Key_F1 + 1));
        Preparar("update producao set cliente='Obra'");
        Preparar("update recpag set cliente='Obra'");
        QString empresa = "?", origem = "?";
        ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
            auto *vida = qobject_cast<TVidaCliente *>(f);
            if (!vida) return int(QDialog::Rejected);
            Mostrar(vida);  // shown as its modal run shows it, before the user clicks in it
            empresa = vida->EmpresaOrigem;
            origem = vida->OrigemChamada;
            Clicar(vida->SigaCliente);
            Clicar(vida->SigaCliente);
            return int(QDialog::Accepted);
        });
        AbrirNaTela();
        Tipo(c.visao);
        ClicarCelula(form->DbgProducao, 0, "Cliente");
        Tecla(form, c.tecla);
        EXPECT_EQ(empresa, c.empresa);
        EXPECT_EQ(origem, c.origem);
        EXPECT_EQ(F("Producao", "Cliente")->AsString(), "Obra Nova");
        EXPECT_EQ(CampoAtual(form->DbgProducao), "vendedor");
        EXPECT_TRUE(form->DbgProducao->hasFocus());
        teste::ClicarCelula(form->DbgProducao, 0, form->DbgProducao->model()->columnCount() - 1);
        Tecla(form, Qt::Key_Return);
        EXPECT_EQ(Valor("select cliente from producao where recno=" + QString(c.visao == QString("Produção") ? "1" : "2")),
                  "Obra Nova");
        if (*c.recebimento) EXPECT_EQ(Valor("select cliente from recpag"), c.recebimento);
        else EXPECT_EQ(Valor("select cliente from recpag"), "Obra");
    }
}

// F3, and F4 in a quote, on the customer's cell still being typed: the typed name goes into the
// order first and is the one the account searches; a customer chosen there replaces it and none
// chosen keeps it; the seller's column follows as with the grid focused, and Enter at the row's
// end saves that name.
TEST_F(TelaProducao, ClienteComACelulaAberta) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data,cliente) values "
             "(1,'LOJA','OP-1','Z','2025-03-14','Velho'),(2,'LOJA','OR-1','3','2025-03-14','Velho')");
    const struct {
        const char *visao, *numero;
        int tecla;
        bool escolhe;
        const char *cliente;
    } casos[] = {
        {"Produção", "OP-1", Qt::Key_F3, true, "Obra Nova"},
        {"Produção", "OP-1", Qt::Key_F3, false, "Obra"},
        {"Orçamento", "OR-1", Qt::Key_F4, true, "Obra Nova"},
        {"Orçamento", "OR-1", Qt::Key_F4, false, "Obra"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.visao << " F" << (c.tecla - Qt::Key_F1 + 1) << (c.escolhe ? " escolhe" : ""));
        Preparar("update producao set cliente='Velho'");
        QString busca = "?";
        ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
            auto *vida = qobject_cast<TVidaCliente *>(f);
            if (!vida) return int(QDialog::Rejected);
            Mostrar(vida);  // shown as its modal run shows it, before the user clicks in it
            busca = vida->NomePesquisaCliente->text();
            if (!c.escolhe) return int(QDialog::Rejected);
            Clicar(vida->SigaCliente);
            Clicar(vida->SigaCliente);
            return int(QDialog::Accepted);
        });
        AbrirNaTela();
        Tipo(c.visao);
        auto *lista = form->DbgProducao;
        ASSERT_TRUE(DigitarNaCelula(lista, 0, "Cliente", "Obra"));
        Tecla(form, c.tecla);
        EXPECT_EQ(busca, "Obra");
        EXPECT_FALSE(EditorAberto(lista));
        EXPECT_EQ(F("Producao", "Cliente")->AsString(), c.cliente);
        EXPECT_EQ(CampoAtual(lista), "vendedor");
        EXPECT_TRUE(lista->hasFocus());
        teste::ClicarCelula(lista, 0, lista->model()->columnCount() - 1);
        Tecla(form, Qt::Key_Return);
        EXPECT_EQ(Valor(QString("select cliente from producao where numero='%1'").arg(c.numero)), c.cliente);
    }
}

// Enter on an empty description drops the item being added and goes on to the first
// characteristic; the grid's selection moves one column right.
TEST_F(TelaProducao, EnterNaDescricaoVaziaDescartaOItem) {
    Opcao("VisivelTitulo01");
    catalogo->CriaTitulo01(nullptr);
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,descricao) values "
             "(10,'LOJA','OP-1','01','Z','P1','PORTA')");
    AbrirNaTela();
    auto *itens = form->DbgProdutos;
    ClicarCelula(itens, 0, "Codigo");
    ASSERT_TRUE(itens->hasFocus());
    Tecla(form, Qt::Key_Down);  // below the last row: a new item
    ASSERT_EQ(Ds("Produtos")->State(), sql::DatasetState::Insert);
    const int linha = itens->currentIndex().row();
    ClicarCelula(itens, linha, "Descricao");
    const int descricao = itens->currentIndex().column();
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(Ds("Produtos")->State(), sql::DatasetState::Browse);
    EXPECT_EQ(Ds("Produtos")->RecordCount(), 1);
    EXPECT_EQ(Valor("select count(*) from produtos"), "1");
    EXPECT_TRUE(form->CbCaracteristica[0]->hasFocus());
    EXPECT_EQ(itens->currentIndex().column(), descricao + 1);
}

// The filter panel: entering the number field names the button "&Filtrar"; Enter on the
// situation goes back to the number.
TEST_F(TelaProducao, FiltroNumeroESituacao) {
    AbrirNaTela();
    Clicar(form->BtFiltro);
    ASSERT_TRUE(form->DocumentoFiltro->hasFocus());
    EXPECT_EQ(form->FiltroSiga->text(), "&Filtrar");
    form->OcorrenciaFiltro->setFocus();
    Tecla(form, Qt::Key_Return);
    EXPECT_TRUE(form->DocumentoFiltro->hasFocus());
    EXPECT_FALSE(form->PnFiltro->isHidden());
}

// Leaving the surcharge saves the head and returns to the list at its second column.
TEST_F(TelaProducao, SairDoAcrescimoGravaOCabecalho) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
    AbrirNaTela();
    Clicar(form->AcrescimoTotal);
    ASSERT_TRUE(form->AcrescimoTotal->hasFocus());
    form->AcrescimoTotal->selectAll();
    Digitar(form, "5");
    Tecla(form, Qt::Key_Tab);
    Processar();
    EXPECT_EQ(Ds("Producao")->State(), sql::DatasetState::Browse);
    EXPECT_EQ(Valor("select acrescimototal from producao"), "5");
    EXPECT_TRUE(form->DbgProducao->hasFocus());
    EXPECT_EQ(form->DbgProducao->currentIndex().column(), 1);
}

}  // namespace

namespace {

class LinhasDigitadas : public TelaProducao {
protected:
    void SetUp() override {
        TelaProducao::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Preparar("insert into producao (recno,empresa,numero,tipo,data) values (7,'LOJA','OR-7','3','2025-03-14')");
    }
    // A new item of the quote with its description typed; the cell's editor stays open.
    void DigitarItem(const char *descricao) {
        AbrirNaTela();
        Tipo("Orçamento");
        NovaLinha(form->DbgProdutos);
        ASSERT_EQ(Ds("Produtos")->State(), sql::DatasetState::Insert);
        const int linha = form->DbgProdutos->currentIndex().row();
        ASSERT_TRUE(DigitarNaCelula(form->DbgProdutos, linha, "Codigo", "P1"));
        ASSERT_TRUE(DigitarNaCelula(form->DbgProdutos, linha, "Descricao", descricao));
    }
    // The quote's item PORTA on the screen, a new raw material opened under it by Down.
    void NovaMateriaPrima() {
        AbrirNaTela();
        Tipo("Orçamento");
        ClicarLinha(form->DbgProdutos, "Produtos", "Descricao", "PORTA");
        NovaLinha(form->DbgMateriaPrima);
        ASSERT_EQ(Ds("MatPrima")->State(), sql::DatasetState::Insert);
    }
};

// Down from a row being typed saves it and opens the next one, as from a saved row.
TEST_F(LinhasDigitadas, DescerDaLinhaDigitadaGravaEAbreOutra) {
    DigitarItem("PORTA");
    Tecla(form, Qt::Key_Down);
    EXPECT_EQ(Todas("select numero,codigo,descricao from produtos"), "OR-7|P1|PORTA|\n");
    EXPECT_EQ(Ds("Produtos")->State(), sql::DatasetState::Insert);
    // The new row left untouched: Down again adds nothing.
    Tecla(form, Qt::Key_Down);
    EXPECT_EQ(Valor("select count(*) from produtos"), "1");
}

// Leaving the screen ("Esc" button, "Sim"), or changing the footer page, keeps what was typed.
TEST_F(LinhasDigitadas, SairOuTrocarDePaginaGuardaOQueFoiDigitado) {
    DigitarItem("PORTA");
    roteiro->respostas = {"SIM"};
    Clicar(form->BtSaida);
    EXPECT_EQ(Todas("select numero,codigo,descricao from produtos"), "OR-7|P1|PORTA|\n");
    EXPECT_FALSE(form && form->isVisible());

    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,descricao) values "
             "(20,'LOJA','OR-7','02','3','P1','JANELA')");
    AbrirNaTela();
    Tipo("Orçamento");
    ClicarLinha(form->DbgProdutos, "Produtos", "Descricao", "JANELA");
    NovaLinha(form->DbgMateriaPrima);
    ASSERT_EQ(Ds("MatPrima")->State(), sql::DatasetState::Insert);
    F("MatPrima", "Codigo")->SetText("MP1");
    ASSERT_TRUE(DigitarNaCelula(form->DbgMateriaPrima, form->DbgMateriaPrima->currentIndex().row(), "Qtde", "3"));
    TrocarAba(form->PgRodape, form->PgRodape->indexOf(form->PgProcesso));
    EXPECT_EQ(Todas("select codigo,qtde from matprima"), "MP1|3|\n");
}

// Opened on an activity's quote, the screen shows that quote; another kind lists its own
// documents, and "Anular Filtro" does not bring back the criteria it annulled.
TEST_F(LinhasDigitadas, AbertoPeloRegistroEDepoisOutraVisao) {
    Preparar("insert into producao (recno,empresa,numero,tipo,data,cliente) values "
             "(8,'LOJA','OP-8','Z','2025-03-14','Obra'),(9,'LOJA','OR-9','3','2025-03-14','Casa')");
    QString visao;
    QStringList lista;
    bool maximizada = false;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        if (auto *tela = qobject_cast<TMovimentoProducao *>(f)) {
            visao = tela->CbTipo->currentText();
            lista = Valores("Producao", "Numero");
            maximizada = tela->windowState() & Qt::WindowMaximized;
        }
        return int(QDialog::Rejected);
    });
    AbrirProducaoRegistro("7");
    EXPECT_EQ(visao, "Orçamento");
    EXPECT_TRUE(maximizada) << "the whole desktop, over the screen that opened it";
    EXPECT_EQ(lista, QStringList({"OR-7"}));
    AbrirNaTela();
    Tipo("Produção");
    EXPECT_EQ(Valores("Producao", "Numero"), QStringList({"OP-8"}));
    Tipo("Orçamento");
    EXPECT_EQ(Valores("Producao", "Numero"), QStringList({"OR-7", "OR-9"}));

    Clicar(form->BtFiltro);
    Preencher(form->ClienteFiltro, "Casa");
    Clicar(form->FiltroSiga);
    EXPECT_EQ(Valores("Producao", "Numero"), QStringList({"OR-9"}));
    Clicar(form->BtFiltro);
    Clicar(form->CancelaFiltro);
    EXPECT_EQ(Valores("Producao", "Numero"), QStringList({"OR-7", "OR-9"}));
    Tipo("Produção");
    Tipo("Orçamento");
    EXPECT_EQ(Valores("Producao", "Numero"), QStringList({"OR-7", "OR-9"}));
}

// "Converter" with a new item row opened by Down and left untouched converts the items typed,
// not an empty one.
TEST_F(LinhasDigitadas, ConverterDeixaDeForaALinhaNovaIntocada) {
    DigitarItem("PORTA");
    Tecla(form, Qt::Key_Down);
    ASSERT_EQ(Ds("Produtos")->State(), sql::DatasetState::Insert);
    Clicar(form->BtConverter);
    EXPECT_TRUE(form->PnEntrega->isVisibleTo(form));
    EXPECT_EQ(Todas("select numero,codigo,descricao from produtos"), "OR-7|P1|PORTA|\n");
}

// A product code typed into a new item fills its description, unit and price, so Enter on to
// the total keeps and saves the item, in an order and in a quote; a code that is no product is
// refused with its message and the item stays empty.
TEST_F(LinhasDigitadas, CodigoDigitadoPreencheEGuardaOItem) {
    Preparar("insert into estoque (codigo,empresa,descricao,unidade,precovenda,tipoproduto) values "
             "('10003','LOJA','TORTA DE LIMÃO','PC',35,'Produto')");
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
    const struct {
        const char *visao, *numero;
    } casos[] = {{"Produção", "OP-1"}, {"Orçamento", "OR-7"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.visao);
        AbrirNaTela();
        Tipo(c.visao);
        auto *itens = form->DbgProdutos;
        NovaLinha(itens);
        ASSERT_EQ(Ds("Produtos")->State(), sql::DatasetState::Insert);
        EXPECT_EQ(CampoAtual(itens), "item");
        Tecla(form, Qt::Key_Return);
        ASSERT_EQ(CampoAtual(itens), "codigo");
        Digitar(form, "99999");
        Tecla(form, Qt::Key_Return);
        EXPECT_EQ(roteiro->ultimoTexto(), "Código de Produto não Existe !!!");
        EXPECT_EQ(F("Produtos", "Descricao")->AsString(), "");
        // The refused code stays in its cell, selected: the right one is typed over it.
        Processar();
        ASSERT_EQ(CampoAtual(itens), "codigo");
        auto *celula = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(celula);
        EXPECT_EQ(celula->selectedText(), "99999");
        Digitar(form, "10003");
        Tecla(form, Qt::Key_Return);
        EXPECT_EQ(F("Produtos", "Descricao")->AsString(), "TORTA DE LIMÃO");
        EXPECT_EQ(F("Produtos", "Unidade")->AsString(), "PC");
        EXPECT_EQ(F("Produtos", "PrecoVenda")->AsFloat(), 35.0);
        // Enter on through every column to the total; the quantity typed on the way.
        for (int i = 0; i < 30 && CampoAtual(itens) != "total"; ++i) {
            if (CampoAtual(itens) == "qtde") Digitar(form, "2");
            Tecla(form, Qt::Key_Return);
        }
        ASSERT_EQ(CampoAtual(itens), "total");
        Tecla(form, Qt::Key_Return);
        EXPECT_EQ(Ds("Produtos")->State(), sql::DatasetState::Browse);
        EXPECT_EQ(Todas(QString("select codigo,descricao,unidade,qtde,precovenda,total from produtos where numero='%1'")
                            .arg(c.numero)),
                  QStringLiteral("10003|TORTA DE LIMÃO|PC|2|35|70|\n"));
    }
}

// A quantity below zero typed over an item of a quote or of an order is refused: the item and
// the stock stay as they were.
TEST_F(LinhasDigitadas, QuantidadeNegativaRecusada) {
    Preparar("insert into estoque (codigo,empresa,descricao,unidade,precovenda,tipoproduto,saldo) values "
             "('10004','LOJA','PORTA','PC',45,'Produto',7)");
    Preparar("insert into producao (recno,empresa,numero,tipo,data) values (1,'LOJA','OP-1','Z','2025-03-14')");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,descricao,qtde,precovenda,total) values "
             "(20,'LOJA','OR-7','01','3','10004','PORTA',1,45,45),(21,'LOJA','OP-1','01','Z','10004','PORTA',1,45,45)");
    const struct {
        const char *visao, *numero;
    } casos[] = {{"Orçamento", "OR-7"}, {"Produção", "OP-1"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.visao);
        AbrirNaTela();
        Tipo(c.visao);
        ClicarLinha(form->DbgProducao, "Producao", "Numero", c.numero);
        for (const char *qtde : {"-1", "-2,5"}) {
            const qsizetype antes = roteiro->mostradas.size();
            DigitarNaCelula(form->DbgProdutos, 0, "Qtde", qtde);
            Tecla(form, Qt::Key_Return);
            EXPECT_GT(roteiro->mostradas.size(), antes) << qtde;
            EXPECT_EQ(Todas(QString("select qtde,total from produtos where numero='%1'").arg(c.numero)), "1|45|\n") << qtde;
            Esc(form);
        }
        EXPECT_EQ(Valor("select saldo from estoque where codigo='10004'"), "7");
        EXPECT_EQ(Valor("select total from producao where numero='" + QString(c.numero) + "'").toDouble() >= 0, true);
    }
}

// A refused cell opens again on its text, selected: the keys typed under the refusal replace it
// once, and those typed after "Ok" follow them.
TEST_F(LinhasDigitadas, TeclasSobARecusaDaCelulaSeguemDepoisDoOk) {
    Preparar("insert into estoque (codigo,empresa,descricao,unidade,precovenda,tipoproduto,saldo) values "
             "('10004','LOJA','PORTA','PC',45,'Produto',7)");
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,descricao,qtde,precovenda,total) values "
             "(20,'LOJA','OR-7','01','3','10004','PORTA',1,45,45)");
    AbrirNaTela();
    Tipo("Orçamento");
    ClicarLinha(form->DbgProducao, "Producao", "Numero", "OR-7");
    DigitarNaCelula(form->DbgProdutos, 0, "Qtde", "-1");
    {
        PerguntaNaTela recusa("12", 0);
        recusa.avisosNaTela = true;
        recusa.voltaEm = 30;  // the window gets the activation back after the keys were handed over
        Tecla(form, Qt::Key_Return);
        ASSERT_FALSE(recusa.mostradas.isEmpty());
    }
    QTest::qWait(60);
    Digitar(form, ",5");
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(F("Produtos", "Qtde")->AsFloat(), 12.5);
}

// A new raw material or process row opened by Down and left untouched is dropped when the user
// goes elsewhere: a click on the list, "Converter", "Esc" and "Sim"; no message stops him.
TEST_F(LinhasDigitadas, LinhaNovaIntocadaNaoPrendeATela) {
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,descricao,qtde) values "
             "(20,'LOJA','OR-7','01','3','P1','PORTA',1)");
    Preparar("insert into matprima (recno,empresa,numero,id_produto,tipo,codigo,descricao,qtde) values "
             "(30,'LOJA','OR-7',20,'3','MP1','CHAPA',1)");
    enum Acao { Lista, Converter, Sair };
    const struct {
        bool processo;
        Acao acao;
    } casos[] = {{false, Lista}, {false, Converter}, {false, Sair}, {true, Lista}, {true, Sair}};
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << (c.processo ? "processo " : "matéria prima ") << c.acao);
        AbrirNaTela();
        Tipo("Orçamento");
        ClicarLinha(form->DbgProdutos, "Produtos", "Descricao", "PORTA");
        if (c.processo) TrocarAba(form->PgRodape, form->PgRodape->indexOf(form->PgProcesso));
        QTableView *grade = c.processo ? form->DbgProcesso : form->DbgMateriaPrima;
        sql::Dataset *ds = Ds(c.processo ? "Processo" : "MatPrima");
        NovaLinha(grade);
        ASSERT_EQ(ds->State(), sql::DatasetState::Insert);
        roteiro->mostradas.clear();
        roteiro->respostas = {"SIM"};
        if (c.acao == Lista) {
            ClicarLinha(form->DbgProducao, "Producao", "Numero", "OR-7");
            EXPECT_TRUE(form->DbgProducao->hasFocus());
        } else if (c.acao == Converter) {
            Clicar(form->BtConverter);
            EXPECT_TRUE(form->PnEntrega->isVisibleTo(form));
        } else {
            Clicar(form->BtSaida);
            EXPECT_FALSE(form && form->isVisible());
        }
        QStringList textos;
        for (const auto &m : roteiro->mostradas) textos << m.texto;
        EXPECT_EQ(textos.size(), c.acao == Sair ? 1 : 0) << textos.join(" / ").toStdString();
        if (form) {
            EXPECT_EQ(ds->State(), sql::DatasetState::Browse);
        }
        EXPECT_EQ(Valor("select count(*) from matprima"), "1");
        EXPECT_EQ(Valor("select count(*) from processo"), "0");
    }
}

// A step's activity is typed as its list names it: "MIS" and Enter take the first activity it
// begins and the row stays; a start no activity has is refused in its cell, the row kept.
TEST_F(LinhasDigitadas, AtividadeDigitadaCompletaPelaLista) {
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,descricao,qtde) values "
             "(20,'LOJA','OR-7','01','3','P1','PORTA',1)");
    Preparar("insert into prodativ (id_prodativ,atividade,custo) values (2,'MISTURAR MASSA',3)");
    RecusasComoMensagens naTela;
    AbrirNaTela();
    Tipo("Orçamento");
    ClicarLinha(form->DbgProdutos, "Produtos", "Descricao", "PORTA");
    TrocarAba(form->PgRodape, form->PgRodape->indexOf(form->PgProcesso));
    QTableView *grade = form->DbgProcesso;
    NovaLinha(grade);
    ASSERT_EQ(Ds("Processo")->State(), sql::DatasetState::Insert);
    const int linha = grade->currentIndex().row();
    roteiro->mostradas.clear();
    DigitarNaCelula(grade, linha, "Atividade", "XYZ");
    Tecla(form, Qt::Key_Return);
    EXPECT_TRUE(roteiro->ultimoTexto().startsWith("'XYZ' não é um valor válido para Atividade"))
        << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(Ds("Processo")->State(), sql::DatasetState::Insert);
    DigitarNaCelula(grade, linha, "Atividade", "MIS");
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(F("Processo", "id_prodativ")->AsInteger(), 2);
    EXPECT_EQ(TextoCelula(grade, linha, "Atividade"), "MISTURAR MASSA");
    EXPECT_NE(Ds("Processo")->State(), sql::DatasetState::Browse);
    EXPECT_EQ(grade->model()->rowCount(), linha + 1);
}

// A quote's title keeps what is typed, accents and signs included, or refuses a character as it
// is typed: never stored with a character taken out.
TEST_F(LinhasDigitadas, TituloDoOrcamentoGuardadoInteiro) {
    RecusasComoMensagens naTela;
    AbrirNaTela();
    Tipo("Orçamento");
    ClicarLinha(form->DbgProducao, "Producao", "Numero", "OR-7");
    QTableView *grade = form->DbgProducao;
    roteiro->mostradas.clear();
    DigitarNaCelula(grade, LinhaDestacada(grade), "Titulo", QStringLiteral("FESTA ÇÃ 10%XY"));
    Tecla(form, Qt::Key_Return);
    EXPECT_TRUE(roteiro->ultimoTexto().startsWith(QStringLiteral("'FESTA ÇÃ 10%XY' não é um valor válido para Título: "
                                                                 "não aceita os caracteres ' %")))
        << roteiro->ultimoTexto().toStdString();
    EXPECT_NE(Valor("select titulo from producao where numero='OR-7'"), QStringLiteral("FESTA ÇÃ 10XY"));
    DigitarNaCelula(grade, LinhaDestacada(grade), "Titulo", QStringLiteral("FESTA ÇÃ 10 POR CENTO"));
    Tecla(form, Qt::Key_Return);
    roteiro->respostas = {"SIM"};
    Clicar(form->BtSaida);
    EXPECT_EQ(Valor("select titulo from producao where numero='OR-7'"), QStringLiteral("FESTA ÇÃ 10 POR CENTO"));
}

// Enter on a new raw material's first columns moves on to the code instead of dropping the row:
// the code typed there fills it and Down saves it.
TEST_F(LinhasDigitadas, EnterNaLinhaNovaDaMateriaPrimaChegaAoCodigo) {
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,descricao,qtde) values "
             "(20,'LOJA','OR-7','01','3','P1','PORTA',1)");
    NovaMateriaPrima();
    auto *materias = form->DbgMateriaPrima;
    EXPECT_EQ(CampoAtual(materias), "sequencia");
    for (int i = 0; i < 5 && CampoAtual(materias) != "codigo"; ++i) {
        Tecla(form, Qt::Key_Return);
        ASSERT_EQ(Ds("MatPrima")->State(), sql::DatasetState::Insert) << i;
    }
    ASSERT_EQ(CampoAtual(materias), "codigo");
    Digitar(form, "MP1");
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(F("MatPrima", "Descricao")->AsString(), "CHAPA");
    EXPECT_EQ(CampoAtual(materias), "descricao");
    Tecla(form, Qt::Key_Down);
    EXPECT_EQ(Todas("select numero,codigo,descricao,qtde from matprima"), "OR-7|MP1|CHAPA|1|\n");
}

// A product chosen in the search ("Transfere") fills the new item as its code typed does:
// description, detailed text, unit, sale price and tax code.
TEST_F(LinhasDigitadas, ProdutoDaPesquisaPreencheComoOCodigo) {
    Preparar("insert into estoque (codigo,empresa,descricao,detalhada,unidade,precovenda,tributaria,tipoproduto) "
             "values ('10004','LOJA','TORTA DE LIMÃO','Torta com merengue','UND',45,'060','Produto')");
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *caixa = qobject_cast<TListaProdutosCaixa *>(f);
        if (!caixa) return int(QDialog::Rejected);
        Mostrar(caixa);
        Clicar(caixa->EdDescricao);
        teste::Digitar(caixa, "TOR");
        const auto *m = caixa->DbgEstoque->model();
        int linha = -1;
        for (int i = 0; m && i < m->rowCount(); ++i)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(i, c).data().toString() == "10004") linha = i;
        EXPECT_GE(linha, 0);
        teste::ClicarCelula(caixa->DbgEstoque, std::max(linha, 0), 3);
        Tecla(caixa, Qt::Key_Return);
        Clicar(caixa->BtTransfere);
        return int(QDialog::Accepted);
    });
    AbrirNaTela();
    Tipo("Orçamento");
    auto *itens = form->DbgProdutos;
    NovaLinha(itens);
    ASSERT_EQ(Ds("Produtos")->State(), sql::DatasetState::Insert);
    ClicarCelula(itens, itens->currentIndex().row(), "Descricao");
    Tecla(form, Qt::Key_F3);
    EXPECT_EQ(Ds("Produtos")->State(), sql::DatasetState::Insert);
    for (const auto &[campo, valor] : {std::pair{"Codigo", "10004"}, {"Descricao", "TORTA DE LIMÃO"},
                                       {"Detalhada", "Torta com merengue"}, {"Unidade", "UND"},
                                       {"PrecoVenda", "45"}, {"SitTrib", "060"}})
        EXPECT_EQ(F("Produtos", campo)->AsString(), QString::fromUtf8(valor)) << campo;
}

// Enter along a new raw material to the end of its row saves it, as the item and process grids
// save theirs; a new row nobody typed into is not saved by it.
TEST_F(LinhasDigitadas, EnterAteOFimDaLinhaGravaAMateriaPrima) {
    Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,descricao,qtde) values "
             "(20,'LOJA','OR-7','01','3','P1','PORTA',1)");
    for (const bool digitada : {true, false}) {
        SCOPED_TRACE(digitada ? "digitada" : "intocada");
        Preparar("delete from matprima");
        NovaMateriaPrima();
        auto *materias = form->DbgMateriaPrima;
        const int colunas = materias->model()->columnCount();
        roteiro->mostradas.clear();
        // The untouched row is dropped on its empty description, with no word.
        for (int i = 0; i < colunas + 2 && materias->currentIndex().isValid() &&
                        materias->currentIndex().column() < colunas - 1;
             ++i) {
            if (digitada && CampoAtual(materias) == "codigo") Digitar(form, "MP1");
            Tecla(form, Qt::Key_Return);
        }
        EXPECT_TRUE(roteiro->mostradas.isEmpty()) << roteiro->ultimoTexto().toStdString();
        if (digitada) {
            ASSERT_EQ(materias->currentIndex().column(), colunas - 1);
            Tecla(form, Qt::Key_Return);
            EXPECT_EQ(Ds("MatPrima")->State(), sql::DatasetState::Browse);
            EXPECT_EQ(Todas("select numero,codigo,descricao,qtde from matprima"), "OR-7|MP1|CHAPA|1|\n");
        } else {
            EXPECT_NE(Ds("MatPrima")->State(), sql::DatasetState::Insert);
            EXPECT_EQ(Valor("select count(*) from matprima"), "0");
        }
    }
}

// A quote without items is not converted, and "Converter" with no quote says so.
TEST_F(LinhasDigitadas, OrcamentoSemProdutosNaoConverte) {
    AbrirNaTela();
    Tipo("Orçamento");
    ClicarLinha(form->DbgProducao, "Producao", "Numero", "OR-7");
    Clicar(form->BtConverter);
    EXPECT_TRUE(roteiro->ultimoTexto().contains("não tem produtos")) << roteiro->ultimoTexto().toStdString();
    EXPECT_FALSE(form->PnEntrega->isVisible());
    EXPECT_EQ(Valor("select tipo from producao where recno=7"), "3");
    EXPECT_EQ(Valor("select count(*) from producao"), "1");
}

}  // namespace

namespace {

// A price typed over a stored item of a quote and committed in its cell (the row not yet
// saved): another view in "Tipo" or the screen's "Esc" asks decision's question first. "Sim"
// stores it, "Não" drops it, "Cancelar" keeps the view and the price.
class PrecoDigitado : public TelaProducao {
protected:
    void SetUp() override {
        TelaProducao::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Preparar("insert into producao (recno,empresa,numero,tipo,data) values (7,'LOJA','OR-7','3','2025-03-14')");
        Preparar("insert into produtos (recno,empresa,numero,item,tipo,codigo,descricao,qtde,precovenda) values "
                 "(20,'LOJA','OR-7','01','3','P1','PORTA',1,100)");
    }
    void DigitarPreco() {
        AbrirNaTela();
        Tipo("Orçamento");
        ClicarLinha(form->DbgProdutos, "Produtos", "Descricao", "PORTA");
        const int linha = form->DbgProdutos->currentIndex().row();
        ASSERT_TRUE(DigitarNaCelula(form->DbgProdutos, linha, "PrecoVenda", "150"));
        Tecla(form, Qt::Key_Return);
        ASSERT_EQ(EditorAberto(form->DbgProdutos), nullptr);
        ASSERT_EQ(Ds("Produtos")->State(), sql::DatasetState::Edit);
    }
    QString Preco() { return Valor("select precovenda from produtos where recno=20"); }
};

TEST_F(PrecoDigitado, OutroTipoOuEscPerguntamAntes) {
    const struct {
        const char *caso;
        bool porEsc;
        const char *resposta, *preco;
        bool aberta;
        const char *tipo;
    } casos[] = {
        {"Tipo, Sim", false, "SIM", "150", true, "Produção"},
        {"Tipo, Não", false, "NAO", "100", true, "Produção"},
        {"Tipo, Cancelar", false, "CANCELAR", "100", true, "Orçamento"},
        {"Esc, Sim", true, "SIM", "150", false, ""},
        {"Esc, Não", true, "NAO", "100", false, ""},
        {"Esc, Cancelar", true, "CANCELAR", "100", true, "Orçamento"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar("update produtos set precovenda=100");
        DigitarPreco();
        roteiro->mostradas.clear();
        roteiro->respostas = {c.resposta};
        if (c.porEsc) Clicar(form->BtSaida);
        else Tipo("Produção");
        Processar();
        ASSERT_FALSE(roteiro->mostradas.isEmpty());
        EXPECT_EQ(roteiro->mostradas.first().texto, "ANA, os dados digitados não foram gravados. Deseja gravar ?");
        EXPECT_EQ(roteiro->mostradas.size(), 1) << roteiro->ultimoTexto().toStdString();
        EXPECT_EQ(Preco(), c.preco);
        EXPECT_EQ(form && form->isVisible(), c.aberta);
        if (c.aberta) {
            EXPECT_EQ(form->CbTipo->currentText(), QString::fromUtf8(c.tipo));
        }
        if (QString(c.resposta) == "CANCELAR") {
            EXPECT_EQ(F("Produtos", "PrecoVenda")->AsFloat(), 150);
        }
    }
    // Nothing typed: the screen's own question, and "Não" stays.
    AbrirNaTela();
    roteiro->mostradas.clear();
    roteiro->respostas = {"NAO"};
    Clicar(form->BtSaida);
    ASSERT_EQ(roteiro->mostradas.size(), 1);
    EXPECT_EQ(roteiro->ultimoTexto(), "ANA, Deseja realmente sair ?");
    EXPECT_TRUE(form && form->isVisible());
}

// The typed price saved by "Esc" → "Sim" on a server that stops answering: the wait's window
// within 5 s, once; "Desistir" keeps the price typed and the screen, with one plain message and
// no save started again; a server that answers again (another station's lock let go) saves once.
class PrecoServidorParado : public PrecoDigitado {
protected:
    void SetUp() override {
        PrecoDigitado::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        espera = std::make_unique<EsperaPeloRele>(db->Rede);
        ASSERT_TRUE(espera->conectada);
    }
    void TearDown() override {
        espera.reset();
        PrecoDigitado::TearDown();
    }
    std::unique_ptr<EsperaPeloRele> espera;
};

TEST_F(PrecoServidorParado, EscSimDesisteSemGirarEDepoisGravaUmaVez) {
    int janelas = 0;
    qint64 janelaEm = -1;
    QElapsedTimer relogio;
    bool desistir = true;
    DefinirAoMostrarEspera([&](QWidget *janela) {
        ++janelas;
        janelaEm = relogio.elapsed();
        if (desistir) ClicarBotao(janela, "Desistir");
    });
    Rele &rele = espera->rele();
    // The price's cell still open, as the user leaves it for "Esc".
    AbrirNaTela();
    Tipo("Orçamento");
    ClicarLinha(form->DbgProdutos, "Produtos", "Descricao", "PORTA");
    ASSERT_TRUE(DigitarNaCelula(form->DbgProdutos, form->DbgProdutos->currentIndex().row(), "PrecoVenda", "150"));
    roteiro->mostradas.clear();
    roteiro->respostas = {"SIM"};
    rele.Armar("produtos", Rele::Acao::Calar);
    relogio.start();
    Clicar(form->BtSaida);
    Processar();
    EXPECT_EQ(janelas, 1);
    EXPECT_LT(janelaEm, 5000);
    QStringList textos;
    for (const auto &m : roteiro->mostradas) textos << m.texto;
    ASSERT_EQ(textos.size(), 2) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos[1].contains("a gravação foi abandonada (Desistir)")) << textos[1].toStdString();
    ASSERT_TRUE(form && form->isVisible());
    EXPECT_EQ(F("Produtos", "PrecoVenda")->AsFloat(), 150);
    EXPECT_EQ(Preco(), "100");

    // The server answers again after another station's lock on the row.
    rele.Armar({}, Rele::Acao::Passar);
    EsquecerDesistencia();
    desistir = false;
    janelas = 0;
    OutraEstacao outra(banco->nome());
    outra.Rodar("start transaction");
    outra.Rodar("select * from produtos where recno=20 for update");
    outra.Enviar("do sleep(4)");
    outra.Enviar("rollback");
    roteiro->mostradas.clear();
    roteiro->respostas = {"SIM"};
    const int updates = rele.Vezes("update `produtos`");
    relogio.start();
    Clicar(form->BtSaida);
    Processar();
    outra.Aguardar();
    EXPECT_EQ(janelas, 1);
    EXPECT_LT(janelaEm, 5000);
    EXPECT_EQ(rele.Vezes("update `produtos`") - updates, 1);
    EXPECT_EQ(Preco(), "150");
}

// Each characteristic the option screen offers to show ("Visível título NN", under the key the
// catalogue gives it) shows on the screen, the eleventh as the others.
TEST_F(TelaProducao, CadaTituloQueAsOpcoesMostramAparece) {
    for (auto cria : {&TGenericoDb::CriaTitulo01, &TGenericoDb::CriaTitulo11, &TGenericoDb::CriaTitulo12})
        (catalogo.get()->*cria)(nullptr);
    for (int n : {1, 11, 12}) {
        const QString titulo = QStringLiteral("(Visível título %1)").arg(n, 2, 10, QLatin1Char('0'));
        SCOPED_TRACE(titulo.toStdString());
        QString chave;
        for (const QString &linha : CatalogoConfigBase())
            if (linha.contains(titulo)) chave = linha.section('{', 1).section('}', 0, 0);
        ASSERT_FALSE(chave.isEmpty());
        Preparar("delete from cfblob where nome like 'visivel%' or nome like 'visivet%'");
        Opcao(qPrintable(chave));
        AbrirNaTela();
        for (int i = 1; i <= 12; ++i) {
            auto *c = form->findChild<QComboBox *>(QStringLiteral("Caracteristica%1").arg(i, 2, 10, QLatin1Char('0')));
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->isVisible(), i == n) << i;
        }
    }
}

}  // namespace
