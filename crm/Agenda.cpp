/*
 * Keeps the visit agenda of the employees in the table agenda and mirrors its changes in the
 * activity each visit may be tied to. Writes go through a VisitaAgenda: including or altering one
 * checks the fields first, then takes the "agenda" lock, looks for a duplicate and writes agenda,
 * atendcli and andamat as one unit. Confirming and cancelling work on a visit already stored, by
 * its recno. For display, the week is laid out in a work table with seven columns per day group,
 * and the unconcluded visits of one employee are copied to report tables. Times written as "now"
 * come from the server's clock, through globals that LeDataServidor refreshes.
 */
#include "crm/Agenda.h"

#include "core/atendimento.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "core/numeracao.h"
#include "core/tabelastemporarias.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/transacao.h"
#include "database/travabanco.h"
#include "database/zvdb.h"

#include <QtSql/QSqlQuery>

namespace zv {

// Indexed by days since Monday, 0 to 6. MontarGradeAgenda uses one index for the name, confirmed
// and concluded columns of a day, so these arrays must keep the same order.
const char *const ColunasDiaAgenda[7] = {"CliSeg", "CliTer", "CliQua", "CliQui", "CliSex", "CliSab", "CliDom"};
const char *const ConfirmadoDiaAgenda[7] = {"confirmadoseg", "confirmadoter", "confirmadoqua", "confirmadoqui",
                                            "confirmadosex", "confirmadosab", "confirmadodom"};
const char *const ConcluidoDiaAgenda[7] = {"concluidoseg", "concluidoter", "concluidoqua", "concluidoqui",
                                           "concluidosex", "concluidosab", "concluidodom"};
const char *const AbreviaturaDiaAgenda[7] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"};

namespace {

// The text is data as well as a label: it is looked up in icatividade.nomeatividade and
// atendcli.ResumoProblema and handed to the opener as the kind. Changing it would stop matching
// rows already stored.
const QString KindVisita = QStringLiteral("Agendamento de Visita");

// The result already carries its quotes, or is the bare word null for an invalid date, so callers
// join it to the SQL as it is. In a where clause "=null" matches no row.
QString SqlDataHora(const QDateTime &d) {
    return d.isValid() ? ColocarAspas(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QStringLiteral("null");
}
QString Valor(double v) { return ConverterRealSql(v); }

// DataHoraServidor is a global, so it has to be refreshed just before it is read. Callers keep the
// returned text in a variable to stamp related rows with the same instant.
QString Agora(ConexaoBanco *rede) {
    LeDataServidor(rede);
    return SqlDataHora(DataHoraServidor);
}

// The agenda's employee condition: not hidden, not dismissed (and a doctor when asked).
QString CondicaoFuncionarios(bool medica) {
    // The "is null" branches are needed because in SQL a comparison with null is not true, and an
    // employee whose field was never filled would drop out. The parentheses keep each "or" apart
    // from the "and" that joins the conditions.
    QString c = QStringLiteral(" where (exibiragendavisita<>") + ColocarAspas(QStringLiteral("N")) +
                " or exibiragendavisita is null) and (demissao=" + ColocarAspas(QString()) + " or demissao is null)";
    if (medica) c += QStringLiteral(" and (tipo=") + ColocarAspas(QStringLiteral("medico")) + ")";
    return c;
}

bool VisitaExiste(ConexaoBanco *rede, qint64 recno) {
    return RetornaValorSql(QStringLiteral("select count(*) from agenda where recno=") + QString::number(recno), rede) ==
           QLatin1String("1");
}


// The mark is searched anywhere in the text, so a number with something before "AT-" also counts.
bool EhAtividade(const QString &documento) { return documento.contains(QLatin1String("AT-")); }

// A line appended to the progress of every participant of the activity but the maker's own
// attendants, reopening their rows.
bool AnotarAndamentos(ConexaoBanco *rede, const QString &documento, const QString &texto, const QString &agora) {
    // ifnull is needed because concat with a null argument gives null, which would leave a row
    // with an empty progress without the new line. agora must arrive already quoted, as Agora
    // returns it.
    return ExecutaSql(QStringLiteral("update andamat set inicio=") + agora + ",lido=null,fim=null," +
                          "andamento=concat(ifnull(andamento,'')," + ColocarAspas(QStringLiteral("\r\n") + texto) + ")" +
                          " where numero=" + ColocarAspas(documento) + " and Atendente not like " + ColocarAspas(QStringLiteral("MAROKI%")),
                      rede);
}

QString UpdateVisita(const VisitaAgenda &v, bool comFim) {
    QStringList pares{
        QStringLiteral("fantasia=") + ColocarAspas(v.fantasia),      QStringLiteral("vendedor=") + ColocarAspas(v.vendedor),
        QStringLiteral("datainicio=") + SqlDataHora(v.inicio),    QStringLiteral("valor=") + Valor(v.valor),
    };
    // Without comFim the stored datafim is not touched, so an ordinary edit cannot blank the date
    // of a visit concluded earlier.
    if (comFim) pares << QStringLiteral("datafim=") + SqlDataHora(v.fim);
    pares << QStringLiteral("contato=") + ColocarAspas(v.contato) << QStringLiteral("vendagerada=") + ColocarAspas(v.documento)
          << QStringLiteral("conclusao=") + ColocarAspas(v.conclusao) << QStringLiteral("local=") + ColocarAspas(v.local)
          << QStringLiteral("observacao=") + ColocarAspas(v.observacao);
    return QStringLiteral("update agenda set ") + pares.join(QLatin1Char(',')) +
           " where recno=" + QString::number(v.recno);
}

}  // namespace

QDate InicioSemanaAgenda(const QDate &data) {
    if (!data.isValid()) return data;
    // Wednesday gives 4, so the result is two days back; Saturday gives 7, five days back. Sunday
    // gives 1 and moves one day forward, to the Monday after it. Monday gives 2 and stays.
    const int w = data.dayOfWeek() % 7 + 1;  // Sunday 1, Monday 2 ... Saturday 7
    return data.addDays(-(w - 2));
}

bool AgendaMedica() { return TipoClinica == QStringLiteral("Médica"); }

// Names are unique in the result: for a repeated name the first row read decides the sector. A
// query that cannot be opened gives an empty list, just as when no employee matches.
QList<FuncionarioAgenda> FuncionariosAgenda(ConexaoBanco *rede, bool medica) {
    QList<FuncionarioAgenda> lista;
    QSqlQuery q;
    if (!AbreSql(q, rede, QStringLiteral("select nome,setor from vendedor") + CondicaoFuncionarios(medica)))
        return lista;
    QStringList vistos;
    while (q.next()) {
        const QString nome = q.value(0).toString();
        if (nome.isEmpty() || vistos.contains(nome)) continue;
        vistos << nome;
        lista.append({nome, q.value(1).toString()});
    }
    return lista;
}

bool AgendaDeRevendas() { return NomeModulo.text() == QLatin1String("Zelvar Viravo Reruderezo"); }

QStringList NomesAgenda(ConexaoBanco *rede, bool medica) {
    QStringList nomes;
    // In the reseller module the names come from the work table TabelaVenTp, and medica plays no
    // part. Without a database object or a valid table name the code falls through to the
    // employees.
    if (AgendaDeRevendas() && ZvDb && NomeSqlValido(TabelaVenTp)) {
        // Must run before the select below, which carries no condition of its own: the filter on
        // exibiragendavisita is applied here.
        MontarTabelaRevendaVendedor(QStringLiteral(" and (exibiragendavisita<>") + ColocarAspas(QStringLiteral("N")) +
                                    " or exibiragendavisita is null)");
        QSqlQuery q;
        if (AbreSql(q, EscolheConexao(&ZvDb->Tmp, &ZvDb->Rede), QStringLiteral("select nome from ") + TabelaVenTp))
            while (q.next())
                if (const QString nome = q.value(0).toString(); !nome.isEmpty() && !nomes.contains(nome)) nomes << nome;
        return nomes;
    }
    for (const FuncionarioAgenda &f : FuncionariosAgenda(rede, medica)) nomes << f.nome;
    return nomes;
}

QStringList SetoresAgenda(ConexaoBanco *rede, bool medica) {
    // The list begins with an empty entry, which MontarGradeAgenda takes as "no sector chosen". It
    // is there even when the query fails.
    QStringList setores{QString()};
    QString sql = QStringLiteral("select setor from vendedor where (demissao=") + ColocarAspas(QString()) + " or demissao is null)";
    if (medica) sql += QStringLiteral(" and (tipo=") + ColocarAspas(QStringLiteral("Medico")) + ")";
    QSqlQuery q;
    if (!AbreSql(q, rede, sql + " order by setor")) return setores;
    while (q.next()) {
        const QString s = q.value(0).toString();
        if (!s.isEmpty() && !setores.contains(s)) setores << s;
    }
    return setores;
}

bool MontarGradeAgenda(ConexaoBanco *rede, const QString &grade, const QDate &segunda, const QString &vendedor,
                       const QString &setor, bool medica) {
    // The name is joined to drop, create and update statements, where it cannot be quoted like a
    // value, so it is checked before anything runs.
    if (!NomeSqlValido(grade)) return false;
    const QString semana = GerarTabelaTemporaria();
    ExecutaSql(QStringLiteral("drop table if exists ") + grade, rede);
    const QString domingo = segunda.addDays(6).toString(QStringLiteral("yyyy-MM-dd"));
    // The week runs from Monday 00:00:01 to Sunday 23:59:59.
    const QString periodo = QStringLiteral(" where datainicio>=") +
                            ColocarAspas(segunda.toString(QStringLiteral("yyyy-MM-dd")) + " 00:00:01") +
                            " and datainicio<=" + ColocarAspas(domingo + " 23:59:59");
    const QString doVendedor = vendedor.isEmpty() ? QString() : QStringLiteral(" and vendedor=") + ColocarAspas(vendedor);
    // The week's visits are copied first, so the later steps read one fixed set. "contato as hora"
    // only serves to create a text column called hora; the next statement overwrites its content.
    bool ok = ExecutaSql(QStringLiteral("create table ") + semana + " select *,contato as hora from agenda" + periodo +
                             doVendedor,
                         rede, true);
    // The time becomes text such as 09:00:00, the same on any day, which lets visits of different
    // days share a grid row.
    ok = ok && ExecutaSql(QStringLiteral("update ") + semana + " set hora=date_format(datainicio,'%H:%i:%s')", rede);
    QStringList dias;
    // For Monday this yields "fantasia as CliSeg,datahoraconfirmado as confirmadoseg,datafim as
    // concluidoseg". The aliases give the day columns the types of the agenda fields; the values
    // they bring along are cleared later.
    for (int d = 0; d < 7; ++d)
        dias << QStringLiteral("fantasia as %1,datahoraconfirmado as %2,datafim as %3")
                    .arg(QLatin1String(ColunasDiaAgenda[d]), QLatin1String(ConfirmadoDiaAgenda[d]),
                         QLatin1String(ConcluidoDiaAgenda[d]));
    // One row per employee and time: visits at 09:00 on Monday and on Thursday land in the same
    // row, in CliSeg and CliQui. The row's own datainicio and recno belong to just one visit of
    // the group. Selecting them ungrouped needs a server mode that permits it.
    ok = ok && ExecutaSql(QStringLiteral("create table ") + grade +
                              " select vendedor,hora,datainicio,datahoraconfirmado,datafim,recno," + dias.join(',') +
                              " from " + semana + " group by vendedor,hora",
                          rede, true);
    // The create above copied one visit into all seven days, so every day column is emptied before
    // each visit is put in its own.
    QStringList limpar;
    for (int d = 0; d < 7; ++d)
        limpar << QString::fromLatin1(ColunasDiaAgenda[d]) + "=''" << QString::fromLatin1(ConfirmadoDiaAgenda[d]) + "=null"
               << QString::fromLatin1(ConcluidoDiaAgenda[d]) + "=null";
    ok = ok && ExecutaSql(QStringLiteral("update ") + grade + " set " + limpar.join(','), rede, true);

    QSqlQuery q;
    if (ok && AbreSql(q, rede,
                      QStringLiteral("select vendedor,datainicio,datahoraconfirmado,fantasia,hora,datafim,recno from ") +
                          semana)) {
        while (q.next()) {
            const QDate dia = q.value(1).toDateTime().date();
            // Counts from the Monday given: Monday 0, Thursday 3, Sunday 6. Anything outside that
            // range would index past the column arrays.
            const int d = segunda.daysTo(dia);
            if (d < 0 || d > 6) continue;
            const QString linha = QStringLiteral(" where vendedor=") + ColocarAspas(q.value(0).toString()) +
                                  " and hora=" + ColocarAspas(q.value(4).toString());
            const QString coluna = QString::fromLatin1(ColunasDiaAgenda[d]);
            const QString fantasia = q.value(3).toString();
            // The statement stands before "&& ok" so that it still runs after an earlier failure,
            // while that failure stays recorded and makes the method return false.
            ok = ExecutaSql(QStringLiteral("update ") + grade + " set " + coluna + "=" + ColocarAspas(fantasia) + linha, rede) && ok;
            const QString daCelula = linha + " and " + coluna + "=" + ColocarAspas(fantasia);
            if (!q.value(2).isNull() && q.value(2).toDateTime().isValid())
                ok = ExecutaSql(QStringLiteral("update ") + grade + " set " + ConfirmadoDiaAgenda[d] + "=" +
                                    SqlDataHora(q.value(2).toDateTime()) + daCelula,
                                rede) && ok;
            if (!q.value(5).isNull() && q.value(5).toDateTime().isValid())
                ok = ExecutaSql(QStringLiteral("update ") + grade + " set " + ConcluidoDiaAgenda[d] + "=" +
                                    SqlDataHora(q.value(5).toDateTime()) + daCelula,
                                rede) && ok;
        }
    }
    // Dropped before the result is tested, so a failed build does not leave the copy of the week
    // behind.
    ExecutaSql(QStringLiteral("drop table if exists ") + semana, rede);
    if (!ok) return false;

    // Every employee of the chosen scope gets a row, even without visits this week.
    for (const FuncionarioAgenda &f : FuncionariosAgenda(rede, medica)) {
        if (!vendedor.isEmpty() && f.nome != vendedor) continue;
        if (!setor.isEmpty() && f.setor != setor) continue;
        // An employee who already got a row from a visit is skipped; otherwise he would show an
        // extra blank line.
        if (RetornaValorSql(QStringLiteral("select count(*) from ") + grade + " where vendedor=" + ColocarAspas(f.nome), rede) !=
            QLatin1String("0"))
            continue;
        // Only vendedor is given, so the row has no time and no visit in it.
        if (!ExecutaSql(QStringLiteral("insert into ") + grade + " (vendedor) values (" + ColocarAspas(f.nome) + ")", rede))
            return false;
    }
    return true;
}

// The texts begin with a comma because they continue a sentence: the caller has to put something,
// such as the user's name, in front.
QString MensagemAgenda(ResultadoAgenda r, const VisitaAgenda &v) {
    switch (r) {
    case ResultadoAgenda::SemFuncionario:
        return QStringLiteral(", Nome do Funcionário não pode ficar em Branco !!!");
    case ResultadoAgenda::AnoDistante:
        return QStringLiteral(", O ano da visita não pode ser pra mais de 1 ano !!!");
    case ResultadoAgenda::Duplicado:
        return QStringLiteral(", já existe visita para [") + v.vendedor + "] no dia e horário [" +
               v.inicio.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + "] não é possível Duplicar !!!";
    case ResultadoAgenda::SemObservacao:
        return QStringLiteral(", não é possível gerar Agendamento sem descrever a Observação !!!");
    case ResultadoAgenda::SemConclusao:
        return QStringLiteral(", não é possível concluir um agendamento sem descrever a Conclusão !!!");
    case ResultadoAgenda::SemConclusaoAtendimento:
        return QStringLiteral(", não é possível concluir um atendimento sem descrever a Conclusão !!!");
    // Neither result has a text here, so a caller that gets an empty string must tell success from
    // failure by the result itself. With no default case, the compiler can warn when a new result
    // is added and not handled.
    case ResultadoAgenda::Gravado:
    case ResultadoAgenda::Falha:
        break;
    }
    return {};
}

bool VerificaExisteAgendamento(ConexaoBanco *rede, const VisitaAgenda &v, bool incluir) {
    QSqlQuery q;
    if (!AbreSql(q, rede,
                 QStringLiteral("select recno from agenda where vendedor=") + ColocarAspas(v.vendedor) +
                     " and datainicio=" + SqlDataHora(v.inicio) + " limit 0,1") ||
        !q.next())
        return false;
    // When including, any visit of that employee at that instant is a duplicate. When altering,
    // the visit finds its own row, so it only counts if the recno differs.
    return incluir || q.value(0).toLongLong() != v.recno;
}

bool AnoVisitaAceito(const QDateTime &inicio, const QDate &hoje) {
    // A visit without a valid start passes, and so does one in a past year, whose difference is
    // negative.
    return !inicio.isValid() || inicio.date().year() - hoje.year() <= 2;
}

ResultadoAgenda AlterarVisita(ConexaoBanco *rede, const VisitaAgenda &v) {
    if (v.vendedor.trimmed().isEmpty()) return ResultadoAgenda::SemFuncionario;
    LeDataServidor(rede);
    if (!AnoVisitaAceito(v.inicio, DataServidor)) return ResultadoAgenda::AnoDistante;
    // The end date alone turns an edit into a conclusion: it decides the required text, the fields
    // written and the line noted in the progress.
    const bool concluindo = v.fim.isValid();
    // Nothing is written for a conclusion refused.
    if (concluindo && v.conclusao.trimmed().isEmpty()) return ResultadoAgenda::SemConclusao;
    // Taken before the duplicate check and not just before the write: otherwise two stations could
    // both find the time free and then both save.
    TravaBanco trava(QStringLiteral("agenda"));
    if (!trava.ObtidaOuAvisa(QStringLiteral("Agenda"))) return ResultadoAgenda::Falha;
    if (VerificaExisteAgendamento(rede, v, false)) return ResultadoAgenda::Duplicado;
    // A visit cancelled meanwhile at another station is not reported as saved.
    if (!VisitaExiste(rede, v.recno)) return ResultadoAgenda::Falha;
    // Read once, so the activity's dates and the participants' rows carry the same instant.
    const QString agora = Agora(rede);
    const bool ok = ExecutaTransacao(rede, [&] {
        if (!ExecutaSql(UpdateVisita(v, concluindo), rede, true)) return false;
        if (!EhAtividade(v.documento)) return true;
        // The visit's fields go to the activity under other names: observacao to problema, inicio
        // to prazoconclusao, conclusao to solucao and valor to total.
        QString sets = QStringLiteral("problema=") + ColocarAspas(v.observacao) + ",total=" + Valor(v.valor) +
                       ",prazoconclusao=" + SqlDataHora(v.inicio) + ",solucao=" + ColocarAspas(v.conclusao);
        // The activity closes with the server's time, while agenda.datafim keeps the end date
        // entered for the visit; the two may differ.
        if (concluindo) sets = QStringLiteral("fim=") + agora + ",retornocliente=" + agora + "," + sets;
        if (!ExecutaSql(QStringLiteral("update atendcli set ") + sets + " where numero=" + ColocarAspas(v.documento), rede))
            return false;
        const QString texto = (concluindo ? QStringLiteral("<- Visita Concluída por ")
                                          : QStringLiteral("<- Alteração feita por ")) +
                              ApelidoUsuario + " ->";
        return AnotarAndamentos(rede, v.documento, texto, agora);
    });
    return ok ? ResultadoAgenda::Gravado : ResultadoAgenda::Falha;
}

// v is changed only on success: it then carries the recno of the new row and, for an open visit,
// the document finally used. On any refusal the caller's data stays as it was.
ResultadoAgenda IncluirVisita(ConexaoBanco *rede, VisitaAgenda &v) {
    if (v.vendedor.trimmed().isEmpty()) return ResultadoAgenda::SemFuncionario;
    LeDataServidor(rede);
    if (!AnoVisitaAceito(v.inicio, DataServidor)) return ResultadoAgenda::AnoDistante;
    if (v.observacao.trimmed().isEmpty()) return ResultadoAgenda::SemObservacao;
    // The duplicate check and the insert run as one against other stations.
    TravaBanco trava(QStringLiteral("agenda"));
    if (!trava.ObtidaOuAvisa(QStringLiteral("Agenda"))) return ResultadoAgenda::Falha;
    if (VerificaExisteAgendamento(rede, v, true)) return ResultadoAgenda::Duplicado;

    // A visit entered with its end date is only recorded in agenda: no activity is opened and
    // nobody is noted as having booked it.
    if (v.fim.isValid()) {
        const bool tipoAtivo = RetornaValorSql(QStringLiteral("select count(*) from icatividade where nomeatividade=") +
                                                   ColocarAspas(KindVisita) + " and ativo=" + ColocarAspas(QStringLiteral("S")),
                                               rede) != QLatin1String("0");
        // The conclusion is demanded only while the visit type is active in icatividade; with the
        // type inactive, a concluded visit is accepted without it.
        if (tipoAtivo && v.conclusao.trimmed().isEmpty()) return ResultadoAgenda::SemConclusaoAtendimento;
        const bool ok = ExecutaSql(
            QStringLiteral("insert into agenda (fantasia,vendedor,contato,valor,datainicio,datafim,vendagerada,"
                           "conclusao,local,observacao) VALUES (") +
                QStringList{ColocarAspas(v.fantasia), ColocarAspas(v.vendedor), ColocarAspas(v.contato), Valor(v.valor), SqlDataHora(v.inicio), SqlDataHora(v.fim),
                            ColocarAspas(v.documento), ColocarAspas(v.conclusao), ColocarAspas(v.local), ColocarAspas(v.observacao)}
                    .join(',') +
                ")",
            rede, true);
        if (!ok) return ResultadoAgenda::Falha;
        // Must directly follow the insert on the same connection, as another insert in between
        // would change the id.
        v.recno = UltimoIdInserido(rede);
        return ResultadoAgenda::Gravado;
    }

    // The name may be an employee or a reseller, so revenda is searched when vendedor gives no
    // company.
    QString empresa = RetornaValorSql(QStringLiteral("select empresa from vendedor where nome=") + ColocarAspas(v.vendedor), rede);
    if (empresa.isEmpty())
        empresa = RetornaValorSql(QStringLiteral("select empresa from revenda where fantasia=") + ColocarAspas(v.vendedor), rede);
    QSqlQuery funcionario;
    // The current user stands as responsible unless the employee is found, in which case his
    // apelido replaces it.
    QString responsavel = ApelidoUsuario;
    if (AbreSql(funcionario, rede, QStringLiteral("select apelido from vendedor where nome=") + ColocarAspas(v.vendedor)) &&
        funcionario.next())
        responsavel = funcionario.value(0).toString();
    // If the customer already has a visit activity with this deadline, no second one is opened,
    // and the visit is saved with the document it came with, even an empty one.
    const bool jaAberta =
        RetornaValorSql(QStringLiteral("select count(*) from atendcli where ResumoProblema=") + ColocarAspas(KindVisita) +
                            " and prazoconclusao=" + ColocarAspas(v.inicio.date().toString(QStringLiteral("yyyy-MM-dd"))) +
                            " and Cliente=" + ColocarAspas(v.fantasia),
                        rede) != QLatin1String("0");
    // Worked on as a copy, so a failed unit does not leave in v the number of an activity that was
    // not kept.
    QString documento = v.documento;
    const QString agora = Agora(rede);
    const bool ok = ExecutaTransacao(rede, [&] {
        if (!jaAberta) {
            // The number is drawn for the company of the user making the booking, with
            // EmpresaAtual as fallback. This is separate from empresa above, which belongs to the
            // employee visited and goes to the opener.
            QString empresaNumero =
                RetornaValorSql(QStringLiteral("select empresa from vendedor where apelido=") + ColocarAspas(ApelidoUsuario), rede);
            if (empresaNumero.isEmpty()) empresaNumero = EmpresaAtual;
            const QString numero = GerarNumeroDocumento(empresaNumero, QStringLiteral("AT"), QStringLiteral("concluid"), {});
            if (numero.isEmpty()) return false;
            // The opener reads its total in the display form, so the value goes in that form.
            AbrirAtendimento(numero, KindVisita, QStringLiteral("NORMAL"), QStringLiteral("ZELVAR"),
                             QStringLiteral("9.99.999"), v.fantasia, v.contato, v.observacao, v.documento,
                             FormatarDataHora(v.inicio), ApelidoUsuario, responsavel, FormatarNumero(v.valor, 2),
                             empresa);
            // The opener's outcome is not taken from the call; looking for the row by its number
            // shows whether the activity was really written.
            if (RetornaValorSql(QStringLiteral("select count(*) from atendcli where numero=") + ColocarAspas(numero), rede) ==
                QLatin1String("0"))
                return false;
            // A document given by the caller wins: a visit made for a sale keeps the sale's
            // number, and the new activity's number is used only when there was none.
            if (documento.isEmpty()) documento = numero;
        }
        // Must remain the last insert of the unit, because the recno is read after it ends and has
        // to be that of the agenda row. datafim is left out, as the visit is still open.
        return ExecutaSql(QStringLiteral("insert into agenda (fantasia,vendedor,contato,valor,datainicio,vendagerada,"
                                         "quemmarcou,datahoramarcou,conclusao,local,observacao) VALUES (") +
                              QStringList{ColocarAspas(v.fantasia), ColocarAspas(v.vendedor), ColocarAspas(v.contato), Valor(v.valor), SqlDataHora(v.inicio),
                                          ColocarAspas(documento), ColocarAspas(ApelidoUsuario), agora, ColocarAspas(v.conclusao), ColocarAspas(v.local),
                                          ColocarAspas(v.observacao)}
                                  .join(',') +
                              ")",
                          rede, true);
    });
    if (!ok) return ResultadoAgenda::Falha;
    v.documento = documento;
    v.recno = UltimoIdInserido(rede);
    return ResultadoAgenda::Gravado;
}

bool ConfirmarVisita(ConexaoBanco *rede, const VisitaAgenda &v) {
    // A visit cancelled meanwhile at another station is not confirmed.
    if (!VisitaExiste(rede, v.recno)) return false;
    const QString agora = Agora(rede);
    return ExecutaTransacao(rede, [&] {
        if (!ExecutaSql(QStringLiteral("update agenda set quemconfirmou=") + ColocarAspas(ApelidoUsuario) +
                            ",datahoraconfirmado=" + agora + " where recno=" + QString::number(v.recno),
                        rede, true))
            return false;
        // Other documents, or none, have no participants to tell, so only the agenda row is
        // stamped. For an activity, the note also reopens the participants' rows.
        if (!v.documento.contains(QLatin1String("AT"))) return true;
        return AnotarAndamentos(rede, v.documento, QStringLiteral("<- Confirmada Visita por ") + ApelidoUsuario + " ->",
                                agora);
    });
}

// financeiro tells the caller whether an instalment was deleted along with the visit; it is true
// only when the method also returns true.
bool CancelarVisita(ConexaoBanco *rede, const VisitaAgenda &v, bool &financeiro) {
    financeiro = false;
    const bool atividade = v.documento.contains(QLatin1String("AT"));
    // The number is escaped so that its own characters are not read as wildcards; only the added %
    // is one, which finds documents beginning with the number. The order makes the lowest recno
    // the one removed.
    const QString abertos = QStringLiteral("select recno from recpag where documento like ") +
                            ColocarAspas(EscaparLike(v.documento) + "%") + " and tipo=2 order by recno limit 1";
    const bool ok = ExecutaTransacao(rede, [&] {
        // One open instalment of the activity goes with its visit; the others stay.
        if (atividade && !v.documento.isEmpty()) {
            QSqlQuery q;
            if (!AbreSql(q, rede, abertos)) return false;
            // Finding no instalment is not an error: the visit is still deleted and financeiro
            // stays false.
            if (q.next()) {
                if (!ExecutaSql(QStringLiteral("delete from recpag where recno=") + ColocarAspas(q.value(0).toString()) +
                                    " and tipo=2",
                                rede, true))
                    return false;
                financeiro = true;
            }
        }
        return ExecutaSql(QStringLiteral("delete from agenda where recno=") + QString::number(v.recno), rede, true);
    });
    if (!ok) {
        // The flag may have been set before the delete from agenda failed, so it is taken back
        // together with the unit.
        financeiro = false;
        return false;
    }
    QString texto = QStringLiteral("Exclusão do Agendamento para Cliente ") + v.fantasia;
    if (financeiro) texto += QStringLiteral(" inclusive Financeiro associado.");
    // Logged after the unit has succeeded, so a cancellation that failed leaves no entry.
    GravarLog(QStringLiteral("Agenda Visita Exclusão"), texto);
    return true;
}

// Only sale and service order numbers are looked up, the sale marks being tested first. Every
// other document, an activity or an empty one included, is accepted without a query.
bool DocumentoAgendaExiste(ConexaoBanco *rede, const QString &documento) {
    QString tabela;
    if (documento.contains(QLatin1String("VN")) || documento.contains(QLatin1String("PD")))
        tabela = QStringLiteral("venda");
    else if (documento.contains(QLatin1String("OS")) || documento.contains(QLatin1String("OR")))
        tabela = QStringLiteral("os");
    else
        return true;
    return RetornaValorSql(QStringLiteral("select count(*) from ") + tabela + " where numero=" + ColocarAspas(documento), rede) !=
           QLatin1String("0");
}

// The fields are read by position, so the select list and the indexes below must change together.
// When the row is not found, v is left untouched.
bool LerVisita(ConexaoBanco *rede, qint64 recno, VisitaAgenda &v) {
    QSqlQuery q;
    if (!AbreSql(q, rede,
                 QStringLiteral("select recno,fantasia,vendedor,contato,vendagerada,observacao,conclusao,local,valor,"
                                "datainicio,datafim from agenda where recno=") +
                     QString::number(recno)) ||
        !q.next())
        return false;
    v.recno = q.value(0).toLongLong();
    v.fantasia = q.value(1).toString();
    v.vendedor = q.value(2).toString();
    v.contato = q.value(3).toString();
    v.documento = q.value(4).toString();
    v.observacao = TextoValorSql(q.value(5));
    v.conclusao = TextoValorSql(q.value(6));
    v.local = q.value(7).toString();
    v.valor = q.value(8).toDouble();
    v.inicio = q.value(9).toDateTime();
    // An open visit gets an invalid date, which AlterarVisita reads as "not concluding". A
    // concluded one keeps its date, so saving it again counts as a conclusion and needs the text.
    v.fim = q.value(10).isNull() ? QDateTime() : q.value(10).toDateTime();
    return true;
}

// ---------------------------------------------------------------- listings

QString TabelaRelMkt() { return TabelaTempMkt.isEmpty() ? QStringLiteral("tempmkt") + CodigoMaquina : TabelaTempMkt; }
QString TabelaTotalMkt() {
    return TabelaTempTotalMkt.isEmpty() ? QStringLiteral("temptotalmkt") + CodigoMaquina : TabelaTempTotalMkt;
}

// Returns the number of visits listed, 0 when there are none, and -1 on failure. The inserts are
// not one unit: after a failure midway, the rows already written stay until the next call clears
// the tables.
int MontarListagemAgenda(const QString &vendedor, const QDateTime &inicio, const QDateTime &fim, bool comObservacao) {
    if (!ZvDb) return -1;
    ConexaoBanco *rede = &ZvDb->Rede;
    ConexaoBanco *tmp = EscolheConexao(&ZvDb->Tmp, &ZvDb->Rede);
    const QString detalhe = TabelaRelMkt(), master = TabelaTotalMkt();
    if (!NomeSqlValido(detalhe) || !NomeSqlValido(master)) return -1;
    // Both tables are emptied before the query, so rows of an earlier listing cannot mix with this
    // one, even if it finds nothing.
    LimpaTabelaTemp(detalhe, QStringLiteral("tmp"));
    LimpaTabelaTemp(master, QStringLiteral("tmp"));
    QString periodo;
    if (inicio.isValid()) periodo = QStringLiteral(" datainicio>=") + SqlDataHora(inicio);
    // Either limit may be missing: the first one present opens the condition and the second is
    // joined with "and". With neither, the period stays empty and every open visit of the employee
    // is listed.
    if (fim.isValid()) periodo += (periodo.isEmpty() ? QStringLiteral(" datainicio<=") : QStringLiteral(" and datainicio<=")) + SqlDataHora(fim);
    if (!periodo.isEmpty()) periodo = QStringLiteral(" and ") + periodo;
    QSqlQuery q;
    if (!AbreSql(q, rede,
                 QStringLiteral("select fantasia,vendedor,datainicio,observacao,vendagerada from agenda where vendedor=") +
                     ColocarAspas(vendedor) + " and datafim is null " + periodo + " order by datainicio"))
        return -1;
    int n = 0;
    while (q.next()) {
        // Visits without a start date are left out and not counted, so the result may be lower
        // than the rows the query returned.
        if (q.value(2).isNull() || !q.value(2).toDateTime().isValid()) continue;
        const QString fantasia = q.value(0).toString();
        QStringList colunas{QStringLiteral("cliente"), QStringLiteral("vendedor"), QStringLiteral("data")};
        QStringList valores{ColocarAspas(fantasia), ColocarAspas(q.value(1).toString()), SqlDataHora(q.value(2).toDateTime())};
        if (comObservacao) {
            colunas << QStringLiteral("observacao") << QStringLiteral("endereco");
            // In this layout the endereco column carries the visit's document, not an address;
            // whatever prints the table must know which layout was asked for.
            valores << ColocarAspas(TextoValorSql(q.value(3))) << ColocarAspas(q.value(4).toString());
        } else {
            QSqlQuery parte;
            // The customer is searched in cliente and then in clipot, stopping at the first hit
            // with the query on its row. Clearing after a miss lets the test below tell a hit from
            // none.
            for (const char *tabela : {"cliente", "clipot"}) {
                if (AbreSql(parte, rede,
                            QStringLiteral("select endereco,bairro,fonecomercial from ") + tabela +
                                " where fantasia=" + ColocarAspas(fantasia) + " limit 0,1") &&
                    parte.next())
                    break;
                parte.clear();
            }
            const bool achou = parte.isActive() && parte.isValid();
            colunas << QStringLiteral("endereco") << QStringLiteral("bairro") << QStringLiteral("telefone");
            // A customer found in neither table is still listed, with empty address fields.
            valores << ColocarAspas(achou ? parte.value(0).toString() : QString()) << ColocarAspas(achou ? parte.value(1).toString() : QString())
                    << ColocarAspas(achou ? parte.value(2).toString() : QString());
        }
        if (!ExecutaSql(QStringLiteral("insert into ") + detalhe + " (" + colunas.join(',') + ") values (" +
                            valores.join(',') + ")",
                        tmp, true))
            return -1;
        ++n;
    }
    // The summary gets a single row with the employee and the count, and none when no visit was
    // listed.
    if (n > 0 && !ExecutaSql(QStringLiteral("insert into ") + master + " (vendedor,qtde) values (" + ColocarAspas(vendedor) + "," +
                                 QString::number(n) + ")",
                             tmp, true))
        return -1;
    return n;
}

}  // namespace zv
