// The time clock: shift and balance arithmetic, the password forms, the punch (first punch,
// night shift, all punched, the post check, registered workstations), the timesheet build
// (period limits, corrections, totals of the current and of a past month), the correction
// checks and the printed figures.
#include "../database/ambiente.h"

#include "core/senhas.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "output/preimprimenovo.h"
#include "platform/report/documento.h"
#include "platform/report/pintura.h"
#include "platform/sql/dataset.h"
#include "platform/ui/tela.h"
#include "schema/genericodb.h"
#include "shell/zvponto.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

// An exit earlier than its entry belongs to the next day: 22:00 to 06:00 is 360 + 1440 - 1320 =
// 480 minutes. Equal times give 0 and not a full day, and a shift missing either end gives 0.
TEST(PontoCalculo, TurnosDiasESaldos) {
    const struct {
        const char *entrada, *saida;
        int minutos;
    } turnos[] = {
        {"08:00", "12:00", 240}, {"22:00", "06:00", 480}, {"23:00", "01:00", 120},
        {"00:00", "00:00", 0},   {"08:00", "", 0},        {"", "12:00", 0},
    };
    for (const auto &t : turnos) EXPECT_EQ(MinutosTurno(t.entrada, t.saida), t.minutos) << t.entrada << "-" << t.saida;

    // The current day is passed in, not read from a clock, so the past, present and future rows
    // below stay what they are on any date.
    const QDate hoje(2025, 3, 14);
    // The four slots are first entry, first exit, second entry, second exit, in the same order for
    // schedule, punches and corrections. The corrections may be left out and are then empty.
    auto dia = [](QDate data, std::array<QString, 4> previsto, std::array<QString, 4> batido,
                  std::array<QString, 4> correcao = {}) { return DiaPonto{data, previsto, batido, correcao}; };
    // A balance of zero and no balance are different results. A day worked exactly as scheduled
    // has a balance of 0, while a day off or a future day has none. Example: 240 + 270 minutes
    // worked against 480 gives 30; an absence yesterday gives 0 - 240 = -240.
    const struct {
        const char *caso;
        DiaPonto dia;
        int previstos, trabalhados;
        bool comSaldo;
        int saldo;
    } dias[] = {
        {"dia cheio", dia(hoje, {"08:00", "12:00", "13:00", "17:00"}, {"08:00", "12:00", "13:00", "17:30"}), 480, 510,
         true, 30},
        {"saída corrigida", dia(hoje, {"08:00", "12:00", "13:00", "17:00"}, {"08:00", "12:00", "13:00", ""},
                                {"", "", "", "17:00"}),
         480, 480, true, 0},
        {"correção vence a batida", dia(hoje, {"08:00", "12:00", "", ""}, {"08:00", "11:00", "", ""}, {"", "12:00", "", ""}),
         240, 240, true, 0},
        {"segundo turno pela meia-noite", dia(hoje, {"", "", "23:00", "01:00"}, {"", "", "23:00", "01:00"}), 120, 120,
         true, 0},
        {"falta", dia(hoje.addDays(-1), {"08:00", "12:00", "", ""}, {}), 240, 0, true, -240},
        {"folga", dia(hoje, {"00:00", "00:00", "00:00", "00:00"}, {}), 0, 0, false, 0},
        {"dia futuro", dia(hoje.addDays(1), {"08:00", "12:00", "", ""}, {}), 240, 0, false, 0},
    };
    for (const auto &d : dias) {
        const CalculoDia c = CalcularDiaPonto(d.dia, hoje);
        EXPECT_EQ(c.previstos, d.previstos) << d.caso;
        EXPECT_EQ(c.trabalhados, d.trabalhados) << d.caso;
        EXPECT_EQ(c.comSaldo, d.comSaldo) << d.caso;
        EXPECT_EQ(c.saldo, d.saldo) << d.caso;
    }
}

// Either the clock password or the login password opens the clock. The clock password may be
// stored encoded or as typed, the login password only encoded, in the current form or in the old
// one of length 20. An empty entry is refused even when nothing is stored.
TEST(PontoSenha, SenhaDoPontoOuDoLogin) {
    const QString resumo = CodificarSenha("1234"), resumoLogin = CodificarSenha("LOGIN");
    const struct {
        const char *digitada;
        QString senha, direito;
        bool aceita;
    } casos[] = {
        {"1234", resumo, "", true},
        {"4321", resumo, "", false},
        {"1234", "1234", "", true},  // a row still holding the typed password
        {"LOGIN", "", resumoLogin, true},
        {"LOGIN", resumo, resumoLogin, true},
        {"VELHA", "", CodificarSenhaAntiga("VELHA", 20), true},
        {"VELHA", "", CodificarSenhaAntiga("VELHA", 10), false},  // only the length 20
        {"VELHA", "", "VELHA", false},                             // the login password is never plain
        {"", "", "", false},
        {"X", resumo, resumoLogin, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ConferirSenhaPonto(c.digitada, c.senha, c.direito), c.aceita)
            << c.digitada << " / " << c.senha.toStdString() << " / " << c.direito.toStdString();
}

class PontoEletronico : public BancoZv {
protected:
    // Order matters: the clock is fixed first, then the rights and globals are set, then the
    // tables are created, and the people are inserted last.
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Relogio(8, 5);
        ui::DefinirTamanhoTela(QSize(1280, 800));
        holder = std::make_unique<TVariaveis>();
        // These rights give the tests the supervisor's page and the changing of punches. A test
        // that needs a refusal should shorten this list before opening the form.
        holder->ListaDireitos = {"pontoeletronicoadministracao", "pontoeletronicoadministracaoalterar",
                                 "pontoeletronicoalterarprevisto", "pontoeletronicoocorrenciaver"};
        ApelidoUsuario = "ANA";
        // The station's serial. While the list of registered stations is empty the punch page is
        // available; once the list has entries, this serial must be among them.
        IdentificadorMaquina = "SERIAL-A";
        MargemSuperior = 125;
        catalogo = std::make_unique<TGenericoDb>();
        // The global is only a borrowed pointer; the fixture owns the object. TearDown sets the
        // global to null before it frees the catalogue.
        GenericoDb = catalogo.get();
        catalogo->CriaVendedor();
        catalogo->CriaPonto();
        catalogo->CriaPontoOco();
        CriaTabelaLog();
        // JOAO: Monday to Friday 08-12 and 13-17; NOITE: every night 22-06.
        QString joao, noite;
        // Adds one group of assignments per weekday. arg() replaces every %1 in the text, so a
        // single call names all four columns of the day, such as SegEntradaturnoum.
        for (const char *d : {"Seg", "Ter", "Qua", "Qui", "Sex"})
            joao += QString(",%1Entradaturnoum='08:00',%1Saidaturnoum='12:00',%1Entradaturnodois='13:00',"
                            "%1Saidaturnodois='17:00'").arg(d);
        for (const char *d : {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"})
            noite += QString(",%1Entradaturnoum='22:00',%1Saidaturnoum='06:00'").arg(d);
        // Two people registered for the clock with encoded passwords, and the logged user, who is
        // not registered and has no password. The schedules are set in separate updates.
        Preparar("insert into vendedor (apelido,RegistraPontoEletronico,senha) values ('JOAO','S','" +
                 CodificarSenha("1234") + "'),('NOITE','S','" + CodificarSenha("9999") + "'),('ANA','N','')");
        // Each group starts with a comma, so mid(1) drops the first one and leaves a valid SET
        // list.
        Preparar("update vendedor set " + joao.mid(1) + " where apelido='JOAO'");
        Preparar("update vendedor set " + noite.mid(1) + " where apelido='NOITE'");
    }
    // Takes things down from the outside in: the preview, the form, then the catalogue and
    // variables the form works with, and the database last.
    void TearDown() override {
        // Present only after a test has printed. The preview isn't owned by the fixture, so it
        // would otherwise stay open into the next test.
        if (PreImprimeNovo) delete PreImprimeNovo.data();
        form.reset();
        GenericoDb = nullptr;
        catalogo.reset();
        holder.reset();
        ui::DefinirTamanhoTela(QSize());
        ApelidoUsuario.clear();
        IdentificadorMaquina.clear();
        BancoZv::TearDown();
    }
    // The default day fixes the expected totals: with the 14th as today, the 13th is a past
    // absence and the 15th and 16th are future days.
    void Relogio(int hora, int minuto, QDate dia = QDate(2025, 3, 14)) {  // a Friday
        DefinirRelogioServidorTeste(QDateTime(dia, QTime(hora, minuto)));
    }
    TPontoEletronico &Abrir() {
        // The new form is constructed before the old one is destroyed, and a reference returned by
        // an earlier call is dead from then on. Use only the latest one.
        form = std::make_unique<TPontoEletronico>();
        Mostrar(form.get());
        return *form;
    }
    // Punches for the person: chosen in the name list, the password typed and Enter; false
    // when a message refused it.
    bool Bater(const QString &nome, const QString &senha) {
        // A refusal is recognised by the number of messages having grown, so the helper works for
        // any text. True means no message appeared, not that a punch was stamped: with all four
        // slots filled it is true as well.
        const qsizetype antes = roteiro.mostradas.size();
        EscolherNoCombo(form->Nome, nome);
        DigitarNoCampo(form->Senha, senha);
        Tecla(form.get(), Qt::Key_Return);
        return roteiro.mostradas.size() == antes;
    }
    // The "&Siga" under the punch stamped.
    void Siga() { ClicarBotao(form.get(), "&Siga"); }
    // The supervisor's page, the employee chosen, the month typed (its period follows when the
    // month is left) and the period typed over, then "Montar".
    void Montar(const QString &funcionario, const QString &mesAno, const QString &inicio, const QString &fim) {
        // Changes page only when needed, because entering this page already builds a timesheet.
        if (form->PageControl1->currentWidget() != form->TsAcesso) TrocarAba(form->PageControl1, "Acesso Completo");
        // An empty name or month leaves the field as it stands, so a test can change only the
        // period, or keep the employee from an earlier call.
        if (!funcionario.isEmpty()) EscolherNoCombo(form->Funcionario, funcionario);
        if (!mesAno.isEmpty()) DigitarNoCampo(form->MesAno, mesAno);
        // Dates are typed as digits only, such as 10032025, and the field shows them with slashes.
        DigitarNoCampo(form->DataInicio, inicio);
        DigitarNoCampo(form->DataFim, fim);
        ClicarBotao(form.get(), "BtMontar");
    }
    // A null column reads "-", so a slot not yet punched can be told from one holding midnight.
    QString Hora(const QString &usuario, const QString &data, const QString &coluna) {
        return Valor("select ifnull(" + coluna + ",'-') from ponto where usuario='" + usuario + "' and data='" + data + "'");
    }
    // The timesheet of JOAO from 10 to 16/03/2025, counted against March.
    void SemanaDoJoao() {
        // Five days, one per situation: half an hour extra, a missing exit that was corrected, a
        // second shift past midnight, and two days without punches. The 15th and 16th are left out
        // on purpose, for the build to add.
        Preparar("insert into ponto (usuario,data,EntradaPrevistaturnoum,SaidaPrevistaturnoum,EntradaPrevistaturnodois,"
                 "SaidaPrevistaturnodois,Entradaturnoum,Saidaturnoum,Entradaturnodois,Saidaturnodois,"
                 "CorrecaoSaidaturnodois) values "
                 "('JOAO','2025-03-10','08:00','12:00','13:00','17:00','08:00','12:00','13:00','17:30',null),"
                 "('JOAO','2025-03-11','08:00','12:00','13:00','17:00','08:00','12:00','13:00',null,'17:00'),"
                 "('JOAO','2025-03-12','08:00','12:00','23:00','01:00','08:00','12:00','23:00','01:00',null),"
                 "('JOAO','2025-03-13','08:00','12:00','13:00','17:00',null,null,null,null,null),"
                 "('JOAO','2025-03-14','08:00','12:00','13:00','17:00',null,null,null,null,null)");
        // Drops what opening the form may have shown, so the check below sees only the messages of
        // the build.
        roteiro.mostradas.clear();
        Montar("JOAO", "032025", "10032025", "16032025");
        // A fatal assertion in a helper returns only from the helper. The calling test goes on and
        // then fails on its own checks.
        ASSERT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
        // The five rows inserted plus the weekend the build created, both ends of the period
        // included.
        ASSERT_EQ(form->DbgPonto->model()->rowCount(), 7);
    }
    // What the grid shows in the column on the day's row.
    QString Coluna(QTableView *grade, const QString &data, const QString &campo) {
        // Finds the row by the date the grid displays, not by a fixed index, so the helper does
        // not depend on which day the period starts.
        const QString dia = QDate::fromString(data, "yyyy-MM-dd").toString("dd/MM/yy");
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            if (TextoCelula(grade, i, "data") == dia) return TextoCelula(grade, i, campo);
        // The fatal assertions cannot be used in a function that returns a value, so the failure
        // is recorded, the test goes on and the caller gets an empty text.
        ADD_FAILURE() << "no row of " << data.toStdString();
        return {};
    }

    std::unique_ptr<TVariaveis> holder;
    std::unique_ptr<TGenericoDb> catalogo;
    std::unique_ptr<TPontoEletronico> form;
    RoteiroMensagens roteiro;
};

// The rows cover the choice of slot. A punch at 06:02 closes the night shift that began the day
// before, so it lands on the 13th. If that night has no entry, a punch at 22:01 starts the 14th
// instead. With all four slots filled nothing is stamped.
TEST_F(PontoEletronico, BatidaCarimbaAHoraDoServidorNaPrimeiraVagaESigaGrava) {
    const struct {
        const char *caso, *preparo, *usuario, *senha;
        int hora, minuto;
        const char *data;
        int vaga;  // index of the stamped punch; -1: none left
    } casos[] = {
        {"primeira batida do mês", "", "JOAO", "1234", 8, 5, "2025-03-14", 0},
        {"segunda batida", "insert into ponto (usuario,data,EntradaPrevistaturnoum,SaidaPrevistaturnoum,"
                           "EntradaPrevistaturnodois,SaidaPrevistaturnodois,Entradaturnoum) values "
                           "('JOAO','2025-03-14','08:00','12:00','13:00','17:00','08:00')",
         "JOAO", "1234", 12, 1, "2025-03-14", 1},
        {"saída do turno da noite de ontem", "insert into ponto (usuario,data,EntradaPrevistaturnoum,SaidaPrevistaturnoum,"
                                             "Entradaturnoum) values ('NOITE','2025-03-13','22:00','06:00','22:00')",
         "NOITE", "9999", 6, 2, "2025-03-13", 1},
        {"noite de ontem sem entrada", "insert into ponto (usuario,data,EntradaPrevistaturnoum,SaidaPrevistaturnoum) "
                                       "values ('NOITE','2025-03-13','22:00','06:00'),('NOITE','2025-03-14','22:00','06:00')",
         "NOITE", "9999", 22, 1, "2025-03-14", 0},
        {"tudo batido", "insert into ponto (usuario,data,EntradaPrevistaturnoum,SaidaPrevistaturnoum,"
                        "EntradaPrevistaturnodois,SaidaPrevistaturnodois,Entradaturnoum,Saidaturnoum,Entradaturnodois,"
                        "Saidaturnodois) values ('JOAO','2025-03-14','08:00','12:00','13:00','17:00','08:00','12:00',"
                        "'13:00','17:00')",
         "JOAO", "1234", 18, 0, "2025-03-14", -1},
    };
    // In slot order, so one index serves the column, the button and the label. Changing the order
    // here breaks the match with the form.
    const char *colunas[] = {"Entradaturnoum", "Saidaturnoum", "Entradaturnodois", "Saidaturnodois"};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts from an empty table, as the one before it left its own rows and stamp
        // behind.
        Preparar("delete from ponto");
        if (*c.preparo) Preparar(c.preparo);
        // The clock is moved before the form opens, so the form and the punch see the same time.
        Relogio(c.hora, c.minuto);
        TPontoEletronico &f = Abrir();
        ASSERT_TRUE(f.PaginaRegistroVisivel());
        // Counted before the punch: when nothing is left to stamp, the table must not gain rows
        // either.
        const QString antes = Valor("select count(*) from ponto");
        ASSERT_TRUE(Bater(c.usuario, c.senha)) << roteiro.ultimoTexto().toStdString();
        // Exactly one button is enabled, the one of the stamped slot. With -1 no index matches, so
        // all four must be disabled.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f.BtSiga[i]->isEnabled(), i == c.vaga) << i;
        if (c.vaga < 0) {
            EXPECT_NE(f.Ponto->State(), sql::DatasetState::Edit);
            EXPECT_EQ(Valor("select count(*) from ponto"), antes);
            continue;
        }
        // The form shows hours and minutes, while the database returns seconds too, hence the
        // ":00" added in the later comparison.
        const QString hora = QTime(c.hora, c.minuto).toString("hh:mm");
        EXPECT_EQ(f.Batidas[c.vaga]->text(), hora);
        // Nothing is written before "&Siga"; then the stamp is the row's and the form closes.
        EXPECT_EQ(Hora(c.usuario, c.data, colunas[c.vaga]), "-");
        Siga();
        EXPECT_EQ(Hora(c.usuario, c.data, colunas[c.vaga]), hora + ":00") << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
        // The first punch built the month's rows from the weekly schedule.
        if (!*c.preparo) {
            // One row for each day of March, not just for the day punched.
            EXPECT_EQ(Valor("select count(*) from ponto where usuario='JOAO' and data between '2025-03-01' and "
                            "'2025-03-31'"),
                      "31");
        }
    }
}

TEST_F(PontoEletronico, SenhaEmBrancoErradaEPrevistoIncompleto) {
    // The same form is kept for all the steps, so every refusal also has to leave it ready for
    // another try.
    TPontoEletronico &f = Abrir();
    SalvarTela(&f, "TPontoEletronico_Registro");
    // Two spaces count as a blank password, so the answer is the blank message and not the wrong
    // password one.
    EXPECT_FALSE(Bater("JOAO", "  "));
    EXPECT_EQ(roteiro.ultimoTexto(), "Senha em Branco !!!");
    EXPECT_FALSE(Bater("JOAO", "4321"));
    EXPECT_EQ(roteiro.ultimoTexto(), "Senha Incorreta para [JOAO] !!!");
    EXPECT_NE(f.Ponto->State(), sql::DatasetState::Edit);

    // A second shift with an entry but no exit scheduled cannot be posted.
    Preparar("insert into ponto (usuario,data,EntradaPrevistaturnoum,SaidaPrevistaturnoum,EntradaPrevistaturnodois) "
             "values ('JOAO','2025-03-14','08:00','12:00','13:00')");
    // The incomplete schedule does not stop the stamp. It is checked only on "&Siga", which must
    // then leave the row unwritten and the form open.
    ASSERT_TRUE(Bater("JOAO", "1234"));
    Siga();
    EXPECT_EQ(roteiro.ultimoTexto(), "Horário não pode ficar em Branco !!!");
    EXPECT_EQ(Hora("JOAO", "2025-03-14", "Entradaturnoum"), "-");
    EXPECT_NE(f.result(), int(QDialog::Accepted));
    EXPECT_TRUE(f.isVisible());
    // Leaving by "Esc" without "&Siga" drops the stamp.
    ClicarBotao(&f, "BtEscRegistro");
    EXPECT_FALSE(f.isVisible());
    // The stamp existed only in the form, so the row still reads as not punched.
    EXPECT_EQ(Hora("JOAO", "2025-03-14", "Entradaturnoum"), "-");
}

TEST_F(PontoEletronico, OutroMicroBateuAntesFicaOPrimeiro) {
    Preparar("insert into ponto (usuario,data,EntradaPrevistaturnoum,SaidaPrevistaturnoum) "
             "values ('JOAO','2025-03-14','08:00','12:00')");
    TPontoEletronico &f = Abrir();
    ASSERT_TRUE(Bater("JOAO", "1234"));
    // Makes sure the stamp is waiting in the entry slot before the other station writes, otherwise
    // the conflict would not be tested.
    ASSERT_TRUE(f.BtSiga[0]->isEnabled());
    // Another station posts the same person's entry while this stamp waits for "&Siga".
    Preparar("update ponto set Entradaturnoum='08:04' where usuario='JOAO'");
    Siga();
    // The message quotes 08:04, the value now in the row and not this form's 08:05, so the save
    // looks at the stored row again before writing.
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, este horário já foi registrado [08:04], bata o ponto novamente !!!");
    EXPECT_EQ(Hora("JOAO", "2025-03-14", "Entradaturnoum"), "08:04:00");
    EXPECT_NE(f.result(), int(QDialog::Accepted));
    // Punching again takes the next slot.
    ASSERT_TRUE(Bater("JOAO", "1234"));
    EXPECT_TRUE(f.BtSiga[1]->isEnabled());
    Siga();
    // The clock has not moved, so the exit gets 08:05, right after the other station's entry at
    // 08:04. The new punch takes its slot from the row as it now stands.
    EXPECT_EQ(Hora("JOAO", "2025-03-14", "Saidaturnoum"), "08:05:00");
}

TEST_F(PontoEletronico, MicroNaoCadastradoAbreSoOAcessoCompleto) {
    // This station is SERIAL-A, so a list holding only another serial shuts the punch page but not
    // the supervisor's page.
    holder->ListPontoSerial = {"SERIAL-B"};
    TPontoEletronico &f = Abrir();
    EXPECT_EQ(roteiro.mostradas.value(0).texto, "ANA, Este Micro não está Cadastrado para Lançamento de Ponto !!!");
    EXPECT_FALSE(f.PaginaRegistroVisivel());
    EXPECT_FALSE(f.PageControl1->isTabVisible(0));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TsAcesso);
    // The month of the server date, built at once for the logged user.
    EXPECT_EQ(f.MesAno->text(), "03/2025");
    EXPECT_EQ(f.DataInicio->text(), "01/03/2025");
    EXPECT_EQ(f.DataFim->text(), "31/03/2025");
    // The logged user is offered here even though this person is not registered for the clock.
    EXPECT_EQ(f.Funcionario->currentText(), "ANA");

    // With its own serial in the list, the same station gets the punch page back. This opens a new
    // form, so the earlier reference must not be used after it.
    holder->ListPontoSerial = {"SERIAL-B", "SERIAL-A"};
    EXPECT_TRUE(Abrir().PaginaRegistroVisivel());
}

// The limit is on the difference between the dates. From 01/03 to 01/04 is 31 days and passes, to
// 02/04 is 32 and is refused. Equal dates are refused too, so the shortest period covers two days.
TEST_F(PontoEletronico, PeriodoDeNoMaximo31Dias) {
    TPontoEletronico &f = Abrir();
    const struct {
        const char *inicio, *fim, *mensagem;
    } casos[] = {
        {"01/03/2025", "01/03/2025", "a data fim não pode ser menor ou igual a data início !!!"},
        {"10/03/2025", "01/03/2025", "a data fim não pode ser menor ou igual a data início !!!"},
        {"01/03/2025", "02/04/2025", "ANA, o período não pode passar de 31 dias !!!"},
        {"01/03/2025", "01/04/2025", ""},
    };
    for (const auto &c : casos) {
        // Cleared on every turn so that the accepted period, which expects an empty text, is not
        // compared with the refusal before it.
        roteiro.mostradas.clear();
        // remove() changes the string itself, so copies are made and the table keeps its slashes
        // for the failure message.
        QString inicio = c.inicio, fim = c.fim;
        Montar("JOAO", "", inicio.remove('/'), fim.remove('/'));
        EXPECT_EQ(roteiro.ultimoTexto(), QString::fromUtf8(c.mensagem)) << c.inicio << "-" << c.fim;
    }
    // The last period was accepted and shows both ends: 31 days of March and the first of April.
    EXPECT_EQ(f.DbgPonto->model()->rowCount(), 32);
    // Nobody to choose: no one registered for the clock and no user logged.
    Preparar("update vendedor set RegistraPontoEletronico='N'");
    // The logged user is offered as a choice even when not registered, so the name has to be
    // cleared as well for the list to come up empty.
    ApelidoUsuario.clear();
    TPontoEletronico &g = Abrir();
    TrocarAba(g.PageControl1, "Acesso Completo");
    ASSERT_EQ(g.Funcionario->currentText(), "");
    // Opening the form and entering the page may already have shown messages. Only the one from
    // the button is wanted.
    roteiro.mostradas.clear();
    ClicarBotao(&g, "BtMontar");
    EXPECT_EQ(roteiro.ultimoTexto(), "Nome não pode ficar em branco !!!");
}

// Follows the week through the grid into the totals, then repeats the totals for a past month. The
// grid leaves hours worked blank when there are none, while the total is written as 00:00.
TEST_F(PontoEletronico, FolhaComCorrecaoTurnoDaMeiaNoiteETotais) {
    TPontoEletronico &f = Abrir();
    SemanaDoJoao();
    const struct {
        const char *data, *dia, *prev, *real, *saldo;
    } linhas[] = {
        {"2025-03-10", "Seg", "08:00", "08:30", "00:30"},
        {"2025-03-11", "Ter", "08:00", "08:00", "00:00"},  // the corrected exit counts
        {"2025-03-12", "Qua", "06:00", "06:00", "00:00"},  // 23:00 to 01:00 is two hours
        {"2025-03-13", "Qui", "08:00", "", "-08:00"},
        {"2025-03-14", "Sex", "08:00", "", "-08:00"},
        {"2025-03-15", "Sáb", "", "", ""},  // future days have no balance
    };
    for (const auto &l : linhas) {
        EXPECT_EQ(Coluna(f.DbgPonto, l.data, "Dia"), QString::fromUtf8(l.dia)) << l.data;
        EXPECT_EQ(Coluna(f.DbgPonto, l.data, "Prev"), l.prev) << l.data;
        EXPECT_EQ(Coluna(f.DbgPonto, l.data, "Real"), l.real) << l.data;
        EXPECT_EQ(Coluna(f.DbgPonto, l.data, "Saldo"), l.saldo) << l.data;
        // The entry column is blank exactly on the days with no hours worked, so the build must
        // not fill punches in from the schedule.
        EXPECT_EQ(Coluna(f.DbgPonto, l.data, "Entradaturnoum").isEmpty(), QString(l.real).isEmpty()) << l.data;
    }
    // March up to today (the 14th): 38:00 scheduled, 22:30 worked.
    EXPECT_EQ(f.LbPrevisto->text(), " 38:00");
    // 8:30 + 8:00 + 6:00 = 22:30 worked, against 8 + 8 + 6 + 8 + 8 = 38 hours scheduled. The
    // difference, -15:30, goes to the debit and leaves the credit empty.
    EXPECT_EQ(f.LbRealizado->text(), " 22:30");
    EXPECT_EQ(f.LbDebito->text(), " -15:30");
    EXPECT_EQ(f.LbCredito->text(), "");
    EXPECT_EQ(f.LbForaHorario->text(), " 00:00");
    // Only the corrected exit of the 11th counts. One day in seven is 14.28 percent, shown as 14.
    EXPECT_EQ(f.LbAjustes->text(), "1");
    EXPECT_EQ(f.LbAjustesPercentual->text(), "14 %");  // 1 of 7 days
    SalvarTela(&f, "TPontoEletronico");
    // Back on the page, it builds the same timesheet again.
    TrocarAba(f.PageControl1, "Registro de Ponto");
    TrocarAba(f.PageControl1, "Acesso Completo");
    EXPECT_EQ(f.LbRealizado->text(), " 22:30");

    // A past month counts all its days: February's 20 working days.
    Montar("", "022025", "01022025", "28022025");
    // 20 days of 8 hours. The empty name kept the same employee. No February rows had been
    // inserted, so the build created them from the weekly schedule, and the update below relies on
    // finding them.
    EXPECT_EQ(f.LbPrevisto->text(), " 160:00");
    EXPECT_EQ(f.LbRealizado->text(), " 00:00");
    EXPECT_EQ(f.LbDebito->text(), " -160:00");
    // More worked than scheduled is a credit, shown without its sign.
    Preparar("update ponto set Entradaturnoum='07:00',Saidaturnoum='12:00',Entradaturnodois='13:00',"
             "Saidaturnodois='17:00' where usuario='JOAO' and data between '2025-02-01' and '2025-02-28' and "
             "dayofweek(data) between 2 and 6");
    // The rows were changed behind the form's back, so the build has to run again. The month and
    // the period stay as typed.
    ClicarBotao(&f, "BtMontar");
    // 07:00 to 12:00 and 13:00 to 17:00 make 9 hours. Over the 20 days from Monday to Friday that
    // is 180, 20 more than scheduled.
    EXPECT_EQ(f.LbRealizado->text(), " 180:00");
    EXPECT_EQ(f.LbCredito->text(), " 20:00");
    EXPECT_EQ(f.LbDebito->text(), "");
}

// The checks run in a fixed order: reason given, reason known, detail given, then a question when
// no time was typed. Each step satisfies one check more than the step before, so each message is
// met in turn.
TEST_F(PontoEletronico, CorrecaoExigeMotivoDetalheEConfirmacao) {
    TPontoEletronico &f = Abrir();
    SemanaDoJoao();
    QTableView *aj = f.DbgAjustado;
    // The grid starts at the 10th, so the 13th is row 3 and the 14th row 4. The assertion below
    // guards this against a change of period.
    const int dia13 = 3, dia14 = 4;  // rows of the 10th to the 16th
    ASSERT_EQ(TextoCelula(aj, dia13, "data"), "13/03/25");
    // "&Salvar" clicked, false when a message refused it.
    auto salvar = [&] {
        const qsizetype antes = roteiro.mostradas.size();
        ClicarBotao(&f, "BtSalvar");
        return roteiro.mostradas.size() == antes;
    };
    DigitarNaCelula(aj, dia13, "motivo", " ");
    EXPECT_FALSE(salvar());
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, Ocorrência não pode ficar em Branco !!!");
    // Filled in but not among the accepted reasons, unlike "Médico" and "Dentista" further down.
    DigitarNaCelula(aj, dia13, "motivo", "Férias");
    EXPECT_FALSE(salvar());
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, Ocorrência incorreta !!!");
    DigitarNaCelula(aj, dia13, "motivo", "Médico");
    EXPECT_FALSE(salvar());
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, Detalhe da Ocorrência não pode ficar em branco !!!");
    DigitarNoCampo(f.EdtOcorrencia, "consulta");
    // The question itself counts as a message, so the helper returns false. Nothing may be stored,
    // yet the row stays in edit and what was typed is not lost.
    EXPECT_FALSE(salvar());  // no time and the answer "NAO"
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, não foi definido nenhum horário, confirma ?");
    EXPECT_EQ(f.DbPontoAjustado->State(), sql::DatasetState::Edit);
    EXPECT_EQ(Valor("select ifnull(motivo,'-') from ponto where usuario='JOAO' and data='2025-03-13'"), "-");

    // A time typed must be a time.
    roteiro.mostradas.clear();
    // Typed as 25:99, which is not a time of day. Leaving the cell with Tab runs the check, which
    // shows the message and empties the cell.
    DigitarNaCelula(aj, dia13, "CorrecaoEntradaturnoum", "2599");
    Tecla(&f, Qt::Key_Tab);
    EXPECT_EQ(roteiro.ultimoTexto(), "Horário Invalido !!!");
    EXPECT_EQ(TextoCelula(aj, dia13, "CorrecaoEntradaturnoum"), "");
    DigitarNaCelula(aj, dia13, "CorrecaoEntradaturnoum", "0800");
    DigitarNaCelula(aj, dia13, "CorrecaoSaidaturnoum", "1200");
    ASSERT_TRUE(salvar()) << roteiro.ultimoTexto().toStdString();
    // The corrected time goes into its own column and the punch column stays null, so what was
    // really punched can still be seen. The user who made the correction is stored with it.
    EXPECT_EQ(Valor("select concat_ws('|',motivo,ocorrencia,usuarioocorrencia,CorrecaoEntradaturnoum,"
                    "ifnull(Entradaturnoum,'-')) from ponto where usuario='JOAO' and data='2025-03-13'"),
              "Médico|consulta|ANA|08:00:00|-");
    // A single entry, in the log table of the fixed clock's month: the refused attempts before
    // this one logged nothing.
    EXPECT_EQ(Valor("select count(*) from lg032025 where operacao='Ponto Ocorrência' and detalhe like "
                    "'%Funcionário = JOAO%'"),
              "1");
    // The timesheet and the totals take the correction at once.
    EXPECT_EQ(Coluna(f.DbgPonto, "2025-03-13", "Real"), "04:00");
    // The four corrected hours are added to the 22:30 of before.
    EXPECT_EQ(f.LbRealizado->text(), " 26:30");

    // Saved without any time after "SIM": the day keeps its punches (none).
    roteiro.respostas = QStringList{"SIM"};
    DigitarNaCelula(aj, dia14, "motivo", "Dentista");
    DigitarNoCampo(f.EdtOcorrencia, "urgência");
    // The result is ignored on purpose: the question counts as a message, so the helper returns
    // false although the answer lets the save go through.
    salvar();
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, não foi definido nenhum horário, confirma ?");
    EXPECT_EQ(Valor("select concat_ws('|',motivo,ifnull(Entradaturnoum,'-'),ifnull(CorrecaoEntradaturnoum,'-')) "
                    "from ponto where usuario='JOAO' and data='2025-03-14'"),
              "Dentista|-|-");
    // A reason without a corrected time does not excuse the day: its eight hours remain owed.
    EXPECT_EQ(Coluna(f.DbgPonto, "2025-03-14", "Saldo"), "-08:00");
}

// "&Salvar" and "Cance&Lar" by their keys (Alt+S, Alt+L) with the reason still in its open cell
// editor, the row itself not yet in edit: the save stores what the cell holds, the cancel drops
// it for good (a later move does not store it).
TEST_F(PontoEletronico, TeclasSalvarECancelarVeemACelulaDigitada) {
    TPontoEletronico &f = Abrir();
    SemanaDoJoao();
    // Fills the details directly in the table, so that the save is not stopped for a missing
    // detail and only the reason is left to type.
    Preparar("update ponto set ocorrencia=if(data='2025-03-13','consulta','urgência') where usuario='JOAO'");
    ClicarBotao(&f, "BtMontar");  // the timesheet read again
    roteiro.respostas = QStringList{"SIM", "SIM"};  // no corrected time: confirmed
    ASSERT_TRUE(DigitarNaCelula(f.DbgAjustado, 4, "motivo", "Dentista"));
    // The condition this test is about: the text exists only in the cell editor and the dataset
    // does not know of it yet. If typing alone put the row in edit, the steps below would prove
    // nothing.
    ASSERT_EQ(f.DbPontoAjustado->State(), sql::DatasetState::Browse);
    Tecla(&f, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(Valor("select concat_ws('|',motivo,ocorrencia) from ponto where usuario='JOAO' and data='2025-03-14'"),
              "Dentista|urgência")
        << roteiro.ultimoTexto().toStdString();
    // Back to browse, so the save posted the row and left no edit pending.
    EXPECT_EQ(f.DbPontoAjustado->State(), sql::DatasetState::Browse);

    ASSERT_TRUE(DigitarNaCelula(f.DbgAjustado, 3, "motivo", "Médico"));
    Tecla(&f, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(TextoCelula(f.DbgAjustado, 3, "motivo"), "");
    // Moving to another row is when a value still held by the grid would be posted, so the
    // database is read only after the move.
    ClicarCelula(f.DbgAjustado, 1, "motivo");
    EXPECT_EQ(Valor("select ifnull(motivo,'-') from ponto where usuario='JOAO' and data='2025-03-13'"), "-");
}

TEST_F(PontoEletronico, ImpressaoAplicaCorrecoesEContaAteHoje) {
    TPontoEletronico &f = Abrir();
    SemanaDoJoao();
    // The build computes the figures without printing and leaves no work table behind.
    QSqlQuery q;
    // The query has to fail, because the table must not exist after a build. If it ran, the work
    // table would have been left behind.
    EXPECT_FALSE(QSqlQuery(db->Rede.BancoSql()).exec("select 1 from imphora"));

    ClicarBotao(&f, "BtImprimir");
    // Fatal, because everything below uses the preview.
    ASSERT_TRUE(PreImprimeNovo);
    EXPECT_TRUE(PreImprimeNovo->isVisible());
    ASSERT_TRUE(AbreSql(q, &db->Rede,
                        "select date_format(data,'%d'),ifnull(time_format(saidaturnodois,'%H:%i'),'-'),devida,trab,"
                        "saldo,imptrab,impsaldo from imphora order by data"));
    // Each line is day, second exit, minutes owed, minutes worked, balance, and the last two as
    // printed. A zero is printed as blank, so the 11th has no balance text, while the 13th has no
    // worked text but prints -08:00.
    const char *esperado[] = {
        "10|17:30|480|510|30|08:30|00:30",  "11|17:00|480|480|0|08:00|",  // the correction replaces the punch
        "12|01:00|360|360|0|06:00|",       "13|-|480|0|-480||-08:00", "14|-|480|0|-480||-08:00",
        "15|-|0|0|0||",                    "16|-|0|0|0||",
    };
    int i = 0;
    while (q.next()) {
        QStringList linha;
        // A null column becomes an empty text, the same as a blank one.
        for (int c = 0; c < 7; ++c) linha << q.value(c).toString();
        // Stops before an eighth row would read past the end of the expected lines. The count
        // after the loop catches the opposite, too few rows.
        ASSERT_LT(i, 7);
        EXPECT_EQ(linha.join('|'), esperado[i]) << i;
        ++i;
    }
    EXPECT_EQ(i, 7);
    EXPECT_EQ(f.LbAjustesPercentual->text(), "14 %");
    // The previewed page: titles, the balance of the totals and the signature line.
    const auto documento = PreImprimeNovo->Documento();
    ASSERT_TRUE(documento);
    ASSERT_EQ(documento->TotalPaginas(), 1);
    QStringList textos;
    // Gathers the text of every item on the page, so the checks below need neither the position
    // nor the order of the items.
    for (const auto &item : documento->paginas[0].itens) textos << documento->TextoItem(item, 0);
    // The two spaces after the equals sign are right: the totals carry a leading space of their
    // own, as in " 38:00" on the form. The texts must match whole items, not parts of them.
    for (const char *texto : {"Horas Trabalhadas de JOAO Mês/Ano=03/2025", "Pv=Previsto Re=Real (1)=Turno",
                              "Horas Devidas =  38:00", "Horas Trabalhadas =  22:30", "Saldo =  -15:30",
                              "Ass: JOAO__________________           Ass: Gerente ______________________",
                              "Ent.Pv(1)", "17:00", "-08:00"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(texto))) << texto;
    // Keeps a picture of the printed page next to the saved screens, for a person to look at.
    GravarImagemPagina(*documento, 0, PastaTelas() + "/TPontoEletronico-Impressao.png", 100);
}

}  // namespace
