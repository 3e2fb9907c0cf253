#pragma once
// Following an activity on the organizer: the progress grid's colours, duration and row text,
// the comment and complement panel, the alert panel, deleting one progress row, reopening a
// concluded activity and the payments page. The rules are plain functions a test calls; the
// panels do their writes in their "Siga".
#include "crm/GravacaoAtividade.h"
#include "platform/ui/zvform.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtGui/QColor>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zv {

class TParlivoOrganizerGestaoAtividade;

// ---- Grid colours ----
struct SituacaoCelula {
    bool lido = false, fim = false;   // the row's marks are filled
    bool minha = false;               // the user's own row (case-insensitive)
    bool selecionada = false;         // the selected, focused cell
    bool colunaResponsavel = false;   // the participant column
    bool criador = false, responsavel = false;  // the participant is the creator / responsible (as stored)
    bool filtro = false;              // the participant is the follow-up filter's name
};
enum class FiguraCelula { Nenhuma, Criador, Responsavel };
struct CoresCelula {
    QColor fundo, texto;
    FiguraCelula figura = FiguraCelula::Nenhuma;
};
CoresCelula CorCelulaAndamento(const SituacaoCelula &s);

// ---- Rules of a row ----
// The creator's original row: his participant (any case) with Inicio, Lido, Ciente and Fim equal.
bool EhLinhaCriacao(const QString &atendente, const QString &criador, const QVariant &inicio, const QVariant &lido,
                    const QVariant &ciente, const QVariant &fim);
// "Excluir" of the grid: the right parlivoexcluir, or the responsible or creator on an open row.
bool PodeExcluirAndamento(bool direitoExcluir, const QString &usuario, const QString &criador,
                          const QString &responsavel, bool fimLinha);
// "Tempo": from Inicio to Fim, or to now while the row is open; empty without Inicio.
QString TempoAndamento(const QDateTime &inicio, const QDateTime &fim, const QDateTime &agora);
// The row text of the left page: the description, 36 hyphens, the row's log.
QString TextoAndamentoRich(const QString &descricao, const QString &andamento);

// ---- Alert ----
// The date-time proposed: the deadline (midnight as 00:01), or now plus 3 days when it passed.
struct PropostaAlerta {
    QDateTime data;
    bool vencido = false;
};
PropostaAlerta ProporAlerta(const QDateTime &prazo, const QDateTime &agora);
// Why an alert is refused (the message after the nickname); empty when it is accepted.
QString RecusaAlerta(const QString &alerta, const QDateTime &agora, const QDateTime &prazoLinha,
                     const QDateTime &prazoAtividade);
// Writes the alert of the row (by recno), acknowledging it when it was not yet.
bool GravarAlerta(const QString &tabelaAndamento, qint64 recno, const QDateTime &alerta);

// ---- Other writes ----
bool ExcluirAndamento(const QString &tabelaAndamento, qint64 recno);
// Blanking the concluded date of an open activity reopens it.
bool ReabrirAtividade(qint64 recno);

// The comment panel: a comment on one progress row, or a complement of the description.
class TFrmComentarioAndamento : public ui::ZvForm {
    Q_OBJECT
public:
    TFrmComentarioAndamento(bool complemento, bool novoPrazo, const QString &participante, QWidget *parent = nullptr);

    QLabel *LbTitulo;
    QPlainTextEdit *DadosAndamento;
    QWidget *PnPrazoComentario;
    QLineEdit *EdNovoPrazo;
    QToolButton *ImNovoPrazo;
    QPushButton *SigaAndamento, *SaidaAndamento;

    QString Numero;     // the activity
    qint64 Recno = 0;   // the row commented
    bool Arquivo = false;  // the row and the activity are the archived ones
    // Writes the comment or the complement; true when written.
    bool SigaAndamentoClick();
};

// The alert panel of the user's own row.
class TFrmPrimeiroLembrete : public ui::ZvForm {
    Q_OBJECT
public:
    TFrmPrimeiroLembrete(const QString &titulo, QWidget *parent = nullptr);

    QLabel *LbTitulo, *LbAlerta;
    QLineEdit *AlertaData;
    QToolButton *ImAlerta;
    QPushButton *SigaPrevisaoAlerta, *SaidaPrevisaoAlerta;

    QString TabelaAndamento;
    qint64 Recno = 0;
    QDateTime PrazoLinha, PrazoAtividade;
    // Shows the proposal for the deadline given.
    void Propor(const QDateTime &prazo);
    // Checks and writes; true when written.
    bool SigaPrevisaoAlertaClick();
};

// ---- The organizer's follow-up handlers ----
void DbgAcompanhamentoDblClick(TParlivoOrganizerGestaoAtividade *form, const QString &coluna);
void DbAndamentoDblClick(TParlivoOrganizerGestaoAtividade *form);
void DbProblemaDblClick(TParlivoOrganizerGestaoAtividade *form);
void ExcluirAndamentoSelecionado(TParlivoOrganizerGestaoAtividade *form);
// A new current progress row: button states, the seen mark, the row text.
void ScrollAndamento(TParlivoOrganizerGestaoAtividade *form);
// The concluded date blanked on the "Prazos e Tempos" page.
void DbFimApagado(TParlivoOrganizerGestaoAtividade *form);
// The payments of the activity: recpag, else its history.
void MontaPagamento(TParlivoOrganizerGestaoAtividade *form);

// ---- Conclusion, return and capture ----
// The conclusion panel: the responsible's conclusion or the reactivation of his part.
class TFrmConclusaoAtividade : public ui::ZvForm {
    Q_OBJECT
public:
    TFrmConclusaoAtividade(TParlivoOrganizerGestaoAtividade *organizer, const QString &titulo);

    QLabel *LbConclusaoAtividade;
    QPlainTextEdit *DadosConclusao;
    QLineEdit *DBEdit4, *DbRetorno;  // the activity's concluded and returned dates
    QPushButton *SigaConclusao, *SaidaConclusao;
    // Checks, closes the row, saves the activity and archives it when returned; true when done.
    bool SigaConclusaoClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TParlivoOrganizerGestaoAtividade *m_organizer;
};

// The progress row's marks set to now where they are empty: Ciente and Fim, and Lido too when asked.
bool FecharLinhaAndamento(const QString &tabelaAndamento, qint64 recno, bool comLido);
// A receivable whose document begins with the ticket number.
bool TemPagamentoAtividade(const QString &numero);
// Why a conclusion by double click is refused (message text); empty when it is accepted.
QString RecusaConclusao(const QString &solucao, double total, bool temPagamento);
// The archive of a ticket whose rows are all finished: its dates filled where empty, then moved.
ResultadoArquivo ArquivarAtendimento(const QString &numero);
// The responsibility taken over by `usuario`: the previous responsible's row and the user's own
// row get the capture notice, all in one unit; in the archive only the responsible changes.
bool CapturarResponsabilidade(const QString &numero, const QString &anterior, const QString &usuario, bool arquivo);

// The organizer's handlers.
void ConclusaoAndamento(TParlivoOrganizerGestaoAtividade *form);  // "Conclusão" column of the grid
void DbConcluidoDblClick(TParlivoOrganizerGestaoAtividade *form);
// Return to the customer; doPainel when the click was on the conclusion panel's field.
void DbRetornoClienteDblClick(TParlivoOrganizerGestaoAtividade *form, TFrmConclusaoAtividade *painel = nullptr);
void BtCapturarClick(TParlivoOrganizerGestaoAtividade *form);

}  // namespace zv
