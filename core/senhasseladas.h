#pragma once
// Stored passwords of the company (e-mail, users' accounts, file servers, the certificate, the
// web server's database, the consumer-invoice token) are kept sealed under one key that is not in
// the database: chavesenhas.key in each station's start-up folder (mode 0600), copied from the
// station that made it. A key is made only when a supervisor saves the e-mail settings and the
// company has nothing sealed yet: one company, one key. A password an earlier version kept in
// clear still works, and is sealed at its next save on a station that has the key.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <span>

class QSqlQuery;

namespace zv {

class ConexaoBanco;

QString ArquivoChaveSenhas();
bool TemChaveSenhas();

// The text kept in a column for a password, and back. An empty password stays empty; a text
// that is not sealed is a password an earlier version kept in clear. The seal is bound to its
// table (a per-machine table by its base name) and column, and in a table whose rows are
// different people or companies (ChaveLinhaSelo) to its row, `linha` being the value of that
// table's key column: pasted into another column or row it does not open. A seal of an earlier
// version opens nowhere: the start seals those again once, where they stand
// (ResselarSelosAntigos). `criarChave` makes the station's key when it has none (only on an
// explicit save of the e-mail settings).
bool SelarSenha(const QString &senha, bool criarChave, const QString &tabela, const QString &coluna, QString &guardada,
                QString &erro, const QString &linha = QString());
bool AbrirSenha(const QString &guardada, const QString &tabela, const QString &coluna, QString &senha, QString &erro,
                const QString &linha = QString());
bool SenhaSelada(const QString &guardada);
// Sealed as the table's seals are made now (bound to its column, and row where it has one).
bool SeloAtual(const QString &guardada, const QString &tabela);
// The key column whose value binds a seal to its row (the table's rows are different people or
// companies); empty for a table of settings.
QString ChaveLinhaSelo(const QString &tabela);

// The company's key on this station; made here only when the company has nothing sealed at all.
bool ChaveDaEmpresa(ConexaoBanco &conexao, QByteArray &chave, QString &erro);
// The column widened for a sealed password; false with the reason when it cannot be.
bool ColunaParaSelo(ConexaoBanco &conexao, const QString &tabela, const QString &coluna, QString &erro);
// One statement in strict mode: a value the column cannot hold whole is refused, never cut.
bool ExecutarEstrito(QSqlQuery &q, const QString &sql, const QStringList &valores, QString &erro);

// Replaces the clear password of a secret column, on every row where it is still in clear,
// with its seal, when this station has the key: each row under a row lock, changed only
// when it still holds what was read, the column widened first and the seal stored whole or
// not at all. `chave` is the table's key column. False with the reason otherwise.
bool SelarColunaSenha(ConexaoBanco &conexao, const QString &tabela, const QString &coluna, const QString &chave,
                      QString &erro);

// The seal of a password typed into a register's field, for its column: the column widened for
// it first (refused when it cannot be); refused, saying how to bring the company's key, on a
// station that has none (no key is made here). Empty stays empty.
bool SelarSenhaDigitada(ConexaoBanco &conexao, const QString &tabela, const QString &coluna, const QString &senha,
                        QString &guardada, QString &erro, const QString &linha = QString());

// The user register's password columns kept sealed (vendedor).
const QStringList &ColunasSenhaUsuario();
// Seals those still in clear, on a station that has the key (the login does it). A seal of an
// earlier version is left as it is: sealed where it is found, it would become that row's.
void SelarSenhasUsuarios(ConexaoBanco &conexao);

// Once per database (the shared one, this station's local one): the seals of earlier versions
// sealed again where they stand, bound to their column and row, by the first start of a station
// that has the company's key; one this key does not open is left, opening nowhere. Done once,
// a seal of an earlier version pasted in later opens nowhere and is never sealed again.
void ResselarSelosAntigos(ConexaoBanco &rede);

// The settings columns kept sealed, edited in the table editor: table (a per-machine table by
// its base name), column, and the kind of database that holds the table.
struct ColunaSelada {
    const char *tabela, *coluna, *tipo;
};
std::span<const ColunaSelada> ColunasSeladas();
// The kind of database of `coluna` of `tabela` (a per-machine table by its current name) when
// it is kept sealed; empty otherwise.
QString TipoColunaSelada(const QString &tabela, const QString &coluna);

// The clear password of a stored value, for the routine that uses it; empty, with a warning
// that names the column and never the value, when this station cannot open it.
QString SenhaParaUso(const QString &guardada, const QString &tabela, const QString &coluna,
                     const QString &linha = QString());

}  // namespace zv
