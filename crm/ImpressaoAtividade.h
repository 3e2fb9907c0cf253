#pragma once
// Printing from the organizer: the three listings of the activities the current filter shows.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace zv {

class FonteDataset;
class TGenerico01;
class TParlivoOrganizerGestaoAtividade;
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

// "&Preview": the print panel and the chosen print.
void BtPreviewClick(TParlivoOrganizerGestaoAtividade *form);

}  // namespace zv
