#pragma once
// The activity organizer's filter: the criteria of its panel turned into the text that the
// tree of counts appends after the activity table (a where-clause, or a join with its own
// where), with the caption's description and the readable text of the listings. Unless the
// user is a supervisor the result always hides other users' private activities; typed values
// reach the SQL text only as escaped literals.
#include <QtCore/QString>

namespace zv {

// The progress state of the panel's radio group.
enum class EstadoAcompanhamento { Nenhum, NaoVisto, PendenteConclusao, NaoCiente, Concluido, NaoConcluido };

struct CriteriosAtividade {
    // Texts, taken when not blank after trimming.
    QString Recno, Cliente, Contato, Documento, Prioridade, Versao, Numero, Operador, Aviso,
        Tecnico, ResumoProblema, Assunto, Sistema, Setor, Empresa;
    // Dates "dd/mm/yyyy", taken when the day is a number other than 0.
    QString InicioAbertura, FimAbertura, InicioConclusao, FimConclusao, InicioPrazo, FimPrazo;
    // Date-times "dd/mm/yyyy hh:mm" of the alert group.
    QString InicioAlerta, FimAlerta;
    bool Atraso = false;        // "Atraso na Execução"
    bool NaoConcluido = false;  // "Não Concluído" check box
    bool Filtrar50 = false;     // "Exibir 50"
    QString Acompanhamento;     // the follow-up user
    EstadoAcompanhamento Estado = EstadoAcompanhamento::Nenhum;
};

// Where the filter runs: the view (open activities or the archive), the logged user and the
// server's now. The view names its tables: atendcli/andamat or concluid/andamhs.
struct ContextoFiltroAtividade {
    bool Arquivo = false;
    QString Usuario;         // nickname of the logged user
    bool Supervisor = false; // user type "SUPERVISOR"
    QString Agora;           // server date-time "dd/mm/yyyy hh:mm:ss"
};

struct ResultadoFiltroAtividade {
    QString Clausula;    // appended after the activity table; empty lists every row
    QString Descricao;   // shown in the window caption
    QString Texto;       // the criteria in words, for the listings
};

QString TabelaAtividadeView(bool arquivo);   // "atendcli" / "concluid"
QString TabelaAndamentoView(bool arquivo);   // "andamat" / "andamhs"
QString TabelaAnexoView(bool arquivo);       // "atendclianexo" / "concluidanexo"

ResultadoFiltroAtividade MontarFiltroAtividade(const CriteriosAtividade &criterios,
                                      const ContextoFiltroAtividade &contexto);

// SQL condition: the date-time column holds a date (not null and not the zero date).
QString DataPreenchidaSql(const QString &coluna);

}  // namespace zv
