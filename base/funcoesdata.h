#pragma once
// Date and time routines of the shared library: display texts, reading of typed dates
// (a day past the end of its month is pulled back), SQL literals and durations.
// A null or invalid QDate/QDateTime is "no date": text routines give an empty text,
// number routines 0 and date routines a null date. Nothing here raises except ValidarData.
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>

class QWidget;

namespace zv {

// Formatting: day, month, hour, minute, second with two digits, year with four.
QString FormatarData(const QDate &data);                 // "05/03/2025"; "" for no date
QString FormatarDataNormalizada(const QDate &data);      // same text as FormatarData
QString FormatarDataHora(const QDateTime &dataHora);     // "05/03/2025 08:05:09"
QString FormatarHora(const QDateTime &dataHora);         // "08:05:09"
QString FormatarDataAnoCurto(const QDate &data);         // "05/03/25"
QString FormatarDiaMesHora(const QDateTime &dataHora);   // "05/03 8:5": hour and minute unpadded
QString ExtrairDia(const QDate &data);                   // "05"
int ExtrairDiaNumero(const QDate &data);                 // 5
QString ExtrairMes(const QDate &data);                   // "03"
QString ExtrairAno(const QDate &data);                   // "2025"; a year below 100 as 20yy
QString ExtrairAnoCurto(const QDate &data);              // "25"; a year below 100 whole
QString ExtrairHora(const QDateTime &dataHora);          // "08"
QString ObterDiaSemana(const QDate &data);               // "Quarta"
QString ObterNomeMes(const QDate &data);                 // "Março"
QString EscreverDataExtenso(const QDate &data);          // "05 de Março de 2025"
int ContarDiasMes(const QDate &data);                    // 28 to 31; 0 for no date
QDate CalcularUltimoDiaMes(const QDate &data);

// Reading. Dates are read as d/m/y: one or two digits for day and month, a year of up to four
// digits (one or two digits mean 20yy), blanks around ignored; times as h:mm[:ss].
// Blank text -> null date; a text that cannot be repaired -> 01/01/0001.
QDate ConverterTextoData(const QString &texto);
// A date as the user typed it: the same reading, but a day its month does not have (31/02), or a
// text that is no date, is no date (null) and never repaired; what a field stores is refused, not
// changed.
QDate LerDataDigitada(const QString &texto);
// A reference month typed as "mm/aaaa": two digits of a month 01-12, a slash, a four-digit year.
bool MesAnoValido(const QString &texto);
QDateTime ConverterTextoDataHora(const QString &texto);  // null when it is not a date-time
qint64 ConverterHoraMinutos(const QString &texto);       // "01:30" -> 90
QString NormalizarSeparadorData(const QString &texto);   // "1-2-2025" -> "1/2/2025"
bool VerificarDataVazia(const QString &texto);           // the day part is blank
QString ExtrairDataTexto(const QString &texto);          // part before the first blank
QString ExtrairHoraTexto(const QString &texto);          // six characters after the first blank
QString NormalizarDataHoraTexto(const QString &texto);   // "5/3/2025 08:30" -> "05/03/2025 08:30"
QString AjustarHoraZero(const QString &texto);           // midnight becomes " 00:01"
// Returns when the text is a date; otherwise the notice, focus on the control and a
// silent cancel (EAbort).
void ValidarData(const QString &texto, const QString &campo, QWidget *controle = nullptr);

// SQL literals: 'yyyy-mm-dd', 'yyyy-mm-dd hh:mm:ss', 'hh:mm', or the word null.
QString FormatarDataSql(const QString &texto);
QString FormatarDataSqlSemAspas(const QString &texto);
QString FormatarDataHoraSql(const QString &texto);
QString FormatarDataHoraSqlSemAspas(const QString &texto);
QString FormatarHoraSql(const QString &texto);

// Durations
// Seconds for differences between two close moments only: months count as whole
// months of the date's own length and the sum wraps at 32 bits.
qint64 ConverterEmSegundos(const QDateTime &dataHora);
QString DescreverPeriodo(const QDate &inicio, const QDate &fim);          // "01a 02m 13d "
QString DescreverPeriodo(const QDateTime &inicio, const QDateTime &fim);  // "" unless whole days
QString FormatarDuracao(qint64 segundos);                // "01d 01h 01m 01s", "01m 05s", "59s"
QString FormatarSegundos(qint64 segundos);               // "01.01:01:01", "01:00:00", "00:59"
QString DescreverTempoDecorrido(const QDateTime &momento);
QString FormatarMinutos(int minutos);                    // -90 -> "-01:30"

// The clock of "now": the real local time unless a test fixed it (null restores it).
void DefinirRelogioTeste(const QDateTime &agora);
QDateTime AgoraLocal();

}  // namespace zv
