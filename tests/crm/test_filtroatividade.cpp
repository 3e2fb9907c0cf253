// The organizer's filter as text: the privacy condition, the matching of each criterion, the
// follow-up joins of both views and the assembly with its order and limit.
#include "crm/FiltroAtividade.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

// What a user who is no supervisor may see. Null, empty and 'F' all count as not private; 'T'
// shows the activity only to its creator or its responsible. The outer parentheses matter, because
// the other criteria are joined with "and", which binds tighter than "or".
const QString Privacidade = "(Privado is null or Privado='' or Privado='F' or (Privado='T' and "
                            "(atendcli.Atendente='ANA' or Responsavel='ANA')))";
// The expected clauses are compared character by character, so the leading space is part of the
// text.
const QString O = " order by inicio desc";
// With the limit, the descending order makes these the fifty activities with the latest start.
const QString O50 = " order by inicio desc limit 0,50";

// User and clock are fixed so that the expected text can be written out in full. The two flags
// select the privacy condition and the open or archived tables.
ContextoFiltroAtividade Contexto(bool supervisor, bool arquivo = false) {
    ContextoFiltroAtividade x;
    x.Usuario = "ANA";
    x.Supervisor = supervisor;
    x.Arquivo = arquivo;
    // Comes back as '2025-03-14 08:00:00' in the late case, which compares the deadline with this
    // moment and not with the machine's clock.
    x.Agora = "14/03/2025 08:00:00";
    return x;
}

// Each case fills a few criteria and checks the three texts built from them: the SQL clause, the
// bracketed description and the parenthesised text. The last two keep values as typed ("2,5"),
// while the clause gets the converted form (2.5).
TEST(FiltroAtividade, CriteriosViramCondicoesDescricaoETexto) {
    using C = CriteriosAtividade;
    // The escaping cases have two levels. A quote needs one backslash to stay inside the SQL
    // string. A pattern character gets two, since the string literal turns them into one and
    // "like" then needs that one to take % or _ literally.
    const struct {
        const char *nome;
        std::function<void(C &)> preencher;
        bool supervisor;
        // An empty clause means no order either: a supervisor without criteria gets nothing at
        // all, while the limit of fifty brings the order with it even when there is no "where".
        QString clausula, descricao, texto;
    } casos[] = {
        {"supervisor, nothing", [](C &) {}, true, "", "", ""},
        {"user, nothing", [](C &) {}, false, " where " + Privacidade + O, "", ""},
        {"supervisor, fifty", [](C &c) { c.Filtrar50 = true; }, true, O50, "", ""},
        {"user, fifty", [](C &c) { c.Filtrar50 = true; }, false, " where " + Privacidade + O50, "", ""},
        {"number contains", [](C &c) { c.Numero = " 0042 "; }, true,
         " where atendcli.Numero like '%0042%'" + O, "[Número = 0042]", " (Número=0042)"},
        {"customer begins", [](C &c) { c.Cliente = "ACME"; }, true, " where Cliente like 'ACME%'" + O,
         "[Cliente = ACME]", " (Cliente=ACME)"},
        {"version equals", [](C &c) { c.Versao = "1.02"; }, true, " where Versao='1.02'" + O, "[Versão = 1.02]",
         " (Versão=1.02)"},
        {"creator and responsible", [](C &c) { c.Operador = "ANA"; c.Tecnico = "JOAO"; }, true,
         " where atendcli.Atendente like 'ANA%' and Responsavel like 'JOAO%'" + O,
         "[Criador = ANA][Responsável = JOAO]", " (Criador=ANA) (Responsável=JOAO)"},
        {"notices as a number", [](C &c) { c.Aviso = "2,5"; }, true, " where atendcli.cobradomaroki>=2.5" + O,
         "[Avisos >= 2,5]", " (Avisos=2,5)"},
        {"sector, company, activity, subject, system, document, contact, priority",
         [](C &c) {
             // Set in a different order from the one expected below: the conditions come out in
             // the builder's own fixed order, with the contact first although it is assigned near
             // the end.
             c.Setor = "Sup";
             c.Empresa = "LO";
             c.ResumoProblema = "Ata";
             c.Assunto = "Vend";
             c.Sistema = "ZEL";
             c.Documento = "OP-";
             c.Contato = "Rui";
             c.Prioridade = "Urg";
         },
         true,
         " where Contato like 'Rui%' and objeto like 'OP-%' and prioridade like 'Urg%' and ResumoProblema like "
         "'Ata%' and Assunto like 'Vend%' and Sistema like 'ZEL%' and atendcli.setor like 'Sup%' and empresa like "
         "'LO%'" + O,
         "[Contato = Rui][Documento = OP-][Prioridade = Urg][Atividade = Ata][Assunto = Vend][Sistema = ZEL]"
         "[Setor = Sup][Empresa = LO]",
         " (Contato=Rui) (Documento=OP-) (Prioridade=Urg) (Atividade=Ata) (Assunto=Vend) (Sistema=ZEL) (Setor=Sup)"
         " (Empresa=LO)"},
        {"periods use the day bounds; a blank or zero day is no date",
         [](C &c) {
             // A day alone is widened to a time: the start becomes 00:00:01 and the end 23:59:01
             // of that day. The blank mask and the zero date among the conclusion limits must
             // leave no trace in the clause or in either description.
             c.InicioAbertura = "01/03/2025";
             c.FimAbertura = "31/03/2025";
             c.InicioConclusao = "  /  /    ";
             c.FimConclusao = "00/00/0000";
             c.InicioPrazo = "02/03/2025";
             c.FimPrazo = "03/03/2025";
         },
         true,
         " where atendcli.Inicio>='2025-03-01 00:00:01' and atendcli.Inicio<='2025-03-31 23:59:01' and "
         "atendcli.prazoconclusao>='2025-03-02 00:00:01' and atendcli.prazoconclusao<='2025-03-03 23:59:01'" + O,
         "[Abertura >= 01/03/2025][Abertura <= 31/03/2025][Prazo >= 02/03/2025][Prazo <= 03/03/2025]",
         " (Abertura>=01/03/2025) (Abertura<=31/03/2025) (Prazo>=02/03/2025) (Prazo<=03/03/2025)"},
        {"late and not concluded", [](C &c) { c.Atraso = c.NaoConcluido = true; }, true,
         " where prazoconclusao<'2025-03-14 08:00:00' and (prazoconclusao is not null and "
         "prazoconclusao<>'0000-00-00 00:00:00') and (atendcli.fim='' or atendcli.fim is null)" + O,
         "[Atrasado][Não Concluído]", " (Atrasado) (Não Concluído)"},
        // Typed values are data: quotes and pattern characters lose their meaning, and a value
        // holding "where" does not take the place of the clause's own.
        {"quote escaped", [](C &c) { c.Cliente = "O'Brien"; }, false,
         " where " + Privacidade + " and Cliente like 'O\\'Brien%'" + O, "[Cliente = O'Brien]", " (Cliente=O'Brien)"},
        {"pattern characters escaped", [](C &c) { c.Numero = "5%_"; }, true,
         " where atendcli.Numero like '%5\\\\%\\\\_%'" + O, "[Número = 5%_]", " (Número=5%_)"},
        {"a value with where", [](C &c) { c.Cliente = "where"; }, true, " where Cliente like 'where%'" + O,
         "[Cliente = where]", " (Cliente=where)"},
    };
    for (const auto &c : casos) {
        // A new object for each case, so no criterion leaks into the next one.
        CriteriosAtividade criterios;
        c.preencher(criterios);
        const ResultadoFiltroAtividade r = MontarFiltroAtividade(criterios, Contexto(c.supervisor));
        EXPECT_EQ(r.Clausula, c.clausula) << c.nome;
        EXPECT_EQ(r.Descricao, c.descricao) << c.nome;
        EXPECT_EQ(r.Texto, c.texto) << c.nome;
    }
}

TEST(FiltroAtividade, EstadosDoAcompanhamento) {
    using E = EstadoAcompanhamento;
    // The join names only the participant. The pairing of activity and follow-up row stands in the
    // "where", so each state's condition has to carry it; without it every activity would pair
    // with all of JOAO's rows.
    const QString junta = " inner join andamat on andamat.atendente='JOAO' where ";
    const QString numeros = "atendcli.numero=andamat.numero";
    // The form used with a named participant also accepts the user as the follow-up row's own
    // Atendente.
    const QString privadaA = " and (Privado is null or Privado='' or Privado='F' or (Privado='T' and "
                             "(atendcli.Atendente='ANA' or Responsavel='ANA' or andamat.Atendente='ANA')))";
    // The pending state leaves that third way in out and repeats the plain privacy condition.
    const QString privadaSemA = " and (Privado is null or Privado='' or Privado='F' or (Privado='T' and "
                                "(atendcli.Atendente='ANA' or Responsavel='ANA')))";
    // The alert limits are typed to the minute: "10/03/2025 08:00" becomes '2025-03-10 08:00:00',
    // with the seconds at zero.
    const QString alertas = " and andamat.alerta>='2025-03-10 08:00:00' and andamat.alerta<='2025-03-20 18:00:00'";
    // Pending conclusion means that the activity was returned and the follow-up row was read but
    // not finished. An empty fim counts as unfinished, just like a null one.
    const QString pendente = "atendcli.retornocliente is not null and atendcli.retornocliente<>'' and " + numeros +
                             " and andamat.lido is not null and (andamat.fim is null or andamat.fim='')";
    const struct {
        const char *nome;
        QString acompanhante;
        // The state decides the condition on the follow-up row, but its effect also depends on
        // whether a participant is named and whether the archive is read: some combinations add
        // nothing, not even the join.
        E estado;
        bool supervisor, arquivo, cinquenta;
        QString clausula, descricao;
    } casos[] = {
        {"not seen, user", "JOAO", E::NaoVisto, false, false, false,
         junta + "(" + numeros + " and andamat.lido is null)" + privadaA + alertas + " and " + Privacidade + O,
         "[Acompanhamento não visto = JOAO][Alerta>=10/03/2025 08:00][Alerta<=20/03/2025 18:00]"},
        {"not concluded, supervisor: no privacy, no order without a clause", "JOAO", E::NaoConcluido, true, false,
         false, junta + "(" + numeros + " and andamat.fim is null)" + alertas,
         "[Acompanhamento não concluído = JOAO][Alerta>=10/03/2025 08:00][Alerta<=20/03/2025 18:00]"},
        {"not aware, fifty", "JOAO", E::NaoCiente, true, false, true,
         junta + "(" + numeros + " and andamat.ciente is null)" + alertas + O50,
         "[Acompanhamento não ciente = JOAO][Alerta>=10/03/2025 08:00][Alerta<=20/03/2025 18:00]"},
        {"concluded", "JOAO", E::Concluido, true, false, false, junta + "(" + numeros + " and andamat.fim is not null)" + alertas,
         "[Acompanhamento concluído = JOAO][Alerta>=10/03/2025 08:00][Alerta<=20/03/2025 18:00]"},
        {"pending ignores the alerts and the participant", "JOAO", E::PendenteConclusao, false, false, false,
         junta + "(" + pendente + ")" + privadaSemA + " and " + Privacidade + O,
         "[Acompanhamento Pendente Concluir = JOAO]"},
        {"none ticked keeps the privacy for a supervisor too", "JOAO", E::Nenhum, true, false, false,
         junta + "(" + numeros + ")" + privadaA,
         "[Acompanhamento Pendente Concluir = JOAO][Responsável  = JOAO]"},
        {"archive: open-only state, no join", "JOAO", E::NaoVisto, true, true, false, "", ""},
        {"anyone not seen", "", E::NaoVisto, true, false, false,
         " inner join andamat on andamat.numero=atendcli.numero where (andamat.lido is null)", "[Não visto]"},
        {"anyone pending", "", E::PendenteConclusao, false, false, false,
         " inner join andamat on andamat.numero=atendcli.numero where (" + pendente + ") and " + Privacidade + O,
         "[Pendente Concluir]"},
        {"anyone not concluded adds nothing", "", E::NaoConcluido, true, false, false, "", ""},
        {"anyone in the archive adds nothing", "", E::Concluido, true, true, false, "", ""},
    };
    for (const auto &c : casos) {
        CriteriosAtividade criterios;
        criterios.Acompanhamento = c.acompanhante;
        criterios.Estado = c.estado;
        criterios.Filtrar50 = c.cinquenta;
        // Set for every case, so a clause expected without these limits shows that its state, or
        // the lack of a participant, ignores them.
        criterios.InicioAlerta = "10/03/2025 08:00";
        criterios.FimAlerta = "20/03/2025 18:00";
        const ResultadoFiltroAtividade r = MontarFiltroAtividade(criterios, Contexto(c.supervisor, c.arquivo));
        EXPECT_EQ(r.Clausula, c.clausula) << c.nome;
        EXPECT_EQ(r.Descricao, c.descricao) << c.nome;
    }
}

// The archive replaces both tables together: atendcli becomes concluid and andamat becomes
// andamhs, in the join, the privacy conditions and the number's prefix alike. One name left behind
// would refer to a table the query does not have.
TEST(FiltroAtividade, ArquivoUsaAsTabelasDoArquivo) {
    CriteriosAtividade c;
    c.Numero = "7";
    c.Acompanhamento = "JOAO";
    // Concluded is a state the archive accepts with a named participant, unlike the not seen state
    // in the cases above.
    c.Estado = EstadoAcompanhamento::Concluido;
    // The user is no supervisor, so privacy appears twice: first with the follow-up condition,
    // where the participant counts too, then as the general condition. The number's own criterion
    // follows both, and no alert limits are set here.
    const ResultadoFiltroAtividade r = MontarFiltroAtividade(c, Contexto(false, true));
    EXPECT_EQ(r.Clausula,
              " inner join andamhs on andamhs.atendente='JOAO' where (concluid.numero=andamhs.numero and "
              "andamhs.fim is not null) and (Privado is null or Privado='' or Privado='F' or (Privado='T' and "
              "(concluid.Atendente='ANA' or Responsavel='ANA' or andamhs.Atendente='ANA'))) and (Privado is null or "
              "Privado='' or Privado='F' or (Privado='T' and (concluid.Atendente='ANA' or Responsavel='ANA'))) and "
              "concluid.Numero like '%7%'" + O);
}

}  // namespace
