/*
 * Turns the criteria of the activity panel into SQL text, a caption and a readable summary,
 * without running any query. The simple criteria pass one after another through a small builder
 * that joins conditions with "and" and extends the three texts of the result together. The
 * progress state is built apart as a join with its own "where". The last step puts join,
 * conditions, order and limit together, so the conditions gathered before it must not carry a
 * "where" of their own.
 */
#include "crm/FiltroAtividade.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"

namespace zv {

QString TabelaAtividadeView(bool arquivo) { return arquivo ? QStringLiteral("concluid") : QStringLiteral("atendcli"); }
QString TabelaAndamentoView(bool arquivo) { return arquivo ? QStringLiteral("andamhs") : QStringLiteral("andamat"); }
QString TabelaAnexoView(bool arquivo) {
    return arquivo ? QStringLiteral("concluidanexo") : QStringLiteral("atendclianexo");
}

// One arg call fills both places: for "prazoconclusao" the result is "(prazoconclusao is not null
// and prazoconclusao<>'0000-00-00 00:00:00')". The outer parentheses let callers join it to other
// conditions.
QString DataPreenchidaSql(const QString &coluna) {
    return QStringLiteral("(%1 is not null and %1<>'0000-00-00 00:00:00')").arg(coluna);
}

namespace {

bool Preenchido(const QString &texto) { return !Aparar(texto).isEmpty(); }

// A typed date counts when its day is a number other than 0.
bool DataInformada(const QString &texto) { return ConverterTextoInteiro(texto.left(2)) != 0; }

// Prefix match. The wildcard is added after EscaparLike has treated the typed value, so it keeps
// its meaning as a wildcard, and the quotes go around the finished pattern.
QString Comeca(const QString &valor) { return ColocarAspas(EscaparLike(valor) + QLatin1Char('%')); }
QString Contem(const QString &valor) {
    return ColocarAspas(QLatin1Char('%') + EscaparLike(valor) + QLatin1Char('%'));
}

// Writes straight into the result it was given, so that result must outlive it. Later code may
// still append to the same fields directly, as the criteria without a typed value do.
class Montagem {
public:
    Montagem(ResultadoFiltroAtividade &f) : m_f(f) {}

    // Puts " and " before each condition but the first. A condition with an "or" at its top level
    // must bring its own parentheses, or it would bind wrongly to its neighbours.
    void Condicao(const QString &condicao) {
        if (!m_f.Clausula.isEmpty()) m_f.Clausula += QStringLiteral(" and ");
        m_f.Clausula += condicao;
    }
    // One criterion: its condition, its bracketed description and its words.
    void Criterio(const QString &condicao, const QString &descricao, const QString &rotulo,
                  const QString &valor) {
        Condicao(condicao);
        m_f.Descricao += QLatin1Char('[') + descricao + valor + QLatin1Char(']');
        m_f.Texto += QStringLiteral(" (") + rotulo + valor + QLatin1Char(')');
    }

private:
    ResultadoFiltroAtividade &m_f;
};

}  // namespace

// Works in a fixed order: privacy, typed texts, dates, check boxes, progress state, assembly. That
// order is also the order of the words in the caption. For a supervisor who fills in just Cliente
// with "Ana", the clause becomes " where Cliente like", the quoted pattern Ana% and " order by
// inicio desc".
ResultadoFiltroAtividade MontarFiltroAtividade(const CriteriosAtividade &c, const ContextoFiltroAtividade &x) {
    ResultadoFiltroAtividade f;
    Montagem m(f);
    const QString t = TabelaAtividadeView(x.Arquivo), a = TabelaAndamentoView(x.Arquivo);
    const QString u = ColocarAspas(x.Usuario);
    const QString agora = FormatarDataHoraSql(x.Agora);

    // Private activities of other users stay hidden, whatever the criteria.
    if (!x.Supervisor)
        m.Condicao(QStringLiteral("(Privado is null or Privado='' or Privado='F' or (Privado='T' and (") + t +
                   QStringLiteral(".Atendente=") + u + QStringLiteral(" or Responsavel=") + u + QStringLiteral(")))"));

    // A row of the criteria tables below. It refers to the caller's text instead of copying it, so
    // a row must not be kept after the criteria are gone.
    struct Texto {
        const QString &valor;
        QString condicao;  // "%1" is the literal
        const char *descricao, *rotulo;
        // With neither flag the value is matched as a prefix; igual is tested first and wins over
        // contem.
        bool contem = false, igual = false;
    };
    // Recno and Versao must be equal to the typed value and Numero may hold it anywhere; the
    // others match from their start. A column that takes the table name in front stays unambiguous
    // when the progress table is joined, since that table has columns such as Numero and Atendente
    // too.
    const Texto textos[] = {
        {c.Recno, t + QStringLiteral(".Recno=%1"), "Recno = ", "Recno=", false, true},
        {c.Cliente, QStringLiteral("Cliente like %1"), "Cliente = ", "Cliente="},
        {c.Contato, QStringLiteral("Contato like %1"), "Contato = ", "Contato="},
        {c.Documento, QStringLiteral("objeto like %1"), "Documento = ", "Documento="},
        {c.Prioridade, QStringLiteral("prioridade like %1"), "Prioridade = ", "Prioridade="},
        {c.Versao, QStringLiteral("Versao=%1"), "Versão = ", "Versão=", false, true},
        {c.Numero, t + QStringLiteral(".Numero like %1"), "Número = ", "Número=", true},
    };
    // A blank value adds nothing, and the trimmed value serves both the SQL and the words shown.
    // The literal goes in with a single arg call, so a "%1" typed by the user is not replaced in
    // turn.
    const auto aplicar = [&m](const Texto &e) {
        if (!Preenchido(e.valor)) return;
        const QString v = Aparar(e.valor);
        const QString literal = e.igual ? ColocarAspas(v) : e.contem ? Contem(v) : Comeca(v);
        m.Criterio(e.condicao.arg(literal), QString::fromUtf8(e.descricao), QString::fromUtf8(e.rotulo), v);
    };
    for (const Texto &e : textos) aplicar(e);
    aplicar({c.Operador, t + QStringLiteral(".Atendente like %1"), "Criador = ", "Criador="});
    if (Preenchido(c.Aviso)) {
        // The value is converted to a number and written in SQL form, so it needs no quotes here.
        // The caption and the listing show it as it was typed.
        const QString v = Aparar(c.Aviso);
        m.Criterio(t + QStringLiteral(".cobradomaroki>=") + ConverterRealSql(ConverterTextoReal(v)),
                   QStringLiteral("Avisos >= "), QStringLiteral("Avisos="), v);
    }
    const Texto depois[] = {
        {c.Tecnico, QStringLiteral("Responsavel like %1"), "Responsável = ", "Responsável="},
        {c.ResumoProblema, QStringLiteral("ResumoProblema like %1"), "Atividade = ", "Atividade="},
        {c.Assunto, QStringLiteral("Assunto like %1"), "Assunto = ", "Assunto="},
        {c.Sistema, QStringLiteral("Sistema like %1"), "Sistema = ", "Sistema="},
    };
    for (const Texto &e : depois) aplicar(e);

    // A date bound: the column and operator form the condition, and hora is the time added to the
    // typed day.
    struct Data {
        const QString &valor;
        const char *coluna, *operador, *hora, *descricao, *rotulo;
    };
    // The typed day 05/03/2024 becomes 05/03/2024 00:00:01 as a start bound and 05/03/2024
    // 23:59:01 as an end bound. Start and end are independent, so a range may be open on either
    // side.
    const Data datas[] = {
        {c.InicioAbertura, "Inicio", ">=", " 00:00:01", "Abertura >= ", "Abertura>="},
        {c.FimAbertura, "Inicio", "<=", " 23:59:01", "Abertura <= ", "Abertura<="},
        {c.InicioConclusao, "fim", ">=", " 00:00:01", "Conclusão >= ", "Conclusão>="},
        {c.FimConclusao, "fim", "<=", " 23:59:01", "Conclusão <= ", "Conclusão<="},
        {c.InicioPrazo, "prazoconclusao", ">=", " 00:00:01", "Prazo >= ", "Prazo>="},
        {c.FimPrazo, "prazoconclusao", "<=", " 23:59:01", "Prazo <= ", "Prazo<="},
    };
    for (const Data &d : datas) {
        if (!DataInformada(d.valor)) continue;
        // The caption shows the day alone; the time added for the comparison stays out of it.
        const QString data = Aparar(d.valor);
        m.Criterio(t + QLatin1Char('.') + QLatin1String(d.coluna) + QLatin1String(d.operador) +
                       FormatarDataHoraSql(data + QLatin1String(d.hora)),
                   QString::fromUtf8(d.descricao), QString::fromUtf8(d.rotulo), data);
    }
    aplicar({c.Setor, t + QStringLiteral(".setor like %1"), "Setor = ", "Setor="});
    aplicar({c.Empresa, QStringLiteral("empresa like %1"), "Empresa = ", "Empresa="});
    if (c.Atraso) {
        // An empty deadline is no deadline: such an activity is never late.
        m.Condicao(QStringLiteral("prazoconclusao<") + agora + QStringLiteral(" and ") +
                   DataPreenchidaSql(QStringLiteral("prazoconclusao")));
        // There is no typed value to show, so the words are added here instead of through
        // Criterio.
        f.Descricao += QStringLiteral("[Atrasado]");
        f.Texto += QStringLiteral(" (Atrasado)");
    }
    if (c.NaoConcluido) {
        // The "or" needs these parentheses, because the condition is joined to the others with
        // "and".
        m.Condicao(QStringLiteral("(") + t + QStringLiteral(".fim='' or ") + t + QStringLiteral(".fim is null)"));
        f.Descricao += QStringLiteral("[Não Concluído]");
        f.Texto += QStringLiteral(" (Não Concluído)");
    }

    // The progress state: a join with the progress table, kept apart from the clause.
    QString juncao;
    // Ties a progress row to its activity. It is part of the state conditions because the join for
    // a follow-up user matches on the user alone; without it, every activity would pair with all
    // of that user's rows.
    const QString numeros = t + QStringLiteral(".numero=") + a + QStringLiteral(".numero");
    // Pending conclusion: the activity has retornocliente filled, and the progress row has been
    // read but has no fim.
    const QString pendente = t + QStringLiteral(".retornocliente is not null and ") + t +
                             QStringLiteral(".retornocliente<>'' and ") + numeros + QStringLiteral(" and ") + a +
                             QStringLiteral(".lido is not null and (") + a + QStringLiteral(".fim is null or ") + a +
                             QStringLiteral(".fim='')");
    // The privacy test as text beginning with " and ", to be placed right after the join's own
    // condition. With participante, the test also looks at the Atendente of the joined progress
    // row.
    const auto privacidade = [&](bool participante) {
        return QStringLiteral(" and (Privado is null or Privado='' or Privado='F' or (Privado='T' and (") + t +
               QStringLiteral(".Atendente=") + u + QStringLiteral(" or Responsavel=") + u +
               (participante ? QStringLiteral(" or ") + a + QStringLiteral(".Atendente=") + u : QString()) +
               QStringLiteral(")))");
    };
    using E = EstadoAcompanhamento;
    const QString acompanhante = Aparar(c.Acompanhamento);
    // These three states are not applied to the archive. With a follow-up user given there,
    // neither branch below runs, so no join is made and the follow-up user has no effect.
    const bool soAberta = c.Estado == E::NaoConcluido || c.Estado == E::NaoVisto || c.Estado == E::NaoCiente;
    if (!acompanhante.isEmpty() && !(soAberta && x.Arquivo)) {
        juncao = QStringLiteral(" inner join ") + a + QStringLiteral(" on ") + a + QStringLiteral(".atendente=") +
                 ColocarAspas(acompanhante) + QStringLiteral(" where ");
        QString condicao, descricao;
        // The defaults suit the states about reading and closing; the last two cases change them.
        bool privada = !x.Supervisor, alertas = true, participante = true;
        switch (c.Estado) {
        case E::NaoConcluido:
            condicao = QStringLiteral("(") + numeros + QStringLiteral(" and ") + a + QStringLiteral(".fim is null)");
            descricao = QStringLiteral("[Acompanhamento não concluído = ");
            break;
        case E::NaoVisto:
            condicao = QStringLiteral("(") + numeros + QStringLiteral(" and ") + a + QStringLiteral(".lido is null)");
            descricao = QStringLiteral("[Acompanhamento não visto = ");
            break;
        case E::NaoCiente:
            condicao = QStringLiteral("(") + numeros + QStringLiteral(" and ") + a + QStringLiteral(".ciente is null)");
            descricao = QStringLiteral("[Acompanhamento não ciente = ");
            break;
        case E::Concluido:
            condicao = QStringLiteral("(") + numeros + QStringLiteral(" and ") + a +
                       QStringLiteral(".fim is not null)");
            descricao = QStringLiteral("[Acompanhamento concluído = ");
            break;
        // The alert dates are not used for this state, and its privacy test leaves out the joined
        // row's Atendente.
        case E::PendenteConclusao:
            condicao = QStringLiteral("(") + pendente + QStringLiteral(")");
            descricao = QStringLiteral("[Acompanhamento Pendente Concluir = ");
            alertas = false;
            participante = false;
            break;
        // Without a state, the rows of the follow-up user are taken whatever their marks. The
        // privacy test is added here for a supervisor too. The description gets the name twice,
        // since the line after the switch appends it once more with the closing bracket.
        case E::Nenhum:
            condicao = QStringLiteral("(") + numeros + QStringLiteral(")");
            descricao = QStringLiteral("[Acompanhamento Pendente Concluir = ") + acompanhante +
                        QStringLiteral("][Responsável  = ");
            alertas = false;
            privada = true;
            break;
        }
        juncao += condicao;
        if (privada) juncao += privacidade(participante);
        f.Descricao += descricao + acompanhante + QLatin1Char(']');
        // The alert bounds carry their own time, so no hour is added as for the day bounds above.
        // They test the joined progress row, which is why they go into the join text and not into
        // the clause.
        if (alertas) {
            if (DataInformada(c.InicioAlerta)) {
                const QString v = Aparar(c.InicioAlerta);
                juncao += QStringLiteral(" and ") + a + QStringLiteral(".alerta>=") + FormatarDataHoraSql(v);
                f.Descricao += QStringLiteral("[Alerta>=") + v + QLatin1Char(']');
                f.Texto += QStringLiteral(" (Alerta>=") + v + QLatin1Char(')');
            }
            if (DataInformada(c.FimAlerta)) {
                const QString v = Aparar(c.FimAlerta);
                juncao += QStringLiteral(" and ") + a + QStringLiteral(".alerta<=") + FormatarDataHoraSql(v);
                f.Descricao += QStringLiteral("[Alerta<=") + v + QLatin1Char(']');
                f.Texto += QStringLiteral(" (Alerta<=") + v + QLatin1Char(')');
            }
        }
    } else if (acompanhante.isEmpty() && !x.Arquivo && c.Estado != E::Nenhum && c.Estado != E::NaoConcluido) {
        // Any participant in that state.
        QString condicao;
        // The branch condition has already ruled out Nenhum and NaoConcluido, so the default case
        // stands for one state. A new enum value would also land there.
        switch (c.Estado) {
        case E::NaoVisto:
            condicao = QStringLiteral("(") + a + QStringLiteral(".lido is null)");
            f.Descricao += QStringLiteral("[Não visto]");
            f.Texto += QStringLiteral(" (Não Visto)");
            break;
        case E::Concluido:
            condicao = QStringLiteral("(") + a + QStringLiteral(".fim is not null)");
            f.Descricao += QStringLiteral("[Concluído]");
            f.Texto += QStringLiteral(" (Concluído)");
            break;
        case E::NaoCiente:
            condicao = QStringLiteral("(") + a + QStringLiteral(".ciente is null)");
            f.Descricao += QStringLiteral("[Não Ciente]");
            f.Texto += QStringLiteral(" (Não Ciente)");
            break;
        default:  // PendenteConclusao
            condicao = QStringLiteral("(") + pendente + QStringLiteral(")");
            f.Descricao += QStringLiteral("[Pendente Concluir]");
            break;
        }
        // This join matches on the number, so an activity with three participants in the chosen
        // state yields three joined rows.
        juncao = QStringLiteral(" inner join ") + a + QStringLiteral(" on ") + a + QStringLiteral(".numero=") + t +
                 QStringLiteral(".numero where ") + condicao;
    }

    // Assembly. The clause is made of conditions only, so it takes its " where " here (a typed
    // value holding the word "where" must not stand in for it).
    const QString o50 = QStringLiteral(" order by inicio desc limit 0,50");
    const QString o = QStringLiteral(" order by inicio desc");
    // Kept aside because f.Clausula is overwritten next, and the conditions must come after the
    // join text.
    const QString clausula = f.Clausula;
    // The join already ends in a "where" part, so the conditions follow it with " and ". If there
    // are none and no limit is asked for, no order is added either.
    if (!juncao.isEmpty()) {
        f.Clausula = juncao;
        if (!clausula.isEmpty()) f.Clausula += QStringLiteral(" and ") + clausula;
        if (c.Filtrar50) f.Clausula += o50;
        else if (!clausula.isEmpty()) f.Clausula += o;
    } else if (c.Filtrar50) {
        // With no conditions the result is just the order and the limit. When neither limit nor
        // conditions exist, no branch runs and the clause stays empty.
        f.Clausula = (clausula.trimmed().isEmpty() ? clausula : QStringLiteral(" where ") + clausula) + o50;
    } else if (!clausula.trimmed().isEmpty()) {
        f.Clausula = QStringLiteral(" where ") + clausula + o;
    }
    return f;
}

}  // namespace zv
