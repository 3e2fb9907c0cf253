#pragma once
// The branch/head-office exchange: tables travel as archives of rows (one tab-separated file
// per table with a SHA-256 list of the files), are loaded on the receiving server into scratch
// tables made LIKE the company's own, and merged with insert-from-select statements.
#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace zv {

// Installs "TTransferir" and the exchange panel in the shell's table and the maker's file
// receptor of the support telephones (idempotent).
void RegistrarIntercambio();

// ------------------------------------------------------------ keys of the branches
// Each branch shares a secret key with the head office: the head office keeps one per branch,
// a branch its own, in "chavesintercambio.ini" of the start-up folder (mode 0600; a file others
// can read or write is ignored), one "<filial>=<64 hex digits>" a line in UTF-8, the name as
// typed. There is no default key: without one no archive of that branch is written or accepted.
// Names are matched without regard to capitals; "Loja 1" and "Loja1" are two branches.
QString ArquivoChavesIntercambio();
QByteArray ChaveIntercambio(const QString &filial);  // empty when the branch has none
QStringList FiliaisComChave();
// Keeps (an empty key removes) the branch's key; false when it is not 32 bytes, the file is not
// its owner's alone (it is then left as it is) or it cannot be written. A key an earlier
// version wrote (the name in capitals, blanks removed) is still found for its branch.
bool GravarChaveIntercambio(const QString &filial, const QByteArray &chave);
// Lines of the keys file that hold no key (kept as they are when it is rewritten).
QStringList LinhasEstranhasChavesIntercambio();
// Why a branch name cannot have a key (empty, longer than the station's branch name, or a
// character other than letters, digits, blank, "-" and "."); empty when it can.
constexpr int TamanhoNomeFilial = 8;
QString MotivoFilialRecusada(const QString &filial);

// Who wrote an archive and for which branches: the head office writes one archive for every
// branch it has a key for, a branch for itself. The archive then carries, per branch, an
// HMAC-SHA256 of its list of sums under that branch's key.
// The archive also carries the date and a sequence it was written with, inside what is signed;
// a receiver refuses one that is not newer than the last it merged from the same sender.
struct AutenticacaoIntercambio {
    bool matriz = false;  // written by the head office
    QStringList filiais;
    mutable qint64 sequencia = 0;  // the archive's, once read
};
// Notes the archive read with `autenticacao` as merged: an archive of that sender not newer
// than it is refused from now on. False when the note could not be written.
bool MarcarArquivoIncorporado(const AutenticacaoIntercambio &autenticacao);

// ------------------------------------------------------------ archives of tables
// Writes the listed tables of the database that exist into the archive (replaced whole only
// when every table was written), authenticated for `autenticacao` when given. False with the
// reason otherwise.
bool GravarArquivoTabelas(const QString &banco, const QStringList &tabelas, const QString &arquivoZip,
                          QString &erro, const AutenticacaoIntercambio *autenticacao = nullptr);
// Checks the archive (base names only, every file listed with its SHA-256 and matching and, with
// `autenticacao`, the list authenticated by the one branch named there) and loads each table
// into the database as a table made LIKE the model database's table of the same name without
// `prefixo`. The tables loaded are given back, and in `escritas` the columns each table's load
// wrote (the others hold their default in every row). Nothing is loaded from an archive that
// fails the check.
bool CarregarArquivoTabelas(const QString &arquivoZip, const QString &bancoDestino, const QString &bancoModelo,
                            const QString &prefixo, QStringList &carregadas, QString &erro,
                            const AutenticacaoIntercambio *autenticacao = nullptr,
                            QHash<QString, QStringList> *escritas = nullptr);

// ------------------------------------------------------------ exchange steps
// Drops the exchange databases of the installation (its company database + "_ftp" + two
// digits) left on the server.
void LimparDiretorio(const QString &bancoEmpresa);

enum class ResultadoIntercambio { Feito, Cancelado, Falhou };

// The head office's archive of the chosen entries ("Cliente", "Estoque", ...); `lista` gets the
// labels ("[Estoque]").
ResultadoIntercambio MontarEnvioMatriz(const QString &bancoEmpresa, const QStringList &entradas, const QDate &inicio,
                                       const QDate &fim, const QString &arquivoZip, QString &lista, QString &erro);
// The branch's movement of the period for company `filial`.
ResultadoIntercambio MontarEnvioFilial(const QString &bancoEmpresa, const QString &filial, const QDate &inicio,
                                       const QDate &fim, const QString &arquivoZip, QString &erro);
// The branch merges the head office's archive.
bool IncorporarMatriz(const QString &bancoEmpresa, const QString &filial, const QString &arquivoZip,
                      QString &lista, QString &erro);
// The head office merges one branch's archive of the period.
bool IncorporarFilial(const QString &bancoEmpresa, const QString &filial, const QDate &inicio, const QDate &fim,
                      const QString &arquivoZip, QString &erro);

// The recount of the products a merge moved (codes, company); RecontarProdutos unless replaced.
std::function<void(const QStringList &, const QString &)> &RecontagemIntercambio();

// The whole operations of the panel: settings, FTP, messages and log.
bool MatrizEnviarFilial(const QStringList &entradas, const QDate &inicio, const QDate &fim);
bool FilialEnviarMatriz(const QDate &inicio, const QDate &fim);
bool FilialReceberMatriz(const QDate &inicio, const QDate &fim);
bool MatrizReceberFilial(const QStringList &filiais, const QDate &inicio, const QDate &fim);

// ------------------------------------------------------------ capture from local archives
// The folder the archives are left in: internet/local/ of the installation.
QString PastaCapturaLocal();
// The areas of the capture's check list, in its (sorted) order.
const QStringList &AreasCaptura();
// The archives an area needs ("estoque.zip"; the log of the start date's month).
QStringList ArquivosAreaCaptura(const QString &area, const QDate &inicio);
// The check made as the list is ticked: each missing archive and each conflict is reported and
// the areas concerned are cleared; the areas that stay ticked are given back.
QStringList ConferirAreasCaptura(const QStringList &marcadas, const QDate &inicio);
// Merges the ticked areas of company `empresa` and the period from the local archives into the
// company database; true when every area that ran was merged.
bool CapturarWinchester(const QString &empresa, const QDate &inicio, const QDate &fim, const QStringList &areas);

// "Empresa Local" as archive name: first letter upper case, trimmed, + ".zip".
QString NomeArquivoIntercambio(const QString &nome);

}  // namespace zv
