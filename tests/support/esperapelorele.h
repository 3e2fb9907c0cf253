#pragma once
// A connection through a relay that can stall it, as a server that stops answering, with the
// program's wait installed (its window and the datasets' runners) for the life of the object.
#include "core/janelaespera.h"
#include "database/conexaobanco.h"
#include "database/esperaservidor.h"
#include "platform/sql/dataset.h"
#include "support/rele.h"

#include <gtest/gtest.h>

#include <memory>

namespace zv::teste {

class EsperaPeloRele {
public:
    explicit EsperaPeloRele(ConexaoBanco &conexao) : m_conexao(conexao), m_rele(ReleServidorTeste()) {
        conectada = ConectarPeloRele(conexao, *m_rele);
        EXPECT_TRUE(conectada) << conexao.Erro().text().toStdString();
        InstalarEsperaEscritas();
        InstalarJanelaEspera();
    }
    ~EsperaPeloRele() {
        DefinirAoMostrarEspera({});
        DefinirMostradorEspera({});
        sql::SetWriteRunner({});
        sql::SetReadRunner({});
        sql::SetWriteConnectionCheck({});
        m_conexao.Desconectar();
    }
    EsperaPeloRele(const EsperaPeloRele &) = delete;
    EsperaPeloRele &operator=(const EsperaPeloRele &) = delete;
    Rele &rele() { return *m_rele; }
    bool conectada = false;

private:
    ConexaoBanco &m_conexao;
    std::unique_ptr<Rele> m_rele;
};

}  // namespace zv::teste
