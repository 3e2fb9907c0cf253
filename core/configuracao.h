#pragma once
// Loading the configuration into the globals of core/variaveis.h: the network settings shared
// by every workstation (TVariaveis::SetConfiguracaoGlobal), the current company
// (TVariaveis::DefineEmpresaPadrao), this machine's settings (TVariaveis::SetConfiguracaoLocal)
// and the option sets of a module (CarregarOpcoesModulo).
#include <QtCore/QString>

#include <functional>

namespace zv {

// The company name a new installation's general settings hold until someone sets it.
inline constexpr char kNomeEmpresaAConfigurar[] = "Configure Nome da Sua Empresa";

// Loads one option set: "todos", "fiscal", "cliente"; any other name only the common part.
void CarregarOpcoesModulo(const QString &conjunto);

// The account receipts go into (VendaContaCliente): read at the start; one set in the database
// since then is read when a payment needs it, so it needs no new start.
QString ContaRecebimentoVenda();

// Services of other units that the loads call; each does nothing until its unit installs it.
struct ServicosConfiguracao {
    std::function<void(const QString &estado)> CarregarIbpTax;  // IBPT tax table of a state
    std::function<void()> InstalarDllsFiscais;                  // signing libraries
    std::function<void()> LigarTempoMemoria;                    // 30-second memory-trim timer
    std::function<void()> CriaBairro;                           // shared table bairro
    std::function<void()> CriaCfBalcao;                         // this machine's cfbalcao<m>
};
ServicosConfiguracao &ServicosConfig();

}  // namespace zv
