#pragma once
// Writing activities: a new activity with its participants' progress rows, the archive of a
// returned activity whose rows are all finished, the creation row of an activity left without
// rows, and the delete of an activity without rows. No window: the organizer's handlers call
// these after their checks.
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zv {

struct NovaAtividade {
    QString cliente, contato, sistema, versao, assunto, perfil, prioridade, responsavel;
    QString atividade;   // the activity name (resumoproblema)
    QString descricao;   // the description (problema)
    QString prazo;       // "dd/mm/yyyy hh:mm"
    QString valor;       // "1.234,56"
    QString documento;   // linked document; the entry panel leaves it empty
    QString situacao;
    bool privado = false;
    QStringList seguidores;  // ticked names; the responsible among them gets no extra row
    bool replicarPrazo = false;  // network option parlivoreplicarprazo
};

// Writes the activity numbered `numero` and its rows: the creator's (finished), the
// responsible's and one per follower. No row is written when the activity's insert failed.
bool CriarAtividade(const NovaAtividade &dados, const QString &numero);

enum class ResultadoArquivo { Arquivada, Pendente, Falhou };

// The archive of a returned activity: when no progress row of the number is unfinished, the
// activity is copied to concluid and its rows to andamhs, and only after both copies
// succeeded are the live rows deleted.
ResultadoArquivo ArquivarAtividade(const QString &numero);

// The creation row of an open activity that has no progress rows; true when it had rows or
// the row was written.
bool GravarCriacaoSemAndamento(const QString &numero, const QString &criador);

// Number of progress rows of the activity in the table given ("andamat" or "andamhs").
int ContarAndamentos(const QString &tabelaAndamento, const QString &numero);

// A progress entry of the organizer's entry panel: to the ticked participants and, in a
// forward, to the new responsible, who then takes over the activity.
struct EntradaAndamento {
    QString numero;
    QString texto;       // as typed
    QString prazo;       // "dd/mm/yyyy hh:mm"; anything else is no deadline
    QString responsavel; // the new responsible of a forward; empty for a plain entry
    QString responsavelAnterior;  // the activity's responsible before the forward
    bool atividadeConcluida = false;  // the activity's Fim is set
    QStringList participantes;  // ticked names
    bool arquivo = false;  // the activity is in the archive: its rows are in andamhs, itself in concluid
};
void GravarAndamento(const EntradaAndamento &entrada);

// The seen mark of the user's own row (by recno): Lido and the "-- Visto -->" line, only while
// the row is unseen; true when it was marked now.
bool MarcarVisto(qint64 recno);

// A complement of the activity's description (text as typed): appended to the description
// and to every progress row, whose Lido and Ciente are emptied (Fim kept).
// In the archive the archived activity and its rows are the ones written.
bool GravarComplemento(const QString &numero, const QString &texto, bool arquivo = false);

// A comment on one progress row (by recno), which reopens it; a novoPrazo that is a date-time
// becomes its deadline. The author's own row of the activity gets the comment too.
// `arquivo`: the row and the author's own row are those of andamhs.
void GravarComentario(qint64 recno, const QString &texto, const QString &novoPrazo, bool arquivo = false);

// The log texts of a progress entry (CR LF between lines).
QString TextoOrigem(const QString &usuario, const QString &agora, bool responsavel, const QString &texto);
QString SeparadorAndamento();  // CR LF, one blank and 44 hyphens, CR LF
// A comment appended to a row's log (the old text first only when it holds something).
QString TextoComentario(const QString &anterior, const QString &usuario, const QString &agora, const QString &texto);  // CR LF, one blank and 44 hyphens, CR LF

}  // namespace zv
