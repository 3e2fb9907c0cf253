// Following an activity on the organizer: the grid's colours and rules, the alert panel, the
// comment and complement panel, the seen mark on moving, deleting a row, reopening and the
// payments page.
#include "atividades.h"

#include "core/calendario.h"
#include "base/funcoesdata.h"
#include "core/variaveis.h"
#include "crm/AcompanhamentoAtividade.h"
#include "crm/EdicaoAtividade.h"
#include "crm/InclusaoAtividade.h"
#include "crm/InstalarCrm.h"
#include "crm/QaGestaoAtividade.h"
#include "finance/VidaCliente.h"
#include "database/funcoessql.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"
#include "support/roteiro.h"
#include "support/telas.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QTextCursor>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>

using namespace zv;
using namespace zv::teste;

namespace {

// The same moment as the fixture's clock, so the rules tested directly and those tested through
// the screens share one idea of now.
const QDateTime Agora(QDate(2025, 3, 14), QTime(8, 0));

// Cases for the grid's cell colours, a pure function of eight flags. Outside the responsible
// column the background stays white and the state shows in the text colour, except for the user's
// own unseen row. Inside that column the background carries the state.
TEST(CorCelulaAndamento, RegrasNaOrdem) {
    const QColor branco(Qt::white), preto(Qt::black), vermelho(Qt::red), amarelo(Qt::yellow);
    const QColor verde(0, 128, 0), marrom(128, 0, 0), marinho(0, 0, 128), laranja(255, 128, 0);
    struct Caso {
        const char *nome;
        SituacaoCelula s;
        QColor fundo, texto;
        FiguraCelula figura;
    };
    // The flags are positional: seen, done, mine, selected, responsible column, creator,
    // responsible, filter. Swapping two still compiles, so check the order when adding a case.
    const auto s = [](bool lido, bool fim, bool minha, bool sel, bool coluna, bool criador, bool resp, bool filtro) {
        SituacaoCelula c;
        c.lido = lido, c.fim = fim, c.minha = minha, c.selecionada = sel, c.colunaResponsavel = coluna;
        c.criador = criador, c.responsavel = resp, c.filtro = filtro;
        return c;
    };
    // Several flags may be true at once and the cases fix which one wins. Selection gives yellow
    // and black but keeps the creator's picture. The creator's look needs a done row, so an open
    // row whose user is both creator and responsible shows the responsible's colours.
    const Caso casos[] = {
        {"other column, unseen", s(false, false, false, false, false, false, false, false), branco, vermelho,
         FiguraCelula::Nenhuma},
        {"other column, done", s(true, true, false, false, false, false, false, false), branco, verde,
         FiguraCelula::Nenhuma},
        {"other column, mine unseen", s(false, false, true, false, false, false, false, false), amarelo, preto,
         FiguraCelula::Nenhuma},
        {"creator done", s(true, true, false, false, true, true, false, false), branco, preto, FiguraCelula::Criador},
        {"creator done selected", s(true, true, false, true, true, true, false, false), amarelo, preto,
         FiguraCelula::Criador},
        {"responsible", s(false, false, false, false, true, false, true, false), marrom, branco,
         FiguraCelula::Responsavel},
        {"responsible who is also creator, open", s(true, false, false, false, true, true, true, false), marrom,
         branco, FiguraCelula::Responsavel},
        {"participant unseen", s(false, false, false, false, true, false, false, false), marrom, branco,
         FiguraCelula::Nenhuma},
        {"participant done", s(true, true, false, false, true, false, false, false), verde, branco,
         FiguraCelula::Nenhuma},
        {"participant seen not done", s(true, false, false, false, true, false, false, false), laranja, branco,
         FiguraCelula::Nenhuma},
        {"my row seen not done", s(true, false, true, false, true, false, false, false), marinho, branco,
         FiguraCelula::Nenhuma},
        {"the filter's name", s(true, true, false, false, true, false, false, true), marinho, branco,
         FiguraCelula::Nenhuma},
        {"selected wins", s(false, false, false, true, true, false, false, false), amarelo, preto,
         FiguraCelula::Nenhuma},
    };
    for (const Caso &c : casos) {
        const CoresCelula r = CorCelulaAndamento(c.s);
        EXPECT_EQ(r.fundo, c.fundo) << c.nome;
        EXPECT_EQ(r.texto, c.texto) << c.nome;
        EXPECT_EQ(r.figura, c.figura) << c.nome;
    }
}

TEST(RecusaAlerta, QuatroRecusasEOsAceitos) {
    // With now at 14/03 08:00, futuro is 16/03 08:00 and passado 12/03 08:00. An invalid QDateTime
    // stands for a deadline that is not set.
    const QDateTime futuro = Agora.addDays(2), passado = Agora.addDays(-2), nada;
    // The checks run from the text to the deadlines. An empty mask and an impossible date such as
    // 31/02 get the same message. An alert for 17/03 is refused against a deadline on 16/03, but
    // one for 15/03 passes although the activity's own deadline is 14/03 09:00, because the row's
    // deadline is the one compared. An empty refusal means accepted.
    const struct {
        const char *alerta;
        QDateTime prazoLinha, prazoAtividade;
        const char *recusa;
    } casos[] = {
        {"  /  /       :  ", nada, nada, " data hora do alerta não pode ficar em branco !!!"},
        {"31/02/2025 10:00", nada, nada, " data hora do alerta não pode ficar em branco !!!"},
        {"13/03/2025 10:00", nada, nada, " data hora do alerta do andamento não pode ser menor que a data hora atual !!!"},
        {"17/03/2025 10:00", futuro, nada,
         " data hora do alerta do andamento não pode ser maior que o prazo do andamento !!!"},
        {"17/03/2025 10:00", nada, futuro,
         " data hora do alerta não pode ser maior que o prazo para solução da atividade !!!"},
        // The row's deadline rules over the activity's.
        {"15/03/2025 10:00", futuro, Agora.addSecs(3600), ""},
        // After a passed deadline any future alert goes.
        {"30/03/2025 10:00", passado, nada, ""},
        {"30/03/2025 10:00", nada, passado, ""},
        {"15/03/2025 08:00", futuro, nada, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(RecusaAlerta(c.alerta, Agora, c.prazoLinha, c.prazoAtividade), QString::fromUtf8(c.recusa))
            << c.alerta;
}

TEST(ProporAlerta, PrazoVencidoDaAgoraMaisTresDias) {
    // An overdue deadline is replaced by now plus three days, here 17/03 08:00. A missing deadline
    // is flagged as overdue too.
    const PropostaAlerta vencido = ProporAlerta(Agora.addDays(-1), Agora);
    EXPECT_TRUE(vencido.vencido);
    EXPECT_EQ(vencido.data, Agora.addDays(3));
    // A deadline at exactly midnight is proposed one minute later, at 00:01.
    const PropostaAlerta meiaNoite = ProporAlerta(QDateTime(QDate(2025, 3, 20), QTime(0, 0)), Agora);
    EXPECT_FALSE(meiaNoite.vencido);
    EXPECT_EQ(meiaNoite.data, QDateTime(QDate(2025, 3, 20), QTime(0, 1)));
    EXPECT_TRUE(ProporAlerta(QDateTime(), Agora).vencido);
}

TEST(RegrasDaLinha, CriacaoTempoExclusaoETexto) {
    const QVariant t(QDateTime(QDate(2025, 3, 1), QTime(8, 0)));
    // A row counts as the creation row when its user is the activity's creator, compared without
    // case, and its four times are present and equal. One missing time is enough to make it an
    // ordinary row.
    EXPECT_TRUE(EhLinhaCriacao("ana", "ANA", t, t, t, t));
    EXPECT_FALSE(EhLinhaCriacao("ANA", "ANA", t, t, QVariant(), t));  // "<- Criação ->" has no Ciente
    EXPECT_FALSE(EhLinhaCriacao("JOAO", "ANA", t, t, t, t));

    const QDateTime inicio(QDate(2025, 3, 13), QTime(6, 59, 0));
    // From 13/03 06:59 to 14/03 08:00 is 25 hours and one minute. Without an end the time runs up
    // to now, with an end it stops there, and without a start there is no text.
    EXPECT_EQ(TempoAndamento(inicio, QDateTime(), Agora), FormatarDuracao(25 * 3600 + 60));
    EXPECT_EQ(TempoAndamento(inicio, inicio.addSecs(65), Agora), FormatarDuracao(65));
    EXPECT_EQ(TempoAndamento(QDateTime(), QDateTime(), Agora), "");

    // The right allows deletion even of a finished row. Without it the user must be one of the two
    // names passed, compared whole and without case, and the row must be open: "AN" is refused
    // although it is part of "ANA".
    const struct {
        bool direito;
        const char *usuario;
        bool fim, pode;
    } casos[] = {{true, "RITA", true, true},   {false, "ana", false, true}, {false, "PEDRO", false, true},
                 {false, "PEDRO", true, false}, {false, "RITA", false, false}, {false, "AN", false, false}};
    for (const auto &c : casos)
        EXPECT_EQ(PodeExcluirAndamento(c.direito, c.usuario, "ANA", "PEDRO", c.fim), c.pode) << c.usuario;

    // The activity's description comes first under its heading, then a rule of 36 dashes, then the
    // row's own log. The screen tests below rely on this order when they check only the start and
    // the end.
    EXPECT_EQ(TextoAndamentoRich("linha 1\nlinha 2", "log"),
              "  Descrição da Atividade  \nlinha 1\nlinha 2\n" + QString(36, '-') + "\nlog");
}

// Opens the organizer on one activity created by PEDRO, with ANA as responsible and logged-in
// user. It has an end date but still sits in the table of open activities, so both the refusals
// for concluded work and the reopening can be tried. Its three rows cover a creation row, a seen
// row and an unseen row.
class Acompanhamento : public OrganizerZv {
protected:
    void SetUp() override {
        OrganizerZv::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so the result has to
        // be looked at here before going on without a database.
        if (HasFatalFailure() || IsSkipped()) return;
        InstalarCrm();
        catalogo->CriaHstConta();
        Preparar("insert into vendedor (apelido,setor,direitosenha) values ('ANA','Suporte','x'), "
                 "('PEDRO','Comercial','x'), ('RITA','Comercial','x')");
        Preparar("insert into atendcli (numero,empresa,setor,atendente,responsavel,cliente,inicio,prazoconclusao,"
                 "problema,fim) values ('AT-00000001/a0','Loja','Comercial','PEDRO','ANA','acme',"
                 "'2025-03-01 08:00:00','2025-03-20 10:00:00','desc','2025-03-10 08:00:00')");
        // PEDRO's creation row, RITA seen, ANA (the user, responsible) unseen.
        Preparar("insert into andamat (numero,atendente,inicio,lido,ciente,fim,prazo,andamento) values "
                 "('AT-00000001/a0','PEDRO','2025-03-01 08:00:00','2025-03-01 08:00:00','2025-03-01 08:00:00',"
                 "'2025-03-01 08:00:00',null,'<- Criador -> '), "
                 "('AT-00000001/a0','RITA','2025-03-01 08:00:00','2025-03-02 08:00:00',null,null,null,'r'), "
                 "('AT-00000001/a0','ANA','2025-03-01 08:00:00',null,null,null,'2025-03-16 10:00:00','a')");
        // Comes last because the organizer reads the tables when it opens and then clicks the
        // activity's line, which must already exist.
        AbrirOrganizer("AT-00000001/a0");
    }
    // Returns a participant's row as text, with "-" for null: day seen, acknowledged, day
    // finished, alert and log, each followed by "|". Callers pick parts by position, so a new
    // column changes their left() and section() numbers. The name goes into the SQL as it is,
    // which suits the fixed names used here.
    QString Linha(const QString &atendente) {
        return Todas("select coalesce(date_format(lido,'%d'),'-'),coalesce(date_format(ciente,'%d %H:%i'),'-'),"
                     "coalesce(date_format(fim,'%d'),'-'),coalesce(date_format(alerta,'%d/%m %H:%i'),'-'),andamento "
                     "from andamat where atendente='" + atendente + "'");
    }
};

TEST_F(Acompanhamento, GradeMostraTempoMarcaVistoAoMudarDeLinhaEOrdenaPeloTitulo) {
    // Opening places the grid on the user's own row without marking it.
    EXPECT_EQ(form->Andamento->FieldByName("atendente")->AsString(), "ANA");
    // The first part is the day seen. It is still "-" although the cursor already stands on ANA's
    // row.
    EXPECT_EQ(Linha("ANA").left(2), "-|");
    // The row began on 01/03 at 08:00 and has no end, so it has run for 13 full days by the
    // fixture's clock.
    EXPECT_EQ(form->Andamento->FieldByName("Tempo")->AsString(), FormatarDuracao(13 * 86400));
    EXPECT_TRUE(form->RicAndamento->toPlainText().startsWith("  Descrição da Atividade  \ndesc\n"));
    EXPECT_TRUE(form->RicAndamento->toPlainText().endsWith("\na"));

    // A title click orders by that column.
    auto *modelo = qobject_cast<sql::DatasetModel *>(form->DbgAcompanhamento->model());
    // The column is looked up by field name, so rearranging the grid does not break the test.
    const int colunaAtendente = modelo->columnOf("atendente");
    ClicarTitulo(form->DbgAcompanhamento, colunaAtendente);
    EXPECT_EQ(form->OrdemAndamento, "atendente");
    EXPECT_EQ(TextoCelula(form->DbgAcompanhamento, 0, "atendente"), "ANA");
    EXPECT_EQ(TextoCelula(form->DbgAcompanhamento, modelo->rowCount() - 1, "atendente"), "RITA");
    EXPECT_EQ(modelo->headerData(colunaAtendente, Qt::Horizontal).toString(), "Responsável");

    // Moving in the grid onto the own row marks it seen. Entering the grid marks it too, so the
    // mark is undone and the rows read again by a title click, which leaves the focus in the grid.
    Ir("RITA");
    Preparar("update andamat set lido=null where atendente='ANA'");
    ClicarTitulo(form->DbgAcompanhamento, colunaAtendente);
    // Without the focus in the grid the next click would count as entering it, and would mark the
    // row before the move under test.
    ASSERT_TRUE(form->DbgAcompanhamento->hasFocus());
    Ir("RITA");
    EXPECT_EQ(Linha("ANA").left(4), "-|-|");
    Ir("ANA");
    // Marking sets the seen date and appends a line to the log. Only the start is compared,
    // because the log already holds the line of the first mark that was undone above.
    EXPECT_TRUE(Linha("ANA").startsWith("14|-|-|-|a\r\n-- Visto --> ANA - 14/03/2025 08:00:00)")) << Linha("ANA").toStdString();
    // RITA's date is still the 2nd: ANA looking at another participant's row does not mark it.
    EXPECT_EQ(Linha("RITA"), "02|-|-|-|r|\n");
}

TEST_F(Acompanhamento, DuploCliqueNaCriacaoEAlertaDaPropriaLinha) {
    TFrmPrimeiroLembrete *aberto = nullptr;
    QString titulo;
    // Stands in for the modal loop: the organizer hands each modal form to this function and goes
    // on with the code it returns. The title is recorded for any form, but only the alert panel is
    // filled in.
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        titulo = f->windowTitle();
        if (auto *p = qobject_cast<TFrmPrimeiroLembrete *>(f)) {
            aberto = p;
            EXPECT_EQ(p->LbAlerta->text(), "Prazo");
            EXPECT_EQ(p->AlertaData->text(), "16/03/2025 10:00");  // the row's deadline
            Mostrar(p);
            // A time before the clock must be refused with the panel still open, after which the
            // second date is accepted in the same panel.
            DigitarNoCampo(p->AlertaData, "13/03/2025 10:00");
            EXPECT_FALSE(Seguir(p, p->SigaPrevisaoAlerta));
            DigitarNoCampo(p->AlertaData, "15/03/2025 09:30");
            return Seguir(p, p->SigaPrevisaoAlerta) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        }
        return int(QDialog::Rejected);
    });
    // The creator's original row cannot be touched.
    DuploCliqueNaLinha("PEDRO", "alerta");
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA não é possível alterar um lançamento original da criação da Atividade !!!");
    EXPECT_TRUE(titulo.isEmpty());

    // "Ciente" on the own row: the first alert acknowledges it.
    DuploCliqueNaLinha("ANA", "ciente");
    ASSERT_NE(aberto, nullptr);
    EXPECT_EQ(titulo, "Data Hora do Primeiro Alerta");
    EXPECT_TRUE(mensagens->mostradas.at(mensagens->mostradas.size() - 1).texto.contains("menor que a data hora atual"));
    // Parts 1 to 3 are acknowledged, finished and alert: accepting the first alert stamped the
    // acknowledgement with the current time.
    EXPECT_EQ(Linha("ANA").section('|', 1, 3), "14 08:00|-|15/03 09:30");

    // A later alert keeps the acknowledgement; "Ciente" again opens nothing.
    Preparar("update andamat set ciente='2025-03-14 07:00:00' where atendente='ANA'");
    Reabrir();
    titulo.clear();
    DuploCliqueNaLinha("ANA", "ciente");
    EXPECT_TRUE(titulo.isEmpty());
    DuploCliqueNaLinha("ANA", "alerta");
    EXPECT_EQ(titulo, "Definição do Alerta");
    EXPECT_EQ(Linha("ANA").section('|', 1, 3), "14 07:00|-|15/03 09:30");

    // On another participant's row the same columns open the comment panel.
    DuploCliqueNaLinha("RITA", "alerta");
    EXPECT_EQ(titulo, "Comentários para RITA");
}

// The first click marks the own unseen row seen where it stands: the second click of the same
// double click lands on that row and opens its panel, also with another participant unseen.
TEST_F(Acompanhamento, DuploCliqueNaPropriaLinhaNaoVistaAbreEssaLinha) {
    QStringList titulos;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        titulos << f->windowTitle();
        return int(QDialog::Rejected);
    });
    // The second pass adds JOAO, also unseen, to check that marking ANA's row does not carry the
    // cursor on to another unseen row.
    for (const bool outroNaoVisto : {false, true}) {
        if (outroNaoVisto) {
            // The first pass marked the row, so both the date and the log are put back before the
            // organizer reads them again.
            Preparar("update andamat set lido=null,andamento='a' where atendente='ANA'");
            Preparar("insert into andamat (numero,atendente,inicio) values ('AT-00000001/a0','JOAO',"
                     "'2025-03-01 08:00:00')");
            Reabrir();
        }
        titulos.clear();
        const int antes = mensagens->mostradas.size();
        // The position is noted before the double click. If marking moved the row, the second
        // click would land on a different participant.
        const int linha = LinhaDe("ANA");
        DuploCliqueNaLinha("ANA", "atendente");
        EXPECT_EQ(titulos, QStringList{"Comentários para ANA"}) << outroNaoVisto;
        EXPECT_EQ(mensagens->mostradas.size(), antes) << mensagens->ultimoTexto().toStdString();
        EXPECT_EQ(LinhaDe("ANA"), linha);
        EXPECT_EQ(Linha("ANA").left(2), "14");
    }
}

TEST_F(Acompanhamento, ComentarioEComplementoPeloPainel) {
    // One executor serves both uses of the panel and tells them apart by its title: a comment gets
    // "ok 'x'", a complement "mais;". The quotes check that the text reaches the database
    // unchanged.
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *p = qobject_cast<TFrmComentarioAndamento *>(f);
        if (!p) return int(QDialog::Rejected);
        Mostrar(p);
        DigitarNoCampo(p->DadosAndamento, p->LbTitulo->text().contains("Comentários") ? "ok 'x'" : "mais;");
        // The new deadline is typed only where the panel offers it. If ANA were offered it on
        // RITA's row, the date would be saved and the deadline check below would fail.
        if (!p->PnPrazoComentario->isHidden()) DigitarNoCampo(p->EdNovoPrazo, "25/03/2025 11:00");
        return Seguir(p, p->SigaAndamento) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    // A comment on RITA's row from the deadline column: the creator's line "Novo Prazo" is hidden
    // from ANA, so the deadline stays.
    DuploCliqueNaLinha("RITA", "prazo");
    // RITA had seen her row on the 2nd and the date is now empty: a comment from somebody else
    // makes the row unseen for her again.
    EXPECT_EQ(Linha("RITA"), "-|-|-|-|r\r\n <- Comentário -> ANA - 14/03/2025 08:00:00)\r\nok 'x'|\n");
    EXPECT_EQ(Valor("select coalesce(prazo,'-') from andamat where atendente='RITA'"), "-");
    // The author keeps the comment in her own row (seen when she entered the grid).
    EXPECT_TRUE(Linha("ANA").endsWith("a\r\n-- Visto --> ANA - 14/03/2025 08:00:00)\r\n <- Comentário -> ANA - 14/03/2025 "
                                      "08:00:00)\r\nok 'x'|\n"))
        << Linha("ANA").toStdString();

    // A complement of a concluded activity is refused; reopened, the responsible may add one. The
    // grid clicked above shows the follow-up page: the description's page is opened first.
    PaginaDe(form->DbProblema);
    // The refusal depends on the activity's end date, which the SetUp filled. Emptying it in the
    // table is not enough, since the form keeps what it has read until Reabrir.
    ClicarDuasVezes(form->DbProblema->viewport());
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, Esse Atendimento já foi Concluído não é possível Alterar !!!");
    Preparar("update atendcli set fim=null");
    Reabrir();
    ClicarDuasVezes(form->DbProblema->viewport());
    // A complement is appended to the activity's description, with a line naming author and time,
    // and not to a participant's log.
    EXPECT_TRUE(Valor("select problema from atendcli").endsWith("\r\n <- Complemento -> ANA - 14/03/2025 08:00:00)\r\nmais;"));
}

TEST_F(Acompanhamento, ExcluirLinhaReabrirEPagamentos) {
    // ANA is the responsible: she may delete an open row.
    Ir("RITA");
    // The button follows the current row: RITA's is open, while PEDRO's is finished and so closed
    // to the responsible without the special right.
    EXPECT_TRUE(form->BtExcluir->isEnabled());
    Ir("PEDRO");
    EXPECT_FALSE(form->BtExcluir->isEnabled());
    Ir("RITA");
    // The answer is queued before the click, because the question is asked and answered inside it.
    // "NAO" must leave all three rows.
    mensagens->respostas = {"NAO"};
    Clicar(form->BtExcluir);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, Deseja Excluir este o acompanhamento de [RITA] Acompanhamento ?");
    EXPECT_EQ(Valor("select count(*) from andamat"), "3");
    Ir("RITA");
    mensagens->respostas = {"SIM"};
    Clicar(form->BtExcluir);
    EXPECT_EQ(Valor("select count(*) from andamat where atendente='RITA'"), "0");
    EXPECT_EQ(Valor("select count(*) from andamat"), "2");

    // Typing a concluded date is refused; blanking it reopens the activity.
    Editar(form->DbFim, "11/03/25 08:00");
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA os Campos em Cinza não podem ser Alterados !!!");
    EXPECT_EQ(form->DbFim->text(), "10/03/25 08:00");
    Editar(form->DbFim, "");
    EXPECT_EQ(Valor("select coalesce(fim,'-') from atendcli"), "-");

    // Payments: recpag first, its history when it has none; the number is a prefix, not a pattern.
    Preparar("insert into hstconta (cliente,empresa,documento,datavencimento,valorprevisto) values "
             "('acme','Loja','AT-00000001/a0-1','2025-04-01',10)");
    Preparar("insert into recpag (cliente,empresa,documento,datavencimento,valorprevisto) values "
             "('acme','Outra','AT-00000001/a0-1','2025-04-01',20), ('acme','Loja','AT-00000001Xa0','2025-04-01',30)");
    TrocarAba(form->PgInferior, "Pagamento");
    ASSERT_EQ(form->RecPag->RecordCount(), 1);
    EXPECT_EQ(form->RecPag->FieldByName("valorprevisto")->AsFloat(), 10.0);
    // Now a receivable matches, so it takes the place of the history instead of being added to it.
    // Leaving the page and coming back is what runs the query again.
    Preparar("insert into recpag (cliente,empresa,documento,datavencimento,valorprevisto) values "
             "('acme','Loja','AT-00000001/a0-2','2025-05-01',40)");
    TrocarAba(form->PgInferior, "Acompanhamento");
    TrocarAba(form->PgInferior, "Pagamento");
    ASSERT_EQ(form->RecPag->RecordCount(), 1);
    EXPECT_EQ(form->RecPag->FieldByName("valorprevisto")->AsFloat(), 40.0);
    auto *modelo = qobject_cast<sql::DatasetModel *>(form->DbgPagamento->model());
    QStringList titulos;
    for (int c = 0; c < modelo->columnCount(); ++c) titulos << modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"Documento", "Vencimento", "Valor R$", "Pagou", "Valor R$"}));
}

// Back from another window that replaced the activity's instalment (the customer account's
// distribution), the payment page shows the receivables as they now are.
TEST_F(Acompanhamento, RecusaDeixaOCursorNoCampoComOTextoSelecionado) {
    // A date its kind refuses, or the grey field's rule: by Enter as by Tab, the caret stays in
    // the field it was typed in, its text selected, so what the user types next replaces it.
    RecusasComoMensagens recusas;
    // The field pointers are taken from the open form, so the table can only be built inside the
    // test. Enter and Tab are both tried, because each leaves the field by its own key handling.
    const struct {
        const char *caso;
        QLineEdit *campo;
        int tecla;
        const char *texto, *recusa;
    } casos[] = {
        {"deadline, Enter", form->DbPrazo, Qt::Key_Return, "31/02/2026 10:00", "não é uma data e hora válida"},
        {"return, Enter", form->DbRetorno, Qt::Key_Return, "31/02/2026 10:00", "não é uma data e hora válida"},
        {"concluded, Tab", form->DbFim, Qt::Key_Tab, "11/03/25 09:00", "os Campos em Cinza não podem ser Alterados"},
        {"concluded, Enter", form->DbFim, Qt::Key_Return, "11/03/25 09:00", "os Campos em Cinza não podem ser Alterados"},
    };
    for (const auto &k : casos) {
        PaginaDe(k.campo);
        // The text is kept so that the field can be put back. Otherwise the refused date would
        // still be there when the next case leaves this field.
        const QString antes = k.campo->text();
        DigitarNoCampo(k.campo, k.texto);
        mensagens->mostradas.clear();
        Tecla(form.get(), k.tecla);
        // Exactly one message: a refusal must not repeat itself when the focus returns to the
        // field.
        ASSERT_EQ(mensagens->mostradas.size(), 1) << k.caso;
        EXPECT_TRUE(mensagens->ultimoTexto().contains(QString::fromUtf8(k.recusa))) << k.caso << ": " << mensagens->ultimoTexto().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), k.campo) << k.caso;
        // Needed for the next check, which would also hold with an empty field and nothing
        // selected.
        EXPECT_FALSE(k.campo->text().isEmpty()) << k.caso;
        EXPECT_EQ(k.campo->selectedText(), k.campo->text()) << k.caso;
        // What it held typed back: leaving it then is no edit.
        DigitarNoCampo(k.campo, antes);
        mensagens->mostradas.clear();
    }
}

TEST_F(Acompanhamento, PagamentoAtualAoVoltar) {
    Preparar("insert into recpag (cliente,empresa,documento,datavencimento,valorprevisto) values "
             "('acme','Loja','AT-00000001/a0-F01','2025-04-01',20)");
    Mostrar(form.get());
    TrocarAba(form->PgInferior, "Pagamento");
    ASSERT_EQ(form->RecPag->RecordCount(), 1);
    // A bare window standing in for the customer account. It takes the activation from the
    // organizer, so showing the form again counts as coming back.
    QWidget conta;
    Mostrar(&conta);
    // The change is made behind the form's back. The new document still begins with the activity's
    // number, so one record remains and only its text tells fresh data from old.
    Preparar("update recpag set documento='AT-00000001/a0-F01D1'");
    Mostrar(form.get());
    ASSERT_EQ(form->RecPag->RecordCount(), 1);
    EXPECT_EQ(form->RecPag->FieldByName("documento")->AsString(), "AT-00000001/a0-F01D1");
}

TEST_F(Acompanhamento, Paineis) {
    TFrmComentarioAndamento comentario(false, true, "RITA");
    EXPECT_EQ(comentario.windowTitle(), "Comentários para RITA");
    SalvarTela(&comentario, "PnAndamento");
    TFrmPrimeiroLembrete alerta("Definição do Alerta");
    // The deadline of 01/03 lies before the clock, so the panel says it is overdue and proposes
    // 14/03 08:00 plus three days.
    alerta.Propor(QDateTime(QDate(2025, 3, 1), QTime(10, 0)));
    EXPECT_EQ(alerta.LbAlerta->text(), "Prazo Vencido");
    EXPECT_EQ(alerta.AlertaData->text(), "17/03/2025 08:00");
    SalvarTela(&alerta, "PnPrimeiroLembrete");
}

TEST_F(Acompanhamento, RegrasDosCamposNaEdicao) {
    // The rules for system and priority look the value up in these tables, so each needs one known
    // entry.
    catalogo->CriaVersao();
    Preparar("insert into versao (nomeresumido) values ('ZV')");
    Preparar("insert into priori (prioridade) values ('ALTA')");
    // The base case: ANA is the responsible but not the creator, the solution is filled in and the
    // activity has ended. Each case changes only what its columns say.
    ContextoEdicao c;
    c.usuario = "ANA";
    c.tipoUsuario = "NORMAL";
    c.criador = "PEDRO";
    c.responsavel = "ANA";
    c.solucao = "feito";
    c.fimPreenchido = true;
    // The six flags are, in order, creator, supervisor, archive, right to the activity, right to
    // the deadline, and ended. A refusal that starts with a comma or a space is meant to follow
    // the user's name, as the messages in the next test show. " zv " is trimmed and upper-cased
    // before the lookup, and "AL%" finds nothing because it is compared as text.
    const struct {
        const char *caso, *campo, *valor;
        bool criador, supervisor, arquivo, direitoAtividade, direitoPrazo, fim;
        const char *solucao, *recusa, *valorFinal;
    } casos[] = {
        {"grey field", "numero", "X", false, false, false, false, false, true, "feito",
         " os Campos em Cinza não podem ser Alterados !!!", ""},
        {"customer by another", "cliente", "beta", false, false, false, false, false, true, "feito", 
         ", esse campo só pode ser alterado por [PEDRO] ou por um Supervisor !!!", ""},
        {"customer by the creator", "cliente", "beta", true, false, false, false, false, true, "feito", "", "beta"},
        {"value by a supervisor", "total", "9,00", false, true, false, false, false, true, "feito", "", "9,00"},
        {"unknown priority", "prioridade", "MEDIA", true, false, false, false, false, true, "feito",
         "Tipo de Prioridade não Cadastrado !!!", ""},
        {"known priority", "prioridade", "ALTA", true, false, false, false, false, true, "feito", "", "ALTA"},
        {"priority as pattern", "prioridade", "AL%", true, false, false, false, false, true, "feito",
         "Tipo de Prioridade não Cadastrado !!!", ""},
        {"system upper-cased", "sistema", " zv ", false, false, false, false, false, true, "feito", "", "ZV"},
        {"unknown system", "sistema", "XX", false, false, false, false, false, true, "feito",
         "Código do Sistema não Encontrado !!!", ""},
        {"activity without right", "resumoproblema", "Nova", false, false, false, false, false, true, "feito",
         ", esse campo só pode ser alterado pelo Criador, Responsável ou com direitos especiais !!!", ""},
        {"activity in the archive", "resumoproblema", "Nova", false, false, true, true, false, true, "feito",
         ", registros concluídos não podem ser alterados !!!", ""},
        {"activity with right", "resumoproblema", "Nova", false, false, false, true, false, true, "feito", "", "Nova"},
        {"deadline without right", "prazoconclusao", "20/03/2025 10:00", false, false, false, false, false, true,
         "feito", ", você não tem direito a alterar este campo !!!", ""},
        {"deadline not a date", "prazoconclusao", "40/03/2025 10:00", false, false, false, false, true, true, "feito",
         "Data Invalida !!!", ""},
        {"return by the responsible", "retornocliente", "14/03/2025", false, false, false, false, false, true, "feito",
         "", "14/03/2025"},
        {"return blanked", "retornocliente", " x", false, false, false, false, false, true, "feito", "", ""},
        {"return not a date", "retornocliente", "99/99/2025", false, false, false, false, false, true, "feito",
         "Data Invalida !!!", ""},
        {"return without a solution", "retornocliente", "14/03/2025", false, false, false, false, false, true, " ",
         "O Campo de Solução deve ser Preenchido antes da Baixa da Atividade !!!", ""},
        {"return before the end", "retornocliente", "14/03/2025", false, false, false, false, false, false, "feito",
         "Não é possível Retornar ao cliente sem ter concluído a Atividade !!!", ""},
        {"free field", "assunto", "qualquer", false, false, false, false, false, true, "feito", "", "qualquer"},
    };
    for (const auto &k : casos) {
        // A fresh copy for each case, so no flag carries over. The creator logs in as "pedro"
        // while the activity says "PEDRO", which also checks that names are compared without case.
        ContextoEdicao e = c;
        e.usuario = k.criador ? "pedro" : "ANA";
        e.tipoUsuario = k.supervisor ? "SUPERVISOR" : "NORMAL";
        e.arquivo = k.arquivo;
        e.direitoAlterarAtividade = k.direitoAtividade;
        e.direitoAlterarPrazo = k.direitoPrazo;
        e.fimPreenchido = k.fim;
        e.solucao = k.solucao;
        const ResultadoCampo r = RegraCampoAtividade(k.campo, k.valor, e);
        EXPECT_EQ(r.recusa, QString::fromUtf8(k.recusa)) << k.caso;
        // The value means something only when the field was accepted, so the last column of a
        // refused case is left empty and is not compared.
        if (r.recusa.isEmpty()) {
            EXPECT_EQ(r.valor, QString::fromUtf8(k.valorFinal)) << k.caso;
        }
    }
    // A user who only holds the responsible's name inside his own is not the responsible.
    ContextoEdicao outro = c;
    outro.usuario = "AN";
    EXPECT_FALSE(RegraCampoAtividade("retornocliente", "14/03/2025", outro).recusa.isEmpty());
}

TEST_F(Acompanhamento, CamposEditadosSaoGravadosPeloSalvar) {
    // ANA is not the creator: the customer goes back; the subject is free and is saved.
    Editar(form->DbCliente, "beta");
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, esse campo só pode ser alterado por [PEDRO] ou por um Supervisor !!!");
    EXPECT_EQ(form->DbCliente->text(), "acme");
    Editar(form->DbAssunto, "Suporte 'novo'");
    PaginaDe(form->DbSolucao);
    // The memo still has the focus when the button is clicked, so saving has to pick up text from
    // a control that was not left first.
    DigitarNoCampo(form->DbSolucao, "resolvido.");
    ClicarBotao(form.get(), "BtSalvar");
    EXPECT_EQ(Todas("select cliente,assunto,solucao from atendcli"), "acme|Suporte 'novo'|resolvido.|\n");
    // The profile is kept too; a priority is chosen from its table by its first letters.
    Preparar("insert into priori (prioridade) values ('NORMAL'), ('URGENTE')");
    // The user type is a global read when a field is judged. It is raised for these edits and
    // lowered again after the save.
    TipoUsuarioAtual = "SUPERVISOR";
    Editar(form->DbPerfil, "Varejo 50% 'ouro'");
    // No priority begins with these letters, so the message appears and the field is emptied.
    // "urg" is completed to the full name from the table.
    Editar(form->DbPrioridade, "xy");
    EXPECT_EQ(mensagens->ultimoTexto(), "Tipo de Prioridade não Cadastrado !!!");
    EXPECT_EQ(form->DbPrioridade->text(), "");
    Editar(form->DbPrioridade, "urg");
    EXPECT_EQ(form->DbPrioridade->text(), "URGENTE");
    ClicarBotao(form.get(), "BtSalvar");
    TipoUsuarioAtual = "NORMAL";
    EXPECT_EQ(Todas("select perfil,prioridade from atendcli"), "Varejo 50% 'ouro'|URGENTE|\n");

    // In the archive, typing needs the right.
    Preparar("insert into concluid (numero,empresa,setor,atendente,responsavel,cliente,assunto,inicio,retornocliente) "
             "values ('AT-00000009/a0','Loja','Comercial','PEDRO','ANA','acme','velho','2025-03-01 08:00:00',"
             "'2025-03-13 08:00:00')");
    ClicarBotao(form.get(), "BtAtivo");
    ASSERT_TRUE(form->Arquivo);
    // ClicarNaArvore searches the tree for this number, so it must change before the click.
    m_numero = "AT-00000009/a0";
    ClicarNaArvore();
    ASSERT_EQ(form->DbAssunto->text(), "velho");
    mensagens->mostradas.clear();
    PaginaDe(form->DbAssunto);
    Clicar(form->DbAssunto);
    Digitar(form.get(), "x");
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA Atendimentos Concluídos não podem ser alterados !!!");
    EXPECT_EQ(form->DbAssunto->text(), "velho");
    // Saving after the refused key checks the table as well as the screen: no pending edit was
    // left behind.
    ClicarBotao(form.get(), "BtSalvar");
    EXPECT_EQ(Valor("select assunto from concluid"), "velho");
}

TEST_F(Acompanhamento, CancelarDescartaOQueFoiDigitado) {
    // Typed in a memo, or still in a field: "Cancelar" shows the stored values and saves nothing.
    const QString sql = "select coalesce(assunto,''),coalesce(solucao,'') from atendcli";
    const QString antes = Todas(sql);
    // Two different states: the solution has lost the focus with its text typed, while the subject
    // still has the focus when the button is pressed.
    PaginaDe(form->DbSolucao);
    DigitarNoCampo(form->DbSolucao, "nada");
    PaginaDe(form->DbAssunto);
    DigitarNoCampo(form->DbAssunto, "outro");
    ClicarBotao(form.get(), "BtCancelar");
    EXPECT_EQ(form->DbAssunto->text(), "");
    EXPECT_EQ(form->DbSolucao->toPlainText(), "");
    // A save right after cancelling would write any edit that was only hidden from the screen, so
    // the table is compared with its state at the start.
    ClicarBotao(form.get(), "BtSalvar");
    EXPECT_EQ(Todas(sql), antes);
}

TEST_F(Acompanhamento, F3EF4NoClienteDaAtividade) {
    CriaContaCliente();
    // The doubled quote is SQL's way of writing one, so the stored name is Beta d'Oeste. It tests
    // the search and the save with a quote in the value.
    Preparar("insert into cliente (fantasia,apelido,fonecomercial,ativo) values ('Beta d''Oeste','Bia','1111','S')");
    QString chaveDurante, nomeAberto;
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *vida = qobject_cast<TVidaCliente *>(f);
        if (!vida) return int(QDialog::Rejected);
        // ChaveLiberacao is read while the window is open, because it can differ from its value
        // after the window closes, as the F3 part shows.
        chaveDurante = ChaveLiberacao;
        nomeAberto = vida->NomePesquisaCliente->text();
        Mostrar(vida);
        ClicarBotao(vida, "SigaCliente");
        return int(QDialog::Accepted);
    });
    // ANA is neither the creator nor a supervisor: the choice is refused like typing.
    PaginaDe(form->DbCliente);
    DigitarNoCampo(form->DbCliente, "Beta d'Oeste");
    Tecla(form.get(), Qt::Key_F4);
    // What was typed in the field goes into the window as the search text.
    EXPECT_EQ(nomeAberto, "Beta d'Oeste");
    EXPECT_EQ(chaveDurante, "Supervisor");
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, esse campo só pode ser alterado por [PEDRO] ou por um Supervisor !!!");
    EXPECT_EQ(form->DbCliente->text(), "acme");
    // The refused choice must not leave the field marked as edited, or the next save would treat
    // it as changed.
    EXPECT_FALSE(form->CampoFoiEditado("cliente"));

    const QString tipo = TipoUsuarioAtual;
    TipoUsuarioAtual = "SUPERVISOR";
    DigitarNoCampo(form->DbCliente, "Beta d'Oeste");
    Tecla(form.get(), Qt::Key_F3);
    TipoUsuarioAtual = tipo;
    // F3 opens the same window under a different release key and puts the earlier value back when
    // it closes. F4 opened it with that value unchanged.
    EXPECT_EQ(chaveDurante, "contratovoverarover");
    EXPECT_EQ(ChaveLiberacao, "Supervisor");
    EXPECT_EQ(form->DbCliente->text(), "Beta d'Oeste");
    ClicarBotao(form.get(), "BtSalvar");
    EXPECT_EQ(Todas("select cliente from atendcli"), "Beta d'Oeste|\n");
    // Emptied first, so that any window opened by F5 would show. That key must neither open the
    // customer window nor change the field.
    nomeAberto.clear();
    PaginaDe(form->DbCliente);  // the activity saved shows its description again
    Clicar(form->DbCliente);
    Tecla(form.get(), Qt::Key_F5);
    EXPECT_EQ(nomeAberto, "");
    EXPECT_EQ(form->DbCliente->text(), "Beta d'Oeste");
    // The executor refers to locals of this test, so the one that was installed before is put
    // back.
    ui::ZvForm::DefinirExecutorModal(anterior);
}

TEST_F(Acompanhamento, AcompanhamentoCompletoOcupa70PorCentoEVoltaA35) {
    // A fixed size makes the shares comparable, and the events are processed so that the layout
    // has settled before anything is measured.
    form->resize(1200, 900);
    Processar();
    auto *divisor = qobject_cast<QSplitter *>(form->PgInferior->parentWidget());
    ASSERT_NE(divisor, nullptr);
    // The second pane's share of the splitter in percent: sizes of 270 and 630 give 70. The
    // tolerance of 3 leaves room for rounding and for minimum heights.
    const auto parte = [&] {
        const QList<int> t = divisor->sizes();
        return 100.0 * t.value(1) / (t.value(0) + t.value(1));
    };
    TrocarAba(form->PgInferior, "Acompanhamento Completo");
    EXPECT_NEAR(parte(), 70, 3);
    EXPECT_TRUE(form->MemoCompleto->toPlainText().contains("[ RITA ]"));
    TrocarAba(form->PgInferior, "Acompanhamento");
    EXPECT_NEAR(parte(), 35, 3);
}

TEST_F(Acompanhamento, NovoNomeDaAtividadeRecarregaOPerfil) {
    catalogo->CriaCliCont(nullptr);
    // The first non-empty profile counts; another customer's does not.
    Preparar("insert into clicont (recno,cliente,perfil) values (1,'acme',' '), (2,'acme','Cliente VIP'), "
             "(3,'acme','Outro'), (4,'acme%','Errado')");
    // Building a holder makes it the current one, so the rights listed here are those the form
    // finds. Being the responsible is not enough for this field, so ANA needs the right to change
    // the name.
    TVariaveis direitos;
    direitos.ListaDireitos = {"parlivoalteraratividade"};
    // Leaving the field with a new name is what loads the profile. Row 1 is blank and skipped, row
    // 2 is taken, and row 3 is not reached.
    Editar(form->DbResumoProblema, QStringLiteral("Instalação"));
    EXPECT_EQ(form->MemoPerfil->toPlainText(), "Cliente VIP");

    // Only the customer "acme%" is left. Its profile must not show, so the memo is emptied and the
    // user is told that there is none.
    Preparar("delete from clicont where cliente='acme'");
    Editar(form->DbResumoProblema, "Treinamento");
    EXPECT_EQ(form->MemoPerfil->toPlainText(), "");
    EXPECT_EQ(mensagens->ultimoTexto(), "Cliente não tem Perfil, Informe a Gerente !!!");
}

TEST_F(Acompanhamento, CalendarioDoPrazoSoParaOCriador) {
    int abertos = 0;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        // Forms other than the calendar are rejected and not counted, so abertos says how often
        // the calendar really opened.
        auto *c = qobject_cast<TCalendario *>(f);
        if (!c) return int(QDialog::Rejected);
        ++abertos;
        // The day shown chosen, then Ok.
        c->CalendarioData->setSelectedDate(QDate(2025, 4, 2));
        Mostrar(c);
        Clicar(c->BtOk);
        return c->result();
    });
    // ANA is the responsible, not the creator.
    PaginaDe(form->ImDbPrazo);
    Clicar(form->ImDbPrazo);
    // The creator is checked before the calendar opens, so the refusal leaves the counter at zero.
    EXPECT_EQ(abertos, 0);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA só quem pode alterar o prazo é o criador [PEDRO] !!!");

    const QString usuario = ApelidoUsuario;
    // The creator in lower case, to show that the name is compared without case. The special right
    // is still supplied through the holder below.
    ApelidoUsuario = "pedro";
    {
        TVariaveis direitos;
        direitos.ListaDireitos = {"parlivoalterarprazo"};
        // The refusal gave the focus to the follow-up grid, which shows its own page.
        PaginaDe(form->ImDbPrazo);
        Clicar(form->ImDbPrazo);
    }
    // The user is put back and the holder with the right is gone before saving: permission was
    // needed when the date was chosen, and the save writes an edit already accepted.
    ApelidoUsuario = usuario;
    EXPECT_EQ(abertos, 1);
    // Only the date part is compared, as the calendar chooses a day and not a time.
    EXPECT_TRUE(form->DbPrazo->text().startsWith("02/04/2025")) << form->DbPrazo->text().toStdString();
    ClicarBotao(form.get(), "BtSalvar");
    EXPECT_EQ(Todas("select date_format(prazoconclusao,'%Y-%m-%d') from atendcli"), "2025-04-02|\n");
}

TEST_F(Acompanhamento, CalendarioDosPaineis) {
    // Captured by reference, so changing it between clicks changes the day the next calendar
    // returns. Each panel gets its own day, and a date left from the panel before would fail.
    QDate escolhida(2025, 5, 6);
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *c = qobject_cast<TCalendario *>(f);
        if (!c) return int(QDialog::Rejected);
        c->CalendarioData->setSelectedDate(escolhida);
        Mostrar(c);
        Clicar(c->BtOk);
        return c->result();
    });
    TFrmComentarioAndamento comentario(false, true, "ANA");
    Mostrar(&comentario);
    DigitarNoCampo(comentario.EdNovoPrazo, "01/01/2025 10:00");
    Clicar(comentario.ImNovoPrazo);
    // The old date of 01/01/2025 is replaced. The blank after the year checks that something still
    // follows the date in the field.
    EXPECT_TRUE(comentario.EdNovoPrazo->text().startsWith("06/05/2025 ")) << comentario.EdNovoPrazo->text().toStdString();
    TFrmPrimeiroLembrete lembrete("Definição do Alerta");
    Mostrar(&lembrete);
    escolhida = QDate(2025, 5, 7);
    Clicar(lembrete.ImAlerta);
    EXPECT_TRUE(lembrete.AlertaData->text().startsWith("07/05/2025")) << lembrete.AlertaData->text().toStdString();
    TFrmNovoAndamento andamento({"ANA", "JOAO"}, {"Suporte"}, true);
    Mostrar(&andamento);
    escolhida = QDate(2025, 5, 8);
    Clicar(andamento.ImPrazoAndamento);
    EXPECT_TRUE(andamento.PrazoAcompanhamento->text().startsWith("08/05/2025"))
        << andamento.PrazoAcompanhamento->text().toStdString();
}

}  // namespace
