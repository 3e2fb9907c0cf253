#pragma once
// The company's SMTP settings (configgeral). Every station sends with them, so they live in the
// shared database, the password sealed under the company's key (core/senhasseladas.h). A
// password still kept in clear is sealed when a station that has the key reads it.
#include "core/senhasseladas.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zv {

class ConexaoBanco;

struct ConfigEmail {
    QString conta, senha, servidor, porta, protocolo;
};

// The settings with the password opened. False with the reason (in Portuguese) when the row
// cannot be read or the password cannot be opened on this station; the other fields are filled.
bool LerConfigEmail(ConfigEmail &config, QString &erro);
// Writes the settings. With `senhaAlterada` the password typed is sealed and stored (empty
// stays empty), the station's key made only when the company has none; without it the stored password is
// kept as it is (only sealed, when still in clear). Nothing is written when the sealed password
// cannot be stored whole.
bool GravarConfigEmail(const ConfigEmail &config, bool senhaAlterada, QString &erro);

}  // namespace zv
