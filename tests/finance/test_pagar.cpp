// The payment form on a production order: opening, the pages' lines, the line rules, the
// discounts and the posting into receivables and cash, on the throw-away server.
#include "core/calendario.h"
#include "../schema/catalogo.h"
#include "support/falhas.h"

#include "core/credito.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "finance/Pagar.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "shell/login.h"
#include "support/telas.h"
#include "support/usuario.h"
#include "core/f3ajudasql.h"
#include "core/f3combosql.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTabWidget>

using namespace zv;
using namespace zv::teste;

namespace {

class Pagamento : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Tables as a new installation makes them: the connection takes the engine when it opens.
        MotorTabelas = QStringLiteral("innodb");
        db->Rede.Desconectar();
        for (auto cria : {&TGenericoDb::CriaCliente, &TGenericoDb::CriaCliPot, &TGenericoDb::CriaRevenda,
                          &TGenericoDb::CriaFornec, &TGenericoDb::CriaFormaPag, &TGenericoDb::CriaConta,
                          &TGenericoDb::CriaProducao, &TGenericoDb::CriaRecPag, &TGenericoDb::CriaCaixa})
            (catalogo.get()->*cria)(nullptr);
        catalogo->CriaTempPagar();
        LeDataServidor(&db->Rede);  // 14/03/2025, a Friday
        ApelidoUsuario = QStringLiteral("ANA");
        EmpresaAtual = QStringLiteral("LOJA");
        mudadiautil = false;
        atualizarformapagcliente = false;
        contacorrenteviculada = false;
        cartaoprincipal.clear();
        DescontoMaximo = 0;
        for (QString *p : {&parcela1, &parcela2, &parcela3, &parcela4, &parcela5, &parcela6, &parcela7}) p->clear();
        Preparar("insert into cliente (fantasia,LimiteCredito) values ('JOAO',0)");
        Preparar("insert into formapag (descricao,administracao,dias) values ('DINHEIRO',0,0),('BOLETO',0,0),"
                 "('CARTAO3',3,0),('CREDITO30',2,30)");
        Preparar("insert into conta (clienteconta,tipo,ativa,ativavendas) values ('CX-01','C','S','S'),"
                 "('FECHADA','C','N','S')");
    }
    void TearDown() override {
        delete form.data();
        CatalogoZv::TearDown();
    }

    // The production order's receipt, as its button opens it, without showing the form.
    void Abrir(const QString &numero = QStringLiteral("OS-00000001/A"), double total = 100) {
        Preparar("insert into producao (numero,empresa,cliente,total,descontototal,data,tipo,vendedor) values (" +
                 ColocarAspas(numero) + ",'LOJA','JOAO'," + ConverterRealSql(total) + ",0,'2025-03-14','','BETO')");
        form = new TPagamentoVenda;
        form->SqlOs = "select * from producao where Numero=" + ColocarAspas(numero) + " and Empresa='LOJA'";
        form->EnviarParaContas->setText(
            QStringLiteral("F8 - Distribua os Valores acima para Contas a Receber / Recebidas"));
        form->Liberar = [this](const QString &titulo, const QString &direito, const QString &) {
            liberacoes << titulo + "/" + direito;
            return liberar;
        };
        form->PrepararPagamento(QStringLiteral("LOJA"), numero, QStringLiteral("VENDAS"), QStringLiteral("PRODUTOS"),
                                QStringLiteral("CX-01"), QStringLiteral("DINHEIRO"),
                                QStringLiteral("Vista-Pre-Cartao-Conta"), QStringLiteral("JOAO"),
                                QStringLiteral("BETO"), DataServidor, 0, QString(), QStringLiteral("a0"));
        Mostrar(form);
    }
    // A click on the form while a look-up list is open as a window of its own: the window
    // manager makes the form the active window again (the list closes), then the click lands.
    void VoltarAoForm() {
        if (QApplication::activeWindow() != form->window()) Mostrar(form);
    }
    void Botao(const QString &nomeOuLegenda) {
        VoltarAoForm();
        ClicarBotao(form, nomeOuLegenda);
    }
    // Where the keys go: the list's search while it is open, else the form's control.
    QWidget *Foco() const { return QApplication::focusWidget() ? QApplication::focusWidget() : form->focusWidget(); }
    // Text typed over an edit's; a look-up edit opens its list as it is entered, and the text is
    // typed in the list's search and taken with Enter.
    void Preencher(QLineEdit *campo, const QString &texto) {
        VoltarAoForm();
        Clicar(campo);
        QWidget *alvo = Foco();
        const bool lista = alvo && qobject_cast<TF3ComboSql *>(alvo->window());
        Tecla(alvo, Qt::Key_A, Qt::ControlModifier);
        Tecla(alvo, lista ? Qt::Key_Backspace : Qt::Key_Delete);
        Digitar(alvo, texto);
        if (lista) {
            Tecla(alvo, Qt::Key_Return);
            VoltarAoForm();
        }
    }
    // The same, and the edit left with Tab.
    void PreencherESair(QLineEdit *campo, const QString &texto) {
        Preencher(campo, texto);
        Tecla(form, Qt::Key_Tab);
    }
    QString Linhas() {
        return Todas("select concat_ws('|',documento,date_format(datavencimento,'%d/%m/%Y'),valorprevisto,"
                     "ifnull(date_format(datapagamento,'%d/%m/%Y'),'-'),ifnull(valorreal,'-'),formapagamento,historico) "
                     "from `" + banco->nome() + "tmp`." + TabelaTempPagar + " order by recno");
    }
    // "F7 Distribuir" clicked; true when refused (a message and no lines).
    bool Distribuir() {
        const qsizetype antes = roteiro.mostradas.size();
        Botao("SigaPagamento");
        return roteiro.mostradas.size() > antes && roteiro.mostradas.last().tipo != "?";
    }
    // "F8" clicked; true when refused: the form stays open.
    bool Postar() {
        Botao("EnviarParaContas");
        return !Fechou();
    }
    bool Fechou() const { return !form || form->Fechada(); }
    QString RecPag() {
        return Todas("select concat_ws('|',documento,tipo,valorprevisto,valororiginal,ifnull(valorreal,'-'),"
                     "operador,tipolancamento,empresa) from recpag order by recno");
    }
    QString Caixa() {
        return Todas("select concat_ws('|',documento,valor,numerodocumento,numerocaixa,vendedor) from caixa order by recno");
    }
    void Pagina(QWidget *pagina) { TrocarAba(form->TSForma, form->TSForma->indexOf(pagina)); }
    // A cell of the first line typed and the line saved.
    void Celula(const char *campo, const QString &valor) {
        VoltarAoForm();
        DigitarNaCelula(form->DbgPagar, 0, campo, valor);
        if (valor.isEmpty()) Tecla(form, Qt::Key_Delete);
        Botao("GravarPagar");
    }

    RoteiroMensagens roteiro;
    QPointer<TPagamentoVenda> form;
    QStringList liberacoes;
    bool liberar = false;
};

TEST_F(Pagamento, AbreOsRecebimentosComATabelaVazia) {
    Preparar("insert into `" + banco->nome() + "tmp`." + TabelaTempPagar + " (documento,valorprevisto) values ('X',1)");
    Abrir();
    EXPECT_EQ(form->windowTitle(), "Lançar Recebimentos [OS-00000001/A] [LOJA]");
    EXPECT_TRUE(form->Receber());
    EXPECT_EQ(Linhas(), "");
    EXPECT_EQ(form->ValorTotal->text(), "100,00");
    EXPECT_EQ(form->TSForma->currentWidget(), form->PgaVista);
    EXPECT_EQ(form->DataContagem->text(), "14/03/2025");
    SalvarTela(form, "TPagamentoVenda");
    // Only the instalments page: F2 then only empties the table.
    delete form.data();
    form = new TPagamentoVenda;
    form->SqlOs = "select * from producao where Numero='OS-00000001/A'";
    form->PrepararPagamento("LOJA", "OS-00000001/A", "VENDAS", "", "", "BOLETO", "Pre", "JOAO", "", DataServidor, 0,
                            "", "");
    Mostrar(form);
    EXPECT_EQ(form->TSForma->currentWidget(), form->PgPreDatado);
    EXPECT_FALSE(form->TSForma->isTabVisible(0));
    Tecla(form, Qt::Key_F2);
    EXPECT_EQ(form->TSForma->currentWidget(), form->PgPreDatado);
}

TEST_F(Pagamento, F3NaGradeForaDeUmaBuscaMostraAPrazo) {
    Abrir();
    Preencher(form->CbForma, "DINHEIRO");
    ASSERT_FALSE(Distribuir());
    ClicarCelula(form->DbgPagar, 0, "valorprevisto");
    Tecla(form, Qt::Key_F3);
    EXPECT_EQ(form->TSForma->currentWidget(), form->PgPreDatado);
    EXPECT_EQ(Linhas(), "");
    // A point typed in an edit is the decimal comma.
    Preencher(form->Entrada, "1.1");
    EXPECT_EQ(form->Entrada->text(), "1,1");
}

// Over a modal payment form the look-up lists take the window system's clicks and keys: a
// double click chooses and closes, Esc closes, and none outlives the form.
TEST_F(Pagamento, ListasSobreOFormModalRecebemEntrada) {
    const auto listaAberta = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<TF3ComboSql *>(w); l && l->isVisible()) return QPointer<TF3ComboSql>(l);
        return QPointer<TF3ComboSql>();
    };
    Abrir();
    form->hide();
    form->setWindowModality(Qt::ApplicationModal);
    Mostrar(form);
    // From another field of the page shown, entering the method's edit opens its list.
    ClicarPelaJanela(form->ChequeBanco);
    ClicarPelaJanela(form->CbForma);
    QPointer<TF3ComboSql> lista = listaAberta();
    ASSERT_TRUE(lista);
    ASSERT_TRUE(RecebeEntrada(lista));
    int boleto = -1;
    for (int i = 0; i < lista->Lista->model()->rowCount(); ++i)
        if (TextoCelula(lista->Lista, i, 0) == "BOLETO") boleto = i;
    ASSERT_GE(boleto, 0);
    ClicarDuasVezesPelaJanela(lista->Lista->viewport(),
                              lista->Lista->visualRect(lista->Lista->model()->index(boleto, 0)).center());
    EXPECT_FALSE(lista && lista->isVisible());
    EXPECT_EQ(form->CbForma->text(), "BOLETO");

    VoltarAoForm();
    ClicarPelaJanela(form->CbForma);
    lista = listaAberta();
    ASSERT_TRUE(lista);
    TeclaPelaJanela(lista, Qt::Key_Escape);
    EXPECT_FALSE(lista && lista->isVisible());
    EXPECT_EQ(form->CbForma->text(), "BOLETO");

    VoltarAoForm();
    ClicarPelaJanela(form->CbForma);
    ASSERT_TRUE(listaAberta());
    form->close();
    Processar();
    EXPECT_FALSE(listaAberta());
}

// After the instalments' payment form is chosen the focus moves on to "Centro de Resultado",
// whose list opens as the form becomes the active window again; Enter with nothing typed takes
// the highlighted row.
TEST_F(Pagamento, CentroDeResultadoAbreQuandoOFocoChega) {
    Preparar("create table ccustop (recno int auto_increment primary key, descricao varchar(40), tipox varchar(1))");
    Preparar("insert into ccustop (descricao,tipox) values ('COMPRAS','D'), ('VENDAS','R')");
    Preparar("create table prisec (recno int auto_increment primary key, principal varchar(40), secundario varchar(40))");
    Preparar("create table ccustos (recno int auto_increment primary key, descricao varchar(40), tipox varchar(1))");
    const auto listaAberta = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<TF3ComboSql *>(w); l && l->isVisible()) return QPointer<TF3ComboSql>(l);
        return QPointer<TF3ComboSql>();
    };
    Abrir();
    Pagina(form->PgPreDatado);
    Preencher(form->CbFormaParcela, "BOLETO");
    EXPECT_EQ(form->CbFormaParcela->text(), "BOLETO");
    QPointer<TF3ComboSql> lista = listaAberta();
    ASSERT_TRUE(lista);
    EXPECT_EQ(TextoCelula(lista->Lista, 0, 0), "VENDAS");
    Tecla(lista, Qt::Key_Return);
    EXPECT_EQ(form->CbPrincipal->text(), "VENDAS");
}

TEST_F(Pagamento, AVistaPostaRecebidoComCaixa) {
    Abrir();
    Preencher(form->CbForma, "DINHEIRO");
    ASSERT_FALSE(Distribuir()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Linhas(), "OS-00000001/A-F01|14/03/2025|100.0000|14/03/2025|100.0000|DINHEIRO|Pg a Vista "
                        "Ref.:OS-00000001/A|\n");
    SalvarTela(form, "TPagamentoVenda-AVista");
    ASSERT_FALSE(Postar()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(RecPag(), "OS-00000001/A-F01|4|100.0000|100.0000|100.0000|ANA|NORMAL|LOJA|\n");
    EXPECT_EQ(Caixa(), "OS-00000001/A-F01|100.0000|PRODUTO|a0|BETO|\n");
    EXPECT_TRUE(Fechou());
}

TEST_F(Pagamento, APrazoContadoPorPrazosEComJuros) {
    Abrir();
    Pagina(form->PgPreDatado);
    Preencher(form->CbFormaParcela, "BOLETO");
    Preencher(form->EdQtdeParcelas, "3");
    Preencher(form->EdFrequencia, "30");
    ASSERT_FALSE(Distribuir()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Linhas(),
              "OS-00000001/A-F01|13/04/2025|33.3300|-|-|BOLETO|Pag. Pré, Prestação 01/03 Ref.:OS-00000001/A|\n"
              "OS-00000001/A-F02|13/05/2025|33.3300|-|-|BOLETO|Pag. Pré, Prestação 02/03 Ref.:OS-00000001/A|\n"
              "OS-00000001/A-F03|12/06/2025|33.3400|-|-|BOLETO|Pag. Pré, Prestação 03/03 Ref.:OS-00000001/A|\n");
    EXPECT_EQ(form->Historico->toPlainText(), "Pag. Pré, Prestação 01/03 Ref.:OS-00000001/A");
    SalvarTela(form, "TPagamentoVenda-APrazo");

    // Monthly from 31 January with an entry paid today.
    Preencher(form->Entrada, "10,00");
    Preencher(form->CbFormaEntrada, "DINHEIRO");
    Preencher(form->DataContagem, "31/01/2025");
    Clicar(form->IncrementarMes);
    ASSERT_FALSE(Distribuir()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Linhas(),
              "OS-00000001/A-F01|14/03/2025|10.0000|14/03/2025|10.0000|DINHEIRO|Pag. entrada Ref.:OS-00000001/A|\n"
              "OS-00000001/A-F02|28/02/2025|30.0000|-|-|BOLETO|Pag. Pré, Prestação 02/04 Ref.:OS-00000001/A|\n"
              "OS-00000001/A-F03|31/03/2025|30.0000|-|-|BOLETO|Pag. Pré, Prestação 03/04 Ref.:OS-00000001/A|\n"
              "OS-00000001/A-F04|30/04/2025|30.0000|-|-|BOLETO|Pag. Pré, Prestação 04/04 Ref.:OS-00000001/A|\n");

    // Offsets: an empty P1 does not make the first instalment due on the start date.
    Clicar(form->IncrementarMes);
    form->EdQtdeParcelas->clear();
    Preencher(form->Entrada, "0");
    Preencher(form->DataContagem, "14/03/2025");
    form->P[1]->setText("30");
    ASSERT_FALSE(Distribuir()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Linhas(),
              "OS-00000001/A-F01|13/04/2025|100.0000|-|-|BOLETO|Pag. Pré, Prestação 01/01 Ref.:OS-00000001/A|\n");

    // 3 % a month over the 30 days to 13 April (a month of 30 days).
    Preencher(form->juros, "3");
    ASSERT_FALSE(Distribuir()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Linhas(),
              "OS-00000001/A-F01|13/04/2025|103.0000|-|-|BOLETO|Pag. Pré, Prestação 01/01 Ref.:OS-00000001/A|\n");
}

// A method is a row of its list however it is typed: in the list's search, or into the edit
// once its list is closed. A part takes the first row it begins ("BOL": "BOLETO"); a text no
// row begins is refused naming the field and never reaches the lines or the receivables.
TEST_F(Pagamento, FormaDigitadaSoGuardaUmaLinhaDaLista) {
    const auto listaAberta = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<TF3ComboSql *>(w); l && l->isVisible()) return QPointer<TF3ComboSql>(l);
        return QPointer<TF3ComboSql>();
    };
    Abrir();
    Pagina(form->PgPreDatado);
    Preencher(form->EdQtdeParcelas, "2");
    Preencher(form->EdFrequencia, "30");
    Preencher(form->CbFormaParcela, "ZZZ");
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, [ZZZ] não foi encontrado, escolha um item da lista !!!");
    if (QPointer<TF3ComboSql> lista = listaAberta()) Esc(lista);
    // The list closed with Esc, the keys go into the edit itself.
    const auto semLista = [&] {
        VoltarAoForm();
        if (QApplication::focusWidget() != form->CbFormaParcela) {
            Clicar(form->CbFormaParcela);
            if (QPointer<TF3ComboSql> lista = listaAberta()) Esc(lista);
            VoltarAoForm();
        }
        return QApplication::focusWidget() == form->CbFormaParcela;
    };
    ASSERT_TRUE(semLista());
    Tecla(form, Qt::Key_A, Qt::ControlModifier);
    Digitar(form, "ZZZ");
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, [ZZZ] não foi encontrado em Forma de pag parcelas, escolha um item da lista !!!");
    EXPECT_TRUE(Distribuir());
    EXPECT_EQ(Linhas(), "");
    EXPECT_TRUE(Postar());
    EXPECT_EQ(Valor("select count(*) from recpag where formapagamento='ZZZ'"), "0");
    // A part of a row's name is that row.
    ASSERT_TRUE(semLista());
    Tecla(form, Qt::Key_A, Qt::ControlModifier);
    Digitar(form, "bol");
    ASSERT_FALSE(Distribuir()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(form->CbFormaParcela->text(), "BOLETO");
    EXPECT_TRUE(Linhas().contains("|BOLETO|")) << Linhas().toStdString();
}

TEST_F(Pagamento, PrestacoesEmAbertoComTaxaDaForma) {
    Abrir();
    Pagina(form->PgPreDatado);
    Preencher(form->CbFormaParcela, "CARTAO3");
    Preencher(form->DataContagem, "14/03/2025");
    form->P[0]->setText("30");
    form->P[1]->setText("60");
    form->P[2]->setText("90");
    ASSERT_FALSE(Distribuir()) << roteiro.ultimoTexto().toStdString();
    ASSERT_FALSE(Postar()) << roteiro.ultimoTexto().toStdString();
    // The method's 3 % fee lowers the expected amount; the original and the cash keep the line's.
    EXPECT_EQ(RecPag(), "OS-00000001/A-F01|2|32.3301|33.3300|-|ANA|NORMAL|LOJA|\n"
                        "OS-00000001/A-F02|2|32.3301|33.3300|-|ANA|NORMAL|LOJA|\n"
                        "OS-00000001/A-F03|2|32.3398|33.3400|-|ANA|NORMAL|LOJA|\n");
    EXPECT_EQ(Valor("select historico from recpag order by recno limit 1"),
              "Pag. Pré, Prestação 01/03 Ref.:OS-00000001/A");
    EXPECT_EQ(Caixa(), "OS-00000001/A-F01|33.3300|PRODUTO|a0|BETO|\n"
                       "OS-00000001/A-F02|33.3300|PRODUTO|a0|BETO|\n"
                       "OS-00000001/A-F03|33.3400|PRODUTO|a0|BETO|\n");
}

TEST_F(Pagamento, OrcamentoNaoVaiAoCaixa) {
    Abrir(QStringLiteral("OR-00000007/A"));
    Preencher(form->CbForma, "DINHEIRO");
    ASSERT_FALSE(Distribuir());
    ASSERT_FALSE(Postar()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(RecPag(), "OR-00000007/A-F01|0|100.0000|100.0000|100.0000|ANA|NORMAL|LOJA|\n");
    EXPECT_EQ(Caixa(), "");
}

TEST_F(Pagamento, Cartao) {
    Abrir();
    Pagina(form->PgCartaoPre);
    Preencher(form->NomeCartaoPre, "CARTAO3");
    Preencher(form->NumeroCartaoPre, "1234 12/27");
    form->CartaoP[0]->setText("30");
    form->CartaoP[1]->setText("60");
    form->CartaoP[2]->setText("90");
    ASSERT_FALSE(Distribuir()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Linhas(),
              "OS-00000001/A-F01|13/04/2025|32.3300|-|-|CARTAO3|Ct Pré Parcela 01/03 Ref.:OS-00000001/A|\n"
              "OS-00000001/A-F02|13/05/2025|32.3300|-|-|CARTAO3|Ct Pré Parcela 02/03 Ref.:OS-00000001/A|\n"
              "OS-00000001/A-F03|12/06/2025|32.3400|-|-|CARTAO3|Ct Pré Parcela 03/03 Ref.:OS-00000001/A|\n");
    SalvarTela(form, "TPagamentoVenda-Cartao");
    // The card page skips the sum check: 96,99 against 100,00 is posted.
    ASSERT_FALSE(Postar()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select count(*) from recpag where tipo='2'"), "3");
}

TEST_F(Pagamento, CartaoComEntrada) {
    Abrir();
    Pagina(form->PgCartaoPre);
    Preencher(form->NumeroCartaoPre, "1234 12/27");
    Preencher(form->CartaoPreEntrada, "CREDITO30");
    Preencher(form->ValorEntradaCartao, "100,00");
    ASSERT_FALSE(Distribuir()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Linhas(), "OS-00000001/A-F01|13/04/2025|98.0000|-|-|CREDITO30|Pg Cartão Ref.:OS-00000001/A|\n");

    // An entry on a later date and no offsets: the entry line, then the message and an empty table.
    Preencher(form->ValorEntradaCartao, "20,00");
    Preencher(form->DataEntradaCartao, "20/03/2025");
    EXPECT_TRUE(Distribuir());
    EXPECT_TRUE(roteiro.ultimoTexto().contains("não existe dados em P1,P2,P3")) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Linhas(), "");
}

TEST_F(Pagamento, ContaClientePostaSoOValorDaLinha) {
    Preparar("insert into recpag (documento,cliente,tipo,valorprevisto,valorreal) values ('C.CLIENTE','JOAO','2',40,0)");
    Abrir();
    Pagina(form->PgContaCliente);
    EXPECT_EQ(form->SaldoContaCliente->text(), "40,00");
    Preencher(form->CbFormaCc, "BOLETO");
    ASSERT_FALSE(Distribuir()) << roteiro.ultimoTexto().toStdString();
    SalvarTela(form, "TPagamentoVenda-ContaCliente");
    ASSERT_FALSE(Postar()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(RecPag(), "C.CLIENTE|2|40.0000|0.0000|\nC.CLIENTE|2|100.0000|100.0000|-|ANA|NORMAL|LOJA|\n");
    EXPECT_EQ(Caixa(), "C.CLIENTE|100.0000|PRODUTO|a0|BETO|\n");
}

TEST_F(Pagamento, SomaDasLinhasContraOTotal) {
    Abrir();
    Pagina(form->PgPreDatado);
    Preencher(form->CbFormaParcela, "BOLETO");
    ASSERT_FALSE(Distribuir()) << roteiro.ultimoTexto().toStdString();
    auto valor = [this](const char *v) { Celula("valorprevisto", v); };
    valor("99,99");
    EXPECT_TRUE(Postar());
    EXPECT_TRUE(roteiro.ultimoTexto().contains("é =99,99 e está menor do que o valor total da nota que é = 100,00"))
        << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(RecPag(), "");
    EXPECT_FALSE(Fechou());
    valor("100,01");
    ASSERT_FALSE(Postar()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(RecPag(), "OS-00000001/A-F01|2|100.0100|100.0100|-|ANA|NORMAL|LOJA|\n");
}

// Distributed lines are typed data until F8 posts them: every way off asks first; "Sim" posts
// them as F8 does, "Não" drops them, Esc on the question keeps the form and its lines.
TEST_F(Pagamento, SairComLinhasDistribuidasPerguntaAntes) {
    struct Caso {
        const char *saida, *resposta;
        bool fecha, postado;
    };
    const Caso casos[] = {
        {"SaidaPagamento", "CANCELAR", false, false},
        {"SaidaPagamento", "NAO", true, false},
        {"SaidaPagamento", "SIM", true, true},
        {"Esc", "CANCELAR", false, false},
        {"Esc", "NAO", true, false},
        {"Esc", "SIM", true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.saida) + " " + c.resposta);
        Preparar("delete from recpag");
        Preparar("delete from caixa");
        Preparar("delete from producao");
        Abrir();
        Preencher(form->CbForma, "DINHEIRO");
        ASSERT_FALSE(Distribuir()) << roteiro.ultimoTexto().toStdString();
        const QString linhas = Linhas();
        ASSERT_FALSE(linhas.isEmpty());
        roteiro.respostas = {c.resposta};
        const qsizetype antes = roteiro.mostradas.size();
        if (QLatin1String(c.saida) == QLatin1String("Esc")) Esc(form);
        else Botao(c.saida);
        ASSERT_GT(roteiro.mostradas.size(), antes);
        EXPECT_EQ(roteiro.mostradas.at(antes).codigoEspecial, CodigoPerguntaGravar);
        EXPECT_EQ(Fechou(), c.fecha);
        EXPECT_EQ(RecPag(), c.postado ? "OS-00000001/A-F01|4|100.0000|100.0000|100.0000|ANA|NORMAL|LOJA|\n" : "");
        if (!c.fecha) { EXPECT_EQ(Linhas(), linhas); }
        delete form.data();
    }
    // Esc over a line being typed asks about that line alone: "Não" drops the typing, the form
    // stays with its lines.
    Preparar("delete from producao");
    Abrir();
    Preencher(form->CbForma, "DINHEIRO");
    ASSERT_FALSE(Distribuir()) << roteiro.ultimoTexto().toStdString();
    const QString linhas = Linhas();
    DigitarNaCelula(form->DbgPagar, 0, "valorprevisto", "50");
    ClicarCelula(form->DbgPagar, 0, "datavencimento");  // the value handed to the line, not saved
    roteiro.respostas = {QStringLiteral("NAO")};
    const qsizetype perguntas = roteiro.mostradas.size();
    Esc(form);
    ASSERT_GT(roteiro.mostradas.size(), perguntas);
    EXPECT_EQ(roteiro.mostradas.last().codigoEspecial, CodigoPerguntaGravar);
    EXPECT_FALSE(Fechou());
    EXPECT_EQ(Linhas(), linhas);
    delete form.data();
    // Nothing distributed: the form closes at once.
    Preparar("delete from producao");
    Abrir();
    const qsizetype antes = roteiro.mostradas.size();
    Botao("SaidaPagamento");
    EXPECT_TRUE(Fechou());
    EXPECT_EQ(roteiro.mostradas.size(), antes);
}

// Only the instalments' offsets and method typed, nothing distributed yet: "Sair" asks too.
// "Sim" distributes and posts them as F7 and F8 do, "Não" closes with nothing posted,
// "Cancelar" keeps the form and what was typed.
TEST_F(Pagamento, SairComPrazosDigitadosPerguntaAntes) {
    const struct {
        const char *resposta;
        bool fecha;
        const char *postado;
    } casos[] = {
        {"CANCELAR", false, ""},
        {"NAO", true, ""},
        {"SIM", true,
         "OS-00000001/A-F01|2|33.3300|33.3300|-|ANA|NORMAL|LOJA|\n"
         "OS-00000001/A-F02|2|33.3300|33.3300|-|ANA|NORMAL|LOJA|\n"
         "OS-00000001/A-F03|2|33.3400|33.3400|-|ANA|NORMAL|LOJA|\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.resposta);
        Preparar("delete from recpag");
        Preparar("delete from producao");
        Abrir();
        Pagina(form->PgPreDatado);
        Preencher(form->P[0], "30");
        Preencher(form->P[1], "60");
        Preencher(form->P[2], "90");
        Preencher(form->CbFormaParcela, "BOLETO");
        roteiro.respostas = {c.resposta};
        const qsizetype antes = roteiro.mostradas.size();
        Botao("SaidaPagamento");
        Processar();
        ASSERT_GT(roteiro.mostradas.size(), antes);
        EXPECT_EQ(roteiro.mostradas.at(antes).codigoEspecial, CodigoPerguntaGravar);
        EXPECT_EQ(Fechou(), c.fecha);
        EXPECT_EQ(RecPag(), c.postado);
        if (!c.fecha) {
            EXPECT_EQ(form->P[2]->text(), "90");
            EXPECT_EQ(form->CbFormaParcela->text(), "BOLETO");
        }
        delete form.data();
    }
}

TEST_F(Pagamento, RecusasDaPostagemNaoGravamNada) {
    // An exceeded credit limit whose release is refused; a customer that is not registered.
    Preparar("update cliente set LimiteCredito=50");
    Abrir();
    Pagina(form->PgPreDatado);
    Preencher(form->CbFormaParcela, "BOLETO");
    ASSERT_FALSE(Distribuir());
    EXPECT_TRUE(Postar());
    EXPECT_EQ(liberacoes, QStringList{"Libera Limite Estourado/caixaliberalimite"});
    EXPECT_TRUE(roteiro.ultimoTexto().contains("estoura o limite de crédito disponível [50,00]"))
        << roteiro.ultimoTexto().toStdString();
    Preparar("update cliente set fantasia='JOAO SILVA'");
    liberar = true;
    EXPECT_TRUE(Postar());
    EXPECT_TRUE(roteiro.ultimoTexto().contains("O Cliente [JOAO] não foi encontrado")) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(RecPag(), "");
    EXPECT_EQ(Caixa(), "");
}

TEST_F(Pagamento, FalhaNaGravacaoNaoDeixaMeiaPostagem) {
    Abrir();
    Preencher(form->CbForma, "DINHEIRO");
    ASSERT_FALSE(Distribuir());
    // Without transactions the receivable already written is taken back.
    Preparar("alter table recpag engine=MyISAM");
    Preparar("drop table caixa");
    EXPECT_TRUE(Postar());
    ASSERT_FALSE(roteiro.mostradas.isEmpty());
    EXPECT_EQ(roteiro.mostradas.last().tipo, "ERRO");
    EXPECT_EQ(RecPag(), "");
    EXPECT_FALSE(Fechou());
}

// A write refused at any step of the posting leaves no receivable and no cash row, and the
// message says so; without transactions (MyISAM) the rows written are taken back by hand.
TEST_F(Pagamento, FalhaEmQualquerPassoNaoDeixaNada) {
    const struct {
        const char *tabela;
        int n;
        bool myisam;
    } casos[] = {{"recpag", 1, false}, {"caixa", 1, false}, {"recpag", 3, false}, {"caixa", 3, false},
                 {"caixa", 3, true}};
    Abrir();
    Pagina(form->PgPreDatado);
    Preencher(form->CbFormaParcela, "BOLETO");
    Preencher(form->EdQtdeParcelas, "3");
    Preencher(form->EdFrequencia, "30");
    ASSERT_FALSE(Distribuir()) << roteiro.ultimoTexto().toStdString();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + std::to_string(c.n) + (c.myisam ? " MyISAM" : ""));
        for (const char *t : {"recpag", "caixa"})
            Preparar(QString("alter table ") + t + " engine=" + (c.myisam ? "MyISAM" : "InnoDB"));
        {
            FalhaEscrita falha(banco->conexao(), c.tabela, "insert", c.n);
            EXPECT_TRUE(Postar());
        }
        EXPECT_EQ(RecPag(), "");
        EXPECT_EQ(Caixa(), "");
        EXPECT_EQ(roteiro.mostradas.last().tipo, "ERRO");
        EXPECT_TRUE(roteiro.ultimoTexto().startsWith("ANA, os pagamentos não foram lançados (")) << roteiro.ultimoTexto().toStdString();
        EXPECT_TRUE(roteiro.ultimoTexto().endsWith(", nada foi alterado. Tente novamente !!!"));
        EXPECT_FALSE(Fechou());
    }
}

// The type of a line follows its paid value; the value and the date are written only together.
TEST_F(Pagamento, LinhaPagaSemDataEntraComoRecebida) {
    Abrir();
    Pagina(form->PgPreDatado);
    Preencher(form->CbFormaParcela, "BOLETO");
    Preencher(form->EdQtdeParcelas, "2");
    Preencher(form->EdFrequencia, "30");
    ASSERT_FALSE(Distribuir()) << roteiro.ultimoTexto().toStdString();
    Preparar("update `" + banco->nome() + "tmp`." + TabelaTempPagar +
             " set valorreal=valorprevisto where documento like '%-F01'");
    ASSERT_FALSE(Postar()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Todas("select documento,tipo,ifnull(valorreal,'-'),ifnull(datapagamento,'-') from recpag order by recno"),
              "OS-00000001/A-F01|4|-|-|\nOS-00000001/A-F02|2|-|-|\n");
}

TEST_F(Pagamento, PagamentoAFornecedor) {
    Preparar("insert into fornec (fantasia) values ('ACME')");
    Preparar("insert into producao (numero,empresa,cliente,total,descontototal,data,tipo) values "
             "('CP-00000003/A','LOJA','ACME',50,0,'2025-03-14','2')");
    form = new TPagamentoVenda;
    form->SqlOs = "select * from producao where Numero='CP-00000003/A'";
    form->PrepararPagamento("LOJA", "CP-00000003/A", "COMPRAS", "INSUMOS", "CX-01", "DINHEIRO", "", "ACME", "",
                            DataServidor, 0, "", "");
    Mostrar(form);
    EXPECT_FALSE(form->Receber());
    EXPECT_EQ(form->windowTitle(), "Lançar Pagamento [CP-00000003/A] [LOJA]");
    ASSERT_FALSE(Distribuir()) << roteiro.ultimoTexto().toStdString();
    Preparar("update fornec set fantasia='ACME SA'");
    EXPECT_TRUE(Postar());
    EXPECT_TRUE(roteiro.ultimoTexto().contains("O Fornecedor [ACME] não foi encontrado")) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(RecPag(), "");
    Preparar("update fornec set fantasia='ACME'");
    ASSERT_FALSE(Postar()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(RecPag(), "CP-00000003/A-F01|3|50.0000|50.0000|50.0000|ANA|NORMAL|LOJA|\n");
    EXPECT_EQ(Caixa(), "");
}

TEST_F(Pagamento, RegrasDaLinha) {
    Abrir();
    Pagina(form->PgPreDatado);
    Preencher(form->CbFormaParcela, "BOLETO");
    ASSERT_FALSE(Distribuir());
    const struct {
        const char *campo, *valor;
        const char *recusa;  // "" = accepted
    } casos[] = {
        {"conciliado", "SIM", "conciliado (Sim) tem que ter data de pagamento"},
        {"conciliado", "TALVEZ", "conciliado tem que ser (Sim ou Não)"},
        {"valorprevisto", "0", "o valor previsto não pode ficar zerado"},
        {"datavencimento", "", "a data de vencimento não pode ficar em branco"},
        {"clienteconta", "FECHADA", "conta corrente não cadastrada"},
        {"clienteconta", "CX-01", ""},
    };
    const QString linhasAntes = Linhas();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        roteiro.mostradas.clear();
        if (QLatin1String(c.campo) == "clienteconta") {
            // The account comes from the F3 look-up, which writes it into the line so.
            form->PagarTmp->Edit();
            form->PagarTmp->FieldByName(c.campo)->SetValue(c.valor);
            Botao("GravarPagar");
        } else {
            Celula(c.campo, c.valor);
        }
        const bool recusou = !roteiro.mostradas.isEmpty();
        EXPECT_EQ(recusou, *c.recusa != 0) << roteiro.ultimoTexto().toStdString();
        if (*c.recusa) {
            EXPECT_TRUE(roteiro.ultimoTexto().contains(c.recusa)) << roteiro.ultimoTexto().toStdString();
            EXPECT_EQ(Linhas(), linhasAntes);  // nothing written
        }
        if (recusou) Esc(form);
    }
    // Typing an account is refused (F3 chooses it); clearing it is accepted.
    roteiro.mostradas.clear();
    Celula("clienteconta", "OUTRA");
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, use a tecla F3 para escolher !!!.");
    EXPECT_EQ(TextoCelula(form->DbgPagar, 0, "clienteconta"), "CX-01");  // as the look-up left it
    roteiro.mostradas.clear();
    Celula("clienteconta", "");
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
    // Money due today is paid when saved; a line due on Saturday 31 May moves to Monday.
    mudadiautil = true;
    roteiro.respostas = QStringList{"SIM"};
    DigitarNaCelula(form->DbgPagar, 0, "formapagamento", "dinheiro");
    DigitarNaCelula(form->DbgPagar, 0, "datavencimento", "14/03/2025");
    Botao("GravarPagar");
    Botao("Incluir");
    DigitarNaCelula(form->DbgPagar, 1, "datavencimento", "31/05/2025");
    DigitarNaCelula(form->DbgPagar, 1, "valorprevisto", "5");
    Botao("GravarPagar");
    EXPECT_EQ(Linhas(), "OS-00000001/A-F01|14/03/2025|100.0000|14/03/2025|100.0000|DINHEIRO|Pag. pré datado "
                        "Ref.:OS-00000001/A|\n"
                        "OS-00000001/A-F02|02/06/2025|5.0000|-|-|\n");
}

// The line's method is one of the methods F3 lists: off the list it is refused as it is typed,
// the line keeping its own; the first letters of one take it whole.
TEST_F(Pagamento, FormaDaLinhaSoUmaDaLista) {
    RecusasComoMensagens naTela;
    Abrir();
    Pagina(form->PgPreDatado);
    Preencher(form->CbFormaParcela, "BOLETO");
    ASSERT_FALSE(Distribuir());
    const struct {
        const char *digitado, *recusa, *guardada;
    } casos[] = {
        {"ZZZ", "'ZZZ' não é um valor válido para Forma Pagamento [ F3 ]: não está na lista.", "BOLETO"},
        {"din", "", "DINHEIRO"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        roteiro.mostradas.clear();
        Celula("formapagamento", c.digitado);
        EXPECT_EQ(roteiro.ultimoTexto(), QString::fromUtf8(c.recusa));
        if (*c.recusa) Esc(form);
        EXPECT_EQ(TextoCelula(form->DbgPagar, 0, "formapagamento"), c.guardada);
    }
}

TEST_F(Pagamento, Descontos) {
    DescontoMaximo = 10;
    Abrir();
    PreencherESair(form->DbDesconto, "15,00");
    EXPECT_EQ(liberacoes, QStringList{"Liberação de Desconto/Supervisor"});
    EXPECT_TRUE(roteiro.ultimoTexto().contains("máximo permitido na configuração que é de (10,00 %)"));
    EXPECT_DOUBLE_EQ(form->TotalDocumento(), 100);
    EXPECT_EQ(Valor("select concat(total,'|',descontototal) from producao"), "100.0000|0.0000");
    liberar = true;
    PreencherESair(form->DbDesconto, "15,00");
    EXPECT_DOUBLE_EQ(form->TotalDocumento(), 85);
    EXPECT_EQ(Valor("select concat(total,'|',descontototal) from producao"), "85.0000|15.0000");

    // "Realizar" with 10 % on a line of 99,99: paid 90,00.
    Pagina(form->PgPreDatado);
    Preencher(form->CbFormaParcela, "BOLETO");
    ASSERT_FALSE(Distribuir());
    Celula("valorprevisto", "99,99");
    Botao("RealizarPagar");
    Preencher(form->PercentualDescontoLinha, "10");
    Botao("PagamentoDescontoSiga");
    EXPECT_EQ(Valor("select valorreal from `" + banco->nome() + "tmp`." + TabelaTempPagar), "90");
}

}  // namespace

// A mouse button pressed on a control.
static void Clique(QWidget *controle, Qt::MouseButton botao) {
    ClicarEm(controle, QPoint(2, 2), botao);
}

// Enter and Tab inside the grid, with and without a cell being edited, on the shown form.
TEST_F(Pagamento, EnterETabNaGrade) {
    Abrir();
    Preencher(form->CbForma, "DINHEIRO");
    ASSERT_FALSE(Distribuir());
    QTableView *grade = form->DbgPagar;
    ASSERT_EQ(grade->model()->columnCount(), 11);
    const struct {
        int coluna;
        Qt::Key tecla;
        int depois;        // the grid's column afterwards
        QWidget *foco;     // the control that has the focus afterwards
    } casos[] = {
        {0, Qt::Key_Return, 1, grade},
        {9, Qt::Key_Enter, 10, grade},             // the tenth column still moves on
        {10, Qt::Key_Return, 10, form->Historico},  // after the tenth: the memo
        {8, Qt::Key_Tab, 0, form->DataEmissao},    // the ninth: the emission date, back to the first
        {2, Qt::Key_Tab, 3, grade},                // elsewhere Tab is the grid's own
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna);
        // Leaving the memo brings the grid back to its first column: the grid is entered first.
        ClicarCelula(grade, 0, 0);
        ClicarCelula(grade, 0, c.coluna);
        Tecla(form, c.tecla);
        EXPECT_EQ(grade->currentIndex().column(), c.depois);
        EXPECT_EQ(form->focusWidget(), c.foco);
    }
    // Enter in a cell being edited writes the cell and moves on.
    QPointer<QWidget> aberto = DigitarNaCelula(grade, 0, "valorprevisto", "55");
    ASSERT_TRUE(aberto);
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(grade->currentIndex().column(), 3);
    EXPECT_EQ(form->PagarTmp->FieldByName("valorprevisto")->AsFloat(), 55);
    EXPECT_TRUE(!aberto || !aberto->isVisible());  // the editor closed
}

// A right click asks for the help of the control clicked; the calendar picture fills the
// count start date.
TEST_F(Pagamento, AjudaDoControleECalendario) {
    Abrir();
    QStringList topicos;
    const auto anterior = ServicosEntrada().abrirAjuda;
    ServicosEntrada().abrirAjuda = [&](const QString &topico, const QString &) { topicos << topico; };
    Clique(form->DbgPagar->viewport(), Qt::RightButton);
    Clique(form->DataEmissao, Qt::RightButton);
    Clique(form->DataEmissao, Qt::LeftButton);
    ServicosEntrada().abrirAjuda = anterior;
    EXPECT_EQ(topicos, QStringList({"DbgPagar", "DataEmissao"}));

    Pagina(form->PgPreDatado);
    QDate aberta;
    const auto executor = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *c = qobject_cast<TCalendario *>(f);
        if (!c) return int(QDialog::Rejected);
        aberta = c->Data();
        c->CalendarioData->setSelectedDate(QDate(2025, 4, 10));
        c->BtOk->click();
        return c->result();
    });
    Clicar(form->Image8);
    ui::ZvForm::DefinirExecutorModal(executor);
    EXPECT_EQ(aberta, QDate(2025, 3, 14));  // the server date
    EXPECT_EQ(form->DataContagem->text(), "10/04/2025");
}

// The buttons take their pictures from the program's folder when they are there.
TEST_F(Pagamento, FigurasDosBotoes) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QDir(pasta.path()).mkpath("btn");
    QDir(pasta.path()).mkpath("bmp");
    QImage figura(16, 16, QImage::Format_RGB32);
    figura.fill(Qt::red);
    for (const char *arquivo : {"btn/peqsair1.png", "btn/peqsair2.jpg", "bmp/siga.bmp"})
        ASSERT_TRUE(figura.save(pasta.path() + "/" + arquivo)) << arquivo;
    const QString unidade = UnidadeSistema, sistema = PastaSistema;
    UnidadeSistema.clear();
    PastaSistema = pasta.path();
    form = new TPagamentoVenda;
    UnidadeSistema = unidade;
    PastaSistema = sistema;
    EXPECT_FALSE(form->SaidaPagamento->icon().isNull());
    EXPECT_FALSE(form->SigaPagamento->icon().isNull());
    EXPECT_FALSE(form->EnviarParaContas->icon().isNull());
    // No picture: the caption stays.
    EXPECT_TRUE(form->Calculadora->icon().isNull());
    EXPECT_EQ(form->Calculadora->text(), "Calculadora");
    EXPECT_EQ(form->SaidaPagamento->toolTip(), "Sair");
}

// A field emptied as the user does it: everything selected, then Delete.
static void Apagar(QWidget *campo) {
    Tecla(campo, Qt::Key_A, Qt::ControlModifier);
    Tecla(campo, Qt::Key_Delete);
}

// A field clicked, its text replaced by typing, and left with a click on another control.
static void DigitarESair(QWidget *campo, const QString &texto, QWidget *proximo) {
    Clicar(campo);
    Apagar(campo);
    Digitar(campo, texto);
    Clicar(proximo);
}

namespace {

// The discount above the maximum asks the supervisor whether typed as money or as a
// percentage, and once for the amount released, however often the fields are left.
TEST_F(Pagamento, DescontoLiberadoUmaVezEmValorOuPercentual) {
    DescontoMaximo = 10;
    Abrir();
    Mostrar(form);
    // 50 % by the percentage: refused, nothing changes; released, the total halves.
    DigitarESair(form->DescontoPercentual, "50", form->DataEmissao);
    EXPECT_EQ(liberacoes, QStringList{"Liberação de Desconto/Supervisor"});
    EXPECT_EQ(Valor("select concat(total,'|',descontototal) from producao"), "100.0000|0.0000");
    EXPECT_EQ(form->DescontoPercentual->text(), "0,00");
    liberar = true;
    DigitarESair(form->DescontoPercentual, "50", form->DataEmissao);
    EXPECT_EQ(liberacoes.size(), 2);
    EXPECT_EQ(Valor("select concat(total,'|',descontototal) from producao"), "50.0000|50.0000");
    // Passing through the money field again does not ask again.
    for (int vez = 0; vez < 2; ++vez) {
        Clicar(form->DbDesconto);
        Clicar(form->DataEmissao);
    }
    EXPECT_EQ(liberacoes.size(), 2);
    EXPECT_EQ(Valor("select concat(total,'|',descontototal) from producao"), "50.0000|50.0000");
    EXPECT_EQ(form->DbDesconto->text(), "50,00");
    // A larger discount asks again; a smaller one does not.
    DigitarESair(form->DbDesconto, "60,00", form->DataEmissao);
    EXPECT_EQ(liberacoes.size(), 3);
    DigitarESair(form->DbDesconto, "20,00", form->DataEmissao);
    EXPECT_EQ(liberacoes.size(), 3);
    EXPECT_EQ(Valor("select concat(total,'|',descontototal) from producao"), "80.0000|20.0000");
}

// What leaving a field does: the emission date checks the entry date (a blank one passes),
// the card's entry value is copied formatted to the instalments page, that one is formatted,
// and the history memo posts the line and goes back to the grid's first column.
TEST_F(Pagamento, SaidaDosCampos) {
    Abrir();
    Mostrar(form);
    const struct {
        QWidget *pagina;
        QLineEdit *campo;
        const char *texto;
        QLineEdit *confere;
        const char *depois;
    } casos[] = {
        {form->PgCartaoPre, form->ValorEntradaCartao, "1234,5", form->Entrada, "1.234,50"},
        {form->PgPreDatado, form->Entrada, "12,5", form->Entrada, "12,50"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo->objectName().toStdString());
        Pagina(c.pagina);
        DigitarESair(c.campo, c.texto, form->DataEmissao);
        EXPECT_EQ(c.confere->text(), c.depois);
    }
    // An impossible entry date is named when the emission date is left; a cleared one is blank.
    Pagina(form->PgPreDatado);
    Preencher(form->DataEntrada, "31022025");  // the mask puts the bars
    Clicar(form->DataEmissao);
    Clicar(form->DbDesconto);
    // The date field's own refusal keeps the focus in it and says so each time it is left; the
    // screen's rule names it as "Primeiro Pagamento".
    bool nomeada = false;
    for (const auto &m : roteiro.mostradas) nomeada = nomeada || m.texto.contains("a data do Primeiro Pagamento está Incorreta");
    EXPECT_TRUE(nomeada) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(form->focusWidget(), form->DataEntrada);
    Apagar(form->DataEntrada);
    const auto antes = roteiro.mostradas.size();
    Clicar(form->DataEmissao);
    Clicar(form->DbDesconto);
    EXPECT_EQ(roteiro.mostradas.size(), antes) << roteiro.ultimoTexto().toStdString();

    // The memo: typed, left for the total; the line holds it and the grid is on its first column.
    Pagina(form->PgaVista);
    Preencher(form->CbForma, "DINHEIRO");
    Botao("SigaPagamento");
    ASSERT_EQ(form->PagarTmp->RecordCount(), 1) << roteiro.ultimoTexto().toStdString();
    QTableView *grade = form->DbgPagar;
    ClicarCelula(grade, 0, 3);
    DigitarESair(form->Historico, "Pago no balcao", form->DbDesconto);
    EXPECT_EQ(Valor("select historico from `" + banco->nome() + "tmp`." + TabelaTempPagar), "Pago no balcao");
    EXPECT_EQ(grade->currentIndex().column(), 0);
}

// A cleared entry date is blank, not a wrong date; an entry dated later stays to be received
// in the offsets mode as in the counted one.
TEST_F(Pagamento, DataDeEntradaEmBrancoEEntradaFutura) {
    Abrir();
    Mostrar(form);
    Pagina(form->PgPreDatado);
    Preencher(form->CbFormaParcela, "BOLETO");
    Preencher(form->P[0], "30");
    const struct {
        const char *entrada, *data;  // data empty: the field cleared
        const char *linhas;
    } casos[] = {
        {"0", "", "OS-00000001/A-F01|13/04/2025|100.0000|-|-|BOLETO|Pag. Pré, Prestação 01/01 Ref.:OS-00000001/A|\n"},
        {"10", "20/03/2025",
         "OS-00000001/A-F01|20/03/2025|10.0000|-|-|DINHEIRO|Pag. entrada, Ref.:OS-00000001/A|\n"
         "OS-00000001/A-F02|13/04/2025|90.0000|-|-|BOLETO|Pag. Pré, Prestação 02/02 Ref.:OS-00000001/A|\n"},
        {"10", "14/03/2025",
         "OS-00000001/A-F01|14/03/2025|10.0000|14/03/2025|10.0000|DINHEIRO|Pag. à vista entrada Ref.:OS-00000001/A|\n"
         "OS-00000001/A-F02|13/04/2025|90.0000|-|-|BOLETO|Pag. Pré, Prestação 02/02 Ref.:OS-00000001/A|\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.data);
        Preencher(form->Entrada, c.entrada);
        Preencher(form->CbFormaEntrada, "DINHEIRO");
        Preencher(form->DataEntrada, QString(c.data).remove('/'));  // the mask puts the bars
        roteiro.mostradas.clear();
        Botao("SigaPagamento");
        EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(Linhas(), c.linhas);
    }
}

}  // namespace

namespace {

// The payment form's keys as the user presses them on a line clicked in the grid: with the grid
// focused, with a cell being typed, and after each page switch. F3 on a look-up column and F5
// keep every line and what was typed; F3 elsewhere on the grid empties the table and shows the
// instalments, as the keys' rule says; Ins adds a line after the others.
TEST_F(Pagamento, TeclasDaGradeNaLinhaClicada) {
    Abrir();
    Mostrar(form);
    QTableView *grade = form->DbgPagar;
    QStringList buscas;  // the look-ups opened, by title
    const auto executor = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        if (auto *busca = qobject_cast<TF3AjudaSql *>(f)) {
            buscas << busca->windowTitle();
            Mostrar(busca);
            Clicar(busca->EditF2);
            Digitar(busca, "DINHEIRO");
            Tecla(busca, Qt::Key_Return);
        }
        return f->result();
    });
    // The page's lines, spread with F7 after clicking the page's tab.
    const auto distribuir = [&](QWidget *pagina) {
        TrocarAba(form->TSForma, form->TSForma->indexOf(pagina));
        Preencher(form->CbForma, "BOLETO");
        Preencher(form->CbFormaParcela, "BOLETO");
        Preencher(form->EdQtdeParcelas, "3");
        Preencher(form->EdFrequencia, "30");
        Clicar(form->DataEmissao);
        Tecla(form, Qt::Key_F7);
        return grade->model()->rowCount();
    };
    enum Modo { Grade, Editor };
    const struct {
        const char *nome;
        Modo modo;
        const char *coluna;
        int tecla;
        int linhasDepois;  // -1: as many as before; -2: one more
        bool prazo;        // the instalments page afterwards
        const char *busca, *celula;  // the look-up opened; the clicked cell's text afterwards
    } casos[] = {
        {"F3 na forma", Grade, "formapagamento", Qt::Key_F3, -1, false, "Formas de Pagamento", "DINHEIRO"},
        {"F3 digitando a forma", Editor, "formapagamento", Qt::Key_F3, -1, false, "Formas de Pagamento", "DINHEIRO"},
        {"F5 na grade", Grade, "valorprevisto", Qt::Key_F5, -1, false, "", nullptr},
        {"F5 digitando o valor", Editor, "valorprevisto", Qt::Key_F5, -1, false, "", "55"},
        {"Ins", Grade, "valorprevisto", Qt::Key_Insert, -2, false, "", nullptr},
        {"F3 fora de uma busca", Grade, "valorprevisto", Qt::Key_F3, 0, true, "", nullptr},
    };
    for (QWidget *pagina : {form->PgPreDatado, form->PgaVista}) {
        for (const auto &c : casos) {
            SCOPED_TRACE(pagina->objectName().toStdString() + ": " + c.nome);
            const int linhas = distribuir(pagina);
            ASSERT_GT(linhas, 0) << roteiro.ultimoTexto().toStdString();
            const int linha = linhas - 1;  // the last line, not where the table's cursor stood
            buscas.clear();
            if (c.modo == Grade) ClicarCelula(grade, linha, c.coluna);
            else DigitarNaCelula(grade, linha, c.coluna, c.celula == QStringLiteral("55") ? "55" : "DIN");
            Tecla(form, c.tecla);
            const int esperadas = c.linhasDepois == -1 ? linhas : c.linhasDepois == -2 ? linhas + 1 : c.linhasDepois;
            EXPECT_EQ(grade->model()->rowCount(), esperadas);
            EXPECT_EQ(form->TSForma->currentWidget(), c.prazo ? form->PgPreDatado : pagina);
            EXPECT_EQ(buscas.join(','), c.busca);
            if (c.celula) {
                if (QWidget *editor = EditorAberto(grade)) {
                    EXPECT_EQ(TextoControle(editor), c.celula);
                    Tecla(form, Qt::Key_Return);
                }
                EXPECT_TRUE(TextoCelula(grade, linha, c.coluna).startsWith(c.celula))
                    << TextoCelula(grade, linha, c.coluna).toStdString();
                for (int outra = 0; outra < linha; ++outra)
                    EXPECT_FALSE(TextoCelula(grade, outra, c.coluna).startsWith(c.celula)) << outra;
            }
        }
    }
    ui::ZvForm::DefinirExecutorModal(executor);
}

// "&Excluir" and "Realizar" act on the line the user clicked.
TEST_F(Pagamento, ExcluirERealizarNaLinhaClicada) {
    Abrir();
    Mostrar(form);
    QTableView *grade = form->DbgPagar;
    TrocarAba(form->TSForma, form->TSForma->indexOf(form->PgPreDatado));
    Preencher(form->CbFormaParcela, "BOLETO");
    Preencher(form->EdQtdeParcelas, "3");
    Preencher(form->EdFrequencia, "30");
    ClicarBotao(form, "F7 Distribuir");
    ASSERT_EQ(grade->model()->rowCount(), 3) << roteiro.ultimoTexto().toStdString();
    ClicarCelula(grade, 2, "valorprevisto");
    ClicarBotao(form, "&Excluir");
    EXPECT_EQ(Todas("select documento from `" + banco->nome() + "tmp`." + TabelaTempPagar + " order by recno"),
              "OS-00000001/A-F01|\nOS-00000001/A-F02|\n");
    ClicarCelula(grade, 1, "valorprevisto");
    ClicarBotao(form, "Realizar");
    Clicar(form->PercentualDescontoLinha);
    Digitar(form, "10");
    ClicarBotao(form, "PagamentoDescontoSiga");
    EXPECT_EQ(Todas("select concat(documento,'|',ifnull(valorreal,'-')) from `" + banco->nome() + "tmp`." +
                    TabelaTempPagar + " order by recno"),
              "OS-00000001/A-F01|-|\nOS-00000001/A-F02|30.0000|\n");
}

}  // namespace

// What the user chose in a page's list, and what he typed before "Salvar" (which keeps only the
// grid's line), is still his: the way out asks, and its "Sim" posts it.
TEST_F(Pagamento, OQueSeEscolheOuSalvaNaPaginaPerguntaAoSair) {
    Preparar("insert into formapag (descricao,administracao,dias) values ('AMERICAN',0,30)");
    const struct {
        const char *caso;
        bool salvar;
        const char *postado;
    } casos[] = {
        {"forma escolhida na lista", false, "OS-00000001/A-F01|AMERICAN||\n"},
        {"cheque digitado e Salvar", true, "OS-00000001/A-F01|DINHEIRO|CHQ 77 D'Ávila|\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar("delete from recpag");
        Preparar("delete from producao");
        Abrir();
        Pagina(form->PgaVista);
        if (c.salvar) {
            Preencher(form->ChequeBanco, "CHQ 77 D'Ávila");
            Botao("GravarPagar");
        } else {
            Preencher(form->CbForma, "AMER");
        }
        roteiro.respostas = {"SIM"};
        const qsizetype antes = roteiro.mostradas.size();
        Botao("SaidaPagamento");
        Processar();
        ASSERT_GT(roteiro.mostradas.size(), antes);
        EXPECT_EQ(roteiro.mostradas.at(antes).codigoEspecial, CodigoPerguntaGravar);
        EXPECT_TRUE(Fechou());
        EXPECT_EQ(Todas("select concat_ws('|',documento,formapagamento,numerodocumento) from recpag"), c.postado);
        delete form.data();
    }
}

// A discount beyond the document's worth would leave a negative total: refused, the document
// kept as it was.
TEST_F(Pagamento, DescontoMaiorQueOTotalRecusado) {
    const struct {
        QLineEdit *TPagamentoVenda::*campo;
        const char *digitado;
    } casos[] = {{&TPagamentoVenda::DbDesconto, "150,00"}, {&TPagamentoVenda::DescontoPercentual, "150"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        Preparar("delete from producao");
        Abrir();
        PreencherESair(form->*c.campo, c.digitado);
        EXPECT_EQ(roteiro.ultimoTexto(), "ANA, o desconto não pode ser maior que o valor total do documento !!!");
        EXPECT_DOUBLE_EQ(form->TotalDocumento(), 100);
        EXPECT_EQ(Valor("select concat(total,'|',descontototal) from producao"), "100.0000|0.0000");
        delete form.data();
    }
}

// The memo is the current line's history: typed with no line it would be dropped by the
// distribution; with a line it is that line's.
TEST_F(Pagamento, HistoricoSoComUmaLinha) {
    Abrir();
    Pagina(form->PgaVista);
    const auto digitar = [&](const QString &texto) {
        VoltarAoForm();
        Clicar(form->Historico);
        Digitar(form, texto);
        Clicar(form->DataEmissao);
    };
    digitar("Sem linha");
    EXPECT_EQ(form->Historico->toPlainText(), "");
    Preencher(form->CbForma, "DINHEIRO");
    ASSERT_FALSE(Distribuir());
    digitar(" 50% D'Ávila");
    EXPECT_EQ(Linhas(), "OS-00000001/A-F01|14/03/2025|100.0000|14/03/2025|100.0000|DINHEIRO|"
                        "Pg a Vista Ref.:OS-00000001/A 50% D'Ávila|\n");
}
