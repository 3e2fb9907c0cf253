// The prospects register: the filter and its birthday terms, opening (first page, by name,
// a restricted seller, the two modal modes), the save checks in order, the rename carried to
// visits and quotes, the delete guard, the CEP, and the operations (mass activities, e-mail
// list, import, stand-by, conversion, listing).
#include "atividades.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "crm/ProspectCadastro.h"
#include "crm/ProspectRegras.h"
#include "core/editartabela.h"
#include "output/formemailenviar.h"
#include "finance/VidaCliente.h"
#include "output/generico.h"
#include "platform/report/relatorio.h"
#include "platform/sql/dataset.h"
#include "platform/ui/zvform.h"
#include "support/telas.h"
#include "support/telaspaginas.h"
#include "support/usuario.h"
#include "platform/ui/controles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace zv;
using namespace zv::teste;

namespace {

// ---------------------------------------------------------------- without the database

TEST(ProspectFiltro, CondicoesEDescricao) {
    CriteriosProspect c;
    // An underscore or percent sign typed by the user would act as a LIKE wildcard, so each comes
    // out escaped and only the % appended by the filter stays a wildcard. In the SQL text each
    // escape is two backslashes: MySQL drops one when it reads the string literal and LIKE needs
    // the other.
    c.fantasia = "Bar_10%";
    // The observation is searched anywhere in the text, with % on both sides, while name and city
    // match from their start. The apostrophe must be escaped or it would end the SQL string early.
    c.observacao = "o'k";
    c.cidade = "Rio";
    // Typed day first and without seconds, sent to SQL year first with :00 added; the description
    // keeps the text as it was typed.
    c.inclusaoInicio = "01/03/2025 08:00";
    c.inclusaoFim = "00/  /      :  ";  // a day of 0 is not used
    // A natural person is recognised by having no CNPJ. The column may be empty or null, and a
    // comparison with null is not true in SQL, so both are tested; the parentheses keep that "or"
    // from loosening the conditions before it.
    c.pessoa = "Física";
    const FiltroProspect f = MontarFiltroProspect(c);
    // The whole text is compared, so the order of the conditions and even their spacing are part
    // of what this test fixes.
    EXPECT_EQ(f.texto, " where Fantasia like 'Bar\\\\_10\\\\%%' and historico like '%o\\'k%' and Cidade like 'Rio%' and "
                       "Inclusao>='2025-03-01 08:00:00' and (CGC='' or cgc is null)");
    EXPECT_EQ(f.descricao, "(Nome=Bar_10%)(Obs=o'k)(Cidade=Rio)(Inclusão>=01/03/2025 08:00)(Pessoa Física)");

    // No criterion at all gives an empty text, not a bare "where", which would break the query it
    // is appended to.
    CriteriosProspect vazio;
    EXPECT_TRUE(MontarFiltroProspect(vazio).texto.isEmpty());
    // A restricted seller compares whole names; anyone else a prefix.
    CriteriosProspect v;
    // The same object is filled further below, so each expected text also contains the criteria
    // set before it.
    v.vendedor = "ANA";
    EXPECT_EQ(MontarFiltroProspect(v).texto, " where Vendedor like 'ANA%'");
    v.vendedorExato = true;
    EXPECT_EQ(MontarFiltroProspect(v).texto, " where Vendedor='ANA'");
    // A company is a prospect with a CNPJ. A null CNPJ needs no test of its own here, since null
    // <> '' is not true either and the row stays out.
    v.pessoa = "Juridica";
    v.aniversarioInicio = "30/12";
    v.aniversarioFim = "31/12";
    EXPECT_EQ(MontarFiltroProspect(v).texto,
              " where Vendedor='ANA' and CGC<>'' and(Aniversario='30/12' or Aniversario='31/12')");
}

TEST(ProspectFiltro, TermosAniversario) {
    // Birthdays are kept as day/month text, which does not sort in calendar order, so a period
    // becomes one equality per day with both ends included. From 15/03 to 02/04 that is 17 days of
    // March plus 2 of April, 19 terms; index 16 is 15 + 16 = 31/03.
    const QStringList termos = TermosAniversario("15/03", "02/04");
    ASSERT_EQ(termos.size(), 19);  // 15..31 of March, 1..2 of April
    EXPECT_EQ(termos.first(), "Aniversario='15/03'");
    EXPECT_EQ(termos[16], "Aniversario='31/03'");
    EXPECT_EQ(termos.last(), "Aniversario='02/04'");
    // An end that is blank, only the mask, or has a space for a digit gives no terms at all; a
    // period with one good end is not taken as open on the other side.
    for (const auto &[inicio, fim] : {std::pair{"15/03", "  /  "}, std::pair{" 5/03", "02/04"}, std::pair{"", ""}})
        EXPECT_TRUE(TermosAniversario(inicio, fim).isEmpty()) << inicio << "-" << fim;
    CriteriosProspect c;
    c.aniversarioInicio = "01/05";
    c.aniversarioFim = "02/05";
    const FiltroProspect f = MontarFiltroProspect(c);
    // As the only criterion the birthday opens the "where" itself, and its terms stay in
    // parentheses. Birthday terms add nothing to the description, so a filter can be active with
    // an empty description.
    EXPECT_EQ(f.texto, " where (Aniversario='01/05' or Aniversario='02/05')");
    EXPECT_TRUE(f.descricao.isEmpty());
}

TEST(ProspectOperacao, PrazoELinhaImportada) {
    // Zero, empty, negative and non-numeric terms all fall back to three days: 14 + 3 gives the
    // 17th. A positive term is used as it is, so 10 gives the 24th. The hour is 17:00 in both
    // cases.
    const QDate hoje(2025, 3, 14);
    const struct {
        const char *prazo, *esperado;
    } prazos[] = {{"0", "17/03/2025 17:00:00"}, {"", "17/03/2025 17:00:00"}, {"-2", "17/03/2025 17:00:00"},
                  {"abc", "17/03/2025 17:00:00"}, {"10", "24/03/2025 17:00:00"}};
    for (const auto &p : prazos) EXPECT_EQ(PrazoProspeccao(hoje, p.prazo), p.esperado) << p.prazo;

    // Only the first semicolon separates name from phone; later ones remain part of the phone.
    const auto linha = DividirLinhaProspect("ACME;(21) 5555;ramal");
    ASSERT_TRUE(linha);
    EXPECT_EQ(linha->fantasia, "ACME");
    EXPECT_EQ(linha->fone, "(21) 5555;ramal");
    // Longer parts are cut, not refused: 70 characters of name become 60, and 50 of phone become
    // 40.
    const auto longa = DividirLinhaProspect(QString(70, 'N') + ";" + QString(50, '9'));
    EXPECT_EQ(longa->fantasia.size(), 60);
    EXPECT_EQ(longa->fone.size(), 40);
    // A line without a semicolon yields no result, which the import reports as a refused line.
    EXPECT_FALSE(DividirLinhaProspect("sem separador"));
}

// ---------------------------------------------------------------- on the database

class Prospects : public AtividadesZv {
protected:
    // The base fixture goes first. A fatal failure or a skip in it ends only its own function, so
    // it must be asked about here before touching the database. The remaining steps build tables,
    // seed rows, then set the global state the form reads.
    void SetUp() override {
        AtividadesZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The creators are called through member pointers, which need the raw pointer from get(),
        // as a smart pointer offers no ->* of its own. They must share one signature for the list
        // to deduce a single type.
        for (auto cria : {&TGenericoDb::CriaCliPot, &TGenericoDb::CriaCliStdBy, &TGenericoDb::CriaCliente,
                          &TGenericoDb::CriaEstado, &TGenericoDb::CriaCep, &TGenericoDb::CriaAgenda,
                          &TGenericoDb::CriaOs, &TGenericoDb::CriaVenda, &TGenericoDb::CriaPais,
                          &TGenericoDb::CriaAtividad, &TGenericoDb::CriaCfBlob})
            (catalogo.get()->*cria)(nullptr);
        // This table sits in a second database, named after the test's own with "tmp" added.
        // 'LOJA' is the one company put in it; the save checks below rely on 'OUTRA' being absent.
        Preparar("create table `" + banco->nome() + "tmp`." + TabelaTempEmpresaV +
                 " (recno int auto_increment primary key, id_empresa int, descricao varchar(15))");
        Preparar("insert into `" + banco->nome() + "tmp`." + TabelaTempEmpresaV + " (descricao) values ('LOJA')");
        Preparar("insert into estado (codigo,descricao) values ('PR','PARANA'),('SP','SAO PAULO')");
        // The rows are chosen to tell rules apart. Inclusion order is BETA, ALFA, GAMA, unlike the
        // id order; 'ANA SILVA' is a prefix of 'ANA SILVA JR', so an exact comparison differs from
        // a prefix one; only BETA has a CNPJ and no e-mail. The highest id is 3, so the next new
        // prospect gets 4.
        Preparar("insert into clipot (id_cliente,inclusao,fantasia,nome,empresa,vendedor,email,cidade,uf,cgc) values "
                 "(1,'2025-01-02 10:00','ALFA','Alfa Ltda','LOJA','ANA SILVA','alfa@x.com','Rio','RJ',''),"
                 "(2,'2025-01-01 10:00','BETA','Beta SA','LOJA','ANA SILVA JR','','Rio','RJ','11.222.333/0001-81'),"
                 "(3,'2025-01-03 10:00','GAMA','Gama','LOJA','PEDRO','gama@x.com','Niterói','RJ','')");
        variaveis = std::make_unique<TVariaveis>();
        // The full set of rights, which tests replace to see a refusal. Without
        // "cliveroutrovendedor" the user sees only the prospects of the seller bearing his own
        // name.
        Direitos({"clientepotencialincluir", "clientepotencialalterar", "clientepotencialexcluir",
                  "clientepotencialimprimir", "clientepotencialconverter", "cliveroutrovendedor"});
        // These are globals and outlive a test, so each one starts from known values; the chosen
        // customer in particular must be empty before a test checks who was chosen.
        EmpresaAtual = "LOJA";
        PaisSistema = "BRASIL";
        NomeUsuarioAtual = "ANA SILVA";
        TipoClinica.clear();
        ClienteEscolhido.clear();
        // A modal window would wait for a user, so its execution is replaced by an immediate
        // "rejected". The executor in place before is kept for TearDown, which is why tests may
        // install their own without putting anything back.
        executor = ui::ZvForm::DefinirExecutorModal([](ui::ZvForm *) { return int(QDialog::Rejected); });
    }
    // Also runs when SetUp returned early. In that case variaveis is still null and no executor
    // was saved, so nothing is put back. The form goes first, while the variables and the database
    // it uses still exist; if it already deleted itself the pointer is null and the delete does
    // nothing.
    void TearDown() override {
        delete form.data();
        if (variaveis) ui::ZvForm::DefinirExecutorModal(executor);
        variaveis.reset();
        AtividadesZv::TearDown();
    }
    // Replaces the whole list rather than adding to it. Rights that decide whether a button is
    // enabled have to be set before the form is opened.
    void Direitos(const QStringList &direitos) { variaveis->ListaDireitos = direitos; }
    // Turns a configuration option on by storing it with status 'T'. SetUp leaves the options
    // table empty, so an option not named by the test is off.
    void Opcao(const QString &nome) { Preparar("insert into cfblob (nome,status) values ('" + nome + "','T')"); }
    // The register opened as its callers do; false when it would not be shown.
    bool Abrir(const QString &modo = {}, const QString &fantasia = {}, const QStringList &respostas = {}) {
        // One form at a time: the earlier one is destroyed before the new one is built. The
        // answers are queued before PrepararEdicao because it may already ask whether to register
        // an unknown name. Nothing is shown here; the helpers that click or type show the window
        // themselves.
        delete form.data();
        mensagens->respostas = respostas;
        form = new TClientePotencial;
        return form->PrepararEdicao(modo, fantasia);
    }
    // Reads the form's current row, which may hold values not yet saved; Valor and Linhas read
    // what is really in the tables.
    sql::Field *F(const char *nome) { return form->CliPot->FieldByName(nome); }
    // Gravar clicked; true when the row was written (a refusal leaves it being typed).
    bool Gravar() {
        // The result comes from the dataset's state, so it means something only when a row was
        // being inserted or edited before the call.
        Mostrar(form);
        ClicarBotao(form, "BtGravar");
        return form->CliPot->State() == sql::DatasetState::Browse;
    }
    void Incluir() {
        Mostrar(form);
        ClicarBotao(form, "BtIncluir");
    }
    QStringList Fantasias() {
        // As the grid shows them.
        QStringList r;
        for (int i = 0; i < form->DbgCliPot->model()->rowCount(); ++i) r << TextoCelula(form->DbgCliPot, i, "Fantasia");
        return r;
    }
    QStringList Textos() const {
        QStringList r;
        // Holds every message since the list was last cleared, so a test that compares it whole
        // must clear it or start from a fresh fixture.
        for (const PedidoMensagem &m : mensagens->mostradas) r << m.texto;
        return r;
    }
    // The first column of every row.
    QStringList Linhas(const QString &sql) {
        QSqlQuery q(banco->conexao());
        QStringList r;
        // A failing query comes back as its error text in angle brackets, so the comparison fails
        // showing the reason instead of looking like an empty table.
        if (!q.exec(sql)) return {"<" + q.lastError().text() + ">"};
        while (q.next()) r << q.value(0).toString();
        return r;
    }
    // The prospect's row clicked on the shown window.
    void ClicarProspect(const QString &fantasia) {
        // The row is found by the text the grid displays, then the dataset is asked whether the
        // click really moved it. A failed assertion leaves only this helper, not the calling test.
        Mostrar(form);
        for (int i = 0; i < form->DbgCliPot->model()->rowCount(); ++i)
            if (TextoCelula(form->DbgCliPot, i, "Fantasia") == fantasia) {
                ClicarCelula(form->DbgCliPot, i, "Fantasia");
                ASSERT_EQ(F("Fantasia")->AsString(), fantasia);
                return;
            }
        FAIL() << "no row " << fantasia.toStdString();
    }
    // The field typed over where the screen shows it: its cell of the grid's highlighted row,
    // ended with Enter, or its control on its page, left with Tab.
    void DigitarCampo(const QString &campo, const QString &texto) {
        Mostrar(form);
        QWidget *c = form->ControleCampo(campo);
        if (!c) {
            ASSERT_GE(ColunaDe(form->DbgCliPot, campo), 0) << campo.toStdString();
            // With no highlighted row the lookup gives a negative index, and qMax turns it into
            // the first row.
            DigitarNaCelula(form->DbgCliPot, qMax(0, LinhaDestacada(form->DbgCliPot)), campo, texto);
            // An empty text has no characters to type, so Backspace clears the cell before Enter
            // hands the value over.
            if (texto.isEmpty()) Tecla(form, Qt::Key_Backspace);
            Tecla(form, Qt::Key_Return);
            return;
        }
        // A control on a page that is not the current tab is hidden and takes no keys, so its
        // pages are opened first.
        AbrirPaginasDe(c);
        // A list that cannot be edited accepts no free text, so its item is chosen; an editable
        // one is typed into like any other field.
        if (auto *lista = qobject_cast<QComboBox *>(c); lista && !lista->isEditable()) Escolher(lista, texto);
        else DigitarNoCampo(c, texto);
        Tecla(form, Qt::Key_Tab);
    }
    // The filter panel opened by its button (a click with the panel open would run the filter).
    void AbrirFiltro() {
        Mostrar(form);
        if (!form->PnFiltro->isVisible()) ClicarBotao(form, "BtFiltro");
        ASSERT_TRUE(form->PnFiltro->isVisible());
    }

    std::unique_ptr<TVariaveis> variaveis;
    ui::ZvForm::ExecutorModal executor;
    // A closed form may delete itself, and QPointer then turns null; tests that close the window
    // check for that before using it.
    QPointer<TClientePotencial> form;
};

// Every page at 1366x768, pixel for pixel as the pictures kept beside this test.
TEST_F(Prospects, PaginasComoAsDeReferencia) {
    // The size is fixed before the form is built, so that its layout matches the stored pictures.
    // The empty QSize at the end withdraws it, otherwise it would remain for the tests that
    // follow.
    ui::DefinirTamanhoTela(QSize(1366, 768));
    ASSERT_TRUE(Abrir());
    CompararPaginas(form, form->PageControl, ZV_TELAS_REFERENCIA, "TClientePotencial");
    ui::DefinirTamanhoTela(QSize());
}

TEST_F(Prospects, PrimeiraPaginaPorNomeETitulos) {
    QString valores;
    // A hundred rows added to the three seeded ones make 103, above the first page's limit of 100.
    // Their inclusion date is later than that of the seeds, so BETA, ALFA and GAMA remain the
    // first three.
    for (int i = 0; i < 100; ++i)
        valores += QString(i ? "," : "") + "('P" + QString::number(i) + "','2025-02-01','LOJA')";
    Preparar("insert into clipot (fantasia,inclusao,empresa) values " + valores);
    ASSERT_TRUE(Abrir());
    // The caption counts the whole table while the dataset holds just the first page.
    EXPECT_EQ(form->windowTitle(), "103 Cliente(s) Potencial(is) Mostrado apenas 100 - use Filtro");
    EXPECT_EQ(form->CliPot->RecordCount(), 100);
    EXPECT_EQ(Fantasias().mid(0, 3), (QStringList{"BETA", "ALFA", "GAMA"}));  // Inclusao ascending
    EXPECT_EQ(form->DbgCliPot->model()->headerData(4, Qt::Horizontal).toString(), "Nome Fantasia");
    // A title click orders by its column.
    Mostrar(form);
    ClicarTitulo(form->DbgCliPot, 4);
    EXPECT_EQ(form->CampoOrdem.toLower(), "fantasia");
    // The added names all begin with P, so by name ALFA comes first.
    EXPECT_EQ(Fantasias().first(), "ALFA");
    for (int i = 0; i < form->PageControl->count(); ++i) {
        TrocarAba(form->PageControl, i);
        SalvarTela(form, "TClientePotencial-" + form->PageControl->widget(i)->objectName());
    }
    ClicarBotao(form, "BtFiltro");
    SalvarTela(form->PnFiltro, "TClientePotencial-PnFiltro");

    // An unknown name: "SIM" starts it, anything else lists every prospect without the limit.
    ASSERT_TRUE(Abrir("", "DELTA", {"SIM"}));
    EXPECT_EQ(mensagens->mostradas.first().texto, "ANA, Cliente Potencial [DELTA] deseja Cadastra-lo agora ?");
    EXPECT_EQ(form->CliPot->State(), sql::DatasetState::Insert);
    EXPECT_EQ(F("Nome")->AsString(), "DELTA");
    EXPECT_EQ(F("Empresa")->AsString(), "LOJA");
    // The hundred added rows carry no id_cliente, so the highest is still 3 and the new one is 4:
    // the id follows the stored ids, not the number of rows.
    EXPECT_EQ(F("id_cliente")->AsInteger(), 4);
    ASSERT_TRUE(Abrir("", "DELTA", {"NAO"}));
    EXPECT_EQ(form->CliPot->RecordCount(), 103);
    EXPECT_EQ(form->windowTitle(), "103 Cliente(s) Potencial(is)");
    ASSERT_TRUE(Abrir("", "GAMA"));
    EXPECT_EQ(Fantasias(), QStringList{"GAMA"});
    // Without the right to include, "SIM" does not open the window.
    Direitos({"cliveroutrovendedor"});
    EXPECT_FALSE(Abrir("", "DELTA", {"SIM"}));
    ASSERT_TRUE(Abrir());
    EXPECT_FALSE(form->BtIncluir->isEnabled());
    // The reason is appended to the button's own hint, so a disabled button still explains itself.
    EXPECT_EQ(form->BtIncluir->toolTip(), "Insert [você não tem direito]");
}

TEST_F(Prospects, VendedorRestritoVeSoOsSeus) {
    Direitos({"clientepotencialincluir"});
    ASSERT_TRUE(Abrir());
    EXPECT_EQ(Fantasias(), QStringList{"ALFA"});  // not "ANA SILVA JR"
    EXPECT_EQ(form->windowTitle(), "1 Cliente(s) Potencial(is)");
    EXPECT_TRUE(form->EdFiltro.value("vendedor")->isReadOnly());
    // Cancelling the filter removes the user's criteria but not the seller restriction: the list
    // returns to his own rows, not to the whole table.
    AbrirFiltro();
    ClicarBotao(form, "BtCancelarFiltro");
    EXPECT_EQ(Fantasias(), QStringList{"ALFA"});
    AbrirFiltro();
    form->EdFiltro.value("cidade")->setText("Niter");
    ClicarBotao(form, "BtApagaFiltro");
    EXPECT_TRUE(form->EdFiltro.value("cidade")->text().isEmpty());
    EXPECT_EQ(form->EdFiltro.value("vendedor")->text(), "ANA SILVA");  // the read-only field stays
    // By name another seller's prospect is not reached.
    ASSERT_TRUE(Abrir("", "GAMA", {"NAO"}));
    // GAMA exists but belongs to PEDRO, so it is handled as an unknown name. The answer "NAO" then
    // lists everything, which for this user is still only ALFA.
    EXPECT_EQ(Fantasias(), QStringList{"ALFA"});
}

TEST_F(Prospects, SoModalMaiusculoEscolheOCliente) {
    // The mode is compared with its case. "Modal" hands the saved prospect back through
    // ClienteEscolhido; "modal" and no mode save the same way but leave it empty. Changing the
    // case in a caller therefore changes what it receives.
    for (const auto &[modo, esperado] : {std::pair{"Modal", "ALFA"}, std::pair{"modal", ""}, std::pair{"", ""}}) {
        // Cleared in each round, or the ALFA of the first one would still be there in the next
        // two.
        ClienteEscolhido.clear();
        ASSERT_TRUE(Abrir(modo));
        ClicarProspect("ALFA");
        mensagens->respostas = {"SIM"};
        DigitarCampo("Apelido", "Zeca");
        ASSERT_TRUE(Gravar()) << mensagens->ultimoTexto().toStdString();
        EXPECT_EQ(ClienteEscolhido, esperado) << modo;
    }
    EXPECT_EQ(Valor("select apelido from clipot where fantasia='ALFA'"), "Zeca");
}

TEST_F(Prospects, EdicaoPedeDireitoEConfirmacao) {
    Direitos({"cliveroutrovendedor"});
    ASSERT_TRUE(Abrir());
    DigitarCampo("Apelido", "X");
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, você não tem direito a alterar este arquivo !!!");
    EXPECT_EQ(form->CliPot->State(), sql::DatasetState::Browse);
    // The form stays open while the rights change, and the next key typed already obeys them: the
    // right to edit is asked at the moment of editing, not remembered from the opening.
    Direitos({"cliveroutrovendedor", "clientepotencialalterar"});
    mensagens->respostas = {"NAO"};
    DigitarCampo("Apelido", "X");
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, Deseja Realmente alterar este Arquivo ?");
    EXPECT_EQ(form->CliPot->State(), sql::DatasetState::Browse);
    // Counted in the table too, since a state of Browse alone would not show that the refused text
    // was never written.
    EXPECT_EQ(Valor("select count(*) from clipot where apelido='X'"), "0");
    // The insert guard: rows only through Incluir on a list that is not empty. No key or
    // click of this grid appends a row, so the guard is asked as the dataset asks it.
    EXPECT_TRUE(Cancelou([&] { form->CliPot->Append(); }));
}

// A field the user is typing in, given back with its window after another one had the keys,
// keeps its text and its caret: the next keys follow what was typed, they replace nothing.
TEST_F(Prospects, CampoDevolvidoComAJanelaGuardaODigitado) {
    // The answer is queued for the edit question, which comes when the first key changes the row.
    ASSERT_TRUE(Abrir({}, {}, {"SIM"}));
    Mostrar(form);
    auto *endereco = qobject_cast<QLineEdit *>(form->ControleCampo("Endereco"));
    ASSERT_TRUE(endereco);
    AbrirPaginasDe(endereco);
    DigitarNoCampo(endereco, "Rua ");
    ASSERT_EQ(endereco->text(), "Rua ");
    QWidget outra;
    Mostrar(&outra);
    // Without a real loss of activation the rest would prove nothing, so it is asserted. Had the
    // return selected the whole text, typing "Xv" would leave just "Xv" instead of "Rua Xv".
    ASSERT_FALSE(form->isActiveWindow());
    Mostrar(form);
    Digitar(form, "Xv");
    EXPECT_EQ(endereco->text(), "Rua Xv");
}

TEST_F(Prospects, ChecagensDaGravacaoEmOrdem) {
    // The ending shared by the messages of mandatory fields; the cases put the user and the
    // field's name before it.
    const QString obrigatorio =
        " não pode ficar em Branco, você pode definir na configuração se este campo deve ser Obrigatório !!!";
    // Each case gives an option to turn on, or none, the fields to type and the message of the
    // first check that should refuse. An empty message means that the save must succeed.
    const struct {
        const char *opcao;
        QList<QPair<const char *, QString>> valores;
        QString mensagem;
        // A value that reaches the row other than typed (stored before): its column's list
        // refuses it only while it is typed, the save's own rule still sees it.
        QList<QPair<const char *, QString>> guardados = {};
    } casos[] = {
        {"clipotconvenioobriga", {}, "ANA, o Plano de Saúde deve ser Preenchido. Verifique !!!"},
        {"", {}, "Nome da empresa não cadastrado na tabela de empresas disponível para este usuário !!!",
         {{"Empresa", "OUTRA"}}},
        {"", {{"Nome", ""}}, "ANA, Razão Social do Cliente não pode Ficar em Branco. Verifique."},
        {"clipotrazaosocialobriga", {{"CGC", "11.444.777/0001-61"}, {"Nome", "NOVO"}},
         "ANA, nome Fantasia não pode ser igual ao Razão Social, você pode definir na configuração se este campo deve "
         "ser obrigatório !!!"},
        {"clipotcepobriga", {}, "ANA, CEP não pode ficar em Branco !!!você pode definir na configuração se este campo "
                                "deve ser obrigatório."},
        {"clipotinscricaoestadualobriga", {}, ""},  // no CNPJ: not asked
        {"", {{"Fantasia", "alfa"}}, "ANA, Existe cliente com esse nome Fantasia, impossível duplicar !!!"},
        {"clipotbairroobriga", {}, "ANA, Bairro" + obrigatorio},
        {"clipotindicacaoobriga", {{"Indicacao", "JOSE"}},
         "ANA, Origem de Indicação não pode ficar em Branco, você pode definir na configuração se este campo deve ser "
         "Obrigatório !!!"},
        {"", {}, "ANA, Dígito Verificador do CPF Incorreto. Verifique !!!", {{"CPF", "111.111.111-12"}}},
    };
    for (const auto &caso : casos) {
        // Options left by the previous case would refuse first and hide the check under test, so
        // they go before the form is opened.
        Preparar("delete from cfblob");
        if (*caso.opcao) Opcao(caso.opcao);
        ASSERT_TRUE(Abrir());
        Incluir();
        DigitarCampo("Fantasia", "NOVO");
        DigitarCampo("Nome", "Novo Ltda");
        // Typed after the two defaults, so a case replaces them: with "alfa" the trade name is no
        // longer NOVO and collides with the stored ALFA, whatever the case of the letters.
        for (const auto &[campo, valor] : caso.valores) DigitarCampo(campo, valor);
        for (const auto &[campo, valor] : caso.guardados) F(campo)->SetValue(valor);
        // Messages from typing are dropped here; from this point the last text can come only from
        // the save.
        mensagens->mostradas.clear();
        const bool gravou = Gravar();
        EXPECT_EQ(gravou, caso.mensagem.isEmpty()) << caso.opcao << " " << mensagens->ultimoTexto().toStdString();
        EXPECT_EQ(mensagens->ultimoTexto(), gravou ? QString() : caso.mensagem) << caso.opcao;
        if (!gravou) {
            EXPECT_EQ(form->CliPot->State(), sql::DatasetState::Insert);  // the typed data stay
        }
        // A case that saved leaves a NOVO behind, which would make the next one fail as a
        // duplicate.
        Preparar("delete from clipot where fantasia='NOVO'");
    }
    // Typed, a company off its list is refused as it is typed; the row keeps the one it had.
    Preparar("delete from cfblob");
    {
        // The object lives only for this block, in which the refusal of a typed value can be read
        // as a message.
        RecusasComoMensagens naTela;
        ASSERT_TRUE(Abrir());
        Incluir();
        const QString antes = F("Empresa")->AsString();
        DigitarCampo("Empresa", "OUTRA");
        EXPECT_TRUE(mensagens->ultimoTexto().startsWith("'OUTRA' não é um valor válido para ")) << mensagens->ultimoTexto().toStdString();
        EXPECT_EQ(F("Empresa")->AsString(), antes);
    }
    // A new row: id, birthday, audit and the caption.
    ASSERT_TRUE(Abrir());
    Incluir();
    DigitarCampo("Fantasia", "NOVO");
    DigitarCampo("Nascimento", "05/11/1990");
    ASSERT_TRUE(Gravar()) << mensagens->ultimoTexto().toStdString();
    // Nome was never typed and takes the trade name, and 05/11/1990 gives the birthday 05/11. That
    // differs from a Nome erased by the user, which the cases above show being refused.
    EXPECT_EQ(Valor("select concat_ws('|',id_cliente,nome,aniversario,empresa) from clipot where fantasia='NOVO'"),
              "4|NOVO|05/11|LOJA");
    EXPECT_EQ(form->windowTitle(), "4 Clientes Potenciais");
    EXPECT_EQ(F("Fantasia")->AsString(), "NOVO");  // positioned on the saved row
    EXPECT_EQ(form->CliPot->State(), sql::DatasetState::Browse);
}

TEST_F(Prospects, CnpjRepetidoSoPergunta) {
    ASSERT_TRUE(Abrir());
    Incluir();
    DigitarCampo("Fantasia", "NOVO");
    // Queued before typing, because the duplicate is asked about when the field is left, not at
    // the save. "NAO" keeps the number out of the row.
    mensagens->respostas = {"NAO"};
    DigitarCampo("CGC", "11.222.333/0001-81");
    EXPECT_EQ(mensagens->ultimoTexto(),
              "ANA, CNPJ de Número [ 11.222.333/0001-81 ]  já existe para o Cliente [BETA ] Gostria de criar mesmo assim ?");
    EXPECT_NE(F("CGC")->AsString(), "11.222.333/0001-81");
    {
        // Wrong check digits are refused as they are typed.
        RecusasComoMensagens naTela;
        DigitarCampo("CGC", "11.222.333/0001-00");
        EXPECT_TRUE(mensagens->ultimoTexto().endsWith(": dígito verificador do CNPJ incorreto."))
            << mensagens->ultimoTexto().toStdString();
        EXPECT_NE(F("CGC")->AsString(), "11.222.333/0001-00");
        DigitarCampo("CPF", "111.111.111-12");
        EXPECT_TRUE(mensagens->ultimoTexto().endsWith(": dígito verificador do CPF incorreto."))
            << mensagens->ultimoTexto().toStdString();
        EXPECT_TRUE(F("CPF")->AsString().isEmpty());
    }
    mensagens->respostas = {"SIM"};
    DigitarCampo("CGC", "11.222.333/0001-81");
    ASSERT_TRUE(Gravar()) << mensagens->ultimoTexto().toStdString();
    // With "SIM" the repeated number is accepted and saved: BETA and NOVO now share it. Only the
    // trade name is strictly unique.
    EXPECT_EQ(Valor("select count(*) from clipot where cgc='11.222.333/0001-81'"), "2");
}

TEST_F(Prospects, CepPreencheEndereco) {
    ASSERT_TRUE(Abrir());
    Incluir();
    DigitarCampo("Cep", "80010-000");
    // An empty table has its own message, different from that of a code not found. Only the first
    // 37 characters are compared, the part that ends in "você".
    EXPECT_EQ(mensagens->ultimoTexto().left(37), "ANA, a Tabela de CEP está vazia, você");
    // Added with the form already open, so the lookup must read the table again at each typed
    // code.
    Preparar("insert into cep (cep,bairro,logradouro,uf,cidade) values ('80010-000','Centro','Rua XV','PR','Curitiba')");
    // Erased and typed again (the same text typed over hands nothing new to the row).
    DigitarCampo("Cep", "");
    DigitarCampo("Cep", "80010-000");
    EXPECT_EQ(F("Endereco")->AsString() + "|" + F("Bairro")->AsString() + "|" + F("UF")->AsString() + "|" +
                  F("Cidade")->AsString(),
              "Rua XV|Centro|PR|Curitiba");
    DigitarCampo("Endereco", "");
    DigitarCampo("Cep", "99999-999");
    // An unknown code stays in the field; the user is told but not stopped.
    EXPECT_EQ(F("Cep")->AsString(), "99999-999");
    EXPECT_EQ(F("Endereco")->AsString(), "");  // erased, and nothing found to fill it
    EXPECT_EQ(mensagens->ultimoTexto(),
              "ANA, não encontrei o CEP [99999-999] na tabela de CEP assim que puder faça o cadastro desse novo CEP !!!");
}

TEST_F(Prospects, NovoNomeLevaVisitasAbertasEOrcamentos) {
    // Two visits, one still open with a null end and one finished, then two orders of types 3 and
    // 1, and a sale. Only the open visit and the order of type 3 should follow the new name.
    Preparar("insert into agenda (fantasia,datainicio,datafim) values ('ALFA','2025-03-01 10:00',null),"
             "('ALFA','2025-02-01 10:00','2025-02-01 11:00')");
    Preparar("insert into os (numero,cliente,tipo) values ('1','ALFA','3'),('2','ALFA','1')");
    Preparar("insert into venda (numero,cliente) values ('9','ALFA')");
    ASSERT_TRUE(Abrir());
    ClicarProspect("ALFA");
    mensagens->respostas = {"SIM"};
    DigitarCampo("Fantasia", "ALFA'S");
    // The refused save leaves the row being edited, so the corrected name is typed without a
    // second confirmation.
    EXPECT_FALSE(Gravar());  // an apostrophe never reaches the trade name
    DigitarCampo("Fantasia", "ALFA NOVA");
    ASSERT_TRUE(Gravar()) << mensagens->ultimoTexto().toStdString();
    // A null end would make the whole concat null, so it is shown as "-". The finished visit keeps
    // the old name.
    EXPECT_EQ(Linhas("select concat(fantasia,'/',coalesce(datafim,'-')) from agenda order by recno"),
              (QStringList{"ALFA NOVA/-", "ALFA/2025-02-01 11:00:00"}));
    EXPECT_EQ(Linhas("select concat(numero,cliente) from os order by numero"), (QStringList{"1ALFA NOVA", "2ALFA"}));
    EXPECT_EQ(Valor("select cliente from venda"), "ALFA");
}

TEST_F(Prospects, ExclusaoOlhaVendasSoSemCliente) {
    Preparar("insert into venda (numero,cliente) values ('V77','ALFA')");
    ASSERT_TRUE(Abrir());
    ClicarProspect("ALFA");
    mensagens->respostas = {"SIM"};
    ClicarBotao(form, "BtExcluir");
    // The sale is looked for only after the user confirms, hence the question first and the
    // refusal second.
    EXPECT_EQ(Textos(), (QStringList{"ANA, Deseja Excluir [ Alfa Ltda ] ?",
                                     "Impossível Excluir. Registro Usado em Movimentação de Estoque [V77 !!!"}));
    EXPECT_EQ(Valor("select count(*) from clipot"), "3");
    // A customer with the trade name: the sales are not looked at.
    Preparar("insert into cliente (fantasia) values ('ALFA')");
    mensagens->respostas = {"SIM"};
    ClicarBotao(form, "BtExcluir");
    // The sale V77 is still there; the new customer row alone lifts the guard.
    EXPECT_EQ(Valor("select count(*) from clipot where fantasia='ALFA'"), "0");
    EXPECT_EQ(form->windowTitle(), "2 Clientes Potenciais");
    EXPECT_EQ(Fantasias(), (QStringList{"BETA", "GAMA"}));
    // Declined: nothing goes.
    mensagens->respostas = {"NAO"};
    ClicarBotao(form, "BtExcluir");
    EXPECT_EQ(Valor("select count(*) from clipot"), "2");
}

TEST_F(Prospects, GeracaoDeAtividadesUmaVezPorProspect) {
    catalogo->CriaSetor();
    // The generation needs this table and the one below it filled, and SetUp creates neither row.
    Preparar("create table contador (recno int auto_increment primary key, anoatual varchar(2), Maroki int)");
    Preparar("insert into contador (anoatual,Maroki) values ('25',0)");
    Preparar("insert into icatividade (nomeatividade,tipoatividade,prazo,enviartexto) values "
             "('Prospectar','Automática Maroki',10,'Ligar e apresentar'),('Visitar','Automática Maroki',0,''),"
             "('Outra','Manual',1,'')");
    Preparar("insert into vendedor (apelido,setor,direitosenha) values ('ANA','Comercial','x')");
    ASSERT_TRUE(Abrir());
    Mostrar(form);
    ClicarBotao(form, "BtParlivo");
    // Two of the three activities are of the automatic type; 'Outra' is manual and is not offered.
    EXPECT_EQ(form->CbNomeAtividade->count(), 2);
    Escolher(form->CbNomeAtividade, "Prospectar");
    mensagens->respostas = {"SIM"};
    // The term of 'Prospectar' is 10 days, so with the test's date of 14/03 each prospect gets a
    // deadline of 24/03 at 17:00.
    ClicarBotao(form, "BtSigaProspectar");
    EXPECT_TRUE(form->PnProspectar->isHidden());
    EXPECT_EQ(Linhas("select concat(cliente,'|',resumoproblema,'|',prioridade,'|',contato,'|',"
                    "date_format(prazoconclusao,'%d/%m/%Y %H:%i')) from atendcli order by cliente"),
              (QStringList{"ALFA|Prospectar|NORMAL|O MESMO|24/03/2025 17:00", "BETA|Prospectar|NORMAL|O MESMO|24/03/2025 17:00",
                           "GAMA|Prospectar|NORMAL|O MESMO|24/03/2025 17:00"}));
    // Again with a new prospect and a renamed one: only those two get one.
    Preparar("insert into clipot (fantasia,empresa) values ('DELTA','LOJA')");
    // What has already been generated is recognised by the customer's name, so a renamed prospect
    // counts as new and gets a second activity while the one under GAMA remains.
    Preparar("update clipot set fantasia='GAMA 2' where fantasia='GAMA'");
    ClicarBotao(form, "BtParlivo");
    Escolher(form->CbNomeAtividade, "Prospectar");
    mensagens->respostas = {"SIM"};
    ClicarBotao(form, "BtSigaProspectar");
    EXPECT_EQ(Linhas("select cliente from atendcli order by recno"),
              (QStringList{"ALFA", "BETA", "GAMA", "GAMA 2", "DELTA"}));
    // Declined, or with no name: nothing.
    ClicarBotao(form, "BtParlivo");
    mensagens->respostas = {"NAO"};
    // 'Visitar' has not been generated for anyone, so an accepted question would add rows. The
    // unchanged count of 5 at the end, 3 from the first run and 2 from the second, shows that
    // nothing was.
    Escolher(form->CbNomeAtividade, "Visitar");
    ClicarBotao(form, "BtSigaProspectar");
    // No automatic activity left: the list comes empty.
    Preparar("update icatividade set tipoatividade='Manual'");
    ClicarBotao(form, "BtParlivo");
    ASSERT_EQ(form->CbNomeAtividade->count(), 0);
    ClicarBotao(form, "BtSigaProspectar");
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA nome do atividade não pode ficar em branco !!!");
    EXPECT_EQ(Valor("select count(*) from atendcli"), "5");
}

TEST_F(Prospects, ListaDeEmailNumaLinha) {
    QTemporaryDir pasta;
    // The system folder is global, kept as a drive and a path. Both are saved, pointed at a
    // temporary directory for the test, and restored at the end.
    const QString antes = PastaSistema, unidade = UnidadeSistema;
    DividirPastaSistema(pasta.path(), UnidadeSistema, PastaSistema);
    ASSERT_TRUE(Abrir());
    Mostrar(form);
    ClicarBotao(form, "BtListaEmail");
    // A name made only of spaces counts as no name.
    form->EdNomeLista->setText("  ");
    ClicarBotao(form, "BtSigaListaEmail");
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, você deve colocar um nome da Lista que será Gerada !!!");
    // A row other than the first is made current, so the check after the run can tell whether the
    // list returned to it.
    ClicarProspect("GAMA");
    // The directory part of the name is dropped and the extension added: the list lands in the txt
    // folder as clientes.txt, not one level above it.
    form->EdNomeLista->setText("../clientes");
    ClicarBotao(form, "BtSigaListaEmail");
    QFile arquivo(CaminhoSistema("txt/clientes.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // BETA has no e-mail and is left out. The entries follow each other without line breaks, each
    // closed by a semicolon.
    EXPECT_EQ(QString::fromLatin1(arquivo.readAll()), "ALFA<alfa@x.com>;GAMA<gama@x.com>;");
    EXPECT_EQ(F("Fantasia")->AsString(), "GAMA");  // back on the row that was current
    EXPECT_TRUE(mensagens->ultimoTexto().startsWith("ANA, Arquivo [clientes.txt] Gerado na Pasta ["));
    UnidadeSistema = unidade;
    PastaSistema = antes;
}

TEST_F(Prospects, ImportacaoTxt) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("novos.txt");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Six lines: a good one, one without separator, a duplicate, an apostrophe, a blank one, and a
    // name with an empty phone. Only the first and the last become prospects.
    f.write("LOJA NOVA;(21) 3333-4444\r\nsem separador\r\nALFA;1\r\nO'HARA;2\r\n\r\nCASA;\r\n");
    // Closed before the import so that the whole content is on disk when the form reads it.
    f.close();
    ASSERT_TRUE(Abrir());
    // Inserted after the form was opened but before its import panel, whose lists must therefore
    // be filled when the panel opens.
    Preparar("insert into atividad (atividade) values ('COMERCIO')");
    Preparar("insert into vendedor (nome) values ('PEDRO')");
    Mostrar(form);
    ClicarBotao(form, "BtImportar");
    ClicarBotao(form, "BtSigaTxt");
    EXPECT_EQ(mensagens->ultimoTexto(),
              "ANA nome do arquivo não pode ficar em branco, click na pasta e escolha o arquivo !!!");
    // The hook stands in for the file dialog, which would otherwise wait for a user.
    form->EscolherArquivo = [&] { return caminho; };
    form->EscolherArquivoTxt();
    EXPECT_EQ(form->EdArquivoTxt->text(), caminho);
    EXPECT_EQ(form->CbAtividadeTxt->currentText(), "Comercio");
    form->CbVendedorTxt->setCurrentText("PEDRO");
    mensagens->mostradas.clear();
    ClicarBotao(form, "BtSigaTxt");
    EXPECT_EQ(form->EdProcessandoTxt->text(), "2 - concluído");
    // The seeds have recno 1 to 3, so the condition leaves the imported rows. concat_ws skips
    // nulls but keeps empty strings, so the "||" after CASA shows that its phone was stored empty,
    // not null.
    EXPECT_EQ(Linhas("select concat_ws('|',id_cliente,fantasia,nome,fonecomercial,atividade,vendedor,empresa) from clipot "
                    "where recno>3 order by recno"),
              (QStringList{"4|LOJA NOVA|LOJA NOVA|(21) 3333-4444|Comercio|PEDRO|LOJA", "5|CASA|CASA||Comercio|PEDRO|LOJA"}));
    // The refused lines are named: the one without ";", the duplicate, the apostrophe.
    const QString aviso = mensagens->ultimoTexto();
    EXPECT_TRUE(aviso.contains("linha 2: sem \";\"")) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains("linha 3: ANA, Existe cliente com esse nome Fantasia")) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains("linha 4: ")) << aviso.toStdString();
    EXPECT_EQ(form->CliPot->RecordCount(), 3);  // the list is not re-read
}

TEST_F(Prospects, StandByEConversao) {
    // Two phones are given so that the move to stand-by shows how they are merged: commercial
    // first, then mobile, as 3333/9999.
    Preparar("update clipot set celular='9999', fonecomercial='3333', nascimento='1990-05-17' where fantasia='GAMA'");
    ASSERT_TRUE(Abrir());
    ClicarProspect("GAMA");
    mensagens->respostas = {"SIM"};
    ClicarBotao(form, "BtStandBy");
    // The inclusion date becomes the day of the move, 14/03/2025, instead of GAMA's original one;
    // the other fields are carried over.
    EXPECT_EQ(Valor("select concat_ws('|',fantasia,nome,empresa,vendedor,fonecomercial,nascimento,email,"
                    "date_format(inclusao,'%Y-%m-%d')) from clistdby"),
              "GAMA|Gama|LOJA|PEDRO|3333/9999|1990-05-17|gama@x.com|2025-03-14");
    EXPECT_EQ(Valor("select count(*) from clipot where fantasia='GAMA'"), "0");

    // A customer with the trade name already: the conversion refuses and the prospect stays.
    Preparar("insert into cliente (fantasia,nome) values ('ALFA','Alfa')");
    ClicarProspect("ALFA");
    // The first answer confirms the conversion; the second is for the visit question, which comes
    // only after a conversion that worked.
    mensagens->respostas = {"SIM", "NAO"};
    ClicarBotao(form, "BtConverter");
    EXPECT_EQ(Valor("select count(*) from clipot where fantasia='ALFA'"), "1");
    EXPECT_EQ(Valor("select count(*) from cliente where fantasia='ALFA'"), "1");
    Preparar("delete from cliente");
    mensagens->respostas = {"SIM", "NAO"};
    mensagens->mostradas.clear();
    ClicarBotao(form, "BtConverter");
    // The conversion moves the prospect: one customer appears and the row leaves the prospects'
    // table.
    EXPECT_EQ(Valor("select count(*) from cliente where fantasia='ALFA'"), "1");
    EXPECT_EQ(Valor("select count(*) from clipot where fantasia='ALFA'"), "0");
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, deseja marcar visita ?");
}

TEST_F(Prospects, ListagemComFiltro) {
    ASSERT_TRUE(Abrir());
    AbrirFiltro();
    form->EdFiltro.value("cidade")->setText("Rio");
    ClicarBotao(form, "BtSigaFiltro");
    EXPECT_EQ(form->windowTitle(), "2 Cliente(s) Potencial(is)");
    EXPECT_EQ(form->BtFiltro->toolTip(), "Filtro ativo");
    // Builds the report without printing it, so its titles can be read directly.
    TGenerico01 *rel = form->MontarListagem();
    ASSERT_TRUE(rel);
    EXPECT_EQ(rel->Elemento("TituloTerciario")->texto, "(Cidade=Rio), Total de Clientes 2");
    EXPECT_EQ(rel->Elemento("TituloPrincipal")->texto, "Cadastro de Clientes Potenciais Sintético");
    AbrirFiltro();
    ClicarBotao(form, "BtCancelarFiltro");
    EXPECT_EQ(form->MontarListagem()->Elemento("TituloTerciario")->texto, "Todo o Arquivo, Total de Clientes 3");
}

TEST_F(Prospects, EmailAoProspectEEntradas) {
    catalogo->CriaEmail();
    Preparar("create table configgeral (recno int auto_increment primary key, conta varchar(60), "
             "senha varchar(60), servidor varchar(60), emailporta varchar(10), emailprotocolossl varchar(30))");
    ASSERT_TRUE(Abrir());
    ClicarProspect("GAMA");
    QString destino, assunto;
    bool cinza = false;
    // Replaces the fixture's executor to read the e-mail window while it exists; what it showed is
    // copied to the locals. Other modal windows pass through and are rejected as before.
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        if (auto *email = qobject_cast<TFormEmailEnviar *>(f)) {
            destino = email->EdDestino->text();
            assunto = email->EdAssunto->text();
            cinza = email->EdAssunto->isReadOnly();
        }
        return int(QDialog::Rejected);
    });
    // The hook takes the place of the window where the message is typed; an empty return is a user
    // who gave up.
    form->DigitarMensagem = [] { return QString(); };
    Mostrar(form);
    ClicarBotao(form, "BtEmail");
    EXPECT_TRUE(destino.isEmpty());  // no message: no e-mail
    form->DigitarMensagem = [] { return QStringLiteral("Bom dia"); };
    ClicarBotao(form, "BtEmail");
    EXPECT_EQ(destino, "gama@x.com");
    EXPECT_EQ(assunto, "(Retorno) GAMA");
    EXPECT_TRUE(cinza);
    EXPECT_EQ(variaveis->MemoX, QStringList{"Bom dia"});

    // A pending change: the conversion only saves it.
    mensagens->respostas = {"SIM"};
    DigitarCampo("Apelido", "Zeca");
    EXPECT_EQ(form->CliPot->State(), sql::DatasetState::Edit);
    mensagens->mostradas.clear();
    // With the row still in edit the button stops after saving: no question, no customer created.
    // A second press would be needed to convert.
    ClicarBotao(form, "BtConverter");
    EXPECT_EQ(Valor("select apelido from clipot where fantasia='GAMA'"), "Zeca");
    EXPECT_EQ(Valor("select count(*) from cliente where fantasia='GAMA'"), "0");
    EXPECT_TRUE(mensagens->mostradas.isEmpty()) << Textos().join("\n").toStdString();

    // The table editor opens it on "clipot" in its own mode; the account without visits and stand-by.
    delete form.data();
    InstalarClientePotencial();
    // What each opened window showed while it was up (a modal window closes when it returns).
    QStringList abertos;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        if (auto *p = qobject_cast<TClientePotencial *>(f))
            abertos << p->Modo + "|" + QString::number(p->CliPot->RecordCount()) + "|" +
                           QString::number(p->BtStandBy->isEnabled()) + QString::number(p->BtAgendaVisita->isEnabled());
        return int(QDialog::Rejected);
    });
    // The right to see visits is granted so that a disabled visit button in the second window can
    // come only from the way it was opened.
    variaveis->ListaDireitos << "agendavisitaver";
    EditarTabela("clipot", "", "", 0, "BETA", nullptr);
    AbrirClientePotencialConta("ALFA");
    // Each entry is the mode, the number of rows, then the stand-by and visit buttons.
    // "modal|1|11" is the table editor on BETA with both enabled; "Modal|1|00" is the account
    // entry on ALFA with both off.
    EXPECT_EQ(abertos, (QStringList{"modal|1|11", "Modal|1|00"}));
}

TEST_F(Prospects, VisitasDoProspect) {
    // RITA's visit is inserted second but starts earlier, so being first in the list proves the
    // order by start. GAMA's visit must not show under ALFA.
    Preparar("insert into agenda (fantasia,vendedor,datainicio) values ('ALFA','PEDRO','2025-03-02 10:00'),"
             "('ALFA','RITA','2025-03-01 09:00'),('GAMA','PEDRO','2025-03-05 10:00')");
    ASSERT_TRUE(Abrir());
    ClicarProspect("ALFA");
    ASSERT_EQ(form->Agenda->RecordCount(), 2);
    EXPECT_EQ(form->Agenda->FieldByName("Vendedor")->AsString(), "RITA");  // by start
    EXPECT_EQ(form->DbgAgenda->model()->headerData(0, Qt::Horizontal).toString(), "Vendedor [F3]");
    // The visits are the current dataset once their grid has the focus: the delete acts on them.
    TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgVisitas));
    // The same delete button removes a prospect or a visit depending on which list was entered
    // last, so the click on the visits' grid decides what is deleted below.
    ClicarCelula(form->DbgAgenda, 0);
    mensagens->respostas = {"SIM"};
    ClicarBotao(form, "BtExcluir");
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, Deseja Excluir o Agendamento do dia [ 01/03/2025 09:00:00 ] ?");
    EXPECT_EQ(Linhas("select vendedor from agenda where fantasia='ALFA'"), QStringList{"PEDRO"});
    EXPECT_EQ(form->Agenda->RecordCount(), 1);
    ClicarProspect("BETA");
    // BETA has no visits and thus no cell to click, so the click goes to the empty area of the
    // grid to give it the focus.
    Clicar(form->DbgAgenda->viewport());
    Tecla(form, Qt::Key_F3);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, Para alterar um é necessário Icnluir um Agendamento Primeiro !!!");
    mensagens->mostradas.clear();
    ClicarBotao(form, "BtExcluir");
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, Impossível Excluir, Arquivo de Agenda Vazio !!!");
    // The scheduling confirmation stamps the last contact (no control of this screen fires it).
    form->AgendarSigaClick();
    // The stamp is the test clock's date and time, written to the current prospect, BETA.
    EXPECT_EQ(Valor("select date_format(contato,'%d/%m/%Y %H:%i') from clipot where fantasia='BETA'"), "14/03/2025 08:00");
}

TEST_F(Prospects, Teclas) {
    ASSERT_TRUE(Abrir());
    Mostrar(form);
    // Alt+F opens the filter, a second Alt+F runs it.
    ClicarCelula(form->DbgCliPot, 0);
    Tecla(form, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(form->PnFiltro->isVisible());
    DigitarNoCampo(form->EdFiltro.value("fantasia"), "GA");
    Tecla(form, Qt::Key_F, Qt::AltModifier);
    EXPECT_FALSE(form->PnFiltro->isVisible());
    EXPECT_EQ(Fantasias(), QStringList{"GAMA"});
    // Alt+E needs its button: without the right nothing is asked.
    variaveis->ListaDireitos.removeAll("clientepotencialexcluir");
    ASSERT_TRUE(Abrir());
    Mostrar(form);
    ASSERT_FALSE(form->BtExcluir->isEnabled());
    mensagens->mostradas.clear();
    ClicarCelula(form->DbgCliPot, 0);
    Tecla(form, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(mensagens->mostradas.isEmpty());
    // All three rows remain, confirming that the shortcut did nothing and not merely that it asked
    // nothing.
    EXPECT_EQ(Valor("select count(*) from clipot"), "3");
    // Insert starts a row; Esc does not close while it is being typed, and does once it is cancelled.
    Tecla(form, Qt::Key_Insert);
    EXPECT_EQ(form->CliPot->State(), sql::DatasetState::Insert);
    EXPECT_EQ(form->StatusBar1->Painel(0)->text(), "Inclusão");
    Esc(form);
    EXPECT_TRUE(form->isVisible());
    // Alt+L cancels the insert, which empties the status panel; only then may Esc close the
    // window.
    Tecla(form, Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(form->StatusBar1->Painel(0)->text().isEmpty());
    Esc(form);
    EXPECT_TRUE(form.isNull() || !form->isVisible());
}

// Esc as a person presses it, wherever the focus is: a panel shown closes, a prospect being
// typed keeps its typing and the window, a window at rest closes.
TEST_F(Prospects, EscNuncaFechaNoMeioDaEdicao) {
    ASSERT_TRUE(Abrir());
    Mostrar(form);
    ClicarCelula(form->DbgCliPot, 0, 4);
    // Kept now because the saved text is later looked up by this name in the table.
    const QString fantasia = F("Fantasia")->AsString();
    auto *memo = qobject_cast<QPlainTextEdit *>(form->Controle(form->PgComplemento, "historico"));
    ASSERT_TRUE(memo);
    // Each place moves the focus away from the observations in a different way before Esc is
    // pressed; the last two also open the filter panel, which Esc must close without touching the
    // edit.
    const struct {
        const char *caso;
        std::function<void()> foco;
    } lugares[] = {
        {"memo de observações", [&] { TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgComplemento)); Clicar(memo->viewport()); }},
        {"memo da visita", [&] { TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgVisitas)); Clicar(form->MemoObsVisita->viewport()); }},
        {"tipo de pessoa do filtro", [&] { Clicar(form->BtFiltro); form->CbPessoa->setFocus(Qt::TabFocusReason); }},
        {"botão do filtro", [&] { Clicar(form->BtFiltro); Clicar(form->BtApagaFiltro); }},
    };
    int n = 0;
    for (const auto &l : lugares) {
        SCOPED_TRACE(l.caso);
        // The observations typed: the question of the edit is answered, the text stays.
        TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgComplemento));
        Clicar(memo->viewport());
        mensagens->respostas = {"SIM"};
        mensagens->mostradas.clear();
        // Each round types a different note, " nota1", " nota2" and so on, so finding it at the
        // end of the text proves that this round's typing survived.
        const QString nota = QStringLiteral(" nota%1").arg(++n);
        // The caret goes to the end so that the note is appended to those of earlier rounds.
        memo->moveCursor(QTextCursor::End);
        Digitar(form, nota);
        l.foco();
        Tecla(form, Qt::Key_Escape);
        ASSERT_FALSE(form.isNull());
        // Esc reached the form with an edit pending: the window must stay, any open filter panel
        // must be gone and the typed text intact.
        EXPECT_FALSE(form->Fechada());
        EXPECT_FALSE(form->PnFiltro->isVisible());
        EXPECT_TRUE(memo->toPlainText().endsWith(nota));
        // Saved, the typing reaches the table. Gravar acts on the list last entered, and the
        // visit's memo belongs to the visits: the user goes back to the prospect first.
        TrocarAba(form->PageControl, form->PageControl->indexOf(form->PgComplemento));
        Clicar(memo->viewport());
        Clicar(form->BtGravar);
        EXPECT_TRUE(Valor("select historico from clipot where fantasia='" + fantasia + "'").endsWith(nota))
            << mensagens->ultimoTexto().toStdString();
        // One change, one question: nothing handed over after the save puts the row into edit again.
        EXPECT_EQ(Textos(), QStringList{"ANA, Deseja Realmente alterar este Arquivo ?"});
        EXPECT_EQ(form->CliPot->State(), sql::DatasetState::Browse);
    }
    // Nothing pending: Esc closes.
    ClicarCelula(form->DbgCliPot, 0, 4);
    Tecla(form, Qt::Key_Escape);
    EXPECT_TRUE(form.isNull() || form->Fechada());
}

}  // namespace
