#pragma once
// Record maintenance of the shared database: cross-table references put right, duplicated
// ids renumbered, records cloned and copied, and keys derived (participant code, IBGE code).
#include <QtCore/QString>

namespace zv {

class ConexaoBanco;
namespace sql { class Dataset; }

// recpag.cliente takes the customer of the service order or production order the receivable
// belongs to (the first 14 characters of its documento), one audit row per kind of order.
void RepararIntegridadeFinanceira();

// Every customer and supplier whose id is shared with another gets a fresh one (each its own
// largest + 1, taken in one statement), then sales and service orders take the ids by name.
void RepararIdsDuplicados();

// Copies rows into the table on the connection.
//  modoClone "1", modoCopia "update": one new row (cliente: fantasia = valor1, a new id_cliente,
//    the clone marker as fantasia, clientedesde today) filled column by column from the current
//    source row, logomarca left out;
//  modoClone "1", other copy mode: one new row, the current source row's columns but recno and
//    idc_perfil, then campo1 = valor1 and campo2 = valor2 where given;
//  any other clone mode: one copy per source row likewise ("0": recno and idc_perfil too).
// False when the table could not be read or a write failed; nothing of the copy is then left,
// unless the commit's reply was lost: the user is told it may have been written, and the copy
// (whole, if it landed) is not touched.
bool ClonarRegistro(sql::Dataset &origem, ConexaoBanco *conexao, const QString &tabela, const QString &campo1,
                    const QString &valor1, const QString &campo2, const QString &valor2, const QString &modoCopia,
                    const QString &modoClone);

// The next participant code, one sequence for customers and suppliers. Each call hands out a
// code no other call gets, even before the record holding it is saved.
qint64 GerarCodigoParticipante();
// The participant code for a saved row of the table ("cliente", "fornec") read without one: the
// code another station's save gave it meanwhile, else a new one; a new row (no recno) a new one.
QString CodigoParticipanteDaLinha(const QString &tabela, const QString &recno);

// The IBGE code of the city in the state ("EX": abroad, 99), empty when the city is unknown;
// an unknown state leaves `codigo` as it was and returns it.
QString ObterCodigoCidade(const QString &uf, const QString &cidade, QString &codigo);
// The two-digit IBGE code of a state abbreviation, empty when unknown.
QString CodigoIbgeEstado(const QString &uf);

}  // namespace zv
