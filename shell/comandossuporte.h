#pragma once
// The support commands of the program's command line (`--senha-mestra`, `--chave-atualizacao`,
// `--chave-intercambio`): what each one did, or why it refused, in the lines it prints.
#include <QtCore/QString>

#include <functional>

namespace zv {

struct ResultadoSuporte {
    int codigo = 0;   // the program's exit code: 0 done, 1 refused
    QString avisos;   // what support reads (standard error)
    QString saida;    // what a script takes (standard output): a key drawn anew
};

// The master password typed twice; an empty one removes it.
ResultadoSuporte ComandoSenhaMestra(const QString &senha, const QString &repetida);
// The public key of the updates from a PEM file; "-" removes it.
ResultadoSuporte ComandoChaveAtualizacao(const QString &arquivo);
// A branch's exchange key; the key is asked (`lerChave`) only once the name is accepted:
// 64 hex digits, empty draws one, "-" removes it.
ResultadoSuporte ComandoChaveIntercambio(const QString &filial, const std::function<QString()> &lerChave);

}  // namespace zv
