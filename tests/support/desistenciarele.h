#pragma once
// A connection that the tests' relay can stall, under the program's waiting window, whose
// "Desistir" the user clicks each time it shows; the connection and the window as they were once
// it goes.
#include "core/janelaespera.h"
#include "database/conexaobanco.h"
#include "database/esperaservidor.h"
#include "database/zvdb.h"
#include "support/rele.h"
#include "support/usuario.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace zv::teste {

class DesistenciaPeloRele {
public:
    explicit DesistenciaPeloRele(ConexaoBanco &conexao)
        : rele(ReleServidorTeste()), m_conexao(conexao), m_host(conexao.Host), m_porta(conexao.Porta) {
        conectada = ConectarPeloRele(conexao, *rele);
        InstalarJanelaEspera();
        DefinirAoMostrarEspera([this](QWidget *janela) {
            ++janelas;
            if (aoMostrar) aoMostrar(janela);
            ClicarBotao(janela, QStringLiteral("Desistir"));
        });
    }
    ~DesistenciaPeloRele() {
        DefinirAoMostrarEspera({});
        DefinirMostradorEspera({});
        EsquecerDesistencia();
        m_conexao.Host = m_host;
        m_conexao.Porta = m_porta;
        m_conexao.Desconectar();
    }
    DesistenciaPeloRele(const DesistenciaPeloRele &) = delete;
    DesistenciaPeloRele &operator=(const DesistenciaPeloRele &) = delete;

    std::unique_ptr<Rele> rele;
    bool conectada = false;
    int janelas = 0;                          // waiting windows shown
    std::function<void(QWidget *)> aoMostrar;  // runs with the window up, before "Desistir"

private:
    ConexaoBanco &m_conexao;
    QString m_host;
    int m_porta;
};

}  // namespace zv::teste
