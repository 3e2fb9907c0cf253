#pragma once
// What a new installation fetches once from the maker's file server.

#include <QtCore/QList>
#include <QtCore/QString>

namespace zv {

struct PacoteImagens {
    QString pacote, sufixo;
};
// The button picture packages a module installs, in order.
QList<PacoteImagens> PacotesImagens(const QString &nomeModulo);
// Fetches each package into btn/<pacote>/, unzips it there and deletes the zip.
void InstalarImagensBotoes();

// The report templates, unzipped flat into fastreport/; the zip stays in the installation folder.
void InstalarModelosFastReport();

// Installs the routines above into the start-up's hooks.
void InstalarDownloadsIniciais();

}  // namespace zv
