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

}  // namespace zv
