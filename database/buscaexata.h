#pragma once
// Values a person typed, matched as text; the reason of the last failed statement; the width
// of a column a value must fit in whole.
#include "database/conexaobanco.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

namespace zv {

// A look-up of values a person typed (a nickname, a name): each key column equals its value as
// text, escaped, never a pattern and never split on ";". The key columns come from the code.
// Entries 1.. of `destino` receive the listed fields (entry 0 unused).
enum class ResultadoBusca { Erro, Nenhuma, Achou };
ResultadoBusca BuscaExata(std::array<QString, 16> &destino, const QString &tabela, ConexaoBanco *conexao,
                          const QStringList &chaves, const QStringList &valores, const QString &campos);
// The server's text for the last statement of ExecutaSql or ExecutaSqlLocal that failed on
// this thread; empty after one that ran.
QString UltimoErroExecutaSql();
// Rows the last statement of ExecutaSql that ran on this thread changed (-1 after one that
// failed): the count that decides a conditional write ("... where recno=? and <still open>").
qint64 LinhasAfetadasExecutaSql();

// Characters a text or blob column holds; 0 for other types, -1 when it cannot be read.
int TamanhoColuna(ConexaoBanco &conexao, const QString &tabela, const QString &coluna);
// Widens a text column to `tamanho` characters when it is narrower (names from the code);
// true when it holds at least that many afterwards.
bool GarantirTamanhoColuna(ConexaoBanco &conexao, const QString &tabela, const QString &coluna, int tamanho);

}  // namespace zv

