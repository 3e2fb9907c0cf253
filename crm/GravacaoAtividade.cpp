/*
 * Writes activities and their progress rows: creation, forwarding, comments, seen marks,
 * complements and the move to the archive. An activity is one row in its table, and its
 * participants have rows of their own under the same number, where empty lido, ciente and fim
 * marks mean that something is still to be read or closed. New text is added to what a row already
 * holds, and clearing the marks brings the row back to its participant. The functions call
 * LeDataServidor before they read DataHoraServidorTexto, and new code must keep that order. They
 * also rely on the global ApelidoUsuario as the author.
 */
#include "crm/GravacaoAtividade.h"

#include "core/atendimento.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "crm/FiltroAtividade.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "database/zvdb.h"

#include <QtSql/QSqlQuery>

#include <algorithm>

namespace zv {

namespace {


const QString Crlf = QStringLiteral("\r\n");

// A typed date-time as an SQL value; null when it is not one.
QString DataHoraOuNulo(const QString &texto) {
    // The result is a finished SQL value, either a quoted literal or the bare word null, so
    // callers put it into a statement without quoting it again.
    const QDateTime valor = ConverterTextoDataHora(texto);
    if (!valor.isValid()) return QStringLiteral("null");
    return ColocarAspas(valor.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// The two lists must have the same length and order. The number and the participant are quoted
// here, but valores go into the statement as they are, so the caller must pass finished SQL
// values.
bool InserirAndamento(const QString &numero, const QString &atendente, const QStringList &colunas,
                      const QStringList &valores, bool arquivo = false) {
    return ExecutaSql(QStringLiteral("insert into ") + TabelaAndamentoView(arquivo) + " (Numero,Atendente," +
                          colunas.join(QLatin1Char(',')) +
                          ") values (" + ColocarAspas(numero) + "," + ColocarAspas(atendente) + "," +
                          valores.join(QLatin1Char(',')) + ")",
                      nullptr);
}

// Gives 0 for an empty table, so that "recno>" with this result covers whatever is inserted
// afterwards.
qint64 MaiorRecno(const QString &tabela) {
    return RetornaValorSql(QStringLiteral("select coalesce(max(recno),0) from ") + tabela, nullptr).toLongLong();
}

// Null and the zero date are both empty.
const QString Vazia = QStringLiteral("(%1 is null or %1<'1900-01-01')");

// A progress row as the functions below need it. The three flags are true when the column holds a
// real date. The number and participant serve callers that found the row by its recno.
struct Linha {
    qint64 recno = 0;
    QString andamento;
    bool lido = false, fim = false, inicio = false;
    QString numero, atendente;
};

// A progress row by its condition, the first by Fim; recno 0 when there is none.
Linha LerLinhaOnde(const QString &condicao, bool arquivo) {
    Linha l;
    QSqlQuery q;
    // Ordering by fim puts an empty date, null or zero, before a filled one. A participant with
    // both a closed and an open row, such as a creator who is also the responsible, therefore gets
    // the open one.
    if (AbreSql(q, nullptr,
                QStringLiteral("select recno,andamento,") + Vazia.arg("lido") + "," + Vazia.arg("fim") + "," +
                    Vazia.arg("inicio") + ",numero,atendente from " + TabelaAndamentoView(arquivo) + " where " + condicao +
                    " order by fim limit 0,1") &&
        q.next()) {
        l.numero = q.value(5).toString();
        l.atendente = q.value(6).toString();
        l.recno = q.value(0).toLongLong();
        l.andamento = TextoValorSql(q.value(1));
        // The query tells whether the column is empty, so 0 means it is filled; the two lines
        // below invert their values likewise.
        l.lido = q.value(2).toInt() == 0;
        l.fim = q.value(3).toInt() == 0;
        l.inicio = q.value(4).toInt() == 0;
    }
    return l;
}

// A participant's row of the activity.
Linha LerLinha(const QString &numero, const QString &atendente, bool arquivo) {
    return LerLinhaOnde(QStringLiteral("numero=") + ColocarAspas(numero) + " and atendente=" + ColocarAspas(atendente),
                        arquivo);
}

// The entries of sets are finished SQL assignments. The list must not be empty, which callers
// ensure by including andamento in it.
bool AtualizarLinha(qint64 recno, const QStringList &sets, bool arquivo) {
    return ExecutaSql(QStringLiteral("update ") + TabelaAndamentoView(arquivo) + " set " + sets.join(QLatin1Char(',')) +
                          " where recno=" + QString::number(recno),
                      nullptr);
}

// The author keeps the comment in his own row of the activity (unless that is the row
// commented): appended, or a new row already seen.
void ComentarNaMinhaLinha(const QString &numero, const QString &agoraTexto, const QString &texto, qint64 exceto,
                          bool arquivo) {
    const Linha minha = LerLinha(numero, ApelidoUsuario, arquivo);
    // The first test matters when exceto is 0, meaning no exception: a missing row also has recno
    // 0 and would otherwise match it, and the note would be lost.
    if (minha.recno && minha.recno == exceto) return;
    const QString agora = FormatarDataHoraSql(agoraTexto);
    if (minha.recno) {
        QStringList sets{"andamento=" + ColocarAspas(TextoComentario(minha.andamento, ApelidoUsuario, agoraTexto, texto))};
        // A row already read, or without a start, gets a new start; an unread one keeps the date
        // it has.
        if (minha.lido || !minha.inicio) sets << "inicio=" + agora;
        AtualizarLinha(minha.recno, sets, arquivo);
    } else {
        // The author knows his own comment, so the new row starts out as read and acknowledged.
        // Fim is not set.
        InserirAndamento(numero, ApelidoUsuario, {"Inicio", "Ciente", "Lido", "Andamento"},
                         {agora, agora, agora, ColocarAspas("<- Comentário -> " + Crlf + texto)}, arquivo);
    }
}

}  // namespace

// Starts with a line break so that the dashes stand on their own line whatever the earlier text
// ends with.
QString SeparadorAndamento() { return Crlf + QStringLiteral(" ") + QString(44, QLatin1Char('-')) + Crlf; }

// Two heading lines, who and when, then the kind of entry, followed by the text. The flag chooses
// the heading for the responsible or the one for other participants.
QString TextoOrigem(const QString &usuario, const QString &agora, bool responsavel, const QString &texto) {
    return QStringLiteral("<- Origem -> ") + usuario + " - " + agora + ")" + Crlf +
           (responsavel ? QStringLiteral("<- Responsável Atenção -> ") : QStringLiteral("<- Novo Andamento -> ")) +
           Crlf + texto;
}

// Writes the activity first, then the rows of creator, responsible and followers. If the first
// insert fails, nothing more is written. A later failure also returns false but leaves the
// activity and the other rows in place, so false does not mean that nothing was stored.
bool CriarAtividade(const NovaAtividade &d, const QString &numero) {
    LeDataServidor(nullptr);
    const QString agora = FormatarDataHoraSql(DataHoraServidorTexto);
    const QString prazo = DataHoraOuNulo(d.prazo);
    const QString setorCriador = SetorDoUsuario(ApelidoUsuario);
    // The order must follow the column list of the insert below, 22 values for 22 columns. Setor
    // is the sector of the responsible, while Empresa takes the creator's sector, or EmpresaAtual
    // when he has none. The contact is cut to 40 characters.
    const QStringList valores{
        ColocarAspas(numero),
        ColocarAspas(SetorDoUsuario(d.responsavel)),
        ColocarAspas(setorCriador.isEmpty() ? EmpresaAtual : setorCriador),
        ColocarAspas(d.privado ? QStringLiteral("T") : QStringLiteral("F")),
        ColocarAspas(ApelidoUsuario),
        ColocarAspas(d.cliente),
        ColocarAspas(d.contato.left(40)),
        ColocarAspas(d.sistema),
        ColocarAspas(d.assunto),
        ColocarAspas(d.perfil),
        ColocarAspas(d.versao),
        ColocarAspas(d.prioridade),
        ColocarAspas(d.responsavel),
        ColocarAspas(d.atividade),
        ColocarAspas(Aparar(d.descricao)),
        ColocarAspas(d.situacao),
        ColocarAspas(d.documento),
        agora,
        agora,
        prazo,
        QStringLiteral("1"),
        ColocarAspas(ConverterRealSql(ConverterTextoReal(d.valor))),
    };
    // Rows of an activity that is not there would point at nothing.
    if (!ExecutaSql(QStringLiteral("insert into atendcli (Numero,setor,Empresa,Privado,Atendente,cliente,contato,"
                                   "sistema,assunto,perfil,versao,prioridade,responsavel,resumoproblema,problema,"
                                   "situacao,Objeto,Inicio,Previsaoconclusao,PrazoConclusao,cobradomaroki,total) "
                                   "values (") +
                        valores.join(QLatin1Char(',')) + ")",
                    nullptr))
        return false;

    // The creator's row is born read, acknowledged and closed, so it does not count as open when
    // the activity is archived. It takes the deadline whether or not replicarPrazo is set.
    bool ok = InserirAndamento(numero, ApelidoUsuario, {"Inicio", "Lido", "ciente", "Fim", "prazo", "Andamento"},
                               {agora, agora, agora, agora, prazo, ColocarAspas("<- Criador -> " + Crlf)});
    const QString prazoReplicado = d.replicarPrazo ? prazo : QStringLiteral("null");
    // The call stands before "&& ok" so that this row is written even if the previous insert
    // failed; the loop below does the same.
    ok = InserirAndamento(numero, d.responsavel, {"Inicio", "prazo", "Andamento"},
                          {agora, prazoReplicado, ColocarAspas("<- Responsável Atenção -> " + Crlf)}) &&
         ok;
    for (const QString &nome : d.seguidores) {
        // The responsible already has a row from the insert above. The comparison is exact, so a
        // name in other letter case counts as another person.
        if (nome == d.responsavel) continue;
        ok = InserirAndamento(numero, nome, {"Inicio", "prazo", "Andamento"},
                              {agora, prazoReplicado, ColocarAspas("<- Acompanhe -> " + Crlf)}) &&
             ok;
    }
    return ok;
}

int ContarAndamentos(const QString &tabelaAndamento, const QString &numero) {
    // The table name in the statement is one of two fixed words. A name other than andamhs, in any
    // letter case, counts in andamat.
    const QString tabela = tabelaAndamento.compare(QLatin1String("andamhs"), Qt::CaseInsensitive) == 0
                               ? QStringLiteral("andamhs")
                               : QStringLiteral("andamat");
    // Text that is not a number converts to 0, so a count that cannot be read looks the same as no
    // rows.
    return RetornaValorSql(QStringLiteral("select count(*) from ") + tabela + " where numero=" + ColocarAspas(numero),
                           nullptr)
        .toInt();
}

// Moves an activity from the open tables to the archive tables. It is refused with Pendente while
// a progress row is open; an activity without progress rows passes that test.
ResultadoArquivo ArquivarAtividade(const QString &numero) {
    const QString chave = ColocarAspas(numero);
    // An empty Fim is null or the zero date.
    const QString abertos = RetornaValorSql(
        QStringLiteral("select count(*) from andamat where numero=") + chave +
            " and (fim is null or fim<'1900-01-01')",
        nullptr);
    // A count yields a value even when no row matches, so an empty text means the query failed. It
    // must be tested before the conversion, which would turn it into 0 and let the archiving go
    // on.
    if (abertos.isEmpty()) return ResultadoArquivo::Falhou;
    if (abertos.toInt() > 0) return ResultadoArquivo::Pendente;

    LeDataServidor(nullptr);
    const QString agora = FormatarDataHoraSql(DataHoraServidorTexto);
    bool copiado = false;
    const bool ok = ExecutaTransacao(nullptr, [&] {
        // The highest recno of both archive tables is noted before copying. If the copy fails, the
        // deletes below remove just the rows of this number added since, and older archived rows
        // with the same number stay.
        const qint64 antesConcluid = MaiorRecno(QStringLiteral("concluid"));
        const qint64 antesAndamhs = MaiorRecno(QStringLiteral("andamhs"));
        // The columns are copied one to one except retornocliente, which takes the current server
        // time. Recno is left out, so the archived row does not keep its old one.
        copiado = ExecutaSql(QStringLiteral("insert into concluid (Numero,Empresa,Setor,Atendente,cliente,contato,"
                                            "sistema,versao,prioridade,responsavel,resumoproblema,problema,situacao,"
                                            "assunto,perfil,privado,Inicio,PrazoConclusao,Previsaoconclusao,"
                                            "retornocliente,fim,objeto,solucao,duracao,cobradomaroki,total) "
                                            "select Numero,Empresa,Setor,Atendente,cliente,contato,sistema,versao,"
                                            "prioridade,responsavel,resumoproblema,problema,situacao,assunto,perfil,"
                                            "privado,Inicio,PrazoConclusao,Previsaoconclusao,") +
                                 agora +
                                 ",fim,objeto,solucao,duracao,cobradomaroki,total from atendcli where numero=" + chave,
                             nullptr) &&
                  ExecutaSql(QStringLiteral("insert into andamhs (Atendente,Inicio,Lido,prazo,Fim,ciente,Andamento,"
                                            "Numero) select Atendente,Inicio,Lido,prazo,Fim,ciente,Andamento,Numero "
                                            "from andamat where numero=") +
                                 chave,
                             nullptr);
        if (!copiado) {
            // MyISAM keeps what ran: take back a half copy so the activity is not in both places.
            ExecutaSql(QStringLiteral("delete from concluid where numero=") + chave + " and recno>" +
                           QString::number(antesConcluid),
                       nullptr);
            ExecutaSql(QStringLiteral("delete from andamhs where numero=") + chave + " and recno>" +
                           QString::number(antesAndamhs),
                       nullptr);
            return false;
        }
        // Reached after both copies succeeded, so the originals are not removed before they exist
        // in the archive. The progress rows are deleted only if deleting the activity worked.
        return ExecutaSql(QStringLiteral("delete from atendcli where numero=") + chave, nullptr) &&
               ExecutaSql(QStringLiteral("delete from andamat where numero=") + chave, nullptr);
    });
    return ok ? ResultadoArquivo::Arquivada : ResultadoArquivo::Falhou;
}

// The entry is appended after a line break, or stands alone when the earlier text is blank, so a
// first comment does not begin with an empty line.
QString TextoComentario(const QString &anterior, const QString &usuario, const QString &agora, const QString &texto) {
    const QString cabeca = QStringLiteral(" <- Comentário -> ") + usuario + " - " + agora + ")" + Crlf + texto;
    return Aparar(anterior).isEmpty() ? cabeca : anterior + Crlf + cabeca;
}

// Records a new progress entry. With a responsible given, it first hands the activity over: his
// row, the author's note, the previous responsible's marks, then the activity itself. After that
// it reaches the participants one by one. The results of the writes are not reported to the
// caller.
void GravarAndamento(const EntradaAndamento &e) {
    LeDataServidor(nullptr);
    const QString agoraTexto = DataHoraServidorTexto;
    const QString agora = FormatarDataHoraSql(agoraTexto);
    const QDateTime prazoValor = ConverterTextoDataHora(e.prazo);
    // A date that parses but is not later than 01/01/1900 00:00 counts as no deadline, in line
    // with the test for empty dates in the SQL.
    const bool temPrazo = prazoValor.isValid() && prazoValor > QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    const QString prazo = temPrazo ? DataHoraOuNulo(e.prazo) : QString();
    // Typed text is stored as typed, quotes and percent signs included: the literal escapes them.
    const QString limpo = Aparar(e.texto);
    // The author is compared in capitals, so "Ana" and "ANA" are the same person in the tests
    // below.
    const QString eu = ConverterMaiusculas(ApelidoUsuario);
    const bool forward = !e.responsavel.isEmpty();

    if (forward) {
        const QString &r = e.responsavel;
        const Linha linha = LerLinha(e.numero, r, e.arquivo);
        if (linha.recno) {
            QStringList sets;
            // Clearing the marks makes a row already read appear as new again. An unread row needs
            // no reset.
            if (linha.lido) sets << "lido=null" << "ciente=null" << "fim=null";
            // Without a valid deadline the one stored in the row is kept.
            if (temPrazo) sets << "prazo=" + prazo;
            if (!linha.inicio) sets << "inicio=" + agora;
            sets << "andamento=" + ColocarAspas(linha.andamento + SeparadorAndamento() +
                                                 TextoOrigem(ApelidoUsuario, agoraTexto, true, e.texto));
            AtualizarLinha(linha.recno, sets, e.arquivo);
            // The author keeps a note of what he handed over.
            const bool marcado = std::any_of(e.participantes.begin(), e.participantes.end(),
                                             [&](const QString &p) { return ConverterMaiusculas(p) == eu; });
            // The note is left out when the author is the new responsible or is among the
            // participants, because his row then receives the text anyway.
            if (ConverterMaiusculas(r) != eu && !marcado) {
                ComentarNaMinhaLinha(e.numero, agoraTexto, limpo, 0, e.arquivo);
            }
        } else {
            // Someone who takes the activity himself gets a row already read and acknowledged; for
            // another person both marks are null, so that it shows as new.
            const bool euMesmo = ConverterMaiusculas(r) == eu;
            InserirAndamento(e.numero, r, {"Inicio", "Prazo", "Ciente", "Lido", "Andamento"},
                             {agora, temPrazo ? prazo : QStringLiteral("null"),
                              euMesmo ? agora : QStringLiteral("null"), euMesmo ? agora : QStringLiteral("null"),
                              ColocarAspas(TextoOrigem(ApelidoUsuario, agoraTexto, true, limpo))},
                             e.arquivo);
        }
        // The previous responsible's rows are closed.
        const QString anterior = QStringLiteral(" where numero=") + ColocarAspas(e.numero) +
                                 " and atendente=" + ColocarAspas(e.responsavelAnterior) + " and ";
        // One update per column, each limited to rows where that column is empty. Marks set
        // earlier keep their dates; a single update of all three would overwrite them.
        for (const char *c : {"lido", "fim", "ciente"})
            ExecutaSql(QStringLiteral("update ") + TabelaAndamentoView(e.arquivo) + " set " + c + "=" + agora + anterior +
                           Vazia.arg(c),
                       nullptr);
        // The sector changes together with the responsible, because it is derived from him. A
        // concluded activity keeps both.
        if (e.responsavelAnterior != r && !e.atividadeConcluida)
            ExecutaSql(QStringLiteral("update ") + TabelaAtividadeView(e.arquivo) + " set responsavel=" + ColocarAspas(r) +
                           ",setor=" + ColocarAspas(SetorDoUsuario(r)) + " where numero=" + ColocarAspas(e.numero),
                       nullptr);
    }

    for (const QString &p : e.participantes) {
        // His row was already written above; without this test he would get the same entry twice.
        if (forward && p == e.responsavel) continue;
        const Linha linha = LerLinha(e.numero, p, e.arquivo);
        // A person new to the activity gets a row without read, acknowledged or closed marks, so
        // it counts as unread.
        if (!linha.recno) {
            InserirAndamento(e.numero, p, {"Inicio", "Prazo", "Andamento"},
                             {agora, temPrazo ? prazo : QStringLiteral("null"),
                              ColocarAspas(TextoOrigem(ApelidoUsuario, agoraTexto, false, limpo))},
                             e.arquivo);
            continue;
        }
        QStringList sets;
        if (temPrazo) sets << "prazo=" + prazo;
        // Here a closed row is reopened even if it was not read, whereas the responsible's row
        // above is reset on the read mark alone.
        if (linha.lido || linha.fim) sets << "lido=null" << "ciente=null" << "fim=null";
        if (!linha.inicio) sets << "inicio=" + agora;
        sets << "andamento=" + ColocarAspas(linha.andamento + SeparadorAndamento() +
                                             TextoOrigem(ApelidoUsuario, agoraTexto, false, e.texto));
        AtualizarLinha(linha.recno, sets, e.arquivo);
    }
}

// Works on the open activities' table. A missing row or one already seen returns false before
// anything is written, so the seen line is not added a second time.
bool MarcarVisto(qint64 recno) {
    const Linha l = LerLinhaOnde(QStringLiteral("recno=") + QString::number(recno), false);
    if (!l.recno || l.lido) return false;
    LeDataServidor(nullptr);
    const QString visto = QStringLiteral("-- Visto --> ") + ApelidoUsuario + " - " + DataHoraServidorTexto + ")";
    const QString texto = Aparar(l.andamento).isEmpty() ? visto : l.andamento + Crlf + visto;
    // Guarded by the empty mark: a second station marking the same row at once writes nothing.
    return ExecutaSql(QStringLiteral("update andamat set lido=") + FormatarDataHoraSql(DataHoraServidorTexto) +
                          ",andamento=" + ColocarAspas(texto) + " where recno=" + QString::number(recno) + " and " +
                          Vazia.arg("lido"),
                      nullptr);
}

// Adds the text to the activity's description and to the rows of all its participants, the
// author's included.
bool GravarComplemento(const QString &numero, const QString &texto, bool arquivo) {
    LeDataServidor(nullptr);
    const QString c = Crlf + QStringLiteral(" <- Complemento -> ") + ApelidoUsuario + " - " + DataHoraServidorTexto +
                      ")" + Crlf + texto;
    const QString chave = ColocarAspas(numero);
    // Appended on the server, so that what another station wrote meanwhile stays.
    const bool atividade = ExecutaSql(QStringLiteral("update ") + TabelaAtividadeView(arquivo) +
                                          " set problema=concat(coalesce(problema,''),"  +
                                          ColocarAspas(Crlf + c) + ") where numero=" + chave,
                                      nullptr);
    // The rows become unread again, but fim is not touched, so a closed row stays closed. This
    // update runs even if the one on the activity failed.
    const bool linhas = ExecutaSql(QStringLiteral("update ") + TabelaAndamentoView(arquivo) +
                                       " set ciente=null,lido=null,andamento=concat(coalesce(andamento,'')," +
                                       ColocarAspas(c) + ") where numero=" + chave,
                                   nullptr);
    return atividade && linhas;
}

// Comments on one participant's row and reopens it, then leaves a copy in the author's own row. A
// recno without a row ends the call with nothing written.
void GravarComentario(qint64 recno, const QString &texto, const QString &novoPrazo, bool arquivo) {
    const Linha l = LerLinhaOnde(QStringLiteral("recno=") + QString::number(recno), arquivo);
    if (!l.recno) return;
    LeDataServidor(nullptr);
    const QString agoraTexto = DataHoraServidorTexto;
    const QString agora = FormatarDataHoraSql(agoraTexto);
    const QString limpo = Aparar(texto);
    QStringList sets{"andamento=" + ColocarAspas(TextoComentario(l.andamento, ApelidoUsuario, agoraTexto, limpo))};
    // The start moves to now if the row had been read; an unread row keeps its start. This relies
    // on the flags read before the marks are cleared below.
    if (l.lido) sets << "inicio=" + agora;
    sets << "lido=null" << "ciente=null" << "fim=null";
    // An invalid or empty deadline leaves the stored one as it is, instead of writing null over
    // it.
    if (ConverterTextoDataHora(novoPrazo).isValid()) sets << "prazo=" + DataHoraOuNulo(novoPrazo);
    AtualizarLinha(l.recno, sets, arquivo);

    // Passing the recno just written keeps the comment from being added twice when the author
    // comments on his own row. The activity number comes from the row, since the caller gave its
    // recno alone.
    ComentarNaMinhaLinha(l.numero, agoraTexto, limpo, l.recno, arquivo);
}

// Gives an activity without progress rows a first one, already read and closed, so that it does
// not hold up archiving. If rows exist it returns true and writes nothing, so a repeated call adds
// no second row.
bool GravarCriacaoSemAndamento(const QString &numero, const QString &criador) {
    if (ContarAndamentos(QStringLiteral("andamat"), numero) > 0) return true;
    LeDataServidor(nullptr);
    const QString agora = FormatarDataHoraSql(DataHoraServidorTexto);
    return InserirAndamento(numero, criador, {"Inicio", "Lido", "Fim", "Andamento"},
                            {agora, agora, agora, ColocarAspas(QStringLiteral("<- Criação -> \r"))});
}

}  // namespace zv
