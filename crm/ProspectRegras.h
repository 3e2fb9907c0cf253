#pragma once
// The prospects (table clipot) without their window: the list filter, the save checks that
// the window and the text import share, the delete guard, the rename carried to visits and
// quotes, the stand-by copy and the mass generation of activities.
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace zv {

// ---- Filter ----
struct CriteriosProspect {
    QString fantasia, tipocli, nome, midia, contato, indicador, observacao, cpf, empresa, planosaude, email, cgc,
        bairro, vendedor, atividade, cidade, uf;
    QString inclusaoInicio, inclusaoFim;          // "dd/mm/yyyy hh:mm" as typed
    QString pessoa;                               // "", "Física" or "Juridica"
    QString aniversarioInicio, aniversarioFim;    // "dd/mm" as typed
    bool vendedorExato = false;                   // a user restricted to the own prospects
};
struct FiltroProspect {
    QString texto;      // " where ..." or empty
    QString descricao;  // "(Nome=abc)(Cidade=xyz)"
};
FiltroProspect MontarFiltroProspect(const CriteriosProspect &c);
// One "Aniversario='dd/mm'" term per day of the range (31 days counted in every month); none
// when either end holds a blank or is not a day and month.
QStringList TermosAniversario(const QString &inicio, const QString &fim);
// The condition of a user who sees only the own prospects.
QString FiltroVendedorRestrito(const QString &nomeUsuario);

// ---- Save checks ----
// A refusal: the column whose control takes the focus and the text to show (already with the
// nickname). `mostrada`: the check showed its own message.
struct RecusaProspect {
    QString campo, texto;
    bool mostrada = false;
};
// Checks of a prospect before it is written, in their order; `valor` gives a column's trimmed
// text. `recno` is the row's own key (empty for a new row).
std::optional<RecusaProspect> ChecarProspect(const std::function<QString(const QString &)> &valor,
                                            const QString &recno);
// Trade name of another prospect (recno other than `recno`) holding the value in the column.
QString OutroProspectCom(const QString &coluna, const QString &valor, const QString &recno);

// ---- Delete and rename ----
// Why the prospect may not be deleted (empty when it may): a sale or service order names it
// and no customer has its trade name.
QString MotivoNaoExcluirProspect(const QString &fantasia);
// Deletes the row when the guard still holds at the moment of the delete; false otherwise.
bool ExcluirProspect(const QString &recno, const QString &fantasia);
// The open visits and the quotes of the old name go to the new one.
bool RenomearProspect(const QString &antigo, const QString &novo);

// ---- Operations ----
// "dd/mm/yyyy 17:00:00": `prazo` whole days after the date, 3 when it is not a number above 0.
QString PrazoProspeccao(const QDate &servidor, const QString &prazo);
// Import line: the trade name before the first ";" (60 characters) and the phone after it
// (40). nullopt for a line without ";".
struct LinhaProspect {
    QString fantasia, fone;
};
std::optional<LinhaProspect> DividirLinhaProspect(const QString &linha);

// One activity per prospect of the filter (" where ..." or empty) that has none with this
// summary. `processando` is told each trade name. Returns how many were opened.
int GerarAtividadesProspect(const QString &nomeAtividade, const QString &filtro,
                            const std::function<void(const QString &)> &processando = {});

// The prospect copied to clistdby (the columns the stand-by keeps); false when not written.
bool GravarStandBy(const QString &recno);

struct ResultadoImportacaoProspect {
    int importados = 0;
    QStringList recusadas;  // "line n: reason"
};
// Imports "trade name;phone" lines with the chosen line of business and seller; each line
// goes through the save checks. `processando` is told "n - trade name".
ResultadoImportacaoProspect ImportarProspects(const QStringList &linhas, const QString &atividade,
                                              const QString &vendedor,
                                              const std::function<void(const QString &)> &processando = {});

}  // namespace zv
