#include "crm/AgendaProfissionais.h"

#include "database/conexaobanco.h"

#include <QtCore/QDateTime>
#include <QtCore/QTime>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>

namespace zv {

namespace {
// Tables and column prefixes by weekday, Monday first (QDate::dayOfWeek() - 1).
const char *const TabelasDia[] = {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"};
const char *const PrefixosDia[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"};
const char *const Periodos[] = {"Man", "Tar", "Noi"};

int Minutos(const QTime &t) { return t.isValid() ? t.hour() * 60 + t.minute() : 0; }
}  // namespace

std::vector<int> HorariosDoPeriodo(int inicio, int fim, int intervalo) {
    const int passo = std::max(1, intervalo);
    std::vector<int> horarios;
    for (int m = inicio; m <= fim; m += passo) horarios.push_back(m);
    return horarios;
}

bool GerarAgenda(ConexaoBanco *conexao, const QString &dentista, QDate inicio, QDate fim, const QString &quem) {
    if (!conexao || !conexao->Conectar() || !inicio.isValid() || !fim.isValid()) return false;
    QSqlDatabase banco = conexao->BancoSql();
    QSqlQuery horario(banco);
    horario.prepare(QStringLiteral("select * from dentista where nome=? limit 0,1"));
    horario.addBindValue(dentista);
    if (!horario.exec()) return false;
    if (!horario.next()) return true;  // no such professional: nothing to generate
    const QSqlRecord semana = horario.record();

    // Free slots of the period go; booked ones stay.
    for (const char *tabela : TabelasDia) {
        QSqlQuery apaga(banco);
        apaga.prepare(QStringLiteral("delete from ") + QLatin1String(tabela) +
                      QStringLiteral(" where Dentista=? and (Paciente='' or Paciente is null) and Data>=? and Data<=?"));
        apaga.addBindValue(dentista);
        apaga.addBindValue(QDateTime(inicio, QTime(0, 0, 1)));
        apaga.addBindValue(QDateTime(fim, QTime(23, 59, 59)));
        if (!apaga.exec()) return false;
    }

    const QDateTime agora = QDateTime::currentDateTime();
    for (QDate dia = inicio; dia <= fim; dia = dia.addDays(1)) {
        const int d = dia.dayOfWeek() - 1;
        const QString tabela = QLatin1String(TabelasDia[d]);
        for (const char *periodo : Periodos) {
            const QString base = QLatin1String(PrefixosDia[d]) + QLatin1String(periodo);
            const QTime ini = semana.value(base + QStringLiteral("Ini")).toTime();
            if (Minutos(ini) <= 0) continue;  // no start: the period is not worked
            const int fimMin = Minutos(semana.value(base + QStringLiteral("Fim")).toTime());
            const int cadeiras = std::max(1, semana.value(base + QStringLiteral("Cad")).toInt());
            for (int m : HorariosDoPeriodo(Minutos(ini), fimMin, semana.value(base + QStringLiteral("Int")).toInt())) {
                const QDateTime quando(dia, QTime(m / 60, m % 60));
                QSqlQuery conta(banco);
                conta.prepare(QStringLiteral("select count(*) from ") + tabela + QStringLiteral(" where Dentista=? and Data=?"));
                conta.addBindValue(dentista);
                conta.addBindValue(quando);
                if (!conta.exec() || !conta.next()) return false;
                for (int n = conta.value(0).toInt(); n < cadeiras; ++n) {
                    QSqlQuery cria(banco);
                    cria.prepare(QStringLiteral("insert into ") + tabela +
                                 QStringLiteral(" (dentista,data,datahoraconfirmado,quemgerou,datahoragerou) "
                                                "values (?,?,null,?,?)"));
                    cria.addBindValue(dentista);
                    cria.addBindValue(quando);
                    cria.addBindValue(quem);
                    cria.addBindValue(agora);
                    if (!cria.exec()) return false;
                }
            }
        }
    }
    return true;
}

}  // namespace zv
