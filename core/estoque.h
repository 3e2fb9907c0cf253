#pragma once
// Stock routines: the balance of a product (`estoque.saldo`) follows the stock movements.
// Postings are one relative update each, so stations posting together never overwrite
// each other; recounts rebuild a balance from every movement stored.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QObject;

namespace zv {

// Posts (or, with operation "excluir", reverses) one movement on a product's balance. The
// direction comes from the movement type (TiposEntradaEstoque adds, TiposSaidaEstoque
// subtracts, TiposSemEstoque moves nothing); an operation "+" or "-" forces it. With a record
// number the row is addressed directly; otherwise by key column = key value and company, and a
// "Serviço" product is never posted. Type "H" (reservation) then rebuilds the reservations.
void AtualizarSaldoEstoque(const QString &recno, const QString &empresa, const QString &campoChave,
                           const QString &valorChave, const QString &quantidade, const QString &tipoMovimento,
                           const QString &operacao);

// Recounts one product from all its movements and writes its balance and reservation once;
// returns the new balance (the old one when the user declined or the count failed).
// `gravado` runs once the new balance is written, before the result is shown, so that a
// screen can show it behind the message.
double RecontarProduto(const QString &codigo, const QString &empresa, bool perguntar, bool mostrarResultado,
                       QObject *progresso = nullptr, const std::function<void()> &gravado = {});

// RecontarProduto of several products of one company, without question or message: one count
// of them all, each balance written and logged as RecontarProduto writes it (only where it
// still holds what the count started from). A product moved meanwhile, a service, or one with
// more than one row is recounted alone.
void RecontarProdutos(const QStringList &codigos, const QString &empresa);

// Recomputes saldo (and reservado) of the rows of a balance table (estoque or a copy with its
// balance columns) from the movements up to the date limit ('yyyy-mm-dd'). The code and the
// condition (an SQL condition) narrow the movements counted. True when every step ran.
bool ContarSaldoEstoque(const QString &tabela, const QString &dataLimite, const QString &codigo,
                        const QString &condicao, const QString &modo, QObject *progresso = nullptr);

// The count ContarSaldoEstoque runs. The stock-count form of the production module registers
// its own at start-up; until then the count of core/estoquecontagem.h runs.
using ContagemSaldoFn = std::function<bool(const QString &tabela, const QString &dataLimite,
                                           const QString &codigo, const QString &condicao,
                                           const QString &modo, QObject *progresso)>;
ContagemSaldoFn DefinirContagemSaldo(ContagemSaldoFn contagem);  // returns the one replaced

// estoque.reservado from the open reservations (items of type "H").
void RecalcularSaldoReserva();
// Its parts, for a count that reads the items itself: the condition that a row of vendadet under
// the alias given is still reserved, and the statement that sets every product's reservation
// from a table of (codigo, empresa, qtde).
QString CondicaoItemReservado(const QString &item);
QString SqlGravarReservado(const QString &reservas);

// The next free numeric code: "estoque" (per company; with a ceiling, zero-padded to the
// ceiling's length, all zeros when none is free), "cliente" (10 digits), "pet" (plain).
// Any other key gives "".
QString GerarProximoCodigo(const QString &tabela, const QString &empresa, const QString &teto);

// Restaurant edition only: the service products and the counter table "BLC" of the company.
void CriarProdutosServico(const QString &empresa);

}  // namespace zv
