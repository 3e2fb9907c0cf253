#pragma once
// The company's SMTP settings (configgeral). Every station sends with them, so they live in the
// shared database; the password is kept there sealed under a key that is not in the database:
// chavesenhas.key in each station's start-up folder (mode 0600), copied from the station that
// made it. The same key seals the users' own passwords (vendedor). A key is made only when a
// supervisor saves the e-mail settings and the company has nothing sealed yet: one company, one
// key. A password still kept in clear is sealed when a station that has the key reads it.
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zv {

class ConexaoBanco;

struct ConfigEmail {
    QString conta, senha, servidor, porta, protocolo;
};

QString ArquivoChaveSenhas();

// The settings with the password opened. False with the reason (in Portuguese) when the row
// cannot be read or the password cannot be opened on this station; the other fields are filled.
bool LerConfigEmail(ConfigEmail &config, QString &erro);
// Writes the settings. With `senhaAlterada` the password typed is sealed and stored (empty
// stays empty), the station's key made only when the company has none; without it the stored password is
// kept as it is (only sealed, when still in clear). Nothing is written when the sealed password
// cannot be stored whole.
bool GravarConfigEmail(const ConfigEmail &config, bool senhaAlterada, QString &erro);

// The text kept in a column for a password, and back. An empty password stays empty; a text
// that is not sealed is a password an earlier version kept in clear. `criarChave` makes the
// station's key when it has none (only on an explicit save).
bool SelarSenhaEmail(const QString &senha, bool criarChave, QString &guardada, QString &erro);
bool AbrirSenhaEmail(const QString &guardada, QString &senha, QString &erro);
bool SenhaSelada(const QString &guardada);
bool TemChaveSenhas();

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
                        QString &guardada, QString &erro);
// The user register's password columns kept sealed (vendedor).
const QStringList &ColunasSenhaUsuario();
// Seals those still in clear, on a station that has the key (the login does it).
void SelarSenhasUsuarios(ConexaoBanco &conexao);

}  // namespace zv
