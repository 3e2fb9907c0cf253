#pragma once
// Reads a written tax file back and re-adds what the layout says must add up, as a validator
// or an auditor would: each document's analytic lines to the document (C100/C190, C500/C590,
// D100/D190, D500/D590), each state's ST returns and refunds to that state's documents, unit
// codes declared once and before use, and block 9's counts. Gives the first line that breaks a
// rule, with the reason; empty when the file adds up.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zv::teste {

QString ConferirSomasDoArquivo(const QByteArray &bytes);

// What the validator refuses of the obligations to pay: "E110 10,50" when the E116 lines under an
// E110 pay that much less than its ICMS to pay (VL_ICMS_RECOLHER + DEB_ESP), "E210 SP 7,20" the
// same for a state's ICMS-ST and its E250 lines, and "E116 sem COD_REC 10122026" (its due date)
// for an obligation written without its revenue code. Empty when nothing is missing.
QStringList ObrigacoesQueFaltam(const QByteArray &bytes);

}  // namespace zv::teste
