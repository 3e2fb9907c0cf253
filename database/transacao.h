#pragma once
// Writes that must land together or not at all.
#include <QtCore/QStringList>

#include <functional>

class QSqlError;

namespace zv {

class ConexaoBanco;

// Runs the statements of `trabalho` on the connection (none: Rede) as one unit: committed
// when it returns true, rolled back when it returns false or throws (the exception goes on).
// On InnoDB tables the unit is real; MyISAM tables keep each statement as it ran, so there
// the call only reports the result. A call inside another on the same connection joins
// the outer unit, and its failure fails the outer one.
// A connection lost inside the unit is not opened again under it: its later statements fail at
// once and the unit fails whole. It runs again whole (up to TentativasUnidade runs) only when
// the commit was never sent and the old session is known to be gone (killed by its id over a
// new session, or gone from the server's process list), on an installation whose tables roll
// back. A commit whose reply was lost may have landed: the user is told ("pode ter sido
// gravado, confira"), the call returns false and the unit is never sent again.
// A unit that meets a deadlock or a lock wait with another station (ClasseErroSql::Conflito)
// is rolled back and run again whole, from its first read, after a short random pause, up to
// TentativasUnidade times; then the "ERRO" message says why and the call returns false with
// nothing of it kept. So a unit shows, prints and writes to files nothing: that comes after it.
bool ExecutaTransacao(ConexaoBanco *conexao, const std::function<bool()> &trabalho);
// The same; `antesDeRepetir` runs after each rollback of a conflict, before the next run (it
// undoes by hand what tables that cannot roll back kept of the run).
bool ExecutaTransacao(ConexaoBanco *conexao, const std::function<bool()> &trabalho,
                      const std::function<void()> &antesDeRepetir);
inline constexpr int TentativasUnidade = 5;

// Runs `acao` once the open unit on the connection (none: Rede) is known to be rolled back: a
// failure, a conflict run again, an exception; never after its commit, nor when the commit's
// outcome is unknown. Outside a unit nothing is kept.
void AoDesfazerUnidade(ConexaoBanco *conexao, std::function<void()> acao);

// The statement layer reports each failed statement here. A conflict inside an open unit
// interrupts it: the server has undone its work (or will, at the rollback), so what follows
// in the unit is not sent, since it would land outside the unit.
void NotarErroUnidade(ConexaoBanco *conexao, const QSqlError &erro);
// True after a conflict or a lost connection in the open unit: nothing more is sent in it.
bool UnidadeInterrompida(const ConexaoBanco *conexao);
// True after a lost connection in the open unit.
bool UnidadePerdida(const ConexaoBanco *conexao);
// The last unit run from the top ended with its commit's reply lost: it may have been written.
bool UltimaUnidadeIncerta();
// The words a user reads for a conflict, in place of the server's text.
QString TextoConflito(const QSqlError &erro);
// The pause before the next try of a conflict (tentativa from 1): short, random, growing.
void PausaConflito(int tentativa);

// Installs, for the screens' record writes (one statement each, outside any unit), the same
// rule: a conflict is sent again after the pause, up to TentativasUnidade times, and then the
// user reads the conflict's words, not the server's. Inside a unit the unit decides.
void InstalarRepeticaoConflitos();

// Since the program started: units run again after a conflict, and units that gave up.
struct ContagemConflitos {
    qint64 repeticoes = 0, esgotadas = 0;
};
ContagemConflitos &ConflitosUnidades();

// True while a unit of ExecutaTransacao is open on the connection (none: Rede). A table
// created now would commit the unit's writes half-way, so callers put such work off.
bool EmTransacao(const ConexaoBanco *conexao);
// True while a unit is open on any connection.
bool UnidadeAberta();
// Which run of a unit is open on the connection (none: Rede): a number no other run has had,
// or 0 outside a unit.
quint64 RodadaUnidade(const ConexaoBanco *conexao);

// True when every table named (of the connection's database; none: Rede) is transactional, so
// a unit that failed really left them as they were; false when one is not (an installation
// whose engene.ini says MyISAM) or cannot be read. Decides what a failure message can promise.
bool TabelasDesfazem(ConexaoBanco *conexao, const QStringList &tabelas);

}  // namespace zv
