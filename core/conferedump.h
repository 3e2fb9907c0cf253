#pragma once
// A table's SQL export, read as the restore reads it: statement by statement, in pieces, so an
// export of any size takes the same memory. Every statement must be one the dump tool writes
// for that one table (drop, create, lock, insert of plain values, keys on and off, session
// settings); anything else, a client command, another table or database, a function call among
// the values, a conditional comment around what would run, refuses the file. Only the table's
// creation and its inserts are handed on, and not as read: each is written anew from what was
// read (values as literals of our own, their bytes exactly as read, under the character set the
// export declared), so nothing the check did not see can reach the server. A table's creation
// holds columns and keys only; an insert is split into statements of about a megabyte (a larger
// row alone, when it fits the server's packet).
#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <memory>

namespace zv {

// The largest packet a server takes.
constexpr qint64 PacotePadrao = 1024LL * 1024 * 1024;
// The largest statement read from an export, whatever the table's columns or the server's packet
// (a row holding a value of 64 MB fits): memory follows it, not the file.
constexpr qint64 LimiteComandoRestauracao = 68LL << 20;

class LeitorExportacao {
public:
    // Fills up to `maximo` bytes: the count, 0 at the end, -1 with the reason.
    using Fonte = std::function<qint64(char *destino, qint64 maximo, QString &erro)>;
    // `destino` is the table the statements are written for (qualified by the caller); `pacote`
    // the largest statement the server takes (its max_allowed_packet).
    LeitorExportacao(Fonte fonte, const QString &tabela, const QByteArray &destino,
                     qint64 pacote = PacotePadrao);
    ~LeitorExportacao();
    LeitorExportacao(const LeitorExportacao &) = delete;
    LeitorExportacao &operator=(const LeitorExportacao &) = delete;

    enum class Passo {
        Executar,   // `comando` holds the next statement to run
        Fim,        // every statement read and checked
        Recusado,   // a statement the dump tool would not write: `erro` names it
        Danificado  // the source failed: `erro` says why
    };
    Passo Proximo(QByteArray &comando, QString &erro);
    // Rows carried by the inserts read so far; whether the table's creation was among them.
    qint64 Linhas() const;
    bool Criou() const;
    // The number in the export (from 1) of the first row of the statement last handed on; 0 when
    // it carries none.
    qint64 PrimeiraLinha() const;
    // The refusal was a value larger than a statement may be.
    bool ValorGrande() const;

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};


// True when the text creates and fills only `tabela`; otherwise the first refused statement in `erro`.
// With `linhas`, the number of rows its inserts carry.
bool ConferirExportacaoTabela(const QByteArray &texto, const QString &tabela, QString &erro,
                              qint64 *linhas = nullptr);

// True when the text (or its last few hundred bytes) ends as the dump tool ends a whole export
// (its closing session settings): an export cut short anywhere before its last line does not.
bool ExportacaoTerminaComoDump(const QByteArray &texto);

}  // namespace zv
