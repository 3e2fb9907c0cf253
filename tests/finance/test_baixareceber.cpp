// Settling a customer's receivables on the account screen: marking, the four outcomes of the
// settlement panel, the rates, the projection of the fine and the distribution of a payment,
// on the throw-away server.
#include "core/tabelasmaquina.h"
#include "../schema/catalogo.h"
#include "support/falhas.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "finance/BaixaReceber.h"
#include "finance/Recibos.h"
#include "finance/VidaCliente.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/ui/controles.h"
#include "support/ritmo.h"
#include "support/telas.h"
#include "support/usuario.h"
#include "core/f3ajudasql.h"
#include "core/f3combosql.h"

#include <QtCore/QPointer>

#include <functional>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

class Baixa : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Tables as a new installation makes them: the connection takes the engine when it opens.
        MotorTabelas = QStringLiteral("innodb");
        db->Rede.Desconectar();
        for (auto cria : {&TGenericoDb::CriaCliente, &TGenericoDb::CriaCliPot, &TGenericoDb::CriaRecPag,
                          &TGenericoDb::CriaContat, &TGenericoDb::CriaFormaPag, &TGenericoDb::CriaCfBlob,
                          &TGenericoDb::CriaClienteFidelidade, &TGenericoDb::CriaConfigTablet,
                          &TGenericoDb::CriaPetAnimal, &TGenericoDb::CriaCaixa, &TGenericoDb::CriaConta})
            (catalogo.get()->*cria)(nullptr);
        catalogo->CriaTempPagar();
        catalogo->CriaTmpRecPag();
        catalogo->CriaTmpMarca();
        LeDataServidor(&db->Rede);  // 14/03/2025
        ApelidoUsuario = QStringLiteral("ANA");
        EmpresaAtual = QStringLiteral("LOJA");
        VendaContaCliente = QStringLiteral("CX-01");
        SimboloMoeda = QStringLiteral("R$");
        cartaoprincipal.clear();
        multaatraso = 0;
        JurosMora = 0;
        variaveis.ListaDireitos << "vidaverfinanceiro" << "geralestbaixarecebimento" << "vidabaixareceberdesconto";
        Preparar("insert into cliente set fantasia='MARIA',nome='MARIA LTDA',ativo='S',limitecredito=0,diasbloqueio=0,"
                 "multa=0,juros=0,diasjuros=0");
        Preparar("delete from formapag");
        Preparar("insert into formapag (descricao,administracao,dias,clienteconta,qtdediv,p1,p2,p3) values "
                 "('BOLETO',0,0,'',0,0,0,0),('DINHEIRO',0,0,'CX-01',0,0,0,0),('CARTAO',4,30,'CARTOES',0,0,0,0),"
                 "('CARTAO3X',3,0,'CARTOES',3,30,60,90)");
        Preparar("insert into conta (clienteconta) values ('CX-01'),('CARTOES')");
        imprimirAnterior = ImprimirRecibo();
        ImprimirRecibo() = [this](const QStringList &linhas, const QString &tipo, int) {
            impressos << tipo + ":" + linhas.join('\n');
            return true;
        };
    }
    void TearDown() override {
        delete form.data();
        if (imprimirAnterior) ImprimirRecibo() = imprimirAnterior;
        CatalogoZv::TearDown();
    }

    // An open receivable of MARIA, due some days before today; its recno.
    QString Receber(double valor, int diasAtras = 0, const QString &documento = "OS-1-F01",
                    const QString &forma = "BOLETO", const QString &emissao = "2025-03-01") {
        Preparar("insert into recpag (empresa,cliente,documento,tipo,datadocumento,datavencimento,valorprevisto,"
                 "formapagamento,historico) values ('LOJA','MARIA'," +
                 ColocarAspas(documento) + ",2,'" + emissao + "','" +
                 QDate(2025, 3, 14).addDays(-diasAtras).toString("yyyy-MM-dd") + "'," + ConverterRealSql(valor) + "," +
                 ColocarAspas(forma) + ",'venda')");
        return Valor("select max(recno) from recpag");
    }
    void Abrir() {
        delete form.data();
        form = new TVidaCliente;
        form->Liberar = [this](const QString &titulo, const QString &, const QString &texto) {
            liberacoes << titulo + ": " + texto;
            return liberar;
        };
        // The entry routine another screen calls.
        form->PrepararVida("MARIA", "LOJA", QString(), QString(), QString());
        ASSERT_TRUE(form->ContaAberta());
        Mostrar(form);
    }
    // The receivable's row in the grid of debts.
    int LinhaDe(const QString &recno) {
        const sql::Field *campo = form->RecPag->FieldByName("recno");
        for (int i = 0; i < form->RecPag->ViewRowCount(); ++i)
            if (form->RecPag->ValueAt(i, campo).toString() == recno) return i;
        ADD_FAILURE() << "no row of " << recno.toStdString();
        return 0;
    }
    // A double click on the receivable's row marks or unmarks it.
    void Marcar(const QString &recno) { ClicarDuasVezes(form->DbgDebitos, LinhaDe(recno), "Documento"); }
    // A click on the screen while a list of its is open as a window of its own: the window
    // manager makes the screen the active window again (the list closes), then the click lands.
    void VoltarATela() {
        if (QApplication::activeWindow() && QApplication::activeWindow() != form->window()) Mostrar(form);
    }
    void ClicarNaTela(QWidget *controle) {
        VoltarATela();
        Clicar(controle);
    }
    // The only receivable, of `valor`, marked, settled and its distribution opened.
    void DistribuirSozinho(int valor) {
        Preparar("delete from recpag");
        variaveis.CbMarca.clear();
        const QString n = Receber(valor);
        Abrir();
        Marcar(n);
        Botao("Bai&Xa");
        Botao("Distribuir valores");
    }
    void Botao(const QString &nomeOuLegenda) {
        VoltarATela();
        ClicarBotao(form, nomeOuLegenda);
    }
    // Where the keys go: the list's search while it is open, else the screen's control.
    QWidget *Foco() const { return QApplication::focusWidget() ? QApplication::focusWidget() : form->focusWidget(); }
    // Text typed over an edit's text; the edit keeps the focus.
    void Preencher(QLineEdit *campo, const QString &texto) {
        ClicarNaTela(campo);
        Tecla(form, Qt::Key_A, Qt::ControlModifier);
        if (texto.isEmpty()) Tecla(form, Qt::Key_Delete);
        else Digitar(form, texto);
    }
    // The same, and the edit left with Tab.
    void PreencherESair(QLineEdit *campo, const QString &texto) {
        Preencher(campo, texto);
        Tecla(form, Qt::Key_Tab);
    }
    // The method typed over the one shown in the list that opens under its field, and Enter.
    void EscolherForma(const QString &forma) {
        ClicarNaTela(form->EdForma);
        QWidget *busca = Foco();
        ASSERT_TRUE(busca && qobject_cast<TF3ComboSql *>(busca->window())) << "the list of methods did not open";
        Tecla(busca, Qt::Key_A, Qt::ControlModifier);
        Tecla(busca, Qt::Key_Backspace);
        Digitar(busca, forma);
        Tecla(busca, Qt::Key_Return);
    }
    // The rest of a partial settlement: its method and date.
    void Diferenca(const QString &forma, const QString &data) {
        Escolher(form->DbFormaPagamentoDiferenca, forma);
        Preencher(form->EdDataPagamentoDiferenca, data);
    }
    // Opens the settlement on a receivable and confirms it with the value paid; true when the
    // panel closed, the settlement done.
    bool Baixar(const QString &recno, const QString &pago, const QString &forma = QString()) {
        Marcar(recno);
        if (form->PnBaixa->isHidden()) Botao("Bai&Xa");
        if (!forma.isEmpty()) EscolherForma(forma);
        Preencher(form->EdValorReal, pago);
        Botao("Executar");
        return form->PnBaixa->isHidden();
    }
    // The method or the account of a distribution row, chosen with F3 on its cell: typed in the
    // look-up window's search, taken with Enter.
    void EscolherComF3(int linha, const char *campo, const QString &texto) {
        const auto executor = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
            if (auto *busca = qobject_cast<TF3AjudaSql *>(f)) {
                Mostrar(busca);
                Clicar(busca->EditF2);
                Digitar(busca, texto);
                Tecla(busca, Qt::Key_Return);
            }
            return f->result();
        });
        VoltarATela();
        ClicarCelula(form->DbgPagarTmp, linha, campo);
        Tecla(form, Qt::Key_F3);
        ui::ZvForm::DefinirExecutorModal(executor);
        EXPECT_EQ(form->PagarTmp->FieldByName(campo)->AsString(), texto);
    }
    QString Linhas(const QString &colunas, const QString &condicao = "1") {
        return Todas("select " + colunas + " from recpag where " + condicao + " order by recno");
    }
    QString Caixa() {
        return Todas("select formapagamento,numerodocumento,valor,cliente,vendedor from caixa order by recno");
    }
    // Everything the settlement may touch, to compare before and after.
    QString Retrato() { return Todas("select * from recpag order by recno") + Todas("select * from caixa order by recno"); }
    QStringList Perguntas() const {
        QStringList r;
        for (const PedidoMensagem &m : roteiro.mostradas)
            if (m.tipo == "?") r << m.texto;
        return r;
    }

    TVariaveis variaveis;
    RoteiroMensagens roteiro;
    QPointer<TVidaCliente> form;
    QStringList liberacoes, impressos;
    bool liberar = false;
    ImpressaoRecibo imprimirAnterior;
};

// "Sim" to the receipt on a workstation without a receipt printer (the current one is "PDF",
// which takes no raw job): the user is told, once, instead of nothing happening.
TEST_F(Baixa, ReciboSemImpressoraDizPorQue) {
    const QString a = Receber(100);
    ImprimirRecibo() = imprimirAnterior;
    const QString configuracao = std::exchange(TabelaConfigGrl, QString());  // this station sets no printer
    Abrir();
    roteiro.respostas = {"SIM"};
    const bool baixou = Baixar(a, "100,00", "DINHEIRO");
    QStringList erros, todas;
    for (const PedidoMensagem &m : roteiro.mostradas) todas << m.tipo + ": " + m.texto;
    ASSERT_TRUE(baixou) << todas.join('\n').toStdString();
    for (const PedidoMensagem &m : roteiro.mostradas)
        if (m.tipo == "ERRO") erros << m.texto;
    ASSERT_EQ(erros.size(), 1) << erros.join('\n').toStdString();
    EXPECT_TRUE(erros[0].startsWith("ANA, não existe impressora de comprovante definida para este micro"))
        << erros[0].toStdString();
    EXPECT_TRUE(erros[0].endsWith("O recibo não foi impresso !!!"));
    EXPECT_EQ(Linhas("recno,tipo"), a + "|4|\n");  // the settlement itself stands
    TabelaConfigGrl = configuracao;
}

TEST_F(Baixa, MarcarAlternaOCarne) {
    const QString a = Receber(10), b = Receber(20, 0, "OS-2-F01");
    Preparar("update recpag set anexado='C' where recno=" + a);
    Abrir();
    Marcar(a);
    Marcar(b);
    EXPECT_EQ(variaveis.CbMarca, (QStringList{a, b}));
    EXPECT_EQ(form->TotalSelecionado->text(), "30,00");
    EXPECT_EQ(Linhas("anexado"), "|\nC|\n");
    Marcar(a);
    EXPECT_EQ(variaveis.CbMarca, QStringList{b});
    EXPECT_EQ(Linhas("anexado"), "C|\nC|\n");
    EXPECT_EQ(form->TotalSelecionado->text(), "20,00");
    EXPECT_EQ(form->RecPag->FieldByName("recno")->AsString(), a);  // the cursor stays on the row
}

TEST_F(Baixa, BaixaTotalDeUmaLinhaSoComCaixaERecibo) {
    // Two rows with the same document and value: only the one settled is settled.
    const QString a = Receber(100), b = Receber(100);
    Abrir();
    roteiro.respostas = {"SIM"};
    ASSERT_TRUE(Baixar(a, "100,00", "DINHEIRO"));
    EXPECT_EQ(Linhas("recno,tipo"), a + "|4|\n" + b + "|2|\n");
    EXPECT_EQ(Linhas("valorreal,formapagamento,clienteconta,datapagamento,operador", "recno=" + a),
              "100|DINHEIRO|CX-01|2025-03-14|ANA(a0)|\n");
    EXPECT_TRUE(Valor("select historico from recpag where recno=" + a).endsWith("venda [14/03/2025]"));
    EXPECT_EQ(Caixa(), "( + ) MARIA (OS-1-F01)|OS-1-F01|100|Sumavia|DINHEIRO|\n");
    EXPECT_EQ(Perguntas(), QStringList{"ANA, Deseja imprimir recibo de pagamento ? "});
    // Two copies, listing the instalment; the work table and the marks are emptied.
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_TRUE(impressos[0].startsWith("generica:"));
    EXPECT_TRUE(impressos[0].contains(" OS-1-F01        01/03/25 14/03/25   100,00"));
    EXPECT_TRUE(variaveis.CbMarca.isEmpty());
    EXPECT_EQ(Valor("select count(*) from `" + banco->nome() + "tmp`." + TabelaTempRecPag), "0");
    EXPECT_TRUE(form->PnBaixa->isHidden());
}

TEST_F(Baixa, ToleranciaDeUmCentavoEParcialComResto) {
    const struct {
        const char *pago;
        const char *esperado;  // rows after the settlement
    } casos[] = {
        {"99,99", "OS-1-F01|4|100|\n"},
        {"99,98", "OS-1-F01|4|100|\nOS-1-F01D|2|0.02|\n"},
    };
    for (const auto &c : casos) {
        Preparar("delete from recpag");
        Preparar("delete from caixa");
        variaveis.CbMarca.clear();
        const QString r = Receber(100);
        Abrir();
        ASSERT_TRUE(Baixar(r, c.pago, "DINHEIRO") || !form->GrDiferenca->isHidden()) << c.pago;
        if (!form->GrDiferenca->isHidden()) {
            // Partial: the group asks for the rest's method and date before anything is written.
            EXPECT_EQ(form->GrDiferenca->title(), " Pagamento da Diferença = 0,02 ");
            EXPECT_EQ(Caixa(), "");
            Diferenca("BOLETO", "14/04/2025");
            Botao("Executar");
            ASSERT_TRUE(form->PnBaixa->isHidden()) << c.pago << roteiro.ultimoTexto().toStdString();
            EXPECT_EQ(Linhas("valorprevisto,datavencimento,formapagamento,historico", "tipo=2"),
                      "0.02|2025-04-14|BOLETO|Diferença Doc:OS-1-F01 [14/03/2025]|\n");
        }
        EXPECT_EQ(Linhas("documento,tipo,valorprevisto"), c.esperado) << c.pago;
        EXPECT_EQ(Valor("select valorreal from recpag where documento='OS-1-F01'"), QString(c.pago).replace(',', '.'));
        EXPECT_EQ(Caixa(), "( + ) MARIA (OS-1-F01)|OS-1-F01|" + QString(c.pago).replace(',', '.') + "|Sumavia|DINHEIRO|\n")
            << c.pago;
    }
}

TEST_F(Baixa, CartaoEmTresVezesComTaxa) {
    cartaoprincipal = QStringLiteral("CARTAO CUSTO");
    const QString r = Receber(300, 0, "OS-9-F01", "CARTAO");
    Abrir();
    Marcar(r);
    Botao("Bai&Xa");
    // A card's quantity is typed; none is refused.
    Preencher(form->EdQtde, "0");
    Botao("Executar");
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, a quantidade de parcelas tem que ser maior ou igual a 1 !!!");
    EXPECT_FALSE(form->PnBaixa->isHidden());
    Preencher(form->EdQtde, "3");
    Preencher(form->EdValorReal, "300,00");
    Botao("Executar");
    ASSERT_TRUE(form->PnBaixa->isHidden()) << roteiro.ultimoTexto().toStdString();
    // Net 288,00 in three paid rows of 96,00, thirty days apart.
    EXPECT_EQ(Linhas("documento,tipo,valorprevisto,valorreal,datavencimento,datapagamento,clienteconta",
                     "ifnull(tipolancamento,'')<>'DISTRIBUIDO'"),
              "OS-9-F01|4|300|96|2025-03-14|2025-04-13|CARTOES|\n"
              "OS-9-F01DF02|4|96|96|2025-05-13|2025-05-13|CARTOES|\n"
              "OS-9-F01DF03|4|96|96|2025-06-12|2025-06-12|CARTOES|\n");
    // The card fee, 4,00 an instalment, three times.
    EXPECT_EQ(Valor("select count(*) from recpag where tipo=3 and valorprevisto=4 and documento='OS-9-F01D'"), "3");
}

TEST_F(Baixa, DescontoEFormaDesconhecida) {
    const QString r = Receber(100);
    Abrir();
    // An unknown method cannot settle in full: refused before anything is written.
    EXPECT_FALSE(Baixar(r, "100,00", "VALE-X"));
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, Forma de Pagamento [VALE-X] não encontrada !!!");
    EXPECT_EQ(Linhas("tipo"), "2|\n");
    EXPECT_EQ(Caixa(), "");
    // The discount's own rules: the limit comes from the settings or the user's right.
    const double limite = DescontoMaximo;
    const struct {
        double maximo;
        const char *desconto;
        const char *mensagem;
        const char *fica;
    } recusas[] = {
        {10, "-", "ANA, desconto negativo não é permitido !!!", "0,00"},  // not read as no discount
        {10, "-1", "ANA, desconto negativo não é permitido !!!", "0,00"},
        {0, "5", "ANA, não foi definido limite de descontos nem na configuração nem no direito do usuário !!!", "0,00"},
        {4, "5", "ANA, o desconto está maior que o % definido na configuracao / direito do usuário [4%] na "
                 "configuração nem no direito do usuário !!!",
         "5"},
    };
    for (const auto &c : recusas) {
        DescontoMaximo = c.maximo;
        PreencherESair(form->EdBaixaDesconto, c.desconto);
        EXPECT_EQ(roteiro.ultimoTexto(), QString::fromUtf8(c.mensagem)) << c.desconto;
        EXPECT_EQ(form->EdBaixaDesconto->text(), c.fica);
        EXPECT_FALSE(form->EdValorReal->isReadOnly());
    }
    DescontoMaximo = 10;
    // A discount of 5,00 settles at 95,00 and notes it in the history; what is paid is then fixed.
    EscolherForma("DINHEIRO");
    Preencher(form->EdValorReal, "100,00");
    PreencherESair(form->EdBaixaDesconto, "5");
    EXPECT_EQ(form->EdValorReal->text(), "95,00");
    EXPECT_TRUE(form->EdValorReal->isReadOnly());
    EXPECT_TRUE(form->EdDataVencimento->isReadOnly());
    Botao("Executar");
    ASSERT_TRUE(form->PnBaixa->isHidden()) << roteiro.ultimoTexto().toStdString();
    DescontoMaximo = limite;
    EXPECT_EQ(Linhas("tipo,valorreal"), "4|95|\n");
    EXPECT_TRUE(Valor("select historico from recpag").startsWith("[ 14/03/2025 08:00:00 - ANA ] desconto de R$ 5,00"));
    EXPECT_EQ(Caixa(), "( + ) MARIA (OS-1-F01)|OS-1-F01|95|Sumavia|DINHEIRO|\n");
}

// Enter walks the panel's fields; "." is the decimal comma; a method that splits fixes the quantity.
TEST_F(Baixa, TeclasDoPainel) {
    const QString r = Receber(100);
    Abrir();
    Marcar(r);
    Botao("Bai&Xa");
    Preencher(form->EdValorReal, "10");
    Digitar(form, ".");
    EXPECT_EQ(form->EdValorReal->text(), "10,");
    Preencher(form->EdValorReal, "100,00");
    // From the due date, Enter after Enter; the method's list takes the Enter on the method.
    ClicarNaTela(form->EdDataVencimento);
    const struct {
        const char *caso;
        QWidget *para;
    } passos[] = {{"vencimento", form->EdDataPagamento}, {"pagamento", form->EdBaixaDocumento},
                  {"documento", nullptr}, {"forma", form->EdQtde}, {"qtde", form->EdValorReal}};
    for (const auto &p : passos) {
        SCOPED_TRACE(p.caso);
        Tecla(Foco(), Qt::Key_Return);
        if (p.para) EXPECT_EQ(Foco(), p.para);
        else EXPECT_TRUE(qobject_cast<TF3ComboSql *>(Foco()->window()));
    }
    EXPECT_EQ(form->EdForma->text(), "BOLETO");
    ClicarNaTela(form->EdBaixaDesconto);
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(Foco(), form->EdDataVencimento);
    // A method chosen in its list brings its instalments.
    Preparar("insert into formapag (descricao, qtdediv) values ('CHEQUE 3X', 3)");
    EscolherForma("CHEQUE 3X");
    EXPECT_EQ(form->EdForma->text(), "CHEQUE 3X");
    EXPECT_EQ(form->EdQtde->text(), "3");
    // Paying less than is due: Enter on the value asks for the rest's method.
    Preencher(form->EdValorReal, "60,00");
    Tecla(form, Qt::Key_Return);
    EXPECT_FALSE(form->GrDiferenca->isHidden());
    EXPECT_EQ(Foco(), form->DbFormaPagamentoDiferenca);
}

TEST_F(Baixa, ConferenciasAntesDeGravar) {
    const QString r = Receber(100);
    Abrir();
    Marcar(r);
    Botao("Bai&Xa");
    const struct {
        QLineEdit *campo;
        const char *valor;
        const char *mensagem;
    } casos[] = {
        {form->EdForma, "", "ANA, a forma de pagamento não pode ficar em branco !!!"},
        {form->EdDataPagamento, "15/03/2025", "ANA, a data do pagamento não pode ser maior que a data de hoje "
                                              "[14/03/2025] verifique !!!"},
        {form->EdValorReal, "0", "ANA, a data do pagamento está preenchida então o valor pago não pode ficar zerado !!!"},
    };
    for (const auto &c : casos) {
        const QString antes = c.campo->text();
        const auto preencher = [&](const QString &texto) {
            if (c.campo == form->EdForma) EscolherForma(texto);
            else Preencher(c.campo, texto);
        };
        preencher(c.valor);
        Botao("Executar");
        EXPECT_EQ(roteiro.ultimoTexto(), c.mensagem);
        EXPECT_FALSE(form->PnBaixa->isHidden()) << c.mensagem;
        preencher(antes);
    }
    EXPECT_EQ(Linhas("tipo"), "2|\n");
    // Paying more than is due asks; "NAO" keeps the panel on the value.
    Preencher(form->EdValorReal, "120,00");
    EscolherForma("DINHEIRO");
    Botao("Executar");
    EXPECT_EQ(Perguntas().last(), "ANA, o valor que esta sendo pago é maior que o valor previsto. Confirma ?");
    EXPECT_FALSE(form->PnBaixa->isHidden());
    EXPECT_EQ(Foco(), form->EdValorReal);
    EXPECT_EQ(Linhas("tipo"), "2|\n");
    EXPECT_EQ(Caixa(), "");
    // No receiving account configured: the panel does not open.
    Botao("BtSaidaBaixa");
    EXPECT_TRUE(form->PnBaixa->isHidden());
    VendaContaCliente.clear();
    Botao("Bai&Xa");
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("ANA, não existe conta corrente definida"));
    EXPECT_TRUE(form->PnBaixa->isHidden());
}

TEST_F(Baixa, ProrrogacaoGravaSoAoConfirmar) {
    // 100,00 ten days late with 2 % fine and 1 % a day: 112,00.
    const QString r = Receber(100, 10);
    Abrir();
    liberar = true;
    PreencherESair(form->EdMulta, "2,00");
    PreencherESair(form->EdJuros, "1,00");
    Marcar(r);
    Botao("Bai&Xa");
    EXPECT_EQ(form->EdValorReal->text(), "112,00");
    roteiro.respostas = {"SIM"};
    Preencher(form->EdDataVencimento, "14/04/2025");
    EXPECT_EQ(form->EdDataVencimento->text(), "14/04/2025");
    EXPECT_TRUE(form->Prorrogacao);
    EXPECT_TRUE(form->EdDataPagamento->isHidden());
    // Nothing is written until the postponement is confirmed: leaving keeps the receivable as it was.
    EXPECT_EQ(Linhas("valorprevisto,datavencimento"), "100|2025-03-04|\n");
    Botao("BtSaidaBaixa");
    EXPECT_TRUE(form->PnBaixa->isHidden());
    EXPECT_TRUE(form->DbgDebitos->isVisible());  // the account stays open
    EXPECT_EQ(Linhas("valorprevisto,datavencimento"), "100|2025-03-04|\n");

    Botao("Bai&Xa");
    roteiro.respostas = {"SIM", "SIM"};
    Preencher(form->EdDataVencimento, "14/04/2025");
    Botao("Executar");
    ASSERT_TRUE(form->PnBaixa->isHidden()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Linhas("tipo,valorprevisto,datavencimento,valorreal,datadocumento,clienteconta"),
              "2|112|2025-04-14|0|2025-03-14|CX-01|\n");
    EXPECT_EQ(Caixa(), "");  // a postponement takes no money
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_TRUE(impressos[0].contains("Via do Cliente"));
    EXPECT_TRUE(impressos[0].contains(" OS-1-F01        01/03/25 14/04/25   112,00"));
    EXPECT_TRUE(impressos[1].contains("Via do Caixa"));
}

// A date typed as people type it, its digits only, is the date stored: the payment's and the
// new due date of a postponement.
TEST_F(Baixa, DatasDigitadasSoComOsAlgarismos) {
    const struct {
        const char *campo, *digitado, *colunas, *gravado;
    } casos[] = {
        {"EdDataPagamento", "10032025", "tipo,datapagamento", "4|2025-03-10|\n"},
        {"EdDataPagamento", "10/03/2025", "tipo,datapagamento", "4|2025-03-10|\n"},
        {"EdDataVencimento", "20042025", "tipo,datavencimento", "2|2025-04-20|\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado);
        Preparar("delete from recpag");
        const QString r = Receber(100);
        Abrir();
        Marcar(r);
        Botao("Bai&Xa");
        roteiro.respostas = {"SIM", "NAO"};
        EscolherForma("DINHEIRO");
        Preencher(form->PnBaixa->findChild<QLineEdit *>(c.campo), c.digitado);
        Botao("Executar");
        EXPECT_TRUE(form->PnBaixa->isHidden()) << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(Linhas(c.colunas), c.gravado);
    }
}

TEST_F(Baixa, FalhaNaGravacaoNaoBaixa) {
    const QString r = Receber(100);
    Abrir();
    Preparar("drop table caixa");
    EXPECT_FALSE(Baixar(r, "100,00", "DINHEIRO"));
    EXPECT_EQ(roteiro.mostradas.last().tipo, "ERRO");
    EXPECT_EQ(Linhas("tipo"), "2|\n");
    EXPECT_TRUE(Perguntas().isEmpty());
    EXPECT_FALSE(form->PnBaixa->isHidden());
}

// The cash row of a settlement, column by column, and the partial settlement's adjustment of
// the cash the document's posting booked today.
TEST_F(Baixa, LinhaDeCaixaEAjusteDoParcial) {
    const QString r = Receber(100, 0, "OS-7/a0-F01");
    Preparar("insert into caixa (empresa,dataemissao,documento,numerodocumento,valor) values "
             "('LOJA','2025-03-14','OS-7/a0-F01','PRODUTO',100),('LOJA','2025-03-13','OS-7/a0-F02','PRODUTO',50),"
             "('OUTRA','2025-03-14','OS-7/a0-F01','PRODUTO',100)");
    Abrir();
    EXPECT_FALSE(Baixar(r, "60,00", "DINHEIRO"));  // the rest's method and date first
    Diferenca("BOLETO", "14/04/2025");
    Botao("Executar");
    ASSERT_TRUE(form->PnBaixa->isHidden()) << roteiro.ultimoTexto().toStdString();
    // Only today's row of the document in the current company gives way to what was paid.
    EXPECT_EQ(Todas("select empresa,dataemissao,documento,valor from caixa where numerodocumento='PRODUTO' order by recno"),
              "LOJA|2025-03-14|OS-7/a0-F01|40|\nLOJA|2025-03-13|OS-7/a0-F02|50|\nOUTRA|2025-03-14|OS-7/a0-F01|100|\n");
    EXPECT_EQ(Todas("select dataemissao,datahoraemissao,empresa,formapagamento,cliente,operador,numerocaixa,"
                    "numerodocumento,vendedor,valor,ifnull(desconto,'-') from caixa where cliente='Sumavia'"),
              "2025-03-14|2025-03-14T08:00:00.000|LOJA|( + ) MARIA (OS-7/a0-F01)|Sumavia|ANA|a0|OS-7/a0-F01|"
              "DINHEIRO|60|-|\n");
    // The station stamp: its date-time and a random number, within the column.
    EXPECT_TRUE(QRegularExpression("^\\d{14}\\d{1,5}$")
                    .match(Valor("select documento from caixa where cliente='Sumavia'"))
                    .hasMatch())
        << Valor("select documento from caixa where cliente='Sumavia'").toStdString();
}

// Two stations settle the same receivable: the one that confirms second is told, and writes
// nothing of its own, whatever it was settling it as.
TEST_F(Baixa, DuasEstacoesNaMesmaParcela) {
    const struct {
        const char *caso, *pago, *desconto;
        bool parcial;
    } casos[] = {{"total", "100,00", "0,00", false}, {"desconto", "100,00", "5", false}, {"parcial", "60,00", "0,00", true}};
    DescontoMaximo = 10;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar("delete from recpag");
        Preparar("delete from caixa");
        variaveis.CbMarca.clear();
        const QString r = Receber(100);
        // Station A opens the settlement panel on the open receivable.
        Abrir();
        Marcar(r);
        Botao("Bai&Xa");
        ASSERT_FALSE(form->PnBaixa->isHidden());
        EscolherForma("DINHEIRO");
        PreencherESair(form->EdValorReal, c.pago);
        PreencherESair(form->EdBaixaDesconto, c.desconto);
        if (c.parcial) Diferenca("BOLETO", "14/04/2025");
        const QStringList marcasA = variaveis.CbMarca;

        // Station B, on a connection of its own, settles it in full meanwhile.
        TZvDb *estacaoA = db.get();
        auto estacaoB = std::make_unique<TZvDb>();
        estacaoB->DefinirServidor(qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1"),
                                  qEnvironmentVariable("ZV_TEST_DB_PORT").toInt());
        estacaoB->CarregaSenha();
        {
            QPointer<TVidaCliente> formA = form;
            form = nullptr;
            variaveis.CbMarca.clear();
            Abrir();
            roteiro.respostas = {"NAO"};
            ASSERT_TRUE(Baixar(r, "100,00", "DINHEIRO")) << roteiro.ultimoTexto().toStdString();
            delete form.data();
            form = formA;
        }
        ZvDb = estacaoA;
        variaveis.CbMarca = marcasA;
        ASSERT_EQ(Linhas("tipo,valorreal"), "4|100|\n");

        roteiro.mostradas.clear();
        Botao("Executar");
        EXPECT_EQ(roteiro.ultimoTexto(), "ANA, o documento [OS-1-F01] já foi baixado por outra estação, nada foi "
                                         "gravado por esta !!!");
        EXPECT_TRUE(Perguntas().isEmpty());  // no receipt
        EXPECT_EQ(Linhas("documento,tipo,valorreal"), "OS-1-F01|4|100|\n");
        EXPECT_EQ(Caixa(), "( + ) MARIA (OS-1-F01)|OS-1-F01|100|Sumavia|DINHEIRO|\n");
        EXPECT_TRUE(form->PnBaixa->isHidden());
        estacaoB.reset();
        ZvDb = estacaoA;
    }
}

// A write refused at any step of a settlement leaves the receivable and the cash as they were,
// and the message says so; without transactions (MyISAM) the writes made are taken back by hand.
TEST_F(Baixa, FalhaEmQualquerPassoNaoDeixaNada) {
    const struct {
        const char *caso, *pago, *forma, *qtde, *desconto, *tabela, *evento;
        int n;
        bool myisam;
    } casos[] = {
        {"total: a parcela", "100,00", "DINHEIRO", "1", "0", "recpag", "update", 1, false},
        {"total: o caixa", "100,00", "DINHEIRO", "1", "0", "caixa", "insert", 1, false},
        {"desconto: o caixa", "100,00", "DINHEIRO", "1", "5", "caixa", "insert", 1, false},
        {"cartão: a terceira parcela", "100,00", "CARTAO3X", "3", "0", "recpag", "insert", 2, false},
        {"parcial: o ajuste do caixa", "60,00", "DINHEIRO", "1", "0", "caixa", "update", 1, false},
        {"parcial: o resto", "60,00", "DINHEIRO", "1", "0", "recpag", "insert", 1, false},
        {"parcial sem transação: o resto", "60,00", "DINHEIRO", "1", "0", "recpag", "insert", 1, true},
    };
    DescontoMaximo = 10;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar(QString("alter table recpag engine=") + (c.myisam ? "MyISAM" : "InnoDB"));
        Preparar(QString("alter table caixa engine=") + (c.myisam ? "MyISAM" : "InnoDB"));
        Preparar("delete from recpag");
        Preparar("delete from caixa");
        variaveis.CbMarca.clear();
        roteiro.mostradas.clear();
        const QString r = Receber(100);
        Preparar("insert into caixa (empresa,dataemissao,documento,numerodocumento,valor) values "
                 "('LOJA','2025-03-14','OS-1-F01','PRODUTO',100)");
        Abrir();
        Marcar(r);
        Botao("Bai&Xa");
        EscolherForma(c.forma);
        EXPECT_EQ(form->EdQtde->text(), c.qtde);
        PreencherESair(form->EdValorReal, c.pago);
        PreencherESair(form->EdBaixaDesconto, c.desconto);
        if (!form->GrDiferenca->isHidden()) Diferenca("BOLETO", "14/04/2025");
        const QString antes = Retrato();
        {
            FalhaEscrita falha(banco->conexao(), c.tabela, c.evento, c.n);
            Botao("Executar");
        }
        EXPECT_FALSE(form->PnBaixa->isHidden());
        EXPECT_EQ(Retrato(), antes);
        EXPECT_EQ(roteiro.mostradas.last().tipo, "ERRO");
        EXPECT_TRUE(roteiro.ultimoTexto().startsWith("ANA, a baixa não foi gravada (")) << roteiro.ultimoTexto().toStdString();
        EXPECT_TRUE(roteiro.ultimoTexto().endsWith(", nada foi alterado. Tente novamente !!!"))
            << roteiro.ultimoTexto().toStdString();
        EXPECT_TRUE(Perguntas().isEmpty());
        // Nothing half-done: the retry settles once.
        roteiro.respostas = {"NAO", "NAO"};
        Botao("Executar");
        ASSERT_TRUE(form->PnBaixa->isHidden()) << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(Valor("select count(*) from caixa where cliente='Sumavia'"), "1");
    }
}

TEST_F(Baixa, TaxasPedemLiberacaoEProjecao) {
    Receber(100, 10);
    Receber(50, -5, "OS-2-F01");
    Abrir();
    PreencherESair(form->EdMulta, "2,00");
    EXPECT_EQ(liberacoes, QStringList{"Liberação de Multa: Alteração do % da Multa de [0,00] para [2,00] para Cliente MARIA"});
    EXPECT_EQ(form->EdMulta->text(), "0,00");  // refused: back, silently
    PreencherESair(form->EdJuros, "1");
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, Juros não foi alterado !!!");
    EXPECT_EQ(form->EdJuros->text(), "0,00");
    liberar = true;
    PreencherESair(form->EdJuros, "1,00");
    EXPECT_EQ(form->EdJuros->text(), "1,00");

    // The projection needs a fine; "2,00" is one.
    ASSERT_EQ(form->EdMulta->text(), "0,00");
    ClicarNaTela(form->ProjetarMulta);
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, Para projetar multa é necessário colocar a Multa !!! Operação Abortada !!! ");
    EXPECT_FALSE(form->ProjetarMulta->isChecked());
    EXPECT_EQ(Linhas("valorprevisto"), "100|\n50|\n");
    PreencherESair(form->EdMulta, "2,00");
    roteiro.respostas = {"SIM"};
    ClicarNaTela(form->ProjetarMulta);
    // Overdue: fine and interest; not yet due: the fine only.
    EXPECT_EQ(Linhas("valorprevisto"), "112|\n51|\n");
}

TEST_F(Baixa, DistribuicaoDeDuasLinhas) {
    // 60,00 paid today in cash, 40,00 left for thirty days.
    const QString a = Receber(70), b = Receber(30, 0, "OS-2-F01");
    Abrir();
    Marcar(a);
    Marcar(b);
    Botao("Bai&Xa");
    ASSERT_FALSE(form->PnDistribuir->isHidden());
    EXPECT_EQ(form->DtValorAtual->text(), "100,00");
    QTableView *grade = form->DbgPagarTmp;
    Botao("Ins");
    int linha = LinhaDestacada(grade);
    ASSERT_GE(linha, 0);
    EXPECT_EQ(form->PagarTmp->FieldByName("valorreal")->AsFloat(), 100);
    {
        // A point typed in a value cell is the decimal comma; Esc drops what the cell was given.
        auto *editor = qobject_cast<QLineEdit *>(DigitarNaCelula(grade, linha, "valorprevisto", "12"));
        ASSERT_NE(editor, nullptr);
        Digitar(form, ".");
        EXPECT_EQ(editor->text(), "12,");
        Esc(form);
        EXPECT_EQ(EditorAberto(grade), nullptr);
        EXPECT_FALSE(form->PnDistribuir->isHidden());
    }
    DigitarNaCelula(grade, linha, "valorprevisto", "60");
    DigitarNaCelula(grade, linha, "valorreal", "60");
    EscolherComF3(linha, "formapagamento", "DINHEIRO");
    EscolherComF3(linha, "clienteconta", "CX-01");
    Botao("&Gravar");
    EXPECT_EQ(form->DtValorDistribuir->text(), "40") << roteiro.ultimoTexto().toStdString();
    Botao("Ins");
    linha = LinhaDestacada(grade);
    DigitarNaCelula(grade, linha, "datavencimento", "13/04/2025");
    DigitarNaCelula(grade, linha, "datapagamento", "");
    Tecla(form, Qt::Key_Delete);
    EscolherComF3(linha, "formapagamento", "BOLETO");
    roteiro.respostas = {"SIM", "SIM", "SIM"};
    Botao("&Gravar");
    EXPECT_EQ(Perguntas(), (QStringList{"ANA, Deseja distribuir os valores agora ? ",
                                        "ANA, Deseja Imprimir Recibo de Pagamento ? ",
                                        "ANA, deseja imprimir recibo de prorrogação de Pagamento ? "}));
    EXPECT_EQ(Linhas("documento,tipo,tipolancamento,valorprevisto,valorreal,datavencimento"),
              "OS-1-F01|4|DISTRIBUIDO|70|70|2025-03-14|\n"
              "OS-2-F01|4|DISTRIBUIDO|30|30|2025-03-14|\n"
              "OS-2-F01D01|4|DISTRIBUIDOR|60|60|2025-03-14|\n"
              "OS-2-F01D02|2|DISTRIBUIDOR|40|0|2025-04-13|\n");
    EXPECT_EQ(Caixa(), "( + ) MARIA (OS-2-F01D01)|OS-2-F01D01|60|Sumavia|DINHEIRO|\n");
    ASSERT_EQ(impressos.size(), 4);
    EXPECT_TRUE(impressos[0].contains("  Valor Pago : 60,00"));
    EXPECT_TRUE(impressos[0].contains(" OS-2-F01D01     14/03/25 14/03/25    60,00"));
    EXPECT_TRUE(impressos[2].contains(" OS-2-F01D02     14/03/25 13/04/25    40,00"));  // the row as it is now called
    EXPECT_TRUE(form->PnDistribuir->isHidden());
}

TEST_F(Baixa, DistribuicaoUnicaParceladaERestos) {
    // A single distribution with a method split in three: the row becomes three paid rows.
    const QString r = Receber(300, 0, "OS-5-F01", "BOLETO", "2025-02-01");
    Abrir();
    Marcar(r);
    Botao("Bai&Xa");
    Botao("Distribuir valores");
    ASSERT_FALSE(form->PnDistribuir->isHidden());
    QTableView *grade = form->DbgPagarTmp;
    Botao("Ins");
    EXPECT_EQ(TextoCelula(grade, LinhaDestacada(grade), "formapagamento"), "BOLETO");
    EscolherComF3(LinhaDestacada(grade), "formapagamento", "CARTAO3X");
    roteiro.respostas = {"NAO"};  // not now: everything stays as it is
    Botao("&Gravar");
    EXPECT_EQ(Todas("select datavencimento,valorprevisto,valorreal,taxacartao from `" + banco->nome() + "tmp`." +
                    TabelaTempPagar + " order by datavencimento"),
              "2025-04-13|100|100|3|\n2025-05-13|100|100|3|\n2025-06-12|100|100|3|\n");
    EXPECT_EQ(form->DtValorDistribuir->text(), "0");
    EXPECT_TRUE(form->SigaDistribuir->isEnabled());
    EXPECT_EQ(Linhas("documento,tipo"), "OS-5-F01|2|\n");
    Botao("SaidaDistribuir");
    EXPECT_TRUE(form->PnDistribuir->isHidden());

    // Unpaid rows of the receivable's value keep its issue date; the receivable gives way to them.
    // Leaving the distribution goes back to the customers; Enter on the name opens the account again.
    EXPECT_FALSE(form->DbgDebitos->isVisible());
    ClicarCelula(form->DbgCliente, LinhaDestacada(form->DbgCliente));
    Tecla(form, Qt::Key_Return);
    ASSERT_TRUE(form->DbgDebitos->isVisible());
    Marcar(r);
    Botao("Bai&Xa");
    Botao("Distribuir valores");
    Botao("Ins");
    DigitarNaCelula(grade, LinhaDestacada(grade), "datavencimento", "14/04/2025");
    roteiro.respostas = {"SIM", "NAO"};
    Botao("&Gravar");
    EXPECT_EQ(Linhas("documento,tipo,tipolancamento,datadocumento,valorprevisto,datavencimento"),
              "OS-5-F01D01|2|NORMAL|2025-02-01|300|2025-04-14|\n");

    // Remainders: the forecast keeps four places, so a fifth typed is not taken and 0,0001 stays to
    // distribute; a row above the total is refused and leaves the whole total to distribute.
    const struct {
        const char *valor;
        const char *resto;
        const char *mensagem;
    } casos[] = {{"299,99996", "0,0001", ""},
                 {"350", "300,00",
                  "ANA, a soma das linhas [350,00] passa o valor a distribuir [300,00] em 50,00, nada foi gravado !!!"},
                 {"299,9", "0,1", ""}};
    for (const auto &c : casos) {
        DistribuirSozinho(300);
        roteiro.respostas = {"NAO"};
        roteiro.mostradas.clear();
        Botao("Ins");
        DigitarNaCelula(grade = form->DbgPagarTmp, LinhaDestacada(form->DbgPagarTmp), "valorprevisto", c.valor);
        DigitarNaCelula(grade, LinhaDestacada(grade), "datavencimento", "14/04/2025");
        Botao("&Gravar");
        EXPECT_EQ(form->DtValorDistribuir->text(), c.resto) << c.valor << roteiro.ultimoTexto().toStdString();
        EXPECT_TRUE(Perguntas().isEmpty()) << c.valor;
        EXPECT_EQ(roteiro.ultimoTexto(), c.mensagem) << c.valor;
        EXPECT_EQ(Linhas("documento,valorprevisto"), "OS-1-F01|300|\n") << c.valor;
    }
}

// A forecast that passes the total refused by "Gravar", and the right one typed at a person's pace
// from that click: the keys replace the refused value in its cell, however the refusal is answered.
TEST_F(Baixa, TeclasSobARecusaDaDistribuicaoSubstituemOValor) {
    for (const auto &c : RespostasDaRecusa) {
        SCOPED_TRACE(c.caso);
        DistribuirSozinho(300);
        Botao("Ins");
        QTableView *grade = form->DbgPagarTmp;
        DigitarNaCelula(grade, LinhaDestacada(grade), "valorprevisto", "400");
        DigitarNaCelula(grade, LinhaDestacada(grade), "datavencimento", "14/04/2025");
        {
            MensagensNaTela tela;
            DigitarNoRitmo(form, "200", 100, c.resposta, [&] { Botao("&Gravar"); });
            ASSERT_EQ(tela.mostradas.size(), 1);
            EXPECT_TRUE(tela.mostradas[0].texto.contains("passa o valor a distribuir")) << tela.mostradas[0].texto.toStdString();
        }
        auto *editor = qobject_cast<QLineEdit *>(EditorAberto(grade));
        ASSERT_TRUE(editor);
        EXPECT_EQ(grade->currentIndex().column(), ColunaDe(grade, "valorprevisto"));
        EXPECT_EQ(editor->text(), "200");
    }
}

// An instalment of 150 among four: rows that pass it are refused by the button that would record
// them, naming the excess, and nothing is written; an open row counts its forecast, whatever paid
// value was typed in it. Once the rows make up the 150 the distribution goes through, and the
// customer's open total is what it was.
TEST_F(Baixa, DistribuicaoNaoPassaOValor) {
    const struct {
        const char *caso;
        QList<QPair<QString, QString>> linhas;  // forecast, paid value typed (none: untouched)
        const char *botao;
        const char *excesso;
    } casos[] = {
        {"150 + 100", {{"150", ""}, {"100", ""}}, "SigaDistribuir", "250,00] passa o valor a distribuir [150,00] em 100,00"},
        {"200", {{"200", ""}}, "&Gravar", "200,00] passa o valor a distribuir [150,00] em 50,00"},
        {"150 paid 0 + 150", {{"150", "0"}, {"150", ""}}, "&Gravar", "300,00] passa o valor a distribuir [150,00] em 150,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar("delete from recpag");
        variaveis.CbMarca.clear();
        QStringList r;
        for (int i = 1; i <= 4; ++i) r << Receber(150, -31 * i, "OS-1-F0" + QString::number(i));
        Abrir();
        EXPECT_EQ(form->Saldo->text(), "600,00 ");
        Marcar(r[2]);
        Botao("Bai&Xa");
        Botao("Distribuir valores");
        ASSERT_TRUE(form->PnDistribuir->isVisible());
        const QString antes = Retrato();
        QTableView *grade = form->DbgPagarTmp;
        for (const auto &l : c.linhas) {
            Botao("Ins");
            DigitarNaCelula(grade, LinhaDestacada(grade), "valorprevisto", l.first);
            if (!l.second.isEmpty()) DigitarNaCelula(grade, LinhaDestacada(grade), "valorreal", l.second);
        }
        roteiro.mostradas.clear();
        roteiro.respostas = {"SIM", "NAO"};
        Botao(c.botao);
        EXPECT_TRUE(Perguntas().isEmpty());
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        EXPECT_EQ(roteiro.mostradas.last().tipo, "ERRO");
        EXPECT_TRUE(roteiro.ultimoTexto().contains(c.excesso)) << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(Retrato(), antes);
        EXPECT_TRUE(form->PnDistribuir->isVisible());
        EXPECT_EQ(form->Saldo->text(), "600,00 ");

        // The refused row dropped, the rest made up to 150 and recorded.
        Botao("Cance&Lar");
        if (form->SigaDistribuir->isEnabled()) {
            Botao("SigaDistribuir");
        } else {
            Botao("Ins");
            Botao("&Gravar");
        }
        EXPECT_EQ(Perguntas().value(0), "ANA, Deseja distribuir os valores agora ? ");
        EXPECT_TRUE(form->PnDistribuir->isHidden()) << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(Linhas("documento,tipo,valorprevisto", "documento like 'OS-1-F03%'"), "OS-1-F03D01|2|150|\n");
        EXPECT_EQ(Valor("select sum(valorprevisto) from recpag where tipo in (2,8)"), "600");
        EXPECT_EQ(form->Saldo->text(), "600,00 ");
    }
}

// Left with Esc and "Sim" to "Deseja gravar ?" while 50 of 150 is still to distribute: said so,
// the panel stays, and the receivable is not given up for rows of 100.
TEST_F(Baixa, DistribuicaoIncompletaNaoGravaNaSaida) {
    const QString r = Receber(150);
    Abrir();
    Marcar(r);
    Botao("Bai&Xa");
    Botao("Distribuir valores");
    Botao("Ins");
    DigitarNaCelula(form->DbgPagarTmp, LinhaDestacada(form->DbgPagarTmp), "valorprevisto", "100");
    Botao("&Gravar");
    EXPECT_EQ(form->DtValorDistribuir->text(), "50");
    const QString antes = Retrato();
    roteiro.respostas = {"SIM", "SIM", "NAO"};
    Esc(form);
    Processar();
    EXPECT_EQ(Perguntas(), QStringList{"ANA, os dados digitados não foram gravados. Deseja gravar ?"});
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, ainda falta distribuir 50,00 de [150,00], nada foi gravado !!!");
    EXPECT_TRUE(form->PnDistribuir->isVisible());
    EXPECT_EQ(Retrato(), antes);
}

// Esc with the caret on one of the distribution's buttons leaves the panel, as on its grid, and
// the account screen stays: with nothing typed at once, with a row stored after "Não".
TEST_F(Baixa, EscNosBotoesDaDistribuicaoSaiSoDoPainel) {
    const QString r = Receber(150);
    const struct {
        const char *caso;
        const char *valor;  // stored before Esc; none: the row left untouched and cancelled
        QStringList perguntas;
    } casos[] = {
        {"nothing typed", nullptr, {}},
        {"a row stored", "100", {"ANA, os dados digitados não foram gravados. Deseja gravar ?"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Abrir();
        Marcar(r);
        Botao("Bai&Xa");
        Botao("Distribuir valores");
        Botao("Ins");
        if (c.valor) {
            DigitarNaCelula(form->DbgPagarTmp, LinhaDestacada(form->DbgPagarTmp), "valorprevisto", c.valor);
            Botao("&Gravar");
        } else {
            Botao("Cance&Lar");
        }
        roteiro.mostradas.clear();
        roteiro.respostas = {"NAO"};
        Esc(form);
        Processar();
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->PnDistribuir->isHidden());
        EXPECT_EQ(Perguntas(), c.perguntas);
        EXPECT_EQ(Linhas("documento,valorprevisto"), "OS-1-F01|150|\n");
    }
}

// A value typed in the settlement above what the instalment is due is not handed to a distribution.
TEST_F(Baixa, DistribuicaoNaoPassaOValorAtual) {
    const QString r = Receber(150);
    Abrir();
    Marcar(r);
    Botao("Bai&Xa");
    Preencher(form->EdValorReal, "200,00");
    const QString antes = Retrato();
    Botao("Distribuir valores");
    EXPECT_TRUE(form->PnDistribuir->isHidden());
    EXPECT_FALSE(form->PnBaixa->isHidden());
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, o valor a distribuir [200,00] passa o valor atual do débito [150,00] em 50,00 !!!");
    EXPECT_EQ(Retrato(), antes);
    Preencher(form->EdValorReal, "150,00");
    Botao("Distribuir valores");
    EXPECT_TRUE(form->PnDistribuir->isVisible());
    EXPECT_EQ(form->DtValorAtual->text(), "150,00");
}

// An instalment with a boleto given up for two rows, then one of them distributed again: its row
// never takes the name the bank still holds a boleto under (nosso número 2, for 150), whatever it
// is worth; it takes the next name no row and no boleto has had.
TEST_F(Baixa, DistribuicaoNaoReusaNomeComBoleto) {
    Preparar("insert into conta (clienteconta) values ('BB-1')");
    const QString r = Receber(150, 0, "AT-00000001/a0-F03D1");
    Preparar("update recpag set clienteconta='BB-1',numerodocumento='2' where recno=" + r);
    Abrir();
    Marcar(r);
    Botao("Bai&Xa");
    roteiro.respostas = {"SIM"};  // distribute it all the same
    Botao("Distribuir valores");
    ASSERT_TRUE(form->PnDistribuir->isVisible());
    QTableView *grade = form->DbgPagarTmp;
    Botao("Ins");
    DigitarNaCelula(grade, LinhaDestacada(grade), "valorprevisto", "100");
    Botao("Ins");
    roteiro.respostas = {"SIM", "NAO"};
    Botao("&Gravar");
    ASSERT_TRUE(form->PnDistribuir->isHidden()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Linhas("documento,valorprevisto"), "AT-00000001/a0-F03D2|100|\nAT-00000001/a0-F03D3|50|\n");

    Marcar(Valor("select recno from recpag where documento='AT-00000001/a0-F03D2'"));
    Botao("Bai&Xa");
    Botao("Distribuir valores");
    ASSERT_TRUE(form->PnDistribuir->isVisible()) << roteiro.ultimoTexto().toStdString();
    Botao("Ins");
    roteiro.respostas = {"SIM", "NAO"};
    Botao("&Gravar");
    ASSERT_TRUE(form->PnDistribuir->isHidden()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Linhas("documento,valorprevisto"), "AT-00000001/a0-F03D3|50|\nAT-00000001/a0-F03D4|100|\n");
}

TEST_F(Baixa, CarenciaIgualNoTotalENaBaixa) {
    // Five days late within six days of grace: no fine or interest in the total nor in the settlement.
    Preparar("update cliente set diasjuros=6");
    const QString a = Receber(100, 5), b = Receber(50, 0, "OS-2-F01");
    Abrir();
    liberar = true;
    PreencherESair(form->EdMulta, "2,00");
    PreencherESair(form->EdJuros, "1,00");
    Marcar(a);
    Marcar(b);
    Botao("Bai&Xa");
    EXPECT_EQ(form->DtValorAtual->text(), "150,00");
    Botao("Ins");
    const int linha = LinhaDestacada(form->DbgPagarTmp);
    EscolherComF3(linha, "formapagamento", "DINHEIRO");
    EscolherComF3(linha, "clienteconta", "CX-01");
    roteiro.respostas = {"SIM", "NAO"};
    Botao("&Gravar");
    EXPECT_EQ(Linhas("documento,valorreal", "tipolancamento='DISTRIBUIDO'"), "OS-1-F01|100|\nOS-2-F01|50|\n");
    // The settlement's issue date is today unless the option keeps the receivable's.
    EXPECT_EQ(Linhas("datadocumento", "tipolancamento='DISTRIBUIDOR'"), "2025-03-14|\n");
}

TEST_F(Baixa, TelaDoPainel) {
    const QString r = Receber(100);
    Abrir();
    form->resize(1000, 700);
    Marcar(r);
    Botao("Bai&Xa");
    EXPECT_EQ(form->EdValorReal->text(), "100,00");
    EXPECT_EQ(form->EdForma->text(), "BOLETO");
    EXPECT_EQ(form->EdDataPagamento->text(), "14/03/2025");
    SalvarTela(form->PnBaixa, "TVidaCliente_Baixa");
    Botao("Distribuir valores");
    SalvarTela(form->PnDistribuir, "TVidaCliente_Distribuir");
}


// As a user settles two receivables: Space on one row clicked and a double click on another,
// "Bai&Xa", "Ins" in the distribution, the method and the account chosen with F3 in their
// cells, Enter on the last one. The two rows clicked are settled, the one between stays open.
TEST_F(Baixa, DuasMarcadasComCliquesEBaixadas) {
    const QString a = Receber(10, 3, "OS-1-F01"), b = Receber(20, 2, "OS-2-F01"), c = Receber(40, 1, "OS-3-F01");
    Abrir();
    QTableView *debitos = form->DbgDebitos;
    ClicarCelula(debitos, 0, "Documento");
    Tecla(form, Qt::Key_Space);
    ClicarDuasVezes(debitos, 2, "Documento");
    EXPECT_EQ(form->TotalSelecionado->text(), "50,00");
    Botao("Bai&Xa");
    ASSERT_TRUE(form->PnDistribuir->isVisible());
    EXPECT_EQ(form->DtValorAtual->text(), "50,00");
    Botao("Ins");
    QTableView *grade = form->DbgPagarTmp;
    const int linha = LinhaDestacada(grade);
    ASSERT_GE(linha, 0);
    roteiro.respostas = {"SIM"};  // distribute now; no receipts
    EscolherComF3(linha, "formapagamento", "DINHEIRO");
    EscolherComF3(linha, "clienteconta", "CX-01");
    ClicarCelula(grade, linha, "clienteconta");
    Tecla(form, Qt::Key_Return);
    EXPECT_EQ(Perguntas().value(0), "ANA, Deseja distribuir os valores agora ? ") << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Linhas("recno,tipo", "recno in (" + a + "," + b + "," + c + ")"),
              a + "|4|\n" + b + "|2|\n" + c + "|4|\n");
    EXPECT_EQ(Valor("select concat(count(*),'|',sum(valor)) from caixa"), "1|50.0000");
    EXPECT_TRUE(form->PnDistribuir->isHidden());
}

// Instalments of an 18-character document with their bank account; F02, then F03, each replaced
// by a row paid now in cash and one left open. No two rows share a document: each keeps the
// number at its start and the instalment it came from, and the open ones keep the account, so
// they can still get a boleto. The list stays on the customer between the two.
TEST_F(Baixa, DistribuicaoDeParcelasDeDocumentoLongo) {
    Preparar("insert into conta (clienteconta) values ('BB-1')");
    QStringList parcelas;
    for (int i = 1; i <= 3; ++i)
        parcelas << Receber(300, -31 * i, "AT-00000001/a0-F0" + QString::number(i));
    Preparar("update recpag set clienteconta='BB-1'");
    Abrir();
    QTableView *grade = form->DbgPagarTmp;
    for (const QString &r : {parcelas[1], parcelas[2]}) {
        Marcar(r);
        Botao("Bai&Xa");
        Botao("Distribuir valores");
        ASSERT_TRUE(form->PnDistribuir->isVisible()) << roteiro.ultimoTexto().toStdString();
        Botao("Ins");
        int linha = LinhaDestacada(grade);
        EXPECT_EQ(TextoCelula(grade, linha, "clienteconta"), "BB-1");  // the receivable's, shown
        DigitarNaCelula(grade, linha, "valorprevisto", "100");
        DigitarNaCelula(grade, linha, "valorreal", "100");
        EscolherComF3(linha, "formapagamento", "DINHEIRO");
        EscolherComF3(linha, "clienteconta", "CX-01");
        Botao("Ins");
        linha = LinhaDestacada(grade);
        DigitarNaCelula(grade, linha, "datavencimento", "14/05/2025");
        roteiro.respostas = {"SIM", "NAO", "NAO"};  // distribute now; no receipts
        Botao("&Gravar");
        ASSERT_TRUE(form->PnDistribuir->isHidden()) << roteiro.ultimoTexto().toStdString();
    }
    EXPECT_EQ(Linhas("documento,tipo,valorprevisto,clienteconta", "tipo in (2,4)"),
              "AT-00000001/a0-F01|2|300|BB-1|\n"
              "AT-00000001/a0-F02D1|4|100|CX-01|\n"
              "AT-00000001/a0-F02D2|2|200|BB-1|\n"
              "AT-00000001/a0-F03D1|4|100|CX-01|\n"
              "AT-00000001/a0-F03D2|2|200|BB-1|\n");
    EXPECT_EQ(Valor("select count(*) from recpag where tipo=2 and valorreal is null"), "3");  // open: nothing paid
    EXPECT_EQ(Valor("select count(distinct numerodocumento) from caixa"), "2");
    // The rows written under the names that are already taken are given the next free ones.
    EXPECT_EQ(EscolherDocumentosDistribuidos("AT-00000001/a0-F02", {"at-00000001/a0-f02d1", "AT-00000001/a0-F02D3"}, 3),
              (QStringList{"AT-00000001/a0-F02D2", "AT-00000001/a0-F02D4", "AT-00000001/a0-F02D5"}));
}

// The documents a distribution gives: the short ones keep two digits; those that would pass the
// column's 20 characters keep their first 18 and one sign, and a document already distributed
// keeps its instalment.
TEST(DocumentosDistribuidos, CabemNaColunaESaoUnicos) {
    const struct {
        const char *documento;
        QStringList usados;
        int quantos;
        QStringList esperados;
    } casos[] = {
        {"OS-2-F01", {}, 2, {"OS-2-F01D01", "OS-2-F01D02"}},
        {"OS-12345678-F01", {"OS-12345678-F01D01"}, 1, {"OS-12345678-F01D02"}},  // 17 + 3 = 20
        {"AT-00000001/a0-F02", {}, 2, {"AT-00000001/a0-F02D1", "AT-00000001/a0-F02D2"}},
        {"AT-00000001/a0-F02D1", {"AT-00000001/a0-F02D2"}, 2, {"AT-00000001/a0-F02D1", "AT-00000001/a0-F02D3"}},
    };
    for (const auto &c : casos) {
        const QStringList r = EscolherDocumentosDistribuidos(c.documento, c.usados, c.quantos);
        EXPECT_EQ(r, c.esperados) << c.documento;
        for (const QString &d : r) EXPECT_LE(d.size(), 20) << d.toStdString();
    }
    QStringList todos;
    for (int i = 1; i <= 35; ++i) todos << EscolherDocumentosDistribuidos("AT-00000001/a0-F02", todos, 1);
    EXPECT_EQ(todos.size(), 35);
    EXPECT_TRUE(EscolherDocumentosDistribuidos("AT-00000001/a0-F02", todos, 1).isEmpty());  // none left: refused
}

// A receivable whose boleto was issued (its nosso número) is replaced only after the user says
// so, named by its number; the rows that replace it say which boleto they replace.
TEST_F(Baixa, DistribuicaoDeParcelaComBoletoPergunta) {
    Preparar("insert into conta (clienteconta) values ('BB-1')");
    const QString r = Receber(300, 0, "OS-7-F01");
    Preparar("update recpag set clienteconta='BB-1',numerodocumento='1' where recno=" + r);
    Abrir();
    Marcar(r);
    Botao("Bai&Xa");
    const QString antes = Retrato();
    roteiro.respostas = {"NAO"};
    Botao("Distribuir valores");
    ASSERT_EQ(Perguntas().size(), 1);
    EXPECT_TRUE(Perguntas()[0].startsWith("ANA, o documento [OS-7-F01] tem boleto emitido com nosso número [1]"))
        << Perguntas()[0].toStdString();
    EXPECT_TRUE(form->PnDistribuir->isHidden());
    EXPECT_FALSE(form->PnBaixa->isHidden());
    EXPECT_EQ(Retrato(), antes);
    roteiro.respostas = {"SIM"};
    Botao("Distribuir valores");
    ASSERT_TRUE(form->PnDistribuir->isVisible());
    Botao("Ins");
    DigitarNaCelula(form->DbgPagarTmp, LinhaDestacada(form->DbgPagarTmp), "datavencimento", "14/04/2025");
    roteiro.respostas = {"SIM", "NAO"};
    Botao("&Gravar");
    EXPECT_EQ(Linhas("documento,clienteconta,numerodocumento"), "OS-7-F01D01|BB-1||\n");
    EXPECT_TRUE(Valor("select historico from recpag").endsWith("Substitui OS-7-F01 com boleto nosso número 1 da conta BB-1"))
        << Valor("select historico from recpag").toStdString();
}

// Typed in a panel of the settlement, then its exit button or the Esc key: the question first.
// "Cancelar" keeps the panel and the text, "Não" closes it; nothing is settled either way. The
// settlement's "Documento", and a value handed to a distribution row not yet stored (its "Esc"
// button asks as the key does).
TEST_F(Baixa, SaidasDosPaineisDaBaixaPerguntam) {
    const QString r = Receber(100);
    struct Painel {
        const char *nome;
        std::function<QWidget *()> digitar;  // types, returns the exit button
        std::function<QWidget *()> painel;
        std::function<QString()> digitado;
    };
    const Painel paineis[] = {
        {"settlement",
         [&] {
             Preencher(form->EdBaixaDocumento, "DOC-9");
             return form->BtSaidaBaixa;
         },
         [&] { return form->PnBaixa; }, [&] { return form->EdBaixaDocumento->text(); }},
        // The discount the field shows as money once it is left is still the one typed.
        {"discount",
         [&] {
             Preencher(form->EdBaixaDesconto, "5");
             return form->BtSaidaBaixa;
         },
         [&] { return form->PnBaixa; }, [&] { return QString::number(ConverterTextoReal(form->EdBaixaDesconto->text())); }},
        {"distribution",
         [&] {
             Botao("Distribuir valores");
             Botao("Ins");
             const int linha = LinhaDestacada(form->DbgPagarTmp);
             EXPECT_TRUE(DigitarNaCelula(form->DbgPagarTmp, linha, "valorprevisto", "60"));
             ClicarCelula(form->DbgPagarTmp, linha, "datavencimento");  // handed to the row, not stored
             EXPECT_EQ(EditorAberto(form->DbgPagarTmp), nullptr);
             return form->SaidaDistribuir;
         },
         [&] { return form->PnDistribuir; },
         [&] { return TextoCelula(form->DbgPagarTmp, LinhaDestacada(form->DbgPagarTmp), "valorprevisto"); }},
    };
    const struct {
        bool porTecla;
        const char *resposta;
    } casos[] = {{false, "CANCELAR"}, {false, "NAO"}, {true, "CANCELAR"}, {true, "NAO"}};
    const double limite = std::exchange(DescontoMaximo, 10);
    for (const Painel &p : paineis)
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(p.nome) + (c.porTecla ? " key " : " button ") + c.resposta);
            Abrir();
            Marcar(r);
            Botao("Bai&Xa");
            const QString antes = Retrato();
            QWidget *saida = p.digitar();
            const QString digitado = p.digitado();
            roteiro.mostradas.clear();
            roteiro.respostas = {c.resposta};
            if (c.porTecla) Esc(form);
            else ClicarNaTela(saida);
            Processar();
            ASSERT_FALSE(Perguntas().isEmpty());
            EXPECT_EQ(Perguntas().first(), "ANA, os dados digitados não foram gravados. Deseja gravar ?");
            const bool fica = QString(c.resposta) == "CANCELAR";
            EXPECT_EQ(!p.painel()->isHidden(), fica);
            if (fica) {
                EXPECT_EQ(p.digitado(), digitado);
            }
            EXPECT_EQ(Retrato(), antes);
        }
    DescontoMaximo = limite;
}

// "Ins" adds a row each time, also while the one before is new: that one is stored and the
// distribution waits for "&Siga", which leaves out an empty row. Nothing but the program's own
// questions is shown.
TEST_F(Baixa, InsAcrescentaUmaLinhaPorVez) {
    const QString r = Receber(300);
    Abrir();
    Marcar(r);
    Botao("Bai&Xa");
    Botao("Distribuir valores");
    Botao("Ins");
    Botao("Ins");
    EXPECT_EQ(form->DbgPagarTmp->model()->rowCount(), 2);
    EXPECT_TRUE(Perguntas().isEmpty());
    EXPECT_TRUE(form->SigaDistribuir->isEnabled());  // the first row holds the whole value
    roteiro.respostas = {"SIM", "NAO"};
    Botao("SigaDistribuir");
    EXPECT_EQ(Perguntas().value(0), "ANA, Deseja distribuir os valores agora ? ");
    EXPECT_EQ(Linhas("documento,tipo,valorprevisto"), "OS-1-F01D01|2|300|\n");
    for (const PedidoMensagem &m : roteiro.mostradas) EXPECT_NE(m.tipo, "ERRO") << m.texto.toStdString();
    EXPECT_TRUE(form->PnDistribuir->isHidden());
}

// After a settlement the list is read again and shows what is still open, also when the
// receipt was printed; the marks are spent.
TEST_F(Baixa, ListaDepoisDaBaixaMostraOQueFalta) {
    for (const char *recibo : {"SIM", "NAO"}) {
        Preparar("delete from recpag");
        variaveis.CbMarca.clear();
        QStringList r;
        for (int i = 1; i <= 3; ++i) r << Receber(300, -31 * i, "OS-1-F0" + QString::number(i));
        Abrir();
        roteiro.respostas = {recibo};
        ASSERT_TRUE(Baixar(r[0], "300,00", "DINHEIRO")) << recibo;
        EXPECT_TRUE(form->DbgDebitos->isVisible()) << recibo;
        ASSERT_EQ(form->DbgDebitos->model()->rowCount(), 2) << recibo;
        EXPECT_EQ(TextoCelula(form->DbgDebitos, 0, "Documento"), "OS-1-F02");
        EXPECT_EQ(form->Saldo->text(), "600,00 ") << recibo;
        EXPECT_TRUE(variaveis.CbMarca.isEmpty()) << recibo;
    }
}

// The grid's headings and the documents of this edition are read whole at the screen's size.
TEST_F(Baixa, GradeDeDebitosLegivel) {
    Receber(300, 0, "AT-00000001/a0-F02", "CARTAO");
    Abrir();
    QTableView *g = form->DbgDebitos;
    QFont negrito = g->horizontalHeader()->font();
    negrito.setBold(true);
    const QFontMetrics titulo(negrito), texto(g->font());
    for (int c = 0; c < g->model()->columnCount(); ++c) {
        if (g->isColumnHidden(c)) continue;
        const QString t = g->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(g->columnWidth(c), titulo.horizontalAdvance(t)) << t.toStdString();
    }
    EXPECT_GE(g->columnWidth(ColunaDe(g, "Documento")), 34 + texto.horizontalAdvance("AT-00000001/a0-F02"));
    SalvarTela(form, "TVidaCliente_Debitos");
}

// Entering the method of the settlement panel opens the list of methods under it.
TEST_F(Baixa, FormaDoPainelAbreALista) {
    const QString r = Receber(100);
    Abrir();
    ClicarCelula(form->DbgDebitos, 0, "Documento");
    Botao("Bai&Xa");
    ASSERT_TRUE(form->PnBaixa->isVisible());
    ClicarNaTela(form->EdForma);
    TF3ComboSql *lista = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<TF3ComboSql *>(w); l && l->isVisible()) lista = l;
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->Query->RecordCount(), 4);  // every method
    lista->Fechar();
    Q_UNUSED(r);
}
}  // namespace
