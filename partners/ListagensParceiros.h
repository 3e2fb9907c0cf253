#pragma once
// What the partner registers print and export besides their grids: the e-mail list files and
// the rows of address labels.
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "platform/report/relatorio.h"

#include <array>
#include <memory>

class QWidget;

namespace zv {

// The e-mail list file for a typed name: only its base name, inside txt/ of the system
// folder, with ".txt" appended when the name holds none. Empty when no name remains.
QString ArquivoListaEmail(const QString &nome);
// One entry: the name, "<", the address and ">;".
QString EntradaListaEmail(const QString &nome, const QString &email);
// Writes the entries in Windows-1252, all on one line or one per line, replacing the file;
// a missing folder is made. False with the reason in `erro`.
bool GravarListaEmail(const QString &caminho, const QStringList &entradas, bool umPorLinha, QString &erro);

// Labels laid out in rows of `porLinha` labels (held to 1..6); the last row keeps its
// remaining places empty.
QList<QStringList> LinhasDeEtiquetas(const QStringList &etiquetas, int porLinha);

// The workstation's label layout (configgrl of the machine, first row): the seven measures in
// design units (screen pixels at 100 %), the paper in millimetres; empty counts as 0.
struct LayoutEtiqueta {
    int colunas = 0, altura = 0, comprimento = 0, distLat = 0, distAlt = 0, topo = 0, margem = 0;
    double alturaPapel = 0, larguraPapel = 0;
};
LayoutEtiqueta LerLayoutEtiqueta();

// Empties the machine's label work table and writes the rows (each label's lines separated by
// a carriage return). False with the reason when a statement fails.
bool GravarEtiquetas(const QList<QStringList> &linhas, QString &erro);

// The label report: one band per row of the work table, up to six labels side by side.
class TMalaDireta {
public:
    TMalaDireta();
    relatorio::Relatorio QuickRep;
    relatorio::Banda *MargemSuperior, *EtiquetaBanda, *Rodape;
    std::array<relatorio::Elemento *, 6> Etiqueta{};
    // Lays the labels out: label k at margin + (k - 1) * (width + gap), the row gap under each
    // row, the paper only when its length is set.
    void MontaEtiqueta(const LayoutEtiqueta &layout);
};

// Previews the rows of the label work table laid out by `layout`. The preview may outlive the
// call: the report and its rows live as long as the returned holder.
std::shared_ptr<void> PreverEtiquetas(QWidget *dono, const LayoutEtiqueta &layout);

// One label-and-field pair of a card listing, in the card's layout units (a page about 780
// wide): label, field, top, label left and width, field left and width.
struct ParCartao {
    const char *rotulo, *campo;
    int topo, esquerdaRotulo, larguraRotulo, esquerdaCampo, larguraCampo;
};
class TImpGenerico03;
namespace sql {
class Dataset;
}
// The card listing of the partners of `dados`, titled and laid out by the pairs, previewed;
// the caller frees the returned report form once the preview is no longer needed.
TImpGenerico03 *PreverCartoes(QWidget *dono, sql::Dataset *dados, const QString &titulo, const QString &terciario,
                              int alturaBanda, const ParCartao *pares, size_t quantos);

// A print type of `impressaotipo` by its title: its template over the rows of `sqlLista` (the
// register's list as the grid shows it). A title without a template does nothing.
void ImprimirTipoImpressao(QWidget *dono, const QString &titulo, const QString &sqlLista, QWidget *grade);
// The active print types of a register ("Cadastro Cliente", "Cadastro Fornecedor"), by title.
QStringList TiposImpressao(const QString &modulo);

}  // namespace zv
