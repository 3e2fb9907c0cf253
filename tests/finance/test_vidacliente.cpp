// The customer account screen as a picker: the searches, the first Enter that opens the
// account with its balances, and the second that chooses the customer past the blocks.
#include "../schema/catalogo.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "finance/VidaCliente.h"
#include "partners/CadCliente.h"
#include "output/zvcontrato.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "shell/login.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtTest/QTest>

#include <QtCore/QPointer>
#include <functional>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

class Vida : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (auto cria : {&TGenericoDb::CriaCliente, &TGenericoDb::CriaCliPot, &TGenericoDb::CriaRecPag,
                          &TGenericoDb::CriaContat, &TGenericoDb::CriaFormaPag, &TGenericoDb::CriaCfBlob,
                          &TGenericoDb::CriaClienteFidelidade, &TGenericoDb::CriaConfigTablet, &TGenericoDb::CriaPetAnimal})
            (catalogo.get()->*cria)(nullptr);
        LeDataServidor(&db->Rede);  // 14/03/2025
        ApelidoUsuario = QStringLiteral("ANA");
        VidaExibirTipoCliente.clear();
        AtividadeBloqueio.clear();
        DiasAtrasoBloqueio = 0;
        vidasenhacredito = false;
        multaatraso = 2;
        JurosMora = 1;
        ChaveLiberacao = QStringLiteral("Supervisor");
        for (QString *s : {&ClienteEscolhido, &ApelidoClienteEscolhido, &FoneClienteEscolhido, &CreditoDisponivelTexto})
            s->clear();
        Preparar("delete from cliente");
        Preparar("delete from formapag");
        Preparar("insert into formapag (descricao,DebitarLimiteCreditoCliente) values ('BOLETO','S')");
        Cliente("MARIA SILVA", "codigo='0000000123',cpf='123.456.789-09',cgc='12.345.678/0001-90',"
                               "identidade='RG-77',apelido='MARI',fonecomercial='3333-0000'");
        Cliente("MARIANA INATIVA", "ativo='N',cgc='98765432000110'");
        Cliente("LOJA 100%", "cpf='555.000.000-01'");
        Cliente("LOJA 1000", "cpf='555.000.000-02',codigo='A1'");
    }
    void TearDown() override {
        delete form.data();
        CatalogoZv::TearDown();
    }
    // What the customer register reads when it opens.
    void CriarTabelasDoCadastro() {
        for (auto cria : {&TGenericoDb::CriaEmpresa, &TGenericoDb::CriaFornec, &TGenericoDb::CriaEstado,
                          &TGenericoDb::CriaCep, &TGenericoDb::CriaLogradouro, &TGenericoDb::CriaAtividad,
                          &TGenericoDb::CriaEstoquePreco, &TGenericoDb::CriaDescConvenio, &TGenericoDb::CriaVendedor,
                          &TGenericoDb::CriaConfigSumavia, &TGenericoDb::CriaTipoCli, &TGenericoDb::CriaFuncao,
                          &TGenericoDb::CriaConvenio, &TGenericoDb::CriaDentista})
            (catalogo.get()->*cria)(nullptr);
    }

    void Cliente(const QString &fantasia, const QString &colunas = QString()) {
        Preparar("insert into cliente set fantasia=" + ColocarAspas(fantasia) + ",nome=" + ColocarAspas(fantasia + " LTDA") +
                 ",limitecredito=0,diasbloqueio=0,multa=0,juros=0" + (colunas.contains("ativo=") ? "" : ",ativo='S'") +
                 (colunas.isEmpty() ? "" : "," + colunas));
    }
    // An open receivable of the customer, due some days before today.
    void Receber(const QString &cliente, int tipo, int diasAtras, double valor = 100) {
        Preparar("insert into recpag (cliente,documento,tipo,datavencimento,valorprevisto,formapagamento) values (" +
                 ColocarAspas(cliente) + ",'OS-1-F01'," + QString::number(tipo) + ",'" +
                 QDate(2025, 3, 14).addDays(-diasAtras).toString("yyyy-MM-dd") + "'," + QString::number(valor) +
                 ",'BOLETO')");
    }
    void Abrir(const QString &nome, const QString &origem = QString(), const QString &modo = QString(),
               const QString &semSaldo = QString()) {
        delete form.data();
        form = new TVidaCliente;
        form->Liberar = [this](const QString &titulo, const QString &direito, const QString &) {
            liberacoes << titulo + "/" + direito;
            return liberar;
        };
        form->Cadastrar = [this](const QString &nome) {
            cadastrados << nome;
            if (gravarCadastro) Cliente(nome, "apelido='NOVO'");
        };
        form->PrepararVida(nome, QStringLiteral("LOJA"), semSaldo, modo, origem);
    }
    // A click on "Acesso completo": the trade name the customer register opened on.
    QString AbertoPorAcessoCompleto() {
        QString aberto = "(nenhum)";
        const auto anterior = ui::ZvForm::DefinirExecutorModal([&aberto](ui::ZvForm *f) {
            if (auto *cadastro = qobject_cast<TCadastroCliente *>(f)) {
                const sql::Field *campo = cadastro->Cliente->FindField("fantasia");
                aberto = campo && !cadastro->Cliente->IsEmpty() ? campo->AsString() : QString();
            }
            return int(QDialog::Rejected);
        });
        Clicar(form->AcessoCompleto);
        ui::ZvForm::DefinirExecutorModal(anterior);
        return aberto;
    }
    QStringList Nomes() {
        QStringList r;
        for (int i = 0; i < form->Cliente->RecordCount(); ++i)
            r << form->Cliente->ValueAt(i, form->Cliente->FieldByName("fantasia")).toString();
        return r;
    }
    // Enter on a control the user clicked first: a grid on its highlighted row.
    void Enter(QWidget *w) {
        if (!form->isVisible()) Mostrar(form);
        if (auto *g = qobject_cast<QTableView *>(w)) ClicarCelula(g, qMax(0, LinhaDestacada(g)));
        else Clicar(w);
        Tecla(form, Qt::Key_Return);
    }

    RoteiroMensagens roteiro;
    QPointer<TVidaCliente> form;
    QStringList liberacoes, cadastrados;
    bool liberar = false, gravarCadastro = true;
};

TEST_F(Vida, OPrimeiroEnterAbreAContaEOSegundoEscolhe) {
    Abrir("");
    // No name: five customers at most, no account, the hint on the first page.
    EXPECT_EQ(Nomes().size(), 3);  // the inactive one is not listed
    EXPECT_FALSE(form->ContaAberta());
    EXPECT_EQ(form->Page->tabText(0), "&1 - ( Enter sobre no Nome do Cliente para Ver Débitos )");
    EXPECT_EQ(form->DbgCliente->model()->headerData(1, Qt::Horizontal).toString(), "Razão social");
    // A name contained in a trade name lists the names containing it.
    Abrir("SILV");
    EXPECT_EQ(Nomes(), QStringList{"MARIA SILVA"});
    EXPECT_FALSE(form->ContaAberta());

    // Typed and chosen with the keys: the name, Enter on the grid (the account), Enter again.
    Receber("MARIA SILVA", 2, -5, 40);
    form->NomePesquisaCliente->setText("MARIA S");
    Enter(form->NomePesquisaCliente);
    EXPECT_EQ(Nomes(), QStringList{"MARIA SILVA"});
    Enter(form->DbgCliente);
    ASSERT_TRUE(form->ContaAberta()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(form->Page->tabText(0), "&1 - Pagamentos em Aberto ( Barra de Espaço Seleciona )");
    EXPECT_EQ(form->RecPag->RecordCount(), 1);
    EXPECT_EQ(form->Saldo->text(), "40,00 ");
    SalvarTela(form, "TVidaCliente");
    const QString disponivel = form->SaldoDisponivel->text();
    Enter(form->DbgCliente);
    EXPECT_EQ(ClienteEscolhido, "MARIA SILVA");
    EXPECT_EQ(ApelidoClienteEscolhido, "MARI");
    EXPECT_EQ(FoneClienteEscolhido, "3333-0000");
    EXPECT_EQ(CreditoDisponivelTexto, disponivel);
    EXPECT_TRUE(!form || form->Fechada());
}

TEST_F(Vida, ContratoDoClienteSobOCursor) {
    catalogo->CriaConfigSumavia(nullptr);
    Abrir("SILV");
    QString contratado;
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        if (auto *contrato = qobject_cast<TZelvarContrato *>(f)) contratado = contrato->Fantasia;
        return int(QDialog::Rejected);
    });
    Mostrar(form);
    ClicarBotao(form, "ImContrato");
    ui::ZvForm::DefinirExecutorModal(anterior);
    EXPECT_EQ(contratado, "MARIA SILVA");
}

TEST_F(Vida, Pesquisas) {
    Abrir("");
    const struct {
        QLineEdit *TVidaCliente::*campo;
        const char *texto;
        QStringList achados;  // the list afterwards; the account opens when `conta`
        bool conta;
    } casos[] = {
        {&TVidaCliente::CpfCliente, "0123", {"MARIA SILVA", "LOJA 100%", "LOJA 1000"}, false},  // no search
        {&TVidaCliente::CpfCliente, "555", {"LOJA 100%", "LOJA 1000"}, false},
        {&TVidaCliente::CnpjCliente, "ab12.345", {"MARIA SILVA", "LOJA 100%", "LOJA 1000"}, false},
        {&TVidaCliente::CnpjCliente, "98765432000110", {"MARIANA INATIVA"}, true},  // exact: inactive found
        {&TVidaCliente::CnpjCliente, "98.765.432/0001-10", {"MARIA SILVA", "LOJA 100%", "LOJA 1000"}, false},
        {&TVidaCliente::CodigoCliente, "1/2/3", {"MARIA SILVA"}, false},                 // 0000000123
        {&TVidaCliente::CodigoCliente, "a1", {"LOJA 1000"}, false},                      // as typed, upper case
        {&TVidaCliente::NomePesquisaCliente, "LOJA 100%", {"LOJA 100%"}, false},         // % is no pattern
        {&TVidaCliente::NomePesquisaCliente, "MARIAN", {}, false},                       // inactive: not listed
        {&TVidaCliente::IdentidadeCliente, "RG-77", {"MARIA SILVA"}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        Abrir("");
        QLineEdit *campo = form.data()->*c.campo;
        campo->setText(c.texto);
        try {
            form->EnterPesquisa(campo);
        } catch (const EAbort &) {
        }
        if (c.achados.isEmpty()) {
            EXPECT_TRUE(Nomes().isEmpty() || roteiro.ultimoTexto().contains("não Encontrado"));
        } else {
            EXPECT_EQ(Nomes(), c.achados);
        }
        EXPECT_EQ(form->ContaAberta(), c.conta);
    }
    // Not found and not to be registered: said, nothing chosen.
    EXPECT_EQ(ClienteEscolhido, "");
}

TEST_F(Vida, BloqueiosDaEscolha) {
    const struct {
        const char *caso;
        double limite;
        int diasBloqueio, padrao, tipo, diasAtras;
        double valor;
        const char *origem;
        bool liberar;
        const char *liberacoes;  // releases asked, joined with ';'
        bool escolhido;
        const char *mensagem;
    } casos[] = {
        {"11 dias com 10 de tolerância", 0, 10, 0, 2, 11, 100, "", false, "Liberação de Cliente/Supervisor", false,
         "dias Suportavel que é = 10. Será necessário entrar com a Senha do Supervisor"},
        {"11 dias liberado", 0, 10, 0, 2, 11, 100, "", true, "Liberação de Cliente/Supervisor", true, ""},
        {"10 dias com 10 de tolerância", 0, 10, 0, 2, 10, 100, "", false, "", true, ""},
        {"tolerância da configuração", 0, 0, 5, 2, 6, 100, "", false, "Liberação de Cliente/Supervisor", false, ""},
        {"sem tolerância, tipo 2 vencido", 0, 0, 0, 2, 60, 100, "", false, "", true, ""},
        {"sem tolerância, fundos perdidos", 0, 0, 0, 8, -30, 100, "", false, "Liberação de Cliente/Supervisor",
         false, "Fundos Perdidos"},
        {"limite negativo", -1, 0, 0, 2, -5, 10, "", false, "", false, "limite de Crédito Negativo"},
        {"limite zero não barra", 0, 0, 0, 2, -5, 500, "agenda", false, "", true, ""},
        {"producao não testa o limite", 50, 0, 0, 2, -5, 100, "producao", false, "", true, ""},
        {"agenda testa o limite", 50, 0, 0, 2, -5, 100, "agenda", false,
         "Liberação de Limite de crédito/caixaliberalimite", false, "crédito estourado"},
        {"agenda dentro do limite", 500, 0, 0, 2, -5, 100, "agenda", false, "", true, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar("delete from recpag");
        Preparar("update cliente set limitecredito=" + QString::number(c.limite) +
                 ",diasbloqueio=" + QString::number(c.diasBloqueio) + " where fantasia='MARIA SILVA'");
        DiasAtrasoBloqueio = c.padrao;
        Receber("MARIA SILVA", c.tipo, c.diasAtras, c.valor);
        ClienteEscolhido.clear();
        liberacoes.clear();
        roteiro.mostradas.clear();
        liberar = c.liberar;
        Abrir("MARIA SILVA", c.origem);
        ASSERT_TRUE(form->ContaAberta());
        form->EnterPesquisa(form->DbgCliente);
        EXPECT_EQ(liberacoes.join(';'), c.liberacoes);
        EXPECT_EQ(ClienteEscolhido, c.escolhido ? "MARIA SILVA" : "");
        if (*c.mensagem) {
            EXPECT_TRUE(roteiro.ultimoTexto().contains(QString::fromUtf8(c.mensagem))) << roteiro.ultimoTexto().toStdString();
        }
    }
}

TEST_F(Vida, PerfilAtividadeECadastroNaHora) {
    // Outside the configured customer type: refused at the search.
    VidaExibirTipoCliente = QStringLiteral("VIP");
    Abrir("MARIA SILVA");
    EXPECT_FALSE(form->ContaAberta());
    EXPECT_TRUE(roteiro.ultimoTexto().endsWith("ANA, [Nome Fantasia] fora do perfil da configuração !!!"));
    VidaExibirTipoCliente.clear();
    // A blocked activity: analysed, never chosen.
    AtividadeBloqueio = QStringLiteral("CALOTE");
    Preparar("update cliente set atividade='CALOTE' where fantasia='MARIA SILVA'");
    Abrir("MARIA SILVA");
    ASSERT_TRUE(form->ContaAberta());
    EXPECT_TRUE(Cancelou([this] { form->EnterPesquisa(form->DbgCliente); }));
    EXPECT_TRUE(roteiro.ultimoTexto().contains("Atividade Bloqueada"));
    EXPECT_EQ(ClienteEscolhido, "");
    AtividadeBloqueio.clear();

    // A name not found is registered on the spot and chosen; a register left without saving
    // leaves the screen open.
    const struct {
        bool podeIncluir, grava;
        QStringList respostas;
        const char *escolhido;
    } casos[] = {{true, true, {"SIM"}, "NOVA CLIENTE"}, {true, false, {"SIM"}, ""}, {true, true, {"NAO"}, ""},
                 {false, true, {}, ""}};
    for (const auto &c : casos) {
        Preparar("delete from cliente where fantasia='NOVA CLIENTE'");
        cadastrados.clear();
        gravarCadastro = c.grava;
        roteiro.respostas = c.respostas;
        Abrir("");
        form->PodeIncluirCliente = c.podeIncluir;
        form->NomePesquisaCliente->setText(" NOVA CLIENTE ");
        form->EnterPesquisa(form->NomePesquisaCliente);
        EXPECT_EQ(ClienteEscolhido, c.escolhido);
        EXPECT_EQ(cadastrados, c.podeIncluir && c.respostas == QStringList{"SIM"} ? QStringList{"NOVA CLIENTE"}
                                                                                 : QStringList{});
        if (*c.escolhido) {
            EXPECT_EQ(ApelidoClienteEscolhido, "NOVO");
        }
    }
    EXPECT_TRUE(roteiro.ultimoTexto().endsWith("ANA, [Nome Fantasia] [NOVA CLIENTE] não Encontrado !!!"));
}

TEST_F(Vida, PainelDeSaldo) {
    const struct {
        double limite, devido;
        bool vermelho;
        const char *saldo;
    } casos[] = {{0, 300, false, "300,00 "}, {100, 300, true, "300,00 "}, {500, 300, false, "300,00 "},
                 {100, 0, false, "0,00 "}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.limite);
        Preparar("delete from recpag");
        Preparar("update cliente set limitecredito=" + QString::number(c.limite) + " where fantasia='MARIA SILVA'");
        if (c.devido > 0) Receber("MARIA SILVA", 2, -10, c.devido);
        Abrir("MARIA SILVA");
        ASSERT_TRUE(form->ContaAberta());
        EXPECT_EQ(form->Saldo->text(), c.saldo);
        EXPECT_EQ(form->Saldo->palette().color(QPalette::Window), c.vermelho ? QColor(Qt::red) : QColor(Qt::green));
        EXPECT_EQ(form->SaldoDisponivel->palette().color(QPalette::Window), form->Saldo->palette().color(QPalette::Window));
        EXPECT_EQ(form->Rejeitado->isEnabled(), c.vermelho);
        EXPECT_EQ(form->SaldoDisponivel->text(), FormatarNumero(c.limite - c.devido, 2) + " ");
    }
    // The customer's own name given as the name without balance: its receivables, no figures.
    Receber("MARIA SILVA", 2, 3, 70);
    Abrir("MARIA SILVA", "", "", "maria silva");
    EXPECT_EQ(form->RecPag->RecordCount(), 1);
    EXPECT_EQ(form->Saldo->text(), "0,00 ");
    EXPECT_EQ(form->SaldoCorrigidoLb->text(), "0,00 ");
    // Fine and interest: a fine already typed stays when the customer has none; interest 0
    // takes the default. The rates are typed in the balance panel of an account opened first.
    Abrir("");
    Mostrar(form);
    ClicarCelula(form->DbgCliente, Nomes().indexOf("LOJA 1000"));
    Tecla(form, Qt::Key_Return);
    ASSERT_TRUE(form->ContaAberta());
    liberar = true;
    for (auto [campo, texto] : {std::pair{form->EdMulta, "3,50"}, {form->EdJuros, "9,00"}}) {
        Clicar(campo);
        Tecla(form, Qt::Key_A, Qt::ControlModifier);
        Digitar(form, texto);
        Tecla(form, Qt::Key_Tab);
    }
    liberar = false;
    EXPECT_EQ(form->EdMulta->text(), "3,50");
    // Enter on another customer's row opens that account.
    ClicarCelula(form->DbgCliente, Nomes().indexOf("MARIA SILVA"));
    Tecla(form, Qt::Key_Return);
    ASSERT_TRUE(form->ContaAberta());
    EXPECT_EQ(form->EdMulta->text(), "3,50");
    EXPECT_EQ(form->EdJuros->text(), "1");
    Preparar("update cliente set multa=4,juros=-1 where fantasia='MARIA SILVA'");
    Abrir("MARIA SILVA");
    EXPECT_EQ(form->EdMulta->text(), "4,00");
    EXPECT_EQ(form->EdJuros->text(), "0,00");
    // "% &Multa:" shows "% Multa:" with Alt+M on its field, not the ampersand.
    for (QWidget *campo : {static_cast<QWidget *>(form->EdMulta), static_cast<QWidget *>(form->EdJuros)}) {
        QLabel *rotulo = nullptr;
        for (QLabel *l : form->findChildren<QLabel *>())
            if (l->buddy() == campo) rotulo = l;
        ASSERT_NE(rotulo, nullptr) << campo->objectName().toStdString();
        EXPECT_TRUE(rotulo->text().startsWith(" % &")) << rotulo->text().toStdString();
    }
}

TEST_F(Vida, UltimosPagamentosEContatos) {
    TVariaveis variaveis;  // the payments grid is shown only to a user who may see the finances
    variaveis.ListaDireitos << "vidaverfinanceiro";
    Preparar("insert into recpag (cliente,documento,tipo,datavencimento,datapagamento,valorprevisto,valorreal) values "
             "('MARIA SILVA','A',4,'2025-03-10','2025-03-06',10,10),"
             "('MARIA SILVA','B',4,'2025-03-07','2025-03-07',10,10),"
             "('MARIA SILVA','C',4,'2025-03-01','2025-03-04',10,10),"
             "('MARIA SILVA','D',4,'2025-03-01','2025-03-04',10,0)");
    Preparar("insert into contat (fantasia,contato) values ('MARIA SILVA','PEDRO'),('OUTRA','ZE')");
    Abrir("MARIA SILVA");
    Mostrar(form);
    TrocarAba(form->Page, form->Page->indexOf(form->PgPago));
    QTableView *pago = form->DbgPago;
    const auto situacoes = [pago] {
        QStringList r;
        for (int i = 0; i < pago->model()->rowCount(); ++i)
            r << TextoCelula(pago, i, "documento") + " " + TextoCelula(pago, i, "situacao");
        return r;
    };
    EXPECT_EQ(situacoes(), QStringList({"B Pontual = 0000", "A Ótimo   = 0004", "C Atraso  = 0003"}));
    // The punctuality column cannot order the list; the others can.
    ClicarTitulo(pago, ColunaDe(pago, "situacao"));
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, essa coluna não pode ser Ordenada !!!");
    EXPECT_EQ(situacoes(), QStringList({"B Pontual = 0000", "A Ótimo   = 0004", "C Atraso  = 0003"}));
    ClicarTitulo(pago, ColunaDe(pago, "documento"));
    EXPECT_EQ(TextoCelula(pago, 0, "documento"), "A");
    EXPECT_EQ(form->Pago->FieldByName("documento")->AsString(), "A");
    TrocarAba(form->Page, form->Page->indexOf(form->PgContato));
    EXPECT_EQ(form->Contat->RecordCount(), 1);
    // Leaving with Esc hands nothing back.
    ClicarBotao(form, "SaidaCliente");
    EXPECT_EQ(ClienteEscolhido, "");
    EXPECT_TRUE(!form || form->Fechada());
}

TEST_F(Vida, TeclasFidelidadeEEnderecoComercial) {
    TVariaveis variaveis;  // holds the mark list
    Preparar("insert into clientefidelidade (fantasia,empresa,numero,dataprocessado,valorbonus,valorutilizado) values "
             "('MARIA SILVA','LOJA','1','2025-03-01',30,10),('MARIA SILVA','LOJA','2','2025-03-02',5,5),"
             "('OUTRA','LOJA','3','2025-03-02',99,0)");
    Abrir("");
    Mostrar(form);
    // Typing in the name field narrows the list before the key lands.
    DigitarNoCampo(form->NomePesquisaCliente, "LOJA 100");
    EXPECT_EQ(Nomes().size(), 2);
    Digitar(form, "0");
    EXPECT_EQ(Nomes(), QStringList{"LOJA 1000"});
    // A key outside the CPF field clears it.
    DigitarNoCampo(form->CpfCliente, "555");
    Clicar(form->NomePesquisaCliente);
    Digitar(form, "0");
    EXPECT_EQ(form->CpfCliente->text(), "");
    // A letter with a dead-key accent, the input method's commit, narrows it as a key does.
    Cliente("JOSE");
    Cliente("JOÃO");
    DigitarNoCampo(form->NomePesquisaCliente, "JO");
    EXPECT_EQ(Nomes().size(), 2);
    DigitarComAcentos(form, "Ã");
    EXPECT_EQ(form->NomePesquisaCliente->text(), "JOÃ");
    EXPECT_EQ(Nomes(), QStringList{"JOÃO"});

    // Receivables to select, in the account opened next.
    Receber("MARIA SILVA", 2, 1, 10);
    Receber("MARIA SILVA", 2, 2, 20);
    Abrir("MARIA SILVA");
    Mostrar(form);
    ASSERT_TRUE(form->ContaAberta());
    TrocarAba(form->Page, form->Page->indexOf(form->PgFidelidade));
    EXPECT_EQ(form->PgFidelidadeTotal->tabText(0), "Bônus disponível = 20,00");
    EXPECT_EQ(form->ClienteFidelidade->RecordCount(), 1);
    TrocarAba(form->PgFidelidadeTotal, form->PgFidelidadeTotal->indexOf(form->PgBonusUtilizado));
    EXPECT_EQ(form->PgFidelidadeTotal->tabText(1), "Bônus utilizado = 15,00");
    EXPECT_EQ(form->ClienteFidelidade->RecordCount(), 2);
    // Alt+1 comes back to the first page from anywhere.
    Tecla(form, Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(form->Page->currentWidget(), form->PgDebitos);

    // "Selecionar" marks every receivable shown, and a second time none.
    ClicarBotao(form, "Selecionar");
    EXPECT_EQ(Variaveis->CbMarca.size(), 2);
    ClicarBotao(form, "Selecionar");
    EXPECT_TRUE(Variaveis->CbMarca.isEmpty());
    // A right click on "Siga" asks for its help.
    QStringList topicos;
    const auto ajuda = ServicosEntrada().abrirAjuda;
    ServicosEntrada().abrirAjuda = [&](const QString &topico, const QString &) { topicos << topico; };
    ClicarEm(form->SigaCliente, QPoint(2, 2), Qt::RightButton);
    ServicosEntrada().abrirAjuda = ajuda;
    EXPECT_EQ(topicos, QStringList{"SigaCliente"});

    // The business address: Enter walks the fields and the last one writes them, values escaped.
    TrocarAba(form->Page, form->Page->indexOf(form->PgAssinatura));
    form->EdEndereco->setText("RUA D'ÁGUA, 10");
    form->EdCep->setText("01001-000");
    Enter(form->EdCep);
    EXPECT_EQ(Valor("select concat(enderecocomercial,'|',cepcomercial) from cliente where fantasia='MARIA SILVA'"),
              "RUA D'ÁGUA, 10|01001-000");
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, Gravado informação em Cliente !!!");
    EXPECT_EQ(form->Page->currentWidget(), form->PgDebitos);
    EXPECT_EQ(Valor("select count(*) from cliente where enderecocomercial<>''"), "1");
}

}  // namespace

// The country, the clinic's naming, the dental edition and the caller's CNPJ focus change
// labels, grid titles and the first field; the statement paper comes from the tablet settings.
TEST_F(Vida, PaisEdicoesEFocoDoCnpj) {
    TVariaveis variaveis;
    const QString pais = PaisSistema, nif = AngolaNif, modulo = NomeModulo.text(), sistema = SistemaAtivo.text();
    const auto titulos = [this] {
        QStringList r;
        for (int i = 0; i < form->DbgCliente->model()->columnCount(); ++i)
            r << form->DbgCliente->model()->headerData(i, Qt::Horizontal).toString();
        return r;
    };
    Preparar("update cliente set planosaude='UNIMED',atividade='COMERCIO' where fantasia='MARIA SILVA'");

    PaisSistema = "ANGOLA";
    AngolaNif = "NIF";
    Abrir("MARIA SILVA");
    EXPECT_EQ(form->LbIdentidade->text(), "NIF");
    for (QWidget *w : {static_cast<QWidget *>(form->CpfCliente), static_cast<QWidget *>(form->CnpjCliente),
                       static_cast<QWidget *>(form->LbCpf), static_cast<QWidget *>(form->LbCnpj)})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(titulos(), (QStringList{"Nome Paciente", "Razão social", "NIF", "Código"}));
    PaisSistema = pais;
    AngolaNif = nif;

    // The clinic's naming, on showing; the dental edition shows the health plan.
    variaveis.ListaConfigLocal = {"paisvidatitular"};
    SistemaAtivo.setText("Dental Zelvar");
    Abrir("MARIA SILVA");
    form->show();
    EXPECT_EQ(form->windowTitle(), " Situação dos Pacientes");
    EXPECT_EQ(form->LbNomeFantasia->text(), "Digite [Nome Paciente] + Enter");
    EXPECT_EQ(form->LbRazaoSocial->text(), "Digite [Nome Titular] + Enter");
    EXPECT_EQ(titulos(), (QStringList{"Nome Paciente", "Nome Titular", "Identidade", "CPF", "CNPJ", "Código"}));
    EXPECT_EQ(form->LbAtividade->text(), " Plano Saúde:");
    EXPECT_EQ(form->Atividade->text(), "UNIMED");
    form->hide();
    variaveis.ListaConfigLocal.clear();
    SistemaAtivo.setText(sistema);
    Abrir("MARIA SILVA");
    form->show();
    EXPECT_EQ(form->LbAtividade->text(), " Atividade:");
    EXPECT_EQ(form->Atividade->text(), "COMERCIO");
    EXPECT_EQ(titulos(), (QStringList{"Nome Fantasia", "Razão social", "Identidade", "CPF", "CNPJ", "Código"}));
    form->hide();

    // The CNPJ focus only for that module and that exact caller key, and then no phone mode.
    const struct {
        const char *modulo, *origem;
        bool cnpj, fones;
    } casos[] = {{"Orvanta Desktop", "parlivoincluir", true, false},
                 {"Orvanta Desktop", "PARLIVOINCLUIR", false, false},
                 {"Zelvar Desktop", "parlivoincluir", false, false},
                 {"Orvanta Desktop", "Delivery", false, true}};
    for (const auto &c : casos) {
        NomeModulo.setText(c.modulo);
        Abrir("", c.origem);
        EXPECT_EQ(form->FocarCnpj, c.cnpj) << c.modulo << "/" << c.origem;
        EXPECT_EQ(form->LbCpf->text() == "Fone Residen", c.fones) << c.modulo << "/" << c.origem;
    }
    NomeModulo.setText(modulo);

    // The statement paper is read once, while the global is empty.
    Preparar("update configtablet set VidaExtratoPapel='A4'");
    VidaExtratoPapel.clear();
    Abrir("");
    EXPECT_EQ(VidaExtratoPapel, "A4");
    VidaExtratoPapel = "80MM";
    Abrir("");
    EXPECT_EQ(VidaExtratoPapel, "80MM");
    VidaExtratoPapel.clear();
}

// The animal page: only in the pet editions, opened at once by the network option, listing the
// current customer's animals (not another's) and following the customer grid.
TEST_F(Vida, PaginaDosAnimais) {
    const QString modulo = NomeModulo.text();
    Preparar("update cliente set id_cliente=recno");
    Preparar("insert into petanimal (nome,id_cliente,sexo,falecimento) select 'TOTO',id_cliente,'M',null from cliente "
             "where fantasia='MARIA SILVA' union all select 'BOB',id_cliente,'F','2024-01-02' from cliente "
             "where fantasia='MARIA SILVA' union all select 'REX',id_cliente,'M',null from cliente "
             "where fantasia='LOJA 1000'");
    Preparar("insert into cfblob (nome,status) values ('petvidaanimal','T')");
    const auto nomes = [this] {
        QStringList r;
        for (int i = 0; i < form->PetAnimal->RecordCount(); ++i)
            r << form->PetAnimal->ValueAt(i, form->PetAnimal->FieldByName("nome")).toString();
        return r;
    };

    NomeModulo.setText("Zelvar Desktop");
    Abrir("MARIA SILVA");
    Mostrar(form);
    EXPECT_FALSE(form->Page->isTabVisible(form->Page->indexOf(form->PgAnimal)));
    EXPECT_EQ(form->Page->currentWidget(), form->PgDebitos);
    Tecla(form, Qt::Key_7, Qt::AltModifier);
    EXPECT_EQ(form->Page->currentWidget(), form->PgDebitos);
    form->hide();

    NomeModulo.setText("ZELVAR NUVENS PET");
    Abrir("MARIA SILVA");
    Mostrar(form);
    ASSERT_EQ(form->Page->currentWidget(), form->PgAnimal);
    EXPECT_EQ(nomes(), (QStringList{"BOB", "TOTO"}));
    QStringList titulos;
    for (int i = 0; i < form->DbgPetAnimal->model()->columnCount(); ++i)
        titulos << form->DbgPetAnimal->model()->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Nome", "Nascimento", "Sexo", "Raça [F3]", "Morte", "Pelagem [F3]", "Espécie [F3]"}));
    SalvarTela(form, "TVidaCliente_Animal");
    // Another customer on the grid brings its own animals.
    form->NomePesquisaCliente->setText("LOJA 1000");
    Enter(form->NomePesquisaCliente);
    TrocarAba(form->Page, form->Page->indexOf(form->PgAnimal));
    EXPECT_EQ(nomes(), QStringList{"REX"});
    form->hide();
    NomeModulo.setText(modulo);
}

namespace {

// An account opened with the customer's name stays open when the window shows; entering a
// search field is what leaves it.
TEST_F(Vida, ContaAbertaPeloNomeFicaAbertaAoMostrar) {
    TVariaveis variaveis;
    variaveis.ListaDireitos << "vidaverfinanceiro";
    Receber("MARIA SILVA", 2, 3, 40);
    Abrir("MARIA SILVA");
    ASSERT_TRUE(form->ContaAberta());
    Mostrar(form);
    EXPECT_TRUE(form->ContaAberta());
    EXPECT_TRUE(form->PnSaldo->isVisible());
    EXPECT_EQ(form->RecPag->RecordCount(), 1);
    Clicar(form->NomePesquisaCliente);
    EXPECT_FALSE(form->ContaAberta());
    EXPECT_FALSE(form->DbgDebitos->isVisible());
}

// "Selecionar" shows the total of what it marked, and 0 when it unmarks.
TEST_F(Vida, SelecionarMostraOTotal) {
    TVariaveis variaveis;
    Receber("MARIA SILVA", 2, 1, 10);
    Receber("MARIA SILVA", 2, 2, 20.5);
    Abrir("MARIA SILVA");
    ASSERT_TRUE(form->ContaAberta());
    Mostrar(form);
    ClicarBotao(form, "Selecionar");
    EXPECT_EQ(form->TotalSelecionado->text(), "30,50");
    ClicarBotao(form, "Selecionar");
    EXPECT_EQ(form->TotalSelecionado->text(), "0,00");
}

// Alt with a page's number opens that page and puts the focus on its control, wherever the
// focus was; the credits page lists the customer's credits, newest first, with the balance.
TEST_F(Vida, TeclasAltDasPaginasECreditos) {
    TVariaveis variaveis;
    variaveis.ListaDireitos << "vidaverfinanceiro";
    Preparar("create table if not exists creditos (recno int auto_increment primary key, fantasia varchar(60), "
             "data date, historico varchar(60), valor double)");
    Preparar("delete from creditos");
    Preparar("insert into creditos (fantasia,data,historico,valor) values ('MARIA SILVA','2025-03-01','DEVOLUCAO',30),"
             "('MARIA SILVA','2025-03-05','USO',-10),('LOJA 1000','2025-03-02','OUTRO',5)");
    Preparar("update cliente set credito=20 where fantasia='MARIA SILVA'");
    Abrir("MARIA SILVA");
    Mostrar(form);
    ASSERT_TRUE(form->ContaAberta());
    EXPECT_EQ(form->Page->tabText(form->Page->indexOf(form->PgCreditos)), "&5 Créditos");
    const struct {
        Qt::Key tecla;
        QWidget *pagina, *foco;
    } casos[] = {
        {Qt::Key_4, form->PgAssinatura, form->EdEndereco},
        {Qt::Key_5, form->PgCreditos, form->DbgCreditos},
        {Qt::Key_6, form->PgFidelidade, form->DbgBonus},
        {Qt::Key_1, form->PgDebitos, form->DbgDebitos},
    };
    // The user's way to each control: its page's tab and a click; entering the customer list
    // closes the account, and Enter on the customer opens it again there.
    for (QWidget *origem : {static_cast<QWidget *>(form->DbgDebitos), static_cast<QWidget *>(form->EdEndereco),
                            static_cast<QWidget *>(form->DbgCliente)}) {
        for (const auto &c : casos) {
            SCOPED_TRACE(origem->objectName().toStdString() + " Alt+" + char(c.tecla));
            TrocarAba(form->Page, form->Page->indexOf(origem == form->EdEndereco ? form->PgAssinatura : form->PgDebitos));
            if (origem == form->DbgCliente) {
                ClicarCelula(form->DbgCliente, Nomes().indexOf("MARIA SILVA"));
                Tecla(form, Qt::Key_Return);
            } else {
                Clicar(origem);
            }
            ASSERT_TRUE(form->ContaAberta());
            ASSERT_EQ(form->focusWidget(), origem);
            Tecla(form, c.tecla, Qt::AltModifier);
            EXPECT_EQ(form->Page->currentWidget(), c.pagina);
            EXPECT_EQ(form->focusWidget(), c.foco);
        }
    }
    TrocarAba(form->Page, form->Page->indexOf(form->PgCreditos));
    ASSERT_TRUE(form->Creditos->Active());
    ASSERT_EQ(form->Creditos->RecordCount(), 2);
    EXPECT_EQ(form->Creditos->ValueAt(0, form->Creditos->FieldByName("historico")).toString(), "USO");
    EXPECT_EQ(form->SaldoCreditos->text(), "20,00");
}

}  // namespace

namespace {

// Row of a customer in the customer grid.
int LinhaDoCliente(TVidaCliente *form, const QString &fantasia) {
    for (int i = 0; i < form->Cliente->RecordCount(); ++i)
        if (form->Cliente->ValueAt(i, form->Cliente->FieldByName("fantasia")).toString() == fantasia) return i;
    return -1;
}

// The customer grid acts on the row the user highlighted: Enter, "Siga" and a double click.
TEST_F(Vida, GradeDeClientesNaLinhaClicada) {
    TVariaveis variaveis;
    variaveis.ListaDireitos << "vidaverfinanceiro";
    const struct {
        const char *acao;
        std::function<void(TVidaCliente *, int)> fazer;
        bool abre;  // the account opens on the row; else the search field takes its name
    } casos[] = {
        {"Enter", [](TVidaCliente *f, int linha) { ClicarCelula(f->DbgCliente, linha); Tecla(f, Qt::Key_Return); }, true},
        {"Siga", [](TVidaCliente *f, int linha) { ClicarCelula(f->DbgCliente, linha); ClicarBotao(f, "Siga"); }, true},
        {"duplo clique", [](TVidaCliente *f, int linha) { ClicarDuasVezes(f->DbgCliente, linha); }, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.acao);
        Abrir("");
        Mostrar(form);
        const int linha = LinhaDoCliente(form, "LOJA 1000");
        ASSERT_GT(linha, 0);  // not the first row, where the dataset stood
        c.fazer(form, linha);
        EXPECT_EQ(LinhaDestacada(form->DbgCliente), linha);
        EXPECT_EQ(form->NomePesquisaCliente->text(), "LOJA 1000");
        EXPECT_EQ(form->ContaAberta(), c.abre);
        if (c.abre) {
            EXPECT_EQ(form->NomeInicial, "LOJA 1000");
        }
    }
}

// The account's keys on the row clicked in the debts grid, and after switching pages: Space and
// a double click mark the row clicked (painted orange, with the check), the total follows, a
// page switch keeps the marks; Ctrl+Delete deletes nothing; Up on the first row goes to the
// customer grid (which empties the marks, as its entry does); Esc leaves the screen.
TEST_F(Vida, TeclasDaContaNaLinhaClicada) {
    TVariaveis variaveis;
    variaveis.ListaDireitos << "vidaverfinanceiro";
    Receber("MARIA SILVA", 2, 10, 10);  // row 0: overdue
    Receber("MARIA SILVA", 2, 5, 20);   // row 1: overdue
    Receber("MARIA SILVA", 2, -5, 40);  // row 2: still to fall due
    Abrir("MARIA SILVA");
    Mostrar(form);
    ASSERT_TRUE(form->ContaAberta());
    QTableView *debitos = form->DbgDebitos;
    ASSERT_EQ(debitos->model()->rowCount(), 3);
    EXPECT_EQ(TextoCelula(debitos, 0, "Situação"), "Vencido");
    EXPECT_EQ(TextoCelula(debitos, 2, "Situação"), "A Vencer");
    const auto marcadas = [&] {
        QStringList r;
        for (int i = 0; i < 3; ++i) {
            const QString recno = form->RecPag->ValueAt(i, form->RecPag->FieldByName("recno")).toString();
            if (Variaveis->CbMarca.contains(recno)) r << QString::number(i);
        }
        return r.join(',');
    };
    // The colour a row is painted with, away from the focused cell and the check.
    const auto cor = [&](int linha) {
        const QRect r = debitos->visualRect(debitos->model()->index(linha, ColunaDe(debitos, "Vencimento")));
        return debitos->viewport()->grab().toImage().pixelColor(r.right() - 2, r.top() + 2);
    };
    const struct {
        const char *passo;
        std::function<void()> fazer;
        const char *marcas, *total;
    } passos[] = {
        {"Space na linha 1", [&] { ClicarCelula(debitos, 1, "Documento"); Tecla(form, Qt::Key_Space); }, "1", "20,00"},
        {"duplo clique na 2", [&] { ClicarDuasVezes(debitos, 2, "Documento"); }, "1,2", "60,00"},
        {"página 2 e volta", [&] { TrocarAba(form->Page, 1); TrocarAba(form->Page, 0); }, "1,2", "60,00"},
        {"Space na 0 depois da troca", [&] { ClicarCelula(debitos, 0, "Documento"); Tecla(form, Qt::Key_Space); }, "0,1,2", "70,00"},
        {"Space de novo desmarca", [&] { Tecla(form, Qt::Key_Space); }, "1,2", "60,00"},
        {"Ctrl+Delete", [&] { Tecla(form, Qt::Key_Delete, Qt::ControlModifier); }, "1,2", "60,00"},
    };
    for (const auto &p : passos) {
        SCOPED_TRACE(p.passo);
        p.fazer();
        EXPECT_EQ(marcadas(), p.marcas);
        EXPECT_EQ(form->TotalSelecionado->text(), p.total);
        EXPECT_EQ(form->RecPag->RecordCount(), 3);
        EXPECT_EQ(form->focusWidget(), debitos);
    }
    EXPECT_EQ(cor(1), QColor(0xFF, 0xB1, 0x64));  // marked: orange
    EXPECT_EQ(cor(2), QColor(0xFF, 0xB1, 0x64));
    EXPECT_EQ(cor(0), QColor(Qt::white));         // not marked: white
    EXPECT_EQ(Valor("select count(*) from recpag"), "3");
    // Up on the first row: the customer grid, whose entry empties the marks.
    ClicarCelula(debitos, 0, "Documento");
    Tecla(form, Qt::Key_Up);
    EXPECT_EQ(form->focusWidget(), form->DbgCliente);
    EXPECT_EQ(marcadas(), "");
    // Esc leaves the screen without a choice.
    Esc(form);
    EXPECT_TRUE(!form || form->Fechada());
    EXPECT_EQ(ClienteEscolhido, "");
}

}  // namespace

// "Acesso completo" with part of a name typed acts on the row the search highlighted, as a
// choice does, not on the fragment (which would be offered as a new customer).
TEST_F(Vida, AcessoCompletoAbreOClienteDaLinhaEscolhida) {
    CriarTabelasDoCadastro();
    TVariaveis variaveis;
    Abrir("");
    Mostrar(form);
    form->PodeIncluirCliente = true;
    DigitarNoCampo(form->NomePesquisaCliente, "LOJA 100");
    ASSERT_EQ(form->NomePesquisaCliente->text(), "LOJA 100");
    ASSERT_EQ(Nomes(), QStringList({"LOJA 100%", "LOJA 1000"}));
    roteiro.mostradas.clear();
    const QString aberto = AbertoPorAcessoCompleto();
    for (const auto &m : roteiro.mostradas) EXPECT_FALSE(m.texto.contains("não encontrado")) << m.texto.toStdString();
    EXPECT_EQ(aberto, "LOJA 100%");
}

// "Acesso completo" opens the customer the user clicked in the list, not the first one; also
// once an empty search field was entered since: the list still shows him selected.
TEST_F(Vida, AcessoCompletoAbreOClienteClicado) {
    CriarTabelasDoCadastro();
    TVariaveis variaveis;
    for (const bool pesquisaVazia : {false, true}) {
        SCOPED_TRACE(pesquisaVazia ? "search field entered since" : "list entered last");
        Abrir("");
        Mostrar(form);
        const int ultima = form->DbgCliente->model()->rowCount() - 1;
        ASSERT_GE(ultima, 1);
        ClicarCelula(form->DbgCliente, ultima);
        const QString clicado = TextoCelula(form->DbgCliente, ultima, "fantasia");
        ASSERT_EQ(clicado, "LOJA 1000");  // not the first name the register lists
        if (pesquisaVazia) {
            Clicar(form->NomePesquisaCliente);
            ASSERT_TRUE(form->NomePesquisaCliente->text().isEmpty());
            ASSERT_EQ(LinhaDestacada(form->DbgCliente), ultima);
        }
        AbrirPaginasDe(form->AcessoCompleto);
        EXPECT_EQ(AbertoPorAcessoCompleto(), clicado);
    }
}

// "Siga" searches the name typed, as Enter does, and offers it as a new customer; the customer
// begun there gets the company every new customer gets, also on a screen opened without one.
TEST_F(Vida, SigaBuscaONomeDigitadoEONovoClienteTemEmpresa) {
    CriarTabelasDoCadastro();
    TVariaveis variaveis;
    EmpresaAtual = QStringLiteral("LOJA");
    form = new TVidaCliente;  // as the activity screen opens it: no company
    form->PrepararVida(QString(), QString(), QString(), QString(), QString());
    Mostrar(form);
    form->PodeIncluirCliente = true;
    DigitarNoCampo(form->NomePesquisaCliente, "Mercado Ponte");
    QString empresa = "(nenhum)", fantasia;
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        if (auto *cadastro = qobject_cast<TCadastroCliente *>(f)) {
            empresa = cadastro->Cliente->FieldByName("empresa")->AsString();
            fantasia = cadastro->Cliente->FieldByName("fantasia")->AsString();
        }
        return int(QDialog::Rejected);
    });
    roteiro.respostas = {"NAO", "SIM"};
    Clicar(form->SigaCliente);
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, [Nome Fantasia] [Mercado Ponte] não Encontrado. Deseja Cadastra-lo ?");
    EXPECT_EQ(form->NomePesquisaCliente->text(), "Mercado Ponte");
    EXPECT_EQ(empresa, "(nenhum)");
    Clicar(form->SigaCliente);
    ui::ZvForm::DefinirExecutorModal(anterior);
    EXPECT_EQ(fantasia, "Mercado Ponte");
    EXPECT_EQ(empresa, "LOJA");
}

// "Acesso completo" over the modal account screen: when the customer register it opened closes,
// the account screen is the active window again and takes the next click.
TEST_F(Vida, AcessoCompletoDevolveAEntradaAConta) {
    CriarTabelasDoCadastro();
    TVariaveis variaveis;
    Abrir("MARIA SILVA");
    form->setWindowModality(Qt::ApplicationModal);
    form->setWindowState(Qt::WindowMaximized);  // as the program shows it
    Mostrar(form);
    int abertos = 0;
    const auto antes = ui::ZvForm::DefinirExecutorModal([&abertos](ui::ZvForm *f) {
        ++abertos;
        f->setWindowModality(Qt::ApplicationModal);
        Mostrar(f);
        f->close();  // its "Saída"
        return int(QDialog::Rejected);
    });
    AbrirPaginasDe(form->AcessoCompleto);
    ClicarPelaJanela(form->AcessoCompleto);
    EXPECT_EQ(abertos, 1) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(QApplication::activeWindow(), form.data());
    EXPECT_TRUE(RecebeEntrada(form));
    ClicarPelaJanela(form->AcessoCompleto);
    EXPECT_EQ(abertos, 2);
    ui::ZvForm::DefinirExecutorModal(antes);
}

// The account open when "Acesso completo" was clicked is there again, read anew, when the
// register is left with its "Saída"; the list keeps the customer, and Enter on it chooses him
// at once, as the second Enter does.
TEST_F(Vida, AcessoCompletoDevolveAContaEOEnterEscolhe) {
    CriarTabelasDoCadastro();
    TVariaveis variaveis;
    Receber("MARIA SILVA", 2, -5, 40);
    Abrir("MARIA SILVA");
    form->setWindowModality(Qt::ApplicationModal);
    form->setWindowState(Qt::WindowMaximized);
    Mostrar(form);
    ASSERT_TRUE(form->ContaAberta());
    int abertos = 0;
    const auto antes = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        ++abertos;
        f->setWindowModality(Qt::ApplicationModal);
        Mostrar(f);
        // The debt changed while the register was up: the account is read again.
        Preparar("update recpag set valorprevisto=55 where cliente='MARIA SILVA'");
        ClicarBotao(f, "BtSaida");
        return int(QDialog::Rejected);
    });
    AbrirPaginasDe(form->AcessoCompleto);
    Clicar(form->AcessoCompleto);
    ui::ZvForm::DefinirExecutorModal(antes);
    ASSERT_EQ(abertos, 1) << roteiro.ultimoTexto().toStdString();
    EXPECT_TRUE(form->ContaAberta());
    EXPECT_TRUE(form->PnSaldo->isVisible());
    EXPECT_EQ(form->Page->tabText(0), "&1 - Pagamentos em Aberto ( Barra de Espaço Seleciona )");
    EXPECT_EQ(form->Saldo->text(), "55,00 ");
    EXPECT_EQ(TextoCelula(form->DbgCliente, LinhaDestacada(form->DbgCliente), "fantasia"), "MARIA SILVA");
    roteiro.mostradas.clear();
    Enter(form->DbgCliente);
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(ClienteEscolhido, "MARIA SILVA");
    EXPECT_TRUE(!form || form->Fechada());
}
