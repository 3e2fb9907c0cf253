#pragma once
// The company's SMTP settings (configgeral). Every station sends with them, so they live in the
// shared database; the password is kept there sealed under a key that is not in the database:
// chavesenhas.key in each station's start-up folder (mode 0600), copied from the station that
// made it. A password still kept in clear is sealed the first time it is read.
#include <QtCore/QString>

namespace zv {

struct ConfigEmail {
    QString conta, senha, servidor, porta, protocolo;
};

QString ArquivoChaveSenhas();

// The settings with the password opened. False with the reason (in Portuguese) when the row
// cannot be read or the password cannot be opened on this station; the other fields are filled.
bool LerConfigEmail(ConfigEmail &config, QString &erro);
// Writes the five settings, the password sealed; the station's key is made when it has none.
bool GravarConfigEmail(const ConfigEmail &config, QString &erro);

// The text kept in the column for a password, and back. An empty password stays empty.
bool SelarSenhaEmail(const QString &senha, QString &guardada, QString &erro);
bool AbrirSenhaEmail(const QString &guardada, QString &senha, QString &erro);

}  // namespace zv
