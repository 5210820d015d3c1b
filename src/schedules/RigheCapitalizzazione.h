#pragma once

// Capitalisation rows (art. 1283 c.c. and the bank rules on compound interest): one generated row
// per capitalisation date; the walk folds the accrued interest into the capital on each.

#include "schedules/ParametriGenerazione.h"

namespace schedules {

// arrMesiAnatocismo: the months between capitalisations for choices 0 to 3 ("Nessuna", quarterly,
// half-yearly, yearly). A choice outside 0..3 (a stored answer) gives 0: no capitalisation.
int MesiAnatocismo(int Anatocismo);

// Appends the rows "capitalizzazione al dd-mm-yyyy" at 31-03 / 30-06 / 30-09 / 31-12 (every 3
// months), 30-06 / 31-12 (6) or 31-12 (12) of every year from the start year to the final year.
void InserisciCapitalizzazioni(ledger::Scal &scal, const PeriodoCaso &periodo, int Anatocismo);

} // namespace schedules
