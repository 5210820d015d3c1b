#pragma once

// Usury quarters (L. 7-3-1996 n. 108): the threshold changes every quarter, so the ledger gets a
// period boundary before each quarter that overlaps the case.

#include "schedules/ParametriGenerazione.h"

#include "ledger/DatiRiferimento.h"

namespace schedules {

// Appends one row "cambio tasso usura" dated the day before each distinct quarter (PeriodoDal,
// PeriodoAl) of the usury table that shares a day with the case period, in PeriodoDal then
// PeriodoAl order. Categories and bands of one quarter give one row.
void InserisciCambiTassoUsura(ledger::Scal &scal, const ledger::DatiRiferimento &ref, const PeriodoCaso &periodo);

} // namespace schedules
