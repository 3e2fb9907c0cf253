#pragma once
// The value sweep over the census: nothing refused reaches the database. Every input gets a
// value its kind refuses (letters in a number, "ZZZ" in a list or a look-up, 31/02/2026 in a
// date, a negative where its kind has none, a text one character longer than it holds), then
// every way to store it: Enter, Tab and the save button of its panel or window. The input
// refuses the value as it is typed (it keeps what it held, it takes no more than its length),
// or else no way writes a row to the database while it holds the value; a write is a finding.
// An input whose kind refuses nothing says why in the line's `motivo`.
#include "censo.h"

namespace zv::teste {

void VarrerValor(VisitaEntrada &v);

// The round-trip sweep: what is typed is what is stored. Every input bound to a column gets a
// valid value of its kind typed as people here type it (an amount as 1.234,56, a date as
// 15031980, a text of its full length with accents, %, quotes and a backslash, a code of its list
// by its first letters), stored by the screen's own way (its save button, Enter, Tab), and the
// database is read: the row keeps what the input showed (numbers by value, dates by date, text
// byte for byte). A row written with something else and no refusal is a finding; an input that
// refused the value while it was typed, or whose screen refused the save with a word, says so.
void VarrerIdaEVolta(VisitaEntrada &v);

// A look-up whose list opened as it was entered: another row of it chosen there by its first
// letters, as a user picks it; false when no list is open or it offers no other row.
bool EscolherOutroNaLista(QWidget *entrada);

}  // namespace zv::teste
