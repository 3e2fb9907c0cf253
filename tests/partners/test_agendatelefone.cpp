// The phone book: sources by right, search as you type, edits under rights, partners, the
// owner of an e-mail address.
#include "../schema/catalogo.h"

#include "core/variaveis.h"
#include "partners/AgendaTelefone.h"
#include "support/perguntanatela.h"
#include "support/esperapelorele.h"
#include "support/outraestacao.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QElapsedTimer>

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

using namespace zv;
using namespace zv::teste;

namespace {

class AgendaTelefone : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (auto cria : {&TGenericoDb::CriaCliente, &TGenericoDb::CriaFornec, &TGenericoDb::CriaVendedor,
                          &TGenericoDb::CriaAmigos, &TGenericoDb::CriaIndica, &TGenericoDb::CriaContat})
            (catalogo.get()->*cria)(nullptr);
        for (const char *t : {"cliente", "fornec", "vendedor", "amigos", "indica"}) Preparar(QString("delete from ") + t);
        Preparar("insert into vendedor (nome,apelido,fonecomercial) values ('ZECA','ZE','111'),('BRUNO','BR','222')");
        // More suppliers beginning alike than the first page holds.
        for (int i = 0; i < 60; ++i)
            Preparar(QString("insert into fornec (fantasia,nome,fonecomercial) values ('AB%1','Ab %1','9%1')").arg(i, 2, 10, QChar('0')));
        Preparar("insert into fornec (fantasia,nome) values ('A_X','ax'),('CASA','casa')");
        Preparar("insert into indica (indicacao,telefone,email,aniversario) values ('JOANA','333','j@x.com','05/80')");
        Preparar("insert into cliente (fantasia,nome,email,email1,indicacao,fonecomercial) values "
                 "('PADARIA','Padaria','pao@x.com','','JOANA','444')");
        variaveis = std::make_unique<TVariaveis>();
        ApelidoUsuario = "ANA";
        mensagens = std::make_unique<RoteiroMensagens>();
    }
    void TearDown() override {
        mensagens.reset();
        variaveis.reset();
        CatalogoZv::TearDown();
    }
    std::unique_ptr<TAgenda> Abrir(QStringList direitos) {
        variaveis->ListaDireitos = direitos;
        auto agenda = std::make_unique<TAgenda>();
        agenda->setAttribute(Qt::WA_DeleteOnClose, false);
        agenda->FormShow();  // the menu's entry routine makes this call before showing it
        Mostrar(agenda.get());
        return agenda;
    }
    // Text typed in the search edit, over what it held.
    static void Pesquisar(TAgenda *agenda, const QString &texto) { Preencher(agenda->NomePesquisa, texto); }
    static void Preencher(QLineEdit *e, const QString &texto) {
        Clicar(e);
        Tecla(e->window(), Qt::Key_A, Qt::ControlModifier);
        Tecla(e->window(), Qt::Key_Delete);
        Digitar(e->window(), texto);
    }
    std::unique_ptr<TVariaveis> variaveis;
    std::unique_ptr<RoteiroMensagens> mensagens;
};

QString Nome(TAgenda *a) { return a->DbgLista->item(a->DbgLista->currentRow(), 0)->text(); }

TEST_F(AgendaTelefone, WithoutRightsItOpensOnEmployeesAndEditsAreRefused) {
    auto agenda = Abrir({});
    EXPECT_EQ(agenda->Tabela, "vendedor");
    EXPECT_EQ(agenda->windowTitle(), "  Funcionários");
    EXPECT_FALSE(agenda->Fontes[TAgenda::Cliente]->isEnabled());
    EXPECT_FALSE(agenda->Fontes[TAgenda::Fornecedor]->isEnabled());
    EXPECT_FALSE(agenda->BtIncluir->isVisible());
    // No fax nor state for employees: neither field nor caption is shown.
    QStringList rotulos;
    for (QLabel *l : agenda->PgDados->findChildren<QLabel *>())
        if (l->isVisibleTo(agenda.get())) rotulos << l->text();
    EXPECT_FALSE(rotulos.contains("Fax") || rotulos.contains("UF")) << rotulos.join('|').toStdString();
    EXPECT_FALSE(agenda->Campos[2]->isVisibleTo(agenda.get()));
    EXPECT_TRUE(rotulos.contains("Bairro")) << rotulos.join('|').toStdString();
    // Typing moves the cursor to the first match without reading the list again.
    Pesquisar(agenda.get(), "ze");
    EXPECT_EQ(Nome(agenda.get()), "ZECA");
    EXPECT_EQ(agenda->DbgLista->rowCount(), 2);
    EXPECT_EQ(agenda->Campos[0]->text(), "111");
    EXPECT_EQ(agenda->Campos[9]->text(), "ZE");
    Clicar(agenda->Gravar);
    EXPECT_EQ(mensagens->ultimoTexto(), "Você não tem direito a Alterar Vendedor. Fale com o Supervisor do Sistema !!!");
    EXPECT_EQ(Valor("select fonecomercial from vendedor where nome='ZECA'"), "111");

    // With the right the edit is written to that employee only.
    agenda = Abrir({"vendedoralterar"});
    Pesquisar(agenda.get(), "ZE");
    Preencher(agenda->Campos[0], "555");
    Clicar(agenda->Gravar);
    EXPECT_EQ(Valor("select group_concat(concat(nome,'=',fonecomercial) order by nome) from vendedor"),
              "BRUNO=222,ZECA=555");
}

TEST_F(AgendaTelefone, SearchingSuppliersAndIndicatorsReadsEveryMatch) {
    auto agenda = Abrir({"fornecedorver", "aeialterarfornec"});
    EXPECT_EQ(agenda->Tabela, "fornec");
    EXPECT_EQ(agenda->DbgLista->rowCount(), 50);  // the first page
    Pesquisar(agenda.get(), "AB");
    EXPECT_EQ(agenda->DbgLista->rowCount(), 60);
    // Typed wildcards are plain text; quotes are dropped.
    const struct {
        const char *texto;
        int linhas;
    } casos[] = {{"A_", 1}, {"A%X", 0}, {"'CA", 1}, {"ZZ", 0}};
    for (const auto &c : casos) {
        Pesquisar(agenda.get(), c.texto);
        EXPECT_EQ(agenda->DbgLista->rowCount(), c.linhas) << c.texto;
    }
    Clicar(agenda->Fontes[TAgenda::Indicador]);
    EXPECT_FALSE(agenda->Paginas->isTabVisible(0));
    EXPECT_TRUE(agenda->Paginas->isTabVisible(2));
    EXPECT_FALSE(agenda->Indica[0]->isVisibleTo(agenda.get()));
    Pesquisar(agenda.get(), "JO");
    EXPECT_EQ(agenda->Indica[1]->text(), "333");
}

TEST_F(AgendaTelefone, CustomersShowTheirIndicatorAndAnEmailFindsItsOwner) {
    auto agenda = Abrir({"aeivercliente"});
    EXPECT_EQ(agenda->Tabela, "cliente");
    EXPECT_TRUE(agenda->Paginas->isTabVisible(1));
    EXPECT_EQ(agenda->Indica[0]->text(), "JOANA");
    EXPECT_EQ(agenda->Indica[3]->text(), "05/80");
    SalvarTela(agenda.get(), "TAgenda.png");
    Preencher(agenda->EdEmail, "pao@");
    Clicar(agenda->BtSiga);  // answered "NAO": nothing opens
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA foi encontrado esse email em [PADARIA] deseja acessar o cliente ?");
    mensagens->mostradas.clear();
    Preencher(agenda->EdEmail, "%@x.com");
    Clicar(agenda->BtSiga);
    EXPECT_TRUE(mensagens->mostradas.isEmpty());
}

TEST_F(AgendaTelefone, PartnersAreAddedNamedAndDeleted) {
    auto agenda = Abrir({});
    Clicar(agenda->Fontes[TAgenda::Amigo]);
    EXPECT_EQ(agenda->windowTitle(), " Parceiros");
    EXPECT_TRUE(agenda->BtIncluir->isEnabled());
    Clicar(agenda->BtIncluir);
    Clicar(agenda->Gravar);
    EXPECT_EQ(mensagens->ultimoTexto(), "O Nome não pode Ficar em Branco !!!");
    EXPECT_EQ(Valor("select count(*) from amigos"), "0");
    DigitarNaCelula(agenda->DbgLista, agenda->DbgLista->currentRow(), 0, "Rita D'Ávila");
    Tecla(agenda.get(), Qt::Key_Return);
    Preencher(agenda->Campos[9], "02/05/1970");
    Preencher(agenda->Campos[8], "rita@x.com");
    Clicar(agenda->Gravar);
    EXPECT_EQ(Valor("select concat(nome,'|',nascimento,'|',email) from amigos"), "Rita D'Ávila|1970-05-02|rita@x.com");
    mensagens->respostas = {"SIM"};
    Clicar(agenda->BtExcluir);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, Deseja Excluir [Rita D'Ávila] ?");
    EXPECT_EQ(Valor("select count(*) from amigos"), "0");
    EXPECT_EQ(agenda->DbgLista->rowCount(), 0);
}

// A partner's birth date that is no day of the calendar is refused at "Salvar", naming the
// field, and the date stored stays. A date typed as digits is stored as that date.
TEST_F(AgendaTelefone, NascimentoImpossivelNaoApagaOGuardado) {
    Preparar("insert into amigos (nome,nascimento) values ('RITA','1980-03-15')");
    RecusasComoMensagens recusas;
    auto agenda = Abrir({});
    Clicar(agenda->Fontes[TAgenda::Amigo]);
    ASSERT_EQ(Nome(agenda.get()), "RITA");
    for (const char *digitado : {"31/02/2026", "31022026"}) {
        SCOPED_TRACE(digitado);
        mensagens->mostradas.clear();
        Preencher(agenda->Campos[9], digitado);
        Clicar(agenda->Gravar);
        EXPECT_TRUE(mensagens->ultimoTexto().contains("não é um valor válido para Nascimento"))
            << mensagens->ultimoTexto().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), agenda->Campos[9]);
        EXPECT_EQ(Valor("select nascimento from amigos"), "1980-03-15");
    }
    Preencher(agenda->Campos[9], "02051970");
    mensagens->mostradas.clear();
    Clicar(agenda->Gravar);
    EXPECT_TRUE(mensagens->mostradas.isEmpty()) << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select nascimento from amigos"), "1970-05-02");
}

// Another partner is a way off the one shown: with a phone typed, a click on another name, Down
// in the list, "Incluir" or a search that moves the list asks first; "Sim" stores the phone on
// the partner it was typed for and moves on, "Cancelar" stays on him with the phone as typed.
TEST_F(AgendaTelefone, OutroParceiroPerguntaAntesDeDeixarOTelefoneDigitado) {
    enum Saida { Clique, Seta, Incluir, Pesquisa };
    const struct {
        const char *resposta;
        Saida saida;
        const char *depois;  // the partner shown afterwards
    } casos[] = {{"CANCELAR", Clique, "RITA"}, {"SIM", Clique, "SILVIO"}, {"SIM", Seta, "SILVIO"},
                 {"SIM", Incluir, ""},         {"SIM", Pesquisa, "SILVIO"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.resposta << " " << c.saida);
        Preparar("delete from amigos");
        Preparar("insert into amigos (nome) values ('RITA'),('SILVIO')");
        auto agenda = Abrir({});
        Clicar(agenda->Fontes[TAgenda::Amigo]);
        ASSERT_EQ(Nome(agenda.get()), "RITA");
        Preencher(agenda->Campos[0], "(21) 9999");
        const auto sair = [&] {
            switch (c.saida) {
            case Clique: ClicarCelula(agenda->DbgLista, 1, 0); break;
            case Seta:
                // Into the list below its names, then Down.
                ClicarEm(agenda->DbgLista->viewport(), QPoint(5, agenda->DbgLista->viewport()->height() - 3));
                Tecla(agenda.get(), Qt::Key_Down);
                break;
            case Incluir: Clicar(agenda->BtIncluir); break;
            case Pesquisa:
                Clicar(agenda->NomePesquisa);
                Digitar(agenda.get(), "S");
                break;
            }
        };
        const bool sim = QLatin1String(c.resposta) == QLatin1String("SIM");
        QStringList perguntas;
        if (sim) {
            mensagens->mostradas.clear();
            mensagens->respostas = {QStringLiteral("SIM")};
            sair();
            for (const auto &m : mensagens->mostradas) perguntas << m.texto;
        } else {
            // On the screen, with keys typed under it: they go back to the phone with the caret.
            PerguntaNaTela pergunta("n9", 0);
            pergunta.clicarEm = QStringLiteral("Cancelar");
            pergunta.voltaEm = 20;
            sair();
            for (const auto &m : pergunta.mostradas) perguntas << m.texto;
        }
        EXPECT_EQ(perguntas, QStringList{"ANA, os dados digitados não foram gravados. Deseja gravar ?"});
        EXPECT_EQ(Valor("select ifnull(fonecomercial,'') from amigos where nome='RITA'"), sim ? "(21) 9999" : "");
        EXPECT_EQ(Nome(agenda.get()), QString::fromLatin1(c.depois));
        EXPECT_EQ(agenda->Campos[0]->text(), sim ? "" : "(21) 9999n9");
    }
}

// A phone typed and not saved is the user's until he lets it go: "( Esc )" asks, and "Cancelar"
// (a click or Esc) gives the book back as it was, the caret where it was, the keys typed under
// the question added there; another source asks too before the phone goes.
TEST_F(AgendaTelefone, TypedPhoneIsKeptUnderTheQuestionsOfTheWaysOff) {
    const struct {
        const char *caso;
        bool trocarFonte;  // "Cliente" instead of "( Esc )"
        const char *clicar;
        int tecla;
    } casos[] = {
        {"( Esc ), Cancelar clicked", false, "Cancelar", 0},
        {"( Esc ), Esc", false, "", Qt::Key_Escape},
        {"another source, Cancelar", true, "Cancelar", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto agenda = Abrir({"fornecedorver", "aeialterarfornec", "aeivercliente"});
        Clicar(agenda->Fontes[TAgenda::Fornecedor]);
        Pesquisar(agenda.get(), "CASA");
        ASSERT_EQ(Nome(agenda.get()), "CASA");
        Preencher(agenda->Campos[0], "(11) 5555-1234");
        Tecla(agenda.get(), Qt::Key_Left);
        {
            PerguntaNaTela pergunta("n9", c.tecla);
            pergunta.clicarEm = QString::fromUtf8(c.clicar);
            pergunta.voltaEm = 20;
            Clicar(c.trocarFonte ? agenda->Fontes[TAgenda::Cliente] : agenda->Saida);
            ASSERT_EQ(pergunta.mostradas.size(), 1);
            EXPECT_EQ(pergunta.mostradas[0].texto, "ANA, os dados digitados não foram gravados. Deseja gravar ?");
        }
        QTest::qWait(40);
        Digitar(agenda.get(), "!");
        EXPECT_TRUE(agenda->isVisible());
        EXPECT_EQ(agenda->Tabela, "fornec");
        EXPECT_EQ(agenda->Campos[0]->text(), "(11) 5555-123n9!4");
        EXPECT_FALSE(agenda->Campos[0]->hasSelectedText());
        EXPECT_EQ(Valor("select ifnull(fonecomercial,'') from fornec where fantasia='CASA'"), "");
    }
}

// The save of a customer's fax on a server that stops answering: the wait's window within 5 s,
// and what happens after it: "Desistir" keeps the typed fax and writes nothing; a server that
// answers again (another station's lock let go) saves it once.
class AgendaServidorParado : public AgendaTelefone {
protected:
    void SetUp() override {
        AgendaTelefone::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        espera = std::make_unique<EsperaPeloRele>(db->Rede);
        ASSERT_TRUE(espera->conectada);
    }
    void TearDown() override {
        espera.reset();
        AgendaTelefone::TearDown();
    }
    std::unique_ptr<TAgenda> FaxDigitado(const QString &fax) {
        auto agenda = Abrir({"aeivercliente", "aeialterarcliente"});
        Clicar(agenda->Fontes[TAgenda::Cliente]);
        Pesquisar(agenda.get(), "PADARIA");
        EXPECT_EQ(Nome(agenda.get()), "PADARIA");
        Preencher(agenda->Campos[2], fax);
        return agenda;
    }
    std::unique_ptr<EsperaPeloRele> espera;
};

TEST_F(AgendaServidorParado, DesistirMantemOFaxEServidorDeVoltaGravaUmaVez) {
    int janelas = 0;
    qint64 janelaEm = -1;
    QString textoJanela;
    QElapsedTimer relogio;
    bool desistir = true;
    TAgenda *sob = nullptr;
    DefinirAoMostrarEspera([&](QWidget *janela) {
        ++janelas;
        janelaEm = relogio.elapsed();
        if (auto *t = janela->findChild<QLabel *>()) textoJanela = t->text();
        if (!desistir) return;
        // A click under the window does nothing, then or later.
        Clicar(sob->Saida);
        ClicarBotao(janela, "Desistir");
    });

    Rele &rele = espera->rele();
    auto agenda = FaxDigitado("(11) 3333-4444");
    sob = agenda.get();
    rele.Armar("update cliente", Rele::Acao::Calar);
    relogio.start();
    Clicar(agenda->Gravar);
    EXPECT_EQ(janelas, 1);
    EXPECT_LT(janelaEm, 5000);
    EXPECT_TRUE(textoJanela.contains("a gravação")) << textoJanela.toStdString();
    ASSERT_EQ(mensagens->mostradas.size(), 1) << mensagens->ultimoTexto().toStdString();
    EXPECT_TRUE(mensagens->ultimoTexto().contains("a gravação foi abandonada (Desistir)"))
        << mensagens->ultimoTexto().toStdString();
    QTest::qWait(100);
    EXPECT_TRUE(agenda->isVisible());
    EXPECT_EQ(agenda->Campos[2]->text(), "(11) 3333-4444");
    EXPECT_EQ(Valor("select ifnull(fax,'') from cliente where fantasia='PADARIA'"), "");

    // Another station holds the row past the window's few seconds, then lets it go.
    rele.Armar({}, Rele::Acao::Passar);
    EsquecerDesistencia();
    mensagens->mostradas.clear();
    agenda = FaxDigitado("(11) 5555-6666");
    desistir = false;
    janelas = 0;
    OutraEstacao outra(banco->nome());
    outra.Rodar("start transaction");
    outra.Rodar("select * from cliente where fantasia='PADARIA' for update");
    outra.Enviar("do sleep(4)");
    outra.Enviar("rollback");
    const int updates = rele.Vezes("update cliente");
    relogio.start();
    Clicar(agenda->Gravar);
    outra.Aguardar();
    EXPECT_EQ(janelas, 1);
    EXPECT_LT(janelaEm, 5000);
    EXPECT_TRUE(mensagens->mostradas.isEmpty()) << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(rele.Vezes("update cliente") - updates, 1);
    EXPECT_EQ(Valor("select fax from cliente where fantasia='PADARIA'"), "(11) 5555-6666");
}

}  // namespace

