/*
 * Fills the table ponto with one row per day of a period for one user. RegistrarPontoEletronico
 * reads the weekly schedule from vendedor once, then goes day by day: a missing day is inserted
 * through InserirDia, and an existing one receives expected times if it has none. Running it again
 * over the same period adds no second row and leaves filled ones alone.
 */
#include "core/ponto.h"

#include "core/avisos.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

#include <QtSql/QSqlQuery>

#include <array>

namespace zv {

namespace {

// Monday first, as QDate::dayOfWeek counts.
const char *const Dias[7] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"};
// The order matters twice: joined to Dias it forms the column names read from vendedor, such as
// SegEntradaturnoum, and it matches the order of the four expected-time columns in ponto.
const char *const Eventos[4] = {"Entradaturnoum", "Saidaturnoum", "Entradaturnodois", "Saidaturnodois"};

using Horarios = std::array<QString, 4>;

// Takes the notice down on leaving the function, whichever way that happens.
struct Alerta {
    bool ativo;
    ~Alerta() {
        if (ativo) MostrarAlerta(QString(), 0);
    }
};

// Inserts the day unless a row for the user and day is there: one statement, so two
// workstations completing the same period never leave the day twice.
void InserirDia(ConexaoBanco *rede, const QString &usuario, const QString &data, const Horarios *previstos) {
    // data arrives as a finished SQL literal from FormatarDataSql, so only the user is quoted
    // here. A null previstos leaves the expected times out of the insert altogether.
    QString colunas = QStringLiteral("usuario,data");
    QString valores = ColocarAspas(usuario) + "," + data;
    if (previstos) {
        colunas += QStringLiteral(",entradaprevistaturnoum,saidaprevistaturnoum,entradaprevistaturnodois,"
                                  "saidaprevistaturnodois");
        for (const QString &h : *previstos) valores += "," + ColocarAspas(h);
    }
    // dual supplies the single row that the where clause lets through or holds back.
    ExecutaSql(QStringLiteral("insert into ponto (") + colunas + ") select " + valores +
                   " from dual where not exists (select 1 from ponto where usuario=" + ColocarAspas(usuario) +
                   " and data=" + data + ")",
               rede);
}

}  // namespace

// An invalid ultimo sorts before any valid date, so just primeiro is handled then; an invalid
// primeiro does nothing.
void RegistrarPontoEletronico(const QString &usuario, const QString &progresso, const QDate &primeiro,
                              const QDate &ultimo) {
    if (!ZvDb || !primeiro.isValid()) return;
    ConexaoBanco *rede = &ZvDb->Rede;
    const Alerta alerta{progresso == QLatin1String("1")};
    if (alerta.ativo) MostrarAlerta(QStringLiteral("Montando Arquivo de Ponto Eletrônico"), 0);

    // The schedule flag and the week's 28 times in one read; an unknown user has no schedule.
    QStringList colunas{QStringLiteral("RegistraPontoEletronico")};
    for (const char *dia : Dias)
        for (const char *evento : Eventos) colunas << QLatin1String(dia) + QLatin1String(evento);
    std::array<Horarios, 7> semana;
    bool comEscala = false;
    QSqlQuery escala;
    if (AbreSql(escala, rede,
                QStringLiteral("select ") + colunas.join(QLatin1Char(',')) + " from vendedor where apelido=" +
                    ColocarAspas(usuario) + " limit 0,1") &&
        escala.next()) {
        comEscala = TextoValorSql(escala.value(0)) == QLatin1String("S");
        // Column 0 is the flag, so the times start at 1: Wednesday's last exit has d = 2 and e =
        // 3, giving column 1 + 8 + 3 = 12. A blank time becomes "0", which is not empty and so
        // marks the day as filled on a later run.
        for (int d = 0; d < 7; ++d)
            for (int e = 0; e < 4; ++e)
                semana[d][e] = EscolherPrimeiroPreenchido(TextoValorSql(escala.value(1 + d * 4 + e)), QStringLiteral("0"),
                                                         QString(), QString());
    }

    for (QDate dia = primeiro;; dia = dia.addDays(1)) {
        const QString data = FormatarDataSql(FormatarData(dia));
        // dayOfWeek runs from 1 to 7 and the array from 0 to 6, so Sunday uses index 6.
        const Horarios &previstos = semana[dia.dayOfWeek() - 1];
        QSqlQuery linha;
        const bool existe =
            AbreSql(linha, rede,
                    QStringLiteral("select recno,entradaprevistaturnoum,saidaprevistaturnoum,entradaprevistaturnodois,"
                                   "saidaprevistaturnodois from ponto where usuario=") +
                        ColocarAspas(usuario) + " and data=" + data + " order by recno limit 0,1") &&
            linha.next();
        // A failed read also counts as missing; the insert's own test still keeps a second row
        // out.
        if (!existe) {
            const Horarios vazios;
            if (comEscala)
                InserirDia(rede, usuario, data, &previstos);
            else
                InserirDia(rede, usuario, data, dia.dayOfWeek() == Qt::Sunday ? nullptr : &vazios);
        } else if (comEscala) {
            // One filled time is enough to leave the row untouched. Columns 1 to 4 hold the times,
            // column 0 the recno.
            bool semPrevisto = true;
            for (int i = 1; i <= 4; ++i)
                if (!TextoValorSql(linha.value(i)).isEmpty()) semPrevisto = false;
            // In place: punches, corrections and an occurrence already in the row stay.
            if (semPrevisto)
                ExecutaSql(QStringLiteral("update ponto set entradaprevistaturnoum=") + ColocarAspas(previstos[0]) +
                               ",saidaprevistaturnoum=" + ColocarAspas(previstos[1]) +
                               ",entradaprevistaturnodois=" + ColocarAspas(previstos[2]) +
                               ",saidaprevistaturnodois=" + ColocarAspas(previstos[3]) +
                               " where recno=" + QString::number(linha.value(0).toLongLong()),
                           rede);
        }
        // Tested after the work, so the first day is handled even when ultimo is earlier.
        if (!(dia < ultimo)) break;
    }
}

}  // namespace zv
