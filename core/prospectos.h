#pragma once
// A prospect (a row of clipot) becomes a customer: the company's mandatory-field rules for
// customers first, then no duplicate by name, CPF or CNPJ, then one new cliente row with a
// fresh id_cliente and an audit row. The prospect itself stays as it is.
namespace zv {

namespace sql { class Dataset; }

// The dataset stands on the prospect to convert. True when the customer was inserted; false
// when a rule refused it or the insert failed (each case has shown its notice).
bool ConverterClientePotencial(sql::Dataset &prospecto);

}  // namespace zv
