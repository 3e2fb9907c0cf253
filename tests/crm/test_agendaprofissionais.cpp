// Appointment slots generated from a professional's weekly hours.
#include "schema/catalogo.h"

#include "crm/AgendaProfissionais.h"
#include "crm/AgendaProfissionaisTela.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "support/roteiro.h"
#include "support/testdb.h"
#include "support/usuario.h"
#include "support/telas.h"

#include "core/f3ajudasql.h"

#include <QtCore/QThread>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <future>
#include <thread>

using namespace zv;
using namespace zv::teste;

namespace {

TEST(HorariosDoPeriodo, StepsFromStartToEndInclusive) {
    const struct {
        int inicio, fim, intervalo;
        std::vector<int> esperados;
    } casos[] = {
        {8 * 60, 12 * 60, 30, {480, 510, 540, 570, 600, 630, 660, 690, 720}},  // the end on the step
        {8 * 60, 12 * 60, 45, {480, 525, 570, 615, 660, 705}},                 // 08:00 ... 11:45
        {600, 603, 0, {600, 601, 602, 603}},                                   // interval 0: one minute
        {600, 600, -5, {600}},
        {700, 600, 30, {}},  // end before start
    };
    for (const auto &c : casos)
        EXPECT_EQ(HorariosDoPeriodo(c.inicio, c.fim, c.intervalo), c.esperados) << c.intervalo;
}

class AgendaProfissionais : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Preparar("drop table if exists dentista");
        for (const char *t : {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"})
            Preparar(QStringLiteral("drop table if exists ") + t);
        for (auto cria : {&TGenericoDb::CriaDentista, &TGenericoDb::CriaSegunda, &TGenericoDb::CriaTerca,
                          &TGenericoDb::CriaQuarta, &TGenericoDb::CriaQuinta, &TGenericoDb::CriaSexta,
                          &TGenericoDb::CriaSabado, &TGenericoDb::CriaDomingo})
            (catalogo.get()->*cria)(nullptr);
        // Monday mornings 08:00-12:00, 30 minutes, 2 chairs; Tuesday afternoons with no
        // interval nor chairs.
        Preparar("insert into dentista (nome,SegManIni,SegManFim,SegManInt,SegManCad,TerTarIni,TerTarFim) values "
                 "('Dr. O''Neil','08:00','12:00',30,2,'14:00','14:02')");
    }
    bool Gerar(QDate inicio, QDate fim) { return GerarAgenda(&db->Rede, "Dr. O'Neil", inicio, fim, "ANA"); }
};

const QDate Segunda(2025, 3, 17), Terca(2025, 3, 18);

TEST_F(AgendaProfissionais, SlotsPerChairKeepBookingsAndRegenerate) {
    ASSERT_TRUE(Gerar(Segunda, Terca));
    EXPECT_EQ(Valor("select count(*) from segunda where Dentista='Dr. O''Neil' and quemgerou='ANA'"), "18");
    EXPECT_EQ(Valor("select count(distinct Data) from segunda"), "9");
    EXPECT_EQ(Valor("select concat(date_format(min(Data),'%d/%m %H:%i'),'-',date_format(max(Data),'%H:%i')) "
                    "from segunda"),
              "17/03 08:00-12:00");
    // Interval and chairs of 0 count as one minute and one row.
    EXPECT_EQ(Valor("select group_concat(date_format(Data,'%d/%m %H:%i') order by Data) from terca"),
              "18/03 14:00,18/03 14:01,18/03 14:02");

    // One row of 08:30 booked: regenerating keeps it and adds one free row beside it.
    Preparar("update segunda set Paciente='MARIA' where Data='2025-03-17 08:30:00' limit 1");
    ASSERT_TRUE(Gerar(Segunda, Segunda));
    EXPECT_EQ(Valor("select count(*) from segunda"), "18");
    EXPECT_EQ(Valor("select count(*) from segunda where Data='2025-03-17 08:30:00' and Paciente='MARIA'"), "1");
    EXPECT_EQ(Valor("select count(*) from terca"), "3");  // outside the period: untouched

    // An end before the start removes and creates nothing, and succeeds.
    EXPECT_TRUE(Gerar(Terca, Segunda));
    EXPECT_EQ(Valor("select count(*) from segunda"), "18");
    EXPECT_EQ(Valor("select count(*) from terca"), "3");
}

TEST(HoraAceita, HourZeroEmptiesAndEndMustFollowStart) {
    const struct {
        const char *texto, *aceita;
    } horas[] = {{"08:30", "08:30"}, {"00:30", ""}, {"  :  ", ""}, {"", ""}, {"23:59", "23:59"}};
    for (const auto &h : horas) EXPECT_EQ(HoraAceita(h.texto), QString(h.aceita)) << h.texto;

    const struct {
        const char *inicio, *fim;
        bool recusa;
    } fins[] = {
        {"08:00", "12:00", false}, {"08:00", "08:00", true},  // equal is refused too
        {"13:00", "12:00", true},  {"", "12:00", false},      // no start: nothing to compare
        {"00:30", "00:10", false},
    };
    for (const auto &f : fins) EXPECT_EQ(FimNaoPosteriorAoInicio(f.inicio, f.fim), f.recusa) << f.inicio << f.fim;
}

TEST(ConferirDentista, LastFailingCheckWins) {
    const struct {
        const char *nome;
        bool especialidade;
        const char *cpf, *mensagem;
    } casos[] = {
        {"ANA SOUZA", true, "", ""},
        {"ANA SOUZA", true, "   .   .   -", ""},
        {"ANA SOUZA", true, "..-", ""},  // the empty mask as the field gives it
        {"D'AVILA", true, "", "ANA, não é permitido Apóstrofo no Nome."},
        {"  ", true, "", "ANA, Nome não pode Ficar em Branco. Verifique."},
        {"D'AVILA", false, "", "ANA, Especialidade não cadastrada na Tabela de Especialidade. Verifique !!!"},
        {"", false, "111.111.111-12", "Dígito Verificador do CPF Incorreto. Verifique !!!"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ConferirDentista("ANA", c.nome, c.especialidade, c.cpf), QString(c.mensagem)) << c.nome;
}

TEST_F(AgendaProfissionais, RenameCarriesTheNameAndSlotsGuardTheDelete) {
    Preparar("create table if not exists radiog (recno int auto_increment primary key, Dentista varchar(50))");
    Preparar("create table if not exists radiogdt (recno int auto_increment primary key, Dentista varchar(50))");
    Preparar("delete from radiog");
    Preparar("delete from radiogdt");
    Preparar("insert into radiog (Dentista) values ('Dr. O''Neil'),('OUTRO')");
    Preparar("insert into radiogdt (Dentista) values ('Dr. O''Neil')");
    EXPECT_FALSE(DentistaTemAgenda(&db->Rede, "Dr. O'Neil"));
    ASSERT_TRUE(Gerar(Segunda, Terca));
    EXPECT_TRUE(DentistaTemAgenda(&db->Rede, "Dr. O'Neil"));

    // A hostile new name is stored as typed, and only the old name's rows follow it.
    const QString novo = "X' or '1'='1";
    ASSERT_TRUE(RenomearDentista(&db->Rede, "Dr. O'Neil", novo));
    EXPECT_EQ(Valor("select group_concat(Dentista order by recno) from radiog"), novo + ",OUTRO");
    EXPECT_EQ(Valor("select count(*) from radiogdt where Dentista='X'' or ''1''=''1'"), "1");
    EXPECT_EQ(Valor("select count(*) from segunda where Dentista='X'' or ''1''=''1'"), "18");
    EXPECT_FALSE(DentistaTemAgenda(&db->Rede, "Dr. O'Neil"));

    // Deleting his slots day by day frees him.
    Preparar("delete from segunda");
    EXPECT_TRUE(DentistaTemAgenda(&db->Rede, novo));
    Preparar("delete from terca");
    EXPECT_FALSE(DentistaTemAgenda(&db->Rede, novo));
}

class TelaProfissionais : public AgendaProfissionais {
protected:
    void SetUp() override {
        AgendaProfissionais::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        holder = std::make_unique<TVariaveis>();
        holder->ListaDireitos = {"doutorver", "doutorincluir", "doutoralterar", "doutorexcluir"};
        ApelidoUsuario = "ANA";
        Preparar("update dentista set id_dentista=1");
        Preparar("drop table if exists espdente");
        Preparar("create table espdente (recno int auto_increment primary key, descricao varchar(22))");
        Preparar("insert into espdente (descricao) values ('ORTODONTIA')");
        Preparar("create table if not exists radiog (recno int auto_increment primary key, Dentista varchar(50))");
        Preparar("create table if not exists radiogdt (recno int auto_increment primary key, Dentista varchar(50))");
        mensagens = std::make_unique<RoteiroMensagens>();
    }
    void TearDown() override {
        mensagens.reset();
        holder.reset();
        AgendaProfissionais::TearDown();
    }
    // The register shown, "Incluir" clicked and the name typed.
    std::unique_ptr<TTabelaDentista> IncluirComNome(const QString &nome) {
        std::unique_ptr<TTabelaDentista> tela(new TTabelaDentista);
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
        tela->LerLista();
        Mostrar(tela.get());
        Clicar(tela->Incluir);
        Clicar(tela->Nome);
        Digitar(tela.get(), nome);
        return tela;
    }
    std::unique_ptr<TVariaveis> holder;
    std::unique_ptr<RoteiroMensagens> mensagens;
};

TEST_F(TelaProfissionais, WithoutTheViewRightNothingOpens) {
    holder->ListaDireitos = {};
    const int antes = QApplication::topLevelWidgets().size();
    TTabelaDentista::EditarDentista();
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, você não tem direito a ver a tabela de médicos !!!");
    EXPECT_EQ(QApplication::topLevelWidgets().size(), antes);
}

TEST_F(TelaProfissionais, IncludeChecksRenameAndDeleteGuard) {
    auto *tela = new TTabelaDentista;
    std::unique_ptr<TTabelaDentista> dono(tela);
    tela->setAttribute(Qt::WA_DeleteOnClose, false);
    tela->LerLista();
    EXPECT_EQ(tela->windowTitle(), "2 Doutores");  // with the catalogue's example
    EXPECT_EQ(tela->DbgCliente->horizontalHeaderItem(2)->text(), "Doc");

    // A new one: no name, then an unknown speciality, are refused and nothing is written.
    Mostrar(tela);
    Clicar(tela->Incluir);
    Clicar(tela->Gravar);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, Especialidade não cadastrada na Tabela de Especialidade. Verifique !!!");
    EXPECT_EQ(tela->focusWidget(), tela->Especialidade);  // the field the message is about, not the button
    EXPECT_EQ(tela->Modo, "Inclusão");
    EXPECT_EQ(Valor("select count(*) from dentista"), "2");
    AbrirPaginasDe(tela->Nome);
    DigitarNoCampo(tela->Nome, "BRUNO LIMA");
    DigitarNoCampo(tela->Especialidade, "ORTODONTIA");
    // Wednesday morning: an end before the start is refused, kept, the caret back in it; an
    // hour 00 start empties the period.
    auto &manha = tela->Horario[2][0];
    AbrirPaginasDe(manha[0]);
    DigitarNoCampo(manha[0], "09:00");
    DigitarNoCampo(manha[1], "08:00");
    Tecla(tela, Qt::Key_Tab);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, A Hora Fim não Pose ser menor ou igual a Inicial !!!");
    EXPECT_EQ(HoraAceita(manha[1]->text()), "08:00");
    EXPECT_EQ(tela->focusWidget(), manha[1]);
    mensagens->mostradas.clear();
    DigitarNoCampo(manha[1], "11:00");
    Tecla(tela, Qt::Key_Tab);
    EXPECT_TRUE(mensagens->mostradas.isEmpty());
    EXPECT_EQ(HoraAceita(manha[1]->text()), "11:00");
    auto &tarde = tela->Horario[2][1];
    DigitarNoCampo(tarde[1], "01:00");
    DigitarNoCampo(tarde[0], "00:30");
    Tecla(tela, Qt::Key_Tab);
    EXPECT_EQ(HoraAceita(tarde[0]->text()), "");
    EXPECT_EQ(HoraAceita(tarde[1]->text()), "");
    Clicar(tela->Gravar);
    ASSERT_TRUE(tela->Modo.isEmpty()) << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat(id_dentista,'/',QuaManIni,'/',QuaManFim,'/',coalesce(QuaTarIni,'-')) "
                    "from dentista where nome='BRUNO LIMA'"),
              "2/09:00:00/11:00:00/-");
    EXPECT_EQ(tela->windowTitle(), "3 Doutores");
    SalvarTela(tela, "TTabelaDentista.png");

    // Slots then a new name: the slots follow; the delete is refused while he has slots.
    Clicar(tela->Montar);
    DigitarNoCampo(tela->MontarInicio, "19/03/2025");
    DigitarNoCampo(tela->MontarFim, "19/03/2025");
    ClicarBotao(tela, "Enter");
    EXPECT_EQ(Valor("select count(*) from quarta where Dentista='BRUNO LIMA'"), "121");  // 1-minute slots
    Clicar(tela->ImEditar);
    AbrirPaginasDe(tela->Nome);
    DigitarNoCampo(tela->Nome, "BRUNO S. LIMA");
    Clicar(tela->Gravar);
    ASSERT_TRUE(tela->Modo.isEmpty()) << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select count(*) from quarta where Dentista='BRUNO S. LIMA'"), "121");
    mensagens->respostas = {"SIM"};
    Clicar(tela->Excluir);
    EXPECT_TRUE(mensagens->ultimoTexto().contains("Impossível Excluir, Pois existem dados"));
    EXPECT_EQ(Valor("select count(*) from dentista"), "3");
    Preparar("delete from quarta");
    mensagens->respostas = {"SIM"};
    Clicar(tela->Excluir);
    EXPECT_EQ(Valor("select count(*) from dentista where nome like 'BRUNO%'"), "0");
}

// Another station adds a professional at the same moment: it has taken its number under the
// numbering lock and writes it a moment later. This one waits and takes the next number.
// A name typed after "Incluir": "Sair" and Esc ask first. "Cancelar" keeps the window and the
// text; "Não" stores nothing: "Sair" closes the window, Esc drops the row and the window stays.
TEST_F(TelaProfissionais, SairAfterTypingAsks) {
    for (const bool esc : {false, true})
        for (const QString &resposta : {RespostaCancelar, QStringLiteral("NAO")}) {
            SCOPED_TRACE((esc ? "Esc " : "Sair ") + resposta.toStdString());
            std::unique_ptr<TTabelaDentista> tela = IncluirComNome("CARLA DIAS");
            mensagens.reset();  // the fixture's script gives the message routine back first
            mensagens = std::make_unique<RoteiroMensagens>(QStringList{resposta});
            if (esc) Tecla(tela.get(), Qt::Key_Escape);
            else Clicar(tela->Saida);
            int perguntas = 0;
            for (const PedidoMensagem &p : mensagens->mostradas) perguntas += p.codigoEspecial == CodigoPerguntaGravar;
            EXPECT_EQ(perguntas, 1);
            const bool ficou = resposta == RespostaCancelar;
            EXPECT_EQ(tela->isVisible(), ficou || esc);
            EXPECT_EQ(tela->Nome->text() == "CARLA DIAS", ficou);
            EXPECT_EQ(tela->Modo.isEmpty(), !ficou);
            EXPECT_EQ(Valor("select count(*) from dentista where nome='CARLA DIAS'"), "0");
        }
}

// The dental edition keeps chairs: a period with a start and no interval, or no chairs, stops
// the generation at the last such field (chairs after intervals), on its page, nothing made.
TEST_F(TelaProfissionais, DentalZeroIntervalOrChairsStopsTheGeneration) {
    const QString modulo = NomeModulo.text();
    NomeModulo.setText("DENTALZELVAR");
    holder->ListaDireitos = {"dentistaver", "dentistaincluir", "dentistaalterar", "dentistaexcluir"};
    std::unique_ptr<TTabelaDentista> tela = IncluirComNome("DORA LIMA");
    AbrirPaginasDe(tela->Especialidade);
    DigitarNoCampo(tela->Especialidade, "ORTODONTIA");
    const auto horario = [&](size_t dia, size_t periodo, const QStringList &valores) {
        AbrirPaginasDe(tela->Horario[dia][periodo][0]);
        for (int s = 0; s < valores.size(); ++s) DigitarNoCampo(tela->Horario[dia][periodo][size_t(s)], valores[s]);
    };
    horario(0, 0, {"08:00", "09:00", "30", ""});
    horario(1, 1, {"14:00", "15:00", "", "1"});
    Clicar(tela->Gravar);
    ASSERT_TRUE(tela->Modo.isEmpty()) << mensagens->ultimoTexto().toStdString();
    const struct {
        const char *mensagem;
        size_t dia, periodo, campo;
        const char *corrigido;
    } casos[] = {{"ANA Quantidade de Cadeiras de Segunda Manhã não pode ser igual a Zero.", 0, 0, 3, "2"},
                 {"ANA intervalo terça tarde não pode ser igual a Zero.", 1, 1, 2, "15"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        Clicar(tela->Montar);
        DigitarNoCampo(tela->MontarInicio, "15/12/2025");
        DigitarNoCampo(tela->MontarFim, "16/12/2025");
        ClicarBotao(tela.get(), "Enter");
        EXPECT_EQ(mensagens->ultimoTexto(), c.mensagem);
        EXPECT_FALSE(tela->PnMontar->isVisible());
        EXPECT_EQ(tela->Abas->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), tela->Horario[c.dia][c.periodo][c.campo]);
        EXPECT_EQ(Valor("select (select count(*) from segunda)+(select count(*) from terca)"), "0");
        Clicar(tela->ImEditar);
        DigitarNoCampo(tela->Horario[c.dia][c.periodo][c.campo], c.corrigido);
        Clicar(tela->Gravar);
        ASSERT_TRUE(tela->Modo.isEmpty()) << mensagens->ultimoTexto().toStdString();
    }
    Clicar(tela->Montar);
    DigitarNoCampo(tela->MontarInicio, "15/12/2025");
    DigitarNoCampo(tela->MontarFim, "16/12/2025");
    ClicarBotao(tela.get(), "Enter");
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, Geração de Agenda realizada com Sucesso !!!");
    EXPECT_EQ(Valor("select concat((select count(*) from segunda where Dentista='DORA LIMA'),'/',"
                    "(select count(*) from terca where Dentista='DORA LIMA'))"),
              "6/5");  // 08:00..09:00 every 30 for 2 chairs; 14:00..15:00 every 15 for 1
    NomeModulo.setText(modulo);
}

TEST_F(TelaProfissionais, DuasEstacoesNaoTomamOMesmoRegistro) {
    const QString trava = banco->nome() + ".zvid_dentista";
    const QString nome = banco->nome();
    std::promise<void> tomou;
    std::thread outra([&] {
        bool avisou = false;
        try {
            QSqlDatabase db = AbrirConexaoTeste("outraestacao", nome);
            QSqlQuery q(db);
            QString id = "0";
            if (q.exec("select get_lock(" + ColocarAspas(trava) + ",10)") &&
                q.exec("select coalesce(max(id_dentista),0)+1 from dentista") && q.next())
                id = q.value(0).toString();
            tomou.set_value();
            avisou = true;
            QThread::msleep(1500);
            q.exec("insert into dentista (id_dentista,nome,especialidade) values (" + id + ",'OUTRA ESTACAO','ORTODONTIA')");
            q.exec("do release_lock(" + ColocarAspas(trava) + ")");
            db.close();
        } catch (...) {
            if (!avisou) tomou.set_value();
        }
        QSqlDatabase::removeDatabase("outraestacao");
    });
    tomou.get_future().wait();
    std::unique_ptr<TTabelaDentista> tela = IncluirComNome("BRUNO LIMA");
    Clicar(tela->Especialidade);
    Digitar(tela.get(), "ORTODONTIA");
    Clicar(tela->Gravar);
    outra.join();
    EXPECT_EQ(Todas("select nome,id_dentista from dentista order by id_dentista,recno"),
              "Dr. Exemplo|1|\nDr. O'Neil|1|\nOUTRA ESTACAO|2|\nBRUNO LIMA|3|\n");
    EXPECT_TRUE(mensagens->mostradas.isEmpty()) << mensagens->ultimoTexto().toStdString();
}

// A speciality typed by its first letters is the one they name; the name takes no apostrophe,
// which its save would refuse.
TEST_F(TelaProfissionais, SpecialityByItsFirstLettersNameWithoutApostrophe) {
    std::unique_ptr<TTabelaDentista> tela = IncluirComNome("ANA D'AVILA");
    EXPECT_EQ(tela->Nome->text(), "ANA DAVILA");
    AbrirPaginasDe(tela->Especialidade);
    DigitarNoCampo(tela->Especialidade, "ort");
    Clicar(tela->Gravar);
    ASSERT_TRUE(tela->Modo.isEmpty()) << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select Especialidade from dentista where nome='ANA DAVILA'"), "ORTODONTIA");
    EXPECT_EQ(tela->Especialidade->text(), "ORTODONTIA");
}

// Professionals of the same name: after a save the window shows the one saved, the new one
// after "Incluir", the one changed after "Editar".
TEST_F(TelaProfissionais, AfterASaveTheOneSavedIsShown) {
    Preparar("update dentista set especialidade='ORTODONTIA',CRO='111' where nome='Dr. Exemplo'");
    Preparar("insert into dentista (id_dentista,nome,especialidade,CRO) values (7,'Dr. Exemplo','ORTODONTIA','222')");
    std::unique_ptr<TTabelaDentista> tela = IncluirComNome("Dr. Exemplo");
    DigitarNoCampo(tela->Especialidade, "ORTODONTIA");
    DigitarNoCampo(tela->Cro, "333");
    Clicar(tela->Gravar);
    ASSERT_TRUE(tela->Modo.isEmpty()) << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(tela->Cro->text(), "333");
    for (int i = 0; i < tela->DbgCliente->rowCount(); ++i)
        if (tela->DbgCliente->item(i, 2)->text() == "111") ClicarCelula(tela->DbgCliente, i, 1);
    ASSERT_EQ(tela->Cro->text(), "111");
    Clicar(tela->ImEditar);
    DigitarNoCampo(tela->Identidade, "12.345");
    Clicar(tela->Gravar);
    ASSERT_TRUE(tela->Modo.isEmpty()) << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(tela->Cro->text(), "111");
    EXPECT_EQ(tela->Identidade->text(), "12.345");
}

// Two stations change the same professional, each from what it showed before the other saved:
// a save writes what its user changed, the other station's change and what the fields show
// rounded (a commission of four places, an interval never given) stay as they were.
TEST_F(TelaProfissionais, ChangeWritesOnlyWhatWasChanged) {
    Preparar("update dentista set especialidade='ORTODONTIA',comissao=12.3456,ComercialCidade='SANTOS' "
             "where nome='Dr. Exemplo'");
    const auto abrir = [] {
        std::unique_ptr<TTabelaDentista> tela(new TTabelaDentista);
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
        tela->LerLista();
        Mostrar(tela.get());
        for (int i = 0; i < tela->DbgCliente->rowCount(); ++i)
            if (tela->DbgCliente->item(i, 1)->text() == "Dr. Exemplo") ClicarCelula(tela->DbgCliente, i, 1);
        EXPECT_EQ(tela->Nome->text(), "Dr. Exemplo");
        return tela;
    };
    const auto mudar = [this](TTabelaDentista *tela, QLineEdit *campo, const QString &texto) {
        Clicar(tela->ImEditar);
        AbrirPaginasDe(campo);
        DigitarNoCampo(campo, texto);
        Clicar(tela->Gravar);
        EXPECT_TRUE(tela->Modo.isEmpty()) << mensagens->ultimoTexto().toStdString();
    };
    std::unique_ptr<TTabelaDentista> uma = abrir(), outra = abrir();
    mudar(outra.get(), outra->ComercialCidade, "CAMPINAS");
    mudar(uma.get(), uma->Identidade, "12.345.678-9");
    EXPECT_EQ(Valor("select concat(Identidade,'|',ComercialCidade,'|',Comissao,'|',coalesce(SegManInt,'-'),'|',"
                    "coalesce(Nascimento,'-')) from dentista where nome='Dr. Exemplo'"),
              "12.345.678-9|CAMPINAS|12.3456|-|-");
    // Nothing changed: nothing is written, and the save still ends the change.
    Preparar("update dentista set Identidade='OUTRA' where nome='Dr. Exemplo'");
    mudar(uma.get(), uma->Cro, uma->Cro->text());
    EXPECT_EQ(Valor("select Identidade from dentista where nome='Dr. Exemplo'"), "OUTRA");
}

TEST_F(TelaProfissionais, AddressesDatesSearchAndKeys) {
    Preparar("drop table if exists estado");
    Preparar("create table estado (recno int auto_increment primary key, codigo varchar(2))");
    Preparar("insert into estado (codigo) values ('SP'),('MG')");
    auto *tela = new TTabelaDentista;
    std::unique_ptr<TTabelaDentista> dono(tela);
    tela->setAttribute(Qt::WA_DeleteOnClose, false);
    tela->LerLista();
    EXPECT_EQ(tela->ComercialUf->count(), 3);  // a blank, then MG, SP

    Mostrar(tela);
    Clicar(tela->Incluir);
    const auto preencher = [tela](QLineEdit *campo, const QString &texto) {
        AbrirPaginasDe(campo);
        DigitarNoCampo(campo, texto);
        Tecla(tela, Qt::Key_Tab);
    };
    preencher(tela->Nome, "CARLA REIS");
    preencher(tela->Especialidade, "ORTODONTIA");
    preencher(tela->ResidencialEndereco, "RUA O'HARA, 10");
    AbrirPaginasDe(tela->ResidencialUf);
    Escolher(tela->ResidencialUf, "MG");
    preencher(tela->ComercialCidade, "SANTOS");
    AbrirPaginasDe(tela->ComercialUf);
    Escolher(tela->ComercialUf, "SP");
    preencher(tela->Comissao, "12,5");
    // Dates: the day left blank empties, an impossible date is refused and emptied.
    const struct {
        int diaEmBranco;  // the cursor moved past the day before typing
        const char *digitado, *mostrado, *mensagem;
    } datas[] = {{3, "03/1980", "", ""}, {0, "31/02/1980", "", "Data Invalida !!!"}, {0, "15/03/1980", "15/03/1980", ""}};
    for (const auto &d : datas) {
        mensagens->mostradas.clear();
        AbrirPaginasDe(tela->Nascimento);
        DigitarNoCampo(tela->Nascimento, "");
        Tecla(tela, Qt::Key_Home);
        for (int i = 0; i < d.diaEmBranco; ++i) Tecla(tela, Qt::Key_Right);
        Digitar(tela, d.digitado);
        Tecla(tela, Qt::Key_Tab);
        EXPECT_EQ(tela->Nascimento->text().remove('/').trimmed(), QString(d.mostrado).remove('/')) << d.digitado;
        EXPECT_EQ(mensagens->ultimoTexto(), d.mensagem) << d.digitado;
    }
    // A CEP not of its form is refused with a word; an e-mail takes no accent as it is typed.
    RecusasComoMensagens recusas;
    preencher(tela->ResidencialCep, "abcde");
    Clicar(tela->Gravar);
    EXPECT_EQ(mensagens->ultimoTexto(), "'abcde' não é um valor válido para CEP: não é um CEP válido.");
    EXPECT_EQ(tela->Modo, "Inclusão");
    EXPECT_EQ(Valor("select count(*) from dentista where nome='CARLA REIS'"), "0");
    preencher(tela->ResidencialCep, "01310-100");
    preencher(tela->Email, "joão@reis.com");
    EXPECT_EQ(tela->Email->text(), "joo@reis.com");
    // The e-mail is checked before anything else and keeps the row unsaved.
    preencher(tela->Email, "semarroba");
    Clicar(tela->Gravar);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA formato do email incorreto !!!");
    EXPECT_EQ(tela->Modo, "Inclusão");
    EXPECT_EQ(tela->Abas->currentIndex(), 0);
    // Enter in the e-mail field saves.
    AbrirPaginasDe(tela->Email);
    DigitarNoCampo(tela->Email, "carla@reis.com");
    Tecla(tela, Qt::Key_Return);
    ASSERT_TRUE(tela->Modo.isEmpty()) << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select concat(ResidencialEndereco,'|',ResidencialUf,'|',ResidencialCep,'|',ComercialCidade,'|',"
                    "ComercialUf,'|',Nascimento,'|',Comissao,'|',coalesce(Demissao,'-')) from dentista where nome='CARLA REIS'"),
              "RUA O'HARA, 10|MG|01310-100|SANTOS|SP|1980-03-15|12.5000|-");

    // Search: the first name beginning with the text, whatever its case; Esc back to column 0.
    Clicar(tela->Pesquisar);
    ASSERT_TRUE(tela->PnPesquisar->isVisibleTo(tela));
    DigitarNoCampo(tela->EdCliente, "car");
    Tecla(tela, Qt::Key_Return);
    ASSERT_GE(tela->DbgCliente->currentRow(), 0);
    EXPECT_EQ(tela->DbgCliente->item(tela->DbgCliente->currentRow(), 1)->text(), "CARLA REIS");
    EXPECT_EQ(tela->ComercialUf->currentText(), "SP");
    Tecla(tela, Qt::Key_Escape);
    EXPECT_FALSE(tela->PnPesquisar->isVisibleTo(tela));
    EXPECT_EQ(tela->DbgCliente->currentColumn(), 0);

    // Enter walks the list's columns, then to the birth date.
    ClicarCelula(tela->DbgCliente, tela->DbgCliente->currentRow(), 0);
    for (int coluna = 1; coluna < 4; ++coluna) {
        Tecla(tela, Qt::Key_Return);
        EXPECT_EQ(tela->DbgCliente->currentColumn(), coluna);
    }
    Tecla(tela, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tela->Nascimento);

    // F3 on the speciality column writes the looked-up choice into the row.
    Preparar("insert into espdente (descricao) values ('ENDODONTIA')");
    const auto anterior = ui::ZvForm::DefinirExecutorModal([](ui::ZvForm *f) {
        auto *busca = qobject_cast<TF3AjudaSql *>(f);
        EXPECT_TRUE(busca);
        if (!busca) return int(QDialog::Rejected);
        EXPECT_EQ(busca->windowTitle(), "Especialidades");
        Mostrar(busca);
        // The search is typed at once, over the speciality the row had.
        Digitar(busca, "END");
        Tecla(busca, Qt::Key_Return);
        return f->result();
    });
    ClicarCelula(tela->DbgCliente, tela->DbgCliente->currentRow(), 3);
    Tecla(tela, Qt::Key_F3);
    ui::ZvForm::DefinirExecutorModal(anterior);
    EXPECT_EQ(tela->Modo, "Alteração");
    EXPECT_EQ(tela->Especialidade->text(), "ENDODONTIA");
    Clicar(tela->Gravar);
    ASSERT_TRUE(tela->Modo.isEmpty()) << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select Especialidade from dentista where nome='CARLA REIS'"), "ENDODONTIA");

    // The print panel offers the two listings, the summary one chosen, and only closes.
    Clicar(tela->Imprimir);
    EXPECT_TRUE(tela->PnImprimir->isVisibleTo(tela));
    EXPECT_TRUE(tela->CkSintetico->isChecked());
    ClicarBotao(tela, "&Siga");
    EXPECT_FALSE(tela->PnImprimir->isVisibleTo(tela));
    EXPECT_GT(tela->DbgCliente->rowCount(), 0);
    SalvarTela(tela, "TTabelaDentistaDados.png");
}

}  // namespace
