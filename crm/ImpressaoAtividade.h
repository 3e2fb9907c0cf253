#pragma once
// Printing from the organizer: the three listings of the activities the current filter shows,
// and the two-copy service note of the selected activity.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace zv {

class FonteDataset;
class TGenerico01;
class TParlivoOrganizerGestaoAtividade;
class TZvNotaServico;
namespace sql {
class Dataset;
}

// The print choices, in the order of the list.
QStringList TiposImpressaoAtividade();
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

// "&Preview": the print panel and the chosen print.
void BtPreviewClick(TParlivoOrganizerGestaoAtividade *form);

}  // namespace zv
