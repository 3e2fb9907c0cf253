#pragma once
// Printing from the organizer: the three listings of the activities the current filter shows,
// the two-copy service note of the selected activity and its external service order.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class QWidget;

namespace zv {

class FonteDataset;
class TGenerico01;
class TParlivoOrganizerGestaoAtividade;
class TZvNotaServico;
namespace sql {
class Dataset;
}

// The print choices, in the order of the list; the external service order only with its template.
QStringList TiposImpressaoAtividade(bool ordemExterna);
// The listing's query: the activities of the view's table under the current filter clause.
QString SqlListagemAtividade(const QString &tabela, const QString &filtro, bool comAssunto);

// A listing (0 to 2) of the activities the organizer's filter shows, filled and ready to print.
struct ListagemAtividade {
    std::unique_ptr<sql::Dataset> dados;
    std::unique_ptr<FonteDataset> fonte;
    TGenerico01 *relatorio = nullptr;  // owned by the organizer
    ListagemAtividade();
    ~ListagemAtividade();
};
bool MontarListagemAtividade(TParlivoOrganizerGestaoAtividade *form, int tipo, ListagemAtividade &listagem);

// The service note of one activity: both copies get the same values.
struct DadosNotaServico {
    QString cliente, criador, responsavel, prazo, numero, problema, solucao, total;
    QString contato, endereco, fone;  // from the customer register, else the prospects
};
// The selected activity's note values; false when no activity is loaded.
bool LerNotaServico(TParlivoOrganizerGestaoAtividade *form, DadosNotaServico &dados);
// Lays the two copies of the note out in the note form's report.
void MontarNotaServico(TZvNotaServico &nota, const DadosNotaServico &dados);

// The external service order's three datasets (customer, activity, its progress rows) in the
// template queries, also under the names the template reads; false when no activity is loaded.
bool AbrirOrdemServicoExterna(TParlivoOrganizerGestaoAtividade *form);
// Previews the template brevan.fr3 with them; `lista` gets the focus when there is no template.
void ImprimirOrdemServicoExterna(TParlivoOrganizerGestaoAtividade *form, QWidget *lista);

// "&Preview": the print panel and the chosen print.
void BtPreviewClick(TParlivoOrganizerGestaoAtividade *form);

}  // namespace zv
