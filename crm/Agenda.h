#pragma once
// The visit agenda's data: the week, the employee lists, the weekly grid built in private
// scratch tables, the writes of one visit (booking, change, conclusion, confirmation,
// cancellation) and the rows of the printed listings.
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zv {

class ConexaoBanco;

// The weekday columns of the grid table, Monday first.
extern const char *const ColunasDiaAgenda[7];       // CliSeg ... CliDom
extern const char *const ConfirmadoDiaAgenda[7];    // confirmadoseg ... confirmadodom
extern const char *const ConcluidoDiaAgenda[7];     // concluidoseg ... concluidodom
extern const char *const AbreviaturaDiaAgenda[7];   // "Seg" ... "Dom"

// The first day of the week shown for a date: Monday to Saturday give that week's Monday, a
// Sunday the next day.
QDate InicioSemanaAgenda(const QDate &data);

// The consultation book of a medical clinic.
bool AgendaMedica();

struct FuncionarioAgenda {
    QString nome, setor;
};
// Employees the agenda lists: not hidden from it, not dismissed; only doctors in the medical
// setting. Each name once, in the server's order.
QList<FuncionarioAgenda> FuncionariosAgenda(ConexaoBanco *rede, bool medica);
// The edition that books resellers as well as employees.
bool AgendaDeRevendas();
// The names of the agenda's employee list: in the resellers' edition the active resellers and
// sellers not hidden from the agenda (the station's work table refilled), else the employees.
QStringList NomesAgenda(ConexaoBanco *rede, bool medica);
// Sectors of the employees not dismissed (doctors' in the medical setting), with a leading blank.
QStringList SetoresAgenda(ConexaoBanco *rede, bool medica);

// Builds the grid table of the week that begins on `segunda` (dropped first when it exists):
// one row per employee and time of day, the visited party in the weekday columns with the
// visit's confirmation and conclusion, and one row holding only the name for each employee of
// the chosen scope without visits. An empty `vendedor` takes every employee's visits.
bool MontarGradeAgenda(ConexaoBanco *rede, const QString &tabelaGrade, const QDate &segunda, const QString &vendedor,
                       const QString &setor, bool medica);

// One visit as the data panel holds it.
struct VisitaAgenda {
    qint64 recno = 0;
    QString fantasia, vendedor, contato, documento, observacao, conclusao, local;
    double valor = 0;
    QDateTime inicio, fim;
};

enum class ResultadoAgenda {
    Gravado,
    SemFuncionario,
    AnoDistante,
    Duplicado,
    SemObservacao,
    SemConclusao,            // concluding a visit without its conclusion
    SemConclusaoAtendimento, // booking a concluded visit without its conclusion
    Falha,                   // a write failed; nothing reported as saved
};

// The message of a refusal, after the user's nickname (empty for Gravado and Falha).
QString MensagemAgenda(ResultadoAgenda resultado, const VisitaAgenda &visita);

// Another visit of the same employee at the same start: in a change one with another recno,
// in a booking any.
bool VerificaExisteAgendamento(ConexaoBanco *rede, const VisitaAgenda &visita, bool incluir);

// The start may be at most two years after the server's current year.
bool AnoVisitaAceito(const QDateTime &inicio, const QDate &hoje);

// Change of a stored visit; with an end set it concludes the visit. A visit whose document is
// an activity number carries observation, value, start and conclusion into the activity and a
// line into its participants' progress.
ResultadoAgenda AlterarVisita(ConexaoBanco *rede, const VisitaAgenda &visita);
// Booking of a new visit. An open visit opens an "Agendamento de Visita" activity (unless one
// for the party on that day exists) whose number becomes the document when none was typed.
ResultadoAgenda IncluirVisita(ConexaoBanco *rede, VisitaAgenda &visita);
// Confirmation by the logged user, now; the activity's participants are told.
bool ConfirmarVisita(ConexaoBanco *rede, const VisitaAgenda &visita);
// Deletes the visit and, for an activity document, every open receivable of that activity.
// `financeiro` tells whether receivables were deleted.
bool CancelarVisita(ConexaoBanco *rede, const VisitaAgenda &visita, bool &financeiro);
// The linked sale or service order exists; an empty document or another kind always passes.
bool DocumentoAgendaExiste(ConexaoBanco *rede, const QString &documento);
// The visit stored under recno (false when there is none).
bool LerVisita(ConexaoBanco *rede, qint64 recno, VisitaAgenda &visita);

// The listing work tables (per workstation) for one employee's open visits in a period (an
// invalid date leaves that end open); `comObservacao` selects the second listing. Returns the
// number of visits listed, -1 on failure.
QString TabelaRelMkt();
QString TabelaTotalMkt();
int MontarListagemAgenda(const QString &vendedor, const QDateTime &inicio, const QDateTime &fim, bool comObservacao);

}  // namespace zv
