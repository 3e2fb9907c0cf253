#pragma once
// Reads a written tax file back and re-adds what the layout says must add up, as a validator
// or an auditor would: each document's analytic lines to the document (C100/C190, C500/C590,
// D100/D190, D500/D590), each state's ST returns and refunds to that state's documents, unit
// codes declared once and before use, and block 9's counts. Gives the first line that breaks a
// rule, with the reason; empty when the file adds up.
#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace zv::teste {

QString ConferirSomasDoArquivo(const QByteArray &bytes);

}  // namespace zv::teste
