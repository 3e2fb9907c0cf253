#pragma once
// Backup and restore of single tables: each table is exported by the server's dump tool into
// an SQL file and kept zipped as <table>.zip; a restore reads that file back itself and runs,
// through its own connection, only the table's creation and its inserts. The dump tool gets the
// account in an option file held in memory, never on the command line or on a disk.
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace zv {

class ConexaoBanco;

struct ContaBackup {
    QString host;
    int porta = 3306;
    QString usuario, senha, banco;
};
// The account and database a connection uses.
ContaBackup ContaDaConexao(const ConexaoBanco &conexao);

// The external tools; settings so a station can point at its own copies.
struct ProgramasBackup {
    QString dump = QStringLiteral("mariadb-dump");
};
ProgramasBackup &ProgramasDeBackup();

// Table and database names go to the tools as arguments: only plain names are accepted.
bool NomeTabelaValido(const QString &nome);

// Writes <pastaDestino>/<tabela>.zip holding <tabela>.sql and <tabela>.sum (its table, row
// count, size and SHA-256), built in pastaTrabalho first so a failed run never replaces the
// archive of an earlier backup. The dump holds a read lock on the table while it is read.
// Folders made here are the owner's only, archives 0600; an existing destination keeps its
// modes. Where the destination takes no modes the archive is written all the same and `aviso`
// says so.
bool FazBackupTabela(const ContaBackup &conta, const QString &tabela, const QString &pastaTrabalho,
                     const QString &pastaDestino, QString &erro, QString *aviso = nullptr);
// Restores the table the archive is named after (<tabela>.zip). The archive must hold that
// table's export, whole: it matches its .sum, or (archives without one) ends as the dump tool
// ends an export; and every statement must pass the check (conferedump.h). The export is read
// from the archive in pieces (memory does not grow with it; nothing is extracted), loaded into
// a scratch database of the same server and, when every row is there, put in place of the live
// table by one rename. The load runs in strict mode: a value its column cannot hold refuses the
// archive, naming the column and the row, and nothing is cut. A statement is read and sent in
// bounded pieces whatever the table's columns, so a small archive never takes much memory here
// or on the server. Any refusal or failure leaves the live table as it was; `erro` says why in
// one line. On the main thread each call on the server is waited for with the program's wait
// and its "Desistir": given up, the restore ends at once, `abandonada` is set and `erro` says
// what became of the table. `pastaTrabalho` is no longer used.
bool RestauraTabela(const ContaBackup &conta, const QString &arquivoZip, const QString &pastaTrabalho,
                    QString &erro, bool *abandonada = nullptr);
// What a restore killed half-way left on the account's server: scratch databases no running
// restore holds, and the per-run accounts earlier versions made. Run at start-up.
void LimparRestauracoesInterrompidas(const ContaBackup &conta);
// Why loading a backup into the database failed, in Portuguese, from the server's error number
// and text: a repeated key names the key and its index; a value the table cannot hold names its
// column and, given the number in the backup of the statement's first row, its row; other
// errors keep the server's words.
QString TextoFalhaCarga(int codigo, const QString &textoServidor, const QString &tabela, qint64 primeiraLinha = 0);

// One row of the table catalogue: "(Area - Description)   [TABLE]   @R".
struct LinhaBackup {
    QString descricao;  // the text between "(" and ")"
    QString tabela;     // lower case
    QChar local;        // 'L' for this station's tables, 'R' for the server's
    bool site = false;  // listed even when empty
};
std::optional<LinhaBackup> LerLinhaBackup(const QString &linha);

// The catalogue rows of the monthly activity logs of the last 31 months that exist.
QStringList LinhasLogBackup(const QDate &hoje, const std::function<bool(const QString &tabela)> &existe);

// The tables to offer: on a workstation only the "L" rows; a table that does not exist is left
// out, and so is an empty one unless its row says "Site".
QList<LinhaBackup> MontaListaBackup(const QStringList &catalogo, bool estacao,
                                    const std::function<bool(const QString &tabela)> &existe,
                                    const std::function<bool(const QString &tabela)> &vazia);

// The day's folder name: yyyymmdd.
QString PastaDataBackup(const QDate &dia);

}  // namespace zv
