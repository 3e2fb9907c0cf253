#pragma once
// A server that does not answer: a connection with the test server's account, pointed at a
// loopback port where nothing listens.
#include "core/rede.h"
#include "database/conexaobanco.h"
#include "database/ganchosbanco.h"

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

// The program's reconnection (its question "Devo continuar tentando ?"), as InstalarPrograma()
// sets it, for the life of the object.
struct ReconexaoDoPrograma {
    decltype(Ganchos().reconectaConexao) antes = Ganchos().reconectaConexao;
    ReconexaoDoPrograma() {
        Ganchos().reconectaConexao = [](ConexaoBanco &conexao) { return ReconectaConexao(conexao); };
    }
    ~ReconexaoDoPrograma() { Ganchos().reconectaConexao = antes; }
    ReconexaoDoPrograma(const ReconexaoDoPrograma &) = delete;
    ReconexaoDoPrograma &operator=(const ReconexaoDoPrograma &) = delete;
};

}  // namespace zv::teste
