#pragma once
// What a new installation fetches once from the maker's file server.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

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

// The marker files are missing, so the package is fetched.
bool FaltamImagensBotoes();
bool FaltamModelosFastReport();
// The fiscal XML schema set, in the order it is fetched.
QStringList ArquivosSchemasNfe();
// Fetches the schema set into schemas/ve400/, adding a line to the notice window.
void BaixarSchemasNfe();
// The login's check: the fiscal schemas through the given check, then the missing pictures and
// templates. The libraries come with the program here, so none is fetched.
void BaixarDllsFaltantes(const std::function<void()> &verificarSchemas);
// Installs the routines above into the start-up's hooks.
void InstalarDownloadsIniciais();

}  // namespace zv
