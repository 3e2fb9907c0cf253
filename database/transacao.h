#pragma once
// Writes that must land together or not at all.
#include <QtCore/QStringList>

#include <functional>

namespace zv {

class ConexaoBanco;

// Runs the statements of `trabalho` on the connection (none: Rede) as one unit: committed
// when it returns true, rolled back when it returns false or throws (the exception goes on).
// On InnoDB tables the unit is real; MyISAM tables keep each statement as it ran, so there
// the call only reports the result. A session lost and reconnected midway has lost its
// transaction and counts as a failure. A call inside another on the same connection joins
// the outer unit, and its failure fails the outer one.
bool ExecutaTransacao(ConexaoBanco *conexao, const std::function<bool()> &trabalho);

// True while a unit of ExecutaTransacao is open on the connection (none: Rede). A table
// created now would commit the unit's writes half-way, so callers put such work off.
bool EmTransacao(const ConexaoBanco *conexao);

// True when every table named (of the connection's database; none: Rede) is transactional, so
// a unit that failed really left them as they were; false when one is not (an installation
// whose engene.ini says MyISAM) or cannot be read. Decides what a failure message can promise.
bool TabelasDesfazem(ConexaoBanco *conexao, const QStringList &tabelas);

}  // namespace zv
