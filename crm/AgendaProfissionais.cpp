/*
 * Generates and maintains the weekday appointment tables of a clinic's professionals, together
 * with the checks and writes of the professional's own record. Slots live in seven tables, one per
 * weekday, so a date's day of week selects both the table and the column prefix of the working
 * hours in dentista. GerarAgenda reads those hours, clears the free slots of a period and fills it
 * again through HorariosDoPeriodo. Slots refer to the professional by name, not by id, which is
 * why a rename has to be carried through the tables by RenomearDentista.
 */
#include "crm/AgendaProfissionais.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "database/conexaobanco.h"
#include "database/travabanco.h"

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
// Prefix, period and suffix join into a column name of dentista: Monday morning's start is read
// from SegManIni.
const char *const PrefixosDia[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"};
const char *const Periodos[] = {"Man", "Tar", "Noi"};

// Midnight and an invalid time both give 0, which GerarAgenda takes as a period without a start.
int Minutos(const QTime &t) { return t.isValid() ? t.hour() * 60 + t.minute() : 0; }
}  // namespace

// Times are minutes since midnight and the end is included: 480 to 540 by 30 gives 480, 510 and
// 540. The step is at least 1, since an interval of 0 would never leave the loop. An end before
// the start gives an empty list.
std::vector<int> HorariosDoPeriodo(int inicio, int fim, int intervalo) {
    const int passo = std::max(1, intervalo);
    std::vector<int> horarios;
    for (int m = inicio; m <= fim; m += passo) horarios.push_back(m);
    return horarios;
}

// Can be run again over the same period: booked slots stay and count towards the chairs, so only
// the difference is inserted. Both dates are included.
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
        // A slot is free while Paciente is empty or null. Each table is cleared over the whole
        // period, whatever weekdays it covers.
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
                // Counts what survived the deletion at this exact time. With 3 chairs and 1 booked
                // slot, n runs from 1 to 2 and two rows are inserted; with 3 or more already
                // there, none.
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

// Returns the text unchanged when its first two characters are a nonzero number, otherwise an
// empty string: "08:30" passes, while "00:30" and "8:30" do not.
QString HoraAceita(const QString &texto) {
    bool ok = false;
    const int horas = texto.left(2).trimmed().toInt(&ok);
    return ok && horas != 0 ? texto : QString();
}

// Equal times count as true. A start that HoraAceita refuses gives false, so the order is judged
// only once a start is filled in.
bool FimNaoPosteriorAoInicio(const QString &inicio, const QString &fim) {
    if (HoraAceita(inicio).isEmpty()) return false;
    return ConverterHoraMinutos(inicio) >= ConverterHoraMinutos(fim);
}

// The checks run without stopping and a later one overwrites the message, so CPF wins over
// specialty and specialty over name. An empty return means accepted; campo is then still set to
// Nome, so test the message first.
QString ConferirDentista(const QString &apelido, const QString &nome, bool especialidadeCadastrada,
                         const QString &cpf, CampoDentista *campo) {
    QString mensagem;
    CampoDentista qual = CampoDentista::Nome;
    if (nome.contains(QLatin1Char('\''))) mensagem = apelido + QStringLiteral(", não é permitido Apóstrofo no Nome.");
    if (nome.trimmed().isEmpty()) mensagem = apelido + QStringLiteral(", Nome não pode Ficar em Branco. Verifique.");
    if (!especialidadeCadastrada) {
        mensagem = apelido + QStringLiteral(", Especialidade não cadastrada na Tabela de Especialidade. Verifique !!!");
        qual = CampoDentista::Especialidade;
    }
    // The empty mask has no digit.
    const bool cpfDigitado = std::any_of(cpf.begin(), cpf.end(), [](QChar c) { return c.isDigit(); });
    if (cpfDigitado && !ValidarCpf(cpf)) {
        mensagem = QStringLiteral("Dígito Verificador do CPF Incorreto. Verifique !!!");
        qual = CampoDentista::Cpf;
    }
    if (campo) *campo = qual;
    return mensagem;
}

bool RenomearDentista(ConexaoBanco *conexao, const QString &antigo, const QString &novo) {
    if (!conexao || !conexao->Conectar()) return false;
    bool tudo = true;
    const char *const tabelas[] = {"radiog", "radiogdt", "segunda", "terca", "quarta",
                                   "quinta", "sexta", "sabado", "domingo"};
    for (const char *tabela : tabelas) {
        QSqlQuery troca(conexao->BancoSql());
        troca.prepare(QStringLiteral("update ") + QLatin1String(tabela) + QStringLiteral(" set Dentista=? where Dentista=?"));
        troca.addBindValue(novo);
        troca.addBindValue(antigo);
        // exec() stands before tudo so that a failed table doesn't short-circuit the updates of
        // the remaining ones.
        tudo = troca.exec() && tudo;
    }
    return tudo;
}

// Returns the new id, 0 on failure or -1 when the lock was not obtained. The lock object lives
// until the return, covering both the reading of the highest id and the insert, so two stations
// don't take the same number. Column names enter the statement as text and valores are bound in
// the same order.
qint64 IncluirDentista(ConexaoBanco *conexao, const QStringList &colunas, const QVariantList &valores) {
    if (!conexao || !conexao->Conectar() || colunas.size() != valores.size()) return 0;
    const TravaBanco trava(QStringLiteral("zvid_dentista"));
    if (!trava.ObtidaOuAvisa(QStringLiteral("a numeração de profissionais"))) return -1;
    QSqlDatabase banco = conexao->BancoSql();
    QSqlQuery ultimo(banco);
    if (!ultimo.exec(QStringLiteral("select coalesce(max(id_dentista),0)+1 from dentista")) || !ultimo.next()) return 0;
    const qint64 id = ultimo.value(0).toLongLong();
    QSqlQuery grava(banco);
    grava.prepare(QStringLiteral("insert into dentista (id_dentista,") + colunas.join(QLatin1Char(',')) +
                  QStringLiteral(") values (?") + QStringLiteral(",?").repeated(int(colunas.size())) + QStringLiteral(")"));
    grava.addBindValue(id);
    for (const QVariant &v : valores) grava.addBindValue(v);
    return grava.exec() && grava.numRowsAffected() == 1 ? id : 0;
}

// Free slots count as well as booked ones. A failed connection or query also answers true, so
// false means all seven tables were read and hold nothing under this name.
bool DentistaTemAgenda(ConexaoBanco *conexao, const QString &nome) {
    if (!conexao || !conexao->Conectar()) return true;
    for (const char *tabela : TabelasDia) {
        QSqlQuery busca(conexao->BancoSql());
        busca.prepare(QStringLiteral("select 1 from ") + QLatin1String(tabela) + QStringLiteral(" where Dentista=? limit 1"));
        busca.addBindValue(nome);
        if (!busca.exec() || busca.next()) return true;
    }
    return false;
}

}  // namespace zv
