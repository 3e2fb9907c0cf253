#pragma once
// A server that does not answer: a connection with the test server's account, pointed at a
// loopback port where nothing listens.
#include "database/conexaobanco.h"

#include <QtNetwork/QTcpServer>

namespace zv::teste {

inline int PortaSemServidor() {
    QTcpServer livre;
    if (!livre.listen(QHostAddress::LocalHost)) return 0;
    return livre.serverPort();  // free again once the listener is gone
}

inline void ApontarServidorParado(ConexaoBanco &c) {
    c.Host = QStringLiteral("127.0.0.1");
    c.Porta = PortaSemServidor();
    c.Usuario = qEnvironmentVariable("ZV_TEST_DB_USER");
    c.Senha = qEnvironmentVariable("ZV_TEST_DB_PASSWORD");
}

}  // namespace zv::teste
