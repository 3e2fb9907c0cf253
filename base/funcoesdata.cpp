/*
 * Converts between dates or times and the texts that show, type and store them. Typed text goes
 * through partesData, lerData, lerHora and lerDataHora, which accept only values that exist and
 * report failure by their result; the public readers then decide whether a failure becomes null, a
 * repaired date or a notice. The SQL date literals cut the dd/mm/yyyy hh:mm:ss layout of
 * FormatarDataHora by position, so its widths must not change. The only state kept between calls
 * is the test clock, which AgoraLocal consults.
 */
#include "base/funcoesdata.h"

#include <QtCore/QRegularExpression>

#include "platform/comum/diasdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "base/variaveisbase.h"

#include <QtCore/QStringList>

namespace zv {

namespace {

QString nulo() { return QStringLiteral("null"); }

bool ehDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// An empty text fails, so a missing part such as the month in "5//2025" is refused. The length
// limit also keeps the later number conversions far from overflow.
bool soDigitos(const QString &t, int maximo) {
    if (t.isEmpty() || t.size() > maximo) return false;
    for (QChar c : t)
        if (!ehDigito(c)) return false;
    return true;
}

QString dois(qint64 n) { return FormatarZeros(2, n); }

// The platform's date range: anything outside it cannot be written as a date text.
bool formatavel(const QDate &d) { return d.isValid() && d.year() >= 1 && d.year() <= 9999; }

bool dataExiste(qint64 ano, qint64 mes, qint64 dia) {
    // The ranges are checked on the 64-bit values first, so the casts to int cannot turn an
    // oversized number into a plausible date.
    return ano >= 1 && ano <= 9999 && mes >= 1 && mes <= 12 && dia >= 1 && dia <= 31 &&
           QDate::isValid(int(ano), int(mes), int(dia));
}

// The system's own date reading: d/m/y with "/", blanks around ignored.
// A year of one or two digits is 20yy, as the system writes short years everywhere.
// d/m/yy to dd/mm/yyyy split into its numbers; a year of one or two digits is 20yy.
bool partesData(const QString &texto, qint64 &dia, qint64 &mes, qint64 &ano) {
    const QStringList p = Aparar(texto).split(QLatin1Char('/'));
    if (p.size() != 3 || !soDigitos(p[0], 2) || !soDigitos(p[1], 2) || !soDigitos(p[2], 4))
        return false;
    ano = p[2].toLongLong();
    // The count of digits decides, not the value: "25" becomes 2025, while "0025" stays the year
    // 25.
    if (p[2].size() <= 2) ano += 2000;
    mes = p[1].toLongLong();
    dia = p[0].toLongLong();
    return true;
}

bool lerData(const QString &texto, QDate &data) {
    qint64 dia = 0, mes = 0, ano = 0;
    // On failure the caller's date is left untouched; partesData only splits, so 31/02/2025 gets
    // past it and is refused by dataExiste.
    if (!partesData(texto, dia, mes, ano) || !dataExiste(ano, mes, dia)) return false;
    data = QDate(int(ano), int(mes), int(dia));
    return true;
}

// h:mm or h:mm:ss
bool lerHora(const QString &texto, QTime &hora) {
    const QStringList p = Aparar(texto).split(QLatin1Char(':'));
    if (p.size() < 2 || p.size() > 3) return false;
    for (const QString &parte : p)
        if (!soDigitos(parte, 2)) return false;
    const int h = p[0].toInt(), m = p[1].toInt(), s = p.size() == 3 ? p[2].toInt() : 0;
    if (!QTime::isValid(h, m, s)) return false;
    hora = QTime(h, m, s);
    return true;
}

// A date, optionally followed after blanks by a time.
bool lerDataHora(const QString &texto, QDateTime &dataHora) {
    const QString t = Aparar(texto);
    const qsizetype branco = t.indexOf(QLatin1Char(' '));
    QDate data;
    // A date typed without a time means midnight. If a time follows it must be readable, or the
    // whole text is refused.
    QTime hora(0, 0);
    if (!lerData(branco < 0 ? t : t.left(branco), data)) return false;
    if (branco >= 0 && !lerHora(t.mid(branco + 1), hora)) return false;
    dataHora = QDateTime(data, hora);
    return true;
}

QString textoHora(const QTime &h) {
    return QStringLiteral("%1:%2:%3").arg(dois(h.hour()), dois(h.minute()), dois(h.second()));
}

// Wall-clock milliseconds since the day-count origin, so that differences are the
// differences of the stored day counts (no time-zone shifts).
qint64 msDesdeBase(const QDateTime &dh) {
    // Both ends of a difference must come through here: the day number times 86400000 plus the
    // milliseconds of the day makes every day exactly 24 hours long, even one on which the clocks
    // change.
    const QDateTime local = dh.toLocalTime();
    return DataBaseDias().daysTo(local.date()) * 86400000 + local.time().msecsSinceStartOfDay();
}

QString periodoDias(qint64 dias) {
    // A year counts as 365 days and a month as 30, whatever the calendar says. 438 days give 1
    // year with 73 left, then 2 months and 13 days: "01a 02m 13d ". 364 days give "12m 04d ". Zero
    // and negative counts pass none of the tests below and give an empty text.
    const qint64 anos = dias / 365, meses = dias % 365 / 30, resto = dias % 365 % 30;
    if (anos > 0) return QStringLiteral("%1a %2m %3d ").arg(dois(anos), dois(meses), dois(resto));
    if (meses > 0) return QStringLiteral("%1m %2d ").arg(dois(meses), dois(resto));
    if (resto > 0) return QStringLiteral("%1d 00h 00m ").arg(dois(resto));
    return {};
}

// The literal bodies below give an empty text for null.
QString dataSql(const QString &texto) {
    QString digitos;
    for (QChar c : texto.left(2))
        if (ehDigito(c)) digitos += c;
    // A day part that comes to zero, as in 00/03/2025, means no date and ends up as null, before
    // ConverterTextoData could turn it into 01/01/0001.
    if (ConverterTextoInteiro(digitos) == 0) return {};
    const QString t = FormatarDataHora(QDateTime(ConverterTextoData(texto), QTime(0, 0)));
    if (t.isEmpty()) return {};
    // Rearranges dd/mm/yyyy by position: "05/03/2025 00:00:00" gives 2025-03-05.
    return t.mid(6, 4) + QLatin1Char('-') + t.mid(3, 2) + QLatin1Char('-') + t.left(2);
}

QString dataHoraSql(const QString &texto) {
    if (Aparar(texto).isEmpty()) return {};
    QDateTime dh;
    // A readable text is first rewritten at full width, so the cuts below fall in the right
    // places: "5/3/25 8:05" becomes "05/03/2025 08:05:00" and then "2025-03-05 08:05:00". Any
    // other text is cut as typed.
    const QString t = lerDataHora(texto, dh) ? FormatarDataHora(dh) : texto;
    const QString formato = QStringLiteral("%1-%2-%3 %4");
    // A two-digit year leaves a blank at the 9th character.
    if (t.size() > 8 && t.at(8) == QLatin1Char(' '))
        return formato.arg(QStringLiteral("20") + t.mid(6, 2), t.mid(3, 2), t.left(2), t.mid(9, 8));
    return formato.arg(t.mid(6, 4), t.mid(3, 2), t.left(2), t.mid(11, 8));
}

// A text that cannot be read goes into the literal as typed, so it is escaped like any text.
QString entreAspas(const QString &corpo) { return corpo.isEmpty() ? nulo() : ColocarAspas(corpo); }
QString semAspas(const QString &corpo) {
    if (corpo.isEmpty()) return nulo();
    // Escapes through ColocarAspas and then drops the first and last character, so it relies on
    // exactly one quote being added at each end.
    const QString lit = ColocarAspas(corpo);
    return lit.mid(1, lit.size() - 2);
}

// Starts as an invalid date-time, which AgoraLocal takes as "use the real clock". It is a plain
// static without a lock.
QDateTime &relogioTeste() {
    static QDateTime agora;
    return agora;
}

}  // namespace

// Formatting

QString FormatarData(const QDate &data) {
    if (!formatavel(data)) return {};
    // Built from the parts, never from a locale format that may give d/M/yy.
    return dois(data.day()) + QLatin1Char('/') + dois(data.month()) + QLatin1Char('/') +
           FormatarZeros(4, data.year());
}

QString FormatarDataNormalizada(const QDate &data) { return FormatarData(data); }

QString FormatarDataHora(const QDateTime &dataHora) {
    if (!dataHora.isValid() || !formatavel(dataHora.date())) return {};
    return FormatarData(dataHora.date()) + QLatin1Char(' ') + textoHora(dataHora.time());
}

QString FormatarHora(const QDateTime &dataHora) {
    return dataHora.isValid() ? textoHora(dataHora.time()) : QString();
}

QString FormatarDataAnoCurto(const QDate &data) {
    if (!formatavel(data)) return {};
    // The first six characters are "05/03/", with the second slash; the year is then added as two
    // digits, so 2005 ends in "05".
    return FormatarData(data).left(6) + dois(data.year() % 100);
}

QString FormatarDiaMesHora(const QDateTime &dataHora) {
    if (!dataHora.isValid() || !formatavel(dataHora.date())) return {};
    const QDate d = dataHora.date();
    const QTime h = dataHora.time();
    return dois(d.day()) + QLatin1Char('/') + dois(d.month()) + QLatin1Char(' ') +
           QString::number(h.hour()) + QLatin1Char(':') + QString::number(h.minute());
}

QString ExtrairDia(const QDate &data) { return formatavel(data) ? dois(data.day()) : QString(); }

int ExtrairDiaNumero(const QDate &data) { return formatavel(data) ? data.day() : 0; }

QString ExtrairMes(const QDate &data) { return formatavel(data) ? dois(data.month()) : QString(); }

QString ExtrairAno(const QDate &data) {
    if (!formatavel(data)) return {};
    const int ano = data.year();
    // Years below 100 are written the way lerData reads short ones, so year 25 gives "2025".
    return ano < 100 ? QStringLiteral("20") + dois(ano) : QString::number(ano);
}

QString ExtrairAnoCurto(const QDate &data) {
    if (!formatavel(data)) return {};
    const QString ano = QString::number(data.year());
    // A year below 100 is not padded: year 5 gives "5", whereas 2005 gives "05".
    return data.year() < 100 ? ano : ano.right(2);
}

QString ExtrairHora(const QDateTime &dataHora) {
    return dataHora.isValid() ? dois(dataHora.time().hour()) : QString();
}

QString ObterDiaSemana(const QDate &data) {
    static const char16_t *const nomes[] = {u"Domingo", u"Segunda", u"Terça", u"Quarta",
                                            u"Quinta",  u"Sexta",   u"Sábado"};
    // Qt counts Monday 1 to Sunday 7.
    return formatavel(data) ? QString::fromUtf16(nomes[data.dayOfWeek() % 7]) : QString();
}

QString ObterNomeMes(const QDate &data) {
    static const char16_t *const nomes[] = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",
                                            u"Maio",    u"Junho",     u"Julho",    u"Agosto",
                                            u"Setembro", u"Outubro",  u"Novembro", u"Dezembro"};
    return formatavel(data) ? QString::fromUtf16(nomes[data.month() - 1]) : QString();
}

QString EscreverDataExtenso(const QDate &data) {
    if (!formatavel(data)) return {};
    return QStringLiteral("%1 de %2 de %3")
        .arg(ExtrairDia(data), ObterNomeMes(data), ExtrairAno(data));
}

int ContarDiasMes(const QDate &data) {
    if (!formatavel(data)) return 0;
    return data.daysInMonth();
}

QDate CalcularUltimoDiaMes(const QDate &data) {
    if (!formatavel(data)) return {};
    // Through the text, so that a short year (0025) lands in 2025 as ExtrairAno writes it.
    const QString mesAno = QStringLiteral("/%1/%2").arg(ExtrairMes(data), ExtrairAno(data));
    QDate ultimo;
    // Counts down until a day exists. For February 2025 the days 31, 30 and 29 are refused and 28
    // is returned; no month is shorter than 28 days.
    for (int dia = 31; dia >= 28; --dia)
        if (lerData(QString::number(dia) + mesAno, ultimo)) return ultimo;
    return {};
}

// Reading

QDate ConverterTextoData(const QString &texto) {
    QDate data;
    if (lerData(texto, data)) return data;
    // Blank text gives null here, while a text beyond repair gives 01/01/0001 at the end, so
    // callers can tell the two apart.
    if (Aparar(texto).isEmpty()) return {};
    // Repair a typed day past the end of its month: 31/02/2025 -> 28/02/2025, 31/4/25 ->
    // 30/04/2025. The parts are those the normal reading split; fixed positions only for a
    // text it could not split.
    qint64 dia = 0, mes = 0, ano = 0;
    if (!partesData(texto, dia, mes, ano)) {
        // Takes the numbers from where dd?mm?yyyy has them, whatever the separators: "31-02-2025"
        // gives 31, 2 and 2025, and the loop below pulls it back to 28/02/2025.
        dia = ConverterTextoInteiro(texto.mid(0, 2));
        mes = ConverterTextoInteiro(texto.mid(3, 2));
        ano = ConverterTextoInteiro(texto.mid(6, 4));
        const qint64 anoAdiante = ConverterTextoInteiro(texto.mid(8, 4));
        // A four-digit year that starts at the ninth character wins. In "01/02/  2025" the seventh
        // position holds only blanks and "20", but the ninth gives 2025.
        if (anoAdiante >= 1000) ano = anoAdiante;
    }
    // Three steps back are enough for the worst real case, day 31 in a 28-day February. The same
    // limit lets 34/01/2025 become 31/01/2025, while 35/01/2025 falls through to 01/01/0001.
    for (qint64 recuo = 0; recuo <= 3; ++recuo)
        if (dataExiste(ano, mes, dia - recuo)) return QDate(int(ano), int(mes), int(dia - recuo));
    return QDate(1, 1, 1);
}

QDate LerDataDigitada(const QString &texto) {
    QDate data;
    return lerData(texto, data) ? data : QDate();
}

bool MesAnoValido(const QString &texto) {
    // The month needs its leading zero and the year runs from 1000 to 9999, so "3/2025" and
    // "03/0925" are refused.
    static const QRegularExpression mesAno(QStringLiteral("^(0[1-9]|1[0-2])/([1-9]\\d{3})$"));
    return mesAno.match(texto.trimmed()).hasMatch();
}

QDateTime ConverterTextoDataHora(const QString &texto) {
    QDateTime dh;
    return lerDataHora(texto, dh) ? dh : QDateTime();
}

qint64 ConverterHoraMinutos(const QString &texto) {
    const qsizetype p = texto.indexOf(QLatin1Char(':'));
    // Without a colon the number is whole hours: "2" gives 120. With one, just two characters
    // after it are read, so the seconds of "01:30:45" are ignored and the result is 90. The hours
    // have no upper limit here.
    if (p < 0) return ConverterTextoInteiro(texto) * 60;
    return ConverterTextoInteiro(texto.left(p)) * 60 + ConverterTextoInteiro(texto.mid(p + 1, 2));
}

QString NormalizarSeparadorData(const QString &texto) {
    if (texto.contains(QLatin1Char('/'))) return texto;
    QChar separador;
    // The separator is the first non-digit at the second or third character, which covers days of
    // one and two digits. If both are digits the text comes back unchanged.
    if (texto.size() > 1 && !ehDigito(texto.at(1)))
        separador = texto.at(1);
    else if (texto.size() > 2 && !ehDigito(texto.at(2)))
        separador = texto.at(2);
    else
        return texto;
    QString r = texto;
    int trocas = 0;
    // Stops after two replacements so that the same character later in the text survives:
    // "1-2-2025 10-30" becomes "1/2/2025 10-30".
    for (qsizetype i = 0; i < r.size() && trocas < 2; ++i)
        if (r.at(i) == separador) {
            r[i] = QLatin1Char('/');
            ++trocas;
        }
    return r;
}

// The day is what comes before the first separator: an empty masked edit gives "//".
bool VerificarDataVazia(const QString &texto) {
    return Aparar(texto.section(QLatin1Char('/'), 0, 0).left(2)).isEmpty();
}

QString ExtrairDataTexto(const QString &texto) {
    const qsizetype p = texto.indexOf(QLatin1Char(' '));
    return p < 0 ? Aparar(texto) : texto.left(p);
}

QString ExtrairHoraTexto(const QString &texto) {
    const qsizetype p = texto.indexOf(QLatin1Char(' '));
    // Six characters take in the second colon when there are seconds: "05/03/2025 08:05:09" gives
    // "08:05:".
    return p < 0 ? QString() : texto.mid(p + 1, 6);
}

QString NormalizarDataHoraTexto(const QString &texto) {
    const qsizetype p = texto.indexOf(QLatin1Char(' '));
    // The nine characters are the blank itself plus hh:mm:ss, so the time is carried over as typed
    // and is not checked.
    return FormatarData(ConverterTextoData(ExtrairDataTexto(texto))) +
           (p < 0 ? QString() : texto.mid(p, 9));
}

QString AjustarHoraZero(const QString &texto) {
    const qsizetype p = texto.indexOf(QLatin1Char(' '));
    // Any digit from 1 to 9 after the blank means a real time, and the text is returned as it
    // came. "05/03/2025 00:00:00" becomes "05/03/2025 00:01", and so does the date with no time at
    // all.
    if (p >= 0)
        for (QChar c : texto.mid(p + 1))
            if (ehDigito(c) && c != QLatin1Char('0')) return texto;
    return ExtrairDataTexto(texto) + QStringLiteral(" 00:01");
}

void ValidarData(const QString &texto, const QString &campo, QWidget *controle) {
    // A two-digit year of the masked "dd/mm/yy" text is checked as 20yy.
    QString t = texto;
    const QString ano = t.mid(6);
    if (t.indexOf(QLatin1Char('/')) == 2 && t.indexOf(QLatin1Char('/'), 3) == 5 &&
        soDigitos(ano, 2) && ano.size() == 2 && ano.toInt() < 99)
        t = t.left(6) + QStringLiteral("20") + ano;
    QDate data;
    // Reads without repair, so 31/02/2025 brings up the notice even though ConverterTextoData
    // would accept it as 28/02/2025.
    if (lerData(t, data)) return;
    MostrarMensagem(ApelidoUsuario + QLatin1Char(' ') + campo +
                        QStringLiteral(" está Incorreta, por favor Verifique."),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, controle);
    // Leaves by raising the silent cancel, so code after a call to ValidarData runs only with a
    // readable date.
    Abortar();
}

// SQL literals

QString FormatarDataSql(const QString &texto) { return entreAspas(dataSql(texto)); }
QString FormatarDataSqlSemAspas(const QString &texto) { return semAspas(dataSql(texto)); }
QString FormatarDataHoraSql(const QString &texto) { return entreAspas(dataHoraSql(texto)); }
QString FormatarDataHoraSqlSemAspas(const QString &texto) { return semAspas(dataHoraSql(texto)); }

QString FormatarHoraSql(const QString &texto) {
    if (Aparar(texto).isEmpty()) return nulo();
    QTime hora;
    const QString t = lerHora(texto, hora) ? textoHora(hora) : texto;
    // An empty mask ("  :  ") is no time.
    if (t.startsWith(QLatin1Char(' '))) return nulo();
    // Keeps hh:mm and drops the seconds: "8:05:30" is first padded to "08:05:30" and stored as
    // '08:05'.
    return ColocarAspas(t.left(5));
}

// Durations

qint64 ConverterEmSegundos(const QDateTime &dataHora) {
    if (!dataHora.isValid()) return 0;
    const QDate d = dataHora.date();
    const QTime h = dataHora.time();
    // 32-bit wrapping sum, done unsigned so that the wrap is defined.
    const quint32 soma = quint32(h.second()) + quint32(h.minute()) * 60u +
                         quint32(h.hour()) * 3600u + quint32(d.day()) * 86400u +
                         quint32(ContarDiasMes(d)) * quint32(d.month()) * 86400u +
                         quint32(d.year()) * 31536000u;
    // The year term alone passes 32 bits (2025 times 31536000 is 63860400000), so a single result
    // can be negative and means nothing by itself; only differences are of use.
    return qint64(qint32(soma));
}

QString DescreverPeriodo(const QDate &inicio, const QDate &fim) {
    if (!inicio.isValid() || !fim.isValid()) return {};
    // When the end comes before the start the day count is negative, and periodoDias gives an
    // empty text.
    return periodoDias(inicio.daysTo(fim));
}

QString DescreverPeriodo(const QDateTime &inicio, const QDateTime &fim) {
    if (!inicio.isValid() || !fim.isValid()) return {};
    const qint64 ms = msDesdeBase(fim) - msDesdeBase(inicio);
    // A difference with a fraction of a day does not read as a count of days.
    return periodoDias(ms % 86400000 == 0 ? ms / 86400000 : 0);
}

QString FormatarDuracao(qint64 segundos) {
    // Each unit takes what the larger one left: 90061 seconds are 1 day, 1 hour, 1 minute and 1
    // second. Once a unit is shown all smaller ones follow, even at zero, so 86405 gives "01d 00h
    // 00m 05s".
    const qint64 dias = segundos / 86400, resto = segundos % 86400;
    const qint64 horas = resto / 3600, minutos = resto % 3600 / 60, seg = resto % 60;
    const QString s = dois(seg) + QLatin1Char('s');
    if (dias > 0)
        return QStringLiteral("%1d %2h %3m %4").arg(dois(dias), dois(horas), dois(minutos), s);
    if (horas > 0) return QStringLiteral("%1h %2m %3").arg(dois(horas), dois(minutos), s);
    if (minutos > 0) return QStringLiteral("%1m %2").arg(dois(minutos), s);
    return s;
}

QString FormatarSegundos(qint64 segundos) {
    const qint64 dias = segundos / 86400, resto = segundos % 86400;
    const qint64 horas = resto / 3600, minutos = resto % 3600 / 60, seg = resto % 60;
    const QString ms = dois(minutos) + QLatin1Char(':') + dois(seg);
    // Days are set off with a dot and the hours are kept even at zero: 86405 seconds give
    // "01.00:00:05".
    if (dias > 0) return dois(dias) + QLatin1Char('.') + dois(horas) + QLatin1Char(':') + ms;
    if (horas > 0) return dois(horas) + QLatin1Char(':') + ms;
    if (minutos != 0) return ms;
    return QStringLiteral("00:") + dois(seg);
}

QString DescreverTempoDecorrido(const QDateTime &momento) {
    if (!momento.isValid()) return {};
    const qint64 ms = msDesdeBase(AgoraLocal()) - msDesdeBase(momento);
    // Rounds to the nearest second, with halves away from zero on both sides: 1500 ms give 2 and
    // -1500 ms give -2. Plain division would cut both to 1.
    const qint64 segundos = ms >= 0 ? (ms + 500) / 1000 : -((500 - ms) / 1000);
    return FormatarSegundos(segundos);
}

QString FormatarMinutos(int minutos) {
    const qint64 horas = qint64(minutos) / 60, resto = qint64(minutos) % 60;
    // Division truncates towards zero, so hours and remainder carry the same sign. Testing both
    // matters for less than an hour: -30 gives 0 hours and -30 minutes, written "-00:30".
    if (horas < 0 || resto < 0)
        return QLatin1Char('-') + dois(-horas) + QLatin1Char(':') + dois(-resto);
    return dois(horas) + QLatin1Char(':') + dois(resto);
}

void DefinirRelogioTeste(const QDateTime &agora) { relogioTeste() = agora; }

QDateTime AgoraLocal() {
    const QDateTime &fixo = relogioTeste();
    return fixo.isValid() ? fixo : QDateTime::currentDateTime();
}

}  // namespace zv
