/*
 * Keeps the program's single hook table and runs hooks passed in.
 */
#include "core/catalogoestrutura.h"

namespace zv {

ServicosCatalogoEstrutura &CatalogoEstrutura() {
    static ServicosCatalogoEstrutura servicos;
    return servicos;
}

void ChamarCatalogo(const std::function<void(ConexaoBanco *)> &cria, ConexaoBanco *conexao) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (cria) cria(conexao);
}

}  // namespace zv
