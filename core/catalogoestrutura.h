#pragma once
// What the runtime needs of the table catalogue, which stands above it: the catalogue's own
// library fills these at start-up (InstalarCatalogo), so no unit of the runtime includes it.
// Each routine is skipped while unset or while there is no catalogue instance, as the start-up
// checks and the structure pass skipped a missing instance before.
#include <QtCore/QString>

#include <functional>
#include <vector>

namespace zv {

class ConexaoBanco;

// One definition of the catalogue as the structure pass runs it ("CriaVendedor").
struct DefinicaoCatalogo {
    QString metodo;
    std::function<void(ConexaoBanco *conexao)> cria;
};

struct ServicosCatalogoEstrutura {
    std::function<void()> criar;    // the single instance and its start-up checks
    std::function<void()> liberar;  // at the program's end
    std::function<bool()> existe;
    std::function<std::vector<DefinicaoCatalogo>()> definicoes;  // in the catalogue's order
    // Definitions the runtime calls by name. conexao: none for the usual one.
    std::function<void(ConexaoBanco *conexao)> criaUsuario, criaMaq, criaMaquinaRede, criaLocMaqAjuste,
        criaTempPagar, criaTmpMovimentRede, criaIbptax, criaCfBlob;
};
ServicosCatalogoEstrutura &CatalogoEstrutura();

// Runs one of the named definitions when the catalogue is there.
void ChamarCatalogo(const std::function<void(ConexaoBanco *)> &cria, ConexaoBanco *conexao = nullptr);

}  // namespace zv
