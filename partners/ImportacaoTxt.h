#pragma once
// Loading products, customers and suppliers from the fixed-width text files of another
// system. A definition (one text per table, kept in migratxt) names the target columns with
// the start and length of each value in a line, and the first characters of lines to skip.
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

namespace zv {

struct CampoImportacao {
    QString nome;
    int inicio = 0, tamanho = 0;  // 1-based start, 0 when not a number
};

struct DefinicaoImportacao {
    QList<CampoImportacao> campos;
    QStringList descartes;  // line prefixes not imported
    int chave = -1;         // index in campos of the key column, -1 without one
};

// Reads a definition: field lines "(name)[xxxxSSSxxxxxLLL]" and lines holding "descartar"
// with the prefixes "descartar[TOT, #]". At most 101 lines and 101 prefixes count.
DefinicaoImportacao LerDefinicaoImportacao(const QStringList &linhas, const QString &colunaChave);
bool LinhaDescartada(const DefinicaoImportacao &definicao, const QString &linha);
// The characters of a line at a 1-based start and length (fewer at the line's end).
QString TrechoDaLinha(const QString &linha, int inicio, int tamanho);

// The three imports and their differences.
enum class TipoImportacao { Estoque, Cliente, Fornecedor };

struct ResultadoImportacao {
    bool ok = false;
    int linhas = 0;  // every record line, imported or skipped
    QString erro;
};

// Runs one import over the lines of its file into the shared database: a line whose key is
// found updates that row, any other becomes a new row with the table's defaults; rows left
// with an empty key are removed at the end. Every line of the file is a record.
ResultadoImportacao ImportarLinhasTxt(TipoImportacao tipo, const DefinicaoImportacao &definicao,
                                      const QStringList &linhas);

// One whole import: the definition from migratxt, the file from txt/ of the system folder.
// A missing definition or file, or a failed write, is told to the user and gives false; with
// `foco` the control takes the focus and the caller's handler ends silently instead.
bool ImportarTxt(TipoImportacao tipo, QWidget *foco, ResultadoImportacao *resultado = nullptr);

}  // namespace zv
