/*
 * Records an activity in atendcli and its steps in andamat. AbrirAtendimento first settles who is
 * responsible, from the argument, the kind in icatividade or a default, then takes the server's
 * time, replaces a person who is away, and inserts the activity followed by the steps. LerUsuario
 * and IdSetor supply absences and sectors for the responsible and the followers alike. The inserts
 * run one after another, and a step that fails does not stop the ones after it.
 */
#include "core/atendimento.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

#include <QtSql/QSqlQuery>

namespace zv {

namespace {

const QString PadraoNovo = QStringLiteral("VARLEDO");       // the responsible of a kind without one
const QString PadraoAusente = QStringLiteral("Varledo");    // stands in for a dismissed or absent one

// The defaults also stand for a user that is not found or cannot be read: no sector, and not away.
struct Usuario {
    QString setor;
    bool fora = false;  // dismissed, or away on the day
};

// The nickname is compared with "=" whatever it holds: a "%" in a typed name is no pattern.
Usuario LerUsuario(ConexaoBanco *rede, const QString &apelido, const QDate &hoje) {
    Usuario u;
    QSqlQuery q;
    if (!AbreSql(q, rede,
                 QStringLiteral("select setor,parlivoiniciodesativar,parlivofimdesativar,demissao from vendedor "
                                "where apelido=") +
                     ColocarAspas(apelido) + " limit 0,1") ||
        !q.next())
        return u;
    u.setor = TextoValorSql(q.value(0));
    const QDate inicio = ConverterTextoData(TextoValorSql(q.value(1)));
    const QDate fim = ConverterTextoData(TextoValorSql(q.value(2)));
    // Both ends count: away from the 10th to the 20th means absent on the 20th and back on the
    // 21st. A missing or unreadable date on either side, or no current day, means not absent.
    const bool ausente = inicio.isValid() && fim.isValid() && hoje.isValid() && inicio <= hoje && hoje <= fim;
    // Any text in demissao counts as dismissed, whatever the day.
    u.fora = !TextoValorSql(q.value(3)).isEmpty() || ausente;
    return u;
}

// The sector's recno as an SQL value; null when the sector is not registered.
QString IdSetor(ConexaoBanco *rede, const QString &setor) {
    QSqlQuery q;
    if (AbreSql(q, rede, QStringLiteral("select recno from setor where descricao=") + ColocarAspas(setor) +
                             " limit 0,1") &&
        q.next() && !q.value(0).isNull())
        return QString::number(q.value(0).toLongLong());
    // Goes into the insert unquoted, so it becomes SQL NULL; a failed query ends here too.
    return QStringLiteral("null");
}

// idSetor, agora and prazo must arrive as finished SQL values, since they are joined in unquoted;
// the other texts are quoted here. The sector's id fills both setor and id_setor.
bool InserirPasso(ConexaoBanco *rede, const QString &tipo, const QString &idSetor, const QString &numero,
                  const QString &atendente, const QString &agora, const QString &prazo, const QString &texto,
                  bool mostrarMensagem) {
    return ExecutaSql(QStringLiteral("insert into andamat (tipo,setor,id_setor,numero,atendenteorigem,atendente,inicio,"
                                     "prazo,Andamento) VALUES (") +
                          QStringList{ColocarAspas(tipo), idSetor, idSetor, ColocarAspas(numero),
                                      ColocarAspas(ApelidoUsuario), ColocarAspas(atendente), agora, prazo,
                                      ColocarAspas(texto)}
                              .join(QLatin1Char(',')) +
                          ")",
                      rede, mostrarMensagem);
}

}  // namespace

QString SetorDoUsuario(const QString &apelido) {
    if (!ZvDb) return {};
    // No day is needed for the sector alone; the invalid date just switches the absence test off.
    return LerUsuario(&ZvDb->Rede, apelido, QDate()).setor;
}

void AbrirAtendimento(const QString &numero, const QString &atividade, const QString &prioridade,
                      const QString &sistema, const QString &versao, const QString &cliente,
                      const QString &contato, const QString &problema, const QString &objeto,
                      const QString &prazo, const QString &atendente, const QString &responsavelDado,
                      const QString &total, const QString &empresa) {
    if (!ZvDb) return;
    ConexaoBanco *rede = &ZvDb->Rede;
    QStringList seguidores;

    // The kind: its responsible and its followers; an unknown kind is recorded.
    QString responsavel = responsavelDado;
    QSqlQuery tipo;
    const bool achou = AbreSql(tipo, rede,
                               QStringLiteral("select responsavel,acompanhamento from icatividade where nomeatividade=") +
                                   ColocarAspas(atividade) + " limit 0,1") &&
                       tipo.next();
    // Followers are stored one per line, and are read even when the caller named the responsible.
    if (achou) seguidores = TextoValorSql(tipo.value(1)).split(QLatin1Char('\n'));
    // A responsible named by the caller wins over the kind's, and then an unknown kind is not
    // inserted either.
    if (Aparar(responsavelDado).isEmpty()) {
        if (achou)
            responsavel = TextoValorSql(tipo.value(0));
        else
            ExecutaSql(QStringLiteral("insert into icatividade (nomeatividade,responsavel) VALUES (") +
                           ColocarAspas(atividade) + "," + ColocarAspas(PadraoNovo) + ")",
                       rede);
        if (Aparar(responsavel).isEmpty()) responsavel = PadraoNovo;
    }

    // Comes before DataServidor and DataHoraServidorTexto are read, so the absence test and the
    // start time rest on the same reading of the clock.
    LeDataServidor(rede);
    const QDate hoje = DataServidor;
    const QString agora = FormatarDataHoraSql(DataHoraServidorTexto);
    const QString prazoSql = FormatarDataHoraSql(prazo);

    // The sector stays the one of the responsible first named, even when "Varledo" takes over.
    const Usuario dono = LerUsuario(rede, responsavel, hoje);
    if (dono.fora) responsavel = PadraoAusente;
    const QString setor = dono.setor.isEmpty() ? QStringLiteral("Indefinido") : dono.setor;
    const QString idSetor = IdSetor(rede, setor);

    const QString valor = ConverterRealSql(ConverterTextoReal(total));
    // Follows the column list of the insert below, value by value; agora and prazoSql are already
    // SQL and stay unquoted.
    const QStringList valores{
        ColocarAspas(empresa.isEmpty() ? EmpresaAtual : empresa),
        ColocarAspas(setor),
        ColocarAspas(numero),
        agora,
        ColocarAspas(atendente.isEmpty() ? ApelidoUsuario : atendente),
        ColocarAspas(Aparar(atividade)),
        ColocarAspas(prioridade),
        ColocarAspas(Aparar(sistema)),
        ColocarAspas(Aparar(versao)),
        ColocarAspas(Aparar(cliente)),
        ColocarAspas(Aparar(contato)),
        ColocarAspas(Aparar(problema)),
        ColocarAspas(responsavel),
        ColocarAspas(Aparar(objeto)),
        prazoSql,
        ColocarAspas(QStringLiteral("1")),
        ColocarAspas(valor),
    };
    // Steps of an activity that is not there would point at nothing.
    if (!ExecutaSql(QStringLiteral("insert into atendcli (empresa,Setor,numero,inicio,atendente,resumoproblema,"
                                   "prioridade,sistema,versao,cliente,contato,problema,responsavel,objeto,"
                                   "PrazoConclusao,cobradomaroki,total) VALUES (") +
                        valores.join(QLatin1Char(',')) + ")",
                    rede))
        return;

    const QString texto = QStringLiteral("<- Resolva ->\r\n") + Aparar(atividade);
    // The responsible gets two rows with the same text, one of tipo R and one of tipo S.
    for (const QString &passo : {QStringLiteral("R"), QStringLiteral("S")})
        InserirPasso(rede, passo, idSetor, numero, responsavel, agora, prazoSql, texto, true);

    const QString chaveResponsavel = ConverterMaiusculas(responsavel);
    const QString acompanhe = QStringLiteral("<- Acompanhe ->\r\n") + Aparar(atividade);
    for (const QString &linha : seguidores) {
        const QString seguidor = Aparar(linha);
        // Letter case is ignored, so a follower stored as "VARLEDO" is skipped when "Varledo" took
        // over; the responsible gets no follower step on top of the other two.
        if (seguidor.isEmpty() || ConverterMaiusculas(seguidor) == chaveResponsavel) continue;
        const Usuario u = LerUsuario(rede, seguidor, hoje);
        if (u.fora) continue;
        // An unknown follower still gets a step, as LerUsuario reports it as present; failures
        // here show no message.
        InserirPasso(rede, QStringLiteral("A"), IdSetor(rede, u.setor), numero, seguidor, agora, prazoSql, acompanhe,
                     false);
    }
}

}  // namespace zv
