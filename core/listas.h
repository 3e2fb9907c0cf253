#pragma once
// Small shared queries of the forms: filling a box with one column's values, the largest id
// or the sum of a column, the next free id of a shared table, the columns two tables have in
// common, and the workstation's list of resellers and sellers.
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "platform/sql/tipoentrada.h"

class QComboBox;
class QListWidget;

namespace zv {

class ConexaoBanco;

// "select coluna from tabela [where condicao] order by coluna sufixo", the table lower case and
// the condition as given. Values already in the box are not added again; a blank first item " "
// when asked.
void PreencherListaTabela(QComboBox *caixa, ConexaoBanco *conexao, const QString &tabela,
                          const QString &coluna, const QString &condicao, const QString &sufixoOrdem,
                          bool brancoPrimeiro, bool limpar);
// The values a look-up over one column of a table takes: distinct, in order, blanks left out.
// Table and column are plain names (else nothing is listed); the condition as given.
// `lida`, when given, tells whether the table could be read (an empty list may be a failed read).
QStringList ValoresTabela(ConexaoBanco *conexao, const QString &tabela, const QString &coluna,
                          const QString &condicao = QString(), bool *lida = nullptr);
// The kind of an input that takes one of those values of the shared database: only a listed
// value is stored, read when checked. A read that fails keeps the list last read; one the user
// gave up (or refused to wait for) with none read yet ends the check silently: he was told.
sql::TipoEntrada ConsultaTabela(const QString &tabela, const QString &coluna, const QString &condicao = QString());
// The same over the companies of the group the user sees (those the registers' F3 lists and
// their saves accept): only one of them is stored.
sql::TipoEntrada ConsultaEmpresasVisiveis();
// The kinds of a shared table's columns as the server describes them (lower-case names): a
// text of its length, an integer, a number of its decimals, a date, a time. Empty when the
// server cannot say; nothing is shown.
QHash<QString, sql::TipoEntrada> TiposDaTabela(const QString &tabela);
// Distinct values; the condition "Primeira Maiuscula" means no condition and capitalised values.
void PreencherComboDistinto(QComboBox *caixa, ConexaoBanco *conexao, const QString &tabela,
                            const QString &coluna, const QString &condicao, bool limpar);
// Distinct values as checkable items, each set to `marcado`.
void PreencherCheckListDistinto(QListWidget *lista, ConexaoBanco *conexao, const QString &tabela,
                                const QString &coluna, const QString &condicao, bool marcado);

// Kinds: "rede", "tmp", "local", "captura"; "temporary" is the connection given.
qint64 ObterUltimoId(const QString &tabela, const QString &tipo, const QString &coluna = QString(),
                     const QString &condicao = QString());  // 0 when the table has no row
// The sum of the column; a failing statement shows its error and cancels the caller (EAbort).
double SomarCampo(const QString &tabela, const QString &coluna, const QString &condicao,
                  const QString &tipo, ConexaoBanco *conexao = nullptr);
// The proposed id when no row has it, else the largest + 1. Only for "rede" (else 0); waits a
// random moment first so that stations asking together spread out. Nothing is reserved.
qint64 ReservarProximoId(const QString &tabela, const QString &tipo, const QString &coluna,
                         const QString &proposto);
// " a , b , c ": the source's columns (recno left out) that the target also has, for an
// "insert into target (...) select ... from source".
QString ListarCamposComuns(const QString &tabelaDestino, const QString &tabelaOrigem,
                           const QString &tipoDestino, const QString &tipoOrigem);
// Refills the workstation's table TabelaVenTp (temporary database) with the active
// resellers and sellers.
void MontarTabelaRevendaVendedor(const QString &condicaoExtra);

}  // namespace zv
