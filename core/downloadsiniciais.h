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
// Fetches each package into btn/<pacote>/, unzips its pictures there and deletes the zip. Nothing
// is tried without the maker's address; a package that cannot be fetched ends the batch.
void InstalarImagensBotoes();
// What a package may unpack: pictures into btn/, templates into fastreport/.
bool ArquivoDeImagem(const QString &nomeBase);
bool ArquivoDeModelo(const QString &nomeBase);

// The report templates (only .fr3 files), unzipped flat into fastreport/; the zip stays in the
// installation folder.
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

}  // namespace zv
